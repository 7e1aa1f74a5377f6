// What the 3D view asks of roof planes and surfaces: their place in the
// project, their extent, the surface's own plane coordinates for textures
// and the overhang its scene record carries.
#include "roof/RRoofSurface.h"

#include <cmath>
#include <limits>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "roof/RRoofPlane.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

namespace kvroofsurface3d
{
constexpr double dDegToRad = 3.14159265358979323846 / 180.0;
// Below this a base line has no direction of its own.
constexpr double dNoDirection = 1e-9;
// Directions that count as parallel, in degrees.
constexpr double dParallelTol = 0.005;

CGPoint RotatedAboutZ(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    const double c = std::cos(dAngle * dDegToRad), s = std::sin(dAngle * dDegToRad);
    const double dx = p.x - ptCentre.x, dy = p.y - ptCentre.y;
    return CGPoint(ptCentre.x + dx * c - dy * s, ptCentre.y + dx * s + dy * c, p.z);
}

CGPoint RotatedAboutX(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    const double c = std::cos(dAngle * dDegToRad), s = std::sin(dAngle * dDegToRad);
    const double dy = p.y - ptCentre.y, dz = p.z - ptCentre.z;
    return CGPoint(p.x, ptCentre.y + dy * c - dz * s, ptCentre.z + dy * s + dz * c);
}
} // namespace kvroofsurface3d

bool CRRoofPlane::bHasValidIndex() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    CObArray* pPlanes = pDoc != nullptr ? (CObArray*)pDoc->pGetRoofPlaneAr() : nullptr;
    return pPlanes != nullptr && iFindInArray(*pPlanes, this) >= 0;
}

void CRRoofPlane::vUpdateExtents(CRExtent& extent)
{
    for (int i = 0; i < nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = pGetSurface(i))
            pSurface->vUpdateExtents(extent);
}

void CRRoofSurface::vUpdateExtents(CRExtent& extent)
{
    for (INT_PTR i = 0; i < m_Polygon.GetSize(); ++i)
        extent.vConsider(m_Polygon.GetAt(i));
}

CGPoint CRRoofSurface::GetPlanePnt(const CGPoint& p) const
{
    using namespace kvroofsurface3d;
    CGPoint ptEnd;
    if (!bGetBase2Pnt(ptEnd))
        return p;
    CGPoint ptStart;
    vGetBase1Pnt(ptStart);
    const double dx = ptEnd.x - ptStart.x, dy = ptEnd.y - ptStart.y;
    double dDirection = 0.0;
    if (std::fabs(dx) >= dNoDirection || std::fabs(dy) >= dNoDirection) {
        dDirection = std::atan2(dy, dx) / dDegToRad;
        if (dDirection < 0.0)
            dDirection += 360.0;
    }
    const CGPoint ptAlong = RotatedAboutZ(ptStart, p, -dDirection);
    return RotatedAboutX(ptStart, ptAlong, -m_dPlaneAngle);
}

double CRRoofSurface::dGetOverhang(CKapDoc* pDoc)
{
    CRWall* pWall = pGetBaseWall(pDoc);
    return pWall != nullptr ? dGetOverhangAtWall(pDoc, pWall) : 0.0;
}

