// The bay members of long or high spans under design code 15: stiffeners,
// braces between battens or framed tie members in bays chosen by ply units,
// also at the hip ends beyond a run.
#include "bracing/RRafterSAFactory.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBattenGenerator.h"
#include "bracing/RBrace.h"
#include "bracing/RWindBraceGeometry.h"
#include "core/GeomFunc.h"
#include "designlink/MasterTrusses.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/Truss.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvsabays
{
constexpr double dStiffenerWidth = 76.0;
constexpr double dBraceDepth = 38.0;
constexpr double dBattenBraceWidth = 114.0;
// Half of the 114 brace width, so a brace pushed in by this much has its edge on the corner it was
// measured from.
constexpr double dBattenInset = 57.0;
constexpr double dRidgeClearance = 70.0;

int nUnits(const CRTrussAr& aTrusses)
{
    // Counts ply units instead of trusses, because bay stations are measured in units and a truss
    // may count for more than one.
    int n = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        n += nGetPlyUnits(aTrusses.pGetTruss(i));
    return n;
}

int nUnits(const CRBraceRun& aRun)
{
    int n = 0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        n += nGetPlyUnits(aRun[i].pTruss);
    return n;
}

CGLine ExtentLine(CRTruss* pTruss)
{
    CGLine extent;
    return pTruss->GetExtentLine(extent);
}

CGLine PlacementLine(CRTruss* pTruss) { return CGLine(pTruss->m_Pnt[0], pTruss->m_Pnt[1]); }

// A's extent line moved half its thickness onto the face that looks at B.
void vGetFaceToward(CRTruss* pA, CRTruss* pB, CGPoint& p0, CGPoint& p1)
{
    const CGLine a = ExtentLine(pA);
    const CGPoint ptB = ExtentLine(pB).m_ptStart;
    // The side test picks which of the two normals points to B; the line then moves half the
    // thickness that way, so swapping A and B gives the facing side of the other truss.
    const double n = a.dGetAngle() + (a.bIsLeft(ptB) ? 90.0 : -90.0);
    const double h = pA->dGetThickness() / 2.0;
    p0 = ptPolarPnt(a.m_ptStart, h, n);
    p1 = ptPolarPnt(a.m_ptEnd, h, n);
}

// A's face toward B, fitted to the walls it crosses.
void vGetWallFittedFace(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB, CGPoint& p0, CGPoint& p1)
{
    vGetFaceToward(pA, pB, p0, p1);
    CGLine wall, extended;
    // Walls are looked up for A, the truss whose face carries the line. Both ends are then
    // replaced by the extended line, so callers must not rely on the raw extent of the truss.
    vFitLineToWalls(pDoc, p0, p1, 0.0, wall, extended, pA);
    p0 = extended.m_ptStart;
    p1 = extended.m_ptEnd;
}

// The end of the face line farther from the first pair's middle gives way
// to the ridge crossing, which always ends up second.
void vEndAtRidge(const CRBraceRun& aRun, const CGPoint& x, CGPoint& p0, CGPoint& p1)
{
    // The side of the ridge to keep is the one the run lies on. With p0 at 0, p1 at 8000 and the
    // middle's foot at 1000, p1 is 7000 away and becomes the crossing, while p0 stays.
    const CGPoint ptMid = aRun[0].ptStart.GetMid(aRun[0].ptEnd);
    CGPoint f = ptMid;
    bGetFootPntOnSegment(p0, p1, ptMid, f);
    if (p1.dDist(f) > p0.dDist(f))
        p1 = x;
    else
    {
        // Here the first point was the far one, so the swap restores the order eave first, ridge
        // second that the later trimming steps count on.
        p0 = x;
        std::swap(p0, p1);
    }
}

bool bGetTopEdge(CRRoofSurface* pSurface, CGLine& edge)
{
    // A missing surface and a surface without a top line both give false and leave the edge unset,
    // so the edge may be read only after true.
    CRRoofSurfaceLine* pLine = pSurface != nullptr ? pGetTopHorizontalLine(pSurface) : nullptr;
    if (pLine == nullptr)
        return false;
    pLine->GetLine(edge);
    return true;
}

void vOntoSurface(const CRRoofSurface* pSurface, CGPoint& p) { pSurface->GetSurfacePnt(p); }
} // namespace kvsabays

void CRRafterSAFactory::vPlaceBayMembers(const CRBraceRun& aRun)
{
    // Uses the span and end value that vPrepareRun stored for this run, the same pair of values
    // vPlaceHipEndBay classifies by, so bays inside the run and at its hip ends get the same kind
    // of member.
    switch (nClassifySpan(dSpanMax, dEndValue))
    {
    case 0: vPlaceStiffenerBays(aRun); break;
    case 1: vPlaceBattenBays(aRun); break;
    default: vPlaceTieBays(aRun); break;
    }
}

void CRRafterSAFactory::vChooseBays(const CRBraceRun& aRun, CRBayList& aBays)
{
    using kvsabays::nUnits;
    // Lays m stations along the ply units of the trusses before, in and after the run, the first
    // at half a step. With a step of 10 they lie at 5, 15 and 25.
    int m = 0;
    double dStep = 0.0;
    if (!bGetBayCountAndStep(dSpanMax, nUnits(arAfter) + nUnits(arBefore) + nUnits(aRun), m, dStep))
        return;
    // Running total of units up to and including the current truss; it starts with the trusses
    // before the run, because the stations are counted from there.
    int c = nUnits(arBefore);
    double p = dStep / 2.0;
    const int n = (int)aRun.GetSize();
    int g = -1;
    if (p < c)
    {
        if (n > 1)
        {
            // A station that falls before the run is drawn into the run's first bay when there is
            // one. The second number is the truss a further tie pair may reach to, and it can
            // equal the size of a run of two.
            aBays.push_back(std::make_pair(0, 2));
            g = 0;
            --m;
            p += dStep;
        }
        else if (arBefore.GetSize() > 1)
            vChooseOuterBay(aRun, arBefore, p);
    }
    for (int i = 0; i < n && m > 0; ++i)
    {
        c += nGetPlyUnits(aRun[i].pTruss);
        // A station exactly on the border between two trusses belongs to the earlier one; the
        // small tolerance keeps rounding in p from pushing it to the next.
        if (!(p < c || std::fabs(p - c) < 0.0005))
            continue;
        --m;
        // A run of one truss has no bay of its own, so the bay is formed with the nearest outer
        // truss, the one before being preferred to the one after.
        if (n == 1)
        {
            CRTruss* pOuter = arBefore.GetSize() > 0 ? arBefore.pGetTruss(0)
                              : arAfter.GetSize() > 0 ? arAfter.pGetTruss(0)
                                                      : nullptr;
            if (pOuter != nullptr)
                vPlaceHipEndBay(aRun, aRun[0].pTruss, pOuter);
            p += dStep;
            break;
        }
        int e = nGetPartnerIndex(p, i);
        if (e < 0)
            e = 1;
        // The bay starts one truss before the one the station falls on, but not before the first.
        // With single-unit trusses, none before the run and a station at 5, the total reaches 5 at
        // index 4, which gives the bay between trusses 3 and 4.
        g = std::max(i - 1, 0);
        // When the partner would lie past the end of the run, the truss on the other side of the
        // bay is taken instead. That index can be negative, so users of the list must test its
        // range.
        aBays.push_back(std::make_pair(g, e < n ? e : i - 2));
        p += dStep;
        if (m == 0)
            return;
    }
    // Stations are left over and the next one lies among the trusses after the run.
    if (m > 0 && p < c + nUnits(arAfter))
    {
        // The run's last bay takes it unless that bay was already chosen; then the station goes to
        // the outer trusses, counted anew from the end of the run.
        if (g < n - 2 && n > 1)
            aBays.push_back(std::make_pair(n - 2, n - 3));
        else if (arAfter.GetSize() > 1)
            vChooseOuterBay(aRun, arAfter, p - c);
    }
}

void CRRafterSAFactory::vChooseOuterBay(const CRBraceRun& aRun, const CRTrussAr& aOuter, double x)
{
    // The position x counts units from the start of the outer list. The last truss has no next one
    // and is paired with the one before it; a list of one truss yields no bay.
    int nSum = 0;
    for (INT_PTR i = 0; i < aOuter.GetSize(); ++i)
    {
        nSum += nGetPlyUnits(aOuter.pGetTruss(i));
        if (x < nSum || std::fabs(x - nSum) < 0.0005)
        {
            if (i + 1 < aOuter.GetSize())
                vPlaceHipEndBay(aRun, aOuter.pGetTruss(i), aOuter.pGetTruss(i + 1));
            else if (i > 0)
                vPlaceHipEndBay(aRun, aOuter.pGetTruss(i), aOuter.pGetTruss(i - 1));
            return;
        }
    }
}

void CRRafterSAFactory::vPlaceHipEndBay(const CRBraceRun& aRun, CRTruss* pTruss1, CRTruss* pTruss2)
{
    using kvsabays::PlacementLine;
    if (aRun.GetSize() == 0 || pTruss1 == nullptr || pTruss2 == nullptr)
        return;
    const CGPoint& P = aRun[0].ptStart;
    // The start of the run's first pair, dropped onto both trusses, serves as the common base from
    // which the reach to the hip is measured.
    const CGPoint q = PlacementLine(pTruss1).GetFootPnt(P);
    const CGPoint r = PlacementLine(pTruss2).GetFootPnt(P);
    CRTrussAr& aMain = *m_pDoc->pGetTrussAr();
    // Both trusses must meet the same hip, though one that finds none accepts the other's. Without
    // an agreed hip nothing is placed.
    CRTruss* pHip = pCommonHip(pFindCrossingHip(aMain, pTruss1, q), pFindCrossingHip(aMain, pTruss2, r));
    if (pHip == nullptr)
        return;
    const CGLine hip = PlacementLine(pHip);
    CGPoint s = q, s2 = r;
    PlacementLine(pTruss1).bIntersect(hip, s);
    PlacementLine(pTruss2).bIntersect(hip, s2);
    // The truss with the shorter way from its foot to the hip carries the line, since a member on
    // the longer one would run past the hip at the other. On equal distances the second truss is
    // taken.
    const bool bFirst = r.dDist(s2) > q.dDist(s);
    CRTruss* pA = bFirst ? pTruss1 : pTruss2;
    CRTruss* pB = bFirst ? pTruss2 : pTruss1;
    const CGLine line = GetHipEndLine(pA, pB, bFirst ? q : r, pHip);
    switch (nClassifySpan(dSpanMax, dEndValue))
    {
    case 0: vCreateStiffener(line, pA, pB); break;
    case 1: vCreateBattenBraces(line, pA, pB); break;
    default: generated.vAddMemberPair(line, pA, pB); break;
    }
}

CRTruss* pFindCrossingHip(const CRTrussAr& aTrusses, CRTruss* pTruss, const CGPoint& p)
{
    // Trusses of family 0, variant 0 are not looked at for a hip, so the caller sees them as
    // having none.
    if (pTruss == nullptr || (pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 0))
        return nullptr;
    const CGLine line = kvsabays::PlacementLine(pTruss);
    // As in the hip carrier searches: the floor below's diagonal hip
    // crossing in plan ends no bay above while storeys are kept apart.
    CKapDoc* pDoc = pGetActiveDoc();
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pHip = aTrusses.pGetTruss(i);
        CGPoint x;
        if (pHip == nullptr || !pHip->m_Type.bIsDiagonalHipOrHipboard() ||
            (pDoc != nullptr && !pDoc->bOnOneStorey(pTruss, pHip)) ||
            !kvsabays::PlacementLine(pHip).bIntersect(line, x))
            continue;
        // Several hips may cross the truss's line; the crossing nearest the given point decides,
        // and on a tie the earlier truss in the array stays.
        if (pBest == nullptr || x.dDist(p) < dBest)
        {
            pBest = pHip;
            dBest = x.dDist(p);
        }
    }
    return pBest;
}

CRTruss* pCommonHip(CRTruss* pA, CRTruss* pB)
{
    // Two different hips mean that the trusses belong to different hip ends, so the result is
    // null. A single find is enough when the other search came back empty.
    if (pA != nullptr && pB != nullptr)
        return pA == pB ? pA : nullptr;
    return pA != nullptr ? pA : pB;
}

CGLine CRRafterSAFactory::GetHipEndLine(CRTruss* pA, CRTruss* pB, const CGPoint& p, CRTruss* pHip)
{
    // The side of A on which B lies selects the face whose end points are read.
    const short k = nSideCode(kvsabays::PlacementLine(pA), pB->m_Pnt[0]);
    CGPoint q, r;
    pA->GetSidePnt(q, -1, 0, k);
    pA->GetSidePnt(r, -1, 1, k);
    // Puts the end nearer the run's foot point first, so the wall cut acts on the start and the
    // hip crossing on the end.
    if (r.dDist(p) < q.dDist(p))
        std::swap(q, r);
    CGPoint x = r;
    pHip->GetSideCrossing(x, q, r, p);
    // Starts at q, so a line that cuts no wall keeps its full length at that end.
    CGPoint s = q;
    bClipAtWall(m_pDoc, pA, q, r, s);
    return CGLine(s, x);
}

// ---- Class 0: stiffeners ------------------------------------------------

void CRRafterSAFactory::vPlaceStiffenerBays(const CRBraceRun& aRun)
{
    CRBayList aBays;
    vChooseBays(aRun, aBays);
    // The first index of a bay names its lower truss and the next index its other one; the second
    // number matters only to tie bays.
    for (const auto& bay : aBays)
        vPlaceStiffener(aRun, aRun[bay.first].pTruss, aRun[bay.first + 1].pTruss);
}

void CRRafterSAFactory::vPlaceStiffener(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB)
{
    vCreateStiffener(GetStiffenerLine(aRun, pA, pB), pA, pB);
}

CGLine CRRafterSAFactory::GetStiffenerLine(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB)
{
    using namespace kvsabays;
    CGPoint p0, p1;
    vGetWallFittedFace(m_pDoc, pA, pB, p0, p1);
    // The line ends at the roof surface's top edge only where the two segments really cross. A tie
    // member's line treats the same edge as endless.
    CGLine edge;
    CRRoofSurface* pSurface = pGetRoofSurfaceAboveAlong(m_pDoc, p0.GetMid(p1), dGetAngle(p0, p1));
    CGPoint x;
    if (bGetTopEdge(pSurface, edge) && bIntersectSegments(p0, p1, edge.m_ptStart, edge.m_ptEnd, x))
        vEndAtRidge(aRun, x, p0, p1);
    // The surface is looked up again because cutting at the ridge moved the middle of the line,
    // and the heights must come from the surface over the shortened line.
    if (CRRoofSurface* pOn = pGetRoofSurfaceAboveAlong(m_pDoc, p0.GetMid(p1), dGetAngle(p0, p1)))
    {
        vOntoSurface(pOn, p0);
        vOntoSurface(pOn, p1);
    }
    return CGLine(p0, p1);
}

void CRRafterSAFactory::vCreateStiffener(const CGLine& line, CRTruss* pA, CRTruss* pB)
{
    using kvsabays::PlacementLine;
    // The point halfway between the trusses shows on which side of the line the bay lies, and that
    // side decides which truss the stiffener is set on.
    const CGPoint q = PlacementLine(pA).GetMidPnt().GetMid(PlacementLine(pB).GetMidPnt());
    CRTruss* pOn = line.bIsLeft(q) ? pA : pB;
    const CGLine extent = kvsabays::ExtentLine(pOn);
    // The ends are moved from the face onto the truss's extent line in plan and then take back the
    // heights of the given line, which already follow the roof.
    CGPoint s = extent.GetFootPnt(line.m_ptStart), e = extent.GetFootPnt(line.m_ptEnd);
    s.z = line.m_ptStart.z;
    e.z = line.m_ptEnd.z;
    auto* pBrace = new CRBrace(BRACE_TC_STIFFENER, s, e);
    pBrace->vSetSize(kvsabays::dStiffenerWidth, kvsabays::dBraceDepth);
    vAddBrace(pBrace);
}

// ---- Class 1: braces between battens --------------------------------------

void CRRafterSAFactory::vPlaceBattenBays(const CRBraceRun& aRun)
{
    CRBayList aBays;
    vChooseBays(aRun, aBays);
    for (const auto& bay : aBays)
    {
        CRTruss* pA = aRun[bay.first].pTruss;
        CRTruss* pB = aRun[bay.first + 1].pTruss;
        // The bay's line is found just as for a stiffener; here it only steers the search for
        // battens and is not itself a brace.
        vCreateBattenBraces(GetStiffenerLine(aRun, pA, pB), pA, pB);
    }
}

// ---- Class 2: tie members ---------------------------------------------------

void CRRafterSAFactory::vPlaceTieBays(const CRBraceRun& aRun)
{
    CRBayList aBays;
    vChooseBays(aRun, aBays);
    const int n = (int)aRun.GetSize();
    for (const auto& [b, p] : aBays)
    {
        CRTruss* pA = aRun[b].pTruss;
        CRTruss* pB = aRun[b + 1].pTruss;
        vPlaceTieMemberPair(aRun, pA, pB);
        const double g = (pA->dGetThickness() + pB->dGetThickness()) / 2.0;
        const double f = aRun[b].ptStart.dDist(aRun[b + 1].ptStart);
        // A span above 20 times the clear width between the trusses calls for a second pair beside
        // the first. At 600 centres and 38 thickness the clear width is 562 and the limit 11240.
        if (dSpanMax > 20.0 * (f - g) && b != (int)aBays.size() && p >= 0 && p < n)
        {
            // The pair is named in run order either way: the bay's second truss with a later
            // partner, or an earlier partner with the bay's first truss.
            if (p > b)
                vPlaceTieMemberPair(aRun, pB, aRun[p].pTruss);
            else
                vPlaceTieMemberPair(aRun, aRun[p].pTruss, pA);
        }
    }
}

void CRRafterSAFactory::vPlaceTieMemberPair(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB)
{
    generated.vAddMemberPair(GetTieMemberLine(aRun, pA, pB), pA, pB);
}

CGLine CRRafterSAFactory::GetTieMemberLine(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB)
{
    using namespace kvsabays;
    CGPoint p0, p1;
    vGetWallFittedFace(m_pDoc, pA, pB, p0, p1);
    CGLine edge;
    // Takes the highest surface at the middle, where a stiffener asks for the one above along its
    // direction.
    CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(m_pDoc, p0.GetMid(p1));
    if (bGetTopEdge(pSurface, edge))
    {
        // The crossing of the two lines counts even beyond either segment.
        CGPoint x = p1;
        iIntersectLines(p0.x, p0.y, p1.x, p1.y, edge.m_ptStart.x, edge.m_ptStart.y, edge.m_ptEnd.x, edge.m_ptEnd.y,
                        x.x, x.y);
        // Must come before the set-back below, which relies on the ridge crossing being the second
        // point.
        vEndAtRidge(aRun, x, p0, p1);
        // The height is kept aside because the set-back is a move in plan only.
        const double z = p1.z;
        // The end stays clear of the ridge by 70 times the cosine of the plane angle, so at 30
        // degrees it is drawn back 60.6 toward the start.
        p1 = ptPolarPnt(p1, dRidgeClearance * dCosDeg(pSurface->m_dPlaneAngle), dGetAngle(p1, p0));
        p1.z = z;
    }
    CGPoint ptWall;
    // Only the start gives way to a wall. This follows the ridge step, which may have swapped the
    // two ends.
    if (bClipAtWall(m_pDoc, pA, p0, p1, ptWall))
        p0 = ptWall;
    if (CRRoofSurface* pOn = pGetHighestRoofSurfaceAt(m_pDoc, p0.GetMid(p1)))
    {
        vOntoSurface(pOn, p0);
        vOntoSurface(pOn, p1);
    }
    return CGLine(p0, p1);
}

// ---- Braces between battens -------------------------------------------------

CGPoint GetBraceEndBeside(const CGLine& line, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3)
{
    // Finds the turn and the stretch about the line's middle that carry p1 to p2, and applies both
    // to p3. If p1 is 100 from the middle and p2 is 110, a p3 at 200 ends up at 220, turned by the
    // same angle.
    const CGPoint o = line.GetMidPnt();
    const double dTurn = dGetAngle(o, p2) - dGetAngle(o, p1);
    const double d1 = o.dDist(p1);
    // With p1 on the middle itself there is no ratio to take, and the distance is left as it is.
    const double dScale = d1 > 0.0 ? o.dDist(p2) / d1 : 1.0;
    const CGPoint ptTurned = ptRotatedAbout(o, p3, dTurn);
    const double d = o.dDist(ptTurned) * dScale;
    CGPoint r = ptPolarPnt(o, d, dGetAngle(o, ptTurned));
    r.z = o.z;
    return r;
}

double dGetInwardNormal(const CGPoint& m, const CGPoint& n, const CGLine& face)
{
    // Of the two perpendiculars to m-n, the first is taken only if it lies less than 90 degrees
    // from both reference normals; otherwise the opposite one is.
    const double a = dGetAngle(m, n);
    const double u = face.dGetNormalAngle(n);
    const CGPoint ptFoot = face.GetFootPnt(n);
    const double v = CGLine(n, ptFoot).dGetNormalAngle(m);
    // Differences of directions can exceed half a turn, so 350 must count as -10 before it is
    // compared with 90.
    auto dFold = [](double e) {
        while (e > 180.0)
            e -= 360.0;
        while (e < -180.0)
            e += 360.0;
        return e;
    };
    const double e1 = dFold(a + 90.0 - u), e2 = dFold(a + 90.0 - v);
    return std::fabs(e1) < 90.0 && std::fabs(e2) < 90.0 ? a + 90.0 : a - 90.0;
}

void CRRafterSAFactory::vCreateBattenBraces(const CGLine& line, CRTruss* pA, CRTruss* pB)
{
    using namespace kvsabays;
    auto FaceAway = [](CRTruss* p, CRTruss* pOther) {
        const CGLine a = ExtentLine(p);
        const CGPoint ptOther = ExtentLine(pOther).GetMidPnt();
        // The added half turn selects the face that looks away from the other truss, so the braces
        // reach across the thickness of both trusses.
        const double n = a.dGetAngle() + (a.bIsLeft(ptOther) ? 90.0 : -90.0) + 180.0;
        return a.GetMovedPolar(p->dGetThickness() / 2.0, n);
    };
    CGLine from = FaceAway(pA, pB), to = FaceAway(pB, pA);
    // The battens over the bay are those its storey's trusses carry: a
    // longer member of the floor below, under the roof in plan, carries
    // none of them.
    CObArray aStorey;
    m_pDoc->vGetTrussesOnLayerOf(pA, aStorey);
    CRBattenGenerator generator(m_pDoc, aStorey);
    CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(m_pDoc, line.GetMidPnt());
    if (pSurface == nullptr)
        return;
    CGCArray<CRBraceBatten> aBattens;
    generator.vGetBattenPointsAlong(pSurface, line, aBattens);
    // Each two neighbouring battens get one brace; fewer than two battens give none.
    for (INT_PTR i = 0; i + 1 < aBattens.GetSize(); ++i)
    {
        CGPoint p1 = aBattens[i]->ptPos, p2 = aBattens[i + 1]->ptPos;
        // Both points need their roof heights first, since the slope and the true distance below
        // are worked out from z.
        pSurface->GetSurfacePnt(p1);
        pSurface->GetSurfacePnt(p2);
        const double w = aBattens[i]->dWidth;
        const double dPlan = p1.dDist(p2);
        // Slope in degrees. A rise of 300 over 400 in plan gives 36.87, and two points that
        // coincide count as level.
        const double c = dPlan == 0.0 && p2.z == p1.z ? 0.0 : std::atan2(p2.z - p1.z, dPlan) * kvdeg::kDegPerRad;
        const double G = dGetAngle(p1, p2);
        const CGPoint E = p1;
        // The bay is laid out flat in the plane of the roof: K lies at the true distance from E,
        // 500 for a rise of 300 over 400, though on the plan bearing.
        const CGPoint K = ptPolarPnt(E, p1.dDist3D(p2), G);
        CGPoint M = from.GetFootPnt(E), N = to.GetFootPnt(K);
        M.z = E.z;
        N.z = K.z;
        // These two points step half a brace width sideways from the diagonal, the next two half a
        // batten width along the run. Together they fix how far each brace end must be turned and
        // drawn in.
        const CGPoint M1 = ptPolarPnt(M, dBattenInset, dGetInwardNormal(M, N, from));
        const CGPoint N1 = ptPolarPnt(N, dBattenInset, dGetInwardNormal(N, M, to));
        const CGPoint M2 = ptPolarPnt(M, w / 2.0, G);
        const CGPoint N2 = ptPolarPnt(N, w / 2.0, G + 180.0);
        const CGLine mn(M, N);
        CGPoint Q = GetBraceEndBeside(mn, M1, M2, M);
        CGPoint R = GetBraceEndBeside(mn, N1, N2, N);
        // Along the slope the battens lie farther apart than in plan.
        auto vToStation = [&](CGPoint& X) {
            // Turns the flat layout back into plan: the distance along the slope is shortened by
            // the cosine, so 500 becomes 400 at 36.87 degrees, and the point slides along the run
            // to that station.
            const CGPoint ptFoot = CGLine(E, K).GetFootPnt(X);
            const double s = E.dDist(ptFoot);
            const CGPoint ptStation = ptPolarPnt(E, dCosDeg(c) * s, G);
            CGPoint ptCross = X;
            iIntersectDirsPnt(X, G, ptStation, G + 90.0, ptCross);
            X.x = ptCross.x;
            X.y = ptCross.y;
            const double dAlong = dGetStationAlongDir(p1, G, X);
            // The height follows the slope between the battens plus the brace depth measured
            // upright, 38 / 0.8 = 47.5 at 36.87 degrees. It needs the corrected x and y set just
            // above.
            X.z = dInterpolateY(0.0, p1.z, dPlan, p2.z, dAlong) + dBraceDepth / dCosDeg(c);
        };
        vToStation(Q);
        vToStation(R);
        auto* pBrace = new CRBrace(BRACE_RAFTER, Q, R);
        pBrace->vSetSize(dBattenBraceWidth, dBraceDepth);
        vAddBrace(pBrace);
        // The next brace starts from the other truss, so the braces zigzag up the bay.
        std::swap(from, to);
    }
}
