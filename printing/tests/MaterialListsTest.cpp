// The list markup and the beam-and-column list as forms and rich texts get
// them from a project's members and their design files.
#include "designlink/TrussLists.h"
#include "drawing/RRichTables.h"
#include "drawing/RRichText.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/ListMarkup.h"
#include "printing/MaterialLists.h"
#include "printing/tests/ListTestSupport.h"
#include "trussdata/RDimensions.h"
#include "trussprops/RQuoRecords.h"
#include "walls/RWall.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the list functions on members added to a project and compares the markup, column texts and
// rich-text tables that come back. A member's data has two sources: timber entries set on the
// member itself, and the design file written for it, which speaks once those entries are removed.
// A beam's profile decides between the timber and the steel list. The same lists are then
// regenerated inside rich texts, and the closing test follows how the selection narrows the
// trusses taken.
class MaterialListsTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        // These two settings return in the expected markup as [Arial,30]; the Courier New lines
        // take over the size 30 alone.
        m_doc.pGetCommon()->vSetText(17, "Arial");
        m_doc.pGetCommon()->vSetInt(215, 30);
    }
    // A member whose own timber entries are gone, so its design file's
    // timber line speaks for it.
    CRTruss* pAddDesigned(const char* pszMark, short nFamily, short nVariant, const char* pszTimber,
                          const char* pszLengthKey, const char* pszLength, int nQuantity = 1)
    {
        std::string strFile = std::string("[Timb]\r\nDim_No=1\r\nDim_1=") + pszTimber + "\r\n[GEO_ZOL]\r\n";
        // A null length leaves [GEO_ZOL] empty, which gives a member whose row ends without
        // millimetres.
        if (pszLength != nullptr)
            strFile += std::string(pszLengthKey) + "=" + pszLength + "\r\n";
        CRTruss* p = pAddMember(pszMark, nFamily, nVariant, strFile, nQuantity);
        p->m_Dimensions.vRemoveAll();
        return p;
    }
    // A rich text remembering the table kind, regenerated from the project:
    // its text shows what is listed and nothing of what is left out, and
    // nothing of what it held before.
    struct TableCase
    {
        int nKind;
        std::vector<const char*> aShown, aLeftOut;
    };
    // Returns void because the ASSERT macros need that; a failed one ends this helper but not the
    // test that called it.
    static void vExpectRegeneratedTables(std::initializer_list<TableCase> aCases)
    {
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                   nullptr));
        for (const TableCase& c : aCases)
        {
            SCOPED_TRACE(c.nKind);
            RichText text;
            // The old content holds the word searched for at the end of the loop, so a table
            // merely added to it would be noticed.
            text.m_strRtf = "{\\rtf1 the kind's table before}";
            text.m_nTableKind = c.nKind;
            ASSERT_TRUE(text.bRefreshTable(&owner, nullptr));
            const CString strShown = text.strGetPlainText();
            for (const char* psz : c.aShown)
                EXPECT_NE(strShown.Find(psz), -1) << psz << " in " << (LPCTSTR)strShown;
            for (const char* psz : c.aLeftOut)
                EXPECT_EQ(strShown.Find(psz), -1) << psz << " in " << (LPCTSTR)strShown;
            EXPECT_EQ(strShown.Find("before"), -1) << "the whole content is replaced";
        }
        owner.DestroyWindow();
    }
};

TEST_F(MaterialListsTest, RevisionColumnsStackUpwardsWithTheirNumbering)
{
    CString a = "x", b = "y", c = "z";
    // Without revision rows the call reports false and leaves the caller's strings alone.
    EXPECT_FALSE(bBuildRevisionColumns(a, b, c));
    EXPECT_EQ(a, CString("x"));

    // Two bars part the cells of a row; the middle row has text for the first column alone.
    m_doc.m_aRevisionRows.Add("first||Smith||01.02.");
    m_doc.m_aRevisionRows.Add("second");
    m_doc.m_aRevisionRows.Add("third||Jones||03.04.");
    const CString strHead = "[Arial,30]\r\n[BLOCK_INVERSE_NEWLINE]\r\n";
    struct Row
    {
        int nStyle;
        const char* pszFirst;
    } rows[] = {
        {0, "\r\nfirst\r\nsecond\r\nthird"},
        {1, "\r\n1. first\r\n2. second\r\n3. third"},
        {2, "\r\nA. first\r\nB. second\r\nC. third"},
    };
    for (const Row& r : rows) {
        // Style 0 adds no numbering, 1 counts in figures and 2 in letters. The same three strings
        // go into each call, so it must replace their content and not add to it.
        m_doc.m_nRevisionNumbering = r.nStyle;
        ASSERT_TRUE(bBuildRevisionColumns(a, b, c));
        EXPECT_EQ(a, strHead + r.pszFirst) << r.nStyle;
    }
    // The row without cells keeps the other columns aligned with an empty row.
    EXPECT_EQ(b, strHead + "[BLOCK_ALIGN]\r\n\r\nSmith\r\n\r\nJones");
    // Both side columns are checked after the letter style and show no letters: the numbering
    // belongs to the first column.
    EXPECT_EQ(c, strHead + "[BLOCK_ALIGN]\r\n\r\n01.02.\r\n\r\n03.04.");
}

TEST_F(MaterialListsTest, DesignTimberTakesItsThreeItemsFromTheFirstLine)
{
    // Counted from one, field 3 is the height, field 4 the quality and field 7 the profile: 195,
    // C24 and HEB100.
    WriteDesignFile("[Timb]\r\nDim_No=1\r\nDim_1=1,2,195,C24,5,6,HEB100\r\n", "B1");
    // Dim_1 is filled but Dim_No says 0, and the count wins: the read fails.
    WriteDesignFile("[Timb]\r\nDim_No=0\r\nDim_1=1,2,195,C24\r\n", "B2");
    WriteDesignFile("[Timb]\r\nDim_No=1\r\nDim_1=1,2,195\r\n", "B3");
    CMapStringToString map;
    ASSERT_TRUE(bReadDesignTimber("D:\\jobs\\house\\B1.zqi", map));
    CString s;
    // Lookup leaves s as it was when the key is missing, so its result has to be tested before the
    // text.
    EXPECT_TRUE(map.Lookup("height", s) && s == "195");
    EXPECT_TRUE(map.Lookup("quality", s) && s == "C24");
    EXPECT_TRUE(map.Lookup("profile", s) && s == "HEB100");
    EXPECT_FALSE(bReadDesignTimber("D:\\jobs\\house\\B2.zqi", map));
    // The three entries read from B1 are gone: a failed read must not leave an earlier member's
    // values behind.
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(bReadDesignTimber("D:\\jobs\\house\\none.zqi", map));
    ASSERT_TRUE(bReadDesignTimber("D:\\jobs\\house\\B3.zqi", map));
    // A line of three fields has no quality, yet the key is there with an empty text. Until this
    // lookup s still held HEB100, so the check can't pass by chance.
    EXPECT_TRUE(map.Lookup("quality", s) && s.IsEmpty());
}

TEST_F(MaterialListsTest, ColumnsAreListedInNumericMarkOrderWithoutCountWhenAllAreSingle)
{
    // The flags after the members ask for steel beams, for lengths and for the form markup. No
    // members means an empty text even in form mode, without font lines.
    EXPECT_EQ(strBeamColumnList(Members(), false, true, false), CString());
    EXPECT_EQ(strBeamColumnList(Members(), false, true, true), CString());
    pAddMember("C2", 1, 0);
    pAddMember("C10", 1, 0);
    pAddMember("C1", 1, 0);
    // Marks are padded to the widest, C10, so the rows of C1 and C2 end in a blank.
    EXPECT_EQ(strBeamColumnList(Members(), false, true, false), CString("C1 \r\nC2 \r\nC10\r\n"));
    EXPECT_TRUE(bHasBeamList(Members(), false));
    EXPECT_FALSE(bHasBeamList(Members(), true));
}

TEST_F(MaterialListsTest, OneMemberOfSeveralPiecesTurnsTheCountOnForAll)
{
    pAddMember("C1", 1, 0);
    pAddMember("B1", 2, 0, "", 3);
    EXPECT_EQ(strBeamColumnList(Members(), false, false, false), CString("B1 3 pcs\r\nC1 1 pcs\r\n"));
}

TEST_F(MaterialListsTest, DesignedMembersShowSectionGradeAndLength)
{
    // The last comma leaves the profile field empty, which keeps B1 among the timber beams. Its
    // length 4200.4 is shown as 4200.
    pAddDesigned("B1", 2, 0, "1,2,195,C24,5,6,", "Length", "4200.4");
    // A column's length stands under Height, a beam's under Length.
    pAddDesigned("C1", 1, 0, "1,2,95,C16", "Height", "2400");
    pAddDesigned("B2", 2, 0, "1,2,220,GL24h", "Length", nullptr);
    EXPECT_EQ(strBeamColumnList(Members(), false, true, false),
              CString("B1 45 x 195 C24     4200 mm\r\nB2 45 x 220 GL24h\r\nC1 45 x  95 C16     2400 mm\r\n"));
    // Depths take three places and grades the five of GL24h, so the shorter grades end in blanks.
    EXPECT_EQ(strBeamColumnList(Members(), false, false, false),
              CString("B1 45 x 195 C24  \r\nB2 45 x 220 GL24h\r\nC1 45 x  95 C16  \r\n"));
}

TEST_F(MaterialListsTest, ABeamWithASteelProfileGoesToTheSteelList)
{
    CRTruss* pSteel = pAddMember("B1", 2, 0, "[GEO_ZOL]\r\nLength=3000\r\n");
    pSteel->m_Dimensions.vRemoveAll();
    pSteel->m_Dimensions.vAddEntry(5, 6, 100, "S235", -1, 0, "");
    CRTruss* pTimber = pAddMember("B2", 2, 0);
    pTimber->m_Dimensions.vRemoveAll();
    pTimber->m_Dimensions.vAddEntry(0, 1, 195, "C24", -1, 0, "");
    // No entry carries a profile yet: both are timber beams.
    EXPECT_EQ(strBeamColumnList(Members(), true, true, false), CString());
    EXPECT_FALSE(bHasBeamList(Members(), true));
    EXPECT_TRUE(bHasBeamList(Members(), false));

    // The profile text on entry 5 is all that changes between the two groups of checks, and it
    // moves B1 from one list to the other.
    pSteel->m_Dimensions.vSetText(5, "HEA100");
    EXPECT_EQ(strBeamColumnList(Members(), true, true, false), CString("B1 HEA100 S235 3000 mm\r\n"));
    // B2 has no design text, so its row is the mark alone even with lengths asked for.
    EXPECT_EQ(strBeamColumnList(Members(), false, true, false), CString("B2\r\n"));
    EXPECT_TRUE(bHasBeamList(Members(), true));
    EXPECT_TRUE(bHasBeamList(Members(), false));
}

TEST_F(MaterialListsTest, FormModeWrapsTheListInCourierAndTheFormFont)
{
    pAddMember("C1", 1, 0);
    // The closing line sets the form font back for whatever follows the list on the form.
    EXPECT_EQ(strBeamColumnList(Members(), false, false, true), CString("[Courier New,30]\r\nC1\r\n[Arial,30]"));
    EXPECT_EQ(strWrapMonospaced(""), CString());
}

} // namespace

namespace {

// Covers the plate, roof-quantity and scab lists. Plates reach a member through the design text of
// strPlates, which numbers them from 1 and writes the matching Plate_no.
class JointListsTest : public ListTest
{
protected:
    // Plate fields: x, height, y, member depth, angle, length, width, third,
    // kind, side mode, name.
    std::string strPlates(std::initializer_list<const char*> aPlates)
    {
        std::string s = "[Geo_ZOL]\r\nPlate_no=" + std::to_string(aPlates.size()) + "\r\n";
        int i = 1;
        for (const char* psz : aPlates)
            s += "Plate_" + std::to_string(i++) + "=" + psz + "\r\n";
        return s;
    }
};

TEST_F(JointListsTest, SiteNailedPlatesAreCountedPerFaceAndRoof)
{
    CStringArray aMarks;
    EXPECT_EQ(strSiteNailedJointList(aMarks, false), CString("\r\n"));
    EXPECT_EQ(strSiteNailedJointList(aMarks, true), CString("<FIXEDFONT>\r\n</FIXEDFONT>\r\n"));

    // A counts 8: two plates of kind 2, times two faces for side mode 0, times two members. M20
    // and m20 are one name. The plate of kind 1 is left out; with it the count would be 12.
    pAddMember("A", 0, 0, strPlates({"0,0,0,0,0,100,76,0,2,0,M20", "0,0,0,0,0,100,76,0,2,0,m20",
                                     "0,0,0,0,0,100,76,0,1,0,M20"}),
               2);
    // Side mode 1 counts one face, so BOX stands at 1, and its third size 40 is shown. The line of
    // three fields yields no row.
    pAddMember("B", 0, 0, strPlates({"0,0,0,0,0,152,76,40,4,1,BOX", "1,2,3"}), 1);
    aMarks.Add("A");
    aMarks.Add("B");
    EXPECT_TRUE(bHasSiteNailedPlates(aMarks));
    EXPECT_EQ(strSiteNailedJointList(aMarks, false),
              CString("   8 M20         76 x 100\r\n   1 BOX         76 x 152 x  40\r\n\r\n"));
    m_doc.pGetCommon()->vSetInt(155, 3);
    EXPECT_EQ(strSiteNailedJointList(aMarks, true),
              CString("<FIXEDFONT>\r\n  24 M20         76 x 100\r\n   3 BOX         76 x 152 x  40\r\n</FIXEDFONT>\r\n"));
    // B is left after the removal and its mark is then overwritten, so the list names no member at
    // all.
    aMarks.RemoveAt(0);
    aMarks[0] = "none";
    EXPECT_FALSE(bHasSiteNailedPlates(aMarks));
}

TEST_F(JointListsTest, RoofQuantitiesNameUnnamedLinesByTheirKindAndShowTheAdjustedQuantity)
{
    // The quantity is the line's own: the model's, adjusted as the user
    // typed it on the quotation sheet; a line without kind has none.
    auto* pNamed = new CRQuoRoof;
    pNamed->m_strDescription = "Tiles";
    pNamed->vSetKind(22);
    pNamed->vSetUserUnit("box");
    pNamed->m_strAdjustment = "12.5";
    // This line has neither a description nor a user unit, so both of its texts come from kind 12.
    auto* pKind = new CRQuoRoof;
    pKind->vSetKind(12);
    pKind->m_strAdjustment = "3";
    auto* pNone = new CRQuoRoof;
    pNone->m_strDescription = "Gutter";
    pNone->vSetKind(0);
    // The 4 must not show: without a kind, unit and quantity stay blank.
    pNone->m_strAdjustment = "4";
    m_doc.pGetQuoRoofAr()->Add(pNamed);
    m_doc.pGetQuoRoofAr()->Add(pKind);
    m_doc.pGetQuoRoofAr()->Add(pNone);
    EXPECT_EQ(strRoofQuantityList(false), CString("Type                      Unit     Quantity\r\n"
                                                  "Tiles                      box       12.500\r\n"
                                                  "Restraint strap (number)   pcs        3.000\r\n"
                                                  "Gutter                                     \r\n\r\n"));
}

TEST_F(JointListsTest, ScabListWithoutScabsIsTheHeadingAlone)
{
    pAddMember("T1", 0, 0);
    CStringArray aMarks;
    vGetScabTrussNames(&m_doc, Members(), aMarks);
    EXPECT_EQ(aMarks.GetSize(), 0);
    EXPECT_EQ(strScabList(&m_doc, nullptr, Members()), CString("\r\n"));
}


TEST_F(MaterialListsTest, EachRegeneratedBeamTableHoldsOnlyItsOwnList)
{
    pAddDesigned("B1", 2, 0, "1,2,195,C24,5,6,", "Length", "4200.4");
    CRTruss* pSteel = pAddMember("B2", 2, 0, "[GEO_ZOL]\r\nLength=3000\r\n");
    pSteel->m_Dimensions.vRemoveAll();
    pSteel->m_Dimensions.vAddEntry(5, 6, 100, "HEA100", -1, 0, "");
    pSteel->m_Dimensions.vSetText(5, "HEA100");
    // Each case leaves out texts of the other beam, and the two tables without lengths leave out
    // both 4200 and 3000.
    vExpectRegeneratedTables({
        {RICH_TABLE_BEAMS, {"B1", "C24", "4200 mm"}, {"HEA100"}},
        {RICH_TABLE_BEAMS_NO_LENGTH, {"B1", "C24"}, {"4200", "HEA100", "3000"}},
        {RICH_TABLE_STEEL_BEAMS, {"B2", "HEA100", "3000 mm"}, {"C24"}},
        {RICH_TABLE_STEEL_BEAMS_NO_LENGTH, {"B2", "HEA100"}, {"3000", "C24", "4200"}},
    });
}

// The truss-mark and infill tables a rich text keeps up to date: each kind
// regenerates its own list.
TEST_F(MaterialListsTest, EachRegeneratedMarkAndInfillTableIsItsOwnList)
{
    CRTruss* pTruss = pAddMember("T1", 0, 0, "[GEO_ZOL]\r\n");
    // The design text gives T1 no length; the 6000 mm in the mark table come from this end point.
    pTruss->m_Pnt[1] = CGPoint(6000, 0);
    CRTruss* pInfill = pAddMember("I1", 5, 0, "[GEO_ZOL]\r\nStock=2400\r\n");
    pInfill->m_Dimensions.vRemoveAll();
    pInfill->m_Dimensions.vAddEntry(0, 1, 195, "C24", -1, 0, "");
    pInfill->m_Pnt[1] = CGPoint(2400, 0);
    // T1 must stay out of the three infill tables. The mark I1 shows in the individual one alone,
    // and the summary drops the length 2400 as well.
    vExpectRegeneratedTables({
        {RICH_TABLE_TRUSSMARKS, {"T1 - 1 no.", "I1 - 1 no."}, {"mm"}},
        {RICH_TABLE_TRUSSMARK_LENGTHS, {"T1 - 6000 mm - 1 no.", "I1 - 2400 mm - 1 no."}, {}},
        {RICH_TABLE_INFILL_SUMMARY, {"45x195 C24"}, {"2400", "I1", "T1"}},
        {RICH_TABLE_INFILL_DETAILED, {"45x195 C24  2400"}, {"I1", "T1"}},
        {RICH_TABLE_INFILL_INDIVIDUAL, {"I1  45x195 C24  2400"}, {"T1"}},
    });
}

} // namespace

// The selection-based lists take the selected trusses; a selection that
// holds none of them, like an empty one, stands for every truss. The
// editor's truss-mark summary follows the same rule, and a project without
// trusses gives it no text at all.
TEST_F(MaterialListsTest, ASelectionWithoutTrussesStandsForEveryTruss)
{
    bool bFixedFont = false;
    EXPECT_EQ(strTextDlgTable(616, bFixedFont), CString());
    EXPECT_EQ(strBeamColumnList(Members(), false, true, false), CString());
    // vGetListTrusses must hand the trusses back in the order they are added here, T2, T10, T1,
    // while the table sorts them by number.
    CRTruss* pT2 = pAddMember("T2", 0, 0);
    pAddMember("T10", 0, 0);
    pAddMember("T1", 0, 0);
    CRWall wall;
    struct Case
    {
        const char* pszName;
        std::vector<CRObject*> aSelected;
        std::vector<const char*> aMarks;
    };
    const Case aCases[] = {
        {"nothing selected", {}, {"T2", "T10", "T1"}},
        {"a wall selected", {&wall}, {"T2", "T10", "T1"}},
        {"one truss and a wall", {&wall, pT2}, {"T2"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetSelection()->RemoveAll();
        for (CRObject* p : c.aSelected)
            m_doc.pGetSelection()->Add(p);
        CObArray aTrusses;
        vGetListTrusses(&m_doc, aTrusses);
        // A wrong count stops the test here, since the loop below reads aTrusses by the index of
        // the expected marks.
        ASSERT_EQ(size_t(aTrusses.GetSize()), c.aMarks.size());
        for (size_t i = 0; i < c.aMarks.size(); ++i)
            EXPECT_EQ(static_cast<CRTruss*>(aTrusses[INT_PTR(i)])->m_strMark, CString(c.aMarks[i]));
        const CString strTable = strTextDlgTable(616, bFixedFont);
        // T10 must be found when all three marks are expected and be missing when T2 stands alone.
        EXPECT_EQ(strTable.Find("T10") >= 0, c.aMarks.size() == 3) << LPCTSTR(strTable);
        EXPECT_GE(strTable.Find("T2"), 0);
        // In numeric mark order: T1, T2, T10.
        if (c.aMarks.size() == 3) {
            // T1 is also the start of T10, so this check says little by itself; the next one, with
            // T10 after T2, settles the order.
            EXPECT_LT(strTable.Find("T1"), strTable.Find("T2"));
            EXPECT_LT(strTable.Find("T2"), strTable.Find("T10"));
        }
    }
    // The selection holds the address of the local wall, which ends with this test, so it is
    // emptied first.
    m_doc.pGetSelection()->RemoveAll();
}
