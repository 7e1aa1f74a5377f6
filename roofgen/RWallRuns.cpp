/*
 * Turns linked outer walls into roof outlines. vCollectWallRuns filters and groups the walls and
 * puts each run in order, and vBuildOutline makes a CRData from a run: a point per wall, then a
 * closing at the open end, then the overhang. A run that abuts other walls at two ends is closed
 * along their faces by bCloseBetweenAbuttedWalls, which applies the overhang itself. CRData keeps
 * three arrays in step, where the flags at index i belong to the segment from point i to the next.
 * The wall helpers depend on link types, and a wall end linked to another wall's side ends a run.
 */
#include "roofgen/RAutoPlanes.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "views/DegMath.h"
#include "core/PolyGeom.h"
#include "core/RObAr.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "trussedit/WallGeometry.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvwallruns
{
constexpr int nOverhangRefSetting = 169;
constexpr double dPolyTol = 0.05;
constexpr double dCollinearTol = 0.005;

CRWall* pWallAt(const CRWallAr& a, INT_PTR i) { return static_cast<CRWall*>(a.GetAt(i)); }
bool bHas(const CRWallAr& a, const CRWall* p) { return iFindInArray(a, p) >= 0; }
// An end that meets the side of another wall counts as free, because the run does not go on there.
// An end for which bAttached holds is therefore free as well.
bool bFreeEnd(const CRWall* pWall, short n)
{
    return !pWall->bIsLinked(n) || pWall->nGetLinkType(n) == CRWall::LINK_SIDE;
}
bool bEndLink(const CRWall* pWall, short n)
{
    return pWall->bIsLinked(n) && pWall->nGetLinkType(n) == CRWall::LINK_END;
}
bool bAttached(const CRWall* pWall, short n)
{
    return pWall->bIsLinked(n) && pWall->nGetLinkType(n) == CRWall::LINK_SIDE;
}
} // namespace kvwallruns

// Outline records --------------------------------------------------------------

void CRAutoPlanes::CRData::vAddPnt(const CGPoint& p, bool bEaves, bool bExtension)
{
    // The first point also becomes the reference point; a caller that wants another one has to set
    // it after this call.
    if (m_aOutline.GetSize() == 0)
        m_RefPnt = p;
    m_aOutline.Add(p);
    m_abEaves.Add(bEaves);
    m_abExtension.Add(bExtension);
}

void CRAutoPlanes::CRData::vMarkExtension(int i)
{
    // An index out of range is ignored, so the last index of an empty outline, -1, does no harm.
    if (i >= 0 && i < m_abExtension.GetSize())
        m_abExtension[i] = true;
}

void CRAutoPlanes::CRData::vReverse()
{
    m_aOutline.vReverse();
    const INT_PTR n = m_abEaves.GetSize();
    for (INT_PTR i = 0; i < n / 2; ++i)
    {
        std::swap(m_abEaves[i], m_abEaves[n - 1 - i]);
        std::swap(m_abExtension[i], m_abExtension[n - 1 - i]);
    }
    // Segment i of the reversed order is the old segment before its start.
    if (n > 0)
    {
        // With four points, segments s0 to s3 stand as s3, s2, s1, s0 after the swaps, while the
        // points run 3, 2, 1, 0. The segment from 3 to 2 is s2, so s3 has to move to the end,
        // giving s2, s1, s0, s3.
        const bool bEaves = m_abEaves[0], bExtension = m_abExtension[0];
        m_abEaves.RemoveAt(0);
        m_abExtension.RemoveAt(0);
        m_abEaves.Add(bEaves);
        m_abExtension.Add(bExtension);
    }
}

void CRAutoPlanes::CRData::vRotateToFront(int nFirst)
{
    // Each pass moves the first point and its flags to the end: nFirst of 2 turns 0, 1, 2, 3 into
    // 2, 3, 0, 1. The reference point stays as it was.
    for (int i = 0; i < nFirst && m_aOutline.GetSize() > 0; ++i)
    {
        m_aOutline.Add(m_aOutline[0]);
        m_aOutline.RemoveAt(0);
        m_abEaves.Add(m_abEaves[0]);
        m_abEaves.RemoveAt(0);
        m_abExtension.Add(m_abExtension[0]);
        m_abExtension.RemoveAt(0);
    }
}

void CRAutoPlanes::CRData::vRemovePnt(int i)
{
    // The flags of the segment leaving point i go with it. The segment before it now reaches the
    // next point and keeps its own flags. The index is not checked here.
    m_aOutline.RemoveAt(i);
    m_abEaves.RemoveAt(i);
    m_abExtension.RemoveAt(i);
}

void CRAutoPlanes::CRData::vMakeCounterClockwise()
{
    if (m_aOutline.GetSize() < 3)
        return;
    if (!bPolygonIsNarrow(m_aOutline))
        vReverse();
}

void CRAutoPlanes::CRData::vRemoveCollinear()
{
    const int n = nGetCount();
    if (n <= 2)
        return;
    CRData kept;
    kept.m_RefPnt = m_RefPnt;
    CGPoint ptPrev = m_aOutline[n - 1];
    for (int i = 0; i < n; ++i)
    {
        const CGPoint& p = m_aOutline[i];
        const CGPoint& ptNext = m_aOutline[(i + 1) % n];
        // The test uses the last point kept, not the direct neighbour, so a row of points on one
        // straight edge goes in a single pass. The joined edge keeps the flags of the point it
        // starts from. The ends of an open outline are tested across the gap as well.
        if (bParallelSegments(ptPrev, p, ptNext, p, kvwallruns::dCollinearTol))
            continue;
        kept.m_aOutline.Add(p);
        kept.m_abEaves.Add(m_abEaves[i]);
        kept.m_abExtension.Add(m_abExtension[i]);
        ptPrev = p;
    }
    m_aOutline.Copy(kept.m_aOutline);
    m_abEaves.Copy(kept.m_abEaves);
    m_abExtension.Copy(kept.m_abExtension);
}

void CRAutoPlanes::CRData::vOffset(double dDist, bool bClosed)
{
    CGPointArray aOut;
    if (bClosed)
        vOffsetClosedPolygon(m_aOutline, dDist, aOut);
    else
        vOffsetPolyline(m_aOutline, dDist, aOut);
    // The flags are not touched, so they fit only if the offset gives back one point for each old
    // one, in the same order.
    m_aOutline.Copy(aOut);
}

void CRAutoPlanes::CRData::vExtendThroughWall(const CGPoint& q, const CRWall* pWall, double dOverhang)
{
    if (nGetCount() < 2 || pWall == nullptr)
        return;
    const double z = m_aOutline[0].z;
    // The height, the direction and the distance to q must be read before point 0 is moved below.
    const double a = dGetAngle(m_aOutline[0], m_aOutline[1]);
    const double g = m_aOutline[0].dDist(q);
    const CGPoint ptL = ptPolarPnt(pWall->GetEndPnt(0), dOverhang, a);
    const auto Moved = [&](const CGPoint& p) {
        CGPoint ptCut = p;
        iIntersectDirsPnt(p, a, ptL, a + 90.0, ptCut);
        // Both ends land on one line square to the first edge. With g at 600 and an overhang of
        // 50, the cut lies 50 in front of the wall's end 0 and the point goes 350 back from there,
        // so it ends up 300 behind that end.
        CGPoint ptResult = ptPolarPnt(ptCut, g / 2.0 + dOverhang, a + 180.0);
        ptResult.z = z;
        return ptResult;
    };
    m_aOutline[0] = Moved(m_aOutline[0]);
    const CGPoint ptQ = Moved(q);
    // q is appended by the caller after this; its segment is the last one
    // before it, which is the current last segment.
    vMarkExtension(0);
    // This must come before the Add. Afterwards the last index would be q, and the flag would go
    // to the closing segment from q to point 0.
    vMarkExtension(nGetCount() - 1);
    m_aOutline.Add(ptQ);
    m_abEaves.Add(false);
    m_abExtension.Add(false);
}

void CRAutoPlanes::CRData::vOffsetPart(int nOwn, double dOverhang)
{
    const int n = nGetCount();
    if (nOwn < 1 || n < 3 || nOwn >= n)
        return;
    // Corners are worked out from this copy, because writing into m_aOutline would otherwise shift
    // the edges that the next corners are taken from.
    const CGPointArray aOld(m_aOutline);
    // Outward is to the right of each edge for an outline running
    // counter-clockwise and to its left for one running clockwise: this
    // outline keeps the order its run was drawn in.
    const double dOutward = aOld.bIsClockwise() ? 90.0 : -90.0;
    const auto Shifted = [&](int i, int j) {
        CGLine line(aOld[i], aOld[j]);
        const double a = dGetAngle(aOld[i], aOld[j]);
        line.m_ptStart = ptPolarPnt(aOld[i], dOverhang, a + dOutward);
        line.m_ptEnd = ptPolarPnt(aOld[j], dOverhang, a + dOutward);
        return line;
    };
    const auto Meet = [&](const CGPoint& p, double a, const CGPoint& q, double b, const CGPoint& ptKeep) {
        CGPoint ptResult = ptKeep;
        if (iIntersectDirsPnt(p, a, q, b, ptResult) == 0)
            ptResult = ptKeep;
        ptResult.z = ptKeep.z;
        return ptResult;
    };
    // Point 0 slides along the last path edge onto the shifted first edge.
    {
        const CGLine out = Shifted(0, 1);
        // For a counter-clockwise outline with a first edge from (0,0) to (100,0), an overhang of
        // 50 moves that edge to y = -50. If the last path edge comes down along x = 0, point 0
        // becomes (0,-50).
        m_aOutline[0] = Meet(aOld[n - 1], dGetAngle(aOld[n - 1], aOld[0]), out.m_ptStart, dGetAngle(aOld[0], aOld[1]), aOld[0]);
    }
    for (int i = 1; i < nOwn; ++i)
    {
        const CGLine in = Shifted(i - 1, i);
        const CGLine out = Shifted(i, i + 1);
        m_aOutline[i] = Meet(in.m_ptStart, dGetAngle(aOld[i - 1], aOld[i]), out.m_ptStart, dGetAngle(aOld[i], aOld[i + 1]), aOld[i]);
    }
    // The first path point slides along its own outgoing edge.
    {
        const CGLine in = Shifted(nOwn - 1, nOwn);
        // Later path points stay where they are: the path follows wall faces and gets no overhang.
        m_aOutline[nOwn] = Meet(in.m_ptStart, dGetAngle(aOld[nOwn - 1], aOld[nOwn]), aOld[nOwn],
                                dGetAngle(aOld[nOwn], aOld[(nOwn + 1) % n]), aOld[nOwn]);
    }
}

void CRAutoPlanes::CRData::vAppendPath(const CGPointArray& aPath, double dOverhang)
{
    // The count is taken before the path is added, since it tells vOffsetPart which edges belong
    // to the run. The path takes the height of the first point and is never eaves.
    const int nOwn = nGetCount();
    const double z = nOwn > 0 ? m_aOutline[0].z : 0.0;
    for (INT_PTR i = 0; i < aPath.GetSize(); ++i)
    {
        CGPoint p = aPath[i];
        p.z = z;
        vAddPnt(p, false, false);
    }
    vOffsetPart(nOwn, dOverhang);
}

int CRAutoPlanes::CRData::nCountPntsOnOrInside(const CGPointArray& aOutline, const CGPointArray& aPath) const
{
    int nCount = 0;
    // Index 0 is skipped because both paths start at the same junction point, which says nothing
    // about which one is better.
    for (INT_PTR i = 1; i < aPath.GetSize(); ++i)
        if (iPntInPolygon(aPath[i], aOutline, kvwallruns::dPolyTol) >= 0)
            ++nCount;
    return nCount;
}

const CGPointArray* CRAutoPlanes::CRData::pChoosePath(const CGPointArray& aPath0, const CGPointArray& aPath1) const
{
    if (aPath0.GetSize() == 0)
        return aPath1.GetSize() > 0 ? &aPath1 : nullptr;
    // A lone aPath0 is taken only if one of its points tests as 1 against the outline, whereas a
    // lone aPath1 is taken as it is. The result points into the caller's arrays or is null.
    if (aPath1.GetSize() == 0)
    {
        for (INT_PTR i = 0; i < aPath0.GetSize(); ++i)
            if (iPntInPolygon(aPath0[i], m_aOutline, kvwallruns::dPolyTol) == 1)
                return &aPath0;
        return nullptr;
    }
    CGPointArray aClosed(m_aOutline);
    aClosed.Add(aPath0[0]);
    const int n0 = nCountPntsOnOrInside(aClosed, aPath0);
    const int n1 = nCountPntsOnOrInside(aClosed, aPath1);
    // The path with more points on or inside the outline wins. If neither has any, the one with
    // fewer points is taken, so sizes 5 and 3 give aPath1. Other ties go to aPath0.
    if (n0 != n1)
        return n0 > n1 ? &aPath0 : &aPath1;
    if (n0 == 0 && aPath1.GetSize() < aPath0.GetSize())
        return &aPath1;
    return &aPath0;
}

// Runs -----------------------------------------------------------------------

void CRAutoPlanes::vCollectWallRuns(CRWallAr& aWalls, CGCArray<CRWallAr>& aRuns)
{
    using namespace kvwallruns;
    // Walls that fail the layer rule leave the caller's array too. This comes before grouping, so
    // bIsOuterRun treats a link to such a wall as leading out of the selection.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr)
        for (INT_PTR i = aWalls.GetSize() - 1; i >= 0; --i)
            if (!bPassesLayerRule(pDoc, pWallAt(aWalls, i)))
                aWalls.RemoveAt(i);
    CGCArray<CRWallAr> aGroups;
    vGroupLinkedWalls(aWalls, aGroups);
    for (INT_PTR i = aGroups.GetSize() - 1; i >= 0; --i)
        if (!bIsOuterRun(*aGroups[i], aWalls))
        {
            delete aGroups[i];
            aGroups.RemoveAt(i);
        }
    for (INT_PTR i = 0; i < aGroups.GetSize(); ++i)
    {
        vOrderRun(*aGroups[i]);
        // The run objects live on in aRuns; only the groups rejected above are deleted.
        aRuns.Add(aGroups[i]);
    }
    aGroups.RemoveAll();
}

bool CRAutoPlanes::bIsOuterRun(const CRWallAr& aGroup, const CRWallAr& aWalls)
{
    using namespace kvwallruns;
    if (aGroup.GetSize() == 0)
        return false;
    CRWall* pFirst = pWallAt(aGroup, 0);
    // The group is followed from its first wall, through end 0 and then end 1. A wall that is not
    // an outer wall, or is not in aWalls, rejects the whole group, and coming back to the first
    // wall accepts it at once.
    for (short n = 0; n < 2; ++n)
    {
        CRWall* pCurrent = pFirst;
        // Walls drawn head to head link end n to end n, so the walk can turn
        // back and shuttle between two walls without ever reaching the first
        // one again. Every wall it can reach is in the group: once it has
        // taken as many steps as the group has walls, it has seen them all.
        for (INT_PTR nSteps = 0; nSteps <= aGroup.GetSize(); ++nSteps)
        {
            if (!pCurrent->bIsOuterWall())
                return false;
            if (pCurrent->nGetLinkType(n) != CRWall::LINK_END || pCurrent->pGetLink(n) == nullptr)
                break;
            pCurrent = pCurrent->pGetLink(n);
            if (pCurrent == pFirst)
                return true;
            if (!bHas(aWalls, pCurrent))
                return false;
        }
    }
    return true;
}

CRWall* CRAutoPlanes::pGetRunStartWall(const CRWallAr& aGroup)
{
    using namespace kvwallruns;
    // A free end 0 anywhere in the group is preferred to a free end 1, so that the run can follow
    // the walls from end 0 to end 1. A ring has no free end and starts at its first wall.
    for (short n = 0; n < 2; ++n)
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            if (bFreeEnd(pWallAt(aGroup, i), n))
                return pWallAt(aGroup, i);
    return aGroup.GetSize() > 0 ? pWallAt(aGroup, 0) : nullptr;
}

void CRAutoPlanes::vOrderRun(CRWallAr& aGroup)
{
    using namespace kvwallruns;
    CRWall* pStart = pGetRunStartWall(aGroup);
    if (pStart == nullptr)
        return;
    aGroup.RemoveAt(iFindInArray(aGroup, pStart));
    CRWallAr aRun;
    aRun.Add(pStart);
    const auto bLinkedNotSide = [](const CRWall* pWall, short n) {
        return pWall->bIsLinked(n) && pWall->nGetLinkType(n) != CRWall::LINK_SIDE;
    };
    short n = -1;
    if (bLinkedNotSide(pStart, 0))
        n = 0;
    else if (bLinkedNotSide(pStart, 1))
        n = 1;
    if (n < 0)
    {
        // An isolated wall gives no roof.
        aRun.RemoveAll();
    }
    else
    {
        CRWall* pCurrent = pStart;
        while (bLinkedNotSide(pCurrent, n))
        {
            CRWall* pNext = pCurrent->pGetLink(n);
            // The next wall must link back with its opposite end, so a wall drawn the other way
            // round stops the run. Walls already taken have left aGroup, and this is what ends the
            // walk round a ring.
            if (pNext == nullptr || pNext->pGetLink(1 - n) != pCurrent || !bHas(aGroup, pNext))
                break;
            aGroup.RemoveAt(iFindInArray(aGroup, pNext));
            aRun.Add(pNext);
            pCurrent = pNext;
        }
    }
    aGroup.Append(aRun);
}

bool CRAutoPlanes::bIsClosedRun(const CRWallAr& aRun)
{
    using namespace kvwallruns;
    if (aRun.GetSize() == 0)
        return false;
    const CRWall* pFirst = pWallAt(aRun, 0);
    const CRWall* pLast = pWallAt(aRun, aRun.GetSize() - 1);
    // Only the outer two walls are looked at, which relies on the order made by vOrderRun.
    return !bFreeEnd(pFirst, 0) && !bFreeEnd(pFirst, 1) && !bFreeEnd(pLast, 0) && !bFreeEnd(pLast, 1);
}

bool CRAutoPlanes::bEndsOnSameWall(const CRWallAr& aRun, const CRWallAr& aWalls, CRWall*& pWall)
{
    using namespace kvwallruns;
    pWall = nullptr;
    if (aRun.GetSize() == 0)
        return false;
    const CRWall* pFirst = pWallAt(aRun, 0);
    const CRWall* pLast = pWallAt(aRun, aRun.GetSize() - 1);
    // Both ends must abut the same wall: end 0 of the first wall and end 1 of the last. On false,
    // pWall stays null.
    if (!bAttached(pFirst, 0) || !bAttached(pLast, 1) || pFirst->pGetLink(0) != pLast->pGetLink(1))
        return false;
    if (!bHas(aWalls, pFirst->pGetLink(0)))
        return false;
    pWall = pFirst->pGetLink(0);
    return true;
}

bool CRAutoPlanes::bGetFreeEnd(const CRWall* pWall, CGPoint& pt)
{
    for (short n = 0; n < 2; ++n)
        if (kvwallruns::bFreeEnd(pWall, n))
        {
            // End 0 is taken first if both are free. The height is that of the wall's upper level
            // at this end, and pt is left alone when no end is free.
            pt = pWall->GetEndPnt(n);
            pt.z = pWall->dGetZ(n, CRWall::LEVEL_UPPER, true);
            return true;
        }
    return false;
}

void CRAutoPlanes::vTraceAbuttedPaths(CRWall* pW0, CRWall* pW1, const short anSides[2], const CGPoint& T1,
                                      CGPointArray aPaths[2])
{
    using namespace kvwallruns;
    for (short j = 0; j < 2; ++j)
    {
        CGPointArray& aPath = aPaths[j];
        aPath.RemoveAll();
        CRWall* pCurrent = pW0;
        for (int nGuard = 0; pCurrent != nullptr && nGuard < 10000; ++nGuard)
        {
            aPath.Add(pCurrent->GetSidePnt(j, anSides[j]));
            if (pCurrent == pW1)
            {
                const INT_PTR n = aPath.GetSize();
                // If T1 lies between the last corner and the end of pW1, going on to that end
                // would overshoot and double back, so the end is dropped. The list is then
                // reversed, so that it starts at T1, where the run's own points stop.
                if (n > 1 && bPntOnSegment(aPath[n - 2], aPath[n - 1], T1, dPolyTol))
                    aPath.RemoveAt(n - 1);
                aPath.Add(T1);
                aPath.vReverse();
                break;
            }
            CRWall* pNext = bEndLink(pCurrent, j) ? pCurrent->pGetLink(j) : nullptr;
            if (pNext == nullptr || pNext == pW0)
            {
                // A dead end, or coming back to pW0 without meeting pW1, leaves the path empty,
                // which pChoosePath takes as no path.
                aPath.RemoveAll();
                break;
            }
            pCurrent = pNext;
        }
    }
}

void CRAutoPlanes::vTraceAroundWall(CRWall* pW0, short nSide, const CGPoint& T1, CGPointArray& aPath)
{
    using namespace kvwallruns;
    aPath.RemoveAll();
    // Both junctions lie on pW0, so the path has to go round the ring of walls and back to it. The
    // direction through end 0 is tried first, and if neither closes, aPath stays empty.
    for (short e = 0; e < 2; ++e)
    {
        CGPointArray aList;
        aList.Add(pW0->GetSidePnt(e, nSide));
        CRWall* pCurrent = pW0;
        bool bFound = false;
        for (int nGuard = 0; nGuard < 10000; ++nGuard)
        {
            CRWall* pNext = bEndLink(pCurrent, e) ? pCurrent->pGetLink(e) : nullptr;
            if (pNext == nullptr)
                break;
            if (pNext == pW0)
            {
                bFound = true;
                break;
            }
            aList.Add(pNext->GetSidePnt(e, nSide));
            pCurrent = pNext;
        }
        if (bFound)
        {
            aList.InsertAt(0, T1);
            aPath.Copy(aList);
            return;
        }
    }
}

bool CRAutoPlanes::bCloseBetweenAbuttedWalls(const CRWallAr& aRun, CRData& data)
{
    using namespace kvwallruns;
    CRWall* apT[2] = {nullptr, nullptr};
    int nFound = 0;
    // A single wall attached at both ends fills both places.
    for (INT_PTR i = 0; i < aRun.GetSize() && nFound < 2; ++i)
        for (short n = 0; n < 2 && nFound < 2; ++n)
            if (bAttached(pWallAt(aRun, i), n))
                apT[nFound++] = pWallAt(aRun, i);
    if (nFound < 2)
        return false;
    CRWall* apW[2];
    short anSides[2];
    CGPoint aT[2];
    for (int j = 0; j < 2; ++j)
    {
        CRWall* pT = apT[j];
        short e = bAttached(pT, 0) ? 0 : 1;
        // The same wall twice: its second attached end.
        if (j == 1 && apT[0] == apT[1])
            e = 1;
        apW[j] = pT->pGetLink(e);
        if (apW[j] == nullptr)
            return false;
        anSides[j] = pT->nGetFacingSide(e);
        const CGPoint ptFace = apW[j]->GetSidePnt(0, anSides[j]);
        aT[j] = pT->GetEndPnt(e);
        // The junction is put where the wall's line meets the face it abuts, not at the wall's
        // drawn end.
        iIntersectDirsPnt(pT->GetEndPnt(e), pT->GetLine().dGetAngle(), ptFace, apW[j]->GetLine().dGetAngle(), aT[j]);
    }
    CGPointArray aPaths[2];
    if (apW[0] != apW[1])
        vTraceAbuttedPaths(apW[0], apW[1], anSides, aT[1], aPaths);
    else
        vTraceAroundWall(apW[0], anSides[0], aT[1], aPaths[0]);
    // The outline is not changed before a path is chosen, so after a false result the caller can
    // go on with the same data.
    const CGPointArray* pPath = data.pChoosePath(aPaths[0], aPaths[1]);
    if (pPath == nullptr)
        return false;
    data.vAppendPath(*pPath, m_dOverhang);
    return true;
}

void CRAutoPlanes::vBuildOutline(CKapDoc* pDoc, const CRWallAr& aRun, const CRWallAr& aWalls, CGCArray<CRData>& aOutlines)
{
    using namespace kvwallruns;
    if (aRun.GetSize() < 2)
        return;
    auto* pData = new CRData;
    for (INT_PTR k = 0; k < aRun.GetSize(); ++k)
    {
        pData->vAddPnt(pWallAt(aRun, k)->GetRunCornerPnt(0), true, false);
        // This has to follow vAddPnt, which has just set the reference point to the corner.
        if (k == 0)
            pData->m_RefPnt = pWallAt(aRun, 0)->GetZRefPnt();
    }
    // Such an outline already has its overhang and keeps the order it was drawn in, so it must not
    // reach the steps below.
    if (bCloseBetweenAbuttedWalls(aRun, *pData))
    {
        aOutlines.Add(pData);
        return;
    }
    const bool bClosed = bIsClosedRun(aRun);
    CRWall* pFirst = pWallAt(aRun, 0);
    CRWall* pLast = pWallAt(aRun, aRun.GetSize() - 1);
    if (!bClosed)
    {
        const CGPoint q = pLast->GetRunCornerPnt(1);
        CRWall* pAbutted = nullptr;
        if (bEndsOnSameWall(aRun, aWalls, pAbutted))
            pData->vExtendThroughWall(q, pAbutted, m_dOverhang);
        else
            pData->vAddPnt(q, false, false);
    }
    pData->vMakeCounterClockwise();
    pData->vRemoveCollinear();
    double e = 0.0;
    if (pDoc != nullptr && pDoc->nGetCommonInt(nOverhangRefSetting) == 1 && pLast->pGetType() != nullptr)
    {
        const CRWallType* pType = pLast->pGetType();
        const auto s = [pType](int x) { return pType->dGetSideOffset(x); };
        // The type of the last wall alone decides, and its extra is used for the whole outline.
        // With 150 for side 3 and 30 for nRef, e is 120 unless nDir is 2.
        e = pLast->nDir == 2 ? s(pLast->nRef) - s(2) : s(3) - s(pLast->nRef);
    }
    pData->vOffset(m_dOverhang + e, bClosed);
    if (!bClosed)
    {
        CGPoint A, B;
        if (bGetFreeEnd(pFirst, A) && bGetFreeEnd(pLast, B))
        {
            CGPoint ptCut = A;
            // The outline is closed where the squares at both free ends meet. A wall starting at
            // (0,0) at angle 0 and a last one ending at (400,300) at angle 90 give (0,300).
            // Parallel walls have no such point and get none. Being added after the offset, this
            // corner is not moved by the overhang.
            if (iIntersectDirsPnt(A, pFirst->GetLine().dGetAngle() + 90.0, B, pLast->GetLine().dGetAngle() + 90.0, ptCut) != 0)
            {
                ptCut.z = A.z;
                pData->vAddPnt(ptCut, false, false);
            }
        }
    }
    aOutlines.Add(pData);
}
