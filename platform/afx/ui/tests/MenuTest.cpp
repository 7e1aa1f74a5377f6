// Popup menus: the owner's update handlers set the items before the popup
// opens, and the user's choice comes back as the result or as a command.
#include "TestApp.h"

#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kMenu = 7100; // "&File" popup: 7101, separator, "&Recent" popup with 7102 (grayed)
// kOpen and kRecentOne are adjacent, so one command range covers both. kUnhandled lies outside it
// and has no update handler either.
constexpr UINT kOpen = 7101, kRecentOne = 7102, kUnhandled = 7150;

class PopupOwner : public CWnd
{
public:
    std::vector<UINT> m_commands;
    std::vector<HMENU> m_initialized;
    afx_msg void OnCommandId(UINT nID) { m_commands.push_back(nID); }
    afx_msg void OnUpdateOpen(CCmdUI* p) { p->SetCheck(1); }
    afx_msg void OnUpdateRecent(CCmdUI* p) { p->Enable(TRUE); }
    // Records the handle and updates no item itself, so the item states the tests read do not come
    // from this handler.
    afx_msg LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM)
    {
        m_initialized.push_back((HMENU)wParam);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // Killed first so that it fires once: a second tick would overwrite m_bEnded with the
        // result of an EndMenu call made after the popup had gone.
        KillTimer(nIDEvent);
        m_bEnded = ::EndMenu();
    }
    BOOL m_bEnded = FALSE;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PopupOwner, CWnd)
    ON_WM_TIMER()
    ON_COMMAND_RANGE(kOpen, kRecentOne, OnCommandId)
    ON_UPDATE_COMMAND_UI(kOpen, OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(kRecentOne, OnUpdateRecent)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
END_MESSAGE_MAP()

class MenuTest : public DriverTest
{
protected:
    PopupOwner owner;
    CMenu bar;
    // Belongs to the menu held by bar and is not deleted here.
    CMenu* pPopup = nullptr;
    void SetUp() override
    {
        DriverTest::SetUp();
        CKvMenuDriver::Reset();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(bar.LoadMenu(kMenu));
        pPopup = bar.GetSubMenu(0);
        ASSERT_NE(pPopup, nullptr);
        // Appended last, so the submenu stays at position 2. It goes in enabled, so a grayed state
        // seen later was set on the way to opening.
        ASSERT_TRUE(pPopup->AppendMenu(MF_STRING, kUnhandled, "&Nobody handles this"));
    }
    void TearDown() override
    {
        auto u = CKvMenuDriver::Unexpected();
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(u.empty()) << u.front();
        CKvMenuDriver::Reset();
        owner.DestroyWindow();
        DriverTest::TearDown();
    }
};

TEST_F(MenuTest, UpdateHandlersEnableAndCheckItemsBeforeThePopupOpens)
{
    // Starting from 0, the checks for MF_CHECKED on kOpen and MF_GRAYED on kUnhandled also fail if
    // the callback never runs.
    UINT nOpenState = 0, nRecentState = 0, nUnhandledState = 0;
    CKvMenuDriver::AnswerPopupMenu([&](CMenu* pShown) {
        nOpenState = pShown->GetMenuState(kOpen, MF_BYCOMMAND);
        nRecentState = pShown->GetMenuState(kRecentOne, MF_BYCOMMAND);
        nUnhandledState = pShown->GetMenuState(kUnhandled, MF_BYCOMMAND);
        return 0u;
    });
    EXPECT_EQ(pPopup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
    EXPECT_TRUE(nOpenState & MF_CHECKED);
    EXPECT_FALSE(nOpenState & MF_GRAYED);
    EXPECT_FALSE(nRecentState & MF_GRAYED) << "the handler enables an item the resource grays";
    EXPECT_TRUE(nUnhandledState & MF_GRAYED) << "a command nobody handles cannot be chosen";
    // The owner heard of the popup and of its submenu.
    std::vector<HMENU> expected{pPopup->m_hMenu, pPopup->GetSubMenu(2)->m_hMenu};
    EXPECT_EQ(owner.m_initialized, expected);
}

struct AnswerCase
{
    const char* pszName;
    UINT nAnswer;
    UINT nFlags;
    // The chosen ID, or 0 for none, with TPM_RETURNCMD; without it TRUE, even when nothing was
    // chosen.
    BOOL nResult;
    std::vector<UINT> commands;
};

TEST_F(MenuTest, TheAnswerComesBackAsResultOrCommand)
{
    // kRecentOne can be chosen although the resource grays it, because OnUpdateRecent enables it
    // first; kUnhandled has no such handler, so answering 7150 gives 0.
    const AnswerCase cases[] = {
        {"chosen item is returned", kOpen, TPM_RETURNCMD, BOOL(kOpen), {}},
        {"chosen item is sent to the owner", kOpen, 0, TRUE, {kOpen}},
        {"item of a submenu", kRecentOne, TPM_RETURNCMD, BOOL(kRecentOne), {}},
        {"escape returns 0", 0, TPM_RETURNCMD, 0, {}},
        {"escape sends nothing", 0, 0, TRUE, {}},
        {"disabled item chooses nothing", kUnhandled, TPM_RETURNCMD, 0, {}},
        {"no notification when asked for none", kOpen, TPM_NONOTIFY, TRUE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // One owner serves all the cases, so commands left from the previous case would spoil the
        // comparison.
        owner.m_commands.clear();
        CKvMenuDriver::AnswerPopupMenu(c.nAnswer);
        EXPECT_EQ(pPopup->TrackPopupMenu(c.nFlags | TPM_RIGHTBUTTON, 20, 20, &owner), c.nResult);
        // Pumped before comparing, so that a posted command is counted and an empty list means
        // none is still waiting.
        CKvTestDriver::PumpMessages();
        EXPECT_EQ(owner.m_commands, c.commands);
    }
}

TEST_F(MenuTest, UnansweredPopupIsDismissedAndReported)
{
    EXPECT_EQ(pPopup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    EXPECT_EQ(CKvMenuDriver::Unexpected().size(), 1u);
    // Clears the expected report, which TearDown would otherwise count as a failure.
    CKvMenuDriver::Reset();
}

// Without the driver the popup is really shown, and waits until closed.
TEST_F(MenuTest, ShownPopupEndsWhenClosed)
{
    CKvTestDriver::Uninstall();
    // Set before the popup opens, because TrackPopupMenu does not return until the menu closes.
    // With no callback the tick reaches OnTimer, which ends the menu.
    owner.SetTimer(1, 20, nullptr);
    EXPECT_EQ(pPopup->TrackPopupMenu(TPM_RETURNCMD, 30, 30, &owner), 0);
    // Put back before the checks, as TearDown works with the driver again.
    CKvTestDriver::Install();
    EXPECT_TRUE(owner.m_bEnded);
    // Only the popup opened, not its submenu.
    EXPECT_EQ(owner.m_initialized, std::vector<HMENU>{pPopup->m_hMenu});
}

TEST_F(MenuTest, ObjectsOwnTheMenuTheyHold)
{
    HMENU hKept = nullptr, hGone = nullptr;
    {
        CMenu kept, gone;
        ASSERT_TRUE(kept.CreatePopupMenu());
        ASSERT_TRUE(gone.CreatePopupMenu());
        EXPECT_EQ(CMenu::FromHandle(kept.m_hMenu), &kept);
        // Detach gives up ownership, so the destructor of kept leaves this menu alive and the test
        // must destroy it. The handle of gone is merely copied, and its menu goes with the object.
        hKept = kept.Detach();
        hGone = gone.m_hMenu;
        CMenu* pTemp = CMenu::FromHandle(hKept);
        EXPECT_EQ(CMenu::FromHandle(hKept), pTemp) << "one temporary object per handle";
    }
    EXPECT_TRUE(::IsMenu(hKept));
    EXPECT_FALSE(::IsMenu(hGone));
    ::DestroyMenu(hKept);
}

} // namespace
