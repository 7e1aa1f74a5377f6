// The plan symbols of framed members: outlines with their ply lines, centre
// lines, the member rectangles of a view level, scabs, columns, dashed
// beams, posts, the studs and snap lines of wall panels and the strongbacks
// of metal-web joists.
#include "truss/Truss.h"
#include "truss/TrussDraw.h"
#include "truss/TrussSymbols.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "designlink/TrussPredicates.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxDC.h"
#include "trussdata/RChord.h"
#include "view3d/RColorTable.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <algorithm>
#include <cmath>

namespace kvtrusssymbols
{
// Numbers the draw methods hand to bShow to ask whether the view wants a kind of symbol. The level
// view is read with iGetShowValue instead, because its answer is a level number and not a yes or
// no.
enum
{
    SHOW_OVERHANG_CUT_OFF = 43,
    SHOW_DASHED_BEAMS = 45,
    SHOW_SCABS = 47,
    SHOW_STUDS = 56,
};

constexpr int MODE_MARK_SET = 1;
constexpr int MODE_CURRENT = 6;
constexpr short COLOR_NO_DIM = 8;

// Both modes get the white ground with black dashes of vDrawHighlighted. They are not
// interchangeable elsewhere: vDrawOutline leaves scabs out for MODE_CURRENT only, and vDrawStuds
// and vDrawPostCross treat MODE_MARK_SET alone as special.
bool bHighlightMode(int nMode) { return nMode == MODE_MARK_SET || nMode == MODE_CURRENT; }

// An x range along the member in design coordinates.
struct Range
{
    double dStart;
    double dEnd;
};

// Ranges that meet (an end of the other within this one widened by 0.1)
// become one; a merged range is tested again against the rest.
void vMergeRanges(std::vector<Range>& aRanges)
{
    for (size_t i = 0; i < aRanges.size(); ++i)
    {
        // The scan restarts after each merge, because a grown range can reach one it missed
        // before. With 0..10, 20..30 and 9..21 the first range passes over 20..30, takes 9..21 to
        // become 0..21, and on the second scan takes 20..30 to become 0..30.
        bool bMerged = true;
        while (bMerged)
        {
            bMerged = false;
            for (size_t j = 0; j < aRanges.size(); ++j)
            {
                if (j == i)
                    continue;
                const Range& r = aRanges[i];
                const Range& o = aRanges[j];
                auto bWithin = [&](double x) { return x >= r.dStart - 0.1 && x <= r.dEnd + 0.1; };
                // A range o that covers r on both sides has neither end within r and is passed
                // over here. The pair still merges when the outer loop stands on o, since j starts
                // from 0 for every i.
                if (!bWithin(o.dStart) && !bWithin(o.dEnd))
                    continue;
                // The new range is built in full before it is assigned, so r may refer to the
                // element being overwritten. After the erase r and o no longer refer to valid
                // elements, which is why the loop is left at once.
                aRanges[i] = {std::min(r.dStart, o.dStart), std::max(r.dEnd, o.dEnd)};
                aRanges.erase(aRanges.begin() + (std::ptrdiff_t)j);
                // Erasing an element in front of i moves the merged range one place down, and i
                // has to follow it.
                if (j < i)
                    --i;
                bMerged = true;
                break;
            }
        }
    }
}

// Takes the smallest and largest x of the polygon, so a piece with slanted ends counts with its
// full extent: points at x 100, 2500, 2450 and 150 give 100..2500. A piece without points returns
// false and leaves range as it was, so callers must test the result.
bool bPieceRange(const CRChordPolygon& poly, Range& range)
{
    if (poly.m_aPnts.GetSize() == 0)
        return false;
    range = {poly.m_aPnts[0].x, poly.m_aPnts[0].x};
    for (INT_PTR i = 1; i < poly.m_aPnts.GetSize(); ++i)
    {
        range.dStart = std::min(range.dStart, poly.m_aPnts[i].x);
        range.dEnd = std::max(range.dEnd, poly.m_aPnts[i].x);
    }
    return true;
}

// A rectangle in design coordinates (x along, y across) laid into the plan
// from the origin along the direction. Corners 1 and 4 lie at the start,
// or with bAcrossFirst corners 1 and 2, so that corner 1 to 4 runs along.
CGPointArray* pPlanRect(const CGPoint& o, double a, double x0, double x1, double y0, double y1,
                        bool bAcrossFirst = false)
{
    // The caller receives a new array and has to hand it on or delete it. The direction is in
    // degrees: with a = 90 the design point x = 1000, y = 45 lands 45 to the left of o and 1000
    // up. Each corner takes its z from o.
    auto* pRect = new CGPointArray;
    auto ptAt = [&](double x, double y) {
        return CGPoint(o.x + x * dCosDeg(a) - y * dSinDeg(a), o.y + x * dSinDeg(a) + y * dCosDeg(a), o.z);
    };
    pRect->Add(ptAt(x0, y0));
    // Both orders go round the rectangle, so joining successive corners never draws a diagonal.
    // They differ only in which corner follows the first, and callers that pick edges by corner
    // number depend on that choice.
    pRect->Add(bAcrossFirst ? ptAt(x0, y1) : ptAt(x1, y0));
    pRect->Add(ptAt(x1, y1));
    pRect->Add(bAcrossFirst ? ptAt(x1, y0) : ptAt(x0, y1));
    return pRect;
}

// The cast drops null entries and objects of other classes, so callers need no check of their own.
// The pointers are borrowed from the truss and must not be deleted.
std::vector<CRChord*> aChordsOf(const CRTruss& truss)
{
    std::vector<CRChord*> aChords;
    for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(truss.m_aChords.GetAt(i)))
            aChords.push_back(pChord);
    return aChords;
}

bool bIsStud(int nKind) { return nKind == 5 || nKind == 6 || nKind == 10; }

bool bHasCollar(const CRTruss& truss)
{
    for (CRChord* pChord : aChordsOf(truss))
        if (bIsChordKind7(pChord->m_nMemberKind))
            return true;
    return false;
}

// Side 3 matches no level, not even level 0. Side 0 matches every level, and level 0 accepts every
// side but 3; otherwise the two numbers must be equal, so side 1 is left out at level 2.
bool bSideMatchesLevel(short nSide, int nLevel)
{
    if (nSide == 3)
        return false;
    return nLevel == 0 || nSide == 0 || nSide == nLevel;
}

// The modulo joins the last point back to the first, so callers pass the corners without repeating
// the first one. A count of 0 draws nothing.
void vRunOfLines(CRDrawContext* pContext, const CGPoint* pPnts, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        pContext->vLine(pPnts[i], pPnts[(i + 1) % nCount]);
}

// Kind 0 with zero lengths is the solid style. The draw methods go back to it after dashed work,
// so that whatever is drawn next does not inherit their dashes.
void vSetStyle(CRDrawContext* pContext, int nKind, double dDash, double dGap, double dDot)
{
    pContext->iSetLineType(nKind, dDash, dGap, dDot, false);
}
} // namespace kvtrusssymbols

using namespace kvtrusssymbols;

// Decides which members a view level shows. Level 0 takes them all, and a level without a case
// here, such as 3, takes none, which leaves the rectangles and scabs of that level empty.
bool bMemberAtLevel(const CRChord& chord, int nLevel, bool bHasCollarMember)
{
    const int k = chord.m_nMemberKind;
    switch (nLevel)
    {
    case 0: return true;
    case 1: return bIsChordKind4or15(k);
    case 2: return bIsChordKind1to3(k);
    // Without a collar member level 4 shows the same member kinds as level 1, so bHasCollarMember
    // has to be worked out over the whole truss before its chords are filtered one by one.
    case 4: return bHasCollarMember ? bIsChordKind7(k) : bIsChordKind4or15(k);
    default: return false;
    }
}

// Fewer than three points enclose no area, so they are drawn as lines even when a fill is asked
// for.
void vDrawFigure(CRDrawContext* pContext, const CGPoint* pPnts, int nCount, bool bFilled)
{
    if (bFilled && nCount >= 3)
        pContext->vPolyline(pPnts, nCount);
    else
        vRunOfLines(pContext, pPnts, nCount);
}

// Works in three layers: a white area without an edge, a solid white edge, then black dashes on
// top, so that the gaps between the dashes show white over whatever lay beneath. Snap collecting
// is off for the first two layers so the same edges are not collected twice, and it is on when the
// function returns.
void vDrawHighlighted(CRDrawContext* pContext, const CGPoint* pPnts, int nCount, double dDash, double dGap)
{
    CBrush brushWhite(RGB(255, 255, 255));
    CPen penNull(PS_NULL, 1, RGB(0, 0, 0));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    pContext->bSetCollectSnap(false);
    pContext->pSelectBrush(&brushWhite);
    pContext->pSelectPen(&penNull);
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
    if (nCount >= 3)
        pContext->vPolyline(pPnts, nCount);
    pContext->pSelectPen(&penWhite);
    vRunOfLines(pContext, pPnts, nCount);
    pContext->pSelectPen(&penBlack);
    vSetStyle(pContext, 1, dDash, dGap, 0.0);
    pContext->bSetCollectSnap(true);
    vRunOfLines(pContext, pPnts, nCount);
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
}

// The piece an end cut takes away: corners 1 and 2 on the faces at the end,
// 4 and 3 where those faces meet the cut line. The faces are drawn solid,
// the end and the cut line in the cut-line style.
void vDrawCutOff(CRDrawContext* pContext, int nMode, const CGPoint c[4])
{
    constexpr double dCutDash = 100.0, dCutGap = 70.0;
    if (bHighlightMode(nMode))
    {
        vDrawHighlighted(pContext, c, 4, dCutDash, dCutGap);
        return;
    }
    // Without a fill there is no area to lay down first, and all four edges take the cut-line
    // dashes, the two faces included.
    if (!bDrawFilled(pContext, nMode))
    {
        vSetStyle(pContext, 1, dCutDash, dCutGap, 0.0);
        vRunOfLines(pContext, c, 4);
        vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
        return;
    }
    CPen penNull(PS_NULL, 1, RGB(0, 0, 0));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    // The area goes first, with a null pen, because a fill drawn later would cover the edges. The
    // faces follow in solid black.
    pContext->pSelectPen(&penNull);
    pContext->bSetCollectSnap(false);
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
    pContext->vPolyline(c, 4);
    pContext->pSelectPen(&penBlack);
    pContext->vLine(c[0], c[3]);
    pContext->vLine(c[1], c[2]);
    // Collecting resumes only at this point, so on the filled path the end and the cut line are
    // collected for snapping, while the area and the two faces are not.
    pContext->bSetCollectSnap(true);
    vSetStyle(pContext, 1, dCutDash, dCutGap, 0.0);
    pContext->vLine(c[0], c[1]);
    pContext->vLine(c[3], c[2]);
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
}

// Reduces the chords of one level to x ranges and lays each merged range into the plan over the
// full thickness of the member. The rectangles are added to aRects without emptying it first. A
// truss without geometry adds none.
void CRTruss::vGetLevelRects(CKapDoc* pDoc, int nLevel, CGCArray<CGPointArray>& aRects)
{
    if (!bTrussHasGeometry(*this, pDoc))
        return;
    const bool bCollar = bHasCollar(*this);
    std::vector<Range> aRanges;
    for (CRChord* pChord : aChordsOf(*this))
    {
        if (!bMemberAtLevel(*pChord, nLevel, bCollar))
            continue;
        CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
        pChord->GetPieces(aPieces);
        for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        {
            Range r;
            if (bPieceRange(*aPieces[i], r))
                aRanges.push_back(r);
        }
    }
    // Without merging, chord pieces that meet or overlap would each get a rectangle and show joint
    // lines across the member.
    vMergeRanges(aRanges);
    CGPoint o;
    GetDesignOrigin(o, 0, -1);
    const double t = dGetPlanThickness();
    // Corners are asked for across first, so c[0] to c[3] is the long edge from which vDrawOutline
    // and vDrawCentreLines measure their ply offsets. Changing the order here would turn those
    // lines across the member.
    for (const Range& r : aRanges)
        aRects.Add(pPlanRect(o, dGetAngle(), r.dStart, r.dEnd, 0.0, t, true));
}

// Unlike vGetLevelRects it keeps every piece separate and uses the default corner order, so the
// start edge runs from c[0] to c[3] and c[0] to c[1] runs along. The scab centre lines rely on
// this.
void CRTruss::vGetScabPolygons(CKapDoc* pDoc, int nLevel, CGCArray<CGPointArray>& aPolygons)
{
    if (!bTrussHasGeometry(*this, pDoc))
        return;
    const bool bCollar = bHasCollar(*this);
    CGPoint o;
    GetDesignOrigin(o, 2, -1);
    for (CRChord* pChord : aChordsOf(*this))
    {
        if (!pChord->bIsOffsetMember(m_dWidth) || !bMemberAtLevel(*pChord, nLevel, bCollar))
            continue;
        // A scab lies against a face of the member: in front of the far face
        // or behind the near one, as thick as the scab's own timber.
        const double y = pChord->m_SiteCutOutline.m_aPnts[0].y;
        // A scab without a thickness of its own is taken to fill the distance between its y and
        // the design line. With y = 80 and a thickness of 45 it spans 35..80, and with no
        // thickness 0..80; with y = -38 and no thickness it spans -38..0.
        const double dThick = pChord->m_dThickness > 0.0 ? pChord->m_dThickness : std::fabs(y);
        const double y0 = y > 0.0 ? y - dThick : y;
        const double y1 = y > 0.0 ? y : y + dThick;
        CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
        pChord->GetPieces(aPieces);
        for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        {
            Range r;
            if (bPieceRange(*aPieces[i], r))
                aPolygons.Add(pPlanRect(o, dGetAngle(), r.dStart, r.dEnd, y0, y1));
        }
    }
}

// The flags are bits and one match is enough: 1 asks for kinds 1 to 3, 2 for kinds 4 or 15, 4 for
// kind 7, so 5 asks for the first or the last. A truss without chords answers true whatever the
// flags are.
bool CRTruss::bHasMemberKinds(int nFlags) const
{
    const std::vector<CRChord*> aChords = aChordsOf(*this);
    if (aChords.empty())
        return true;
    for (CRChord* pChord : aChords)
    {
        const int k = pChord->m_nMemberKind;
        if (((nFlags & 1) && bIsChordKind1to3(k)) || ((nFlags & 2) && bIsChordKind4or15(k)) ||
            ((nFlags & 4) && bIsChordKind7(k)))
            return true;
    }
    return false;
}

// Measures from the lowest to the highest z over all design outlines. The first point seeds both
// limits, so outlines between 500 and 2900 give 2400 and not 2900. Without any point the height is
// 0.
double CRTruss::dGetDesignHeight() const
{
    bool bAny = false;
    double dMin = 0.0, dMax = 0.0;
    for (CRChord* pChord : aChordsOf(*this))
        for (INT_PTR i = 0; i < pChord->m_DesignOutline.m_aPnts.GetSize(); ++i)
        {
            const double z = pChord->m_DesignOutline.m_aPnts[i].z;
            dMin = bAny ? std::min(dMin, z) : z;
            dMax = bAny ? std::max(dMax, z) : z;
            bAny = true;
        }
    return bAny ? dMax - dMin : 0.0;
}

// Works for a context without a view too, in which case the scab polygons are asked for with a
// null document. Level 0 brings the scabs of all members.
void vDrawScabs(CRTruss& truss, CRDrawContext* pContext, int nMode, int nLevel)
{
    CGCArray<CGPointArray> aScabs;
    truss.vGetScabPolygons(pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : nullptr, nLevel,
                           aScabs);
    pContext->bSetCollectSnap(true);
    const bool bFilled = bDrawFilled(pContext, nMode);
    for (INT_PTR i = 0; i < aScabs.GetSize(); ++i)
    {
        const CGPointArray& poly = *aScabs.GetAt(i);
        if (bHighlightMode(nMode))
            vDrawHighlighted(pContext, poly.GetData(), (int)poly.GetSize(), 50.0, 50.0);
        else
            vDrawFigure(pContext, poly.GetData(), (int)poly.GetSize(), bFilled);
    }
}

// Pass 2 belongs to vDrawCentreLines, which in turn skips pass 1; with another pass number both
// draw. Scabs come first, then the body, then the ply lines, since a filled body drawn later would
// hide the lines.
void CRTruss::vDrawOutline(CRDrawContext* pContext, int nMode, int nPass)
{
    if (nPass == 2)
        return;
    CKapDoc* pDoc = pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : nullptr;
    const int nLevel = pContext->iGetShowValue(SHOW_LEVEL_VIEW);
    // Level rectangles need the design file's members. Family 5, a truss without a design file and
    // level 0 fall through to the full plan outline below.
    if (m_Type.m_nFamily != 5 && bHasDesignFile() && nLevel > 0)
    {
        if (nMode != MODE_CURRENT && pContext->bShow(SHOW_SCABS))
            vDrawScabs(*this, pContext, nMode, nLevel);
        CGCArray<CGPointArray> aRects;
        vGetLevelRects(pDoc, nLevel, aRects);
        if (bHighlightMode(nMode))
        {
            // The highlighted level view ends here without ply lines, whereas the full outline
            // further down gets them in every mode.
            for (INT_PTR i = 0; i < aRects.GetSize(); ++i)
                vDrawHighlighted(pContext, aRects.GetAt(i)->GetData(), 4, 50.0, 50.0);
            return;
        }
        const bool bFilled = bDrawFilled(pContext, nMode);
        for (INT_PTR i = 0; i < aRects.GetSize(); ++i)
            vDrawFigure(pContext, aRects.GetAt(i)->GetData(), 4, bFilled);
        pContext->pSelectSolidPen(1, RGB(0, 0, 0));
        if (m_nPlies > 1)
            for (INT_PTR i = 0; i < aRects.GetSize(); ++i)
            {
                const CGPointArray& c = *aRects.GetAt(i);
                for (int j = 1; j < m_nPlies; ++j)
                {
                    // Only the joints between plies are drawn, not the outer faces: 3 plies in a
                    // thickness of 135 give lines at 45 and 90 from the edge c[0] to c[3].
                    const double d = j * dGetPlanThickness() / m_nPlies;
                    pContext->vLine(ptPolarPnt(c[0], d, dGetAngle() + 90.0), ptPolarPnt(c[3], d, dGetAngle() + 90.0));
                }
            }
        return;
    }
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    pContext->bSetCollectSnap(true);
    // Family 8 shows its scabs whether or not the view's scab setting is on.
    if (nMode != MODE_CURRENT && (m_Type.m_nFamily == 8 || pContext->bShow(SHOW_SCABS)))
        vDrawScabs(*this, pContext, nMode, nLevel);
    if (bHighlightMode(nMode))
        vDrawHighlighted(pContext, aOutline, n, 50.0, 50.0);
    else
    {
        vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
        vDrawFigure(pContext, aOutline, n, bDrawFilled(pContext, nMode));
    }
    auto vPlyLines = [&] {
        if (m_nPlies <= 1)
            return;
        pContext->pSelectSolidPen(1, RGB(0, 0, 0));
        // There is one line fewer than there are plies, so 3 plies use the indices 0 and 1.
        for (int j = 0; j + 1 < m_nPlies; ++j)
        {
            CGPoint p0, p1;
            vClipLineToOutline(j, p0, p1);
            pContext->vLine(p0, p1);
        }
    };
    vPlyLines();
    // What an end cut takes away shows beyond the outline while the view
    // shows overhang cut-offs; the plies run over it.
    if (!pContext->bShow(SHOW_OVERHANG_CUT_OFF) || m_pAux == nullptr)
        return;
    bool bAnyCut = false;
    for (short e = 0; e < 2; ++e)
    {
        CGPoint c[4];
        // Stays 0 at an end without a cut, so the test below skips that end before the unset
        // corners are used.
        int nCorners = 0;
        if (bHasEndCut(e))
            m_pAux->vGetEndCutCorners(this, e, c, nCorners);
        if (nCorners < 4)
            continue;
        bAnyCut = true;
        vDrawCutOff(pContext, nMode, c);
    }
    // The cut-off may have been painted over the first run of ply lines, so they are drawn once
    // more on top.
    if (bAnyCut)
        vPlyLines();
}

void CRTruss::vDrawCentreLines(CRDrawContext* pContext, int nMode, int nPass)
{
    if (nPass == 1)
        return;
    CKapDoc* pDoc = pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : nullptr;
    const int nLevel = pContext->iGetShowValue(SHOW_LEVEL_VIEW);
    // Draws one line in the style of the mode. When highlighted, a solid white line goes
    // underneath with snap collecting off, and only the black dashes above it are collected.
    auto vCentreLine = [&](const CGPoint& a, const CGPoint& b) {
        if (bHighlightMode(nMode))
        {
            pContext->bSetCollectSnap(false);
            pContext->pSelectSolidPen(1, RGB(255, 255, 255));
            vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
            pContext->vLine(a, b);
            pContext->pSelectSolidPen(1, RGB(0, 0, 0));
            vSetStyle(pContext, 1, 200.0, 200.0, 0.0);
            pContext->bSetCollectSnap(true);
        }
        else
            vSetStyle(pContext, 2, 200.0, 75.0, 50.0);
        pContext->vLine(a, b);
    };
    pContext->bSetCollectSnap(true);
    const double a = dGetAngle();
    if (m_Type.m_nFamily != 5 && bHasDesignFile() && nLevel > 0)
    {
        CGCArray<CGPointArray> aRects;
        vGetLevelRects(pDoc, nLevel, aRects);
        for (INT_PTR i = 0; i < aRects.GetSize(); ++i)
        {
            const CGPointArray& c = *aRects.GetAt(i);
            for (int j = 1; j <= m_nPlies; ++j)
            {
                // The half step puts each line in the middle of its ply: 2 plies in a thickness of
                // 90 give 22.5 and 67.5.
                const double d = (j - 0.5) * dGetPlanThickness() / m_nPlies;
                vCentreLine(ptPolarPnt(c[0], d, a + 90.0), ptPolarPnt(c[3], d, a + 90.0));
            }
        }
    }
    else
    {
        // An intermediate floor joist's ply runs the full length of its outline.
        const bool bIntermediate = m_Type.m_nFamily == 2 && m_Type.m_nVariant == 2;
        for (int i = 0; i < m_nPlies; ++i)
        {
            CGPoint p0, p1;
            if (bIntermediate)
            {
                GetOutlinePnt(p0, 0, i);
                GetOutlinePnt(p1, 1, i);
            }
            else
            {
                GetSidePnt(p0, i, 0, 1);
                GetSidePnt(p1, i, 1, 1);
            }
            vCentreLine(p0, p1);
        }
    }
    if (bHasDesignFile())
    {
        CGCArray<CGPointArray> aScabs;
        vGetScabPolygons(pDoc, nLevel, aScabs);
        for (INT_PTR i = 0; i < aScabs.GetSize(); ++i)
        {
            const CGPointArray& c = *aScabs.GetAt(i);
            // Corners 1 and 4 lie at the scab's start and 2 and 3 at its end, so joining the two
            // midpoints gives a line along the scab, halfway through its thickness.
            if (c.GetSize() == 4)
                vCentreLine(c[0].GetMid(c[3]), c[1].GetMid(c[2]));
        }
    }
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
}

void vClipToOutline(CRTruss& truss, CGPoint& p0, CGPoint& p1)
{
    CGPoint aOutline[6];
    int n = 0;
    truss.vGetPlanOutline(aOutline, &n);
    // A copy of the line as it came in. The crossings are all taken against this copy, while p0
    // and p1 move during the loop.
    const CGLine line(p0, p1);
    for (int i = 0; i < n; ++i)
    {
        CGPoint ptCross;
        if (!CGLine(aOutline[i], aOutline[(i + 1) % n]).bIntersect(line, ptCross))
            continue;
        // Each crossing pulls in whichever end is nearer at that moment, with p0 winning a tie.
        // For ends at -100 and 5100 and crossings at 0 and 5000, p0 goes to 0 and p1 to 5000. Only
        // x and y change, so each end keeps its height.
        CGPoint& ptNearer = p0.dDist(ptCross) <= p1.dDist(ptCross) ? p0 : p1;
        ptNearer.x = ptCross.x;
        ptNearer.y = ptCross.y;
    }
}

// The column is filled grey in every mode. Marking changes only the edge, which turns dashed when
// the whole column is marked with no single points in m_aMarkedPnts.
void CRTruss::vDrawColumn(CRDrawContext* pContext, int nMode)
{
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    CBrush brushGrey(RGB(0x41, 0x41, 0x41));
    pContext->pSelectBrush(&brushGrey);
    pContext->bSetCollectSnap(true);
    if (nMode == MODE_MARK_SET && m_aMarkedPnts.GetSize() == 0)
        vSetStyle(pContext, 1, 200.0, 200.0, 0.0);
    vDrawFigure(pContext, aOutline, n, true);
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
}

void CRTruss::vDrawDashedBeam(CRDrawContext* pContext, int nMode)
{
    CGPoint c[4];
    GetBaseRect(c);
    pContext->bSetCollectSnap(true);
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
    pContext->vLine(c[0], c[1]);
    pContext->vLine(c[2], c[3]);
    // The two ends are already drawn solid. The long sides and ply lines get the dashed style only
    // outside the highlight modes, so a highlighted beam is solid all round.
    if (!bHighlightMode(nMode))
        vSetStyle(pContext, 3, 200.0, 70.0, 55.0);
    pContext->vLine(c[1], c[2]);
    pContext->vLine(c[0], c[3]);
    for (int j = 1; j < m_nPlies; ++j)
    {
        // Here m_dWidth is the step of a single ply, so a width of 45 with 3 plies puts lines at
        // 45 and 90 from the side c[0] to c[3].
        const double d = j * m_dWidth;
        pContext->vLine(ptPolarPnt(c[0], d, dGetAngle() + 90.0), ptPolarPnt(c[3], d, dGetAngle() + 90.0));
    }
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
    if (pContext->bShow(SHOW_SCABS))
        vDrawScabs(*this, pContext, nMode, 0);
    // Of the dashed beams only a steel beam carries a wall plate: a record
    // another kind of beam took over in a copy is not its own.
    if (m_Type.m_nVariant == 1 && m_pAux != nullptr)
        pGetSteelPlate()->vDraw(this, pContext, nMode);
}

void CRTruss::vDrawPostCross(CRDrawContext* pContext, int nMode)
{
    const CGPoint m = m_Pnt[0].GetMid(m_Pnt[1]);
    // Half the length of each stroke in plan units: 125 below a scale of 0.2, otherwise 100, which
    // also serves a context without a transform.
    const double L = pContext->pGetTransform() != nullptr && pContext->pGetTransform()->dScaleX < 0.2 ? 125.0 : 100.0;
    const double a = dGetAngle();
    // Two strokes through the midpoint, turned 45 degrees to either side of the member's
    // direction, so the cross turns with the member.
    auto vCross = [&] {
        for (double d : {45.0, -45.0})
            pContext->vLine(ptPolarPnt(m, -L, a + d), ptPolarPnt(m, L, a + d));
    };
    CPen penNull(PS_NULL, 1, RGB(0, 0, 0));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    if (nMode == MODE_MARK_SET)
    {
        pContext->pSelectPen(&penNull);
        pContext->bSetCollectSnap(false);
        vCross();
        pContext->pSelectPen(&penWhite);
        vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
        vCross();
        vSetStyle(pContext, 1, 50.0, 50.0, 0.0);
        pContext->bSetCollectSnap(true);
    }
    else
        vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
    pContext->pSelectPen(&penBlack);
    vCross();
    vSetStyle(pContext, 0, 0.0, 0.0, 0.0);
}

void CRTruss::vAddPanelSnapLines(CRPointBuffer* pBuffer, int)
{
    if (pBuffer == nullptr)
        return;
    CGPoint r0, r1, s0, s1;
    GetCentreLinePnt(r0, 0);
    GetCentreLinePnt(r1, 1);
    pBuffer->vAddSegment(29, this, r0, r1);
    GetSidePnt(s0, -1, 0, 0);
    GetSidePnt(s1, -1, 1, 0);
    const double a = dGetAngle() - 90.0;
    pBuffer->vAddSegment(29, this, ptPolarPnt(s0, 1.0, a), ptPolarPnt(s1, 1.0, a));
}

void CRTruss::vDrawStuds(CRDrawContext* pContext, int nMode)
{
    if (m_Type.m_nFamily != 9 || !pContext->bShow(SHOW_STUDS))
        return;
    CKapDoc* pDoc = pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument() : nullptr;
    if (!bTrussHasGeometry(*this, pDoc))
        return;
    const int nLevel = pContext->iGetShowValue(SHOW_LEVEL_VIEW);
    CGPoint o;
    GetDesignOrigin(o, 2, -1);
    const double t = dGetThickness();
    CGCArray<CGPointArray> aStuds;
    for (CRChord* pChord : aChordsOf(*this))
    {
        if (!bIsStud(pChord->m_nMemberKind) || !bSideMatchesLevel(pChord->m_nSideCode, nLevel))
            continue;
        CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
        pChord->GetPieces(aPieces);
        for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        {
            Range r;
            // Keeps a stud that overlaps or touches the panel's length and does not trim it. With
            // a plan length of 6000 a stud at -20..25 stays whole, while one at 6010..6055 is
            // dropped.
            if (bPieceRange(*aPieces[i], r) && r.dEnd >= 0.0 && r.dStart <= dGetPlanLength())
                aStuds.Add(pPlanRect(o, dGetAngle(), r.dStart, r.dEnd, -t, 0.0));
        }
    }
    if (nMode == MODE_MARK_SET)
    {
        for (INT_PTR i = 0; i < aStuds.GetSize(); ++i)
            vDrawHighlighted(pContext, aStuds.GetAt(i)->GetData(), 4, 50.0, 50.0);
        return;
    }
    CBrush brushStud(crGetShadedColor(COLOR_NO_DIM, false, -1));
    CPen penNull(PS_NULL, 1, RGB(0, 0, 0));
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    pContext->pSelectBrush(&brushStud);
    // All areas are filled before any edge is drawn, so the fill of one stud cannot cover the
    // edges of its neighbour.
    pContext->pSelectPen(&penNull);
    for (INT_PTR i = 0; i < aStuds.GetSize(); ++i)
        pContext->vPolyline(aStuds.GetAt(i)->GetData(), 4);
    pContext->pSelectPen(&penBlack);
    for (INT_PTR i = 0; i < aStuds.GetSize(); ++i)
        vRunOfLines(pContext, aStuds.GetAt(i)->GetData(), 4);
}

// Marks strongbacks that are known from one source only, red for the file and blue for the layout;
// records present in both get no circle. A view is required because the circles are also entered
// in its point buffer.
void CRTruss::vDrawStrongbacks(CDC*, CRDrawContext* pContext)
{
    if (m_Type.m_nFamily != 8 || pContext->pGetView() == nullptr)
        return;
    constexpr double dRadius = 36.0, dPenWidth = 15.0;
    constexpr short nSnapStrongback = 30;
    const CRViewTransform* pTransform = pContext->pGetTransform();
    const int nWidth = pTransform != nullptr ? pTransform->iLenToDevice(dPenWidth) : 1;
    // Collecting is off while drawing because each circle is added to the point buffer explicitly
    // below. The earlier setting is kept and put back at the end, as the caller may have had it
    // either way.
    const bool bWasCollecting = pContext->bSetCollectSnap(false);
    CBrush* pOldBrush = pContext->pSelectStockBrush(NULL_BRUSH);
    CPen* pOldPen = nullptr;
    bool bPenSelected = false;
    CPen penRed(PS_SOLID, nWidth, RGB(255, 0, 0)), penBlue(PS_SOLID, nWidth, RGB(0, 0, 255));
    pContext->vSetFill(true, RGB(255, 0, 0));
    const CArray<CRStrongbackData, const CRStrongbackData&>& aRecords = pGetAuxData()->m_aStrongbacks;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
    {
        const CRStrongbackData& record = aRecords[i];
        if (record.m_nState == CRStrongbackData::STATE_BOTH)
            continue;
        // A record of another state keeps the pen of the circle before it.
        CPen* pPen = record.m_nState == CRStrongbackData::STATE_FILE_ONLY     ? &penRed
                     : record.m_nState == CRStrongbackData::STATE_LAYOUT_ONLY ? &penBlue
                                                                              : nullptr;
        if (pPen != nullptr)
        {
            CPen* pOld = pContext->pSelectPen(pPen);
            // Only the first selection returns the caller's pen; later ones return penRed or
            // penBlue, which must not overwrite it.
            if (!bPenSelected)
                pOldPen = pOld;
            bPenSelected = true;
        }
        pContext->vCircle(record.m_Pnt, dRadius, false);
        pContext->pGetView()->pointBuffer.vAddCircle(nSnapStrongback, this, record.m_Pnt, dRadius);
    }
    pContext->vSetFill(false, RGB(255, 0, 0));
    // The local pens are destroyed on return, so the caller's pen has to be selected again before
    // that. Nothing is put back when no record changed the pen.
    if (pOldPen != nullptr)
        pContext->pSelectPen(pOldPen);
    if (pOldBrush != nullptr)
        pContext->pSelectBrush(pOldBrush);
    pContext->bSetCollectSnap(bWasCollecting);
}
