/*
 * Braces ceilings by turning trusses and the runners that cross them into records, ordering these
 * across the trusses and cutting them into aisles at wide gaps and firewalls. For an aisle, the
 * SpanMax and end value decide between two paths: tie members in bays chosen by ply units, or
 * zig-zag ceiling braces, one set for a sub-run of limited length. The member dSpanMax carries the
 * current aisle's value into the choice and the bay selection, so it has to be set before either
 * is called. Tie members collect in the generated object, which is finished once after the last
 * aisle.
 */
#include "bracing/RTieBeamFactory.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/GeomFunc.h"
#include "designlink/TrussSpacing.h"
#include "truss/Truss.h"
#include "trussedit/WallGeometry.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

void CRTieBeamFactory::vBuildRunnerData(const CObArray& aTrusses, CGCArray<CRRunnerData>& aRecords)
{
    const CObArray* pBraces = m_pDoc != nullptr ? m_pDoc->pGetBraceAr() : nullptr;
    for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[t]);
        if (pTruss == nullptr)
            continue;
        auto* pRecord = new CRRunnerData(pTruss);
        aRecords.Add(pRecord);
        CGLine extent;
        pTruss->GetExtentLine(extent);
        for (INT_PTR b = 0; pBraces != nullptr && b < pBraces->GetSize(); ++b)
        {
            auto* pBrace = static_cast<CRBrace*>(pBraces->GetAt(b));
            if (pBrace == nullptr || pBrace->nGetType() != BRACE_RUNNER)
                continue;
            CGLine line;
            pBrace->GetLine(line);
            CGPoint ptCross;
            if (!extent.bIntersect(line, ptCross))
                continue;
            // The crossing sits at the runner's height there.
            ptCross.z = line.dGetZAt(ptCross);
            // Crossing and runner go in at the same index, so that the two arrays stay paired
            // while runners are gathered.
            const INT_PTR nAt = pRecord->nGetInsertIndex(ptCross);
            pRecord->arPnts.InsertAt(nAt, ptCross);
            pRecord->arBraces.InsertAt(nAt, pBrace);
        }
        if (pRecord->arPnts.GetSize() == 0)
        {
            // A truss no runner crosses gets no record. The record was added last, so it is taken
            // off the end of the list before it is deleted.
            aRecords.RemoveAt(aRecords.GetSize() - 1);
            delete pRecord;
            continue;
        }
        CGPointArray aEnds, aSupports;
        pTruss->vGetEndSupports(m_pDoc, aEnds, 0);
        pTruss->vGetSupportPnts(m_pDoc, &aEnds, aSupports);
        // Without two supports the record is kept with its crossings alone, and these retain the
        // runner heights.
        if (aSupports.GetSize() < 2)
            continue;
        aSupports.vSortSegments();
        CGPoint o;
        pTruss->GetOutlinePnt(o, 0, -1);
        const double a = pTruss->dGetAngle();
        // Support x values are distances along the truss from its outline point o, so they are
        // turned into plan points before they join the crossings.
        auto vInsertAt = [&](double x) {
            const CGPoint p = ptPolarPnt(o, x, a);
            pRecord->arPnts.InsertAt(pRecord->nGetInsertIndex(p), p);
        };
        vInsertAt(aSupports[0].x);
        if (aSupports.GetSize() > 3)
            vInsertAt(aSupports[aSupports.GetSize() - 1].x);
        const double z = dGetCeilingLevel(m_pDoc, pTruss);
        // Crossings and supports are brought to one level; this replaces the runner heights set
        // above.
        for (INT_PTR i = 0; i < pRecord->arPnts.GetSize(); ++i)
            pRecord->arPnts[i].z = z;
    }
}

void CRTieBeamFactory::vBuildAisles(const CGCArray<CRRunnerData>& aRecords, CGCArray<CRRunAr>& aAisles)
{
    CRRunAr aRun;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
        aRun.Add(aRecords[i]);
    if (aRun.GetSize() == 0)
        return;
    CRTruss* pFirst = aRun[0]->pTruss;
    // Origin and direction are fixed before sorting, because the swaps below may put another
    // record in front. Reading the truss without a test relies on vBuildRunnerData skipping null
    // trusses.
    const CGPoint o = *pFirst->pGetPnt(0);
    const double d = pFirst->dGetAngle() + 90.0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aRun.GetSize(); ++j)
            if (aRun[j]->dGetStation(o, d) < aRun[i]->dGetStation(o, d))
                std::swap(aRun[i], aRun[j]);
    vSplitAisle(aRun, aAisles);
}

void CRTieBeamFactory::vSplitAisle(const CRRunAr& aRun, CGCArray<CRRunAr>& aAisles)
{
    const INT_PTR n = aRun.GetSize();
    if (n == 0)
        return;
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < n; ++i)
        aTrusses.Add(aRun[i]->pTruss);
    // The 100 is slack over the usual spacing: with a common spacing of 600, neighbours up to 700
    // apart stay together and a gap of 1200 starts a new aisle.
    const double dLimit = dGetCommonSpacingOfTrusses(m_pDoc, aTrusses) + 100.0;
    auto* pAisle = new CRRunAr;
    pAisle->Add(aRun[0]);
    for (INT_PTR i = 1; i < n; ++i)
    {
        const CGLine gap(aRun[i]->GetRefPnt(), aRun[i - 1]->GetRefPnt());
        if (gap.dLength2D() > dLimit || bCrossesFirewall(gap, aRun[i - 1]->pTruss))
        {
            aAisles.Add(pAisle);
            pAisle = new CRRunAr;
        }
        pAisle->Add(aRun[i]);
    }
    // The last aisle has no gap after it to close it, so it is added here; it holds at least one
    // record.
    aAisles.Add(pAisle);
}

void CRTieBeamFactory::vChooseBays(const CRRunAr& aRun, CRBayList& aBays)
{
    int m = 0;
    double dStep = 0.0;
    if (!bGetBayCountAndStep(dSpanMax, nSumPlyUnits(aRun), m, dStep))
        return;
    const int n = (int)aRun.GetSize();
    // The first bay is sought half a step in, which centres the bays on the run. With 20
    // single-ply trusses and a step of 10, the targets 5 and 15 are reached at indices 4 and 14,
    // giving the entries (3, 5) and (13, 15).
    double p = dStep / 2.0;
    int c = 0;
    for (int i = 0; i < n && m > 0; ++i)
    {
        c += nGetPlyUnits(aRun[i]->pTruss);
        if (p < c || std::fabs(p - c) < 0.0005)
        {
            int e = nGetPartnerIndex(p, i);
            if (e < 0)
                e = 1;
            // At the end of the run there is no entry ahead, so the partner is taken from before
            // the bay: for i = 19 of 20 trusses the entry becomes (18, 17).
            aBays.push_back(std::make_pair(std::max(i - 1, 0), e < n ? e : i - 2));
            --m;
            p += dStep;
        }
    }
}

namespace kvtiebeam
{
constexpr double dBraceWidth = 114.0;
constexpr double dBraceDepth = 38.0;

bool bAbove(double a, double b) { return a > b && std::fabs(a - b) >= 0.0005; }

// How far the line from record i to record j leans off 45 degrees across
// the trusses.
double dDeviation(const CRRunnerData& ri, const CRRunnerData& rj)
{
    double c = 0.0;
    if (ri.arPnts.GetSize() >= 2 && rj.arPnts.GetSize() >= 2)
    {
        // Measured from the first point of one record to the second point of the other, the same
        // line that vCreateZigZagBraces uses for its first brace.
        const double d = ri.pTruss->dGetAngle() + 90.0;
        const double g = dGetAngle(ri.arPnts[0], rj.arPnts[1]);
        c = d - g;
        // Folds the difference into -90 to 90, as a line leans the same in both directions: -210
        // becomes 150, then -30, which is 15 off 45 degrees.
        while (c < -90.0)
            c += 360.0;
        while (c > 90.0)
            c -= 180.0;
    }
    return std::fabs(std::fabs(c) - 45.0);
}

// Half-way between the first record's truss and the line of the last.
CGPoint GetRunCentre(const CRRunnerData& first, const CRRunnerData& last)
{
    const CGPoint& p = *first.pTruss->pGetPnt(0);
    CGPoint q = p;
    CGLine lastLine;
    last.pTruss->GetLine(lastLine);
    // The second point lies on the last truss's line, straight across from p, so trusses shifted
    // lengthwise against each other do not skew the centre.
    iIntersectDirsPnt(p, last.pTruss->dGetAngle() + 90.0, lastLine.m_ptStart, lastLine.dGetAngle(), q);
    return CGPoint((p.x + q.x) / 2.0, (p.y + q.y) / 2.0, p.z);
}
} // namespace kvtiebeam

void CRTieBeamFactory::vGenerate(const CObArray& aTrusses, CObArray& aNotAssigned)
{
    CGCArray<CRRunnerData> aRecords;
    vBuildRunnerData(aTrusses, aRecords);
    CGCArray<CRRunAr> aAisles;
    vBuildAisles(aRecords, aAisles);
    for (INT_PTR i = 0; i < aAisles.GetSize(); ++i)
    {
        const CRRunAr& aAisle = *aAisles[i];
        // Must come before the choice below, since bUseTieMembers and vChooseBays read the member.
        dSpanMax = aAisle.dGetSpanMax(m_pDoc);
        if (bUseTieMembers(aAisle.dGetEndValue()))
        {
            vPlaceTieMembers(aAisle);
            continue;
        }
        CGCArray<CRRunAr> aSubRuns;
        // Only the zig-zag path is cut by length; tie members are laid out over the whole aisle.
        aAisle.vSplitByLength(aSubRuns);
        for (INT_PTR k = 0; k < aSubRuns.GetSize(); ++k)
            vPlaceCeilingBraces(*aSubRuns[k], aNotAssigned);
    }
    generated.vFinish();
}

bool CRTieBeamFactory::bUseTieMembers(double dEndValue) const
{
    using kvtiebeam::bAbove;
    const double S = dSpanMax;
    if (bAbove(S, 15000.0) && bAbove(dEndValue, 450.0))
        return true;
    // Between 13500 and 15000 the end value decides: at 14000, an end value of 400 is class 2 and
    // gets tie members, while 500 is class 1 and gets braces.
    return S > 13500.0 && bIsLongOrHighSpan(S, dEndValue) && nClassifySpan(S, dEndValue) == 2;
}

void CRTieBeamFactory::vPlaceCeilingBraces(const CRRunAr& aSubRun, CObArray& aNotAssigned)
{
    const INT_PTR n = aSubRun.GetSize();
    if (n < 2)
    {
        aSubRun.vAddToNotAssigned(aNotAssigned);
        return;
    }
    std::vector<INT_PTR> aPartner((size_t)n, -1);
    for (INT_PTR i = 0; i < n; ++i)
    {
        double dBest = 0.0;
        for (INT_PTR j = i + 1; j < n; ++j)
        {
            const double d = kvtiebeam::dDeviation(*aSubRun[i], *aSubRun[j]);
            // Partners are sought ahead only, so the last record has none. The strict comparison
            // keeps the nearer entry when two lean equally well.
            if (aPartner[(size_t)i] < 0 || d < dBest)
            {
                aPartner[(size_t)i] = j;
                dBest = d;
            }
        }
    }
    const CGPoint ptCentre = kvtiebeam::GetRunCentre(*aSubRun[0], *aSubRun[n - 1]);
    INT_PTR nChosen = -1;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        if (aPartner[(size_t)i] < 0)
            continue;
        // Of the best-leaning pairs, the one closest to the middle of the sub-run is braced; the
        // others are dropped.
        const double d = kvtiebeam::GetRunCentre(*aSubRun[i], *aSubRun[aPartner[(size_t)i]]).dDist(ptCentre);
        if (nChosen < 0 || d < dNearest)
        {
            nChosen = i;
            dNearest = d;
        }
    }
    if (nChosen < 0)
    {
        aSubRun.vAddToNotAssigned(aNotAssigned);
        return;
    }
    vCreateZigZagBraces(*aSubRun[nChosen], *aSubRun[aPartner[(size_t)nChosen]]);
}

void CRTieBeamFactory::vCreateZigZagBraces(const CRRunnerData& a, const CRRunnerData& b)
{
    const INT_PTR n = a.arPnts.GetSize();
    // Points are matched by index, so both records need the same number of them, and at least two.
    if (n != b.arPnts.GetSize() || n <= 1)
        return;
    const CRRunnerData* pFrom = &a;
    const CRRunnerData* pTo = &b;
    for (INT_PTR k = 1; k < n; ++k)
    {
        auto* pBrace = new CRBrace(BRACE_CEILING, pFrom->arPnts[k - 1], pTo->arPnts[k]);
        pBrace->vSetSize(kvtiebeam::dBraceWidth, kvtiebeam::dBraceDepth);
        vAddBrace(pBrace);
        // Swapping the sides makes the next brace start where this one ended; three points give
        // two braces.
        std::swap(pFrom, pTo);
    }
}

void CRTieBeamFactory::vPlaceTieMembers(const CRRunAr& aAisle)
{
    CRBayList aBays;
    vChooseBays(aAisle, aBays);
    const int n = (int)aAisle.GetSize();
    for (const auto& [b, p] : aBays)
    {
        // A bay needs an entry on both sides, so the last usable index is n - 2.
        if (b < 0 || b >= n - 1)
            continue;
        vPlaceTieMemberPair(*aAisle[b], *aAisle[b + 1]);
        const double g = dGetClearDistance(aAisle[b]->pTruss, aAisle[b + 1]->pTruss);
        // A second pair is added when the clear distance is small for the span: at a SpanMax of
        // 16000 a distance of 600 qualifies (12000), one of 900 does not (18000).
        if (dSpanMax > 20.0 * g && b != (int)aBays.size() && p >= 0 && p < n)
        {
            // The second pair adjoins the first on the partner's side: (3, 5) gives 3-4 and 4-5,
            // and (18, 17) gives 18-19 and 17-18.
            if (b < p)
                vPlaceTieMemberPair(*aAisle[b + 1], *aAisle[p]);
            else
                vPlaceTieMemberPair(*aAisle[p], *aAisle[b]);
        }
    }
}

void CRTieBeamFactory::vPlaceTieMemberPair(const CRRunnerData& a, const CRRunnerData& b)
{
    // A record without two points has no face to lay a member along.
    if (a.arPnts.GetSize() < 2)
        return;
    // The member lies on the face of the first truss that looks towards the second, so the order
    // of the arguments decides which truss carries it.
    const CGLine face = a.GetFaceLine(b.GetRefPnt());
    generated.vAddBracingMemberAtLevel(face, a.pTruss, b.pTruss);
}
