/*
 * Codes the edges of a roof by testing which facets hold each edge and how those facets lie to one
 * another's planes. Facets are triangulated as they are added; classification then pools their
 * corners and sides, cuts the sides at the corners lying on them and codes each piece, and the
 * static counts and sums read those codes. Add every facet before classifying, since an edge's
 * code depends on its neighbours. Facets, edges and corners stay stored until cleared, so clear
 * before starting another roof.
 */
#include "core/CornerFinder.h"

#include <algorithm>

bool bNearPnt3D(const CGPoint& a, const CGPoint& b)
{
    return std::fabs(a.x - b.x) < 0.1 && std::fabs(a.y - b.y) < 0.1 && std::fabs(a.z - b.z) < 0.1;
}

// Shoelace sum, positive for a counterclockwise outline and negative for a clockwise one;
// bTriangulate relies on that sign. The corners (0,0), (1,0), (1,1), (0,1) sum to 2 and return 1.
double dPolygonArea2D(const std::vector<CGPoint>& aCorners)
{
    const size_t n = aCorners.size();
    if (n == 0)
        return 0.0;
    double dSum = 0.0;
    for (size_t i = 0, iPrev = n - 1; i < n; iPrev = i++)
        dSum += aCorners[iPrev].x * aCorners[i].y - aCorners[i].x * aCorners[iPrev].y;
    return dSum * 0.5;
}

namespace kvcorner
{
inline double dCross2D(const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// u, v and w are positions in aV, not corner numbers, and m is how many positions are still in
// use. The outline must run counterclockwise, so that a convex corner has a positive cross
// product.
bool bIsEar(const std::vector<CGPoint>& aCorners, const std::vector<int>& aV, int u, int v, int w, int m)
{
    const CGPoint& e1 = aCorners[aV[u]];
    const CGPoint& e2 = aCorners[aV[v]];
    const CGPoint& e3 = aCorners[aV[w]];
    // The single-precision threshold is kept: outlines have always been
    // judged with it.
    constexpr double kMinCross = (double)1e-10f;
    if (dCross2D(e1, e2, e3) < kMinCross)
        return false;
    for (int k = 0; k < m; ++k)
    {
        if (k == u || k == v || k == w)
            continue;
        const CGPoint& p = aCorners[aV[k]];
        // Zero counts as inside, so a corner that merely touches the candidate triangle also
        // blocks it.
        if (dCross2D(e2, e3, p) >= 0.0 && dCross2D(e3, e1, p) >= 0.0 && dCross2D(e1, e2, p) >= 0.0)
            return false;
    }
    return true;
}

// Whether p lies past a (or short of b) on one axis of the edge a-b.
inline bool bAxisBetween(double a, double b, double p)
{
    // An edge with almost no extent on this axis has no direction to compare, so p must match a
    // itself within 0.01.
    if (std::fabs(b - a) <= 0.01)
        return std::fabs(p - a) <= 0.01;
    const double d = p - a;
    return std::fabs(d) > 0.01 && ((d > 0.0) == (b - a > 0.0));
}
} // namespace kvcorner

bool bTriangulate(const std::vector<CGPoint>& aCorners, std::vector<CGPoint>& aTriangles)
{
    const int n = (int)aCorners.size();
    if (n < 3)
        return false;
    std::vector<int> aV(n);
    const bool bCounterClockwise = dPolygonArea2D(aCorners) > 0.0;
    // A clockwise outline is walked backwards, because bIsEar accepts only counterclockwise
    // corners.
    for (int i = 0; i < n; ++i)
        aV[i] = bCounterClockwise ? i : n - 1 - i;

    int m = n;
    // Two rounds of the remaining corners without an ear end the search; each ear found renews the
    // allowance. Triangles appended before a failure stay in aTriangles.
    int nGuard = 2 * m;
    int v = m - 1;
    while (m > 2)
    {
        if (nGuard <= 0)
            return false; // not a simple outline: keep what was found
        int u = v;
        if (u >= m) u = 0;
        v = u + 1;
        if (v >= m) v = 0;
        int w = v + 1;
        if (w >= m) w = 0;
        if (kvcorner::bIsEar(aCorners, aV, u, v, w, m))
        {
            aTriangles.push_back(aCorners[aV[u]]);
            aTriangles.push_back(aCorners[aV[v]]);
            aTriangles.push_back(aCorners[aV[w]]);
            // Only the index is removed, so aCorners stays intact. v now points at the old w,
            // where the next try begins.
            aV.erase(aV.begin() + v);
            --m;
            nGuard = 2 * m;
        }
        else
            --nGuard;
    }
    return true;
}

// CGEdge ---------------------------------------------------------------------

bool CGEdge::bHasPnt(const CGPoint& p) const
{
    // The ends are accepted first because the axis test below demands more than 0.01 of progress
    // from an end and would reject them.
    if (bNearPnt3D(p, m_pt1) || bNearPnt3D(p, m_pt2))
        return true;
    const CGPoint uP = (p - m_pt1).GetUnit();
    const CGPoint uE = (m_pt2 - m_pt1).GetUnit();
    if (std::fabs(uP.x - uE.x) > 0.1 || std::fabs(uP.y - uE.y) > 0.1 || std::fabs(uP.z - uE.z) > 0.1)
        return false;
    using kvcorner::bAxisBetween;
    // Each call bounds p on one side only, hence the second set with the ends swapped. On an edge
    // from 0 to 100, p = 150 passes from 0 but fails from 100.
    return bAxisBetween(m_pt1.x, m_pt2.x, p.x) && bAxisBetween(m_pt1.y, m_pt2.y, p.y) &&
           bAxisBetween(m_pt1.z, m_pt2.z, p.z) && bAxisBetween(m_pt2.x, m_pt1.x, p.x) &&
           bAxisBetween(m_pt2.y, m_pt1.y, p.y) && bAxisBetween(m_pt2.z, m_pt1.z, p.z);
}

// CGPlaneEq and CGTriangle --------------------------------------------------

CGPlaneEq::CGPlaneEq(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3)
{
    CGPoint n = (p2 - p1).Cross(p3 - p1);
    n.vNormalize();
    // Turning the normal upwards makes above and below independent of the direction in which the
    // corners were listed.
    if (n.z < 0.0)
        n = n.Negate();
    m_dNx = n.x;
    m_dNy = n.y;
    m_dNz = n.z;
    m_dD = n.dDot(p1);
}

CGTriangle::CGTriangle(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3)
    : m_pt1(p1), m_pt2(p2), m_pt3(p3), m_plane(p1, p2, p3),
      m_ptCentroid((p1.x + p2.x + p3.x) / 3.0, (p1.y + p2.y + p3.y) / 3.0, (p1.z + p2.z + p3.z) / 3.0)
{
    const CGPoint* aPts[4] = {&m_pt1, &m_pt2, &m_pt3, &m_pt1};
    const CGPoint ptNormal(m_plane.m_dNx, m_plane.m_dNy, m_plane.m_dNz);
    for (int i = 0; i < 3; ++i)
    {
        const CGPoint& a = *aPts[i];
        const CGPoint& b = *aPts[i + 1];
        m_aSides[i] = CGEdge(a, b);
        // The third point lies off the triangle along its normal, so the side plane stands
        // perpendicular to the triangle.
        m_aSidePlanes[i] = CGPlaneEq(a, b, a - ptNormal);
        // The plane constructor picks the normal's direction by its z, which says nothing about
        // the inside, so the centroid decides which side counts as not above.
        if (m_aSidePlanes[i].bIsAbove(m_ptCentroid))
            m_aSidePlanes[i].vFlip();
    }
}

// Tests only the three side planes, with their 0.4 slack, so a point far over or under the
// triangle passes too. CGFacet::bContainsEdge checks the facet's plane for that reason.
bool CGTriangle::bContainsPnt(const CGPoint& p) const
{
    for (const CGPlaneEq& side : m_aSidePlanes)
        if (side.bIsAbove(p))
            return false;
    return true;
}

// CGFacet --------------------------------------------------------------------

void CGFacet::vPrepare()
{
    m_aTriangles.clear();
    std::vector<CGPoint> aTri;
    // The result is ignored: an outline that could not be finished keeps the triangles found so
    // far.
    bTriangulate(m_aCorners, aTri);
    for (size_t i = 0; i + 2 < aTri.size(); i += 3)
        m_aTriangles.emplace_back(aTri[i], aTri[i + 1], aTri[i + 2]);
    m_ptCentroid = GetCentroid();
    if (m_aCorners.size() >= 3)
        m_plane = CGPlaneEq(m_aCorners[0], m_aCorners[1], m_aCorners[2]);
}

CGPoint CGFacet::GetCentroid() const
{
    CGPoint ptSum;
    for (const CGPoint& p : m_aCorners)
        ptSum += p;
    return m_aCorners.empty() ? ptSum : ptSum * (1.0 / (double)m_aCorners.size());
}

bool CGFacet::bContainsPnt(const CGPoint& p) const
{
    for (const CGTriangle& t : m_aTriangles)
        if (t.bContainsPnt(p))
            return true;
    return false;
}

// Both ends must lie on the same side of the outline; an edge running over two sides in line is
// not recognised, which is one reason vClassify cuts edges at corners first.
bool CGFacet::bEdgeOnBoundary(const CGEdge& e) const
{
    const size_t n = m_aCorners.size();
    for (size_t i = 0; i < n; ++i)
    {
        const CGEdge side(m_aCorners[i], m_aCorners[(i + 1) % n]);
        if (side.bHasPnt(e.m_pt1) && side.bHasPnt(e.m_pt2))
            return true;
    }
    return false;
}

bool CGFacet::bContainsEdge(const CGEdge& e) const
{
    if (bEdgeOnBoundary(e))
        return true;
    return m_plane.bHoldsEdge(e) && bContainsPnt(e.m_pt1) && bContainsPnt(e.m_pt2);
}

bool CGFacet::bIsCoplanar(const CGFacet& other) const
{
    if (other.m_aCorners.size() < 3)
        return false;
    return m_plane.bIsOn(other.m_aCorners[0]) && m_plane.bIsOn(other.m_aCorners[1]) &&
           m_plane.bIsOn(other.m_aCorners[2]);
}

// Being coplanar is tested first, with a tolerance of 1.0 against 0.4 for above and below, so a
// facet offset by 0.7 counts as coplanar. The result depends on direction: swapping the facets can
// give another value.
int CGFacet::nRelationTo(const CGFacet& other) const
{
    if (bIsCoplanar(other))
        return 2;
    bool bAnyBelow = false, bAnyAbove = false;
    for (const CGPoint& p : m_aCorners)
    {
        bAnyBelow = bAnyBelow || other.m_plane.bIsBelow(p);
        bAnyAbove = bAnyAbove || other.m_plane.bIsAbove(p);
    }
    if (!bAnyBelow)
        return 1;
    return bAnyAbove ? 3 : 0;
}

// CRCornerFinder -------------------------------------------------------------

void CRCornerFinder::vClear()
{
    m_aFacets.clear();
    m_aEdges.clear();
    m_aVertices.clear();
}

void CRCornerFinder::vAddFacet(const CGFacet& facet)
{
    // The stored copy is prepared, not the caller's facet, whose triangles and plane need not be
    // set.
    m_aFacets.push_back(facet);
    m_aFacets.back().vPrepare();
}

void CRCornerFinder::vAddVertex(const CGPoint& p)
{
    for (const CGPoint& q : m_aVertices)
        if (bNearPnt3D(p, q))
            return;
    m_aVertices.push_back(p);
}

// Direction is ignored, so a side shared by two facets is kept once, running as the first facet
// listed it.
void CRCornerFinder::vAddEdge(std::vector<CGEdge>& aEdges, const CGEdge& e)
{
    for (const CGEdge& f : aEdges)
        if (f.bSameAs(e))
            return;
    aEdges.push_back(e);
}

int CRCornerFinder::nClassify(const CGEdge& e) const
{
    std::vector<const CGFacet*> aHolders;
    for (const CGFacet& f : m_aFacets)
        if (f.bContainsEdge(e))
            aHolders.push_back(&f);

    switch (aHolders.size())
    {
    case 0:
        return CORNER_UNCLASSIFIED;
    case 1:
        return CORNER_BORDER;
    case 2:
    {
        const CGFacet& fa = *aHolders[0];
        const CGFacet& fb = *aHolders[1];
        const int a = fa.nRelationTo(fb);
        const int b = fb.nRelationTo(fa);
        if (a == 1) return CORNER_VALLEY;
        // Each facet falls away below the other's plane. Facets (0,0,0), (0,1000,0),
        // (1000,1000,1000) and (0,0,0), (1000,0,0), (1000,1000,1000) each have one corner about
        // 707 below the other's plane, so their shared edge is a hip.
        if (a == 0 && b == 0) return CORNER_HIP;
        if (b == 1) return CORNER_VALLEY;
        if (a == 2) return CORNER_BORDER;
        // The second facet lies on both sides of the first one's plane. If the edge is on its
        // outline the two meet there as a hip; otherwise the edge runs across its surface and is a
        // border.
        if (a == 0 && b == 3) return fb.bEdgeOnBoundary(e) ? CORNER_HIP : CORNER_BORDER;
        if (b == 0 && a == 3) return fa.bEdgeOnBoundary(e) ? CORNER_HIP : CORNER_BORDER;
        return CORNER_ODD;
    }
    case 3:
    {
        const CGFacet& f1 = *aHolders[0];
        const CGFacet& f2 = *aHolders[1];
        const CGFacet& f3 = *aHolders[2];
        const int r12 = f1.nRelationTo(f2), r13 = f1.nRelationTo(f3);
        const int r21 = f2.nRelationTo(f1), r23 = f2.nRelationTo(f3);
        const int r31 = f3.nRelationTo(f1);
        int g, t;
        // Two coplanar facets are treated as one surface against the third: g is the pair's
        // relation to the lone facet, t the lone facet's relation to the pair. Without a coplanar
        // pair the edge is a valley.
        if (r23 == 2) { g = r21; t = r12; }
        else if (r13 == 2) { g = r12; t = r21; }
        else if (r12 == 2) { g = r13; t = r31; }
        else return CORNER_VALLEY;
        if (g != 0)
            return t != 0 ? CORNER_VALLEY : CORNER_BORDER;
        return (t == 0 || t == 3) ? CORNER_HIP : CORNER_VALLEY;
    }
    default:
        return CORNER_VALLEY;
    }
}

void CRCornerFinder::vClassify(std::vector<CGEdge>& aEdgesOut)
{
    for (const CGFacet& f : m_aFacets)
    {
        const size_t n = f.m_aCorners.size();
        for (size_t i = 0; i < n; ++i)
        {
            // All corners must be collected before any side is cut, since a corner of a later
            // facet may lie on an earlier side.
            vAddVertex(f.m_aCorners[i]);
            vAddEdge(m_aEdges, CGEdge(f.m_aCorners[i], f.m_aCorners[(i + 1) % n]));
        }
    }

    std::vector<CGEdge> aSplit;
    for (const CGEdge& e : m_aEdges)
    {
        std::vector<CGPoint> aOn;
        for (const CGPoint& p : m_aVertices)
            if (e.bHasPnt(p))
                aOn.push_back(p);
        // Ordering by distance from the first end makes neighbours in the list the ends of one
        // piece: corners at 0, 4000 and 10000 give 0 to 4000 and 4000 to 10000.
        std::stable_sort(aOn.begin(), aOn.end(), [&e](const CGPoint& a, const CGPoint& b) {
            return e.m_pt1.dDist3D(a) < e.m_pt1.dDist3D(b);
        });
        // Pieces that overlapping sides have in common merge here. A side with fewer than two
        // collected corners on it yields nothing.
        for (size_t i = 1; i < aOn.size(); ++i)
            vAddEdge(aSplit, CGEdge(aOn[i - 1], aOn[i]));
    }
    m_aEdges.swap(aSplit);

    for (CGEdge& e : m_aEdges)
        e.m_nCode = e.bIsHorizontal() ? CORNER_LEVEL : CORNER_UNCLASSIFIED;
    for (CGEdge& e : m_aEdges)
        if (e.m_nCode == CORNER_UNCLASSIFIED)
            e.m_nCode = nClassify(e);

    // Appends, so edges already in the caller's list stay and are counted along with the new ones.
    aEdgesOut.insert(aEdgesOut.end(), m_aEdges.begin(), m_aEdges.end());
}

int CRCornerFinder::nCountEdges(const std::vector<CGEdge>& aEdges, int nBits)
{
    // All bits of nBits must be set: asking for 1 counts codes 1 and 3, but not 12, which is 8 +
    // 4.
    return (int)std::count_if(aEdges.begin(), aEdges.end(),
                              [nBits](const CGEdge& e) { return (e.m_nCode & nBits) == nBits; });
}

double CRCornerFinder::dSumLengths(const std::vector<CGEdge>& aEdges, int nCode)
{
    double dSum = 0.0;
    for (const CGEdge& e : aEdges)
        if (e.m_nCode == nCode)
            dSum += e.dLength();
    return dSum;
}
