/*
 * Checks the exact bytes that points, rectangles and point arrays write to an archive, and that
 * reading those bytes gives the values back. Store and Load each build a fresh document with a
 * format number, because the layout of a point depends on it: plain doubles at 463, masked bytes
 * at 464 and 589. The byte vector is what passes from one helper to the other, so a test can store
 * at one format and load at another. The final test covers the text forms of points and lines.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GRect.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

namespace
{
// Stores with a document of the given format and hands back the bytes.
template <class F>
std::vector<BYTE> Store(short nFormat, F write)
{
    CKapDoc doc;
    return aStoreInDoc(doc, nFormat, write);
}

// The result of bLoadFromDoc is not looked at here. The test with truncated data relies on the
// archive exception coming out through this call.
template <class F>
void Load(std::vector<BYTE> aBytes, short nFormat, F read)
{
    CKapDoc doc;
    bLoadFromDoc(doc, nFormat, aBytes, read);
}

TEST(GeomStorage, PointBeforeFormat464IsPlainDoublesXZY)
{
    CGPoint pt(1.5, -2.25, 3.0);
    const auto aBytes = Store(463, [&](CArchive& ar) { ar << pt; });
    // As an IEEE double 1.5 is 0x3FF8000000000000, stored low byte first, hence F8 3F at the end
    // of its eight bytes. z comes before y, so a reader taking x, y, z in turn would swap the last
    // two.
    const std::vector<BYTE> aExpected = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // x 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40,  // z 3.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0,  // y -2.25
    };
    EXPECT_EQ(aBytes, aExpected);
    CGPoint back;
    Load(aBytes, 463, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.y, -2.25);
    EXPECT_EQ(back.z, 3.0);
}

TEST(GeomStorage, PointFromFormat464IsScrambledAndReadsBackBitForBit)
{
    // The masks are fixed for good: a zero coordinate shows them as stored.
    const auto aZero = Store(464, [](CArchive& ar) { ar << CGPoint(); });
    const std::vector<BYTE> aMasks = {0xA7, 0xC5, 0x39, 0x0E, 0x6B, 0x2E, 0x94, 0xD1};
    ASSERT_EQ(aZero.size(), 24u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::vector<BYTE>(aZero.begin() + 8 * i, aZero.begin() + 8 * i + 8), aMasks);

    // Negative zero and the smallest denormal, 5e-324, are here because == cannot tell -0.0 from
    // 0.0. That is why the checks below compare bit patterns.
    const CGPoint aPoints[] = {{1.5, -2.25, 3.0}, {-0.0, 1e-300, 123456.789}, {5e-324, -1e300, 0.1}};
    for (const CGPoint& p : aPoints)
    {
        CGPoint pt = p;
        const auto aBytes = Store(589, [&](CArchive& ar) { pt.Serialize(ar); });
        // Storing leaves the point as it was.
        EXPECT_EQ(std::bit_cast<ULONGLONG>(pt.x), std::bit_cast<ULONGLONG>(p.x));
        EXPECT_EQ(std::bit_cast<ULONGLONG>(pt.z), std::bit_cast<ULONGLONG>(p.z));
        EXPECT_NE(aBytes, Store(463, [&](CArchive& ar) { pt.Serialize(ar); }));
        CGPoint back;
        // Stored at 589 but loaded at 464: both formats must share one layout.
        Load(aBytes, 464, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(std::bit_cast<ULONGLONG>(back.x), std::bit_cast<ULONGLONG>(p.x));
        EXPECT_EQ(std::bit_cast<ULONGLONG>(back.y), std::bit_cast<ULONGLONG>(p.y));
        EXPECT_EQ(std::bit_cast<ULONGLONG>(back.z), std::bit_cast<ULONGLONG>(p.z));
    }
}

TEST(GeomStorage, PointsNeedTheDocumentAndTheData)
{
    // The archive sits directly on a memory file, with no document that could tell the format, and
    // storing a point must then throw.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    bool bThrown = false;
    try
    {
        CGPoint().Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        bThrown = true;
        // MFC exceptions are thrown by pointer, so the handler has to delete them.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    ar.Abort();

    // Data ending inside a point.
    auto aBytes = Store(464, [](CArchive& a) { a << CGPoint(1, 2, 3); });
    // A point takes 24 bytes. With 20 left, x and z are whole and y has four of its eight bytes.
    aBytes.resize(20);
    bThrown = false;
    try
    {
        Load(aBytes, 464, [](CArchive& a) { CGPoint p; a >> p; });
    }
    catch (CArchiveException* e)
    {
        bThrown = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(GeomStorage, RectangleIsFourPlainDoubles)
{
    CGRect rc(1, 4, 3, 2);  // left, top, right, bottom
    const auto aBytes = Store(589, [&](CArchive& ar) { ar << rc; });
    ASSERT_EQ(aBytes.size(), 32u);
    // The stored order pairs the two x limits and then the two y limits, unlike the constructor.
    // Four different values make any swap show.
    const double aOrder[4] = {1, 3, 4, 2};  // left, right, top, bottom
    for (int i = 0; i < 4; ++i)
    {
        double d;
        std::memcpy(&d, aBytes.data() + 8 * i, 8);
        EXPECT_EQ(d, aOrder[i]) << i;
    }
    CGRect back;
    Load(aBytes, 589, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back, rc);
    EXPECT_STREQ(CGRect::classCGRect.m_lpszClassName, "CGRect");
    EXPECT_EQ(CGRect::classCGRect.m_wSchema, 1u);
}

TEST(GeomStorage, PointArrayAppendsWhatItReads)
{
    CGPointArray a;
    for (int i = 0; i < 3; ++i)
        a.Add(CGPoint(i, 2 * i, 3 * i));
    const auto aBytes = Store(589, [&](CArchive& ar) { a.Serialize(ar); });
    ASSERT_EQ(aBytes.size(), 2u + 3 * 24);
    EXPECT_EQ(aBytes[0], 3);
    EXPECT_EQ(aBytes[1], 0);
    CGPointArray back;
    // One point is already present, so reading three gives four, and back[3] is the point made
    // with i = 2, whose z is 3 * 2 = 6.
    back.Add(CGPoint(-1, -1));
    Load(aBytes, 589, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 4);
    EXPECT_EQ(back[0].x, -1.0);
    EXPECT_EQ(back[3].z, 6.0);

    const auto aEmpty = Store(463, [](CArchive& ar) { CGPointArray().Serialize(ar); });
    EXPECT_EQ(aEmpty, (std::vector<BYTE>{0, 0}));
}

TEST(GeomStorage, LongPointArrayKeepsEveryPoint)
{
    CGPointArray a;
    // More than 65535, so the count no longer fits the two bytes used for short arrays.
    const int nPoints = 70000;
    a.SetSize(nPoints);
    for (int i = 0; i < nPoints; ++i)
        a[i] = CGPoint(i, -i, 0.5);
    const auto aBytes = Store(463, [&](CArchive& ar) { a.Serialize(ar); });
    ASSERT_EQ(aBytes.size(), 6u + (size_t)nPoints * 24);
    EXPECT_EQ(aBytes[0], 0xFF);  // the escape, then the count in 32 bits
    EXPECT_EQ(aBytes[1], 0xFF);
    DWORD nStored;
    std::memcpy(&nStored, aBytes.data() + 2, 4);
    EXPECT_EQ(nStored, (DWORD)nPoints);
    CGPointArray back;
    Load(aBytes, 463, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), nPoints);
    EXPECT_EQ(back[nPoints - 1].y, -(double)(nPoints - 1));
}

TEST(GeomText, PointsAndLinesFormat)
{
    // The first argument is the number of coordinates, the second the decimals. -0.0004 prints as
    // zero even with five decimals, so small values are set to zero before printing and not merely
    // rounded by it.
    EXPECT_STREQ(CGPoint(1.0, 2.5, -0.0004).strFormat(3, 2), "1.00, 2.50, 0.00");
    EXPECT_STREQ(CGPoint(1.0, 2.5, -0.0004).strFormat(3, 5), "1.00000, 2.50000, 0.00000");
    EXPECT_STREQ(CGPoint(1.234, 2.5, 7).strFormat(1), "1.23");
    EXPECT_STREQ(CGPoint(1.234, -0.0009, 7).strFormat(2), "1.23, 0.00");
    const CGLine ln({1, 2, 3}, {4, 5, -0.0004});
    EXPECT_STREQ(ln.strFormat(1), "1.00 - 4.00");
    EXPECT_STREQ(ln.strFormat(2), "1.00, 2.00 - 4.00, 5.00");
    EXPECT_STREQ(ln.strFormat(3), "1.00, 2.00, 3.00 - 4.00, 5.00, -0.00");  // no rounding of small values
    // A coordinate count of 4 gives an empty string.
    EXPECT_STREQ(ln.strFormat(4), "");
}
} // namespace
