#include "views/RInsertTools.h"

#include <algorithm>
#include <memory>

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

namespace kvinserttools
{
std::unique_ptr<CRInstr>& rInstr()
{
    static std::unique_ptr<CRInstr> pInstr;
    return pInstr;
}
} // namespace kvinserttools

void CRInstr::vSetInstr(int nIndex, int nValue)
{
    if (nIndex < 0)
        return;
    if (size_t(nIndex) >= m_aValues.size())
        m_aValues.resize(size_t(nIndex) + 1, 0);
    m_aValues[size_t(nIndex)] = nValue;
}

bool CRInstr::bGetInstr(int nIndex, int& nValue) const
{
    if (nIndex < 0 || size_t(nIndex) >= m_aValues.size())
        return false;
    nValue = m_aValues[size_t(nIndex)];
    return true;
}

CRInstr* pGetInstr()
{
    std::unique_ptr<CRInstr>& p = kvinserttools::rInstr();
    if (!p)
        p = std::make_unique<CRInstr>();
    return p.get();
}

void vFreeInstr() { kvinserttools::rInstr().reset(); }

BEGIN_MESSAGE_MAP(CRInsButton, CSXButton)
    ON_WM_SETFOCUS()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CRInsButton::vAddTargets(const std::vector<HWND>& aNew) { aTargets.insert(aTargets.end(), aNew.begin(), aNew.end()); }

void CRInsButton::OnSetFocus(CWnd* pOldWnd)
{
    hPrevFocus = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
    CSXButton::OnSetFocus(pOldWnd);
}

void CRInsButton::OnClicked() { vInsert(); }

void CRInsButton::vInsert()
{
    if (hPrevFocus == nullptr)
        return;
    CWnd* pPrev = KvWndFromHandle(hPrevFocus);
    if (pPrev == nullptr)
        return;
    if (std::find(aTargets.begin(), aTargets.end(), hPrevFocus) != aTargets.end())
    {
        CEdit* pEdit = static_cast<CEdit*>(pPrev);
        CString str;
        pEdit->GetWindowText(str);
        str += csInsert;
        pEdit->SetWindowText(str);
        const int nLen = str.GetLength();
        pEdit->SetSel(nLen, nLen);
        pEdit->SendMessage(EM_SCROLLCARET);
    }
    pPrev->SetFocus();
}
