// The read-only questions the rest of the program asks a truss about where
// it is: its size, the point a stored reference names, the line a roving
// load acts on, and whether two trusses lie on or beside each other.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/GeomFunc.h"
#include "drawing/RMPoint.h"
#include "loads/RTrussAuxData.h"
#include "project/RLayers.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/XGeom2d.h"
#include "roof/RoofQueries.h"
#include "roof/RSurfaceGeom.h"
#include "trussdata/RChord.h"
#include "view3d/Tesselator.h"
#include "views/DegMath.h"
#include "walls/RWall.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kvtrussqueries
{
// Show-mode flag of the active view under which references name the
// centre line of their ply.
constexpr int nShowRefsOnCentre = 8;

// Null when the main window is not an MDI frame, when no child is active, or when the active child
// is of another kind.
CKapMDIChildFrame* pActiveFrame()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

bool bActiveFrameShows(int nFlag)
{
    CKapMDIChildFrame* pFrame = pActiveFrame();
    // With no such frame the flag counts as off, so references then go by the outline corners.
    return pFrame != nullptr && pFrame->bShowFlag(nFlag);
}

CXLine2d xLine(const CGLine& line)
{
    return CXLine2d(CXPoint2d(line.m_ptStart.x, line.m_ptStart.y), CXPoint2d(line.m_ptEnd.x, line.m_ptEnd.y));
}
}

// The limit is strict and grows with the unit: at a unit of 1, a plan length of 8000 is still too
// short.
bool CRTruss::bHasSize() { return dGetPlanLength() > 8000.0 * g_dObjectSizeUnit; }

double CRTruss::dGetCutSideAngle()
{
    CGPoint a, b;
    GetCutSidePnt(a, -1, 0, 1);
    GetCutSidePnt(b, -1, 1, 1);
    return dGetLineAngle180(a, b);
}

CGPoint& CRTruss::GetDesignOriginOnCentre(CGPoint& ptResult)
{
    GetDesignOrigin(ptResult, 0, -1);
    // The design origin is moved half a thickness to the left of the truss's direction. Its z is
    // then set anew from the height of end 0 plus the height read from the design origin; the x
    // read along with it is not used.
    ptResult = ptPolarPnt(ptResult, dGetThickness() * 0.5, dGetAngle() + 90.0);
    double dX = 0.0, dHeight = 0.0;
    bReadDesignOrigin(dX, dHeight);
    ptResult.z = m_dEndHeight[0] + dHeight;
    return ptResult;
}

// The way back from what pGetID makes: ply, end and outline index give the point again. An index
// of -1 names the centre line, and so does any index while the view shows references on the
// centre, except for families 1 and 2.
CGPoint& CRTruss::GetIDPnt(CGPoint& ptResult, short nPly, int iEnd, short nIndex)
{
    // A ply the truss no longer has falls back to ply 0, while -1 passes through unchanged.
    const int p = nPly < m_nPlies ? nPly : 0;
    const short f = m_Type.m_nFamily;
    if ((kvtrussqueries::bActiveFrameShows(kvtrussqueries::nShowRefsOnCentre) && f != 1 && f != 2) || nIndex == -1)
        return GetSidePnt(ptResult, p, iEnd, 1);
    CGPoint aOutline[6];
    int n = 0;
    vGetPlanOutline(aOutline, &n);
    if (n == 0)
        return GetSidePnt(ptResult, p, iEnd, 1);
    const int k = nFindAxisEdge(aOutline, n);
    // Corners 0 to k belong to end 0 and the rest to end 1. With n = 4 and k = 1, index 1 of end 1
    // is corner 1 + 1 + 1 = 3, and an index of 5 is held to that same corner. The clamp below
    // keeps the place inside the outline.
    const int nIdx = iEnd == 0 ? std::min<int>(nIndex, k) : k + 1 + std::min<int>(nIndex, n - k - 2);
    ptResult = aOutline[std::clamp(nIdx, 0, n - 1)];
    return ptResult;
}

// Returns a new reference that the caller owns, or null when p is not a point of the truss in the
// current view. The comparison is made in plan, so height plays no part.
CRID* CRTruss::pGetID(const CGPoint& p)
{
    using namespace kvtrussqueries;
    const short f = m_Type.m_nFamily;
    auto pMake = [&](short nPly, short nEnd, short nOutline) -> CRID* {
        return new CRIDTruss(nPly, nEnd, nOutline, this);
    };
    CGPoint q;
    auto pEndSides = [&](short nPly) -> CRID* {
        for (short nEnd = 0; nEnd < 2; ++nEnd)
            if (GetSidePnt(q, nPly, nEnd, 1).bNear2D(p))
                return pMake(nPly, nEnd, -1);
        return nullptr;
    };
    if (!bActiveFrameShows(nShowRefsOnCentre) || f == 1 || f == 2)
    {
        CGPoint aOutline[6];
        int n = 0;
        vGetPlanOutline(aOutline, &n);
        const int k = n > 0 ? nFindAxisEdge(aOutline, n) : 0;
        for (int i = 0; i < n; ++i)
            if (aOutline[i].bNear2D(p))
                return i <= k ? pMake(0, 0, short(i)) : pMake(0, 1, short(i - k - 1));
        return pEndSides(-1);
    }
    // The centre of the whole truss is tried before those of its plies, so where the two coincide
    // the reference carries ply -1.
    if (CRID* pRef = pEndSides(-1))
        return pRef;
    for (short nPly = 0; nPly < m_nPlies; ++nPly)
        if (CRID* pRef = pEndSides(nPly))
            return pRef;
    return nullptr;
}

// Follows the same choice of lines as pGetID. The first line within the tolerance wins, and result
// is left untouched when none is found.
bool CRTruss::bGetSegmentAt(const CGPoint& p, CGLine& result)
{
    using namespace kvtrussqueries;
    constexpr double dOnSegment = 0.05;
    auto bTake = [&](const CGPoint& a, const CGPoint& b) {
        if (!bPntOnSegment(a, b, p, dOnSegment))
            return false;
        result = CGLine(a, b);
        return true;
    };
    auto bSideLine = [&](short nPly) {
        CGPoint a, b;
        GetSidePnt(a, nPly, 0, 1);
        GetSidePnt(b, nPly, 1, 1);
        return bTake(a, b);
    };
    const short f = m_Type.m_nFamily;
    if (!bActiveFrameShows(nShowRefsOnCentre) || f == 1 || f == 2)
    {
        CGPoint aOutline[6];
        int n = 0;
        vGetPlanOutline(aOutline, &n);
        for (int i = 0; i < n; ++i)
            if (bTake(aOutline[i], aOutline[(i + 1) % n]))
                return true;
        return bSideLine(-1);
    }
    if (bSideLine(-1))
        return true;
    for (short nPly = 0; nPly < m_nPlies; ++nPly)
        if (bSideLine(nPly))
            return true;
    return false;
}

// nLevel is handed to GetSidePnt as the line to take. On the centre line, 1, the ends of the
// single plies are offered; on other lines just the two ends of the whole truss. The points added
// are new objects left to the caller.
void CRTruss::vGetPlanGrips(const CGRect& rect, int nLevel, CObArray& aPoints)
{
    using namespace kvtrussqueries;
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && !bPassesLayerRule(pDoc, this))
        return;
    // The rectangle may have been dragged from any corner, so a copy is put in order before points
    // are tested against it.
    CGRect area(rect);
    area.vNormalize();
    auto vAdd = [&](short nPly, short nEnd) {
        CGPoint q;
        GetSidePnt(q, nPly, nEnd, short(nLevel));
        if (!area.bIsInside(q))
            return;
        CRID* pRef = pGetID(q);
        // A ply's centre is a truss point even where no stored reference
        // would find it first.
        if (pRef == nullptr && nLevel == 1)
            pRef = new CRIDTruss(nPly, nEnd, -1, this);
        if (pRef == nullptr)
            return;
        auto* pPoint = new CRMPointEnd(pRef);
        if (pPoint->bIsValid())
            aPoints.Add(pPoint);
        else
            delete pPoint;
    };
    if (nLevel == 1)
    {
        // A ply count of 0 still gives one round, so the truss offers its two ends.
        for (short nPly = 0; nPly < std::max<short>(m_nPlies, 1); ++nPly)
            for (short nEnd = 0; nEnd < 2; ++nEnd)
                vAdd(nPly, nEnd);
        return;
    }
    for (short nEnd = 0; nEnd < 2; ++nEnd)
        vAdd(-1, nEnd);
}

bool CRTruss::bIsDoubleOf(CRTruss* pOther)
{
    if (m_pAux == nullptr || pOther == nullptr)
        return false;
    // The allowance is a quarter of both thicknesses together: for two trusses of 45 it is 22.5,
    // which keeps out one that stands beside this one, 45 away.
    return bSameExtent(this, pOther, (dGetThickness() + pOther->dGetThickness()) * 0.25);
}

bool CRTruss::bIsAlongside(CRTruss* pOther)
{
    if (m_pAux == nullptr || pOther == nullptr)
        return false;
    // Half of both thicknesses is the distance between centre lines of trusses that touch, 45 for
    // two of 45. The 0.001 keeps rounding from ruling that case out. Trusses lying on each other
    // pass as well.
    return bSameExtent(this, pOther, (dGetThickness() + pOther->dGetThickness()) * 0.5 + 0.001);
}

bool CRTruss::bOutlineOverlaps(CRTruss* pOther)
{
    if (pOther == nullptr)
        return false;
    if (bIsDoubleOf(pOther))
        return true;
    CGLine la, lb;
    GetExtentLine(la);
    pOther->GetExtentLine(lb);
    if (!la.bIsParallel(lb))
        return false;
    CGPoint aOwn[6], aTheirs[6];
    int nOwn = 0, nTheirs = 0;
    vGetPlanOutline(aOwn, &nOwn);
    pOther->vGetPlanOutline(aTheirs, &nTheirs);
    CGPointArray own, theirs;
    for (int i = 0; i < nOwn; ++i)
        own.Add(aOwn[i]);
    for (int i = 0; i < nTheirs; ++i)
        theirs.Add(aTheirs[i]);
    // Corners are tested both ways, because a small outline lying wholly inside a large one
    // contains none of the large one's corners.
    for (int i = 0; i < nTheirs; ++i)
        if (own.bIsInside(aTheirs[i]))
            return true;
    for (int i = 0; i < nOwn; ++i)
        if (theirs.bIsInside(aOwn[i]))
            return true;
    return false;
}

namespace kvtrussqueries
{
// Flat in plan and turned one way, as the modeller's intersection expects.
CGPointArray aFlatCounterClockwise(const CGPointArray& aPnts)
{
    CGPointArray aFlat;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        aFlat.Add(CGPoint(aPnts[i].x, aPnts[i].y, 0.0));
    aFlat.vMakeCounterClockwise();
    return aFlat;
}

// In square metres, as the polygon areas are.
double dIntersectionArea(CGSolidModeler& modeler, const CGPointArray& a, const CGPointArray& b)
{
    if (a.GetSize() < 3 || b.GetSize() < 3)
        return 0.0;
    CGPointArray aOut;
    CArray<int, int> aEnds;
    // The shared area may fall into several pieces. They come back as one run of points with their
    // ends listed beside it, and must be split before the areas are added up.
    modeler.vIntersect(a, b, &aOut, &aEnds);
    CGPointArrayArray aContours;
    vSplitContours(aOut, aEnds, aContours);
    return dGetPolygonsArea(aContours);
}

CGPointArray aPlanOutline(CRTruss& truss)
{
    CGPoint aPnts[6];
    int nCount = 0;
    truss.vGetPlanOutline(aPnts, &nCount);
    CGPointArray aOutline;
    for (int i = 0; i < nCount; ++i)
        aOutline.Add(aPnts[i]);
    return aFlatCounterClockwise(aOutline);
}

// A member's design outline seen from the side, laid down in plan.
CGPointArray aChordElevation(const CRChord& chord)
{
    CGPointArray aPnts;
    chord.vGetOutline(aPnts);
    // The outline stands upright, so it is turned by a quarter before flattening; with z simply
    // dropped it would shrink to a line without area.
    aPnts.vRotateAboutAxis(0, 90.0);
    return aFlatCounterClockwise(aPnts);
}

constexpr int nChordKindIgnored = 10;
} // namespace kvtrussqueries

// Goes from cheap tests to dear ones: type, distance of the midpoints, plan area, then the members
// in elevation. Shares are taken of this truss's area, so the answer depends on who asks: a short
// truss wholly on a long one is covered fully, the long one perhaps by a quarter.
bool CRTruss::bOverlapsByArea(CRTruss* pOther, double dRatio)
{
    using namespace kvtrussqueries;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pOther == nullptr || m_Type.m_nFamily != pOther->m_Type.m_nFamily ||
        m_Type.m_nVariant != pOther->m_Type.m_nVariant)
        return false;
    CGLine own, theirs;
    GetLine(own);
    pOther->GetLine(theirs);
    if (own.GetMidPnt().dDist(theirs.GetMidPnt()) > dGetThickness() + pOther->dGetThickness())
        return false;
    CGSolidModeler modeler;
    const CGPointArray aOwn = aPlanOutline(*this);
    const CGPointArray aTheirs = aPlanOutline(*pOther);
    const double e = dGetPolygonArea(aOwn);
    // A plan share equal to dRatio passes here, while the elevation share at the end must be
    // greater. An outline without area is turned away before it can be a divisor.
    if (e == 0.0 || dIntersectionArea(modeler, aOwn, aTheirs) / e < dRatio)
        return false;
    if (!bHasGeometry(pDoc) || !pOther->bHasGeometry(pDoc))
        return false;
    // Lying on each other in plan is not enough: the members must also
    // cover each other in elevation.
    double s = 0.0, rShared = 0.0;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
        if (pChord == nullptr || pChord->m_nMemberKind == nChordKindIgnored)
            continue;
        const CGPointArray aChord = aChordElevation(*pChord);
        s += dGetPolygonArea(aChord);
        // A member is matched with those of its own kind in the other truss. Members of 0.3 and
        // 0.2 with shared areas of 0.27 and 0.18 give 0.45 / 0.5 = 0.9.
        for (INT_PTR k = 0; k < pOther->m_aChords.GetSize(); ++k)
            if (auto* pTheirs = dynamic_cast<CRChord*>(pOther->m_aChords[k]);
                pTheirs != nullptr && pTheirs->m_nMemberKind == pChord->m_nMemberKind)
                rShared += dIntersectionArea(modeler, aChord, aChordElevation(*pTheirs));
    }
    return s != 0.0 && rShared / s > dRatio;
}

bool CRTruss::bExtentOverlaps(CRTruss* pOther)
{
    if (pOther == nullptr)
        return false;
    CGLine la, lb;
    GetExtentLine(la);
    pOther->GetExtentLine(lb);
    const int nResult = kvtrussqueries::xLine(lb).Overlapping(kvtrussqueries::xLine(la));
    return nResult == CXLine2d::eOverlapPartly || nResult == CXLine2d::eOverlapContains ||
           nResult == CXLine2d::eOverlapContained;
}

// pExtent must not be null, as it is read at once. The line starts as the whole extent, is
// narrowed to the part inside the polygon, and is then cut back to the inner faces of the outer
// walls. Without a polygon, or when fewer than two distinct points are hit, the extent is returned
// as it is.
CGLine& CRTruss::GetRovingLoadLine(CGLine& result, CKapDoc* pDoc, CGPointArray* pPolygon, CGLine* pExtent)
{
    result = *pExtent;
    if (pPolygon == nullptr || pPolygon->GetSize() == 0)
        return result;
    const CGPoint b = pExtent->m_ptStart;
    const double theta = pExtent->dGetAngle();
    bool bAny = false;
    CGPoint s, f;
    double s0 = 0.0, s1 = 0.0;
    const INT_PTR n = pPolygon->GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint x;
        if (!CGLine((*pPolygon)[i], (*pPolygon)[(i + 1) % n]).bIntersectRay(b, theta, x))
            continue;
        // Stations are distances along the extent from its start. The lowest and highest hits are
        // kept, so a gap where the polygon turns inward is spanned and not cut out.
        const double d = pExtent->dGetStation(x);
        if (!bAny || d < s0)
        {
            s0 = d;
            s = x;
        }
        if (!bAny || d > s1)
        {
            s1 = d;
            f = x;
        }
        bAny = true;
    }
    if (!bAny || s.bNear2D(f))
        return result;
    struct WallStations
    {
        double dMin, dMax;
    };
    CArray<WallStations, const WallStations&> aWalls;
    // The outer walls of the truss's own storey bound it; those of another
    // storey stand under a different floor.
    CObArray aStorey;
    if (pDoc != nullptr)
        pDoc->vGetWallsForTruss(this, aStorey);
    for (INT_PTR k = 0; k < aStorey.GetSize(); ++k)
    {
        auto* pWall = dynamic_cast<CRWall*>(aStorey.GetAt(k));
        if (pWall == nullptr || !pWall->bIsOuterWall())
            continue;
        bool bHit = false;
        // The limits start reversed so that the first face hit sets both. A wall met on one face
        // alone has dMin equal to dMax.
        WallStations w{DBL_MAX, -DBL_MAX};
        for (short nSide : {short(2), short(3)})
        {
            CGPoint x;
            if (!bIntersectSegments(pWall->vGetSidePnt(0, nSide, 0), pWall->vGetSidePnt(1, nSide, 0),
                                    pExtent->m_ptStart, pExtent->m_ptEnd, x))
                continue;
            const double d = pExtent->dGetStation(x);
            w.dMin = std::min(w.dMin, d);
            w.dMax = std::max(w.dMax, d);
            bHit = true;
        }
        if (bHit)
            aWalls.Add(w);
    }
    bool bStart = aWalls.GetSize() >= 2, bEnd = aWalls.GetSize() >= 2;
    if (aWalls.GetSize() == 1)
    {
        // With a single wall the links tell which end it bounds: if just one end is linked to a
        // truss, the line is cut at the other end. With both or neither linked it is not cut.
        const bool e0 = bIsEndLinked(0) && bIsLinkedToTruss(0);
        const bool e1 = bIsEndLinked(1) && bIsLinkedToTruss(1);
        bStart = e1 && !e0;
        bEnd = e0 && !e1;
    }
    if (bStart)
    {
        INT_PTR iBest = 0;
        for (INT_PTR k = 1; k < aWalls.GetSize(); ++k)
            if (aWalls[k].dMin < aWalls[iBest].dMin)
                iBest = k;
        // The wall nearest the start gives its far face as the new start: faces at 100 and 250
        // move a start at 0 to 250. A polygon hit already beyond that face stays, since the cut
        // can only shorten the line.
        const double m = aWalls[iBest].dMax;
        if (s0 < m)
            s = CGPoint(b.x + m * dCosDeg(theta), b.y + m * dSinDeg(theta), b.z);
    }
    if (bEnd)
    {
        INT_PTR iBest = 0;
        for (INT_PTR k = 1; k < aWalls.GetSize(); ++k)
            if (aWalls[k].dMax > aWalls[iBest].dMax)
                iBest = k;
        // The mirror of the start: the last wall gives its near face. Faces at 7750 and 7900 pull
        // an end at 8000 back to 7750.
        const double m = aWalls[iBest].dMin;
        if (m < s1)
            f = CGPoint(b.x + m * dCosDeg(theta), b.y + m * dSinDeg(theta), b.z);
    }
    result.vSet(s, f);
    return result;
}
