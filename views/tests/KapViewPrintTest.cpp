// The plan view's printing on the PDF printer, driven headless: the print
// command, the page count, a partial image on one page and the preview.
#include <algorithm>
#include <functional>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RAutoScale.h"
#include "app/RProjectData.h"
#include "drawing/RGroupmark.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "core/R3dDetail.h"
#include "dialogs/RPrefPrn.h"
#include "floor/RCassette.h"
#include "platform/win32/ui/WinMenuPopup.h"
#include "floor/RCassettePrinterJob.h"
#include "printing/RPlmPrinterJob.h"
#include "printing/RPlmSheet.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/win32/WinProfile.h"
#include "printing/PdfHandler.h"
#include "printing/PdfOutput.h"
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RModelViewPort.h"
#include "views/RPreviewCommand.h"
#include "views/RPreviewView.h"
#include "views/tests/CassetteWithGroupmark.h"
#include "views/tests/PrintTestSupport.h"
#include "views/tests/ViewTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kv_viewprinttest {

// The program's application answers the print setup command; the test
// application does not, so the frame hands it over.
class CPrintSetupFrame : public CMainFrame
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == CRPreviewView::ID_APP_PRINT_SETUP) {
            AfxGetApp()->OnFilePrintSetup();
            return TRUE;
        }
        return CMainFrame::OnCommand(wParam, lParam);
    }
};

// A cassette's outline from the origin, w wide and h high.
CGPointArray aOutline(double w, double h)
{
    CGPointArray a;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(w, 0), CGPoint(w, h), CGPoint(0, h)})
        a.Add(p);
    return a;
}

class ViewPrint : public PrintFolderTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;

    void SetUp() override
    {
        PrintFolderTest::SetUp();
        m_pMain = new CPrintSetupFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pView->GetParentFrame()->ActivateFrame();
    }
    void TearDown() override
    {
        m_pDoc->pGetDrawingList(0)->RemoveAll();
        m_pDoc->pGetCassetteAr()->RemoveAll();
        // The next test starts from the application's portrait A4 printer.
        CRPrintSettings paper;
        paper.nOrientation = DMORIENT_PORTRAIT;
        paper.nPaperSize = DMPAPER_A4;
        paper.bApplyPaper();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        PrintFolderTest::TearDown();
    }
    // The cassette preview of the plan view, as the main frame's command
    // opens it; none when it fails to start.
    CRCassettePreviewView* pOpenCassettePreview()
    {
        m_pView->bCassettePreview = 1;
        auto* pState = new CPrintPreviewState;
        if (!m_pView->bDoPrintPreview(CKapView::IDR_PREVIEW_TOOLBAR, m_pView, RUNTIME_CLASS(CRCassettePreviewView),
                                      pState))
            return nullptr;
        return dynamic_cast<CRCassettePreviewView*>(m_pMain->GetActiveView());
    }
    // The preview's Print, the print dialog answered and the PDF printer's
    // file named.
    void PrintFromPreview(CPreviewView* pPreview, const char* pszFile)
    {
        CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
        AnswerFile(pszFile);
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
        AfxPumpPendingMessages();
    }
    // The main window itself is never shown in the tests.
    static bool bShown(CWnd* pWnd) { return pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0; }
};

TEST(ViewPrintGeometry, ShrinkingKeepsTheCentreAndTakes85PerCent)
{
    struct Case
    {
        CGRect rc, expected;
    } aCases[] = {
        {CGRect(-100.0, 100.0, 100.0, -100.0), CGRect(-85.0, 85.0, 85.0, -85.0)},
        {CGRect(1000.0, 600.0, 3000.0, 200.0), CGRect(1150.0, 570.0, 2850.0, 230.0)},
    };
    for (const Case& c : aCases) {
        const CGRect rc = CKapView::rcShrinkToPrint(c.rc);
        EXPECT_DOUBLE_EQ(rc.left, c.expected.left);
        EXPECT_DOUBLE_EQ(rc.top, c.expected.top);
        EXPECT_DOUBLE_EQ(rc.right, c.expected.right);
        EXPECT_DOUBLE_EQ(rc.bottom, c.expected.bottom);
    }
}

TEST_F(ViewPrint, PrintRunsThroughThePrintDialogNamedAfterTheOutputWithTheRecordsPaper)
{
    CRPrintSettings* pRecord = m_pDoc->pGetPrintSettings(0);
    pRecord->nOrientation = DMORIENT_LANDSCAPE;
    pRecord->nPaperSize = DMPAPER_A4;
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        // One sheet: the range offers nothing to choose.
        s.Ok();
    });
    // A plan of 10 m by 6 m, drawn at the project's scale.
    CSegment aEdges[] = {{CGPoint(0, 0), CGPoint(10000, 0)},
                         {CGPoint(10000, 0), CGPoint(10000, 6000)},
                         {CGPoint(10000, 6000), CGPoint(0, 6000)},
                         {CGPoint(0, 6000), CGPoint(0, 0)}};
    for (CSegment& seg : aEdges)
        m_pDoc->pGetDrawingList(0)->AddTail(&seg);
    m_pView->showMode.vSetFlag(44, 1);
    m_pDoc->vComposeTitle("House", true);
    AnswerFile("sheet.pdf");
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_CMD);
    EXPECT_EQ(PdfPages("sheet.pdf"), 1);
    EXPECT_TRUE(PdfChecks("sheet.pdf"));
    // The plan lies on the sheet, not beside it.
    EXPECT_GT(PdfInk("sheet.pdf"), 0.0005);
    // The sheet went out in landscape: wider than high.
    const std::string strRaw = FileBytes("sheet.pdf");
    // A4 landscape: 842 by 595 points.
    const size_t nBox = strRaw.find("/MediaBox [0 0 ");
    ASSERT_NE(nBox, std::string::npos);
    EXPECT_EQ(strRaw.substr(nBox + 15, 8), "842.0000") << strRaw.substr(nBox, 40);
    EXPECT_EQ(pRecord->nOutputKind, -1);
    // The job went out under the layout's name; the document keeps its own.
    EXPECT_EQ(PdfTitle("sheet.pdf"), "Layout");
    EXPECT_EQ(CString(strGetPrintJobName(1)), CString("Layout"));
    EXPECT_EQ(m_pDoc->GetTitle(), CString("House"));
    // The printer's paper came back into the record.
    EXPECT_EQ(pRecord->nOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(m_pView->bPrintCassettes, 0);
}

TEST_F(ViewPrint, ACancelledPrintLeavesTheDocumentItsOwnName)
{
    m_pDoc->vComposeTitle("House", true);
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_CMD);
    EXPECT_EQ(m_pDoc->GetTitle(), CString("House"));
    EXPECT_EQ(m_pDoc->pGetPrintSettings(0)->nOutputKind, -1);
}

TEST_F(ViewPrint, AHouseFarFromTheOriginPrintsInTheSheetFramesPictureAtTheAutomaticScale)
{
    // Plans are drawn in site coordinates, kilometres away from the origin.
    auto* pType = new CRWallType("Outer", 200.0, 0.0, 0.0, 0);
    m_pDoc->pGetWallTypeAr()->Add(pType);
    const CGPoint aCorners[] = {{250000, 80000, 0}, {262000, 80000, 0}, {262000, 88000, 0}, {250000, 88000, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = pType;
        pWall->vSetPnt(0, aCorners[i]);
        pWall->vSetPnt(1, aCorners[(i + 1) % 4]);
        pWall->vSetZ(0, CRWall::LEVEL_UPPER, 2500.0);
        pWall->vSetZ(1, CRWall::LEVEL_UPPER, 2500.0);
        m_pDoc->pGetWallAr()->Add(pWall);
    }
    // A sheet frame as the installation has: a border 10 mm inside the
    // sheet, a title block in the lower right corner, the picture above it.
    const std::string strFrame = "SETV RIGHT $WIDTH -100\nSETV TOP $HEIGHT -100\nSETV LEFTT RIGHT -1800\n"
                                 "BOX5 100 100 RIGHT TOP\nBOX3 LEFTT 100 RIGHT 500\n"
                                 "SETV TX LEFTT +30\nTEXT_25000 TX 130 <20>/<21>\n"
                                 "SETV PW RIGHT -200\nSETV PH TOP -600\nSETV PY TOP -50\nBILD 150 PY PW PH\n";
    if (FILE* f = fopen((m_dir / "frame01.sec").c_str(), "wb")) {
        fwrite(strFrame.data(), 1, strFrame.size(), f);
        fclose(f);
    }
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.strForm[0] = ProgramPath("frame01.sec").c_str();
    print.bAutoScale = 1;
    print.bAutoScaleValid = 0;
    // The user has seen the house on the screen before printing it.
    m_pView->vZoomFull(true);
    m_pView->Invalidate();
    m_pView->UpdateWindow();
    struct SCase
    {
        short nPaper;
        const char* pszFile;
    };
    for (const SCase& c : {SCase {DMPAPER_A4, "a4.pdf"}, SCase {DMPAPER_A3, "a3.pdf"}}) {
        SCOPED_TRACE(c.pszFile);
        m_pDoc->pGetPrintSettings(0)->nPaperSize = c.nPaper;
        m_pDoc->pGetPrintSettings(0)->nOrientation = DMORIENT_LANDSCAPE;
        CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
        AnswerFile(c.pszFile);
        m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_CMD);
        ASSERT_EQ(PdfPages(c.pszFile), 1);
        EXPECT_TRUE(PdfChecks(c.pszFile));
        EXPECT_GT(PdfInk(c.pszFile), 0.002);
    }
    EXPECT_EQ(print.bAutoScaleValid, 1);
    // 12 m across a sheet of some 400 mm: no coarser than 1:100.
    EXPECT_LE(print.dScale, 100.0);
    print.bAutoScale = 0;
    print.dScale = 100.0;
}

TEST_F(ViewPrint, AWindowWithoutScrollBarsPrintsThePageInTenthsOfAMillimetre)
{
    // The window fits its client area to the screen; the paper must not
    // take that fitting, or the automatic scale sees a page six times too
    // big and the house runs off the sheet.
    auto* pType = new CRWallType("Outer", 150.0, 0.0, 0.0, 0);
    m_pDoc->pGetWallTypeAr()->Add(pType);
    const CGPoint aCorners[] = {{0, 0, 0}, {10000, 0, 0}, {10000, 6000, 0}, {0, 6000, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = pType;
        pWall->vSetPnt(0, aCorners[i]);
        pWall->vSetPnt(1, aCorners[(i + 1) % 4]);
        m_pDoc->pGetWallAr()->Add(pWall);
    }
    m_pView->transform.bScrollBars = 0;
    m_pView->OnUpdate(nullptr, 0, nullptr);
    m_pView->vZoomFull(true);
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.bAutoScale = 1;
    print.bAutoScaleValid = 0;
    m_pDoc->pGetPrintSettings(0)->nPaperSize = DMPAPER_A4;
    m_pDoc->pGetPrintSettings(0)->nOrientation = DMORIENT_PORTRAIT;
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
    AnswerFile("fitted.pdf");
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_CMD);
    ASSERT_EQ(PdfPages("fitted.pdf"), 1);
    EXPECT_GT(PdfInk("fitted.pdf"), 0.002);
    // 10 m with its margins across some 200 mm of paper.
    EXPECT_GE(print.dScale, 50.0);
    EXPECT_LE(print.dScale, 100.0);
    print.bAutoScale = 0;
    print.dScale = 100.0;
    m_pView->transform.bScrollBars = 1;
}

TEST_F(ViewPrint, TheRecordsPaperReachesThePrinterAndComesBack)
{
    CRPrintSettings record;
    // Nothing set leaves the printer as it is.
    record.nOrientation = 0;
    record.nPaperSize = 0;
    record.nCopies = -1;
    ASSERT_TRUE(record.bApplyPaper());
    CRPrintSettings read;
    read.vReadPaper();
    EXPECT_EQ(read.nOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(read.nPaperSize, DMPAPER_A4);

    record.nOrientation = DMORIENT_LANDSCAPE;
    record.nPaperSize = DMPAPER_A3;
    ASSERT_TRUE(record.bApplyPaper());
    read.vReadPaper();
    EXPECT_EQ(read.nOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(read.nPaperSize, DMPAPER_A3);
}

TEST_F(ViewPrint, WithPrintToPdfOnPrintGivesThePaperCopyAndThePdfFileOfTheJob)
{
    // The job folder names the PDF file: [PDF] OutputPath "%p", the output
    // name of the layout and ".pdf".
    m_pDoc->SetPathName(ProgramPath("House.kqp").c_str(), FALSE);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    WritePrivateProfileString("PDF", "PRNToPDF", "1", strIni);
    CSegment seg(CGPoint(-3000, -2000), CGPoint(3000, 2000));
    m_pDoc->pGetDrawingList(0)->AddTail(&seg);
    m_pView->showMode.vSetFlag(44, 1);
    // The PDFCreator driver is installed on this platform: it is the PDF
    // printer without any setting.
    ASSERT_TRUE(bHasPdfPrinter());
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
    AnswerFile("paper.pdf");
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_CMD);
    WritePrivateProfileString("PDF", "PRNToPDF", nullptr, strIni);
    // The paper copy went through the print dialog to the paper printer...
    EXPECT_EQ(PdfPages("paper.pdf"), 1);
    // ...and the second run, without any question, to the job's PDF file.
    EXPECT_EQ(PdfPages("Layout.pdf"), 1);
    EXPECT_TRUE(PdfChecks("Layout.pdf"));
    EXPECT_GT(PdfInk("Layout.pdf"), 0.0001);
    EXPECT_FALSE(m_pDoc->pGetPrintSettings(0)->bIsOn());
    // The printer is the paper printer again afterwards.
    CPrintDialog dlg(FALSE);
    ASSERT_TRUE(AfxGetApp()->GetPrinterDeviceDefaults(&dlg.m_pd));
    EXPECT_EQ(dlg.GetDeviceName(), CString(KV_PDF_PRINTER_NAME));
}

TEST_F(ViewPrint, ThePdfRunsOfTheCassetteAndPickListJobsWriteTheirOwnOutputFiles)
{
    m_pDoc->SetPathName(ProgramPath("House.kqp").c_str(), FALSE);
    CSegment a(CGPoint(0, 0), CGPoint(1, 1)), b(CGPoint(0, 0), CGPoint(1, 1));
    m_pDoc->pGetCassetteAr()->Add(&a);
    m_pDoc->pGetCassetteAr()->Add(&b);
    ASSERT_TRUE(bHasPdfPrinter());
    CRPlmData plm;
    plm.m_nRows = 1;
    plm.m_nColumns = 1;
    for (const char* psz : {"*", "", "*"})
        plm.m_aList1.Add(psz);
    plm.m_strText = "Text";
    struct Case
    {
        const char* pszName;
        std::function<void()> fnPrint;
        const char* pszFile;
        int nPages, nRecord;
    };
    const Case aCases[] = {
        // The PDF run alone: no paper copy, so no print dialog either.
        {"the cassettes' own name, not the empty one of the truss output",
         [] { vPrintCassettes(nullptr, true, DMORIENT_LANDSCAPE, DMPAPER_A4, false, true, 1); }, "Cassettes.pdf", 2, 3},
        {"the pick list's name, a page for each cell of the grid",
         [&] { CRPlmPrinterJob(&plm, true, false).vPrintJob(true); }, "Plm.pdf", 3, 1},
    };
    for (const Case& c : aCases) {
        c.fnPrint();
        EXPECT_EQ(PdfPages(c.pszFile), c.nPages) << c.pszName;
        EXPECT_TRUE(PdfChecks(c.pszFile)) << c.pszName;
        EXPECT_FALSE(m_pDoc->pGetPrintSettings(c.nRecord)->bIsOn()) << c.pszName;
    }
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

// A cassette's page shows each member's own mark, so the plan's group marks
// are off while it is drawn; the mark the user moved and turned comes back
// as it was, the same mark over the same trusses.
TEST_F(ViewPrint, PrintingACassetteKeepsThePlansGroupMarksAsTheUserPlacedThem)
{
    SCassetteWithGroupmark cassette;
    vMakeCassetteWithGroupmark(m_pDoc, cassette);
    if (HasFatalFailure())
        return;

    HDC hPage = KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0});
    CDC page;
    page.Attach(hPage);
    page.SetMapMode(MM_LOMETRIC);
    CObArray aToPrint;
    aToPrint.Add(cassette.pCassette);
    CRCassettePrinterJob job(aToPrint);
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.m_rectDraw.SetRect(0, 0, 2100, 2970);
    job.OnPrint(&page, &info);
    page.SelectStockObject(BLACK_PEN);
    ::DeleteDC(page.Detach());

    vExpectGroupmarkAsPlaced(m_pDoc, cassette);
    vDeleteCassetteWithGroupmark(m_pDoc);
}

// One page a cassette: a page number outside them, or a run over no
// cassettes at all, puts nothing on the page; the preview asks nothing of
// the print information.
TEST_F(ViewPrint, ACassettePageOutsideTheCassettesPrintsNothing)
{
    SCassetteWithGroupmark cassette;
    vMakeCassetteWithGroupmark(m_pDoc, cassette);
    if (HasFatalFailure())
        return;
    CObArray aOne, aNone;
    aOne.Add(cassette.pCassette);
    CRCassettePrinterJob one(aOne), none(aNone);
    EXPECT_EQ(none.nGetPageCount(), 0);
    const struct
    {
        const char* pszName;
        CRCassettePrinterJob* pJob;
        UINT nPage;
        bool bInk;
    } aCases[] = {{"the cassette's page", &one, 1, true},
                  {"page 0", &one, 0, false},
                  {"a page past the cassettes", &one, 2, false},
                  {"no cassettes", &none, 1, false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        HDC hPage = KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0});
        CDC page;
        page.Attach(hPage);
        page.SetMapMode(MM_LOMETRIC);
        CPrintInfo info;
        info.m_nCurPage = c.nPage;
        info.m_rectDraw.SetRect(0, 0, 2100, 2970);
        c.pJob->OnPrint(&page, &info);
        page.SetMapMode(MM_LOMETRIC);
        bool bInk = false;
        for (int y = -2970; y <= 0 && !bInk; y += 5)
            for (int x = 0; x <= 2100 && !bInk; x += 5)
                if (COLORREF cr = page.GetPixel(x, y); cr != CLR_INVALID && GetRValue(cr) < 128)
                    bInk = true;
        EXPECT_EQ(bInk, c.bInk);
        page.SelectStockObject(BLACK_PEN);
        ::DeleteDC(page.Detach());
    }
    CPrintInfo preview;
    preview.SetMaxPage(9);
    EXPECT_TRUE(one.OnPreparePrinting(&preview, TRUE));
    EXPECT_EQ(preview.GetMaxPage(), 9u) << "the preview's own range stays";
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    vDeleteCassetteWithGroupmark(m_pDoc);
}

TEST_F(ViewPrint, ThePickListsPlanCellDrawsThePlanOverTheCellsItSpans)
{
    // A 2 x 3 grid without a sheet: the remark takes the first cell, the
    // plan the second and, two columns by two rows, the cells below and
    // right of it.
    CSegment seg(CGPoint(-3000, -2000), CGPoint(3000, 2000));
    m_pDoc->pGetDrawingList(0)->AddTail(&seg);
    m_pView->showMode.vSetFlag(44, 1);
    CGRect rc;
    m_pView->vMeasureExtents(rc);
    m_pDoc->pGetProjectData()->m_print.vSetText(1, "missing.sec");
    CRPlmData plm;
    plm.m_nRows = 2;
    plm.m_nColumns = 3;
    plm.m_nPlaneRow = 2;
    plm.m_nPlaneColumn = 2;
    plm.m_aList1.Add(CString(kPlmLayoutChar));
    HDC hPage = KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2100, 2970}, POINT {0, 0});
    CDC page;
    page.Attach(hPage);
    page.SetMapMode(MM_LOMETRIC);
    CRPlmPrinterJob job(&plm, true, false);
    CPrintInfo info;
    info.m_nCurPage = 1;
    info.m_rectDraw.SetRect(0, 0, 2100, 2970);
    job.OnPrint(&page, &info);
    // Any dark pixel in a rectangle of the page (0.1 mm, y up from the top).
    auto bInk = [&](int nLeft, int nBottom, int nRight, int nTop) {
        for (int y = nBottom; y <= nTop; y += 4)
            for (int x = nLeft; x <= nRight; x += 4)
                if (COLORREF cr = page.GetPixel(x, y); cr != CLR_INVALID && GetRValue(cr) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(bInk(700, -2970, 2100, 0)) << "the plan, drawn over its cells";
    EXPECT_TRUE(bInk(700, -2970, 2100, -1485)) << "reaching into the second row";
    EXPECT_FALSE(bInk(0, -2970, 690, -1495)) << "the cell under the remark stays empty";
    page.SelectStockObject(BLACK_PEN);
    ::DeleteDC(page.Detach());
}

TEST_F(ViewPrint, ThePrintCountsOnePageOrOneACassette)
{
    CSegment a(CGPoint(0, 0), CGPoint(1, 1)), b(CGPoint(0, 0), CGPoint(1, 1)), c(CGPoint(0, 0), CGPoint(1, 1));
    m_pDoc->pGetCassetteAr()->Add(&a);
    m_pDoc->pGetCassetteAr()->Add(&b);
    m_pDoc->pGetCassetteAr()->Add(&c);
    struct Case
    {
        BYTE bPrintCassettes, bCassettePreview;
        UINT nPages;
    } aCases[] = {{0, 0, 1}, {1, 0, 3}, {0, 1, 3}};
    for (const Case& k : aCases) {
        m_pView->bPrintCassettes = k.bPrintCassettes;
        m_pView->bCassettePreview = k.bCassettePreview;
        CPrintInfo info;
        info.m_bDirect = TRUE;
        ASSERT_TRUE(m_pView->OnPreparePrinting(&info));
        EXPECT_EQ(info.GetMaxPage(), k.nPages);
        EXPECT_EQ(info.m_nNumPreviewPages, 1u);
    }
    m_pView->bPrintCassettes = m_pView->bCassettePreview = 0;

    // With the PDF output started the print dialog stays away.
    m_pDoc->pGetPrintSettings(0)->bPdfStarted = true;
    CPrintInfo info;
    EXPECT_TRUE(m_pView->OnPreparePrinting(&info));
    EXPECT_FALSE(info.m_bPreview);
    m_pDoc->pGetPrintSettings(0)->bPdfStarted = false;
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());

    // A printer DC gets the metric mapping.
    CDC* pDC = CDC::FromHandle(info.m_pPD->m_pd.hDC);
    m_pView->OnPrepareDC(pDC, &info);
    EXPECT_EQ(pDC->GetMapMode(), MM_LOMETRIC);
}

TEST_F(ViewPrint, APartialImageIsOnePageOfTheRectangleAtItsScale)
{
    CSegment seg(CGPoint(-1000, -1000), CGPoint(1000, 1000));
    m_pDoc->pGetDrawingList(0)->AddTail(&seg);
    // Display flag 44: drawing objects.
    m_pView->showMode.vSetFlag(44, 1);
    AnswerFile("part.pdf");
    m_pView->vPrintRegion(CGRect(-2000, 2000, 2000, -2000), 50.0, true);
    EXPECT_EQ(PdfPages("part.pdf"), 1);
    ASSERT_FALSE(seg.m_aModes.empty());
    EXPECT_EQ(seg.m_aModes.back(), CRDrawContext::OUTPUT_PRINTER);
    EXPECT_EQ(m_pView->pCurTransform, &m_pView->transform);
    EXPECT_TRUE(m_pMain->IsWindowEnabled());

    // A printer that gets no file prints nothing and leaves the view as it was.
    seg.m_aModes.clear();
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    m_pView->vPrintRegion(CGRect(-2000, 2000, 2000, -2000), 50.0, false);
    EXPECT_TRUE(seg.m_aModes.empty());
    EXPECT_TRUE(m_pMain->IsWindowEnabled());
}

TEST_F(ViewPrint, PreviewShowsThePlanViewsPagesWithThePreviewBarsAndGivesTheViewBack)
{
    m_pView->bPrintCassettes = 1;
    const bool bCommandBarShown = bShown(&m_pMain->m_wndToolEntry);
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_PREVIEW_CMD);
    auto* pPreview = dynamic_cast<CRPreviewView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(m_pView->bPrintCassettes, 0);
    EXPECT_EQ(pPreview->pWholeDrawing, m_pDoc->pGetDocAsDetail());
    // The framework's bar of buttons is there but hidden; the frame's own preview bar shows.
    ASSERT_NE(pPreview->m_pToolBar, nullptr);
    EXPECT_FALSE(bShown(pPreview->m_pToolBar));
    if (m_pMain->m_pPreviewToolBar != nullptr)
        EXPECT_TRUE(bShown(m_pMain->m_pPreviewToolBar));
    EXPECT_FALSE(bShown(&m_pMain->m_wndToolBars[CMainFrame::TOOLBAR_MAIN]));
    EXPECT_FALSE(bShown(&m_pMain->m_wndToolEntry));
    EXPECT_FALSE(bShown(&m_pMain->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST]));

    // The printer's paper changed during the preview comes back into the record at its end.
    CRPrintSettings landscape;
    landscape.nOrientation = DMORIENT_LANDSCAPE;
    landscape.bApplyPaper();
    m_pView->bCassettePreview = 1;
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pView->bCassettePreview, 0);
    EXPECT_EQ(m_pDoc->pGetPrintSettings(0)->nOrientation, DMORIENT_LANDSCAPE);
    if (m_pMain->m_pPreviewToolBar != nullptr)
        EXPECT_FALSE(bShown(m_pMain->m_pPreviewToolBar));
    EXPECT_TRUE(bShown(m_pView));
    EXPECT_EQ(bShown(&m_pMain->m_wndToolEntry), bCommandBarShown) << "the command toolbar comes back";
}

TEST_F(ViewPrint, ThePreviewMovesDetailsDrawsNewOnesAndEditsTheSheet)
{
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_PREVIEW_CMD);
    auto* pPreview = dynamic_cast<CRPreviewView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    ASSERT_NE(pPreview->pCommand, nullptr);
    EXPECT_EQ(pPreview->pCommand->nCommandId, UINT(CRPreviewView::ID_MOVE));
    CRObAr* pDetails = m_pDoc->pGetDetailAr();

    // A detail 400 by 200 page units around (1000, 800).
    auto* pDetail = new CRDetail(RECT {800, 600, 1200, 1000}, CGRect(0, 1000, 2000, 0), &m_pView->showMode,
                                 m_pDoc->pGetLayers());
    pDetail->vSetScale(50.0);
    pDetails->Add(pDetail);
    EXPECT_EQ(pPreview->pGetItemAt(POINT {1000, 800}), pDetail);
    EXPECT_NE(pPreview->pGetItemAt(POINT {1500, 800}), pDetail);

    // Dragging it moves it by the drag on the page.
    m_pDoc->SetModifiedFlag(FALSE);
    pPreview->pCommand->vOnButtonDown(0, POINT {10, 10}, POINT {1000, 800});
    pPreview->pCommand->vOnButtonUp(0, POINT {20, 15}, POINT {1100, 850});
    EXPECT_EQ(pDetail->rcGetPage().left, 900);
    EXPECT_EQ(pDetail->rcGetPage().top, 650);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(pPreview->pCommand->pTracker, nullptr);

    // A new detail: its scale dialog cancelled leaves nothing; confirmed, the next click places it.
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_DETAIL);
    auto* pDetailCmd = dynamic_cast<CRPvCmdDetail*>(pPreview->pCommand);
    ASSERT_NE(pDetailCmd, nullptr);
    CKvTestDriver::AnswerDialog(331, [](CKvDialogScript& s) { s.Cancel(); });
    pDetailCmd->vOnButtonDown(0, POINT {30, 30}, POINT {2000, 2000});
    pDetailCmd->vOnButtonUp(0, POINT {60, 50}, POINT {2400, 2300});
    EXPECT_EQ(pDetailCmd->nState, 0);
    EXPECT_EQ(pDetails->GetSize(), 1);
    CKvTestDriver::AnswerDialog(331, [](CKvDialogScript& s) { s.Ok(); });
    pDetailCmd->vOnButtonDown(0, POINT {30, 30}, POINT {2000, 2000});
    pDetailCmd->vOnButtonUp(0, POINT {60, 50}, POINT {2400, 2300});
    EXPECT_EQ(pDetailCmd->nState, 2);
    EXPECT_NE(pDetailCmd->pTracker, nullptr);
    pDetailCmd->vOnButtonUp(0, POINT {80, 80}, POINT {3000, 3000});
    ASSERT_EQ(pDetails->GetSize(), 2);
    auto* pNew = dynamic_cast<CRDetail*>(pDetails->GetAt(1));
    ASSERT_NE(pNew, nullptr);
    const RECT rcNew = pNew->rcGetPage();
    EXPECT_EQ((rcNew.left + rcNew.right) / 2, 3000);
    EXPECT_EQ((rcNew.top + rcNew.bottom) / 2, 3000);
    EXPECT_EQ(pDetailCmd->nState, 0);

    pPreview->pSelected = pNew;
    // The selected detail goes with Delete; Remove all takes the rest.
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_DELETE);
    EXPECT_EQ(pDetails->GetSize(), 1);
    EXPECT_EQ(pPreview->pSelected, nullptr);
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_REMOVE_ALL_DETAILS);
    EXPECT_EQ(pDetails->GetSize(), 0);

    // The 3D details switch and the drawing's position on the paper.
    const short nShow3d = m_pDoc->nGetCommonInt(CRPreviewView::COMMON_SHOW_3D_DETAILS);
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_SHOW_3D_DETAILS);
    EXPECT_EQ(m_pDoc->nGetCommonInt(CRPreviewView::COMMON_SHOW_3D_DETAILS), nShow3d != 0 ? 0 : 1);
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_SHOW_3D_DETAILS);
    EXPECT_EQ(m_pDoc->nGetCommonInt(CRPreviewView::COMMON_SHOW_3D_DETAILS), nShow3d != 0 ? 1 : 0);
    m_pDoc->m_nPrintOffsetX = 120;
    m_pDoc->m_nPrintOffsetY = -40;
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_RESET_POSITION);
    EXPECT_EQ(m_pDoc->m_nPrintOffsetX, 0);
    EXPECT_EQ(m_pDoc->m_nPrintOffsetY, 0);

    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    AfxPumpPendingMessages();
}

TEST_F(ViewPrint, ADetailDrawnOnThePreviewPageShowsThePlanUnderIt)
{
    // The preview page shows a point of the plan where the sheet's mapping
    // puts it; a detail frame drawn around that place shows that point.
    const CGPoint ptCorner(3000, 5000, 0);
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_PREVIEW_CMD);
    auto* pPreview = dynamic_cast<CRPreviewView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    pPreview->RedrawWindow();
    AfxPumpPendingMessages();
    const POINT ptLogical = m_pView->printTransform.ptToDevice(ptCorner);
    const POINT ptPage = {ptLogical.x, -ptLogical.y};
    ASSERT_GT(ptPage.y, 0) << "the point lies on the page, below its top edge";

    // The whole drawing is picked where the page shows the plan.
    const POINT ptOrigin = m_pView->printTransform.ptToDevice(CGPoint(0, 0, 0));
    EXPECT_EQ(pPreview->pGetItemAt(POINT {ptOrigin.x, -ptOrigin.y}), pPreview->pWholeDrawing);
    {
        // Move drags its screen rectangle: it lies where the page shows the
        // plan.
        CRect rcShown = pPreview->rcPageToClient(pPreview->rcWholeDrawingOnPage());
        rcShown.NormalizeRect();
        CRect rcScreen(pPreview->pWholeDrawing->rcGetRect());
        rcScreen.NormalizeRect();
        EXPECT_GT(rcShown.Width(), 10);
        EXPECT_NEAR(rcScreen.CenterPoint().x, rcShown.CenterPoint().x, 3);
        EXPECT_NEAR(rcScreen.CenterPoint().y, rcShown.CenterPoint().y, 3);
        // The one comes through the preview device, the other through the
        // sheet's page mapping, each rounded on its way: their sizes agree
        // within a few per cent.
        EXPECT_NEAR(rcScreen.Width(), rcShown.Width(), 3 + rcShown.Width() / 40);
        EXPECT_NEAR(rcScreen.Height(), rcShown.Height(), 3 + rcShown.Height() / 40);
    }
    // Dragged 10 mm down the page, the plan follows.
    pPreview->pCommand->vOnButtonDown(0, POINT {10, 10}, POINT {ptOrigin.x, -ptOrigin.y});
    pPreview->pCommand->vOnButtonUp(0, POINT {10, 50}, POINT {ptOrigin.x, -ptOrigin.y + 100});
    pPreview->RedrawWindow();
    AfxPumpPendingMessages();
    EXPECT_EQ(-m_pView->printTransform.ptToDevice(CGPoint(0, 0, 0)).y, -ptOrigin.y + 100);
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_RESET_POSITION);
    pPreview->RedrawWindow();
    AfxPumpPendingMessages();

    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_DETAIL);
    auto* pDetailCmd = dynamic_cast<CRPvCmdDetail*>(pPreview->pCommand);
    ASSERT_NE(pDetailCmd, nullptr);
    CKvTestDriver::AnswerDialog(331, [](CKvDialogScript& s) { s.Ok(); });
    pDetailCmd->vOnButtonDown(0, POINT {30, 30}, POINT {ptPage.x - 50, ptPage.y - 50});
    pDetailCmd->vOnButtonUp(0, POINT {60, 60}, POINT {ptPage.x + 50, ptPage.y + 50});
    ASSERT_EQ(pDetailCmd->nState, 2);
    ASSERT_NE(pDetailCmd->pNewDetail, nullptr);
    EXPECT_TRUE(pDetailCmd->pNewDetail->m_rcWorld.bIsInside(ptCorner));

    // Placed and drawn, the detail's screen rectangle (the one a move drags)
    // lies where the page shows its frame.
    pDetailCmd->vOnButtonUp(0, POINT {80, 80}, ptPage);
    ASSERT_EQ(m_pDoc->pGetDetailAr()->GetSize(), 1);
    auto* pPlaced = static_cast<CRDetail*>(m_pDoc->pGetDetailAr()->GetAt(0));
    pPreview->RedrawWindow();
    AfxPumpPendingMessages();
    CRect rcShown = pPreview->rcPageToClient(pPlaced->rcGetFrame());
    rcShown.NormalizeRect();
    CRect rcScreen(pPlaced->rcGetRect());
    rcScreen.NormalizeRect();
    EXPECT_NEAR(rcScreen.CenterPoint().x, rcShown.CenterPoint().x, 3);
    EXPECT_NEAR(rcScreen.CenterPoint().y, rcShown.CenterPoint().y, 3);
    EXPECT_NEAR(rcScreen.Width(), rcShown.Width(), 3);

    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    AfxPumpPendingMessages();
}

TEST_F(ViewPrint, TheThreeDDetailCommandMakesADetailInOneDragOnceItsBookmarkIsChosen)
{
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_PREVIEW_CMD);
    auto* pPreview = dynamic_cast<CRPreviewView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_3D_DETAIL);
    auto* pCmd = dynamic_cast<CRPv3dDetail*>(pPreview->pCommand);
    ASSERT_NE(pCmd, nullptr);
    CRObAr* pDetails = m_pDoc->pGetDetailAr();
    m_pDoc->SetModifiedFlag(FALSE);

    // Under 1 mm either way: nothing, and no dialog.
    for (const POINT ptEnd : {POINT {2009, 2500}, POINT {2500, 1991}})
    {
        pCmd->vOnButtonDown(0, POINT {30, 30}, POINT {2000, 2000});
        pCmd->vOnButtonUp(0, POINT {40, 40}, ptEnd);
        EXPECT_EQ(pCmd->nState, 0);
        EXPECT_EQ(pDetails->GetSize(), 0);
    }
    CKvTestDriver::AnswerDialog(567, [](CKvDialogScript& s) { s.Cancel(); });
    pCmd->vOnButtonDown(0, POINT {30, 30}, POINT {2000, 2000});
    pCmd->vOnButtonUp(0, POINT {60, 50}, POINT {2400, 2300});
    EXPECT_EQ(pDetails->GetSize(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());

    CKvTestDriver::AnswerDialog(567, [](CKvDialogScript& s) { s.Ok(); });
    pCmd->vOnButtonDown(0, POINT {30, 30}, POINT {2000, 2000});
    pCmd->vOnButtonUp(0, POINT {60, 50}, POINT {2400, 2300});
    ASSERT_EQ(pDetails->GetSize(), 1);
    auto* pNew = dynamic_cast<CR3dDetail*>(pDetails->GetAt(0));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->rcGetSheetRect().right, 2400);
    EXPECT_EQ(pNew->m_nBookmark, -1);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(pCmd->nState, 0);
    EXPECT_EQ(pCmd->pTracker, nullptr);

    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_REMOVE_ALL_DETAILS);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    AfxPumpPendingMessages();
}

TEST_F(ViewPrint, PrintSetupInThePreviewShowsThePagesForTheNewPaper)
{
    m_pView->SendMessage(WM_COMMAND, CKapView::ID_FILE_PRINT_PREVIEW_CMD);
    auto* pPreview = dynamic_cast<CRPreviewView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    ASSERT_FALSE(pPreview->m_pPageInfo.empty());
    EXPECT_LT(pPreview->m_pPageInfo[0].sizeUnscaled.cx, pPreview->m_pPageInfo[0].sizeUnscaled.cy);
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTSETUPDIALOG, [](CKvDialogScript& s) {
        s.Click(1060);
        s.Ok();
    });
    pPreview->SendMessage(WM_COMMAND, CRPreviewView::ID_PRINT_SETUP);
    ASSERT_NE(pPreview->m_pPreviewInfo, nullptr);
    ASSERT_NE(pPreview->m_hPrinterDC, nullptr);
    pPreview->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    ASSERT_FALSE(pPreview->m_pPageInfo.empty());
    EXPECT_GT(pPreview->m_pPageInfo[0].sizeUnscaled.cx, pPreview->m_pPageInfo[0].sizeUnscaled.cy);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    AfxPumpPendingMessages();
}

TEST_F(ViewPrint, TheCassettePreviewPrintsOneCassetteAPage)
{
    CSegment a(CGPoint(0, 0), CGPoint(1, 1)), b(CGPoint(0, 0), CGPoint(1, 1));
    m_pDoc->pGetCassetteAr()->Add(&a);
    m_pDoc->pGetCassetteAr()->Add(&b);
    CRCassettePreviewView* pPreview = pOpenCassettePreview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->m_pPreviewInfo->GetMaxPage(), 2u);
    PrintFromPreview(pPreview, "cassettes.pdf");
    EXPECT_EQ(PdfPages("cassettes.pdf"), 2);
    // Printing is over: the flags are down again.
    EXPECT_EQ(m_pView->bPrintCassettes, 0);
    EXPECT_EQ(m_pView->bCassettePreview, 0);
}

namespace cassettepagemenu
{
std::vector<UINT> g_aOffered;
bool bAnswerDelete(HMENU hMenu, HWND, UINT* pnId)
{
    if (pnId == nullptr)
        return true;
    g_aOffered.clear();
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        g_aOffered.push_back(GetMenuItemID(hMenu, i));
    *pnId = CRPreviewView::ID_DELETE;
    return true;
}
} // namespace cassettepagemenu

// A cassette page's menu offers Delete: the page leaves the print, the
// cassette stays in the project, and Print prints the pages left.
TEST_F(ViewPrint, DeletingACassettePageLeavesItsCassetteOutOfThePrintButInTheProject)
{
    CSegment a(CGPoint(0, 0), CGPoint(1, 1)), b(CGPoint(0, 0), CGPoint(1, 1)), c(CGPoint(0, 0), CGPoint(1, 1));
    for (CSegment* p : {&a, &b, &c})
        m_pDoc->pGetCassetteAr()->Add(p);
    CRCassettePreviewView* pPreview = pOpenCassettePreview();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_EQ(pPreview->m_pPreviewInfo->GetMaxPage(), 3u);
    ASSERT_FALSE(pPreview->m_pPageInfo.empty());
    const CPoint ptOnPage = pPreview->m_pPageInfo[0].rectScreen.CenterPoint();
    EXPECT_EQ(pPreview->pGetCassetteAt(ptOnPage), &a);
    EXPECT_EQ(pPreview->pGetCassetteAt(POINT {-50, -50}), nullptr) << "off the pages";
    pPreview->SetCurrentPage(2, TRUE);
    EXPECT_EQ(pPreview->pGetCassetteAt(ptOnPage), &b);

    KvSetPopupMenuAnswerHook(&cassettepagemenu::bAnswerDelete);
    pPreview->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(ptOnPage.x, ptOnPage.y));
    AfxPumpPendingMessages();
    KvSetPopupMenuAnswerHook(nullptr);
    EXPECT_EQ(cassettepagemenu::g_aOffered, std::vector<UINT> {UINT(CRPreviewView::ID_DELETE)});
    EXPECT_EQ(pPreview->pSelectedCassette, nullptr);
    EXPECT_EQ(pPreview->m_pPreviewInfo->GetMaxPage(), 2u);
    EXPECT_EQ(pPreview->pGetCassetteAt(ptOnPage), &c) << "the next cassette takes the page";
    EXPECT_EQ(m_pDoc->pGetCassetteAr()->GetSize(), 3) << "the project keeps its cassette";

    PrintFromPreview(pPreview, "remaining.pdf");
    EXPECT_EQ(PdfPages("remaining.pdf"), 2);
    m_pDoc->pGetCassetteAr()->RemoveAll();
}

TEST_F(ViewPrint, EachCassettePageNamesItsCassetteInTheSheetFrame)
{
    WriteFileBytes("cassette.sec", "BILD 100 400 1800 2000\nTEXT_25000 100 100 Cassette <160>.\n");
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.strForm[3] = ProgramPath("cassette.sec").c_str();
    const CObArray none;
    CRCassette first(aOutline(4000, 1000), none, none), second(aOutline(3000, 1200), none, none);
    first.m_csMark = "TKC1";
    second.m_csMark = "TKC7";
    m_pDoc->pGetCassetteAr()->Add(&first);
    m_pDoc->pGetCassetteAr()->Add(&second);
    CRCassettePreviewView* pPreview = pOpenCassettePreview();
    ASSERT_NE(pPreview, nullptr);
    PrintFromPreview(pPreview, "named.pdf");
    // The 3D panels found none of the texture pictures: each was named.
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
        EXPECT_EQ(std::string(box.strText).rfind("Unable to open file ", 0), 0u) << box.strText;
    CKvTestDriver::Reset();
    ASSERT_EQ(PdfPages("named.pdf"), 2);
    EXPECT_NE(PdfText("named.pdf", 1).find("Cassette TKC1."), std::string::npos) << PdfText("named.pdf", 1);
    EXPECT_NE(PdfText("named.pdf", 2).find("Cassette TKC7."), std::string::npos) << PdfText("named.pdf", 2);
    // Between the pages and after them the field is empty: a sheet printed
    // afterwards names no cassette.
    EXPECT_TRUE(m_pView->strPrintViewPortName.IsEmpty());
    m_pDoc->pGetCassetteAr()->RemoveAll();
    print.strForm[3].Empty();
}

TEST_F(ViewPrint, AChosenScaleReachesEveryPlanViewOfTheDocument)
{
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.bAutoScale = 0;
    print.dScale = 200.0;
    m_pView->bRecentre = 0;
    m_pDoc->vSetViewScales();
    EXPECT_DOUBLE_EQ(m_pView->pCurTransform->dScaleY, 0.05);
    EXPECT_EQ(m_pView->bRecentre, 1);

    m_pDoc->vComposeTitle("Job name", true);
    EXPECT_EQ(m_pDoc->GetTitle(), CString("Job name"));
}

} // namespace kv_viewprinttest

namespace kv_viewprinttest {

// An A4 portrait printer page at one pixel per 0.1 mm whose printable area
// starts 4 mm from the left and 5 mm from the top.
struct CSheetPage
{
    CSheetPage() { dc.Attach(KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2020, 2870}, POINT {40, 50})); }
    ~CSheetPage()
    {
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(SYSTEM_FONT);
        ::DeleteDC(dc.Detach());
    }
    bool bInkIn(int nLeft, int nBottom, int nRight, int nTop) const
    {
        for (int y = nBottom; y <= nTop; ++y)
            for (int x = nLeft; x <= nRight; ++x)
                if (dc.GetPixel(x, y) != CLR_INVALID && GetRValue(dc.GetPixel(x, y)) < 128)
                    return true;
        return false;
    }
    CDC dc;
};


TEST_F(ViewPrint, TheSheetPagePrintsItsFormAndThePlanInTheFormsDrawingArea)
{
    // The drawing area: 100 by 100 mm whose centre is (960, -1920) on the page.
    WriteFileBytes("frame.sec", "BILD 500 1500 1000 1000\nTEXT_25000 100 100 Page <20> of <21>\n");
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.strForm[0] = ProgramPath("frame.sec").c_str();
    print.bAutoScale = 0;
    print.dScale = 50.0;
    CSegment seg(CGPoint(-1000, 0), CGPoint(1000, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&seg);
    m_pView->showMode.vSetFlag(44, 1);

    struct SCase
    {
        int nOffsetX;
        int nCentreX;
    };
    for (const SCase& c : {SCase {0, 960}, SCase {100, 1060}}) {
        SCOPED_TRACE(c.nOffsetX);
        m_pDoc->m_nPrintOffsetX = c.nOffsetX;
        CSheetPage page;
        page.dc.SetMapMode(MM_TEXT);
        CPrintInfo info;
        info.m_nCurPage = 1;
        info.SetMaxPage(1);
        info.m_rectDraw.SetRect(0, 0, 2020, -2870);
        seg.m_aModes.clear();
        m_pView->OnPrint(&page.dc, &info);
        ASSERT_FALSE(seg.m_aModes.empty());
        EXPECT_EQ(seg.m_aModes.back(), CRDrawContext::OUTPUT_PRINTER);
        EXPECT_EQ(page.dc.GetMapMode(), MM_TEXT);
        page.dc.SetMapMode(MM_LOMETRIC);
        // 2000 mm at 1:50 are 40 mm across the area's centre.
        EXPECT_TRUE(page.bInkIn(c.nCentreX - 190, -1921, c.nCentreX - 180, -1919));
        EXPECT_TRUE(page.bInkIn(c.nCentreX + 180, -1921, c.nCentreX + 190, -1919));
        EXPECT_FALSE(page.bInkIn(c.nCentreX - 230, -1921, c.nCentreX - 210, -1919));
        EXPECT_FALSE(page.bInkIn(c.nCentreX + 210, -1921, c.nCentreX + 230, -1919));
        // The title text above its baseline.
        EXPECT_TRUE(page.bInkIn(60, -2819, 200, -2800));
        EXPECT_EQ(m_pView->pCurTransform, &m_pView->transform);
        EXPECT_DOUBLE_EQ(m_pView->printTransform.dScaleY, 0.2);
    }
    m_pDoc->m_nPrintOffsetX = 0;
    EXPECT_DOUBLE_EQ(print.dScale, 50.0);

    // The automatic scale chosen for the print becomes the project's.
    print.bAutoScale = 1;
    print.bAutoScaleValid = 0;
    CSheetPage page;
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 2020, -2870);
    m_pView->OnPrint(&page.dc, &info);
    EXPECT_EQ(print.bAutoScaleValid, 1);
    // Nothing the measure sees: the default area of 40 m, of which 85 % must
    // fit the 100 mm of the drawing area.
    EXPECT_GT(print.dAutoScale, 340.0);
    EXPECT_DOUBLE_EQ(print.dScale, print.dAutoScale);
    EXPECT_DOUBLE_EQ(m_pView->transform.dScaleY, 10.0 / print.dAutoScale);
    print.bAutoScale = 0;
    print.dScale = 100.0;
}

// An undesigned truss asks its design file for its chords on every pass
// that draws it; this one notes what each ask found.
class CReadingTruss : public CRTruss
{
public:
    void vDraw(CDC*, CRDrawContext* pContext, int, int) override
    {
        m_aFound.push_back(bHasGeometry(pContext->pGetView()->GetDocument()));
    }
    std::vector<bool> m_aFound;
};

// Another program designs the truss while the plan is being drawn: drawn
// between the truss passes, this writes the design file beside the program.
class CDesignArrives : public CRObject
{
public:
    explicit CDesignArrives(std::string strHost) : m_strHost(std::move(strHost)) {}
    void vDraw(CDC*, CRDrawContext*, int, int) override
    {
        if (m_bWritten)
            return;
        std::ofstream(m_strHost, std::ios::binary) << "[Geo_ZOL]\r\nPoly_no=1\r\nPoly_1=45,3,0,0,1000,0,1000,200\r\n";
        m_bWritten = true;
    }
    std::string m_strHost;
    bool m_bWritten = false;
};

// A printed page, any output pass and the screen's passes draw the plan from
// one look at each design file: the page is measured and then drawn from the
// same state, and a file another program writes meanwhile is read by the
// next drawing.
TEST_F(ViewPrint, EachDrawingOfThePlanTakesEachDesignFileAsItFirstFoundIt)
{
    m_pDoc->SetPathName(ProgramPath("House.kqp").c_str(), FALSE);
    // Trusses and texts shown.
    for (int nFlag : {6, 13})
        m_pView->showMode.vSetFlag(nFlag, 1);
    const std::vector<std::function<void()>> aOutputs = {
        [&] {
            CSheetPage page;
            CPrintInfo info;
            info.m_nCurPage = 1;
            info.SetMaxPage(1);
            info.m_rectDraw.SetRect(0, 0, 2020, -2870);
            m_pView->OnPrint(&page.dc, &info);
        },
        [&] {
            CSheetPage page;
            CRDrawContext context(&page.dc, m_pView, CRDrawContext::OUTPUT_PRINTER);
            m_pView->vDrawForOutput(&page.dc, &context, CRDrawContext::OUTPUT_PRINTER);
        },
        [&] {
            CSheetPage page;
            CRDrawContext context(&page.dc, m_pView, CRDrawContext::OUTPUT_SCREEN);
            m_pView->vDrawLayerPasses(&page.dc, &context, RECT {0, 0, 2020, -2870});
        },
    };
    for (size_t i = 0; i < aOutputs.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "a sheet page" : i == 1 ? "an output pass" : "the screen's passes");
        CReadingTruss truss;
        truss.m_strMark = truss.m_strDesignName = ("T" + std::to_string(i + 1)).c_str();
        const std::string strHost = KvToHostPath(truss.GetDesignFileName(m_pDoc));
        std::ofstream(strHost, std::ios::binary) << "[General]\r\nID=0\r\n";
        CDesignArrives arrives(strHost);
        m_pDoc->pGetTrussAr()->Add(&truss);
        m_pDoc->pGetTextAr()->Add(&arrives);
        aOutputs[i]();
        m_pDoc->pGetTrussAr()->RemoveAll();
        m_pDoc->pGetTextAr()->RemoveAll();
        ASSERT_TRUE(arrives.m_bWritten);
        ASSERT_GE(truss.m_aFound.size(), 2u);
        EXPECT_EQ(std::count(truss.m_aFound.begin(), truss.m_aFound.end(), true), 0);
        EXPECT_TRUE(truss.bHasGeometry(m_pDoc));
    }
}


TEST_F(ViewPrint, ACassettePageLaysItsCassetteIntoTheQuartersAndKeepsThePanelsForTheNextPage)
{
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.bAutoScale = 0;
    print.dScale = 50.0;
    const CObArray none;
    CRCassette wide(aOutline(4000, 1000), none, none), tall(aOutline(1000, 4000), none, none);
    m_pDoc->pGetCassetteAr()->Add(&wide);
    m_pDoc->pGetCassetteAr()->Add(&tall);
    m_pView->bPrintCassettes = 1;

    struct SCase
    {
        const char* pszName;
        UINT nPage;
        double dRotation;
    };
    CRViewPortWithDetail* apFirst[4] = {};
    for (const SCase& c : {SCase {"a wide cassette lies as it is", 1, 0.0},
                           SCase {"a tall one is turned to lie across the panel", 2, -90.0}}) {
        SCOPED_TRACE(c.pszName);
        CSheetPage page;
        CPrintInfo info;
        info.m_nCurPage = c.nPage;
        info.SetMaxPage(2);
        info.m_rectDraw.SetRect(0, 0, 2020, -2870);
        m_pView->OnPrint(&page.dc, &info);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(m_pView->apCassettePanels[i], nullptr);
            EXPECT_EQ(m_pView->apCassettePanels[i]->m_nPanelKind, i);
            if (c.nPage == 1)
                apFirst[i] = m_pView->apCassettePanels[i];
            EXPECT_EQ(m_pView->apCassettePanels[i], apFirst[i]) << "panel " << i << " made again";
        }
        auto* pPlan = dynamic_cast<CRModelViewPort*>(m_pView->apCassettePanels[0]->pGetViewPort());
        ASSERT_NE(pPlan, nullptr);
        EXPECT_DOUBLE_EQ(pPlan->m_dRotation, c.dRotation);
        // The panels show the plan's trusses, cassettes and dimensions only.
        EXPECT_EQ(m_pView->apCassettePanels[0]->pGetShowMode()->uGetFlag(57), 1u);
        EXPECT_EQ(m_pView->apCassettePanels[0]->pGetShowMode()->uGetFlag(7), 0u);
        EXPECT_EQ(m_pView->apCassettePanels[1]->pGetShowMode()->uGetFlag(66), 1u);
        EXPECT_EQ(m_pView->apCassettePanels[0]->pGetShowMode()->uGetFlag(66), 0u);
        page.dc.SetMapMode(MM_LOMETRIC);
        // The outline inside the top left quarter (0 to 1010 across, 0 to
        // -1435 down), away from the panel's frame.
        bool bInk = false;
        for (int y = -1335; y < -100 && !bInk; y += 3)
            bInk = page.bInkIn(100, y, 910, y);
        EXPECT_TRUE(bInk) << "nothing of the cassette in the plan quarter";
        EXPECT_EQ(m_pView->pCurTransform, &m_pView->transform);
    }
    // A page past the cassettes prints nothing and leaves the mapping alone.
    CSheetPage page;
    CPrintInfo info;
    info.m_nCurPage = 3;
    info.SetMaxPage(2);
    info.m_rectDraw.SetRect(0, 0, 2020, -2870);
    m_pView->OnPrint(&page.dc, &info);
    EXPECT_EQ(m_pView->pCurTransform, &m_pView->transform);
    // The 3D panel found none of the texture pictures: it named each one and
    // drew plain colours.
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
        EXPECT_EQ(std::string(box.strText).rfind("Unable to open file ", 0), 0u) << box.strText;
    CKvTestDriver::Reset();

    // The print page's OK with the cassette form as it was keeps the panels;
    // another cassette form (here none, the stored one being gone) drops them.
    CRAutoScale steps;
    for (const char* pszForm : {"", "gone.seq"})
    {
        print.strForm[3] = pszForm;
        const bool bChanges = *pszForm != '\0';
        CRPrefPrn prefs(&print, &steps);
        CPropertySheet sheet("Preferences");
        sheet.AddPage(&prefs);
        CKvTestDriver::AnswerDialog(264, [](CKvDialogScript& s) { s.Ok(); });
        sheet.DoModal();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m_pView->apCassettePanels[i] == nullptr, bChanges) << pszForm << " panel " << i;
    }
    m_pView->bPrintCassettes = 0;
    m_pDoc->pGetCassetteAr()->RemoveAll();
    print.dScale = 100.0;
}

TEST_F(ViewPrint, ACassettePagesPlanPanelShowsItsOwnCassetteNotTheOneLyingInItsArea)
{
    CRPrint& print = m_pDoc->pGetProjectData()->m_print;
    print.bAutoScale = 0;
    print.dScale = 50.0;
    auto outline = [](double l, double b, double r, double t) {
        CGPointArray a;
        for (const CGPoint& p : {CGPoint(l, b), CGPoint(r, b), CGPoint(r, t), CGPoint(l, t)})
            a.Add(p);
        return a;
    };
    const CObArray none;
    CRCassette own(outline(0, 0, 4000, 1000), none, none), neighbour(outline(1500, 300, 2500, 700), none, none);
    m_pDoc->pGetCassetteAr()->Add(&own);
    m_pView->bPrintCassettes = 1;
    // The ink of the plan quarter (0 to 1010 across, 0 to -1435 down) of
    // the first page.
    auto planQuarter = [&]() {
        CSheetPage page;
        CPrintInfo info;
        info.m_nCurPage = 1;
        info.SetMaxPage(UINT(m_pDoc->pGetCassetteAr()->GetSize()));
        info.m_rectDraw.SetRect(0, 0, 2020, -2870);
        m_pView->OnPrint(&page.dc, &info);
        page.dc.SetMapMode(MM_LOMETRIC);
        std::vector<bool> aInk;
        for (int y = -1430; y < -5; y += 3)
            for (int x = 5; x < 1005; x += 3)
                aInk.push_back(page.bInkIn(x, y, x, y));
        return aInk;
    };
    const std::vector<bool> aAlone = planQuarter();
    EXPECT_NE(std::find(aAlone.begin(), aAlone.end(), true), aAlone.end()) << "the cassette is drawn";
    m_pDoc->pGetCassetteAr()->Add(&neighbour);
    EXPECT_TRUE(planQuarter() == aAlone) << "the other cassette inside this one's area shows in its panel";
    m_pView->bPrintCassettes = 0;
    m_pDoc->pGetCassetteAr()->RemoveAll();
    print.dScale = 100.0;
}

} // namespace kv_viewprinttest
