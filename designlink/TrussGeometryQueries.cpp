/*
 * Answers geometric questions about trusses: which neighbours lie beside one, at what level it is
 * carried, and how roof surfaces lie over or beside it. The functions keep no state between calls
 * and hand results back through the return value and reference parameters, so the outputs count
 * only when the return value says so. The two level queries share one order of cases: a fixed
 * level, then the bearing for a hung member, and the walls or supports last. Plan searches walk
 * the document's trusses or a given array and compare lengths and angles with small tolerances.
 */
#include "designlink/TrussGeometryQueries.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/Transform.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussPredicates.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace kvtrussgeom
{
constexpr short nLooseTimber = 5;
constexpr short nMetalWebJoist = 8;
constexpr short nRafter = 0;
// The end cut a rafter takes from the project at creation: horizontal.
constexpr int nHorizontalCut = 3;
constexpr double dParallelTol = 0.005;

// Opposed directions count as parallel, and so do directions on either side of the full turn:
// 359.998 and 0.001 differ by 359.997, which is 0.003 from 360 and passes.
bool bIsParallelAngle(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallelTol || std::fabs(d - 180.0) < dParallelTol || std::fabs(d - 360.0) < dParallelTol;
}

// A negative variant accepts every variant of the family; a null truss matches no type.
bool bIsType(const CRTruss* pTruss, short nFamily, short nVariant = -1)
{
    return pTruss != nullptr && pTruss->m_Type.m_nFamily == nFamily &&
           (nVariant < 0 || pTruss->m_Type.m_nVariant == nVariant);
}

bool bIsJoistOrTrimmer(const CRTruss* pTruss)
{
    return bIsType(pTruss, nMetalWebJoist) || bIsLooseTimberTrimmer(pTruss);
}

double dAngleXZ(const CGPoint& a, const CGPoint& b) { return kvdeg::dDirOfDelta(b.x - a.x, b.z - a.z); }

// Compares addresses, so pOther has to be a real truss: null would match an end that holds no
// object.
bool bLinkedTo(const CRTruss* pTruss, const CRTruss* pOther)
{
    return pTruss->pGetEndObject(0) == pOther || pTruss->pGetEndObject(1) == pOther;
}
} // namespace kvtrussgeom


// Sends a ray from the picked point at right angles to the truss, away from its centre line, and
// returns the truss whose placement line it meets nearest to the point. Because distances start at
// the point, a truss standing between the centre line and the point is not found.
CRTruss* pFindTrussAcross(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& pt)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    // The side comes from the centre line, not the placement line: a truss
    // placed by one face is picked on its body, which lies wholly on one
    // side of that face.
    const double dAngle = pTruss->dGetAngle();
    CGPoint ptAxis;
    pTruss->GetAxisPnt(ptAxis, 0);
    const double dRay = bIsLeftOfLine(ptAxis, dAngle, pt) ? dAngle + 90.0 : dAngle - 90.0;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    CRTruss* pNearest = nullptr;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        // The neighbour of a noggin or infill run is on the truss's storey:
        // while storeys are kept apart a joist of the floor below between
        // them in plan is passed over.
        if (pOther == nullptr || pOther == pTruss || !pDoc->bOnOneStorey(pTruss, pOther))
            continue;
        CGPoint ptHit;
        // The second test keeps only hits ahead of the point. For a ray at 90 the dividing line
        // through the point runs at 0, and what lies to its left is on the ray's side.
        if (!bIntersectSegmentRay(*pOther->pGetPnt(0), *pOther->pGetPnt(1), pt, dRay, ptHit) ||
            !bIsLeftOfLine(pt, dRay - 90.0, ptHit))
            continue;
        const double d = pt.dDist(ptHit);
        if (pNearest == nullptr || d < dNearest)
        {
            pNearest = pOther;
            dNearest = d;
        }
    }
    return pNearest;
}

// Finds the nearest parallel member on each side, measured from that member's midpoint to the line
// of the truss. True needs both sides, so one output may be set although the result is false. At
// equal distances the earlier member in the array stays.
bool bFindParallelNeighbours(CRTruss* pTruss, CRTrussAr& aTrusses, CRTruss*& pLeft, CRTruss*& pRight)
{
    using namespace kvtrussgeom;
    pLeft = pRight = nullptr;
    if (pTruss == nullptr)
        return false;
    const CGPoint& a = pTruss->m_Pnt[0];
    const CGPoint& b = pTruss->m_Pnt[1];
    const double dAngle = dGetAngle(a, b);
    double dLeft = 0.0, dRight = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr || pOther == pTruss)
            continue;
        // Among loose timbers only variants 0 and 13 can be neighbours; members of other families
        // pass whatever their variant.
        if (pOther->m_Type.m_nFamily == nLooseTimber && !bIsVariant0or13(pOther->m_Type.m_nVariant))
            continue;
        if (!bIsParallelAngle(dAngle, dGetAngle(pOther->m_Pnt[0], pOther->m_Pnt[1])))
            continue;
        const CGPoint m = pOther->m_Pnt[0].GetMid(pOther->m_Pnt[1]);
        CGPoint ptFoot;
        // The midpoint has to project onto the truss itself, so a parallel member beyond its ends
        // is passed over even when it is close.
        if (!bGetFootPntOnSegment(a, b, m, ptFoot))
            continue;
        const double d = m.dDist(ptFoot);
        if (bIsLeftOfLine(a, dAngle, m))
        {
            if (pLeft == nullptr || d < dLeft)
            {
                pLeft = pOther;
                dLeft = d;
            }
        }
        else if (pRight == nullptr || d < dRight)
        {
            pRight = pOther;
            dRight = d;
        }
    }
    return pLeft != nullptr && pRight != nullptr;
}

// Lengths are compared with the first truss, not with each other: 5000.0, 5000.9 and 4999.1 pass,
// although the last two are 1.8 apart. Objects that are no trusses are skipped, and a list with
// nothing to compare counts as equal.
bool bAllSameLength(const CObArray& aTrusses)
{
    if (aTrusses.GetSize() < 2)
        return true;
    const CRTruss* pFirst = nullptr;
    for (INT_PTR i = 0; i < aTrusses.GetSize() && pFirst == nullptr; ++i)
        pFirst = dynamic_cast<const CRTruss*>(aTrusses.GetAt(i));
    if (pFirst == nullptr)
        return true;
    const double dLength = pFirst->dGetPlanLength();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const auto* pTruss = dynamic_cast<const CRTruss*>(aTrusses.GetAt(i));
        if (pTruss != nullptr && std::fabs(pTruss->dGetPlanLength() - dLength) > 1.0)
            return false;
    }
    return true;
}

// Gives the height at which a joist bears on the carrier it hangs from. Both must be metal-web
// joists or loose timber trimmers, and one end of the joist must be linked to the carrier;
// otherwise dHeight is left alone.
bool bGetJoistSupportHeight(CRTruss* pCarrier, CRTruss* pJoist, double& dHeight)
{
    using namespace kvtrussgeom;
    if (!bIsJoistOrTrimmer(pCarrier) || !bIsJoistOrTrimmer(pJoist))
        return false;
    short nEnd = -1;
    // The search stops at the first linked end; that end's type decides below whether the bearing
    // timber counts.
    for (short i = 0; i < 2 && nEnd < 0; ++i)
        if (pJoist->pGetEndObject(i) == pCarrier)
            nEnd = i;
    if (nEnd < 0)
        return false;
    dHeight = pCarrier->m_dEndHeight[0];
    // A metal-web carrier is measured down from its end height: an end height of 2700 and a total
    // of 300 give 2400. A trimmer keeps the end height itself.
    if (bIsType(pCarrier, nMetalWebJoist))
        dHeight -= dGetDimTotal26(pCarrier);
    // A joist hung flush on a trimmer sits on the trimmer's bearing timber.
    if (bIsLooseTimberTrimmer(pCarrier) && bIsType(pJoist, nMetalWebJoist) && pJoist->nGetEndType(nEnd) == 0)
        dHeight += (double)(int)dGetDimValue14(pCarrier);
    return true;
}

namespace kvtrussgeom
{
// A fixed level stands alone; a member hung from a joist or trimmer takes
// that carrier's bearing. Either way the walls under it are not asked.
bool bGetFixedOrHungHeight(CRTruss* pTruss, CRTruss* pOther, double& dHeight)
{
    if (pTruss->bHasFixedHeight())
    {
        dHeight = pTruss->m_dSupportLevel;
        return true;
    }
    // The roles matter here: pTruss is the carrier, and this holds only when pOther hangs from
    // pTruss by one of its ends.
    return bGetJoistSupportHeight(pTruss, pOther, dHeight);
}
} // namespace kvtrussgeom

// Neither the point nor the direction is used, which is why they have no names. A fixed or hung
// height ends the query early; only then are the wall supports read, and fewer than two points
// mean there is no height.
bool bGetSupportHeight(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint&, double, double& dHeight, CRTruss* pOther)
{
    if (pTruss == nullptr)
        return false;
    if (kvtrussgeom::bGetFixedOrHungHeight(pTruss, pOther, dHeight))
        return true;
    CGPointArray aPnts;
    pTruss->vGetWallSupportsEx(pDoc, aPnts, nullptr, nullptr, false, nullptr);
    if (aPnts.GetSize() < 2)
        return false;
    // The supports come along the truss (x from placement point 0, z up):
    // point 0 sits at the origin, point 1 at the truss's plan length.
    const CGPoint pt0(0.0, 0.0), pt1(pTruss->m_Pnt[0].dDist(pTruss->m_Pnt[1]), 0.0);
    CGMinValue<double, CGPoint> nearStart;
    CGMaxValue<double, CGPoint> farFromEnd;
    // Two consecutive points make one support, which is judged by its middle.
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
    {
        const CGPoint m = aPnts[i].GetMid(aPnts[i + 1]);
        nearStart.vConsider(m.dDist(pt0), m);
        farFromEnd.vConsider(m.dDist(pt1), m);
    }
    const double z = aPnts.GetSize() < 4 ? nearStart.GetItem().z : std::min(nearStart.GetItem().z, farFromEnd.GetItem().z);
    // The support's z is an offset to the truss's own heights: an end height of 2700, a z of -20
    // and a support level of 100 give 2780.
    dHeight = pTruss->m_dEndHeight[0] + z + pTruss->m_dSupportLevel;
    return true;
}

bool bGetCarryingLevel(CKapDoc* pDoc, CRTruss* pCarrier, const CGPoint& pt, double dAngle, double& dLevel,
                       CRTruss* pCarried)
{
    if (pCarrier == nullptr)
        return false;
    // A carrier at a fixed level (a flat ceiling's) holds it whatever walls
    // it also crosses: its level is not counted a second time over them.
    if (kvtrussgeom::bGetFixedOrHungHeight(pCarrier, pCarried, dLevel))
        return true;
    // From here on the answer depends on where and in which direction the carrier is met, so the
    // point and angle are handed on.
    return pCarrier->bGetLevelBetweenSupports(pDoc, pt, dAngle, dLevel);
}

// Works in two passes. The first picks, among the surfaces whose top crosses the segment, the one
// highest over the segment's middle and asks it for its highest crossing. If there is none, or it
// yields no crossing, the second pass takes the highest crossing any collected surface gives.
bool bGetRoofPointOverSegment(CKapDoc* pDoc, const CGPoint& p1, const CGPoint& p2, CGPoint& ptOut,
                              CRObject* pStoreyOf)
{
    if (pDoc == nullptr)
        return false;
    CObArray aSurfaces;
    vCollectSurfacesOfStorey(pDoc, pStoreyOf, aSurfaces);
    CRRoofSurface* pTop = nullptr;
    double dTopZ = 0.0;
    const CGPoint ptMid = p1.GetMid(p2);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]);
        if (!pSurface->bTopCrosses(p1, p2))
            continue;
        CGPoint p = ptMid;
        pSurface->GetSurfacePnt(p);
        if (pTop == nullptr || p.z > dTopZ)
        {
            pTop = pSurface;
            dTopZ = p.z;
        }
    }
    if (pTop != nullptr && pTop->bGetHighestCross(p1, p2, ptOut))
        return true;
    bool bFound = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CGPoint p;
        // Until a first crossing is found ptOut holds no height worth comparing, so bFound is
        // tested before it.
        if (static_cast<CRRoofSurface*>(aSurfaces[i])->bGetHighestCross(p1, p2, p) && (!bFound || p.z > ptOut.z))
        {
            ptOut = p;
            bFound = true;
        }
    }
    return bFound;
}

// A surface counts when one of its lines runs parallel to the truss and passes within 1.0 of at
// least one truss end. The result is the largest plane angle among those surfaces, and dAngle is 0
// when there are none.
bool dGetSteepestSurfaceAlong(CKapDoc* pDoc, CRTruss* pTruss, double& dAngle)
{
    using namespace kvtrussgeom;
    dAngle = 0.0;
    if (pDoc == nullptr || pTruss == nullptr)
        return false;
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    const CGPoint& a = pTruss->m_Pnt[0];
    const CGPoint& b = pTruss->m_Pnt[1];
    bool bFound = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]);
        for (int k = 0; k < pSurface->nGetLineCount(); ++k)
        {
            CRRoofSurfaceLine* pLine = pSurface->pGetLine(k);
            if (pLine == nullptr)
                continue;
            CGPoint q1, q2;
            pLine->vGetPnts(q1, q2);
            if (!bParallelSegments(a, b, q1, q2, dParallelTol))
                continue;
            // The line is dropped only when both ends are too far away; one end close to it is
            // enough.
            if (dDistPntSegment(a, q1, q2) > 1.0 && dDistPntSegment(b, q1, q2) > 1.0)
                continue;
            if (!bFound || pSurface->m_dPlaneAngle > dAngle)
                dAngle = pSurface->m_dPlaneAngle;
            bFound = true;
            // The angle belongs to the whole surface, so one matching line settles it.
            break;
        }
    }
    return bFound;
}

// Each pair is read from its first point to its second, rising or falling by z. A single pair has
// its apex at the higher end and an angle of 0 for the missing slope; from (0, z 0) to (1000, z
// 1000) the apex is the second point and dRising is 45. With several pairs, a rising one must meet
// a falling one at the apex.
bool bFindSupportApex(const CGPointArray& aPairs, CGPoint& ptApex, double& dRising, double& dFalling)
{
    using namespace kvtrussgeom;
    const INT_PTR nPairs = aPairs.GetSize() / 2;
    if (nPairs == 0)
        return false;
    if (nPairs == 1)
    {
        const CGPoint& a = aPairs[0];
        const CGPoint& b = aPairs[1];
        // Less than 1.0 of height difference is level, and a level support has no apex.
        if (std::fabs(a.z - b.z) < 1.0)
            return false;
        if (a.z < b.z)
        {
            ptApex = b;
            dRising = dAngleXZ(a, b);
            dFalling = 0.0;
        }
        else
        {
            ptApex = a;
            dRising = 0.0;
            dFalling = dAngleXZ(a, b);
        }
        return true;
    }
    for (INT_PTR i = 0; i < nPairs; ++i)
    {
        const CGPoint& a = aPairs[2 * i];
        const CGPoint& b = aPairs[2 * i + 1];
        if (b.z - a.z < 1.0)
            continue;
        // The falling pair may stand anywhere in the list, even before the rising one. A pair
        // cannot match itself, as it cannot both rise and fall.
        for (INT_PTR k = 0; k < nPairs; ++k)
        {
            const CGPoint& c = aPairs[2 * k];
            const CGPoint& d = aPairs[2 * k + 1];
            // The falling pair has to start at the very point where the rising one ends; two
            // slopes that share only a height do not form an apex.
            if (c.z - d.z >= 1.0 && c.bEqual(b))
            {
                ptApex = b;
                dRising = dAngleXZ(a, b);
                dFalling = dAngleXZ(c, d);
                return true;
            }
        }
    }
    return false;
}

// An empty list fails too, so the first pair can be read once this holds.
bool bIsEvenSupportList(const CGPointArray& aPnts) { return aPnts.GetSize() > 0 && aPnts.GetSize() % 2 == 0; }

// The extent line is tried first, then side 0, then side 2, and ptOut belongs to the first one
// hit. It need not be the crossing nearest to the segment's start.
bool bSegmentCrossesTruss(const CGLine& segment, CRTruss* pTruss, CGPoint& ptOut)
{
    if (pTruss == nullptr)
        return false;
    CGLine line;
    if (segment.bIntersect(pTruss->GetExtentLine(line), ptOut))
        return true;
    if (segment.bIntersect(pTruss->GetSideLine(line, 0), ptOut))
        return true;
    return segment.bIntersect(pTruss->GetSideLine(line, 2), ptOut);
}

// True when no member of another family crosses the timber's placement line, apart from those it
// is joined to. Null, another family or no document give false, so false alone does not prove a
// crossing.
bool bIsUncrossedLooseTimber(CRTruss* pTruss, CKapDoc* pDoc)
{
    using namespace kvtrussgeom;
    if (!bIsType(pTruss, nLooseTimber) || pDoc == nullptr)
        return false;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        // A member linked at an end, in either direction, is expected to touch the timber, and
        // counting it would make every such joined timber a crossed one.
        if (pOther == nullptr || pOther == pTruss || bIsType(pOther, nLooseTimber) || bLinkedTo(pTruss, pOther) ||
            bLinkedTo(pOther, pTruss))
            continue;
        CGPoint ptCross;
        if (bIntersectSegments(pTruss->m_Pnt[0], pTruss->m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1], ptCross))
            return false;
    }
    return true;
}

// With an empty list, or with every point on the line, ptOut stays as it was.
bool bGetFirstPntOffLine(const CGPointArray& aPnts, const CGLine& line, CGPoint& ptOut)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (!line.bContains(aPnts[i]))
        {
            ptOut = aPnts[i];
            return true;
        }
    return false;
}

// Compares the surface's height at 50 and at 100 from the middle of the truss, in the direction of
// its axis plus the offset. Heights of 2500 and 2530 mean it rises; a level surface does not.
bool bRoofRisesBeside(const CRRoofSurface& surface, CRTruss* pTruss, double dAngleOffset)
{
    if (pTruss == nullptr)
        return false;
    const double d = pTruss->dGetAngle() + dAngleOffset;
    CGLine line;
    const CGPoint m = pTruss->GetLine(line).GetMidPnt();
    CGPoint ptFar, ptNear;
    vPolarPnt(m, 100.0, d, ptFar);
    vPolarPnt(m, 50.0, d, ptNear);
    surface.GetSurfacePnt(ptFar);
    surface.GetSurfacePnt(ptNear);
    return ptFar.z > ptNear.z;
}

// Counts the surfaces of kind 0 that contain the middle of a rafter whose start has a horizontal
// cut. Exactly two are needed, so one or three give false.
bool bIsRafterUnderTwoSurfaces(CKapDoc* pDoc, CRTruss* pTruss)
{
    using namespace kvtrussgeom;
    if (pDoc == nullptr || !bIsType(pTruss, nLooseTimber, nRafter) || pTruss->m_nEndCut[0] != nHorizontalCut)
        return false;
    CGLine line;
    const CGPoint m = pTruss->GetLine(line).GetMidPnt();
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    int nInside = 0;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces[i]);
        if (pSurface->m_nSurfaceKind == 0 && pSurface->bIsInside(m))
            ++nInside;
    }
    return nInside == 2;
}

// Drops the point onto the extent lines of both trusses, joins the two feet and moves that line
// sideways by dDist. If either truss is null the line comes back unchanged.
CGLine& GetShiftedFootLine(CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB, const CGPoint& p, double dDist)
{
    if (pTrussA == nullptr || pTrussB == nullptr)
        return line;
    CGLine extentA, extentB;
    CGPoint ptA = pTrussA->GetExtentLine(extentA).GetFootPnt(p);
    CGPoint ptB = pTrussB->GetExtentLine(extentB).GetFootPnt(p);
    const double g = dGetAngle(ptA, ptB);
    CGLine lineA;
    const CGPoint ptMidA = pTrussA->GetLine(lineA).GetMidPnt();
    // The shift goes away from the middle of truss A. If the feet run at angle 0 and that middle
    // lies to their left, the line moves towards -90.
    const double dShift = bIsLeftOfLine(ptA, g, ptMidA) ? g - 90.0 : g + 90.0;
    CGPoint ptMovedA = ptA, ptMovedB = ptB;
    vPolarPnt(ptA, dDist, dShift, ptMovedA);
    vPolarPnt(ptB, dDist, dShift, ptMovedB);
    line.vSet(ptMovedA, ptMovedB);
    return line;
}

// Both end points are changed in place, so a second call transforms the line again.
void vTransformLine(const CRTransform& transform, CGLine& line)
{
    transform.vTransform(line.m_ptStart);
    transform.vTransform(line.m_ptEnd);
}

void vTransformLines(const CRTransform& transform, CArray<CGLine, const CGLine&>& aLines)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        vTransformLine(transform, aLines[i]);
}

// Each end is judged by itself: a value above 0.9 sets its type to 0 and its state to 2, while an
// end at or below that keeps both.
void vFixExtendedEnds(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    for (short i = 0; i < 2; ++i)
        if (pTruss->m_dEndValue[i] > 0.9)
        {
            pTruss->vSetEndType(i, 0);
            pTruss->vSetEndState(i, 2);
        }
}
