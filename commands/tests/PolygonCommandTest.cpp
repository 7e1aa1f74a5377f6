// The polygon command on a real plan view: clicked vertices close into a
// polygon or an attic room area, short outlines make nothing, Escape and
// step back take points back, and the properties dialog can discard the
// new polygon.
#include "commands/tests/CommandTestSupport.h"

#include <vector>

#include "app/KapMDIChildFrame.h"
#include "mainframe/ChildFrame.h"
#include "commands/RCmdPolygon.h"
#include "core/RPointBuffer.h"
#include "drawing/RAtticRoomArea.h"
#include "drawing/RPolygon.h"
#include "drawing/RPolygonDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace polygoncommandtest
{
// Starts the command by its id and looks at the results in the drawing lists and in the view's
// snap buffer. The flag s_bShowProps is static, so it outlives a test and has to be set and put
// back around each one.
class PolygonCommandTest : public CommandViewTest
{
protected:
    // With the flag at 0 a closed outline goes straight into the document. Otherwise each closing
    // click would open a modal dialog that most of these tests do not answer.
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CRCmdPolygon::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdPolygon::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    // The frame takes the command over, so a test must not delete it. The pump lets the command
    // reach its first step before any point is entered.
    CRCmdPolygon* pStart(UINT nId)
    {
        auto* pCommand = new CRCmdPolygon(nId);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    // Ordinary polygons lie in list 1 and attic room areas in list 0. The cast also accepts
    // derived classes, so tests that care which kind they got have to cast again.
    std::vector<CRPolygon*> polygons(int nList)
    {
        std::vector<CRPolygon*> a;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRPolygon*>(pList->GetNext(pos)))
                a.push_back(p);
        return a;
    }
    int nSnapCount() { return m_pView->pointBuffer.nGetCount(); }
};

// Closes one outline by returning to its first vertex and another by repeating its last. Both must
// end with three points, because the closing click is a signal and not a vertex.
TEST_F(PolygonCommandTest, ClickingTheFirstVertexAgainClosesATriangle)
{
    auto* pCommand = pStart(33118);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_FALSE(pCommand->bInUse(32801)) << "nothing to take back before the first vertex";
    vEnter(0, 0);
    EXPECT_EQ(pCommand->nStep, 2);
    EXPECT_TRUE(pCommand->bInUse(32801));
    // Counted after the first vertex, which has no edge yet. The second vertex brings the first
    // edge, and so exactly one more record.
    const int nBefore = nSnapCount();
    vEnter(1000, 0);
    EXPECT_EQ(nSnapCount(), nBefore + 1) << "each drawn edge can be snapped to";
    vEnter(1000, 1000);
    EXPECT_TRUE(polygons(1).empty());
    // Slightly off (0, 0): the click closes the outline because it lies near the first vertex,
    // without having to hit it exactly.
    vEnter(0.3, -0.2);
    const std::vector<CRPolygon*> a = polygons(1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->m_aPnts.GetSize(), 3) << "the closing click adds no vertex";
    EXPECT_DOUBLE_EQ(a[0]->m_aPnts[2].y, 1000.0);
    EXPECT_EQ(a[0]->nGetViewMask(), 7);
    EXPECT_EQ(dynamic_cast<CRAtticRoomArea*>(a[0]), nullptr);
    EXPECT_EQ(pCommand->nStep, 1) << "the next outline starts";
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    // The template is reached through a static method, so later outlines see the same one. Points
    // left in it would turn up in the next polygon.
    EXPECT_TRUE(CRCmdPolygon::rGetTemplate().m_aPnts.IsEmpty());

    // A double click on the last vertex closes too.
    vEnter(5000, 0);
    vEnter(6000, 0);
    vEnter(6000, 1000);
    vEnter(6000, 1000);
    ASSERT_EQ(polygons(1).size(), 2u);
    EXPECT_EQ(polygons(1)[1]->m_aPnts.GetSize(), 3);
}

TEST_F(PolygonCommandTest, TwoVerticesAndEnterMakeNothing)
{
    auto* pCommand = pStart(33118);
    vEnter(0, 0);
    vEnter(1000, 0);
    // An empty line is a plain Enter, which finishes the outline. Two vertices enclose no area, so
    // the command drops them and waits for a first vertex again.
    vExecuteTyped("");
    EXPECT_TRUE(polygons(1).empty());
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(pCommand->aVertices.IsEmpty());
}

// The second outline is needed to show that Escape removes the edges of the outline being drawn
// and does not clear everything this command put into the snap buffer.
TEST_F(PolygonCommandTest, AClosedOutlineLeavesItsEdgesToSnapToAndEscapeTakesBackOnlyTheNextOne)
{
    auto* pCommand = pStart(33118);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 0);
    EXPECT_EQ(pCommand->nStep, 1) << "closed on its last vertex, the next outline starts";
    // Looks for a drawn edge that belongs to no object, by draw type and by the x values of its
    // ends. The y values are not compared, so the outlines in this test need different x ranges: 0
    // to 1000 and 3000 to 4000.
    auto bHasEdge = [&](double x1, double x2) {
        for (int i = 0; i < nSnapCount(); ++i) {
            const CRPointRecord* p = m_pView->pointBuffer.pGetRecord(i);
            if (p->m_nDrawType == 14 && p->m_pObject == nullptr && p->m_pnt1.x == x1 && p->m_pnt2.x == x2)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(bHasEdge(0, 1000)) << "the closed outline's edge can still be snapped to";
    vEnter(3000, 0);
    vEnter(4000, 0);
    EXPECT_TRUE(bHasEdge(3000, 4000));
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_FALSE(bHasEdge(3000, 4000)) << "Escape drops the outline being drawn";
    EXPECT_TRUE(bHasEdge(0, 1000)) << "and leaves the closed one's edge";
}

TEST_F(PolygonCommandTest, EscapeDropsTheOutlineAndASecondEscapeEnds)
{
    // Lies on none of the vertices, so finding it again after Escape proves that it was restored.
    m_pView->lastPoint.vSet(CGPoint(-50, -50));
    auto* pCommand = pStart(33118);
    const int nBefore = nSnapCount();
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    // Three vertices give two edges; the side that would close the triangle is not recorded while
    // the outline is open.
    EXPECT_EQ(nSnapCount(), nBefore + 2);
    pCommand->vOnEscape();
    AfxPumpPendingMessages();
    EXPECT_EQ(nSnapCount(), nBefore);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, -50.0) << "the last point of before the outline is back";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(pCommand->aVertices.IsEmpty());
    m_pMain->SendMessage(WM_COMMAND, 32799, 0);
    AfxPumpPendingMessages();
    // The old command is compared by address only. It has been replaced by now and must not be
    // used through pCommand any more.
    EXPECT_NE(dynamic_cast<CRCmdPolygon*>(m_pMain->m_pCommand), pCommand);
}

TEST_F(PolygonCommandTest, StepBackRemovesTheNewestVertex)
{
    auto* pCommand = pStart(33118);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    ASSERT_EQ(pCommand->aVertices.GetSize(), 2);
    // The removed vertex also had x = 1000, so this line alone would not notice a missing step
    // back. The last point's y, 0 instead of 1000, tells the two apart.
    EXPECT_DOUBLE_EQ(pCommand->ptAnchor.x, 1000.0) << "the rubber band starts from the second vertex";
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.y, 0.0);
    EXPECT_EQ(pCommand->nStep, 2);
    // Two vertices are left, so two more steps back empty the outline and return the command to
    // its first step.
    pCommand->vOnStepBack();
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->nStep, 1) << "with one vertex the outline starts again";
    EXPECT_TRUE(pCommand->aVertices.IsEmpty());
}

TEST_F(PolygonCommandTest, AnAtticRoomAreaNeverAsksAndLiesInTheBottomList)
{
    // The dialog is switched on here, so the empty list of shown dialogs proves that this kind of
    // area ignores the flag.
    CRCmdPolygon::s_bShowProps = 1;
    pStart(32975);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    vEnter(0, 0);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    const std::vector<CRPolygon*> a = polygons(0);
    ASSERT_EQ(a.size(), 1u);
    auto* pArea = dynamic_cast<CRAtticRoomArea*>(a[0]);
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->m_nFillType, 1);
    // As a COLORREF the number is 192 for each of red, green and blue, a light grey.
    EXPECT_EQ(pArea->m_crFill, (COLORREF)12632256);
    EXPECT_TRUE(polygons(1).empty());
}

TEST_F(PolygonCommandTest, TheDialogConfirmsOrDiscardsAndTheFlagIsShared)
{
    CRCmdPolygon::s_bShowProps = 1;
    auto* pCommand = pStart(33118);
    // Queued before the outline, since the dialog opens inside the closing click. Cancel must
    // discard the polygon but leave the command running, ready for the outline that follows.
    CKvTestDriver::AnswerDialog(CRPolygonDlg::IDD, [](CKvDialogScript& dlg) { dlg.Cancel(); });
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    vEnter(0, 0);
    EXPECT_TRUE(polygons(1).empty()) << "a cancelled dialog discards the polygon";
    EXPECT_EQ(pCommand->nStep, 1);
    CKvTestDriver::AnswerDialog(CRPolygonDlg::IDD, [](CKvDialogScript& dlg) { dlg.Ok(); });
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    vEnter(0, 0);
    EXPECT_EQ(polygons(1).size(), 1u);

    // 32800 switches the dialog off for later polygon commands too.
    m_pMain->SendMessage(WM_COMMAND, 32800, 0);
    AfxPumpPendingMessages();
    EXPECT_FALSE(CRCmdPolygon::s_bShowProps);
    // A new command object, to show that the flag belongs to the class and not to the command that
    // was switched. No answer is queued, so a dialog would be noted as unexpected.
    pStart(33118);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    vEnter(0, 0);
    EXPECT_EQ(polygons(1).size(), 2u);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

TEST_F(PolygonCommandTest, HiddenDrawingObjectsAreShownWhenTheCommandStarts)
{
    // A project window as the template opens it, with its display flags.
    CChildFrame* pFrame = nullptr;
    // A fatal failure inside a helper returns from the helper alone. The wrapper ends the test as
    // well, before pFrame could be used while still null.
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    // The flag is switched off and checked first, so that finding it on afterwards can be put down
    // to the start of the command.
    pFrame->vSetShowFlag(44, 0);
    ASSERT_FALSE(pFrame->bShowFlag(44));
    pStart(33118);
    EXPECT_TRUE(pFrame->bShowFlag(44));
}
} // namespace polygoncommandtest
