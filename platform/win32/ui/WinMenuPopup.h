// Popup menus tracked at a point: the menu is shown, the owner hears
// WM_INITMENUPOPUP for each popup about to open, and the chosen command is
// returned or posted to the owner as WM_COMMAND.
#pragma once

#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L

struct TPMPARAMS
{
    UINT cbSize;
    RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

// With TPM_RETURNCMD the chosen id (0 when the menu was dismissed);
// otherwise nonzero when the menu was shown.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
BOOL EndMenu();

// Consulted before a popup is shown: a hook that returns true has answered
// for the user, *pnId being the chosen command (0 = dismissed, as Escape),
// and nothing is shown. Tests use it, since a shown popup waits for a user.
// It is first asked with a null pnId whether it will answer, so that the
// popup and all its submenus are brought up to date before it does.
using KvPopupMenuAnswerFn = bool (*)(HMENU hMenu, HWND hOwner, UINT* pnId);
void KvSetPopupMenuAnswerHook(KvPopupMenuAnswerFn pfn);

// Runs after the owner heard WM_INITMENUPOPUP for a popup: the framework
// brings the items up to date with its command update handlers here.
using KvInitPopupMenuFn = void (*)(HWND hOwner, HMENU hPopup, UINT nIndex);
void KvSetInitPopupMenuHook(KvInitPopupMenuFn pfn);
