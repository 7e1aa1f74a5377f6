// Toolbar pictures: PNG resources of the resource library, sized for the
// DPI of the window that shows them.
#pragma once

#include "platform/win32/WinTypes.h"

class CBitmap;
class CDC;

// The PNG of bitmap resource nBitmapId from whichever module holds it, at
// the DPI of pDC; false when no module holds it or it cannot be read.
BOOL bLoadToolbarPng(UINT nBitmapId, CBitmap& bitmap, CDC* pDC);
