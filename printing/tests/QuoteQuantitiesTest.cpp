// Decking ancillaries per boundary and the metalwork counts of the roof
// quotation lines, as the quotation export takes them.
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingInventory.h"
#include "printing/QuoteQuantities.h"
#include "printing/tests/ListTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

GUID guidOf(const char* psz)
{
    GUID g {};
    EXPECT_TRUE(bStringToGuid(psz, g));
    return g;
}

const char* const kScrew = "{11111111-2222-3333-4444-555555555555}";
const char* const kGlue = "{66666666-2222-3333-4444-555555555555}";
const char* const kTape = "{77777777-2222-3333-4444-555555555555}";

// The fixture owns the boundaries through m_boundaries, while the document's array holds plain
// pointers to them. TearDown empties that array while the boundaries still live. It also clears
// the metalwork list, which is reached without the document, so that one test's entries are not
// counted by the next.
class QuoteQuantitiesTest : public ListTest
{
protected:
    void TearDown() override
    {
        m_doc.pGetDeckingBoundaryAr()->RemoveAll();
        pGetQuoteMetalworkList()->clear();
        ListTest::TearDown();
    }
    // A 3600 x 1200 floor under 1200 x 600 sheets: 6 sheets.
    CRDeckingBoundary* pAddBoundary(double dScrewsPerSheet, double dSheetLength = 600.0)
    {
        m_boundaries.push_back(std::make_unique<CRDeckingBoundary>());
        CRDeckingBoundary* p = m_boundaries.back().get();
        for (const CGPoint& pt : {CGPoint(0, 0, 0), CGPoint(3600, 0, 0), CGPoint(3600, 1200, 0), CGPoint(0, 1200, 0)})
            p->m_aPnts.Add(pt);
        p->m_dSheetWidth = 1200.0;
        p->m_dSheetLength = dSheetLength;
        p->m_Ancillaries.vSetItemId(0, guidOf(kScrew));
        p->m_Ancillaries.vSetQuantity(0, dScrewsPerSheet);
        p->m_Ancillaries.vSetItemId(1, guidOf(kGlue));
        p->m_Ancillaries.vSetQuantity(1, 0.25);
        // The tape has an item but a quantity of zero, which gives it no line: the tests expect
        // two items, not three.
        p->m_Ancillaries.vSetItemId(2, guidOf(kTape));
        p->m_Ancillaries.vSetQuantity(2, 0.0);
        m_doc.pGetDeckingBoundaryAr()->Add(p);
        return p;
    }
    std::vector<std::unique_ptr<CRDeckingBoundary>> m_boundaries;
};

TEST_F(QuoteQuantitiesTest, RoundingHalfDown)
{
    // A tie goes to the lower number, also below zero, as ceil(d - 0.5) gives it: 2.5 becomes 2,
    // but -2.5 becomes -3.
    const struct { double d; short n; } aCases[] = {{2.5, 2}, {2.51, 3}, {2.6, 3}, {2.0, 2}, {-2.5, -3}, {-2.3, -2}, {0.5, 0}};
    for (const auto& c : aCases)
        EXPECT_EQ(nRoundHalfDown(c.d), c.n) << c.d;
}

TEST_F(QuoteQuantitiesTest, BoundariesSharingAnAncillarySumTheirRoundedQuantities)
{
    pAddBoundary(20.1);
    pAddBoundary(10.0);
    // Sheets of no size count nothing.
    pAddBoundary(50.0, 0.0);
    CRQuoteItemList aItems;
    // Each boundary is rounded up before it is added. The glue shows it: 6 sheets at 0.25 are 1.5,
    // so 2 tubes for each boundary and 4 in all, where the unrounded sum would be 3.
    ASSERT_EQ(nCollectDeckingAncillaries(&m_doc, false, aItems), 2);
    EXPECT_EQ(aItems[0].strGuid.CompareNoCase(kScrew), 0);
    // 6 sheets: ceil(120.6) + 60.
    EXPECT_DOUBLE_EQ(aItems[0].dQuantity, 121.0 + 60.0);
    EXPECT_EQ(aItems[0].strUnit, CString("no"));
    EXPECT_EQ(aItems[1].strDescription, CString("Unlisted(Glue)"));
    EXPECT_EQ(aItems[1].strUnit, CString("tube"));
    EXPECT_DOUBLE_EQ(aItems[1].dQuantity, 2.0 + 2.0);
    EXPECT_DOUBLE_EQ(aItems[1].adSize[0], 0.0);

    // One boundary alone.
    ASSERT_EQ(nCollectDeckingAncillaries(&m_doc, false, aItems, m_boundaries[1].get()), 2);
    // The list is filled afresh: item 0 holds only this boundary's 6 x 10 screws, not the 181 of
    // the call before.
    EXPECT_DOUBLE_EQ(aItems[0].dQuantity, 60.0);
}

TEST_F(QuoteQuantitiesTest, AncillariesWithoutAChosenItemAreNotCounted)
{
    CRDeckingBoundary* p = pAddBoundary(20.0);
    p->m_Ancillaries.vSetItemId(1, GUID{});
    p->m_Ancillaries.vSetItemId(2, GUID{});
    p->m_Ancillaries.vSetQuantity(2, 1.0);
    CRQuoteItemList aItems;
    ASSERT_EQ(nCollectDeckingAncillaries(&m_doc, false, aItems), 1);
    EXPECT_DOUBLE_EQ(aItems[0].dQuantity, 120.0) << "glue and tape are not added to the screws";
}

TEST_F(QuoteQuantitiesTest, MetalworkCountsAddUnderTheKindNames)
{
    // The two entries of kind 19 round to 2 and 3, which makes 5; rounding a half up would make 6.
    pGetQuoteMetalworkList()->push_back({19, 2.5});
    pGetQuoteMetalworkList()->push_back({19, 2.51});
    pGetQuoteMetalworkList()->push_back({3, 1.0});
    std::map<CString, int> mapCounts;
    std::map<CString, CString> mapDescriptions;
    vAddMetalworkCounts(mapCounts, &mapDescriptions);
    CString strStrap, strBrace;
    strStrap.LoadString(63050 + 19);
    strBrace.LoadString(63050 + 3);
    ASSERT_FALSE(strStrap.IsEmpty());
    EXPECT_EQ(mapCounts[strStrap], 5);
    EXPECT_EQ(mapCounts[strBrace], 1);
    // The size is checked first, because operator[] adds a missing key with an empty text and the
    // next check would then pass by itself.
    EXPECT_EQ(mapDescriptions.size(), 2u);
    EXPECT_TRUE(mapDescriptions[strBrace].IsEmpty());
}

} // namespace
