// Roof battens: the truss that carries a surface gives the batten rules, the
// rule that fits the span spaces the battens up the slope, and each batten
// runs across the surface wherever the outline holds it.
#include "bracing/RBattenGenerator.h"

#include "bracing/RBrace.h"
#include "bracing/RBraceDriver.h"
#include "bracing/RBraceSettings.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "bracing/tests/TrussRowTestSupport.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Lays battens on test surfaces and compares their positions with values worked out by hand. A
// test adds trusses, writes the batten rules into their design file, adds a surface and runs the
// generator, which leaves its battens in the document's brace array. Some tests call single steps
// instead, such as picking a rule or cutting a line by the outline. Braces gather in the document
// until they are deleted, so a test that generates more than once has to clear them in between.
class BattenGeneratorTest : public TrussRowTest
{
protected:
    // The braces go while the roof plane still exists, and the base fixture clears up last.
    void TearDown() override
    {
        vDeleteBraces();
        m_pPlane.reset();
        TrussRowTest::TearDown();
    }
    // The eave along the y axis at height 0; the roof rises towards +x.
    CRRoofSurface* AddSurface(std::vector<CGPoint> aOutline, double dPitch = 0.0)
    {
        m_pPlane = std::make_unique<CRRoofPlane>();
        const double t = std::tan(dPitch * kvdeg::kRadPerDeg);
        for (CGPoint& p : aOutline)
            p.z = p.x * t;
        return pAddTestSurface(m_doc, m_pPlane.get(), aOutline, dPitch);
    }
    // The outline begins at y = 3000 and goes to the origin first, since the first edge serves as
    // the eave. The slope direction then points along +x, as the trusses do.
    CRRoofSurface* AddRectangle(double dRun, double dPitch = 0.0)
    {
        return AddSurface({{0, 3000, 0}, {0, 0, 0}, {dRun, 0, 0}, {dRun, 3000, 0}}, dPitch);
    }
    // Items in line order: from, to, slope, first, first depth, first width,
    // second, depth, width, end gap, spacing.
    static std::string Batten(int n, double dFrom, double dTo, double dFirst, double dSecond, double dEndGap,
                              double dSpacing, double dWidth = 50.0)
    {
        char sz[200];
        std::snprintf(sz, sizeof sz, "BattenCC_%d=%g,%g,30,%g,35,70,%g,40,%g,%g,%g\n", n, dFrom, dTo, dFirst,
                      dSecond, dWidth, dEndGap, dSpacing);
        return sz;
    }
    // The count in the file comes from the number of lines, so callers number their rules from 1
    // without gaps. An empty list still writes a file, with a count of 0.
    void WriteRules(const std::vector<std::string>& aLines)
    {
        std::string s = "[Bracing]\nNoBattens=" + std::to_string(aLines.size()) + "\n";
        for (const auto& l : aLines)
            s += l;
        WriteDesignFile(s);
    }
    // The plan x of every batten, in the order they were laid.
    std::vector<double> BattenXs()
    {
        std::vector<double> a;
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            a.push_back(Brace(i)->m_ptStart.x);
        return a;
    }
    // Rules are measured from the design origin of the carrying truss.
    double OriginX()
    {
        CGPoint o;
        m_trusses.front()->GetDesignOrigin(o, 1, -1);
        return o.x;
    }
    // A failed size check leaves just this helper and not the calling test, so a test that goes on
    // to index the battens has to check for itself that there are some.
    static void ExpectNear(const std::vector<double>& aActual, const std::vector<double>& aExpected)
    {
        ASSERT_EQ(aActual.size(), aExpected.size());
        for (size_t i = 0; i < aActual.size(); ++i)
            EXPECT_NEAR(aActual[i], aExpected[i], 1e-6) << i;
    }
    std::unique_ptr<CRRoofPlane> m_pPlane;
};
} // namespace

TEST_F(BattenGeneratorTest, EvenSpacingFillsTheSpanUpToTheEndGap)
{
    AddTrusses({0, 600, 1200, 1800}, 0, 6000);
    // First batten 100 up, end gap 200: 2400 and then 2500 left to fill.
    struct Case
    {
        double dRun;
        std::vector<double> aX;
    } aCases[] = {{2700, {100, 700, 1300, 1900, 2500}}, {2800, {100, 600, 1100, 1600, 2100, 2600}}};
    // 2400 divides into four steps of exactly 600. For 2500 four steps would be 625, above the
    // given spacing, so it takes five of 500.
    for (const Case& c : aCases)
    {
        WriteRules({Batten(1, 0, 6000, 100, 0, 200, 600)});
        CRRoofSurface* pSurface = AddRectangle(c.dRun);
        CRBattenGenerator gen(&m_doc, m_group);
        gen.vGenerate(pSurface);
        ExpectNear(BattenXs(), c.aX);
        ASSERT_FALSE(BattenXs().empty());
        const CRBrace* p = Brace(0);
        EXPECT_EQ(p->nGetType(), BRACE_BATTEN);
        EXPECT_EQ(p->m_dWidth, 70) << "the first batten has its own size";
        EXPECT_EQ(p->m_dDepth, 35);
        EXPECT_EQ(Brace(1)->m_dWidth, 50);
        EXPECT_EQ(Brace(1)->m_dDepth, 40);
        // The absolute value leaves open which end of the batten is its start.
        EXPECT_NEAR(std::fabs(p->m_ptEnd.y - p->m_ptStart.y), 3000, 1e-6) << "across the whole surface";
        EXPECT_FALSE(p->bIsManual());
        EXPECT_EQ(p->nGetLevel(), 1);
        EXPECT_NEAR(p->m_dSlope, 30, 1e-9);
        // Without this the second case would find the first case's battens still in the array, and
        // Brace(0) would be one of them.
        vDeleteBraces();
    }
}

TEST_F(BattenGeneratorTest, FixedSpacingStepsOnFromTheSecondBattenWhileShortOfTheUsableLength)
{
    AddTrusses({0, 600}, 0, 6000);
    // Usable length 2000 - 50 - 1 = 1949.
    WriteRules({Batten(1, 0, 6000, 100, 200, 0, -350)});
    CRBattenGenerator gen(&m_doc, m_group);
    gen.vGenerate(AddRectangle(2000));
    // The second batten lies 200 above the first, at 300, and the step of 350 counts from there:
    // 650, 1000, 1350, 1700. The next would be 2050, past 1949.
    ExpectNear(BattenXs(), {100, 300, 650, 1000, 1350, 1700});
}

TEST_F(BattenGeneratorTest, BattensClimbTheSlopeAndSitOnTheSurface)
{
    AddTrusses({0, 600}, 0, 6000);
    WriteRules({Batten(1, 0, 6000, 100, 0, 0, -1000)});
    const double c30 = std::cos(30 * kvdeg::kRadPerDeg);
    // A run of 3000 in plan is 3464 up the slope: battens at 100 and 1100
    // and 2100 and 3100 along it, and none beyond 3464 - 51.
    CRBattenGenerator gen(&m_doc, m_group);
    gen.vGenerate(AddRectangle(3000, 30));
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 4);
    for (INT_PTR i = 0; i < 4; ++i)
    {
        // For i = 1 the distance is 1100 along the slope: x is 1100 times cos 30, about 952.6, and
        // z is 550 plus 20 / cos 30, about 573.1. The half depth is divided by the cosine because
        // it stands square to the roof but is measured vertically here.
        const double dAlong = 100.0 + 1000.0 * i;
        const CRBrace* p = Brace(i);
        // Along the slope from the eave, back into plan.
        EXPECT_NEAR(p->m_ptStart.x, dAlong * c30, 1e-6) << i;
        const double dDepth = i == 0 ? 35.0 : 40.0;
        EXPECT_NEAR(p->m_ptStart.z, dAlong * 0.5 + dDepth / 2 / c30, 1e-6) << "half the depth above the roof";
        EXPECT_NEAR(p->m_ptEnd.z, p->m_ptStart.z, 1e-6);
    }
}

TEST_F(BattenGeneratorTest, TheRuleWhoseRangeHoldsTheMiddleOfTheSpanWinsOverTheFirst)
{
    AddTrusses({0, 600}, 0, 6000);
    const double o = OriginX();
    // The span's middle lies 1000 from the eave; the ranges count from the
    // truss's design origin.
    WriteRules({Batten(1, 0 - o, 500 - o, 100, 0, 0, -300), Batten(2, 5000 - o, 900 - o, 250, 0, 0, -1000)});
    // Subtracting the origin turns distances from the eave into the rule's own measure. Rule 1
    // covers 0 to 500 and misses the middle at 1000. Rule 2 is written backwards, 5000 to 900, and
    // still holds it, so its 250 and its fixed step of 1000 give 250 and 1250.
    CRBattenGenerator gen(&m_doc, m_group);
    gen.vGenerate(AddRectangle(2000));
    ExpectNear(BattenXs(), {250, 1250});
}

TEST_F(BattenGeneratorTest, RulesOutsideTheMiddleChooseTheNearestEndOnlyBeyondAllRanges)
{
    AddTrusses({0});
    CRBattenGenerator gen(&m_doc, m_group);
    // Value 3, the distance of the first batten, serves as a label here that shows which rule was
    // picked.
    auto Rule = [](double dFrom, double dTo, double dFirst) {
        CRBattenAlgorithm r;
        r.m_adValues[0] = dFrom;
        r.m_adValues[1] = dTo;
        r.m_adValues[3] = dFirst;
        return r;
    };
    // The ranges are out of order and the first is reversed, so picking may rely neither on sorted
    // rules nor on from being below to.
    gen.m_aRules.Add(Rule(3000, 2000, 1));
    gen.m_aRules.Add(Rule(5000, 6000, 2));
    gen.m_aRules.Add(Rule(1500, 1800, 3));
    struct Case
    {
        double dMiddle;
        double dFirst; // 0: none
    } aCases[] = {{1000, 3}, {1500, 3}, {2500, 1}, {5500, 2}, {7000, 2}, {4000, 0}, {1900, 0}};
    // 1500 shows that a range includes its end. 1000 lies below the lowest end, 1500, and takes
    // rule 3; 7000 lies above the highest, 6000, and takes rule 2. 1900 and 4000 lie in gaps
    // between ranges, where no rule is taken even though one is near.
    for (const Case& c : aCases)
    {
        CRBattenAlgorithm rule;
        const CGLine span(CGPoint(c.dMiddle - 100, 0, 0), CGPoint(c.dMiddle + 100, 0, 0));
        const bool bFound = gen.bPickRule(span, m_trusses.front().get(), rule);
        EXPECT_EQ(bFound, c.dFirst != 0) << c.dMiddle;
        if (bFound)
            EXPECT_EQ(rule.dFirst(), c.dFirst) << c.dMiddle;
    }
    gen.m_aRules.RemoveAll();
    CRBattenAlgorithm rule;
    EXPECT_FALSE(gen.bPickRule(CGLine(), m_trusses.front().get(), rule)) << "no rules";
}

TEST_F(BattenGeneratorTest, ABattenCutByANotchInTheOutlineGivesTwoBattens)
{
    // A notch from the top edge down to x = 1000 between y 1200 and 1800.
    CRRoofSurface* pSurface = AddSurface(
        {{0, 3000, 0}, {0, 0, 0}, {3000, 0, 0}, {3000, 1200, 0}, {1000, 1200, 0}, {1000, 1800, 0}, {3000, 1800, 0},
         {3000, 3000, 0}});
    // The line runs from y = -500 to 2000. The part below 0 is outside, 0 to 1200 is inside, the
    // notch takes 1200 to 1800, and 200 remain up to 2000.
    EXPECT_NEAR(CRBattenGenerator::dGetLengthInside(pSurface->pGetPolygon(), CGLine(CGPoint(1500, -500, 0), CGPoint(1500, 2000, 0))),
                1200 + 200, 1e-9);
    CRBattenGenerator gen(&m_doc, m_group);
    CArray<CGLine, const CGLine&> aLines;
    // The point only fixes where the batten line passes; its direction of 90 runs along y. The
    // line meets the outline at 0, 1200, 1800 and 3000, and each pair of crossings in turn makes
    // one batten.
    gen.vGetBattenLines(pSurface, CGPoint(1500, 100, 0), 90.0, aLines);
    ASSERT_EQ(aLines.GetSize(), 2);
    EXPECT_NEAR(aLines[0].m_ptStart.y, 0, 1e-9);
    EXPECT_NEAR(aLines[0].m_ptEnd.y, 1200, 1e-9);
    EXPECT_NEAR(aLines[1].m_ptStart.y, 1800, 1e-9);
    EXPECT_NEAR(aLines[1].m_ptEnd.y, 3000, 1e-9);
    aLines.RemoveAll();
    gen.vGetBattenLines(pSurface, CGPoint(500, 100, 0), 90.0, aLines);
    EXPECT_EQ(aLines.GetSize(), 1) << "below the notch the batten runs through";
    aLines.RemoveAll();
    // Through two corners: each is met by two edges and counts once.
    gen.vGetBattenLines(pSurface, CGPoint(0, 0, 0), 45.0, aLines);
    // The diagonal meets the corner at 0, the notch at 1200 and 1800, and the corner at 3000.
    // Counting a corner twice would pair 0 with 0 and 1200 with 1800, and so lay the batten in the
    // notch.
    ASSERT_EQ(aLines.GetSize(), 2);
    EXPECT_NEAR(aLines[0].m_ptStart.x, 0, 1e-9);
    EXPECT_NEAR(aLines[0].m_ptEnd.x, 1200, 1e-9);
    EXPECT_NEAR(aLines[1].m_ptEnd.x, 3000, 1e-9);
}

TEST_F(BattenGeneratorTest, OnlyATrussReachingAtLeast100IntoTheSurfaceCarriesIt)
{
    WriteRules({Batten(1, -100000, 100000, 10, 0, 0, -20)});
    for (double dInside : {90.0, 100.0})
    {
        // The trusses end with m_trusses, so the group and the document's array, which still point
        // at them, must be emptied before new ones are added.
        m_trusses.clear();
        m_group.RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        AddTrusses({600}, -6000, 0);
        CGLine extent;
        m_trusses.front()->GetExtentLine(extent);
        // The surface is placed from the truss's real extent, so exactly 90 or 100 of the truss
        // lies over it. 100 itself is enough.
        const double dOver = extent.m_ptEnd.x;
        CRRoofSurface* pSurface = AddSurface({{dOver - dInside, 3000, 0}, {dOver - dInside, 0, 0}, {dOver + 2000, 0, 0}, {dOver + 2000, 3000, 0}});
        CRBattenGenerator gen(&m_doc, m_group);
        // The eave runs towards -y, direction 270, and the slope lies 90 further on, so the group
        // is looked up at 360.
        EXPECT_EQ(gen.pFindCarryingTruss(gen.pFindGroup(90.0 + 270.0), pSurface) != nullptr, dInside >= 100)
            << dInside;
    }
}

TEST_F(BattenGeneratorTest, NoParallelTrussesNoRulesOrNoDesignFileLayNothing)
{
    AddTrusses({0, 600}, 0, 6000);
    {
        // The trusses run along the eave, not up the slope.
        CRRoofSurface* pSurface = AddSurface({{0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}, {0, 3000, 0}});
        // The outline now begins with the edge along x, which makes that edge the eave. The rule's
        // range is wide enough to hold any span here, so the missing battens come from the
        // direction of the trusses.
        WriteRules({Batten(1, -100000, 100000, 10, 0, 0, -200)});
        CRBattenGenerator gen(&m_doc, m_group);
        gen.vGenerate(pSurface);
        EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);
    }
    {
        // Here the surface suits the trusses and the design file exists, but it holds no rules.
        WriteRules({});
        CRBattenGenerator gen(&m_doc, m_group);
        gen.vGenerate(AddRectangle(3000));
        EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);
    }
}

TEST_F(BattenGeneratorTest, LocationsAlongALineAreThoseWhoseFootFallsWithinIt)
{
    AddTrusses({0, 600}, 0, 6000);
    WriteRules({Batten(1, -100000, 100000, 100, 0, 0, -500)});
    CRRoofSurface* pSurface = AddRectangle(3000);
    CRBattenGenerator gen(&m_doc, m_group);
    CGCArray<CRBraceBatten> aFound;
    gen.vGetBattenPointsAlong(pSurface, CGLine(CGPoint(500, 0, 0), CGPoint(1700, 0, 0)), aFound);
    std::vector<double> aX;
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
    {
        aX.push_back(aFound[i]->ptPos.x);
        // The direction is expected as the plain sum, 360, and not reduced to 0.
        EXPECT_EQ(aFound[i]->dDirection, 270.0 + 90.0);
        EXPECT_EQ(aFound[i]->nLevel, 1);
    }
    // The rule puts battens at 100, 600, 1100, 1600 and so on up the surface. The line covers x
    // from 500 to 1700, which leaves the middle three.
    ExpectNear(aX, {600, 1100, 1600});
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0) << "the locations alone, no battens";
}

TEST_F(BattenGeneratorTest, AutomaticBracingLaysBattensOnRoofSurfacesOnlyWhenBattensAreOn)
{
    AddTrusses({0, 600}, 0, 6000);
    WriteRules({Batten(1, -100000, 100000, 100, 0, 0, -1000)});
    CRRoofSurface* pSurface = AddRectangle(2000);
    m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    // With each type switched off first, the braces counted below can only be battens.
    for (int n = 0; n < nBraceTypes; ++n)
        m_doc.pGetBraceSettings()->vSetAuto(n, false);
    for (bool bOn : {false, true})
    {
        m_doc.pGetBraceSettings()->vSetAuto(BRACE_BATTEN, bOn);
        ASSERT_EQ(bIsBraceTypeActive(&m_doc, BRACE_BATTEN), bOn);
        CRTrussAr aTrusses;
        aTrusses.Append(m_group);
        vGenerateBracing(&m_doc, aTrusses);
        EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), bOn ? 2 : 0) << "battens at 100 and 1100";
    }
    pSurface->m_nSurfaceKind = CRRoofSurface::KIND_CEILING;
    // The battens of the last pass must go first, or the count of 0 would not show that none were
    // laid. The batten setting stays on, so the surface kind alone makes the difference.
    vDeleteBraces();
    CRTrussAr aTrusses;
    aTrusses.Append(m_group);
    vGenerateBracing(&m_doc, aTrusses);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0) << "a ceiling gets no battens";
    // The fixture owns the plane, so the document has to let go of it before the teardown destroys
    // it.
    m_doc.pGetRoofPlaneAr()->RemoveAll();
}
