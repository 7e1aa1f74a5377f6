// The developers' commands of the main window: the test-flag dialog edits
// the frame's trace output, the timings report in the status bar, and the
// self-tests and debug output answer as they say.
#include "app/DeveloperDlgs.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/RSelAr.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofPlane.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RInputDlg.h"
#include "views/tests/ViewTestSupport.h"

namespace {

// A plan view that counts how often it is drawn.
class CCountingView : public CKapView
{
    // The macro pair gives the class its own runtime class, so the test can hand
    // RUNTIME_CLASS(CCountingView) to the code that opens the view and get its counter back
    // through DYNAMIC_DOWNCAST.
    DECLARE_DYNCREATE(CCountingView)
public:
    void OnDraw(CDC* pDC) override
    {
        ++m_nDraws;
        CKapView::OnDraw(pDC);
    }
    int m_nDraws = 0;
};
IMPLEMENT_DYNCREATE(CCountingView, CKapView)

class MainFrameDeveloperTest : public RuntimeDrivesTest
{
protected:
    // Made with new in SetUp and ended by DestroyWindow in TearDown. No test deletes it, and it
    // must not be used after that call.
    CMainFrame* m_pFrame = nullptr;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        // Tests below check the exact number and order of recorded message boxes, so the driver
        // has to be set up afresh before the frame exists and can open anything.
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "KapViewer"));
        m_pFrame->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pFrame;
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the window goes, so nothing handled during
        // DestroyWindow or the pumping after it can reach a dead main window through the
        // application.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        CKvTestDriver::PumpMessages();
        RuntimeDrivesTest::TearDown();
    }
};

// The test settings' "Flag" list sets the frame's test flags as the frame
// is made: a number alone sets its flag to 1, "n:v" sets it to v, and an
// empty entry after the last comma is no flag.
TEST_F(MainFrameDeveloperTest, TheFlagSettingSetsTheTestFlagsAsTheFrameIsMade)
{
    constexpr short nKeyFlags = 990;
    // The setting must be in place before the frame is constructed, and it is emptied straight
    // afterwards so that frames made later do not pick up these flags. The string gives flag 5 the
    // value 1, flag 7 the value 3 and flag 12 the value 0.
    vSetSettingString(SETTING_SECTION_TEST, nKeyFlags, "5,7:3,12:0,");
    CMainFrame frame;
    vSetSettingString(SETTING_SECTION_TEST, nKeyFlags, "");
    EXPECT_EQ(frame.m_TestFlags.nGet(5), 1);
    EXPECT_EQ(frame.m_TestFlags.nGet(7), 3);
    EXPECT_EQ(frame.m_TestFlags.nGet(12), 0);
    // An empty entry read as the number 0 would follow the rule for a number alone and set flag 0
    // to 1, so flag 0 is the one to look at.
    EXPECT_EQ(frame.m_TestFlags.nGet(0), 0) << "the empty last entry sets nothing";
    EXPECT_EQ(frame.m_TestFlags.nGet(6), 0);
}

TEST_F(MainFrameDeveloperTest, TheTestFlagDialogEditsTheTraceOutputOnlyOnOk)
{
    // Two different start values, so a dialog that mixed up the unit and the level would show 2
    // and 1 instead of 1 and 2.
    m_pFrame->m_traceSettings.m_nUnit = 1;
    m_pFrame->m_traceSettings.m_nLevel = 2;
    // The script is registered before the command is sent, because the dialog runs inside
    // SendMessage. It changes both lists and then cancels, so the unit must still be 1 afterwards
    // although 4 was chosen.
    CKvTestDriver::AnswerDialog(CRTestFlagDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CRTestFlagDlg::IDC_TRACE_TARGET), 1);
        EXPECT_EQ(s.GetSelection(CRTestFlagDlg::IDC_TRACE_LEVEL), 2);
        s.Select(CRTestFlagDlg::IDC_TRACE_TARGET, 4);
        s.Select(CRTestFlagDlg::IDC_TRACE_LEVEL, 0);
        s.Cancel();
    });
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TEST_FLAGS);
    EXPECT_EQ(m_pFrame->m_traceSettings.m_nUnit, 1);
    CKvTestDriver::AnswerDialog(CRTestFlagDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRTestFlagDlg::IDC_TRACE_TARGET, 4);
        s.Select(CRTestFlagDlg::IDC_TRACE_LEVEL, 0);
        s.Ok();
    });
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TEST_FLAGS);
    EXPECT_EQ(m_pFrame->m_traceSettings.m_nUnit, 4);
    EXPECT_EQ(m_pFrame->m_traceSettings.m_nLevel, 0);
}

TEST_F(MainFrameDeveloperTest, RedrawTimingDrawsThePlanTheChosenNumberOfTimesAndReportsInTheStatusBar)
{
    CKapDoc* pDoc = new CKapDoc;
    // The downcast yields null if the window was opened with a view of another class, and the
    // assertion then stops the test before the counter is read.
    auto* pView = DYNAMIC_DOWNCAST(CCountingView, pOpenChildView(m_pFrame, pDoc, RUNTIME_CLASS(CCountingView)));
    ASSERT_NE(pView, nullptr);
    // Opening the window leaves paint messages waiting. They are handled here, before the counter
    // is set to 0, or they would be added to the draws of the timing command.
    CKvTestDriver::PumpMessages();
    m_pFrame->m_wndStatusBar.SetPaneText(0, "");
    pView->m_nDraws = 0;
    CKvTestDriver::AnswerDialog(CRRedrawDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRRedrawDlg::IDC_COUNT), CString("1"));
        s.SetText(CRRedrawDlg::IDC_COUNT, "5");
        s.Ok();
    });
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TIME_REDRAW);
    // The counter is read as soon as SendMessage returns, with no pumping between, so the five
    // draws were made by the command itself and not by later repaints.
    EXPECT_EQ(pView->m_nDraws, 5);
    EXPECT_FALSE(m_pFrame->m_wndStatusBar.GetPaneText(0).IsEmpty());
    pView->m_nDraws = 0;
    CKvTestDriver::AnswerDialog(CRRedrawDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TIME_REDRAW);
    EXPECT_EQ(pView->m_nDraws, 0);
}

// The toggle timing goes the road of the menu item in the active plan
// window: ten switches of the roof surfaces, so the display ends as it was
// but the project counts as changed; where the item is disabled (no viewer
// file) nothing is switched and nothing changes, yet the time is reported.
TEST_F(MainFrameDeveloperTest, ToggleTimingSwitchesTheRoofSurfacesOfTheActivePlanTenTimes)
{
    CKapDoc* pDoc = new CKapDoc;
    pDoc->pGetRoofPlaneAr()->Add(new CRRoofPlane);
    auto* pChild = new CChildFrame;
    ASSERT_NE(pOpenViewIn(pChild, m_pFrame, pDoc, RUNTIME_CLASS(CKapView)), nullptr);
    CKvTestDriver::PumpMessages();
    // The command is sent to the frame and works on the active plan window, so the test first
    // makes sure that its own child is the active one.
    ASSERT_EQ(m_pFrame->MDIGetActive(), pChild);
    CRShowMode* pMode = pChild->pGetShowMode();
    ASSERT_NE(pMode, nullptr);
    const struct
    {
        int bViewerFile;
        bool bChanged;
    } aCases[] = {{1, true}, {0, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.bViewerFile);
        pDoc->bViewerFile = c.bViewerFile;
        // The first case leaves the project modified. Without clearing the flag here, the second
        // case would find it set and could not show that nothing changed.
        pDoc->SetModifiedFlag(FALSE);
        m_pFrame->m_wndStatusBar.SetPaneText(0, "");
        const UINT uBefore = pMode->uGetFlag(7);
        m_pFrame->SendMessage(WM_COMMAND, 33255);
        EXPECT_EQ(pMode->uGetFlag(7), uBefore);
        EXPECT_EQ(pDoc->IsModified() != FALSE, c.bChanged);
        EXPECT_FALSE(m_pFrame->m_wndStatusBar.GetPaneText(0).IsEmpty());
    }
    // An odd count would leave the surfaces switched: one menu command does.
    pDoc->bViewerFile = 1;
    // The loop ended with a case whose bViewerFile is 0, where the menu item is disabled, so it
    // had to be set to 1 again before this single switch. The flag is read afresh as the value to
    // differ from.
    const UINT uBefore = pMode->uGetFlag(7);
    m_pFrame->SendMessage(WM_COMMAND, 32806);
    EXPECT_NE(pMode->uGetFlag(7), uBefore);
}

TEST_F(MainFrameDeveloperTest, ModelUpdateTimingReportsInThePaneAndInAnInformationBox)
{
    CKapDoc doc;
    // Declared after the document, so it is destroyed before it and the forced document is not
    // left in scope once doc is gone.
    CForcedDocScope scope(&doc);
    m_pFrame->m_wndStatusBar.SetPaneText(0, "");
    CKvTestDriver::AnswerDialog(CRUpdateDlg::IDD, [](CKvDialogScript& s) {
        s.SetText(CRUpdateDlg::IDC_COUNT, "3");
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("", IDOK);
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TIME_MODEL_UPDATE);
    const CString strPane = m_pFrame->m_wndStatusBar.GetPaneText(0);
    EXPECT_FALSE(strPane.IsEmpty());
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, strPane);
}

TEST_F(MainFrameDeveloperTest, TheSelfTestsReportAndTheCrashTestAsksFirst)
{
    CKvTestDriver::AnswerMessageBox("Tested ASSERTs", IDOK);
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TEST_ASSERTS);
    // The answer is No, so the command has to stop at its question. That the test goes on to the
    // checks below is part of the proof.
    CKvTestDriver::AnswerMessageBox("cause a crash", IDNO);
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_CRASH_TEST);
    const auto& boxes = CKvTestDriver::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].strText, CString("Tested ASSERTs"));
    EXPECT_EQ(boxes[1].strText, CString("Are you sure you want to cause a crash in Halvaro?"));
    // The style word also carries bits for the icon and the default button. The mask leaves the
    // button set, which is what is compared.
    EXPECT_EQ(boxes[1].nType & MB_TYPEMASK, UINT(MB_YESNO));
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

TEST_F(MainFrameDeveloperTest, TheDebugPrintTakesTheSelectedObjectsOutOfTheSelectionAndKeepsThem)
{
    CKapDoc* pDoc = new CKapDoc;
    ASSERT_NE(pOpenPlanWindow(m_pFrame, pDoc), nullptr);
    CKvTestDriver::PumpMessages();
    CRTruss* pTruss = pAddTestTruss(pDoc, "T1", 0, 0, CGPoint(), CGPoint(6000, 0));
    pDoc->pGetSelection()->Add(pTruss);
    m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_TEST_PRINT);
    // The selection and the truss list hold the same pointer. The selection must be empty while
    // the list still has one entry, the very same truss, so taking it out of the selection neither
    // deleted nor replaced it.
    EXPECT_EQ(pDoc->pGetSelection()->GetSize(), 0);
    ASSERT_EQ(pDoc->pGetTrussAr()->GetSize(), 1);
    EXPECT_EQ(pDoc->pGetTrussAr()->GetAt(0), pTruss);
}

TEST_F(MainFrameDeveloperTest, TheDebugQuoteRunsOnlyForAChosenQuantityAndPutsTheFlagBack)
{
    CKapDoc* pDoc = new CKapDoc;
    CKapView* pView = pOpenPlanWindow(m_pFrame, pDoc);
    ASSERT_NE(pView, nullptr);
    CKvTestDriver::PumpMessages();
    // A run is recognised by two traces: more undo steps than before and show flag 44 set. The
    // flag therefore has to start at 0.
    pView->showMode.vSetFlag(44, 0);
    struct Case
    {
        const char* pszValue;
        bool bOk;
        bool bRuns;
    };
    // The first case types a valid quantity but cancels, so the value alone starts nothing. The
    // second confirms with 0, the offered default, which chooses no quantity. The last two run
    // with 1 and 4.
    const Case aCases[] = {{"3", false, false}, {"0", true, false}, {"1", true, true}, {"4", true, true}};
    for (const Case& c : aCases) {
        const int nStepsBefore = pDoc->pGetUndoManager()->nGetStepCount();
        CString strPrompt, strDefault;
        // The script writes into locals of this loop pass by reference. That works because the
        // dialog is answered within the SendMessage below, while they still exist.
        CKvTestDriver::AnswerDialog(CRInputDlg::IDD, [&](CKvDialogScript& s) {
            strPrompt = s.GetText(CRInputDlg::IDC_LABEL);
            strDefault = s.GetText(CRInputDlg::IDC_VALUE);
            s.SetText(CRInputDlg::IDC_VALUE, c.pszValue);
            c.bOk ? s.Ok() : s.Cancel();
        });
        m_pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_DEBUG_QUOTE);
        EXPECT_EQ(strPrompt, CString("1 = nock, 2 = takfot, 3 = 1 och 2, 4 = red. area"));
        EXPECT_EQ(strDefault, CString("0"));
        // Any growth of the undo list counts as a run, since the comparison gives true for one new
        // step as well as for several.
        EXPECT_EQ(pDoc->pGetUndoManager()->nGetStepCount() > nStepsBefore, c.bRuns) << c.pszValue;
        EXPECT_EQ(pView->showMode.nGetFlag(44) != 0, c.bRuns) << c.pszValue;
        EXPECT_EQ(m_pFrame->m_TestFlags.nGet(59), 0) << c.pszValue;
        // A run leaves flag 44 set, so it is cleared here for the next case. Otherwise the case
        // with 4 would pass this check on what the case with 1 left behind.
        pView->showMode.vSetFlag(44, 0);
    }
}

} // namespace
