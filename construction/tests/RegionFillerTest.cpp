// Filling a drawn region with parallel trusses: where the trusses stand for
// each direction and method, how far they reach in a concave region, the
// two stepping rules, and the trusses made from the lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/KapDoc.h"
#include "construction/RCmdTrussRegion.h"
#include "construction/RRegionFiller.h"
#include "core/GPointArray.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

namespace regionfillertest
{
CGPointArray region(std::initializer_list<CGPoint> points)
{
    CGPointArray a;
    for (const CGPoint& p : points)
        a.Add(p);
    return a;
}

// 10000 by 5000, counter-clockwise, starting along a long side.
CGPointArray rectangleCcw() { return region({{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}}); }
// The same size drawn clockwise along its first long side, below it.
CGPointArray rectangleCw() { return region({{0, 0}, {10000, 0}, {10000, -5000}, {0, -5000}}); }

class RegionFillerTest : public RuntimeDrivesTest
{
protected:
    CKapDoc doc;
    CRRegionSettings saved;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&doc);
        // Design files of the marks live beside the project, inside the test's own drives.
        doc.SetPathName("D:\\jobs\\region\\region.kqp", FALSE);
        saved = rGetRegionSettings();
        rGetRegionSettings() = CRRegionSettings();
        rGetRegionSettings().nTrussType = nGetFlatTypeIndex(0, 0);
        rGetRegionSettings().dSpacing = 600.0;
        // Plain stepping (the program's default is even spacing).
        vSetSetting(2, 21, 0);
        // The end clearance of the trusses.
        doc.pGetCommon()->vSetReal(10, 45.0);
    }
    void TearDown() override
    {
        rGetRegionSettings() = saved;
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    std::vector<CGLine> lines(const CGPointArray& aRegion)
    {
        CRLineArray aLines;
        CRRegionFiller(aRegion).vGetTrussLines(&doc, aLines);
        return std::vector<CGLine>(aLines.GetData(), aLines.GetData() + aLines.GetSize());
    }
};

struct PositionCase
{
    const char* pszName;
    bool bClockwise;
    int nDirection;
    int nMethod;
    int bFlags;
    double dOffsetLeft, dOffsetRight, dOffsetCentre;
    // Where each truss crosses the axis across the trusses, in order.
    std::vector<double> aStations;
    double dLength;
};

TEST_F(RegionFillerTest, TrussesStandWhereDirectionMethodAndOffsetsPutThem)
{
    auto steps = [](double dFrom, double dStep, int n) {
        std::vector<double> a;
        for (int i = 1; i <= n; ++i)
            a.push_back(dFrom + i * dStep);
        return a;
    };
    std::vector<double> withSides = steps(0, 600, 8);
    withSides.insert(withSides.begin(), 0.0);
    withSides.push_back(5000.0);
    const std::vector<double> fromFarSide = steps(-5000, 600, 8);
    const std::vector<double> fromTop = steps(5000, -600, 8);
    // Centre of 0..5000 at 2500: steps 1900, 1300, 700, 100 below, reversed,
    // then 2500, then 3100 ... 4900 above (4900 + 45 < 5000).
    const std::vector<double> centre = {100, 700, 1300, 1900, 2500, 3100, 3700, 4300, 4900};
    const PositionCase aCases[] = {
        {"left from the first long side", false, 0, 0, 0, 0, 0, 0, steps(0, 600, 8), 10000},
        {"both flags add the long sides", false, 0, 0, 1, 0, 0, 0, withSides, 10000},
        {"clockwise starts from the other side", true, 0, 0, 0, 0, 0, 0, fromFarSide, 10000},
        {"perpendicular runs across the long side", false, 1, 0, 0, 0, 0, 0, steps(0, 600, 16), 5000},
        {"right steps back from the far side", false, 0, 2, 0, 0, 0, 0, fromTop, 10000},
        {"centre steps out both ways, left to right", false, 0, 1, 0, 0, 0, 0, centre, 10000},
        {"offsets move the ends", false, 0, 0, 1, 100, 200, 0, {100, 700, 1300, 1900, 2500, 3100, 3700, 4300, 4800},
         10000},
        {"centre offset moves the middle", false, 0, 1, 0, 0, 0, 50,
         {150, 750, 1350, 1950, 2550, 3150, 3750, 4350, 4950}, 10000},
    };
    for (const PositionCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRRegionSettings& s = rGetRegionSettings();
        s.nDirection = c.nDirection;
        s.nMethod = c.nMethod;
        s.bTrussAtLeft = s.bTrussAtRight = c.bFlags;
        s.dOffsetLeft = c.dOffsetLeft;
        s.dOffsetRight = c.dOffsetRight;
        s.dOffsetCentre = c.dOffsetCentre;
        const std::vector<CGLine> a = lines(c.bClockwise ? rectangleCw() : rectangleCcw());
        ASSERT_EQ(a.size(), c.aStations.size());
        for (size_t i = 0; i < a.size(); ++i)
        {
            // Parallel trusses run along x and stand at a y; perpendicular ones the other way.
            const double dStation = c.nDirection == 0 ? a[i].m_ptStart.y : a[i].m_ptStart.x;
            EXPECT_NEAR(dStation, c.aStations[i], 1e-6) << "truss " << i;
            EXPECT_NEAR(a[i].dLength2D(), c.dLength, 1e-6) << "truss " << i;
            EXPECT_NEAR(c.nDirection == 0 ? a[i].m_ptEnd.y : a[i].m_ptEnd.x, dStation, 1e-6);
        }
    }
}

TEST_F(RegionFillerTest, ATrussOverANotchSpansFromItsFirstToItsLastCrossing)
{
    // An L: 6000 wide along the bottom, the right part only 2000 high.
    const CGPointArray aL = region({{0, 0}, {6000, 0}, {6000, 2000}, {3000, 2000}, {3000, 4000}, {0, 4000}});
    rGetRegionSettings().nDirection = 1;
    rGetRegionSettings().dSpacing = 1000;
    const std::vector<CGLine> a = lines(aL);
    ASSERT_EQ(a.size(), 5u);
    // At x 1000 and 2000 the trusses cross the full height; beyond the notch only 2000.
    EXPECT_NEAR(a[1].dLength2D(), 4000, 1e-6);
    EXPECT_NEAR(a[3].dLength2D(), 2000, 1e-6);

    // Across a U the truss spans the gap between the arms.
    const CGPointArray aU =
        region({{0, 0}, {6000, 0}, {6000, 4000}, {4000, 4000}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}});
    rGetRegionSettings().nDirection = 0;
    const std::vector<CGLine> b = lines(aU);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NEAR(b[2].m_ptStart.y, 3000, 1e-6);
    EXPECT_NEAR(b[2].dLength2D(), 6000, 1e-6) << "one truss from arm to arm";
}

TEST_F(RegionFillerTest, EvenSpacingAndNothingForAMissingSpacing)
{
    vSetSetting(2, 21, 1);
    rGetRegionSettings().dSpacing = 1400;
    std::vector<CGLine> a = lines(rectangleCcw());
    // 1400, 2800, then the rest of 2200 split: 3900.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0].m_ptStart.y, 1400, 1e-6);
    EXPECT_NEAR(a[1].m_ptStart.y, 2800, 1e-6);
    EXPECT_NEAR(a[2].m_ptStart.y, 3900, 1e-6);

    vSetSetting(2, 21, 0);
    for (double dSpacing : {0.0, -600.0})
    {
        rGetRegionSettings().dSpacing = dSpacing;
        EXPECT_TRUE(lines(rectangleCcw()).empty()) << dSpacing;
        rGetRegionSettings().bTrussAtLeft = 1;
        EXPECT_EQ(lines(rectangleCcw()).size(), 1u) << "the flagged side still gets its truss";
        rGetRegionSettings().bTrussAtLeft = 0;
    }
    EXPECT_TRUE(lines(region({{0, 0}})).empty());
}

TEST_F(RegionFillerTest, RegionTrussesAreMarkedPlacedAndMatched)
{
    rGetRegionSettings().dSpacing = 1200;
    CRLineArray aLines;
    CRRegionFiller(rectangleCcw()).vGetTrussLines(&doc, aLines);
    ASSERT_EQ(aLines.GetSize(), 4);
    CObArray aNew;
    vCreateRegionTrusses(&doc, aLines, &aNew);
    ASSERT_EQ(aNew.GetSize(), 4);
    ASSERT_EQ(doc.pGetTrussAr()->GetSize(), 4);
    for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aNew[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_Type.m_nFamily, 0);
        EXPECT_DOUBLE_EQ(p->dGetLoadCC(), 1200.0);
        EXPECT_TRUE(p->pGetPnt(0)->bEqual(aLines[i].m_ptStart));
        EXPECT_TRUE(p->pGetPnt(1)->bEqual(aLines[i].m_ptEnd));
        EXPECT_FALSE(p->m_strMark.IsEmpty());
        // Four identical trusses end up with one mark.
        EXPECT_EQ(p->m_strMark, dynamic_cast<CRTruss*>(aNew[0])->m_strMark);
    }
}
} // namespace regionfillertest
