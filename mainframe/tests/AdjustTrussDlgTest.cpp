// Marking adjusted trusses: which choices the design code offers, the
// answer given in advance by scripted runs, and Cancel keeping the caller's.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "mainframe/AdjustTrussDlg.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

namespace {

// Runs the dialog through scripted answers against a document whose design code each test sets.
// The advance answer and the forced document outlive a single dialog, so TearDown resets both
// before m_doc is destroyed.
class AdjustTrussDlgTest : public RuntimeDriverTest
{
protected:
    void TearDown() override
    {
        vClearAdjustTrussAnswer();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(AdjustTrussDlgTest, TheDesignCodeDecidesWhetherCuttingOffOnSiteIsOffered)
{
    // Buttons 1026 to 1028 stand for choices 0 to 2. With code 9 and caller choice 2, button 1028
    // is hidden, 1026 is checked instead and OK returns 0.
    struct Case { short nCode; int nCallerChoice; bool bCutOffShown; int nChecked; };
    // 3 is British, 15 South African, 9 neither.
    for (const Case& c : {Case {3, 2, true, 1028}, Case {15, 0, true, 1026}, Case {9, 2, false, 1026},
                          Case {9, 1, false, 1027}}) {
        SCOPED_TRACE(c.nCode);
        m_doc.eDesignCode = c.nCode;
        vSetForcedDoc(&m_doc);
        CRAdjustTrussDlg dlg;
        dlg.m_nChoice = c.nCallerChoice;
        // The script is registered first because DoModal returns only after the dialog has closed.
        CKvTestDriver::AnswerDialog(CRAdjustTrussDlg::IDD, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.IsVisible(1028), c.bCutOffShown);
            EXPECT_EQ(s.GetCheck(c.nChecked), UINT(BST_CHECKED));
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nChoice, c.nChecked - 1026);
    }
}

TEST_F(AdjustTrussDlgTest, AnAnswerGivenInAdvanceShowsNothingUntilItIsCleared)
{
    m_doc.eDesignCode = 9;
    vSetForcedDoc(&m_doc);
    vSetAdjustTrussAnswer(2);
    CRAdjustTrussDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nChoice, 2) << "the answer stands even where the code would hide the choice";
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());

    // While the advance answer stands, DoModal shows no dialog and the script below would not run.
    vClearAdjustTrussAnswer();
    CKvTestDriver::AnswerDialog(CRAdjustTrussDlg::IDD, [](CKvDialogScript& s) {
        // Picks choice 1, so the 0 expected below shows that Cancel discarded the click.
        s.Click(1027);
        s.Cancel();
    });
    CRAdjustTrussDlg asked;
    asked.m_nChoice = 0;
    EXPECT_EQ(asked.DoModal(), IDCANCEL);
    EXPECT_EQ(asked.m_nChoice, 0) << "Cancel keeps what the caller set";
}

} // namespace
