// What a designer hands on from an opened house: the print preview, a
// print to the PDF printer, DXF and 3D text exports through the export
// dialog, the print wizard's PDFs, and the 3D window. Every result is looked at the way a person
// would: the PDF as a picture, the DXF through ezdxf, the 3D window's
// pixels.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/tests/PdfInk.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PrintingType.h"
#include "views/KapView.h"
#include "view3d/R3DView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace outputscenario
{
enum : UINT
{
    DLG_PRINT = 1538,
    PRINT_PAPER = 1137,
    PRINT_LANDSCAPE = 1060,
    DLG_FILE = 32513,
    FILE_NAME = 1152,
    FILE_TYPES = 1136,
    DLG_PRINT_WIZARD = 3041,
    WIZARD_GRID = 1033,
    WIZARD_OPEN_PDF_FOLDER = 2033,
    // The grid's columns: output type, paper, PDF.
    WIZARD_PDF_COLUMN = 3,
    // The print page of the preference sheet: its scale and the autoscale switch.
    DLG_PRINT_PAGE = 264,
    PRINT_PAGE_SCALE = 1145,
    PRINT_PAGE_AUTOSCALE = 1598,
};

std::filesystem::path pathGablePackage()
{
    return pathSamplePackage("gable.kqv");
}

// The program names host files through drive Z:.
CString strProgramPath(const std::filesystem::path& path)
{
    CString str = ("Z:" + path.string()).c_str();
    str.Replace('/', '\\');
    return str;
}

// The file dialog a command opens: the file type chosen by its text when
// given, the name typed, then Save.
void vSaveAs(CKvScenario& s, const std::filesystem::path& path, LPCTSTR lpszType = nullptr)
{
    HWND hDlg = s.WaitForDialog(DLG_FILE);
    if (lpszType != nullptr)
        s.SelectComboItem(hDlg, FILE_TYPES, lpszType);
    s.TypeInto(hDlg, FILE_NAME, strProgramPath(path));
    s.ClickControl(hDlg, IDOK);
    s.WaitForDialogGone(DLG_FILE);
}

// File > Print..., the paper chosen in the print dialog when given, its OK,
// the PDF's name in the printer's save dialog; the file written and sound.
void vPrintToPdf(CKvScenario& s, const std::filesystem::path& pdf, LPCTSTR lpszPaper = nullptr)
{
    s.ChooseMenu("File>Print...");
    HWND hPrint = s.WaitForDialog(DLG_PRINT);
    if (lpszPaper != nullptr) {
        s.SelectComboItem(hPrint, PRINT_PAPER, lpszPaper);
        s.ClickControl(hPrint, PRINT_LANDSCAPE);
    }
    s.ClickControl(hPrint, IDOK);
    s.WaitForDialogGone(DLG_PRINT);
    vSaveAs(s, pdf);
    s.WaitUntil([&] { return bFileEndsWith(pdf, "%%EOF"); }, "the PDF written", 30000);
    int nStatus = 0;
    const std::string strCheck = strRunCommand("qpdf --check '" + pdf.string() + "'", nStatus);
    EXPECT_EQ(nStatus, 0) << strCheck;
}

// The page size pdfinfo gives for the first page, in points.
std::string strPageSize(const std::filesystem::path& pdf)
{
    int nStatus = 0;
    const std::string strInfo = strRunCommand("pdfinfo '" + pdf.string() + "'", nStatus);
    const size_t n = strInfo.find("Page size:");
    return n == std::string::npos ? std::string() : strInfo.substr(n, strInfo.find('\n', n) - n);
}

// The scale the title block names (the x of "1:x"), 0 when it names none.
int nSheetScale(const std::string& strSheet)
{
    const size_t n = strSheet.find("1:");
    return n == std::string::npos ? 0 : std::atoi(strSheet.c_str() + n + 2);
}

// The DXF through ezdxf: read, audited without errors, and the entities
// of each layer counted.
std::string strDxfReport(const std::filesystem::path& dxf, int& nStatus)
{
    const std::string strScript =
        "import sys, collections, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "auditor = doc.audit()\n"
        "layers = collections.Counter(e.dxf.layer for e in doc.modelspace())\n"
        "print('version', doc.dxfversion, 'errors', len(auditor.errors))\n"
        "for name, n in sorted(layers.items()): print('layer', name, n)\n"
        "sys.exit(1 if auditor.has_errors or not layers else 0)\n";
    const std::filesystem::path script = dxf.parent_path() / "audit.py";
    std::ofstream(script) << strScript;
    return strRunCommand("/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "'", nStatus);
}

// Sampled pixels of the model the gable house shows at least: its wall
// plates alone give several hundred.
constexpr int nHousePixels = 100;

// Asked on the program's thread.
HWND hActive3DView()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pActive = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    CView* pView = pActive != nullptr ? pActive->GetActiveView() : nullptr;
    return DYNAMIC_DOWNCAST(CR3DView, pView) != nullptr ? pView->m_hWnd : nullptr;
}

// The package brings no texture pictures: each missing one is named in a
// message once, and its faces keep a plain colour. The messages are
// answered until the program shows what fnDone asks for.
void vAnswerTextureMessagesUntil(CKvScenario& s, const std::function<bool()>& fnDone, LPCTSTR lpszWhat)
{
    for (;;) {
        // A message box up disables the main window behind it.
        bool bModal = false;
        s.WaitUntil(
            [&] {
                bModal = !AfxGetMainWnd()->IsWindowEnabled();
                return bModal || fnDone();
            },
            lpszWhat, 30000);
        if (!bModal)
            return;
        const CString strText = s.WaitForMessageBox();
        EXPECT_EQ(strText.Find("Unable to open"), 0) << strText;
        s.AnswerMessageBox(IDOK);
    }
}

bool bPreviewShown()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr && DYNAMIC_DOWNCAST(CPreviewView, pMain->GetActiveView()) != nullptr;
}

// The caption of the active document's window (its tab in the frame), asked
// from the scenario's thread.
CString strActiveWindowCaption(CKvScenario& s)
{
    CString strCaption;
    s.OnUi([&] {
        auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        CFrameWnd* pActive = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
        if (pActive != nullptr && pActive != pMain)
            pActive->GetWindowText(strCaption);
    });
    return strCaption;
}

void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens with its plan");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}
void vPrintExportAndLookIn3D()
{
    vRunScenario("Output", {strProgramPath(pathGablePackage())}, [](CKvScenario& s) {
        vOpenHouse(s);
        const std::filesystem::path folder = pathScenarioOutputFolder("handed-on");

        s.Step("The Standard toolbar's Print preview button shows the sheet");
        s.ClickToolbarButton(ID_FILE_PRINT_PREVIEW);
        s.WaitUntil([] { return bPreviewShown(); }, "the preview in place of the plan");
        s.Screenshot("preview");
        s.Step("Escape closes the preview");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return !bPreviewShown(); }, "the plan back");

        const CString strHouseCaption = strActiveWindowCaption(s);
        EXPECT_NE(strHouseCaption.Find("gable"), -1) << strHouseCaption;
        s.Step("File > Print... cancelled: the plan window keeps the house's name");
        s.ChooseMenu("File>Print...");
        s.ClickControl(s.WaitForDialog(DLG_PRINT), IDCANCEL);
        s.WaitForDialogGone(DLG_PRINT);
        EXPECT_EQ(strActiveWindowCaption(s), strHouseCaption);

        s.Step("File > Print... to the PDF printer; the plan window keeps the house's name");
        const std::filesystem::path pdf = folder / "gable.pdf";
        vPrintToPdf(s, pdf);
        EXPECT_EQ(strActiveWindowCaption(s), strHouseCaption);
        int nStatus = 0;
        EXPECT_GT(dInkOfFirstPage(pdf, 200), 0.002) << "the printed sheet has no drawing on it";
        // The drawing sheet's title block names the job, the scale the
        // plan was printed at and the page.
        const std::string strSheet = strTextOfFirstPage(pdf);
        for (const char* pszText : {"Job", "gable", "Scale", "1:", "Page", "1/1"})
            EXPECT_NE(strSheet.find(pszText), std::string::npos) << pszText << " not on the sheet:\n" << strSheet;
        EXPECT_NE(strPageSize(pdf).find("595 x 842"), std::string::npos) << strPageSize(pdf);

        s.Step("File > Print... on A3 landscape: the plan drawn larger on the larger sheet");
        const std::filesystem::path pdfA3 = folder / "gable-a3.pdf";
        vPrintToPdf(s, pdfA3, "A3");
        EXPECT_NE(strPageSize(pdfA3).find("1191 x 842"), std::string::npos) << strPageSize(pdfA3);
        const std::string strSheetA3 = strTextOfFirstPage(pdfA3);
        EXPECT_GT(nSheetScale(strSheetA3), 0) << strSheetA3;
        EXPECT_LT(nSheetScale(strSheetA3), nSheetScale(strSheet)) << strSheetA3 << "\n" << strSheet;
        EXPECT_GT(dInkOfFirstPage(pdfA3, 200), 0.002) << "the A3 sheet has no drawing on it";

        s.Step("Settings > Settings roof...: the print scale 1:100 without autoscale; File > Print... prints at it");
        s.ChooseMenu("Settings>Settings roof...");
        HWND hPrintPage = s.WaitForDialog(DLG_PRINT_PAGE);
        bool bAutoscale = false;
        s.OnUi([&] {
            CWnd* pBox = CWnd::FromHandle(hPrintPage)->GetDescendantWindow(PRINT_PAGE_AUTOSCALE);
            bAutoscale = pBox != nullptr && ::SendMessage(pBox->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
        });
        if (bAutoscale)
            s.ClickControl(hPrintPage, PRINT_PAGE_AUTOSCALE);
        s.TypeInto(hPrintPage, PRINT_PAGE_SCALE, "100");
        s.ClickControl(hPrintPage, IDOK);
        s.WaitForDialogGone(DLG_PRINT_PAGE);
        const std::filesystem::path pdf100 = folder / "gable-100.pdf";
        vPrintToPdf(s, pdf100);
        const std::string strSheet100 = strTextOfFirstPage(pdf100);
        EXPECT_EQ(nSheetScale(strSheet100), 100) << strSheet100;
        EXPECT_GT(dInkOfFirstPage(pdf100, 200), 0.002) << "the sheet at 1:100 has no drawing on it";

        const struct
        {
            const char* pszName;
            const char* pszType;
            const char* pszVersion;
        } aDxf[] = {
            {"gable-2000.dxf", "DXF 2000 files (*.dxf)", "AC1015"},
            {"gable-r12.dxf", "DXF R12 files (*.dxf)", "AC1009"},
        };
        for (const auto& dxf : aDxf) {
            s.Step(CString("File > Export... as ") + dxf.pszType);
            s.ChooseMenu("File>Export...");
            const std::filesystem::path path = folder / dxf.pszName;
            vSaveAs(s, path, dxf.pszType);
            s.WaitUntil([&] { return bFileEndsWith(path, "EOF"); }, "the DXF written", 30000);
            const std::string strReport = strDxfReport(path, nStatus);
            EXPECT_EQ(nStatus, 0) << dxf.pszName << ":\n" << strReport;
            EXPECT_NE(strReport.find(dxf.pszVersion), std::string::npos) << strReport;
            for (const char* pszLayer : {"layer WallSup", "layer Plane", "layer Truss ", "layer Trussmarks", "layer Text"})
                EXPECT_NE(strReport.find(pszLayer), std::string::npos) << pszLayer << " missing in " << dxf.pszName
                                                                        << ":\n" << strReport;
        }

        s.Step("File > Export... as 3D export, the name typed without extension");
        s.ChooseMenu("File>Export...");
        // The chosen file type gives the name its extension.
        const std::filesystem::path kqe = folder / "gable.kqe";
        std::filesystem::remove(kqe);
        vSaveAs(s, folder / "gable", "3D export (*.kqe)");
        // The export draws the scene once, which reads the textures.
        vAnswerTextureMessagesUntil(
            s, [&] { return std::filesystem::exists(kqe) && std::filesystem::file_size(kqe) > 0; },
            "the 3D text file written");
        {
            std::ifstream file(kqe);
            std::string strFirst;
            std::getline(file, strFirst);
            // A Windows text file: its lines end in CR LF.
            EXPECT_EQ(strFirst, "Version 103\r");
            const std::string strAll((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(strAll.find("Poly"), std::string::npos) << "the 3D text file has no faces";
        }

        s.Step("File > Export... as a metafile and as a roof import script");
        const std::filesystem::path emf = folder / "gable.emf";
        const std::filesystem::path kqi = folder / "gable.kqi";
        std::filesystem::remove(emf);
        std::filesystem::remove(kqi);
        s.ChooseMenu("File>Export...");
        vSaveAs(s, emf, "Metafiles (*.emf)");
        s.WaitUntil([&] { return std::filesystem::exists(emf) && std::filesystem::file_size(emf) > 88; },
                    "the metafile written");
        {
            // An enhanced metafile starts with its header record (type 1) and
            // carries " EMF" at byte 40.
            std::ifstream file(emf, std::ios::binary);
            char aHead[44] = {};
            file.read(aHead, sizeof(aHead));
            EXPECT_EQ(aHead[0], 1);
            EXPECT_EQ(std::string(aHead + 40, 4), " EMF");
        }
        s.ChooseMenu("File>Export...");
        vSaveAs(s, kqi, "Roof import (*.kqi)");
        s.WaitUntil([&] { return std::filesystem::exists(kqi) && std::filesystem::file_size(kqi) > 0; },
                    "the roof import script written");
        {
            std::ifstream file(kqi);
            const std::string strAll((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_EQ(strAll.rfind("NewWallTypeEx ", 0), 0u) << "the wall types come first";
            EXPECT_NE(strAll.find("SetWallType \""), std::string::npos) << "and then the walls";
        }

        s.Step("File > Print wizard...: the layout and the 3D view ticked for PDF, then Print");
        std::filesystem::path pdfLayout, pdfWizard3D;
        s.OnUi([&] {
            pdfLayout = KvToHostPath(pGetActiveDoc()->strGetPdfOutputPath(PRINTING_TYPE_LAYOUT - 1, -1, nullptr));
            pdfWizard3D = KvToHostPath(pGetActiveDoc()->strGetPdfOutputPath(PRINTING_TYPE_3D - 1, -1, nullptr));
        });
        std::filesystem::remove(pdfLayout);
        std::filesystem::remove(pdfWizard3D);
        s.ChooseMenu("File>Print wizard...");
        HWND hWizard = s.WaitForDialog(DLG_PRINT_WIZARD);
        // Into the grid, on to the first row's PDF box and the second's, each
        // ticked with the space bar as a user at the keyboard would.
        s.ClickControl(hWizard, WIZARD_GRID);
        HWND hGrid = nullptr;
        s.OnUi([&] {
            hGrid = ::GetDlgItem(hWizard, WIZARD_GRID);
            SpreadSetActiveCell(hGrid, 1, 1);
        });
        s.PressKey(VK_RIGHT);
        s.PressKey(VK_RIGHT);
        s.PressKey(VK_SPACE);
        s.PressKey(VK_DOWN);
        s.PressKey(VK_SPACE);
        s.WaitUntil(
            [&] {
                char sz1[64] = {}, sz2[64] = {};
                SpreadGetData(hGrid, WIZARD_PDF_COLUMN, 1, sz1);
                SpreadGetData(hGrid, WIZARD_PDF_COLUMN, 2, sz2);
                return std::string(sz1) == "1" && std::string(sz2) == "1";
            },
            "both rows ticked for PDF");
        bool bOpenFolder = false;
        s.OnUi([&] { bOpenFolder = ::IsDlgButtonChecked(hWizard, WIZARD_OPEN_PDF_FOLDER) == BST_CHECKED; });
        if (bOpenFolder)
            s.ClickControl(hWizard, WIZARD_OPEN_PDF_FOLDER);
        s.ClickControl(hWizard, IDOK);
        s.WaitForDialogGone(DLG_PRINT_WIZARD);
        vAnswerTextureMessagesUntil(
            s, [&] { return bFileEndsWith(pdfLayout, "%%EOF") && bFileEndsWith(pdfWizard3D, "%%EOF"); },
            "the wizard's layout and 3D PDFs written");
        for (const auto& wizardPdf : {pdfLayout, pdfWizard3D}) {
            const std::string strCheck = strRunCommand("qpdf --check '" + wizardPdf.string() + "'", nStatus);
            EXPECT_EQ(nStatus, 0) << strCheck;
            EXPECT_GT(dInkOfFirstPage(wizardPdf, 245), 0.001) << wizardPdf << " is blank";
            EXPECT_NE(strTextOfFirstPage(wizardPdf).find("1/1"), std::string::npos) << wizardPdf;
        }

        s.Step("View > 3D opens the 3D window");
        s.ChooseMenu("View>3D");
        vAnswerTextureMessagesUntil(
            s,
            [] {
                const HWND h = hActive3DView();
                return h != nullptr && nPixelsOffBackground(h) > nHousePixels;
            },
            "the house in the 3D window");
        s.Screenshot("3d");

        s.Step("File > Print... in the 3D window to the PDF printer; the window keeps the house's name");
        const CString str3DCaption = strActiveWindowCaption(s);
        const std::filesystem::path pdf3D = folder / "gable-3d.pdf";
        vPrintToPdf(s, pdf3D);
        EXPECT_EQ(strActiveWindowCaption(s), str3DCaption);
        EXPECT_NE(str3DCaption.Find("gable"), -1) << str3DCaption;
        // The wall plates are drawn in a light colour.
        EXPECT_GT(dInkOfFirstPage(pdf3D, 245), 0.001) << "the printed 3D view is blank";
        // A picture in perspective has no scale to name.
        const std::string str3DSheet = strTextOfFirstPage(pdf3D);
        EXPECT_NE(str3DSheet.find("Job"), std::string::npos) << str3DSheet;
        EXPECT_NE(str3DSheet.find("1/1"), std::string::npos) << "the sheet counts its page:\n" << str3DSheet;
        EXPECT_EQ(str3DSheet.find("Scale"), std::string::npos) << str3DSheet;

        vExitDiscardingChanges(s);
    });
}
} // namespace outputscenario

TEST(Output, PrintExportAndTheThreeDWindowOfTheGableHouse)
{
    if (!std::filesystem::exists(outputscenario::pathGablePackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    outputscenario::vPrintExportAndLookIn3D();
}
