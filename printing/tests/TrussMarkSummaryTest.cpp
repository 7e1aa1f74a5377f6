// The truss-mark summaries: quantity texts by plies and roofs, marks that
// differ only in case forming one row, a column without a designed height,
// and loose timber left out under a UK code.
#include "printing/tests/ListTestSupport.h"

#include "printing/TrussMarkSummary.h"
#include "trussdata/RBasicTruss.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kv_marksummarytest
{
using TrussMarkSummaryTest = ListTest;

TEST_F(TrussMarkSummaryTest, QuantityTextsCountRunsOfPliesTimesTheRoofs)
{
    struct Case
    {
        std::vector<UINT> aPlies;
        int nRoofs;
        const char* pszText;
    };
    const Case aCases[] = {
        {{1, 1, 1}, 1, "3 no."},
        {{1, 1, 2}, 1, "2 no. 1-ply, 1 no. 2-ply"},
        {{1, 1, 2}, 2, "4 no. 1-ply, 2 no. 2-ply"},
        {{2, 2}, 1, "2 no. 2-ply"},
        {{}, 1, ""},
    };
    for (const Case& c : aCases)
    {
        m_doc.pGetCommon()->vSetInt(155, (short)c.nRoofs);
        CUIntArray a;
        for (UINT n : c.aPlies)
            a.Add(n);
        EXPECT_EQ(strQuantityText(a), c.pszText) << c.pszText;
    }
}

TEST_F(TrussMarkSummaryTest, RowsGroupMarksIgnoringCaseAndShowLengthsByFamily)
{
    CRTruss* pA = pAddMember("A", 0, 0);
    CRTruss* pa = pAddMember("a", 0, 0);
    // Sorted by design names, so the row takes the first one's mark.
    pA->m_strDesignName = "A1";
    pa->m_strDesignName = "A2";
    pA->m_nPlies = 2;
    for (CRTruss* p : {pA, pa})
    {
        p->m_Pnt[0] = CGPoint(0, 0);
        p->m_Pnt[1] = CGPoint(5000, 0);
    }
    // A column whose design file holds no height.
    CRTruss* pColumn = pAddMember("C1", 1, 0, "[GEO_ZOL]\r\nWidth=45\r\n");
    EXPECT_EQ(strTrussMarkSummary(false), "A  - 1 no. 1-ply, 1 no. 2-ply\r\nC1 - 1 no.\r\n");
    const std::string strLengths(strTrussMarkSummary(true));
    EXPECT_NE(strLengths.find("A  - 5000 mm - "), std::string::npos) << strLengths;
    EXPECT_NE(strLengths.find("C1 -         - 1 no.\r\n"), std::string::npos) << strLengths;
    EXPECT_TRUE(bHasTrussMarkSummary(&m_doc, Members()));
    (void)pColumn;
}

TEST_F(TrussMarkSummaryTest, UnderAUKCodeLooseTimberOtherThanTrimmersIsLeftOut)
{
    m_doc.eDesignCode = 3;
    pAddMember("LT1", 5, 2);
    EXPECT_FALSE(bHasTrussMarkSummary(&m_doc, Members()));
    EXPECT_TRUE(strTrussMarkSummary(false).IsEmpty());
    pAddMember("TR1", 5, 15);
    EXPECT_EQ(strTrussMarkSummary(false), "TR1 - 1 no.\r\n");
    // The entries open whenever the table has a row.
    EXPECT_TRUE(bHasTrussMarkSummary(&m_doc, Members()));
    m_doc.eDesignCode = 0;
    EXPECT_TRUE(bHasTrussMarkSummary(&m_doc, Members()));
    EXPECT_FALSE(bHasTrussMarkSummary(&m_doc, CObArray()));
}
TEST_F(TrussMarkSummaryTest, TrimmersShowTheirSectionAndBasicTrussesTheirPiecesByPlies)
{
    CRTruss* pTrimmer = pAddMember("TR", 5, 15);
    pTrimmer->m_Pnt[0] = CGPoint(0, 0);
    pTrimmer->m_Pnt[1] = CGPoint(3600, 0);
    pTrimmer->m_Dimensions.vRemoveAll();
    pTrimmer->m_Dimensions.vAddEntry(14, 15, 195, "", -1, 0, "");
    struct Basic
    {
        const char* pszMark;
        const char* pszDesign;
        int nPlies, nQuantity;
    };
    // A mark of its own splits its pieces into whole plies and single ones
    // left over; a share of another design takes its pieces at its plies.
    const Basic basics[] = {{"B1", "B1", 2, 5}, {"B2", "OTHER", 2, 3}};
    std::vector<std::unique_ptr<CRBasicTruss>> aBasics;
    for (const Basic& b : basics)
    {
        aBasics.push_back(std::make_unique<CRBasicTruss>());
        CRBasicTruss* p = aBasics.back().get();
        p->m_strMark = b.pszMark;
        p->m_strDesignName = b.pszDesign;
        p->m_nPlies = (short)b.nPlies;
        p->m_nQuantity = b.nQuantity;
        m_doc.pGetBasicTrussAr()->Add(p);
    }
    const CString strLengths = strTrussMarkSummary(true);
    EXPECT_NE(std::string(strLengths).find("TR   45 x 195 x 3600   1 no.\r\n"), std::string::npos) << strLengths;
    const CString strRows = strTrussMarkSummary(false);
    EXPECT_NE(std::string(strRows).find("B1 - 1 no. 1-ply, 2 no. 2-ply\r\n"), std::string::npos) << strRows;
    EXPECT_NE(std::string(strRows).find("B2 - 3 no. 2-ply\r\n"), std::string::npos) << strRows;
    m_doc.pGetBasicTrussAr()->RemoveAll();
}

} // namespace kv_marksummarytest
