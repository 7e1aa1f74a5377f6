/*
 * Searches the project's trusses and roof surfaces for the ones a given truss relates to, working
 * mostly in plan, and reads a timber size off the master it finds. The searches share one pattern:
 * candidates are filtered, a distance, length or height is fed to a minimum or maximum tracker,
 * and null comes back when nothing qualified. nGetMasterDimValue sits on top: it calls
 * pFindFreeMaster or pFindMasterTruss, and the former falls back on the latter. pFindMasterTruss
 * hands one kind of truss to CRMasterFinder, which returns here through pFindParallelMaster.
 * Angles are in degrees, and no state is kept between calls.
 */
#include "designlink/MasterTrusses.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "designlink/RMasterFinder.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussPredicates.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"

#include <cmath>

namespace kvmastertrusses
{
constexpr double dParallelTolerance = 0.005;
constexpr double dPreferSenseWithin = 1.0;
constexpr int nHipChamferSetting = 31;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return static_cast<CRTruss*>(a.GetAt(i)); }

bool bParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallelTolerance || std::fabs(d - 180.0) < dParallelTolerance ||
           std::fabs(d - 360.0) < dParallelTolerance;
}

CGLine lineOf(CRTruss* pTruss)
{
    CGLine line;
    pTruss->GetLine(line);
    return line;
}

// The candidate whose segment the ray crosses nearest to its start; return
// spans are left out when asked.
CRTruss* pNearestOnRay(const CObArray& aCandidates, const CGPoint& pt, double dAngle, bool bSkipReturns)
{
    CGMinValue<double, CRTruss*> best;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        // Entries are used without a null test, so callers pass lists they have already filtered.
        CRTruss* p = pTrussAt(aCandidates, i);
        if (bSkipReturns && p->bHasReturn())
            continue;
        const CGLine line = lineOf(p);
        CGPoint ptHit;
        if (bIntersectSegmentRay(line.m_ptStart, line.m_ptEnd, pt, dAngle, ptHit))
            best.vConsider(pt.dDist(ptHit), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

// Measures to the segment and not to its extended line, so a truss ending short of the point
// counts by the distance to its nearer end. Unlike the ray search, this one finds a truss whenever
// a candidate gets past the return-span filter.
CRTruss* pNearestTo(const CObArray& aCandidates, const CGPoint& pt, bool bSkipReturns)
{
    CGMinValue<double, CRTruss*> best;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aCandidates, i);
        if (bSkipReturns && p->bHasReturn())
            continue;
        const CGLine line = lineOf(p);
        best.vConsider(dDistPntSegment(pt, line.m_ptStart, line.m_ptEnd), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}
} // namespace kvmastertrusses

// CRMasterFinder serves here only as the minimum tracker it derives from; its own document pointer
// stays null and its pFind is not called.
CRTruss* pFindParallelMaster(const CObArray& aTrusses, const CGLine& line, bool bDesignFileOnly)
{
    using namespace kvmastertrusses;
    const CGPoint ptMid = line.GetMidPnt();
    const double dAngle = line.dGetAngle();
    CRMasterFinder best;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aTrusses, i);
        if (p == nullptr || (bDesignFileOnly && !p->bHasDesignFile()) || !p->bHasDormer())
            continue;
        const CGLine own = lineOf(p);
        if (!bParallel(own.dGetAngle(), dAngle))
            continue;
        CGPoint ptFoot;
        if (!own.bGetFootPnt(ptMid, ptFoot))
            continue;
        // The two run parallel, so the distance of one end stands for the whole truss.
        const double dValue = line.dDistToLine(p->m_Pnt[0]);
        // The first hit is stored directly, because the comparison below reads both the value and
        // the truss of the best so far.
        if (!best.bIsSet())
        {
            best.vSet(dValue, p);
            continue;
        }
        // Two dormer trusses side by side: the one running the way of the
        // line is its master.
        if (std::fabs(dValue - best.GetValue()) <= dPreferSenseWithin)
        {
            // With the line at 0 degrees, a best at 500 running at 180 gives way to a truss at
            // 500.6 running at 0, although that one is farther off. The reverse case is skipped,
            // so a slightly nearer truss of the wrong sense cannot win the place back. When both
            // or neither run the line's way, the plain distance decides.
            const bool bSame = bSameAngle(own.dGetAngle(), dAngle, dParallelTolerance);
            const bool bBestSame = bSameAngle(lineOf(best.GetItem()).dGetAngle(), dAngle, dParallelTolerance);
            if (bSame != bBestSame)
            {
                if (bSame)
                    best.vSet(dValue, p);
                continue;
            }
        }
        best.vConsider(dValue, p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

// Tries the candidates in falling order of preference: those with no end linked to another truss,
// then all of them, and last all of them with return spans admitted. The distance search closes
// each pass, so a free truss without a return wins over a linked one however much nearer the
// linked one lies.
CRTruss* pFindMasterTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    using namespace kvmastertrusses;
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    // This kind takes a parallel dormer truss as its master, so the ray, pair and link rules below
    // do not apply to it.
    if (pTruss->m_Type.m_nFamily == 2 && pTruss->m_Type.m_nVariant == 2)
        return CRMasterFinder(pDoc, true).pFind(*pTruss);
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    const CGPoint ptMid = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]);
    // Square to the truss, towards its left side.
    const double dAngle = pTruss->dGetAngle() + 90.0;
    CObArray aCandidates, aFree;
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
    {
        CRTruss* p = aMain.pGetTruss(i);
        // A top hat stands on its first truss and carries no hip end; the
        // floor below's main truss nearer in plan is no master of a hip end
        // above while storeys are kept apart.
        const CRTrussPair* pPair = p != nullptr ? p->pGetPair() : nullptr;
        // The null test has to stay first, since the later conditions dereference the candidate.
        if (p == nullptr || p == pTruss || p->m_Type.m_nFamily != 0 || p->m_Type.m_nVariant != 0 ||
            !pDoc->bOnOneStorey(pTruss, p) ||
            (pPair != nullptr && pPair->bIsSecond(p)) || !p->bHasDesignFile() ||
            !bHasDimensionsForKind(*p, pTruss->m_Type.m_nVariant))
            continue;
        aCandidates.Add(p);
        auto bLinkedToTruss = [p](short e) {
            return p->bIsEndLinked(e) && p->bIsLinkedToTruss(e) && p->pGetEndObject(e) != nullptr;
        };
        // One linked end is enough to keep a truss out of the free list; it still remains among
        // the candidates.
        if (!bLinkedToTruss(0) && !bLinkedToTruss(1))
            aFree.Add(p);
    }
    for (const CObArray* pPass : {&aFree, &aCandidates})
    {
        CGPoint ptBase;
        double dDirection = 0.0;
        // The ray starts at the base point and direction the surface search delivers, not at the
        // truss's own midpoint. Without a surface hit, or when the ray crosses no candidate, the
        // pass falls to plain distance from the midpoint.
        if (bGetHitSurfaceBase(pDoc, ptMid, dAngle, ptBase, dDirection, pTruss))
            if (CRTruss* p = pNearestOnRay(*pPass, ptBase, dDirection, true))
                return p;
        if (CRTruss* p = pNearestTo(*pPass, ptMid, true))
            return p;
    }
    // Reached only when every candidate has a return, or when there are no candidates, which gives
    // null.
    return pNearestTo(aCandidates, ptMid, false);
}

// Return spans are not left out here, unlike in the passes of pFindMasterTruss.
CRTruss* pFindTrussOnRay(const CObArray& aTrusses, int nTypeIndex, const CGPoint& pt, double dAngle)
{
    using namespace kvmastertrusses;
    CObArray aOfType;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = pTrussAt(aTrusses, i); p != nullptr && p->nGetTypeIndex() == nTypeIndex)
            aOfType.Add(p);
    return pNearestOnRay(aOfType, pt, dAngle, false);
}

CRTruss* pFindTrussAhead(int nTypeIndex, const CGPoint& pt, double dAngle, CRObject* pStoreyOf)
{
    using namespace kvmastertrusses;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CGMinValue<double, CRTruss*> best;
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
    {
        CRTruss* p = aMain.pGetTruss(i);
        if (p == nullptr || p->nGetTypeIndex(pDoc) != nTypeIndex ||
            (pStoreyOf != nullptr && !pDoc->bOnOneStorey(pStoreyOf, p)))
            continue;
        const CGLine line = lineOf(p);
        CGPoint ptHit;
        // The helper line runs through the point at 90 degrees less than the ray, so its left side
        // is the half-plane ahead. For a ray at 90 the line runs at 0, and only crossings above
        // the point count.
        if (bIntersectSegmentRay(line.m_ptStart, line.m_ptEnd, pt, dAngle, ptHit) &&
            bIsLeftOfLine(pt, dAngle - 90.0, ptHit))
            best.vConsider(pt.dDist(ptHit), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

// Without a document the mode is 0, and without a truss the setting is returned unchanged, 3
// included.
short nGetHipChamferMode(CKapDoc* pDoc, const CRTruss* pTruss)
{
    const short nMode = pDoc != nullptr ? pDoc->nGetCommonInt(kvmastertrusses::nHipChamferSetting) : 0;
    if (nMode == 3 && pTruss != nullptr && pTruss->m_Type.bIsDiagonalHipOrHipboard())
        return 2;
    return nMode;
}

// The two codes are complements and add up to 2 for the same line and point. A point that bIsLeft
// does not count as left gives 0 here and 2 in the other.
short nSideCode(const CGLine& line, const CGPoint& pt) { return line.bIsLeft(pt) ? 2 : 0; }

short nSideCodeRight(const CGLine& line, const CGPoint& pt) { return line.bIsLeft(pt) ? 0 : 2; }

namespace kvmastertrusses
{
constexpr int nSlopedKind = 163;
constexpr double dAheadDist = 100.0;

CGPoint ptMidOf(const CRTruss* pTruss) { return pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]); }

void vGetSurfaces(CKapDoc* pDoc, CObArray& aSurfaces)
{
    if (pDoc != nullptr)
        vCollectSurfaces(pDoc, true, aSurfaces);
}
} // namespace kvmastertrusses

CRTruss* pFindLongestHipCrossing(CKapDoc* pDoc, CRTruss* pTruss, short nSide)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    const CGPoint p0 = pTruss->m_Pnt[0], p1 = pTruss->m_Pnt[1];
    // The reference point that parts the truss into its two sides; the middle serves until a roof
    // point yields a better one.
    CGPoint r = p0.GetMid(p1);
    CGPoint x0;
    if (bGetRoofPointOverSegment(pDoc, p0, p1, x0, pTruss))
    {
        CGPoint ptFoot;
        // When the foot misses the segment, a hip or hip corner takes the end opposite the side
        // asked for. Side 0 then measures from end 1, so the whole member lies on that side and no
        // crossing is lost to the split.
        if (bGetFootPntOnSegment(p0, p1, x0, ptFoot))
            r = ptFoot;
        else if (pTruss->m_Type.bIsHipOrHipCorner())
            r = nSide == 0 ? p1 : p0;
        else if (iGetFootPnt(p0.x, p0.y, p1.x, p1.y, x0.x, x0.y, ptFoot.x, ptFoot.y) != 0)
            r = ptFoot;
    }
    // A line through the reference point at this angle has end 1 on its left, so a crossing left
    // of it belongs to side 1 and the others to side 0.
    const double dAcross = pTruss->dGetAngle() - 90.0;
    CGMaxValue<double, CRTruss*> longest;
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
    {
        CRTruss* pHip = aMain.pGetTruss(i);
        CGPoint x;
        // A hip whose end 1 is attached to this truss stops at it, so it does not count as
        // crossing.
        if (pHip == nullptr || pHip == pTruss || !pHip->m_Type.bIsDiagonalHipOrHipboard() ||
            !bIntersectSegments(pHip->m_Pnt[0], pHip->m_Pnt[1], p0, p1, x) || pHip->pGetEndObject(1) == pTruss)
            continue;
        if (bIsLeftOfLine(r, dAcross, x) != (nSide == 1))
            continue;
        // Codes from 100 up must agree when both members carry one: 120 and 130 exclude each
        // other, while 120 and 50 do not.
        if (pHip->m_nMacroCode >= 100 && pTruss->m_nMacroCode >= 100 && pHip->m_nMacroCode != pTruss->m_nMacroCode)
            continue;
        // The full length of the hip is compared, not the part on the asked side.
        longest.vConsider(pHip->m_Pnt[0].dDist(pHip->m_Pnt[1]), pHip);
    }
    return longest.bIsSet() ? longest.GetItem() : nullptr;
}

CRRoofSurface* pFindLevelSurface(CKapDoc* pDoc, CRTruss* pTruss)
{
    using namespace kvmastertrusses;
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    const bool bSloped = pTruss->m_nMacroCode == nSlopedKind;
    // A sloping member whose end 0 hangs on a line of a three-line surface takes that surface at
    // once, without a search.
    if (bSloped && pTruss->nGetEndState(0) == 1 && pTruss->nGetEndCode(0) > 99)
        if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pTruss->pGetEndObject(0));
            pLine != nullptr && pLine->m_pSurface != nullptr && pLine->m_pSurface->nGetLineCount() == 3)
            return pLine->m_pSurface;
    CObArray aSurfaces;
    vGetSurfaces(pDoc, aSurfaces);
    CGMaxValue<double, CRRoofSurface*> best;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        CGPointArray aCuts;
        if (pSurface == nullptr || !pSurface->bCutSegment(pTruss->m_Pnt[0], pTruss->m_Pnt[1], aCuts) ||
            aCuts.GetSize() < 2)
            continue;
        // The first two cut points get their heights from the surface, so their difference tells
        // whether it is level along the truss. Heights 2400 and 2400.6 differ by 0.6 and count as
        // level; 2400 and 2700 count as sloping.
        CGPoint q0 = aCuts[0], q1 = aCuts[1];
        pSurface->GetSurfacePnt(q0);
        pSurface->GetSurfacePnt(q1);
        const double dRise = std::fabs(q0.z - q1.z);
        // The ranking value differs between the two branches, but the kind is fixed for the whole
        // call, so the tracker never mixes them. Of several level surfaces the highest wins.
        if (bSloped && dRise >= 1.0)
            best.vConsider(std::fabs(q0.x - q1.x), pSurface);
        else if (!bSloped && dRise <= 1.0)
            best.vConsider(q0.z, pSurface);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

CRRoofSurface* pFindRoofSurfaceAhead(CKapDoc* pDoc, CRTruss* pTruss, double dAngleOffset)
{
    using namespace kvmastertrusses;
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    CGPoint t;
    // For a truss at angle 0 with its middle at (500, 0), an offset of 90 probes the roof at (500,
    // 100).
    vPolarPnt(ptMidOf(pTruss), dAheadDist, pTruss->dGetAngle() + dAngleOffset, t);
    CObArray aSurfaces, aAhead;
    vGetSurfaces(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i)); pSurface != nullptr && pSurface->bIsInside(t))
            aAhead.Add(pSurface);
    CRRoofSurface* pResult = nullptr;
    // A single surface is taken without looking at end 1. With several, one that does not reach
    // over end 1 drops out, and the result is null if none does.
    if (aAhead.GetSize() == 1)
        pResult = static_cast<CRRoofSurface*>(aAhead.GetAt(0));
    else if (aAhead.GetSize() > 1)
    {
        // Of the surfaces over its end 1, the one that end sits closest to.
        CGMinValue<double, CRRoofSurface*> nearest;
        const CGPoint p1 = pTruss->m_Pnt[1];
        for (INT_PTR i = 0; i < aAhead.GetSize(); ++i)
        {
            auto* pSurface = static_cast<CRRoofSurface*>(aAhead.GetAt(i));
            if (!pSurface->bIsInside(p1))
                continue;
            CGPoint q = p1;
            pSurface->GetSurfacePnt(q);
            nearest.vConsider(std::fabs(pTruss->m_dEndHeight[1] - q.z), pSurface);
        }
        pResult = nearest.bIsSet() ? nearest.GetItem() : nullptr;
    }
    if (pResult != nullptr && bRoofRisesBeside(*pResult, pTruss, dAngleOffset))
        return nullptr;
    return pResult;
}

// A member 45 thick is probed 9 off its middle.
CRRoofSurface* pGetRoofSurfaceBeside(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    // A fifth of the thickness: the offset the member's faces are placed by.
    CGPoint p;
    vPolarPnt(kvmastertrusses::ptMidOf(pTruss), 0.2 * pTruss->dGetThickness(), pTruss->dGetAngle() + 90.0, p);
    return pGetLowestRoofSurfaceAt(pDoc, p);
}

int nCountTrussesAtRoofLine(CRTruss* pTruss, CKapDoc* pDoc)
{
    using namespace kvmastertrusses;
    constexpr double dNearLine = 100.0;
    if (pTruss == nullptr || pDoc == nullptr || !(pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4))
        return 0;
    const CRRoofSurfaceLine* pLine = nullptr;
    // An end object that is not a roof surface line leaves the pointer null, which ends in the
    // answer 1 below.
    if (pTruss->nGetEndCode(0) >= 100)
        pLine = dynamic_cast<const CRRoofSurfaceLine*>(pTruss->pGetEndObject(0));
    else
    {
        CGPoint ptAhead;
        // With no line attached, the surface is sought 100 into the valley's run, and from there
        // the ray turns back by 180 degrees to find the line behind the start.
        vPolarPnt(pTruss->m_Pnt[0], dAheadDist, pTruss->dGetAngle(), ptAhead);
        CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, ptAhead);
        if (pSurface == nullptr)
            return 1;
        double dDist = 0.0;
        pLine = pSurface->pFindLineOnRay(ptAhead, pTruss->dGetAngle() + 180.0, dDist);
    }
    if (pLine == nullptr)
        return 1;
    CGPoint a, b;
    pLine->vGetPnts(a, b);
    CObArray aValleys;
    vGetTrussesByType(*pDoc->pGetTrussAr(), 0, 4, aValleys);
    const double dAngle = pTruss->dGetAngle();
    int n = 0;
    for (INT_PTR i = 0; i < aValleys.GetSize(); ++i)
    {
        CRTruss* pOther = pTrussAt(aValleys, i);
        if (pOther == nullptr || !bParallel(pOther->dGetAngle(), dAngle))
            continue;
        // Either end may touch the line, and the distance is to the segment, so valleys past its
        // ends by 100 or more are left out. The truss itself is in the list and is counted like
        // the others.
        if (dDistPntSegment(pOther->m_Pnt[0], a, b) < dNearLine || dDistPntSegment(pOther->m_Pnt[1], a, b) < dNearLine)
            ++n;
    }
    return n;
}

namespace kvmastertrusses
{
// Rafters, hip boards and alternative rafters lie along the main truss's
// top chord; ceilings, timber beams and alternative ceilings along its
// bottom chord.
bool bFollowsBottomChord(short nVariant) { return nVariant == 1 || nVariant == 3 || nVariant == 14; }

// A free member looks for the hip-end truss beside it first: of a hip and a
// hip mono it meets, the nearer is its master.
CRTruss* pFindFreeMaster(CKapDoc* pDoc, CRTruss* pTruss)
{
    CObArray aStorey;
    // The floor below's trusses lying between in plan are no masters of a
    // member of the roof.
    vGetStoreyTrusses(pDoc, pTruss, aStorey);
    const CGPoint ptMid = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]);
    const double dAngle = pTruss->dGetAngle() + 90.0;
    // The second type index is tried only when the ray crosses no truss of the first, even if one
    // of the second type lies nearer. A negative second index means there is no fallback.
    auto pOnRay = [&](int nFirst, int nElse) {
        CRTruss* p = pFindTrussOnRay(aStorey, nFirst, ptMid, dAngle);
        return p != nullptr || nElse < 0 ? p : pFindTrussOnRay(aStorey, nElse, ptMid, dAngle);
    };
    CRTruss* pHip = pOnRay(1, 5);
    CRTruss* pMono = pOnRay(3, 8);
    if (pHip != nullptr && pMono != nullptr) {
        const CGLine hip = lineOf(pHip), mono = lineOf(pMono);
        // Compared by distance to the segments, not along the ray; at equal distance the hip wins.
        return dDistPntSegment(ptMid, mono.m_ptStart, mono.m_ptEnd) <
                       dDistPntSegment(ptMid, hip.m_ptStart, hip.m_ptEnd)
                   ? pMono
                   : pHip;
    }
    if (pHip != nullptr || pMono != nullptr)
        return pHip != nullptr ? pHip : pMono;
    // Main trusses come after both hip-end kinds, so a hip farther away still goes before a nearer
    // main truss.
    if (CRTruss* pMain = pOnRay(0, -1))
        return pMain;
    return pFindMasterTruss(pDoc, pTruss);
}
} // namespace kvmastertrusses

int nGetMasterDimValue(int nDefault, short nCode, CRTruss* pTruss, CKapDoc* pDoc)
{
    using namespace kvmastertrusses;
    if (pTruss == nullptr || pDoc == nullptr || pTruss->m_Type.m_nFamily != 5)
        return nDefault;
    const short nVariant = pTruss->m_Type.m_nVariant;
    static const short anVariant[] = {0, 1, 2, 3, 13, 14};
    static const short anCode[] = {5, 6, 7, 8, 23, 24};
    // Each listed variant answers to one code only: variant 13 goes on with code 23 and gets the
    // default with code 7. A variant outside the list passes with whatever code it is given.
    for (int i = 0; i < 6; ++i)
        if (nVariant == anVariant[i] && nCode != anCode[i])
            return nDefault;
    // A catalogue read from a damaged file may lack the entry; the member
    // then follows its material settings.
    CRFormats* pFormats = pDoc->pGetFormats();
    const short nMode = pFormats != nullptr && nVariant >= 0 && nVariant < pFormats->nGetAlternativeCount()
                            ? pFormats->nGetAlternative(nVariant)
                            : 0;
    if (nMode == 0)
        return nDefault;
    // A loose timber that nothing crosses looks for the hip-end trusses beside it first; other
    // members go straight to the general search.
    CRTruss* pMaster =
        bIsUncrossedLooseTimber(pTruss, pDoc) ? pFindFreeMaster(pDoc, pTruss) : pFindMasterTruss(pDoc, pTruss);
    if (pMaster == nullptr)
        return nDefault;
    const bool bBottom = bFollowsBottomChord(nVariant);
    // The index depends on the source as well as on the chord: 4 or 1 for the largest value when a
    // design file exists, 2 or 0 for the plain dimension otherwise.
    const int nValue = pMaster->bDesignFileExists(pDoc) ? pMaster->m_Dimensions.nGetMaxValue(bBottom ? 4 : 1)
                                                       : pMaster->m_Dimensions.nGetDim(bBottom ? 2 : 0);
    // A master without a depth of that chord gives nothing to follow: a
    // depth of 0 (or 15 one size above it) would reach the design program as
    // the member's size.
    if (nValue <= 0)
        return nDefault;
    // For variant 1 with code 6, a master value of 220 gives 220 under rule 1 and 235 under rule
    // 2.
    return nMode == 2 ? nValue + 15 : nValue;
}
