// The rectangle command on a real plan view: two corners make a rectangle
// in the top drawing list, the next takes the style of the last, equal
// corners make nothing, and Undo waits while a second corner is pending.
#include "commands/tests/CommandTestSupport.h"

#include <vector>

#include "app/RUndoManager.h"
#include "commands/RCmdRectangle2Pnt.h"
#include "printing/RPrintColor.h"
#include "mainframe/ChildFrame.h"
#include "drawing/RRectangle.h"
#include "drawing/RRectangleDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"

namespace rectanglecommandtest
{
class RectangleCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->bViewerFile = 1;
    }
    std::vector<CRRectangle*> rectangles()
    {
        std::vector<CRRectangle*> a;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(2);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRRectangle*>(pList->GetNext(pos)))
                a.push_back(p);
        return a;
    }
};
} // namespace rectanglecommandtest

using namespace rectanglecommandtest;

TEST_F(RectangleCommandTest, TwoCornersMakeARectangleAndTheNextTakesItsStyle)
{
    m_pDoc->pGetCommon()->vSetInt(21, 2);
    m_pDoc->pGetCommon()->vSetInt(22, 3);
    // The border's print colour: use flag 31 and colour 152, rounded.
    m_pDoc->pGetCommon()->vSetFlag(31, 1);
    m_pDoc->pGetCommon()->vSetReal(152, RGB(0, 0, 200) + 0.4);
    vSend(33077);
    auto* pCommand = dynamic_cast<CRCmdRectangle2Pnt*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr) << "the menu command starts it";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(pCommand->bInUse(32801));

    // The first rectangle takes the project's border; its dialog fills it.
    CKvTestDriver::AnswerDialog(CRRectangleDlg::IDD, [](CKvDialogScript& dlg) {
        dlg.Click(CRRectangleDlg::IDC_FILLED);
        dlg.Ok();
    });
    vEnter(0, 0);
    EXPECT_EQ(pCommand->nStep, 2);
    EXPECT_FALSE(pCommand->bInUse(32801));
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 0) << "no undo while the second corner is pending";
    vEnter(2000, -1000);
    auto a = rectangles();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a[0]->GetCorner(2).bNear2D(CGPoint(2000, -1000)));
    EXPECT_EQ(a[0]->m_nLineType, 2);
    EXPECT_EQ(a[0]->m_nThickness, 3);
    EXPECT_EQ(a[0]->m_bFilled, 1);
    EXPECT_TRUE(a[0]->pGetColor2()->bUse) << "the project's colour use";
    EXPECT_EQ(a[0]->pGetColor2()->crGet(), RGB(0, 0, 200)) << "the project's colour, rounded";
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 1);
    EXPECT_EQ(pCommand->nStep, 1) << "the next rectangle's first corner";

    CRCmdRectangle2Pnt::s_bShowProps = FALSE;
    m_pDoc->pGetCommon()->vSetInt(21, 5);
    m_pDoc->pGetCommon()->vSetFlag(31, 0);
    m_pDoc->pGetCommon()->vSetReal(152, RGB(0, 90, 0));
    vEnter(5000, 0);
    vEnter(5000.2, 0.3);
    EXPECT_EQ(rectangles().size(), 1u) << "equal corners make nothing";
    vEnter(5000, 0);
    vEnter(6000, 500);
    a = rectangles();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1]->m_nLineType, 2) << "the style of the last rectangle, not the project's";
    EXPECT_EQ(a[1]->m_bFilled, 1);
    EXPECT_TRUE(a[1]->pGetColor2()->bUse) << "the colour of the last rectangle, not the project's";
    EXPECT_EQ(a[1]->pGetColor2()->crGet(), RGB(0, 0, 200));
    CRCmdRectangle2Pnt::s_bShowProps = TRUE;

    vEnter(0, 5000);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCommand->nStep, 1) << "Escape at the second corner asks for a first corner";
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 1);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdRectangle2Pnt*>(m_pMain->m_pCommand), nullptr);
}

TEST_F(RectangleCommandTest, CancelInTheDialogMakesNothing)
{
    vSend(33077);
    CKvTestDriver::AnswerDialog(CRRectangleDlg::IDD, [](CKvDialogScript& dlg) { dlg.Cancel(); });
    const int nSteps = m_pDoc->pGetUndoManager()->nGetRecordCount();
    vEnter(0, 0);
    vEnter(100, 100);
    EXPECT_TRUE(rectangles().empty());
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps) << "no undo step for what was not made";
}

// A plan window whose drawing objects are hidden shows them when the
// command starts; Escape at the second corner puts back the plan's last
// point of before, and a command that takes over at the second corner
// gives Undo back.
TEST_F(RectangleCommandTest, LeavingTheSecondCornerPutsBackTheLastPointAndUndo)
{
    CChildFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    m_pView = pGetActiveKapView();
    ASSERT_NE(m_pView, nullptr);
    pFrame->vSetShowFlag(44, 0);
    m_pView->lastPoint.vSet(CGPoint(-300, 700));
    vSend(33077);
    auto* pCommand = dynamic_cast<CRCmdRectangle2Pnt*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    EXPECT_TRUE(pFrame->bShowFlag(44)) << "the drawing objects are shown";

    vEnter(100, 100);
    ASSERT_EQ(pCommand->nStep, 2);
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(CGPoint(100, 100))) << "the first corner is the last point";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(CGPoint(-300, 700))) << "the last point of before";
    EXPECT_TRUE(rectangles().empty());

    vEnter(100, 100);
    ASSERT_EQ(m_pDoc->m_bUndoEnabled, 0);
    vSend(33118);
    EXPECT_EQ(dynamic_cast<CRCmdRectangle2Pnt*>(m_pMain->m_pCommand), nullptr) << "the polygon took over";
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 1) << "Undo is back";
    EXPECT_TRUE(rectangles().empty());
}
