// Framing a floor opening in the joists that cross it: the joists are cut
// at its cross edges and hang on two trimmers across it, which rest on the
// trimming joists at its sides or on a supporting wall; the load spacings
// and marks around the opening follow.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussMeasures.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roofgen/RChangedLittra.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussedit/RoofModelQueries.h"
#include "views/DegMath.h"
#include "walls/OpeningApplyGeom.h"
#include "walls/ROpeningProps.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvfloorframe
{
using namespace kvopeningapply;

constexpr double dParallel = 0.005;
constexpr double dOnEdgeLine = 0.05;
constexpr double dWallReach = 30.0;
constexpr double dClearance = 10.0;
// Serves two tests: a joist whose stretch inside the opening is no longer than this is not cut,
// and a joist end within this distance of a trimmer is linked to it.
constexpr double dTrimmerReach = 1.0;
constexpr double dSameEnd = 0.5;
constexpr int nCommonSharedMarks = 100;
constexpr int nCommonSpacing = 9;
constexpr short nFamilyJoist = 8;
constexpr short nFamilyFloorTruss = 10;
constexpr short nVariantRafter = 1;
constexpr int nDimTrimmerDepth = 14;
constexpr int nDimJoistChord = 26;
constexpr int nDimFloorTrussChord = 35;
constexpr short nSubCodeReduction = 3;

bool bIsFloorJoist(const CRTruss* p)
{
    return p != nullptr && (p->m_Type.m_nFamily == nFamilyJoist || p->m_Type.m_nFamily == nFamilyFloorTruss);
}

bool bIsJoistRafter(const CRTruss* p)
{
    return p != nullptr && p->m_Type.m_nFamily == nFamilyJoist && p->m_Type.m_nVariant == nVariantRafter;
}

CGPoint ptMeet(const CGPoint& p, double dAngleP, const CGPoint& q, double dAngleQ)
{
    // ptResult starts as p, so p itself is the answer when the call sets no meeting point.
    CGPoint ptResult = p;
    iIntersectDirsPnt(p, dAngleP, q, dAngleQ, ptResult);
    return ptResult;
}

// The point lies within the wall's thickness: its foot falls on the inner
// face and on the outer face of the outermost layer, and it is near the
// segment between the two feet.
bool bPntWithinWall(const CRWall& wall, const CGPoint& p)
{
    const CRWallType* pType = wall.pGetType();
    if (pType == nullptr || pType->nGetLayerCount() == 0)
        return false;
    const int nLast = pType->nGetLayerCount() - 1;
    const CGLine inner(wall.vGetSidePnt(0, CRWall::SIDE_INSIDE, 0), wall.vGetSidePnt(1, CRWall::SIDE_INSIDE, 0));
    const CGLine outer(wall.vGetSidePnt(0, CRWall::SIDE_OUTSIDE, nLast),
                       wall.vGetSidePnt(1, CRWall::SIDE_OUTSIDE, nLast));
    CGPoint a, b;
    if (!inner.bGetFootPnt(p, a) || !outer.bGetFootPnt(p, b))
        return false;
    // For a point between the faces the segment joining the two feet passes through it and the
    // distance is about 0. Points a little outside still count: one 20 beyond the outer face is
    // held, one 30 beyond it is not.
    return dDistPntSegment(p, a, b) < dWallReach;
}

// A supporting wall that holds both ends of the edge: one of the opening's
// own storey while storeys are kept apart, so that a wall of the floor below
// under an upstairs opening's side takes no trimming joist's place.
CRWall* pSupportingWallAlong(CKapDoc* pDoc, CRObject* pStoreyOf, const CGPoint& a, const CGPoint& b)
{
    CObArray aWalls;
    pDoc->vGetWallsOnLayerOf(pStoreyOf, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // Both ends must lie in the same wall; two walls holding one end each do not close the
        // edge. The first match in the storey's list is taken.
        if (pWall != nullptr && pWall->bIsSupporting() && bPntWithinWall(*pWall, a) && bPntWithinWall(*pWall, b))
            return pWall;
    }
    return nullptr;
}

// A member of the opening's storey lying exactly on the edge from a to b.
bool bTrussOnEdge(CKapDoc* pDoc, CRObject* pStoreyOf, const CGPoint& a, const CGPoint& b)
{
    CObArray aTrusses;
    pDoc->vGetTrussesOnLayerOf(pStoreyOf, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (p == nullptr)
            continue;
        const CGPoint& s = *p->pGetPnt(0);
        const CGPoint& e = *p->pGetPnt(1);
        // Compared in plan and in both directions, since a member may have been drawn from b to a.
        // Lying on the edge's line is not enough: each end must be near a corner.
        if ((bNearXY(s, a, dSameEnd) && bNearXY(e, b, dSameEnd)) || (bNearXY(s, b, dSameEnd) && bNearXY(e, a, dSameEnd)))
            return true;
    }
    return false;
}

// Where a trimmer ends at a supporting wall along the edge from a to b: the
// foot of a on the wall's side line nearest to ptInside; a itself without
// such a wall.
CGPoint ptWallEnd(CKapDoc* pDoc, CRObject* pStoreyOf, const CGPoint& a, const CGPoint& b, const CGPoint& ptInside)
{
    CRWall* pWall = pSupportingWallAlong(pDoc, pStoreyOf, a, b);
    if (pWall == nullptr)
        return a;
    CGPoint ptFoot = pWall->GetNearestSideLine(ptInside).GetFootPnt(a);
    // Only the plan position comes from the wall; the height stays that of a.
    ptFoot.z = a.z;
    return ptFoot;
}

// The perpendicular distance from the member's extent line to the start of
// the other's.
double dGap(CRTruss* pFrom, CRTruss* pTo)
{
    CGLine from, to;
    pFrom->GetExtentLine(from);
    pTo->GetExtentLine(to);
    // Measured to a single point of the other member, so the figure is a true gap only where the
    // two run parallel.
    return from.dDistToLine(to.m_ptStart);
}

// The member of the list nearest to pTruss, other than the excluded ones,
// with the distance.
CRTruss* pNearest(const CRTrussAr& aList, CRTruss* pTruss, double& dDist, const CRTruss* pNot = nullptr)
{
    CRTruss* pBest = nullptr;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        CRTruss* p = aList.pGetTruss(i);
        if (p == nullptr || p == pTruss || p == pNot)
            continue;
        const double d = dGap(pTruss, p);
        // dDist is written when a member is found and left untouched otherwise, so the caller must
        // give it a starting value. At equal distances the earlier member in the list stays.
        if (pBest == nullptr || d < dDist)
        {
            pBest = p;
            dDist = d;
        }
    }
    return pBest;
}

// The neighbour's spacing is the mean of its gap to the trimming joist and
// its gap to the next member beyond it; without one it keeps its own.
void vSpaceNeighbour(const CRTrussAr& aList, CRTruss* pNeighbour, double dToTrimmer, CRTruss* pTrimmer)
{
    CRTruss* pNext = nullptr;
    double dNext = 0.0;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        CRTruss* p = aList.pGetTruss(i);
        if (p == nullptr || p == pNeighbour || p == pTrimmer)
            continue;
        const double d = dGap(pNeighbour, p);
        // Keeps to members on the neighbour's far side. With the trimmer at 0, the neighbour at
        // 300 and others at 900 and -600, the first passes (600 <= 900) and the second fails (900
        // > 600), so the spacing becomes (300 + 600) / 2 = 450.
        if (d <= dGap(pTrimmer, p) && (pNext == nullptr || d < dNext))
        {
            pNext = p;
            dNext = d;
        }
    }
    if (pNext != nullptr)
        pNeighbour->vSetLoadCC((dToTrimmer + dNext) / 2.0);
}

int nTypeIndex(CKapDoc* pDoc, short nFamily, short nVariant)
{
    CRFormats* pFormats = pDoc->pGetFormats();
    return pFormats != nullptr ? pFormats->nGetFlatIndex(nFamily, nVariant) : -1;
}

// A new member of the type with the project's defaults for it.
CRTruss* pNewMember(CKapDoc* pDoc, const CRTrussType& type)
{
    auto* p = new CRTruss(pDoc, nTypeIndex(pDoc, type.m_nFamily, type.m_nVariant));
    // The flat index is -1 without a type catalogue, so the type itself is stored on the member as
    // well.
    p->m_Type = type;
    return p;
}

// A new joist like the source: its placement, heights and ends.
CRTruss* pCopyJoist(CKapDoc* pDoc, CRTruss* pSource)
{
    // The mark and layer are not copied here and the joist is not in the document yet; pMakeCopy
    // in vGetTrimmingJoists sees to that.
    CRTruss* p = pNewMember(pDoc, pSource->m_Type);
    for (short i = 0; i < 2; ++i)
    {
        p->m_Pnt[i] = pSource->m_Pnt[i];
        p->m_dEndValue[i] = pSource->m_dEndValue[i];
        p->m_dEndHeight[i] = pSource->m_dEndHeight[i];
        // An end can hang on a member or on a roof surface line, and each has its own call. With
        // neither, the copy's end gets no link.
        if (auto* pTruss = dynamic_cast<CRTruss*>(pSource->pGetEndObject(i)))
            p->vSetEndLink(i, pTruss, pSource->nGetEndCode(i));
        else if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pSource->pGetEndObject(i)))
            p->vSetEndLinkToLine(i, pLine, pSource->nGetEndCode(i));
        p->vSetEndType(i, pSource->nGetEndType(i));
        p->vSetEndFlag(i, pSource->bGetEndFlag(i));
    }
    return p;
}

// The depth of a trimming joist: a metal-web joist's chords and web, a
// floor truss's own depth.
double dJoistDepth(CRTruss* pJoist)
{
    // The two joist families keep their depth in different places; for another family the result
    // is 0.0.
    if (pJoist->m_Type.m_nFamily == nFamilyJoist)
        return dGetDimTotal26(pJoist);
    if (pJoist->m_Type.m_nFamily == nFamilyFloorTruss)
        return pJoist->pGetFloorTrussData()->m_dDepth;
    return 0.0;
}

// Which end of the member lies on the upper cross edge's line, else on the
// lower one's; -1 for neither.
short nEndOnCrossEdge(CRTruss* pTruss, const CGPointArray& R)
{
    // The distance is to the endless line, so an end past the corners counts too. The upper edge
    // is tried with both ends first: a member with end 0 on the lower line and end 1 on the upper
    // one gives 1.
    for (const auto& [a, b] : {std::pair<CGPoint, CGPoint>{R[2], R[3]}, {R[0], R[1]}})
        for (short i = 0; i < 2; ++i)
            if (dDistPntLine(a, b, *pTruss->pGetPnt(i)) <= dOnEdgeLine)
                return i;
    return -1;
}

// The roof height over the point plus the offset; the offset alone where no
// roof lies over it.
double dRoofHeightOver(CKapDoc* pDoc, const CGPoint& p, double dFromHeight, double dOffset)
{
    // The height of p is ignored; the search for a roof starts from dFromHeight at its plan
    // position.
    CRRoofSurface* pSurface = pGetRoofSurfaceAbove(pDoc, CGPoint(p.x, p.y, dFromHeight));
    if (pSurface == nullptr)
        return dOffset;
    CGPoint ptOnRoof(p.x, p.y, dFromHeight);
    pSurface->GetSurfacePnt(ptOnRoof);
    return ptOnRoof.z + dOffset;
}

// Where the trimmers end at supporting walls along the four edges.
void vFillWallEnds(CKapDoc* pDoc, CRObject* pStoreyOf, const CGPointArray& R, CGPoint (&aEnds)[4])
{
    // Entries 0 and 1 are the left and right edges, 2 and 3 the lower and upper ones. The last
    // argument is a corner on the opposite edge, which picks the wall face towards the opening.
    aEnds[0] = ptWallEnd(pDoc, pStoreyOf, R[0], R[3], R[1]);
    aEnds[1] = ptWallEnd(pDoc, pStoreyOf, R[1], R[2], R[0]);
    aEnds[2] = ptWallEnd(pDoc, pStoreyOf, R[0], R[1], R[3]);
    aEnds[3] = ptWallEnd(pDoc, pStoreyOf, R[3], R[2], R[0]);
}

// The truss rectangle along the joists the opening crosses; false without
// joists or four corners.
bool bGetJoistRect(CRFloorOpening& opening, CKapDoc* pDoc, CGPointArray& R)
{
    double dDirection = 0.0;
    if (pDoc == nullptr || !opening.bGetJoistDirection(pDoc, dDirection))
        return false;
    opening.vGetTrussRect(pDoc, dDirection, R);
    // Callers index R[0] to R[3] without a further test, so a rectangle with another number of
    // corners is refused here.
    return R.GetSize() == 4;
}

void vMoveToEndOfList(CKapDoc* pDoc, CRTruss* pTruss)
{
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    const int n = iFindInArray(*pTrusses, pTruss);
    // A member that is not in the list is left out of it, and one already last needs no move.
    if (n < 0 || n == pTrusses->GetSize() - 1)
        return;
    pTrusses->RemoveAt(n);
    pTrusses->Add(pTruss);
}
} // namespace kvfloorframe

bool CRFloorOpening::bGetJoistDirection(CKapDoc* pDoc, double& dDirection)
{
    using namespace kvfloorframe;
    // The joists of the opening's storey run the way its framing runs: those
    // of another floor under it may run across them while storeys are kept
    // apart.
    CObArray aStorey, aJoists;
    pDoc->vGetTrussesOnLayerOf(this, aStorey);
    vGetTrussesByType(aStorey, nFamilyJoist, -1, aJoists);
    // Floor trusses are considered only when the storey has no joist of the first family at all,
    // not when its joists merely miss the opening.
    if (aJoists.GetSize() == 0)
        vGetTrussesByType(aStorey, nFamilyFloorTruss, -1, aJoists);
    const INT_PTR nCorners = m_Outline.GetSize();
    for (INT_PTR i = 0; i < aJoists.GetSize(); ++i)
    {
        auto* pJoist = static_cast<CRTruss*>(aJoists[i]);
        // Trimmers made by vMakeTrimmers run across the joists. Taking the direction from one of
        // them would turn the whole rectangle by a quarter.
        if (!bAffectsTruss(pJoist, false) || pJoist->m_bJoistProductTrimmer != 0)
            continue;
        const CGPoint& a = *pJoist->pGetPnt(0);
        const CGPoint& b = *pJoist->pGetPnt(1);
        // The test on the count keeps a one-point outline out, whose single edge would have no
        // length.
        for (INT_PTR k = 0; k < nCorners && nCorners > 1; ++k)
        {
            const CGPoint& c = m_Outline[k];
            const CGPoint& d = m_Outline[(k + 1) % nCorners];
            CGPoint ptCross;
            // A joist running along an edge does not cross it, so parallel pairs are ruled out
            // before the intersection counts.
            if (!bParallelSegments(a, b, c, d, dParallel) && bIntersectSegments(a, b, c, d, ptCross))
            {
                // The result runs across the joists, along the cross edges. A joist at 300 gives
                // 390, brought back to 30. The first joist that crosses an edge decides for the
                // whole opening.
                dDirection = dNormalAngle(pJoist->dGetAngle() + 90.0);
                return true;
            }
        }
    }
    return false;
}

void CRFloorOpening::vApply(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // Comes before the early return, so the decking also follows for an opening that is not
    // automatic or meets no joists.
    vUpdateDecking(pDoc);
    // The lists hold pointers to members and are emptied even when no framing follows, so none
    // from an earlier run stay behind.
    m_CrossTrussAr.RemoveAll();
    m_SideTrussAr.RemoveAll();
    m_EdgeTrussAr.RemoveAll();
    CGPointArray aRect;
    if (pDoc->pGetTrussAr()->GetSize() == 0 || !bIsAutomatic() || !kvfloorframe::bGetJoistRect(*this, pDoc, aRect))
        return;
    // Classifying fills the crossing and side lists that vFrame reads, so the order of these two
    // calls matters.
    vClassifyTrusses(pDoc, aRect);
    vFrame(pDoc, aRect);
    for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
        if (CRTruss* pTruss = m_CrossTrussAr.pGetTruss(i))
            pTruss->vDeleteParts();
}

bool CRFloorOpening::bGetTrimmedTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    using namespace kvfloorframe;
    // Emptied before the rectangle is sought, so a false result comes with an empty list. A true
    // result can do so too, when no joist qualifies.
    aTrusses.RemoveAll();
    CGPointArray R;
    if (!bGetJoistRect(*this, pDoc, R))
        return false;
    const double dAlong = ::dGetAngle(R[0], R[1]);
    // The opening trims the joists of its own storey, not those of another
    // floor under it in plan while storeys are kept apart.
    CObArray aStorey;
    pDoc->vGetTrussesOnLayerOf(this, aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        CGPoint ptCross;
        // A coarse sieve first: the joist must meet the line of the lower or the upper cross edge,
        // which also reaches beyond the corners.
        if (p == nullptr || !bIsFloorJoist(p)
            || (!bLineCrossesTruss(p, R[0], dAlong, ptCross) && !bLineCrossesTruss(p, R[3], dAlong, ptCross)))
            continue;
        // The edge itself must now run through the joist. A joist that holds a corner stands along
        // the side of the opening as a trimming joist and does not count as trimmed by that edge.
        if ((bCrossesFaces(R[0], R[1], p) && !bPntOnTruss(p, R[0]) && !bPntOnTruss(p, R[1]))
            || (bCrossesFaces(R[3], R[2], p) && !bPntOnTruss(p, R[3]) && !bPntOnTruss(p, R[2])))
            aTrusses.Add(p);
    }
    return true;
}

bool CRFloorOpening::bSidesClosed(CKapDoc* pDoc, const CGPointArray& R)
{
    using namespace kvfloorframe;
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    vGetNearestSideTrusses(m_SideTrussAr, R, pLeft, pRight);
    // With multiple placement a side joist that exists but does not stand at its corner makes the
    // opening count as not closed, even if a wall runs along that side. vFrame then goes on to
    // vGetTrimmingJoists.
    if (m_nPlacement == PLACEMENT_MULTIPLE
        && ((pLeft != nullptr && !bPntOnTruss(pLeft, R[0])) || (pRight != nullptr && !bPntOnTruss(pRight, R[1]))))
        return false;
    const bool bLeftClosed = pLeft != nullptr || pSupportingWallAlong(pDoc, this, R[0], R[3]) != nullptr;
    const bool bRightClosed = pRight != nullptr || pSupportingWallAlong(pDoc, this, R[1], R[2]) != nullptr;
    return bLeftClosed && bRightClosed;
}

void CRFloorOpening::vGetTrimmingJoists(CKapDoc* pDoc, const CGPointArray& R, CRTruss*& pLeft, CRTruss*& pRight)
{
    using namespace kvfloorframe;
    pLeft = pRight = nullptr;
    CObArray aCandidates;
    // One family is chosen for both sides. Floor trusses come in when no joist of the first family
    // crosses the opening.
    vGetTrussesByType(m_CrossTrussAr, nFamilyJoist, -1, aCandidates);
    short nFamily = nFamilyJoist;
    if (aCandidates.GetSize() == 0)
    {
        vGetTrussesByType(m_CrossTrussAr, nFamilyFloorTruss, -1, aCandidates);
        nFamily = nFamilyFloorTruss;
    }
    CRTruss *pLeftSource = nullptr, *pRightSource = nullptr;
    if (m_nPlacement != PLACEMENT_MULTIPLE && aCandidates.GetSize() > 0)
    {
        // Spaced placement copies the first and last crossing joist, so it relies on the order of
        // m_CrossTrussAr. If a single joist crosses, it is the source for both sides.
        pLeftSource = static_cast<CRTruss*>(aCandidates[0]);
        pRightSource = static_cast<CRTruss*>(aCandidates[aCandidates.GetSize() - 1]);
    }
    else
    {
        // An opening between the joists frames with the family beside it.
        CObArray aSide;
        vGetTrussesByType(m_SideTrussAr, nFamily, -1, aSide);
        if (aCandidates.GetSize() == 0 && aSide.GetSize() == 0)
            vGetTrussesByType(m_SideTrussAr, nFamilyJoist, -1, aSide);
        CRTrussAr aSideJoists;
        for (INT_PTR i = 0; i < aSide.GetSize(); ++i)
            aSideJoists.Add(aSide[i]);
        vGetNearestSideTrusses(aSideJoists, R, pLeftSource, pRightSource);
        // A side joist already standing at the corner is used itself. One further away stays where
        // it is and only serves as the source of a copy.
        if (pLeftSource != nullptr && bPntOnTruss(pLeftSource, R[0]))
            pLeft = pLeftSource;
        if (pRightSource != nullptr && bPntOnTruss(pRightSource, R[1]))
            pRight = pRightSource;
    }
    auto pMakeCopy = [&](CRTruss* pSource, const CString* pMark) {
        // The joist enters the document before it gets layer and mark, and its design file is
        // written last, once the mark is known.
        CRTruss* p = pCopyJoist(pDoc, pSource);
        p->vAdd(pDoc);
        p->vSetLayer(nGetLayer());
        p->vSetMark(pMark != nullptr ? *pMark : GetNextMarkFor(pDoc, p->m_Type));
        p->vRewriteDesignFile(pDoc, TRUE, 0);
        return p;
    };
    // A supporting wall along the side takes the joist's place, so the pointer stays null and the
    // trimmers end at the wall instead.
    if (pLeft == nullptr && pLeftSource != nullptr && pSupportingWallAlong(pDoc, this, R[0], R[3]) == nullptr)
        pLeft = pMakeCopy(pLeftSource, nullptr);
    // The right copy takes over the left joist's mark when there is one; vFrame then treats the
    // two as a pair.
    if (pRight == nullptr && pRightSource != nullptr && pSupportingWallAlong(pDoc, this, R[1], R[2]) == nullptr)
        pRight = pMakeCopy(pRightSource, pLeft != nullptr ? &pLeft->m_strMark.str() : nullptr);
}

void CRFloorOpening::vFrame(CKapDoc* pDoc, const CGPointArray& R)
{
    using namespace kvfloorframe;
    // Taken before any member is moved, cut or marked. Pieces created later are added to it, and
    // vFinish closes it at the end.
    CRMarkSnapshot marks(pDoc, m_CrossTrussAr);
    // vMakeTrimmers reads these points for a side without a trimming joist, so they must be filled
    // before it runs.
    vFillWallEnds(pDoc, this, R, m_aPntWallEnd);

    const CGPoint ptCentre = R[0].GetMid(R[2]);
    const double u = ::dGetAngle(R[0], R[1]);
    const CGPoint ptU = ptPolarPnt(CGPoint(), 1.0, u);
    // The signed distance from R[0] along the cross edge: 0 at the left side, growing to the
    // right.
    auto dAlongU = [&](const CGPoint& p) { return (p.x - R[0].x) * ptU.x + (p.y - R[0].y) * ptU.y; };
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    // With multiple placement the members next to the trimming joists stand
    // at least a width and a gap from them.
    auto vKeepClear = [&](const CRTrussAr& aList) {
        // pLeft and pRight are captured by reference and are still null where this is defined; the
        // calls come after they are set. With a wall at one side nothing is moved.
        if (m_nPlacement != PLACEMENT_MULTIPLE || pLeft == nullptr || pRight == nullptr)
            return;
        CGLine lineL, lineR;
        pLeft->GetExtentLine(lineL);
        pRight->GetExtentLine(lineR);
        // A width of 45 gives 45 + 10 = 55. A member 30 away is moved by the missing 25, one at 55
        // or more stays.
        const double dNeed = pLeft->m_dWidth + dClearance;
        for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        {
            CRTruss* p = aList.pGetTruss(i);
            if (p == nullptr || p == pLeft || p == pRight)
                continue;
            CGLine line;
            p->GetExtentLine(line);
            const double dL = lineL.dDistToLine(line.m_ptStart), dR = lineR.dDistToLine(line.m_ptStart);
            const double d = std::min(dL, dR);
            if (d >= dNeed)
                continue;
            const CGLine& nearer = dL <= dR ? lineL : lineR;
            // Everything is compared as positions along u, because the distances above carry no
            // side.
            const double aNearer = dAlongU(nearer.m_ptStart), aOther = dAlongU((dL <= dR ? lineR : lineL).m_ptStart);
            const double a = dAlongU(line.m_ptStart);
            const bool bBetween = a >= std::min(aNearer, aOther) && a <= std::max(aNearer, aOther);
            const double dToCentre = dAlongU(ptCentre) - aNearer;
            // Along u: towards the centre when between the two, else away from it.
            const double dSign = (bBetween ? 1.0 : -1.0) * (dToCentre >= 0.0 ? 1.0 : -1.0);
            double dNormal = nearer.dGetAngle() + 90.0;
            const CGPoint ptN = ptPolarPnt(CGPoint(), 1.0, dNormal);
            // The joist's normal depends on the way it was drawn. It is turned round when it
            // points against the wanted direction along u.
            if ((ptN.x * ptU.x + ptN.y * ptU.y) * dSign < 0.0)
                dNormal += 180.0;
            p->vMovePolar(dNormal, dNeed - d);
        }
    };

    // Joists that already close the sides are used where they stand. A side closed by a wall
    // leaves its pointer null, which the steps below allow for.
    if (bSidesClosed(pDoc, R))
        vGetNearestSideTrusses(m_SideTrussAr, R, pLeft, pRight);
    else
    {
        vGetTrimmingJoists(pDoc, R, pLeft, pRight);
        if (pLeft == nullptr && pRight == nullptr)
            return;
        if (pLeft != nullptr)
        {
            // Placing writes the end points and the reference line directly, so the geometry has
            // to be updated after it.
            vPlaceOnLeftSide(R, pLeft);
            pLeft->vUpdateGeometry(pDoc);
        }
        if (pRight != nullptr)
        {
            vPlaceOnRightSide(R, pRight);
            pRight->vUpdateGeometry(pDoc);
        }
        CRTruss *pNextLeft = nullptr, *pNextRight = nullptr;
        // The trimming joists themselves are excluded, so that the next joist outwards on each
        // side is found and moved clear if it stands too close.
        vGetNearestSideTrusses(m_SideTrussAr, R, pNextLeft, pNextRight, pLeft, pRight);
        CRTrussAr aNext;
        for (CRTruss* p : {pNextLeft, pNextRight})
            if (p != nullptr)
                aNext.Add(p);
        vKeepClear(aNext);
    }
    // The crossing joists are moved before they are cut, so the cutting points below are taken at
    // their final positions.
    vKeepClear(m_CrossTrussAr);

    // Marks: a trimming joist sharing its mark with other joists takes a new
    // one; two trimming joists sharing one only with each other keep it.
    const int anChord[2] = {pLeft != nullptr ? nGetTrussDimValue(pLeft, nDimJoistChord, nSubCodeReduction) : 0,
                            pRight != nullptr ? nGetTrussDimValue(pRight, nDimJoistChord, nSubCodeReduction) : 0};
    // The comparison ignores case. It is made before any mark changes, since vRemark would
    // otherwise alter what is being compared.
    const bool bPair = pLeft != nullptr && pRight != nullptr && pLeft->m_strMark.CompareNoCase(pRight->m_strMark) == 0;
    auto vRemark = [&](CRTruss* p, INT_PTR nLimit) {
        CObArray aSame;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), p->m_strMark, aSame);
        const CString strNext = GetNextMarkFor(pDoc, p->m_Type);
        // nLimit is how many members may carry the mark without a change: 2 for a pair sharing it
        // with each other, 1 for a joist alone. A third member with a pair's mark makes the count
        // 3 > 2.
        if (aSame.GetSize() > nLimit)
            p->vSetMark(strNext);
    };
    if (pLeft != nullptr)
        vRemark(pLeft, bPair ? 2 : 1);
    if (pRight != nullptr && !bPair)
        vRemark(pRight, 1);
    for (int k = 0; k < 2; ++k)
        if (CRTruss* p = k == 0 ? pLeft : pRight;
            p != nullptr && !p->bDesignFileExists(pDoc) && !p->m_Dimensions.bHasItem(nDimJoistChord))
        {
            // This replaces the whole set of dimensions, so the chord value is put back after it.
            // It was read before the marks changed.
            p->m_Dimensions = *pDoc->pGetDimensions();
            p->m_Dimensions.vSetDim(nDimJoistChord, anChord[k]);
        }

    // Load spacings: each trimming joist carries half of the gaps to its
    // neighbours inside and outside the opening.
    for (CRTruss* pTrimming : {pLeft, pRight})
    {
        if (pTrimming == nullptr)
            continue;
        double dCross = 0.0, dSide = 0.0;
        CRTruss* pCross = pNearest(m_CrossTrussAr, pTrimming, dCross);
        // The opposite trimming joist is left out, as it stands across the opening and is no
        // neighbour.
        CRTruss* pSide = pNearest(m_SideTrussAr, pTrimming, dSide, pTrimming == pLeft ? pRight : pLeft);
        // Gaps of 600 inside and 400 outside give 500. With a neighbour on one side only, the
        // joist keeps the spacing it has, but that neighbour is still adjusted below.
        if (pCross != nullptr && pSide != nullptr)
            pTrimming->vSetLoadCC((dCross + dSide) / 2.0);
        if (pCross != nullptr)
            vSpaceNeighbour(m_CrossTrussAr, pCross, dCross, pTrimming);
        if (pSide != nullptr)
            vSpaceNeighbour(m_SideTrussAr, pSide, dSide, pTrimming);
    }
    const short nPlies = m_bTwoPlyJoists ? 2 : 1;
    for (CRTruss* p : {pLeft, pRight})
        if (p != nullptr && p->m_nPlies != nPlies)
            p->vSetPlies(nPlies, true);

    // Cutting: a joist already cut at this opening only ends on its edge and
    // keeps its pieces.
    auto vCutEnd = [&](CRTruss* p) {
        if (!bIsFloorJoist(p))
            return;
        const short e = nEndOnCrossEdge(p, R);
        if (e < 0)
            return;
        const bool bUpper = dDistPntLine(R[2], R[3], *p->pGetPnt(e)) <= dOnEdgeLine;
        const CGPoint& a = bUpper ? R[3] : R[0];
        const CGPoint& b = bUpper ? R[2] : R[1];
        // Where another member or a supporting wall lies along this cross edge, the end keeps its
        // type and flag.
        if (bTrussOnEdge(pDoc, this, a, b) || pSupportingWallAlong(pDoc, this, a, b) != nullptr)
            return;
        p->vSetEndType(e, m_nTrimmerLevel == 0 ? 1 : 0);
        p->vSetEndFlag(e, 0);
    };
    CRTrussAr aCross, aPieces, aCutAndPieces;
    // The walk goes over a copy, so changes to m_CrossTrussAr while joists are split cannot
    // disturb it.
    aCross.Append(m_CrossTrussAr);
    for (INT_PTR i = 0; i < aCross.GetSize(); ++i)
    {
        CRTruss* p = aCross.pGetTruss(i);
        CGPoint ptNear, ptFar;
        // The stretch inside the opening is measured between the two crossing points. A joist that
        // was cut earlier and ends on the edge has next to none, so it is not split again.
        if (!bIsFloorJoist(p) || !p->bGetPolygonCrossing(R, ptNear, ptFar) || ptNear.dDist(ptFar) <= dTrimmerReach)
            continue;
        // p keeps one part and the other comes back as a new member. The result may be null, and p
        // is then treated alone.
        CRTruss* pPiece = p->pSplitAtOpening(pDoc, ptNear, ptFar);
        vCutEnd(p);
        aCutAndPieces.Add(p);
        if (pPiece != nullptr)
        {
            vCutEnd(pPiece);
            marks.vAddTruss(pPiece);
            aPieces.Add(pPiece);
            aCutAndPieces.Add(pPiece);
        }
    }
    while (aCutAndPieces.GetSize() > 0)
    {
        CRTruss* pFirst = aCutAndPieces.pGetTruss(0);
        CObArray aGroup;
        // vRenewMarks groups by length and draws the mark for the type of the group's first
        // member, so joists of different types are handed to it separately.
        vGetTrussesByType(aCutAndPieces, pFirst->m_Type.m_nFamily, pFirst->m_Type.m_nVariant, aGroup);
        // Keeps the loop finite: at least pFirst leaves the list in each pass.
        if (aGroup.GetSize() == 0)
            aGroup.Add(pFirst);
        vRemoveFromArray(aGroup, aCutAndPieces);
        vRenewMarks(pDoc, aGroup);
    }

    // The cut joists hang on the trimmers across the opening.
    CRTrussAr aTrimmers;
    // The trimmers take height and depth from a trimming joist. With walls at both sides there is
    // none, and the call is left out.
    if (pLeft != nullptr || pRight != nullptr)
        vMakeTrimmers(pDoc, R, pLeft, pRight, aTrimmers, false);
    CRTrussAr aHung;
    aHung.Append(aPieces);
    aHung.Append(m_CrossTrussAr);
    for (INT_PTR i = 0; i < aHung.GetSize(); ++i)
    {
        CRTruss* p = aHung.pGetTruss(i);
        if (p == nullptr)
            continue;
        const short e = nEndOnCrossEdge(p, R);
        // An end that already hangs on something keeps its link. Otherwise the first trimmer
        // within 1.0 of the end takes it, measured to the trimmer's segment and not to its endless
        // line.
        if (e >= 0 && p->pGetEndObject(e) == nullptr)
            for (INT_PTR k = 0; k < aTrimmers.GetSize(); ++k)
                if (CRTruss* pTrimmer = aTrimmers.pGetTruss(k);
                    dDistPntSegment(*p->pGetPnt(e), *pTrimmer->pGetPnt(0), *pTrimmer->pGetPnt(1)) <= dTrimmerReach)
                {
                    p->vSetEndLink(e, pTrimmer, 2);
                    break;
                }
        // Puts the joists behind the trimmers they hang on in the document's list.
        vMoveToEndOfList(pDoc, p);
    }
    // Rafters of metal-web joists follow the roof over them.
    for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
    {
        CRTruss* p = m_CrossTrussAr.pGetTruss(i);
        if (!bIsJoistRafter(p))
            continue;
        const CGPoint& ptFirst = *p->pGetPnt(0);
        // Without a roof above its first point the rafter keeps its heights, rather than dropping
        // to the bare offset that dRoofHeightOver returns.
        if (pGetRoofSurfaceAbove(pDoc, CGPoint(ptFirst.x, ptFirst.y, p->m_dEndHeight[0])) == nullptr)
            continue;
        const double dHeight = dRoofHeightOver(pDoc, ptFirst, p->m_dEndHeight[0], 0.0);
        // Both ends take the height found over the first point, and the end values are cleared
        // with it.
        p->m_dEndHeight[0] = p->m_dEndHeight[1] = dHeight;
        p->m_dEndValue[0] = p->m_dEndValue[1] = 0.0;
    }
    marks.vFinish();
}

void CRFloorOpening::vMakeTrimmers(CKapDoc* pDoc, const CGPointArray& R, CRTruss* pLeft, CRTruss* pRight,
                                   CRTrussAr& aResult, bool bCollectOnly)
{
    using namespace kvfloorframe;
    // The left joist, or else the right, is the source of height, depth and chord for both
    // trimmers. Without one, or with fewer than four corners, nothing is made or collected.
    CRTruss* pJoist = pLeft != nullptr ? pLeft : pRight;
    if (pDoc == nullptr || pJoist == nullptr || R.GetSize() < 4)
        return;
    const CRTrussType type = m_bLMTrimmer ? CRTrussType(8, 0) : CRTrussType(5, 15);
    const double u = ::dGetAngle(R[0], R[1]);
    // For a rafter this becomes an offset to the roof height, starting at 0. A joist at 2700 with
    // depth 300 gives a trimmer height of 2400, and a rafter of that depth an offset of -300; a
    // joist-product trimmer gets no deduction.
    double dHeight = pJoist->m_dEndHeight[0];
    const double dDepth = dJoistDepth(pJoist);
    int nReduction = nDimFloorTrussChord;
    if (pJoist->m_Type.m_nFamily == nFamilyJoist)
    {
        if (bIsJoistRafter(pJoist))
            dHeight = 0.0;
        if (!m_bLMTrimmer)
            dHeight -= dDepth;
        nReduction = nDimJoistChord;
    }
    // At level 1 the chord is taken off the depth: 300 with a chord of 47 leaves 253. At level 0
    // the full 300 stays.
    const double dTrimmerDepth =
        dDepth - (m_nTrimmerLevel == 1 ? nGetTrussDimValue(pJoist, short(nReduction), nSubCodeReduction) : 0);
    const short nPlies = m_bTwoPlyTrimmer ? 2 : 1;
    CRTruss* pTemplate = pGetLMTrimmerTemplate();

    // Entry 0 is the trimmer at the lower edge, entry 1 the one at the upper edge. An entry stays
    // null when its trimmer is skipped, and the side members below test for that.
    CRTruss* apTrimmer[2] = {};
    CString strMark;
    for (int k = 0; k < 2; ++k)
    {
        // The lower trimmer's mark is kept for the upper one when the project setting is not 0;
        // otherwise each draws its own. A query draws none.
        if (!bCollectOnly && (k == 0 || pDoc->nGetCommonInt(nCommonSharedMarks) == 0))
            strMark = GetNextMarkFor(pDoc, type);
        const CGPoint& ptLeftCorner = k == 0 ? R[0] : R[3];
        const CGPoint& ptRightCorner = k == 0 ? R[1] : R[2];
        CGPoint Q, P;
        if (pLeft != nullptr)
        {
            // The trimmer ends where the cross edge's line meets the trimming joist, which may lie
            // beyond the corner. If the line misses the joist, no trimmer is made at this edge.
            if (!bLineCrossesTruss(pLeft, ptLeftCorner, u, Q))
                continue;
        }
        else
            Q = ptMeet(m_aPntWallEnd[0], u + 90.0, ptLeftCorner, u);
        if (pRight != nullptr)
        {
            if (!bLineCrossesTruss(pRight, ptRightCorner, u, P))
                continue;
        }
        else
            P = ptMeet(m_aPntWallEnd[1], u + 90.0, ptRightCorner, u);
        // The points are plan positions; the height is held in m_dEndHeight.
        Q.z = P.z = 0.0;

        CRTruss* pExisting = pFindEdgeJoist(pDoc, Q, P, true, this);
        // A trimmer of the other type does not fit the present setting, so it is removed and a new
        // one is made in the steps below.
        if (pExisting != nullptr && !(pExisting->m_Type == type))
        {
            // A query leaves the model as it is; the next apply replaces it.
            if (!bCollectOnly)
            {
                CObArray aGone;
                aGone.Add(pExisting);
                pDoc->vDeleteObjects(aGone);
            }
            pExisting = nullptr;
        }
        if (bCollectOnly)
        {
            if (pExisting != nullptr)
                aResult.Add(apTrimmer[k] = pExisting);
            continue;
        }
        // Applying again finds the trimmer of the last run and keeps it, adjusting plies and load
        // spacing. That way repeated applies do not pile up trimmers.
        if (pExisting != nullptr)
        {
            if (pExisting->m_nPlies != nPlies)
                pExisting->vSetPlies(nPlies, true);
            pExisting->vSetLoadCC(0.0);
            aResult.Add(apTrimmer[k] = pExisting);
            continue;
        }
        // Reached when no trimmer was found for reuse. A different member on these two points, or
        // a supporting wall along them, already closes the edge.
        if (bTrussOnEdge(pDoc, this, Q, P) || pSupportingWallAlong(pDoc, this, Q, P) != nullptr)
            continue;
        CRTruss* pTrimmer = pNewMember(pDoc, type);
        pTrimmer->m_Pnt[0] = Q;
        pTrimmer->m_Pnt[1] = P;
        // Both trimmers lie outside the opening.
        pTrimmer->m_nRefLine = k == 0 ? 2 : 0;
        pTrimmer->vSetLayer(nGetLayer());
        if (nPlies == 2)
            pTrimmer->vSetPlies(2, true);
        if (pLeft != nullptr)
            pTrimmer->vSetEndLink(0, pLeft, 2);
        if (pRight != nullptr)
            pTrimmer->vSetEndLink(1, pRight, 2);
        // For a rafter dHeight is an offset, and the roof over the left end supplies the height.
        // Both ends get the same value.
        const double dEnds =
            bIsJoistRafter(pJoist) ? dRoofHeightOver(pDoc, Q, pJoist->m_dEndHeight[0], dHeight) : dHeight;
        pTrimmer->m_dEndHeight[0] = pTrimmer->m_dEndHeight[1] = dEnds;
        pTrimmer->m_Dimensions.vSetDim(nDimTrimmerDepth, int(std::lround(dTrimmerDepth)));
        pTrimmer->vSetMark(strMark);
        if (m_bLMTrimmer)
        {
            pTrimmer->m_bJoistProductTrimmer = 1;
            pTrimmer->vSetEndType(0, 1);
            pTrimmer->vSetEndType(1, 1);
            // The template's end types replace the two set just above, which hold only when there
            // is no template.
            if (pTemplate != nullptr)
            {
                pTrimmer->vSetEndType(0, pTemplate->nGetEndType(0));
                pTrimmer->vSetEndType(1, pTemplate->nGetEndType(1));
                pTrimmer->m_nHornDistance = pTemplate->m_nHornDistance;
                pTrimmer->vSetJoistWebType(pTemplate->nGetJoistWebType());
            }
        }
        pTrimmer->vAdd(pDoc);
        pTrimmer->vSetLoadCC(0.0);
        aResult.Add(apTrimmer[k] = pTrimmer);
    }

    if (m_nPlacement != PLACEMENT_SPACED)
        return;
    // Spaced placement leaves the trimming joists where they stand; edge
    // members between the trimmers frame the sides at the corners.
    CRTruss* pModel = apTrimmer[0] != nullptr ? apTrimmer[0] : apTrimmer[1];
    // The side members take type and end heights from a trimmer, so at least one of the two must
    // exist.
    if (pModel == nullptr)
        return;
    struct Side
    {
        const CGPoint& ptCorner;
        const CGPoint& ptOther;
        CRTruss* pTrimming;
    };
    for (const Side& side : {Side{R[0], R[1], pLeft}, Side{R[1], R[0], pRight}})
    {
        // A side without a trimming joist needs no member, and a joist that reaches the corner
        // already frames it.
        if (side.pTrimming == nullptr || bPntOnTruss(side.pTrimming, side.ptCorner))
            continue;
        auto ptOnTrimmer = [&](CRTruss* pTrimmer, const CGPoint& ptWall) {
            // Without a trimmer at this edge the member runs on to the wall end instead: the line
            // along u through that point is met with the line through the corner at a right angle
            // to it.
            if (pTrimmer == nullptr)
                return ptMeet(ptWall, u, side.ptCorner, u + 90.0);
            CGLine line;
            pTrimmer->GetLine(line);
            return line.GetFootPnt(side.ptCorner);
        };
        CGPoint Q = ptOnTrimmer(apTrimmer[0], m_aPntWallEnd[2]);
        CGPoint P = ptOnTrimmer(apTrimmer[1], m_aPntWallEnd[3]);
        Q.z = P.z = 0.0;
        if (bTrussOnEdge(pDoc, this, Q, P) || pSupportingWallAlong(pDoc, this, Q, P) != nullptr)
            continue;
        // An edge member of the floor below on the same two points is none
        // of this floor's while storeys are kept apart.
        CRTruss* pMember = nullptr;
        CObArray aStorey;
        pDoc->vGetTrussesOnLayerOf(this, aStorey);
        for (INT_PTR i = 0; i < aStorey.GetSize() && pMember == nullptr; ++i)
        {
            auto* p = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
            // The same points in either direction and the same type count as the member of an
            // earlier run, which is then used again.
            if (p != nullptr && p->m_Type == pModel->m_Type
                && ((bNearXY(*p->pGetPnt(0), Q, dSameEnd) && bNearXY(*p->pGetPnt(1), P, dSameEnd))
                    || (bNearXY(*p->pGetPnt(0), P, dSameEnd) && bNearXY(*p->pGetPnt(1), Q, dSameEnd))))
                pMember = p;
        }
        if (pMember == nullptr && !bCollectOnly)
        {
            pMember = pNewMember(pDoc, pModel->m_Type);
            pMember->m_Pnt[0] = Q;
            pMember->m_Pnt[1] = P;
            pMember->vSetLayer(nGetLayer());
            if (apTrimmer[0] != nullptr)
                pMember->vSetEndLink(0, apTrimmer[0], 2);
            if (apTrimmer[1] != nullptr)
                pMember->vSetEndLink(1, apTrimmer[1], 2);
            for (short i = 0; i < 2; ++i)
            {
                pMember->m_dEndValue[i] = pModel->m_dEndValue[i];
                pMember->m_dEndHeight[i] = pModel->m_dEndHeight[i];
            }
            // The end heights come from the trimmer, but the depth is that of the trimming joist
            // on this side.
            pMember->m_Dimensions.vSetDim(nDimTrimmerDepth, int(std::lround(dJoistDepth(side.pTrimming))));
            pMember->vSetMark(GetNextMarkFor(pDoc, pModel->m_Type));
            // The other corner of the lower edge tells on which side the opening lies, so the body
            // is put on the side away from it.
            pMember->m_nRefLine = CGLine(Q, P).bIsLeft(side.ptOther) ? 2 : 0;
            pMember->vAdd(pDoc);
        }
        if (pMember == nullptr)
            continue;
        // A common spacing of 600 gives 300. It is also set on a member found from an earlier run,
        // while a query leaves it alone.
        if (!bCollectOnly)
            pMember->vSetLoadCC(pDoc->dGetCommonReal(nCommonSpacing) / 2.0);
        aResult.Add(pMember);
    }
}

// Collects the members framing the opening without creating or deleting one. They are appended to
// aTrimmers: first the nearest side joists, then the trimmers and side members found. An opening
// that is not automatic adds nothing.
void CRFloorOpening::vUpdateTrimmers(CKapDoc* pDoc, CObArray& aTrimmers)
{
    CGPointArray aRect;
    if (!bIsAutomatic() || !kvfloorframe::bGetJoistRect(*this, pDoc, aRect))
        return;
    // Refills the lists from the present state of the document, since the side joists below are
    // looked up in them.
    vClassifyTrusses(pDoc, aRect);
    kvfloorframe::vFillWallEnds(pDoc, this, aRect, m_aPntWallEnd);
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    vGetNearestSideTrusses(m_SideTrussAr, aRect, pLeft, pRight);
    for (CRTruss* p : {pLeft, pRight})
        if (p != nullptr)
            aTrimmers.Add(p);
    CRTrussAr aFound;
    // The final argument makes this a query: existing trimmers of the right type are returned, and
    // those of another type are passed over rather than deleted.
    vMakeTrimmers(pDoc, aRect, pLeft, pRight, aFound, true);
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        aTrimmers.Add(aFound.GetAt(i));
}
