// The floor macro on a plan window: the macro page's Cancel ends it, the
// calculator button switches between picking a wall and two points, and
// the edge's ends reach the walls that meet them, to their inner or outer
// face as the project's settings say.
#include "construction/tests/ConstructionTestSupport.h"

#include "construction/RCmdFloorMacro.h"
#include "floor/RCassette.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "trussedit/RTrussMacroDlg.h"
#include "walls/RWall.h"

#include <cmath>

namespace floormacrotest
{
class FloorMacroCommandTest : public PlanFrameCommandTest
{
protected:
    CRCmdFloorMacro* pStart(int nButton)
    {
        CKvTestDriver::AnswerDialog(CRTrussMacroDlg::IDD, [nButton](CKvDialogScript& s) { s.Click(nButton); });
        auto* pCommand = new CRCmdFloorMacro(33221);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    bool bRunning(CRCommand* pCommand) { return m_pMain->m_pCommand == pCommand; }
    CKvProgramDataScope m_programData;
    CRWall* pAddWall(double x0, double y0, double x1, double y1) { return pAddTestWall(m_pDoc, x0, y0, x1, y1); }
};

TEST_F(FloorMacroCommandTest, CancelOnTheMacroPageEndsTheCommand)
{
    CRCmdFloorMacro* pCommand = pStart(IDCANCEL);
    EXPECT_FALSE(bRunning(pCommand));
}

// Laying joists is long work: the object information shown before it is
// emptied as it ends, not only hidden, until the frame is idle again.
TEST_F(FloorMacroCommandTest, CassetteJoistsEmptyTheObjectInformation)
{
    m_pMain->m_bIdle = 1;
    m_pMain->m_wndStatusBar.SetPaneText(1, "Wall W1");
    CRCassette cassette;
    vGenerateCassetteJoists(&cassette, 0);
    EXPECT_EQ(m_pMain->m_bIdle, 0);
    EXPECT_STREQ(m_pMain->m_wndStatusBar.GetPaneText(1), "");
}

TEST_F(FloorMacroCommandTest, TheCalculatorSwitchesBetweenWallAndTwoPoints)
{
    CRCmdFloorMacro* pCommand = pStart(1100);
    ASSERT_TRUE(bRunning(pCommand));
    EXPECT_EQ(pCommand->nStep, 3) << "Finish on the first page skips the decking page";
    EXPECT_EQ(strPrompt(), "Specify wall");
    EXPECT_EQ(pCommand->nMapMessageId(32981), 64546u);
    pCommand->vOnCalculator();
    EXPECT_EQ(pCommand->nStep, 4);
    EXPECT_EQ(strPrompt(), "Specify point 1");
    pCommand->vOnCalculator();
    EXPECT_EQ(pCommand->nStep, 3);
    EXPECT_EQ(strPrompt(), "Specify wall");
    EXPECT_TRUE(pCommand->bInUse(32801));
    EXPECT_FALSE(pCommand->bInUse(32802));
    vEnter(100, 100);
    EXPECT_EQ(pCommand->nStep, 3) << "a click on no wall keeps the step";
}

TEST_F(FloorMacroCommandTest, TheEdgeReachesTheCrossingWallsFace)
{
    CRCmdFloorMacro* pCommand = pStart(1100);
    ASSERT_TRUE(bRunning(pCommand));
    pAddWall(0, 0, 0, 4000);
    // Parallel to the edge within 0.005 degrees: never an end wall.
    pAddWall(5000, 0, 9000, 0.2);
    pCommand->m_ptEdge1 = CGPoint(0, 0);
    pCommand->m_ptEdge2 = CGPoint(5000, 0);
    const CGPoint ptRef(2500, 3000);

    m_pDoc->vSetCommonInt(243, 2);
    m_pDoc->vSetCommonInt(244, 2);
    const CGLine toInner = pCommand->GetEdgeLine(ptRef);
    m_pDoc->vSetCommonInt(243, 0);
    const CGLine toOuter = pCommand->GetEdgeLine(ptRef);

    EXPECT_NEAR(toInner.m_ptEnd.x, 5000.0, 1e-6) << "the parallel wall leaves the end where it is";
    EXPECT_NEAR(toInner.m_ptEnd.y, 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(toInner.m_ptStart.x - toOuter.m_ptStart.x), 300.0, 1e-6)
        << "inner and outer face lie a wall thickness apart";
    EXPECT_GT(toInner.m_ptStart.x, toOuter.m_ptStart.x) << "the inner face is the one towards the floor";
    EXPECT_NEAR(toOuter.m_ptStart.y, toInner.m_ptStart.y, 1e-6);
}
// A floor's edge drawn on the current layer (0 here) meets a crossing wall
// of the floor below (layer 1): while storeys are kept apart (164 = 0) the
// edge keeps its end; taking every storey it reaches that wall's face.
TEST_F(FloorMacroCommandTest, TheEdgeReachesOnlyACrossingWallOfItsOwnStorey)
{
    CRCmdFloorMacro* pCommand = pStart(1100);
    ASSERT_TRUE(bRunning(pCommand));
    pAddWall(0, 0, 0, 4000)->vSetLayer(1);
    pCommand->m_ptEdge1 = CGPoint(0, 0);
    pCommand->m_ptEdge2 = CGPoint(5000, 0);
    m_pDoc->vSetCommonInt(243, 0);
    struct Case
    {
        short nAllStoreys;
        bool bReachesWall;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_pDoc->vSetCommonInt(164, c.nAllStoreys);
        const CGLine edge = pCommand->GetEdgeLine(CGPoint(2500, 3000));
        if (c.bReachesWall)
            EXPECT_NEAR(std::fabs(edge.m_ptStart.x), 300.0, 1e-6) << "the end reaches past the wall's thickness";
        else
            EXPECT_NEAR(edge.m_ptStart.x, 0.0, 1e-6);
    }
}
} // namespace floormacrotest
