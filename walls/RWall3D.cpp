// A wall in the 3D view: its layers as solid bodies with the wall plate on
// top, or its outline; in the scene export its record and polygons.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "platform/gl/GLCalls.h"
#include "view3d/OpenGLView.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "script/RScriptOut.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvwall3d {

// The grey of plate outlines when the view shows no textures.
constexpr COLORREF crPlateOutline = RGB(192, 192, 192);
// Plate outlines float this far above the wall so they never fight with it.
constexpr double dPlateLift = 3.0;
constexpr double dMinLength = 1.0;

CGPointArray aPolygon(std::initializer_list<CGPoint> aPoints)
{
    CGPointArray a;
    for (const CGPoint& p : aPoints)
        a.Add(p);
    return a;
}

// A face drawn filled or as its closed outline, its texture laid along the
// face; the normal follows the point order.
void vDrawWallPolygon(const CGPointArray& aFace, int nGLMode, double dTile)
{
    if (aFace.GetSize() < 3)
        return;
    CGPoint vNormal;
    vGLFaceNormal(vNormal, aFace.GetAt(0), aFace.GetAt(1), aFace.GetAt(2));
    vSolidAddFace(&aFace);
    CRFaceApplier applier(aFace, dTile > 0.0 ? dTile : dGetDefaultTextureScale(), 0.0);
    vDrawPolygonApplier(aFace, nGLMode, applier);
    vCollectorEndPolygon(pGetPolygonCollector());
}

} // namespace kvwall3d

double CRWall::dGet3DZAtPnt(short nLevel, const CGPoint& p, bool bWithPlate) const
{
    const double z0 = dGetZ(0, nLevel, bWithPlate);
    const double z1 = dGetZ(1, nLevel, bWithPlate);
    const double dLength = dGetLength2D();
    if (dLength < 1e-9)
        return z0;
    return z0 + (z1 - z0) * (dGetStation(p) - dGetStation(PntStart)) / dLength;
}

void CRWall::vDraw3D(CRRenderer* pRenderer, bool bPickName, bool bDraw, int nMode)
{
    using namespace kvwall3d;
    if (pRenderer == nullptr || bOpen != 0)
        return;
    const bool bExport = bIsExportMode(nMode);
    if (bExport) {
        if (pWallType == nullptr || PntStart.dDist(PntEnd) < dMinLength || !bHasArea(OUTLINE_WALL))
            return;
        CString str;
        vSceneWriteString("$Wall " + pWallType->m_strName + "\n");
        str.Format("Supporting %d\n", bSupporting != 0 ? 1 : 0);
        vSceneWriteString(str);
        vSceneWriteString("WallBeamMaterialType Masonry\n");
        str.Format("InnerWall %d\n", pWallType->m_nKind == CRWallType::KIND_INNER ? 1 : 0);
        vSceneWriteString(str);
        if (pRenderer->m_nSceneVersion >= 104) {
            str.Format("Layer %d\n", nGetLayer());
            vSceneWriteString(str);
        }
    }
    const bool bPick = nMode != CRRenderer::nModeReduced && bPickName;
    const bool bLines = nMode == CRRenderer::nModeReduced ? true : bDraw;
    CGLSink& gl = glSink();
    gl.vEnable(GL_POLYGON_OFFSET_FILL);
    gl.vPolygonOffset(-1.0f, -1.0f);
    if (bPick)
        gl.vLoadName(nGLNameOf(this));
    if (!pRenderer->bShow(30))
        vDrawSolid(pRenderer, bPick, bLines, nMode);
    else if (bSupporting != 0 && pWallType != nullptr) {
        // Only the plates show: each layer's outline just above the wall.
        CRGLState state;
        if (!pRenderer->bShowsTextures()) {
            state.vDisable(GL_LIGHTING);
            state.vDisable(GL_TEXTURE_2D);
            vGLColor(crPlateOutline);
        } else {
            state.vDisable(GL_CULL_FACE);
            vGLSetSelectionColor(&state);
        }
        const int nTypeLayers = pWallType->nGetLayerCount();
        const bool bWhole = nTypeLayers <= 1;
        for (int nLayer = 0; nLayer < (bWhole ? 1 : nTypeLayers); ++nLayer) {
            CGPoint aCorners[4];
            vGetOutline(bWhole ? OUTLINE_WALL : OUTLINE_LAYER, aCorners, bWhole ? -1 : nLayer);
            const double dRaise = dPlateLift + (nLayer == 1 ? dPlateDiff : 0.0);
            CGPointArray aFace;
            for (CGPoint p : aCorners) {
                p.z = dGet3DZAtPnt(LEVEL_UPPER, p, bExport) + dRaise;
                aFace.Add(p);
            }
            vDrawWallPolygon(aFace, nFaceModeFilled, 0.0);
        }
    }
    if (bExport) {
        vCollectorFlush(pGetPolygonCollector());
        vSceneWriteString("\n");
    }
    gl.vDisable(GL_POLYGON_OFFSET_FILL);
}

void CRWall::vGetSolidCorners(int nLayer, bool bWhole, bool bExport, CGPoint aCorners[4])
{
    vGetOutline(bWhole ? OUTLINE_WALL : OUTLINE_LAYER, aCorners, bWhole ? -1 : nLayer);
    if (bWhole || bExport || bSupporting == 0 || pWallType == nullptr || pWallType->m_dWidth <= 0.0)
        return;
    const double dZone = pWallType->dGetZoneWidth(nLayer);
    const double dThickness = pWallType->dGetLayerThickness(nLayer);
    if (std::fabs(dZone - dThickness) <= 0.1 || dThickness <= 0.1)
        return;
    // The layer fills its zone: the wall's outline cut at the zone's share
    // of the width, measured along the end faces so that mitred and joined
    // ends stay in line with the neighbour's.
    CGPoint aWall[4];
    vGetOutline(OUTLINE_WALL, aWall, -1);
    const double dRatio = dZone / pWallType->m_dWidth;
    auto ptAlong = [dRatio](const CGPoint& a, const CGPoint& b) {
        return CGPoint(a.x + (b.x - a.x) * dRatio, a.y + (b.y - a.y) * dRatio, a.z + (b.z - a.z) * dRatio);
    };
    if (nLayer == 0) {
        // The inner zone runs from the inside face.
        aCorners[0] = aWall[0];
        aCorners[3] = aWall[3];
        aCorners[1] = ptAlong(aWall[0], aWall[1]);
        aCorners[2] = ptAlong(aWall[3], aWall[2]);
    } else {
        // The outer zone runs to the outside face.
        aCorners[1] = aWall[1];
        aCorners[2] = aWall[2];
        aCorners[0] = ptAlong(aWall[1], aWall[0]);
        aCorners[3] = ptAlong(aWall[2], aWall[3]);
    }
}

void CRWall::vDrawSolid(CRRenderer* pRenderer, bool bPickName, bool bDraw, int nMode)
{
    using namespace kvwall3d;
    const bool bExport = bIsExportMode(nMode);
    CRGLState state;
    int nGLMode = nFaceModeFilled;
    int nTile = 0;
    COLORREF crSide = RGB(255, 255, 255);
    if (bPickName && pRenderer->bHighlightPass())
        vGLSetSelectionColor(&state);
    else if (bPickName && !pRenderer->bShowsTextures()) {
        // Bare faces would all be white: the wall keeps its plan colour.
        state.vDisable(GL_TEXTURE_2D);
        crSide = crGetFillColor();
        vGLColor(crSide);
    } else if (bDraw && !bPickName) {
        state.vDisable(GL_LIGHTING);
        state.vDisable(GL_TEXTURE_2D);
        crSide = RGB(0, 0, 0);
        vGLColor(crSide);
        nGLMode = nFaceModeOutline;
    } else {
        vGLColor(crSide);
        pRenderer->vBindWallTexture(this, nTile, false);
    }

    const int nTypeLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    const bool bWhole = pRenderer->bShow(1) || nTypeLayers <= 1;
    const int nParts = bWhole ? 1 : nTypeLayers;
    for (int nLayer = 0; nLayer < nParts; ++nLayer) {
        CGPoint aCorners[4];
        vGetSolidCorners(nLayer, bWhole, bExport, aCorners);
        // A layer without thickness has no body to draw.
        if (aCorners[0].dDist(aCorners[1]) < dMinLength)
            continue;
        const double dExtra = nLayer == 1 ? dPlateDiff : 0.0;
        vDrawSide(aCorners, 1, 2, nGLMode == nFaceModeFilled, dExtra, crSide, nMode);
        vDrawSide(aCorners, 3, 0, nGLMode == nFaceModeFilled, dExtra, crSide, nMode);
        vDrawFace(nGLMode, LEVEL_LOWER, aCorners, dExtra, nMode);
        vDrawFace(nGLMode, LEVEL_UPPER, aCorners, dExtra, nMode);
        vDrawEnds(nGLMode, aCorners, dExtra, nMode);
    }
    if (!bExport && bSupporting != 0 && pWallType != nullptr && nGLMode == nFaceModeFilled)
        vDrawPlate(pRenderer, nTile);
}

void CRWall::vDrawPlate(CRRenderer* pRenderer, int nTile)
{
    using namespace kvwall3d;
    if (pWallType == nullptr || pWallType->m_dWallPlateDepth <= 0.0)
        return;
    (void)pRenderer;
    CGPoint aCorners[4];
    vGetOutline(OUTLINE_WALL, aCorners, -1);
    CGPoint aLow[4], aHigh[4];
    for (int i = 0; i < 4; ++i) {
        aLow[i] = aHigh[i] = aCorners[i];
        aLow[i].z = dGet3DZAtPnt(LEVEL_UPPER, aCorners[i], false);
        aHigh[i].z = dGet3DZAtPnt(LEVEL_UPPER, aCorners[i], true);
    }
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        vDrawWallPolygon(aPolygon({aLow[i], aLow[j], aHigh[j], aHigh[i]}), nFaceModeFilled, nTile);
    }
    vDrawWallPolygon(aPolygon({aHigh[0], aHigh[1], aHigh[2], aHigh[3]}), nFaceModeFilled, nTile);
}

void CRWall::vDrawFace(int nGLMode, short nLevel, const CGPoint aCorners[4], double dExtra, int nMode)
{
    using namespace kvwall3d;
    const bool bFull = bIsExportMode(nMode);
    CGPointArray aFace;
    for (int k = 0; k < 4; ++k) {
        // The lower face looks down, the upper one up, for both directions.
        const int i = (nLevel == LEVEL_LOWER) == (nDir != 0) ? k : 3 - k;
        CGPoint p = aCorners[i];
        p.z = dGet3DZAtPnt(nLevel, p, bFull) + (nLevel == LEVEL_UPPER ? dExtra : 0.0);
        aFace.Add(p);
    }
    vDrawWallPolygon(aFace, nGLMode, 0.0);
}

void CRWall::vDrawSide(const CGPoint aCorners[4], int nFirst, int nSecond, bool bFilled, double dExtra,
                       COLORREF crColour, int nMode)
{
    using namespace kvwall3d;
    const bool bFull = bIsExportMode(nMode);
    CGPoint a = aCorners[nFirst], b = aCorners[nSecond];
    CGPoint aTop = a, bTop = b;
    a.z = dGet3DZAtPnt(LEVEL_LOWER, a, bFull);
    b.z = dGet3DZAtPnt(LEVEL_LOWER, b, bFull);
    aTop.z = dGet3DZAtPnt(LEVEL_UPPER, aTop, bFull) + dExtra;
    bTop.z = dGet3DZAtPnt(LEVEL_UPPER, bTop, bFull) + dExtra;
    if (!bFilled)
        vGLColor(crColour);
    const CGPointArray aFace = nDir != 0 ? aPolygon({a, b, bTop, aTop}) : aPolygon({b, a, aTop, bTop});
    // The long faces are the ones a 3D pick snaps to: their edges go to the
    // drawing window's snap buffer, as every polygon the scene draws does.
    vRegisterSnapEdges(aFace);
    vDrawWallPolygon(aFace, bFilled ? nFaceModeFilled : nFaceModeOutline, 0.0);
}

void CRWall::vDrawEnds(int nGLMode, const CGPoint aCorners[4], double dExtra, int nMode)
{
    using namespace kvwall3d;
    const bool bFull = bIsExportMode(nMode);
    // Corners 0 and 1 lie at the start, 3 and 2 at the end.
    const int aEnds[2][2] = {{0, 1}, {2, 3}};
    for (short n = 0; n < 2; ++n) {
        CRWall* pOther = pLink[n];
        if (bLinked[n] != 0 && pOther != nullptr && pOther->bOpen == 0)
            continue;
        CGPoint a = aCorners[aEnds[n][0]], b = aCorners[aEnds[n][1]];
        CGPoint aTop = a, bTop = b;
        a.z = dGet3DZAtPnt(LEVEL_LOWER, a, bFull);
        b.z = dGet3DZAtPnt(LEVEL_LOWER, b, bFull);
        aTop.z = dGet3DZAtPnt(LEVEL_UPPER, aTop, bFull) + dExtra;
        bTop.z = dGet3DZAtPnt(LEVEL_UPPER, bTop, bFull) + dExtra;
        const CGPointArray aFace = nDir != 0 ? aPolygon({a, b, bTop, aTop}) : aPolygon({b, a, aTop, bTop});
        vDrawWallPolygon(aFace, nGLMode, 0.0);
    }
}

void CRWall::vWriteScript(CRScriptOut& out)
{
    out.vWriteLine("SetWallType \"%s\"", pWallType != nullptr ? (LPCTSTR)pWallType->m_strName : "");
    out.vWriteLine("SetWallRef %d", int(nRef));
    out.vWriteLine("SetWallDir %d", int(nDir));
    // Six decimals and then ".2": the reader takes the number up to the
    // second point.
    if (std::fabs(dRefOffset) > 0.1)
        out.vWriteLine("SetWallRefOffset %f.2", dRefOffset);
    out.vWriteLine("StartWall %.2f,%.2f,%.2f,%.2f", PntStart.x, PntStart.y, dGetRawZ(0, LEVEL_LOWER),
                   dGetRawZ(0, LEVEL_UPPER));
    out.vWriteLine("EndWall %.2f,%.2f,%.2f,%.2f", PntEnd.x, PntEnd.y, dGetRawZ(1, LEVEL_LOWER), dGetRawZ(1, LEVEL_UPPER));
}
