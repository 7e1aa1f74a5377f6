#include <gtest/gtest.h>

#include <cmath>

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
    void TearDown() override { vSetForcedDoc(nullptr); }

    void vSetSnap(int nFlags) { m_doc.pGetSnapMode()->vSetFlags(nFlags); }
    void vSetPickRange(int n)
    {
        m_doc.pGetPickMode()->vSetInfinite(false);
        m_doc.pGetPickMode()->vSetRange(n, n);
    }

    CKapDoc m_doc;
    CRPointBuffer m_buffer;
    CRObject m_lineA, m_lineB, m_circle, m_lineD, m_lineE;
};

void vExpectPoint(const CGPoint& p, double x, double y, const char* pszCase)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszCase;
    EXPECT_NEAR(p.y, y, 1e-6) << pszCase;
}
} // namespace

TEST(RPointBuffer, RecordsAndGrowth)
{
    CRPointBuffer buffer;
    EXPECT_TRUE(buffer.bRemoveLast());
    EXPECT_EQ(buffer.nGetCount(), 0);
    buffer.vAddSegment(14, nullptr, CGPoint(5, 0), CGPoint(1, 0));
    EXPECT_EQ(buffer.pGetRecord(0)->m_pnt1.x, 1.0);
    buffer.vAddSegment(14, nullptr, CGPoint(3, 9), CGPoint(3, 1));
    EXPECT_EQ(buffer.pGetRecord(1)->m_pnt1.y, 9.0);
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
        CGPoint ptSnapped(-99, -99);
        EXPECT_EQ(m_buffer.nSnapPnt(c.ptQuery, ptSnapped), c.nFound) << c.pszCase;
        if (c.nFound)
            vExpectPoint(ptSnapped, c.x, c.y, c.pszCase);
        else
            vExpectPoint(ptSnapped, -99, -99, c.pszCase);
    }
}

TEST_F(PointBufferFixture, ACrossingBesideAnEndIsAnIntersectionButOneAtTheEndIsNot)
{
    // A long line crossed by a short one near its left end, at several
    // distances from that end.
    struct Case { const char* pszCase; double dFromEnd; int nFound; };
    const Case aCases[] = {
        {"0.3 from the end", 0.3, 1},
        {"0.01 from the end", 0.01, 1},
        {"0.0005 from the end", 0.0005, 0},
    };
    vSetSnap(SNAP_INTERSECTION);
    for (const Case& c : aCases)
    {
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
    CGPoint p(6.8, 0.3);
    short nHit = 0;
    ASSERT_EQ(m_buffer.nSnapWithKind(p, nHit), 1);
    EXPECT_EQ(nHit, HIT_INTERSECTION);
    vExpectPoint(p, 7, 0, "snap point");
    double dDist = 0;
    CGPoint e1, e2, s1, s2, ptSnap;
    CRObject *pFirst = nullptr, *pSecond = nullptr;
    m_buffer.vGetLastSnap(dDist, e1, e2, pFirst, s1, s2, pSecond, ptSnap);
    EXPECT_EQ(pFirst, &m_lineA);
    EXPECT_EQ(pSecond, &m_lineB);
    EXPECT_NEAR(dDist, std::hypot(0.2, 0.3), 1e-9);

    // Drawn by an unmeasurable kind (a text's point pair), nothing is measured.
    CRPointBuffer texts;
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
            EXPECT_EQ(nType, 21);
        }
        else
        {
            CGPoint e1, e2;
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
    const CGRect rc(0, 10, 10, 0);

    CRSelAr window;
    CObArray aDeselected, aSelected;
    EXPECT_EQ(buffer.nCollect(0, rc, window, aDeselected, aSelected, 0), 1);
    ASSERT_EQ(window.GetSize(), 1);
    EXPECT_EQ(window[0], &line);

    CRSelAr crossing;
    crossing.Add(&line);
    aSelected.RemoveAll();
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
    EXPECT_TRUE(buffer.bCollectAtEnd(CGPoint(0, 0, 0), 0, a));
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], &atOrigin);
    CObArray aAll;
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
    doc.pGetSnapMode()->vSetFlags(0);
    CGPoint q;
    buffer.vApplyOrtho(CGPoint(), CGPoint(3, 4), q);
    EXPECT_EQ(q.x, 3.0);
    EXPECT_EQ(q.y, 4.0);

    CGRect rc;
    EXPECT_FALSE(buffer.bGetRect(rc));
    buffer.vAddSegment(14, nullptr, CGPoint(1, 2), CGPoint(3, -4));
    buffer.vAddCircle(18, nullptr, CGPoint(10, 0), 2);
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
    grid.vSetDistance(4, 4);
    struct Case { CGPoint ptQuery; int nRange; int nFound; double x, y; const char* pszCase; };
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
            buffer.vAddArc(18, &object, CGPoint(c.ptCentre.x + c.dRadius * std::cos(a), c.ptCentre.y + c.dRadius * std::sin(a)),
                           CGPoint(c.ptCentre.x + c.dRadius * std::cos(b), c.ptCentre.y + c.dRadius * std::sin(b)),
                           c.ptCentre, c.dRadius);
        }
        else
            buffer.vAddCircle(18, &object, c.ptCentre, c.dRadius);
        buffer.vAddType(0);
        CRObject* pFound = nullptr;
        WORD nType = 0;
        EXPECT_EQ(buffer.nFindObjectAt(CGPoint(0, 0), pFound, nType), c.bFound ? 1 : 0);
        if (c.bFound)
            EXPECT_EQ(pFound, &object);
    }
    vSetForcedDoc(nullptr);
}
