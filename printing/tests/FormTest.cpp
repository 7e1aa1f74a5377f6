// Drawing-sheet forms run on a printer page without a printer: the template
// language, the sheet geometry with margins and enlargement, the queued
// texts and how they are written, and the placeholders they carry.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "trussdata/RDimensions.h"
#include "truss/Truss.h"
#include "loads/RMetalWorkSchedule.h"
#include "bracing/RBraceSettings.h"
#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"
#include "drawing/tests/ImageRectTestSupport.h"
#include "drawing/RNotes.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/win32/WinPath.h"
#include "printing/QuoteInstr.h"
#include "printing/RForm.h"
#include "printing/RPrint.h"
#include "printing/RFormText.h"
#include "loads/RWindInput.h"
#include "project/DesignCodeNames.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "runtime/DateFormat.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/RDetail.h"
#include "views/RInsertTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// An A4 portrait page at 254 dots per inch, one pixel per 0.1 mm, whose
// printable area starts 4 mm from the left and 5 mm from the top.
struct CTestPage
{
    // The printable area is the sheet less the offset on both sides: 2100 - 2 * 40 = 2020 by 2970
    // - 2 * 50 = 2870. Logical zero is the area's upper-left corner and y grows upwards, so points
    // on the page have negative y and rcPrint ends at -2870.
    explicit CTestPage(SIZE szSheet = SIZE {2100, 2970}, POINT ptOffset = POINT {40, 50})
    {
        const SIZE szPrintable {szSheet.cx - 2 * ptOffset.x, szSheet.cy - 2 * ptOffset.y};
        dc.Attach(KvCreatePageDC(254, szSheet, szPrintable, ptOffset));
        rcPrint = CRect(0, 0, szPrintable.cx, -szPrintable.cy);
    }
    ~CTestPage()
    {
        // Stock objects replace whatever pen and font printing left selected, so that none of
        // those is still in the context when it is deleted. Detach takes the handle away from the
        // CDC, whose own destructor would otherwise delete it a second time.
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(SYSTEM_FONT);
        ::DeleteDC(dc.Detach());
    }
    // GetPixel gives CLR_INVALID for a point outside the page; that counts as no ink, not as a
    // dark pixel.
    bool bInk(int x, int y) const { return dc.GetPixel(x, y) != RGB(255, 255, 255) && dc.GetPixel(x, y) != CLR_INVALID; }
    // Any dark pixel in the rectangle (logical units, y upwards).
    bool bInkIn(int nLeft, int nBottom, int nRight, int nTop) const
    {
        // Both bounds are included. With nBottom above nTop, or nLeft beyond nRight, nothing is
        // looked at and the answer is false, so a wrong order would let an EXPECT_FALSE pass for
        // nothing. Darkness is judged by the red part alone: pure red does not count as ink here.
        for (int y = nBottom; y <= nTop; ++y)
            for (int x = nLeft; x <= nRight; ++x)
                if (dc.GetPixel(x, y) != CLR_INVALID && GetRValue(dc.GetPixel(x, y)) < 128)
                    return true;
        return false;
    }
    CDC dc;
    CRect rcPrint;
};

// A 2 x 2 red bitmap file.
std::string strRedBitmap()
{
    std::string strBmp = "BM";
    // Lowest byte first, as the BMP format wants it, whatever the byte order of the machine.
    auto put32 = [&](uint32_t n) {
        for (int i = 0; i < 4; ++i)
            strBmp += char((n >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t n) {
        strBmp += char(n & 0xFF);
        strBmp += char(n >> 8);
    };
    // File size: 14 bytes of file header, 40 of info header and two rows of 8 bytes make 70. The
    // pixels begin after both headers, at 54.
    put32(70);
    put32(0);
    put32(54);
    put32(40);
    put32(2);
    put32(2);
    put16(1);
    put16(24);
    put32(0);
    put32(16);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int nRow = 0; nRow < 2; ++nRow) {
        // Pixels are stored blue, green, red. The length is given because the text begins with
        // zero bytes and would otherwise end up empty.
        for (int nPixel = 0; nPixel < 2; ++nPixel)
            strBmp += std::string("\x00\x00\xFF", 3);
        // A row must fill a multiple of four bytes: two pixels take 6, so two more follow.
        strBmp += std::string(2, '\0');
    }
    return strBmp;
}

// Gives the tests a document that the program takes as the current one and a system folder of
// their own, into which they write form, language and picture files. A form is run either with
// vRun, from lines in memory, or with vPrint, from a file and usually onto a CTestPage.
class FormTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
        // The language decides which file the frame texts come from: "tst" leads to the
        // lang_tst.int that WriteLanguage writes.
        m_doc.pGetProjectData()->m_print.strLanguage = "tst";
        // The values that INSTR lines leave behind live outside the form, so they are dropped
        // before and after each test.
        vFreeInstr();
    }
    void TearDown() override
    {
        vFreeInstr();
        // m_doc dies with the fixture, so the program must not keep it as its document beyond this
        // point.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // The form file in the program's system folder, where projects find it.
    CString WriteForm(const std::string& strLines, const char* pszName = "test.sec")
    {
        // The drive path and the returned path name the same file. A second call with the same
        // name overwrites the first form, so a test that needs two at once gives the second a name
        // of its own.
        WriteHostFile(DrivePath(std::string("c/kap/sys/") + pszName), strLines);
        return CString("c:\\kap\\sys\\") + pszName;
    }
    void WriteLanguage(const std::string& strFrame)
    {
        WriteHostFile(DrivePath("c/kap/sys/lang_tst.int"), "[Frame]\r\n" + strFrame);
    }
    // Runs the lines without a page; only variables and texts result.
    static void vRun(CRForm& form, const std::string& strLines)
    {
        // Splits at the line feeds. The last line needs none; a text that ends with one gives an
        // empty line more, which runs as nothing.
        CStringArray arLines;
        size_t nStart = 0;
        while (nStart <= strLines.size()) {
            const size_t nEnd = strLines.find('\n', nStart);
            arLines.Add(strLines.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart).c_str());
            if (nEnd == std::string::npos)
                break;
            nStart = nEnd + 1;
        }
        form.pSetLineSource(&arLines);
        form.vExecLine();
        // The form holds a pointer to the local array and lives on after this call, so the source
        // is taken away again before the array goes.
        form.pSetLineSource(nullptr);
    }
    static int nVar(const CRForm& form, const char* pszName)
    {
        // A value no test expects: a missing variable then fails the caller's comparison too,
        // instead of passing as 0.
        int n = -12345;
        EXPECT_TRUE(form.bGetVariable(pszName, n)) << pszName;
        return n;
    }
    CKapDoc m_doc;
};

} // namespace

TEST_F(FormTest, ExpressionsEvaluateLeftToRightAndBadTokensGiveZero)
{
    struct SCase
    {
        const char* pszLine;
        int nValue;
    };
    // Terms are taken in turn without precedence: 10 * 3 - 4 = 26, and MAX20 keeps the larger, 26.
    // An operator works only when written against its number: in "10 * 3" the lone star does
    // nothing and the 3 is added, giving 13, and "5 - 3" gives 8 the same way. Division by zero
    // leaves the value as it was. An unknown name makes the whole result 0, not just its own term:
    // "2 NOSUCH" is 0. Text after "!!" is not read, or the "*0" would turn 200 into 0.
    const SCase cases[] = {
        {"SETV A 10 *3 -4 MAX20", 26},
        {"SETV A 7 /0", 7},
        {"SETV A 10 * 3", 13},
        {"SETV A 1.5", 1},
        {"SETV A 12mm", 12},
        {"SETV A --5", 5},
        {"SETV A 5 +-5", 0},
        {"SETV A 5 - 3", 8},
        {"SETV A 3 MAXB", 0},
        {"SETV A 4 M", 0},
        {"SETV A W /2", 50},
        {"SETV A -W", -100},
        {"SETV A W -W MAX7", 7},
        {"setv A 2 *W !! a comment *0", 200},
        {"SETV A 2 NOSUCH", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszLine);
        // A new form per case, since variables stay in the form and an A from the case before
        // could hide a line that set nothing.
        CRForm form(nullptr, nullptr, nullptr, false);
        vRun(form, std::string("SETV W 100\n") + c.pszLine);
        EXPECT_EQ(nVar(form, "A"), c.nValue);
    }
}

TEST_F(FormTest, LinesRunOneCommandAndCommentsAndConditionsDecideWhatRuns)
{
    CRForm form(nullptr, nullptr, nullptr, false);
    // The lines also show what is passed over: a C or c in the first column makes a comment, an
    // unknown command is skipped, and a leading blank does no harm.
    vRun(form, "SETV LINEX 1 2 3 4\n"
               "C SETV COMMENT 1\n"
               "c SETV COMMENT 2\n"
               " SETV BLANKED 1\n"
               "UNKNOWN 1 2\n"
               "IF 3D\n"
               "SETV IN3D 1\n"
               "IF NOT 3D\n"
               "SETV INNER 1\n"
               "ELSE\n"
               "SETV ELSE 1\n"
               "ENDIF\n"
               "SETV AFTER 1\n"
               "IF\n"
               "SETV EMPTYIF 1\n"
               "ENDIF\n"
               "IF TVKVER AND LMVER AND NOT KELVVER\n"
               "SETV VERSIONS 1\n"
               "ENDIF\n"
               "IF tvkver\n"
               "SETV LOWER 1\n"
               "ENDIF");
    EXPECT_EQ(nVar(form, "LINEX"), 10);
    int n = 0;
    EXPECT_FALSE(form.bGetVariable("COMMENT", n));
    EXPECT_EQ(nVar(form, "BLANKED"), 1);
    EXPECT_FALSE(form.bGetVariable("IN3D", n));
    // Conditions do not nest. INNER lies inside the false "IF 3D", yet it is set, because the next
    // IF is judged by itself and takes the place of the one before. That is also why a single
    // ENDIF closes both and AFTER runs.
    EXPECT_EQ(nVar(form, "INNER"), 1);
    EXPECT_FALSE(form.bGetVariable("ELSE", n));
    EXPECT_EQ(nVar(form, "AFTER"), 1);
    // An IF without a condition counts as false.
    EXPECT_FALSE(form.bGetVariable("EMPTYIF", n));
    EXPECT_EQ(nVar(form, "VERSIONS"), 1);
    // Condition names are matched with their case: "tvkver" is not TVKVER, whereas the command
    // SETV may be written in small letters.
    EXPECT_FALSE(form.bGetVariable("LOWER", n));
}

TEST_F(FormTest, ConditionsReadTheProjectTheSheetAndTheTypeValues)
{
    CTestPage landscape(SIZE {2970, 2100}, POINT {0, 0});
    m_doc.pGetNotesAr()->Add(CRNotes {"Title", "Text"});
    CDWordArray arTypes;
    // The values are numbered from 0, so value 1 is 7 and "TYPE 1 7" holds. "TYPE 2 0" asks for a
    // value that is not there, which is false and not equal to 0; "TYPE 1 7 7" has one argument
    // too many and is false as well.
    arTypes.Add(0);
    arTypes.Add(7);
    CRForm form(&landscape.dc, nullptr, nullptr, false);
    form.vSetTypeValues(arTypes);
    const CString strForm = WriteForm("IF NOTES AND NOT PORTRAIT\nSETV A 1\nENDIF\n"
                                      "IF notes\nSETV B 1\nENDIF\n"
                                      "IF TYPE 1 7\nSETV C 1\nENDIF\n"
                                      "IF TYPE 2 0\nSETV D 1\nENDIF\n"
                                      "IF TYPE 1 7 7\nSETV E 1\nENDIF\n"
                                      "IF TREATMENT AND NOT CUTTING AND NOT PRESSING AND NOT FLOORMODE\nSETV F 1\nENDIF\n"
                                      "IF MULTICOLUMN\nSETV G 1\nENDIF\n");
    CArray<CRect, CRect&> arRects;
    form.vPrint(strForm, landscape.rcPrint, false, arRects, false);
    int n = 0;
    EXPECT_EQ(nVar(form, "A"), 1);
    EXPECT_FALSE(form.bGetVariable("B", n));
    EXPECT_EQ(nVar(form, "C"), 1);
    EXPECT_FALSE(form.bGetVariable("D", n));
    EXPECT_FALSE(form.bGetVariable("E", n));
    EXPECT_EQ(nVar(form, "F"), 1);
    EXPECT_FALSE(form.bGetVariable("G", n));

    // Rows beyond one block of the quotation's truss table need two columns;
    // 3D views never print notes.
    WritePrivateProfileString("Quote", "TrussRows", "48", CKapApp::strGetIniPath(TRUE));
    // With this value the same kind of sheet answers to FLOORMODE and no longer to TREATMENT, the
    // reverse of the first form.
    m_doc.vSetCommonInt(245, 1);
    // A new form, because G must not be there from an earlier run when it is looked for.
    CRForm second(&landscape.dc, nullptr, nullptr, false);
    second.b3D = true;
    const CString strSecond = WriteForm("IF MULTICOLUMN\nSETV G 1\nENDIF\nIF FLOORMODE AND NOT TREATMENT\nSETV H 1\nENDIF\n"
                                        "IF NOTES\nSETV I 1\nENDIF\n",
                                        "second.sec");
    second.vPrint(strSecond, landscape.rcPrint, false, arRects, false);
    EXPECT_EQ(nVar(second, "G"), 1);
    EXPECT_EQ(nVar(second, "H"), 1);
    EXPECT_FALSE(second.bGetVariable("I", n));
    // Neither form has a BILD line, and only such lines would have given rectangles here.
    EXPECT_EQ(arRects.GetSize(), 0);
}

TEST_F(FormTest, LoopsRepeatTheirWholeBodyAndTheLineAfterEndRunsOnce)
{
    CRForm form(nullptr, nullptr, nullptr, false);
    // OUTER gets 1 in each of three rounds and 100 once after the last END: 103. The inner loop
    // runs for 2 and 3 in each of those rounds, so INNER is 3 * 2 = 6, which also shows that the
    // first END closes the inner loop. A range that runs backwards, or whose end is an unknown
    // name, skips its body, while a FOR with no end given still runs it.
    vRun(form, "SETV OUTER 0\nSETV INNER 0\n"
               "FOR 1 3\n"
               "SETV OUTER OUTER 1\n"
               "C a comment inside\n"
               "\n"
               "FOR 2 3\n"
               "SETV INNER INNER 1\n"
               "END\n"
               "END\n"
               "SETV OUTER OUTER 100\n"
               "FOR 3 1\n"
               "SETV NEVER 1\n"
               "END\n"
               "FOR 1 NOSUCH\n"
               "SETV DROPPED 1\n"
               "END\n"
               "FOR 1\n"
               "SETV PLAIN 1\n"
               "END");
    EXPECT_EQ(nVar(form, "OUTER"), 103);
    EXPECT_EQ(nVar(form, "INNER"), 6);
    int n = 0;
    EXPECT_FALSE(form.bGetVariable("NEVER", n));
    EXPECT_FALSE(form.bGetVariable("DROPPED", n));
    EXPECT_EQ(nVar(form, "PLAIN"), 1);
}

TEST_F(FormTest, TheSheetGivesItsSizeMarginsAndStartPoint)
{
    CTestPage page;
    // The notes width is kept in millimetres and handed to the form in tenths: 60 becomes 600.
    m_doc.vSetCommonInt(216, 60);
    CRForm form(&page.dc, nullptr, nullptr, false);
    const CString strForm = WriteForm("BILD 0 0 10 10\nPLACE 0 0\nBILD 0 0 10 10\nORIGO -100 0\nBILD 0 0 10 10\n");
    CArray<CRect, CRect&> arRects;
    form.vPrint(strForm, page.rcPrint, false, arRects, false);
    EXPECT_EQ(nVar(form, "$WIDTH"), 2100);
    EXPECT_EQ(nVar(form, "$HEIGHT"), 2970);
    EXPECT_EQ(nVar(form, "$NOTES_WIDTH"), 600);
    EXPECT_EQ(nVar(form, "$MARG_LEFT"), 40);
    EXPECT_EQ(nVar(form, "$MARG_RIGHT"), 40);
    EXPECT_EQ(nVar(form, "$MARG_TOP"), 50);
    EXPECT_EQ(nVar(form, "$MARG_BOTTOM"), 50);
    // The sheet's lower-left corner as seen from the printable area's upper-left one: 40 to the
    // left, and 2970 - 50 = 2920 down.
    EXPECT_EQ(form.ptStart, CPoint(-40, -2920));
    ASSERT_EQ(arRects.GetSize(), 3);
    // BILD measures its rectangle from the start point to the right and downwards, so the bottom
    // is 10 less than the top.
    EXPECT_EQ(arRects[0], CRect(-40, -2920, -30, -2930));
    // PLACE keeps the origin on the printable area, ORIGO does not.
    EXPECT_EQ(arRects[1], CRect(0, -2870, 10, -2880));
    // ORIGO counts from the sheet's corner and not from where PLACE had moved the origin: -40 -
    // 100 = -140, with y back at -2920.
    EXPECT_EQ(arRects[2], CRect(-140, -2920, -130, -2930));

    // Printed a second time over its picture, the form reads the same
    // sheet and gives its pictures again.
    form.vPrint(strForm, page.rcPrint, false, arRects, false);
    // vPrint adds its rectangles to the array and does not empty it, so three more make six. A
    // caller that wants one print's pictures clears it first.
    EXPECT_EQ(arRects.GetSize(), 6);
    EXPECT_EQ(nVar(form, "$WIDTH"), 2100);
}

TEST_F(FormTest, LinesFramesAndBoxesLandOnTheSheetClampedToThePrintableArea)
{
    CTestPage page;
    CRForm form(&page.dc, nullptr, nullptr, false);
    const CString strForm = WriteForm("frame3 0 0 0 0\n"
                                      "LINE3 100 400 1100 400\n"
                                      "BOX 200 600 400 800\n"
                                      "LINE3 100 -500 500 -500\n");
    CArray<CRect, CRect&> arRects;
    form.vPrint(strForm, page.rcPrint, false, arRects, false);
    // The sheet edge lies outside the printable area: the frame runs along
    // the area's edges.
    EXPECT_TRUE(page.bInk(0, -1000));
    // The outermost pixels of an area 2020 wide are 0 and 2019; the top row is -1, because y runs
    // down from 0.
    EXPECT_TRUE(page.bInk(1000, -1));
    EXPECT_TRUE(page.bInk(2019, -1000));
    EXPECT_FALSE(page.bInk(10, -1000));
    // Coordinates count from the sheet's lower-left corner.
    const int y = 400 - 2920;
    // The line goes from 100 - 40 = 60 to 1100 - 40 = 1060, so 1050 has ink and 1070 has none.
    EXPECT_TRUE(page.bInk(60, y));
    EXPECT_TRUE(page.bInk(1050, y));
    EXPECT_FALSE(page.bInk(1070, y));
    // The box spans 160 to 360 across. Its left and lower sides carry ink and its middle does not:
    // BOX draws an outline, not a filled area.
    EXPECT_TRUE(page.bInk(160, 700 - 2920));
    EXPECT_TRUE(page.bInk(260, 600 - 2920));
    EXPECT_FALSE(page.bInk(260, 700 - 2920));
    // Below the sheet edge the line is pulled up to the printable bottom.
    EXPECT_TRUE(page.bInk(200, -2869));
    EXPECT_EQ(arRects.GetSize(), 0);
}

TEST_F(FormTest, AFrameRunsToTheSheetsEdgesWhateverVariablesCameBefore)
{
    struct Case
    {
        const char* pszName;
        bool bGrid;      // the pick-list job sets its grid before printing
        int nPrints;     // the frame is checked on the last print
        const char* pszForm;
    } cases[] = {
        {"a pick-list page", true, 1, "IF TYPE 0 0\nframe3 0 0 0 0\n"},
        // The frame is drawn on the second print only (type value 0 is 1 then).
        {"printed again after the form narrowed its width", false, 2,
         "IF TYPE 0 1\nframe3 0 0 0 0\nENDIF\nSETV $WIDTH 1000\n"},
    };
    for (const Case& c : cases)
    {
        // A page per case, so that the frame of the case before cannot supply the ink.
        CTestPage page;
        CRForm form(&page.dc, nullptr, nullptr, false);
        if (c.bGrid)
            form.vExecRowCol(3, 3);
        const CString strForm = WriteForm(c.pszForm);
        CArray<CRect, CRect&> arRects;
        for (int i = 0; i < c.nPrints; ++i)
        {
            CDWordArray arTypes;
            // The print's number is type value 0. In the second case print 0 therefore only
            // narrows $WIDTH, and print 1 draws the frame, which must reach the sheet's full width
            // again; at 1000 it would end near x = 960.
            arTypes.Add(DWORD(i));
            form.vSetTypeValues(arTypes);
            form.vPrint(strForm, page.rcPrint, false, arRects, false);
        }
        EXPECT_TRUE(page.bInk(2019, -1000)) << c.pszName << ": the right edge of the printable area";
        EXPECT_TRUE(page.bInk(1000, -1)) << c.pszName << ": the top edge";
        EXPECT_TRUE(page.bInk(0, -1000)) << c.pszName;
    }
}

TEST_F(FormTest, EnlargedA4ShowsTheTemplateAnA3SheetReducedAndLargeSheetsStay)
{
    {
        CTestPage page(SIZE {2100, 2970}, POINT {0, 0});
        // The form gets the address of the scale and changes the caller's value, so the variable
        // is declared before the form and outlives it.
        double dScale = 0.5;
        CRForm form(&page.dc, &dScale, nullptr, false);
        form.nEnlarge = 1;
        const CString strForm = WriteForm("LINE 100 100 1100 100\nTEXT_25000 0 0 A\n");
        CArray<CRect, CRect&> arRects;
        form.vPrint(strForm, page.rcPrint, false, arRects, false);
        // The template sees the sides of an A3 sheet, 2970 by 4200, and what it draws is reduced
        // by 0.707 onto the A4 page.
        EXPECT_EQ(nVar(form, "$WIDTH"), 2970);
        EXPECT_EQ(nVar(form, "$HEIGHT"), 4200);
        EXPECT_DOUBLE_EQ(dScale, 0.5 * 0.707);
        const int y = 70 - 2970;
        // Reduced by 0.707, the line's ends at 100 and 1100 come to 70.7 and 777.7, hence ink at
        // 71 and 776 and none at 779.
        EXPECT_TRUE(page.bInk(71, y));
        EXPECT_TRUE(page.bInk(776, y));
        EXPECT_FALSE(page.bInk(779, y));
        ASSERT_EQ(form.GetCount(), 1);
        // The text height shrinks with the drawing: 25 * 0.707 = 17.7, rounded to 18.
        EXPECT_EQ(form.GetHead().nHeight, 18);
    }
    {
        CTestPage a2(SIZE {4200, 5940}, POINT {0, 0});
        double dScale = 0.5;
        CRForm form(&a2.dc, &dScale, nullptr, false);
        form.nEnlarge = 1;
        const CString strForm = WriteForm("TEXT_25000 0 0 A\n");
        CArray<CRect, CRect&> arRects;
        form.vPrint(strForm, a2.rcPrint, false, arRects, false);
        // The same setting leaves a sheet of this size alone: its own width, the caller's scale
        // and the text height all stay as given.
        EXPECT_EQ(nVar(form, "$WIDTH"), 4200);
        EXPECT_DOUBLE_EQ(dScale, 0.5);
        ASSERT_EQ(form.GetCount(), 1);
        EXPECT_EQ(form.GetHead().nHeight, 25);
    }
}

TEST_F(FormTest, AFormThatCannotBeReadPrintsNothing)
{
    CTestPage page;
    CRForm form(&page.dc, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    form.vPrint("c:\\kap\\sys\\missing.sec", page.rcPrint, false, arRects, true);
    int n = 0;
    // Not even the sheet's measures are set, so a caller can tell this from a form that was read
    // and happened to be empty.
    EXPECT_FALSE(form.bGetVariable("$WIDTH", n));
    EXPECT_EQ(arRects.GetSize(), 0);
    EXPECT_EQ(form.GetCount(), 0);
}

TEST_F(FormTest, LongLinesContinueAsFurtherLines)
{
    // 79 characters make one piece; the rest is a line of its own.
    const std::string strLong = "SETV A 1" + std::string(71, ' ') + "SETV B 2\n";
    CTestPage page;
    CRForm form(&page.dc, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    form.vPrint(WriteForm(strLong), page.rcPrint, false, arRects, false);
    EXPECT_EQ(nVar(form, "A"), 1);
    EXPECT_EQ(nVar(form, "B"), 2);
}

TEST_F(FormTest, TextCommandsQueueTheirTextsWithHeightWeightAndAlignment)
{
    WriteLanguage("Title=Roof plan\r\nIFXR_TF200=Designed by\r\n");
    CTestPage page;
    CRForm form(&page.dc, nullptr, nullptr, false);
    // The digits after the underscore are the height in two places, then underline, weight and
    // alignment: 30121 is height 30, underlined, weight 2, right. TEX looks its text up in the
    // language file, while TEXT takes the words as written.
    const CString strForm = WriteForm("TEX_25010 100 50 Missing\n"
                                      "TEX_25010 100 50 Title\n"
                                      "TEX_30121 0 0 IFXR_TF240\n"
                                      "TEXT_18002 100 50 Sheet    <20>\n"
                                      "TEXT_18002 100 50\n"
                                      "INSTR 24 10 *2\n");
    CArray<CRect, CRect&> arRects;
    form.vPrint(strForm, page.rcPrint, false, arRects, false);
    // Six lines, three texts: a key without an entry and a TEXT without words queue nothing, and
    // INSTR stores a value instead.
    ASSERT_EQ(form.GetCount(), 3);
    POSITION pos = form.GetHeadPosition();
    const CRFormTextJob& title = form.GetNext(pos);
    EXPECT_EQ(title.strText, CString("Roof plan"));
    EXPECT_EQ(title.nHeight, 25);
    EXPECT_EQ(title.nWeight, 1);
    EXPECT_EQ(title.nUnderline, 0);
    EXPECT_EQ(title.nAlign, TA_LEFT);
    // The stored position is already in page units: 100 - 40 = 60, and 50 - 2920 upwards.
    EXPECT_EQ(title.nX, 60);
    EXPECT_EQ(title.nY, 50 - 2920);
    const CRFormTextJob& fallback = form.GetNext(pos);
    EXPECT_EQ(fallback.strText, CString("Designed by"));
    EXPECT_EQ(fallback.nUnderline, 1);
    EXPECT_EQ(fallback.nWeight, 2);
    EXPECT_EQ(fallback.nAlign, TA_RIGHT);
    const CRFormTextJob& sheet = form.GetNext(pos);
    // A run of blanks shrinks to one, but the placeholder is queued as it stands and is not yet a
    // page number.
    EXPECT_EQ(sheet.strText, CString("Sheet <20>"));
    EXPECT_EQ(sheet.nHeight, 18);
    EXPECT_EQ(sheet.nWeight, 0);
    EXPECT_EQ(sheet.nAlign, TA_CENTER);
    // The value of an INSTR line is an expression like that of SETV: 10 * 2 = 20.
    EXPECT_EQ(nGetInstrValue(24), 20);
}

TEST_F(FormTest, QueuedTextsAreWrittenLineByLineWithTheirDirectives)
{
    CTestPage page;
    CRForm form(&page.dc, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    // Printing a form without commands ties the form to the page and leaves the queue empty, so
    // the jobs added below are the only ones written.
    form.vPrint(WriteForm("C texts only\n"), page.rcPrint, false, arRects, false);
    CRFormTextJob job;
    job.nX = 500;
    job.nY = -500;
    job.nHeight = 20;
    // The directive row is not printed itself. Its 30 overrides the job's height of 20, which sets
    // the step between the lines: the second stands at -530 and nothing follows at -560.
    job.strText = "[Arial,30]\r\nA\r\nB";
    form.AddTail(job);
    job.nX = 1500;
    // The same job is queued again with some members changed; those not set anew, here nY and the
    // height of 20, carry over from before. One step of 20 upwards puts B at -480.
    job.strText = "[BLOCK_INVERSE_NEWLINE]\r\nA\r\nB";
    form.AddTail(job);
    job.nY = -1500;
    // Blanks around a directive and small letters do not matter.
    job.strText = " [block_align] \r\nAAAA\r\nAA";
    form.AddTail(job);
    // A row that only begins with a bracket is text, and counts as one.
    job.nX = 1500;
    job.nY = -2000;
    job.strText = "[BLOCK_ALIGN]\r\nAA\r\n[draft AAAA";
    form.AddTail(job);
    // The queue is written only by this call; until now the page holds none of the texts.
    form.vOutputTextJobs();
    // A at the anchor, B one directive height lower.
    EXPECT_TRUE(page.bInkIn(500, -499, 530, -480));
    EXPECT_TRUE(page.bInkIn(500, -529, 530, -510));
    EXPECT_FALSE(page.bInkIn(500, -559, 530, -540));
    // Upwards: the second line stands above the first.
    EXPECT_TRUE(page.bInkIn(1500, -479, 1520, -465));
    EXPECT_FALSE(page.bInkIn(1500, -519, 1520, -505));
    // Aligned: the widest line ends at the anchor.
    EXPECT_TRUE(page.bInkIn(1400, -1499, 1499, -1485));
    EXPECT_FALSE(page.bInkIn(1501, -1499, 1600, -1485));
    EXPECT_TRUE(page.bInkIn(1300, -2040, 1499, -2000));
    EXPECT_FALSE(page.bInkIn(1501, -2040, 1700, -2000));
}

TEST_F(FormTest, PlaceholdersBecomeTheirFieldValues)
{
    WriteLanguage("Date=DD.MM.YYYY\r\n");
    m_doc.m_asString.RemoveAll();
    // Fields 11 to 13 read the fifth to the seventh of these texts. 101 and 102 take the first and
    // second up to their first tag, so "Hall<>" gives "Hall". The 400s look for a tag by its
    // number: <3> stands in the third text, and the "<" without an end belongs to its words.
    const char* apszTexts[] = {"North roof<1>Nord<2>Norr", "Hall<>", "x<3>A<lone", "", "J-17", "C5", "D6"};
    for (const char* psz : apszTexts)
        m_doc.m_asString.Add(psz);
    CRForm form(nullptr, nullptr, nullptr, false);
    form.vSetPageNumbers(2, 5);
    const CString strToday = strFormatDate("DD.MM.YYYY", CTime::GetCurrentTime());
    struct SCase
    {
        const char* pszText;
        CString strExpected;
    };
    // A field number nobody knows and a name in place of a number both vanish from the text, while
    // a "<" that is never closed leaves the text as it is.
    const SCase cases[] = {
        {"Page <20> of <21>", "Page 2 of 5"},
        {"<101>|<102>|<401>|<402>|<403>", "North roof|Hall|Nord|Norr|A<lone"},
        {"<11>/<12>/<13>", "J-17/C5/D6"},
        {"[<205>][<abc>][<999>]", "[][][]"},
        {"<10>", strToday},
        {"a<20 without end", "a<20 without end"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        CString strText = c.pszText;
        form.vExpandFields(strText);
        EXPECT_EQ(strText, c.strExpected);
    }
    // The singular form replaces one placeholder, the first, and leaves the rest for the next
    // call.
    CString strOne = "<20><21>";
    form.vExpandField(strOne);
    EXPECT_EQ(strOne, CString("2<21>"));
}

TEST_F(FormTest, NamedFieldsReadTheProjectsDesignValues)
{
    // The file carries the name of the document's own design code, since the building type's text
    // is looked up there: "Barn" stands under Text_3.
    WriteHostFile(DrivePath("c/kap/sys/code_" + std::string(LPCTSTR(strGetCodeName(m_doc.eDesignCode))) + ".int"),
                  "[KK]\r\nShow=1\r\n[BuildingType]\r\nShow=1\r\nText_3=Barn\r\n");
    // The numbers are chosen to differ, so that a field reading the wrong setting shows it: the 12
    // that field 300 gives is stored in setting 179 alone.
    m_doc.vSetCommonInt(15, 3);
    m_doc.vSetCommonInt(16, 4);
    m_doc.vSetCommonInt(205, 2);
    m_doc.vSetCommonInt(179, 12);
    m_doc.vSetCommonInt(174, -1);
    CRForm form(nullptr, nullptr, nullptr, false);
    struct SCase
    {
        const char* pszText;
        const char* pszExpected;
    };
    const SCase cases[] = {
        {"<310>|<311>|<312>|<300>", "3||Barn|12"},
        {"<260>", "(default)"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        CString strText = c.pszText;
        form.vExpandFields(strText);
        EXPECT_EQ(strText, CString(c.pszExpected));
    }
    // Here 205 is a field number and has nothing to do with the setting 205 stored above. The
    // string goes in as the bare number, without brackets, and comes back as the value; false
    // means that there is no such field, which vExpandFields turns into an empty text.
    CString strField = "205";
    EXPECT_FALSE(form.bGetFieldValue(strField));
    strField = "200";
    EXPECT_TRUE(form.bGetFieldValue(strField));
    EXPECT_FALSE(strField.IsEmpty());
}

TEST(FormTextTest, TaggedSectionsRunToTheNextTag)
{
    struct SCase
    {
        const char* pszText;
        int nNumber;
        const char* pszSection;
    };
    // A tag needs its closing bracket before another "<" begins: in "x<y<2>z" the first "<" is
    // plain text and the section is "x<y". What ends a section need not be a number, as "<b>"
    // shows. A missing tag and a tag with nothing behind it both give an empty text, so the caller
    // cannot tell them apart.
    const SCase cases[] = {
        {"North roof<1>Nord<2>Norr", 1, "Nord"},
        {"North roof<1>Nord<2>Norr", 2, "Norr"},
        {"North roof<1>Nord<2>Norr", 3, ""},
        {"A<1>x<y<2>z", 1, "x<y"},
        {"<1>a<b>c", 1, "a"},
        {"<1>", 1, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(strGetTaggedSection(c.pszText, c.nNumber), CString(c.pszSection));
    }
}

TEST(FormTextTest, DatesFollowTheirPattern)
{
    // Day and month have one digit each, so the cases show where a zero is put in front: DD gives
    // 07, a single D gives 7. A single Y gives the last digit of the year, 6. Small letters are no
    // pattern, so the d and y of "today" stay.
    const CTime time(2026, 3, 7, 12, 0, 0);
    EXPECT_EQ(strFormatDate("DD.MM.YYYY", time), CString("07.03.2026"));
    EXPECT_EQ(strFormatDate("YYMMDD", time), CString("260307"));
    EXPECT_EQ(strFormatDate("YYYYMMDD", time), CString("20260307"));
    EXPECT_EQ(strFormatDate("D/M Y", time), CString("7/3 6"));
    EXPECT_EQ(strFormatDate("today", time), CString("today"));
}

TEST_F(FormTest, FrameTextsFallBackOnTheirTitleBlockKey)
{
    WriteLanguage("IFXR_TF200=Base\r\nIFXR_TF221=Checked\r\nIFXR_TF242=Own\r\nEmpty=\r\n");
    struct SCase
    {
        const char* pszKey;
        bool bFound;
        const char* pszText;
    };
    // TF240 has no entry and takes TF200's text, TF245 takes TF221's, and TF242 has its own. TF241
    // finds nothing either way, and a key with an empty value counts as not found; in both cases
    // the caller's string is left as it was.
    const SCase cases[] = {
        {"IFXR_TF240", true, "Base"},
        {"IFXR_TF242", true, "Own"},
        {"IFXR_TF245", true, "Checked"},
        {"IFXR_TF241", false, "unchanged"},
        {"Empty", false, "unchanged"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszKey);
        CString strText = "unchanged";
        EXPECT_EQ(bGetFrameText(c.pszKey, strText), c.bFound);
        EXPECT_EQ(strText, CString(c.pszText));
    }
    CString strText;
    // The plain lookup has no second key to turn to, so TF240 fails here although the lookup above
    // found "Base" for it.
    EXPECT_FALSE(bGetFrameTextPlain("IFXR_TF240", strText));
    EXPECT_TRUE(bGetFrameTextPlain("IFXR_TF242", strText));
    EXPECT_EQ(strText, CString("Own"));
}

TEST_F(FormTest, TheLogoIsStretchedIntoItsPlaceButLeftOutOfThePreviewWhenSetSo)
{
    const std::string strBmp = strRedBitmap();
    WriteHostFile(DrivePath("c/kap/sys/logo.bmp"), strBmp);
    const CString strForm = WriteForm("LOGO 1000 1000 200 200 logo.bmp\n");
    for (bool bPreview : {false, true}) {
        SCOPED_TRACE(bPreview);
        vSetSetting(1, 16, 0);
        CTestPage page(SIZE {2100, 2970}, POINT {0, 0});
        CRForm form(&page.dc, nullptr, nullptr, false);
        CArray<CRect, CRect&> arRects;
        form.vPrint(strForm, page.rcPrint, bPreview, arRects, false);
        // The two numbers after LOGO are the middle of the place, which is 200 wide: it spans 900
        // to 1100, so 1000 lies inside and 1150 outside. The setting takes the picture out of the
        // preview and leaves the print as it is.
        EXPECT_EQ(page.dc.GetPixel(1000, 1000 - 2970) == RGB(255, 0, 0), !bPreview);
        EXPECT_EQ(page.dc.GetPixel(1150, 1000 - 2970), RGB(255, 255, 255));
    }
}

// A form's picture fills its place whatever its proportions, upright on the
// printed page: a 2:1 picture, its top quarter green, red on the left and
// blue on the right below, in a square place 20 mm across.
TEST_F(FormTest, AFormsPictureFillsItsPlaceUprightOnThePage)
{
    // In the system folder: a form line holds at most 79 characters.
    ASSERT_FALSE(strWriteTestBitmap("kv_form_logo_80x40.bmp", 80, 40, 10).empty());
    std::ifstream in(std::filesystem::temp_directory_path() / "kv_form_logo_80x40.bmp", std::ios::binary);
    WriteHostFile(DrivePath("c/kap/sys/logo.bmp"), std::string(std::istreambuf_iterator<char>(in), {}));
    vSetSetting(1, 16, 0);
    CTestPage page(SIZE {2100, 2970}, POINT {0, 0});
    CRForm form(&page.dc, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    form.vPrint(WriteForm("LOGO 1000 1000 200 200 logo.bmp\n"), page.rcPrint, false, arRects, false);
    struct Case
    {
        const char* pszWhere;
        int x, y;
        COLORREF cr;
    };
    // The place spans 900 to 1100 both ways. Stretched over its full height, the green quarter
    // covers 1050 to 1100. Had the picture kept its 2:1 shape, it would fill only 950 to 1050 and
    // all four corner points would be white.
    const Case aCases[] = {
        {"top left", 910, 1090, RGB(0, 255, 0)},
        {"top right", 1090, 1090, RGB(0, 255, 0)},
        {"bottom left", 910, 910, RGB(255, 0, 0)},
        {"bottom right", 1090, 910, RGB(0, 0, 255)},
        {"left of the place", 880, 1000, RGB(255, 255, 255)},
        {"below the place", 1000, 880, RGB(255, 255, 255)},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(page.dc.GetPixel(c.x, c.y - 2970), c.cr) << c.pszWhere;
}

// The logo's file lies in the system folder, unless its name has a drive of
// its own; without a name the print record's logo is drawn.
TEST_F(FormTest, TheLogoComesFromTheSystemFolderItsOwnDriveOrThePrintRecord)
{
    const std::string strBmp = strRedBitmap();
    WriteHostFile(DrivePath("c/kap/sys/logo.bmp"), strBmp);
    WriteHostFile(DrivePath("c/logos/own.bmp"), strBmp);
    WriteHostFile(DrivePath("c/kap/sys/record.bmp"), strBmp);
    struct Case
    {
        const char* pszLine;
        bool bDrawn;
    };
    // The last line names a file that does exist, but in c:\logos: a name without a drive is
    // looked for in the system folder alone, so nothing is drawn.
    const Case aCases[] = {
        {"LOGO 1000 1000 200 200 logo.bmp\n", true},
        {"LOGO 1000 1000 200 200 C:\\logos\\own.bmp\n", true},
        {"LOGO 1000 1000 200 200\n", true},
        {"LOGO 1000 1000 200 200 own.bmp\n", false},
    };
    vSetSetting(1, 16, 0);
    // The form gets the record's address, so the record is declared outside the loop and outlives
    // every form.
    CRPrint print;
    print.strLogo = "record.bmp";
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszLine);
        CTestPage page(SIZE {2100, 2970}, POINT {0, 0});
        CRForm form(&page.dc, nullptr, &print, false);
        CArray<CRect, CRect&> arRects;
        form.vPrint(WriteForm(c.pszLine), page.rcPrint, false, arRects, false);
        EXPECT_EQ(page.dc.GetPixel(1000, 1000 - 2970) == RGB(255, 0, 0), c.bDrawn);
    }
}

// Without a device context nothing is drawn, yet the template still sets its
// variables and queues its texts.
TEST_F(FormTest, WithoutADeviceContextTheTextsAreStillQueuedAndTheVariablesSet)
{
    WriteHostFile(DrivePath("c/kap/sys/logo.bmp"), strRedBitmap());
    CRForm form(nullptr, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    form.vPrint(WriteForm("SETV A 7\nLINE 0 0 1000 0\nLOGO 1000 1000 200 200 logo.bmp\nBILD 0 0 500 500\n"
                          "TEXT_25010 100 50 Sheet\n"),
                CRect(0, 0, 2100, -2970), false, arRects, false);
    EXPECT_EQ(nVar(form, "A"), 7);
    // The variable exists even so, and is 0; only a form that could not be read leaves it out
    // altogether.
    EXPECT_EQ(nVar(form, "$WIDTH"), 0) << "no sheet to measure";
    ASSERT_EQ(form.GetCount(), 1);
    EXPECT_EQ(form.GetHead().strText, CString("Sheet"));
    // Nothing can be compared here: the call has to come back with a text in the queue and no page
    // to write it on.
    form.vOutputTextJobs();
}

TEST_F(FormTest, ALogoThatIsNoPictureIsDrawnAsADxfDrawingFittedIntoItsPlace)
{
    // An open polyline from (0,0) over (100,0) to (100,100). Group 10 gives x and group 20 gives
    // y, and as the line is not closed it has only the lower and the right side.
    std::string strDxf = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOLYLINE\r\n";
    for (const char* pszVertex : {"0\r\n20\r\n0", "100\r\n20\r\n0", "100\r\n20\r\n100"})
        strDxf += std::string("0\r\nVERTEX\r\n10\r\n") + pszVertex + "\r\n";
    strDxf += "0\r\nSEQEND\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    WriteHostFile(DrivePath("c/kap/sys/logo.dxf"), strDxf);
    CTestPage page(SIZE {2100, 2970}, POINT {0, 0});
    CRForm form(&page.dc, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    form.vPrint(WriteForm("LOGO3 1000 1000 200 200 logo.dxf\n"), page.rcPrint, false, arRects, false);
    // The square's lower and right sides, 20 mm across the logo's place.
    EXPECT_TRUE(page.bInkIn(995, 900 - 2970 - 1, 1005, 900 - 2970 + 1));
    EXPECT_TRUE(page.bInkIn(1099, 995 - 2970, 1101, 1005 - 2970));
    EXPECT_FALSE(page.bInkIn(990, 990 - 2970, 1010, 1010 - 2970));
}

TEST_F(FormTest, SignaturesShowTheJobFoldersCopiesOfTheirRolesPictures)
{
    // The designer's and the supervisor's copies, and the signed-in user's
    // picture copied under its own key. A line beginning with C is a
    // comment, so CONS stands one blank in.
    m_doc.m_strJobFolder = "C:\\jobs\\house";
    WriteHostFile(DrivePath("c/jobs/house/US001"), strRedBitmap());
    WriteHostFile(DrivePath("c/jobs/house/US002"), strRedBitmap());
    WriteHostFile(DrivePath("c/jobs/house/US003"), strRedBitmap());
    // Ties the key US003 to the picture's own path, the same path the signed-in user is given
    // below. No file is written at that path, so what is drawn must come from the copy in the job
    // folder.
    WriteHostFile(DrivePath("c/jobs/house/general.zqi"), "[Sign]\r\nMaxCount=3\r\nUS003=C:\\sig\\anna.bmp\r\n");
    m_doc.pGetSignatures()->m_strSignatureKey[CRProjectSignatures::ROLE_DESIGNED] = "US001";
    m_doc.pGetSignatures()->m_strSignatureKey[CRProjectSignatures::ROLE_SUPERVISED] = "US002";
    vCreateSignRecords();
    pGetSignUser()->m_strFileName = "C:\\sig\\anna.bmp";
    // As after opening: the roof plan's checksum is taken once, so the
    // signatures stay as the project holds them.
    bUpdateDesignChecksum(&m_doc);
    const CString strForm = WriteForm("SIGN 500 1000 200 200\n CONS 1000 1000 200 200\nREVW 1500 1000 200 200\n");
    struct Case
    {
        const char* pszName;
        int nActive;
        short nDesign, nReview;
        bool bSign, bCons, bRevw;
    };
    // While signatures are in use SIGN is drawn in every case, if need be from the user's own
    // picture. CONS follows the design setting and REVW the review setting. Out of use, none is
    // drawn even with both settings on.
    const Case aCases[] = {
        {"signatures not in use", 0, 1, 1, false, false, false},
        {"design and review pictures", 1, 1, 1, true, true, true},
        {"review pictures only (the defaults)", 1, 0, 1, true, false, true},
        {"the user's own picture only", 1, 0, 0, true, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // These settings belong to the program and not to the document, so each case sets all
        // three and takes nothing over from the one before.
        pGetSignSettings()->m_nActive = c.nActive;
        pGetSignSettings()->m_nDesignInitials = c.nDesign;
        pGetSignSettings()->m_nReviewInitials = c.nReview;
        CTestPage page(SIZE {2100, 2970}, POINT {0, 0});
        CRForm form(&page.dc, nullptr, nullptr, false);
        CArray<CRect, CRect&> arRects;
        form.vPrint(strForm, page.rcPrint, false, arRects, false);
        EXPECT_EQ(page.dc.GetPixel(500, 1000 - 2970) == RGB(255, 0, 0), c.bSign);
        EXPECT_EQ(page.dc.GetPixel(1000, 1000 - 2970) == RGB(255, 0, 0), c.bCons);
        EXPECT_EQ(page.dc.GetPixel(1500, 1000 - 2970) == RGB(255, 0, 0), c.bRevw);
    }
    vDestroySignRecords();
}

TEST_F(FormTest, TheShippedSheetFramesTheLayoutAndLaysOutThePickListsCells)
{
    // Reads the form that lies beside the test program, so the test needs the program's files
    // installed by the build; the assertion below tells that apart from a fault in the form.
    std::ifstream in(std::filesystem::canonical("/proc/self/exe").parent_path() / "kap" / "sys" / "frame01.sec",
                     std::ios::binary);
    ASSERT_TRUE(in.good()) << "the build has not installed the program's system files";
    const std::string strLines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CString strForm = WriteForm(strLines, "frame01.sec");

    // A drawing: one picture above the title block.
    CTestPage layout;
    CArray<CRect, CRect&> arRects;
    CRForm plan(&layout.dc, nullptr, nullptr, false);
    plan.vPrint(strForm, layout.rcPrint, false, arRects, true);
    ASSERT_EQ(arRects.GetSize(), 1);
    const CRect rcPicture = arRects[0];

    // The pick list: the remark box beside the title block, then a picture
    // for every cell that shows something, row by row over the same space.
    CTestPage page;
    CRForm plm(&page.dc, nullptr, nullptr, false);
    plm.vExecRowCol(3, 3);
    CDWordArray arStates;
    // Nine values, row by row: 4 3 10, then 1 0 1, then 2 5 1. The cells with 10, 0 and 5 get no
    // picture, which leaves six and, with the remark box before them, seven rectangles.
    for (DWORD n : {4u, 3u, 10u, 1u, 0u, 1u, 2u, 5u, 1u})
        arStates.Add(n);
    plm.vSetTypeValues(arStates);
    // The drawing's rectangle would otherwise stay in front and shift every index below.
    arRects.RemoveAll();
    plm.vPrint(strForm, page.rcPrint, false, arRects, true);
    ASSERT_EQ(arRects.GetSize(), 7);
    const CRect rcRemark = arRects[0];
    EXPECT_LT(rcRemark.top, rcPicture.bottom) << "the remark box lies below the cells";
    // Three columns share the width that the single picture of the drawing had.
    const int nCell = rcPicture.Width() / 3;
    struct Cell { int nRow, nCol; };
    const Cell aCells[] = {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 0}, {2, 2}};
    for (int i = 0; i < 6; ++i)
    {
        const CRect& rc = arRects[i + 1];
        EXPECT_EQ(rc.Width(), nCell) << i;
        EXPECT_EQ(rc.left, rcPicture.left + aCells[i].nCol * nCell) << i;
        // Rows go down the page, so each one lowers the top by a cell's height. That height comes
        // out negative, as the bottom is the smaller number, hence the abs.
        EXPECT_EQ(rc.top, rcPicture.top - aCells[i].nRow * std::abs(rc.Height())) << i;
        EXPECT_GE(rc.bottom, rcPicture.bottom) << i;
    }
    // The labels of a truss cell have their places.
    int nX = 0;
    // The form leaves the places of the labels as INSTR values, which stay readable after the
    // print.
    EXPECT_TRUE(pGetInstr()->bGetInstr(30, nX));
}

TEST_F(FormTest, ListFieldsNameTheTimberGradesTheBracingAndTheMetalWork)
{
    // Two members whose timber entries name grades, one name twice and one
    // entry without a name.
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (const std::vector<const char*>& aGrades :
         std::vector<std::vector<const char*>>{{"C24", "C8"}, {"C24", "", "C16"}})
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        CRTruss* p = aTrusses.back().get();
        // The new member is already in the vector, so a size of 1 means the first.
        p->m_strMark = p->m_strDesignName = aTrusses.size() == 1 ? "T1" : "T2";
        // Ids of their own: a new member already holds its default entries.
        int nId = 201;
        for (const char* pszGrade : aGrades)
            p->m_Dimensions.vAddEntry(nId++, 0, 97, pszGrade, 0, 0, "");
        // The document gets the bare pointer while aTrusses keeps owning the member.
        m_doc.pGetTrussAr()->Add(p);
    }
    CRBraceSettings* pBraces = m_doc.pGetBraceSettings();
    ASSERT_NE(pBraces, nullptr);
    pBraces->vSetTimberSize(97.5, 35.0);
    pBraces->vSetLabel(0, "LB");
    CRForm form(nullptr, nullptr, nullptr, false);
    auto value = [&form](const char* pszField) {
        CString strField = pszField;
        EXPECT_TRUE(form.bGetFieldValue(strField)) << pszField;
        return strField;
    };
    // C24 appears in both members but once in the list, and the entry without a name is dropped.
    // Sorted as text the order would be C16, C24, C8.
    EXPECT_EQ(value("240"), CString("C8, C16, C24")) << "each grade once, in numeric order";
    EXPECT_EQ(value("270"), CString("97.5x35"));
    // One line per brace type: the project's text, "-" and the type's name.
    const std::string strTypes(value("271"));
    CString strFirst;
    strFirst.LoadString(65422);
    // rfind from position 0 finds the text only at the very start, so this asks whether the list
    // begins with the first brace type's line.
    EXPECT_EQ(strTypes.rfind(std::string("LB-") + LPCTSTR(strFirst) + "\r\n", 0), 0u) << strTypes;
    EXPECT_EQ(std::count(strTypes.begin(), strTypes.end(), '\n'), 26) << "27 types, no line break after the last";
    // The metal work of the project's design names, with and without the legend.
    CStringArray aNames;
    aNames.Add("T1");
    aNames.Add("T2");
    EXPECT_EQ(value("290"), strMetalWorkScheduleForNames(&m_doc, aNames, true));
    EXPECT_EQ(value("291"), strMetalWorkScheduleForNames(&m_doc, aNames, false));
    // Takes the pointers out of the document before aTrusses deletes the members at the end of the
    // test.
    m_doc.pGetTrussAr()->RemoveAll();
}

// The title block's signer texts follow the signature settings: a role
// drawn as a picture has no text, the designer's initials stand before the
// project's signature text, and the reviewer has a text only while
// signatures are in use. The domicile and the revision count come along.
TEST_F(FormTest, SignerDomicileAndRevisionFieldsFollowTheirSettings)
{
    vCreateSignRecords();
    CRProjectSignatures& record = *m_doc.pGetSignatures();
    record.m_strHome = "Leeds";
    record.m_strSignature = "J. Smith";
    record.m_strInitials[CRProjectSignatures::ROLE_DESIGNED] = "JS";
    record.m_strInitials[CRProjectSignatures::ROLE_SUPERVISED] = "AB";
    struct Case
    {
        const char* pszName;
        int nActive;
        short nDesignPicture, nReviewPicture;
        const char* pszDesignInitials;
        const char* pszExpected;
    };
    // The first field is the domicile, the second the designer, the third the reviewer. Out of
    // use, the designer's place shows the signature text despite the initials "JS", and the
    // reviewer's "AB" stays away. In use, empty initials bring the signature text back, but a role
    // drawn as a picture has no text at all.
    const Case aCases[] = {
        {"signatures not in use", 0, 0, 0, "JS", "Leeds|J. Smith|"},
        {"in use, no pictures", 1, 0, 0, "JS", "Leeds|JS|AB"},
        {"in use, designer without initials", 1, 0, 0, "", "Leeds|J. Smith|AB"},
        {"in use, both drawn as pictures", 1, 1, 1, "JS", "Leeds||"},
    };
    CRForm form(nullptr, nullptr, nullptr, false);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pGetSignSettings()->m_nActive = c.nActive;
        pGetSignSettings()->m_nDesignInitials = c.nDesignPicture;
        pGetSignSettings()->m_nReviewInitials = c.nReviewPicture;
        record.m_strInitials[CRProjectSignatures::ROLE_DESIGNED] = c.pszDesignInitials;
        CString strText = "<14>|<115>|<116>";
        form.vExpandFields(strText);
        EXPECT_EQ(strText, CString(c.pszExpected));
    }
    vDestroySignRecords();

    struct Revisions
    {
        int nRows, nStyle;
        const char* pszExpected;
    };
    // Three rows give "C" in style 2, the third letter, and "3" in style 1; style 0 numbers
    // nothing. No rows give no text, whatever the style.
    for (const Revisions& r : {Revisions {3, 2, "C"}, Revisions {3, 1, "3"}, Revisions {3, 0, ""},
                               Revisions {0, 2, ""}}) {
        m_doc.m_aRevisionRows.RemoveAll();
        for (int i = 0; i < r.nRows; ++i)
            m_doc.m_aRevisionRows.Add("a||b||c");
        m_doc.m_nRevisionNumbering = r.nStyle;
        CString strText = "<129>";
        form.vExpandFields(strText);
        EXPECT_EQ(strText, CString(r.pszExpected)) << r.nRows << " rows, style " << r.nStyle;
    }
    m_doc.m_aRevisionRows.RemoveAll();
}

// The wind field gives the basic wind speed the wind calculator keeps, for
// the design codes whose calculator keeps one.
TEST_F(FormTest, TheWindFieldGivesTheBasicWindSpeedOfItsCodes)
{
    // 26.125 is exact in binary, so the text shows all three decimals and no rounding.
    m_doc.pGetWindInput()->m_dBasicSpeedVb = 26.125;
    CRForm form(nullptr, nullptr, nullptr, false);
    for (const auto& [nCode, pszExpected] : {std::pair {2, "26.125"}, {101, "26.125"}, {108, "26.125"}, {3, ""},
                                             {4, ""}, {103, ""}}) {
        // The form is built once and the code changed under it: the field reads the document each
        // time it is expanded.
        m_doc.eDesignCode = short(nCode);
        CString strText = "<317>";
        form.vExpandFields(strText);
        EXPECT_EQ(strText, CString(pszExpected)) << "code " << nCode;
    }
}

// A job text's layer mark names the layer of the drawing the sheet frames;
// a sheet framing a 3D view names the 3D window's layer instead (here no
// window is active: layer 0).
TEST_F(FormTest, TheLayerMarkNamesTheLayerOfWhatTheSheetFrames)
{
    CRLayers& layers = *m_doc.pGetLayers();
    const CString strBase = layers.strGetLayerName(0);
    const int nUpper = layers.nAddLayer("Upper floor", false);
    // The new layer must not be layer 0, or the two forms below would give the same name.
    ASSERT_NE(nUpper, 0);
    CRDocAsDetail* pDetail = m_doc.pGetDocAsDetail();
    ASSERT_NE(pDetail, nullptr);
    // With this off, the drawing's own current layer, set on the next line, is the one that
    // counts.
    pDetail->m_bFollowView = 0;
    pDetail->m_nCurrentLayer = nUpper;
    m_doc.m_asString.RemoveAll();
    // Field 11 reads the fifth text. The character \xA4 is the layer mark, and the words around it
    // stay.
    for (const char* psz : {"", "", "", "", "Plan \xA4", "", ""})
        m_doc.m_asString.Add(psz);
    CRForm plan(nullptr, nullptr, nullptr, false);
    CString strText = "<11>";
    plan.vExpandFields(strText);
    EXPECT_EQ(strText, CString("Plan Upper floor"));
    CRForm threeD(nullptr, nullptr, nullptr, false);
    threeD.b3D = true;
    strText = "<11>";
    threeD.vExpandFields(strText);
    // The current layer of the drawing is still the upper floor; only b3D turns the mark to layer
    // 0.
    EXPECT_EQ(strText, "Plan " + strBase);
    pDetail->m_bFollowView = 1;
}
