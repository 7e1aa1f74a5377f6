// Print jobs and single printed pages on the PDF printer, driven headless:
// the print and file dialogs are answered by the test driver.
#include "views/RPrintJob.h"

#include "platform/afx/ui/AfxFrame.h"
#include "views/tests/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kv_printjobtest {

// A job whose length the test sets; it notes every hook it was called in.
class CLoggingJob : public CGPrinterJob
{
public:
    // OnPreparePrinting hands this to SetMaxPage, so a test must set it before vPrint. The value
    // 0xFFFF stands for a length that is not known yet.
    UINT nMaxPage = 1;
    // With an unknown length (0xFFFF) the pages continue up to this one.
    UINT nLastWanted = 0;
    // Page numbers in the order OnPrint received them, so a comparison checks the direction of
    // printing as well as the choice of pages.
    std::vector<UINT> aPages;
    int nBegins = 0, nEnds = 0;
    // It starts true and only OnPrint changes it, so finding it false afterwards also proves that
    // a page was printed. With several pages it holds what the last one saw.
    bool bMainEnabledWhilePrinting = true;

    BOOL OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip) override
    {
        // The skipping call returns before the maximum is set and before a dialog can open.
        if (bSkip)
            return TRUE;
        // The maximum has to be in pInfo before bPreparePrintInfo, which works on the page limits
        // it finds there.
        pInfo->SetMaxPage(nMaxPage);
        return bPreparePrintInfo(pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The base makes its own decision about m_bContinuePrinting, so it runs first and the line
        // below can overrule it. The other way round, a job of unknown length would end after page
        // 1.
        CGPrinterJob::OnPrepareDC(pDC, pInfo);
        // With nLastWanted at 4, pages 1 to 4 keep the flag true. Page 5 is still prepared, but
        // the flag turns false and OnPrint is not called for it. A value of 0 leaves the base's
        // decision in force.
        if (nLastWanted)
            pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= nLastWanted;
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++nBegins; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++nEnds; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        aPages.push_back(pInfo->m_nCurPage);
        if (CWnd* pMain = AfxGetMainWnd())
            bMainEnabledWhilePrinting = pMain->IsWindowEnabled() != FALSE;
        CString s;
        s.Format("Page %u", pInfo->m_nCurPage);
        pDC->TextOut(100, 100, s);
    }
};

// Gives the application a real main window, because printing disables that window and has to
// enable it again afterwards.
class PrintJob : public PrintFolderTest
{
protected:
    CFrameWnd* m_pMain = nullptr;

    void SetUp() override
    {
        PrintFolderTest::SetUp();
        m_pMain = new CFrameWnd;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
    }
    void TearDown() override
    {
        // The application lets go of the window first, so that AfxGetMainWnd cannot hand out one
        // that is being destroyed. There is no delete, since a CFrameWnd frees itself once its
        // window is destroyed.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        PrintFolderTest::TearDown();
    }
    // The print dialog with its pages choice, and the PDF printer's question for its file.
    void AnswerPrint(int nFrom, int nTo, const char* pszFile)
    {
        // The script runs later, inside vPrint, when this method has long returned. That is why
        // the page numbers are captured by value.
        CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [=](CKvDialogScript& s) {
            // A first page of 0 means that the dialog is confirmed as it opened, with all pages.
            // Otherwise the pages choice is clicked before the two numbers are filled in.
            if (nFrom) {
                s.Click(1058);
                s.SetText(1152, std::to_string(nFrom).c_str());
                s.SetText(1153, std::to_string(nTo).c_str());
            }
            s.Ok();
        });
        AnswerFile(pszFile);
    }
};

TEST_F(PrintJob, PrintsThePagesOfTheChosenRangeInTheirDirection)
{
    struct Case
    {
        const char* pszName;
        UINT nMaxPage;
        int nFrom, nTo;
        std::vector<UINT> aExpected;
    } aCases[] = {
        {"all", 3, 0, 0, {1, 2, 3}},
        {"backwards", 6, 5, 2, {5, 4, 3, 2}},
        {"one page", 4, 3, 3, {3}},
    };
    for (const Case& c : aCases) {
        // A new job for each case, so that the page list and the hook counts start empty.
        CLoggingJob job;
        job.vSetTitle("Job");
        job.nMaxPage = c.nMaxPage;
        std::string strFile = std::string(c.pszName) + ".pdf";
        AnswerPrint(c.nFrom, c.nTo, strFile.c_str());
        job.vPrint();
        EXPECT_EQ(job.aPages, c.aExpected) << c.pszName;
        // The two hooks enclose the whole job and are not repeated for each page.
        EXPECT_EQ(job.nBegins, 1) << c.pszName;
        EXPECT_EQ(job.nEnds, 1) << c.pszName;
        EXPECT_FALSE(job.bMainEnabledWhilePrinting) << c.pszName;
        EXPECT_TRUE(m_pMain->IsWindowEnabled()) << c.pszName;
        EXPECT_EQ(PdfPages(strFile.c_str()), int(c.aExpected.size())) << c.pszName;
    }
}

TEST_F(PrintJob, AJobOfUnknownLengthPrintsWhileItsPagesAskForMore)
{
    CLoggingJob job;
    job.nMaxPage = 0xFFFF;
    job.nLastWanted = 4;
    AnswerPrint(0, 0, "open.pdf");
    job.vPrint();
    EXPECT_EQ(job.aPages, (std::vector<UINT> {1, 2, 3, 4}));
    EXPECT_EQ(PdfPages("open.pdf"), 4);

    // Without a page count of its own the base prints the first page only.
    CLoggingJob plain;
    plain.nMaxPage = 0xFFFF;
    AnswerPrint(0, 0, "plain.pdf");
    plain.vPrint();
    EXPECT_EQ(plain.aPages, (std::vector<UINT> {1}));
}

TEST_F(PrintJob, TheBasePreparationAsksForOnePage)
{
    CGPrinterJob job;
    CPrintInfo info;
    // The base preparation replaces this 9 with its own maximum of 1, and the from and to pages
    // follow it.
    info.SetMaxPage(9);
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
    ASSERT_TRUE(job.OnPreparePrinting(&info, FALSE));
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(info.GetFromPage(), 1u);
    EXPECT_EQ(info.GetToPage(), 1u);
    EXPECT_EQ(info.m_strPageDesc, CString("Page %u\nPages %u-%u\n"));
    EXPECT_NE(info.m_pPD->m_pd.hDC, nullptr);
    EXPECT_EQ(job.pGetParentWnd(), nullptr);

    // A maximum below the minimum is raised to it; a direct print needs no dialog.
    CPrintInfo direct;
    direct.m_bDirect = TRUE;
    direct.SetMinPage(3);
    direct.SetMaxPage(2);
    // No dialog answer is waiting here. The minimum of 3 lifts the maximum from 2 to 3, which
    // leaves the single page 3 as the range.
    ASSERT_TRUE(job.bPreparePrintInfo(&direct));
    EXPECT_EQ(direct.GetMaxPage(), 3u);
    EXPECT_EQ(direct.GetFromPage(), 3u);
    EXPECT_EQ(direct.GetToPage(), 3u);

    // Cancel in the print dialog prepares nothing.
    CPrintInfo cancelled;
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_FALSE(job.OnPreparePrinting(&cancelled, FALSE));
    // Three preparations ran but only two dialogs opened: the first and the cancelled one. The
    // direct print in between accounts for the difference.
    EXPECT_EQ(std::count(CKvTestDriver::DialogsShown().begin(), CKvTestDriver::DialogsShown().end(),
                         UINT(KV_IDD_PRINTDIALOG)),
              2);
}

TEST_F(PrintJob, PrintToFileAsksForTheFileAndCancelPrintsNothing)
{
    CLoggingJob job;
    job.nMaxPage = 2;
    std::string strFile = ProgramPath("tofile.pdf");
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        s.Click(1040);
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [=](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1152), "Output.pdf");
        s.SetText(1152, strFile.c_str());
        s.Ok();
    });
    job.vPrint();
    EXPECT_EQ(job.aPages, (std::vector<UINT> {1, 2}));
    EXPECT_EQ(PdfPages("tofile.pdf"), 2);

    CLoggingJob cancelled;
    cancelled.nMaxPage = 2;
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        s.Click(1040);
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    cancelled.vPrint();
    EXPECT_TRUE(cancelled.aPages.empty());
    // The file question comes before OnBeginPrinting here, so cancelling it leaves both hooks
    // uncalled. When the printer itself asks for its file, as in the next test, both have already
    // run.
    EXPECT_EQ(cancelled.nBegins, 0);
    EXPECT_EQ(cancelled.nEnds, 0);
    EXPECT_TRUE(m_pMain->IsWindowEnabled());
}

TEST_F(PrintJob, ARefusedDocumentStartIsReportedAndTheWindowComesBack)
{
    CLoggingJob job;
    job.nMaxPage = 2;
    // The PDF printer gets no file for the document, so it cannot start it.
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) { s.Ok(); });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    CKvTestDriver::AnswerMessageBox("Could not start print job.", IDOK);
    job.vPrint();
    EXPECT_TRUE(job.aPages.empty());
    // The document is started after OnBeginPrinting. A refused start therefore still has to be
    // paired with OnEndPrinting, although no page was printed.
    EXPECT_EQ(job.nBegins, 1);
    EXPECT_EQ(job.nEnds, 1);
    EXPECT_TRUE(m_pMain->IsWindowEnabled());
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

TEST_F(PrintJob, APrintPageIsOneDocumentOfOnePageOnTheDefaultPrinter)
{
    std::string strFile = ProgramPath("page.pdf");
    {
        // The inner block matters: the page and its document end in the destructor, so the file
        // can be counted only after the closing brace.
        CGPrintPage page;
        page.strDocName = "Part of the plan";
        page.vSetOrientation(DMORIENT_LANDSCAPE);
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [=](CKvDialogScript& s) {
            s.SetText(1152, strFile.c_str());
            s.Ok();
        });
        ASSERT_TRUE(page.bStart());
        // Taken before the mapping mode changes, so this rectangle is in device units. The second
        // call gives the same area in the logical units of MM_LOMETRIC, where the height is
        // negative.
        CRect rc = page.rcGetPage();
        page.dc.SetMapMode(MM_LOMETRIC);
        CRect rcMetric = page.rcGetPage();
        // Landscape A4 less the printer's border, in 0.1 mm with y upwards.
        EXPECT_GT(rc.Width(), rc.Height());
        // The expected width is 2885 and the height 2015, each within half a millimetre.
        EXPECT_NEAR(rcMetric.Width(), 2970 - 85, 5);
        EXPECT_NEAR(-rcMetric.Height(), 2100 - 85, 5);
        page.dc.Rectangle(100, -100, 1000, -600);
    }
    // Destroying the page ended the page and the document.
    EXPECT_EQ(PdfPages("page.pdf"), 1);
    // The one dialog is the question for the file. A print page opens no print dialog.
    EXPECT_TRUE(CKvTestDriver::DialogsShown().size() == 1u);

    // The application's printer keeps its own orientation.
    PRINTDLG pd {};
    ASSERT_TRUE(AfxGetApp()->GetPrinterDeviceDefaults(&pd));
    auto* pdm = static_cast<LPDEVMODE>(GlobalLock(pd.hDevMode));
    ASSERT_NE(pdm, nullptr);
    EXPECT_EQ(pdm->dmOrientation, DMORIENT_PORTRAIT);
    GlobalUnlock(pd.hDevMode);

    // A document that does not start leaves nothing started.
    CGPrintPage refused;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_FALSE(refused.bStart());
    // The failed start leaves no device context on the page, so its destructor meets a page that
    // was not started.
    EXPECT_EQ(refused.dc.m_hDC, nullptr);
}

} // namespace kv_printjobtest
