/*
 * Fills and reads the scope controls of the print and list dialogs and turns a chosen scope into
 * trusses or marks. vInitScopeControls picks the starting radio from the active document's
 * selection, hidden layers and production-set state, and vStoreScopeChoice writes the
 * production-set choice back. vGetDesignableTrusses works from the mode number alone and does not
 * look at a dialog; vGetDesignableMarks builds on its result. vShowWarningOnce stands apart from
 * the scope functions.
 */
#include "designlink/TrussSelection.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RChamferWarningDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kvtrussselection
{
constexpr UINT kIdSetCheck = 1913;
constexpr UINT kIdSetCombo = 1914;
// Project setting: production sets are in use.
constexpr int kIdUseProductionSets = 254;

// The cast is unchecked, so a nonzero id must belong to a combo box.
CComboBox* pCombo(CWnd* pDlg, UINT nId) { return nId != 0 ? static_cast<CComboBox*>(pDlg->GetDlgItem(int(nId))) : nullptr; }

void vEnable(CWnd* pDlg, UINT nId, bool bEnable)
{
    if (CWnd* p = nId != 0 ? pDlg->GetDlgItem(int(nId)) : nullptr)
        p->EnableWindow(bEnable ? TRUE : FALSE);
}

bool bEnabled(CWnd* pDlg, UINT nId)
{
    CWnd* p = nId != 0 ? pDlg->GetDlgItem(int(nId)) : nullptr;
    return p != nullptr && p->IsWindowEnabled();
}

// Items are matched by their item data, not by position or text. Without a match the combo keeps
// its current selection.
void vSelectSet(CComboBox* pSets, int nSet)
{
    for (int i = 0; i < pSets->GetCount(); ++i)
        if (int(pSets->GetItemData(i)) == nSet)
        {
            pSets->SetCurSel(i);
            return;
        }
}
} // namespace kvtrussselection

void vInitScopeControls(CWnd* pDlg, UINT nIdAll, UINT nIdCurrent, UINT nIdSelected, UINT nIdLooseTimber,
                         UINT nIdProductionSet, UINT nIdSetCombo, bool bDesignedOnly)
{
    using namespace kvtrussselection;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDlg == nullptr || pDoc == nullptr)
        return;
    // Only a selected truss that has been designed can be printed or listed;
    // a dialog that takes any truss counts every one.
    CObArray aSelected;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        vGetObjectsOfType(*pSelection, 4, aSelected);
    int nTaken = 0;
    for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aSelected[i]);
            pTruss != nullptr && (!bDesignedOnly || pTruss->bHasDesignFile()))
            ++nTaken;
    const bool bSelected = nTaken > 0;
    const bool bHidden = bDesignedOnly ? bAnyHiddenDesignedTruss() : bDesignedTrussHidden(pDoc, false);
    vEnable(pDlg, nIdSelected, bSelected);
    vEnable(pDlg, nIdCurrent, bHidden);
    if (nIdLooseTimber != 0)
    {
        if (pDoc->pGetPieceAr()->GetSize() > 0)
            pDlg->CheckDlgButton(int(nIdLooseTimber), BST_CHECKED);
        else
            vEnable(pDlg, nIdLooseTimber, false);
    }

    // Usable selected trusses win over hidden layers, and hidden layers over all trusses. The
    // production set below can replace the last two, but not a selection.
    UINT nChecked = bSelected ? nIdSelected : bHidden ? nIdCurrent : nIdAll;
    CComboBox* pSets = nIdProductionSet != 0 ? pCombo(pDlg, nIdSetCombo) : nullptr;
    if (pSets != nullptr)
    {
        const bool bSetsInUse = pDoc->nGetCommonInt(kIdUseProductionSets) != 0;
        vSelectSet(pSets, pDoc->nGetChosenProductionSet());
        // GetCurSel is negative when the stored set is not in the list; the first entry then
        // stands in, so a filled combo has a set to read.
        if (pSets->GetCurSel() < 0 && pSets->GetCount() > 0)
            pSets->SetCurSel(0);
        if (!bSetsInUse)
            vEnable(pDlg, nIdProductionSet, false);
        else if (!bSelected && pDoc->bGetProductionSetChosen())
            nChecked = nIdProductionSet;
        pSets->EnableWindow(bSetsInUse && nChecked == nIdProductionSet ? TRUE : FALSE);
    }
    // CheckDlgButton changes just the one button, so the others are cleared here; otherwise two
    // radios could show as checked.
    for (UINT nId : {nIdAll, nIdCurrent, nIdSelected, nIdProductionSet})
        if (nId != 0)
            pDlg->CheckDlgButton(int(nId), nId == nChecked ? BST_CHECKED : BST_UNCHECKED);
}

void vStoreScopeChoice(CWnd* pDlg)
{
    using namespace kvtrussselection;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDlg == nullptr || pDoc == nullptr)
        return;
    // IsDlgButtonChecked gives 0 for an absent control, so without this test a dialog lacking the
    // check would store false.
    if (pDlg->GetDlgItem(int(kIdSetCheck)) != nullptr)
        pDoc->vSetUseProductionSet(pDlg->IsDlgButtonChecked(int(kIdSetCheck)) == BST_CHECKED);
    if (CComboBox* pSets = pCombo(pDlg, kIdSetCombo); pSets != nullptr && pSets->GetCurSel() >= 0)
        pDoc->vSetProductionSet(int(pSets->GetItemData(pSets->GetCurSel())));
}

void vGetDesignableTrusses(int nMode, CObArray& aTrusses, int nProductionSet)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aScope;
    if (nMode == nScopeSelected)
    {
        if (CRSelAr* pSelection = pDoc->pGetSelection())
            vGetObjectsOfType(*pSelection, 4, aScope);
    }
    else if (nMode == nScopeProductionSet)
        vGetTrussesOfProductionSet(*pDoc->pGetAllTrussAr(), nProductionSet, aScope);
    else
    {
        // The scope is a copy because vKeepTrussesOnShownLayers removes entries from the array it
        // is given; on the document's own array that would drop trusses from the project. A mode
        // outside 1 to 3 also lands here and means all trusses.
        aScope.Append(*pDoc->pGetAllTrussAr());
        if (nMode == nScopeCurrentLayers)
            vKeepTrussesOnShownLayers(pDoc, aScope);
    }
    for (INT_PTR i = 0; i < aScope.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aScope[i]); pTruss != nullptr && pTruss->bHasDesignFile())
            aTrusses.Add(pTruss);
}

void vGetDesignableMarks(int nMode, CStringArray& aMarks, int nProductionSet)
{
    CObArray aTrusses;
    vGetDesignableTrusses(nMode, aTrusses, nProductionSet);
    vGetTrussMarks(aTrusses, aMarks);
}

// The setting is written but not read here, so a caller that wants to honour an earlier tick must
// test it before calling.
void vShowWarningOnce(CKapDoc* pDoc, int nSetting, const CString& strText, LPCTSTR pszSecond, int nKind)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetForegroundWindow();
    CRChamferWarningDlg dlg(nKind, nullptr);
    // The text is a format string only together with a second text; on its own it is copied, and a
    // percent sign stays as it is.
    if (pszSecond != nullptr)
        dlg.m_strMessage.Format(strText, pszSecond);
    else
        dlg.m_strMessage = strText;
    dlg.m_bFormat = false;
    dlg.DoModal();
    if (dlg.m_bDontShowAgain && pDoc != nullptr)
        pDoc->vSetCommonInt(nSetting, 1);
}
