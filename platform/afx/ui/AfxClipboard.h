// The clipboard over the toolkit's: text, bitmaps, enhanced metafiles and
// registered formats, handed over in global memory blocks as in Win32.
#pragma once

#include "platform/win32/WinTypes.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// Global memory blocks: the clipboard's unit of exchange.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
SIZE_T GlobalSize(HGLOBAL hMem);
HGLOBAL GlobalFree(HGLOBAL hMem);

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes over hMem: a global block for text and registered formats, an
// HBITMAP for CF_BITMAP, an HENHMETAFILE for CF_ENHMETAFILE.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The handle stays the clipboard's; it is valid until the clipboard closes.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
// The same name (ignoring case) gives the same id, from 0xC000 up.
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
int CountClipboardFormats();
