// The closed polygon of the drawing sheets: an outline of vertices with a
// border and a filling. Load areas, cassettes, attic rooms and the 3D drawing
// objects build on it and keep its outline, style and geometry operations.
#pragma once

#include "core/GPointArray.h"
#include "core/RMeasObj.h"
#include "drawing/RCustomPattern.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColor.h"

class CBrush;
class CRScaling;

class CRPolygon : public CRMeasObj
{
    DECLARE_SERIAL(CRPolygon)
public:
    CRPolygon();
    CRPolygon(const CRPolygon& src);
    // The outline is the given one, the style the style polygon's.
    CRPolygon(const CGPointArray& aOutline, const CRPolygon& style);
    ~CRPolygon() override = default;
    CRPolygon& operator=(const CRPolygon& src);

    // Appends the source's outline (this outline is not cleared first) and
    // takes its style and its line-filling angle lists; layer and
    // references stay.
    void vCopyFrom(const CRPolygon& src);
    // The angle lists of the six line fillings.
    void vInitDefaults();

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vMovePnt(int nPnt, double dx, double dy) override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    // A point on an edge becomes a vertex of its own, unless it is an end
    // of that edge already.
    void vSplitAt(CKapDoc* pDoc, const CGPoint& p) override;
    // The crossing with the first edge the segment meets; false when that
    // crossing is an end of the segment.
    bool bIntersect(const CGLine& segment, CGPoint& ptResult) override;
    bool bGetSegmentAt(const CGPoint& p, CGLine& result) override;
    void vSelectPntsInRect(const CGRect& rc) override;
    void vSelectNearestPnt(const CGPoint& p) override;
    // The grips are the outline itself: the document empties the template's
    // outline through this before storing it.
    void vEraseGrips() override;
    void vGetPntAt(int nPnt, CGPoint& ptResult) override;
    bool bIsOnObject(const CGPoint& p) override;
    int bIsDrawingObject() override { return 1; }
    CRPrintColor* pGetColor() override { return &m_BorderColor; }
    CRPrintColor* pGetColor2() override { return &m_BorderColor; }
    void vMoveBy(const CGPoint& vDelta) override { vMove(vDelta.x, vDelta.y); }
    void GetCentrePnt(CGPoint& ptResult) override;
    // These follow the edge or the vertex nearest the cursor.
    void GetLabelPnt(CGPoint& ptResult) override;
    double dGetTextAngle() override;
    // Moves the edge by the vector; its neighbours keep their directions
    // where the moved ends can slide along them, else joining edges appear.
    void vStretch(double dAngle, double dDist) override;
    // The vertex lies on the line between its neighbours: taking it out
    // keeps the shape.
    bool bIsConnected() override;
    void vDeletePnt() override;
    bool bHasSize() override;
    // The first vertex equal to the point in plan; null for none.
    CRID* pGetID(const CGPoint& p) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The polygon dialog on every polygon of the selection, or on this one.
    int bEditProperties(CRSelAr* pSelection) override;

    virtual int nGetCacheLayer() { return 25; }
    virtual int nGetColorClass() { return 35; }
    virtual void vInsertPnt(int nIndex, const CGPoint& p);

    // Spacings below 0.9 are ignored.
    void vSetFillSpacing(double dSpacing);
    double dGetFillSpacing() const { return m_dFillSpacing; }
    // The style values one at a time, so that pages editing many polygons
    // can hand them around as member pointers; the setters take the value
    // as given.
    short nGetBorderLineType() const { return m_nLineType; }
    short nGetBorderThickness() const { return (short)m_nThickness; }
    short nGetFillLineType() const { return m_nFillLineType; }
    short nGetFillThickness() const { return (short)m_nFillThickness; }
    void vSetBorderLineType(short nType) { m_nLineType = nType; }
    void vSetBorderThickness(short nThickness) { m_nThickness = (WORD)nThickness; }
    void vSetFillLineType(short nType) { m_nFillLineType = nType; }
    void vSetFillThickness(short nThickness) { m_nFillThickness = (WORD)nThickness; }
    bool bIsInside(const CGPoint& p) const;
    // The edge with the smallest distance to the point; the lower index on
    // equal distances, 0 for an empty outline.
    int nNearestEdge(const CGPoint& p) const;

    // The brush of the filling type; line fillings (8 to 13) attach none.
    void vCreateFillBrush(CBrush& brush) const;
    // The border edge by edge, then the families of filling lines.
    void vDrawLineFilling(CDC* pDC, CRDrawContext* pContext);
    void vDrawLineFamily(CDC* pDC, CRDrawContext* pContext, double dAngle);
    // The angle list of a filling type, made empty when it has none.
    CRCustomPattern& rGetPattern(HatchPattern nType) { return m_mapPatterns[nType]; }
    // Across the outline in a direction, from its smallest to its largest
    // projection; false for an empty outline.
    bool bGetSweepLine(double dAngle, CGLine& line) const;
    // Appends the pieces of the infinite line through p at the angle that lie
    // inside the outline. With bIncludeEdges, edges on the line count as
    // inside and pieces that touch or overlap are merged.
    void vClipLine(const CGPoint& p, double dAngle, bool bIncludeEdges, CArray<CGLine, const CGLine&>& aSegments) const;

    CGPointArray m_aPnts;
    short m_nLineType = 0;
    WORD m_nThickness = 1;
    COLORREF m_crFill = 0;
    CRPrintColor m_BorderColor;
    double m_dFillSpacing = 300.0;
    short m_nFillLineType = 0;
    WORD m_nFillThickness = 1;
    bool m_bSnapEnabled = false;
    int m_nFillType = 0;
    // Never stored: a read polygon has the default lists.
    CMap<HatchPattern, HatchPattern, CRCustomPattern, const CRCustomPattern&> m_mapPatterns;
    // Set by a marked draw, so that the next draw wipes the vertex circles.
    bool m_bMarked = false;
};

// The text angle of a polygon follows the edge under the cursor; the
// program registers at start-up where the cursor is (false without a main
// window).
using PFN_CURSOR_POINT = bool (*)(CGPoint& ptResult);
void vSetPolygonCursorHook(PFN_CURSOR_POINT pfn);

// Sorts the points by their station from the origin in the direction.
void vSortAlongDir(CGPointArray& aPnts, const CGPoint& ptOrigin, double dAngle);

