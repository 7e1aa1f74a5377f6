// An opening measured and placed along the truss its dormer stands on, and
// the infill section between its side trusses.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "floor/RInfillSection.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace kvopeningalong
{
constexpr double dAgainst = 0.0005;
constexpr double dOnExtent = 0.05;
constexpr double dSideLength = 1000.0;

// The distance along the line from its start of the point's foot.
double dAlong(const CGLine& line, const CGPoint& p)
{
    const double dLength = line.dLength2D();
    if (dLength <= 0.0)
        return 0.0;
    // The result is signed and not clamped: a foot before the start gives a negative distance, one
    // past the end more than the line's length.
    return ((p.x - line.m_ptStart.x) * (line.m_ptEnd.x - line.m_ptStart.x)
            + (p.y - line.m_ptStart.y) * (line.m_ptEnd.y - line.m_ptStart.y))
           / dLength;
}
} // namespace kvopeningalong

CRInfillSection* CROpening::pGetInfillSection(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    // The section is one of the opening's storey: while storeys are kept
    // apart the trusses of another floor beside it in plan are no sides.
    CRTrussAr aTrusses;
    pDoc->vGetTrussesOnLayerOf(this, aTrusses);
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    vGetSideTrussesByWidth(aTrusses, pLeft, pRight);
    if (pLeft == nullptr || pRight == nullptr)
        return nullptr;
    // The search looks only in the left truss's list, from its end, so the last entry that also
    // uses the right truss wins.
    for (INT_PTR i = pLeft->m_arInfillSections.GetSize() - 1; i >= 0; --i)
        if (CRInfillSection* pSection = pLeft->m_arInfillSections[i]; pSection != nullptr && pSection->bUsesTruss(pRight))
            return pSection;
    return nullptr;
}

void CROpening::vMeasureAlongTruss(CKapDoc* pDoc, CRTruss* pTruss, double& dStart, double& dEnd, double& dNear,
                                   double& dFar, double& dOffset, bool& bFromStart)
{
    using namespace kvopeningalong;
    // Everything is reset first, so a null truss or an outline of fewer than four corners leaves
    // zeros and bFromStart true.
    dStart = dEnd = dNear = dFar = dOffset = 0.0;
    bFromStart = true;
    if (pTruss == nullptr || m_Outline.GetSize() < 4)
        return;
    CGLine E;
    pTruss->GetExtentLine(E);
    // Without design joints the extent line's ends bound the truss.
    dStart = 0.0;
    dEnd = E.dLength2D();
    CGPoint pt0, pt1;
    bool bFound0 = false, bFound1 = false;
    pTruss->bFindEndJoints(pDoc, pt0, bFound0, pt1, bFound1);
    if (bFound0)
        dStart = dAlong(E, pt0);
    if (bFound1)
        dEnd = dAlong(E, pt1);
    CGPointArray aSupports;
    pTruss->vGetSupportPnts(pDoc, nullptr, aSupports);
    if (aSupports.GetSize() > 0)
    {
        // Supports can only widen the range the joints gave: joints at 300 and 9700 with supports
        // at 0 and 10000 give 0 and 10000. Their x is compared directly with distances along the
        // extent line, and the first and last entries stand for the outermost ones.
        dStart = std::min(dStart, aSupports[0].x);
        dEnd = std::max(dEnd, aSupports[aSupports.GetSize() - 1].x);
    }
    CGLine S(m_Outline[0], m_Outline[3]);
    double dCross = ::dGetAngle(m_Outline[0], m_Outline[1]);
    // S has to be the outline side that runs along the truss, and dCross the direction of the
    // other side. If side 0-3 is not parallel, side 0-1 is taken without a further test.
    if (!S.bIsParallel(E))
    {
        S = CGLine(m_Outline[0], m_Outline[1]);
        dCross = ::dGetAngle(m_Outline[0], m_Outline[3]);
    }
    // S must run the same way as the extent line, otherwise its start would give the far side and
    // dNear and dFar would change places.
    if (!bSameAngle(S.dGetAngle(), E.dGetAngle(), dAgainst))
        S = S.GetReversed();
    CGPoint ptM;
    const bool bM = iIntersectDirsPnt(E.m_ptStart, E.dGetAngle(), S.m_ptStart, dCross, ptM) != 0;
    CGPoint ptNear, ptFar;
    if (bIntersectSegmentRay(E.m_ptStart, E.m_ptEnd, S.m_ptStart, dCross, ptNear))
        dNear = dAlong(E, ptNear);
    if (bIntersectSegmentRay(E.m_ptStart, E.m_ptEnd, S.m_ptEnd, dCross, ptFar))
        dFar = dAlong(E, ptFar);
    const double M = bM ? dAlong(E, ptM) : (dNear + dFar) / 2.0;
    // The near side's position decides the end. On an extent of 10000 with sides at 6000 and 7200,
    // 6000 is past 5000, so the offset counts from the end: 10000 - 7200 = 2800.
    bFromStart = E.dLength2D() / 2.0 > M;
    dOffset = bFromStart ? dNear - dStart : dEnd - dFar;
}

void CROpening::vPlaceAlongTruss(CKapDoc* pDoc, CRTruss* pTruss, bool bFromStart, double dOffset, double dLength)
{
    using namespace kvopeningalong;
    if (pTruss == nullptr || m_Outline.GetSize() < 4)
        return;
    double dStart = 0.0, dEnd = 0.0, dNear = 0.0, dFar = 0.0, dOwnOffset = 0.0;
    bool bOwnFromStart = true;
    // Only dStart and dEnd are used from this; the offset and the end it counts from are the
    // caller's.
    vMeasureAlongTruss(pDoc, pTruss, dStart, dEnd, dNear, dFar, dOwnOffset, bOwnFromStart);
    // P is the side nearer the extent's start in either case. With dEnd 10000, offset 2800 and
    // length 1200 from the end it is 6000, which undoes the measurement above.
    const double P = bFromStart ? dStart + dOffset : dEnd - (dOffset + dLength);
    CGLine E;
    pTruss->GetExtentLine(E);
    const double k = ::dGetAngle(m_Outline[0], m_Outline[1]);
    CGLine W1(m_Outline[0], ptPolarPnt(m_Outline[0], dSideLength, k + 90.0));
    CGLine W2(m_Outline[1], ptPolarPnt(m_Outline[1], dSideLength, k + 90.0));
    double dCross = k;
    if (!W1.bIsParallel(E))
    {
        W1 = CGLine(m_Outline[0], m_Outline[1]);
        W2 = CGLine(m_Outline[3], m_Outline[2]);
        dCross = ::dGetAngle(m_Outline[0], m_Outline[3]);
    }
    auto ptOnto = [&](const CGLine& W, const CGPoint& p) {
        CGPoint x = p;
        iIntersectDirsPnt(p, dCross, W.m_ptStart, W.dGetAngle(), x);
        return x;
    };
    // Both points are level with the truss's start, one on each side line, so their distance is
    // the opening's present width across the truss. They must be taken before the outline is
    // emptied.
    const CGPoint I0 = ptOnto(W1, E.m_ptStart);
    const CGPoint J0 = ptOnto(W2, E.m_ptStart);
    m_dHeight = dLength;
    m_dWidth = I0.dDist(J0);
    m_dAngle = ::dGetAngle(I0, J0);
    const double t = E.dGetAngle();
    const CGPoint O = ptPolarPnt(I0, P, t);
    const CGPoint Q = ptPolarPnt(O, m_dWidth, m_dAngle);
    const CGPoint V = ptPolarPnt(Q, dLength, t);
    const CGPoint R = ptPolarPnt(O, dLength, t);
    m_Outline.RemoveAll();
    // Corner 0 goes to the side the offset is measured from. In both orders edge 0-1 crosses the
    // truss in the direction m_dAngle and edge 0-3 runs along it.
    if (bFromStart)
    {
        m_PntOrigin = O;
        for (const CGPoint& p : {O, Q, V, R})
            m_Outline.Add(p);
    }
    else
    {
        m_PntOrigin = R;
        for (const CGPoint& p : {R, V, Q, O})
            m_Outline.Add(p);
    }
    const CGLine U(m_Outline[0], m_Outline[1]);
    // The sign of the height tells on which side of edge 0-1 the opening lies. With the truss
    // along +x and edge 0-1 pointing to +y, placing from the start puts corner 3 on the right, so
    // a length of 1200 is stored as -1200; from the end it stays positive.
    if (!U.bIsLeft(m_Outline[3]))
        m_dHeight = -std::fabs(m_dHeight);
    const CGLine Y(m_PntOrigin, ptPolarPnt(m_PntOrigin, 10000.0, U.dGetAngle() - 90.0));
    if (!Y.bIsLeft(m_Outline[1]))
        m_dWidth = -std::fabs(m_dWidth);
}
