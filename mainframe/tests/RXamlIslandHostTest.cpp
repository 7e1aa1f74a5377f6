// The XAML island host: a page of the test's own, activated by its class
// name, shown in islands of an owner window. Command tags become command
// ids whose clicks reach the owner as WM_COMMAND, islands follow their
// layout values and the monitor's scale, Tab and the arrows move the focus
// into an island, content dialogs cover the owner while they are open, and
// every host keeps to its own islands.
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtXaml.h"
#include "runtime/CommandNames.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

// The page is registered, activated and unregistered under this one name.
const wchar_t* const kPageClass = L"KapViewer.Tests.IslandCommandPage";
const char* const kOwnerClass = "KvIslandHostTestOwner";

// Each WM_COMMAND with the window that received it. It is global because a window procedure has no
// object to write to, and the handle tells several owners apart.
std::vector<std::pair<HWND, WPARAM>> g_commands;

LRESULT CALLBACK lOwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_commands.emplace_back(hWnd, wParam);
    // Commands are only recorded on the way; the default handling still runs for every message.
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// A new element as a visual child of the parent, or as one of its items.
IKvXamlElement* pAdd(IKvXamlElement* pParent, KvXamlKind kind, const wchar_t* pszName, const wchar_t* pszTag,
                     bool bAsItem = false)
{
    // The new element starts with a reference of its own, which is given back once the parent
    // holds one. The returned pointer is therefore borrowed and lives as long as the parent keeps
    // the element; callers must not release it.
    IKvXamlElement* p = new IKvXamlElement(kind);
    p->SetName(pszName);
    if (pszTag)
        p->SetTag(std::wstring(pszTag));
    if (bAsItem)
        pParent->AddItem(p);
    else
        pParent->AddChild(p);
    p->Release();
    return p;
}

// A user control whose panel holds tagged buttons, a split button with a
// menu, a combo box and a text; its view has two edit boxes to tab between.
class IslandCommandPage : public IKvXamlElement
{
public:
    // The tree has a command behind each kind of link the host must follow: child, content, flyout
    // and item, and menus nested in menus. The tags vary the spelling, so a failed lookup can be
    // told from a control that was not reached.
    IslandCommandPage() : IKvXamlElement(KvXamlKind::UserControl)
    {
        SetName(L"Page");
        IKvXamlElement* pPanel = new IKvXamlElement(KvXamlKind::StackPanel);
        pPanel->SetName(L"Panel");
        SetContent(pPanel);
        pPanel->Release();

        pAdd(pPanel, KvXamlKind::Button, L"New", L"MFCID:ID_FILE_NEW");
        // Text in front of the prefix does no harm: the command name is what follows MFCID:.
        pAdd(pPanel, KvXamlKind::Button, L"Prefixed", L"Toolbar MFCID:ID_FILE_OPEN");
        pAdd(pPanel, KvXamlKind::Button, L"Unknown", L"MFCID:ID_NO_SUCH_COMMAND");
        pAdd(pPanel, KvXamlKind::Button, L"OtherCase", L"MFCID:id_file_new");
        // The trailing blank belongs to the name, so "ID_FILE_NEW " is not found. No trimming
        // takes place.
        pAdd(pPanel, KvXamlKind::Button, L"Followed", L"MFCID:ID_FILE_NEW ");
        pAdd(pPanel, KvXamlKind::Button, L"NoPrefix", L"ID_FILE_NEW");
        // The name starts after the first prefix, which leaves MFCID:IDM_PREF, a name that is not
        // in the map.
        pAdd(pPanel, KvXamlKind::Button, L"TwicePrefixed", L"MFCID:MFCID:IDM_PREF");
        pAdd(pPanel, KvXamlKind::Button, L"PrefixOnly", L"MFCID:");
        pAdd(pPanel, KvXamlKind::TextBlock, L"Text", L"MFCID:ID_FILE_NEW");
        // A button shown as another button's content is reached twice.
        IKvXamlElement* pOuter = pAdd(pPanel, KvXamlKind::Button, L"Outer", nullptr);
        // Built by hand because it becomes the content of the outer button, while pAdd makes
        // children and items.
        IKvXamlElement* pInner = new IKvXamlElement(KvXamlKind::Button);
        pInner->SetName(L"Inner");
        pInner->SetTag(std::wstring(L"MFCID:ID_FILE_SAVE"));
        pOuter->SetContent(pInner);
        pInner->Release();

        // The split button has no tag of its own; its commands sit in the menu.
        IKvXamlElement* pSplit = pAdd(pPanel, KvXamlKind::SplitButton, L"Split", nullptr);
        IKvXamlElement* pMenu = new IKvXamlElement(KvXamlKind::MenuFlyout);
        pSplit->SetFlyout(pMenu);
        pMenu->Release();
        pAdd(pMenu, KvXamlKind::MenuFlyoutItem, L"MenuSave", L"MFCID:ID_FILE_SAVE", true);
        // The sub-menu carries a valid tag on purpose: it must stay text while the item below it
        // becomes a command.
        IKvXamlElement* pSub = pAdd(pMenu, KvXamlKind::MenuFlyoutSubItem, L"Sub", L"MFCID:ID_FILE_NEW", true);
        pAdd(pSub, KvXamlKind::MenuFlyoutItem, L"SubOpen", L"MFCID:ID_FILE_OPEN", true);

        IKvXamlElement* pMenuBar = pAdd(pPanel, KvXamlKind::MenuBar, L"MenuBar", nullptr);
        IKvXamlElement* pFileMenu = pAdd(pMenuBar, KvXamlKind::MenuBarItem, L"FileMenu", nullptr, true);
        pAdd(pFileMenu, KvXamlKind::MenuFlyoutItem, L"MenuBarNew", L"MFCID:ID_FILE_NEW", true);

        IKvXamlElement* pFlyoutButton = pAdd(pPanel, KvXamlKind::Button, L"FlyoutButton", nullptr);
        IKvXamlElement* pFlyout = new IKvXamlElement(KvXamlKind::Flyout);
        pFlyoutButton->SetFlyout(pFlyout);
        pFlyout->Release();
        IKvXamlElement* pInFlyout = new IKvXamlElement(KvXamlKind::Button);
        pInFlyout->SetName(L"InFlyout");
        pInFlyout->SetTag(std::wstring(L"MFCID:ID_FILE_OPEN"));
        pFlyout->SetContent(pInFlyout);
        pInFlyout->Release();

        IKvXamlElement* pList = pAdd(pPanel, KvXamlKind::ListView, L"List", nullptr);
        pAdd(pList, KvXamlKind::Button, L"Listed", L"MFCID:ID_FILE_SAVE", true);

        pAdd(pPanel, KvXamlKind::ComboBox, L"Combo", nullptr);
    }
    HWND CreateView(HWND hParent, const RECT& rc) override
    {
        // The view is made once, and later calls return the same window whatever parent or
        // rectangle they pass.
        if (!m_hView) {
            m_hView = CreateWindowEx(0, kOwnerClass, "", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                                     rc.bottom - rc.top, hParent, nullptr, nullptr, nullptr);
            // New child windows go to the bottom of the Z order, so the edit box at y 10 comes
            // first and the one at y 40 last. The focus test relies on this order.
            for (int i = 0; i < 2; ++i)
                CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10 + 30 * i, 100, 24, m_hView,
                               nullptr, nullptr, nullptr);
        }
        return m_hView;
    }
};

// at() throws for a name that is not in the map. Indexing would give 0, which the table of cases
// reads as a tag that stays text.
UINT nCommandId(const char* pszName) { return UINT(g_mapCmdNameToId.at(pszName)); }

// Sets up a visible top window with an 800 by 600 owner in it, on a thread with an OLE apartment.
// Tests make a host for the owner, fill its islands with activated pages and read the commands
// back through aPumpCommands. The references to the pages are held here until the end of the test.
class XamlIslandHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OleInitialize(nullptr), S_OK);
        // Window classes last for the whole process and a second registration under the same name
        // fails, so it is done for the first test only.
        static bool s_bRegistered = false;
        if (!s_bRegistered) {
            WNDCLASS wc {};
            wc.lpfnWndProc = &lOwnerProc;
            wc.lpszClassName = kOwnerClass;
            s_bRegistered = RegisterClass(&wc) != 0;
        }
        KvRegisterActivatableClass(kPageClass, [] { return static_cast<IKvXamlElement*>(new IslandCommandPage); });
        // Tags are looked up in these names when content is wired, so they have to be set before
        // the first island is made.
        CRXamlIslandHost::vSetCommandNames(g_mapCmdNameToId);
        g_commands.clear();
        m_hTop = CreateWindowEx(0, kOwnerClass, "Top", WS_OVERLAPPEDWINDOW, 0, 0, 1200, 900, nullptr, nullptr,
                                nullptr, nullptr);
        // A child counts as visible only while its parents are, so the checks with IsWindowVisible
        // need the top window shown.
        ShowWindow(m_hTop, SW_SHOW);
        m_hOwner = hMakeOwner(800, 600);
    }
    void TearDown() override
    {
        // Scale and key states belong to the test driver and not to this fixture; left as they
        // are, they would reach the next test.
        CKvTestDriver::SetDpi(0);
        CKvTestDriver::ClearKeys();
        // The pages go before the apartment they were made in is closed.
        for (IKvXamlElement* p : m_pages)
            p->Release();
        // Takes the owners along, since they are its children.
        DestroyWindow(m_hTop);
        KvUnregisterActivatableClass(kPageClass);
        OleUninitialize();
    }
    // The owner has no border, so its client area is exactly cx by cy and the expected rectangles
    // can be computed from that.
    HWND hMakeOwner(int cx, int cy)
    {
        return CreateWindowEx(0, kOwnerClass, "", WS_CHILD | WS_VISIBLE, 0, 0, cx, cy, m_hTop, nullptr, nullptr,
                              nullptr);
    }
    // Every page made is noted for release at the end, so tests neither release it nor lose it
    // when an assertion leaves early.
    IKvXamlElement* pNewPage()
    {
        IKvXamlElement* p = KvActivateInstance(kPageClass);
        if (p)
            m_pages.push_back(p);
        return p;
    }
    // Only message and key are filled in. A held Shift is not part of the message; tests set it in
    // the driver.
    static MSG msgKey(UINT nKey)
    {
        MSG msg {};
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return msg;
    }
    // Commands are posted, so the queue has to run before they show up. Those for hTo are returned
    // and taken off the record, while those of other owners stay for a later call.
    std::vector<WPARAM> aPumpCommands(HWND hTo)
    {
        CKvTestDriver::PumpMessages();
        std::vector<WPARAM> ids;
        for (const auto& c : g_commands)
            if (c.first == hTo)
                ids.push_back(c.second);
        std::erase_if(g_commands, [hTo](const auto& c) { return c.first == hTo; });
        return ids;
    }

    HWND m_hTop = nullptr;
    HWND m_hOwner = nullptr;
    std::vector<IKvXamlElement*> m_pages;
};

TEST_F(XamlIslandHostTest, CommandTagsBecomeIdsWhoseClicksPostWmCommandToTheOwner)
{
    CRXamlIslandHost host(m_hOwner);
    IKvXamlElement* pPage = pNewPage();
    ASSERT_NE(pPage, nullptr);
    // The return value is the index of the new island, counted from 0, by which all later calls
    // name it.
    ASSERT_EQ(host.nCreateIsland(0, 0, 300, 100, pPage, false, false, false, SWP_SHOWWINDOW, true), 0);

    const struct
    {
        const wchar_t* pszName;
        UINT nId;  // 0: the tag stays the text it was
    } aCases[] = {
        {L"New", 57600},
        {L"Prefixed", nCommandId("ID_FILE_OPEN")},
        {L"Unknown", 0},
        {L"OtherCase", 0},
        {L"Followed", 0},
        {L"NoPrefix", 0},
        {L"TwicePrefixed", 0},  // the key keeps the second prefix
        {L"PrefixOnly", 0},
        {L"Text", 0},  // no control
        {L"Inner", nCommandId("ID_FILE_SAVE")},
        {L"MenuSave", nCommandId("ID_FILE_SAVE")},
        {L"Sub", 0},  // a sub-menu is only walked through
        {L"SubOpen", nCommandId("ID_FILE_OPEN")},
        {L"MenuBarNew", 57600},
        {L"InFlyout", nCommandId("ID_FILE_OPEN")},
        {L"Listed", nCommandId("ID_FILE_SAVE")},
    };
    for (const auto& c : aCases) {
        IKvXamlElement* p = pPage->FindName(c.pszName);
        ASSERT_NE(p, nullptr);
        // The tag holds either text or a number. A null result therefore means that the host left
        // the text as it was.
        const uint32_t* pId = std::get_if<uint32_t>(&p->GetTag());
        if (c.nId) {
            ASSERT_NE(pId, nullptr) << std::string(c.pszName, c.pszName + wcslen(c.pszName));
            EXPECT_EQ(*pId, c.nId);
            // The queue is emptied after every click, so the comparison also fails when one click
            // sends its command twice.
            p->RaiseClick();
            EXPECT_EQ(aPumpCommands(m_hOwner), std::vector<WPARAM> {c.nId});
        } else {
            EXPECT_EQ(pId, nullptr);
            p->RaiseClick();
            EXPECT_TRUE(aPumpCommands(m_hOwner).empty());
        }
    }
    // The button reached twice is hooked once.
    EXPECT_EQ(host.aGetCommandElements(0, nCommandId("ID_FILE_SAVE")).size(), 3u);
    // The five buttons are New, Prefixed, Inner, InFlyout and Listed; the three menu items are
    // MenuSave, SubOpen and MenuBarNew. Split has no tag and is not hooked.
    size_t nButtons = 0, nMenuItems = 0, nSplitButtons = 0;
    CRXamlIslandHost::vGetHandlerCounts(0, nButtons, nMenuItems, nSplitButtons);
    EXPECT_EQ(nButtons, 5u);
    EXPECT_EQ(nMenuItems, 3u);
    EXPECT_EQ(nSplitButtons, 0u);
    // Clicking the content of a hooked button is the button's click.
    IKvXamlElement* pLabel = new IKvXamlElement(KvXamlKind::TextBlock);
    pPage->FindName(L"New")->SetContent(pLabel);
    // The label has no tag, so the command that arrives can only come from the button around it.
    pLabel->RaiseClick();
    pLabel->Release();
    EXPECT_EQ(aPumpCommands(m_hOwner), std::vector<WPARAM> {57600});
}

TEST_F(XamlIslandHostTest, NewContentIsWiredAndClicksStopWithTheOwner)
{
    CRXamlIslandHost host(m_hOwner);
    IKvXamlElement* pFirst = pNewPage();
    IKvXamlElement* pSecond = pNewPage();
    ASSERT_EQ(host.nCreateIsland(0, 0, 300, 100, pFirst, false, false, false, SWP_SHOWWINDOW, true), 0);
    // The page set later must be wired as the first one was, or its click would send nothing.
    host.vSetContent(0, pSecond, false);
    EXPECT_EQ(host.pGetIslandContent(0), pSecond);
    host.vSetContent(5, pFirst, false);  // no such island
    EXPECT_EQ(host.pGetIslandContent(0), pSecond);
    pSecond->FindName(L"New")->RaiseClick();
    EXPECT_EQ(aPumpCommands(m_hOwner), std::vector<WPARAM> {57600});
    // The page outlives the owner, so its button can still be clicked when there is no window left
    // to post to.
    DestroyWindow(m_hOwner);
    pSecond->FindName(L"New")->RaiseClick();
    EXPECT_TRUE(aPumpCommands(m_hOwner).empty());
}

TEST_F(XamlIslandHostTest, IslandsFollowTheirLayoutValuesAndTheMonitorScale)
{
    CRXamlIslandHost host(m_hOwner);
    IKvXamlElement* pPage = pNewPage();
    // The fraction is dropped before scaling: 120 at 150% gives the 180 expected below, while
    // 120.7 would give 181.
    pPage->SetWidth(120.7);
    pPage->SetHeight(40);
    // Island 1 has its width in device-independent units.
    ASSERT_EQ(host.nCreateIsland(0, 0, 10, 10, pPage, false, false, false, SWP_SHOWWINDOW, true), 0);
    // This island has no content, which the last case needs.
    ASSERT_EQ(host.nCreateIsland(0, 0, 10, 10, nullptr, false, true, false, SWP_SHOWWINDOW, true), 1);
    const struct
    {
        const char* pszCase;
        int nIsland;
        UINT nDpi;
        // As a position, -1 aligns the island with the owner's right or bottom edge. As a size, -1
        // takes the owner's and -2 the content's. The adjustments are added to such a size.
        int nX, nY, nWidth, nHeight, nWidthAdjust, nHeightAdjust;
        CRect rcExpected;
    } aCases[] = {
        {"whole owner, adjusted at 125%", 0, 120, 0, 0, -1, -1, -10, -4, CRect(0, 0, 788, 595)},
        {"right-aligned", 0, 96, -1, 0, 200, 50, 0, 0, CRect(600, 0, 800, 50)},
        {"bottom-aligned, pixels at 150%", 0, 144, 10, -1, 100, 20, 0, 0, CRect(10, 580, 110, 600)},
        {"bottom-aligned, scaled width", 1, 144, 10, -1, 100, 20, 0, 0, CRect(10, 580, 160, 600)},
        {"content size at 150%", 0, 144, 0, 0, -2, -2, 0, 0, CRect(0, 0, 180, 60)},
        {"content size with adjustment", 0, 96, 0, 0, -2, -2, 5, 0, CRect(0, 0, 125, 40)},
        {"no content keeps -2", 1, 96, 0, 0, -2, 30, 0, 0, CRect(0, 0, -2, 30)},
    };
    // At 125% the adjustments -10 and -4 become -12 and -5, so 800 by 600 gives 788 by 595. At
    // 150% the width of 100 stays 100 in island 0 but becomes 150 in island 1, from x 10 to 160.
    for (const auto& c : aCases) {
        CKvTestDriver::SetDpi(c.nDpi);
        host.vSetIslandX(c.nIsland, c.nX);
        host.vSetIslandY(c.nIsland, c.nY);
        host.vSetIslandWidth(c.nIsland, c.nWidth);
        host.vSetIslandHeight(c.nIsland, c.nHeight);
        host.vSetIslandSizeAdjust(c.nIsland, c.nWidthAdjust, c.nHeightAdjust);
        host.vResize();
        // Starts with values no case expects, so a call that fills in nothing is noticed.
        CRect rc(-5, -5, -5, -5);
        host.vGetIslandRect(c.nIsland, rc);
        EXPECT_EQ(rc, c.rcExpected) << c.pszCase;
        // A width of -2 makes an empty rectangle, and no window can be compared with that.
        if (rc.IsRectEmpty())
            continue;
        RECT rcWindow;
        GetWindowRect(host.hGetIslandWindow(c.nIsland), &rcWindow);
        POINT pt {rcWindow.left, rcWindow.top};
        // GetWindowRect answers in screen coordinates, while the layout values count from the
        // owner's client area.
        ScreenToClient(m_hOwner, &pt);
        EXPECT_EQ(CRect(pt.x, pt.y, pt.x + rcWindow.right - rcWindow.left, pt.y + rcWindow.bottom - rcWindow.top),
                  c.rcExpected)
            << c.pszCase;
        // Island 0 is laid out again after the loop without a new adjustment, so none may be left
        // over.
        host.vSetIslandSizeAdjust(c.nIsland, 0, 0);
    }
    // A resized owner gives the islands that follow it their new size.
    CKvTestDriver::SetDpi(96);
    host.vSetIslandX(0, 0);
    host.vSetIslandY(0, 0);
    host.vSetIslandWidth(0, -1);
    host.vSetIslandHeight(0, 30);
    SetWindowPos(m_hOwner, nullptr, 0, 0, 1000, 500, SWP_NOZORDER);
    // The owner's window procedure does not tell the host about the new size; the layout has to be
    // asked for.
    host.vResize();
    EXPECT_EQ(host.rcGetIsland(0), CRect(0, 0, 1000, 30));
    RECT rcView;
    // The page's own view must follow as well, not just the island around it.
    GetClientRect(pPage->GetView(), &rcView);
    EXPECT_EQ(rcView.right, 1000);
    EXPECT_EQ(host.nGetIslandTop(0), 0);
    EXPECT_EQ(host.nGetIslandHeight(0), 30);
    // An island of height 0 counts as not there: top and height both answer -1.
    host.vSetIslandHeight(0, 0);
    EXPECT_EQ(host.nGetIslandHeight(0), -1);
    EXPECT_EQ(host.nGetIslandTop(0), -1);
    // Bad indices change and answer nothing.
    CRect rcUntouched(1, 2, 3, 4);
    // With two islands, 2 is the first index out of range.
    host.vGetIslandRect(2, rcUntouched);
    EXPECT_EQ(rcUntouched, CRect(1, 2, 3, 4));
    EXPECT_EQ(host.nGetIslandFlags(2), -1);
    EXPECT_EQ(host.nGetIslandFlags(0), SWP_SHOWWINDOW);
}

TEST_F(XamlIslandHostTest, TabAndArrowsMoveTheFocusIntoAnIslandAndBack)
{
    // Laying an island out puts it on top, first in the owner's tab order:
    // island, then A, then B.
    CRXamlIslandHost host(m_hOwner);
    HWND hA = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 200, 100, 24, m_hOwner, nullptr,
                             nullptr, nullptr);
    HWND hB = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 300, 100, 24, m_hOwner, nullptr,
                             nullptr, nullptr);
    ASSERT_EQ(host.nCreateIsland(0, 0, 300, 100, pNewPage(), false, false, false, SWP_SHOWWINDOW, true), 0);
    HWND hView = host.pGetIslandContent(0)->GetView();
    // The page's two edit boxes, in the order in which Tab reaches them.
    HWND hFirstEdit = GetWindow(hView, GW_CHILD);
    HWND hLastEdit = GetWindow(hFirstEdit, GW_HWNDNEXT);

    // B is the last stop, so Tab wraps round to the island at the front.
    SetFocus(hB);
    EXPECT_EQ(host.nGetFocusedIsland(), -1);
    MSG tab = msgKey(VK_TAB);
    // True means that the host has used up the message and the owner must not handle it again.
    EXPECT_TRUE(host.bPreTranslateMessage(&tab));
    EXPECT_EQ(GetFocus(), hFirstEdit);
    EXPECT_EQ(host.nGetFocusedIsland(), 0);
    EXPECT_TRUE(host.bHasFocus());
    EXPECT_TRUE(host.bFocusedIslandOwnsKeyboard());
    // The island keeps the keyboard: the host moves nothing.
    EXPECT_FALSE(host.bPreTranslateMessage(&tab));
    EXPECT_EQ(GetFocus(), hFirstEdit);

    // Shift+Tab from the control after the island enters it at its end.
    SetFocus(hA);
    CKvTestDriver::SetKeyDown(VK_SHIFT, true);
    EXPECT_TRUE(host.bPreTranslateMessage(&tab));
    // Entered backwards, the focus lands on the last edit box and not on the first.
    EXPECT_EQ(GetFocus(), hLastEdit);
    CKvTestDriver::SetKeyDown(VK_SHIFT, false);

    // Tab whose next stop is no island is left to the owner's handling.
    SetFocus(hA);
    // The next stop after A is B, a plain control.
    EXPECT_FALSE(host.bPreTranslateMessage(&tab));
    EXPECT_EQ(GetFocus(), hA);
    MSG other = msgKey('A');
    EXPECT_FALSE(host.bPreTranslateMessage(&other));
    EXPECT_EQ(GetFocus(), hA);

    // An arrow enters too; an island that does not keep the keyboard gives
    // the focus back to the owner at the next message.
    SetFocus(hB);
    MSG right = msgKey(VK_RIGHT);
    EXPECT_TRUE(host.bPreTranslateMessage(&right));
    EXPECT_EQ(host.nGetFocusedIsland(), 0);
    host.vSetIslandOwnsKeyboard(0, false);
    EXPECT_FALSE(host.bFocusedIslandOwnsKeyboard());
    // The focus moves to the owner, yet the answer is false: the key itself was not used and still
    // goes its normal way.
    EXPECT_FALSE(host.bPreTranslateMessage(&other));
    EXPECT_EQ(GetFocus(), m_hOwner);

    // A hidden island takes no focus.
    host.vSetIslandFlags(0, SWP_HIDEWINDOW);
    host.vResize();
    SetFocus(hB);
    // Tab from B would have wrapped to the island; now that it is hidden, the host finds none to
    // enter and leaves the key alone.
    EXPECT_FALSE(host.bPreTranslateMessage(&tab));
    EXPECT_EQ(GetFocus(), hB);
}

TEST_F(XamlIslandHostTest, ContentDialogsCoverTheOwnerWhileOpenAndReuseTheirIsland)
{
    CRXamlIslandHost host(m_hOwner);
    ASSERT_EQ(host.nCreateIsland(0, 0, 300, 100, pNewPage(), false, false, false, SWP_SHOWWINDOW, true), 0);
    // The second round must find the dialog island of the first: again index 1, and still two
    // islands in all.
    for (int nRound = 0; nRound < 2; ++nRound) {
        CKvContentDialog* pDialog = new CKvContentDialog;
        host.vShowDialog(pDialog);
        EXPECT_EQ(host.nGetDialogIsland(), 1);
        EXPECT_EQ(host.nGetIslandCount(), 2);
        EXPECT_TRUE(pDialog->IsOpen());
        // The dialog has to share the XAML root of the island that shows it.
        EXPECT_EQ(pDialog->GetXamlRoot(), host.pGetIslandContent(1)->GetXamlRoot());
        EXPECT_EQ(host.rcGetIsland(1), CRect(0, 0, 800, 600));
        EXPECT_EQ(host.nGetIslandFlags(1), SWP_SHOWWINDOW);
        EXPECT_TRUE(IsWindowVisible(host.hGetIslandWindow(1)));
        // Closing empties and hides the island but does not remove it, so its index stays good for
        // the next dialog.
        pDialog->Hide(ContentDialogResult::Primary);
        EXPECT_TRUE(host.rcGetIsland(1).IsRectEmpty());
        EXPECT_EQ(host.nGetIslandFlags(1), SWP_HIDEWINDOW);
        EXPECT_FALSE(IsWindowVisible(host.hGetIslandWindow(1)));
        // The host takes its handler off a closed dialog, which may live longer than the host
        // does.
        EXPECT_EQ(pDialog->nClosedHandlerCount(), 0u);
        pDialog->Release();
    }
    // A host that goes while its dialog is open leaves the dialog alone.
    CKvContentDialog* pLate = new CKvContentDialog;
    {
        // The host ends at the closing brace with the dialog still open. Had its handler stayed
        // on, the Hide below would call into a destroyed host.
        CRXamlIslandHost shortLived(m_hOwner);
        shortLived.vShowDialog(pLate);
        EXPECT_EQ(pLate->nClosedHandlerCount(), 1u);
    }
    EXPECT_EQ(pLate->nClosedHandlerCount(), 0u);
    pLate->Hide();
    pLate->Release();

    // Without an owner there is nothing to show it over.
    CRXamlIslandHost orphan(nullptr);
    CKvContentDialog* pDialog = new CKvContentDialog;
    orphan.vShowDialog(pDialog);
    // The dialog is not even opened, so it cannot be left waiting out of sight.
    EXPECT_FALSE(pDialog->IsOpen());
    EXPECT_EQ(orphan.nGetDialogIsland(), -1);
    EXPECT_EQ(orphan.nCreateIsland(0, 0, 10, 10, pNewPage(), false, false, false, SWP_SHOWWINDOW, true), -1);
    pDialog->Release();
}

TEST_F(XamlIslandHostTest, OpenDropDownsCloseAndAcrylicGoesToTheContentsControl)
{
    CRXamlIslandHost host(m_hOwner);
    IKvXamlElement* pPage = pNewPage();
    // The first flag asks for the acrylic background.
    ASSERT_EQ(host.nCreateIsland(0, 0, 300, 100, pPage, true, false, false, SWP_SHOWWINDOW, true), 0);
    // The page's content is a panel: it gets the acrylic background.
    const auto& pBrush = pPage->GetContent()->GetBackground();
    ASSERT_NE(pBrush, nullptr);
    EXPECT_EQ(pBrush->kind, KvXamlBrush::Kind::Acrylic);
    EXPECT_EQ(pBrush->backgroundSource, KvAcrylicBackgroundSource::HostBackdrop);

    IKvXamlElement* pCombo = pPage->FindName(L"Combo");
    pCombo->SetIsDropDownOpen(true);
    // There is no island 3, so the open list must stay open.
    host.vCloseDropDowns(3);
    EXPECT_TRUE(pCombo->GetIsDropDownOpen());
    host.vCloseDropDowns(0);
    EXPECT_FALSE(pCombo->GetIsDropDownOpen());

    // Acrylic needs a user control as content; the error reaches the caller.
    IKvXamlElement* pPanel = new IKvXamlElement(KvXamlKind::StackPanel);
    try {
        // The panel is passed as the content itself, without a user control around it, so the
        // request for that interface fails.
        host.nCreateIsland(0, 0, 10, 10, pPanel, true, false, false, SWP_SHOWWINDOW, true);
        ADD_FAILURE() << "no error";
    } catch (const CKvHResultError& e) {
        EXPECT_EQ(e.code(), E_NOINTERFACE);
    }
    // Made by hand and not by pNewPage, so the fixture does not release it.
    pPanel->Release();
}

TEST_F(XamlIslandHostTest, ADestroyedHostTakesOnlyItsOwnIslandsAlong)
{
    HWND hOtherOwner = hMakeOwner(400, 300);
    IKvXamlElement* pKept = pNewPage();
    IKvXamlElement* pGone = pNewPage();
    // Both hosts live at the same time, so anything they shared by mistake would show when the
    // second one goes.
    CRXamlIslandHost keptHost(hOtherOwner);
    ASSERT_EQ(keptHost.nCreateIsland(0, 0, 300, 100, pKept, false, false, false, SWP_SHOWWINDOW, true), 0);
    {
        CRXamlIslandHost host(m_hOwner);
        ASSERT_EQ(host.nCreateIsland(0, 0, 300, 100, pGone, false, false, false, SWP_SHOWWINDOW, true), 0);
        // The lookup is static and must find the right owner among the islands of all hosts.
        EXPECT_EQ(CRXamlIslandHost::hGetOwnerOfRoot(pGone), m_hOwner);
        EXPECT_EQ(CRXamlIslandHost::hGetOwnerOfRoot(pKept), hOtherOwner);
    }
    // The fixture's reference keeps the page alive after its host, but it has lost both its root
    // and its window.
    EXPECT_EQ(pGone->GetXamlRoot(), nullptr);
    EXPECT_EQ(pGone->GetView(), nullptr);
    pGone->FindName(L"New")->RaiseClick();
    pKept->FindName(L"New")->RaiseClick();
    // The kept page's command is already in the record at this point; this call leaves it there
    // for the next line.
    EXPECT_TRUE(aPumpCommands(m_hOwner).empty());
    EXPECT_EQ(aPumpCommands(hOtherOwner), std::vector<WPARAM> {57600});
}

TEST_F(XamlIslandHostTest, AThreadWithoutAnApartmentCannotMakeIslands)
{
    CRXamlIslandHost host(m_hOwner);
    IKvXamlElement* pPage = pNewPage();
    HRESULT hr = S_OK;
    // The new thread has not called OleInitialize, so it has no apartment. hr is shared by
    // reference and may be read only after the join.
    std::thread([&] {
        try {
            CKvDesktopWindowXamlSource::Create();
        } catch (const CKvHResultError& e) {
            hr = e.code();
        }
    }).join();
    EXPECT_EQ(hr, CO_E_NOTINITIALIZED);
    // The host was made while the apartment was open. Closing it now shows that the check takes
    // place when an island is created.
    OleUninitialize();
    try {
        host.nCreateIsland(0, 0, 10, 10, pPage, false, false, false, SWP_SHOWWINDOW, true);
        ADD_FAILURE() << "no error";
    } catch (const CKvHResultError& e) {
        EXPECT_EQ(e.code(), CO_E_NOTINITIALIZED);
    }
    // The failed call must not leave a half-made island in the list.
    EXPECT_EQ(host.nGetIslandCount(), 0);
    // Balances the OleUninitialize in TearDown, which would otherwise be one too many.
    OleInitialize(nullptr);
}

} // namespace
