// Polygons: copying appends outlines, the stored form by format version, the
// oversized-object rule, the fill spacing's lower limit, the edge operations
// and the clipping of lines to the outline.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <cmath>
#include <vector>

#include "app/KapDoc.h"
#include "drawing/RPolygon.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace
{
// Checks CRPolygon by building small outlines with known vertices, running an operation on them
// and comparing the outcome with figures worked out by hand. Stored fields go through a CKapDoc at
// a chosen format number and come back into a second polygon. Edge operations that depend on the
// mouse take their position from a process-wide cursor hook, which a test installs first and
// clears at its end. Drawing goes to a small memory bitmap through CRDC subclasses that note the
// pen colour of calls, so counts and colours are checked rather than pixels.
CRPolygon polySquare(double dSide)
{
    CRPolygon poly;
    poly.m_aPnts.Add(CGPoint(0, 0));
    poly.m_aPnts.Add(CGPoint(dSide, 0));
    poly.m_aPnts.Add(CGPoint(dSide, dSide));
    poly.m_aPnts.Add(CGPoint(0, dSide));
    return poly;
}

void vRoundTrip(CKapDoc& doc, short nFormat, CRPolygon& src, CRPolygon& dst)
{
    // Writing and reading use the same format number, so a field that the format lacks is neither
    // written nor expected and dst keeps its own value for it.
    std::vector<BYTE> aBytes = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { src.Serialize(ar); });
    bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { dst.Serialize(ar); });
}
}

// The target's vertices stay in front of the copied ones: 4 of its own plus 4 from the source give
// 8. The style fields are taken over but the layer is not, so b stays on 0 although a is on 7. The
// copy constructor starts from an empty outline and therefore ends with 4.
TEST(Polygon, AssignmentAppendsTheOutlineAndCopiesTheStyle)
{
    CRPolygon a = polySquare(10);
    a.m_nFillType = 3;
    a.m_nViewMask = 1;
    a.m_nLayer = 7;
    CRPolygon b = polySquare(5);
    b = a;
    EXPECT_EQ(b.m_aPnts.GetSize(), 8);
    EXPECT_EQ(b.m_nFillType, 3);
    EXPECT_EQ(b.m_nViewMask, 1);
    EXPECT_EQ(b.m_nLayer, 0);
    CRPolygon c(a);
    EXPECT_EQ(c.m_aPnts.GetSize(), 4);
}

TEST(Polygon, StoredFieldsFollowTheirFormats)
{
    // The formats sit on both sides of each change. The spacing of 55 survives from 467 on and
    // otherwise reads as the default 300; the view mask of 1 survives from 468 on and otherwise
    // reads as 3.
    struct Case { const char* pszName; short nFormat; double dSpacing; int nMask; } aCases[] = {
        {"452 has neither", 452, 300.0, 3},
        {"467 has the spacing", 467, 55.0, 3},
        {"468 has both", 468, 55.0, 1},
    };
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        CRPolygon src = polySquare(100);
        src.vSetFillSpacing(55.0);
        src.m_nViewMask = 1;
        src.m_nLayer = 12;
        src.m_crFill = RGB(1, 2, 3);
        CRPolygon back;
        vRoundTrip(doc, c.nFormat, src, back);
        EXPECT_EQ(back.dGetFillSpacing(), c.dSpacing) << c.pszName;
        EXPECT_EQ(back.m_nViewMask, c.nMask) << c.pszName;
        EXPECT_EQ(back.m_nLayer, 12) << c.pszName;
        EXPECT_EQ(back.m_crFill, RGB(1, 2, 3)) << c.pszName;
        EXPECT_EQ(back.m_aPnts.GetSize(), 4) << c.pszName;
    }
}

// The limit itself is still accepted: a square with a side of exactly 10000000 leaves the list
// empty, and one unit more puts it there. The entry is the address of the polygon that was read,
// not of the one that was stored.
TEST(Polygon, OnlyAnOversizedPolygonIsListedOnceWhenRead)
{
    for (double dSide : {10000000.0, 10000001.0})
    {
        CKapDoc doc;
        CRPolygon src = polySquare(dSide), back;
        vRoundTrip(doc, 468, src, back);
        const INT_PTR nExpected = dSide > 10000000.0 ? 1 : 0;
        ASSERT_EQ(doc.pGetInvalidObjects()->GetSize(), nExpected) << dSide;
        if (nExpected == 1)
            EXPECT_EQ(doc.pGetInvalidObjects()->GetAt(0), &back);
    }
}

// A rejected value leaves the previous spacing in place instead of being raised to the limit, so
// 0.5 keeps the default 300. The limit is inclusive: 0.9 itself is taken.
TEST(Polygon, FillSpacingBelowTheLimitIsIgnored)
{
    CRPolygon poly;
    poly.vSetFillSpacing(0.5);
    EXPECT_EQ(poly.dGetFillSpacing(), 300.0);
    poly.vSetFillSpacing(0.9);
    EXPECT_EQ(poly.dGetFillSpacing(), 0.9);
}

TEST(Polygon, TextAngleFollowsTheEdgeUnderTheCursor)
{
    CRPolygon poly = polySquare(100);
    // With no hook installed the answer matches the bottom edge: it runs at 0 degrees and the text
    // angle is 90 more.
    EXPECT_EQ(poly.dGetTextAngle(), 90.0);
    // The point lies one unit outside the right edge, which runs upwards at 90 degrees, so the
    // text angle becomes 180. The cursor need not be exactly on the edge.
    vSetPolygonCursorHook([](CGPoint& p) { p = CGPoint(101, 50); return true; });
    EXPECT_EQ(poly.dGetTextAngle(), 180.0);
    // The hook outlives the test body, so it has to be cleared or later tests would go on reading
    // this cursor.
    vSetPolygonCursorHook(nullptr);
    CRPolygon empty;
    bool bThrown = false;
    try
    {
        empty.dGetTextAngle();
    }
    catch (CInvalidArgException* e)
    {
        // MFC exceptions are thrown as pointers, and the handler that ends their journey must
        // release them with Delete().
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}

namespace
{
// The position bTestCursor hands out. A test must set it before the call that asks for the cursor,
// and it keeps its value until the next assignment.
CGPoint g_ptCursor;
bool bTestCursor(CGPoint& p)
{
    p = g_ptCursor;
    return true;
}

// Copies the vertices in outline order into a plain vector, so that sizes and positions can be
// compared index by index.
std::vector<CGPoint> aOutline(const CRPolygon& poly)
{
    std::vector<CGPoint> a;
    for (INT_PTR i = 0; i < poly.m_aPnts.GetSize(); ++i)
        a.push_back(poly.m_aPnts[i]);
    return a;
}
} // namespace

// The edge nearest the cursor is shifted by a distance at an angle, and the neighbouring edges
// decide what becomes of its ends. An end slides when the shift runs along its neighbour;
// otherwise the old vertex stays and a joining edge is added. An end that lands on the following
// vertex is merged with it, so the vertex count can grow, stay or be made up again.
TEST(Polygon, StretchingMovesTheEdgeUnderTheCursorAndKeepsItsNeighboursWhereTheyCan)
{
    const std::vector<CGPoint> aSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    struct Case
    {
        const char* pszName;
        std::vector<CGPoint> aBefore;
        CGPoint ptCursor;
        double dAngle, dDist;
        std::vector<CGPoint> aAfter;
    } aCases[] = {
        // Across the right edge: both ends slide along their neighbours.
        {"Across", aSquare, {1000, 250}, 0.0, 200.0, {{0, 0}, {1200, 0}, {1200, 1000}, {0, 1000}}},
        // Along the right edge: each end gets a joining edge.
        {"Along", aSquare, {1000, 250}, 90.0, 100.0,
         {{0, 0}, {1000, 0}, {1000, 100}, {1000, 1100}, {1000, 1000}, {0, 1000}}},
        // The last edge wraps round to the first vertex.
        {"LastEdge", aSquare, {0, 500}, 180.0, 300.0, {{-300, 0}, {1000, 0}, {1000, 1000}, {-300, 1000}}},
        // The end lands on the next vertex and goes; the start gets a joining edge.
        {"OntoTheNextVertex", {{0, 0}, {1000, 0}, {1000, 500}, {500, 1000}, {0, 1000}}, {1000, 250}, 135.0,
         std::sqrt(500.0 * 500.0 * 2.0), {{0, 0}, {1000, 0}, {500, 500}, {500, 1000}, {0, 1000}}},
    };
    vSetPolygonCursorHook(&bTestCursor);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRPolygon poly;
        for (const CGPoint& p : c.aBefore)
            poly.m_aPnts.Add(p);
        g_ptCursor = c.ptCursor;
        poly.vStretch(c.dAngle, c.dDist);
        const std::vector<CGPoint> aAfter = aOutline(poly);
        // The sizes must agree before the loop, because it indexes both lists with the same i.
        ASSERT_EQ(aAfter.size(), c.aAfter.size());
        for (size_t i = 0; i < aAfter.size(); ++i)
            EXPECT_TRUE(aAfter[i].bNear2D(c.aAfter[i])) << i << ": " << aAfter[i].x << "," << aAfter[i].y;
    }
    vSetPolygonCursorHook(nullptr);
}

TEST(Polygon, TheLabelAndTheVertexToDeleteAreTheOnesUnderTheCursor)
{
    vSetPolygonCursorHook(&bTestCursor);
    CRPolygon poly = polySquare(1000);
    // Puts an extra vertex in the middle of the bottom edge. The outline now has 5 vertices, and
    // this one can go without changing the shape.
    poly.m_aPnts.InsertAt(1, CGPoint(500, 0));
    // The cursor is 100 from the right edge and 400 from the top one, so the right edge is chosen.
    // The label goes to that edge's middle, not to the spot nearest the cursor.
    g_ptCursor = CGPoint(900, 600);
    CGPoint ptLabel;
    poly.GetLabelPnt(ptLabel);
    EXPECT_TRUE(ptLabel.bNear2D(CGPoint(1000, 500))) << "the middle of the right edge";

    g_ptCursor = CGPoint(1000, 1000);
    // bIsConnected answers for the vertex near the cursor: false where the outline turns, true
    // where the two edges meeting there run straight on. vDeletePnt follows the same distinction,
    // so at a corner it leaves the outline alone.
    EXPECT_FALSE(poly.bIsConnected()) << "a corner";
    poly.vDeletePnt();
    EXPECT_EQ(poly.m_aPnts.GetSize(), 5) << "a corner is never taken out";

    // About 22 units away from (500, 0), which is enough to pick that vertex; the cursor need not
    // hit it exactly.
    g_ptCursor = CGPoint(480, 10);
    EXPECT_TRUE(poly.bIsConnected()) << "the vertex in the middle of the bottom edge";
    poly.vDeletePnt();
    EXPECT_EQ(poly.m_aPnts.GetSize(), 4);
    vSetPolygonCursorHook(nullptr);
}

namespace
{
CRPolygon polyOf(const std::vector<CGPoint>& aPnts)
{
    CRPolygon poly;
    for (const CGPoint& p : aPnts)
        poly.m_aPnts.Add(p);
    return poly;
}

// The upper right quarter is missing, which makes the corner at (1000, 1000) concave. The edge
// from there to (2000, 1000) lies on the line y = 1000, the case where including edges matters.
const std::vector<CGPoint> aLShape = {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}};
} // namespace

TEST(Polygon, SplittingInsertsAVertexOnlyInsideAnEdge)
{
    struct Case
    {
        const char* pszName;
        CGPoint p;
        INT_PTR nVertices;
        int nNewIndex;
    } aCases[] = {
        {"inside the first edge", {400, 0}, 5, 1},
        {"inside the closing edge", {0, 300}, 5, 4},
        {"within 0.5 of an edge's end", {999.7, 0}, 4, -1},
        {"off the outline", {500, 500}, 4, -1},
    };
    for (const Case& c : aCases)
    {
        CRPolygon poly = polySquare(1000);
        poly.vSplitAt(nullptr, c.p);
        ASSERT_EQ(poly.m_aPnts.GetSize(), c.nVertices) << c.pszName;
        // An index of -1 marks the cases that insert nothing, where the unchanged count is the
        // whole check.
        if (c.nNewIndex >= 0)
            EXPECT_TRUE(poly.m_aPnts[c.nNewIndex].bNear2D(c.p)) << c.pszName;
    }
}

// Edges are tried in outline order and the search stops at the first one the segment meets. The
// first segment crosses both the bottom and the top edge, and the bottom one, at (500, 0), is
// reported. The second merely starts on the bottom edge; that counts as no intersection, and its
// real crossing with the top edge is not looked for.
TEST(Polygon, TheFirstEdgeASegmentMeetsDecidesTheIntersection)
{
    struct Case
    {
        const char* pszName;
        CGLine segment;
        bool bResult;
        CGPoint ptCut;
    } aCases[] = {
        {"through the bottom edge first", CGLine(CGPoint(500, -100), CGPoint(500, 1100)), true, {500, 0}},
        {"ending on the first edge it meets", CGLine(CGPoint(500, 0), CGPoint(500, 1100)), false, {500, 0}},
        {"inside only", CGLine(CGPoint(200, 200), CGPoint(800, 800)), false, {0, 0}},
    };
    for (const Case& c : aCases)
    {
        CRPolygon poly = polySquare(1000);
        CGPoint ptCut;
        EXPECT_EQ(poly.bIntersect(c.segment, ptCut), c.bResult) << c.pszName;
        // The cut point is compared only after a true result; the points listed for the false
        // cases are not used.
        if (c.bResult)
            EXPECT_TRUE(ptCut.bNear2D(c.ptCut)) << c.pszName;
    }
}

TEST(Polygon, TheSegmentAtAPointIsTheFirstEdgeHoldingIt)
{
    CRPolygon poly = polySquare(1000);
    CGLine edge;
    ASSERT_TRUE(poly.bGetSegmentAt(CGPoint(1000, 400), edge));
    EXPECT_TRUE(edge.m_ptStart.bNear2D(CGPoint(1000, 0)));
    EXPECT_TRUE(edge.m_ptEnd.bNear2D(CGPoint(1000, 1000)));
    // The corner (0, 0) lies on both the bottom edge and the closing edge. The bottom edge is
    // returned, as its end at (1000, 0) shows.
    ASSERT_TRUE(poly.bGetSegmentAt(CGPoint(0, 0), edge)) << "a corner belongs to the edge it starts";
    EXPECT_TRUE(edge.m_ptEnd.bNear2D(CGPoint(1000, 0)));
    EXPECT_FALSE(poly.bGetSegmentAt(CGPoint(500, 500), edge));
}

TEST(Polygon, ScalingMovesEveryVertex)
{
    CRPolygon poly = polySquare(1000);
    // Halves the distance of each vertex to (1000, 1000). The origin moves to (500, 500), while
    // vertex 2 is the base point itself and stays.
    poly.vTransform(CRScaling(CGPoint(1000, 1000), 0.5));
    EXPECT_TRUE(poly.m_aPnts[0].bNear2D(CGPoint(500, 500)));
    EXPECT_TRUE(poly.m_aPnts[2].bNear2D(CGPoint(1000, 1000)));
}

TEST(Polygon, EveryLineFillingHasItsAngleListAndCopiesTakeTheSourcesLists)
{
    struct Case
    {
        HatchPattern nType;
        std::vector<double> aAngles;
    } aCases[] = {
        {HATCH_LINES_GRID, {0, 90}},      {HATCH_LINES_DIAGONAL_GRID, {45, -45}}, {HATCH_LINES_RISING, {45}},
        {HATCH_LINES_FALLING, {-45}},     {HATCH_LINES_ALONG, {0}},               {HATCH_LINES_ACROSS, {90}},
        {HATCH_SOLID, {}},
    };
    CRPolygon poly;
    for (const Case& c : aCases)
    {
        const CRCustomPattern& a = poly.rGetPattern(c.nType);
        ASSERT_EQ(a.GetSize(), INT_PTR(c.aAngles.size())) << c.nType;
        for (size_t i = 0; i < c.aAngles.size(); ++i)
            EXPECT_EQ(a[i], c.aAngles[i]) << c.nType;
    }
    // rGetPattern gives access to the polygon's own list, so the added angle changes this polygon.
    // The copy then shows 2 angles for this type and still 1 for the untouched one, which proves
    // that the lists are copied and not filled with defaults again.
    poly.rGetPattern(HATCH_LINES_ALONG).Add(30.0);
    CRPolygon copy(poly);
    EXPECT_EQ(copy.rGetPattern(HATCH_LINES_ALONG).GetSize(), 2);
    EXPECT_EQ(copy.rGetPattern(HATCH_LINES_ACROSS).GetSize(), 1);
}

// The point and angle describe an endless line, so the point may lie outside the outline: from
// (-100, 500) the piece still begins at x = 0. A concave outline can yield several pieces, given
// in order along the line. With edges included, the L's edge from x = 1000 to 2000 merges with the
// inner piece from 0 to 1000 into one segment.
TEST(Polygon, ClippingALineKeepsThePiecesInsideTheOutline)
{
    struct Case
    {
        const char* pszName;
        std::vector<CGPoint> aOutline;
        CGPoint p;
        double dAngle;
        bool bIncludeEdges;
        std::vector<CGLine> aExpected;
    } aCases[] = {
        {"L shape, edges off", aLShape, {0, 1000}, 0.0, false, {CGLine(CGPoint(0, 1000), CGPoint(1000, 1000))}},
        {"L shape, edges on: the edge on the line joins the inner piece", aLShape, {0, 1000}, 0.0, true,
         {CGLine(CGPoint(0, 1000), CGPoint(2000, 1000))}},
        {"L shape across both arms", aLShape, {-100, 500}, 0.0, false,
         {CGLine(CGPoint(0, 500), CGPoint(2000, 500))}},
        {"concave U gives two pieces",
         {{0, 0}, {3000, 0}, {3000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}},
         {0, 1500}, 0.0, false,
         {CGLine(CGPoint(0, 1500), CGPoint(1000, 1500)), CGLine(CGPoint(2000, 1500), CGPoint(3000, 1500))}},
        {"through a vertex of a convex outline", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {0, 0}, 45.0, false,
         {CGLine(CGPoint(0, 0), CGPoint(1000, 1000))}},
        {"outside", aLShape, {0, 3000}, 0.0, false, {}},
    };
    for (const Case& c : aCases)
    {
        const CRPolygon poly = polyOf(c.aOutline);
        CArray<CGLine, const CGLine&> aSegments;
        poly.vClipLine(c.p, c.dAngle, c.bIncludeEdges, aSegments);
        ASSERT_EQ(aSegments.GetSize(), INT_PTR(c.aExpected.size())) << c.pszName;
        for (size_t i = 0; i < c.aExpected.size(); ++i)
            EXPECT_TRUE(aSegments[i].bIdentical(c.aExpected[i]))
                << c.pszName << " " << i << ": " << aSegments[i].m_ptStart.x << "," << aSegments[i].m_ptStart.y
                << " - " << aSegments[i].m_ptEnd.x << "," << aSegments[i].m_ptEnd.y;
    }
}

// A station is the distance from the base point measured along the direction; the sideways offset
// plays no part, so (200, -7) sorts as 200. Turning the direction by 180 degrees negates the
// stations: x = 300 becomes -300 and moves to the front.
TEST(Polygon, PointsSortByTheirStationAlongADirection)
{
    CGPointArray aPnts;
    for (const CGPoint& p : {CGPoint(300, 5), CGPoint(-100, 0), CGPoint(200, -7), CGPoint(0, 0)})
        aPnts.Add(p);
    vSortAlongDir(aPnts, CGPoint(0, 0), 0.0);
    const double aExpected[] = {-100, 0, 200, 300};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(aPnts[i].x, aExpected[i]);
    vSortAlongDir(aPnts, CGPoint(0, 0), 180.0);
    EXPECT_EQ(aPnts[0].x, 300);
}

namespace
{
// A 100 by 100 bitmap to draw on through a plan view at 1:20.
struct CPolygonCanvas
{
    bool bOpen()
    {
        if (!m_mem.CreateCompatibleDC(nullptr) || !m_bmp.CreateCompatibleBitmap(&m_mem, 100, 100))
            return false;
        m_pOld = m_mem.SelectObject(&m_bmp);
        // At 0.05 pixels per unit the 1000 unit square takes up 50 of the bitmap's 100 pixels.
        m_view.transform.dScaleX = m_view.transform.dScaleY = 0.05;
        return true;
    }
    // A bitmap cannot be deleted while it is selected into a device context, and m_bmp is
    // destroyed before m_mem because members go in reverse order. The old bitmap therefore has to
    // be selected back first. m_pOld is still null if bOpen failed before the selection.
    ~CPolygonCanvas()
    {
        if (m_pOld != nullptr)
            m_mem.SelectObject(m_pOld);
    }
    CDC m_mem;
    CBitmap m_bmp;
    CBitmap* m_pOld = nullptr;
    CKapView m_view;
};

// Counts the lines drawn in one colour.
class CColourLineCounter : public CRDC
{
public:
    // The count is a reference to the test's own variable, so it can be read after drawing without
    // access to this object. That variable must outlive the counter.
    CColourLineCounter(CDC* pDC, COLORREF cr, int& nCount) : CRDC(pDC), m_cr(cr), m_nCount(nCount) {}
    // Looks at the pen selected at the moment of the call, so lines in another colour, such as the
    // border, are drawn but not counted.
    int LineTo(int x, int y) override
    {
        LOGPEN lp {};
        m_pDC->GetCurrentPen()->GetObject(sizeof(LOGPEN), &lp);
        m_nCount += lp.lopnColor == m_cr ? 1 : 0;
        return CRDC::LineTo(x, y);
    }

private:
    COLORREF m_cr;
    int& m_nCount;
};
} // namespace

// Lines lie at multiples of the spacing strictly between the two sides. Across 1000 at 300 apart
// these are 300, 600 and 900, so 3 lines; at 1000 apart the first would fall on the far side, so
// none. The grid makes the same sweep for both of its angles, 3 + 3 = 6.
TEST(Polygon, ALineFillingDrawsOneLinePerSpacingInsideTheSweep)
{
    struct Case
    {
        const char* pszName;
        int nFillType;
        double dSpacing;
        int nLines;
    } aCases[] = {
        {"along, 300 apart", HATCH_LINES_ALONG, 300.0, 3},
        {"along, as far apart as the square is wide", HATCH_LINES_ALONG, 1000.0, 0},
        {"grid", HATCH_LINES_GRID, 300.0, 6},
        {"beyond the line fillings: border only", 14, 300.0, 0},
    };
    CPolygonCanvas canvas;
    ASSERT_TRUE(canvas.bOpen());
    CDC& mem = canvas.m_mem;
    CKapView& view = canvas.m_view;
    for (const Case& c : aCases)
    {
        CRPolygon poly = polySquare(1000);
        poly.m_nFillType = c.nFillType;
        poly.m_crFill = RGB(0, 0, 255);
        poly.vSetFillSpacing(c.dSpacing);
        int nCount = 0;
        CRDrawContext dc(new CColourLineCounter(&mem, poly.m_crFill, nCount), &view, CRDrawContext::OUTPUT_SCREEN);
        // Reaches a million units each way, so clipping cannot remove lines and alter the count.
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        poly.vDrawLineFilling(&mem, &dc);
        EXPECT_EQ(nCount, c.nLines) << c.pszName;
    }
}

TEST(Polygon, ASpacingReadFromADamagedFileDrawsAtTheFloorAndEnds)
{
    const struct
    {
        const char* pszName;
        double dStored;
    } aCases[] = {{"none", 0.0}, {"negative", -5.0}, {"not a number", std::nan("")}};
    CPolygonCanvas canvas;
    ASSERT_TRUE(canvas.bOpen());
    CDC& mem = canvas.m_mem;
    CKapView& view = canvas.m_view;
    for (const auto& c : aCases)
    {
        CKapDoc doc;
        CRPolygon src = polySquare(10);
        // Written straight to the field, because vSetFillSpacing would refuse a value below 0.9
        // and the file would hold the default. NaN needs its own case: comparisons such as < are
        // false for it, so it can slip past a plain lower limit check.
        src.m_dFillSpacing = c.dStored;
        CRPolygon poly;
        vRoundTrip(doc, 468, src, poly);
        poly.m_nFillType = HATCH_LINES_ALONG;
        poly.m_crFill = RGB(0, 0, 255);
        int nCount = 0;
        CRDrawContext dc(new CColourLineCounter(&mem, poly.m_crFill, nCount), &view, CRDrawContext::OUTPUT_SCREEN);
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        poly.vDrawLineFilling(&mem, &dc);
        // With the floor of 0.9 the last line inside is number 11, at 9.9; number 12 would be at
        // 10.8, past the side of 10. A step of zero would never get across, so reaching this line
        // also shows that the drawing ends.
        EXPECT_EQ(nCount, 11) << c.pszName << ": 0.9 apart across 10";
    }
}

namespace
{
// The vertex circles drawn, each with the colour of the pen it was drawn
// with.
class CCircleRecorder : public CRDC
{
public:
    CCircleRecorder(CDC* pDC, std::vector<COLORREF>& aCircles) : CRDC(pDC), m_aCircles(aCircles) {}
    // Adds one entry per circle, so the vector's size is the number of circles and its entries
    // tell marking from erasing.
    int Ellipse(int nLeft, int nTop, int nRight, int nBottom) override
    {
        LOGPEN lp {};
        m_pDC->GetCurrentPen()->GetObject(sizeof(LOGPEN), &lp);
        m_aCircles.push_back(lp.lopnColor);
        return CRDC::Ellipse(nLeft, nTop, nRight, nBottom);
    }

private:
    std::vector<COLORREF>& m_aCircles;
};
} // namespace

// A marked draw shows a circle at every vertex and sets the marked flag; the
// next plain draw erases them in white and clears it, and the one after
// draws none.
TEST(Polygon, DrawnMarkedThenPlainItLeavesNoVertexCirclesBehind)
{
    // The steps share one polygon and depend on their order, since m_bMarked carries over from one
    // draw to the next. Mode 0 erases only when the previous draw left the flag set, which is why
    // the same mode gives 4 white circles at first and none the second time.
    const struct
    {
        const char* pszName;
        int nMode;
        size_t nCircles;
        bool bWhite, bMarkedAfter;
    } aSteps[] = {
        {"marked", 1, 4, false, true},
        {"plain after marked", 0, 4, true, false},
        {"plain again", 0, 0, false, false},
        {"marked, then erased", 1, 4, false, true},
        {"erased", 3, 4, true, false},
    };
    CPolygonCanvas canvas;
    ASSERT_TRUE(canvas.bOpen());
    CDC& mem = canvas.m_mem;
    CKapView& view = canvas.m_view;
    CRPolygon poly = polySquare(1000);
    for (const auto& s : aSteps)
    {
        SCOPED_TRACE(s.pszName);
        std::vector<COLORREF> aCircles;
        CRDrawContext dc(new CCircleRecorder(&mem, aCircles), &view, CRDrawContext::OUTPUT_SCREEN);
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        poly.vDraw(&mem, &dc, s.nMode, 0);
        EXPECT_EQ(aCircles.size(), s.nCircles);
        for (COLORREF cr : aCircles)
            EXPECT_EQ(cr == RGB(255, 255, 255), s.bWhite);
        EXPECT_EQ(poly.m_bMarked, s.bMarkedAfter);
    }
}

// Without a vertex there is no centre, label point, text angle or edge to
// stretch: each raises the invalid-argument error.
TEST(Polygon, AnEmptyOutlineRaisesTheInvalidArgumentError)
{
    CRPolygon poly;
    CGPoint p;
    EXPECT_AFX_THROW(poly.GetCentrePnt(p), CInvalidArgException);
    EXPECT_AFX_THROW(poly.GetLabelPnt(p), CInvalidArgException);
    EXPECT_AFX_THROW(poly.dGetTextAngle(), CInvalidArgException);
    EXPECT_AFX_THROW(poly.vStretch(0.0, 100.0), CInvalidArgException);
    // The failed calls must leave the outline as it was, with no vertex added on the way.
    EXPECT_EQ(poly.m_aPnts.GetSize(), 0);
}

// Each fill type's brush: none for the line fillings, the null brush for
// none, hatches in the filling colour, and a solid brush for every other
// value, below the range as well as above it.
TEST(Polygon, EachFillTypeGetsItsBrushAndValuesOutsideTheTableASolidOne)
{
    // The rows take both ends of the range without a brush, 8 and 13, and the neighbours on either
    // side, 7 and 14. Where bBrush is false the style and hatch columns are mere fillers.
    const struct
    {
        int nFillType;
        bool bBrush;
        UINT nStyle;
        ULONG_PTR nHatch;
    } aCases[] = {
        {-1, true, BS_SOLID, 0},           {0, true, BS_NULL, 0},
        {1, true, BS_SOLID, 0},            {2, true, BS_HATCHED, HS_CROSS},
        {3, true, BS_HATCHED, HS_DIAGCROSS}, {4, true, BS_HATCHED, HS_BDIAGONAL},
        {5, true, BS_HATCHED, HS_FDIAGONAL}, {6, true, BS_HATCHED, HS_HORIZONTAL},
        {7, true, BS_HATCHED, HS_VERTICAL},  {8, false, 0, 0},
        {13, false, 0, 0},                 {14, true, BS_SOLID, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nFillType);
        CRPolygon poly = polySquare(1000);
        poly.m_nFillType = c.nFillType;
        poly.m_crFill = RGB(0, 128, 255);
        // Starts without a handle, so a null handle after the call means that no brush was
        // created.
        CBrush brush;
        poly.vCreateFillBrush(brush);
        ASSERT_EQ(brush.GetSafeHandle() != nullptr, c.bBrush);
        if (!c.bBrush)
            continue;
        LOGBRUSH lb{};
        ASSERT_NE(brush.GetObject(sizeof(lb), &lb), 0);
        EXPECT_EQ(lb.lbStyle, c.nStyle);
        // GDI ignores the colour of a null brush and gives the hatch field a meaning only for
        // hatched ones, so each is compared only where it counts.
        if (c.nStyle != BS_NULL)
            EXPECT_EQ(lb.lbColor, RGB(0, 128, 255));
        if (c.nStyle == BS_HATCHED)
            EXPECT_EQ(lb.lbHatch, c.nHatch);
    }
}
