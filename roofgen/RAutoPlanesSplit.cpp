#include "roofgen/RAutoPlanes.h"

#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "views/DegMath.h"
#include "core/PolyGeom.h"

#include <cmath>

namespace kvautosplit
{
constexpr double dAngleTol = 0.005;
constexpr double dPartTol = 0.01;
constexpr double dLineTol = 1.0;
constexpr double dPolyTol = 0.05;
constexpr double dProbe = 10.0;

bool bParallelAngles(double a, double b, double dTol)
{
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

const CGPoint& Pnt(const CGPointArray& a, int i)
{
    const int n = (int)a.GetSize();
    return a[((i % n) + n) % n];
}

double dSegDir(const CGPointArray& a, int i) { return dGetAngle(Pnt(a, i), Pnt(a, i + 1)); }
} // namespace kvautosplit

// First strategy ---------------------------------------------------------------

bool CRAutoPlanes::CRData::bWingIsOutside(int c, int e) const
{
    const int n = nGetCount();
    if (n == 0)
        return false;
    CGPointArray aMain;
    for (int i = (e + 1) % n;; i = (i + 1) % n)
    {
        aMain.Add(m_aOutline[i]);
        if (i == c % n)
            break;
    }
    const int nWing = ((e - c - 1) % n + n) % n - 1;
    for (int j = 0; j < nWing; ++j)
        if (iPntInPolygon(m_aOutline[(c + 2 + j) % n], aMain, kvautosplit::dPolyTol) != -1)
            return false;
    return true;
}

bool CRAutoPlanes::CRData::bFindWingPair(int& nFirst, int& nSecond) const
{
    using namespace kvautosplit;
    const int n = nGetCount();
    bool bFound = false;
    double dBest = 0.0;
    for (int p = 0; p <= n - 2; ++p)
    {
        if (!m_abEaves[p])
            continue;
        const double a = dSegDir(m_aOutline, p);
        for (int i = p + 1; i <= n - 1; ++i)
        {
            if (!m_abEaves[i])
                continue;
            const double b = dSegDir(m_aOutline, i);
            if (!bSameAngle(a, b, dAngleTol) || dDistPntLine(m_aOutline[p], Pnt(m_aOutline, p + 1), m_aOutline[i]) > dLineTol)
                continue;
            CGPoint ptTurned;
            vRotateCGPoint(m_aOutline[p], m_aOutline[i], -a, ptTurned);
            const int c = m_aOutline[p].x > ptTurned.x ? i : p;
            const int e = c == i ? p : i;
            if (!bWingIsOutside(c, e))
                continue;
            const double dGap = Pnt(m_aOutline, c + 1).dDist(m_aOutline[e]);
            if (!bFound || dGap < dBest)
            {
                bFound = true;
                dBest = dGap;
                nFirst = c;
                nSecond = e;
            }
        }
    }
    return bFound;
}

CRAutoPlanes::CRData* CRAutoPlanes::CRData::pCutOffWing(int c, int e)
{
    const int n = nGetCount();
    if (e < c)
    {
        vRotateToFront(c);
        e = e + n - c;
        c = 0;
    }
    const int p = c + 1;
    const double h = m_aOutline[p].dDist(m_aOutline[e]) / 2.0;
    CGPoint A = m_aOutline[p];
    if (p + 1 < n)
        A = ptPolarPnt(m_aOutline[p], h, dGetAngle(m_aOutline[p + 1], m_aOutline[p]));
    A.z = m_aOutline[p].z;
    CGPoint B = m_aOutline[e];
    if (e > 0)
        B = ptPolarPnt(m_aOutline[e], h, dGetAngle(m_aOutline[e - 1], m_aOutline[e]));
    B.z = m_aOutline[e].z;
    auto* pNew = new CRData;
    pNew->vAddPnt(A, m_abEaves[p], true);
    for (int i = p + 1; i <= e - 1; ++i)
        pNew->vAddPnt(m_aOutline[i], m_abEaves[i], m_abExtension[i]);
    pNew->vAddPnt(B, false, false);
    pNew->vMarkExtension(pNew->nGetCount() - 2);
    pNew->m_RefPnt = A;
    for (int i = e; i >= p; --i)
        vRemovePnt(i);
    return pNew;
}

void CRAutoPlanes::vCutOffWings(CGCArray<CRData>& aOutlines)
{
    const INT_PTR nPresent = aOutlines.GetSize();
    for (INT_PTR i = 0; i < nPresent; ++i)
    {
        CRData* pData = aOutlines[i];
        int c = 0, e = 0;
        for (int nGuard = 0; nGuard < 1000 && pData->bFindWingPair(c, e); ++nGuard)
            aOutlines.Add(pData->pCutOffWing(c, e));
    }
}

// Second strategy --------------------------------------------------------------

bool bIsReflexRightCorner(const CGPointArray& aOutline, int i)
{
    using namespace kvautosplit;
    if (aOutline.GetSize() < 3)
        return false;
    const CGPoint& ptPrev = Pnt(aOutline, i - 1);
    const CGPoint& p = Pnt(aOutline, i);
    const CGPoint& ptNext = Pnt(aOutline, i + 1);
    const double aIn = dGetAngle(ptPrev, p);
    const double aOut = dGetAngle(p, ptNext);
    if (!bParallelAngles(std::fabs(aIn - (aOut + 90.0)), 0.0, dAngleTol))
        return false;
    CGPoint ptProbe = p;
    vPolarPntTowards(p, ptPrev.GetMid(ptNext), dProbe, ptProbe);
    return iPntInPolygon(ptProbe, aOutline, dPolyTol) == -1;
}

void vFindProjections(const CGPointArray& aOutline, int i, CArray<CRProjection, const CRProjection&>& aCandidates)
{
    using namespace kvautosplit;
    const int n = (int)aOutline.GetSize();
    if (n < 3)
        return;
    const CGPoint& p = Pnt(aOutline, i);
    const double r = dGetAngle(p, Pnt(aOutline, i - 1));
    const double s = dGetAngle(p, Pnt(aOutline, i + 1));
    const int nPrevSeg = ((i - 1) % n + n) % n;
    const INT_PTR nFirstFound = aCandidates.GetSize();
    for (int k = 0; k < n; ++k)
    {
        if (k == i % n || k == nPrevSeg)
            continue;
        const CGPoint& a = Pnt(aOutline, k);
        const CGPoint& b = Pnt(aOutline, k + 1);
        const double dk = dGetAngle(a, b);
        double dCut = 0.0;
        if (bParallelAngles(dk, r, dAngleTol))
            dCut = s;
        else if (bParallelAngles(dk, s, dAngleTol))
            dCut = r;
        else
            continue;
        for (int nWay = 0; nWay < 2; ++nWay)
        {
            CGPoint ptHit;
            if (!bIntersectSegmentRay(a, b, p, dCut + 180.0 * nWay, ptHit))
                continue;
            if (ptHit.bNear2D(p))
                continue;
            if (ptHit.bNear2D(a) && !bParallelAngles(dGetAngle(ptHit, Pnt(aOutline, k - 1)), dk, dAngleTol))
                continue;
            if (ptHit.bNear2D(b) && !bParallelAngles(dGetAngle(ptHit, Pnt(aOutline, k + 2)), dk, dAngleTol))
                continue;
            bool bKnown = false;
            for (INT_PTR j = nFirstFound; j < aCandidates.GetSize() && !bKnown; ++j)
                bKnown = aCandidates[j].m_Hit.bNear2D(ptHit);
            if (bKnown)
                continue;
            CRProjection cut;
            cut.m_nCorner = i;
            cut.m_nEdge = k;
            cut.m_Hit = ptHit;
            aCandidates.Add(cut);
        }
    }
}

double CRProjection::dGetLength(const CGPointArray& aOutline) const
{
    return kvautosplit::Pnt(aOutline, m_nCorner).dDist(m_Hit);
}

void CRProjection::vSplitPolygon(const CGPointArray& aOutline, CGPointArray& aFirst, CGPointArray& aSecond) const
{
    using namespace kvautosplit;
    aFirst.RemoveAll();
    aSecond.RemoveAll();
    const int n = (int)aOutline.GetSize();
    if (n == 0)
        return;
    const int c = m_nCorner % n, k = m_nEdge % n;
    CGPointArray A, B;
    if (!m_Hit.bNear2D(Pnt(aOutline, k + 1)))
        A.Add(m_Hit);
    for (int i = (k + 1) % n;; i = (i + 1) % n)
    {
        A.Add(aOutline[i]);
        if (i == c)
            break;
    }
    for (int i = c;; i = (i + 1) % n)
    {
        B.Add(aOutline[i]);
        if (i == k)
            break;
    }
    if (!m_Hit.bNear2D(aOutline[k]))
        B.Add(m_Hit);
    const double t = dGetAngle(m_Hit, aOutline[c]);
    if (A.GetSize() < 3)
        return;
    if (bParallelAngles(dGetAngle(A[A.GetSize() - 1], A[A.GetSize() - 2]), t, dPartTol))
    {
        aFirst.Copy(A);
        aSecond.Copy(B);
    }
    else if (B.GetSize() >= 3 && bParallelAngles(dGetAngle(B[0], B[1]), t, dPartTol))
    {
        aFirst.Copy(B);
        aSecond.Copy(A);
    }
}

bool CRAutoPlanes::CRData::bPartsOverlap(const CGPointArray& aFirst, const CGPointArray& aSecond) const
{
    for (INT_PTR i = 1; i + 1 < aSecond.GetSize(); ++i)
        if (iPntInPolygon(aSecond[i], aFirst, kvautosplit::dPolyTol) >= 0)
            return true;
    return false;
}

bool CRAutoPlanes::CRData::bFindCornerCut(CRProjection& cut) const
{
    const int n = nGetCount();
    if (n < 2)
        return false;
    for (int i = 0; i <= n - 2; ++i)
    {
        if (!m_abEaves[i] || !bIsReflexRightCorner(m_aOutline, i))
            continue;
        CArray<CRProjection, const CRProjection&> aCandidates;
        vFindProjections(m_aOutline, i, aCandidates);
        CGMinValue<double, CRProjection> best;
        for (INT_PTR j = 0; j < aCandidates.GetSize(); ++j)
        {
            CGPointArray aFirst, aSecond;
            aCandidates[j].vSplitPolygon(m_aOutline, aFirst, aSecond);
            if (!bPartsOverlap(aFirst, aSecond))
                best.vConsider(aCandidates[j].dGetLength(m_aOutline), aCandidates[j]);
        }
        if (best.bIsSet())
        {
            cut = best.GetItem();
            return true;
        }
    }
    return false;
}

CRAutoPlanes::CRData* CRAutoPlanes::CRData::pSplitAtCut(const CRProjection& cutIn)
{
    using namespace kvautosplit;
    const int n = nGetCount();
    if (n < 3)
        return nullptr;
    CRProjection cut = cutIn;
    vRotateToFront(cut.m_nCorner);
    cut.m_nEdge -= cut.m_nCorner;
    if (cut.m_nEdge < 0)
        cut.m_nEdge += n;
    cut.m_nCorner = 0;
    CGPointArray aFirst, aSecond;
    cut.vSplitPolygon(m_aOutline, aFirst, aSecond);
    const CGPoint H = cut.m_Hit;
    const double h = m_aOutline[0].dDist(H) / 2.0;
    double m = dGetAngle(m_aOutline[0], H) + 90.0;
    if (iPntInPolygon(ptPolarPnt(m_aOutline[0], dProbe, m), aFirst, dPolyTol) == -1)
        m += 180.0;
    CGPoint A = ptPolarPnt(m_aOutline[0], h, m);
    A.z = m_aOutline[0].z;
    CGPoint B = ptPolarPnt(H, h, m);
    B.z = H.z;
    if (aSecond.GetSize() > 0 && aSecond[0].dDist(A) > aSecond[0].dDist(B))
        std::swap(A, B);
    auto* pNew = new CRData;
    pNew->vAddPnt(A, m_abEaves[0], true);
    m_abExtension[0] = m_abExtension[cut.m_nEdge];
    for (INT_PTR j = 1; j + 1 < aSecond.GetSize(); ++j)
        for (int i = 0; i < nGetCount(); ++i)
            if (m_aOutline[i].bNear2D(aSecond[j]))
            {
                pNew->vAddPnt(m_aOutline[i], m_abEaves[i], m_abExtension[i]);
                vRemovePnt(i);
                break;
            }
    pNew->vAddPnt(B, false, false);
    pNew->vMarkExtension(pNew->nGetCount() - 2);
    pNew->m_RefPnt = A;
    CGPoint ptCorner = H;
    ptCorner.z = H.z;
    m_aOutline[0] = ptCorner;
    return pNew;
}

void CRAutoPlanes::vSplitAtCorners(CGCArray<CRData>& aOutlines)
{
    CArray<CRData*, CRData*> aWork;
    for (INT_PTR i = 0; i < aOutlines.GetSize(); ++i)
        aWork.Add(aOutlines[i]);
    while (aWork.GetSize() > 0)
    {
        CRData* pData = aWork[0];
        aWork.RemoveAt(0);
        CRProjection cut;
        for (int nGuard = 0; nGuard < 1000 && pData->bFindCornerCut(cut); ++nGuard)
        {
            CRData* pNew = pData->pSplitAtCut(cut);
            if (pNew == nullptr)
                break;
            aOutlines.Add(pNew);
            aWork.Add(pNew);
        }
    }
}
