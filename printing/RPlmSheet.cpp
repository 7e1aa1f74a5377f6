/*
 * Runs the pick-list sheet, from the project's stored record through the three pages and back. The
 * ordering page merges the stored positions with the trussmarks in scope, shows them as list rows,
 * and on OK turns the rows back into stored strings. In stored form "?" joins the marks of one
 * position, "*" stands for the text block, kPlmLayoutChar for the plane drawing, an empty string
 * for a blank and " " for a further cell of a block. The pages reach the record and each other
 * through the sheet, whose m_pData they share. The settings page supplies the grid from which the
 * ordering page works out page breaks and block cells. nRunPlmSheet copies the ordering result
 * into the record only after the sheet has closed with IDOK.
 */
#include "printing/RPlmSheet.h"

#include "app/KapDoc.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussSelection.h"
#include "drawing/RTextArchiveDlg.h"
#include "loads/RMetalWorkSchedule.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "printing/LooseTimberLists.h"
#include "printing/MaterialLists.h"
#include "printing/PathHelpers.h"
#include "printing/PdfOutput.h"
#include "printing/TextHelpers.h"
#include "project/AppFlags.h"
#include "views/RInsertTools.h"

#include <algorithm>
#include <vector>

namespace kvplmsheet
{
// The message maps below repeat the control numbers as literals, so a changed id must be changed
// there too. nIdText is used by both the settings and the remark page, which lets them share the
// text tools. The values from nFlagSameOrder on are no control ids: they index flags and document
// settings or name string resources.
enum : int
{
    nIdPositions = 1250,
    nIdExcluded = 1423,
    nIdReset = 1365,
    nIdBlank = 1251,
    nIdSeparate = 1256,
    nIdMove = 1254,
    nIdCollect = 1255,
    nIdSameOrder = 1630,
    nIdAll = 1026,
    nIdCurrent = 1027,
    nIdSelected = 1028,
    nIdSet = 1913,
    nIdSetCombo = 1914,
    nIdPaper = 2010,
    nIdPdf = 1545,
    nIdCopies = 2009,
    nIdShowPdf = 2033,
    nIdSelectPrinter = 1455,
    nIdClose = 1422,
    nIdText = 1180,
    nIdInsert = 1607,
    nIdArchiveOpen = 1074,
    nIdArchiveStore = 1076,
    nIdSiteAdditions = 1036,
    nFlagSameOrder = 4,
    nCommonSiteAdditions = 25,
    nCommonProductionSets = 255,
    IDS_BLANK = 64155,
    IDS_LAYOUT = 64245,
    IDS_TEXT = 64246,
};

CString strLoad(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

CString strLayoutItem() { return strLoad(IDS_LAYOUT); }
CString strTextItem() { return strLoad(IDS_TEXT); }

// Compares the whole row text, so a mark inside a merged row such as "T1, T2" is not found by
// "T1". Returns the first match, or -1.
int nFindItem(const CRDragListCtrl& list, const CString& strText)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == strText)
            return i;
    return -1;
}

std::vector<CString> vecSplit(const CString& strText, const char* pszSep)
{
    std::vector<CString> parts;
    CStringArray a;
    vSplitByString(strText, pszSep, a);
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        parts.push_back(a[i]);
    return parts;
}

// One stored element as list text: parts no longer in scope go, the
// placed marks leave the marks; false when every part went.
bool bMergeElement(CString& strElement, CStringArray& aMarks)
{
    // A blank or a block's further cell names no mark, so it survives every change of scope as an
    // empty text.
    if (strElement.IsEmpty() || strElement == " ")
    {
        strElement.Empty();
        return true;
    }
    std::vector<CString> parts = vecSplit(strElement, "?");
    std::vector<CString> kept;
    // Walks from the last part to the first and inserts at the front, which keeps the order. Each
    // mark found is taken out of aMarks, so a mark named twice stays only at its last place and
    // cannot be placed again by a later call.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    {
        const CString& strPart = *it;
        INT_PTR nMark = -1;
        for (INT_PTR i = 0; i < aMarks.GetSize() && nMark < 0; ++i)
            if (aMarks[i] == strPart)
                nMark = i;
        if (nMark >= 0)
            aMarks.RemoveAt(nMark);
        else if (strPart == "*")
            ;
        else if (strPart.GetLength() == 1 && strPart[0] == kPlmLayoutChar)
            ;
        else
            continue;
        kept.insert(kept.begin(), strPart);
    }
    // Block markers become their list labels here, and the parts are joined with ", ".
    // vCollectStored turns exactly this separator back into "?", so the two must stay alike. With
    // T9 out of scope, "T1?T2?T9" becomes "T1, T2".
    CString strJoined;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        CString strShown = kept[i];
        if (strShown == "*")
            strShown = strTextItem();
        else if (strShown.GetLength() == 1 && strShown[0] == kPlmLayoutChar)
            strShown = strLayoutItem();
        strJoined += (i ? ", " : "") + strShown;
    }
    strElement = strJoined;
    return !strJoined.IsEmpty() || parts.empty();
}

// Runs backwards so that RemoveAt does not shift entries still to be visited. It also means that
// of two entries with the same mark the later one keeps it.
void vMergeList(CStringArray& aList, CStringArray& aMarks)
{
    for (INT_PTR i = aList.GetSize() - 1; i >= 0; --i)
    {
        CString s = aList[i];
        if (bMergeElement(s, aMarks))
            aList[i] = s;
        else
            aList.RemoveAt(i);
    }
}

void vFillFrom(CRDragListCtrl& list, const CStringArray& aEntries)
{
    list.DeleteAllItems();
    list.vFillList(aEntries);
}

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

bool bIsLayoutText(const CString& s) { return s.GetLength() == 1 && s[0] == kPlmLayoutChar; }
} // namespace kvplmsheet

using namespace kvplmsheet;

// ---- the ordering page

BEGIN_MESSAGE_MAP(CRPlmOrdering, CRPropPage)
    ON_BN_CLICKED(1026, OnScopeChange)
    ON_BN_CLICKED(1027, OnScopeChange)
    ON_BN_CLICKED(1028, OnScopeChange)
    ON_BN_CLICKED(1913, OnScopeChange)
    ON_CBN_SELCHANGE(1914, OnScopeChange)
    ON_BN_CLICKED(1365, OnReset)
    ON_BN_CLICKED(1251, OnBlank)
    ON_BN_CLICKED(1256, OnSeparate)
    ON_BN_CLICKED(1254, OnMove)
    ON_BN_CLICKED(1255, OnCollect)
    ON_BN_CLICKED(1545, OnPdf)
    ON_BN_CLICKED(2010, OnPrinter)
    ON_BN_CLICKED(1455, OnSelectPrinter)
    ON_MESSAGE(CRDragListCtrl::kMsgRemoveRow, OnRemoveRow)
END_MESSAGE_MAP()

CRPlmOrdering::CRPlmOrdering() : CRPropPage(394), CRPrintWizardStep("PrintPLM"), m_nLastFocusList(nIdPositions) {}

// Null when the parent is not a CRPlmSheet, which is why the callers test the result.
CRPlmSheet* CRPlmOrdering::pGetSheet() const { return dynamic_cast<CRPlmSheet*>(GetParent()); }

BOOL CRPlmOrdering::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_listPositions.SubclassDlgItem(nIdPositions, this);
    m_listExcluded.SubclassDlgItem(nIdExcluded, this);
    CheckDlgButton(nIdSameOrder, CRAppFlags::pInstance()->bGet(nFlagSameOrder) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(nIdMove, BST_CHECKED);
    m_listPositions.bMergeMode = FALSE;
    m_listExcluded.bMergeMode = FALSE;
    GetDlgItem(nIdSeparate)->EnableWindow(FALSE);

    CKapDoc* pDoc = pGetActiveDoc();
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(nIdSetCombo));
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(nCommonProductionSets) : 0;
    // The set number travels as item data, so readers take it from there and do not depend on the
    // row's place in the combo box.
    for (int i = 1; i <= nSets; ++i)
    {
        CString s;
        s.Format("%i", i);
        pSets->SetItemData(pSets->AddString(s), DWORD_PTR(i));
    }
    for (int i = 0; i < pSets->GetCount(); ++i)
        if (pSets->GetItemData(i) == 1)
            pSets->SetCurSel(i);
    // The scope buttons and the set must be settled before OnScopeChange reads them below, and
    // both lists need their column before rows are filled in.
    vInitScopeControls(this, nIdAll, nIdCurrent, nIdSelected, 0, nIdSet, nIdSetCombo);

    m_listPositions.InsertColumn(0, "");
    m_listExcluded.InsertColumn(0, "");
    OnScopeChange();

    vAttachPaperCheck(GetDlgItem(nIdPaper));
    vAttachPdfCheck(GetDlgItem(nIdPdf));
    vAttachCopiesCombo(GetDlgItem(nIdCopies));
    vAttachShowPdfCheck(GetDlgItem(nIdShowPdf));
    GetDlgItem(nIdSelectPrinter)->EnableWindow(IsDlgButtonChecked(nIdPaper) == BST_CHECKED);
    // Without a PDF printer the choice is cleared as well as disabled, so a check restored by the
    // attach call above cannot stay on. The show-PDF control is then brought into line.
    if (!bHasPdfPrinter())
    {
        CheckDlgButton(nIdPdf, BST_UNCHECKED);
        GetDlgItem(nIdPdf)->EnableWindow(FALSE);
        vUpdateShowPdf();
    }
    return TRUE;
}

// Rebuilds the lists when the scope really changed. m_nScope starts at -1, so the call from
// OnInitDialog fills them for the first time. A different set number counts only while the
// production set scope is chosen.
void CRPlmOrdering::OnScopeChange()
{
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(nIdSetCombo));
    pSets->EnableWindow(IsDlgButtonChecked(nIdSet) == BST_CHECKED);
    // The place in this array carries the scope, so the 0 must stay to keep nIdSet in fifth place.
    // vGetScope uses the same array.
    const UINT aScopeIds[5] = {nIdAll, nIdCurrent, nIdSelected, 0, nIdSet};
    const int nScope = nGetCheckedChoice(this, aScopeIds);
    const int nSel = pSets->GetCurSel();
    const int nSet = nSel >= 0 ? int(pSets->GetItemData(nSel)) : 0;
    // Clicking the scope that is already chosen keeps the user's edits.
    if (nScope == m_nScope && (nScope != nScopeProductionSet || nSet == m_nSet))
        return;
    m_nScope = nScope;
    m_nSet = nSet;
    vRebuild();
}

void CRPlmOrdering::vGetMarksInScope(CStringArray& aMarks)
{
    vGetDesignableMarks(m_nScope, aMarks, m_nSet);
    vSortStringsNumeric(aMarks);
}

// Fills both lists from the record if it holds positions, else from the sorted marks alone. Edits
// made in the lists since the last rebuild are lost, which is why OnScopeChange filters out clicks
// that change nothing.
void CRPlmOrdering::vRebuild()
{
    CStringArray aMarks;
    vGetMarksInScope(aMarks);
    CRPlmSheet* pSheet = pGetSheet();
    CRPlmData* pData = pSheet != nullptr ? pSheet->m_pData : nullptr;
    m_listExcluded.DeleteAllItems();
    if (pData != nullptr && pData->m_aList1.GetSize() > 0)
    {
        // The merge works on copies, since it rewrites and removes entries; the record itself must
        // stay as it was in case the user cancels.
        CStringArray aPositions, aExcluded;
        aPositions.Copy(pData->m_aList1);
        aExcluded.Copy(pData->m_aList2);
        vMergeStoredOrder(aPositions, aExcluded, aMarks);
        vFillFrom(m_listPositions, aPositions);
        vFillFrom(m_listExcluded, aExcluded);
        GetDlgItem(nIdReset)->EnableWindow(TRUE);
    }
    else
    {
        vFillFrom(m_listPositions, aMarks);
        GetDlgItem(nIdReset)->EnableWindow(FALSE);
    }
    vSizeColumns();
    vApplyBlocks();
}

// Positions are merged before exclusions, so a mark stored in both stays a position. What is left
// in aMarks is new and goes to the end in numeric order. With positions "T1?T9" and "T2", excluded
// "T3" and marks T1 to T4 in scope, the positions become T1, T2, T4 and T3 stays excluded.
void CRPlmOrdering::vMergeStoredOrder(CStringArray& aPositions, CStringArray& aExcluded, CStringArray& aMarks)
{
    vMergeList(aPositions, aMarks);
    vMergeList(aExcluded, aMarks);
    vSortStringsNumeric(aMarks);
    aPositions.Append(aMarks);
}

void CRPlmOrdering::vSizeColumns()
{
    m_listPositions.SetColumnWidth(0, LVSCW_AUTOSIZE);
    m_listExcluded.SetColumnWidth(0, LVSCW_AUTOSIZE);
}

BOOL CRPlmOrdering::OnSetActive()
{
    if (CRPlmSheet* pSheet = pGetSheet())
        pSheet->vEnablePrint(true);
    // The grid may have been changed on the settings page since this page was last shown, so
    // separators and block cells are worked out again on each return.
    vApplyBlocks();
    return CRPropPage::OnSetActive();
}

// Fits the list to the current grid: a separator after each full page, and as many rows for a
// block as it covers cells. The old filler rows are deleted first, so repeated calls do not pile
// them up. A grid of 2 rows and 3 columns gives a separator every 6 rows.
void CRPlmOrdering::vApplyBlocks()
{
    CRPlmSheet* pSheet = pGetSheet();
    CRPlmData grid;
    if (pSheet != nullptr)
        pSheet->vGetGrid(grid);
    m_listPositions.nSeparatorEvery = int16_t(grid.m_nRows * grid.m_nColumns);
    // Goes from the end because deleting a row moves up the ones below it.
    for (int i = m_listPositions.GetItemCount() - 1; i >= 0; --i)
    {
        const CString s = m_listPositions.GetItemText(i, 0);
        if (s.IsEmpty() || s == " ")
            m_listPositions.DeleteItem(i);
    }
    // The plane drawing is placed before the text block. If neither is listed yet, both go in at
    // row 0, so the text block with its cells ends up ahead of the drawing.
    vApplyBlock(strLayoutItem(), grid.m_bPlaneActive != 0, grid.m_nPlaneRow * grid.m_nPlaneColumn);
    vApplyBlock(strTextItem(), grid.m_bTextActive != 0, grid.m_nTextRow * grid.m_nTextColumn);
    // The blocks' names are often the widest entries: size after them.
    vSizeColumns();
    m_listPositions.Invalidate();
}

// Keeps one block's label row in step with its active flag and follows it with the filler rows for
// its other cells. A switched-off block is removed from whichever list holds it, so switching it
// on again starts it at the top of the positions.
void CRPlmOrdering::vApplyBlock(const CString& strItem, bool bActive, int nCells)
{
    int nAt = nFindItem(m_listPositions, strItem);
    if (!bActive)
    {
        if (nAt >= 0)
            m_listPositions.DeleteItem(nAt);
        else if (const int nExcluded = nFindItem(m_listExcluded, strItem); nExcluded >= 0)
            m_listExcluded.DeleteItem(nExcluded);
        return;
    }
    // A block the user moved to the excluded list stays off the pages, and
    // so do its blank cells.
    if (nAt < 0 && nFindItem(m_listExcluded, strItem) >= 0)
        return;
    if (nAt < 0)
        nAt = m_listPositions.nInsertAt(0, strItem);
    // The label row itself is the first cell, hence the start at 1: a block of 2 by 3 cells gets 5
    // filler rows below its label.
    for (int i = 1; i < nCells; ++i)
        m_listPositions.nInsertAt(nAt + 1, " ");
}

// Drops the user's order, blanks, merged rows and exclusions and starts again from the sorted
// marks in scope. The excluded list must be emptied before vApplyBlocks, which would otherwise
// leave out a block listed there. The record is not touched.
void CRPlmOrdering::OnReset()
{
    CStringArray aMarks;
    vGetMarksInScope(aMarks);
    vFillFrom(m_listPositions, aMarks);
    m_listExcluded.DeleteAllItems();
    m_listPositions.SetFocus();
    GetDlgItem(nIdReset)->EnableWindow(FALSE);
    vSizeColumns();
    vApplyBlocks();
}

void CRPlmOrdering::OnBlank()
{
    const int nSel = m_listPositions.nGetFirstSelected();
    if (nSel < 0)
        return;
    // The blank goes in at the selected row's index, so it stands above that row; without a
    // selection nothing happens.
    m_listPositions.nInsertAt(nSel, strLoad(IDS_BLANK));
    GetDlgItem(nIdReset)->EnableWindow(TRUE);
}

void CRPlmOrdering::OnSeparate()
{
    // Clicking the button takes the focus from the list, so the list to work on comes from
    // m_nLastFocusList, which OnNotify keeps up to date.
    CRDragListCtrl& list = listById(m_nLastFocusList);
    const int nSel = list.nGetFirstSelected();
    if (nSel < 0 || list.GetItemData(nSel) != CRDragListCtrl::kRowMerged)
        return;
    list.vSplitItem(nSel);
    GetDlgItem(nIdSeparate)->EnableWindow(FALSE);
    GetDlgItem(nIdReset)->EnableWindow(TRUE);
}

// Move and collect set the merge mode of both lists together, so a drag follows the same rule in
// either one.
void CRPlmOrdering::OnMove()
{
    m_listPositions.bMergeMode = FALSE;
    m_listExcluded.bMergeMode = FALSE;
}

void CRPlmOrdering::OnCollect()
{
    m_listPositions.bMergeMode = TRUE;
    m_listExcluded.bMergeMode = TRUE;
}

void CRPlmOrdering::OnPdf() { vUpdateShowPdf(); }

void CRPlmOrdering::OnPrinter()
{
    vUpdateCopies();
    GetDlgItem(nIdSelectPrinter)->EnableWindow(IsDlgButtonChecked(nIdPaper) == BST_CHECKED);
}

void CRPlmOrdering::OnSelectPrinter()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnFilePrintSetup();
}

// Takes the list's control id and the row from the message and appends that row to the other list.
// The row data goes along, so a merged row can still be separated there. The source row is not
// deleted here.
LRESULT CRPlmOrdering::OnRemoveRow(WPARAM wParam, LPARAM lParam)
{
    CRDragListCtrl& from = listById(int(wParam));
    CRDragListCtrl& to = &from == &m_listPositions ? m_listExcluded : m_listPositions;
    const int nRow = int(lParam);
    if (nRow < 0 || nRow >= from.GetItemCount())
        return 0;
    const int n = to.nAppendItem(from.GetItemText(nRow, 0));
    to.SetItemData(n, from.GetItemData(nRow));
    vSizeColumns();
    return 0;
}

// Follows the lists' notifications to keep the Reset and Separate buttons right and to remember
// which list was used last. Every notification still goes on to the base class.
BOOL CRPlmOrdering::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    const int nId = int(wParam);
    if (pHdr != nullptr && (nId == nIdPositions || nId == nIdExcluded))
    {
        if (pHdr->code == CRDragListCtrl::kNotifyChanged && nId == nIdPositions)
            GetDlgItem(nIdReset)->EnableWindow(TRUE);
        else if (pHdr->code == NM_KILLFOCUS || pHdr->code == NM_SETFOCUS)
            m_nLastFocusList = nId;
        else if (pHdr->code == LVN_ITEMCHANGED)
        {
            const auto* pItem = reinterpret_cast<const NMLISTVIEW*>(lParam);
            CRDragListCtrl& list = listById(nId);
            // A list view may report a change with item -1, meaning all items, so the index is
            // checked before the row data is read.
            if (pItem->iItem >= 0 && pItem->iItem < list.GetItemCount())
            {
                // The list whose item changed is the one the user works in.
                m_nLastFocusList = nId;
                m_nLastChangedData = int(list.GetItemData(pItem->iItem));
                GetDlgItem(nIdSeparate)->EnableWindow(m_nLastChangedData == CRDragListCtrl::kRowMerged);
            }
        }
    }
    return CRPropPage::OnNotify(wParam, lParam, pResult);
}

// The way back from vMergeStoredOrder: one stored string per row, in row order, so that an index
// in the array is also a place in the list.
void CRPlmOrdering::vCollectStored(const CRDragListCtrl& list, CStringArray& aStored)
{
    aStored.RemoveAll();
    const CString strText = strTextItem();
    const CString strLayout = strLayoutItem();
    for (int i = 0; i < list.GetItemCount(); ++i)
    {
        // Labels are tested first, since they are display text and must become markers. Of the
        // rest, a plain row is stored as an empty string unless it is a block's filler " ", and
        // other rows keep their text with the separator changed: "T1, T2" becomes "T1?T2".
        CString s = list.GetItemText(i, 0);
        if (s == strText)
            s = "*";
        else if (s == strLayout)
            s = CString(kPlmLayoutChar);
        else if (list.GetItemData(i) == CRDragListCtrl::kRowPlain && s != " ")
            s.Empty();
        else
            s.Replace(", ", "?");
        aStored.Add(s);
    }
    // Only empty strings at the end are cut. Blanks between positions hold a cell open and must
    // stay, and a filler " " ends the trimming.
    while (aStored.GetSize() > 0 && aStored[aStored.GetSize() - 1].IsEmpty())
        aStored.RemoveAt(aStored.GetSize() - 1);
}

// Collects the page's result into its own arrays and sets the sheet's scope flags for the caller.
// The record's lists are not written here; nRunPlmSheet does that once the sheet is closed.
void CRPlmOrdering::OnOK()
{
    vStoreScopeChoice(this);
    vCollectStored(m_listPositions, m_astrPositions);
    vCollectStored(m_listExcluded, m_astrExcluded);
    const bool bSet = IsDlgButtonChecked(nIdSet) == BST_CHECKED;
    if (CRPlmSheet* pSheet = pGetSheet())
    {
        pSheet->bAll = IsDlgButtonChecked(nIdAll) == BST_CHECKED;
        pSheet->bProductionSet = bSet;
    }
    // The chosen set number is kept in the main window, because the sheet itself carries only the
    // flag that a set was chosen.
    if (bSet)
    {
        auto* pSets = static_cast<CComboBox*>(GetDlgItem(nIdSetCombo));
        if (CMainFrame* pFrame = pMainFrame(); pFrame != nullptr && pSets->GetCurSel() >= 0)
            pFrame->m_nProductionSet = short(pSets->GetItemData(pSets->GetCurSel()));
    }
    const bool bSameOrder = IsDlgButtonChecked(nIdSameOrder) == BST_CHECKED;
    CRAppFlags::pInstance()->vSet(nFlagSameOrder, bSameOrder);
    CKapDoc* pDoc = pGetActiveDoc();
    // With the same order wanted for production, the positions are handed on without the two block
    // markers, which have no meaning there. vStorePlmOrderFromProduction is the opposite way and
    // puts the blocks back.
    if (bSameOrder && pDoc != nullptr)
    {
        CStringArray aOrder, aExcluded;
        for (const CStringArray* pFrom : {&m_astrPositions, &m_astrExcluded})
        {
            CStringArray& aTo = pFrom == &m_astrPositions ? aOrder : aExcluded;
            for (INT_PTR i = 0; i < pFrom->GetSize(); ++i)
                if (pFrom->GetAt(i) != "*" && !bIsLayoutText(pFrom->GetAt(i)))
                    aTo.Add(pFrom->GetAt(i));
        }
        pDoc->vSetProductionOrder(aOrder, aExcluded, FALSE);
    }
    vSave();
    if (pDoc != nullptr)
        pDoc->SetModifiedFlag();
    CRPropPage::OnOK();
}

// ---- the text tools of the settings and remark pages

BEGIN_MESSAGE_MAP(CRPlmBasePage, CRPropPage)
    ON_BN_CLICKED(1607, OnInsert)
    ON_BN_CLICKED(1074, OnArchiveOpen)
    ON_BN_CLICKED(1076, OnArchiveStore)
    ON_UPDATE_COMMAND_UI_RANGE(3028, 3031, OnUpdateReport)
    ON_UPDATE_COMMAND_UI(32941, OnUpdateReport)
    ON_UPDATE_COMMAND_UI_RANGE(33098, 33100, OnUpdateReport)
    ON_UPDATE_COMMAND_UI(33153, OnUpdateReport)
    ON_UPDATE_COMMAND_UI(33186, OnUpdateReport)
END_MESSAGE_MAP()

// The reports the page inserts stay open in the insert menu.
void CRPlmBasePage::OnUpdateReport(CCmdUI* pCmdUI) { CRInsertTableMenu::vKeepItemState(pCmdUI); }

CRPlmSheet* CRPlmBasePage::pGetSheet() const { return dynamic_cast<CRPlmSheet*>(GetParent()); }

BOOL CRPlmBasePage::OnInitDialog()
{
    m_btnArchiveOpen.SubclassDlgItem(nIdArchiveOpen, this);
    m_btnArchiveOpen.bSetBitmap(2524);
    m_btnArchiveStore.SubclassDlgItem(nIdArchiveStore, this);
    m_btnArchiveStore.bSetBitmap(2525);
    // The record must be copied before the base class call, because CDialog's OnInitDialog fills
    // the controls from m_data through DoDataExchange. From here on the page works on its own
    // copy, so Cancel leaves the record alone.
    if (CRPlmSheet* pSheet = pGetSheet(); pSheet != nullptr && pSheet->m_pData != nullptr)
        m_data = *pSheet->m_pData;
    return CRPropPage::OnInitDialog();
}

BOOL CRPlmBasePage::OnSetActive()
{
    // Printing can be started from the ordering page only; its OnSetActive enables the button
    // again.
    if (CRPlmSheet* pSheet = pGetSheet())
        pSheet->vEnablePrint(false);
    return CRPropPage::OnSetActive();
}

// Reads the scope from the ordering page's live controls, so a report follows a choice that has
// not been confirmed yet. If that page has no window, all trusses count and no set is given.
void CRPlmBasePage::vGetScope(CObArray& aTrusses, CStringArray& aMarks)
{
    int nMode = nScopeAll;
    int nSet = 0;
    CRPlmSheet* pSheet = pGetSheet();
    if (pSheet != nullptr && pSheet->m_pageOrdering.GetSafeHwnd() != nullptr)
    {
        CRPlmOrdering& ordering = pSheet->m_pageOrdering;
        const UINT aScopeIds[5] = {nIdAll, nIdCurrent, nIdSelected, 0, nIdSet};
        nMode = nGetCheckedChoice(&ordering, aScopeIds);
        auto* pSets = static_cast<CComboBox*>(ordering.GetDlgItem(nIdSetCombo));
        if (pSets != nullptr && pSets->GetCurSel() >= 0)
            nSet = int(pSets->GetItemData(pSets->GetCurSel()));
    }
    vGetDesignableTrusses(nMode, aTrusses, nSet);
    vGetDesignableMarks(nMode, aMarks, nSet);
}

// Builds the text for one report command. False for an unknown command is what lets OnCommand pass
// it to the base class.
bool CRPlmBasePage::bGetReport(UINT nId, CString& strReport)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pGetSheet() == nullptr || pDoc == nullptr)
        return false;
    CObArray aTrusses;
    CStringArray aMarks;
    vGetScope(aTrusses, aMarks);
    switch (nId)
    {
    case 3028:
    case 3029:
    case 3030:
    case 3031:
        // The four commands are the combinations of two switches: 3028 gives false and true, 3029
        // false and false, 3030 true and true, 3031 true and false.
        strReport = strWrapInTag("FIXEDFONT", strBeamColumnList(aTrusses, nId >= 3030, nId == 3028 || nId == 3030, false),
                                 "\r\n");
        return true;
    case 33153:
    {
        CChildFrame* pFrame = nullptr;
        if (auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
            pFrame = dynamic_cast<CChildFrame*>(pMain->MDIGetActive());
        strReport = strScabList(pDoc, pFrame, aTrusses);
        return true;
    }
    case 32941:
        strReport = strLooseTimberList();
        return true;
    case 33100:
    case 33186:
        strReport = strWrapInTag("FIXEDFONT", strMetalWorkScheduleForNames(pDoc, aMarks, nId == 33186), "\r\n");
        return true;
    case 33098:
        strReport = strSiteNailedJointList(aMarks, true);
        return true;
    case 33099:
        strReport = strRoofQuantityList(true);
        return true;
    default:
        return false;
    }
}

BOOL CRPlmBasePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CString strReport;
    // A zero lParam and high word mark a menu command. A button click also has a zero high word,
    // but its lParam carries the control's window, so clicks go on to the message map.
    if (lParam == 0 && HIWORD(wParam) == 0 && bGetReport(LOWORD(wParam), strReport))
    {
        vAppendText(strReport);
        return TRUE;
    }
    return CRPropPage::OnCommand(wParam, lParam);
}

// Works on the control and not on m_data, so text typed since the last data exchange is kept.
// m_data receives the result with the next UpdateData(TRUE).
void CRPlmBasePage::vAppendText(const CString& strText)
{
    CString strOld;
    GetDlgItemText(nIdText, strOld);
    SetDlgItemText(nIdText, strOld + strText);
}

void CRPlmBasePage::OnInsert()
{
    CObArray aScope;
    CStringArray aMarks;
    vGetScope(aScope, aMarks);
    CRInsertTableMenu menu;
    menu.bNoTrussTables = 1;
    menu.pScope = &aScope;
    if (CWnd* pButton = GetDlgItem(nIdInsert))
    {
        CRect rc;
        pButton->GetWindowRect(&rc);
        menu.vSetPoint(rc.CenterPoint().x, rc.bottom);
    }
    // With TPM_RETURNCMD the menu returns the chosen id and sends no WM_COMMAND, so the report is
    // fetched here and not through OnCommand. A dismissed menu gives 0 and changes nothing.
    const int nId = menu.nTrack(this, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_RETURNCMD);
    CString strReport;
    if (nId > 0 && bGetReport(UINT(nId), strReport))
        vAppendText(strReport);
}

void CRPlmBasePage::OnArchiveOpen()
{
    CRTextArchiveDlg dlg(1, this);
    if (dlg.DoModal() == IDOK)
        vAppendText(dlg.m_strText);
}

void CRPlmBasePage::OnArchiveStore()
{
    CRTextArchiveDlg dlg(0, this);
    GetDlgItemText(nIdText, dlg.m_strText);
    dlg.DoModal();
}

// ---- the settings page

BOOL CRPlmSettings::OnInitDialog()
{
    const BOOL bResult = CRPlmBasePage::OnInitDialog();
    if (CKapDoc* pDoc = pGetActiveDoc())
        CheckDlgButton(nIdSiteAdditions, pDoc->bGetCommonFlag(nCommonSiteAdditions) ? BST_CHECKED : BST_UNCHECKED);
    return bResult;
}

// The order matters: rows and columns are read first because they are the upper limits for the
// blocks. With 4 rows, a plane drawing may take 1 to 4 of them. Each DDV call follows its own
// field, so that a failed check returns the user to that field. Block sizes are checked even while
// the block is switched off.
void CRPlmSettings::DoDataExchange(CDataExchange* pDX)
{
    CRPlmBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, 1366, m_data.m_nRows);
    DDV_MinMaxInt(pDX, m_data.m_nRows, 1, 10);
    DDX_Text(pDX, 1367, m_data.m_nColumns);
    DDV_MinMaxInt(pDX, m_data.m_nColumns, 1, 10);
    DDX_Check(pDX, 1372, m_data.m_bPlaneActive);
    DDX_Text(pDX, 1368, m_data.m_nPlaneRow);
    DDV_MinMaxInt(pDX, m_data.m_nPlaneRow, 1, m_data.m_nRows);
    DDX_Text(pDX, 1369, m_data.m_nPlaneColumn);
    DDV_MinMaxInt(pDX, m_data.m_nPlaneColumn, 1, m_data.m_nColumns);
    DDX_Check(pDX, 1373, m_data.m_bTextActive);
    DDX_Text(pDX, 1370, m_data.m_nTextRow);
    DDV_MinMaxInt(pDX, m_data.m_nTextRow, 1, m_data.m_nRows);
    DDX_Text(pDX, 1371, m_data.m_nTextColumn);
    DDV_MinMaxInt(pDX, m_data.m_nTextColumn, 1, m_data.m_nColumns);
    DDX_Text(pDX, nIdText, m_data.m_strText);
}

// Invalid numbers keep the user on this page, so the ordering page is not shown with a grid that
// failed the checks.
BOOL CRPlmSettings::OnKillActive() { return UpdateData(TRUE) ? CRPlmBasePage::OnKillActive() : FALSE; }

// Reads the controls without validation or messages, so it can be called at any time. A field that
// holds no number keeps the value from m_data, and so does everything if the page has no window.
void CRPlmSettings::vGetCurrentGrid(CRPlmData& grid)
{
    grid = m_data;
    if (GetSafeHwnd() == nullptr)
        return;
    const std::pair<int, int*> aFields[] = {
        {1366, &grid.m_nRows},     {1367, &grid.m_nColumns},     {1368, &grid.m_nPlaneRow},
        {1369, &grid.m_nPlaneColumn}, {1370, &grid.m_nTextRow}, {1371, &grid.m_nTextColumn},
    };
    for (const auto& [nId, pValue] : aFields)
    {
        BOOL bOk = FALSE;
        const int n = int(GetDlgItemInt(nId, &bOk, TRUE));
        if (bOk)
            *pValue = n;
    }
    grid.m_bPlaneActive = IsDlgButtonChecked(1372) == BST_CHECKED ? 1 : 0;
    grid.m_bTextActive = IsDlgButtonChecked(1373) == BST_CHECKED ? 1 : 0;
}

void CRPlmSettings::OnOK()
{
    // A page the user never opened has no window and no loaded data; leaving here keeps it from
    // overwriting the record.
    if (GetSafeHwnd() == nullptr || !UpdateData(TRUE))
        return;
    // Writes the page's whole m_data over the record, including fields it does not show, as they
    // stood when the page was created. The remark page and nRunPlmSheet must therefore write their
    // parts later.
    if (CRPlmSheet* pSheet = pGetSheet(); pSheet != nullptr && pSheet->m_pData != nullptr)
        *pSheet->m_pData = m_data;
    // This flag belongs to the document and not to the pick-list record, so it is stored
    // separately.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetCommonFlag(nCommonSiteAdditions, IsDlgButtonChecked(nIdSiteAdditions) == BST_CHECKED ? 1 : 0);
    CRPlmBasePage::OnOK();
}

// ---- the remark page

void CRPlmText::DoDataExchange(CDataExchange* pDX)
{
    CRPlmBasePage::DoDataExchange(pDX);
    DDX_Text(pDX, nIdText, m_data.m_strText2);
}

void CRPlmText::OnOK()
{
    if (GetSafeHwnd() == nullptr || !UpdateData(TRUE))
        return;
    // Copies the remark alone. The sheet applies its pages in the order they were added, so this
    // comes after the settings page has replaced the record and must not undo it.
    if (CRPlmSheet* pSheet = pGetSheet(); pSheet != nullptr && pSheet->m_pData != nullptr)
        pSheet->m_pData->m_strText2 = m_data.m_strText2;
    CRPlmBasePage::OnOK();
}

// ---- the sheet

CRPlmSheet::CRPlmSheet(CRPlmData* pData, LPCTSTR pszCaption, CWnd* pParentWnd)
    : CRPropertySheet(pszCaption, pParentWnd), m_pData(pData)
{
}

// The ordering page comes first and is the start page, so its controls exist when the other pages
// ask for the scope.
INT_PTR CRPlmSheet::DoModal()
{
    AddPage(&m_pageOrdering);
    AddPage(&m_pageSettings);
    AddPage(&m_pageText);
    vSetStartPage(0);
    return CGPropBase::DoModal();
}

void CRPlmSheet::vArrangeButtons() { vAddPrintSheetButtons(this, m_btnClose, m_pageOrdering.bFixed); }

BOOL CRPlmSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == nIdClose && HIWORD(wParam) == BN_CLICKED)
    {
        // Close keeps the user's changes: it clears bPrint and then posts the same IDOK as the
        // print button, so the pages store their data and the caller merely skips printing.
        bPrint = false;
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    return CRPropertySheet::OnCommand(wParam, lParam);
}

void CRPlmSheet::vEnablePrint(bool bEnable)
{
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(bEnable ? TRUE : FALSE);
}

// Pages get their window only when first shown, so until the settings page has been opened the
// record is the source. With neither at hand the caller's grid stays as passed in.
void CRPlmSheet::vGetGrid(CRPlmData& grid)
{
    if (m_pageSettings.GetSafeHwnd() != nullptr)
        m_pageSettings.vGetCurrentGrid(grid);
    else if (m_pData != nullptr)
        grid = *m_pData;
}

// The lists are copied after DoModal so that the settings page, which replaces the record in its
// OnOK, cannot bring back the old order. Close also ends with IDOK, so the order is kept then too.
INT_PTR nRunPlmSheet(CKapDoc* pDoc, CRPlmSheet& sheet)
{
    const INT_PTR nResult = sheet.DoModal();
    if (nResult == IDOK && pDoc != nullptr)
    {
        CRPlmData* pData = pDoc->pGetPlmData();
        pData->m_aList1.Copy(sheet.m_pageOrdering.m_astrPositions);
        pData->m_aList2.Copy(sheet.m_pageOrdering.m_astrExcluded);
    }
    return nResult;
}

// Takes over the order set in the production print without losing the places of the pick list's
// own blocks. The old indexes have to be looked up before Copy overwrites the list.
void vStorePlmOrderFromProduction(CKapDoc* pDoc, const CStringArray& aPositions, const CStringArray& aExcluded)
{
    if (pDoc == nullptr)
        return;
    CRPlmData* pData = pDoc->pGetPlmData();
    const INT_PTR nText = nFindText(pData->m_aList1, "*");
    const INT_PTR nLayout = nFindText(pData->m_aList1, CString(kPlmLayoutChar));
    pData->m_aList1.Copy(aPositions);
    pData->m_aList2.Copy(aExcluded);
    // The production print knows no blocks; an index past the end appends.
    // The block that stood first goes back first, so that the other finds
    // its own place after it.
    struct SBlock
    {
        INT_PTR nAt;
        CString strText;
    } aBlocks[2] = {{nText, "*"}, {nLayout, CString(kPlmLayoutChar)}};
    // A block that was absent has index -1 and must not count as first. Take an old drawing at 1
    // and text at 3, with new positions X, Y, Z: inserting the drawing first gives X, drawing, Y,
    // text, Z, with both at their old index. Text first would end up at 4.
    if (aBlocks[1].nAt >= 0 && (aBlocks[0].nAt < 0 || aBlocks[1].nAt < aBlocks[0].nAt))
        std::swap(aBlocks[0], aBlocks[1]);
    for (const SBlock& block : aBlocks)
        if (block.nAt >= 0)
            pData->m_aList1.InsertAt(std::min(block.nAt, pData->m_aList1.GetSize()), block.strText);
}
