// Plan lines that stand for truss places: where existing lines cross a span,
// new places at a spacing, places turned into lines between two boundaries,
// lines clipped at points and cut where an opening interrupts them. Holds no
// model data; results go into the caller's arrays.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CGPointArray;
class CROpening;

using CGLineAr = CArray<CGLine, const CGLine&>;

class CRTrussSpacer
{
public:
    explicit CRTrussSpacer(bool bTwoSided) : m_bTwoSided(bTwoSided) {}

    void vClipLineAtPolygon(CGLine& line, const CGPoint& ptKept, const CGPointArray& aPolygon) const;
    void vCollectOverlaps(const CGLine& line, const CGLineAr& aLines, CGLineAr& aResult) const;
    void vLinesBetween(const CGPoint& a, const CGPoint& b, const CGPointArray& aPlaces, double dAngle,
                       CGLineAr& aResult) const;
    void vCrossingsOnAxis(const CGPoint& s, const CGPoint& e, const CGLineAr& aLines, double dAngle,
                          CGPointArray& aResult) const;
    void vDistributeAcross(const CGLine& span, const CGLine& limit, const CGLineAr& aFirst,
                           const CGLineAr& aSecond, double dSpacing, bool bFromMiddle, CGPointArray& aResult) const;
    void vCutLinesAtOpening(const CROpening& opening, double dMargin, CGLineAr& aLines) const;

    bool m_bTwoSided = false;
};
