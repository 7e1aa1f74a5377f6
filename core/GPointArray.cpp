/*
 * Treats an array of points as a closed outline whose last corner joins the first, and measures,
 * tests, cuts, reorders and stores it. The neighbour lookups GetNextPnt and GetPrevPnt supply the
 * closing edge, so the first corner must not be repeated at the end. Most tests work in plan and
 * ignore z; the 3D area, the normal and the plane cut use all three coordinates. Those first two
 * rest on iFindNonCollinearPnt to find a third point that spans a plane. The functions at the end
 * copy and free arrays held by pointer.
 */
#include "core/GPointArray.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/ExtremeValue.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/Transform.h"
#include "platform/afx/AfxArchive.h"
#include "platform/brelutils/XGeom2d.h"

// Construction and storage ---------------------------------------------------

CGPointArray::CGPointArray(const CGPointArray& other) : CArray<CGPoint, const CGPoint&>()
{
    vAppend(other);
}

CGPointArray::CGPointArray(const CGPoint* pPoints, INT_PTR nCount)
{
    // A null pointer leaves the array empty, whatever nCount says.
    if (pPoints == nullptr)
        return;
    SetSize(nCount);
    for (INT_PTR i = 0; i < nCount; ++i)
        ElementAt(i) = pPoints[i];
}

CGPointArray& CGPointArray::operator=(const CGPointArray& other)
{
    // Without this test an assignment to itself would empty the source before it is read.
    if (this != &other)
    {
        RemoveAll();
        vAppend(other);
    }
    return *this;
}

// Counts of 65535 and more go out as the 0xFFFF escape and a 32-bit count, so
// a long outline is stored whole instead of being cut at 16 bits.
void CGPointArray::Serialize(CArchive& ar)
{
    const short nFormat = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ElementAt(i).vSerializeFormat(ar, nFormat);
        return;
    }
    // Loading adds behind the points already held; nothing is cleared first.
    const DWORD_PTR nCount = ar.ReadCount();
    // Room for the points at once; a damaged count asks for no more than a
    // few thousand before its points are there to be read.
    KvReserveRoom(GetSize() + (INT_PTR)std::min<DWORD_PTR>(nCount, 4096));
    CGPoint p;
    for (DWORD_PTR i = 0; i < nCount; ++i)
    {
        p.vSerializeFormat(ar, nFormat);
        Add(p);
    }
}

// Access ---------------------------------------------------------------------

CGPoint CGPointArray::GetPntWrap(INT_PTR i) const
{
    const INT_PTR n = GetSize();
    // Wraps upwards only: with 4 points, index 5 gives point 1, but a negative index goes to GetAt
    // as it is. The test for n == 0 keeps the modulo from dividing by zero.
    return GetAt(i < n || n == 0 ? i : i % n);
}

CGPoint* CGPointArray::pGetPntWrap(INT_PTR i)
{
    const INT_PTR n = GetSize();
    // The pointer leads into the array's own storage, so it must not be kept across a call that
    // adds or removes points.
    return &ElementAt(i < n || n == 0 ? i : i % n);
}

CGPoint CGPointArray::GetNextPnt(INT_PTR i) const
{
    return GetAt(i == GetSize() - 1 ? 0 : i + 1);
}

CGPoint CGPointArray::GetPrevPnt(INT_PTR i) const
{
    return GetAt(i == 0 ? GetSize() - 1 : i - 1);
}

int CGPointArray::iFindPnt(const CGPoint& p) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).bNear2D(p))
            return (int)i;
    return -1;
}

int CGPointArray::iFindEdge(const CGPoint& p, const CGPoint& q) const
{
    // Either neighbour may match, so the edge is found in both directions. The result is the index
    // of the corner at p, which is the edge's start or its end.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).bNear2D(p) && (GetPrevPnt(i).bNear2D(q) || GetNextPnt(i).bNear2D(q)))
            return (int)i;
    return -1;
}

void CGPointArray::vSwap(INT_PTR i, INT_PTR j)
{
    if (i == j)
        return;
    const CGPoint p = GetAt(i);
    ElementAt(i) = GetAt(j);
    ElementAt(j) = p;
}

// Editing --------------------------------------------------------------------

void CGPointArray::vAppend(const CGPointArray& other)
{
    const INT_PTR n = other.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        Add(other.GetAt(i));
}

void CGPointArray::vAppendRectCorners(const CGRect& rc, double z)
{
    CGPoint aCorners[4];
    rc.vGetFourCorners(aCorners[0], aCorners[1], aCorners[2], aCorners[3]);
    for (CGPoint& p : aCorners)
    {
        p.z = z;
        Add(p);
    }
}

void CGPointArray::vReverse()
{
    for (INT_PTR i = 0, j = GetSize() - 1; i < j; ++i, --j)
        vSwap(i, j);
}

void CGPointArray::vReverseKeepFirst()
{
    // The outline keeps its starting corner while its sense turns: 0 1 2 3 becomes 0 3 2 1.
    for (INT_PTR i = 1, j = GetSize() - 1; i < j; ++i, --j)
        vSwap(i, j);
}

void CGPointArray::vMakeCounterClockwise()
{
    // An outline without area counts as not clockwise, so it stays as it is here but is reversed
    // by vMakeClockwise.
    if (bIsClockwise())
        vReverse();
}

void CGPointArray::vMakeClockwise()
{
    if (!bIsClockwise())
        vReverse();
}

void CGPointArray::vRemoveDuplicates()
{
    // Running from the back keeps the indices still to be visited valid after RemoveAt. Each point
    // is compared with all earlier ones, including those that go later: of x = 0, 0.4 and 0.8 at
    // equal y, 0.8 goes because of 0.4, then 0.4 because of 0, and only 0 stays.
    for (INT_PTR i = GetSize() - 1; i > 0; --i)
    {
        const CGPoint p = GetAt(i);
        for (INT_PTR j = 0; j < i; ++j)
        {
            if (GetAt(j).bNear2D(p))
            {
                RemoveAt(i);
                break;
            }
        }
    }
}

void CGPointArray::vRotateOrder(int nCount)
{
    const INT_PTR n = GetSize();
    if (n == 0)
        GetAt(0); // the invalid-argument exception of an empty array
    if (nCount == 0 || n == 1)
        return;
    // A positive count brings the last point to the front, a negative one the first to the end: A
    // B C D becomes D A B C for 1 and B C D A for -1. The count is not reduced by n, so large
    // counts run through full turns.
    for (; nCount > 0; --nCount)
    {
        const CGPoint p = GetAt(n - 1);
        RemoveAt(n - 1);
        InsertAt(0, p);
    }
    for (; nCount < 0; ++nCount)
    {
        const CGPoint p = GetAt(0);
        RemoveAt(0);
        Add(p);
    }
}

void CGPointArray::vOffset(const CGPoint& v)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i) += v;
}

void CGPointArray::vSetZ(double z)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i).z = z;
}

void CGPointArray::vRotateAboutAxis(int nAxis, double dAngle)
{
    const CGPoint ptOrigin;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        // The source is passed as a copy because p also receives the result.
        CGPoint& p = ElementAt(i);
        ::vRotateAboutAxis(nAxis, ptOrigin, CGPoint(p), dAngle, p);
    }
}

// Measures and tests ---------------------------------------------------------

double CGPointArray::dGetArea() const
{
    const INT_PTR n = GetSize();
    if (n < 3)
        return 0.0;
    // Each corner's x times the y difference of its neighbours adds up to twice the signed area;
    // the sign is dropped at the end. For (0,0), (4,0), (4,3), (0,3) the sum is 0 + 12 + 12 + 0 =
    // 24 and the area 12.
    double dSum = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
        dSum += GetAt(i).x * (GetNextPnt(i).y - GetPrevPnt(i).y);
    return std::fabs(dSum * 0.5);
}

double CGPointArray::dGetArea3D() const
{
    if (GetSize() <= 2)
        return 0.0;
    const int a = iFindNonCollinearPnt();
    if (a < 0)
        return 0.0;
    // The inverted frame takes the points into the plane they span, where the plan area is the
    // true area. The work is done on a copy, so the outline itself stays in place.
    CRTransform3D frame = CRTransform3D::MakeFrameFrom3Pnts(GetAt(0), GetAt(1), GetAt(a));
    frame.vInvert();
    CGPointArray aLocal(*this);
    frame.vTransformPoints(aLocal);
    return aLocal.dGetArea();
}

bool CGPointArray::bIsClockwise() const
{
    const INT_PTR n = GetSize();
    if (n == 0)
        return false;
    // Sums twice the signed area under each edge, positive for a clockwise outline with y upwards.
    // The unit square (0,0), (1,0), (1,1), (0,1) gives -2 and so is not clockwise; a sum of 0 is
    // not clockwise either.
    double dSum = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = GetAt(i);
        const CGPoint q = GetNextPnt(i);
        dSum += (q.x - p.x) * (p.y + q.y);
    }
    return dSum > 0.0;
}

CGRect CGPointArray::GetBoundRect() const
{
    // Starts inside out so that the first point sets all four sides. An empty array returns this
    // inside-out rectangle, which a caller must be ready for.
    CGRect rc(DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        rc.vAddPnt(GetAt(i));
    return rc;
}

CGPoint CGPointArray::GetAveragePnt() const
{
    const INT_PTR n = GetSize();
    CGPoint ptSum;
    for (INT_PTR i = 0; i < n; ++i)
        ptSum += GetAt(i);
    // The mean of the corners, not the centre of the area: extra corners along one edge pull it
    // that way. An empty array gives the origin.
    return n == 0 ? ptSum : ptSum * (1.0 / (double)n);
}

double CGPointArray::dGetMaxEdgeLength() const
{
    double dMax = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        dMax = std::max(dMax, GetAt(i).dDist(GetNextPnt(i)));
    return dMax;
}

int CGPointArray::iFindNonCollinearPnt() const
{
    const INT_PTR n = GetSize();
    if (n <= 2)
        return -1;
    const CGPoint& p0 = GetAt(0);
    // The length of the cross product of two unit vectors is the sine of the angle between them,
    // so the 0.001 limit does not depend on the size of the outline. If points 0 and 1 coincide, u
    // is zero and the result is -1, whatever the other points are.
    const CGPoint u = (GetAt(1) - p0).GetUnit();
    for (INT_PTR i = n - 1; i >= 2; --i)
        if (u.Cross((GetAt(i) - p0).GetUnit()).dLength() > 0.001)
            return (int)i;
    return -1;
}

bool CGPointArray::bGetNormal(CGPoint& vNormal) const
{
    const int a = iFindNonCollinearPnt();
    if (a < 0)
        return false;
    const CGPoint& p0 = GetAt(0);
    // The sense follows the turn from the first edge towards point a, not the sense of the whole
    // outline. vNormal is left untouched when the points span no plane.
    vNormal = (GetAt(1) - p0).GetUnit().Cross(GetAt(a) - p0).GetUnit();
    return true;
}

bool CGPointArray::bIsInside(const CGPoint& p) const
{
    const INT_PTR n = GetSize();
    if (n < 3)
        return false;
    constexpr double kTol = 0.001;
    const CXPoint2d pt(p.x, p.y);
    bool bInside = false;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = GetAt(i);
        const CGPoint b = GetPrevPnt(i);
        const CXLine2d edge(CXPoint2d(a.x, a.y), CXPoint2d(b.x, b.y));
        const double t = edge.XGetLnRj(pt);
        // A point on the outline, within the tolerance, counts as inside. This comes before the
        // crossing count, which decides nothing reliable on an edge itself.
        if (edge.XPerpDist(pt) <= kTol && t >= -kTol && t <= 1.0 + kTol)
            return true;
        // Counts crossings of a ray to the right. One end must be at or below the ray and the
        // other above it, so a corner at ray height is counted once: for p.y = 5 and corners at y
        // 0, 5 and 9, only the edge from 5 to 9 counts. Level edges never qualify, so the division
        // below cannot be by zero.
        const bool bUp = a.y <= p.y + kTol && b.y - p.y > kTol;
        const bool bDown = b.y <= p.y + kTol && a.y - p.y > kTol;
        if ((bUp || bDown) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            bInside = !bInside;
    }
    return bInside;
}

bool CGPointArray::bIsOnOutline(const CGPoint& p) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CGLine(GetAt(i), GetNextPnt(i)).bContains(p))
            return true;
    return false;
}

bool CGPointArray::bAnyPntInside(const CGPointArray& other) const
{
    // Only the corners of the other outline are tested: two outlines that cross with no such
    // corner inside give false.
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        if (bIsInside(other.GetAt(i)))
            return true;
    return false;
}

bool CGPointArray::bIsRectangle() const
{
    if (GetSize() != 4)
        return false;
    for (INT_PTR i = 0; i < 4; ++i)
    {
        const CGPoint& p = GetAt(i);
        // The dot product is not divided by the edge lengths, so the permitted deviation from a
        // right angle shrinks as the edges grow. It includes z, and an edge of zero length passes.
        if (std::fabs((GetNextPnt(i) - p).dDot(GetPrevPnt(i) - p)) > 0.01)
            return false;
    }
    return true;
}

CGPoint CGPointArray::GetNearestOutlinePnt(const CGPoint& p) const
{
    CGMinValue<double, CGPoint> nearest;
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        CGPoint ptFoot;
        // An edge takes part only if the helper finds a foot on it; corners are not candidates of
        // their own. When no edge does, the result is the origin.
        if (bGetFootPntOnSegment(GetAt(i), GetNextPnt(i), p, ptFoot))
            nearest.vConsider(ptFoot.dDist(p), ptFoot);
    }
    return nearest.bIsSet() ? nearest.GetItem() : CGPoint();
}

bool CGPointArray::bCutLine(const CGLine& line, CGPointArray& aResult, BOOL bRestricted) const
{
    // The result is cleared before the outline is read, so aResult must not be this array.
    aResult.RemoveAll();
    const CXLine2d ln(CXPoint2d(line.m_ptStart.x, line.m_ptStart.y), CXPoint2d(line.m_ptEnd.x, line.m_ptEnd.y));
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        const CGPoint& a = GetAt(i);
        const CGPoint b = GetNextPnt(i);
        CXPoint2d ptCut;
        const int nKind = ln.LineInt(CXLine2d(CXPoint2d(a.x, a.y), CXPoint2d(b.x, b.y)), ptCut);
        // Unrestricted, line and edges are taken as endless, so a slanting line gives four points
        // on an axis-parallel rectangle. The points come in the order of the edges, not along the
        // line.
        if (bRestricted ? nKind == XLINE_ON_BOTH : nKind != XLINE_PARALLEL)
            aResult.Add(CGPoint(ptCut.x, ptCut.y, 0.0));
    }
    return aResult.GetSize() > 0;
}

bool CGPointArray::bCutPlane(const CGLine& plane, CGPointArray& aResult) const
{
    aResult.RemoveAll();
    const INT_PTR n = GetSize();
    const double dNormal = plane.m_ptEnd.dLength();
    if (n < 2 || dNormal <= 0.0)
        return false;
    // A corner on the plane is met by both its edges, and an edge in the
    // plane by none, yet the outline crosses such a run of corners once,
    // where the corners before and after it lie on either side, and not at
    // all where it only touches the plane: counted by edges, the cuts came
    // in twos at one corner or at the two ends of an edge, and the pairs
    // taken after them as insides were wrong.
    auto dSide = [&](INT_PTR i) {
        // The double modulo also wraps -1 to the last corner. Dividing by the normal's length
        // gives a true distance, so the 1e-6 limit holds for normals of any length.
        const double d = plane.m_ptEnd.dDot(GetAt((i % n + n) % n) - plane.m_ptStart) / dNormal;
        return std::fabs(d) < 1e-6 ? 0.0 : d;
    };
    for (INT_PTR i = 0; i < n; ++i)
    {
        const double dHere = dSide(i);
        if (dHere == 0.0)
        {
            const double dBefore = dSide(i - 1);
            if (dBefore == 0.0)
                continue;  // inside a run, taken at its first corner
            INT_PTR j = i + 1;
            while (j < i + n && dSide(j) == 0.0)
                ++j;
            // Opposite signs before and after the run mean a crossing, reported at the run's first
            // corner: sides 2, 0, 0, -3 give one cut, sides 2, 0, 3 none.
            if (dBefore * dSide(j) < 0.0)
                aResult.Add(GetAt(i));
            continue;
        }
        CGPoint ptCut;
        // An edge that ends on the plane is left to the corner's own turn, otherwise the same
        // crossing would be added twice.
        if (dSide(i + 1) != 0.0 && plane.bPlaneCutsSegment(CGLine(GetAt(i), GetNextPnt(i)), ptCut))
            aResult.Add(ptCut);
    }
    return aResult.GetSize() > 0;
}

// Sorting --------------------------------------------------------------------

void CGPointArray::vSortByDistance(const CGPoint& ptRef, BOOL bDescending)
{
    const INT_PTR n = GetSize();
    // Plan distances, sorted by exchange; the order of equally distant points is not preserved.
    for (INT_PTR i = 0; i + 1 < n; ++i)
        for (INT_PTR j = i + 1; j < n; ++j)
            if (GetAt(j).dDist(ptRef) < GetAt(i).dDist(ptRef))
                vSwap(i, j);
    if (bDescending)
        vReverse();
}

void CGPointArray::vSortSegments()
{
    const INT_PTR n = GetSize();
    // Points 2k and 2k + 1 form a segment, so an odd count cannot be paired and the array stays as
    // it is.
    if (n % 2 != 0)
        return;
    const INT_PTR m = n / 2;
    auto dMidX = [this](INT_PTR k) { return (GetAt(2 * k).x + GetAt(2 * k + 1).x) * 0.5; };
    for (INT_PTR i = 0; i + 1 < m; ++i)
        for (INT_PTR j = i + 1; j < m; ++j)
            if (dMidX(j) < dMidX(i))
            {
                // Both ends move together, which keeps each segment whole and its direction
                // unchanged.
                vSwap(2 * i, 2 * j);
                vSwap(2 * i + 1, 2 * j + 1);
            }
}

namespace kvpointarray
{
// A left turn or a straight run from a over b to c, with a tolerance that
// grows with the size of the triangle.
bool bLeftTurn(const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    const double dCross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double dMax = std::max(std::max(c.dDist(a), c.dDist(b)), b.dDist(a));
    // dCross is the longest side times the triangle's height over it, so a right turn with a
    // height under 0.01 still counts as straight. Three coinciding points give false.
    return dCross > -0.01 * dMax;
}

bool bParallelRun(const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    const CGPoint u = (b - a).GetUnit();
    const CGPoint v = (c - b).GetUnit();
    // A run that doubles back counts too, and so does one with a zero-length part, whose unit
    // vector is zero.
    return std::fabs(u.x * v.y - u.y * v.x) < 0.001;
}
} // namespace kvpointarray

void CGPointArray::vConvexHull()
{
    using namespace kvpointarray;
    // 1. Points within 0.001 in x and y of a later one go.
    for (INT_PTR i = GetSize() - 1; i > 0; --i)
    {
        for (INT_PTR j = i - 1; j >= 0; --j)
        {
            const CGPoint& p = GetAt(i);
            const CGPoint& q = GetAt(j);
            if (std::fabs(p.x - q.x) <= 0.001 && std::fabs(p.y - q.y) <= 0.001)
            {
                // The removal moves point i down one place, so i follows it. p and q are fetched
                // again on each turn because the storage has shifted.
                RemoveAt(j);
                --i;
            }
        }
    }
    if (GetSize() < 3)
        return;

    // 2. The lowest point (the leftmost of equally low ones) becomes the pivot.
    INT_PTR iPivot = 0;
    for (INT_PTR i = 1; i < GetSize(); ++i)
    {
        const CGPoint& p = GetAt(i);
        const CGPoint& q = GetAt(iPivot);
        if (p.y < q.y - 0.001 || (std::fabs(p.y - q.y) <= 0.001 && p.x < q.x))
            iPivot = i;
    }
    vSwap(0, iPivot);

    // 3. The others by the cosine of their direction from the pivot.
    const CGPoint ptPivot = GetAt(0);
    auto dKey = [&ptPivot](const CGPoint& p) {
        // The other points lie level with the pivot or above it, so the cosine alone orders them.
        // Rising from -1 to 1 it runs from left to right, which is clockwise.
        const double d = p.dDist(ptPivot);
        return d == 0.0 ? 0.0 : (p.x - ptPivot.x) / d;
    };
    for (INT_PTR i = 1; i + 1 < GetSize(); ++i)
        for (INT_PTR j = i + 1; j < GetSize(); ++j)
            if (dKey(GetAt(j)) < dKey(GetAt(i)))
                vSwap(i, j);

    // 4. Of three points in a straight run the one between the others goes;
    // the pivot's copy at the end closes the run back to the start.
    Add(ptPivot);
    for (INT_PTR i = GetSize() - 1; i >= 2; --i)
    {
        if (i > GetSize() - 1)
            i = GetSize() - 1;
        if (i < 2)
            break;
        const CGPoint a = GetAt(i - 2), b = GetAt(i - 1), c = GetAt(i);
        if (!bParallelRun(a, b, c))
            continue;
        const double K = c.dDist(b), P = b.dDist(a), U = c.dDist(a);
        // The value nearest 0 names the middle point: Y for a, Z for b, A for c. For a, b, c at 0,
        // 4 and 10 on a line, P is 4, K 6 and U 10, giving Y 8, Z 0 and A 12, so b goes.
        const double Y = std::fabs(U + P - K), Z = std::fabs(P + K - U), A = std::fabs(U + K - P);
        if (Y > Z && Z < A)
            RemoveAt(i - 1);
        else if (Y < Z && Y < A)
            RemoveAt(i - 2);
        else
            RemoveAt(i);
    }
    RemoveAt(GetSize() - 1);
    if (GetSize() < 3)
        return;

    // 5. Scan with the stack kept in the array: a sentinel copy of the last
    // point at place 0, the pivot at place 1.
    InsertAt(0, GetAt(GetSize() - 1));
    INT_PTR iTop = 1;
    const INT_PTR n = GetSize();
    for (INT_PTR k = 2; k < n; ++k)
    {
        const CGPoint q = GetAt(k);
        // Takes back points until the path turns right at the top, as a clockwise hull must at
        // each corner.
        while (iTop > 1 && bLeftTurn(GetAt(iTop - 1), GetAt(iTop), q))
            --iTop;
        // With only the pivot on the stack, the sentinel stands in for the point before it. The
        // last point equals the sentinel, so the test would call it straight and drop it; it is
        // therefore exempt.
        if (iTop == 1 && bLeftTurn(GetAt(0), GetAt(1), q) && k != n - 1)
            continue;
        ++iTop;
        // The point displaced to place k has been rejected and is not looked at again.
        vSwap(iTop, k);
    }
    // The hull lies in places 1 to iTop. Once the tail and the sentinel are gone it starts at the
    // pivot and runs clockwise.
    SetSize(iTop + 1);
    RemoveAt(0);
}

// Arrays of point arrays -----------------------------------------------------

void CGPointArrayArray::vDeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    // Clearing the array keeps the freed pointers from being used or deleted again.
    RemoveAll();
}

void vAddPointArrayCopy(CGPointArrayArray& aArrays, const CGPointArray& aPoints)
{
    // The copy is made on the heap and belongs to aArrays from here on; vDeleteAll frees it.
    aArrays.Add(new CGPointArray(aPoints));
}

void vAppendPointArrayCopies(CGPointArrayArray& aArrays, const CGPointArrayArray& aSource)
{
    // Null entries are skipped, so indices may differ from those of the source. The size is read
    // on each turn, so aSource must not be aArrays itself.
    for (INT_PTR i = 0; i < aSource.GetSize(); ++i)
        if (const CGPointArray* pPoints = aSource.GetAt(i))
            vAddPointArrayCopy(aArrays, *pPoints);
}
