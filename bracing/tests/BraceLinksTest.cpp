// What a brace does with the lines around it: slopes, splitting, trimming,
// the plywood corners, and the bracing's angle and point-list helpers.
#include "bracing/tests/BraceTestSupport.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "truss/Truss.h"

#include <memory>

namespace
{
// Builds braces from a type and bare points, calls one operation, and compares the ends, slope,
// mark or links it leaves with values worked out by hand. The fixture adds nothing to
// BraceDocTest, whose m_doc serves the calls that need a document. Most braces are locals that
// never enter m_doc; the split brace is added to it, because splitting changes the document's
// brace list. The free helpers for angles, points and lines get plain numbers and no fixture
// state.
class BraceLinksTest : public BraceDocTest
{
};
} // namespace

TEST_F(BraceLinksTest, SlopesFoldUnlessTheBraceRunsAcrossAndLongitudinalsTakeTheirRow)
{
    // A rafter's slope folds by half turns into 0 up to, but not including, 180: -30 + 180 = 150,
    // and 540 - 3 * 180 = 0.
    CRBrace rafter(BRACE_RAFTER, CGPoint(0, 0), CGPoint(1000, 0));
    rafter.vSetSlope(-30, 1);
    EXPECT_EQ(rafter.m_dSlope, 150);
    rafter.vSetSlope(540, 1);
    EXPECT_EQ(rafter.m_dSlope, 0);

    // A longitudinal keeps the sign of its slope, and the second argument, its level, picks the
    // mark: 1 gives R/L and 2 gives C/L.
    CRBrace longitudinal(BRACE_LONGITUDINAL, CGPoint(0, 0), CGPoint(1000, 0));
    longitudinal.vSetSlope(-30, 1);
    EXPECT_EQ(longitudinal.m_dSlope, -30);
    EXPECT_EQ(longitudinal.m_strMark, "R/L");
    longitudinal.vSetSlope(0, 2);
    EXPECT_EQ(longitudinal.m_strMark, "C/L");
    longitudinal.vSetSlope(0, 3);
    EXPECT_EQ(longitudinal.m_strMark, "C/L") << "both levels keep what it has";
    EXPECT_EQ(longitudinal.nGetLevel(), 3);
}

TEST_F(BraceLinksTest, SplittingASlopingBraceMeetsAtTheInterpolatedHeight)
{
    // The cut at x = 400 is 40% of the run, so both halves must meet at z = 0.4 * 500 = 200. With
    // true the original keeps the start part and the returned brace gets the rest, along with the
    // layer.
    auto* pBrace = new CRBrace(BRACE_RAFTER, CGPoint(0, 0, 0), CGPoint(1000, 0, 500));
    pBrace->vAdd(&m_doc);
    pBrace->vSetLayer(3);
    CRBrace* pCopy = pBrace->pSplitAt(&m_doc, CGPoint(400, 30), true);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 2);
    EXPECT_NEAR(pBrace->m_ptEnd.x, 400, 1e-9);
    EXPECT_NEAR(pBrace->m_ptEnd.z, 200, 1e-9);
    EXPECT_NEAR(pCopy->m_ptStart.z, 200, 1e-9);
    EXPECT_NEAR(pCopy->m_ptEnd.x, 1000, 1e-9);
    EXPECT_EQ(pCopy->nGetLayer(), 3);

    // With false the roles swap: of the 0 to 400 left by the first split, the original keeps 100
    // to 400 and the returned brace gets 0 to 100.
    CRBrace* pOther = pBrace->pSplitAt(&m_doc, CGPoint(100, 0), false);
    EXPECT_NEAR(pBrace->m_ptStart.x, 100, 1e-9);
    EXPECT_NEAR(pOther->m_ptEnd.x, 100, 1e-9);
    EXPECT_NEAR(pOther->m_ptStart.x, 0, 1e-9);
}

TEST_F(BraceLinksTest, TrimmingMovesTheEndOnTheOtherSideOrTheNearerOne)
{
    CRTruss truss;
    // nSide 1 keeps the left of the cutting line and 0 the right. The result is 2 when the end
    // moved and 3 when the start did. With both ends on one side the brace is lengthened: a cut at
    // 1200 is 200 from the end but 1200 from the start, so the end moves.
    struct Case { const char* pszName; double xCut; int nSide; int nResult; double xStart, xEnd; } aCases[] = {
        {"crossing, keep the left side", 600, 1, 2, 0, 600},
        {"crossing, keep the right side", 600, 0, 3, 600, 1000},
        {"both on one side: the nearer end", 1200, 1, 2, 0, 1200},
        {"both on one side, near the start", -300, 1, 3, -300, 1000},
    };
    for (const Case& c : aCases)
    {
        // Trimming changes the ends and the links, so each case needs a new brace.
        CRBrace brace(BRACE_RAFTER, CGPoint(0, 0, 0), CGPoint(1000, 0, 100));
        brace.m_apTruss[0] = brace.m_apTruss[1] = &truss;
        brace.m_abLinked[0] = brace.m_abLinked[1] = true;
        // The cutting line runs up the y axis: its left side is to the west.
        const int nResult = brace.nTrimToLine(CGPoint(c.xCut, 0), 90, c.nSide);
        EXPECT_EQ(nResult, c.nResult) << c.pszName;
        EXPECT_NEAR(brace.m_ptStart.x, c.xStart, 1e-9) << c.pszName;
        EXPECT_NEAR(brace.m_ptEnd.x, c.xEnd, 1e-9) << c.pszName;
        // Turns the result into an end index: 3 is the start, index 0, and 2 is the end, index 1.
        const int nMoved = nResult == 3 ? 0 : 1;
        EXPECT_FALSE(brace.bIsLinked(nMoved)) << c.pszName << ": a moved linked end is free";
        EXPECT_EQ(brace.pGetTruss(nMoved), nullptr) << c.pszName;
        EXPECT_TRUE(brace.bIsLinked(1 - nMoved)) << c.pszName;
    }
    CRBrace brace(BRACE_RAFTER, CGPoint(0, 0, 0), CGPoint(1000, 0, 100));
    // The rise is 100 in 1000, so lengthening to 1200 gives 100 * 1200 / 1000 = 120.
    brace.nTrimToLine(CGPoint(1200, 0), 90, 1);
    EXPECT_NEAR(brace.m_ptEnd.z, 120, 1e-9) << "the height follows the slope from the fixed end";
    EXPECT_EQ(brace.nTrimToLine(CGPoint(0, 50), 0, 1), 1) << "a parallel line cuts nothing";
}

TEST_F(BraceLinksTest, PlywoodCornersFollowTheSheetWidthAtItsRotation)
{
    // Corners 3 and 4 lie across from the end and the start. The width of 1200 turned by 60
    // degrees covers 1200 * cos 60 = 600 in plan, which replaces the 1000 given here.
    CRBrace sheet(BRACE_PLYWOOD_CEILING, CGPoint(0, 0), CGPoint(2400, 0), CGPoint(2400, 1000), CGPoint(0, 1000));
    sheet.vSetSize(1200, 9);
    sheet.vSetRotation(60);
    sheet.vUpdatePlywoodCorners();
    EXPECT_NEAR(sheet.m_ptCorner4.y, 600, 1e-6);
    EXPECT_NEAR(sheet.m_ptCorner3.y, 600, 1e-6);
    EXPECT_NEAR(sheet.m_ptCorner3.x, 2400, 1e-6);
}

TEST_F(BraceLinksTest, AngleAndPointListHelpers)
{
    // Only whole turns come off and the sign stays: 725 - 720 = 5, while -200 and a full 360 are
    // left as they are.
    struct Norm { double a, r; };
    for (const Norm& n : {Norm{370, 10}, Norm{-370, -10}, Norm{360, 360}, Norm{-200, -200}, Norm{725, 5}})
        EXPECT_NEAR(dNormalizeAngle(n.a), n.r, 1e-9) << n.a;
    EXPECT_NEAR(dAsinDeg(0.5), 30, 1e-9);
    // A sine above 1 has no angle, and the helper answers 0 instead of NaN.
    EXPECT_EQ(dAsinDeg(1.5), 0);
    struct Readable { double a, r; };
    for (const Readable& r : {Readable{90, 90}, Readable{270, 90}, Readable{180, 0}, Readable{200, 20},
                              Readable{45, 45}})
        EXPECT_NEAR(dReadableAngle(r.a), r.r, 1e-9) << r.a;

    // Stations are stepped off from the end of the line back to its start. A spacing of 400 gives
    // 1000 and 600; the next, 200, is left out as too near the start, so the last gap is 600.
    struct Divide { double dSpacing; std::vector<double> aStations; };
    for (const Divide& d : {Divide{400, {1000, 600, 0}}, Divide{600, {1000, 400, 0}}, Divide{300, {1000, 700, 400, 0}}})
    {
        CGPointArray aPnts;
        vDividePnts(CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 100)), d.dSpacing, aPnts);
        ASSERT_EQ((size_t)aPnts.GetSize(), d.aStations.size()) << d.dSpacing;
        for (size_t i = 0; i < d.aStations.size(); ++i)
        {
            EXPECT_NEAR(aPnts[(INT_PTR)i].x, d.aStations[i], 1e-9) << d.dSpacing;
            EXPECT_NEAR(aPnts[(INT_PTR)i].z, d.aStations[i] / 10, 1e-9) << d.dSpacing;
        }
    }

    CGPointArray aPnts;
    for (double x : {300.0, -100.0, 200.0})
        aPnts.Add(CGPoint(x, 5));
    // Stations are signed, so a point before the start of the line sorts first.
    vSortPntsByStation(aPnts, CGLine(CGPoint(0, 0), CGPoint(10, 0)));
    EXPECT_EQ(aPnts[0].x, -100);
    EXPECT_EQ(aPnts[2].x, 300);

    CArray<CGLine, const CGLine&> aLines;
    aLines.Add(CGLine(CGPoint(10, 0), CGPoint(30, 0)));
    aLines.Add(CGLine(CGPoint(0, 0), CGPoint(2, 0)));
    vSortLinesByMidX(aLines);
    EXPECT_EQ(aLines[0].m_ptEnd.x, 2);

    CObArray aBraces, aFound;
    CRBrace a(BRACE_RAFTER, CGPoint(), CGPoint(1, 0)), b(BRACE_BATTEN, CGPoint(), CGPoint(1, 0)),
        c(BRACE_RAFTER, CGPoint(), CGPoint(1, 0));
    for (CRBrace* p : {&a, &b, &c})
        aBraces.Add(p);
    vCollectBracesOfType(aBraces, BRACE_RAFTER, aFound);
    ASSERT_EQ(aFound.GetSize(), 2);
    EXPECT_EQ(aFound[1], &c);

    CRBrace weighed(BRACE_RAFTER, CGPoint(), CGPoint(2000, 0));
    weighed.vSetSize(100, 50);
    EXPECT_NEAR(weighed.dGetWeight(), 2.0 * 0.1 * 0.05 * 500, 1e-9);

    // Start and end coincide, so the points give no direction; it comes from the linked truss,
    // turned by 90 degrees.
    CRBrace plan(BRACE_RAFTER, CGPoint(5, 5), CGPoint(5, 5));
    CRTruss truss;
    truss.pGetPnt(1)->x = 1000;
    plan.m_apTruss[1] = &truss;
    EXPECT_NEAR(plan.dGetPlanDirection(&m_doc), truss.dGetAngle() - 90, 1e-9);
}

TEST_F(BraceLinksTest, TheBraceAngleIsMeasuredAcrossTheTrusses)
{
    // Trusses running along y: the across direction is x.
    CRTruss truss;
    truss.pGetPnt(1)->y = 10000;
    // The angle is folded into 0 to 90, so (-1000, 1000) gives 45 and not 135. Height counts as
    // well: 1000 across and 1000 up is also 45.
    struct Case { CGPoint ptEnd; double dAngle; } aCases[] = {
        {CGPoint(1000, 1000, 0), 45.0}, {CGPoint(-1000, 1000, 0), 45.0}, {CGPoint(1000, 0, 0), 0.0},
        {CGPoint(1000, 0, 1000), 45.0}, {CGPoint(0, 1000, 0), 90.0}};
    for (const Case& c : aCases)
    {
        double dAngle = -1;
        EXPECT_TRUE(bGetBraceAngle(&m_doc, BRACE_CEILING, &truss, nullptr, CGPoint(0, 0, 0), c.ptEnd, dAngle));
        EXPECT_NEAR(dAngle, c.dAngle, 1e-9) << c.ptEnd.x << "," << c.ptEnd.y << "," << c.ptEnd.z;
    }
    double dAngle = -1, dLength = 0;
    EXPECT_FALSE(bGetBraceAngle(&m_doc, BRACE_CEILING, nullptr, nullptr, CGPoint(0, 0), CGPoint(1, 1), dAngle))
        << "no truss and no roof surface";
    // A truss in either position is enough. The length is that of a 3-4-5 triangle: 300 and 400
    // give 500.
    EXPECT_TRUE(bGetBraceAngleAndLength(&m_doc, BRACE_CEILING, nullptr, &truss, CGPoint(0, 0), CGPoint(300, 400),
                                        dAngle, dLength));
    EXPECT_EQ(dLength, 500);
}
