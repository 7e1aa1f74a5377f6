// What a load line puts on each truss: the trusses it crosses share its line
// load by the length of line each one carries, the trusses it runs along
// take it as a line load, and a roving line gives its truss point stations.
#include "loads/RHoistLoadLine.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RHoistLoadData.h"
#include "loads/RHoistLoadLineAr.h"
#include "truss/Truss.h"
#include "truss/TrussPair.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace kvhoisttrusses
{
// How far a point may lie off a load line and still count as on it when dGetValueAt looks for its
// place in the run.
constexpr double dOnLine = 0.05;
// Two line ends at most this far apart count as joined, both in the walk along a run and in the
// search for continuing lines.
constexpr double dLineEnd = 0.5;

// Compares angles in degrees across the wrap at 360. For 359.995 and 0.002 the difference is
// 359.993, and the second test sees 0.007, which is within a tolerance of 0.01.
bool bSameDir(double a, double b, double dTol)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d < dTol || 360.0 - d < dTol;
}

double dPlan(const CGPoint& a, const CGPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The top hat standing on a truss that is the first of its pair.
CRTruss* pPairSecond(const CRTruss* pFirst)
{
    const CRTrussPair* pPair = pFirst->pGetPair();
    return pPair != nullptr && pPair->bIsFirst(pFirst) ? pPair->pGetSecond() : nullptr;
}

// A stretch from a to b that is carried past a line's end. pFrom is the line it was reached from,
// not the line it lies on, and pTruss is the truss it stops at, or null at a free end.
struct CRInterval
{
    CGPoint a, b;
    const CRHoistLoadLine* pFrom = nullptr;
    CRTruss* pTruss = nullptr;
};
using CRIntervals = std::vector<CRInterval>;
} // namespace kvhoisttrusses

// Decides by family, variant and level whether a truss may take hoist loads at all; a null truss
// is refused. Layers and the truss's own switch are left to bIsCandidate.
bool bIsHoistTarget(const CRTruss* pTruss, int nLevel)
{
    if (pTruss == nullptr)
        return false;
    const int f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
    if (f == 3 || f == 4 || f == 6 || f == 7 || f == 9 || (f == 0 && v == 4))
        return false;
    if (f == 5)
    {
        // Variant 16 is accepted at every level and returns before the pair test below.
        if (v == 16)
            return true;
        if (v == 19 || v == 20)
            return false;
        if (nLevel == CRHoistLoadLine::LEVEL_CEILING)
        {
            static const int aCeiling[] = {1, 3, 7, 8, 9, 12, 14, 15, 17};
            if (std::find(std::begin(aCeiling), std::end(aCeiling), v) == std::end(aCeiling))
                return false;
        }
        else if (!pTruss->m_Type.bIsRoofPlaneTimber())
            return false;
    }
    // The second truss of a pair takes loads only at rafter level. bCrosses relies on this when it
    // passes over the first truss there.
    if (pTruss->pGetPair() != nullptr && pTruss->pGetPair()->bIsSecond(pTruss))
        return nLevel == CRHoistLoadLine::LEVEL_RAFTER;
    return true;
}

bool bCanCarryRovingLoad(const CRTruss& truss, int nMode) { return bIsHoistTarget(&truss, nMode); }

// Orders the trusses by plan distance from the line's start to where the line's direction meets
// each extent. vDistributeCrossed treats list neighbours as neighbours on the line, so it depends
// on this order. A nearer truss is taken out and inserted at i, shifting the rest: distances 5, 3,
// 1 become 3, 5, 1 and then 1, 3, 5.
void vSortByCrossing(const CRHoistLoadLine& line, CRTrussAr& aCrossed)
{
    const CGPoint from = line.m_ptStart;
    const double a = ::dGetAngle(line.m_ptStart, line.m_ptEnd);
    auto dDist = [&](CRTruss* p) {
        CGLine extent;
        p->GetExtentLine(extent);
        CGPoint x = from;
        iIntersectDirsPnt(from, a, extent.m_ptStart, extent.dGetAngle(), x);
        return kvhoisttrusses::dPlan(from, x);
    };
    for (INT_PTR i = 0; i < aCrossed.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aCrossed.GetSize(); ++j)
            if (dDist(aCrossed.pGetTruss(j)) < dDist(aCrossed.pGetTruss(i)))
            {
                CRTruss* p = aCrossed.pGetTruss(j);
                aCrossed.RemoveAt(j);
                aCrossed.InsertAt(i, p);
            }
}

bool CRHoistLoadLine::bIsCandidate(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr || pTruss->m_bUseHoistLoads == 0)
        return false;
    // Layers matter only when document setting 266 is 0; then the truss must share the line's
    // layer. Without a document the layer test is skipped.
    if (pDoc != nullptr && pDoc->nGetCommonInt(266) == 0 && pTruss->nGetLayer() != nGetLayer())
        return false;
    return bIsHoistTarget(pTruss, m_nLevel);
}

// A truss lies along the line when it runs within 0.01 degrees of it in either direction, overlaps
// it, and is close enough sideways. The limit is half the thickness plus 0.9, so 23.4 for a
// thickness of 45. On success overlap holds the shared stretch.
bool CRHoistLoadLine::bIsAlong(CRTruss* pTruss, CGLine& overlap)
{
    const double a = ::dGetAngle(m_ptStart, m_ptEnd);
    if (!kvhoisttrusses::bSameDir(a, pTruss->dGetAngle(), 0.01) &&
        !kvhoisttrusses::bSameDir(a, pTruss->dGetAngle() + 180.0, 0.01))
        return false;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    if (!GetLine().bOverlap(extent, overlap))
        return false;
    return overlap.dDistToLine(extent.m_ptStart) < pTruss->dGetThickness() / 2.0 + 0.9;
}

bool CRHoistLoadLine::bIntersectTruss(CRTruss* pTruss, CGPoint& pt)
{
    const CGLine line = GetLine();
    CGLine axis;
    pTruss->GetLine(axis);
    if (line.bIntersect(axis, pt))
        return true;
    // A line that misses the axis may still meet one of the sides, for instance when it stops
    // inside the truss's thickness. The point returned then lies on that side, not on the axis.
    for (short nSide : {short(0), short(2)})
    {
        CGLine side;
        pTruss->GetSideLine(side, nSide);
        if (line.bIntersect(side, pt))
            return true;
    }
    return false;
}

bool CRHoistLoadLine::bCrosses(CRTruss* pTruss, const CRTrussAr&, CGPoint& pt)
{
    if (!bIntersectTruss(pTruss, pt))
        return false;
    // When the line also meets the second truss of the pair, the first one is refused so that the
    // load is not counted on both.
    if (m_nLevel == LEVEL_RAFTER)
        if (CRTruss* pSecond = kvhoisttrusses::pPairSecond(pTruss))
        {
            CGLine axis;
            CGPoint x;
            if (GetLine().bIntersect(pSecond->GetLine(axis), x))
                return false;
        }
    // These trusses take a ceiling load only up to dGetHipRaftBC, measured in plan from the start
    // of the extent.
    if (m_nLevel == LEVEL_CEILING && pTruss->m_Type.bIsHipMonoOrPlatedFrame())
    {
        CGLine extent;
        pTruss->GetExtentLine(extent);
        if (kvhoisttrusses::dPlan(extent.m_ptStart, pt) > pTruss->dGetHipRaftBC())
            return false;
    }
    return true;
}

// The test for running along comes first, so one pass never puts a truss in both lists and its
// load is not shared out twice. Only the crossed list needs sorting, since each along truss is
// handled by itself.
void CRHoistLoadLine::vFindTrusses(CKapDoc* pDoc, const CRTrussAr& aTrusses, CRTrussAr& aAlong, CRTrussAr& aCrossed)
{
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(k);
        if (!bIsCandidate(pDoc, pTruss))
            continue;
        CGLine overlap;
        CGPoint pt;
        if (bIsAlong(pTruss, overlap))
            aAlong.Add(pTruss);
        else if (bCrosses(pTruss, aTrusses, pt))
            aCrossed.Add(pTruss);
    }
    vSortByCrossing(*this, aCrossed);
}

// Interpolates a case's value by the distance walked along the whole run, not along this line
// alone. With 100 at the start and 300 at the end of a run of 4000, a point 1000 along gets 150. A
// case this line does not have gives 0.
double CRHoistLoadLine::dGetValueAt(const CGPoint& pt, const CRHoistLoadLineAr& aRun, int nNumber) const
{
    using kvhoisttrusses::dPlan;
    double dFrom = 0.0, dTo = 0.0;
    for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
        if (m_aCases[i]->m_nNumber == nNumber)
        {
            dFrom = m_aCases[i]->dGetValue(0);
            dTo = m_aCases[i]->dGetValue(1);
            break;
        }
    // Equal end values need no walk, and an empty run has nothing to walk along.
    if (std::fabs(dFrom - dTo) < 0.0005 || aRun.GetSize() == 0)
        return dFrom;
    double dTotal = 0.0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        dTotal += dPlan(aRun.pGetAt(i)->m_ptStart, aRun.pGetAt(i)->m_ptEnd);
    if (dTotal <= 0.0)
        return dFrom;
    CGPoint cur = aRun.pGetAt(0)->m_ptStart;
    if (aRun.GetSize() > 1)
    {
        // The first line may be drawn in either direction. The walk must begin at its free end, so
        // if its start touches the second line, it begins at its end point instead.
        const CRHoistLoadLine* p0 = aRun.pGetAt(0);
        const CRHoistLoadLine* p1 = aRun.pGetAt(1);
        auto bTouches = [&](const CGPoint& q) {
            return dPlan(q, p1->m_ptStart) <= kvhoisttrusses::dLineEnd || dPlan(q, p1->m_ptEnd) <= kvhoisttrusses::dLineEnd;
        };
        cur = bTouches(p0->m_ptStart) ? p0->m_ptEnd : p0->m_ptStart;
    }
    // A point found on none of the lines keeps the full length and so gets the end value.
    double dRun = dTotal;
    double dWalked = 0.0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        const CRHoistLoadLine* pLine = aRun.pGetAt(i);
        if (bPntOnSegment(pLine->m_ptStart, pLine->m_ptEnd, pt, kvhoisttrusses::dOnLine))
        {
            dRun = dWalked + dPlan(cur, pt);
            break;
        }
        dWalked += dPlan(pLine->m_ptStart, pLine->m_ptEnd);
        // Moves to the far end of the line just passed, whichever way it was drawn, so that the
        // next distance is measured from the joint.
        cur = dPlan(cur, pLine->m_ptStart) < dPlan(cur, pLine->m_ptEnd) ? pLine->m_ptEnd : pLine->m_ptStart;
    }
    return dFrom + (dTo - dFrom) * dRun / dTotal;
}

// Mean of the two end values times the plan length, which is exact while the value changes evenly
// between them. The division by 1000 turns a length in millimetres into metres: 2000 long with 100
// and 300 at its ends gives 400.
double CRHoistLoadLine::dGetSegmentLoad(const CGPoint& a, const CGPoint& b, const CRHoistLoadLineAr& aRun,
                                        int nNumber) const
{
    return kvhoisttrusses::dPlan(a, b) * (dGetValueAt(a, aRun, nNumber) + dGetValueAt(b, aRun, nNumber)) / 2.0 /
           1000.0;
}

// Takes only the half of the stretch next to ptThis; the other truss gets its half by the same
// call with the points exchanged. Crossings 600 apart under an even 100 give 30 to each.
double CRHoistLoadLine::dGetHalfLoad(const CGPoint& ptOther, const CGPoint& ptThis, const CRHoistLoadLineAr& aRun,
                                     int nNumber) const
{
    return dGetSegmentLoad(ptOther.GetMid(ptThis), ptThis, aRun, nNumber);
}

// Picks the truss on this line that is closest to pt, where a crossing counts before an overlap.
// On equal distance the earlier truss stays. With no truss on the line the result is null and
// ptOut is not written.
CRTruss* CRHoistLoadLine::pNearestTruss(const CGPoint& pt, const CRTrussAr& aTrusses, CGPoint& ptOut)
{
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(k);
        if (pTruss == nullptr)
            continue;
        CGPoint x;
        CGLine overlap;
        double d = 0.0;
        if (bIntersectTruss(pTruss, x))
            d = kvhoisttrusses::dPlan(pt, x);
        else if (bIsAlong(pTruss, overlap))
        {
            // The distance is taken to the whole overlap, but the point handed back is one of its
            // ends.
            d = dDistPntSegment(pt, overlap.m_ptStart, overlap.m_ptEnd);
            x = kvhoisttrusses::dPlan(pt, overlap.m_ptStart) <= kvhoisttrusses::dPlan(pt, overlap.m_ptEnd)
                    ? overlap.m_ptStart
                    : overlap.m_ptEnd;
        }
        else
            continue;
        if (pBest == nullptr || d < dBest)
        {
            pBest = pTruss;
            dBest = d;
            ptOut = x;
        }
    }
    return pBest;
}

// The stretch from pt to where the truss meets this line, or to the nearer end of their overlap.
// Without such a truss it runs to the end of the line farther from pt.
CGLine CRHoistLoadLine::GetSegmentTo(const CGPoint& pt, CRTruss* pTruss)
{
    CGPoint x;
    if (pTruss != nullptr && bIntersectTruss(pTruss, x))
        return CGLine(pt, x);
    CGLine overlap;
    if (pTruss != nullptr && bIsAlong(pTruss, overlap))
        return CGLine(pt, overlap.GetNearerEnd(pt));
    return CGLine(pt, kvhoisttrusses::dPlan(pt, m_ptStart) <= kvhoisttrusses::dPlan(pt, m_ptEnd) ? m_ptEnd : m_ptStart);
}

namespace kvhoisttrusses
{
// Follows every other load line that starts at the point and that no
// interval was reached from yet, up to its nearest truss.
void vExtend(CKapDoc* pDoc, const CGPoint& pt, const CRHoistLoadLine* pFrom, const CRTrussAr& aTrusses,
             CRIntervals& aIntervals)
{
    if (pDoc == nullptr)
        return;
    CRHoistLoadLineAr* pLines = pDoc->pGetHoistLoadLineAr();
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
    {
        CRHoistLoadLine* pLine = pLines->pGetAt(i);
        if (pLine == nullptr || pLine == pFrom)
            continue;
        // Either end may sit at the point; if it is the line's end, the line is followed
        // backwards.
        const bool bAtStart = dPlan(pLine->m_ptStart, pt) <= dLineEnd;
        if (!bAtStart && dPlan(pLine->m_ptEnd, pt) > dLineEnd)
            continue;
        // Each step into a further line records the line it left, so lines already on the path are
        // skipped. Without this, lines joined in a ring would be followed forever.
        bool bSeen = false;
        for (const CRInterval& iv : aIntervals)
            bSeen = bSeen || iv.pFrom == pLine;
        if (bSeen)
            continue;
        CGPoint x;
        CRTruss* pTruss = pLine->pNearestTruss(pt, aTrusses, x);
        const CGLine segment = pTruss != nullptr ? pLine->GetSegmentTo(pt, pTruss)
                                                 : CGLine(pt, bAtStart ? pLine->m_ptEnd : pLine->m_ptStart);
        // A stretch this short, as when a truss stands right at the point, is not recorded and the
        // line is not followed further.
        if (segment.dLength2D() < 0.1)
            continue;
        aIntervals.push_back({segment.m_ptStart, segment.m_ptEnd, pFrom, pTruss});
        // The walk goes on only from a free end; a truss ends it, because that truss carries its
        // own share.
        if (pTruss == nullptr)
            vExtend(pDoc, segment.m_ptEnd, pLine, aTrusses, aIntervals);
    }
}
} // namespace kvhoisttrusses

void CRHoistLoadLine::vExtendIntervals(CKapDoc* pDoc, const CGPoint& ptEnd, const CRTrussAr& aTrusses,
                                       CArray<CGLine, const CGLine&>& aSegments, CArray<int, int>& aEndsAtTruss)
{
    using namespace kvhoisttrusses;
    // The piece from the truss to this line's end was reached from this line.
    CRIntervals aIntervals{{ptEnd, ptEnd, this, nullptr}};
    vExtend(pDoc, ptEnd, this, aTrusses, aIntervals);
    // Starts at 1 because entry 0 is the seed without length, which only marks this line as used.
    // The two output arrays grow together and share their index.
    for (size_t i = 1; i < aIntervals.size(); ++i)
    {
        const CRInterval& iv = aIntervals[i];
        aSegments.Add(CGLine(iv.a, iv.b));
        aEndsAtTruss.Add(iv.pTruss != nullptr ? 1 : 0);
    }
}

// Load that a chain of stretches brings to the outermost truss. If a truss stands at the far end,
// the two share the chain and this one takes the nearer half; a free end leaves it the whole.
// Stretches of 400 and 800 that end at a truss give B = 600: all of the first and 200 of the
// second, or 60 under an even 100.
double CRHoistLoadLine::dGetEndLoad(const CArray<CGLine, const CGLine&>& aSegments, bool bEndsAtTruss,
                                    const CRHoistLoadLineAr& aRun, int nNumber) const
{
    double dTotal = 0.0;
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
        dTotal += aSegments[i].dLength2D();
    if (aSegments.GetSize() == 0)
        return 0.0;
    const double B = bEndsAtTruss ? dTotal / 2.0 : dTotal;
    double dLoad = 0.0, dRunning = 0.0;
    for (INT_PTR i = 0; i < aSegments.GetSize(); ++i)
    {
        const CGLine& s = aSegments[i];
        const double L = s.dLength2D();
        // The slack of 1 treats a stretch that ends just short of B as the last one, so no sliver
        // is worked out separately.
        if (dRunning + L < B - 1.0)
        {
            dLoad += dGetSegmentLoad(s.m_ptStart, s.m_ptEnd, aRun, nNumber);
            dRunning += L;
            continue;
        }
        if (bEndsAtTruss)
        {
            const CGPoint q = ptPolarPnt(s.m_ptStart, B - dRunning, ::dGetAngle(s.m_ptStart, s.GetMidPnt()));
            dLoad += dGetSegmentLoad(s.m_ptStart, q, aRun, nNumber);
        }
        else
            dLoad += dGetSegmentLoad(s.m_ptStart, s.m_ptEnd, aRun, nNumber);
        break;
    }
    return dLoad;
}

void CRHoistLoadLine::vCopyAttributes(CRHoistLoadData& record) const
{
    record.m_nLevel = m_nLevel;
    record.m_nType = m_nType;
    record.m_dMovingDead = m_Load.m_dDead;
    record.m_dMovingLive = m_Load.m_dLive;
    record.m_dShareFactor = m_dShareFactor;
    record.m_bFullFirst = m_bFullFirst;
    record.m_bFullLast = m_bFullLast;
}

// Deletes the records this line owns, in the map and in the roving list. Pointers handed out
// earlier by pGetTrussLoad or vCollectLoadData dangle afterwards. Parallel records are also
// deleted as CRHoistLoadData, so that class needs a virtual destructor.
void CRHoistLoadLine::vClearTrussLoads()
{
    POSITION pos = m_mapTrussLoads.GetStartPosition();
    while (pos != nullptr)
    {
        void* pKey = nullptr;
        void* pValue = nullptr;
        m_mapTrussLoads.GetNextAssoc(pos, pKey, pValue);
        delete static_cast<CRHoistLoadData*>(pValue);
    }
    m_mapTrussLoads.RemoveAll();
    for (INT_PTR i = 0; i < m_aRovingData.GetSize(); ++i)
        delete m_aRovingData[i];
    m_aRovingData.RemoveAll();
}

// Takes ownership and keeps one record per truss, deleting the one it replaces. Passing the record
// that is already stored would leave a deleted pointer in the map.
void CRHoistLoadLine::vStoreTrussLoad(CRTruss* pTruss, CRHoistLoadData* pRecord)
{
    void* pOld = nullptr;
    if (m_mapTrussLoads.Lookup(pTruss, pOld))
        delete static_cast<CRHoistLoadData*>(pOld);
    m_mapTrussLoads.SetAt(pTruss, pRecord);
}

// Null when this line puts nothing on the truss. The record stays owned by the line.
CRHoistLoadData* CRHoistLoadLine::pGetTrussLoad(const CRTruss* pTruss) const
{
    void* p = nullptr;
    return m_mapTrussLoads.Lookup(const_cast<CRTruss*>(pTruss), p) ? static_cast<CRHoistLoadData*>(p) : nullptr;
}

// Gives each crossed truss half the stretch to either neighbour, and the first and last also what
// lies beyond them. With free ends, a line of 3000 under an even 100 and trusses at 500, 1500 and
// 2500 gives 100 to each, together the full 300. The list must be sorted along the line.
void CRHoistLoadLine::vDistributeCrossed(CKapDoc* pDoc, const CRTrussAr& aTrusses, const CRTrussAr& aCrossed,
                                         const CRHoistLoadLineAr& aRun)
{
    CArray<int, int> aCases;
    nGetCaseIds(aCases);
    const INT_PTR n = aCrossed.GetSize();
    std::vector<CGPoint> aMeet(static_cast<size_t>(n));
    std::vector<bool> aMeets(static_cast<size_t>(n));
    // All meeting points are found before any load is shared, because each truss also needs the
    // point of the one after it.
    for (INT_PTR d = 0; d < n; ++d)
        aMeets[size_t(d)] = bIntersectTruss(aCrossed.pGetTruss(d), aMeet[size_t(d)]);
    for (INT_PTR d = 0; d < n; ++d)
    {
        CRTruss* pTruss = aCrossed.pGetTruss(d);
        if (!aMeets[size_t(d)])
            continue;
        const CGPoint pt = aMeet[size_t(d)];
        auto* pRecord = new CRHoistLoadData;
        pRecord->vInitCases(aCases);
        auto vAddHalf = [&](INT_PTR k) {
            for (INT_PTR c = 0; c < aCases.GetSize(); ++c)
                pRecord->vAddValue(aCases[c], dGetHalfLoad(aMeet[size_t(k)], pt, aRun, aCases[c]));
        };
        auto vAddEnd = [&](const CGPoint& ptEnd) {
            CArray<CGLine, const CGLine&> aSegments;
            CArray<int, int> aAtTruss;
            aSegments.Add(CGLine(pt, ptEnd));
            aAtTruss.Add(0);
            vExtendIntervals(pDoc, ptEnd, aTrusses, aSegments, aAtTruss);
            // The flag of the last stretch decides for the whole chain whether it is shared with
            // another truss.
            const bool bAtTruss = aAtTruss.GetSize() > 0 && aAtTruss[aAtTruss.GetSize() - 1] != 0;
            for (INT_PTR c = 0; c < aCases.GetSize(); ++c)
                pRecord->vAddValue(aCases[c], dGetEndLoad(aSegments, bAtTruss, aRun, aCases[c]));
        };
        // A single crossed truss is both first and last, so it takes both ends and no halves.
        if (d > 0)
            vAddHalf(d - 1);
        else
            vAddEnd(m_ptStart);
        if (d == n - 1)
            vAddEnd(m_ptEnd);
        else
            vAddHalf(d + 1);
        CGPoint o;
        pTruss->GetOutlinePnt(o, 0, -1);
        pRecord->m_dPosition = kvhoisttrusses::dPlan(o, pt);
        pRecord->m_bEnd = d == 0 || d == n - 1 ? 1 : 0;
        vCopyAttributes(*pRecord);
        vStoreTrussLoad(pTruss, pRecord);
    }
}

// Gives each truss the line runs along a record with a start and an end value per case, in the
// truss's own direction. Positions are plan distances from the start of the truss's extent.
void CRHoistLoadLine::vDistributeAlong(const CRTrussAr& aAlong, const CRHoistLoadLineAr& aRun)
{
    CArray<int, int> aCases;
    nGetCaseIds(aCases);
    const double dLine = ::dGetAngle(m_ptStart, m_ptEnd);
    for (INT_PTR k = 0; k < aAlong.GetSize(); ++k)
    {
        CRTruss* pTruss = aAlong.pGetTruss(k);
        CGLine overlap, extent;
        if (!bIsAlong(pTruss, overlap))
            continue;
        pTruss->GetExtentLine(extent);
        const bool bOpposite = !kvhoisttrusses::bSameDir(extent.dGetAngle(), dLine, 0.005);
        auto* pRecord = new CRParallelLoadData;
        pRecord->vInitCases(aCases);
        // End values are added in the order of aCases, so index c means the same case in both
        // value arrays.
        for (INT_PTR c = 0; c < aCases.GetSize(); ++c)
            pRecord->m_aEndValues.Add(CRCaseLoad{aCases[c], 0.0});
        double s0 = kvhoisttrusses::dPlan(extent.m_ptStart, overlap.m_ptStart);
        double s1 = kvhoisttrusses::dPlan(extent.m_ptStart, overlap.m_ptEnd);
        for (INT_PTR c = 0; c < aCases.GetSize(); ++c)
        {
            double a = dGetValueAt(overlap.m_ptStart, aRun, aCases[c]);
            double b = dGetValueAt(overlap.m_ptEnd, aRun, aCases[c]);
            if (bOpposite)
                std::swap(a, b);
            pRecord->m_aCaseLoads[c].m_dValue = a;
            pRecord->m_aEndValues[c].m_dValue = b;
        }
        // Positions must turn together with the values. If the overlap runs from 4000 back to 1000
        // with 300 falling to 100, the record starts at 1000 with 100 and ends at 4000 with 300.
        if (bOpposite)
            std::swap(s0, s1);
        pRecord->m_dPosition = s0;
        pRecord->m_dEndPosition = s1;
        vCopyAttributes(*pRecord);
        vStoreTrussLoad(pTruss, pRecord);
    }
}

// Builds the records anew from the current geometry. Clearing comes first, so a truss the line no
// longer touches does not keep an old load.
void CRHoistLoadLine::vRebuildTrussMap(const CRTrussAr& aTrusses, const CRHoistLoadLineAr& aRun, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    vClearTrussLoads();
    CRTrussAr aAlong, aCrossed;
    vFindTrusses(pDoc, aTrusses, aAlong, aCrossed);
    vDistributeCrossed(pDoc, aTrusses, aCrossed, aRun);
    vDistributeAlong(aAlong, aRun);
}

// Places stations from one end of the line to the other, evenly spaced and no farther apart than
// the greatest spacing, give or take 0.1. A length of 2000 with a spacing of 600 gives steps of
// 500; a length of 1800 keeps 600.
void CRRovingLoadLine::vRebuildTrussMap(const CRTrussAr& /*aTrusses*/, const CRHoistLoadLineAr& /*aRun*/,
                                        CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        pDoc = m_pDoc != nullptr ? m_pDoc : pGetActiveDoc();
    vClearTrussLoads();
    const double L = kvhoisttrusses::dPlan(m_ptStart, m_ptEnd);
    const double s = pDoc != nullptr ? pDoc->pGetRovingLoadData()->m_dMaxSpacing : 600.0;
    // The document's roving load takes precedence; the line's own load serves only when there is
    // no document.
    const CRMovingLoad load = pDoc != nullptr ? pDoc->pGetRovingLoadData()->m_Load : m_Load;
    auto vAdd = [&](double dPos) {
        auto* p = new CRRovingLoadData;
        p->m_dMovingDead = load.m_dDead;
        p->m_dMovingLive = load.m_dLive;
        p->m_nLevel = 0;
        p->m_dPosition = dPos;
        m_aRovingData.Add(p);
    };
    vAdd(0.0);
    // A line without length gets the one station at 0, not a second one on top of it.
    if (L <= 0.0)
        return;
    // A spacing of nothing would place stations without end.
    const int n = s > 0.0 ? int(std::floor(L / s)) : 0;
    if (n > 0)
    {
        // When the length is a multiple of the spacing the step is kept; otherwise one more step
        // brings it below the spacing.
        const double dStep = std::fabs(n * s - L) < 0.1 ? L / n : L / (n + 1);
        // Stops just short of L, so that rounding cannot add a station where the closing one goes.
        for (double x = dStep; x < L - 0.05; x += dStep)
            vAdd(x);
    }
    vAdd(L);
}

void CRHoistLoadLine::vApplyToTruss(CRTruss* pTruss, CStringArray& aPoints, CStringArray& aLines) const
{
    // Moving loads write no texts here, though their records can still be fetched through
    // vCollectLoadData.
    if (m_nType == TYPE_MOVING)
        return;
    if (const CRHoistLoadData* pRecord = pGetTrussLoad(pTruss))
        pRecord->vWriteText(m_nLevel, m_dShareFactor, m_strMark, aPoints, aLines);
}

// Roving stations belong to the owner truss alone, so the map by truss is not consulted. They are
// written with level 0 and a factor of 1.0, whatever the line's own settings are.
void CRRovingLoadLine::vApplyToTruss(CRTruss* pTruss, CStringArray& aPoints, CStringArray& aLines) const
{
    if (pTruss != m_pOwner)
        return;
    for (INT_PTR i = 0; i < m_aRovingData.GetSize(); ++i)
        m_aRovingData[i]->vWriteText(0, 1.0, m_strMark, aPoints, aLines);
}

// The list receives the line's own record, not a copy, so it is valid only until the loads are
// rebuilt or cleared.
void CRHoistLoadLine::vCollectLoadData(const CRTruss* pTruss, CRHoistLoadDataAr& aList) const
{
    if (CRHoistLoadData* pRecord = pGetTrussLoad(pTruss))
        aList.Add(pRecord);
}

void CRRovingLoadLine::vCollectLoadData(const CRTruss* pTruss, CRHoistLoadDataAr& aList) const
{
    if (pTruss != m_pOwner)
        return;
    for (INT_PTR i = 0; i < m_aRovingData.GetSize(); ++i)
        aList.Add(m_aRovingData[i]);
}

// Gathers the texts in the order of the document's lines. It reads the records as they stand, so
// the lines must have been rebuilt after the last change of geometry.
void vCollectHoistLoadTexts(CKapDoc* pDoc, CRTruss* pTruss, CStringArray& aPoints, CStringArray& aLines)
{
    if (pDoc == nullptr)
        return;
    CRHoistLoadLineAr* pLines = pDoc->pGetHoistLoadLineAr();
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
        if (CRHoistLoadLine* pLine = pLines->pGetAt(i))
            pLine->vApplyToTruss(pTruss, aPoints, aLines);
}
