// Stretching the selected trusses to a line: a line that crosses them asks
// which side stays, one that misses them lengthens them at once, and
// trusses that shared a mark with trusses left alone are offered new marks.
#include "commands/tests/CommandTestSupport.h"

#include "app/RUndoManager.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinProfile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RCmdStretch.h"

namespace
{
constexpr UINT nStretch = 32878;

// Each test adds trusses, hands them to vStart, then gives the line as a point through vEnter and
// an angle through vExecuteTyped. The angle is what sets the stretch going, so the expected
// message box answers have to be prepared before it is typed.
class CmdStretch : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        // Read ahead of Reset and Uninstall, while the driver still holds what it recorded during
        // the test.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        CommandViewTest::TearDown();
    }
    // A member from (x, 0) up to (x, 4000).
    CRTruss* pAddTruss(double x, const char* pszMark)
    {
        // With the top end at 4000, a level line at y = 3000 crosses the truss and one at y = 5000
        // misses it; the tests build on these two cases.
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(5, 0));
        pTruss->m_Pnt[0] = CGPoint(x, 0.0, 0.0);
        pTruss->m_Pnt[1] = CGPoint(x, 4000.0, 0.0);
        pTruss->vSetMark(pszMark);
        pTruss->vSetWidth(45.0, false);
        pTruss->vAdd(m_pDoc);
        return pTruss;
    }
    // The trusses are added to whatever is selected already, and they must be selected before the
    // command is sent, since it works on the selection. The list of changed objects is required by
    // the call and not looked at.
    void vStart(std::initializer_list<CRTruss*> aTrusses)
    {
        CObArray aChanged;
        for (CRTruss* pTruss : aTrusses)
            m_pDoc->pGetSelection()->vSelectWithParents(pTruss, aChanged);
        vSend(nStretch);
    }
    // Looked up afresh at each call and null once the command has ended or another has taken its
    // place. Ask again after every input instead of keeping the pointer.
    CRCmdStretch* pActive() { return dynamic_cast<CRCmdStretch*>(m_pMain->m_pCommand); }
    int nUndoSteps() { return m_pDoc->pGetUndoManager()->nGetRecordCount(); }
};

TEST_F(CmdStretch, ALineAcrossTheTrussesAsksForTheSideAndCutsTheOtherSideOff)
{
    CRTruss* pA = pAddTruss(0, "R1");
    CRTruss* pB = pAddTruss(1000, "R1");
    // Counted after the trusses are in place, so that the difference at the end is the command's
    // own doing.
    const int nSteps = nUndoSteps();
    vStart({pA, pB});
    ASSERT_NE(pActive(), nullptr);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    vEnter(-500, 3000);
    EXPECT_NEAR(m_pView->lastPoint.m_pt.x, -500.0, 1e-9) << "the marker shows the line's point";
    EXPECT_NEAR(m_pView->lastPoint.m_pt.y, 3000.0, 1e-9);
    // An angle of 0 through (-500, 3000) gives the level line y = 3000.
    vExecuteTyped("0");
    ASSERT_NE(pActive(), nullptr);
    EXPECT_EQ(pActive()->nStep, 3) << "the line crosses both: the side is asked";
    // The point lies at y = 1000, below the line, so the part from 0 to 3000 stays and the 1000
    // above it goes.
    vEnter(500, 1000);
    EXPECT_EQ(pActive(), nullptr);
    for (CRTruss* pTruss : {pA, pB})
    {
        EXPECT_NEAR(pTruss->m_Pnt[0].y, 0.0, 1e-6) << "the side below the line stays";
        EXPECT_NEAR(pTruss->m_Pnt[1].y, 3000.0, 1e-6);
        EXPECT_EQ(pTruss->m_strMark, CString("R1")) << "every truss of the mark kept one length";
    }
    // Two trusses were cut, yet one undo takes both back.
    EXPECT_EQ(nUndoSteps(), nSteps + 1);
    // The angle is static and outlives the command. The tests therefore type an angle each time
    // and do not lean on the one left by another test.
    EXPECT_DOUBLE_EQ(CRCmdStretch::dLineAngle, 0.0);
}

TEST_F(CmdStretch, ALineBeyondTheTrussesLengthensThemWithoutAskingForASide)
{
    CRTruss* pA = pAddTruss(0, "R1");
    vStart({pA});
    // The line y = 5000 lies 1000 beyond the top end, so that end moves up to it and the foot
    // stays at 0. There is nothing to cut off, hence no step for the side.
    vEnter(-500, 5000);
    vExecuteTyped("0");
    EXPECT_EQ(pActive(), nullptr);
    EXPECT_NEAR(pA->m_Pnt[0].y, 0.0, 1e-6);
    EXPECT_NEAR(pA->m_Pnt[1].y, 5000.0, 1e-6);
}

TEST_F(CmdStretch, TrussesSharingAMarkWithOthersLeftAloneAreOfferedANewMark)
{
    struct Case
    {
        const char* pszName;
        int nAnswer;
        bool bNewMark;
    };
    const Case aCases[] = {{"Yes gives both one new mark", IDYES, true}, {"No keeps the marks", IDNO, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pA = pAddTruss(0, "R7");
        CRTruss* pB = pAddTruss(1000, "R7");
        // Not selected: this third truss of the mark is what brings up the question.
        pAddTruss(2000, "R7");
        CKvTestDriver::AnswerMessageBox("unique trussmark", c.nAnswer);
        vStart({pA, pB});
        vEnter(-500, 5000);
        vExecuteTyped("0");
        EXPECT_EQ(pActive(), nullptr);
        EXPECT_EQ(pA->m_strMark, pB->m_strMark) << "both reach the line at one length";
        EXPECT_EQ(pA->m_strMark != CString("R7"), c.bNewMark);
        // The document lives on into the next round, and vStart adds to the selection; without
        // this the first pair would be stretched again with the second.
        m_pDoc->pGetSelection()->RemoveAll();
    }
}

TEST_F(CmdStretch, AMarkWrittenInOtherCaseIsTheSameMarkWhenTheQuestionIsAsked)
{
    // Marks name design files, and those do not tell case apart: a truss
    // left alone under "r7" shares its design with a stretched "R7".
    CRTruss* pA = pAddTruss(0, "R7");
    pAddTruss(1000, "r7");
    CKvTestDriver::AnswerMessageBox("unique trussmark", IDYES);
    vStart({pA});
    vEnter(-500, 5000);
    vExecuteTyped("0");
    EXPECT_EQ(pActive(), nullptr);
    EXPECT_FALSE(CKvTestDriver::MessageBoxes().empty()) << "the question was asked";
    // Compared without regard to case, so that a mere change from "R7" to "r7" would not pass for
    // a new mark.
    EXPECT_NE(pA->m_strMark.CompareNoCase("R7"), 0);
}

TEST_F(CmdStretch, ANewMarkStartsFromTheOldMarksDesignInputWithoutItsResults)
{
    // WritePrivateProfileString creates a missing file but not a missing folder, so the job folder
    // has to be there first.
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    CRTruss* pA = pAddTruss(0, "R7");
    pAddTruss(1000, "R7");
    // Both paths follow from the mark and are taken while it is still R7; after the stretch the
    // same calls lead to the new mark's files.
    const CString strOldInput = pA->GetDesignFilePath(m_pDoc);
    const CString strOldResult = pA->GetDesignFileName(m_pDoc);
    ASSERT_FALSE(strOldInput.IsEmpty());
    ASSERT_TRUE(WritePrivateProfileString("General", "Span", "4000", strOldInput));
    ASSERT_TRUE(WritePrivateProfileString("General", "Depth", "195", strOldResult));
    CKvTestDriver::AnswerMessageBox("unique trussmark", IDYES);
    vStart({pA});
    vEnter(-500, 5000);
    vExecuteTyped("0");
    // Must hold before going on: with the mark unchanged, the reading below would find the old
    // input file and prove nothing.
    ASSERT_NE(pA->m_strMark, CString("R7"));
    char sz[64] = {};
    // The default text makes a missing file or key show up as a mismatch.
    GetPrivateProfileString("General", "Span", "<absent>", sz, sizeof sz, pA->GetDesignFilePath(m_pDoc));
    EXPECT_STREQ(sz, "4000") << "the design program starts the new mark from the old one's input";
    EXPECT_FALSE(CRFileStatus::bExists(m_pDoc->strGetZqiPath(pA->m_strMark)))
        << "results worked out for the old length are not the new mark's";
    GetPrivateProfileString("General", "Depth", "<absent>", sz, sizeof sz, strOldResult);
    EXPECT_STREQ(sz, "195") << "the old mark keeps its files";
}

TEST_F(CmdStretch, CancelAtTheMarkQuestionChangesNothingAndAsksForThePointAgain)
{
    CRTruss* pA = pAddTruss(0, "R3");
    pAddTruss(1000, "R3");
    const int nSteps = nUndoSteps();
    CKvTestDriver::AnswerMessageBox("unique trussmark", IDCANCEL);
    vStart({pA});
    vEnter(-500, 5000);
    vExecuteTyped("0");
    ASSERT_NE(pActive(), nullptr);
    // Step 1 waits for the line's point, step 3 for the side. Cancel drops the point and angle
    // given but keeps the command running on the same selection.
    EXPECT_EQ(pActive()->nStep, 1);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    EXPECT_NEAR(pA->m_Pnt[1].y, 4000.0, 1e-6);
    EXPECT_EQ(nUndoSteps(), nSteps);
}

// Escape at the side goes back past the angle to the point, and a second one ends the command with
// the truss uncut.
TEST_F(CmdStretch, EscapeAtTheSideAsksForThePointAgainAndAtThePointEnds)
{
    CRTruss* pA = pAddTruss(0, "R1");
    vStart({pA});
    vEnter(-500, 3000);
    vExecuteTyped("0");
    ASSERT_EQ(pActive()->nStep, 3);
    vSend(ID_COMMAND_ESCAPE);
    ASSERT_NE(pActive(), nullptr);
    EXPECT_EQ(pActive()->nStep, 1);
    EXPECT_FALSE(pActive()->bLimitShown);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pActive(), nullptr);
    EXPECT_NEAR(pA->m_Pnt[1].y, 4000.0, 1e-6);
}
TEST_F(CmdStretch, TrussesOfOneMarkThatReachTheLineAtDifferentLengthsGetMarksOfTheirOwn)
{
    // Every truss of R5 is selected, but a sloping line gives them two lengths.
    CRTruss* pA = pAddTruss(0, "R5");
    CRTruss* pB = pAddTruss(1000, "R5");
    CKvTestDriver::AnswerMessageBox("unique trussmark", IDYES);
    vStart({pA, pB});
    vEnter(-500, 5000);
    // At 10 degrees the line through (-500, 5000) rises about 0.176 per unit: it meets x = 0 near
    // 5088 and x = 1000 near 5264. The lengths differ by some 176, well over the 100 asked for
    // below.
    vExecuteTyped("10");
    EXPECT_EQ(pActive(), nullptr);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "one mark, two lengths: the question comes";
    EXPECT_GT(pB->m_Pnt[1].y - pA->m_Pnt[1].y, 100.0);
    EXPECT_NE(pA->m_strMark, CString("R5"));
    EXPECT_NE(pB->m_strMark, CString("R5"));
    EXPECT_NE(pA->m_strMark, pB->m_strMark) << "the second length takes the next free mark of its own";
}

} // namespace
