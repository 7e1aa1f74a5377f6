// The members an opening puts on its sides: doubled neighbours, members
// moved onto the side edges, the runs beside the opening spaced evenly
// again and site-cut members spread between the trimmers.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GCArray.h"
#include "core/RObAr.h"
#include "designlink/TrussSpacing.h"
#include "floor/RInfillSection.h"
#include "project/DesignCodeTests.h"
#include "roofgen/RDistributeRun.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "walls/OpeningApplyGeom.h"
#include "walls/RWall.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvopeningrespace
{
using namespace kvopeningapply;

// A crossing point this close to a side edge counts as lying on that side, even when it is
// slightly inside the opening.
constexpr double dOnSide = 1.0;
constexpr double dSameDir = 0.005;
constexpr double dOnEdgeForRun = 0.1;
// Slack added to the common spacing when deciding whether a member still belongs to a run: at a
// spacing of 600 a gap of 610 is accepted.
constexpr double dRunReach = 10.0;
constexpr double dSameHeight = 0.01;
// Runs with a smaller spacing are left alone, which includes the 0.0 that vGetSideRun gives when
// it stops early.
constexpr double dMinRespacing = 1.1;
constexpr double dMovedFar = 0.001;
constexpr double dFirewallAlong = 0.1;
constexpr int nCommonSpacing = 9;

// A direction in degrees as a unit vector. dAlong is the signed distance from one point to another
// in that direction: from (0, 0) to (300, 50) it is 300 at 0 degrees and 50 at 90 degrees.
struct CUnit
{
    double x = 0.0, y = 0.0;
    explicit CUnit(double dAngle) : x(std::cos(dAngle * M_PI / 180.0)), y(std::sin(dAngle * M_PI / 180.0)) {}
    double dAlong(const CGPoint& from, const CGPoint& p) const { return (p.x - from.x) * x + (p.y - from.y) * y; }
};

bool bLeftOf(const CGPoint& ptOrigin, double dAngle, const CGPoint& p)
{
    // The length of 1000 only gives the line a direction; the side does not depend on it.
    return CGLine(ptOrigin, ptPolarPnt(ptOrigin, 1000.0, dAngle)).bIsLeft(p);
}

// The left member onto the side from R0 to R3 and the right one onto the
// side from R1 to R2, each with its body outside the opening.
void vPlaceOnSides(const CGPointArray& R, CRTruss* pLeft, CRTruss* pRight)
{
    vPlaceOnLeftSide(R, pLeft);
    vPlaceOnRightSide(R, pRight);
}

// True when either end has moved. The old ends must be saved by value before the move, since the
// truss is changed in place.
bool bMovedFar(const CGPoint (&aBefore)[2], CRTruss* pTruss)
{
    return aBefore[0].dDist(*pTruss->pGetPnt(0)) > dMovedFar || aBefore[1].dDist(*pTruss->pGetPnt(1)) > dMovedFar;
}

// The crossing and edge members leave the document; the trimmers stay.
void vDeleteCrossAndEdge(CKapDoc* pDoc, CROpening& opening, const CRTruss* pKeepA, const CRTruss* pKeepB)
{
    CRTrussAr aGone;
    // A truss can stand in both lists, so it is looked up in aGone first and handed over for
    // deletion once.
    for (CRTrussAr* pList : {&opening.m_CrossTrussAr, &opening.m_EdgeTrussAr})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if (CRTruss* pTruss = pList->pGetTruss(i); pTruss != nullptr && pTruss != pKeepA && pTruss != pKeepB
                                                       && iFindInArray(aGone, pTruss) < 0)
                aGone.Add(pTruss);
    // Reads the edge list and so must come before that list is emptied. It also takes the edge
    // members out of the side list, which would otherwise keep pointers to deleted trusses.
    vRemoveFromArray(opening.m_EdgeTrussAr, opening.m_SideTrussAr);
    opening.m_CrossTrussAr.RemoveAll();
    opening.m_EdgeTrussAr.RemoveAll();
    vDeleteTrusses(pDoc, aGone);
}

// Moves the member sideways so that its centre line passes through p.
void vMoveCentreLineTo(CRTruss* pTruss, const CGPoint& p)
{
    const CGLine centre = GetCentreLine(pTruss);
    // A centre line without length has no direction to move square to.
    if (centre.dLength2D() <= 0.0)
        return;
    const double dNormal = centre.dGetAngle() + 90.0;
    // Only the offset square to the member counts: for a member along the x axis and p at (500,
    // 40) the move is 40 at 90 degrees, and the 500 has no effect.
    const double d = CUnit(dNormal).dAlong(centre.m_ptStart, p);
    if (d != 0.0)
        pTruss->vMovePolar(dNormal, d);
}

// Makes the number of members of the list equal to the count: copies of
// its first member are added, surplus ones go from the front.
void vMatchCount(CKapDoc* pDoc, CRTrussAr& aMiddle, INT_PTR nCount)
{
    // Without a first member there is nothing to copy, so an empty list stays empty whatever the
    // count.
    if (aMiddle.GetSize() == 0)
        return;
    CRTruss* pModel = aMiddle.pGetTruss(0);
    while (aMiddle.GetSize() < nCount)
    {
        CRTruss* pCopy = pCopyTruss(pDoc, pModel);
        // A failed copy ends the filling, so the list can stay shorter than the count, and callers
        // must not rely on the full number.
        if (pCopy == nullptr)
            return;
        aMiddle.Add(pCopy);
    }
    // With five members and a count of three, the first two go. They leave the list before they
    // are deleted.
    CRTrussAr aSurplus;
    while (aMiddle.GetSize() > nCount)
    {
        aSurplus.Add(aMiddle.GetAt(0));
        aMiddle.RemoveAt(0);
    }
    vDeleteTrusses(pDoc, aSurplus);
}
} // namespace kvopeningrespace

// Finds the truss nearest to each side edge, left for R0 to R3 and right for R1 to R2. Either
// result is null when no truss qualifies. pNotLeft and pNotRight bar a truss from one side only.
void CROpening::vGetNearestSideTrusses(const CRTrussAr& aTrusses, const CGPointArray& R, CRTruss*& pLeft,
                                       CRTruss*& pRight, const CRTruss* pNotLeft, const CRTruss* pNotRight) const
{
    using namespace kvopeningrespace;
    pLeft = pRight = nullptr;
    if (R.GetSize() < 4)
        return;
    double v = ::dGetAngle(R[0], R[3]);
    // Turned so that R1 lies on the right-hand side.
    if (bLeftOf(R[0], v, R[1]))
        v += 180.0;
    double dLeft = 0.0, dRight = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || bIsFloorJoist22(pTruss))
            continue;
        CGPoint X;
        // Probes square to the side, first through R0 and then through R3, so a truss that stops
        // short of one end is still found. X comes from the first probe that hits.
        if (!bLineCrossesTruss(pTruss, R[0], v + 90.0, X) && !bLineCrossesTruss(pTruss, R[3], v + 90.0, X))
            continue;
        if (bLeftOf(R[0], v, X) || dDistPntSegment(X, R[0], R[3]) <= dOnSide)
        {
            const double d = R[0].dDist(X);
            if (pTruss != pNotLeft && (pLeft == nullptr || d < dLeft))
            {
                pLeft = pTruss;
                dLeft = d;
            }
        }
        else if (bLeftOf(R[1], v, X) && dDistPntSegment(X, R[1], R[2]) >= dOnSide)
            continue;
        else
        {
            const double d = R[1].dDist(X);
            if (pTruss != pNotRight && (pRight == nullptr || d < dRight))
            {
                pRight = pTruss;
                dRight = d;
            }
        }
    }
}

// Gives the two members that are to become trimmers, reusing those already on the corners and
// copying others. Either can remain null, so callers test both before going on.
void CROpening::vGetTrimmerTrusses(CKapDoc* pDoc, const CGPointArray& R, CRTruss*& p, CRTruss*& q)
{
    using namespace kvopeningrespace;
    p = q = nullptr;
    CRTrussAr aCross;
    for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
        if (CRTruss* pTruss = m_CrossTrussAr.pGetTruss(i); pTruss != nullptr && !bIsFloorJoist22(pTruss))
            aCross.Add(pTruss);
    CRTruss *pFirst = nullptr, *pSecond = nullptr;
    // Without usable crossing trusses, in site-cut mode or with a linked opening, the nearest side
    // trusses are candidates. They are taken as they are only if they pass through R0 or R1.
    if (aCross.GetSize() == 0 || m_nIntersectMode == INTERSECT_SITE_CUT || m_pLinkedOpening != nullptr)
    {
        vGetNearestSideTrusses(m_SideTrussAr, R, pFirst, pSecond);
        if (pFirst != nullptr && bPntOnTruss(pFirst, R[0]))
            p = pFirst;
        if (pSecond != nullptr && bPntOnTruss(pSecond, R[1]))
            q = pSecond;
        // With a linked opening a single trimmer found serves as the model for its missing
        // partner. This comes before the general copying below, which would take the nearest side
        // truss instead.
        if (m_pLinkedOpening != nullptr && (p == nullptr) != (q == nullptr))
        {
            CRTruss*& pMissing = p == nullptr ? p : q;
            pMissing = pCopyTruss(pDoc, p == nullptr ? q : p);
            if (pMissing != nullptr)
                pMissing->vSetChangedFlag();
        }
    }
    else
    {
        // Here p and q are still null, so both trimmers become copies of the first and last
        // crossing truss. With one crossing truss both are copies of it, and the originals stay in
        // the crossing list.
        pFirst = aCross.pGetTruss(0);
        pSecond = aCross.pGetTruss(aCross.GetSize() - 1);
    }
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    // The pairs hold pointers to p and q themselves, so a copy made in the loop reaches the
    // caller.
    for (auto [ppTrimmer, pModel] : {std::pair<CRTruss**, CRTruss*>{&p, pFirst}, {&q, pSecond}})
        if (*ppTrimmer == nullptr)
        {
            *ppTrimmer = pCopyTruss(pDoc, pModel);
            if (*ppTrimmer != nullptr)
                (*ppTrimmer)->vSetChangedFlag();
        }
}

// Doubles the existing members on either side of the opening instead of moving them to its edges,
// and ties them together with an infill section.
void CROpening::vDoubleNeighbours(CKapDoc* pDoc, const CGPointArray& R)
{
    using namespace kvopeningrespace;
    // The neighbours, and the trusses between them that go, are those of the
    // opening's own storey: while storeys are kept apart the floor below
    // under an upstairs opening keeps its members.
    CRTrussAr aStorey;
    pDoc->vGetTrussesOnLayerOf(this, aStorey);
    CRTrussAr* pTrusses = &aStorey;
    // The nearest member along the side edge from a to b, on its outer side,
    // whose placement holds the foot of the corner.
    auto pFindNeighbour = [&](const CGPoint& a, const CGPoint& b, const CGPoint& ptCorner) -> CRTruss* {
        const double dEdge = ::dGetAngle(a, b);
        CRTruss* pBest = nullptr;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        {
            CRTruss* pTruss = pTrusses->pGetTruss(i);
            // The outer side is to the right of a to b. With R0 (0, 0), R1 (900, 0), R2 (900, 600)
            // and R3 (0, 600), going from R3 to R0 and from R1 to R2 keeps the opening on the left
            // both times.
            if (pTruss == nullptr || bIsFloorJoist22(pTruss) || bIsLooseTimber(pTruss)
                || !bParallelSegments(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), a, b, dSameDir)
                || bLeftOf(a, dEdge, *pTruss->pGetPnt(0)))
                continue;
            CGLine line;
            pTruss->GetLine(line);
            CGPoint ptFoot;
            // A member that runs parallel but ends before the corner has no foot there and is
            // passed over.
            if (!line.bGetFootPnt(ptCorner, ptFoot))
                continue;
            const double d = dDistPntLine(a, b, *pTruss->pGetPnt(0));
            if (pBest == nullptr || d < dBest)
            {
                pBest = pTruss;
                dBest = d;
            }
        }
        return pBest;
    };
    CRTruss* pLeft = pFindNeighbour(R[3], R[0], R[3]);
    CRTruss* pRight = pFindNeighbour(R[1], R[2], R[1]);
    // Both neighbours are needed. A pair that already shares a section is left alone, so a
    // repeated call does not add a second one.
    if (pLeft == nullptr || pRight == nullptr || pLeft->bHasReturn() || pRight->bHasReturn()
        || bShareSection(pLeft, pRight))
        return;
    if (m_nIntersectMode == INTERSECT_INFILL)
    {
        CRTrussAr aBetween;
        vGetTrussesBetween(pDoc, pLeft, pRight, *pTrusses, aBetween);
        // The trusses about to be deleted leave the opening's three lists first, so that none
        // keeps a pointer to them.
        vRemoveFromArray(aBetween, m_CrossTrussAr);
        vRemoveFromArray(aBetween, m_SideTrussAr);
        vRemoveFromArray(aBetween, m_EdgeTrussAr);
        vDeleteTrusses(pDoc, aBetween);
    }
    // Doubling comes after the clearing, so nothing is changed on the neighbours before the
    // members between them are gone.
    pLeft->vSetPlies(2, true);
    pRight->vSetPlies(2, true);
    vEnsureInfillSection(pLeft, pRight);
}

// Puts doubled trimmers on the side edges, evens out the runs beside them and, in site-cut mode,
// spreads the crossing members between the trimmers.
void CROpening::vMoveToSides(CKapDoc* pDoc, const CGPointArray& R)
{
    using namespace kvopeningrespace;
    CRTruss *p = nullptr, *q = nullptr;
    vGetTrimmerTrusses(pDoc, R, p, q);
    // Trimmers that already share a section are taken as done, and nothing below is repeated for
    // them.
    if (p == nullptr || q == nullptr || bShareSection(p, q))
        return;
    if (m_nIntersectMode == INTERSECT_INFILL)
    {
        if (m_pLinkedOpening != nullptr)
        {
            std::vector<CRInfillSection*> aSections;
            // Gathers the sections of the crossing trusses other than the trimmers, entering a
            // section once even when several trusses carry it.
            for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
                if (CRTruss* pTruss = m_CrossTrussAr.pGetTruss(i); pTruss != nullptr && pTruss != p && pTruss != q)
                    for (INT_PTR k = 0; k < pTruss->m_arInfillSections.GetSize(); ++k)
                        vAddSectionOnce(aSections, pTruss->m_arInfillSections[k]);
            // The members of the sections go with the crossing trusses.
            CRTrussAr aMembers;
            vTakeSections(pDoc, aSections, aMembers);
            vRemoveFromArray(aMembers, m_SideTrussAr);
            // The members join the crossing list so that vDeleteCrossAndEdge removes them too; it
            // spares p and q if they are among them.
            for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
                if (iFindInArray(m_CrossTrussAr, aMembers.GetAt(i)) < 0)
                    m_CrossTrussAr.Add(aMembers.GetAt(i));
        }
        vDeleteCrossAndEdge(pDoc, *this, p, q);
    }
    // Copies of the end points, because the placement below overwrites the originals and bMovedFar
    // needs the old ones.
    const CGPoint aBeforeP[2] = {*p->pGetPnt(0), *p->pGetPnt(1)};
    const CGPoint aBeforeQ[2] = {*q->pGetPnt(0), *q->pGetPnt(1)};
    // The plies are set before the placement, so the members are put on the sides in their doubled
    // state.
    p->vSetPlies(2, true);
    q->vSetPlies(2, true);
    vPlaceOnSides(R, p, q);
    vEnsureInfillSection(p, q);
    p->vUpdateGeometry(pDoc);
    q->vUpdateGeometry(pDoc);
    if (bMovedFar(aBeforeP, p))
        p->vSetChangedFlag();
    if (bMovedFar(aBeforeQ, q))
        q->vSetChangedFlag();

    CRTrussAr aLeftRun, aRightRun;
    double dLeftSpacing = 0.0, dRightSpacing = 0.0;
    // Both runs are gathered before either is respaced, because respacing moves, copies and
    // deletes members. The corners are passed so that the opening lies on the left of the edge,
    // which vGetSideRun counts on to look outwards.
    vGetSideRun(pDoc, R[3], R[0], p, q, aLeftRun, dLeftSpacing);
    vGetSideRun(pDoc, R[1], R[2], p, q, aRightRun, dRightSpacing);
    vRespaceRun(pDoc, aLeftRun, dLeftSpacing);
    vRespaceRun(pDoc, aRightRun, dRightSpacing);

    // In the other modes no crossing members are spread, so the work ends with the side runs.
    if (m_nIntersectMode != INTERSECT_SITE_CUT)
        return;
    if (m_pLinkedOpening == nullptr)
    {
        vRespaceCutTrusses(pDoc, p, q);
        return;
    }
    // Site-cut members spread between the trimmers so that they miss both openings.
    const double dSpacing = m_CrossTrussAr.GetSize() > 0 && m_CrossTrussAr.pGetTruss(0) != nullptr
                                ? m_CrossTrussAr.pGetTruss(0)->dGetLoadCC()
                                : pDoc->dGetCommonReal(nCommonSpacing);
    CGLine lineW, lineV;
    p->GetExtentLine(lineW);
    q->GetExtentLine(lineV);
    const CGPoint ptW = lineW.GetMidPnt(), ptV = lineV.GetMidPnt();
    const double dSpan = lineW.dDistToLine(ptV);
    if (dSpan <= 0.0)
        return;
    const CGPoint ptFootV = lineW.GetFootPnt(ptV);
    // The unit vector from the left trimmer to the right one: a foot at (0, 500) and ptV at (2400,
    // 500) give a span of 2400 and the vector (1, 0).
    const double nx = (ptV.x - ptFootV.x) / dSpan, ny = (ptV.y - ptFootV.y) / dSpan;
    const double h = p->m_dWidth;
    // The gap needed between the trimmer's line and the opening: half the trimmer's plan thickness
    // and half a member's width. A thickness of 70 and a width of 35 give 52.5.
    const double k = (p->dGetPlanThickness() + h) / 2.0;
    std::vector<std::pair<double, CGPoint>> aObstacles;
    // Both openings add their limits, so the members are kept clear of the linked one as well.
    for (CROpening* pOpening : {this, m_pLinkedOpening})
    {
        const CGPointArray& aOutline = pOpening->GetOutline();
        if (aOutline.GetSize() == 0)
            continue;
        double dMin = 0.0, dMax = 0.0;
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        {
            const double d = lineW.dDistToLine(aOutline[i]);
            dMin = i == 0 ? d : std::min(dMin, d);
            dMax = i == 0 ? d : std::max(dMax, d);
        }
        auto vAdd = [&](double d) {
            const CGPoint pt(ptW.x + nx * d, ptW.y + ny * d, ptW.z);
            aObstacles.emplace_back(ptW.dDist(pt), pt);
        };
        // The member's centre goes half a width outside the opening's edge: an edge at 400 and a
        // width of 35 give 382.5. If the gap is too narrow for a member, no point is added on that
        // side.
        if (dMin > k)
            vAdd(dMin - h / 2.0);
        if (dSpan - dMax > k)
            vAdd(dMax + h / 2.0);
    }
    // The two openings add their points one after the other, so the points are put in order from
    // the left trimmer before they are handed on.
    std::stable_sort(aObstacles.begin(), aObstacles.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    CGPointArray aPnts;
    for (const auto& [d, pt] : aObstacles)
        if (d <= dSpan)
            aPnts.Add(pt);
    CGPointArray aTargets;
    int nCount = 0;
    vDistributeRun(lineW, lineV, aPnts, dSpacing, aTargets, nCount);
    vMatchCount(pDoc, m_CrossTrussAr, nCount);
    // Bounded by both lists, because a failed copy or an empty crossing list can leave fewer
    // members than targets.
    for (INT_PTR j = 0; j < m_CrossTrussAr.GetSize() && j < aTargets.GetSize(); ++j)
    {
        CRTruss* pTruss = m_CrossTrussAr.pGetTruss(j);
        vMoveCentreLineTo(pTruss, aTargets[j]);
        // Copies may come from a doubled member or one with a return, so the spread members are
        // set back to one ply without a return.
        pTruss->vSetPlies(1, true);
        pTruss->vSetHasReturn(0);
        pTruss->m_nRefLine = 1;
    }
}

// Places the trimmers on the sides and makes sure that a member stands outside each of them, close
// enough that it and the far trimmer are about two spacings S apart at most.
void CROpening::vSpaceNarrow(CKapDoc* pDoc, const CGPointArray& R, double S)
{
    using namespace kvopeningrespace;
    CRTruss *T1 = nullptr, *T2 = nullptr;
    vGetTrimmerTrusses(pDoc, R, T1, T2);
    if (T1 == nullptr || T2 == nullptr || bShareSection(T1, T2))
        return;
    CRTruss *U1 = nullptr, *U2 = nullptr;
    vGetNearestSideTrusses(m_SideTrussAr, R, U1, U2, T1, T2);
    // Barring T1 from the left alone still lets T2 turn up there, and the reverse, so a trimmer is
    // not taken for a neighbour.
    if (U1 == T2)
        U1 = nullptr;
    if (U2 == T1)
        U2 = nullptr;
    if (m_nIntersectMode == INTERSECT_INFILL)
    {
        vDeleteCrossAndEdge(pDoc, *this, T1, T2);
        // The deletion above may have taken the neighbour. It then no longer stands in the side
        // list, and the pointer is dropped before anything uses it.
        if (iFindInArray(m_SideTrussAr, U1) < 0)
            U1 = nullptr;
        if (iFindInArray(m_SideTrussAr, U2) < 0)
            U2 = nullptr;
    }
    vPlaceOnSides(R, T1, T2);
    const double u = ::dGetAngle(R[0], R[3]);
    // The distance between the trimmers' centres, measured after they have been placed.
    const double w = GetCentreLine(T1).dDistToLine(ptTrussCentre(T2, 0));
    // A side without a neighbour close enough gets a member two spacings
    // from the other trimmer.
    auto vAddOutside = [&](CRTruss* T, CRTruss* U, double dDir) {
        // With S 600 and w 900 a neighbour up to 301 from the trimmer is enough. Otherwise a copy
        // goes 2 * 600 - 900 = 300 outside it, which is 1200 from the far trimmer.
        if (U != nullptr && GetCentreLine(T).dDistToLine(ptTrussCentre(U, 0)) + w <= 2.0 * S + 1.0)
            return;
        const CGPoint c0 = ptTrussCentre(T, 0), c1 = ptTrussCentre(T, 1);
        CRTruss* pCopy = pCopyTruss(pDoc, T);
        if (pCopy == nullptr)
            return;
        pCopy->m_nRefLine = 1;
        *pCopy->pGetPnt(0) = ptPolarPnt(c0, 2.0 * S - w, dDir);
        *pCopy->pGetPnt(1) = ptPolarPnt(c1, 2.0 * S - w, dDir);
        // The end points were written directly, so the plan outline kept from before is marked as
        // no longer valid.
        pCopy->m_bPlanOutlineValid = 0;
    };
    // Left of R0 to R3 is outside for T1, and right of it is outside for T2, with the corners in
    // the order that vGetSideRun uses.
    vAddOutside(T1, U1, u + 90.0);
    vAddOutside(T2, U2, u - 90.0);
    vEnsureInfillSection(T1, T2);
    CRTrussAr aLeftRun, aRightRun;
    double dLeftSpacing = 0.0, dRightSpacing = 0.0;
    vGetSideRun(pDoc, R[3], R[0], T1, T2, aLeftRun, dLeftSpacing);
    vGetSideRun(pDoc, R[1], R[2], T1, T2, aRightRun, dRightSpacing);
    // A run is sorted from the outside in, so the trimmer stands last. Without it the neighbour
    // becomes the fixed end of the run, and the gap just set beside the trimmer is kept.
    if (aLeftRun.GetSize() > 0 && aLeftRun.GetAt(aLeftRun.GetSize() - 1) == T1)
        aLeftRun.RemoveAt(aLeftRun.GetSize() - 1);
    if (aRightRun.GetSize() > 0 && aRightRun.GetAt(aRightRun.GetSize() - 1) == T2)
        aRightRun.RemoveAt(aRightRun.GetSize() - 1);
    vRespaceRun(pDoc, aLeftRun, dLeftSpacing);
    vRespaceRun(pDoc, aRightRun, dRightSpacing);
    vRespaceCutTrusses(pDoc, T1, T2);
}

// Collects the members beside the edge from ptA to ptB, outermost first, and the spacing they
// share. The opening must lie on the left of that edge.
void CROpening::vGetSideRun(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptB, const CRTruss* pLeft,
                            const CRTruss* pRight, CRTrussAr& aRun, double& dSpacing)
{
    using namespace kvopeningrespace;
    aRun.RemoveAll();
    dSpacing = 0.0;
    if (pDoc == nullptr || ptA.bNear2D(ptB))
        return;
    const double dEdge = ::dGetAngle(ptA, ptB);
    const CGPoint ptMid = ptA.GetMid(ptB);
    CRTrussAr aCollected;
    // The run beside the opening is its own storey's: while storeys are kept
    // apart the floor below keeps its spacing.
    CRTrussAr aStorey;
    pDoc->vGetTrussesOnLayerOf(this, aStorey);
    CRTrussAr* pTrusses = &aStorey;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        CGPoint X;
        // A member counts only if it is parallel to the edge and crosses the square line through
        // the edge's middle, so one that lies beyond either end is left out.
        if (pTruss == nullptr || !bParallelSegments(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1), ptA, ptB, dSameDir)
            || !bLineCrossesTruss(pTruss, ptMid, dEdge + 90.0, X))
            continue;
        if (!bLeftOf(ptA, dEdge, *pTruss->pGetPnt(0)) || dDistPntSegment(X, ptA, ptB) <= dOnEdgeForRun)
            aCollected.Add(pTruss);
    }
    // Members of one height form one group for the spacing.
    CGCArray<CRTrussAr> aGroups;
    std::vector<double> aGroupHeights;
    for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
    {
        CRTruss* pTruss = aCollected.pGetTruss(i);
        const double dHeight = std::max(pTruss->m_dEndHeight[0], pTruss->m_dEndHeight[1]);
        size_t g = 0;
        // Looks for a group within dSameHeight of this height; reaching the end of the list means
        // a new group is needed.
        while (g < aGroupHeights.size() && std::fabs(aGroupHeights[g] - dHeight) >= dSameHeight)
            ++g;
        if (g == aGroupHeights.size())
        {
            aGroupHeights.push_back(dHeight);
            aGroups.Add(new CRTrussAr);
        }
        aGroups[(INT_PTR)g]->Add(pTruss);
    }
    CArray<const CRTrussAr*, const CRTrussAr*> aRuns;
    for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
        aRuns.Add(aGroups[g]);
    // The spacing comes from all collected members, before the walk below decides which of them
    // form the run.
    dSpacing = dGetCommonSpacing(pDoc, aRuns);

    // Outward from the edge, nearest first, while the members are alike and close.
    const double dOut = dEdge - 90.0;
    const CUnit out(dOut);
    CRTrussAr aLeft;
    aLeft.Append(aCollected);
    CGLine current(ptA, ptB);
    while (aLeft.GetSize() > 0)
    {
        INT_PTR nBest = -1;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < aLeft.GetSize(); ++i)
        {
            CRTruss* pTruss = aLeft.pGetTruss(i);
            if (bIsLooseTimber(pTruss))
                continue;
            const CGPoint& p0 = *pTruss->pGetPnt(0);
            // Measured outward from the member taken last, or from the edge at the start; members
            // behind that line are skipped.
            const double d = out.dAlong(current.GetFootPnt(p0), p0);
            if (d < -dSameDir)
                continue;
            if (nBest < 0 || d < dBest)
            {
                nBest = i;
                dBest = d;
            }
        }
        if (nBest < 0)
            break;
        CRTruss* pNext = aLeft.pGetTruss(nBest);
        const CGPoint c = ptTrussCentre(pNext, 0);
        bool bClose = false;
        // The first member is judged by its distance from the edge. With a spacing of 600 it is
        // taken at 605, while at 650 the walk ends and the run stays empty.
        if (aRun.GetSize() == 0)
            bClose = dDistPntLine(ptA, ptB, c) <= dSpacing + dRunReach;
        else
        {
            // A member of another type ends the run; it is not skipped in favour of one further
            // out.
            if (!(pNext->m_Type == aRun.pGetTruss(0)->m_Type))
                break;
            // Being close to one member already taken is enough.
            for (INT_PTR k = 0; k < aRun.GetSize() && !bClose; ++k)
                bClose = GetCentreLine(aRun.pGetTruss(k)).dDistToLine(c) <= dSpacing + dRunReach;
        }
        if (!bClose)
            break;
        aRun.Add(pNext);
        aLeft.RemoveAt(nBest);
        pNext->GetLine(current);
        const bool bTrimmer = pNext == pLeft || pNext == pRight;
        // The member is already in the run when this is tested. One with a return, a section or
        // links thus becomes the outer end, which vRespaceRun leaves in place. Trimmers are
        // exempt, or the run would stop beside the opening.
        if (!bTrimmer
            && (pNext->bHasReturn() || pNext->m_arInfillSections.GetSize() > 0 || pNext->m_aLinkedTrusses.GetSize() > 0))
            break;
    }
    // The walk went outward and the sort runs inward, so index 0 is now the outermost member.
    vSortTrussesAlongAngle(aRun, dEdge + 90.0);

    if (aRun.GetSize() > 0)
    {
        CRTruss* pFirst = aRun.pGetTruss(0);
        const CRTrussType& type = pFirst->m_Type;
        const bool bHip = type.bIsHip();
        const bool bMonoOrFrame = type.bIsHipMonoOrPlatedFrame();
        if (bHip || bMonoOrFrame)
        {
            const CGPoint c = ptTrussCentre(pFirst, 0);
            for (INT_PTR i = 0; i < aCollected.GetSize(); ++i)
            {
                CRTruss* pTruss = aCollected.pGetTruss(i);
                if (iFindInArray(aRun, pTruss) >= 0)
                    continue;
                // Beyond a hip member a truss of family 0 and variant 0 is wanted; beyond the
                // other types, one with a return. Put at the front it becomes the fixed end, and
                // the former first member may then be moved.
                const bool bFits = bHip ? pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 0
                                        : pTruss->bHasReturn();
                if (bFits && GetCentreLine(pTruss).dDistToLine(c) <= dSpacing + dRunReach)
                {
                    aRun.InsertAt(0, pTruss);
                    break;
                }
            }
        }
    }

    // A firewall along the first or last member cuts the run back: one of the
    // run's own storey, as the members are, while storeys are kept apart.
    CObArray aWalls;
    pDoc->vGetWallsOnLayerOf(this, aWalls);
    for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(w));
        if (pWall == nullptr || !pWall->bIsFirewall())
            continue;
        const CGLine wall = pWall->GetLine();
        auto bAlong = [&](CRTruss* pTruss) {
            CGLine line, overlap;
            // The wall lies along the member when both its ends are within 0.1 of the member's
            // line and the two overlap.
            pTruss->GetLine(line);
            return line.dLength2D() > 0.0 && line.dDistToLine(wall.m_ptStart) <= dFirewallAlong
                   && line.dDistToLine(wall.m_ptEnd) <= dFirewallAlong && line.bOverlap(wall, overlap);
        };
        while (aRun.GetSize() > 1)
        {
            CGLine first, last;
            aRun.pGetTruss(0)->GetLine(first);
            aRun.pGetTruss(aRun.GetSize() - 1)->GetLine(last);
            auto bBetween = [&](const CGPoint& e) {
                // An end on different sides of the first and last member lies between them; one on
                // either member's line counts too.
                return first.bIsLeft(e) != last.bIsLeft(e) || first.dDistToLine(e) <= dFirewallAlong
                       || last.dDistToLine(e) <= dFirewallAlong;
            };
            if (!(bBetween(wall.m_ptStart) || bBetween(wall.m_ptEnd))
                || !(bAlong(aRun.pGetTruss(0)) || bAlong(aRun.pGetTruss(aRun.GetSize() - 1))))
                break;
            // Drops the outermost member and tests again with the next one, until the wall no
            // longer fits the conditions or one member is left.
            aRun.RemoveAt(0);
        }
    }
}

// Keeps the first and last member in place and spreads those between them at stations derived from
// S. Runs of two or fewer have nothing to spread.
void CROpening::vRespaceRun(CKapDoc* pDoc, CRTrussAr& aRun, double S)
{
    using namespace kvopeningrespace;
    if (pDoc == nullptr || S < dMinRespacing || aRun.GetSize() <= 2)
        return;
    CRTruss* pFirst = aRun.pGetTruss(0);
    CRTruss* pLast = aRun.pGetTruss(aRun.GetSize() - 1);
    const CGLine base = GetCentreLine(pFirst);
    if (base.dLength2D() <= 0.0)
        return;
    const CGPoint ptLast = ptTrussCentre(pLast, 0);
    const double D = base.dDistToLine(ptLast);
    const CGPoint ptFoot = base.GetFootPnt(ptLast);
    if (D <= 0.0)
        return;
    // The unit vector from the first member towards the last. Dividing by D is possible because
    // members on one line have returned above.
    const double nx = (ptLast.x - ptFoot.x) / D, ny = (ptLast.y - ptFoot.y) / D;
    CArray<double, double> aStations;
    vGetRespaceStations(D, S, aStations);

    CRTrussAr aMiddle;
    for (INT_PTR i = 1; i + 1 < aRun.GetSize(); ++i)
        aMiddle.Add(aRun.GetAt(i));
    // The number of stations decides how many middle members there are; with no station all of
    // them are deleted.
    kvopeningrespace::vMatchCount(pDoc, aMiddle, aStations.GetSize());
    const CGPoint ptBase = base.m_ptStart;
    // Members move only sideways, so stations laid out from the start of the first centre line do
    // not shift them lengthwise.
    for (INT_PTR i = 0; i < aMiddle.GetSize(); ++i)
        vMoveCentreLineTo(aMiddle.pGetTruss(i),
                          CGPoint(ptBase.x + nx * aStations[i], ptBase.y + ny * aStations[i], ptBase.z));
    // The list is built anew because it may still name members that vMatchCount deleted, and it
    // lacks the copies.
    aRun.RemoveAll();
    aRun.Add(pFirst);
    aRun.Append(aMiddle);
    aRun.Add(pLast);
}

// Spaces the crossing members between the two trimmers, which serve as the fixed ends of the run.
void CROpening::vRespaceCutTrusses(CKapDoc* pDoc, CRTruss* pLeft, CRTruss* pRight)
{
    using namespace kvopeningrespace;
    CRTrussAr aList;
    aList.Append(m_CrossTrussAr);
    // A trimmer may already stand somewhere in the crossing list. It is taken out first so that it
    // appears once, at its own end.
    for (CRTruss* pTruss : {pLeft, pRight})
        if (const int n = iFindInArray(aList, pTruss); n >= 0)
            aList.RemoveAt(n);
    if (pLeft != nullptr)
        aList.InsertAt(0, pLeft);
    if (pRight != nullptr)
        aList.Add(pRight);
    // The list now starts with the left trimmer when there is one, so its load spacing sets the
    // pace.
    const double dSpacing = aList.GetSize() > 0 ? aList.pGetTruss(0)->dGetLoadCC()
                                                : pDoc->dGetCommonReal(nCommonSpacing);
    vRespaceRun(pDoc, aList, dSpacing);
    // The new list replaces the old one and so includes the trimmers; code that reads
    // m_CrossTrussAr afterwards meets them at its ends.
    m_CrossTrussAr.RemoveAll();
    m_CrossTrussAr.Append(aList);
}
