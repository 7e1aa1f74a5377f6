// The intermediate floor joists command on a real plan view: the count and
// overhang it asks for, the joists it puts into each gap, the gaps too
// narrow for them, the walls it trims them to, and the marks by length.
#include "commands/tests/CommandTestSupport.h"

#include "construction/RCmdInterBeam.h"
#include "construction/tests/ConstructionTestSupport.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace interbeamcommandtest
{
class InterBeamCommandTest : public CommandViewTest
{
protected:
    CRTrussAr aGiven;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        CRCmdInterBeam::s_nCount = 1;
        CRCmdInterBeam::s_dOverhang = 0.0;
        m_pDoc->pGetCommon()->vSetReal(9, 600.0);
        for (double y : {0.0, 1200.0})
            aGiven.Add(pDormerTruss(y));
    }
    void TearDown() override
    {
        CRObAr& aWalls = *m_pDoc->pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        CommandViewTest::TearDown();
    }
    CRTruss* pDormerTruss(double y)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->vSetPnt(0, CGPoint(0, y));
        p->vSetPnt(1, CGPoint(6000, y));
        p->m_nDormer = 1;
        p->vSetMark("T1");
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    }
    std::vector<CRTruss*> joists()
    {
        std::vector<CRTruss*> a;
        CRTrussAr& all = *m_pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < all.GetSize(); ++i)
            if (all.pGetTruss(i)->m_Type.m_nFamily == 2)
                a.push_back(all.pGetTruss(i));
        return a;
    }
    CRCmdInterBeam* pRun(const char* pszCount, const char* pszOverhang)
    {
        auto* pCommand = new CRCmdInterBeam(33185, aGiven);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        vExecuteTyped(pszCount);
        vExecuteTyped(pszOverhang);
        return pCommand;
    }
    // One joist per gap again, the joists of an earlier run gone.
    std::vector<CRTruss*> aRunAgain()
    {
        for (CRTruss* p : joists())
        {
            m_pDoc->pGetTrussAr()->RemoveAt(iFindInArray(*m_pDoc->pGetTrussAr(), p));
            delete p;
        }
        pRun("1", "0");
        return joists();
    }
    CRWall* pAddWall(double x0, double y0, double x1, double y1) { return pAddTestWall(m_pDoc, x0, y0, x1, y1); }
};

TEST_F(InterBeamCommandTest, TwoJoistsSplitTheGapAndShareAMark)
{
    CRCmdInterBeam* pCommand = pRun("2", "0");
    EXPECT_NE(m_pMain->m_pCommand, pCommand) << "the command ends";
    const std::vector<CRTruss*> a = joists();
    ASSERT_EQ(a.size(), 2u);
    // The facing faces of the trusses bound the gap; the joists stand at its thirds.
    CGLine face0, face2;
    aGiven.pGetTruss(0)->GetSideLine(face0, 0);
    aGiven.pGetTruss(0)->GetSideLine(face2, 2);
    const double dHalf = std::max(face0.m_ptStart.y, face2.m_ptStart.y);
    const double D = 1200.0 - 2 * dHalf;
    std::vector<double> ys = {a[0]->pGetPnt(0)->y, a[1]->pGetPnt(0)->y};
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[1] - ys[0], D / 3.0, 1e-6);
    EXPECT_NEAR(ys[0] + ys[1], 1200.0, 1e-6) << "symmetric in the gap";
    for (CRTruss* p : a)
    {
        EXPECT_EQ(p->m_Type.m_nVariant, 2);
        EXPECT_NEAR(p->pGetPnt(0)->x, 0.0, 1e-6);
        EXPECT_NEAR(p->pGetPnt(1)->x, 6000.0, 1e-6) << "no walls: from end line to end line";
        EXPECT_FALSE(p->m_strMark.IsEmpty());
        EXPECT_EQ(p->m_strMark, a[0]->m_strMark);
        CRTruss fresh(m_pDoc, nGetFlatTypeIndex(2, 2));
        EXPECT_NEAR(p->dGetLoadCC(), fresh.dGetLoadCC() / 3.0, 1e-9);
    }
    for (INT_PTR i = 0; i < aGiven.GetSize(); ++i)
        EXPECT_EQ(aGiven.pGetTruss(i)->m_dIntJoist, 2.0);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->pGetTruss(0)->m_Type.m_nFamily, 2) << "joists go to the front";
    EXPECT_EQ(CRCmdInterBeam::s_nCount, 2) << "offered again next time";
}

// Text that is no number is refused where it is typed: the step waits for a
// number and nothing of the kept values changes.
TEST_F(InterBeamCommandTest, AnEntryThatIsNoNumberKeepsItsStep)
{
    CRCmdInterBeam::s_dOverhang = 25.0;
    auto* pCommand = new CRCmdInterBeam(33185, aGiven);
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    for (const char* pszCount : {"two", "2"})
    {
        SCOPED_TRACE(pszCount);
        m_pMain->m_wndStatusBar.SetPaneText(1, "");
        vExecuteTyped(pszCount);
        const bool bRead = pszCount[0] == '2';
        EXPECT_EQ(pCommand->nStep, bRead ? 2 : 1);
        EXPECT_EQ(CRCmdInterBeam::s_nCount, bRead ? 2 : 1);
        EXPECT_STREQ(m_pMain->m_wndStatusBar.GetPaneText(1), bRead ? "" : "Not supported.");
    }
    vExecuteTyped("50mm");
    EXPECT_EQ(m_pMain->m_pCommand, pCommand) << "the overhang is asked again";
    EXPECT_EQ(pCommand->nStep, 2);
    EXPECT_EQ(CRCmdInterBeam::s_dOverhang, 25.0);
    EXPECT_TRUE(joists().empty());
    vExecuteTyped("50");
    EXPECT_NE(m_pMain->m_pCommand, pCommand) << "the command ends";
    EXPECT_EQ(CRCmdInterBeam::s_dOverhang, 50.0);
    EXPECT_EQ(joists().size(), 2u);
}

TEST_F(InterBeamCommandTest, NoJoistsForACountOfNoneOrANarrowGap)
{
    pRun("-3", "0");
    EXPECT_TRUE(joists().empty());
    EXPECT_EQ(CRCmdInterBeam::s_nCount, 0) << "negative counts are kept as none";
    EXPECT_EQ(aGiven.pGetTruss(0)->m_dIntJoist, 0.0) << "but the trusses record it";

    // 3000 over two spacings is wider than the gap.
    m_pDoc->pGetCommon()->vSetReal(9, 3000.0);
    pRun("1", "0");
    EXPECT_TRUE(joists().empty());
    EXPECT_EQ(aGiven.pGetTruss(1)->m_dIntJoist, 1.0);
}

TEST_F(InterBeamCommandTest, JoistsAreTrimmedToTheirWalls)
{
    // Two bearings: from the first wall less the overhang to the last plus it.
    CRWall* pLeft = pAddWall(1000, -1000, 1000, 4000);
    CRWall* pRight = pAddWall(5000, -1000, 5000, 4000);
    const CGPoint P(0, 1200), Q(6000, 1200);
    CGPointArray aLeft, aRight;
    pLeft->nIntersect(P, Q, aLeft, false, false);
    pRight->nIntersect(P, Q, aRight, false, false);
    ASSERT_GT(aLeft.GetSize(), 0);
    ASSERT_GT(aRight.GetSize(), 0);
    double dFirst = 1e9, dLast = -1e9;
    for (const CGPointArray* pCuts : {&aLeft, &aRight})
        for (INT_PTR i = 0; i < pCuts->GetSize(); ++i)
        {
            dFirst = std::min(dFirst, (*pCuts)[i].x);
            dLast = std::max(dLast, (*pCuts)[i].x);
        }
    CGLine both = FitJoistToWalls(*m_pDoc->pGetWallAr(), P, Q, 50);
    EXPECT_NEAR(both.m_ptStart.x, dFirst - 50, 1e-6);
    EXPECT_NEAR(both.m_ptEnd.x, dLast + 50, 1e-6);

    // One bearing near the start: the joist runs on to the far end.
    m_pDoc->pGetWallAr()->RemoveAt(1);
    delete pRight;
    CGLine one = FitJoistToWalls(*m_pDoc->pGetWallAr(), P, Q, 50);
    EXPECT_NEAR(one.m_ptStart.x, dFirst - 50, 1e-6);
    EXPECT_NEAR(one.m_ptEnd.x, 6000.0, 1e-6);
    // One bearing near the end: the joist starts at the near end of the line.
    double dRightLast = -1e9;
    for (INT_PTR i = 0; i < aRight.GetSize(); ++i)
        dRightLast = std::max(dRightLast, aRight[i].x);
    m_pDoc->pGetWallAr()->RemoveAll();
    delete pLeft;
    pAddWall(5000, -1000, 5000, 4000);
    CGLine last = FitJoistToWalls(*m_pDoc->pGetWallAr(), P, Q, 50);
    EXPECT_NEAR(last.m_ptStart.x, 0.0, 1e-6);
    EXPECT_NEAR(last.m_ptEnd.x, dRightLast + 50, 1e-6);
    // Nothing to cut: the line as it is.
    CGLine free = FitJoistToWalls(*m_pDoc->pGetWallAr(), CGPoint(2000, 5000), CGPoint(4000, 5000), 50);
    EXPECT_NEAR(free.m_ptStart.x, 2000.0, 1e-6);
    EXPECT_NEAR(free.m_ptEnd.x, 4000.0, 1e-6);
}

// Upstairs joists rest on the upstairs walls; the ground floor's walls
// below them count only when the project takes walls of all storeys.
TEST_F(InterBeamCommandTest, JoistsRestOnTheWallsOfTheirOwnStorey)
{
    for (INT_PTR i = 0; i < aGiven.GetSize(); ++i)
        aGiven.pGetTruss(i)->vSetLayer(2);
    for (double x : {1000.0, 5000.0})
        pAddWall(x, -1000, x, 4000)->vSetLayer(1);
    for (double x : {2000.0, 4000.0})
        pAddWall(x, -1000, x, 4000)->vSetLayer(2);
    struct Case
    {
        short nAllStoreys;
        double dFrom, dTo;
    };
    for (const Case& c : {Case{0, 2000.0, 4000.0}, Case{1, 1000.0, 5000.0}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        const std::vector<CRTruss*> a = aRunAgain();
        ASSERT_EQ(a.size(), 1u);
        const double x0 = std::min(a[0]->pGetPnt(0)->x, a[0]->pGetPnt(1)->x);
        const double x1 = std::max(a[0]->pGetPnt(0)->x, a[0]->pGetPnt(1)->x);
        EXPECT_NEAR(x0, c.dFrom, 300.0);
        EXPECT_NEAR(x1, c.dTo, 300.0);
    }
}

// Upstairs joists go on their trusses' storey and take the level of a master
// truss of that storey: a dormer truss of the floor below (layer 1) lies
// right under the gap in plan, nearer than the run's own trusses (layer 2);
// it is the master only while storeys work together (setting 164 at 1).
TEST_F(InterBeamCommandTest, JoistsTakeTheLevelOfAMasterOfTheirStorey)
{
    for (INT_PTR i = 0; i < aGiven.GetSize(); ++i)
    {
        aGiven.pGetTruss(i)->vSetLayer(2);
        aGiven.pGetTruss(i)->m_bSupportLevelRelative = 1;
        aGiven.pGetTruss(i)->m_dSupportLevel = 5000.0;
    }
    CRTruss* pBelow = pDormerTruss(600.0);
    pBelow->vSetLayer(1);
    pBelow->m_bSupportLevelRelative = 1;
    pBelow->m_dSupportLevel = 2500.0;
    const struct
    {
        const char* pszName;
        short nAllStoreys;
        double dLevel;
    } aCases[] = {
        {"storeys apart", 0, 5000.0},
        {"storeys together", 1, 2500.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->pGetCommon()->vSetInt(164, c.nAllStoreys);
        const std::vector<CRTruss*> a = aRunAgain();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0]->nGetLayer(), 2) << "on the storey of the trusses it lies between";
        EXPECT_NEAR(a[0]->m_dEndHeight[0], c.dLevel, 1e-6);
        EXPECT_NEAR(a[0]->m_dEndHeight[1], c.dLevel, 1e-6);
    }
}

TEST_F(InterBeamCommandTest, MarksGoByLength)
{
    auto* pShort = new CRTruss(m_pDoc, nGetFlatTypeIndex(2, 2));
    pShort->vSetPnt(0, CGPoint(0, 0));
    pShort->vSetPnt(1, CGPoint(3000, 0));
    auto* pSame = new CRTruss(m_pDoc, nGetFlatTypeIndex(2, 2));
    pSame->vSetPnt(0, CGPoint(0, 500));
    pSame->vSetPnt(1, CGPoint(3000.8, 500));
    auto* pLonger = new CRTruss(m_pDoc, nGetFlatTypeIndex(2, 2));
    pLonger->vSetPnt(0, CGPoint(0, 1000));
    pLonger->vSetPnt(1, CGPoint(3001, 1000));
    CObArray aAll, aGroup;
    aAll.Add(pShort);
    aAll.Add(pSame);
    aAll.Add(pLonger);
    vGetSameSizeTrusses(pShort, aAll, aGroup);
    ASSERT_EQ(aGroup.GetSize(), 2);
    EXPECT_EQ(aGroup[1], pSame);
    for (CObject* p : {(CObject*)pShort, (CObject*)pSame, (CObject*)pLonger})
        delete p;
}
} // namespace interbeamcommandtest
