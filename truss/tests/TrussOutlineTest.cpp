// The plan shape of framed members: outline corners, extent line and
// thickness by reference line, plies and bracing rotation, lengths, the
// side lines and the mark anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"
#include "runtime/tests/FrameworkThreadScope.h"
#include "truss/Truss.h"
#include "trussdata/tests/DesignFileTestSupport.h"
#include "views/DegMath.h"

namespace
{
CRTruss& trussAlong(CRTruss& truss, const CGPoint& a, const CGPoint& b, double dWidth, short nPlies, short nRefLine)
{
    truss.m_Pnt[0] = a;
    truss.m_Pnt[1] = b;
    truss.m_dWidth = dWidth;
    truss.m_nPlies = nPlies;
    truss.m_nRefLine = nRefLine;
    truss.m_bPlanOutlineValid = 0;
    return truss;
}

void vExpectNear(const CGPoint& p, double x, double y, const char* pszWhat)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}
// A truss as the keeping tests place it: its line, width, plies and
// reference line, and for a brace its kind and turn.
struct STrussShape
{
    const char* pszName;
    CGPoint a, b;
    double dWidth;
    short nPlies, nRefLine;
    short nFamily = 0, nVariant = 0;
    double dRotation = 0.0;
};

// Every point of the extent and the outline ends, bit for bit.
std::string strExtentBits(CRTruss& t)
{
    CGPoint aRect[4], e0, e1, s0, s1, o0, o1;
    t.GetOutlinePnt(o0, 0, -1);
    t.GetOutlinePnt(o1, 1, -1);
    t.GetExtentRect(aRect);
    t.GetExtremePnt(e0, 0);
    t.GetExtremePnt(e1, 1);
    t.GetExtentSidePnt(s0, 0, 0, 2);
    t.GetExtentSidePnt(s1, -1, 1, 0);
    CGLine line;
    t.GetExtentLine(line);
    CGLine aEnds[3];
    for (short nSide = 0; nSide < 3; ++nSide)
        t.GetEndLine(aEnds[nSide], nSide);
    CGPoint aOutline[6];
    int n = 0;
    t.vGetPlanOutline(aOutline, &n);
    std::string str;
    for (const CGPoint& p : {aRect[0], aRect[1], aRect[2], aRect[3], e0, e1, s0, s1, line.m_ptStart, line.m_ptEnd, o0, o1,
                             aEnds[0].m_ptStart, aEnds[0].m_ptEnd, aEnds[1].m_ptStart, aEnds[1].m_ptEnd,
                             aEnds[2].m_ptStart, aEnds[2].m_ptEnd})
    {
        char sz[128];
        std::snprintf(sz, sizeof sz, "(%a,%a,%a) ", p.x, p.y, p.z);
        str += sz;
    }
    for (int i = 0; i < n; ++i)
    {
        char sz[128];
        std::snprintf(sz, sizeof sz, "[%a,%a] ", aOutline[i].x, aOutline[i].y);
        str += sz;
    }
    return str;
}
}

TEST(TrussOutline, ExtentLineAndThicknessByReferenceLine)
{
    struct Case
    {
        const char* pszName;
        short nRefLine;
        double dSideOffset;
        double yCentre;
    };
    const Case aCases[] = {
        {"placed on the side-0 face", 0, 0.0, 45.0},
        {"placed on the centre line", 1, 0.0, 0.0},
        {"placed on the far face", 2, 0.0, -45.0},
        {"centred and shifted sideways", 1, 30.0, 30.0},
    };
    for (const Case& c : aCases)
    {
        CRTruss truss;
        trussAlong(truss, CGPoint(0, 0, 2400), CGPoint(4000, 0, 2400), 45, 2, c.nRefLine);
        truss.m_dSideOffset = c.dSideOffset;
        EXPECT_DOUBLE_EQ(truss.dGetThickness(), 90.0) << c.pszName;
        CGPoint aPts[6];
        int n = 0;
        truss.vGetPlanOutline(aPts, &n);
        ASSERT_EQ(n, 4) << c.pszName;
        vExpectNear(aPts[0], 0, c.yCentre - 45, c.pszName);
        vExpectNear(aPts[1], 0, c.yCentre + 45, c.pszName);
        vExpectNear(aPts[2], 4000, c.yCentre + 45, c.pszName);
        vExpectNear(aPts[3], 4000, c.yCentre - 45, c.pszName);
        CGLine extent;
        truss.GetExtentLine(extent);
        vExpectNear(extent.m_ptStart, 0, c.yCentre, c.pszName);
        vExpectNear(extent.m_ptEnd, 4000, c.yCentre, c.pszName);
        EXPECT_NEAR(truss.dGetLength(), 4000.0, 1e-6) << c.pszName;
    }
}

TEST(TrussOutline, TheExtentFollowsEveryChangeOfTheSameTruss)
{
    // One truss asked again after each change must answer, to the last bit,
    // as a truss made afresh with the new values: the extent's rectangle,
    // extreme points, line and outline ends are kept between asks. The
    // truss keeps its direction on the framework's thread alone: the steps
    // run there, so that what is kept is what they prove.
    CFrameworkThreadScope frameworkThread("TrussOutlineTest");
    const STrussShape aSteps[] = {
        {"as placed", CGPoint(0, 0), CGPoint(4000, 0), 45, 1, 0},
        {"the same again", CGPoint(0, 0), CGPoint(4000, 0), 45, 1, 0},
        {"moved", CGPoint(500, 300), CGPoint(4500, 300), 45, 1, 0},
        {"turned", CGPoint(500, 300), CGPoint(500, 4300), 45, 1, 0},
        {"at a slant", CGPoint(500, 300), CGPoint(3100, 4300), 45, 1, 0},
        {"a second ply", CGPoint(500, 300), CGPoint(500, 4300), 45, 2, 0},
        {"wider", CGPoint(500, 300), CGPoint(500, 4300), 70, 2, 0},
        {"on its centre line", CGPoint(500, 300), CGPoint(500, 4300), 70, 2, 1},
        {"on its far face", CGPoint(500, 300), CGPoint(500, 4300), 70, 2, 2},
        // A turned brace is as wide in plan as its rotation makes it: the
        // centre line moves while the thickness stays.
        {"a turned brace", CGPoint(500, 300), CGPoint(500, 4300), 70, 1, 1, 4, 1, 30.0},
        {"turned further", CGPoint(500, 300), CGPoint(500, 4300), 70, 1, 1, 4, 1, 60.0},
        {"back as placed", CGPoint(0, 0), CGPoint(4000, 0), 45, 1, 0},
        {"the far end moved by its last bit", CGPoint(0, 0), CGPoint(std::nextafter(4000.0, 5000.0), 0), 45, 1, 0},
        {"the near end moved by its last bit", CGPoint(std::nextafter(0.0, -1.0), 0), CGPoint(4000, 0), 45, 1, 0},
    };
    CRTruss kept;
    for (const STrussShape& s : aSteps)
    {
        CRTruss fresh;
        for (CRTruss* p : {&kept, &fresh})
        {
            trussAlong(*p, s.a, s.b, s.dWidth, s.nPlies, s.nRefLine);
            p->m_Type = CRTrussType(s.nFamily, s.nVariant);
            p->m_dRotation = s.dRotation;
        }
        EXPECT_EQ(strExtentBits(kept), strExtentBits(fresh)) << s.pszName;
    }
}

TEST(TrussOutline, SlantedTrussKeepsItsLengthAndDirection)
{
    CRTruss truss;
    const double c = dCosDeg(30), s = dSinDeg(30);
    trussAlong(truss, CGPoint(100, 200), CGPoint(100 + 3000 * c, 200 + 3000 * s), 38, 1, 0);
    CGLine extent;
    truss.GetExtentLine(extent);
    EXPECT_NEAR(extent.dLength2D(), 3000.0, 1e-6);
    EXPECT_NEAR(extent.dGetAngle(), 30.0, 1e-9);
    // The centre line lies half the thickness to the left of a side-0 placement.
    vExpectNear(extent.m_ptStart, 100 - 19 * s, 200 + 19 * c, "start");
    EXPECT_NEAR(truss.dGetLength(), 3000.0, 1e-6);
    EXPECT_NEAR(truss.dGetPlanLength(), 3000.0, 1e-6);
    CGPoint aRect[4];
    truss.GetExtentRect(aRect);
    EXPECT_NEAR(aRect[0].dDist(aRect[3]), 3000.0, 1e-6);
    EXPECT_NEAR(aRect[0].dDist(aRect[1]), 38.0, 1e-6);
}

TEST(TrussOutline, TurnedBraceShowsItsPlanWidth)
{
    CRTruss brace;
    brace.m_Type = CRTrussType(4, 1);
    trussAlong(brace, CGPoint(0, 0), CGPoint(2000, 0), 45, 1, 1);
    brace.m_dLadderSpacing = 100;
    brace.m_dRotation = 30;
    EXPECT_NEAR(brace.dGetPlanThickness(), 50.0, 1e-9);
    CGPoint aPts[6];
    int n = 0;
    brace.vGetPlanOutline(aPts, &n);
    ASSERT_EQ(n, 4);
    // A brace turned the other way lies on the other side of its line.
    vExpectNear(aPts[0], 0, 0, "positive rotation starts on the line");
    vExpectNear(aPts[1], 0, 50, "and reaches to the left");
    brace.m_dRotation = -30;
    brace.m_bPlanOutlineValid = 0;
    brace.vGetPlanOutline(aPts, &n);
    vExpectNear(aPts[0], 0, -50, "negative rotation reaches to the right");
    vExpectNear(aPts[1], 0, 0, "and ends on the line");
    vExpectNear(aPts[3], 2000, -50, "far corner");
    brace.m_dRotation = 180;
    EXPECT_DOUBLE_EQ(brace.dGetPlanThickness(), 45.0);
}

TEST(TrussOutline, OutlineIsCachedUntilInvalidated)
{
    CRTruss truss;
    trussAlong(truss, CGPoint(0, 0), CGPoint(1000, 0), 45, 1, 1);
    CGPoint aPts[6];
    int n = 0;
    truss.vGetPlanOutline(aPts, &n);
    truss.m_Pnt[1] = CGPoint(2000, 0);
    truss.vGetPlanOutline(aPts, &n);
    EXPECT_NEAR(aPts[2].x, 1000.0, 1e-9);
    truss.m_bPlanOutlineValid = 0;
    truss.vGetPlanOutline(aPts, &n);
    EXPECT_NEAR(aPts[2].x, 2000.0, 1e-9);
    EXPECT_EQ(truss.m_nPlanOutlineCount, 4);
    EXPECT_NEAR(truss.m_PlanOutline[2].x, 2000.0, 1e-9);
}

TEST(TrussOutline, SideLinesAxisEdgeAndOutlineEnds)
{
    CRTruss truss;
    trussAlong(truss, CGPoint(0, 0), CGPoint(1000, 0), 45, 2, 1);
    CGLine side;
    for (short nMode : {short(3), short(-1)})
    {
        truss.GetSideLine(side, nMode);
        EXPECT_TRUE(side.m_ptStart.bEqual(CGPoint()) && side.m_ptEnd.bEqual(CGPoint())) << nMode;
    }
    truss.GetSideLine(side, 0);
    vExpectNear(side.m_ptStart, 0, -45, "side-0 face lies right of a centred line");
    truss.GetSideLine(side, 2);
    vExpectNear(side.m_ptEnd, 1000, 45, "far face lies left");

    CGPoint aPts[6];
    int n = 0;
    truss.vGetPlanOutline(aPts, &n);
    EXPECT_EQ(truss.nFindAxisEdge(aPts, n), 1);
    EXPECT_EQ(truss.nFindAxisEdge(aPts, 3), 0);
    CGPoint p;
    vExpectNear(truss.GetOutlineEndPnt(p, 0, 1), 0, 0, "end 0 on the centre line");
    vExpectNear(truss.GetOutlineEndPnt(p, 1, 2), 1000, 45, "end 1 on the far face");

    CGPoint p0, p1;
    truss.vClipLineToOutline(0, p0, p1);
    vExpectNear(p0, 0, 0, "far face of the first ply, start");
    vExpectNear(p1, 1000, 0, "far face of the first ply, end");
}

TEST(TrussOutline, MarkAnchorByAlignmentAndSide)
{
    struct Case
    {
        short nAlign, nSide;
        double x, y;
    };
    const Case aCases[] = {
        {0, 1, -100, 0}, {0, 0, 100, 122.5}, {1, 2, 500, -122.5}, {2, 0, 900, 122.5}, {2, 1, 1100, 0},
    };
    for (const Case& c : aCases)
    {
        CRTruss truss;
        trussAlong(truss, CGPoint(0, 0), CGPoint(1000, 0), 45, 1, 1);
        truss.m_nMarkAlign = c.nAlign;
        truss.m_nMarkSide = c.nSide;
        CGPoint p;
        truss.GetMarkLabelPnt(p);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.nAlign << "/" << c.nSide;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.nAlign << "/" << c.nSide;
    }
    // A truss drawn right to left still reads from the left.
    CRTruss back;
    trussAlong(back, CGPoint(1000, 0), CGPoint(0, 0), 45, 1, 1);
    back.m_nMarkAlign = 0;
    back.m_nMarkSide = 1;
    CGPoint p;
    back.GetMarkLabelPnt(p);
    EXPECT_NEAR(p.x, -100.0, 1e-9);
}

// The design line runs between the outline's farthest points along the
// axis, on the reference line, moved back by the start extension: a skew
// end starts it where its far corner is, as the design origin does.
TEST(TrussOutline, TheDesignLineStartsAtTheFarCornerOfASkewEnd)
{
    CRTruss truss;
    trussAlong(truss, CGPoint(0, 0), CGPoint(6000, 0), 45.0, 1, 1);
    struct Case
    {
        const char* pszName;
        double xFar0, xFar1, dStartExtension;
    };
    const Case aCases[] = {
        {"square ends", 0, 6000, 0},
        {"skew ends", -45, 6045, 0},
        {"skew ends with a start extension", -45, 6045, 120},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        truss.m_aPlanOutline.RemoveAll();
        for (const CGPoint& q : {CGPoint(0, -22.5), CGPoint(c.xFar0, 22.5), CGPoint(6000, 22.5), CGPoint(c.xFar1, -22.5)})
            truss.m_aPlanOutline.Add(q);
        truss.m_bPlanOutlineValid = 1;
        truss.m_dStartExtension = c.dStartExtension;
        truss.vUpdateDesignLine();
        vExpectNear(truss.m_DesignLine[0], c.xFar0 - c.dStartExtension, 0.0, "start");
        vExpectNear(truss.m_DesignLine[1], c.xFar1, 0.0, "end");
    }
}

namespace
{
class TrussNamesAndDesignLength : public DesignFileTest
{
protected:
    // The member is the fixture's, not the document's to delete.
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
};
} // namespace

TEST_F(TrussNamesAndDesignLength, TheDesignedLengthComesFromTheDesignFileOnceThereIsOne)
{
    PlaceStraightMember();
    EXPECT_NEAR(m_truss.dGetDesignFileLength(), m_truss.dGetLength(), 1e-6) << "no design file: the plan length";
    WriteDesignFile("[Geo_ZOL]\nPoly_no=0\n");
    EXPECT_NEAR(m_truss.dGetDesignFileLength(), m_truss.dGetLength(), 1e-6) << "a file without the length";
    WriteDesignFile("[Geo_ZOL]\nLength=6123.5\n");
    EXPECT_NEAR(m_truss.dGetDesignFileLength(), 6123.5, 1e-6);
}

TEST_F(TrussNamesAndDesignLength, ThePliesLeadTheNameOnlyForMoreThanOne)
{
    struct Case
    {
        short nPlies;
        const char* pszWant;
    };
    for (const Case& c : {Case {0, "T1"}, Case {1, "T1"}, Case {2, "2xT1"}, Case {3, "3xT1"}})
    {
        m_truss.m_nPlies = c.nPlies;
        EXPECT_EQ(std::string(m_truss.strGetDisplayNameWithPlies(&m_doc)), c.pszWant) << c.nPlies;
    }
}

// The extent rectangle of a member in any direction, as the stations of its
// outline give it: the ends must be the very points a turn of each outline
// point about the first one gives, to the last bit, as the load-transfer
// stages compare supports found through them with those read back.
TEST(TrussOutline, TheExtentRectangleEndsAtTheOutlinesExtremeStationsExactly)
{
    // The stations and the choice of the first extreme of each kind as
    // they were taken point by point.
    auto dStation = [](const CGPoint& o, double a, const CGPoint& p) {
        CGPoint q;
        vRotateCGPoint(o, p, -a, q);
        return q.x;
    };
    auto iExtreme = [&](const CGPoint* pts, int n, const CGPoint& o, double a, bool bLargest) {
        int iBest = 0;
        double dBest = dStation(o, a, pts[0]);
        for (int i = 1; i < n; ++i)
            if (const double s = dStation(o, a, pts[i]); bLargest ? s > dBest : s < dBest)
            {
                dBest = s;
                iBest = i;
            }
        return iBest;
    };
    auto ptOnto = [](const CGPoint& ptOnLine, double a, const CGPoint& p) {
        CGPoint q = ptOnLine;
        iIntersectDirsPnt(ptOnLine, a, p, a + 90.0, q);
        return q;
    };
    const double aAngles[] = {0.0, 90.0, 180.0, 270.0, 45.0, 30.0, 123.456, -60.0, 359.999, 1e-9, 210.5};
    for (double dAngle : aAngles)
        for (short nPlies : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << dAngle << " degrees, " << nPlies << " plies");
            CRTruss truss;
            const CGPoint a(120.5, -33.25, 2400);
            trussAlong(truss, a, CGPoint(a.x + 5321.7 * dCosDeg(dAngle), a.y + 5321.7 * dSinDeg(dAngle), 2400), 47,
                       nPlies, 0);
            CGPoint aOutline[6];
            int n = 0;
            truss.vGetPlanOutline(aOutline, &n);
            ASSERT_GT(n, 0);
            const double dDir = truss.dGetAngle();
            const CGPoint ptMin = ptOnto(aOutline[0], dDir, aOutline[iExtreme(aOutline, n, aOutline[0], dDir, false)]);
            const CGPoint ptMax = ptOnto(aOutline[0], dDir, aOutline[iExtreme(aOutline, n, aOutline[0], dDir, true)]);
            CGPoint aRect[4];
            truss.GetExtentRect(aRect);
            EXPECT_EQ(aRect[0].x, ptMin.x);
            EXPECT_EQ(aRect[0].y, ptMin.y);
            EXPECT_EQ(aRect[3].x, ptMax.x);
            EXPECT_EQ(aRect[3].y, ptMax.y);
            // The length over the outline, along its first and last corners.
            const double dAlong = ::dGetAngle(aOutline[0], aOutline[n - 1]);
            double dMin = 0.0, dMax = 0.0;
            for (int i = 0; i < n; ++i)
            {
                const double d = dStation(truss.m_Pnt[0], dAlong, aOutline[i]);
                dMin = i == 0 ? d : std::min(dMin, d);
                dMax = i == 0 ? d : std::max(dMax, d);
            }
            EXPECT_EQ(truss.dGetLength(), dMax - dMin);
        }
}

// The 3D window's render thread measures trusses while the framework's
// thread keeps their outlines, extents and end lines: another thread
// answers as the framework's does, to the last bit, and leaves nothing kept
// in the truss.
TEST(TrussOutline, AnotherThreadMeasuresAsTheFrameworksAndKeepsNothing)
{
    CFrameworkThreadScope frameworkThread("TrussOutlineTest");
    const STrussShape aCases[] = {
        {"square", CGPoint(0, 0), CGPoint(4000, 0), 45, 1, 0},
        {"at a slant, two plies", CGPoint(500, 300), CGPoint(3100, 4300), 45, 2, 1},
        {"a turned brace", CGPoint(500, 300), CGPoint(500, 4300), 70, 1, 1, 4, 1, 30.0},
    };
    for (const STrussShape& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss kept, aside;
        for (CRTruss* p : {&kept, &aside})
        {
            trussAlong(*p, c.a, c.b, c.dWidth, c.nPlies, c.nRefLine);
            p->m_Type = CRTrussType(c.nFamily, c.nVariant);
            p->m_dRotation = c.dRotation;
        }
        const std::string strKept = strExtentBits(kept);
        std::string strAside, strKeptAside;
        std::thread other([&] {
            strAside = strExtentBits(aside);
            strKeptAside = strExtentBits(kept);
        });
        other.join();
        EXPECT_EQ(strAside, strKept);
        EXPECT_EQ(strKeptAside, strKept);
        EXPECT_EQ(aside.m_bPlanOutlineValid, 0);
        EXPECT_EQ(aside.m_aPlanOutline.GetSize(), 0);
        EXPECT_EQ(aside.m_nPlanOutlineCount, 0);
        EXPECT_EQ(aside.m_ExtentMemo.nCount, -1);
        EXPECT_FALSE(aside.m_ExtentMemo.aOutlineEnd[0].bKnown || aside.m_ExtentMemo.aOutlineEnd[1].bKnown);
        for (const auto& endLine : aside.m_aEndLineMemo)
            EXPECT_EQ(endLine.nCount, -1);
        // The framework's thread then keeps them as ever.
        EXPECT_EQ(strExtentBits(aside), strKept);
        EXPECT_EQ(aside.m_bPlanOutlineValid, 1);
        EXPECT_EQ(aside.m_ExtentMemo.nCount, kept.m_ExtentMemo.nCount);
    }
}
