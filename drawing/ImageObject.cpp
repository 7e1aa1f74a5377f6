/*
 * Keeps one raster picture in the image library and loads, draws and stores it. The library acts
 * on whichever image is bound, a state shared by all pictures, so the methods bind their own image
 * before they use it. Loading records its success in m_bLoaded, which drawing and storing test
 * before they touch pixels. Drawing makes a temporary bitmap, cuts it to the active view or fits
 * it into m_rcDraw, and copies it to the device. Storing writes the raw pixels with their
 * dimensions and format codes, from which reading rebuilds the image.
 */
#include "drawing/ImageObject.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/ui/DevilImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "views/KapView.h"

namespace kvimageobject
{
// The first file format that stores the stretch byte; also assumed when the archive has no
// document.
constexpr short nFormatStretch = 552;
constexpr int nModePrintForm = 2;
constexpr int nModeForm = 10;
inline DevIL::ILuint ILuintOf(int32_t n) { return DevIL::ILuint(n); }
} // namespace kvimageobject

// Leaves the new image bound, so that a load directly afterwards fills it. The origin settings
// make the library turn loaded pictures to rows from the lower left, whatever order the file has.
void CImageObject::vSetUp()
{
    m_nImage = DevIL::iluGenImage();
    DevIL::ilBindImage(m_nImage);
    DevIL::ilHint(DevIL::kMemSpeedHint, DevIL::kFastest);
    DevIL::ilHint(DevIL::kCompressionHint, DevIL::kUseCompression);
    DevIL::ilEnable(DevIL::kOriginSet);
    DevIL::ilOriginFunc(DevIL::kOriginLowerLeft);
}

CImageObject::CImageObject(LPCTSTR lpszPath)
{
    vSetUp();
    m_bLoaded = DevIL::ilLoadImage(lpszPath) ? 1 : 0;
    // The destructor passes over a picture that is not loaded, so the image of a failed load is
    // deleted here.
    if (!m_bLoaded)
        DevIL::ilDeleteImage(m_nImage);
}

CImageObject::CImageObject()
{
    vSetUp();
    // An image without a file counts as loaded, so the destructor will delete it.
    m_bLoaded = 1;
}

CImageObject::~CImageObject()
{
    if (!m_bLoaded)
        return;
    DevIL::ilBindImage(m_nImage);
    DevIL::ilDeleteImage(m_nImage);
}

void CImageObject::vBind() const { DevIL::ilBindImage(m_nImage); }

bool CImageObject::bLoad(LPCTSTR lpszPath)
{
    vBind();
    m_bLoaded = DevIL::ilLoadImage(lpszPath) ? 1 : 0;
    return m_bLoaded != 0;
}

bool CImageObject::bSetFromBitmap(HBITMAP hBitmap)
{
    vBind();
    m_bLoaded = DevIL::ilutSetHBitmap(hBitmap) ? 1 : 0;
    return m_bLoaded != 0;
}

void CImageObject::vCopyFrom(unsigned int nImage)
{
    // The bound image is the target of the copy and nImage its source.
    vBind();
    DevIL::ilCopyImage(nImage);
}

float CImageObject::dGetAspect() const
{
    vBind();
    const int nHeight = DevIL::ilGetInteger(DevIL::kImageHeight);
    // A height of 0 gives 0 instead of a division by zero; 400 by 200 gives 2.
    return nHeight ? float(DevIL::ilGetInteger(DevIL::kImageWidth)) / float(nHeight) : 0.0f;
}

bool CImageObject::bLoadFromClipboard()
{
    vBind();
    // Cleared first, so a clipboard that cannot be opened or holds no bitmap leaves the picture
    // unloaded, even if it had one before.
    m_bLoaded = 0;
    if (!OpenClipboard(nullptr))
        return false;
    // The handle belongs to the clipboard: it is read before the clipboard is closed and not
    // deleted here.
    if (auto hBitmap = (HBITMAP)GetClipboardData(CF_BITMAP))
        m_bLoaded = DevIL::ilutSetHBitmap(hBitmap) ? 1 : 0;
    CloseClipboard();
    return m_bLoaded != 0;
}

// Cutting and fitting both write their result back into m_rcDraw, so the caller must set the
// rectangle again before a draw that should start from the full one.
void CImageObject::vDraw(CDC* pDC, int nMode)
{
    using namespace kvimageobject;
    if (pDC == nullptr || !bIsLoaded())
        return;
    vBind();
    const int nWidth = DevIL::ilGetInteger(DevIL::kImageWidth);
    const int nHeight = DevIL::ilGetInteger(DevIL::kImageHeight);
    // Negative extents are allowed and mean a mirrored or upward rectangle; only zero is refused,
    // as the ratios below divide by it.
    if (nWidth <= 0 || nHeight <= 0 || m_rcDraw.Width() == 0 || m_rcDraw.bottom == m_rcDraw.top)
        return;
    // This method owns the bitmap, and no path below returns before the DeleteObject at the end.
    HBITMAP hBitmap = DevIL::ilutConvertToHBitmap(pDC->GetSafeHdc());
    if (hBitmap == nullptr)
        return;
    const double dAspect = std::fabs(double(nWidth) / double(nHeight));
    const double dRectAspect = std::fabs(double(m_rcDraw.Width()) / double(m_rcDraw.bottom - m_rcDraw.top));
    // Source part of the bitmap, rows from its top.
    double sx = 0.0, sy = 0.0, sw = nWidth, sh = nHeight;
    bool bCut = false;
    CKapView* pView = nMode == nModePrintForm || nMode == nModeForm ? nullptr : pGetActiveKapView();
    if (pView != nullptr)
    {
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        // The client rectangle comes in device units and m_rcDraw is in logical ones. After the
        // conversion top may exceed bottom, hence the minimum and maximum below.
        pDC->DPtoLP(&rcClient);
        // The rectangle's edges in the direction the bitmap's rows and columns run.
        const int nDirX = m_rcDraw.right >= m_rcDraw.left ? 1 : -1;
        const int nDirY = m_rcDraw.bottom >= m_rcDraw.top ? 1 : -1;
        // Bitmap pixels per logical unit, taken before any edge moves. The sign follows the
        // rectangle's direction, so a distance cut off times its scale is a positive number of
        // pixels either way.
        const double dScaleX = double(nWidth) / double(m_rcDraw.right - m_rcDraw.left);
        const double dScaleY = double(nHeight) / double(m_rcDraw.bottom - m_rcDraw.top);
        // The client edge on the side of the bitmap's first column, which is the right-hand one
        // for a mirrored rectangle.
        const int nClipL = nDirX > 0 ? std::min(rcClient.left, rcClient.right) : std::max(rcClient.left, rcClient.right);
        const int nClipR = nDirX > 0 ? std::max(rcClient.left, rcClient.right) : std::min(rcClient.left, rcClient.right);
        const int nClipT = nDirY > 0 ? std::min(rcClient.top, rcClient.bottom) : std::max(rcClient.top, rcClient.bottom);
        const int nClipB = nDirY > 0 ? std::max(rcClient.top, rcClient.bottom) : std::min(rcClient.top, rcClient.bottom);
        // A bitmap 100 pixels wide drawn from -50 to 150 has a scale of 0.5. With the client
        // starting at 0, d is 50, so the source starts at column 25 and 75 columns remain.
        if ((m_rcDraw.left - nClipL) * nDirX < 0)
        {
            const double d = nClipL - m_rcDraw.left;
            sx += d * dScaleX;
            sw -= d * dScaleX;
            m_rcDraw.left = nClipL;
            bCut = true;
        }
        if ((m_rcDraw.top - nClipT) * nDirY < 0)
        {
            const double d = nClipT - m_rcDraw.top;
            sy += d * dScaleY;
            sh -= d * dScaleY;
            m_rcDraw.top = nClipT;
            bCut = true;
        }
        // At the far edge only the extent shrinks, since the first column stays. In the example
        // above a client ending at 120 takes off another 15 columns and leaves 60 for 120 units.
        if ((nClipR - m_rcDraw.right) * nDirX < 0)
        {
            sw -= (m_rcDraw.right - nClipR) * dScaleX;
            m_rcDraw.right = nClipR;
            bCut = true;
        }
        if ((nClipB - m_rcDraw.bottom) * nDirY < 0)
        {
            sh -= (m_rcDraw.bottom - nClipB) * dScaleY;
            m_rcDraw.bottom = nClipB;
            bCut = true;
        }
    }
    // A cut rectangle covers only part of the picture, so fitting the whole picture's proportions
    // to it would distort that part.
    if (!bCut && m_bStretch == 0)
    {
        // The picture is wider than the rectangle: the width stays and the height shrinks about
        // the middle. 200 by 100 in a square of 100 gives height 50, moved by 25. The sign keeps
        // an upward rectangle upward.
        if (dAspect > dRectAspect)
        {
            const int nOld = m_rcDraw.bottom - m_rcDraw.top;
            const int nNew = int(std::lround(std::fabs(double(m_rcDraw.Width())) / dAspect)) * (nOld < 0 ? -1 : 1);
            m_rcDraw.top += (nOld - nNew) / 2;
            m_rcDraw.bottom = m_rcDraw.top + nNew;
        }
        else
        {
            // Otherwise the height stays and the width shrinks, centred unless m_bNoCentre keeps
            // it at the left edge.
            const int nOld = m_rcDraw.Width();
            const int nNew = int(std::lround(std::fabs(double(m_rcDraw.bottom - m_rcDraw.top)) * dAspect)) * (nOld < 0 ? -1 : 1);
            if (m_bNoCentre == 0)
                m_rcDraw.left += (nOld - nNew) / 2;
            m_rcDraw.right = m_rcDraw.left + nNew;
        }
        sx = sy = 0.0;
        sw = nWidth;
        sh = nHeight;
    }
    if (nMode == nModePrintForm)
    {
        // Printers take device-independent rows more reliably than a
        // memory device of their own kind.
        BITMAPINFO bmi {};
        // No view is used in this mode, so nothing was cut and the whole bitmap is the source. If
        // its pixels cannot be read, nothing is drawn.
        std::vector<unsigned char> aPixels;
        if (bReadPixels32(hBitmap, bmi, aPixels))
            pDC->StretchDIBits(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.bottom - m_rcDraw.top, 0, 0, nWidth,
                               nHeight, aPixels.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    }
    else if (sw > 0.0 && sh > 0.0)
    {
        // A picture wholly outside the client has ended with sw or sh at zero or less and does not
        // get here. A part thinner than one pixel is widened to one.
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        HGDIOBJ hOld = memDC.SelectObject(hBitmap);
        // The mode must be set before DPtoLP, which converts by it.
        memDC.SetMapMode(pDC->GetMapMode());
        // The source part in the memory device's own units: a metric mapping
        // counts the bitmap's rows upwards.
        POINT aSource[2] = {{int(sx), int(sy)}, {int(sx) + std::max(1, int(sw)), int(sy) + std::max(1, int(sh))}};
        memDC.DPtoLP(aSource, 2);
        pDC->StretchBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.bottom - m_rcDraw.top, &memDC,
                        aSource[0].x, aSource[0].y, aSource[1].x - aSource[0].x, aSource[1].y - aSource[0].y, SRCCOPY);
        // A bitmap still selected into a device cannot be deleted, so the old one goes back first.
        memDC.SelectObject(hOld);
    }
    DeleteObject(hBitmap);
}

// The positive height in the header asks for bottom-up rows. At 32 bits a row needs no padding, so
// 10 by 5 pixels take 200 bytes. The outputs are usable only when true is returned.
bool CImageObject::bReadPixels32(HBITMAP hBitmap, BITMAPINFO& bmi, std::vector<unsigned char>& aPixels)
{
    BITMAP bm {};
    if (hBitmap == nullptr || !GetObject(hBitmap, sizeof(BITMAP), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = bm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    aPixels.assign(size_t(bm.bmWidth) * size_t(bm.bmHeight) * 4, 0);
    return GetDIBits(nullptr, hBitmap, 0, UINT(bm.bmHeight), aPixels.data(), &bmi, DIB_RGB_COLORS) > 0;
}

void CImageObject::vSerialize(CArchive& ar)
{
    using namespace kvimageobject;
    const CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : nFormatStretch;
    if (ar.IsStoring())
    {
        // A picture that is not loaded still writes these fields as zeros, so the reader finds the
        // same layout.
        int32_t nWidth = 0, nHeight = 0, nDepth = 0, nFormatCode = 0, nType = 0, nSize = 0;
        BYTE nBytesPerPixel = 0;
        const BYTE* pData = nullptr;
        if (bIsLoaded())
        {
            vBind();
            nWidth = DevIL::ilGetInteger(DevIL::kImageWidth);
            nHeight = DevIL::ilGetInteger(DevIL::kImageHeight);
            nDepth = DevIL::ilGetInteger(DevIL::kImageDepth);
            nBytesPerPixel = (BYTE)DevIL::ilGetInteger(DevIL::kImageBytesPerPixel);
            nFormatCode = DevIL::ilGetInteger(DevIL::kImageFormat);
            nType = DevIL::ilGetInteger(DevIL::kImageType);
            nSize = DevIL::ilGetInteger(DevIL::kImageSizeOfData);
            pData = DevIL::ilGetData();
            if (pData == nullptr)
                nSize = 0;
        }
        // The order and widths of these fields are the stored form; the reading branch must match
        // them exactly.
        ar << nWidth << nHeight << nDepth << nBytesPerPixel << nFormatCode << nType << nSize;
        if (nSize > 0)
            ar.Write(pData, UINT(nSize));
        if (nFormat >= nFormatStretch)
            ar << (BYTE)(m_bStretch != 0 ? 1 : 0);
        return;
    }
    int32_t nWidth = 0, nHeight = 0, nDepth = 0, nFormatCode = 0, nType = 0, nSize = 0;
    BYTE nBytesPerPixel = 0;
    ar >> nWidth >> nHeight >> nDepth >> nBytesPerPixel >> nFormatCode >> nType >> nSize;
    // A size beyond the data left is a damaged file, not a picture to allocate.
    if (nSize < 0 || ULONGLONG(nSize) > ar.KvBytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> aData(static_cast<size_t>(nSize));
    if (nSize > 0)
        ar.KvReadExact(aData.data(), UINT(nSize));
    // Read before the check for an empty picture, because returning earlier would leave this byte
    // to be taken for the start of the next object.
    if (nFormat >= nFormatStretch)
    {
        BYTE nStretch = 0;
        ar >> nStretch;
        m_bStretch = nStretch != 0 ? 1 : 0;
    }
    // An empty stored picture leaves the image and m_bLoaded as they were.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // The pixels go into this object's image, so it is bound first. A stored depth of 0 is taken
    // as 1.
    vBind();
    m_bLoaded = DevIL::ilTexImage(ILuintOf(nWidth), ILuintOf(nHeight), ILuintOf(std::max(1, nDepth)), nBytesPerPixel,
                                  (DevIL::ILenum)nFormatCode, (DevIL::ILenum)nType, aData.data())
                    ? 1
                    : 0;
}
