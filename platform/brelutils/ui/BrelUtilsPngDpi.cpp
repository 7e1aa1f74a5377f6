/*
 * Loads a picture through LoadPNGFromResource and then resizes the image behind the bitmap's
 * handle, so the caller's bitmap object keeps its handle.
 */
#include "platform/brelutils/ui/BrelUtilsPngDpi.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/brelutils/ui/BrelUtilsBitmap.h"
#include "platform/win32/ui/WinImage_p.h"

#include <QImage>

namespace BrelUtils {

bool LoadPNGFromResourceResizeToDPI(HMODULE hModule, UINT nResourceId, CBitmap& bitmap, CDC* pDC)
{
    if (!LoadPNGFromResource(hModule, nResourceId, bitmap))
        return false;
    int nDpi = 96;
    // The vertical DPI alone sets the scale for both directions.
    if (pDC && pDC->GetSafeHdc())
        nDpi = GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSY);
    else
    {
        HDC hScreen = GetDC(nullptr);
        nDpi = GetDeviceCaps(hScreen, LOGPIXELSY);
        ReleaseDC(nullptr, hScreen);
    }
    if (nDpi <= 0 || nDpi == 96)
        return true;
    QImage* pImage = kvui::imageOfHandle(HBITMAP(bitmap));
    // The bitmap is already loaded here, so a false result does not mean that it is empty.
    if (!pImage || pImage->isNull())
        return false;
    // Rounded to the nearest pixel: 15 at 120 DPI is 18.75 and gives 19.
    const int nWidth = (pImage->width() * nDpi + 48) / 96;
    const int nHeight = (pImage->height() * nDpi + 48) / 96;
    *pImage = pImage->scaled(nWidth > 0 ? nWidth : 1, nHeight > 0 ? nHeight : 1, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return true;
}

} // namespace BrelUtils
