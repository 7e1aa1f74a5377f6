// The production print dialog. Its rows keep what they stand for in their
// item data (blank, one mark, collected marks, valley-set header and
// members), so the stored entry texts are rebuilt from the rows on OK.
#include "printing/RPrintProdDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "dialogs/RPrefSheet.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PdfOutput.h"
#include "printing/RPlmSheet.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "roofgen/RRunSet.h"
#include "runtime/MenuHelpers.h"
#include "runtime/PrintHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <algorithm>
#include <iterator>

namespace kvprintprod {

// The first value is the dialog template and the others are its controls, so they must match the
// resource. OnCommand and OnNotify tell the controls apart by them.
enum : UINT
{
    IDD = 302,
    ID_ORDER = 1250,
    ID_EXCLUDED = 1423,
    ID_BLANK = 1251,
    ID_SEPARATE = 1256,
    ID_RESET = 1365,
    ID_MOVE = 1254,
    ID_COLLECT = 1255,
    ID_AUTO_SORT = 2093,
    ID_PRINTER = 2010,
    ID_COPIES = 2009,
    ID_SELECT_PRINTER = 1455,
    ID_PDF = 1545,
    ID_SHOW_PDF = 2033,
    ID_PAPER = 1784,
    ID_ALL = 1026,
    ID_CURRENT_LAYERS = 1027,
    ID_SELECTED = 1028,
    ID_PRODUCTION_SET = 1913,
    ID_SET_COMBO = 1914,
    ID_EXCLUDE_VALLEYS = 1800,
    ID_EXCLUDE_UNPLATED = 1799,
    ID_DXF = 1987,
    ID_JIG = 2116,
    ID_SAME_ORDER = 1630,
    ID_POST_PROCESSING = 2191,
    ID_PER_PAGE = 1781,
    ID_CLOSE = 1422,
};

// The preference sheet's post-processing page.
constexpr short nPostProcessingPageKey = 3;
constexpr short ZOLPRINT_SECTION = 6;
constexpr int COMMON_EXCLUDE_UNPLATED = 219;
constexpr int COMMON_EXCLUDE_VALLEYS = 220;
constexpr int COMMON_FLAG_AUTO_SORT = 22;
constexpr int COMMON_SET_COUNT = 255;
constexpr int APP_FLAG_SAME_ORDER = 5;
// Marks a wizard step that brings no paper size of its own, so the remembered size is used.
constexpr int NOT_SET = -9999;
constexpr UINT IDS_BLANK = 64155;
// The order is the order handed to the paper box. Some values are negative, so code reading them
// back from item data has to keep the sign.
const int g_anPapers[] = {9, 8, 66, -3, -2, -1, -6, -5, -4};

CString strIni() { return CKapApp::strGetIniPath(TRUE); }

CString strBlankText()
{
    CString s;
    s.LoadString(IDS_BLANK);
    return s;
}

bool bIsValleyTruss(const CRTruss* pTruss) { return pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4; }

// Collected marks re-sorted by the height of their trusses.
CString strMergeSortedByHeight(const CString& strFirst, const CString& strSecond)
{
    // strMergeTexts does the joining, then the result is taken apart, sorted and joined again with
    // the same separator. The signature has to match strMergeTexts because vOnClick puts either
    // one behind the same pointer.
    CString strJoined = strMergeTexts(strFirst, strSecond);
    CStringArray aMarks;
    vSplitByString(strJoined, ", ", aMarks);
    vSortMarksByHeight(aMarks);
    return strJoin(aMarks, ", ");
}

} // namespace kvprintprod


// Works on copies of both lists, so the caller's arrays stay untouched. The edited result is found
// in aOrderList and aExcludedList once OnOK has run.
CRPrintProdDlg::CRPrintProdDlg(bool bValleys, const CStringArray& aOrder, const CStringArray& aExcluded,
                               CWnd* pParent)
    : CRDialog(kvprintprod::IDD, pParent), CRPrintWizardStep("PrintProd"), bValleyMode(bValleys)
{
    aOrderList.Copy(aOrder);
    aExcludedList.Copy(aExcluded);
}

void CRPrintProdDlg::vEnable(UINT nId, bool b)
{
    // A control that the template lacks is passed over.
    if (CWnd* pWnd = GetDlgItem(nId))
        pWnd->EnableWindow(b ? TRUE : FALSE);
}

BOOL CRPrintProdDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandMenuText(bValleyMode ? 902 : 32934, 0));
    if (bFixed)
        vSetWizardButtons(this);
    m_listOrder.SubclassDlgItem(kvprintprod::ID_ORDER, this);
    m_listExcluded.SubclassDlgItem(kvprintprod::ID_EXCLUDED, this);
    // A report list shows no rows without a column, so each list gets one untitled column before
    // anything is filled in. Its width follows the contents later.
    m_listOrder.InsertColumn(0, "");
    m_listExcluded.InsertColumn(0, "");
    // The dialog starts in move mode: dropping doesn't merge rows, and the separate and auto-sort
    // controls stay disabled until a merged row or the collect choice calls for them.
    vCheck(kvprintprod::ID_MOVE, true);
    m_listOrder.bMergeMode = FALSE;
    m_listExcluded.bMergeMode = FALSE;
    vEnable(kvprintprod::ID_SEPARATE, false);

    CKapDoc* pDoc = pGetActiveDoc();
    vCheck(kvprintprod::ID_AUTO_SORT, pDoc != nullptr && pDoc->pGetCommon()->bGetFlag(kvprintprod::COMMON_FLAG_AUTO_SORT) != 0);
    vEnable(kvprintprod::ID_AUTO_SORT, false);

    auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_SET_COMBO));
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(kvprintprod::COMMON_SET_COUNT) : 0;
    for (int i = 1; i <= nSets; ++i) {
        CString s;
        s.Format("%i", i);
        // The set number is kept as item data, at the position AddString returns. In a sorted box
        // \"10\" comes before \"2\", so the position can't serve as the set number.
        pSets->SetItemData(pSets->AddString(s), DWORD_PTR(i));
    }
    // Set 1 is looked up by its number for the same reason. With no sets the loop does nothing and
    // the box stays without a selection.
    for (int i = 0; i < pSets->GetCount(); ++i)
        if (pSets->GetItemData(i) == 1)
            pSets->SetCurSel(i);
    vInitScopeControls(this, kvprintprod::ID_ALL, kvprintprod::ID_CURRENT_LAYERS, kvprintprod::ID_SELECTED, 0, kvprintprod::ID_PRODUCTION_SET, kvprintprod::ID_SET_COMBO);

    // Both choices make no sense for a valley print, so they are hidden, and OnOK doesn't store
    // them in that mode.
    if (bValleyMode) {
        GetDlgItem(kvprintprod::ID_EXCLUDE_VALLEYS)->ShowWindow(SW_HIDE);
        GetDlgItem(kvprintprod::ID_SAME_ORDER)->ShowWindow(SW_HIDE);
    } else {
        vCheck(kvprintprod::ID_EXCLUDE_VALLEYS, pDoc != nullptr && pDoc->nGetCommonInt(kvprintprod::COMMON_EXCLUDE_VALLEYS) != 0);
        vCheck(kvprintprod::ID_SAME_ORDER, CRAppFlags::pInstance()->bGet(kvprintprod::APP_FLAG_SAME_ORDER));
    }
    vCheck(kvprintprod::ID_EXCLUDE_UNPLATED, pDoc != nullptr && pDoc->nGetCommonInt(kvprintprod::COMMON_EXCLUDE_UNPLATED) != 0);
    vCheck(kvprintprod::ID_POST_PROCESSING, iGetProfileInt("PostProc", "PrintProdActive", 0, kvprintprod::strIni()) != 0);
    // Valley and ordinary production prints remember their choices under separate keys. OnOK
    // writes with the same pairs, so a key changed here must change there too.
    vCheck(kvprintprod::ID_SELECT_PRINTER, nGetSetting(kvprintprod::ZOLPRINT_SECTION, bValleyMode ? 74 : 67) != 0);
    vCheck(kvprintprod::ID_DXF, nGetSetting(kvprintprod::ZOLPRINT_SECTION, bValleyMode ? 81 : 80) != 0);
    vCheck(kvprintprod::ID_JIG, iGetProfileInt("ZolPrint", bValleyMode ? "ProdJigFilesValleys" : "ProdJigFiles", 0, kvprintprod::strIni()) != 0);

    auto* pPerPage = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_PER_PAGE));
    for (int i = 1; i <= 4; ++i) {
        CString s;
        s.Format("%i", i);
        pPerPage->AddString(s);
    }
    // The clamp keeps the box index valid: a stored 0 becomes 1 and a stored 7 becomes 4, giving
    // the indexes 0 and 3.
    const int nPerPage = std::clamp(nGetSetting(kvprintprod::ZOLPRINT_SECTION, bValleyMode ? 79 : 78), 1, 4);
    pPerPage->SetCurSel(nPerPage - 1);
    // One mark per page needs no page separators, and -1 stands for that. OnCommand applies the
    // same rule when the box changes.
    m_listOrder.nSeparatorEvery = int16_t(nPerPage > 1 ? nPerPage : -1);

    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_PAPER));
    int nPaper = iGetProfileInt("Printer", bValleyMode ? "PrintProdPaperSize2" : "PrintProdPaperSize", 9, kvprintprod::strIni());
    // A paper size given by the wizard wins over the remembered one. OnOK in turn doesn't write
    // the size back for a fixed step, so a wizard run leaves the remembered size alone.
    if (bFixed && nPaperSize != kvprintprod::NOT_SET)
        nPaper = nPaperSize;
    vFillPaperCombo(pPaper, kvprintprod::g_anPapers, int(std::size(kvprintprod::g_anPapers)), nPaper);

    vAttachPaperCheck(GetDlgItem(kvprintprod::ID_PRINTER));
    vAttachPdfCheck(GetDlgItem(kvprintprod::ID_PDF));
    vAttachCopiesCombo(GetDlgItem(kvprintprod::ID_COPIES));
    vAttachShowPdfCheck(GetDlgItem(kvprintprod::ID_SHOW_PDF));
    vEnable(kvprintprod::ID_SELECT_PRINTER, bChecked(kvprintprod::ID_PRINTER));
    // Checking a box from code sends no click, so the show-PDF control has to be updated by hand
    // here.
    if (!bHasPdfPrinter()) {
        vCheck(kvprintprod::ID_PDF, false);
        vEnable(kvprintprod::ID_PDF, false);
        vUpdateShowPdf();
    }
    // Comes last because the fill reads the scope, set and exclusion controls prepared above.
    vOnSelectionChange();
    return TRUE;
}

// Refills the lists only when the scope really changed. A different set number counts only while
// the production-set scope is chosen, so clicking the active scope again keeps the rows the user
// has arranged.
void CRPrintProdDlg::vOnSelectionChange()
{
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_SET_COMBO));
    pSets->EnableWindow(bChecked(kvprintprod::ID_PRODUCTION_SET));
    // vFillLists holds the same array. Both must keep the same order, including the 0 slot, or the
    // comparison with nSelectionMode would mix up scopes.
    const UINT aScopeIds[5] = {kvprintprod::ID_ALL, kvprintprod::ID_CURRENT_LAYERS, kvprintprod::ID_SELECTED, 0, kvprintprod::ID_PRODUCTION_SET};
    const int nMode = nGetCheckedChoice(this, aScopeIds);
    const int nSel = pSets->GetCurSel();
    const int nSet = nSel >= 0 ? int(pSets->GetItemData(nSel)) : 0;
    if (nMode == nSelectionMode && (nMode != nScopeProductionSet || nSet == nSelectionSet))
        return;
    vFillLists(false);
}

// Gathers what the current scope offers for printing, as sorted entries. An ordinary entry is one
// mark. A valley set is one string with a star, the set name and its marks, such as
// \"*S1;V101;V102\".
void CRPrintProdDlg::vBuildEntries(CStringArray& aEntries)
{
    aEntries.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CStringArray aMarks;
    vGetDesignableMarks(nSelectionMode, aMarks, nSelectionSet);
    CStringArray aValleySets;
    if (bValleyMode) {
        CRTrussAr aValleys;
        CRTrussAr* pAll = pDoc->pGetTrussAr();
        // Valley sets are built from all valley trusses of the project, and the scope is applied
        // to their members afterwards. The sets thus don't depend on what is selected.
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (CRTruss* pTruss = pAll->pGetTruss(i); pTruss != nullptr && kvprintprod::bIsValleyTruss(pTruss))
                aValleys.Add(pTruss);
        CGCArray<CRValleySet> aSets;
        vBuildValleySets(pDoc, aValleys, aSets);
        for (INT_PTR s = 0; s < aSets.GetSize(); ++s) {
            CStringArray aSetMarks;
            const CRValleySet& set = *aSets[s];
            for (INT_PTR i = 0; i < set.m_aTrusses.GetSize(); ++i) {
                CRTruss* pTruss = set.m_aTrusses.pGetTruss(i);
                if (pTruss == nullptr || pTruss->nGetQuantity(false, 0) == 0)
                    continue;
                // A member must be among the marks of the scope, ignoring case, and several
                // trusses with the same mark give one entry.
                bool bInSelection = false, bKnown = false;
                for (INT_PTR k = 0; k < aMarks.GetSize(); ++k)
                    bInSelection = bInSelection || aMarks[k].CompareNoCase(pTruss->m_strMark) == 0;
                for (INT_PTR k = 0; k < aSetMarks.GetSize(); ++k)
                    bKnown = bKnown || aSetMarks[k] == pTruss->m_strMark;
                if (bInSelection && !bKnown)
                    aSetMarks.Add(pTruss->m_strMark);
            }
            if (aSetMarks.GetSize() == 0)
                continue;
            // Sorted members give the same set the same text each time, which vMergeStored needs
            // because it compares whole entries.
            vSortStringsNumeric(aSetMarks);
            aValleySets.Add("*" + set.m_strName + ";" + strJoin(aSetMarks, ";"));
        }
        // For these two scopes a valley print lists sets only. For the other scopes the marks stay
        // and go through the filters below.
        if (nSelectionMode == nScopeAll || nSelectionMode == nScopeProductionSet)
            aMarks.RemoveAll();
    }
    const bool bExcludeUnplated = bChecked(kvprintprod::ID_EXCLUDE_UNPLATED);
    // Valley mode drops single valley trusses in any case, since they are already listed through
    // their sets.
    const bool bExcludeValleys = bValleyMode || bChecked(kvprintprod::ID_EXCLUDE_VALLEYS);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i) {
        CRTruss* pTruss = pFindTrussByName(aMarks[i], *pDoc->pGetAllTrussAr(), 0, false);
        if (pTruss == nullptr || pTruss->nGetQuantity(false, 0) == 0)
            continue;
        if (bExcludeUnplated && !pTruss->bHasPlates())
            continue;
        if (bExcludeValleys && kvprintprod::bIsValleyTruss(pTruss))
            continue;
        aEntries.Add(aMarks[i]);
    }
    aEntries.Append(aValleySets);
    vSortStringsNumeric(aEntries);
}

void CRPrintProdDlg::vShow(CRDragListCtrl& list, const CStringArray& aEntries)
{
    list.DeleteAllItems();
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i) {
        if (aEntries[i].IsEmpty()) {
            // The row kind goes into the item data, because vCollectEntries recognises a blank by
            // that and not by its translated text.
            list.SetItemData(list.nAppendItem(kvprintprod::strBlankText()), CRDragListCtrl::kRowPlain);
            continue;
        }
        // Entries are handed over one at a time so that blanks keep their place between them.
        CStringArray aOne;
        aOne.Add(aEntries[i]);
        list.vFillList(aOne);
    }
    // Sizing to the contents has to wait until the rows are in.
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
}

// Brings stored lists in line with the entries that exist now. With \"A1?A2\" and \"B1\" stored
// and A1, A2 and C1 available, the first becomes \"A1, A2\", \"B1\" is dropped and C1 is added at
// the end of the order. What is left in aEntries is new since the lists were stored.
void CRPrintProdDlg::vMergeStored(CStringArray& aOrder, CStringArray& aExcluded, CStringArray& aEntries)
{
    // The order list goes first, so a mark stored in both lists stays in the order list.
    for (CStringArray* pList : {&aOrder, &aExcluded}) {
        // Runs backwards so that removing an entry doesn't shift those still to be visited.
        for (INT_PTR i = pList->GetSize() - 1; i >= 0; --i) {
            CStringArray aParts, aKept;
            vSplitByString(pList->GetAt(i), "?", aParts);
            for (INT_PTR k = 0; k < aParts.GetSize(); ++k) {
                INT_PTR nFound = -1;
                // A valley set has to match as a whole. If its members changed, the stored entry
                // goes and the new one is added at the end.
                for (INT_PTR e = 0; e < aEntries.GetSize() && nFound < 0; ++e)
                    if (aEntries[e] == aParts[k])
                        nFound = e;
                if (nFound < 0 || aParts[k].IsEmpty())
                    continue;
                // Taking the entry out keeps it from being placed twice.
                aEntries.RemoveAt(nFound);
                aKept.Add(aParts[k]);
            }
            if (aKept.GetSize() == 0)
                pList->RemoveAt(i);
            else
                pList->SetAt(i, strJoin(aKept, ", "));
        }
    }
    aOrder.Append(aEntries);
}

// Reads the scope from the controls, rebuilds the entries and shows them, either arranged by the
// stored lists or in plain sorted order. On a reset the excluded list is emptied too and
// everything returns to the order list.
void CRPrintProdDlg::vFillLists(bool bReset)
{
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_SET_COMBO));
    const UINT aScopeIds[5] = {kvprintprod::ID_ALL, kvprintprod::ID_CURRENT_LAYERS, kvprintprod::ID_SELECTED, 0, kvprintprod::ID_PRODUCTION_SET};
    nSelectionMode = nGetCheckedChoice(this, aScopeIds);
    nSelectionSet = pSets->GetCurSel() >= 0 ? int(pSets->GetItemData(pSets->GetCurSel())) : 0;
    CStringArray aEntries;
    vBuildEntries(aEntries);
    m_listOrder.DeleteAllItems();
    if (bReset)
        m_listExcluded.DeleteAllItems();
    // Shift held down forgets the stored order.
    const bool bForget = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (!bReset && !bForget && aOrderList.GetSize() + aExcludedList.GetSize() > 0) {
        CStringArray aOrder, aExcluded;
        // The merge changes its arguments, so it gets copies. The stored lists stay whole, and
        // marks missing from one scope find their place again when the user switches back.
        aOrder.Copy(aOrderList);
        aExcluded.Copy(aExcludedList);
        vMergeStored(aOrder, aExcluded, aEntries);
        vShow(m_listOrder, aOrder);
        vShow(m_listExcluded, aExcluded);
        vEnable(kvprintprod::ID_RESET, true);
    } else {
        vShow(m_listOrder, aEntries);
        vEnable(kvprintprod::ID_RESET, false);
    }
}

// Turns the rows back into stored entries, the reverse of vShow. The item data decides how each
// row is read, and a set's header and member rows become one entry again.
void CRPrintProdDlg::vCollectEntries(const CRDragListCtrl& list, CStringArray& aEntries)
{
    aEntries.RemoveAll();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const int nData = int(list.GetItemData(i));
        CString s = list.GetItemText(i, 0);
        if (nData == CRDragListCtrl::kRowPlain) {
            aEntries.Add(CString());
        } else if (nData == CRDragListCtrl::kRowGroupHeader) {
            // The header row carries the set name and the first mark. \"S1 - V101\" followed by
            // the member \"- V102\" becomes \"*S1;V101;V102\".
            const int nDash = s.Find(" - ");
            CString strEntry = "*" + (nDash >= 0 ? s.Left(nDash) : s) + ";" + (nDash >= 0 ? s.Mid(nDash + 3) : CString());
            // The loop moves i past the members it takes, so the outer loop doesn't add them a
            // second time.
            while (i + 1 < list.GetItemCount() && int(list.GetItemData(i + 1)) > CRDragListCtrl::kRowGroupMember) {
                CString strMember = list.GetItemText(++i, 0);
                strMember.TrimLeft(" -");
                strEntry += ";" + strMember;
            }
            aEntries.Add(strEntry);
        } else if (nData > CRDragListCtrl::kRowGroupMember) {
            // A member without its header stands alone.
            s.TrimLeft(" -");
            aEntries.Add(s);
        } else {
            // Collected marks are stored with a question mark between them, which is where
            // vMergeStored splits them: \"A1, A2\" becomes \"A1?A2\".
            s.Replace(", ", "?");
            aEntries.Add(s);
        }
    }
    // Blanks at the end have nothing after them to set apart and are not stored.
    while (aEntries.GetSize() > 0 && aEntries[aEntries.GetSize() - 1].IsEmpty())
        aEntries.RemoveAt(aEntries.GetSize() - 1);
}

void CRPrintProdDlg::vOnClick(UINT nId)
{
    switch (nId) {
    case kvprintprod::ID_BLANK: {
        const int nSel = m_listOrder.nGetFirstSelected();
        // The column widens to the blank's text as it does to a mark's.
        if (nSel >= 0)
            m_listOrder.vInsertItem(nSel, kvprintprod::strBlankText());
        vEnable(kvprintprod::ID_RESET, true);
        break;
    }
    case kvprintprod::ID_SEPARATE: {
        // Clicking the button takes the focus away from the list, so OnNotify has noted which list
        // was used last.
        CRDragListCtrl& list = listById(nLastFocusList);
        const int nSel = list.nGetFirstSelected();
        if (nSel >= 0 && list.GetItemData(nSel) == CRDragListCtrl::kRowMerged) {
            list.vSplitItem(nSel);
            vEnable(kvprintprod::ID_SEPARATE, false);
            vEnable(kvprintprod::ID_RESET, true);
        }
        break;
    }
    case kvprintprod::ID_MOVE:
    case kvprintprod::ID_COLLECT:
        // Both lists switch together, since rows can be dropped in either. Sorting only matters
        // when marks are joined, so its box is enabled only while collecting.
        m_listOrder.bMergeMode = m_listExcluded.bMergeMode = nId == kvprintprod::ID_COLLECT ? TRUE : FALSE;
        vEnable(kvprintprod::ID_AUTO_SORT, nId == kvprintprod::ID_COLLECT);
        break;
    case kvprintprod::ID_AUTO_SORT:
        break;
    case kvprintprod::ID_RESET:
        vFillLists(true);
        vEnable(kvprintprod::ID_RESET, false);
        break;
    case kvprintprod::ID_ALL:
    case kvprintprod::ID_CURRENT_LAYERS:
    case kvprintprod::ID_SELECTED:
    case kvprintprod::ID_PRODUCTION_SET:
        vOnSelectionChange();
        break;
    case kvprintprod::ID_POST_PROCESSING:
        // Switching post-processing on without a command opens the preference page where one can
        // be entered. The document counts as changed only if that sheet returns 1, which is IDOK.
        if (bChecked(kvprintprod::ID_POST_PROCESSING) &&
            strGetProfileString("PostProc", "PrintProdCmd", "", kvprintprod::strIni()).IsEmpty()) {
            // The text of the 3D window's item: the main menu has none for it.
            CRPrefSheet sheet(strGetCommandText(32872, 0, 339), CRPrefSheet::MODE_PRINT_WIZARD);
            if (sheet.nDoModalEx(kvprintprod::nPostProcessingPageKey) == 1)
                if (CKapDoc* pDoc = pGetActiveDoc())
                    pDoc->vSetModified(true);
        }
        break;
    case kvprintprod::ID_CLOSE:
        // Closing still runs OnOK, so the order and choices are kept, but bPrint tells the caller
        // not to print. The message is posted so that this click is finished before the dialog
        // ends.
        bPrint = false;
        PostMessage(WM_COMMAND, IDOK);
        break;
    case kvprintprod::ID_PRINTER:
        vUpdateCopies();
        vEnable(kvprintprod::ID_SELECT_PRINTER, bChecked(kvprintprod::ID_PRINTER));
        break;
    case kvprintprod::ID_PDF:
        vUpdateShowPdf();
        break;
    default:
        break;
    }
    // The joined marks are sorted by height while collecting asks for it.
    auto* pfn = bChecked(kvprintprod::ID_AUTO_SORT) ? &kvprintprod::strMergeSortedByHeight : &strMergeTexts;
    // Set after every click. Merging begins only with a click on the collect choice, which also
    // passes here, so a sort box restored in OnInitDialog takes effect in time.
    m_listOrder.pfnMergeText = m_listExcluded.pfnMergeText = pfn;
}

BOOL CRPrintProdDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    // OK and Cancel must reach the base class, which calls OnOK or closes the dialog. This
    // includes the IDOK posted by the close button, whose high word is 0 just like BN_CLICKED.
    if (HIWORD(wParam) == BN_CLICKED && nId != IDOK && nId != IDCANCEL) {
        vOnClick(nId);
        return TRUE;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && nId == kvprintprod::ID_SET_COMBO) {
        vOnSelectionChange();
        return TRUE;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && nId == kvprintprod::ID_PER_PAGE) {
        // The box index starts at 0, so index 2 means three per page. The list is redrawn because
        // only its separators change, not its rows.
        const int n = int(SendDlgItemMessage(kvprintprod::ID_PER_PAGE, CB_GETCURSEL)) + 1;
        m_listOrder.nSeparatorEvery = int16_t(n > 1 ? n : -1);
        m_listOrder.Invalidate();
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

LRESULT CRPrintProdDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A list sends its control id and a row number when a row is to go to the other list. This
    // handler only adds the row there and doesn't delete it from the source.
    if (message == CRDragListCtrl::kMsgRemoveRow) {
        CRDragListCtrl& from = listById(int(wParam));
        CRDragListCtrl& to = &from == &m_listOrder ? m_listExcluded : m_listOrder;
        const int nRow = int(lParam);
        if (nRow >= 0 && nRow < from.GetItemCount()) {
            const int n = to.nAppendItem(from.GetItemText(nRow, 0));
            // The row kind has to move with the text, or vCollectEntries would read a set header
            // or a blank as a plain mark.
            to.SetItemData(n, from.GetItemData(nRow));
            to.SetColumnWidth(0, LVSCW_AUTOSIZE);
        }
        vEnable(kvprintprod::ID_RESET, true);
        return 0;
    }
    return CRDialog::WindowProc(message, wParam, lParam);
}

BOOL CRPrintProdDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    const int nId = int(wParam);
    if (pHdr != nullptr && (nId == int(kvprintprod::ID_ORDER) || nId == int(kvprintprod::ID_EXCLUDED))) {
        if (pHdr->code == CRDragListCtrl::kNotifyChanged) {
            vEnable(kvprintprod::ID_RESET, true);
        } else if (pHdr->code == NM_KILLFOCUS) {
            nLastFocusList = nId;
        } else if (pHdr->code == LVN_ITEMCHANGED) {
            const auto* pItem = reinterpret_cast<const NMLISTVIEW*>(lParam);
            CRDragListCtrl& list = listById(nId);
            // The list control reports item -1 when a change concerns all items, so the index is
            // checked before use.
            if (pItem->iItem >= 0 && pItem->iItem < list.GetItemCount()) {
                nLastFocusList = nId;
                // Only a row of collected marks can be separated.
                vEnable(kvprintprod::ID_SEPARATE, list.GetItemData(pItem->iItem) == CRDragListCtrl::kRowMerged);
            }
        }
    }
    return CRDialog::OnNotify(wParam, lParam, pResult);
}

// Saves the choices to the settings, the profile and the document, and gathers the print options
// in nFlags for the caller. The lists are read first, because storing the same order for the other
// print needs them.
void CRPrintProdDlg::OnOK()
{
    vStoreScopeChoice(this);
    vCollectEntries(m_listOrder, aOrderList);
    vCollectEntries(m_listExcluded, aExcludedList);
    CKapDoc* pDoc = pGetActiveDoc();
    // Rebuilt from zero on each OK. Bits 1 to 8 give the marks per page, 16 valley mode, 64
    // printer choice, 128 DXF, 256 paper, 512 PDF, 1024 a fixed step and 2048 jig files;
    // nPaperFlags adds the paper size.
    nFlags = 0;
    const bool bSelectPrinter = bChecked(kvprintprod::ID_SELECT_PRINTER);
    vSetSetting(kvprintprod::ZOLPRINT_SECTION, bValleyMode ? 74 : 67, bSelectPrinter ? 1 : 0);
    nFlags |= bSelectPrinter ? 64 : 0;
    const bool bDxf = bChecked(kvprintprod::ID_DXF);
    vSetSetting(kvprintprod::ZOLPRINT_SECTION, bValleyMode ? 81 : 80, bDxf ? 1 : 0);
    nFlags |= bDxf ? 128 : 0;
    const bool bJig = bChecked(kvprintprod::ID_JIG);
    bWriteProfileString("ZolPrint", bValleyMode ? "ProdJigFilesValleys" : "ProdJigFiles", bJig ? "1" : "0", kvprintprod::strIni());
    nFlags |= bJig ? 2048 : 0;
    if (!bValleyMode) {
        const bool bSame = bChecked(kvprintprod::ID_SAME_ORDER);
        CRAppFlags::pInstance()->vSet(kvprintprod::APP_FLAG_SAME_ORDER, bSame);
        if (bSame)
            vStorePlmOrderFromProduction(pDoc, aOrderList, aExcludedList);
    }
    const int nPerPage = int(SendDlgItemMessage(kvprintprod::ID_PER_PAGE, CB_GETCURSEL)) + 1;
    vSetSetting(kvprintprod::ZOLPRINT_SECTION, bValleyMode ? 79 : 78, std::clamp(nPerPage, 1, 4));
    // One bit per count: three per page gives 1 << 2 = 4. With no selection the count is 0, which
    // the clamp raises to 1.
    nFlags |= long(1) << (std::clamp(nPerPage, 1, 4) - 1);
    auto* pPaper = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_PAPER));
    // The cast through INT_PTR brings the negative sizes back with their sign. Without a selection
    // 9 is used, the same default as when the dialog opens.
    const int nPaper = pPaper->GetCurSel() >= 0 ? int(INT_PTR(pPaper->GetItemData(pPaper->GetCurSel()))) : 9;
    if (!bFixed) {
        CString s;
        s.Format("%i", nPaper);
        bWriteProfileString("Printer", bValleyMode ? "PrintProdPaperSize2" : "PrintProdPaperSize", s, kvprintprod::strIni());
    }
    nFlags |= nPaperFlags(nPaper);
    if (bValleyMode)
        nFlags |= 16;
    else if (pDoc != nullptr)
        pDoc->pGetCommon()->vSetInt(kvprintprod::COMMON_EXCLUDE_VALLEYS, bChecked(kvprintprod::ID_EXCLUDE_VALLEYS) ? 1 : 0);
    if (pDoc != nullptr) {
        pDoc->pGetCommon()->vSetInt(kvprintprod::COMMON_EXCLUDE_UNPLATED, bChecked(kvprintprod::ID_EXCLUDE_UNPLATED) ? 1 : 0);
        pDoc->pGetCommon()->vSetFlag(kvprintprod::COMMON_FLAG_AUTO_SORT, bChecked(kvprintprod::ID_AUTO_SORT) ? 1 : 0);
    }
    bWriteProfileString("PostProc", "PrintProdActive", bChecked(kvprintprod::ID_POST_PROCESSING) ? "1" : "0", kvprintprod::strIni());
    if (bChecked(kvprintprod::ID_PRODUCTION_SET)) {
        auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvprintprod::ID_SET_COMBO));
        // The set is remembered in the main window only if a set is really selected, as the box
        // can be empty.
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pFrame != nullptr && pSets->GetCurSel() >= 0)
            pFrame->m_nProductionSet = short(pSets->GetItemData(pSets->GetCurSel()));
    }
    // The two output bits below use bPdf and bPaper as they stand after this call, so keep it
    // ahead of them.
    vSave();
    if (bPdf)
        nFlags |= 512;
    if (bPaper)
        nFlags |= 256;
    if (bFixed)
        nFlags |= 1024;
    if (pDoc != nullptr)
        pDoc->vSetModified(true);
    CRDialog::OnOK();
}
