// The braces the truss design asks for on marked members: across a row of
// three trusses or more at even steps along the member, along the member on
// shorter rows, and the share of design code 15 between the design and the
// T-brace generators.
#include "bracing/RDesignFactory.h"

#include "bracing/RBrace.h"
#include "bracing/tests/TrussRowTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
class DesignFactoryTest : public TrussRowTest
{
protected:
    // n trusses along x at 600 centres.
    void AddTrusses(int n)
    {
        for (int i = 0; i < n; ++i)
            TrussRowTest::AddTrusses({600.0 * i});
    }
    void Generate(CRDesignFactory& factory)
    {
        CObArray aUnbraced;
        factory.vGenerate(m_group, aUnbraced);
    }
    std::vector<CRBrace*> Braces()
    {
        std::vector<CRBrace*> a;
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            a.push_back(static_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)));
        std::sort(a.begin(), a.end(), [](CRBrace* p, CRBrace* q) { return p->m_ptStart.x < q->m_ptStart.x; });
        return a;
    }
    CRBracePair Pair(int nTruss, CGPoint a, CGPoint b, int nCount = 2)
    {
        CRBracePair p;
        p.pTruss = m_trusses[size_t(nTruss)].get();
        p.ptStart = a;
        p.ptEnd = b;
        p.pObject = nCount;
        return p;
    }
    // A design web of count 2 rising 900 from 1000 to 2500 along the truss.
    static constexpr const char* pszWeb = "[Bracing]\nNoWebs=1\nWeb_1=0,0,0,2,1000,0,2500,900,35\n";
};

TEST_F(DesignFactoryTest, ARowOfFiveGetsTheCountOfBracesAcrossItAlongTheWeb)
{
    AddTrusses(5);
    WriteDesignFile(pszWeb);
    CRDesignFactory factory(&m_doc);
    Generate(factory);
    const std::vector<CRBrace*> a = Braces();
    ASSERT_EQ(a.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]->nGetType(), BRACE_DESIGN);
        EXPECT_NEAR(a[i]->m_ptStart.x, 1500.0 + 500.0 * double(i), 1e-6) << "a third and two thirds along";
        EXPECT_NEAR(a[i]->m_ptEnd.x, a[i]->m_ptStart.x, 1e-6) << "straight across the row";
        EXPECT_NEAR(std::fabs(a[i]->m_ptEnd.y - a[i]->m_ptStart.y), 2400.0, 1e-6);
        EXPECT_NEAR(a[i]->m_ptStart.z - a[0]->m_ptStart.z, 300.0 * double(i), 1e-6) << "rising with the web";
        EXPECT_FALSE(a[i]->bIsManual());
    }
}

TEST_F(DesignFactoryTest, AWebOnOneTrussGetsOneBraceAlongItselfAndUnderCode15ATBrace)
{
    AddTrusses(1);
    WriteDesignFile(pszWeb);
    {
        CRDesignFactory factory(&m_doc);
        Generate(factory);
        const std::vector<CRBrace*> a = Braces();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0]->nGetType(), BRACE_DESIGN);
        EXPECT_NEAR(a[0]->m_ptStart.x, 1000.0, 1e-6);
        EXPECT_NEAR(a[0]->m_ptEnd.x, 2500.0, 1e-6);
        EXPECT_NEAR(a[0]->m_ptEnd.z - a[0]->m_ptStart.z, 900.0, 1e-6);
        delete a[0];
        m_doc.pGetBraceAr()->RemoveAll();
    }
    m_doc.eDesignCode = 15;
    CRDesignFactory design(&m_doc);
    Generate(design);
    EXPECT_EQ(Braces().size(), 0u) << "left to the T-brace generator";
    CRTBraceFactory tbrace(&m_doc);
    Generate(tbrace);
    ASSERT_EQ(Braces().size(), 1u);
    EXPECT_EQ(Braces()[0]->nGetType(), BRACE_T_BRACE);

    // The T-brace generator leaves rows of three or more alone.
    m_doc.eDesignCode = 0;
}

TEST_F(DesignFactoryTest, Code15BracesAShortRowOfChordRecordsAtTheirJoints)
{
    AddTrusses(1);
    m_doc.eDesignCode = 15;
    // Joints 1 and 2 at 500 and 3500; the second record names joints the
    // truss does not have and keeps its own coordinates.
    WriteDesignFile("[Geo_Zol]\nJnt_No=2\nJnt_1=1,500,0,2,500,0,1\nJnt_2=1,3500,0,2,3500,0,1\n"
                    "[Bracing]\nNoChords=2\nChord_1=1,2,2,1,0,0,100,0\nChord_2=7,8,2,1,4000,0,5000,0\n");
    m_doc.vReadZqiData("T1");
    CRDesignFactory factory(&m_doc);
    Generate(factory);
    const std::vector<CRBrace*> a = Braces();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NEAR(a[0]->m_ptStart.x, 500.0, 1e-6);
    EXPECT_NEAR(a[0]->m_ptEnd.x, 3500.0, 1e-6);
    EXPECT_NEAR(a[1]->m_ptStart.x, 4000.0, 1e-6);
    EXPECT_NEAR(a[1]->m_ptEnd.x, 5000.0, 1e-6);
    EXPECT_EQ(a[0]->nGetType(), BRACE_DESIGN);
}

TEST_F(DesignFactoryTest, PairsJoinTheLeadPairsRunOnlyWhenTheirEndsLineUp)
{
    AddTrusses(4);
    CRBraceRun aPairs;
    aPairs.Add(Pair(0, CGPoint(1000, 0, 0), CGPoint(2500, 0, 900)));
    aPairs.Add(Pair(1, CGPoint(2500, 600, 950), CGPoint(1000, 600, 50)));
    aPairs.Add(Pair(2, CGPoint(1000, 1200, 120), CGPoint(2500, 1200, 1020)));
    aPairs.Add(Pair(3, CGPoint(1000, 1800, 0), CGPoint(2500, 1800, 900), 3));
    CRDesignFactory factory(&m_doc);
    CRBraceRunList aRuns;
    factory.vGroupDesignRuns(aPairs, aRuns);
    EXPECT_EQ(aPairs.GetSize(), 0);
    ASSERT_EQ(aRuns.GetSize(), 3) << "the 120 higher pair and the other count start their own runs";
    const CRBraceRun& lead = *aRuns[0];
    ASSERT_EQ(lead.GetSize(), 2);
    EXPECT_EQ(lead[1].pTruss, m_trusses[1].get());
    EXPECT_NEAR(lead[1].ptStart.x, 1000.0, 1e-9) << "its ends were exchanged";
    EXPECT_NEAR(lead[1].ptEnd.z, 950.0, 1e-9);
}
} // namespace

// The chevron generator takes the web records of kind 1 and the raking
// generator those of kind 2, each with its fixing width; a pair alternates
// only when its web runs between a joint of type 7 and one of type 8, and a
// joint the truss does not have alternates nothing.
TEST_F(DesignFactoryTest, ChevronAndRakingCandidatesAreTheWebsOfTheirKindAlternatingBetweenJoints7And8)
{
    AddTrusses(1);
    WriteDesignFile("[Geo_Zol]\nJnt_No=3\nJnt_1=7,1000,0,2,1000,0,1\nJnt_2=8,2500,0,1,2500,900,1\n"
                    "Jnt_3=1,4000,0,2,4000,0,1\n"
                    "[Bracing]\nNoWebs=5\n"
                    "Web_1=1,2,1,0,1000,0,2500,900,35\n"
                    "Web_2=1,3,1,0,1000,0,4000,0,40\n"
                    "Web_3=1,9,1,0,1000,0,5000,0,45\n"
                    "Web_4=2,1,2,0,2500,900,1000,0,50\n"
                    "Web_5=0,0,0,2,1000,0,2500,900,55\n");
    m_doc.vReadZqiData("T1");
    struct SCandidate
    {
        double dFixWidth;
        int nAlternate;
        bool operator==(const SCandidate&) const = default;
    };
    auto aCandidates = [&](CRBraceFactory& factory) {
        CRBraceRun run;
        factory.vGetCandidatePairs(m_group, run);
        std::vector<SCandidate> a;
        for (INT_PTR i = 0; i < run.GetSize(); ++i)
            a.push_back({run[i].dFixWidth, int(run[i].bAlternate)});
        return a;
    };
    CRChevronFactory chevron(&m_doc);
    const std::vector<SCandidate> aChevron = {{35.0, 1}, {40.0, 0}, {45.0, 0}};
    EXPECT_EQ(aCandidates(chevron), aChevron) << "joints 7-8, 7-1 and one the truss does not have";
    CRRakingFactory raking(&m_doc);
    const std::vector<SCandidate> aRaking = {{50.0, 1}};
    EXPECT_EQ(aCandidates(raking), aRaking) << "8 to 7 alternates too";
}

// Braces drawn between two points that no truss was picked for take their
// direction from the first truss of the project the line crosses, else run
// at 90 degrees; they are spread evenly along that direction, rising from
// the first point's height to the second's, at the line's own slope.
TEST_F(DesignFactoryTest, DesignBracesWithoutPickedTrussesTakeTheDirectionOfATrussTheyCross)
{
    const CGPoint p1(1000, -1000, 0), p2(4000, 1000, 900);
    const double dSlope = std::atan2(900.0, p1.dDist(p2)) * 180.0 / M_PI + 180.0;
    const struct
    {
        const char* pszName;
        bool bCrossedTruss;
        // Start and end of the two braces in plan.
        CGPoint a1, e1, a2, e2;
    } aCases[] = {
        // The truss of the second case stays in the project.
        {"no truss crossed: at 90 degrees", false, CGPoint(1000, -1000 + 2000.0 / 3.0), CGPoint(4000, -1000 + 2000.0 / 3.0),
         CGPoint(1000, -1000 + 4000.0 / 3.0), CGPoint(4000, -1000 + 4000.0 / 3.0)},
        {"along the crossed truss", true, CGPoint(2000, -1000), CGPoint(2000, 1000), CGPoint(3000, -1000),
         CGPoint(3000, 1000)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.bCrossedTruss)
            TrussRowTest::AddTrusses({0.0});
        CObArray aBraces;
        vMakeDesignBraces(&m_doc, 2, 2, p1, p2, nullptr, nullptr, aBraces);
        ASSERT_EQ(aBraces.GetSize(), 2);
        const CGPoint aExpected[2][2] = {{c.a1, c.e1}, {c.a2, c.e2}};
        for (int i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            auto* pBrace = static_cast<CRBrace*>(aBraces[i]);
            EXPECT_EQ(pBrace->nGetType(), BRACE_DESIGN);
            EXPECT_TRUE(pBrace->m_ptStart.bNear2D(aExpected[i][0]))
                << pBrace->m_ptStart.x << ", " << pBrace->m_ptStart.y;
            EXPECT_TRUE(pBrace->m_ptEnd.bNear2D(aExpected[i][1])) << pBrace->m_ptEnd.x << ", " << pBrace->m_ptEnd.y;
            EXPECT_NEAR(pBrace->m_ptStart.z, 300.0 * (i + 1), 1e-6) << "no member to sit on: no offset";
            EXPECT_NEAR(pBrace->m_dSlope, dSlope, 1e-6);
            delete pBrace;
        }
    }
}
