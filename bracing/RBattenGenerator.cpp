/*
 * Lays battens on roof surfaces by the rules of a truss. The constructor groups parallel trusses;
 * for a surface, pFindBattenPoints takes the group running square to the surface angle, picks the
 * truss with the greatest length inside the outline, reads its rules into m_aRules and spaces
 * locations up the slope. vLayBattens then turns each location into braces clipped to the outline.
 * m_aRules holds the rules of one truss at a time, so they have to be read before locations are
 * computed. Locations are heap records that the receiver of the list must delete.
 */
#include "bracing/RBattenGenerator.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMeasures.h"
#include "roof/RRoofSurface.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "trussedit/RoofModelQueries.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvbattengen
{
constexpr double dAngleTol = 0.005;
constexpr double dEdgeTol = 0.05;
// Serves both as the least length a truss must have inside a surface to carry it and as the least
// length of a batten.
constexpr double dShortest = 100.0;

// Where the infinite line through p in direction (ux, uy) meets the edge a-b,
// with its station along the line; edges along the line give none.
bool bCrossEdge(const CGPoint& p, double ux, double uy, const CGPoint& a, const CGPoint& b, CGPoint& ptOut,
                double& dStation)
{
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double dLen = std::hypot(ex, ey);
    // The cross product grows with the edge length, so the tolerance is scaled by it and the test
    // depends on the angle alone.
    const double dDenom = ux * ey - uy * ex;
    if (dLen <= 0.0 || std::fabs(dDenom) < 1e-9 * dLen)
        return false;
    // The direction has unit length, so the station is a signed distance from p. From (0, 0) along
    // x, an edge from (500, -100) to (500, 300) gives 500 * 400 / 400 = 500.
    dStation = ((a.x - p.x) * ey - (a.y - p.y) * ex) / dDenom;
    ptOut = CGPoint(p.x + dStation * ux, p.y + dStation * uy, p.z);
    return bPntOnSegment(a, b, ptOut, dEdgeTol);
}

struct Crossing
{
    double dStation;
    CGPoint pt;
};

// The outline's crossings with the infinite line, ordered along it; one
// crossing at a corner is met by both edges and counts once.
std::vector<Crossing> GetOutlineCrossings(const CGPointArray& aOutline, const CGPoint& p, double dAngle)
{
    std::vector<Crossing> aCross;
    const double ux = dCosDeg(dAngle), uy = dSinDeg(dAngle);
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        Crossing c{};
        if (!bCrossEdge(p, ux, uy, aOutline[i], aOutline[(i + 1) % n], c.pt, c.dStation))
            continue;
        const bool bSeen = std::any_of(aCross.begin(), aCross.end(), [&](const Crossing& o) { return o.pt.bNear2D(c.pt); });
        if (!bSeen)
            aCross.push_back(c);
    }
    // Callers take the sorted crossings two by two, as entry into and exit from the outline.
    std::stable_sort(aCross.begin(), aCross.end(),
                     [](const Crossing& a, const Crossing& b) { return a.dStation < b.dStation; });
    return aCross;
}
} // namespace kvbattengen

CRBattenGenerator::CRBattenGenerator(CKapDoc* pDoc, const CObArray& aTrusses) : m_pDoc(pDoc)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        // The cast is unchecked, so the list must hold nothing but trusses and nulls.
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        CRTrussAr* pGroup = pFindGroup(pTruss->dGetAngle());
        if (pGroup == nullptr)
        {
            pGroup = new CRTrussAr;
            m_aGroups.Add(pGroup);
        }
        pGroup->Add(pTruss);
    }
}

CRTrussAr* CRBattenGenerator::pFindGroup(double dAngle)
{
    for (INT_PTR i = 0; i < m_aGroups.GetSize(); ++i)
    {
        CRTrussAr* pGroup = m_aGroups[i];
        if (pGroup->GetSize() > 0 && bParallelTrussAngles(pGroup->pGetTruss(0)->dGetAngle(), dAngle))
            return pGroup;
    }
    return nullptr;
}

// Adds up the stretches between entry and exit crossings, each clipped to the line's own length.
// For a length of 5000 and crossings at -200, 1500, 3000 and 6000, the sum is 1500 + 2000 = 3500.
double CRBattenGenerator::dGetLengthInside(const CGPointArray& aOutline, const CGLine& line)
{
    const double dLength = line.dLength2D();
    if (dLength <= 0.0)
        return 0.0;
    const auto aCross = kvbattengen::GetOutlineCrossings(aOutline, line.m_ptStart, line.dGetAngle());
    double dInside = 0.0;
    for (size_t i = 0; i + 1 < aCross.size(); i += 2)
    {
        const double dFrom = std::max(aCross[i].dStation, 0.0);
        const double dTo = std::min(aCross[i + 1].dStation, dLength);
        if (dTo > dFrom)
            dInside += dTo - dFrom;
    }
    return dInside;
}

CRTruss* CRBattenGenerator::pFindCarryingTruss(CRTrussAr* pGroup, CRRoofSurface* pSurface)
{
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pGroup->GetSize(); ++i)
    {
        CRTruss* pTruss = pGroup->pGetTruss(i);
        CGLine extent;
        pTruss->GetExtentLine(extent);
        const double d = dGetLengthInside(pSurface->pGetPolygon(), extent);
        // The strict comparison keeps the earlier truss on a tie.
        if (pBest == nullptr || d > dBest)
        {
            pBest = pTruss;
            dBest = d;
        }
    }
    return pBest != nullptr && dBest >= kvbattengen::dShortest ? pBest : nullptr;
}

void CRBattenGenerator::vReadBattenRules(CRTruss* pTruss)
{
    // Clearing first drops the rules of the truss read before. The new ones are copied by value,
    // so the records read can be deleted here.
    m_aRules.RemoveAll();
    CRBattenAlgorithmAr aRead;
    vReadBattenLines(pTruss->GetDesignFileName(m_pDoc), aRead);
    for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
    {
        m_aRules.Add(*aRead[i]);
        delete aRead[i];
    }
}

// Projects the outline's corners onto a line through the first corner, square to the surface
// angle, and returns the segment between the lowest and highest stations. Stations are negative
// for corners that lie behind the first one. With stations 0, 0, 4000 and 4000 the span is 4000
// long in plan.
bool CRBattenGenerator::bGetSurfaceSpan(CRRoofSurface* pSurface, CGLine& span)
{
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    if (aOutline.GetSize() == 0)
        return false;
    const double u = pSurface->dGetAngle() + 90.0;
    const CGPoint& ptFirst = aOutline[0];
    INT_PTR nLow = 0, nHigh = 0;
    double dLow = 0.0, dHigh = 0.0;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const double s = dGetStationAlongDir(ptFirst, u, aOutline[i]);
        if (i == 0 || s < dLow)
        {
            dLow = s;
            nLow = i;
        }
        if (i == 0 || s > dHigh)
        {
            dHigh = s;
            nHigh = i;
        }
    }
    // The feet on the line through the first point keep the heights of
    // their outline points: along the eave the roof plane keeps its height.
    CGPoint ptLow = ptPolarPnt(ptFirst, dLow, u), ptHigh = ptPolarPnt(ptFirst, dHigh, u);
    ptLow.z = aOutline[nLow].z;
    ptHigh.z = aOutline[nHigh].z;
    span.vSet(ptLow, ptHigh);
    return true;
}

// Chooses by the middle of the span, measured along the truss; a rule's limits may be given in
// either order, and where ranges overlap the first rule wins. With rules for 0 to 3000 and 5000 to
// 8000, a middle of 2000 or -500 takes the first and 9000 the second, while 4000 falls in the gap
// and gets none.
bool CRBattenGenerator::bPickRule(const CGLine& span, CRTruss*, CRBattenAlgorithm& rule)
{
    const INT_PTR n = m_aRules.GetSize();
    if (n == 0)
        return false;
    const double m = (span.m_ptStart.x + span.m_ptEnd.x) / 2.0;
    auto dLower = [&](INT_PTR i) { return std::min(m_aRules[i].dFrom(), m_aRules[i].dTo()); };
    auto dUpper = [&](INT_PTR i) { return std::max(m_aRules[i].dFrom(), m_aRules[i].dTo()); };
    bool bBelowAll = true, bAboveAll = true;
    INT_PTR nSmallestUpper = 0, nLargestLower = 0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        if (dLower(i) <= m && m <= dUpper(i))
        {
            rule = m_aRules[i];
            return true;
        }
        bBelowAll = bBelowAll && m < dLower(i);
        bAboveAll = bAboveAll && m > dUpper(i);
        if (dUpper(i) < dUpper(nSmallestUpper))
            nSmallestUpper = i;
        if (dLower(i) > dLower(nLargestLower))
            nLargestLower = i;
    }
    if (bBelowAll)
    {
        rule = m_aRules[nSmallestUpper];
        return true;
    }
    if (bAboveAll)
    {
        rule = m_aRules[nLargestLower];
        return true;
    }
    return false;
}

CRBraceBattenAr* CRBattenGenerator::pGetBattenPoints(CRRoofSurface* pSurface, CRTruss* pTruss)
{
    CGLine span;
    if (!bGetSurfaceSpan(pSurface, span))
        return nullptr;
    CGPoint o;
    pTruss->GetDesignOrigin(o, 1, -1);
    const double dTheta = pTruss->dGetAngle();
    // The span is converted to x along the truss from its design origin and y as height above it,
    // so its 2D length is the true length up the slope.
    auto ptInTrussPlane = [&](const CGPoint& p) { return CGPoint(dGetStationAlongDir(o, dTheta, p), p.z - o.z, 0.0); };
    const CGLine spanInPlane(ptInTrussPlane(span.m_ptStart), ptInTrussPlane(span.m_ptEnd));
    CRBattenAlgorithm rule;
    if (!bPickRule(spanInPlane, pTruss, rule))
        return nullptr;
    auto* pList = new CRBraceBattenAr;
    vSpaceBattens(pSurface, spanInPlane, rule, *pList);
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
    {
        // The batten's height comes from the surface when it is laid.
        CGPoint& p = pList->GetAt(i)->ptPos;
        p = ptPolarPnt(o, p.x, dTheta);
    }
    return pList;
}

void CRBattenGenerator::vSpaceBattens(CRRoofSurface* pSurface, const CGLine& span, const CRBattenAlgorithm& rule,
                                      CRBraceBattenAr& aList)
{
    const double d = pSurface->dGetAngle() + 90.0;
    const CGPoint& a = span.m_ptStart;
    const double dSpan = span.dLength2D();
    const double dLambda = span.dGetAngle();
    const CGPoint ptEnd = dSpan > 0.0 ? ptPolarPnt(a, dSpan - rule.dEndGap(), dLambda) : a;
    // Leaves room at the far end for the gap, one batten width and 1 more: a span of 5000 with a
    // gap of 50 and a width of 48 gives 4950 - 48 - 1 = 4901. A location must stay below this
    // distance from the start.
    const double dUsable = a.dDist(ptEnd) - rule.dWidth() - 1.0;
    auto vAdd = [&](const CGPoint& p, double dWidth, double dDepth) {
        auto* pRecord = new CRBraceBatten;
        pRecord->dSlope = rule.dSlope();
        pRecord->ptPos = p;
        pRecord->nLevel = 1;
        pRecord->dWidth = dWidth;
        pRecord->dDepth = dDepth;
        pRecord->dDirection = d;
        aList.Add(pRecord);
    };
    CGPoint ptCurrent = a;
    if (dUsable > rule.dFirst())
    {
        ptCurrent = ptPolarPnt(a, rule.dFirst(), dLambda);
        vAdd(ptCurrent, rule.dFirstWidth(), rule.dFirstDepth());
    }
    // A second distance of practically zero means that there is no separate second batten.
    const bool bSecond = std::fabs(rule.dSecond()) >= 0.0005;
    if (bSecond)
    {
        const double p = rule.dFirst() + rule.dSecond();
        if (dUsable > p)
        {
            ptCurrent = ptPolarPnt(a, p, dLambda);
            vAdd(ptCurrent, rule.dWidth(), rule.dDepth());
        }
    }
    // The sign of the spacing selects the method: a positive one divides the stretch from
    // ptCurrent to ptEnd, and zero adds nothing further.
    if (rule.dSpacing() > 0.0)
    {
        CGPointArray aPnts;
        dDivideSegment(ptCurrent, ptEnd, rule.dSpacing(), aPnts);
        for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
            vAdd(aPnts[i], rule.dWidth(), rule.dDepth());
    }
    else if (rule.dSpacing() < 0.0)
    {
        // A negative spacing is a fixed step. With first 300, no second, spacing -400 and 1200
        // usable, battens come at 700 and 1100.
        const double dStep = -rule.dSpacing();
        for (double p = rule.dFirst() + (bSecond ? rule.dSecond() : 0.0) + dStep; dUsable > p; p += dStep)
            vAdd(ptPolarPnt(a, p, dLambda), rule.dWidth(), rule.dDepth());
    }
}

void CRBattenGenerator::vGetBattenLines(CRRoofSurface* pSurface, const CGPoint& p, double dDirection,
                                        CArray<CGLine, const CGLine&>& aLines)
{
    const auto aCross = kvbattengen::GetOutlineCrossings(pSurface->pGetPolygon(), p, dDirection);
    // A notched outline can give two pairs of crossings and so two battens at one location.
    for (size_t i = 0; i + 1 < aCross.size(); i += 2)
    {
        CGPoint ptStart = aCross[i].pt, ptEnd = aCross[i + 1].pt;
        // Both ends still carry the height of p here, so the length tested is the one in plan.
        if (ptStart.dDist(ptEnd) < kvbattengen::dShortest)
            continue;
        pSurface->GetSurfacePnt(ptStart);
        pSurface->GetSurfacePnt(ptEnd);
        aLines.Add(CGLine(ptStart, ptEnd));
    }
}

void CRBattenGenerator::vLayBattens(CRRoofSurface* pSurface, const CRBraceBattenAr& aList)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        const CRBraceBatten& record = *aList[i];
        CArray<CGLine, const CGLine&> aLines;
        vGetBattenLines(pSurface, record.ptPos, record.dDirection + 90.0, aLines);
        for (INT_PTR k = 0; k < aLines.GetSize(); ++k)
        {
            double s = std::fmod(record.dSlope, 360.0);
            // The batten sits on the surface, so its centre is half its depth
            // above it measured square to its own slope.
            const double dLift = record.dDepth * 0.5 / std::fabs(dCosDeg(s));
            // The lift is vertical: a depth of 50 at a slope of 60 degrees raises both ends by 25
            // / 0.5 = 50.
            CGPoint ptStart = aLines[k].m_ptStart, ptEnd = aLines[k].m_ptEnd;
            ptStart.z += dLift;
            ptEnd.z += dLift;
            auto* pBrace = new CRBrace(BRACE_BATTEN, ptStart, ptEnd);
            // The sign of the slope depends on which way the brace runs: for a record direction of
            // 90, a brace at angle 0 turns a slope of 30 into -30.
            if (bSameAngle(kvdeg::dNorm360(pBrace->dGetAngle() + 90.0), kvdeg::dNorm360(record.dDirection),
                           kvbattengen::dAngleTol))
                s = -s;
            pBrace->vSetSlope(s, record.nLevel);
            pBrace->vSetSize(record.dWidth, record.dDepth);
            pBrace->vClearManual();
            pBrace->vSetLayer(nGetActiveFrameLayer());
            // The brace enters the document last, with its slope, size and layer already set.
            pBrace->vAdd(m_pDoc);
        }
    }
}

CRBraceBattenAr* CRBattenGenerator::pFindBattenPoints(CRRoofSurface* pSurface)
{
    CRTrussAr* pGroup = pFindGroup(pSurface->dGetAngle() + 90.0);
    if (pGroup == nullptr)
        return nullptr;
    CRTruss* pTruss = pFindCarryingTruss(pGroup, pSurface);
    if (pTruss == nullptr)
        return nullptr;
    vReadBattenRules(pTruss);
    return pGetBattenPoints(pSurface, pTruss);
}

void CRBattenGenerator::vGenerate(CRRoofSurface* pSurface)
{
    CRBraceBattenAr* pList = pFindBattenPoints(pSurface);
    if (pList == nullptr)
        return;
    vLayBattens(pSurface, *pList);
    // The array holds plain pointers and does not delete the records itself.
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        delete pList->GetAt(i);
    delete pList;
}

void CRBattenGenerator::vGetBattenPointsAlong(CRRoofSurface* pSurface, const CGLine& line,
                                              CGCArray<CRBraceBatten>& aResult)
{
    CRBraceBattenAr* pList = pFindBattenPoints(pSurface);
    if (pList == nullptr)
        return;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
    {
        CRBraceBatten* pRecord = pList->GetAt(i);
        CGPoint ptFoot;
        // Each record either passes to aResult or is deleted at once, so afterwards just the list
        // itself remains to be freed.
        if (line.bGetFootPnt(pRecord->ptPos, ptFoot))
            aResult.Add(pRecord);
        else
            delete pRecord;
    }
    delete pList;
}

void vLayRoofBattens(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    // One generator serves all surfaces, so the trusses are grouped once, while the rules are read
    // anew for each surface that finds a carrying truss.
    CRBattenGenerator generator(pDoc, aTrusses);
    CObArray aSurfaces;
    vGetRoofSurfacesOfType(pDoc, CRRoofSurface::KIND_ROOF, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        generator.vGenerate(static_cast<CRRoofSurface*>(aSurfaces[i]));
}
