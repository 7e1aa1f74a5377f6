// Trimming a member polygon: by a straight line, at a station along the
// truss, between two stations, and by taking out hole polygons. The chamfer
// records of surviving vertices stay where the operation allows it.
#include "trussdata/RChord.h"

#include "core/GeomFunc.h"
#include "designlink/OutlineClip.h"
#include "view3d/Tesselator.h"

#include <cmath>
#include <vector>

namespace kvclip
{
// The inputs must be unit vectors. A tolerance of 0.01 per component accepts directions about half
// a degree apart, while opposite directions do not match.
bool bSameUnitDir(const CGPoint& a, const CGPoint& b)
{
    return std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01 && std::fabs(a.z - b.z) < 0.01;
}
}

// If the cut does not split the polygon, or no side can be chosen, the polygon is left untouched.
void CRChordPolygon::vClip(const CGPoint& p0, const CGPoint& p1, double dKeepAngle)
{
    CGClipPiece pieceA, pieceB;
    if (!bSplitByCut(m_aPnts, p0, p1, pieceA, pieceB))
        return;
    // A piece lying along the cut tells no side: the member stays whole.
    const EClipSide eSide = eChooseSide(pieceA, p0, p1, dKeepAngle);
    if (eSide == CLIP_A_ON_CUT)
        return;
    CGClipPiece& kept = eSide == CLIP_KEEP_A ? pieceA : pieceB;
    vTidyKept(kept, m_aPnts[0]);
    CRChordPolygon result;
    // The result is built before this polygon is emptied, because the chamfers are still read from
    // it. A negative nRecord marks a vertex without a record to look up.
    for (const CGClipVertex& v : kept)
        result.vAdd(v.pnt, v.nRecord >= 0 ? pGetChamfer(v.nRecord) : nullptr);
    vRemoveAll();
    vCopy(result);
}

// A chamfer at index i belongs to the edge from vertex i to the next. On leaving the kept side,
// the crossing starts an edge along the cut and gets no chamfer. On coming back, it starts the
// rest of edge i and takes over that edge's chamfer. If no vertex is kept, the polygon ends up
// empty.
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

// This polygon keeps the part up to a, and the part from b on is returned as a new polygon that
// the caller owns. Vertices strictly between the stations are dropped, and chamfers are not
// carried over. With stations 40 and 60, an edge from x = 0 to x = 100 ends the low part at 40 and
// starts the high part at 60.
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
    // With nothing on the low side, this polygon itself becomes the high part, so a null return
    // does not mean that the low part was kept.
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
    // An unchanged boundary leaves early, which keeps the points and chamfers exactly as they
    // were.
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
        // The boundary may start at another vertex than before. It is turned so that it begins
        // where the first edge running in the direction of the old closing edge ends. With five
        // points and a match at i = 2, the new order is 3, 4, 0, 1, 2. Without a match the order
        // stays as received.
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
        // A chamfer survives only if both ends of its edge are still neighbours in the same order.
        // An edge that a hole has shortened or split loses it.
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
