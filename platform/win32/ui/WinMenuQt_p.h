// Private to the platform: menus shown through QMenu, for the popup menus
// and the frames' menu bars alike. A menu is built from the menu data each
// time it opens, so that what the owner changed before is what the user sees.
#pragma once

#include "platform/win32/ui/WinResource.h"

#include <functional>
#include <string>

class QMenu;

namespace kvmenu {

struct Item
{
    UINT nType = 0;
    UINT nState = 0;
    UINT nId = 0;
    HMENU hSub = nullptr;
    std::string strText;
    HBITMAP hbmpItem = nullptr;
};

Item itemAt(HMENU hMenu, int nPos);
bool itemEnabled(const Item& item);
// Whether nId is an enabled command item reached through enabled submenus:
// only such an item can be chosen.
bool choosable(HMENU hMenu, UINT nId);

// Calls fnOpen for hPopup and then for every submenu below it, as if the
// user opened each: an answer given for the user may name any of them.
void openTree(HMENU hPopup, UINT nIndex, const std::function<void(HMENU hSub, UINT nIndex)>& fnOpen);

struct FillHooks
{
    // Before a submenu opens (its handle and position in its parent).
    std::function<void(HMENU hSub, UINT nIndex)> onOpen;
    // A command item was chosen.
    std::function<void(UINT nId)> onChoose;
    // The pointer is on an item: its id (a submenu: its position) and
    // MF_POPUP for a submenu, with the menu holding it.
    std::function<void(HMENU hMenu, UINT nItem, UINT nFlags)> onHover;
};

// Puts hMenu's items into pQMenu (emptied first); submenus fill themselves
// when they open, after hooks.onOpen.
void fill(QMenu* pQMenu, HMENU hMenu, const FillHooks& hooks);

} // namespace kvmenu
