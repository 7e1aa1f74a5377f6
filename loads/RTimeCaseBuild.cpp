// Building the time cases of a lift: the hoist positions of the load lines,
// the cases of a run with their shared point loads, the trusses that carry
// them down the load transfer, the cases where loads rest on supports, the
// positions the design program chose, merging, drawing and the design-file
// records.

#include "loads/RTimeCase.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

#include <cmath>

namespace kvtimecases
{
// Positions closer than this in plan stand at one point.
constexpr double dSamePoint = 0.5;
// Under the 2021 hoist design, places along equal trusses this close match.
constexpr double dSamePlace = 20.0;
constexpr int nPenWidth = 15;

// Compares pointers, so two trusses of the same design count as different members.
bool bHasTruss(const CRTrussAr& a, const CRTruss* pTruss)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i) == pTruss)
            return true;
    return false;
}

// Drops null as well as repeats, so sets filled through it can be walked without a null test.
void vAddOnce(CRTrussAr& a, CRTruss* pTruss)
{
    if (pTruss != nullptr && !bHasTruss(a, pTruss))
        a.Add(pTruss);
}

// The point in the truss's own frame: from its extreme outline point 0,
// turned by its angle, so that equal trusses compare by place along them.
CGPoint ptInTruss(CRTruss* pTruss, const CGPoint& p)
{
    CGPoint ptOrigin;
    pTruss->GetExtremePnt(ptOrigin, 0);
    // Turning by minus the truss's angle lays it along x. With point 0 at (1000, 500) and the
    // truss running square to the x axis, a point at (1000, 2500) becomes (2000, 0), as it would
    // on an equal truss elsewhere.
    return ptRotatedAbout(CGPoint(0, 0), CGPoint(p.x - ptOrigin.x, p.y - ptOrigin.y), -pTruss->dGetAngle());
}

double dPositionOn(CRTruss* pTruss, const CGPoint& p)
{
    CGPoint ptStart;
    pTruss->GetOutlinePnt(ptStart, 0, -1);
    return ptStart.dDist(p);
}

// The stations of a segment at the spacing: steps of L / n when n whole
// steps fit within 0.1, else of L / (n + 1).
void vStations(const CGPoint& a, const CGPoint& b, double s, CGPointArray& aPnts)
{
    const double L = a.dDist(b);
    aPnts.Add(a);
    // A spacing of zero or less, or one longer than the segment, gives n = 0 and leaves just the
    // two ends.
    const int n = s > 0.0 ? int(std::floor(L / s)) : 0;
    if (n > 0)
    {
        // With s = 300, a length of 1200 gives steps of 300, while 1000 holds three whole steps
        // with 100 over and is cut into four of 250. Dividing the length evenly avoids a short
        // last step.
        const double dStep = std::fabs(n * s - L) < 0.1 ? L / n : L / (n + 1);
        const double dAngle = dGetAngle(a, b);
        // Stopping 0.05 short of the end keeps rounding in the running sum from placing a station
        // on top of b, which is added separately below.
        for (double x = dStep; x < L - 0.05; x += dStep)
        {
            CGPoint p = a;
            vPolarPnt(a, x, dAngle, p);
            p.z = a.z;
            aPnts.Add(p);
        }
    }
    // A segment of no length yields its one point once.
    if (L > 0.0)
        aPnts.Add(b);
}

// From the point by the distance towards the target, onto the segment.
CGPoint ptBackOnSegment(const CGLine& segment, const CGPoint& p, const CGPoint& ptTowards, double dDist)
{
    CGPoint q = p;
    vPolarPnt(p, dDist, dGetAngle(p, ptTowards), q);
    q = segment.GetFootPnt(q);
    // The height is taken from p, whatever the foot point carries.
    q.z = p.z;
    return q;
}

bool bLineMeetsTruss(CRHoistLoadLine* pLine, CRTruss* pTruss)
{
    CGPoint pt;
    return bSegmentCrossesTruss(pLine->GetLine(), pTruss, pt);
}

// Where a line crosses the truss's extent line.
bool bCrossesExtent(CRHoistLoadLine* pLine, CRTruss* pTruss, CGPoint& pt)
{
    CGLine extent;
    return pLine->GetLine().bIntersect(pTruss->GetExtentLine(extent), pt);
}

// The 1-based place of each point load of the list whose truss is in the
// group, in the list's order, and the group sorted by the place of each
// truss's first load (trusses without one last, in their order).
void vOrderGroup(const CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*>& aLoads, const CRTrussAr& aGroup,
                 CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*>& aOwn, CRTrussAr& aSorted)
{
    // vWriteTasks numbers the loads from 1 by their index in aOwn and writes the points from the
    // same array, so a task number finds its point by this order.
    for (INT_PTR i = 0; i < aLoads.GetSize(); ++i)
        if (aLoads[i] != nullptr && bHasTruss(aGroup, aLoads[i]->m_pTruss))
            aOwn.Add(aLoads[i]);
    // Loaded trusses first, then the rest of the group: with loads on B, A, B and a group A, B, C
    // the order becomes B, A, C.
    for (INT_PTR i = 0; i < aOwn.GetSize(); ++i)
        vAddOnce(aSorted, aOwn[i]->m_pTruss);
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        vAddOnce(aSorted, aGroup.pGetTruss(i));
}
} // namespace kvtimecases

// ---- Positions --------------------------------------------------------------

void CRTimeCaseDataAr::vDeleteAll()
{
    // The array does not do this on destruction. Pointers pass from one array to another by
    // Append, so the last holder alone may call it.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

bool CRTimeCaseData::bEqual(const CRTimeCaseData& other) const
{
    using namespace kvtimecases;
    if (std::fabs(m_dFactor - other.m_dFactor) >= 0.001)
        return false;
    if (m_pTruss == nullptr || other.m_pTruss == nullptr)
        return m_pTruss == other.m_pTruss;
    // Places on different trusses of one design are equal here when their local points lie less
    // than 20 apart, so equal trusses share one position. The load line is compared in neither
    // branch.
    if (bUseHoistDesign2021())
        return m_pTruss->m_strDesignName.CompareNoCase(other.m_pTruss->m_strDesignName) == 0 &&
               ptInTruss(m_pTruss, m_Pnt).dDist(ptInTruss(other.m_pTruss, other.m_Pnt)) < dSamePlace;
    return m_pTruss == other.m_pTruss && m_Pnt.dDist(other.m_Pnt) <= dSamePoint;
}

void CRTimeCaseData::vAddPointLoad(double dShare, CRTimeCase* pCase) const
{
    if (pCase == nullptr || m_pLine == nullptr)
        return;
    auto* pLoad = new CRTimeCasePointLoad;
    // The position's factor scales the share: a share of 0.5 at factor 0.75 puts on 0.375 of the
    // moving load.
    pLoad->vSetLoad(dShare * m_dFactor, m_pLine->m_Load);
    pLoad->m_dPosition = m_pTruss != nullptr ? kvtimecases::dPositionOn(m_pTruss, m_Pnt) : 0.0;
    pLoad->m_pTruss = m_pTruss;
    pLoad->m_pLine = m_pLine;
    pLoad->m_Pnt = m_Pnt;
    pCase->vAddPointLoad(pLoad);
}

void CRTimeCaseRovingData::vAddTruss(CRTruss* pTruss) { m_aTrusses.Add(pTruss); }

CRTimeCaseRovingLoad* CRTimeCaseRovingData::pNewPointLoad() const
{
    auto* pLoad = new CRTimeCaseRovingLoad;
    pLoad->m_aTrusses.Copy(m_aTrusses);
    return pLoad;
}

void vRemoveDuplicates(CRTimeCaseDataAr& aPositions)
{
    // Going from the back leaves the lower indices valid after a removal and lets the first of
    // several equal positions survive, which keeps the order of the run. The element is deleted
    // here, so the array must own it.
    for (INT_PTR i = aPositions.GetSize() - 1; i > 0; --i)
    {
        CRTimeCaseData* p = aPositions[i];
        for (INT_PTR k = 0; k < i; ++k)
            if (p != nullptr && aPositions[k] != nullptr && p->bEqual(*aPositions[k]))
            {
                delete p;
                aPositions.RemoveAt(i);
                break;
            }
    }
}

void vSortByDistance(CRTimeCaseDataAr& aPositions, const CGPoint& p)
{
    // Elements must not be null here, unlike in vRemoveDuplicates.
    for (INT_PTR i = 0; i < aPositions.GetSize(); ++i)
        for (INT_PTR k = i + 1; k < aPositions.GetSize(); ++k)
            if (aPositions[k]->m_Pnt.dDist(p) < aPositions[i]->m_Pnt.dDist(p))
            {
                CRTimeCaseData* pSwap = aPositions[i];
                aPositions[i] = aPositions[k];
                aPositions[k] = pSwap;
            }
}

// ---- Positions of a load line -----------------------------------------------

CRTimeCaseData* CRHoistLoadLine::pNewTimeCaseData() const { return new CRTimeCaseData; }

CRTimeCaseData* CRRovingLoadLine::pNewTimeCaseData() const { return new CRTimeCaseRovingData; }

int CRHoistLoadLine::nFindTrusses(const CRTrussAr& aCrossed, CRTimeCaseDataAr& aList)
{
    int nMade = 0;
    for (INT_PTR i = 0; i < aCrossed.GetSize(); ++i)
    {
        CRTruss* pTruss = aCrossed.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        CGLine extent;
        pTruss->GetExtentLine(extent);
        CGPoint pt;
        // pt holds the crossing only when the result is not 0.
        if (iIntersectLines(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y, extent.m_ptStart.x, extent.m_ptStart.y,
                            extent.m_ptEnd.x, extent.m_ptEnd.y, pt.x, pt.y) == 0)
            continue;
        CRTimeCaseData* pData = pNewTimeCaseData();
        pData->m_pLine = this;
        pData->m_pTruss = pTruss;
        pData->m_Pnt = pt;
        pData->m_bAlong = 0;
        aList.Add(pData);
        ++nMade;
    }
    return nMade;
}

int CRRovingLoadLine::nFindTrusses(const CRTrussAr&, CRTimeCaseDataAr&)
{
    // A roving load lies along its truss and crosses none.
    return 0;
}

void CRHoistLoadLine::vSplitLoad(CKapDoc* pDoc, CRTruss* pTruss, CRTimeCaseDataAr& aList)
{
    CGLine overlap;
    if (pTruss == nullptr || !bIsAlong(pTruss, overlap))
        return;
    CGPointArray aStations;
    // The stations are laid on the overlap that bIsAlong reports, not on the whole line.
    GetBandPnts(pDoc, overlap, aStations);
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
    {
        CRTimeCaseData* pData = pNewTimeCaseData();
        pData->m_pLine = this;
        pData->m_pTruss = pTruss;
        pData->m_Pnt = aStations[i];
        pData->m_bAlong = 1;
        aList.Add(pData);
    }
}

void CRHoistLoadLine::GetBandPnts(CKapDoc*, const CGLine& segment, CGPointArray& aPnts)
{
    kvtimecases::vStations(segment.m_ptStart, segment.m_ptEnd, m_dParallelSpacing, aPnts);
}

void CRRovingLoadLine::GetBandPnts(CKapDoc* pDoc, const CGLine& segment, CGPointArray& aPnts)
{
    if (pDoc == nullptr)
        pDoc = m_pDoc != nullptr ? m_pDoc : pGetActiveDoc();
    // The spacing comes from the given document, else the line's own, else the active one; 600
    // applies when there is none.
    const double s = pDoc != nullptr ? pDoc->pGetRovingLoadData()->m_dMaxSpacing : 600.0;
    kvtimecases::vStations(segment.m_ptStart, segment.m_ptEnd, s, aPnts);
    // Without an owner there are no bearing widths to ask for, so the plain stations stand.
    if (aPnts.GetSize() < 2 || m_pOwner == nullptr)
        return;
    // The first and last stations of a roving load belong on the bearings.
    CGPoint ptEnd = aPnts[aPnts.GetSize() - 1];
    const double dEndHalf = m_pOwner->dGetBearingHalfWidth(pDoc, ptEnd);
    CGPoint ptLast = aPnts[aPnts.GetSize() - 1];
    if (dEndHalf > 0.0)
        ptLast = kvtimecases::ptBackOnSegment(segment, ptEnd, segment.m_ptStart, dEndHalf);
    CGPoint ptStart = aPnts[0];
    const double dStartHalf = m_pOwner->dGetBearingHalfWidth(pDoc, ptStart);
    CGPoint ptFirst = aPnts[0];
    if (dStartHalf > 0.0)
        ptFirst = kvtimecases::ptBackOnSegment(segment, ptStart, segment.m_ptEnd, dStartHalf);
    // The inner stations are spaced between the pulled-in points. With a segment of 3000, both
    // half widths 50 and a spacing of 600, the stretch of 2900 is cut into five steps of 580: 50,
    // 630, 1210, 1790, 2370, 2950. The ends are then set back below, giving 0 and 3000 with 630 to
    // 2370 between them.
    if (dEndHalf > 0.0 || dStartHalf > 0.0)
    {
        aPnts.RemoveAll();
        kvtimecases::vStations(ptFirst, ptLast, s, aPnts);
    }
    // Pulling in both ends may leave a single station, which is kept as it is.
    if (aPnts.GetSize() < 2)
        return;
    // An end without a bearing width loses its station. With neither width known, stations from 0
    // to 3000 in steps of 600 shrink to 600 to 2400, and a mere pair of ends leaves none.
    if (dEndHalf > 0.0)
        aPnts[aPnts.GetSize() - 1] = ptEnd;
    else
        aPnts.RemoveAt(aPnts.GetSize() - 1);
    if (dStartHalf > 0.0)
        aPnts[0] = ptStart;
    else
        aPnts.RemoveAt(0);
}

void CRHoistLoadLine::vGetShares(bool bFirst, bool bLast, double& dMain, double& dNeighbour) const
{
    double f = m_dShareFactor;
    // A full end sets f to 1, which leaves nothing for its neighbour.
    if ((bFirst && m_bFullFirst != 0) || (bLast && m_bFullLast != 0))
        f = 1.0;
    // What f leaves over is split between two neighbours: f = 0.5 keeps 0.5 on the middle position
    // and gives 0.25 to either side.
    dNeighbour = (1.0 - f) / 2.0;
    // An end position has one neighbour, so the other half stays with the main load: f = 0.5 gives
    // 0.75 and 0.25. The shares of a case thus add up to 1. A sole position takes the whole load,
    // whatever dNeighbour says.
    if (bFirst && bLast)
        dMain = 1.0;
    else if (bFirst || bLast)
        dMain = 1.0 - dNeighbour;
    else
        dMain = f;
}

void CRHoistLoadLine::vCollectTimeCases(CKapDoc* pDoc, CRTimeCaseDataAr& aList)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr aAlong, aCrossed;
    vFindTrusses(pDoc, *pDoc->pGetTrussAr(), aAlong, aCrossed);
    CRTimeCaseDataAr aOwn;
    nFindTrusses(aCrossed, aOwn);
    for (INT_PTR i = 0; i < aAlong.GetSize(); ++i)
        vSplitLoad(pDoc, aAlong.pGetTruss(i), aOwn);
    // Crossings and stations come from separate passes. Sorting them by distance from the line's
    // start puts them in the order of travel, on which the neighbour shares in vCreateTimeCases
    // depend.
    vSortByDistance(aOwn, m_ptStart);
    // Append copies the pointers, so the positions now belong to aList and are not deleted here.
    aList.Append(aOwn);
}

// ---- Time cases of a run ----------------------------------------------------

void vCreateTimeCases(CRTimeCaseDataAr& aPositions, CRTimeCaseAr& aCases)
{
    const INT_PTR n = aPositions.GetSize();
    for (INT_PTR k = 0; k < n; ++k)
    {
        const CRTimeCaseData* pData = aPositions[k];
        if (pData == nullptr || pData->m_pLine == nullptr)
            continue;
        auto* pCase = new CRTimeCase;
        pCase->m_bAlong = pData->m_bAlong;
        pCase->m_pLine = pData->m_pLine;
        pCase->m_bRoving = pData->m_pLine->bIsRoving() ? 1 : 0;
        aCases.Add(pCase);
        double dMain = 1.0, dNeighbour = 0.0;
        // First and last refer to the whole list, not to a line, so a line's last position shares
        // its load with the first one of the next line in the path.
        pData->m_pLine->vGetShares(k == 0, k == n - 1, dMain, dNeighbour);
        pData->vAddPointLoad(dMain, pCase);
        // A main share within 0.01 of the whole makes no neighbour loads, so a full position gives
        // a case with one point load.
        if (std::fabs(dMain - 1.0) >= 0.01)
        {
            // The neighbour adds the load itself and so brings its own truss, point, line and
            // factor.
            if (k > 0 && aPositions[k - 1] != nullptr)
                aPositions[k - 1]->vAddPointLoad(dNeighbour, pCase);
            if (k < n - 1 && aPositions[k + 1] != nullptr)
                aPositions[k + 1]->vAddPointLoad(dNeighbour, pCase);
        }
    }
}

void CRHoistLoadLineAr::vBuildTimeCases(CKapDoc* pDoc, CRTimeCaseAr& aCases)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    // aCases may already hold cases of other runs; the passes below start at nFirst to leave those
    // as they are.
    const INT_PTR nFirst = aCases.GetSize();
    CArray<CRChainPath*, CRChainPath*> aPaths;
    vSortIntoPaths(*this, aPaths);
    for (INT_PTR p = 0; p < aPaths.GetSize(); ++p)
    {
        CRTimeCaseDataAr aPositions;
        const CRChainPath& path = *aPaths[p];
        for (INT_PTR i = 0; i < path.GetSize(); ++i)
        {
            CRTimeCaseDataAr aLine;
            path[i].pLine->vCollectTimeCases(pDoc, aLine);
            // The positions were sorted from the line's start. A line walked against its direction
            // needs them the other way round, or the positions where two lines join would not
            // stand next to each other.
            if (path[i].bReversed)
                for (INT_PTR a = 0, b = aLine.GetSize() - 1; a < b; ++a, --b)
                {
                    CRTimeCaseData* pSwap = aLine[a];
                    aLine[a] = aLine[b];
                    aLine[b] = pSwap;
                }
            aPositions.Append(aLine);
        }
        // Two lines that meet at a truss can both report the place, and a double would then be
        // taken for its own neighbour.
        vRemoveDuplicates(aPositions);
        vCreateTimeCases(aPositions, aCases);
        // The cases hold copied values and pointers to lines and trusses, none to the positions,
        // which can go now.
        aPositions.vDeleteAll();
        delete aPaths[p];
    }
    CRTimeCaseDataAr aSupports;
    for (INT_PTR i = nFirst; i < aCases.GetSize(); ++i)
    {
        CRTimeCase* pCase = aCases.pGetCase(i);
        // The run comes first because vUpdateTrussSets walks m_aRuns, and the sets must stand
        // before vCollectSupportCases reads them.
        pCase->vAddRun(this, false);
        pCase->vUpdateTrussSets(aTrusses, false);
        pCase->vCollectSupportCases(aSupports);
    }
    // Several cases can report the same support, so the list is cleared of repeats across the
    // whole run, not per case.
    vRemoveDuplicates(aSupports);
    const INT_PTR nSupportFirst = aCases.GetSize();
    vCreateTimeCases(aSupports, aCases);
    aSupports.vDeleteAll();
    // The support cases get their sets in the final mode and are not asked for supports of their
    // own, so the building stops after this one extra round.
    for (INT_PTR i = nSupportFirst; i < aCases.GetSize(); ++i)
    {
        CRTimeCase* pCase = aCases.pGetCase(i);
        pCase->vAddRun(this, false);
        pCase->vUpdateTrussSets(aTrusses, true);
    }
}

// ---- Point loads --------------------------------------------------------------

void CRTimeCasePointLoad::vSetLoad(double dShare, const CRMovingLoad& load)
{
    m_dDeadLoad = dShare * load.m_dDead;
    m_dLiveLoad = dShare * load.m_dLive;
    // The circle's area follows the share: 1.0 gives radius 100, 0.25 gives 50. The lower bound
    // keeps a negative share out of the root.
    m_nRadius = int(100.0 * std::sqrt(std::max(0.0, dShare)));
}

CString CRTimeCasePointLoad::strText() const
{
    CString strText;
    // Without a line the level is 0 and the mark empty, so the text keeps its five fields.
    strText.Format("%.2f,%.2f,%.2f,%d,%s", m_dPosition, m_dDeadLoad, m_dLiveLoad,
                   m_pLine != nullptr ? int(m_pLine->m_nLevel) : 0,
                   m_pLine != nullptr ? (LPCTSTR)m_pLine->m_strMark : "");
    return strText;
}

bool CRTimeCaseRovingLoad::bIsOnOther(const CRTruss* pTruss) const
{
    return m_aTrusses.GetSize() > 0 && pTruss != m_pTruss && kvtimecases::bHasTruss(m_aTrusses, pTruss);
}

bool CRTimeCaseRovingLoad::bAffects(const CRTruss* pTruss) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pTruss == nullptr || pTruss == nullptr || pDoc == nullptr)
        return false;
    CRTrussAr aPartners;
    m_pTruss->vGetLoadPartners(*pDoc->pGetTrussAr(), aPartners);
    // A truss is affected when it is a load partner of the loaded truss, unless the roving load
    // may itself stand on it: such a truss is another place for the load, not a support of it.
    return kvtimecases::bHasTruss(aPartners, pTruss) && !bIsOnOther(pTruss);
}

// ---- Truss sets ---------------------------------------------------------------

bool CRTimeCase::bIsSupporting(const CRTruss* pTruss) const { return kvtimecases::bHasTruss(m_aSupporting, pTruss); }

bool CRTimeCase::bIsLoaded(const CRTruss* pTruss) const { return kvtimecases::bHasTruss(m_aLoaded, pTruss); }

void CRTimeCase::vUpdateTrussSets(CRTrussAr& aTrusses, bool bFinal)
{
    using namespace kvtimecases;
    // The sets are rebuilt from nothing, so the method can run again on the same case. m_aBearing
    // is freed along with m_aSupporting because the two share their index.
    m_aLoaded.RemoveAll();
    m_aSupporting.RemoveAll();
    for (INT_PTR i = 0; i < m_aBearing.GetSize(); ++i)
        delete m_aBearing[i];
    m_aBearing.RemoveAll();
    for (const auto* pList : {&m_aPointLoads, &m_aFurtherLoads})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if ((*pList)[i] != nullptr)
                vAddOnce(m_aLoaded, (*pList)[i]->m_pTruss);
    // aWork holds the trusses whose supports are still to be found; below it also takes in trusses
    // that are not loaded themselves.
    CRTrussAr aWork;
    aWork.Copy(m_aLoaded);
    // In the final mode the trusses with point loads are the whole starting set.
    if (bUseHoistDesign2021() && !bFinal)
    {
        if (m_bRoving != 0)
            for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            {
                CRTruss* pTruss = aTrusses.pGetTruss(i);
                if (pTruss == nullptr || !pTruss->bHasRovingLoad())
                    continue;
                // A truss with a roving load whose design is loaded joins the search for supports,
                // without being marked as loaded at this point.
                for (INT_PTR k = 0; k < m_aLoaded.GetSize(); ++k)
                    if (m_aLoaded.pGetTruss(k)->m_strDesignName.CompareNoCase(pTruss->m_strDesignName) == 0)
                    {
                        vAddOnce(aWork, pTruss);
                        break;
                    }
            }
        if (m_pLine != nullptr)
        {
            CArray<CRHoistLoadLine*, CRHoistLoadLine*> aLines;
            // A roving case looks at its own line, another case at the lines of its runs.
            if (m_bRoving != 0)
                aLines.Add(m_pLine);
            else
                for (INT_PTR r = 0; r < m_aRuns.GetSize(); ++r)
                    for (INT_PTR l = 0; m_aRuns[r] != nullptr && l < m_aRuns[r]->GetSize(); ++l)
                        aLines.Add(m_aRuns[r]->pGetAt(l));
            for (INT_PTR l = 0; l < aLines.GetSize(); ++l)
            {
                CRHoistLoadLine* pLine = aLines[l];
                for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
                {
                    CRTruss* pTruss = aTrusses.pGetTruss(i);
                    if (pTruss == nullptr || (m_bRoving != 0 && bIsSupporting(pTruss)))
                        continue;
                    bool bLoadFound = false;
                    // Matches by design name, so a twin of a loaded truss counts as found even
                    // where no load stands on it.
                    for (INT_PTR k = 0; k < m_aPointLoads.GetSize() && !bLoadFound; ++k)
                        bLoadFound = m_aPointLoads[k] != nullptr && m_aPointLoads[k]->m_pTruss != nullptr &&
                                     m_aPointLoads[k]->m_pTruss->m_strDesignName == pTruss->m_strDesignName;
                    if ((m_bRoving != 0 && !bLoadFound) || !bLineMeetsTruss(pLine, pTruss))
                        continue;
                    // A truss met by the case's own line and sharing a loaded design becomes
                    // loaded. Other trusses met by a line of the run are searched for supports
                    // without being loaded; a roving case leaves them out.
                    if (pLine == m_pLine && bLoadFound && !bIsSupporting(pTruss))
                    {
                        vAddOnce(m_aLoaded, pTruss);
                        vAddOnce(aWork, pTruss);
                    }
                    else if (m_bRoving == 0)
                        vAddOnce(aWork, pTruss);
                }
            }
        }
    }
    // Down the supports until a pass adds no new supporting truss; a truss
    // already supporting is not descended into again.
    while (aWork.GetSize() > 0)
    {
        CRTrussAr aNext;
        for (INT_PTR i = 0; i < aWork.GetSize(); ++i)
        {
            CRTruss* pBearing = aWork.pGetTruss(i);
            CRTrussAr aPartners;
            pBearing->vGetLoadPartners(aTrusses, aPartners);
            // vAddSupports strikes from aPartners what needs no further descent; what is left
            // forms the next level.
            vAddSupports(aPartners, pBearing);
            for (INT_PTR k = 0; k < aPartners.GetSize(); ++k)
                vAddOnce(aNext, aPartners.pGetTruss(k));
        }
        aWork.Copy(aNext);
    }
}

void CRTimeCase::vAddSupports(CRTrussAr& aPartners, CRTruss* pBearing)
{
    // From the back, as entries are removed on the way.
    for (INT_PTR i = aPartners.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* pPartner = aPartners.pGetTruss(i);
        const int nAt = iFindInArray(m_aSupporting, pPartner);
        if (nAt >= 0)
        {
            // A known support gains one more bearing truss and is not descended into again, which
            // also ends the search where trusses carry each other in a ring.
            kvtimecases::vAddOnce(*m_aBearing[nAt], pBearing);
            aPartners.RemoveAt(i);
            continue;
        }
        bool bAffected = false;
        // One affected point load is enough. A plain load affects whatever truss it is asked
        // about, while a roving load checks its partners, so this filter bites for roving loads.
        for (INT_PTR k = 0; k < m_aPointLoads.GetSize() && !bAffected; ++k)
            bAffected = m_aPointLoads[k] != nullptr && m_aPointLoads[k]->bAffects(pPartner);
        if (!bAffected)
        {
            aPartners.RemoveAt(i);
            continue;
        }
        // m_aSupporting and m_aBearing must grow together: vCollectSupportCases reads the bearing
        // list by the support's index.
        m_aSupporting.Add(pPartner);
        auto* pList = new CRTrussAr;
        pList->Add(pBearing);
        m_aBearing.Add(pList);
        // A loaded partner is recorded as a support but struck from the list, since it stood in
        // the first work list and its own supports are looked up from there.
        if (bIsLoaded(pPartner))
            aPartners.RemoveAt(i);
    }
}

void CRTimeCase::vCollectSupportCases(CRTimeCaseDataAr& aPositions) const
{
    using namespace kvtimecases;
    if (!bUseHoistDesign2021() || m_pLine == nullptr)
        return;
    for (INT_PTR u = 0; u < m_aSupporting.GetSize(); ++u)
    {
        CRTruss* pSupport = m_aSupporting.pGetTruss(u);
        if (m_bRoving == 0 && pSupport->bHasRovingLoad())
            continue;
        CGLine extent;
        pSupport->GetExtentLine(extent);
        const CRTrussAr& aBearing = *m_aBearing[u];
        for (INT_PTR b = 0; b < aBearing.GetSize(); ++b)
        {
            CRTruss* pBearing = aBearing.pGetTruss(b);
            CGPoint pt;
            // The place is where the bearing truss's direction, taken from its first point, meets
            // the support's extent line; without a meeting there is no position.
            if (!bIntersectSegmentRay(extent.m_ptStart, extent.m_ptEnd, pBearing->m_Pnt[0], pBearing->dGetAngle(), pt))
                continue;
            double dFactor = 1.0;
            const double L = pBearing->m_Pnt[0].dDist(pBearing->m_Pnt[1]);
            if (m_bRoving == 0 && L > 0.0)
            {
                CGPoint ptCross;
                // The case's own line is tried first, then the others of its runs; the first
                // crossing found decides the factor.
                bool bCrossed = bCrossesExtent(m_pLine, pBearing, ptCross);
                for (INT_PTR r = 0; r < m_aRuns.GetSize() && !bCrossed; ++r)
                    for (INT_PTR l = 0; m_aRuns[r] != nullptr && l < m_aRuns[r]->GetSize() && !bCrossed; ++l)
                    {
                        CRHoistLoadLine* pOther = m_aRuns[r]->pGetAt(l);
                        if (pOther != m_pLine)
                            bCrossed = bCrossesExtent(pOther, pBearing, ptCross);
                    }
                // The nearer the line crosses to the support, the larger the part that support
                // takes: with L = 6000 and the crossing 1500 away the factor is 0.75. Without a
                // crossing it stays 1.
                if (bCrossed)
                    dFactor = 1.0 - pt.dDist(ptCross) / L;
            }
            // The caller owns the new position and frees it through vDeleteAll.
            CRTimeCaseData* pData = m_pLine->pNewTimeCaseData();
            pData->m_pLine = m_pLine;
            pData->m_pTruss = pSupport;
            pData->m_Pnt = pt;
            pData->m_bAlong = 0;
            pData->m_dFactor = dFactor;
            aPositions.Add(pData);
        }
    }
}

// ---- Merging ------------------------------------------------------------------

bool CRTimeCase::bSharesRun(const CRTimeCase& other) const
{
    for (INT_PTR i = 0; i < m_aRuns.GetSize(); ++i)
        for (INT_PTR k = 0; k < other.m_aRuns.GetSize(); ++k)
            if (m_aRuns[i] == other.m_aRuns[k])
                return true;
    return false;
}

bool CRTimeCase::bCanMergeShared(const CRTimeCase& other) const
{
    // Cases of one run put the same moving load at different places, so they are not joined.
    if (bSharesRun(other) || (bUseHoistDesign2021() && (m_bRoving != 0 || other.m_bRoving != 0)))
        return false;
    for (INT_PTR i = 0; i < m_aSupporting.GetSize(); ++i)
        if (other.bIsSupporting(m_aSupporting.pGetTruss(i)))
            return true;
    return false;
}

bool CRTimeCase::bCanMergeDisjoint(const CRTimeCase& other) const
{
    if (m_bAlong != 0 || other.m_bAlong != 0 || bSharesRun(other) ||
        (bUseHoistDesign2021() && (m_bRoving != 0 || other.m_bRoving != 0)))
        return false;
    bool bSharedLoaded = false;
    for (INT_PTR i = 0; i < m_aLoaded.GetSize() && !bSharedLoaded; ++i)
        bSharedLoaded = other.bIsLoaded(m_aLoaded.pGetTruss(i));
    if (!bSharedLoaded)
        return false;
    // Both load lists of either case are compared. A pair within 0.5 means that both put a load at
    // one point, and the merge is refused.
    for (const auto* pOwn : {&m_aPointLoads, &m_aFurtherLoads})
        for (INT_PTR i = 0; i < pOwn->GetSize(); ++i)
            for (const auto* pTheirs : {&other.m_aPointLoads, &other.m_aFurtherLoads})
                for (INT_PTR k = 0; k < pTheirs->GetSize(); ++k)
                    if ((*pOwn)[i]->m_Pnt.dDist((*pTheirs)[k]->m_Pnt) <= kvtimecases::dSamePoint)
                        return false;
    return true;
}

CRTimeCase* CRTimeCase::pMerge(const CRTimeCase& other) const
{
    auto* pCase = new CRTimeCase;
    for (const CRTimeCase* pFrom : {this, &other})
    {
        // The sets are appended unchecked, so a truss found in both cases stands there twice.
        // Appending m_aSupporting and m_aBearing in the same order keeps their indices matched.
        pCase->m_aLoaded.Append(pFrom->m_aLoaded);
        pCase->m_aSupporting.Append(pFrom->m_aSupporting);
        for (INT_PTR i = 0; i < pFrom->m_aBearing.GetSize(); ++i)
        {
            // Bearing lists and loads are copied because each case deletes its own. Runs are not
            // owned by a case, so their pointers are passed on as they are.
            auto* pList = new CRTrussAr;
            pList->Copy(*pFrom->m_aBearing[i]);
            pCase->m_aBearing.Add(pList);
        }
        // pClone keeps a roving load a roving load, with its list of trusses.
        for (INT_PTR i = 0; i < pFrom->m_aPointLoads.GetSize(); ++i)
            pCase->m_aPointLoads.Add(pFrom->m_aPointLoads[i]->pClone());
        for (INT_PTR i = 0; i < pFrom->m_aFurtherLoads.GetSize(); ++i)
            pCase->m_aFurtherLoads.Add(pFrom->m_aFurtherLoads[i]->pClone());
        pCase->m_aRuns.Append(pFrom->m_aRuns);
    }
    return pCase;
}

CRTimeCaseAr::~CRTimeCaseAr() { vDeleteAll(); }

CRTimeCase* CRTimeCaseAr::pGetCase(INT_PTR i) const { return static_cast<CRTimeCase*>(GetAt(i)); }

void CRTimeCaseAr::vDeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
    // The runs go after the cases that point to them. Both lists end up empty, so the destructor
    // can call this again without deleting twice.
    for (INT_PTR i = 0; i < m_aOwnedRuns.GetSize(); ++i)
        delete m_aOwnedRuns[i];
    m_aOwnedRuns.RemoveAll();
}

void CRTimeCaseAr::vDeleteAt(INT_PTR i)
{
    // The adopted runs stay, as other cases may still point to them.
    delete GetAt(i);
    RemoveAt(i);
}

void CRTimeCaseAr::vAdoptRun(CRHoistLoadLineAr* pRun)
{
    // A run listed twice would be deleted twice in vDeleteAll.
    for (INT_PTR i = 0; i < m_aOwnedRuns.GetSize(); ++i)
        if (m_aOwnedRuns[i] == pRun)
            return;
    m_aOwnedRuns.Add(pRun);
}

bool CRTimeCaseAr::bAddUnique(CRTimeCase* pCase)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CRTimeCase* pOld = pGetCase(i);
        if (pOld->m_aPointLoads.GetSize() != pCase->m_aPointLoads.GetSize())
            continue;
        bool bAllMatched = true;
        for (INT_PTR k = 0; k < pOld->m_aPointLoads.GetSize() && bAllMatched; ++k)
        {
            bool bMatched = false;
            // The point alone decides: the size of the load and its truss play no part, and two
            // loads of the old case may match the same new one.
            for (INT_PTR m = 0; m < pCase->m_aPointLoads.GetSize() && !bMatched; ++m)
                bMatched = pOld->m_aPointLoads[k]->m_Pnt.dDist(pCase->m_aPointLoads[m]->m_Pnt) <= kvtimecases::dSamePoint;
            bAllMatched = bMatched;
        }
        // On refusal the caller still owns pCase and has to delete it.
        if (bAllMatched)
            return false;
    }
    Add(pCase);
    return true;
}

void CRTimeCaseAr::vMergeCases()
{
    // The length is fixed beforehand, so merged cases appended in this pass are not merged again
    // within it.
    const INT_PTR nStart = GetSize();
    for (INT_PTR i = 0; i < nStart; ++i)
        for (INT_PTR j = i + 1; j < nStart; ++j)
            if (pGetCase(i)->bCanMergeShared(*pGetCase(j)))
            {
                CRTimeCase* pMerged = pGetCase(i)->pMerge(*pGetCase(j));
                if (!bAddUnique(pMerged))
                    delete pMerged;
            }
    // This outer loop does reach merged cases added on the way, so the cases of more than two runs
    // can come together. A merged case carries the runs of both its sources, and bSharesRun keeps
    // it from joining either of them again.
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const INT_PTR nLength = GetSize();
        for (INT_PTR j = i + 1; j < nLength; ++j)
            if (pGetCase(i)->bCanMergeDisjoint(*pGetCase(j)))
            {
                CRTimeCase* pMerged = pGetCase(i)->pMerge(*pGetCase(j));
                if (!bAddUnique(pMerged))
                    delete pMerged;
            }
    }
}

// ---- Positions chosen by the design program -----------------------------------

void CRTimeCaseAr::vReadHoistPositions(const CString& strDesignName, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    CObArray aGroup;
    vGetTrussesByZqpName(aTrusses, strDesignName, aGroup);
    CRTruss* pTruss = nullptr;
    // The first truss of the design that has a roving load stands for the whole group.
    for (INT_PTR i = 0; i < aGroup.GetSize() && pTruss == nullptr; ++i)
        if (static_cast<CRTruss*>(aGroup[i])->bHasRovingLoad())
            pTruss = static_cast<CRTruss*>(aGroup[i]);
    if (pTruss == nullptr)
        return;
    CString strFile;
    pTruss->strGetMarkFilePath(strFile, pDoc);
    const CString strList = strGetProfileString("Hoist", "HoistPosition", "", strFile);
    if (strList.IsEmpty())
        return;

    CRHoistLoadLineAr aLines;
    for (CRHoistLoadLineAr* pSource : {pDoc->pGetHoistLoadLineAr(), pDoc->pGetHoistLoadLineAr2()})
        for (INT_PTR i = 0; pSource != nullptr && i < pSource->GetSize(); ++i)
            aLines.Add(pSource->pGetAt(i));
    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> aRuns;
    vGroupByMark(aLines, aRuns);
    const CString strMark = pDoc->pGetRovingLoadData()->m_strMark;
    CRHoistLoadLineAr* pRun = nullptr;
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        // The runs made by vGroupByMark are deleted here, apart from the first one that carries
        // the roving load's mark. The size test also guarantees the line fetched from it below.
        if (pRun == nullptr && aRuns[i]->GetSize() > 0 && aRuns[i]->pGetAt(0)->m_strMark == strMark)
            pRun = aRuns[i];
        else
            delete aRuns[i];
    }
    if (pRun == nullptr)
        return;
    // Adopted before the cases are made, since they point to the run and it must outlive them.
    vAdoptRun(pRun);
    CRHoistLoadLine* pLine = pRun->pGetAt(0);

    const CRMovingLoad& load = pDoc->pGetRovingLoadData()->m_Load;
    const CGPoint& p0 = pTruss->m_Pnt[0];
    const double dAngle = dGetAngle(p0, pTruss->m_Pnt[1]);
    const INT_PTR nFirst = GetSize();
    // For the text "1200, 3400" nStart goes 0, 5, 11 and the loop ends beyond the length of 10.
    // Blank pieces, such as one after a trailing comma, are skipped.
    for (int nStart = 0; nStart <= strList.GetLength();)
    {
        int nComma = strList.Find(',', nStart);
        if (nComma < 0)
            nComma = strList.GetLength();
        CString strValue = strList.Mid(nStart, nComma - nStart);
        nStart = nComma + 1;
        strValue.Trim();
        if (strValue.IsEmpty())
            continue;
        // atof gives 0 for text that is no number, which puts the load at the truss's first point.
        const double v = std::atof(strValue);
        auto* pCase = new CRTimeCase;
        pCase->m_bRoving = 1;
        pCase->m_pLine = pLine;
        auto* pLoad = new CRTimeCasePointLoad;
        pLoad->vSetLoad(1.0, load);
        pLoad->m_pTruss = pTruss;
        pLoad->m_dPosition = v;
        pLoad->m_pLine = pLine;
        // The value is a distance from the truss's first point towards its second, at the height
        // of the first.
        vPolarPnt(p0, v, dAngle, pLoad->m_Pnt);
        pLoad->m_Pnt.z = p0.z;
        pCase->vAddPointLoad(pLoad);
        pCase->vAddRun(pRun, false);
        Add(pCase);
    }
    // With no position read there is nothing to find supports for or to merge.
    if (GetSize() == nFirst)
        return;
    CRTimeCaseDataAr aSupports;
    for (INT_PTR i = nFirst; i < GetSize(); ++i)
    {
        CRTimeCase* pCase = pGetCase(i);
        // Replacing leaves the run in the case once, although it was already added above; a second
        // entry would make vUpdateTrussSets walk its lines twice.
        pCase->vAddRun(pRun, true);
        pCase->vUpdateTrussSets(aTrusses, false);
        pCase->vCollectSupportCases(aSupports);
    }
    vRemoveDuplicates(aSupports);
    const INT_PTR nSupportFirst = GetSize();
    vCreateTimeCases(aSupports, *this);
    aSupports.vDeleteAll();
    for (INT_PTR i = nSupportFirst; i < GetSize(); ++i)
    {
        pGetCase(i)->vAddRun(pRun, true);
        pGetCase(i)->vUpdateTrussSets(aTrusses, true);
    }
    // Merging takes in the whole list, including cases that were there before this call.
    vMergeCases();
}

// ---- Drawing and design files -------------------------------------------------

void CRTimeCase::vDraw(CDC*, CRDrawContext* pContext, int, int)
{
    if (pContext == nullptr || pContext->pGetView() == nullptr)
        return;
    CPen blue(PS_SOLID, kvtimecases::nPenWidth, RGB(0, 0, 255));
    CPen magenta(PS_SOLID, kvtimecases::nPenWidth, RGB(255, 0, 255));
    // The earlier pen is remembered and selected again at the end, before the two local pens are
    // destroyed.
    CPen* pOld = pContext->pSelectPen(&blue);
    for (INT_PTR i = 0; i < m_aPointLoads.GetSize(); ++i)
        pContext->vCircle(m_aPointLoads[i]->m_Pnt, m_aPointLoads[i]->m_nRadius, false);
    pContext->pSelectPen(&magenta);
    for (INT_PTR i = 0; i < m_aFurtherLoads.GetSize(); ++i)
        pContext->vCircle(m_aFurtherLoads[i]->m_Pnt, m_aFurtherLoads[i]->m_nRadius, false);
    pContext->pSelectPen(pOld);
}

void CRTimeCase::vGetLoadTexts(CStringArray& aTexts) const
{
    for (INT_PTR i = 0; i < m_aPointLoads.GetSize(); ++i)
        aTexts.Add(m_aPointLoads[i]->strText());
}

void CRTimeCase::vWritePoints(const CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*>& aLoads,
                              const CString& strSection, const CString& strFile)
{
    CStringArray aTexts;
    for (INT_PTR i = 0; i < aLoads.GetSize(); ++i)
        aTexts.Add(aLoads[i]->strText());
    vWriteProfileStringArray(strSection, "Point", aTexts, strFile);
}

void CRTimeCase::vWriteTasks(const CRTrussAr& aGroup, const CRTrussAr& aSources, const CString& strSection,
                             const CString& strFile) const
{
    using namespace kvtimecases;
    CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*> aOwn;
    CRTrussAr aSorted;
    vOrderGroup(m_aPointLoads, aGroup, aOwn, aSorted);
    vWritePoints(aOwn, strSection, strFile);

    // The pairs are the same for every supporting truss of the group: each
    // source's place and its task number within its own design group.
    CString strPairs;
    // A pair is the source's place in aSources and its number within its own group: the second
    // source, standing third there, gives 2,3. A source that is left out does not shift the places
    // of later ones.
    for (INT_PTR q = 0; q < aSources.GetSize(); ++q)
    {
        CRTruss* pSource = aSources.pGetTruss(q);
        CKapDoc* pDoc = pGetActiveDoc();
        if (pSource == nullptr || pDoc == nullptr)
            continue;
        CObArray aNamed;
        vGetTrussesByZqpName(*pDoc->pGetTrussAr(), pSource->m_strDesignName, aNamed);
        CRTrussAr aSourceGroup;
        for (INT_PTR i = 0; i < aNamed.GetSize(); ++i)
            aSourceGroup.Add(static_cast<CRTruss*>(aNamed[i]));
        CArray<CRTimeCasePointLoad*, CRTimeCasePointLoad*> aSourceLoads;
        CRTrussAr aSourceSorted;
        vOrderGroup(m_aPointLoads, aSourceGroup, aSourceLoads, aSourceSorted);
        int nNumber = 0, nFound = 0;
        for (INT_PTR i = 0; i < aSourceSorted.GetSize() && nFound == 0; ++i)
        {
            CRTruss* pMember = aSourceSorted.pGetTruss(i);
            // Members with no part in this case take no number, so the count runs over loaded and
            // supporting trusses.
            bool bCounts = bIsLoaded(pMember) || bIsSupporting(pMember);
            for (INT_PTR k = 0; k < aSourceLoads.GetSize() && !bCounts; ++k)
                bCounts = aSourceLoads[k]->m_pTruss == pMember;
            if (!bCounts)
                continue;
            ++nNumber;
            if (pMember == pSource)
                nFound = nNumber;
        }
        if (nFound == 0)
            continue;
        CString strPair;
        strPair.Format("%d,%d", int(q + 1), nFound);
        if (!strPairs.IsEmpty())
            strPairs += ",";
        strPairs += strPair;
    }

    CStringArray aTasks;
    for (INT_PTR t = 0; t < aSorted.GetSize(); ++t)
    {
        CRTruss* pTruss = aSorted.pGetTruss(t);
        CString strTask;
        // A truss carrying loads 1 and 3 gets 1,3. If it is also a supporting truss, a bar and the
        // pairs follow, as in 1,3|2,3; without loads of its own the text starts with the bar.
        for (INT_PTR k = 0; k < aOwn.GetSize(); ++k)
            if (aOwn[k]->m_pTruss == pTruss)
            {
                CString strNumber;
                strNumber.Format("%d", int(k + 1));
                if (!strTask.IsEmpty())
                    strTask += ",";
                strTask += strNumber;
            }
        if (bIsSupporting(pTruss))
            strTask += "|" + strPairs;
        // A truss with neither loads nor a supporting role gets no entry.
        if (!strTask.IsEmpty())
            aTasks.Add(strTask);
    }
    vWriteProfileStringArray(strSection, "Task", aTasks, strFile);
}
