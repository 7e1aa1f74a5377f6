// Taking part of an opened house out of the plan: a partial image written as
// a DXF file.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace viewscenario
{
enum : UINT
{
    DLG_PARTIAL_IMAGE = 326,
    PARTIAL_IMAGE_DXF = 2085,
    PARTIAL_IMAGE_SCALE = 1145,
};

std::filesystem::path pathOutputFolder()
{
    const char* pszHome = getenv("HOME");
    std::filesystem::path path = std::filesystem::path(pszHome != nullptr ? pszHome : ".") / "views";
    std::filesystem::create_directories(path);
    return path;
}

bool bDxfComplete(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string str((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!str.empty() && (str.back() == '\n' || str.back() == '\r' || str.back() == ' '))
        str.pop_back();
    return str.size() >= 3 && str.compare(str.size() - 3, 3, "EOF") == 0;
}

// ezdxf reads the file and counts the entities of each layer.
std::string strDxfLayers(const std::filesystem::path& dxf, int& nStatus)
{
    const std::filesystem::path script = dxf.parent_path() / "layers.py";
    std::ofstream(script) << "import sys, collections, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "auditor = doc.audit()\n"
                             "layers = collections.Counter(e.dxf.layer for e in doc.modelspace())\n"
                             "print('errors', len(auditor.errors))\n"
                             "for name, n in sorted(layers.items()): print('layer', name, n)\n"
                             "sys.exit(1 if auditor.has_errors else 0)\n";
    std::string strOut;
    FILE* pPipe = popen(("/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "' 2>&1").c_str(), "r");
    if (pPipe == nullptr) {
        nStatus = -1;
        return strOut;
    }
    char ach[512];
    while (fgets(ach, sizeof ach, pPipe) != nullptr)
        strOut += ach;
    nStatus = pclose(pPipe);
    return strOut;
}

void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens with its plan");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}

TEST(View, APartialImageOfThePlanIsWrittenAsADxfFile)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("PartialImage", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        s.Step("Draw > Partial image, a window dragged over the left half of the house");
        s.ChooseMenu("Draw>Partial image");
        s.Drag(s.ActiveView(), ptPlanToView(s, -1000, 7000), ptPlanToView(s, 4000, -1000));
        HWND hDlg = s.WaitForDialog(DLG_PARTIAL_IMAGE);
        s.Screenshot("dialog");
        s.Step("DXF-file switches the print settings off; OK");
        s.ClickControl(hDlg, PARTIAL_IMAGE_DXF);
        s.WaitUntil([&] { return !::IsWindowEnabled(::GetDlgItem(hDlg, PARTIAL_IMAGE_SCALE)); },
                    "the scale field disabled");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_PARTIAL_IMAGE);

        s.Step("The file's name typed into the save dialog");
        const std::filesystem::path dxf = pathOutputFolder() / "part.dxf";
        HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strProgramPath(dxf));
        s.ClickControl(hFile, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([&] { return bDxfComplete(dxf); }, "the DXF written", 30000);
        int nStatus = 0;
        const std::string strReport = strDxfLayers(dxf, nStatus);
        EXPECT_EQ(nStatus, 0) << strReport;
        EXPECT_NE(strReport.find("layer WallSup"), std::string::npos) << "no walls in the image:\n" << strReport;

        s.Step("Escape ends the command; File > Exit");
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}

} // namespace viewscenario
