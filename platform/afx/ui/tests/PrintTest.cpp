/*
 * Prints small jobs through the PDF printer driver and checks the files that reach the disk, then
 * checks a device context that draws a page into a picture in memory. Each printer test gets its
 * own temporary directory and names its output in two ways: as a program path for CreateDC, and as
 * a host path for the file checks and qpdf. A job runs from StartDoc through StartPage and EndPage
 * pairs to EndDoc or AbortDoc, and the finished file is looked at only after that.
 */
#include "platform/afx/ui/AfxPrint.h"
#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PrintTest : public ::testing::Test
{
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/kvprintXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string ProgramPath(const char* name) const { return KvToProgramPath((dir / name).c_str()); }
    // Returns what the command writes to standard output. The exit status is dropped, so a command
    // that cannot run shows up as an empty or unexpected string in the caller's comparison.
    static std::string Run(const std::string& cmd)
    {
        std::string out;
        FILE* f = popen(cmd.c_str(), "r");
        if (!f)
            return out;
        char buf[256];
        // fgets keeps the line end, which is why the callers compare with "2\n". A line longer
        // than 255 characters arrives in several pieces that are simply joined.
        while (fgets(buf, sizeof buf, f))
            out += buf;
        pclose(f);
        return out;
    }
};

TEST_F(PrintTest, TwoPagesBecomeAValidPdfFile)
{
    std::string strOut = ProgramPath("two.pdf");
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, strOut.c_str(), nullptr)));
    EXPECT_TRUE(dc.IsPrinting());
    DOCINFO di {sizeof(DOCINFO), "Two pages", nullptr, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    for (int nPage = 1; nPage <= 2; ++nPage) {
        ASSERT_GT(dc.StartPage(), 0);
        // In MM_LOMETRIC a unit is 0.1 mm and y grows upwards from the top of the page, so drawing
        // downwards takes negative y. The rectangle runs from 10 to 100 mm across and from 10 to
        // 60 mm down.
        dc.SetMapMode(MM_LOMETRIC);
        dc.Rectangle(100, -100, 1000, -600);
        dc.Ellipse(200, -200, 800, -500);
        CString s;
        s.Format("Page %d", nPage);
        dc.TextOut(100, -700, s);
        dc.SetMapMode(MM_TEXT);
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    std::string host = (dir / "two.pdf").string();
    ASSERT_TRUE(std::filesystem::exists(host));
    // The result is zero only if qpdf ran and accepted the file, so a machine without qpdf fails
    // here too.
    EXPECT_EQ(std::system(("qpdf --check '" + host + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(Run("qpdf --show-npages '" + host + "'"), "2\n");
}

TEST_F(PrintTest, DeviceCapsFollowTheDeviceMode)
{
    struct Case
    {
        short nPaper;
        short nOrient;
        double wMm, hMm;
    };
    for (Case c : {Case {DMPAPER_A4, DMORIENT_PORTRAIT, 210, 297}, Case {DMPAPER_A4, DMORIENT_LANDSCAPE, 297, 210},
                   Case {DMPAPER_LETTER, DMORIENT_PORTRAIT, 215.9, 279.4}}) {
        DEVMODE dm;
        // The structure starts uninitialised, so the defaults have to be filled in before single
        // fields are changed.
        KvDefaultDevMode(&dm);
        dm.dmPaperSize = c.nPaper;
        dm.dmOrientation = c.nOrient;
        dm.dmPrintQuality = 300;
        std::string out = ProgramPath("caps.pdf");
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, out.c_str(), &dm)));
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        // A4 portrait gives 210 / 25.4 * 300 = 2480.3 dots, so 2479 to 2482 pass. In landscape the
        // expected width and height change places.
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), c.wMm / 25.4 * 300, 2) << c.nPaper << "/" << c.nOrient;
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), c.hMm / 25.4 * 300, 2);
        int nOff = dc.GetDeviceCaps(PHYSICALOFFSETX);
        EXPECT_GT(nOff, 0);
        // The unprintable margin is the same on the left and right, so the printable width is the
        // sheet less twice the offset.
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(PHYSICALWIDTH) - 2 * nOff);
        // HORZSIZE is in millimetres, so the margin is converted from dots. An offset of 50 dots,
        // for example, would take 2 * 50 * 25.4 / 300 = 8.5 mm off the width.
        EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), c.wMm - 2 * nOff * 25.4 / 300, 1);
        // The paper size comes in tenths of a millimetre and follows the orientation: 2100 x 2970
        // for A4 portrait, 2970 x 2100 for landscape.
        SIZE paper = KvPaperSize(&dm);
        EXPECT_NEAR(paper.cx, c.wMm * 10, 1);
        EXPECT_NEAR(paper.cy, c.hMm * 10, 1);
        dc.DeleteDC();
    }
}

// An abort procedure that returns FALSE asks for the job to be cancelled.
BOOL StopAtOnce(HDC, int) { return FALSE; }

TEST_F(PrintTest, AbortProcedureStopsTheJobAndLeavesNoFile)
{
    std::string out = ProgramPath("aborted.pdf");
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, out.c_str(), nullptr)));
    ASSERT_GT(dc.StartDoc("Aborted"), 0);
    dc.SetAbortProc(&StopAtOnce);
    // The procedure is asked when the page starts, so the refusal shows here and not at StartDoc,
    // which ran before it was set.
    EXPECT_EQ(dc.StartPage(), SP_APPABORT);
    EXPECT_GT(dc.AbortDoc(), 0);
    dc.DeleteDC();
    EXPECT_FALSE(std::filesystem::exists(dir / "aborted.pdf"));
}

// A PDF is written beside the file of its name and takes its place only
// when the job ends whole; an aborted job or a full disk leaves the PDF that
// was there.
TEST_F(PrintTest, APdfReplacesTheOldOneOnlyWhenItsJobEndsWhole)
{
    // ASSERT_NE needs a function that returns void. A failure leaves only this lambda, and the
    // test body goes on.
    auto put = [&](const char* name, const std::string& str) {
        FILE* f = fopen((dir / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(str.data(), 1, str.size(), f);
        fclose(f);
    };
    // A file that cannot be opened reads as an empty string, so comparing with the old content
    // also catches a PDF that has vanished.
    auto get = [&](const char* name) {
        std::string str;
        if (FILE* f = fopen((dir / name).c_str(), "rb")) {
            char buf[4096];
            for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
                str.append(buf, n);
            fclose(f);
        }
        return str;
    };
    // The directory order is unspecified. The tests therefore compare whole lists only when one
    // name is expected, and otherwise just the count.
    auto names = [&] {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            v.push_back(e.path().filename().string());
        return v;
    };
    // Pages of text and shapes, nPages of them.
    auto print = [&](CDC& dc, int nPages) {
        // Stops at the first page that is refused and returns false instead of asserting, because
        // the forked child below uses it too and has to turn the result into an exit code.
        for (int nPage = 1; nPage <= nPages; ++nPage) {
            if (dc.StartPage() <= 0)
                return false;
            dc.SetMapMode(MM_LOMETRIC);
            for (int i = 0; i < 200; ++i) {
                CString s;
                s.Format("Page %d, truss T%d", nPage, i);
                // The labels fill four columns of fifty rows. Label 5 lands in column 1, row 1, at
                // x 550 and y -150; the last one, 199, at x 1450 and y -2550.
                dc.TextOut(100 + (i % 4) * 450, -100 - (i / 4) * 50, s);
                dc.Ellipse(50 + i, -50 - i, 150 + i, -150 - i);
            }
            dc.SetMapMode(MM_TEXT);
            if (dc.EndPage() <= 0)
                return false;
        }
        return true;
    };
    // The old file only has to be recognisable byte for byte, as qpdf never reads it.
    const std::string strOld = "%PDF-1.4 the old drawing";
    const std::string strOut = ProgramPath("plan.pdf");

    put("plan.pdf", strOld);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, strOut.c_str(), nullptr)));
        ASSERT_GT(dc.StartDoc("Plan"), 0);
        ASSERT_TRUE(print(dc, 2));
        EXPECT_EQ(get("plan.pdf"), strOld) << "while the job runs";
        EXPECT_EQ(names().size(), 2u) << "the new PDF is made beside the old one";
        ASSERT_GT(dc.EndDoc(), 0);
        dc.DeleteDC();
    }
    EXPECT_EQ(names(), std::vector<std::string>{"plan.pdf"});
    EXPECT_EQ(Run("qpdf --show-npages '" + (dir / "plan.pdf").string() + "'"), "2\n");

    // The finished job has replaced the old bytes, so they are put back before the next case.
    put("plan.pdf", strOld);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, strOut.c_str(), nullptr)));
        ASSERT_GT(dc.StartDoc("Aborted"), 0);
        ASSERT_TRUE(print(dc, 1));
        EXPECT_GT(dc.AbortDoc(), 0);
        dc.DeleteDC();
    }
    EXPECT_EQ(names(), std::vector<std::string>{"plan.pdf"});
    EXPECT_EQ(get("plan.pdf"), strOld) << "an aborted job";

    // The file-size limit stands in for a full disk.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The limit applies to a whole process, so only a child takes it. Failed expectations in the
    // child would not reach the parent's test result, so it answers by exit code alone: 0 if the
    // job failed as expected, 1 if it succeeded, 2 if it could not start.
    if (pid == 0) {
        // By default this signal kills the process at the limit. Ignored, it lets the write fail
        // with an error that the driver can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {32 << 10, 32 << 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        CDC dc;
        if (!dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, strOut.c_str(), nullptr)) || dc.StartDoc("Full") <= 0)
            _exit(2);
        const bool bPrinted = print(dc, 12);
        // EndDoc is called even after a refused page, and a failure reported by either the pages
        // or the end of the job counts.
        const int nEnd = dc.EndDoc();
        dc.DeleteDC();
        // _exit skips the exit handlers and the flushing of stdio buffers inherited from the
        // parent, which could otherwise print the parent's pending output twice.
        _exit(bPrinted && nEnd > 0 ? 1 : 0);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    // The exit code means something only if the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(nStatus));
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "the job on a full disk fails";
    EXPECT_EQ(get("plan.pdf"), strOld) << "a full disk";
    EXPECT_EQ(names(), std::vector<std::string>{"plan.pdf"});
}

TEST_F(PrintTest, OnlyThePdfPrinterHasADriver)
{
    std::string out = ProgramPath("x.pdf");
    EXPECT_EQ(CreateDC(nullptr, "Some Laser Printer", out.c_str(), nullptr), nullptr);
    EXPECT_EQ(CreateDC(nullptr, KV_PDF_PRINTER_NAME, "", nullptr), nullptr);
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, KV_PDF_PRINTER_NAME, out.c_str(), nullptr)));
    // Pages outside a document are refused.
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    dc.DeleteDC();
}

} // namespace

TEST(PageDCTest, ReportsItsSheetAndDrawsIntoItsPicture)
{
    // The arguments are the resolution, the sheet, the printable area and its offset, all sizes in
    // pixels, as the queries below read them back.
    HDC h = KvCreatePageDC(254, SIZE {2100, 2970}, SIZE {2020, 2870}, POINT {40, 50});
    ASSERT_NE(h, nullptr);
    CDC dc;
    dc.Attach(h);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2100);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 2970);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 40);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 50);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2020);
    // Read before the mapping mode changes, so these are plain pixel coordinates on the still
    // empty sheet.
    EXPECT_EQ(dc.GetPixel(100, 100), RGB(255, 255, 255));
    // At 254 dots per inch a tenth of a millimetre is one pixel.
    dc.SetMapMode(MM_LOMETRIC);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.MoveTo(100, -100);
    dc.LineTo(300, -100);
    // The pen is 3 pixels wide around y -100, so the line's middle is black while 20 pixels below
    // it the sheet is still white.
    EXPECT_EQ(dc.GetPixel(200, -100), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(200, -120), RGB(255, 255, 255));
    // Takes the local pen out of the context first, so that the context no longer holds it when
    // the pen is destroyed.
    dc.SelectStockObject(BLACK_PEN);
    ::DeleteDC(dc.Detach());
    // A printable area without width is refused.
    EXPECT_EQ(KvCreatePageDC(254, SIZE {10, 10}, SIZE {0, 10}, POINT {0, 0}), nullptr);
}
