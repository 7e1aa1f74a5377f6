// The members of a member's storey, asked over and over while a burst of
// design-file writes keeps them: the lists a scan of the house gives, for
// members of every layer, and a list handed out earlier in the burst still
// readable as it was when the house's trusses change.
#include "DesignFileTestSupport.h"

#include "designlink/TrussMarks.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "trussdata/RDesignValues.h"
#include "truss/TrussAr.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class StoreyTrussesTest : public DesignFileHouseTest
{
protected:
    static std::vector<CObject*> aOf(const CObArray& a) { return {a.GetData(), a.GetData() + a.GetSize()}; }
    std::vector<CObject*> aScanned(CRTruss* pTruss)
    {
        CObArray a;
        m_doc.vGetTrussesOnLayerOf(pTruss, a);
        return aOf(a);
    }
};
} // namespace

TEST_F(StoreyTrussesTest, AKeptStoreyIsTheScannedOneAndOutlivesAChangeOfTheHouse)
{
    for (int i = 0; i < 90; ++i)
        pAddTestTruss(&m_doc, "T1", 0, 0, CGPoint(600.0 * i, 0), CGPoint(600.0 * i, 6000))->vSetLayer(i % 3);
    CRTrussAr& aAll = *m_doc.pGetTrussAr();
    CRDesignWriteBurst burst;
    for (int nAsk = 0; nAsk < 2; ++nAsk)
        for (INT_PTR i = 0; i < 6; ++i)
        {
            CObArray aScratch, aAppended;
            aAppended.Add(nullptr);
            vGetStoreyTrusses(&m_doc, aAll.pGetTruss(i), aAppended);
            std::vector<CObject*> aExpected = aScanned(aAll.pGetTruss(i));
            EXPECT_EQ(aOf(rGetStoreyTrusses(&m_doc, aAll.pGetTruss(i), aScratch)), aExpected) << i;
            aExpected.insert(aExpected.begin(), nullptr);
            EXPECT_EQ(aOf(aAppended), aExpected) << i << ", appended";
        }
    CObArray aScratch;
    const CObArray& aGiven = rGetStoreyTrusses(&m_doc, aAll.pGetTruss(0), aScratch);
    const std::vector<CObject*> aBefore = aOf(aGiven);
    // A member added to the house, then the storeys asked again.
    CRTruss* pAdded = pAddTestTruss(&m_doc, "T2", 0, 0, CGPoint(-600, 0), CGPoint(-600, 6000));
    CObArray aScratchAfter;
    const std::vector<CObject*> aNow = aOf(rGetStoreyTrusses(&m_doc, aAll.pGetTruss(0), aScratchAfter));
    EXPECT_EQ(aNow, aScanned(aAll.pGetTruss(0)));
    EXPECT_EQ(aNow.back(), pAdded);
    EXPECT_EQ(aOf(aGiven), aBefore) << "the list handed out before the change";
}
