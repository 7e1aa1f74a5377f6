/*
 * Draws closed bodies from point outlines: two end faces and the side quads joining them. The fill
 * pass and the outline pass run the same drawing code with a different mode number. The first end
 * face is drawn clockwise with a lift of 1.0, the second counter-clockwise with -1.0, and then the
 * lift returns to 0. Drawing leans on shared state: GL modes, end-face lift, polygon collector,
 * pick faces and the random generator. Winding, lift and texture matrix are put back in the pass
 * that changes them, so keep such steps paired.
 */
#include "view3d/RSolid.h"

#include <cmath>
#include <cstdlib>

#include "core/GeomFunc.h"
#include "platform/afx/AfxException.h"
#include "platform/gl/GLCalls.h"
#include "views/DegMath.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"

namespace kvsolid
{
// Serves two tests: how far a point may lie off a plane, in model units, and how large the y part
// of a unit normal may be.
constexpr double dPlaneTolerance = 0.1;
// Lower bound for the length of a corner's cross product, which is twice the area of its triangle;
// points in a line give about 0 and no usable normal.
constexpr double dMinNormal = 0.01;
constexpr double dRandomRange = 32767.0;

// The mask keeps 15 bits, so the result is 0 to 32767 even where RAND_MAX is larger; divided by
// dRandomRange it spans 0 to 1, both ends included.
int nRandom15() { return std::rand() & 0x7FFF; }

// Lighting and texturing come back however the outline pass ends.
class CLightingBack
{
public:
    CLightingBack() = default;
    // Enables both without looking at what was on before, so the caller finds lighting and
    // texturing on after an outline pass.
    ~CLightingBack()
    {
        glSink().vEnable(GL_TEXTURE_2D);
        glSink().vEnable(GL_LIGHTING);
    }
    CLightingBack(const CLightingBack&) = delete;
    CLightingBack& operator=(const CLightingBack&) = delete;
};

// The common frame of the outline passes: behind filled faces the edges are
// pulled forward so that they are not hidden by their own faces.
template <class FDraw>
void vOutlinePass(bool bOverFill, FDraw fnDraw)
{
    CGLSink& gl = glSink();
    if (bOverFill)
    {
        gl.vPolygonOffset(-1.0, -1.0);
        gl.vEnable(GL_POLYGON_OFFSET_LINE);
    }
    {
        CLightingBack back;
        gl.vDisable(GL_LIGHTING);
        gl.vDisable(GL_TEXTURE_2D);
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        vGLColor(crGetOutlineColor());
        fnDraw();
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (bOverFill)
            gl.vDisable(GL_POLYGON_OFFSET_LINE);
    }
}

// Removes from v its part along vAxis, which need not be a unit vector: v (3,0,4) with axis
// (2,0,0) gives 6 / 4 = 1.5 and the result (0,0,4). A zero axis returns v unchanged instead of
// dividing by zero.
CGPoint ProjectOff(const CGPoint& v, const CGPoint& vAxis)
{
    const double dAxis2 = vAxis.dDot(vAxis);
    if (dAxis2 == 0.0)
        return v;
    return v - vAxis * (v.dDot(vAxis) / dAxis2);
}

// The normal must have length 1, as vFindFacePlanes stores it, or the result is scaled by that
// length. The sign is dropped, so both sides of the plane count alike.
double dPlaneDistance(const CRMathPlane& plane, const CGPoint& p)
{
    return std::fabs((p - plane.m_ptPoint).dDot(plane.m_vNormal));
}

// The texture transform is turned for the face drawing of one pass; the
// matrix mode the caller had is kept.
void vPushTextureRotation(double dAngle)
{
    // This push needs one vPopTextureRotation on each way out of the pass; otherwise later faces
    // are drawn turned and the small texture matrix stack fills up.
    CGLSink& gl = glSink();
    const GLenum nMode = gl.nGetMatrixMode();
    gl.vMatrixMode(GL_TEXTURE);
    gl.vPushMatrix();
    gl.vRotate(-dAngle, 0.0, 0.0, 1.0);
    gl.vMatrixMode(nMode);
}

void vPopTextureRotation()
{
    CGLSink& gl = glSink();
    const GLenum nMode = gl.nGetMatrixMode();
    gl.vMatrixMode(GL_TEXTURE);
    gl.vPopMatrix();
    gl.vMatrixMode(nMode);
}

// Callers reuse one array for a whole loop. The corners come in by reference, so they must not be
// elements of aQuad itself.
void vQuad(CGPointArray& aQuad, const CGPoint& p0, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3)
{
    aQuad.SetSize(4);
    aQuad.SetAt(0, p0);
    aQuad.SetAt(1, p1);
    aQuad.SetAt(2, p2);
    aQuad.SetAt(3, p3);
}

// The sides of an extruded outline drawn with plan-distance texture
// coordinates, far points first.
void vDrawDistanceSides(const CGPointArray& aNear, const CGPointArray& aFar, int nMode, double dScale)
{
    // aFar is read with the indexes of aNear and needs at least as many points. The last side
    // closes the outline: with n = 4, i = 3 gives j = 0.
    const INT_PTR n = aNear.GetSize();
    CGPointArray aQuad;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const INT_PTR j = i + 1 == n ? 0 : i + 1;
        vQuad(aQuad, aFar.GetAt(j), aFar.GetAt(i), aNear.GetAt(i), aNear.GetAt(j));
        CGPoint vNormal;
        vGLFaceNormal(vNormal, aQuad.GetAt(0), aQuad.GetAt(1), aQuad.GetAt(2));
        vSceneDrawPolygon(aQuad, nMode, dScale, true);
    }
}

void vDrawHoleSides(const CGCArray<CGPointArray>* pHoles, const CGCArray<CGPointArray>& aFarHoles, int nMode,
                    double dScale)
{
    if (pHoles == nullptr)
        return;
    for (INT_PTR h = 0; h < pHoles->GetSize() && h < aFarHoles.GetSize(); ++h)
        if (pHoles->GetAt(h) != nullptr)
            vDrawDistanceSides(*pHoles->GetAt(h), *aFarHoles.GetAt(h), nMode, dScale);
}

// The two faces of an extruded outline; the first one winds the other way
// round. bMemberFace hands the face to the member's pick faces and ends its
// UV polygon: the filled pass of a member extrusion, not a plate.
void vDrawNearFace(const CGPointArray& aNear, const CGCArray<CGPointArray>* pHoles, int nMode, double dScale,
                   double dDirection, const CGPoint& ptOffset, bool bMemberFace)
{
    CGLSink& gl = glSink();
    if (bMemberFace)
        vSolidAddFace(&aNear);
    // The lift is still 1.0 on return; vDrawFarFace or the caller's zero-thickness branch sets it
    // back to 0.
    vSetEndFaceLift(1.0);
    gl.vFrontFace(GL_CW);
    vDrawFaceTextured(aNear, pHoles, nMode, dScale, dDirection, ptOffset);
    if (bMemberFace)
        vCollectorEndPolygon(pGetPolygonCollector());
    gl.vFrontFace(GL_CCW);
}

// The far face lies the thickness away toward the direction minus 90.
void vDrawFarFace(const CGPointArray& aNear, const CGCArray<CGPointArray>* pHoles, double dThickness, int nMode,
                  double dScale, double dDirection, const CGPoint& ptOffset, bool bMemberFace, CGPointArray& aFar,
                  CGCArray<CGPointArray>& aFarHoles)
{
    // Direction 0 moves the outline toward -90 degrees, direction 90 toward 0. The caller needs
    // aFar and aFarHoles afterwards to build the side quads.
    vOffsetOutline(aNear, dThickness, dDirection - 90.0, aFar);
    vOffsetOutlines(pHoles, dThickness, dDirection - 90.0, aFarHoles);
    CGPoint vReversed;
    vSetOutlineNormalReversed(vReversed, aFar);
    if (bMemberFace)
        vSolidAddFace(&aFar);
    vSetEndFaceLift(-1.0);
    vDrawFaceTextured(aFar, &aFarHoles, nMode, dScale, dDirection, ptOffset);
    if (bMemberFace)
        vCollectorEndPolygon(pGetPolygonCollector());
    vSetEndFaceLift(0.0);
}
} // namespace kvsolid

void vDrawHoleSidesBetween(const CGCArray<CGPointArray>* pHoles, const CGCArray<CGPointArray>& aFarHoles, int nMode,
                           double dScale)
{
    kvsolid::vDrawHoleSides(pHoles, aFarHoles, nMode, dScale);
}

CGPoint GetRandomTextureOffset(double dScale, double dAngle)
{
    const double r1 = kvsolid::nRandom15();
    const double r2 = kvsolid::nRandom15();
    const CGPoint ptAlong(r1 / kvsolid::dRandomRange * dScale, 0.0, 0.0);
    CGPoint ptOffset;
    vRotateCGPoint(CGPoint(), ptAlong, dAngle, ptOffset);
    // z is set after the turn, so it does not depend on the angle. At scale 300 with r1 = r2 =
    // 32767 the point lies 300 along and z is 30.
    ptOffset.z = r2 / kvsolid::dRandomRange * dScale * 0.1;
    return ptOffset;
}

// CRSolid -----------------------------------------------------------------------

void CRSolid::vDrawFilledAndOutlined(bool bFill, bool bOutline)
{
    // vDraw is virtual, so derived solids get both passes from here. The outline pass calls it
    // anew and does not reuse the random offset of the fill.
    if (bFill)
    {
        glSink().vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        vDraw(nFaceModeFilled, dSolidTextureScale, 0.0);
    }
    if (bOutline)
        kvsolid::vOutlinePass(bFill, [this] { vDraw(nFaceModeOutline, dSolidTextureScale, 0.0); });
}

// Looks at the corner each point q makes with its neighbours p and nx, and records a plane when no
// known one matches. Corners (0,0,0), (0,50,0), (0,50,100) give the cross product (5000,0,0) and
// so the normal (1,0,0). Planes already in aPlanes count as known.
void vFindFacePlanes(const CGPointArray& aOutline, CGCArray<CRMathPlane>& aPlanes)
{
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& q = aOutline.GetAt(i);
        const CGPoint& p = aOutline.GetAt(i == 0 ? n - 1 : i - 1);
        const CGPoint& nx = aOutline.GetAt(i + 1 == n ? 0 : i + 1);
        // A doubled point, or a spike that returns to where it began, spans no triangle.
        if (p.bEqual(q) || nx.bEqual(p) || nx.bEqual(q))
            continue;
        const CGPoint vCross = (q - p).Cross(nx - q);
        const double dLen = vCross.dLength();
        if (dLen < kvsolid::dMinNormal)
            continue;
        const CGPoint vNormal = vCross * (1.0 / dLen);
        // Faces seen edge-on along the member's width are not end faces.
        if (std::fabs(vNormal.y) >= kvsolid::dPlaneTolerance)
            continue;
        bool bKnown = false;
        for (INT_PTR k = 0; k < aPlanes.GetSize() && !bKnown; ++k)
        {
            const CRMathPlane& plane = *aPlanes.GetAt(k);
            // A concave corner turns the other way and yields the opposite normal for the same
            // plane, hence the second test with the negated one.
            bKnown = kvsolid::dPlaneDistance(plane, q) < kvsolid::dPlaneTolerance &&
                     (plane.m_vNormal.bEqual(vNormal) || plane.m_vNormal.bEqual(vNormal.Negate()));
        }
        if (!bKnown)
            aPlanes.Add(new CRMathPlane{q, vNormal});
    }
}

void vDrawPlanarPieces(const CGPointArray& aOutline, int nMode, double dScale, double dAngle,
                       const CGPoint& ptOffset)
{
    CGCArray<CRMathPlane> aPlanes;
    vFindFacePlanes(aOutline, aPlanes);
    for (INT_PTR k = 0; k < aPlanes.GetSize(); ++k)
    {
        CGPointArray aPiece;
        // Points are gathered in outline order. One on a fold line lies in both planes and joins
        // both pieces, so the pieces meet without a gap.
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
            if (kvsolid::dPlaneDistance(*aPlanes.GetAt(k), aOutline.GetAt(i)) < kvsolid::dPlaneTolerance)
                aPiece.Add(aOutline.GetAt(i));
        // Fewer than three points make no face. If no plane was found, the loop does not run and
        // the end face stays undrawn.
        if (aPiece.GetSize() > 2)
            vDrawFaceTextured(aPiece, nullptr, nMode, dScale, dAngle, ptOffset);
    }
}

// Used by CRSolid and CRHollowSolid. Points pair by index, so B needs at least as many as A; empty
// outlines are turned away because the angle below reads point 0 of both.
void vDrawSideFaces(CRSolid& solid, int nMode, double dScale, bool bOutward)
{
    const CGPointArray& a = *solid.m_pA;
    const CGPointArray& b = *solid.m_pB;
    if (a.GetSize() == 0 || b.GetSize() == 0)
        return;
    const double dAlong = dGetAngle(a.GetAt(0), b.GetAt(0));
    const INT_PTR n = a.GetSize();
    CGPointArray aQuad;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const INT_PTR j = i + 1 == n ? 0 : i + 1;
        kvsolid::vQuad(aQuad, b.GetAt(j), b.GetAt(i), a.GetAt(i), a.GetAt(j));
        CGPoint vNormal;
        // Reading the corners backwards reverses the normal; the inside pass of CRHollowSolid
        // pairs this with clockwise winding.
        if (bOutward)
            vGLFaceNormal(vNormal, aQuad.GetAt(0), aQuad.GetAt(1), aQuad.GetAt(2));
        else
            vGLFaceNormal(vNormal, aQuad.GetAt(2), aQuad.GetAt(1), aQuad.GetAt(0));
        // Recorded in the fill pass alone, since the outline pass runs through the same quads and
        // would add them a second time.
        if (nMode == nFaceModeFilled)
            vSolidAddFace(&aQuad);
        vDrawPolygonPlanarUV(aQuad, nMode, dScale, dAlong);
        vCollectorEndPolygon(pGetPolygonCollector());
    }
}

void CRSolid::vDraw(int nMode, double dTextureScale, double dTextureAngle)
{
    CGLSink& gl = glSink();
    const CGPoint ptOffset = GetRandomTextureOffset(dTextureScale, dTextureAngle);

    const bool bFill = nMode == nFaceModeFilled;
    if (bFill)
        vSolidAddFace(m_pA);
    vSetEndFaceLift(1.0);
    gl.vFrontFace(GL_CW);
    vDrawPlanarPieces(*m_pA, nMode, dTextureScale, dTextureAngle, ptOffset);
    vCollectorEndPolygon(pGetPolygonCollector());
    gl.vFrontFace(GL_CCW);

    if (bFill)
        vSolidAddFace(m_pB);
    vSetEndFaceLift(-1.0);
    gl.vFrontFace(GL_CCW);
    vDrawPlanarPieces(*m_pB, nMode, dTextureScale, dTextureAngle, ptOffset);
    vCollectorEndPolygon(pGetPolygonCollector());

    vSetEndFaceLift(0.0);
    vDrawSideFaces(*this, nMode, dTextureScale, true);
}

// CRCylinderSolid ----------------------------------------------------------------

void CRCylinderSolid::vDraw(int nMode, double dTextureScale, double dTextureAngle)
{
    const CGPointArray& a = *m_pA;
    const CGPointArray& b = *m_pB;
    // With unequal lengths vDrawMantle could read past the end of B, so such a body is not drawn
    // at all.
    if (a.GetSize() <= 2 || a.GetSize() != b.GetSize())
        return;
    CGLSink& gl = glSink();
    vSetOutlineNormal(a);
    // The caps take their texture from the applier; the offset is drawn all
    // the same so that every solid moves the generator alike.
    (void)GetRandomTextureOffset(dTextureScale, dTextureAngle);

    // This axis lies in the x-z plane: angle 0 gives (1,0,0). vSecond is at right angles to it and
    // to vFirst: a second outline point (0,3,4) at angle 0 gives vFirst (0,3,4) and vSecond
    // (0,4,-3).
    const CGPoint vAxis(dCosDeg(dTextureAngle), 0.0, dSinDeg(dTextureAngle));
    const CGPoint vFirst = kvsolid::ProjectOff(a.GetAt(1), vAxis);
    const CGPoint vSecond = vFirst.Cross(vAxis);
    CRFaceApplier applier(a.GetAt(0), vFirst, vSecond, dTextureScale, 0.0);

    const bool bFill = nMode == nFaceModeFilled;
    if (bFill)
        vSolidAddFace(m_pA);
    vSetEndFaceLift(1.0);
    gl.vFrontFace(GL_CW);
    vDrawCapWithApplier(a, nMode, applier);
    gl.vFrontFace(GL_CCW);

    if (bFill)
        vSolidAddFace(m_pB);
    CGPoint vReversed;
    vSetOutlineNormalReversed(vReversed, b);
    vSetEndFaceLift(-1.0);
    vDrawCapWithApplier(b, nMode, applier);
    vSetEndFaceLift(0.0);

    vDrawMantle(nMode, dTextureScale);
}

void CRCylinderSolid::vDrawMantle(int nMode, double dTextureScale)
{
    const CGPointArray& a = *m_pA;
    const CGPointArray& b = *m_pB;
    const INT_PTR n = a.GetSize();
    double dStartV = 0.0;
    CGPoint vEdge;
    CGPoint ptBase;
    CGPointArray aQuad;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const INT_PTR j = i + 1 == n ? 0 : i + 1;
        kvsolid::vQuad(aQuad, a.GetAt(i), a.GetAt(j), b.GetAt(j), b.GetAt(i));
        const CGPoint& q0 = aQuad.GetAt(0);
        if (i == 0)
        {
            vEdge = aQuad.GetAt(3) - q0;
            ptBase = q0;
        }
        const CGPoint vAlong = aQuad.GetAt(3) - q0;
        const CGPoint vAround = kvsolid::ProjectOff(aQuad.GetAt(1) - q0, vAlong);
        // Every quad's texture starts on the line through the first quad's
        // edge, so the grain runs on round the mantle.
        const CGPoint ptOrigin = ptBase + kvsolid::ProjectOff(q0 - ptBase, vEdge);
        // With base (0,0,0), first edge (100,0,0) and q0 (5,3,4) the origin is (0,3,4): the 5
        // along the edge is taken out, so slanted ends do not shift the grain.
        CRFaceApplier applier(ptOrigin, vAlong, vAround, dTextureScale, dStartV);
        CGPoint vNormal;
        vGLFaceNormal(vNormal, q0, aQuad.GetAt(1), aQuad.GetAt(2));
        if (nMode == nFaceModeFilled)
            vSolidAddFace(&aQuad);
        vDrawPolygonApplier(aQuad, nMode, applier);
        // The next quad starts where this one ended, so the value is read after the quad has been
        // drawn.
        dStartV = applier.dGetMaxV();
    }
}

// CRHollowSolid --------------------------------------------------------------------

void CRHollowSolid::vDraw(int nMode, double dTextureScale, double dTextureAngle)
{
    CRTextureFrame frame;
    frame.m_ptOffset = GetRandomTextureOffset(dTextureScale, dTextureAngle);
    frame.m_dAngle = dTextureAngle;
    frame.m_dScale = dTextureScale;
    // The slopes below need two points at each end, and the rings need both inner outlines;
    // anything less throws before a face is drawn.
    if (m_pA->GetSize() < 2 || m_pB->GetSize() < 2 || m_pInnerA == nullptr || m_pInnerB == nullptr)
        AfxThrowInvalidArgException();
    CGLSink& gl = glSink();
    const CGPointArray& a = *m_pA;
    const CGPointArray& b = *m_pB;

    frame.m_ptOrigin = a.GetAt(0);
    frame.m_dSlope = a.GetAt(0).dGetSlope(a.GetAt(1));
    vSetOutlineNormal(a);
    vSetEndFaceLift(1.0);
    gl.vFrontFace(GL_CW);
    GetFaceTesselator().vTessellateRing(frame, a, *m_pInnerA);
    gl.vFrontFace(GL_CCW);

    frame.m_ptOrigin = b.GetAt(0);
    frame.m_dSlope = b.GetAt(0).dGetSlope(b.GetAt(1));
    CGPoint vReversed;
    vSetOutlineNormalReversed(vReversed, b);
    vSetEndFaceLift(-1.0);
    GetFaceTesselator().vTessellateRing(frame, b, *m_pInnerB);

    vSetEndFaceLift(0.0);
    vDrawSideFaces(*this, nMode, dTextureScale, true);
    // The same side quads again with winding and normals reversed. They come from A and B; the
    // inner outlines shape just the end rings.
    gl.vFrontFace(GL_CW);
    vDrawSideFaces(*this, nMode, dTextureScale, false);
    gl.vFrontFace(GL_CCW);
}

// Extrusions ----------------------------------------------------------------------

void vOffsetOutline(const CGPointArray& aOutline, double dDist, double dAngle, CGPointArray& aResult)
{
    aResult.SetSize(aOutline.GetSize());
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        CGPoint p = aOutline.GetAt(i);
        vPolarPnt(aOutline.GetAt(i), dDist, dAngle, p);
        aResult.SetAt(i, p);
    }
}

void vOffsetOutlines(const CGCArray<CGPointArray>* pOutlines, double dDist, double dAngle,
                     CGCArray<CGPointArray>& aResult)
{
    aResult.vDeleteAll();
    if (pOutlines == nullptr)
        return;
    for (INT_PTR i = 0; i < pOutlines->GetSize(); ++i)
    {
        auto* pMoved = new CGPointArray;
        if (const CGPointArray* pOutline = pOutlines->GetAt(i))
            vOffsetOutline(*pOutline, dDist, dAngle, *pMoved);
        // A null entry still adds an empty outline, so that index h means the same hole in both
        // arrays for vDrawHoleSides.
        aResult.Add(pMoved);
    }
}

void CRExtrusion::vDraw(CRRenderer* pRenderer, double dThickness, double dTextureAngle, bool bFill, bool bOutline)
{
    if (bFill)
    {
        CRGLState state;
        if (pRenderer != nullptr && pRenderer->m_bHighlight)
            vGLSetSelectionColor(&state);
        glSink().vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        vDrawPass(nFaceModeFilled, dThickness, dExtrusionTextureScale, 0.0, dTextureAngle);
    }
    if (bOutline)
        kvsolid::vOutlinePass(bFill, [&] {
            vDrawPass(nFaceModeOutline, dThickness, dExtrusionTextureScale, 0.0, dTextureAngle);
        });
}

void CRExtrusion::vDrawPass(int nMode, double dThickness, double dTextureScale, double dDirection,
                            double dTextureAngle)
{
    const CGPointArray& aNear = *m_pOutline;
    // Nothing has been pushed yet, so leaving here is balanced; an exit added after the texture
    // push must pop first.
    if (aNear.GetSize() <= 2)
        return;
    const bool bFilled = nMode == nFaceModeFilled;
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    vSetOutlineNormal(aNear);
    const CGPoint ptOffset = GetRandomTextureOffset(dTextureScale, dDirection);
    if (bFilled)
        kvsolid::vPushTextureRotation(dTextureAngle);

    kvsolid::vDrawNearFace(aNear, m_pHoles, nMode, dTextureScale, dDirection, ptOffset, bFilled);

    // A flat member ends after one face. This branch has to undo itself what the longer path
    // undoes further down: lift, texture turn and collector.
    if (dThickness == 0.0)
    {
        vSetEndFaceLift(0.0);
        if (bFilled)
            kvsolid::vPopTextureRotation();
        vCollectorFlush(pCollector);
        return;
    }

    CGPointArray aFar;
    CGCArray<CGPointArray> aFarHoles;
    kvsolid::vDrawFarFace(aNear, m_pHoles, dThickness, nMode, dTextureScale, dDirection, ptOffset, bFilled, aFar,
                          aFarHoles);
    // Popped before the sides, so the turn applies to the two end faces; the side quads take their
    // axes from their own applier.
    if (bFilled)
        kvsolid::vPopTextureRotation();

    const INT_PTR n = aNear.GetSize();
    CGPointArray aQuad;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const INT_PTR j = i + 1 == n ? 0 : i + 1;
        kvsolid::vQuad(aQuad, aNear.GetAt(i), aNear.GetAt(j), aFar.GetAt(j), aFar.GetAt(i));
        const CGPoint& q0 = aQuad.GetAt(0);
        CRFaceApplier applier(q0, aQuad.GetAt(1) - q0, aQuad.GetAt(3) - q0, dTextureScale, 0.0);
        CGPoint vNormal;
        vGLFaceNormal(vNormal, q0, aQuad.GetAt(1), aQuad.GetAt(2));
        if (bFilled)
            vSolidAddFace(&aQuad);
        vDrawPolygonApplier(aQuad, nMode, applier);
        vCollectorEndPolygon(pCollector);
    }
    // The hole walls are hidden inside the member in outline drawings.
    if (bFilled)
        kvsolid::vDrawHoleSides(m_pHoles, aFarHoles, nMode, dTextureScale);
    vCollectorFlush(pCollector);
}

// Follows the same course as CRExtrusion::vDrawPass, but records no pick faces, leaves the texture
// matrix unturned and maps the sides through vDrawDistanceSides.
void vDrawExtrudedPolygon(int nMode, CGPointArray* pOutline, CGCArray<CGPointArray>* pHoles, double dThickness,
                          double dTextureScale, double dAngle)
{
    if (pOutline == nullptr || pOutline->GetSize() <= 2)
        return;
    const CGPointArray& aNear = *pOutline;
    vSetOutlineNormal(aNear);
    const CGPoint ptOffset = GetRandomTextureOffset(dTextureScale, dAngle);

    kvsolid::vDrawNearFace(aNear, pHoles, nMode, dTextureScale, dAngle, ptOffset, false);
    if (dThickness == 0.0)
    {
        vSetEndFaceLift(0.0);
        return;
    }

    CGPointArray aFar;
    CGCArray<CGPointArray> aFarHoles;
    kvsolid::vDrawFarFace(aNear, pHoles, dThickness, nMode, dTextureScale, dAngle, ptOffset, false, aFar, aFarHoles);

    kvsolid::vDrawDistanceSides(aNear, aFar, nMode, dTextureScale);
    if (nMode == nFaceModeFilled)
        kvsolid::vDrawHoleSides(pHoles, aFarHoles, nMode, dTextureScale);
}
