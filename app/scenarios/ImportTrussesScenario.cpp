// File > Import > Import trusses...: a truss design file made outside the
// layout joins the opened house as a list-only truss under its own mark,
// its file copied into the house's job folder.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace importtrussesscenario
{
enum : UINT
{
    DLG_IMPORT_SETTINGS = 3026,
    KEEP_MARK = 1978,
};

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
        s.Screenshot("imported");

        s.Step("File > Exit, the import not kept");
        vExitDiscardingChanges(s);
    });
}
