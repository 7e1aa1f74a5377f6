/*
 * Collects candidate web pairs from the trusses, splits them into runs and cuts each run into
 * groups around evenly spread stations. Each group then passes through vCreateBraces, which either
 * stiffens its webs one by one or turns a list of points, read two at a time, into braces. Those
 * points come from where the group's diagonal meets the design braces already in the document, so
 * these must exist before generation starts. The geometry is worked out mostly in plan, with
 * heights carried along separately.
 */
#include "bracing/RWebBracingFactory.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RRunnerData.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussSpacing.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvwebbracing
{
// The width of the diagonal braces only; stiffeners take theirs from dGetWebStiffenerWidth and
// share just the depth.
constexpr double dBraceWidth = 76.0;
constexpr double dBraceDepth = 38.0;

// A pair with a truss is represented by the truss's whole extent line, not by the web, so feet
// dropped on it can lie beyond the web's own ends.
CGLine PairLine(const CRBracePair& pair)
{
    if (pair.pTruss == nullptr)
        return CGLine(pair.ptStart, pair.ptEnd);
    CGLine extent;
    return pair.pTruss->GetExtentLine(extent);
}

// Moves the point onto the line but keeps the point's own height, which is what lets a zig-zag
// climb while it switches between two truss lines.
CGPoint Foot(const CGLine& line, const CGPoint& p)
{
    CGPoint ptFoot = line.GetFootPnt(p);
    ptFoot.z = p.z;
    return ptFoot;
}
} // namespace kvwebbracing

void CRWebBracingFactory::vGenerate(const CObArray& aTrusses, CObArray&)
{
    CRBraceRun aCandidates;
    vGetCandidatePairs(aTrusses, aCandidates);
    CRBraceRunList aRuns;
    vGroupRuns(aCandidates, aRuns);
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        if (aRuns[i] == nullptr || aRuns[i]->GetSize() == 0)
            continue;
        CRBraceRunList aGroups;
        vBuildWebGroups(*aRuns[i], aGroups);
        for (INT_PTR k = 0; k < aGroups.GetSize(); ++k)
            vCreateBraces(*aGroups[k]);
    }
}

void CRWebBracingFactory::vBuildWebGroups(const CRBraceRun& aRun, CRBraceRunList& aGroups)
{
    const double dLimit = dGetPairRunMaxLength(m_pDoc, aRun);
    const double dLength = dGetPairRunLength(aRun);
    CGPointArray aStations;
    vGetRunStations(aRun, dLength, dLimit, aStations);
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
        vAddWebGroup(aRun, aStations[i], aGroups);
}

// Divides the run into the fewest equal parts no longer than dLimit and puts a station in the
// middle of each. A length of 10000 with a limit of 4000 gives 3 parts and stations at about 1667,
// 5000 and 8333. The direction comes from the start points of the first two pairs, hence the need
// for at least two; a zero length yields no stations.
void CRWebBracingFactory::vGetRunStations(const CRBraceRun& aRun, double dLength, double dLimit,
                                          CGPointArray& aStations)
{
    if (aRun.GetSize() < 2 || !(dLimit > 0.0) || aRun[0].pTruss == nullptr)
        return;
    const int n = (int)std::ceil(dLength / dLimit);
    const CGPoint o = aRun[0].pTruss->m_Pnt[0];
    const double d = dGetAngle(aRun[0].ptStart, aRun[1].ptStart);
    for (int i = 0; i < n; ++i)
        aStations.Add(ptPolarPnt(o, (i + 0.5) * dLength / n, d));
}

// Centres a group on the web nearest the station. A run of one or two webs gets no group, while a
// station nearest the first or last web gives a group of two, which vCreateBraces turns into
// stiffeners.
void CRWebBracingFactory::vAddWebGroup(const CRBraceRun& aRun, const CGPoint& ptStation, CRBraceRunList& aGroups)
{
    const int c = (int)aRun.GetSize();
    if (c <= 2)
        return;
    // A pair without a truss has no extent line; the nearest of the others
    // wins, whichever index the first of them has.
    int h = 0;
    double dBest = 0.0;
    bool bAny = false;
    for (int i = 0; i < c; ++i)
    {
        if (aRun[i].pTruss == nullptr)
            continue;
        const double d = kvwebbracing::PairLine(aRun[i]).dDistToLine(ptStation);
        if (!bAny || d < dBest)
        {
            h = i;
            dBest = d;
            bAny = true;
        }
    }
    bool bWide = false;
    // Five webs are taken only if both outer neighbours exist and the diagonal across them comes
    // closer to 45 degrees than the one across three; on a tie the group stays at three.
    if (c >= 5 && h >= 2 && h < c - 2)
    {
        const double w = dGetWebBraceAngle(aRun[h - 1], aRun[h + 1]);
        const double v = dGetWebBraceAngle(aRun[h - 2], aRun[h + 2]);
        bWide = dGetAcuteDeviation(std::fabs(w), 45.0) > dGetAcuteDeviation(std::fabs(v), 45.0);
    }
    auto* pGroup = new CRBraceRun;
    if (bWide)
        pGroup->Add(aRun[h - 2]);
    if (h > 0)
        pGroup->Add(aRun[h - 1]);
    pGroup->Add(aRun[h]);
    if (h < c - 1)
        pGroup->Add(aRun[h + 1]);
    if (bWide)
        pGroup->Add(aRun[h + 2]);
    aGroups.Add(pGroup);
}

// Treats the angles as those of undirected lines, so the result never needs to exceed 90: 150
// against 45 differs by 105, which counts as 75.
double CRWebBracingFactory::dGetAcuteDeviation(double x, double y)
{
    const double d = dFoldTo180(std::fabs(x - y));
    return d > 90.0 ? 180.0 - d : d;
}

double CRWebBracingFactory::dGetWebBraceAngle(const CRBracePair& a, const CRBracePair& b)
{
    // The web's own inclination: the crossing in plan carries the height
    // web A has there.
    const double dPlan = a.ptStart.dDist(a.ptEnd);
    const double dRise = a.ptEnd.z - a.ptStart.z;
    const double e = dPlan == 0.0 && dRise == 0.0 ? 0.0 : std::atan2(dRise, dPlan) * kvdeg::kDegPerRad;
    const double v = std::fabs(90.0 - e);
    // A web pointing straight up gives v = 0 and one pointing straight down gives 180. Both are
    // handled apart because the cosine of e, the divisor further down, is practically zero there.
    if (v < 0.1 || std::fabs(v - 180.0) < 0.1 || std::fabs(v - 360.0) < 0.1)
    {
        const double dz = b.ptEnd.z - a.ptStart.z, dx = b.ptEnd.x - a.ptStart.x;
        return dz == 0.0 && dx == 0.0 ? 0.0 : std::atan2(dz, dx) * kvdeg::kDegPerRad;
    }
    const double h = kvdeg::dReduceTurns(dGetAngle(a.ptStart, b.ptEnd));
    // With the web inclined at 60 degrees and a plan angle of 20, u is 0.342 / 0.5 = 0.684, an
    // angle of about 43 degrees. A ratio beyond 1 has no arcsine and yields 0.
    const double u = dSinDeg(h) / dCosDeg(e);
    return std::fabs(u) <= 1.0 ? std::asin(u) * kvdeg::kDegPerRad : 0.0;
}

void CRWebBracingFactory::vCreateBraces(const CRBraceRun& aGroup)
{
    const INT_PTR c = aGroup.GetSize();
    if (c == 0)
        return;
    if (c <= 2)
    {
        for (INT_PTR i = 0; i < c; ++i)
            vCreateWebStiffener(aGroup[i]);
        return;
    }
    CGPointArray aPnts;
    vGetWebBracePnts(aGroup, aPnts);
    const CRBracePair& first = aGroup[0];
    // The fixing side starts from the first pair's flag and flips after each brace only when that
    // flag is set; otherwise all braces of the group keep the same side.
    bool bFix = first.bAlternate != 0;
    for (INT_PTR k = 0; 2 * k + 1 < aPnts.GetSize(); ++k)
    {
        auto* pBrace = new CRBrace(m_nType, aPnts[2 * k], aPnts[2 * k + 1]);
        pBrace->vSetFixing(first.dFixWidth, bFix);
        pBrace->vSetSize(kvwebbracing::dBraceWidth, kvwebbracing::dBraceDepth);
        if (first.bAlternate != 0)
            bFix = !bFix;
        vAddBrace(pBrace);
    }
}

void CRWebBracingFactory::vCreateWebStiffener(const CRBracePair& pair)
{
    auto* pBrace = new CRBrace(m_nType, pair.ptStart, pair.ptEnd);
    // Both ends are tied to the same truss, since the brace runs along a single web.
    pBrace->vLinkEnd(m_pDoc, 0, pair.pTruss);
    pBrace->vLinkEnd(m_pDoc, 1, pair.pTruss);
    pBrace->vSetSize(dGetWebStiffenerWidth(pair.pTruss), kvwebbracing::dBraceDepth);
    vAddBrace(pBrace);
}

double CRWebBracingFactory::dGetWebStiffenerWidth(const CRTruss* pTruss)
{
    return pTruss != nullptr && pTruss->m_nPlies == 4 ? 152.0 : 114.0;
}

void CRWebBracingFactory::vGetWebBracePnts(const CRBraceRun& aGroup, CGPointArray& aPnts)
{
    using kvwebbracing::Foot;
    const CRBracePair& F = aGroup[0];
    const CRBracePair& L = aGroup[aGroup.GetSize() - 1];
    CGPointArray X;
    vGetDesignBraceCrossings(aGroup, X);
    const bool bAlternate = F.bAlternate != 0;
    // With fewer than two crossings and no alternation, a single brace spans the group from the
    // first web's start to the last web's end.
    if (X.GetSize() < 2 && !bAlternate)
    {
        aPnts.Add(F.ptStart);
        aPnts.Add(L.ptEnd);
        return;
    }
    CGLine line0, line1;
    vGetWebBraceLines(aGroup, X, line0, line1);
    CGPoint prev = Foot(line0, F.ptStart);
    // The last web's end closes the zig-zag. It is added only after vGetWebBraceLines has run,
    // because dGetFirstWebStep relies on an empty list to fall back to the first web's own end.
    X.Add(L.ptEnd);
    bool bOnSecond = true;
    // Each brace starts where the previous one ended, on the other line. Two crossings give three
    // braces: line0 to line1, back to line0, then to line1 at the last web's end. Without
    // alternation the two points of each brace are stored in reverse.
    for (INT_PTR i = 0; i < X.GetSize(); ++i)
    {
        const CGPoint e = Foot(bOnSecond ? line1 : line0, X[i]);
        if (!bAlternate)
        {
            aPnts.Add(e);
            aPnts.Add(prev);
        }
        else
        {
            aPnts.Add(prev);
            aPnts.Add(e);
        }
        prev = e;
        bOnSecond = !bOnSecond;
    }
}

void CRWebBracingFactory::vGetDesignBraceCrossings(const CRBraceRun& aGroup, CGPointArray& aPnts)
{
    const CRBracePair& F = aGroup[0];
    const CRBracePair& L = aGroup[aGroup.GetSize() - 1];
    const CGLine D(F.ptStart, L.ptEnd);
    const double d = D.dLength2D();
    const CObArray* pBraces = m_pDoc != nullptr ? m_pDoc->pGetBraceAr() : nullptr;
    for (INT_PTR i = 0; pBraces != nullptr && i < pBraces->GetSize(); ++i)
    {
        auto* pBrace = static_cast<CRBrace*>(pBraces->GetAt(i));
        if (pBrace == nullptr || pBrace->nGetType() != BRACE_DESIGN)
            continue;
        CGLine line;
        pBrace->GetLine(line);
        CGPoint s;
        if (D.bIntersect(line, s))
        {
            // The height is read off the group's diagonal, not the design brace: if the diagonal
            // rises 3000 over 2000 in plan, a crossing 500 from its start gets 750 above the
            // start.
            s.z = dInterpolateY(0.0, D.m_ptStart.z, d, D.m_ptEnd.z, D.m_ptStart.dDist(s));
            // A design brace that does not cross the diagonal still counts if it starts within the
            // fixing width of it and between its end heights. Its height is then placed at the
            // first web's start position.
            aPnts.Add(s);
        }
        else if (D.dDistToLine(line.m_ptStart) <= F.dFixWidth + 0.1 &&
                 bInRange(F.ptStart.z, L.ptEnd.z, line.m_ptStart.z, 0.1))
            aPnts.Add(CGPoint(F.ptStart.x, F.ptStart.y, line.m_ptStart.z));
    }
    vSortCrossings(aPnts, F);
}

// Orders the crossings by distance from the first web's start. Distances less than 0.01 apart
// count as equal and go by height, which settles the order of points sharing the same plan
// position.
void CRWebBracingFactory::vSortCrossings(CGPointArray& aPnts, const CRBracePair& first)
{
    const CGPoint& o = first.ptStart;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aPnts.GetSize(); ++j)
        {
            const double di = o.dDist(aPnts[i]), dj = o.dDist(aPnts[j]);
            const bool bNearer = dj < di && std::fabs(dj - di) >= 0.01;
            const bool bLowerAtSame = std::fabs(dj - di) < 0.01 && aPnts[j].z < aPnts[i].z;
            if (bNearer || bLowerAtSame)
            {
                const CGPoint t = aPnts[i];
                aPnts[i] = aPnts[j];
                aPnts[j] = t;
            }
        }
}

void CRWebBracingFactory::vGetWebBraceLines(const CRBraceRun& aGroup, const CGPointArray& aCrossings, CGLine& line0,
                                            CGLine& line1)
{
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        if (aGroup[i].pTruss != nullptr)
            aTrusses.Add(aGroup[i].pTruss);
    const double dSpacing = dGetCommonSpacingOfTrusses(pGetActiveDoc(), aTrusses);
    // The first step's length in truss spacings sets how many bays a brace crosses, so that it
    // runs at roughly 45 degrees. An unknown spacing gives 0 and ends in the minimum of two webs.
    const double s = dSpacing != 0.0 ? dGetFirstWebStep(aGroup, aCrossings) / dSpacing : 0.0;
    const int k = (int)std::lround(s);
    const int m = k >= 1 ? k + 1 : 2;
    const int c = (int)aGroup.GetSize();
    // Centres the m webs in the group and clamps them to its ends. Five webs with k = 2 give m = 3
    // and indices 1 to 3; three webs with k = 5 give m = 6, clamped to 0 to 2.
    const int nFirst = c / 2 < m / 2 ? 0 : c / 2 - m / 2;
    const int nLast = std::min(nFirst + m - 1, c - 1);
    line0 = kvwebbracing::PairLine(aGroup[nFirst]);
    line1 = kvwebbracing::PairLine(aGroup[nLast]);
}

// Both points are dropped onto the first web's line with their heights kept, so the 3D distance
// includes the rise between them.
double CRWebBracingFactory::dGetFirstWebStep(const CRBraceRun& aGroup, const CGPointArray& aCrossings)
{
    const CRBracePair& F = aGroup[0];
    const CGLine extent = kvwebbracing::PairLine(F);
    const CGPoint a = kvwebbracing::Foot(extent, F.ptStart);
    const CGPoint b = kvwebbracing::Foot(extent, aCrossings.GetSize() > 0 ? aCrossings[0] : F.ptEnd);
    return a.dDist3D(b);
}
