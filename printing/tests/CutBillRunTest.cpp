// The names a cutting-list order hands to the truss design program.
#include "printing/RCutBillRun.h"
#include "printing/tests/ListTestSupport.h"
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
