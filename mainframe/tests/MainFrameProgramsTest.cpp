// The configured outside programs in the File menu: their names, their
// entries in the "External program" submenu and their icons.
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "dialogs/ExecPropDlg.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/WinProfile.h"
#include "runtime/QuoteLists.h"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace frameprogramstest
{
// Checks the configured programs through a real frame window with menu 3071 attached. The programs
// live in the static list CMainFrame::m_aExecProgs, which the names, button tips, submenu entries
// and toolbar icons are all drawn from. A test first replaces that list with entries made by Prog,
// then calls vBuildProgramMenu if it looks at the submenu or the icon strip, or sends the frame a
// message as Windows would. The web-site test at the end uses two profile files instead of the
// list.
CRExecProg Prog(const char* pszLabel, const char* pszCommand)
{
    CRExecProg prog;
    prog.m_strLabel = pszLabel;
    prog.m_strCommandLine = pszCommand;
    return prog;
}

class FramePrograms : public RuntimeDrivesTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CMenu m_menu;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pMain = new CMainFrame;
        // Without stored programs the list holds five empty slots once the frame is up, so tests
        // assign their own programs after this point.
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
        ASSERT_TRUE(m_menu.LoadMenu(3071));
        m_pMain->SetMenu(&m_menu);
    }
    void TearDown() override
    {
        // The list is static and outlives the frame, so entries left here would carry over into
        // the next test.
        CMainFrame::m_aExecProgs.clear();
        // Destroying a window also destroys the menu attached to it. Detaching m_menu first leaves
        // it to be destroyed once, by the next line.
        m_pMain->SetMenu(nullptr);
        m_menu.DestroyMenu();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        CKvTestDriver::Uninstall();
        RuntimeDrivesTest::TearDown();
    }
    // Finds the submenu by the settings command it contains, not by its text or position, so the
    // search still works after program entries are put in front. Returns nullptr when no submenu
    // of the first popup has that command.
    CMenu* pProgramsPopup()
    {
        CMenu* pFile = m_menu.GetSubMenu(0);
        for (UINT i = 0; pFile != nullptr && i < pFile->GetMenuItemCount(); ++i)
            if (CMenu* pSub = pFile->GetSubMenu(int(i)))
                for (UINT k = 0; k < pSub->GetMenuItemCount(); ++k)
                    if (pSub->GetMenuItemID(int(k)) == CMainFrame::ID_PROGRAM_SETTINGS)
                        return pSub;
        return nullptr;
    }
    // "<id> <text>" per entry.
    std::vector<std::string> Entries(CMenu* pPopup)
    {
        std::vector<std::string> entries;
        for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i) {
            CString strText;
            pPopup->GetMenuString(i, strText, MF_BYPOSITION);
            entries.push_back(std::to_string(pPopup->GetMenuItemID(int(i))) + " " + std::string(strText));
        }
        return entries;
    }
    // The colour at (x, y) of the programs toolbar's icon strip.
    COLORREF StripPixel(int x, int y)
    {
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing strip is
        // only recorded as a failure.
        HBITMAP hStrip = m_pMain->m_wndToolBars[16].GetBitmap();
        EXPECT_NE(hStrip, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = dc.SelectObject(hStrip);
        const COLORREF cr = dc.GetPixel(x, y);
        // The strip belongs to the toolbar and can be selected into only one DC at a time, so it
        // is released before this DC goes away; the icon test calls this function hundreds of
        // times.
        dc.SelectObject(hOld);
        return cr;
    }
};

TEST_F(FramePrograms, AFrameStartedWithoutStoredProgramsOffersFiveSlotsToFill)
{
    ASSERT_EQ(CMainFrame::m_aExecProgs.size(), 5u) << "the settings dialog edits only the slots the list holds";
    for (const CRExecProg& prog : CMainFrame::m_aExecProgs)
        EXPECT_TRUE(prog.m_strLabel.IsEmpty() && prog.m_strCommandLine.IsEmpty());
}

TEST_F(FramePrograms, NamesFallBackFromTheLabelToTheCommandToANumber)
{
    CMainFrame::m_aExecProgs = {Prog("", "C:\\tools\\calc.exe"), Prog("Viewer", "D:\\v.exe %f"), Prog("", "")};
    // The index is the command less 33176, so 33175 gives -1 and 33178 gives 2. The number in a
    // fallback name is one higher: 33180 has index 4 and becomes "Program 5", although the list
    // holds only three entries.
    EXPECT_EQ(nGetProgramIndex(33175), -1);
    EXPECT_EQ(nGetProgramIndex(33178), 2);
    EXPECT_STREQ(strGetProgramName(33176), "C:\\tools\\calc.exe");
    EXPECT_STREQ(strGetProgramName(33177), "Viewer");
    EXPECT_STREQ(strGetProgramName(33178), "Program 3");
    EXPECT_STREQ(strGetProgramName(33180), "Program 5");
    // The argument counts from 1, unlike the index: 2 belongs to command 33177. The leading tab
    // puts the shortcut in the menu's right-hand column.
    EXPECT_STREQ(strGetProgramShortcut(2), "\tCtrl+Shift+2");
}

// A toolbar holding program buttons asks its frame for their tips: each
// program is named as in the menu, a long name as far as the tip holds it;
// any other button keeps its command's own tip.
TEST_F(FramePrograms, AProgramButtonsTipIsTheProgramsName)
{
    const CString strLong(std::string(100, 'n').c_str());
    CMainFrame::m_aExecProgs = {Prog("Calc", "calc.exe"), Prog("", "D:\\v.exe %f"), Prog("", ""), Prog(strLong, "x")};
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(m_pMain));
    // 33178 has neither label nor command and 33175 lies just below the first program, so both get
    // a numbered name. 33179 carries the long label, and 943 is no program command.
    const UINT ids[] = {33176, 33177, 33178, 33175, 33179, 943};
    bar.SetButtons(ids, int(std::size(ids)));
    const char* apszTips[] = {"Calc", "D:\\v.exe %f", "Program 3", "Program 0"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(bar.AskToolTipText(i), apszTips[i]) << ids[i];
    // The szText buffer of a tip request holds 80 characters with the terminating null, so 79 of
    // the 100 remain.
    EXPECT_STREQ(bar.AskToolTipText(4), strLong.Left(79));
    EXPECT_FALSE(bar.GetToolTipText(5).IsEmpty()) << "the supervised-on button has a tip of its own";
    EXPECT_STREQ(bar.AskToolTipText(5), bar.GetToolTipText(5));
}

// The tip window that asks for a program's name comes to the top where it
// stands, and the window the user works in stays active.
TEST_F(FramePrograms, AProgramsTipWindowIsRaisedWithoutMovingOrActivating)
{
    CMainFrame::m_aExecProgs = {Prog("Calc", "calc.exe")};
    m_pMain->ShowWindow(SW_SHOW);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(m_pMain));
    ::SetWindowPos(tip.m_hWnd, nullptr, 100, 100, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CWnd cover;
    // The cover spans 80 to 300 by 80 to 200 and so encloses the tip placed at 100, 100.
    ASSERT_TRUE(cover.CreateEx(0, AfxRegisterWndClass(0), "cover", WS_POPUP | WS_VISIBLE, CRect(80, 80, 300, 200),
                               nullptr, 0));
    CRect rcTip;
    tip.GetWindowRect(&rcTip);
    // Proves that the tip really is hidden at its centre; otherwise the same check after the
    // request would pass without any raising.
    ASSERT_EQ(::WindowFromPoint(rcTip.CenterPoint()), cover.m_hWnd);
    const HWND hActive = ::GetActiveWindow();

    // Builds by hand the request a tip control sends: hwndFrom names the window to raise and
    // idFrom the command whose name is wanted. The frame writes its answer into szText of this
    // same structure.
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = tip.m_hWnd;
    info.hdr.idFrom = 33176;
    info.hdr.code = TTN_NEEDTEXT;
    m_pMain->SendMessage(WM_NOTIFY, 33176, LPARAM(&info));
    EXPECT_STREQ(info.szText, "Calc");
    CRect rcAfter;
    tip.GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter, rcTip);
    EXPECT_EQ(::WindowFromPoint(rcTip.CenterPoint()), tip.m_hWnd);
    EXPECT_EQ(::GetActiveWindow(), hActive);
    cover.DestroyWindow();
    tip.DestroyWindow();
}

TEST_F(FramePrograms, TheSubmenuListsEachProgramOnceBeforeItsSettingsEntry)
{
    CMenu* pPopup = pProgramsPopup();
    ASSERT_NE(pPopup, nullptr);
    CMainFrame::m_aExecProgs = {Prog("Calc", "calc.exe"), Prog("", "D:\\v.exe %f")};
    m_pMain->vBuildProgramMenu();
    // The second build must replace the entries of the first, not add to them, and keep the
    // settings entry last.
    m_pMain->vBuildProgramMenu();
    EXPECT_EQ(Entries(pPopup), (std::vector<std::string>{"33176 Calc\tCtrl+Shift+1", "33177 D:\\v.exe %f\tCtrl+Shift+2",
                                                         "33182 Settings program..."}));
    // A program taken out of the list leaves the menu with the next build.
    CMainFrame::m_aExecProgs.pop_back();
    m_pMain->vBuildProgramMenu();
    EXPECT_EQ(Entries(pPopup), (std::vector<std::string>{"33176 Calc\tCtrl+Shift+1", "33182 Settings program..."}));
}

TEST_F(FramePrograms, AnEntryIsEnabledOnlyForAProgramWithACommand)
{
    CMainFrame::m_aExecProgs = {Prog("Calc", "calc.exe"), Prog("Empty", "")};
    // 33177 has a slot but no command line, 33175 lies below the first program and 33178 beyond
    // the two in the list, so only 33176 is enabled.
    for (const auto& [nID, bEnabled] : {std::pair{33175u, false}, {33176u, true}, {33177u, false}, {33178u, false}}) {
        CTestCmdUI ui;
        ui.m_nID = nID;
        ui.DoUpdate(m_pMain, TRUE);
        EXPECT_EQ(bool(ui.m_bEnabled), bEnabled) << nID;
    }
}

TEST_F(FramePrograms, AProgramWithoutIconsShowsTheIconOfItsFileKind)
{
    // Only this file is created, so the first program's path leads nowhere while the second one's
    // exists.
    WriteHostFile(DrivePath("d/tools/notes.txt"), "no icons in here");
    CMainFrame::m_aExecProgs = {Prog("Missing", "D:\\tools\\gone.exe"), Prog("Notes", "D:\\tools\\notes.txt")};
    m_pMain->vBuildProgramMenu();
    // The fifth slot has no program: it shows the strip as the resource has it.
    const COLORREF crFace = StripPixel(72, 8) & 0xFFFFFF;
    // The missing program leaves its place so; the text file's slot shows
    // the generic file icon.
    bool bMissingDrawn = false, bNotesDrawn = false;
    // Each slot is 16 pixels wide: the missing program has x 0 to 15, the notes 16 to 31, and the
    // fifth slot 64 to 79, where the reference pixel at 72 was taken. A single differing pixel
    // counts as a drawn icon, so the first slot must match the reference colour throughout.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bMissingDrawn = bMissingDrawn || (StripPixel(x, y) & 0xFFFFFF) != crFace;
            bNotesDrawn = bNotesDrawn || (StripPixel(16 + x, y) & 0xFFFFFF) != crFace;
        }
    EXPECT_FALSE(bMissingDrawn);
    EXPECT_TRUE(bNotesDrawn);
}

TEST_F(FramePrograms, SettingsProgramSavesTheListAndRebuildsTheMenu)
{
    CMainFrame::m_aExecProgs = {Prog("Old", "old.exe")};
    // The answer is queued beforehand because the command returns only after the dialog has
    // closed. It changes the label alone, so the old command line must survive.
    CKvTestDriver::AnswerDialog(611, [](CKvDialogScript& s) {
        s.SetText(1180, "New");
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, CMainFrame::ID_PROGRAM_SETTINGS, 0);
    ASSERT_EQ(CMainFrame::m_aExecProgs.size(), 1u);
    EXPECT_STREQ(CMainFrame::m_aExecProgs[0].m_strLabel, "New");
    // A program is stored as label and command line joined by a bar, under a key that counts from
    // 1.
    EXPECT_STREQ(AppIniValue("ExtProgs", "Prog_1"), "New|old.exe");
    // The test never calls vBuildProgramMenu itself, so the new entry shows that the command
    // rebuilt the menu.
    EXPECT_EQ(Entries(pProgramsPopup()).front(), "33176 New\tCtrl+Shift+1");
}
} // namespace frameprogramstest

namespace frameprogramstest
{
// The installation's two web-site lists give their entries the commands
// 847 on and 867 on; the frame opens the entry's address on the desktop.
TEST_F(FramePrograms, AnEntryOfTheWebSiteListsOpensItsAddress)
{
    const std::filesystem::path bin = m_root / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path args = m_root / "xdg-open.args";
    // A fake xdg-open writes its arguments, one per line, to a file the test can read.
    WriteHostFile(bin / "xdg-open", "#!/bin/sh\n" + KvShPrintsWholeTo("printf '%s\\n' \"$@\"", args));
    ::chmod((bin / "xdg-open").c_str(), 0755);
    // PATH names only this folder, so the desktop's own opener is not found and no browser starts.
    CKvScopedEnv path("PATH", bin.string());
    for (const bool bSecond : {false, true})
    {
        const CString strFile = strGetWebsiteFile(bSecond);
        // WritePrivateProfileString creates a missing file but not a missing folder.
        vCreateFolder(strFile.Left(strFile.ReverseFind('\\')));
        const CString strList = bSecond ? "two" : "one";
        for (int n = 1; n <= 2; ++n)
        {
            CString strKey, strValue;
            strKey.Format("Site_%d", n);
            // The address holds the list's name and the entry's number, so the recorded text tells
            // exactly which entry was opened.
            strValue.Format("https://example.com/%s-%d", (LPCTSTR)strList, n);
            ASSERT_TRUE(WritePrivateProfileString("Sites", strKey, strValue, strFile));
            strKey.Format("Desc_%d", n);
            ASSERT_TRUE(WritePrivateProfileString("Sites", strKey, "Site", strFile));
        }
    }
    const struct
    {
        UINT nCommand;
        const char* pszOpened; // nullptr: nothing is opened
    } aCases[] = {
        {848, "https://example.com/one-2"},
        {867, "https://example.com/two-1"},
        {849, nullptr}, // the first list has two entries
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nCommand);
        // A record left by the previous case would end the wait at once and be taken for this
        // case's result.
        std::filesystem::remove(args);
        m_pMain->SendMessage(WM_COMMAND, c.nCommand, 0);
        // The opener runs as a process of its own, so its record may appear after SendMessage
        // returns. The wait lasts at most 500 times 20 ms, or 10 seconds.
        for (int i = 0; i < 500 && c.pszOpened != nullptr && !std::filesystem::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (c.pszOpened == nullptr)
        {
            // That nothing happens cannot be waited for, so an opener started by mistake gets 200
            // ms to leave its record.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(std::filesystem::exists(args));
        }
        else
            EXPECT_EQ(ReadHostFile(args), std::string(c.pszOpened) + "\n");
    }
}
} // namespace frameprogramstest
