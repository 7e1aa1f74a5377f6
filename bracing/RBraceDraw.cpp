// A brace in the plan drawing of the screen, of prints and of DXF output:
// its line or outline, the strap symbols and its mark.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Presets.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RMoveBrace.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cmath>

namespace kvbracedraw
{
// Show flag 39 draws every brace whatever its type's switch and level;
// show value 37 is the view's level filter.
constexpr int nShowAllBraces = 39;
constexpr int nShowLevelFilter = 37;
// Set on the drawing context before any line is drawn, while nMarkPickType goes with the mark's
// point pair in the view's buffer.
constexpr short nSnapType = 21;
constexpr short nMarkPickType = 23;
// Values of vDraw's nMode. Normal, selected and erase have cases of their own in its switch; the
// other two share the default branch.
constexpr int nModeNormal = 0;
constexpr int nModeSelected = 1;
constexpr int nModeHighlighted = 2;
constexpr int nModeErase = 3;
constexpr int nModeOutput = 4;
constexpr double dTickLength = 150.0;
// Used by vDraw and bGetLabelBox alike. Both must take the same font entry, or the box would not
// fit the mark drawn.
constexpr int nMarkFontEntry = 2;

// The width of the ceiling strap the uplift strap symbol shows.
double dUpliftStrapWidth()
{
    // Without a preset the symbol is drawn 30 wide.
    const CRFixingPreset* pPreset = pGetCeilingStrapPreset();
    return pPreset != nullptr ? pPreset->dWidth : 30.0;
}
} // namespace kvbracedraw

// Leaves early if the brace is not to be shown, then chooses pens by mode, draws the shape by type
// and finally the mark. The show-all flag overrides the visibility, type and level tests, but not
// the layer or bIsEnabledInProject. The pens are locals selected into the context, so code added
// after the first selection must not return without reaching the restore at the end.
void CRBrace::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvbracedraw;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()))
        return;
    const bool bShowAll = pContext->bShow(nShowAllBraces);
    if (!bVisibleInDC(pContext) && !bShowAll)
        return;
    CKapView* pView = pContext->pGetView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pView == nullptr || pDoc == nullptr)
        return;
    const CRBraceSettings& settings = *pDoc->pGetBraceSettings();
    if (!bShowAll && (!bIsTypeVisible(settings) || !bMatchesLevelFilter(pContext->iGetShowValue(nShowLevelFilter))))
        return;
    if (!bIsEnabledInProject())
        return;

    const int nWidth = iGetLineWidth((short)m_nThickness, (short)nMode);
    const COLORREF crLine = settings.crGetColour(m_nType);
    CPen penNormal(PS_SOLID, nWidth, crLine);
    CPen penWide(PS_SOLID, 2 * nWidth, crLine);
    CPen penWhite(PS_SOLID, nWidth, RGB(255, 255, 255));
    pContext->nSetType(nSnapType);

    CPen* pOldPen = nullptr;
    // Remembers only the pen found at the first selection, which is the one to put back at the
    // end. Later calls would otherwise store one of the local pens.
    auto pSelect = [&](CPen* pPen) {
        CPen* pPrevious = pContext->pSelectPen(pPen);
        if (pOldPen == nullptr)
            pOldPen = pPrevious;
    };
    if (bIsDeselecting())
    {
        // The line wide in white first, so that nothing of the selected look stays.
        CPen penWipe(PS_SOLID, 2 * nWidth, RGB(255, 255, 255));
        pContext->bSetCollectSnap(false);
        pSelect(&penWipe);
        pContext->vLine(m_ptStart, m_ptEnd);
        // penWipe is destroyed at the end of this block, so another pen has to replace it first.
        pContext->pSelectPen(&penNormal);
    }
    switch (nMode)
    {
    case nModeNormal:
        pContext->bSetCollectSnap(true);
        pContext->pSetObject(this, nMode);
        pSelect(&penNormal);
        pContext->vUseLineType(m_nLineType);
        break;
    // The white pass runs with snap collection off, and only then is the object registered, so the
    // wiping line adds no snap points of its own.
    case nModeSelected:
        pContext->bSetCollectSnap(false);
        pSelect(&penWhite);
        pContext->vLine(m_ptStart, m_ptEnd);
        pContext->bSetCollectSnap(true);
        pContext->pSetObject(this, nMode);
        pContext->pSelectPen(&penWide);
        pContext->iSetLineType(0, 200.0, 200.0, 0.0, false);
        break;
    case nModeErase:
        pContext->bSetCollectSnap(false);
        pSelect(&penWhite);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        break;
    // Every remaining mode passes here, and the document's DXF layer is set from the bracing layer
    // name and the mark: a mark B1 gives the layer name followed by "_B1".
    default:
    {
        pContext->bSetCollectSnap(false);
        CString strLayer;
        strLayer.LoadString(nBracingLayerString);
        pDoc->m_strDxfLayer = strLayer + "_" + m_strMark;
        pSelect(&penNormal);
        if (nMode == nModeHighlighted || nMode == nModeOutput)
            pContext->vUseLineType(m_nLineType);
        break;
    }
    }

    // The global function needs the leading colons, because inside the class the member
    // dGetAngle() hides it.
    const double dAlpha = ::dGetAngle(m_ptStart, m_ptEnd);
    const double s = dUpliftStrapWidth();
    double dBeta = dAlpha + 90.0;
    if (m_nType == BRACE_TC_STIFFENER)
    {
        // With no points or only one, nothing is drawn. The open chain is not closed back to its
        // first point.
        for (INT_PTR i = 0; i + 1 < m_aStiffenerPnts.GetSize(); ++i)
            pContext->vLine(m_aStiffenerPnts[i], m_aStiffenerPnts[i + 1]);
    }
    else if (bIsPlywood())
    {
        // The modulus closes the outline, joining corner 3 to corner 0. The polygon drawn
        // afterwards supplies the fill, with a hollow brush when filling is off, and the old brush
        // returns before the local one is destroyed.
        const CGPoint aCorners[4] = {m_ptStart, m_ptEnd, m_ptCorner3, m_ptCorner4};
        for (int i = 0; i < 4; ++i)
            pContext->vLine(aCorners[i], aCorners[(i + 1) % 4]);
        CBrush brushFill(settings.m_crPlywoodFill);
        CBrush* pOldBrush = settings.m_bPlywoodFilled != 0 ? pContext->pSelectBrush(&brushFill)
                                                           : pContext->pSelectStockBrush(HOLLOW_BRUSH);
        pContext->vPolyline(aCorners, 4);
        if (pOldBrush != nullptr)
            pContext->pSelectBrush(pOldBrush);
    }
    else if (m_nType == BRACE_UPLIFT_STRAP)
    {
        // The brace line is one long side of the symbol; the other lies s away, on the side
        // m_bFlipSide selects. dBeta is used again below to place the mark.
        dBeta = dAlpha + (m_bFlipSide ? -90.0 : 90.0);
        const CGPoint p1 = ptPolarPnt(m_ptEnd, s, dBeta);
        const CGPoint p2 = ptPolarPnt(m_ptStart, s, dBeta);
        pContext->vLine(m_ptStart, m_ptEnd);
        pContext->vLine(m_ptEnd, p1);
        pContext->vLine(p1, p2);
        pContext->vLine(p2, m_ptStart);
    }
    else
        pContext->vLine(m_ptStart, m_ptEnd);
    // Drawn in addition to the shape above: a tick of 150 at right angles from the start point.
    if (m_nType == BRACE_RESTRAINT_STRAP || bIsCrossStrapType(m_nType))
        pContext->vLine(m_ptStart, ptPolarPnt(m_ptStart, dTickLength, dGetAngle() + 90.0));

    if (!m_strMark.IsEmpty() && nMode != nModeSelected && nMode != nModeErase && pContext->pGetTransform() != nullptr)
    {
        const CRViewTransform& transform = *pContext->pGetTransform();
        const double dHeight = dWorldToPaper(1.5 * settings.m_dTextHeight, transform);
        const double dTextAngle = dFoldAngle(dAlpha);
        CGLine lineLabel;
        GetLabelLine(lineLabel);
        CGPoint ptBase;
        // The midpoint plus the user's offset is projected onto the label line, so the mark slides
        // along that line and does not leave it.
        bGetFootPntOnSegment(lineLabel.m_ptStart, lineLabel.m_ptEnd, (m_ptStart + m_ptEnd) * 0.5 + m_ptTextOffset,
                             ptBase);
        // If the strap symbol lies on the side where the text stands, the mark moves out by the
        // strap width to clear it. With a text angle of 0 that side is 90: an unflipped strap at
        // 90 matches, a flipped one at -90 does not. Both angles are normalised first, so that
        // equal directions compare equal.
        if (m_nType == BRACE_UPLIFT_STRAP &&
            bSameAngle(kvdeg::dNorm360(dNormalizeAngle(dTextAngle + 90.0)), kvdeg::dNorm360(dNormalizeAngle(dBeta)),
                       0.001))
            ptBase = ptPolarPnt(ptBase, s, dTextAngle + 90.0);
        UINT nOldAlign = 0;
        int nOldBk = 0;
        COLORREF crOldText = 0;
        CFont font;
        CFont* pOldFont = nullptr;
        // Without a device context only vText runs; there is then no font to measure with and no
        // pick pair is stored.
        if (pDC != nullptr)
        {
            nOldAlign = pDC->SetTextAlign(TA_BOTTOM | TA_CENTER);
            nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);
            crOldText = pDC->SetTextColor(crLine);
            vCreateDrawFontByIndex(pDC, transform, dHeight, dTextAngle, 0, FW_NORMAL, nMarkFontEntry, font);
            pOldFont = pDC->SelectObject(&font);
            // The extent is valid only with the font selected. Half of it on either side of ptBase
            // makes the pair as long as the mark.
            const double dHalf = dDeviceToWorldLength(pDC->GetTextExtent(m_strMark).cx, transform) / 2.0;
            pView->pointBuffer.vAddPntPair(nMarkPickType, this, ptPolarPnt(ptBase, dHalf, dAlpha - 180.0),
                                           ptPolarPnt(ptBase, dHalf, dAlpha));
        }
        pContext->vText(ptBase, dHeight, dTextAngle, m_strMark, -1);
        if (pDC != nullptr)
        {
            // The local font has to be out of the device context before it is destroyed at the end
            // of this block.
            pDC->SelectObject(pOldFont);
            pView->iSetBkMode(pDC, nOldBk);
            pDC->SetTextColor(crOldText);
            pDC->SetTextAlign(nOldAlign);
        }
    }
    // Later objects share this context, so the line type is reset, and the old pen returns before
    // the local pens go out of scope.
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
}

// Computes the box for an offset passed in, without touching the brace's own m_ptTextOffset. On
// false, aBox is left unwritten. The height factor 1.5 and the font call repeat those of vDraw and
// must change together with them.
bool CRBrace::bGetLabelBox(CDC* pDC, const CRViewTransform& transform, const CGPoint& ptTextOffset, CGPoint aBox[4]) const
{
    using namespace kvbracedraw;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDC == nullptr || pDoc == nullptr || pDoc->pGetBraceSettings() == nullptr || m_strMark.IsEmpty())
        return false;
    const CRBraceSettings& settings = *pDoc->pGetBraceSettings();
    const double dAlpha = ::dGetAngle(m_ptStart, m_ptEnd);
    const double dHeight = dWorldToPaper(1.5 * settings.m_dTextHeight, transform);
    CFont font;
    vCreateDrawFontByIndex(pDC, transform, dHeight, dFoldAngle(dAlpha), 0, FW_NORMAL, nMarkFontEntry, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize size = pDC->GetTextExtent(m_strMark);
    pDC->SelectObject(pOldFont);
    const double dHalfWidth = dDeviceToWorldLength(size.cx, transform) / 2.0;
    const double dHalfHeight = dDeviceToWorldLength(size.cy, transform) / 2.0;
    CGLine lineLabel;
    GetLabelLine(lineLabel);
    CGPoint ptBase;
    bGetFootPntOnSegment(lineLabel.m_ptStart, lineLabel.m_ptEnd, (m_ptStart + m_ptEnd) * 0.5, ptBase);
    // The offset is added after the projection, so the box follows it in any direction.
    const CGPoint ptCentre = ptBase + ptTextOffset;
    // Corners in the label's own frame, turned by the brace's direction.
    const double aCorner[4][2] = {{-dHalfWidth, -dHalfHeight}, {dHalfWidth, -dHalfHeight}, {dHalfWidth, dHalfHeight},
                                  {-dHalfWidth, dHalfHeight}};
    // For a direction of 90 degrees and half sizes 100 and 20, the corner (-100, -20) turns to
    // (20, -100) from the centre. The corners keep their order round the box.
    const double c = dCosDeg(dAlpha), sn = dSinDeg(dAlpha);
    for (int i = 0; i < 4; ++i)
        aBox[i] = CGPoint(ptCentre.x + aCorner[i][0] * c - aCorner[i][1] * sn,
                          ptCentre.y + aCorner[i][0] * sn + aCorner[i][1] * c, ptCentre.z);
    return true;
}

// The point passed in is not used; each call returns a new heap object built for this brace.
CGMoveObject* CRBrace::pNewMoveObject(const CGPoint&) { return new CRMoveBrace(this); }
