// Warnings a project can silence: the check box reaches the project's flag,
// a silenced warning shows nothing, and a silenced question repeats the
// last answer of this run.
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/DontShowAgainMsg.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace {

const char* kDontShowScript = R"(
dialog 2371 "Warning"
  row
    picture 1267 width 32 height 32
    text 2342 "" width 320
  end
  check 1036 "Do not show this warning again on this job?"
  buttons
    button 1 "OK" default
  end
end

dialog 2498 "Warning"
  row
    picture 1267 width 32 height 32
    text 2342 "" width 320
  end
  check 1036 "Do not show this warning again on this job?"
  buttons
    button 6 "&Yes" default
    button 7 "&No"
  end
end
)";

class DontShowAgainTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("dontshowagain", kDontShowScript);
        CDontShowAgainYesNoMsg::vSetLastAnswer(IDNO);
    }
    void TearDown() override
    {
        CDontShowAgainYesNoMsg::vSetLastAnswer(IDNO);
        ControlScriptTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(DontShowAgainTest, FlagIndexesAboveThreeShareTheLastFlag)
{
    EXPECT_NE(m_doc.pGetMessageAnswer(0), m_doc.pGetMessageAnswer(1));
    EXPECT_EQ(m_doc.pGetMessageAnswer(3), m_doc.pGetMessageAnswer(7));
    EXPECT_EQ(*m_doc.pGetMessageAnswer(2), 0);
}

TEST_F(DontShowAgainTest, TickingTheBoxSilencesTheWarningForThatProjectOnly)
{
    CString strShown;
    CKvTestDriver::AnswerDialog(2371, [&](CKvDialogScript& s) {
        strShown = s.GetText(2342);
        s.Click(1036);
        s.Ok();
    });
    CDontShowAgainMsg first(&m_doc, 1, "Hangers need fixing.");
    EXPECT_EQ(first.nDoModal(), IDOK);
    EXPECT_EQ(strShown, CString("Hangers need fixing."));
    EXPECT_EQ(*m_doc.pGetMessageAnswer(1), 1);

    // Silenced: no window (the driver would count an unanswered one).
    CDontShowAgainMsg again(&m_doc, 1, "Hangers need fixing.");
    EXPECT_EQ(again.nDoModal(), IDOK);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);

    // Another project still warns.
    CKapDoc other;
    CKvTestDriver::AnswerDialog(2371, [](CKvDialogScript& s) { s.Ok(); });
    CDontShowAgainMsg elsewhere(&other, 1, "Hangers need fixing.");
    elsewhere.nDoModal();
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

TEST_F(DontShowAgainTest, ThePlainRunShowsASilencedWarningAndTheBoxStillEditsTheFlag)
{
    *m_doc.pGetMessageAnswer(0) = 1;
    bool bTicked = false;
    CKvTestDriver::AnswerDialog(2371, [&](CKvDialogScript& s) {
        bTicked = s.GetCheck(1036) == BST_CHECKED;
        s.Click(1036);
        s.Ok();
    });
    CDontShowAgainMsg dlg(&m_doc, 0, "Check Rafter design load");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bTicked);
    EXPECT_EQ(*m_doc.pGetMessageAnswer(0), 0);
}

TEST_F(DontShowAgainTest, ASilencedQuestionRepeatsTheLastAnswerOfTheRun)
{
    // Silenced before any question was answered in this run: No.
    *m_doc.pGetMessageAnswer(3) = 1;
    CDontShowAgainYesNoMsg silenced(&m_doc, 3, "Include them?");
    EXPECT_EQ(silenced.nDoModal(), IDNO);

    CKvTestDriver::AnswerDialog(2498, [](CKvDialogScript& s) {
        s.Click(1036);
        s.Click(IDYES);
    });
    CDontShowAgainYesNoMsg ask(&m_doc, 2, "There are invalid objects in the job. Do you want to include them?");
    EXPECT_EQ(ask.nDoModal(), IDYES);
    EXPECT_EQ(*m_doc.pGetMessageAnswer(2), 1);
    for (int i = 0; i < 2; ++i) {
        CDontShowAgainYesNoMsg again(&m_doc, 2, "again");
        EXPECT_EQ(again.nDoModal(), IDYES);
    }
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);

    // No without the box: the flag stays clear, and the answer is remembered.
    CKapDoc other;
    CKvTestDriver::AnswerDialog(2498, [](CKvDialogScript& s) { s.Click(IDNO); });
    CDontShowAgainYesNoMsg no(&other, 2, "Include them?");
    EXPECT_EQ(no.nDoModal(), IDNO);
    EXPECT_EQ(*other.pGetMessageAnswer(2), 0);
    EXPECT_EQ(silenced.nDoModal(), IDNO);
}

TEST_F(DontShowAgainTest, WithoutAProjectTheWarningAlwaysShows)
{
    CKvTestDriver::AnswerDialog(2371, [](CKvDialogScript& s) {
        s.Click(1036);
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(2371, [](CKvDialogScript& s) { s.Ok(); });
    CDontShowAgainMsg first(nullptr, 0, "no project");
    first.nDoModal();
    CDontShowAgainMsg second(nullptr, 0, "no project");
    second.nDoModal();
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

} // namespace
