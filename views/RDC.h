// The drawing device under a drawing context: it receives device coordinates
// the context has already computed and puts them on a device context. The
// bounding-box device (RBBDC.h) answers the same operations by measuring, so
// every primitive of the context serves both pictures and extents.
#pragma once

#include "platform/afx/ui/AfxGeom.h"

class CDC;
class CFont;
class CGdiObject;
class CPen;
class CString;

// Objects select a pen of this width to fill without an outline; it becomes
// the no-pen style on the device and is left out of DXF output and caches.
constexpr int INVISIBLE_PEN_WIDTH = 33;

class CRDC
{
public:
    explicit CRDC(CDC* pDC);
    virtual ~CRDC();
    CRDC(const CRDC&) = delete;
    CRDC& operator=(const CRDC&) = delete;

    virtual int Polygon(const POINT* pPoints, int nCount);
    virtual CPoint MoveTo(int x, int y);
    virtual int LineTo(int x, int y);
    virtual int Ellipse(int nLeft, int nTop, int nRight, int nBottom);
    virtual int Rectangle(int nLeft, int nTop, int nRight, int nBottom);
    virtual int TextOut(int x, int y, const CString& str);
    virtual int Arc(int nLeft, int nTop, int nRight, int nBottom, int xStart, int yStart, int xEnd, int yEnd);
    virtual int ArcInRect(const RECT* pRect, int xStart, int yStart, int xEnd, int yEnd);

    // Turns the invisible-pen width into no pen; returns the pen selected
    // before, unless bAnswerOld is false. pLook, where given, is how the pen
    // describes itself.
    CPen* pSelectPen(CPen* pPen, const LOGPEN* pLook = nullptr, bool bAnswerOld = true);
    CPen* pSelectPenPlain(CPen* pPen);
    CGdiObject* pSelectStockObject(int nObject);
    CFont* pGetCurrentFont() const;
    CPen* pGetCurrentPen() const;
    COLORREF crGetTextColour() const;
    void vSetBkMode(int nMode);
    void vSetTextAlign(UINT nAlign);
    void vSetTextColour(COLORREF cr);

    CDC* pGetDC() const { return m_pDC; }
    // A metafile, which records every object made, selected and deleted.
    bool bIsMetaFile() const { return m_bMetaFile; }

protected:
    CDC* m_pDC;

private:
    // Asked for every polygon a plan fills: told once.
    bool m_bMetaFile;

    // No-pen replacements stay alive while the device does: the caller may
    // select back a pen this device handed out as the previous one.
    struct InvisiblePens;
    InvisiblePens* m_pInvisiblePens = nullptr;
};
