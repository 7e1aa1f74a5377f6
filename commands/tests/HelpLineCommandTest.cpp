// The construction-line commands on a real plan view: the bisector of two
// points, a line at a point with its angle brought into one turn, and the
// parallel line whose distance is kept for the next run.
#include "commands/tests/CommandTestSupport.h"

#include <cmath>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdHelpLine.h"
#include "core/RObAr.h"
#include "drawing/RHelpLine.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/tests/ViewTestSupport.h"

namespace helplinecommandtest
{
class HelpLineCommandTest : public CommandViewTest
{
protected:
    // A number the step has read from the input bar.
    void vEnterValue(double dValue)
    {
        auto* pStep = dynamic_cast<CRInpFloat*>(m_pView->pInput);
        ASSERT_NE(pStep, nullptr);
        pStep->dValue = dValue;
        vComplete();
    }
    CRHelpLine* pLine(INT_PTR i) { return static_cast<CRHelpLine*>(m_pDoc->pGetHelpLineAr()->GetAt(i)); }
};

TEST_F(HelpLineCommandTest, TheBisectorStandsUprightInTheMiddle)
{
    m_pView->showMode.vSetFlag(0, 0);
    auto* pCommand = new CRCmdHlCenter(32783);
    m_pMain->vSetCommand(pCommand);
    EXPECT_EQ(m_pView->showMode.uGetFlag(0), 1u) << "construction lines are shown while they are placed";
    vEnter(0, 0);
    vEnter(100, 0);
    ASSERT_EQ(m_pDoc->pGetHelpLineAr()->GetSize(), 1);
    EXPECT_DOUBLE_EQ(pLine(0)->m_ptAnchor.x, 50.0);
    EXPECT_DOUBLE_EQ(pLine(0)->m_ptAnchor.y, 0.0);
    EXPECT_DOUBLE_EQ(pLine(0)->dGetAngle(), 90.0);
    EXPECT_EQ(pCommand->nStep, 1) << "the command goes on with the next line";
}

TEST_F(HelpLineCommandTest, TheAngleAtAPointIsBroughtIntoOneTurn)
{
    auto* pCommand = new CRHlPnt(32781);
    m_pMain->vSetCommand(pCommand);
    for (double dAngle : {-30.0, 725.0})
    {
        vEnter(10, 20);
        vEnterValue(dAngle);
    }
    ASSERT_EQ(m_pDoc->pGetHelpLineAr()->GetSize(), 2);
    EXPECT_DOUBLE_EQ(pLine(0)->dGetAngle(), 330.0);
    EXPECT_DOUBLE_EQ(pLine(1)->dGetAngle(), 5.0);
    EXPECT_DOUBLE_EQ(pLine(1)->m_ptAnchor.y, 20.0);
    EXPECT_DOUBLE_EQ(pCommand->dAngle, 725.0) << "the entered angle is the next default";

    // A typed angle is read from the input bar; text that is no number waits.
    vEnter(0, 0);
    CRInput::vSetInputText("4x");
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
    EXPECT_EQ(pCommand->nStep, 2);
    CRInput::vSetInputText("45");
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
    AfxPumpPendingMessages();
    CRInput::vSetInputText("");
    ASSERT_EQ(m_pDoc->pGetHelpLineAr()->GetSize(), 3);
    EXPECT_DOUBLE_EQ(pLine(2)->dGetAngle(), 45.0);
}

TEST_F(HelpLineCommandTest, TheParallelLineKeepsItsDistanceAndEscapeAsksForTheLineAgain)
{
    // A line along x in the snap buffer, picked above it.
    m_pView->pointBuffer.vAddSegment(14, nullptr, CGPoint(0, 0), CGPoint(1000, 0));
    CRHlPar::s_dDistance = 0.0;
    auto* pCommand = new CRHlPar(32782);
    m_pMain->vSetCommand(pCommand);
    auto vPick = [&](double x, double y) {
        auto* pStep = dynamic_cast<CRInpLine*>(m_pView->pInput);
        ASSERT_NE(pStep, nullptr);
        pStep->ptPick = CGPoint(x, y);
        pStep->ptCur = CGPoint(x, 0);
        pStep->dAngle = 0.0;
        vComplete();
    };
    vPick(500, 50);
    vEnterValue(200);
    ASSERT_EQ(m_pDoc->pGetHelpLineAr()->GetSize(), 1);
    EXPECT_NEAR(pLine(0)->m_ptAnchor.y, 200.0, 1e-9) << "on the picked side";
    EXPECT_DOUBLE_EQ(CRHlPar::s_dDistance, 200.0);

    // A second run offers the distance; Escape while it is asked picks again.
    auto* pSecond = new CRHlPar(32782);
    m_pMain->vSetCommand(pSecond);
    vPick(500, -50);
    auto* pDistance = dynamic_cast<CRInpClick*>(m_pView->pInput);
    ASSERT_NE(pDistance, nullptr);
    double dDefault = 0.0;
    EXPECT_TRUE(pDistance->bGetDefault(dDefault));
    EXPECT_DOUBLE_EQ(dDefault, 200.0);
    pSecond->vOnEscape();
    EXPECT_EQ(pSecond->nStep, 1);
    EXPECT_NE(dynamic_cast<CRInpLine*>(m_pView->pInput), nullptr);
    vPick(500, -50);
    vEnterValue(200);
    ASSERT_EQ(m_pDoc->pGetHelpLineAr()->GetSize(), 2);
    EXPECT_NEAR(pLine(1)->m_ptAnchor.y, -200.0, 1e-9);
}

TEST_F(HelpLineCommandTest, TheParallelLinesArrowPointsFromThePickedLineToItsSide)
{
    m_pView->pointBuffer.vAddSegment(14, nullptr, CGPoint(0, 0), CGPoint(1000, 0));
    struct
    {
        const char* pszSide;
        double yPick;
        double dDirection;
    } const aCases[] = {{"above", 50.0, 90.0}, {"below", -50.0, 270.0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszSide);
        auto* pCommand = new CRHlPar(32782);
        m_pMain->vSetCommand(pCommand);
        auto* pStep = dynamic_cast<CRInpLine*>(m_pView->pInput);
        ASSERT_NE(pStep, nullptr);
        pStep->ptPick = CGPoint(500, c.yPick);
        pStep->ptCur = CGPoint(500, 0);
        pStep->dAngle = 0.0;
        vComplete();
        ASSERT_EQ(pCommand->nStep, 2);
        CGPoint ptTip, ptHead1, ptHead2;
        pCommand->vGetPreviewArrow(*m_pView, ptTip, ptHead1, ptHead2);
        // Lengths and directions in device pixels: a 35 pixel shaft and two
        // 25 pixel head strokes 30 degrees either side of the way back.
        const CGPoint base = m_pView->pCurTransform->ptToDeviceD(pCommand->ptRef);
        const CGPoint tip = m_pView->pCurTransform->ptToDeviceD(ptTip);
        EXPECT_NEAR(base.dDist(tip), 35.0, 1.0);
        EXPECT_NEAR(::dGetAngle(base, tip), c.dDirection, 2.0);
        for (const CGPoint& ptHead : {ptHead1, ptHead2})
        {
            const CGPoint head = m_pView->pCurTransform->ptToDeviceD(ptHead);
            EXPECT_NEAR(tip.dDist(head), 25.0, 1.0);
            const double dTurn = std::fabs(std::remainder(::dGetAngle(tip, head) - (c.dDirection + 180.0), 360.0));
            EXPECT_NEAR(dTurn, 30.0, 2.0);
        }
        pCommand->vOnEscape();
    }
}
} // namespace helplinecommandtest
