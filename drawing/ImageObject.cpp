#include "drawing/ImageObject.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/ui/DevilImage.h"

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
    if (!m_bLoaded)
        DevIL::ilDeleteImage(m_nImage);
}

CImageObject::CImageObject()
{
    vSetUp();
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
    vBind();
    DevIL::ilCopyImage(nImage);
}

float CImageObject::dGetAspect() const
{
    vBind();
    const int nHeight = DevIL::ilGetInteger(DevIL::kImageHeight);
    return nHeight ? float(DevIL::ilGetInteger(DevIL::kImageWidth)) / float(nHeight) : 0.0f;
}

void CImageObject::vDrawStretched(CDC* pDC, const CRect& rc) const
{
    if (pDC == nullptr || !bIsLoaded())
        return;
    vBind();
    const int nWidth = DevIL::ilGetInteger(DevIL::kImageWidth);
    const int nHeight = DevIL::ilGetInteger(DevIL::kImageHeight);
    HBITMAP hBitmap = DevIL::ilutConvertToHBitmap(pDC->GetSafeHdc());
    if (hBitmap == nullptr || nWidth <= 0 || nHeight <= 0) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
        return;
    }
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = memDC.SelectObject(hBitmap);
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.bottom - rc.top, &memDC, 0, 0, nWidth, nHeight, SRCCOPY);
    memDC.SelectObject(hOld);
    DeleteObject(hBitmap);
}
