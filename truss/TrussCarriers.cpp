// The members that carry a hip-end member: the bearing member under its
// bottom chord, the member its top chord crosses, the first and second
// carriers of a diagonal hip; and the crossings, bearing lengths, design
// axis, roof surface and bearings these searches measure with.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "designlink/TrussDesignQueries.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvcarrier
{
// Direction in plan; z plays no part.
double dDir(const CGPoint& p, const CGPoint& q) { return kvdeg::dDirOfDelta(q.x - p.x, q.y - p.y); }

// Crossing of two segments, or of their lines when the crossing lies within
// the tolerance of both.
bool bCrossNear(const CGPoint& a0, const CGPoint& a1, const CGPoint& b0, const CGPoint& b1, double dTol, CGPoint& x)
{
    if (bIntersectSegments(a0, a1, b0, b1, x))
        return true;
    // The crossing of the extended lines stays in y until it has passed both segment tests, so x
    // is not set to a far-off point from here.
    CGPoint y;
    if (iIntersectDirsPnt(a0, dDir(a0, a1), b0, dDir(b0, b1), y) == 0)
        return false;
    if (!bPntOnSegment(a0, a1, y, dTol) || !bPntOnSegment(b0, b1, y, dTol))
        return false;
    x = y;
    return true;
}

bool bIsLinkedTo(const CRTruss& truss, const CRTruss* pOther)
{
    for (INT_PTR i = 0; i < truss.m_aLinkedTrusses.GetSize(); ++i)
        if (truss.m_aLinkedTrusses.pGetTruss(i) == pOther)
            return true;
    return false;
}
}

// Measures on the two opposite edges r[0]-r[3] and r[1]-r[2] of this member's rectangle: ptA
// belongs to the first, ptB to the second. bExtent chooses the extent rectangle instead of the
// base one.
void CRTruss::vGetFaceCrossings(CRTruss* pOther, bool bExtent, CGPoint& ptA, CGPoint& ptB)
{
    CGPoint r[4];
    if (bExtent)
        GetExtentRect(r);
    else
        GetBaseRect(r);
    pOther->GetSideCrossing(ptA, r[0], r[3], r[0]);
    pOther->GetSideCrossing(ptB, r[1], r[2], r[1]);
}

void CRTruss::GetDesignAxis(CGPoint& ptOrigin, CGPoint& ptSecond, int nOriginMode)
{
    GetDesignOrigin(ptOrigin, short(nOriginMode), -1);
    // A length of at least 1 keeps the two points apart, so the axis has a direction even for a
    // member of length 0.
    ptSecond = ptPolarPnt(ptOrigin, std::max(dGetLength(), 1.0), dGetAngle());
}

// The two edges of this member meet a skew pOther at different distances along the design line.
// With 80 and 120, bShort gives 80, otherwise 120.
double CRTruss::dGetBearingLength(CRTruss* pOther, bool bShort)
{
    CGPoint a, b;
    vGetFaceCrossings(pOther, false, a, b);
    const double da = dGetDistOnDesignLine(a), db = dGetDistOnDesignLine(b);
    return bShort ? std::min(da, db) : std::max(da, db);
}

// Returns the bearing member whose crossing lies nearest to end 0, or null. The result depends on
// the order of pTrusses as well as on distance.
CRTruss* CRTruss::pFindBearingTruss(CRTrussAr* pTrusses)
{
    if (pTrusses == nullptr)
        return nullptr;
    CKapDoc* pDoc = pGetActiveDoc();
    const double dMin = dGetMinBearingDist(pDoc, *this);
    const CGLine line(m_Pnt[0], m_Pnt[1]);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        if (t == this)
        {
            // Members listed before this one take precedence: if one of them bears, the search
            // ends here. Those listed after it are looked at only when none before it did, even if
            // one of them would lie nearer.
            if (pBest != nullptr)
                break;
            continue;
        }
        // A member bears on its own storey's trusses: while storeys are kept
        // apart one of the floor below crossing it in plan carries nothing.
        if (t == nullptr || t == pGetEndObject(0) || (pDoc != nullptr && !pDoc->bOnOneStorey(this, t)))
            continue;
        const int nIndex = t->nGetTypeIndex();
        CGPoint x;
        bool bCounts = false;
        if (nIndex == 0 || nIndex == 1 || nIndex == 2 || nIndex == 5 || nIndex == 7)
        {
            // Crossings closer to end 0 than the minimum bearing distance do not count.
            bCounts = bCrossesTruss(line, *t, x) && m_Pnt[0].dDist(x) >= dMin;
            if (bCounts && nIndex == 2)
            {
                // A diagonal hip only bears a member whose end 1 does not hang on another hip.
                CRObject* pEnd1 = pGetEndObject(1);
                // The cast gives null for an end object that is not a truss. Such an end then
                // passes only with an end code of 100 or more, or when the object is t itself.
                const CRTruss* pEndTruss = dynamic_cast<const CRTruss*>(pEnd1);
                bCounts = nGetEndCode(1) >= 100 || pEnd1 == nullptr || pEnd1 == t ||
                          (pEndTruss != nullptr && !pEndTruss->m_Type.bIsDiagonalHipOrHipboard());
            }
        }
        else if ((nIndex == 3 || nIndex == 8) && !kvcarrier::bIsLinkedTo(*this, t))
        {
            CGPoint a, b;
            // These types are met along the line between their outer support points, not along
            // their axis.
            bCounts = t->bGetOuterSupportPnts(a, b) && kvcarrier::bCrossNear(m_Pnt[0], m_Pnt[1], a, b, 0.05, x) &&
                      m_Pnt[0].dDist(x) >= dMin;
            // A crossing reached only through the tolerance must also lie on t's own axis.
            if (bCounts && !bIntersectSegments(m_Pnt[0], m_Pnt[1], a, b, x))
                bCounts = bPntOnSegment(t->m_Pnt[0], t->m_Pnt[1], x, 0.05);
        }
        if (!bCounts)
            continue;
        const double d = m_Pnt[0].dDist(x);
        // A later member must be at least 0.05 nearer to replace the best, so near ties stay with
        // the earlier one: against 1000.00, 999.97 loses and 999.90 wins.
        if (pBest == nullptr || d <= dBest - 0.05)
        {
            pBest = t;
            dBest = d;
        }
    }
    return pBest;
}

// Takes the first match in list order, not the nearest. Only members listed after this one are
// tried, so of two crossing members just the earlier can find the other. ptA and ptB are written
// only when true is returned.
bool CRTruss::bFindCrossingTruss(CRTrussAr* pTrusses, CGPoint& ptA, CGPoint& ptB)
{
    if (pTrusses == nullptr)
        return false;
    CKapDoc* pDoc = pGetActiveDoc();
    CGPoint s0, s1;
    GetOutlineEndPnt(s0, 0, 1);
    GetOutlineEndPnt(s1, 1, 1);
    bool bAfter = false;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        if (t == this)
        {
            bAfter = true;
            continue;
        }
        // The floor below's joists under the member in plan cut no chamfer
        // into it while storeys are kept apart.
        if (!bAfter || t == nullptr || kvcarrier::bIsLinkedTo(*this, t) || (pDoc != nullptr && !pDoc->bOnOneStorey(this, t)))
            continue;
        const short f = t->m_Type.m_nFamily, v = t->m_Type.m_nVariant;
        // Within family 0 the variants 3, 4 and 8 are left out; families 1 to 4, 9 and 10 are left
        // out whole.
        const bool bCandidate = (f == 0 && v != 3 && v != 4 && v != 8) || (f >= 5 && f <= 8) || f > 10;
        CGPoint x;
        if (!bCandidate || !bIntersectSegments(s0, s1, t->m_Pnt[0], t->m_Pnt[1], x))
            continue;
        // A crossing within 0.4 of either end is a member meeting the end, not one passing across.
        if (x.dDist(m_Pnt[0]) < 0.4 || x.dDist(m_Pnt[1]) < 0.4)
            continue;
        vGetFaceCrossings(t, false, ptA, ptB);
        return true;
    }
    return false;
}

// Returns the family 0 member crossed nearest to end 0, leaving out crossings less than 100 from
// it. Unlike in pFindBearingTruss, the position in the list matters only for near ties.
CRTruss* CRTruss::pFindHipCarrier()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    const CGLine line(m_Pnt[0], m_Pnt[1]);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        if (t == nullptr || t == this || t->m_Type.m_nFamily != 0 || !pDoc->bOnOneStorey(this, t))
            continue;
        const short v = t->m_Type.m_nVariant;
        // Variants 0 and 7 count only when end 1 is attached to them; merely crossing one is not
        // enough.
        if ((v == 0 || v == 7) && pGetEndObject(1) != t)
            continue;
        CGPoint x;
        bool bCounts = false;
        if (v == 0 || v == 1 || v == 5 || v == 7)
            bCounts = bCrossesTruss(line, *t, x);
        else if (v == 3 || v == 8)
        {
            CGPoint a, b;
            // With outer support points the segments must truly cross. Without them end 1 must lie
            // on t's axis, and the crossing may then miss either segment by up to 0.05.
            if (t->bGetOuterSupportPnts(a, b))
                bCounts = bIntersectSegments(a, b, m_Pnt[0], m_Pnt[1], x);
            else
                bCounts = bPntOnSegment(t->m_Pnt[0], t->m_Pnt[1], m_Pnt[1], 0.05) &&
                          kvcarrier::bCrossNear(t->m_Pnt[0], t->m_Pnt[1], m_Pnt[0], m_Pnt[1], 0.05, x);
        }
        if (!bCounts)
            continue;
        const double d = m_Pnt[0].dDist(x);
        if (d < 100.0)
            continue;
        if (pBest == nullptr || d < dBest - 0.1)
        {
            pBest = t;
            dBest = d;
        }
    }
    return pBest;
}

// Looks for another member that meets pCarrier within the stretch this member covers on it, a to
// b. pCarrier is the first carrier, already found.
CRTruss* CRTruss::pFindSecondHipCarrier(CRTruss* pCarrier)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pCarrier == nullptr)
        return nullptr;
    CGPoint a, b;
    vGetFaceCrossings(pCarrier, false, a, b);
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* t = pTrusses->pGetTruss(i);
        if (t == nullptr || t == this || t == pCarrier || t->m_Type.m_nFamily != 0 || !pDoc->bOnOneStorey(this, t))
            continue;
        const short v = t->m_Type.m_nVariant;
        if (v != 2 && v != 3 && v != 8)
            continue;
        CGPoint c0, c1;
        t->vGetFaceCrossings(pCarrier, false, c0, c1);
        const bool b0 = bPntOnSegment(a, b, c0, 0.05), b1 = bPntOnSegment(a, b, c1, 0.05);
        // The crossing nearer to end 0 of this member decides. If c0 is 300 away and c1 350, t
        // counts when c0 lies between a and b, and fails when only c1 does.
        const bool bNearer0 = c0.dDist(m_Pnt[0]) <= c1.dDist(m_Pnt[0]);
        if (!((b0 && b1) || (bNearer0 ? b0 : b1)))
            continue;
        // Distance runs between the two start points, not to a crossing; on a tie the earlier
        // member stays.
        const double d = t->m_Pnt[0].dDist(m_Pnt[0]);
        if (pBest == nullptr || d < dBest)
        {
            pBest = t;
            dBest = d;
        }
    }
    return pBest;
}
