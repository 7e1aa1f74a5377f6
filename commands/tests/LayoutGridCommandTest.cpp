// The layout-grid command: origin, spacing, interval and rotation define
// the grid with equal values in x and y; step back asks for the previous
// value again, and text that is no number keeps the command waiting.
#include "commands/tests/CommandTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdLayoutGrid.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayoutGrid.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/tests/ViewTestSupport.h"

namespace layoutgridcommandtest
{
class LayoutGridCommandTest : public CommandViewTest
{
};

TEST_F(LayoutGridCommandTest, TheValuesDefineTheGridAlikeInBothDirections)
{
    CRLayoutGrid& grid = *m_pDoc->pGetLayoutGrid();
    auto* pCommand = new CRCmdLayoutGrid(33111);
    m_pMain->vSetCommand(pCommand);
    EXPECT_FALSE(pCommand->bInUse(32801));
    EXPECT_FALSE(pCommand->bInUse(32800));
    *m_pView->pInput->pGetPoint() = CGPoint(100, 200);
    m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->nStep, 2);
    vExecuteTyped("abc");
    EXPECT_EQ(pCommand->nStep, 2) << "no number, no next step";
    vExecuteTyped("1200");
    EXPECT_EQ(pCommand->nStep, 3);

    // Back from the interval: the distance is asked again, from the grid.
    pCommand->vOnStepBack();
    auto* pDistance = dynamic_cast<CRInpClick*>(m_pView->pInput);
    ASSERT_NE(pDistance, nullptr);
    EXPECT_DOUBLE_EQ(pDistance->dValue, grid.m_dDistanceX);
    vExecuteTyped("1200");
    vExecuteTyped("5");
    vExecuteTyped("30");
    EXPECT_TRUE(grid.bIsActive());
    EXPECT_DOUBLE_EQ(grid.m_dOriginX, 100.0);
    EXPECT_DOUBLE_EQ(grid.m_dOriginY, 200.0);
    EXPECT_DOUBLE_EQ(grid.m_dDistanceX, 1200.0);
    EXPECT_DOUBLE_EQ(grid.m_dDistanceY, 1200.0);
    EXPECT_EQ(grid.m_nIntervalX, 5);
    EXPECT_EQ(grid.m_nIntervalY, 5);
    EXPECT_DOUBLE_EQ(grid.dGetRotation(), 30.0);
    EXPECT_EQ(pCommand->nStep, 1) << "a new origin is asked for";
}

// An interval of 0 or less is taken as 1: the grid keeps major lines and is
// drawn, as the user asked by defining it.
TEST_F(LayoutGridCommandTest, AnIntervalBelowOneBecomesOne)
{
    CRLayoutGrid& grid = *m_pDoc->pGetLayoutGrid();
    for (const char* pszInterval : {"0", "-3"})
    {
        SCOPED_TRACE(pszInterval);
        auto* pCommand = new CRCmdLayoutGrid(33111);
        m_pMain->vSetCommand(pCommand);
        *m_pView->pInput->pGetPoint() = CGPoint(0, 0);
        m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
        AfxPumpPendingMessages();
        vExecuteTyped("600");
        vExecuteTyped(pszInterval);
        vExecuteTyped("0");
        EXPECT_TRUE(grid.bIsActive());
        EXPECT_EQ(grid.m_nIntervalX, 1);
        EXPECT_EQ(grid.m_nIntervalY, 1);
    }
}

// Escape while the spacing, interval or rotation is asked starts again at
// the grid origin and leaves the grid as it was; Escape at the origin ends
// the command.
TEST_F(LayoutGridCommandTest, EscapeAsksForTheOriginAgainAndAtTheOriginEndsTheCommand)
{
    CRLayoutGrid& grid = *m_pDoc->pGetLayoutGrid();
    grid.vSetActive(false);
    const double dSpacing = grid.m_dDistanceX;
    const char* aTyped[] = {"1234", "7"};
    for (int nAnswered = 1; nAnswered <= 3; ++nAnswered) // the origin, then the spacing, then the interval
    {
        SCOPED_TRACE(nAnswered);
        auto* pCommand = new CRCmdLayoutGrid(33111);
        m_pMain->vSetCommand(pCommand);
        vEnter(100, 200);
        for (int i = 1; i < nAnswered; ++i)
            vExecuteTyped(aTyped[i - 1]);
        ASSERT_EQ(pCommand->nStep, nAnswered + 1);
        vSend(ID_COMMAND_ESCAPE);
        ASSERT_EQ(m_pMain->m_pCommand, pCommand) << "the command goes on";
        EXPECT_EQ(pCommand->nStep, 1);
        EXPECT_EQ(strPrompt(), "Specify grid origin");
        EXPECT_EQ(pCommand->bRubberBand, 0) << "no band left from the origin";
        EXPECT_FALSE(grid.bIsActive());
        EXPECT_DOUBLE_EQ(grid.m_dDistanceX, dSpacing);
        vSend(ID_COMMAND_ESCAPE);
        EXPECT_EQ(dynamic_cast<CRCmdLayoutGrid*>(m_pMain->m_pCommand), nullptr) << "Escape at the origin ends the command";
    }
}

// Step back at the origin has nothing to go back to; from the spacing it
// asks for the origin again and takes the band away.
TEST_F(LayoutGridCommandTest, StepBackFromTheSpacingAsksForTheOriginAgain)
{
    auto* pCommand = new CRCmdLayoutGrid(33111);
    m_pMain->vSetCommand(pCommand);
    EXPECT_FALSE(pCommand->bInUse(32801)) << "nothing to go back to at the origin";
    pCommand->vOnStepBack();
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(strPrompt(), "Specify grid origin");
    vEnter(100, 200);
    ASSERT_EQ(pCommand->nStep, 2);
    EXPECT_EQ(pCommand->bRubberBand, 1) << "the spacing is shown from the origin";
    vSend(32801);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(strPrompt(), "Specify grid origin");
    EXPECT_EQ(pCommand->bRubberBand, 0);
}
} // namespace layoutgridcommandtest
