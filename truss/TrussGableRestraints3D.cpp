// Gable restraint hardware in the 3D view: the brackets sitting on the
// member, and the straps and fixings running from it in the restraint
// direction, each built from thin prisms at the level the project's
// restraint items refer to.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxException.h"
#include "platform/gl/GLCalls.h"
#include "runtime/Presets.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"

#include <cmath>
#include <initializer_list>

namespace kvrestraint3d
{
// The same view switch guards all four draw entry points below, so brackets, line fixings, straps
// and point fixings are shown or hidden together.
constexpr int SHOW_GABLE_RESTRAINTS = 76;
constexpr int nRestraintTexture = 12;
constexpr double dFaceTextureScale = 400.0;
// The project's real setting the restraint items are levelled from.
constexpr int nRestraintLevelSetting = 2;

// Moves p in plan by d along dAngle and puts p's own z back, so a chain of moves stays on one
// level whatever height ptPolarPnt returns. A negative d goes the opposite way, which the callers
// use to step back from a centre. The angle is in degrees, as in vPlan.
CGPoint ptAlong(const CGPoint& p, double d, double dAngle)
{
    CGPoint q = ptPolarPnt(p, d, dAngle);
    q.z = p.z;
    return q;
}

CGPoint ptRaised(const CGPoint& p, double dz) { return CGPoint(p.x, p.y, p.z + dz); }

// A free vector for extrusions, not a point, with the angle in degrees: d = 10 at 90 degrees gives
// (0, 10, 0).
CGPoint vPlan(double d, double dAngle)
{
    const double r = dAngle * M_PI / 180.0;
    return CGPoint(d * std::cos(r), d * std::sin(r), 0.0);
}

CGPointArray aPolygon(std::initializer_list<CGPoint> pts)
{
    CGPointArray a;
    for (const CGPoint& p : pts)
        a.Add(p);
    return a;
}

// The level the straps and fixings of a preset sit on: 47 plus the
// preset's thickness above the project's restraint level.
bool bGetPresetLevel(const CRFixingPreset& preset, double& z)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return false;
    // z is written only on success, so callers must test the result before using it. With a level
    // of 2400 and a thickness of 3, z is 2450. The flat leg of shape 0 is extruded down by its
    // thickness from there, which puts its underside at 2447 for any thickness.
    z = pDoc->dGetCommonReal(nRestraintLevelSetting) + 47.0 + preset.dThickness;
    return true;
}

// The two prisms of one strap or fixing from its base point S, with P the
// restraint angle and A the member's angle.
void vDrawFixingSolid3D(const CRFixingPreset& preset, double P, double A, int nVariant, const CGPoint& S,
                        bool bFaces, bool bEdges)
{
    const double a = preset.dLength1, b = preset.dLength2, w = preset.dWidth, T = preset.dThickness;
    if (preset.nShape == 1)
    {
        // Shape 1 is an upright strip followed by a flat one, both starting 50 above S. The
        // upright's far end is cut at a slant: with a = 300 and w = 40 its lower edge is 300 long
        // and its upper edge 260.
        const CGPoint s0 = ptRaised(S, 50.0);
        vDrawPrism3D(aPolygon({s0, ptAlong(s0, a, P), ptRaised(ptAlong(s0, a - w, P), w), ptRaised(s0, w)}),
                     vPlan(T, P - 90.0), bFaces, bEdges);
        // The flat strip starts w before the upright's end, so the two overlap there. With a =
        // 300, b = 100 and w = 40 its first edge runs from 260 to 400 along P, and the edge w away
        // along A from 300 to 400, so the total reach is a + b.
        const CGPoint q0 = ptRaised(ptAlong(S, a - w, P), 50.0);
        const CGPoint q1 = ptAlong(q0, b + w, P);
        const CGPoint q2 = ptAlong(q1, w, A);
        const CGPoint q3 = ptAlong(ptAlong(q0, w, A), w, P);
        vDrawPrism3D(aPolygon({q0, q1, q2, q3}), CGPoint(0, 0, -T), bFaces, bEdges);
        return;
    }
    // Shapes other than 0 and 1 draw nothing.
    if (preset.nShape != 0)
        return;
    // Shape 0 is an angle with one flat and one hanging leg. The hanging leg starts T below S, at
    // the underside of the flat leg, so the two solids meet without overlapping.
    const CGPoint s0 = ptRaised(S, -T);
    // The variant swaps the legs. With a = 300 and b = 100, variant 0 hangs 300 and runs 100 flat
    // towards P, while variant 1 hangs 100 and runs 300 flat away from P.
    const double dHanging = nVariant == 0 ? a : b;
    const CGPoint h1 = ptAlong(s0, w, A);
    const CGPointArray aHanging = aPolygon({s0, h1, ptRaised(h1, -dHanging), ptRaised(s0, -dHanging)});
    if (nVariant == 0)
    {
        vDrawPrism3D(aHanging, vPlan(T, P + 180.0), bFaces, bEdges);
        const CGPoint f1 = ptAlong(S, w, A);
        vDrawPrism3D(aPolygon({S, f1, ptAlong(f1, b, P), ptAlong(S, b, P)}), CGPoint(0, 0, -T), bFaces, bEdges);
    }
    else
    {
        const CGPoint f1 = ptAlong(S, -a, P);
        vDrawPrism3D(aPolygon({S, f1, ptAlong(f1, w, A), ptAlong(S, w, A)}), CGPoint(0, 0, -T), bFaces, bEdges);
        vDrawPrism3D(aHanging, vPlan(T, P + 180.0), bFaces, bEdges);
    }
}

// The bracket's plate: L by W with its middle third notched down to W/3.
void vDrawBracketPlate3D(const CGPoint& K, double A, double L, double W, bool bFaces, bool bEdges)
{
    // Pairs are distances along the member and across it, in order round the outline. With L = 180
    // and W = 90 the plate is full width up to 60 and from 120 on. Between them each side is
    // notched 30 deep with 10 by 10 corner cuts, leaving a strip from 30 to 60 across. L must be
    // more than 2W/3, or the corner cuts of a notch would cross.
    const double uv[16][2] = {{0, 0},
                              {L / 3, 0},
                              {L / 3, 2 * W / 9},
                              {L / 3 + W / 9, W / 3},
                              {2 * L / 3 - W / 9, W / 3},
                              {2 * L / 3, 2 * W / 9},
                              {2 * L / 3, 0},
                              {L, 0},
                              {L, W},
                              {2 * L / 3, W},
                              {2 * L / 3, 7 * W / 9},
                              {2 * L / 3 - W / 9, 2 * W / 3},
                              {L / 3 + W / 9, 2 * W / 3},
                              {L / 3, 7 * W / 9},
                              {L / 3, W},
                              {0, W}};
    CGPointArray aPlate;
    for (const auto& p : uv)
        aPlate.Add(ptAlong(ptAlong(K, p[0], A), p[1], A + 90.0));
    // K's level is the top of the plate, and its thickness of 1 goes downwards.
    vDrawPrism3D(aPlate, CGPoint(0, 0, -1), bFaces, bEdges);
}

// A side plate W deep below the plate with a tab over the middle third, in
// the vertical plane along the member from K, extruded outward.
void vDrawBracketFlange3D(const CGPoint& K, double A, double L, double W, const CGPoint& vOut, bool bFaces,
                          bool bEdges)
{
    // Here the second number is a height relative to K, not a distance across. The tab has the
    // outline of the plate's notch, rising W/3 with the same corner cuts, so a change to one table
    // needs the same change in the other.
    const double uh[10][2] = {{0, 0},
                              {0, -W},
                              {L, -W},
                              {L, 0},
                              {2 * L / 3, 0},
                              {2 * L / 3, 2 * W / 9},
                              {2 * L / 3 - W / 9, W / 3},
                              {L / 3 + W / 9, W / 3},
                              {L / 3, 2 * W / 9},
                              {L / 3, 0}};
    CGPointArray aFlange;
    for (const auto& p : uh)
        aFlange.Add(ptRaised(ptAlong(K, p[0], A), p[1]));
    vDrawPrism3D(aFlange, vOut, bFaces, bEdges);
}

// Faces with the hardware texture and culling off, then the black edges.
template <class DrawSolids>
void vDrawHardware(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode, DrawSolids draw)
{
    CGLSink& gl = glSink();
    // Mode 1 draws edges only, whatever the two flags say. In other modes with both flags set,
    // draw runs twice, so the callable must produce the same solids on each call.
    if (nMode != 1 && bFaces)
    {
        pRenderer->vBindTexture(nRestraintTexture);
        // A prism's two end faces are built with the same corner order, so one of them always
        // faces inwards. With culling on, some faces would disappear.
        gl.vDisable(GL_CULL_FACE);
        draw(true, false);
        gl.vEnable(GL_CULL_FACE);
    }
    if (bEdges || nMode == 1)
        draw(false, true);
}
} // namespace kvrestraint3d

void vDrawFace3D(const CGPointArray& aPolygon, bool bFaces, bool bEdges)
{
    // An empty outline is refused with an exception rather than skipped, and this reaches callers
    // of vDrawPrism3D too, since it draws the base first.
    if (aPolygon.GetSize() == 0)
        AfxThrowInvalidArgException();
    CGLSink& gl = glSink();
    CRFaceApplier applier(aPolygon, kvrestraint3d::dFaceTextureScale, 0.0);
    if (bFaces)
    {
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        vSolidAddFace(&aPolygon);
        vDrawPolygonApplier(aPolygon, nFaceModeFilled, applier);
        vCollectorEndPolygon(pGetPolygonCollector());
    }
    if (bEdges)
    {
        CRGLState state;
        state.vDisable(GL_LIGHTING);
        state.vDisable(GL_TEXTURE_2D);
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        vGLColor(RGB(0, 0, 0));
        // When faces are drawn as well, the polygon was already added above. This keeps it to one
        // addition per call.
        if (!bFaces)
            vSolidAddFace(&aPolygon);
        vDrawPolygonApplier(aPolygon, nFaceModeOutline, applier);
        // Back to filled mode, so that whatever is drawn next does not come out as lines.
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
}

// Sweeps a closed outline along a vector that gives both direction and thickness. An outline of n
// corners gives n + 2 faces: 18 for the bracket plate and 12 for each flange, so 42 for a whole
// bracket.
void vDrawPrism3D(const CGPointArray& aBase, const CGPoint& vExtrusion, bool bFaces, bool bEdges)
{
    CGPointArray aTop;
    for (INT_PTR i = 0; i < aBase.GetSize(); ++i)
        aTop.Add(aBase[i] + vExtrusion);
    vDrawFace3D(aBase, bFaces, bEdges);
    vDrawFace3D(aTop, bFaces, bEdges);
    const INT_PTR n = aBase.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        // The index wraps so that the last side joins the final corner to the first. The outline
        // must therefore not repeat its first point.
        const INT_PTR j = (i + 1) % n;
        vDrawFace3D(kvrestraint3d::aPolygon({aBase[i], aBase[j], aTop[j], aTop[i]}), bFaces, bEdges);
    }
}

// Like the three entry points after it, this one checks visibility and stations, then hands the
// matching solids method to vDrawHardware, which decides on the face and edge passes. Only the
// brackets write a section of their own to the scene export.
void CRTruss::vDrawGableRestraintBrackets3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode)
{
    using namespace kvrestraint3d;
    // Leaving here also skips the export header, so a hidden or empty set adds no section.
    if (pRenderer == nullptr || !pRenderer->bShow(SHOW_GABLE_RESTRAINTS) || m_aBlockingStations.GetSize() == 0)
        return;
    const bool bExport = bIsExportMode(nMode);
    if (bExport)
        vSceneWriteString("$GableRestraintBracket\n");
    vDrawHardware(pRenderer, bFaces, bEdges, nMode,
                  [this](bool bF, bool bE) { vDrawRestraintBracketSolids(bF, bE); });
    if (bExport)
    {
        // Polygons still held by the collector must be written before the line that closes the
        // section, or they would land after it.
        vCollectorFlush(pGetPolygonCollector());
        vSceneWriteString("\n");
    }
}

void CRTruss::vDrawLineFixings3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode)
{
    using namespace kvrestraint3d;
    if (pRenderer == nullptr || !pRenderer->bShow(SHOW_GABLE_RESTRAINTS) || m_aNoggingStations.GetSize() == 0)
        return;
    vDrawHardware(pRenderer, bFaces, bEdges, nMode, [this](bool bF, bool bE) { vDrawLineFixingSolids(bF, bE); });
}

void CRTruss::vDrawCeilingStraps3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode)
{
    using namespace kvrestraint3d;
    if (pRenderer == nullptr || !pRenderer->bShow(SHOW_GABLE_RESTRAINTS) || m_aStrapStations.GetSize() == 0)
        return;
    vDrawHardware(pRenderer, bFaces, bEdges, nMode, [this](bool bF, bool bE) { vDrawCeilingStrapSolids(bF, bE); });
}

void CRTruss::vDrawPointFixings3D(CRRenderer* pRenderer, bool bFaces, bool bEdges, int nMode)
{
    using namespace kvrestraint3d;
    if (pRenderer == nullptr || !pRenderer->bShow(SHOW_GABLE_RESTRAINTS) || m_aBracePnts.GetSize() == 0)
        return;
    vDrawHardware(pRenderer, bFaces, bEdges, nMode, [this](bool bF, bool bE) { vDrawPointFixingSolids(bF, bE); });
}

void CRTruss::vDrawRestraintBracketSolids(bool bFaces, bool bEdges)
{
    using namespace kvrestraint3d;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const double A = dGetAngle();
    double L = 0.0, W = 0.0;
    vGetBracketSize(L, W);
    // The bracket plate sits 50 below the restraint level, and its flanges reach a further W down.
    const double Zb = pDoc->dGetCommonReal(nRestraintLevelSetting) - 50.0;
    for (INT_PTR i = 0; i < m_aBlockingStations.GetSize(); ++i)
    {
        // K is the plate's corner, so the restraint point is moved back by half the size both ways
        // to centre the bracket on it. With L = 180 and W = 90 that is 90 along the member and 45
        // across.
        CGPoint K = ptAlong(ptAlong(GetRestraintPnt(m_aBlockingStations[i]), -W / 2.0, A + 90.0), -L / 2.0, A);
        K.z = Zb;
        vDrawBracketPlate3D(K, A, L, W, bFaces, bEdges);
        vDrawBracketFlange3D(K, A, L, W, vPlan(1.0, A - 90.0), bFaces, bEdges);
        // The second flange starts on the opposite long edge and is extruded the other way. Both
        // therefore stand outside the plate, and the bracket is W + 2 wide overall.
        vDrawBracketFlange3D(ptAlong(K, W, A + 90.0), A, L, W, vPlan(1.0, A + 90.0), bFaces, bEdges);
    }
}

void CRTruss::vDrawLineFixingSolids(bool bFaces, bool bEdges)
{
    using namespace kvrestraint3d;
    const CRFixingPreset* pPreset = pGetFixingPresetC();
    double z = 0.0;
    // The null test must come first, as the level is worked out from the preset's thickness.
    if (pPreset == nullptr || !bGetPresetLevel(*pPreset, z))
        return;
    const double A = dGetAngle(), P = dGetRestraintAngle(), t = dGetThickness();
    for (INT_PTR i = 0; i < m_aNoggingStations.GetSize(); ++i)
    {
        // S lies half the member's thickness beyond the restraint point towards P, 23.5 for a
        // thickness of 47. Variant 1 then runs its flat leg back from there across the member.
        CGPoint S = ptAlong(ptAlong(GetRestraintPnt(m_aNoggingStations[i]), t / 2.0, P), -t / 2.0, A);
        S.z = z;
        vDrawFixingSolid3D(*pPreset, P, A, 1, S, bFaces, bEdges);
    }
}

void CRTruss::vDrawCeilingStrapSolids(bool bFaces, bool bEdges)
{
    using namespace kvrestraint3d;
    const CRFixingPreset* pPreset = pGetCeilingStrapPreset();
    double z = 0.0;
    if (pPreset == nullptr || !bGetPresetLevel(*pPreset, z))
        return;
    const double A = dGetAngle(), P = dGetRestraintAngle(), t = dGetThickness();
    for (INT_PTR i = 0; i < m_aStrapStations.GetSize(); ++i)
    {
        // Straps start on the side facing away from P, opposite to the line fixings, and variant 0
        // runs the flat leg across the member towards P.
        CGPoint S = ptAlong(ptAlong(GetRestraintPnt(m_aStrapStations[i]), -t / 2.0, P), -t / 2.0, A);
        S.z = z;
        vDrawFixingSolid3D(*pPreset, P, A, 0, S, bFaces, bEdges);
    }
}

void CRTruss::vDrawPointFixingSolids(bool bFaces, bool bEdges)
{
    using namespace kvrestraint3d;
    const CRFixingPreset* pPreset = pGetFixingPresetA();
    if (pPreset == nullptr || pGetActiveDoc() == nullptr)
        return;
    const double A = dGetAngle(), P = dGetRestraintAngle();
    // Brace points keep their own z, so no preset level is worked out here, unlike for the straps
    // and line fixings.
    for (INT_PTR i = 0; i < m_aBracePnts.GetSize(); ++i)
        vDrawFixingSolid3D(*pPreset, P, A, 0, m_aBracePnts[i], bFaces, bEdges);
}
