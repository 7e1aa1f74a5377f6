// The plan's DXF as a CAD user takes it: exported from the sample houses at
// two zooms and two window sizes, read by ezdxf and laid beside the model
// the program holds. Every file holds the model's own millimetres and the
// same entities whatever the view showed, its header extents hold the
// drawing, and the truss marks stand where the plan shows them.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/ui/WinUser.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace dxfscenario
{
enum : UINT
{
    DLG_FILE = 32513,
    FILE_NAME = 1152,
    FILE_TYPES = 1136,
};

void vSaveAs(CKvScenario& s, const std::filesystem::path& path, LPCTSTR lpszType)
{
    HWND hDlg = s.WaitForDialog(DLG_FILE);
    s.SelectComboItem(hDlg, FILE_TYPES, lpszType);
    s.TypeInto(hDlg, FILE_NAME, strProgramPath(path));
    s.ClickControl(hDlg, IDOK);
    s.WaitForDialogGone(DLG_FILE);
}

void vRect(std::ofstream& out, const char* pszKind, const CGRect& rc)
{
    out << pszKind << ' ' << std::min(rc.left, rc.right) << ' ' << std::min(rc.bottom, rc.top) << ' '
        << std::max(rc.left, rc.right) << ' ' << std::max(rc.bottom, rc.top) << '\n';
}

// What the model holds, in its own coordinates, for the checker: each
// drawn object's bounding rectangle, the walls' outline corners, and the
// boxes the plan draws for the texts: truss marks, the roof surfaces' slope
// texts, the walls with their labels and the texts and rich texts. Each is
// a bounding-box pass of the object alone, in the draw kind that draws
// only that text where there is one.
void vWriteModel(CKvScenario& s, const std::filesystem::path& file)
{
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        CKapView* pView = pGetActiveKapView();
        ASSERT_TRUE(pDoc != nullptr && pView != nullptr);
        std::ofstream out(file);
        out.precision(10);
        CKapDC dc(FALSE);
        const auto vBox = [&](const char* pszKind, CRObject* pObject, int nKind) {
            CRDrawContext bb(&dc, pView, 0, true);
            pObject->vDraw(&dc, &bb, 0, nKind);
            const CGRect rc = bb.rcGetExtent();
            if (rc.left < rc.right)
                vRect(out, pszKind, rc);
        };
        const auto vBoxes = [&](const char* pszKind, CObArray& a, int nKind) {
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                if (auto* pObject = dynamic_cast<CRObject*>(a[i]))
                    vBox(pszKind, pObject, nKind);
        };
        vBoxes("box", *pDoc->pGetWallAr(), 0);
        vBoxes("box", *pDoc->pGetTrussAr(), 0);
        vBoxes("box", *pDoc->pGetPlaneAr(), 0);
        CRRoofPlaneAr* pRoof = pDoc->pGetRoofPlaneAr();
        if (pRoof != nullptr)
            vBoxes("box", *pRoof, 0);
        vBoxes("box", *pDoc->pGetTextAr(), 0);
        vBoxes("box", *pDoc->pGetRichTextAr(), 0);
        vBoxes("wallbox", *pDoc->pGetWallAr(), 0);
        vBoxes("textbox", *pDoc->pGetTextAr(), 0);
        vBoxes("textbox", *pDoc->pGetRichTextAr(), 0);
        CRWallAr* pWalls = pDoc->pGetWallAr();
        for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
            if (auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i)); pWall != nullptr && pWall->pGetType() != nullptr)
                for (int nLayer = 0; nLayer < pWall->pGetType()->nGetLayerCount(); ++nLayer) {
                    CGPoint c[4];
                    pWall->vGetOutline(CRWall::OUTLINE_LAYER, c, nLayer);
                    out << "wall";
                    for (const CGPoint& p : c)
                        out << ' ' << p.x << ' ' << p.y;
                    out << '\n';
                }
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (CRTruss* pTruss = pTrusses->pGetTruss(i); pTruss != nullptr && !pTruss->m_strMark.IsEmpty())
                vBox("mark", pTruss, 3);
        // Slope texts alone: the surfaces' text part.
        for (INT_PTR i = 0; i < pDoc->pGetPlaneAr()->GetSize(); ++i)
            if (auto* pSurface = dynamic_cast<CRRoofSurface*>(pDoc->pGetPlaneAr()->GetAt(i)))
                vBox("slope", pSurface, 3);
        for (INT_PTR i = 0; pRoof != nullptr && i < pRoof->GetSize(); ++i)
            if (CRRoofPlane* pPlane = pRoof->pGetPlane(i))
                for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
                    if (CRRoofSurface* pSurface = pPlane->pGetSurface(k))
                        vBox("slope", pSurface, 3);
    });
}

// The drawn width and height of the plan window's picture does not matter
// here; its size does: the main window is set to the size given.
void vResizeMainWindow(CKvScenario& s, int cx, int cy)
{
    s.OnUi([&] { AfxGetMainWnd()->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE); });
    s.WaitUntil(
        [&] {
            CRect rc;
            AfxGetMainWnd()->GetWindowRect(&rc);
            return rc.Width() == cx && rc.Height() == cy;
        },
        "the window at its new size");
}

// Both versions through File > Export..., named after the house and the view.
void vExportBoth(CKvScenario& s, const std::filesystem::path& folder, const std::string& strName,
                 std::vector<std::filesystem::path>& aFiles)
{
    const struct
    {
        const char* pszSuffix;
        const char* pszType;
    } aTypes[] = {{"-2000.dxf", "DXF 2000 files (*.dxf)"}, {"-r12.dxf", "DXF R12 files (*.dxf)"}};
    for (const auto& t : aTypes) {
        const std::filesystem::path path = folder / (strName + t.pszSuffix);
        std::filesystem::remove(path);
        s.Step(CString("File > Export... as ") + t.pszType + " to " + path.filename().c_str());
        s.ChooseMenu("File>Export...");
        vSaveAs(s, path, t.pszType);
        s.WaitUntil([&] { return bFileEndsWith(path, "EOF"); }, "the DXF written", 30000);
        aFiles.push_back(path);
    }
}

void vCheck(const std::filesystem::path& model, const std::vector<std::filesystem::path>& aFiles)
{
    const char* pszSource = std::getenv("KV_SOURCE_DIR");
    ASSERT_NE(pszSource, nullptr);
    std::string strCommand = std::string("/usr/bin/python3 '") + pszSource + "/app/scenarios/dxf_model_check.py' '" +
                             model.string() + "'";
    for (const auto& path : aFiles)
        strCommand += " '" + path.string() + "'";
    int nStatus = 0;
    const std::string strReport = strRunCommand(strCommand + " 2>&1", nStatus);
    EXPECT_EQ(nStatus, 0) << strReport;
    std::cout << strReport;
}

void vHouse(CKvScenario& s, const char* pszHouse)
{
    // Kept where the scenario's pictures go, to be opened in a CAD program.
    const char* pszOutput = std::getenv("KV_SCENARIO_OUTPUT");
    const std::filesystem::path folder =
        pszOutput != nullptr ? std::filesystem::path(pszOutput) / "dxf" : pathScenarioOutputFolder("dxf");
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> aFiles;
    const std::filesystem::path model = folder / (std::string(pszHouse) + "-model.txt");
    // Straight after opening: the area has never been measured.
    vExportBoth(s, folder, std::string(pszHouse) + "-opened", aFiles);
    vWriteModel(s, model);
    s.Step("Three wheel notches into the plan, then export again");
    const HWND hView = s.ActiveView();
    CRect rcClient;
    s.OnUi([&] { ::GetClientRect(hView, &rcClient); });
    const POINT ptNear = {rcClient.Width() / 3, rcClient.Height() / 3};
    for (int i = 0; i < 3; ++i)
        s.Wheel(hView, ptNear, 120);
    vExportBoth(s, folder, std::string(pszHouse) + "-zoomed", aFiles);
    s.Step("A smaller window, zoomed out by two notches, exported again");
    CRect rcWindow;
    s.OnUi([&] { AfxGetMainWnd()->GetWindowRect(&rcWindow); });
    vResizeMainWindow(s, rcWindow.Width() * 2 / 3, rcWindow.Height() * 3 / 4);
    for (int i = 0; i < 5; ++i)
        s.Wheel(hView, POINT{20, 20}, -120);
    vExportBoth(s, folder, std::string(pszHouse) + "-small", aFiles);
    vResizeMainWindow(s, rcWindow.Width(), rcWindow.Height());
    s.Screenshot(pszHouse);
    vCheck(model, aFiles);
}

void vRun()
{
    vRunScenario("DxfModelCoordinates", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        vHouse(s, "gable");
        vCloseDiscardingChanges(s);
        vOpenPackage(s, strProgramPath(pathSamplePackage("lhip.kqv")));
        vHouse(s, "lhip");
        vExitDiscardingChanges(s);
    });
}
} // namespace dxfscenario

TEST(Dxf, ThePlansDrawingHoldsTheModelsMillimetresAtAnyZoomAndWindowSize)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")) || !std::filesystem::exists(pathSamplePackage("lhip.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    dxfscenario::vRun();
}
