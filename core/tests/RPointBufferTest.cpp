/*
 * Checks the point buffer, which records what a view draws and answers searches for objects, snap
 * points, selections and extents. The buffer is not handed a document: it reads the snap modes,
 * pick box and layout grid from the forced one, so a test sets that first and clears it before its
 * document dies. Hand-made drawings with small numbers pin down single rules. A random plan then
 * compares the indexed search with a walk over all records, stage by stage, as records are added,
 * removed, turned and copied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "project/RLayoutGrid.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"

namespace
{
// A drawing in one view: two crossing lines, a circle and two lines that
// meet at their ends; the document's snap modes and pick box are set per case.
class PointBufferFixture : public ::testing::Test
{
protected:
    // Line A lies on y = 0 from 0 to 10 and is crossed by line B at (7, 0). Lines D and E share
    // the end (25, 10). The circle about (30, 0) lies well away from them. The tables below rely
    // on these positions.
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        m_buffer.vAddSegment(14, &m_lineA, CGPoint(10, 0), CGPoint(0, 0));
        m_buffer.vAddSegment(14, &m_lineB, CGPoint(7, -2), CGPoint(7, 8));
        m_buffer.vAddCircle(18, &m_circle, CGPoint(30, 0), 5.0);
        m_buffer.vAddSegment(14, &m_lineD, CGPoint(20, 10), CGPoint(25, 10));
        m_buffer.vAddSegment(14, &m_lineE, CGPoint(25, 10), CGPoint(25, 15));
        vSetPickRange(2);
    }
    // The forced document is a member of the fixture and dies with it, so the pointer must not
    // outlast the test.
    void TearDown() override { vSetForcedDoc(nullptr); }

    void vSetSnap(int nFlags) { m_doc.pGetSnapMode()->vSetFlags(nFlags); }
    void vSetPickRange(int n)
    {
        // An infinite pick box would ignore the range, so it is switched off first.
        m_doc.pGetPickMode()->vSetInfinite(false);
        m_doc.pGetPickMode()->vSetRange(n, n);
    }

    CKapDoc m_doc;
    CRPointBuffer m_buffer;
    CRObject m_lineA, m_lineB, m_circle, m_lineD, m_lineE;
};

// Compares x and y alone; a test that cares about the height checks z itself.
void vExpectPoint(const CGPoint& p, double x, double y, const char* pszCase)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszCase;
    EXPECT_NEAR(p.y, y, 1e-6) << pszCase;
}
} // namespace

TEST(RPointBuffer, RecordsAndGrowth)
{
    CRPointBuffer buffer;
    // Removing from an empty buffer is no failure: it answers true and the count stays 0.
    EXPECT_TRUE(buffer.bRemoveLast());
    EXPECT_EQ(buffer.nGetCount(), 0);
    // A segment is stored with its smaller x first, so (5, 0) to (1, 0) begins at 1.
    buffer.vAddSegment(14, nullptr, CGPoint(5, 0), CGPoint(1, 0));
    EXPECT_EQ(buffer.pGetRecord(0)->m_pnt1.x, 1.0);
    // With equal x the ends keep the order they were given in, even if y falls.
    buffer.vAddSegment(14, nullptr, CGPoint(3, 9), CGPoint(3, 1));
    EXPECT_EQ(buffer.pGetRecord(1)->m_pnt1.y, 9.0);
    // Two records exist already, so this fills up to 999. The buffer grows by 500 as soon as the
    // count reaches the capacity, not when it would pass it: the 1000th record makes room for
    // 1500, and the 1500th for 2000.
    for (int i = buffer.nGetCount(); i < 999; ++i)
        buffer.vAddPnt(14, nullptr, CGPoint(i, 0));
    EXPECT_EQ(buffer.nGetCapacity(), 1000);
    buffer.vAddPnt(14, nullptr, CGPoint());
    EXPECT_EQ(buffer.nGetCapacity(), 1500);
    while (buffer.nGetCount() < 1499)
        buffer.vAddPnt(14, nullptr, CGPoint());
    EXPECT_EQ(buffer.nGetCapacity(), 1500);
    buffer.vAddPnt(14, nullptr, CGPoint());
    EXPECT_EQ(buffer.nGetCapacity(), 2000);

    CRPointBuffer copy(buffer);
    EXPECT_EQ(copy.nGetCount(), 1500);
    // Emptying keeps the memory, so drawing the view again need not grow the buffer anew.
    buffer.vReset();
    EXPECT_EQ(buffer.nGetCount(), 0);
    EXPECT_EQ(buffer.nGetCapacity(), 2000);
}

TEST(RPointBuffer, EmptyBufferFindsNothing)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetSnapMode()->vSetFlags(SNAP_END | SNAP_MIDDLE | SNAP_INTERSECTION);
    CRPointBuffer buffer;
    // A value no search would give, to show that a failed snap leaves the caller's point alone.
    CGPoint ptSnapped(7, 7);
    EXPECT_EQ(buffer.nSnapPnt(CGPoint(1, 1), ptSnapped), 0);
    EXPECT_EQ(ptSnapped.x, 7.0);
    CRObject* pObject = nullptr;
    WORD nType = 99;
    EXPECT_EQ(buffer.pFindObject(CGPoint(), true, pObject, nType), 0);
    EXPECT_EQ(pObject, nullptr);
    vSetForcedDoc(nullptr);
}

TEST_F(PointBufferFixture, SnapsUnderTheSnapModes)
{
    struct Case { const char* pszCase; int nSnap; CGPoint ptQuery; int nFound; double x, y; };
    // The pick box reaches 2 to each side of the query. At (4, 1) it spans x from 2 to 6: line A
    // runs through it, but its ends at 0 and 10 lie outside, so no end is offered. Lines D and E
    // touch at their ends, which counts as an end and not as an intersection.
    const Case aCases[] = {
        {"end of a line", SNAP_END, {1, 1}, 1, 0, 0},
        {"end nearest of two", SNAP_END, {9, 1}, 1, 10, 0},
        {"circle centre is its end", SNAP_END, {30.5, 0.5}, 1, 30, 0},
        {"middle of a line", SNAP_MIDDLE, {5.5, 0.5}, 1, 5, 0},
        {"circle has no middle", SNAP_MIDDLE, {30.5, 0.5}, 0, 0, 0},
        {"intersection", SNAP_INTERSECTION, {6.8, 0.3}, 1, 7, 0},
        {"intersection at ends is not offered", SNAP_INTERSECTION, {25, 10.2}, 0, 0, 0},
        {"the end instead", SNAP_INTERSECTION | SNAP_END, {25, 10.2}, 1, 25, 10},
        {"foot on a line", SNAP_PERPENDICULAR, {3, 1}, 1, 3, 0},
        {"nothing without modes", 0, {3, 1}, 0, 0, 0},
        {"outside the pick box", SNAP_END, {50, 50}, 0, 0, 0},
        {"far end of a line crossing the pick box", SNAP_END, {4, 1}, 0, 0, 0},
        {"far middle of a line crossing the pick box", SNAP_MIDDLE, {1.5, 0.5}, 0, 0, 0},
    };
    for (const Case& c : aCases)
    {
        vSetSnap(c.nSnap);
        // Stays at -99 when nothing is found, as the else branch below checks.
        CGPoint ptSnapped(-99, -99);
        EXPECT_EQ(m_buffer.nSnapPnt(c.ptQuery, ptSnapped), c.nFound) << c.pszCase;
        if (c.nFound)
            vExpectPoint(ptSnapped, c.x, c.y, c.pszCase);
        else
            vExpectPoint(ptSnapped, -99, -99, c.pszCase);
    }
}

// A filtered snap takes only the draw types the filter names, and writes the
// point only when it found one: as a pick it offers the foot on the line,
// nearer than the line's end.
TEST_F(PointBufferFixture, AFilteredSnapTakesOnlyTheTypesTheFilterNames)
{
    vSetSnap(SNAP_END);
    struct Case { const char* pszCase; std::initializer_list<WORD> aTypes; int nFound; double x, y; };
    // From (1, 1) the foot (1, 0) is at distance 1 and the end (0, 0) at about 1.41, so the foot
    // wins although end snapping is the mode set. Type 0 stands for all types, whereas an empty
    // filter lets nothing through.
    const Case aCases[] = {
        {"empty filter", {}, 0, -99, -99},
        {"circles only", {18}, 0, -99, -99},
        {"lines", {14}, 1, 1, 0},
        {"every type", {0}, 1, 1, 0},
    };
    for (const Case& c : aCases)
    {
        for (WORD n : c.aTypes)
            m_buffer.vAddType(n);
        CGPoint ptSnapped(-99, -99);
        EXPECT_EQ(m_buffer.bSnapFiltered(CGPoint(1, 1), ptSnapped), c.nFound) << c.pszCase;
        vExpectPoint(ptSnapped, c.x, c.y, c.pszCase);
        // The fixture's buffer serves all the cases, and types left in it would add to the next
        // case's filter.
        m_buffer.vClearTypes();
    }
}

TEST_F(PointBufferFixture, ACrossingBesideAnEndIsAnIntersectionButOneAtTheEndIsNot)
{
    // A long line crossed by a short one near its left end, at several
    // distances from that end.
    struct Case { const char* pszCase; double dFromEnd; int nFound; };
    // The limit between a crossing and a touching end lies somewhere from 0.0005 to 0.01. The
    // short line reaches 5 to either side, so the distance to the long line's end alone decides.
    const Case aCases[] = {
        {"0.3 from the end", 0.3, 1},
        {"0.01 from the end", 0.01, 1},
        {"0.0005 from the end", 0.0005, 0},
    };
    vSetSnap(SNAP_INTERSECTION);
    for (const Case& c : aCases)
    {
        // A buffer of its own keeps the fixture's lines out, while the fixture's document and pick
        // box still apply.
        CRPointBuffer buffer;
        CRObject lineLong, lineShort;
        buffer.vAddSegment(14, &lineLong, CGPoint(40, 20), CGPoint(50, 20));
        buffer.vAddSegment(14, &lineShort, CGPoint(40 + c.dFromEnd, 15), CGPoint(40 + c.dFromEnd, 25));
        CGPoint ptSnapped(-99, -99);
        EXPECT_EQ(buffer.nSnapPnt(CGPoint(40 + c.dFromEnd, 20.2), ptSnapped), c.nFound) << c.pszCase;
        if (c.nFound)
            vExpectPoint(ptSnapped, 40 + c.dFromEnd, 20, c.pszCase);
    }
}

TEST_F(PointBufferFixture, MeasureSnapsKeepTheirRecords)
{
    vSetSnap(SNAP_INTERSECTION);
    // Both the query and the answer: the snap writes the point it found over the one it was given.
    CGPoint p(6.8, 0.3);
    short nHit = 0;
    ASSERT_EQ(m_buffer.nSnapWithKind(p, nHit), 1);
    EXPECT_EQ(nHit, HIT_INTERSECTION);
    vExpectPoint(p, 7, 0, "snap point");
    double dDist = 0;
    CGPoint e1, e2, s1, s2, ptSnap;
    CRObject *pFirst = nullptr, *pSecond = nullptr;
    // The buffer remembers the records behind its last snap. For an intersection these are the two
    // segments, in the order they were added, and the distance runs from the query to the
    // crossing: (6.8, 0.3) to (7, 0) is about 0.36.
    m_buffer.vGetLastSnap(dDist, e1, e2, pFirst, s1, s2, pSecond, ptSnap);
    EXPECT_EQ(pFirst, &m_lineA);
    EXPECT_EQ(pSecond, &m_lineB);
    EXPECT_NEAR(dDist, std::hypot(0.2, 0.3), 1e-9);

    // Drawn by an unmeasurable kind (a text's point pair), nothing is measured.
    CRPointBuffer texts;
    // The pair's end lies about 0.14 from the query and end snapping is on, so the draw type is
    // what rules it out.
    texts.vAddPntPair(15, &m_lineA, CGPoint(0, 0), CGPoint(1, 0));
    CGPoint q(0.1, 0.1);
    vSetSnap(SNAP_END);
    EXPECT_EQ(texts.nSnapWithKind(q, nHit), 0);
}

TEST(RPointBuffer, IntersectionHeightFollowsTheSegmentNotTheHelpLine)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetSnapMode()->vSetFlags(SNAP_INTERSECTION);
    doc.pGetPickMode()->vSetInfinite(true);
    CRPointBuffer buffer;
    CRObject rafter;
    // The rafter rises by 1 for each unit of x, so at x = 4 its height is 4. The segment of type 6
    // lies flat at 50, and taking the height from it, or an average of the two, would show at
    // once.
    buffer.vAddSegment(14, &rafter, CGPoint(0, 0, 0), CGPoint(10, 0, 10));
    buffer.vAddSegment(6, nullptr, CGPoint(4, -5, 50), CGPoint(4, 5, 50));
    CGPoint ptSnapped;
    ASSERT_EQ(buffer.nSnapPnt(CGPoint(4.1, 0.1), ptSnapped), 1);
    EXPECT_NEAR(ptSnapped.x, 4.0, 1e-9);
    EXPECT_NEAR(ptSnapped.z, 4.0, 1e-9);
    vSetForcedDoc(nullptr);
}

TEST(RPointBuffer, TiesGoToTheLaterRecordExceptWhenPicking)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetPickMode()->vSetInfinite(true);
    CRObject first, second;
    struct Case { short nFirstType; bool bPick; CRObject* pExpected; };
    // The lines lie 0.004 apart, so from (5, 2) they are at 2 and 1.996, near enough to count as a
    // tie. Finding then takes the later record and picking the earlier one, unless the earlier one
    // has type 6, which gives way to the other line even in a pick.
    const Case aCases[] = {
        {14, false, &second}, {14, true, &first}, {6, true, &second}, {27, false, &second},
    };
    for (const Case& c : aCases)
    {
        CRPointBuffer buffer;
        buffer.vAddSegment(c.nFirstType, &first, CGPoint(0, 0), CGPoint(10, 0));
        buffer.vAddSegment(14, &second, CGPoint(0, 0.004), CGPoint(10, 0.004));
        CRObject* pFound = nullptr;
        if (c.bPick)
        {
            WORD nType = 0;
            ASSERT_EQ(buffer.pFindObject(CGPoint(5, 2), true, pFound, nType), 1);
            // A pick reports this type in both pick cases, whether the record found was added
            // first or second, and not the 14 it was added with.
            EXPECT_EQ(nType, 21);
        }
        else
        {
            CGPoint e1, e2;
            // Finding goes in two steps: the segment's ends first, then the object for those ends.
            ASSERT_EQ(buffer.nFindSegment(CGPoint(5, 2), e1, e2), 1);
            CGPoint s;
            buffer.nFind(CGPoint(5, 2), e1, e2, s, pFound, FIND_NO_DIMENSIONS);
        }
        EXPECT_EQ(pFound, c.pExpected) << c.nFirstType << " pick " << c.bPick;
    }
    vSetForcedDoc(nullptr);
}

TEST(RPointBuffer, TypeFilters)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetPickMode()->vSetInfinite(true);
    CRObject line, mark;
    CRPointBuffer buffer;
    buffer.vAddSegment(19, &mark, CGPoint(0, 0), CGPoint(10, 0));
    buffer.vAddSegment(14, &line, CGPoint(0, 5), CGPoint(10, 5));
    struct Case { std::initializer_list<WORD> aTypes; CRObject* pExpected; };
    // From (5, 1) the mark is at distance 1 and the line at 4. Type 0 still gives the line, so a
    // record of type 19 is found just when the filter names 19 itself. An empty filter, or a type
    // no record has, finds nothing.
    const Case aCases[] = {{{}, nullptr}, {{0}, &line}, {{19}, &mark}, {{14}, &line}, {{28}, nullptr}};
    for (const Case& c : aCases)
    {
        for (WORD n : c.aTypes)
            buffer.vAddType(n);
        CRObject* pFound = nullptr;
        WORD nType = 0;
        const int nFound = buffer.nFindObjectAt(CGPoint(5, 1), pFound, nType);
        EXPECT_EQ(nFound, c.pExpected != nullptr ? 1 : 0);
        if (c.pExpected != nullptr)
            EXPECT_EQ(pFound, c.pExpected);
        // Types add up in the buffer, so each case has to clear its own.
        buffer.vClearTypes();
    }
    vSetForcedDoc(nullptr);
}

TEST(RPointBuffer, WindowAndCrossingCollection)
{
    CRObject box, line;
    CRPointBuffer buffer;
    // The box has one edge wholly inside and one that leaves the rectangle.
    buffer.vAddSegment(25, &box, CGPoint(1, 1), CGPoint(4, 1));
    buffer.vAddSegment(25, &box, CGPoint(4, 1), CGPoint(14, 1));
    buffer.vAddSegment(14, &line, CGPoint(2, 2), CGPoint(3, 3));
    // Given as left, top, right, bottom with y pointing up, so the top is the larger number.
    const CGRect rc(0, 10, 10, 0);

    CRSelAr window;
    CObArray aDeselected, aSelected;
    // Mode 0 takes an object when all its segments lie inside. One edge of the box ends at x = 14,
    // outside the rectangle, so the line alone is collected.
    EXPECT_EQ(buffer.nCollect(0, rc, window, aDeselected, aSelected, 0), 1);
    ASSERT_EQ(window.GetSize(), 1);
    EXPECT_EQ(window[0], &line);

    CRSelAr crossing;
    crossing.Add(&line);
    // Still holds the line from the first call, and the size checked below must come from the
    // second.
    aSelected.RemoveAll();
    // Mode 1 takes an object when any part of it is inside, so the box now counts. The result is 1
    // although two objects were met: one was selected and one deselected.
    EXPECT_EQ(buffer.nCollect(1, rc, crossing, aDeselected, aSelected, 0), 1);
    // The line was selected already: collecting it again deselects it.
    ASSERT_EQ(crossing.GetSize(), 1);
    EXPECT_EQ(crossing[0], &box);
    ASSERT_EQ(aDeselected.GetSize(), 1);
    EXPECT_EQ(aDeselected[0], &line);
    EXPECT_EQ(aSelected.GetSize(), 1);

    CObArray aNone;
    EXPECT_EQ(buffer.nCollectInto(0, CGRect(50, 60, 60, 50), aNone), 0);
}

TEST(RPointBuffer, EndsAtTheOriginMatchOnlyTheirOwnSegments)
{
    CRObject atOrigin, elsewhere;
    CRPointBuffer buffer;
    buffer.vAddSegment(14, &atOrigin, CGPoint(0, 0), CGPoint(5, 0));
    buffer.vAddSegment(14, &elsewhere, CGPoint(10, 10), CGPoint(20, 10));
    CObArray a;
    // The origin is a point like any other here: it must match the segment that ends there and not
    // be taken for a point left unset.
    EXPECT_TRUE(buffer.bCollectAtEnd(CGPoint(0, 0, 0), 0, a));
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], &atOrigin);
    CObArray aAll;
    // With the last argument true the same point brings in both objects, including the one with no
    // end there.
    EXPECT_TRUE(buffer.bCollectAtEnd(CGPoint(0, 0, 0), 0, aAll, true));
    EXPECT_EQ(aAll.GetSize(), 2);
    CObArray aNone;
    EXPECT_FALSE(buffer.bCollectAtEnd(CGPoint(7, 7), 0, aNone));
}

TEST(RPointBuffer, StraightLinesAndExtent)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRPointBuffer buffer;
    struct Case { double dAngle; bool bVertical; };
    // Up to 45 degrees from the x axis the line becomes horizontal, beyond that vertical: 45 and
    // 135 are still horizontal, 46 and 134 are not. A vertical result has x = 0, a horizontal one
    // y = 0, and that is the coordinate tested.
    const Case aCases[] = {{45, false}, {46, true}, {134, true}, {135, false}, {200, false}, {300, true}};
    doc.pGetSnapMode()->vSetFlags(SNAP_STRAIGHT);
    for (const Case& c : aCases)
    {
        const double r = c.dAngle * M_PI / 180.0;
        const CGPoint p(10 * std::cos(r), 10 * std::sin(r));
        CGPoint q;
        buffer.vApplyOrtho(CGPoint(), p, q);
        EXPECT_NEAR(c.bVertical ? q.x : q.y, 0.0, 1e-12) << c.dAngle;
    }
    // With the mode off the point passes through unchanged.
    doc.pGetSnapMode()->vSetFlags(0);
    CGPoint q;
    buffer.vApplyOrtho(CGPoint(), CGPoint(3, 4), q);
    EXPECT_EQ(q.x, 3.0);
    EXPECT_EQ(q.y, 4.0);

    CGRect rc;
    // An empty buffer has no extent and says so by its result.
    EXPECT_FALSE(buffer.bGetRect(rc));
    buffer.vAddSegment(14, nullptr, CGPoint(1, 2), CGPoint(3, -4));
    buffer.vAddCircle(18, nullptr, CGPoint(10, 0), 2);
    // Reaches from -100 to 100 but must not widen the extent, as records of type 6 are left out.
    // The circle counts with its radius, so the right side is 10 + 2 = 12.
    buffer.vAddSegment(6, nullptr, CGPoint(-100, 0), CGPoint(100, 0));
    ASSERT_TRUE(buffer.bGetRect(rc));
    EXPECT_EQ(rc.left, 1.0);
    EXPECT_EQ(rc.right, 12.0);
    EXPECT_EQ(rc.top, 2.0);
    EXPECT_EQ(rc.bottom, -4.0);
    vSetForcedDoc(nullptr);
}

TEST_F(PointBufferFixture, LayoutGridNodesCompeteWithObjectPoints)
{
    vSetSnap(SNAP_END);
    CRLayoutGrid& grid = *m_doc.pGetLayoutGrid();
    grid.vSetActive(true);
    // Puts the nodes at the multiples of 4 in x and y.
    grid.vSetDistance(4, 4);
    struct Case { CGPoint ptQuery; int nRange; int nFound; double x, y; const char* pszCase; };
    // Whichever is nearer wins: from (9.5, 0.4) the end (10, 0) is about 0.64 away and the node
    // (8, 0) about 1.55. In the last case the node (16, 4) is 1.9 away in x and y, outside a box
    // of 1. The result is then 0, yet the point is set to the node all the same, so callers must
    // go by the result.
    const Case aCases[] = {
        {CGPoint(9.5, 0.4), 2, 1, 10, 0, "the end is nearer than node (8, 0)"},
        {CGPoint(8.3, 0.2), 2, 1, 8, 0, "the node is nearer than the end"},
        {CGPoint(16.5, 4.2), 2, 1, 16, 4, "no object point: the node"},
        {CGPoint(17.9, 5.9), 1, 0, 16, 4, "the node lies outside the pick box"},
    };
    for (const Case& c : aCases)
    {
        vSetPickRange(c.nRange);
        CGPoint ptSnapped;
        EXPECT_EQ(m_buffer.nSnapPnt(c.ptQuery, ptSnapped), c.nFound) << c.pszCase;
        vExpectPoint(ptSnapped, c.x, c.y, c.pszCase);
    }

    CRPointBuffer empty;
    CGPoint ptSnapped;
    // The last case left the range at 1. The node (4, 8) is 1.1 from the query in x and in y, and
    // needs the wider box.
    vSetPickRange(2);
    EXPECT_EQ(empty.nSnapPnt(CGPoint(5.1, 6.9), ptSnapped), 1) << "an empty buffer still gives the node";
    vExpectPoint(ptSnapped, 4, 8, "empty buffer");
    grid.vSetActive(false);
    EXPECT_EQ(empty.nSnapPnt(CGPoint(5.1, 6.9), ptSnapped), 0);
}

// Circles and arcs near the pick box: those whose line passes through it are
// found, those whose circle stops short of it or whose sweep runs the other
// way round are not, however near their circle's box comes.
TEST(RPointBuffer, ArcsAndCirclesAreFoundWhereTheirLinePassesThroughThePickBox)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetPickMode()->vSetInfinite(false);
    doc.pGetPickMode()->vSetRange(2, 2);
    struct Case
    {
        const char* pszName;
        bool bArc;
        CGPoint ptCentre;
        double dRadius;
        double dFrom, dTo; // the arc's start and end, degrees
        bool bFound;
    };
    // The box spans -2 to 2. The circle of radius 4.5 about (6, 0) comes in to x = 1.5, that of
    // 3.9 stops at 2.1. Radius 3 about the origin passes outside even the corners, which are about
    // 2.83 away, but its centre lies in the box and it is found.
    const Case aCases[] = {
        {"circle crossing the box's side", false, CGPoint(6, 0), 4.5, 0, 0, true},
        {"circle short of the box", false, CGPoint(6, 0), 3.9, 0, 0, false},
        {"circle round the box, its centre in it", false, CGPoint(0, 0), 3, 0, 0, true},
        {"circle far away", false, CGPoint(500, 300), 10, 0, 0, false},
        {"arc through the box", true, CGPoint(0, -10), 10.5, 0, 180, true},
        {"the same arc's other half", true, CGPoint(0, -10), 10.5, 180, 360, false},
        {"arc short of the box", true, CGPoint(0, -10), 7.5, 0, 180, false},
        {"arc ending in the box", true, CGPoint(5, 0), 4, 90, 180, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRObject object;
        CRPointBuffer buffer;
        if (c.bArc)
        {
            const double a = c.dFrom * M_PI / 180.0, b = c.dTo * M_PI / 180.0;
            // An arc is given by its end points and runs counterclockwise from the first to the
            // second. Their order therefore matters: from 0 to 180 degrees it passes through (0,
            // 0.5), from 180 to 360 through (0, -20.5).
            buffer.vAddArc(18, &object, CGPoint(c.ptCentre.x + c.dRadius * std::cos(a), c.ptCentre.y + c.dRadius * std::sin(a)),
                           CGPoint(c.ptCentre.x + c.dRadius * std::cos(b), c.ptCentre.y + c.dRadius * std::sin(b)),
                           c.ptCentre, c.dRadius);
        }
        else
            buffer.vAddCircle(18, &object, c.ptCentre, c.dRadius);
        // Without a type in the filter, nFindObjectAt would find nothing at all.
        buffer.vAddType(0);
        CRObject* pFound = nullptr;
        WORD nType = 0;
        EXPECT_EQ(buffer.nFindObjectAt(CGPoint(0, 0), pFound, nType), c.bFound ? 1 : 0);
        if (c.bFound)
            EXPECT_EQ(pFound, &object);
    }
    vSetForcedDoc(nullptr);
}

namespace
{
// A plan of every kind of record the views draw, spread over 1 000 by 1 000
// with a few far away and a few crossing it all: short and long segments,
// points, point pairs, arcs, circles small and huge, outlines, ellipses,
// records drawn twice, dimensions and kinds the pick passes over.
class CMixedPlan
{
public:
    // The seed makes a plan repeatable within one build. Another standard library may draw other
    // numbers, which does no harm, as both searches are compared on the same buffer.
    explicit CMixedPlan(unsigned nSeed) : m_random(nSeed) {}

    void vAdd(CRPointBuffer& buffer, int nRecords)
    {
        // Type 14 stands three times so that it comes up more often than the others.
        const short aDrawTypes[] = {14, 14, 14, 18, 7, 19, 6, 27, 12, 13, 20};
        for (int i = 0; i < nRecords; ++i)
        {
            // A deque keeps its elements in place as it grows at the end, so the pointers handed
            // to the buffer stay valid. A vector would move them.
            CRObject* pObject = &m_objects.emplace_back();
            const short nType = aDrawTypes[m_random() % std::size(aDrawTypes)];
            const CGPoint a(dCoord(), dCoord(), dCoord() / 10.0);
            const CGPoint b(a.x + dSpread(20.0), a.y + dSpread(20.0), dCoord() / 10.0);
            // The draws 9 to 11 fall to the default, so that ordinary short segments are the
            // commonest case.
            switch (m_random() % 12)
            {
            case 0: buffer.vAddPnt(nType, pObject, a); break;
            case 1: buffer.vAddPntPair(nType, pObject, a, b); break;
            case 2:
            {
                // Radius 1 to 51, any start angle, and a sweep of up to a full turn.
                const double r = 1.0 + dUnit() * 50.0, a0 = dUnit() * 2.0 * M_PI, a1 = a0 + dUnit() * 2.0 * M_PI;
                buffer.vAddArc(nType, pObject, CGPoint(a.x + r * std::cos(a0), a.y + r * std::sin(a0)),
                               CGPoint(a.x + r * std::cos(a1), a.y + r * std::sin(a1)), a, r);
                break;
            }
            // About one circle in twenty has a radius of 2000, twice the plan's width, so that its
            // surrounding box covers the whole plan while its line may miss it.
            case 3: buffer.vAddCircle(nType, pObject, a, m_random() % 20 == 0 ? 2000.0 : 0.5 + dUnit() * 100.0); break;
            case 4:
            {
                CArray<CGPoint, const CGPoint&> aOutline;
                aOutline.Add(a);
                aOutline.Add(b);
                aOutline.Add(CGPoint(a.x + dSpread(30.0), b.y + dSpread(30.0)));
                buffer.vAddOutline(nType, pObject, aOutline);
                break;
            }
            case 5: buffer.vAddEllipse(nType, pObject, a, CGPoint(dSpread(40.0), dSpread(40.0)), 0.5, 0.0, 2.0 * M_PI); break;
            // Runs from 500 before the plan to 500 beyond it, so it cannot belong to one small
            // part of an index.
            case 6: buffer.vAddSegment(nType, pObject, CGPoint(-500, a.y), CGPoint(1500, b.y)); break;
            // Now and then an end is thrown up to ten million away, which stretches the extent an
            // index has to cover.
            case 7: buffer.vAddSegment(nType, pObject, m_random() % 20 == 0 ? a * 1e4 : a, m_random() % 20 == 0 ? b * 1e4 : b); break;
            case 8:
                // Two objects in exactly the same place: the searches have to settle the tie in
                // the same way.
                buffer.vAddSegment(nType, pObject, a, b);
                buffer.vAddSegment(nType, &m_objects.emplace_back(), a, b);
                break;
            default: buffer.vAddSegment(nType, pObject, a, b); break;
            }
        }
    }

    // Points to search at: anywhere, and on the records' own ends and
    // centres, the last records' (those an edit just changed) among them.
    std::vector<CGPoint> aPoints(const CRPointBuffer& buffer, int nPoints)
    {
        std::vector<CGPoint> a;
        // Zero for an empty buffer, where the test on nCount below keeps the remainder by zero
        // from being reached.
        const unsigned nCount = unsigned(buffer.nGetCount()), nLast = std::min(nCount, 20u);
        for (int i = 0; i < nPoints; ++i)
        {
            if (i % 2 == 0 || nCount == 0)
            {
                a.emplace_back(dCoord(), dCoord());
                continue;
            }
            // Of 60 points, 30 fall anywhere, 15 on any record and 15 on one of the last 20
            // records.
            const unsigned n = i % 4 == 1 ? m_random() % nCount : nCount - 1 - m_random() % nLast;
            const CRPointRecord* p = buffer.pGetRecord(int(n));
            // A circle is asked for on its line, at the point to the right of its centre.
            if (p->m_nKind == CRPointRecord::CIRCLE)
                a.emplace_back(p->m_pnt3.x + p->m_dRadius, p->m_pnt3.y);
            else
                a.push_back(m_random() % 2 == 0 ? p->m_pnt1 : p->m_pnt2);
        }
        return a;
    }

    // A point on each of the last n records: where a removed record lay.
    static std::vector<CGPoint> aPointsOnLast(const CRPointBuffer& buffer, int n)
    {
        std::vector<CGPoint> a;
        for (int i = std::max(0, buffer.nGetCount() - n); i < buffer.nGetCount(); ++i)
        {
            const CRPointRecord* p = buffer.pGetRecord(i);
            a.push_back(p->m_nKind == CRPointRecord::CIRCLE ? CGPoint(p->m_pnt3.x + p->m_dRadius, p->m_pnt3.y) : p->m_pnt1);
        }
        return a;
    }

private:
    double dUnit() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }
    double dCoord() { return dUnit() * 1000.0; }
    // Gives a value between -d and d.
    double dSpread(double d) { return (dUnit() - 0.5) * 2.0 * d; }

    std::mt19937 m_random;
    std::deque<CRObject> m_objects;
};

// What the searches through the pick box answer at a point: the object tip's
// find, the cursor's snap, the measuring snap with its hit kind and the pick.
std::string strAnswers(CRPointBuffer& buffer, const CGPoint& p)
{
    std::ostringstream out;
    // Seventeen digits tell any two different doubles apart, so equal text means equal
    // coordinates.
    out.precision(17);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    // The call fills pObject and the same chain prints it. That holds because << evaluates its
    // left side first since C++17.
    out << buffer.nFindObjectAt(p, pObject, nType) << ' ' << pObject << ' ';
    CGPoint pt;
    out << buffer.nSnapPnt(p, pt) << ' ' << pt.x << ',' << pt.y << ',' << pt.z << ' ';
    // A copy, because this snap overwrites the point it is given.
    CGPoint ptMeasured = p;
    short nHit = 0;
    out << buffer.nSnapWithKind(ptMeasured, nHit) << ' ' << ptMeasured.x << ',' << ptMeasured.y << ' ' << nHit << ' ';
    // Cleared so that the object from the first search is not printed as the pick's answer.
    pObject = nullptr;
    out << buffer.pFindObject(p, false, pObject, nType) << ' ' << pObject;
    return out.str();
}

// Switches the walk on for one scope, and off again however the scope is left. The switch belongs
// to the class and not to one buffer. It does not nest, as the inner one would switch the walk off
// for the outer.
struct SWalkEveryRecord
{
    SWalkEveryRecord() { CRPointBuffer::vSetWalkEveryRecord(true); }
    ~SWalkEveryRecord() { CRPointBuffer::vSetWalkEveryRecord(false); }
};

// Every point's answers as the walk over every record gives them, under
// pick boxes square, wide and high and the snap modes with and without
// intersections.
void vExpectTheWalksAnswers(CKapDoc& doc, CRPointBuffer& buffer, const std::vector<CGPoint>& aPoints,
                            const char* pszStage)
{
    SCOPED_TRACE(pszStage);
    // Three boxes and two sets of snap modes ask each point six times, so 60 points give 360
    // comparisons.
    const int aRanges[][2] = {{6, 6}, {3, 14}, {14, 3}};
    const int aSnaps[] = {SNAP_END | SNAP_MIDDLE | SNAP_INTERSECTION | SNAP_PERPENDICULAR, SNAP_END};
    int nFound = 0, nDiffering = 0;
    for (const auto& range : aRanges)
        for (int nSnap : aSnaps)
        {
            doc.pGetPickMode()->vSetInfinite(false);
            doc.pGetPickMode()->vSetRange(range[0], range[1]);
            doc.pGetSnapMode()->vSetFlags(nSnap);
            for (const CGPoint& p : aPoints)
            {
                const std::string strIndexed = strAnswers(buffer, p);
                std::string strWalked;
                {
                    // Lives just for the inner block, so the next indexed search does not run as a
                    // walk.
                    const SWalkEveryRecord walk;
                    strWalked = strAnswers(buffer, p);
                }
                // The text begins with the count from nFindObjectAt, so a leading 0 means that
                // search found nothing.
                nFound += strWalked.compare(0, 2, "0 ") != 0;
                // Prints the first five differences and goes on counting the rest.
                if (strIndexed != strWalked && ++nDiffering <= 5)
                    ADD_FAILURE() << "at " << p.x << "," << p.y << " box " << range[0] << "x" << range[1] << " snap "
                                  << nSnap << ": index " << strIndexed << ", walk " << strWalked;
            }
        }
    EXPECT_EQ(nDiffering, 0);
    // A plan where nothing is ever found proves nothing.
    EXPECT_GT(nFound, 0);
}
} // namespace

TEST(RPointBuffer, TheIndexOfWhereRecordsLieFindsWhatTheWalkOverEveryRecordFinds)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CMixedPlan plan(68);
    CRPointBuffer buffer;
    // Set once for the whole test. Nothing adds it again, so the copy has to take it over and the
    // reset has to leave it, or the last stages would find nothing.
    buffer.vAddType(0);
    plan.vAdd(buffer, 1200);
    vExpectTheWalksAnswers(doc, buffer, plan.aPoints(buffer, 60), "the plan as drawn");

    plan.vAdd(buffer, 100);
    vExpectTheWalksAnswers(doc, buffer, plan.aPoints(buffer, 60), "records added after a search");

    // Taken before the removal, since afterwards the positions can no longer be read. Searching
    // there shows whether a removed record is still found through an old index entry.
    std::vector<CGPoint> aWhereRemoved = CMixedPlan::aPointsOnLast(buffer, 30);
    for (int i = 0; i < 30; ++i)
        buffer.bRemoveLast();
    // Fewer are added than were removed, so new records take over some slots with other positions.
    plan.vAdd(buffer, 20);
    std::vector<CGPoint> aAsked = plan.aPoints(buffer, 60);
    aAsked.insert(aAsked.end(), aWhereRemoved.begin(), aWhereRemoved.end());
    vExpectTheWalksAnswers(doc, buffer, aAsked, "the last records removed, others in their slots");

    plan.vAdd(buffer, 900);
    vExpectTheWalksAnswers(doc, buffer, plan.aPoints(buffer, 60), "many records added after a search");

    // The same again, now with records that the search just before has already gone over.
    aWhereRemoved = CMixedPlan::aPointsOnLast(buffer, 10);
    for (int i = 0; i < 10; ++i)
        buffer.bRemoveLast();
    plan.vAdd(buffer, 10);
    aAsked = plan.aPoints(buffer, 60);
    aAsked.insert(aAsked.end(), aWhereRemoved.begin(), aWhereRemoved.end());
    vExpectTheWalksAnswers(doc, buffer, aAsked, "searched records removed, others in their slots");

    // Moves the records without changing their number, so an index that watched the count alone
    // would go on using the old positions.
    buffer.vRotate(CGPoint(300, 200), 30.0);
    vExpectTheWalksAnswers(doc, buffer, plan.aPoints(buffer, 60), "the records turned");

    CRPointBuffer copy(buffer);
    copy.bRemoveLast();
    plan.vAdd(copy, 5);
    vExpectTheWalksAnswers(doc, copy, plan.aPoints(copy, 60), "a copy changed");
    // Asked after the copy was changed and searched, which would show if the two shared an index.
    vExpectTheWalksAnswers(doc, buffer, plan.aPoints(buffer, 60), "the original beside its changed copy");

    buffer.vReset();
    CMixedPlan other(7);
    other.vAdd(buffer, 2500);
    vExpectTheWalksAnswers(doc, buffer, other.aPoints(buffer, 60), "the buffer drawn anew with another plan");
    vSetForcedDoc(nullptr);
}

TEST(RPointBuffer, TheIndexFindsWhatAWindowGrownInItsHeightReaches)
{
    // The pick box is wide and low; a first candidate at 13 shrinks it to a
    // square of 13, higher than it was, which reaches a point the box first
    // did not. Points all round, beyond the box, fill the buffer so that it
    // searches through an index of small cells.
    CKapDoc doc;
    vSetForcedDoc(&doc);
    doc.pGetSnapMode()->vSetFlags(SNAP_END);
    doc.pGetPickMode()->vSetInfinite(false);
    doc.pGetPickMode()->vSetRange(14, 3);
    CRObject filler, first, nearer;
    CRPointBuffer buffer;
    // Leaves out the points up to 4 steps from the middle, so the nearest filler lies 30 away,
    // beyond the box of 14 by 3. That makes 51 * 51 - 9 * 9 = 2520 points.
    for (int i = -25; i <= 25; ++i)
        for (int j = -25; j <= 25; ++j)
            if (std::abs(i) > 4 || std::abs(j) > 4)
                buffer.vAddPnt(14, &filler, CGPoint(6 * i, 6 * j));
    // Must come before the nearer one. This point, 13 away, is inside the box at once; the other,
    // 12.5 up, is out of reach until the box has become a square of 13.
    buffer.vAddPnt(14, &first, CGPoint(13, 0));
    buffer.vAddPnt(14, &nearer, CGPoint(0, 12.5));
    for (const bool bWalk : {false, true})
    {
        SCOPED_TRACE(bWalk ? "the walk" : "the index");
        CRPointBuffer::vSetWalkEveryRecord(bWalk);
        CGPoint pt(0, 0);
        short nHit = 0;
        EXPECT_EQ(buffer.nSnapWithKind(pt, nHit), 1);
        EXPECT_EQ(pt.x, 0.0);
        EXPECT_EQ(pt.y, 12.5);
    }
    // The loop ends with the walk switched on. The checks inside it do not leave the function when
    // they fail, so this line is reached and later tests get the index back.
    CRPointBuffer::vSetWalkEveryRecord(false);
    vSetForcedDoc(nullptr);
}

// The split command's line takes every object one of whose segments it
// crosses, once, in record order; circles and objects already listed are
// not added.
TEST_F(PointBufferFixture, ALineCollectsTheObjectsItCrossesOnce)
{
    CRObject other;
    const struct
    {
        const char* pszWhat;
        CGPoint a, b;
        bool bPrefilled; // the array already holds line A
        std::vector<CRObject*> expected;
    } aCases[] = {
        {"across line A", {5, -1}, {5, 1}, false, {&m_lineA}},
        {"across both crossing lines", {6, -1}, {8, 2}, false, {&m_lineA, &m_lineB}},
        {"across both, line A listed already", {6, -1}, {8, 2}, true, {&other, &m_lineA, &m_lineB}},
        {"through the circle only", {24, 0}, {36, 0}, false, {}},
        {"across the upright of the corner", {23, 12}, {27, 12}, false, {&m_lineE}},
        {"past everything", {40, 40}, {50, 40}, false, {}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CObArray aObjects;
        if (c.bPrefilled)
        {
            aObjects.Add(&other);
            aObjects.Add(&m_lineA);
        }
        m_buffer.vCollectCrossing(CGLine(c.a, c.b), aObjects);
        std::vector<CRObject*> got;
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            got.push_back(static_cast<CRObject*>(aObjects[i]));
        EXPECT_EQ(got, c.expected);
    }
}

// With the perpendicular bit on, a point goes to the foot of the reference
// on the line of the last snapped segment, beyond its ends too, keeping its
// height; without the bit, or before any snap, it stays.
TEST_F(PointBufferFixture, APointProjectsOntoTheLastSnappedSegmentOnlyWithThePerpendicularBit)
{
    const CGPoint ptPoint(4, 6, 2);
    CGPoint ptResult;
    vSetSnap(SNAP_END | SNAP_PERPENDICULAR);
    // A buffer that has not snapped yet has no segment to project onto, so the point comes back as
    // it was even with the bit on.
    CRPointBuffer fresh;
    fresh.vProjectToGuide(CGPoint(3, 5), ptPoint, ptResult);
    vExpectPoint(ptResult, 4, 6, "no last record");

    vSetSnap(SNAP_END);
    CGPoint ptSnapped;
    // Makes line A the last snapped segment. The cases below rest on it, so a failure ends the
    // test here.
    ASSERT_EQ(m_buffer.nSnapPnt(CGPoint(1, 1), ptSnapped), 1); // line A's end
    const struct
    {
        const char* pszWhat;
        int nSnap;
        CGPoint ptRef;
        double x, y;
    } aCases[] = {
        {"bit off", SNAP_END, {3, 5}, 4, 6},
        {"foot within the segment", SNAP_END | SNAP_PERPENDICULAR, {3, 5}, 3, 0},
        {"foot beyond its end", SNAP_END | SNAP_PERPENDICULAR, {15, -5}, 15, 0},
    };
    for (const auto& c : aCases)
    {
        // Changing the modes does not make the buffer forget its last segment, so the cases need
        // no new snap.
        vSetSnap(c.nSnap);
        m_buffer.vProjectToGuide(c.ptRef, ptPoint, ptResult);
        vExpectPoint(ptResult, c.x, c.y, c.pszWhat);
        EXPECT_EQ(ptResult.z, 2.0) << c.pszWhat;
    }
}
