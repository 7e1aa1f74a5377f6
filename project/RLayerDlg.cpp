/*
 * Edits a layer table in a property sheet with a page for ordinary layers and, when the table is
 * the document's own, one for background layers. The pages copy names, visibility and object
 * counts into parallel arrays whose index is the list row; clicks and label edits change these
 * copies. vOnSheetOK empties the table and has the pages store their copies back, so the pages
 * must have been filled before. Their OnOK methods take over the options, and DoModal passes the
 * current layer back to the sheet.
 */
#include "project/RLayerDlg.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/DlgHelpers.h"

#include <utility>

namespace layerdlg
{
constexpr UINT IDD_LAYERS = 377;
constexpr UINT IDD_BACKGROUND = 982;
constexpr UINT IDS_CAPTION = 62195;
constexpr UINT IDS_COLUMNS = 64241;
constexpr UINT IDB_ROWS = 381;

constexpr int IDC_LIST = 1004;
constexpr int IDC_CURRENT_ONLY = 1358;
constexpr int IDC_SHOW_ALL = 1363;
constexpr int IDC_NEW = 1007;
constexpr int IDC_DELETE = 1013;
constexpr int IDC_RENAME = 1361;
constexpr int IDC_CURRENT = 1352;
constexpr int IDC_ALL = 1223;
constexpr int IDC_NONE = 1707;

enum { COL_NAME, COL_QTY, COL_SHOW };

// The check boxes bound to the project's common settings; only the load
// transfer one depends on another setting.
struct SBoundCheck { int nID; int nSetting; };
constexpr SBoundCheck aBoundChecks[] = {
    {1558, 157}, {1967, 266}, {1564, 161}, {1569, 164}, {2043, 298},
};
constexpr int IDC_LOAD_TRANSFER = 1558;
constexpr int nLoadTransferSetting = 157;
constexpr int nLoadTransferOnSetting = 72;

// Stage bits of the model update after the sheet.
constexpr int nUpdateLoadTransfer = 128;
constexpr int nUpdateLayers = 8;

// The start page, kept for every layer sheet while the program runs.
short s_nStartPage = 0;
} // namespace layerdlg

// ------------------------------------------------------------------ base

BEGIN_MESSAGE_MAP(CRLayerBase, CRPropPage)
    ON_NOTIFY(NM_CLICK, layerdlg::IDC_LIST, OnClickList)
    ON_NOTIFY(LVN_ENDLABELEDIT, layerdlg::IDC_LIST, OnEndLabelEdit)
    ON_BN_CLICKED(layerdlg::IDC_ALL, OnAll)
    ON_BN_CLICKED(layerdlg::IDC_NONE, OnNone)
END_MESSAGE_MAP()

CRLayerBase::CRLayerBase(UINT nIDTemplate, CKapDoc* pDoc, CRLayers* pLayers, bool bBackground)
    : CRPropPage(nIDTemplate), m_pDoc(pDoc), m_pLayers(pLayers), m_bBackground(bBackground)
{
}

BOOL CRLayerBase::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_list.SubclassDlgItem(layerdlg::IDC_LIST, this);
    if (m_images.Create(layerdlg::IDB_ROWS, 16, 0, RGB(255, 255, 255)))
        m_list.SetImageList(m_images.GetSafeHandle(), LVSIL_SMALL);
    vFillList();
    return TRUE;
}

void CRLayerBase::vFillList()
{
    CUIntArray aIds;
    if (m_bBackground)
        m_pLayers->vGetBackgroundIds(aIds);
    else
        m_pLayers->vGetLayerIds(aIds);

    // The titles come as one string separated by bars. With "A|B|C" the bars at 1 and 3 yield "A"
    // and "B", and the failed search from 4 adds the rest, "C", before the loop ends.
    CString strColumns;
    strColumns.LoadString(layerdlg::IDS_COLUMNS);
    CStringArray aTitles;
    int nStart = 0;
    for (int nBar = strColumns.Find('|'); ; nBar = strColumns.Find('|', nStart))
    {
        aTitles.Add(nBar < 0 ? strColumns.Mid(nStart) : strColumns.Mid(nStart, nBar - nStart));
        if (nBar < 0)
            break;
        nStart = nBar + 1;
    }
    // Without its three titles the list stays empty rather than show
    // values under the wrong headings.
    if (aTitles.GetSize() != 3)
        return;
    CRect rc;
    m_list.GetClientRect(&rc);
    const int w = rc.Width();
    // Integer division rounds down, so the last column takes what is left: a width of 401 gives
    // 240, 80 and 81.
    const int nName = w * 6 / 10;
    const int nQty = (w - nName) / 2;
    m_list.InsertColumn(layerdlg::COL_NAME, aTitles[0], LVCFMT_LEFT, nName);
    m_list.InsertColumn(layerdlg::COL_QTY, aTitles[1], LVCFMT_CENTER, nQty);
    m_list.InsertColumn(layerdlg::COL_SHOW, aTitles[2], LVCFMT_CENTER, w - nName - nQty);
    m_bColumns = true;

    m_aNames.clear();
    m_aVisible.clear();
    m_aCounts.clear();
    m_aIds.clear();
    for (INT_PTR i = 0; i < aIds.GetSize(); i++)
    {
        const int nId = (int)aIds[i];
        m_aIds.push_back(nId);
        m_aNames.push_back(m_pLayers->strGetLayerName(nId));
        m_aVisible.push_back(m_pLayers->bIsLayerVisible(nId));
        m_aCounts.push_back(m_pDoc != nullptr ? m_pDoc->nCountObjectsOnLayer(nId) : 0);
    }
    // Sorting has to come before the rows are inserted, because row i shows entry i of the arrays.
    vSortRows();
    m_list.DeleteAllItems();
    for (int i = 0; i < (int)m_aIds.size(); i++)
    {
        m_list.InsertItem(i, m_aNames[i]);
        m_list.SetItemData(i, (DWORD_PTR)m_aIds[i]);
        vShowRow(i);
    }
}

// Sorts by name without regard to case and swaps all four arrays together; one left out would pair
// a name with another layer's values. For "b", "A", "c" the first comparison already gives the
// final order. A later rename does not sort again.
void CRLayerBase::vSortRows()
{
    for (size_t i = 0; i < m_aIds.size(); i++)
        for (size_t j = i + 1; j < m_aIds.size(); j++)
            if (m_aNames[i].CompareNoCase(m_aNames[j]) > 0)
            {
                std::swap(m_aNames[i], m_aNames[j]);
                std::swap(m_aIds[i], m_aIds[j]);
                std::swap(m_aCounts[i], m_aCounts[j]);
                const bool b = m_aVisible[i];
                m_aVisible[i] = m_aVisible[j];
                m_aVisible[j] = b;
            }
}

// A row the list does not have yet is ignored, so vFillList must insert it before calling this.
void CRLayerBase::vShowRow(int nRow)
{
    if (nRow < 0 || nRow >= (int)m_aIds.size() || nRow >= m_list.GetItemCount())
        return;
    CString strCount;
    strCount.Format("%d", m_aCounts[nRow]);
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nRow;
    item.pszText = (LPSTR)(LPCTSTR)m_aNames[nRow];
    item.iImage = m_aIds[nRow] == m_nCurrentLayer ? 1 : 0;
    m_list.SetItem(&item);
    m_list.SetItemText(nRow, layerdlg::COL_QTY, strCount);
    m_list.SetItemText(nRow, layerdlg::COL_SHOW, m_aVisible[nRow] ? "x" : " ");
    m_list.RedrawItems(nRow, nRow);
}

// Hides the visibility column by setting its width to 0 and adding that width to the name column.
// Widths of 240, 80 and 80 become 320, 80 and 0, and showing it again reverses this. m_bShowHidden
// keeps a repeated call from widening or narrowing the name column twice.
void CRLayerBase::vShowColumn(bool bShow)
{
    if (!m_bColumns)
        return;
    if (!bShow && !m_bShowHidden)
    {
        if (m_nShowWidth < 0)
            m_nShowWidth = m_list.GetColumnWidth(layerdlg::COL_SHOW);
        m_list.SetColumnWidth(layerdlg::COL_NAME, m_list.GetColumnWidth(layerdlg::COL_NAME) + m_nShowWidth);
        m_list.SetColumnWidth(layerdlg::COL_SHOW, 0);
        m_bShowHidden = true;
    }
    else if (bShow && m_bShowHidden)
    {
        m_list.SetColumnWidth(layerdlg::COL_SHOW, m_nShowWidth);
        m_list.SetColumnWidth(layerdlg::COL_NAME, m_list.GetColumnWidth(layerdlg::COL_NAME) - m_nShowWidth);
        m_bShowHidden = false;
    }
}

int CRLayerBase::nSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Toggles the visibility of a row clicked in that column. A click elsewhere, or outside the rows
// with iItem at -1, changes nothing. The new state stays in m_aVisible until vStoreLayers.
void CRLayerBase::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    if (pItem->iSubItem != layerdlg::COL_SHOW || pItem->iItem < 0 || pItem->iItem >= (int)m_aIds.size())
        return;
    m_aVisible[pItem->iItem] = !m_aVisible[pItem->iItem];
    vShowRow(pItem->iItem);
    m_list.SetItemState(pItem->iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRLayerBase::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pInfo = reinterpret_cast<const NMLVDISPINFO*>(pNMHDR);
    const int nRow = pInfo->item.iItem;
    // A cancelled or emptied edit keeps the old name.
    if (pInfo->item.pszText == nullptr || pInfo->item.pszText[0] == '\0' || nRow < 0 ||
        nRow >= (int)m_aNames.size())
    {
        *pResult = FALSE;
        return;
    }
    // The copy must follow the label, since vShowRow writes the name from it again; TRUE makes the
    // list keep the new text.
    m_aNames[nRow] = pInfo->item.pszText;
    *pResult = TRUE;
}

void CRLayerBase::vSetAllVisible(bool bVisible)
{
    for (int i = 0; i < (int)m_aVisible.size(); i++)
    {
        m_aVisible[i] = bVisible;
        vShowRow(i);
    }
}

void CRLayerBase::OnAll() { vSetAllVisible(true); }
void CRLayerBase::OnNone() { vSetAllVisible(false); }

// Writes the copies into the table but removes nothing from it, which is why the sheet empties the
// table first. Entries with a negative id are left out.
void CRLayerBase::vStoreLayers()
{
    for (size_t i = 0; i < m_aIds.size(); i++)
        if (m_aIds[i] >= 0)
            m_pLayers->vSetLayer(m_aIds[i], m_aNames[i], m_aVisible[i], m_bBackground);
}

// ------------------------------------------------------------ layer page

BEGIN_MESSAGE_MAP(CRLayerPage, CRLayerBase)
    ON_BN_CLICKED(layerdlg::IDC_CURRENT, OnCurrent)
    ON_BN_CLICKED(layerdlg::IDC_CURRENT_ONLY, OnOptionChanged)
    ON_BN_CLICKED(layerdlg::IDC_SHOW_ALL, OnOptionChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, layerdlg::IDC_LIST, OnItemChanged)
END_MESSAGE_MAP()

CRLayerPage::CRLayerPage(CKapDoc* pDoc, CRLayers* pLayers) : CRLayerBase(layerdlg::IDD_LAYERS, pDoc, pLayers, false) {}

void CRLayerPage::DoDataExchange(CDataExchange* pDX)
{
    CRLayerBase::DoDataExchange(pDX);
    CRCommon* pCommon = m_pDoc != nullptr ? m_pDoc->pGetCommon() : nullptr;
    for (const layerdlg::SBoundCheck& check : layerdlg::aBoundChecks)
        DDX_CommonCheck(pDX, check.nID, check.nSetting, pCommon);
}

BOOL CRLayerPage::OnInitDialog()
{
    CRLayerBase::OnInitDialog();
    CheckDlgButton(layerdlg::IDC_SHOW_ALL, m_bShowAll ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(layerdlg::IDC_CURRENT_ONLY, m_pLayers->bGetCurrentOnly() ? BST_CHECKED : BST_UNCHECKED);
    vApplyOptions();
    // Of these four, the code here enables only IDC_CURRENT again, once a row is selected.
    for (int nID : {layerdlg::IDC_DELETE, layerdlg::IDC_CURRENT, layerdlg::IDC_RENAME, layerdlg::IDC_NEW})
        vEnableDlgItem(this, nID, FALSE);
    if (m_pDoc != nullptr)
    {
        const CRCommon* pCommon = m_pDoc->pGetCommon();
        // Kept for OnOK, which compares it with the value after the exchange and requests the load
        // transfer update only on a change.
        m_nLoadTransferOpened = pCommon->nGetInt(layerdlg::nLoadTransferSetting);
        if (pCommon->nGetInt(layerdlg::nLoadTransferOnSetting) == 0)
            vEnableDlgItem(this, layerdlg::IDC_LOAD_TRANSFER, FALSE);
    }
    // The boxes are hidden but not destroyed, so the data exchange still finds their controls.
    for (const layerdlg::SBoundCheck& check : layerdlg::aBoundChecks)
        if (CWnd* pCheck = GetDlgItem(check.nID))
            pCheck->ShowWindow(SW_HIDE);
    return TRUE;
}

// The visibility column is shown only while neither option is ticked. Show-all also locks the
// current-only box, yet a tick left in that box still counts and keeps the All and None buttons
// disabled.
void CRLayerPage::vApplyOptions()
{
    const bool bCurrentOnly = IsDlgButtonChecked(layerdlg::IDC_CURRENT_ONLY) == BST_CHECKED;
    const bool bShowAll = IsDlgButtonChecked(layerdlg::IDC_SHOW_ALL) == BST_CHECKED;
    vShowColumn(!bCurrentOnly && !bShowAll);
    vEnableDlgItem(this, layerdlg::IDC_CURRENT_ONLY, !bShowAll);
    vEnableDlgItem(this, layerdlg::IDC_ALL, !bCurrentOnly);
    vEnableDlgItem(this, layerdlg::IDC_NONE, !bCurrentOnly);
}

void CRLayerPage::OnOptionChanged() { vApplyOptions(); }

void CRLayerPage::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (nSelectedRow() >= 0)
        vEnableDlgItem(this, layerdlg::IDC_CURRENT, TRUE);
}

void CRLayerPage::OnCurrent()
{
    const int nRow = nSelectedRow();
    if (nRow < 0 || nRow >= (int)m_aIds.size())
        return;
    m_nCurrentLayer = m_aIds[nRow];
    // All rows are written again because the former current row must lose its mark too.
    for (int i = 0; i < (int)m_aIds.size(); i++)
        vShowRow(i);
}

void CRLayerPage::OnOK()
{
    // An empty table gets one visible ordinary layer with id 0, which also becomes the current
    // one.
    if (m_pLayers->nGetCount() == 0)
    {
        m_pLayers->vSetLayer(0, CRLayers::strGetStandardName(), true, false);
        m_nCurrentLayer = 0;
    }
    m_pLayers->vSetCurrentOnly(IsDlgButtonChecked(layerdlg::IDC_CURRENT_ONLY) == BST_CHECKED);
    m_bShowAll = IsDlgButtonChecked(layerdlg::IDC_SHOW_ALL) == BST_CHECKED ? TRUE : FALSE;
    // The bound settings come back here also when the sheet was left on
    // the other page.
    UpdateData(TRUE);
    CRLayerBase::OnOK();
    if (m_pDoc == nullptr)
        return;
    // Must follow UpdateData, which brings in the new setting; the value from OnInitDialog is the
    // old one.
    if (m_pDoc->pGetCommon()->nGetInt(layerdlg::nLoadTransferSetting) != m_nLoadTransferOpened)
        m_pDoc->vUpdateModel(layerdlg::nUpdateLoadTransfer);
    m_pDoc->vUpdateModel(layerdlg::nUpdateLayers);
}

// ------------------------------------------------------- background page

BEGIN_MESSAGE_MAP(CRBackgroundPage, CRLayerBase)
    ON_BN_CLICKED(layerdlg::IDC_SHOW_ALL, OnShowAllChanged)
END_MESSAGE_MAP()

CRBackgroundPage::CRBackgroundPage(CKapDoc* pDoc, CRLayers* pLayers)
    : CRLayerBase(layerdlg::IDD_BACKGROUND, pDoc, pLayers, true)
{
}

// The show-all option is kept in the layer table itself, while the layer page hands its own back
// through the sheet.
BOOL CRBackgroundPage::OnInitDialog()
{
    CRLayerBase::OnInitDialog();
    CheckDlgButton(layerdlg::IDC_SHOW_ALL, m_pLayers->m_bShowAllBackground ? BST_CHECKED : BST_UNCHECKED);
    // Called directly, because setting a check box from code sends no click notification.
    OnShowAllChanged();
    vEnableDlgItem(this, layerdlg::IDC_RENAME, FALSE);
    vEnableDlgItem(this, layerdlg::IDC_DELETE, FALSE);
    return TRUE;
}

void CRBackgroundPage::OnShowAllChanged() { vShowColumn(IsDlgButtonChecked(layerdlg::IDC_SHOW_ALL) != BST_CHECKED); }

void CRBackgroundPage::OnOK()
{
    m_pLayers->m_bShowAllBackground = IsDlgButtonChecked(layerdlg::IDC_SHOW_ALL) == BST_CHECKED ? 1 : 0;
    CRLayerBase::OnOK();
}

// ----------------------------------------------------------------- sheet

CRLayerDlg::CRLayerDlg(CKapDoc* pDoc, CRLayers* pLayers, CWnd* pParentWnd)
    : CRPropertySheet(layerdlg::IDS_CAPTION, pParentWnd), m_pLayers(pLayers),
      m_bForeignTable(pDoc == nullptr || pLayers != pDoc->pGetLayers())
{
    m_pnStartPage = &layerdlg::s_nStartPage;
}

CRLayerDlg::~CRLayerDlg() = default;

INT_PTR CRLayerDlg::DoModal()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pLayers == nullptr)
        return IDCANCEL;
    // The sheet holds plain pointers to the pages, so those of an earlier run must be removed
    // before the assignments below destroy them.
    while (GetPageCount() > 0)
        RemovePage(0);
    m_pLayerPage = std::make_unique<CRLayerPage>(pDoc, m_pLayers);
    m_pBackgroundPage = std::make_unique<CRBackgroundPage>(pDoc, m_pLayers);
    m_pLayerPage->m_nCurrentLayer = m_nCurrentLayer;
    m_pLayerPage->m_bShowAll = m_bShowAll;
    AddPage(m_pLayerPage.get());
    if (!m_bForeignTable)
        AddPage(m_pBackgroundPage.get());

    const INT_PTR nResult = CRPropertySheet::DoModal();
    if (nResult == IDOK)
    {
        // The page objects outlive the sheet's window, so their values can still be read here;
        // after Cancel they are not taken over.
        m_nCurrentLayer = m_pLayerPage->m_nCurrentLayer;
        m_bShowAll = m_pLayerPage->m_bShowAll;
        pDoc->vSetModified(true);
        pDoc->UpdateAllViews(nullptr);
    }
    return nResult;
}

// A property page is created, and its arrays filled, when it is first activated. An unopened page
// would have nothing to store, and its layers would be lost with the emptied table. If the sheet
// is confirmed on page 0 with page 1 never opened, the loop activates page 1, vFillList copies its
// layers, and page 0 becomes active again.
void CRLayerDlg::vOnSheetOK()
{
    const int nActive = GetActiveIndex();
    for (int i = 0; i < GetPageCount(); i++)
        if (GetPage(i)->GetSafeHwnd() == nullptr)
            SetActivePage(i);
    SetActivePage(nActive);
    // Emptying comes after the loop, because newly created pages still read from the table, and
    // before the storing, because the pages write to the same one.
    m_pLayers->vRemoveAll();
    for (int i = 0; i < GetPageCount(); i++)
        if (auto* pPage = dynamic_cast<CRLayerBase*>(GetPage(i)))
            pPage->vStoreLayers();
}
