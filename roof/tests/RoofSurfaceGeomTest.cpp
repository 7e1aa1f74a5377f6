// The geometry of a roof surface: heights above plan points, the base line
// and its codes, the inside test, and the outline and edge lines rebuilt from
// the plane's limit lines.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RID.h"
#include "core/RObAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/SurfaceLineRay.h"
#include "roof/RSurfaceGeom.h"
#include "roof/TanDeg.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/tests/ClosedPlane.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace kvroofgeomtest
{

// A plane whose closed chain runs through the given corners, in the active
// document; the surface rests its base on the first limit line.
struct SurfaceGeomFixture : public ::testing::Test
{
    // Created anew with the fixture for each test, so planes added in one test are gone in the
    // next and the indices into the document's plane array start at 0.
    CKapDoc doc;

    // The document is forced active because some calls under test, such as pGetSurfaceLineByRay,
    // take no document argument and have to find it by themselves.
    void SetUp() override { vSetForcedDoc(&doc); }
    // Cleared before the fixture's doc is destroyed, so the forced pointer does not outlive the
    // document it points at.
    void TearDown() override { vSetForcedDoc(nullptr); }

    // The plane is manual unless bAutomatic is 1. Tests that want several surfaces on one plane
    // pass 1, since a manual plane refuses a second one from pCreateSurfaceAt.
    CRRoofPlane* pAddPlane(const std::vector<CGPoint>& aCorners, int bAutomatic = 0)
    {
        return pAddClosedPlane(doc, aCorners, bAutomatic);
    }
    CRRoofSurface* pAddSurface(CRRoofPlane* pPlane, double dPitch, double dHeight)
    {
        auto* pSurface = new CRRoofSurface(pPlane, &doc);
        // The plane takes the surface before the base points are set, so the surface already
        // belongs to the plane whose limit line it is then tied to.
        pPlane->vTakeSurface(pSurface);
        CRPlaneLimitLine* pBase = pPlane->m_LimitArea.pGetLine(0);
        pSurface->vSetAngle(dPitch);
        pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = dHeight;
        pSurface->vSetBase1(pBase->m_Pnt1, pBase);
        pSurface->vSetBase2(pBase->m_Pnt2, pBase);
        return pSurface;
    }
    // Corners run counter-clockwise from the lower left, which fixes the limit lines' indices: 0
    // is the bottom, 1 the right, 2 the top and 3 the left edge. Tests pick lines by these
    // numbers.
    static std::vector<CGPoint> aSquare(double x0, double y0, double dSize)
    {
        return {{x0, y0}, {x0 + dSize, y0}, {x0 + dSize, y0 + dSize}, {x0, y0 + dSize}};
    }
};

// A bare surface with a base line and heights, outside any plane.
CRRoofSurface* pBareSurface(CKapDoc& doc, double dPitch, double h1, double h2, const CGPoint& b1, const CGPoint& b2)
{
    // With no parent plane, nothing else takes the surface over, so the caller owns it and wraps
    // it in a unique_ptr. The fields are written directly instead of through vSetBase1 and
    // vSetBase2, which want a limit line; a test that needs a base code sets it itself.
    auto* pSurface = new CRRoofSurface(nullptr, &doc);
    pSurface->m_dPlaneAngle = dPitch;
    pSurface->m_dHeightBase1 = h1;
    pSurface->m_dHeightBase2 = h2;
    pSurface->m_Base1Pnt = b1;
    pSurface->m_Base2Pnt = b2;
    return pSurface;
}

// The height is the base height at the point's foot on the base, plus tan(pitch) times the
// distance from the base, taken positive to the left and negative to the right. For the first
// case: 2500 + 0.57735 * 1000 = 3077.35.
TEST_F(SurfaceGeomFixture, TheRoofHeightRisesLeftOfTheBaseAndFollowsASlopingBase)
{
    // In the last case the base runs towards negative y, so its left side is positive x: the point
    // lies 2000 to the left, and at 45 degrees that gives 1000 + 2000 = 3000. In the fourth case
    // the base gains 1000 over 10000, so 15000 along it gives 2500 + 1500 = 4000.
    struct Case
    {
        const char* pszName;
        double dPitch, h1, h2;
        CGPoint b2, p;
        double dExpected;
    } aCases[] = {
        {"left of a level base rises", 30.0, 2500.0, 2500.0, {10000, 0}, {5000, 1000}, 3077.350269},
        {"right of a level base falls", 30.0, 2500.0, 2500.0, {10000, 0}, {5000, -1000}, 1922.649731},
        {"on a sloping base halfway", 30.0, 2500.0, 3500.0, {10000, 0}, {5000, 0}, 3000.0},
        {"beyond the base end the slope continues", 0.0, 2500.0, 3500.0, {10000, 0}, {15000, 0}, 4000.0},
        {"a base running down the y axis", 45.0, 1000.0, 1000.0, {0, -10000}, {2000, -3000}, 3000.0},
    };
    for (const Case& c : aCases)
    {
        std::unique_ptr<CRRoofSurface> pSurface(pBareSurface(doc, c.dPitch, c.h1, c.h2, CGPoint(0, 0), c.b2));
        CGPoint p = c.p;
        pSurface->GetSurfacePnt(p);
        EXPECT_NEAR(p.z, c.dExpected, 0.001) << c.pszName;
        // Compared exactly, since the call may write z but must leave the plan position alone.
        EXPECT_EQ(p.x, c.p.x) << c.pszName;
    }
}

// Neither surface has one height above a plan point: at 90 degrees the tangent has no bound, and a
// rise without length makes the base itself plumb.
TEST_F(SurfaceGeomFixture, AVerticalBaseOrAPlumbPitchLeavesThePointAsItIs)
{
    std::unique_ptr<CRRoofSurface> pPlumb(pBareSurface(doc, 90.0, 2500, 2500, CGPoint(0, 0), CGPoint(10000, 0)));
    // Both ends share one plan point but differ by 1000 in height, so the base's slope angle is 90
    // degrees.
    std::unique_ptr<CRRoofSurface> pVertical(pBareSurface(doc, 30.0, 2500, 3500, CGPoint(0, 0), CGPoint(0, 0)));
    for (CRRoofSurface* pSurface : {pPlumb.get(), pVertical.get()})
    {
        // The odd starting height of 77 shows that z was left untouched; a start of 0 could not be
        // told from a height reset to 0.
        CGPoint p(5000, 1000, 77.0);
        pSurface->GetSurfacePnt(p);
        EXPECT_EQ(p.z, 77.0);
    }
}

// The height above the point worked out whole from base and pitch, every
// term anew, as each height was before the terms were kept.
double dHeightWorkedOutWhole(const CRRoofSurface& s, const CGPoint& p)
{
    // The base is split into its plan length and its rise, from which its slope angle a follows. A
    // rise of 1000 over 10000 gives about 5.71 degrees.
    const double dLength = s.m_Base1Pnt.dDist(s.m_Base2Pnt);
    const double dRise = s.m_dHeightBase2 - s.m_dHeightBase1;
    double a = 0.0;
    // Length and rise both near zero count as a level base with a = 0, so only a real rise without
    // length reads as vertical. The test is negated as a whole so that a length that is no number
    // fails the comparison and goes on into atan2, where it carries through to the height.
    if (!(std::fabs(dLength) < 1e-4 && std::fabs(dRise) < 1e-4))
        a = kvdeg::dNorm360(std::atan2(dRise, dLength) * kvdeg::kDegPerRad);
    // A vertical base or plumb pitch, within 0.005 degrees, hands back the point's own z. This has
    // to come before the tangents below are taken.
    if (kvsurfgeom::bAngleIsZero(a - 90.0, 0.005) || kvsurfgeom::bAngleIsZero(s.m_dPlaneAngle - 90.0, 0.005))
        return p.z;
    const double d = ::dGetAngle(s.m_Base1Pnt, s.m_Base2Pnt);
    CGPoint ptFoot;
    kvsurfgeom::GetFootOnLine(s.m_Base1Pnt, d, p, ptFoot);
    // The signed distance of the foot from base point 1 along the base. It is negative before the
    // start and exceeds the length past the end, so the base's slope carries on beyond both ends.
    const double f = (ptFoot.x - s.m_Base1Pnt.x) * dCosDeg(d) + (ptFoot.y - s.m_Base1Pnt.y) * dSinDeg(d);
    const double zFoot = dTanDeg(a) * f + s.m_dHeightBase1;
    // Cross product of the base direction and the vector to the point: positive on the left,
    // negative on the right. For a base along x from the origin and the point (5000, 1000) it is 1
    // * 1000 - 0 * 5000 = 1000, so the roof rises there.
    const double dLeft = dCosDeg(d) * (p.y - s.m_Base1Pnt.y) - dSinDeg(d) * (p.x - s.m_Base1Pnt.x);
    return dTanDeg(s.m_dPlaneAngle) * (dLeft > 0.0 ? 1.0 : -1.0) * ptFoot.dDist(p) + zFoot;
}

// The terms a cut run keeps give every height to the bit, and lapse as soon
// as the base or pitch they came from changes.
TEST_F(SurfaceGeomFixture, KeptHeightTermsGiveTheWholeWorkingsHeightsAndLapseWithTheirBaseOrPitch)
{
    // With these two values the comparison also covers heights that come out as no number or
    // infinite, where kept terms could easily part from the whole working.
    const double dNan = std::nan(""), dInf = HUGE_VAL;
    struct SCase
    {
        const char* pszName;
        double dPitch, h1, h2;
        CGPoint b1, b2;
    } aCases[] = {
        {"level base", 30.0, 2400, 2400, {0, 0}, {10000, 0}},
        {"sloping, turned base", 37.5, 2000, 2600, {1234.5, -800.25}, {-3000, 7000}},
        {"plumb pitch", 90.0, 2400, 2400, {0, 0}, {5000, 0}},
        {"vertical base", 30.0, 2400, 3400, {0, 0}, {0, 0}},
        {"no base length", 45.0, 2400, 2400, {100, 100}, {100, 100}},
        {"a base end that is no number", 30.0, 2400, 2400, {0, 0}, {dNan, 5}},
        {"a base end at infinity", 30.0, 2400, 2400, {0, 0}, {dInf, 0}},
    };
    // The first point has a z of 7, which shows in the cases where the height is left as it was.
    // The others lie left of, right of and on the bases, very far out, or have a coordinate that
    // is not finite.
    const CGPoint aPnts[] = {{5000, 3000, 7}, {-2500, 1000}, {0, 0}, {1e7, -1e7}, {dNan, 0}, {3, dInf}};
    const auto vExpectWholeHeights = [&](const CRRoofSurface& s, const char* pszWhen) {
        for (const CGPoint& p : aPnts)
        {
            // GetSurfacePnt overwrites z, while the reference working needs the z the point came
            // with, so the call gets a copy.
            CGPoint q = p;
            s.GetSurfacePnt(q);
            const double z = dHeightWorkedOutWhole(s, p);
            // The bytes are compared instead of the values: two results that are no number would
            // be unequal under ==, and 0.0 would pass for -0.0.
            EXPECT_EQ(std::memcmp(&q.z, &z, sizeof(z)), 0) << pszWhen << ": " << q.z << " against " << z;
        }
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CRRoofSurface> pSurface(pBareSurface(doc, c.dPitch, c.h1, c.h2, c.b1, c.b2));
        // The first round runs before vKeepHeightTerms has been called, so it checks the plain
        // path against the reference; the second checks the kept terms while they still hold.
        vExpectWholeHeights(*pSurface, "none kept");
        pSurface->vKeepHeightTerms();
        vExpectWholeHeights(*pSurface, "kept");
        // The field is changed directly, with no call to tell the surface, so the surface has to
        // notice by itself that its terms are out of date. The plumb case turns from 90 to 97
        // degrees here and must stop leaving z as it is.
        pSurface->m_dPlaneAngle += 7.0;
        vExpectWholeHeights(*pSurface, "pitch changed");
        // Terms are kept again before each further change, so that there is something to lapse
        // each time. The changes add up through the round.
        pSurface->vKeepHeightTerms();
        // This raises one base end only. In the case without base length the rise becomes 300, so
        // a base that counted as level is vertical from here on.
        pSurface->m_dHeightBase2 += 300.0;
        vExpectWholeHeights(*pSurface, "base height changed");
        pSurface->vKeepHeightTerms();
        // Moving the start gives the vertical base a plan length of 500 under its rise of 1300, so
        // it becomes an ordinary slope of about 69 degrees.
        pSurface->m_Base1Pnt.y -= 500.0;
        vExpectWholeHeights(*pSurface, "base start moved");
        pSurface->vKeepHeightTerms();
        pSurface->m_Base2Pnt.x += 250.0;
        vExpectWholeHeights(*pSurface, "base end moved");
    }
}

// The outline test that works out the distance to every edge and asks the
// inside test: edges far from the point are now passed over, and a point far
// above or below the outline is not tested at all, which must decide the same.
TEST(InsideOrOn, PassingFarEdgesAndPointsOverDecidesAsTheDistanceToEveryEdgeDoes)
{
    // The reference answer: a point within dTol of an edge counts, the limit included, and
    // otherwise the inside test decides. The modulo joins the last corner to the first. An empty
    // outline holds no point.
    const auto bWhole = [](const CGPointArray& a, const CGPoint& p, double dTol) {
        const INT_PTR n = a.GetSize();
        if (n == 0)
            return false;
        for (INT_PTR i = 0; i < n; ++i)
            if (dDistPntSegment(p, a[i], a[(i + 1) % n]) <= dTol)
                return true;
        return a.bIsInside(p);
    };
    const double dNan = std::nan(""), dInf = HUGE_VAL;
    // The fixed seed gives the same random numbers on every run, so a failing outline comes up
    // again.
    std::mt19937 rng(70);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Besides plain shapes these hold corners that stress the shortcuts. Near 1e12 neighbouring
    // doubles lie about 0.00012 apart, so small offsets get rounded; a corner that is no number or
    // infinite spoils range comparisons; two equal corners give edges without length.
    std::vector<std::vector<CGPoint>> aOutlines = {
        {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}},
        {{0, 0}, {1e7, 3}, {5e6, 8e6}},
        {{1e12, 1e12}, {1e12 + 700, 1e12}, {1e12, 1e12 + 900}},
        {{0, 0}, {500, 0}, {dNan, 300}, {0, 400}},
        {{0, 0}, {dInf, 0}, {0, 400}},
        {{5, 5}, {5, 5}},
        // Long and nearly level: the inside test's edge tolerance reaches
        // past the ends along the line.
        {{0, 0}, {1e6, 1000}, {0, 1000}},
    };
    // Six outlines of 3 to 8 corners, with coordinates between -3000 and 3000. The corners come in
    // random order, so edges may cross.
    for (int k = 0; k < 6; ++k)
    {
        std::vector<CGPoint> a;
        for (int i = 0; i < 3 + k; ++i)
            a.emplace_back(3000.0 * unit(rng), 3000.0 * unit(rng));
        aOutlines.push_back(a);
    }
    int nNear = 0;
    for (const std::vector<CGPoint>& outline : aOutlines)
    {
        CGPointArray a;
        for (const CGPoint& p : outline)
            a.Add(p);
        // Points that must be answered alike although a coordinate is not finite, and one far away
        // from most of the outlines.
        std::vector<CGPoint> aPnts = {{dNan, 0}, {0, dInf}, {-dInf, 5}, {1e9, 1e9}};
        // Beside each corner and edge middle, within and just beyond the
        // tolerances in x and in y.
        for (size_t i = 0; i < outline.size(); ++i)
        {
            const CGPoint& e1 = outline[i];
            const CGPoint& e2 = outline[(i + 1) % outline.size()];
            // The offsets straddle the two tolerances tried below: 0.049 and 0.0501 lie around
            // 0.05, 0.4999 and 0.5001 around 0.5. The direction (0.6, 0.8) has length 1, so the
            // slanted point is also d away from the corner or edge middle.
            for (const CGPoint& c : {e1, CGPoint((e1.x + e2.x) / 2, (e1.y + e2.y) / 2)})
                for (double d : {0.0, 0.049, 0.0501, 0.3, 0.4999, 0.5, 0.5001, 0.7, 5.0})
                    for (const CGPoint& dir : {CGPoint(1, 0), CGPoint(-1, 0), CGPoint(0, 1), CGPoint(0, -1),
                                               CGPoint(0.6, 0.8)})
                        aPnts.emplace_back(c.x + d * dir.x, c.y + d * dir.y);
            // Along the edge's line beyond its ends, and far above and below.
            for (double t : {-0.0011, -0.0009, 1.0009, 1.0011})
                aPnts.emplace_back(e1.x + t * (e2.x - e1.x), e1.y + t * (e2.y - e1.y));
            for (double d : {-1e6, -1.0, 1.0, 1e6})
                aPnts.emplace_back(e1.x, e1.y + d);
        }
        for (const CGPoint& p : aPnts)
            for (double dTol : {0.05, 0.5})
            {
                // Each point is tried with both tolerances, so one lying 0.3 outside an edge has
                // to be refused at 0.05 and taken at 0.5.
                const bool bExpected = bWhole(a, p, dTol);
                nNear += bExpected ? 1 : 0;
                EXPECT_EQ(kvsurfgeom::bInsideOrOn(a, p, dTol), bExpected) << p.x << ", " << p.y << " within " << dTol;
            }
    }
    // Equal answers would prove little if both sides said no throughout, so a fair number of the
    // points must really count as on or in.
    EXPECT_GT(nNear, 100) << "points on or in the outlines";
}

// The return value says whether the base code is 1, 2 or 3; the point is written either way. A
// caller must therefore go by the return value and not by whether the point has changed.
TEST_F(SurfaceGeomFixture, BasePointTwoCountsOnlyOnAStartEndOrMidpointButIsAlwaysFilled)
{
    std::unique_ptr<CRRoofSurface> pSurface(pBareSurface(doc, 30, 2500, 3100, CGPoint(0, 0), CGPoint(4000, 0)));
    const struct
    {
        short nCode;
        bool bExpected;
    } aCases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {0, false}, {-1, false}};
    for (const auto& c : aCases)
    {
        pSurface->m_nBase2 = c.nCode;
        CGPoint p;
        EXPECT_EQ(pSurface->bGetBase2Pnt(p), c.bExpected) << c.nCode;
        EXPECT_EQ(p.x, 4000.0);
        EXPECT_EQ(p.z, 3100.0);
    }
    // The index counts from 0: 1 reads the second base height, 3100, while 2 is out of range and
    // reads 0. Setting through index 5 returns 5 and leaves the first height at 2500.
    EXPECT_EQ(pSurface->dGetBaseHeight(1), 3100.0);
    EXPECT_EQ(pSurface->dGetBaseHeight(2), 0.0);
    EXPECT_EQ(pSurface->vSetBaseHeight(5, 1.0), 5);
    EXPECT_EQ(pSurface->m_dHeightBase1, 2500.0);
    // The ends stand at 2500 and 3100, so the base is sloped and the surface is not flat.
    EXPECT_TRUE(pSurface->bHasSlopedBase());
    EXPECT_FALSE(pSurface->bIsFlat());
}

TEST_F(SurfaceGeomFixture, SettingTheHeightAtAPointLevelsTheBaseThroughIt)
{
    std::unique_ptr<CRRoofSurface> pSurface(pBareSurface(doc, 30, 2500, 3500, CGPoint(0, 0), CGPoint(10000, 0)));
    // The point lies 2000 left of the base, where a 30 degree pitch adds 1154.70, so both base
    // heights must become about 2845.30 and the old slope from 2500 to 3500 is given up.
    pSurface->vSetHeightAt(4000.0, CGPoint(3000, 2000));
    EXPECT_EQ(pSurface->m_dHeightBase1, pSurface->m_dHeightBase2);
    EXPECT_TRUE(pSurface->m_bHeightGiven);
    // Another point at the same distance from the base. It reaches 4000 as well only if the base
    // is now level.
    CGPoint p(7000, 2000);
    pSurface->GetSurfacePnt(p);
    EXPECT_NEAR(p.z, 4000.0, 1e-6);
    CGPoint vNormal;
    pSurface->GetNormal(vNormal);
    EXPECT_NEAR(vNormal.dLength(), 1.0, 1e-9);
    // The surface rises towards positive y, so its unit normal leans back towards negative y by
    // sin(30) = 0.5.
    EXPECT_NEAR(vNormal.y, -std::sin(30.0 * M_PI / 180.0), 1e-9);
}

// vUpdate rebuilds the surface's lines from the plane's limit lines: one for each, in chain order,
// with the outline's corners at their starts. Each line keeps a pointer to its limit line, and
// pGetLineOf finds the way back.
TEST_F(SurfaceGeomFixture, UpdatingAManualPlaneGivesOneLinePerLimitLineInOutlineOrder)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000));
    CRRoofSurface* pSurface = pAddSurface(pPlane, 30.0, 2500.0);
    // A stale line on no limit line goes; the lines come out chained.
    auto* pStale = new CRRoofSurfaceLine(pSurface);
    pStale->vSetPnts(CGPoint(1, 1), CGPoint(2, 2.5));
    pSurface->vAppendLine(pStale);
    pSurface->vUpdate();
    ASSERT_EQ(pSurface->nGetLineCount(), 4);
    ASSERT_EQ(pSurface->pGetPolygon().GetSize(), 4);
    for (int i = 0; i < 4; ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        // The modulo also checks that the last line ends where the first begins, so the chain is
        // closed.
        EXPECT_TRUE(pLine->m_Pnt2.bEqual(pSurface->pGetLine((i + 1) % 4)->m_Pnt1)) << i;
        EXPECT_TRUE(pSurface->pGetPolygon()[i].bEqual(pLine->m_Pnt1)) << i;
        ASSERT_NE(pLine->m_pLimitLine, nullptr);
        EXPECT_EQ(pSurface->pGetLineOf(pLine->m_pLimitLine), pLine);
    }
    const int nTop = pSurface->nFindLine(CGPoint(10000, 10000), CGPoint(0, 10000));
    ASSERT_GE(nTop, 0);
    // The top edge lies 10000 from the base, so its height is 2500 + 0.57735 * 10000 = 8273.50.
    EXPECT_NEAR(pSurface->pGetLine(nTop)->m_Pnt1.z, 2500.0 + std::tan(M_PI / 6.0) * 10000.0, 1e-6);
    // Both points are corners of the outline, but no line runs between them: a match needs both
    // ends of one line, and -1 says there is none.
    EXPECT_EQ(pSurface->nFindLine(CGPoint(0, 0), CGPoint(10000, 10000)), -1);
    CGPointArray aEnds;
    pSurface->vGetLinePnts(aEnds);
    // Two end points for each of the four lines; shared corners are not merged.
    EXPECT_EQ(aEnds.GetSize(), 8);
    EXPECT_EQ(pSurface->m_aSymbol1.GetSize(), 5);
}

TEST_F(SurfaceGeomFixture, AnOpenChainOnlyRereadsTheBasePoints)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000));
    CRRoofSurface* pSurface = pAddSurface(pPlane, 30.0, 2500.0);
    CRPlaneLimitLine* pLast = pPlane->m_LimitArea.pGetLine(3);
    // The link is cut from both sides, so neither the next nor the previous pointers lead round
    // the chain any more.
    pLast->m_pNext->vSetPrev(nullptr);
    pLast->vSetNext(nullptr);
    // Base point 2 rests on the end of this line. With the chain open no lines or outline are
    // built, but vUpdate still fetches the new end: x becomes 8000 and z the base height of 2500.
    pPlane->m_LimitArea.pGetLine(0)->vSetPnt2(CGPoint(8000, 0));
    pSurface->vUpdate();
    EXPECT_EQ(pSurface->nGetLineCount(), 0);
    EXPECT_EQ(pSurface->pGetPolygon().GetSize(), 0);
    EXPECT_EQ(pSurface->m_Base2Pnt.x, 8000.0);
    EXPECT_EQ(pSurface->m_Base2Pnt.z, 2500.0);
}

TEST_F(SurfaceGeomFixture, TheInsideTestTakesTheOutlineAndTheLinesWithinTheirTolerance)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000));
    CRRoofSurface* pSurface = pAddSurface(pPlane, 30.0, 2500.0);
    // An empty outline is first built from the plane.
    EXPECT_TRUE(pSurface->bIsInside(CGPoint(5000, 5000)));
    EXPECT_EQ(pSurface->pGetPolygon().GetSize(), 4);
    // The right edge lies at x = 10000. A point 0.04 beyond it still counts and one 0.06 beyond it
    // does not.
    EXPECT_TRUE(pSurface->bIsInside(CGPoint(10000.04, 5000)));
    EXPECT_FALSE(pSurface->bIsInside(CGPoint(10000.06, 5000)));
    // A line reaching past the outline still counts.
    auto* pLine = new CRRoofSurfaceLine(pSurface);
    pLine->vSetPnts(CGPoint(10000, 0), CGPoint(14000, 0));
    pSurface->vAppendLine(pLine);
    // The point is 2000 outside the square but only 0.03 off the appended line, so it is the line
    // alone that lets it count.
    EXPECT_TRUE(pSurface->bIsInside(CGPoint(12000, 0.03)));
    double z = 0.0, dDist = 0.0;
    // On a miss the distance to the nearest line comes back: 300 to the appended line, against
    // 2000 to the square's right edge. On a hit the distance is 0.
    EXPECT_FALSE(pSurface->bGetHeightAt(CGPoint(12000, 300), z, dDist));
    EXPECT_NEAR(dDist, 300.0, 1e-9);
    EXPECT_TRUE(pSurface->bGetHeightAt(CGPoint(5000, 5000), z, dDist));
    EXPECT_EQ(dDist, 0.0);
}

TEST_F(SurfaceGeomFixture, ACrossingSegmentKeepsOnlyItsPartOnTheSurface)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000));
    CRRoofSurface* pSurface = pAddSurface(pPlane, 30.0, 2500.0);
    pSurface->vUpdate();
    CGPointArray aPairs;
    // The segment runs from right to left, yet the pair comes back with x = 0 first and x = 10000
    // second. Callers cannot count on the pair following the direction they passed in.
    ASSERT_TRUE(pSurface->bGetSegmentsInside(CGPoint(12000, 5000), CGPoint(-3000, 5000), aPairs));
    ASSERT_EQ(aPairs.GetSize(), 2);
    EXPECT_NEAR(aPairs[0].x, 0.0, 1e-9);
    EXPECT_NEAR(aPairs[1].x, 10000.0, 1e-9);
    // Emptied before each further call, so that the count checked afterwards belongs to that call
    // alone.
    aPairs.RemoveAll();
    // A segment that lies wholly inside crosses no edge and still gives one pair.
    EXPECT_TRUE(pSurface->bGetSegmentsInside(CGPoint(2000, 3000), CGPoint(4000, 3000), aPairs));
    EXPECT_EQ(aPairs.GetSize(), 2);
    aPairs.RemoveAll();
    EXPECT_FALSE(pSurface->bGetSegmentsInside(CGPoint(12000, 3000), CGPoint(14000, 3000), aPairs));
    CGPoint ptEdge;
    // The point expected is the middle of the base, which runs from (0, 0) to (10000, 0).
    pSurface->GetBaseEdgePnt(ptEdge);
    EXPECT_NEAR(ptEdge.x, 5000.0, 1e-9);
    EXPECT_NEAR(ptEdge.y, 0.0, 1e-9);
    // The square's right edge runs upwards, from (10000, 0) to (10000, 10000). It is asked for
    // here from top to bottom and must be found all the same.
    CGLine segment(CGPoint(10000, 10000), CGPoint(10000, 0));
    EXPECT_TRUE(pSurface->bGetSegmentAt(CGPoint(), segment));
}

// A base point on a corner belongs to two limit lines. The surface prefers the one that runs along
// its base, and the code (1 for the line's start, 2 for its end) and the lines' lists of
// associated surfaces have to change with it.
TEST_F(SurfaceGeomFixture, ABasePointMovesOntoACollinearNeighbourLine)
{
    // The first line is short and continues along the x axis into the second.
    CRRoofPlane* pPlane = pAddPlane({{0, 0}, {3000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CRPlaneLimitLine* pShort = pPlane->m_LimitArea.pGetLine(0);
    CRPlaneLimitLine* pLong = pPlane->m_LimitArea.pGetLine(1);
    CRPlaneLimitLine* pVerge = pPlane->m_LimitArea.pGetLine(2);
    auto* pSurface = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(pSurface);
    // Base point 2 at the start of a verge moves back onto the line that
    // runs along the base.
    pSurface->vSetBase1(pLong->m_Pnt1, pShort);
    // (3000, 0) is the end of the short line, hence code 2.
    EXPECT_EQ(pSurface->m_nBase1, 2);
    // (10000, 0) is the start of the verge and also the end of the long line. The base runs along
    // x, so the point goes to the long line and its code becomes 2 instead of 1.
    pSurface->vSetBase2(pLong->m_Pnt2, pVerge);
    EXPECT_EQ(pSurface->m_pBase1Line, pShort);
    EXPECT_EQ(pSurface->m_pBase2Line, pLong);
    EXPECT_EQ(pSurface->m_nBase2, 2);
    // The verge must drop the surface from its list when the base point leaves it, or it would
    // keep a link to a surface that no longer rests on it.
    EXPECT_EQ(iFindInArray(pVerge->aGetAssociatedSurfaces(), pSurface), -1);
    // Base point 1 at the start of the base's own line moves onto the
    // collinear line before it, which is nearer than the base is long.
    auto* pOther = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(pOther);
    pOther->vSetBase1(pLong->m_Pnt1, pLong);
    EXPECT_EQ(pOther->m_nBase1, 1);
    pOther->vSetBase2(pLong->m_Pnt2, pLong);
    EXPECT_EQ(pOther->m_pBase1Line, pShort);
    EXPECT_EQ(pOther->m_nBase1, 2);
    EXPECT_EQ(pOther->m_pBase2Line, pLong);
    EXPECT_NE(iFindInArray(pShort->aGetAssociatedSurfaces(), pOther), -1);
    EXPECT_NE(iFindInArray(pLong->aGetAssociatedSurfaces(), pOther), -1);
    pSurface->vClearBase2();
    EXPECT_EQ(pSurface->m_nBase2, -1);
    EXPECT_EQ(pSurface->m_pBase2Line, nullptr);
}

TEST_F(SurfaceGeomFixture, LinesFollowAnEditedOutlineAndReferencesToLostLinesAreReleased)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000));
    CRRoofSurface* pSurface = pAddSurface(pPlane, 30.0, 2500.0);
    pSurface->vUpdate();
    // The pointer is kept to show later that the same line object survives the edit, not just a
    // line in the same place.
    CRRoofSurfaceLine* pBaseLine = pSurface->pGetLine(pSurface->nFindLine(CGPoint(0, 0), CGPoint(10000, 0)));
    // The corner (0, 10000) is number 3, counted from 0. A triangle has no such part, so this
    // reference has to lose its target when the lines are matched to the new outline.
    std::unique_ptr<CRID> pRef(pSurface->pGetID(CGPoint(0, 10000)));
    ASSERT_NE(pRef, nullptr);
    ASSERT_EQ(pRef->nGetPart(), 3);
    // A triangle: the base line keeps its line, one edge goes.
    CGPointArray& aOutline = pSurface->pGetPolygon();
    aOutline.RemoveAll();
    aOutline.Add(CGPoint(0, 0));
    aOutline.Add(CGPoint(10000, 0));
    aOutline.Add(CGPoint(5000, 8000));
    pSurface->vSyncLinesToPolygon();
    ASSERT_EQ(pSurface->nGetLineCount(), 3);
    EXPECT_EQ(pSurface->pGetLine(0), pBaseLine);
    EXPECT_TRUE(pSurface->pGetLine(2)->m_Pnt1.bEqual(CGPoint(5000, 8000)));
    // The reference object itself lives on in the test, so it must be emptied rather than left
    // pointing at the surface, and the surface's count must go down with it.
    EXPECT_EQ(pRef->pGetObject(), nullptr);
    EXPECT_EQ(pSurface->nGetRefCount(), 0);
}

// The high square spans x from 2000 to 8000 and y from -1000 to 5000, so it covers the right half
// of the low one, 2000 above it. With m_nUnderlyingLines at 2 the covered parts move to the hidden
// list; at 0 the whole outline stays visible.
TEST_F(SurfaceGeomFixture, AHigherSurfaceHidesTheOutlineBelowItUnlessUnderlyingLinesShow)
{
    CRRoofPlane* pLowPlane = pAddPlane(aSquare(0, 0, 4000));
    CRRoofSurface* pLow = pAddSurface(pLowPlane, 0.0, 1000.0);
    CRRoofPlane* pHighPlane = pAddPlane(aSquare(2000, -1000, 6000));
    CRRoofSurface* pHigh = pAddSurface(pHighPlane, 0.0, 3000.0);
    pLow->vUpdate();
    pHigh->vUpdate();
    pLow->m_nUnderlyingLines = 2;
    pLow->vUpdateVisibleLines();
    double dHidden = 0.0, dVisible = 0.0;
    // The arrays hold points in pairs, one pair for each piece of line, hence the step of two.
    // Lengths are summed because the number of pieces an edge is cut into does not matter here.
    for (INT_PTR i = 0; i + 1 < pLow->m_aHiddenLines.GetSize(); i += 2)
        dHidden += pLow->m_aHiddenLines[i].dDist(pLow->m_aHiddenLines[i + 1]);
    for (INT_PTR i = 0; i + 1 < pLow->m_aVisibleLines.GetSize(); i += 2)
        dVisible += pLow->m_aVisibleLines[i].dDist(pLow->m_aVisibleLines[i + 1]);
    // The right half of the low square: its right edge and half of two edges.
    EXPECT_NEAR(dHidden, 4000.0 + 2000.0 + 2000.0, 1e-6);
    // Visible and hidden parts together must make up the perimeter of 16000, so that no piece is
    // lost or listed twice.
    EXPECT_NEAR(dVisible, 16000.0 - dHidden, 1e-6);
    // The high surface is not hidden by the low one.
    pHigh->m_nUnderlyingLines = 2;
    pHigh->vUpdateVisibleLines();
    EXPECT_EQ(pHigh->m_aHiddenLines.GetSize(), 0);
    pLow->m_nUnderlyingLines = 0;
    pLow->vUpdateVisibleLines();
    // The four edges come back uncut, as eight end points, and what the earlier call put on the
    // hidden list is gone.
    EXPECT_EQ(pLow->m_aVisibleLines.GetSize(), 8);
    EXPECT_EQ(pLow->m_aHiddenLines.GetSize(), 0);
    // A virtual surface is no roof and covers nothing, also when its plane
    // is asked directly.
    pHigh->m_bVirtual = true;
    // A line across the low square that enters the high one at x = 2000. A surface that covers
    // would cut it there; a virtual one must leave the single pair whole.
    CGPointArray aVisible, aHidden;
    aVisible.Add(CGPoint(1000, 2000, 1000));
    aVisible.Add(CGPoint(3000, 2000, 1000));
    pHighPlane->vHideCoveredLinesOfKind(pLow, aVisible, aHidden);
    EXPECT_EQ(aHidden.GetSize(), 0);
    EXPECT_EQ(aVisible.GetSize(), 2);
    pLow->m_nUnderlyingLines = 2;
    pLow->vUpdateVisibleLines();
    EXPECT_EQ(pLow->m_aHiddenLines.GetSize(), 0) << "under a virtual surface only";
}

// Only a surface of the same kind lying more than 5 mm above hides an
// outline part: a touching roof does not, nor a ceiling over a roof.
TEST_F(SurfaceGeomFixture, OnlyASurfaceOfTheSameKindMoreThanFiveMillimetresAboveHidesTheOutline)
{
    struct Case
    {
        const char* szName;
        double dCoverHeight;
        short nCoverKind;
        double dHidden;
    };
    // The low roof lies at 1000, so the limit is at 1005, which itself does not hide. The hidden
    // length is 8000 or nothing: the right edge of 4000 and half of the two edges beside it.
    const Case aCases[] = {
        {"a roof two metres above", 3000.0, CRRoofSurface::KIND_ROOF, 8000.0},
        {"a roof 5 mm above", 1005.0, CRRoofSurface::KIND_ROOF, 0.0},
        {"a roof 5.5 mm above", 1005.5, CRRoofSurface::KIND_ROOF, 8000.0},
        {"a ceiling above", 3000.0, CRRoofSurface::KIND_CEILING, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        // The planes of the case before must go first, or their surfaces would cover this case's
        // low roof as well. Emptying the array does not delete what it points at, so the planes
        // are deleted before their pointers are dropped.
        for (INT_PTR i = 0; i < doc.pGetRoofPlaneAr()->GetSize(); ++i)
            delete doc.pGetRoofPlaneAr()->GetAt(i);
        doc.pGetRoofPlaneAr()->RemoveAll();
        CRRoofSurface* pLow = pAddSurface(pAddPlane(aSquare(0, 0, 4000)), 0.0, 1000.0);
        CRRoofSurface* pCover = pAddSurface(pAddPlane(aSquare(2000, -1000, 6000)), 0.0, c.dCoverHeight);
        // The kind is set before vUpdateVisibleLines runs, since it decides there whether the
        // cover counts at all.
        pCover->m_nSurfaceKind = c.nCoverKind;
        pLow->vUpdate();
        pCover->vUpdate();
        pLow->m_nUnderlyingLines = 2;
        pLow->vUpdateVisibleLines();
        double dHidden = 0.0;
        for (INT_PTR i = 0; i + 1 < pLow->m_aHiddenLines.GetSize(); i += 2)
            dHidden += pLow->m_aHiddenLines[i].dDist(pLow->m_aHiddenLines[i + 1]);
        EXPECT_NEAR(dHidden, c.dHidden, 1e-6);
    }
}

TEST_F(SurfaceGeomFixture, ARayKeepsTheFirstRoofEdgeFoundWhenAnotherLiesAsFar)
{
    // Two planes whose eaves lie 0.0003 apart: the first plane's, the
    // farther one, stays the edge met; a clearly nearer eave wins.
    CRRoofSurface* pFirst = pAddSurface(pAddPlane(aSquare(0, 0.0003, 4000)), 30.0, 2500.0);
    CRRoofSurface* pSecond = pAddSurface(pAddPlane(aSquare(0, 0, 4000)), 30.0, 2500.0);
    CRRoofSurface* pThird = pAddSurface(pAddPlane(aSquare(0, 1, 4000)), 30.0, 2500.0);
    // The surfaces' lines are built here; without them the ray would have no edges to meet.
    for (CRRoofSurface* pSurface : {pFirst, pSecond, pThird})
        pSurface->vUpdate();
    const CRRoofSurfaceLine* pEave = pFirst->pGetLine(pFirst->nFindLine(CGPoint(0, 0.0003), CGPoint(4000, 0.0003)));
    ASSERT_NE(pEave, nullptr);
    // Looking up from y = -1000 the eaves lie 1000.0003, 1000 and 1001 away in the order their
    // planes were added. The second is nearer by 0.0003 only, which is too little to replace the
    // first.
    EXPECT_EQ(pGetSurfaceLineByRay(CGPoint(2000, -1000), 90.0), pEave);
    double dDist = 0.0;
    // Looking down from y = 3000 the third eave is 2999 away and the others about 3000, so it
    // replaces the first although its plane was added last.
    EXPECT_EQ(pFindNearestLineOnRay(CGPoint(2000, 3000), -90.0, dDist),
              pThird->pGetLine(pThird->nFindLine(CGPoint(0, 1), CGPoint(4000, 1))));
    EXPECT_NEAR(dDist, 2999.0, 1e-6);
}

TEST_F(SurfaceGeomFixture, SurfacesStartOnlyAtTheEndsOrMiddleOfALineOfAClosedChain)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000), 1);
    EXPECT_EQ(pPlane->pCreateSurfaceAt(CGPoint(2500, 0)), nullptr);
    EXPECT_EQ(pPlane->pCreateSurfaceAt(CGPoint(5000, 5000)), nullptr);
    CRRoofSurface* pMiddle = pPlane->pCreateSurfaceAt(CGPoint(5000, 0));
    ASSERT_NE(pMiddle, nullptr);
    // Code 3 stands for the middle of the line, (5000, 0) on an edge from 0 to 10000.
    EXPECT_EQ(pMiddle->m_nBase1, 3);
    EXPECT_EQ(pMiddle->m_pBase1Line, pPlane->m_LimitArea.pGetLine(0));
    CRRoofSurface* pOnLine = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(1), 45.0);
    ASSERT_NE(pOnLine, nullptr);
    EXPECT_EQ(pOnLine->m_nBase2, 2);
    EXPECT_EQ(pOnLine->m_dPlaneAngle, 45.0);
    EXPECT_EQ(pOnLine->m_aSymbol1.GetSize(), 5);
    // A manual plane takes one surface and no line surfaces at all.
    CRRoofPlane* pManual = pAddPlane(aSquare(20000, 0, 5000), 0);
    // pAddSurface refuses a manual plane even while it is empty; pCreateSurfaceAt below gives it
    // one surface and then no more.
    EXPECT_EQ(pManual->pAddSurface(pManual->m_LimitArea.pGetLine(0), 30.0), nullptr);
    ASSERT_NE(pManual->pCreateSurfaceAt(CGPoint(20000, 0)), nullptr);
    EXPECT_EQ(pManual->pCreateSurfaceAt(CGPoint(25000, 0)), nullptr);
    // An open chain takes none.
    CRRoofPlane* pOpen = pAddPlane(aSquare(40000, 0, 5000), 1);
    // One missing link is enough to make the chain open, so a corner that would do on a closed
    // plane is refused.
    pOpen->m_LimitArea.pGetLine(0)->vSetPrev(nullptr);
    EXPECT_EQ(pOpen->pCreateSurfaceAt(CGPoint(40000, 0)), nullptr);
}

TEST_F(SurfaceGeomFixture, ADuplicatedPlaneRefersOnlyToItsOwnLinesAndSurfaces)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000), 0);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 30.0, 2500.0);
    pSurface->vUpdate();
    pSurface->m_bSeparated = true;
    // The two lists run in step: the object at an index in aOld was copied to the one at the same
    // index in aNew.
    CRObAr aOld, aNew;
    std::unique_ptr<CRRoofPlane> pCopy(static_cast<CRRoofPlane*>(pPlane->pDuplicate(doc, aOld, aNew)));
    // This has to follow pDuplicate, which fills the lists. It turns the copy's references to
    // limit lines, surfaces and parents over to the copied objects, so the copy does not depend on
    // the original plane.
    pCopy->vUpdateRefs(aOld, aNew);
    EXPECT_EQ(pCopy->m_bAutomatic, 0);
    ASSERT_EQ(pCopy->nGetSurfaceCount(), 1);
    ASSERT_EQ(pCopy->nGetLimitLineCount(), 4);
    CRRoofSurface* pNew = pCopy->pGetSurface(0);
    EXPECT_EQ(pNew->m_pMyParent, pCopy.get());
    EXPECT_EQ(pCopy->m_LimitArea.m_pMyParent, pCopy.get());
    EXPECT_TRUE(pCopy->bHasLine(pNew->m_pBase1Line));
    EXPECT_TRUE(pCopy->bHasLine(pNew->m_pBase2Line));
    // The flag was set on the original just before copying: it is not carried over, while the
    // pitch is.
    EXPECT_FALSE(pNew->m_bSeparated);
    EXPECT_EQ(pNew->m_dPlaneAngle, 30.0);
    ASSERT_EQ(pNew->nGetLineCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(pNew->pGetLine(i)->m_pSurface, pNew);
        EXPECT_TRUE(pCopy->bHasLine(pNew->pGetLine(i)->m_pLimitLine));
        CRPlaneLimitLine* pLimit = pCopy->m_LimitArea.pGetLine((short)i);
        EXPECT_TRUE(pCopy->bHasLine(pLimit->m_pNext));
        EXPECT_EQ(pLimit->m_pMyParent, &pCopy->m_LimitArea);
        // A limit line without surfaces passes with an empty loop. What matters is that no entry
        // still names the original surface.
        for (INT_PTR k = 0; k < pLimit->aGetAssociatedSurfaces().GetSize(); ++k)
            EXPECT_EQ(pLimit->aGetAssociatedSurfaces().GetAt(k), pNew);
    }
    EXPECT_TRUE(pCopy->bHasClosedOutline());
}

TEST_F(SurfaceGeomFixture, CopiedSurfacesAndLimitLinesBringTheirPlaneOnce)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000), 1);
    CRRoofSurface* pFirst = pAddSurface(pPlane, 30.0, 2500.0);
    CRRoofSurface* pSecond = pAddSurface(pPlane, 45.0, 2500.0);
    CRObAr aOld, aNew;
    // A surface cannot be copied without the plane it lies on, so its pDuplicate copies the whole
    // plane with both surfaces and returns that plane. The lists then record each copied object.
    std::unique_ptr<CRObject> pCopy(pFirst->pDuplicate(doc, aOld, aNew));
    auto* pPlaneCopy = dynamic_cast<CRRoofPlane*>(pCopy.get());
    ASSERT_NE(pPlaneCopy, nullptr) << "a surface is copied as its plane";
    EXPECT_EQ(pPlaneCopy->nGetSurfaceCount(), 2);
    const int nPlane = iFindInArray(aOld, pPlane), nSecond = iFindInArray(aOld, pSecond);
    ASSERT_GE(nPlane, 0) << "references to the plane find its copy";
    ASSERT_GE(nSecond, 0);
    EXPECT_EQ(aNew.GetAt(nPlane), pPlaneCopy);
    EXPECT_EQ(aNew.GetAt(nSecond), pPlaneCopy->pGetSurface(1));
    // The lists filled by the first call are passed in again. The plane is found in them, so null
    // tells the caller that there is nothing more to copy.
    EXPECT_EQ(pSecond->pDuplicate(doc, aOld, aNew), nullptr) << "the plane is already copied";
    EXPECT_EQ(pPlane->m_LimitArea.pGetLine(2)->pDuplicate(doc, aOld, aNew), nullptr) << "so are its limit lines";
    // A limit line copied first brings its plane the same way.
    CRObAr aOld1, aNew1;
    // Fresh lists make this a separate copy: with nothing recorded in them, the plane is copied
    // anew even though it was copied before.
    std::unique_ptr<CRObject> pLineCopy(pPlane->m_LimitArea.pGetLine(1)->pDuplicate(doc, aOld1, aNew1));
    auto* pFromLine = dynamic_cast<CRRoofPlane*>(pLineCopy.get());
    ASSERT_NE(pFromLine, nullptr) << "a limit line is copied as its plane";
    EXPECT_EQ(pFromLine->nGetLimitLineCount(), 4);
    EXPECT_EQ(pFirst->pDuplicate(doc, aOld1, aNew1), nullptr);
    // A surface without a plane has nothing to be copied in.
    CRRoofSurface loose;
    CRObAr aOld2, aNew2;
    EXPECT_EQ(loose.pDuplicate(doc, aOld2, aNew2), nullptr);
}

TEST_F(SurfaceGeomFixture, ACombinedRoofSplitsIntoOneManualPlanePerSurfaceOnce)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000), 1);
    for (double x0 : {0.0, 5000.0})
        pAddStripSurface(doc, pPlane, x0, x0 + 5000, 10000, 30.0, 2500.0);
    // A truss resting with its end 1 on the first surface's third line.
    auto pTruss = std::make_unique<CRTruss>();
    // The third line of the first strip, index 2. The same index is used to find its counterpart
    // on the new plane.
    CRRoofSurfaceLine* pOldLine = pPlane->pGetSurface(0)->pGetLine(2);
    ASSERT_NE(pOldLine, nullptr);
    // The tie runs both ways: the line lists the truss, and the truss holds the line as its end
    // object 1. Both sides are set here, and the split must move both.
    pOldLine->vAddConnectedTruss(pTruss.get());
    pTruss->vSetEndObject(1, pOldLine);
    CObArray aProcessed;
    pPlane->vSplitIntoSinglePlanes(aProcessed);
    // The second call must do nothing, since the plane is already in aProcessed. Otherwise there
    // would be five planes in the document instead of three: the combined one and one for each
    // strip.
    pPlane->vSplitIntoSinglePlanes(aProcessed);
    ASSERT_EQ(aProcessed.GetSize(), 1);
    CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
    ASSERT_EQ(pPlanes->GetSize(), 3);
    // The truss goes with its line to the surface's own plane.
    CRRoofSurfaceLine* pNewLine = pPlanes->pGetPlane(1)->pGetSurface(0)->pGetLine(2);
    ASSERT_NE(pNewLine, nullptr);
    EXPECT_EQ(pTruss->pGetEndObject(1), pNewLine);
    ASSERT_EQ(pNewLine->aGetConnectedTrusses().GetSize(), 1);
    EXPECT_EQ(pNewLine->aGetConnectedTrusses().GetAt(0), pTruss.get());
    EXPECT_EQ(pPlanes->pGetPlane(2)->pGetSurface(0)->pGetLine(2)->aGetConnectedTrusses().GetSize(), 0);
    pTruss->vSetEndObject(1, nullptr);
    // Index 0 is still the combined plane; the new planes follow in the order of their surfaces.
    for (INT_PTR i = 1; i < 3; ++i)
    {
        CRRoofPlane* pOwn = pPlanes->pGetPlane(i);
        EXPECT_EQ(pOwn->m_bAutomatic, 0);
        ASSERT_EQ(pOwn->nGetSurfaceCount(), 1);
        CRRoofSurface* pOne = pOwn->pGetSurface(0);
        EXPECT_TRUE(pOne->m_bSeparated);
        EXPECT_EQ(pOne->m_dPlaneAngle, 30.0);
        EXPECT_EQ(pOne->nGetLineCount(), 4);
        EXPECT_NEAR(pOne->m_dHeightBase1, 2500.0, 1e-6);
        // The middle of each strip in x: 2500 for the first plane and 7500 for the second. At 4000
        // from the base the height is 2500 + 0.57735 * 4000 = 4809.40 on both.
        CGPoint p(2500.0 + 5000.0 * (double)(i - 1), 4000.0);
        pOne->GetSurfacePnt(p);
        EXPECT_NEAR(p.z, 2500.0 + std::tan(M_PI / 6.0) * 4000.0, 1e-6);
        EXPECT_TRUE(pOwn->bHasClosedOutline());
    }
    // The old plane goes, as the command does it.
    pPlane->vRemove(&doc);
    // vRemove leaves the object itself alive, so the test has to delete it.
    delete pPlane;
}

TEST_F(SurfaceGeomFixture, ASurfaceThatCannotStandAloneStaysOnItsPlaneWhileTheOthersSplitOff)
{
    CRRoofPlane* pPlane = pAddPlane(aSquare(0, 0, 10000), 1);
    CRRoofSurface* pWhole = pAddStripSurface(doc, pPlane, 0, 5000, 10000, 30.0, 2500.0);
    // A surface with no outline of its own gets no plane of its own.
    auto* pBare = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(pBare);
    // The surface gets a base on the bottom limit line but neither lines nor an outline, so there
    // is nothing to build a plane's closed chain from.
    pBare->vSetBase1(CGPoint(5000, 0), pPlane->m_LimitArea.pGetLine(0));
    pBare->vSetBase2(CGPoint(10000, 0), pPlane->m_LimitArea.pGetLine(0));

    CObArray aProcessed;
    pPlane->vSplitIntoSinglePlanes(aProcessed);
    // The second call must neither split the finished surface again nor give the bare one a plane.
    pPlane->vSplitIntoSinglePlanes(aProcessed);
    CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
    ASSERT_EQ(pPlanes->GetSize(), 2) << "the surface that could stand alone got its plane, once";
    CRRoofPlane* pOwn = pPlanes->pGetPlane(1);
    EXPECT_EQ(pOwn->m_bAutomatic, 0);
    ASSERT_EQ(pOwn->nGetSurfaceCount(), 1);
    EXPECT_TRUE(pOwn->pGetSurface(0)->m_bSeparated);
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 1) << "the other stays on the combined plane, which stays";
    EXPECT_EQ(pPlane->pGetSurface(0), pBare);
    for (short k = 0; k < pPlane->nGetLimitLineCount(); ++k)
    {
        const CRObAr& aOn = pPlane->m_LimitArea.pGetLine(k)->aGetAssociatedSurfaces();
        // The surface that has left is going to be taken away, so a limit line that still listed
        // it would be left with a pointer to a surface that is gone.
        for (INT_PTR i = 0; i < aOn.GetSize(); ++i)
            EXPECT_NE(aOn.GetAt(i), pWhole) << "the plane's lines let go of the surface that left";
    }
    // What the command takes away is the split surface alone, as it does it.
    ASSERT_EQ(aProcessed.GetSize(), 1);
    // Here aProcessed holds a separate plane carrying just the surface that was split off, not the
    // combined plane as after a full split. Taking that plane away must not touch the bare
    // surface.
    auto* pGone = static_cast<CRRoofPlane*>(aProcessed[0]);
    ASSERT_NE(pGone, pPlane);
    ASSERT_EQ(pGone->nGetSurfaceCount(), 1);
    EXPECT_EQ(pGone->pGetSurface(0), pWhole);
    pGone->vRemoveFromDocument();
    // Still the combined plane and the new one: the plane taken away was not one of the two.
    EXPECT_EQ(pPlanes->GetSize(), 2);
}

} // namespace kvroofgeomtest

// The tangent takes whole turns off only beyond one turn either way.
TEST(TanDeg, WholeTurnsComeOffBeyondOneTurn)
{
    // 405 loses one turn and 765 two, both leaving 45, while exactly 360 and -360 stay as they
    // are. The sign is kept too: -405 becomes -45 and not 315.
    struct Case
    {
        double dAngle, dReduced, dTan;
    } aCases[] = {
        {405.0, 45.0, 1.0},
        {360.0, 360.0, 0.0},
        {-405.0, -45.0, -1.0},
        {-360.0, -360.0, 0.0},
        {765.0, 45.0, 1.0},
        {30.0, 30.0, std::sqrt(3.0) / 3.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.dAngle);
        EXPECT_DOUBLE_EQ(kvdeg::dReduceTurns(c.dAngle), c.dReduced);
        EXPECT_NEAR(dTanDeg(c.dAngle), c.dTan, 1e-12);
    }
    EXPECT_DOUBLE_EQ(kvdeg::dReduceTurns(-450.0), -90.0);
    // Only the size is checked. The angle in radians is rounded, so the tangent at this pole need
    // not be infinite, just very large.
    EXPECT_GT(std::fabs(dTanDeg(-450.0)), 1e12) << "the tangent of -90";
}

// A command's gathered surfaces stay the document's when the list goes.
TEST(SurfAr, TheListLeavesItsSurfacesAlive)
{
    CKapDoc doc;
    CRRoofPlane plane;
    // The plane is named as parent but does not take the surface over through vTakeSurface, so the
    // test owns it and deletes it at the end.
    auto* pSurface = new CRRoofSurface(&plane, &doc);
    {
        // The inner block ends the list's life before the surface is used again.
        CRSurfAr aGathered;
        aGathered.Add(pSurface);
        EXPECT_EQ(aGathered.pGetSurface(0), pSurface);
    }
    // Writing to the surface and reading it back would touch freed memory if the list had deleted
    // it, and the delete below would then be a second one.
    pSurface->m_dPlaneAngle = 30.0;
    EXPECT_EQ(pSurface->m_dPlaneAngle, 30.0);
    delete pSurface;
}
