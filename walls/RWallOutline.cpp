// The plan shape of a wall from its type and its links, and the primitives
// that join walls and keep their links mutual.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "designlink/MarkRegroup.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/AppUtils.h"
#include "runtime/DebugTrace.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"
#include "walls/RWallImport.h"
#include "walls/RWallType.h"
#include "walls/WallOutlineMemo.h"

#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "core/GPointArray.h"
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kvwalloutline {

// The side codes of an outline part: its first and second long side.
void vPartSides(short nPart, short& nFirst, short& nSecond)
{
    // A part code that is neither the wall nor a layer is taken as a side code and used for both
    // sides, so the outline shrinks to a line along that side.
    if (nPart == CRWall::OUTLINE_WALL)
        nFirst = CRWall::SIDE_INSIDE, nSecond = CRWall::SIDE_OUTSIDE;
    else if (nPart == CRWall::OUTLINE_LAYER)
        nFirst = CRWall::SIDE_BEARING_INNER, nSecond = CRWall::SIDE_BEARING_OUTER;
    else
        nFirst = nSecond = nPart;
}

// Set while a wall's layer is corrected against its partner's: the
// partner's outline asked for then is measured without its own correction,
// so it is neither taken from nor kept in a memo.
thread_local bool t_bCorrecting = false;

// The innermost memo alive on this thread, or null when there is none. It owns nothing: each memo
// object holds its own store.
thread_local CRWallOutlineMemo::SKept* t_pMemo = nullptr;

} // namespace kvwalloutline

struct CRWallOutlineMemo::SKept
{
    struct SKey
    {
        // Compared and hashed as an address only, not followed.
        const CRWall* pWall;
        short nPart;
        int nLayer;
        bool operator==(const SKey& o) const { return pWall == o.pWall && nPart == o.nPart && nLayer == o.nLayer; }
    };
    struct SHash
    {
        // A collision costs time but not correctness, as operator== compares all three parts. The
        // layer number -1 goes through unsigned so that no negative value is shifted.
        size_t operator()(const SKey& k) const
        {
            return std::hash<const void*>()(k.pWall) ^ (size_t(k.nPart) * 0x9e3779b97f4a7c15ULL) ^
                   (size_t(unsigned(k.nLayer)) << 17);
        }
    };
    // Entries are not dropped when a wall changes or is deleted. A memo may therefore live only
    // over a stretch of work in which the walls it meets stay as they are.
    std::unordered_map<SKey, std::array<CGPoint, 4>, SHash> outlines;
};

// Memos nest: a new one starts empty, hides the one in force and remembers it. They must end in
// the reverse order of their making and on the same thread, because the destructor puts back
// m_pOuter whatever is in force by then.
CRWallOutlineMemo::CRWallOutlineMemo() : m_pKept(std::make_unique<SKept>()), m_pOuter(kvwalloutline::t_pMemo)
{
    kvwalloutline::t_pMemo = m_pKept.get();
}

// The destructor body runs before m_pKept is freed, so the thread's pointer has left the store by
// the time it goes.
CRWallOutlineMemo::~CRWallOutlineMemo() { kvwalloutline::t_pMemo = m_pOuter; }


// Outline -------------------------------------------------------------------

void CRWall::vGetOutline(short nPart, CGPoint aCorners[4], int nLayer)
{
    // Three sources are tried in turn: the wall's own cache while bOutlineValid is set, the
    // thread's memo, and then a measuring of both ends.
    const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    // The layer is brought to one form before it picks a slot or a key. The whole wall uses -1,
    // and a number past the type's last layer falls back to 0: layer 1 asked of a one-layer type
    // gives layer 0.
    if (nPart == OUTLINE_WALL)
        nLayer = -1;
    else if (nLayer >= nLayers)
        nLayer = 0;
    // Slot 0 is the whole wall and slot n + 1 is layer n, with four corners each: layer 1 has slot
    // 2, entries 8 to 11.
    const int nSlot = nLayer < 0 ? 0 : nLayer + 1;
    // Types of more than two layers have no slot of their own and are
    // computed on every request.
    const bool bCached = nSlot < 3;
    if (bCached && bOutlineValid != 0)
    {
        for (int i = 0; i < 4; ++i)
            aCorners[i] = OutlineCache[nSlot * 4 + i];
        return;
    }
    CRWallOutlineMemo::SKept* pMemo = kvwalloutline::t_bCorrecting ? nullptr : kvwalloutline::t_pMemo;
    const CRWallOutlineMemo::SKept::SKey key {this, nPart, nLayer};
    bool bKept = false;
    if (pMemo != nullptr)
        if (const auto it = pMemo->outlines.find(key); it != pMemo->outlines.end())
        {
            for (int i = 0; i < 4; ++i)
                aCorners[i] = it->second[size_t(i)];
            bKept = true;
        }
    if (!bKept)
    {
        // End 0 fills corners 0 and 1 while end 1 fills 3 and then 2, so that the array runs round
        // the wall. bHoldsSegment takes neighbours in the array for edges; in the uncrossed order
        // two of its edges would be diagonals.
        vGetEndCorners(nPart, 0, nLayer, aCorners[0], aCorners[1]);
        vGetEndCorners(nPart, 1, nLayer, aCorners[3], aCorners[2]);
    }
    // The slots are filled as a measuring fills them, memo or not: a refresh
    // marks them valid after asking for each.
    if (bCached)
        for (int i = 0; i < 4; ++i)
            OutlineCache[nSlot * 4 + i] = aCorners[i];
    if (pMemo != nullptr && !bKept)
        pMemo->outlines.emplace(key, std::array<CGPoint, 4> {aCorners[0], aCorners[1], aCorners[2], aCorners[3]});
}

void CRWall::vGetEndCorners(short nPart, short nEnd, int nLayer, CGPoint& ptFirst, CGPoint& ptSecond)
{
    // An end takes one of three ways. A free end is cut by its own end angle, an end attached to
    // another wall's side runs up to that side, and an end linked to another end is mitred below.
    const short nLink = nType[nEnd];
    if (!bIsLinked(nEnd) || (nLink != LINK_END && nLink != LINK_SIDE))
    {
        vGetFreeCorners(nPart, nEnd, nLayer, ptFirst, ptSecond);
        return;
    }
    if (nLink == LINK_SIDE)
    {
        vGetAttachedCorners(nPart, nEnd, nLayer, ptFirst, ptSecond);
        return;
    }
    CRWall* pOther = pLink[nEnd];
    if (pOther == nullptr)
        return;
    short nFirst = 0, nSecond = 0;
    kvwalloutline::vPartSides(nPart, nFirst, nSecond);
    // Layer numbers correspond only between types with the same number of layers. Against any
    // other type the partner is measured by its layer 0.
    int nOtherLayer = nLayer;
    const bool bOtherBuild = nPart == OUTLINE_LAYER && pWallType != nullptr && pOther->pWallType != nullptr &&
                             pWallType->nGetLayerCount() != pOther->pWallType->nGetLayerCount();
    if (bOtherBuild)
        nOtherLayer = 0;
    const double dZTop = dGetZ(nEnd, LEVEL_UPPER, true);
    // The wall's own side points are stored first, as the answer for the early returns below.
    // Mitred corners replace them only once the whole calculation has succeeded.
    ptFirst = vGetSidePnt(nEnd, nFirst, nLayer);
    ptSecond = vGetSidePnt(nEnd, nSecond, nLayer);
    ptFirst.z = ptSecond.z = dZTop;
    if (bOpen != 0 || pOther->bOpen != 0)
        return;
    const double dAngle = dGetAngle();
    const double dOtherAngle = pOther->dGetAngle();
    // Parallel walls have no single crossing to mitre at, so each keeps its own side points.
    if (bWallAnglesParallel(dAngle, dOtherAngle))
        return;
    short nOtherFirst = nFirst, nOtherSecond = nSecond;
    // Walls drawn against each other have their bodies on opposite hands.
    if (Pnt(nEnd).bNear2D(pOther->Pnt(nEnd)))
        std::swap(nOtherFirst, nOtherSecond);
    // The two points place the partner's long sides, which are then followed at the partner's
    // angle to where they meet this wall's sides.
    CGPoint q1 = pOther->vGetSidePnt(short(1 - nEnd), nOtherFirst, nOtherLayer);
    const CGPoint q2 = pOther->vGetSidePnt(short(1 - nEnd), nOtherSecond, nOtherLayer);
    // A wall of another build has no layer of the same number to meet: the
    // faces meet where the two walls' mitre line says.
    double dMitreAngle = 0.0;
    if (bOtherBuild && !bGetMitreLine(nPart, nEnd, q1, dMitreAngle))
        return;
    // Both sides must find a crossing before either corner is moved, so an end is mitred as a
    // whole or not at all.
    CGPoint c1 = ptFirst, c2 = ptSecond;
    if (!bWallLinesCross(ptFirst, dAngle, q1, dOtherAngle, c1) ||
        !bWallLinesCross(ptSecond, dAngle, q2, dOtherAngle, c2))
        return;
    // A layer of a wall narrower or wider than its partner ends on the
    // partner's bearing layer. The partner's outline asks for this wall's in
    // turn, so while one correction runs the nested ones are left out.
    bool& bCorrecting = kvwalloutline::t_bCorrecting;
    if (bOtherBuild && !bCorrecting && std::fabs(pWallType->m_dWidth - pOther->pWallType->m_dWidth) > 1.0)
    {
        bCorrecting = true;
        CGPoint aOther[4];
        // With the flag set this can fill the partner's cache slots with uncorrected corners. They
        // are not read from there, as a slot counts only while bOutlineValid is set, and
        // vRefreshOutlineCache measures again before setting it.
        pOther->vGetOutline(OUTLINE_LAYER, aOther, 0);
        bCorrecting = false;
        CGPointArray aQuad;
        for (const CGPoint& c : aOther)
            aQuad.Add(c);
        vProjectOnQuad(c1, dAngle, aQuad, nEnd);
        vProjectOnQuad(c2, dAngle, aQuad, nEnd);
    }
    // Only x and y are taken over; z stays at the top height set above.
    ptFirst.x = c1.x, ptFirst.y = c1.y;
    ptSecond.x = c2.x, ptSecond.y = c2.y;
}

void CRWall::vGetFreeCorners(short nPart, short nEnd, int nLayer, CGPoint& ptFirst, CGPoint& ptSecond)
{
    // The end is cut by a line through the reference side's point, and each long side is run to
    // that line. A relative end angle is subtracted at the start and added at the end: for a wall
    // at 30 degrees with end angles of 90 the cuts run at -60 and 120, both square to the wall. A
    // global angle ignores the wall's direction and is turned by 180 at the start.
    const double dAngle = dGetAngle();
    double dEndDir = 0.0;
    if (bGlobalAngle[nEnd] != 0)
        dEndDir = dEndAngle[nEnd] + (nEnd == 0 ? 180.0 : 0.0);
    else
        dEndDir = nEnd == 1 ? dAngle + dEndAngle[nEnd] : dAngle - dEndAngle[nEnd];
    CGPoint ptBase = vGetSidePnt(nEnd, nRef, nLayer);
    // The cut direction less 90 degrees points out of the wall at either end: in the example above
    // -150 at the start and 30 at the end. A positive dPlateExt therefore lengthens the layer at
    // both ends, and the whole-wall outline is left as it is.
    if (nPart == OUTLINE_LAYER)
        vPolarPnt(ptBase, dPlateExt[nEnd], dEndDir - 90.0, ptBase);
    short nFirst = 0, nSecond = 0;
    kvwalloutline::vPartSides(nPart, nFirst, nSecond);
    const double dZTop = dGetZ(nEnd, LEVEL_UPPER, true);
    ptFirst = vGetSidePnt(nEnd, nFirst, nLayer);
    ptSecond = vGetSidePnt(nEnd, nSecond, nLayer);
    bWallLinesCross(ptBase, dEndDir, ptFirst, dAngle, ptFirst);
    bWallLinesCross(ptBase, dEndDir, ptSecond, dAngle, ptSecond);
    ptFirst.z = ptSecond.z = dZTop;
}

void CRWall::vGetAttachedCorners(short nPart, short nEnd, int nLayer, CGPoint& ptFirst, CGPoint& ptSecond)
{
    CRWall* pOther = pLink[nEnd];
    CGPoint a, b;
    // The far end's corners only place the two long sides, which are then followed to the
    // partner's face. They are measured as if that end were free, so its link is not looked at and
    // no chain of walls is followed.
    vGetFreeCorners(nPart, short(1 - nEnd), nLayer, a, b);
    const double dAngle = dGetAngle();
    CGPoint pa, pb;
    if (pOther != nullptr && pOther->bProjectToFace(nPart, a, dAngle, pa) && pOther->bProjectToFace(nPart, b, dAngle, pb))
    {
        ptFirst = pa;
        ptSecond = pb;
        ptFirst.z = ptSecond.z = dGetZ(nEnd, LEVEL_UPPER, true);
        return;
    }
    // A side that cannot be reached ends the attachment: the link is cleared and this wall leaves
    // the partner's arAttached. Asking for an outline can thus change links, so do not walk a
    // wall's arAttached while measuring the walls in it.
    bSetSideLink(nEnd, nullptr);
    vGetFreeCorners(nPart, nEnd, nLayer, ptFirst, ptSecond);
}

void CRWall::vGetLayerRange(short nPart, int& nFirst, int& nEnd) const
{
    // The range is half open. The whole wall gives -1 to 0, one pass with layer number -1, and a
    // wall without a type has an empty range of layers.
    if (nPart == OUTLINE_WALL)
    {
        nFirst = -1;
        nEnd = 0;
        return;
    }
    nFirst = 0;
    nEnd = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
}

void CRWall::vGetPnt(short nPartOrEnd, short nPntKind, int nLayer, CGPoint& ptResult)
{
    vTrace(1, "CRWall::vGetPnt");
    // The first argument has two meanings: an end number for PNT_END, where anything but 0 means
    // the end point, and otherwise an outline part whose corner is nPntKind. A kind outside both
    // cases leaves ptResult untouched.
    if (nPntKind == PNT_END)
    {
        const short n = nPartOrEnd == 0 ? 0 : 1;
        ptResult = Pnt(n);
        ptResult.z = dGetZ(n, LEVEL_UPPER, true);
    }
    else if (nPntKind >= 0 && nPntKind <= 3)
    {
        CGPoint aCorners[4];
        vGetOutline(nPartOrEnd, aCorners, nLayer);
        ptResult = aCorners[nPntKind];
        // Corners 0 and 1 lie at the start and 2 and 3 at the end, as vGetOutline orders them.
        ptResult.z = dGetZ(short(nPntKind < 2 ? 0 : 1), LEVEL_UPPER, true);
    }
    vTrace(1, "CRWall::vGetPnt,Exit");
}

// Link primitives -------------------------------------------------------------

void CRWall::vSetEndLink(short n, CRWall* pWall)
{
    // Pointer, flag and type must change together, since other methods test one and use another.
    // Only this wall's end is set and a former partner is not told; vLinkTo sets both walls.
    pLink[n] = pWall;
    bLinked[n] = pWall != nullptr ? 1 : 0;
    nType[n] = pWall != nullptr ? LINK_END : LINK_FREE;
}

void CRWall::vLinkTo(short n, CRWall* pWall)
{
    // The partner is linked by its opposite end, as in a chain where one wall's end meets the next
    // one's start. A null wall frees this end only.
    vSetEndLink(n, pWall);
    if (pWall != nullptr)
        pWall->vSetEndLink(short(1 - n), this);
}

bool CRWall::bSetSideLink(short n, CRWall* pWall)
{
    // The old target must be told before its pointer is overwritten. The new target's arAttached
    // is not filled here: the caller adds this wall afterwards, and has to do so even for the same
    // target, because this step has just removed it.
    if (nType[n] == LINK_SIDE && pLink[n] != nullptr)
        pLink[n]->vRemoveAttached(this);
    pLink[n] = pWall;
    bLinked[n] = pWall != nullptr ? 1 : 0;
    nType[n] = pWall != nullptr ? LINK_SIDE : LINK_FREE;
    return pWall != nullptr;
}

void CRWall::vRemoveAttached(CRWall* pWall)
{
    // A wall that is not in the list is no error. One removal is enough, as walls are added with
    // bAddUnique.
    const int i = iFindInArray(arAttached, pWall);
    if (i >= 0)
        arAttached.RemoveAt(i);
}

void CRWall::vClearLink(short n)
{
    // Clears this wall's side of the link only. For a side link the partner's arAttached must be
    // cleaned separately, as vUpdate does before calling this.
    nType[n] = LINK_FREE;
    pLink[n] = nullptr;
    bLinked[n] = 0;
}

void CRWall::vReplaceLink(CRWall* pOld, CRWall* pNew)
{
    // Type and flag stay, so pNew takes over the same kind of joint. Both ends are changed if both
    // led to pOld, but links back from either wall are left to the caller.
    for (int n = 0; n < 2; ++n)
        if (pLink[n] == pOld)
            pLink[n] = pNew;
}

void CRWall::vReverse()
{
    // Neighbours point at the wall and not at one of its ends, so their links still hold after the
    // turn. The reference side is not touched here; vJoin calls vMirrorRefSide straight after.
    std::swap(PntStart, PntEnd);
    std::swap(dZ[0][0], dZ[1][0]);
    std::swap(dZ[0][1], dZ[1][1]);
    std::swap(nType[0], nType[1]);
    std::swap(pLink[0], pLink[1]);
    std::swap(bLinked[0], bLinked[1]);
    std::swap(dEndAngle[0], dEndAngle[1]);
    std::swap(bGlobalAngle[0], bGlobalAngle[1]);
    std::swap(dPlateExt[0], dPlateExt[1]);
    bOutlineValid = 0;
}

void CRWall::vJoin(short nEnd, CRWall* pOther, short nRequest)
{
    // A request of 1 or 2 names the start or end of pOther that lies at this wall's nEnd, 3 asks
    // for an attachment to its side, and 0 asks for nothing.
    if (pOther == nullptr || pOther == this || nRequest == 0)
        return;
    if (bIsLinked(nEnd))
        nRequest = 3;
    if (nRequest == 3)
    {
        // If pOther is already attached to this wall, attaching this one to it as well would make
        // each depend on the other.
        if (iFindInArray(arAttached, pOther) >= 0)
            return;
        CGPoint ptCross;
        if (!bWallLinesCross(PntStart, dGetAngle(), pOther->PntStart, pOther->dGetAngle(), ptCross))
            return;
        double adOther[2] = {0.0, 0.0};
        pOther->vGetZRangeAt(ptCross, adOther[0], adOther[1]);
        // Walls that cross in plan but share no height do not touch, so they are not linked.
        const double adThis[2] = {dZ[nEnd][LEVEL_LOWER], dZ[nEnd][LEVEL_UPPER]};
        if (!bZRangesOverlap(adOther, adThis))
            return;
        // The order matters: bSetSideLink takes this wall off its old target's list, which may be
        // this same list, so the adding has to come second.
        bSetSideLink(nEnd, pOther);
        bAddUnique(pOther->arAttached, this);
        return;
    }
    const bool bImport = bIsWallImportRunning();
    const short nMeet = short(nRequest - 1);
    short nOtherEnd = short(1 - nEnd);
    // An import turns no walls, so the other wall is linked at the end that really lies at the
    // joint.
    if (bImport)
        nOtherEnd = nMeet;
    if ((nEnd == 0 && nRequest == 1) || (nEnd == 1 && nRequest == 2))
    {
        // The walls meet start to start or end to end: the other wall's
        // chain turns round, so that its far end carries on the same way.
        const short nFar = short(1 - nMeet);
        // Take nEnd 0 with request 1. nMeet is 0 and nFar is 1, so the walk sets out from pOther's
        // end. A neighbour whose start lies there is reversed, which puts its end at the joint,
        // and the walk goes on from its new start through pLink[0].
        CGPoint ptJoint = pOther->Pnt(nFar);
        CRWall* pPrev = pOther;
        CRWall* pCur = pOther->pLink[nFar];
        // Links read from a damaged file can close a ring that holds neither
        // wall; each wall is turned at most once.
        std::unordered_set<const CRWall*> visited;
        while (pCur != nullptr && pCur != this && pCur != pOther && visited.insert(pCur).second)
        {
            if (pCur->nType[0] != LINK_END && pCur->nType[1] != LINK_END)
                break;
            // A wall with both ends near the joint is left alone, since turning it would not show
            // which end belongs there.
            if (pCur->Pnt(short(1 - nFar)).bNear2D(ptJoint) && !pCur->Pnt(nFar).bNear2D(ptJoint))
            {
                pCur->vReverse();
                pCur->vMirrorRefSide();
            }
            ptJoint = pCur->Pnt(short(1 - nFar));
            CRWall* pNext = pCur->pLink[1 - nFar];
            if (pNext == pPrev)
                break;
            pPrev = pCur;
            pCur = pNext;
        }
        // pOther is turned after its chain, because the walk above needs its far point and far
        // link as they were before the turn.
        if (!bImport && !Pnt(nEnd).bNear2D(pOther->Pnt(nOtherEnd)))
        {
            pOther->vReverse();
            pOther->vMirrorRefSide();
        }
    }
    // The heights are read after the turning, as vReverse swaps them between the ends.
    const double adOther[2] = {pOther->dZ[nOtherEnd][LEVEL_LOWER], pOther->dZ[nOtherEnd][LEVEL_UPPER]};
    const double adThis[2] = {dZ[nEnd][LEVEL_LOWER], dZ[nEnd][LEVEL_UPPER]};
    if (!bZRangesOverlap(adOther, adThis))
        return;
    vSetEndLink(nEnd, pOther);
    pOther->vSetEndLink(nOtherEnd, this);
    // The body side runs on along the chain.
    const short nWay = nEnd == 0 ? 0 : 1;
    // The walk leaves pOther by the end away from the joint and stops at the first wall that
    // already has this nDir. That also ends it in a closed ring, where it would come back to a
    // wall it has just set.
    for (CRWall* pWall = pOther; pWall != nullptr && pWall != this && pWall->nDir != nDir;
         pWall = pWall->nType[nWay] == LINK_END ? pWall->pLink[nWay] : nullptr)
    {
        pWall->nDir = nDir;
        pWall->bOutlineValid = 0;
    }
}

bool CRWall::bTakesPartInConnect() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc == nullptr || bPassesLayerRule(pDoc, const_cast<CRWall*>(this));
}

void CRWall::vConnect()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !bTakesPartInConnect())
        return;
    CRWallAr& aWalls = *pDoc->pGetWallAr();
    for (short b = 0; b < 2; ++b)
    {
        // The first wall in the list that gives a link wins, as the loop ends once this end is
        // linked.
        for (INT_PTR i = 0; i < aWalls.GetSize() && !bIsLinked(b); ++i)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
            if (pWall == nullptr || pWall == this || !pWall->bTakesPartInConnect())
                continue;
            // The point is read again for each wall, because a join may have turned this one
            // round.
            CGPoint p = Pnt(b);
            const short nRequest = b == 0 ? 1 : 2;
            // The join is called on the other wall with this one as its partner, so that if start
            // meets start it is this wall's chain that turns and not the one already drawn.
            if (p.bNear2D(pWall->PntStart) && !pWall->bIsLinked(0))
                pWall->vJoin(0, this, nRequest);
            else if (p.bNear2D(pWall->PntEnd) && !pWall->bIsLinked(1))
                pWall->vJoin(1, this, nRequest);
            else if (pWall->nClassifyJoint(p, -9999.0) == 3)
                vJoin(b, pWall, 3);
        }
    }
    // The loop above handled this wall's own ends; now the free ends of other walls that touch its
    // side are attached to it.
    vAttachTouching();
}

void CRWall::vAttachTouching()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRWallAr& aWalls = *pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr || pWall == this || pWall == pLink[0] || pWall == pLink[1] ||
            !pWall->bTakesPartInConnect())
            continue;
        for (short n = 0; n < 2; ++n)
        {
            // A copy: only the side case attaches, and the other wall's end stays.
            CGPoint ptEnd = pWall->Pnt(n);
            if (pWall->bIsLinked(n) || nClassifyJoint(ptEnd, -9999.0) != 3)
                continue;
            pWall->bSetSideLink(n, this);
            bAddUnique(arAttached, pWall);
            // A wall is attached by one end at most.
            break;
        }
    }
}

void CRWall::vConnectIn(CRWallAr& aWalls)
{
    for (short a = 0; a < 2; ++a)
    {
        if (bIsLinked(a))
            continue;
        const CGPoint p = Pnt(a);
        CRWall* pAtEnd = nullptr;
        // The whole list is searched for a wall end at this point before any side is considered,
        // so a corner wins over a touching side whatever the order of the list. Unlike vConnect,
        // the search keeps to the walls given and does not apply the layer rule.
        for (INT_PTR i = 0; i < aWalls.GetSize() && pAtEnd == nullptr; ++i)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
            if (pWall != nullptr && pWall != this && (pWall->PntStart.bNear2D(p) || pWall->PntEnd.bNear2D(p)))
                pAtEnd = pWall;
        }
        if (pAtEnd != nullptr)
        {
            pAtEnd->vJoin(short(pAtEnd->PntStart.bNear2D(p) ? 0 : 1), this, short(a == 0 ? 1 : 2));
            continue;
        }
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
            CGPoint q = p;
            if (pWall == nullptr || pWall == this || pWall->nClassifyJoint(q, -9999.0) != 3)
                continue;
            // The search does not stop here, so with several matches the last one stays.
            // bSetSideLink takes this wall off the earlier target's list each time.
            bSetSideLink(a, pWall);
            bAddUnique(pWall->arAttached, this);
        }
    }
}

void vLinkWallEnds(CRWallAr& aWalls)
{
    // End links are set on both walls at once, so the second wall of a pair finds its end already
    // linked and passes over it.
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i)))
            pWall->vConnectIn(aWalls);
}

void CRWall::vExtendToWall()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The undo step has to be stored before the first link changes.
    pDoc->vStoreUndoStep(33013);
    for (short n = 0; n < 2; ++n)
    {
        CRWall* pTarget = pFindExtendTarget(n);
        if (pTarget == nullptr)
            continue;
        bSetSideLink(n, pTarget);
        bAddUnique(pTarget->arAttached, this);
    }
    // The links alone move nothing; vUpdate then brings each linked end to the crossing with its
    // target.
    vUpdate();
    if (bIsFirewall() || bCutTruss != 0)
    {
        CObArray aThisWall;
        aThisWall.Add(this);
        nRegroupChangedLittra(aThisWall, *pDoc->pGetTrussAr(), pDoc);
    }
}

// Update --------------------------------------------------------------------

void CRWall::vUpdate()
{
    // The order counts: links that no longer hold are dropped first, then the ends are moved along
    // the links that remain, and the outline is measured last from the final points.
    bOutlineValid = 0;
    for (short n = 0; n < 2; ++n)
    {
        CRWall* pOther = pLink[n];
        if (pOther == nullptr || nType[n] != LINK_END)
            continue;
        // An end link must be mutual, but the partner may answer with either of its ends. A
        // one-sided link is cleared.
        const bool bBack0 = pOther->pLink[0] == this && pOther->nType[0] == LINK_END;
        const bool bBack1 = pOther->pLink[1] == this && pOther->nType[1] == LINK_END;
        if (!bBack0 && !bBack1)
            vClearLink(n);
    }
    const double dAngle = dGetAngle();
    for (short n = 0; n < 2; ++n)
    {
        CRWall* pOther = pLink[n];
        // A wall that has become parallel to its target has no crossing with it, so the attachment
        // is undone on both sides.
        if (pOther == nullptr || nType[n] != LINK_SIDE || !bWallAnglesParallel(dAngle, pOther->dGetAngle()))
            continue;
        pOther->vRemoveAttached(this);
        vClearLink(n);
    }
    for (short n = 0; n < 2; ++n)
    {
        CRWall* pOther = pLink[n];
        // The partner is used without a null test: this relies on bLinked being set only together
        // with pLink.
        if (!bIsLinked(n) || bWallAnglesParallel(dGetAngle(), pOther->dGetAngle()))
            continue;
        CGPoint ptCross = Pnt(n);
        if (bWallLinesCross(PntStart, dGetAngle(), pOther->PntStart, pOther->dGetAngle(), ptCross))
            Pnt(n) = ptCross;
    }
    vRefreshOutlineCache();
}

void CRWall::vRefreshOutlineCache()
{
    // Without this vGetOutline would hand back the old corners instead of measuring. The corners
    // it returns below are not used; the calls are made to fill the slots.
    bOutlineValid = 0;
    CGPoint aCorners[4];
    vGetOutline(OUTLINE_WALL, aCorners, -1);
    const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    for (int i = 0; i < nLayers; ++i)
        vGetOutline(OUTLINE_LAYER, aCorners, i);
    // One flag covers all slots, so a type with more than two layers, which do not all have a
    // slot, is not marked valid.
    bOutlineValid = nLayers <= 2 ? 1 : 0;
}

// Prints nothing: kinds 1 and -1 refresh the outline cache, and other kinds do nothing.
void CRWall::vDebugPrint(int nKind)
{
    // Every layer's slot is filled, not only layer 0's: a cache marked valid
    // with a stale second layer would give that layer old corners.
    if (nKind == 1 || nKind == -1)
        vRefreshOutlineCache();
}

void vUpdateWalls(CRObAr& aWalls)
{
    // All caches are dropped before the first update, as a wall's corners may be measured from a
    // neighbour that comes later in the list.
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i)))
            pWall->bOutlineValid = 0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aWalls.GetAt(i)))
            pObject->vUpdate();
}

// Type and defaults -------------------------------------------------------------

void CRWall::vSetType(CRWallType* pType)
{
    // Trusses are affected only when one type replaces a different one. A first type, or null, is
    // simply stored.
    if (pType != pWallType && pType != nullptr && pWallType != nullptr)
    {
        pType->bShowTimberFrameNote();
        if (pType->bConstructionDiffers(*pWallType))
            vInvalidateTrussesOnWall();
    }
    pWallType = pType;
    bOutlineValid = 0;
}

void CRWall::vSetDefaults()
{
    CKapDoc* pDoc = pGetActiveDoc();
    bOpen = 0;
    pWallType = pDoc != nullptr ? pDoc->pGetCurrentWallType() : nullptr;
    if (pDoc != nullptr)
    {
        // Integer and real settings are numbered apart: integer 2 is the body direction while real
        // 2 is the upper height.
        const CRCommon& common = *pDoc->pGetCommon();
        nDir = common.nGetInt(2);
        nRef = common.nGetInt(1);
        for (int n = 0; n < 2; ++n)
        {
            dZ[n][LEVEL_LOWER] = common.dGetReal(3);
            dZ[n][LEVEL_UPPER] = common.dGetReal(2);
        }
        dRefOffset = common.dGetReal(30);
        dPlateDiff = common.dGetReal(31);
    }
    for (short n = 0; n < 2; ++n)
    {
        // Partners are not told, so this is meant for a wall that nothing is linked to.
        vClearLink(n);
        bClosed[n] = 1;
        bGlobalAngle[n] = 0;
        dEndAngle[n] = 90.0;
        dPlateExt[n] = 0.0;
    }
    // The wall owns pOwnType, which must be null or valid on entry.
    delete pOwnType;
    pOwnType = nullptr;
    bOutlineValid = 0;
    bChanging = 0;
    bSupporting = 1;
}

void CRWall::vInvalidateTrussesOnWall()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    CObArray aBearing;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        // Walls keep no list of their trusses, so each truss is asked which walls it bears on.
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        // A truss rests on the walls of its own storey: while storeys are
        // kept apart an upstairs truss over this wall in plan keeps its design.
        CObArray aStorey;
        pDoc->vGetWallsForTruss(pTruss, aStorey);
        pTruss->vGetBearingWalls(pDoc, aStorey, aBearing);
        if (iFindInArray(aBearing, this) >= 0)
            pTruss->vInvalidateDesign(pDoc);
    }
}
