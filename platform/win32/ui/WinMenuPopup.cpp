// Popup menus over QMenu, built from the menu data each time they open so
// that what the owner's WM_INITMENUPOPUP changed is what the user sees.
#include "platform/win32/ui/WinMenuPopup.h"

#include "platform/win32/ui/WinWindow_p.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QPointer>

#include <string>
#include <vector>

namespace {

KvPopupMenuAnswerFn g_pfnPopupAnswer = nullptr;
KvInitPopupMenuFn g_pfnInitPopup = nullptr;
QPointer<QMenu> g_pTrackedPopup;

struct PopupItem
{
    UINT nType = 0;
    UINT nState = 0;
    UINT nId = 0;
    HMENU hSub = nullptr;
    std::string strText;
};

PopupItem popupItem(HMENU hMenu, int nPos)
{
    PopupItem item;
    char sz[512] = {};
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    mii.dwTypeData = sz;
    mii.cch = sizeof sz;
    if (GetMenuItemInfo(hMenu, UINT(nPos), TRUE, &mii)) {
        item.nType = mii.fType;
        item.nState = mii.fState;
        item.nId = mii.wID;
        item.hSub = mii.hSubMenu;
        item.strText = sz;
    }
    return item;
}

bool popupItemEnabled(const PopupItem& item) { return !(item.nState & (MF_GRAYED | MF_DISABLED)); }

void popupInit(HWND hOwner, HMENU hPopup, UINT nIndex)
{
    SendMessage(hOwner, WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(nIndex, FALSE));
    if (g_pfnInitPopup)
        g_pfnInitPopup(hOwner, hPopup, nIndex);
}

// An answered popup is never opened, yet the answer may name an item of a
// submenu: every submenu is brought up to date as if the user had opened it.
void popupInitTree(HWND hOwner, HMENU hPopup, UINT nIndex)
{
    popupInit(hOwner, hPopup, nIndex);
    int n = GetMenuItemCount(hPopup);
    for (int i = 0; i < n; ++i)
        if (HMENU hSub = GetSubMenu(hPopup, i))
            popupInitTree(hOwner, hSub, UINT(i));
}

// Only an enabled command item, reached through enabled submenus, can be chosen.
bool popupChoosable(HMENU hMenu, UINT nId)
{
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        PopupItem item = popupItem(hMenu, i);
        if (!popupItemEnabled(item) || (item.nType & MF_SEPARATOR))
            continue;
        if (item.hSub ? popupChoosable(item.hSub, nId) : item.nId == nId)
            return true;
    }
    return false;
}

void popupFill(QMenu* pQMenu, HMENU hMenu, HWND hOwner, UINT* pnChosen)
{
    pQMenu->clear();
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        PopupItem item = popupItem(hMenu, i);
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
            HMENU hSub = item.hSub;
            UINT nIndex = UINT(i);
            QObject::connect(pSub, &QMenu::aboutToShow, pSub, [=] {
                popupInit(hOwner, hSub, nIndex);
                popupFill(pSub, hSub, hOwner, pnChosen);
            });
        } else {
            pAction = pQMenu->addAction(strLabel);
            UINT nId = item.nId;
            QObject::connect(pAction, &QAction::triggered, pQMenu, [=] { *pnChosen = nId; });
            if (item.nState & MF_CHECKED) {
                pAction->setCheckable(true);
                pAction->setChecked(true);
            }
        }
        pAction->setEnabled(popupItemEnabled(item));
        if (item.nState & MF_DEFAULT) {
            QFont font = pAction->font();
            font.setBold(true);
            pAction->setFont(font);
        }
    }
}

UINT popupShow(HMENU hMenu, UINT uFlags, int x, int y, HWND hOwner)
{
    UINT nChosen = 0;
    QMenu popup(kvui::widgetOf(hOwner));
    popupFill(&popup, hMenu, hOwner, &nChosen);
    QSize size = popup.sizeHint();
    if (uFlags & TPM_RIGHTALIGN)
        x -= size.width();
    else if (uFlags & TPM_CENTERALIGN)
        x -= size.width() / 2;
    if (uFlags & TPM_BOTTOMALIGN)
        y -= size.height();
    else if (uFlags & TPM_VCENTERALIGN)
        y -= size.height() / 2;
    QPointer<QMenu> pOuter = g_pTrackedPopup;
    g_pTrackedPopup = &popup;
    popup.exec(QPoint(x, y));
    g_pTrackedPopup = pOuter;
    return nChosen;
}

} // namespace

void KvSetPopupMenuAnswerHook(KvPopupMenuAnswerFn pfn) { g_pfnPopupAnswer = pfn; }
void KvSetInitPopupMenuHook(KvInitPopupMenuFn pfn) { g_pfnInitPopup = pfn; }

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    SendMessage(hWnd, WM_ENTERMENULOOP, TRUE, 0);
    UINT nChosen = 0;
    if (g_pfnPopupAnswer && g_pfnPopupAnswer(hMenu, hWnd, nullptr)) {
        popupInitTree(hWnd, hMenu, 0);
        g_pfnPopupAnswer(hMenu, hWnd, &nChosen);
        if (nChosen && !popupChoosable(hMenu, nChosen))
            nChosen = 0;
    } else {
        popupInit(hWnd, hMenu, 0);
        nChosen = popupShow(hMenu, uFlags, x, y, hWnd);
    }
    if (IsWindow(hWnd))
        SendMessage(hWnd, WM_EXITMENULOOP, TRUE, 0);
    if (uFlags & TPM_RETURNCMD)
        return BOOL(nChosen);
    // As a menu chosen from the menu bar, the command arrives through the queue.
    if (nChosen && !(uFlags & TPM_NONOTIFY) && IsWindow(hWnd))
        PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(nChosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL EndMenu()
{
    if (!g_pTrackedPopup)
        return FALSE;
    g_pTrackedPopup->close();
    return TRUE;
}
