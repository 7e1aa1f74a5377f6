/*
 * Builds roof planes from closed outlines and puts pitched surfaces on chosen edges. A triangle is
 * first widened to a rectangle on its base line, then closed into a plane, then given a surface on
 * two opposite edges. A step that fails yields null, and a plane that is returned belongs to the
 * caller.
 */
#include "roofgen/RPlaneMacroBas.h"

#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"

#include <memory>

CRRoofPlane* CRSurfaceBuilder::pMakeClosedPlane(const CGPointArray& aPoly, CObArray& aLines)
{
    auto pPlane = std::make_unique<CRRoofPlane>();
    const int nResult = pPlane->nAddLines(aPoly, true, aLines);
    // The plane is kept only if there is one line per outline point and the result is 3; otherwise
    // the unique_ptr frees it.
    if (aLines.GetSize() != aPoly.GetSize() || nResult != 3)
        return nullptr;
    return pPlane.release();
}

CRRoofPlane* CRSurfaceBuilder::pMakeRoofPlane(const CGPointArray& aPoly, const CUIntArray& aEdges,
                                              const CArray<double, double>& aPitches)
{
    if (aEdges.GetSize() != aPitches.GetSize())
        return nullptr;
    CObArray aLines;
    std::unique_ptr<CRRoofPlane> pPlane(pMakeClosedPlane(aPoly, aLines));
    if (pPlane == nullptr)
        return nullptr;
    for (INT_PTR j = 0; j < aEdges.GetSize(); ++j)
    {
        const double dPitch = aPitches[j];
        // Such an edge is passed over without failing the plane, so the result can hold fewer
        // surfaces than edges asked for; pBuildPlane checks the count for that reason.
        if (aEdges[j] >= UINT(aLines.GetSize()) || dPitch == 90.0 || dPitch <= 0.0)
            continue;
        if (CRRoofSurface* pSurface = pPlane->pAddSurface(static_cast<CRPlaneLimitLine*>(aLines[aEdges[j]]), dPitch))
        {
            pSurface->vSetBaseHeight(0, 0.0);
            pSurface->vSetBaseHeight(1, 0.0);
        }
    }
    return pPlane.release();
}

void CRSurfaceBuilder::vBuildTrianglePolygon(const CGPoint& P, const CGPoint& Q, const CGPoint& R, double d,
                                             CGPointArray& aPoly)
{
    // Swapping the ends keeps R on the left of A to B, so the outline turns the same way for
    // either order of P and Q. P (0,0), Q (10,0), R (4,6) and d 0 give (0,0), (10,0), (10,6),
    // (0,6); d 1 moves the far side to y 7.
    const bool bLeft = bIsLeftOfLine(P, ::dGetAngle(P, Q), R);
    const CGPoint A = bLeft ? P : Q;
    const CGPoint B = bLeft ? Q : P;
    aPoly.Add(A);
    aPoly.Add(B);
    CGPoint F;
    iGetFootPnt(P.x, P.y, Q.x, Q.y, R.x, R.y, F.x, F.y);
    const double e = ::dGetAngle(F, R);
    const CGPoint Rd = ptPolarPnt(R, d, e);
    CGPoint ptCross;
    iIntersectDirsPnt(B, e, Rd, e + 90.0, ptCross);
    aPoly.Add(ptCross);
    iIntersectDirsPnt(A, e, Rd, e + 90.0, ptCross);
    aPoly.Add(ptCross);
}

CRRoofPlane* CRSurfaceBuilder::pBuildPlane(const CGPointArray& aTri, CRRoofSurface* pSurface)
{
    if (aTri.GetSize() != 3 || pSurface == nullptr)
        return nullptr;
    CGPointArray aPoly;
    vBuildTrianglePolygon(aTri[0], aTri[1], aTri[2], 0.0, aPoly);
    CUIntArray aEdges;
    aEdges.Add(1);
    aEdges.Add(3);
    CArray<double, double> aPitches;
    aPitches.Add(pSurface->m_dPlaneAngle);
    aPitches.Add(pSurface->m_dPlaneAngle);
    CRRoofPlane* pPlane = pMakeRoofPlane(aPoly, aEdges, aPitches);
    if (pPlane != nullptr && pPlane->nGetSurfaceCount() != 2)
    {
        delete pPlane;
        return nullptr;
    }
    return pPlane;
}
