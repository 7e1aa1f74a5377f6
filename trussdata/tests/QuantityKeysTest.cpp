// The keys that tell the truss design program how many pieces of a member
// to make and over how many of them the chamfers are equal.
#include "DesignFileTestSupport.h"

#include "project/RCommon.h"

#include <gtest/gtest.h>

namespace kv_quantitykeystest
{

// Writes the quantity keys of one truss into its key file under various options and settings and
// reads them back as text. SetUp puts three trusses into the document's list: m_truss, m_second
// with a mark that counts as the same although written in lower case, and m_other with a different
// mark. Type_No follows the stored quantity of 3, whereas Equal_No counts trusses in the list, so
// 2 is its full value. The tests then change one property at a time and watch the counts drop.
class QuantityKeysTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_doc.pGetTrussAr()->Add(&m_second);
        m_doc.pGetTrussAr()->Add(&m_other);
        m_second.m_strMark = m_second.m_strDesignName = "t1";
        m_other.m_strMark = m_other.m_strDesignName = "T2";
        // Chamfers of their own: the equal ones are those as designed.
        for (CRTruss* p : {&m_truss, &m_second, &m_other}) {
            p->m_nStoredChamfer = 0;
            p->m_bTransferChamfer = 0;
        }
        m_truss.m_nQuantity = 3;
        m_doc.pGetCommon()->vSetInt(155, 1);
    }
    void TearDown() override
    {
        // The list holds the addresses of fixture members, which die before the inherited document
        // does, so it has to be emptied here first.
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    CRTruss m_second, m_other;
};

TEST_F(QuantityKeysTest, TheQuantityTimesTheMultiplierUnderTheKeyTheOptionsChoose)
{
    struct Case
    {
        const char* pszName;
        UINT nOptions;
        short nMultiplier;
        const char* pszGroupText;
        const char *pszTypeNo, *pszTypeNoGroup, *pszEqualNo;
    } aCases[] = {
        {"the stored quantity", 0, 1, "", "3", "<none>", "2"},
        {"doubled by the multiplier", 0, 2, "", "6", "<none>", "4"},
        {"group key without the group-text filter", 32, 1, "B", "<none>", "3", "2"},
        {"group key with the filter counts the plies of the group text", 32 | 8, 1, "B", "<none>", "1", "1"},
        {"the filter finding every piece keeps the quantity", 32 | 8, 1, "", "<none>", "3", "2"},
    };
    for (const Case& c : aCases) {
        // A key left by an earlier case would otherwise still be found where this case expects
        // none.
        std::filesystem::remove(Host("T1.zqi"));
        m_doc.pGetCommon()->vSetInt(155, c.nMultiplier);
        // The text goes to m_second alone; with the filter bit 8, "B" leaves just one truss in the
        // group, so both counts fall to 1.
        m_second.m_strGroup = c.pszGroupText;
        m_truss.vWriteQuantityKeys(&m_doc, File(), c.nOptions);
        EXPECT_EQ(Key("General", "Type_No"), c.pszTypeNo) << c.pszName;
        EXPECT_EQ(Key("General", "Type_No_Group"), c.pszTypeNoGroup) << c.pszName;
        EXPECT_EQ(Key("Chamfer", "Equal_No"), c.pszEqualNo) << c.pszName;
    }
}

TEST_F(QuantityKeysTest, EqualChamfersCountOnlyThePiecesAsDesignedAndOfTheCurrentGroup)
{
    // A stored chamfer other than 0 takes m_second out of the equal ones: 2 becomes 1.
    m_second.m_nStoredChamfer = 1;
    m_truss.vWriteQuantityKeys(&m_doc, File(), 0);
    EXPECT_EQ(Key("Chamfer", "Equal_No"), "1");

    // Without a chosen production set the first one is current.
    m_second.m_nStoredChamfer = 0;
    m_second.m_nProductionSet = 2;
    m_truss.vWriteQuantityKeys(&m_doc, File(), 64);
    EXPECT_EQ(Key("Chamfer", "Equal_No"), "1");
    // Now neither truss of the mark is in the current first set, and the key is written as "0"
    // instead of being left out.
    m_truss.m_nProductionSet = 2;
    m_truss.vWriteQuantityKeys(&m_doc, File(), 64);
    EXPECT_EQ(Key("Chamfer", "Equal_No"), "0");
}

TEST_F(QuantityKeysTest, OnShownLayersTheMarksTotalWhenEveryPieceIsInSight)
{
    // No layer is hidden here, so option 4 gives the same 3 and 2 as no option at all.
    m_truss.vWriteQuantityKeys(&m_doc, File(), 4);
    EXPECT_EQ(Key("General", "Type_No"), "3");
    EXPECT_EQ(Key("Chamfer", "Equal_No"), "2");
}

TEST_F(QuantityKeysTest, AMainTrussThatTakesOverItsChamfersIsCountedOnlyWhileTheStubCutIsAChamfer)
{
    // Its end butts on the other truss, so the stub cut decides.
    m_truss.m_bTransferChamfer = 1;
    m_truss.m_nPlies = 2;
    m_truss.m_pEndObject[1] = &m_other;
    m_truss.m_nEndState[1] = 1;
    m_truss.m_nEndCode[1] = 3;
    struct Case
    {
        const char* pszName;
        short nStubCut;
        const char* pszEqualNo;
    } aCases[] = {
        {"Chamfer", 0, "2"},
        {"Long", 1, "0"},
        {"Short", 2, "0"},
        {"2xChamfer", 3, "2"},
    };
    // Stub cuts 0 and 3 keep the full count of 2; 1 and 2 bring it to 0, m_second included.
    for (const Case& c : aCases) {
        m_doc.pGetCommon()->vSetInt(97, c.nStubCut);
        m_truss.vWriteQuantityKeys(&m_doc, File(), 0);
        EXPECT_EQ(Key("Chamfer", "Equal_No"), c.pszEqualNo) << c.pszName;
    }
    // m_other is destroyed before m_truss, so the link must not outlive the test.
    m_truss.m_pEndObject[1] = nullptr;
}

} // namespace kv_quantitykeystest
