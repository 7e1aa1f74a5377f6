/*
 * Runs the truss print sheet, in which an ordering page shows the trussmarks as a tree with their
 * configurations and a settings page decides grouping, folders and collecting. Leaving the
 * settings page rebuilds the tree if needed and refreshes the controls that depend on it. On OK
 * the ordering page stores cells and order in the print record, writes the design files and then
 * sends the running design program one command text made from flags, copies and tree. The sheet's
 * bPrint decides whether OK goes that far or stops after storing.
 */
#include "printing/RPrintTrussSheet.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "dialogs/RDragListCtrl.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PdfOutput.h"
#include "printing/RPrintTrussData.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussedit/RDesignLinks.h"

#include <algorithm>

namespace kvprinttruss
{
enum : int
{
    nIdTree = 4097,
    nIdPrinter = 1455,
    nIdCopies = 2009,
    nIdSelectPrinter = 1665,
    nIdPdf = 1545,
    nIdClearFolder = 1546,
    nIdShowPdf = 2033,
    nIdViewer = 2110,
    nIdAll = 1026,
    nIdCurrent = 1027,
    nIdSelected = 1028,
    nIdSet = 1913,
    nIdSetCombo = 1914,
    nIdDual = 2014,
    nIdBatchCutting = 2493,
    nIdReset = 1365,
    // The settings page uses 1026 to 1028 again, which are the scope buttons on the ordering page.
    // Each page looks ids up in its own window, so the two sets do not meet.
    nIdGroupType = 1026,
    nIdGroupMain = 1027,
    nIdGroupNone = 1028,
    nIdGroupInfill = 1547,
    nIdSeparate = 1548,
    nIdSubFolders = 1703,
    nIdConfirmNames = 1632,
    nIdCollectDefault = 1825,
    nIdCollectAll = 2044,
    nIdClose = 1422,
    nCommonProductionSets = 255,
    IDS_TRUSSMARK = 64592,
    IDS_PRINT_CONFIG = 61731,
    IDS_COLLECT = 61732,
    IDS_INFILL = 64480,
};
// These values are also the offsets from the first grouping button and the numbers kept in the
// INI, so the order of the buttons and of the values must stay the same.
enum : int
{
    nGroupByType = 0,
    nGroupMainMisc = 1,
    nGroupNone = 2
};
// Column 0 holds the mark. The three configuration columns belong to the maps with index column
// minus 1, so they have to stay together and start at 1.
enum : int
{
    nColumnConfig1 = 1,
    nColumnConfig2 = 2,
    nColumnViewer = 3,
    nColumnCollect = 4
};
const char* const kSection = "PrintTruss";
constexpr const char* kCaption = "Truss printing";

CString strLoad(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

CString strIni() { return CKapApp::strGetIniPath(TRUE); }
int nIni(const char* pszKey, int nDefault) { return iGetProfileInt(kSection, pszKey, nDefault, strIni()); }
void vWriteIni(const char* pszKey, int nValue)
{
    CString s;
    s.Format("%i", nValue);
    bWriteProfileString(kSection, pszKey, s, strIni());
}

using Item = CSuperGridCtrl::CTreeItem;

std::vector<Item*> vecChildren(const CSuperGridCtrl& tree, Item* pItem)
{
    std::vector<Item*> a;
    for (POSITION pos = tree.posGetFirstChild(pItem); pos != nullptr;)
        a.push_back(tree.pGetNextChild(pItem, pos));
    return a;
}

// The truss rows below the item, top to bottom.
void vCollectTrussRows(const CRPrintTree& tree, Item* pItem, std::vector<Item*>& aRows)
{
    for (Item* pChild : vecChildren(tree, pItem))
    {
        if (tree.bIsGroup(pChild))
            vCollectTrussRows(tree, pChild, aRows);
        else
            aRows.push_back(pChild);
    }
}

// Neither order nor case counts, only which marks are there: T2, t1 matches T1, T2. An order
// arranged by the user therefore still fits the sorted marks.
bool bSameMarks(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        bool bFound = false;
        for (INT_PTR k = 0; k < b.GetSize() && !bFound; ++k)
            bFound = a[i].CompareNoCase(b[k]) == 0;
        if (!bFound)
            return false;
    }
    return true;
}

CRTruss* pTrussOfMark(CKapDoc* pDoc, const CString& strMark, short nSet = 0)
{
    return pDoc != nullptr ? pFindTrussByName(strMark, *pDoc->pGetAllTrussAr(), nSet, false) : nullptr;
}

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// Every folder of the path that is missing yet.
void vCreateFolders(const CString& strFolder)
{
    // The loop runs one past the last character so that the final folder is made without a closing
    // backslash. For "C:\out\pdf" it skips "C:", which is too short, then makes "C:\out" and
    // "C:\out\pdf"; a call for a folder already there just fails and is ignored.
    for (int i = 0; i <= strFolder.GetLength(); ++i)
        if (i == strFolder.GetLength() || strFolder[i] == '\\')
        {
            const CString strPart = strFolder.Left(i);
            if (strPart.GetLength() > 2)
                CreateDirectory(strPart, nullptr);
        }
}
} // namespace kvprinttruss


// ---- the tree

void CRPrintTree::vOnItemEdited(CTreeItem* pItem, LVITEM* plvItem)
{
    // The base class takes the edit first; an edit on a truss row ends there. On a group row the
    // new text goes on to the nodes below it.
    CFlexTree::vOnItemEdited(pItem, plvItem);
    if (pItem == nullptr || plvItem == nullptr || plvItem->pszText == nullptr || !bIsGroup(pItem))
        return;
    const CString strValue = plvItem->pszText;
    const int nColumn = plvItem->iSubItem;
    // The walk starts with the first node below the group and ends when it comes back to the
    // group, runs out, or stands still. Subgroups get the text as well as truss rows.
    for (CTreeItem* p = pGetNextNode(pItem, pItem, TRUE, FALSE); p != pItem && p != nullptr;)
    {
        p->pInfo->vSetColumnText(nColumn, strValue);
        CTreeItem* pNext = pGetNextNode(pItem, p, FALSE, FALSE);
        if (pNext == p)
            break;
        p = pNext;
    }
    // Groups above the edited one may now have children that agree or differ, so the group cells
    // of the whole tree are worked out again.
    vUpdateGroupCells();
}

namespace kvprinttruss
{
// A group's cells from its children's, the deepest groups first.
void vUpdateGroup(CRPrintTree& tree, Item* pItem)
{
    // Subgroups are finished before their parent, because the parent compares their cells just
    // like those of truss rows. A group shows a text only when its children all have it: 3, 3
    // gives 3, while 3, 3, 5 gives an empty cell.
    const std::vector<Item*> aChildren = vecChildren(tree, pItem);
    for (Item* pChild : aChildren)
        if (tree.bIsGroup(pChild))
            vUpdateGroup(tree, pChild);
    // Without children there is nothing to compare, and the item keeps its own cells.
    if (aChildren.empty())
        return;
    for (int nColumn = nColumnConfig1; nColumn <= nColumnViewer; ++nColumn)
    {
        CString strCommon = aChildren.front()->pInfo->strGetColumnText(nColumn);
        // Once emptied, the common text stays empty: a later child either differs from it and
        // empties it again or is empty itself.
        for (Item* pChild : aChildren)
            if (pChild->pInfo->strGetColumnText(nColumn).CompareNoCase(strCommon) != 0)
                strCommon.Empty();
        pItem->pInfo->vSetColumnText(nColumn, strCommon);
    }
}
} // namespace kvprinttruss

void CRPrintTree::vUpdateGroupCells()
{
    if (pGetRoot() == nullptr)
        return;
    kvprinttruss::vUpdateGroup(*this, pGetRoot());
    // The node texts hold the data and the list rows only show a copy, so the rows are filled
    // after the whole tree has been worked out.
    for (int nRow = 0; nRow < GetItemCount(); ++nRow)
        if (CTreeItem* pItem = pGetTreeItem(nRow))
        {
            for (int nColumn = kvprinttruss::nColumnConfig1; nColumn <= kvprinttruss::nColumnViewer; ++nColumn)
                SetItemText(nRow, nColumn, pItem->pInfo->strGetColumnText(nColumn));
            vRedrawRow(nRow);
        }
}

// ---- the settings page

BEGIN_MESSAGE_MAP(CRPrintTrussSettings, CRPropPage)
    ON_BN_CLICKED(1026, OnGrouping)
    ON_BN_CLICKED(1027, OnGrouping)
    ON_BN_CLICKED(1028, OnGrouping)
    ON_BN_CLICKED(1547, OnGroupInfill)
    ON_BN_CLICKED(1548, OnControls)
    ON_BN_CLICKED(1825, OnControls)
END_MESSAGE_MAP()

CRPrintTrussSettings::CRPrintTrussSettings() : CRPropPage(526) {}

CRPrintTrussSheet* CRPrintTrussSettings::pGetSheet() const { return dynamic_cast<CRPrintTrussSheet*>(GetParent()); }

BOOL CRPrintTrussSettings::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    // The stored number is forced into 0 to 2, since it picks the button by its offset: a stored 7
    // becomes 2 and checks button 1028.
    m_nGrouping = std::clamp(kvprinttruss::nIni("Grouping", 0), 0, 2);
    CheckRadioButton(kvprinttruss::nIdGroupType, kvprinttruss::nIdGroupNone, kvprinttruss::nIdGroupType + m_nGrouping);
    // The defaults must match those in the getters further down, which read the same keys by
    // themselves while the page has no window. Otherwise a setting could change just by opening
    // the page.
    const std::pair<UINT, bool> aBoxes[] = {
        {kvprinttruss::nIdGroupInfill, kvprinttruss::nIni("CollInfill", 0) != 0},       {kvprinttruss::nIdSeparate, kvprinttruss::nIni("SepTypes", 0) != 0},
        {kvprinttruss::nIdSubFolders, kvprinttruss::nIni("SepFolders", 1) != 0},        {kvprinttruss::nIdConfirmNames, kvprinttruss::nIni("ConfNames", 0) != 0},
        {kvprinttruss::nIdCollectDefault, kvprinttruss::nIni("CollectDefault", 0) != 0}, {kvprinttruss::nIdCollectAll, kvprinttruss::nIni("CollectAllDefault", 0) != 0},
    };
    for (const auto& [nId, bOn] : aBoxes)
        CheckDlgButton(nId, bOn ? BST_CHECKED : BST_UNCHECKED);
    // This reads the buttons, so it has to follow the checks set above.
    vUpdateControls();
    return TRUE;
}

BOOL CRPrintTrussSettings::OnSetActive()
{
    m_bShown = true;
    return CRPropPage::OnSetActive();
}

// A greyed box keeps its check and the getters still report it. A caller for whom a setting counts
// only together with another has to test both, as vUpdatePdfControls does with separate types and
// separate folders.
void CRPrintTrussSettings::vUpdateControls()
{
    const int nGrouping = nGetGrouping();
    GetDlgItem(kvprinttruss::nIdGroupInfill)->EnableWindow(nGrouping == kvprinttruss::nGroupByType);
    GetDlgItem(kvprinttruss::nIdSubFolders)->EnableWindow(IsDlgButtonChecked(kvprinttruss::nIdSeparate) == BST_CHECKED);
    GetDlgItem(kvprinttruss::nIdCollectAll)
        ->EnableWindow(IsDlgButtonChecked(kvprinttruss::nIdCollectDefault) == BST_CHECKED && nGrouping != kvprinttruss::nGroupNone);
}

void CRPrintTrussSettings::OnGrouping()
{
    const int nGrouping = nGetGrouping();
    // A click on the grouping already chosen asks for no rebuild. A real change is only noted
    // here; the tree is rebuilt once, when the page is left.
    if (nGrouping != m_nGrouping)
        m_bRebuild = true;
    m_nGrouping = nGrouping;
    vUpdateControls();
}

void CRPrintTrussSettings::OnGroupInfill()
{
    m_bRebuild = true;
    vUpdateControls();
}

void CRPrintTrussSettings::OnControls() { vUpdateControls(); }

BOOL CRPrintTrussSettings::OnKillActive()
{
    // The ordering page is touched only when its window exists. The rebuild is done with false, so
    // cell texts are carried over, and the PDF controls are refreshed even without one, as the
    // separate-types boxes decide whether the clear-folder box is enabled.
    if (CRPrintTrussSheet* pSheet = pGetSheet(); pSheet != nullptr && pSheet->m_pageOrdering.GetSafeHwnd() != nullptr)
    {
        if (m_bRebuild)
            pSheet->m_pageOrdering.vRebuild(false);
        m_bRebuild = false;
        pSheet->m_pageOrdering.vUpdatePdfControls();
    }
    return CRPropPage::OnKillActive();
}

// The ordering page asks for settings even if this page was never opened. Without a window the
// stored INI value answers; with one the button does, including a change not yet saved.
bool CRPrintTrussSettings::bValue(UINT nId, const char* pszKey, int nDefault) const
{
    if (GetSafeHwnd() != nullptr)
        return IsDlgButtonChecked(nId) == BST_CHECKED;
    return kvprinttruss::nIni(pszKey, nDefault) != 0;
}

int CRPrintTrussSettings::nGetGrouping() const
{
    if (GetSafeHwnd() == nullptr)
        return std::clamp(kvprinttruss::nIni("Grouping", 0), 0, 2);
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(kvprinttruss::nIdGroupType + i) == BST_CHECKED)
            return i;
    return kvprinttruss::nGroupByType;
}

bool CRPrintTrussSettings::bGetGroupInfill() const { return bValue(kvprinttruss::nIdGroupInfill, "CollInfill", 0); }
bool CRPrintTrussSettings::bGetSeparateTypes() const { return bValue(kvprinttruss::nIdSeparate, "SepTypes", 0); }
bool CRPrintTrussSettings::bGetSeparateFolders() const { return bValue(kvprinttruss::nIdSubFolders, "SepFolders", 1); }
bool CRPrintTrussSettings::bGetConfirmNames() const { return bValue(kvprinttruss::nIdConfirmNames, "ConfNames", 0); }
bool CRPrintTrussSettings::bGetCollectDefault() const { return bValue(kvprinttruss::nIdCollectDefault, "CollectDefault", 0); }
bool CRPrintTrussSettings::bGetCollectAllDefault() const
{
    return bValue(kvprinttruss::nIdCollectAll, "CollectAllDefault", 0);
}

void CRPrintTrussSettings::OnOK()
{
    kvprinttruss::vWriteIni("Grouping", nGetGrouping());
    kvprinttruss::vWriteIni("CollInfill", bGetGroupInfill() ? 1 : 0);
    kvprinttruss::vWriteIni("SepTypes", bGetSeparateTypes() ? 1 : 0);
    kvprinttruss::vWriteIni("SepFolders", bGetSeparateFolders() ? 1 : 0);
    kvprinttruss::vWriteIni("ConfNames", bGetConfirmNames() ? 1 : 0);
    kvprinttruss::vWriteIni("CollectDefault", bGetCollectDefault() ? 1 : 0);
    kvprinttruss::vWriteIni("CollectAllDefault", bGetCollectAllDefault() ? 1 : 0);
    CRPropPage::OnOK();
}

// ---- the ordering page

BEGIN_MESSAGE_MAP(CRPrintTrussOrdering, CRPropPage)
    ON_BN_CLICKED(1026, OnSelectionChange)
    ON_BN_CLICKED(1027, OnSelectionChange)
    ON_BN_CLICKED(1028, OnSelectionChange)
    ON_BN_CLICKED(1913, OnSelectionChange)
    ON_CBN_SELCHANGE(1914, OnSelectionChange)
    ON_BN_CLICKED(1365, OnReset)
    ON_BN_CLICKED(1455, OnControls)
    ON_BN_CLICKED(1545, OnControls)
    ON_BN_CLICKED(2110, OnControls)
    ON_BN_CLICKED(2014, OnControls)
    ON_BN_CLICKED(1665, OnSelectPrinter)
END_MESSAGE_MAP()

CRPrintTrussOrdering::CRPrintTrussOrdering() : CRPropPage(527), CRPrintWizardStep("PrintTrusses") {}

CRPrintTrussSheet* CRPrintTrussOrdering::pGetSheet() const { return dynamic_cast<CRPrintTrussSheet*>(GetParent()); }

BOOL CRPrintTrussOrdering::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    // The control must be attached before columns can be added, and the widths are noted while all
    // the columns are visible, for vShowColumn to restore.
    m_tree.SubclassDlgItem(kvprinttruss::nIdTree, this);
    const CString strConfig = kvprinttruss::strLoad(kvprinttruss::IDS_PRINT_CONFIG);
    m_tree.InsertColumn(0, kvprinttruss::strLoad(kvprinttruss::IDS_TRUSSMARK), LVCFMT_LEFT, 130);
    m_tree.InsertColumn(1, strConfig + " 1", LVCFMT_LEFT, 124);
    m_tree.InsertColumn(2, strConfig + " 2", LVCFMT_LEFT, 124);
    m_tree.InsertColumn(3, "Viewer", LVCFMT_LEFT, 124);
    m_tree.InsertColumn(4, kvprinttruss::strLoad(kvprinttruss::IDS_COLLECT), LVCFMT_CENTER, 50);
    for (int i = 0; i < 5; ++i)
        m_anWidths[i] = m_tree.GetColumnWidth(i);

    CKapDoc* pDoc = pGetActiveDoc();
    CRPrintTrussSheet* pSheet = pGetSheet();
    if (pSheet != nullptr && pSheet->m_pData != nullptr)
    {
        // The tree's entry list is a copy in the same order, so index 1 is "(default)"; pNewRow
        // relies on that.
        CRPrintTrussData::vBuildConfigList(pSheet->m_pData->m_aConfigs, pDoc);
        for (INT_PTR i = 0; i < pSheet->m_pData->m_aConfigs.GetSize(); ++i)
            m_tree.m_listConfigs.AddTail(pSheet->m_pData->m_aConfigs[i]);
    }

    auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvprinttruss::nIdSetCombo));
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(kvprinttruss::nCommonProductionSets) : 0;
    for (int i = 1; i <= nSets; ++i)
    {
        CString s;
        s.Format("%i", i);
        // The set number travels as item data, so reading the choice does not depend on where the
        // combo box places the text.
        pSets->SetItemData(pSets->AddString(s), DWORD_PTR(i));
    }
    if (pSets->GetCount() > 0)
        pSets->SetCurSel(0);
    vInitScopeControls(this, kvprinttruss::nIdAll, kvprinttruss::nIdCurrent, kvprinttruss::nIdSelected, 0, kvprinttruss::nIdSet, kvprinttruss::nIdSetCombo);

    CheckDlgButton(kvprinttruss::nIdSelectPrinter, kvprinttruss::nIni("SelectPrinter", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kvprinttruss::nIdDual, kvprinttruss::nIni("DualConfig", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kvprinttruss::nIdClearFolder, kvprinttruss::nIni("ClearFolder", 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // A viewer choice given through vSetViewer comes before the stored one.
    const bool bViewer = pSheet != nullptr && pSheet->bViewerGiven ? pSheet->bViewer : kvprinttruss::nIni("Viewer", 0) != 0;
    CheckDlgButton(kvprinttruss::nIdViewer, bViewer ? BST_CHECKED : BST_UNCHECKED);
    // The box for batch cutting is optional in the dialog, so it is looked up before use here and
    // again in OnOK.
    if (GetDlgItem(kvprinttruss::nIdBatchCutting) != nullptr)
        CheckDlgButton(kvprinttruss::nIdBatchCutting, kvprinttruss::nIni("IncludeBatchCutting", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);

    vAttachPaperCheck(GetDlgItem(kvprinttruss::nIdPrinter));
    vAttachPdfCheck(GetDlgItem(kvprinttruss::nIdPdf));
    vAttachCopiesCombo(GetDlgItem(kvprinttruss::nIdCopies));
    vAttachShowPdfCheck(GetDlgItem(kvprinttruss::nIdShowPdf));
    // The first fill takes the same path as a click on a scope button, so scope and set must be in
    // place by now. The tree is filled before the column visibility is settled.
    OnSelectionChange();
    vUpdatePdfControls();
    return TRUE;
}

bool CRPrintTrussOrdering::bForViewer() const
{
    if (GetSafeHwnd() == nullptr)
        return false;
    // The viewer box keeps its check when PDF is switched off, so both are tested; the viewer
    // counts only for PDF output.
    return bChecked(kvprinttruss::nIdPdf) && bChecked(kvprinttruss::nIdViewer);
}

// A column is hidden by giving it width 0. Its last visible width is kept first, so a column the
// user dragged from 124 to 160 comes back at 160; hiding it twice does not overwrite that with 0.
void CRPrintTrussOrdering::vShowColumn(int nColumn, bool bShow)
{
    const int nWidth = m_tree.GetColumnWidth(nColumn);
    if (!bShow)
    {
        if (nWidth > 0)
            m_anWidths[nColumn] = nWidth;
        m_tree.SetColumnWidth(nColumn, 0);
    }
    else if (nWidth == 0)
        m_tree.SetColumnWidth(nColumn, m_anWidths[nColumn]);
}

void CRPrintTrussOrdering::vUpdatePdfControls()
{
    // Without a PDF printer the check is taken away first, because everything below, including the
    // columns, goes by the state of that box.
    if (!bHasPdfPrinter())
    {
        CheckDlgButton(kvprinttruss::nIdPdf, BST_UNCHECKED);
        GetDlgItem(kvprinttruss::nIdPdf)->EnableWindow(FALSE);
    }
    vUpdateShowPdf();
    vUpdateCopies();
    const bool bPdf = bChecked(kvprinttruss::nIdPdf);
    const bool bViewer = bForViewer();
    GetDlgItem(kvprinttruss::nIdSelectPrinter)->EnableWindow(bChecked(kvprinttruss::nIdPrinter));
    GetDlgItem(kvprinttruss::nIdViewer)->EnableWindow(bPdf);
    const CRPrintTrussSheet* pSheet = pGetSheet();
    const bool bSeparate = pSheet != nullptr && pSheet->m_pageSettings.bGetSeparateTypes() &&
                           pSheet->m_pageSettings.bGetSeparateFolders();
    GetDlgItem(kvprinttruss::nIdClearFolder)->EnableWindow(bPdf && bSeparate);
    GetDlgItem(kvprinttruss::nIdDual)->EnableWindow(!bViewer);
    // The viewer replaces both configuration columns by its own. Otherwise column 1 is always
    // there, column 2 needs the dual box, and the collect column needs PDF output.
    vShowColumn(kvprinttruss::nColumnConfig1, !bViewer);
    vShowColumn(kvprinttruss::nColumnConfig2, !bViewer && bChecked(kvprinttruss::nIdDual));
    vShowColumn(kvprinttruss::nColumnViewer, bViewer);
    vShowColumn(kvprinttruss::nColumnCollect, bPdf && !bViewer);
}

void CRPrintTrussOrdering::OnControls() { vUpdatePdfControls(); }

void CRPrintTrussOrdering::OnSelectPrinter() { vUpdatePdfControls(); }

void CRPrintTrussOrdering::OnSelectionChange()
{
    auto* pSets = static_cast<CComboBox*>(GetDlgItem(kvprinttruss::nIdSetCombo));
    pSets->EnableWindow(bChecked(kvprinttruss::nIdSet));
    // The 0 holds the place of a scope that has no button on this page, so that the set button
    // keeps the fifth place.
    const UINT aScopeIds[5] = {kvprinttruss::nIdAll, kvprinttruss::nIdCurrent, kvprinttruss::nIdSelected, 0, kvprinttruss::nIdSet};
    const int nMode = nGetCheckedChoice(this, aScopeIds);
    const int nSel = pSets->GetCurSel();
    const int nSet = nSel >= 0 ? int(pSets->GetItemData(nSel)) : 0;
    // A rebuild is costly and happens only for a real change. The set number matters only in the
    // set scope: choosing another set while all trusses are shown has no effect on the tree.
    if (nMode == m_nMode && (nMode != nScopeProductionSet || nSet == m_nSet))
        return;
    // Mode and set are held before the rebuild, which reads its marks by them.
    m_nMode = nMode;
    m_nSet = nSet;
    vRebuild(false);
}

void CRPrintTrussOrdering::OnReset() { vRebuild(true); }

// Saves what the tree shows before it is torn down or stored. Cells are keyed by the row text,
// groups and trusses in the same maps, while the order takes truss rows alone, from top to bottom.
void CRPrintTrussOrdering::vCollectCells(kvprinttruss::Item* pItem, CMapStringToString aMaps[3], CStringArray& aOrder)
{
    if (pItem == nullptr)
        return;
    for (int nColumn = kvprinttruss::nColumnConfig1; nColumn <= kvprinttruss::nColumnViewer; ++nColumn)
        aMaps[nColumn - 1].SetAt(pItem->pInfo->strText, pItem->pInfo->strGetColumnText(nColumn));
    // The root is excluded by itself, so its text cannot enter the order whatever bIsGroup says of
    // it.
    if (!m_tree.bIsGroup(pItem) && pItem != m_tree.pGetRoot())
        aOrder.Add(pItem->pInfo->strText);
    for (kvprinttruss::Item* pChild : kvprinttruss::vecChildren(m_tree, pItem))
        vCollectCells(pChild, aMaps, aOrder);
}

CItemInfo* CRPrintTrussOrdering::pNewRow(const CString& strText, bool bGroup, const CMapStringToString aMaps[3])
{
    auto* pInfo = new CItemInfo;
    pInfo->strText = strText;
    // Index 1 is the "(default)" entry; with no list loaded the default is an empty text.
    const CString strDefault = m_tree.m_listConfigs.GetCount() >= 2
                                   ? m_tree.m_listConfigs.GetAt(m_tree.m_listConfigs.FindIndex(1))
                                   : CString();
    for (int nColumn = kvprinttruss::nColumnConfig1; nColumn <= kvprinttruss::nColumnViewer; ++nColumn)
    {
        pInfo->vSetControlType(nColumn, CItemInfo::combobox);
        CString strValue;
        // An empty cell means different things: on a group it says that the children differ and is
        // kept, while on a truss it is no choice at all and becomes the default.
        if (!aMaps[nColumn - 1].Lookup(strText, strValue) || (!bGroup && strValue.IsEmpty()))
            strValue = strDefault;
        pInfo->vSetColumnText(nColumn, strValue);
    }
    for (POSITION pos = m_tree.m_listConfigs.GetHeadPosition(); pos != nullptr;)
        pInfo->listEntries.AddTail(m_tree.m_listConfigs.GetNext(pos));
    // Collecting is a choice for a whole group, so truss rows have no box to tick.
    pInfo->vSetControlType(kvprinttruss::nColumnCollect, bGroup ? CItemInfo::checkbox : CItemInfo::readonly);
    return pInfo;
}

// Builds the tree anew for the scope, set and grouping held now. With bReset the cells, the order
// and the stored record are all ignored, which leaves default configurations and numerically
// sorted marks.
void CRPrintTrussOrdering::vRebuild(bool bReset)
{
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    CRPrintTrussSheet* pSheet = pGetSheet();
    CRPrintTrussData* pData = pSheet != nullptr ? pSheet->m_pData : nullptr;
    CMapStringToString aMaps[3];
    CStringArray aCurrentOrder;
    // This has to come before the old tree is removed, as the edits not yet stored exist only in
    // its cells.
    if (!bReset)
        vCollectCells(m_tree.pGetRoot(), aMaps, aCurrentOrder);
    // A tree with a root yields at least the root's own key, so the stored record is used only for
    // the first fill. Later rebuilds go by the cells, or older stored values would replace the
    // user's edits.
    const bool bFoundCells = !aMaps[0].IsEmpty();
    if (m_tree.pGetRoot() != nullptr)
        m_tree.vRemoveNode(m_tree.pGetRoot(), TRUE);
    m_tree.DeleteAllItems();

    CStringArray aMarks;
    vGetDesignableMarks(m_nMode, aMarks, m_nSet);
    vSortStringsNumeric(aMarks);
    if (!bReset && !bFoundCells && pData != nullptr)
        for (int i = 0; i < 3; ++i)
            for (POSITION pos = pData->m_amapConfigs[i].GetStartPosition(); pos != nullptr;)
            {
                CString strKey, strValue;
                pData->m_amapConfigs[i].GetNextAssoc(pos, strKey, strValue);
                aMaps[i].SetAt(strKey, strValue);
            }

    const CRPrintTrussSettings& settings = pSheet->m_pageSettings;
    const int nGrouping = settings.nGetGrouping();
    const bool bCollectDefault = settings.bGetCollectDefault();
    const bool bCollectAll = settings.bGetCollectAllDefault();

    CItemInfo* pRootInfo = pNewRow("All", true, aMaps);
    // The root collects everything when that is the default, and also without grouping, since
    // there is then no group below it to carry the check.
    pRootInfo->bCellCheck = bCollectDefault && (bCollectAll || nGrouping == kvprinttruss::nGroupNone);
    m_tree.bInsertRoot(pRootInfo);
    kvprinttruss::Item* pRoot = m_tree.pGetRoot();

    CStringArray aOrder;
    // The order comes from the tree if it had truss rows, else from the stored record.
    if (!bReset)
        aOrder.Copy(aCurrentOrder.GetSize() > 0 || pData == nullptr ? aCurrentOrder : pData->m_aOrder);
    // An order that does not cover exactly the marks of the scope is given up as a whole, not
    // merged: after one mark is added, all rows stand in numeric order again.
    if (bReset || !kvprinttruss::bSameMarks(aOrder, aMarks))
        aOrder.Copy(aMarks);

    CKapDoc* pDoc = pGetActiveDoc();
    auto vAddGroup = [&](const CString& strName, auto bTakes) {
        CItemInfo* pInfo = pNewRow(strName, true, aMaps);
        // With collect-all the root has the check, so the groups start without it.
        pInfo->bCellCheck = bCollectDefault && !bCollectAll;
        kvprinttruss::Item* pGroup = m_tree.pInsertNode(pRoot, pInfo);
        // Rows enter a group in the sequence of aOrder, so the user's order survives inside each
        // group. Marks without a truss are left out.
        for (INT_PTR i = 0; i < aOrder.GetSize(); ++i)
            if (CRTruss* pTruss = kvprinttruss::pTrussOfMark(pDoc, aOrder[i]); pTruss != nullptr && bTakes(*pTruss))
                m_tree.pInsertNode(pGroup, pNewRow(aOrder[i], false, aMaps));
        // Whether a group has rows is known only after filling it, so an empty one is inserted
        // first and then taken out again.
        if (!m_tree.bIsGroup(pGroup))
            m_tree.vRemoveNode(pGroup, TRUE);
    };
    if (nGrouping == kvprinttruss::nGroupByType && pDoc != nullptr)
    {
        const bool bInfill = settings.bGetGroupInfill();
        const CRFormats* pFormats = pDoc->pGetFormats();
        for (int nFamily = 0; nFamily <= 12; ++nFamily)
        {
            // With infill collected, family 5 gets no groups by variant here; all its variants
            // share the one group added after the loop.
            if (nFamily == 5 && bInfill)
                continue;
            const int nVariants = pFormats->nGetVariantCount(nFamily);
            std::vector<int> aVariants;
            if (nFamily == 0)
            {
                // Family 0 lists variant 5 ahead of 2, and variants from 6 up follow in number
                // order. The test against the count matters for short families: four variants give
                // 0, 1, 2, 3.
                for (int v : {0, 1, 5, 2, 3, 4})
                    if (v < nVariants)
                        aVariants.push_back(v);
                for (int v = 6; v < nVariants; ++v)
                    aVariants.push_back(v);
            }
            else
                for (int v = 0; v < nVariants; ++v)
                    aVariants.push_back(v);
            for (int nVariant : aVariants)
                vAddGroup(pFormats->GetTypeName(nFamily, nVariant), [&](const CRTruss& t) {
                    return t.m_Type.m_nFamily == nFamily && t.m_Type.m_nVariant == nVariant;
                });
        }
        if (bInfill)
            vAddGroup(kvprinttruss::strLoad(kvprinttruss::IDS_INFILL), [](const CRTruss& t) { return t.m_Type.m_nFamily == 5; });
    }
    else if (nGrouping == kvprinttruss::nGroupMainMisc)
    {
        // The two conditions are exact opposites, so each truss found lands in one group and in no
        // other.
        vAddGroup("Main", [](const CRTruss& t) { return t.m_Type.m_nFamily == 0 && t.m_Type.m_nVariant == 0; });
        vAddGroup("Misc.", [](const CRTruss& t) { return !(t.m_Type.m_nFamily == 0 && t.m_Type.m_nVariant == 0); });
    }
    else
        for (INT_PTR i = 0; i < aOrder.GetSize(); ++i)
            m_tree.pInsertNode(pRoot, pNewRow(aOrder[i], false, aMaps));

    int nLast = 0;
    // The rows are brought into the list first, because vUpdateGroupCells writes its texts to the
    // rows the list has at that moment.
    m_tree.vExpandSubtree(pRoot, nLast);
    m_tree.vUpdateGroupCells();
}

// Turns a group into command text, subgroups first to last. An uncollected group "Main" with
// designs D1 and D2, both on the default and no second configuration, gives a carriage return and
// then "Main|0|D1&0,-1|D2". The last pair written is kept in members across groups, so the caller
// must reset it before starting at the root.
CString CRPrintTrussOrdering::strBuildOrder(kvprinttruss::Item* pGroup, bool bParentCollected)
{
    const bool bViewer = bForViewer();
    // Viewer output is not collected, whatever the check in the hidden column says.
    const bool bCollected = pGroup->pInfo->bCellCheck && !bViewer;
    const bool bDual = bChecked(kvprinttruss::nIdDual) && !bViewer;
    CKapDoc* pDoc = pGetActiveDoc();
    CString strText;
    bool bOwnRows = false;
    for (kvprinttruss::Item* pChild : kvprinttruss::vecChildren(m_tree, pGroup))
    {
        if (m_tree.bIsGroup(pChild))
        {
            strText += strBuildOrder(pChild, bCollected);
            continue;
        }
        // Ungrouped rows are added to the tree without looking up their truss, so a mark may lead
        // to none here.
        CRTruss* pTruss = kvprinttruss::pTrussOfMark(pDoc, pChild->pInfo->strText);
        if (pTruss == nullptr)
            continue;
        const int c1 =
            CRPrintTrussData::nGetEntryNumber(pChild->pInfo->strGetColumnText(bViewer ? kvprinttruss::nColumnViewer : kvprinttruss::nColumnConfig1));
        // Without dual printing the second number is -1, the same as "(none)".
        const int c2 = bDual ? CRPrintTrussData::nGetEntryNumber(pChild->pInfo->strGetColumnText(kvprinttruss::nColumnConfig2)) : -1;
        // A truss with "(none)" in each column that counts is left out of the order; one usable
        // number is enough to keep it.
        if (c1 < 0 && c2 < 0)
            continue;
        bOwnRows = true;
        strText += pDoc->pGetDesignLinks()->strGetDesignName(*pTruss);
        // A pair is written only where it changes, and a design without one goes by the pair
        // before it: 3, 3, 0 in column 1 gives "D1&3,-1|D2|D3&0,-1".
        if (c1 != m_nLastConfig1 || c2 != m_nLastConfig2)
        {
            CString strPair;
            strPair.Format("&%i,%i", c1, c2);
            strText += strPair;
            m_nLastConfig1 = c1;
            m_nLastConfig2 = c2;
        }
        strText += "|";
    }
    // Each design was followed by a bar as a separator, so the one after the last is cut off.
    while (strText.Right(1) == "|")
        strText = strText.Left(strText.GetLength() - 1);
    // A group that holds only subgroups and is not collected adds no heading of its own; the texts
    // of its subgroups pass through.
    if (!bOwnRows && !bCollected)
        return strText;
    // Below a collected parent the group loses its heading, and its designs join the parent's
    // list. The leading bar separates them from the group before: "|D1" and "|D2" join to
    // "|D1|D2".
    if (bParentCollected)
        return "|" + strText;
    CString strResult;
    strResult.Format("\r%s|%i|%s", (LPCTSTR)pGroup->pInfo->strText, bCollected ? 1 : 0, (LPCTSTR)strText);
    return strResult;
}

// Packs the choices into the number that opens the command: printer, PDF and clear folder together
// give 1 + 2 + 4 = 7.
int CRPrintTrussOrdering::nGetPrintFlags() const
{
    const CRPrintTrussSheet* pSheet = pGetSheet();
    const bool bPdf = bChecked(kvprinttruss::nIdPdf);
    const bool bViewer = bForViewer();
    int nFlags = 0;
    if (bChecked(kvprinttruss::nIdPrinter))
        nFlags |= 0x001;
    if (bPdf)
        nFlags |= 0x002;
    // The clear-folder box keeps its check while greyed, so PDF output is tested along with it.
    if (bPdf && bChecked(kvprinttruss::nIdClearFolder))
        nFlags |= 0x004;
    // The options for separate types, name confirmation and separate folders are left out for
    // viewer output.
    if (pSheet != nullptr && !bViewer)
    {
        if (pSheet->m_pageSettings.bGetSeparateTypes())
            nFlags |= 0x008;
        if (pSheet->m_pageSettings.bGetConfirmNames())
            nFlags |= 0x010;
        if (pSheet->m_pageSettings.bGetSeparateFolders())
            nFlags |= 0x040;
    }
    if (bChecked(kvprinttruss::nIdSelectPrinter))
        nFlags |= 0x020;
    if (bWizardStep)
        nFlags |= 0x080;
    if (bViewer)
        nFlags |= 0x100;
    return nFlags;
}

void CRPrintTrussOrdering::vWriteDesignFiles(kvprinttruss::Item* pItem, CKapDoc* pDoc, UINT nOptions, short nSet)
{
    std::vector<kvprinttruss::Item*> aRows;
    kvprinttruss::vCollectTrussRows(m_tree, pItem, aRows);
    CRDesignWriteBurst names;
    CSystemFolderBurst systemFolder;
    // Each row's mark is printed from the truss that stands for it in the
    // set: the index is made from the trusses as they stand now.
    pDoc->pGetAllTrussAr();
    pDoc->vRebuildPrintMarkIndex();
    // The mark is looked up again within the set, and a row for which the set has no truss gets no
    // files.
    for (kvprinttruss::Item* pRow : aRows)
        if (CRTruss* pTruss = pDoc->pFindTrussInProductionSet(pRow->pInfo->strText, nSet))
            pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, nOptions, 0);
}

void CRPrintTrussOrdering::OnOK()
{
    CRPrintTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    vStoreScopeChoice(this);
    kvprinttruss::vWriteIni("SelectPrinter", bChecked(kvprinttruss::nIdSelectPrinter) ? 1 : 0);
    kvprinttruss::vWriteIni("DualConfig", bChecked(kvprinttruss::nIdDual) ? 1 : 0);
    kvprinttruss::vWriteIni("ClearFolder", bChecked(kvprinttruss::nIdClearFolder) ? 1 : 0);
    // A viewer state set by the caller, or one that is fixed, is not the user's choice and must
    // not become the default for the next time.
    if (!bFixed && (pSheet == nullptr || !pSheet->bViewerGiven))
        kvprinttruss::vWriteIni("Viewer", bChecked(kvprinttruss::nIdViewer) ? 1 : 0);

    if (pSheet != nullptr && pSheet->m_pData != nullptr && m_tree.pGetRoot() != nullptr)
    {
        CMapStringToString aMaps[3];
        CStringArray aOrder;
        vCollectCells(m_tree.pGetRoot(), aMaps, aOrder);
        for (int i = 0; i < 3; ++i)
            for (POSITION pos = aMaps[i].GetStartPosition(); pos != nullptr;)
            {
                CString strKey, strValue;
                aMaps[i].GetNextAssoc(pos, strKey, strValue);
                // The cells are merged into the stored maps, so marks outside the present scope
                // keep their configurations. Group texts go in too; CRPrintTrussData drops entries
                // no truss carries when the project is written. The order, in contrast, is
                // replaced as a whole.
                pSheet->m_pData->m_amapConfigs[i].SetAt(strKey, strValue);
            }
        pSheet->m_pData->m_aOrder.Copy(aOrder);
    }
    if (pDoc != nullptr)
        pDoc->SetModifiedFlag();
    vSave();

    // The Close button ends here: choices and cells are stored by now, but no files are written
    // and nothing is sent.
    if (pSheet == nullptr || !pSheet->bPrint || pDoc == nullptr || m_tree.pGetRoot() == nullptr)
    {
        CRPropPage::OnOK();
        return;
    }
    CWaitCursor wait;
    const int nFlags = nGetPrintFlags();
    CString strCopies;
    // The copies field exists only with printer output; otherwise the groups follow the flags
    // directly.
    if (bChecked(kvprinttruss::nIdPrinter))
        strCopies.Format("|%i", int(nCopies));
    // No row with -1 in both places is written, so this start value makes the first design carry
    // its pair.
    m_nLastConfig1 = m_nLastConfig2 = -1;
    const CString strOrder = strBuildOrder(m_tree.pGetRoot(), false);
    // The text is empty when no truss has a usable configuration and no group is collected, so
    // there is nothing to print.
    if (strOrder.IsEmpty())
    {
        CRPropPage::OnOK();
        return;
    }
    CString strCommand;
    // Flags 1 with two copies give "1|2", followed by the group texts, each opened by its carriage
    // return.
    strCommand.Format("%i%s%s", nFlags, (LPCTSTR)strCopies, (LPCTSTR)strOrder);

    const CString strGeneral = strGetDesignProjectFile(pDoc);
    WritePrivateProfileString("System", "WinNT", "1", strGeneral);
    char szFolder[257] = {};
    GetPrivateProfileString("Output", "Path", "", szFolder, 256, strGetSettingsFile("ZOLPDF.INI", TRUE));
    if (GetDlgItem(kvprinttruss::nIdBatchCutting) != nullptr)
        kvprinttruss::vWriteIni("IncludeBatchCutting", bChecked(kvprinttruss::nIdBatchCutting) ? 1 : 0);
    CString strFolder = szFolder;
    if (!strFolder.IsEmpty())
    {
        // A percent sign in the configured path stands for the project's file title: "C:\pdf\%"
        // becomes "C:\pdf\Job" for a project titled Job.
        strFolder.Replace("%", pDoc->strGetFileTitle());
        // The folders must exist before the short form is asked for, as GetShortPathName fails on
        // a missing path. When it returns 0, the long path stays.
        kvprinttruss::vCreateFolders(strFolder);
        char szShort[256] = {};
        if (GetShortPathName(strFolder, szShort, 255) > 0)
            strFolder = szShort;
    }
    // This is written even when the path is empty, so that a folder from an earlier print does not
    // remain in force.
    WritePrivateProfileString("PDF", "Path", strFolder, strGeneral);

    const bool bInSet = bChecked(kvprinttruss::nIdSet);
    CMainFrame* pFrame = kvprinttruss::pMainFrame();
    // The frame learns the set before the design files are written, and keeps its former number
    // when no set is printed.
    if (bInSet && pFrame != nullptr)
        pFrame->m_nProductionSet = short(m_nSet);
    // Printed for a set, each file counts the pieces of that set only.
    vWriteDesignFiles(m_tree.pGetRoot(), pDoc, bInSet ? 64u : 0u, bInSet ? short(m_nSet) : short(0));

    // The order is the design program's to print; without it running the
    // stored choices and the written files are the whole result.
    CWnd* pZol = pFrame != nullptr ? pFrame->pGetZolProgram(false) : nullptr;
    // The program window is only asked for through the frame, so a window found here also means
    // that pFrame is valid.
    if (pZol != nullptr)
    {
        if ((nFlags & 0x002) != 0)
            vWritePdfNamesToZqi();
        // As a wizard step the page does not open the PDF output itself.
        if (!bWizardStep && (nFlags & 0x002) != 0 && bShowPdf)
            vOpenPdfOutput();
        // The job texts go ahead of command 30, which carries the print order.
        pFrame->vSendZolCommand(pZol, 9, pDoc->strGetJobText(4), false);
        pFrame->vSendZolCommand(pZol, 10,
                                pDoc->strGetJobText(7) + "|" + pDoc->strGetJobText(8) + "|" + pDoc->strGetJobText(9) +
                                    "|" + pDoc->strGetJobText(10),
                                false);
        pFrame->vSendZolCommand(pZol, 30, strCommand, false);
    }
    CRPropPage::OnOK();
}

// ---- the sheet

CRPrintTrussSheet::CRPrintTrussSheet(CRPrintTrussData* pData, CWnd* pParentWnd)
    : CRPropertySheet(kvprinttruss::kCaption, pParentWnd), m_pData(pData)
{
}

// This must be called before DoModal, since the ordering page reads the value when it is
// initialised. It also keeps the page from storing the viewer box in the INI.
void CRPrintTrussSheet::vSetViewer(bool bValue)
{
    bViewerGiven = true;
    bViewer = bValue;
}

INT_PTR CRPrintTrussSheet::DoModal()
{
    AddPage(&m_pageOrdering);
    AddPage(&m_pageSettings);
    // Close clears this flag, so it is set again for each run of the sheet.
    bPrint = true;
    vSetStartPage(0);
    return CGPropBase::DoModal();
}

void CRPrintTrussSheet::vArrangeButtons() { vAddPrintSheetButtons(this, m_btnClose, m_pageOrdering.bWizardStep); }

BOOL CRPrintTrussSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kvprinttruss::nIdClose && HIWORD(wParam) == BN_CLICKED)
    {
        // Close still goes through OK, so that the pages store their choices, but with printing
        // switched off first. The command is posted rather than called, so this handler has
        // returned before the sheet ends.
        bPrint = false;
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    return CRPropertySheet::OnCommand(wParam, lParam);
}
