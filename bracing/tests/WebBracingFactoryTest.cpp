// Web bracing under design code 15: groups of three or five webs around the
// stations of a run, a zig-zag of web braces over a group or one brace
// across it, and a brace along each web of small groups.
#include "bracing/RWebBracingFactory.h"

#include "bracing/tests/TrussRowTestSupport.h"
#include "core/GPointArray.h"
#include "project/RCommon.h"

#include <cmath>
#include <vector>

namespace
{
// Checks the web bracing factory in two ways: its static calculations by direct calls, and its
// grouping and brace building on rows of parallel trusses. Trusses come first, since the run is
// built from the row as it stands, one web per truss. The factory then picks groups of
// neighbouring webs out of that run and adds braces to the document, where the tests read them
// back. Design braces share the same document array, both as input to the factory and beside its
// results, so results are picked out by type.
class WebBracingFactoryTest : public TrussRowTest
{
protected:
    void SetUp() override
    {
        TrussRowTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
    }
    // One web per truss from (1000, y, 0) to (1000 + dx, y, dz).
    const CRBraceRun& Run(double dx, double dz)
    {
        // Each call refills the one shared run, so a reference from an earlier call shows the new
        // webs. A test that needs to change or keep a group copies it first.
        m_run.RemoveAll();
        for (const auto& p : m_trusses)
        {
            CRBracePair pair;
            pair.pTruss = p.get();
            pair.ptStart = CGPoint(1000, p->m_Pnt[0].y, 0);
            pair.ptEnd = CGPoint(1000 + dx, p->m_Pnt[0].y, dz);
            // This width turns up again on the finished braces, and it is the limit for a design
            // brace starting beside the diagonal.
            pair.dFixWidth = 35;
            m_run.Add(pair);
        }
        return m_run;
    }
    std::vector<CRBrace*> WebBraces()
    {
        // The pointers still belong to the document and dangle once vDeleteBraces has run.
        std::vector<CRBrace*> a;
        for (INT_PTR i = 0; i < Braces(); ++i)
            if (Brace(i)->nGetType() == BRACE_RAKING)
                a.push_back(Brace(i));
        return a;
    }
    CRBraceRun m_run;
};
} // namespace

TEST_F(WebBracingFactoryTest, AcuteDeviationsAndStiffenerWidths)
{
    struct Case
    {
        double x, y, d;
    } aCases[] = {{45, 45, 0}, {60, 45, 15}, {170, 45, 55}, {225, 45, 0}, {-30, 45, 75}, {400, 45, 5}};
    // Directions count as undirected lines, so the difference is folded into 0 to 90: 170 against
    // 45 differs by 125 and gives 180 - 125 = 55, while 400 against 45 differs by 355, which is 5
    // short of two half turns.
    for (const Case& c : aCases)
        EXPECT_NEAR(CRWebBracingFactory::dGetAcuteDeviation(c.x, c.y), c.d, 1e-9) << c.x;
    CRTruss truss;
    for (short nPlies : {1, 2, 3, 4})
    {
        truss.m_nPlies = nPlies;
        EXPECT_EQ(CRWebBracingFactory::dGetWebStiffenerWidth(&truss), nPlies == 4 ? 152 : 114) << nPlies;
    }
    // Without a truss the width is that of one to three plies.
    EXPECT_EQ(CRWebBracingFactory::dGetWebStiffenerWidth(nullptr), 114);
}

// The brace angle over a span of webs: from a vertical web, the rise and
// run in x from its foot to the far web's end; from a sloping one, the plan
// turn to the far web's end against the web's own inclination, none when
// that turn is too steep for it.
TEST_F(WebBracingFactoryTest, TheWebBraceAngleOfAVerticalAndOfASlopingWeb)
{
    // The plan turn is atan(500 / 1000), about 26.6 degrees. Its sine 0.447 over cos 45 gives
    // 0.632, so the angle is about 39.2 degrees. For a turn of 90 degrees the quotient is 1.41,
    // which has no arcsine, hence the 0 in the last case.
    const double dSloping = std::asin(std::sin(std::atan(0.5)) / std::cos(M_PI / 4.0)) * 180.0 / M_PI;
    const struct
    {
        const char* pszName;
        CGPoint a0, a1, bEnd;
        double dAngle;
    } aCases[] = {
        {"vertical, rising to the far end", CGPoint(0, 0, 0), CGPoint(0, 0, 1000), CGPoint(1000, 0, 1000), 45.0},
        {"vertical, the far end behind it", CGPoint(0, 0, 0), CGPoint(0, 0, 1000), CGPoint(-1000, 0, 1000), 135.0},
        {"vertical, the far end at its foot", CGPoint(0, 0, 0), CGPoint(0, 0, 1000), CGPoint(0, 0, 0), 0.0},
        {"at 45 degrees, a shallow turn", CGPoint(0, 0, 0), CGPoint(1000, 0, 1000), CGPoint(1000, 500, 0), dSloping},
        {"at 45 degrees, a turn too steep", CGPoint(0, 0, 0), CGPoint(1000, 0, 1000), CGPoint(0, 1000, 0), 0.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRBracePair a, b;
        a.ptStart = c.a0;
        a.ptEnd = c.a1;
        // Both ends of the far web are the same point, so the expected angle does not depend on
        // which end is read.
        b.ptStart = c.bEnd;
        b.ptEnd = c.bEnd;
        EXPECT_NEAR(CRWebBracingFactory::dGetWebBraceAngle(a, b), c.dAngle, 1e-9);
    }
}

TEST_F(WebBracingFactoryTest, SmallRunsGetNoGroupsAndAGroupOfTwoABraceAlongEachWeb)
{
    AddTrusses({0, 600});
    CRWebBracingFactory factory(&m_doc);
    CRBraceRunList aGroups;
    factory.vBuildWebGroups(Run(1200, 120), aGroups);
    EXPECT_EQ(aGroups.GetSize(), 0) << "groups need more than two webs";

    // The row grows to three trusses; the first two stay at indices 0 and 1.
    AddTrusses({1200});
    // The station at y 100 is nearest web 0. A group of three around it would need a web before
    // the first, so it is cut to webs 0 and 1.
    factory.vAddWebGroup(Run(1200, 120), CGPoint(0, 100, 0), aGroups);
    ASSERT_EQ(aGroups.GetSize(), 1);
    ASSERT_EQ(aGroups[0]->GetSize(), 2) << "the station by the first truss: webs 0 and 1";
    EXPECT_EQ(aGroups[0]->GetAt(1).pTruss, m_trusses[1].get());
    factory.vCreateBraces(*aGroups[0]);
    const auto a = WebBraces();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]->m_ptEnd.x, 2200) << "along the web";
    EXPECT_EQ(a[0]->m_dWidth, 114);
}

TEST_F(WebBracingFactoryTest, APairWithoutATrussNeverHoldsTheGroupAtTheStart)
{
    AddTrusses({0, 600, 1200, 1800});
    CRWebBracingFactory factory(&m_doc);
    struct Case
    {
        const char* szName;
        // Indices of the pairs whose truss is cleared. Such a pair may still be a neighbour in a
        // group: in the second case the station falls on web 2 and the group 1 to 3 begins with a
        // pair without a truss.
        std::vector<int> aNoTruss;
        double dStation;
        int nFirst, nLast;
    } aCases[] = {
        {"the first pair has no truss", {0}, 1800, 2, 3},
        {"the first two pairs have none", {0, 1}, 1200, 1, 3},
        {"a middle pair has none", {2}, 0, 0, 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        // Refilling restores the trusses cleared by the case before. The result is const, so the
        // pairs are changed through m_run.
        Run(1200, 120);
        CRBraceRun& aRun = m_run;
        for (int i : c.aNoTruss)
            aRun[i].pTruss = nullptr;
        CRBraceRunList aGroups;
        factory.vAddWebGroup(aRun, CGPoint(0, c.dStation, 0), aGroups);
        ASSERT_EQ(aGroups.GetSize(), 1);
        const CRBraceRun& g = *aGroups[0];
        ASSERT_EQ(g.GetSize(), c.nLast - c.nFirst + 1);
        // Compared by position, because the first pair of a group can have no truss.
        EXPECT_EQ(g[0].ptStart.y, aRun[c.nFirst].ptStart.y);
        EXPECT_EQ(g[g.GetSize() - 1].ptStart.y, aRun[c.nLast].ptStart.y);
    }
}

TEST_F(WebBracingFactoryTest, TheFiveWebSpanIsTakenWhenItComesNearerTo45Degrees)
{
    AddTrusses({0, 600, 1200, 1800, 2400, 3000, 3600, 4200, 4800});
    CRWebBracingFactory factory(&m_doc);
    struct Case
    {
        double dx, dz;
        int nFirst, nCount;
    } aCases[] = {{5000, 500, 2, 5}, {1200, 120, 3, 3}};
    for (const Case& c : aCases)
    {
        CRBraceRunList aGroups;
        factory.vBuildWebGroups(Run(c.dx, c.dz), aGroups);
        ASSERT_EQ(aGroups.GetSize(), 1) << "one station, on web 4";
        ASSERT_EQ(aGroups[0]->GetSize(), c.nCount) << c.dx;
        EXPECT_EQ(aGroups[0]->GetAt(0).pTruss, m_trusses[(size_t)c.nFirst].get()) << c.dx;
    }
}

TEST_F(WebBracingFactoryTest, WithoutDesignBracesAGroupGetsOneBraceAcross)
{
    AddTrusses({0, 600, 1200});
    CRWebBracingFactory factory(&m_doc);
    // The single brace goes from the start of the first web to the end of the last, skipping the
    // middle one, and is narrower than the 114 of braces laid along webs.
    factory.vCreateBraces(Run(1200, 120));
    const auto a = WebBraces();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->m_ptStart.x, 1000);
    EXPECT_EQ(a[0]->m_ptStart.y, 0);
    EXPECT_EQ(a[0]->m_ptEnd.x, 2200);
    EXPECT_EQ(a[0]->m_ptEnd.y, 1200);
    EXPECT_EQ(a[0]->m_ptEnd.z, 120);
    EXPECT_EQ(a[0]->m_dWidth, 76);
    EXPECT_FALSE(a[0]->bIsLinked(0));
}

TEST_F(WebBracingFactoryTest, DesignBracesOnTheDiagonalMakeAZigZagWithAlternatingFixing)
{
    AddTrusses({0, 600, 1200});
    // The diagonal runs from (1000, 0) to (2200, 1200): crossed at 1300 and 1900.
    for (double x : {1900.0, 1300.0})
        m_doc.pGetBraceAr()->Add(new CRBrace(BRACE_DESIGN, CGPoint(x, -100, 50), CGPoint(x, 1300, 50)));
    CRWebBracingFactory factory(&m_doc);
    CRBraceRun aGroup;
    aGroup.Copy(Run(1200, 120));
    // The flag on the first pair decides the face of the first brace; the following braces
    // alternate from there.
    aGroup[0].bAlternate = 1;
    CGPointArray aCross;
    factory.vGetDesignBraceCrossings(aGroup, aCross);
    ASSERT_EQ(aCross.GetSize(), 2);
    EXPECT_NEAR(aCross[0].x, 1300, 1e-6) << "nearer first";
    // At x 1300 a quarter of the diagonal is covered, so its height is 120 / 4 = 30, not the
    // design brace's own 50. The farther brace was added first, so the order comes from sorting.
    EXPECT_NEAR(aCross[0].z, 30, 1e-6) << "the diagonal's height there";
    factory.vCreateBraces(aGroup);
    const auto a = WebBraces();
    // Two crossings cut the diagonal into three braces.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_TRUE(a[0]->m_bFixOtherFace);
    EXPECT_FALSE(a[1]->m_bFixOtherFace);
    EXPECT_TRUE(a[2]->m_bFixOtherFace);
    for (const CRBrace* p : a)
        EXPECT_EQ(p->m_dFixWidth, 35);
}

// A design brace that does not cross the diagonal still counts when it
// starts within the fixing width (35) of the diagonal's line at a height
// within the diagonal's: it is taken at the diagonal's start, at its own
// height.
TEST_F(WebBracingFactoryTest, ADesignBraceStartingBesideTheDiagonalCountsAtItsStart)
{
    AddTrusses({0, 600, 1200});
    // The diagonal runs from (1000, 0) at 0 to (2200, 1200) at 120.
    const double dOff = 50.0 / std::sqrt(2.0);
    // In plan the diagonal's line is y = x - 1000, so (2500, 1500) lies on it, past the end at x
    // 2200. Moving by dOff in x and -dOff in y is a step of 50 square to the line, more than the
    // 35 allowed.
    const struct
    {
        const char* pszName;
        int nType;
        CGPoint ptStart;
        bool bCounted;
    } aCases[] = {
        {"on its line beyond its end", BRACE_DESIGN, CGPoint(2500, 1500, 60), true},
        {"50 beside its line", BRACE_DESIGN, CGPoint(2500 + dOff, 1500 - dOff, 60), false},
        {"above its heights", BRACE_DESIGN, CGPoint(2500, 1500, 200), false},
        {"no design brace", BRACE_LONGITUDINAL, CGPoint(2500, 1500, 60), false},
    };
    CRWebBracingFactory factory(&m_doc);
    CRBraceRun aGroup;
    aGroup.Copy(Run(1200, 120));
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // A brace left from the case before would be counted again here.
        vDeleteBraces();
        // The brace runs square to the diagonal from beyond its end and so never crosses it; only
        // the rule for its start can make it count.
        m_doc.pGetBraceAr()->Add(new CRBrace(c.nType, c.ptStart, c.ptStart + CGPoint(100, -100, 0)));
        CGPointArray aCross;
        factory.vGetDesignBraceCrossings(aGroup, aCross);
        ASSERT_EQ(aCross.GetSize(), c.bCounted ? 1 : 0);
        if (c.bCounted)
        {
            // Only the plan position is compared, since the point keeps the brace's height of 60
            // while the diagonal starts at 0.
            EXPECT_TRUE(aCross[0].bNear2D(aGroup[0].ptStart));
            EXPECT_NEAR(aCross[0].z, 60.0, 1e-9);
        }
    }
}

TEST_F(WebBracingFactoryTest, CrossingsAtOneDistanceAreOrderedLowerFirst)
{
    CRBracePair first;
    first.ptStart = CGPoint(0, 0, 0);
    CGPointArray a;
    a.Add(CGPoint(500, 0, 300));
    // The 0.005 of extra distance counts as equal, so the lower point goes before the one at 500.
    // The point at 200 still comes first in spite of its height of 900: height decides only
    // between equal distances.
    a.Add(CGPoint(500.005, 0, 100));
    a.Add(CGPoint(200, 0, 900));
    CRWebBracingFactory::vSortCrossings(a, first);
    EXPECT_EQ(a[0].x, 200);
    EXPECT_EQ(a[1].z, 100);
    EXPECT_EQ(a[2].z, 300);
}
