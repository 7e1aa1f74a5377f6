// The pieces of a mark stored into its trusses, for the whole mark or per
// production set, and only for trusses that count by type number.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <memory>
#include <vector>

namespace
{
class TrussCounts : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CRTruss* pAdd(const char* pszMark, short nSet, bool bTypeNo)
    {
        m_owned.push_back(std::make_unique<CRTruss>());
        CRTruss* p = m_owned.back().get();
        p->m_strMark = pszMark;
        p->m_nProductionSet = nSet;
        p->m_nPlies = 1;
        p->vSetTypeNoActive(bTypeNo ? 1 : 0);
        m_aTrusses.Add(p);
        return p;
    }
    CKapDoc m_doc;
    std::vector<std::unique_ptr<CRTruss>> m_owned;
    CRTrussAr m_aTrusses;
};
} // namespace

TEST_F(TrussCounts, AMarksPiecesBecomeTheStoredQuantityOfItsTypeNumberedTrusses)
{
    struct Case
    {
        const char* pszName;
        short nBySets, nSets;
        bool bFirstCounts;
        int anExpected[4]; // T1 in sets 1, 1, 2 and one T2 in set 1
    };
    const Case aCases[] = {
        {"one quantity for the whole mark", 0, 0, true, {3, 3, 3, 1}},
        {"the first truss does not count by type number: the mark is left alone", 0, 0, false, {-1, -1, -1, 1}},
        {"per production set, for the trusses that count by type number", 1, 2, true, {2, 2, 1, 1}},
        {"per production set, no sets: nothing stored", 1, 0, true, {-1, -1, -1, -1}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(254, c.nBySets);
        m_doc.pGetCommon()->vSetInt(255, c.nSets);
        m_aTrusses.RemoveAll();
        m_owned.clear();
        CRTruss* aT[4] = {pAdd("T1", 1, c.bFirstCounts), pAdd("t1", 1, true), pAdd("T1", 2, true), pAdd("T2", 1, true)};
        vStoreMarkQuantities(m_aTrusses);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(aT[i]->m_nQuantity, c.anExpected[i]) << "truss " << i;
    }
}
