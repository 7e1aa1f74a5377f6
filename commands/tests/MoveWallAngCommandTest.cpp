// Moving walls at right angles: the chain of walls each one sits in, the
// walls and their objects stretched across, and the trusses crossing a
// wall that left its chain given marks of their own.
#include "commands/tests/CommandTestSupport.h"

#include "app/RUndoManager.h"
#include "commands/RCmdMoveAng.h"
#include "core/RSelAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>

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
    CRTruss* pAddTruss(double x, double y0, double y1, const char* pszMark)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(5, 0));
        pTruss->m_Pnt[0] = CGPoint(x, y0, 0.0);
        pTruss->m_Pnt[1] = CGPoint(x, y1, 0.0);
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
} // namespace
