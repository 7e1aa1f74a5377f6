/*
 * Adds up a document's roof and wall quantities: ridge, eaves, verge and wall-side edge lengths,
 * hip and valley lengths, corner counts and wall lengths. Ridges and free edges come from lines
 * the surfaces report, which a classifier turns into a code from 0 to 3; hips, valleys and corners
 * come from a face set filled with the surfaces' outlines. The roof figures start from one shared
 * collection, the surfaces of planes with a closed outline. Results are reset before counting, and
 * a test flag makes the ridge and edge totals draw what they count.
 */
#include "roof/RRoofTotals.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/GeomFunc.h"
#include "core/CornerFinder.h"
#include "drawing/RLine.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RCommLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"
#include "roof/RoofQueries.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvrooftotals
{
// Developer test flag: 1 and 3 draw the counted ridges, 2 and 3 the eaves.
constexpr short nDrawFlag = 59;
constexpr double dLevelSlope = 3.0;
constexpr double dSideProbe = 10.0;
constexpr double dAlongTol = 1.0;
constexpr double dSameHeightTol = 0.5;
constexpr double dParallelTol = 0.005;
constexpr double dWallBandLow = -50.1;
constexpr double dWallBandHigh = 30.1;
constexpr COLORREF crRed = 255;
constexpr COLORREF crGreen = 65280;
constexpr COLORREF crBlue = 16711680;
constexpr int nSideWall = 1;
constexpr int nHeadWall = 2;

int nDrawing()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr ? pFlags->nGet(nDrawFlag) : 0;
}

// A surface failing this reports no lines of its own. The ridge and edge totals still keep it in
// the list other surfaces are compared with, while vGetFaceEdges leaves it out altogether.
bool bOwnLines(const CRRoofSurface* p) { return p->nGetSurfaceKind() != 1 && !p->bIsVirtual(); }

// The surfaces of every plane whose limit-line loop is closed, in document
// order.
void vCollectCounted(CKapDoc* pDoc, CObArray& aSurfaces)
{
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    if (pPlanes == nullptr)
        return;
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane == nullptr || !pPlane->bHasClosedOutline())
            continue;
        CObArray aPlane;
        pPlane->vCollectSurfaces(aPlane, true);
        aSurfaces.Append(aPlane);
    }
}

// The array holds plain pointers, so the lines must be deleted before it is emptied; the totals do
// this once per surface.
void vDeleteLines(CRCommLineAr& aLines)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        delete aLines.pGetLine(i);
    aLines.RemoveAll();
}

double dHeightOn(const CRRoofSurface* pSurface, const CGPoint& p)
{
    // GetSurfacePnt writes the height into the point it is given, so it works on a copy and the
    // caller's point stays as it was.
    CGPoint q = p;
    pSurface->GetSurfacePnt(q);
    return q.z;
}

// The line's own height at a plan point along it.
double dLineHeightAt(const CRCommLine& line, const CGPoint& p)
{
    const double dLen = line.m_Pnt1.dDist(line.m_Pnt2);
    if (dLen <= 0.0)
        return line.m_Pnt1.z;
    const double t = line.m_Pnt1.dDist(p) / dLen;
    return line.m_Pnt1.z + t * (line.m_Pnt2.z - line.m_Pnt1.z);
}

// True when one outline edge is parallel to the line and both its corners lie within 1.0 of it, in
// plan and in height. The edge need not have the same length as the line.
bool bHasEdgeAlong(const CRRoofSurface* pSurface, const CRCommLine& line)
{
    const CGLine axis(line.m_Pnt1, line.m_Pnt2);
    const double dAngle = axis.dGetAngle();
    const CGPointArray& a = pSurface->pGetPolygon();
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = a[i];
        const CGPoint& q = a[(i + 1) % n];
        if (!kvsurfgeom::bParallelDirs(::dGetAngle(p, q), dAngle, dParallelTol))
            continue;
        if (axis.dDistToLine(p) > dAlongTol || axis.dDistToLine(q) > dAlongTol)
            continue;
        // Each corner is compared with the line's height at its own foot point, so a sloping line
        // is matched place by place and not against one fixed height.
        if (std::fabs(p.z - dLineHeightAt(line, axis.GetFootPnt(p))) > dAlongTol
            || std::fabs(q.z - dLineHeightAt(line, axis.GetFootPnt(q))) > dAlongTol)
            continue;
        return true;
    }
    return false;
}

// The absolute value makes the result independent of which end comes first.
double dSlope(const CRCommLine& line) { return std::fabs(line.m_Pnt1.dGetSlope(line.m_Pnt2)); }

// Every edge of the counted surfaces' outlines, split where another
// surface's corner lies on it, with its corner code.
void vGetFaceEdges(CKapDoc* pDoc, std::vector<CGEdge>& aEdges)
{
    CRFaceSet faces;
    faces.vClear();
    CObArray aSurfaces;
    vCollectCounted(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        const CGPointArray& a = pSurface->pGetPolygon();
        // A facet needs three corners for its plane; an outline the cutting
        // left shorter contributes nothing.
        if (!bOwnLines(pSurface) || a.GetSize() < 3)
            continue;
        CGFacet facet;
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
            facet.vAddCorner(a[k]);
        faces.vAddFacet(facet);
    }
    faces.vClassify(aEdges);
}
} // namespace kvrooftotals

// Codes a line shared by two surfaces: 1 for level, 2 when both roofs rise away from it, 3 when
// both fall away from it, and 0 for a line that is not counted. The sloping cases are decided by
// comparing the height at the line's middle with heights 10 to either side.
int nClassifySharedEdge(const CRCommLine& line)
{
    using namespace kvrooftotals;
    // Level lines are settled first, so they never reach the hip and valley test and need no
    // surface lookup.
    if (dSlope(line) < dLevelSlope)
        return 1;
    const CGPoint ptMid = line.m_Pnt1.GetMid(line.m_Pnt2);
    const double dAngle = ::dGetAngle(line.m_Pnt1, line.m_Pnt2);
    CGPoint ptRight, ptLeft;
    vPolarPnt(ptMid, dSideProbe, dAngle - 90.0, ptRight);
    vPolarPnt(ptMid, dSideProbe, dAngle + 90.0, ptLeft);
    CObArray aRight, aLeft;
    vCollectSurfacesAt(ptRight, aRight, false);
    vCollectSurfacesAt(ptLeft, aLeft, false);
    // A side without a surface leaves nothing to compare, so the line is not counted.
    if (aRight.GetSize() == 0 || aLeft.GetSize() == 0)
        return 0;
    CRRoofSurface *pA = nullptr, *pB = nullptr;
    vFindFirstOther(aRight, aLeft, pA, pB);
    if (pA == nullptr || pB == nullptr)
        return 0;
    // pA is read at the right-hand probe and pB at the left-hand one; the middle height is taken
    // from pA.
    const double zA = dHeightOn(pA, ptMid), zR = dHeightOn(pA, ptRight);
    const double zB = dHeightOn(pB, ptMid), zL = dHeightOn(pB, ptLeft);
    const double zM = zA;
    // A middle at 3000 with sides at 2995 and 2994 falls both ways. It counts as 3 only if both
    // outlines really have an edge along the line.
    if (zM > zR && zM > zL)
        return bHasEdgeAlong(pA, line) && bHasEdgeAlong(pB, line) ? 3 : 0;
    // Rising both ways is not enough: the two surfaces must also meet at the middle within 1.0, or
    // one merely passes above the other.
    if (zM < zR && zM < zL)
        return std::fabs(zA - zB) <= 1.0 ? 2 : 0;
    return 0;
}

// A wall matches when it is parallel to the edge, both its side lines share at least half the
// edge's length, and its leftmost side lies in a narrow band around the edge. Without pEdgeOf the
// walls of the whole document are tried.
bool bEdgeAlongWall(CKapDoc* pDoc, const CGLine& line, CRRoofSurface* pEdgeOf)
{
    using namespace kvrooftotals;
    if (pDoc == nullptr || pDoc->pGetWallAr() == nullptr)
        return false;
    // A roof edge stands against a wall of its own storey: while storeys are
    // kept apart the floor below's wall under an upstairs verge is no parapet.
    CObArray aWalls;
    if (pEdgeOf != nullptr)
        pDoc->vGetWallsOnLayerOf(pEdgeOf, aWalls);
    else
        aWalls.Append(*pDoc->pGetWallAr());
    const double dAngle = line.dGetAngle();
    const double dHalf = line.dLength2D() / 2.0;
    const CGPoint ptMid = line.m_ptStart.GetMid(line.m_ptEnd);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr || !kvsurfgeom::bParallelDirs(pWall->GetLine().dGetAngle(), dAngle, dParallelTol))
            continue;
        double dLargest = -1e300;
        bool bBoth = true;
        for (short nSide : {short(1), short(4)})
        {
            CGLine common;
            if (!line.bOverlap(GetWallSideLine(pWall, nSide), common) || common.dLength2D() < dHalf)
            {
                bBoth = false;
                break;
            }
            // Measured square to the edge, positive to its left.
            const CGPoint ptCommon = common.m_ptStart.GetMid(common.m_ptEnd);
            // Projects the offset onto the edge's left normal. For an edge at angle 0, a side
            // whose middle lies 20 higher in y gives 20.
            const double d = (ptCommon.x - ptMid.x) * -dSinDeg(dAngle) + (ptCommon.y - ptMid.y) * dCosDeg(dAngle);
            dLargest = std::max(dLargest, d);
        }
        // Only the leftmost side is tested: sides at -280 and 20 give 20 and match, while sides at
        // 100 and 400 give 400 and do not.
        if (bBoth && dLargest > dWallBandLow && dLargest < dWallBandHigh)
            return true;
    }
    return false;
}

// Codes an edge on the outside of a surface: 1 for level, 0 when another surface continues there,
// 3 when it runs along a wall, 2 for the remaining sloping edges. The order matters, since a level
// edge is coded 1 even if it has a wall beside it.
int nClassifyFreeEdge(CKapDoc* pDoc, const CRCommLine& line)
{
    using namespace kvrooftotals;
    if (dSlope(line) < dLevelSlope)
        return 1;
    const CGPoint ptMid = line.m_Pnt1.GetMid(line.m_Pnt2);
    CObArray aAt;
    vCollectSurfacesAt(ptMid, aAt, true);
    const double zLine = dLineHeightAt(line, ptMid);
    for (INT_PTR i = 0; i < aAt.GetSize(); ++i)
    {
        auto* pOther = static_cast<CRRoofSurface*>(aAt.GetAt(i));
        // The line's own surface has to be left out, as it would match its own edge. Another one
        // must be within 0.5 in height at the middle; a roof passing well above or below leaves
        // the edge free.
        if (pOther != line.m_pSurface1 && std::fabs(dHeightOn(pOther, ptMid) - zLine) <= dSameHeightTol)
            return 0;
    }
    return bEdgeAlongWall(pDoc, CGLine(line.m_Pnt1, line.m_Pnt2), line.m_pSurface1) ? 3 : 2;
}

// Each surface is taken off the list before it is compared with the rest, so a pair is examined
// once. With A, B and C, A meets B and C, B meets C, and C meets nothing. Comparing against the
// full list would count shared lines twice.
void vGetRidgeTotals(CKapDoc* pDoc, CRRidgeTotals& totals)
{
    using namespace kvrooftotals;
    totals = CRRidgeTotals();
    CObArray aLeft;
    vCollectCounted(pDoc, aLeft);
    const int nDraw = nDrawing();
    while (aLeft.GetSize() > 0)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aLeft.GetAt(0));
        aLeft.RemoveAt(0);
        if (!bOwnLines(pSurface))
            continue;
        CRCommLineAr aLines;
        pSurface->vFindCommonLines(aLeft, aLines);
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        {
            const CRCommLine& line = *aLines.pGetLine(i);
            // The length is taken in space, so a sloping line counts with its true length and not
            // its plan length.
            const double dLength = line.m_Pnt1.dDist3D(line.m_Pnt2);
            switch (nClassifySharedEdge(line))
            {
            case 1:
                totals.dRidge += dLength;
                if (nDraw == 1 || nDraw == 3)
                    vAddDebugLine(pDoc, line.m_Pnt1, line.m_Pnt2, crRed);
                break;
            case 2: totals.dValleyLike += dLength; break;
            case 3: totals.dHipLike += dLength; break;
            default: break;
            }
        }
        vDeleteLines(aLines);
    }
}

void vGetHipValleyTotals(CKapDoc* pDoc, double& dHip, double& dValley)
{
    std::vector<CGEdge> aEdges;
    kvrooftotals::vGetFaceEdges(pDoc, aEdges);
    dHip = CRFaceSet::dSumLengths(aEdges, CORNER_HIP);
    dValley = CRFaceSet::dSumLengths(aEdges, CORNER_VALLEY);
}

// Uses the same edges as vGetHipValleyTotals but counts them instead of adding lengths: valley
// edges are the inside corners, hip edges the outside ones.
void vCountCorners(CKapDoc* pDoc, int& nInside, int& nOutside)
{
    std::vector<CGEdge> aEdges;
    kvrooftotals::vGetFaceEdges(pDoc, aEdges);
    nInside = CRFaceSet::nCountEdges(aEdges, CORNER_VALLEY);
    nOutside = CRFaceSet::nCountEdges(aEdges, CORNER_HIP);
}

void vGetEdgeTotals(CKapDoc* pDoc, CREdgeTotals& totals)
{
    using namespace kvrooftotals;
    totals = CREdgeTotals();
    CObArray aSurfaces;
    vCollectCounted(pDoc, aSurfaces);
    const int nDraw = nDrawing();
    const bool bDraw = nDraw == 2 || nDraw == 3;
    for (INT_PTR k = 0; k < aSurfaces.GetSize(); ++k)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces.GetAt(k));
        if (!bOwnLines(pSurface))
            continue;
        CRCommLineAr aLines;
        // The whole list is passed each time and nothing is removed from it, unlike in the ridge
        // totals, because an edge is outer only with regard to all the surfaces.
        pSurface->vFindOuterLines(aSurfaces, aLines);
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        {
            const CRCommLine& line = *aLines.pGetLine(i);
            const double dLength = line.m_Pnt1.dDist3D(line.m_Pnt2);
            switch (nClassifyFreeEdge(pDoc, line))
            {
            case 1:
                totals.dEaves += dLength;
                if (bDraw)
                    vAddDebugLine(pDoc, line.m_Pnt1, line.m_Pnt2, crRed);
                break;
            case 2:
                totals.dVerge += dLength;
                if (bDraw)
                    vAddDebugLine(pDoc, line.m_Pnt1, line.m_Pnt2, crGreen);
                break;
            case 3:
            {
                // The overhang's sloped stretch lies beyond the wall.
                const double d = line.m_pSurface1->dGetWallDistance(pDoc);
                // The plan distance to the wall is divided by the cosine to get its length along
                // the slope. An edge of 5000 with the wall 500 in and a pitch of 60 degrees loses
                // 1000 and counts 4000. An upright surface cannot divide by zero here, since its
                // wall distance is returned as 0 and the full length is used.
                totals.dAgainstWall += d > 0.0 ? dLength - d / dCosDeg(line.m_pSurface1->m_dPlaneAngle) : dLength;
                if (bDraw)
                    vAddDebugLine(pDoc, line.m_Pnt1, line.m_Pnt2, crBlue);
                break;
            }
            default: break;
            }
        }
        vDeleteLines(aLines);
    }
}

// The tests are independent, so one wall can add to several totals, for instance as both an outer
// and a supporting wall. Side, head and outer walls count with their roof length, the others with
// the plan distance between their end points.
void vGetWallTotals(CKapDoc* pDoc, CRWallTotals& totals)
{
    using namespace kvrooftotals;
    totals = CRWallTotals();
    CRWallAr* pWalls = pDoc != nullptr ? pDoc->pGetWallAr() : nullptr;
    if (pWalls == nullptr)
        return;
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
        if (pWall == nullptr)
            continue;
        const double dPlan = pWall->GetEndPnt(0).dDist(pWall->GetEndPnt(1));
        // This must cover each test below that adds dRoof; a wall kind added there but not here
        // would add 0.
        const bool bNeedsRoof = pWall->nGetCategory() == nSideWall || pWall->nGetCategory() == nHeadWall
                             || pWall->bIsOuterWall();
        const double dRoof = bNeedsRoof ? pWall->dGetRoofLength() : 0.0;
        if (pWall->nGetCategory() == nSideWall)
            totals.dSideWalls += dRoof;
        if (pWall->nGetCategory() == nHeadWall)
            totals.dHeadWalls += dRoof;
        if (pWall->bIsSupporting())
            totals.dSupportingWalls += dPlan;
        if (pWall->pGetType() != nullptr && pWall->pGetType()->m_nKind == CRWallType::KIND_INNER)
            totals.dInnerWalls += dPlan;
        if (pWall->bIsOuterWall())
            totals.dOuterWalls += dRoof;
        if (pWall->bIsFirewall())
            totals.dFireWalls += dPlan;
    }
}

// Adds a coloured line to the document, drawn with thickness 5 instead of 1 when a coloured line
// already lies between the same two points. An edge counted twice therefore stands out.
void vAddDebugLine(CKapDoc* pDoc, const CGPoint& ptFrom, const CGPoint& ptTo, COLORREF crColour)
{
    if (pDoc == nullptr)
        return;
    auto* pLine = new CRLine;
    pLine->vSetPnts(ptFrom, ptTo);
    pLine->m_PrintColor.vSetUse(true);
    pLine->m_PrintColor.vSet(crColour);
    pLine->vSetThickness(1);
    // Colour 0 marks an ordinary line: it skips the search, and old lines of colour 0 are passed
    // over as well.
    if (crColour != 0)
    {
        for (int nList = 0; nList < 2; ++nList)
        {
            CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
            for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            {
                auto* pOld = dynamic_cast<CRLine*>(pList->GetNext(pos));
                if (pOld == nullptr || !pOld->m_PrintColor.bUse || pOld->m_PrintColor.crGet() == 0)
                    continue;
                // Either direction matches, because two surfaces can report the same edge from
                // opposite ends. Only plan positions are compared.
                if ((pOld->m_ptStart.bNear2D(ptFrom) && pOld->m_ptEnd.bNear2D(ptTo))
                    || (pOld->m_ptStart.bNear2D(ptTo) && pOld->m_ptEnd.bNear2D(ptFrom)))
                    pLine->vSetThickness(5);
            }
        }
    }
    // The line is added after the search so that it cannot find itself and turn thick.
    pLine->vAdd(pDoc);
}
