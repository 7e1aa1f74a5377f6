// The names a cutting-list order hands to the truss design program.
#include "printing/RCutBillRun.h"
#include "printing/tests/ListTestSupport.h"
#include "platform/win32/WinProfile.h"
#include "trussedit/RDesignLinks.h"

#include <gtest/gtest.h>

namespace {

class CutBillRunTest : public ListTest
{
protected:
    void TearDown() override
    {
        m_doc.pGetDesignLinks()->vRemoveAll();
        ListTest::TearDown();
    }
};

} // namespace

TEST_F(CutBillRunTest, NamesBecomeTheDesignNamesTheirTrussesAreDesignedUnder)
{
    CRTruss* pFirst = pAddMember("A", 0, 0);
    CRTruss* pSecond = pAddMember("A", 0, 0);
    pAddMember("B", 0, 0);
    CRDesignLinks* pLinks = m_doc.pGetDesignLinks();
    pLinks->vSetGroup(pFirst, 0, 2);
    pLinks->vSetGroup(pSecond, 1, 2);
    pFirst->m_strDesignName = "Aa";
    pSecond->m_strDesignName = "Ab";

    CStringArray aNames;
    for (const char* psz : {"Ab", "B", "unknown"})
        aNames.Add(psz);
    vMapToDesignNames(aNames, &m_doc);
    ASSERT_EQ(aNames.GetSize(), 3);
    EXPECT_EQ(aNames[0], CString("Ab"));
    EXPECT_EQ(aNames[1], CString("B"));
    EXPECT_EQ(aNames[2], CString("unknown"));

    // A mark that is also the name of no design takes its first group's.
    aNames.RemoveAll();
    aNames.Add("A");
    vMapToDesignNames(aNames, &m_doc);
    EXPECT_EQ(aNames[0], CString("Aa"));
}

// The run takes the designed trusses of the project that are ordered at all,
// and one pass per group only when groupings are used without a collective
// bill.
TEST_F(CutBillRunTest, TheRunTakesTheDesignedTrussesWithAQuantityAndTheirGroups)
{
    CRTruss* pA = pAddMember("A", 0, 0, "[DIM]\r\nState=1\r\n");
    CRTruss* pB = pAddMember("B", 0, 0, "[DIM]\r\nState=1\r\n");
    pB->m_strGroup = "G1";
    pAddMember("C", 0, 0, "[DIM]\r\nState=1\r\n", 0);
    pAddMember("D", 0, 0);
    CRTruss* pE = pAddMember("E", 0, 0, "[DIM]\r\nState=1\r\n");
    pE->m_strGroup = "G2";
    struct Case
    {
        long nFlags;
        int bGroups, nGroupCount;
    };
    for (const Case& c : {Case{0x40000, 1, 2}, Case{0, 0, 0}, Case{0xC0000, 0, 0}})
    {
        SCOPED_TRACE(c.nFlags);
        CRCutBillRun run;
        run.vStart(0, 0, 0, 0, c.nFlags, false, 1);
        ASSERT_EQ(run.trusses.GetSize(), 3) << "no design file or nothing ordered: not on the bill";
        EXPECT_EQ(run.trusses.GetAt(0), pA);
        EXPECT_EQ(run.trusses.GetAt(1), pB);
        EXPECT_EQ(run.trusses.GetAt(2), pE);
        EXPECT_EQ(run.bGroups, c.bGroups);
        EXPECT_EQ(run.nGroupCount, c.nGroupCount);
        ASSERT_EQ(run.astrGroups.GetSize(), 2);
        EXPECT_EQ(run.astrGroups[0], CString("G1"));
        EXPECT_EQ(run.nGroup, -1) << "the ungrouped trusses come first";
    }
}

TEST(CutBillOrder, TheOrderTextCarriesTheFlagsCopiesGroupAndNames)
{
    struct Case
    {
        long nFlags;
        bool bCollectiveFirst;
        int nCopies;
        bool bGroups;
        const char* pszGroup;
        const char* pszOrder;
    };
    const Case aCases[] = {
        {0x840000, false, 2, true, "G1", "8650752|2|G1|A1|A2"},
        {0x40000, false, 2, true, "", "262144||A1|A2"},
        {0x80000, true, 1, false, "", "1572864|A1|A2"},
        {0x80000, false, 1, false, "", "524288|A1|A2"},
        {0x880000, true, 3, false, "", "9961472|3|A1|A2"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CRCutBillRun::strBuildOrder(c.nFlags, c.bCollectiveFirst, c.nCopies, c.bGroups, c.pszGroup, "A1|A2"),
                  CString(c.pszOrder))
            << c.pszOrder;
}

// A pass's design files tell the design program how many pieces of each mark
// the list is for: with a production set the set's pieces only, with groups
// under the group's own quantity key.
TEST_F(CutBillRunTest, APassWritesTheQuantityOfTheSetAndOfTheGroup)
{
    // Quantities per mark, counted once per production set.
    m_doc.pGetCommon()->vSetInt(254, 1);
    CRTruss* pInSet1 = pAddMember("A", 0, 0, "[DIM]\r\nState=1\r\n", 3);
    pInSet1->m_nProductionSet = 1;
    CRTruss* pInSet2 = pAddMember("A", 0, 0, "", 5);
    pInSet2->m_nProductionSet = 2;
    pInSet2->m_strDesignName = "A-2";
    WriteDesignFile("[DIM]\r\nState=1\r\n", "A-2");
    pInSet2->m_nDesignState = 1;
    struct Case
    {
        int nSet;
        long nFlags;
        const char* pszKey;
        int nQuantity;
    };
    for (const Case& c : {Case{1, 0x200000, "Type_No", 3}, Case{0, 0x40000, "Type_No_Group", 8},
                          Case{0, 0, "Type_No", 8}})
    {
        SCOPED_TRACE(c.nFlags);
        for (const char* psz : {"A", "A-2"})
            WriteDesignFile("[DIM]\r\nState=1\r\n", psz);
        CRCutBillRun run;
        run.vStart(0, c.nSet, 0, 0, c.nFlags, false, 1);
        CStringArray aNames;
        aNames.Add("A");
        run.vWriteDesignFiles(&m_doc, run.trusses, aNames, run.nDesignFileOptions(), nullptr);
        EXPECT_EQ(GetPrivateProfileInt("General", c.pszKey, -1, File("A")), c.nQuantity);
    }
}
