// A window's font at another weight, for controls that take the dialog's
// font but must not show it bold.
#pragma once

#include "platform/win32/WinTypes.h"

class CWnd;

// A new font: the window's current font with the weight replaced; null when
// the window has no font. The caller owns the font.
HFONT CreateScaledFont(CWnd* pWnd, int nWeight);
