// Polygons: copying appends outlines, the stored form by format version, the
// oversized-object rule and the fill spacing's lower limit.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include <cmath>
#include <vector>

#include "app/KapDoc.h"
#include "drawing/RPolygon.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

namespace
{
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
    std::vector<BYTE> aBytes = aStoreInDoc(doc, nFormat, [&](CArchive& ar) { src.Serialize(ar); });
    bLoadFromDoc(doc, nFormat, aBytes, [&](CArchive& ar) { dst.Serialize(ar); });
}
}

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
    EXPECT_EQ(poly.dGetTextAngle(), 90.0);
    vSetPolygonCursorHook([](CGPoint& p) { p = CGPoint(101, 50); return true; });
    EXPECT_EQ(poly.dGetTextAngle(), 180.0);
    vSetPolygonCursorHook(nullptr);
    CRPolygon empty;
    bool bThrown = false;
    try
    {
        empty.dGetTextAngle();
    }
    catch (CInvalidArgException* e)
    {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}

namespace
{
CGPoint g_ptCursor;
bool bTestCursor(CGPoint& p)
{
    p = g_ptCursor;
    return true;
}

std::vector<CGPoint> aOutline(const CRPolygon& poly)
{
    std::vector<CGPoint> a;
    for (INT_PTR i = 0; i < poly.m_aPnts.GetSize(); ++i)
        a.push_back(poly.m_aPnts[i]);
    return a;
}
} // namespace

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
    poly.m_aPnts.InsertAt(1, CGPoint(500, 0));
    g_ptCursor = CGPoint(900, 600);
    CGPoint ptLabel;
    poly.GetLabelPnt(ptLabel);
    EXPECT_TRUE(ptLabel.bNear2D(CGPoint(1000, 500))) << "the middle of the right edge";

    g_ptCursor = CGPoint(1000, 1000);
    EXPECT_FALSE(poly.bIsConnected()) << "a corner";
    poly.vDeletePnt();
    EXPECT_EQ(poly.m_aPnts.GetSize(), 5) << "a corner is never taken out";

    g_ptCursor = CGPoint(480, 10);
    EXPECT_TRUE(poly.bIsConnected()) << "the vertex in the middle of the bottom edge";
    poly.vDeletePnt();
    EXPECT_EQ(poly.m_aPnts.GetSize(), 4);
    vSetPolygonCursorHook(nullptr);
}
