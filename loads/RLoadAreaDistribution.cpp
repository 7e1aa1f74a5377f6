// How a load area's corner values become line and point loads along each
// truss it covers: every truss takes the strip of the area that lies nearer
// to it than to the area's other trusses.
#include "loads/RLoadArea.h"
#include "trussedit/IndexOrder.h"

#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvloadarea
{
// In degrees. Below this, two directions count as parallel, so no intersection is sought between
// lines that would meet extremely far away.
constexpr double dParallelTol = 0.005;

// Signed distance of p's projection on the ray from ptOrigin: negative behind the origin, and
// blind to any sideways offset.
double dStation(const CGPoint& ptOrigin, double dAngle, const CGPoint& p)
{
    return dGetStationAlongDir(ptOrigin, dAngle, p);
}

CGPoint ptAt(const CGPoint& ptOrigin, double dAngle, double dStation) { return ptPolarPnt(ptOrigin, dStation, dAngle); }

bool bSamePnt(const CGPoint& a, const CGPoint& b) { return a.bNear2D(b); }

// Directions the same or opposite.
bool bParallelDirs(double a, double b)
{
    // fmod keeps the sign of a - b, so the absolute value lies in [0, 360) and both ends of that
    // range mean the same direction. With 359.998 against 0 the difference is 359.998, which
    // passes through the test against 360; 90 against 270 passes through the one against 180.
    const double d = std::fabs(std::fmod(a - b, 360.0));
    return d < dParallelTol || std::fabs(d - 180.0) < dParallelTol || std::fabs(d - 360.0) < dParallelTol;
}

// The pieces of the infinite line through p that lie inside the outline or
// on it, in order along the direction.
void vCutInside(const CGPointArray& aPolygon, const CGPoint& p, double dAngle, CArray<CGLine, const CGLine&>& aOut)
{
    // Pieces are appended to aOut and may be joined to its last entry, so callers hand in an empty
    // array. An outline of fewer than three corners yields nothing.
    const INT_PTR n = aPolygon.GetSize();
    if (n < 3)
        return;
    const CGPoint q = ptAt(p, dAngle, 1000.0);
    std::vector<CGPoint> aHits;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = aPolygon[i];
        const CGPoint& b = aPolygon[(i + 1) % n];
        // An edge lying along the line has no single cut point, so both its ends count as hits.
        // The midpoint test further down then decides whether the stretch between them belongs to
        // the area.
        if (dDistPntLine(p, q, a) <= 0.05 && dDistPntLine(p, q, b) <= 0.05)
        {
            aHits.push_back(a);
            aHits.push_back(b);
            continue;
        }
        CGPoint ptCut;
        if (bIntersectSegmentRay(a, b, p, dAngle, ptCut))
            aHits.push_back(ptCut);
    }
    // Edges are visited in outline order, but the pairing below needs hits in order along the
    // line. Sorting also brings equal hits together, which std::unique relies on: a line through a
    // corner hits both edges meeting there.
    std::stable_sort(aHits.begin(), aHits.end(), [&](const CGPoint& a, const CGPoint& b) {
        return dStation(p, dAngle, a) < dStation(p, dAngle, b);
    });
    aHits.erase(std::unique(aHits.begin(), aHits.end(), bSamePnt), aHits.end());
    for (size_t i = 0; i + 1 < aHits.size(); ++i)
    {
        // Hits are not simply taken in pairs as entry and exit, because touching a corner or
        // running along an edge would upset that count. Each gap is judged by its midpoint
        // instead, and accepted gaps that share an end are joined into one piece.
        CGPoint a = aHits[i], b = aHits[i + 1];
        a.z = b.z = p.z;
        if (iPntInPolygon(a.GetMid(b), aPolygon, 0.001) < 0)
            continue;
        if (aOut.GetSize() > 0 && bSamePnt(aOut[aOut.GetSize() - 1].m_ptEnd, a))
            aOut[aOut.GetSize() - 1].m_ptEnd = b;
        else
            aOut.Add(CGLine(a, b));
    }
}

// Needs a value for corner i in the load case; the load page's OnOK sizes m_adValues to the corner
// count.
double dCornerValue(const CRLoadInfo& loadCase, INT_PTR i) { return loadCase.m_adValues[i]; }

// The points of the sample line equally far from B and from a neighbour's
// extent segment; bCollapse when the neighbour takes the whole line.
struct CRBoundary
{
    std::vector<CGPoint> aPnts;
    bool bCollapse = false;
};

// P is the sample point on the truss's line, h the direction of the sample line in degrees, square
// to the truss, and B the point of the truss nearest to P. Over the truss B equals P; beyond an
// end B is that end.
struct CRSampleLine
{
    CGPoint P;
    double h = 0.0;
    CGPoint B;
};

// The feet at the ends of the segment are accepted by distance as well, so rounding cannot lose a
// foot that falls just past an end.
bool bWithinOrAtEnd(const CGLine& seg, const CGPoint& p, CGPoint& ptFoot)
{
    const bool bWithin = bGetFootPntOnSegment(seg.m_ptStart, seg.m_ptEnd, p, ptFoot);
    return bWithin || bSamePnt(ptFoot, seg.m_ptStart) || bSamePnt(ptFoot, seg.m_ptEnd);
}

CGPoint ptFootOnLine(const CGLine& seg, const CGPoint& p)
{
    CGPoint ptFoot = p;
    bGetFootPntOnSegment(seg.m_ptStart, seg.m_ptEnd, p, ptFoot);
    return ptFoot;
}

// Measures to the segment itself, not to its infinite line, so it also rejects points that were
// computed from the line but lie beyond the segment's ends.
bool bEquidistant(const CGPoint& X, const CGPoint& B, const CGLine& seg)
{
    return std::fabs(X.dDist(B) - dDistPntSegment(X, seg.m_ptStart, seg.m_ptEnd)) < 0.1;
}

void vAddUnique(std::vector<CGPoint>& aPnts, const CGPoint& p)
{
    for (const CGPoint& q : aPnts)
        if (bSamePnt(p, q))
            return;
    aPnts.push_back(p);
}

// The two equal points agree with the other way of saying that nothing is left, a coinciding pair,
// which bNarrow treats the same as bCollapse.
CRBoundary Collapse(const CGPoint& P)
{
    CRBoundary result;
    result.aPnts = {P, P};
    result.bCollapse = true;
    return result;
}

// Half the way along the shorter turn from a to b.
double dHalfway(double a, double b)
{
    // From 350 to 10 the raw difference is -340; adding 360 gives 20 and the result 360. Plain
    // averaging would give 180, the opposite direction.
    double d = std::fmod(b - a, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return a + d / 2.0;
}

// Finds where the sample line passes from being nearer to B to being nearer to T. The nearest
// point of T may be one of its ends or a point inside it, so candidates are collected for both
// cases and the last loop keeps those that are equally far from B and from T. An empty result
// without bCollapse means that T sets no limit.
CRBoundary BoundaryWith(const CRSampleLine& s, const CGLine& T)
{
    CRBoundary result;
    const CGPoint& P = s.P;
    const CGPoint& B = s.B;
    const double dTrussDir = s.h + 90.0;
    const double dT = T.dGetAngle();
    const bool bParallel = bParallelDirs(dT, dTrussDir);
    const bool bPOnB = bSamePnt(P, B);
    CGPoint ptFoot;
    // Parallel trusses side by side share the space evenly: with this truss at y = 0 and T at y =
    // 2000 the boundary is at y = 1000. If the foot is P itself, T continues along the same line
    // and adds no boundary. If T does not reach this station, the general search below takes over.
    if (bParallel && bPOnB)
    {
        if (bWithinOrAtEnd(T, B, ptFoot))
        {
            if (!bSamePnt(ptFoot, P))
                result.aPnts.push_back(B.GetMid(ptFoot));
            return result;
        }
    }
    else if (bParallel && dDistPntLine(T.m_ptStart, T.m_ptEnd, P) < 0.1)
    {
        // P lies beyond the truss's end and T lies on the same line. Here the bisector of B and G
        // runs parallel to the sample line, so the whole sample line falls to one side: with B at
        // 0 and T's nearer end at 1000, a sample at 600 goes to T and one at 400 does not.
        const CGPoint G = T.GetNearerEnd(B);
        CGPoint ptCut;
        if (bIntersectSegmentRay(B, G, P, s.h, ptCut) && ptCut.dDist(B) > B.dDist(G) / 2.0 + 0.0005)
            return Collapse(P);
    }

    std::vector<CGPoint> aCandidates;
    // Candidates for the case where an end G of T is its nearest point. Points equally far from B
    // and G lie on the perpendicular bisector of B-G, which is cut by the sample line.
    for (const CGPoint& G : {T.m_ptStart, T.m_ptEnd})
    {
        CGPoint X = P;
        if (bSamePnt(G, B))
        {
            bGetFootPntOnSegment(P, ptAt(P, s.h, 1000.0), G, X);
        }
        else
        {
            const double dBisector = dGetAngle(B, G) + 90.0;
            if (bParallelDirs(dBisector, s.h))
                continue;
            if (iIntersectDirsPnt(B.GetMid(G), dBisector, P, s.h, X) == 0)
                continue;
        }
        X.z = P.z;
        // X is as far from G as from B. If some other point of T is clearly nearer than that, G is
        // not the nearest point there and the candidate is dropped.
        if (X.dDist(B) <= dDistPntSegment(X, T.m_ptStart, T.m_ptEnd) + 0.1)
            aCandidates.push_back(X);
    }

    if (!bPOnB || bParallel)
    {
        // The parabola with focus B and T's line as directrix, cut by the
        // sample line X(t) = P + t u.
        const double ux = dCosDeg(s.h), uy = dSinDeg(s.h);
        // n is the unit normal of T's line and dPn the signed distance of P from it. Setting the
        // squared distance to B equal to the squared distance to T's line gives qa t² + qb t + qc
        // = 0.
        const double nAngle = dT + 90.0;
        const double nx = dCosDeg(nAngle), ny = dSinDeg(nAngle);
        const double un = ux * nx + uy * ny;
        const double wB[2] = {P.x - B.x, P.y - B.y};
        const double dPn = (P.x - T.m_ptStart.x) * nx + (P.y - T.m_ptStart.y) * ny;
        const double qa = 1.0 - un * un;
        const double qb = 2.0 * (wB[0] * ux + wB[1] * uy - dPn * un);
        const double qc = wB[0] * wB[0] + wB[1] * wB[1] - dPn * dPn;
        std::vector<double> aRoots;
        // With the sample line square to T, un is 1 or -1 and qa vanishes, so the equation is
        // linear and the quadratic formula would divide by zero. For B = (0, 0), P = (300, 0), h =
        // 90 and T along y = 2000: qb = 4000, qc = -3910000 and t = 977.5, which is 1022.5 away
        // from both B and T.
        if (bParallelDirs(s.h, nAngle))
        {
            if (dDistPntLine(T.m_ptStart, T.m_ptEnd, B) / 2.0 >= 0.0001 && std::fabs(qb) > 1e-12)
                aRoots.push_back(-qc / qb);
        }
        else
        {
            const double dDisc = qb * qb - 4.0 * qa * qc;
            // A line that just touches the parabola is entered as two equal roots on purpose: the
            // coinciding pair tells bNarrow that the neighbour takes the whole sample line.
            if (std::fabs(dDisc) <= 0.001)
            {
                aRoots.push_back(-qb / (2.0 * qa));
                aRoots.push_back(-qb / (2.0 * qa));
            }
            else if (dDisc > 0.0)
            {
                const double r = std::sqrt(dDisc);
                aRoots.push_back((-qb - r) / (2.0 * qa));
                aRoots.push_back((-qb + r) / (2.0 * qa));
            }
        }
        std::vector<CGPoint> aCuts;
        for (double t : aRoots)
        {
            // The roots hold for T's infinite line. Where the nearest point of T itself is another
            // one, X is moved halfway to its foot before it goes on as a candidate.
            CGPoint X = ptAt(P, s.h, t);
            if (!bEquidistant(X, B, T))
                X = X.GetMid(ptFootOnLine(T, X));
            aCuts.push_back(X);
        }
        // Without a cut the sample line stays outside the parabola, nearer to T's line than to B
        // along its whole length. That only counts if T actually reaches the station of P.
        if (aCuts.empty() && bWithinOrAtEnd(T, P, ptFoot))
            return Collapse(P);
        if (aCuts.size() == 2 && bSamePnt(aCuts[0], aCuts[1]))
        {
            result.aPnts = aCuts;
            return result;
        }
        for (const CGPoint& X : aCuts)
            vAddUnique(aCandidates, X);
    }
    else
    {
        // P is on the truss, and the sample line is square to it, so the distance to P equals the
        // distance to the truss's line. The boundary therefore lies on the two bisectors through
        // Q, where the lines of both trusses meet. For a truss along x, T along x = 1000 and P at
        // the origin, they cut the sample line at y = 1000 and y = -1000.
        CGPoint Q;
        if (iIntersectDirsPnt(T.m_ptStart, dT, P, dTrussDir, Q) != 0)
        {
            std::vector<CGPoint> aBisected;
            for (double dBisector : {dHalfway(dT, dTrussDir), dHalfway(dTrussDir, dT + 180.0)})
            {
                CGPoint X;
                if (bParallelDirs(dBisector, s.h) || iIntersectDirsPnt(Q, dBisector, P, s.h, X) == 0)
                    continue;
                X.z = P.z;
                CGPoint ptOnT;
                if (bGetFootPntOnSegment(T.m_ptStart, T.m_ptEnd, X, ptOnT))
                    aBisected.push_back(X);
            }
            // Both bisectors pass through Q, so they cut the sample line at one point only if Q is
            // P. T then crosses the truss at this very station and no width is left for it.
            if (aBisected.size() == 2 && bSamePnt(aBisected[0], aBisected[1]))
            {
                result.aPnts = aBisected;
                return result;
            }
            for (const CGPoint& X : aBisected)
                vAddUnique(aCandidates, X);
        }
    }
    for (const CGPoint& X : aCandidates)
        if (bEquidistant(X, B, T))
            result.aPnts.push_back(X);
    return result;
}

// False when the neighbour takes the whole sample line.
bool bNarrow(const CRSampleLine& s, const CGLine& T, CGPoint& U, CGPoint& V)
{
    // U is the end of the strip towards h and V the opposite one. Both may already have been
    // pulled in by earlier neighbours, and each call can only shorten the strip further.
    const CRBoundary boundary = BoundaryWith(s, T);
    if (boundary.bCollapse || (boundary.aPnts.size() == 2 && bSamePnt(boundary.aPnts[0], boundary.aPnts[1])))
        return false;
    for (const CGPoint& X : boundary.aPnts)
    {
        // A probe one unit beyond X tells which side of the boundary belongs to T. If T is nearer
        // there, U comes back to X, otherwise V does. With T at y = 2000, X at y = 1000 and B at
        // the origin, the probe at 1001 is 999 from T, so U becomes 1000.
        const CGPoint R = ptAt(X, s.h, 1.0);
        const double dLen = U.dDist(V);
        const double st = dStation(U, s.h + 180.0, X);
        if (R.dDist(s.B) > dDistPntSegment(R, T.m_ptStart, T.m_ptEnd))
        {
            // Stations run from U towards V. A boundary past the far end of the strip leaves T
            // everything between them, so nothing remains.
            if (st > dLen)
                return false;
            if (st > 0.0)
                U = X;
        }
        else
        {
            if (st < 0.0)
                return false;
            if (st < dLen)
                V = X;
        }
    }
    return true;
}
} // namespace kvloadarea

using namespace kvloadarea;

// Spreads the values of the active corners over the plane, choosing the method by how many there
// are and how they lie: none gives 0, one a uniform load, two or several in line a load that
// varies along that line alone, and otherwise a weighted mean of all.
double CRLoadArea::dGetLoadAt(const CGPoint& p, const CRLoadInfo& loadCase) const
{
    const INT_PTR n = m_aPnts.GetSize();
    if (n < 3)
        return 0.0;
    std::vector<INT_PTR> aActive;
    for (INT_PTR i = 0; i < n && i < m_abActiveCorners.GetSize(); ++i)
        if (m_abActiveCorners[i])
            aActive.push_back(i);
    if (aActive.empty())
        return 0.0;
    if (aActive.size() == 1)
        return dCornerValue(loadCase, aActive[0]);
    auto fnLinear = [&](INT_PTR a, INT_PTR b) {
        const CGPoint& va = m_aPnts[a];
        const CGPoint& vb = m_aPnts[b];
        const double d = va.dDist(vb);
        const double fa = dCornerValue(loadCase, a), fb = dCornerValue(loadCase, b);
        // Corners this close have no usable direction between them and would divide by nearly
        // zero, so their mean is taken.
        if (d < 0.01)
            return (fa + fb) / 2.0;
        return dInterpolateY(0.0, fa, d, fb, dStation(va, ::dGetAngle(va, vb), p));
    };
    if (aActive.size() == 2)
        return fnLinear(aActive[0], aActive[1]);

    CGPointArray aActivePnts;
    for (INT_PTR i : aActive)
        aActivePnts.Add(m_aPnts[i]);
    if (bAllCollinear(aActivePnts))
    {
        const CGPoint& v0 = m_aPnts[aActive[0]];
        const double dDir = ::dGetAngle(v0, m_aPnts[aActive[1]]);
        CArray<int, int> aSorted;
        for (INT_PTR i : aActive)
            aSorted.Add(int(i));
        vSortIndicesAlongDir(aSorted, v0, dDir, m_aPnts);
        std::vector<std::pair<double, INT_PTR>> aOrdered;
        for (INT_PTR k = 0; k < aSorted.GetSize(); ++k)
            aOrdered.emplace_back(dStation(v0, dDir, m_aPnts[aSorted[k]]), aSorted[k]);
        const double s = dStation(v0, dDir, p);
        // Finds the pair of corners around s. For stations 0, 1000 and 3000, s = 2000 stops at k =
        // 2 and uses 1000 and 3000. Before the first or past the last corner the nearest pair is
        // used.
        size_t k = 0;
        while (k < aOrdered.size() && aOrdered[k].first < s)
            ++k;
        if (k == 0)
            k = 1;
        else if (k == aOrdered.size())
            k = aOrdered.size() - 1;
        const auto& lo = aOrdered[k - 1];
        const auto& hi = aOrdered[k];
        return dInterpolateY(lo.first, dCornerValue(loadCase, lo.second), hi.first, dCornerValue(loadCase, hi.second), s);
    }

    // Corners and edges must be settled before the weights: at a corner the distance in the
    // divisor is zero, and on an edge the angle to its two ends is 180, whose half has no finite
    // tangent.
    const size_t m = aActive.size();
    for (size_t j = 0; j < m; ++j)
    {
        const INT_PTR i = aActive[j], next = aActive[(j + 1) % m];
        const CGPoint& vi = m_aPnts[i];
        if (std::fabs(p.x - vi.x) <= 0.5 && std::fabs(p.y - vi.y) <= 0.5)
            return dCornerValue(loadCase, i);
        if (bPntOnSegment(vi, m_aPnts[next], p, 0.05))
            return dInterpolateY(0.0, dCornerValue(loadCase, i), vi.dDist(m_aPnts[next]), dCornerValue(loadCase, next),
                                 p.dDist(vi));
    }
    // Mean value coordinates: each corner weighs the tangents of half the angles to its two
    // neighbours, divided by its distance. In the centre of a square all weights agree and the
    // result is the plain average. The angles need no wrapping, since a full turn shifts the half
    // angle by 180 and leaves the tangent unchanged: -270 gives tan(-135) = 1, as 90 gives
    // tan(45).
    std::vector<double> aAlpha(m);
    for (size_t j = 0; j < m; ++j)
        aAlpha[j] = ::dGetAngle(p, m_aPnts[aActive[(j + 1) % m]]) - ::dGetAngle(p, m_aPnts[aActive[j]]);
    auto fnTanHalf = [](double dAlpha) {
        double dHalf = dAlpha / 2.0;
        while (dHalf > 360.0)
            dHalf -= 360.0;
        while (dHalf < -360.0)
            dHalf += 360.0;
        return std::tan(dHalf * M_PI / 180.0);
    };
    double dSum = 0.0, dWeights = 0.0;
    for (size_t j = 0; j < m; ++j)
    {
        const double w = 2.0 * (fnTanHalf(aAlpha[(j + m - 1) % m]) + fnTanHalf(aAlpha[j])) / p.dDist(m_aPnts[aActive[j]]);
        dSum += dCornerValue(loadCase, aActive[j]) * w;
        dWeights += w;
    }
    return dWeights != 0.0 ? dSum / dWeights : 0.0;
}

double CRLoadArea::dGetTotalLoadAt(const CGPoint& p) const
{
    double dTotal = 0.0;
    for (INT_PTR i = 0; i < m_aLoadCases.GetSize(); ++i)
        if (m_aLoadCases[i]->bIsActive())
            dTotal += dGetLoadAt(p, *m_aLoadCases[i]);
    return dTotal;
}

// Trapezoid rule over the two halves of a-b; L is half the length in metres. A uniform 1000 across
// 2000 mm gives 1 * (1000 + 1000) = 2000 per metre of truss. Equal ends give 0, which is how a
// sample without a strip ends up without load.
double CRLoadArea::dIntegrateLoad(const CGPoint& a, const CGPoint& b, const CRLoadInfo& loadCase) const
{
    const CGPoint m = a.GetMid(b);
    const double L = a.dDist(m) / 1000.0;
    const double fa = dGetLoadAt(a, loadCase), fm = dGetLoadAt(m, loadCase), fb = dGetLoadAt(b, loadCase);
    return L * ((fb + fm) / 2.0 + (fm + fa) / 2.0);
}

// Returns one pair of strip ends for each sample station, even where the strip is empty, because
// vGetTrussLoads joins entries k and k + 1 into a piece.
void CRLoadArea::vGetTributaryLines(CRTruss* pTruss, CGPointArray& aPlusEnds, CGPointArray& aMinusEnds) const
{
    CGLine E;
    pTruss->GetExtentLine(E);
    const double a = E.dGetAngle();
    const CGPoint& O = E.m_ptStart;

    // The area's extent along the truss.
    CGLine X(O, O);
    if (m_aPnts.GetSize() > 0)
    {
        double s1 = 0.0, s2 = 0.0;
        for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        {
            const double s = dStation(O, a, m_aPnts[i]);
            s1 = i == 0 ? s : std::min(s1, s);
            s2 = i == 0 ? s : std::max(s2, s);
        }
        X = CGLine(ptAt(O, a, s1), ptAt(O, a, s2));
    }
    const CGPoint S = X.m_ptStart;
    const double len = X.dLength2D();

    // The stations where the truss starts or ends inside the area become samples of their own. No
    // piece then straddles such an end, so it is either carried by the truss or moved to its end
    // as a whole.
    std::vector<double> aBreaks;
    CArray<CGLine, const CGLine&> aAlong;
    vCutInside(m_aPnts, S, a, aAlong);
    for (INT_PTR i = 0; i < aAlong.GetSize(); ++i)
    {
        CGLine overlap;
        if (aAlong[i].bOverlap(E, overlap))
        {
            aBreaks.push_back(dStation(S, a, overlap.m_ptStart));
            aBreaks.push_back(dStation(S, a, overlap.m_ptEnd));
        }
    }
    // A resolution of nothing would never reach the end of the area.
    const double dStep = m_dResolution > 0.1 ? m_dResolution : 100.0;
    std::vector<CGPoint> aSamples;
    for (double t = 0.0; t < len;)
    {
        if (std::fabs(t - len) <= 0.1)
            break;
        aSamples.push_back(ptAt(S, a, t));
        const double u = t + dStep;
        // With a length of 250, a step of 100 and a break at 130 the samples are 0, 100, 130, 200
        // and 250. Breaks within 0.1 of a regular sample are passed over, as they would only make
        // slivers.
        for (double b : aBreaks)
            if (b - t > 0.1 && u - b > 0.1)
            {
                if (b > 0.0)
                    aSamples.push_back(ptAt(S, a, b));
                break;
            }
        t = u;
    }
    if (aSamples.empty() || !bSamePnt(aSamples.back(), X.m_ptEnd))
        aSamples.push_back(X.m_ptEnd);

    // Excluded trusses do not compete for load, so their strips fall to the remaining ones.
    std::vector<CGLine> aNeighbours;
    for (INT_PTR i = 0; i < m_mapCovered.GetCount(); ++i)
    {
        CRTruss* pOther = m_mapCovered.GetKeyAt(i);
        if (pOther == pTruss || bIsExcluded(pOther))
            continue;
        CGLine T;
        pOther->GetExtentLine(T);
        aNeighbours.push_back(T);
    }
    CGLine D;
    // D is the stretch that counts as the truss when B is chosen. If truss and area do not overlap
    // along the truss, the area's own extent stands in, so each sample lies on D and is its own B.
    if (!E.bOverlap(X, D))
        D = X;
    const double h = pTruss->dGetAngle() + 90.0;
    CGLine sweep;
    const bool bSweep = bGetSweepLine(h, sweep);
    const CGPoint ptFirst = m_aPnts.GetSize() > 0 ? m_aPnts[0] : O;

    for (CGPoint P : aSamples)
    {
        P.z = O.z;
        CGPoint U = P, V = P;
        CArray<CGLine, const CGLine&> aAcross;
        vCutInside(m_aPnts, P, h, aAcross);
        if (aAcross.GetSize() > 0 && bSweep)
        {
            // The strip starts at the full reach of the sweep line, measured along h from the
            // first corner and carried over to P, and the neighbours then narrow it.
            const double sP = dStation(ptFirst, h, P);
            U = ptAt(P, h, dStation(ptFirst, h, sweep.m_ptEnd) - sP);
            V = ptAt(P, h, dStation(ptFirst, h, sweep.m_ptStart) - sP);
            CRSampleLine s;
            s.P = P;
            s.h = h;
            if (bPntOnSegment(D.m_ptStart, D.m_ptEnd, P, 0.05))
                s.B = P;
            else
                s.B = D.dGetStation(P) < 0.0 ? D.m_ptStart : D.m_ptEnd;
            bool bOpen = true;
            for (const CGLine& T : aNeighbours)
                if (!bNarrow(s, T, U, V))
                {
                    bOpen = false;
                    break;
                }
            if (!bOpen)
                U = V = P;
            // Only the piece of the area the sample line is cut by counts.
            const double sU = dStation(P, h, U), sV = dStation(P, h, V);
            bool bFound = false;
            for (INT_PTR i = 0; i < aAcross.GetSize() && !bFound; ++i)
            {
                // Clips the strip to the first piece of the area it meets, while U and V keep
                // their order along h. A strip that meets no piece shrinks to P.
                const double s1 = dStation(P, h, aAcross[i].m_ptStart), s2 = dStation(P, h, aAcross[i].m_ptEnd);
                const double lo = std::max(std::min(sU, sV), std::min(s1, s2));
                const double hi = std::min(std::max(sU, sV), std::max(s1, s2));
                if (lo <= hi)
                {
                    bFound = true;
                    U = ptAt(P, h, sU >= sV ? hi : lo);
                    V = ptAt(P, h, sU >= sV ? lo : hi);
                }
            }
            if (!bFound)
                U = V = P;
        }
        aPlusEnds.Add(U);
        aMinusEnds.Add(V);
    }
}

void CRLoadArea::vGetTrussLoads(int nAreaIndex, CRTruss* pTruss, CRLoadAreaDataAr& aLoads) const
{
    if (!m_mapCovered.bContains(pTruss) || bIsExcluded(pTruss))
        return;
    CGLine E;
    pTruss->GetExtentLine(E);
    const CGPoint O = E.m_ptStart;
    const double a = E.dGetAngle();
    const double len = E.dLength2D();
    CGPointArray aPlus, aMinus;
    vGetTributaryLines(pTruss, aPlus, aMinus);

    // Each active case is built separately, and its pieces and end loads are added after whatever
    // aLoads already holds.
    for (INT_PTR c = 0; c < m_aLoadCases.GetSize(); ++c)
    {
        const CRLoadInfo& loadCase = *m_aLoadCases[c];
        if (!loadCase.bIsActive())
            continue;
        CRLoadAreaDataAr aPieces, aPoints;
        for (INT_PTR k = 0; k + 1 < aPlus.GetSize(); ++k)
        {
            CRLoadAreaData piece;
            piece.m_dStartStation = dStation(O, a, aPlus[k]);
            piece.m_dEndStation = dStation(O, a, aPlus[k + 1]);
            piece.m_dStartLoad = dIntegrateLoad(aPlus[k], aMinus[k], loadCase);
            piece.m_dEndLoad = dIntegrateLoad(aPlus[k + 1], aMinus[k + 1], loadCase);
            // Skipped before the station is looked at, so negligible pieces create no point loads
            // at the ends either.
            if (std::fabs(piece.m_dStartLoad) < 0.5 && std::fabs(piece.m_dEndLoad) < 0.5)
                continue;
            piece.m_nLevel = m_nLevel;
            piece.m_nCase = loadCase.m_nNumber;
            piece.m_nSource = nAreaIndex;
            const double dMean = (piece.m_dStartStation + piece.m_dEndStation) / 2.0;
            if (dMean >= 0.0 && dMean <= len)
            {
                aPieces.Add(piece);
                continue;
            }
            // Load beyond an end of the truss rests on that end.
            const double x = dMean < 0.0 ? 0.0 : len;
            // Length in metres times the mean load gives the force: 1000 per metre from station
            // -200 to 0 becomes 200 at station 0. Further pieces beyond the same end add to that
            // point load.
            const double dForce = std::fabs(piece.m_dEndStation - piece.m_dStartStation) / 1000.0 *
                                  (piece.m_dStartLoad + piece.m_dEndLoad) / 2.0;
            bool bMerged = false;
            for (INT_PTR i = 0; i < aPoints.GetSize() && !bMerged; ++i)
                if (std::fabs(aPoints[i].m_dStartStation - x) <= 0.1)
                {
                    aPoints[i].m_dStartLoad += dForce;
                    aPoints[i].m_dEndLoad += dForce;
                    bMerged = true;
                }
            if (!bMerged)
            {
                piece.m_dStartStation = piece.m_dEndStation = x;
                piece.m_dStartLoad = piece.m_dEndLoad = dForce;
                aPoints.Add(piece);
            }
        }
        auto fnNear = [](double a, double b) { return std::fabs(a - b) <= 0.1; };
        // Joins neighbouring pieces that lie on one straight load line, so that a uniform load cut
        // into many samples comes out as one piece. Running backwards keeps the indices still to
        // be visited valid, and each joined piece is compared again with the one before it.
        for (INT_PTR k = aPieces.GetSize() - 1; k >= 1; --k)
        {
            CRLoadAreaData& prev = aPieces[k - 1];
            const CRLoadAreaData& piece = aPieces[k];
            if (piece.m_nCase != prev.m_nCase || piece.m_nLevel != prev.m_nLevel)
                continue;
            // Meeting ends are not enough: the piece's own line must also reproduce the load at
            // the far end of prev, or a kink would be smoothed away. The first branch serves
            // pieces stored against the direction of the list, the second those along it.
            if (fnNear(piece.m_dEndStation, prev.m_dStartStation) && fnNear(piece.m_dEndLoad, prev.m_dStartLoad) &&
                fnNear(piece.dGetLoadAt(prev.m_dEndStation), prev.m_dEndLoad))
            {
                // piece refers to the array element itself, so its values are taken over before
                // RemoveAt.
                prev.m_dStartStation = piece.m_dStartStation;
                prev.m_dStartLoad = piece.m_dStartLoad;
                aPieces.RemoveAt(k);
            }
            else if (fnNear(prev.m_dEndStation, piece.m_dStartStation) && fnNear(prev.m_dEndLoad, piece.m_dStartLoad) &&
                     fnNear(piece.dGetLoadAt(prev.m_dStartStation), prev.m_dStartLoad))
            {
                prev.m_dEndStation = piece.m_dEndStation;
                prev.m_dEndLoad = piece.m_dEndLoad;
                aPieces.RemoveAt(k);
            }
        }
        aLoads.Append(aPieces);
        aLoads.Append(aPoints);
    }
}
