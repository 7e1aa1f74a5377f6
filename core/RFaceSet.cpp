#include "core/RFaceSet.h"

#include <algorithm>
#include <cmath>

namespace kvfaceset
{
// Edges closer than this in plan and height lie on one another.
constexpr double dOnEdgeTol = 1.0;
// A shared stretch shorter than this is a touching corner, not an edge.
constexpr double dShortestEdge = 1.0;
// How far beside an edge the faces' heights are compared.
constexpr double dProbe = 10.0;
// An edge rising less than this many degrees is level: a ridge or a gutter,
// not a hip or valley.
constexpr double dLevelSlope = 3.0;

bool bInside(const CGPointArray& a, double x, double y)
{
    bool bIn = false;
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0, j = n - 1; i < n; j = i++)
    {
        const CGPoint& pi = a[i];
        const CGPoint& pj = a[j];
        if ((pi.y > y) != (pj.y > y) && x < (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) + pi.x)
            bIn = !bIn;
    }
    return bIn;
}
} // namespace kvfaceset

double CRFaceSet::Face::dHeightAt(double x, double y) const
{
    return (dOffset - ptNormal.x * x - ptNormal.y * y) / ptNormal.z;
}

void CRFaceSet::vAddFace(const CRFacePolygon& polygon)
{
    const CGPointArray& a = polygon.GetPnts();
    const INT_PTR n = a.GetSize();
    if (n < 3)
        return;
    Face face;
    face.aPnts.Append(a);
    // Newell's normal stays sound for outlines with collinear points.
    CGPoint ptCentre;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = a[i];
        const CGPoint& q = a[(i + 1) % n];
        face.ptNormal.x += (p.y - q.y) * (p.z + q.z);
        face.ptNormal.y += (p.z - q.z) * (p.x + q.x);
        face.ptNormal.z += (p.x - q.x) * (p.y + q.y);
        ptCentre.x += p.x / n;
        ptCentre.y += p.y / n;
        ptCentre.z += p.z / n;
    }
    // An upright face has no height to compare beside an edge.
    if (std::fabs(face.ptNormal.z) < 1e-9)
        return;
    face.dOffset = face.ptNormal.x * ptCentre.x + face.ptNormal.y * ptCentre.y + face.ptNormal.z * ptCentre.z;
    m_aFaces.push_back(face);
}

void CRFaceSet::vGetEdges(std::vector<CRFaceEdge>& aEdges) const
{
    using namespace kvfaceset;
    aEdges.clear();
    for (size_t i = 0; i < m_aFaces.size(); ++i)
        for (size_t j = i + 1; j < m_aFaces.size(); ++j)
        {
            const Face& f = m_aFaces[i];
            const Face& g = m_aFaces[j];
            for (INT_PTR a = 0; a < f.aPnts.GetSize(); ++a)
            {
                const CGPoint& a0 = f.aPnts[a];
                const CGPoint& a1 = f.aPnts[(a + 1) % f.aPnts.GetSize()];
                const double dLen = std::hypot(a1.x - a0.x, a1.y - a0.y);
                if (dLen < dShortestEdge)
                    continue;
                const double ux = (a1.x - a0.x) / dLen, uy = (a1.y - a0.y) / dLen;
                for (INT_PTR b = 0; b < g.aPnts.GetSize(); ++b)
                {
                    const CGPoint& b0 = g.aPnts[b];
                    const CGPoint& b1 = g.aPnts[(b + 1) % g.aPnts.GetSize()];
                    // Both ends of g's edge on the line of f's edge, in plan
                    // and in height.
                    const auto bOnLine = [&](const CGPoint& p) {
                        const double t = (p.x - a0.x) * ux + (p.y - a0.y) * uy;
                        const double dOff = std::fabs((p.x - a0.x) * uy - (p.y - a0.y) * ux);
                        const double z = a0.z + (a1.z - a0.z) * t / dLen;
                        return dOff <= dOnEdgeTol && std::fabs(p.z - z) <= dOnEdgeTol;
                    };
                    if (!bOnLine(b0) || !bOnLine(b1))
                        continue;
                    const double t0 = (b0.x - a0.x) * ux + (b0.y - a0.y) * uy;
                    const double t1 = (b1.x - a0.x) * ux + (b1.y - a0.y) * uy;
                    const double s = std::max(0.0, std::min(t0, t1));
                    const double e = std::min(dLen, std::max(t0, t1));
                    if (e - s < dShortestEdge)
                        continue;
                    CRFaceEdge edge;
                    edge.m_Pnt1 = CGPoint(a0.x + ux * s, a0.y + uy * s, a0.z + (a1.z - a0.z) * s / dLen);
                    edge.m_Pnt2 = CGPoint(a0.x + ux * e, a0.y + uy * e, a0.z + (a1.z - a0.z) * e / dLen);
                    const double dRise = std::fabs(edge.m_Pnt2.z - edge.m_Pnt1.z);
                    const double dSlope = std::atan2(dRise, e - s) * 180.0 / M_PI;
                    if (dSlope >= dLevelSlope)
                    {
                        const CGPoint ptMid((edge.m_Pnt1.x + edge.m_Pnt2.x) / 2, (edge.m_Pnt1.y + edge.m_Pnt2.y) / 2,
                                            (edge.m_Pnt1.z + edge.m_Pnt2.z) / 2);
                        // Each face's height a little way into it, on its side
                        // of the edge.
                        const auto dBeside = [&](const Face& face) {
                            const double xl = ptMid.x - uy * dProbe, yl = ptMid.y + ux * dProbe;
                            const double xr = ptMid.x + uy * dProbe, yr = ptMid.y - ux * dProbe;
                            return bInside(face.aPnts, xl, yl) ? face.dHeightAt(xl, yl) : face.dHeightAt(xr, yr);
                        };
                        const double zf = dBeside(f), zg = dBeside(g);
                        if (ptMid.z > zf && ptMid.z > zg)
                            edge.m_nKind = EDGE_HIP;
                        else if (ptMid.z < zf && ptMid.z < zg)
                            edge.m_nKind = EDGE_VALLEY;
                    }
                    aEdges.push_back(edge);
                }
            }
        }
}
