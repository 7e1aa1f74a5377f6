// The owner-drawn menu kit: a menu whose items carry an icon beside their
// text. Popups appended through it are menu objects it owns. Once a built
// menu is converted to owner-drawn, the owner's item measuring and menu
// characters are answered by the menu itself.
#pragma once

#include "platform/afx/ui/AfxMenu.h"

#include <map>
#include <memory>
#include <vector>

class BCMenu : public CMenu
{
public:
    BCMenu();
    ~BCMenu() override;

    // A command (nIconNormal: resource bitmap of its icon, -1 for none) or,
    // with MF_SEPARATOR, a separator.
    BOOL AppendODMenu(LPCTSTR lpszText, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0, int nIconNormal = -1);
    // A popup item with that text; the new popup is filled through the
    // returned object, which this menu owns.
    BCMenu* AppendODPopupMenu(LPCTSTR lpszText);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // This menu becomes a copy of the menu resource: its items, separators
    // and popups with their texts, ids and states, popups built through
    // this kit. False when the resource library has no such menu.
    BOOL LoadMenu(UINT nIDResource);
    // Items whose command is a button of the toolbar resource take that
    // button's image of the bitmap strip; false without such a toolbar.
    BOOL LoadToolbar(UINT nToolBar, UINT nBitmap);
    // The popup built through this kit (or one of its popups) with the
    // handle; null when none is.
    BCMenu* pFindPopup(HMENU hMenu);
    // The bitmap strip an item's image is taken from; 0 for none.
    UINT nGetIconBitmap(UINT nID) const;
    // Marks every item, in the popups too, as drawn by this kit, and puts
    // each item's toolbar image beside it.
    void ConvertMenu();
    // The images of a popup of this menu, also of items added to it since
    // the menu was converted; nothing for a popup the kit did not build.
    void UpdateMenu(CMenu* pPopup);
    bool bIsOwnerDrawn() const { return m_bOwnerDrawn; }
    int nGetIcon(UINT nID) const;
    // Whether a command item of this menu or its popups has the id.
    bool bHasItem(UINT nID) const;

    // An item's size: its text at the menu font's height plus the icon.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
    // A menu character: MAKELRESULT(position, MNC_EXECUTE) for the item
    // whose mnemonic it is, 0 when none has it.
    LRESULT FindKeyboardShortcut(UINT nChar, UINT nFlags, CMenu* pMenu);

    // Destroying the menu also lets go of the popups built through it.
    BOOL DestroyMenu();

private:
    struct Item
    {
        UINT nID;
        int nIcon;
        UINT nBitmap = 0;
    };
    // One button image of a toolbar's bitmap strip.
    struct ToolbarImage
    {
        UINT nBitmap;
        int nIndex;
        SIZE size;
    };
    void vCopyItems(const CMenu& source);
    void vSetIcon(UINT nID, int nIcon, UINT nBitmap);
    void vApplyImages(const std::map<UINT, ToolbarImage>& mapImages);
    std::vector<Item> m_items;
    std::map<UINT, ToolbarImage> m_mapToolbarImages;
    std::vector<std::unique_ptr<BCMenu>> m_popups;
    bool m_bOwnerDrawn = false;
};

#ifndef MNC_IGNORE
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3
#endif
