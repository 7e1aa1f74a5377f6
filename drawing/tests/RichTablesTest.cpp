// Generated tables in rich texts: how they go into the edit control, and the
// metalwork tables with their symbols.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "drawing/RRichTables.h"
#include "drawing/RRichText.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "loads/RMetalWork.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>

namespace
{
// Builds tables into a real rich edit control and reads back its text and character formats. A
// test puts some text in with vType, calls a table builder on m_edit, then compares strText and
// FormatOf with the expected rows, faces and colours. The builders get no document as an argument;
// they work on the forced one, which has to be set first and withdrawn before it dies. The
// metalwork tests feed the table through a reader function, while the decking fixture further down
// adds inventory items and sheets.
class RichTablesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                     nullptr));
        ASSERT_TRUE(m_edit.Create(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 1000, 500), &m_owner,
                                  147147));
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        m_owner.DestroyWindow();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // Reading a format moves the selection to a..b and leaves it there, so text inserted
    // afterwards would replace that range. Do the typing first and query formats last.
    CHARFORMAT FormatOf(long a, long b)
    {
        m_edit.SetSel(a, b);
        CHARFORMAT cf {};
        m_edit.GetSelectionCharFormat(cf);
        return cf;
    }
    CString strText()
    {
        CString s;
        m_edit.GetWindowText(s);
        return s;
    }
    // Inserts at the selection, then gives the whole content the face and weight, and leaves the
    // caret at the end so that what follows is appended.
    void vType(const char* psz, const char* pszFace, bool bBold)
    {
        m_edit.ReplaceSel(psz, TRUE);
        // This length counts a line break as one character, as SetSel does; the length of
        // strText() would count two.
        const long n = m_edit.GetTextLengthEx(GTL_DEFAULT);
        m_edit.SetSel(0, n);
        CHARFORMAT cf {};
        // The mask limits the change to face and weight; size and colour stay as they were.
        cf.dwMask = CFM_FACE | CFM_BOLD;
        cf.dwEffects = bBold ? CFE_BOLD : 0;
        strcpy(cf.szFaceName, pszFace);
        m_edit.SetSelectionCharFormat(cf);
        m_edit.SetSel(n, n);
    }

    // One truss with a design of the given metalwork, reported as shown
    // always (setting 155).
    void vFillMetalwork(CKapDoc& doc, void (*pfnRead)(const CString&, CRMetalWorkAr&))
    {
        vSetForcedDoc(&doc);
        doc.pGetCommon()->vSetInt(155, 1);
        // One truss is enough however often the document is filled again: the symbol test calls
        // this once for each of its cases.
        if (doc.pGetTrussAr()->GetSize() == 0)
        {
            auto* pTruss = new CRTruss;
            pTruss->m_strDesignName = pTruss->m_strMark = "T1";
            doc.pGetTrussAr()->Add(pTruss);
        }
        // The table of an earlier call is freed before it is replaced.
        delete doc.pGetProjectData()->m_pMetalWorkTable;
        doc.pGetProjectData()->m_pMetalWorkTable = new CRZqiData<CRMetalWork>;
        CStringArray asNames;
        // The name asked for matches the truss's design name and mark set above.
        asNames.Add("T1");
        doc.pGetProjectData()->m_pMetalWorkTable->vFill(doc, asNames, pfnRead);
    }

    CWnd m_owner;
    CRichEditCtrl m_edit;
};

// Loads of an always-shown kind, one without and one with a symbol.
void vReadTwoLoads(const CString&, CRMetalWorkAr& aItems)
{
    auto* pPlain = new CRMetalLoad;
    pPlain->m_nId = 2001;
    pPlain->m_nSides = 1;
    pPlain->m_strName = "HGR";
    aItems.Add(pPlain);
    auto* pSymbol = new CRMetalLoad;
    pSymbol->m_nId = 2002;
    pSymbol->m_nSides = 1;
    pSymbol->m_strName = "SYM";
    // The symbol takes the place of the name in the row: "1 x A()" and not "1 x SYM ()".
    pSymbol->m_nSymbol = 'A';
    pSymbol->m_crColour = RGB(255, 0, 0);
    aItems.Add(pSymbol);
}
} // namespace

TEST_F(RichTablesTest, ATableAtTheEndTakesTheTableFaceAndLeavesNoEmptyLine)
{
    vType("Title", "Arial", true);
    // The caret stands right behind "Title", so the first table row continues that line and starts
    // at position 5.
    vInsertTableText("A  1\nB  2", g_pszRichTableFace, false, m_edit);
    EXPECT_EQ(strText(), "TitleA  1\r\nB  2") << "the helper line break is gone again";
    // Taken before the "x" is typed, so the new character is the range n to n + 1.
    const long n = m_edit.GetTextLengthEx(GTL_DEFAULT);
    m_edit.ReplaceSel("x", TRUE);
    EXPECT_STREQ(FormatOf(n, n + 1).szFaceName, "Arial") << "typing goes on in the face before";
    EXPECT_STREQ(FormatOf(5, 6).szFaceName, "Courier New");
    EXPECT_STREQ(FormatOf(0, 1).szFaceName, "Arial");

    // With the third argument true the earlier content goes first, here the title, the table and
    // the "x".
    vInsertTableText("T", g_pszRichTableFace, true, m_edit);
    EXPECT_EQ(strText(), "T") << "auto update replaces what the user typed";
}

TEST_F(RichTablesTest, MetalworkRowsShowTheirSymbolInItsOwnColourAndFace)
{
    CKapDoc doc;
    vFillMetalwork(doc, &vReadTwoLoads);

    // Something to be replaced: were it kept, the exact comparison below would fail.
    vType("old", "Arial", false);
    vBuildMetalwork(true, m_edit);
    EXPECT_EQ(strText(), "1 x HGR ()\r\n1 x A()\r\n");
    // The break is written as a bare \n because the control counts it as one position, although
    // strText() returns \r\n. That gives 10 + 1 + 4 = 15, the place of the symbol in the second
    // row.
    const int nSymbol = CString("1 x HGR ()\n1 x ").GetLength();
    const CHARFORMAT sym = FormatOf(nSymbol, nSymbol + 1);
    EXPECT_STREQ(sym.szFaceName, "Wingdings 2");
    EXPECT_EQ(sym.crTextColor, RGB(255, 0, 0));
    EXPECT_STREQ(FormatOf(0, 1).szFaceName, "Courier New");

    // The same metalwork as a legend, this time through a text that refreshes itself from its
    // table kind; the name and the symbol's face must both reach the RTF.
    RichText text;
    text.m_nTableKind = RICH_TABLE_METALWORK_LEGEND;
    ASSERT_TRUE(text.bRefreshTable(&m_owner, nullptr));
    EXPECT_NE(text.m_strRtf.Find("HGR"), -1);
    EXPECT_NE(text.m_strRtf.Find("Wingdings 2"), -1);
    RichText none;
    EXPECT_FALSE(none.bRefreshTable(&m_owner, nullptr)) << "no table kind";
    // doc is local and is destroyed before TearDown runs, so the forced pointer has to be
    // withdrawn here.
    vSetForcedDoc(nullptr);
}

namespace
{
// The reader is a plain function pointer with no room for an extra argument, so the code of the
// current case travels through this variable. Set it before vFillMetalwork.
short g_nSymbolCode = 0;

void vReadOneSymbolLoad(const CString&, CRMetalWorkAr& aItems)
{
    auto* pLoad = new CRMetalLoad;
    pLoad->m_nId = 2002;
    pLoad->m_nSides = 1;
    pLoad->m_strName = "SYM";
    pLoad->m_nSymbol = g_nSymbolCode;
    aItems.Add(pLoad);
}
} // namespace

// The design program reports symbols as 16-bit codes.
TEST_F(RichTablesTest, ASixteenBitSymbolCodeShowsItsOwnGlyphOrNone)
{
    CKapDoc doc;
    struct Case
    {
        const char* pszName;
        unsigned short nCode;
        const char* pszText;
    };
    // 0x50 is P, and 0xF050 carries the same low byte on the page symbol fonts use. 0x20AC, the
    // euro sign, is byte 0x80 in code page 1252, while 0x2713 has no byte there and shows nothing.
    // Cutting 0x010A to its low byte would give 0x0A and break the row in two.
    const Case aCases[] = {
        {"a byte code", 0x50, "1 x P()\r\n"},
        {"the symbol face's own page", 0xF050, "1 x P()\r\n"},
        {"a character the code page has", 0x20AC, "1 x \x80()\r\n"},
        {"a character the code page lacks", 0x2713, "1 x ()\r\n"},
        {"one whose low byte is a line break", 0x010A, "1 x ()\r\n"},
    };
    for (const Case& c : aCases)
    {
        // The cast turns 0xF050 into -4016, so a negative symbol code is a legitimate value for
        // the table builder.
        g_nSymbolCode = short(c.nCode);
        vFillMetalwork(doc, &vReadOneSymbolLoad);
        vBuildMetalwork(true, m_edit);
        EXPECT_EQ(strText(), c.pszText) << c.pszName;
    }
    vSetForcedDoc(nullptr);
}

namespace
{
// These ids tie sheets to inventory items. They differ in the last digit alone, so a lookup that
// mixed them up would show in the names and thicknesses listed.
const char* const kBoard = "{0000B0A2-0000-0000-0000-000000000001}";
const char* const kPlank = "{0000B0A2-0000-0000-0000-000000000002}";
const char* const kScrew = "{0000B0A2-0000-0000-0000-000000000003}";
const char* const kGlue = "{0000B0A2-0000-0000-0000-000000000004}";
const char* const kTape = "{0000B0A2-0000-0000-0000-000000000005}";

// EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
// value.
GUID guidOf(const char* psz)
{
    GUID g {};
    EXPECT_TRUE(bStringToGuid(psz, g));
    return g;
}

// Adds a small inventory and a document of its own to the edit control. The sheets and areas that
// tests add are heap objects which TearDown deletes; the inventory is reached through a global
// function, so it is cleared both before filling and afterwards.
class DeckingTablesTest : public RichTablesTest
{
protected:
    void SetUp() override
    {
        RichTablesTest::SetUp();
        // The line formats and the units are string-table texts.
        vUseResourceLibrary();
        CRDeckingInventory* pInventory = pGetDeckingInventory();
        pInventory->vClear();
        // The three measures reappear in the table as "2400 x 600 x 22". Board and plank share the
        // first two and differ in thickness.
        pInventory->bAddRecord(kBoard, "Board", 2400.0, 600.0, 22.0, true, eInvSheet);
        pInventory->bAddRecord(kPlank, "Plank", 2400.0, 600.0, 18.0, true, eInvSheet);
        pInventory->bAddRecord(kScrew, "Screw 4x40", 0.0, 0.0, 0.0, true, eInvScrew);
        pInventory->bAddRecord(kGlue, "PU glue", 0.0, 0.0, 0.0, true, eInvGlue);
        pInventory->bAddRecord(kTape, "Joint tape", 0.0, 0.0, 0.0, true, eInvTape);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The arrays are emptied after their objects are deleted, so the document is not left with
        // dangling pointers when it is destroyed.
        for (CRObAr* pObjects : {m_doc.pGetDeckingComponentAr(), m_doc.pGetDeckingBoundaryAr()})
        {
            for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
                delete pObjects->GetAt(i);
            pObjects->RemoveAll();
        }
        vSetForcedDoc(nullptr);
        pGetDeckingInventory()->vClear();
        RichTablesTest::TearDown();
    }
    // A free sheet cut to the width, of the inventory item, in the project.
    CRDeckingComponent* pAddSheet(double dWidth, const char* pszItem, const char* pszLabel)
    {
        m_doc.pGetDefaultDeckingComponent()->m_dWidth = dWidth;
        auto* p = new CRDeckingComponent(CGPoint(0, 0), 0.0);
        p->vSetSheetType(guidOf(pszItem));
        p->m_strName = pszLabel;
        m_doc.pGetDeckingComponentAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
};
} // namespace

TEST_F(DeckingTablesTest, BoardsCutAlikeCountAsOnePatternWhateverTheOrderOfTheirPieces)
{
    // The packing pairs P with R and R with Q: boards (1200, 1100) and
    // (1100, 1200). The plank has equal lengths but is another item.
    pAddSheet(1200.0, kPlank, "S");
    // Two pieces of 1200 and two of 1100 make two boards of 1200 + 1100 = 2300 out of 2400. Both
    // count in one row, with the labels gathered by length: P and Q under 1200, R twice under
    // 1100.
    pAddSheet(1200.0, kBoard, "P");
    pAddSheet(1100.0, kBoard, "R");
    pAddSheet(1100.0, kBoard, "R");
    pAddSheet(1200.0, kBoard, "Q");
    vType("old", "Arial", false);
    vBuildDeckingCutting(true, m_edit, nullptr);
    EXPECT_EQ(strText(), "2 no.   Board (2400 x 600 x 22) - 1200 (1xP, 1xQ) + 1100 (2xR)\r\n"
                         "1 no.   Plank (2400 x 600 x 18) - 1200 (1xS)\r\n");
    EXPECT_STREQ(FormatOf(0, 1).szFaceName, "Courier New");

    // Selected sheets alone make the list; a sheet of an item the inventory
    // lacks is left out.
    CRDeckingComponent* pUnknown = pAddSheet(800.0, "{0000B0A2-0000-0000-0000-0000000000FF}", "X");
    // The unknown sheet is selected first, so leaving it out must not end the list.
    m_doc.pGetSelection()->Add(pUnknown);
    // Index 0 is the plank sheet S, the first one added.
    m_doc.pGetSelection()->Add(m_doc.pGetDeckingComponentAr()->GetAt(0));
    vBuildDeckingCutting(true, m_edit, nullptr);
    EXPECT_EQ(strText(), "1 no.   Plank (2400 x 600 x 18) - 1200 (1xS)\r\n");
    // The selection holds the same pointers that TearDown is about to delete.
    m_doc.pGetSelection()->RemoveAll();
}

TEST_F(DeckingTablesTest, TheAncillaryTableListsScrewsGlueAndTapeOfTheDecking)
{
    // 4800 x 1200 under 2400 x 600 sheets: 4 sheets.
    auto* pArea = new CRDeckingBoundary;
    for (const CGPoint& pt : {CGPoint(0, 0, 0), CGPoint(4800, 0, 0), CGPoint(4800, 1200, 0), CGPoint(0, 1200, 0)})
        pArea->m_aPnts.Add(pt);
    pArea->m_dSheetWidth = 2400.0;
    pArea->m_dSheetLength = 600.0;
    m_doc.pGetDeckingBoundaryAr()->Add(pArea);
    vType("old", "Arial", false);
    vBuildDeckingAncillary(true, m_edit, nullptr);
    // 80 screws over the 4 sheets come to 20 a sheet; glue and tape come to a single unit.
    EXPECT_EQ(strText(), "Screw 4x40: 80 no\r\nPU glue: 1 tube\r\nJoint tape: 1 roll\r\n");

    // Regenerating a text of the kind gives the same table.
    RichText text;
    text.m_nTableKind = RICH_TABLE_DECKING_ANCILLARY;
    ASSERT_TRUE(text.bRefreshTable(&m_owner, nullptr));
    EXPECT_NE(text.m_strRtf.Find("Screw 4x40: 80 no"), -1);
    EXPECT_NE(text.m_strRtf.Find("Courier New"), -1);
}

TEST_F(DeckingTablesTest, WithoutAProjectTheDeckingTablesLeaveTheTextAlone)
{
    // Takes away the document that SetUp forced. Replacing is asked for below, and still the typed
    // text must survive: without a project the builders may not even clear the control.
    vSetForcedDoc(nullptr);
    vType("kept", "Arial", false);
    vBuildDeckingCutting(true, m_edit, nullptr);
    vBuildDeckingAncillary(true, m_edit, nullptr);
    EXPECT_EQ(strText(), "kept");
}

TEST_F(DeckingTablesTest, BoardsOfTwoItemsCutAlikeAreTwoPatterns)
{
    // Board and plank get the same cut, 1200 + 1100. Merging rows by lengths alone would wrongly
    // give one row of two.
    pAddSheet(1200.0, kBoard, "P");
    pAddSheet(1100.0, kBoard, "R");
    pAddSheet(1200.0, kPlank, "S");
    pAddSheet(1100.0, kPlank, "T");
    vBuildDeckingCutting(true, m_edit, nullptr);
    // In the order the packing gives the boards.
    EXPECT_EQ(strText(), "1 no.   Plank (2400 x 600 x 18) - 1200 (1xS) + 1100 (1xT)\r\n"
                         "1 no.   Board (2400 x 600 x 22) - 1200 (1xP) + 1100 (1xR)\r\n");
}

TEST_F(DeckingTablesTest, TheDeckingSummaryOfAProjectWithoutDeckingCountsNone)
{
    // Nothing has been added to m_doc, so the count is 0, yet the table is still produced. The
    // word "before" shows that the refresh replaces the old RTF and does not append to it.
    RichText text;
    text.m_strRtf = "{\\rtf1 before}";
    text.m_nTableKind = RICH_TABLE_DECKING_SUMMARY;
    ASSERT_TRUE(text.bRefreshTable(&m_owner, nullptr));
    EXPECT_NE(text.m_strRtf.Find("Total number of decking components: 0"), -1) << (LPCTSTR)text.m_strRtf;
    EXPECT_EQ(text.m_strRtf.Find("before"), -1);
}
