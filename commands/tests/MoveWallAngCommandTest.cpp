// Moving walls at right angles: the chain of walls each one sits in, the
// walls and their objects stretched across, and the trusses crossing a
// wall that left its chain given marks of their own.
#include "commands/tests/CommandTestSupport.h"

#include "app/RUndoManager.h"
#include "commands/RCmdMoveAng.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitLine.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr UINT nMoveWalls = 33001;

class MoveWallAngCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        m_pType = std::make_unique<CRWallType>();
        m_pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    }
    void TearDown() override
    {
        CommandViewTest::TearDown();
        m_pType.reset();
    }
    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = m_pType.get();
        pWall->PntStart = a;
        pWall->PntEnd = b;
        m_pDoc->pGetWallAr()->Add(pWall);
        return pWall;
    }
    static void vJoin(CRWall* pA, short nA, CRWall* pB, short nB)
    {
        pA->vSetLink(nA, 2, pB);
        pB->vSetLink(nB, 2, pA);
    }
    CRTruss* pAddTruss(double x, double y0, double y1, const char* pszMark, int nFamily = 5)
    {
        return pAddTrussFrom(CGPoint(x, y0, 0.0), CGPoint(x, y1, 0.0), pszMark, nFamily);
    }
    CRTruss* pAddTrussFrom(const CGPoint& a, const CGPoint& b, const char* pszMark, int nFamily)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(nFamily, 0));
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        pTruss->vSetMark(pszMark);
        pTruss->vAdd(m_pDoc);
        return pTruss;
    }
    static std::vector<CGPoint> aPoints(const CGPointArray& a)
    {
        std::vector<CGPoint> v;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            v.push_back(a[i]);
        return v;
    }
    std::unique_ptr<CRWallType> m_pType;
};

TEST_F(MoveWallAngCommandTest, AChainRunsThroughTheWallsJoinedEndToEndAndARingComesRoundWhole)
{
    CRWall* pA = pAddWall(CGPoint(0, 0), CGPoint(5000, 0));
    CRWall* pB = pAddWall(CGPoint(5000, 0), CGPoint(5000, 4000));
    CRWall* pBefore = pAddWall(CGPoint(-3000, 0), CGPoint(0, 0));
    vJoin(pA, 1, pB, 0);
    vJoin(pBefore, 1, pA, 0);
    CGPointArray aChain;
    CRCmdMoveWallAng::vBuildChain(pA, aChain);
    const std::vector<CGPoint> aExpected = {CGPoint(-3000, 0), CGPoint(0, 0), CGPoint(5000, 0), CGPoint(5000, 4000)};
    ASSERT_EQ(aPoints(aChain).size(), aExpected.size());
    for (size_t i = 0; i < aExpected.size(); ++i)
        EXPECT_TRUE(aChain[INT_PTR(i)].bNear2D(aExpected[i])) << i;

    CRWall* pC = pAddWall(CGPoint(5000, 4000), CGPoint(0, 4000));
    CRWall* pD = pAddWall(CGPoint(0, 4000), CGPoint(0, 0));
    pBefore->vSetLink(1, 0, nullptr);
    vJoin(pB, 1, pC, 0);
    vJoin(pC, 1, pD, 0);
    vJoin(pD, 1, pA, 0);
    CRCmdMoveWallAng::vBuildChain(pA, aChain);
    ASSERT_EQ(aChain.GetSize(), 5) << "the four corners of the ring and back to the first";
    EXPECT_TRUE(aChain[0].bNear2D(CGPoint(5000, 0)));
    EXPECT_TRUE(aChain[2].bNear2D(CGPoint(0, 4000)));
    EXPECT_TRUE(aChain[4].bNear2D(CGPoint(5000, 0)));
}

TEST_F(MoveWallAngCommandTest, TrussesCrossingAWallThatLeftItsChainStopSharingTheirMark)
{
    CRWall* pWall = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    // Joined to a wall that continues it, as a split wall is.
    vJoin(pWall, 1, pAddWall(CGPoint(10000, 0), CGPoint(20000, 0)), 0);
    CRTruss* pA = pAddTruss(1000, -3000, 3000, "T1");
    CRTruss* pB = pAddTruss(2000, -3000, 3000, "T1");
    CRTruss* pAway = pAddTruss(8000, 5000, 9000, "T1");
    CRTruss* pAllCrossing = pAddTruss(3000, -3000, 3000, "K1");
    const int nSteps = m_pDoc->pGetUndoManager()->nGetRecordCount();
    m_pDoc->pGetSelection()->Add(pWall);
    vSend(nMoveWalls);
    ASSERT_NE(dynamic_cast<CRCmdMoveWallAng*>(m_pMain->m_pCommand), nullptr);
    vExecuteTyped("500");
    EXPECT_EQ(dynamic_cast<CRCmdMoveWallAng*>(m_pMain->m_pCommand), nullptr);
    EXPECT_NEAR(std::fabs(pWall->PntStart.y), 500.0, 1e-6) << "the wall moved across itself";
    EXPECT_NE(pA->m_strMark, CString("T1"));
    EXPECT_NE(pB->m_strMark, CString("T1"));
    EXPECT_EQ(pAway->m_strMark, CString("T1")) << "a truss the wall does not cross keeps its mark";
    EXPECT_EQ(pAllCrossing->m_strMark, CString("K1")) << "every truss of the mark crosses: the mark stays";
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps + 1);
}

// Two storeys: a truss of the floor above (layer 1) crossing a moved wall of
// this floor (layer 0) in plan gets a mark of its own only while storeys
// work together (setting 164 at 1).
TEST_F(MoveWallAngCommandTest, OnlyTheTrussesOfTheWallsStoreyStopSharingTheirMark)
{
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bRemarked;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys together", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        CRWall* pWall = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
        vJoin(pWall, 1, pAddWall(CGPoint(10000, 0), CGPoint(20000, 0)), 0);
        CRTruss* pUpstairs = pAddTruss(1000, -3000, 3000, "T1");
        pUpstairs->vSetLayer(1);
        pAddTruss(8000, 5000, 9000, "T1")->vSetLayer(1);
        m_pDoc->pGetSelection()->Add(pWall);
        vSend(nMoveWalls);
        vExecuteTyped("500");
        ASSERT_NEAR(std::fabs(pWall->PntStart.y), 500.0, 1e-6);
        EXPECT_EQ(pUpstairs->m_strMark != CString("T1"), c.bRemarked);
    }
}

// A wall moved onto the line of another wall of its chain ends on its
// chain: its crossing trusses are offered as stubs. With a limit line along
// the wall among the moved objects they are re-marked first, and asked
// about only when some are of the plain truss family.
TEST_F(MoveWallAngCommandTest, AWallMovedOntoTheLineOfItsChainOffersItsCrossingTrussesAsStubs)
{
    constexpr UINT nStubQuestion = 64653;
    constexpr BYTE bStubEnd = 1;
    struct Case
    {
        const char* pszName;
        bool bLimitLine;
        int nFamily;
        int nAnswer; // 0: no question expected
        bool bStubs;
        bool bRemarked;
    };
    const Case aCases[] = {
        {"without a line, Yes: stubs and own marks", false, 5, IDYES, true, true},
        {"without a line, No: nothing changes", false, 5, IDNO, false, false},
        {"with a line, plain trusses, Yes: stubs", true, 0, IDYES, true, true},
        {"with a line, plain trusses, No: re-marked only", true, 0, IDNO, false, true},
        {"with a line, no plain truss: re-marked, nothing asked", true, 5, 0, false, true},
    };
    std::vector<std::unique_ptr<CRPlaneLimitLine>> aLines;
    double dx = 0.0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case a house of its own, far from the others.
        dx += 100000.0;
        // A split wall whose first half lies 500 south of the wall its
        // chain comes back along, joined to that by a short return.
        CRWall* pWall = pAddWall(CGPoint(dx, 0), CGPoint(dx + 10000, 0));
        CRWall* pSecondHalf = pAddWall(CGPoint(dx + 10000, 0), CGPoint(dx + 20000, 0));
        CRWall* pReturn = pAddWall(CGPoint(dx, 500), CGPoint(dx, 0));
        CRWall* pBack = pAddWall(CGPoint(dx + 15000, 500), CGPoint(dx, 500));
        vJoin(pWall, 1, pSecondHalf, 0);
        vJoin(pReturn, 1, pWall, 0);
        vJoin(pBack, 1, pReturn, 0);
        CString strMark;
        strMark.Format("T%d", int(dx / 100000.0));
        CRTruss* pA = pAddTrussFrom(CGPoint(dx + 2000, -2000), CGPoint(dx + 2000, 1000), strMark, c.nFamily);
        CRTruss* pB = pAddTrussFrom(CGPoint(dx + 4000, 1000), CGPoint(dx + 4000, -2000), strMark, c.nFamily);
        pAddTrussFrom(CGPoint(dx + 30000, 2000), CGPoint(dx + 30000, 6000), strMark, c.nFamily);
        // Moved with the wall; within 0.005 degrees of it and crossing it
        // half way along.
        aLines.push_back(std::make_unique<CRPlaneLimitLine>());
        CRPlaneLimitLine& line = *aLines.back();
        line.vSetPnt1(CGPoint(dx, -0.1));
        line.vSetPnt2(CGPoint(dx + 10000, 0.1));
        m_pDoc->pGetSelection()->RemoveAll();
        m_pDoc->pGetSelection()->Add(pWall);
        if (c.bLimitLine)
            m_pDoc->pGetSelection()->Add(&line);
        // The object menu was opened north of the wall: it moves north.
        m_pMain->ptContext = CGPoint(dx + 5000, 1000);
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox(nStubQuestion, c.nAnswer);
        const size_t nBoxes = CKvTestDriver::MessageBoxes().size();
        vSend(nMoveWalls);
        ASSERT_NE(dynamic_cast<CRCmdMoveWallAng*>(m_pMain->m_pCommand), nullptr);
        vExecuteTyped("500");
        ASSERT_NEAR(pWall->PntStart.y, 500.0, 1e-6) << "the wall stands on the line its chain comes back along";
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), nBoxes + (c.nAnswer != 0 ? 1u : 0u));
        // Each truss's stub is at its end by the wall: the end of the one,
        // the start of the other.
        EXPECT_EQ(pA->m_bEndOption[1] == bStubEnd, c.bStubs);
        EXPECT_EQ(pB->m_bEndOption[0] == bStubEnd, c.bStubs);
        EXPECT_NE(pA->m_bEndOption[0], bStubEnd);
        EXPECT_EQ(pA->m_strMark != strMark, c.bRemarked);
        EXPECT_EQ(pB->m_strMark != strMark, c.bRemarked);
    }
    m_pDoc->pGetSelection()->RemoveAll();
}
} // namespace
