/*
 * Checks small value helpers, mostly through tables of inputs and expected results: the side of a
 * point to a directed line, rectangle corners, number lists and pairs, unsigned sorting and the
 * stored form of a boolean. Each test stands alone and shares no state with the others. The tables
 * dwell on the edges, such as points exactly on the line, reversed ranges and empty parts, because
 * callers get a defined result there and not an error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "runtime/TypeSelect.h"

namespace
{
// Also checks, for each list parsed, that the returned count is the size of the array.
std::vector<UINT> aParsed(const char* psz)
{
    CUIntArray a;
    const int n = nParseRangeList(psz, a, 1000);
    EXPECT_EQ(n, (int)a.GetSize());
    return std::vector<UINT>(a.GetData(), a.GetData() + a.GetSize());
}
} // namespace

TEST(ValueHelpers, SideOfDirectedLine)
{
    struct Case { double dAngle; CGPoint pt; bool bLeft; };
    // Angles are in degrees and may pass a full turn: 450 and -270 both act as 90, where the line
    // points along +y and (-1, 5) lies to its left.
    const Case aCases[] = {
        {0, {5, 1}, true}, {0, {5, -1}, false}, {0, {5, 0}, false},
        {90, {-1, 5}, true}, {450, {-1, 5}, true}, {450, {1, 5}, false}, {-270, {-1, 5}, true},
        // On the line behind the point and at every quarter turn: not left.
        {0, {-5, 0}, false}, {90, {0, 5}, false}, {90, {0, -5}, false}, {180, {5, 0}, false},
        {180, {-5, 0}, false}, {270, {0, 5}, false}, {270, {0, -5}, false}, {-90, {0, 5}, false},
        {45, {-5, -5}, false}, {45, {5, 5}, false},
        // A micrometre off the line is a side.
        {0, {-5, 1e-6}, true}, {0, {-5, -1e-6}, false}, {180, {-5, -1e-6}, true}, {270, {1e-6, -5}, true},
        {90, {-1e-6, -5}, true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(bIsLeftOfLine(CGPoint(0, 0), c.dAngle, c.pt), c.bLeft) << c.dAngle << " " << c.pt.x << " " << c.pt.y;
}

TEST(ValueHelpers, RectangleCornersAnticlockwise)
{
    CArray<CGPoint, const CGPoint&> a;
    vAddRectCorners(CGPoint(0, 0, 7), 0.0, 4.0, 2.0, a);
    ASSERT_EQ(a.GetSize(), 4);
    // Half of 4 by 2 around the centre gives the offsets 2 and 1, starting at the corner where
    // both are positive; z is carried over unchanged.
    const CGPoint aExpected[] = {{2, 1, 7}, {-2, 1, 7}, {-2, -1, 7}, {2, -1, 7}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(a[i].x, aExpected[i].x, 1e-9) << i;
        EXPECT_NEAR(a[i].y, aExpected[i].y, 1e-9) << i;
        EXPECT_EQ(a[i].z, 7.0);
    }
    EXPECT_EQ(nNextIndex(3, 4), 0);
    EXPECT_EQ(nNextIndex(1, 4), 2);
}

TEST(ValueHelpers, RangeLists)
{
    EXPECT_EQ(aParsed("1,3,5-8"), (std::vector<UINT>{1, 3, 5, 6, 7, 8}));
    // A reversed range adds nothing. A missing number reads as 0, so "-3" runs from 0 to 3, while
    // "5-" is the reversed range 5 to 0.
    EXPECT_EQ(aParsed("8-5"), (std::vector<UINT>{}));
    EXPECT_EQ(aParsed("2,2"), (std::vector<UINT>{2, 2}));
    EXPECT_EQ(aParsed("1,,2"), (std::vector<UINT>{1, 0, 2}));
    EXPECT_EQ(aParsed(""), (std::vector<UINT>{0}));
    EXPECT_EQ(aParsed("-3"), (std::vector<UINT>{0, 1, 2, 3}));
    EXPECT_EQ(aParsed("5-"), (std::vector<UINT>{}));
}

TEST(ValueHelpers, NumberPairs)
{
    struct Case { const char* psz; char ch; double d1; double d2; };
    const Case aCases[] = {
        {",300", ',', 7, 300}, {"1200,", ',', 1200, 8}, {"", ',', 7, 8},
        {"1200,300", ',', 1200, 300}, {"1200<45", '<', 1200, 45}, {"12.5", ',', 12.5, 8},
    };
    for (const Case& c : aCases)
    {
        // Neither default is -1, so an output left unwritten would show.
        double d1 = -1, d2 = -1;
        vParsePair(c.psz, c.ch, 7.0, 8.0, d1, d2);
        EXPECT_EQ(d1, c.d1) << c.psz;
        EXPECT_EQ(d2, c.d2) << c.psz;
    }
    CUIntArray a;
    // Read as signed, 0xFFFFFFF0 would be -16 and come first; the order has to be unsigned.
    for (UINT n : {5u, 0xFFFFFFF0u, 1u, 3u})
        a.Add(n);
    vSortUIntArray(a);
    EXPECT_EQ(a[0], 1u);
    EXPECT_EQ(a[3], 0xFFFFFFF0u);
}

TEST(ValueHelpers, BooleanIsFourBytesAndAnyNonZeroReadsTrue)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        bool b = true;
        SerializeBool(ar, b);
        ar << (int)5;
        // Closing flushes the archive's buffer into the file; only then is the length 8, four
        // bytes for each value.
        ar.Close();
    }
    EXPECT_EQ(file.GetLength(), 8u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    bool b1 = false, b2 = false;
    SerializeBool(ar, b1);
    SerializeBool(ar, b2);
    EXPECT_TRUE(b1);
    EXPECT_TRUE(b2);
}
