// Warnings a project can silence: the check box reaches the project's flag,
// a silenced warning shows nothing, and a silenced question repeats the
// last answer of this run.
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/DontShowAgainMsg.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace {

// Both templates use the same IDs for text and check box, so layoutOf can measure either. They
// differ in the buttons: 2371 has just OK, while 2498 has IDYES and IDNO.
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

// The last answer is static and outlives a test, so it is set to No both before and after.
// Otherwise a Yes given in one test could become the silent answer of the next.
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
    EXPECT_NE(m_doc.pGetDontShowFlag(0), m_doc.pGetDontShowFlag(1));
    // Index 7 lands on the same flag as 3, so a project has four flags at most by this rule, and
    // an index above the range still gives a usable pointer.
    EXPECT_EQ(m_doc.pGetDontShowFlag(3), m_doc.pGetDontShowFlag(7));
    EXPECT_EQ(*m_doc.pGetDontShowFlag(2), 0);
}

TEST_F(DontShowAgainTest, TickingTheBoxSilencesTheWarningForThatProjectOnly)
{
    CString strShown;
    CKvTestDriver::AnswerDialog(2371, [&](CKvDialogScript& s) {
        strShown = s.GetText(2342);
        // The box is ticked before OK, since OK closes the dialog.
        s.Click(1036);
        s.Ok();
    });
    CDontShowAgainMsg first(&m_doc, 1, "Hangers need fixing.");
    EXPECT_EQ(first.nDoModal(), IDOK);
    EXPECT_EQ(strShown, CString("Hangers need fixing."));
    EXPECT_EQ(*m_doc.pGetDontShowFlag(1), 1);

    // Silenced: no window (the driver would count an unanswered one).
    CDontShowAgainMsg again(&m_doc, 1, "Hangers need fixing.");
    // A silenced warning reports IDOK as if it had been confirmed, so callers need no special
    // case. The count of shown dialogs stays at 1.
    EXPECT_EQ(again.nDoModal(), IDOK);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);

    // Another project still warns.
    CKapDoc other;
    CKvTestDriver::AnswerDialog(2371, [](CKvDialogScript& s) { s.Ok(); });
    CDontShowAgainMsg elsewhere(&other, 1, "Hangers need fixing.");
    elsewhere.nDoModal();
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 2u);
}

// DoModal opens the dialog whatever the flag says, while nDoModal looks at the flag first. The box
// opens ticked from the flag 1, the click clears it and OK writes 0 back.
TEST_F(DontShowAgainTest, ThePlainRunShowsASilencedWarningAndTheBoxStillEditsTheFlag)
{
    *m_doc.pGetDontShowFlag(0) = 1;
    bool bTicked = false;
    CKvTestDriver::AnswerDialog(2371, [&](CKvDialogScript& s) {
        bTicked = s.GetCheck(1036) == BST_CHECKED;
        s.Click(1036);
        s.Ok();
    });
    CDontShowAgainMsg dlg(&m_doc, 0, "Check Rafter design load");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bTicked);
    EXPECT_EQ(*m_doc.pGetDontShowFlag(0), 0);
}

TEST_F(DontShowAgainTest, ASilencedQuestionRepeatsTheLastAnswerOfTheRun)
{
    // Silenced before any question was answered in this run: No.
    *m_doc.pGetDontShowFlag(3) = 1;
    CDontShowAgainYesNoMsg silenced(&m_doc, 3, "Include them?");
    // No question has been answered yet, so the No set by the fixture comes back.
    EXPECT_EQ(silenced.nDoModal(), IDNO);

    CKvTestDriver::AnswerDialog(2498, [](CKvDialogScript& s) {
        // The tick has to come before Yes, which closes the dialog.
        s.Click(1036);
        s.Click(IDYES);
    });
    CDontShowAgainYesNoMsg ask(&m_doc, 2, "There are invalid objects in the job. Do you want to include them?");
    EXPECT_EQ(ask.nDoModal(), IDYES);
    EXPECT_EQ(*m_doc.pGetDontShowFlag(2), 1);
    // Run twice to show that a repeated answer does not use up or change the remembered one.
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
    EXPECT_EQ(*other.pGetDontShowFlag(2), 0);
    // The last answer is shared by all projects and flags: this dialog belongs to m_doc and flag
    // 3, yet it returns the No just given for another project, where the remembered answer was Yes
    // before.
    EXPECT_EQ(silenced.nDoModal(), IDNO);
}

TEST_F(DontShowAgainTest, WithoutAProjectTheWarningAlwaysShows)
{
    CKvTestDriver::AnswerDialog(2371, [](CKvDialogScript& s) {
        // The tick has no project to be stored in, so the second warning needs an answer of its
        // own.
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

// What the warning's text and its check box occupy in the dialog, and the
// height its wrapped lines need in the font the text is drawn in.
struct WarningLayout
{
    // Text and check box are in client coordinates and can be compared with each other. The dialog
    // is in screen coordinates, and just its height is used.
    CRect rcText, rcCheck, rcDialog;
    int nTextNeeds = 0;
    bool bHasFont = false;
};

// Has to be called from within an answer, while the dialog and its controls still exist.
WarningLayout layoutOf(CKvDialogScript& s)
{
    WarningLayout l;
    CWnd* pDlg = s.GetDialog();
    CWnd* pText = pDlg->GetDlgItem(2342);
    pText->GetWindowRect(&l.rcText);
    pDlg->ScreenToClient(&l.rcText);
    pDlg->GetDlgItem(1036)->GetWindowRect(&l.rcCheck);
    pDlg->ScreenToClient(&l.rcCheck);
    pDlg->GetWindowRect(&l.rcDialog);
    CString str;
    pText->GetWindowText(str);
    const HGDIOBJ hFont = HGDIOBJ(pText->SendMessage(WM_GETFONT));
    l.bHasFont = hFont != nullptr;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The lines wrap differently in another font, so the text is measured in the one the control
    // reports. Without a font the context keeps its own, and bHasFont tells the test.
    const HGDIOBJ hOld = hFont != nullptr ? dc.SelectObject(hFont) : nullptr;
    CRect rc(0, 0, l.rcText.Width(), 0);
    // With DT_CALCRECT nothing is drawn. The width of the rectangle is the limit for wrapping and
    // its bottom is moved down to fit the lines, so it may start at height 0.
    dc.DrawText(str, &rc, DT_CALCRECT | DT_WORDBREAK);
    if (hOld != nullptr)
        dc.SelectObject(hOld);
    l.nTextNeeds = rc.Height();
    return l;
}

TEST_F(DontShowAgainTest, AWarningOfSeveralLinesGetsTheRoomItsLinesNeedAboveTheBox)
{
    const CString strLong = "The loads for designing the wind bracing elements must be be calculated and applied "
                            "manually. Steel bracing must be designed manually.";
    const struct
    {
        const char* pszName;
        UINT nDialog;
        CString strText;
    } aCases[] = {
        {"one line", 2371, "Hangers need fixing."},
        {"several sentences", 2371, strLong},
        {"paragraphs of the text", 2371, "Imported objects go to the background.\n\nUndo does not reach them."},
        {"a question", 2498, strLong},
    };
    WarningLayout oneLine;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WarningLayout l;
        CKvTestDriver::AnswerDialog(c.nDialog, [&](CKvDialogScript& s) {
            l = layoutOf(s);
            // The question has no OK button, so it is closed with No.
            s.Click(c.nDialog == 2371 ? IDOK : IDNO);
        });
        // Without a project nothing can silence the dialog, so it opens in each case.
        if (c.nDialog == 2371)
            CDontShowAgainMsg(nullptr, 0, c.strText).nDoModal();
        else
            CDontShowAgainYesNoMsg(nullptr, 0, c.strText).nDoModal();
        EXPECT_TRUE(l.bHasFont) << "the text is drawn in the font it was measured in";
        EXPECT_GE(l.rcText.Height(), l.nTextNeeds) << "every line of the text is shown";
        EXPECT_GE(l.rcCheck.top, l.rcText.bottom) << "the box stays below the text";
        // The one-line case is the baseline and must stay first in the table; the comparisons
        // below would otherwise read an empty layout.
        if (&c == &aCases[0])
        {
            oneLine = l;
            continue;
        }
        EXPECT_GT(l.nTextNeeds, oneLine.nTextNeeds) << "the text takes more than one line";
        // The baseline was measured in 2371, so the question's window is not compared with it. If
        // the text control grows from 32 to 58, the window must be 26 higher too.
        if (c.nDialog == 2371)
            EXPECT_EQ(l.rcDialog.Height() - oneLine.rcDialog.Height(), l.rcText.Height() - oneLine.rcText.Height())
                << "the window grows by what the text grew";
    }
}

} // namespace
