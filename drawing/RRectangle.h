// The rectangle of the drawing: a corner, a diagonal in the rectangle's own
// frame and the angle that frame is turned by about the corner, with a
// border in one of the project's line types, an optional solid filling and
// a border colour.
#pragma once

#include "core/RID.h"
#include "core/RMeasObj.h"
#include "printing/RPrintColor.h"

class CObList;

class CRRectangle : public CRMeasObj, public CRRectangleBase
{
    DECLARE_SERIAL(CRRectangle)
public:
    // Codes of bSameValue.
    enum { SAME_LINE_TYPE = 0, SAME_THICKNESS = 1, SAME_FILLED = 2, SAME_FILL_COLOUR = 3 };

    CRRectangle() = default;
    CRRectangle(const CRRectangle& src);
    // Axis-parallel, from one corner to the diagonally opposite one.
    CRRectangle(const CGPoint& p, const CGPoint& q);
    // Centred on the point, turned by the angle.
    CRRectangle(const CGPoint& ptCentre, double dWidth, double dHeight, double dAngle);
    ~CRRectangle() override = default;

    void vSetSecondCorner(const CGPoint& p);
    // Corner 0 is the corner point, then counterclockwise in the own frame.
    void vGetCorners(CGPoint aCorners[4]) const;
    CGPoint GetCorner(int nCorner) const;
    CGPoint GetCornerPnt(int nCorner) override { return GetCorner(nCorner); }
    // Whether every rectangle of the list has the same value of the code.
    static bool bSameValue(int nCode, const CArray<CRRectangle*, CRRectangle*>& aRectangles);

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vInsert(CObList& list);
    int bEditProperties(CRSelAr* pSelection) override;
    void vMove(double dx, double dy) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsDrawingObject() override { return 1; }
    CRPrintColor* pGetColor() override { return &m_BorderColor; }
    CRPrintColor* pGetColor2() override { return &m_BorderColor; }
    void vMoveBy(const CGPoint& vDelta) override { vMove(vDelta.x, vDelta.y); }
    void vSetCentrePnt(const CGPoint& p) override { m_ptCorner = p; }
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = m_ptCorner; }
    CRID* pGetID(const CGPoint& p) override;
    bool bGetSegmentAt(const CGPoint& p, CGLine& result) override;
    bool bHasSize() override;

    CGPoint m_ptCorner;
    CGPoint m_vDiagonal;
    double m_dAngle = 0.0;
    short m_nLineType = 0;
    short m_nThickness = 1;
    int m_bFilled = 0;
    COLORREF m_crFill = RGB(255, 255, 255);
    CRPrintColor m_BorderColor;
};
