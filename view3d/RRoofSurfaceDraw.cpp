/*
 * Draws roof and ceiling surfaces in OpenGL and, in export mode, writes their records into the
 * scene text as it goes. vDrawRoofPlane settles the display style first, because fill,
 * transparency and colour are worked out from it. It then lifts the outline, pairs each kept point
 * with a texture point, drops spikes, cuts the result at a slit and draws the pieces. Points and
 * texture points travel as parallel lists: one index must mean the same corner in both, so a
 * removal or copy in one is repeated in the other. CRPlane::vDraw3D takes a shorter path without
 * clean-up.
 */
#include "view3d/RRoofSurfaceDraw.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "platform/gl/GLCalls.h"
#include "roof/RPlane.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "view3d/OpenGLView.h"
#include "view3d/RChordFaces.h"
#include "view3d/RColorTable.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"

namespace kvroofsurfacedraw
{
// Points closer than this to the line through their neighbours add nothing.
constexpr double dSpikeTol = 0.05;
constexpr double dTextureScale = 500.0;
// The selection colour shows through at this transparency.
constexpr short nSelectedTransparency = 70;
enum { nSelectionTruss = 2 };

// Removes entry k of both lists unless the outline would then leave the
// removed point outside; then the next entry goes instead.
void vRemoveKeepingInside(CGPointArray& a, CGPointArray& b, INT_PTR k)
{
    // The length is noted before the removal because the wrap-around below applies to the restored
    // list: with 6 entries and k = 5, entry 0 goes instead.
    const INT_PTR nBefore = a.GetSize();
    const CGPoint p = a.GetAt(k);
    const CGPoint q = b.GetAt(k);
    a.RemoveAt(k);
    b.RemoveAt(k);
    if (iPntInPolygon(p, a, dSpikeTol) != -1)
        return;
    a.InsertAt(k, p);
    b.InsertAt(k, q);
    const INT_PTR j = (k + 1) % nBefore;
    a.RemoveAt(j);
    b.RemoveAt(j);
}

// Both ends are included. A range that ends before it starts adds nothing, which
// vSplitSurfacePolygon relies on: a slit at s = 0 asks for 0 to -1.
void vAppendRange(const CGPointArray& src, INT_PTR nFrom, INT_PTR nTo, CGPointArray& dst)
{
    for (INT_PTR i = nFrom; i <= nTo && i < src.GetSize(); ++i)
        dst.Add(src.GetAt(i));
}
} // namespace kvroofsurfacedraw

// The result is a percentage, 0 being opaque. Lines and untextured solid surfaces stay opaque even
// if the surface has a value of its own; after that its own value wins over the document's.
short nGetSurfaceTransparency(int nStyle, const CRRoofSurface* pSurface)
{
    if (pSurface == nullptr || nStyle == nSurfaceLines)
        return 0;
    if (nStyle == nSurfaceSolid && pSurface->m_strTexture.IsEmpty())
        return 0;
    if (pSurface->m_bOwnTransparency)
        return pSurface->m_nTransparency;
    if (nStyle != nSurfaceSolid) {
        const CKapDoc* pDoc = pGetActiveDoc();
        return pDoc != nullptr ? pDoc->nGetCommonInt(271) : 0;
    }
    return 0;
}

COLORREF crGetSurfaceColor(int nStyle, const CKapDoc* pDoc, const CRRoofSurface* pSurface, bool bFilled)
{
    if (pSurface == nullptr)
        return RGB(255, 255, 255);
    // The first match decides, so a virtual ceiling gets 20 and not 27.
    if (nStyle == nSurfaceLines) {
        short nColour = 3;
        if (pSurface->bIsVirtual())
            nColour = 20;
        else if (pSurface->bIsCeiling())
            nColour = 27;
        else if (pSurface->m_bSeparated)
            nColour = 38;
        return crGetShadedColor(nColour, false, -1);
    }
    if (!bFilled)
        return RGB(255, 255, 255);
    if (pSurface->m_bColourFill)
        return pSurface->m_crColour;
    if (pDoc == nullptr)
        return RGB(255, 255, 255);
    return pSurface->bIsCeiling() ? pDoc->m_crCeilingFill : pDoc->m_crRoofFill;
}

bool bSurfaceFilled(int nStyle, const CKapDoc* pDoc, const CRRoofSurface* pSurface)
{
    if (pSurface == nullptr || nStyle == nSurfaceLines)
        return false;
    // The surface's own colour fill beats even the solid style. The document's switch, separate
    // for ceilings and roofs, counts only for an untextured surface that is not solid.
    if (pSurface->m_bColourFill)
        return true;
    if (!pSurface->m_strTexture.IsEmpty() || nStyle == nSurfaceSolid || pDoc == nullptr)
        return false;
    return pDoc->nGetCommonInt(pSurface->bIsCeiling() ? 282 : 272) != 0;
}

// Compares three points on the way out with three on the way back, in reverse order. In the
// outline A P M Q h1 h2 h3 Q M P C D, i = 1 and j = 7 match: P M Q at 1 to 3 against Q M P at 7 to
// 9. The bounds are checked first so that neither i + 2 nor j + 2 runs off the end.
bool bIsDoubledEdge(const CGPointArray& a, INT_PTR i, INT_PTR j)
{
    const INT_PTR n = a.GetSize();
    if (i < 0 || i >= j || i + 2 >= n || j + 2 >= n)
        return false;
    return a.GetAt(i).bNear2D(a.GetAt(j + 2)) && a.GetAt(i + 1).bNear2D(a.GetAt(j + 1)) &&
           a.GetAt(i + 2).bNear2D(a.GetAt(j));
}

// Finds the smallest s that works and, for it, the largest t. Here i is the last point of the
// returning run, hence i - 2 for its start. s and t stay untouched when nothing is found.
bool bFindDoubledEdge(const CGPointArray& a, INT_PTR& s, INT_PTR& t)
{
    const INT_PTR n = a.GetSize();
    for (INT_PTR j = 0; j < n; ++j)
        for (INT_PTR i = n - 1; i > j; --i)
            if (a.GetAt(i).bNear2D(a.GetAt(j)) && bIsDoubledEdge(a, j, i - 2)) {
                s = j;
                t = i - 2;
                return true;
            }
    return false;
}

void vRemoveSpikes(CGPointArray& a, CGPointArray& b)
{
    using namespace kvroofsurfacedraw;
    if (a.GetSize() != b.GetSize())
        return;
    for (INT_PTR i = 0; i < a.GetSize();) {
        // Read again on each pass, since the list shrinks; the neighbours wrap around by it. A
        // triangle is left as it is, because one point fewer would enclose nothing.
        const INT_PTR n = a.GetSize();
        if (n <= 3)
            return;
        const CGPoint ptNext = a.GetAt((i + 1) % n);
        const CGPoint ptPrevious = a.GetAt((n - 1 + i) % n);
        const CGPoint ptNext2 = a.GetAt((i + 2) % n);
        if (bPntOnSegment(ptNext, ptPrevious, a.GetAt(i), dSpikeTol)) {
            vRemoveKeepingInside(a, b, i);
            // Cancels the ++i below, so that the point which moved into the freed slot is tested
            // too.
            --i;
            if (a.GetSize() <= 3)
                return;
        }
        // Here the outline runs on to ptNext and back over point i. If entry i itself was removed
        // above, i now names the former previous point, which ptNext follows, so the points read
        // earlier still fit. After a removal at 0, i is -1, hence the guard.
        if (i >= 0 && bPntOnSegment(ptNext, ptNext2, a.GetAt(i), dSpikeTol)) {
            vRemoveKeepingInside(a, b, i);
            --i;
            if (a.GetSize() <= 3)
                return;
        }
        ++i;
    }
}

// For the outline traced at bIsDoubledEdge, s = 1 and t = 7: the outer ring takes 0 and 9 to 11,
// giving A P C D, and the inner range takes 3 to 6, giving Q h1 h2 h3. Both result arrays grow in
// step, so one index fits both.
void vSplitSurfacePolygon(const CGPointArray& a, const CGPointArray& b, CGCArray<CGPointArray>& aPieces,
                          CGCArray<CGPointArray>& aTexturePieces)
{
    using namespace kvroofsurfacedraw;
    INT_PTR s = 0;
    INT_PTR t = 0;
    if (!bFindDoubledEdge(a, s, t)) {
        auto* pPiece = new CGPointArray;
        pPiece->Copy(a);
        aPieces.Add(pPiece);
        auto* pTexture = new CGPointArray;
        pTexture->Copy(b);
        aTexturePieces.Add(pTexture);
        return;
    }
    auto* pOuter = new CGPointArray;
    auto* pOuterTexture = new CGPointArray;
    vAppendRange(a, 0, s - 1, *pOuter);
    vAppendRange(a, t + 2, a.GetSize() - 1, *pOuter);
    vAppendRange(b, 0, s - 1, *pOuterTexture);
    vAppendRange(b, t + 2, b.GetSize() - 1, *pOuterTexture);
    aPieces.Add(pOuter);
    aTexturePieces.Add(pOuterTexture);
    CGPointArray aInner;
    CGPointArray aInnerTexture;
    vAppendRange(a, s + 2, t - 1, aInner);
    vAppendRange(b, s + 2, t - 1, aInnerTexture);
    // The inner range may hold a slit of its own. It is shorter than the list it came from, so the
    // recursion ends.
    vSplitSurfacePolygon(aInner, aInnerTexture, aPieces, aTexturePieces);
}

void CRRenderer::vDrawRoofPlane(CRRoofSurface* pSurface, CRRenderer* pRenderer, int nStyle, int nMode)
{
    using namespace kvroofsurfacedraw;
    if (pSurface == nullptr || pRenderer == nullptr)
        return;
    CRRoofPlane* pPlane = pSurface->m_pMyParent;
    if (pPlane == nullptr || !pPlane->bHasValidIndex() || pSurface->m_nBase1 < 0 || pSurface->m_nBase2 < 0)
        return;
    const int nFlag = pSurface->bIsVirtual() ? 41 : (pSurface->bIsCeiling() ? 51 : 7);
    CKapDoc* pDoc = pGetActiveDoc();
    if (!pRenderer->bShow(nFlag) || pDoc == nullptr)
        return;
    CGLSink& gl = glSink();
    CRSelAr* pSelection = pDoc->pGetSelection();
    // The name goes by the style asked for: a surface that falls back to lines further down still
    // has its name loaded, while an unselected one requested as lines loads none.
    if (pSelection != nullptr && bContains(*pSelection, pSurface)) {
        gl.vLoadName(nGLNameOf(pSurface));
        nStyle = nSurfaceSelected;
    } else if (nStyle != nSurfaceLines)
        gl.vLoadName(nGLNameOf(pSurface));
    const double dLift = pDoc->dGetCommonReal(29);
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    if (aOutline.GetSize() == 0)
        return;
    const bool bCeiling = pSurface->bIsCeiling();
    const CString strProjectTexture = pDoc->strGetCommonText(bCeiling ? 16 : 7);
    if ((!pSurface->m_bTextured && !pSurface->m_bColourFill) ||
        (strProjectTexture.IsEmpty() && pSurface->m_strTexture.IsEmpty()))
        nStyle = nSurfaceLines;

    const bool bFilled = bSurfaceFilled(nStyle, pDoc, pSurface);
    short nTransparency = nGetSurfaceTransparency(nStyle, pSurface);
    CRGLState state;
    if (nTransparency > 0)
        vGLBeginTransparent(state);
    int nType = nStyle == nSurfaceLines ? nFaceModeOutline : nFaceModeFilled;
    COLORREF crColour = crGetSurfaceColor(nStyle, pDoc, pSurface, bFilled);
    const CKapApp* pApp = pGetKapApp();
    // In truss selection mode a selected surface keeps its own colour and transparency.
    if (nStyle == nSurfaceSelected && (pApp == nullptr || pApp->m_n3DSelectionMode != nSelectionTruss)) {
        crColour = pDoc->m_crHighlight3D;
        nTransparency = nSelectedTransparency;
    }
    // A plain colour should reach the screen as it is; lighting would shade it and a texture would
    // mix into it.
    if (nStyle == nSurfaceLines || bFilled) {
        state.vDisable(GL_LIGHTING);
        state.vDisable(GL_TEXTURE_2D);
    }
    const bool bExport = bIsExportMode(nMode);
    if (bExport) {
        CString str;
        vSceneWriteString("$Plane\n");
        str.Format("Overhang %0.2f\n", pSurface->dGetOverhang(pDoc));
        vSceneWriteString(str);
        str.Format("WallPlateHeight %0.2f\n", pSurface->m_dHeightBase1);
        vSceneWriteString(str);
        if (pRenderer->m_nSceneVersion >= 104) {
            str.Format("Layer %d\n", pSurface->nGetLayer());
            vSceneWriteString(str);
        }
        // Exported surfaces go through the filled branch even in line style, so they are cleaned
        // and split like the others.
        nType = nFaceModeFilled;
    }
    state.vDisable(GL_CULL_FACE);
    // Percent of transparency becomes alpha: 70 gives 0.3.
    vGLColorAlpha(crColour, 1.0 - nTransparency / 100.0);
    if (nStyle != nSurfaceLines && !pSurface->m_bColourFill)
        pRenderer->vBindSurfaceTexture(pSurface);

    CGPointArray aDrawn;
    CGPointArray aTexture;
    const CGPoint ptFirst = aOutline.GetAt(0);
    // Starting with the last point lets the first one count as a repeat when the outline is closed
    // explicitly. Repeats are dropped only for filling, and the test ignores height.
    CGPoint ptPrevious = aOutline.GetAt(aOutline.GetSize() - 1);
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i) {
        const CGPoint& p = aOutline.GetAt(i);
        if (nType == nFaceModeFilled && p.bNear2D(ptPrevious))
            continue;
        // Texture points are measured in the plane from the outline's first point, and stay so
        // even if that point is itself skipped.
        aTexture.Add(pSurface->GetPlanePnt(p) - ptFirst);
        aDrawn.Add(CGPoint(p.x, p.y, bCeiling ? p.z - dLift : p.z + dLift));
        ptPrevious = p;
    }
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    if (nType == nFaceModeFilled) {
        vRemoveSpikes(aDrawn, aTexture);
        // Fewer than three points span no plane, so the normal is left alone.
        if (aDrawn.GetSize() > 2)
            vGLNormal(vGetUnitNormal(aDrawn));
        CGCArray<CGPointArray> aPieces;
        CGCArray<CGPointArray> aTexturePieces;
        vSplitSurfacePolygon(aDrawn, aTexture, aPieces, aTexturePieces);
        for (INT_PTR i = 0; i < aPieces.GetSize(); ++i) {
            vSolidAddFace(&aDrawn);
            vDrawPlaneFace(nFaceModeFilled, *aPieces.GetAt(i), *aTexturePieces.GetAt(i), pSurface);
            vCollectorEndPolygon(pCollector);
        }
        // With blending off the outline ignores alpha, so the edges stay solid around a
        // see-through fill.
        if ((nStyle == nSurfaceTransparent || nStyle == nSurfaceSelected) && bFilled) {
            gl.vDisable(GL_BLEND);
            vDrawPlaneFace(nFaceModeOutline, aDrawn, aTexture, pSurface);
            gl.vEnable(GL_BLEND);
        }
    } else {
        vSolidAddFace(&aDrawn);
        vDrawPlaneFace(nType, aDrawn, aTexture, pSurface);
    }
    // The collector is flushed before the blank line that closes the record, so that its remaining
    // output is not left for the next one.
    if (bExport) {
        vCollectorFlush(pCollector);
        vSceneWriteString("\n");
    }
}

// The outline is the two eaves points followed by the plane's own points, all raised by the
// document's lift, or by nothing without a document.
void CRPlane::vDraw3D(CRRenderer*, bool bSolid, bool, int nMode)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const double dLift = pDoc != nullptr ? pDoc->dGetCommonReal(29) : 0.0;
    CGPointArray aDrawn;
    aDrawn.Add(CGPoint(m_Eaves1.x, m_Eaves1.y, m_Eaves1.z + dLift));
    aDrawn.Add(CGPoint(m_Eaves2.x, m_Eaves2.y, m_Eaves2.z + dLift));
    for (INT_PTR i = 0; i < nGetPntCount(); ++i) {
        const CGPoint& p = GetPnt(i);
        aDrawn.Add(CGPoint(p.x, p.y, p.z + dLift));
    }
    if (nMode == CRRenderer::nModeReduced || !bSolid) {
        CGLSink& gl = glSink();
        gl.vDisable(GL_LIGHTING);
        gl.vDisable(GL_TEXTURE_2D);
        vSceneDrawPolygon(aDrawn, nFaceModeOutline, kvroofsurfacedraw::dTextureScale, true);
        // Lighting and texturing are switched on here whatever they were before the call.
        gl.vEnable(GL_LIGHTING);
        gl.vEnable(GL_TEXTURE_2D);
    } else
        vSceneDrawPolygon(aDrawn, nFaceModeFilled, kvroofsurfacedraw::dTextureScale, true);
}
