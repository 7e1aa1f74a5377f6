// Where a point lies on a wall: naming wall points for references, and the
// point and segment cases that splitting, trimming and joining ask for.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "core/PolyGeom.h"
#include "core/RPointBuffer.h"
#include "runtime/DebugTrace.h"
#include "runtime/TypeSelect.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

#include <new>

namespace kvwallrefs {

const UINT nExtendCommand = 33013;


// The distance is measured to the segment, not to the endless line, so points beyond a or b count
// only if they are within 0.5 of that end point.
bool bOnSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p) { return dDistPntSegment(p, a, b) < 0.5; }

// The outlines in order: the whole wall, then each layer.
template <class F> bool bForEachOutline(CRWall& wall, F f)
{
    for (short nMode = CRWall::OUTLINE_WALL; nMode <= CRWall::OUTLINE_LAYER; ++nMode)
    {
        int nFirst = 0, nEnd = 0;
        wall.vGetLayerRange(nMode, nFirst, nEnd);
        for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
        {
            CGPoint aCorners[4];
            wall.vGetOutline(nMode, aCorners, nLayer);
            if (f(nMode, nLayer, aCorners))
                return true;
        }
    }
    return false;
}

} // namespace kvwallrefs


// Returns null without an active view, and also when the object found at p is not a wall.
CRWall* CRWall::pPickWallAt(const CGPoint& p)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return nullptr;
    CRPointBuffer& buffer = pView->pointBuffer;
    // The type filter belongs to the view's buffer and is shared, so it is emptied before use, to
    // drop older entries, and again afterwards, to leave none behind.
    buffer.vClearTypes();
    for (WORD nType : {(WORD)1, (WORD)2, (WORD)5})
        buffer.vAddType(nType);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    buffer.nFindObjectAt(p, pObject, nType);
    buffer.vClearTypes();
    // Types 1 and 5 are searched as well, so if one of those is the object found, the answer is
    // null and not the wall.
    return nType == 2 ? dynamic_cast<CRWall*>(pObject) : nullptr;
}

// Names p by the first match: start point, end point, then outline corners. The axis points go
// first because a corner may coincide with one of them. The result is a new object, or null when
// nothing matches or memory runs out.
CRID* CRWall::pGetID(const CGPoint& p)
{
    vTrace(0, "CRWall::pGetID");
    if (p.bNear2D(PntStart))
        return new (std::nothrow) CRIDWall(0, PNT_END, -1, this);
    if (p.bNear2D(PntEnd))
        return new (std::nothrow) CRIDWall(1, PNT_END, -1, this);
    CRID* pResult = nullptr;
    kvwallrefs::bForEachOutline(*this, [&](short nMode, int nLayer, const CGPoint* aCorners) {
        for (short i = 0; i < 4; ++i)
            if (aCorners[i].bNear2D(p))
            {
                pResult = new (std::nothrow) CRIDWall(nMode, i, (short)nLayer, this);
                return true;
            }
        return false;
    });
    return pResult;
}

// Returns 1 for a corner at the start, 2 for a corner at the far end, 3 for a point along a long
// side and 0 for none. A point in the middle of an end edge is not on a long side and so does not
// give 3 by that edge.
short CRWall::nSplit(const CGPoint& p)
{
    short nResult = 0;
    kvwallrefs::bForEachOutline(*this, [&](short, int, const CGPoint* aCorners) {
        // Corners must be tested before the sides, because a corner also lies on a side and would
        // otherwise come out as 3. Corners 0 and 1 belong to the start, 2 and 3 to the far end.
        for (short i = 0; i < 4; ++i)
            if (aCorners[i].bNear2D(p))
            {
                nResult = i < 2 ? 1 : 2;
                return true;
            }
        if (kvwallrefs::bOnSegment(aCorners[0], aCorners[3], p) || kvwallrefs::bOnSegment(aCorners[1], aCorners[2], p))
        {
            nResult = 3;
            return true;
        }
        return false;
    });
    return nResult;
}

// Corners do not count, since nSplit reports them as 1 or 2.
bool CRWall::bIsOnObject(const CGPoint& p) { return nSplit(p) == 3; }

// The crossing with the wall's line is accepted only if nSplit also places it along a long side.
// ptResult is written on success alone, so the caller's point survives a failure.
bool CRWall::bIntersect(const CGLine& line, CGPoint& ptResult)
{
    CGPoint ptCross;
    if (!line.bIntersect(GetLine(), ptCross))
        return false;
    if (nSplit(ptCross) != 3)
        return false;
    ptResult = ptCross;
    return true;
}

// Prefers the wall's own line to the outline edges. The result is overwritten with each edge
// tried, so it has a meaning only when the method returns true.
bool CRWall::bGetSegmentAt(const CGPoint& p, CGLine& result)
{
    if (GetLine().bContains(p))
    {
        result = GetLine();
        return true;
    }
    return kvwallrefs::bForEachOutline(*this, [&](short, int, const CGPoint* aCorners) {
        for (int i = 0; i < 4; ++i)
        {
            // The remainder closes the outline: for i = 3 the edge runs from corner 3 back to
            // corner 0.
            result = CGLine(aCorners[i], aCorners[(i + 1) % 4]);
            if (result.bContains(p))
                return true;
        }
        return false;
    });
}

// Decides whether segment a-b belongs to the start (1), the far end (2) or the body of the wall
// (3), with 0 for none. An angle of -9999 or less means that no direction is given.
short CRWall::nClassifySegment(const CGPoint& a, const CGPoint& b, double dAngle)
{
    CGPoint aCorners[4];
    vGetOutline(OUTLINE_WALL, aCorners, -1);
    const double dLength = a.dDist(b);
    const CGPoint m = a.GetMid(b);
    // Near an end means that the middle of the segment is closer to a corner than the segment is
    // long: with length 10, a corner 6 away counts and one 12 away does not. The start is tested
    // first and wins on a very short wall.
    if (m.dDist(aCorners[0]) < dLength || m.dDist(aCorners[1]) < dLength)
        return 1;
    if (m.dDist(aCorners[2]) < dLength || m.dDist(aCorners[3]) < dLength)
        return 2;
    // A segment parallel to the wall is no joint with its body, so it is ruled out before the
    // polygon test.
    if (dAngle > -9999.0 && bWallAnglesParallel(dAngle, dGetAngle()))
        return 0;
    const CGPointArray aPolygon(aCorners, 4);
    if (iPntInPolygon(a, aPolygon, 0.5) >= 0 || iPntInPolygon(b, aPolygon, 0.5) >= 0)
        return 3;
    return 0;
}

// Gives the same codes as nSplit but takes links into account, and on 1 or 2 moves p exactly onto
// the wall's end point. With 0 or 3, p is unchanged.
short CRWall::nClassifyJoint(CGPoint& p, double dAngle)
{
    const bool bAngleGiven = dAngle > -9998.0;
    // A joining direction parallel to the wall cannot meet its side, so bAlong suppresses the
    // answer 3.
    const bool bAlong = bAngleGiven && bWallAnglesParallel(dAngle, dGetAngle());
    for (short nMode = OUTLINE_WALL; nMode <= OUTLINE_LAYER; ++nMode)
    {
        int nFirst = 0, nEnd = 0;
        vGetLayerRange(nMode, nFirst, nEnd);
        for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
        {
            CGPoint aCorners[4];
            vGetOutline(nMode, aCorners, nLayer);
            for (int i = 0; i < 4; ++i)
            {
                // A corner at a linked end falls through to the side test after the loop, where it
                // may still give 3.
                if (!aCorners[i].bNear2D(p))
                    continue;
                // A corner at a linked end does not decide.
                if (i < 2 && !bIsLinked(0))
                {
                    p = PntStart;
                    return 1;
                }
                if (i >= 2 && !bIsLinked(1))
                {
                    p = PntEnd;
                    return 2;
                }
            }
            if (!bAlong &&
                (kvwallrefs::bOnSegment(aCorners[0], aCorners[3], p) || kvwallrefs::bOnSegment(aCorners[1], aCorners[2], p)))
                return 3;
        }
        // The wall's own line is tried as well, under this condition on its reference, so a point
        // on that line is found even when no outline edge passes through it.
        if (nRef == 0 || std::fabs(dRefOffset) > 0.1)
        {
            if (p.bNear2D(PntStart) && !bIsLinked(0))
            {
                p = PntStart;
                return 1;
            }
            if (p.bNear2D(PntEnd) && !bIsLinked(1))
            {
                p = PntEnd;
                return 2;
            }
            // Ends the whole search, including the layers not yet visited, since only a side hit
            // would remain for this line.
            if (bAlong)
                return 0;
            if (kvwallrefs::bOnSegment(PntStart, PntEnd, p))
                return 3;
        }
    }
    return 0;
}

// Looks for a wall with an unlinked end at this wall's end n. The first pass over the list accepts
// only the preferred pairing, so such a wall wins even if another one stands earlier in the list.
// Returns null if neither pass finds one.
CRWall* CRWall::pFindFreeEndAt(short n, CRObAr& aWalls)
{
    const CGPoint ptEnd = Pnt(n);
    for (int nPass = 0; nPass < 2; ++nPass)
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
            if (pWall == nullptr || pWall == this)
                continue;
            const bool bSameDir = pWall->nDir == nDir;
            // Walls with the same nDir are meant to run on head to tail. For n = 1 the first pass
            // checks end 0 of such a wall and the second end 1; with a different nDir it is the
            // other way round.
            short nOther = bSameDir ? short(1 - n) : n;
            if (nPass == 1)
                nOther = short(1 - nOther);
            if (pWall->Pnt(nOther).bNear2D(ptEnd) && !pWall->bIsLinked(nOther))
                return pWall;
        }
    return nullptr;
}

// Finds the nearest wall that this wall would hit if end n were prolonged. An end that already has
// a link gives null.
CRWall* CRWall::pFindExtendTarget(short n)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pLink[n] != nullptr)
        return nullptr;
    // Points outwards from the end: along the wall at end 1, and turned by 180 degrees at end 0.
    const double dDir = n == 1 ? dGetAngle() : dGetAngle() - 180.0;
    CRWall* pBest = nullptr;
    double dBest = 0.0;
    CRWallAr& aWalls = *pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr || pWall == this)
            continue;
        CGPoint ptCross;
        if (iIntersectDirsPnt(PntStart, dDir, pWall->PntStart, pWall->dGetAngle(), ptCross) == 0)
            continue;
        // The crossing must lie on the other wall itself and ahead of this end. For dDir = 0 the
        // dividing line through the end points to -90 degrees, and its left side is the part with
        // larger x.
        if (!bPntOnSegment(pWall->PntStart, pWall->PntEnd, ptCross, 0.05) ||
            !bIsLeftOfLine(Pnt(n), dDir - 90.0, ptCross))
            continue;
        const double d = Pnt(n).dDist(ptCross);
        // The strict comparison keeps the earlier wall when two are equally far away.
        if (pBest == nullptr || d < dBest)
        {
            pBest = pWall;
            dBest = d;
        }
    }
    return pBest;
}

// The command is offered as soon as one of the two ends has a target; the second search runs only
// if the first finds nothing.
bool CRWall::bCommandEnabled(UINT nCommandId)
{
    if (nCommandId != kvwallrefs::nExtendCommand)
        return false;
    return pFindExtendTarget(0) != nullptr || pFindExtendTarget(1) != nullptr;
}

// The wall goes on through end n when its neighbour is not open, runs parallel and has the same
// type. Types are compared by address, so two equal but separate types do not match. bIsLinked(n)
// has to guarantee that pLink[n] is set.
bool CRWall::bIsContinued(short n)
{
    if (!bIsLinked(n))
        return false;
    CRWall* pOther = pLink[n];
    return pOther->bOpen == 0 && bWallAnglesParallel(dGetAngle(), pOther->dGetAngle()) && pOther->pWallType == pWallType;
}

bool CRWall::bIsConnected() { return bIsContinued(0) || bIsContinued(1); }

bool CRWall::bShowEndLine(short n)
{
    // The order matters: the link is followed only after the first test has shown that the end is
    // linked. The answer is false only for a neighbour that is not open and differs in direction
    // or type.
    return !bIsLinked(n) || pLink[n]->bOpen != 0 || bIsContinued(n);
}

// Moves p along dAngle to the closest face of the wall, or of its layers, depending on nMode. The
// faces are treated as endless lines, so the hit may lie beyond the wall's ends. ptResult is
// untouched when nothing is found.
bool CRWall::bProjectToFace(short nMode, const CGPoint& p, double dAngle, CGPoint& ptResult)
{
    // The two arrays are read by one index, so each side must be added together with its layer.
    CArray<short, short> aSides;
    CArray<int, int> aLayers;
    if (nMode == OUTLINE_WALL)
    {
        aSides.Add(SIDE_INSIDE), aLayers.Add(-1);
        aSides.Add(SIDE_OUTSIDE), aLayers.Add(-1);
    }
    else
    {
        // A wall without a type has no layers, so the search list stays empty and the method
        // returns false.
        const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
        for (int i = 0; i < nLayers; ++i)
        {
            aSides.Add(SIDE_BEARING_INNER), aLayers.Add(i);
            aSides.Add(SIDE_BEARING_OUTER), aLayers.Add(i);
        }
    }
    bool bFound = false;
    double dBest = 0.0;
    const double dWallAngle = dGetAngle();
    for (INT_PTR i = 0; i < aSides.GetSize(); ++i)
    {
        const CGPoint ptFace = vGetSidePnt(0, aSides[i], aLayers[i]);
        CGPoint ptCross;
        // A direction that gives no crossing, such as one parallel to the wall, skips the face.
        if (iIntersectDirsPnt(p, dAngle, ptFace, dWallAngle, ptCross) == 0)
            continue;
        const double d = p.dDist(ptCross);
        // The first hit is taken whatever its distance, then only closer ones: hits at 30, 12 and
        // 20 leave the one at 12.
        if (!bFound || d < dBest)
        {
            ptResult.x = ptCross.x;
            ptResult.y = ptCross.y;
            // The crossing is found in plan, so the height is carried over from p.
            ptResult.z = p.z;
            dBest = d;
            bFound = true;
        }
    }
    return bFound;
}

