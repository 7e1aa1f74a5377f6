// The utility library's DPI helpers: sizes on screen follow the DPI of the
// monitor that shows a window, relative to 96.
#pragma once

#include "platform/win32/WinTypes.h"

namespace BrelUtils {

// The DPI of the window's monitor (of the primary screen for no window);
// 96 for an unscaled screen.
UINT GetDPI(HWND hWnd);
// A system metric scaled for the window's DPI.
int GetSystemMetrics(int nIndex, HWND hWnd);
// A size in pixels at 96 DPI as the window's DPI wants it, rounded.
int DPIFix(int nValue, HWND hWnd);

} // namespace BrelUtils
