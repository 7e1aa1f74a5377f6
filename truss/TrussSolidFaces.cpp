// The truss as a solid in space for the clash tests of the 3D drawing
// objects: the face polygons of its designed members placed at the truss's
// design origin, tested against triangles.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "trussdata/RChord.h"
#include "view3d/Tesselator.h"
#include "views/DegMath.h"

#include <cmath>

// Places a truss in 3D and tests it for clashes with polygons. The reference chosen here and the
// pitch feed the design origin, which gives the shift for the member face polygons. These are
// turned by the plan angle about that origin and moved to its height, then triangulated and tested
// against the caller's faces until one hits. The outline step asks for ply -1, which leaves out
// the sideways shift for rotated plies.
int nGetPlacementRef(const CRTruss& truss)
{
    const short f = truss.m_Type.m_nFamily, v = truss.m_Type.m_nVariant;
    const bool bTurnedBrace = f == 4 && (v == 1 || v == 2);
    if (f == 4 && !bTurnedBrace)
        return 0;
    // Rotation up to 0.5 either way counts as upright and takes reference 2, so m_nRefLine matters
    // just for members turned further than that.
    if (std::fabs(truss.m_dRotation) <= 0.5)
        return 2;
    if (f == 3 || bTurnedBrace)
        return truss.m_nRefLine;
    return 2;
}

double CRTruss::dGetPitch() const
{
    const double dRise = m_dEndHeight[1] - m_dEndHeight[0];
    const double dRun = dGetPlanLength();
    // Zero rise over zero run has no direction, so the pitch is given as 0; a rise of 1000 over a
    // run of 1000 gives 45 degrees.
    if (dRise == 0.0 && dRun == 0.0)
        return 0.0;
    return std::atan2(dRise, dRun) * kvdeg::kDegPerRad;
}

CGPoint& CRTruss::GetDesignOrigin(CGPoint& ptResult, short nMode, int nPly)
{
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    CGPoint o;
    if (f == 4 && (v == 1 || v == 2))
        o = m_Pnt[0];
    else
        GetSidePnt(o, nPly, 0, nMode);
    const double theta = dGetAngle();
    // An uncut end 0 starts the design where the outline starts along the
    // axis; a cut one at its side point, without the start extension.
    const bool bCut = bHasEndCut(0);
    CGPoint aOutline[6];
    int n = 0;
    if (!bCut)
        vGetPlanOutline(aOutline, &n);
    if (n > 0)
    {
        // Turning the outline by -theta about o lays the axis along x, so the smallest x is the
        // foremost outline point. Turning (m, o.y) back by theta moves o along the axis alone and
        // keeps its sideways position.
        double m = 0.0;
        for (int i = 0; i < n; ++i)
        {
            CGPoint q;
            vRotateCGPoint(o, aOutline[i], -theta, q);
            if (i == 0 || q.x < m)
                m = q.x;
        }
        CGPoint q;
        vRotateCGPoint(o, CGPoint(m, o.y, 0.0), theta, q);
        o.x = q.x;
        o.y = q.y;
    }
    if (!bCut)
    {
        o.x -= m_dStartExtension * dCosDeg(theta);
        o.y -= m_dStartExtension * dSinDeg(theta);
    }
    double z = m_dEndHeight[0];
    const double a = dGetPitch();
    if (f == 3)
    {
        CGLine line;
        z += dSinDeg(a) * GetLine(line).dGetStation(o);
    }
    if (std::fabs(m_dRotation) > 0.1 && nPly != -1)
    {
        // The ply offset d is laid square to the pitch: z gains d*cos(a) in all and the plan
        // position moves by -d*sin(a). With rotation 90, width 50, ply 1 and pitch 30, d is 50, z
        // rises 43.3 and the origin moves back 25.
        const double d = dSinDeg(m_dRotation) * m_dWidth * nPly;
        z += d;
        z -= (1.0 - dCosDeg(a)) * d;
        const double t = -d * dSinDeg(a);
        o.x += t * dCosDeg(theta);
        o.y += t * dSinDeg(theta);
    }
    double dX = 0.0, dHeight = 0.0;
    bReadDesignOrigin(dX, dHeight);
    ptResult = CGPoint(o.x + dX * dCosDeg(theta), o.y + dX * dSinDeg(theta), z + dHeight);
    return ptResult;
}

void CRTruss::vGet3DOutlines(CKapDoc* /*pDoc*/, CGCArray<CGPointArray>& aOutlines)
{
    if (m_aChords.GetSize() == 0)
        return;
    CGPoint o;
    GetDesignOrigin(o, short(nGetPlacementRef(*this)), -1);
    const double a = dGetAngle();
    const double c = dCosDeg(a), s = dSinDeg(a);
    // The caller's list may already hold polygons in world position; starting at nFirst keeps them
    // from being moved as well.
    const INT_PTR nFirst = aOutlines.GetSize();
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(m_aChords.GetAt(i)))
            pChord->vGetFacePolygons(dGetThickness(), m_bChordSideFlag != 0, aOutlines);
    // Design heights are measured from the origin's height, as the 3D view
    // places the members.
    for (INT_PTR i = nFirst; i < aOutlines.GetSize(); ++i)
    {
        CGPointArray& poly = *aOutlines.GetAt(i);
        for (INT_PTR j = 0; j < poly.GetSize(); ++j)
        {
            const CGPoint p = poly[j];
            poly[j] = CGPoint(o.x + p.x * c - p.y * s, o.y + p.x * s + p.y * c, o.z + p.z);
        }
    }
}

bool CRTruss::bIntersectsPolygons3D(const CGCArray<CGPointArray>& aPolygons)
{
    // The outlines are turned about the vertical alone, so a truss rotated by more than 0.1 is not
    // tested and gives false.
    if (std::fabs(m_dRotation) > 0.1)
        return false;
    CGCArray<CGPointArray> aOutlines;
    vGet3DOutlines(pGetActiveDoc(), aOutlines);
    for (INT_PTR i = 0; i < aOutlines.GetSize(); ++i)
    {
        const CGPointArray& outline = *aOutlines.GetAt(i);
        if (outline.GetSize() < 3)
            continue;
        const CGTriangulator triangles(outline);
        for (INT_PTR j = 0; j < aPolygons.GetSize(); ++j)
            if (const CGPointArray* pFace = aPolygons.GetAt(j); pFace != nullptr && pFace->GetSize() > 0 &&
                                                                triangles.bIntersects(*pFace))
                return true;
    }
    return false;
}

bool CRTruss::bClashesWithFaces(const CGCArray<CGPointArray>& aFaces)
{
    if (std::fabs(m_dRotation) > 0.1)
        return false;
    return bIntersectsPolygons3D(aFaces);
}
