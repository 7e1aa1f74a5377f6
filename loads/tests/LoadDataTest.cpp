// The fly-cut loads of a support read from a design file and compared.
#include <gtest/gtest.h>

#include <memory>

#include "loads/RLoadData.h"
#include "loads/RTrussAuxData.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class LoadDataTest : public RuntimeDrivesTest
{
};

TEST_F(LoadDataTest, EntriesOfASupportInKeyOrder)
{
    // Index 1 asks for the keys beginning with Load_2. The count 3 covers Load_2, Load_2_2 and
    // Load_2_3; Load_2_1 stands in the file but is not read, and Load_2_2 is empty, so two entries
    // remain.
    WriteHostFile(DrivePath("c/t.zqi"), "[Load_Trans]\r\nFlyCut_no=3\r\nLoad_2=1,10.5,2,-3\r\nLoad_2_1=9,9\r\n"
                                        "Load_2_2=\r\nLoad_2_3=4,7,5\r\nLoad_1=1,1\r\n");
    std::unique_ptr<CGCArray<CRLoadData>> pLoads(pReadFlyCutLoads("c:\\t.zqi", 1));
    ASSERT_EQ(pLoads->GetSize(), 2) << "no key with second number 1; empty entries are skipped";
    // The items go in pairs of code and value: 1,10.5,2,-3 gives codes 1 and 2 with values 10.5
    // and -3, which sum to 7.5.
    EXPECT_EQ((*pLoads)[0]->m_aCodes.GetSize(), 2);
    EXPECT_EQ((*pLoads)[0]->GetAt(0), 10.5);
    EXPECT_EQ((*pLoads)[0]->m_aCodes[1], 2u);
    EXPECT_EQ(dSumValues(*(*pLoads)[0]), 7.5);
    ASSERT_EQ((*pLoads)[1]->GetSize(), 1) << "the fifth item has no value";
    EXPECT_EQ((*pLoads)[1]->m_aCodes[0], 4u);

    WriteHostFile(DrivePath("c/u.zqi"), "[Load_Trans]\r\nLoad_1=1,2\r\nLoad_1_2=3,4\r\n");
    std::unique_ptr<CGCArray<CRLoadData>> pOne(pReadFlyCutLoads("c:\\u.zqi", 0));
    EXPECT_EQ(pOne->GetSize(), 1) << "without a count only the first key is read";
    // A file that does not exist yields an empty array, not null.
    std::unique_ptr<CGCArray<CRLoadData>> pNone(pReadFlyCutLoads("c:\\missing.zqi", 0));
    EXPECT_EQ(pNone->GetSize(), 0);
    EXPECT_EQ(dSumValues(CRPrimitiveTypeAr<double>()), 0.0);
}

// The truss keeps a support's loads from the first request on; a support
// its file had nothing for is asked again.
TEST_F(LoadDataTest, ATrussReadsASupportsLoadsOnceAndKeepsThem)
{
    WriteHostFile(DrivePath("c/t.zqi"), "[Load_Trans]\r\nFlyCut_no=2\r\nLoad_1=1,10.5\r\nLoad_1_2=2,-3\r\n");
    CRTrussAuxData aux;
    CRLoadData* pFirst = aux.pGetLoads(0, 0, "c:\\t.zqi");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetAt(0), 10.5);
    ASSERT_NE(aux.pGetLoads(0, 1, "c:\\t.zqi"), nullptr);
    EXPECT_EQ(aux.pGetLoads(0, 1, "c:\\t.zqi")->m_aCodes[0], 2u);
    EXPECT_EQ(aux.pGetLoads(0, 2, "c:\\t.zqi"), nullptr) << "a position past the entries";
    EXPECT_EQ(aux.pGetLoads(0, -1, "c:\\t.zqi"), nullptr);
    EXPECT_EQ(aux.pGetLoads(1, 0, "c:\\t.zqi"), nullptr) << "the second support has no entry";

    // The file now has other loads for both supports. Support 0 must still give the same object,
    // while support 1 had nothing to keep and picks up Load_2.
    WriteHostFile(DrivePath("c/t.zqi"), "[Load_Trans]\r\nLoad_1=7,1\r\nLoad_2=4,2\r\n");
    EXPECT_EQ(aux.pGetLoads(0, 0, "c:\\t.zqi"), pFirst) << "the loads read first are kept";
    ASSERT_NE(aux.pGetLoads(1, 0, "c:\\t.zqi"), nullptr) << "an empty support is read again";
    EXPECT_EQ(aux.pGetLoads(1, 0, "c:\\t.zqi")->m_aCodes[0], 4u);
}

TEST(LoadData, SameLoadsCompareCodesAndSignedSums)
{
    // In the first case the positive values sum to 7 on both sides (5+2 and 1+6) and the negative
    // ones to -3. In the fifth the sums agree, yet the extra code with value 0 makes the loads
    // differ.
    const struct
    {
        const char *pszA, *pszB;
        bool bSame;
    } cases[] = {
        {"1,5,2,-3,3,2", "3,1,1,6,2,-3", true},   // same codes reordered, same sums
        {"1,5,2,-3", "1,5,2,-2", false},           // negative sums differ
        {"1,5,2,-3", "1,5,4,-3", false},           // a code missing
        {"1,0.005,2,-0.004", "7,0.001", true},     // other counts, all near zero
        {"1,0.5", "1,0.5,2,0", false},
        {"1,5.005", "1,5", true},
    };
    // With the tolerance 0.01, 5.005 and 5 count as the same sum.
    for (const auto& c : cases)
        EXPECT_EQ(CRLoadData(c.pszA).bSameLoads(CRLoadData(c.pszB), 0.01), c.bSame) << c.pszA << " / " << c.pszB;
}
} // namespace
