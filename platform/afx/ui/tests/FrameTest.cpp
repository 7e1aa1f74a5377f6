// Frames: a frame made from its resource with its view, commands routed
// view, document, frame; the menu bar and its update handlers; keys; the
// status line; MDI children with their activation, menus and arrangement.
#include "FrameFixture.h"

#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxDragDrop.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/win32/ui/WinMenuBar.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kvframetest {

// Builds frames, MDI children, documents and views of the test's own classes over a resource
// module made from a script, then drives them with messages, keys, menu choices and dropped files.
// The handlers append who got which command to one shared trail, so a test reads the routing and
// its order there and clears it between steps. FrameTest swaps the resource module in and out
// around each test, and MDITest adds a main window in which children are opened. A frame from
// MakeFrame has its view already, but gets its initial update through OpenFrame or NewChild.
std::vector<std::string>& Trail()
{
    static std::vector<std::string> s_trail;
    return s_trail;
}

namespace {
// Writes one entry in the form the tests compare, for example view:7601 when the view handles
// kOpen.
void note(const char* pszWho, UINT nID) { Trail().push_back(std::string(pszWho) + ":" + std::to_string(nID)); }

// The numbers repeat the constants of FrameFixture.h and have to change together with them. As a
// raw string it hands the backslash sequences to the script loader unchanged. The two key tables
// share no key: Ctrl+O, F5 and Delete are in the frame's, F6 and F10 in the child's, so a test can
// tell which table answered.
const char* kFrameScript = R"(
strings
  7600 "Frame Test\n\nTest"
  7601 "Open a thing\nOpen"
  7602 "Save the thing\nSave"
  7603 "Third command\nThird tip"
  7604 "Frame only"
  7610 "INDICATOR"
end
menu 7600
  popup "&File"
    item 7601 "&Open\tCtrl+O"
    item 7602 "&Save"
    separator
    item 7604 "&Frame"
  end
  popup "&Window"
    item 0xE132 "&Cascade"
  end
end
menu 7650
  popup "&File"
    item 7601 "&Open"
  end
  popup "&View"
    item 7603 "&Third"
  end
  popup "&Window"
    item 0xE132 "&Cascade"
  end
end
accelerators 7600
  Ctrl+O 7601
  F5 7604
  Delete 7602
end
accelerators 7650
  F6 7603
  F10 7603
end
toolbar 7620 16 15
  button 7601
  separator
  button 7602
  button 7603
end
)";
} // namespace

// Takes kSave and kDocOnly but not kOpen or kThird, which the view handles. ON_COMMAND_RANGE
// serves even a single id, because its handler receives the id and one function can log several
// commands.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND_RANGE(kSave, kSave, OnCommandId)
    ON_COMMAND_RANGE(kDocOnly, kDocOnly, OnCommandId)
    ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
END_MESSAGE_MAP()
void CTestDoc::OnCommandId(UINT nID) { note("doc", nID); }
// Asked when the menu shows the item and also before the command is carried out, so clearing
// m_bSaveEnabled stops a WM_COMMAND sent directly as well.
void CTestDoc::OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bSaveEnabled); }

// Leaves kSave out, so that command passes on to the document.
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND_RANGE(kOpen, kOpen, OnCommandId)
    ON_COMMAND_RANGE(kThird, kThird, OnCommandId)
    ON_UPDATE_COMMAND_UI(kThird, OnUpdateThird)
END_MESSAGE_MAP()
void CTestView::OnInitialUpdate() { ++m_nInitialUpdates; }
void CTestView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // The conditional yields one of the two counters itself, so just that one is incremented.
    ++(bActivate ? m_nActivations : m_nDeactivations);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
void CTestView::OnCommandId(UINT nID) { note("view", nID); }
void CTestView::OnUpdateThird(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nThirdCheck); }

// The range covers 7601 to 7604 and overlaps what the view and the document handle. An entry
// frame:7602 would therefore mean that the frame was asked too early. kDocOnly, 7606, lies
// outside.
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND_RANGE(kOpen, kFrameOnly, OnCommandId)
END_MESSAGE_MAP()
void CTestFrame::OnCommandId(UINT nID) { note("frame", nID); }

// Claims the same range as CTestFrame, so a command that the active child's view handles too shows
// who is asked first.
IMPLEMENT_DYNCREATE(CTestMDIFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CTestMDIFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(kOpen, kFrameOnly, OnCommandId)
END_MESSAGE_MAP()
void CTestMDIFrame::OnCommandId(UINT nID) { note("main", nID); }

// Has no command entries: what its view and document leave alone goes on to the main frame.
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()
void CTestChild::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // Logged first; the base class still has to get the call to do the framework's part of the
    // activation.
    m_activations.push_back(bActivate ? "on" : "off");
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

// Loads the script on first use and hands out the same module afterwards. A failed load reports
// the loader's message and leaves the handle null, so the next call tries again.
HINSTANCE FrameTest::Resources()
{
    static HINSTANCE s_h = nullptr;
    if (!s_h) {
        char err[256] = {};
        s_h = KvLoadResourceScript("frametest", kFrameScript, err, sizeof err);
        EXPECT_NE(s_h, nullptr) << err;
    }
    return s_h;
}

void FrameTest::SetUp()
{
    TestResources();
    // Has to be read before the handle is replaced, since TearDown puts this one back.
    m_hOldResources = AfxGetResourceHandle();
    AfxSetResourceHandle(Resources());
    Trail().clear();
}

void FrameTest::TearDown()
{
    AfxSetResourceHandle(m_hOldResources);
    // Handles messages the test left in the queue now, not in the middle of the next test.
    AfxPumpPendingMessages();
}

// Adds the step MakeFrame leaves out: InitialUpdateFrame gives the view its initial update and,
// with TRUE, makes the frame visible. Returns null if the frame could not be made.
CFrameWnd* FrameTest::OpenFrame(CDocument* pDoc)
{
    CFrameWnd* pFrame = MakeFrame(RUNTIME_CLASS(CTestFrame), pDoc);
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, TRUE);
    return pFrame;
}

// Creates a frame of a class known at run time and, through the create context, the CTestView
// inside it, attached to pDoc. Classes derived from CMDIChildWnd load menu and keys from 7650, the
// others from 7600. pFrameClass has to derive from CFrameWnd, as the cast is unchecked.
CFrameWnd* FrameTest::MakeFrame(CRuntimeClass* pFrameClass, CDocument* pDoc, CWnd* pParent)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    context.m_pCurrentDoc = pDoc;
    auto* pFrame = static_cast<CFrameWnd*>(pFrameClass->CreateObject());
    UINT nRes = pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd)) ? kChildRes : kFrameRes;
    if (!pFrame->LoadFrame(nRes, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pParent, &context)) {
        delete pFrame;
        return nullptr;
    }
    return pFrame;
}

namespace {

// Gives null for a frame without an active view and for a view of another class.
CTestView* viewOf(CFrameWnd* pFrame) { return dynamic_cast<CTestView*>(pFrame->GetActiveView()); }

// Reads the labels from the bar's window, not from the HMENU, so a test sees what is shown. They
// come without the ampersand: &File in the script is File here.
std::vector<std::string> barLabels(HWND hBar)
{
    std::vector<std::string> labels;
    for (int i = 0; i < KvMenuBarItemCount(hBar); ++i) {
        char sz[64];
        KvMenuBarItemText(hBar, i, sz, sizeof sz);
        labels.push_back(sz);
    }
    return labels;
}

} // namespace

TEST_F(FrameTest, FrameFromItsResourceMakesTheViewAndShowsTheDocument)
{
    auto* pDoc = new CTestDoc;
    pDoc->SetTitle("House.kqp");
    CFrameWnd* pFrame = OpenFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    CTestView* pView = viewOf(pFrame);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(pView->GetDocument(), pDoc);
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    // Exactly one: creating the frame must not add an initial update to the one from
    // InitialUpdateFrame. Activations may come more than once.
    EXPECT_EQ(pView->m_nInitialUpdates, 1);
    EXPECT_GE(pView->m_nActivations, 1);
    EXPECT_EQ(pView->GetParentFrame(), pFrame);
    EXPECT_EQ(pFrame->GetTitle(), "Frame Test");
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    // The document's title comes first, then the frame's, which is string 7600 up to its first
    // line break.
    EXPECT_EQ(strTitle, "House.kqp - Frame Test");
    // The menu of the resource is the frame's menu bar, above the view.
    HWND hBar = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_MENUBAR);
    ASSERT_NE(hBar, nullptr);
    EXPECT_EQ(barLabels(hBar), (std::vector<std::string>{"File", "Window"}));
    CRect rcBar, rcView;
    ::GetWindowRect(hBar, &rcBar);
    pView->GetWindowRect(&rcView);
    EXPECT_GE(rcView.top, rcBar.bottom);
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, CommandsGoToViewThenDocumentThenFrame)
{
    auto* pDoc = new CTestDoc;
    CFrameWnd* pFrame = OpenFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    struct Row
    {
        UINT nID;
        const char* pszExpected;
    } rows[] = {
        {kOpen, "view:7601"},      // view and frame both handle it
        {kSave, "doc:7602"},       // document and frame
        {kFrameOnly, "frame:7604"},
        {kDocOnly, "doc:7606"},
    };
    for (const Row& r : rows) {
        Trail().clear();
        // SendMessage returns after the routing is done, so the trail can be read at once. The
        // comparison with a one-element vector also proves that no second receiver handled the
        // command.
        pFrame->SendMessage(WM_COMMAND, r.nID, 0);
        EXPECT_EQ(Trail(), std::vector<std::string>{r.pszExpected}) << r.nID;
    }
    // A command whose update handler disables it is dropped.
    pDoc->m_bSaveEnabled = FALSE;
    Trail().clear();
    // The frame's range includes kSave too, so an empty trail shows that a command the document
    // disabled is not offered to the frame.
    pFrame->SendMessage(WM_COMMAND, kSave, 0);
    EXPECT_TRUE(Trail().empty());
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, MenuBarItemsAreUpdatedWhenTheirPopupOpens)
{
    auto* pDoc = new CTestDoc;
    pDoc->m_bSaveEnabled = FALSE;
    CFrameWnd* pFrame = OpenFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    HWND hBar = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_MENUBAR);
    HMENU hFile = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 0);
    // The disabled command cannot be chosen, the enabled one can.
    EXPECT_FALSE(KvMenuBarChoose(hBar, 0, kSave));
    // The script gives the item no state. Opening the popup for the attempt above ran
    // OnUpdateSave, and that grayed it.
    EXPECT_TRUE(::GetMenuState(hFile, kSave, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(KvMenuBarChoose(hBar, 0, kOpen));
    // Delivers a command still in the queue before the trail is read.
    AfxPumpPendingMessages();
    EXPECT_EQ(Trail(), std::vector<std::string>{"view:7601"});
    // The program's new menu replaces the bar at once.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kChildRes));
    pFrame->SetMenu(&menu);
    EXPECT_EQ(barLabels(hBar), (std::vector<std::string>{"File", "View", "Window"}));
    // Takes the menu off the frame while the local CMenu still exists, as its destructor destroys
    // the menu.
    pFrame->SetMenu(nullptr);
    // Either way of showing no menu passes: a hidden bar, or a visible one without items.
    EXPECT_FALSE(::IsWindowVisible(hBar) && KvMenuBarItemCount(hBar) > 0);
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, AcceleratorsOfTheFrameReachTheView)
{
    auto* pDoc = new CTestDoc;
    CFrameWnd* pFrame = OpenFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    MSG msg{};
    // The key is addressed to the view while the table belongs to the frame, so the lookup has to
    // climb to the parent window.
    msg.hwnd = pFrame->GetActiveView()->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg));
    EXPECT_EQ(Trail(), std::vector<std::string>{"frame:7604"});
    // A key without an entry (Ctrl+O wants Ctrl) is the view's own.
    Trail().clear();
    msg.wParam = 'O';
    EXPECT_FALSE(theTestApp.PreTranslateMessage(&msg));
    EXPECT_TRUE(Trail().empty());
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, MessageTextGoesToTheStatusBar)
{
    auto* pDoc = new CTestDoc;
    CFrameWnd* pFrame = MakeFrame(RUNTIME_CLASS(CTestFrame), pDoc);
    ASSERT_NE(pFrame, nullptr);
    // Without a status bar nothing happens.
    pFrame->SetMessageText("nobody");
    auto* pStatus = new CStatusBar;
    // The bar is deleted along with its window, which is why the test makes it with new and has no
    // delete.
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(pFrame));
    // Pane 0, the separator, takes the messages; pane 1 starts with the string of its id.
    UINT ids[] = {ID_SEPARATOR, kIndicator};
    ASSERT_TRUE(pStatus->SetIndicators(ids, 2));
    EXPECT_EQ(pFrame->GetMessageBar(), pStatus);
    pFrame->SetMessageText("Ready for input");
    EXPECT_EQ(pStatus->GetPaneText(0), "Ready for input");
    // A command's prompt is its string up to the tip.
    pFrame->SetMessageText(kThird);
    EXPECT_EQ(pStatus->GetPaneText(0), "Third command");
    CString strPrompt;
    pFrame->GetMessageString(kOpen, strPrompt);
    EXPECT_EQ(strPrompt, "Open a thing");
    EXPECT_EQ(pStatus->GetPaneText(1), "INDICATOR");
    // The menu item under the pointer shows its prompt; leaving the menu
    // puts the idle text back.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(kSave, 0), (LPARAM)::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(pStatus->GetPaneText(0), "Save the thing");
    pFrame->SendMessage(WM_EXITMENULOOP, FALSE, 0);
    EXPECT_EQ(pStatus->GetPaneText(0), "Ready");
    // Flags of 0xFFFF with a null menu are how Windows tells that the menu was closed, so no
    // prompt may be looked up for id 0.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(pStatus->GetPaneText(0), "Ready");
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, IndicatorPanesWithoutHandlersKeepTheTextsWrittenThere)
{
    // Coordinates and results are written straight into indicator panes
    // that no command updates; the idle update must not blank them.
    auto* pDoc = new CTestDoc;
    CFrameWnd* pFrame = MakeFrame(RUNTIME_CLASS(CTestFrame), pDoc);
    ASSERT_NE(pFrame, nullptr);
    auto* pStatus = new CStatusBar;
    pStatus->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pStatus->Create(pFrame));
    UINT ids[] = {ID_SEPARATOR, kIndicator};
    ASSERT_TRUE(pStatus->SetIndicators(ids, 2));
    pStatus->SetPaneText(1, "  12493,  -3456");
    // TRUE asks for commands without a handler to be disabled. kIndicator, 7610, has none in view,
    // document or frame, so this is the case in which the pane could be grayed and lose its text.
    pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(pStatus->GetPaneStyle(1) & SBPS_DISABLED, 0u);
    EXPECT_EQ(pStatus->GetPaneText(1), "  12493,  -3456");
    pFrame->DestroyWindow();
}

// Gives each test a visible main window without children. The base SetUp comes first, because
// LoadFrame reads from the module it installs. TearDown goes the other way and destroys the
// window, with the children still in it, before the old module returns.
class MDITest : public FrameTest
{
protected:
    CMDIFrameWnd* m_pMain = nullptr;
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pMain = new CTestMDIFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(kFrameRes));
        m_pMain->MoveWindow(0, 0, 800, 600);
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Google Test runs TearDown even after a failed ASSERT in SetUp, and then there may be no
        // window to destroy.
        if (m_pMain && m_pMain->m_hWnd)
            m_pMain->DestroyWindow();
        FrameTest::TearDown();
    }
    // The cast holds because MakeFrame creates exactly the class passed in. The new child becomes
    // the active one, which logs off in the child that was active before.
    CTestChild* NewChild(CDocument* pDoc)
    {
        auto* pChild = static_cast<CTestChild*>(MakeFrame(RUNTIME_CLASS(CTestChild), pDoc, m_pMain));
        if (pChild)
            pChild->InitialUpdateFrame(pDoc, TRUE);
        return pChild;
    }
    // The bar belongs to the main window even while it shows a child's menu.
    std::vector<std::string> menuLabels()
    {
        return barLabels(::GetDlgItem(m_pMain->m_hWnd, AFX_IDW_MENUBAR));
    }
};

TEST_F(MDITest, ActivationSwitchesMenuRoutingAndNotifiesBothChildren)
{
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(menuLabels(), (std::vector<std::string>{"File", "Window"}));
    CTestChild* pOne = NewChild(new CTestDoc);
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(m_pMain->MDIGetActive(), pOne);
    EXPECT_EQ(m_pMain->GetActiveFrame(), pOne);
    // A single entry, although creating and showing the child are separate steps.
    EXPECT_EQ(pOne->m_activations, std::vector<std::string>{"on"});
    // The child's menu is the main window's while it is active.
    EXPECT_EQ(menuLabels(), (std::vector<std::string>{"File", "View", "Window"}));

    auto* pDocTwo = new CTestDoc;
    CTestChild* pTwo = NewChild(pDocTwo);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(m_pMain->MDIGetActive(), pTwo);
    EXPECT_EQ(pOne->m_activations, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(m_pMain->GetActiveDocument(), pDocTwo);

    // Commands reach the active child's view before the main frame.
    m_pMain->SendMessage(WM_COMMAND, kThird, 0);
    m_pMain->SendMessage(WM_COMMAND, kFrameOnly, 0);
    // The main frame handles 7603 as well, so view:7603 shows that the child is asked first. 7604
    // is in neither the view's map nor the document's and so gets through to the main frame.
    EXPECT_EQ(Trail(), (std::vector<std::string>{"view:7603", "main:7604"}));
    // The update of the active view's command reaches it through the main frame.
    viewOf(pTwo)->m_nThirdCheck = 1;
    CTestCmdUI state;
    state.m_nID = kThird;
    // The update starts at the main window, but of the test classes the view alone handles it, so
    // the check of 1 is the view's m_nThirdCheck.
    state.DoUpdate(m_pMain, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);

    // Closing the active child activates the other.
    pTwo->MDIDestroy();
    EXPECT_EQ(m_pMain->MDIGetActive(), pOne);
    EXPECT_EQ(pOne->m_activations.back(), "on");
    pOne->MDIDestroy();
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(menuLabels(), (std::vector<std::string>{"File", "Window"}));
}

TEST_F(MDITest, MaximizedStateCarriesToTheNextChildAndArrangingRestores)
{
    CTestChild* pOne = NewChild(new CTestDoc);
    ASSERT_NE(pOne, nullptr);
    pOne->ActivateFrame(SW_SHOWMAXIMIZED);
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pMain->MDIGetActive(&bMaximized), pOne);
    EXPECT_TRUE(bMaximized);
    CRect rcClient, rcChild;
    ::GetClientRect(m_pMain->m_hWndMDIClient, &rcClient);
    pOne->GetClientRect(&rcChild);
    // Equal sizes mean that the contents of the maximized child fill the client, with no border or
    // caption taking room.
    EXPECT_EQ(rcChild.Size(), rcClient.Size());

    // The window's placement tells the state, as it is remembered for the next run.
    WINDOWPLACEMENT wp{};
    pOne->GetWindowPlacement(&wp);
    EXPECT_EQ(wp.showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(pOne->IsZoomed());

    CTestChild* pTwo = NewChild(new CTestDoc);
    ASSERT_NE(pTwo, nullptr);
    // Nothing asked for the second child to be maximized; it takes the state over from the active
    // one.
    EXPECT_TRUE(pTwo->IsMaximized());

    // Cascading and tiling give every child its own place inside the client.
    for (int nCmd : {int(ID_WINDOW_CASCADE), int(ID_WINDOW_TILE_VERT), int(ID_WINDOW_TILE_HORZ)}) {
        m_pMain->SendMessage(WM_COMMAND, WPARAM(nCmd), 0);
        EXPECT_FALSE(pOne->IsMaximized());
        pOne->GetWindowPlacement(&wp);
        EXPECT_EQ(wp.showCmd, UINT(SW_SHOWNORMAL));
        CRect rc1, rc2;
        pOne->GetWindowRect(&rc1);
        pTwo->GetWindowRect(&rc2);
        m_pMain->ScreenToClient(&rc1);
        m_pMain->ScreenToClient(&rc2);
        EXPECT_NE(rc1, rc2) << nCmd;
        EXPECT_GT(rc1.Width(), 0);
        EXPECT_GT(rc2.Height(), 0);
        // Cascaded windows overlap on purpose, so the tilings alone have to keep them apart.
        // IntersectRect returns FALSE when the two share no area.
        if (nCmd != int(ID_WINDOW_CASCADE)) {
            CRect rcBoth;
            EXPECT_FALSE(rcBoth.IntersectRect(&rc1, &rc2)) << nCmd;
        }
    }
    pOne->MDIDestroy();
    pTwo->MDIDestroy();
}

TEST_F(MDITest, ChildKeysComeBeforeTheMainFrames)
{
    CTestChild* pOne = NewChild(new CTestDoc);
    ASSERT_NE(pOne, nullptr);
    MSG msg{};
    msg.hwnd = pOne->GetActiveView()->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F6;
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg));
    msg.wParam = VK_F5;  // only the main frame's table has it
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg));
    EXPECT_EQ(Trail(), (std::vector<std::string>{"view:7603", "main:7604"}));
    pOne->MDIDestroy();
}

TEST_F(MDITest, AnEditFieldKeepsItsEditingKeysAndPassesTheOthersOn)
{
    CTestChild* pOne = NewChild(new CTestDoc);
    ASSERT_NE(pOne, nullptr);
    MSG msg{};
    msg.hwnd = pOne->GetActiveView()->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_DELETE;
    pOne->GetActiveView()->SetFocus();
    // The view does not handle 7602, so the key's command ends at the document.
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg)) << "the plan has no use for Delete of its own";
    EXPECT_EQ(Trail(), std::vector<std::string>{"doc:7602"});

    // A field on a bar of the main window, as the typed-input field.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), m_pMain, 4711));
    edit.SetFocus();
    Trail().clear();
    msg.hwnd = edit.m_hWnd;
    // Of the three, Delete alone has an entry in the key tables and would log doc:7602 if the
    // field did not come first. Home and V have none and must not be taken either.
    for (UINT vk : {UINT(VK_DELETE), UINT(VK_HOME), UINT('V')})
    {
        msg.wParam = vk;
        EXPECT_FALSE(theTestApp.PreTranslateMessage(&msg)) << vk;
    }
    msg.wParam = VK_F5;
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg));
    // The trail was last cleared before the editing keys, so this also shows that none of them ran
    // a command.
    EXPECT_EQ(Trail(), std::vector<std::string>{"main:7604"});
    // The CEdit is a local object, so its window is destroyed before it goes out of scope.
    edit.DestroyWindow();
    pOne->MDIDestroy();
}

TEST_F(MDITest, FunctionKeyTenComesAsASystemKeyAndStillFindsItsEntry)
{
    CTestChild* pOne = NewChild(new CTestDoc);
    ASSERT_NE(pOne, nullptr);
    MSG msg{};
    msg.hwnd = pOne->GetActiveView()->m_hWnd;
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = VK_F10;
    // Windows sends F10 as WM_SYSKEYDOWN even without Alt, and bit 29 of lParam tells whether Alt
    // is down. The 1 is the repeat count, so here the bit is clear and the plain F10 entry
    // matches.
    msg.lParam = 1;
    EXPECT_TRUE(theTestApp.PreTranslateMessage(&msg));
    EXPECT_EQ(Trail(), std::vector<std::string>{"view:7603"});
    // With Alt down it is another key.
    Trail().clear();
    msg.lParam = 1 | (1 << 29);
    EXPECT_FALSE(theTestApp.PreTranslateMessage(&msg));
    EXPECT_TRUE(Trail().empty());
    pOne->MDIDestroy();
}

TEST_F(MDITest, WindowPopupListsTheChildrenAndActivatesTheChosenOne)
{
    auto* pDocA = new CTestDoc;
    pDocA->SetTitle("Alpha");
    auto* pDocB = new CTestDoc;
    pDocB->SetTitle("Beta");
    CTestChild* pA = NewChild(pDocA);
    CTestChild* pB = NewChild(pDocB);
    ASSERT_TRUE(pA && pB);
    CString strText;
    pB->GetWindowText(strText);
    EXPECT_EQ(strText, "Beta");
    m_pMain->GetWindowText(strText);
    EXPECT_EQ(strText, "Beta - Frame Test");
    HWND hBar = ::GetDlgItem(m_pMain->m_hWnd, AFX_IDW_MENUBAR);
    // Opening the window popup (third on the child's menu) twice lists each child once.
    EXPECT_FALSE(KvMenuBarChoose(hBar, 2, 0));
    // Id 0 matches no item, so nothing is chosen, yet the popup is opened and filled. Children
    // appended anew on each opening would push the count below past 4.
    EXPECT_FALSE(KvMenuBarChoose(hBar, 2, 0));
    HMENU hWindow = ::GetSubMenu(::GetMenu(m_pMain->m_hWnd), 2);
    ASSERT_EQ(::GetMenuItemCount(hWindow), 4);  // Cascade, separator, two children
    char sz[64];
    ::GetMenuString(hWindow, AFX_IDM_FIRST_MDICHILD, sz, sizeof sz, MF_BYCOMMAND);
    // The active child is listed first, not the oldest: Beta was opened last and gets number 1.
    // The ids follow the same order, so the next one is Alpha.
    EXPECT_STREQ(sz, "&1 Beta");
    EXPECT_TRUE(::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);
    ::GetMenuString(hWindow, AFX_IDM_FIRST_MDICHILD + 1, sz, sizeof sz, MF_BYCOMMAND);
    EXPECT_STREQ(sz, "&2 Alpha");
    EXPECT_TRUE(KvMenuBarChoose(hBar, 2, AFX_IDM_FIRST_MDICHILD + 1));
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->MDIGetActive(), pA);
    m_pMain->GetWindowText(strText);
    EXPECT_EQ(strText, "Alpha - Frame Test");
    pA->MDIDestroy();
    pB->MDIDestroy();
}

TEST_F(MDITest, TitlesNameEachWindowOnceAndEndInNoSeparator)
{
    auto* pDoc = new CTestDoc;
    pDoc->SetTitle("House");
    CTestChild* pChild = NewChild(pDoc);
    ASSERT_NE(pChild, nullptr);
    // A view of the document in a pane of the main window.
    auto* pPaneView = new CTestView;
    CCreateContext ctx{};
    ctx.m_pCurrentDoc = pDoc;
    // The view sits directly in the main window, without a child frame, so the document now has
    // views under two frames.
    ASSERT_TRUE(pPaneView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), m_pMain, 0xE901, &ctx));
    // Recounts the windows that show the document. If the main window counted as one, the child's
    // title would gain a number, as in House:1.
    pDoc->UpdateFrameCounts();
    CString strText;
    pChild->GetWindowText(strText);
    EXPECT_EQ(strText, "House");
    m_pMain->GetWindowText(strText);
    EXPECT_EQ(strText, "House - Frame Test");
    m_pMain->SetTitle("");
    m_pMain->OnUpdateFrameTitle(TRUE);
    m_pMain->GetWindowText(strText);
    EXPECT_EQ(strText, "House");
    m_pMain->SetTitle("Frame Test");
    pPaneView->DestroyWindow();
    pChild->MDIDestroy();
}

TEST_F(MDITest, FilesDroppedOnTheFrameOpenAsDocuments)
{
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kvframedrop" + std::to_string(::GetCurrentProcessId()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is dropped.
    std::ofstream(dir / "plan.kqp") << "plan";
    auto* pTemplate = new CMultiDocTemplate(kChildRes, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CTestView));
    // Handed to the application, where opening the dropped file finds it; the test does not delete
    // it.
    theTestApp.AddDocTemplate(pTemplate);
    theTestApp.m_pMainWnd = m_pMain;
    m_pMain->DragAcceptFiles();
    EXPECT_TRUE(KvDropFiles(m_pMain->m_hWnd, {(dir / "plan.kqp").string()}, POINT{20, 20}));
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    CDocument* pDoc = pChild->GetActiveDocument();
    ASSERT_NE(pDoc, nullptr);
    CString strPath = pDoc->GetPathName();
    // Nine characters are the backslash and plan.kqp: the host's path comes back in Windows form,
    // on drive Z.
    EXPECT_EQ(strPath.Right(9), "\\plan.kqp");
    EXPECT_EQ(strPath.Left(2), "Z:");
    // The child's menu is the template's.
    EXPECT_EQ(::GetMenu(m_pMain->m_hWnd), pTemplate->m_hMenuShared);
    theTestApp.CloseAllDocuments(TRUE);
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    theTestApp.KvDeleteDocuments();
    // The application object outlives this test, while TearDown destroys the window, so the
    // pointer must not stay behind.
    theTestApp.m_pMainWnd = nullptr;
    fs::remove_all(dir);
}


// A frame whose program took the menus away (a user interface without a menu
// bar) keeps showing none when a child of a template opens; a child of a
// template that has its menu shows that one, and a child made without a
// template its own resource's.
TEST_F(MDITest, AChildShowsItsTemplatesMenuAndNoneWhereTheTemplateHasNone)
{
    struct Case
    {
        const char* pszName;
        bool bTemplate;
        bool bTakeMenusAway;
        std::vector<std::string> labels;
    };
    // The order counts, since all rows use one main window: the second takes its menus away for
    // good, so in the third the labels have to come from the child's own resource.
    const Case cases[] = {
        {"template with its menu", true, false, {"File", "View", "Window"}},
        {"template whose menu was taken away", true, true, {}},
        {"no template", false, false, {"File", "View", "Window"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto* pTemplate = new CMultiDocTemplate(kChildRes, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                                RUNTIME_CLASS(CTestView));
        if (c.bTakeMenusAway) {
            ::DestroyMenu(pTemplate->m_hMenuShared);
            // Cleared so that neither the child nor the template's destructor uses the destroyed
            // handle.
            pTemplate->m_hMenuShared = nullptr;
            m_pMain->SetMenu(nullptr);
            // The main frame falls back to this menu when a child supplies none, so taking off the
            // one on show is not enough.
            m_pMain->m_hMenuDefault = nullptr;
        }
        auto* pDoc = new CTestDoc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        context.m_pCurrentDoc = pDoc;
        // The template reaches the child through the create context; with null the child is left
        // with menu 7650 from its own LoadFrame.
        context.m_pNewDocTemplate = c.bTemplate ? pTemplate : nullptr;
        auto* pChild = new CTestChild;
        ASSERT_TRUE(pChild->LoadFrame(kChildRes, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pMain, &context));
        pChild->InitialUpdateFrame(pDoc, TRUE);
        ASSERT_EQ(m_pMain->MDIGetActive(), pChild);
        EXPECT_EQ(menuLabels(), c.labels);
        EXPECT_EQ(::GetMenu(m_pMain->m_hWnd) == nullptr, c.labels.empty());
        pChild->MDIDestroy();
        // Deleted after the child that showed its menu. It was not added to the application, so
        // the test owns it.
        delete pTemplate;
    }
}

TEST_F(MDITest, ClickInAViewOfAnInactiveChildActivatesTheChild)
{
    CTestChild* pOne = NewChild(new CTestDoc);
    CTestChild* pTwo = NewChild(new CTestDoc);
    ASSERT_TRUE(pOne && pTwo);
    ASSERT_EQ(m_pMain->MDIGetActive(), pTwo);
    CView* pViewOne = pOne->GetActiveView();
    ASSERT_NE(pViewOne, nullptr);
    // Sends what Windows sends ahead of a click: the top-level window in wParam, the hit-test code
    // and the mouse message in lParam. The view is addressed directly, so no screen position
    // matters.
    auto click = [&] {
        return ::SendMessage(pViewOne->m_hWnd, WM_MOUSEACTIVATE, WPARAM(m_pMain->m_hWnd),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    };
    EXPECT_EQ(click(), MA_ACTIVATE);
    EXPECT_EQ(m_pMain->MDIGetActive(), pOne);
    EXPECT_EQ(m_pMain->GetActiveFrame()->GetActiveView(), pViewOne);
    // Clicking the active child again changes nothing.
    EXPECT_EQ(click(), MA_ACTIVATE);
    EXPECT_EQ(m_pMain->MDIGetActive(), pOne);
}

} // namespace kvframetest

namespace kvframetest {

TEST_F(FrameTest, TheFramesIconIsTheOneTheDesktopShowsForItsWindow)
{
    auto* pDoc = new CTestDoc;
    CFrameWnd* pFrame = OpenFrame(pDoc);
    ASSERT_NE(pFrame, nullptr);
    // Each image has one colour, so a single pixel tells which of them the window shows: blue for
    // the small, red for the large.
    QImage small(16, 16, QImage::Format_ARGB32), big(48, 48, QImage::Format_ARGB32);
    small.fill(QColor(0, 0, 255));
    big.fill(QColor(255, 0, 0));
    auto hSmall = HICON(kvui::makeImageHandle(small, kvui::ImageKind::Icon));
    auto hBig = HICON(kvui::makeImageHandle(big, kvui::ImageKind::Icon));
    QWidget* pWidget = kvui::widgetOf(pFrame->m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_TRUE(pWidget->windowIcon().isNull());

    // A small icon alone is shown; a large one takes its place and stays.
    pFrame->SetIcon(hSmall, FALSE);
    EXPECT_EQ(pWidget->windowIcon().pixmap(16).toImage().pixel(8, 8), QColor(0, 0, 255).rgb());
    pFrame->SetIcon(hBig, TRUE);
    // Set again after the large one, so the last call alone does not decide what is shown. The
    // frame still returns it from GetIcon(FALSE).
    pFrame->SetIcon(hSmall, FALSE);
    EXPECT_EQ(pWidget->windowIcon().pixmap(48).toImage().pixel(8, 8), QColor(255, 0, 0).rgb());
    EXPECT_EQ(pFrame->GetIcon(FALSE), hSmall);
    pFrame->DestroyWindow();
    // The test made both icons and destroys them after the frame, when no window refers to them.
    DestroyIcon(hSmall);
    DestroyIcon(hBig);
}

// A window class registered before any resource library is loaded takes the
// program's own icon, and a window of that class shows it until it is given
// one of its own.
TEST_F(FrameTest, AWindowShowsItsClassIconFromTheProgramsOwnResources)
{
    // Asks the program's own module, not the test module that SetUp made the resource handle.
    HICON hAppIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128));
    ASSERT_NE(hAppIcon, nullptr) << "the program's own icon 128";
    WNDCLASS wc = {};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hAppIcon;
    wc.lpszClassName = "IconTestClass";
    ASSERT_TRUE(AfxRegisterClass(&wc));
    HWND hWnd = ::CreateWindowEx(0, "IconTestClass", "Icon", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    QWidget* pWidget = kvui::widgetOf(hWnd);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(pWidget->windowIcon().pixmap(16).toImage().pixel(0, 0), QColor(0, 200, 0).rgb());
    // TRUE asks for the large icon set on the window itself; 0 means that none was.
    EXPECT_EQ(::SendMessage(hWnd, WM_GETICON, TRUE, 0), 0) << "the class's icon is not the window's own";
    ::DestroyWindow(hWnd);
    ::UnregisterClass("IconTestClass", AfxGetInstanceHandle());
}

// Every window of the program asks for its icon by resource id, and the
// message boxes for the system's standard icons; nobody destroys an icon
// loaded so: each call must give the one shared image, which a stray
// DestroyIcon leaves alive.
TEST_F(FrameTest, AResourceIconIsLoadedOnceAndShared)
{
    // One row takes an icon from the program's module, the other a system icon, for which the
    // instance is null.
    const struct
    {
        const char* pszWhat;
        HINSTANCE hInstance;
        LPCSTR lpszName;
    } aCases[] = {
        {"the program's icon", AfxGetInstanceHandle(), MAKEINTRESOURCE(128)},
        {"the system's warning icon", nullptr, IDI_WARNING},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        HICON hFirst = ::LoadIcon(c.hInstance, c.lpszName);
        ASSERT_NE(hFirst, nullptr);
        EXPECT_EQ(::LoadIcon(c.hInstance, c.lpszName), hFirst);
        // Reports success although the image stays, so code that destroys such an icon sees no
        // error.
        EXPECT_TRUE(DestroyIcon(hFirst));
        EXPECT_NE(kvui::imageOfHandle(hFirst), nullptr) << "a shared icon outlives DestroyIcon";
        // The same handle once more: the destroy did not make LoadIcon build a new image.
        EXPECT_EQ(::LoadIcon(c.hInstance, c.lpszName), hFirst);
    }
}

} // namespace kvframetest
