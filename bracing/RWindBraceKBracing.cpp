// K bracing: members across a wind-braced bay along the bracing webs the truss
// design program reported for the bay's first truss.
#include "bracing/RWindBraceGeometry.h"

#include "app/KapDoc.h"
#include "bracing/BracingTables.h"
#include "bracing/RGeneratedTrusses.h"
#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/WallGeometry.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvkbracing
{
constexpr int nWebOffsetSetting = 132;
// Edges this close in direction are the two faces of one chord.
constexpr double dSameChordAngle = 15.0;
// A crossing must lie at least this much further out to count as the other face. This keeps out
// the near crossing itself and a second edge met at the same corner.
constexpr double dFarFaceMinGap = 1.0;

// Compares directions without regard to sense, for angles within one turn. With tolerance 15, 2
// and 178 match (176 is near 180), and so do 2 and 359 (357 is near 360).
bool bNearHalfTurns(double a1, double a2, double dTol)
{
    const double d = std::fabs(a1 - a2);
    return d <= dTol || std::fabs(d - 180.0) <= dTol || std::fabs(d - 360.0) <= dTol;
}

struct CChordCrossing
{
    double t = 0.0;
    CGPoint pt;
    double dEdgeAngle = 0.0;
};

// Every chord edge the infinite line crosses, with the signed distance of the
// crossing from the line's start.
void vGetChordCrossings(const CGLine& line, const CRTrussPolygonAr& aPolygons, CArray<CChordCrossing>& aOut)
{
    const double a = line.dGetAngle();
    const double ca = dCosDeg(a), sa = dSinDeg(a);
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
    {
        const CRTrussPolygon& polygon = *aPolygons[i];
        // Other kinds of polygon are not treated as chords, so their edges never stop or extend a
        // line.
        if (!polygon.bIsKind1To4())
            continue;
        for (INT_PTR k = 0; k < polygon.GetSize(); ++k)
        {
            const CGPoint q = polygon[k];
            const CGPoint r = polygon.GetNextPnt(k);
            // An edge of no length has no direction to intersect with.
            if (q.bNear2D(r))
                continue;
            CGPoint x;
            if (iIntersectDirsPnt(line.m_ptStart, a, q, dGetAngle(q, r), x) == 0 || !bPntOnSegment(q, r, x, 0.001))
                continue;
            CChordCrossing crossing;
            // Projection on the line's direction: negative behind the start, positive ahead of it.
            // For a line at 90 degrees from (0, 0), a crossing at (0, -5) gives -5.
            crossing.t = (x.x - line.m_ptStart.x) * ca + (x.y - line.m_ptStart.y) * sa;
            crossing.pt = x;
            crossing.dEdgeAngle = dGetAngle(q, r);
            aOut.Add(crossing);
        }
    }
}

// The far face of the chord whose near face the line crosses at `near`: the
// nearest crossing further out on the same side along an edge of like
// direction.
bool bFarFace(const CArray<CChordCrossing>& aCrossings, const CChordCrossing& near, CGPoint& ptOut)
{
    CGMinValue<double, CGPoint> best;
    for (INT_PTR i = 0; i < aCrossings.GetSize(); ++i)
    {
        const CChordCrossing& c = aCrossings[i];
        // For a near crossing at 100 on an edge at 0 degrees, one at 145 on an edge at 180 is
        // accepted, while one at 145 on an edge at 90 is passed over.
        if ((c.t < 0.0) != (near.t < 0.0) || std::fabs(c.t) < std::fabs(near.t) + dFarFaceMinGap ||
            !bNearHalfTurns(c.dEdgeAngle, near.dEdgeAngle, dSameChordAngle))
            continue;
        best.vConsider(std::fabs(c.t), c.pt);
    }
    // ptOut is left alone when no face is found; GetLineToChordFaces relies on this to keep the
    // original end.
    if (best.bIsSet())
        ptOut = best.GetItem();
    return best.bIsSet();
}

double dStation(const CGPoint& ptOrigin, double dAngle, const CGPoint& p)
{
    return (p.x - ptOrigin.x) * dCosDeg(dAngle) + (p.y - ptOrigin.y) * dSinDeg(dAngle);
}

// The lower end of a member by its end levels; end 0 when they are equal.
int nLowerEnd(const CRTruss* pMember) { return pMember->m_dEndHeight[1] < pMember->m_dEndHeight[0] ? 1 : 0; }
} // namespace kvkbracing

CGLine GetLineToChordFaces(const CGLine& line, const CRTrussPolygonAr& aPolygons, bool* pbStartMoved, bool* pbEndMoved)
{
    using namespace kvkbracing;
    CArray<CChordCrossing> aCrossings;
    vGetChordCrossings(line, aPolygons, aCrossings);
    CGMaxValue<double, INT_PTR> behind;
    CGMinValue<double, INT_PTR> ahead;
    for (INT_PTR i = 0; i < aCrossings.GetSize(); ++i)
    {
        // The largest negative and the smallest positive distance are the edges nearest the start
        // on either side. Both are measured from the start, not from the line's end; a crossing
        // exactly at the start counts for neither.
        if (aCrossings[i].t < 0.0)
            behind.vConsider(aCrossings[i].t, i);
        else if (aCrossings[i].t > 0.0)
            ahead.vConsider(aCrossings[i].t, i);
    }
    CGLine result = line;
    const bool bStartMoved = behind.bIsSet() && bFarFace(aCrossings, aCrossings[behind.GetItem()], result.m_ptStart);
    const bool bEndMoved = ahead.bIsSet() && bFarFace(aCrossings, aCrossings[ahead.GetItem()], result.m_ptEnd);
    if (pbStartMoved != nullptr)
        *pbStartMoved = bStartMoved;
    if (pbEndMoved != nullptr)
        *pbEndMoved = bEndMoved;
    return result;
}

// Works on two parallel lines, the web edge and its copy moved by dOffset, so that the result
// covers the reach of both at the chords. Where both lines reach a chord's far face at the upper
// end, that end is then cut back by dThickness.
CGLine GetWebLineInTruss(const CRWeb& web, const CRTrussPolygonAr& aPolygons, double dThickness, double dOffset)
{
    using namespace kvkbracing;
    // The web's ends are stored with the height in z; the polygons use y.
    const CGPoint p1(web.ptStart.x, web.ptStart.z, 0.0);
    const CGPoint p2(web.ptEnd.x, web.ptEnd.z, 0.0);
    const CGLine W0 = GetNearestParallelEdge(p1, p2, aPolygons);
    const CGLine W1 = W0.GetMovedPolar(dOffset, W0.dGetAngle() + 90.0);
    bool bF0Start = false, bF0End = false, bF1Start = false, bF1End = false;
    const CGLine F0 = GetLineToChordFaces(W0, aPolygons, &bF0Start, &bF0End);
    const CGLine F1 = GetLineToChordFaces(W1, aPolygons, &bF1Start, &bF1End);
    const int u = p2.y > p1.y ? 1 : 0;
    // Only the web's upper end decides: both lines must have been carried to a far face there.
    const bool bCut = u == 1 ? (bF0End && bF1End) : (bF0Start && bF1Start);

    CGPoint A = F0.m_ptStart, B = F0.m_ptEnd;
    CGPoint ptFoot;
    // A foot outside F0 means the moved line reaches further, so F0 is lengthened to it. The lower
    // end is always treated so, the upper end only when it will be cut.
    if ((u == 1 || bCut) && !bGetFootPntOnSegment(F0.m_ptStart, F0.m_ptEnd, F1.m_ptStart, ptFoot))
        A = ptFoot;
    if ((u == 0 || bCut) && !bGetFootPntOnSegment(F0.m_ptStart, F0.m_ptEnd, F1.m_ptEnd, ptFoot))
        B = ptFoot;
    if (bCut)
    {
        CGPoint x;
        if (A.y > B.y)
        {
            // m runs along the chord face from one line to the other, and the offset goes square
            // to it, back into the truss. With a level face at height 3000 and thickness 45, a
            // vertical web ends at 2955. The other branch mirrors the sign because the upper end
            // is then the line's end.
            const double m = dGetAngle(F0.m_ptStart, F1.m_ptStart);
            if (F0.bIntersectRay(ptPolarPnt(A, dThickness, m - 90.0), m, x))
                A = x;
        }
        else
        {
            const double m = dGetAngle(F0.m_ptEnd, F1.m_ptEnd);
            if (F0.bIntersectRay(ptPolarPnt(B, dThickness, m + 90.0), m, x))
                B = x;
        }
    }
    return CGLine(A, B);
}

// Compares the K member with the wind brace member it belongs to: M1 if the middle of K has a foot
// on it, otherwise M2. K needs turning when that member's lower end is not on its left. The end
// levels of M1 and M2 must be up to date before the call.
bool bKMemberNeedsReverse(CRTruss* pK, CRTruss* M1, CRTruss* M2)
{
    CGLine lineK;
    pK->GetLine(lineK);
    CRTruss* M = M1;
    if (M1 == nullptr)
        M = M2;
    else if (M2 != nullptr)
    {
        CGLine line1;
        CGPoint ptFoot;
        if (!M1->GetLine(line1).bGetFootPnt(lineK.GetMidPnt(), ptFoot))
            M = M2;
    }
    if (M == nullptr)
        return false;
    return !lineK.bIsLeft(*M->pGetPnt(short(kvkbracing::nLowerEnd(M))));
}

void vCreateKBracing(CKapDoc* pDoc, CRTruss* t1, CRTruss* t2, CRTruss* M1, CRTruss* M2, CRTrussAr& aListB)
{
    using namespace kvkbracing;
    if (M1 == nullptr && M2 == nullptr)
        return;
    CRWebAr aWebs;
    vReadBraceWebs(pDoc->strGetZqiPath(t1->m_strDesignName), aWebs);
    struct CWebsOwner
    {
        // Frees the webs on each way out of the function. The polygons have no such owner and are
        // released by the last call, so a return added after they are read must release them too.
        CRWebAr& a;
        ~CWebsOwner()
        {
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                delete a[i];
        }
    } websOwner{aWebs};
    if (aWebs.GetSize() == 0)
        return;
    CRTrussPolygonAr aPolygons;
    vReadTrussPolygons(t1->GetDesignFileName(pDoc), aPolygons);
    // nLowerEnd compares these end levels when the K members are oriented, so they are set before
    // the loop.
    for (CRTruss* M : {M1, M2})
        if (M != nullptr)
            M->vUpdateEndLevelsFromRoof(pDoc);

    CGLine L1, L2;
    t1->GetExtentLine(L1);
    t2->GetExtentLine(L2);
    const double dAngle1 = t1->dGetAngle();
    CGPoint O;
    t1->GetDesignOriginOnCentre(O);
    const double n = L1.dGetNormalAngle(L2.m_ptStart);
    CRFormats* pFormats = pDoc->pGetFormats();
    const int nKType = pFormats != nullptr ? pFormats->nGetFlatIndex(4, 2) : 0;
    // At least one of the two exists, by the check at the top.
    const double dThickness = (M1 != nullptr ? M1 : M2)->dGetThickness();
    const double dOffset = pDoc->dGetCommonReal(nWebOffsetSetting);
    const bool bSecondLeft = L1.bIsLeft(L2.m_ptStart);

    for (INT_PTR i = 0; i < aWebs.GetSize(); ++i)
    {
        const CRWeb& web = *aWebs[i];
        if (web.nCount == 0)
            continue;
        CGLine w = GetWebLineInTruss(web, aPolygons, dThickness, dOffset);
        // From here on the start is the lower end, which gives the level and plan position. The
        // swap is remembered because it also changes the side of the reference line.
        const bool bSwapped = w.m_ptEnd.y < w.m_ptStart.y;
        if (bSwapped)
            w = w.GetReversed();
        // The web's x is a distance along the truss from its design origin, its y a height above
        // that origin.
        const CGPoint A = ptPolarPnt(O, w.m_ptStart.x, dAngle1);
        const double hA = O.z + w.m_ptStart.y;
        CGPoint B;
        // Goes straight across from A to the line through the second truss, taken as parallel to
        // the first.
        iIntersectDirsPnt(A, n, L2.m_ptStart, n + 90.0, B);
        B.z = A.z;
        const CGPoint A1 = ptPolarPnt(A, t1->dGetThickness() / 2.0, n);
        const CGPoint B1 = ptPolarPnt(B, t2->dGetThickness() / 2.0, n + 180.0);

        auto* pK = new CRTruss(pDoc, nKType);
        pK->vSetPnt(0, A1);
        pK->vSetPnt(1, B1);
        // Unswapped gives 2 and swapped 0; a second truss on the left exchanges the two.
        short nSide = bSwapped ? 0 : 2;
        if (bSecondLeft)
            nSide = short(2 - nSide);
        pK->m_nRefLine = nSide;
        vSetPlacementRefs(pK, 1, 1);
        // The web's length becomes the member's width value, since K itself runs across the bay
        // and not along the web.
        pK->m_dLadderSpacing = w.dLength2D();
        pK->vSetEndState(0, 2);
        pK->vSetEndState(1, 2);
        // The rotation is the web's lean from upright: a vertical web gives 0, one at 60 degrees
        // gives -30. With the start at the lower end it stays between -90 and 90.
        pK->vSetRotation(dGetAngle(w.m_ptStart, w.m_ptEnd) - 90.0);
        vSetTrussLevel(pK, hA);
        // Needs both end points set, and turns the member before it enters the document.
        if (bKMemberNeedsReverse(pK, M1, M2))
            pK->vReverse();
        pK->vAdd(pDoc);
        aListB.Add(pK);
    }
    vDeleteTrussPolygons(aPolygons);
}
