// The rectangle an opening cuts out of a run of members: its own extent along
// and across the run, with the openings in line with it joined along the run.
#include "walls/ROpening.h"

#include <algorithm>
#include <cmath>

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "trussdata/RDesignValues.h"
#include "views/DegMath.h"
#include "walls/OpeningApplyGeom.h"

namespace kvopeningrect
{
constexpr double dOnReference = 0.05;
constexpr double dMinOverlap = 0.5;
constexpr short nFamilyTruss = 0;

struct CRunFrame
{
    CGPoint ptOrigin;
    CGPoint u, v;

    CRunFrame(const CGPoint& p, double dAngle) : ptOrigin(p)
    {
        const double r = dAngle * M_PI / 180.0;
        u = CGPoint(std::cos(r), std::sin(r));
        v = CGPoint(-std::sin(r), std::cos(r));
    }
    double dA(const CGPoint& p) const { return (p.x - ptOrigin.x) * u.x + (p.y - ptOrigin.y) * u.y; }
    double dB(const CGPoint& p) const { return (p.x - ptOrigin.x) * v.x + (p.y - ptOrigin.y) * v.y; }
    CGPoint ptAt(double a, double b) const
    {
        return CGPoint(ptOrigin.x + a * u.x + b * v.x, ptOrigin.y + a * u.y + b * v.y, ptOrigin.z);
    }
};

// Where the infinite line through p in the direction crosses the segment.
bool bLineCrossesSegment(const CGPoint& p, double dAngle, const CGLine& seg, double dTol, CGPoint& ptCross)
{
    const CGPoint q = ptPolarPnt(p, 1000.0, dAngle);
    if (iIntersectLines(p.x, p.y, q.x, q.y, seg.m_ptStart.x, seg.m_ptStart.y, seg.m_ptEnd.x, seg.m_ptEnd.y,
                        ptCross.x, ptCross.y)
        == 0)
        return false;
    return bPntOnSegment(seg.m_ptStart, seg.m_ptEnd, ptCross, dTol);
}

} // namespace kvopeningrect

void CROpening::vGetTrussRect(CKapDoc* pDoc, double dRunAngle, CGPointArray& aResult)
{
    using namespace kvopeningrect;
    aResult.RemoveAll();
    if (m_Outline.GetSize() == 0)
        return;
    const CRunFrame frame(m_PntOrigin, dRunAngle);
    CGMinValue<double, CGPoint> aMin, bMin;
    CGMaxValue<double, CGPoint> aMax, bMax;
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
    {
        const CGPoint& p = m_Outline[i];
        aMin.vConsider(frame.dA(p), p);
        aMax.vConsider(frame.dA(p), p);
        bMin.vConsider(frame.dB(p), p);
        bMax.vConsider(frame.dB(p), p);
    }

    double dMinA = aMin.GetValue(), dMaxA = aMax.GetValue();
    vMergeJoinedOpenings(pDoc, dRunAngle, dMinA, dMaxA);
    aMin.vConsider(dMinA, m_Outline[0]);
    aMax.vConsider(dMaxA, m_Outline[0]);

    aResult.Add(frame.ptAt(aMin.GetValue(), bMin.GetValue()));
    aResult.Add(frame.ptAt(aMax.GetValue(), bMin.GetValue()));
    aResult.Add(frame.ptAt(aMax.GetValue(), bMax.GetValue()));
    aResult.Add(frame.ptAt(aMin.GetValue(), bMax.GetValue()));
}

void CROpening::vMergeJoinedOpenings(CKapDoc* pDoc, double dRunAngle, double& dMinA, double& dMaxA)
{
    using namespace kvopeningrect;
    const CRunFrame frame(m_PntOrigin, dRunAngle);
    // The run, its members and the openings that share it are those of the
    // opening's storey: while storeys are kept apart an opening of another
    // floor beside it in plan would widen the members cut here.
    if (pDoc != nullptr && pDoc->pGetOpeningAr()->GetSize() > 1 && m_Outline.GetSize() >= 3)
    {
        CObArray aOpenings, aTrusses;
        pDoc->vGetOpeningsOnLayerOf(this, aOpenings);
        pDoc->vGetTrussesOnLayerOf(this, aTrusses);
        // The member crossed nearest to the centre along the run tells which
        // openings share the run; without one the opening's own side does.
        const CGPoint ptCentre = GetOutlineCentre();
        CGLine reference(m_Outline[0], m_Outline.GetSize() > 3 ? m_Outline[3] : m_Outline[1]);
        double dNearest = -1.0;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
            if (pTruss == nullptr || pTruss->m_Type.m_nFamily != nFamilyTruss)
                continue;
            CGLine line;
            pTruss->GetLine(line);
            CGPoint ptCross;
            if (!bLineCrossesSegment(ptCentre, dRunAngle, line, dOnReference, ptCross))
                continue;
            const double d = ptCentre.dDist(ptCross);
            if (dNearest < 0.0 || d < dNearest)
            {
                dNearest = d;
                reference = line;
            }
        }
        CObArray aCandidates;
        aCandidates.Copy(aOpenings);
        bool bJoined = true;
        while (bJoined)
        {
            bJoined = false;
            for (INT_PTR i = aCandidates.GetSize() - 1; i >= 0 && !bJoined; --i)
            {
                auto* pOther = dynamic_cast<CROpening*>(aCandidates.GetAt(i));
                if (pOther == nullptr || pOther == this || pOther->m_nPlacement != m_nPlacement
                    || pOther->m_Outline.GetSize() < 3)
                    continue;
                CGPoint ptCross;
                if (!bLineCrossesSegment(pOther->GetOutlineCentre(), dRunAngle, reference, dOnReference, ptCross))
                    continue;
                double dOtherMin = 0.0, dOtherMax = 0.0;
                bool bPointInRange = false;
                for (INT_PTR k = 0; k < pOther->m_Outline.GetSize(); ++k)
                {
                    const double a = frame.dA(pOther->m_Outline[k]);
                    bPointInRange = bPointInRange || (a >= dMinA && a <= dMaxA);
                    dOtherMin = k == 0 ? a : std::min(dOtherMin, a);
                    dOtherMax = k == 0 ? a : std::max(dOtherMax, a);
                }
                const bool bContains = dOtherMin <= dMinA && dOtherMax >= dMaxA;
                if (!bPointInRange && !bContains)
                    continue;
                dMinA = std::min(dMinA, dOtherMin);
                dMaxA = std::max(dMaxA, dOtherMax);
                aCandidates.RemoveAt(i);
                bJoined = true;
            }
        }
    }
}

bool CROpening::bIsInLineWith(const CROpening& other, double dRunAngle) const
{
    const double dAlong = dRunAngle + 90.0;
    const INT_PTR n = m_Outline.GetSize(), m = other.m_Outline.GetSize();
    for (INT_PTR i = 0; i < n && n > 1; ++i)
    {
        const CGPoint& a = m_Outline[i];
        const CGPoint& b = m_Outline[(i + 1) % n];
        if (a.bNear2D(b) || !bParallelPlanAngles(::dGetAngle(a, b), dAlong))
            continue;
        for (INT_PTR k = 0; k < m && m > 1; ++k)
        {
            CGPoint ptCross;
            if (bIntersectSegmentRay(other.m_Outline[k], other.m_Outline[(k + 1) % m], a, ::dGetAngle(a, b), ptCross))
                return true;
        }
    }
    return false;
}

void CROpening::vGetTrussRectForTruss(CKapDoc* pDoc, CGPointArray& aResult)
{
    aResult.RemoveAll();
    if (m_Outline.GetSize() < 2)
        return;
    // The run the opening is applied to, so that these queries see the
    // rectangle the apply cut.
    double dRunAngle = ::dGetAngle(m_Outline[0], m_Outline[1]);
    if (pDoc != nullptr)
        kvopeningapply::bGetRunAngleOf(pDoc, *this, dRunAngle);
    vGetTrussRect(pDoc, dRunAngle, aResult);
}

bool CROpening::bTrussAlongEdge(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return false;
    CGPointArray aRect;
    vGetTrussRectForTruss(pDoc, aRect);
    const CGPoint& a = *pTruss->pGetPnt(0);
    const CGPoint& b = *pTruss->pGetPnt(1);
    const CGLine member(a, b);
    const double dReach = 2.0 * pTruss->dGetPlanThickness();
    for (INT_PTR i = 0; i < aRect.GetSize(); ++i)
    {
        const CGLine edge(aRect[i], aRect[(i + 1) % aRect.GetSize()]);
        if (!member.bIsParallel(edge))
            continue;
        if (dDistPntLine(edge.m_ptStart, edge.m_ptEnd, a) > dReach
            || dDistPntLine(edge.m_ptStart, edge.m_ptEnd, b) > dReach)
            continue;
        // The overlap is measured along the edge, the member laid onto its line.
        CGPoint ptA, ptB;
        iGetFootPnt(edge.m_ptStart.x, edge.m_ptStart.y, edge.m_ptEnd.x, edge.m_ptEnd.y, a.x, a.y, ptA.x, ptA.y);
        iGetFootPnt(edge.m_ptStart.x, edge.m_ptStart.y, edge.m_ptEnd.x, edge.m_ptEnd.y, b.x, b.y, ptB.x, ptB.y);
        const CGLine onEdge(ptA, ptB);
        CGLine overlap;
        if (onEdge.bOverlap(edge, overlap) && overlap.dLength2D() > kvopeningrect::dMinOverlap)
            return true;
    }
    return false;
}

bool CROpening::bGetHalfLengthAlongTruss(CKapDoc* pDoc, CRTruss* pTruss, double& dResult)
{
    if (!bTrussAlongEdge(pDoc, pTruss))
        return false;
    CGPointArray aRect;
    vGetTrussRectForTruss(pDoc, aRect);
    if (aRect.GetSize() <= 2)
        return false;
    dResult = aRect[1].dDist(aRect[2]) / 2.0;
    return true;
}
