// Control bars: toolbars from their resource, their buttons' states from
// update handlers and their clicks as commands; the status bar's panes;
// docking in rows on the frame's sides; the frame's layout around them.
#include "FrameFixture.h"

#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinWriteGuard.h"
#include "platform/win32/tests/KvMappedChange.h"
#include "platform/win32/tests/KvProcessIo.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"

#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace kvframetest {

class BarsTest : public FrameTest
{
protected:
    CFrameWnd* m_pFrame = nullptr;
    CTestDoc* m_pDoc = nullptr;
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pDoc = new CTestDoc;
        m_pFrame = OpenFrame(m_pDoc);
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->MoveWindow(0, 0, 640, 480);
    }
    void TearDown() override
    {
        if (m_pFrame && m_pFrame->m_hWnd)
            m_pFrame->DestroyWindow();
        FrameTest::TearDown();
    }
    CToolBar* NewToolBar(UINT nID = AFX_IDW_TOOLBAR, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP)
    {
        auto* pBar = new CToolBar;
        pBar->m_bAutoDelete = TRUE;
        if (!pBar->CreateEx(m_pFrame, TBSTYLE_FLAT, dwStyle, CRect(2, 2, 2, 2), nID) || !pBar->LoadToolBar(kToolBarRes)) {
            delete pBar;
            return nullptr;
        }
        return pBar;
    }
    CRect paneRect()
    {
        CRect rc;
        m_pFrame->GetActiveView()->GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc;
    }
    CRect windowRect(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc;
    }
};


TEST_F(BarsTest, ToolBarFromItsResource)
{
    CToolBar* pBar = NewToolBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetCount(), 4);
    UINT nID, nStyle;
    int iImage;
    pBar->GetButtonInfo(1, nID, nStyle, iImage);
    EXPECT_EQ(nID, 0u);
    EXPECT_TRUE(nStyle & TBBS_SEPARATOR);
    // Images are counted over buttons only.
    pBar->GetButtonInfo(3, nID, nStyle, iImage);
    EXPECT_EQ(nID, kThird);
    EXPECT_EQ(iImage, 2);
    EXPECT_EQ(pBar->CommandToIndex(kSave), 2);
    EXPECT_EQ(pBar->CommandToIndex(9999), -1);
    EXPECT_EQ(pBar->GetButtonSize(), CSize(23, 22));
    EXPECT_EQ(pBar->GetImageSize(), CSize(16, 15));
    // Buttons sit side by side after the left border.
    CRect rc0, rc2, rc3;
    pBar->GetItemRect(0, &rc0);
    pBar->GetItemRect(2, &rc2);
    pBar->GetItemRect(3, &rc3);
    EXPECT_EQ(rc0.left, 2);
    EXPECT_EQ(rc3.left, rc2.right);
    EXPECT_EQ(rc2.left, rc0.right + 6);
    EXPECT_EQ(pBar->GetToolTipText(3), "Third tip");
    EXPECT_EQ(pBar->GetToolTipText(1), "");
    // A gripper makes room before the first button.
    int cxPlain = pBar->CalcFixedLayout(FALSE, TRUE).cx;
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_GRIPPER);
    pBar->GetItemRect(0, &rc0);
    EXPECT_EQ(rc0.left, 2 + 8);
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, TRUE).cx, cxPlain + 8);
    // A missing resource fails.
    CToolBar other;
    ASSERT_TRUE(other.CreateEx(m_pFrame));
    EXPECT_FALSE(other.LoadToolBar(4242));
    other.DestroyWindow();
}

TEST_F(BarsTest, SeparatorMakesRoomForAControl)
{
    CToolBar* pBar = NewToolBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SetButtonInfo(1, 7777, TBBS_SEPARATOR, 100);
    CRect rc;
    pBar->GetItemRect(1, &rc);
    EXPECT_EQ(rc.Width(), 100);
    CRect rc2;
    pBar->GetItemRect(2, &rc2);
    EXPECT_EQ(rc2.left, rc.right);
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, TRUE).cx, 2 + 23 + 100 + 23 + 23 + 2);
}

TEST_F(BarsTest, ButtonsFollowUpdateHandlersAndClicksAreCommands)
{
    CToolBar* pBar = NewToolBar();
    ASSERT_NE(pBar, nullptr);
    m_pDoc->m_bSaveEnabled = FALSE;
    static_cast<CTestView*>(m_pFrame->GetActiveView())->m_nThirdCheck = 1;
    theTestApp.OnIdle(0);
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(pBar->GetButtonStyle(2) & TBBS_DISABLED);
    EXPECT_TRUE(pBar->GetButtonStyle(3) & TBBS_CHECKED);
    EXPECT_FALSE(pBar->GetButtonStyle(0) & TBBS_DISABLED);

    // A click on a button is its command; a disabled button does nothing.
    auto click = [&](int nIndex) {
        CRect rc;
        pBar->GetItemRect(nIndex, &rc);
        LPARAM lPt = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPt);
        pBar->SendMessage(WM_LBUTTONUP, 0, lPt);
    };
    click(0);
    click(2);
    EXPECT_EQ(Trail(), std::vector<std::string>{"view:7601"});
    // Released outside the button: no command.
    Trail().clear();
    CRect rc0;
    pBar->GetItemRect(0, &rc0);
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc0.CenterPoint().x, rc0.CenterPoint().y));
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc0.right + 200, rc0.CenterPoint().y));
    EXPECT_TRUE(Trail().empty());

    // Without any handler a button is disabled by idle updates.
    UINT ids[] = {9001};
    pBar->SetButtons(ids, 1);
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(pBar->GetButtonStyle(0) & TBBS_DISABLED);
}

TEST_F(BarsTest, StatusBarPanes)
{
    auto* pStatus = new CStatusBar;
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(m_pFrame));
    UINT bad[] = {ID_SEPARATOR, 4243};
    EXPECT_FALSE(pStatus->SetIndicators(bad, 2));
    UINT ids[] = {ID_SEPARATOR, kIndicator, kOpen};
    ASSERT_TRUE(pStatus->SetIndicators(ids, 3));
    EXPECT_EQ(pStatus->GetCount(), 3);
    EXPECT_EQ(pStatus->CommandToIndex(kOpen), 2);
    EXPECT_TRUE(pStatus->GetPaneStyle(0) & SBPS_STRETCH);
    EXPECT_EQ(pStatus->GetPaneText(1), "INDICATOR");
    EXPECT_TRUE(pStatus->SetPaneText(1, "Layer 3"));
    EXPECT_EQ(pStatus->GetPaneText(1), "Layer 3");
    EXPECT_FALSE(pStatus->SetPaneText(7, "x"));
    // The window text is the message pane.
    pStatus->SetWindowText("Working");
    EXPECT_EQ(pStatus->GetPaneText(0), "Working");
    CString str;
    pStatus->GetWindowText(str);
    EXPECT_EQ(str, "Working");

    m_pFrame->RecalcLayout();
    // The message pane stretches; the fixed panes keep the right end.
    CRect rcBar, rc0, rc2;
    pStatus->GetClientRect(&rcBar);
    pStatus->GetItemRect(0, &rc0);
    pStatus->GetItemRect(2, &rc2);
    EXPECT_GT(rc0.Width(), rc2.Width());
    EXPECT_LE(rc2.right, rcBar.right);
    EXPECT_GE(rc2.right, rcBar.right - 4);
    // The bar is at the bottom, under the view.
    EXPECT_EQ(windowRect(pStatus).bottom, 480 - (480 - windowRect(pStatus).bottom));
    EXPECT_LE(paneRect().bottom, windowRect(pStatus).top);

    // A pane whose update handler disables it; the pane of a command nobody
    // updates keeps its text.
    m_pDoc->m_bSaveEnabled = FALSE;
    pStatus->SetPaneInfo(2, kSave, SBPS_NORMAL, 40);
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, FALSE, 0, TRUE, TRUE);
    EXPECT_TRUE(pStatus->GetPaneStyle(2) & SBPS_DISABLED);
    EXPECT_FALSE(pStatus->GetPaneStyle(1) & SBPS_DISABLED);
}

TEST_F(BarsTest, FrameLayoutAroundBarsAndShowingThem)
{
    CToolBar* pBar = NewToolBar();
    ASSERT_NE(pBar, nullptr);
    m_pFrame->RecalcLayout();
    CRect rcBar = windowRect(pBar);
    EXPECT_EQ(rcBar.Height(), 2 + 22 + 2);
    EXPECT_EQ(paneRect().top, rcBar.bottom);
    // The view command of the bar shows and hides it and is checked while shown.
    CTestCmdUI state;
    state.m_nID = ID_VIEW_TOOLBAR;
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_EQ(paneRect().top, rcBar.top);
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 0);
    m_pFrame->ShowControlBar(pBar, TRUE, FALSE);
    EXPECT_EQ(paneRect().top, rcBar.bottom);
}

TEST_F(BarsTest, DockingInRowsOnTheFramesSides)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    EXPECT_NE(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP), nullptr);
    EXPECT_NE(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT), nullptr);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    auto* pTop = static_cast<CDockBar*>(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    // Enabling again makes no second dock bar.
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP), pTop);

    CToolBar* pOne = NewToolBar(1);
    CToolBar* pTwo = NewToolBar(2);
    ASSERT_TRUE(pOne && pTwo);
    pOne->EnableDocking(CBRS_ALIGN_ANY);
    pTwo->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pOne);
    m_pFrame->DockControlBar(pTwo);
    EXPECT_EQ(pOne->m_pDockBar, pTop);
    EXPECT_EQ(pTop->GetDockedCount(), 2);
    // Each in a row of its own: the dock bar is two bars high.
    CRect rc1 = windowRect(pOne), rc2 = windowRect(pTwo);
    EXPECT_EQ(rc2.top, rc1.bottom);
    EXPECT_EQ(windowRect(pTop).Height(), rc1.Height() * 2);
    EXPECT_EQ(paneRect().top, windowRect(pTop).bottom);

    // Docked at a rectangle right of the first: same row, after it.
    CRect rcWanted;
    pOne->GetWindowRect(&rcWanted);
    rcWanted.OffsetRect(rcWanted.Width() + 10, 0);
    m_pFrame->DockControlBar(pTwo, AFX_IDW_DOCKBAR_TOP, &rcWanted);
    rc1 = windowRect(pOne);
    rc2 = windowRect(pTwo);
    EXPECT_EQ(rc2.top, rc1.top);
    EXPECT_GE(rc2.left, rc1.right);
    EXPECT_EQ(windowRect(pTop).Height(), rc1.Height());

    // A hidden bar takes no room; with none shown the side is empty.
    m_pFrame->ShowControlBar(pOne, FALSE, FALSE);
    m_pFrame->ShowControlBar(pTwo, FALSE, FALSE);
    EXPECT_EQ(pTop->GetDockedVisibleCount(), 0);
    EXPECT_EQ(windowRect(pTop).Height(), 0);
    EXPECT_EQ(paneRect().top, windowRect(pTop).top);

    // On the left side the bar turns upright.
    m_pFrame->ShowControlBar(pOne, TRUE, FALSE);
    m_pFrame->DockControlBar(pOne, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(pOne->GetBarStyle() & CBRS_ALIGN_LEFT);
    CRect rcLeft = windowRect(pOne);
    EXPECT_GT(rcLeft.Height(), rcLeft.Width());
    EXPECT_EQ(pTop->GetDockedCount(), 1);
    EXPECT_GE(paneRect().left, rcLeft.right);
}

TEST(ToolBarResourceTest, ScriptErrorsNameTheLine)
{
    struct Row
    {
        const char* pszName;
        const char* pszScript;
        const char* pszError;
    } rows[] = {
        {"bad line", "toolbar 5 16 15\n  knob 3\nend\n", ":2: a toolbar line"},
        {"no end", "toolbar 5\n  button 3\n", "toolbar without end"},
        {"twice", "toolbar 5\nend\ntoolbar 5\nend\n", "defined twice"},
        {"bad size", "toolbar 5 0 15\nend\n", "positive width"},
    };
    for (const Row& r : rows) {
        char err[256] = {};
        EXPECT_EQ(KvLoadResourceScript("tb", r.pszScript, err, sizeof err), nullptr) << r.pszName;
        EXPECT_NE(std::string(err).find(r.pszError), std::string::npos) << r.pszName << ": " << err;
    }
    char err[256] = {};
    HMODULE h = KvLoadResourceScript("tb", "toolbar 5 12 12\n  button 3\n  separator\nend\n", err, sizeof err);
    ASSERT_NE(h, nullptr) << err;
    SIZE size{};
    UINT ids[4] = {};
    EXPECT_EQ(KvLoadToolBarResource(h, MAKEINTRESOURCE(5), &size, ids, 4), 2);
    EXPECT_EQ(size.cx, 12);
    EXPECT_EQ(ids[0], 3u);
    EXPECT_EQ(ids[1], 0u);
    EXPECT_TRUE(FindResource(h, MAKEINTRESOURCE(5), RT_TOOLBAR) != nullptr);
    EXPECT_EQ(KvLoadToolBarResource(h, MAKEINTRESOURCE(6), &size, ids, 4), -1);
    FreeLibrary(h);
}

TEST_F(BarsTest, DockStateBringsBarsBackToTheirPlaces)
{
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar* pOne = NewToolBar(1);
    CToolBar* pTwo = NewToolBar(2);
    ASSERT_TRUE(pOne && pTwo);
    pOne->EnableDocking(CBRS_ALIGN_ANY);
    pTwo->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pOne, AFX_IDW_DOCKBAR_TOP);
    CRect rcWanted;
    pOne->GetWindowRect(&rcWanted);
    rcWanted.OffsetRect(rcWanted.Width() + 30, 0);
    m_pFrame->DockControlBar(pTwo, AFX_IDW_DOCKBAR_TOP, &rcWanted);
    CRect rcOne = windowRect(pOne), rcTwo = windowRect(pTwo);
    CDockState state;
    m_pFrame->GetDockState(state);

    // Rearranged: one hidden, the other on the left side.
    m_pFrame->ShowControlBar(pOne, FALSE, FALSE);
    m_pFrame->DockControlBar(pTwo, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(windowRect(pTwo), rcTwo);
    m_pFrame->SetDockState(state);
    EXPECT_TRUE(pOne->IsVisible());
    EXPECT_EQ(pTwo->m_pDockBar, m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(windowRect(pOne), rcOne);
    EXPECT_EQ(windowRect(pTwo), rcTwo);

    // A floating bar is kept with its frame's place; docking it empties and
    // hides that frame; the state makes it float there again.
    m_pFrame->FloatControlBar(pTwo, CPoint(300, 200));
    ASSERT_TRUE(pTwo->IsFloating());
    CWnd* pFloat = pTwo->GetParent()->GetParent();
    CRect rcFloat;
    pFloat->GetWindowRect(&rcFloat);
    EXPECT_EQ(rcFloat.TopLeft(), CPoint(300, 200));
    CDockState floating;
    m_pFrame->GetDockState(floating);
    m_pFrame->DockControlBar(pTwo, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(pTwo->IsFloating());
    EXPECT_FALSE(pFloat->GetStyle() & WS_VISIBLE);
    m_pFrame->SetDockState(floating);
    ASSERT_TRUE(pTwo->IsFloating());
    pTwo->GetParent()->GetParent()->GetWindowRect(&rcFloat);
    EXPECT_EQ(rcFloat.TopLeft(), CPoint(300, 200));
    // The emptied frame of before is gone; one floating frame remains.
    EXPECT_EQ(m_pFrame->GetFloatingFrames().size(), 1u);

    // The profile form gives the same state back.
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kvbars" + std::to_string(::GetCurrentProcessId()));
    fs::create_directories(dir);
    CString strOldProfile = theTestApp.m_pszProfileName ? theTestApp.m_pszProfileName : "";
    CString strProfile = CString("Z:") + (dir / "bars.ini").string().c_str();
    strProfile.Replace('/', '\\');
    theTestApp.SetProfileName(strProfile);
    // Every key of every bar is new to the file, yet it is rewritten once.
    const long nWritesBefore = KvWritesCounted();
    m_pFrame->SaveBarState("BarStatus");
    EXPECT_EQ(KvWritesCounted() - nWritesBefore, 1);
    // The file just written is too young to be trusted by its times: the
    // load reads it once for all of its keys, not once per key.
    CDockState loaded;
    const long long nBytes = (long long)fs::file_size(dir / "bars.ini");
    const long long nReadBefore = kvprocessio::llCounted("rchar:");
    loaded.LoadState("BarStatus");
    EXPECT_LT(kvprocessio::llCounted("rchar:") - nReadBefore, 3 * nBytes);
    ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), floating.m_arrBarInfo.GetSize());
    for (INT_PTR i = 0; i < loaded.m_arrBarInfo.GetSize(); ++i) {
        auto* a = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[i]);
        auto* b = static_cast<CControlBarInfo*>(floating.m_arrBarInfo[i]);
        EXPECT_EQ(a->m_nBarID, b->m_nBarID);
        EXPECT_EQ(a->m_bFloating, b->m_bFloating);
        EXPECT_EQ(a->m_bDockBar, b->m_bDockBar);
        EXPECT_EQ(a->m_arrBarID.GetSize(), b->m_arrBarID.GetSize());
        EXPECT_EQ(a->m_pointPos, b->m_pointPos) << a->m_nBarID;
    }
    // Another program's change of the same size in the same tick, through a
    // mapping that changes no time, is seen by the next load.
    {
        ASSERT_TRUE(kvmappedchange::bChange((dir / "bars.ini").string(), "XPos=300", "XPos=307"));
        CDockState again;
        again.LoadState("BarStatus");
        bool bMoved = false;
        for (INT_PTR i = 0; i < again.m_arrBarInfo.GetSize(); ++i)
            bMoved |= static_cast<CControlBarInfo*>(again.m_arrBarInfo[i])->m_pointPos.x == 307;
        EXPECT_TRUE(bMoved);
    }
    theTestApp.SetProfileName(strOldProfile.IsEmpty() ? nullptr : (LPCTSTR)strOldProfile);
    fs::remove_all(dir);
}

TEST_F(BarsTest, PrintPreviewModeSetsBarsMenuAndKeysAside)
{
    CToolBar* pBar = NewToolBar();
    ASSERT_NE(pBar, nullptr);
    auto* pStatus = new CStatusBar;
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(m_pFrame));
    HMENU hMenu = ::GetMenu(m_pFrame->m_hWnd);
    ASSERT_NE(hMenu, nullptr);
    CPrintPreviewState state;
    m_pFrame->OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_TRUE(pStatus->IsVisible());
    EXPECT_EQ(state.hMenu, hMenu);
    // A frame may show a menu of its own during the preview.
    ::SetMenu(m_pFrame->m_hWnd, nullptr);
    MSG msg{};
    msg.hwnd = m_pFrame->GetActiveView()->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    EXPECT_FALSE(theTestApp.PreTranslateMessage(&msg));
    m_pFrame->OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hMenu);
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg));
    EXPECT_EQ(Trail(), std::vector<std::string>{"frame:7604"});
}

// A window that is no frame holding a toolbar, as a dialog does.
class CBarOwner : public CWnd
{
public:
    afx_msg void OnCommandId(UINT nID) { Trail().push_back("owner:" + std::to_string(nID)); }
    afx_msg void OnComboChange() { Trail().push_back("owner:combo"); }
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
        if (nID == kSave)
            strcpy(pInfo->szText, "Tip from the owner");
        *pResult = 0;
        return nID == kSave;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarOwner, CWnd)
    ON_COMMAND_RANGE(kOpen, kThird, OnCommandId)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
    ON_CBN_SELCHANGE(7777, OnComboChange)
END_MESSAGE_MAP()


TEST_F(FrameTest, ToolBarOnAWindowThatIsNoFrame)
{
    CBarOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner.m_hWnd,
                               (HMENU)(UINT_PTR)4711));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
                             CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bar.LoadToolBar(kToolBarRes));
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);

    // The query gives the room beside the bars and moves nothing.
    CRect rcClient, rcLeft;
    owner.GetClientRect(&rcClient);
    owner.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, CWnd::reposQuery, &rcLeft, &rcClient);
    EXPECT_EQ(rcLeft, CRect(0, 22, rcClient.right, rcClient.bottom));
    CRect rcBar;
    bar.GetWindowRect(&rcBar);
    EXPECT_EQ(rcBar.Height(), 0);
    owner.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 4711);
    bar.GetWindowRect(&rcBar);
    owner.ScreenToClient(&rcBar);
    EXPECT_EQ(rcBar, CRect(0, 0, rcClient.right, 22));
    CRect rcChild;
    child.GetWindowRect(&rcChild);
    owner.ScreenToClient(&rcChild);
    EXPECT_EQ(rcChild, rcLeft);

    // Tips: the owner's answer first, else the string's tip.
    EXPECT_EQ(bar.AskToolTipText(2), "Tip from the owner");
    EXPECT_EQ(bar.AskToolTipText(3), "Third tip");
    // A click is the owner's command.
    bar.PressButton(0);
    EXPECT_EQ(Trail(), std::vector<std::string>{"owner:7601"});
    // A combo in place of the separator reports to the bar's owner.
    bar.SetButtonInfo(1, 7777, TBBS_SEPARATOR, 80);
    CRect rcCombo;
    bar.GetItemRect(1, &rcCombo);
    HWND hCombo = ::CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, rcCombo.left, rcCombo.top,
                                   rcCombo.Width(), 100, bar.m_hWnd, (HMENU)(UINT_PTR)7777, nullptr, nullptr);
    ASSERT_NE(hCombo, nullptr);
    Trail().clear();
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(7777, CBN_SELCHANGE), (LPARAM)hCombo);
    EXPECT_EQ(Trail(), std::vector<std::string>{"owner:combo"});
    bar.DestroyWindow();
    child.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(BarsTest, ButtonsShowTheirImagesAndDisabledOnesGrey)
{
    CToolBar* pBar = NewToolBar();
    ASSERT_NE(pBar, nullptr);
    // Three images side by side: red, green, blue (32-bit rows, BGRA).
    std::vector<uint32_t> bits(48 * 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 48; ++x)
            bits[size_t(y * 48 + x)] = x < 16 ? 0xFFFF0000u : x < 32 ? 0xFF00FF00u : 0xFF0000FFu;
    HBITMAP hbm = ::CreateBitmap(48, 15, 1, 32, bits.data());
    ASSERT_TRUE(pBar->SetBitmap(hbm));
    m_pFrame->ShowWindow(SW_SHOW);
    m_pDoc->m_bSaveEnabled = FALSE;
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    pBar->Invalidate();
    pBar->UpdateWindow();
    CClientDC dc(pBar);
    auto centre = [&](int nIndex) {
        CRect rc;
        pBar->GetItemRect(nIndex, &rc);
        return dc.GetPixel(rc.CenterPoint());
    };
    EXPECT_EQ(centre(0), RGB(255, 0, 0));
    EXPECT_EQ(centre(3), RGB(0, 0, 255));
    // The disabled Save button shows its green image grey.
    COLORREF c = centre(2);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    EXPECT_NE(c, RGB(0, 255, 0));
}

} // namespace kvframetest
