// Hips and valleys of a roof for the quotation: every roof surface becomes a
// planar facet, the edges of all facets are collected and split where another
// facet's corner lies on them, and every sloped edge is classified from the
// facets that meet there. Tolerances are absolute millimetres.
#pragma once

#include <vector>

#include "core/GPoint.h"

// Edge codes.
enum : int
{
    CORNER_HIP = 1,          // outside corner: two facets meet convexly
    CORNER_VALLEY = 2,       // inside corner
    CORNER_UNCLASSIFIED = 3, // sloped edge that no facet was found to contain
    CORNER_LEVEL = 12,       // horizontal edge: ridge, eaves
    CORNER_BORDER = 16,      // edge of one facet, or between coplanar facets
    CORNER_ODD = 32,         // two facets fitting none of the rules
};

bool bNearPnt3D(const CGPoint& a, const CGPoint& b);
double dPolygonArea2D(const std::vector<CGPoint>& aCorners);
// Ear clipping in plan; three points per triangle, appended to aTriangles.
bool bTriangulate(const std::vector<CGPoint>& aCorners, std::vector<CGPoint>& aTriangles);

class CGEdge
{
public:
    int m_nCode = 0;
    CGPoint m_pt1;
    CGPoint m_pt2;

    CGEdge() = default;
    CGEdge(const CGPoint& p1, const CGPoint& p2) : m_nCode(0), m_pt1(p1), m_pt2(p2) {}

    double dLength() const { return m_pt1.dDist3D(m_pt2); }
    bool bIsHorizontal() const { return std::fabs(m_pt1.z - m_pt2.z) < 1.0; }
    bool bSameAs(const CGEdge& e) const
    {
        return (bNearPnt3D(m_pt1, e.m_pt1) && bNearPnt3D(m_pt2, e.m_pt2)) ||
               (bNearPnt3D(m_pt1, e.m_pt2) && bNearPnt3D(m_pt2, e.m_pt1));
    }
    bool bHasPnt(const CGPoint& p) const;
};

class CGPlaneEq
{
public:
    double m_dNx = 0.0;
    double m_dNy = 0.0;
    double m_dNz = 0.0;
    double m_dD = 0.0;

    CGPlaneEq() = default;
    // Normal points upwards or lies horizontal.
    CGPlaneEq(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3);

    double dSignedDist(const CGPoint& p) const { return m_dNx * p.x + m_dNy * p.y + m_dNz * p.z - m_dD; }
    void vFlip() { m_dNx = -m_dNx; m_dNy = -m_dNy; m_dNz = -m_dNz; m_dD = -m_dD; }
    bool bIsBelow(const CGPoint& p) const { return dSignedDist(p) < -0.4; }
    bool bIsAbove(const CGPoint& p) const { return dSignedDist(p) > 0.4; }
    bool bIsOn(const CGPoint& p) const { return std::fabs(dSignedDist(p)) < 1.0; }
    bool bHoldsEdge(const CGEdge& e) const { return bIsOn(e.m_pt1) && bIsOn(e.m_pt2); }
};

class CGTriangle
{
public:
    CGPoint m_pt1, m_pt2, m_pt3;
    CGPlaneEq m_plane;
    CGPoint m_ptCentroid;
    CGPlaneEq m_aSidePlanes[3];
    CGEdge m_aSides[3];

    CGTriangle(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3);
    bool bContainsPnt(const CGPoint& p) const;
};

class CGFacet
{
public:
    std::vector<CGTriangle> m_aTriangles;
    std::vector<CGPoint> m_aCorners;
    CGPoint m_ptCentroid;
    CGPlaneEq m_plane;

    CGFacet() = default;
    void vAddCorner(const CGPoint& p) { m_aCorners.push_back(p); }
    void vPrepare();
    CGPoint GetCentroid() const;
    bool bContainsPnt(const CGPoint& p) const;
    bool bEdgeOnBoundary(const CGEdge& e) const;
    bool bContainsEdge(const CGEdge& e) const;
    bool bIsCoplanar(const CGFacet& other) const;
    // 2 coplanar, 1 nowhere below the other's plane, 3 partly above it, 0 below it.
    int nRelationTo(const CGFacet& other) const;
};

class CRCornerFinder
{
public:
    void vClear();
    void vAddFacet(const CGFacet& facet);
    void vClassify(std::vector<CGEdge>& aEdgesOut);

    // Counts go by the code's bits, so an edge left at code 3 is counted
    // both as an inside and as an outside corner; lengths take the code
    // exactly.
    static int nCountEdges(const std::vector<CGEdge>& aEdges, int nBits);
    static double dSumLengths(const std::vector<CGEdge>& aEdges, int nCode);

private:
    void vAddVertex(const CGPoint& p);
    static void vAddEdge(std::vector<CGEdge>& aEdges, const CGEdge& e);
    int nClassify(const CGEdge& e) const;

    std::vector<CGFacet> m_aFacets;
    std::vector<CGEdge> m_aEdges;
    std::vector<CGPoint> m_aVertices;
};

// The roof quantity totals' name for the finder: the face set of the roof
// surfaces, whose hips and valleys the quotation counts and measures.
using CRFaceSet = CRCornerFinder;
