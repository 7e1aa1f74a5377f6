// The pick list's pages: which cell each position takes, how a block covers
// cells and where its text anchors, the quantity labels, and what a page
// puts into the drawing sheet's picture rectangles.
#include "app/RProjectData.h"
#include "printing/tests/PageTestSupport.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "printing/RPlmPrinterJob.h"
#include "printing/RPlmSheet.h"
#include "printing/tests/ListTestSupport.h"
#include "views/RInsertTools.h"
#include "project/RLayers.h"
#include "trussdata/RBasicTruss.h"
#include "truss/Truss.h"

#include <memory>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {


// Follows a pick-list page from the position list to ink on paper. Tests fill m_data with the
// grid, block sizes and positions, and a CRPlmPrinterJob built on its address turns them into
// cells, label texts or a drawn page. The job reads m_data when asked, so values changed after it
// was made still count. In a position, * is the text block, an empty text or a blank leaves the
// cell blank, and ? joins marks that share a cell. Drawn pages are judged by dark pixels in
// rectangles of 0.1 mm units.
class PlmPrinterJobTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        m_doc.pGetProjectData()->m_print.strLanguage = "tst";
        // It takes no argument, so what it frees lives outside the fixture. Calling it on both
        // sides of a test keeps one test's sheet from reaching the next.
        vFreeInstr();
    }
    void TearDown() override
    {
        vFreeInstr();
        ListTest::TearDown();
    }
    void vSetPositions(std::initializer_list<const char*> aPositions)
    {
        m_data.m_aList1.RemoveAll();
        for (const char* psz : aPositions)
            m_data.m_aList1.Add(psz);
    }
    // Pages count from 1. The cells are returned as a copy because the job ends with this call.
    std::vector<DWORD> Cells(int nPage)
    {
        CRPlmPrinterJob job(&m_data, true, false);
        job.vAssignCells(nPage);
        return job.aCells;
    }
    // The job's first page of the positions onto an A4 sheet.
    void vPrintFirstPage(CMetricTestPage& page)
    {
        CRPlmPrinterJob job(&m_data, true, false);
        CPrintInfo info;
        info.m_nCurPage = 1;
        info.m_rectDraw.SetRect(0, 0, 2100, 2970);
        job.OnPrint(&page.dc, &info);
    }
    // Writes the whole language file anew, so one call has to carry all the texts a test needs.
    void WriteFrameTexts(const std::string& strFrame)
    {
        WriteHostFile(DrivePath("c/kap/sys/lang_tst.int"), "[Frame]\r\n" + strFrame);
    }
    CRPlmData m_data;
};

constexpr DWORD kFree = PLM_CELL_FREE;

} // namespace

TEST_F(PlmPrinterJobTest, PositionsTakeTheirCellsAndBlocksCoverTheirs)
{
    struct Case
    {
        const char* pszName;
        int nRows, nCols, nTextRows, nTextCols;
        std::vector<const char*> aPositions;
        std::vector<DWORD> aCells;
    };
    // Cells run along the rows. In the first case the block starts at cell 0 and anchors at 3, one
    // row down; the three blanks take cells 1, 3 and 4, and cell 3 shows the anchor mark. In the
    // third case the block starts at cell 3 of a grid four wide, so the row below gives 7. In the
    // fourth a 3 x 3 block sits on the last cell and anchors there.
    const std::vector<Case> aCases = {
        {"a 2 x 2 text block with its three fillers on a 3 x 3 grid", 3, 3, 2, 2,
         {"*", " ", " ", " "},
         {PLM_CELL_TEXT, PLM_CELL_BLANK, kFree, PLM_CELL_ANCHOR_TAKEN, PLM_CELL_BLANK, kFree, kFree, kFree, kFree}},
        {"a one-cell text block anchors on itself", 3, 3, 1, 1, {"*", "A"},
         {PLM_CELL_TEXT_ONE, PLM_CELL_TRUSS, kFree, kFree, kFree, kFree, kFree, kFree, kFree}},
        {"rows and columns differ: index div 4 is the row", 2, 4, 2, 2, {"A", "A", "A", "*", "B"},
         {PLM_CELL_TRUSS, PLM_CELL_TRUSS, PLM_CELL_TRUSS, PLM_CELL_TEXT, PLM_CELL_TRUSS, kFree, kFree,
          PLM_CELL_ANCHOR_TAKEN}},
        {"a block at the last row and column keeps its anchor in the grid", 2, 2, 3, 3, {"A", "B", "C", "*"},
         {PLM_CELL_TRUSS, PLM_CELL_TRUSS, PLM_CELL_TRUSS, PLM_CELL_TEXT_ONE}},
        {"a blank between two trusses", 3, 3, 1, 1, {"A", "", "B"},
         {PLM_CELL_TRUSS, PLM_CELL_BLANK, PLM_CELL_TRUSS, kFree, kFree, kFree, kFree, kFree, kFree}},
        {"the plane drawing covers its cells", 2, 2, 1, 1, {"\xA4", "A"},
         {PLM_CELL_PLANE, PLM_CELL_TRUSS, kFree, kFree}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_data.m_nRows = c.nRows;
        m_data.m_nColumns = c.nCols;
        m_data.m_nTextRow = c.nTextRows;
        m_data.m_nTextColumn = c.nTextCols;
        m_data.m_nPlaneRow = 1;
        m_data.m_nPlaneColumn = 2;
        m_data.m_aList1.RemoveAll();
        for (const char* psz : c.aPositions)
            m_data.m_aList1.Add(psz);
        std::vector<DWORD> aCells = Cells(1);
        // The case is told by the word plane in its name, so another case with that word would be
        // held against this fixed result and not against its own aCells.
        if (std::string(c.pszName).find("plane") != std::string::npos) {
            // The plane drawing is one row by two columns: cell 1 is
            // covered and the truss goes below.
            EXPECT_EQ(aCells, (std::vector<DWORD> {PLM_CELL_PLANE, PLM_CELL_COVERED, PLM_CELL_TRUSS, kFree}));
            continue;
        }
        EXPECT_EQ(aCells, c.aCells);
    }
}

TEST_F(PlmPrinterJobTest, TheTextAnchorIsTheBlocksLastRowAndMiddleColumn)
{
    m_data.m_nRows = 3;
    m_data.m_nColumns = 3;
    CRPlmPrinterJob job(&m_data, true, false);
    struct Case
    {
        int nTextRows, nTextCols, nStart, nAnchor;
    };
    // The anchors fit this rule: start row plus block rows less one, start column plus half of the
    // block columns less one, rounded down. Start 4 with a 2 x 1 block is row 1, column 1 and
    // moves to row 2, cell 7. Start 3 with 1 x 4 moves 3 / 2 = 1 column, to cell 4. Start 8 with 3
    // x 3 would leave the grid and stays at 8.
    for (const Case& c : {Case {2, 2, 0, 3}, Case {1, 3, 0, 1}, Case {2, 1, 4, 7}, Case {3, 3, 8, 8},
                          Case {1, 4, 3, 4}}) {
        SCOPED_TRACE(c.nStart);
        m_data.m_nTextRow = c.nTextRows;
        m_data.m_nTextColumn = c.nTextCols;
        EXPECT_EQ(job.nGetTextAnchorCell(c.nStart), c.nAnchor);
    }
}

TEST_F(PlmPrinterJobTest, PagesHoldOneGridEachAndTheLastTheRest)
{
    m_data.m_nRows = 3;
    m_data.m_nColumns = 3;
    vSetPositions({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"});
    CRPlmPrinterJob job(&m_data, true, false);
    // Ten positions on nine cells need two pages, with the tenth alone on the second.
    EXPECT_EQ(job.nGetPageCount(), 2);
    EXPECT_EQ(Cells(2), (std::vector<DWORD> {PLM_CELL_TRUSS, kFree, kFree, kFree, kFree, kFree, kFree, kFree, kFree}));
    vSetPositions({});
    // The same job reports 0 once the list is empty, so no blank page is left over.
    EXPECT_EQ(job.nGetPageCount(), 0);
}

TEST_F(PlmPrinterJobTest, QuantityLabelsCountTheMarksAndBracketAGroup)
{
    WriteFrameTexts("IFX_FORMAT=%1 x %2\r\n");
    pAddMember("A", 0, 0, "", 3);
    pAddMember("B", 0, 0, "", 2);
    pAddMember("C", 0, 0, "[Geo_ZOL]\r\nIntBeam=2\r\n", 1);
    pAddMember("D", 0, 0, "[Geo_ZOL]\r\nIntBeam=2,1\r\n", 4);
    CMetricTestPage page;
    CRPlmPrinterJob job(&m_data, true, false);
    struct Case
    {
        const char* pszPosition;
        int nRoofs;
        std::vector<CString> aLines;
    };
    // A?B adds 3 and 2 to 5 and brackets the parts. A?C adds 3 and 1 to 4, and the IntBeam value 2
    // of C stands both before the bracket and after its mark. The 2,1 of D adds nothing to its
    // label. X has no member and counts nothing, but the group keeps its bracket.
    const Case aCases[] = {
        {"A?B", 1, {"5 x (3 x A,2 x B)"}},
        {"A", 1, {"3 x A"}},
        {"A", 2, {"6 x A"}},
        {"C", 1, {"1 x C + 2"}},
        {"A?C", 1, {"4 x 2 (3 x A,1 x C + 2)"}},
        {"D", 1, {"4 x D"}},
        {"A?X", 1, {"3 x (3 x A)"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszPosition);
        m_doc.pGetCommon()->vSetInt(155, short(c.nRoofs));
        CStringArray aLines;
        // A width of 100000 keeps each label on one line; breaking is checked apart below.
        job.vGetQuantityLines(&page.dc, c.pszPosition, 100000, aLines);
        ASSERT_EQ(aLines.GetSize(), INT_PTR(c.aLines.size()));
        for (size_t i = 0; i < c.aLines.size(); ++i)
            EXPECT_EQ(aLines[INT_PTR(i)], c.aLines[i]);
    }
    // A narrow cell breaks the label between its pieces.
    m_doc.pGetCommon()->vSetInt(155, 1);
    CStringArray aLines;
    // At a width of 1 no two pieces share a line, yet each piece stays whole.
    job.vGetQuantityLines(&page.dc, "A?B", 1, aLines);
    ASSERT_EQ(aLines.GetSize(), 3);
    EXPECT_EQ(aLines[0], CString("5 x ("));
    EXPECT_EQ(aLines[1], CString("3 x A,"));
    EXPECT_EQ(aLines[2], CString("2 x B)"));
}

TEST_F(PlmPrinterJobTest, ThePageFillsTheSheetsRectanglesAfterTheRemarkBox)
{
    // A sheet with three picture rectangles side by side: the first is the
    // remark box, the text block and the truss take the next two.
    WriteHostFile(DrivePath("c/kap/sys/plm.sec"),
                  "BILD 100 2800 500 500\nBILD 700 2800 500 500\nBILD 1300 2800 500 500\nINSTR 40, 40\n");
    m_doc.pGetProjectData()->m_print.vSetText(1, "plm.sec");
    m_data.m_nRows = 1;
    m_data.m_nColumns = 3;
    m_data.m_nTextRow = 1;
    m_data.m_nTextColumn = 1;
    m_data.m_strText = "x\r\n<FIXEDFONT>\r\ny\r\n</FIXEDFONT>\r\nz";
    struct Case
    {
        const char* pszName;
        const char* pszRemark;
        std::vector<const char*> aPositions;
        bool bRemarkInk, bSecondInk, bThirdInk;
    };
    // The text block lands in the second rectangle each time: the remark holds the first even when
    // empty, and a blank passes without using one up. The third stays clear in the first case
    // because the project has no member A to draw.
    const Case aCases[] = {
        {"text block after the remark", "Note", {"*", "A"}, true, true, false},
        {"an empty remark still takes its box", "", {"*"}, false, true, false},
        {"a blank takes no rectangle", "", {"", "*"}, false, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_data.m_strText2 = c.pszRemark;
        m_data.m_aList1.RemoveAll();
        for (const char* psz : c.aPositions)
            m_data.m_aList1.Add(psz);
        CMetricTestPage page;
        vPrintFirstPage(page);
        // Rectangles in 0.1 mm with y up from the sheet's lower left corner.
        EXPECT_EQ(page.bInkIn(100, 2300 - 2970, 600, 2800 - 2970), c.bRemarkInk);
        // Sheet rectangles measure y from the lower edge and the page from the upper, so 2970 is
        // taken off: a top at 2800 becomes -170.
        EXPECT_EQ(page.bInkIn(700, 2300 - 2970, 1200, 2800 - 2970), c.bSecondInk);
        EXPECT_EQ(page.bInkIn(1300, 2300 - 2970, 1800, 2800 - 2970), c.bThirdInk);
        if (c.bSecondInk) {
            // Three lines of the text block, each one font height below the
            // one before, and nothing for the two tag lines.
            EXPECT_TRUE(page.bInkIn(700, 2700 - 2970, 1200, 2800 - 2970));
            // This strip lies 160 to 250 units below the rectangle's top. The three printed lines
            // end above it; lines for the tags would push the text further down.
            EXPECT_FALSE(page.bInkIn(700, 2550 - 2970, 1200, 2640 - 2970));
        }
    }
}

TEST_F(PlmPrinterJobTest, WithoutPicturesTheGridDividesThePage)
{
    // No form: the remark takes the first of the equal cells, the text the
    // second.
    m_doc.pGetProjectData()->m_print.vSetText(1, "missing.sec");
    // On a sheet of 2100 x 2970 the 2 x 2 grid gives cells of 1050 x 1485, which set the corners
    // looked at below.
    m_data.m_nRows = 2;
    m_data.m_nColumns = 2;
    m_data.m_strText = "Text";
    m_data.m_strText2 = "Remark";
    vSetPositions({"*"});
    CMetricTestPage page;
    vPrintFirstPage(page);
    EXPECT_TRUE(page.bInkIn(0, -100, 300, 0));
    EXPECT_TRUE(page.bInkIn(1050, -100, 1350, 0));
    // The lower row of cells begins at -1485, and no position has reached it.
    EXPECT_FALSE(page.bInkIn(0, -1585, 2100, -1485));
}

TEST_F(PlmPrinterJobTest, AMarkIsInScopeOnlyWhenEachOfItsTrussesIsShownAndInTheSet)
{
    CRLayers* pLayers = m_doc.pGetLayers();
    // Switched off so that the shown or hidden state of layers 1 and 2 decides, and not which
    // layer is current.
    pLayers->vSetCurrentOnly(false);
    pLayers->vSetLayer(1, "Shown", true, false);
    pLayers->vSetLayer(2, "Hidden", false, false);
    CRTruss* a1 = pAddMember("A", 0, 0);
    CRTruss* a2 = pAddMember("A", 0, 0);
    auto basic = std::make_unique<CRBasicTruss>();
    basic->m_strMark = basic->m_strDesignName = "L";
    m_doc.pGetTrussAr()->Add(basic.get());
    m_doc.pGetCommon()->vSetInt(255, 3);
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        int nLayer2, nSet1, nSet2, nSet;
        int nListQuantityInSet1, nListQuantityInSet3;
        bool bExpected;
    };
    // Set 0 asks for no set: with one truss in set 2 and the other in set 1, asking for 2 fails
    // but asking for 0 passes. L goes by its quantities per set: 4 in set 1 answer the question
    // for set 1, while 2 more in set 3 spoil it. A mark without trusses is out of scope.
    const Case aCases[] = {
        {"both shown, no set asked", "A", 1, 0, 0, 0, 0, 0, true},
        {"one on a hidden layer", "A", 2, 0, 0, 0, 0, 0, false},
        {"both in the set asked", "A", 1, 2, 2, 2, 0, 0, true},
        {"one in another set", "A", 1, 2, 1, 2, 0, 0, false},
        {"another set, but no set asked", "A", 1, 2, 1, 0, 0, 0, true},
        {"no truss of the mark", "X", 1, 0, 0, 0, 0, 0, false},
        {"a list-only truss counted in the set asked only", "L", 1, 0, 0, 1, 4, 0, true},
        {"a list-only truss counted in another set too", "L", 1, 0, 0, 1, 4, 2, false},
    };
    for (const Case& c : aCases)
    {
        // The same three trusses serve each case, so the fields a case depends on are set anew.
        a1->m_nLayer = 1;
        a2->m_nLayer = c.nLayer2;
        basic->m_nLayer = 1;
        a1->m_nProductionSet = short(c.nSet1);
        a2->m_nProductionSet = short(c.nSet2);
        basic->vSetSetQuantity(1, c.nListQuantityInSet1);
        basic->vSetSetQuantity(3, c.nListQuantityInSet3);
        EXPECT_EQ(bMarkFullyInScope(&m_doc, c.pszMark, c.nSet), c.bExpected) << c.pszName;
    }
    // basic frees its truss when the test ends, so the array has to let go of the pointer first.
    m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
}

TEST_F(PlmPrinterJobTest, DimensionLabelsShowTheDesignsValuesWhereTheSheetPutsThem)
{
    // The remark box, then the cell's picture rectangle; the labels' places
    // (instructions 32 to 39 and 50/51) relative to the cell's lower left
    // corner, each in a corner of its own.
    WriteHostFile(DrivePath("c/kap/sys/plm.sec"),
                  "BILD 1950 2950 20 20\nBILD 100 2800 1800 1800\nINSTR 32, 300\nINSTR 33, 1500\nINSTR 34, 1500\nINSTR 35, 1500\n"
                  "INSTR 36, 300\nINSTR 37, 300\nINSTR 38, 1500\nINSTR 39, 300\nINSTR 50, 900\nINSTR 51, 900\n");
    m_doc.pGetProjectData()->m_print.vSetText(1, "plm.sec");
    // A lone % marks the value's place, so a Length of 8000 becomes L 8000.
    WriteFrameTexts("IFX_FORMAT=%1 x %2\r\nIFX_PITCH=%\xB0\r\nIFX_LENGTH=L %\r\nIFX_HEIGHT=H %\r\n"
                    "IFX_THICKNESS=T %\r\nIFX_PARTS=%x\r\n");
    m_data.m_nRows = 1;
    m_data.m_nColumns = 1;
    struct Case
    {
        const char* pszName;
        std::string strDesign;
        int nParts;
        bool bPitch, bLength, bHeight, bParts, bThickness;
    };
    // The thickness label needs the number after the comma of Depth, here 45. The parts label
    // comes with two parts and is left off for one.
    const Case aCases[] = {
        {"every value", "[Geo_ZOL]\r\nPitch=35\r\nLength=8000\r\nHeight=2400\r\n[General]\r\nDepth=145,45\r\n", 2,
         true, true, true, true, true},
        {"no values, one part", "[Geo_ZOL]\r\nIntBeam=0\r\n", 1, false, false, false, false, false},
        {"a depth without the thickness after its comma", "[Geo_ZOL]\r\nPitch=35\r\n[General]\r\nDepth=145\r\n",
         1, true, false, false, false, false},
    };
    int nCase = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Members of earlier cases stay in the project, so each case takes a mark of its own.
        const std::string strMark = "P" + std::to_string(++nCase);
        CRTruss* pTruss = pAddMember(strMark.c_str(), 0, 0, c.strDesign, 1);
        pTruss->m_nParts = c.nParts;
        vSetPositions({strMark.c_str()});
        CMetricTestPage page;
        vPrintFirstPage(page);
        // The cell's lower left corner is (100, 1000 - 2970); a label stands
        // centred on its place with its baseline there.
        auto bLabelAt = [&](int x, int y) {
            // Looks 150 units to each side of the place, from 10 below the baseline to 60 above.
            // The places lie far enough apart that these windows don't overlap.
            return page.bInkIn(100 + x - 150, 1000 - 2970 + y - 10, 100 + x + 150, 1000 - 2970 + y + 60);
        };
        EXPECT_EQ(bLabelAt(300, 1500), c.bPitch) << "pitch";
        EXPECT_EQ(bLabelAt(1500, 1500), c.bLength) << "length";
        EXPECT_EQ(bLabelAt(300, 300), c.bHeight) << "height";
        EXPECT_EQ(bLabelAt(1500, 300), c.bParts) << "parts";
        EXPECT_EQ(bLabelAt(900, 900), c.bThickness) << "thickness";
    }
}

namespace
{
// The texts a recorded picture writes, each with the face of its font.
std::vector<std::pair<std::string, std::string>> aTextsWithFaces(HENHMETAFILE hPicture)
{
    // Without a buffer the call returns the size in bytes; the second call fills the bytes in.
    std::vector<BYTE> aBytes(GetEnhMetaFileBits(hPicture, 0, nullptr));
    GetEnhMetaFileBits(hPicture, UINT(aBytes.size()), aBytes.data());
    // memcpy reads the four bytes at any offset, aligned or not.
    auto u32 = [&](size_t at) {
        DWORD n = 0;
        std::memcpy(&n, &aBytes[at], 4);
        return n;
    };
    // Reads two-byte characters, low byte first, up to nMax or a zero. Keeping the low byte alone
    // is enough for the plain letters and tags looked for here.
    auto strWide = [&](size_t at, size_t nMax) {
        std::string str;
        for (size_t i = 0; i < nMax; ++i)
        {
            const WORD c = WORD(aBytes[at + 2 * i] | (aBytes[at + 2 * i + 1] << 8));
            if (c == 0)
                break;
            str += char(c);
        }
        return str;
    };
    std::map<DWORD, std::string> aFaces;
    std::string strFace;
    std::vector<std::pair<std::string, std::string>> aTexts;
    // A record starts with its type and its size in bytes, and the size leads to the next one.
    for (size_t at = 0; at + 8 <= aBytes.size();)
    {
        const DWORD nType = u32(at), nSize = u32(at + 4);
        // A size below 8 would not even cover these two fields, and 0 would keep the loop on the
        // same record for ever.
        if (nSize < 8)
            break;
        // Type 82 gives the face of a font under its number, 37 selects an object by number and 84
        // writes a text. Type 37 also selects objects that are no fonts; their numbers aren't in
        // aFaces, so the current face stays. The text offset at 48 counts from the start of the
        // record.
        if (nType == 82)
            aFaces[u32(at + 8)] = strWide(at + 40, 32);
        else if (nType == 37 && aFaces.count(u32(at + 8)) > 0)
            strFace = aFaces[u32(at + 8)];
        else if (nType == 84)
            aTexts.emplace_back(strWide(at + u32(at + 48), u32(at + 44)), strFace);
        at += nSize;
    }
    return aTexts;
}
} // namespace

// A text block prints every line but the font tags: the lines between
// "<FIXEDFONT>" and "</FIXEDFONT>" in Courier New, the others in Arial.
TEST_F(PlmPrinterJobTest, ATextBlockSwitchesToTheFixedFontBetweenItsTagsAndPrintsNoTag)
{
    CRPlmPrinterJob job(&m_data, true, false);
    CMetaFileDC picture;
    // Without a file name the picture is recorded in memory.
    ASSERT_TRUE(picture.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    job.vPrintText(&picture, "x\r\n<FIXEDFONT>\r\ny\r\n</FIXEDFONT>\r\nz", CRect(0, 0, 2000, -2000), 42);
    HENHMETAFILE hPicture = picture.CloseEnhanced();
    ASSERT_NE(hPicture, nullptr);
    // z must be back in Arial, and a printed tag would show up as an extra entry.
    const std::vector<std::pair<std::string, std::string>> aExpected = {
        {"x", "Arial"}, {"y", "Courier New"}, {"z", "Arial"}};
    EXPECT_EQ(aTextsWithFaces(hPicture), aExpected);
    // The closed picture belongs to the caller, who has to delete it.
    DeleteEnhMetaFile(hPicture);
}
