// The span of a hip member up to the member that carries it, the bottom
// chord of a hip rafter and the web type of a hip truss: values the design
// program cannot find from one truss alone.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/MasterTrusses.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussPredicates.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvspan
{
// One bearing as its two end points in the design's own system: x runs along the member from the
// design origin and z is the height.
struct Pair
{
    CGPoint a, b;
};

std::vector<Pair> aPairsOf(const CGPointArray& aPnts)
{
    // Points are taken two by two, so an odd last point is dropped: five points give two pairs.
    std::vector<Pair> a;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
        a.push_back({aPnts[i], aPnts[i + 1]});
    return a;
}

// The y values are left out, so two points at the same station and height match even when they lie
// apart sideways.
bool bSameSupportPnt(const CGPoint& p, const CGPoint& q) { return std::fabs(p.x - q.x) < 0.5 && std::fabs(p.z - q.z) < 0.5; }

CRTruss* pEndTruss(const CRTruss& truss, short iEnd)
{
    // End codes from 100 up are not followed to an object; below that, an end object that is no
    // truss also gives null.
    if (truss.nGetEndCode(iEnd) >= 100)
        return nullptr;
    return dynamic_cast<CRTruss*>(truss.pGetEndObject(iEnd));
}

// A sloping bearing at the distance along the member.
bool bHasSlopingSupportAt(const std::vector<Pair>& aPairs, double dDist)
{
    for (const Pair& p : aPairs)
    {
        // The far point b alone is compared: for a distance of 3000 a pair ending at 3008
        // qualifies and one ending at 3012 does not. The slope limits below then drop level and
        // upright pairs.
        if (std::fabs(p.b.x - dDist) > 10.0)
            continue;
        const double dSlope = std::atan2(std::fabs(p.b.z - p.a.z), std::fabs(p.b.x - p.a.x)) * kvdeg::kDegPerRad;
        if (dSlope > 0.01 && dSlope < 89.99)
            return true;
    }
    return false;
}
}

bool CRTruss::bEndOnDiagonalHip() const
{
    if (m_nEndState[1] != 1 || m_nEndCode[1] >= 100 || m_nEndCode[1] == 0)
        return false;
    const CRTruss* p = dynamic_cast<const CRTruss*>(m_pEndObject[1]);
    return p != nullptr && p->m_Type.bIsDiagonalHipOrHipboard();
}

// Distance from the design axis start to the foot of p on the axis. A foot that falls off the
// tested line gives 0, the same value as a foot at the start itself.
double CRTruss::dGetDistOnDesignLine(const CGPoint& p)
{
    CGPoint o, s;
    GetDesignAxis(o, s, 0);
    // The axis is doubled beyond s, so points past its end still get a distance: with an axis of
    // 4000, feet up to 8000 are found.
    const CGPoint e(s.x + (s.x - o.x), s.y + (s.y - o.y), s.z);
    CGPoint foot;
    if (!bGetFootPntOnSegment(o, e, p, foot))
        return 0.0;
    return o.dDist(foot);
}

bool CRTruss::bGetOuterSupportPnts(CGPoint& ptFirst, CGPoint& ptLast)
{
    CGPointArray aPnts;
    vGetEndSupports(pGetActiveDoc(), aPnts, 0);
    // A single bearing has just two points and no separate outer ones; the output points are then
    // left as the caller set them.
    if (aPnts.GetSize() <= 2)
        return false;
    double dMin = aPnts[0].x, dMax = aPnts[0].x;
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
    {
        dMin = std::min(dMin, aPnts[i].x);
        dMax = std::max(dMax, aPnts[i].x);
    }
    // Support x values count from the design origin, so that same origin, with the same reference
    // and ply -1, must be used to lay them out in plan.
    CGPoint o;
    GetDesignOrigin(o, short(nGetPlacementRef(*this)), -1);
    ptFirst = ptPolarPnt(o, dMin, dGetAngle());
    ptLast = ptPolarPnt(o, dMax, dGetAngle());
    return true;
}

// Measures how far the widest falling and the widest rising bearing reach in from the start and
// the far end of the supports. A result stays 0 when no bearing slopes that way.
void CRTruss::vGetSlopedSupportExtents(double& dRising, double& dFalling)
{
    dRising = dFalling = 0.0;
    CGPointArray aPnts;
    vGetEndSupports(pGetActiveDoc(), aPnts, 0);
    const std::vector<kvspan::Pair> aPairs = kvspan::aPairsOf(aPnts);
    if (aPairs.empty())
        return;
    CGPoint ptMin = aPairs[0].a, ptMax = aPairs[0].b;
    const kvspan::Pair* pFalling = nullptr;
    const kvspan::Pair* pRising = nullptr;
    double dFall = 0.0, dRise = 0.0;
    for (const kvspan::Pair& p : aPairs)
    {
        // The outermost points are taken before the level test below, so level bearings also help
        // to fix the ends of the support range.
        if (p.a.x < ptMin.x)
            ptMin = p.a;
        if (p.b.x > ptMax.x)
            ptMax = p.b;
        if (std::fabs(p.b.z - p.a.z) < 0.1)
            continue;
        const double dExtent = std::fabs(p.b.x - p.a.x);
        if (p.a.z > p.b.z)
        {
            // The strict comparison keeps the first of equally wide bearings.
            if (pFalling == nullptr || dExtent > dFall)
            {
                pFalling = &p;
                dFall = dExtent;
            }
        }
        else if (pRising == nullptr || dExtent > dRise)
        {
            pRising = &p;
            dRise = dExtent;
        }
    }
    // A falling bearing that begins at the foremost point gives its own width; otherwise the
    // distance from that point to its start counts. With a level bearing starting at 0 and a
    // falling one from 3000 to 3120, all starting at one height, the result is 3000, not 120. The
    // rising case mirrors this at the far end.
    if (pFalling != nullptr)
        dFalling = pFalling->a.bNear2D(ptMin) ? dFall : ptMin.dDist(pFalling->a);
    if (pRising != nullptr)
        dRising = pRising->b.bNear2D(ptMax) ? dRise : pRising->b.dDist(ptMax);
}

// Among trusses of the type index whose line crosses this one's, picks the crossing nearest to the
// chosen end; any iEnd but 0 means end 1. The first of equals wins, and null means that none
// crosses.
CRTruss* CRTruss::pFindNearestOfType(int nTypeIndex, int iEnd)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    // Hip members carry and hang on members of their own storey: while
    // storeys are kept apart the floor below's members crossing them in plan
    // are passed over here and in the span and carrier searches.
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        CGPoint x;
        if (t == nullptr || t == this || t->nGetTypeIndex() != nTypeIndex || !pDoc->bOnOneStorey(this, t) ||
            !bIntersectSegments(m_Pnt[0], m_Pnt[1], t->m_Pnt[0], t->m_Pnt[1], x))
            continue;
        const double d = x.dDist(m_Pnt[iEnd == 0 ? 0 : 1]);
        if (pBest == nullptr || d < dBest)
        {
            pBest = t;
            dBest = d;
        }
    }
    return pBest;
}

// Looks among the trusses linked to pCarrier for one whose crossing with the carrier's face partly
// overlaps this member's own. The first match in link order is returned.
CRTruss* CRTruss::pFindOtherCarrier(CRTruss* pCarrier)
{
    if (pCarrier == nullptr)
        return nullptr;
    CGPoint a, b;
    vGetFaceCrossings(pCarrier, false, a, b);
    for (INT_PTR i = 0; i < pCarrier->m_aLinkedTrusses.GetSize(); ++i)
    {
        CRTruss* t = pCarrier->m_aLinkedTrusses.pGetTruss(i);
        if (t == nullptr || t == this || t == pCarrier)
            continue;
        CGPoint c0, c1;
        t->vGetFaceCrossings(pCarrier, false, c0, c1);
        const bool b0 = bPntOnSegment(a, b, c0, 0.05), b1 = bPntOnSegment(a, b, c1, 0.05);
        // Both crossing points between a and b, or neither, is no partial overlap. With exactly
        // one inside, that one must also lie nearer to this member's start than the one outside.
        if (b0 == b1)
            continue;
        const CGPoint& ptOn = b0 ? c0 : c1;
        const CGPoint& ptOff = b0 ? c1 : c0;
        if (ptOn.dDist(m_Pnt[0]) < ptOff.dDist(m_Pnt[0]))
            return t;
    }
    return nullptr;
}

CRTruss* CRTruss::pGetCarrier(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (m_Type.bIsDiagonalHipOrHipboard())
        return pFindHipCarrier();
    if (m_Type.bIsHipMonoOrPlatedFrame() || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 0))
    {
        CRTruss* p = pDoc != nullptr ? pFindBearingTruss(pDoc->pGetTrussAr()) : nullptr;
        // The bearing search comes first; the nearest crossing truss of type index 2, measured
        // from end 0, is the fallback and also serves when there is no document.
        return p != nullptr ? p : pFindNearestOfType(2, 0);
    }
    return nullptr;
}

bool CRTruss::bCarriesHipMembers(CKapDoc* pDoc)
{
    if (!m_Type.bIsHipOrHipCorner())
        return false;
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CGLine own;
    GetExtentLine(own);
    // The order is a ranking: the first type with any crossing member decides the answer. If a {0,
    // 3} member crosses but has another carrier, the result is false without looking at {5, 0}.
    const CRTrussType aTypes[] = {{0, 3}, {0, 8}, {5, 0}, {0, 2}, {5, 2}};
    for (const CRTrussType& type : aTypes)
    {
        std::vector<CRTruss*> aFound;
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        {
            CRTruss* t = pTrusses->pGetTruss(i);
            if (t == nullptr || t == this || t->m_Type != type || !pDoc->bOnOneStorey(this, t))
                continue;
            CGLine other;
            t->GetExtentLine(other);
            CGPoint x;
            if (bIntersectSegments(own.m_ptStart, own.m_ptEnd, other.m_ptStart, other.m_ptEnd, x))
                aFound.push_back(t);
        }
        if (aFound.empty())
            continue;
        for (CRTruss* t : aFound)
            if (t->pGetCarrier(pDoc) == this)
                return true;
        return false;
    }
    return false;
}

// Measures the member between the outermost stations of its plan outline and the sides of the
// diagonal hips crossing it. This applies in chamfer mode 1; other modes, an empty outline or a
// range of 1.0 or less give the plain length.
double CRTruss::dGetSpanToHips(CKapDoc* pDoc)
{
    if (nGetHipChamferMode(pDoc, this) != 1)
        return dGetLength();
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    if (n == 0)
        return dGetLength();
    const int k = nFindAxisEdge(aOutline, n);
    const double dAxis = dGetAngle();
    bool bAny = false;
    double dMin = 0.0, dMax = 0.0;
    auto vTrack = [&](const CGPoint& p)
    {
        // Stations run along the axis from m_Pnt[0] and may be negative: -20, 0 and 3980 give a
        // span of 4000.
        const double s = dGetStationAlongDir(m_Pnt[0], dAxis, p);
        dMin = bAny ? std::min(dMin, s) : s;
        dMax = bAny ? std::max(dMax, s) : s;
        bAny = true;
    };
    for (int i = 0; i <= k && i < n; ++i)
        vTrack(aOutline[i]);
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        if (t == nullptr || t == this || !t->m_Type.bIsDiagonalHipOrHipboard() || !pDoc->bOnOneStorey(this, t))
            continue;
        CGPoint r[4];
        t->GetBaseRect(r);
        const CGLine aSides[2] = {CGLine(r[0], r[3]), CGLine(r[1], r[2])};
        // The edge at k and the closing edge from the last point to the first are the two tested;
        // the modulo wraps the end point when k is the last index. A crossing can widen the range
        // but not shorten it.
        const CGLine aEdges[2] = {CGLine(aOutline[k], aOutline[(k + 1) % n]), CGLine(aOutline[n - 1], aOutline[0])};
        for (const CGLine& side : aSides)
            for (const CGLine& edge : aEdges)
            {
                CGPoint x;
                if (bIntersectSegments(side.m_ptStart, side.m_ptEnd, edge.m_ptStart, edge.m_ptEnd, x))
                    vTrack(x);
            }
    }
    if (bAny && dMax - dMin > 1.0)
        return dMax - dMin;
    return dGetLength();
}

// Narrows the supports down first, then looks for the crossing hip that carries the member and
// measures up to it. Each stage that cannot settle on a carrier falls back to a length, while
// types outside the hip mono group get their length for type index 2 and 0 otherwise.
double CRTruss::dGetSpan()
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int nIndex = nGetTypeIndex();
    if (!m_Type.bIsHipMonoOrPlatedFrame())
        return nIndex == 2 ? dGetLength() : 0.0;
    CGPointArray aPnts;
    vGetEndSupports(pDoc, aPnts, 0);
    std::vector<kvspan::Pair> aPairs = kvspan::aPairsOf(aPnts);
    if (aPairs.size() > 1)
    {
        // A bearing away from the start that touches no other bearing is left out.
        std::vector<kvspan::Pair> aKept;
        // Each pair is checked against the full list, not against those already kept, so the order
        // of the pairs does not change which ones remain.
        for (size_t i = 0; i < aPairs.size(); ++i)
        {
            const kvspan::Pair& p = aPairs[i];
            bool bShares = false;
            for (size_t j = 0; j < aPairs.size() && !bShares; ++j)
                if (j != i)
                    for (const CGPoint* q : {&aPairs[j].a, &aPairs[j].b})
                        bShares = bShares || kvspan::bSameSupportPnt(p.a, *q) || kvspan::bSameSupportPnt(p.b, *q);
            const bool bOffStart = std::fabs(p.a.x) >= 0.0005 && std::fabs(p.b.x) >= 0.0005;
            if (!(bOffStart && !bShares))
                aKept.push_back(p);
        }
        aPairs = aKept;
    }
    // True for no pair or one pair: there is no second bearing to measure to, so the span comes
    // from the member's length or its outline.
    if (aPairs.size() * 2 <= 2)
        return bEndOnDiagonalHip() ? dGetLength() : dGetSpanToHips(pDoc);
    CRTruss* pEnd1 = kvspan::pEndTruss(*this, 1);
    // With a type (0, 0) truss at end 1 and two bearings, a sloping bearing that starts at station
    // 0 gives the span by its own x extent, and no hip is searched.
    if (pEnd1 != nullptr && pEnd1->m_Type == CRTrussType(0, 0) && aPairs.size() == 2)
        for (const kvspan::Pair& p : aPairs)
            if (std::fabs(p.a.x) < 0.1 && std::fabs(p.a.z - p.b.z) > 1.0)
                return std::fabs(p.a.x - p.b.x);
    std::vector<CRTruss*> aHips;
    std::vector<double> aDist;
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        CGPoint x;
        if (t != nullptr && t != this && t->m_Type.bIsDiagonalHipOrHipboard() && pDoc->bOnOneStorey(this, t) &&
            bIntersectSegments(m_Pnt[0], m_Pnt[1], t->m_Pnt[0], t->m_Pnt[1], x))
        {
            aHips.push_back(t);
            aDist.push_back(m_Pnt[0].dDist(x));
        }
    }
    CRTruss* pCarrier = nullptr;
    if (aHips.size() == 1)
        pCarrier = aHips[0];
    else if (aHips.size() > 1)
    {
        // The hip joined to end 1 wins outright over the distance search below.
        for (CRTruss* t : aHips)
            if (pGetEndObject(1) == t)
                pCarrier = t;
        double dFar = -1.0;
        for (size_t i = 0; pCarrier == nullptr && i < aHips.size(); ++i)
        {
            // Hip members of another macro run belong to another hip end.
            if (m_nMacroCode != 0 && aHips[i]->m_nMacroCode != 0 && m_nMacroCode != aHips[i]->m_nMacroCode)
                continue;
            // The farthest hip that has a sloping bearing within 10 of its crossing is wanted: of
            // hips at 2000 and 3500 with such bearings at both, 3500 is kept.
            if (aDist[i] > dFar && kvspan::bHasSlopingSupportAt(aPairs, aDist[i]))
                dFar = aDist[i];
        }
        for (size_t i = 0; pCarrier == nullptr && dFar >= 0.0 && i < aHips.size(); ++i)
            if (aDist[i] == dFar &&
                !(m_nMacroCode != 0 && aHips[i]->m_nMacroCode != 0 && m_nMacroCode != aHips[i]->m_nMacroCode))
                pCarrier = aHips[i];
    }
    if (pCarrier == nullptr)
        return dGetLength();
    switch (nGetHipChamferMode(pDoc, this))
    {
    case 1:
        return dGetBearingLength(pCarrier, true);
    case 3:
    {
        CGPoint r[4], a, b;
        GetBaseRect(r);
        vGetFaceCrossings(pCarrier, true, a, b);
        // Mode 3 measures along the axis from corner 0 of the base rectangle to the middle between
        // the two face crossings.
        return dGetStationAlongDir(r[0], dGetAngle(), a.GetMid(b));
    }
    default:
        return dGetBearingLength(pCarrier, false);
    }
}

double CRTruss::dGetHipRaftBC()
{
    if (m_Type.m_nFamily != 0)
        return 0.0;
    const short v = m_Type.m_nVariant;
    if (v != 2 && v != 3 && v != 8)
        return 0.0;
    CKapDoc* pDoc = pGetActiveDoc();
    // Setting 39 chooses how to measure against one carrier and setting 40 how to measure against
    // two. Without a document both are 0, which takes the default branches.
    const int nSingle = pDoc != nullptr ? pDoc->nGetCommonInt(39) : 0;
    const int nDouble = pDoc != nullptr ? pDoc->nGetCommonInt(40) : 0;
    // Measure against a single carrier. The shape test comes before the setting, so a pair that
    // passes it gets the result of dGetSpan whatever setting 39 says.
    auto dAgainst = [&](CRTruss* pCarrier)
    {
        if (bShareEnd1Shape161(this, pCarrier))
            return dGetSpan();
        if (nSingle == 1)
            return dGetBearingLength(pCarrier, true);
        if (nSingle == 3)
        {
            CGPoint o, a, b;
            GetDesignOrigin(o, 0, -1);
            vGetFaceCrossings(pCarrier, true, a, b);
            return o.dDist(a.GetMid(b));
        }
        return dGetBearingLength(pCarrier, false);
    };
    // Variants 3 and 8 are measured against one bearing truss and return here, so everything below
    // handles variant 2.
    if (v == 3 || v == 8)
    {
        CRTruss* pCarrier = pDoc != nullptr ? pFindBearingTruss(pDoc->pGetTrussAr()) : nullptr;
        if (pCarrier == nullptr)
            pCarrier = pFindNearestOfType(2, 0);
        return pCarrier == nullptr ? dGetLength() : dAgainst(pCarrier);
    }
    if (CRTruss* t1 = pFindHipCarrier())
    {
        CRTruss* t2 = pFindSecondHipCarrier(t1);
        if (t2 != nullptr && bShareEnd1Shape161(this, t2))
            return dGetSpan();
        if (t2 == nullptr)
            return dAgainst(t1);
        if (nDouble == 1)
            return std::min(dGetBearingLength(t1, true), dGetBearingLength(t2, true));
        CGPoint c0, c1;
        t2->vGetFaceCrossings(t1, false, c0, c1);
        // The second carrier's two face crossings on the first are projected onto the design line,
        // and the nearer one limits the chord.
        return std::min(dGetDistOnDesignLine(c0), dGetDistOnDesignLine(c1));
    }
    // With no hip carrier found, the nearest crossing truss of type index 0 stands in, and its
    // linked trusses are searched for a second one.
    CRTruss* pMain = pFindNearestOfType(0, 0);
    if (pMain == nullptr)
        return dGetLength();
    CRTruss* pOther = pFindOtherCarrier(pMain);
    if (pOther == nullptr)
        return dAgainst(pMain);
    if (nDouble != 1)
        return dGetLength();
    return std::min(dGetBearingLength(pMain, true), dGetBearingLength(pOther, true));
}

// Gives 1 for type index 0, 0 for other types that are no hip or hip corner, and -1 when the roof
// or the document gives no answer. Otherwise it is 2 plus the number of parallel hips between this
// one and the roof's top crossing.
int CRTruss::nGetWebType()
{
    if (nGetTypeIndex() == 0)
        return 1;
    if (!m_Type.bIsHipOrHipCorner())
        return 0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return -1;
    // The hip's own roof and the hips of its storey give its web type: while
    // storeys or roof planes of other layers are kept apart the floor
    // below's roof and hips under it in plan do not.
    CObArray aPlanes;
    pDoc->vGetPlanesOnLayerOf(this, aPlanes);
    bool bFound = false;
    CGPoint r;
    // The search stops at the first surface that yields a crossing, since r must keep that
    // surface's point for the measurements below.
    for (INT_PTR i = 0; !bFound && i < aPlanes.GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes[i]);
        for (int k = 0; pPlane != nullptr && !bFound && k < pPlane->nGetSurfaceCount(); ++k)
            if (CRRoofSurface* s = pPlane->pGetSurface(k))
                bFound = s->bGetTopCross(m_Pnt[0], m_Pnt[1], r);
    }
    if (!bFound)
        return -1;
    CGPoint foot;
    if (!bGetFootPntOnSegment(m_Pnt[0], m_Pnt[1], r, foot))
        return -1;
    // e is the distance from the hip's line to the top crossing and bounds the count. With e at
    // 3000 and parallel hips on that side at 600, 1200 and 3600, two count and the web type is 4.
    const double e = r.dDist(foot);
    const CGLine line(m_Pnt[0], m_Pnt[1]);
    const bool bLeft = line.bIsLeft(r);
    int nCount = 0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        if (t == nullptr || t == this || !t->m_Type.bIsHipOrHipCorner() || !pDoc->bOnOneStorey(this, t) ||
            !bParallelSegments(m_Pnt[0], m_Pnt[1], t->m_Pnt[0], t->m_Pnt[1], 0.005) || line.bIsLeft(t->m_Pnt[0]) != bLeft)
            continue;
        CGPoint f;
        const CGPoint m = t->m_Pnt[0].GetMid(t->m_Pnt[1]);
        // The middle of the other hip must have its foot within this hip's length, so a parallel
        // hip set off lengthwise is not counted; one exactly at distance e is.
        if (bGetFootPntOnSegment(m_Pnt[0], m_Pnt[1], m, f) && m.dDist(f) <= e)
            ++nCount;
    }
    return 2 + nCount;
}
