/*
 * Shows a tree in an owner-drawn report list, with editable cells, row check boxes and dragging
 * among siblings. The CTreeItem objects hold the whole content, while the list has rows for the
 * items whose ancestors are expanded; a row's item data points to its item, and the item's nRow
 * points back, set to -1 when the row goes. Inserting, expanding, collapsing and removing change
 * rows and tree together and then renumber, because the rows below have shifted. Mouse and key
 * handlers turn a hit or a key into a toggle, a check or an editor, and the end of an edit writes
 * the text to both CItemInfo and the list. Painting takes the label of column 0 from the tree and
 * the other cells from the list.
 */
#include "dialogs/SuperGridCtrl.h"

#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace supergrid {

const COLORREF crTreeLine = RGB(0xC0, 0xC0, 0xC0);
const COLORREF crBoxFrame = RGB(0xC6, 0xC6, 0xC6);
// strFitText cuts to this length before it starts measuring, so a very long text costs at most 259
// trimming steps.
const int nMaxCutChars = 259;

// Cells of these types get a sunken frame, open an editor on Space, F2 or an accepted character,
// and are cleared by Delete.
bool bIsTextType(CItemInfo::CONTROLTYPE t)
{
    return t == CItemInfo::edit || t == CItemInfo::numeric || t == CItemInfo::letters;
}

bool bIsLetter(UINT nChar)
{
    // Letters of the program's code page: ASCII and the accented ones.
    const unsigned char c = (unsigned char)nChar;
    // The range test guards the cast above: without it 0x141 would be cut to 0x41 and pass as 'A'.
    // 0xD7 and 0xF7 are left out of the accented range because they are the multiplication and
    // division signs; the single codes are the Windows-1252 letters that lie below 0xC0.
    return nChar < 256 && (std::isalpha(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0x8A || c == 0x8C ||
                           c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F);
}

bool bIsCompareChar(UINT nChar) { return nChar == '-' || nChar == '<' || nChar == '=' || nChar == '>'; }

bool bIsDigit(UINT nChar) { return nChar >= '0' && nChar <= '9'; }

// An item without a parent counts as last, since no sibling can follow it.
bool bIsLastChild(CSuperGridCtrl::CTreeItem* pItem)
{
    CSuperGridCtrl::CTreeItem* pParent = pItem->pParentNode;
    return !pParent || pParent->childList.IsEmpty() || pParent->childList.GetTail() == pItem;
}

} // namespace supergrid

// ---- CItemInfo ---------------------------------------------------------------------

bool CItemInfo::bGetControlType(int nColumn, CONTROLTYPE& type) const
{
    // Types are keyed from 0 for column 1, the same shift as in columnTexts. On a miss, type keeps
    // whatever the caller had in it, so it may be read only after a true result.
    return controlTypes.Lookup(nColumn - 1, type) != FALSE;
}

void CItemInfo::vSetColumnText(int nColumn, const CString& strNew)
{
    if (nColumn <= 0) {
        strText = strNew;
        return;
    }
    // The array grows but does not shrink. Setting column 3 on an info with one text makes three
    // entries: index 2 takes the new text and index 1 stays empty.
    if (columnTexts.GetSize() < nColumn)
        columnTexts.SetSize(nColumn);
    columnTexts[nColumn - 1] = strNew;
}

// A column past the stored texts reads as empty, so a caller need not know how many were set.
CString CItemInfo::strGetColumnText(int nColumn) const
{
    if (nColumn <= 0)
        return strText;
    return nColumn - 1 < columnTexts.GetSize() ? columnTexts[nColumn - 1] : CString();
}

// ---- tree items ----------------------------------------------------------------------

CSuperGridCtrl::CTreeItem::~CTreeItem()
{
    // Frees the children with their infos and, through each child's own destructor, the whole
    // subtree. The item's own pInfo is not freed here: whoever deletes an item has to delete its
    // info as well.
    POSITION pos = childList.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CTreeItem*>(childList.GetNext(pos));
        delete pChild->pInfo;
        delete pChild;
    }
    childList.RemoveAll();
}

// ---- the grid --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSuperGridCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, OnKeyDownList)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClickList)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
END_MESSAGE_MAP()

CSuperGridCtrl::CSuperGridCtrl() = default;

CSuperGridCtrl::~CSuperGridCtrl()
{
    delete m_pDragImage;
    // The root has no parent whose destructor would free its info, so that happens here; deleting
    // the root then takes the rest of the tree.
    if (pRootNode) {
        delete pRootNode->pInfo;
        delete pRootNode;
        pRootNode = nullptr;
    }
}

BOOL CSuperGridCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // The key handlers work on one selected row, hence LVS_SINGLESEL. LVS_OWNERDRAWFIXED is what
    // brings the calls to MeasureItem and DrawItem. With LVS_SHAREIMAGELISTS the list does not
    // destroy its image lists, so their owner must.
    cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

void CSuperGridCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // A control made from a dialog template and then subclassed does not pass through
    // PreCreateWindow, so it gets the same styles here. On a window already created with them this
    // changes nothing.
    ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_OWNERDRAWFIXED);
}

// Changes made while painting is off leave no invalid area to rely on, so turning it on repaints
// the whole list. Calls do not nest: an inner true ends an outer false, as when vToggleExpand
// calls vCollapseNode.
void CSuperGridCtrl::vSetRedraw(bool bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw ? TRUE : FALSE);
    if (bRedraw)
        Invalidate();
}

// A null result makes pInsertNode give the moved row a new, empty CItemInfo.
CItemInfo* CSuperGridCtrl::pCopyItemInfo(CItemInfo*) { return nullptr; }

// DrawItem takes -1 to mean that the row keeps the image it has.
int CSuperGridCtrl::nGetItemImage(CTreeItem*) { return 0; }

COLORREF CSuperGridCtrl::crGetCellColour() { return RGB(0xAA, 0xAA, 0xAA); }

// Both stores must be written: cells are painted from the list's text, but the label comes from
// the info, and a row that is collapsed away and shown again is refilled from the info.
void CSuperGridCtrl::vOnItemEdited(CTreeItem* pItem, LVITEM* plvItem)
{
    if (!pItem || !plvItem || !plvItem->pszText)
        return;
    const CString strNew = plvItem->pszText;
    pItem->pInfo->vSetColumnText(plvItem->iSubItem, strNew);
    SetItemText(plvItem->iItem, plvItem->iSubItem, strNew);
}

// The result is -1 for a miss and also for a cell without a type, which includes column 0;
// otherwise it is the control type as a number.
int CSuperGridCtrl::nOnCellClick(UINT, CPoint, LVHITTESTINFO* pHit)
{
    if (!pHit || pHit->iItem < 0)
        return -1;
    CItemInfo::CONTROLTYPE type;
    const int nType = bGetCellType(pHit->iItem, pHit->iSubItem, type) ? int(type) : -1;
    if (pHit->iSubItem == 0)
        pEditLabel(pHit->iItem);
    else
        pEditCell(pHit->iItem, pHit->iSubItem, -1);
    return nType;
}

// Returns a one-image list that the caller owns, or null on failure; the drag code then goes on
// without a picture.
CImageList* CSuperGridCtrl::pCreateDragImage(int nRow)
{
    CTreeItem* pItem = pGetTreeItem(nRow);
    CRect rcRow;
    if (!pItem || !GetSubItemRect(nRow, 0, LVIR_LABEL, rcRow))
        return nullptr;
    // At least one pixel each way, as a column drawn in to zero width would otherwise ask for an
    // empty bitmap.
    const int cx = std::max(1, GetColumnWidth(0)), cy = std::max(1, rcRow.Height());
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(nullptr) || !bmp.CreateCompatibleBitmap(&dcMem, cx, cy))
        return nullptr;
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    HGDIOBJ hOldFont = ::SelectObject(dcMem.m_hDC, (HGDIOBJ)hListFont());
    dcMem.FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_WINDOW));
    if (HIMAGELIST hSmall = GetImageList(LVSIL_SMALL)) {
        // The image index is read back from the list, where DrawItem stores it.
        LVITEM lvi{};
        lvi.mask = LVIF_IMAGE;
        lvi.iItem = nRow;
        GetItem(&lvi);
        ImageList_Draw(hSmall, lvi.iImage, dcMem.m_hDC, 0, (cy - nImageHeight) / 2, ILD_TRANSPARENT);
    }
    CRect rcText(nImageWidth + 4, 0, cx, cy);
    dcMem.SetBkMode(TRANSPARENT);
    dcMem.DrawText(pItem->pInfo->strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    ::SelectObject(dcMem.m_hDC, hOldFont);
    // The bitmap has to leave the DC before the image list can take it in. White is the mask
    // colour there, so white pixels are transparent during the drag.
    dcMem.SelectObject(pOldBmp);
    auto* pList = new CImageList;
    if (!pList->Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 1) || pList->Add(&bmp, RGB(255, 255, 255)) < 0) {
        delete pList;
        return nullptr;
    }
    return pList;
}

// ---- building and reading the tree -------------------------------------------------

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::pGetTreeItem(int nRow) const
{
    // Out-of-range rows give null, so callers can pass on the -1 of a failed hit test or an empty
    // selection without testing it first.
    if (nRow < 0 || nRow >= GetItemCount())
        return nullptr;
    return reinterpret_cast<CTreeItem*>(GetItemData(nRow));
}

// Builds the row wholly from the item's info, so a row deleted by a collapse comes back with its
// texts and check. Only this item's nRow is set; the rows pushed down keep stale numbers until the
// caller runs vRenumberRows.
int CSuperGridCtrl::nInsertRowFor(CTreeItem* pItem, int nRow)
{
    LVITEM lvi{};
    lvi.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    lvi.iItem = nRow;
    lvi.pszText = const_cast<LPSTR>((LPCTSTR)pItem->pInfo->strText);
    lvi.lParam = LPARAM(pItem);
    lvi.iIndent = pItem->nDepth;
    const int nAt = InsertItem(&lvi);
    if (nAt < 0)
        return nAt;
    pItem->nRow = nAt;
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES)
        SetCheck(nAt, pItem->pInfo->bRowCheck);
    // columnTexts starts at column 1, so entry 0 goes to subitem 1; column 0 was set as the item
    // text above.
    for (INT_PTR i = 0; i < pItem->pInfo->columnTexts.GetSize(); ++i)
        SetItemText(nAt, int(i) + 1, pItem->pInfo->columnTexts[i]);
    return nAt;
}

// Takes the list's order as the truth. Items without a row are not reached here, so code that
// deletes rows must set their nRow to -1 itself.
void CSuperGridCtrl::vRenumberRows()
{
    const int n = GetItemCount();
    for (int r = 0; r < n; ++r)
        if (CTreeItem* pItem = pGetTreeItem(r))
            pItem->nRow = r;
}

BOOL CSuperGridCtrl::bInsertRoot(CItemInfo* pInfo)
{
    // There is a single root. On this return pInfo has not been taken over and still belongs to
    // the caller.
    if (pRootNode)
        return FALSE;
    auto* pRoot = new CTreeItem;
    // Depth starts at 1, not 0, which leaves room left of the root's image for its plus/minus box.
    pRoot->nDepth = 1;
    pRoot->pInfo = pInfo ? pInfo : new CItemInfo;
    pRootNode = pRoot;
    if (nInsertRowFor(pRoot, 0) < 0)
        return FALSE;
    vRenumberRows();
    return TRUE;
}

// Takes over pInfo, or makes an empty one for null. With a null parent nothing is made and pInfo
// stays the caller's.
CSuperGridCtrl::CTreeItem* CSuperGridCtrl::pInsertNode(CTreeItem* pParent, CItemInfo* pInfo, BOOL bUpdate,
                                                       BOOL bInsertBefore, CTreeItem* pBefore)
{
    if (!pParent)
        return nullptr;
    auto* pItem = new CTreeItem;
    pItem->pParentNode = pParent;
    pItem->nDepth = pParent->nDepth + 1;
    pItem->pInfo = pInfo ? pInfo : new CItemInfo;
    // If pBefore is not a child of this parent, Find gives null and the item goes to the end.
    POSITION posBefore = bInsertBefore && pBefore ? pParent->childList.Find(pBefore) : nullptr;
    if (posBefore)
        pParent->childList.InsertBefore(posBefore, pItem);
    else
        pParent->childList.AddTail(pItem);
    // Without an update no row is made, so the parent is marked collapsed to match the list; a
    // later nExpandNode then creates the rows.
    if (!bUpdate) {
        pParent->bCollapsed = TRUE;
        return pItem;
    }
    // A row appears only where the parent's rows are shown.
    if (pParent->nRow >= 0 && !pParent->bCollapsed) {
        // The item is already linked into the tree, so nGetRowOf can work out its place. With the
        // root at row 0, its first child at 1 and that child's two shown children at 2 and 3, a
        // new second child gets row 4.
        nInsertRowFor(pItem, nGetRowOf(pItem));
        vRenumberRows();
    }
    return pItem;
}

// Counts the rows below the item, without the item itself. For an expanded item with two children,
// the first expanded with two leaves and the second a leaf, that is (1 + 2) + (1 + 0) = 4. A
// collapsed item gives 0 whatever lies below it.
int CSuperGridCtrl::nCountShown(CTreeItem* pItem) const
{
    if (!pItem || pItem->bCollapsed)
        return 0;
    int n = 0;
    POSITION pos = pItem->childList.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CTreeItem*>(pItem->childList.GetNext(pos));
        n += 1 + nCountShown(pChild);
    }
    return n;
}

// Takes the item with its subtree out of the list and the tree. With bDeleteInfo the item, its
// info and its descendants are freed; without it the detached subtree stays whole and passes to
// the caller.
void CSuperGridCtrl::vRemoveNode(CTreeItem* pItem, BOOL bDeleteInfo)
{
    if (!pItem)
        return;
    if (pItem->nRow >= 0) {
        const int nRows = 1 + nCountShown(pItem);
        // The same index is deleted again and again because the rows below close up: an item at
        // row 5 with two shown descendants takes three deletions at 5.
        for (int i = 0; i < nRows; ++i)
            DeleteItem(pItem->nRow);
        // The walk covers hidden descendants too and ends when pGetNextNode returns the node it
        // was given. It must run before the item is freed.
        for (CTreeItem* p = pItem;;) {
            p->nRow = -1;
            CTreeItem* pNext = pGetNextNode(pItem, p, FALSE, FALSE);
            if (pNext == p)
                break;
            p = pNext;
        }
        vRenumberRows();
    }
    if (CTreeItem* pParent = pItem->pParentNode)
        if (POSITION pos = pParent->childList.Find(pItem))
            pParent->childList.RemoveAt(pos);
    if (pItem == pRootNode)
        pRootNode = nullptr;
    pItem->pParentNode = nullptr;
    if (bDeleteInfo) {
        delete pItem->pInfo;
        pItem->pInfo = nullptr;
        delete pItem;
    }
}

void CSuperGridCtrl::vDeleteChildren(CTreeItem* pItem)
{
    if (!pItem)
        return;
    // vRemoveNode unlinks the child from this list, so the head is a new one on each pass and the
    // loop ends.
    while (!pItem->childList.IsEmpty())
        vRemoveNode(static_cast<CTreeItem*>(pItem->childList.GetHead()), TRUE);
}

void CSuperGridCtrl::vSetInfo(CTreeItem* pItem, CItemInfo* pInfo)
{
    // Setting the info the item already has must do nothing, or the delete below would free the
    // very object being set.
    if (!pItem || pItem->pInfo == pInfo)
        return;
    delete pItem->pInfo;
    pItem->pInfo = pInfo ? pInfo : new CItemInfo;
}

POSITION CSuperGridCtrl::posGetFirstChild(CTreeItem* pItem) const
{
    return pItem ? pItem->childList.GetHeadPosition() : nullptr;
}

// Moves pos on to the following child and returns the current one. After the last child pos is
// null, and one more call gives null.
CSuperGridCtrl::CTreeItem* CSuperGridCtrl::pGetNextChild(CTreeItem* pItem, POSITION& pos) const
{
    if (!pItem || !pos)
        return nullptr;
    return static_cast<CTreeItem*>(pItem->childList.GetNext(pos));
}

int CSuperGridCtrl::nGetColumnCount() const
{
    int n = 0;
    LVCOLUMN col{};
    col.mask = LVCF_WIDTH;
    // The columns are counted by asking for one after another until the list refuses.
    while (GetColumn(n, &col))
        ++n;
    return n;
}

// Steps through the subtree of pStart in display order: first child, else next sibling, else the
// next sibling of the nearest ancestor that has one. At the end it returns pItem itself, not null,
// so callers stop when the result equals what they passed in. With bVisibleOnly the children of a
// collapsed item are skipped.
CSuperGridCtrl::CTreeItem* CSuperGridCtrl::pGetNextNode(CTreeItem* pStart, CTreeItem* pItem, BOOL, BOOL bVisibleOnly)
{
    if (!pStart || !pItem)
        return pItem;
    if (!pItem->childList.IsEmpty() && (!bVisibleOnly || !pItem->bCollapsed))
        return static_cast<CTreeItem*>(pItem->childList.GetHead());
    // The climb stops at pStart, so the walk does not run on into its siblings.
    for (CTreeItem* p = pItem; p && p != pStart; p = p->pParentNode) {
        CTreeItem* pParent = p->pParentNode;
        if (!pParent)
            break;
        POSITION pos = pParent->childList.Find(p);
        if (pos) {
            pParent->childList.GetNext(pos);
            if (pos)
                return static_cast<CTreeItem*>(pParent->childList.GetAt(pos));
        }
    }
    return pItem;
}

int CSuperGridCtrl::nGetRowOf(CTreeItem* pItem)
{
    if (!pRootNode || !pItem)
        return -1;
    // Counted over the whole tree so that an item not shown gets the row it
    // would take: every shown item before it counts.
    int nRow = 0;
    // Walks from the root and counts the items whose ancestors are all expanded, until pItem is
    // met. An item that is not in the tree gets the count of all shown rows, which is the place
    // after the last one.
    for (CTreeItem* p = pRootNode;;) {
        if (p == pItem)
            return nRow;
        bool bShown = true;
        for (CTreeItem* a = p->pParentNode; a; a = a->pParentNode)
            if (a->bCollapsed)
                bShown = false;
        if (bShown)
            ++nRow;
        CTreeItem* pNext = pGetNextNode(pRootNode, p, FALSE, FALSE);
        if (pNext == p)
            return nRow;
        p = pNext;
    }
}

// ---- expanding and collapsing ---------------------------------------------------------

int CSuperGridCtrl::nExpandNode(CTreeItem* pItem, int nRow)
{
    // Nothing to expand gives back the row passed in, so callers can use the result as the last
    // row in either case.
    if (!pItem || pItem->childList.IsEmpty() || !pItem->bCollapsed)
        return nRow;
    pItem->bCollapsed = FALSE;
    int r = nRow;
    POSITION pos = pItem->childList.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CTreeItem*>(pItem->childList.GetNext(pos));
        // A child that had children keeps them hidden: it shows collapsed.
        if (!pChild->childList.IsEmpty())
            pChild->bCollapsed = TRUE;
        // Rows go in directly below the parent, in child order: a parent at row 2 with three
        // children fills rows 3, 4 and 5 and returns 5. One level is inserted, which is why
        // children with children of their own were marked collapsed.
        nInsertRowFor(pChild, ++r);
    }
    vRenumberRows();
    return r;
}

// Updates the tree side alone: expanded branches below are collapsed too and their items lose
// their row numbers. The list rows must be deleted by the caller.
void CSuperGridCtrl::vCollapseRows(CTreeItem* pItem)
{
    POSITION pos = pItem->childList.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CTreeItem*>(pItem->childList.GetNext(pos));
        if (!pChild->bCollapsed && !pChild->childList.IsEmpty())
            vCollapseRows(pChild);
        pChild->nRow = -1;
    }
    if (!pItem->childList.IsEmpty())
        pItem->bCollapsed = TRUE;
}

void CSuperGridCtrl::vCollapseNode(CTreeItem* pItem)
{
    if (!pItem || pItem->childList.IsEmpty() || pItem->bCollapsed)
        return;
    vSetRedraw(false);
    // Counted before vCollapseRows sets the flags, as a collapsed item counts 0 and its rows would
    // stay in the list.
    const int nRows = nCountShown(pItem);
    if (pItem->nRow >= 0)
        for (int i = 0; i < nRows; ++i)
            DeleteItem(pItem->nRow + 1);
    vCollapseRows(pItem);
    vRenumberRows();
    vSetRedraw(true);
}

// Expands the item and the branches below it, and raises nLastRow to the last row this fills, so
// the caller can scroll it into view.
void CSuperGridCtrl::vExpandSubtree(CTreeItem* pItem, int& nLastRow)
{
    if (!pItem)
        return;
    if (pItem->nRow < 0 && pRootNode)
        vExpandPathTo(pRootNode, pItem);
    if (pItem->nRow >= 0)
        nLastRow = std::max(nLastRow, nExpandNode(pItem, pItem->nRow));
    // nExpandNode has just marked the child branches collapsed, so each is expanded in turn; their
    // nRow values are current because it renumbers.
    POSITION pos = pItem->childList.GetHeadPosition();
    while (pos) {
        auto* pChild = static_cast<CTreeItem*>(pItem->childList.GetNext(pos));
        if (!pChild->childList.IsEmpty())
            vExpandSubtree(pChild, nLastRow);
    }
    // Measured again after the recursion, since expanding the children has pushed the end of this
    // subtree down.
    if (pItem->nRow >= 0)
        nLastRow = std::max(nLastRow, pItem->nRow + nCountShown(pItem));
}

// Expands the ancestors of pTarget from pItem downwards, but not pTarget itself. If pItem is not
// among those ancestors nothing changes.
void CSuperGridCtrl::vExpandPathTo(CTreeItem* pItem, CTreeItem* pTarget)
{
    if (!pItem || !pTarget)
        return;
    std::vector<CTreeItem*> chain;
    for (CTreeItem* a = pTarget->pParentNode; a; a = a->pParentNode) {
        chain.push_back(a);
        if (a == pItem)
            break;
    }
    if (chain.empty() || chain.back() != pItem)
        return;
    // The chain was gathered from the bottom up and is run in reverse, because a lower ancestor
    // has no row until the one above it is expanded. That step also marks the lower one collapsed,
    // so it passes the test here on its turn.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->nRow >= 0 && (*it)->bCollapsed)
            nExpandNode(*it, (*it)->nRow);
}

int CSuperGridCtrl::nShowAndSelect(CTreeItem* pItem)
{
    if (!pItem)
        return -1;
    // The root is at row 0 and needs no path. Another item that still has no row after the
    // expansion gives -1, and the selection is left alone.
    int nRow = 0;
    if (pItem != pRootNode) {
        CWaitCursor wait;
        vSetRedraw(false);
        vExpandPathTo(pRootNode, pItem);
        vSetRedraw(true);
        nRow = pItem->nRow;
    }
    if (nRow < 0)
        return -1;
    SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(nRow, FALSE);
    return nRow;
}

void CSuperGridCtrl::vToggleExpand(int nRow)
{
    CTreeItem* pItem = pGetTreeItem(nRow);
    if (!pItem || pItem->childList.IsEmpty())
        return;
    vSetRedraw(false);
    // After a collapse the toggled row itself is kept in view; after an expansion it is the last
    // new child.
    int nLast = nRow;
    if (pItem->bCollapsed)
        nLast = nExpandNode(pItem, nRow);
    else
        vCollapseNode(pItem);
    vSetRedraw(true);
    vRedrawRow(nRow);
    EnsureVisible(nLast, FALSE);
}

// ---- editing ------------------------------------------------------------------------------

bool CSuperGridCtrl::bGetCellType(int nRow, int nColumn, CItemInfo::CONTROLTYPE& type) const
{
    // Column 0 holds the tree label and has no type, so it gives false, as does a row that does
    // not exist.
    CTreeItem* pItem = pGetTreeItem(nRow);
    return pItem && nColumn > 0 && pItem->pInfo->bGetControlType(nColumn, type);
}

// nCurColumn is a position on screen, which differs from the column index once the user has moved
// header columns. With the order {0, 2, 1} position 1 gives column 2. The order is prefilled with
// 0, 1, 2 and so on, and the position is clamped in case there are fewer columns now.
int CSuperGridCtrl::nGetCurrentColumnIndex() const
{
    const int nCount = nGetColumnCount();
    if (nCount <= 0)
        return 0;
    std::vector<int> order(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        order[size_t(i)] = i;
    GetColumnOrderArray(order.data(), nCount);
    return order[size_t(std::clamp(nCurColumn, 0, nCount - 1))];
}

// Without the check box style no row counts as off.
BOOL CSuperGridCtrl::bRowIsOff(int nRow) const
{
    return (GetExtendedStyle() & LVS_EX_CHECKBOXES) && !GetCheck(nRow);
}

void CSuperGridCtrl::vSetRowCheck(int nRow, BOOL bCheck)
{
    CTreeItem* pItem = pGetTreeItem(nRow);
    if (!pItem)
        return;
    SetCheck(nRow, bCheck);
    // The check is kept in the info as well, because the list's own state is lost when the row is
    // collapsed away.
    pItem->pInfo->bRowCheck = bCheck;
    vRedrawRow(nRow);
}

bool CSuperGridCtrl::bAcceptChar(UINT nChar)
{
    const int nRow = nGetSelectedRow();
    if (nRow < 0)
        return false;
    // Backspace and the point pass for any selected row before the cell's type is looked at.
    if (nChar == VK_BACK || nChar == '.')
        return true;
    CItemInfo::CONTROLTYPE type;
    if (!bGetCellType(nRow, nGetCurrentColumnIndex(), type))
        return false;
    switch (type) {
    case CItemInfo::edit:
        return supergrid::bIsLetter(nChar) || supergrid::bIsDigit(nChar) || nChar == ' ' ||
               supergrid::bIsCompareChar(nChar);
    case CItemInfo::numeric:
        return supergrid::bIsDigit(nChar) || supergrid::bIsCompareChar(nChar);
    case CItemInfo::letters:
        return supergrid::bIsLetter(nChar) || nChar == ' ';
    default:
        return false;
    }
}

// Measures the column on the top row, so an empty list has nothing to go by. A cell whose left
// edge is outside the client area is scrolled until that edge meets the window's left side: a left
// edge at -40 scrolls by -40.
void CSuperGridCtrl::vMakeColumnVisible(int nColumn)
{
    if (GetItemCount() <= 0)
        return;
    CRect rcCell, rcClient;
    if (!GetSubItemRect(std::max(0, GetTopIndex()), nColumn, LVIR_LABEL, rcCell))
        return;
    GetClientRect(&rcClient);
    if (rcCell.left < rcClient.left || rcCell.left >= rcClient.right)
        Scroll(CSize(rcCell.left - rcClient.left, 0));
}

// Opens an editor over the cell. A negative nFirstChar keeps the cell's text; otherwise that
// character replaces it, as when the user starts typing.
CListEditCtrl* CSuperGridCtrl::pEditCell(int nRow, int nColumn, int nFirstChar)
{
    CTreeItem* pItem = pGetTreeItem(nRow);
    if (!pItem || nColumn < 0 || nColumn >= nGetColumnCount())
        return nullptr;
    // Both calls may scroll the list, so they come before the cell's rectangle is read.
    EnsureVisible(nRow, FALSE);
    vMakeColumnVisible(nColumn);
    CRect rc, rcClient;
    if (!GetSubItemRect(nRow, nColumn, LVIR_LABEL, rc))
        return nullptr;
    GetClientRect(&rcClient);
    rc.left += 4;
    rc.top += 3;
    rc.right -= 3;
    rc.bottom -= 3;
    // A cell that runs past the window's right side gets an editor that ends there, so the whole
    // edit field is in view.
    rc.right = std::min(rc.right, rcClient.right);
    LVCOLUMN col{};
    col.mask = LVCF_FMT;
    GetColumn(nColumn, &col);
    DWORD dwAlign = ES_AUTOHSCROLL;
    if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
        dwAlign = ES_RIGHT;
    else if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
        dwAlign = ES_CENTER;
    const CString strInit = nFirstChar >= 0 ? CString(char(nFirstChar)) : GetItemText(nRow, nColumn);
    auto* pEdit = new CListEditCtrl(nRow, nColumn, strInit);
    if (!pEdit->Create(WS_BORDER | WS_CHILD | WS_VISIBLE | dwAlign, rc, this, nIdCellEditor)) {
        delete pEdit;
        return nullptr;
    }
    // After a typed character the caret stands behind it, so the next key continues the value; an
    // existing text is selected whole, so the next key replaces it.
    if (nFirstChar >= 0)
        pEdit->SetSel(1, 1);
    else
        pEdit->SetSel(0, -1);
    return pEdit;
}

// Gives the x where the label starts, for painting and for the label editor alike. With images 16
// wide, a row starting at 0 and depth 2, a parent's label starts at 3 * 16 + 2 = 50 and a leaf
// without check boxes at 35.
int CSuperGridCtrl::nLabelLeft(int nRow, CTreeItem* pItem) const
{
    CRect rcRow;
    GetItemRect(nRow, &rcRow, LVIR_BOUNDS);
    int x = (pItem->nDepth + 1) * nImageWidth + rcRow.left + 2;
    // Leaves without check boxes start where a folder image would be.
    if (pItem->childList.IsEmpty() && !(GetExtendedStyle() & LVS_EX_CHECKBOXES))
        x -= 15;
    return x;
}

CListEditCtrl* CSuperGridCtrl::pEditLabel(int nRow)
{
    CTreeItem* pItem = pGetTreeItem(nRow);
    CRect rc;
    if (!pItem || !GetSubItemRect(nRow, 0, LVIR_LABEL, rc))
        return nullptr;
    EnsureVisible(nRow, FALSE);
    // Keeps the editor at least one pixel wide when a deep item's label would start beyond a
    // narrow column.
    rc.left = std::min(rc.right - 1, nLabelLeft(nRow, pItem));
    auto* pEdit = new CListEditCtrl(nRow, 0, pItem->pInfo->strText);
    if (!pEdit->Create(WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rc, this, nIdLabelEditor)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->SetSel(0, -1);
    return pEdit;
}

void CSuperGridCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = FALSE;
    // No text means the edit was cancelled, so the old value stays. The result stays FALSE because
    // vOnItemEdited writes the text itself.
    if (!pInfo->item.pszText)
        return;
    if (CTreeItem* pItem = pGetTreeItem(pInfo->item.iItem))
        vOnItemEdited(pItem, &pInfo->item);
}

// ---- drawing --------------------------------------------------------------------------------

HFONT CSuperGridCtrl::hListFont() const
{
    auto hFont = (HFONT)SendMessage(WM_GETFONT);
    return hFont ? hFont : (HFONT)GetStockObject(DEFAULT_GUI_FONT);
}

// Shortens the text from the end until it fits with three dots behind it; nOffset is width set
// aside for margins. When no character fits, the dots alone are returned.
CString CSuperGridCtrl::strFitText(CDC* pDC, const CString& strText, int nWidth, int nOffset)
{
    if (pDC->GetTextExtent(strText).cx + nOffset <= nWidth)
        return strText;
    CString strCut = strText.Left(supergrid::nMaxCutChars);
    while (!strCut.IsEmpty() && pDC->GetTextExtent(strCut + "...").cx + nOffset > nWidth)
        strCut = strCut.Left(strCut.GetLength() - 1);
    return strCut + "...";
}

void CSuperGridCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Measured on a memory DC: a list has no drawing surface of its own to ask.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HGDIOBJ)hListFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc.m_hDC, hOld);
    // The font's line height plus 6 pixels: a font 13 high without external leading gives rows of
    // 19.
    lpMeasureItemStruct->itemHeight = UINT(tm.tmHeight + tm.tmExternalLeading + 6);
}

// The box is centred half an image width left of the item's image. With 16 by 16 images, depth 1
// and a row at (0, 0) that is 20 high, the centre is (8, 10) and the box 11 by 11 from (3, 5).
// Painting and hit testing share this rectangle, so they cannot drift apart. A missing row gives
// an empty one, which contains no point.
CRect CSuperGridCtrl::rcPlusMinus(int nRow) const
{
    CTreeItem* pItem = pGetTreeItem(nRow);
    CRect rcRow;
    if (!pItem || !GetItemRect(nRow, &rcRow, LVIR_BOUNDS))
        return CRect(0, 0, 0, 0);
    const int x = pItem->nDepth * nImageWidth + rcRow.left - nImageWidth / 2;
    const int y = rcRow.top + rcRow.Height() / 2;
    const int w = nImageWidth / 2 + 3, h = nImageHeight / 2 + 3;
    return CRect(x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h);
}

void CSuperGridCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HIMAGELIST hSmall = GetImageList(LVSIL_SMALL);
    // Focus and selection notices without ODA_DRAWENTIRE are ignored, and without a small image
    // list nothing is painted.
    if (!lpDrawItemStruct || !(lpDrawItemStruct->itemAction & ODA_DRAWENTIRE) || !hSmall)
        return;
    const int nRow = int(lpDrawItemStruct->itemID);
    char szText[260] = {};
    LVITEM lvi{};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_INDENT | LVIF_PARAM;
    lvi.iItem = nRow;
    lvi.pszText = szText;
    lvi.cchTextMax = sizeof(szText);
    lvi.stateMask = 0xFFFF;
    if (!GetItem(&lvi))
        return;
    auto* pItem = reinterpret_cast<CTreeItem*>(lvi.lParam);
    if (!pItem)
        return;
    const int nImage = nGetItemImage(pItem);
    // A changed image is written back to the list, since vDrawTreeColumn and pCreateDragImage read
    // it from there.
    if (nImage != -1 && nImage != lvi.iImage) {
        LVITEM img{};
        img.mask = LVIF_IMAGE;
        img.iItem = nRow;
        img.iImage = nImage;
        SetItem(&img);
        lvi.iImage = nImage;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    // The helpers change font, text colour and clipping freely; restoring the saved state puts
    // back the DC that the list handed over.
    const int nSaved = pDC->SaveDC();
    ::SelectObject(pDC->m_hDC, (HGDIOBJ)hListFont());
    const CRect rcRow(lpDrawItemStruct->rcItem);
    const bool bSelected = (lvi.state & LVIS_SELECTED) != 0;
    pDC->SetBkMode(TRANSPARENT);
    vDrawTreeColumn(pDC, nRow, pItem, rcRow, bSelected, lvi.state);
    vDrawCells(pDC, nRow, pItem, rcRow, bSelected);
    pDC->RestoreDC(nSaved);
}

// Paints column 0 in layers: image, tree lines, plus/minus box, label background, check box, text
// and frame. The box has to follow the lines because it covers the point where they meet.
void CSuperGridCtrl::vDrawTreeColumn(CDC* pDC, int nRow, CTreeItem* pItem, const CRect& rcRow, bool bSelected,
                                     UINT nState)
{
    CRect rcCol0;
    GetSubItemRect(nRow, 0, LVIR_LABEL, rcCol0);
    const int w = nImageWidth, h = nImageHeight;
    const int xLevel = pItem->nDepth * w + rcRow.left - w / 2;
    const int yMid = rcRow.top + rcRow.Height() / 2;
    const bool bParent = !pItem->childList.IsEmpty();

    if (bParent) {
        const int xImg = pItem->nDepth * w + rcRow.left;
        const int yImg = rcRow.top + (rcRow.Height() - h) / 2;
        if (xImg < rcCol0.right) {
            const int nSaved = pDC->SaveDC();
            // The image is clipped when the column is too narrow for it, or it would run into the
            // next column.
            if (xImg + w > rcCol0.right)
                pDC->IntersectClipRect(rcCol0.left, rcRow.top, rcCol0.right, rcRow.bottom);
            UINT nStyle = ILD_TRANSPARENT | ((nState & LVIS_DROPHILITED) ? ILD_BLEND50 : 0);
            LVITEM lvi{};
            lvi.mask = LVIF_IMAGE;
            lvi.iItem = nRow;
            GetItem(&lvi);
            ImageList_Draw(GetImageList(LVSIL_SMALL), lvi.iImage, pDC->m_hDC, xImg, yImg, nStyle);
            pDC->RestoreDC(nSaved);
        }
    }

    // Tree lines: the item's own level, then each ancestor's.
    CPen penLine(PS_SOLID, 1, supergrid::crTreeLine);
    CPen* pOldPen = pDC->SelectObject(&penLine);
    if (pItem->pParentNode) {
        const int xEnd = std::min(xLevel + w / 2, int(rcCol0.right));
        pDC->MoveTo(xLevel, yMid);
        pDC->LineTo(xEnd, yMid);
        pDC->MoveTo(xLevel, rcRow.top);
        // The line stops at the row's middle for a last child and runs on to the next sibling
        // otherwise.
        pDC->LineTo(xLevel, supergrid::bIsLastChild(pItem) ? yMid : int(rcRow.bottom));
        // An ancestor gets a line through this row if it still has a sibling further down. The
        // root is left out by the loop's condition. With images 16 wide, an item of depth 3 has
        // its own line at x = 40 and its parent's at x = 24.
        for (CTreeItem* a = pItem->pParentNode; a && a->pParentNode; a = a->pParentNode) {
            if (supergrid::bIsLastChild(a))
                continue;
            const int x = a->nDepth * w + rcRow.left - w / 2;
            pDC->MoveTo(x, rcRow.top);
            pDC->LineTo(x, rcRow.bottom);
        }
    }
    if (bParent && !pItem->bCollapsed) {
        // One level to the right is where the children's line runs, so this short piece in the
        // lowest quarter of the row joins the parent to it.
        const int x = xLevel + w;
        pDC->MoveTo(x, rcRow.bottom - rcRow.Height() / 4);
        pDC->LineTo(x, rcRow.bottom);
    }
    pDC->SelectObject(pOldPen);

    if (bParent) {
        CRect rcBox = rcPlusMinus(nRow);
        pDC->FillSolidRect(&rcBox, RGB(255, 255, 255));
        CBrush brFrame(supergrid::crBoxFrame);
        pDC->FrameRect(&rcBox, &brFrame);
        CPen penSign(PS_SOLID, 1, RGB(0, 0, 0));
        pOldPen = pDC->SelectObject(&penSign);
        const int cx = rcBox.left + rcBox.Width() / 2, cy = rcBox.top + rcBox.Height() / 2;
        // LineTo leaves out its end point, so going from cx - 2 to cx + 3 paints five pixels
        // centred on cx. The upright stroke, which turns minus into plus, is drawn for a collapsed
        // item.
        pDC->MoveTo(cx - 2, cy);
        pDC->LineTo(cx + 3, cy);
        if (pItem->bCollapsed) {
            pDC->MoveTo(cx, cy - 2);
            pDC->LineTo(cx, cy + 3);
        }
        pDC->SelectObject(pOldPen);
    }

    const int xLabel = nLabelLeft(nRow, pItem);
    CRect rcLabel(xLabel, rcRow.top, std::max(xLabel, int(rcCol0.right)), rcRow.bottom);
    // The label has the plain window background even when selected; the selection shows as a frame
    // round the current cell.
    pDC->FillSolidRect(&rcLabel, GetSysColor(COLOR_WINDOW));

    if (!bParent && (GetExtendedStyle() & LVS_EX_CHECKBOXES)) {
        const int n = std::min(13, rcRow.Height() - 2);
        CRect rcCheck(pItem->nDepth * w + rcRow.left + 1, yMid - n / 2, 0, 0);
        rcCheck.right = rcCheck.left + n;
        rcCheck.bottom = rcCheck.top + n;
        DrawFrameControl(pDC->m_hDC, &rcCheck, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(nRow) ? DFCS_CHECKED : 0));
    }

    CRect rcText = rcLabel;
    rcText.left += 2;
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const CString strLabel = strFitText(pDC, pItem->pInfo->strText, rcText.Width(), 0);
    pDC->DrawText(strLabel, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);

    if (bSelected && nGetCurrentColumnIndex() == 0 && !bDragging) {
        // The dotted frame inverts what is under it, so it shows on any colour.
        const CSize ext = pDC->GetTextExtent(strLabel);
        CRect rcFrame(rcText.left - 1, rcRow.top + 1, std::min(int(rcText.left) + ext.cx + 2, int(rcCol0.right)),
                      rcRow.bottom - 1);
        LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
        CPen penDot(PS_COSMETIC | PS_ALTERNATE, 1, &lb);
        CPen* pOld = pDC->SelectObject(&penDot);
        const int nOldRop = pDC->SetROP2(R2_NOT);
        // With R2_NOT a pixel drawn twice would return to its old colour. As LineTo omits its end
        // point, each corner is drawn once, by the side that starts there.
        pDC->MoveTo(rcFrame.left, rcFrame.top);
        pDC->LineTo(rcFrame.right - 1, rcFrame.top);
        pDC->LineTo(rcFrame.right - 1, rcFrame.bottom - 1);
        pDC->LineTo(rcFrame.left, rcFrame.bottom - 1);
        pDC->LineTo(rcFrame.left, rcFrame.top);
        pDC->SetROP2(nOldRop);
        pDC->SelectObject(pOld);
    }
}

// Paints columns 1 and up. The control frames appear on leaves alone; a parent row shows its cell
// texts without them.
void CSuperGridCtrl::vDrawCells(CDC* pDC, int nRow, CTreeItem* pItem, const CRect&, bool bSelected)
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    const int nColumns = nGetColumnCount();
    const int nCurrent = nGetCurrentColumnIndex();
    const bool bLeaf = pItem->childList.IsEmpty();
    const bool bOff = bRowIsOff(nRow) != FALSE;
    for (int c = 1; c < nColumns; ++c) {
        CRect rcCell;
        if (!GetSubItemRect(nRow, c, LVIR_LABEL, rcCell))
            continue;
        CRect rcTest;
        // Cells outside the clip box are skipped; an empty clip box switches the test off, so all
        // cells are painted.
        if (!rcTest.IntersectRect(&rcCell, &rcClip) && !rcClip.IsRectEmpty())
            continue;
        CItemInfo::CONTROLTYPE type = CItemInfo::readonly;
        const bool bTyped = pItem->pInfo->bGetControlType(c, type);
        if (bLeaf && bTyped) {
            if (supergrid::bIsTextType(type)) {
                CRect rcEdge = rcCell;
                rcEdge.DeflateRect(2, 2);
                DrawEdge(pDC->m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
            } else if (type == CItemInfo::combobox) {
                CRect rcEdge = rcCell;
                rcEdge.DeflateRect(1, 1);
                DrawEdge(pDC->m_hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
                const int nButton = GetSystemMetricsForDpi(SM_CYVSCROLL, ::GetDpiForWindow(m_hWnd));
                CRect rcButton(rcCell.right - 2 - nButton, rcCell.top + 2, rcCell.right - 2, rcCell.bottom - 2);
                DrawFrameControl(pDC->m_hDC, &rcButton, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
            } else if (type == CItemInfo::checkbox) {
                // The box is 13 pixels or the cell height less 2, whichever is smaller, and is
                // centred. In a cell 60 by 20 it starts 23 from the left and 3 from the top.
                const int n = std::min(13, rcCell.Height() - 2);
                CRect rcCheck(rcCell.left + (rcCell.Width() - n) / 2, rcCell.top + (rcCell.Height() - n) / 2, 0, 0);
                rcCheck.right = rcCheck.left + n;
                rcCheck.bottom = rcCheck.top + n;
                DrawFrameControl(pDC->m_hDC, &rcCheck, DFC_BUTTON,
                                 DFCS_BUTTONCHECK | (pItem->pInfo->bCellCheck ? DFCS_CHECKED : 0));
            }
        }
        const CString strCell = GetItemText(nRow, c);
        if (!strCell.IsEmpty()) {
            LVCOLUMN col{};
            col.mask = LVCF_FMT;
            GetColumn(c, &col);
            UINT nAlign = DT_LEFT;
            if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
                nAlign = DT_CENTER;
            else if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
                nAlign = DT_RIGHT;
            const bool bList = bLeaf && bTyped && type == CItemInfo::combobox;
            // The 12 matches the 6 pixels taken off each side below: a cell 100 wide leaves 88 for
            // text. A combobox text is not shortened with dots; DrawText clips it at the
            // rectangle.
            const CString strShown = bList ? strCell : strFitText(pDC, strCell, rcCell.Width(), 12);
            CRect rcText = rcCell;
            rcText.DeflateRect(6, 0);
            pDC->SetTextColor(GetSysColor(bOff ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
            pDC->DrawText(strShown, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | nAlign);
        }
        if (bSelected && c == nCurrent && !bDragging)
            pDC->DrawFocusRect(&rcCell);
    }
}

void CSuperGridCtrl::vRedrawRow(int nRow)
{
    if (nRow >= 0 && nRow < GetItemCount())
        RedrawItems(nRow, nRow);
}

// ---- mouse and keys -------------------------------------------------------------------------

bool CSuperGridCtrl::bHitBoxes(CPoint point, bool& bOnCheck)
{
    // Acts on the hit as well as reporting it. A plus/minus hit returns true; a check box hit
    // returns false with bOnCheck set, so a caller that must stop on both has to test both.
    bOnCheck = false;
    LVHITTESTINFO ht{};
    ht.pt = point;
    SubItemHitTest(&ht);
    CTreeItem* pItem = pGetTreeItem(ht.iItem);
    if (!pItem)
        return false;
    // Only leaves show their check box; a parent row's place is its folder.
    if ((ht.flags & LVHT_ONITEMSTATEICON) && (GetExtendedStyle() & LVS_EX_CHECKBOXES) &&
        pItem->childList.IsEmpty()) {
        vSetRowCheck(ht.iItem, !GetCheck(ht.iItem));
        bOnCheck = true;
        return false;
    }
    if (!pItem->childList.IsEmpty() && rcPlusMinus(ht.iItem).PtInRect(point)) {
        vToggleExpand(ht.iItem);
        return true;
    }
    return false;
}

void CSuperGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    LVHITTESTINFO ht{};
    ht.pt = point;
    SubItemHitTest(&ht);
    if (ht.iItem < 0) {
        CListCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    bool bOnCheck = false;
    if (bHitBoxes(point, bOnCheck) || bOnCheck)
        return;
    const int nCount = nGetColumnCount();
    // At least one entry, so the array pointer is valid even for a list without columns.
    std::vector<int> order(size_t(std::max(1, nCount)));
    for (int i = 0; i < nCount; ++i)
        order[size_t(i)] = i;
    GetColumnOrderArray(order.data(), nCount);
    // The reverse of nGetCurrentColumnIndex: finds the screen position of the column that was hit.
    for (int i = 0; i < nCount; ++i)
        if (order[size_t(i)] == ht.iSubItem)
            nCurColumn = i;
    vMakeColumnVisible(ht.iSubItem);
    // The row is selected here as well, so the grid's state never waits
    // for the toolkit's own handling of the press.
    SetItemState(ht.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CListCtrl::OnLButtonDown(nFlags, point);
    // The base handler can run other message code, which may have destroyed the window; nothing of
    // the grid may be used then.
    if (!::IsWindow(m_hWnd))
        return;
    // The editor opens after the base handling of the press. It uses the row and column found
    // before, since vMakeColumnVisible may have scrolled another cell under the pointer.
    nOnCellClick(nFlags, point, &ht);
    vRedrawRow(ht.iItem);
}

void CSuperGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nColumn = nGetCurrentColumnIndex();
    const int nRow = HitTest(point);
    if (nColumn != 0 && nRow >= 0) {
        CItemInfo::CONTROLTYPE type;
        const bool bTyped = bGetCellType(nRow, nColumn, type);
        // Read-only and checkbox cells swallow the double-click, so the list does not go on to
        // send NM_DBLCLK for it.
        if (bTyped && (type == CItemInfo::readonly || type == CItemInfo::checkbox))
            return;
        CTreeItem* pItem = pGetTreeItem(nRow);
        if (pItem && pItem->childList.IsEmpty() && !bRowIsOff(nRow)) {
            if (nCurColumn == 0)
                pEditLabel(nRow);
            else
                pEditCell(nRow, nColumn, -1);
            return;
        }
    }
    // Reached for column 0, parent rows and rows switched off. The default handling sends
    // NM_DBLCLK, which leads to OnDblClickList.
    CListCtrl::OnLButtonDblClk(nFlags, point);
}

void CSuperGridCtrl::OnDblClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pAct = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    bool bOnCheck = false;
    // The second press of a double-click does not arrive as a button-down, so the boxes are tested
    // here again; two quick clicks on a plus/minus box thus toggle it twice.
    if (bHitBoxes(pAct->ptAction, bOnCheck))
        return;
    const int nRow = nGetSelectedRow();
    CTreeItem* pItem = pGetTreeItem(nRow);
    if (pItem && !pItem->childList.IsEmpty())
        vToggleExpand(nRow);
}

void CSuperGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Taking the focus first means that an open cell editor loses it before the cells move away
    // beneath it.
    if (GetFocus() != this)
        SetFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CSuperGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (GetFocus() != this)
        SetFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CSuperGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Keys meant for a child window, such as an open cell editor, carry another window handle and
    // pass untouched.
    if (pMsg->hwnd != m_hWnd || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR))
        return CListCtrl::PreTranslateMessage(pMsg);
    const int nRow = nGetSelectedRow();
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT)) {
        const int nCount = nGetColumnCount();
        // The arrow keys move the current cell by screen position and stop at both ends: with four
        // columns, Right at position 3 stays at 3. Returning TRUE keeps the list from scrolling
        // sideways on the same key.
        nCurColumn = std::clamp(nCurColumn + (pMsg->wParam == VK_LEFT ? -1 : 1), 0, std::max(0, nCount - 1));
        vMakeColumnVisible(nGetCurrentColumnIndex());
        vRedrawRow(nRow);
        return TRUE;
    }
    // Space is taken at key-down and left out of the character test, so it opens the editor with
    // the old text instead of typing a blank over it.
    const bool bOpenKey = pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_F2);
    const bool bChar = pMsg->message == WM_CHAR && pMsg->wParam >= 0x20 && pMsg->wParam != ' ';
    CTreeItem* pItem = pGetTreeItem(nRow);
    const int nColumn = nGetCurrentColumnIndex();
    CItemInfo::CONTROLTYPE type;
    // An editor opens on leaves, in text cells outside column 0. The type is looked up before
    // bIsTextType reads it, so the order of the tests matters.
    if ((bOpenKey || (bChar && bAcceptChar(UINT(pMsg->wParam)))) && pItem && nColumn != 0 &&
        pItem->childList.IsEmpty() && bGetCellType(nRow, nColumn, type) && supergrid::bIsTextType(type)) {
        if (bRowIsOff(nRow)) {
            // A switched-off row takes no edit by Space or F2; typing a
            // value switches it on.
            if (bOpenKey)
                return TRUE;
            vSetRowCheck(nRow, TRUE);
        }
        // Typing 5 in a numeric cell passes 53 here, and the editor starts with "5" in place of
        // the old value.
        pEditCell(nRow, nColumn, bOpenKey ? -1 : int(pMsg->wParam));
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

void CSuperGridCtrl::OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pKey = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR);
    const int nRow = nGetSelectedRow();
    CTreeItem* pItem = pGetTreeItem(nRow);
    if (!pItem)
        return;
    const int nColumn = nGetCurrentColumnIndex();
    CItemInfo::CONTROLTYPE type;
    const bool bTyped = bGetCellType(nRow, nColumn, type);
    switch (pKey->wVKey) {
    case VK_SPACE:
        // Space takes the first case that fits: flip a checkbox cell, toggle a parent row, else
        // flip the row's check. On text cells of leaves it does not get this far, because
        // PreTranslateMessage has used it.
        if (bTyped && type == CItemInfo::checkbox) {
            pItem->pInfo->bCellCheck = !pItem->pInfo->bCellCheck;
            vRedrawRow(nRow);
        } else if (!pItem->childList.IsEmpty()) {
            vToggleExpand(nRow);
        } else if (GetExtendedStyle() & LVS_EX_CHECKBOXES) {
            vSetRowCheck(nRow, !GetCheck(nRow));
        }
        break;
    case VK_DELETE:
        if (pItem->childList.IsEmpty() && bTyped && supergrid::bIsTextType(type)) {
            // Cleared in the list for painting and in the info so that the old text does not
            // return when the row is built again.
            SetItemText(nRow, nColumn, "");
            pItem->pInfo->vSetColumnText(nColumn, CString());
            vRedrawRow(nRow);
        }
        break;
    case VK_MULTIPLY: {
        int nLast = nRow;
        vSetRedraw(false);
        vExpandSubtree(pItem, nLast);
        vSetRedraw(true);
        EnsureVisible(nLast, FALSE);
        break;
    }
    case VK_ADD:
        if (pItem->bCollapsed) {
            vSetRedraw(false);
            nExpandNode(pItem, nRow);
            vSetRedraw(true);
        }
        break;
    case VK_SUBTRACT:
        // vCollapseNode switches painting off and on itself, unlike nExpandNode, whose callers do
        // it.
        vCollapseNode(pItem);
        break;
    default:
        break;
    }
}

// ---- drag and drop --------------------------------------------------------------------------

void CSuperGridCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pList = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (!bDragEnabled || !pGetTreeItem(pList->iItem))
        return;
    nDragRow = pList->iItem;
    nDropRow = -1;
    // The item is kept as well as its row, because branches that open during the drag shift the
    // row numbers.
    m_pDragItem = pGetTreeItem(nDragRow);
    delete m_pDragImage;
    m_pDragImage = pCreateDragImage(nDragRow);
    if (m_pDragImage) {
        CRect rcRow;
        GetItemRect(nDragRow, &rcRow, LVIR_BOUNDS);
        // The hot spot is the pointer's offset within the row, so the picture keeps its place
        // under the pointer.
        m_pDragImage->BeginDrag(0, CPoint(pList->ptAction.x - rcRow.left, pList->ptAction.y - rcRow.top));
        CImageList::DragEnter(this, pList->ptAction);
    }
    // Capture brings the moves and the button release here even outside the window. OnMouseMove
    // and OnTimer take its loss as a cancelled drag.
    SetCapture();
    bDragging = TRUE;
}

// Undoes what the drag shows and holds, but leaves nDropRow and m_pDragItem, which OnLButtonUp
// still needs after this call. The picture must be taken off the screen before it is deleted.
void CSuperGridCtrl::vEndDrag()
{
    KillTimer(nTimerAutoScroll);
    if (m_pDragImage) {
        CImageList::DragLeave(this);
        CImageList::EndDrag();
        delete m_pDragImage;
        m_pDragImage = nullptr;
    }
    if (GetCapture() == this)
        ReleaseCapture();
    SetItemState(-1, 0, LVIS_DROPHILITED);
    bDragging = FALSE;
}

void CSuperGridCtrl::vCancelDrag()
{
    vEndDrag();
    nDropRow = -1;
    m_pDragItem = nullptr;
    Invalidate();
}

void CSuperGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!bDragging) {
        CListCtrl::OnMouseMove(nFlags, point);
        return;
    }
    // Each move stops the timer and may start it again, so scrolling or opening a branch begins
    // once the pointer has rested for 300 ms.
    KillTimer(nTimerAutoScroll);
    // A negative key state means that the key is down: another mouse button or Escape cancels the
    // drag.
    if (GetCapture() != this || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0 ||
        GetKeyState(VK_ESCAPE) < 0) {
        vCancelDrag();
        return;
    }
    if (m_pDragImage)
        CImageList::DragMove(point);
    nDropRow = HitTest(point);
    SetItemState(-1, 0, LVIS_DROPHILITED);
    if (nDropRow >= 0)
        SetItemState(nDropRow, LVIS_DROPHILITED, LVIS_DROPHILITED);
    CRect rcClient;
    GetClientRect(&rcClient);
    CTreeItem* pDrop = pGetTreeItem(nDropRow);
    // The timer starts within one image height of the upper or lower edge, or over a collapsed
    // branch.
    if (point.y < rcClient.top + nImageHeight || point.y > rcClient.bottom - nImageHeight ||
        (pDrop && pDrop->bCollapsed && !pDrop->childList.IsEmpty()))
        SetTimer(nTimerAutoScroll, 300, nullptr);
}

void CSuperGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != nTimerAutoScroll) {
        CListCtrl::OnTimer(nIDEvent);
        return;
    }
    if (GetCapture() != this) {
        vCancelDrag();
        return;
    }
    // Armed again up front, so scrolling goes on for as long as the pointer rests at the edge.
    SetTimer(nTimerAutoScroll, 300, nullptr);
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcRow;
    GetItemRect(std::max(0, GetTopIndex()), &rcRow, LVIR_BOUNDS);
    const int nLine = std::max(1, rcRow.Height());
    const int nTopBefore = GetTopIndex();
    if (pt.y < rcClient.top + nImageHeight || pt.y > rcClient.bottom - nImageHeight) {
        // The drag picture is taken off while the list scrolls beneath it and shown again
        // afterwards, or it would leave traces.
        if (m_pDragImage)
            CImageList::DragLeave(this);
        Scroll(CSize(0, pt.y < rcClient.top + nImageHeight ? -nLine : nLine));
        if (m_pDragImage)
            CImageList::DragEnter(this, pt);
    }
    // The list did scroll, so the next tick carries on. At the end of the list the top row stays
    // the same and the code goes on to the branch under the pointer.
    if (GetTopIndex() != nTopBefore) {
        if (m_pDragImage)
            CImageList::DragMove(pt);
        return;
    }
    KillTimer(nTimerAutoScroll);
    nDropRow = HitTest(CPoint(pt));
    CTreeItem* pDrop = pGetTreeItem(nDropRow);
    if (pDrop && pDrop->bCollapsed && !pDrop->childList.IsEmpty()) {
        vSetRedraw(false);
        const int nLast = nExpandNode(pDrop, nDropRow);
        // The new rows may have pushed the dragged item down, so its row is read again.
        if (m_pDragItem)
            nDragRow = m_pDragItem->nRow;
        EnsureVisible(nLast, FALSE);
        vSetRedraw(true);
    }
}

void CSuperGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!bDragging) {
        CListCtrl::OnLButtonUp(nFlags, point);
        return;
    }
    // The drag is closed before the move, so bDragging is off and the selected cell's frame is
    // painted again.
    vEndDrag();
    if (m_pDragItem)
        nDragRow = m_pDragItem->nRow;
    if (bCanDrop(nDragRow, nDropRow))
        vMoveRow(nDragRow, nDropRow);
    m_pDragItem = nullptr;
    nDragRow = nDropRow = -1;
}

bool CSuperGridCtrl::bCanDrop(int nFrom, int nTo)
{
    // A drop inserts before the target, so the row directly below the dragged one is refused:
    // dropping row 3 on row 4 would leave it where it is.
    if (nTo < 0 || nTo == nFrom || nTo == nFrom + 1 || nTo >= GetItemCount())
        return false;
    CTreeItem* pDrag = pGetTreeItem(nFrom);
    CTreeItem* pDrop = pGetTreeItem(nTo);
    // A move stays among siblings and takes leaves alone, which is why vMoveRow has no children to
    // carry over.
    if (!pDrag || !pDrop || pDrag == pRootNode || pDrop == pDrag->pParentNode ||
        pDrag->pParentNode != pDrop->pParentNode || !pDrag->childList.IsEmpty())
        return false;
    for (CTreeItem* a = pDrop; a; a = a->pParentNode)
        if (a == pDrag)
            return false;
    return true;
}

void CSuperGridCtrl::vMoveRow(int nFrom, int nTo)
{
    CTreeItem* pDrag = pGetTreeItem(nFrom);
    CTreeItem* pDrop = pGetTreeItem(nTo);
    if (!pDrag || !pDrop)
        return;
    CWaitCursor wait;
    vSetRedraw(false);
    // Both items were looked up before this, as the insertion shifts the rows. Dragging row 4 to
    // row 2 puts the copy at 2 and the original at 5; pInsertNode renumbers, so vRemoveNode then
    // deletes the right row.
    CTreeItem* pCopy = pInsertNode(pDrag->pParentNode, pCopyItemInfo(pDrag->pInfo), TRUE, TRUE, pDrop);
    // Frees the old info too, so pCopyItemInfo must not hand back the same object it was given.
    vRemoveNode(pDrag, TRUE);
    vRenumberRows();
    if (pCopy && pCopy->nRow >= 0)
        SetItemState(pCopy->nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    vSetRedraw(true);
}
