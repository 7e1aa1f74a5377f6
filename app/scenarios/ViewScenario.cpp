// Looking at an opened house and taking parts of it out: a partial image of
// the plan written as a DXF file, and a distance measured between two points
// of the model in the 3D window.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "view3d/R3DView.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Asked on the program's thread.
HWND hActive3DView()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pActive = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    CView* pView = pActive != nullptr ? pActive->GetActiveView() : nullptr;
    return DYNAMIC_DOWNCAST(CR3DView, pView) != nullptr ? pView->m_hWnd : nullptr;
}

CString strMessagePane()
{
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr ? pMain->m_wndStatusBar.GetPaneText(0)
                                                                              : CString();
}

// The model under a window point of the 3D view: its depth buffer holds it.
bool bModelAt(HWND h3DView, POINT pt)
{
    auto* pView = DYNAMIC_DOWNCAST(CR3DView, CWnd::FromHandle(h3DView));
    CGPoint ptModel;
    return pView != nullptr && pView->bGetCursorPoint(pt.x, pt.y, ptModel);
}

// Two points of a row where the model runs across a quarter of the window
// or more, a little inside its ends, both with the model under them.
bool bTwoModelPoints(HWND h3DView, POINT (&aPoints)[2])
{
    CWnd* pWnd = CWnd::FromHandle(h3DView);
    CRect rc;
    pWnd->GetClientRect(&rc);
    CClientDC dc(pWnd);
    const COLORREF crBackground = dc.GetPixel(1, 1);
    for (int y = 2; y < rc.Height() - 2; y += 2) {
        int nFirst = -1, nLast = -1;
        for (int x = 2; x < rc.Width() - 2; x += 2)
            if (dc.GetPixel(x, y) != crBackground) {
                nFirst = nFirst < 0 ? x : nFirst;
                nLast = x;
            }
        if (nFirst < 0 || nLast - nFirst < rc.Width() / 4)
            continue;
        const int nInset = (nLast - nFirst) / 8;
        aPoints[0] = POINT{nFirst + nInset, y};
        aPoints[1] = POINT{nLast - nInset, y};
        if (dc.GetPixel(aPoints[0].x, y) != crBackground && dc.GetPixel(aPoints[1].x, y) != crBackground &&
            bModelAt(h3DView, aPoints[0]) && bModelAt(h3DView, aPoints[1]))
            return true;
    }
    return false;
}

// The package brings no texture pictures: each missing one is named in a
// message box, answered until the program shows what fnDone asks for.
void vAnswerTextureMessagesUntil(CKvScenario& s, const std::function<bool()>& fnDone, LPCTSTR lpszWhat)
{
    for (;;) {
        bool bModal = false;
        s.WaitUntil(
            [&] {
                bModal = !AfxGetMainWnd()->IsWindowEnabled();
                return bModal || fnDone();
            },
            lpszWhat, 30000);
        if (!bModal)
            return;
        s.WaitForMessageBox();
        s.AnswerMessageBox(IDOK);
    }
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
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

} // namespace viewscenario
