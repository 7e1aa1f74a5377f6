// A brace in the 3D view and the 3D text export: its section extruded along
// the brace line, turned the way the roof surface under it lies.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "bracing/AngleDeg.h"
#include "bracing/RBraceSettings.h"
#include "floor/RCassette.h"
#include "platform/gl/GLCalls.h"
#include "view3d/OpenGLView.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/RSolid.h"

#include <cmath>

namespace kvbrace3d
{
constexpr int nShowAllBraces = 39;
constexpr int nShowLevel = 37;
constexpr COLORREF crLineDiagram = RGB(128, 0, 0);
constexpr double dFlatTolerance = 0.0001;

// The view-mask bits a level filter asks for; none for a value without one.
int nRequiredMaskBits(int nFilter)
{
    // Filter 0 accepts a brace with at least one of the three bits. Filters 1 and 2 ask for bits 2
    // and 1, crosswise as in bMatchesLevelFilter. An unknown filter yields 0, which no mask can
    // meet.
    switch (nFilter)
    {
    case 0: return 7;
    case 1: return 2;
    case 2: return 1;
    case 4: return 4;
    default: return 0;
    }
}

// The profile, already in the brace's own frame, extruded by the depth at
// the place the transform gives.
void vExtrude(CRRenderer* pRenderer, CGPointArray& aProfile, double dDepth, bool bFill, bool bOutline)
{
    CRExtrusion extrusion(&aProfile, nullptr);
    extrusion.vDraw(pRenderer, dDepth, 0.0, bFill, bOutline);
}

// The roll of a stiffener piece: its face keeps to the same side of the
// brace whichever way the piece runs.
double dStiffenerRoll(double dDirection, double dBraceDirection, double p)
{
    // For p = 30 and a brace direction of 0, a piece running at 90 rolls by 60, and one at 270,
    // where the sine is negative, by 120.
    return std::sin((dDirection - dBraceDirection) * kvdeg::kRadPerDeg) < 0.0 ? p + 90.0 : 90.0 - p;
}
} // namespace kvbrace3d

void CRBrace::vDraw3D(CRRenderer* pRenderer, bool bPicking, bool bPass, int nMode)
{
    using namespace kvbrace3d;
    if (pRenderer == nullptr || m_nType == BRACE_WALL_PLATE_STRAP || m_nType == BRACE_UPLIFT_STRAP)
        return;
    CKapDoc* pDoc = pRenderer->pGetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The export writes what the display shows; a cassette's panel shows
    // all its braces.
    const bool bExport = bIsExportMode(nMode);
    const bool bAll = pRenderer->m_bAllObjects;
    // The show-all option skips the type and level tests but not the mask test below; only
    // m_bAllObjects also replaces the filter there.
    if (!bAll && !pRenderer->bShow(nShowAllBraces) &&
        (!bIsTypeVisible(*pDoc->pGetBraceSettings()) ||
         !bMatchesLevelFilter(pRenderer->nGetShowValue(nShowLevel))))
        return;
    const int nFilter = bAll ? 0 : pRenderer->nGetShowValue(nShowLevel);
    // Even with all objects shown, a brace whose mask has none of the three bits is not drawn.
    if ((nGetViewMask() & nRequiredMaskBits(nFilter)) == 0)
        return;

    CGLSink& gl = glSink();
    vGLColor(RGB(255, 255, 255));
    if (nMode == CRRenderer::nModeReduced)
    {
        vGLColor(crLineDiagram);
        // Texture and lighting would alter the plain line colour. The GL state outlasts this call,
        // so both are switched on again before returning.
        gl.vDisable(GL_TEXTURE_2D);
        gl.vDisable(GL_LIGHTING);
        gl.vBegin(GL_LINES);
        gl.vVertex(m_ptStart.x, m_ptStart.y, m_ptStart.z);
        gl.vVertex(m_ptEnd.x, m_ptEnd.y, m_ptEnd.z);
        gl.vEnd();
        gl.vEnable(GL_LIGHTING);
        gl.vEnable(GL_TEXTURE_2D);
        return;
    }
    if (bExport)
    {
        // The record's head goes out before the geometry, and the empty line at the end of the
        // method closes it. A brace without a direction is written with angle 0.
        CString str;
        vSceneWriteString("$Brace\n");
        str.Format("Type %d\n", m_nType);
        vSceneWriteString(str);
        double dAngle = 0.0;
        if (!bGetAngle(pDoc, dAngle))
            dAngle = 0.0;
        str.Format("Angle %0.2f\n", dAngle);
        vSceneWriteString(str);
        // Version 104 is the first to carry the layer.
        if (pRenderer->m_nSceneVersion > 103)
        {
            str.Format("Layer %d\n", nGetLayer());
            vSceneWriteString(str);
        }
        if (CRCassette* pCassette = pFindCassetteOf(this))
            vSceneWriteString("Cassette " + pCassette->strGetName() + "\n");
    }
    pRenderer->vBindBraceTexture(bUsesMetalTexture(m_nType) ? 1 : 0);
    if (bPicking)
        gl.vLoadName(nGLNameOf(this));
    if (m_nType == BRACE_TC_STIFFENER)
        vDraw3DStiffener(pRenderer, pDoc, bPicking, bPass);
    else
        vDraw3DSolid(pRenderer, pDoc, bPicking, bPass);
    if (bExport)
        vSceneWriteString("\n");
}

void CRBrace::vDraw3DSolid(CRRenderer* pRenderer, CKapDoc* pDoc, bool bFill, bool bOutline)
{
    using namespace kvbrace3d;
    const double dLength = dGetLength();
    CGPointArray aProfile;
    if (bIsPlywood())
        vGetPlywoodProfile(dLength, m_dDepth, m_dWidth, aProfile);
    else
        vGetBoxProfile(dLength, m_dDepth, m_dWidth, aProfile);
    const double dRise = m_ptEnd.z - m_ptStart.z;
    // Negative because a positive turn about y tips the x axis downwards: a run of 4000 with a
    // rise of 4000 gives -45, which lifts the far end.
    const double v = -dGetAngleDeg(0.0, 0.0, m_ptStart.dDist(m_ptEnd), dRise);
    double p = 0.0, r = 0.0;
    vGetAutoOrientation(pDoc, p, r);
    const double g = m_nType == BRACE_SHELF ? r : p;
    double dy = 0.0, dz = 0.0;
    vGetProfileOffset(pDoc, m_dDepth, g, dy, dz);
    // While rotation is automatic the roof's value counts, otherwise the stored one: a stored 15
    // gives a roll of 105.
    const double dRoll = (m_bAutoRotation ? r : m_dRotation) + 90.0;
    const double dDirection = dGetPlanDirection(pDoc);

    CGLSink& gl = glSink();
    // GL applies the last call to the points first. The section is shifted by dy in its own frame,
    // then rolled, pitched, turned in plan and carried to the start. So dz is a vertical shift,
    // while dy follows the roll.
    auto place = [&](double dTurn) {
        gl.vTranslate(m_ptStart.x, m_ptStart.y, m_ptStart.z + dz);
        gl.vRotate(dTurn, 0.0, 0.0, 1.0);
        gl.vRotate(v, 0.0, 1.0, 0.0);
        gl.vRotate(dRoll, 1.0, 0.0, 0.0);
        gl.vTranslate(0.0, dy, 0.0);
    };
    // Each part gets its own push and pop; otherwise the strap's tail would be placed on top of
    // the first placement.
    gl.vPushMatrix();
    place(dDirection);
    vExtrude(pRenderer, aProfile, m_dDepth, bFill, bOutline);
    gl.vPopMatrix();
    if (!bIsStrap())
        return;
    CGPointArray aTail;
    vGetStrapTailProfile(m_dDepth, m_dWidth, aTail);
    gl.vPushMatrix();
    // The tail stands square to the strap in plan, except on a gable strap, where it keeps the
    // direction.
    place(m_nType == BRACE_GABLE_STRAP ? dDirection : dDirection + 90.0);
    vExtrude(pRenderer, aTail, m_dDepth, bFill, bOutline);
    gl.vPopMatrix();
}

void CRBrace::vDraw3DStiffener(CRRenderer* pRenderer, CKapDoc* pDoc, bool bFill, bool bOutline)
{
    using namespace kvbrace3d;
    const double dAlpha = dGetPlanDirection(pDoc);
    double p = 0.0, r = 0.0;
    vGetAutoOrientation(pDoc, p, r);
    double dy = 0.0, dz = 0.0;
    vGetProfileOffset(pDoc, m_dDepth, p, dy, dz);
    CGLSink& gl = glSink();
    // Draws one piece per neighbouring pair, so four points give three pieces, and none or one
    // gives nothing.
    for (INT_PTR i = 0; i + 1 < m_aStiffenerPnts.GetSize(); ++i)
    {
        const CGPoint& P = m_aStiffenerPnts[i];
        const CGPoint& Q = m_aStiffenerPnts[i + 1];
        const double dx = Q.x - P.x, dyPlan = Q.y - P.y;
        // A piece without extent in plan has no direction, and rounding noise could turn it
        // anywhere, so it gets 0. atan2 answers in radians, while the GL turns take degrees.
        const double dDirection = std::fabs(dx) < dFlatTolerance && std::fabs(dyPlan) < dFlatTolerance
                                      ? 0.0
                                      : std::atan2(dyPlan, dx) / kvdeg::kRadPerDeg;
        const double dSlope = dGetAngleDeg(0.0, 0.0, P.dDist(Q), Q.z - P.z);
        CGPointArray aProfile;
        vGetBoxProfile(P.dDist3D(Q), m_dDepth, m_dWidth, aProfile);
        gl.vPushMatrix();
        gl.vTranslate(P.x, P.y, P.z + dz);
        gl.vRotate(dDirection, 0.0, 0.0, 1.0);
        gl.vRotate(-dSlope, 0.0, 1.0, 0.0);
        // Direction and slope are the piece's own, but the roll compares it with the whole brace's
        // direction.
        gl.vRotate(dStiffenerRoll(dDirection, dAlpha, p), 1.0, 0.0, 0.0);
        gl.vTranslate(0.0, dy, 0.0);
        vExtrude(pRenderer, aProfile, m_dDepth, bFill, bOutline);
        gl.vPopMatrix();
    }
}
