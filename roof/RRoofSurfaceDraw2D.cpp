// Roof surfaces on the plan: their visible and hidden outline lines, the
// slope arrows and the pitch texts beside them.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RoofPitchText.h"
#include "runtime/DrawHelpers.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <cmath>

namespace kvsurfdraw2d
{
// Compared with nMode, not with the nPass argument: 1 gives the selected look, 3 leaves the texts
// out, and 7 picks the white pen for a surface without a closed outline.
constexpr int nPassSelected = 1;
constexpr int nPassNoTexts = 3;
constexpr int nPassOnWhite = 7;
// The nShow numbers are switches passed to bShow and form a separate series from the modes above
// and the snap types below, so the repeated 7 and 9 do not clash.
constexpr int nShowVirtual = 41;
constexpr int nShowRoofSurfaces = 7;
constexpr int nShowCeilings = 51;
constexpr int nShowDashed = 18;
constexpr int nShowSymbols = 9;
constexpr int nShowTexts = 16;
constexpr short nSnapSurface = 12;
constexpr short nSnapSymbol = 9;
constexpr int nTextFont = 2;

// Zeros are trimmed before the point, so 35.00 becomes "35." and then "35", while 22.50 becomes
// "22.5". The point stops the first trim, which is why 30.00 ends as "30" and not "3".
CString strDegrees(double dValue)
{
    CString str;
    str.Format("%.2f", dValue);
    str.TrimRight('0');
    str.TrimRight('.');
    CString strText;
    strText.Format("%s\xB0", (LPCTSTR)str);
    return strText;
}

// Picks the text alignment from a direction in degrees. The ranges are half-open: 67.5 already
// belongs to the baseline-left case, and 157.5 falls through to the centred one, as do directions
// near 0 and 180.
UINT nAlignFor(double dDirection)
{
    const double d = kvdeg::dNorm360(dDirection);
    if ((d >= 22.5 && d < 67.5) || (d >= 202.5 && d < 247.5))
        return TA_BOTTOM | TA_RIGHT;
    if ((d >= 67.5 && d < 157.5) || (d >= 247.5 && d < 292.5))
        return TA_BASELINE | TA_LEFT;
    if (d >= 292.5 && d < 337.5)
        return TA_BOTTOM | TA_LEFT;
    return TA_BOTTOM | TA_CENTER;
}

// Moves x and y only; the z of vOffset is ignored.
CGPoint ptShifted(const CGPoint& p, const CGPoint& vOffset) { return CGPoint(p.x + vOffset.x, p.y + vOffset.y, p.z); }
} // namespace kvsurfdraw2d

// The order of the tests is the priority: a virtual ceiling gets 20 and not 27, and a separated
// ceiling gets 27 and not 38. vDraw turns the number into the pen colour.
int CRRoofSurface::nGetColorClass() const
{
    if (m_bVirtual)
        return 20;
    if (m_nSurfaceKind == 1 || m_nSurfaceKind == 2)
        return 27;
    if (m_bSeparated)
        return 38;
    return 3;
}

// Chooses pens, line type and snap collection, then leaves the drawing to vDrawLines. nMode
// selects the look, nPass the portion: 0 draws everything, 1 the outline, 2 the slope symbols, 3
// the pitch texts.
void CRRoofSurface::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvsurfdraw2d;
    if (pContext == nullptr)
        return;
    // A virtual surface needs this switch as well as the ceiling or roof surface switch tested
    // next.
    if (m_bVirtual && !pContext->bShow(nShowVirtual))
        return;
    const bool bCeiling = m_nSurfaceKind == 1 || m_nSurfaceKind == 2;
    if (!pContext->bShow(bCeiling ? nShowCeilings : nShowRoofSurfaces) || !bVisibleInDC(pContext))
        return;
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    const COLORREF crClass = crGetShadedColor(short(nGetColorClass()), false, -1);
    CPen penColour(PS_SOLID, 1, crClass);
    pContext->pSetObject(this, nMode);
    // Without a closed outline there are no edges to draw, so only arrows and texts appear. Both
    // helpers get part 0, which lets them through whatever nPass is.
    if (m_pMyParent == nullptr || !m_pMyParent->bHasClosedOutline())
    {
        pContext->bSetCollectSnap(false);
        vDrawSlopeSymbols(pContext, nMode == nPassOnWhite ? &penWhite : &penBlack, nMode, 0);
        vDrawSlopeTexts(pDC, pContext, nMode, 0, RGB(0, 0, 0));
        return;
    }
    if (m_nBase1 < 0 || m_nBase2 < 0)
        return;
    pContext->nSetType(nSnapSurface);
    // The same colour serves the outline and the texts in the unselected look, so both change
    // together with the print test flag.
    const COLORREF crText = pContext->bPrintTestFlag() ? crClass : RGB(0, 0, 0);
    CPen penPrint(PS_SOLID, 1, crText);
    CPen* pPen = &penColour;
    // A selected surface is drawn twice: solid white first, then dashed in its class colour, so
    // that white shows in the gaps. Swapping the two would cover the dashes.
    if (nMode == nPassSelected)
    {
        pContext->bSetCollectSnap(false);
        pContext->pSelectPen(&penWhite);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        vDrawLines(pDC, pContext, nMode, nPass, &penWhite, crText);
        pContext->pSelectPen(&penColour);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
    }
    else
    {
        pPen = &penPrint;
        pContext->pSelectPen(pPen);
        if (pContext->bShow(nShowDashed))
            pContext->iSetLineType(1, 300.0, 150.0, 0.0, false);
        else
            pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    }
    // Outline edges are collected for snapping in mode 0 only, and not for automatic ceilings. The
    // arrows switch collection on for themselves in vDrawSlopeSymbols.
    pContext->bSetCollectSnap(nMode == 0 && m_nSurfaceKind != KIND_AUTO_CEILING);
    vDrawLines(pDC, pContext, nMode, nPass, pPen, crText);
    // Puts the solid type back, since the dashes set above or in vDrawLines would otherwise carry
    // over to whatever is drawn next in this context.
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
}

void CRRoofSurface::vDrawLines(CDC* pDC, CRDrawContext* pContext, int nMode, int nPart, CPen* pPen,
                               COLORREF crText)
{
    using namespace kvsurfdraw2d;
    if (nPart == 0 || nPart == 1)
    {
        // Points are stored in pairs, one pair per line. The i + 1 test drops an unpaired last
        // point: five points give two lines.
        for (INT_PTR i = 0; i + 1 < m_aVisibleLines.GetSize(); i += 2)
            pContext->vLine(m_aVisibleLines[i], m_aVisibleLines[i + 1]);
        if (m_nUnderlyingLines == 2)
            pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
        if (m_nUnderlyingLines != 1)
            for (INT_PTR i = 0; i + 1 < m_aHiddenLines.GetSize(); i += 2)
                pContext->vLine(m_aHiddenLines[i], m_aHiddenLines[i + 1]);
    }
    if ((nPart == 0 || nPart == 2) && pContext->bShow(nShowSymbols))
        vDrawSlopeSymbols(pContext, pPen, nMode, nPart);
    if ((nPart == 0 || nPart == 3) && pContext->bShow(nShowTexts) && nMode != nPassNoTexts)
        vDrawSlopeTexts(pDC, pContext, nMode, nPart, crText);
}

void CRRoofSurface::vDrawSlopeSymbols(CRDrawContext* pContext, CPen* pPen, int nMode, int nPart)
{
    using namespace kvsurfdraw2d;
    if (!pContext->bShow(nShowSymbols) || m_dSymbolSize == 0.0)
        return;
    // Points 0 and 4 are the ends of the shaft, and 1, 2 and 3 form a triangle; an array of 8 adds
    // a second triangle from 5, 6 and 7. Other sizes are skipped, which keeps the fixed indices in
    // range.
    const auto vSymbol = [&](const CGPointArray& a, const CGPoint& vOffset) {
        if (a.GetSize() != 5 && a.GetSize() != 8)
            return;
        const auto P = [&](int i) { return ptShifted(a[i], vOffset); };
        // The shaft and the edges 2-3 and 6-7 are collected for snapping, the remaining triangle
        // edges are not. The previous collect state and snap type are kept here and put back at
        // the end, so the caller's settings survive.
        const bool bCollect = pContext->bSetCollectSnap(true);
        const short nType = pContext->nSetType(nSnapSymbol);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->vLine(P(0), P(4));
        if (nMode == nPassSelected && pPen != nullptr)
            pContext->pSelectPen(pPen);
        pContext->vLine(P(2), P(3));
        pContext->bSetCollectSnap(false);
        pContext->vLine(P(1), P(2));
        pContext->vLine(P(3), P(1));
        if (a.GetSize() == 8)
        {
            pContext->vLine(P(5), P(6));
            pContext->vLine(P(7), P(5));
            pContext->bSetCollectSnap(true);
            pContext->vLine(P(6), P(7));
        }
        pContext->nSetType(nType);
        pContext->bSetCollectSnap(bCollect);
    };
    // The plan, print and metafile draw a surface in its three passes, and
    // only the symbol pass reaches here among them: symbol 1 is drawn in
    // it too, or the arrow would be missing from every picture but the
    // screen's.
    if (nPart == 0 || nPart == 1 || nPart == 2)
        vSymbol(m_aSymbol1, m_Symbol1Pos);
    if ((nPart == 0 || nPart == 2) && bHasSlopedBase())
        vSymbol(m_aSymbol2, m_Symbol2Pos);
}

// Repeats the checks made in vDrawLines because vDraw also calls it directly. A text height of 0
// turns the texts off.
void CRRoofSurface::vDrawSlopeTexts(CDC* pDC, CRDrawContext* pContext, int nMode, int nPart, COLORREF crText)
{
    using namespace kvsurfdraw2d;
    if (!pContext->bShow(nShowTexts) || nMode == nPassNoTexts || (nPart != 0 && nPart != 3))
        return;
    if ((m_aSymbol1.GetSize() != 5 && m_aSymbol1.GetSize() != 8) || m_dTextHeight == 0.0)
        return;
    CKapView* pView = pContext->pGetView();
    if (pDC == nullptr || pContext->pGetTransform() == nullptr || pView == nullptr || pView->GetDocument() == nullptr)
        return;
    const double h = dWorldToPaper(m_dTextHeight * 1.5, *pContext->pGetTransform());
    CFont font;
    vCreateDrawFontByIndex(pDC, *pContext->pGetTransform(), h, 0.0, 0, FW_NORMAL, nTextFont, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldBk = pView->iSetBkMode(pDC, TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crText);
    const UINT nOldAlign = pDC->GetTextAlign();

    // The text sits at the middle of the shaft, moved by the same offset as the arrow. Index 4
    // exists because the size was checked above to be 5 or 8.
    const CGPoint ptFirst = ptShifted(m_aSymbol1[0].GetMid(m_aSymbol1[4]), m_Symbol1Pos);
    pDC->SetTextAlign(nAlignFor(::dGetAngle(m_aSymbol1[0], m_aSymbol1[1])));
    pContext->vText(ptFirst, h, 0.0, strDegrees(std::fabs(m_dPlaneAngle)), -1);
    if (bHasSlopedBase() && m_aSymbol2.GetSize() > 0)
    {
        // The slope along the base comes from the height difference over the distance between the
        // base points: 500 over 1000 gives "26.57". With atan2 a distance of 0 does not cause a
        // division by zero.
        const double dPlan = m_Base1Pnt.dDist(m_Base2Pnt);
        const double dSlope = std::atan2(std::fabs(m_dHeightBase1 - m_dHeightBase2), dPlan) * 180.0 / M_PI;
        // Adds half a turn when the second end is higher, so the direction runs from the higher
        // end to the lower. The sum may pass 360, as 270 + 180 does; nAlignFor normalises it.
        const double dDirection = ::dGetAngle(m_Base1Pnt, m_Base2Pnt) + (m_dHeightBase2 > m_dHeightBase1 ? 180.0 : 0.0);
        pDC->SetTextAlign(nAlignFor(dDirection));
        pContext->vText(ptShifted(GetSymbolAnchor(1), m_Symbol2Pos), h, 0.0, strDegrees(dSlope), -1);
    }
    // The device context belongs to the caller, so its state is put back. The old font must be
    // selected again before the local CFont is destroyed, because GDI does not delete a font that
    // is still selected.
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOld);
    pView->iSetBkMode(pDC, nOldBk);
    pDC->SelectObject(pOldFont);
}
