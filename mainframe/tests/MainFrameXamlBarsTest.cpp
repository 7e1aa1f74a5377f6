// The main window's band of XAML content: the tab strip alone in the
// classic interface, below the minimal XAML toolbar in the new one, one
// tab per document window with the newest selected, and the host toolbar
// sized to cover the islands.
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "view3d/R3DView.h"
#include "view3d/RThreeDFrame.h"
#include "mainframe/ChildFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "views/KapView.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtActivation.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Reading the package is the document's own business; only its place in
// the open documents counts here.
class CKvTabTestDoc : public CKapDoc
{
    // The document template creates its documents through the runtime class, which needs this
    // macro pair.
    DECLARE_DYNCREATE(CKvTabTestDoc)
public:
    // Success is reported without touching the file, so the files written by the test may hold any
    // text.
    BOOL OnOpenDocument(LPCTSTR) override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CKvTabTestDoc, CKapDoc)

namespace kv_framexamlbarstest
{
// The frame obtains its controls by activating classes by name. The fixture registers its own
// factories under these names, so the frame receives simple elements of known height.
const wchar_t* const kTabPage = L"QelBrelXamlControls.KapTabView";
const wchar_t* const kToolbar = L"QelBrelXamlControls.KapXamlToolbar";
const wchar_t* const kToolbarMin = L"QelBrelXamlControls.KapMinXamlToolbar";

// A user control of the given height, showing the content.
IKvXamlElement* pMakePage(double dHeight, IKvXamlElement* pContent)
{
    auto* pPage = new IKvXamlElement(KvXamlKind::UserControl);
    pPage->SetHeight(dHeight);
    if (pContent != nullptr)
    {
        pPage->SetContent(pContent);
        // The page holds its content from SetContent on, so the creator's reference is given up
        // here. The page itself is returned with its reference still open.
        pContent->Release();
    }
    return pPage;
}

// Each test makes its frame with pMakeFrame, which also makes it the application's main window;
// TearDown undoes both. A test that destroys the frame itself must set m_pFrame to null.
class FrameXamlBars : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // OleInitialize returns S_FALSE when the thread is already initialized, so S_OK also
        // demands that no earlier test left OLE open. TearDown holds the matching OleUninitialize.
        ASSERT_EQ(OleInitialize(nullptr), S_OK);
        // Names still registered from elsewhere are dropped first, so that the factories below are
        // the ones in force.
        KvUnregisterActivatableClass(kTabPage);
        KvUnregisterActivatableClass(kToolbar);
        KvUnregisterActivatableClass(kToolbarMin);
        KvRegisterActivatableClass(kTabPage, [] {
            auto* pTabs = new IKvXamlElement(KvXamlKind::TabView);
            // The add button starts out visible, so the classic interface's test can tell that the
            // frame really switched it off.
            pTabs->SetValue(L"IsAddTabButtonVisible", true);
            return pMakePage(40, pTabs);
        });
        // The full toolbar is 90 high and the minimal one 50, so exchanging them has to move
        // whatever lies below.
        KvRegisterActivatableClass(kToolbar, [] { return pMakePage(90, nullptr); });
        KvRegisterActivatableClass(kToolbarMin, [] { return pMakePage(50, nullptr); });
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr)
        {
            AfxGetApp()->m_pMainWnd = nullptr;
            m_pFrame->DestroyWindow();
            // A frame window deletes its own object when it is destroyed, so the pointer is only
            // cleared here, never deleted.
            m_pFrame = nullptr;
            // Messages still queued are handled before the classes are unregistered and OLE is
            // closed.
            CKvTestDriver::PumpMessages();
        }
        KvUnregisterActivatableClass(kTabPage);
        KvUnregisterActivatableClass(kToolbar);
        KvUnregisterActivatableClass(kToolbarMin);
        OleUninitialize();
        RuntimeDrivesTest::TearDown();
    }
    CMainFrame* pMakeFrame(bool bNewUI)
    {
        m_pFrame = new CMainFrame;
        EXPECT_TRUE(m_pFrame->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pFrame;
        // The flag must be set before the bars are created, since it decides which islands are
        // made: without it m_nIsland2 stays -1 and the tab strip starts at the top.
        m_pFrame->m_bNewUI = bNewUI ? 1 : 0;
        m_pFrame->vCreateXamlBars();
        return m_pFrame;
    }
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(FrameXamlBars, TheClassicInterfaceShowsOnlyTheTabStripWithoutItsAddButton)
{
    CMainFrame* pFrame = pMakeFrame(false);
    EXPECT_EQ(pFrame->m_nIsland2, -1);
    ASSERT_GE(pFrame->m_nIsland1, 0);
    EXPECT_EQ(pFrame->pGetIslandHost()->nGetIslandTop(pFrame->m_nIsland1), 0);
    EXPECT_EQ(pFrame->m_XamlToolbar, nullptr);
    IKvXamlElement* pTabs = pFrame->pGetTabView();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->GetValue(L"IsAddTabButtonVisible"), KvXamlValue(false));
    // Exactly one handler each: a second subscription would run the frame's reaction twice for one
    // click.
    EXPECT_EQ(pTabs->nHandlerCount(L"AddTabButtonClick"), 1u);
    EXPECT_EQ(pTabs->nHandlerCount(L"SelectionChanged"), 1u);
    EXPECT_EQ(pTabs->nHandlerCount(L"TabCloseRequested"), 1u);
    EXPECT_FALSE(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST].IsWindowVisible());

    // The frame's end takes its handlers off the strip.
    pTabs->AddRef();
    AfxGetApp()->m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
    // Cleared so that TearDown does not destroy the frame a second time.
    m_pFrame = nullptr;
    CKvTestDriver::PumpMessages();
    // The strip can still be asked after the frame is gone because of the extra reference taken
    // above; the Release below gives it back.
    EXPECT_EQ(pTabs->nHandlerCount(L"SelectionChanged"), 0u);
    pTabs->Release();
}

TEST_F(FrameXamlBars, TheNewInterfacePutsTheTabStripBelowTheMinimalToolbar)
{
    CMainFrame* pFrame = pMakeFrame(true);
    ASSERT_GE(pFrame->m_nIsland2, 0);
    ASSERT_GE(pFrame->m_nIsland1, 0);
    CRXamlIslandHost* pHost = pFrame->pGetIslandHost();
    CRect rcToolbar, rcTabs;
    pHost->vGetIslandRect(pFrame->m_nIsland2, rcToolbar);
    pHost->vGetIslandRect(pFrame->m_nIsland1, rcTabs);
    // The strip's top equals the toolbar's height only if the toolbar starts at the top of the
    // band and no gap lies between them.
    EXPECT_EQ(rcTabs.top, rcToolbar.Height());
    // Both toolbars exist from the start, but with no document open the island shows the minimal
    // one.
    EXPECT_EQ(pHost->pGetIslandContent(pFrame->m_nIsland2), pFrame->m_XamlToolbarMin);
    EXPECT_NE(pFrame->m_XamlToolbar, nullptr);
    EXPECT_NE(pFrame->pGetTabView(), nullptr);
}

TEST_F(FrameXamlBars, TheNewInterfaceSwitchesToTheFullToolbarWithADocumentAndTheTabStripFollowsIt)
{
    CMainFrame* pFrame = pMakeFrame(true);
    ASSERT_GE(pFrame->m_nIsland2, 0);
    ASSERT_GE(pFrame->m_nIsland1, 0);
    CRXamlIslandHost* pHost = pFrame->pGetIslandHost();
    // The third step repeats the first, so that the exchange is shown to work again after a way
    // back and not just once.
    const struct
    {
        const char* pszName;
        bool bActivate;
        IKvXamlElement* pToolbar;
    } aSteps[] = {
        {"first document", true, pFrame->m_XamlToolbar},
        {"last document gone", false, pFrame->m_XamlToolbarMin},
        {"a document again", true, pFrame->m_XamlToolbar},
    };
    for (const auto& step : aSteps)
    {
        pFrame->vOnDocumentActivation(step.bActivate);
        EXPECT_EQ(pHost->pGetIslandContent(pFrame->m_nIsland2), step.pToolbar) << step.pszName;
        // The strip must begin where the toolbar ends, so it moves down for the taller toolbar and
        // up again for the minimal one.
        EXPECT_EQ(pHost->nGetIslandTop(pFrame->m_nIsland1),
                  pHost->nGetIslandTop(pFrame->m_nIsland2) + pHost->nGetIslandHeight(pFrame->m_nIsland2))
            << step.pszName;
        // The style bit is read because IsWindowVisible also depends on the parent windows, and
        // the frame is not shown in this test.
        EXPECT_NE(pFrame->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST].GetStyle() & WS_VISIBLE, 0u) << step.pszName;
    }
}

TEST_F(FrameXamlBars, EachDocumentTabIsSelectedWhenMadeAndRemovedByItsWindow)
{
    CMainFrame* pFrame = pMakeFrame(false);
    IKvXamlElement* pTabs = pFrame->pGetTabView();
    ASSERT_NE(pTabs, nullptr);
    IKvXamlElement* aTabs[3] = {};
    for (IKvXamlElement*& pTab : aTabs)
    {
        // The returned tab carries a reference for the caller. The loop at the end releases all
        // three, including the one removed from the strip by then.
        pTab = pFrame->pAddDocumentTab();
        ASSERT_NE(pTab, nullptr);
        EXPECT_TRUE(pTab->IsKindOf(KvXamlKind::TabViewItem));
        EXPECT_EQ(pTab->GetValue(L"IconSource"), KvXamlValue(uint32_t(0xE130)));
    }
    ASSERT_EQ(pTabs->GetItems().size(), 3u);
    EXPECT_EQ(pTabs->GetSelectedIndex(), 2) << "the newest tab is selected";

    // Activation selects a window's tab; a tab already selected stays.
    pFrame->vSelectDocumentTab(aTabs[0]);
    EXPECT_EQ(pTabs->GetSelectedItem(), aTabs[0]);
    // Selecting the selected tab again must neither clear nor move the selection.
    pFrame->vSelectDocumentTab(aTabs[0]);
    EXPECT_EQ(pTabs->GetSelectedIndex(), 0);

    // A tab without a window activates nothing and closes nothing.
    EXPECT_EQ(pFrame->pFindFrameOfTab(aTabs[1]), nullptr);
    EXPECT_EQ(pFrame->pFindFrameOfTab(nullptr), nullptr);
    // These tabs were added directly on the frame, so no document window stands behind them and
    // the request has nothing to close.
    pFrame->vOnTabCloseRequested(aTabs[1]);

    // The middle tab is taken out, so the remaining order, first then third, proves that the right
    // one went.
    pFrame->vRemoveDocumentTab(aTabs[1]);
    ASSERT_EQ(pTabs->GetItems().size(), 2u);
    EXPECT_EQ(pTabs->GetItems()[0], aTabs[0]);
    EXPECT_EQ(pTabs->GetItems()[1], aTabs[2]);
    for (IKvXamlElement* pTab : aTabs)
        pTab->Release();
}

TEST_F(FrameXamlBars, WithoutAHostWindowNoIslandIsMadeAndNoTabEither)
{
    // This frame is never given a window, which is why it may live on the stack: no window
    // destruction comes to delete it.
    CMainFrame frame;
    frame.vCreateXamlBars();
    EXPECT_EQ(frame.m_nIsland1, -1);
    EXPECT_EQ(frame.pGetTabView(), nullptr);
    EXPECT_EQ(frame.pAddDocumentTab(), nullptr);
    // No check follows; the call just has to return when there is no host to size.
    frame.vSizeXamlHostBar();
}

TEST_F(FrameXamlBars, DocumentWindowsBringTheirTabsAndTheSelectedTabActivatesItsWindow)
{
    CMainFrame* pFrame = pMakeFrame(false);
    IKvXamlElement* pTabs = pFrame->pGetTabView();
    ASSERT_NE(pTabs, nullptr);
    // The last window of the project takes the project along.
    auto* pDoc = new CKapDoc;
    // Opens a plan window by hand, without a document template: the context names the view class
    // and the document, and creating the frame builds the view from it. InitialUpdateFrame then
    // updates the view and activates the window.
    auto pOpen = [&]() {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = pDoc;
        auto* pChild = new CChildFrame;
        EXPECT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 600, 400), pFrame, &context));
        pChild->InitialUpdateFrame(pDoc, TRUE);
        return pChild;
    };
    CChildFrame* pFirst = pOpen();
    CChildFrame* pSecond = pOpen();
    ASSERT_NE(pFirst->m_pTab, nullptr);
    ASSERT_NE(pSecond->m_pTab, nullptr);
    ASSERT_EQ(pTabs->GetItems().size(), 2u);
    EXPECT_EQ(pTabs->GetSelectedItem(), pSecond->m_pTab) << "the newest window's tab";
    EXPECT_EQ(pFrame->pFindFrameOfTab(pFirst->m_pTab), pFirst);

    // Choosing the first tab brings its window to the front.
    pTabs->SetSelectedItem(pFirst->m_pTab);
    // The window's activation is checked only once the pending messages have been handled.
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(pFrame->MDIGetActive(), pFirst);

    // A window that goes takes its tab along.
    pSecond->DestroyWindow();
    CKvTestDriver::PumpMessages();
    ASSERT_EQ(pTabs->GetItems().size(), 1u);
    EXPECT_EQ(pTabs->GetItems()[0], pFirst->m_pTab);
    // The last view goes with this window and the document deletes itself, so pDoc is not deleted
    // here and must not be used any more.
    pFirst->DestroyWindow();
    CKvTestDriver::PumpMessages();
}
// Closing a plan's tab closes its project as the close command does, asking
// to save first; closing a 3D window's tab takes the window away at once.
TEST_F(FrameXamlBars, AClosedPlanTabClosesItsProjectAndAClosed3DTabItsWindow)
{
    CMainFrame* pFrame = pMakeFrame(false);
    CWinApp* pApp = AfxGetApp();
    CDocManager* pOldManager = pApp->m_pDocManager;
    // A fresh manager holds only this test's template, so the numbering of open projects starts
    // with Barn. The old one is put back at the end.
    pApp->m_pDocManager = new CDocManager;
    auto* pTemplate = new CMultiDocTemplate(IDR_KAPVIEW_2D, RUNTIME_CLASS(CKvTabTestDoc), RUNTIME_CLASS(CChildFrame),
                                            RUNTIME_CLASS(CKapView));
    pApp->m_pDocManager->AddDocTemplate(pTemplate);
    // These are the host's names for the files opened below under drive C.
    for (const char* psz : {"c/jobs/Barn/Barn.kqv", "c/jobs/Shed/Shed.kqv"})
        WriteHostFile(DrivePath(psz), "package");
    // The order of opening fixes the expected number: Barn is 0 and Shed 1, the value the close
    // command must carry in lParam.
    CDocument* pBarn = pTemplate->OpenDocumentFile("C:\\jobs\\Barn\\Barn.kqv");
    CDocument* pShed = pTemplate->OpenDocumentFile("C:\\jobs\\Shed\\Shed.kqv");
    ASSERT_NE(pBarn, nullptr);
    ASSERT_NE(pShed, nullptr);
    CKvTestDriver::PumpMessages();
    // Goes from the document over its first view to the frame around it. The cast is needed
    // because the tab pointer belongs to the program's own child frame class.
    auto pPlanFrame = [](CDocument* pDoc) {
        POSITION pos = pDoc->GetFirstViewPosition();
        return dynamic_cast<CKapMDIChildFrame*>(pDoc->GetNextView(pos)->GetParentFrame());
    };
    CKapMDIChildFrame* pShedPlan = pPlanFrame(pShed);
    ASSERT_NE(pShedPlan, nullptr);
    ASSERT_NE(pShedPlan->m_pTab, nullptr);

    pFrame->vOnTabCloseRequested(pShedPlan->m_pTab);
    bool bClose = false;
    MSG msg;
    // The request only posts a command to the main frame. Taking it out of the queue here keeps it
    // from being carried out, so the Shed window must still exist afterwards.
    while (PeekMessage(&msg, pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        if (LOWORD(msg.wParam) == 33330) {
            EXPECT_FALSE(bClose) << "one close command";
            bClose = true;
            EXPECT_EQ(msg.lParam, 1) << "the second project open";
        }
    EXPECT_TRUE(bClose);
    EXPECT_TRUE(::IsWindow(pShedPlan->m_hWnd)) << "the project is asked to close, not the window torn down";

    // The 3D window of the first project, made as the program makes it.
    CMultiDocTemplate template3D(339, RUNTIME_CLASS(CKvTabTestDoc), RUNTIME_CLASS(CRThreeDFrame),
                                 RUNTIME_CLASS(CR3DView));
    // Passing the open Barn document gives it a second window instead of loading another project.
    auto* p3D = dynamic_cast<CKapMDIChildFrame*>(template3D.CreateNewFrame(pBarn, nullptr));
    ASSERT_NE(p3D, nullptr);
    template3D.InitialUpdateFrame(p3D, pBarn, TRUE);
    ASSERT_NE(p3D->m_pTab, nullptr);
    // The handle is copied beforehand because p3D must not be touched once its window is
    // destroyed.
    const HWND h3D = p3D->m_hWnd;
    IKvXamlElement* pTabs = pFrame->pGetTabView();
    const size_t nTabs = pTabs->GetItems().size();
    pFrame->vOnTabCloseRequested(p3D->m_pTab);
    EXPECT_FALSE(::IsWindow(h3D)) << "gone at once";
    EXPECT_EQ(pTabs->GetItems().size(), nTabs - 1) << "with its tab";
    // A 3D window is closed directly, so the project's close command must not be waiting in the
    // queue.
    EXPECT_FALSE(PeekMessage(&msg, pFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) && LOWORD(msg.wParam) == 33330);
    // Barn loses just one of its views; its plan window still holds the other and keeps the
    // document alive.
    EXPECT_EQ(pBarn->GetFirstViewPosition() != nullptr, true) << "the plan of the project stays";

    pApp->m_pDocManager->CloseAllDocuments(TRUE);
    CKvTestDriver::PumpMessages();
    // The manager deletes its templates with it, so the documents that use pTemplate had to be
    // closed first.
    delete pApp->m_pDocManager;
    pApp->m_pDocManager = pOldManager;
}

TEST_F(FrameXamlBars, TabAndArrowsInTheBandMoveTheKeyboardIntoItsIslandsAndLeaveThePlansKeysAlone)
{
    CMainFrame* pFrame = pMakeFrame(true);
    CRXamlIslandHost* pHost = pFrame->pGetIslandHost();
    // The band can only count as visible, and take part in keyboard handling, when the frame
    // around it is shown.
    pFrame->ShowWindow(SW_SHOW);
    const HWND hBand = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST].GetSafeHwnd();
    ASSERT_NE(hBand, nullptr);
    ASSERT_TRUE(::IsWindowVisible(hBand));
    // A window of the frame outside the band, standing for the plan.
    const HWND hPlan = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 200, 200, 24,
                                        pFrame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(hPlan, nullptr);
    // Navigation keys enter an island only from the band. The letter shows that other keys pass
    // through there, and the plan rows that the same navigation keys stay with the plan.
    const struct
    {
        const char* pszCase;
        UINT nKey;
        bool bShift;
        bool bFromBand;
        bool bEnters;
    } aCases[] = {
        {"Tab in the band", VK_TAB, false, true, true},
        {"Shift+Tab in the band", VK_TAB, true, true, true},
        {"Down arrow in the band", VK_DOWN, false, true, true},
        {"a letter in the band", 'A', false, true, false},
        {"Tab in the plan", VK_TAB, false, false, false},
        {"Left arrow in the plan", VK_LEFT, false, false, false},
    };
    for (const auto& c : aCases)
    {
        // Each round sets the focus afresh, as an entering key leaves it in an island. The letter
        // case follows three such keys and expects no focused island, so returning to the band
        // must also end the island's focus.
        const HWND hFrom = c.bFromBand ? hBand : hPlan;
        ::SetFocus(hFrom);
        ASSERT_EQ(::GetFocus(), hFrom) << c.pszCase;
        // WM_KEYDOWN does not carry the Shift state, so it is set separately, and released again
        // before the checks.
        CKvTestDriver::SetKeyDown(VK_SHIFT, c.bShift);
        // The message goes the program's way: the application's
        // pre-translation, which walks from the window up to the frame.
        MSG msg {};
        msg.hwnd = hFrom;
        msg.message = WM_KEYDOWN;
        msg.wParam = c.nKey;
        // TRUE means the key was used up and would not be dispatched to the window any more.
        const BOOL bTaken = AfxGetApp()->PreTranslateMessage(&msg);
        CKvTestDriver::SetKeyDown(VK_SHIFT, false);
        EXPECT_EQ(bTaken != FALSE, c.bEnters) << c.pszCase;
        EXPECT_EQ(pHost->nGetFocusedIsland() >= 0, c.bEnters) << c.pszCase;
        // Refusing the key is not enough: the focus must also stay where it was.
        if (!c.bEnters)
            EXPECT_EQ(::GetFocus(), hFrom) << c.pszCase;
    }
    ::DestroyWindow(hPlan);
}
} // namespace kv_framexamlbarstest
