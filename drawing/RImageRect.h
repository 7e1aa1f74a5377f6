// A rectangle of the drawing that shows a picture, loaded from an image
// file or taken from the clipboard; the picture fills the rectangle with its
// proportions kept and is kept in the project file as its pixels.
#pragma once

#include "drawing/ImageObject.h"
#include "drawing/RRectangle.h"

class CRImageRect : public CRRectangle
{
    DECLARE_SERIAL(CRImageRect)
public:
    CRImageRect();
    CRImageRect(const CRImageRect& src);
    // From two corners; an empty path takes the clipboard's bitmap.
    CRImageRect(const CGPoint& p, const CGPoint& q, const CString& strPath);
    ~CRImageRect() override = default;

    bool bLoadImage(const CString& strPath) { return m_Image.bLoad(strPath); }
    bool bLoadFromClipboard() { return m_Image.bLoadFromClipboard(); }

    void Serialize(CArchive& ar) override;
    // Pictures stay upright.
    void vRotate(const CGPoint&, double) override {}
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;

    CImageObject m_Image;
};

// Asks for the picture file of the image commands; empty on Cancel.
CString strChooseImageFile();
