#include "runtime/BitmapHelpers.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/BitmapJpeg.h"
#include "runtime/PrintHelpers.h"

#include <cstring>
#include <vector>

HGLOBAL hBitmapToDIB(HBITMAP hBitmap, DWORD dwCompression, HPALETTE, WORD wBitCount)
{
    // The host's displays have no palettes to realise, so the given palette
    // cannot change the colours: paletted rows take GetDIBits' colour table.
    if (dwCompression == BI_BITFIELDS)
        return nullptr;
    BITMAP bm {};
    if (!hBitmap || !GetObject(hBitmap, sizeof(BITMAP), &bm))
        return nullptr;
    const WORD wBits = wBitCount ? wBitCount : WORD(bm.bmPlanes * bm.bmBitsPixel);
    const DWORD nColours = wBits <= 8 ? (1u << wBits) : 0u;
    const size_t nInfo = sizeof(BITMAPINFOHEADER) + nColours * sizeof(RGBQUAD);

    std::vector<BYTE> info(nInfo, 0);
    auto* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    BITMAPINFOHEADER& h = pInfo->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = wBits;
    h.biCompression = dwCompression;

    HDC hScreen = GetDC(nullptr);
    HGLOBAL hDIB = nullptr;
    if (GetDIBits(hScreen, hBitmap, 0, UINT(bm.bmHeight), nullptr, pInfo, DIB_RGB_COLORS)) {
        if (h.biSizeImage == 0) {
            h.biSizeImage = DWORD(nDIBImageSize(bm.bmWidth, bm.bmHeight, wBits));
            if (dwCompression != BI_RGB)
                h.biSizeImage = h.biSizeImage * 3 / 2;
        }
        hDIB = GlobalAlloc(GMEM_MOVEABLE, nInfo + h.biSizeImage);
        BYTE* p = hDIB ? static_cast<BYTE*>(GlobalLock(hDIB)) : nullptr;
        if (p) {
            std::memcpy(p, info.data(), nInfo);
            bool bGot = GetDIBits(hScreen, hBitmap, 0, UINT(bm.bmHeight), p + nInfo, reinterpret_cast<BITMAPINFO*>(p),
                                  DIB_RGB_COLORS) != 0;
            GlobalUnlock(hDIB);
            if (!bGot) {
                GlobalFree(hDIB);
                hDIB = nullptr;
            }
        } else if (hDIB) {
            GlobalFree(hDIB);
            hDIB = nullptr;
        }
    }
    ReleaseDC(nullptr, hScreen);
    return hDIB;
}

bool bSaveBitmapBmp(LPCSTR lpszPath, HBITMAP hBitmap, CWnd*)
{
    // No host display works through a palette, so the window's system
    // palette never takes part and the bitmap keeps its own colours.
    HGLOBAL hDIB = hBitmapToDIB(hBitmap, BI_RGB, nullptr, 0);
    if (!hDIB)
        return false;
    bool bWritten = false;
    // A file that could not be written is a failed save, not a silent one.
    try {
        bWritten = bWriteDIBFile(lpszPath, hDIB);
    } catch (CFileException* e) {
        e->Delete();
    }
    GlobalFree(hDIB);
    return bWritten;
}

bool bSaveBitmapJpeg(LPCSTR lpszPath, HBITMAP hBitmap)
{
    CString strError;
    HGLOBAL hDIB = hBitmapToDIB(hBitmap, BI_RGB, nullptr, 0);
    if (!hDIB) {
        // Without rows the writer itself names what is missing.
        const BITMAP none {0, 0, 0, 0, 1, 32, nullptr};
        bWriteBitmapJpeg(none, nullptr, 0, 100, lpszPath, &strError);
    } else {
        const auto* p = static_cast<const BYTE*>(GlobalLock(hDIB));
        const auto& h = *reinterpret_cast<const BITMAPINFOHEADER*>(p);
        const int nColours = h.biBitCount <= 8 ? 1 << h.biBitCount : 0;
        const auto* pPalette = reinterpret_cast<const RGBQUAD*>(p + h.biSize);
        BITMAP bm {0, h.biWidth, h.biHeight, nDIBImageSize(h.biWidth, 1, h.biBitCount), 1, h.biBitCount,
                   const_cast<BYTE*>(p + h.biSize + nColours * sizeof(RGBQUAD))};
        bWriteBitmapJpeg(bm, nColours ? pPalette : nullptr, nColours, 100, lpszPath, &strError);
        GlobalUnlock(hDIB);
        GlobalFree(hDIB);
    }
    if (strError.IsEmpty())
        return true;
    AfxMessageBox(strError, MB_OK);
    return false;
}

void vCaptureWindow(CWnd* pWnd, CBitmap* pBitmap)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    CClientDC dc(pWnd);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    pBitmap->CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    memDC.BitBlt(0, 0, rc.Width(), rc.Height(), &dc, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

void vCopyWindowToClipboard(CWnd* pWnd)
{
    CBitmap bitmap;
    vCaptureWindow(pWnd, &bitmap);
    if (!OpenClipboard(pWnd->GetSafeHwnd()))
        return;
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap.Detach());
    CloseClipboard();
}

void vStretchBitmap(CDC* pDC, HBITMAP hBitmap, int x, int y, WORD wFlags, float fScale)
{
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = SelectObject(memDC.GetSafeHdc(), hBitmap);
    memDC.SetMapMode(pDC->GetMapMode());
    BITMAP bm {};
    GetObject(hBitmap, sizeof(BITMAP), &bm);
    CSize size(bm.bmWidth, bm.bmHeight);
    pDC->DPtoLP(&size);
    CPoint origin(0, 0);
    memDC.DPtoLP(&origin);
    const int nWidth = int(size.cx * fScale);
    const int nHeight = int(size.cy * fScale);
    if (wFlags & 0x8000)
        pDC->StretchBlt(x + size.cx, y, -nWidth, nHeight, &memDC, origin.x, origin.y, size.cx, size.cy, SRCCOPY);
    else
        pDC->StretchBlt(x, y, nWidth, nHeight, &memDC, origin.x, origin.y, size.cx, size.cy, SRCCOPY);
    SelectObject(memDC.GetSafeHdc(), hOld);
}
