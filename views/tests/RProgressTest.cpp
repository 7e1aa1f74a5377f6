// The design run's progress dialog: one at a time, along the main window's
// bottom edge, its range from the truss count, and its stop button.
#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "mainframe/MainFrame.h"
#include "views/RProgress.h"
#include "views/tests/PrintTestSupport.h"
#include "views/tests/ViewTestSupport.h"

namespace kv_progresstest {

// The main window, noting the stop command the dialog sends it.
class CStopCountingFrame : public CMainFrame
{
public:
    int nStops = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The command is counted and goes no further, so CMainFrame does not handle it. What the
        // stop test sees happen to the dialog and the job is therefore not the work of the frame's
        // own command handler.
        if (LOWORD(wParam) == CKapProgressBarDlg::ID_STOP_DESIGN) {
            ++nStops;
            return TRUE;
        }
        return CMainFrame::OnCommand(wParam, lParam);
    }
};

// Reports its own destruction through a flag of the test. The flag is held by reference and so has
// to outlive the job.
class CNotingJob : public CRZolAutoNew
{
public:
    explicit CNotingJob(bool& bDeleted) : m_bDeleted(bDeleted) {}
    ~CNotingJob() override { m_bDeleted = true; }
    bool& m_bDeleted;
};

class Progress : public PrintFolderTest
{
protected:
    CStopCountingFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;

    void SetUp() override
    {
        PrintFolderTest::SetUp();
        m_pMain = new CStopCountingFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(50, 40, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        CKapView* pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(pView, nullptr);
        pView->GetParentFrame()->ActivateFrame();
    }
    void TearDown() override
    {
        // The instance is shared by all tests, so a dialog left open would carry over into the
        // next one. A test may have closed it already, and a second vClose does no harm.
        CRProgress::pGetInstance()->vClose();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        PrintFolderTest::TearDown();
    }
    // Windows that hold the dialog's progress bar.
    static int nProgressWindows()
    {
        // EnumWindows visits top-level windows only. The callback cannot capture anything, so the
        // counter travels through the LPARAM.
        int nCount = 0;
        ::EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                if (::GetDlgItem(h, CKapProgressBarDlg::IDC_PROGRESS) != nullptr)
                    ++*reinterpret_cast<int*>(l);
                return TRUE;
            },
            LPARAM(&nCount));
        return nCount;
    }
    static int nRangeTop(CKapProgressBarDlg* pDlg)
    {
        // Starting from -1 makes a range that was not filled in show up as a failure.
        int nLow = -1, nHigh = -1;
        pDlg->m_progress.GetRange(nLow, nHigh);
        EXPECT_EQ(nLow, 0);
        return nHigh;
    }
};

TEST_F(Progress, OneDialogAtATimeStretchedAlongTheMainWindowsBottom)
{
    CRProgress* pProgress = CRProgress::pGetInstance();
    ASSERT_TRUE(pProgress->bOpen(m_pMain->m_hWnd));
    CKapProgressBarDlg* pFirst = pProgress->pDialog;
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(nProgressWindows(), 1);
    EXPECT_EQ(nRangeTop(pFirst), 100);
    EXPECT_EQ(pFirst->m_progress.GetPos(), 0);
    EXPECT_NE(pFirst->m_btnStop.m_bitmap.m_hObject, nullptr);

    // Opening again while the first dialog is up must not add a second window. From here on the
    // dialog is read from pProgress, because pFirst need not be the current one any more.
    ASSERT_TRUE(pProgress->bOpen(m_pMain->m_hWnd));
    ASSERT_NE(pProgress->pDialog, nullptr);
    EXPECT_EQ(nProgressWindows(), 1);

    // For a main window from 60 to 900, the dialog starts at 60 + m + 10 and is 840 - 2m - 20
    // wide. It ends at 900 - m - 10, so both sides have the same inset.
    const int m = nGetSystemMetricsDpi(SM_CXFRAME);
    // The last one only moves the frame: the dialog follows without a resize.
    for (CRect rcMain : {CRect(60, 50, 900, 700), CRect(100, 80, 700, 500), CRect(300, 200, 900, 620)}) {
        // The frame places the dialog again when it moves or is resized.
        m_pMain->MoveWindow(&rcMain);
        AfxPumpPendingMessages();
        CRect rcMainNow, rcDlg;
        m_pMain->GetWindowRect(&rcMainNow);
        pProgress->pDialog->GetWindowRect(&rcDlg);
        EXPECT_EQ(rcDlg.left, rcMainNow.left + m + 10);
        EXPECT_EQ(rcDlg.Width(), rcMainNow.Width() - 2 * m - 20);
        EXPECT_EQ(rcDlg.bottom, rcMainNow.bottom);
    }

    // The call is seen here to move the top of the range from the 100 of a new dialog to 200.
    pProgress->vSetPos(40);
    EXPECT_EQ(nRangeTop(pProgress->pDialog), 200);

    pProgress->vClose();
    EXPECT_EQ(pProgress->pDialog, nullptr);
    // Without a dialog the range has nowhere to go.
    pProgress->vSetPos(10);
}

TEST_F(Progress, StopTellsTheMainWindowClosesAndEndsTheDesignJob)
{
    bool bJobDeleted = false;
    m_pDoc->vSetAutoDesign(new CNotingJob(bJobDeleted));
    EXPECT_EQ(m_pDoc->m_bAutoDesignJob, 1);

    CRProgress* pProgress = CRProgress::pGetInstance();
    ASSERT_TRUE(pProgress->bOpen(m_pMain->m_hWnd));
    // Kept because pDialog is null after the stop, while the window's end still has to be checked.
    HWND hDlg = pProgress->pDialog->m_hWnd;
    pProgress->pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(CKapProgressBarDlg::IDC_STOP, BN_CLICKED),
                                    LPARAM(pProgress->pDialog->m_btnStop.m_hWnd));
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->nStops, 1);
    EXPECT_EQ(pProgress->pDialog, nullptr);
    EXPECT_FALSE(::IsWindow(hDlg));
    // Stopping deletes the job itself, and the document's pointer and flag are reset with it.
    EXPECT_TRUE(bJobDeleted);
    EXPECT_EQ(m_pDoc->m_pAutoDesign, nullptr);
    EXPECT_EQ(m_pDoc->m_bAutoDesignJob, 0);
}

} // namespace kv_progresstest
