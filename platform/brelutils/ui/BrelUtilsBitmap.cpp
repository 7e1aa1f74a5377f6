#include "platform/brelutils/ui/BrelUtilsBitmap.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"

#include <QImage>

#include <cstring>

namespace BrelUtils {

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Pictures are kept either as "PNG" data resources or as bitmaps, whose
// bytes the resource library stores as PNG as well.
bool findPngBytes(HMODULE hModule, UINT nResourceId, const uchar*& pData, DWORD& nSize)
{
    for (LPCSTR lpType : {static_cast<LPCSTR>("PNG"), static_cast<LPCSTR>(RT_BITMAP)}) {
        HRSRC hRes = FindResource(hModule, MAKEINTRESOURCE(nResourceId), lpType);
        if (!hRes)
            continue;
        HGLOBAL hData = LoadResource(hModule, hRes);
        pData = hData ? static_cast<const uchar*>(LockResource(hData)) : nullptr;
        nSize = SizeofResource(hModule, hRes);
        if (pData && nSize >= sizeof(kPngSignature))
            return true;
    }
    return false;
}

// A faded grey: the pixel's brightness, washed halfway towards white so the
// picture reads as inactive on a light button face.
QRgb disabledPixel(QRgb c)
{
    const int nLum = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114 + 500) / 1000;
    const int nGrey = (nLum + 255 + 1) / 2;
    return qRgba(nGrey, nGrey, nGrey, qAlpha(c));
}

} // namespace

bool LoadPNGFromResource(HMODULE hModule, UINT nResourceId, CBitmap& bitmap)
{
    const uchar* pData = nullptr;
    DWORD nSize = 0;
    if (!findPngBytes(hModule, nResourceId, pData, nSize))
        return false;
    if (memcmp(pData, kPngSignature, sizeof(kPngSignature)) != 0)
        return false;
    QImage img;
    if (!img.loadFromData(pData, int(nSize), "PNG") || img.isNull())
        return false;
    HANDLE h = kvui::makeImageHandle(img.convertToFormat(QImage::Format_ARGB32), kvui::ImageKind::Bitmap);
    if (!h)
        return false;
    bitmap.DeleteObject();
    return bitmap.Attach(h) != FALSE;
}

void ConvertToDisabled(HBITMAP hBitmap, HDC hDC)
{
    if (!hBitmap) {
        kvdc::DCRec* pDC = kvdc::dcOf(hDC);
        hBitmap = pDC ? pDC->st.hBitmap : nullptr;
    }
    QImage* img = kvui::imageOfHandle(hBitmap);
    if (!img || img->isNull())
        return;
    kvui::releaseKeptPainter(img);
    const QImage::Format fmt = img->format();
    const bool bDirect = fmt == QImage::Format_ARGB32 || fmt == QImage::Format_RGB32;
    // Other layouts go through plain ARGB and back, so the caller keeps the
    // format it had.
    QImage work = bDirect ? QImage() : img->convertToFormat(QImage::Format_ARGB32);
    QImage& target = bDirect ? *img : work;
    for (int y = 0; y < target.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            row[x] = disabledPixel(row[x]);
    }
    if (!bDirect)
        *img = work.convertToFormat(fmt);
}

} // namespace BrelUtils
