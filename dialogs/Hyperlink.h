// Any static text of any dialog as a link: dark blue text, a pointing cursor,
// clicks reaching the dialog as STN_CLICKED commands, and an underlined font
// while the pointer is over it. All state lives in properties of the two
// windows, so no class object is needed.
#pragma once

#include "platform/win32/WinTypes.h"

BOOL bConvertStaticToHyperlink(HWND hCtrl);
BOOL bConvertDlgItemToHyperlink(HWND hDlg, int nID);

// The link's window properties by their stored names ("_Hyperlink_..."):
// null when the window has none of that name.
HANDLE GetHyperlinkProp(HWND hWnd, LPCTSTR lpszName);

#define HYPERLINK_COLOUR RGB(0, 0, 192)
