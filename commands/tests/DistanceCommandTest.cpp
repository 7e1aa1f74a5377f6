// Measuring distance by a drag: the status text for plan and sloped
// measurements and for a click on one point, the pick mode put back after
// each measurement, and Escape giving up the drag before ending.
#include "commands/tests/CommandTestSupport.h"

#include "commands/RCmdDistance.h"
#include "drawing/RPickMode.h"
#include "views/RInputSteps.h"

namespace distancecommandtest
{
// Measures distances by feeding button presses and releases to the command's selection step, and
// checks the status text and the document's pick mode. SetUp leaves the command running at its
// first step. A press starts the drag and a release ends it, while the text test sets the two end
// points directly.
class DistanceCommandTest : public CommandViewTest
{
protected:
    CRCmdDistance* m_pCommand = nullptr;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pCommand = new CRCmdDistance(32785);
        m_pMain->vSetCommand(m_pCommand);
        AfxPumpPendingMessages();
    }
    void vButton(const CGPoint& pt, bool bDown)
    {
        // The step is fetched anew for each event, and a null input or another kind of step fails
        // the assertion.
        auto* pStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pStep, nullptr);
        pStep->bPressed = bDown ? 1 : 0;
        pStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
    }
};

TEST_F(DistanceCommandTest, TheStatusTextNamesDistancesAngleAndHeightOrThePoint)
{
    struct Case
    {
        const char* pszName;
        CGPoint a;
        CGPoint b;
        const char* pszText;
    };
    // Angles run counter-clockwise from the x axis, 0 to 360, so straight down is 270. The height
    // part is left out for a step of 0.09. For the sloped case the plan length is 500 and the rise
    // 500, giving 707.11 at 45 degrees.
    const Case aCases[] = {
        {"to the left", CGPoint(1000, 0), CGPoint(0, 0), "Xd=1000.00 Yd=0.00 L=1000.00 A=180.00"},
        {"straight down", CGPoint(0, 500), CGPoint(0, 0), "Xd=0.00 Yd=500.00 L=500.00 A=270.00"},
        {"a level step below 0.1", CGPoint(0, 0, 0), CGPoint(300, 400, 0.09), "Xd=300.00 Yd=400.00 L=500.00 A=53.13"},
        {"sloped", CGPoint(0, 0, 0), CGPoint(300, 400, 500),
         "Xd=300.00 Yd=400.00 L=500.00 A=53.13 Zd=500.00 L3d=707.11 A3d=45.000"},
        {"one point", CGPoint(12.5, 7, 3), CGPoint(12.5, 7, 3), "X=12.50 Y=7.00 Z=3.00"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pCommand->ptFirst = c.a;
        m_pCommand->ptSecond = c.b;
        EXPECT_STREQ(m_pCommand->strMeasurement(), c.pszText);
    }
}

TEST_F(DistanceCommandTest, ThePickModeIsPutBackAfterEachMeasurementAndEscapeFirstGivesUpTheDrag)
{
    CRPickMode* pPick = m_pDoc->pGetPickMode();
    // Values other than the drag's own, so that a missing restore would show.
    pPick->vSet(2, 7, 0);
    vButton(CGPoint(0, 0), true);
    EXPECT_EQ(pPick->nMode, 1) << "the drag picks without a range";
    EXPECT_EQ(pPick->nRangePercent, 7);
    EXPECT_EQ(m_pCommand->nStep, 2);
    vButton(CGPoint(100, 0), false);
    EXPECT_EQ(pPick->nMode, 0);
    EXPECT_EQ(pPick->nPickSetting, 2);
    EXPECT_EQ(m_pCommand->nStep, 1) << "ready to measure again";

    vButton(CGPoint(0, 0), true);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pPick->nMode, 0);
    ASSERT_EQ(m_pMain->m_pCommand, m_pCommand) << "the first Escape keeps the command";
    EXPECT_EQ(m_pCommand->nStep, 1);
    vSend(ID_COMMAND_ESCAPE);
    // Only the frame's current command is examined, since m_pCommand may no longer be valid once
    // the command has ended.
    EXPECT_TRUE(m_pMain->m_pCommand == nullptr || !m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdDistance)));
}
} // namespace distancecommandtest
