// Finding projects of a folder tree by their job texts, as a user does it:
// File > Search project..., a folder typed in, Search, a found project
// chosen in the list and taken with Return.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/KapView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace searchscenario
{
enum : int
{
    DLG_SEARCH = 3078,
    FOLDER = 3081,
    FILE_NAME = 3079,
    FILE_TYPE = 1111,
    KEYWORDS = 2072,
    SEARCH = 3080,
    RESULTS = 2070,
    STATUS = 1210,
};

// Name and folder of every row, asked on the program's thread.
std::vector<std::string> aRows(HWND hDlg)
{
    std::vector<std::string> a;
    auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(hDlg, RESULTS)));
    for (int i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
        a.push_back(std::string(pList->GetItemText(i, 0)) + " in " + std::string(pList->GetItemText(i, 1)));
    std::sort(a.begin(), a.end());
    return a;
}

void vSearch(CKvScenario& s, HWND hDlg, LPCTSTR lpszKeywords)
{
    // A new user's keyword field is empty.
    if (*lpszKeywords != 0)
        s.TypeInto(hDlg, KEYWORDS, lpszKeywords);
    // The status line of the search before tells its own count and time.
    const CString strBefore = s.GetControlText(hDlg, STATUS);
    s.ClickControl(hDlg, SEARCH);
    s.WaitUntil(
        [hDlg, strBefore] {
            char sz[256] = {};
            ::GetDlgItemText(hDlg, STATUS, sz, sizeof sz);
            return strBefore != sz && std::string(sz).find("projects were found") != std::string::npos;
        },
        "the search has ended");
}
} // namespace searchscenario

TEST(Projects, ASearchByJobTextListsTheProjectsOfAFolderTreeAndReturnTakesTheChosenOne)
{
    namespace sc = searchscenario;
    const std::filesystem::path gable = pathSamplePackage("gable.kqp");
    const std::filesystem::path lhip = pathSamplePackage("lhip.kqp");
    if (!std::filesystem::exists(gable) || !std::filesystem::exists(lhip))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("SearchProject", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        // A project in a folder of its own name, one beside it and an older
        // copy kept as a backup in a sub-folder.
        const std::filesystem::path folder = pathScenarioOutputFolder("Searched");
        std::filesystem::create_directories(folder / "Gable");
        std::filesystem::create_directories(folder / "Old");
        const auto copy = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(gable, folder / "Gable" / "Gable.kqp", copy);
        std::filesystem::copy_file(lhip, folder / "lhip.kqp", copy);
        std::filesystem::copy_file(lhip, folder / "Old" / "lhip.bak", copy);
        // The samples carry no job texts: one project is given some, as the
        // project-information page gives them.
        std::filesystem::create_directories(folder / "Barn");
        s.OnUi([&] {
            CKapDoc doc;
            doc.m_asString[0] = "Smith";
            doc.m_asString[1] = "Barnhouse";
            CFile file;
            if (!file.Open(strProgramPath(folder / "Barn" / "Barn.kqp"), CFile::modeCreate | CFile::modeWrite))
                return;
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            doc.Serialize(ar);
            ar.Close();
            file.Close();
        });
        const CString strFolder = strProgramPath(folder);
        const std::string strIn = " in " + std::string(strFolder);

        s.Step("File > Search project...");
        s.ChooseMenu("File>Search project...");
        HWND hDlg = s.WaitForDialog(sc::DLG_SEARCH);

        s.Step("The folder typed, projects and backups, no keyword: Search lists all four");
        s.TypeInto(hDlg, sc::FOLDER, strFolder);
        s.SelectComboItem(hDlg, sc::FILE_TYPE, ".kqp, .bak");
        sc::vSearch(s, hDlg, "");
        std::vector<std::string> aFound;
        s.OnUi([&] { aFound = sc::aRows(hDlg); });
        EXPECT_EQ(aFound, (std::vector<std::string> {"Barn" + strIn, "Gable" + strIn, "lhip" + strIn,
                                                      "lhip.bak" + strIn + "\\Old"}));
        s.Screenshot("search-all");

        s.Step("Two keywords, one of them part of a job text in other letters: only that project");
        sc::vSearch(s, hDlg, "roof BARN");
        s.OnUi([&] { aFound = sc::aRows(hDlg); });
        EXPECT_EQ(aFound, (std::vector<std::string> {"Barn" + strIn}));
        EXPECT_EQ(s.GetControlText(hDlg, sc::STATUS).Left(20), CString("1 projects were foun"));

        s.Step("A click on the row chooses it: Open is offered");
        HWND hList = ::GetDlgItem(hDlg, sc::RESULTS);
        POINT ptRow {};
        s.OnUi([&] {
            auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(hList));
            RECT rc {};
            pList->GetItemRect(0, &rc, LVIR_BOUNDS);
            ptRow = {rc.left + 20, (rc.top + rc.bottom) / 2};
        });
        s.Click(hList, ptRow);
        s.WaitUntil([hDlg] { return ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE; }, "Open is enabled");
        s.Screenshot("search-chosen");

        s.Step("Return on the chosen row ends the dialog and hands the project to the program's opener");
        s.PressKey(VK_RETURN);
        s.WaitForDialogGone(sc::DLG_SEARCH);
        // The viewer opens packages only: a bare project file opens no window.
        bool bOpened = true;
        s.OnUi([&] { bOpened = pGetActiveKapView() != nullptr; });
        EXPECT_FALSE(bOpened);

        s.Step("The next search starts in the same folder");
        s.ChooseMenu("File>Search project...");
        hDlg = s.WaitForDialog(sc::DLG_SEARCH);
        EXPECT_EQ(s.GetControlText(hDlg, sc::FOLDER), strFolder);
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(sc::DLG_SEARCH);

        vExitDiscardingChanges(s);
    });
}
