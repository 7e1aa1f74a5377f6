// The status bar: its information-pane settings, the approval warning on
// report texts, switched-off texts, and coordinates copied from the
// message pane to the clipboard.
#include "mainframe/StatusBar.h"

#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/FileHelpers.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Each test drives a real bar inside a hidden-desk frame window, mostly through the messages a
// user's action would send, and then reads back pane texts, widths, styles, public fields or the
// clipboard. Pane 0 holds the message text and pane 1 the information pane. SetUp must finish its
// layout step before widths mean anything, because the information pane is sized from the bar's
// client width. Tests of settings make further bars without windows, which share state with each
// other only through the settings file.
class StatusBarTest : public RuntimeDrivesTest
{
protected:
    CFrameWnd* m_pFrame = nullptr;
    CRStatusBar* m_pBar = nullptr;
    void SetUp() override
    {
        // The base fixture goes first, since the settings tests write to and read from the drives
        // it provides; the resource library is needed by the tests that load strings by number.
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 300)));
        m_pBar = new CRStatusBar;
        // With this flag the bar object is deleted along with its window, so TearDown destroys
        // only the frame and must not delete the bar as well.
        m_pBar->m_bAutoDelete = TRUE;
        ASSERT_TRUE(m_pBar->Create(m_pFrame));
        const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
        m_pBar->SetIndicators(ids, 2);
        // The layout gives the bar its share of the frame's width; tests that compute pane widths
        // check first that it is above zero.
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        CKvMenuDriver::Reset();
        // A fatal assertion in SetUp can leave the frame without a window, hence both checks. The
        // frame object frees itself when its window is destroyed.
        if (m_pFrame && m_pFrame->m_hWnd)
            m_pFrame->DestroyWindow();
        RuntimeDrivesTest::TearDown();
    }
    static void vSetClipboard(const char* psz)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // The clipboard wants movable memory, and the extra byte keeps the terminating zero that
        // CF_TEXT needs. Once SetClipboardData succeeds the system owns the handle, so it is not
        // freed here.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(psz) + 1);
        memcpy(GlobalLock(h), psz, strlen(psz) + 1);
        GlobalUnlock(h);
        SetClipboardData(CF_TEXT, h);
        CloseClipboard();
    }
    static CString strClipboard()
    {
        CString str;
        bGetClipboardText(CF_TEXT, str);
        return str;
    }
    int nInfoWidth() const
    {
        UINT nID = 0, nStyle = 0;
        int cx = 0;
        m_pBar->GetPaneInfo(1, nID, nStyle, cx);
        return cx;
    }
};

TEST_F(StatusBarTest, SettingsAreClampedAndWrittenBack)
{
    // The width is held to 0 to 100, so 150 becomes 100 and -5 becomes 0. A missing key gives its
    // default: width 66 and both visibility switches on.
    const struct
    {
        const char* pszIni;
        int nWidth;
        BOOL bVisible;
        BOOL bVisible3D;
    } aCases[] = {
        {"", 66, 1, 1},
        {"[InfoSettings]\r\nWidth=150\r\nVisible=0\r\n", 100, 0, 1},
        {"[InfoSettings]\r\nWidth=-5\r\nVisible3D=0\r\n", 0, 1, 0},
        {"[InfoSettings]\r\nWidth=40\r\n", 40, 1, 1},
    };
    for (const auto& c : aCases)
    {
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"), c.pszIni);
        CRStatusBar bar;
        bar.vLoadSettings();
        EXPECT_EQ(bar.m_nInfoWidth, c.nWidth) << c.pszIni;
        EXPECT_EQ(bar.m_bInfoVisible, c.bVisible) << c.pszIni;
        EXPECT_EQ(bar.m_bInfoVisible3D, c.bVisible3D) << c.pszIni;
    }
    m_pBar->m_nInfoWidth = 25;
    m_pBar->m_bInfoVisible = 0;
    m_pBar->m_bInfoVisible3D = 1;
    m_pBar->vSaveSettings();
    // A second bar has to get the values from the file. They differ from the last row's width of
    // 40, so leftovers of the loop would not pass.
    CRStatusBar reread;
    reread.vLoadSettings();
    EXPECT_EQ(reread.m_nInfoWidth, 25);
    EXPECT_EQ(reread.m_bInfoVisible, 0);
    EXPECT_EQ(reread.m_bInfoVisible3D, 1);
}

TEST_F(StatusBarTest, InformationPaneWidthAndBorders)
{
    CRect rcClient;
    m_pBar->GetClientRect(&rcClient);
    ASSERT_GT(rcClient.Width(), 0);
    m_pBar->m_nInfoWidth = 66;
    m_pBar->vSetInfoVisible(FALSE);
    EXPECT_EQ(nInfoWidth(), 0);
    // A hidden pane is not removed: it stays at index 1 with no width, no borders and disabled.
    EXPECT_EQ(m_pBar->GetPaneStyle(1) & (SBPS_NOBORDERS | SBPS_DISABLED), UINT(SBPS_NOBORDERS | SBPS_DISABLED));
    EXPECT_FALSE(m_pBar->bInfoVisible());

    // The 3D window's choice is its own; switching back to a plan view
    // applies the plan windows' choice again.
    m_pBar->vSetInfoVisible3D(TRUE);
    // The setting is a percentage of half the client width, in whole numbers: with 800 pixels, 66
    // gives 66 * 800 / 200 = 264.
    EXPECT_EQ(nInfoWidth(), 66 * rcClient.Width() / 200);
    EXPECT_EQ(m_pBar->GetPaneStyle(1) & (SBPS_NOBORDERS | SBPS_DISABLED), 0u);
    m_pBar->vApplyInfoVisible();
    EXPECT_EQ(nInfoWidth(), 0);
    m_pBar->vApplyInfoVisible3D();
    EXPECT_EQ(nInfoWidth(), 66 * rcClient.Width() / 200);
}

TEST_F(StatusBarTest, ReportTextsCarryTheApprovalWarning)
{
    CString strReport, strSuffix;
    ASSERT_TRUE(strReport.LoadString(33061));
    ASSERT_TRUE(strSuffix.LoadString(CRStatusBar::IDS_NOT_APPROVED));
    // The upper-case copy shows that report texts are recognised regardless of case, while the
    // pane keeps the spelling it was given.
    CString strOtherCase = strReport;
    strOtherCase.MakeUpper();
    m_pBar->SetWindowText(strOtherCase);
    EXPECT_EQ(m_pBar->GetPaneText(0), strOtherCase + strSuffix);
    EXPECT_EQ(m_pBar->GetPaneStyle(0) & SBPS_POPOUT, UINT(SBPS_POPOUT));
    m_pBar->SetWindowText("Ready");
    EXPECT_EQ(m_pBar->GetPaneText(0), "Ready");
    EXPECT_EQ(m_pBar->GetPaneStyle(0) & SBPS_POPOUT, 0u);
}

TEST_F(StatusBarTest, TheMessagePaneKeepsTheFreeWidthWhateverItsText)
{
    CString strReport;
    ASSERT_TRUE(strReport.LoadString(33061));
    CRect rcBefore;
    m_pBar->GetItemRect(0, &rcBefore);
    ASSERT_GT(rcBefore.Width(), 400);
    for (const CString& str : {CString("Ready"), strReport, CString()})
    {
        SCOPED_TRACE(LPCTSTR(str));
        m_pBar->SetWindowText(str);
        CRect rc;
        m_pBar->GetItemRect(0, &rc);
        EXPECT_EQ(rc.Width(), rcBefore.Width());
    }
}

TEST_F(StatusBarTest, SwitchedOffAndSkippedTexts)
{
    m_pBar->SetWindowText("first");
    m_pBar->vEnableTexts(FALSE);
    m_pBar->SetWindowText("dropped");
    EXPECT_EQ(m_pBar->GetPaneText(0), "first");
    // A skipped text switches the texts on again for the next one.
    m_pBar->m_bSkipNextText = 1;
    m_pBar->SetWindowText("skipped");
    EXPECT_EQ(m_pBar->GetPaneText(0), "first");
    EXPECT_TRUE(m_pBar->m_bTextsOn);
    m_pBar->SetWindowText("shown");
    EXPECT_EQ(m_pBar->GetPaneText(0), "shown");
}

TEST_F(StatusBarTest, CoordinatesCopiedToTheClipboard)
{
    // The clipboard gets two decimals while the stored value stays unrounded: 12.345 is copied as
    // 12.35 but read back as 12.345. In the fourth row the first "X=" has no number after it and
    // is passed over for "X=4". In the last row the empty Y counts as 0 and still counts as
    // copied.
    const struct
    {
        const char* pszText;
        UINT nCommand;
        const char* pszClip;
        double dX, dY;
    } aCases[] = {
        {"X=1200.5 Y=300", CRStatusBar::ID_COPY_XY, "1200.50,300.00", 1200.5, 300},
        {"Xd=12.345 Yd=-7", CRStatusBar::ID_COPY_X, "12.35", 12.345, 0},
        {"Xd=12 Yd=-7.5", CRStatusBar::ID_COPY_Y, "-7.50", 0, -7.5},
        {"Length X= X=4 Y=5 Z=6", CRStatusBar::ID_COPY_XY, "4.00,5.00", 4, 5},
        {"X=9 Y=", CRStatusBar::ID_COPY_Y, "0.00", 0, 0},
    };
    for (const auto& c : aCases)
    {
        // Clearing both values makes the coordinate a command does not copy compare with 0 instead
        // of with what the previous row left.
        m_pBar->m_dCopiedX = m_pBar->m_dCopiedY = 0;
        m_pBar->SetWindowText(c.pszText);
        m_pBar->SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_EQ(strClipboard(), c.pszClip) << c.pszText;
        // Starting from -1 shows that both outputs are written, even the one expected to be 0.
        double dX = -1, dY = -1;
        EXPECT_TRUE(m_pBar->bGetCopiedCoordinates(dX, dY)) << c.pszText;
        EXPECT_DOUBLE_EQ(dX, c.dX) << c.pszText;
        EXPECT_DOUBLE_EQ(dY, c.dY) << c.pszText;
    }
    // Without a number (the commands are offered, the words hold no value)
    // the clipboard and the values stay, but nothing
    // counts as copied any more.
    vSetClipboard("kept");
    m_pBar->SetWindowText("Xd= Yd=");
    m_pBar->SendMessage(WM_COMMAND, CRStatusBar::ID_COPY_XY, 0);
    EXPECT_EQ(strClipboard(), "kept");
    double dX = -1, dY = -1;
    EXPECT_FALSE(m_pBar->bGetCopiedCoordinates(dX, dY));
    // When nothing counts as copied the outputs are left alone, so the -1 survives.
    EXPECT_EQ(dX, -1);
    EXPECT_DOUBLE_EQ(m_pBar->m_dCopiedX, 0);
}

TEST_F(StatusBarTest, PaneMenusFollowTheText)
{
    CKvTestDriver::Install();
    struct Seen
    {
        UINT nX, nY, nXY, nClear;
    } seen{};
    auto fnLook = [&seen](CMenu* pPopup) {
        // GetMenuState returns -1 for a missing item, which has the MF_GRAYED bit set as well; a
        // result of 0 therefore shows the command both present and enabled.
        seen.nX = pPopup->GetMenuState(CRStatusBar::ID_COPY_X, MF_BYCOMMAND) & MF_GRAYED;
        seen.nY = pPopup->GetMenuState(CRStatusBar::ID_COPY_Y, MF_BYCOMMAND) & MF_GRAYED;
        seen.nXY = pPopup->GetMenuState(CRStatusBar::ID_COPY_XY, MF_BYCOMMAND) & MF_GRAYED;
        seen.nClear = pPopup->GetMenuState(CRStatusBar::ID_CLEAR_COPY, MF_BYCOMMAND) & MF_GRAYED;
        // The returned id acts as the user's choice, which is how "3.00" reaches the clipboard
        // after the first click.
        return UINT(CRStatusBar::ID_COPY_X);
    };
    CRect rc0;
    m_pBar->GetItemRect(0, &rc0);
    m_pBar->SetWindowText("Xd=3 Q=4");
    // The answer is registered before the click because the menu is opened and answered while the
    // message is being handled. "Q=4" is no Y value, so only copying X is enabled.
    CKvMenuDriver::AnswerPopupMenu(fnLook);
    m_pBar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(rc0.left + 2, rc0.top + 2));
    EXPECT_EQ(seen.nX, 0u);
    EXPECT_NE(seen.nY, 0u);
    EXPECT_NE(seen.nXY, 0u);
    EXPECT_NE(seen.nClear, 0u);
    EXPECT_EQ(strClipboard(), "3.00");

    // Copied now: clearing is offered, and clearing forgets the copy.
    CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
        fnLook(pPopup);
        return UINT(CRStatusBar::ID_CLEAR_COPY);
    });
    m_pBar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(rc0.left + 2, rc0.top + 2));
    EXPECT_EQ(seen.nClear, 0u);
    EXPECT_EQ(m_pBar->m_bCopied, 0);
    EXPECT_TRUE(CKvMenuDriver::Unexpected().empty());
    CKvTestDriver::Uninstall();
}

} // namespace
