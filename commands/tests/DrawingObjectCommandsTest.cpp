// "Enter text" and the 3D drawing object commands on a real plan view: a
// rich text at each point, kept only with text; 3D drawing objects from a
// polyline and the z-levels asked for, in the single and the series form.
#include "commands/tests/CommandTestSupport.h"

#include "app/RUndoManager.h"
#include "commands/CmdRichText.h"
#include "commands/RCmd3DDrawingObject.h"
#include "core/R3DDrawingObject.h"
#include "drawing/RRichText.h"
#include "drawing/RRichTextDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "views/RInputSteps.h"

#include <vector>

namespace drawingobjectcommandstest
{
// Runs the rich text command and the 3D drawing object commands by menu ID and checks the objects,
// prompts and undo records they leave. Points come first, then one z-level, or an upper and a
// lower one when the second point repeats the first. The levels and the property switch are static
// in the command, so SetUp sets them to known values and TearDown turns the switch on again.
class DrawingObjectCommandsTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->bViewerFile = 1;
        CRCmd3DDrawingObject::s_dZLevel = 0.0;
        CRCmd3DDrawingObject::s_dUpperZLevel = 0.0;
        CRCmd3DDrawingObject::s_dLowerZLevel = 0.0;
        CRCmd3DDrawingObject::s_bShowProps = FALSE;
    }
    void TearDown() override
    {
        CRCmd3DDrawingObject::s_bShowProps = TRUE;
        CommandViewTest::TearDown();
    }
    // Returns a snapshot of pointers, so tests call it again after each new object. Entries of
    // another type are skipped.
    std::vector<CR3DDrawingObject*> objects()
    {
        std::vector<CR3DDrawingObject*> a;
        CRObAr* pAll = m_pDoc->pGet3DDrawingObjectAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (auto* p = dynamic_cast<CR3DDrawingObject*>(pAll->GetAt(i)))
                a.push_back(p);
        return a;
    }
    // The z-level step the command waits on: 4 one level, 5 the upper, 6
    // the lower; 0 while it waits on anything else.
    short nLevelStep()
    {
        auto* pCommand = dynamic_cast<CRCmd3DDrawingObject*>(m_pMain->m_pCommand);
        // The step number counts only while a number input is waiting; during a point input the
        // helper returns 0.
        const bool bNumber = m_pView->pInput != nullptr && dynamic_cast<CRInpClick*>(m_pView->pInput->pGetInput());
        return pCommand != nullptr && bNumber ? pCommand->nStep : 0;
    }
    int nRichTexts()
    {
        int n = 0;
        CRObAr* pAll = m_pDoc->pGetRichTextAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            n += dynamic_cast<RichText*>(pAll->GetAt(i)) != nullptr ? 1 : 0;
        return n;
    }
};
} // namespace drawingobjectcommandstest

using namespace drawingobjectcommandstest;

TEST_F(DrawingObjectCommandsTest, ARichTextIsKeptOnlyWithText)
{
    vSend(32867);
    ASSERT_NE(dynamic_cast<CmdRichText*>(m_pMain->m_pCommand), nullptr);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    // Taken after the command has started, so the later difference counts only what the texts
    // themselves record.
    const int nSteps = m_pDoc->pGetUndoManager()->nGetRecordCount();
    CKvTestDriver::AnswerDialog(RichTextDialog::IDD, [](CKvDialogScript& s) {
        s.SetText(RichTextDialog::IDC_EDITOR, "Ridge beam by others");
        s.Ok();
    });
    vEnter(100, 200);
    ASSERT_EQ(nRichTexts(), 1);
    auto* pText = dynamic_cast<RichText*>(m_pDoc->pGetRichTextAr()->GetAt(0));
    EXPECT_TRUE(pText->m_ptAnchor.bNear2D(CGPoint(100, 200)));
    // Checks only that the text begins this way, so anything the editor adds after it doesn't
    // matter.
    EXPECT_EQ(pText->strGetPlainText().Find("Ridge beam"), 0);
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps + 1) << "one undo step";
    EXPECT_EQ(strPrompt(), CString("Specify point")) << "the next text's point";

    // OK is pressed without text being set, which leaves the editor empty.
    CKvTestDriver::AnswerDialog(RichTextDialog::IDD, [](CKvDialogScript& s) { s.Ok(); });
    vEnter(300, 300);
    CKvTestDriver::AnswerDialog(RichTextDialog::IDD, [](CKvDialogScript& s) {
        s.SetText(RichTextDialog::IDC_EDITOR, "not kept");
        s.Cancel();
    });
    vEnter(400, 400);
    EXPECT_EQ(nRichTexts(), 1) << "an empty or cancelled text is not kept";
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps + 1);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CmdRichText*>(m_pMain->m_pCommand), nullptr) << "Escape ends the command";
}

TEST_F(DrawingObjectCommandsTest, TheSingleFormAsksOneLevelOrTheUpperAndLowerOnes)
{
    // The % in the mark is replaced by a running number: the first object becomes B1 and the
    // second B2.
    m_pDoc->pGetDefault3DDrawingObject()->m_strMark = "B%";
    vSend(33121);
    ASSERT_NE(dynamic_cast<CRCmd3DDrawingObject*>(m_pMain->m_pCommand), nullptr);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    vEnter(0, 0);
    EXPECT_EQ(strPrompt(), CString("To point"));
    // Undo stays disabled from the first point until the object is finished or given up, so each
    // way out of the cycle has to enable it again.
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 0);
    vEnter(2000, 0);
    EXPECT_EQ(nLevelStep(), 4) << "one z-level";
    vExecuteTyped("2400");
    auto a = objects();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_DOUBLE_EQ(a[0]->m_StartPnt.z, 2400.0);
    EXPECT_DOUBLE_EQ(a[0]->m_EndPnt.z, 2400.0);
    EXPECT_TRUE(a[0]->m_EndPnt.bNear2D(CGPoint(2000, 0)));
    EXPECT_EQ(a[0]->m_strMark, CString("B1"));
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 1);
    EXPECT_EQ(strPrompt(), CString("Specify point")) << "the command goes on";

    // A second point on the first stands the object up.
    vEnter(500, 500);
    // The points are 0.3 and 0.2 apart in x and y, about 0.36 in plan, which still counts as the
    // same point.
    vEnter(500.3, 499.8);
    EXPECT_EQ(nLevelStep(), 5) << "the upper z-level";
    vExecuteTyped("3000");
    EXPECT_EQ(nLevelStep(), 6) << "the lower z-level";
    vExecuteTyped("x");
    EXPECT_EQ(nLevelStep(), 6) << "a refused entry waits";
    vExecuteTyped("");
    a = objects();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_DOUBLE_EQ(a[1]->m_StartPnt.z, 0.0) << "the lower level, the default of the first run";
    EXPECT_DOUBLE_EQ(a[1]->m_EndPnt.z, 3000.0);
    EXPECT_EQ(a[1]->m_strMark, CString("B2"));

    // Enter with nothing typed takes the level shown; "-" its negation.
    vEnter(0, 1000);
    vEnter(1000, 1000);
    // The level shown is 2400 from the first object. The upright object's 3000 and 0 are kept
    // separately and did not replace it, so the negation gives -2400.
    vExecuteTyped("-");
    a = objects();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_DOUBLE_EQ(a[2]->m_StartPnt.z, -2400.0);
}

// Stepping back through an upright object: from the lower z-level to the
// upper one, and from the upper one to the second point, which is dropped.
TEST_F(DrawingObjectCommandsTest, StepBackWalksAnUprightObjectBackToItsSecondPoint)
{
    vSend(33121);
    auto* pCommand = dynamic_cast<CRCmd3DDrawingObject*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    vEnter(500, 500);
    vEnter(500.3, 499.8);
    ASSERT_EQ(nLevelStep(), 5);
    vExecuteTyped("3000");
    ASSERT_EQ(nLevelStep(), 6);
    vSend(32801);
    EXPECT_EQ(nLevelStep(), 5) << "the upper z-level asked again";
    vSend(32801);
    EXPECT_EQ(strPrompt(), CString("To point"));
    EXPECT_EQ(pCommand->m_aPoints.GetSize(), 1) << "the repeated point dropped";
    // The view's last point must go back along with the dropped one, or it would still refer to
    // the point no longer in the polyline.
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(CGPoint(500, 500)));
    // Now 2000 from the first point, so the object is no longer upright. The upper level of 3000
    // entered before is not used.
    vEnter(2500, 500);
    ASSERT_EQ(nLevelStep(), 4) << "a second point apart: one z-level";
    vExecuteTyped("1200");
    const auto a = objects();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a[0]->m_EndPnt.bNear2D(CGPoint(2500, 500)));
    EXPECT_DOUBLE_EQ(a[0]->m_EndPnt.z, 1200.0);
}

TEST_F(DrawingObjectCommandsTest, TheSeriesFormMakesOneObjectPerSegmentWithOneName)
{
    vSend(33120);
    vEnter(0, 0);
    vEnter(1000, 0);
    EXPECT_EQ(strPrompt(), CString("To point")) << "every new point asks for the next";
    vEnter(1000, 1000);
    vEnter(0, 1000);
    // Drops (0, 1000), so the next segment starts at (1000, 1000).
    vSend(32801);
    EXPECT_EQ(strPrompt(), CString("To point")) << "step back drops the last point";
    vEnter(2000, 1000);
    vEnter(2000, 1000);
    EXPECT_EQ(nLevelStep(), 4) << "the point given twice ends the polyline";
    vExecuteTyped("100");
    const auto a = objects();
    // Four points remain, (0, 0), (1000, 0), (1000, 1000) and (2000, 1000), and they make three
    // segments.
    ASSERT_EQ(a.size(), 3u) << "the repeated point adds no segment";
    EXPECT_TRUE(a[2]->m_StartPnt.bNear2D(CGPoint(1000, 1000)));
    EXPECT_TRUE(a[2]->m_EndPnt.bNear2D(CGPoint(2000, 1000)));
    for (auto* p : a)
    {
        // Unlike separate runs of the single form, which count the mark up, one series shares a
        // single mark.
        EXPECT_EQ(p->m_strMark, a[0]->m_strMark);
        EXPECT_DOUBLE_EQ(p->m_StartPnt.z, 100.0);
    }
}

TEST_F(DrawingObjectCommandsTest, EscapeRestartsTheCycleAndACancelledSheetKeepsNothing)
{
    vSend(33121);
    vEnter(0, 0);
    vEnter(1000, 0);
    // The command is waiting for the z-level here, with both points given; the restart discards
    // them.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(strPrompt(), CString("Specify point")) << "Escape later only restarts the cycle";
    EXPECT_NE(dynamic_cast<CRCmd3DDrawingObject*>(m_pMain->m_pCommand), nullptr);
    EXPECT_EQ(m_pDoc->m_bUndoEnabled, 1);
    EXPECT_TRUE(objects().empty());

    // SetUp turned the property sheet off; it has to be on before the object is finished for the
    // Cancel to be reached.
    CRCmd3DDrawingObject::s_bShowProps = TRUE;
    CKvTestDriver::AnswerDialog(3113, [](CKvDialogScript& s) { s.Cancel(); });
    const int nSteps = m_pDoc->pGetUndoManager()->nGetRecordCount();
    vEnter(0, 0);
    vEnter(1000, 0);
    vExecuteTyped("10");
    EXPECT_TRUE(objects().empty()) << "a cancelled sheet keeps nothing";
    // A cancelled object must not leave an undo record either, or the user would get an undo step
    // that changes nothing.
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmd3DDrawingObject*>(m_pMain->m_pCommand), nullptr) << "Escape at a first point ends the command";
}
