// The section commands: labels of new section lines, the two points of the
// line, the trusses picked for the view, a cancelled dialog and the
// generate command on an existing line.
#include "commands/tests/CommandTestSupport.h"

#include "construction/RCmdRoofSection.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "drawing/RRoofSection.h"
#include "drawing/RSectionLineDlg.h"
#include "drawing/RSectionSettings.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "views/RInputSteps.h"

#include <string>
#include <vector>

namespace
{
// Runs the section line command and the generate command and checks the lines, the selection and
// the prompts they leave behind. Points are typed with vEnter; trusses are picked by writing the
// mouse state into the running CRInpSel step and calling the command's vDo. The fixture remembers
// the trusses it made and puts them in the view's point buffer before a pick, so that a click has
// something to hit. A dialog's answer has to be queued before the message that opens the dialog.
class SectionCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->bViewerFile = 1;
        // Type 1 has to be known to the buffer, since vRegister files the truss segments under it.
        m_pView->pointBuffer.vAddType(1);
    }
    void TearDown() override
    {
        m_pDoc->pGetSelection()->RemoveAll();
        CommandViewTest::TearDown();
    }
    // The truss stands at x from y 0 to y 4000, so a click at (x, 2000) meets its middle and a
    // section line along y 2000 crosses it.
    CRTruss* pAddTruss(double x)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(0, 0));
        pTruss->m_Pnt[0] = CGPoint(x, 0);
        pTruss->m_Pnt[1] = CGPoint(x, 4000);
        pTruss->m_strMark = "T";
        m_pDoc->pGetTrussAr()->Add(pTruss);
        m_aTrusses.push_back(pTruss);
        return pTruss;
    }
    // Adds to the buffer without resetting it, so a truss may be listed more than once after
    // several clicks.
    void vRegister()
    {
        for (CRTruss* pTruss : m_aTrusses)
            m_pView->pointBuffer.vAddSegment(1, pTruss, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    }
    CRCommand* pCommand() const { return m_pMain->m_pCommand; }
    // Plays one half of a mouse click. The state is written first because vDo takes no arguments
    // and finds the button and the point in the input step.
    void vButton(const CGPoint& pt, bool bDown)
    {
        vRegister();
        auto* pSelStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pSelStep, nullptr);
        pSelStep->bPressed = bDown ? 1 : 0;
        pSelStep->ptCur = pt;
        pCommand()->vDo();
    }
    // Press and release at one point make a click; at two different points they make a window, as
    // a later test does.
    void vClick(const CGPoint& pt)
    {
        vButton(pt, true);
        vButton(pt, false);
    }
    CString strBarPrompt() const
    {
        CString str = pGetToolEntry()->strGetPromptText();
        str.TrimLeft();
        return str;
    }
    bool bSelected(CRTruss* pTruss) const { return iFindInArray(*m_pDoc->pGetSelection(), pTruss) >= 0; }
    CRRoofSection* pAddLine(const char* pszLabel)
    {
        auto* pLine = new CRRoofSection(CGPoint(0, 100), CGPoint(4000, 100));
        pLine->m_strMark = pszLabel;
        pLine->vAdd(m_pDoc);
        return pLine;
    }
    // Keeps the array's order, so the tests find a new line behind the earlier ones. An entry of
    // another class would show up as null and still count.
    std::vector<CRRoofSection*> Lines()
    {
        std::vector<CRRoofSection*> a;
        CRObAr* pLines = m_pDoc->pGetRoofSectionAr();
        for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
            a.push_back(dynamic_cast<CRRoofSection*>(pLines->GetAt(i)));
        return a;
    }

    std::vector<CRTruss*> m_aTrusses;
};

TEST_F(SectionCommandTest, NextLabelIsTheStartLabelOrTheFirstFreeLetterFromIt)
{
    struct Case
    {
        const char* pszName;
        const char* pszStart;
        std::vector<const char*> aLabels;
        const char* pszNext;
    } aCases[] = {
        {"no line yet takes the start label", "A", {}, "A"},
        {"start label free takes it", "A", {"B"}, "A"},
        {"A and B used give C", "A", {"A", "B"}, "C"},
        {"a gap is filled", "A", {"A", "C"}, "B"},
        {"a longer start label tries letters from A", "AB", {"AB"}, "A"},
        {"a lower-case start label tries from a", "a", {"a"}, "b"},
        {"a start label that is no letter tries from A", "1", {"1", "A"}, "B"},
    };
    for (const Case& c : aCases)
    {
        // Lines left from the case before would use up letters: with B still there, the gap
        // between A and C would no longer be free and the answer would be D.
        m_pDoc->pGetRoofSectionAr()->RemoveAll();
        m_pDoc->pGetSectionSettings()->m_strStartMark = c.pszStart;
        for (const char* pszLabel : c.aLabels)
            pAddLine(pszLabel);
        EXPECT_EQ(std::string(strNextSectionLabel(m_pDoc)), c.pszNext) << c.pszName;
    }
}

TEST_F(SectionCommandTest, TwoPointsThenPickedTrussesMakeALabelledLine)
{
    CRTruss* pA = pAddTruss(1000);
    CRTruss* pB = pAddTruss(3000);
    m_pDoc->pGetSectionSettings()->m_strStartMark = "A";
    pAddLine("A");
    // Even after "Select area" the line picks whole trusses.
    m_pMain->m_nSelectMode = 2;
    vSend(33116);
    auto* pCmd = dynamic_cast<CRCmdRoofSection*>(pCommand());
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(m_pMain->m_nSelectMode, 1);
    EXPECT_EQ(strPrompt(), "Specify point");
    EXPECT_FALSE(pCmd->bInUse(32801));
    vEnter(0, 2000);
    EXPECT_EQ(strPrompt(), "To point");
    EXPECT_FALSE(m_pDoc->m_bUndoEnabled) << "undo waits while the line is being made";
    // This point is 0.5 away from the start (0.3 across, 0.4 up), which still counts as the same
    // point.
    vEnter(0.3, 2000.4);
    EXPECT_EQ(pCmd->nStep, 2) << "an end on the start point keeps asking for the end";
    vEnter(4000, 2000);
    ASSERT_EQ(pCmd->nStep, 3);
    EXPECT_EQ(strBarPrompt(), "Select trusses. Press ENTER to execute.");
    vClick(CGPoint(1000, 2000));
    vClick(CGPoint(2000, 2000));
    EXPECT_TRUE(bSelected(pA));
    EXPECT_FALSE(bSelected(pB)) << "a click off every truss changes nothing";
    vClick(CGPoint(3000, 2000));
    vClick(CGPoint(3000, 2000));
    EXPECT_FALSE(bSelected(pB)) << "a second click takes the truss back";

    bool bAsked = false;
    // The script is queued before the send because the dialog opens and closes inside vSend.
    CKvTestDriver::AnswerDialog(CRSectionLineDlg::IDD, [&](CKvDialogScript& s) {
        bAsked = true;
        s.Ok();
    });
    vSend(ID_COMMAND_EXECUTE);
    EXPECT_TRUE(bAsked);
    const auto a = Lines();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(std::string(a[1]->m_strMark), "B");
    EXPECT_DOUBLE_EQ(a[1]->m_ptEnd.x, 4000.0);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_EQ(pCmd->nStep, 1) << "the next section line starts";
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
}

TEST_F(SectionCommandTest, ClicksAndWindowsPickTrussesOnly)
{
    CRTruss* pA = pAddTruss(1000);
    CRTruss* pB = pAddTruss(3000);
    CRRoofSection* pLine = pAddLine("A");
    vSend(33116);
    auto* pCmd = dynamic_cast<CRCmdRoofSection*>(pCommand());
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 2000);
    vEnter(4000, 2000);
    ASSERT_EQ(pCmd->nStep, 3);
    // The trusses as the plan draws them, and a line that is no truss.
    m_pView->pointBuffer.vReset();
    for (CRTruss* pTruss : m_aTrusses)
        m_pView->pointBuffer.vAddSegment(10, pTruss, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    // The segment is put at x 2000, away from the line's own points, so that it lies right under
    // the click and far from both trusses.
    m_pView->pointBuffer.vAddSegment(17, pLine, CGPoint(2000, 0), CGPoint(2000, 4000));
    // Does what vButton does but without vRegister, which would add the trusses under type 1
    // again.
    const auto vPress = [&](const CGPoint& pt, bool bDown) {
        auto* pSelStep = dynamic_cast<CRInpSel*>(m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr);
        ASSERT_NE(pSelStep, nullptr);
        pSelStep->bPressed = bDown ? 1 : 0;
        pSelStep->ptCur = pt;
        pCommand()->vDo();
    };
    vPress(CGPoint(2000, 2000), true);
    vPress(CGPoint(2000, 2000), false);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0) << "a click on a line that is no truss picks nothing";
    // The window from (-500, -500) to (4500, 4500) encloses both trusses and the line's segment
    // whole, so the line is left out for its kind and not for its place.
    vPress(CGPoint(-500, -500), true);
    vPress(CGPoint(4500, 4500), false);
    EXPECT_TRUE(bSelected(pA));
    EXPECT_TRUE(bSelected(pB));
    EXPECT_EQ(iFindInArray(*m_pDoc->pGetSelection(), pLine), -1) << "a window keeps to the trusses";
}

TEST_F(SectionCommandTest, CancelledDialogMakesNoLineAndEscapeRestartsThenEnds)
{
    vSend(33116);
    auto* pCmd = dynamic_cast<CRCmdRoofSection*>(pCommand());
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 2000);
    vEnter(4000, 2000);
    CKvTestDriver::AnswerDialog(CRSectionLineDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    vSend(ID_COMMAND_EXECUTE);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 4000.0) << "the end point is the last point";

    // One point brings the command to the end point step; the first Escape goes back from there
    // and the second, with no point given, ends it.
    vEnter(0, 2000);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCmd->nStep, 1) << "Escape at the end point starts the line again";
    EXPECT_EQ(pCommand(), pCmd);
    vSend(ID_COMMAND_ESCAPE);
    // pCmd is compared as an address here and not followed, as the command may be gone by now.
    EXPECT_NE(pCommand(), pCmd) << "Escape at the first point ends the command";
}

TEST_F(SectionCommandTest, GenerateStartsOnlyOnOneSelectedLineAndKeepsRunning)
{
    CRTruss* pA = pAddTruss(1000);
    CRRoofSection* pLine = pAddLine("A");
    CRRoofSection* pOther = pAddLine("B");
    CObArray aChanged;
    m_pDoc->pGetSelection()->vSelectWithParents(pLine, aChanged);
    m_pDoc->pGetSelection()->vSelectWithParents(pOther, aChanged);
    vSend(33195);
    EXPECT_EQ(dynamic_cast<CRCmdGenerateSection*>(pCommand()), nullptr);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0) << "the selection is emptied either way";

    // The refused start emptied the selection, so the line has to be picked again, this time
    // alone.
    m_pDoc->pGetSelection()->vSelectWithParents(pLine, aChanged);
    vSend(33195);
    auto* pCmd = dynamic_cast<CRCmdGenerateSection*>(pCommand());
    ASSERT_NE(pCmd, nullptr);
    // The command keeps the line itself, which leaves the selection free for the trusses picked
    // next.
    EXPECT_EQ(pCmd->m_pSection, pLine);
    EXPECT_EQ(m_pMain->m_nSelectMode, 1);
    EXPECT_EQ(strBarPrompt(), "Select trusses. Press ENTER to execute.");
    vClick(CGPoint(1000, 2000));
    EXPECT_TRUE(bSelected(pA));
    vSend(ID_COMMAND_EXECUTE);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_EQ(pCommand(), pCmd) << "the command stays for another view";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_NE(pCommand(), pCmd);
}
} // namespace
