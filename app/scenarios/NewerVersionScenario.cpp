// The question a project of a newer program asks wherever the program reads
// one: "download the latest version?". No and Escape leave the user where
// they were; Yes hands the download page to the desktop and ends the program
// the way its main window closes, so every other changed project is asked
// about and nothing is lost.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "views/KapView.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

namespace newerversion
{
namespace fs = std::filesystem;

constexpr const char* kQuestion = "This project is created in a newer version and cannot be read.";
constexpr const char* kDownloadPage = "https://www.halvaro.com/download";

enum : int
{
    DLG_SEARCH = 3078,
    SEARCH_FOLDER = 3081,
    SEARCH_FILE_TYPE = 1111,
    SEARCH_START = 3080,
    SEARCH_RESULTS = 2070,
    SEARCH_STATUS = 1210,
    DLG_PACK = 583,
    PACK_FROM = 1643,
    PACK_TO = 1644,
    PACK_LIST = 1645,
};

// The gable house's project file as a newer program would write it (its
// format number past the newest this program reads) at kqp, and, when
// given, a package holding it at kqv.
void vMakeNewerProject(const fs::path& kqp, const fs::path& kqv = {})
{
    fs::create_directories(kqp.parent_path());
    int nStatus = 0;
    const std::string strOut = strRunCommand(
        "/usr/bin/python3 -c \"import sys, zipfile, struct\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = z.namelist()\n"
        "kqp = [n for n in names if n.lower().endswith('.kqp')][0]\n"
        "b = bytearray(z.read(kqp)); b[80:82] = struct.pack('<h', 999)\n"
        "open(sys.argv[2], 'wb').write(b)\n"
        "if len(sys.argv) > 3:\n"
        "    with zipfile.ZipFile(sys.argv[3], 'w') as o:\n"
        "        for n in names: o.writestr(n, bytes(b) if n == kqp else z.read(n))\n"
        "\" '" + pathSamplePackage("gable.kqv").string() + "' '" + kqp.string() + "'" +
            (kqv.empty() ? std::string() : " '" + kqv.string() + "'"),
        nStatus);
    ASSERT_EQ(nStatus, 0) << strOut;
}

// The desktop's opener for this scenario: it notes the page it was handed.
// Called in the scenario's own process, before the program asks.
void vFakeDesktopOpener(const fs::path& folder, const fs::path& opened)
{
    fs::create_directories(folder / "bin");
    std::ofstream(folder / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
    fs::permissions(folder / "bin" / "xdg-open", fs::perms::owner_all);
    const std::string strPath = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", ((folder / "bin").string() + ":" + strPath).c_str(), 1);
}

std::string strOpenedPage(const fs::path& opened)
{
    std::ifstream file(opened);
    std::string str;
    std::getline(file, str);
    return str;
}

// The list control's row of that first-column text, scrolled into view:
// its handle and the row's middle, for a click (asked on the program's
// thread).
bool bRowShown(HWND hDlg, int nList, const CString& strText, HWND& hList, POINT& ptRow)
{
    auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(hDlg, nList)));
    for (int i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
        if (pList->GetItemText(i, 0) == strText) {
            pList->EnsureVisible(i, FALSE);
            RECT rc {};
            pList->GetItemRect(i, &rc, LVIR_LABEL);
            ptRow = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            hList = pList->m_hWnd;
            return rc.bottom > rc.top;
        }
    return false;
}

// One place that shows a preview of the project a user points at: the menu
// item, its dialog and list, and how the user gets the newer project
// listed there; the listing is given the answer to a question it raises
// itself (0 when it raises none).
struct PreviewPlace
{
    const char* pszScenario;
    const char* pszMenu;
    UINT nDialog;
    int nList;
    std::function<void(CKvScenario&, HWND, int)> fnList;
};

// One visit: the answer to the listing's own question and the one to the
// preview's (0: the preview is not reached, the listing's Yes ended all).
struct Visit
{
    int nListingAnswer;
    int nPreviewAnswer;
};

} // namespace newerversion

using namespace newerversion;

// Yes to the question while another project holds unsaved work: the program
// asks about that project as its close does. Cancel keeps the program
// running with the work; Yes keeps the work in its package and then ends.
TEST(NewerVersion, YesAsksAboutEveryChangedProjectBeforeTheProgramEnds)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("newer-yes-keeps");
    const fs::path house = folder / "house.kqv", opened = folder / "opened.txt";
    fs::copy_file(sample, house, fs::copy_options::overwrite_existing);
    fs::remove(opened);
    ASSERT_NO_FATAL_FAILURE(vMakeNewerProject(folder / "newer.kqp", folder / "newer.kqv"));
    const std::string strOriginal = strFileBytes(house);
    vRunScenario("NewerYesKeeps", {"-nologo"}, [&](CKvScenario& s) {
        vFakeDesktopOpener(folder, opened);
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(house));
        vAddTwoWallsToTheGableHouse(s);
        INT_PTR nWalls = 0;
        s.OnUi([&] { nWalls = pGetActiveDoc()->pGetWallAr()->GetSize(); });

        const struct
        {
            int nSaveAnswer;
            const char* pszWhat;
        } aCases[] = {
            {IDCANCEL, "Cancel to the save question: the program runs on with the changed house"},
            {IDYES, "Yes to the save question: the house is kept and the program ends"},
        };
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            s.Step("File > Open... the package of a newer program; Yes to the question");
            s.ChooseMenu("File>Open...");
            HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "newer.kqv"));
            s.ClickControl(hOpen, IDOK);
            s.WaitForMessageBox(kQuestion);
            s.AnswerMessageBox(IDYES);
            s.Step(c.pszWhat);
            const CString strAsked = s.WaitForMessageBox("Save changes to");
            EXPECT_GE(strAsked.Find("house"), 0) << (LPCTSTR)strAsked;
            s.Screenshot(c.nSaveAnswer == IDYES ? "asked-yes" : "asked-cancel");
            s.AnswerMessageBox(c.nSaveAnswer);
            if (c.nSaveAnswer == IDYES) {
                s.WaitForExit();
                break;
            }
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                        "the house is open again in its window");
            s.OnUi([&] {
                EXPECT_TRUE(pGetActiveDoc()->IsModified());
                EXPECT_EQ(pGetActiveDoc()->pGetWallAr()->GetSize(), nWalls);
            });
            EXPECT_TRUE(s.MenuItemEnabled("File>Close")) << "the program takes input";
            EXPECT_TRUE(strFileBytes(house) == strOriginal);
        }
    });
    EXPECT_EQ(strOpenedPage(opened), kDownloadPage);
    EXPECT_TRUE(strFileBytes(house) != strOriginal) << "Yes to the save question kept the walls";
    vRunScenario("NewerYesKeptReopened", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(house));
        s.Step("The house has the two walls that were kept");
        EXPECT_EQ(nActiveWalls(s), 5 + 2);
        vExitDiscardingChanges(s);
    });
}

// The previews of File > Search project and File > Pack project read the
// project a user points at: a newer one asks there, and the search asks as
// it reads the project's job texts. Escape leaves the question up (it has
// no Cancel), No leaves the dialog for another choice, and Yes hands over
// the download page, ends the dialog and the program.
TEST(NewerVersion, ThePreviewsOfSearchAndPackAskAndEachAnswerLeavesTheProgramWorking)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("newer-previews");
    fs::remove_all(folder / "projects");
    ASSERT_NO_FATAL_FAILURE(vMakeNewerProject(folder / "projects" / "newer" / "newer.kqp"));
    fs::create_directories(folder / "packed");
    const fs::path opened = folder / "opened.txt";
    const CString strProjects = strProgramPath(folder / "projects");

    const PreviewPlace search {"NewerSearch", "File>Search project...", DLG_SEARCH, SEARCH_RESULTS,
                               [&](CKvScenario& s, HWND hDlg, int nListingAnswer) {
                                   s.TypeInto(hDlg, SEARCH_FOLDER, strProjects);
                                   // The dialog keeps the type chosen before.
                                   if (s.GetControlText(hDlg, SEARCH_FILE_TYPE) != ".kqp, .bak")
                                       s.SelectComboItem(hDlg, SEARCH_FILE_TYPE, ".kqp, .bak");
                                   s.ClickControl(hDlg, SEARCH_START);
                                   s.Step("The search reads the newer project and asks; Escape leaves it up");
                                   s.WaitForMessageBox(kQuestion);
                                   vEscapeLeavesTheQuestionUp(s);
                                   s.AnswerMessageBox(nListingAnswer);
                                   if (nListingAnswer == IDYES)
                                       return;
                                   s.WaitUntil(
                                       [hDlg] {
                                           char sz[256] = {};
                                           ::GetDlgItemText(hDlg, SEARCH_STATUS, sz, sizeof sz);
                                           return std::string(sz).find("projects were found") != std::string::npos;
                                       },
                                       "the search has ended");
                               }};
    const PreviewPlace pack {"NewerPack", "File>Pack project...", DLG_PACK, PACK_LIST,
                             [&](CKvScenario& s, HWND hDlg, int) {
                                 s.TypeInto(hDlg, PACK_FROM, strProjects);
                                 // Leaving the From folder lists its projects.
                                 s.TypeInto(hDlg, PACK_TO, strProgramPath(folder / "packed"));
                             }};
    const struct
    {
        const PreviewPlace& place;
        const char* pszRun;
        std::vector<Visit> aVisits;  // the last one ends the program
    } aRuns[] = {
        {search, "SearchPreviewYes", {{IDNO, IDNO}, {IDNO, IDYES}}},
        {search, "SearchListingYes", {{IDYES, 0}}},
        {pack, "PackPreviewYes", {{0, IDNO}, {0, IDYES}}},
    };
    for (const auto& run : aRuns) {
        const PreviewPlace& place = run.place;
        SCOPED_TRACE(run.pszRun);
        fs::remove(opened);
        vRunScenario((CString(place.pszScenario) + run.pszRun).GetString(), {"-nologo"}, [&](CKvScenario& s) {
            vFakeDesktopOpener(folder, opened);
            vPassStartDialogs(s);
            vOpenPackage(s, strProgramPath(sample));
            for (const Visit& visit : run.aVisits) {
                s.Step((CString(place.pszMenu) + " with the newer project listed").GetString());
                s.ChooseMenu(place.pszMenu);
                HWND hDlg = s.WaitForDialog(place.nDialog);
                place.fnList(s, hDlg, visit.nListingAnswer);
                if (visit.nPreviewAnswer != 0) {
                    s.Step("A click on the newer project: its preview asks");
                    HWND hList = nullptr;
                    POINT ptRow {};
                    s.WaitUntil([&] { return bRowShown(hDlg, place.nList, "newer", hList, ptRow) ||
                                             bRowShown(hDlg, place.nList, "newer.kqp", hList, ptRow); },
                                "the newer project is listed");
                    s.Click(hList, ptRow);
                    s.WaitForMessageBox(kQuestion);
                    s.Screenshot(visit.nPreviewAnswer == IDYES ? "asked-again" : "asked");
                    s.Step("Escape: the question has no Cancel and stays");
                    vEscapeLeavesTheQuestionUp(s);
                    s.AnswerMessageBox(visit.nPreviewAnswer);
                }
                if (visit.nPreviewAnswer != IDNO) {
                    s.Step("Yes: the download page is opened, the dialog ends and so does the program");
                    s.WaitForExit();
                    break;
                }
                s.Step("No: the dialog stays for another choice; Cancel, and the program takes input");
                s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hDlg)); });
                s.ClickControl(hDlg, IDCANCEL);
                s.WaitForDialogGone(place.nDialog);
                EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
                s.OnUi([] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });
            }
        });
        EXPECT_EQ(strOpenedPage(opened), kDownloadPage);
    }
}
