// Menus shown through QMenu.
#include "platform/win32/ui/WinMenuQt_p.h"

#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QMenu>

namespace kvmenu {

// Reads menu data by position and turns it into QMenu actions for the menu bar and the popup
// menus. itemAt takes a snapshot of one item, which the other functions work from. fill builds one
// level and connects each submenu to fill itself when it is about to show, after the onOpen hook
// has run. openTree and choosable do the same job without a display: the first lets the owner
// update every level, and the second then tells whether a command could be reached.
Item itemAt(HMENU hMenu, int nPos)
{
    Item item;
    // Zeroed, so that the text is an empty string when the call writes none.
    char sz[512] = {};
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP;
    mii.dwTypeData = sz;
    mii.cch = sizeof sz;
    // TRUE selects by position, not by id. On failure the defaults stay: no text, id 0, no
    // submenu.
    if (GetMenuItemInfo(hMenu, UINT(nPos), TRUE, &mii)) {
        item.nType = mii.fType;
        item.nState = mii.fState;
        item.nId = mii.wID;
        item.hSub = mii.hSubMenu;
        item.strText = sz;
        item.hbmpItem = mii.hbmpItem;
    }
    return item;
}

bool itemEnabled(const Item& item) { return !(item.nState & (MF_GRAYED | MF_DISABLED)); }

// Searches depth first and does not enter a disabled submenu, so an enabled command below one is
// not choosable. A submenu's own id is not compared.
bool choosable(HMENU hMenu, UINT nId)
{
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        Item item = itemAt(hMenu, i);
        if (!itemEnabled(item) || (item.nType & MF_SEPARATOR))
            continue;
        if (item.hSub ? choosable(item.hSub, nId) : item.nId == nId)
            return true;
    }
    return false;
}

void openTree(HMENU hPopup, UINT nIndex, const std::function<void(HMENU hSub, UINT nIndex)>& fnOpen)
{
    fnOpen(hPopup, nIndex);
    // Counted after fnOpen, which may have added or removed items. Parents come before children:
    // for a submenu at position 2, fnOpen gets the popup first and then the submenu with index 2.
    int n = GetMenuItemCount(hPopup);
    for (int i = 0; i < n; ++i)
        if (HMENU hSub = GetSubMenu(hPopup, i))
            openTree(hSub, UINT(i), fnOpen);
}

void fill(QMenu* pQMenu, HMENU hMenu, const FillHooks& hooks)
{
    pQMenu->clear();
    // clear() removes the actions but not the connections of the menu itself. As fill runs at each
    // opening, a second opening would otherwise report every hover twice.
    QObject::disconnect(pQMenu, &QMenu::hovered, nullptr, nullptr);
    // The hooks are captured by value, since the caller's FillHooks may be a local that is gone
    // when the menu is used.
    if (hooks.onHover)
        QObject::connect(pQMenu, &QMenu::hovered, pQMenu, [hMenu, hooks](QAction* pAction) {
            // The low word holds the id or position and the high word the flags: a submenu at
            // position 2 arrives as nItem 2 with MF_POPUP, a command as its id with flags 0.
            QVariant v = pAction->data();
            if (v.isValid())
                hooks.onHover(hMenu, v.toUInt() & 0xFFFF, v.toUInt() >> 16);
        });
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        Item item = itemAt(hMenu, i);
        if (item.nType & MF_SEPARATOR) {
            pQMenu->addSeparator();
            continue;
        }
        // Qt reads '&' mnemonics and a tab before the shortcut text as Windows does.
        QString strLabel = kvui::toQt(item.strText);
        QAction* pAction = nullptr;
        if (item.hSub) {
            QMenu* pSub = pQMenu->addMenu(strLabel);
            pAction = pSub->menuAction();
            pAction->setData(QVariant(uint(i) | (uint(MF_POPUP) << 16)));
            HMENU hSub = item.hSub;
            UINT nIndex = UINT(i);
            // Connected once for each new pSub. The submenu stays empty until it opens, and onOpen
            // must come before fill so that the owner's changes are included.
            QObject::connect(pSub, &QMenu::aboutToShow, pSub, [pSub, hSub, nIndex, hooks] {
                if (hooks.onOpen)
                    hooks.onOpen(hSub, nIndex);
                fill(pSub, hSub, hooks);
            });
        } else {
            pAction = pQMenu->addAction(strLabel);
            pAction->setData(QVariant(uint(item.nId & 0xFFFF)));
            UINT nId = item.nId;
            QObject::connect(pAction, &QAction::triggered, pQMenu, [nId, hooks] {
                if (hooks.onChoose)
                    hooks.onChoose(nId);
            });
            // Only checked items are made checkable; the mark is taken from the menu data again at
            // the next fill.
            if (item.nState & MF_CHECKED) {
                pAction->setCheckable(true);
                pAction->setChecked(true);
            }
        }
        if (const QImage* pImage = item.hbmpItem ? kvui::imageOfHandle(item.hbmpItem) : nullptr)
            pAction->setIcon(QIcon(QPixmap::fromImage(*pImage)));
        // For a submenu this is its menu action, so a disabled one cannot be opened.
        pAction->setEnabled(itemEnabled(item));
        if (item.nState & MF_DEFAULT) {
            QFont font = pAction->font();
            font.setBold(true);
            pAction->setFont(font);
        }
    }
}

} // namespace kvmenu
