// The View menu's toolbar commands and the object-type popup of the frame.
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "walls/RWall.h"
#include "drawing/RLine.h"
#include "core/RSelAr.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"

namespace framemenustest
{
class FrameMenus : public RuntimeDrivesTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pDoc->bViewerFile = 1;
        ASSERT_NE(pOpenPlanWindow(m_pMain, m_pDoc), nullptr);
    }
    void TearDown() override
    {
        AfxPumpPendingMessages();
        vCloseFrame();
        RuntimeDrivesTest::TearDown();
    }
    void vCloseFrame()
    {
        if (m_pMain == nullptr)
            return;
        vDropCommands(*m_pMain);
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        m_pMain = nullptr;
        AfxPumpPendingMessages();
    }
    CTestCmdUI Update(UINT nID)
    {
        CTestCmdUI ui;
        ui.m_nID = nID;
        ui.DoUpdate(m_pMain, TRUE);
        return ui;
    }
    void vSend(UINT nID) { m_pMain->SendMessage(WM_COMMAND, nID, 0); }
};

TEST_F(FrameMenus, TheStandardToolbarCommandTogglesItAndTheOthersChangeNothing)
{
    CToolBar* pStandard = &m_pMain->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD];
    ASSERT_NE(pStandard->GetSafeHwnd(), nullptr);
    const bool bShown = (pStandard->GetStyle() & WS_VISIBLE) != 0;
    EXPECT_EQ(Update(32930).m_nCheck, bShown ? 1 : 0);
    vSend(32930);
    EXPECT_EQ((pStandard->GetStyle() & WS_VISIBLE) != 0, !bShown);
    EXPECT_EQ(Update(32930).m_nCheck, bShown ? 0 : 1);
    vSend(32930);
    EXPECT_EQ((pStandard->GetStyle() & WS_VISIBLE) != 0, bShown);

    // The commands without a toolbar of their own stay enabled and
    // unchecked and show or hide no toolbar.
    std::vector<bool> aShown;
    for (CToolBar& bar : m_pMain->m_wndToolBars)
        aShown.push_back(bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0);
    for (UINT nID : {33188u, 33035u, 33036u, 33230u, 33329u, 33344u, 33244u, 33037u, 32940u, 33218u, 33027u, 33030u,
                     33133u, 32993u, 33174u, 33266u})
    {
        SCOPED_TRACE(nID);
        vSend(nID);
        const CTestCmdUI ui = Update(nID);
        EXPECT_TRUE(ui.m_bEnabled);
        EXPECT_EQ(ui.m_nCheck, -1);
        size_t i = 0;
        for (CToolBar& bar : m_pMain->m_wndToolBars)
            EXPECT_EQ(bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0, aShown[i++]) << i;
    }
}

TEST_F(FrameMenus, ATypeOfThePopupSetsTheFilterAndPostsThePopupsCommandAgain)
{
    // A command of the drawing range shows that the popup's command came.
    m_pMain->m_nTypeCommand = 33123;
    // Chosen directly: the menu offers an entry only while its update
    // enables it, which needs an object of the type in the selection.
    m_pMain->OnChooseObjectType(33200);
    EXPECT_EQ(m_pMain->m_nTypeFilter, 4);
    AfxPumpPendingMessages();
    ASSERT_NE(m_pMain->m_pCommand, nullptr);
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 33123u);

    m_pMain->m_nTypeCommand = 33124;
    vSend(32817);
    EXPECT_EQ(m_pMain->m_nTypeFilter, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 33124u);

    // "3D drawing object" is in the popup but names no type of the table.
    m_pMain->m_nTypeFilter = 7;
    m_pMain->m_nTypeCommand = 33109;
    vSend(33271);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->m_nTypeFilter, 7);
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 33124u);
    m_pMain->OnChooseObjectType(33390);
    EXPECT_EQ(m_pMain->m_nTypeFilter, 97);
}

TEST_F(FrameMenus, ATrackedPopupMarksTheMenuBusy)
{
    m_pMain->m_bMenuBusy = 0;
    m_pMain->SendMessage(WM_ENTERMENULOOP, FALSE, 0);
    EXPECT_EQ(m_pMain->m_bMenuBusy, 0);
    m_pMain->SendMessage(WM_ENTERMENULOOP, TRUE, 0);
    EXPECT_EQ(m_pMain->m_bMenuBusy, 1);
}

TEST_F(FrameMenus, TheMenusAreBuiltFromTheirResourcesAndGiveTheCommandTexts)
{
    // Plain functions, not member pointers in a braced list: GCC 12's
    // dynamic-type check of such a loop reads a stack slot it never wrote.
    const struct
    {
        HMENU (*pfnBuild)(CMainFrame&);
        UINT nPopups;
        const char* pszFirst;
    } aCases[] = {
        {[](CMainFrame& frame) { return frame.hBuildDocMenu(); }, 13, "&File"},
        {[](CMainFrame& frame) { return frame.hBuildDefaultMenu(); }, 3, "&File"},
        {[](CMainFrame& frame) { return frame.hBuild3DMenu(); }, 4, "&File"},
    };
    for (const auto& c : aCases)
    {
        const HMENU h = c.pfnBuild(*m_pMain);
        ASSERT_NE(h, nullptr);
        CMenu* pMenu = CMenu::FromHandle(h);
        EXPECT_EQ(pMenu->GetMenuItemCount(), c.nPopups);
        CString strFirst;
        pMenu->GetMenuString(0, strFirst, MF_BYPOSITION);
        EXPECT_EQ(strFirst, c.pszFirst);
        ::DestroyMenu(h);
    }
    EXPECT_TRUE(m_pMain->m_menuDoc2D.bIsOwnerDrawn());
    EXPECT_FALSE(m_pMain->m_menuDoc2D.bHasItem(33200));
    EXPECT_TRUE(m_pMain->m_menuDoc2D.bHasItem(32856));
    // "Draw 3D drawing object" places them one at a time; the other command
    // that does the same has no menu item.
    for (UINT nMenu : {129u, 3071u})
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(nMenu)) << nMenu;
        CString strText;
        EXPECT_GT(menu.GetMenuString(33121, strText, MF_BYCOMMAND), 0) << nMenu;
        EXPECT_EQ(menu.GetMenuString(33242, strText, MF_BYCOMMAND), 0) << nMenu;
    }
    // Dialog titles come from the main menu's texts.
    EXPECT_EQ(strGetCommandText(920, 0, 0), "Settings drawing objects");
    EXPECT_EQ(strGetCommandText(57600, 1, 0), "New ?");
}

TEST_F(FrameMenus, MenuItemsShowTheImageOfTheirToolbarButton)
{
    const HMENU h = m_pMain->hBuildDocMenu();
    ASSERT_NE(h, nullptr);
    CMenu* pFile = CMenu::FromHandle(h)->GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    const auto hImage = [](CMenu* pMenu, UINT nID) {
        MENUITEMINFO mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_BITMAP;
        return ::GetMenuItemInfo(pMenu->m_hMenu, nID, FALSE, &mii) ? mii.hbmpItem : nullptr;
    };
    // "Save" is a button of the Standard toolbar; "Save as" is on none.
    const HBITMAP hSave = hImage(pFile, 57603);
    ASSERT_NE(hSave, nullptr);
    BITMAP bm{};
    ASSERT_NE(::GetObject(hSave, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 15);
    EXPECT_EQ(hImage(pFile, 57604), nullptr);
    EXPECT_NE(hImage(pFile, 57600), hSave) << "each button its own image";

    // An item the popup gains later has its image when the popup opens.
    pFile->AppendMenu(MF_STRING, 57603, "&Save");
    const UINT nLast = pFile->GetMenuItemCount() - 1;
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_BITMAP;
    ASSERT_TRUE(::GetMenuItemInfo(pFile->m_hMenu, nLast, TRUE, &mii));
    EXPECT_EQ(mii.hbmpItem, nullptr);
    m_pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, MAKELPARAM(0, 0));
    ASSERT_TRUE(::GetMenuItemInfo(pFile->m_hMenu, nLast, TRUE, &mii));
    EXPECT_EQ(mii.hbmpItem, hSave);
    ::DestroyMenu(h);
}

TEST_F(FrameMenus, TheToolbarImagesGoWithTheMainWindowsMenus)
{
    const HMENU h = m_pMain->hBuildDocMenu();
    ASSERT_NE(h, nullptr);
    MENUITEMINFO mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_BITMAP;
    ASSERT_TRUE(::GetMenuItemInfo(CMenu::FromHandle(h)->GetSubMenu(0)->m_hMenu, 57603, FALSE, &mii));
    const HBITMAP hSave = mii.hbmpItem;
    BITMAP bm{};
    ASSERT_NE(::GetObject(hSave, sizeof bm, &bm), 0);
    ::DestroyMenu(h);
    EXPECT_NE(::GetObject(hSave, sizeof bm, &bm), 0) << "the window's menus still show it";
    vCloseFrame();
    EXPECT_EQ(::GetObject(hSave, sizeof bm, &bm), 0) << "no menu is left to show it";
}

TEST_F(FrameMenus, TheObjectPopupKeepsItsFirstTenItems)
{
    const HMENU h = m_pMain->hBuildDocMenu();
    ASSERT_NE(h, nullptr);
    CMenu* pObject = CMenu::FromHandle(h)->GetSubMenu(2);
    ASSERT_NE(pObject, nullptr);
    ASSERT_EQ(pObject->GetMenuItemID(0), 32771u);
    EXPECT_EQ(pObject->GetMenuItemCount(), 10u);
    pObject->AppendMenu(MF_STRING, 32773, "&Delete");
    pObject->AppendMenu(MF_STRING, 32776, "&Copy");
    m_pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)pObject->m_hMenu, MAKELPARAM(2, 0));
    EXPECT_EQ(pObject->GetMenuItemCount(), 10u);
    ::DestroyMenu(h);
}

// The menu bar's Object popup keeps its own items and gains those the
// selection allows; what it has of its own (Properties, the drawing order)
// shows once, also where a selection of several kinds gives a submenu per
// command.
TEST_F(FrameMenus, TheObjectPopupShowsItsOwnItemsOnceBesideTheSelectionsItems)
{
    const HMENU h = m_pMain->hBuildDocMenu();
    ASSERT_NE(h, nullptr);
    CMenu* pObject = CMenu::FromHandle(h)->GetSubMenu(2);
    ASSERT_NE(pObject, nullptr);
    ASSERT_EQ(pObject->GetMenuItemID(0), 32771u);
    CRWall wall;
    CRLine line;
    struct SCase
    {
        const char* pszWhat;
        std::vector<CRObject*> aSelected;
    } aCases[] = {
        {"a wall", {&wall}},
        {"a line", {&line}},
        {"a wall and a line", {&wall, &line}},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        m_pDoc->pGetSelection()->RemoveAll();
        for (CRObject* p : c.aSelected)
            m_pDoc->pGetSelection()->Add(p);
        m_pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)pObject->m_hMenu, MAKELPARAM(2, 0));
        ASSERT_GT(pObject->GetMenuItemCount(), 10u) << "the selection's items follow";
        for (UINT nOwn : {32816u, 33078u, 33079u})
        {
            int nShown = 0;
            for (int i = 0; i < int(pObject->GetMenuItemCount()); ++i)
            {
                UINT nID = pObject->GetMenuItemID(i);
                if (nID == UINT(-1) && i < m_pMain->m_aMenuCommands.GetSize())
                    nID = m_pMain->m_aMenuCommands[i];
                nShown += nID == nOwn ? 1 : 0;
            }
            EXPECT_EQ(nShown, 1) << nOwn;
        }
        ASSERT_EQ(m_pMain->m_aMenuCommands.GetSize(), INT_PTR(pObject->GetMenuItemCount()))
            << "one command per item";
    }
    m_pDoc->pGetSelection()->RemoveAll();
    ::DestroyMenu(h);
}

TEST_F(FrameMenus, ATypeEntryNeedsTheCommandForItsTypeAndAnObjectOfIt)
{
    CRWall wall;
    m_pDoc->pGetSelection()->Add(&wall);
    m_pMain->m_nTypeCommand = 32773;
    EXPECT_TRUE(Update(33198).m_bEnabled);   // walls
    EXPECT_FALSE(Update(33200).m_bEnabled);  // trusses: none selected
    m_pDoc->pGetSelection()->RemoveAll();
    EXPECT_FALSE(Update(33198).m_bEnabled);
}


// The project's signatures and the marks of the selected trusses are chosen
// in submenus named after the mark, in the menu of the plan window and in
// the main menu alike, and each item reaches the frame's own handler.
TEST_F(FrameMenus, TheDesignStateItemsSitInTheirSubmenusAndReachTheFrame)
{
    const struct
    {
        const char* pszMenu;
        const char* pszSubmenu;
        UINT nID;
        const char* pszText;
    } aCases[] = {
        {"&Truss", "Supervised", 943, "Yes"}, {"&Truss", "Supervised", 944, "No"},
        {"&Truss", "Designed", 984, "Yes"},   {"&Settings", "Supervised", 941, "Yes"},
        {"&Settings", "Supervised", 942, "No"}, {"&Settings", "Designed", 989, "Yes"},
    };
    const auto pPopupNamed = [](CMenu* pMenu, const char* pszText) -> CMenu* {
        for (UINT i = 0; pMenu != nullptr && i < pMenu->GetMenuItemCount(); ++i) {
            CString str;
            pMenu->GetMenuString(i, str, MF_BYPOSITION);
            if (str == pszText)
                return pMenu->GetSubMenu(int(i));
        }
        return nullptr;
    };
    for (UINT nMenu : {129u, 3071u}) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(nMenu)) << nMenu;
        for (const auto& c : aCases) {
            SCOPED_TRACE(testing::Message() << nMenu << " " << c.pszMenu << ">" << c.pszSubmenu << ">" << c.nID);
            CMenu* pSub = pPopupNamed(pPopupNamed(&menu, c.pszMenu), c.pszSubmenu);
            ASSERT_NE(pSub, nullptr);
            CString strText;
            EXPECT_GT(pSub->GetMenuString(c.nID, strText, MF_BYCOMMAND), 0);
            EXPECT_EQ(strText, c.pszText);
            // Without a signed-in user the frame's update handler greys it.
            const CTestCmdUI ui = Update(c.nID);
            EXPECT_TRUE(ui.m_bEnableChanged);
            EXPECT_FALSE(ui.m_bEnabled);
        }
    }
}

// The approval table takes the report names again when the main window
// opens a popup at index 1 of a saved project's menu, and when the print
// wizard opens; other popups and an unsaved project leave it as it is.
TEST_F(FrameMenus, TheApprovalTableIsRefreshedByAPopupAtIndexOneOfASavedProjectAndByThePrintWizard)
{
    static const char* const kScript = R"(
strings
  32879 "A stale name"
end
)";
    char err[256] = {};
    HINSTANCE hScript = KvLoadResourceScript("approvalrefresh", kScript, err, sizeof(err));
    ASSERT_NE(hScript, nullptr) << err;
    const HINSTANCE hLibrary = AfxGetResourceHandle();
    CString strReal;
    ASSERT_TRUE(strReal.LoadString(32879));
    ASSERT_NE(strReal, CString("A stale name"));
    auto vMakeStale = [&] {
        AfxSetResourceHandle(hScript);
        GetApprovedReports().vFill();
        AfxSetResourceHandle(hLibrary);
    };
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 57603, "&Save");
    const struct
    {
        const char* pszPath;
        UINT nIndex;
        bool bRefreshed;
    } aCases[] = {
        {"", 1, false},
        {"D:\\jobs\\house\\house.kqp", 0, false},
        {"D:\\jobs\\house\\house.kqp", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.pszPath << " at " << c.nIndex);
        if (*c.pszPath != 0)
            m_pDoc->SetPathName(c.pszPath, FALSE);
        vMakeStale();
        m_pMain->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup.m_hMenu, MAKELPARAM(c.nIndex, 0));
        EXPECT_EQ(GetApprovedReports().GetAt(0).m_strName, c.bRefreshed ? strReal : CString("A stale name"));
    }

    vMakeStale();
    CKvTestDriver::AnswerDialog(3041, [](CKvDialogScript& s) { s.Cancel(); });
    vSend(3050);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u) << "the print wizard";
    EXPECT_EQ(GetApprovedReports().GetAt(0).m_strName, strReal);
    popup.DestroyMenu();
    FreeLibrary(hScript);
}

} // namespace framemenustest
