// The members of an infill section that openings need: the openings that
// lie in the section, the trimmer joists between the binders beside a
// ceiling opening, and the rafters around two or more rafter openings.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "roofgen/RTrussSpacer.h"
#include "trussedit/WallGeometry.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"

#include <cmath>

namespace kvinfillopenings
{
// The side of an opening gets trimmer joists only when it lies more than this far from the
// section's boundary. An edge 80 mm away gets none, an edge 150 mm away does, and exactly 100
// still counts as too close.
constexpr double dClearOfSide = 100.0;


// The far boundary: the second truss's extent, else the bounding line.
CGLine GetFarExtent(const CRInfillSection& s)
{
    CGLine line(s.m_pntFarStart, s.m_pntFarEnd);
    if (s.m_pSecondTruss != nullptr)
        s.m_pSecondTruss->GetExtentLine(line);
    return line;
}
} // namespace kvinfillopenings


// Openings pass three tests: an active placement, the wanted level, and a box inside the section's
// outline. They are then sorted in place by their station along the profile truss. The array is
// not emptied first, so the sort also covers what the caller left in it. A profile truss must be
// set.
void CRInfillSection::vCollectOpenings(CKapDoc* pDoc, double dAcross, int nLevel, CPBaseAr<CROpening*>& aOut) const
{
    CObArray aOpenings;
    vGetStoreyOpenings(pDoc, aOpenings);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        // An object of another class gives null here and is skipped.
        auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        if (pOpening == nullptr || !pOpening->bHasActivePlacement() || !bOpeningAtLevel(nLevel, pOpening))
            continue;
        CGPointArray aBox;
        // The box is aligned to dAcross, so the outline test depends on the direction the caller
        // passes.
        pOpening->vGetAlignedBox(pDoc, dAcross, aBox);
        if (bBoxInOutline(aBox))
            aOut.Add(pOpening);
    }
    CGLine line;
    m_pProfileTruss->GetLine(line);
    const double dDir = line.dGetAngle();
    // Stable: a later opening moves forward only when strictly nearer.
    for (INT_PTR i = 1; i < aOut.GetSize(); ++i)
        for (INT_PTR k = i; k > 0 && dOpeningStation(line, dDir, pDoc, aOut[k]) <
                                         dOpeningStation(line, dDir, pDoc, aOut[k - 1]);
             --k)
        {
            // Swapping neighbours lets the opening sink forward one place at a time. With stations
            // 5, 2, 2 the first 2 passes the 5, and the second passes the 5 but stops behind its
            // equal.
            CROpening* p = aOut[k];
            aOut.SetAt(k, aOut[k - 1]);
            aOut.SetAt(k - 1, p);
        }
}

// Reduces the opening to an interval of stations along the line and takes the nearest binder on
// either side of it. For an opening from 1000 to 2000 and binders at 400, 900, 2600 and 3000, the
// result is 900 and 2600. A side without a binder stays null.
void CRInfillSection::vFindBindersBeside(CROpening* pOpening, const CGLine& line, CRTruss*& pBefore,
                                         CRTruss*& pAfter) const
{
    // Cleared before the early return, so an opening without an outline also reports no binders.
    pBefore = pAfter = nullptr;
    CGPointArray aOutline;
    pOpening->vGetOutline(aOutline);
    if (aOutline.GetSize() == 0)
        return;
    double lo = line.dGetStation(aOutline[0]), hi = lo;
    for (INT_PTR i = 1; i < aOutline.GetSize(); ++i)
    {
        lo = std::min(lo, line.dGetStation(aOutline[i]));
        hi = std::max(hi, line.dGetStation(aOutline[i]));
    }
    double dBefore = 0.0, dAfter = 0.0;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* pMember = m_arMembers.pGetTruss(i);
        if (pMember == nullptr || !pMember->bIsBinder())
            continue;
        // Only the binder's first point is measured, so one station stands for the whole member.
        const double h = line.dGetStation(*pMember->pGetPnt(0));
        // A binder level with the opening's edge counts for neither side. The null test is needed
        // because the initial 0.0 is no real station, and stations may lie below it.
        if (h < lo && !bNearlyEqual(h, lo, 5e-4) && (pBefore == nullptr || h > dBefore))
            pBefore = pMember, dBefore = h;
        if (h > hi && !bNearlyEqual(h, hi, 5e-4) && (pAfter == nullptr || h < dAfter))
            pAfter = pMember, dAfter = h;
    }
}

// The two points carry only the depth of the opening: they sit on the normal through the middle of
// the line, not beside the opening itself. With fewer than three outline points both are left as
// the caller set them.
void vGetOpeningDepth(CROpening* pOpening, const CGLine& line, CGPoint& ptNear, CGPoint& ptFar)
{
    CGPointArray aOutline;
    pOpening->vGetOutline(aOutline);
    if (aOutline.GetSize() < 3)
        return;
    double dMin = line.dDistToLine(aOutline[0]), dMax = dMin;
    for (INT_PTR i = 1; i < aOutline.GetSize(); ++i)
    {
        dMin = std::min(dMin, line.dDistToLine(aOutline[i]));
        dMax = std::max(dMax, line.dDistToLine(aOutline[i]));
    }
    const CGPoint m = line.GetMidPnt();
    // The side is taken from the middle between corners 0 and 2, which is why three points are
    // required above.
    const double n = line.dGetNormalAngle(aOutline[0].GetMid(aOutline[2]));
    ptNear = ptPolarPnt(m, dMin, n);
    ptFar = ptPolarPnt(m, dMax, n);
}

// Divides the stretch from ptStart to the line and lays one joist through each point, from binder
// to binder. Results are appended to aOut.
void vDistributeBetweenBinders(const CGPoint& ptStart, const CGLine& line, const CGLine& binder1,
                               const CGLine& binder2, double dSpacing, CArray<CGLine, const CGLine&>& aOut)
{
    const double dHalf = dGetInfillThickness(pGetActiveDoc(), 1) / 2.0;
    // Moves the start half a joist thickness from the opening towards the line, so that the joist
    // lies beside the edge and not across it. With a thickness of 40 and an edge 1000 from the
    // line, the axis starts at 980.
    const CGPoint s = ptPolarPnt(ptStart, dHalf, line.dGetNormalAngle(ptStart) + 180.0);
    CGPoint r;
    if (!line.bGetFootPnt(s, r))
        return;
    CGPointArray aPnts;
    vDistributePoints(s, r, dSpacing, aPnts);
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        CGPoint f1, f2;
        // A joist needs a foot on both binders; a point that lacks either one is dropped.
        if (binder1.bGetFootPnt(aPnts[i], f1) && binder2.bGetFootPnt(aPnts[i], f2))
            aOut.Add(CGLine(f1, f2));
    }
}

// Each ceiling opening is handled on its own: its depth gives the start points, its binders give
// the joist ends, and both the profile side and the far side may receive joists.
void CRInfillSection::vGetTrimmerJoistLines(CKapDoc* pDoc, double dAcross, CArray<CGLine, const CGLine&>& aOut)
{
    // Fewer than four stored points leave nothing to trim, so the search through the storey is
    // saved.
    if (m_arCeilingOpenings.GetSize() < 4)
        return;
    CPBaseAr<CROpening*> aOpenings;
    vCollectOpenings(pDoc, dAcross, 1, aOpenings);
    CGLine s, t = kvinfillopenings::GetFarExtent(*this);
    m_pProfileTruss->GetExtentLine(s);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        CGPoint ptNear, ptFar;
        vGetOpeningDepth(aOpenings[i], s, ptNear, ptFar);
        CRTruss *pBefore = nullptr, *pAfter = nullptr;
        vFindBindersBeside(aOpenings[i], s, pBefore, pAfter);
        // The joists span from one binder to the other, so an opening with a binder on one side
        // only gets none.
        if (pBefore == nullptr || pAfter == nullptr)
            continue;
        CGLine lineAfter, lineBefore;
        pAfter->GetLine(lineAfter);
        pBefore->GetLine(lineBefore);
        if (s.dDistToLine(ptNear) > kvinfillopenings::dClearOfSide)
            vDistributeBetweenBinders(ptNear, s, lineAfter, lineBefore, m_dSpacing, aOut);
        // The far edge was found from the profile line but is now measured against the far
        // boundary, whose distance decides this side.
        if (t.dDistToLine(ptFar) > kvinfillopenings::dClearOfSide)
            vDistributeBetweenBinders(ptFar, t, lineAfter, lineBefore, m_dSpacing, aOut);
    }
}

// Adds up to two points for an opening, one beyond its near edge and one beyond its far edge. They
// are only seeds: vGetRafterLinesAroundOpenings draws a full trimmer through each of them.
void CRInfillSection::vGetOpeningRafterLines(CROpening* pOpening, CKapDoc* pDoc, double /*dAcross*/, int nVariant,
                                             CGPointArray& aOut) const
{
    CGLine c;
    m_pProfileTruss->GetLine(c);
    CGPointArray aOutline;
    pOpening->vGetOutline(aOutline);
    if (aOutline.GetSize() == 0)
        return;
    double dMin = c.dDistToLine(aOutline[0]), dMax = dMin;
    for (INT_PTR i = 1; i < aOutline.GetSize(); ++i)
    {
        dMin = std::min(dMin, c.dDistToLine(aOutline[i]));
        dMax = std::max(dMax, c.dDistToLine(aOutline[i]));
    }
    const double u = dGetInfillThickness(pDoc, nVariant);
    // The room an edge needs before it gets its own rafter. With a second truss 60 thick and
    // rafters of 40 this is 50; without a second truss it is the full 40. The same value serves
    // both sides.
    const double f = m_pSecondTruss != nullptr ? (m_pSecondTruss->dGetThickness() + u) / 2.0 : u;
    const CGPoint ptFarMid = m_pntFarStart.GetMid(m_pntFarEnd);
    // The depth of the section, measured to the middle of the far line; the far edge's clearance
    // is W less dMax.
    const double W = c.dDistToLine(ptFarMid);
    const double n = c.dGetNormalAngle(ptFarMid);
    // Goes dAt out from the profile line and then sideways until level with the opening's first
    // corner, whose height the point also takes over.
    auto vBeside = [&](double dAt) {
        const CGPoint p = ptPolarPnt(c.GetMidPnt(), dAt, n);
        CGPoint x = p;
        iIntersectDirsPnt(p, n + 90.0, aOutline[0], n, x);
        x.z = aOutline[0].z;
        aOut.Add(x);
    };
    // An edge 300 from the profile line with rafters of 40 puts the axis at 280, so the rafter's
    // face meets the edge.
    if (f < std::fabs(dMin))
        vBeside(dMin - u / 2.0);
    if (f < std::fabs(W - dMax))
        vBeside(dMax + u / 2.0);
}

// The trimmers come first, because the ordinary rafters are spaced around them. Cutting at the
// openings comes last, since it works on the whole of aOut, including lines the caller already had
// there.
void CRInfillSection::vGetRafterLinesAroundOpenings(CKapDoc* pDoc, CRTrussAr& aRidge, double dAcross,
                                                    CArray<CGLine, const CGLine&>& aOut)
{
    CPBaseAr<CROpening*> aOpenings;
    vCollectOpenings(pDoc, dAcross, 2, aOpenings);
    CGLine hA, hB = kvinfillopenings::GetFarExtent(*this);
    m_pProfileTruss->GetExtentLine(hA);
    CGPoint ptFirst, ptLast;
    vGetSpanLimits(dAcross, ptFirst, ptLast);
    CGPointArray aR;
    for (INT_PTR i = 0; i < aRidge.GetSize(); ++i)
    {
        CGPoint f;
        // Each ridge member is reduced to the foot of its first point on the profile extent; one
        // without a foot is left out.
        if (hA.bGetFootPnt(*aRidge.pGetTruss(i)->pGetPnt(0), f))
            aR.Add(f);
    }
    // Neighbouring entries become the ends of a band further down, so the ridge points must be in
    // order along the span.
    aR.vSortByDistance(ptFirst, FALSE);
    CGPointArray aT;
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        vGetOpeningRafterLines(aOpenings[i], pDoc, dAcross, 0, aT);

    const CRTrussSpacer spacer(aR.GetSize() == 1);
    CGLineAr aTrimmers;
    for (INT_PTR i = 0; i < aT.GetSize(); ++i)
    {
        // Both ends start at the seed point. The trimmer runs at right angles to dAcross, from the
        // level of the first span limit to that of the last.
        CGPoint p = aT[i], q = aT[i];
        iIntersectDirsPnt(aT[i], dAcross + 90.0, ptFirst, dAcross, p);
        iIntersectDirsPnt(aT[i], dAcross + 90.0, ptLast, dAcross, q);
        CGLine line(p, q);
        spacer.vClipLineAtPolygon(line, aT[i], aR);
        // Openings one behind the other give the same trimmer: one member.
        bool bThere = false;
        // Compared after clipping, in both directions and in plan only, so two trimmers that
        // differ just in height count as one.
        for (INT_PTR k = 0; k < aTrimmers.GetSize() && !bThere; ++k)
            bThere = (aTrimmers[k].m_ptStart.bNear2D(line.m_ptStart) && aTrimmers[k].m_ptEnd.bNear2D(line.m_ptEnd)) ||
                     (aTrimmers[k].m_ptStart.bNear2D(line.m_ptEnd) && aTrimmers[k].m_ptEnd.bNear2D(line.m_ptStart));
        if (bThere)
            continue;
        aOut.Add(line);
        // Kept apart from aOut, which soon also holds ordinary rafters that must not count as
        // trimmers.
        aTrimmers.Add(line);
    }
    if (aR.GetSize() == 0)
    {
        // Without a ridge beam the rafters run from the first span limit to
        // the last in one band; the walk below needs a ridge point to make
        // a band at all and would leave the section without rafters between
        // the trimmers.
        CGLineAr aL, aNone;
        spacer.vCollectOverlaps(CGLine(ptFirst, ptLast), aTrimmers, aL);
        CGPointArray aP1;
        spacer.vDistributeAcross(hA, hB, aL, aNone, m_dSpacing, m_bCentre, aP1);
        spacer.vLinesBetween(ptFirst, ptLast, aP1, dAcross, aOut);
    }
    // With one ridge point the list has three entries and the loop makes one pass, laying rafters
    // from either limit to the ridge. Without a ridge point it has two entries and the loop does
    // not run.
    CGPointArray aP;
    aP.Add(ptFirst);
    aP.Append(aR);
    aP.Add(ptLast);
    for (INT_PTR i = 2; i < aP.GetSize(); ++i)
    {
        const CGPoint &a = aP[i - 2], &b = aP[i - 1], &c = aP[i];
        CGLineAr aLa, aLc;
        spacer.vCollectOverlaps(CGLine(a, b), aTrimmers, aLa);
        spacer.vCollectOverlaps(CGLine(c, b), aTrimmers, aLc);
        CGPointArray aP1, aP2;
        // The trimmers of the side being laid go first and those of the opposite side second; the
        // call for the other side swaps them.
        spacer.vDistributeAcross(hA, hB, aLa, aLc, m_dSpacing, m_bCentre, aP1);
        spacer.vLinesBetween(a, b, aP1, dAcross, aOut);
        spacer.vDistributeAcross(hA, hB, aLc, aLa, m_dSpacing, m_bCentre, aP2);
        spacer.vLinesBetween(c, b, aP2, dAcross, aOut);
    }
    const double dMargin = dGetInfillThickness(pDoc, 6) / 2.0;
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        spacer.vCutLinesAtOpening(*aOpenings[i], dMargin, aOut);
}
