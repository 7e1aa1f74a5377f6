/*
 * Ties two kinds of project setting to controls: the dead load unit to a drop-down list, and the
 * message switches to a row of check boxes. Both are matched by position alone, list entry to unit
 * number and box to switch, so loading and storing must count in the same order. OnInitDialog
 * loads them and OnOK writes them straight into the document's records.
 */
#include "dialogs/RPrefMisc.h"

#include "app/KapDoc.h"
#include "loads/RUnit.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "project/RCommon.h"

static const std::vector<CRComResetValue>* pGetMessageSwitches(CKapDoc* pDoc)
{
    return pDoc != nullptr ? &pDoc->pGetCommon()->aGetResetValues() : nullptr;
}

IMPLEMENT_DYNAMIC(CRPrefMisc, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefMisc, CRPropPage)
END_MESSAGE_MAP()

CRPrefMisc::CRPrefMisc(CKapDoc* pDoc) : CRPropPage(IDD), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc()) {}

BOOL CRPrefMisc::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    vShowMessageSwitches();
    CRUnit* pUnit = m_pDoc != nullptr ? m_pDoc->pGetUnit() : nullptr;
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_UNIFORM_LOAD));
    if (pUnit == nullptr || pList == nullptr)
        return TRUE;
    CStringArray arNames;
    pUnit->vGetUnitNames(CRUnit::QUANTITY_DEAD_LOAD, arNames);
    pList->ResetContent();
    // Names are added in the unit record's own order because the position is the unit number in
    // SetCurSel here and in OnOK; a sorted list would select and store the wrong unit.
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
        pList->AddString(arNames[i]);
    // A unit this program does not list shows no entry rather than a wrong one.
    pList->SetCurSel(pUnit->nGetUnit(CRUnit::QUANTITY_DEAD_LOAD));
    return TRUE;
}

void CRPrefMisc::vShowMessageSwitches()
{
    const auto* pSwitches = pGetMessageSwitches(m_pDoc);
    for (int i = 0; i < MESSAGE_BOXES; ++i)
    {
        CWnd* pBox = GetDlgItem(IDC_FIRST_MESSAGE + i);
        if (pBox == nullptr)
            continue;
        // Box i belongs to switch i, so the third box is control 1319. With two switches the last
        // two boxes are hidden; switches beyond the fourth have no box and keep their state.
        const bool bListed = pSwitches != nullptr && size_t(i) < pSwitches->size();
        pBox->ShowWindow(bListed ? SW_SHOW : SW_HIDE);
        if (!bListed)
            continue;
        const CRComResetValue& value = (*pSwitches)[size_t(i)];
        pBox->SetWindowText(value.strGetLabel());
        CheckDlgButton(IDC_FIRST_MESSAGE + i, value.bIsOn() ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CRPrefMisc::vStoreMessageSwitches()
{
    const auto* pSwitches = pGetMessageSwitches(m_pDoc);
    for (int i = 0; pSwitches != nullptr && i < MESSAGE_BOXES && size_t(i) < pSwitches->size(); ++i)
        if (GetDlgItem(IDC_FIRST_MESSAGE + i) != nullptr)
            (*pSwitches)[size_t(i)].vSetOn(IsDlgButtonChecked(IDC_FIRST_MESSAGE + i) == BST_CHECKED);
}

void CRPrefMisc::OnOK()
{
    // A page never opened has no list and leaves the unit alone.
    auto* pList = GetSafeHwnd() != nullptr ? static_cast<CComboBox*>(GetDlgItem(IDC_UNIFORM_LOAD)) : nullptr;
    CRUnit* pUnit = m_pDoc != nullptr ? m_pDoc->pGetUnit() : nullptr;
    // GetCurSel gives -1 when nothing is selected, and the project's unit then stays as it is.
    if (pList != nullptr && pUnit != nullptr && pList->GetCurSel() >= 0)
        pUnit->vSetUnit(CRUnit::QUANTITY_DEAD_LOAD, pList->GetCurSel());
    if (GetSafeHwnd() != nullptr)
        vStoreMessageSwitches();
    CRPropPage::OnOK();
}
