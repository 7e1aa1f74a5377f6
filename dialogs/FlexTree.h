// A tree grid with folder images whose cells are read-only, drop-down lists
// or check boxes: the base of the print tree. The parts it shares with the
// truss query tree (folder images, full copies of rows, the drop-down list
// on a cell, Enter on a cell) live in namespace flextree so both trees use
// one piece of code.
#pragma once

#include "dialogs/SuperGridCtrl.h"

#include "platform/afx/ui/AfxDCImage.h"

class CComboInListView;

namespace flextree {

enum { nIdDropList = 4661, nIdFolderBitmap = 414 };
// The pictures of bitmap 414, in strip order.
enum { nImageOpenFolder = 0, nImageClosedFolder = 1, nImageDot = 2 };

// Text, row check, column texts, control types and list entries; neither
// the tag nor the cell check.
CItemInfo* pCopyFullInfo(const CItemInfo* pInfo);
// Closed folder for a collapsed parent, open folder for an expanded one,
// the dot for a leaf.
int nFolderImage(const CSuperGridCtrl::CTreeItem* pItem);
// Makes the image list from bitmap 414 and gives it to the grid as its
// small images; false when either fails.
BOOL bAttachFolderImages(CSuperGridCtrl& grid, CImageList& images);
CComboInListView* pOpenDropList(CSuperGridCtrl& grid, int nRow, int nColumn, CStringList* pEntries);
// A cell's drop-down list opens through the tree's own pDropList.
using PDropListFn = CComboInListView* (*)(CSuperGridCtrl& grid, int nRow, int nColumn, CStringList* pEntries);
template <class TTree>
CComboInListView* pDropListOf(CSuperGridCtrl& grid, int nRow, int nColumn, CStringList* pEntries)
{
    return static_cast<TTree&>(grid).pDropList(nRow, nColumn, pEntries);
}
// Enter on a list cell opens its drop-down, on a read-only cell it does
// nothing; true when the key was taken.
bool bTakeEnter(CSuperGridCtrl& grid, MSG* pMsg, PDropListFn pfnDropList);
// The clicked cell's drop-down list opens; with bToggleCheck a check-box
// cell flips. Returns the cell's control type, -1 for none.
int nClickCell(CSuperGridCtrl& grid, LVHITTESTINFO* pHit, bool bToggleCheck, PDropListFn pfnDropList);

} // namespace flextree

class CFlexTree : public CSuperGridCtrl
{
public:
    CFlexTree() = default;

    CImageList imageList;

    CItemInfo* pCopyItemInfo(CItemInfo* pInfo) override { return flextree::pCopyFullInfo(pInfo); }
    int nGetItemImage(CTreeItem* pItem) override { return flextree::nFolderImage(pItem); }
    COLORREF crGetCellColour() override { return RGB(0xC0, 0x00, 0x00); }
    int nOnCellClick(UINT nFlags, CPoint point, LVHITTESTINFO* pHit) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CComboInListView* pDropList(int nRow, int nColumn, CStringList* pEntries)
    {
        return flextree::pOpenDropList(*this, nRow, nColumn, pEntries);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
    void PreSubclassWindow() override;
};
