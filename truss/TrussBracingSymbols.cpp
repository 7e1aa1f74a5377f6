// The plan symbols of bracing members and gable ladders, and on which side
// of a member its gable ladder belongs.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/SettingsResolver.h"
#include "truss/TrussDraw.h"
#include "truss/TrussSymbols.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvtrussbracing
{
// In this mode dashed lines replace or overlay the solid ones. For bracing, a white pass goes
// under the black dashes, so the gaps between dashes show white whatever lies beneath.
constexpr int MODE_MARK_SET = 1;
constexpr int MODE_QUICK = 3;
constexpr short nSnapBracing = 7;

// The widths of the four edges of a brace: the largest timber depths of
// member groups 3 to 6 once designed, else the start and end sizes.
struct EdgeWidths
{
    // w3 and w4 belong to the two long edges and reduce the clear width between them; w5 and w6
    // belong to the two ends and reduce the clear length. The diagonals in vDrawBracing rely on
    // this split.
    double w3, w4, w5, w6;
};

// Without a design file the subtype picks the dimension: subtype 1 takes dimension 45 for all four
// edges, subtype 2 takes 43, and other subtypes take 36 for w3 and w4 and 37 for w5 and w6.
EdgeWidths widthsOf(const CRTruss& truss)
{
    const CRDimensions& dims = truss.m_Dimensions;
    if (truss.bHasDesignFile())
        return {(double)dims.nGetMaxValue(3), (double)dims.nGetMaxValue(4), (double)dims.nGetMaxValue(5),
                (double)dims.nGetMaxValue(6)};
    const short v = truss.m_Type.m_nVariant;
    const double dStart = dims.nGetDim(v == 1 ? 45 : v == 2 ? 43 : 36);
    const double dEnd = dims.nGetDim(v == 1 ? 45 : v == 2 ? 43 : 37);
    return {dStart, dStart, dEnd, dEnd};
}

// Angles are in degrees, and opposite directions count as parallel. The comparison with 360
// catches the wrap: 359.998 and 0.001 differ by 359.997, which is within 0.005 of a full turn.
// Differences beyond one turn are not reduced first.
bool bParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}
} // namespace kvtrussbracing

// True only if the first truss's end heights all exceed the second's by more than 1000, since the
// smallest pairwise difference decides. Ends at 3500 and 3600 over 2400 and 2550 give 950 as the
// smallest, so the answer is false. The test has a direction: swapping the arguments asks a
// different question.
bool bFarAbove(const CRTruss& first, const CRTruss& second)
{
    double dSmallest = 0.0;
    bool bAny = false;
    for (double dFirst : first.m_dEndHeight)
        for (double dSecond : second.m_dEndHeight)
        {
            const double d = dFirst - dSecond;
            dSmallest = bAny ? std::min(dSmallest, d) : d;
            bAny = true;
        }
    return dSmallest > 1000.0;
}

bool CRTruss::bIsUpright() const { return bIsRotationLevel(); }

// Draws the outline through vSides and then, for a brace that is not upright, the diagonals
// between its strips. The lambdas share the widths, corners and pens set up here, and whichever
// pen and line type was selected last applies to what is drawn next.
void CRTruss::vDrawBracing(CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussbracing;
    CGPoint c[4];
    GetBaseRect(c);
    if (nMode == MODE_QUICK)
    {
        // The quick mode needs only the four corners, so it leaves before pens, line types or snap
        // settings are touched.
        for (int i = 0; i < 4; ++i)
            pContext->vLine(c[i], c[(i + 1) % 4]);
        return;
    }
    const EdgeWidths w = widthsOf(*this);
    const bool bUpright = bIsUpright();
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    auto vSolid = [&] { pContext->iSetLineType(0, 0.0, 0.0, 0.0, false); };
    auto vDashed = [&] { pContext->iSetLineType(1, 200.0, 200.0, 0.0, false); };
    auto vSides = [&] {
        if (bUpright)
        {
            const bool bFilled = bDrawFilled(pContext, nMode);
            vDrawFigure(pContext, c, 4, bFilled);
            // The filled figure gets its outline twice, first in white and then in black dashes on
            // top. Snap collection is off for the white pass and on for the black one, so the same
            // corners are not collected twice, and the earlier setting comes back afterwards.
            if (nMode == MODE_MARK_SET && bFilled)
            {
                const bool bWas = pContext->bSetCollectSnap(false);
                pContext->pSelectPen(&penWhite);
                vDrawFigure(pContext, c, 4, false);
                vDashed();
                pContext->pSelectPen(&penBlack);
                pContext->bSetCollectSnap(true);
                vDrawFigure(pContext, c, 4, false);
                pContext->bSetCollectSnap(bWas);
            }
            return;
        }
        // A brace turned about its axis shows each edge as a strip of the
        // edge's timber width, trimmed where the strips meet.
        const double aTrim[4][3] = {{w.w4, w.w3, w.w5}, {0.0, 0.0, w.w3}, {w.w3, w.w4, w.w6}, {0.0, 0.0, w.w4}};
        // A row of aTrim holds the cut at the edge's start, the cut at its end and the strip's own
        // width. Edges 0 and 2 are shortened by the widths of edges 3 and 1, which run the full
        // length, so the strips meet without overlapping. The strip lies on the d - 90 side, so
        // the corner order from GetBaseRect decides which side of the edge that is.
        for (int s = 0; s < 4; ++s)
        {
            const CGPoint& A = c[s];
            const CGPoint& B = c[(s + 1) % 4];
            const double d = ::dGetAngle(A, B);
            const CGPoint P1 = ptPolarPnt(A, aTrim[s][0], d);
            const CGPoint P2 = ptPolarPnt(B, aTrim[s][1], d + 180.0);
            const CGPoint P3 = ptPolarPnt(P2, aTrim[s][2], d - 90.0);
            const CGPoint P4 = ptPolarPnt(P1, aTrim[s][2], d - 90.0);
            if (nMode == MODE_MARK_SET)
            {
                // Only the two long sides of the strip are drawn here; the closed shape of the
                // other modes would add lines across its ends.
                pContext->vLine(P1, P2);
                pContext->vLine(P3, P4);
            }
            else
            {
                const CGPoint aStrip[4] = {P1, P2, P3, P4};
                pContext->vPolyline(aStrip, 4);
            }
        }
    };
    if (nMode == MODE_MARK_SET)
    {
        pContext->bSetCollectSnap(false);
        vSolid();
        vSides();
        vDashed();
        pContext->pSelectPen(&penWhite);
    }
    else
    {
        vSolid();
        pContext->bSetCollectSnap(true);
        vSides();
    }
    pContext->bSetCollectSnap(false);
    // The diagonals are drawn under their own type, and the previous one is put back at the end so
    // that later drawing is not labelled as bracing.
    const short nOldType = pContext->nSetType(nSnapBracing);
    vSolid();
    if (!bUpright)
    {
        // Diagonals zigzag between the inner edges of the two long strips.
        const double a = dGetAngle();
        const double e = w.w3, f = w.w4, g = w.w5, h = w.w6;
        CGPoint P, Q;
        if (m_Type.m_nVariant == 1 || m_Type.m_nVariant == 2)
        {
            // The turned brace appears foreshortened in plan: with a spacing of 600 and a rotation
            // of 30 degrees the long edges lie 300 apart. The sign of the rotation chooses the
            // side of the axis on which the second edge falls.
            const double s = m_dRotation < 0.0 ? -90.0 : 90.0;
            P = m_Pnt[0];
            Q = ptPolarPnt(P, std::fabs(dSinDeg(m_dRotation)) * m_dLadderSpacing, a + s);
            P = ptPolarPnt(P, f, a + s);
            Q = ptPolarPnt(Q, e, a - s);
        }
        else
        {
            GetSidePnt(P, -1, 0, 0);
            GetSidePnt(Q, -1, 0, 2);
            P = ptPolarPnt(P, f, a + 90.0);
            Q = ptPolarPnt(Q, e, a - 90.0);
        }
        // Both starting points move along the axis past the first end strip, so the zigzag begins
        // at that strip's inner edge.
        P = ptPolarPnt(P, g, a);
        Q = ptPolarPnt(Q, g, a);
        // W uses the full ladder spacing, not the foreshortened one, so the number of diagonals
        // does not change with the rotation.
        const double W = m_dLadderSpacing - e - f;
        const double V = dGetLength() - g - h;
        auto vDiagonals = [&](CGPoint p, CGPoint q) {
            // Nothing is left between the edges of a brace its strips fill.
            if (W <= 0.0 || V <= 0.0)
                return;
            // Truncating and adding one keeps the step below W. With W = 510 and V = 2000 the
            // quotient is 3.92, so n is 4 and the step 500. An exact quotient of 2 still gives
            // three steps.
            const int n = (int)std::trunc(V / W) + 1;
            const double dStep = V / n;
            p = ptPolarPnt(p, dStep, a);
            for (int i = 0; i < n; ++i)
            {
                if (i > 0)
                {
                    // The two ends take turns to advance by two steps, so neighbouring diagonals
                    // share a point. With a step of 500, p starts at 500 and q at 0; then q goes
                    // to 1000, p to 1500 and q to 2000, which ends the zigzag exactly at V.
                    CGPoint& ptMoving = i % 2 == 1 ? q : p;
                    ptMoving = ptPolarPnt(ptMoving, 2.0 * dStep, a);
                }
                pContext->vLine(p, q);
            }
        };
        if (nMode == MODE_MARK_SET)
        {
            // This pass still uses the white pen and a solid line; the dashed black pass below
            // follows the same path, because vDiagonals takes its points by value.
            vDiagonals(P, Q);
            vDashed();
            pContext->pSelectPen(&penBlack);
        }
        vDiagonals(P, Q);
    }
    vSolid();
    pContext->nSetType(nOldType);
}

// The ladder goes to the side away from the nearest parallel neighbour, measured from the middle
// of this member. With no neighbour, no document or equal distances on both sides the answer is
// left.
bool CRTruss::bLadderOnLeftSide(CKapDoc* pDoc)
{
    using namespace kvtrussbracing;
    const CGPoint M = m_Pnt[0].GetMid(m_Pnt[1]);
    const CGPoint A = m_Pnt[0];
    const double a = dGetAngle();
    struct Nearest
    {
        bool bFound = false;
        double dDist = 0.0;
    } left, right;
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        // The null test on m_pPair matters: two trusses without a pair would otherwise compare
        // equal and drop out as partners. bFarAbove is asked in one direction only, so neighbours
        // far below this truss are ignored while those far above it still count.
        CRTruss* pOther = pTrusses->pGetTruss(i);
        // A top hat and the truss it stands on do not push each other's ladder.
        if (pOther == nullptr || pOther == this || !bParallel(a, pOther->dGetAngle()) ||
            (m_pPair != nullptr && pOther->pGetPair() == m_pPair) ||
            (pOther->m_Type.m_nFamily >= 7 && pOther->m_Type.m_nFamily <= 9) || bFarAbove(*this, *pOther))
            continue;
        CGPoint F = M;
        iGetFootPnt(pOther->m_Pnt[0].x, pOther->m_Pnt[0].y, pOther->m_Pnt[1].x, pOther->m_Pnt[1].y, M.x, M.y, F.x,
                    F.y);
        // A neighbour counts only where it lies opposite the middle of this member; one whose line
        // merely passes there beyond its own ends does not.
        if (!bPntOnSegment(pOther->m_Pnt[0], pOther->m_Pnt[1], F, 0.05))
            continue;
        // The sign of the cross product of the member's direction and the vector to the foot point
        // gives the side. For a member at 0 degrees from the origin, a foot at (2000, 600) gives
        // 600 and counts as left. A foot on the member's own line gives zero and counts as right.
        const bool bLeft = dCosDeg(a) * (F.y - A.y) - dSinDeg(a) * (F.x - A.x) > 0.0;
        Nearest& side = bLeft ? left : right;
        const double d = M.dDist(F);
        if (!side.bFound || d < side.dDist)
            side = {true, d};
    }
    if (!left.bFound && !right.bFound)
        return true;
    const bool bNearerOnLeft = left.bFound && (!right.bFound || left.dDist < right.dDist);
    return !bNearerOnLeft;
}

namespace kvtrussladder
{
constexpr int MODE_MARK_SET = 1;
constexpr int MODE_DXF = 4;
constexpr int nLevelCeiling = 1, nLevelCollar = 4;
constexpr short COLOR_PREDESIGN_LINE = 30, COLOR_PREDESIGN = 31;

void vSelectDisplayColors(CRDrawContext* pContext, short nLine, short nFill)
{
    CBrush brush(crGetShadedColor(nFill, false, -1));
    CPen pen(PS_SOLID, 1, crGetShadedColor(nLine, false, -1));
    pContext->pSelectBrush(&brush);
    pContext->pSelectPen(&pen);
}

void vSetStyle(CRDrawContext* pContext, int nMode)
{
    if (nMode == MODE_MARK_SET)
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
    else
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
}

// Signed distance of p from ptFrom along the direction, negative behind it. From the origin at 90
// degrees, the point (300, 1200) gives 1200; the sideways 300 has no effect.
double dAlong(const CGPoint& ptFrom, double dAngle, const CGPoint& p)
{
    return (p.x - ptFrom.x) * dCosDeg(dAngle) + (p.y - ptFrom.y) * dSinDeg(dAngle);
}
} // namespace kvtrussladder

// Draws the member as a single ladder bay over its full length, laid at a + 90 without asking
// bLadderOnLeftSide. The early return comes before the snap setting changes, so there is nothing
// to restore on that path.
void CRTruss::vDrawGableLadder(CDC*, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvtrussladder;
    if (pContext->iGetShowValue(SHOW_LEVEL_VIEW) == nLevelCeiling)
        return;
    const bool bWasCollecting = pContext->bSetCollectSnap(true);
    if (nMode == MODE_MARK_SET)
    {
        CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
        pContext->pSelectPen(&penBlack);
    }
    vSetStyle(pContext, nMode);
    const double a = dGetAngle();
    vDrawLadderBay(pContext, m_Pnt[0], ptPolarPnt(m_Pnt[0], m_Pnt[0].dDist(m_Pnt[1]), a), a + 90.0);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->bSetCollectSnap(bWasCollecting);
}

// Draws the ladder beside a truss that carries one. The bays follow the ladder segments found
// along the chosen side, or equal divisions of that side when there are none. The count below 1 is
// turned away first, which also keeps the division by m_nMultipleCount valid.
void CRTruss::vDrawAttachedLadder(CDC*, CRDrawContext* pContext, int nMode, int nCentreLineKind)
{
    using namespace kvtrussladder;
    const int nLevel = pContext->iGetShowValue(SHOW_LEVEL_VIEW);
    if ((m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10) || nLevel == nLevelCeiling || nLevel == nLevelCollar ||
        !m_bMultiple || m_nMultipleCount < 1)
        return;
    CKapDoc* pDoc = pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : pGetActiveDoc();
    const bool bLeft = bLadderOnLeftSide(pDoc);
    const bool bWasCollecting = pContext->bSetCollectSnap(nMode == MODE_DXF);
    vSetStyle(pContext, nMode);
    const double a = dGetAngle();
    CGPoint A, B;
    // The run from A to B turns round with the side, so the ladder lies to the same hand of it in
    // both cases: a + 90 for a run at a, and a - 90 for a run at a + 180.
    if (bLeft)
    {
        GetSidePnt(A, -1, 0, 2);
        GetSidePnt(B, -1, 1, 2);
    }
    else
    {
        GetSidePnt(A, -1, 1, 0);
        GetSidePnt(B, -1, 0, 0);
    }
    const double dLadderAngle = bLeft ? a + 90.0 : a - 90.0;
    if (bHasDesignFile())
        vSelectDisplayColors(pContext, COLOR_PREDESIGN_LINE, COLOR_PREDESIGN);
    CRLadderSegmentAr aSegments;
    nGetLadderSegmentsAlong(pDoc, CGLine(A, B), aSegments);
    if (aSegments.GetSize() == 0)
    {
        // Equal bays: a side of 6000 with a count of 3 gives bays from 0 to 2000, 2000 to 4000 and
        // 4000 to 6000.
        const double dSideAngle = ::dGetAngle(A, B), dBay = A.dDist(B) / m_nMultipleCount;
        for (int i = 0; i < m_nMultipleCount; ++i)
            vDrawLadderBay(pContext, ptPolarPnt(A, i * dBay, dSideAngle), ptPolarPnt(A, (i + 1) * dBay, dSideAngle),
                           dLadderAngle);
    }
    else
    {
        const double dSideAngle = ::dGetAngle(A, B);
        std::vector<CGLine> aLines;
        for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
            aLines.push_back(aSegments[i].m_Line);
        // Bays are drawn in order of their start from A, whatever order the segments came in;
        // segments starting at the same place keep theirs.
        std::stable_sort(aLines.begin(), aLines.end(), [&](const CGLine& l, const CGLine& r) {
            return dAlong(A, dSideAngle, l.m_ptStart) < dAlong(A, dSideAngle, r.m_ptStart);
        });
        for (const CGLine& line : aLines)
            vDrawLadderBay(pContext, line.m_ptStart, line.m_ptEnd, dLadderAngle);
    }
    // The ladder colours chosen above are replaced by the truss's own drawing colours, so they do
    // not carry over to what is drawn next.
    if (bHasDesignFile())
        bSelectDrawColors(pContext, nMode, nCentreLineKind, false, false);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->bSetCollectSnap(bWasCollecting);
}

// The gable ladder in the plan: the outer (and inner) ladder rafter beside
// the member and the noggings between them, placed along the designed top
// chords where the member has them.


namespace kvladderplan
{
constexpr int nShowLineMode = 8;
constexpr short COLOR_NO_ZQP_LINE = 5, COLOR_NO_ZQP = 6;
constexpr double dMinLineLength = 50.0;

// Small-scale drawings in line-drawing projects draw a timber's four sides
// as lines instead of a filled shape; not while the view sends a text's
// stand-in rendition, which keeps the filled shape.
bool bAsLines(CRDrawContext* pContext)
{
    const CRViewTransform* pTransform = pContext->pGetTransform();
    // Without a transform the scale is taken as 0.1, which is within the limit of 0.2, so the
    // setting alone then decides in favour of lines.
    const double dScale = pTransform != nullptr ? pTransform->dScaleX : 0.1;
    const CKapView* pView = pContext->pGetView();
    const bool bTextRendition = pView != nullptr && pView->bCacheTextRendition != 0;
    return nGetSetting(3, 39) != 0 && dScale <= 0.2 && !bTextRendition;
}

void vDrawTimber(CRDrawContext* pContext, const CGPoint aPnts[4])
{
    if (bAsLines(pContext))
        for (int i = 0; i < 4; ++i)
            pContext->vLine(aPnts[i], aPnts[(i + 1) % 4]);
    else
        pContext->vPolyline(aPnts, 4);
}

// There is no fallback to the active document as in vDrawAttachedLadder, so a context without a
// view gets the ladder's rafters but no noggings.
CKapDoc* pDocOf(CRDrawContext* pContext)
{
    CKapView* pView = pContext != nullptr ? pContext->pGetView() : nullptr;
    return pView != nullptr ? pView->GetDocument() : nullptr;
}
} // namespace kvladderplan

void CRTruss::vDrawLadderBay(CRDrawContext* pContext, const CGPoint& a, const CGPoint& b, double dLadderAngle)
{
    // A bay this short has no dependable direction for the noggings to follow.
    if (pContext == nullptr || a.dDist(b) < 0.1)
        return;
    vDrawLadderPlan(pContext, a, b, dLadderAngle);
}

void CRTruss::vDrawLadderPlan(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd, double dAcross)
{
    using namespace kvladderplan;
    // A ladder laid out on its own is shown as not yet checked against the truss.
    CBrush brush(crGetShadedColor(COLOR_NO_ZQP, false, -1));
    CPen pen(PS_SOLID, 1, crGetShadedColor(COLOR_NO_ZQP_LINE, false, -1));
    CBrush* pOldBrush = nullptr;
    CPen* pOldPen = nullptr;
    if (!m_bLadderFollow)
    {
        pOldBrush = pContext->pSelectBrush(&brush);
        pOldPen = pContext->pSelectPen(&pen);
    }
    vDrawLadderRaftersPlan(pContext, ptStart, ptEnd, dAcross);
    vDrawLadderNoggingsPlan(pContext, ptStart, ptEnd, dAcross);
    // The caller's pen and brush come back: these two go with this frame.
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
}

void CRTruss::vDrawLadderRaftersPlan(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd,
                                     double dAcross)
{
    using namespace kvladderplan;
    // Distances across the ladder are measured from the line ptStart to ptEnd, and W reaches the
    // outer face. With w = 45 and W = 600 the outer rafter fills 555 to 600 and the inner one 0 to
    // 45; in line mode their centre lines lie at 577.5 and 22.5.
    const double w = dGetLadderTimberWidth(), W = m_dSpacing;
    if (pContext->bShow(nShowLineMode))
    {
        pContext->vLine(ptPolarPnt(ptStart, W - w / 2.0, dAcross), ptPolarPnt(ptEnd, W - w / 2.0, dAcross));
        if (m_nLadderRafters == 2)
            pContext->vLine(ptPolarPnt(ptStart, w / 2.0, dAcross), ptPolarPnt(ptEnd, w / 2.0, dAcross));
        return;
    }
    const CGPoint aOuter[4] = {ptPolarPnt(ptStart, W - w, dAcross), ptPolarPnt(ptStart, W, dAcross),
                               ptPolarPnt(ptEnd, W, dAcross), ptPolarPnt(ptEnd, W - w, dAcross)};
    vDrawTimber(pContext, aOuter);
    if (m_nLadderRafters == 2)
    {
        const CGPoint aInner[4] = {ptStart, ptPolarPnt(ptStart, w, dAcross), ptPolarPnt(ptEnd, w, dAcross), ptEnd};
        vDrawTimber(pContext, aInner);
    }
}

// Noggings follow the designed top chords: the segments are joined, merged into lines and cut to
// the placement, and each remaining line is spaced on its own by vDrawNoggingsOnLine.
void CRTruss::vDrawLadderNoggingsPlan(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd,
                                      double dAcross)
{
    using namespace kvladderplan;
    CKapDoc* pDoc = pDocOf(pContext);
    if (!m_bCreateNogging || pDoc == nullptr)
        return;
    const CGLine placement(ptStart, ptEnd);
    CRLadderSegmentAr aSegments;
    if (nGetLadderSegmentsAlong(pDoc, placement, aSegments) == 0)
    {
        // Only a truss without any designed member lays its noggings along
        // the line; a design without top chords gives the ladder none.
        const CRTruss* pSource = aSegments.m_pSource != nullptr ? aSegments.m_pSource.get() : this;
        if (pSource->m_aChords.GetSize() == 0)
            vDrawNoggingsOnLine(pContext, ptStart, ptEnd, dAcross);
        return;
    }
    bJoinLadderSegments(aSegments);
    CArray<CGLine, const CGLine&> aLines;
    bMergeSegmentLines(aSegments, aLines);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        CGLine clipped;
        ClipToPlacement(clipped, aLines[i], placement);
        // Pieces shorter than 50 after clipping get no noggings.
        if (clipped.dLength() >= dMinLineLength)
            vDrawNoggingsOnLine(pContext, clipped.m_ptStart, clipped.m_ptEnd, dAcross);
    }
}

void CRTruss::vDrawNoggingsOnLine(CRDrawContext* pContext, const CGPoint& ptStart, const CGPoint& ptEnd,
                                  double dAcross)
{
    using namespace kvladderplan;
    if (!m_bCreateNogging || pDocOf(pContext) == nullptr)
        return;
    double s = 0.0, e = 0.0;
    // The result counts the gaps, not the noggings, so the loop below runs to n inclusive. s is
    // the pitch and e the first station: e = 22.5, s = 600 and n = 3 give noggings at 22.5, 622.5,
    // 1222.5 and 1822.5.
    const int n = nCountNoggins(*this, ptStart, ptEnd, s, e);
    const double w = dGetLadderTimberWidth(), W = m_dSpacing;
    // Noggings start at the far face of the inner rafter if there is one, otherwise at the
    // placement line itself.
    const double dInner = m_nLadderRafters == 2 ? w : 0.0;
    const double dAlong = ::dGetAngle(ptStart, ptEnd);
    const bool bLines = pContext->bShow(nShowLineMode);
    for (int i = 0; i <= n; ++i)
    {
        const CGPoint p = ptPolarPnt(ptStart, e + i * s, dAlong);
        if (bLines)
        {
            pContext->vLine(ptPolarPnt(p, dInner, dAcross), ptPolarPnt(p, W - w, dAcross));
            continue;
        }
        const CGPoint a = ptPolarPnt(p, -w / 2.0, dAlong), b = ptPolarPnt(p, w / 2.0, dAlong);
        const CGPoint aNoggin[4] = {ptPolarPnt(a, dInner, dAcross), ptPolarPnt(b, dInner, dAcross),
                                    ptPolarPnt(b, W - w, dAcross), ptPolarPnt(a, W - w, dAcross)};
        vDrawTimber(pContext, aNoggin);
    }
    CRLadderSegment segment;
    segment.m_Line.vSet(ptStart, ptEnd);
    CArray<double, double> aOffsets;
    if (!bGetInterNogginOffsets(segment, aOffsets))
        return;
    // One set of lines fills each gap between the facing sides of two noggings. With e = 22.5, s =
    // 600 and w = 45 the first gap runs from 45 to 600.
    for (int i = 0; i < n; ++i)
    {
        // Staggering shifts every second gap by one timber width, so the lines of neighbouring
        // gaps do not meet end to end.
        const double dShift = (i % 2) == 1 && m_bInterNogginStaggered ? w : 0.0;
        const CGPoint a = ptPolarPnt(ptStart, e + i * s + w / 2.0, dAlong);
        const CGPoint b = ptPolarPnt(ptStart, e + (i + 1) * s - w / 2.0, dAlong);
        for (INT_PTR k = 0; k < aOffsets.GetSize(); ++k)
            pContext->vLine(ptPolarPnt(a, aOffsets[k] + dShift, dAcross), ptPolarPnt(b, aOffsets[k] + dShift, dAcross));
    }
}
