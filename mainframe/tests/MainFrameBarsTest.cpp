// The main window's bars, its remembered placement, its program-settings
// copy and its small state: what the user sees after start-up and finds
// again after a restart.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "commands/RCommand.h"
#include "designlink/ViewDrawing.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/PaintingDockBar.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinShow.h"
#include "project/AppFlags.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"

#include <filesystem>
#include <chrono>
#include <thread>

#include <string>

namespace {

// Drives a real CMainFrame through a test driver and checks its toolbars, DPI scaling, docking,
// stored placement, settings, print preview and small state. Where stored settings matter, a test
// writes the ini file first and then builds the frame, because the frame reads them as it starts.
// It then acts by calls, window messages or a changed DPI, and reads the result from the windows,
// the toolbar records or the ini file. The toolbar records are static and some switches belong to
// the application, so tests put such switches back and the fixture closes the frame it still
// holds.
class MainFrameBarsTest : public RuntimeDrivesTest
{
protected:
    // The frame that TearDown still has to close, or null. A frame window frees itself when it is
    // destroyed, so this pointer is cleared and not deleted.
    CMainFrame* m_pFrame = nullptr;

    // The resources and the driver have to be in place before a test creates its frame, since the
    // bars load their pictures during creation.
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    // The frame goes first, while the drive with its settings is still there. Setting the DPI back
    // keeps a test's 144 from reaching the next test.
    void TearDown() override
    {
        vCloseFrame();
        CKvTestDriver::SetDpi(0);
        RuntimeDrivesTest::TearDown();
    }
    void vWriteIni(const char* pszText) { WriteHostFile(DrivePath("c/settings/KapViewer.ini"), pszText); }
    CString strIni(const char* pszSection, const char* pszKey)
    {
        return strGetProfileString(pszSection, pszKey, "<none>", CKapApp::strGetIniPath(TRUE));
    }
    // Creation is checked with EXPECT because an ASSERT can only stand in a function that returns
    // void. Callers therefore get the pointer even when creation failed.
    CMainFrame* pMakeFrame()
    {
        m_pFrame = new CMainFrame;
        EXPECT_TRUE(m_pFrame->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pFrame;
        return m_pFrame;
    }
    // Does nothing when no frame is held, so a test may close its frame early and TearDown may
    // call this again. MFC ends the program when its main window is destroyed, so the
    // application's pointer is cleared before DestroyWindow. Pumping afterwards handles the
    // messages that the closing left in the queue.
    void vCloseFrame()
    {
        if (m_pFrame == nullptr)
            return;
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        CKvTestDriver::PumpMessages();
    }
};

TEST_F(MainFrameBarsTest, TheFrameKeepsOneRecordPerToolbarInCreationOrder)
{
    CMainFrame* pFrame = pMakeFrame();
    // The order counts as much as the values: the DPI tests further down take record 1 by its
    // position and compare it with the standard toolbar.
    const struct
    {
        UINT nShowCommand, nToolbarId, nFlags, nBitmapId, nBarId;
    } aExpected[] = {
        {0, 3072, 0, 309, AFX_IDW_TOOLBAR},
        {32930, 3073, 1, 2503, 1},
        {32984, 376, 0, 2513, 6},
        {0, 330, 0, 2532, 5},
        {0, 296, 0, 2521, 3},
    };
    // The loop below indexes by the expected number, so a shorter list has to stop the test here.
    // The list is static, and records left behind by an earlier frame would make it too long.
    ASSERT_EQ(CMainFrame::m_aAllTools.GetSize(), INT_PTR(std::size(aExpected)));
    for (size_t i = 0; i < std::size(aExpected); ++i) {
        const CRToolInfo* pInfo = CMainFrame::m_aAllTools[INT_PTR(i)];
        EXPECT_EQ(pInfo->nShowCommand, aExpected[i].nShowCommand) << i;
        EXPECT_EQ(pInfo->nToolbarId, aExpected[i].nToolbarId) << i;
        EXPECT_EQ(pInfo->nFlags, aExpected[i].nFlags) << i;
        EXPECT_EQ(pInfo->nBitmapId, aExpected[i].nBitmapId) << i;
        EXPECT_EQ(pInfo->nBarId, aExpected[i].nBarId) << i;
        EXPECT_TRUE(::IsWindow(pInfo->pToolBar->GetSafeHwnd())) << i;
    }
    EXPECT_EQ(CMainFrame::m_aDockTools.GetSize(), 2);
    EXPECT_EQ(CMainFrame::m_aPreviewTools.GetSize(), 1);
    // There is always a command, and the status bar has its four panes.
    EXPECT_NE(pFrame->m_pCommand, nullptr);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetCount(), 4);
    EXPECT_EQ(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST].GetItemID(0), 32820u);
    // The docking toolbars wait for a document; the main toolbar shows.
    EXPECT_FALSE(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD].IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndLayerBar.IsWindowVisible());
    // IsWindowVisible also asks the parent windows, and this test does not show the frame. The
    // style bit tells whether the bar itself is switched on.
    EXPECT_NE(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_MAIN].GetStyle() & WS_VISIBLE, 0u);
    // The command toolbar shows what the user types for the running command.
    EXPECT_NE(pFrame->m_wndToolEntry.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(pGetToolEntry(), &pFrame->m_wndToolEntry);
    EXPECT_NE(pFrame->m_wndToolEntry.GetDlgItem(CRToolEntry::IDC_EDIT_INP), nullptr);
    // Windows gives the same number for the same registered name, so registering the name again
    // must return the value the frame holds.
    EXPECT_EQ(CMainFrame::nDidOzeMessage, RegisterWindowMessage("DIDOZE"));
    EXPECT_EQ(CMainFrame::nKapMacroMessage, RegisterWindowMessage("KAPMACRO"));
}

TEST_F(MainFrameBarsTest, TheNewInterfaceShowsNoMenuAndNoClassicToolbarEvenWhenAsked)
{
    vWriteIni("[Version]\r\nBRELUI2020=1\r\n");
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    EXPECT_EQ(pFrame->m_bNewUI, 1);
    EXPECT_EQ(pFrame->GetMenu(), nullptr);
    EXPECT_FALSE(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_MAIN].IsWindowVisible());
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    // Asks for the toolbar outright, as a restored docking state or a menu command might. The new
    // interface has to refuse even this.
    pFrame->ShowControlBar(&standard, TRUE, FALSE);
    CKvTestDriver::PumpMessages();
    EXPECT_FALSE(standard.IsWindowVisible());
    vCloseFrame();
    // The classic interface shows a toolbar it is asked to show.
    vWriteIni("");
    // A second frame is needed because the kind of interface is settled when the frame is built.
    // The same request now succeeds, which shows that the setting was what held the toolbar back.
    pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& classic = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    pFrame->ShowControlBar(&classic, TRUE, FALSE);
    CKvTestDriver::PumpMessages();
    EXPECT_TRUE(classic.IsWindowVisible());
}

// A project window that hears of a new DPI first has the main window's bars
// drawn for it as well as its list column scaled.
TEST_F(MainFrameBarsTest, AProjectWindowAtANewDpiHasTheMainWindowsBarsRedrawnForIt)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->MoveWindow(0, 0, 800, 600);
    auto* pDoc = new CKapDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
    context.m_pCurrentDoc = pDoc;
    auto* pChild = new CChildFrame;
    ASSERT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                               pFrame, &context));
    pChild->InitialUpdateFrame(pDoc, TRUE);
    int nBefore = 0, nMin = 0;
    pChild->m_wndSplitter.GetColumnInfo(0, nBefore, nMin);
    ASSERT_EQ(CMainFrame::m_aAllTools[1]->nDpi, 96u);

    // This changes only the DPI that is reported. The pictures keep their old size until a size
    // message makes a window look at the DPI again.
    CKvTestDriver::SetDpi(144);
    // The message goes to the project window alone. The main window gets none of its own, so its
    // bars can only have changed because the project window passed the news on.
    pChild->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(610, 410));
    EXPECT_EQ(CMainFrame::m_aAllTools[1]->nDpi, 144u);
    EXPECT_EQ(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD].GetButtonSize(), CSize(24 + 11, 23 + 9));
    int nAfter = 0;
    pChild->m_wndSplitter.GetColumnInfo(0, nAfter, nMin);
    // The column grows in proportion to the DPI: a column of 100 at 96 DPI becomes 150 at 144.
    EXPECT_EQ(nAfter, nBefore * 144 / 96);
    pChild->DestroyWindow();
}

TEST_F(MainFrameBarsTest, ButtonSizesFollowTheDpiAndAreRebuiltOnlyWhenItChanges)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->MoveWindow(0, 0, 800, 600);
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    // The picture is 16 by 15, and the margins of 7 and 6 make a button of 23 by 21.
    EXPECT_EQ(standard.GetButtonSize(), CSize(23, 21));
    EXPECT_EQ(standard.GetImageSize(), CSize(16, 15));
    EXPECT_NE(standard.GetBitmap(), nullptr);
    EXPECT_NE(standard.GetDisabledImageList(), nullptr);
    EXPECT_EQ(CMainFrame::m_aAllTools[1]->nDpi, 96u);

    // A second size message at the same DPI leaves the pictures alone.
    HBITMAP hBefore = standard.GetBitmap();
    pFrame->MoveWindow(0, 0, 700, 500);
    // The same bitmap handle means that the pictures were kept and not rebuilt.
    EXPECT_EQ(standard.GetBitmap(), hBefore);

    // At 144 DPI the window grows by 1.5 from its corner, and every button
    // is its scaled picture plus 7 across and 6 down, both scaled.
    pFrame->MoveWindow(10, 20, 700, 500);
    CKvTestDriver::SetDpi(144);
    // The new size has to differ from the one before, as a move to the same size sends no size
    // message. The frame then scales the size it was just given: 710 becomes 1065 and 510 becomes
    // 765.
    pFrame->MoveWindow(10, 20, 710, 510);
    CRect rc;
    pFrame->GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rc.Size(), CSize(1065, 765));
    EXPECT_EQ(pFrame->m_nDpi, 144);
    // Picture and margin are rounded separately. Across, 16 becomes 24 and 7 becomes 10.5, rounded
    // to 11; down, 15 becomes 22.5, rounded to 23, and 6 becomes 9.
    EXPECT_EQ(standard.GetButtonSize(), CSize(24 + 11, 23 + 9));
    EXPECT_EQ(CMainFrame::m_aAllTools[1]->nDpi, 144u);
    EXPECT_NE(standard.GetBitmap(), hBefore);
}

TEST_F(MainFrameBarsTest, TheLayerComboGrowsWithTheDpiWhenItsToolbarIsResized)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->MoveWindow(10, 20, 700, 500);
    // The layer toolbar shows only with a project window.
    pFrame->ShowWindow(SW_SHOW);
    pFrame->vOnDocumentActivation(true);
    ASSERT_TRUE(pFrame->m_wndLayerBar.IsWindowVisible());
    CComboBox& combo = pFrame->m_wndLayerBar.m_wndCombo;
    CRect rc;
    combo.GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 100);
    CKvTestDriver::SetDpi(144);
    // The DPI is noticed on a size message, so the frame is made a little larger. The combo's 100
    // then becomes 150.
    pFrame->MoveWindow(10, 20, 710, 510);
    combo.GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 150);
    // Its own resize places it too, so it stays on the placeholder.
    CRect rcItem;
    // The combo lies over a placeholder item of the toolbar. If only the combo grew, it would
    // cover the buttons that follow.
    pFrame->m_wndLayerBar.GetItemRect(pFrame->m_wndLayerBar.CommandToIndex(CRLayerToolbar::ID_LAYER_PLACEHOLDER), &rcItem);
    EXPECT_EQ(rcItem.Width(), 150);
}

TEST_F(MainFrameBarsTest, ADpiChangeRepaintsTheTrussListOfTheActivePlanWindow)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->MoveWindow(0, 0, 800, 600);
    auto* pChild = new CChildFrame;
    ASSERT_NE(pOpenViewIn(pChild, pFrame, new CKapDoc, RUNTIME_CLASS(CKapView)), nullptr);
    CKvTestDriver::PumpMessages();
    CRListForm* pList = pChild->pGetListForm();
    ASSERT_NE(pList, nullptr);
    // Paints whatever is still waiting, so the list starts with nothing to redraw. Without this
    // the later checks could be met by the first painting.
    pList->UpdateWindow();
    ASSERT_FALSE(::GetUpdateRect(pList->m_hWnd, nullptr, FALSE));

    // A size message at the same DPI leaves the list as it is drawn.
    CRect rc;
    pFrame->GetClientRect(&rc);
    // The message carries the size the window already has. A real resize could make the list
    // repaint for its own reasons and hide what the DPI check does.
    pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    EXPECT_FALSE(::GetUpdateRect(pList->m_hWnd, nullptr, FALSE));
    CKvTestDriver::SetDpi(144);
    pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    EXPECT_TRUE(::GetUpdateRect(pList->m_hWnd, nullptr, FALSE));
    pChild->DestroyWindow();
    CKvTestDriver::PumpMessages();
}

TEST_F(MainFrameBarsTest, OtherWindowsRegisterTheirToolbarsOnceAndUnregisterThem)
{
    CMainFrame* pFrame = pMakeFrame();
    const INT_PTR nBefore = CMainFrame::m_aAllTools.GetSize();
    CToolBar other;
    ASSERT_TRUE(other.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 77));
    ASSERT_TRUE(other.LoadToolBar(3073));
    pFrame->vRegisterToolbar(&other, 33000, 3073, 2503);
    ASSERT_EQ(CMainFrame::m_aAllTools.GetSize(), nBefore + 1);
    const CRToolInfo* pInfo = CMainFrame::m_aAllTools[nBefore];
    EXPECT_EQ(pInfo->nShowCommand, 33000u);
    // The toolbar was created with the identifier 77, but a toolbar registered from outside is
    // recorded with 0. The identifiers in the records belong to the bars that the frame made
    // itself.
    EXPECT_EQ(pInfo->nBarId, 0u);
    // Registering also builds the pictures at the present DPI, so the toolbar has its proper
    // button size without waiting for a size message.
    EXPECT_EQ(pInfo->nDpi, 96u);
    EXPECT_EQ(other.GetButtonSize(), CSize(23, 21));
    // A toolbar the frame docks itself is not taken twice.
    pFrame->vRegisterToolbar(&pFrame->m_wndLayerBar, 1, 376, 2513);
    EXPECT_EQ(CMainFrame::m_aAllTools.GetSize(), nBefore + 1);
    // The record holds a pointer to this local toolbar, so it has to leave the list before the
    // toolbar is destroyed. A later DPI change would otherwise reach a window that is gone.
    pFrame->vUnregisterToolbar(&other);
    EXPECT_EQ(CMainFrame::m_aAllTools.GetSize(), nBefore);
    other.DestroyWindow();
}

TEST_F(MainFrameBarsTest, TheLayerToolbarDocksBesideStandardOrStartsANewRow)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    pFrame->ShowControlBar(&standard, TRUE, FALSE);
    pFrame->ShowControlBar(&pFrame->m_wndLayerBar, TRUE, FALSE);
    pFrame->vDockControlBarRightOf(&pFrame->m_wndLayerBar, &standard);
    // Docking takes effect when the layout is worked out, so the rectangles are read only after
    // this.
    pFrame->RecalcLayout();
    CRect rcStandard, rcLayer;
    standard.GetWindowRect(&rcStandard);
    pFrame->m_wndLayerBar.GetWindowRect(&rcLayer);
    // An equal top edge means the same row, and a left edge at or past the other's right edge
    // means beside it and not over it.
    EXPECT_EQ(rcLayer.top, rcStandard.top);
    EXPECT_GE(rcLayer.left, rcStandard.right);
    // Both dock bars paint their own background.
    EXPECT_TRUE(pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->IsKindOf(RUNTIME_CLASS(CPaintingDockBar)));
}

TEST_F(MainFrameBarsTest, TheDockingToolbarsComeWithADocumentAndGoWithTheLast)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& main = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_MAIN];
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    CToolBar& host = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST];
    pFrame->vOnDocumentActivation(true);
    EXPECT_TRUE(standard.IsWindowVisible());
    EXPECT_TRUE(pFrame->m_wndLayerBar.IsWindowVisible());
    EXPECT_FALSE(main.IsWindowVisible());
    EXPECT_TRUE(host.IsWindowVisible());
    // Nothing else ever shows the command toolbar again, and commands take
    // typed values in it with or without a document.
    EXPECT_TRUE(pFrame->m_wndToolEntry.IsWindowVisible());

    // The last document going puts the main toolbar back and keeps where the
    // user had docked the others for the next one.
    pFrame->FloatControlBar(&standard, CPoint(300, 300));
    pFrame->vOnDocumentActivation(false);
    EXPECT_TRUE(pFrame->m_wndToolEntry.IsWindowVisible());
    EXPECT_TRUE(main.IsWindowVisible());
    EXPECT_FALSE(standard.IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndLayerBar.IsWindowVisible());
    EXPECT_FALSE(host.IsWindowVisible());
    EXPECT_FALSE(standard.IsFloating()) << "docked back before it was hidden";
    // The number of bars in the stored state shows that it was written before the bars were docked
    // back and hidden. Stored afterwards, it would hold the hidden layout.
    EXPECT_GT(AfxGetApp()->GetProfileInt("BarStatus-Summary", "Bars", 0), 0u);

    // The next document finds the toolbar where the user had left it.
    pFrame->vOnDocumentActivation(true);
    EXPECT_TRUE(standard.IsWindowVisible());
    EXPECT_TRUE(standard.IsFloating());
    // Leaves the document state first, so that the batch run below goes through a full activation
    // of its own.
    pFrame->vOnDocumentActivation(false);

    // A batch run keeps only the toolbars marked for it.
    pGetKapApp()->vSetAutomationMode(true);
    pFrame->vOnDocumentActivation(true);
    EXPECT_TRUE(standard.IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndLayerBar.IsWindowVisible());
    // The mode belongs to the application and outlives this frame, so it would change which
    // toolbars later tests see.
    pGetKapApp()->vSetAutomationMode(false);
}

TEST_F(MainFrameBarsTest, ARepaintAfterAColourChangeDrawsTheStandardToolbarAndEveryWindowAgain)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    pFrame->ShowControlBar(&standard, TRUE, FALSE);
    pFrame->RecalcLayout();
    CWnd other;
    // A window without a parent is outside the frame's own tree, so repainting the frame and its
    // children would not reach it.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, 0));
    // Asks whether a window has something left to paint. The last argument is FALSE so that asking
    // does not erase the background.
    const auto bWaiting = [](CWnd& wnd) {
        RECT rc {};
        return GetUpdateRect(wnd.m_hWnd, &rc, FALSE) != FALSE;
    };
    // Clears what is still waiting from showing the windows, so whatever waits afterwards comes
    // from vRepaintToolbars.
    for (CWnd* pWnd : {static_cast<CWnd*>(pFrame), static_cast<CWnd*>(&standard), &other})
        pWnd->ValidateRect(nullptr);
    pFrame->vRepaintToolbars();
    EXPECT_TRUE(bWaiting(standard));
    EXPECT_TRUE(bWaiting(*pFrame)) << "the frame is a window of the desktop too";
    EXPECT_TRUE(bWaiting(other)) << "a window of its own, not the frame's";
    other.DestroyWindow();
}

TEST_F(MainFrameBarsTest, ToolbarColorsOutlineOnlyTheStandardToolbarInWhite)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    pFrame->ShowControlBar(&standard, TRUE, FALSE);
    pFrame->ShowControlBar(&pFrame->m_wndLayerBar, TRUE, FALSE);
    pFrame->RecalcLayout();
    // Makes the bar draw at once and then reads a pixel from the screen. Without RDW_UPDATENOW the
    // drawing would wait in the queue and the pixel could show the state before the switch.
    const auto crCorner = [](CWnd& bar) {
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return CKvTestDriver::ScreenPixel(bar.m_hWnd, CPoint(1, 1));
    };
    // The run with the switch off comes first and proves that the corner is not white anyway. The
    // layer toolbar is checked both times, since it must not take the outline in either state.
    for (const bool bOn : {false, true}) {
        CRAppFlags::pInstance()->vSet(19, bOn);
        EXPECT_EQ(crCorner(standard) == RGB(255, 255, 255), bOn) << bOn;
        EXPECT_NE(crCorner(pFrame->m_wndLayerBar), RGB(255, 255, 255)) << bOn;
    }
    // The flags are one object for the whole program, so the switch is turned off again for the
    // tests that follow.
    CRAppFlags::pInstance()->vSet(19, false);
}

TEST_F(MainFrameBarsTest, ThePlacementOfTheLastRunComesBack)
{
    // The four values are left, top, width and height, so 10,20,800,600 gives a rectangle ending
    // at 810,620. The state comes from WindowState or from a fifth value and uses the Windows show
    // numbers: 1 normal, 2 minimised, 3 maximised. Whatever cannot be used ends maximised. The
    // maximised cases carry an empty rectangle, which is not compared.
    const struct
    {
        const char* pszName;
        const char* pszIni;
        BOOL bZoomed;
        CRect rcNormal;
    } aCases[] = {
        {"normal", "[SizeAndPosition]\r\nKAP=10,20,800,600\r\n[WindowState]\r\nKAP=1\r\n", FALSE,
         CRect(10, 20, 810, 620)},
        {"fifth value maximises", "[SizeAndPosition]\r\nKAP=10,20,800,600,3\r\n", TRUE, CRect()},
        {"fifth value normal", "[SizeAndPosition]\r\nKAP=10,20,800,600,1\r\n", FALSE, CRect(10, 20, 810, 620)},
        {"minimised is maximised", "[SizeAndPosition]\r\nKAP=10,20,800,600\r\n[WindowState]\r\nKAP=2\r\n", TRUE,
         CRect()},
        {"off the screen", "[SizeAndPosition]\r\nKAP=-30,0,800,600\r\n[WindowState]\r\nKAP=1\r\n", TRUE, CRect()},
        {"too few values", "[SizeAndPosition]\r\nKAP=10,20,800\r\n[WindowState]\r\nKAP=1\r\n", TRUE, CRect()},
        {"nothing stored", "", TRUE, CRect()},
    };
    for (const auto& c : aCases) {
        vWriteIni(c.pszIni);
        CMainFrame* pFrame = pMakeFrame();
        // Since the frame starts maximised, a normal window afterwards can only come from
        // vRestorePlacement.
        EXPECT_TRUE(pFrame->IsZoomed()) << "created maximized, " << c.pszName;
        pFrame->vRestorePlacement();
        EXPECT_EQ(pFrame->IsZoomed(), c.bZoomed) << c.pszName;
        if (!c.bZoomed) {
            CRect rc;
            pFrame->GetWindowRect(&rc);
            EXPECT_EQ(rc, c.rcNormal) << c.pszName;
        }
        vCloseFrame();
    }
}

TEST_F(MainFrameBarsTest, ClosingStoresTheNormalRectangleButOnlyTheStateWhenMaximised)
{
    // These numbers differ from the ones set below, so the first check cannot be met by what was
    // already in the file.
    vWriteIni("[SizeAndPosition]\r\nKAP=1,2,300,200\r\n");
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->SetWindowPos(nullptr, 40, 50, 640, 480, SWP_NOZORDER);
    pFrame->vSavePlacement();
    EXPECT_EQ(strIni("SizeAndPosition", "KAP"), CString("40,50,640,480"));
    EXPECT_EQ(strIni("WindowState", "KAP"), CString("1"));
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pFrame->vSavePlacement();
    // A maximised window covers the screen, and storing that size would lose the one to return to.
    // The rectangle of the first save therefore stays, and only the state changes from 1 to 3.
    EXPECT_EQ(strIni("SizeAndPosition", "KAP"), CString("40,50,640,480"));
    EXPECT_EQ(strIni("WindowState", "KAP"), CString("3"));
    // A minimised window writes nothing.
    pFrame->ShowWindow(SW_MINIMIZE);
    // Storing the minimised state would write 2 here. The 3 from the save before shows that
    // nothing was written.
    pFrame->vSavePlacement();
    EXPECT_EQ(strIni("WindowState", "KAP"), CString("3"));
}

TEST_F(MainFrameBarsTest, ClosingTheWindowStoresTheStatusBarAndThePlacement)
{
    vWriteIni("[InfoSettings]\r\nWidth=150\r\nVisible3D=0\r\n");
    CMainFrame* pFrame = pMakeFrame();
    // The stored 150 does not reach the status bar, which starts at 100, and closing writes that
    // 100 over it. Visible3D keeps its stored 0, and Visible, which the file lacks, is added as 1.
    EXPECT_EQ(pFrame->m_wndStatusBar.m_nInfoWidth, 100);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    AfxGetApp()->m_pMainWnd = nullptr;
    // WM_CLOSE destroys the frame, so the fixture must forget it first. Otherwise TearDown would
    // destroy a window that no longer exists.
    m_pFrame = nullptr;
    pFrame->SendMessage(WM_CLOSE);
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(strIni("InfoSettings", "Width"), CString("100"));
    EXPECT_EQ(strIni("InfoSettings", "Visible3D"), CString("0"));
    EXPECT_EQ(strIni("InfoSettings", "Visible"), CString("1"));
    EXPECT_EQ(strIni("WindowState", "KAP"), CString("3"));
}

// A command that notes whether the frame told it the window closes.
struct CClosingCommand : CRCommand
{
    // The note is kept in the test's own variable, because the command may be gone together with
    // its frame by the time the test looks.
    bool* pbToldClose;
    explicit CClosingCommand(bool* pb) : pbToldClose(pb) {}
    void vOnFrameClose() override { *pbToldClose = true; }
};

TEST_F(MainFrameBarsTest, ClosingEndsTheCommandUnlessPrintPreviewShows)
{
    for (const BOOL bPreview : {FALSE, TRUE}) {
        bool bToldClose = false;
        CMainFrame* pFrame = pMakeFrame();
        // The frame starts with a command of its own, which has to be freed before the pointer is
        // overwritten.
        delete pFrame->m_pCommand;
        pFrame->m_pCommand = new CClosingCommand(&bToldClose);
        // Only the mark is set here and no preview is opened, so the test shows that the closing
        // goes by this mark.
        pFrame->m_bPreviewMode = bPreview;
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pFrame = nullptr;
        pFrame->SendMessage(WM_CLOSE);
        CKvTestDriver::PumpMessages();
        EXPECT_EQ(bToldClose, !bPreview) << bPreview;
    }
}

TEST_F(MainFrameBarsTest, APrintPreviewShowsItsFileMenuWithTheToolbarPicturesInBothInterfaces)
{
    // The commands the pages offer beside the toolbar: the detail commands
    // have no button, so without this menu nothing reaches them.
    const struct
    {
        // Tells whether the menu item is expected to carry a picture. The items without one are
        // checked too, so a picture given to the wrong command is noticed.
        UINT nID;
        bool bPicture;
    } aItems[] = {
        {58116, true}, {32949, false}, {32873, true}, {32946, false}, {33104, false},
        {33172, true}, {33108, false}, {32895, false}, {32872, false}, {58112, true},
    };
    for (const char* pszIni : {"", "[Version]\r\nBRELUI2020=1\r\n"}) {
        vWriteIni(pszIni);
        CMainFrame* pFrame = pMakeFrame();
        auto* pChild = new CMDIChildWnd;
        ASSERT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 400, 300), pFrame));
        // The preview exchanges the keys of the active project window, so this window has to be
        // the active one before the preview starts.
        pFrame->MDIActivate(pChild);
        CKvTestDriver::PumpMessages();
        ASSERT_EQ(pFrame->MDIGetActive(), pChild);
        // Kept for the end: the window must get back exactly this table, and not merely some
        // table.
        const HACCEL hPlanKeys = pChild->m_hAccelTable;
        // The same object goes into both calls, since MFC keeps in it what has to be restored when
        // the preview ends.
        CPrintPreviewState state;
        pFrame->OnSetPreviewMode(TRUE, &state);
        EXPECT_TRUE(pFrame->m_bPreviewMode) << pszIni;
        // The pages take their own keys while they show.
        EXPECT_NE(pChild->m_hAccelTable, nullptr) << pszIni;
        EXPECT_NE(pChild->m_hAccelTable, hPlanKeys) << pszIni;
        const HMENU hFile = ::GetSubMenu(::GetMenu(pFrame->GetSafeHwnd()), 0);
        ASSERT_NE(hFile, nullptr) << pszIni;
        for (const auto& item : aItems) {
            MENUITEMINFO mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_BITMAP;
            // FALSE looks the item up by its command and not by its position, so the order of the
            // menu does not matter here.
            ASSERT_TRUE(::GetMenuItemInfo(hFile, item.nID, FALSE, &mii)) << item.nID;
            EXPECT_EQ(mii.hbmpItem != nullptr, item.bPicture) << item.nID << pszIni;
        }
        pFrame->OnSetPreviewMode(FALSE, &state);
        EXPECT_FALSE(pFrame->m_bPreviewMode);
        EXPECT_EQ(pChild->m_hAccelTable, hPlanKeys) << pszIni;
        // In both interfaces the menu belongs to the preview alone and has to leave the frame with
        // it.
        EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), nullptr) << pszIni;
        vCloseFrame();
    }
}

TEST_F(MainFrameBarsTest, ProgramSettingsGoToTheUndoManagerTheFrameAndTheSettingsFiles)
{
    CMainFrame* pFrame = pMakeFrame();
    CKapDoc doc;
    // Makes this document the current one, through which the frame finds the undo manager that
    // takes the first two settings.
    CForcedDocScope scope(&doc);
    CRLocalCacheSettings settings;
    settings.nUseUndo = 0;
    settings.nUndoSteps = 70000;  // kept in 16 bits
    settings.nCreateBackup = 0;
    settings.nUseAutoSave = 0;
    settings.nAutoSaveTime = 7;
    settings.nGenerations = 4;
    settings.bDontConfirmOnDontSaveCache = true;
    settings.bUseLocalCache = true;
    settings.strLocalCacheFolder = "d:\\Cache";
    settings.bDontConfirmSaveUpload = true;
    pFrame->vSetProgramSettings(settings);
    EXPECT_EQ(doc.pGetUndoManager()->m_bEnabled, 0);
    // 70000 does not fit in 16 bits and wraps to 70000 - 65536 = 4464. The same number comes back
    // below when the settings are read.
    EXPECT_EQ(doc.pGetUndoManager()->m_nMax, short(70000));
    EXPECT_EQ(pFrame->m_nGenerations, 4);
    EXPECT_EQ(strIni("Directories", "UseLocalCache"), CString("1"));
    EXPECT_EQ(strIni("Directories", "LocalCacheFolder"), CString("d:\\Cache"));

    // A fresh object, so that the values checked can only have come from the frame and not from
    // what was passed in.
    CRLocalCacheSettings back;
    pFrame->vGetProgramSettings(back);
    EXPECT_EQ(back.nUseUndo, 0);
    EXPECT_EQ(back.nUndoSteps, int(short(70000)));
    EXPECT_EQ(back.nAutoSaveTime, 7);
    EXPECT_EQ(back.nGenerations, 4);
    EXPECT_TRUE(back.bDontConfirmOnDontSaveCache);
    EXPECT_TRUE(back.bUseLocalCache);
    EXPECT_EQ(back.strLocalCacheFolder, CString("d:\\Cache"));
    EXPECT_TRUE(back.bDontConfirmSaveUpload);

    // The next frame starts from what was stored.
    vCloseFrame();
    // This frame gets no window. Its constructor alone has to read the stored settings.
    CMainFrame next;
    EXPECT_EQ(next.m_nGenerations, 4);
    EXPECT_EQ(next.m_nAutoSaveTime, 7);
    EXPECT_EQ(next.m_nUseAutoSave, 0);
    EXPECT_EQ(next.m_bDontConfirmSaveUpload, 1);
    EXPECT_EQ(next.m_bUseLocalCache, 1);
    EXPECT_EQ(next.m_strLocalCacheFolder, CString("d:\\Cache"));
}

TEST_F(MainFrameBarsTest, FrameSettingsTakeTheirDefaultsAndOnlyOneSwitchesTheCacheOn)
{
    {
        CMainFrame frame;
        EXPECT_EQ(frame.m_nFastZoomRate, 150);
        EXPECT_EQ(frame.m_bUseLocalCache, 0);
        EXPECT_EQ(frame.m_strLocalCacheFolder, CString("c:\\KAP\\LocalCache"));
        EXPECT_EQ(frame.m_bIdle, 1);
        EXPECT_EQ(frame.m_nIsland1, -1);
    }
    vWriteIni("[Test]\r\nFastZoomRate=0\r\n[Directories]\r\nUseLocalCache=2\r\n");
    CMainFrame frame;
    // A stored 0 is a value of its own and must not be replaced by the default of 150. For the
    // cache, 2 counts as off, because only 1 switches it on.
    EXPECT_EQ(frame.m_nFastZoomRate, 0);
    EXPECT_EQ(frame.m_bUseLocalCache, 0);
}

TEST_F(MainFrameBarsTest, ASizeChangeShowsAFrozenPlanOnceAndLeavesItFrozen)
{
    CMainFrame* pFrame = pMakeFrame();
    // Begins with drawing switched off, the frozen plan. Showing it at the new size needs drawing
    // for a moment, and the switch must be off again afterwards.
    bSetViewDrawing(false);
    pFrame->MoveWindow(0, 0, 640, 480);
    EXPECT_FALSE(bIsViewDrawing());
    // The opposite case: a plan that was being drawn must not come out of the resize frozen.
    bSetViewDrawing(true);
    pFrame->MoveWindow(0, 0, 600, 400);
    EXPECT_TRUE(bIsViewDrawing());
}

TEST_F(MainFrameBarsTest, IdleStateClearsTheInformationPaneAndGuardsRestoreTheLayoutSwitch)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->m_wndStatusBar.SetPaneText(1, "Wall 3");
    // A call with 1 leaves the pane's text alone, and only the change to 0 empties it. The prompt
    // set afterwards uses the same pane.
    pFrame->vSetIdle(1);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(1), CString("Wall 3"));
    pFrame->vSetIdle(0);
    EXPECT_EQ(pFrame->m_bIdle, 0);
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(1), CString());
    pFrame->vSetPromptText("Next point");
    EXPECT_EQ(pFrame->m_wndStatusBar.GetPaneText(1), CString("Next point"));

    // Starts from 0 so that the guard has something to change and to put back.
    pFrame->m_bLayoutAutoUpdate = 0;
    {
        CRLayoutUpdateGuard outer;
        EXPECT_EQ(pFrame->m_bLayoutAutoUpdate, 1);
        {
            CRLayoutUpdateGuard inner;
            EXPECT_EQ(pFrame->m_bLayoutAutoUpdate, 1);
        }
        // The inner guard restores the 1 it found and not a fixed 0. Otherwise the outer guard's
        // block would run on with the switch off after the inner one ended.
        EXPECT_EQ(pFrame->m_bLayoutAutoUpdate, 1);
    }
    EXPECT_EQ(pFrame->m_bLayoutAutoUpdate, 0);

    EXPECT_FALSE(pFrame->bIsDrawingType(0));
    pFrame->m_nDrawingType = 7;
    EXPECT_TRUE(pFrame->bIsDrawingType(7));
    EXPECT_FALSE(pFrame->bIsDrawingType(0));
    pFrame->m_bMenuBusy = 1;
    EXPECT_TRUE(pFrame->bIsMenuBusy());
    pFrame->vClearMenuBusy();
    EXPECT_FALSE(pFrame->bIsMenuBusy());

    pFrame->m_bAskChamferOnPrint = 1;
    EXPECT_TRUE(pFrame->bAskChamferOnPrint());
    pFrame->vCancelPrintout();
    EXPECT_EQ(pFrame->m_bPrintoutCancelled, 1);
}

TEST_F(MainFrameBarsTest, SmallHelpersGiveTheirFixedValues)
{
    const struct
    {
        UINT nCommand;
        short nValue;
    } aModes[] = {{33222, -1}, {33223, 0}, {33224, 1}, {33225, 2}};
    for (const auto& m : aModes)
        EXPECT_EQ(nGetModeCommandValue(m.nCommand), m.nValue) << m.nCommand;
    EXPECT_EQ(pGetDesignDeletedKey().strSection, CString("Version"));
    EXPECT_EQ(pGetDesignDeletedKey().strKey, CString("DesignWasDeleted"));
    // Compares addresses, so the key has to be one lasting object that callers may keep a
    // reference to, and not a new one for each call.
    EXPECT_EQ(&pGetDesignDeletedKey(), &pGetDesignDeletedKey());

    CMainFrame* pFrame = pMakeFrame();
    // A pen is made only for the standard toolbar, and the caller has to delete it. For another
    // bar the result is null and there is nothing to free.
    HPEN hPen = hCreateToolbarOutlinePen(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD].m_hWnd);
    EXPECT_NE(hPen, nullptr);
    ::DeleteObject(hPen);
    EXPECT_EQ(hCreateToolbarOutlinePen(pFrame->m_wndLayerBar.m_hWnd), nullptr);
}

} // namespace

namespace {

TEST_F(MainFrameBarsTest, TheFirstSelectedTrussShowsItsPdfSheetAndTheSelectionEmpties)
{
    // The desktop's opener is a script of ours that notes what it was given.
    const std::filesystem::path bin = DrivePath("c/bin");
    std::filesystem::create_directories(bin);
    const std::filesystem::path out = DrivePath("c/opened.txt");
    WriteHostFile(bin / "xdg-open", "#!/bin/sh\n" + KvShPrintsWholeTo("printf '%s\\n' \"$@\"", out));
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Remembers the search path, which belongs to the whole process, so that the end of the test
    // can put it back.
    const std::string strPath = getenv("PATH") ? getenv("PATH") : "";
    // The script's folder goes in front, so it is found before an opener installed on the machine.
    // The old path stays behind it because the script may need ordinary tools.
    setenv("PATH", (bin.string() + ":" + strPath).c_str(), 1);

    std::filesystem::create_directories(DrivePath("c/job"));
    WriteHostFile(DrivePath("c/job/T7.pdf"), "%PDF");
    CKapDoc doc;
    // The sheet is looked for in the job folder under the truss's mark, here c:\job\T7.pdf, the
    // file written just above.
    doc.m_strJobFolder = "c:\\job\\";
    CForcedDocScope scope(&doc);
    CMainFrame* pFrame = pMakeFrame();
    auto* pTruss = new CRTruss;
    pTruss->m_strMark = "T7";
    doc.pGetTrussAr()->Add(pTruss);
    doc.pGetSelection()->Add(pTruss);
    pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_OPEN_TRUSS_PDF);
    // The selection is already empty when the command returns, while the opener runs in a process
    // of its own and may still be starting.
    EXPECT_EQ(doc.pGetSelection()->GetSize(), 0);
    // The file exists as soon as the script opens it: wait for its line.
    for (int i = 0; i < 200 && ReadHostFile(out).find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(ReadHostFile(out).find("T7.pdf"), std::string::npos);

    // Without a truss the selection still empties and nothing opens.
    std::filesystem::remove(out);
    doc.pGetSelection()->Add(pTruss);
    doc.pGetSelection()->vDeselectAll();
    pFrame->SendMessage(WM_COMMAND, CMainFrame::ID_OPEN_TRUSS_PDF);
    // There is no event to wait for when nothing should happen, so an opener started by mistake
    // gets a short time to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(out));
    setenv("PATH", strPath.c_str(), 1);
}

} // namespace

namespace {

TEST_F(MainFrameBarsTest, ASavedDockingStateBringsTheToolbarsBack)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    pFrame->ShowControlBar(&standard, TRUE, FALSE);
    pFrame->ShowControlBar(&pFrame->m_wndLayerBar, FALSE, FALSE);
    pFrame->SaveBarState("Bars2D");
    // Turns both bars to the opposite of what was saved. Loading then has to show one and hide the
    // other, and a call that did nothing would fail both checks.
    pFrame->ShowControlBar(&standard, FALSE, FALSE);
    pFrame->ShowControlBar(&pFrame->m_wndLayerBar, TRUE, FALSE);
    pFrame->vLoadDockState("Bars2D");
    CKvTestDriver::PumpMessages();
    EXPECT_TRUE(standard.IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndLayerBar.IsWindowVisible());
}

// While the program starts hidden, documents that open leave the bars as
// they are: a saved state would float bars over the desk.
TEST_F(MainFrameBarsTest, AHiddenStartKeepsTheBarsUntilTheWindowShows)
{
    CMainFrame* pFrame = pMakeFrame();
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    // The saved state has the toolbar hidden, and the live one is then switched on, so the style
    // bit tells whether the state was loaded.
    pFrame->ShowControlBar(&standard, FALSE, FALSE);
    pFrame->SaveBarState("Bars2D");
    pFrame->ShowControlBar(&standard, TRUE, FALSE);
    pGetKapApp()->bHiddenStart = 1;
    pFrame->vLoadDockState("Bars2D");
    CKvTestDriver::PumpMessages();
    EXPECT_TRUE((standard.GetStyle() & WS_VISIBLE) != 0) << "hidden start";
    // The same call with the mark cleared now takes effect, which shows that the mark held it back
    // and not a missing state. Clearing it also protects later tests, as it belongs to the
    // application.
    pGetKapApp()->bHiddenStart = 0;
    pFrame->vLoadDockState("Bars2D");
    CKvTestDriver::PumpMessages();
    EXPECT_FALSE((standard.GetStyle() & WS_VISIBLE) != 0) << "shown";
}

TEST_F(MainFrameBarsTest, StandardAndTheLayerToolbarShareOneRowAfterStartAndAfterAReset)
{
    CMainFrame* pFrame = pMakeFrame();
    pFrame->ShowWindow(SW_SHOW);
    CToolBar& standard = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    CToolBar& layer = pFrame->m_wndLayerBar;
    // Used after both ways of arranging the bars. It handles the waiting messages first, because
    // the rectangles are only final once the layout has settled.
    const auto vExpectOneRow = [&](const char* pszWhen) {
        CKvTestDriver::PumpMessages();
        CRect rcStandard, rcLayer;
        standard.GetWindowRect(&rcStandard);
        layer.GetWindowRect(&rcLayer);
        EXPECT_FALSE(standard.IsFloating()) << pszWhen;
        EXPECT_FALSE(layer.IsFloating()) << pszWhen;
        EXPECT_EQ(rcLayer.top, rcStandard.top) << pszWhen;
        EXPECT_GE(rcLayer.left, rcStandard.right) << pszWhen;
    };
    pFrame->vOnDocumentActivation(true);
    vExpectOneRow("after start");
    // Both bars are taken out of the row, so the reset has to dock them again and also put them
    // back side by side.
    pFrame->FloatControlBar(&standard, CPoint(300, 300));
    pFrame->FloatControlBar(&layer, CPoint(400, 400));
    pFrame->SendMessage(WM_COMMAND, 33128, 0);
    vExpectOneRow("after the toolbar reset");
}

} // namespace
