// Context menus built from menu resources, the separator clean-ups and the
// usage counts of section "IntelligentMenus".
#include "ControlTestSupport.h"

#include "dialogs/GContextMenu.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"

#include <string>

namespace {

// The resource behind menu 9301 nests three levels deep, so one popup covers a plain item, a
// separator and a submenu inside a submenu. The outer popup "Context" is only the container: what
// is shown is its contents, and its title never appears in the expected shapes.
const char* kMenuScript = R"(
dialog 9302 "Owner"
  text 9303 "Owner of the popups"
end

menu 9301
  popup "Context"
    item 9311 "&Copy"
    separator
    popup "&More"
      item 9312 "&Left"
      popup "&Deeper"
        item 9313 "&Right"
      end
    end
    item 9314 "&Delete"
  end
end
)";

// The items of a menu as text: commands by id, "-" for separators and
// "[...]" round a submenu.
std::string Shape(CMenu* pMenu)
{
    // Works by recursion, one call per menu level. A submenu is looked for before the id is read
    // because GetMenuItemID gives -1 for an item that opens one, which would print as a huge
    // number. An id of 0 marks a separator.
    std::string s;
    for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        if (!s.empty())
            s += " ";
        if (CMenu* pSub = pMenu->GetSubMenu(int(i))) {
            CString strText;
            pMenu->GetMenuString(i, strText, MF_BYPOSITION);
            s += std::string(strText) + "[" + Shape(pSub) + "]";
        } else if (pMenu->GetMenuItemID(int(i)) == 0) {
            s += "-";
        } else {
            s += std::to_string(pMenu->GetMenuItemID(int(i)));
        }
    }
    return s;
}

// Handles the menu's commands, so that their items are enabled.
class OwnerDlg : public CDialog
{
public:
    afx_msg void OnMenuCommand(UINT) {}
    DECLARE_MESSAGE_MAP()
};

// The range includes both ends, so this single entry covers all four commands of the script. An
// item added with an id outside it would have no handler here.
BEGIN_MESSAGE_MAP(OwnerDlg, CDialog)
    ON_COMMAND_RANGE(9311, 9314, OnMenuCommand)
END_MESSAGE_MAP()

class GContextMenuTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("contextmenu", kMenuScript);
        // The driver's queued answers and the usage counts belong to the process, not to the
        // fixture, so both are cleared before a test runs.
        CKvMenuDriver::Reset();
        vResetContextMenuUsage();
        ASSERT_TRUE(m_owner.Create(9302));
    }
    void TearDown() override
    {
        // The list is fetched before Reset. The message after << is evaluated only when the check
        // fails, so front() is not called on an empty vector.
        std::vector<std::string> unexpected = CKvMenuDriver::Unexpected();
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        CKvMenuDriver::Reset();
        m_owner.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    OwnerDlg m_owner;
};

TEST_F(GContextMenuTest, TheShownPopupKeepsTheResourceNestingAndReturnsTheChoice)
{
    // The main frame's current popup is the menu while it is shown.
    CMainFrame frame;
    // The frame is a local object, so the application's main window pointer has to be put back
    // before the test ends, or it would point at a destroyed frame.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &frame;
    CGContextMenu menu(9301);
    std::string strShape;
    bool bOpenWhileShown = false;
    // The answer is queued before nTrack, which runs it while the popup is open. Its return value
    // plays the user's choice: 9313 sits two submenus down and still comes back as the plain
    // command id.
    CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
        strShape = Shape(pPopup);
        bOpenWhileShown = frame.m_pTrackedMenu == &menu && pGetTrackedMenu() == &menu;
        return UINT(9313);
    });
    EXPECT_EQ(menu.nTrack(&m_owner, TPM_RETURNCMD), 9313);
    EXPECT_EQ(strShape, "9311 - &More[9312 &Deeper[9313]] 9314");
    EXPECT_TRUE(bOpenWhileShown);
    EXPECT_EQ(frame.m_pTrackedMenu, nullptr);
    AfxGetApp()->m_pMainWnd = pOldMain;
    EXPECT_TRUE(menu.bIsOwnerDrawn());
    // The menu can be shown again; it is rebuilt, not appended to.
    CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
        strShape = Shape(pPopup);
        // 0 stands for a popup closed without a choice, and nTrack hands it on as it is.
        return UINT(0);
    });
    EXPECT_EQ(menu.nTrack(&m_owner, TPM_RETURNCMD), 0);
    EXPECT_EQ(strShape, "9311 - &More[9312 &Deeper[9313]] 9314");
}

TEST_F(GContextMenuTest, AMissingResourceShowsNothing)
{
    // The script has no menu 9399. The result is the same 0 as for a popup closed without a
    // choice, so a caller cannot tell the two cases apart.
    CGContextMenu menu(9399);
    EXPECT_EQ(menu.nTrack(&m_owner, TPM_RETURNCMD), 0);
}

TEST_F(GContextMenuTest, AGivenPointWinsOverTheCursor)
{
    ::SetCursorPos(300, 200);
    CGContextMenu menu(9301);
    POINT ptCursor {};
    ::GetCursorPos(&ptCursor);
    // The default has to be checked first: once vSetPoint has run, the cursor no longer counts for
    // this menu.
    EXPECT_EQ(menu.ptGetTrackPoint(), CPoint(ptCursor.x, ptCursor.y));
    menu.vSetPoint(15, 25);
    EXPECT_EQ(menu.ptGetTrackPoint(), CPoint(15, 25));
}

TEST_F(GContextMenuTest, SeparatorCleanUpsLeaveOnlySeparatorsBetweenItems)
{
    CGMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendODMenu(nullptr, MF_SEPARATOR);
    menu.AppendODMenu("A", MF_OWNERDRAW, 1);
    menu.AppendODMenu(nullptr, MF_SEPARATOR);
    menu.AppendODMenu(nullptr, MF_SEPARATOR);
    menu.AppendODMenu("B", MF_OWNERDRAW, 2);
    BCMenu* pSub = menu.AppendODPopupMenu("Sub");  // a submenu is no separator
    pSub->AppendODMenu(nullptr, MF_SEPARATOR);
    menu.AppendODMenu(nullptr, MF_SEPARATOR);
    // The menu starts as "- 1 - - 2 Sub[-] -". The double separator goes first, then the leading
    // one, then the trailing one, which gives "1 - 2 Sub[-]". The separator inside Sub stays, so
    // the clean-ups work on one level only.
    menu.vRemoveDoubleSeparators();
    menu.vRemoveLeadingSeparators();
    menu.vRemoveTrailingSeparators(1);
    EXPECT_EQ(Shape(&menu), "1 - 2 Sub[-]");

    // Counting from further in leaves the last items alone.
    menu.AppendODMenu(nullptr, MF_SEPARATOR);
    menu.AppendODMenu("C", MF_OWNERDRAW, 3);
    // The menu now reads "1 - 2 Sub[-] - 3". The second place from the end is the separator before
    // 3, so that one goes and 3 stays.
    menu.vRemoveTrailingSeparators(2);
    EXPECT_EQ(Shape(&menu), "1 - 2 Sub[-] 3");
}

TEST_F(GContextMenuTest, UsageCountsAreReadOnceAndGoWithTheReset)
{
    EXPECT_FALSE(bHasIntelligentMenus());
    WriteAppIni("[IntelligentMenus]\r\nMenuID_9311=4\r\n");
    EXPECT_TRUE(bHasIntelligentMenus());
    CGContextMenu menu(9301);
    CKvMenuDriver::AnswerPopupMenu(UINT(0));
    menu.nTrack(&m_owner, TPM_RETURNCMD);
    // Only the top-level commands reach the scratch popup.
    EXPECT_EQ(Shape(&menu.m_scratch), "9311 9314");
    WriteAppIni("[IntelligentMenus]\r\nMenuID_9311=9\r\n");
    EXPECT_EQ(nGetMenuUsageCount(9311), 4);  // cached for the process
    // The reset drops more than the cached 4. The ini file held a count of 9 just before, yet
    // afterwards the section counts as absent and the usage is 0, not 9.
    vResetContextMenuUsage();
    EXPECT_FALSE(bHasIntelligentMenus());
    EXPECT_EQ(nGetMenuUsageCount(9311), 0);
}

} // namespace
