// One raster picture of the drawing, held by the image library: loaded from
// a file of any format the library reads or taken from a bitmap.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"

#include <vector>

class CArchive;
class CDC;
struct BITMAPINFO;

class CImageObject : public CObject
{
public:
    // A new image of the library, set up for the drawing (fast memory use,
    // compression, rows from the lower left), loaded from the file.
    explicit CImageObject(LPCTSTR lpszPath);
    CImageObject();
    ~CImageObject() override;
    CImageObject(const CImageObject&) = delete;
    CImageObject& operator=(const CImageObject&) = delete;

    bool bIsLoaded() const { return m_bLoaded != 0; }
    bool bLoad(LPCTSTR lpszPath);
    bool bSetFromBitmap(HBITMAP hBitmap);
    // The bitmap on the clipboard; false when it holds none.
    bool bLoadFromClipboard();
    // Copies the library's image nImage into this one.
    void vCopyFrom(unsigned int nImage);
    float dGetAspect() const;
    float fGetAspectRatio() const { return dGetAspect(); }
    void vSetRect(int nLeft, int nTop, int nRight, int nBottom) { m_rcDraw.SetRect(nLeft, nTop, nRight, nBottom); }
    // Makes this image the one the library's calls act on.
    void vBind() const;
    // The picture into m_rcDraw: cut to the active plan view except on
    // printed forms (modes 2 and 10), else fitted with its proportions
    // unless m_bStretch asks to fill the rectangle.
    void vDraw(CDC* pDC, int nMode);
    // The bitmap's pixels as 32-bit bottom-up rows, one plane, uncompressed;
    // false when the bitmap has none.
    static bool bReadPixels32(HBITMAP hBitmap, BITMAPINFO& bmi, std::vector<unsigned char>& aPixels);
    // The decoded pixels inside the owner's stored form.
    virtual void vSerialize(CArchive& ar);

    BYTE m_bStretch = 0;
    BYTE m_bNoCentre = 0;
    unsigned int m_nImage = 0;
    BYTE m_bLoaded = 0;
    CRect m_rcDraw;

private:
    void vSetUp();
};
