// What the design files of a house count by mark — a mark's plies, its
// pieces with chamfers as designed, the trusses of a family — counted
// inside a burst of design-file writes, where the trusses of a mark come
// from an index and the family's count is kept, are what a scan of the house
// counts: marks shared and differing only in letter case, plies, production
// sets and chamfers mixed, and trusses taken from and added to the house
// between two asks.
#include "DesignFileTestSupport.h"

#include "designlink/TrussMarks.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "trussdata/RDesignValues.h"
#include "truss/TrussAr.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
class MarkCountsInABurstTest : public DesignFileHouseTest
{
protected:
    // Every count of every truss, in the house's order.
    std::vector<int> aCounts()
    {
        std::vector<int> a;
        CRTrussAr& aAll = *m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            a.push_back(p->nCountSameMark(true, true, 0));
            a.push_back(p->nCountSameMark(true, true, 2));
            a.push_back(p->nCountSameMark(true, false, 0));
            a.push_back(p->nGetEqualChamferCount(&m_doc, nullptr));
            a.push_back(p->nGetEqualChamferCount(&m_doc, m_doc.pGetAllTrussAr()));
        }
        // The family every common file counts, asked for each file.
        for (int nFile = 0; nFile < 3; ++nFile)
            a.push_back(nGetFamilyQuantity(m_doc.eDesignCode, *m_doc.pGetAllTrussAr(), 0));
        return a;
    }
};
} // namespace

TEST_F(MarkCountsInABurstTest, CountsInABurstAreTheScansCounts)
{
    std::mt19937 random(63);
    auto nRandom = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    for (int i = 0; i < 160; ++i)
    {
        CString strMark;
        strMark.Format(nRandom(5) == 0 ? "t%d" : "T%d", nRandom(20) + 1);
        CRTruss* p = pAddTestTruss(&m_doc, strMark, nRandom(4) == 0 ? 3 : 0, 0, CGPoint(600.0 * i, 0),
                                   CGPoint(600.0 * i, 6000));
        p->m_nPlies = short(nRandom(3) + 1);
        p->m_nProductionSet = short(nRandom(3));
        p->m_nStoredChamfer = short(nRandom(2));
        p->m_bTransferChamfer = 0;
        p->m_strGroup = nRandom(2) == 0 ? "A" : "a";
    }
    // The plies of a mark are those of its very spelling, of the same
    // group text without regard to case when asked, and of the set asked.
    CRTrussAr& aAll = *m_doc.pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); i += 7)
    {
        CRTruss* p = aAll.pGetTruss(i);
        for (const bool bGroup : {false, true})
            for (const short nSet : {short(0), short(2)})
            {
                int nPlies = 0;
                for (INT_PTR k = 0; k < aAll.GetSize(); ++k)
                {
                    const CRTruss* q = aAll.pGetTruss(k);
                    if (q->m_strMark == p->m_strMark &&
                        (!bGroup || q->m_strGroup.CompareNoCase(p->m_strGroup) == 0) &&
                        (nSet < 1 || q->m_nProductionSet == nSet))
                        nPlies += q->m_nPlies;
                }
                EXPECT_EQ(p->nCountSameMark(true, !bGroup, nSet), nPlies) << i;
            }
    }
    const std::vector<int> aScanned = aCounts();
    std::vector<int> aAfter;
    {
        CRDesignWriteBurst burst;
        for (int nAsk = 0; nAsk < 3; ++nAsk)
            EXPECT_EQ(aCounts(), aScanned) << "ask " << nAsk;
        // One truss taken out and another put in its place between two
        // asks: the house holds as many trusses as before, other ones.
        CRTruss* pOut = aAll.pGetTruss(40);
        aAll.RemoveAt(40);
        delete pOut;
        CRTruss* pIn = pAddTestTruss(&m_doc, "X1", 0, 0, CGPoint(-600, 0), CGPoint(-600, 6000));
        pIn->m_nPlies = 3;
        pIn->m_nQuantity = 5;
        pIn->m_nStoredChamfer = 0;
        pIn->m_bTransferChamfer = 0;
        aAfter = aCounts();
    }
    ASSERT_GE(aAfter.size(), 2u);
    EXPECT_NE(aAfter.back(), aScanned.back()) << "the family of the new mark counts it";
    EXPECT_EQ(aAfter, aCounts()) << "the same house counted by scans";
}
