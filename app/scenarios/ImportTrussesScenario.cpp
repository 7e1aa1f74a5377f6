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
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "script/tests/ScriptModelText.h"
#include "truss/Truss.h"
#include "trussedit/RListForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
        s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strScript);
        s.ClickControl(hFile, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([] { return dynamic_cast<CRCmdImportPaste*>(pGetActiveCommand()) != nullptr; },
                    "the imported objects are to be placed");
        vTypeIntoCommandToolbar(s, "0,0");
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
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(kqi));
        s.ClickControl(hOpen, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([] { return dynamic_cast<CRCmdImportPaste*>(pGetActiveCommand()) != nullptr; },
                    "the imported objects are to be placed");
        vTypeIntoCommandToolbar(s, "0,0");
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
