/*
 * Reads a connector plate from a comma-separated text and draws it on the faces of its truss.
 * bSetTexts keeps a design and a camber version of the text, and bParse turns one of them into the
 * fields that the other methods read, so parsing must succeed before drawing. vDraw3D drops a
 * plate that is cut away, builds its outline around the origin, and for each face and ply lets
 * vSetFaceTransform place it and vDrawFace paint it.
 */
#include "trussedit/RPlate.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxColl.h"
#include "platform/gl/GLCalls.h"
#include "roof/RoofQueries.h"
#include "roof/RRoofSurface.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/RSolid.h"
#include "view3d/RZolOpening.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"

#include <cmath>
#include <cstdlib>

bool CRPlate::bSetTexts(const CString& strPlate, const CString& strCamber, int nWhich)
{
    m_strDesignText = strPlate;
    m_strCamberText = strPlate;
    if (!strCamber.IsEmpty())
    {
        CStringArray aItems;
        vSplitByChar(strPlate, ',', aItems, TRUE);
        // The camber text stands in for the first two items only, the position along the truss and
        // the height: "100,200,0,38" with camber "105,210" becomes "105,210,0,38".
        CString strText = strCamber;
        for (INT_PTR i = 2; i < aItems.GetSize(); ++i)
            strText += "," + aItems[i];
        m_strCamberText = strText;
    }
    return bParse(nWhich);
}

bool CRPlate::bParse(int nWhich)
{
    CStringArray a;
    // Only the low byte of nWhich selects the text: 1 is the camber text, anything else the design
    // text.
    vSplitByChar((nWhich & 0xFF) == 1 ? m_strCamberText : m_strDesignText, ',', a, TRUE);
    const INT_PTR n = a.GetSize();
    // Too few items leave the fields as they were, so after false they may still describe an
    // earlier text.
    if (n < 9)
        return false;
    auto d = [&](INT_PTR i) { return std::atof(a[i].GetString()); };
    auto k = [&](INT_PTR i) { return std::atoi(a[i].GetString()); };
    // The text holds x, height, depth, while the point takes x, depth, height; hence the order 0,
    // 2, 1.
    m_Pos = CGPoint(d(0), d(2), d(1));
    m_nMemberDepth = k(3);
    m_dAngle = d(4);
    m_nLength = k(5);
    m_nWidth = k(6);
    m_nThird = k(7);
    m_nKind = k(8);
    m_nSideMode = n > 9 ? k(9) : 0;
    m_strType = n > 10 ? a[10] : CString();
    // Without an offset of its own the fold follows from the length: 200 gives (200 - 60) / 2 =
    // 70, and a plate of 40 gives -10, made positive as 10.
    m_nFoldOffset = m_nKind == 3 && n >= 12 ? k(11) : std::abs((m_nLength - 60) / 2);
    return true;
}

bool CRPlate::bInOpening(const CGCArray<CRZolOpening>& aOpenings) const
{
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        if (aOpenings[i] != nullptr && aOpenings[i]->bContains(m_Pos))
            return true;
    return false;
}

// A connector plate in the 3D view and the 3D text export: a flat, folded or
// boxed plate on the front and back faces of the truss's plies, 2 off the
// member face, left out where the truss is cut away on site.



namespace kvplate3d
{
constexpr double dPlateTextureScale = 150.0;
constexpr int nOpeningSiteCut = 2;

// The height of the first roof surface holding the point, its outline
// included; false without one.
bool bRoofHeightAt(CKapDoc* pDoc, const CGPoint& p, double& dHeight)
{
    CRRoofSurface* pSurface = pDoc != nullptr ? pFindSurfaceAt(p, true, nullptr) : nullptr;
    double dDist = 0.0;
    return pSurface != nullptr && pSurface->bGetHeightAt(p, dHeight, dDist);
}

void vDrawEdges(const CGPointArray& aFace)
{
    CRGLState state;
    state.vDisable(GL_LIGHTING);
    state.vDisable(GL_TEXTURE_2D);
    vGLColor(RGB(0, 0, 0));
    vSceneDrawPolygon(aFace, nFaceModeOutline, dPlateTextureScale, true);
}
} // namespace kvplate3d

// The corners lie in the plane of the truss, x along it and y the height, so m_Pos.z goes into y.
// Length 100, width 60 and angle 90 at x 500, height 1000 give (470, 950), (470, 1050), (530,
// 1050), (530, 950).
void CRPlate::vGetRectangle(CGPoint aCorners[4]) const
{
    // Integer halves: a plate 41 long spans 40.
    const int l = m_nLength / 2, k = m_nWidth / 2;
    const double c = dCosDeg(m_dAngle), s = dSinDeg(m_dAngle);
    const CGPoint U(l * c, l * s, 0.0), V(-k * s, k * c, 0.0);
    const CGPoint p(m_Pos.x, m_Pos.z, 0.0);
    aCorners[0] = p - U + V;
    aCorners[1] = p + U + V;
    aCorners[2] = p + U - V;
    aCorners[3] = p - U - V;
}

// The roof tests need one corner in the cut range and the plate's centre above the roof; the
// opening test looks at the centre alone. A missing setback or roof height answers false at once,
// without reaching the openings.
bool CRPlate::bIsCutAway(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint aCorners[4]) const
{
    using namespace kvplate3d;
    if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 0)
        return false;
    const short v = pTruss->m_Type.m_nVariant;
    CGPoint e0;
    pTruss->GetExtremePnt(e0, 0);
    const double a = pTruss->dGetAngle();
    auto bAnyCornerBeyond = [&](double dFrom, double dTo) {
        for (int i = 0; i < 4; ++i)
            if (aCorners[i].x > dFrom && aCorners[i].x < dTo)
                return true;
        return false;
    };
    if (v == 1) {
        double s1 = 0.0, s0 = 0.0, h = 0.0;
        if (!pTruss->bGetHipSetback(1, s1) || !pTruss->bGetHipSetback(0, s0))
            return false;
        if (!bRoofHeightAt(pDoc, ptPolarPnt(e0, s1, a), h))
            return false;
        if (bAnyCornerBeyond(s1, s0) && m_Pos.z > h)
            return true;
    } else if (v == 3 || v == 8) {
        const double L = pTruss->dGetLength();
        double h = 0.0;
        if (!bRoofHeightAt(pDoc, ptPolarPnt(e0, L, a), h))
            return false;
        // 1e300 means no upper limit: any corner past the truss's length counts.
        if (bAnyCornerBeyond(L, 1e300) && m_Pos.z > h)
            return true;
    }
    if (pTruss->m_Type.bIsValleyDormerBeamOrNonTruss() || pDoc == nullptr)
        return false;
    CGLine line;
    pTruss->GetLine(line);
    // Only an opening of the truss's storey cuts its part away while storeys
    // are kept apart.
    CObArray aOpenings;
    pDoc->vGetOpeningsOnLayerOf(pTruss, aOpenings);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i) {
        auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        double d1 = 0.0, d2 = 0.0;
        if (pOpening != nullptr && pOpening->nGetIntersectMode() == nOpeningSiteCut &&
            pOpening->bGetCutPnts(line, d1, d2) && m_Pos.x > d1 && m_Pos.x < d2)
            return true;
    }
    return false;
}

// Changes the current matrix and does not restore it, so the caller must push before and pop
// after. Depth into the truss runs along negative y here, which is why m_Pos.y and d are negated.
void CRPlate::vSetFaceTransform(CRTruss* pTruss, bool bBack, int nPly) const
{
    CGLSink& gl = glSink();
    const double w = pTruss->m_dWidth, m = m_nMemberDepth, t = m_nThird, y = m_Pos.y;
    gl.vTranslate(m_Pos.x, -y, m_Pos.z);
    gl.vRotate(-m_dAngle, 0.0, 1.0, 0.0);
    double d = 0.0;
    if (m_nSideMode == 2) {
        // This shift comes after the turn, so it runs square to the plate's length and puts the
        // plate 2 off the member's edge, in the middle of the ply: width 42 and ply 1 give y -63.
        // The quarter turn then lays it flat on that edge.
        gl.vTranslate(0.0, -w * (nPly + 0.5), bBack ? -(m / 2.0 + 2.0) : m / 2.0 + 2.0);
        gl.vRotate(90.0, 1.0, 0.0, 0.0);
        return;
    }
    if (m_nSideMode == 3) {
        d = bBack ? m + 2.0 : -2.0;
        if (y > 0.1)
            d += pTruss->dGetThickness() - m;
    } else if (bBack)
        d = (std::fabs(y) > 0.1 ? m : w * (nPly + 1)) + (m_nKind == 4 ? t : 0.0) + 2.0;
    else
        d = w * nPly - 2.0;
    gl.vTranslate(0.0, -d, 0.0);
}

void CRPlate::vDrawFace(CRRenderer* pRenderer, const CGPointArray& aOutline, bool bTextured, bool bOutline) const
{
    CGPointArray aFace;
    // Mirrors y to match the negated depth of vSetFaceTransform; it matters only once vDraw3D has
    // shifted the outline off y 0.
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        aFace.Add(CGPoint(aOutline[i].x, -aOutline[i].y, aOutline[i].z));
    if (m_nKind == 4)
        vDrawBox(aFace, bTextured, bOutline);
    else
        vDrawFlat(pRenderer, aFace, bTextured, bOutline);
}

void CRPlate::vDrawBox(CGPointArray& aFace, bool bTextured, bool bOutline) const
{
    using namespace kvplate3d;
    if (bTextured) {
        vDrawExtrudedPolygon(nFaceModeFilled, &aFace, nullptr, m_nThird, dPlateTextureScale, 0.0);
        if (!bOutline)
            return;
    }
    if (!bOutline)
        return;
    CRGLState state;
    state.vDisable(GL_LIGHTING);
    state.vDisable(GL_TEXTURE_2D);
    CGLSink& gl = glSink();
    gl.vEnable(GL_POLYGON_OFFSET_LINE);
    // Pulls the lines slightly towards the viewer, so they do not flicker against the filled sides
    // at the same depth.
    gl.vPolygonOffset(-1.0, -1.0);
    gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    vGLColor(RGB(0, 0, 0));
    vDrawExtrudedPolygon(nFaceModeOutline, &aFace, nullptr, m_nThird, dPlateTextureScale, 0.0);
    // Set back by hand: left at GL_LINE, later faces would come out as wires.
    gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.vDisable(GL_POLYGON_OFFSET_LINE);
}

void CRPlate::vDrawFlat(CRRenderer* pRenderer, const CGPointArray& aFace, bool bTextured, bool bOutline) const
{
    using namespace kvplate3d;
    if (bTextured) {
        CRGLState state;
        // The plate is a single sheet, so with culling on it would vanish when seen from behind.
        state.vDisable(GL_CULL_FACE);
        const bool bHighlight = pRenderer != nullptr && pRenderer->bHighlightPass();
        if (bHighlight)
            vGLSetSelectionColor(&state);
        if (m_nKind == 3) {
            // A folded plate: its strip in the middle takes the fold's texture.
            CGPointArray F1, F2, F3;
            vBuildFoldedPlate(aFace, m_nFoldOffset, F1, F2, F3);
            const int anTextures[3] = {0, 2, 1};
            const CGPointArray* apFaces[3] = {&F1, &F2, &F3};
            for (int i = 0; i < 3; ++i) {
                // The highlight pass keeps the selection colour and binds no strip textures.
                if (!bHighlight && pRenderer != nullptr)
                    pRenderer->vBindPlateTexture(anTextures[i]);
                vSceneDrawPolygon(*apFaces[i], nFaceModeFilled, dPlateTextureScale, true);
            }
        } else
            vSceneDrawPolygon(aFace, nFaceModeFilled, dPlateTextureScale, true);
    }
    if (bOutline)
        vDrawEdges(aFace);
}

void CRPlate::vDraw3D(CRRenderer* pRenderer, CRTruss* pTruss, bool bTextured, bool bOutline, int nMode) const
{
    if (pRenderer == nullptr || pTruss == nullptr)
        return;
    CGPoint aCorners[4];
    vGetRectangle(aCorners);
    if (bIsCutAway(pRenderer->pGetDocument(), pTruss, aCorners))
        return;
    const int l = m_nLength / 2, k = m_nWidth / 2;
    CGPointArray aOutline;
    // The outline is centred on the origin, using the same integer halves as vGetRectangle;
    // position and angle come later from the matrix.
    for (const CGPoint& p : {CGPoint(-l, 0, k), CGPoint(l, 0, k), CGPoint(l, 0, -k), CGPoint(-l, 0, -k)})
        aOutline.Add(p);
    // Thickness 42 and member depth 38 move the outline by 80, down in y for a plate with positive
    // depth and up otherwise.
    if (m_nSideMode == 3 && pTruss->m_bChordSideFlag == 0)
        vShiftPointsY(aOutline, (m_Pos.y > 0.0 ? -1.0 : 1.0) * (pTruss->dGetThickness() + m_nMemberDepth));
    const bool bExport = bIsExportMode(nMode / 10);
    if (bExport)
        vSceneWritePlate(m_nKind);
    if (bTextured) {
        pRenderer->vBindPlateTexture(nPlateColorIndex(m_nKind));
        // White leaves the texture's own colours untinted.
        vGLColor(RGB(255, 255, 255));
    }
    // A boxed plate and side mode 3 are drawn once per face; others repeat for each ply, so mode 0
    // on three plies draws six.
    const int nPlies = m_nKind == 4 || m_nSideMode == 3 ? 1 : pTruss->m_nPlies;
    CGLSink& gl = glSink();
    for (int nFace = 0; nFace < 2; ++nFace) {
        const bool bBack = nFace == 1;
        // Modes 0, 2 and 3 use both faces, 1 only the back, -1 only the front; any other value
        // draws nothing.
        const bool bOnFace = bBack ? m_nSideMode >= 0 && m_nSideMode <= 3
                                   : m_nSideMode == 0 || m_nSideMode == 2 || m_nSideMode == 3 || m_nSideMode == -1;
        for (int i = 0; bOnFace && i < nPlies; ++i) {
            gl.vPushMatrix();
            vSetFaceTransform(pTruss, bBack, i);
            CGPoint n;
            if (bBack)
                vGLFaceNormal(n, aOutline[2], aOutline[1], aOutline[0]);
            else
                vGLFaceNormal(n, aOutline[0], aOutline[1], aOutline[2]);
            vDrawFace(pRenderer, aOutline, bTextured, bOutline);
            gl.vPopMatrix();
        }
    }
    if (bExport)
        vSceneWriteString("\n");
}
