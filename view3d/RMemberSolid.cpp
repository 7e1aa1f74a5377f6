/*
 * Builds the body of one ply once, in the constructor, then draws it or cuts it with a vertical
 * plane. The cut has two stages: bGetSection turns each face the plane crosses into at most one
 * loose segment, and vChainSegments joins these into an outline. Nothing here builds the body
 * again, so a changed polygon or housing needs a new object.
 */
#include "view3d/RMemberSolid.h"

#include "core/GPoint.h"
#include "trussdata/RChord.h"

#include <cmath>

CRMemberSolid::CRMemberSolid(double dFront, double dDepth, const CRChordPolygon& polygon,
                             const CGCArray<CRHousing>& aHousings, int nPly, int nPlies, bool bPerPlyChamfer)
{
    // The placement must be complete before the body is built, because vBuildChordBody takes it as
    // input.
    m_ply.vSetBase(dFront, dDepth);
    m_ply.vSetPlies(nPly, nPlies, bPerPlyChamfer);
    vBuildChordBody(m_body, m_ply, polygon, aHousings);
}

void CRMemberSolid::vDraw(bool bFilled, bool bOutlined, double dShade, const CGCArray<CGPointArray>* pHoles)
{
    m_body.vDraw(bFilled, bOutlined, m_ply.m_dThickness, dShade, pHoles);
}

// Grows the run at its tail only and erases each segment it joins, so the caller's list is used up
// and the loop must end. Segments may point either way: (0,0)-(100,0), (100,200)-(100,0),
// (100,200)-(0,200), (0,200)-(0,0) give four points.
void vChainSegments(std::vector<CRSectionSegment>& aSegments, CGPointArray& aOut)
{
    aOut.RemoveAll();
    if (aSegments.empty())
        return;
    aOut.Add(aSegments[0].m_ptA);
    aOut.Add(aSegments[0].m_ptB);
    aSegments.erase(aSegments.begin());
    auto bSame = [](const CGPoint& p, const CGPoint& q) {
        return std::fabs(p.x - q.x) < 0.01 && std::fabs(p.z - q.z) < 0.01;
    };
    for (bool bFound = true; bFound;)
    {
        bFound = false;
        const CGPoint last = aOut[aOut.GetSize() - 1];
        for (size_t i = 0; i < aSegments.size(); ++i)
        {
            const CGPoint& a = aSegments[i].m_ptA;
            const CGPoint& b = aSegments[i].m_ptB;
            if (std::hypot(b.x - a.x, b.z - a.z) < 0.1)
                continue;
            CGPoint other;
            if (bSame(a, last))
                other = b;
            else if (bSame(b, last))
                other = a;
            else
                continue;
            // The segment that leads back to the start is consumed without adding a point.
            if (std::hypot(other.x - aOut[0].x, other.z - aOut[0].z) >= 0.5)
                aOut.Add(other);
            aSegments.erase(aSegments.begin() + (std::ptrdiff_t)i);
            bFound = true;
            break;
        }
    }
}

bool CRMemberSolid::bGetSection(const CGLine& line, const CGPoint& ptRef, CGPointArray& aOut) const
{
    aOut.RemoveAll();
    const CGPoint& a = line.m_ptStart;
    CGPoint vDir(line.m_ptEnd.x - a.x, line.m_ptEnd.y - a.y, 0.0);
    const double dLen = vDir.dLength();
    if (dLen < 1e-9)
        return false;
    vDir = vDir * (1.0 / dLen);
    const CGPoint vNormal(-vDir.y, vDir.x, 0.0);
    std::vector<CRSectionSegment> aSegments;
    for (INT_PTR f = 0; f < m_body.m_aFaces.GetSize(); ++f)
    {
        const CGPointArray* pFace = m_body.m_aFaces.GetAt(f);
        if (pFace == nullptr)
            continue;
        const INT_PTR n = pFace->GetSize();
        CGPointArray aHits;
        for (INT_PTR k = 0; k < n; ++k)
        {
            const CGPoint& p = pFace->GetAt(k);
            const CGPoint& q = pFace->GetAt((k + 1) % n);
            // Signed distances from the plane: opposite signs mean the edge crosses it. With dp =
            // 2 and dq = -6 the crossing lies 2 / 8 = 0.25 of the way from p to q.
            const double dp = vNormal.dDot(p - a), dq = vNormal.dDot(q - a);
            CGPoint x;
            if (std::fabs(dp) < 1e-9)
                x = p;
            else if (dp * dq < 0.0)
                x = p + (q - p) * (dp / (dp - dq));
            else
                continue;
            const CGPoint ptSection(vDir.dDot(x - a), 0.0, x.z + ptRef.z);
            if (aHits.GetSize() == 0 || !ptSection.bEqual(aHits[aHits.GetSize() - 1]))
                aHits.Add(ptSection);
        }
        if (aHits.GetSize() >= 2 && !aHits[0].bEqual(aHits[1]))
            aSegments.push_back(CRSectionSegment{aHits[0], aHits[1]});
    }
    vChainSegments(aSegments, aOut);
    return aOut.GetSize() > 2;
}
