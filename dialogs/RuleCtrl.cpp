#include "dialogs/RuleCtrl.h"

#include "dialogs/GPicture.h"
#include "runtime/DlgHelpers.h"

#include "platform/win32/ui/WinCtrl.h"

void CGRuleBtn::vAddRule(CWnd* pControl, int nEnableWhenChecked, int nIndeterminate)
{
    m_nEnableWhenChecked = nEnableWhenChecked;
    m_nIndeterminate = nIndeterminate;
    if (pControl)
        m_arControls.Add(pControl);
    if (m_hWnd)
        vApplyRule(GetCheck());
}

void CGRuleBtn::vSetRules(const CObArray* pControls, int nEnableWhenChecked, int nIndeterminate)
{
    m_nEnableWhenChecked = nEnableWhenChecked;
    m_nIndeterminate = nIndeterminate;
    if (!pControls)
        return;
    m_arControls.RemoveAll();
    for (INT_PTR i = 0; i < pControls->GetSize(); ++i)
        m_arControls.Add(pControls->GetAt(i));
    if (m_hWnd)
        vApplyRule(GetCheck());
}

void CGRuleBtn::vApplyRule(int nCheck)
{
    for (INT_PTR i = 0; i < m_arControls.GetSize(); ++i) {
        auto* pWnd = static_cast<CWnd*>(m_arControls[i]);
        if (!pWnd || !pWnd->GetSafeHwnd())
            continue;
        if (nCheck == BST_UNCHECKED)
            pWnd->EnableWindow(!m_nEnableWhenChecked);
        else if (nCheck == BST_CHECKED)
            pWnd->EnableWindow(m_nEnableWhenChecked != 0);
        else if (nCheck == BST_INDETERMINATE && m_nIndeterminate != 2)
            pWnd->EnableWindow(m_nIndeterminate != 0);
    }
}

BOOL CGRuleBtn::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        vApplyRule(GetCheck());
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CGRuleCombo::vSetRule(CWnd* pControl, int nIndex, int nEnableWhenListed)
{
    if (!pControl)
        return;
    m_pControl = pControl;
    m_arIndexes.Add(WORD(nIndex));
    m_nEnableWhenListed = nEnableWhenListed;
    if (m_hWnd)
        vApplyRule(GetCurSel());
}

void CGRuleCombo::vAddIndex(int nIndex)
{
    m_arIndexes.Add(WORD(nIndex));
    if (m_hWnd && m_pControl)
        vApplyRule(GetCurSel());
}

void CGRuleCombo::vApplyRule(int nSel)
{
    if (!m_pControl || !m_pControl->GetSafeHwnd())
        return;
    bool bListed = false;
    for (INT_PTR i = 0; i < m_arIndexes.GetSize() && !bListed; ++i)
        bListed = m_arIndexes[i] == WORD(nSel);
    m_pControl->EnableWindow(bListed ? m_nEnableWhenListed != 0 : !m_nEnableWhenListed);
}

BOOL CGRuleCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && m_pControl)
        vApplyRule(GetCurSel());
    return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CGBmpCombo::vShowBitmap(int nIndex)
{
    if (m_pPicture)
        m_pPicture->vSetBitmapResize(m_nBitmapBase + nIndex, 0);
}

void CGBmpCombo::vAttach(CGPicture* pPicture, int nBitmapBase, int nIndex)
{
    m_pPicture = pPicture;
    m_nBitmapBase = nBitmapBase;
    nSetCurSel(nIndex);
    if (nIndex >= 0)
        vShowBitmap(nIndex);
}

int CGBmpCombo::nSetCurSel(int nIndex)
{
    if (nIndex != -1)
        vShowBitmap(nIndex);
    return int(SendMessage(CB_SETCURSEL, WPARAM(nIndex)));
}

void CGBmpCombo::vSelectByData(int nData, int nBitmapBase)
{
    if (nData < 0 || nData > GetCount() - 1)
        return;
    m_nBitmapBase = nBitmapBase;
    const int nIndex = iSelectComboByData(this, nData);
    // No entry with that data leaves the picture as it was rather than
    // showing the bitmap before the base.
    if (nIndex >= 0)
        vShowBitmap(nIndex);
}

BOOL CGBmpCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        const int nSel = GetCurSel();
        if (nSel != CB_ERR)
            vShowBitmap(nSel);
    }
    return CGRuleCombo::OnChildNotify(message, wParam, lParam, pResult);
}

void CGRadioGroup::vAdd(int nID, int nValue)
{
    SetAt(nID, nValue);
}

bool CGRadioGroup::bGetValue(CWnd* pDlg, int& nValue) const
{
    POSITION pos = GetStartPosition();
    while (pos) {
        int nID = 0, nThis = 0;
        GetNextAssoc(pos, nID, nThis);
        if (pDlg->GetDlgItem(nID) && pDlg->IsDlgButtonChecked(nID)) {
            nValue = nThis;
            return true;
        }
    }
    return false;
}

void CGRadioGroup::vSetValue(CWnd* pDlg, int nValue) const
{
    POSITION pos = GetStartPosition();
    while (pos) {
        int nID = 0, nThis = 0;
        GetNextAssoc(pos, nID, nThis);
        if (nThis == nValue && pDlg->GetDlgItem(nID)) {
            pDlg->CheckDlgButton(nID, BST_CHECKED);
            return;
        }
    }
}
