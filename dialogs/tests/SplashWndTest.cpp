// The splash window's place and fitted picture, its end on the first key or
// button, and the About box with its two links and the agreement button.
#include "ProgramResourcesTest.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/Hyperlink.h"
#include "dialogs/SplashWnd.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

namespace {

// Checks the splash geometry as plain arithmetic on made-up screen sizes, then drives the real
// splash and the About box with messages and scripted answers. The splash is one shared object
// behind CSplashWnd's static functions: it has to be enabled, then shown, and pGetCurrent tells
// whether it still stands. As that state outlives a single test, TearDown puts it back. The About
// box tests register an answer for a dialog number first and then open the dialog modally.
class SplashWndTest : public ProgramResourcesTest
{
protected:
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave the splash up, so it is hidden here.
        // Enabling is reset too, because the key test starts by expecting that a splash not
        // enabled does not show. The base fixture goes last, when nothing of the splash is left.
        if (CSplashWnd* pSplash = CSplashWnd::pGetCurrent())
            pSplash->vHide();
        CSplashWnd::vEnable(false);
        vSetSplashLightEdition(false);
        ProgramResourcesTest::TearDown();
    }
};

TEST_F(SplashWndTest, TheSplashIsCentredAndFittedToSmallScreens)
{
    struct Case
    {
        const char* pszName;
        int nScreenW, nScreenH;
        CRect rcWindow, rcPicture;
    };
    // The window takes the smaller of screen and picture in each direction and is centred: on full
    // HD (1920 - 1050) / 2 = 435 and (1080 - 694) / 2 = 193. The picture keeps its shape: 1024
    // wide makes it 694 * 1024 / 1050 = 676 high, and 600 high makes it 1050 * 600 / 694 = 907
    // wide, both rounded down.
    const Case cases[] = {
        {"full HD", 1920, 1080, CRect(435, 193, 1485, 887), CRect(0, 0, 1050, 694)},
        {"XGA, narrower than the picture", 1024, 768, CRect(0, 37, 1024, 731), CRect(0, 46, 1024, 722)},
        {"same shape, smaller", 525, 347, CRect(0, 0, 525, 347), CRect(0, 0, 525, 347)},
        {"wide and low", 1600, 600, CRect(275, 0, 1325, 600), CRect(346, 0, 1253, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(rcSplashWindow(c.nScreenW, c.nScreenH, 1050, 694), c.rcWindow);
        EXPECT_EQ(rcSplashPicture(c.nScreenW, c.nScreenH, 1050, 694), c.rcPicture);
    }
}

TEST_F(SplashWndTest, AKeyHidesTheSplashAndIsNotPassedOn)
{
    CSplashWnd::vShowSplash(nullptr);
    EXPECT_EQ(CSplashWnd::pGetCurrent(), nullptr) << "not enabled";

    CSplashWnd::vEnable(true);
    CSplashWnd::vShowSplash(nullptr);
    CSplashWnd* pSplash = CSplashWnd::pGetCurrent();
    ASSERT_NE(pSplash, nullptr);
    CRect rc;
    pSplash->GetWindowRect(rc);
    EXPECT_EQ(rc.Width(), std::min(1050, GetSystemMetrics(SM_CXSCREEN)));
    // The grey corners are see-through, the picture opaque.
    COLORREF crKey = 0;
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(pSplash->m_hWnd, &crKey, &nAlpha, &dwFlags));
    EXPECT_EQ(crKey, RGB(128, 128, 128));
    EXPECT_EQ(nAlpha, 255);
    EXPECT_EQ(dwFlags, DWORD(LWA_COLORKEY | LWA_ALPHA));

    // A mouse move neither ends the splash nor is swallowed. A key does both, and the same key
    // offered again passes, since no splash is left to take it.
    MSG move {};
    move.message = WM_MOUSEMOVE;
    EXPECT_FALSE(CSplashWnd::bPreTranslateAppMessage(&move));
    EXPECT_NE(CSplashWnd::pGetCurrent(), nullptr);
    MSG key {};
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    EXPECT_TRUE(CSplashWnd::bPreTranslateAppMessage(&key));
    EXPECT_EQ(CSplashWnd::pGetCurrent(), nullptr);
    EXPECT_FALSE(CSplashWnd::bPreTranslateAppMessage(&key));
}

TEST_F(SplashWndTest, APressInABoxOverTheSplashEndsTheSplashAndReachesTheBox)
{
    // The main window the splash covers, a box shown over both (the quick
    // reference at the end of start-up) and a control in each.
    CWnd main, box, mainChild, boxButton;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, 0));
    ASSERT_TRUE(mainChild.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, main.m_hWnd, 0));
    ASSERT_TRUE(box.CreateEx(0, AfxRegisterWndClass(0), "Box", WS_POPUP | WS_CAPTION, 20, 20, 200, 100, main.m_hWnd, 0));
    ASSERT_TRUE(boxButton.CreateEx(0, "BUTTON", "Close", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, box.m_hWnd, 0));
    CSplashWnd::vEnable(true);
    struct Case
    {
        const char* pszWhere;
        UINT nMessage;
        // Null stands for the splash's own window, which does not exist yet when the table is
        // built and is a new one in each round.
        HWND hWnd;
        // Whether the message is kept from its target. Input for the box must go through, so that
        // one press both ends the splash and works the button; input for the main window or the
        // splash is used up.
        bool bSwallowed;
    } cases[] = {
        {"button on the box", WM_LBUTTONDOWN, boxButton.m_hWnd, false},
        {"key in the box", WM_KEYDOWN, boxButton.m_hWnd, false},
        {"caption of the box", WM_NCLBUTTONDOWN, box.m_hWnd, false},
        {"right button on the box", WM_RBUTTONDOWN, box.m_hWnd, false},
        {"main window", WM_LBUTTONDOWN, main.m_hWnd, true},
        {"control of the main window", WM_LBUTTONDOWN, mainChild.m_hWnd, true},
        {"key in the main window", WM_KEYDOWN, mainChild.m_hWnd, true},
        {"splash itself", WM_LBUTTONDOWN, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhere);
        CSplashWnd::vShowSplash(&main);
        CSplashWnd* pSplash = CSplashWnd::pGetCurrent();
        ASSERT_NE(pSplash, nullptr);
        MSG msg{};
        msg.message = c.nMessage;
        msg.hwnd = c.hWnd != nullptr ? c.hWnd : pSplash->m_hWnd;
        EXPECT_EQ(CSplashWnd::bPreTranslateAppMessage(&msg), c.bSwallowed);
        EXPECT_EQ(CSplashWnd::pGetCurrent(), nullptr) << "the splash stays";
    }
    // Children go before parents and the box before its owner: destroying a parent or owner
    // destroys its windows too, and the later calls would then meet windows already gone.
    boxButton.DestroyWindow();
    box.DestroyWindow();
    mainChild.DestroyWindow();
    main.DestroyWindow();
}

TEST_F(SplashWndTest, TheSplashEndsByItselfAfterThreeSeconds)
{
    CSplashWnd::vEnable(true);
    CSplashWnd::vShowSplash(nullptr);
    CSplashWnd* pSplash = CSplashWnd::pGetCurrent();
    ASSERT_NE(pSplash, nullptr);
    // The timer message is sent by hand, so the test does not wait, and the length of the interval
    // is not measured.
    pSplash->SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(CSplashWnd::pGetCurrent(), nullptr);
}

TEST_F(SplashWndTest, AboutBoxShowsThePathsAsLinksAndTheAgreement)
{
    CKvTestDriver::AnswerDialog(100, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1272), CAboutDlg::strGetProgramFolderText());
        EXPECT_EQ(s.GetText(1276), CAboutDlg::strGetIniPathText());
        EXPECT_EQ(s.GetText(1276), s.GetText(1276).MakeLower());
        EXPECT_NE(s.GetText(1276).Find("kapviewer.ini"), -1);
        EXPECT_NE(s.GetText(1272).Right(1), CString("\\"));
        HWND hDlg = s.GetDialog()->GetSafeHwnd();
        EXPECT_NE(GetHyperlinkProp(GetDlgItem(hDlg, 1272), "_Hyperlink_From_Static_"), nullptr);
        EXPECT_NE(GetHyperlinkProp(GetDlgItem(hDlg, 1276), "_Hyperlink_From_Static_"), nullptr);

        CRect rcOk, rcEula, rcDlg;
        s.GetDialog()->GetDlgItem(IDOK)->GetWindowRect(rcOk);
        s.GetDialog()->GetDlgItem(1097)->GetWindowRect(rcEula);
        EXPECT_EQ(rcEula.top, rcOk.top);
        EXPECT_LT(rcEula.right, rcOk.left);

        // The answer for the agreement box has to be in place before the click on 1097 opens it.
        CKvTestDriver::AnswerDialog(104, [](CKvDialogScript& eula) {
            EXPECT_TRUE(eula.IsVisible(IDOK));
            EXPECT_FALSE(eula.IsVisible(6));
            eula.Ok();
        });
        s.Click(1097);
        s.Ok();
    });
    CAboutDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<UINT>& shown = CKvTestDriver::DialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], 104u);
}

TEST_F(SplashWndTest, TheAboutBoxTakesThePicturesSize)
{
    CKvTestDriver::AnswerDialog(100, [](CKvDialogScript& s) {
        CRect rc;
        s.GetDialog()->GetWindowRect(rc);
        // The frame the desktop adds after the dialog sized itself may add
        // a few pixels.
        EXPECT_NEAR(rc.Width(), 450, 4);
        EXPECT_GT(rc.Height(), 444);
        s.Ok();
    });
    CAboutDlg dlg;
    dlg.DoModal();
}

} // namespace
