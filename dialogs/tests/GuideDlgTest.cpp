// Wizard steps: which buttons each kind shows, and the result each button
// reports to the caller that runs one step per modal run.
#include "ControlTestSupport.h"

#include "dialogs/GuideDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace {

// The template contains the buttons of both styles at once; which of them show depends on the kind
// and step set before the dialog opens.
const char* kGuideScript = R"(
dialog 9201 "Step"
  edit 9202
  buttons
    button 1101 "< &Back"
    button 1099 "&Next >"
    button 1100 "&Finish"
    button 1102 "Cancel"
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

// A step that refuses to go on while its edit is empty.
class NamedStep : public CGGuideDlg
{
public:
    NamedStep() : CGGuideDlg(9201) {}
    CString m_strName;
    bool m_bRequireName = false;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The text is exchanged first, so the check below sees what the user typed. It applies
        // only when saving; filling the controls with an empty name at the start must not fail.
        DDX_Text(pDX, 9202, m_strName);
        if (pDX->m_bSaveAndValidate && m_bRequireName && m_strName.IsEmpty())
            pDX->Fail();
    }
};

class GuideDlgTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("guidedlg", kGuideScript);
    }
};

struct Visible
{
    // The case table and the answer fill this by position, so a change of the order here has to be
    // made in both.
    bool bOk, bCancel, bNext, bFinish, bBack, bWizCancel;
};

TEST_F(GuideDlgTest, EachKindShowsItsButtons)
{
    struct Case
    {
        const char* pszName;
        int nKind, nStep, nSteps;
        Visible v;
    };
    // Kind 6 drops Back on the first step and Next on the last, but shows everything when there
    // are no steps. Kind 3 without steps looks like a plain dialog.
    const Case cases[] = {
        {"plain", 0, 0, 0, {true, true, false, false, false, false}},
        {"plain4", 4, 1, 3, {true, true, false, false, false, false}},
        {"wizard", 1, 2, 3, {false, false, true, true, true, true}},
        {"wizard5", 5, 1, 1, {false, false, true, true, true, true}},
        {"template", 2, 1, 3, {true, true, true, true, true, true}},
        {"kind3 middle step", 3, 2, 3, {false, false, true, true, true, true}},
        {"kind3 first step", 3, 1, 2, {false, false, true, true, true, false}},
        {"kind3 no steps", 3, 1, 0, {true, true, false, false, false, false}},
        {"kind6 first of three", 6, 1, 3, {true, true, true, true, false, true}},
        {"kind6 last of three", 6, 3, 3, {true, true, false, true, true, true}},
        {"kind6 no steps", 6, 1, 0, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        NamedStep dlg;
        dlg.m_nKind = c.nKind;
        // The step members are 16 bits wide; the casts make the narrowing from the table's int
        // explicit.
        dlg.m_nStep = int16_t(c.nStep);
        dlg.m_nSteps = int16_t(c.nSteps);
        Visible v {};
        CString strBack;
        CKvTestDriver::AnswerDialog(9201, [&](CKvDialogScript& s) {
            v = {s.IsVisible(IDOK), s.IsVisible(IDCANCEL), s.IsVisible(1099), s.IsVisible(1100), s.IsVisible(1101),
                 s.IsVisible(1102)};
            strBack = s.GetText(1101);
            s.Cancel();
        });
        dlg.DoModal();
        EXPECT_EQ(v.bOk, c.v.bOk);
        EXPECT_EQ(v.bCancel, c.v.bCancel);
        EXPECT_EQ(v.bNext, c.v.bNext);
        EXPECT_EQ(v.bFinish, c.v.bFinish);
        EXPECT_EQ(v.bBack, c.v.bBack);
        EXPECT_EQ(v.bWizCancel, c.v.bWizCancel);
        // On the first step of kind 3 the Back button carries the text "Cancel" and takes the
        // place of the hidden cancel button. With a step count of 0 the caption stays.
        EXPECT_EQ(strBack, CString(c.nKind == 3 && c.nStep == 1 && c.nSteps ? "Cancel" : "< &Back"));
    }
}

TEST_F(GuideDlgTest, EachButtonReportsItsResultThroughTheOkOrCancelPath)
{
    struct Case
    {
        int nButton;
        int nResult;
        INT_PTR nDoModal;
        bool bExchanged;
    };
    // Next and Finish end through the OK path, so the typed name is saved; Back and both cancel
    // buttons drop it. DoModal can't tell Back from Cancel, so a caller has to read m_nResult:
    // 1101 against 2.
    const Case cases[] = {
        {1099, 1099, IDOK, true},   {1100, 1100, IDOK, true},         {1101, 1101, IDCANCEL, false},
        {1102, 2, IDCANCEL, false}, {IDOK, 1, IDOK, true}, {IDCANCEL, 2, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nButton);
        NamedStep dlg;
        // Kind 2 shows all six buttons, so one kind covers the whole table.
        dlg.m_nKind = 2;
        CKvTestDriver::AnswerDialog(9201, [&](CKvDialogScript& s) {
            s.SetText(9202, "Hip");
            s.Click(c.nButton);
        });
        EXPECT_EQ(dlg.DoModal(), c.nDoModal);
        EXPECT_EQ(dlg.m_nResult, c.nResult);
        EXPECT_EQ(dlg.m_strName, CString(c.bExchanged ? "Hip" : ""));
    }
}

TEST_F(GuideDlgTest, BackOnTheFirstStepOfKindThreeLeavesWithBack)
{
    NamedStep dlg;
    dlg.m_nKind = 3;
    dlg.m_nStep = 1;
    dlg.m_nSteps = 2;
    CKvTestDriver::AnswerDialog(9201, [](CKvDialogScript& s) { s.Click(1101); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Although the button reads "Cancel" on this step, the result is still that of Back.
    EXPECT_EQ(dlg.m_nResult, 1101);
}

TEST_F(GuideDlgTest, ARefusedStepNeverReportsTheButtonThatFailed)
{
    NamedStep dlg;
    dlg.m_nKind = 1;
    dlg.m_bRequireName = true;
    bool bStayedOpen = false;
    CKvTestDriver::AnswerDialog(9201, [&](CKvDialogScript& s) {
        s.Click(1099);
        bStayedOpen = !s.IsEnded();
        // Sent as a message because kind 1 hides the Cancel button that would normally be clicked.
        s.GetDialog()->SendMessage(WM_COMMAND, IDCANCEL);  // the close box
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStayedOpen);
    // The refused Next must leave no trace: the result is 2 from closing, not 1099.
    EXPECT_EQ(dlg.m_nResult, 2);
}

TEST_F(GuideDlgTest, AReusedObjectStartsEveryStepWithoutAResult)
{
    NamedStep dlg;
    dlg.m_nKind = 1;
    int nSeen = -1;
    // Two answers for the same dialog are used in turn: the first run clicks Next, the second
    // Finish.
    CKvTestDriver::AnswerDialog(9201, [](CKvDialogScript& s) { s.Click(1099); });
    CKvTestDriver::AnswerDialog(9201, [&](CKvDialogScript& s) {
        // Read while the second run is open. The 1099 of the first run must be back at 0 by then;
        // the start value -1 would show that this answer never ran.
        nSeen = dlg.m_nResult;
        s.Click(1100);
    });
    dlg.DoModal();
    dlg.m_nStep = 2;
    dlg.DoModal();
    EXPECT_EQ(nSeen, 0);
    EXPECT_EQ(dlg.m_nResult, 1100);
}

} // namespace
