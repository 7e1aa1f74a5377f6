// An opening that the truss design program leaves free in a truss: two edge
// lines in the truss's design plane (x along the truss, z up) and the
// members it cuts. Usually both edges are vertical and the opening is the
// band between two stations.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"

class CRChordPolygon;
class CStringArray;

class CRZolOpening
{
public:
    CRZolOpening() = default;
    // The items of one opening value; exactly four are a rectangle x1, z1,
    // x2, z2, more are x, z pairs of a four-point outline.
    explicit CRZolOpening(const CStringArray& aItems);
    CRZolOpening(const CRZolOpening& other);
    CRZolOpening& operator=(const CRZolOpening& other);

    // The opening's member list as the design file gives it.
    void vSetMembers(const CString& strText);
    bool bAppliesTo(int nMember) const;
    bool bIsVertical() const;
    bool bContainsPoint(const CGPoint& p) const;
    bool bContains(const CGPoint& p) const { return bContainsPoint(p); }
    // False, parts untouched, when the opening does not cut the polygon;
    // otherwise the parts before the left edge and beyond the right edge.
    bool bSplit(const CRChordPolygon& poly, CRChordPolygon& left, CRChordPolygon& right) const;
    bool bCut(const CRChordPolygon& poly, CRChordPolygon& first, CRChordPolygon& second) const
    {
        return bSplit(poly, first, second);
    }

    CGLine m_LineA;
    CGLine m_LineB;
    CUIntArray m_aMembers;

private:
    bool bCutsX(const CRChordPolygon& poly) const;
    bool bSplitVertical(const CRChordPolygon& poly, CRChordPolygon& left, CRChordPolygon& right) const;
    // Both end points of each of the two lines lie on the polygon's edges.
    bool bLinesCutPolygon(const CRChordPolygon& poly) const;
    bool bSplitByLines(const CRChordPolygon& poly, CRChordPolygon& first, CRChordPolygon& second) const;
};
