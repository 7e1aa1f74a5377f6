#include "view3d/RChordBody.h"

#include <cmath>
#include <cstdlib>

#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/afx/AfxException.h"
#include "platform/gl/GLCalls.h"
#include "runtime/SplitText.h"
#include "trussdata/RChord.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RSolid.h"

namespace kvchordbody
{
constexpr double dDegToRad = 3.14159265358979323846 / 180.0;
// Two levels this close are one.
constexpr double dLevelTol = 0.05;
// Angle values this close to 0 or -90 count as such.
constexpr double dAngleTol = 0.0005;
constexpr double dPlaneTol = 0.001;
// Cut outline points meet slice points this close in the truss plane.
constexpr double dSpliceTol = 0.5;
constexpr double dTextureScale = 800.0;


bool bIsZero(double d) { return std::fabs(d) < dAngleTol; }
bool bIsStep(double d) { return std::fabs(d + 90.0) < dAngleTol; }

double dEdgeDepth(const CREdgeAngles& edge) { return edge.m_bHasApexDist ? edge.m_dApexDist : 0.0; }

bool bOnSegment3D(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dTol)
{
    const CGPoint ab = b - a;
    const double dLen2 = ab.dDot(ab);
    if (dLen2 < 1e-18)
        return (p - a).dLength() <= dTol;
    const double t = (p - a).dDot(ab) / dLen2;
    if (t < -dTol / std::sqrt(dLen2) || t > 1.0 + dTol / std::sqrt(dLen2))
        return false;
    return (a + ab * t - p).dLength() <= dTol;
}

// The unit vector of the edge in the truss plane.
CGPoint DirXZ(const CGPoint& a, const CGPoint& b)
{
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double d = std::hypot(dx, dz);
    return d > 0.0 ? CGPoint(dx / d, 0.0, dz / d) : CGPoint();
}

bool bInList(const CUIntArray& a, UINT n)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i) == n)
            return true;
    return false;
}

bool bNearLevel(const CRLevelList& a, double d, double dTol)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (std::fabs(a.GetAt(i) - d) < dTol)
            return true;
    return false;
}

// The cut's point as it lies in the truss plane.
bool bMeetsCut(const CGPoint& ptSlice, const CGPoint& ptCut)
{
    return std::fabs(ptSlice.x - ptCut.x) <= dSpliceTol && std::fabs(ptSlice.z - ptCut.y) <= dSpliceTol;
}

// Twice the signed area in the truss plane: a slice's (x, z), a cut's (x, y).
double dTwiceArea(const CGPointArray& a, bool bSlice)
{
    double d = 0.0;
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const CGPoint& p = a.GetAt(i);
        const CGPoint& q = a.GetAt((i + 1) % n);
        d += bSlice ? p.x * q.z - q.x * p.z : p.x * q.y - q.x * p.y;
    }
    return d;
}

// A notch drawn past the timber's edge (a housing drawn as the whole section
// of the member it takes) is the part of it inside the timber: the cut is
// clipped by each edge of a convex slice, so that its points lie on the
// timber's outline where the notch opens. A slice that is not convex keeps
// the cut as given.
void vClipCutToSlice(CGPointArray& aCut, const CGPointArray& aSlice)
{
    const INT_PTR n = aSlice.GetSize();
    if (n < 3 || aCut.GetSize() < 3)
        return;
    const double dSign = dTwiceArea(aSlice, true) < 0.0 ? -1.0 : 1.0;
    // The side of p from edge a-b, positive inside, in the cut's (x, y).
    auto dInside = [&](INT_PTR e, const CGPoint& p) {
        const CGPoint& a = aSlice.GetAt(e);
        const CGPoint& b = aSlice.GetAt((e + 1) % n);
        const double ex = b.x - a.x, ey = b.z - a.z;
        const double d = std::hypot(ex, ey);
        return d > 0.0 ? dSign * (ex * (p.y - a.z) - ey * (p.x - a.x)) / d : 0.0;
    };
    for (INT_PTR e = 0; e < n; ++e) {
        const CGPoint& a = aSlice.GetAt(e);
        const CGPoint& b = aSlice.GetAt((e + 1) % n);
        const CGPoint& c = aSlice.GetAt((e + 2) % n);
        if (dSign * ((b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x)) < -1e-9)
            return;
    }
    bool bOutside = false;
    for (INT_PTR k = 0; k < aCut.GetSize() && !bOutside; ++k)
        for (INT_PTR e = 0; e < n && !bOutside; ++e)
            bOutside = dInside(e, aCut.GetAt(k)) < -dSpliceTol;
    if (!bOutside)
        return;
    for (INT_PTR e = 0; e < n && aCut.GetSize() > 0; ++e) {
        CGPointArray aKept;
        const INT_PTR m = aCut.GetSize();
        for (INT_PTR k = 0; k < m; ++k) {
            const CGPoint& p = aCut.GetAt(k);
            const CGPoint& q = aCut.GetAt((k + 1) % m);
            const double dp = dInside(e, p), dq = dInside(e, q);
            if (dp >= 0.0)
                aKept.Add(p);
            if ((dp >= 0.0) != (dq >= 0.0))
                aKept.Add(p + (q - p) * (dp / (dp - dq)));
        }
        aCut.Copy(aKept);
    }
    // Crossings next to a point that already lay on the edge repeat it.
    for (INT_PTR k = aCut.GetSize() - 1; k > 0; --k)
        if (bMeetsCut(CGPoint(aCut.GetAt(k).x, 0.0, aCut.GetAt(k).y), aCut.GetAt(k - 1)))
            aCut.RemoveAt(k);
    if (aCut.GetSize() > 1 && bMeetsCut(CGPoint(aCut.GetAt(0).x, 0.0, aCut.GetAt(0).y), aCut.GetAt(aCut.GetSize() - 1)))
        aCut.RemoveAt(aCut.GetSize() - 1);
}

// A notch in the middle of an edge shares no corner with the timber: the
// cut's points on the slice's edges become corners of the slice, so that the
// splice finds where the notch begins and ends. A notch that shares a corner
// is spliced from there as it stands.
void vInsertCutPoints(CGPointArray& aSlice, const CGPointArray& aCut)
{
    for (INT_PTR s = 0; s < aSlice.GetSize(); ++s)
        for (INT_PTR c = 0; c < aCut.GetSize(); ++c)
            if (bMeetsCut(aSlice.GetAt(s), aCut.GetAt(c)))
                return;
    for (INT_PTR c = 0; c < aCut.GetSize(); ++c) {
        const CGPoint ptCut = aCut.GetAt(c);
        const CGPoint q(ptCut.x, 0.0, ptCut.y);
        const INT_PTR n = aSlice.GetSize();
        for (INT_PTR s = 0; s < n; ++s) {
            const CGPoint& a = aSlice.GetAt(s);
            const CGPoint& b = aSlice.GetAt((s + 1) % n);
            const CGPoint a0(a.x, 0.0, a.z), b0(b.x, 0.0, b.z);
            if (bOnSegment3D(a0, b0, q, dSpliceTol)) {
                aSlice.InsertAt(s + 1, CGPoint(ptCut.x, a.y, ptCut.y));
                break;
            }
        }
    }
}

// Whether edge b of B runs along edge a of A: on its line and over part of
// it, not merely on the same line further on.
bool bAlongEdge(const CGPoint& a0, const CGPoint& a1, const CGPoint& b0, const CGPoint& b1)
{
    if (dDistanceToLineXZ(b0, a0, a1) >= dLevelTol || dDistanceToLineXZ(b1, a0, a1) >= dLevelTol)
        return false;
    const CGPoint d = DirXZ(a0, a1);
    const double dLen = dPlanDistanceXZ(a0, a1);
    const double t0 = (b0 - a0).dDot(d), t1 = (b1 - a0).dDot(d);
    return std::max(t0, t1) > dLevelTol && std::min(t0, t1) < dLen - dLevelTol;
}

// Matches each vertex of A to the first vertex of B, from the previous
// match on, whose outgoing edge runs the same way; with bAlong only an edge
// of B that runs along A's edge matches. Where both outlines go on the same
// way, the edge after the previous match comes first: two edges in a row
// along one line (an outline with a point on its straight side) each find
// their own partner instead of both the first.
void vMatch(const CGPointArray& a, const CGPointArray& b, CArray<int, int>& aMatch, bool bAlong = false)
{
    const int na = (int)a.GetSize(), nb = (int)b.GetSize();
    aMatch.SetSize(na);
    int nFrom = 0;
    bool bMatched = false;
    for (int i = 0; i < na; ++i) {
        aMatch[i] = -1;
        const CGPoint& a0 = a.GetAt(i);
        const CGPoint& a1 = a.GetAt((i + 1) % na);
        const double dA = ::dGetAngleXZ(a0, a1);
        auto bPartner = [&](int j) {
            const CGPoint& b0 = b.GetAt(j);
            const CGPoint& b1 = b.GetAt((j + 1) % nb);
            return bSameAngle(::dGetAngleXZ(b0, b1), dA, 0.005) && (!bAlong || bAlongEdge(a0, a1, b0, b1));
        };
        if (bMatched && nb > 0 && bPartner((nFrom + 1) % nb)) {
            aMatch[i] = nFrom = (nFrom + 1) % nb;
            continue;
        }
        int j = nFrom;
        for (int nTried = 0; nTried < nb && bFindEdgeAtAngle(dA, b, j); ++nTried, j = (j + 1) % nb)
            if (bPartner(j)) {
                aMatch[i] = nFrom = j;
                bMatched = true;
                break;
            }
    }
}

CGPointArray Poly(std::initializer_list<CGPoint> a)
{
    CGPointArray r;
    for (const CGPoint& p : a)
        r.Add(p);
    return r;
}

// A vertex of A left without a partner whose neighbours' partners are
// adjacent in B: the corner between them is closed.
void vCloseCorners(CRChordBody& body, const CGPointArray& a, const CGPointArray& b, const CArray<int, int>& aMatch,
                   bool bLowerFirst)
{
    const int na = (int)a.GetSize();
    for (int i = 0; i < na; ++i) {
        if (aMatch[i] >= 0)
            continue;
        const int nPrev = aMatch[iWrapIndex(a, i - 1)];
        const int nNext = aMatch[iWrapIndex(a, i + 1)];
        if (nPrev < 0 || nNext < 0 || iWrapIndex(b, nPrev + 1) != nNext)
            continue;
        const CGPoint& ptCorner = b.GetAt(nNext);
        const CGPoint& ptAfter = a.GetAt(iWrapIndex(a, i + 1));
        if (bLowerFirst)
            vAddFace(body, Poly({a.GetAt(i), ptCorner, ptAfter}));
        else
            vAddFace(body, Poly({ptAfter, ptCorner, a.GetAt(i)}));
    }
}

// Runs of A without partners at a step: each closed by a face over to the
// partners of the run's neighbours in B.
void vCloseRuns(CRChordBody& body, const CGPointArray& a, const CGPointArray& b, const CArray<int, int>& aMatch,
                bool bReverse)
{
    const int na = (int)a.GetSize(), nb = (int)b.GetSize();
    for (int i = 0; i < na; ++i) {
        const int nPrevMatch = aMatch[iWrapIndex(a, i - 1)];
        if (aMatch[i] >= 0 || nPrevMatch < 0)
            continue;
        // i starts a run; find its end.
        int nEnd = i;
        int nGuard = 0;
        while (aMatch[iWrapIndex(a, nEnd + 1)] < 0 && nGuard++ < na)
            nEnd = iWrapIndex(a, nEnd + 1);
        const int nNextMatch = aMatch[iWrapIndex(a, nEnd + 1)];
        if (nNextMatch < 0)
            continue;
        // The run's edges, up to the point where its last edge ends.
        CGPointArray aFace;
        for (int k = i;; k = iWrapIndex(a, k + 1)) {
            aFace.Add(a.GetAt(k));
            if (k == nEnd)
                break;
        }
        aFace.Add(a.GetAt(iWrapIndex(a, nEnd + 1)));
        // A run that leaves an edge of B and comes back to the same edge is
        // closed by that edge alone.
        for (int k = nNextMatch, n = 0; nNextMatch != nPrevMatch && n < nb; k = (k + nb - 1) % nb, ++n) {
            aFace.Add(b.GetAt(k));
            if (k == (nPrevMatch + 1) % nb)
                break;
        }
        if (bReverse) {
            CGPointArray aReversed;
            for (INT_PTR k = aFace.GetSize() - 1; k >= 0; --k)
                aReversed.Add(aFace.GetAt(k));
            vAddFace(body, aReversed);
        } else
            vAddFace(body, aFace);
    }
}

bool bSameNormal(const CGPoint& a, const CGPoint& b) { return (a - b).dLength() < 0.001; }

// An edge both faces run the same way: one lies over the other. Two faces
// side by side in one plane, as the bands of one side of the timber between
// its levels, run their common edge in opposite directions and both stay.
bool bSharesEdge(const CGPointArray& a, const CGPointArray& b)
{
    const INT_PTR na = a.GetSize(), nb = b.GetSize();
    for (INT_PTR i = 0; i < na; ++i) {
        const CGPoint& p = a.GetAt(i);
        const CGPoint& q = a.GetAt((i + 1) % na);
        for (INT_PTR j = 0; j < nb; ++j) {
            const CGPoint& r = b.GetAt(j);
            const CGPoint& s = b.GetAt((j + 1) % nb);
            if (p.bEqual(r) && q.bEqual(s))
                return true;
        }
    }
    return false;
}
} // namespace kvchordbody

// Helpers -------------------------------------------------------------------------

int iFindValue(const CRLevelList& aList, double dValue)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList.GetAt(i) == dValue)
            return (int)i;
    return -1;
}

int iFindEqualPnt(const CGPointArray& aPoints, const CGPoint& p)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        if (aPoints.GetAt(i).bEqual(p))
            return (int)i;
    return -1;
}

void vRemoveRepeatedPnts(CGPointArray& aPoints)
{
    for (INT_PTR i = aPoints.GetSize() - 1; i > 0; --i)
        if (iFindEqualPnt(aPoints, aPoints.GetAt(i)) < i)
            aPoints.RemoveAt(i);
}

bool bFindEdgeAtAngle(double dAngle, const CGPointArray& aPolygon, int& nStart)
{
    const int n = (int)aPolygon.GetSize();
    if (n < 2)
        return false;
    for (int k = 0; k < n; ++k) {
        const int i = ((nStart + k) % n + n) % n;
        if (bSameAngle(::dGetAngleXZ(aPolygon.GetAt(i), aPolygon.GetAt((i + 1) % n)), dAngle, 0.005)) {
            nStart = i;
            return true;
        }
    }
    return false;
}

bool bHasCollinearVertex(const CGPointArray& aPolygon)
{
    const INT_PTR n = aPolygon.GetSize();
    if (n < 3)
        return false;
    for (INT_PTR i = 0; i < n; ++i) {
        const CGPoint& ptPrev = aPolygon.GetAt((i + n - 1) % n);
        const CGPoint& ptNext = aPolygon.GetAt((i + 1) % n);
        if (kvchordbody::bOnSegment3D(ptPrev, aPolygon.GetAt(i), ptNext, 0.05))
            return true;
    }
    return false;
}

bool bIsVerticalEdge(const CREdgeAngles& edge)
{
    return kvchordbody::bIsStep(edge.m_dFront) || kvchordbody::bIsStep(edge.m_dBack);
}

bool bInsertCrossing(CGPointArray& aPoints, const CGPointArray& aPolygon)
{
    const INT_PTR n = aPoints.GetSize(), m = aPolygon.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const CGPoint& a = aPoints.GetAt(i);
        const CGPoint& b = aPoints.GetAt((i + 1) % n);
        for (INT_PTR j = 0; j < m; ++j) {
            const CGPoint& c = aPolygon.GetAt(j);
            const CGPoint& d = aPolygon.GetAt((j + 1) % m);
            const double ex = b.x - a.x, ez = b.z - a.z, fx = d.x - c.x, fz = d.z - c.z;
            const double dDen = ex * fz - ez * fx;
            if (std::fabs(dDen) < 1e-12)
                continue;
            const double t = ((c.x - a.x) * fz - (c.z - a.z) * fx) / dDen;
            const CGPoint ptHit = a + (b - a) * t;
            if (!kvchordbody::bOnSegment3D(a, b, ptHit, 0.05) ||
                dPlanDistanceXZ(c, ptHit) > dPlanDistanceXZ(c, d) + 0.05 ||
                dPlanDistanceXZ(d, ptHit) > dPlanDistanceXZ(c, d) + 0.05)
                continue;
            CGPointArray aRotated;
            aRotated.Add(ptHit);
            for (INT_PTR k = 1; k <= n; ++k)
                aRotated.Add(aPoints.GetAt((i + k) % n));
            aPoints.Copy(aRotated);
            return true;
        }
    }
    return false;
}

int iWrapIndex(const CGPointArray& aPoints, int i)
{
    const int n = (int)aPoints.GetSize();
    if (n == 0)
        AfxThrowInvalidArgException();
    return ((i % n) + n) % n;
}

double dPlanDistanceXZ(const CGPoint& p, const CGPoint& q) { return std::hypot(q.x - p.x, q.z - p.z); }

double dDistanceToLineXZ(const CGPoint& p, const CGPoint& a, const CGPoint& b)
{
    const CGPoint ab = b - a;
    const double dLen2 = ab.dDot(ab);
    if (dLen2 < 1e-18)
        return (p - a).dLength();
    const double t = (p - a).dDot(ab) / dLen2;
    return (a + ab * t - p).dLength();
}

int iCountNearTol(const CRLevelList& aList, double dValue, double dTol)
{
    int n = 0;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        n += std::fabs(aList.GetAt(i) - dValue) < dTol ? 1 : 0;
    return n;
}

int iCountNear(const CRLevelList& aList, double dValue) { return iCountNearTol(aList, dValue, 0.0005); }

void vAddUnique(CRLevelList& aList, double dValue, double dTol)
{
    if (iCountNearTol(aList, dValue, dTol) == 0)
        aList.Add(dValue);
}

void vAddLevel(CRLevelList& aList, double dValue)
{
    while (iCountNearTol(aList, dValue, kvchordbody::dLevelTol) < 2)
        aList.Add(dValue);
}

void vAppendPntMerged(const CGPoint& p, CGPointArray& aPoints)
{
    const INT_PTR n = aPoints.GetSize();
    if (n >= 2 && dDistanceToLineXZ(aPoints.GetAt(n - 1), aPoints.GetAt(n - 2), p) < 0.5) {
        aPoints.SetAt(n - 1, p);
        return;
    }
    aPoints.Add(p);
}

void vMinMaxAtStation(double dStation, const CGPointArray& aPolygon, CGMinValue<double, int>& lowest,
                      CGMaxValue<double, int>& highest)
{
    const INT_PTR n = aPolygon.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const CGPoint& a = aPolygon.GetAt(i);
        const CGPoint& b = aPolygon.GetAt((i + 1) % n);
        if (dStation < std::min(a.x, b.x) - 0.2 || dStation > std::max(a.x, b.x) + 0.2)
            continue;
        const double dx = b.x - a.x;
        const double z = std::fabs(dx) < 1e-9 ? std::min(a.z, b.z) : a.z + (b.z - a.z) * (dStation - a.x) / dx;
        lowest.vConsider(z, (int)i);
        highest.vConsider(std::fabs(dx) < 1e-9 ? std::max(a.z, b.z) : z, (int)i);
    }
}

void vReverseLevels(CRLevelList& aList)
{
    for (INT_PTR i = 0, j = aList.GetSize() - 1; i < j; ++i, --j) {
        const double d = aList.GetAt(i);
        aList.SetAt(i, aList.GetAt(j));
        aList.SetAt(j, d);
    }
}

void vSortLevels(CRLevelList& aList, bool bDescending)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aList.GetSize(); ++j)
            if (aList.GetAt(j) < aList.GetAt(i)) {
                const double d = aList.GetAt(i);
                aList.SetAt(i, aList.GetAt(j));
                aList.SetAt(j, d);
            }
    if (bDescending)
        vReverseLevels(aList);
}

void vSwapYZ(const CGPointArray& aPoints, CGPointArray& aOut)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        aOut.Add(aPoints.GetAt(i).GetXZY());
}

const CGCArray<CGPointArray>* pGetHoleSet(const CGCArray<CGPointArray>* pMoved, const CGCArray<CGPointArray>* pUnmoved,
                                          INT_PTR i)
{
    return i == 0 ? pMoved : i == 1 ? pUnmoved : nullptr;
}

// Construction ----------------------------------------------------------------------

void vCollectLevels(CRChordBody& body, const CRPlyPlacement& ply, const CRChordPolygon& polygon,
                    const CGCArray<CRDepthCut>& aCuts, CRLevelList& aLevels)
{
    using namespace kvchordbody;
    aLevels.RemoveAll();
    aLevels.Add(ply.dPlyBack());
    aLevels.Add(ply.m_dBase);
    const double dLow = std::min(ply.dPlyBack(), ply.m_dBase), dHigh = std::max(ply.dPlyBack(), ply.m_dBase);
    for (INT_PTR i = 0; i < polygon.GetSize(); ++i) {
        const CREdgeAngles* pEdge = polygon.pGetChamfer(i);
        if (pEdge == nullptr)
            continue;
        double dLevel = 0.0;
        if (pEdge->m_bHasApexDist)
            dLevel = ply.dCentreY() + pEdge->m_dApexDist;
        else if (!bIsZero(pEdge->m_dFront) && !bIsZero(pEdge->m_dBack))
            dLevel = ply.dCentreY();
        else
            continue;
        if (dLevel < dLow - 1e-9 || dLevel > dHigh + 1e-9)
            continue;
        vAddUnique(aLevels, dLevel, dLevelTol);
        if (bIsVerticalEdge(*pEdge))
            while (iCountNearTol(aLevels, dLevel, dLevelTol) < 2)
                aLevels.Add(dLevel);
    }
    CRLevelList aFromBack, aFront;
    for (INT_PTR c = 0; c < aCuts.GetSize(); ++c) {
        const CRDepthCut* pCut = aCuts.GetAt(c);
        if (pCut == nullptr)
            continue;
        const double dLevel = pCut->dInnerLevel(ply);
        vAddLevel(aLevels, dLevel);
        vAddUnique(pCut->m_bFromBack ? aFromBack : aFront, dLevel, dLevelTol);
    }
    vSortLevels(aLevels, false);
    body.m_aFromBackStarts.RemoveAll();
    body.m_aFrontEnds.RemoveAll();
    for (INT_PTR i = 0; i + 1 < aLevels.GetSize(); ++i) {
        if (std::fabs(aLevels.GetAt(i + 1) - aLevels.GetAt(i)) >= dLevelTol)
            continue;
        if (bNearLevel(aFromBack, aLevels.GetAt(i), dLevelTol))
            body.m_aFromBackStarts.Add((UINT)(i + 1));
        if (bNearLevel(aFront, aLevels.GetAt(i), dLevelTol))
            body.m_aFrontEnds.Add((UINT)i);
    }
}

void vClipByPlane(CGPointArray& aSlice, const CGPoint& ptPlane, const CGPoint& vNormal)
{
    using namespace kvchordbody;
    const INT_PTR n = aSlice.GetSize();
    if (n == 0)
        return;
    CGPointArray aOut;
    bool bFirstDropped = false;
    bool bFirstEdgeCrossed = false;
    for (INT_PTR j = 0; j < n; ++j) {
        const CGPoint& a = aSlice.GetAt(j);
        const CGPoint& b = aSlice.GetAt((j + 1) % n);
        const double da = (a - ptPlane).dDot(vNormal), db = (b - ptPlane).dDot(vNormal);
        const bool bKeepA = da >= -dPlaneTol, bKeepB = db >= -dPlaneTol;
        if (bKeepA)
            aOut.Add(a);
        else if (j == 0)
            bFirstDropped = true;
        if (bKeepA != bKeepB && std::fabs(da - db) > 1e-12) {
            const CGPoint c = a + (b - a) * (da / (da - db));
            if (!c.bEqual(a) && !c.bEqual(b)) {
                aOut.Add(c);
                if (j == 0)
                    bFirstEdgeCrossed = true;
            }
        }
    }
    if (bFirstDropped && !bFirstEdgeCrossed && aOut.GetSize() > 0) {
        const CGPoint ptLast = aOut.GetAt(aOut.GetSize() - 1);
        aOut.RemoveAt(aOut.GetSize() - 1);
        aOut.InsertAt(0, ptLast);
    }
    if (aOut.GetSize() > 2)
        aSlice.Copy(aOut);
}

void vApplyEdgeBevels(CRChordBody& body, const CRPlyPlacement& ply, const CRChordPolygon& polygon)
{
    using namespace kvchordbody;
    const INT_PTR n = polygon.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        const CREdgeAngles* pEdge = polygon.pGetChamfer(i);
        if (pEdge == nullptr || (bIsZero(pEdge->m_dFront) && bIsZero(pEdge->m_dBack)))
            continue;
        const double dDepth = dEdgeDepth(*pEdge);
        const CGPoint& a = polygon.GetPnt(i);
        const CGPoint& b = polygon.GetPnt((i + 1) % n);
        if (bIsVerticalEdge(*pEdge)) {
            const bool bFrontStep = bIsStep(pEdge->m_dFront);
            const double v = bFrontStep ? pEdge->m_dBack : pEdge->m_dFront;
            const double dLevel = ply.dCentreY() + dDepth;
            INT_PTR l = -1;
            for (INT_PTR s = 0; s < body.m_aSlices.GetSize() && l < 0; ++s) {
                const CGPointArray* pSlice = body.m_aSlices.GetAt(s);
                if (pSlice->GetSize() > 0 && std::fabs(pSlice->GetAt(0).y - dLevel) < dAngleTol)
                    l = s;
            }
            if (l < 0)
                continue;
            const INT_PTR nFrom = bFrontStep ? 0 : l, nTo = bFrontStep ? l : body.m_aSlices.GetSize() - 1;
            for (INT_PTR s = nFrom; s <= nTo; ++s) {
                CGPointArray& aSlice = *body.m_aSlices.GetAt(s);
                // The closing edge's second point is the slice's first.
                const INT_PTR m = aSlice.GetSize();
                if (m <= i)
                    continue;
                const CGPoint p0 = aSlice.GetAt(i), p1 = aSlice.GetAt((i + 1) % m);
                const CGPoint ptPrev = aSlice.GetAt((i + m - 1) % m), ptNext = aSlice.GetAt((i + 2) % m);
                aSlice.SetAt(i, p0 + DirXZ(p0, ptPrev) * v);
                aSlice.SetAt((i + 1) % m, p1 + DirXZ(p1, ptNext) * v);
            }
            continue;
        }
        const double dBeta = ::dGetAngleXZ(a, b) * dDegToRad;
        const CGPoint p(std::cos(dBeta + 90.0 * dDegToRad), 0.0, std::sin(dBeta + 90.0 * dDegToRad));
        const bool bBoth = !bIsZero(pEdge->m_dFront) && !bIsZero(pEdge->m_dBack);
        struct Plane
        {
            double dTurn;
            double dAnchor;
        };
        CArray<Plane, const Plane&> aPlanes;
        if (!bIsZero(pEdge->m_dFront))
            aPlanes.Add(Plane{-pEdge->m_dFront, bBoth || pEdge->m_bHasApexDist ? ply.dCentreY() : ply.dFrontY()});
        if (!bIsZero(pEdge->m_dBack))
            aPlanes.Add(Plane{pEdge->m_dBack, bBoth || pEdge->m_bHasApexDist ? ply.dCentreY() : ply.dBackY()});
        for (INT_PTR k = 0; k < aPlanes.GetSize(); ++k) {
            // p turned about the edge: the edge's direction crossed with p is -y.
            const double t = aPlanes[k].dTurn * dDegToRad;
            const CGPoint vNormal = p * std::cos(t) + CGPoint(0.0, -1.0, 0.0) * std::sin(t);
            const CGPoint ptPlane(a.x, aPlanes[k].dAnchor + dDepth, a.z);
            for (INT_PTR s = 0; s < body.m_aSlices.GetSize(); ++s)
                vClipByPlane(*body.m_aSlices.GetAt(s), ptPlane, vNormal);
        }
    }
}

void vSpliceOutline(CGPointArray& aSlice, const CGPointArray& aCutGiven)
{
    using namespace kvchordbody;
    if (aSlice.GetSize() == 0 || aCutGiven.GetSize() == 0)
        return;
    // The runs are followed the same way round in both outlines: a cut given
    // the other way round than the timber's outline is walked reversed.
    CGPointArray aCut;
    if ((dTwiceArea(aSlice, true) < 0.0) != (dTwiceArea(aCutGiven, false) < 0.0))
        for (INT_PTR k = aCutGiven.GetSize() - 1; k >= 0; --k)
            aCut.Add(aCutGiven.GetAt(k));
    else
        aCut.Copy(aCutGiven);
    vClipCutToSlice(aCut, aSlice);
    vInsertCutPoints(aSlice, aCut);
    const int n = (int)aSlice.GetSize(), m = (int)aCut.GetSize();
    int i = -1, j = -1;
    for (int s = 0; s < n && i < 0; ++s)
        for (int c = 0; c < m; ++c)
            if (bMeetsCut(aSlice.GetAt(s), aCut.GetAt(c))) {
                i = s;
                j = c;
                break;
            }
    if (i < 0)
        return;
    const int nLimit = std::min(n, m);
    int nForward = 0;
    while (nForward < nLimit && bMeetsCut(aSlice.GetAt((i + nForward + 1) % n), aCut.GetAt((j + nForward + 1) % m)))
        ++nForward;
    int nBackward = 0;
    while (nBackward < nLimit &&
           bMeetsCut(aSlice.GetAt(((i - nBackward - 1) % n + n) % n), aCut.GetAt(((j - nBackward - 1) % m + m) % m)))
        ++nBackward;
    if (nForward >= nLimit || nBackward >= nLimit || nForward + nBackward + 1 >= nLimit) {
        aSlice.RemoveAll();
        return;
    }
    const double dLevel = aSlice.GetAt(0).y;
    const int iEnd = (i + nForward) % n, iStart = ((i - nBackward) % n + n) % n;
    const int jEnd = (j + nForward) % m, jStart = ((j - nBackward) % m + m) % m;
    // An end of the common run from which the cut's outline goes on along
    // the slice's edge is a corner of the notch, not of the timber: the
    // notch takes it away, and the outline meets that edge at the cut's next
    // point instead. Kept, it would leave the whole corner standing, or a
    // run doubling back along the edge.
    auto bGoesOnAlong = [](const CGPoint& ptFrom, const CGPoint& ptSlice, const CGPoint& ptCut) {
        const CGPoint vSlice = DirXZ(ptFrom, ptSlice);
        const CGPoint vCut = DirXZ(ptFrom, CGPoint(ptCut.x, 0.0, ptCut.y));
        return vSlice.dLength() > 0.0 && (vSlice - vCut).dLength() < 1e-6;
    };
    const bool bDropEnd = bGoesOnAlong(CGPoint(aCut.GetAt(jEnd).x, 0.0, aCut.GetAt(jEnd).y), aSlice.GetAt((iEnd + 1) % n),
                                     aCut.GetAt((jEnd + 1) % m));
    const bool bDropStart = bGoesOnAlong(CGPoint(aCut.GetAt(jStart).x, 0.0, aCut.GetAt(jStart).y),
                                       aSlice.GetAt((iStart + n - 1) % n), aCut.GetAt((jStart + m - 1) % m));
    // From the run's end round to its start; a run of one vertex is both, so
    // the walk goes once round the slice.
    CGPointArray aOut;
    for (int k = iEnd, nStep = 0;; k = (k + 1) % n, ++nStep) {
        const bool bFirst = nStep == 0, bLast = nStep > 0 && k == iStart;
        if (!(bFirst && bDropEnd) && !(bLast && bDropStart))
            aOut.Add(CGPoint(aSlice.GetAt(k).x, dLevel, aSlice.GetAt(k).z));
        if (bLast || (k == iStart && iStart != iEnd))
            break;
    }
    for (int k = (jStart + m - 1) % m; k != jEnd; k = (k + m - 1) % m)
        aOut.Add(CGPoint(aCut.GetAt(k).x, dLevel, aCut.GetAt(k).y));
    aSlice.Copy(aOut);
}

void vSpliceDepthCuts(CRChordBody& body, const CRPlyPlacement& ply, const CGCArray<CRDepthCut>& aCuts)
{
    using namespace kvchordbody;
    for (INT_PTR c = 0; c < aCuts.GetSize(); ++c) {
        const CRDepthCut* pCut = aCuts.GetAt(c);
        if (pCut == nullptr)
            continue;
        const double dLow = pCut->dLow(ply), dHigh = pCut->dHigh(ply);
        const CUIntArray& aSkip = pCut->m_bFromBack ? body.m_aFromBackStarts : body.m_aFrontEnds;
        for (INT_PTR s = 0; s < body.m_aSlices.GetSize(); ++s) {
            CGPointArray& aSlice = *body.m_aSlices.GetAt(s);
            if (aSlice.GetSize() == 0 || bInList(aSkip, (UINT)s))
                continue;
            const double dLevel = aSlice.GetAt(0).y;
            if (dLevel < dLow - dPlaneTol || dLevel > dHigh + dPlaneTol)
                continue;
            vSpliceOutline(aSlice, pCut->m_aOutline);
        }
    }
}

void vAddFace(CRChordBody& body, const CGPointArray& aFace)
{
    auto* pFace = new CGPointArray;
    pFace->Copy(aFace);
    vRemoveRepeatedPnts(*pFace);
    // Too few points, or an outline that runs back along its previous edge.
    if (pFace->GetSize() < 3 || bHasCollinearVertex(*pFace)) {
        delete pFace;
        return;
    }
    body.m_aFaces.Add(pFace);
}

void vLoftSlices(CRChordBody& body, INT_PTR nLower, INT_PTR nUpper)
{
    using namespace kvchordbody;
    const CGPointArray& aLower = *body.m_aSlices.GetAt(nLower);
    const CGPointArray& aUpper = *body.m_aSlices.GetAt(nUpper);
    const int nl = (int)aLower.GetSize(), nu = (int)aUpper.GetSize();
    const bool bStep = std::fabs(aLower.GetAt(0).y - aUpper.GetAt(0).y) < 0.01;
    const bool bBackCutStarts = bStep && bInList(body.m_aFromBackStarts, (UINT)nUpper);
    const bool bFrontCutEnds = bStep && bInList(body.m_aFrontEnds, (UINT)nLower);
    if (bBackCutStarts || bFrontCutEnds) {
        // Where a depth cut begins, the slice inside the cut (the lower one
        // of a cut from the back, the upper one of a front cut) has the
        // notch's edges; each run of them that leaves the whole section's
        // outline closes the floor of the notch over to that outline. An edge
        // that goes on into the notched slice lies on its own line there: a
        // parallel edge elsewhere, such as the notch's floor beside the
        // timber's top, is no partner.
        const CGPointArray& aInside = bBackCutStarts ? aLower : aUpper;
        const CGPointArray& aWhole = bBackCutStarts ? aUpper : aLower;
        CArray<int, int> aOnLine;
        vMatch(aInside, aWhole, aOnLine, true);
        vCloseRuns(body, aInside, aWhole, aOnLine, bBackCutStarts);
        return;
    }
    CArray<int, int> aMatch;
    vMatch(aLower, aUpper, aMatch);
    for (int i = 0; i < nl; ++i)
        if (aMatch[i] >= 0)
            vAddFace(body, Poly({aLower.GetAt(i), aUpper.GetAt(aMatch[i]), aUpper.GetAt((aMatch[i] + 1) % nu),
                                 aLower.GetAt((i + 1) % nl)}));
    if (bStep) {
        // A step of an edge: its moved edges are the quads above.
        vCloseRuns(body, aLower, aUpper, aMatch, false);
        return;
    }
    vCloseCorners(body, aLower, aUpper, aMatch, true);
    CArray<int, int> aBack;
    vMatch(aUpper, aLower, aBack);
    vCloseCorners(body, aUpper, aLower, aBack, false);
}

void vDropHiddenFaces(CRChordBody& body)
{
    for (INT_PTR k = body.m_aFaces.GetSize() - 1; k >= 1; --k) {
        const CGPointArray* pFace = body.m_aFaces.GetAt(k);
        const CGPoint vNormal = vGetUnitNormal(*pFace);
        for (INT_PTR j = 0; j < body.m_aFaces.GetSize(); ++j) {
            if (j == k)
                continue;
            const CGPointArray* pOther = body.m_aFaces.GetAt(j);
            if (kvchordbody::bSameNormal(vNormal, vGetUnitNormal(*pOther)) && kvchordbody::bSharesEdge(*pFace, *pOther)) {
                delete body.m_aFaces.GetAt(k);
                body.m_aFaces.RemoveAt(k);
                break;
            }
        }
    }
}

void vBuildFaces(CRChordBody& body)
{
    const INT_PTR n = body.m_aSlices.GetSize();
    if (n < 2)
        return;
    // A cut that takes the whole section over its depth empties the slices
    // it covers, which always lie at the front or the back: the timber then
    // ends at the first and last slices that are left.
    CArray<INT_PTR, INT_PTR> aKept;
    for (INT_PTR s = 0; s < n; ++s)
        if (body.m_aSlices.GetAt(s)->GetSize() > 0)
            aKept.Add(s);
    if (aKept.GetSize() < 2)
        return;
    vAddFace(body, *body.m_aSlices.GetAt(aKept[0]));
    CGPointArray aLast;
    const CGPointArray& last = *body.m_aSlices.GetAt(aKept[aKept.GetSize() - 1]);
    for (INT_PTR i = last.GetSize() - 1; i >= 0; --i)
        aLast.Add(last.GetAt(i));
    vAddFace(body, aLast);
    for (INT_PTR k = 0; k + 1 < aKept.GetSize(); ++k)
        vLoftSlices(body, aKept[k], aKept[k + 1]);
    vDropHiddenFaces(body);
}

void vBuildChordBody(CRChordBody& body, const CRPlyPlacement& ply, const CRChordPolygon& polygon,
                     const CGCArray<CRDepthCut>& aCuts)
{
    body.m_aSlices.vDeleteAll();
    body.m_aFaces.vDeleteAll();
    CRLevelList aLevels;
    vCollectLevels(body, ply, polygon, aCuts, aLevels);
    for (INT_PTR l = 0; l < aLevels.GetSize(); ++l) {
        auto* pSlice = new CGPointArray;
        for (INT_PTR i = 0; i < polygon.GetSize(); ++i) {
            CGPoint p = polygon.GetPnt(i);
            p.y = aLevels.GetAt(l);
            pSlice->Add(p);
        }
        body.m_aSlices.Add(pSlice);
    }
    vApplyEdgeBevels(body, ply, polygon);
    vSpliceDepthCuts(body, ply, aCuts);
    vBuildFaces(body);
}

CRDepthCut* pParseDepthCut(const CString& strDefinition)
{
    CStringArray aItems;
    vSplitByChar(strDefinition, ',', aItems, TRUE);
    if (aItems.GetSize() < 4)
        return nullptr;
    const int n = std::atoi(aItems[3].GetString());
    if (n > 0 && aItems.GetSize() < 4 + 2 * (INT_PTR)n)
        return nullptr;
    auto* pCut = new CRDepthCut;
    pCut->m_nId = std::atoi(aItems[0].GetString());
    pCut->m_bFromBack = aItems[1] == "1";
    pCut->m_dDepth = std::atof(aItems[2].GetString());
    for (int k = 0; k < n; ++k)
        pCut->m_aOutline.Add(
            CGPoint(std::atof(aItems[4 + 2 * k].GetString()), std::atof(aItems[5 + 2 * k].GetString()), 0.0));
    return pCut;
}

// Drawing ----------------------------------------------------------------------------

void CRChordBody::vDraw(bool bFill, bool bOutline, double dThickness, double dGrain,
                        const CGCArray<CGPointArray>* pHoles)
{
    using namespace kvchordbody;
    CGLSink& gl = glSink();
    const double dVOffset = dGrain * dTextureScale * 0.1;
    CGCArray<CGPointArray> aMoved;
    if (pHoles != nullptr)
        for (INT_PTR h = 0; h < pHoles->GetSize(); ++h) {
            auto* pCopy = new CGPointArray;
            if (const CGPointArray* pHole = pHoles->GetAt(h))
                for (INT_PTR i = 0; i < pHole->GetSize(); ++i)
                    pCopy->Add(pHole->GetAt(i) + CGPoint(0.0, -dThickness, 0.0));
            aMoved.Add(pCopy);
        }
    const CGCArray<CGPointArray>* pMoved = pHoles != nullptr ? &aMoved : nullptr;
    if (bFill) {
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        for (INT_PTR i = 0; i < m_aFaces.GetSize(); ++i) {
            CGPointArray& aFace = *m_aFaces.GetAt(i);
            CRFaceApplier applier(*m_aFaces.GetAt(i < 2 ? 0 : i), dTextureScale, dVOffset);
            vGLNormal(vGetUnitNormal(aFace));
            vSolidAddFace(&aFace);
            vSceneDrawPolygonEx(aFace, pGetHoleSet(pMoved, pHoles, i), nFaceModeFilled, applier);
            vCollectorEndPolygon(pGetPolygonCollector());
        }
        if (pHoles != nullptr)
            vDrawHoleSidesBetween(pHoles, aMoved, nFaceModeFilled, dTextureScale);
    }
    if (bOutline) {
        CRGLState state;
        state.vDisable(GL_LIGHTING);
        state.vDisable(GL_TEXTURE_2D);
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        vGLColor(crGetOutlineColor());
        for (INT_PTR i = 0; i < m_aFaces.GetSize(); ++i) {
            CGPointArray& aFace = *m_aFaces.GetAt(i);
            if (!bFill)
                vSolidAddFace(&aFace);
            CRFaceApplier applier(aFace, dTextureScale, dVOffset);
            vSceneDrawPolygonEx(aFace, pGetHoleSet(pMoved, pHoles, i), nFaceModeOutline, applier);
        }
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
}
