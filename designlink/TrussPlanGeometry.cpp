/*
 * Edits lines, outlines and truss positions in plan, mostly leaving heights with the end they
 * belonged to. Outlines and fitted lines are flat lists in which points 2i and 2i + 1 form one
 * piece, so insertions and removals must keep the pairs whole. vSpreadEvenly sorts the trusses,
 * then shifts the inner ones through vMoveTrussThrough, which also marks the plan outline as
 * outdated. vFitLineBetweenJoists is the other function that reads the active project's trusses,
 * cutting the given line member by member.
 */
#include "designlink/TrussPlanGeometry.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussSpacing.h"
#include "runtime/AppUtils.h"
#include "runtime/DebugTrace.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>

void vClipLine(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, int nMode, CGPoint& p,
               CGPoint& q)
{
    CString strTrace;
    strTrace.Format("vClipLine %d", nMode);
    vTrace(1, strTrace);
    // The outputs may be the segment itself.
    const CGPoint ptA = a, ptB = b;
    CGPoint x;
    if (!bIntersectSegments(ptA, ptB, c, d, x))
    {
        p = ptA;
        q = ptB;
    }
    else if (nMode == 1)
    {
        p = ptA;
        // The height is not interpolated: cutting a line that runs from z = 100 to z = 300 still
        // leaves 300 at the crossing.
        q = CGPoint(x.x, x.y, ptB.z);
    }
    else if (nMode == 2)
    {
        p = CGPoint(x.x, x.y, ptA.z);
        q = ptB;
    }
}

void vCutOutlineEnd(const CRTruss* pTruss, const CGPoint& p, double dAngle, CGPointArray& aOutline)
{
    const INT_PTR n = aOutline.GetSize();
    if (n < 2)
        return;
    const CGPoint& ptFirst = aOutline[0];
    const CGPoint& ptLast = aOutline[n - 1];
    const bool bSame = std::fabs(ptLast.x - ptFirst.x) < 0.0001 && std::fabs(ptLast.y - ptFirst.y) < 0.0001;
    // The direction is fixed before the loop, because ptFirst and ptLast refer to points the loop
    // moves. Coinciding ends have no direction, so 0 is used.
    const double dAlong = bSame ? 0.0 : kvdeg::dNorm360(::dGetAngle(ptFirst, ptLast));
    const INT_PTR nFirst = pTruss != nullptr ? n - 2 : 0;
    for (INT_PTR k = nFirst; k < nFirst + 2; ++k)
    {
        CGPoint x = aOutline[k];
        // A point with no intersection, as with parallel directions, stays where it is. For an
        // outline along x from 0 to 5000 and a cut at x = 4800 with an angle of 90, the last pair
        // moves to x = 4800.
        if (iIntersectDirsPnt(aOutline[k], dAlong, p, dAngle, x) != 0)
            aOutline[k] = CGPoint(x.x, x.y, aOutline[k].z);
    }
}

void vSetTrussEndLevels(CRTruss* pTruss, double dZ0, double dZ1)
{
    if (pTruss == nullptr)
        return;
    pTruss->m_dEndHeight[0] = dZ0;
    pTruss->m_dEndHeight[1] = dZ1;
    pTruss->m_bEndFollowsLine[0] = pTruss->m_bEndFollowsLine[1] = 0;
}

// A corner shared by two pieces appears twice in the list, and both copies must move. p must
// therefore not refer to an element of aOutline, or the first write would change what the second
// is compared with.
void vMoveOutlineCorner(const CGPoint& p, const CGPoint& q, CGPointArray& aOutline)
{
    if (p.bNear2D(q))
        return;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        if (!aOutline[i].bNear2D(p))
            continue;
        // Even points pair with the next, odd ones with the previous. The new height is worked out
        // while the old point is still in the array, and a last point without a partner takes q's
        // own height.
        const INT_PTR nPartner = i % 2 == 0 ? i + 1 : i - 1;
        CGPoint ptNew = q;
        if (nPartner >= 0 && nPartner < aOutline.GetSize())
            ptNew.z = dGetZOnSlope(aOutline[i], aOutline[nPartner], q);
        aOutline[i] = ptNew;
    }
}

// The nearest cuts to a and to b are tracked separately in one pass, so a single crossing ends up
// in both outputs. a and b are read while the outputs are being written, so they must be separate
// objects.
void vSnapLineToWalls(CKapDoc* pDoc, const CGPoint& a, const CGPoint& b, CGPoint& ptA, CGPoint& ptB)
{
    ptA = a;
    ptB = b;
    if (pDoc == nullptr)
        return;
    bool bAny = false;
    double dNearA = 0.0, dNearB = 0.0;
    CRWallAr& aWalls = *pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        // Supporting and other walls alike: the wall's own kind picks how
        // its layers are cut.
        CGPointArray aCuts;
        pWall->nIntersect(a, b, aCuts, false, pWall->bSupporting == 0);
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const double dA = aCuts[k].dDist(a), dB = aCuts[k].dDist(b);
            if (!bAny || dA < dNearA)
            {
                dNearA = dA;
                ptA = aCuts[k];
            }
            if (!bAny || dB < dNearB)
            {
                dNearB = dB;
                ptB = aCuts[k];
            }
            bAny = true;
        }
    }
}

namespace kvplangeometry
{
// For a line of family 5, variant 18, any member cuts. Other lines are cut by family 8 and by
// family 5, variant 18.
bool bCutsLine(const CRTruss& member, short nFamily, short nVariant)
{
    const short f = member.m_Type.m_nFamily, v = member.m_Type.m_nVariant;
    if (nFamily == 5 && nVariant == 18)
        return true;
    return f == 8 || (f == 5 && v == 18);
}
} // namespace kvplangeometry

void vFitLineBetweenJoists(short nFamily, short nVariant, CGPointArray& aLine)
{
    if (aLine.GetSize() != 2)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Distances below are measured from the original ends, so copies are kept while aLine changes.
    const CGPoint s = aLine[0], e = aLine[1];
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    for (INT_PTR m = 0; m < aAll.GetSize(); ++m)
    {
        CRTruss* pMember = aAll.pGetTruss(m);
        if (pMember == nullptr || !kvplangeometry::bCutsLine(*pMember, nFamily, nVariant))
            continue;
        CGPoint f0, f1, g0, g1, o, u;
        pMember->GetSidePnt(f0, -1, 0, 0);
        pMember->GetSidePnt(f1, -1, 1, 0);
        pMember->GetSidePnt(g0, -1, 0, 2);
        pMember->GetSidePnt(g1, -1, 1, 2);
        bool bO = bIntersectSegments(s, e, f0, f1, o);
        bool bU = bIntersectSegments(s, e, g0, g1, u);
        if (!bO && !bU)
            continue;
        // After this o is the crossing nearer s and u the one nearer e, whichever way the member
        // was drawn.
        if (o.dDist(s) > u.dDist(s) && u.dDist(e) > o.dDist(e))
        {
            std::swap(o, u);
            std::swap(bO, bU);
        }
        for (INT_PTR i = 0; i + 1 < aLine.GetSize(); i += 2)
        {
            const CGPoint p = aLine[i];
            // A piece that starts inside the member is pushed out to its far side u, and one that
            // ends inside is pulled back to o. With a member from 400 to 450, a start at 420 moves
            // to 450.
            if (!(o.dDist(e) < p.dDist(e)) && p.dDist(e) > u.dDist(e))
                aLine[i] = u;
            const CGPoint q = aLine[i + 1];
            if (!(u.dDist(s) < q.dDist(s)) && q.dDist(s) > o.dDist(s))
                aLine[i + 1] = o;
        }
        if (bO && bU)
            for (INT_PTR i = 0; i + 1 < aLine.GetSize(); i += 2)
                if (!(o.dDist(s) < aLine[i].dDist(s)) && !(u.dDist(e) < aLine[i + 1].dDist(e)))
                {
                    aLine.InsertAt(i + 1, o);
                    aLine.InsertAt(i + 2, u);
                    break;
                }
    }
    // Trimming can leave slivers or pieces whose start has passed their end. Going backwards keeps
    // RemoveAt from shifting pairs still to be checked, and the result may be empty.
    for (INT_PTR i = (aLine.GetSize() / 2 - 1) * 2; i >= 0; i -= 2)
        if (aLine[i].dDist(aLine[i + 1]) < 1.0 || aLine[i].dDist(s) > aLine[i + 1].dDist(s))
            aLine.RemoveAt(i, 2);
}

void vMoveTrussThrough(CRTruss* pTruss, const CGPoint& p)
{
    if (pTruss == nullptr)
        return;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    const double d = extent.dDistToLine(p);
    const double dAngle = pTruss->dGetAngle();
    // The distance carries no side, so the side of p decides the direction: left of the line is
    // the angle plus 90, otherwise minus 90.
    const double dDir = bIsLeftOfLine(extent.m_ptStart, extent.dGetAngle(), p) ? dAngle + 90.0 : dAngle - 90.0;
    for (int i = 0; i < 2; ++i)
    {
        CGPoint ptMoved;
        vPolarPnt(pTruss->m_Pnt[i], d, dDir, ptMoved);
        // The shift is in plan only, so the end keeps its former height.
        ptMoved.z = pTruss->m_Pnt[i].z;
        pTruss->vSetPnt(i, ptMoved);
    }
    // The extent line comes from the plan outline, which must follow.
    pTruss->m_bPlanOutlineValid = 0;
}

// Needs a list without null entries and leaves it sorted. With two trusses nothing moves and no
// load spacing is set.
void vSpreadEvenly(CRTrussAr& aTrusses)
{
    const INT_PTR n = aTrusses.GetSize();
    if (n < 2)
        return;
    const double dAngle = aTrusses.pGetTruss(0)->dGetAngle();
    // Sorting comes first because the first and last entries are taken as the outer trusses, which
    // stay in place.
    vSortTrussesAlongAngle(aTrusses, dAngle - 90.0);
    CGLine first, last;
    aTrusses.pGetTruss(0)->GetExtentLine(first);
    aTrusses.pGetTruss(n - 1)->GetExtentLine(last);
    const double d = first.dDistToLine(last.m_ptStart) / double(n - 1);
    // Positions use the exact step, loads the rounded one. Four trusses with 1850 between the
    // outer two stand 616.67 apart and carry 650 at a module of 50.
    const double m = nRoundToModule(d);
    for (INT_PTR i = 1; i + 1 < n; ++i)
    {
        CGPoint p;
        vPolarPnt(first.m_ptStart, double(i) * d, dAngle - 90.0, p);
        vMoveTrussThrough(aTrusses.pGetTruss(i), p);
        aTrusses.pGetTruss(i)->vSetLoadCC(m);
    }
}
