// The print dialogs answered through the test driver, the device blocks they
// hand back, the spooler's printer list and the prompting PDF port.
#include "TestApp.h"

#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Adds to the driver fixture a scratch directory and a list of global memory blocks, both released
// after each test. The dialogs hand their device blocks over to the caller, so a test passes each
// handle to Keep once; a handle listed twice would be freed twice.
class PrintDlgTest : public DriverTest
{
protected:
    std::vector<HGLOBAL> m_blocks;
    std::filesystem::path m_dir;
    void SetUp() override
    {
        DriverTest::SetUp();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/kvprintdlgXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        m_dir = tmpl;
    }
    void TearDown() override
    {
        // Released in the opposite order to the set-up: what this fixture added goes first and the
        // base class is torn down last.
        for (HGLOBAL h : m_blocks)
            GlobalFree(h);
        std::filesystem::remove_all(m_dir);
        DriverTest::TearDown();
    }
    // Frees the blocks a dialog handed back when the test ends.
    void Keep(HGLOBAL h)
    {
        if (h)
            m_blocks.push_back(h);
    }
    // Returns a copy so that the block is locked only for the length of the call. If the handle
    // cannot be locked the result is all zeros, which fails the comparisons made by the tests.
    static DEVMODE ModeOf(HGLOBAL h)
    {
        DEVMODE dm {};
        if (auto* p = static_cast<DEVMODE*>(GlobalLock(h))) {
            dm = *p;
            GlobalUnlock(h);
        }
        return dm;
    }
};

TEST_F(PrintDlgTest, PrintDialogReturnsRangeCopiesPaperAndAPrinterDC)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC);
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 5;
    dlg.m_pd.nFromPage = 1;
    dlg.m_pd.nToPage = 5;
    // The script has to be registered before DoModal, which does not return until the dialog has
    // ended; the script runs while the dialog is open and must end it.
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Print");
        EXPECT_EQ(s.GetText(1139), KV_PDF_PRINTER_NAME);
        EXPECT_EQ(s.GetText(1137), "A4");
        EXPECT_EQ(s.GetCheck(1059), BST_CHECKED);
        EXPECT_EQ(s.GetCheck(1056), BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1057)) << "PD_NOSELECTION";
        EXPECT_FALSE(s.IsEnabled(1152)) << "from is off until Pages is chosen";
        EXPECT_EQ(s.GetText(1154), "1");
        // Choosing the page range is what enables the field for the first page, so the click has
        // to come before the text is set.
        s.Click(1058);
        EXPECT_TRUE(s.IsEnabled(1152));
        // These three fields come back below as the first page 2, the last page 3 and 3 copies.
        // The clicks on 1041 and 1060 come back as collation and landscape.
        s.SetText(1152, "2");
        s.SetText(1153, "3");
        s.SetText(1154, "3");
        s.Click(1041);
        EXPECT_TRUE(s.Select(1137, "A3"));
        s.Click(1060);
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    Keep(dlg.m_pd.hDevMode);
    Keep(dlg.m_pd.hDevNames);
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_FALSE(dlg.PrintAll());
    EXPECT_EQ(dlg.GetFromPage(), 2);
    EXPECT_EQ(dlg.GetToPage(), 3);
    // The copies are read from the device mode here, since the record's own count stays at 1.
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_TRUE(dlg.PrintCollate());
    EXPECT_EQ(dlg.m_pd.nCopies, 1) << "with PD_USEDEVMODECOPIES the device mode carries the copies";
    EXPECT_EQ(dlg.GetDeviceName(), KV_PDF_PRINTER_NAME);
    EXPECT_EQ(dlg.GetDriverName(), KV_PDF_DRIVER_NAME);
    EXPECT_EQ(dlg.GetPortName(), KV_PDF_PORT_NAME);
    DEVMODE dm = ModeOf(dlg.m_pd.hDevMode);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A3);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_STREQ(dm.dmDeviceName, KV_PDF_PRINTER_NAME);
    // The DC is the chosen sheet: A3 landscape at the mode's resolution.
    HDC h = dlg.GetPrinterDC();
    ASSERT_TRUE(h);
    int nDpi = GetDeviceCaps(h, LOGPIXELSX);
    // Pixels times 254 over the resolution gives tenths of a millimetre. At 600 dots to the inch,
    // for example, 420 mm is 9921 pixels, which gives 4199.9; the tolerance of 3 takes up such
    // rounding. Landscape makes the long side of A3 the width.
    EXPECT_NEAR(GetDeviceCaps(h, PHYSICALWIDTH) * 254.0 / nDpi, 4200, 3);
    EXPECT_NEAR(GetDeviceCaps(h, PHYSICALHEIGHT) * 254.0 / nDpi, 2970, 3);
    // A printer cannot reach the edge of the sheet: the printable area starts at an offset and is
    // narrower than the paper.
    EXPECT_GT(GetDeviceCaps(h, PHYSICALOFFSETX), 0);
    EXPECT_LT(GetDeviceCaps(h, HORZRES), GetDeviceCaps(h, PHYSICALWIDTH));
    // PD_RETURNDC hands the DC to the caller, who has to delete it. It is separate from the two
    // memory blocks, which the fixture frees.
    DeleteDC(h);
}

TEST_F(PrintDlgTest, CancelLeavesTheRecordAsItWas)
{
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_ALLPAGES | PD_RETURNDC;
    pd.nMinPage = pd.nFromPage = 1;
    pd.nMaxPage = pd.nToPage = 9;
    pd.nCopies = 1;
    // The snapshot is compared byte by byte after the cancel, so it also shows that no block or DC
    // was put into the record and nothing needs freeing.
    PRINTDLG before = pd;
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        s.Click(1058);
        s.SetText(1152, "4");
        s.SetText(1154, "7");
        s.Cancel();
    });
    EXPECT_FALSE(PrintDlg(&pd));
    // PrintDlg returns FALSE both for a cancel and for a failure. An extended error of 0 tells
    // that the user cancelled.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::memcmp(&pd, &before, sizeof(pd)), 0);
}

TEST_F(PrintDlgTest, RefusedValuesKeepTheDialogOpen)
{
    struct C
    {
        const char* name;
        int nField;
        const char* pszBad;
        const char* pszPrompt;
    };
    const C cases[] = {
        {"FromPastTheLastPage", 1152, "9", "Please enter an integer between 1 and 5."},
        {"NoCopies", 1154, "0", "Please enter an integer between 1 and 999."},
        {"NotANumber", 1153, "x", "Please enter an integer between 1 and 5."},
    };
    for (const C& c : cases) {
        CPrintDialog dlg(FALSE, PD_ALLPAGES);
        dlg.m_pd.nMinPage = 1;
        dlg.m_pd.nMaxPage = 5;
        dlg.m_pd.nFromPage = 1;
        dlg.m_pd.nToPage = 5;
        CKvTestDriver::AnswerMessageBox(c.pszPrompt, IDOK);
        // The first Ok meets the bad value, raises the prompt and must leave the dialog open. The
        // value 2 then suits any of the three fields: as the first page it is below 5, as the last
        // page above 1, and as a count within 1 to 999.
        CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [&](CKvDialogScript& s) {
            s.Click(1058);
            s.SetText(c.nField, c.pszBad);
            s.Ok();
            EXPECT_FALSE(s.IsEnded()) << c.name;
            s.SetText(c.nField, "2");
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.name;
        Keep(dlg.m_pd.hDevMode);
        Keep(dlg.m_pd.hDevNames);
        // Exactly one prompt means that the corrected value was accepted without another.
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << c.name;
        // Clears the driver's log of message boxes, so that the next case counts from zero again.
        CKvTestDriver::Reset();
    }
}

TEST_F(PrintDlgTest, SetupDialogChangesThePrinterSettingsOnly)
{
    // TRUE asks for the setup form of the dialog. It has no page fields, so the range in the
    // record stays at all pages while paper and orientation change.
    CPrintDialog dlg(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES);
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTSETUPDIALOG, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Print Setup");
        EXPECT_FALSE(s.Exists(1152));
        EXPECT_TRUE(s.Select(1137, "Letter"));
        s.Click(1060);
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    Keep(dlg.m_pd.hDevMode);
    Keep(dlg.m_pd.hDevNames);
    EXPECT_TRUE(dlg.PrintAll());
    EXPECT_EQ(dlg.m_pd.hDC, nullptr) << "no DC without PD_RETURNDC";
    DEVMODE dm = ModeOf(dlg.m_pd.hDevMode);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm.dmCopies, 1);
}

TEST_F(PrintDlgTest, GivenBlocksStartTheDialogAndComeBackUpdated)
{
    DEVMODE dm;
    KvDefaultDevMode(&dm);
    dm.dmPaperSize = DMPAPER_A5;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    pd.hDevMode = KvMakeDevModeBlock(&dm);
    pd.hDevNames = KvMakeDevNamesBlock(KV_PDF_DRIVER_NAME, KV_PDF_PRINTER_NAME, KV_PDF_PORT_NAME, 0);
    pd.Flags = PD_NOPAGENUMS | PD_NOSELECTION;
    // The handles are noted before the call to show that the dialog rewrites the given blocks and
    // does not replace them with new ones.
    const HGLOBAL hGivenMode = pd.hDevMode, hGivenNames = pd.hDevNames;
    CKvTestDriver::AnswerDialog(KV_IDD_PRINTDIALOG, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1137), "A5");
        EXPECT_EQ(s.GetCheck(1060), BST_CHECKED);
        // PD_NOPAGENUMS switches off the choice of a page range.
        EXPECT_FALSE(s.IsEnabled(1058));
        // This picks portrait, so the orientation differs from the landscape that was passed in,
        // while the paper size A5 must come through unchanged.
        s.Click(1059);
        s.Ok();
    });
    ASSERT_TRUE(PrintDlg(&pd));
    Keep(pd.hDevMode);
    Keep(pd.hDevNames);
    // Other holders of the handles see the choice too.
    EXPECT_EQ(pd.hDevMode, hGivenMode);
    EXPECT_EQ(pd.hDevNames, hGivenNames);
    DEVMODE out = ModeOf(pd.hDevMode);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT);
}

TEST_F(PrintDlgTest, DefaultsWithoutADialogAndTheFailures)
{
    CPrintDialog dlg(FALSE);
    ASSERT_TRUE(dlg.GetDefaults());
    Keep(dlg.m_pd.hDevMode);
    Keep(dlg.m_pd.hDevNames);
    // The flag is meant for this one call. Left in the record, it would make a later DoModal
    // return defaults without showing a dialog.
    EXPECT_EQ(dlg.m_pd.Flags & PD_RETURNDEFAULT, 0u);
    EXPECT_EQ(dlg.GetDeviceName(), KV_PDF_PRINTER_NAME);
    // GetDevMode locks the block and returns a pointer into it, so the pointer is good until the
    // GlobalUnlock below and every call needs its own unlock.
    LPDEVMODE pdm = dlg.GetDevMode();
    ASSERT_TRUE(pdm);
    EXPECT_EQ(pdm->dmPaperSize, DMPAPER_A4);
    GlobalUnlock(dlg.m_pd.hDevMode);
    // Defaults need empty handles; a record of the wrong size is refused.
    EXPECT_FALSE(dlg.GetDefaults());
    EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_RETDEFFAILURE));
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd) - 4;
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
    // Neither the defaults nor the two refused calls may put a dialog on the screen.
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(PrintDlgTest, DeviceNamesBlockHasTheWindowsLayout)
{
    HGLOBAL h = KvMakeDevNamesBlock("winspool", "Printer X", "LPT1:", DN_DEFAULTPRN);
    Keep(h);
    // Four 16-bit fields take 8 bytes, and the three strings follow with their nulls: 8 + 1, 9 + 1
    // and 5 + 1 characters, 33 bytes in all. The offsets checked below count from the start of the
    // block.
    ASSERT_EQ(GlobalSize(h), SIZE_T(8 + 9 + 10 + 6));
    auto* p = static_cast<const BYTE*>(GlobalLock(h));
    const auto* dn = reinterpret_cast<const DEVNAMES*>(p);
    EXPECT_EQ(dn->wDriverOffset, 8);
    EXPECT_EQ(dn->wDeviceOffset, 8 + 9);
    EXPECT_EQ(dn->wOutputOffset, 8 + 9 + 10);
    EXPECT_EQ(dn->wDefault, DN_DEFAULTPRN);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + dn->wDeviceOffset), "Printer X");
    EXPECT_STREQ(reinterpret_cast<const char*>(p + dn->wOutputOffset), "LPT1:");
    GlobalUnlock(h);
}

TEST_F(PrintDlgTest, PageSetupMarginsAndPaperInTheDialogsUnit)
{
    struct C
    {
        const char* name;
        DWORD dwUnitFlag;
        const char* pszLeft;
        LONG nLeft;
        LONG nPaperWidth; // A4 landscape
        LONG nPaperHeight;
        const char* pszGroup;
    };
    const C cases[] = {
        {"ThousandthsOfInches", PSD_INTHOUSANDTHSOFINCHES, "0.75", 750, 11693, 8268, "Margins (inches)"},
        {"HundredthsOfMillimetres", PSD_INHUNDREDTHSOFMILLIMETERS, "20.5", 2050, 29700, 21000,
         "Margins (millimeters)"},
    };
    for (const C& c : cases) {
        CPageSetupDialog dlg(PSD_MARGINS | c.dwUnitFlag);
        // One inch in the dialog's unit: 1000 thousandths, shown as 1, or 2540 hundredths of a
        // millimetre, shown as 25.4.
        LONG n = c.dwUnitFlag == PSD_INTHOUSANDTHSOFINCHES ? 1000 : 2540;
        dlg.m_psd.rtMargin = RECT {n, n, n, n};
        CKvTestDriver::AnswerDialog(KV_IDD_PAGESETUPDIALOG, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1075), c.pszGroup) << c.name;
            EXPECT_EQ(s.GetText(1156), c.dwUnitFlag == PSD_INTHOUSANDTHSOFINCHES ? "1" : "25.4") << c.name;
            s.SetText(1155, c.pszLeft);
            s.Click(1060);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.name;
        Keep(dlg.m_psd.hDevMode);
        Keep(dlg.m_psd.hDevNames);
        RECT rc, rcMin;
        dlg.GetMargins(&rc, &rcMin);
        // The text is converted back to whole units: 0.75 inches becomes 750 and 20.5 mm becomes
        // 2050. The other margins were not touched and must keep the inch they started with.
        EXPECT_EQ(rc.left, c.nLeft) << c.name;
        EXPECT_EQ(rc.top, n) << c.name;
        EXPECT_GT(rcMin.left, 0) << c.name << ": the printer's unprintable border";
        EXPECT_LT(rcMin.left, n) << c.name;
        // The paper size follows the chosen orientation. A4 on its side is 297 mm wide, which is
        // 29700 hundredths of a millimetre or 11693 thousandths of an inch; 2 units are allowed
        // for rounding.
        EXPECT_NEAR(dlg.GetPaperSize().cx, c.nPaperWidth, 2) << c.name;
        EXPECT_NEAR(dlg.GetPaperSize().cy, c.nPaperHeight, 2) << c.name;
        EXPECT_EQ(ModeOf(dlg.m_psd.hDevMode).dmOrientation, DMORIENT_LANDSCAPE) << c.name;
        EXPECT_EQ(dlg.m_psd.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS), c.dwUnitFlag);
    }
}

TEST_F(PrintDlgTest, PageSetupRefusesMarginsOffThePaperAndCancelKeepsTheRecord)
{
    CPageSetupDialog dlg(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
    dlg.m_psd.rtMargin = RECT {1000, 1000, 1000, 1000};
    PAGESETUPDLG before = dlg.m_psd;
    // Both answers are set up in advance because the prompts appear while the dialog script is
    // running: first the one for the overlap, then the one for the word.
    CKvTestDriver::AnswerMessageBox("margins overlap", IDOK);
    CKvTestDriver::AnswerMessageBox("Please enter a number.", IDOK);
    CKvTestDriver::AnswerDialog(KV_IDD_PAGESETUPDIALOG, [](CKvDialogScript& s) {
        // 150 mm and 70 mm make 220 mm, more than the 210 mm width of an upright A4 sheet,
        // although either margin alone would fit.
        s.SetText(1155, "150");
        s.SetText(1157, "70"); // together wider than A4
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1155, "ten");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::memcmp(&dlg.m_psd, &before, sizeof(before)), 0);
}

TEST_F(PrintDlgTest, SpoolerListsThePdfPrinter)
{
    DWORD cbNeeded = 0, nReturned = 0;
    // With no buffer the call fails but reports the bytes needed, and the second call fills a
    // buffer of that size. The same two steps serve GetPrinter further down.
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &cbNeeded, &nReturned));
    // The names and device modes are stored in the same buffer behind the fixed structures. The
    // pointers in the entries lead into it, so it must outlive their use.
    ASSERT_GT(cbNeeded, sizeof(PRINTER_INFO_2));
    std::vector<BYTE> buf(cbNeeded);
    ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), cbNeeded, &cbNeeded, &nReturned));
    // The paper printer, and the PDFCreator driver's stand-in.
    ASSERT_EQ(nReturned, 2u);
    EXPECT_STREQ(reinterpret_cast<PRINTER_INFO_2*>(buf.data())[1].pPrinterName, KV_PDFCREATOR_NAME);
    auto* info = reinterpret_cast<PRINTER_INFO_2*>(buf.data());
    EXPECT_STREQ(info->pPrinterName, KV_PDF_PRINTER_NAME);
    EXPECT_STREQ(info->pPortName, KV_PDF_PORT_NAME);
    ASSERT_TRUE(info->pDevMode);
    EXPECT_EQ(info->pDevMode->dmPaperSize, DMPAPER_A4);
    EXPECT_TRUE(info->Attributes & PRINTER_ATTRIBUTE_DEFAULT);
    // With no printer of this kind there is nothing to write, so the call succeeds even without a
    // buffer.
    EXPECT_TRUE(EnumPrinters(PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &cbNeeded, &nReturned));
    EXPECT_EQ(nReturned, 0u);

    char szName[] = KV_PDF_PRINTER_NAME;
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinter(szName, &h, nullptr));
    EXPECT_FALSE(GetPrinter(h, 2, nullptr, 0, &cbNeeded));
    std::vector<BYTE> one(cbNeeded);
    ASSERT_TRUE(GetPrinter(h, 2, one.data(), cbNeeded, &cbNeeded));
    EXPECT_STREQ(reinterpret_cast<PRINTER_INFO_2*>(one.data())->pPrinterName, KV_PDF_PRINTER_NAME);
    // With a mode of 0 the function returns the size of the device mode instead of filling one in.
    LONG nSize = DocumentProperties(nullptr, h, szName, nullptr, nullptr, 0);
    ASSERT_EQ(nSize, LONG(sizeof(DEVMODE)));
    DEVMODE in;
    KvDefaultDevMode(&in);
    // Names the one member to take from the input; the other settings of the result are those of
    // the printer.
    in.dmFields = DM_ORIENTATION;
    in.dmOrientation = DMORIENT_LANDSCAPE;
    DEVMODE out {};
    EXPECT_EQ(DocumentProperties(nullptr, h, szName, &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_A4);
    EXPECT_TRUE(ClosePrinter(h));
    // The buffer is large enough this time, so only the closed handle can make the call fail.
    EXPECT_FALSE(GetPrinter(h, 2, one.data(), cbNeeded, &cbNeeded)) << "a closed handle";

    char szMissing[] = "No Such Printer";
    EXPECT_FALSE(OpenPrinter(szMissing, &h, nullptr));
    // The refused name must leave the default printer alone, which the name read back below
    // confirms.
    EXPECT_FALSE(SetDefaultPrinter(szMissing));
    char szDefault[256];
    // Three characters are too few. The call fails and replaces the count with the length needed,
    // including the final null, so the count has to be set again before the next call.
    DWORD cch = 3;
    EXPECT_FALSE(GetDefaultPrinter(szDefault, &cch));
    EXPECT_EQ(cch, DWORD(std::strlen(KV_PDF_PRINTER_NAME) + 1));
    cch = sizeof(szDefault);
    ASSERT_TRUE(GetDefaultPrinter(szDefault, &cch));
    EXPECT_STREQ(szDefault, KV_PDF_PRINTER_NAME);

    // Without an output buffer the call returns the number of papers. The second call writes one
    // WORD for each, so the vector must have its full size beforehand.
    int nPapers = DeviceCapabilities(KV_PDF_PRINTER_NAME, KV_PDF_PORT_NAME, DC_PAPERS, nullptr, nullptr);
    ASSERT_GT(nPapers, 0);
    std::vector<WORD> papers(static_cast<size_t>(nPapers));
    DeviceCapabilities(KV_PDF_PRINTER_NAME, KV_PDF_PORT_NAME, DC_PAPERS, reinterpret_cast<LPSTR>(papers.data()),
                       nullptr);
    for (WORD w : {WORD(DMPAPER_A4), WORD(DMPAPER_A3), WORD(DMPAPER_A2)})
        EXPECT_NE(std::find(papers.begin(), papers.end(), w), papers.end()) << w;
    EXPECT_EQ(DeviceCapabilities("No Such Printer", "", DC_PAPERS, nullptr, nullptr), -1);
}

TEST_F(PrintDlgTest, PromptingPortTakesTheDocumentsFileOrAsksForOne)
{
    HGLOBAL hNames = KvMakeDevNamesBlock(KV_PDF_DRIVER_NAME, KV_PDF_PRINTER_NAME, KV_PDF_PORT_NAME, 0);
    Keep(hNames);
    std::string strNamed = KvToProgramPath((m_dir / "named.pdf").c_str());
    std::string strAsked = KvToProgramPath((m_dir / "asked.pdf").c_str());
    // The two scripts are used in the order they are registered. The first document names its file
    // and asks nothing, so this one answers for the second document, whose name supplies the
    // suggested file, and the cancel goes to the third.
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1152), "Plan 1.pdf");
        s.SetText(1152, strAsked.c_str());
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    struct C
    {
        const char* pszDoc;
        const char* pszOutput;
        bool bStarts;
        const std::filesystem::path file;
    };
    const C cases[] = {
        {"Named", strNamed.c_str(), true, m_dir / "named.pdf"},
        {"Plan 1", nullptr, true, m_dir / "asked.pdf"},
        {"Cancelled", nullptr, false, {}},
    };
    for (const C& c : cases) {
        CDC dc;
        // The CDC takes over the handle and deletes the DC at the end of each pass.
        ASSERT_TRUE(dc.Attach(KvCreateDCFromBlocks(hNames, nullptr))) << c.pszDoc;
        DOCINFO di {sizeof(DOCINFO), c.pszDoc, c.pszOutput, nullptr, 0};
        if (!c.bStarts) {
            // A cancelled file dialog makes StartDoc fail. No document is open then, so the pages
            // and EndDoc are skipped.
            EXPECT_LE(dc.StartDoc(&di), 0) << c.pszDoc;
            continue;
        }
        ASSERT_GT(dc.StartDoc(&di), 0) << c.pszDoc;
        ASSERT_GT(dc.StartPage(), 0);
        dc.Rectangle(10, 10, 200, 200);
        dc.EndPage();
        ASSERT_GT(dc.EndDoc(), 0);
        // The file is looked for after EndDoc, once the document is complete.
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.pszDoc;
    }
}

TEST(PrintInfoTest, StartsWithTheWholeRangeAndADialogOfItsOwn)
{
    CPrintInfo info;
    ASSERT_TRUE(info.m_pPD);
    EXPECT_EQ(info.GetMinPage(), 1u);
    // Until a caller sets a last page the range is open: 0xFFFF is the largest value the 16-bit
    // page fields can hold.
    EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
    EXPECT_EQ(info.GetFromPage(), 1u);
    EXPECT_EQ(info.GetToPage(), 0xFFFFu);
    EXPECT_EQ(info.m_nCurPage, 1u);
    EXPECT_TRUE(info.m_bContinuePrinting);
    EXPECT_FALSE(info.m_bPreview);
    EXPECT_TRUE(info.m_pPD->m_pd.Flags & PD_USEDEVMODECOPIES);
    // The setter writes through to the dialog's record, so the print dialog and the print loop
    // work with the same range.
    info.SetMaxPage(7);
    EXPECT_EQ(info.m_pPD->m_pd.nMaxPage, 7);
}

} // namespace
