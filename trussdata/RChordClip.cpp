// Trimming a member polygon: by a straight line, at a station along the
// truss, between two stations, and by taking out hole polygons. The chamfer
// records of surviving vertices stay where the operation allows it.
#include "trussdata/RChord.h"

#include "core/GeomFunc.h"
#include "view3d/Tesselator.h"

#include <cmath>
#include <vector>

namespace kvclip
{
double dNormalize180(double a)
{
    while (a > 180.0)
        a -= 360.0;
    while (a <= -180.0)
        a += 360.0;
    return a;
}

struct Crossing
{
    INT_PTR nEdge;
    CGPoint pnt;
};

bool bSameUnitDir(const CGPoint& a, const CGPoint& b)
{
    return std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01 && std::fabs(a.z - b.z) < 0.01;
}
}

void CRChordPolygon::vClip(const CGPoint& p0, const CGPoint& p1, double dKeepAngle)
{
    using kvclip::Crossing;
    const INT_PTR n = GetSize();
    std::vector<Crossing> aCross;
    for (INT_PTR d = 0; d < n; ++d)
    {
        const CGPoint& a = m_aPnts[d];
        const CGPoint& b = m_aPnts[(d + 1) % n];
        CGPoint s;
        if (!bIntersectSegments(a, b, p0, p1, s))
            continue;
        if (!aCross.empty())
        {
            const INT_PTR e = aCross.back().nEdge;
            if (s.bNear2D(m_aPnts[e]) || s.bNear2D(m_aPnts[(e + 1) % n]))
                continue;
        }
        aCross.push_back({d, s});
    }
    if (aCross.size() > 1 && aCross.front().pnt.bNear2D(aCross.back().pnt))
        aCross.pop_back();
    if (aCross.size() != 2)
        return;
    const INT_PTR r0 = aCross[0].nEdge, r1 = aCross[1].nEdge;
    const CGPoint s0 = aCross[0].pnt, s1 = aCross[1].pnt;
    auto bLastNear = [](const CRChordPolygon& poly, const CGPoint& p) {
        return poly.GetSize() > 0 && poly.m_aPnts[poly.GetSize() - 1].bNear2D(p);
    };
    CRChordPolygon pieceA, pieceB;
    for (INT_PTR i = 0; i <= r0; ++i)
        pieceA.vAdd(m_aPnts[i], pGetChamfer(i));
    if (!bLastNear(pieceA, s0))
        pieceA.vAdd(s0);
    pieceA.vAdd(s1, pGetChamfer(r1));
    for (INT_PTR i = r1 + 1; i < n; ++i)
        pieceA.vAdd(m_aPnts[i], pGetChamfer(i));
    pieceB.vAdd(s0, pGetChamfer(r0));
    for (INT_PTR i = r0 + 1; i <= r1; ++i)
        pieceB.vAdd(m_aPnts[i], pGetChamfer(i));
    if (!bLastNear(pieceB, s1))
        pieceB.vAdd(s1);

    INT_PTR iSide = -1;
    for (INT_PTR i = 0; i < pieceA.GetSize() && iSide < 0; ++i)
        if (!bPntOnSegment(p0, p1, pieceA.m_aPnts[i], 0.05))
            iSide = i;
    if (iSide < 0)
        return;
    const CGPoint v = pieceA.m_aPnts[iSide];
    CGPoint foot;
    bGetFootPntOnSegment(p0, p1, v, foot);
    const double dx = v.x - foot.x, dy = v.y - foot.y;
    double t = std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001 ? 0.0 : std::atan2(dy, dx) * 180.0 / M_PI;
    t = kvclip::dNormalize180(t);
    const double u = kvclip::dNormalize180(dKeepAngle);
    const double dDiff = std::fabs(t - u);
    const CRChordPolygon& kept = dDiff < 0.1 || std::fabs(dDiff - 360.0) < 0.1 ? pieceA : pieceB;

    const CGPoint ptFirst = n > 0 ? m_aPnts[0] : CGPoint();
    vRemoveAll();
    vCopy(kept);
    if (GetSize() > 0 && !m_aPnts[0].bNear2D(ptFirst))
    {
        const CGPoint pLast = m_aPnts[GetSize() - 1];
        vRemoveAt(GetSize() - 1);
        vInsertAt(0, pLast);
    }
    for (INT_PTR i = GetSize() - 1; i >= 1; --i)
        if (m_aPnts[i].bNear2D(m_aPnts[i - 1]))
            vRemoveAt(i);
}

void CRChordPolygon::vCutAtStation(double dX, bool bKeepBelow)
{
    const INT_PTR n = GetSize();
    if (n == 0)
        return;
    // A vertex on the station is kept, and it is the boundary itself: no
    // crossing is added beside it.
    auto bDropped = [&](const CGPoint& p) { return bKeepBelow ? p.x > dX : p.x < dX; };
    auto bOnStation = [&](const CGPoint& p) { return p.x == dX; };
    CRChordPolygon result;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& v = m_aPnts[i];
        const CGPoint& w = m_aPnts[(i + 1) % n];
        if (!bDropped(v))
        {
            result.vAdd(v, pGetChamfer(i));
            if (!bOnStation(v) && bDropped(w))
                result.vAdd(CGPoint(dX, v.y, dInterpolateY(v.x, v.z, w.x, w.z, dX)));
        }
        else if (!bDropped(w) && !bOnStation(w))
            result.vAdd(CGPoint(dX, w.y, dInterpolateY(v.x, v.z, w.x, w.z, dX)), pGetChamfer(i));
    }
    vRemoveAll();
    vCopy(result);
}

CRChordPolygon* CRChordPolygon::pSplitAtStations(double a, double b)
{
    CGPointArray aLow, aHigh;
    const INT_PTR n = GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& v = m_aPnts[i];
        const CGPoint& w = m_aPnts[(i + 1) % n];
        if (v.x <= a)
            aLow.Add(v);
        else if (v.x >= b)
            aHigh.Add(v);
        if (bInRange(v.x, w.x, a, 0.2))
            aLow.Add(CGPoint(a, v.y, dInterpolateY(v.x, v.z, w.x, w.z, a)));
        if (bInRange(v.x, w.x, b, 0.2))
            aHigh.Add(CGPoint(b, v.y, dInterpolateY(v.x, v.z, w.x, w.z, b)));
    }
    vRemoveAll();
    if (aLow.GetSize() == 0)
    {
        vSetPoints(aHigh);
        return nullptr;
    }
    vSetPoints(aLow);
    if (aHigh.GetSize() == 0)
        return nullptr;
    auto* pHigh = new CRChordPolygon;
    pHigh->vSetPoints(aHigh);
    return pHigh;
}

void CRChordPolygon::vSubtract(const CGCArray<CGPointArray>& aHoles)
{
    if (aHoles.GetSize() == 0)
        return;
    CGPointArrayArray aContours;
    for (INT_PTR i = 0; i < aHoles.GetSize(); ++i)
        if (const CGPointArray* p = aHoles.GetAt(i))
            vAddPointArrayCopy(aContours, *p);
    CGPointArray aResult;
    CGSolidModeler modeler;
    modeler.vGetBoundary(m_aPnts, aContours, aResult);
    const INT_PTR n = GetSize();
    if (aResult.GetSize() == n)
    {
        bool bSame = true;
        for (INT_PTR i = 0; i < n && bSame; ++i)
            bSame = aResult[i].bEqual(m_aPnts[i]);
        if (bSame)
            return;
    }
    const INT_PTR m = aResult.GetSize();
    if (n >= 2 && m > 0)
    {
        const CGPoint dir = (m_aPnts[0] - m_aPnts[n - 1]).GetUnit();
        for (INT_PTR i = 0; i < m; ++i)
            if (kvclip::bSameUnitDir((aResult[(i + 1) % m] - aResult[i]).GetUnit(), dir))
            {
                CGPointArray aTurned;
                for (INT_PTR k = 0; k < m; ++k)
                    aTurned.Add(aResult[(i + 1 + k) % m]);
                aResult.Copy(aTurned);
                break;
            }
    }
    CRChordPolygon result;
    result.vSetPoints(aResult);
    for (INT_PTR v = 0; v < n; ++v)
    {
        const CRAvfInfo* pChamfer = pGetChamfer(v);
        if (pChamfer == nullptr)
            continue;
        const CGPoint& p = m_aPnts[v];
        const CGPoint& q = m_aPnts[(v + 1) % n];
        for (INT_PTR j = 0; j < m; ++j)
            if (aResult[j].bEqual(p) && aResult[(j + 1) % m].bEqual(q))
            {
                result.vSetChamfer(j, new CRAvfInfo(*pChamfer));
                break;
            }
    }
    vRemoveAll();
    vCopy(result);
}
