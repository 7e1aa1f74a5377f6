// Roof faces given point by point with their heights; the set finds the
// edges two faces share, split where the faces' edges only partly meet, and
// says whether each is a hip (the faces fall away from it) or a valley (they
// rise from it): what the roof quantity totals count as hips, valleys and
// outside and inside corners.
#pragma once

#include "core/GPoint.h"
#include "core/GPointArray.h"

#include <vector>

class CRFacePolygon
{
public:
    void vAddPnt(double x, double y, double z) { m_aPnts.Add(CGPoint(x, y, z)); }
    const CGPointArray& GetPnts() const { return m_aPnts; }

private:
    CGPointArray m_aPnts;
};

struct CRFaceEdge
{
    CGPoint m_Pnt1;
    CGPoint m_Pnt2;
    // EDGE_HIP, EDGE_VALLEY or 0 for a level or flat joint.
    int m_nKind = 0;
};

class CRFaceSet
{
public:
    enum { EDGE_HIP = 1, EDGE_VALLEY = 2 };

    void vClear() { m_aFaces.clear(); }
    // Faces of fewer than three points are not kept.
    void vAddFace(const CRFacePolygon& face);
    // Every stretch where an edge of one face runs on an edge of another,
    // once per pair of faces.
    void vGetEdges(std::vector<CRFaceEdge>& aEdges) const;

private:
    struct Face
    {
        CGPointArray aPnts;
        CGPoint ptNormal; // not normalised; z never 0 for a kept face
        double dOffset = 0.0;
        double dHeightAt(double x, double y) const;
    };
    std::vector<Face> m_aFaces;
};
