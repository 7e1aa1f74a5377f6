// Roof surface cutting. A combined plane's surfaces all start from the whole
// plane outline; each is cut back where its neighbours take over, so that in
// the end they tile the plane: hips between surfaces of one plane keep the
// lower surface, valleys and junctions with other planes the higher one.
#include "roof/RSurfaceCut.h"

#include "app/TestFlags.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RObAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"
#include "roof/RoofQueries.h"
#include "roof/TanDeg.h"
#include "runtime/DebugTrace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace kvsurfcut
{
constexpr double dParallelTol = 0.005;
constexpr double dOnSegTol = 0.05;
constexpr double dLocateTol = 0.5;
constexpr double dInsideTol = 0.5;
constexpr double dPartTol = 0.05;
// bIntersectPlanes lengthens its line by this much at both ends, so a clip to an outline sees what
// is in effect an infinite line.
constexpr double dFar = 10000000.0;
// Two surfaces whose heights at a point differ by less than this count as meeting there, so
// 2999.95 against 3000 is level and 2800 is not.
constexpr double dSameHeight = 0.1;
constexpr double dOnBothSurfaces = 1.0;
constexpr double dSideOffset = 5.0;
constexpr double dFlatRun = 1000.0;
constexpr double dMinLouvredHip = 1.0;
constexpr double dCrossEps = 0.001;
// The number of a test flag, not its value. The value caps how many surfaces are cut by their base
// neighbours, and 0 means no cap.
constexpr short nLimitFlag = 7;
// Also a flag number. Its value leaves out steps from the end of vCutSurfaces backwards, so a
// higher value stops the run earlier.
constexpr short nStepFlag = 8;

// With no flags to read the answer is 0, which vCutSurfaces takes as no step left out and no cap,
// the full run.
int nTestFlag(short nFlag)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr ? pFlags->nGet(nFlag) : 0;
}

// The cast is unchecked, so the array must hold roof surfaces and nothing else. A null entry comes
// back as null, which is why loops over a caller's set test for it.
CRRoofSurface* pAt(const CObArray& a, INT_PTR i) { return static_cast<CRRoofSurface*>(a.GetAt(i)); }

// GetSurfacePnt changes the point it is given, so the height is read from a copy and the caller's
// point keeps its own z.
double dZOn(const CRRoofSurface& s, const CGPoint& p)
{
    CGPoint q = p;
    s.GetSurfacePnt(q);
    return q.z;
}

CGPoint ptOn(const CRRoofSurface& s, const CGPoint& p)
{
    CGPoint q = p;
    s.GetSurfacePnt(q);
    return q;
}

bool bParallel(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2)
{
    return kvsurfgeom::bParallelDirs(::dGetAngle(a1, a2), ::dGetAngle(b1, b2), dParallelTol);
}

bool bOnSeg(const CGPoint& a, const CGPoint& b, const CGPoint& p) { return bPntOnSegment(a, b, p, dOnSegTol); }

CGPoint ptMid(const CGPoint& a, const CGPoint& b) { return CGPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0); }

// The infinite lines in plan; t and u run from the first to the second point
// of each.
bool bCrossLines(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2, CGPoint& ptX, double& t,
                 double& u)
{
    const double rx = a2.x - a1.x, ry = a2.y - a1.y, sx = b2.x - b1.x, sy = b2.y - b1.y;
    // The determinant is both lengths times the sine of the angle between the lines, so dividing
    // out the lengths makes the limit one on the angle, the same for short and long lines. Zero
    // lengths are refused before they can end up in a division.
    const double dLr = std::hypot(rx, ry), dLs = std::hypot(sx, sy);
    const double dDen = rx * sy - ry * sx;
    if (dLr == 0.0 || dLs == 0.0 || std::fabs(dDen) <= 1e-12 * dLr * dLs)
        return false;
    const double qx = b1.x - a1.x, qy = b1.y - a1.y;
    // Line (0,0)-(10,0) against (5,-5)-(5,5): the determinant is 10*10 = 100, t = (5*10)/100 = 0.5
    // and u = (5*10)/100 = 0.5, so the crossing is (5,0).
    t = (qx * sy - qy * sx) / dDen;
    u = (qx * ry - qy * rx) / dDen;
    // The height follows the first line alone; the second may pass above or below the crossing.
    // Callers that need a height on a surface project the point again.
    ptX = CGPoint(a1.x + rx * t, a1.y + ry * t, a1.z + (a2.z - a1.z) * t);
    return true;
}

bool bCrossLines(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2, CGPoint& ptX)
{
    double t = 0.0, u = 0.0;
    return bCrossLines(a1, a2, b1, b2, ptX, t, u);
}

bool bCrossSegments(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1, const CGPoint& b2, CGPoint& ptX)
{
    double t = 0.0, u = 0.0;
    if (!bCrossLines(a1, a2, b1, b2, ptX, t, u))
        return false;
    // The tolerance is a distance while t and u are fractions, so it is divided by each length: on
    // a segment 10 long, 0.001 becomes 0.0001. The lengths can't be zero here, as bCrossLines has
    // refused such lines.
    const double ea = dCrossEps / a1.dDist(a2), eb = dCrossEps / b1.dDist(b2);
    return t >= -ea && t <= 1.0 + ea && u >= -eb && u <= 1.0 + eb;
}

// An edge end on the segment: inside its box grown by 0.5 and nearer than
// 0.5 to it.
bool bNearSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    if (p.x < std::min(a.x, b.x) - dLocateTol || p.x > std::max(a.x, b.x) + dLocateTol ||
        p.y < std::min(a.y, b.y) - dLocateTol || p.y > std::max(a.y, b.y) + dLocateTol)
        return false;
    return dDistPntLine(a, b, p) < dLocateTol;
}

// The check is against the last point alone. A point equal to an earlier one is still added, and a
// last point equal to the first is left for vDropClosing.
void vAddUnlessLast(CGPointArray& a, const CGPoint& p)
{
    if (a.GetSize() == 0 || !a[a.GetSize() - 1].bNear2D(p))
        a.Add(p);
}

// The two arrays must be different ones, since the output is emptied before the input is read.
void vReversed(const CGPointArray& a, CGPointArray& aOut)
{
    aOut.RemoveAll();
    for (INT_PTR i = a.GetSize() - 1; i >= 0; --i)
        aOut.Add(a[i]);
}

// Outlines are kept open: the last point doesn't repeat the first, and edge i runs from point i to
// point (i + 1) % n. A repeated first point would make an edge of no length.
void vDropClosing(CGPointArray& a)
{
    if (a.GetSize() > 1 && a[a.GetSize() - 1].bNear2D(a[0]))
        a.RemoveAt(a.GetSize() - 1);
}

void vStartAt(CGPointArray& a, INT_PTR nFirst)
{
    // An index of -1 from a failed iFindPnt lands here too and leaves the outline as it is.
    // Otherwise A B C D with 2 becomes C D A B: same outline, new start.
    if (nFirst <= 0 || nFirst >= a.GetSize())
        return;
    CGPointArray aCopy;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        aCopy.Add(a[(nFirst + i) % a.GetSize()]);
    a = aCopy;
}

// Where a polyline end sits on an outline.
struct CREnd
{
    CGPoint pt;
    // The vertex the end sits on or, with bOnEdge set, the vertex where its edge starts. It is -1
    // when the end isn't on the outline.
    int nIndex = -1;
    bool bOnEdge = false;
    // The place along the outline as one number: 3 is vertex 3, and 3.25 a quarter of the way
    // along the edge that starts there.
    double dPos = 0.0;
};

bool bLocate(const CGPointArray& aPolygon, const CGPoint& p, CREnd& end)
{
    end.pt = p;
    end.nIndex = nLocateOnOutline(aPolygon, p, end.bOnEdge);
    if (end.nIndex < 0)
        return false;
    end.dPos = end.nIndex;
    if (end.bOnEdge)
    {
        const CGPoint& a = aPolygon[end.nIndex];
        const CGPoint& b = aPolygon[(end.nIndex + 1) % aPolygon.GetSize()];
        const double dLength = a.dDist(b);
        const double f = dLength > 0.0 ? a.dDist(p) / dLength : 0.5;
        // The fraction is held strictly between 0 and 1, so the position of an end on an edge
        // can't equal that of a vertex.
        end.dPos += std::clamp(f, 1e-6, 1.0 - 1e-6);
    }
    return true;
}

// The vertices met going forward along the outline from one end to the other.
void vWalk(const CGPointArray& aPolygon, const CREnd& from, const CREnd& to, CGPointArray& aOut)
{
    const int n = (int)aPolygon.GetSize();
    // Both ends are on one edge, with the second further along, so no vertex lies between. With
    // the second behind the first, the walk goes on round the whole outline instead.
    if (from.nIndex == to.nIndex && to.dPos > from.dPos)
        return;
    for (int nStep = 0; nStep < n; ++nStep)
    {
        const int k = (from.nIndex + 1 + nStep) % n;
        // A vertex that is itself the goal is left out, because vPart adds the end point. For a
        // goal on an edge, the edge's start is passed first and so belongs in the walk. On a
        // square, from edge 0 to edge 2 gives 1 and 2, and to vertex 2 gives just 1.
        if (!to.bOnEdge && k == to.nIndex)
            break;
        aOut.Add(aPolygon[k]);
        if (to.bOnEdge && k == to.nIndex)
            break;
    }
}

// From one end along the outline to the other, then back along the
// polyline, which runs from the first end to the second.
void vPart(const CGPointArray& aPolygon, const CREnd& from, const CREnd& to, const CGPointArray& aPolyline,
           CGPointArray& aOut)
{
    // Example: square (0,0) (10,0) (10,10) (0,10), cut from (5,0) to (5,10). The walk passes
    // (10,0) and (10,10), so the result is the right half. Swapping the ends and reversing the
    // polyline gives the left half; that is how callers get either part.
    aOut.RemoveAll();
    aOut.Add(from.pt);
    CGPointArray aWalk;
    vWalk(aPolygon, from, to, aWalk);
    for (INT_PTR i = 0; i < aWalk.GetSize(); ++i)
        vAddUnlessLast(aOut, aWalk[i]);
    vAddUnlessLast(aOut, to.pt);
    // The polyline's own ends are in the part already, as from.pt and to.pt, so just its inner
    // points are added, last one first. A cut of two points has none.
    for (INT_PTR i = aPolyline.GetSize() - 2; i >= 1; --i)
        vAddUnlessLast(aOut, aPolyline[i]);
    vDropClosing(aOut);
}

// A cut that leaves and re-enters by one edge adds its points after that
// edge's start, nearest end first, so the outline stays simple.
void vInsertAfterVertex(CGPointArray& aPolygon, int nVertex, const CREnd& a, const CREnd& b,
                        const CGPointArray& aPolyline)
{
    // This reference is for the distances below and must not be read once points are inserted, as
    // that can move the array's storage.
    const CGPoint& v = aPolygon[nVertex];
    CGPointArray aPnts;
    const bool bFromA = v.dDist(a.pt) <= v.dDist(b.pt);
    if (bFromA)
        aPnts = aPolyline;
    else
        vReversed(aPolyline, aPnts);
    const CREnd& first = bFromA ? a : b;
    const CREnd& last = bFromA ? b : a;
    CGPointArray aInsert;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        // An end that sits on a vertex is in the outline already; inserting it again would double
        // the point.
        if ((i == 0 && !first.bOnEdge) || (i == aPnts.GetSize() - 1 && !last.bOnEdge))
            continue;
        aInsert.Add(aPnts[i]);
    }
    // Inserting backwards at one fixed index leaves the points in their forward order.
    for (INT_PTR i = aInsert.GetSize() - 1; i >= 0; --i)
        aPolygon.InsertAt(nVertex + 1, aInsert[i]);
}

bool bAdjacent(int i, int j, int n) { return (i + 1) % n == j || (j + 1) % n == i; }

bool bInside(const CGPointArray& aPolygon, const CGPoint& p, double dTol) { return kvsurfgeom::bInsideOrOn(aPolygon, p, dTol); }

// The point lies 5.0 off the middle of the segment: far enough from the line for two surfaces that
// meet there to differ in height, so that a comparison shows which is higher on that side.
CGPoint ptBeside(const CGPoint& a, const CGPoint& b, double dTurn)
{
    const CGPoint m = ptMid(a, b);
    return ptPolarPnt(m, dSideOffset, ::dGetAngle(a, b) + dTurn);
}

// The surfaces of a list and the surface's cut lines with others, each
// worked out when asked for.
class CRPlainCutLines
{
public:
    // Both arguments are held by reference, so the object must not outlive the surface or the
    // list.
    CRPlainCutLines(const CRRoofSurface& surface, const CObArray& aList) : m_surface(surface), m_aList(aList) {}
    bool bInList(const CRRoofSurface* p) const { return bContains(m_aList, p); }
    bool bGetCutLine(const CRRoofSurface* pOther, CGPoint& ptA, CGPoint& ptB) const
    {
        return m_surface.bGetCutLine(pOther, ptA, ptB, false);
    }
    const CObArray& aList() const { return m_aList; }

private:
    const CRRoofSurface& m_surface;
    const CObArray& m_aList;
};

// The same, each cut line worked out once while the surface's outline
// stays the one it was clipped to. A loop over the candidates asks for the
// cut line with each of them, and every chain polyline on the way asks
// again for those along the other surface's chain of neighbours: on a plane
// of a thousand sides each chain went round the whole plane, clipping again
// what had been clipped already and looking each surface up in the list.
class CRRememberedCutLines
{
public:
    // The outline is copied so that vAfterCut can tell whether it changed, while the surface and
    // the list stay references that must outlive the object. The lines are clipped to the other
    // surfaces' outlines as well, so those must not be cut while this is in use.
    CRRememberedCutLines(const CRRoofSurface& surface, const CObArray& aList)
        : m_surface(surface), m_aOutline(surface.m_Polygon), m_aListed(aList)
    {
    }
    // Only a chain asks; most surfaces never walk one.
    bool bInList(const CRRoofSurface* p)
    {
        // The set is filled at the first question and not refreshed, so a later change to the list
        // would go unnoticed. The loops that use it leave their list alone until they are done.
        if (m_aList.empty())
            for (INT_PTR i = 0; i < m_aListed.GetSize(); ++i)
                m_aList.insert(m_aListed.GetAt(i));
        return m_aList.count(p) != 0;
    }
    bool bGetCutLine(const CRRoofSurface* pOther, CGPoint& ptA, CGPoint& ptB)
    {
        auto it = m_aLines.find(pOther);
        if (it == m_aLines.end())
        {
            // A failed search is stored too, with bFound false, so a surface that doesn't meet
            // this one is not clipped again on the next chain.
            SLine line;
            line.bFound = m_surface.bGetCutLine(pOther, line.ptA, line.ptB, false);
            it = m_aLines.emplace(pOther, line).first;
        }
        if (!it->second.bFound)
            return false;
        ptA = it->second.ptA;
        ptB = it->second.ptB;
        return true;
    }
    // After a cut of the surface's outline: the lines clipped to the outline
    // before it hold only when it stayed the same to the bit.
    void vAfterCut()
    {
        // Comparing bytes errs on the careful side: the smallest change drops the lines and costs
        // a new clip. Two empty outlines count as equal without memcmp, whose pointers could then
        // be null.
        const CGPointArray& aNow = m_surface.m_Polygon;
        if (aNow.GetSize() == m_aOutline.GetSize() &&
            (aNow.GetSize() == 0 ||
             std::memcmp(aNow.GetData(), m_aOutline.GetData(), sizeof(CGPoint) * size_t(aNow.GetSize())) == 0))
            return;
        m_aOutline = aNow;
        m_aLines.clear();
    }

private:
    struct SLine
    {
        bool bFound = false;
        CGPoint ptA, ptB;
    };
    const CRRoofSurface& m_surface;
    CGPointArray m_aOutline;
    const CObArray& m_aListed;
    std::unordered_set<const CObject*> m_aList;
    std::unordered_map<const CRRoofSurface*, SLine> m_aLines;
};

// The segment lengthened by the cut lines of the other surface's chain of
// base neighbours in the list: in one direction along the chain, then in
// the other, each neighbour once.
template <class Lines>
bool bChainPolyline(const CRRoofSurface& surface, const CRRoofSurface* pOther, Lines& lines, const CGPoint& ptA,
                    const CGPoint& ptB, CGPointArray& aPolyline)
{
    // The polyline starts as the bare segment and holds at least that on return. The result says
    // whether a neighbour lengthened it, so false doesn't mean an empty array.
    aPolyline.RemoveAll();
    aPolyline.Add(ptA);
    aPolyline.Add(ptB);
    if (pOther == nullptr)
        return false;
    // Shared by both directions. On a closed ring of neighbours the first direction may visit them
    // all, and the second then stops at once.
    std::unordered_set<const CRRoofSurface*> aUsed;
    bool bExtended = false;
    for (int nSide = 1; nSide <= 2; ++nSide)
    {
        const CRRoofSurface* pNext = nSide == 1 ? pOther->m_pBaseNeighbour1 : pOther->m_pBaseNeighbour2;
        // The walk ends at the end of the chain, at the surface being cut, back at the start, at a
        // surface not in the list or at one seen before. The last test also stops a ring that
        // doesn't lead back to pOther.
        while (pNext != nullptr && pNext != &surface && pNext != pOther && lines.bInList(pNext) &&
               aUsed.insert(pNext).second)
        {
            CGPoint a, b;
            if (lines.bGetCutLine(pNext, a, b))
            {
                // Copies, not references: InsertAt and Add below may move the points in memory.
                const CGPoint ptFirst = aPolyline[0];
                const CGPoint ptLast = aPolyline[aPolyline.GetSize() - 1];
                // The neighbour's line is joined where it touches either end: polyline P Q and
                // line Q R give P Q R, and line R P gives R P Q. A line that touches neither end
                // is passed over, and the walk goes on.
                if (a.bNear2D(ptFirst) || b.bNear2D(ptFirst))
                {
                    aPolyline.InsertAt(0, a.bNear2D(ptFirst) ? b : a);
                    bExtended = true;
                }
                else if (a.bNear2D(ptLast) || b.bNear2D(ptLast))
                {
                    aPolyline.Add(a.bNear2D(ptLast) ? b : a);
                    bExtended = true;
                }
            }
            pNext = nSide == 1 ? pNext->m_pBaseNeighbour1 : pNext->m_pBaseNeighbour2;
        }
    }
    return bExtended;
}

// The cut line of the surface with the other, as a polyline: the two
// points when both lie on the outline, else the chain over the list.
template <class Lines>
bool bCutPolylineBy(const CRRoofSurface& surface, const CRRoofSurface* pOther, Lines& lines, CGPointArray& aPolyline)
{
    CGPoint a, b;
    if (!lines.bGetCutLine(pOther, a, b))
        return false;
    // Filled by the calls below but not looked at: whether an end sits on a vertex or an edge
    // makes no difference here.
    bool bOnEdge = false;
    const CGPointArray& aPolygon = surface.m_Polygon;
    if (nLocateOnOutline(aPolygon, a, bOnEdge) >= 0 && nLocateOnOutline(aPolygon, b, bOnEdge) >= 0)
    {
        aPolyline.RemoveAll();
        aPolyline.Add(a);
        aPolyline.Add(b);
        return true;
    }
    // Cuts that keep no lines ask the surface for the chain as any caller does.
    if constexpr (std::is_same_v<Lines, CRPlainCutLines>)
        return surface.bGetChainPolyline(pOther, lines.aList(), a, b, aPolyline);
    else
        return bChainPolyline(surface, pOther, lines, a, b, aPolyline);
}

// Nothing is kept from call to call. vCutCrossingsMutually needs that, as it takes surfaces out of
// the list between its calls.
bool bCutPolyline(const CRRoofSurface& surface, const CRRoofSurface* pOther, const CObArray& aList,
                  CGPointArray& aPolyline)
{
    CRPlainCutLines lines(surface, aList);
    return bCutPolylineBy(surface, pOther, lines, aPolyline);
}

// Lower end first, by the surface's heights.
void vLowerFirst(const CRRoofSurface& surface, CGPoint& a, CGPoint& b)
{
    // Both points get their height on the surface first, so the comparison doesn't depend on the z
    // they came with. Ends of equal height keep their order.
    a = ptOn(surface, a);
    b = ptOn(surface, b);
    if (b.z < a.z)
        std::swap(a, b);
}

// The polyline from a point of the cut line to its higher end, through its
// lower end when the point lies beyond that.
void vAlongCutLine(const CRRoofSurface& surface, const CRRoofSurface* pOther, const CGPoint& ptA, const CGPoint& ptB,
                   CGPointArray& aPolyline)
{
    // A failed clip has already moved the points onto the other surface, so both are set back to
    // the ends that were passed in.
    CGPoint lo = ptA, hi = ptB;
    if (!pOther->bClipToPolygon(lo, hi))
    {
        lo = ptA;
        hi = ptB;
    }
    vLowerFirst(surface, lo, hi);
    // The polyline must hold at least one point. If its last one is 120 from the higher end and
    // the lower end is 100 from it, 120 > 100.5 and the path goes by the lower end. From a point
    // between the two it goes straight up.
    const CGPoint& ptLast = aPolyline[aPolyline.GetSize() - 1];
    if (ptLast.dDist(hi) > lo.dDist(hi) + dLocateTol)
        vAddUnlessLast(aPolyline, lo);
    vAddUnlessLast(aPolyline, hi);
}
} // namespace kvsurfcut

// Outline helpers ------------------------------------------------------------

int nLocateOnOutline(const CGPointArray& aPolygon, const CGPoint& p, bool& bOnEdge)
{
    using namespace kvsurfcut;
    // Vertices are tried before edges, so a point close to a corner is reported as that corner and
    // not as a point on an edge beside it. The result is the vertex, the start of the edge, or -1
    // with bOnEdge false.
    bOnEdge = false;
    const int n = (int)aPolygon.GetSize();
    for (int i = 0; i < n; ++i)
        if (aPolygon[i].bNear2D(p))
            return i;
    for (int i = 0; i < n; ++i)
    {
        const CGPoint& a = aPolygon[i];
        const CGPoint& b = aPolygon[(i + 1) % n];
        // Edges whose ends coincide have no direction and are passed over, so bLocate can divide
        // by the length of the edge it gets.
        if (a.bNear2D(b) || !bNearSegment(a, b, p) || b.bNear2D(p))
            continue;
        bOnEdge = true;
        return i;
    }
    return -1;
}

bool bClipSegmentToPolygon(const CRRoofSurface& surface, const CGPointArray& aPolygon, CGPoint& ptA, CGPoint& ptB,
                           double dRefHeight)
{
    using namespace kvsurfcut;
    // The ends are moved onto the surface before any test, so they change even when the result is
    // false. A caller that wants to try again must keep its own copy, as bGetCutLine does.
    surface.GetSurfacePnt(ptA);
    surface.GetSurfacePnt(ptB);
    const INT_PTR n = aPolygon.GetSize();
    const double dSegment = ::dGetAngle(ptA, ptB);
    CGPointArray aCross;
    for (INT_PTR i = 0; i < n && n > 1; ++i)
    {
        const CGPoint& e1 = aPolygon[i];
        const CGPoint& e2 = aPolygon[(i + 1) % n];
        // An edge parallel to the segment gives no usable crossing. When the segment runs along
        // such an edge, the edges next to it supply its corners through the near-end tests below.
        if (e1.bNear2D(e2) || kvsurfgeom::bParallelDirs(dSegment, ::dGetAngle(e1, e2), dParallelTol))
            continue;
        CGPoint ptX;
        // A true crossing is taken first; failing that, an edge end within 0.5 of the segment
        // stands in for it. So a segment that just misses a corner still ends on the outline.
        if (bCrossSegments(ptA, ptB, e1, e2, ptX))
            ;
        else if (bNearSegment(ptA, ptB, e1))
            ptX = e1;
        else if (bNearSegment(ptA, ptB, e2))
            ptX = e2;
        else
            continue;
        vAddUnlessLast(aCross, ptX);
    }
    if (aCross.GetSize() == 0)
    {
        // Without a crossing the segment is either wholly inside or wholly outside. It is kept
        // whole if one end, or a point 5.0 along it from the first end, is inside; the third test
        // helps when both ends are doubtful.
        CGPoint ptNear = ptA;
        vPolarPntTowards(ptA, ptB, dSideOffset, ptNear);
        return bInside(aPolygon, ptA, dInsideTol) || bInside(aPolygon, ptB, dInsideTol) ||
               bInside(aPolygon, ptNear, dInsideTol);
    }
    // The first end, the crossings by their distance from it, the second
    // end, in one list kept for the next clip: a cut run clips millions of
    // times, nearly always with one or two crossings.
    thread_local std::vector<CGPoint> aSeq;
    // The list still holds the points of the previous clip on this thread. Nothing called while it
    // is in use may clip again, or it would be overwritten.
    aSeq.clear();
    aSeq.push_back(ptA);
    aSeq.insert(aSeq.end(), aCross.GetData(), aCross.GetData() + aCross.GetSize());
    const auto bNearer = [&](const CGPoint& u, const CGPoint& v) { return ptA.dDist(u) < ptA.dDist(v); };
    if (aCross.GetSize() == 2)
    {
        if (bNearer(aSeq[2], aSeq[1]))
            std::swap(aSeq[1], aSeq[2]);
    }
    else if (aCross.GetSize() > 2)
        std::stable_sort(aSeq.begin() + 1, aSeq.end(), bNearer);
    aSeq.push_back(ptB);
    bool bFound = false;
    double dBest = 0.0;
    CGPoint ptFirst, ptSecond;
    for (size_t k = 0; k + 1 < aSeq.size(); ++k)
    {
        // Each pair of neighbouring points is one piece. Its middle decides whether it is inside,
        // since its ends lie on the outline and prove nothing.
        const CGPoint p = ptOn(surface, aSeq[k]);
        const CGPoint q = ptOn(surface, aSeq[k + 1]);
        if (p.bNear2D(q) || !bInside(aPolygon, ptMid(p, q), dPartTol))
            continue;
        // Of the inside pieces, the one with an end nearest in height to dRefHeight wins, and that
        // end comes first. With 3000 as reference, a piece from 3000 to 4200 beats one from 4500
        // to 6000. On a tie the earlier find stays.
        for (int nEnd = 0; nEnd < 2; ++nEnd)
        {
            const CGPoint& e = nEnd == 0 ? p : q;
            const double d = std::fabs(e.z - dRefHeight);
            if (bFound && d >= dBest)
                continue;
            bFound = true;
            dBest = d;
            ptFirst = e;
            ptSecond = nEnd == 0 ? q : p;
        }
    }
    if (!bFound)
        return false;
    ptA = ptFirst;
    ptB = ptSecond;
    return true;
}

void vCleanPolygon(CGPointArray& aPolygon)
{
    // Going backwards keeps the indexes still to come valid, and one point is left even when all
    // coincide.
    for (INT_PTR i = aPolygon.GetSize() - 1; i >= 0 && aPolygon.GetSize() > 1; --i)
        if (i < aPolygon.GetSize() && aPolygon[i].bNear2D(aPolygon[(i + 1) % aPolygon.GetSize()]))
            aPolygon.RemoveAt(i);
    for (bool bChanged = true; bChanged;)
    {
        bChanged = false;
        const INT_PTR n = aPolygon.GetSize();
        for (INT_PTR i = 0; i < n && n >= 3; ++i)
        {
            // Equal points before and after mean that point i is the tip of a spike. In A B C B D
            // the tip C and the second B go, which leaves A B D.
            const INT_PTR nPrev = (i + n - 1) % n, nNext = (i + 1) % n;
            if (!aPolygon[nPrev].bNear2D(aPolygon[nNext]))
                continue;
            // The higher index goes first so that the lower one still names the same point. The
            // scan then starts again, because n is out of date and the removal may have made a new
            // spike.
            aPolygon.RemoveAt(std::max(i, nNext));
            aPolygon.RemoveAt(std::min(i, nNext));
            bChanged = true;
            break;
        }
    }
}

// Cuts the outline in two along the polyline and keeps one part. nMode matters if an end lies on
// the first edge: 0 drops the first point's part where the other surface is higher at that point,
// 3 where this one is, 2 drops it and 1 keeps it. Elsewhere the part with the first point or first
// edge stays, unless bRuleEverywhere applies mode 0. If an end isn't on the outline, nothing
// changes.
void vCutPolygon(CGPointArray& aPolygon, const CGPointArray& aPolyline, const CRRoofSurface& surface,
                 const CRRoofSurface& other, int nMode, bool bRuleEverywhere)
{
    using namespace kvsurfcut;
    const int n = (int)aPolygon.GetSize();
    const INT_PTR m = aPolyline.GetSize();
    if (n < 3 || m < 2)
        return;
    CREnd a, b;
    if (!bLocate(aPolygon, aPolyline[0], a) || !bLocate(aPolygon, aPolyline[m - 1], b))
        return;
    if (m == 2)
    {
        // A straight cut along one edge, or between neighbouring corners, separates nothing, so
        // the outline stays as it is.
        if (a.nIndex == b.nIndex || (!a.bOnEdge && !b.bOnEdge && bAdjacent(a.nIndex, b.nIndex, n)))
            return;
        // The same for a cut from a point on an edge to the corner where that edge ends. The
        // corner where it starts has the edge's own index and was caught above.
        if ((a.bOnEdge && !b.bOnEdge && b.nIndex == (a.nIndex + 1) % n) ||
            (b.bOnEdge && !a.bOnEdge && a.nIndex == (b.nIndex + 1) % n))
            return;
    }
    // Edge 0 is special because vMakeBasicPolygon starts the outline at the start of the base, and
    // the choice of part hangs on that first point.
    const bool bFirstEdgeA = a.bOnEdge && a.nIndex == 0;
    const bool bFirstEdgeB = b.bOnEdge && b.nIndex == 0;
    // A two-point cut has returned by now, so this one has a bend: it leaves the edge and comes
    // back to it, and is worked into the outline as a detour.
    if (a.nIndex == b.nIndex)
    {
        vInsertAfterVertex(aPolygon, a.nIndex, a, b, aPolyline);
        vDropClosing(aPolygon);
        return;
    }
    if ((bFirstEdgeA && !b.bOnEdge && b.nIndex == 1) || (bFirstEdgeB && !a.bOnEdge && a.nIndex == 1))
    {
        vInsertAfterVertex(aPolygon, 0, a, b, aPolyline);
        vDropClosing(aPolygon);
        return;
    }
    CGPointArray aReversed;
    vReversed(aPolyline, aReversed);
    CGPointArray aResult;
    if (bFirstEdgeA || bFirstEdgeB)
    {
        // From here e is the end on the first edge and f the other one, with the polyline in both
        // directions to match.
        const CREnd& e = bFirstEdgeA ? a : b;
        const CREnd& f = bFirstEdgeA ? b : a;
        const CGPointArray& aEF = bFirstEdgeA ? aPolyline : aReversed;
        const CGPointArray& aFE = bFirstEdgeA ? aReversed : aPolyline;
        const CGPoint& p0 = aPolygon[0];
        // Heights are compared at the first point alone. With this surface at 3000 and the other
        // at 3500 there, mode 0 gives that part up and mode 3 keeps it. Equal heights keep it in
        // both modes.
        const double zSurface = dZOn(surface, p0), zOther = dZOn(other, p0);
        bool bFirstPart = true;
        switch (nMode)
        {
        case 0:
            bFirstPart = !(zOther > zSurface);
            break;
        case 2:
            bFirstPart = false;
            break;
        case 3:
            bFirstPart = !(zSurface > zOther);
            break;
        default:
            break;
        }
        // On the square from (0,0) to (10,10), with e at (5,0) and f at (5,10), the walk from f to
        // e passes (0,10) and (0,0). That is the part with the first point, and it is then turned
        // to start there again, so that the next cut finds the same start.
        if (bFirstPart)
        {
            // From the first point through the cut and on round the outline.
            vPart(aPolygon, f, e, aFE, aResult);
            vStartAt(aResult, aResult.iFindPnt(p0));
        }
        else
            vPart(aPolygon, e, f, aEF, aResult);
    }
    else if (!a.bOnEdge && a.nIndex == 0)
        vPart(aPolygon, a, b, aPolyline, aResult);
    else if (!b.bOnEdge && b.nIndex == 0)
        vPart(aPolygon, b, a, aReversed, aResult);
    else
    {
        // The indexes differ here, as equal ones have returned above. Going forward from the lower
        // to the higher misses point 0; going from the higher to the lower passes it.
        const bool bALow = a.nIndex < b.nIndex;
        const CREnd& lo = bALow ? a : b;
        const CREnd& hi = bALow ? b : a;
        const CGPoint& p0 = aPolygon[0];
        // Without bRuleEverywhere the first point's part stays here whatever the heights.
        // vCutByOtherPlanes sets it, so that a base lying under another roof can be given up.
        if (bRuleEverywhere && nMode == 0 && dZOn(other, p0) > dZOn(surface, p0))
            vPart(aPolygon, lo, hi, bALow ? aPolyline : aReversed, aResult);
        else
        {
            vPart(aPolygon, hi, lo, bALow ? aReversed : aPolyline, aResult);
            vStartAt(aResult, aResult.iFindPnt(p0));
        }
    }
    vDropClosing(aResult);
    aPolygon = aResult;
}

// Chooses the part by a point that must stay inside it, not by heights at the first point. The two
// surfaces are not used for that.
void vCutPolygonKeeping(CGPointArray& aPolygon, const CGPointArray& aPolyline, const CRRoofSurface&,
                        const CRRoofSurface&, const CGPoint& ptKeep)
{
    using namespace kvsurfcut;
    const INT_PTR m = aPolyline.GetSize();
    if (m < 2)
        return;
    CREnd a, b;
    const bool bA = bLocate(aPolygon, aPolyline[0], a);
    const bool bB = bLocate(aPolygon, aPolyline[m - 1], b);
    // The polyline touches the outline at neither end. If it encloses the keep point by itself, it
    // becomes the outline; if not, nothing changes. With just one end on the outline nothing
    // changes either.
    if (!bA && !bB)
    {
        if (m >= 3 && bInside(aPolyline, ptKeep, dPartTol))
        {
            aPolygon = aPolyline;
            vDropClosing(aPolygon);
            if (!bPolygonIsNarrow(aPolygon))
                aPolygon.vReverseKeepFirst();
        }
        return;
    }
    if (!bA || !bB || aPolygon.GetSize() < 3)
        return;
    CGPointArray aReversed;
    vReversed(aPolyline, aReversed);
    CGPointArray aFirst, aSecond;
    // Both parts are built and tested. When the keep point is within the tolerance of both, the
    // first is taken.
    vPart(aPolygon, a, b, aPolyline, aFirst);
    vPart(aPolygon, b, a, aReversed, aSecond);
    const CGPoint p0 = aPolygon[0];
    if (bInside(aFirst, ptKeep, dPartTol))
        aPolygon = aFirst;
    else if (bInside(aSecond, ptKeep, dPartTol))
        aPolygon = aSecond;
    else
    {
        // The keep point is in neither part, so nothing of the surface remains. Later calls of
        // vCutPolygon return at once on the empty outline.
        aPolygon.RemoveAll();
        return;
    }
    // If the old first point was cut away, iFindPnt finds nothing and the part keeps the start
    // that vPart gave it.
    vStartAt(aPolygon, aPolygon.iFindPnt(p0));
}

// Keep points ----------------------------------------------------------------

bool bGetHigherSidePnt(const CRRoofSurface& surface, const CRRoofSurface& other, const CGPoint& ptA,
                       const CGPoint& ptB, CGPoint& ptResult)
{
    using namespace kvsurfcut;
    // Tries the left side of the line, then the right. The result is true when this surface is at
    // least as high as the other there. On false ptResult still holds the right-hand point, and
    // GetKeepPnt may pass that on.
    ptResult = ptBeside(ptA, ptB, 90.0);
    if (dZOn(other, ptResult) > dZOn(surface, ptResult))
        ptResult = ptBeside(ptA, ptB, -90.0);
    return !(dZOn(other, ptResult) > dZOn(surface, ptResult));
}

CGPoint GetKeepPnt(const CRRoofSurface& surface, const CRRoofSurface& other, const CGPointArray& aPolyline)
{
    using namespace kvsurfcut;
    const INT_PTR m = aPolyline.GetSize();
    CGPoint pt;
    if (m < 2)
        return pt;
    const auto bOnBoth = [&](const CGPoint& p) {
        return std::fabs(dZOn(surface, p) - dZOn(other, p)) <= dOnBothSurfaces;
    };
    // A segment whose ends have nearly the same height on both surfaces is a real meeting line, so
    // heights beside it tell the sides apart. Segments that climb from the eaves to the cut line
    // fail this test and come last.
    for (INT_PTR k = 0; k + 1 < m; ++k)
        if (bOnBoth(aPolyline[k]) && bOnBoth(aPolyline[k + 1]) &&
            bGetHigherSidePnt(surface, other, aPolyline[k], aPolyline[k + 1], pt))
            return pt;
    // No segment lies on both surfaces, so the first one is tried and then the last. The point of
    // the last try is returned even if that fails too.
    if (!bGetHigherSidePnt(surface, other, aPolyline[0], aPolyline[1], pt) && m > 2)
        bGetHigherSidePnt(surface, other, aPolyline[m - 2], aPolyline[m - 1], pt);
    return pt;
}

CGPoint GetFlatKeepPnt(const CRRoofSurface& surface, const CRRoofSurface& other, const CGPointArray& aPolyline)
{
    using namespace kvsurfcut;
    const INT_PTR m = aPolyline.GetSize();
    if (m < 2)
        return CGPoint();
    CGPoint o1, o2;
    other.vGetBase1Pnt(o1);
    other.bGetBase2Pnt(o2);
    INT_PTR nBest = 0;
    double dBest = 0.0;
    // The segment whose middle is nearest to the other surface's base line is used.
    for (INT_PTR k = 0; k + 1 < m; ++k)
    {
        const double d = dDistPntLine(o1, o2, ptMid(aPolyline[k], aPolyline[k + 1]));
        if (k == 0 || d < dBest)
        {
            dBest = d;
            nBest = k;
        }
    }
    const CGPoint ptLeft = ptBeside(aPolyline[nBest], aPolyline[nBest + 1], 90.0);
    const CGPoint ptRight = ptBeside(aPolyline[nBest], aPolyline[nBest + 1], -90.0);
    // The height of the flat surface, its base height plus m_dLouvredHip; bIntersectPlanes raises
    // it the same way. Where the other surface lies below this level the flat one is given up: at
    // level 5000, with the other at 4800 on the left, the right-hand point is returned.
    const double dLevel = surface.m_dHeightBase1 + surface.m_dLouvredHip;
    if (dZOn(other, ptLeft) < dLevel)
        return ptRight;
    if (dZOn(other, ptRight) < dLevel)
        return ptLeft;
    // The other surface is below the level on neither side, so there is no side to prefer and a
    // default point goes back.
    return CGPoint();
}

// Surface operations ---------------------------------------------------------

bool CRRoofSurface::bIsAutoCut() const { return m_pMyParent != nullptr && m_pMyParent->m_bAutomatic != 0; }

void CRRoofSurface::vFindBaseNeighbours(const CObArray& aSet)
{
    // Neighbours are sloping surfaces of the same plane that share a base end in plan: 1 at the
    // base start, 2 at its end. If several match, the last in the set wins, and one surface can be
    // both. The base points of the whole set must be up to date before this runs.
    m_pBaseNeighbour1 = m_pBaseNeighbour2 = nullptr;
    if (bIsFlat())
        return;
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
    {
        CRRoofSurface* pOther = kvsurfcut::pAt(aSet, i);
        if (pOther == nullptr || pOther == this || pOther->m_pMyParent != m_pMyParent || pOther->bIsFlat())
            continue;
        if (pOther->m_Base1Pnt.bNear2D(m_Base1Pnt) || pOther->m_Base2Pnt.bNear2D(m_Base1Pnt))
            m_pBaseNeighbour1 = pOther;
        if (pOther->m_Base1Pnt.bNear2D(m_Base2Pnt) || pOther->m_Base2Pnt.bNear2D(m_Base2Pnt))
            m_pBaseNeighbour2 = pOther;
    }
}

void CRRoofSurface::vMakeBasicPolygon(const CObArray& aSet)
{
    vFindBaseNeighbours(aSet);
    vBuildPolygon(m_WorkPolygon);
    const INT_PTR n = m_WorkPolygon.GetSize();
    // With nothing built, m_Polygon keeps what it held before.
    if (n == 0)
        return;
    // Turned in one move: a step at a time, a plane of a thousand sides
    // moved its outline half a million times.
    INT_PTR nFirst = 0;
    // The outline must start at the base start, because vCutPolygon judges and keeps parts by the
    // first point and the first edge.
    while (nFirst < n && !m_WorkPolygon[nFirst].bNear2D(m_Base1Pnt))
        ++nFirst;
    // With no point at the base start the outline goes once round and a
    // step further.
    if (nFirst == n)
        nFirst = 1 % n;
    std::rotate(m_WorkPolygon.GetData(), m_WorkPolygon.GetData() + nFirst, m_WorkPolygon.GetData() + n);
    m_Polygon = m_WorkPolygon;
}

void CRRoofSurface::vCutByBaseNeighbours(const CObArray& aSet)
{
    // This list feeds the later steps. A surface for which this method is not run, because of a
    // test flag, has no candidates, so those steps find nothing to cut it by.
    m_aCutCandidates.RemoveAll();
    m_aCrossingSurfaces.RemoveAll();
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
    {
        CRRoofSurface* pOther = kvsurfcut::pAt(aSet, i);
        if (pOther != nullptr && pOther != this && pOther != m_pBaseNeighbour1 && pOther != m_pBaseNeighbour2)
            m_aCutCandidates.Add(pOther);
    }
    for (int k = 1; k <= 2; ++k)
    {
        CRRoofSurface* pNeighbour = k == 1 ? m_pBaseNeighbour1 : m_pBaseNeighbour2;
        if (pNeighbour == nullptr)
            continue;
        // The base end shared with this neighbour; the heights of both surfaces there choose the
        // mode.
        const CGPoint& p = k == 1 ? m_Base1Pnt : m_Base2Pnt;
        const double h = kvsurfcut::dZOn(*this, p), hN = kvsurfcut::dZOn(*pNeighbour, p);
        CGPoint a, b;
        // Clipped to this outline alone, so the result is the same whether or not the neighbour
        // has been cut already.
        if (!bGetCutLine(pNeighbour, a, b, true))
            continue;
        // A neighbour clearly lower at the shared end takes that corner over. At the base start
        // this means dropping the first point's part, mode 2; at the base end it means keeping it,
        // mode 1. With 3000 here, a neighbour at 2999.95 gives mode 0 and one at 2800 gives mode 2
        // or 1.
        const int nMode = (hN > h || std::fabs(hN - h) < kvsurfcut::dSameHeight) ? 0 : (k == 1 ? 2 : 1);
        CGPointArray aPolyline;
        aPolyline.Add(a);
        aPolyline.Add(b);
        vCutPolygon(m_Polygon, aPolyline, *this, *pNeighbour, nMode);
    }
}

void CRRoofSurface::vSortCutCandidates()
{
    using namespace kvsurfcut;
    // Backwards, because entries are removed on the way.
    for (INT_PTR i = m_aCutCandidates.GetSize() - 1; i >= 0; --i)
    {
        CRRoofSurface* pOther = pAt(m_aCutCandidates, i);
        if (pOther->m_pMyParent == m_pMyParent || bParallel(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt))
            continue;
        // One end of the other base on this base, and not both, means the other roof joins here.
        // For a base (0,0)-(100,0), another from (40,0) to (40,50) has its first end on it and its
        // second off it, so it is moved.
        const bool b1 = bOnSeg(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt);
        const bool b2 = bOnSeg(m_Base1Pnt, m_Base2Pnt, pOther->m_Base2Pnt);
        bool bMove = b1 != b2;
        if (!b1 && !b2)
        {
            CGPoint ptX;
            // Neither end is on this base: the bases may cross outright, or this base may end just
            // where its line meets the other base.
            if (bCrossSegments(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt, ptX))
                bMove = true;
            else if (bCrossLines(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt, ptX) &&
                     bOnSeg(pOther->m_Base1Pnt, pOther->m_Base2Pnt, ptX) &&
                     (ptX.bNear2D(m_Base1Pnt) || ptX.bNear2D(m_Base2Pnt)))
                bMove = true;
        }
        if (!bMove)
            continue;
        m_aCrossingSurfaces.Add(pOther);
        m_aCutCandidates.RemoveAt(i);
    }
    // A flat surface keeps its parallel siblings among the candidates, so vCutBySamePlane handles
    // them with the rest.
    if (bIsFlat())
        return;
    for (INT_PTR i = 0; i < m_aCutCandidates.GetSize();)
    {
        CRRoofSurface* pOther = pAt(m_aCutCandidates, i);
        if (pOther->m_pMyParent == m_pMyParent &&
            bParallel(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt))
        {
            m_aParallelSiblings.Add(pOther);
            m_aCutCandidates.RemoveAt(i);
        }
        else
            ++i;
    }
}

// For a surface that has no crossing yet: takes over another plane's surface whose base,
// lengthened, meets this base, provided a parallel sibling has it as a crossing. It needs the
// siblings' lists sorted, so vCutSurfaces first runs vSortCutCandidates for the whole set.
void CRRoofSurface::vAddParallelCrossings()
{
    using namespace kvsurfcut;
    if (m_pMyParent == nullptr)
        return;
    // The size test ends the loop after the first crossing found, which also makes it harmless
    // that the removal shifts the candidates.
    for (INT_PTR i = 0; i < m_aCutCandidates.GetSize() && m_aCrossingSurfaces.GetSize() == 0; ++i)
    {
        CRRoofSurface* pOther = pAt(m_aCutCandidates, i);
        if (pOther->m_pMyParent == m_pMyParent ||
            bParallel(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt))
            continue;
        CGPoint ptX;
        if (!bCrossLines(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt, ptX) ||
            !bOnSeg(m_Base1Pnt, m_Base2Pnt, ptX))
            continue;
        for (int s = 0; s < m_pMyParent->nGetSurfaceCount(); ++s)
        {
            const CRRoofSurface* pSibling = m_pMyParent->pGetSurface(s);
            if (pSibling == nullptr || pSibling == this ||
                !bParallel(m_Base1Pnt, m_Base2Pnt, pSibling->m_Base1Pnt, pSibling->m_Base2Pnt) ||
                !bContains(pSibling->m_aCrossingSurfaces, pOther))
                continue;
            m_aCrossingSurfaces.Add(pOther);
            m_aCutCandidates.RemoveAt(i);
            break;
        }
    }
}

void CRRoofSurface::vCutCrossingsMutually()
{
    CObArray aCrossings;
    aCrossings.Append(m_aCrossingSurfaces);
    // Surfaces that cross this one are cut by each other. Both loops run over the full list, so a
    // pair is met twice, once with each surface as the one being cut.
    for (INT_PTR i = 0; i < aCrossings.GetSize(); ++i)
    {
        CRRoofSurface* p = kvsurfcut::pAt(aCrossings, i);
        if (p->bIsFlat())
            continue;
        for (INT_PTR j = 0; j < aCrossings.GetSize(); ++j)
        {
            CRRoofSurface* q = kvsurfcut::pAt(aCrossings, j);
            if (q == p || q->bIsFlat())
                continue;
            CGPointArray aPolyline;
            if (kvsurfcut::bCutPolyline(*p, q, p->m_aCutCandidates, aPolyline))
                vCutPolygon(p->m_Polygon, aPolyline, *p, *q, 0);
            // The pair is settled even if no cut line was found, so q leaves both lists of p and
            // no later step cuts p by it again.
            for (INT_PTR k = p->m_aCrossingSurfaces.GetSize() - 1; k >= 0; --k)
                if (p->m_aCrossingSurfaces.GetAt(k) == q)
                    p->m_aCrossingSurfaces.RemoveAt(k);
            for (INT_PTR k = p->m_aCutCandidates.GetSize() - 1; k >= 0; --k)
                if (p->m_aCutCandidates.GetAt(k) == q)
                    p->m_aCutCandidates.RemoveAt(k);
        }
    }
}

void CRRoofSurface::vCutBySamePlane()
{
    CObArray aCandidates;
    aCandidates.Append(m_aCutCandidates);
    // The chain along the other surface's neighbours may pass surfaces with a
    // base parallel to this one: without them the cut of a wing narrower than
    // the main roof stops short of the valley and the outline keeps both.
    CObArray aChain;
    aChain.Append(m_aCutCandidates);
    aChain.Append(m_aParallelSiblings);
    kvsurfcut::CRRememberedCutLines lines(*this, aChain);
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRRoofSurface* pOther = kvsurfcut::pAt(aCandidates, i);
        // Surfaces of other planes stay among the candidates for vCutByOtherPlanes.
        if (pOther->m_pMyParent != m_pMyParent)
            continue;
        CGPointArray aPolyline;
        if (!kvsurfcut::bCutPolylineBy(*this, pOther, lines, aPolyline))
            continue;
        // A flat surface keeps the side where the other rises above its level. A sloping one goes
        // by heights at the first point, and mode 3 gives that part up where this surface is the
        // higher one.
        if (bIsFlat())
            vCutPolygonKeeping(m_Polygon, aPolyline, *this, *pOther, GetFlatKeepPnt(*this, *pOther, aPolyline));
        else
            vCutPolygon(m_Polygon, aPolyline, *this, *pOther, 3);
        // Needed after each cut: the remembered lines were clipped to the old outline, and the
        // next cut would otherwise end on points no longer there.
        lines.vAfterCut();
    }
}

void CRRoofSurface::vCutByParallelSiblings()
{
    // Must come after vCutBySamePlane, which uses these siblings in its chains, while this method
    // empties the list at its end.
    CObArray aSiblings;
    aSiblings.Append(m_aParallelSiblings);
    CObArray aChain;
    aChain.Append(m_aParallelSiblings);
    aChain.Append(m_aCutCandidates);
    kvsurfcut::CRRememberedCutLines lines(*this, aChain);
    for (INT_PTR i = 0; i < aSiblings.GetSize(); ++i)
    {
        CRRoofSurface* pOther = kvsurfcut::pAt(aSiblings, i);
        CGPointArray aPolyline;
        if (!kvsurfcut::bCutPolylineBy(*this, pOther, lines, aPolyline))
            continue;
        vCutPolygon(m_Polygon, aPolyline, *this, *pOther, 3);
        lines.vAfterCut();
    }
    m_aParallelSiblings.RemoveAll();
}

bool CRRoofSurface::vGetContactPolyline(const CRRoofSurface* pOther, CGPointArray& aPolyline) const
{
    using namespace kvsurfcut;
    aPolyline.RemoveAll();
    const CGPoint& b1 = m_Base1Pnt;
    const CGPoint& b2 = m_Base2Pnt;
    const CGPoint& k1 = pOther->m_Base1Pnt;
    const CGPoint& k2 = pOther->m_Base2Pnt;
    if (bParallel(b1, b2, k1, k2))
        return false;
    CGPoint ptR;
    // There are three ways to meet: the bases cross, an end of this base lies on the other base,
    // or the other base, lengthened, reaches this one. Otherwise there is no contact and the array
    // stays empty.
    const bool bCross = bCrossSegments(b1, b2, k1, k2, ptR);
    bool bByExtension = false;
    if (!bCross)
    {
        if (bOnSeg(k1, k2, b1))
            ptR = b1;
        else if (bOnSeg(k1, k2, b2))
            ptR = b2;
        else if (bCrossLines(b1, b2, k1, k2, ptR) && bOnSeg(b1, b2, ptR))
            bByExtension = true;
        else
            return false;
    }
    ptR = ptOn(*this, ptR);
    CGPoint a, b;
    // At the meeting point this roof lies more than 0.1 below the other, so its eaves run in under
    // the other roof. The valley then starts away from the eaves and the polyline needs a stretch
    // that leads to it.
    if (ptR.z < dZOn(*pOther, ptR) - dSameHeight)
    {
        if (!bGetCutLine(pOther, a, b, true))
            return false;
        if (m_bClipWall)
        {
            CGPoint ptC0;
            if (bCrossLines(b1, b2, a, b, ptC0))
            {
                // The wall is looked for from where the base line meets the cut line, towards the
                // base end at which the other surface is higher.
                const CGPoint& ptTowards = dZOn(*pOther, b2) > dZOn(*pOther, b1) ? b2 : b1;
                CGPoint ptWall;
                double dWall = 0.0;
                CGPoint ptOnCut;
                // The wall under the other roof is one of this roof's storey:
                // while storeys are kept apart the floor below's wall there
                // starts no valley upstairs.
                if (bFindNearestWallCrossing(ptC0, ptTowards, ptWall, dWall, this) &&
                    bInside(pOther->m_Polygon, ptWall, dOnSegTol) &&
                    bCrossLines(ptWall, ptPolarPnt(ptWall, dFlatRun, dWall), a, b, ptOnCut))
                {
                    // The path starts at the wall, follows the wall's direction to the cut line
                    // and then climbs along that line.
                    aPolyline.Add(ptOn(*this, ptWall));
                    vAddUnlessLast(aPolyline, ptOn(*this, ptOnCut));
                    vAlongCutLine(*this, pOther, a, b, aPolyline);
                    return aPolyline.GetSize() >= 2;
                }
            }
        }
        if (bCross)
        {
            CGPoint ptUp;
            // The surface lies to the left of its base, so 90 degrees added to the base direction
            // points up the slope. The path goes from the meeting point straight up to the cut
            // line, then along it.
            const double dUp = ::dGetAngle(b1, b2) + 90.0;
            if (!bCrossLines(ptR, ptPolarPnt(ptR, dFlatRun, dUp), a, b, ptUp))
                return false;
            aPolyline.Add(ptR);
            vAddUnlessLast(aPolyline, ptOn(*this, ptUp));
            vAlongCutLine(*this, pOther, a, b, aPolyline);
            return aPolyline.GetSize() >= 2;
        }
    }
    else if (!bGetCutLine(pOther, a, b, bByExtension))
        return false;
    // Plain contact: the cut line itself, lower end first. vCutByCrossings relies on the last
    // point being the upper one. When the bases meet just by extension, the line is clipped to
    // this outline alone.
    vLowerFirst(*this, a, b);
    aPolyline.Add(a);
    aPolyline.Add(b);
    return true;
}

bool CRRoofSurface::bGetJunctionPolyline(CRRoofSurface* pFirst, CRRoofSurface* pSecond, CGPointArray& aPolyline)
{
    using namespace kvsurfcut;
    // Called on a third surface that two crossing surfaces both run into. The array comes in with
    // their meeting point and goes out as three points, with the corner in the middle. On success
    // the outlines of all three surfaces have been cut as well.
    if (aPolyline.GetSize() < 1 || !pFirst->m_bClipConn || !pSecond->m_bClipConn)
        return false;
    const CGPoint ptX = aPolyline[0];
    if (!bInside(m_Polygon, ptX, dOnSegTol))
        return false;
    CGPoint a1, b1, a2, b2;
    // The corner is found on the unclipped lines. Clipping comes after, because a clipped line may
    // stop short of it.
    if (!bIntersectPlanes(pFirst, a1, b1) || !bIntersectPlanes(pSecond, a2, b2))
        return false;
    CGPoint ptJ;
    if (!bCrossLines(a1, b1, a2, b2, ptJ))
        return false;
    ptJ = ptOn(*this, ptJ);
    if (!bClipToPolygon(a1, b1) || !bClipToPolygon(a2, b2))
        return false;
    const CGPoint e1 = ptJ.dDist(a1) <= ptJ.dDist(b1) ? a1 : b1;
    const CGPoint e2 = ptJ.dDist(a2) <= ptJ.dDist(b2) ? a2 : b2;
    // The corner lies on the outline itself, so there is no bend to cut out. The array goes back
    // to the caller's single point.
    if (ptJ.bNear2D(e1) || ptJ.bNear2D(e2))
    {
        aPolyline.RemoveAll();
        aPolyline.Add(ptX);
        return false;
    }
    aPolyline.RemoveAll();
    aPolyline.Add(e1);
    aPolyline.Add(ptJ);
    aPolyline.Add(e2);
    vCutPolygon(m_Polygon, aPolyline, *this, *pFirst, 0);
    for (CRRoofSurface* pCrossing : {pFirst, pSecond})
    {
        CGPoint a, b;
        // This clips to both outlines, so the crossing surfaces are cut by what the cut just above
        // has left of this one.
        if (!pCrossing->bGetCutLine(this, a, b, false))
            continue;
        CGPointArray aCut;
        aCut.Add(a);
        aCut.Add(b);
        vCutPolygon(pCrossing->m_Polygon, aCut, *pCrossing, *this, 0);
    }
    for (INT_PTR i = 0; i < aPolyline.GetSize(); ++i)
    {
        CString str;
        str.Format("%.2f, %.2f", aPolyline[i].x, aPolyline[i].y);
        vTrace(0, str);
    }
    return true;
}

void CRRoofSurface::vCutByCrossings(const CObArray& aSet)
{
    using namespace kvsurfcut;
    // Takes one crossing off the list per round. One that gives no contact is dropped for good.
    while (m_aCrossingSurfaces.GetSize() > 0)
    {
        CRRoofSurface* pCrossing = pAt(m_aCrossingSurfaces, 0);
        m_aCrossingSurfaces.RemoveAt(0);
        CGPointArray aPolyline;
        if (!vGetContactPolyline(pCrossing, aPolyline))
            continue;
        bool bAppended = false;
        CObArray aOthers;
        // The inner loop goes over a copy, since a second crossing that gets joined is taken off
        // the real list. The check against the real list skips those already gone.
        aOthers.Append(m_aCrossingSurfaces);
        for (INT_PTR i = 0; i < aOthers.GetSize(); ++i)
        {
            CRRoofSurface* pSecond = pAt(aOthers, i);
            if (pSecond->m_pMyParent != pCrossing->m_pMyParent || !bContains(m_aCrossingSurfaces, pSecond))
                continue;
            CGPointArray aSecond, aBack;
            if (!vGetContactPolyline(pSecond, aSecond))
                continue;
            vReversed(aSecond, aBack);
            const CGPoint ptLast = aPolyline[aPolyline.GetSize() - 1];
            // Reversed, the second contact starts at its upper end. When both valleys of a wing
            // end at one top point, E1 T and E2 T join to E1 T E2, and a single cut takes out the
            // whole wing.
            if (aBack[0].bNear2D(ptLast))
            {
                m_aCrossingSurfaces.RemoveAt(iFindInArray(m_aCrossingSurfaces, pSecond));
                for (INT_PTR k = 1; k < aBack.GetSize(); ++k)
                    vAddUnlessLast(aPolyline, aBack[k]);
                bAppended = true;
                continue;
            }
            // A successful vGetContactPolyline gives at least two points, so the indexes m - 2 and
            // m2 - 2 are valid.
            const INT_PTR m = aPolyline.GetSize(), m2 = aSecond.GetSize();
            CGPoint ptMeet;
            if (!bCrossLines(aPolyline[m - 2], aPolyline[m - 1], aSecond[m2 - 2], aSecond[m2 - 1], ptMeet))
                continue;
            // The two valleys don't meet at their tops, so a third surface lies between them. The
            // first one that yields a junction is used, and its polyline is joined to the end it
            // touches.
            for (INT_PTR t = 0; t < aSet.GetSize(); ++t)
            {
                CRRoofSurface* pThird = pAt(aSet, t);
                if (pThird == nullptr || pThird == this || pThird == pCrossing || pThird == pSecond)
                    continue;
                CGPointArray aJunction;
                aJunction.Add(ptMeet);
                if (!pThird->bGetJunctionPolyline(pCrossing, pSecond, aJunction))
                    continue;
                vCutPolygon(m_Polygon, aJunction, *this, *pThird, 0);
                const INT_PTR j = aJunction.GetSize();
                if (aJunction[0].bNear2D(ptLast))
                {
                    for (INT_PTR k = 1; k < j; ++k)
                        vAddUnlessLast(aPolyline, aJunction[k]);
                    bAppended = true;
                }
                else if (aJunction[j - 1].bNear2D(ptLast))
                {
                    for (INT_PTR k = j - 2; k >= 0; --k)
                        vAddUnlessLast(aPolyline, aJunction[k]);
                    bAppended = true;
                }
                break;
            }
        }
        // A path joined from several pieces goes by m_bClipHigher, a single contact by
        // m_bClipConn. The cuts made for a junction above don't depend on this.
        if (bAppended ? m_bClipHigher != 0 : m_bClipConn != 0)
            vCutPolygonKeeping(m_Polygon, aPolyline, *this, *pCrossing, GetKeepPnt(*this, *pCrossing, aPolyline));
    }
}

void CRRoofSurface::vCutByOtherPlanes()
{
    CObArray aCandidates;
    aCandidates.Append(m_aCutCandidates);
    // The candidates are held by reference, so the list is emptied only after the loop.
    kvsurfcut::CRRememberedCutLines lines(*this, m_aCutCandidates);
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRRoofSurface* pOther = kvsurfcut::pAt(aCandidates, i);
        // A flat surface of another plane cuts in any case, a sloping one just when m_bClipConn is
        // set.
        if (pOther->m_pMyParent == m_pMyParent || !(pOther->bIsFlat() || m_bClipConn))
            continue;
        CGPointArray aPolyline;
        // Where another plane's surface covers this one's eaves from gable
        // to gable, the eaves lie under it: the part above it is the roof.
        if (!kvsurfcut::bCutPolylineBy(*this, pOther, lines, aPolyline))
            continue;
        vCutPolygon(m_Polygon, aPolyline, *this, *pOther, 0, true);
        lines.vAfterCut();
    }
    m_aCutCandidates.RemoveAll();
}

void CRRoofSurface::vCutLouvredHip(const CObArray& aSet)
{
    using namespace kvsurfcut;
    const int n = (int)m_Polygon.GetSize();
    // For a flat surface m_dLouvredHip is a height and not a length to cut off, so there is
    // nothing to do here.
    if (bIsFlat() || m_dLouvredHip < dMinLouvredHip || n < 3)
        return;
    int nTop = 0;
    double dTop = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double z = dZOn(*this, m_Polygon[i]);
        // Of several equally high corners the first one counts.
        if (i == 0 || z > dTop)
        {
            dTop = z;
            nTop = i;
        }
    }
    const CGPoint ptH = ptOn(*this, m_Polygon[nTop]);
    const double dBase = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    // A point m_dLouvredHip from the top in plan, straight down the slope. The cut runs through it
    // parallel to the base.
    const CGPoint ptP = ptPolarPnt(ptH, m_dLouvredHip, dBase - 90.0);
    // The signed distance of that point from the base line, positive on the roof's side. With the
    // base along y = 0 and the top at y = 400, a length of 100 gives 300, while 500 gives -100:
    // the cut would lie outside the eaves and is left out.
    const double dLeft = dCosDeg(dBase) * (ptP.y - m_Base1Pnt.y) - dSinDeg(dBase) * (ptP.x - m_Base1Pnt.x);
    if (dLeft < 0.0)
        return;
    const CGPoint ptQ = ptPolarPnt(ptP, dFlatRun, dBase);
    const auto bEdgeCross = [&](int nEdge, CGPoint& ptX) {
        const CGPoint& e1 = m_Polygon[nEdge];
        const CGPoint& e2 = m_Polygon[(nEdge + 1) % n];
        return bCrossLines(ptP, ptQ, e1, e2, ptX) && bOnSeg(e1, e2, ptX);
    };
    CGPoint ptX1, ptX2;
    int nEdge1 = -1, nEdge2 = -1;
    // From the top, one search goes back along the outline and one forward, so the two crossed
    // edges are the nearest on either side.
    for (int s = 1; s < n && nEdge1 < 0; ++s)
        if (bEdgeCross((nTop - s + n) % n, ptX1))
            nEdge1 = (nTop - s + n) % n;
    for (int s = 0; s < n - 1 && nEdge2 < 0; ++s)
        if (bEdgeCross((nTop + s) % n, ptX2))
            nEdge2 = (nTop + s) % n;
    if (nEdge1 < 0 || nEdge2 < 0)
        return;
    ptX1 = ptOn(*this, ptX1);
    ptX2 = ptOn(*this, ptX2);
    // The points after the first crossed edge up to the start of the second.
    const int nFirstGone = (nEdge1 + 1) % n;
    // Example: corners 0 to 3 with the ridge from 2 to 3 and the top at 2. Edges 1 and 3 are
    // crossed, the first corner gone is 2, and the count is (3 - 2) + 1 = 2, so corners 2 and 3
    // give way to the two crossings.
    const int nGone = ((nEdge2 - nFirstGone + n) % n) + 1;
    CGPointArray aResult;
    bool bInserted = false;
    for (int i = 0; i < n; ++i)
    {
        if ((i - nFirstGone + n) % n < nGone)
        {
            // The crossings go in once, at the first removed corner met. If the removed run wraps
            // past the end of the array, they become the start of the outline, in the same order
            // round it.
            if (!bInserted)
            {
                aResult.Add(ptX1);
                aResult.Add(ptX2);
                bInserted = true;
            }
            continue;
        }
        aResult.Add(m_Polygon[i]);
    }
    m_Polygon = aResult;
    CGPoint ptF;
    kvsurfgeom::GetFootOnLine(ptX1, ::dGetAngle(ptX1, ptX2), ptH, ptF);
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
    {
        CRRoofSurface* pOther = pAt(aSet, i);
        // Surfaces that share the old top corner must take over the piece cut off here. One that
        // also has a crossing point on its outline gets the path from there to the foot below the
        // top, then up to the top.
        if (pOther == nullptr || pOther == this || pOther->m_Polygon.iFindPnt(ptH) < 0)
            continue;
        for (const CGPoint* pX : {&ptX1, &ptX2})
        {
            bool bOnEdge = false;
            if (nLocateOnOutline(pOther->m_Polygon, *pX, bOnEdge) < 0)
                continue;
            CGPointArray aCut;
            aCut.Add(*pX);
            aCut.Add(ptOn(*pOther, ptF));
            aCut.Add(ptOn(*pOther, ptH));
            vCutPolygon(pOther->m_Polygon, aCut, *pOther, *this, 0);
        }
    }
}

// Gets the line by meeting this plane with two lines drawn in the other plane and joining the two
// hits. The ends lie far out on both sides and the line is clipped to nothing yet. Surfaces of
// different m_nSurfaceKind are not intersected.
bool CRRoofSurface::bIntersectPlanes(const CRRoofSurface* pOther, CGPoint& ptA, CGPoint& ptB) const
{
    using namespace kvsurfcut;
    if (pOther == nullptr || pOther->m_nSurfaceKind != m_nSurfaceKind)
        return false;
    CGPoint p0;
    vGetBase1Pnt(p0);
    if (bIsFlat())
        p0.z += m_dLouvredHip;
    CGPoint vNormal;
    GetNormal(vNormal);
    if (vNormal.dLength() < 1e-9)
        return false;
    CGPoint o1, o2;
    pOther->vGetBase1Pnt(o1);
    pOther->bGetBase2Pnt(o2);
    const double dOther = ::dGetAngle(o1, o2);
    CGPoint l1a, l1b, l2a, l2b;
    if (pOther->bIsFlat())
    {
        // The other plane is raised to its level, and the two lines run up its slope from the base
        // ends: at 45 degrees they rise 1000 over a run of 1000, at 0 degrees they stay level.
        const double dRise = dFlatRun * dTanDeg(pOther->m_dPlaneAngle);
        l1a = ptOn(*pOther, o1);
        l2a = ptOn(*pOther, o2);
        l1a.z += pOther->m_dLouvredHip;
        l2a.z += pOther->m_dLouvredHip;
        l1b = ptPolarPnt(l1a, dFlatRun, dOther + 90.0);
        l2b = ptPolarPnt(l2a, dFlatRun, dOther + 90.0);
        l1b.z = l1a.z + dRise;
        l2b.z = l2a.z + dRise;
    }
    else
    {
        const CGPoint ptLeftOfStart = ptRotatedAbout(o1, o2, 90.0);
        const CGPoint ptLeftOfEnd = ptRotatedAbout(o2, o1, -90.0);
        // With parallel bases, lines along the other base would run level with this plane and need
        // not meet it, so the lines go up the slope instead. In the other case the base and a line
        // parallel to it serve.
        if (bParallel(m_Base1Pnt, m_Base2Pnt, o1, o2))
        {
            l1a = o1;
            l1b = ptLeftOfStart;
            l2a = o2;
            l2b = ptLeftOfEnd;
        }
        else
        {
            l1a = o1;
            l1b = o2;
            l2a = ptLeftOfStart;
            l2b = ptLeftOfEnd;
        }
        for (CGPoint* p : {&l1a, &l1b, &l2a, &l2b})
            pOther->GetSurfacePnt(*p);
    }
    const auto bMeet = [&](const CGPoint& p, const CGPoint& q, CGPoint& ptOut) {
        const CGPoint d = q - p;
        // The limit is relative to the length of the line. One that runs nearly parallel to the
        // plane is refused, as its hit would be far away or undefined; this also covers two
        // surfaces in one and the same plane.
        const double dDen = vNormal.dDot(d);
        if (d.dLength() == 0.0 || std::fabs(dDen) <= 1e-9 * d.dLength())
            return false;
        // For a level plane at 3000 and a line from height 2000 to 4000, the factor is 1000 / 2000
        // = 0.5, so the hit is halfway along.
        ptOut = p + d * (vNormal.dDot(p0 - p) / dDen);
        return true;
    };
    CGPoint a, b;
    if (!bMeet(l1a, l1b, a) || !bMeet(l2a, l2b, b))
        return false;
    CGPoint d = b - a;
    const double dLength = d.dLength();
    // Two hits in one spot give no direction, and a line that stands upright is a single point in
    // plan and can't cut an outline.
    if (dLength < 1e-6 || std::hypot(d.x, d.y) < 1e-6)
        return false;
    d = d * (1.0 / dLength);
    ptA = b + d * dFar;
    ptB = a - d * dFar;
    return true;
}

bool CRRoofSurface::bGetCutLine(const CRRoofSurface* pOther, CGPoint& ptA, CGPoint& ptB, bool bOwnOutlineOnly) const
{
    if (!bIntersectPlanes(pOther, ptA, ptB))
        return false;
    if (bOwnOutlineOnly)
        return bClipToPolygon(ptA, ptB);
    // Both ends are kept because a clip changes them even when it fails. They are no use to the
    // caller after a false result either.
    const CGPoint ptLineA = ptA, ptLineB = ptB;
    if (pOther->bClipToPolygon(ptA, ptB) && bClipToPolygon(ptA, ptB))
        return true;
    // Where the other outline leaves more than one piece of the line, the one
    // its clip keeps can lie wholly outside this outline (at an inner corner
    // of an L-shaped plane) while another piece runs along this outline's
    // edge: clipping to this outline first finds that piece.
    ptA = ptLineA;
    ptB = ptLineB;
    return bClipToPolygon(ptA, ptB) && pOther->bClipToPolygon(ptA, ptB);
}

bool CRRoofSurface::bClipToPolygon(CGPoint& ptA, CGPoint& ptB) const
{
    // With the base height as reference, the piece nearest the eaves is kept, and its end closest
    // to that height comes back first.
    return bClipSegmentToPolygon(*this, m_Polygon, ptA, ptB, m_dHeightBase1);
}

bool CRRoofSurface::bIsNotHigher(const CGPoint& ptA, const CGPoint& ptB) const
{
    return !(kvsurfcut::dZOn(*this, ptA) > kvsurfcut::dZOn(*this, ptB));
}

bool CRRoofSurface::bLeavesOutline(const CGPoint& ptA, const CGPoint& ptB) const
{
    // True also for an end inside the outline: the question is whether both ends lie on its
    // border.
    bool bOnEdge = false;
    return nLocateOnOutline(m_Polygon, ptA, bOnEdge) < 0 || nLocateOnOutline(m_Polygon, ptB, bOnEdge) < 0;
}

bool CRRoofSurface::bGetChainPolyline(const CRRoofSurface* pOther, const CObArray& aList, const CGPoint& ptA,
                                      const CGPoint& ptB, CGPointArray& aPolyline) const
{
    kvsurfcut::CRPlainCutLines lines(*this, aList);
    return kvsurfcut::bChainPolyline(*this, pOther, lines, ptA, ptB, aPolyline);
}

// The run ----------------------------------------------------------------------

void vCutSurfaces(CObArray& aSet)
{
    using namespace kvsurfcut;
    // The caller's array is changed: nulls go here, and surfaces that are not cut automatically go
    // further down.
    vRemoveNulls(aSet);
    // With a value of 4, for example, the run still does the mutual cuts of crossing surfaces and
    // leaves out the cuts in the same plane and what follows. The hip cut, the clean-up and the
    // line update run for any value.
    const int nSkip = nTestFlag(nStepFlag);
    const int nLimit = nTestFlag(nLimitFlag);
    const auto vEach = [&aSet](auto f) {
        for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
            f(*pAt(aSet, i));
    };
    // Done for the whole set first, because the next pass compares the base points of each surface
    // with those of the others.
    vEach([](CRRoofSurface& s) {
        s.vUpdateBasePnts();
        s.vKeepHeightTerms();
    });
    vEach([&aSet](CRRoofSurface& s) {
        // Lists left from a run that stopped early would name surfaces long gone.
        s.m_aCutCandidates.RemoveAll();
        s.m_aCrossingSurfaces.RemoveAll();
        s.m_aParallelSiblings.RemoveAll();
        s.vMakeBasicPolygon(aSet);
    });
    if (nSkip < 7)
        for (INT_PTR i = 0; i < aSet.GetSize() && (nLimit == 0 || i < nLimit); ++i)
            pAt(aSet, i)->vCutByBaseNeighbours(aSet);
    // These surfaces were needed as neighbours and candidates until now. They remain in the lists
    // of the others and so still cut them, but no later pass runs for them.
    for (INT_PTR i = aSet.GetSize() - 1; i >= 0; --i)
        if (!pAt(aSet, i)->bIsAutoCut())
            aSet.RemoveAt(i);
    if (nSkip < 6)
    {
        // Two passes, not one: vAddParallelCrossings reads the crossing lists that the first pass
        // fills for the siblings.
        vEach([](CRRoofSurface& s) { s.vSortCutCandidates(); });
        vEach([](CRRoofSurface& s) { s.vAddParallelCrossings(); });
    }
    if (nSkip < 5)
        vEach([](CRRoofSurface& s) { s.vCutCrossingsMutually(); });
    if (nSkip < 4)
        vEach([](CRRoofSurface& s) { s.vCutBySamePlane(); });
    if (nSkip < 3)
        vEach([](CRRoofSurface& s) { s.vCutByParallelSiblings(); });
    if (nSkip < 1)
    {
        vEach([&aSet](CRRoofSurface& s) { s.vCutByCrossings(aSet); });
        // The crossing cuts bring in points from other surfaces, so heights are set on this one
        // before the last cuts.
        vEach([](CRRoofSurface& s) { s.vProjectPnts(s.m_Polygon); });
        vEach([](CRRoofSurface& s) { s.vCutByOtherPlanes(); });
    }
    // Comes after the other cuts because it works from the highest corner of the outline, which
    // they may still move.
    vEach([&aSet](CRRoofSurface& s) { s.vCutLouvredHip(aSet); });
    vEach([](CRRoofSurface& s) { vCleanPolygon(s.m_Polygon); });
    // The outlines change no more after the clean-up, so the lines are brought into step with them
    // last.
    vEach([](CRRoofSurface& s) { s.vSyncLinesToPolygon(); });
}
