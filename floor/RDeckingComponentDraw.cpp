// A decking sheet on the plan with its label and unsupported edges, as a
// slab in the 3D view, and cut by a roof section.
#include "floor/RDeckingComponent.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "drawing/RSectionView.h"
#include "floor/RCassette.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GLCalls.h"
#include "project/RCommon.h"
#include "runtime/DrawHelpers.h"
#include "trussdata/RFormats.h"
#include "view3d/RChordFaces.h"
#include "view3d/RColorTable.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>

namespace kvdeckdraw
{
constexpr int nShowSheets = 66;
constexpr int nShowLabels = 72;
constexpr int nShowUnsupported = 77;
constexpr int nShowOutputColour = 53;
constexpr short nUnsupportedColour = 19;
constexpr COLORREF crGreyLabel = RGB(192, 192, 192);
constexpr int nFilledColourSetting = 349;
constexpr double dHighlightTranslucency = 70.0;
// While the 3D view picks trusses, the decking is not what is being chosen
// and keeps its own look in the highlight pass.
constexpr int nTrussPickingMode = 2;
constexpr double dTextureScale = 400.0;

// The text alignments of CRDrawContext::vText.
enum : int
{
    ALIGN_LEFT = 0,
    ALIGN_CENTRE = 1,
    ALIGN_RIGHT = 2,
    ALIGN_BOTTOM = 0,
    ALIGN_TOP = 8,
};

COLORREF crGetDeckingFaceColour(int nKind, CKapDoc* pDoc, bool bFilledColour)
{
    if (nKind == 2)
        return RGB(0, 0, 0);
    if (!bFilledColour)
        return RGB(255, 255, 255);
    return pDoc->m_crDeckingFill;
}

double dPlanDist(const CGPoint& a, const CGPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A face of the slab, lit by its outward normal: the light falls on a face
// by the normal given with it, and one left over from whatever was drawn
// before leaves the sheet dark.
void vFace(const CGPointArray& aFace, bool bFaces, bool bAddToSolid, const CGPoint& vOutward)
{
    CGLSink& gl = glSink();
    if (bAddToSolid)
        vSolidAddFace(&aFace);
    if (bFaces)
    {
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        vGLNormal(vOutward);
        CRFaceApplier applier(aFace, dTextureScale, 0.0);
        vDrawPolygonApplier(aFace, nFaceModeFilled, applier);
        vCollectorEndPolygon(pGetPolygonCollector());
        return;
    }
    // The black outline is drawn unlit and untextured; the faces drawn
    // after it, of this sheet and of the next, keep the lighting, texture
    // and colour they had (left off, every later sheet came out black).
    gl.vPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    gl.vDisable(GL_LIGHTING);
    gl.vDisable(GL_TEXTURE_2D);
    gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    vGLColor(RGB(0, 0, 0));
    vDrawOutlineLines(aFace, true);
    gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.vPopAttrib();
}
} // namespace kvdeckdraw

// ---------------------------------------------------------------------------
// The plan

void CRDeckingComponent::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvdeckdraw;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext) ||
        !pContext->bShow(nShowSheets) || pContext->pGetView() == nullptr)
        return;
    // A cassette shown in paper space shows the sheets of its own decking only.
    if (const CRCassette* pShown = pContext->pGetView()->pGetCassette(); pShown != nullptr && !pShown->bHasDeckingOf(this))
        return;
    CRPolygon::vDraw(pDC, pContext, nMode, nPass);
    if (m_arUnsupportedEdges.GetSize() > 0 && pContext->bShow(nShowUnsupported))
    {
        CPen pen(PS_SOLID, iGetLineWidth(2, short(nMode)), crGetShadedColor(nUnsupportedColour, false, -1));
        CPen* pOldPen = pContext->pSelectPen(&pen);
        const bool bSnap = pContext->bSetCollectSnap(false);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        const INT_PTR n = m_aPnts.GetSize();
        for (INT_PTR i = 0; i < m_arUnsupportedEdges.GetSize(); ++i)
        {
            const int nEdge = m_arUnsupportedEdges[i];
            if (nEdge >= 0 && nEdge < n)
                pContext->vLine(m_aPnts[nEdge], m_aPnts[(nEdge + 1) % n]);
        }
        pContext->bSetCollectSnap(bSnap);
        pContext->pSelectPen(pOldPen);
    }
    if (nPass == 0 || nPass == 3)
        bDrawLabel(pDC, pContext, nMode);
}

bool CRDeckingComponent::bDrawLabel(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    using namespace kvdeckdraw;
    CKapDoc* pDoc = pGetActiveDoc();
    const CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    const int nSubType = nGetSubType();
    if (pDC == nullptr || pContext == nullptr || pContext->pGetTransform() == nullptr || pFormats == nullptr ||
        !pFormats->bGetPanelShowFlag(nSubType) || !pContext->bShow(nShowLabels) || m_aPnts.GetSize() == 0)
        return false;
    const CRViewTransform& transform = *pContext->pGetTransform();
    const double h = dWorldToPaper(1.5 * m_dLabelHeight, transform);
    CFont font;
    vCreateDrawFontByIndex(pDC, transform, h, m_dAngle, 0, FW_NORMAL, 2, font);
    CFont* pOldFont = pDC->SelectObject(&font);

    COLORREF crText = crGreyLabel;
    if (nMode == 2 || pContext->bShow(nShowOutputColour))
    {
        if (m_bOwnLabelColour && pContext->bPrintTestFlag())
            crText = m_crLabel;
        else if (pFormats->bGetTypeFlag(12, nSubType))
            crText = pFormats->crGetColor(12, nSubType);
    }
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);

    CGPoint ptAnchor = m_aPnts.GetAveragePnt();
    const CGRect rc = m_aPnts.GetBoundRect();
    const double W = rc.right - rc.left, H = rc.top - rc.bottom;
    int nAlign = 0;
    switch (m_nLabelAlignH)
    {
    case 0:
        ptAnchor = ptPolarPnt(ptAnchor, -W / 2.0, m_dAngle);
        nAlign = ALIGN_LEFT;
        break;
    case 1:
        nAlign = ALIGN_CENTRE;
        break;
    case 2:
        ptAnchor = ptPolarPnt(ptAnchor, W / 2.0, m_dAngle);
        nAlign = ALIGN_RIGHT;
        break;
    default:
        nAlign = ALIGN_LEFT;
        break;
    }
    switch (m_nLabelAlignV)
    {
    case 0:
        ptAnchor = ptPolarPnt(ptAnchor, -H / 2.0, m_dAngle - 90.0);
        nAlign |= ALIGN_BOTTOM;
        break;
    case 1:
    {
        // The text hangs from a point half its own height above the anchor,
        // so that it is centred whatever its height.
        const double dTextHeight = dDeviceToWorldLength(pDC->GetTextExtent(m_strName).cy, transform);
        ptAnchor = ptPolarPnt(ptAnchor, dTextHeight / 2.0, m_dAngle + 90.0);
        nAlign |= ALIGN_TOP;
        break;
    }
    case 2:
        ptAnchor = ptPolarPnt(ptAnchor, H / 2.0, m_dAngle - 90.0);
        nAlign |= ALIGN_TOP;
        break;
    default:
        nAlign |= ALIGN_TOP;
        break;
    }
    pContext->vText(ptAnchor, h, m_dAngle, m_strName, nAlign);
    pDC->SetBkMode(nOldBk);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldFont);
    return true;
}

// ---------------------------------------------------------------------------
// 3D

bool CRDeckingComponent::bWrite3D(CRRenderer* pRenderer, bool bSolid, bool bLineDiagram, bool bTransparent, int nMode)
{
    using namespace kvdeckdraw;
    const bool bExport = bIsExportMode(nMode);
    if (bExport)
        vSceneWriteString("$DeckingComponent\n");
    if (nMode == 1)
    {
        bLineDiagram = true;
        bSolid = false;
    }
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    int nKind = bTransparent ? 1 : bLineDiagram ? 2 : 0;
    if (nMode == 1)
        nKind = 2;
    const bool bFilledColour = pDoc->nGetCommonInt(nFilledColourSetting) == 1;
    const CKapApp* pApp = pGetKapApp();
    const bool bHighlight = pRenderer != nullptr && pRenderer->bHighlightPass() &&
                            (pApp == nullptr || pApp->m_n3DSelectionMode != nTrussPickingMode);
    double dTranslucency = 0.0;
    COLORREF crFace = 0;
    if (bHighlight)
    {
        dTranslucency = dHighlightTranslucency;
        crFace = pDoc->m_crHighlight3D;
    }
    else
    {
        // The renderer owns the translucency of each colour kind, so that a
        // change of that rule reaches every decking sheet alike; a sheet is
        // only ever drawn by a renderer.
        dTranslucency = pRenderer != nullptr ? pRenderer->nGetReducedDetail(nKind) : 0.0;
        crFace = crGetDeckingFaceColour(nKind, pDoc, bFilledColour);
    }
    CRGLState state;
    if (bSolid && pRenderer != nullptr)
        pRenderer->vBindDeckingTexture();
    if (dTranslucency > 0.0)
        vGLBeginTransparent(state);
    if (bTransparent || bSolid || bHighlight)
    {
        if (bTransparent || bHighlight)
            state.vDisable(GL_TEXTURE_2D);
        vGLColorAlpha(crFace, 1.0 - dTranslucency / 100.0);
        vDrawSolid(true, false);
    }
    if (bLineDiagram)
        vDrawSolid(false, true);
    if (bExport)
    {
        vCollectorFlush(pGetPolygonCollector());
        vSceneWriteString("\n");
    }
    return true;
}

void CRDeckingComponent::vDrawSolid(bool bFaces, bool bEdges)
{
    const INT_PTR n = m_aPnts.GetSize();
    const int nOff = m_aPnts.iFindNonCollinearPnt();
    CGPoint vUp(0.0, 0.0, 1.0);
    if (nOff >= 0)
    {
        vUp = (m_aPnts[1] - m_aPnts[0]).GetUnit().Cross((m_aPnts[nOff] - m_aPnts[0]).GetUnit()).GetUnit();
        // The top lies above the underside whichever way the outline runs.
        if (vUp.z < 0.0)
            vUp = vUp.Negate();
    }
    auto face = [&](const CGPointArray& aFace, const CGPoint& vOutward) {
        if (bFaces)
            kvdeckdraw::vFace(aFace, true, true, vOutward);
        if (bEdges)
            kvdeckdraw::vFace(aFace, false, !bFaces, vOutward);
    };
    if (nOff < 0)
    {
        if (n > 0)
            face(m_aPnts, vUp.Negate());
        return;
    }
    const CGPoint vOffset(vUp.x * m_dDepth, vUp.y * m_dDepth, vUp.z * m_dDepth);
    CGPointArray aTop(m_aPnts);
    aTop.vOffset(vOffset);
    face(m_aPnts, vUp.Negate());
    face(aTop, vUp);
    // A side faces away from the sheet: to the right of its edge, looking
    // down on an outline that runs anticlockwise, else to the left.
    double dTurn = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
        dTurn += (m_aPnts[i] - m_aPnts[0]).Cross(m_aPnts[(i + 1) % n] - m_aPnts[0]).dDot(vUp);
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = m_aPnts[i];
        const CGPoint& b = m_aPnts[(i + 1) % n];
        CGPoint vSide = (b - a).Cross(vUp).GetUnit();
        if (dTurn < 0.0)
            vSide = vSide.Negate();
        CGPointArray aSide;
        aSide.Add(a);
        aSide.Add(b);
        aSide.Add(aTop[(i + 1) % n]);
        aSide.Add(aTop[i]);
        face(aSide, vSide);
    }
}

// ---------------------------------------------------------------------------
// Roof sections

void CRDeckingComponent::vGetSectionPolygons(const CGPoint& ptStart, const CGPoint& ptEnd,
                                             CGPointArrayArray& aPolygons) const
{
    using kvdeckdraw::dPlanDist;
    // The outline's own edges are cut by the vertical plane through the
    // section line, so each crossing keeps the height of the sheet there.
    CGLine plane;
    plane.vSetFromPnts(CGPoint(ptEnd.y - ptStart.y, ptStart.x - ptEnd.x, 0.0), ptStart);
    CGPointArray aCuts;
    m_aPnts.bCutPlane(plane, aCuts);
    const double dLength = dPlanDist(ptStart, ptEnd);
    std::vector<CGPoint> aOnSegment;
    for (INT_PTR i = 0; i < aCuts.GetSize(); ++i)
    {
        const CGPoint& ptCut = aCuts[i];
        const double dAlong = dPlanDist(ptStart, ptCut);
        const double dToEnd = dPlanDist(ptEnd, ptCut);
        if (dAlong <= dLength + 1e-6 && dToEnd <= dLength + 1e-6)
            aOnSegment.push_back(ptCut);
    }
    if (aOnSegment.empty() || aOnSegment.size() % 2 != 0)
        return;
    std::sort(aOnSegment.begin(), aOnSegment.end(), [&](const CGPoint& a, const CGPoint& b) {
        return dPlanDist(ptStart, a) < dPlanDist(ptStart, b);
    });
    const double dPitch = std::fmod(m_dPitch, 360.0);
    const double dCos = std::cos(dPitch * M_PI / 180.0);
    const double dRise = std::fabs(dCos) <= 0.001 ? m_dDepth : m_dDepth / dCos;
    for (size_t i = 0; i + 1 < aOnSegment.size(); i += 2)
    {
        // Section coordinates: distance along the section line, height.
        const CGPoint a(dPlanDist(ptStart, aOnSegment[i]), aOnSegment[i].z, 0.0);
        const CGPoint b(dPlanDist(ptStart, aOnSegment[i + 1]), aOnSegment[i + 1].z, 0.0);
        // A tilted sheet is depth / cos(pitch) thick measured upright in any
        // upright cut; raising the top across a sloping bottom edge instead
        // would draw it too thick wherever the section follows the slope.
        CGPointArray aQuad;
        aQuad.Add(a);
        aQuad.Add(b);
        aQuad.Add(ptPolarPnt(b, dRise, 90.0));
        aQuad.Add(ptPolarPnt(a, dRise, 90.0));
        vAddPointArrayCopy(aPolygons, aQuad);
    }
}

void CRDeckingComponent::vDrawSection(CRSectionView& section) const
{
    CGPointArrayArray aPolygons;
    const CGLine& line = section.GetLine();
    vGetSectionPolygons(line.m_ptStart, line.m_ptEnd, aPolygons);
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
        section.vOutline(*aPolygons[i]);
}
