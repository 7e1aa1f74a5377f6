// Drawn lines: their stored form by format, the oversize check, editing
// geometry, script lines, the properties exchanged with the panes, the end
// references and the line dialog.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "core/tests/DocArchiveSupport.h"
#include "drawing/RLine.h"
#include "drawing/RLineDlg.h"
#include "drawing/RPolygon.h"
#include "drawing/RUserLineType.h"
#include "drawing/tests/StrokeRecorder.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/winrt/Json.h"
#include "script/RScriptOut.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/tests/ViewTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace kv_rlinetest
{
// Fixture for the line tests. Some of the calls under test, such as vSelectNearestPnt, take no
// document and work on the forced one, so m_doc is installed as that document for the length of
// each test. Its line type table gets the standard types, which the property and dialog tests then
// find in their lists.
class LineTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&m_doc);
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
    }
    void TearDown() override
    {
        // The forced pointer is cleared first, because m_doc is a member and is destroyed after
        // this method; a pointer left behind would dangle into the next test.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    static CRLine lineOf(double x0, double y0, double x1, double y1)
    {
        CRLine line;
        line.vSetPnts(CGPoint(x0, y0), CGPoint(x1, y1));
        return line;
    }
    CKapDoc m_doc;
};

// Each field is given a value that differs from what a fresh line holds, so a field that a format
// leaves out shows up on reading: line type 4 comes back as 1, layer 6 as 0, mask 5 as 3 and the
// arrows as 0.
TEST_F(LineTest, StoredFieldsFollowTheFormatBothWays)
{
    CRLine line = lineOf(1, 2, 30, 40);
    line.m_nLineType = 4;
    line.m_nThickness = 2;
    line.vSetLayer(6);
    line.m_PrintColor.vSet(RGB(1, 2, 3));
    line.m_PrintColor.vSetUse(true);
    line.m_nViewMask = 5;
    line.m_nArrow = CRLine::ARROW_BOTH;

    // The byte counts add up by format: two points make 48, format 157 adds 4 with the line type,
    // 312 adds 2 with the layer, 468 adds 11 with the colour and the view mask, and 589 adds 2
    // with the arrows, 67 in all.
    struct Case
    {
        short nFormat;
        size_t nBytes;
        short nLineType;
        int nLayer;
        bool bColour;
        int nMask, nArrow;
    } const aCases[] = {
        // Older readers skip what they do not know, so only the fields they
        // read are written; the points take 24 bytes each.
        {122, 48, 1, 0, false, 3, 0},
        {157, 48 + 4, 4, 0, false, 3, 0},
        {312, 48 + 6, 4, 6, false, 3, 0},
        {468, 48 + 6 + 7 + 4, 4, 6, true, 5, 0},
        {469, 48 + 6 + 7 + 4, 4, 6, true, 5, 0},
        {589, 48 + 6 + 7 + 4 + 2, 4, 6, true, 5, 3},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nFormat);
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { line.Serialize(ar); });
        // The size is checked apart from the values, since a field written and read back in the
        // same wrong width would still survive the round trip.
        EXPECT_EQ(aBytes.size(), c.nBytes);
        CRLine back;
        // The bytes hold nothing but the fields, so the reader has to be told the same format
        // number that the writer used.
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
        EXPECT_DOUBLE_EQ(back.m_ptEnd.y, 40.0);
        EXPECT_EQ(back.m_nLineType, c.nLineType);
        EXPECT_EQ(back.nGetLayer(), c.nLayer);
        EXPECT_EQ(back.m_PrintColor.bUse, c.bColour);
        EXPECT_EQ(back.m_nViewMask, c.nMask);
        EXPECT_EQ(back.m_nArrow, c.nArrow);
    }
}

// The limit itself is still valid: 10000000 is not listed and 10000001 is, so the comparison has
// to stay strict.
TEST_F(LineTest, OnlyALineLongerThanTenMillionIsInvalid)
{
    // Listed after writing as after reading.
    for (const double dLength : {10000000.0, 10000001.0})
    {
        CRLine line = lineOf(0, 0, dLength, 0);
        // The list belongs to the document that both passes and both lengths share. It is emptied
        // before each step so that an entry found afterwards can come from that step alone.
        m_doc.pGetInvalidObjects()->RemoveAll();
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { line.Serialize(ar); });
        EXPECT_EQ(iFindInArray(*m_doc.pGetInvalidObjects(), &line) >= 0, dLength > 10000000.0) << "written " << dLength;
        m_doc.pGetInvalidObjects()->RemoveAll();
        CRLine back;
        bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
        EXPECT_EQ(m_doc.pGetInvalidObjects()->GetSize(), dLength > 10000000.0 ? 1 : 0) << "read " << dLength;
        // The entries are plain pointers to line and back, which end with this pass of the loop,
        // so they are taken out while both still exist.
        m_doc.pGetInvalidObjects()->RemoveAll();
    }
}

// An oversized line saved and then deleted is no longer offered for removal:
// the question after the next change would remove a line already gone.
TEST_F(LineTest, ADeletedOversizedLineLeavesTheInvalidObjects)
{
    // Made with new because vDeleteObjects deletes it. The pointer is dead after that call, which
    // is why the last check counts the entries instead of searching for the line.
    auto* pLine = new CRLine;
    pLine->vSetPnts(CGPoint(0, 0), CGPoint(20000000.0, 0));
    aStoreInDoc(m_doc, 589, [&](CArchive& ar) { pLine->Serialize(ar); });
    // Makes sure that storing did list the line; otherwise the empty list at the end would prove
    // nothing.
    ASSERT_GE(iFindInArray(*m_doc.pGetInvalidObjects(), pLine), 0);
    CObArray aGone;
    aGone.Add(pLine);
    m_doc.vDeleteObjects(aGone);
    EXPECT_EQ(m_doc.pGetInvalidObjects()->GetSize(), 0);
}

// bHasSize answers true for a line beyond the limit. On the diagonal, 7071000 along both axes
// gives a length of about 9999904, just inside, and 7072000 gives about 10001318, just beyond, so
// a test of each axis by itself would miss the second.
TEST_F(LineTest, ALineIsOversizedByItsLengthInAnyDirection)
{
    // Infinity and NaN fix the behaviour on broken coordinates. An infinite side counts as
    // oversized even beside a NaN, as std::hypot has it, whereas a root of summed squares would
    // give NaN there. A NaN with a finite side compares greater than nothing and is not listed.
    const double dInf = std::numeric_limits<double>::infinity(), dNan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* pszName;
        double dx, dy;
        bool bOversized;
    } aCases[] = {
        {"short", 3000.0, 4000.0, false},
        {"half the limit along both axes", 2500000.0, 2500000.0, false},
        {"just inside on the diagonal", 7071000.0, 7071000.0, false},
        {"just beyond on the diagonal", 7072000.0, 7072000.0, true},
        {"beyond along y", 0.0, -10000001.0, true},
        {"an endless side", dInf, 0.0, true},
        {"an endless side and a lost one", dInf, dNan, true},
        {"a lost side", dNan, 10.0, false},
    };
    for (const auto& c : aCases)
    {
        CRLine line = lineOf(100.0, 200.0, 100.0 + c.dx, 200.0 + c.dy);
        EXPECT_EQ(line.bHasSize(), c.bOversized) << c.pszName;
    }
}

// A point counts as on the line when it lies less than about one unit beside it, 0.99 but not
// 1.01, and between the ends. The two end points themselves do not count.
TEST_F(LineTest, PointsOnTheLineTrimmingAndSelectingTheNearerEnd)
{
    CRLine line = lineOf(0, 0, 100, 0);
    struct Case
    {
        const char* pszName;
        CGPoint p;
        bool bOn;
    } const aCases[] = {
        {"start", CGPoint(0, 0), false},     {"end", CGPoint(100, 0), false},
        {"just near", CGPoint(50, 0.99), true}, {"too far", CGPoint(50, 1.01), false},
        {"beyond the end", CGPoint(101, 0), false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(line.bIsOnObject(c.p), c.bOn) << c.pszName;

    // The point is equally far from both ends. The call is given no document, so the selected
    // point has to turn up in the forced one.
    line.vSelectNearestPnt(CGPoint(50, 10));
    ASSERT_EQ(m_doc.pGetSelPntAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetSelPntAr()->pGetRecord(0)->m_nPnt, 1) << "a tie selects the end";

    // A cutting ray across the line keeps the side the code names.
    CRLine cut = lineOf(0, 0, 100, 0);
    // The ray starts at (40, -10) and runs at 90 degrees, so it meets the line at x = 40. Code 1
    // keeps the part at the start and moves the end there.
    cut.vTrimToLine(CGPoint(40, -10), 90.0, 1);
    EXPECT_DOUBLE_EQ(cut.m_ptStart.x, 0.0);
    EXPECT_DOUBLE_EQ(cut.m_ptEnd.x, 40.0);
    // A ray beyond the end draws the nearer end out to it.
    CRLine beyond = lineOf(0, 0, 100, 0);
    beyond.vTrimToLine(CGPoint(150, -10), 90.0, 1);
    EXPECT_DOUBLE_EQ(beyond.m_ptStart.x, 0.0);
    EXPECT_DOUBLE_EQ(beyond.m_ptEnd.x, 150.0);
    // Outside the line the distance decides which end moves: the same code 1 that moved the end to
    // 150 here moves the start to -50.
    CRLine before = lineOf(0, 0, 100, 0);
    before.vTrimToLine(CGPoint(-50, -10), 90.0, 1);
    EXPECT_DOUBLE_EQ(before.m_ptStart.x, -50.0);
}

// Covers two ways of getting a second line. A duplicate drops the layer, 5 becoming 0, but keeps
// the arrows; the second half of a split stays on the layer of the line it came from.
TEST_F(LineTest, SplittingLeavesTwoLinesOnTheLayerAndCopiesLeaveTheLayer)
{
    // Objects reach the document through the active plan window.
    CWinApp app("LineTest");
    // An MFC frame window deletes itself when it is destroyed, so it is made with new and has no
    // delete here.
    auto* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->Create(nullptr, "KapViewer"));
    app.m_pMainWnd = pMain;
    auto* pDoc = new CKapDoc;
    // The document shown in the window takes the place of the fixture's as the forced one, so that
    // both lookups lead to the same document.
    vSetForcedDoc(pDoc);
    ASSERT_NE(pOpenChildView(pMain, pDoc, RUNTIME_CLASS(CKapView)), nullptr);

    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(100, 0));
    pLine->vSetLayer(5);
    pLine->m_nArrow = CRLine::ARROW_END;
    pLine->vAdd(pDoc);
    CRObAr aOld, aNew;
    // The duplicate is handed to the caller and is not put into the document, so the test owns it.
    // The count of 2 after the split confirms this, as the duplicate would make it 3.
    std::unique_ptr<CRObject> pCopy(pLine->pDuplicate(*pDoc, aOld, aNew));
    EXPECT_EQ(pCopy->nGetLayer(), 0);
    EXPECT_EQ(static_cast<CRLine*>(pCopy.get())->m_nArrow, CRLine::ARROW_END);

    // The split point lies 7 units off the line and is projected onto it, so the cut is at (30,
    // 0). The existing object keeps the part from its start, and a new line from 30 to 100 is
    // appended to the list.
    pLine->vSplitAt(pDoc, CGPoint(30, 7));
    EXPECT_DOUBLE_EQ(pLine->m_ptEnd.x, 30.0);
    EXPECT_DOUBLE_EQ(pLine->m_ptEnd.y, 0.0);
    CRDrawingObList* pList = pDoc->pGetDrawingList(1);
    ASSERT_EQ(pList->GetCount(), 2);
    auto* pSecond = static_cast<CRLine*>(pList->GetTail());
    EXPECT_DOUBLE_EQ(pSecond->m_ptStart.x, 30.0);
    EXPECT_DOUBLE_EQ(pSecond->m_ptEnd.x, 100.0);
    EXPECT_EQ(pSecond->nGetLayer(), 5);

    // The fixture's document is put back before the window goes, so that no lookup during or after
    // the closing reaches pDoc. The application's main window pointer is cleared for the same
    // reason, since app outlives the frame.
    vSetForcedDoc(&m_doc);
    app.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
}

// The script code is not the stored thickness and the mapping is not one to one: 3 and 1 both
// become code 1, while 2 becomes 3. Coordinates are written with two decimals, so 3.456 appears as
// 3.46.
TEST_F(LineTest, ScriptLinesCarryTheScriptThicknessCode)
{
    struct Case
    {
        short nThickness;
        int nCode;
    } const aCases[] = {{3, 1}, {1, 1}, {4, 2}, {2, 3}, {5, 4}};
    for (const Case& c : aCases)
    {
        CRLine line = lineOf(1, 2, 3.456, 4);
        line.m_nLineType = 2;
        line.m_nThickness = c.nThickness;
        CRScriptOut out;
        line.vWriteScript(out);
        CString strExpected;
        strExpected.Format("LineType 2, %i\nLine 1.00,2.00,3.46,4.00\n", c.nCode);
        EXPECT_EQ(out.strGetText(), strExpected) << c.nThickness;
    }
}

// Reading over a selection gives a value only where all the selected lines agree. Thickness 4 is
// common and is reported; the line types 2, 2, 3 and the arrows 0, 1, 0 differ, so their keys are
// left out altogether.
TEST_F(LineTest, PropertiesReportCommonValuesAndCheckWhatIsApplied)
{
    CRLine a = lineOf(0, 0, 1, 0), b = lineOf(0, 0, 2, 0), c = lineOf(0, 0, 3, 0);
    a.m_nLineType = b.m_nLineType = 2;
    c.m_nLineType = 3;
    a.m_nThickness = b.m_nThickness = c.m_nThickness = 4;
    b.m_nArrow = 1;
    CRSelAr sel;
    for (CRLine* p : {&a, &b, &c})
        sel.Add(p);
    std::unique_ptr<JsonObject> pProps(a.GetProperties(&sel));
    ASSERT_NE(pProps, nullptr);
    EXPECT_FALSE(pProps->HasKey(L"$VAR_LINE_LINETYPE"));
    EXPECT_EQ(pProps->GetNamedNumber(L"$VAR_LINE_THICKNESS"), 4.0);
    EXPECT_FALSE(pProps->HasKey(L"$VAR_ARROW"));
    EXPECT_TRUE(pProps->HasKey(L"$VAR_PC_USE_COLOR"));
    const JsonArray aTypes = pProps->GetNamedValue(L"$VAR_LINE_LINETYPE_ARRAY").GetArray();
    ASSERT_EQ(aTypes.Size(), 9u);
    EXPECT_EQ(aTypes.GetAt(0).GetArray().GetAt(0).GetNumber(), 1.0) << "numbered from 1";

    // A value of the wrong shape is passed over without stopping the others: the colour with four
    // numbers and the line type given as text change nothing, while the arrow value from the same
    // object is applied, 2.7 being cut to 2.
    JsonObject props;
    JsonArray aFour, aThree;
    for (double d : {255.0, 0.0, 0.0, 0.0})
        aFour.Append(JsonValue::CreateNumberValue(d));
    props.SetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateArrayValue(aFour));
    props.SetNamedValue(L"$VAR_LINE_LINETYPE", JsonValue::CreateStringValue(std::wstring(L"2")));
    props.SetNamedValue(L"$VAR_ARROW", JsonValue::CreateNumberValue(2.7));
    c.vSetProperties(&props);
    EXPECT_EQ(c.m_PrintColor.crGet(), RGB(0, 0, 0)) << "four colour values are ignored";
    EXPECT_EQ(c.m_nLineType, 3);
    EXPECT_EQ(c.m_nArrow, 2);
    for (double d : {300.0, 0.0, 0.0})
        aThree.Append(JsonValue::CreateNumberValue(d));
    // Setting a key again replaces its value, so the same object serves for the second round. A
    // colour part keeps its low byte, 300 - 256 = 44, and line type 2.9 is cut to 2 and not
    // rounded.
    props.SetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateArrayValue(aThree));
    props.SetNamedValue(L"$VAR_LINE_LINETYPE", JsonValue::CreateNumberValue(2.9));
    c.vSetProperties(&props);
    EXPECT_EQ(c.m_PrintColor.crGet(), RGB(44, 0, 0));
    EXPECT_EQ(c.m_nLineType, 2);
}

TEST_F(LineTest, ReferencesFindTheirEndInBothStoredForms)
{
    CRLine* pLine = new CRLine(CGPoint(0, 0), CGPoint(10, 0));
    // Straight into the drawing list: with no plan window open the document
    // adds nothing through its view, and the project is what frees the line.
    m_doc.pGetDrawingList(1)->AddTail(pLine);
    // pGetID makes a new reference when the point is at an end of the line, and the caller owns
    // it. For a point in the middle it returns null.
    std::unique_ptr<CRID> pEnd(pLine->pGetID(CGPoint(10, 0)));
    ASSERT_NE(pEnd, nullptr);
    CGPoint p;
    EXPECT_DOUBLE_EQ(pEnd->GetPnt(p).x, 10.0);
    EXPECT_EQ(pLine->pGetID(CGPoint(5, 0)), nullptr);

    // Format 238: a 16-bit index into the old line section, 0xFFFF none.
    CRLineAr aTable;
    aTable.Add(pLine);
    // References in the old form hold an index instead of the line, so the table has to be in
    // place before they are read.
    m_doc.m_pOldLineTable = &aTable;
    for (const WORD nIndex : {WORD(0), WORD(0xFFFF), WORD(3)})
    {
        // Two bytes for part 1, then the index with its low byte first. Index 3 lies outside the
        // table of one line and gives no object, just as 0xFFFF does; in both cases the load still
        // succeeds.
        std::vector<BYTE> aBytes = {1, 0, BYTE(nIndex & 0xFF), BYTE(nIndex >> 8)};
        CRIDLine ref;
        EXPECT_TRUE(bLoadFromDoc(m_doc, 238, aBytes, [&](CArchive& ar) { ref.Serialize(ar); }));
        EXPECT_EQ(ref.pGetObject(), nIndex == 0 ? pLine : nullptr) << nIndex;
        if (nIndex == 0)
            EXPECT_DOUBLE_EQ(ref.GetPnt(p).x, 0.0) << "part 1 is the start";
    }
    // aTable is local and the document outlives it, so the pointer is taken back before the test
    // ends.
    m_doc.m_pOldLineTable = nullptr;
}

// Follows the reference count of a line through making, reading, cloning and deleting. Line and
// reference know each other, so whichever goes first has to tell the other.
TEST_F(LineTest, AReferenceReadInTheObjectFormRegistersWithItsLineAndIsClearedWithIt)
{
    CRLine line(CGPoint(0, 0), CGPoint(10, 0));
    CRIDLine ref(2, &line);
    EXPECT_EQ(line.nGetRefCount(), 1) << "made: registered at once";
    // In this form the line is stored along with the reference, so reading makes a second line
    // that is separate from the one on the stack.
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { ref.Serialize(ar); });

    CRIDLine back;
    ASSERT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    auto* pRead = dynamic_cast<CRLine*>(back.pGetObject());
    ASSERT_NE(pRead, nullptr) << "the line comes back as an object of its own";
    EXPECT_EQ(back.nGetPart(), 2);
    CGPoint p;
    EXPECT_DOUBLE_EQ(back.GetPnt(p).x, 10.0) << "part 2 is the end";
    EXPECT_EQ(pRead->nGetRefCount(), 1) << "read: registered with the line read";
    {
        // The inner block ends the clone before the count is read again, which has to fall from 2
        // to 1.
        std::unique_ptr<CRID> pCopy(back.pClone());
        EXPECT_EQ(pRead->nGetRefCount(), 2) << "cloned: registered too";
    }
    EXPECT_EQ(pRead->nGetRefCount(), 1) << "a reference that goes unregisters";
    // The line that was read is in no drawing list, so the test deletes it. The reference back is
    // still alive at this point and must lose its pointer.
    delete pRead;
    EXPECT_EQ(back.pGetObject(), nullptr) << "the line that goes clears its references";
    EXPECT_FALSE(back.bIsValid());

    // A stored object that is no line is refused by the archive.
    CRPolygon polygon;
    // Written by hand in the layout of a stored reference, a 16-bit part and then an object, but
    // with a polygon where the line belongs.
    std::vector<BYTE> aPolygon = aStoreInDoc(m_doc, 589, [&](CArchive& ar) {
        ar << short(1);
        ar.WriteObject(&polygon);
    });
    CRIDLine refused;
    // The flag is needed because a load that does not throw would otherwise pass unnoticed. MFC
    // exceptions are caught by pointer and released with Delete.
    bool bRefused = false;
    try
    {
        bLoadFromDoc(m_doc, 589, aPolygon, [&](CArchive& ar) { refused.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        bRefused = true;
    }
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(refused.pGetObject(), nullptr);
}

// The three lines join end to end from x = 0 to x = 3, so for the dialog they form one chain whose
// outer ends are the start of a and the end of c.
TEST_F(LineTest, TheDialogSetsArrowsAtTheEndsOfAChainOnlyWithALineType)
{
    CRLine a = lineOf(0, 0, 1, 0), b = lineOf(1, 0, 2, 0), c = lineOf(2, 0, 3, 0);
    a.m_nLineType = 1;
    b.m_nLineType = 2;
    c.m_nLineType = 3;
    b.m_nArrow = 2;
    CRSelAr sel;
    for (CRLine* p : {&a, &b, &c})
        sel.Add(p);

    // The answers are registered before bEditProperties, because that call runs the dialog to its
    // end before it returns.
    CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CRLineDlg::IDC_LINE_TYPE), -1) << "the types differ";
        EXPECT_EQ(s.GetCount(CRLineDlg::IDC_ARROW_LIST), 4);
        s.Select(CRLineDlg::IDC_ARROW_LIST, "Both");
        s.Ok();
    });
    EXPECT_TRUE(a.bEditProperties(&sel));
    EXPECT_EQ(b.m_nArrow, 2) << "no line type chosen, no arrows changed";

    // With a line type chosen the arrows are applied to the chain as a whole: a gets a head at its
    // start, c one at its end, and the 2 that b held before is cleared, since its ends are inside
    // the chain.
    CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRLineDlg::IDC_LINE_TYPE, 2);
        s.Select(CRLineDlg::IDC_ARROW_LIST, "Both");
        s.Select(CRLineDlg::IDC_THICKNESS, "1");
        s.Ok();
    });
    EXPECT_TRUE(a.bEditProperties(&sel));
    EXPECT_EQ(a.m_nArrow, 1);
    EXPECT_EQ(b.m_nArrow, 0);
    EXPECT_EQ(c.m_nArrow, 2);
    EXPECT_EQ(c.m_nLineType, 2);
    EXPECT_EQ(a.m_nThickness, 3) << "item 1 carries thickness class 3";

    // Without a selection the dialog edits just the line it is called on, so both heads, 1 + 2 =
    // 3, go to a.
    CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRLineDlg::IDC_LINE_TYPE, 0);
        s.Select(CRLineDlg::IDC_ARROW_LIST, "Both");
        s.Ok();
    });
    EXPECT_TRUE(a.bEditProperties(nullptr));
    EXPECT_EQ(a.m_nArrow, 3) << "a single line gets both heads";

    // Cancel makes bEditProperties return false, and the line type stays 0 from the dialog before.
    CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRLineDlg::IDC_LINE_TYPE, 5);
        s.Cancel();
    });
    EXPECT_FALSE(a.bEditProperties(nullptr));
    EXPECT_EQ(a.m_nLineType, 0);
}
// Adds a plan view on the fixture's document that records the strokes drawn, so that tests can
// check colour, pen and end points without looking at pixels.
class LineDrawTest : public LineTest
{
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        m_plan.vOpen(m_doc);
    }
    void TearDown() override
    {
        // The view shows m_doc, so it is closed before the base class takes the document out of
        // use.
        m_plan.vClose();
        LineTest::TearDown();
    }
    // Draws one line for the screen and returns its strokes in drawing order. The tests below use
    // mode 0 for plain, 1 for selected and 3 for dragged.
    std::vector<SStroke> aDrawn(CRLine& line, int nMode)
    {
        return m_plan.aDrawn(CRDrawContext::OUTPUT_SCREEN,
                             [&](CDC* pDC, CRDrawContext* pContext) { line.vDraw(pDC, pContext, nMode, 0); });
    }
    CRecordedPlanView m_plan;
    // Refers into m_plan and therefore has to be declared after it.
    CKapView& m_view = m_plan.m_view;
};

// Selected, a line is drawn once solid in white and then dashed in its own
// colour, dash and gap set by its plan length; a sloped line's rise does not
// count. Dragged, it is drawn solid in white only.
TEST_F(LineDrawTest, ASelectedLineIsDashedByItsPlanLengthOverAWhiteLineAndADraggedOneIsWhite)
{
    // The sloped rows tell plan length from true length: 150 across with a rise of 200 is 250 long
    // in space, which would give a dash of 100 if the rise counted, but 10 is expected.
    struct Case
    {
        const char* pszName;
        int nMode;
        double dx, dz;
        double dDash;
    } const aCases[] = {
        {"selected, 250 long", 1, 250, 0, 100},
        {"selected, 150 long", 1, 150, 0, 10},
        {"selected, 15 long", 1, 15, 0, 1},
        {"selected, 150 in plan rising 200", 1, 150, 200, 10},
        {"selected, 20 in plan rising 100", 1, 20, 100, 1},
        {"dragged", 3, 250, 0, 0},
    };
    const COLORREF crWhite = RGB(255, 255, 255), crOwn = RGB(200, 0, 0);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRLine line;
        line.vSetPnts(CGPoint(10, 10, 0), CGPoint(10 + c.dx, 10, c.dz));
        line.m_PrintColor.vSet(crOwn);
        line.m_PrintColor.vSetUse(true);
        const std::vector<SStroke> aStrokes = aDrawn(line, c.nMode);
        ASSERT_FALSE(aStrokes.empty());
        EXPECT_EQ(aStrokes[0].cr, crWhite);
        EXPECT_EQ(aStrokes[0].nType, 0) << "the white pass is solid";
        if (c.nMode == 3)
        {
            for (const SStroke& s : aStrokes)
                EXPECT_TRUE(s.cr == crWhite && s.nType == 0);
            // A dragged line has no dashed pass, so the dash value in its row is not used.
            continue;
        }
        ASSERT_GE(aStrokes.size(), 2u);
        // The coloured pass has to come last, or the white one would cover it. How many strokes
        // lie between the first and the last is left open.
        const SStroke& last = aStrokes.back();
        EXPECT_EQ(last.cr, crOwn);
        EXPECT_EQ(last.nType, 1);
        EXPECT_DOUBLE_EQ(last.dDash, c.dDash);
    }
}

// Arrow heads: two strokes at each marked end, 30 degrees either side of the
// line, as long as setting 5 over cos 30, halved, on paper; at the end they
// point back along the line. A line of no length points along 0 degrees.
TEST_F(LineDrawTest, ArrowHeadsStandAtTheirEndsAtThirtyDegrees)
{
    m_doc.pGetCommon()->vSetReal(5, 3.0);
    // With setting 5 at 3.0 the paper length is 3 / cos 30 = 3.464, halved to 1.732; the factor 10
    // / dScaleY turns it into a length in the plan.
    const double h = 3.0 / std::cos(M_PI / 6.0) * 0.5 * 10.0 / m_view.transform.dScaleY;
    struct Case
    {
        const char* pszName;
        int nArrow;
        CGPoint a, b;
        std::vector<std::pair<CGPoint, CGPoint>> aHeads;
    };
    // A negative distance goes backwards, so -h at 30 degrees is the same point as h at 210. The
    // heads at the end of a line are given this way.
    auto polar = [](const CGPoint& p, double d, double dDeg) {
        return CGPoint(p.x + d * std::cos(dDeg * M_PI / 180.0), p.y + d * std::sin(dDeg * M_PI / 180.0));
    };
    // From a to c the line goes 100 across and 200 up, and the arc tangent of 2 is the 63.4349
    // degrees used below.
    const CGPoint a(100, 100), b(300, 100), c(200, 300);
    const Case aCases[] = {
        {"none", 0, a, b, {}},
        {"at the start", 1, a, b, {{a, polar(a, h, 30)}, {a, polar(a, h, -30)}}},
        {"at the end", 2, a, b, {{b, polar(b, -h, 30)}, {b, polar(b, -h, -30)}}},
        {"both, upwards", 3, a, c,
         {{a, polar(a, h, 63.4349 + 30)}, {a, polar(a, h, 63.4349 - 30)},
          {c, polar(c, -h, 63.4349 + 30)}, {c, polar(c, -h, 63.4349 - 30)}}},
        {"both, no length", 3, a, a,
         {{a, polar(a, h, 30)}, {a, polar(a, h, -30)}, {a, polar(a, -h, 30)}, {a, polar(a, -h, -30)}}},
    };
    for (const Case& k : aCases)
    {
        SCOPED_TRACE(k.pszName);
        CRLine line;
        line.vSetPnts(k.a, k.b);
        line.m_nArrow = k.nArrow;
        const std::vector<SStroke> aStrokes = aDrawn(line, 0);
        for (const auto& [p, q] : k.aHeads)
        {
            const POINT dp = m_view.transform.ptToDevice(p), dq = m_view.transform.ptToDevice(q);
            // Positions are rounded to whole device units, so one unit of difference is allowed.
            // The direction counts: a head stroke has to start at the end of the line.
            const bool bFound = std::any_of(aStrokes.begin(), aStrokes.end(), [&](const SStroke& s) {
                return std::abs(s.from.x - dp.x) <= 1 && std::abs(s.from.y - dp.y) <= 1 &&
                       std::abs(s.to.x - dq.x) <= 1 && std::abs(s.to.y - dq.y) <= 1;
            });
            EXPECT_TRUE(bFound) << "head stroke to " << q.x << ", " << q.y;
        }
        // The line itself is one stroke (or none without length) besides the heads.
        EXPECT_LE(aStrokes.size(), k.aHeads.size() + 1);
        EXPECT_GE(aStrokes.size(), k.aHeads.size());
    }
}

} // namespace kv_rlinetest

// The table holds pointers, so copying the pointers alone would make both tables share their
// entries. The test therefore looks for equal values at different addresses.
TEST(LineTypeTable, AWorkingCopyHoldsItsOwnEqualEntriesInOrder)
{
    CRLineTypeAr source;
    source.vAddStandardTypes();
    source.Add(new CRUserLineType(2, 50, 10, 5));
    CRLineTypeAr copy;
    // An entry of its own goes in first, to show that copying replaces the contents and does not
    // append to them.
    copy.Add(new CRUserLineType(3, 1, 1, 1));
    copy.vCopyFrom(source);
    ASSERT_EQ(copy.GetSize(), source.GetSize()) << "the entry it held before is gone";
    for (int i = 0; i < int(source.GetSize()); ++i)
    {
        EXPECT_TRUE(copy.pGetType(i)->bEquals(*source.pGetType(i))) << i;
        EXPECT_NE(copy.pGetType(i), source.pGetType(i)) << "a copy, not the entry itself";
    }
    copy.pGetType(0)->m_nL1 = 999;
    EXPECT_NE(source.pGetType(0)->m_nL1, 999) << "editing the copy leaves the project's table";
    // Emptying the target before reading the source would lose everything here, as both are the
    // same table.
    copy.vCopyFrom(copy);
    EXPECT_EQ(copy.GetSize(), source.GetSize()) << "a table copied onto itself keeps its entries";
    // Each table has entries of its own, so emptying both deletes none of them twice.
    copy.vDeleteAll();
    source.vDeleteAll();
}
