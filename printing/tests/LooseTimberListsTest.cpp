// The loose-timber list and the infill table over a small project: piece
// rows, roof factors, sizes per ply and the stock lengths of design files.
#include "app/RProjectData.h"
#include "printing/LooseTimberLists.h"
#include "printing/tests/ListTestSupport.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts of the loose-timber list, the stock lengths and the infill table against a
// project kept in m_doc. Hand-made pieces go into the project's piece array, while infill members
// get a design text and timber entries of their own. The list functions read these, and their
// result is compared as text, so spacing and line breaks count too. A setting changed within a
// test holds for the calls after it.
class LooseTimberListsTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        m_doc.pGetProjectData()->m_print.strLanguage = "tst";
        WriteHostFile(DrivePath("c/kap/sys/lang_tst.int"), "[Frame]\r\nIFX_COUNT=pcs\r\n");
        // Variant 15 gets a name as well, so its absence from the infill table can't be put down
        // to a missing one.
        for (short v : {0, 1, 15})
            m_doc.pGetFormats()->vSetTypeName(5, v, v == 0 ? "Rafter" : v == 1 ? "Joist" : "Hidden");
    }
    void TearDown() override
    {
        // The pieces were made with new in vAddPiece and are deleted while the array still holds
        // their addresses.
        for (INT_PTR i = 0; i < m_doc.pGetPieceAr()->GetSize(); ++i)
            delete m_doc.pGetPieceAr()->GetAt(i);
        m_doc.pGetPieceAr()->RemoveAll();
        ListTest::TearDown();
    }
    // Hands a new piece to the project's array, where it stays until TearDown deletes it.
    void vAddPiece(const char* pszLabel, short nKind, short nQuantity, double dW, double dH, double dL,
                   const char* pszGrade)
    {
        auto* p = new CRSepPiece;
        p->m_strMark = pszLabel;
        p->m_nMemberKind = nKind;
        p->m_nQuantity = nQuantity;
        p->m_dWidth = dW;
        p->m_dHeight = dH;
        p->m_dLength = dL;
        p->m_strGrade = pszGrade;
        m_doc.pGetPieceAr()->Add(p);
    }
    // A loose-timber member with one timber entry per (id, depth, grade).
    CRTruss* pAddInfill(const char* pszMark, short nVariant, short nPlies, const std::string& strDesign,
                        std::initializer_list<std::tuple<int, int, const char*>> entries)
    {
        CRTruss* p = pAddMember(pszMark, 5, nVariant, strDesign);
        p->m_nPlies = nPlies;
        p->m_Dimensions.vRemoveAll();
        for (const auto& [nId, nDepth, pszGrade] : entries)
            p->m_Dimensions.vAddEntry(nId, 0, nDepth, pszGrade, 0, 0, "");
        return p;
    }
};

TEST_F(LooseTimberListsTest, PieceRowsCarryLabelKindQuantitySizesAndGrade)
{
    // With setting 175 at 0 the quantities stand as entered. The first piece's empty label and
    // kind -1 leave no gap before its count.
    m_doc.pGetCommon()->vSetInt(175, 0);
    vAddPiece("", -1, 2, 45, 95, 3600, "C24");
    vAddPiece("P1", 3, 1, 45, 145, 4800, "C16");
    EXPECT_EQ(strLooseTimberList(), CString("2 pcs 45 x 95 x 3600 C24\r\n"
                                            "P1 Bottom chord 1 pcs 45 x 145 x 4800 C16\r\n"));
    // Counted per roof only while the project says so.
    m_doc.pGetCommon()->vSetInt(155, 3);
    EXPECT_EQ(strLooseTimberList().Left(6), CString("2 pcs "));
    m_doc.pGetCommon()->vSetInt(175, 1);
    // Setting 155 was 3 for the check above too but counts only now: 2 pieces on 3 roofs make 6.
    EXPECT_EQ(strLooseTimberList().Left(6), CString("6 pcs "));
}

TEST_F(LooseTimberListsTest, StockTextsAndLengthGroups)
{
    CRTruss* p = pAddInfill("L1", 0, 1, "[GEO_ZOL]\r\nStock=4200,3600\r\n", {{0, 195, "C24"}});
    EXPECT_EQ(strStockText(*p), CString("(4200+3600)"));
    // The number after a colon is the id a length belongs to: id 1 gets 4200 and 3000, id 2 one
    // length without brackets, and id 5, which no length names, an empty text.
    CRTruss* q = pAddInfill("L2", 0, 1, "[GEO_ZOL]\r\nStock=4200:1,3600:2,3000:1\r\n", {{0, 195, "C24"}});
    EXPECT_EQ(strStockTextForId(*q, 1), CString("(4200+3000)"));
    EXPECT_EQ(strStockTextForId(*q, 2), CString("3600"));
    EXPECT_EQ(strStockTextForId(*q, 5), CString());
    // The text is the Length value 2750 here, not the 1 of the Stock line.
    CRTruss* r = pAddInfill("L3", 18, 1, "[GEO_ZOL]\r\nStock=1\r\nLength=2750\r\n", {{0, 195, "C24"}});
    EXPECT_EQ(strStockText(*r), CString("2750"));
    EXPECT_EQ(strStockTextForId(*r, 0), CString("2750"));

    CStringArray a;
    for (const char* s : {"(4000+3600)", "7600", "4200", "(1000+600)"})
        a.Add(s);
    // The expected order follows the totals 1600, 4200, 7600 and 7600; of the equal pair the plain
    // length comes first, though it was added second.
    vSortLengthTexts(a);
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0], CString("(1000+600)"));
    EXPECT_EQ(a[1], CString("4200"));
    EXPECT_EQ(a[2], CString("7600"));
    EXPECT_EQ(a[3], CString("(4000+3600)"));

    EXPECT_EQ(strLengthGroupText(&m_doc, 1, "3600") + strLengthGroupText(&m_doc, 2, "4200"), CString("3600,2x4200,"));
    m_doc.pGetCommon()->vSetInt(155, 2);
    EXPECT_EQ(strLengthGroupText(&m_doc, 1, "3600"), CString("2x3600,"));
}

TEST_F(LooseTimberListsTest, InfillTableGroupsSizesPerVariantWithTheirLengths)
{
    // R1 and R2 share one row, being the same size. R1's two plies give 2x(4200+3600), which
    // follows the shorter 3600 of R2.
    pAddInfill("R1", 0, 2, "[GEO_ZOL]\r\nStock=4200,3600\r\n", {{0, 195, "C24"}});
    pAddInfill("R2", 0, 1, "[GEO_ZOL]\r\nStock=3600\r\n", {{0, 195, "C24"}});
    pAddInfill("R3", 0, 1, "[GEO_ZOL]\r\nStock=4200\r\n", {{0, 95, "C16"}});
    pAddInfill("J1", 1, 1, "[GEO_ZOL]\r\nStock=3000\r\n", {{0, 220, "C24"}});
    pAddInfill("H1", 15, 1, "[GEO_ZOL]\r\nStock=3000\r\n", {{0, 220, "C24"}});

    // The last argument picks the form: 0 lists sizes alone, 1 adds the lengths, 2 puts the
    // member's mark before the size.
    const CString strSummary = strInfillTable(&m_doc, Members(), 0);
    EXPECT_EQ(strSummary, CString("Rafter      45x195 C24  \r\n"
                                  "            45x95  C16  \r\n"
                                  "Joist       45x220 C24  \r\n"));
    EXPECT_EQ(strInfillTable(&m_doc, Members(), 1), CString("Rafter      45x195 C24  3600,2x(4200+3600),\r\n"
                                                             "            45x95  C16  4200,\r\n"
                                                             "Joist       45x220 C24  3000,\r\n"));
    EXPECT_EQ(strInfillTable(&m_doc, Members(), 2).Left(24), CString("Rafter     R1  45x195 C2"));
    EXPECT_EQ(strInfillTable(nullptr, Members(), 1), CString());
}

TEST_F(LooseTimberListsTest, AMemberWithoutDesignFileStillListsItsSizePerPly)
{
    EXPECT_FALSE(bHasLooseTimber(Members()));
    // Without a design file only the sizes of its own kind count: 6 is a
    // ceiling joist's, not a rafter's.
    CRTruss* p = pAddInfill("N1", 0, 2, "", {{5, 145, "C24"}, {6, 95, "C16"}});
    p->m_nDesignState = 0;
    EXPECT_TRUE(bHasLooseTimber(Members()));
    // With no stock length to show, the two plies leave a bare 2x before the comma.
    EXPECT_EQ(strInfillTable(&m_doc, Members(), 1), CString("Rafter      45x145 C24  2x,\r\n"));
}

} // namespace
