// Pricing entries: the program's defaults, the "Profit" keys of a design
// file, the stored block by format with the old format's extra entries, and
// the names, keys and sort keys of the nine types.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "trussprops/RPricing.h"

#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kv_pricingtest
{
class PricingTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    // The same path is given on each call, so the direct profile calls and vExchangeProfit work on
    // one file.
    CString DesignFile() const { return "c:\\design.zqi"; }
    CKapDoc m_doc;
};

TEST_F(PricingTest, TheTypesHaveTheirNamesKeysAndSortKeys)
{
    const struct
    {
        int nType;
        const char* pszName;
        const char* pszKey;
        int nSort;
    } aCases[] = {{0, "Truss", "General", 0},       {1, "Gable ladder", "Ladder", 100}, {2, "Valley set", "General", 200},
                  {3, "Infill", "General", 300},    {4, "Treatment", "Treat", 400},     {5, "Metalwork", "Mtlw", 500},
                  {6, "Transport", "Trans", 600},   {7, "Builders discount", "Discount", 700},
                  {8, "Column/Beam", "General", 250}, {9, "", "", 900}};
    // Sort keys do not follow the type numbers: Column/Beam is type 8 but its 250 puts it between
    // the valley set and the infill. Type 9 lies past the last one and has to give empty texts and
    // 900, which sorts it to the end.
    for (const auto& c : aCases)
    {
        CRPricing entry;
        entry.m_nType = c.nType;
        EXPECT_EQ(entry.GetName(), c.pszName) << c.nType;
        EXPECT_EQ(entry.GetKey(), c.pszKey) << c.nType;
        EXPECT_STREQ(entry.pszGetKey(), c.pszKey) << c.nType;
        EXPECT_EQ(entry.nGetSortKey(), c.nSort) << c.nType;
    }
    vTestPricingTables();
}

TEST_F(PricingTest, TheProgramDefaultsNeedExactlyTwoItems)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    WritePrivateProfileString("PricingDefaults", "3", "1,12.5", strIni);
    WritePrivateProfileString("PricingDefaults", "4", "1", strIni);
    WritePrivateProfileString("PricingDefaults", "5", "1,2,3", strIni);
    WritePrivateProfileString("PricingDefaults", "6", "0,4", strIni);
    const CRPricingDefaults defaults(true);
    EXPECT_TRUE(defaults.pGetAt(3)->m_bActive);
    EXPECT_DOUBLE_EQ(defaults.pGetAt(3)->m_dValue, 12.5);
    // One item or three are both refused whole: the leading 1 must not switch the entry on when
    // the line as a unit does not fit.
    for (int i : {4, 5})
    {
        EXPECT_FALSE(defaults.pGetAt(i)->m_bActive) << i;
        EXPECT_DOUBLE_EQ(defaults.pGetAt(i)->m_dValue, 0.0) << i;
    }
    // An entry that is switched off still keeps its value, so 0,4 gives inactive and 4.
    EXPECT_FALSE(defaults.pGetAt(6)->m_bActive);
    EXPECT_DOUBLE_EQ(defaults.pGetAt(6)->m_dValue, 4.0);
    const CRPricingDefaults plain;
    EXPECT_FALSE(plain.pGetAt(3)->m_bActive) << "a truss's block reads no defaults";
    for (int i = 0; i < CRPricingDefaults::nTypes; ++i)
        EXPECT_EQ(plain.pGetAt(i)->m_nType, i);
}

// Every new and opened project reads the defaults: a change of the INI
// between two, by the program or by hand, reaches the second.
TEST_F(PricingTest, EachProjectTakesTheDefaultsTheIniHoldsThen)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const std::string strHost = KvToHostPath(strIni);
    struct Case
    {
        const char* pszName;
        // Each change runs between two reads. The edit by hand keeps the file's length, since
        // 1,3.5 is as long as 1,1.5, so a reader that compared sizes to spot a change would miss
        // it.
        std::function<void()> fnChange;
        double dExpected;
    } cases[] = {
        {"unchanged", [] {}, 1.5},
        {"written by the program",
         [&strIni] { bWriteProfileString("PricingDefaults", "2", "1,2.5", strIni); }, 2.5},
        {"edited by hand at once, same size",
         [&strHost] { WriteHostFile(strHost, "[PricingDefaults]\r\n2=1,3.5\r\n"); }, 3.5},
        {"removed by hand", [&strHost] { std::filesystem::remove(strHost); }, 0.0},
    };
    for (const Case& c : cases)
    {
        WriteHostFile(strHost, "[PricingDefaults]\r\n2=1,1.5\r\n");
        // This read comes before the change on purpose: anything remembered from it would show up
        // as a stale 1.5 in the next read.
        ASSERT_DOUBLE_EQ(CRPricingDefaults(true).pGetAt(2)->m_dValue, 1.5) << c.pszName;
        c.fnChange();
        const CRPricingDefaults next(true);
        EXPECT_DOUBLE_EQ(next.pGetAt(2)->m_dValue, c.dExpected) << c.pszName;
        EXPECT_EQ(next.pGetAt(2)->m_nType, 2) << c.pszName;
    }
}

TEST_F(PricingTest, TheProfitKeyIsWrittenWithThreeDecimalsAndReadOnlyWithTwoItems)
{
    CRPricing transport;
    transport.m_nType = ePricingTransport;
    transport.m_bActive = true;
    transport.m_dValue = 7.25;
    transport.vExchangeProfit(true, DesignFile());
    char sz[80] = {};
    GetPrivateProfileString("Profit", "Trans", "", sz, sizeof(sz), DesignFile());
    EXPECT_STREQ(sz, "1,7.250");

    CRPricing truss;
    truss.m_bActive = true;
    truss.m_dValue = 3.0;
    // A single item leaves the entry as it was. Had the 0 been taken by itself, the entry would
    // now be inactive with its 3.0 still in place.
    WritePrivateProfileString("Profit", "General", "0", DesignFile());
    truss.vExchangeProfit(false, DesignFile());
    EXPECT_TRUE(truss.m_bActive);
    EXPECT_DOUBLE_EQ(truss.m_dValue, 3.0);
    WritePrivateProfileString("Profit", "General", "0,5", DesignFile());
    truss.vExchangeProfit(false, DesignFile());
    EXPECT_FALSE(truss.m_bActive);
    EXPECT_DOUBLE_EQ(truss.m_dValue, 5.0);
}

// A stored block of nCount entries, entry i active when odd, worth 10 + i.
std::vector<BYTE> aBlock(int nCount)
{
    std::vector<BYTE> aBytes;
    // Values are appended one by one as raw bytes, so no padding gets in: four bytes for the
    // count, then ten for each entry, made up of one for the flag, eight for the value and one for
    // the type.
    auto put = [&](const void* p, size_t n) { aBytes.insert(aBytes.end(), (const BYTE*)p, (const BYTE*)p + n); };
    const int32_t n = nCount;
    put(&n, 4);
    for (int i = 0; i < nCount; ++i)
    {
        const BYTE bActive = BYTE(i % 2);
        const double d = 10.0 + i;
        const BYTE nType = BYTE(i);
        put(&bActive, 1);
        put(&d, 8);
        put(&nType, 1);
    }
    return aBytes;
}

TEST_F(PricingTest, TheBlockReadsNineEntriesDropsTheRestAndGivesOldProjectsAColumnBeamEntry)
{
    // From format 432 on, entry 8 is read as stored: 10 + 8 = 18 and inactive, as 8 is even.
    // Before that it takes the infill entry 3, so 10 + 3 = 13 and active. Counts of 12 and 16 have
    // to leave the first entries readable.
    const struct
    {
        short nFormat;
        int nCount;
        double dColumnBeam;
    } aCases[] = {{500, 9, 18.0}, {500, 12, 18.0}, {431, 9, 13.0}, {380, 16, 13.0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.nFormat << "/" << c.nCount);
        std::vector<BYTE> aBytes = aBlock(c.nCount);
        CRPricingDefaults block;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { block.Serialize(ar); }));
        EXPECT_DOUBLE_EQ(block.pGetAt(5)->m_dValue, 15.0);
        EXPECT_TRUE(block.pGetAt(5)->m_bActive);
        EXPECT_DOUBLE_EQ(block.pGetAt(ePricingColumnBeam)->m_dValue, c.dColumnBeam);
        EXPECT_EQ(block.pGetAt(ePricingColumnBeam)->m_bActive, c.nFormat < 432 ? true : false);
    }
    // Written: nine entries whatever was read.
    CRPricingDefaults block;
    block.pGetAt(2)->m_dValue = 2.5;
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { block.Serialize(ar); });
    EXPECT_EQ(aBytes.size(), 4u + 9u * 10u);
    CRPricingDefaults back;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_DOUBLE_EQ(back.pGetAt(2)->m_dValue, 2.5);
}

TEST_F(PricingTest, TheOldFormatsExtraEntriesGoToTheLegacyRecord)
{
    std::vector<BYTE> aBytes = aBlock(16);
    CRPricingDefaults block;
    CRPricingLegacyRecord legacy;
    // The record has to be attached before the load, which fills it while reading the block. It
    // belongs to the test and must outlive that load.
    block.m_pLegacy = &legacy;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 380, aBytes, [&](CArchive& ar) { block.Serialize(ar); }));
    // Entries 8 to 11 land in the order 3, 2, 0, 1: entry 8 is worth 18 and goes to place 3, entry
    // 10 is worth 20 and goes to place 0. The flags come from entries 12 to 14, of which only the
    // odd 13 is set.
    EXPECT_DOUBLE_EQ(legacy.m_adValues[3], 18.0);
    EXPECT_DOUBLE_EQ(legacy.m_adValues[2], 19.0);
    EXPECT_DOUBLE_EQ(legacy.m_adValues[0], 20.0);
    EXPECT_DOUBLE_EQ(legacy.m_adValues[1], 21.0);
    EXPECT_FALSE(legacy.m_abFlags[1]) << "entry 12";
    EXPECT_TRUE(legacy.m_abFlags[0]) << "entry 13";
    EXPECT_FALSE(legacy.m_abFlags[2]) << "entry 14";
    EXPECT_DOUBLE_EQ(block.pGetAt(ePricingColumnBeam)->m_dValue, 13.0) << "entry 8 takes the infill entry";

    // Another count, or another format, is no legacy block.
    CRPricingLegacyRecord untouched;
    // The 500 checked below is what a new record holds by itself, so finding it again shows that
    // the load wrote nothing there.
    block.m_pLegacy = &untouched;
    aBytes = aBlock(12);
    EXPECT_TRUE(bLoadFromDoc(m_doc, 380, aBytes, [&](CArchive& ar) { block.Serialize(ar); }));
    EXPECT_DOUBLE_EQ(untouched.m_adValues[3], 500.0);
    aBytes = aBlock(16);
    EXPECT_TRUE(bLoadFromDoc(m_doc, 381, aBytes, [&](CArchive& ar) { block.Serialize(ar); }));
    EXPECT_DOUBLE_EQ(untouched.m_adValues[3], 500.0);
}

TEST_F(PricingTest, AShortBlockIsADamagedFile)
{
    std::vector<BYTE> aBytes = aBlock(9);
    // Nine entries take 4 + 90 = 94 bytes. With 89 left, the last entry starts at byte 84 and
    // breaks off four bytes into its value, so the archive runs out in the middle of a read.
    aBytes.resize(aBytes.size() - 5);
    CRPricingDefaults block;
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { block.Serialize(ar); }), CException);
}
} // namespace kv_pricingtest
