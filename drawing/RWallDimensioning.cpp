/*
 * Turns a set of walls into chain dimension lines, one group of walls at a time. vDimensionWalls
 * takes the first wall left, lets vGroupCollinearWalls pull in its continuations if the project
 * setting asks for it, and hands the group to vMakeWallGroupMLine. That function collects measure
 * points at the wall ends, places the line beside the lowest end and drops it if bSameMLine finds
 * an equal one among those already made. Settings come from the active document, and without one
 * the walls stay ungrouped and distances are 0.
 */
#include "drawing/RWallDimensioning.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "walls/RWall.h"

#include <cmath>

namespace kvwalldims
{
constexpr int nGroupCollinearSetting = 112;
constexpr int nReferenceEndsFlag = 21;
constexpr int nWallSideSetting = 313;
constexpr int nLineDistanceSetting = 51;
constexpr int nCollinearLimitSetting = 52;
constexpr double dAngleTol = 0.005;
constexpr double dSameAngleTol = 0.1;
constexpr double dPointTol = 0.5;

CRWall* pWallAt(CObArray& a, INT_PTR i) { return static_cast<CRWall*>(a.GetAt(i)); }

CGPoint ptFootOnLine(const CGPoint& q, const CGPoint& r, const CGPoint& p)
{
    CGPoint ptFoot;
    iGetFootPnt(q.x, q.y, r.x, r.y, p.x, p.y, ptFoot.x, ptFoot.y);
    return ptFoot;
}

// The y of the point in a frame turned by the angle (degrees).
double dTurnedY(const CGPoint& p, double dAngle)
{
    const double a = -dAngle * 3.14159265358979323846 / 180.0;
    return p.x * std::sin(a) + p.y * std::cos(a);
}

// Where the wall's end is measured: its reference line, or the side the
// project names.
CGPoint ptMeasuredEnd(CKapDoc* pDoc, CRWall* pWall, short nEnd)
{
    // A set flag, or no document, measures at the wall's end point itself; otherwise the point
    // lies on the side the setting selects.
    if (pDoc == nullptr || pDoc->bGetCommonFlag(nReferenceEndsFlag) != 0)
        return pWall->GetEndPnt(nEnd);
    return pWall->GetEndFacePnt(nEnd, pDoc->nGetCommonInt(nWallSideSetting), -1);
}
} // namespace kvwalldims

void vDimensionWalls(CObArray& aWalls, CObArray& aLines)
{
    using namespace kvwalldims;
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bGroup = pDoc != nullptr && pDoc->nGetCommonInt(nGroupCollinearSetting) != 0;
    CObArray aMade, aGroup;
    while (aWalls.GetSize() > 0)
    {
        CRWall* pFirst = pWallAt(aWalls, 0);
        aWalls.RemoveAt(0);
        aGroup.Add(pFirst);
        if (bGroup)
            vGroupCollinearWalls(pFirst, aWalls, aGroup);
        vMakeWallGroupMLine(aGroup, aMade);
        aGroup.RemoveAll();
    }
    // The update waits until all groups are done, so it runs only for lines that were kept.
    for (INT_PTR i = 0; i < aMade.GetSize(); ++i)
        static_cast<CRMLine*>(aMade.GetAt(i))->vUpdate();
    aLines.Append(aMade);
}

void vGroupCollinearWalls(CRWall* pFirst, CObArray& aRemaining, CObArray& aGroup)
{
    using namespace kvwalldims;
    CKapDoc* pDoc = pGetActiveDoc();
    const double dLimit = pDoc != nullptr ? pDoc->dGetCommonReal(nCollinearLimitSetting) : 0.0;
    CGPoint q = pFirst->GetEndPnt(0), r = pFirst->GetEndPnt(1);
    const double dAngle = pFirst->dGetAngle();
    CObArray aCandidates;
    for (INT_PTR i = 0; i < aRemaining.GetSize(); ++i)
    {
        CRWall* pWall = pWallAt(aRemaining, i);
        // Only the start point is tested for distance, as the angle test already makes the wall
        // parallel; the line here is still the first wall itself.
        if (bSameAngle(pWall->dGetAngle(), dAngle, dAngleTol) && dDistPntLine(q, r, pWall->GetEndPnt(0)) <= dLimit)
            aCandidates.Add(pWall);
    }
    // A joined wall moves q or r and may make another candidate reachable, so passes repeat until
    // one joins nothing. With a first wall 0 to 4000 and candidates 4000 to 7000 and 7000 to 9000,
    // the first pass tries the last one in vain and joins the middle one, and the second pass
    // joins the last.
    for (bool bJoined = true; bJoined;)
    {
        bJoined = false;
        // Running backwards keeps the indexes still to be visited valid when a joined candidate is
        // removed.
        for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0; --i)
        {
            CRWall* pWall = pWallAt(aCandidates, i);
            const CGPoint ptFoot0 = ptFootOnLine(q, r, pWall->GetEndPnt(0));
            const CGPoint ptFoot1 = ptFootOnLine(q, r, pWall->GetEndPnt(1));
            // A wall ending at q lengthens the row backwards, one starting at r lengthens it
            // forwards; the feet keep q and r on the first wall's line.
            if (ptFoot1.bNear2D(q))
                q = ptFoot0;
            else if (ptFoot0.bNear2D(r))
                r = ptFoot1;
            else
                continue;
            aGroup.Add(pWall);
            // The wall must also leave the caller's array, or vDimensionWalls would later start a
            // second group with it.
            for (INT_PTR j = 0; j < aRemaining.GetSize(); ++j)
                if (aRemaining.GetAt(j) == pWall)
                {
                    aRemaining.RemoveAt(j);
                    break;
                }
            aCandidates.RemoveAt(i);
            bJoined = true;
        }
    }
}

CGPoint GetLowestWallEnd(CObArray& aWalls)
{
    using namespace kvwalldims;
    CGPoint ptLowest;
    if (aWalls.GetSize() == 0)
        return ptLowest;
    // All walls are measured in the first wall's frame. For a direction of 90 degrees the ends (0,
    // 0) and (300, 0) get the turned y values 0 and -300, so the second is the lowest.
    const double dAngle = pWallAt(aWalls, 0)->dGetAngle();
    bool bAny = false;
    double dLowest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        for (short n = 0; n < 2; ++n)
        {
            const CGPoint p = pWallAt(aWalls, i)->GetEndPnt(n);
            const double y = dTurnedY(p, dAngle);
            if (!bAny || y < dLowest)
            {
                bAny = true;
                dLowest = y;
                ptLowest = p;
            }
        }
    return ptLowest;
}

void vMakeWallGroupMLine(CObArray& aGroup, CObArray& aMade)
{
    using namespace kvwalldims;
    if (aGroup.GetSize() == 0)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    CRWall* pFirst = pWallAt(aGroup, 0);
    const double dAngle = pFirst->dGetAngle();
    const CGPoint ptLowest = GetLowestWallEnd(aGroup);
    CObArray aPoints;
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        for (short n = 0; n < 2; ++n)
        {
            CRWall* pWall = pWallAt(aGroup, i);
            // An end for which the wall has no ID gets no measure point.
            if (CRID* pRef = pWall->pGetID(ptMeasuredEnd(pDoc, pWall, n)))
                aPoints.Add(new CRMPointEnd(pRef));
        }
    // A single point leaves no distance to dimension, and as CObArray does not delete its
    // elements, the points are freed here.
    if (aPoints.GetSize() <= 1)
    {
        for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
            delete aPoints.GetAt(i);
        return;
    }
    auto* pLine = new CRMLine;
    const double dDistance = pDoc != nullptr ? pDoc->dGetCommonReal(nLineDistanceSetting) : 0.0;
    // 90 degrees less than the wall's direction is its right-hand side, so the line clears the end
    // that sticks out furthest there.
    pLine->vSetWithEndAlign(aPoints, ptPolarPnt(ptLowest, dDistance, dAngle - 90.0), pFirst->pGetID(pFirst->GetEndPnt(0)),
                            pFirst->pGetID(pFirst->GetEndPnt(1)));
    if (bSameAngle(pLine->dGetAngle(), dAngle, dAngleTol))
        pLine->m_bFlipSide = 1;
    for (INT_PTR i = aMade.GetSize() - 1; i >= 0; --i)
        if (bSameMLine(static_cast<CRMLine*>(aMade.GetAt(i)), pLine))
        {
            delete pLine;
            return;
        }
    aMade.Add(pLine);
}

bool bEqualSpacing(const CGPointArray& aPoints1, const CGPointArray& aPoints2)
{
    using namespace kvwalldims;
    if (aPoints1.GetSize() != aPoints2.GetSize())
        return false;
    // Gaps of 3000 and 2000 match gaps of 3000 and 2000.4, as each may differ by up to 0.5. Rows
    // of one point have no gap and match.
    for (INT_PTR i = 1; i < aPoints1.GetSize(); ++i)
        if (std::fabs(aPoints1[i].dDist(aPoints1[i - 1]) - aPoints2[i].dDist(aPoints2[i - 1])) > dPointTol)
            return false;
    return true;
}

bool bSameMLine(CRMLine* pLine1, CRMLine* pLine2)
{
    using namespace kvwalldims;
    if (pLine1 == pLine2)
        return true;
    const double a1 = pLine1->dGetAngle();
    if (std::fabs(pLine2->dGetAngle() - a1) > dSameAngleTol)
        return false;
    CGPointArray aPoints1, aPoints2;
    // Both rows are projected with the first line's angle, so their gaps are measured along the
    // same direction.
    pLine1->vProjectMPoints(a1, aPoints1);
    pLine2->vProjectMPoints(a1, aPoints2);
    if (aPoints1.GetSize() != aPoints2.GetSize())
        return false;
    CRMLine::vSortAlong(a1, aPoints1);
    CRMLine::vSortAlong(a1, aPoints2);
    if (!bEqualSpacing(aPoints1, aPoints2))
    {
        CGPointArray aReversed;
        for (INT_PTR i = aPoints1.GetSize() - 1; i >= 0; --i)
            aReversed.Add(aPoints1[i]);
        if (!bEqualSpacing(aReversed, aPoints2))
            return false;
    }
    // Empty rows pass the spacing test, so they are turned away before the first points are read.
    if (aPoints1.GetSize() == 0)
        return false;
    // The foot may fall just before the first point: a row that starts
    // within the tolerance before it is the same row.
    return ptFootOnLine(aPoints1[0], ptPolarPnt(aPoints1[0], 1000.0, a1), aPoints2[0]).bNear2D(aPoints1[0]);
}
