// The cassette information list and the decking lists: members by mark
// with their plies, equal braces counted, the weight and size lines, the
// form-mode wrapper, decking components counted by name in their order,
// and the cut-line pattern.
#include "printing/tests/ListTestSupport.h"

#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "printing/CassetteLists.h"
#include "printing/RForm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv_cassettelisttest
{
// Owns the cassettes and braces a test makes, while the document and the cassettes' arrays hold
// plain pointers to them. The helpers build one object each with sizes the expected rows can be
// worked out from.
class CassetteListTest : public ListTest
{
protected:
    // The arrays are emptied while the objects they point to still exist: first each cassette's
    // members and braces, then the document's cassettes. The base class takes down its part last,
    // and the owning vectors are destroyed after that with the fixture.
    void TearDown() override
    {
        for (auto& p : m_cassettes)
        {
            p->m_arMembers.RemoveAll();
            p->m_arBraces.RemoveAll();
        }
        m_doc.pGetCassetteAr()->RemoveAll();
        ListTest::TearDown();
    }
    // Makes a member lying on the x axis from 0 to dLength, with the given depth in its first
    // timber entry. An entry that is already there is overwritten through its id, since a second
    // one would not be shown.
    CRTruss* pJoist(const char* pszMark, int nDepth, double dLength, short nPlies = 1)
    {
        CRTruss* p = pAddMember(pszMark, 8, 0);
        // The list shows the member's first own timber entry.
        if (p->m_Dimensions.nGetCount() == 0)
            p->m_Dimensions.vAddEntry(1, 0, nDepth, "C24", 0, 0, "");
        else
            p->m_Dimensions.vSetDim(p->m_Dimensions.nGetIdAt(0), nDepth);
        p->m_Pnt[0] = CGPoint(0, 0);
        p->m_Pnt[1] = CGPoint(dLength, 0);
        p->m_nPlies = nPlies;
        return p;
    }
    // The brace is set to 35 by 97 and the list prints the larger size first, as "97 x 35".
    CRBrace* pBrace(double dLength)
    {
        m_braces.push_back(std::make_unique<CRBrace>(BRACE_STRONGBACK, CGPoint(0, 0), CGPoint(dLength, 0)));
        m_braces.back()->vSetSize(35.0, 97.0);
        return m_braces.back().get();
    }
    // The outline is a rectangle of 4000 by 2400, which the size line of the block repeats. The
    // cassette is also entered in the document, so a list of all cassettes finds it.
    CRCassette* pCassette(const char* pszMark)
    {
        m_cassettes.push_back(std::make_unique<CRCassette>());
        CRCassette* p = m_cassettes.back().get();
        p->m_csMark = pszMark;
        for (const CGPoint& q : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 2400), CGPoint(0, 2400)})
            p->m_aPnts.Add(q);
        m_doc.pGetCassetteAr()->Add(p);
        return p;
    }
    std::vector<std::unique_ptr<CRCassette>> m_cassettes;
    std::vector<std::unique_ptr<CRBrace>> m_braces;
};

TEST_F(CassetteListTest, BlocksListMembersByMarkEqualBracesOnceAndTheWeightAndSize)
{
    // C2 is made before C1, so the order of the blocks can only come from sorting.
    CRCassette* pB = pCassette("C2");
    CRCassette* pA = pCassette("C1");
    // The two equal J1 joists must share a row with 2 pcs. J22 has a longer mark, so the J1 row
    // also has to be padded to the column width.
    for (CRTruss* p : {pJoist("J1", 220, 3600), pJoist("J1", 220, 3600), pJoist("J22", 220, 3600)})
        pA->m_arMembers.Add(p);
    pB->m_arMembers.Add(pJoist("J3", 300, 4000, 2));
    pA->m_arBraces.Add(pBrace(2400));
    pA->m_arBraces.Add(pBrace(2400));

    // A null array asks for all cassettes of the document; the two flags switch form mode and the
    // decking off.
    const CString strList = strCassetteList(&m_doc, nullptr, false, false);
    const std::string s(strList);
    // Blocks sorted by their text, the first one with its column widths.
    const size_t nFirst = s.find("C1:\r\n"), nSecond = s.find("C2:\r\n");
    ASSERT_NE(nFirst, std::string::npos) << s;
    ASSERT_NE(nSecond, std::string::npos) << s;
    EXPECT_LT(nFirst, nSecond);
    const std::string strBlockA = s.substr(nFirst, nSecond - nFirst);
    // The expected length is asked from the member, so the test does not depend on how the timber
    // length follows from the end points.
    const double dLength = pA->m_arMembers.pGetTruss(0)->dGetTimberLength();
    CString strRow;
    strRow.Format(" 220 x 45 x %.0f 2 pcs\r\n", dLength);
    const size_t nRow = strBlockA.find(std::string(strRow));
    ASSERT_NE(nRow, std::string::npos) << strBlockA;
    // The last line break before the row, plus its 2 characters, is where the row's line starts.
    // The mark with its indent must stand exactly there, which ties the size to J1 and not to
    // another mark.
    EXPECT_EQ(strBlockA.rfind("   J1 ", nRow), strBlockA.rfind("\r\n", nRow) + 2) << strBlockA;
    EXPECT_EQ(strBlockA.find("-ply"), std::string::npos) << "single plies print no ply field";
    // Two equal braces: one line counting 2.
    const std::string strBraces(strCassetteBraceLines(pA->m_arBraces, pA->m_arMembers));
    EXPECT_EQ(std::count(strBraces.begin(), strBraces.end(), '\n'), 1) << strBraces;
    EXPECT_NE(strBraces.find(" 97 x 35 x 2400 2 pcs\r\n"), std::string::npos) << strBraces;
    // The block must hold the brace lines unchanged, just as the separate function returns them.
    EXPECT_NE(strBlockA.find(strBraces), std::string::npos);
    // Without decking the weight is the cassette's own.
    CString strWeight;
    strWeight.Format("   Cassette weight %0.1f kg\r\n", pA->dGetWeight());
    EXPECT_NE(strBlockA.find(std::string(strWeight)), std::string::npos) << strBlockA;
    EXPECT_NE(strBlockA.find("   Decking size 4000 x 2400\r\n"), std::string::npos) << strBlockA;
    // The two-ply member of the other block.
    EXPECT_NE(s.find("J3 300 x 45 x 4000 1 pcs 2-ply\r\n"), std::string::npos) << s;
    // The last row ends with one line break and a second one follows it.
    EXPECT_EQ(s.substr(s.size() - 4), "\r\n\r\n") << "a final line break after the last block";

    // Searching backwards from position 0 can match at the very start alone, so this tests that
    // the text begins with the font tag.
    const std::string strForm(strCassetteList(&m_doc, nullptr, true, false));
    EXPECT_EQ(strForm.rfind("[Courier New,", 0), 0u) << strForm;
    // An empty array differs from a null one: it names no cassettes and gives an empty text, where
    // null lists them all.
    const CObArray aNone;
    EXPECT_TRUE(strCassetteList(&m_doc, &aNone, false, false).IsEmpty());
}

TEST_F(CassetteListTest, AFormsCassetteFieldExpandsToTheListOfAllCassettesInFormMode)
{
    pCassette("C1")->m_arMembers.Add(pJoist("J1", 220, 3600));
    pCassette("C2")->m_arMembers.Add(pJoist("J2", 300, 4000));
    CRForm form(nullptr, nullptr, nullptr, false);
    // The field's number goes in and bGetFieldValue replaces it in the same string with the
    // field's text.
    CString strField = "318";
    ASSERT_TRUE(form.bGetFieldValue(strField));
    // Comparing with the list function itself ties the field to its form-mode output without
    // repeating the rows here.
    EXPECT_EQ(strField, strCassetteList(&m_doc, nullptr, true, false));
    const std::string s(strField);
    EXPECT_EQ(s.rfind("[Courier New,", 0), 0u) << s;
    EXPECT_NE(s.find("C1:"), std::string::npos) << s;
    EXPECT_NE(s.find("C2:"), std::string::npos) << s;
    // The editor's cassette table of the whole project is the same list as plain text.
    EXPECT_EQ(strAllCassettesList(&m_doc, false), strCassetteList(&m_doc, nullptr, false, false));
}

// The sheets go in as B, A, A and come out by name. With the factor 2 the two A sheets give 4 and
// the single B gives 2; the last argument is put in front of each row.
TEST_F(CassetteListTest, DeckingComponentsCountByNameInTheirOrder)
{
    std::vector<std::unique_ptr<CRDeckingComponent>> aSheets;
    CObArray aComponents;
    for (const char* pszName : {"B", "A", "A"})
    {
        aSheets.push_back(std::make_unique<CRDeckingComponent>());
        aSheets.back()->m_strName = pszName;
        aSheets.back()->m_dWidth = 2400.0;
        aSheets.back()->m_dLength = 600.0;
        aComponents.Add(aSheets.back().get());
    }
    EXPECT_EQ(strDeckingComponentList(aComponents, 2, "  "),
              "  4 no.   2400 x 600 ( A )\r\n  2 no.   2400 x 600 ( B )\r\n");
    // Without components the list and the count line are empty, while the total line is still
    // printed with 0.
    EXPECT_TRUE(strDeckingComponentList(CObArray(), 2, "").IsEmpty());
    EXPECT_TRUE(strDeckingCountLine(nullptr).IsEmpty());
    EXPECT_EQ(strDeckingTotalLine(&m_doc), "Total number of decking components: 0\r\n");
}

// A member without an own timber entry lists the height its design file
// gives; a block with its decking lists the decking's sheets under it and
// weighs them in.
TEST_F(CassetteListTest, TheDesignFilesHeightAndABlockWithItsDecking)
{
    // This is the density in the weight worked out below; the decking weight depends on it.
    m_doc.pGetCommon()->vSetReal(148, 500.0);
    CRCassette* pA = pCassette("C1");
    CRTruss* pDesigned = pAddMember("J5", 8, 0, "[Timb]\r\nDim_No=1\r\nDim_1=1,2,245,C24\r\n");
    // Removing the member's own entries leaves the design text as the source of the height, so the
    // 245 from Dim_1 has to appear in the row.
    pDesigned->m_Dimensions.vRemoveAll();
    pDesigned->m_Pnt[0] = CGPoint(0, 0);
    pDesigned->m_Pnt[1] = CGPoint(3600, 0);
    pA->m_arMembers.Add(pDesigned);
    // The test owns the decking and its sheets; the cassette only names it.
    auto pDecking = std::make_unique<CRDeckingBoundary>();
    std::vector<std::unique_ptr<CRDeckingComponent>> aSheets;
    // Two sheets with the same name and size must share one row with 2 no.
    for (const char* pszName : {"P22", "P22"})
    {
        aSheets.push_back(std::make_unique<CRDeckingComponent>());
        CRDeckingComponent& sheet = *aSheets.back();
        sheet.m_strName = pszName;
        sheet.m_dWidth = 2400.0;
        sheet.m_dLength = 600.0;
        sheet.m_dDepth = 22.0;
        // The outline repeats the 2400 by 600 of the sheet's width and length, so its area agrees
        // with them.
        for (const CGPoint& q : {CGPoint(0, 0), CGPoint(2400, 0), CGPoint(2400, 600), CGPoint(0, 600)})
            sheet.m_aPnts.Add(q);
        pDecking->m_arComponents.Add(&sheet);
    }
    pA->vSetDecking(pDecking.get());
    CObArray aCassettes;
    aCassettes.Add(pA);

    // The same cassette is listed twice, first without and then with its decking, so the sheet row
    // can be put down to the last flag.
    const std::string strPlain(strCassetteList(&m_doc, &aCassettes, false, false));
    EXPECT_NE(strPlain.find("J5 245 x 45 x"), std::string::npos) << strPlain;
    EXPECT_EQ(strPlain.find("2400 x 600"), std::string::npos) << "no decking asked for";
    const std::string strDecked(strCassetteList(&m_doc, &aCassettes, false, true));
    EXPECT_NE(strDecked.find("   2 no.   2400 x 600 ( P22 )\r\n"), std::string::npos) << strDecked;
    // Two sheets of 2.4 m by 0.6 m, 22 mm thick, at 500 kg/m³.
    ASSERT_NEAR(pA->dGetDeckingWeight(), 2 * 2.4 * 0.6 * 0.022 * 500.0, 1e-9);
    CString strWeight;
    strWeight.Format("   Cassette weight %0.1f kg\r\n", pA->dGetWeight() + pA->dGetDeckingWeight());
    EXPECT_NE(strDecked.find(std::string(strWeight)), std::string::npos) << strDecked;
    // The sheets are declared after the decking and so are destroyed before it; emptying the array
    // keeps the decking from holding pointers to sheets that are gone.
    pDecking->m_arComponents.RemoveAll();
}

// The project's decking list counts every sheet once per roof, or only the
// selected sheets when some are selected.
TEST_F(CassetteListTest, TheDeckingListCountsEachRoofAndPrefersTheSelection)
{
    std::vector<std::unique_ptr<CRDeckingComponent>> aSheets;
    for (const char* pszName : {"A", "B"})
    {
        aSheets.push_back(std::make_unique<CRDeckingComponent>());
        aSheets.back()->m_strName = pszName;
        aSheets.back()->m_dWidth = 2400.0;
        aSheets.back()->m_dLength = 600.0;
        m_doc.pGetDeckingComponentAr()->Add(aSheets.back().get());
    }
    // Common value 155 is the number of roofs: one sheet of each name on 3 roofs gives 3 no. per
    // row.
    m_doc.vSetCommonInt(155, 3);
    EXPECT_EQ(strDeckingDetailedList(&m_doc), "3 no.   2400 x 600 ( A )\r\n3 no.   2400 x 600 ( B )\r\n");
    // With B selected the row for A disappears, and the count of B is still multiplied by the 3
    // roofs.
    m_doc.pGetSelection()->Add(aSheets[1].get());
    EXPECT_EQ(strDeckingDetailedList(&m_doc), "3 no.   2400 x 600 ( B )\r\n");
    m_doc.pGetSelection()->RemoveAll();
    // A roof count of 0 must work as 1, or every row would show 0 sheets.
    m_doc.vSetCommonInt(155, 0);
    EXPECT_EQ(strDeckingDetailedList(&m_doc), "1 no.   2400 x 600 ( A )\r\n1 no.   2400 x 600 ( B )\r\n")
        << "a project without a roof count has its one roof";
    // The document holds plain pointers to sheets that end with this test body, before TearDown
    // runs, so they are taken out here.
    m_doc.pGetDeckingComponentAr()->RemoveAll();
}

// Needs no document, so it is a plain test without the fixture. Entries print as count, "x" and
// name, separated by commas inside the brackets of their part, and " + " joins the parts: {2, "R"}
// under 1100 gives "1100 (2xR)".
TEST(CassetteCutLineTest, PartsJoinWithTheirCountedEntries)
{
    std::vector<CRCutPatternPart> aParts(2);
    aParts[0].strHead = "1200";
    aParts[0].aEntries = {{1, "P"}, {1, "Q"}};
    aParts[1].strHead = "1100";
    aParts[1].aEntries = {{2, "R"}};
    EXPECT_EQ(strDeckingCutLine(2, "Board (2400 x 600 x 22)", aParts),
              "2 no.   Board (2400 x 600 x 22) - 1200 (1xP, 1xQ) + 1100 (2xR)\r\n");
}
} // namespace kv_cassettelisttest
