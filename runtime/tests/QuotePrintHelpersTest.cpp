// The lists read from the truss design program's and the installation's
// files, and the printer, paper and fit helpers.
#include "RuntimeTestSupport.h"

#include <cstring>

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "runtime/PrintHelpers.h"
#include "runtime/QuoteLists.h"

namespace
{
// Gives each test a drive folder of its own with the two INI files the lists are looked up
// through, and makes the fixture's document the current one.
class QuoteListsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        // The lookup is a chain: KapViewer.ini names STELMARK.INI, whose ZOL2 folder and QUOTE
        // number lead to c:\zolsys\QUOTBrel07.DAT, the 7 padded to two digits. The System entry
        // leads to the web site files in c:\sys.
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                      "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n[Directories]\r\nSystem=C:\\sys\\\r\n");
        WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zolsys\r\n[FILES_]\r\nQUOTE=7\r\n");
        // The files above are those of the design code without a name.
        m_doc.eDesignCode = 0;
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The forced document is a member of this fixture, so the pointer has to go before the
        // fixture is destroyed.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};
}

TEST_F(QuoteListsTest, TreatmentsComeFromTheNumberedQuotationFile)
{
    WriteHostFile(DrivePath("c/zolsys/QUOTBrel07.DAT"),
                  "[TREATMENT]\r\nCOUNT=3\r\nTreat_1=CCA\r\nTreat_3=Boron\r\n");
    // Number 0 is the built-in entry and needs no key. With COUNT=3, a missing key such as Treat_2
    // still succeeds with an empty name, and so does 4, one past the count; 5 is the first number
    // refused.
    struct Case { int nTreatment; bool bResult; const char* pszName; } aCases[] = {
        {0, true, "(default)"}, {1, true, "CCA"}, {2, true, ""}, {3, true, "Boron"}, {4, true, ""}, {5, false, ""},
    };
    for (const Case& c : aCases)
    {
        // The old text shows that the name is overwritten in every case, a refused number leaving
        // it empty.
        CString strName = "stale";
        EXPECT_EQ(bReadTreatmentName(c.nTreatment, strName), c.bResult) << c.nTreatment;
        EXPECT_EQ(strName, CString(c.pszName)) << c.nTreatment;
    }
    // Room for two letters and the terminator, which "Br" fills exactly.
    char szFamily[3];
    EXPECT_STREQ(pszFamilyName(szFamily, sizeof(szFamily)), "Br");
}

TEST_F(QuoteListsTest, WebSitesStopAtTheFirstGapAndNeverPassTwenty)
{
    // Site_3 is left out, so reading ends after two sites and Site_4 is never reached.
    WriteHostFile(DrivePath("c/sys/website1.dat"),
                  "[Sites]\r\nSite_1=https://a.example\r\nDesc_1=A\r\nSite_2=http://b.example\r\nDesc_2=B\r\n"
                  "Site_4=https://d.example\r\nDesc_4=D\r\n");
    // Twenty-one sites without a gap, one more than a file may supply, so only the limit can end
    // this list.
    std::string strSecond = "[Sites]\r\n";
    for (int n = 1; n <= 21; ++n)
        strSecond += "Site_" + std::to_string(n) + "=https://x.example/" + std::to_string(n) + "\r\nDesc_"
                     + std::to_string(n) + "=X\r\n";
    WriteHostFile(DrivePath("c/sys/website2.dat"), strSecond);

    CStringArray aAddresses, aDescriptions;
    CDWordArray aIds;
    EXPECT_TRUE(bGetWebSites(aAddresses, aDescriptions, aIds, false));
    ASSERT_EQ(aIds.GetSize(), 2);
    EXPECT_EQ(aAddresses[1], CString("http://b.example"));
    EXPECT_EQ(aDescriptions[0], CString("A"));
    EXPECT_EQ(aIds[0], 847u);
    EXPECT_EQ(aIds[1], 848u);

    EXPECT_TRUE(bGetWebSites(aAddresses, aDescriptions, aIds, true));
    // Two sites from the first file and twenty from the second.
    ASSERT_EQ(aIds.GetSize(), 22);
    // The second file's ids start at a base of their own, twenty above the first's: 847 + 20 + 19
    // = 886 for its twentieth site. Numbering straight on from 848 would give 868 here.
    EXPECT_EQ(aIds[21], 886u);
    CString strAddress, strDescription;
    // Entry 21 does exist in the file; it is refused for its number alone.
    EXPECT_FALSE(bReadWebSiteEntry(21, strAddress, strDescription, strGetWebsiteFile(true)));
    EXPECT_TRUE(strGetWebsiteFile(true).Right(12).CompareNoCase("website2.dat") == 0);
}

TEST(PaperHelpers, FlagsFitsAndImageSizes)
{
    // Zero is a valid answer, for paper 9, so an unknown paper is told by -1 and not by zero.
    // Negative paper numbers are looked up like the others, and the flags of -4 need more than 16
    // bits.
    struct Flag { int nPaper; int nFlags; } aFlags[] = {
        {9, 0}, {8, 0x2000}, {66, 0x4000}, {-3, 0x8000}, {-1, 0xC000}, {-4, 0x14000}, {11, -1}, {0, -1},
    };
    for (const Flag& f : aFlags)
        EXPECT_EQ(nPaperFlags(f.nPaper), f.nFlags) << f.nPaper;

    // The aspect 2.0 is width over height, applied to a 100 by 100 square. Growing keeps the
    // height and widens to 200, centred from -50 to 150; shrinking keeps the width and lowers the
    // height to 50, centred from 25 to 75. Without centring the left top corner stays put.
    struct Fit { bool bGrow, bCentre; RECT rcExpected; } aFits[] = {
        {true, true, {-50, 0, 150, 100}},
        {false, true, {0, 25, 100, 75}},
        {false, false, {0, 0, 100, 50}},
        {true, false, {0, 0, 200, 100}},
    };
    for (const Fit& f : aFits)
    {
        // The helper changes the rectangle in place, so each case starts from a new square.
        RECT rc {0, 0, 100, 100};
        vFitRectToAspect(rc, 2.0, f.bGrow, f.bCentre);
        EXPECT_EQ(rc.left, f.rcExpected.left) << f.bGrow << f.bCentre;
        EXPECT_EQ(rc.top, f.rcExpected.top) << f.bGrow << f.bCentre;
        EXPECT_EQ(rc.right, f.rcExpected.right) << f.bGrow << f.bCentre;
        EXPECT_EQ(rc.bottom, f.rcExpected.bottom) << f.bGrow << f.bCentre;
    }
    // Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes, padded to 12, and two rows
    // make 24.
    EXPECT_EQ(nDIBImageSize(3, 2, 24), 24);
    EXPECT_EQ(nDIBImageSize(1, 1, 32), 4);
}

class PrintHelpersFileTest : public RuntimeDrivesTest
{
};

TEST_F(PrintHelpersFileTest, ABitmapBlockIsWrittenAfterItsFileHeader)
{
    // Info header, a full palette of 256 four-byte entries, and one row whose single byte is
    // padded to four: 40 + 1024 + 4 = 1068 bytes.
    const size_t nBlock = sizeof(BITMAPINFOHEADER) + 256 * 4 + 4;
    // The zero fill matters: biClrUsed stays 0, which for 8 bits means all 256 palette entries,
    // and biCompression stays uncompressed.
    HGLOBAL hDIB = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBlock);
    auto* pHeader = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB));
    pHeader->biSize = 40;
    pHeader->biWidth = 1;
    pHeader->biHeight = 1;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = 8;
    GlobalUnlock(hDIB);
    ASSERT_TRUE(bWriteDIBFile("C:\\pic.bmp", hDIB));
    // The block still belongs to the caller after it is written.
    GlobalFree(hDIB);
    EXPECT_FALSE(bWriteDIBFile("C:\\none.bmp", nullptr));
    const std::string strBytes = ReadHostFile(DrivePath("c/pic.bmp"));
    ASSERT_EQ(strBytes.size(), nBlock + 14);
    EXPECT_EQ(strBytes.substr(0, 2), "BM");
    DWORD nSize = 0, nOffset = 0;
    // The file header is packed to 14 bytes, so its fields are copied out from their byte offsets:
    // the file size at 2, the start of the pixels at 10.
    std::memcpy(&nSize, strBytes.data() + 2, 4);
    std::memcpy(&nOffset, strBytes.data() + 10, 4);
    EXPECT_EQ(nSize, nBlock + 14);
    // 14 + 40 + 1024: the pixels start after both headers and the palette.
    EXPECT_EQ(nOffset, 1078u);
}

TEST(PrinterHelpers, NamedPrinterBlocksAndUnknownPrinters)
{
    EXPECT_FALSE(bPrinterExists("No Such Printer"));
    HGLOBAL hNames = nullptr, hMode = nullptr;
    EXPECT_FALSE(bGetPrinterHandles("No Such Printer", &hNames, &hMode));
    // A missing output pointer is answered with failure, even for a known printer name.
    EXPECT_FALSE(bGetPrinterHandles(KV_PDF_PRINTER_NAME, nullptr, &hMode));
    char szPort[4] = {};
    EXPECT_FALSE(bGetPrinterPort("No Such Printer", szPort, sizeof(szPort)));
    // The checks above hold on any machine; those below need the PDF printer to be present.
    if (!bPrinterExists(KV_PDF_PRINTER_NAME))
        GTEST_SKIP() << "no PDF printer";
    ASSERT_TRUE(bGetPrinterHandles(KV_PDF_PRINTER_NAME, &hNames, &hMode));
    const auto* pNames = static_cast<const DEVNAMES*>(GlobalLock(hNames));
    const char* pBase = reinterpret_cast<const char*>(pNames);
    // DEVNAMES is four 16-bit fields, so the first string starts at byte 8. The device name and
    // then the port follow, each with its terminator, and the block ends right after the port's.
    EXPECT_EQ(pNames->wDriverOffset, 8);
    EXPECT_STREQ(pBase + pNames->wDeviceOffset, KV_PDF_PRINTER_NAME);
    EXPECT_EQ(pNames->wOutputOffset, pNames->wDeviceOffset + std::strlen(KV_PDF_PRINTER_NAME) + 1);
    EXPECT_EQ(GlobalSize(hNames), pNames->wOutputOffset + std::strlen(pBase + pNames->wOutputOffset) + 1);
    EXPECT_EQ(pNames->wDefault, 0);
    GlobalUnlock(hNames);
    const auto* pMode = static_cast<const DEVMODE*>(GlobalLock(hMode));
    // The driver's private data follows the public part, so the block must cover both sizes.
    EXPECT_EQ(GlobalSize(hMode), (SIZE_T)pMode->dmSize + pMode->dmDriverExtra);
    GlobalUnlock(hMode);
    // Both blocks are handed over to the caller, who frees them.
    GlobalFree(hNames);
    GlobalFree(hMode);
    // The port is cut to the buffer.
    ASSERT_TRUE(bGetPrinterPort(KV_PDF_PRINTER_NAME, szPort, sizeof(szPort)));
    // Four bytes hold three characters and the terminator; a shorter port name stays whole.
    EXPECT_EQ(std::strlen(szPort), std::min<size_t>(3, std::strlen(KV_PDF_PORT_NAME)));
}
