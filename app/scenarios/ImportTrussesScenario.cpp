// File > Import > Import trusses...: a truss design file made outside the
// layout joins the opened house as a list-only truss under its own mark,
// its file copied into the house's job folder. File > Import > General...
// offers the design scripts the installation reads and imports one.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "commands/RCmdImportPaste.h"
#include "core/RSelAr.h"
#include "drawing/RImageRect.h"
#include "drawing/RRectangle.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/tests/KvChildRun.h"
#include "printing/PathHelpers.h"
#include "printing/RQuoteExport.h"
#include "project/AppFlags.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "script/tests/ScriptModelText.h"
#include "truss/Truss.h"
#include "trussedit/RListForm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace importtrussesscenario
{
enum : UINT
{
    DLG_IMPORT_SETTINGS = 3026,
    KEEP_MARK = 1978,
    // The truss sheet is known by its first page.
    DLG_TRUSS_SHEET = 256,
    DESIGN_BUTTON = 1387,
};

// The first item of the tree, depth first, with the text.
HTREEITEM hFindTreeItem(const CTreeCtrl& tree, const CString& strText, HTREEITEM hFrom = nullptr)
{
    for (HTREEITEM h = hFrom != nullptr ? tree.GetChildItem(hFrom) : tree.GetRootItem(); h != nullptr;
         h = tree.GetNextSiblingItem(h)) {
        if (tree.GetItemText(h) == strText)
            return h;
        if (HTREEITEM hFound = hFindTreeItem(tree, strText, h))
            return hFound;
    }
    return nullptr;
}

// The marks of the open project's list-only trusses, one blank between two.
CString strListOnlyMarks()
{
    CString str;
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pBasic = pDoc != nullptr ? pDoc->pGetBasicTrussAr() : nullptr;
    for (INT_PTR i = 0; pBasic != nullptr && i < pBasic->GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pBasic->GetAt(i)))
            str += (str.IsEmpty() ? "" : " ") + pTruss->m_strMark;
    return str;
}
} // namespace importtrussesscenario

using namespace importtrussesscenario;

TEST(ImportTrusses, ATrussFileChosenInTheFileDialogJoinsTheHouseUnderItsOwnMark)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // The house and the design file in a folder of their own.
    const std::filesystem::path folder = pathScenarioOutputFolder("import-trusses");
    std::filesystem::create_directories(folder / "house");
    std::filesystem::copy_file(sample, folder / "house" / "gable.kqv", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "R1.zqp") << "[General]\r\nType=0,0\r\n";
    const CString strHouse = strProgramPath(folder / "house" / "gable.kqv");
    const CString strTrussFile = strProgramPath(folder / "R1.zqp");
    vRunScenario("ImportTrusses", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strHouse);

        s.Step("File > Import > Import trusses..., the design file named in the file dialog");
        s.ChooseMenu("File>Import>Import trusses...");
        HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strTrussFile);
        s.ClickControl(hFile, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);

        s.Step("The import settings: keep the file's own trussmark");
        HWND hSettings = s.WaitForDialog(DLG_IMPORT_SETTINGS);
        s.ClickControl(hSettings, KEEP_MARK);
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(DLG_IMPORT_SETTINGS);
        s.WaitUntil([] { return strListOnlyMarks() == "R1"; }, "the list-only truss R1");
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                return pDoc != nullptr &&
                       ::GetFileAttributes(pDoc->strGetJobFolder() + "\\R1.zqp") != INVALID_FILE_ATTRIBUTES;
            },
            "the design file in the job folder");
        // The next Import trusses starts where this one found its file.
        s.OnUi([&] {
            EXPECT_EQ(strGetProfileString("Directories", "ImportZQP", "", CKapApp::strGetIniPath(TRUE)),
                      strProgramPath(folder) + "\\");
        });
        s.Screenshot("imported");

        s.Step("R1 chosen in the truss list, Object > Properties: the sheet's Brel Truss button writes R1's design "
               "file for the design program and closes the sheet");
        HWND hTree = nullptr;
        CRect rcItem;
        s.WaitUntil(
            [&] {
                CKapChildFrame* pFrame = pGetActiveKapFrame();
                CRListForm* pList = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
                HTREEITEM hItem = pList != nullptr ? hFindTreeItem(pList->m_tree, "R1") : nullptr;
                if (hItem == nullptr || !pList->m_tree.GetItemRect(hItem, &rcItem, TRUE))
                    return false;
                hTree = pList->m_tree.m_hWnd;
                return true;
            },
            "R1 in the truss list");
        s.Click(hTree, rcItem.CenterPoint());
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
                auto* pTruss = pSelection != nullptr && pSelection->GetSize() == 1
                                   ? dynamic_cast<CRTruss*>(pSelection->GetAt(0))
                                   : nullptr;
                return pTruss != nullptr && pTruss->m_strMark == "R1";
            },
            "R1 selected");
        CString strDesignFile;
        s.OnUi([&] {
            strDesignFile = pGetActiveDoc()->strGetJobFolder() + "\\R1.zqi";
            ::DeleteFile(strDesignFile);
        });
        s.ChooseMenu("Object>Properties");
        HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
        s.ClickControl(hSheet, DESIGN_BUTTON);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);
        s.WaitUntil([&] { return ::GetFileAttributes(strDesignFile) != INVALID_FILE_ATTRIBUTES; },
                    "R1's design file written");

        s.Step("File > Exit, the import not kept");
        vExitDiscardingChanges(s);
    });
}

TEST(ImportTrusses, GeneralImportOffersTheDesignScriptsAndReadsOne)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("import-general");
    std::filesystem::create_directories(folder / "house");
    std::filesystem::copy_file(sample, folder / "house" / "gable.kqv", std::filesystem::copy_options::overwrite_existing);
    // A design script as the roof export writes one: a wall beside the house
    // and a filled rectangle marking the shed's slab.
    std::ofstream(folder / "shed.kqi") << "SetWallType \"Outer wall 150\"\r\nStartWall 12000.00,0.00\r\nEndWall 15000.00,0.00\r\n"
                                          "FILLCOLOR 0,255,0\r\nRECT 13500.00,1000.00,3000.00,2000.00,0\r\n"
                                          "SET ROOFQTY 3\r\nSET TEXT2 Shed and house\r\n"
                                          "IMAGE 12000.00,-500.00,3000.00,1000.00,plan.png\r\n";
    const CString strHouse = strProgramPath(folder / "house" / "gable.kqv");
    const CString strScript = strProgramPath(folder / "shed.kqi");
    vRunScenario("ImportGeneral", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strHouse);
        INT_PTR nWalls = 0;
        s.OnUi([&] { nWalls = pGetActiveDoc()->pGetWallAr()->GetSize(); });

        s.Step("Ctrl+I: the file dialog lists the file types the installation imports");
        s.PressKey('I', KV_MOD_CTRL);
        HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        CStringArray aTypes;
        s.OnUi([&] {
            const int n = int(SendDlgItemMessage(hFile, SCENARIO_FILE_DIALOG_TYPES, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char sz[256] = {};
                SendDlgItemMessage(hFile, SCENARIO_FILE_DIALOG_TYPES, CB_GETLBTEXT, WPARAM(i), LPARAM(sz));
                aTypes.Add(sz);
            }
        });
        ASSERT_GE(aTypes.GetSize(), 2);
        EXPECT_EQ(aTypes[0], CString("Roof import (*.kqi)"));
        EXPECT_EQ(aTypes[1], CString("Design script (*.hmm)"));

        s.Step("The script named and opened; its objects hang at the cursor; typed 0,0 puts them where the script "
               "has them: its wall joins the house");
        vImportFileAt(s, hFile, strScript, "0,0");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 1; }, "one wall more");
        const WallFacts wall = wallAt(s, nWalls);
        EXPECT_DOUBLE_EQ(wall.ptStart.x, 12000);
        EXPECT_DOUBLE_EQ(wall.ptEnd.x, 15000);
        int nFilledRectangles = 0;
        s.OnUi([&] {
            for (int nList = 0; nList < 2; ++nList)
            {
                CRDrawingObList* pList = pGetActiveDoc()->pGetDrawingList(nList);
                for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                    if (auto* p = dynamic_cast<CRRectangle*>(pList->GetNext(pos)); p != nullptr && p->m_bFilled)
                        ++nFilledRectangles;
            }
        });
        EXPECT_EQ(nFilledRectangles, 1) << "the script's slab";
        int nPictures = 0;
        short nRoofs = 0;
        CString strText;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            for (int nList = 0; nList < 2; ++nList)
            {
                CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
                for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                    nPictures += dynamic_cast<CRImageRect*>(pList->GetNext(pos)) != nullptr ? 1 : 0;
            }
            nRoofs = pDoc->nGetCommonInt(155);
            strText = pDoc->strGetJobText(1);
        });
        EXPECT_EQ(nPictures, 1) << "the script's picture frame";
        EXPECT_EQ(nRoofs, 3) << "the script's roof count";
        EXPECT_EQ(strText, CString("Shed and house"));
        s.Screenshot("imported");

        s.Step("File > Exit, the import not kept");
        vExitDiscardingChanges(s);
    });
}

// The sample house written out as a design script through File > Export...
// as "Roof import (*.kqi)" and read into a new project through File >
// Import > General...: the new project holds the same walls, roof planes at
// the same heights, trusses, texts and drawing objects.
namespace scriptroundtrip
{
enum : UINT
{
    FILE_TYPES = 1136,
};

// The model as the script carries it: the house's automatic ceilings are
// made by its own setting, which a project from the standard template has
// off, and are not written.
std::string strScriptModel(CKapDoc& doc)
{
    std::string s;
    for (const std::string& line : kvmodeltext::aModelLines(doc))
        if (line.find(" kind 2 ") == std::string::npos)
            s += line + "\n";
    return s;
}

std::string strFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace scriptroundtrip


TEST(ScriptRoundTrip, TheHouseExportedAsARoofImportScriptImportsIntoANewProjectAsItWas)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("script-roundtrip");
    const std::filesystem::path kqi = folder / "gable.kqi";
    std::filesystem::remove(kqi);
    vRunScenario("ScriptRoundTrip", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));
        std::string strHouse;
        s.OnUi([&] { strHouse = scriptroundtrip::strScriptModel(*pGetActiveDoc()); });
        ASSERT_NE(strHouse.find("plane"), std::string::npos) << strHouse;
        ASSERT_NE(strHouse.find("truss"), std::string::npos) << strHouse;
        ASSERT_NE(strHouse.find("text \"Gable house"), std::string::npos) << strHouse;

        s.Step("File > Export... as \"Roof import (*.kqi)\"");
        s.ChooseMenu("File>Export...");
        HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.SelectComboItem(hSave, scriptroundtrip::FILE_TYPES, "Roof import (*.kqi)");
        s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strProgramPath(kqi));
        s.ClickControl(hSave, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([&] { return std::filesystem::exists(kqi) && std::filesystem::file_size(kqi) > 0; },
                    "the design script written");
        const std::string strScript = scriptroundtrip::strFile(kqi);
        EXPECT_NE(strScript.find("EndCombinedRoofZ "), std::string::npos) << strScript;

        s.Step("File > New... without the roof wizard, the standard template");
        vNewProjectFromTemplate(s, "reimported", "standard.kqt");
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() == 0; },
                    "the new, empty project is open");

        s.Step("File > Import > General..., the design script; its objects placed at 0,0, where the script has them");
        s.ChooseMenu("File>Import>General...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.SelectComboItem(hOpen, scriptroundtrip::FILE_TYPES, "Roof import (*.kqi)");
        vImportFileAt(s, hOpen, strProgramPath(kqi), "0,0");
        s.WaitUntil([] { return pGetActiveDoc()->pGetWallAr()->GetSize() > 0; }, "the walls placed");
        s.PressKey(VK_ESCAPE);

        s.Step("The new project's model is the house's");
        std::string strReimported;
        s.OnUi([&] { strReimported = scriptroundtrip::strScriptModel(*pGetActiveDoc()); });
        EXPECT_EQ(strReimported, strHouse) << strScript;
        s.Screenshot("reimported");

        s.Step("The program still takes input: the File menu opens");
        EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
        vExitDiscardingChanges(s);
    });
}

// The questions importing and exporting ask, each answered every way a user
// can (Yes, No, Cancel, Escape): each answer does what it says, the program
// takes input afterwards, and what is on disk is what the answer chose.
namespace questions
{
void vConfirmImportSettings(CKvScenario& s);

// File > Import > Import trusses... of the files typed as the file dialog
// takes several, the first file's own mark kept.
void vImportTrusses(CKvScenario& s, const CString& strNames)
{
    s.ChooseMenu("File>Import>Import trusses...");
    HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strNames);
    s.ClickControl(hFile, IDOK);
    s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
    vConfirmImportSettings(s);
}

// The import settings each file is asked for: its own mark kept.
void vConfirmImportSettings(CKvScenario& s)
{
    HWND hSettings = s.WaitForDialog(DLG_IMPORT_SETTINGS);
    bool bKept = false;
    s.OnUi([&] { bKept = IsDlgButtonChecked(hSettings, KEEP_MARK) == BST_CHECKED; });
    if (!bKept)
        s.ClickControl(hSettings, KEEP_MARK);
    s.ClickControl(hSettings, IDOK);
    s.WaitForDialogGone(DLG_IMPORT_SETTINGS);
}

// The answer given: a button of the box, or the Escape key.
struct Answer
{
    const char* pszWhat;
    int nButton; // 0: Escape
};

void vGive(CKvScenario& s, const Answer& answer)
{
    if (answer.nButton != 0)
        s.AnswerMessageBox(answer.nButton);
    else
        s.PressKey(VK_ESCAPE);
}

// Waits until no message box is shown (asked from the scenario's thread).
void vWaitForNoMessageBox(CKvScenario& s, LPCTSTR lpszWhat)
{
    for (int i = 0; i < 200; ++i)
    {
        if (!s.MessageBoxShown())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    s.Fail(lpszWhat);
}

// The answer to a Yes/No question, which has no Cancel: Escape leaves it
// standing, and No answers it then. Returns once the question has gone.
void vAnswerYesNo(CKvScenario& s, const Answer& answer)
{
    vGive(s, answer);
    if (answer.nButton == 0)
    {
        EXPECT_TRUE(s.MessageBoxShown()) << "Escape is no answer to a Yes/No question";
        s.AnswerMessageBox(IDNO);
    }
    vWaitForNoMessageBox(s, "the question stays after the answer");
}
} // namespace questions

// Two design files imported at once, the first one's mark taken already:
// the question offers the next free mark (Yes), leaving that one out (No),
// or stopping the import (Cancel, and Escape as Cancel).
TEST(ImportExportQuestions, ATakenTrussmarkOnImportIsAnsweredEachWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("taken-mark");
    for (const char* pszMark : {"R1", "R2"})
        std::ofstream(folder / (std::string(pszMark) + ".zqp")) << "[General]\r\nType=0,0\r\n";
    const CString strR1 = strProgramPath(folder / "R1.zqp");
    const CString strBoth = "\"" + strR1 + "\" \"" + strProgramPath(folder / "R2.zqp") + "\"";
    struct Row
    {
        questions::Answer answer;
        bool bGoesOn;              // the second file is imported (its settings asked)
        const char* pszMarksAfter; // "*" stands for the next free mark
    };
    const Row aRows[] = {
        {{"Yes: the next free mark, and the second file too", IDYES}, true, "R1 * R2"},
        {{"No: this file left out, the second one imported", IDNO}, true, "R1 R2"},
        {{"Cancel: the import stops here", IDCANCEL}, false, "R1"},
        {{"Escape: as Cancel", 0}, false, "R1"},
    };
    vRunScenario("TakenMark", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.answer.pszWhat);
            vOpenPackage(s, strProgramPath(sample));
            s.Step("Import trusses... R1 into the house");
            questions::vImportTrusses(s, strR1);
            s.WaitUntil([] { return strListOnlyMarks() == "R1"; }, "the list-only truss R1");

            s.Step((CString("Import trusses... R1 and R2: R1 is taken; ") + row.answer.pszWhat).GetString());
            questions::vImportTrusses(s, strBoth);
            s.WaitForMessageBox("There already exist a truss with the trussmark R1 on the layout.");
            questions::vGive(s, row.answer);
            questions::vWaitForNoMessageBox(s, "the question stays after the answer");
            if (row.bGoesOn)
                questions::vConfirmImportSettings(s);
            s.WaitForDialogGone(DLG_IMPORT_SETTINGS);
            const CString strWant = row.pszMarksAfter;
            // The import is over once the project holds as many trusses as
            // the answer lets in.
            auto nMarks = [](CString strMarks) { return strMarks.Remove(' ') + 1; };
            s.WaitUntil([&] { return nMarks(strListOnlyMarks()) == nMarks(strWant); }, "the trusses the answer lets in");
            CString strMarks;
            s.OnUi([&] { strMarks = strListOnlyMarks(); });
            if (strWant.Find('*') >= 0)
            {
                CStringArray aMarks;
                for (int nStart = 0; nStart <= strMarks.GetLength();)
                {
                    int nBlank = strMarks.Find(' ', nStart);
                    if (nBlank < 0)
                        nBlank = strMarks.GetLength();
                    aMarks.Add(strMarks.Mid(nStart, nBlank - nStart));
                    nStart = nBlank + 1;
                }
                ASSERT_EQ(aMarks.GetSize(), 3) << (LPCTSTR)strMarks;
                EXPECT_EQ(aMarks[0], CString("R1"));
                EXPECT_NE(aMarks[1], CString("R1"));
                EXPECT_FALSE(aMarks[1].IsEmpty());
                EXPECT_EQ(aMarks[2], CString("R2"));
            }
            else
                EXPECT_EQ(strMarks, strWant);

            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
            vCloseDiscardingChanges(s);
        }
        vExitDiscardingChanges(s);
    });
}

// An export onto a file that is there: No and Escape leave the file as it
// was and the file dialog open; Yes replaces it. A name to open that is not
// there is told and the dialog stays for another name.
TEST(ImportExportQuestions, ReplacingAFileOnExportAndAMissingFileToOpenAreAnsweredEachWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("replace-on-export");
    const std::filesystem::path kqi = folder / "gable.kqi";
    const std::string strOld = "A script kept from before\r\n";
    std::ofstream(kqi, std::ios::binary) << strOld;
    vRunScenario("ReplaceOnExport", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));

        s.Step("File > Export... as \"Roof import (*.kqi)\" onto the file that is there");
        s.ChooseMenu("File>Export...");
        HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.SelectComboItem(hSave, SCENARIO_FILE_DIALOG_TYPES, "Roof import (*.kqi)");
        s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strProgramPath(kqi));
        const questions::Answer aKeep[] = {{"No", IDNO}, {"Escape", 0}};
        for (const questions::Answer& answer : aKeep)
        {
            SCOPED_TRACE(answer.pszWhat);
            s.Step((CString(answer.pszWhat) + ": the old file stays, the file dialog with it").GetString());
            s.ClickControl(hSave, IDOK);
            s.WaitForMessageBox("already exists.\nDo you want to replace it?");
            questions::vGive(s, answer);
            if (answer.nButton == 0)
            {
                // The question has no Cancel: Escape leaves it standing.
                EXPECT_TRUE(s.MessageBoxShown());
                s.AnswerMessageBox(IDNO);
            }
            questions::vWaitForNoMessageBox(s, "the question stays after the answer");
            s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hSave)); });
            EXPECT_EQ(scriptroundtrip::strFile(kqi), strOld);
        }
        s.Step("Yes: the script replaces the old file");
        s.ClickControl(hSave, IDOK);
        s.WaitForMessageBox("already exists.\nDo you want to replace it?");
        s.AnswerMessageBox(IDYES);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([&] { return scriptroundtrip::strFile(kqi).find("StartWall") != std::string::npos; },
                    "the script written");
        EXPECT_EQ(scriptroundtrip::strFile(kqi).find("kept from before"), std::string::npos);

        s.Step("File > Open... of a name that is not there: told; Escape, and the dialog waits for another name");
        s.ChooseMenu("File>Open...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "nothere.kqv"));
        s.ClickControl(hOpen, IDOK);
        s.WaitForMessageBox("File not found.");
        s.PressKey(VK_ESCAPE);
        questions::vWaitForNoMessageBox(s, "the box stays after Escape");
        s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hOpen)); });
        s.Step("Cancel in the file dialog: nothing more opens");
        s.ClickControl(hOpen, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.OnUi([] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });
        EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
        vExitDiscardingChanges(s);
    });
}

// The design script exported into a folder that may not be written: the
// user is told which file and why, an older script there stays as it was,
// and the program goes on taking input.
TEST(ImportExportQuestions, AScriptExportIntoAFolderThatMayNotBeWrittenSaysWhichFileAndWhy)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("script-read-only") / "locked";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    const std::string strOld = "A script kept from before\r\n";
    std::ofstream(folder / "gable.kqi", std::ios::binary) << strOld;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Row
    {
        const char* pszWhat;
        const char* pszName;
        bool bReplaceAsked; // an older script of that name is there
    };
    const Row aRows[] = {
        {"onto the older script, Yes to replacing it", "gable.kqi", true},
        {"as a new script", "new.kqi", false},
    };
    vRunScenario("ScriptReadOnly", {"-nologo"}, [&](CKvScenario& s) {
        // The program's thread writes as a user who may not write there,
        // though the tests run with the power to write anywhere.
        s.OnUi([] { EXPECT_TRUE(kvchildrun::bGiveUpOverridingPermissions()); });
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.pszWhat);
            const CString strPath = strProgramPath(folder / row.pszName);
            s.Step((CString("File > Export... as \"Roof import (*.kqi)\" ") + row.pszWhat).GetString());
            s.ChooseMenu("File>Export...");
            HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.SelectComboItem(hSave, SCENARIO_FILE_DIALOG_TYPES, "Roof import (*.kqi)");
            s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strPath);
            s.ClickControl(hSave, IDOK);
            if (row.bReplaceAsked)
            {
                s.WaitForMessageBox("already exists.\nDo you want to replace it?");
                s.AnswerMessageBox(IDYES);
            }
            s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
            const CString strTold = s.WaitForMessageBox("was denied.");
            EXPECT_EQ(strTold, "Access to " + strPath + " was denied.");
            s.AnswerMessageBox(IDOK);
            questions::vWaitForNoMessageBox(s, "the message stays after OK");
            EXPECT_EQ(scriptroundtrip::strFile(folder / "gable.kqi"), strOld);
            EXPECT_FALSE(std::filesystem::exists(folder / "new.kqi"));
            std::vector<std::string> aInFolder;
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                aInFolder.push_back(entry.path().filename().string());
            EXPECT_EQ(aInFolder, std::vector<std::string>({"gable.kqi"})) << "nothing half-written is left";
            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
        }
        vExitDiscardingChanges(s);
    });
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// A design script whose objects lie far from the house asks whether its
// origin moves to the nearest drawing object: Yes brings the wall to the
// house, No leaves it where the script has it, and Escape, which the
// question does not offer, leaves the question standing.
TEST(ImportExportQuestions, MovingAFarImportToTheNearestDrawingObjectIsAnsweredEachWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("import-far");
    const std::filesystem::path script = folder / "far.kqi";
    std::ofstream(script, std::ios::binary) << "IMPORT_AS 1\r\nSetWallType \"Outer wall 150\"\r\n"
                                                "StartWall 100000.00,0.00\r\nEndWall 103000.00,0.00\r\n";
    struct Row
    {
        questions::Answer answer;
        bool bMoved;
    };
    const Row aRows[] = {
        {{"Yes: the wall comes to the house", IDYES}, true},
        {{"No: the wall stays where the script has it", IDNO}, false},
        {{"Escape, then No", 0}, false},
    };
    vRunScenario("ImportFar", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.answer.pszWhat);
            vOpenPackage(s, strProgramPath(sample));
            INT_PTR nWalls = 0;
            s.OnUi([&] { nWalls = pGetActiveDoc()->pGetWallAr()->GetSize(); });
            s.Step((CString("File > Import > General... of a script 100 m away; ") + row.answer.pszWhat).GetString());
            s.ChooseMenu("File>Import>General...");
            HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.SelectComboItem(hOpen, SCENARIO_FILE_DIALOG_TYPES, "Roof import (*.kqi)");
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(script));
            s.ClickControl(hOpen, IDOK);
            s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
            const CString strAsked = s.WaitForMessageBox("m away from the nearest drawing object.\nDo you want to "
                                                         "move the origin to the nearest drawing object?");
            EXPECT_EQ(strAsked.Find("This import has the origin "), 0) << (LPCTSTR)strAsked;
            questions::vAnswerYesNo(s, row.answer);
            s.WaitUntil([] { return dynamic_cast<CRCmdImportPaste*>(pGetActiveCommand()) != nullptr; },
                        "the imported wall is to be placed");
            vTypeIntoCommandToolbar(s, "0,0");
            s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 1; }, "one wall more");
            const WallFacts wall = wallAt(s, nWalls);
            EXPECT_DOUBLE_EQ(wall.ptEnd.x - wall.ptStart.x, 3000.0) << "the wall keeps its length";
            const double dMiddle = (wall.ptStart.x + wall.ptEnd.x) / 2.0;
            if (row.bMoved)
                EXPECT_LT(std::fabs(dMiddle), 20000.0) << "the wall's middle at the house";
            else
                EXPECT_DOUBLE_EQ(dMiddle, 101500.0);
            s.PressKey(VK_ESCAPE);
            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
            vCloseDiscardingChanges(s);
        }
        vExitDiscardingChanges(s);
    });
}

// A project handed over while the print preview is shown is refused with a
// warning, answered by OK or Escape; nothing opens, the preview stays, and
// once it is closed the same project opens.
TEST(ImportExportQuestions, OpeningAProjectWhileThePrintPreviewIsShownIsRefusedEachWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("open-in-preview");
    const std::filesystem::path other = folder / "barn.kqv";
    std::filesystem::copy_file(sample, other, std::filesystem::copy_options::overwrite_existing);
    const auto bPreview = [] {
        auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        if (pMain == nullptr)
            return false;
        if (DYNAMIC_DOWNCAST(CPreviewView, pMain->GetActiveView()) != nullptr)
            return true;
        auto* pMdi = dynamic_cast<CMDIFrameWnd*>(pMain);
        CMDIChildWnd* pChild = pMdi != nullptr ? pMdi->MDIGetActive() : nullptr;
        return pChild != nullptr && DYNAMIC_DOWNCAST(CPreviewView, pChild->GetActiveView()) != nullptr;
    };
    const questions::Answer aAnswers[] = {{"OK", IDOK}, {"Escape", 0}};
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe").parent_path() / "KapViewer";
    vRunScenario("OpenInPreview", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));
        s.Step("F4: the print preview");
        s.PressKey(VK_F4);
        s.WaitUntil(bPreview, "the preview in place of the plan");
        for (const questions::Answer& answer : aAnswers)
        {
            SCOPED_TRACE(answer.pszWhat);
            // The preview's own menu has no Open and its keys none either;
            // a project still comes when a second start hands one over.
            s.Step((CString("A second start of the program with another project: refused; ") + answer.pszWhat).GetString());
            int nStatus = -1;
            const std::string strSecond = strRunCommand("'" + program.string() + "' '" + other.string() + "'", nStatus);
            EXPECT_EQ(nStatus, 0) << strSecond;
            s.WaitForMessageBox("It is not possible to open/create a job while Print Preview is open.");
            questions::vGive(s, answer);
            questions::vWaitForNoMessageBox(s, "the warning stays after the answer");
            s.OnUi([&] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });
            s.OnUi([&] { EXPECT_TRUE(bPreview()); });
        }
        s.Step("Escape closes the preview; File > Open... of the same project opens it");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([&] { return !bPreview() && pGetActiveKapView() != nullptr; }, "the plan back");
        vOpenPackage(s, strProgramPath(other));
        s.OnUi([&] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 2); });
        vExitDiscardingChanges(s);
    });
}

// The production export asks first when the settings say so: No and Escape
// then No export nothing, Yes writes the quotation export file; the program
// takes input after each answer.
TEST(ImportExportQuestions, TheQuestionBeforeTheProductionExportIsAnsweredEachWay)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build made no sample package";
    const std::filesystem::path package = pathDesignedGableHouse("production-question", "gable-production.kqv");
    struct Row
    {
        questions::Answer answer;
        bool bExported;
    };
    const Row aRows[] = {
        {{"No: nothing is exported", IDNO}, false},
        {{"Escape, which the question does not offer, then No", 0}, false},
        {{"Yes: the quotation export file is written", IDYES}, true},
    };
    vRunScenario("ProductionQuestion", {"-nologo", strProgramPath(package)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        // The user's settings ask before material information leaves
        // ([Settings] ConfirmMaterialInfoExport=1 of the program's settings).
        constexpr int nConfirmMaterialInfoExport = 21;
        s.OnUi([] { CRAppFlags::pInstance()->vSet(nConfirmMaterialInfoExport, true); });
        CString strQuote;
        s.OnUi([&] { strQuote = CRQuoteExport::strGetPath(pGetActiveDoc()); });
        const std::filesystem::path quote = KvToHostPath(strQuote);
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.answer.pszWhat);
            std::filesystem::remove(quote);
            s.Step((CString("Lists > Export trusses to the production tool; ") + row.answer.pszWhat).GetString());
            s.ChooseMenu("Lists>Export trusses to the production tool");
            s.WaitForMessageBox("You are about to export your material information to Vantor.\nDo you wish to continue?");
            questions::vAnswerYesNo(s, row.answer);
            if (row.bExported)
                s.WaitUntil([&] { return std::filesystem::exists(quote); }, "the quotation export file", 30000);
            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
            EXPECT_EQ(std::filesystem::exists(quote), row.bExported) << quote;
        }
        vExitDiscardingChanges(s);
    });
}

// A project of the design code that checks plating, exported to the
// production tool: the trusses without plating information are listed; with
// automatic upload on, the export then says that the job is not uploaded,
// since no design program here reports the end of its update. Each box
// answered with OK and with Escape; the program takes input afterwards.
TEST(ImportExportQuestions, ThePlatingListAndTheUploadWarningOfTheProductionExportAreAnsweredEachWay)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build made no sample package";
    const std::filesystem::path designed = pathDesignedGableHouse("production-plating", "gable-designed.kqv");
    const std::filesystem::path package = designed.parent_path() / "gable-plated-code.kqv";
    std::filesystem::remove(package);
    constexpr short nPlatingCheckedCode = 15;
    struct Row
    {
        const char* pszWhat;
        bool bAutoUpload;
        int nButton; // 0: Escape
    };
    const Row aRows[] = {
        {"the list of trusses without plating, OK", false, IDOK},
        {"the list of trusses without plating, Escape", false, 0},
        {"automatic upload: the list, then the job not uploaded, OK", true, IDOK},
        {"automatic upload: the list, then the job not uploaded, Escape", true, 0},
    };
    vRunScenario("ProductionPlating", {"-nologo", strProgramPath(designed)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.Step("The designed house as a project of the design code that checks plating, in a package of its own");
        bool bWritten = false;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            pDoc->eDesignCode = nPlatingCheckedCode;
            bWritten = pDoc->bWriteViewerPackage(strProgramPath(package));
        });
        ASSERT_TRUE(bWritten);
        vCloseDiscardingChanges(s);
        vOpenPackage(s, strProgramPath(package));
        s.OnUi([&] { EXPECT_EQ(pGetActiveDoc()->eDesignCode, nPlatingCheckedCode); });
        CString strIni;
        s.OnUi([&] { strIni = CKapApp::strGetIniPath(TRUE); });
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.pszWhat);
            s.OnUi([&] { WritePrivateProfileString("Quote", "AutoUpload", row.bAutoUpload ? "1" : "0", strIni); });
            s.Step((CString("Lists > Export trusses to the production tool; ") + row.pszWhat).GetString());
            s.ChooseMenu("Lists>Export trusses to the production tool");
            const CString strList =
                s.WaitForMessageBox("Plating information is missing for the following trusses:\n", 30000);
            EXPECT_NE(strList.Find("\nT1\n"), -1) << (LPCTSTR)strList;
            questions::vGive(s, {row.pszWhat, row.nButton});
            if (row.bAutoUpload)
            {
                const CString strWarning = s.WaitForMessageBox("Waiting on update to finish failed.");
                EXPECT_EQ(strWarning, "Waiting on update to finish failed. Job will not be uploaded.");
                questions::vGive(s, {row.pszWhat, row.nButton});
            }
            questions::vWaitForNoMessageBox(s, "a box stays after its answer");
            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
        }
        vExitDiscardingChanges(s);
    });
}

// A truss pasted into another project under a new trussmark brings its
// design file along; when a design file of that mark is there already the
// user is asked whether it is replaced: Yes copies the pasted truss's file
// over it, No and Escape then No keep it, and the truss is pasted either way.
TEST(ImportExportQuestions, ReplacingADesignFileOfAPastedTrussIsAnsweredEachWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("paste-replace");
    const std::filesystem::path house = folder / "house.kqv";
    std::filesystem::copy_file(sample, house, std::filesystem::copy_options::overwrite_existing);
    const std::string strSource = "[General]\r\nName=pasted\r\n", strOld = "[General]\r\nName=kept\r\n";
    struct Row
    {
        questions::Answer answer; // no button and no key: no file there, no question
        bool bAsked;
        bool bReplaced;
    };
    const Row aRows[] = {
        {{"no file of the new mark there: copied without a question", -1}, false, true},
        {{"Yes: the pasted truss's file replaces it", IDYES}, true, true},
        {{"No: the file there stays", IDNO}, true, false},
        {{"Escape, which the question does not offer, then No", 0}, true, false},
    };
    vRunScenario("PasteReplace", {"-nologo", strProgramPath(house)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        CString strMark;
        s.OnUi([&] { strMark = pTrussStandingAtX(3000)->m_strMark; });
        // The design file of the copied truss beside its project.
        std::ofstream(folder / (std::string((LPCTSTR)strMark) + ".zqp"), std::ios::binary) << strSource;
        CString strNewMark;
        int nRow = 0;
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.answer.pszWhat);
            s.Step("In the house: click the truss at 3000; Edit > Copy with the reference point 0,0");
            s.WaitUntil([&] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->GetTitle().Find("house") >= 0; },
                        "the house is the active project");
            s.Click(s.ActiveView(), ptPlanToView(s, 3000 + 22.5, 2000));
            s.ChooseMenu("Edit>Copy");
            vTypeIntoCommandToolbar(s, "0,0");
            const CString strName = CString("pasted") + char('a' + nRow++);
            s.Step((CString("File > New... ") + strName + ", Edit > Paste under a new trussmark; " +
                    row.answer.pszWhat).GetString());
            vNewProjectFromTemplate(s, strName, "standard.kqt");
            s.WaitUntil([&] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->GetTitle().Find(strName) >= 0; },
                        "the new project is open");
            std::filesystem::path target;
            s.OnUi([&] { target = KvToHostPath(strGetDirWithSlash(pGetActiveDoc()->GetPathName())); });
            if (row.bAsked)
                std::ofstream(target / (std::string((LPCTSTR)strNewMark) + ".zqp"), std::ios::binary) << strOld;
            s.ChooseMenu("Edit>Paste");
            EXPECT_GE(s.WaitForMessageBox().Find("keep the trussmark"), 0);
            s.AnswerMessageBox(IDNO);
            if (row.bAsked)
            {
                s.WaitForMessageBox("This file already exists.\n\nReplace existing file?");
                questions::vAnswerYesNo(s, row.answer);
            }
            questions::vWaitForNoMessageBox(s, "the keep-the-trussmark question stays after No");
            s.PressKey(VK_RETURN);
            vTypeIntoCommandToolbar(s, "0,0");
            vTypeIntoCommandToolbar(s, "0");
            s.WaitUntil([] { return pGetActiveDoc()->pGetTrussAr()->GetSize() == 1; }, "the pasted truss");
            CString strPasted;
            s.OnUi([&] { strPasted = static_cast<CRTruss*>(pGetActiveDoc()->pGetTrussAr()->GetAt(0))->m_strMark; });
            if (strNewMark.IsEmpty())
                strNewMark = strPasted;
            EXPECT_EQ(strPasted, strNewMark) << "the same new mark in each new project";
            EXPECT_EQ(scriptroundtrip::strFile(target / (std::string((LPCTSTR)strNewMark) + ".zqp")),
                      row.bReplaced ? strSource : strOld);
            s.PressKey(VK_ESCAPE);
            s.Step("The program takes input: File > Close of the new project, its changes not kept; the house stays");
            s.ChooseMenu("File>Close");
            vAnswerSaveQuestion(s, IDNO);
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the new project closed");
        }
        vExitDiscardingChanges(s);
    });
}

// With the local cache on, a project opened from its folder is worked on in
// a cached copy; asked to open that project again while the copy is open,
// the program says so (OK or Escape), opens nothing more and goes on.
TEST(ImportExportQuestions, AProjectWhoseCachedCopyIsOpenIsNotOpenedAgainEachWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("cached-open");
    std::filesystem::create_directories(folder / "server" / "gable");
    const std::filesystem::path source = folder / "server" / "gable" / "gable.kqv";
    std::filesystem::copy_file(sample, source, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(folder / "cache");
    std::filesystem::create_directories(folder / "cache");
    const questions::Answer aAnswers[] = {{"OK", IDOK}, {"Escape", 0}};
    vRunScenario("CachedOpen", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        // The program's settings with the local cache on, in the cache
        // folder of this run, as the settings file would give them.
        s.OnUi([&] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            CRLocalCacheSettings settings;
            pFrame->vGetProgramSettings(settings);
            settings.bUseLocalCache = true;
            settings.strLocalCacheFolder = strProgramPath(folder / "cache");
            pFrame->vSetProgramSettings(settings);
        });
        s.Step("File > Open... of the project in its folder: its cached copy opens");
        vOpenPackage(s, strProgramPath(source));
        CString strOpened;
        s.OnUi([&] { strOpened = pGetActiveDoc()->GetPathName(); });
        EXPECT_EQ(strOpened.Find(strProgramPath(folder / "cache")), 0) << (LPCTSTR)strOpened;
        for (const questions::Answer& answer : aAnswers)
        {
            SCOPED_TRACE(answer.pszWhat);
            s.Step((CString("File > Open... of the same project again: told its cached copy is open; ") +
                    answer.pszWhat).GetString());
            s.ChooseMenu("File>Open...");
            HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(source));
            s.ClickControl(hOpen, IDOK);
            s.WaitForMessageBox("Cannot open project, a local cache version of this project is already open");
            questions::vGive(s, answer);
            questions::vWaitForNoMessageBox(s, "the box stays after the answer");
            s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
            s.OnUi([&] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });
            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
        }
        vExitDiscardingChanges(s);
    });
}
