// The menu bar of a frame window: a child window along the frame's top edge
// showing the frame's menu. Before a popup of the bar opens, its owner hears
// WM_INITMENUPOPUP, so update handlers set the items the user sees; a chosen
// item reaches the owner as WM_COMMAND.
#pragma once

#include "platform/win32/ui/WinUser.h"

// A bar owned by hFrame, child id nId; null when it cannot be made.
HWND KvCreateMenuBar(HWND hFrame, UINT nId);
// Shows hMenu's popups (null: an empty bar).
void KvSetMenuBarMenu(HWND hBar, HMENU hMenu);
// A maximised document window has no caption of its own: its minimise,
// restore and close buttons sit at the bar's right end and send it the
// system commands. Null takes them away.
void KvSetMenuBarChildButtons(HWND hBar, HWND hChild);
// The bar's height for a frame cx pixels wide.
int KvMenuBarHeight(HWND hBar, int cx);
// Whether the menu's top-level items differ from what the bar shows.
BOOL KvMenuBarChanged(HWND hBar);
// The labels the bar shows, in order (without the '&' markers).
int KvMenuBarItemCount(HWND hBar);
int KvMenuBarItemText(HWND hBar, int nPos, LPSTR lpszText, int cch);
// Opens popup nPos of the bar as a click does, without showing it: the
// owner brings it up to date; then nId, when not 0, is chosen from it as a
// user would (only an enabled item can be). Returns whether nId was sent.
BOOL KvMenuBarChoose(HWND hBar, int nPos, UINT nId);
