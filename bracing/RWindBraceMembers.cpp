// The wind brace members along the face of a truss in one bay, and the end
// beams that close the bay at both ends of its wall line.
#include "bracing/RWindBraceGeometry.h"

#include "app/KapDoc.h"
#include "bracing/RGeneratedTrusses.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussPlanGeometry.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvwindmembers
{
constexpr short nLinkCode = 2;
constexpr double dOnSegmentTolerance = 0.05;
constexpr double dFoldTolerance = 0.1;

CRTruss* pAddMember(CKapDoc* pDoc, int nType, const CGPoint& p0, const CGPoint& p1, short nSide, double dWidth)
{
    auto* pMember = new CRTruss(pDoc, nType);
    pMember->vSetPnt(0, p0);
    pMember->vSetPnt(1, p1);
    pMember->m_nRefLine = nSide;
    vSetPlacementRefs(pMember, 1, 1);
    // A bracing member's plan width is its width value, not its timber.
    pMember->m_dLadderSpacing = dWidth;
    pMember->vAdd(pDoc);
    return pMember;
}

// Where the ridge crosses the bay line; the middle of the line without a roof
// ridge over it.
CGPoint ptRidgeOnLine(CKapDoc* pDoc, const CGPoint& c, const CGPoint& e)
{
    CGPoint q = c.GetMid(e);
    CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, q);
    CRRoofSurfaceLine* pTop = pSurface != nullptr ? pGetTopHorizontalLine(pSurface) : nullptr;
    if (pTop == nullptr)
        return q;
    CGPoint r, s;
    pTop->vGetPnts(r, s);
    const double z = q.z;
    // Beyond the segments too: only the crossing of the two lines counts.
    bIntersectSegments(c, e, r, s, q);
    q.z = z;
    return q;
}
} // namespace kvwindmembers

double dRidgeDistanceInPlan(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptQ, double d)
{
    const CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, ptA.GetMid(ptQ));
    return pSurface != nullptr ? d * dCosDeg(pSurface->m_dPlaneAngle) : d;
}

void vCreateWindBraceMembers(CKapDoc* pDoc, int nWindBraceType, int nChord, double dRidgeDistance, CRTruss* t1,
                             CRTruss* t2, CRTrussAr& aListA, CRTrussAr& aListB)
{
    using namespace kvwindmembers;
    CGLine L1, L2;
    t1->GetExtentLine(L1);
    t2->GetExtentLine(L2);
    const CGPoint s = L2.m_ptStart;
    const bool bNextLeft = L1.bIsLeft(s);
    const double a = L1.dGetAngle() + (bNextLeft ? 90.0 : -90.0);
    CGPoint c = ptPolarPnt(L1.m_ptStart, t1->dGetThickness() / 2.0, a);
    CGPoint e = ptPolarPnt(L1.m_ptEnd, t1->dGetThickness() / 2.0, a);
    CGLine wallLine, extended;
    vFitLineToWalls(pDoc, c, e, dKeptWindOverhang(), wallLine, extended, t1);
    c = extended.m_ptStart;
    e = extended.m_ptEnd;
    const short nSide = bNextLeft ? 0 : 2;
    const double dGap = L1.dDistToLine(s) - t2->dGetThickness() / 2.0 - t1->dGetThickness() / 2.0;

    if (nChord == 1)
    {
        CRTruss* pMember = pAddMember(pDoc, nWindBraceType, c, e, nSide, dGap);
        vSetTrussEndLevels(pMember, c.z, e.z);
        aListA.Add(pMember);
        return;
    }
    vCreateEndBeams(pDoc, t1, t2, wallLine, aListA);
    const CGPoint q = ptRidgeOnLine(pDoc, c, e);
    CRTruss* M1 = nullptr;
    CRTruss* M2 = nullptr;
    if (!bPntOnSegment(e, q, c, dOnSegmentTolerance))
    {
        const CGPoint ptStop = ptPolarPnt(q, dRidgeDistanceInPlan(pDoc, c, q, dRidgeDistance), dGetAngle(q, c));
        M1 = pAddMember(pDoc, nWindBraceType, c, ptStop, nSide, dGap);
        aListA.Add(M1);
    }
    if (!bPntOnSegment(c, q, e, dOnSegmentTolerance))
    {
        const CGPoint ptStop = ptPolarPnt(q, dRidgeDistanceInPlan(pDoc, e, q, dRidgeDistance), dGetAngle(q, e));
        M2 = pAddMember(pDoc, nWindBraceType, e, ptStop, short(2 - nSide), dGap);
        aListA.Add(M2);
    }
    vCreateKBracing(pDoc, t1, t2, M1, M2, aListB);
}

void vCreateEndBeams(CKapDoc* pDoc, CRTruss* t1, CRTruss* t2, const CGLine& line, CRTrussAr& aList)
{
    aList.Add(pCreateBeamBetween(pDoc, t1, t2, line.m_ptStart));
    aList.Add(pCreateBeamBetween(pDoc, t1, t2, line.m_ptEnd));
}

CRTruss* pCreateBeamBetween(CKapDoc* pDoc, CRTruss* t1, CRTruss* t2, const CGPoint& P)
{
    using namespace kvwindmembers;
    CRTruss* pBeam = pNewGeneratedMember(pDoc, 2, 0);
    CGLine line;
    GetShiftedFootLine(line, t1, t2, P, rKeptWindBraceValues().dBeamOffset);
    pBeam->vSetPnt(0, line.m_ptStart);
    pBeam->vSetPnt(1, line.m_ptEnd);
    pBeam->vSetEndLink(0, t1, nLinkCode);
    pBeam->vSetEndLink(1, t2, nLinkCode);
    pBeam->vUpdateGeometry(pDoc);
    pBeam->GetLine(line);

    double dLevel = 0.0;
    if (const CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, *pBeam->pGetPnt(0)))
    {
        const CGPoint ptMid = line.GetMidPnt();
        const bool bLeft = bIsLeftOfLine(ptMid, line.dGetAngle(), P);
        dLevel = dGetBeamLevelUnderRoof(pDoc, pSurface, line, pBeam->dGetThickness(), bLeft);
        pBeam->m_Dimensions.vSetDim(2, int(dLevel - P.z));
    }
    else
        // The depth of the entry: its id is no length.
        dLevel = P.z + pBeam->m_Dimensions.nGetDimAt(2);
    vSetTrussEndLevels(pBeam, dLevel, dLevel);

    CGLine L2;
    vOrientBeam(pBeam, t2->GetExtentLine(L2).GetMidPnt());
    pBeam->vAdd(pDoc);
    return pBeam;
}

void vOrientBeam(CRTruss* pBeam, const CGPoint& ptMidOfSecond)
{
    CGLine line;
    pBeam->GetLine(line);
    const short nSide = line.bIsLeft(ptMidOfSecond) ? 0 : 2;
    pBeam->m_nRefLine = nSide;
    // The label reads the right way up: on a beam whose angle already reads
    // so it goes to the other side of the beam.
    const double a = line.dGetAngle();
    const bool bReads = std::fabs(dFoldAngle(a) - a) < kvwindmembers::dFoldTolerance;
    vSetPlacementRefs(pBeam, 1, bReads ? short(2 - nSide) : nSide);
}
