/*
 * Fills a checkbox tree from the display settings and writes the ticks back when the dialog is
 * confirmed. A row's tag links the two directions: vBuild packs kind and item into it, and vRead
 * unpacks it to find the flag. The dialog works on references to the caller's settings and size,
 * so both must outlive it. They are written in OnOK; leaving by Cancel keeps the old values.
 */
#include "project/RInfoSettingsDlg.h"

#include "dialogs/FlexTree.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RInfoSettings.h"
#include "runtime/MenuHelpers.h"

namespace kvinfodlg
{
enum : UINT
{
    IDS_COLUMN = 64341,
    IDS_ROOT = 64344,
    IDS_TRUSSES = 64169,
    IDS_WALLS = 64335,
    IDS_ROOFS = 64334,
};
constexpr int nColumnWidth = 250;

CString strRow(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return strCleanMenuText(s);
}
} // namespace kvinfodlg

CItemInfo* CRInfoSettingsTree::pCopyItemInfo(CItemInfo* pInfo) { return flextree::pCopyFullInfo(pInfo); }

int CRInfoSettingsTree::nGetItemImage(CTreeItem* pItem) { return flextree::nFolderImage(pItem); }

int CRInfoSettingsTree::nOnCellClick(UINT, CPoint, LVHITTESTINFO* pHit) { return flextree::nClickCell(*this, pHit, false, flextree::pOpenDropList); }

// A negative nKind makes a heading: its tag is -1, which vRead skips, so its tick is never stored.
// Item 3 of kind 2 gets the tag 2 * 256 + 3 = 515.
CSuperGridCtrl::CTreeItem* CRInfoSettingsTree::pAddRow(CTreeItem* pParent, UINT nText, int nKind, int nItem,
                                                        bool bShow)
{
    auto* pInfo = new CItemInfo;
    pInfo->strText = kvinfodlg::strRow(nText);
    pInfo->nTag = nKind >= 0 ? nTagOf(nKind, nItem) : -1;
    pInfo->bRowCheck = bShow ? TRUE : FALSE;
    return pInsertNode(pParent, pInfo);
}

void CRInfoSettingsTree::vBuild(const CRInfoSettings& settings)
{
    using namespace kvinfodlg;
    flextree::bAttachFolderImages(*this, imageList);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CString strColumn;
    strColumn.LoadString(IDS_COLUMN);
    InsertColumn(0, strColumn, LVCFMT_LEFT, nColumnWidth);
    auto* pRoot = new CItemInfo;
    pRoot->strText.LoadString(IDS_ROOT);
    pRoot->nTag = -1;
    if (!bInsertRoot(pRoot))
    {
        // The failed insert may still have made pRoot the root's info; then the tree refers to it
        // and it must not be deleted here.
        if (pRootNode == nullptr || pRootNode->pInfo != pRoot)
            delete pRoot;
        return;
    }
    const struct
    {
        UINT nGroup;
        int nKind;
    } aGroups[] = {{IDS_TRUSSES, CRInfoSettings::KIND_TRUSS},
                   {IDS_WALLS, CRInfoSettings::KIND_WALL},
                   {IDS_ROOFS, CRInfoSettings::KIND_ROOF}};
    for (const auto& g : aGroups)
    {
        CTreeItem* pGroup = pAddRow(pRootNode, g.nGroup, -1, 0, false);
        // Items that are not offered get no row, so vRead leaves their flags as they were.
        for (int nItem : *settings.pGetOrder(g.nKind))
            if (CRInfoSettings::bItemOffered(g.nKind, nItem))
                pAddRow(pGroup, CRInfoSettings::nItemNameId(g.nKind, nItem), g.nKind, nItem,
                        settings.bGetShow(g.nKind, nItem));
    }
    // These kinds are represented by their item 0 alone, directly under the root without a
    // heading.
    for (int nKind : {int(CRInfoSettings::KIND_BRACE), int(CRInfoSettings::KIND_LOAD_LINE)})
        pAddRow(pRootNode, CRInfoSettings::nItemNameId(nKind, 0), nKind, 0, settings.bGetShow(nKind, 0));
    int nLast = 0;
    vExpandSubtree(pRootNode, nLast);
    nShowAndSelect(pRootNode);
}

CSuperGridCtrl::CTreeItem* CRInfoSettingsTree::pFindRow(int nKind, int nItem)
{
    const int nTag = nTagOf(nKind, nItem);
    for (CTreeItem* p = pRootNode; p != nullptr;)
    {
        if (p->pInfo != nullptr && p->pInfo->nTag == nTag)
            return p;
        CTreeItem* pNext = pGetNextNode(pRootNode, p, FALSE, FALSE);
        // Getting the same node back means the walk has ended; without this test the loop would
        // not stop.
        if (pNext == p)
            break;
        p = pNext;
    }
    return nullptr;
}

void CRInfoSettingsTree::vRead(CRInfoSettings& settings) const
{
    for (CTreeItem* p = pRootNode; p != nullptr;)
    {
        // Headings carry -1 and must be passed over before unpacking, since -1 & 0xFF would give
        // item 255.
        if (p->pInfo != nullptr && p->pInfo->nTag >= 0)
        {
            // A node with nRow below 0 has no list row whose checkbox could be asked, so the tick
            // kept in its info counts.
            const BOOL bChecked = p->nRow >= 0 ? GetCheck(p->nRow) : p->pInfo->bRowCheck;
            settings.vSetShow(p->pInfo->nTag >> 8, p->pInfo->nTag & 0xFF, bChecked != FALSE);
        }
        CTreeItem* pNext = const_cast<CRInfoSettingsTree*>(this)->pGetNextNode(pRootNode, p, FALSE, FALSE);
        if (pNext == p)
            break;
        p = pNext;
    }
}

CRInfoSettingsDlg::CRInfoSettingsDlg(CRInfoSettings& settings, int& nInfoSize, CWnd* pParent)
    : CRDialog(IDD, pParent), m_settings(settings), m_nInfoSize(nInfoSize)
{
}

BOOL CRInfoSettingsDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // The tree must be attached to its control before vBuild adds the column and rows through it.
    m_tree.SubclassDlgItem(IDC_TREE, this);
    m_tree.vBuild(m_settings);
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SIZE)))
    {
        pSlider->SetRange(0, 100);
        pSlider->SetPos(m_nInfoSize);
    }
    return TRUE;
}

void CRInfoSettingsDlg::OnOK()
{
    m_tree.vRead(m_settings);
    if (auto* pSlider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SIZE)))
        m_nInfoSize = pSlider->GetPos();
    CRDialog::OnOK();
}
