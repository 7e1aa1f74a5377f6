// Dialogs and message boxes of the real program answered from the keyboard,
// as a user answers them: a box over a dialog over the main window, each
// level taking its keys and giving the focus back to the one below.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinPath.h"
#include "project/SettingsResolver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/RQuoteExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace dialogscenario
{
// Two kinds of number share this list: those passed to WaitForDialog or compared with
// m_nIDTemplate name a dialog or page, the rest name controls inside one. IDC_DESIGN_CODE is
// looked up both on the settings page and in DLG_CHANGE_CODE, so it identifies a control only
// together with the handle of its dialog.
enum : int
{
    DLG_NEW = 242,
    NEW_PROJECT_NAME = 1053,
    NEW_SUBDIRECTORY = 1055,
    NEW_PROJECT_FOLDER_SHOWN = 1054,
    DLG_TRUSS_SETTINGS = 266,
    PAGE_DESIGN_CODE = 269,
    IDC_DESIGN_CODE = 1159,
    DLG_CHANGE_CODE = 3202,
    DLG_INFO = 344,
    CHANGE_CODE_SERVICE_CLASS = 1161,
    CHANGE_CODE_LIVE_LOAD_CATEGORY = 1751,
    CHANGE_CODE_LIVE_LOAD = 1001,
    CHANGE_CODE_LOCATION = 2203,
};

// Talks to the control directly instead of through the scenario object, so callers wrap it in OnUi
// to run it on the program's thread.
int nComboCount(HWND hDlg, int nID) { return int(::SendMessage(::GetDlgItem(hDlg, nID), CB_GETCOUNT, 0, 0)); }

// A system folder of this run's own, holding what the shared one holds
// (the drawing sheets a package takes along), a British code and a
// Eurocode with service classes and live-load categories, in the design
// program's code files. Run on the program's thread.
void vInstallTestCodes()
{
    // The trailing separator matters: the code file names below are appended to this string as it
    // stands.
    const CString strFolder = GetSettingsFolder() + "\\system\\";
    std::error_code ec;
    std::filesystem::create_directories(KvToHostPath(strFolder), ec);
    // The source is read from the setting here, before the write below points that setting at the
    // new folder; in the other order the folder would be copied onto itself. With skip_existing,
    // files already in the new folder are kept on a repeated call.
    std::filesystem::copy(KvToHostPath(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM)),
                          KvToHostPath(strFolder), std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, ec);
    WritePrivateProfileString("Directories", "System", strFolder, CKapApp::strGetSettingsIni());
    const CString strUK = strFolder + "code_uk.int";
    // CodeNr is the number the project carries once the code is chosen: the tests expect
    // eDesignCode 3 after picking this code and 102 after the change to the Eurocode below.
    WritePrivateProfileString("ZOL", "CodeNr", "3", strUK);
    WritePrivateProfileString("Code", "Name", "British test code", strUK);
    const CString strEC = strFolder + "code_ecgb.int";
    WritePrivateProfileString("ZOL", "CodeNr", "102", strEC);
    WritePrivateProfileString("Code", "Name", "Eurocode test code", strEC);
    WritePrivateProfileString("KK", "Show", "1", strEC);
    // TextNr has to agree with the number of Text_ entries, which count from 1. The number before
    // the comma is not displayed: "2,Service class 2" comes up in the dialog as "Service class 2".
    WritePrivateProfileString("KK", "TextNr", "2", strEC);
    WritePrivateProfileString("KK", "Text_1", "1,Service class 1", strEC);
    WritePrivateProfileString("KK", "Text_2", "2,Service class 2", strEC);
    WritePrivateProfileString("KK", "Default", "2", strEC);
    WritePrivateProfileString("BuildingType", "TextNr", "2", strEC);
    WritePrivateProfileString("BuildingType", "Text_1", "Domestic", strEC);
    WritePrivateProfileString("BuildingType", "Text_2", "Office", strEC);
    // Default works differently in the two sections. Here 1 brings up "Office", the second entry,
    // so it counts from zero; under KK, 2 brings up the entry whose text begins with 2. The
    // change-code test relies on both preselections.
    WritePrivateProfileString("BuildingType", "Default", "1", strEC);
}

// Settings > Settings truss..., its Code page: the British test code; OK.
// A project with trusses is told that the code concerns new trusses only;
// OK answers that.
void vChooseBritishCode(CKvScenario& s, bool bHasTrusses)
{
    namespace d = dialogscenario;
    s.ChooseMenu("Settings>Settings truss...");
    HWND hSettings = s.WaitForDialog(d::DLG_TRUSS_SETTINGS);
    // Stays -1 when the window is no property sheet or has no such page, which the assertion after
    // the search turns into a failure.
    int nTab = -1;
    s.OnUi([&] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hSettings));
        // The tab is found by the page's template id, so the test does not depend on the order of
        // the pages. The nTab < 0 condition ends the loop at the first match.
        for (int i = 0; pSheet != nullptr && i < pSheet->GetPageCount() && nTab < 0; ++i)
            if (pSheet->GetPage(i)->m_nIDTemplate == d::PAGE_DESIGN_CODE)
                nTab = i;
    });
    // A fatal assertion needs a function that returns void, and it leaves this helper, not the
    // test that called it.
    ASSERT_GE(nTab, 0);
    vClickSheetTab(s, hSettings, nTab);
    // The combo belongs to a page inside the sheet, hence the search through descendants. The
    // lookup can give null until the page exists, so the wait accepts that and goes on until the
    // combo is visible.
    s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(d::IDC_DESIGN_CODE);
                      return p != nullptr && p->IsWindowVisible(); },
                "the code page shows");
    s.SelectComboItem(hSettings, d::IDC_DESIGN_CODE, "British test code");
    s.ClickControl(hSettings, IDOK);
    // The flag has to match the open project. True without trusses waits for a box that does not
    // come; false with trusses leaves the box unanswered.
    if (bHasTrusses) {
        HWND hInfo = s.WaitForDialog(d::DLG_INFO);
        s.ClickControl(hInfo, IDOK);
    }
    s.WaitForDialogGone(d::DLG_TRUSS_SETTINGS);
}
} // namespace dialogscenario

TEST(Dialogs, ABoxOverTheNewDialogTakesReturnAndTheDialogEscape)
{
    vRunScenario("DialogsBoxOverDialog", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        s.Step("File > New...");
        s.ChooseMenu("File>New...");
        HWND hNew = s.WaitForDialog(dialogscenario::DLG_NEW);

        s.Step("Type a project name longer than a project may have and press Return");
        // 81 letters are one more than the 80 allowed, the shortest name that must be refused.
        s.TypeInto(hNew, dialogscenario::NEW_PROJECT_NAME, CString('a', 81));
        s.PressKey(VK_RETURN);
        s.WaitForMessageBox("Project name may contain up to 80 characters");

        s.Step("Return closes the box; the New dialog stays, its name field has the focus");
        s.PressKey(VK_RETURN);
        // Three things must hold together: the dialog survived the Return, it is enabled again
        // after the box had disabled it, and the focus is on the name rather than on another
        // control.
        s.WaitUntil(
            [hNew] {
                return ::IsWindow(hNew) && ::IsWindowEnabled(hNew) &&
                       ::GetFocus() == ::GetDlgItem(hNew, dialogscenario::NEW_PROJECT_NAME);
            },
            "the New dialog is back with the focus in the project name");
        // The wait above looks at the New dialog alone, so the box itself is checked separately.
        if (s.MessageBoxShown())
            s.Fail("the box is still shown after Return");

        using dialogscenario::NEW_PROJECT_FOLDER_SHOWN;
        using dialogscenario::NEW_PROJECT_NAME;
        using dialogscenario::NEW_SUBDIRECTORY;
        // Read on the program's thread, where the waits run their tests.
        const auto strText = [hNew](int nID) {
            // A missing control is read as an empty string: n stays 0 and the one-byte buffer
            // holds just the terminator. For "Hall 7" n is 6 and the buffer 7 bytes, the last for
            // the closing zero.
            HWND h = ::GetDlgItem(hNew, nID);
            const int n = h != nullptr ? ::GetWindowTextLength(h) : 0;
            std::vector<char> buf(size_t(n) + 1, 0);
            if (h != nullptr)
                ::GetWindowText(h, buf.data(), n + 1);
            return CString(buf.data());
        };
        const auto bShowsFolder = [strText](LPCTSTR lpszSubdirectory) {
            const CString strFolder = strText(NEW_PROJECT_FOLDER_SHOWN);
            // The separator in front makes the match cover whole folder names: a path ending in
            // "\hall 7" passes, one ending in "\old hall 7" does not. The strict length comparison
            // below also demands something before that ending.
            const CString strEnd = CString("\\") + lpszSubdirectory;
            return strFolder.GetLength() > strEnd.GetLength() && strFolder.Right(strEnd.GetLength()) == strEnd;
        };
        const auto bOkOffered = [hNew] { return ::IsWindowEnabled(::GetDlgItem(hNew, IDOK)) != FALSE; };

        s.Step("A name of its own: the subdirectory follows it in lower case, the folder below ends in it");
        // The 81 letters are still in the field, so this step also counts on TypeInto replacing
        // the old text; otherwise the subdirectory could not become exactly "hall 7".
        s.TypeInto(hNew, NEW_PROJECT_NAME, "Hall 7");
        s.WaitUntil([&] { return strText(NEW_SUBDIRECTORY) == "hall 7" && bShowsFolder("hall 7"); },
                    "subdirectory and folder follow the name");
        s.WaitUntil(bOkOffered, "OK is offered");

        s.Step("The subdirectory emptied: OK greys");
        // The click gives the field the focus, so that Ctrl+A and Delete act on its text and not
        // on the project name's.
        s.ClickControl(hNew, NEW_SUBDIRECTORY);
        s.PressKey('A', KV_MOD_CTRL);
        s.PressKey(VK_DELETE);
        s.WaitUntil([&] { return !bOkOffered(); }, "OK is greyed without a subdirectory");

        s.Step("A subdirectory typed by hand: OK again, and a new name no longer moves it");
        // Two levels at once: the folder shown must then end in "\sheds\hall".
        s.TypeInto(hNew, NEW_SUBDIRECTORY, "sheds\\hall");
        s.WaitUntil([&] { return bOkOffered() && bShowsFolder("sheds\\hall"); }, "OK offered, the folder shown");
        s.TypeInto(hNew, NEW_PROJECT_NAME, "Barn");
        // If the field still followed the name it would now read "barn".
        EXPECT_EQ(s.GetControlText(hNew, NEW_SUBDIRECTORY), CString("sheds\\hall"));

        s.Step("Escape closes the New dialog and gives the main window back");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(dialogscenario::DLG_NEW);
        HWND hMain = s.MainWindow();
        // A modal dialog keeps its owner disabled, so the main window has to be enabled again
        // before the program can be told to exit.
        s.WaitUntil([hMain] { return ::IsWindowEnabled(hMain) != FALSE; }, "the main window takes input again");

        vExitDiscardingChanges(s);
    });
}

// Settings > Change code... turns a new British project into a Eurocode copy in a
// folder of its own, once the loads are in N/m² and a location is given.
TEST(Dialogs, ChangeCodeMakesAEurocodeCopyOfABritishProjectOnceItsLoadsAndLocationAreRight)
{
    vRunScenario("DialogsChangeCode", {"-nologo"}, [](CKvScenario& s) {
        namespace d = dialogscenario;
        vPassStartDialogs(s);
        s.Step("File > New... from the standard template");
        vNewProjectFromTemplate(s, "hall uk", "standard.kqt");
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the new project is open");

        s.Step("The design program's system folder holds a British code and a Eurocode with service classes");
        // Has to come before the settings dialog is used, because the helper picks "British test
        // code" by the name written here.
        s.OnUi([] { dialogscenario::vInstallTestCodes(); });

        s.Step("Settings > Settings truss..., Code: the British code; OK");
        // Taken before the British code is chosen, to show that the command depends on the
        // project's code and is not simply available in any open project.
        EXPECT_EQ(s.MenuItemState("Settings>Change code..."), CKvScenario::ITEM_GREYED) << "before the project is British";
        dialogscenario::vChooseBritishCode(s, false);
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->eDesignCode, 3) << "the project's design code"; });

        s.Step("Settings > Change code...: the copy's name first, then the code dialog offers the Eurocode");
        s.ChooseMenu("Settings>Change code...");
        // The copy is named in the same dialog that File > New uses, so the same control ids
        // apply.
        HWND hNew = s.WaitForDialog(d::DLG_NEW);
        s.TypeInto(hNew, d::NEW_PROJECT_NAME, "Hall EC");
        s.ClickControl(hNew, IDOK);
        HWND hCode = s.WaitForDialog(d::DLG_CHANGE_CODE);
        // Nothing was selected in this dialog, so this checks what it proposes by itself, as do
        // the two defaults below.
        EXPECT_EQ(s.GetControlText(hCode, d::IDC_DESIGN_CODE), CString("Eurocode test code"));
        s.OnUi([&] {
            EXPECT_EQ(nComboCount(hCode, d::CHANGE_CODE_SERVICE_CLASS), 2) << "the code file's service classes";
            EXPECT_EQ(nComboCount(hCode, d::CHANGE_CODE_LIVE_LOAD_CATEGORY), 2) << "the code file's categories";
        });
        EXPECT_EQ(s.GetControlText(hCode, d::CHANGE_CODE_SERVICE_CLASS), CString("Service class 2"));
        EXPECT_EQ(s.GetControlText(hCode, d::CHANGE_CODE_LIVE_LOAD_CATEGORY), CString("Office"));

        s.Step("A live load of 5 (kN/m²) is refused; a location left unset is refused; 1500 and Leeds: OK");
        // One fault at a time: the location is valid while the load is wrong, and the load is
        // valid while the location is wrong. Each message can then have just one cause, whichever
        // field the dialog checks first.
        s.TypeInto(hCode, d::CHANGE_CODE_LOCATION, "Leeds");
        s.TypeInto(hCode, d::CHANGE_CODE_LIVE_LOAD, "5");
        s.ClickControl(hCode, IDOK);
        s.WaitForMessageBox("The load should be in N/m");
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([hCode] { return ::IsWindowEnabled(hCode) != FALSE; }, "the code dialog takes input again");
        // In N/m² this is 1.5 kN/m². The value stays in the field through the next refusal, so the
        // last attempt only has to correct the location.
        s.TypeInto(hCode, d::CHANGE_CODE_LIVE_LOAD, "1500");
        s.TypeInto(hCode, d::CHANGE_CODE_LOCATION, "NotSet");
        s.ClickControl(hCode, IDOK);
        s.WaitForMessageBox("Design location must be set");
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([hCode] { return ::IsWindowEnabled(hCode) != FALSE; }, "the code dialog takes input again");
        s.TypeInto(hCode, d::CHANGE_CODE_LOCATION, "Leeds");
        s.ClickControl(hCode, IDOK);
        s.WaitForDialogGone(d::DLG_CHANGE_CODE);

        s.Step("The open project is the Eurocode copy in its own folder, at Leeds");
        // The copy takes the place of the British project as the active document, so the wait
        // allows for a moment with no document and looks it up anew on each try.
        s.WaitUntil([] { CKapDoc* pDoc = pGetActiveDoc();
                         return pDoc != nullptr && pDoc->eDesignCode == 102; },
                    "the project is on the Eurocode");
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            // The path is lowered first because the name was typed as "Hall EC"; Find returns -1
            // when the text does not occur.
            EXPECT_NE(CString(pDoc->GetPathName()).MakeLower().Find("hall ec"), -1) << (LPCTSTR)pDoc->GetPathName();
            EXPECT_EQ(pDoc->strGetCommonText(26), CString("Leeds"));
        });
        vExitDiscardingChanges(s);
    });
}

// Change code saves the project where it lives before it makes the copy; with
// the quotation kept up to date on every save ([Quote] AutoExport) a designed
// project asks whether the trusses' quote information is updated. No, and
// Escape (which the question does not offer: it stays) then Yes, each let the
// change go on to the Eurocode copy, with the quotation file written.
TEST(Dialogs, ChangeCodeOfADesignedProjectAsksToUpdateTheQuoteEachWay)
{
    // Stands ahead of the table because building the table already calls pathDesignedGableHouse;
    // the skip returns before that happens.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build made no sample package";
    // Each case has a package and a copy name of its own, since both run in one program session
    // and the second must not meet the files of the first. The copy names are in lower case
    // because they are searched for in a lowered path.
    const struct
    {
        const char* pszWhat;
        const char* pszCopy;
        bool bEscapeFirst;
        int nAnswer;
        std::filesystem::path designed;
    } aCases[] = {
        {"No: the quote information stays, the change goes on", "gable ec no", false, IDNO,
         pathDesignedGableHouse("dialogs-change-code-quote", "gable-no.kqv")},
        {"Escape leaves the question up, then Yes: updated, the change goes on", "gable ec yes", true, IDYES,
         pathDesignedGableHouse("dialogs-change-code-quote", "gable-yes.kqv")},
    };
    vRunScenario("DialogsChangeCodeQuote", {"-nologo"}, [&](CKvScenario& s) {
        namespace d = dialogscenario;
        vPassStartDialogs(s);
        s.OnUi([] {
            d::vInstallTestCodes();
            WritePrivateProfileString("Quote", "AutoExport", "1", CKapApp::strGetIniPath(TRUE));
        });
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            vOpenPackage(s, strProgramPath(c.designed));
            d::vChooseBritishCode(s, true);
            CString strQuote;
            // Asked for while the British project is still the active document; after the change,
            // pGetActiveDoc() gives the copy instead.
            s.OnUi([&] { strQuote = CRQuoteExport::strGetPath(pGetActiveDoc()); });
            // A quotation file left by an earlier save would satisfy the final check without
            // anything being written. Removing a file that does not exist is no error.
            std::filesystem::remove(KvToHostPath(strQuote));

            s.Step((std::string("Settings > Change code..., ") + c.pszCopy + " at Leeds; " + c.pszWhat).c_str());
            s.ChooseMenu("Settings>Change code...");
            HWND hNew = s.WaitForDialog(d::DLG_NEW);
            s.TypeInto(hNew, d::NEW_PROJECT_NAME, c.pszCopy);
            s.ClickControl(hNew, IDOK);
            HWND hCode = s.WaitForDialog(d::DLG_CHANGE_CODE);
            s.TypeInto(hCode, d::CHANGE_CODE_LOCATION, "Leeds");
            s.ClickControl(hCode, IDOK);
            s.WaitForMessageBox("Update quote information for trusses?");
            if (c.bEscapeFirst)
                vEscapeLeavesTheQuestionUp(s);
            s.AnswerMessageBox(c.nAnswer);
            s.WaitUntil([] { CKapDoc* pDoc = pGetActiveDoc();
                             return pDoc != nullptr && pDoc->eDesignCode == 102; },
                        "the project is on the Eurocode");
            s.OnUi([&] {
                EXPECT_NE(CString(pGetActiveDoc()->GetPathName()).MakeLower().Find(c.pszCopy), -1)
                    << (LPCTSTR)pGetActiveDoc()->GetPathName();
            });
            // Expected after No as well as after Yes: the answer decides about the trusses' quote
            // information, not about whether the file is written.
            EXPECT_TRUE(std::filesystem::exists(KvToHostPath(strQuote))) << "the quotation file " << (LPCTSTR)strQuote;
            // The session goes on to the next case, so just the project is closed here; the
            // program itself exits after the loop.
            vCloseDiscardingChanges(s);
        }
        vExitDiscardingChanges(s);
    });
}
