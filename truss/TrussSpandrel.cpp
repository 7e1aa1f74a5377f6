// Spandrels standing over walls with gable restraint brackets: the stretch
// of the spandrel over such walls, and the blocking, nogging and strap
// stations laid out along it.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RRestraintStraps.h"
#include "bracing/RWallStrapHelper.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "runtime/Presets.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvspandrel
{
void vSortDoubles(CArray<double, double>& a)
{
    std::vector<double> v(a.GetData(), a.GetData() + a.GetSize());
    std::sort(v.begin(), v.end());
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        a[i] = v[size_t(i)];
}

// The stretch of the spandrel over gable-restraint walls; false when no
// stations are to be made (nothing covered, or every covered piece shorter
// than the tolerance).
bool bCoveredStretch(CRTruss& truss, CKapDoc* pDoc, double dTol, double& lo, double& hi)
{
    CGPoint p, q;
    truss.GetCentreLinePnt(p, 0);
    truss.GetCentreLinePnt(q, 1);
    const double L = truss.dGetPlanLength();
    lo = L;
    hi = 0.0;
    bool bAllShort = true;
    // The spandrel is restrained by gable walls of its own storey: while
    // storeys are kept apart one of the floor below under it in plan gives it
    // no stations.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(&truss, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr || !pWall->bGableBracket)
            continue;
        CGPoint c[4];
        pWall->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
        CGPointArray aPoly;
        for (const CGPoint& pt : c)
            aPoly.Add(pt);
        const bool bP = iPntInPolygon(p, aPoly, 0.05) >= 0;
        if (bP && iPntInPolygon(q, aPoly, 0.05) >= 0)
        {
            lo = 0.0;
            hi = L;
            bAllShort = false;
            break;
        }
        CGPointArray aCuts;
        aPoly.bCutLine(CGLine(p, q), aCuts, TRUE);
        // A crossing through a corner is met by both its edges.
        std::vector<double> aDist;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const double h = p.dDist(aCuts[k]);
            if (std::none_of(aDist.begin(), aDist.end(), [h](double d) { return std::fabs(d - h) < 0.01; }))
                aDist.push_back(h);
        }
        std::sort(aDist.begin(), aDist.end());
        double dStretch = -1.0;
        if (aDist.size() == 1)
        {
            const double h = aDist[0];
            if (bP)
            {
                lo = 0.0;
                hi = std::max(hi, h);
                dStretch = h;
            }
            else
            {
                lo = std::min(lo, h);
                hi = L;
                dStretch = L - h;
            }
        }
        else if (aDist.size() == 2)
        {
            lo = std::min(lo, aDist[0]);
            hi = std::max(hi, aDist[1]);
            dStretch = aDist[1] - aDist[0];
        }
        if (dStretch >= 0.0 && dStretch >= dTol)
            bAllShort = false;
    }
    return hi > lo && !bAllShort;
}

bool bIsSpandrelWithDoc(const CRTruss& truss, CKapDoc*& pDoc)
{
    pDoc = pGetActiveDoc();
    return truss.m_Type.m_nFamily == 7 && pDoc != nullptr;
}

// The gable-restraint wall running along the spandrel whose start lies
// nearest its line; the first of equals.
CRWall* pFindParallelGableWall(CRTruss& truss, CKapDoc* pDoc)
{
    const CGLine line(*truss.pGetPnt(0), *truss.pGetPnt(1));
    const double a = truss.dGetAngle();
    CObArray aWalls;
    pDoc->vGetWallsForTruss(&truss, aWalls);
    CRWall* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // Only a wall running along the spandrel, either way round, restrains
        // it: a wall square to it must not take its straps.
        if (pWall == nullptr || !pWall->bGableBracket || std::fabs(dSinDeg(a - pWall->GetLine().dGetAngle())) >= 0.01)
            continue;
        const double d = line.dDistToLine(pWall->Pnt(0));
        if (pBest == nullptr || d < dBest)
        {
            pBest = pWall;
            dBest = d;
        }
    }
    return pBest;
}

// A noggin under the ceiling strap of each strap station: from the
// spandrel's face across the strap's reach to the next truss beyond it, at
// the level that truss carries it.
void vAddRestraintStrapNoggins(CRTruss& truss, CKapDoc* pDoc)
{
    if (truss.m_aStrapStations.GetSize() == 0)
        return;
    const CRFixingPreset* pStrap = pGetCeilingStrapPreset();
    const double a = truss.dGetAngle(), d = truss.dGetRestraintAngle(), t = truss.dGetThickness();
    CGPoint p, q;
    truss.GetCentreLinePnt(p, 0);
    truss.GetCentreLinePnt(q, 1);
    const CGLine face(ptPolarPnt(p, t * 0.5, d), ptPolarPnt(q, t * 0.5, d));
    CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < truss.m_aStrapStations.GetSize(); ++i)
    {
        const CGPoint S1 = ptPolarPnt(ptPolarPnt(p, truss.m_aStrapStations[i], a), t * 0.5, d);
        const CGPoint S2 = ptPolarPnt(S1, pStrap->dLength1 + pStrap->dLength2, d);
        CGLine line;
        if (!bClipStrapLine(CGLine(S1, S2), face, line, &truss))
            continue;
        // The spandrel's own line may touch the noggin where it starts.
        // While storeys are kept apart the floor below's truss under the
        // strap in plan neither ends nor lifts the noggin.
        for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
        {
            auto* pOther = dynamic_cast<CRTruss*>(aTrusses.GetAt(k));
            CGPoint x;
            if (pOther == nullptr || pOther == &truss || !pDoc->bOnOneStorey(&truss, pOther) ||
                !CGLine(*pOther->pGetPnt(0), *pOther->pGetPnt(1)).bIntersect(line, x))
                continue;
            const double h = dGetBracketHeight(*pOther);
            line.m_ptStart.z += h;
            line.m_ptEnd.z += h;
            break;
        }
        auto* pNoggin = new CRBrace(BRACE_STRAP_NOGGIN, line.m_ptStart, line.m_ptEnd);
        pNoggin->vLinkEnd(pDoc, 0, &truss);
        pNoggin->vClearManual();
        pNoggin->vSetLayer(truss.nGetLayer());
        pNoggin->vSetViewMask(2);
        pNoggin->vAdd(pDoc);
    }
}

// The generated gable straps and strap noggins at the spandrel give way to
// the ones its update lays out again; braces drawn by hand stay. Without
// blocking the gable straps stay too: only the noggins are laid again.
void vDeleteGeneratedStrapsAt(CRTruss& truss, CKapDoc* pDoc, bool bGableStraps)
{
    CGLine E;
    truss.GetExtentLine(E);
    const double dNear = 2.0 * truss.dGetThickness();
    CRObAr& aBraces = *pDoc->pGetBraceAr();
    for (INT_PTR i = aBraces.GetSize() - 1; i >= 0; --i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i));
        if (pBrace == nullptr || pBrace->bIsManual() ||
            !(pBrace->nGetType() == BRACE_STRAP_NOGGIN || (bGableStraps && pBrace->nGetType() == BRACE_GABLE_STRAP)))
            continue;
        CGPoint ptStart, ptEnd;
        pBrace->vGetEndPnts(ptStart, ptEnd);
        if (dDistPntSegment(ptStart, E.m_ptStart, E.m_ptEnd) < dNear ||
            dDistPntSegment(ptEnd, E.m_ptStart, E.m_ptEnd) < dNear)
            pBrace->vDelete(pDoc);
    }
}
}

int vFillStations(double dFrom, double dTo, double dSpacing, double dCentre, CArray<double, double>& aList)
{
    aList.RemoveAll();
    if (dFrom > dTo)
        std::swap(dFrom, dTo);
    if (dCentre < dFrom || dCentre > dTo || dSpacing <= 0.0)
        return 0;
    aList.Add(dCentre);
    for (double d = dCentre - dSpacing; d >= dFrom; d -= dSpacing)
        aList.Add(d);
    for (double d = dCentre + dSpacing; d <= dTo; d += dSpacing)
        aList.Add(d);
    kvspandrel::vSortDoubles(aList);
    return (int)aList.GetSize();
}

void CRTruss::vSetBracePnts(const CGPointArray& aPnts)
{
    m_aBracePnts.RemoveAll();
    m_aBracePnts.vAppend(aPnts);
}

void CRTruss::vUpdateSpandrelStrapStations()
{
    CKapDoc* pDoc = nullptr;
    if (!kvspandrel::bIsSpandrelWithDoc(*this, pDoc))
        return;
    double lo = 0.0, hi = 0.0;
    if (kvspandrel::bCoveredStretch(*this, pDoc, 120.0, lo, hi))
        vFillStations(lo, hi, 1200.0, (lo + hi) * 0.5, m_aStrapStations);
    else
        m_aStrapStations.RemoveAll();
}

void CRTruss::vUpdateSpandrelNoggingStations()
{
    CKapDoc* pDoc = nullptr;
    if (!kvspandrel::bIsSpandrelWithDoc(*this, pDoc))
        return;
    double lo = 0.0, hi = 0.0;
    if (kvspandrel::bCoveredStretch(*this, pDoc, 180.0, lo, hi))
        vFillStations(lo, hi, 1800.0, std::max(lo, 900.0), m_aNoggingStations);
    else
        m_aNoggingStations.RemoveAll();
}

void CRTruss::vFindParallelWallPnt()
{
    CKapDoc* pDoc = nullptr;
    if (!kvspandrel::bIsSpandrelWithDoc(*this, pDoc))
        return;
    m_bHasWallPnt = 0;
    CRWall* pWall = kvspandrel::pFindParallelGableWall(*this, pDoc);
    CGPoint v;
    if (pWall != nullptr && pWall->bGetNormalToTrusses(v))
    {
        m_WallPnt = v;
        m_bHasWallPnt = 1;
    }
}

void CRTruss::vUpdateSpandrelBlocking()
{
    CKapDoc* pDoc = nullptr;
    if (!kvspandrel::bIsSpandrelWithDoc(*this, pDoc))
        return;
    m_aBracePnts.RemoveAll();
    if (m_aBlockingStations.GetSize() == 0)
        return;
    if (CRWall* pWall = kvspandrel::pFindParallelGableWall(*this, pDoc))
        bPlaceTrussStrapNoggins(2000.0, pWall, this);
}

void CRTruss::vUpgradeGeometry()
{
    // The read leaves the lists empty (or a list of the ones stored later);
    // the straps on them are the update's to make, with the walls as read.
    vUpdateSpandrelParts();
}

void CRTruss::vUpdateSpandrelParts()
{
    m_aBlockingStations.RemoveAll();
    CKapDoc* pDoc = nullptr;
    if (!kvspandrel::bIsSpandrelWithDoc(*this, pDoc))
    {
        m_aNoggingStations.RemoveAll();
        m_aStrapStations.RemoveAll();
        return;
    }
    double lo = 0.0, hi = 0.0;
    if (kvspandrel::bCoveredStretch(*this, pDoc, 120.0, lo, hi))
    {
        double b = lo, h = hi;
        while (h - b > 3600.0)
        {
            m_aBlockingStations.Add(b + 1200.0);
            m_aBlockingStations.Add(h - 1200.0);
            b += 1200.0;
            h -= 1200.0;
        }
        const int n = int(std::floor((h - b) / 1200.0));
        for (int i = 1; i <= n; ++i)
            m_aBlockingStations.Add(b + (h - b) * i / (n + 1));
        kvspandrel::vSortDoubles(m_aBlockingStations);
    }
    vFindParallelWallPnt();
    vUpdateSpandrelNoggingStations();
    vUpdateSpandrelStrapStations();
    // A stretch too short for blocking still takes a strap; its noggin must
    // not pile up with every update.
    if (m_aBlockingStations.GetSize() > 0 || m_aStrapStations.GetSize() > 0)
        kvspandrel::vDeleteGeneratedStrapsAt(*this, pDoc, m_aBlockingStations.GetSize() > 0);
    vUpdateSpandrelBlocking();
    kvspandrel::vAddRestraintStrapNoggins(*this, pDoc);
}

bool CRTruss::bGetStrapFlag() const { return m_Type.m_nFamily == 7 && m_aBlockingStations.GetSize() > 0; }
