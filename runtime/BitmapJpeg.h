// A bitmap written as a JPEG file (the picture of the 3D view).
#pragma once

#include "platform/afx/AfxString.h"

struct BITMAP;
struct RGBQUAD;

// True when the error text stays empty. Rows run bottom-up, 4-byte aligned;
// bitmaps of 1, 4 and 8 bits take their colours from the palette.
bool bWriteBitmapJpeg(const BITMAP& bm, const RGBQUAD* pPalette, int nPaletteSize, int nQuality, LPCTSTR lpszPath,
                      CString* pError);
