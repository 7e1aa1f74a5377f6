// How a wall answers the general editing operations. Walls are joined at
// their ends, so every operation keeps the links on both sides consistent
// and drops the cached outline when the geometry changes.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvwalledit {


// Shifts the point in plan alone; z stays as it is, since wall heights are kept apart in dZ.
void vMoveBy(CGPoint& p, double dx, double dy)
{
    p.x += dx;
    p.y += dy;
}

// The type counts as the document's when this very pointer is in its list; a type with equal
// content elsewhere does not. A null document, list or type gives false.
bool bIsDocType(CKapDoc* pDoc, const CRWallType* pType)
{
    return pDoc != nullptr && pDoc->pGetWallTypeAr() != nullptr && pType != nullptr &&
           iFindInArray(*pDoc->pGetWallTypeAr(), pType) >= 0;
}

// A new wall with the body, end conditions and heights of the model wall,
// as the bridging and splitting walls need them.
void vCopyBody(CRWall& target, const CRWall& model)
{
    // End points, links and layer are left to the caller, as vStretch does for its bridge. The
    // type is shared by pointer, not cloned, so the target must not treat it as its own.
    target.nDir = model.nDir;
    target.nRef = model.nRef;
    target.bOpen = model.bOpen;
    target.pWallType = model.pWallType;
    target.dRefOffset = model.dRefOffset;
    for (int n = 0; n < 2; ++n)
    {
        target.bGlobalAngle[n] = model.bGlobalAngle[n];
        target.bClosed[n] = model.bClosed[n];
        target.dPlateExt[n] = model.dPlateExt[n];
        target.dEndAngle[n] = model.dEndAngle[n];
        target.dZ[n][0] = model.dZ[n][0];
        target.dZ[n][1] = model.dZ[n][1];
    }
    target.bCutTruss = model.bCutTruss;
    target.nHeightFromRoof = model.nHeightFromRoof;
    target.dTolerance = model.dTolerance;
}

// The foot of the point on the wall's reference line.
CGPoint GetFoot(const CRWall& wall, const CGPoint& p)
{
    CGPoint ptFoot = wall.GetLine().GetFootPnt(p);
    // The foot is a plan position; the height of the given point is carried over unchanged.
    ptFoot.z = p.z;
    return ptFoot;
}

// Walls attached beside the part a split cut off go to the new wall.
void vHandOverAttachedOff(CRWall& wall, CRWall& newWall)
{
    // Runs backwards because RemoveAt shifts the later entries down. The wall must already be
    // shortened when this is called, since the test below measures against its present end points.
    // With a wall from 0 to 1000 cut at 400, a wall attached at 700 has its foot off the remaining
    // 0 to 400 and moves over.
    for (INT_PTR k = wall.arAttached.GetSize() - 1; k >= 0; --k)
    {
        auto* pAttached = static_cast<CRWall*>(wall.arAttached.GetAt(k));
        short nEnd = -1;
        for (short m = 0; m < 2; ++m)
            if (pAttached->pLink[m] == &wall && pAttached->nType[m] == CRWall::LINK_SIDE)
                nEnd = m;
        // Entries that are not joined to this wall's side by either end are left in the list.
        if (nEnd < 0)
            continue;
        const CGPoint ptAttachFoot = GetFoot(wall, pAttached->Pnt(nEnd));
        if (bPntOnSegment(wall.PntStart, wall.PntEnd, ptAttachFoot, 0.05))
            continue;
        wall.arAttached.RemoveAt(k);
        // The pointer alone changes. The link stays a side link with its flags, so both lists and
        // the pointer must be changed together here.
        pAttached->pLink[nEnd] = &newWall;
        bAddUnique(newWall.arAttached, pAttached);
    }
}

} // namespace kvwalledit


// Puts the wall into the document's list and then settles its type, so that afterwards the wall
// uses a type from the document and holds no private copy. Without a document nothing happens.
void CRWall::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetWallAr()->Add(this);
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
    if (kvwalledit::bIsDocType(pDoc, pWallType) || pOwnType == nullptr)
    {
        // When the private copy is the very type the wall uses, and that type is in the document's
        // list, the list still needs it and it must not be deleted.
        if (pOwnType != pWallType)
            delete pOwnType;
        pOwnType = nullptr;
        return;
    }
    CRWallTypeAr& aTypes = *pDoc->pGetWallTypeAr();
    CRWallType* pMatch = nullptr;
    // A type with the same content is preferred, then one with the same name, and a clone is added
    // when neither exists. A type that matches by name alone therefore takes the document's
    // content, not that of the private copy.
    for (INT_PTR i = 0; i < aTypes.GetSize() && pMatch == nullptr; ++i)
        if (aTypes.GetAt(i) != nullptr && aTypes.GetAt(i)->bIsIdentical(*pOwnType))
            pMatch = aTypes.GetAt(i);
    if (pMatch == nullptr)
        pMatch = aTypes.pFind(pOwnType->m_strName);
    if (pMatch == nullptr)
    {
        pMatch = CRWallType::pClone(pOwnType);
        aTypes.Add(pMatch);
    }
    // The private copy may be the type itself: the wall takes the document's
    // type before the copy goes.
    if (pWallType == pOwnType)
        pWallType = nullptr;
    vSetType(pMatch);
    delete pOwnType;
    pOwnType = nullptr;
}

// Unhooks the wall from the list, its dimension references, its neighbours and the walls attached
// to it. The object itself is not deleted; that is left to the caller, as vDeletePnt shows. A null
// document skips just the list step.
void CRWall::vRemove(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
    {
        CRObAr& aWalls = *pDoc->pGetWallAr();
        const int i = iFindInArray(aWalls, this);
        if (i >= 0)
            aWalls.RemoveAt(i);
    }
    // Dimension references follow the wall's neighbours where they can.
    while (m_aRefs.GetSize() > 0)
    {
        // The reference is fetched before its entry goes, and the entry goes in each pass, so the
        // loop ends even when a reference is null or finds no neighbour.
        CRID* pRef = pGetRef(0);
        m_aRefs.RemoveAt(0);
        if (pRef == nullptr)
            continue;
        pRef->vSetObject(nullptr);
        auto* pWallRef = dynamic_cast<CRIDWall*>(pRef);
        if (pWallRef == nullptr)
            continue;
        const short nKind = pWallRef->nGetPntKind();
        if (nKind == PNT_END)
        {
            const short e = pWallRef->nGetPart() == 0 ? 0 : 1;
            if (bIsLinked(e) && nType[e] != LINK_SIDE)
            {
                pWallRef->vSetObject(pLink[e]);
                // Walls joined end to end run on in sequence, so this wall's end 1 meets the
                // neighbour's end 0. A reference to end 1 therefore becomes one to part 0 of the
                // neighbour.
                pWallRef->vSetPart(short(1 - e));
                pLink[e]->vAddRef(pWallRef);
            }
        }
        else if (nKind >= 0 && nKind <= 3)
        {
            // Kinds 0 and 1 go with the start, 2 and 3 with the end. Taking 3 minus the kind swaps
            // the ends: kind 2 at this wall's end becomes kind 1 at the neighbour's start, and 3
            // becomes 0.
            const short e = nKind >= 2 ? 1 : 0;
            if (bIsLinked(e))
            {
                pWallRef->vSetObject(pLink[e]);
                pWallRef->vSetPntKind(short(3 - nKind));
                pLink[e]->vAddRef(pWallRef);
            }
        }
    }
    for (short n = 0; n < 2; ++n)
    {
        CRWall* pOther = pLink[n];
        if (pOther == nullptr)
            continue;
        if (nType[n] == LINK_END)
        {
            // Both ends of the neighbour are checked, since two walls may be joined to each other
            // at both ends.
            for (short m = 0; m < 2; ++m)
                if (pOther->pLink[m] == this)
                    pOther->vSetEndLink(m, nullptr);
        }
        else if (nType[n] == LINK_SIDE)
            pOther->vRemoveAttached(this);
    }
    // Each attached wall is released from its own side first, according to the way its end is
    // linked.
    while (arAttached.GetSize() > 0)
    {
        auto* pWall = static_cast<CRWall*>(arAttached.GetAt(0));
        short nEnd = -1;
        for (short m = 0; m < 2 && pWall != nullptr; ++m)
            if (pWall->pLink[m] == this)
                nEnd = m;
        if (nEnd >= 0 && pWall->nType[nEnd] == LINK_SIDE)
            pWall->bSetSideLink(nEnd, nullptr);
        else if (nEnd >= 0)
            pWall->vClearLink(nEnd);
        // Releasing a side link may already have taken the entry out. Removing it only if it is
        // still first avoids dropping the next wall unreleased, and it also clears null entries,
        // so the loop ends.
        if (arAttached.GetSize() > 0 && arAttached.GetAt(0) == pWall)
            arAttached.RemoveAt(0);
    }
}

// While the flag is set, vMove, vMovePolar and vStretch of a neighbour leave this wall alone, so
// walls that are changed together are not dragged along twice.
void CRWall::vBeginChange() { bChanging = 1; }

// Reconnects the wall only if it is still in the active document's list, so one removed during the
// change gains no new links. vEndMove makes no such check.
void CRWall::vEndChange()
{
    bChanging = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && iFindInArray(*pDoc->pGetWallAr(), this) >= 0)
        vConnect();
}

void CRWall::vEndMove()
{
    bChanging = 0;
    vConnect();
}

// Any number other than 0 means end 1. A side link is released because the end leaves the face it
// stood against, while an end link is kept.
void CRWall::vMovePnt(int nPnt, double dx, double dy)
{
    const short n = nPnt == 0 ? 0 : 1;
    bOutlineValid = 0;
    kvwalledit::vMoveBy(Pnt(n), dx, dy);
    if (nType[n] == LINK_SIDE && bIsLinked(n))
        bSetSideLink(n, nullptr);
}

// Without marked points the whole wall moves and its neighbours follow or are updated. With marked
// points, the ends lying at those points move and the others stay.
void CRWall::vMove(double dx, double dy)
{
    bOutlineValid = 0;
    if (m_aMarkedPnts.GetSize() == 0)
    {
        kvwalledit::vMoveBy(PntStart, dx, dy);
        kvwalledit::vMoveBy(PntEnd, dx, dy);
        for (short j = 0; j < 2; ++j)
        {
            CRWall* pOther = pLink[j];
            if (!bIsLinked(j) || pOther->bChanging != 0)
                continue;
            // Only a neighbour running the same way follows along; directions
            // just either side of 0 degrees run the same way too.
            if (bSameAngle(pOther->dGetAngle(), dGetAngle(), 0.1))
            {
                // The neighbour's opposite end is the one that meets this wall, so its point is
                // set to the moved one. At end 1 that is the neighbour's start; its far end stays,
                // and the neighbour grows or shrinks.
                pOther->Pnt(short(1 - j)) = Pnt(j);
                pOther->bOutlineValid = 0;
            }
            else if (nType[j] == LINK_END)
                pOther->vUpdate();
        }
        return;
    }
    for (INT_PTR i = 0; i < m_aMarkedPnts.GetSize(); ++i)
    {
        const CGPoint ptMarked = m_aMarkedPnts[i];
        for (short j = 0; j < 2; ++j)
        {
            // Marks are matched to ends by position, as they carry no end number.
            if (!Pnt(j).bEqual(ptMarked))
                continue;
            kvwalledit::vMoveBy(Pnt(j), dx, dy);
            if (nType[j] == LINK_SIDE && bIsLinked(j))
                bSetSideLink(j, nullptr);
            else if (nType[j] == LINK_END && bIsLinked(j))
                pLink[j]->vUpdate();
        }
    }
}

// Moves the whole wall by a distance in a direction and ignores marked points. Both ends are
// shifted before any neighbour is looked at, so the wall's angle is the same as before when it is
// compared.
void CRWall::vMovePolar(double dAngle, double dDist)
{
    vPolarPnt(PntStart, dDist, dAngle, PntStart);
    vPolarPnt(PntEnd, dDist, dAngle, PntEnd);
    for (short j = 0; j < 2; ++j)
    {
        CRWall* pOther = pLink[j];
        if (!bIsLinked(j) || pOther->bChanging != 0)
            continue;
        if (bWallAnglesParallel(pOther->dGetAngle(), dGetAngle()))
        {
            pOther->Pnt(short(1 - j)) = Pnt(j);
            pOther->bOutlineValid = 0;
        }
        else if (nType[j] == LINK_END)
            pOther->vUpdate();
    }
    bOutlineValid = 0;
}

// Moves the wall like vMovePolar, but parallel neighbours keep their place and get a bridging
// wall. Neighbours at another angle are updated if they are joined end to end. A wall moved 200 at
// right angles to itself gets a bridge 200 long at each end that has a parallel neighbour.
void CRWall::vStretch(double dAngle, double dDist)
{
    vPolarPnt(PntStart, dDist, dAngle, PntStart);
    vPolarPnt(PntEnd, dDist, dAngle, PntEnd);
    for (short i = 0; i < 2; ++i)
    {
        CRWall* pOther = pLink[i];
        if (!bIsLinked(i) || pOther->bChanging != 0)
            continue;
        if (!bWallAnglesParallel(pOther->dGetAngle(), dGetAngle()))
        {
            if (nType[i] == LINK_END)
                pOther->vUpdate();
            continue;
        }
        // A parallel neighbour cannot follow a sideways move: a new wall
        // bridges the gap.
        auto* pBridge = new CRWall;
        kvwalledit::vCopyBody(*pBridge, *this);
        pBridge->vSetLayer(nGetLayer());
        if (i == 0)
        {
            // The bridge runs in the same sequence as the chain: from the neighbour's end to this
            // wall's start here, and from this wall's end to the neighbour's start in the other
            // branch. That is why end 0 and end 1 are linked as they are.
            pBridge->PntStart = pOther->PntEnd;
            pBridge->PntEnd = PntStart;
            // All four links are set, two on the bridge and one on each wall beside it, so that
            // neither wall still points at the other.
            pBridge->vSetEndLink(0, pOther);
            pBridge->vSetEndLink(1, this);
            pOther->vSetEndLink(1, pBridge);
            vSetEndLink(0, pBridge);
        }
        else
        {
            pBridge->PntStart = PntEnd;
            pBridge->PntEnd = pOther->PntStart;
            pBridge->vSetEndLink(0, this);
            pBridge->vSetEndLink(1, pOther);
            pOther->vSetEndLink(0, pBridge);
            vSetEndLink(1, pBridge);
        }
        // Added last, because vAdd asks whether the wall has a size and so needs the end points in
        // place.
        pBridge->vAdd(pGetActiveDoc());
    }
    bOutlineValid = 0;
}

// True when at least one end is linked, other than to a side, with a wall running parallel to this
// one.
bool CRWall::bIsClosed()
{
    for (short n = 0; n < 2; ++n)
        if (bIsLinked(n) && nType[n] != LINK_SIDE && bWallAnglesParallel(pLink[n]->dGetAngle(), dGetAngle()))
            return true;
    return false;
}

void CRWall::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    CGPoint& p = Pnt(short(nPnt == 0 ? 0 : 1));
    vRotateCGPoint(ptCentre, p, dAngle, p);
}

void CRWall::vRotate(const CGPoint& ptCentre, double dAngle)
{
    if (m_aMarkedPnts.GetSize() == 0)
    {
        vRotateCGPoint(ptCentre, PntStart, dAngle, PntStart);
        vRotateCGPoint(ptCentre, PntEnd, dAngle, PntEnd);
        return;
    }
    for (INT_PTR i = 0; i < m_aMarkedPnts.GetSize(); ++i)
    {
        // The mark is rotated and written to the end it belongs to. A mark that is not at the
        // start is taken to be the end, so marks must lie on one of the two.
        const CGPoint ptMarked = m_aMarkedPnts[i];
        CGPoint ptRotated = ptMarked;
        vRotateCGPoint(ptCentre, ptMarked, dAngle, ptRotated);
        (ptMarked.bEqual(PntStart) ? PntStart : PntEnd) = ptRotated;
    }
}

// Reflects each end about the axis by rotating it through twice the angle between its bearing and
// the axis. With an axis at 90 degrees and an end at bearing 30, the rotation is 120 and the end
// lands at 150.
void CRWall::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    for (short n = 0; n < 2; ++n)
    {
        CGPoint& p = Pnt(n);
        // A point on the axis point has no bearing, and mirroring leaves it where it is.
        if (std::fabs(p.x - ptAxis.x) < 0.0001 && std::fabs(p.y - ptAxis.y) < 0.0001)
            continue;
        const double b = kvdeg::dNorm360(::dGetAngle(ptAxis, p));
        vRotateCGPoint(ptAxis, p, 2.0 * (dAxisAngle - b), p);
    }
    // Swaps 1 and 2. A reflection turns left into right, so the side on which the wall's thickness
    // lies must change as well, or the faces would end up on the wrong side of the reference line.
    nDir = short(3 - nDir);
    bOutlineValid = 0;
}

// Makes a copy that is in no document yet and carries neither layer nor dimension references. Its
// links and attached list still name the original's neighbours, which do not know the copy. The
// caller has to put this right, through vUpdateRefs or by resetting the links as the splits do.
CRObject* CRWall::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRWall;
    pCopy->PntStart = PntStart;
    pCopy->PntEnd = PntEnd;
    pCopy->nDir = nDir;
    pCopy->nRef = nRef;
    pCopy->bOpen = bOpen;
    pCopy->bSupporting = bSupporting;
    pCopy->pWallType = pWallType;
    for (int n = 0; n < 2; ++n)
    {
        pCopy->dZ[n][0] = dZ[n][0];
        pCopy->dZ[n][1] = dZ[n][1];
        pCopy->pLink[n] = pLink[n];
        pCopy->bLinked[n] = bLinked[n];
        pCopy->nType[n] = nType[n];
        pCopy->bGlobalAngle[n] = bGlobalAngle[n];
        pCopy->bClosed[n] = bClosed[n];
        pCopy->dPlateExt[n] = dPlateExt[n];
        pCopy->dEndAngle[n] = dEndAngle[n];
    }
    vAppendArray(pCopy->arAttached, arAttached);
    pCopy->dRefOffset = dRefOffset;
    pCopy->bCutTruss = bCutTruss;
    pCopy->nHeightFromRoof = nHeightFromRoof;
    pCopy->dTolerance = dTolerance;
    pCopy->PrintColor = PrintColor;
    // The copy carries its own type so that it can go to another project.
    if (kvwalledit::bIsDocType(pGetActiveDoc(), pWallType) || pOwnType == nullptr)
    {
        // The copy goes on pointing at the document's type and holds a clone as well. vAdd then
        // throws the clone away in the same document, or uses it to find or create the type in
        // another.
        if (pWallType != nullptr)
            pCopy->pOwnType = CRWallType::pClone(pWallType);
    }
    else
    {
        // The original still lives on its private type, so the copy gets its own clone as both
        // type and private copy. Sharing the pointer would leave two walls deleting one object.
        pCopy->pOwnType = CRWallType::pClone(pOwnType);
        pCopy->pWallType = pCopy->pOwnType;
    }
    return pCopy;
}

// Turns links to the originals into links to their copies; aOld and aNew must match index for
// index. Neighbours that were not copied are dropped, so a copy does not hang on the original's
// surroundings.
void CRWall::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    for (short n = 0; n < 2; ++n)
    {
        const int i = iFindInArray(aOld, pLink[n]);
        if (i < 0)
            vSetEndLink(n, nullptr);
        else
            pLink[n] = dynamic_cast<CRWall*>(aNew.GetAt(i));
    }
    // Backwards, so that removing an entry does not skip the one after it.
    for (INT_PTR k = arAttached.GetSize() - 1; k >= 0; --k)
    {
        const int i = iFindInArray(aOld, arAttached.GetAt(k));
        if (i < 0)
            arAttached.RemoveAt(k);
        else
            arAttached.SetAt(k, aNew.GetAt(i));
    }
}

// The top moves in every case, the bottom only with a non-zero flag. With flag 0 and dz 100, a
// wall from 0 to 2400 becomes 2500 high instead of moving up.
void CRWall::vMoveZ(double dz, CRObAr*, int nFlag)
{
    for (int n = 0; n < 2; ++n)
    {
        dZ[n][LEVEL_UPPER] += dz;
        if (nFlag != 0)
            dZ[n][LEVEL_LOWER] += dz;
    }
}

void CRWall::vSelectPntsInRect(const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (int n = 1; n >= 0; --n)
        if (rc.bIsInside(Pnt(short(n))))
            pDoc->pGetSelPntAr()->Add(new CRSelPnt(this, n));
}

void CRWall::vSelectNearestPnt(const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // When both ends are equally far away, the start is taken.
    const int n = PntEnd.dDist(p) < PntStart.dDist(p) ? 1 : 0;
    pDoc->pGetSelPntAr()->Add(new CRSelPnt(this, n));
}

// Null links are added too, so that the position in the array tells the end. vRemoveConnected
// relies on these being entries 0 and 1.
void CRWall::vGetConnected(CObArray& aConnected)
{
    aConnected.Add(pLink[0]);
    aConnected.Add(pLink[1]);
}

void CRWall::vRemoveConnected(CObArray& aObjects)
{
    // End 1 goes first, because removing entry 0 would move entry 1 into its place. The array must
    // hold at least two entries.
    for (int n = 1; n >= 0; --n)
        if (aObjects.GetAt(n) == pLink[n])
            aObjects.RemoveAt(n);
}

// Merging and splitting -----------------------------------------------------------

bool CRWall::bSameTopHeight(const CRWall* pA, const CRWall* pB)
{
    // All four top heights are measured against the first wall's start, so walls with sloping tops
    // fail too: 2400 to 2600 does not match a level 2600. The stored heights are compared, not
    // those taken from the roof.
    const double z = pA->dZ[0][LEVEL_UPPER];
    for (const CRWall* p : {pA, pB})
        for (int n = 0; n < 2; ++n)
            if (std::fabs(p->dZ[n][LEVEL_UPPER] - z) >= 0.0005)
                return false;
    return true;
}

// Passes the link at end n to the same end of the target and makes the neighbour point at the
// target. With no neighbour, the target's end is cleared as well, which also removes any link it
// had there.
void CRWall::vHandOverLink(short n, CRWall* pTarget)
{
    CRWall* pOther = pLink[n];
    if (pOther != nullptr)
    {
        if (nType[n] == LINK_END)
        {
            pTarget->vSetEndLink(n, pOther);
            // The neighbour is joined with its opposite end, as walls in a chain follow one
            // another.
            pOther->vSetEndLink(short(1 - n), pTarget);
        }
        else if (nType[n] == LINK_SIDE)
        {
            pTarget->pLink[n] = pOther;
            pTarget->nType[n] = LINK_SIDE;
            pTarget->bLinked[n] = bLinked[n];
            // The entry in the neighbour's list is replaced in place, so the list neither keeps
            // this wall nor names the target twice.
            const int i = iFindInArray(pOther->arAttached, this);
            if (i >= 0)
                pOther->arAttached.SetAt(i, pTarget);
            else
                bAddUnique(pOther->arAttached, pTarget);
        }
    }
    else
        pTarget->vClearLink(n);
    vClearLink(n);
}

// Merges the wall with a neighbour at either end if type, direction, reference side, opening
// state, angle and top height all agree. This wall survives and the neighbour is deleted.
void CRWall::vDeletePnt()
{
    for (short i = 0; i < 2; ++i)
    {
        CRWall* pOther = pLink[i];
        if (pOther == nullptr || pOther->pWallType != pWallType || pOther->nDir != nDir || pOther->nRef != nRef ||
            pOther->bOpen != bOpen || !bWallAnglesParallel(pOther->dGetAngle(), dGetAngle()) || !bSameTopHeight(this, pOther))
            continue;
        // The link at the neighbour's far end comes to this wall. For i = 1 the neighbour's end 1
        // link becomes this wall's end 1 link, replacing the one to the neighbour.
        pOther->vHandOverLink(i, this);
        // Attached walls are moved before vRemove runs, since it would cut loose those still in
        // the neighbour's list.
        while (pOther->arAttached.GetSize() > 0)
        {
            auto* pAttached = static_cast<CRWall*>(pOther->arAttached.GetAt(0));
            pOther->arAttached.RemoveAt(0);
            if (pAttached == nullptr)
                continue;
            pAttached->vReplaceLink(pOther, this);
            bAddUnique(arAttached, pAttached);
        }
        Pnt(i) = pOther->Pnt(i);
        // With this, both links of the neighbour are gone, so vRemove does not reach back into
        // this wall or the wall beyond.
        pOther->vClearLink(short(1 - i));
        pOther->vRemove(pGetActiveDoc());
        delete pOther;
        bOutlineValid = 0;
    }
}

// This wall keeps the part from its start to the foot of the point, and a new wall takes the rest
// along with the old link at end 1.
void CRWall::vSplitAt(CKapDoc* pDoc, const CGPoint& p)
{
    const CGPoint ptFoot = kvwalledit::GetFoot(*this, p);
    CRObAr aOld, aNew;
    CKapDoc* pAddTo = pDoc != nullptr ? pDoc : pGetActiveDoc();
    auto* pNew = static_cast<CRWall*>(pDuplicate(*pAddTo, aOld, aNew));
    pNew->vSetLayer(nGetLayer());
    pNew->vAdd(pAddTo);
    // Kept aside because linking the new wall at end 1 overwrites both values.
    CRWall* pOldLink = pLink[1];
    const short nOldType = nType[1];
    // Taken off the list of the wall it stood against, as the new wall will be the one standing
    // there.
    if (nOldType == LINK_SIDE && pOldLink != nullptr)
        pOldLink->vRemoveAttached(this);
    vSetEndLink(1, pNew);
    pNew->vSetEndLink(0, this);
    // Height is left out; both parts keep the z values they had.
    PntEnd.x = pNew->PntStart.x = ptFoot.x;
    PntEnd.y = pNew->PntStart.y = ptFoot.y;
    if (pOldLink != nullptr)
    {
        if (nOldType == LINK_SIDE)
        {
            pNew->pLink[1] = pOldLink;
            pNew->nType[1] = LINK_SIDE;
            pNew->bLinked[1] = 1;
            bAddUnique(pOldLink->arAttached, pNew);
        }
        else
        {
            // An end-linked neighbour is expected to start where this wall ended, so its end 0 is
            // linked to the new wall.
            pOldLink->vSetEndLink(0, pNew);
            pNew->vSetEndLink(1, pOldLink);
        }
    }
    else
        pNew->vClearLink(1);
    // Attached walls stay with the part their end lies on.
    pNew->arAttached.RemoveAll();
    // The new wall's list was a plain copy and is emptied first; then just those walls move over
    // whose foot is no longer on the shortened wall.
    kvwalledit::vHandOverAttachedOff(*this, *pNew);
    bOutlineValid = 0;
    pNew->bOutlineValid = 0;
}

// Leaves three walls, with this one as the middle part. The point p must lie nearer the start than
// q. For a wall from 0 to 1000 with p at 300 and q at 700, the new first wall runs from 0 to 300,
// this one from 300 to 700 and the wall from vSplitAt from 700 to 1000.
void CRWall::vSplitTwice(const CGPoint& p, const CGPoint& q)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The far part first, so the near split works on the wall from start to Q.
    vSplitAt(pDoc, q);
    const CGPoint ptStartBefore = PntStart;
    // Read before the first part is linked at end 0, which overwrites the start link.
    CRWall* pStartLink = pLink[0];
    const short nStartType = nType[0];
    CRObAr aOld, aNew;
    auto* pFirst = static_cast<CRWall*>(pDuplicate(*pDoc, aOld, aNew));
    pFirst->vSetLayer(nGetLayer());
    pFirst->vAdd(pDoc);
    const CGPoint ptFoot = kvwalledit::GetFoot(*this, p);
    pFirst->PntStart = ptStartBefore;
    pFirst->PntEnd.x = PntStart.x = ptFoot.x;
    pFirst->PntEnd.y = PntStart.y = ptFoot.y;
    pFirst->vSetEndLink(1, this);
    vSetEndLink(0, pFirst);
    pFirst->arAttached.RemoveAll();
    if (pStartLink != nullptr)
    {
        if (nStartType == LINK_SIDE)
        {
            pStartLink->vRemoveAttached(this);
            pFirst->pLink[0] = pStartLink;
            pFirst->nType[0] = LINK_SIDE;
            pFirst->bLinked[0] = 1;
            bAddUnique(pStartLink->arAttached, pFirst);
        }
        else
        {
            // The neighbour's link is replaced at whichever end it named this wall, so no fixed
            // end is assumed here.
            pStartLink->vReplaceLink(this, pFirst);
            pFirst->vSetEndLink(0, pStartLink);
        }
    }
    else
        pFirst->vClearLink(0);
    // This wall now begins at p, so walls attached before p have their foot off it and go to the
    // first part.
    kvwalledit::vHandOverAttachedOff(*this, *pFirst);
    bOutlineValid = 0;
    pFirst->bOutlineValid = 0;
}

// Moves one end of the wall to where it crosses the ray's line, then renews the links there. A
// wall parallel to the ray has no crossing and stays unchanged.
void CRWall::vTrimToLine(const CGPoint& ptRay, double dRayAngle, int nSide)
{
    CGPoint ptCross;
    if (iIntersectDirsPnt(ptRay, dRayAngle, PntStart, dGetAngle(), ptCross) == 0)
        return;
    short e = 0;
    // With the crossing inside the wall, the part on the side named by nSide is kept. If nSide is
    // non-zero and the start lies left of the ray, end 1 is cut back; if the start lies right, end
    // 0 is.
    if (bPntOnSegment(PntStart, PntEnd, ptCross, 0.05))
        e = bIsLeftOfLine(ptRay, dRayAngle, PntStart) == (nSide != 0) ? 1 : 0;
    else
    {
        const CGLine line(ptRay, ptRay + CGPoint(std::cos(dRayAngle * M_PI / 180.0), std::sin(dRayAngle * M_PI / 180.0)));
        // With the crossing beyond the wall, the end nearer to the line is extended to it; at
        // equal distance this is end 1.
        e = line.dDistToLine(PntEnd) <= line.dDistToLine(PntStart) ? 1 : 0;
    }
    if (CRWall* pOther = pLink[e])
    {
        bool bBack = false;
        for (short m = 0; m < 2; ++m)
            if (pOther->pLink[m] == this && pOther->nType[m] == LINK_END)
            {
                pOther->vClearLink(m);
                bBack = true;
            }
        // The neighbour has no end link back to this wall, so the wall was standing against its
        // side and is taken off its attached list.
        if (!bBack)
            pOther->vRemoveAttached(this);
    }
    vClearLink(e);
    Pnt(e).x = ptCross.x;
    Pnt(e).y = ptCross.y;
    bOutlineValid = 0;
    const int bWasValid = bOutlineValid;
    for (INT_PTR k = arAttached.GetSize() - 1; k >= 0; --k)
    {
        auto* pAttached = static_cast<CRWall*>(arAttached.GetAt(k));
        for (short m = 0; m < 2; ++m)
        {
            if (pAttached->pLink[m] != this || pAttached->nType[m] != LINK_SIDE)
                continue;
            CGPoint a, b;
            // An attached wall is kept only if its end corners still touch this wall after the
            // trim. Otherwise its side link is released, which may shorten the list and is why the
            // loop runs backwards.
            pAttached->vGetEndCorners(OUTLINE_WALL, m, -1, a, b);
            if (nClassifySegment(a, b, -9999.0) == 0)
                pAttached->bSetSideLink(m, nullptr);
        }
    }
    bOutlineValid = bWasValid;
    // If another wall stands at the new end, the two are joined; with none there, or no contact
    // between the end corners and that wall, the end stays free.
    CRWall* pAt = pPickWallAt(Pnt(e));
    if (pAt == nullptr || pAt == this)
        return;
    CGPoint a, b;
    vGetEndCorners(OUTLINE_WALL, e, -1, a, b);
    short nCase = pAt->nClassifySegment(a, b, -9999.0);
    if (nCase == 0)
        return;
    // Whether case 1 or 2 turns into case 3 depends on the trimmed end and on the two directions.
    // At end 1, case 1 changes when the directions differ and case 2 when they agree; at end 0 it
    // is the other way round.
    if (nCase == 1 && ((e == 1) == (nDir != pAt->nDir)))
        nCase = 3;
    else if (nCase == 2 && ((e == 1) == (nDir == pAt->nDir)))
        nCase = 3;
    vJoin(e, pAt, nCase);
}
