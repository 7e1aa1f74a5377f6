// Pictures of windows and bitmaps: device-independent blocks, BMP and JPEG
// files, the clipboard and stretched or mirrored drawing.
#pragma once

#include "platform/win32/WinTypes.h"

class CBitmap;
class CDC;
class CWnd;

// A movable block with the header, colour table and bottom-up rows of the
// bitmap in the asked layout (0 bits: the bitmap's own); null for bit-field
// compression or when the rows cannot be had.
HGLOBAL hBitmapToDIB(HBITMAP hBitmap, DWORD dwCompression, HPALETTE hPalette, WORD wBitCount);
// False when the rows cannot be had or the file cannot be written.
bool bSaveBitmapBmp(LPCSTR lpszPath, HBITMAP hBitmap, CWnd* pWnd);
// Quality 100; a failure is shown to the user and gives false.
bool bSaveBitmapJpeg(LPCSTR lpszPath, HBITMAP hBitmap);
// The window's client drawing from its top-left corner, as large as the
// window's rectangle, into a new bitmap.
void vCaptureWindow(CWnd* pWnd, CBitmap* pBitmap);
// The clipboard owns the captured bitmap afterwards.
void vCopyWindowToClipboard(CWnd* pWnd);
// Bit 15 of the flags mirrors the picture left to right about its area.
void vStretchBitmap(CDC* pDC, HBITMAP hBitmap, int x, int y, WORD wFlags, float fScale);
