// What a designer hands on from an opened house: the print preview, a
// print to the PDF printer, DXF and 3D text exports through the export
// dialog, the print wizard's PDFs, and the 3D window. Every result is
// looked at the way a person would: the PDF as a picture, the DXF through
// ezdxf, the 3D window's pixels.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/tests/PdfInk.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PrintingType.h"
#include "views/KapView.h"
#include "view3d/R3DView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    return strRunPythonOn(strScript, dxf, "audit.py", nStatus);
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
// Answers the 3D view's texture messages until fnDone holds and, when a
// closing message is named, until a message that begins with it has come
// too; gives that message's text.
CString strAnswerMessagesUntil(CKvScenario& s, const std::function<bool()>& fnDone, LPCTSTR lpszWhat,
                               LPCTSTR lpszClosing = nullptr)
{
    CString strClosing;
    for (int nWaited = 0;; nWaited += 100) {
        if (s.MessageBoxShown()) {
            const CString strText = s.WaitForMessageBox();
            if (lpszClosing != nullptr && strText.Find(lpszClosing) == 0) {
                EXPECT_TRUE(strClosing.IsEmpty()) << "the closing message twice: " << (LPCTSTR)strText;
                strClosing = strText;
            } else
                EXPECT_EQ(strText.Find("Unable to open"), 0) << strText;
            s.AnswerMessageBox(IDOK);
            continue;
        }
        bool bDone = false;
        s.OnUi([&] { bDone = fnDone() && AfxGetMainWnd()->IsWindowEnabled(); });
        if (bDone && (lpszClosing == nullptr || !strClosing.IsEmpty()))
            return strClosing;
        if (nWaited > 30000)
            s.Fail(CString("waited 30 s in vain: ") + lpszWhat);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void vAnswerTextureMessagesUntil(CKvScenario& s, const std::function<bool()>& fnDone, LPCTSTR lpszWhat)
{
    strAnswerMessagesUntil(s, fnDone, lpszWhat);
}

// A printed sheet holds its whole picture: nothing runs over the page's
// edge, and every word poppler reads lies inside the page's box.
void vExpectHeldOnPage(const std::filesystem::path& pdf)
{
    EXPECT_EQ(dInkAtEdgeOfFirstPage(pdf, 200), 0.0) << pdf << " is drawn up to the page's edge";
    EXPECT_EQ(strWordsOffFirstPage(pdf), "") << pdf;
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
        vExpectHeldOnPage(pdf);

        s.Step("File > Print... on A3 landscape: the plan drawn larger on the larger sheet");
        const std::filesystem::path pdfA3 = folder / "gable-a3.pdf";
        vPrintToPdf(s, pdfA3, "A3");
        EXPECT_NE(strPageSize(pdfA3).find("1191 x 842"), std::string::npos) << strPageSize(pdfA3);
        const std::string strSheetA3 = strTextOfFirstPage(pdfA3);
        EXPECT_GT(nSheetScale(strSheetA3), 0) << strSheetA3;
        EXPECT_LT(nSheetScale(strSheetA3), nSheetScale(strSheet)) << strSheetA3 << "\n" << strSheet;
        EXPECT_GT(dInkOfFirstPage(pdfA3, 200), 0.002) << "the A3 sheet has no drawing on it";
        vExpectHeldOnPage(pdfA3);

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
        vExpectHeldOnPage(pdf100);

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
            for (auto [nType, pPdf] : {std::pair {PRINTING_TYPE_LAYOUT, &pdfLayout}, {PRINTING_TYPE_3D, &pdfWizard3D}})
                *pPdf = KvToHostPath(pGetActiveDoc()->strGetPdfOutputPath(nType - 1, -1, nullptr));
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
        // With the folder not opened, the run ends with its files written
        // and nothing more to answer.
        vAnswerTextureMessagesUntil(
            s, [&] { return bFileEndsWith(pdfLayout, "%%EOF") && bFileEndsWith(pdfWizard3D, "%%EOF"); },
            "the wizard's layout and 3D PDFs written");
        bool bShown = false;
        for (int i = 0; i < 10 && !bShown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            bShown = s.MessageBoxShown();
        }
        EXPECT_FALSE(bShown) << "a message at the end of the wizard's run";
        if (bShown)
            s.AnswerMessageBox(IDOK);
        for (const auto& wizardPdf : {pdfLayout, pdfWizard3D}) {
            const std::string strCheck = strRunCommand("qpdf --check '" + wizardPdf.string() + "'", nStatus);
            EXPECT_EQ(nStatus, 0) << strCheck;
            EXPECT_GT(dInkOfFirstPage(wizardPdf, 245), 0.001) << wizardPdf << " is blank";
            EXPECT_NE(strTextOfFirstPage(wizardPdf).find("1/1"), std::string::npos) << wizardPdf;
            vExpectHeldOnPage(wizardPdf);
        }
        // The layout row prints the plan on the drawing sheet, title block and all.
        const std::string strWizardSheet = strTextOfFirstPage(pdfLayout);
        for (const char* pszText : {"Job", "gable", "Scale", "1:", "Page"})
            EXPECT_NE(strWizardSheet.find(pszText), std::string::npos) << pszText << " not on the wizard's sheet:\n"
                                                                     << strWizardSheet;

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

// Every type File > Export... offers writes its file with content, and a
// type nothing here writes says so: each type chosen once, the metafile
// read back by the program's own player and by a few lines of Python that
// know nothing of the writer.
namespace everyoutput
{
enum : UINT
{
    DLG_FILE = 32513,
    FILE_NAME = 1152,
    FILE_TYPES = 1136,
    DLG_VIEWER_SETTINGS = 3074,
};

// The types the export dialog offers, as its type list shows them.
std::vector<std::string> aTypesOffered(CKvScenario& s, HWND hDlg)
{
    std::vector<std::string> aTypes;
    s.OnUi([&] {
        HWND hTypes = ::GetDlgItem(hDlg, FILE_TYPES);
        const int n = int(::SendMessage(hTypes, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[256] = {};
            ::SendMessage(hTypes, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
            aTypes.emplace_back(sz);
        }
    });
    return aTypes;
}

// The metafile read by a reader of its own: the header's bounds (reference
// pixels) and frame (hundredths of a millimetre), the extent of every point
// the drawing records hold mapped through the records' own mapping mode, the
// frame those bounds give, and the texts drawn.
std::map<std::string, std::string> mapEmfReport(const std::filesystem::path& emf)
{
    const char* pszScript = R"PY(
import sys, struct
data = open(sys.argv[1], 'rb').read()
def u32(o): return struct.unpack_from('<I', data, o)[0]
def i32(o): return struct.unpack_from('<i', data, o)[0]
def i16(o): return struct.unpack_from('<h', data, o)[0]
assert u32(0) == 1 and data[40:44] == b' EMF', 'not an EMF'
bounds = [i32(8 + 4 * k) for k in range(4)]
frame = [i32(24 + 4 * k) for k in range(4)]
dev = (i32(72), i32(76)); mm = (i32(80), i32(84))
um = (i32(100), i32(104)) if u32(4) >= 108 else (mm[0] * 1000, mm[1] * 1000)
px = (dev[0] / (um[0] / 10.0), dev[1] / (um[1] / 10.0))
mapmode = 1; worg = [0, 0]; vorg = [0, 0]; wext = [1, 1]; vext = [1, 1]
def todev(x, y):
    if mapmode == 1:
        return x - worg[0] + vorg[0], y - worg[1] + vorg[1]
    if mapmode in (7, 8):
        return (x - worg[0]) * vext[0] / wext[0] + vorg[0], (y - worg[1]) * vext[1] / wext[1] + vorg[1]
    per = {2: 10.0, 3: 1.0, 4: 25.4, 5: 2.54, 6: 25.4 / 14.4}[mapmode]
    return (x - worg[0]) * per * px[0] + vorg[0], -(y - worg[1]) * per * px[1] + vorg[1]
ext = None
def grow(x, y):
    global ext
    d = todev(x, y)
    ext = [d[0], d[1], d[0], d[1]] if ext is None else [min(ext[0], d[0]), min(ext[1], d[1]), max(ext[2], d[0]), max(ext[3], d[1])]
texts = []; anchors = []; segs = []; cur = (0, 0)
off = u32(4)
while off + 8 <= len(data):
    t, n = u32(off), u32(off + 4)
    if n < 8 or t == 14: break
    if t == 17: mapmode = u32(off + 8)
    elif t == 10: worg = [i32(off + 8), i32(off + 12)]
    elif t == 12: vorg = [i32(off + 8), i32(off + 12)]
    elif t == 9: wext = [i32(off + 8), i32(off + 12)]
    elif t == 11: vext = [i32(off + 8), i32(off + 12)]
    elif t in (86, 87, 3, 4):
        for k in range(u32(off + 24)):
            if t in (86, 87): grow(i16(off + 28 + 4 * k), i16(off + 30 + 4 * k))
            else: grow(i32(off + 28 + 8 * k), i32(off + 32 + 8 * k))
    elif t in (90, 91, 7, 8):
        npoly, cnt = u32(off + 24), u32(off + 28)
        base = off + 32 + 4 * npoly
        for k in range(cnt):
            if t in (90, 91): grow(i16(base + 4 * k), i16(base + 2 + 4 * k))
            else: grow(i32(base + 8 * k), i32(base + 4 + 8 * k))
    elif t == 27: grow(i32(off + 8), i32(off + 12)); cur = todev(i32(off + 8), i32(off + 12))
    elif t == 54:
        grow(i32(off + 8), i32(off + 12)); nxt = todev(i32(off + 8), i32(off + 12)); segs.append((cur, nxt)); cur = nxt
    elif t in (42, 43, 45): grow(i32(off + 8), i32(off + 12)); grow(i32(off + 16), i32(off + 20))
    elif t == 84:
        nch, offs = u32(off + 44), u32(off + 48)
        texts.append(data[off + offs: off + offs + 2 * nch].decode('utf-16-le', 'replace'))
        anchors.append(todev(i32(off + 36), i32(off + 40)))
        grow(i32(off + 36), i32(off + 40))
    off += n
print('bounds', *bounds)
print('frame', *frame)
print('drawn', *[int(round(v)) for v in ext])
print('boundsframe', *[int(round(v)) for v in (bounds[0] / px[0], bounds[1] / px[1], (bounds[2] + 1) / px[0] - 1, (bounds[3] + 1) / px[1] - 1)])
def dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l = dx * dx + dy * dy
    t = 0 if l == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l))
    return ((p[0] - a[0] - t * dx) ** 2 + (p[1] - a[1] - t * dy) ** 2) ** 0.5
# A slope text stands on the middle of its arrow's shaft.
slopes = [a for a, s in zip(anchors, texts) if s.endswith('\u00b0')]
print('slopes', len(slopes), sum(1 for a in slopes if any(dist(a, *g) <= 2 for g in segs)))
print('texts', '|'.join(texts))
)PY";
    int nStatus = 0;
    const std::string strOut = strRunPythonOn(pszScript, emf, "emf.py", nStatus);
    EXPECT_EQ(nStatus, 0) << strOut;
    std::map<std::string, std::string> report;
    std::istringstream lines(strOut);
    for (std::string strLine; std::getline(lines, strLine);) {
        const size_t n = strLine.find(' ');
        if (n != std::string::npos)
            report[strLine.substr(0, n)] = strLine.substr(n + 1);
    }
    return report;
}

std::vector<long> aNumbers(const std::string& str)
{
    std::vector<long> a;
    std::istringstream in(str);
    for (long n = 0; in >> n;)
        a.push_back(n);
    return a;
}

// The picture played by the program's own player into a bitmap as large as
// the frame makes it at 96 pixels an inch: the share of dark pixels in each
// quarter, left top, right top, left bottom, right bottom.
std::vector<double> aInkByQuarter(const std::filesystem::path& emf)
{
    std::vector<double> aInk(4, 0.0);
    HENHMETAFILE hMeta = GetEnhMetaFile(strProgramPath(emf));
    if (hMeta == nullptr)
        return aInk;
    ENHMETAHEADER h {};
    GetEnhMetaFileHeader(hMeta, sizeof h, &h);
    const int cx = std::max(8L, long((h.rclFrame.right - h.rclFrame.left) * 96 / 2540));
    const int cy = std::max(8L, long((h.rclFrame.bottom - h.rclFrame.top) * 96 / 2540));
    CDC dcScreen;
    dcScreen.CreateCompatibleDC(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    const RECT rc {0, 0, cx, cy};
    PlayEnhMetaFile(dc.m_hDC, hMeta, &rc);
    int anDark[4] = {}, anAll[4] = {};
    for (int y = 0; y < cy; y += 2)
        for (int x = 0; x < cx; x += 2) {
            const int q = (x >= cx / 2 ? 1 : 0) + (y >= cy / 2 ? 2 : 0);
            const COLORREF c = dc.GetPixel(x, y);
            ++anAll[q];
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 600)
                ++anDark[q];
        }
    dc.SelectObject(pOld);
    DeleteEnhMetaFile(hMeta);
    for (int q = 0; q < 4; ++q)
        aInk[q] = anAll[q] > 0 ? double(anDark[q]) / anAll[q] : 0.0;
    return aInk;
}

// File > Export..., the type chosen by its text, the name typed, Save.
void vExportAs(CKvScenario& s, const std::filesystem::path& path, const std::string& strType)
{
    s.ChooseMenu("File>Export...");
    HWND hDlg = s.WaitForDialog(DLG_FILE);
    s.SelectComboItem(hDlg, FILE_TYPES, strType.c_str());
    s.TypeInto(hDlg, FILE_NAME, strProgramPath(path));
    s.ClickControl(hDlg, IDOK);
    s.WaitForDialogGone(DLG_FILE);
}

std::string strRead(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void vExportEveryType()
{
    vRunScenario("EveryExport", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its plan");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        const std::filesystem::path folder = pathScenarioOutputFolder("every-export");
        s.Screenshot("every-export-plan");

        s.Step("File > Export... offers only the types it writes");
        s.ChooseMenu("File>Export...");
        HWND hDlg = s.WaitForDialog(DLG_FILE);
        const std::vector<std::string> aTypes = aTypesOffered(s, hDlg);
        s.ClickControl(hDlg, IDCANCEL);
        s.WaitForDialogGone(DLG_FILE);
        ASSERT_EQ(aTypes.size(), 6u);
        for (const std::string& strType : aTypes)
            EXPECT_EQ(strType.find("GLB"), std::string::npos) << strType;

        for (const std::string& strType : aTypes) {
            const std::string strExt = strType.substr(strType.rfind("*.") + 2, 3);
            const std::filesystem::path path =
                folder / ((strType.find("R12") != std::string::npos ? "gable-r12." : "gable.") + strExt);
            std::filesystem::remove(path);
            s.Step(CString("File > Export... as ") + strType.c_str());
            vExportAs(s, path, strType);
            if (strExt == "kqv") {
                HWND hSettings = s.WaitForDialog(DLG_VIEWER_SETTINGS);
                s.ClickControl(hSettings, IDOK);
                s.WaitForDialogGone(DLG_VIEWER_SETTINGS);
            }
            outputscenario::vAnswerTextureMessagesUntil(
                s, [&] { return std::filesystem::exists(path) && std::filesystem::file_size(path) > 0; },
                CString("the file ") + path.c_str());
            EXPECT_FALSE(s.MessageBoxShown()) << "a message after a written export";
            const std::string strFile = strRead(path);
            ASSERT_GT(strFile.size(), 100u) << path;
            int nStatus = 0;
            if (strExt == "dxf") {
                const std::string strOut =
                    strRunCommand("/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                                  "print(len(d.modelspace()))\" '" + path.string() + "'",
                                  nStatus);
                EXPECT_EQ(nStatus, 0) << strOut;
                EXPECT_GT(std::atoi(strOut.c_str()), 50) << strOut;
            } else if (strExt == "kqv") {
                const std::string strOut = strRunCommand("unzip -l '" + path.string() + "'", nStatus);
                EXPECT_EQ(nStatus, 0) << strOut;
                EXPECT_NE(strOut.find(".kqp"), std::string::npos) << strOut;
                EXPECT_NE(strOut.find("T1.zqi"), std::string::npos) << strOut;
            } else if (strExt == "kqe") {
                EXPECT_EQ(strFile.rfind("Version 103\r\n", 0), 0u);
            } else if (strExt == "kqi") {
                EXPECT_EQ(strFile.rfind("NewWallTypeEx ", 0), 0u);
            }
        }

        s.Step("The metafile holds the whole plan: its header encloses every record, truss marks and slope texts "
               "included");
        const std::filesystem::path emf = folder / "gable.emf";
        // Kept beside the screenshots, for a look with another program.
        if (const char* pszKeep = std::getenv("KV_SCENARIO_OUTPUT")) {
            std::filesystem::create_directories(pszKeep);
            std::filesystem::copy_file(emf, std::filesystem::path(pszKeep) / "every-export-gable.emf",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        const std::map<std::string, std::string> report = mapEmfReport(emf);
        const std::vector<long> aBounds = aNumbers(report.count("bounds") ? report.at("bounds") : "");
        const std::vector<long> aDrawn = aNumbers(report.count("drawn") ? report.at("drawn") : "");
        const std::vector<long> aFrame = aNumbers(report.count("frame") ? report.at("frame") : "");
        const std::vector<long> aFromBounds = aNumbers(report.count("boundsframe") ? report.at("boundsframe") : "");
        std::string strReport;
        for (const auto& [strKey, strValue] : report)
            if (strKey != "texts")
                strReport += strKey + " " + strValue + "\n";
        SCOPED_TRACE(strReport);
        ASSERT_EQ(aBounds.size(), 4u);
        ASSERT_EQ(aDrawn.size(), 4u);
        ASSERT_EQ(aFrame.size(), 4u);
        ASSERT_EQ(aFromBounds.size(), 4u);
        // Every point drawn lies inside the bounds (a pixel of rounding).
        EXPECT_LE(aBounds[0], aDrawn[0] + 1);
        EXPECT_LE(aBounds[1], aDrawn[1] + 1);
        EXPECT_GE(aBounds[2], aDrawn[2] - 1);
        EXPECT_GE(aBounds[3], aDrawn[3] - 1);
        // The frame is the bounds in hundredths of a millimetre.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(aFrame[k], aFromBounds[k], 30) << "frame " << report.at("frame") << " bounds "
                                                       << report.at("bounds");
        // The plan's 10 600 x 7 000 roof sets the shape of the picture.
        const double dAspect = double(aDrawn[2] - aDrawn[0]) / double(std::max(1L, aDrawn[3] - aDrawn[1]));
        EXPECT_NEAR(dAspect, 10600.0 / 7000.0, 0.25) << report.at("drawn");
        const std::string strTexts = report.count("texts") ? report.at("texts") : "";
        const std::vector<long> aSlopes = aNumbers(report.count("slopes") ? report.at("slopes") : "");
        ASSERT_EQ(aSlopes.size(), 2u);
        // The house's two roof surfaces and its ceiling: each pitch text on its arrow.
        EXPECT_EQ(aSlopes[0], 3) << strTexts;
        EXPECT_EQ(aSlopes[1], aSlopes[0]) << "slope texts without their arrows";
        for (const char* pszText : {"T1", "T8", "T16", "30\xC2\xB0"})
            EXPECT_NE(strTexts.find(pszText), std::string::npos) << pszText << " not in the metafile: " << strTexts;
        std::vector<double> aInk;
        s.OnUi([&] { aInk = aInkByQuarter(emf); });
        ASSERT_EQ(aInk.size(), 4u);
        for (int q = 0; q < 4; ++q)
            EXPECT_GT(aInk[q], 0.002) << "quarter " << q << " of the played picture is blank";

        s.Step("A name of a type nothing here writes: a message says so and nothing is written");
        const std::filesystem::path glb = folder / "gable.glb";
        std::filesystem::remove(glb);
        vExportAs(s, glb, aTypes[0]);
        const CString strMessage = s.WaitForMessageBox("Nothing was written");
        EXPECT_NE(strMessage.Find("glb"), -1) << (LPCTSTR)strMessage;
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return AfxGetMainWnd()->IsWindowEnabled() != FALSE; }, "the one message gone");
        EXPECT_FALSE(s.MessageBoxShown()) << "a second message";
        EXPECT_FALSE(std::filesystem::exists(glb));

        vExitDiscardingChanges(s);
    });
}
} // namespace everyoutput

TEST(EveryOutput, EachExportTypeWritesTheWholeGableHouse)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    everyoutput::vExportEveryType();
}
