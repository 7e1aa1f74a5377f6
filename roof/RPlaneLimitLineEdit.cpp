// A limit line as an object of the general editing commands: moved, turned,
// mirrored, stretched, split, joined and deleted, with its neighbours and the
// roof surfaces on it following.
#include "roof/RPlaneLimitLine.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"
#include "roof/TanDeg.h"
#include "views/DegMath.h"

#include <vector>

namespace kvlimitedit
{
constexpr double dAngleTol = 0.005;
constexpr double dCollinearTol = 0.1;
constexpr double dInsideProbe = 10.0;

// Directions alone are compared, not positions. For neighbours that share a joint, parallel
// therefore means that one runs on in the line of the other.
bool bParallel(const CRPlaneLimitLine* a, const CRPlaneLimitLine* b)
{
    return kvsurfgeom::bParallelDirs(::dGetAngle(a->m_Pnt1, a->m_Pnt2), ::dGetAngle(b->m_Pnt1, b->m_Pnt2),
                                     dAngleTol);
}

// Where a neighbour keeping its direction meets this line; false when the
// two do not meet.
bool bMeet(const CGPoint& ptMid, double dAngle, const CRPlaneLimitLine* pOther, double dDefault, CGPoint& ptMeet)
{
    CGPoint ptOtherMid;
    double dOther = 0.0;
    // Both lines count as a point and a direction, so the meeting point may lie beyond either
    // segment. The default stands in for a neighbour too short to have a direction.
    pOther->vGetMidAndAngle(dDefault, ptOtherMid, dOther);
    ptMeet = CGPoint();
    return iIntersectDirsPnt(ptMid, dAngle, ptOtherMid, dOther, ptMeet) != 0;
}

// Collects the surfaces of the whole plane, not just those listed on one line, into a separate
// vector, so that changes to the lines' lists do not disturb the callers' loops.
void vSurfacesOf(CRPlaneLimitArea* pArea, std::vector<CRRoofSurface*>& aResult)
{
    CRRoofPlane* pPlane = pArea != nullptr ? pArea->m_pMyParent : nullptr;
    if (pPlane == nullptr)
        return;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        aResult.push_back(pPlane->pGetSurface(i));
}
} // namespace kvlimitedit

void CRPlaneLimitLine::vHoldAssociatedSurfaces()
{
    for (INT_PTR i = 0; i < m_aAssSurf.GetSize(); ++i)
        static_cast<CRRoofSurface*>(m_aAssSurf.GetAt(i))->vHold();
}

void CRPlaneLimitLine::vReleaseAssociatedSurfaces()
{
    for (INT_PTR i = 0; i < m_aAssSurf.GetSize(); ++i)
        static_cast<CRRoofSurface*>(m_aAssSurf.GetAt(i))->vRelease();
}

bool CRPlaneLimitLine::bIsCollinearWith(const CRPlaneLimitLine* pLine) const
{
    if (pLine == nullptr)
        return false;
    if (pLine == this)
        return true;
    return bParallelSegments(m_Pnt1, m_Pnt2, pLine->m_Pnt1, pLine->m_Pnt2, kvlimitedit::dCollinearTol);
}

// Decided by position, not by the surface lists: the base must be parallel to the line and share
// an end with it. A base from (0, 0) to (1000, 0) thus also counts as carried by a line from
// (1000, 0) to (2000, 0).
bool CRPlaneLimitLine::bCarriesSurfaceBase(const CRRoofSurface* pSurface) const
{
    CGPoint b1, b2;
    pSurface->vGetBase1Pnt(b1);
    if (!pSurface->bGetBase2Pnt(b2))
        return false;
    if (!kvsurfgeom::bParallelDirs(::dGetAngle(b1, b2), ::dGetAngle(m_Pnt1, m_Pnt2), kvlimitedit::dAngleTol))
        return false;
    return b1.bNear2D(m_Pnt1) || b1.bNear2D(m_Pnt2) || b2.bNear2D(m_Pnt1) || b2.bNear2D(m_Pnt2);
}

CRPlaneLimitLine* CRPlaneLimitLine::pDelLimit()
{
    CRPlaneLimitLine* pNextLine = m_pNext;
    if (pNextLine == nullptr || pNextLine == this)
        return nullptr;
    CRPlaneLimitLine* pKeeper = this;
    CRPlaneLimitLine* pGone = pNextLine;
    // The next line gives way unless it has surfaces; then this line does. With lines from 0 to
    // 1000 and 1000 to 3000, the one that stays runs from 0 to 3000 in both cases. A caller must
    // not assume that this line survives.
    if (pNextLine->m_aAssSurf.GetSize() == 0)
    {
        vSetPnt2(pNextLine->m_Pnt2);
        m_pNext = pNextLine->m_pNext;
        // In a ring of two lines the keeper ends up linked to itself, which is why a line that is
        // its own next is turned away at the top.
        if (m_pNext != nullptr)
            m_pNext->m_pPrev = this;
    }
    else
    {
        pKeeper = pNextLine;
        pGone = this;
        pNextLine->vSetPnt1(m_Pnt1);
        pNextLine->m_pPrev = m_pPrev;
        if (m_pPrev != nullptr)
            m_pPrev->m_pNext = pNextLine;
    }
    // This has work to do only when this line gives way, as a next line that gives way has no
    // surfaces.
    for (INT_PTR i = 0; i < pGone->m_aAssSurf.GetSize(); ++i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(pGone->m_aAssSurf.GetAt(i));
        pSurface->vReplaceBaseLine(pGone, pKeeper);
        pKeeper->vAddAssociatedSurface(pSurface);
    }
    pGone->m_pNext = pGone->m_pPrev = nullptr;
    pGone->m_aAssSurf.RemoveAll();
    // The base points must be brought up to date before the search below, which compares them.
    for (INT_PTR i = 0; i < pKeeper->m_aAssSurf.GetSize(); ++i)
        static_cast<CRRoofSurface*>(pKeeper->m_aAssSurf.GetAt(i))->vUpdateBasePnts();
    // Two surfaces on the same base are one too many after the join.
    CRObAr& aSurfaces = pKeeper->m_aAssSurf;
    // The later of two equal surfaces goes. Bases match end 1 to end 1 and end 2 to end 2, so the
    // same base run the other way is not a duplicate.
    for (INT_PTR i = aSurfaces.GetSize() - 1; i > 0; --i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        for (INT_PTR j = 0; j < i; ++j)
        {
            const auto* pEarlier = static_cast<const CRRoofSurface*>(aSurfaces.GetAt(j));
            if (!pSurface->m_Base1Pnt.bNear2D(pEarlier->m_Base1Pnt) ||
                !pSurface->m_Base2Pnt.bNear2D(pEarlier->m_Base2Pnt))
                continue;
            aSurfaces.RemoveAt(i);
            pSurface->vRemove(pGetActiveDoc());
            delete pSurface;
            // pSurface has been deleted, so the comparison with earlier surfaces must stop here.
            break;
        }
    }
    return pGone;
}

void CRPlaneLimitLine::vRemove(CKapDoc*)
{
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = nullptr;
    if (m_pPrev != nullptr)
        m_pPrev->m_pNext = nullptr;
    // True means the plane was destroyed, and its area and lines with it, so no member may be used
    // from here on.
    if (m_pMyParent != nullptr && m_pMyParent->bRemoveLine(this))
        return;
    for (INT_PTR i = 0; i < m_aAssSurf.GetSize();)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(m_aAssSurf.GetAt(i));
        pSurface->vLineDissapears(this);
        // A surface may take itself off the list when told, and the next one then slides into
        // place i. The index moves on only if the same surface is still there.
        if (i < m_aAssSurf.GetSize() && m_aAssSurf.GetAt(i) == pSurface)
            ++i;
    }
}

// The flag does two jobs: it lets vMove act, and it tells neighbours being moved that this line
// will move itself.
void CRPlaneLimitLine::vBeginChange()
{
    if (m_bToBeMoved)
        return;
    m_bToBeMoved = 1;
    if (m_pMyParent != nullptr)
        m_pMyParent->vHoldSurfaces();
}

void CRPlaneLimitLine::vEndChange()
{
    if (!m_bToBeMoved)
        return;
    m_bToBeMoved = 0;
    if (m_pMyParent != nullptr)
        m_pMyParent->vUpdate();
}

void CRPlaneLimitLine::vMovePnt(int nPnt, double dx, double dy)
{
    CGPoint* p = nPnt == 0 ? &m_Pnt1 : (nPnt == 1 ? &m_Pnt2 : nullptr);
    if (p != nullptr)
        *p += CGPoint(dx, dy, 0.0);
}

void CRPlaneLimitLine::vMove(double dx, double dy)
{
    using kvlimitedit::bMeet;
    if (!m_bToBeMoved)
        return;
    // Cleared first, so a second call in the same change does nothing. If this line and its next
    // both move, this one leaves the joint alone and the next one, moved later by the same
    // distance, sets it to the same point.
    m_bToBeMoved = 0;
    const double c = kvdeg::dDirOfDelta(dx, dy);
    m_Pnt1 += CGPoint(dx, dy, 0.0);
    m_Pnt2 += CGPoint(dx, dy, 0.0);
    if (m_pMyParent != nullptr && m_pMyParent->bParentCutsAutomatically())
    {
        // The neighbours keep their directions; this line is cut to them.
        CGPoint ptMid;
        double dAngle = 0.0;
        // Take a line from (0, 0) to (1000, 0), moved by (0, 100), whose next runs from (1000, 0)
        // to (2000, 1000). The midpoint is (500, 100) and the two meet at (1100, 100), which
        // becomes the joint; the next line keeps its 45 degrees.
        vGetMidAndAngle(c, ptMid, dAngle);
        CGPoint ptMeet;
        if (m_pNext != nullptr && !m_pNext->bIsToBeMoved())
        {
            // Parallel lines have no meeting point, so the neighbour's end is simply put on the
            // moved end.
            if (kvlimitedit::bParallel(this, m_pNext))
                m_pNext->vSetPnt1(m_Pnt2);
            else if (bMeet(ptMid, dAngle, m_pNext, c, ptMeet))
            {
                m_pNext->vSetPnt1(ptMeet);
                vSetPnt2(ptMeet);
            }
        }
        // The midpoint and angle from before the cut at the other end still serve: that cut
        // changed the length of the line, not its direction.
        if (m_pPrev != nullptr && !m_pPrev->bIsToBeMoved())
        {
            if (kvlimitedit::bParallel(this, m_pPrev))
                m_pPrev->vSetPnt2(m_Pnt1);
            else if (bMeet(ptMid, dAngle, m_pPrev, c, ptMeet))
            {
                m_pPrev->vSetPnt2(ptMeet);
                vSetPnt1(ptMeet);
            }
        }
        return;
    }
    // Without automatic cutting this line keeps its length and the neighbours swing: in the
    // example above the next line would run from (1000, 100) to (2000, 1000).
    if (m_pNext != nullptr && !m_pNext->bIsToBeMoved())
        m_pNext->vSetPnt1(m_Pnt2);
    if (m_pPrev != nullptr && !m_pPrev->bIsToBeMoved())
        m_pPrev->vSetPnt2(m_Pnt1);
}

void CRPlaneLimitLine::vMovePolar(double dAngle, double dDist)
{
    dAngle = kvdeg::dReduceTurns(dAngle);
    vMove(dDist * dCosDeg(dAngle), dDist * dSinDeg(dAngle));
}

// Turning has its own flag: vRotate and vRotatePnt need this call before them, while vMove,
// vMovePolar and vStretch need vBeginChange.
void CRPlaneLimitLine::vBeginMove()
{
    if (m_bInMove)
        return;
    m_bInMove = 1;
    if (m_pMyParent != nullptr)
        m_pMyParent->vHoldSurfaces();
}

void CRPlaneLimitLine::vEndMove()
{
    if (!m_bInMove)
        return;
    m_bInMove = 0;
    if (m_pMyParent != nullptr)
        m_pMyParent->vUpdate();
}

void CRPlaneLimitLine::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    if (!m_bInMove)
        return;
    m_bInMove = 0;
    if (nPnt == 0)
        vRotateCGPoint(ptCentre, m_Pnt1, dAngle, m_Pnt1);
    else if (nPnt == 1)
        vRotateCGPoint(ptCentre, m_Pnt2, dAngle, m_Pnt2);
}

void CRPlaneLimitLine::vRotate(const CGPoint& ptCentre, double dAngle)
{
    using kvlimitedit::bMeet;
    if (!m_bInMove)
        return;
    m_bInMove = 0;
    // Parallel neighbours must be found before the points turn; afterwards a neighbour that ran
    // straight on would look like one at a corner.
    const bool bNextParallel = m_pNext != nullptr && kvlimitedit::bParallel(this, m_pNext);
    const bool bPrevParallel = m_pPrev != nullptr && kvlimitedit::bParallel(this, m_pPrev);
    vRotateCGPoint(ptCentre, m_Pnt1, dAngle, m_Pnt1);
    vRotateCGPoint(ptCentre, m_Pnt2, dAngle, m_Pnt2);
    const double d = ::dGetAngle(m_Pnt1, m_Pnt2);
    const CGPoint ptMid((m_Pnt1.x + m_Pnt2.x) / 2.0, (m_Pnt1.y + m_Pnt2.y) / 2.0, 0.0);
    CGPoint ptMeet;
    if (m_pNext != nullptr && m_pNext->m_bInMove == 0)
    {
        // A neighbour that ran straight on follows the turned end. One at a corner keeps its
        // direction: a line from (0, 0) to (1000, 0), turned 45 degrees counterclockwise about its
        // start, meets a next line along x = 1000 at (1000, 1000) and grows to about 1414.
        if (bNextParallel)
            m_pNext->vSetPnt1(m_Pnt2);
        else if (bMeet(ptMid, d, m_pNext, d + 90.0, ptMeet))
        {
            m_pNext->vSetPnt1(ptMeet);
            vSetPnt2(ptMeet);
        }
    }
    if (m_pPrev != nullptr && m_pPrev->m_bInMove == 0)
    {
        if (bPrevParallel)
            m_pPrev->vSetPnt2(m_Pnt1);
        else if (bMeet(ptMid, d, m_pPrev, d + 90.0, ptMeet))
        {
            m_pPrev->vSetPnt2(ptMeet);
            vSetPnt1(ptMeet);
        }
    }
}

// Neighbours are not adjusted, so the joints hold only if the linked lines are mirrored as well.
void CRPlaneLimitLine::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    for (CGPoint* p : {&m_Pnt1, &m_Pnt2})
        *p = ptMirroredInAxis(*p, ptAxis, dAxisAngle);
}

void CRPlaneLimitLine::vStretch(double dAngle, double dDist)
{
    std::vector<CRRoofSurface*> aAll, aCarried;
    kvlimitedit::vSurfacesOf(m_pMyParent, aAll);
    // Carried surfaces are found by position, so they must be collected before any point changes.
    for (CRRoofSurface* pSurface : aAll)
        if (bCarriesSurfaceBase(pSurface))
            aCarried.push_back(pSurface);
    // A surface whose base another line carries too moves onto that line.
    for (CRRoofSurface* pSurface : aCarried)
        for (short k = 0; m_pMyParent != nullptr && k < m_pMyParent->nGetCount(); ++k)
        {
            CRPlaneLimitLine* pOther = m_pMyParent->pGetLine(k);
            if (pOther == this || !pOther->bCarriesSurfaceBase(pSurface))
                continue;
            vRemoveAssociatedSurface(pSurface, true);
            // Copies are needed because vSetBase1 changes the base that the second pair of tests
            // asks about. If this line runs from 0 to 1000, the other from 1000 to 2000 and the
            // base from 0 to 2000, base end 2 lies on the far end of the other line, so base end 1
            // moves to 1000.
            const CGPoint b1 = pSurface->m_Base1Pnt, b2 = pSurface->m_Base2Pnt;
            if (b2.bNear2D(pOther->m_Pnt2))
                pSurface->vSetBase1(pOther->m_Pnt1, pOther);
            else if (b2.bNear2D(pOther->m_Pnt1))
                pSurface->vSetBase1(pOther->m_Pnt2, pOther);
            if (b1.bNear2D(pOther->m_Pnt1))
                pSurface->vSetBase2(pOther->m_Pnt2, pOther);
            else if (b1.bNear2D(pOther->m_Pnt2))
                pSurface->vSetBase2(pOther->m_Pnt1, pOther);
            break;
        }
    // A collinear neighbour gets a line of length 0 at the joint, which the
    // move then opens up; the surfaces keep their heights.
    bool bInserted = false;
    if (m_pPrev != nullptr && kvlimitedit::bParallel(this, m_pPrev))
    {
        auto* pNew = new CRPlaneLimitLine(m_pMyParent);
        if (m_pMyParent != nullptr)
            m_pMyParent->vAppendLine(pNew);
        // Both ends start on the joint. If this line, starting at (0, 0), is moved by (0, 100),
        // the new line ends at (0, 100) and still begins at (0, 0), so the previous line stays
        // where it was.
        pNew->vSetPnt1(m_Pnt1);
        pNew->vSetPnt2(m_Pnt1);
        m_pPrev->m_pNext = pNew;
        pNew->m_pPrev = m_pPrev;
        pNew->m_pNext = this;
        m_pPrev = pNew;
        bInserted = true;
    }
    if (m_pNext != nullptr && kvlimitedit::bParallel(this, m_pNext))
    {
        auto* pNew = new CRPlaneLimitLine(m_pMyParent);
        if (m_pMyParent != nullptr)
            m_pMyParent->vAppendLine(pNew);
        pNew->vSetPnt1(m_Pnt2);
        pNew->vSetPnt2(m_Pnt2);
        m_pNext->m_pPrev = pNew;
        pNew->m_pNext = m_pNext;
        pNew->m_pPrev = this;
        m_pNext = pNew;
        bInserted = true;
    }
    if (!bInserted)
        for (CRRoofSurface* pSurface : aCarried)
        {
            // The height follows the slope, so the surface stays in its plane: at 45 degrees and a
            // distance of 100 the base changes by 100. It rises if a point 10 along the move from
            // the base edge lies inside the surface, and sinks if not.
            double dChange = dTanDeg(pSurface->m_dPlaneAngle) * dDist;
            CGPoint ptEdge, ptProbe;
            pSurface->GetBaseEdgePnt(ptEdge);
            vPolarPnt(ptEdge, kvlimitedit::dInsideProbe, dAngle, ptProbe);
            if (!pSurface->bIsInside(ptProbe))
                dChange = -dChange;
            const CGPoint aBase[2] = {pSurface->m_Base1Pnt, pSurface->m_Base2Pnt};
            // Only base ends that lie on this line change height; an end elsewhere does not move
            // with it.
            for (int i = 0; i < 2; ++i)
                if (aBase[i].bNear2D(m_Pnt1) || aBase[i].bNear2D(m_Pnt2))
                    pSurface->vSetBaseHeight(i, pSurface->dGetBaseHeight(i) + dChange);
        }
    // This has to come before the move, as the surfaces are given the line's old ends.
    for (CRRoofSurface* pSurface : aAll)
        pSurface->vInsertStubLines(m_Pnt1, m_Pnt2);
    // vMove does nothing unless the line is marked, so vBeginChange must have been called before
    // the stretch.
    vMovePolar(dAngle, dDist);
}

void CRPlaneLimitLine::vSplitAt(CKapDoc*, const CGPoint& p)
{
    // The surfaces are later given the whole old segment, so its ends are saved before vSetPnt2
    // shortens this line. A line from 0 to 1000 split at 400 keeps 0 to 400, and the new line
    // takes 400 to 1000. Whether p lies on the line is not checked here.
    const CGPoint ptStart = m_Pnt1, ptEnd = m_Pnt2;
    auto* pNew = new CRPlaneLimitLine;
    pNew->vSetPnt1(p);
    pNew->vSetPnt2(m_Pnt2);
    vSetPnt2(p);
    pNew->m_pNext = m_pNext;
    // The old next line must be linked back before m_pNext is overwritten, or it could no longer
    // be reached from here.
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = pNew;
    m_pNext = pNew;
    pNew->m_pPrev = this;
    pNew->m_pMyParent = m_pMyParent;
    if (m_pMyParent != nullptr)
        m_pMyParent->vInsertAfter(this, pNew);
    std::vector<CRRoofSurface*> aAll;
    kvlimitedit::vSurfacesOf(m_pMyParent, aAll);
    for (CRRoofSurface* pSurface : aAll)
        pSurface->vInsertLineAt(ptStart, ptEnd, p);
    // Walked from the back because entries may be taken out on the way. A surface with both base
    // ends on this line now spans the two parts and stays listed here; one with just its second
    // end here leaves the list.
    for (INT_PTR i = m_aAssSurf.GetSize() - 1; i >= 0; --i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(m_aAssSurf.GetAt(i));
        if (pSurface->m_pBase2Line != this)
            continue;
        pSurface->vSetBase2(pNew->m_Pnt2, pNew);
        if (pSurface->m_pBase1Line != this)
            vRemoveAssociatedSurface(pSurface);
    }
}

bool CRPlaneLimitLine::bIntersect(const CGLine& line, CGPoint& ptResult)
{
    // bIsOnObject drops a meeting point that is off the segment or at one of its ends.
    return line.bIntersect(CGLine(m_Pnt1, m_Pnt2), ptResult) && bIsOnObject(ptResult);
}

bool CRPlaneLimitLine::bIsConnected()
{
    return (m_pPrev != nullptr && kvlimitedit::bParallel(this, m_pPrev)) ||
           (m_pNext != nullptr && kvlimitedit::bParallel(this, m_pNext));
}

// Takes in the previous line, then the next. Unlike in pDelLimit, this line survives whichever of
// them has surfaces.
void CRPlaneLimitLine::vDeletePnt()
{
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        CRPlaneLimitLine* pNeighbour = nSide == 0 ? m_pPrev : m_pNext;
        // In a ring of two, taking in the previous line leaves this one linked to itself, and the
        // second pass stops here instead of deleting it.
        if (pNeighbour == nullptr || pNeighbour == this || !kvlimitedit::bParallel(this, pNeighbour))
            continue;
        if (nSide == 0)
        {
            m_Pnt1 = pNeighbour->m_Pnt1;
            // The flag is copied along with the point, so a far end that was never set stays
            // unset; vSetPnt1 would mark it as set.
            m_bPnt1 = pNeighbour->m_bPnt1;
            m_pPrev = pNeighbour->m_pPrev;
            if (m_pPrev != nullptr)
                m_pPrev->m_pNext = this;
        }
        else
        {
            m_Pnt2 = pNeighbour->m_Pnt2;
            m_bPnt2 = pNeighbour->m_bPnt2;
            m_pNext = pNeighbour->m_pNext;
            if (m_pNext != nullptr)
                m_pNext->m_pPrev = this;
        }
        // The links must go before vRemove below, which would otherwise clear the links just made
        // between this line and the one beyond.
        pNeighbour->m_pNext = pNeighbour->m_pPrev = nullptr;
        for (INT_PTR i = 0; i < pNeighbour->m_aAssSurf.GetSize(); ++i)
        {
            auto* pSurface = static_cast<CRRoofSurface*>(pNeighbour->m_aAssSurf.GetAt(i));
            if (pSurface->m_pBase2Line == pNeighbour)
                pSurface->vSetBase2(pSurface->m_Base2Pnt, this);
            if (pSurface->m_pBase1Line == pNeighbour)
                pSurface->vSetBase1(pSurface->m_Base1Pnt, this);
        }
        vAppendArray(m_aAssSurf, pNeighbour->m_aAssSurf);
        // Emptied so that vRemove does not tell these surfaces that their line disappears, as they
        // now rest on this one.
        pNeighbour->m_aAssSurf.RemoveAll();
        // A surface listed on both lines would stand here twice and be held and released twice.
        for (INT_PTR i = 0; i < m_aAssSurf.GetSize(); ++i)
            for (INT_PTR j = m_aAssSurf.GetSize() - 1; j > i; --j)
                if (m_aAssSurf.GetAt(j) == m_aAssSurf.GetAt(i))
                    m_aAssSurf.RemoveAt(j);
        CRPlaneLimitArea* pArea = m_pMyParent;
        // The neighbour leaves the area's list before it is deleted, so that the area keeps no
        // pointer to it.
        if (pArea != nullptr)
            pArea->vDetachLine(pNeighbour);
        pNeighbour->vRemove(pGetActiveDoc());
        delete pNeighbour;
        // Done last, because removing the neighbour can unlock the area through bRemoveLine.
        if (pArea != nullptr)
            pArea->vUpdateLocked();
    }
}
