// Popup menus over QMenu, built from the menu data each time they open so
// that what the owner's WM_INITMENUPOPUP changed is what the user sees.
#include "platform/win32/ui/WinMenuPopup.h"

#include "platform/win32/ui/WinMenuQt_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QMenu>
#include <QPointer>

#include <string>
#include <vector>

namespace {

KvPopupMenuAnswerFn g_pfnPopupAnswer = nullptr;
KvInitPopupMenuFn g_pfnInitPopup = nullptr;
QPointer<QMenu> g_pTrackedPopup;

void popupInit(HWND hOwner, HMENU hPopup, UINT nIndex)
{
    SendMessage(hOwner, WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(nIndex, FALSE));
    if (g_pfnInitPopup)
        g_pfnInitPopup(hOwner, hPopup, nIndex);
}

void popupFill(QMenu* pQMenu, HMENU hMenu, HWND hOwner, UINT* pnChosen)
{
    kvmenu::FillHooks hooks;
    hooks.onOpen = [hOwner](HMENU hSub, UINT nIndex) { popupInit(hOwner, hSub, nIndex); };
    hooks.onChoose = [pnChosen](UINT nId) { *pnChosen = nId; };
    // The owner hears which item the pointer is on, as its status line shows prompts.
    hooks.onHover = [hOwner](HMENU hSub, UINT nItem, UINT nFlags) {
        SendMessage(hOwner, WM_MENUSELECT, MAKEWPARAM(nItem, nFlags), (LPARAM)hSub);
    };
    kvmenu::fill(pQMenu, hMenu, hooks);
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
        // An answered popup is never opened, yet the answer may name an item
        // of a submenu: every submenu is brought up to date as if opened.
        kvmenu::openTree(hMenu, 0, [hWnd](HMENU hSub, UINT nIndex) { popupInit(hWnd, hSub, nIndex); });
        g_pfnPopupAnswer(hMenu, hWnd, &nChosen);
        if (nChosen && !kvmenu::choosable(hMenu, nChosen))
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
