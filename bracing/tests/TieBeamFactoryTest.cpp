// Ceiling bracing under design code 15: zig-zag ceiling braces between two
// trusses of each sub-run along the runners, or for long and high spans
// bracing members in the chosen bays, made once per line.
#include "bracing/RTieBeamFactory.h"

#include "bracing/tests/TrussRowTestSupport.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
class TieBeamFactoryTest : public TrussRowTest
{
protected:
    void SetUp() override
    {
        TrussRowTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
    }
    void TearDown() override
    {
        // The members the generator framed belong to the document.
        CRTrussAr* pAll = m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (std::none_of(m_trusses.begin(), m_trusses.end(), [&](const auto& p) { return p.get() == pAll->GetAt(i); }))
                delete pAll->GetAt(i);
        TrussRowTest::TearDown();
    }
    void AddRunner(double x, double z = 2400.0)
    {
        m_doc.pGetBraceAr()->Add(new CRBrace(BRACE_RUNNER, CGPoint(x, -300, z), CGPoint(x, 3000, z)));
    }
    // Ceiling braces only: the runners are not counted.
    std::vector<CRBrace*> CeilingBraces()
    {
        std::vector<CRBrace*> a;
        for (INT_PTR i = 0; i < Braces(); ++i)
            if (Brace(i)->nGetType() == BRACE_CEILING)
                a.push_back(Brace(i));
        return a;
    }
    std::vector<CRTruss*> NewMembers()
    {
        std::vector<CRTruss*> a;
        CRTrussAr* pAll = m_doc.pGetTrussAr();
        for (INT_PTR i = (INT_PTR)m_trusses.size(); i < pAll->GetSize(); ++i)
            a.push_back(pAll->pGetTruss(i));
        return a;
    }
    // A record on each truss with points at the given x.
    void MakeRecords(std::initializer_list<double> aX, CGCArray<CRRunnerData>& aRecords, CRRunAr& aRun)
    {
        for (const auto& p : m_trusses)
        {
            auto* r = new CRRunnerData(p.get());
            for (double x : aX)
                r->arPnts.Add(CGPoint(x, p->m_Pnt[0].y, 0));
            aRecords.Add(r);
            aRun.Add(r);
        }
    }
};
} // namespace

TEST_F(TieBeamFactoryTest, TieMembersForSpansBeyond15000OrOfClass2Beyond13500)
{
    CRTieBeamFactory factory(&m_doc);
    struct Case
    {
        double S, e;
        bool bTie;
    } aCases[] = {{16000, 500, true}, {15000, 500, true}, {14000, 500, false}, {14000, 400, true},
                  {13500, 400, false}, {15000.0002, 450.0002, true}, {10000, 400, false}};
    for (const Case& c : aCases)
    {
        factory.dSpanMax = c.S;
        EXPECT_EQ(factory.bUseTieMembers(c.e), c.bTie) << c.S << " " << c.e;
    }
}

TEST_F(TieBeamFactoryTest, ZigZagBracesRunFromTheRecordToItsPartnerNearestTheMiddle)
{
    AddTrusses({0, 600, 1200});
    CGCArray<CRRunnerData> aRecords;
    CRRunAr aRun;
    MakeRecords({1000, 2000, 3000, 4000}, aRecords, aRun);
    CRTieBeamFactory factory(&m_doc);
    CObArray aNotAssigned;
    factory.vPlaceCeilingBraces(aRun, aNotAssigned);
    EXPECT_EQ(aNotAssigned.GetSize(), 0);
    const auto a = CeilingBraces();
    ASSERT_EQ(a.size(), 3u) << "record 0 with its partner 2";
    const double aExpected[3][4] = {{1000, 0, 2000, 1200}, {2000, 1200, 3000, 0}, {3000, 0, 4000, 1200}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(a[i]->m_ptStart.x, aExpected[i][0]) << i;
        EXPECT_EQ(a[i]->m_ptStart.y, aExpected[i][1]) << i;
        EXPECT_EQ(a[i]->m_ptEnd.x, aExpected[i][2]) << i;
        EXPECT_EQ(a[i]->m_ptEnd.y, aExpected[i][3]) << i;
        EXPECT_EQ(a[i]->m_dWidth, 114);
        EXPECT_EQ(a[i]->m_dDepth, 38);
        EXPECT_FALSE(a[i]->bIsLinked(0));
        EXPECT_FALSE(a[i]->bIsManual());
    }

    // Different numbers of points: no braces, and not reported either.
    vDeleteBraces();
    aRecords[2]->arPnts.RemoveAt(3);
    factory.vPlaceCeilingBraces(aRun, aNotAssigned);
    EXPECT_TRUE(CeilingBraces().empty());
    EXPECT_EQ(aNotAssigned.GetSize(), 0);
}

TEST_F(TieBeamFactoryTest, ARunnerRowGetsCeilingBracesAndALoneTrussIsNotAssignedOnce)
{
    AddTrusses({0, 600, 1200});
    AddRunner(2000);
    AddRunner(4000);
    CRTieBeamFactory factory(&m_doc);
    CObArray aNotAssigned;
    factory.vGenerate(m_group, aNotAssigned);
    const auto a = CeilingBraces();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0]->m_ptStart.x, 2000, 1e-6);
    EXPECT_NEAR(a[0]->m_ptEnd.x, 4000, 1e-6);
    EXPECT_NEAR(std::fabs(a[0]->m_ptEnd.y - a[0]->m_ptStart.y), 1200, 1e-6);
    EXPECT_EQ(aNotAssigned.GetSize(), 0);
    EXPECT_TRUE(NewMembers().empty());

    CObArray aLone;
    aLone.Add(m_trusses[0].get());
    for (int nRun = 0; nRun < 2; ++nRun)
        factory.vGenerate(aLone, aNotAssigned);
    ASSERT_EQ(aNotAssigned.GetSize(), 1) << "an aisle of one record";
    EXPECT_EQ(aNotAssigned[0], m_trusses[0].get());

    CObArray aUncrossed;
    AddTrusses({2400});
    aUncrossed.Add(m_trusses[3].get());
    for (INT_PTR i = 0; i < Braces(); ++i)
        if (Brace(i)->nGetType() == BRACE_RUNNER)
            Brace(i)->m_ptEnd.y = 2000;
    factory.vGenerate(aUncrossed, aNotAssigned);
    EXPECT_EQ(aNotAssigned.GetSize(), 1) << "no runner, no record, nothing reported";
}

// A two-storey project: a firewall of the floor below stands between the
// second and third upstairs trusses in plan. While storeys are kept apart
// (setting 164 at 0) the aisle stays whole and one brace crosses all three;
// a firewall of the trusses' own storey, or any while storeys carry one
// another, leaves the third truss an aisle of its own, not assigned.
TEST_F(TieBeamFactoryTest, OnlyAFirewallOfTheTrussesStoreyPartsTheirAisle)
{
    AddTrusses({0, 600, 1200});
    for (const auto& p : m_trusses)
        p->vSetLayer(2);
    AddRunner(2000);
    AddRunner(4000);
    CRWallType firewallType;
    firewallType.m_nKind = CRWallType::KIND_FIREWALL;
    CRWall firewall;
    firewall.PntStart = CGPoint(0, 900, 0);
    firewall.PntEnd = CGPoint(6000, 900, 0);
    firewall.pWallType = &firewallType;
    m_doc.pGetWallAr()->Add(&firewall);
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        short nWallLayer;
        bool bWhole;
    } aCases[] = {
        {"storeys apart, the firewall on the floor below", 0, 1, true},
        {"storeys apart, the firewall on the trusses' floor", 0, 2, false},
        {"storeys carry one another", 1, 1, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        firewall.vSetLayer(c.nWallLayer);
        for (CRBrace* p : CeilingBraces())
        {
            m_doc.pGetBraceAr()->RemoveAt(iFindInArray(*m_doc.pGetBraceAr(), p));
            delete p;
        }
        CRTieBeamFactory factory(&m_doc);
        CObArray aNotAssigned;
        factory.vGenerate(m_group, aNotAssigned);
        const auto a = CeilingBraces();
        if (c.bWhole)
        {
            ASSERT_EQ(a.size(), 1u);
            EXPECT_NEAR(std::fabs(a[0]->m_ptEnd.y - a[0]->m_ptStart.y), 1200, 1e-6) << "across all three";
            EXPECT_EQ(aNotAssigned.GetSize(), 0);
        }
        else
        {
            for (CRBrace* p : a)
                EXPECT_LT(std::max(p->m_ptStart.y, p->m_ptEnd.y), 900) << "no brace through the firewall";
            ASSERT_EQ(aNotAssigned.GetSize(), 1);
            EXPECT_EQ(aNotAssigned[0], m_trusses[2].get());
        }
    }
    m_doc.pGetWallAr()->RemoveAll();
}

TEST_F(TieBeamFactoryTest, LongSpansGetBracingMembersAlongTheTrussFacesOnce)
{
    AddTrusses({0, 600, 1200});
    for (const auto& p : m_trusses)
    {
        p->m_Bracing.vSetItemDouble(1, 500);
        p->m_Bracing.vSetItemDouble(2, 500);
    }
    WriteDesignFile("[Bracing]\nSpanMax=16000\n");
    AddRunner(2000, 2400);
    AddRunner(4000, 2400);
    CRTieBeamFactory factory(&m_doc);
    CObArray aNotAssigned;
    factory.vGenerate(m_group, aNotAssigned);
    EXPECT_TRUE(CeilingBraces().empty());
    // One bay (0, 2); 16000 is more than 20 x the clear 555, so the second
    // bay member follows.
    const auto a = NewMembers();
    ASSERT_EQ(a.size(), 2u);
    for (CRTruss* p : a)
    {
        EXPECT_EQ(p->m_Type.m_nFamily, 4);
        EXPECT_EQ(p->m_Type.m_nVariant, 0);
        EXPECT_NEAR(p->m_dLadderSpacing, 555, 1e-6) << "the clear distance between the trusses";
        EXPECT_EQ(p->m_dEndHeight[0], 2400);
        EXPECT_EQ(p->m_dEndHeight[1], 2400);
        EXPECT_EQ(p->m_bEndFollowsLine[0], 0);
        EXPECT_NEAR(std::fabs(p->m_Pnt[1].x - p->m_Pnt[0].x), 2000, 1e-6);
        EXPECT_FALSE(p->m_strMark.IsEmpty());
        // The trusses of the bay lie towards +y: left of a member running
        // towards +x, right of one running back.
        EXPECT_EQ(p->m_nRefLine, p->m_Pnt[1].x > p->m_Pnt[0].x ? 0 : 2) << "the side code";
        EXPECT_EQ(p->m_nMarkAlign, 1) << "the label in the middle";
        EXPECT_EQ(p->m_nMarkSide, 1) << "on the member";
    }
    EXPECT_EQ(a[0]->m_strMark, a[1]->m_strMark) << "like members share one mark";
    EXPECT_NEAR(a[0]->m_Pnt[0].y, m_trusses[0]->m_Pnt[0].y + 22.5, 1e-6) << "on the face towards the next truss";

    factory.vGenerate(m_group, aNotAssigned);
    EXPECT_EQ(NewMembers().size(), 2u) << "a line that holds a member gets no second one";
}

TEST_F(TieBeamFactoryTest, ATieMemberWithoutRoofAboveIsABeamBetweenTheTwoTrusses)
{
    AddTrusses({0, 600});
    m_doc.eDesignCode = 15;
    CRGeneratedTrusses generated(&m_doc);
    const CGPoint p(3000, 300, 100);
    std::unique_ptr<CRTruss> pMember(generated.pCreateTieMember(m_trusses[0].get(), m_trusses[1].get(), p));
    ASSERT_NE(pMember, nullptr);
    EXPECT_EQ(pMember->m_Type.m_nFamily, 2) << "no headroom";
    EXPECT_EQ(pMember->pGetEndObject(0), m_trusses[0].get());
    EXPECT_EQ(pMember->pGetEndObject(1), m_trusses[1].get());
    EXPECT_NEAR(pMember->m_Pnt[0].x, 3000, 1e-6);
    EXPECT_NEAR(pMember->m_Pnt[1].x, 3000, 1e-6);
    EXPECT_EQ(pMember->m_dWidth, 38);
    EXPECT_EQ(pMember->m_dEndHeight[0], pMember->m_Dimensions.nGetDimAt(2) + 100);
    EXPECT_EQ(generated.arTrusses.GetSize(), 0) << "made, not yet added";
    EXPECT_NEAR(dGetClearDistance(m_trusses[0].get(), m_trusses[1].get()), 555, 1e-6);

    // Added as a tie member, its side code tells on which side of it the
    // line it was made for lies.
    struct SSide
    {
        const char* pszName;
        double dLineX;
        short nSide;
    };
    for (const SSide& c : {SSide{"the line on the left", 2500, 2}, SSide{"the line on the right", 3500, 0}})
    {
        SCOPED_TRACE(c.pszName);
        CRGeneratedTrusses tie(&m_doc);
        tie.vAddTieMember(m_trusses[0].get(), m_trusses[1].get(),
                          CGLine(CGPoint(3000, 300, 100), CGPoint(c.dLineX, 600, 100)));
        ASSERT_EQ(tie.arTrusses.GetSize(), 1);
        CRTruss* pTie = tie.arTrusses.pGetTruss(0);
        ASSERT_LT(pTie->m_Pnt[0].y, pTie->m_Pnt[1].y) << "the member runs towards +y";
        EXPECT_EQ(pTie->m_nRefLine, c.nSide);
    }
}

// Under a roof the tie member's kind follows the headroom at its start, and
// its level is the roof's height beside it, away from the first truss's
// middle, less setting 26 square to the roof.
TEST_F(TieBeamFactoryTest, UnderARoofTheHeadroomChoosesTheMemberAndTheRoofItsLevel)
{
    const double t30 = std::tan(30.0 * M_PI / 180.0);
    struct Case
    {
        const char* pszName;
        double xEaves;
        short nFamily;
    } aCases[] = {
        {"a roof 2300 above the start: a main truss", -1000.0, 0},
        {"a roof under 226 above the start: a beam", 2900.0, 2},
    };
    AddTrusses({0, 600});
    m_doc.pGetCommon()->vSetReal(26, 50.0);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Rising at 30 degrees along x from the eaves line at height 0.
        auto pPlane = std::make_unique<CRRoofPlane>();
        pAddTestSurface(m_doc, pPlane.get(),
                        {{c.xEaves, 2000, 0}, {c.xEaves, -1000, 0}, {7000, -1000, (7000 - c.xEaves) * t30},
                         {7000, 2000, (7000 - c.xEaves) * t30}},
                        30.0);
        m_doc.pGetRoofPlaneAr()->Add(pPlane.get());
        CRGeneratedTrusses generated(&m_doc);
        std::unique_ptr<CRTruss> pMember(
            generated.pCreateTieMember(m_trusses[0].get(), m_trusses[1].get(), CGPoint(3000, 300, 100)));
        m_doc.pGetRoofPlaneAr()->RemoveAll();
        ASSERT_NE(pMember, nullptr);
        EXPECT_EQ(pMember->m_Type.m_nFamily, c.nFamily);
        // The member runs along +y at x 3000; the higher side lies one
        // member thickness towards +x.
        const double dLevel = (3000.0 + pMember->dGetThickness() - c.xEaves) * t30 - 50.0 / std::cos(30.0 * M_PI / 180.0);
        EXPECT_NEAR(pMember->m_dEndHeight[0], dLevel, 1e-6);
        EXPECT_NEAR(pMember->m_dEndHeight[1], dLevel, 1e-6);
    }
}
