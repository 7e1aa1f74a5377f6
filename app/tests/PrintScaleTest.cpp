// The list of print-scale denominators: its text form, what a text may
// hold, and its place in the application INI.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapApp.h"
#include "app/RAutoScale.h"
#include "runtime/Profile.h"

#include <vector>

namespace {

class PrintScaleTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
};

TEST_F(PrintScaleTest, TextsReplaceTheListOnlyWhenEveryPieceIsDigits)
{
    // The list a newly built CRAutoScale holds. The refused rows expect exactly this list back, so
    // one bad piece must discard the whole text: "10, 20" may not leave {10} behind.
    const std::vector<int> aStart = {10, 20, 50, 100, 200};
    struct
    {
        const char* pszName;
        const char* pszText;
        std::vector<int> aExpected;
    } cases[] = {
        {"plain list", "10,25,75", {10, 25, 75}},
        {"empty piece between commas vanishes", "10,20,,40", {10, 20, 40}},
        {"trailing comma", "10,20,", {10, 20}},
        {"zeros vanish", "0,30,00,60", {30, 60}},
        {"empty text empties the list", "", {}},
        {"blank after a comma is refused", "10, 20", aStart},
        {"sign is refused", "-10,20", aStart},
        {"decimal point is refused", "10.5", aStart},
        {"letters are refused", "1:50", aStart},
    };
    for (const auto& c : cases) {
        CRAutoScale scales;
        // Checked for each new object, so that a refused row shows an untouched list and not one
        // carried over from the row before.
        EXPECT_EQ(scales.m_anScales, aStart);
        scales.vSetText(c.pszText);
        EXPECT_EQ(scales.m_anScales, c.aExpected) << c.pszName;
    }
    // The denominators keep the order they were typed in: 75 stays behind 1000, unsorted.
    CRAutoScale scales;
    scales.vSetText("5,1000,75");
    EXPECT_EQ(scales.strGetText(), CString("5,1000,75"));
}

TEST_F(PrintScaleTest, TheListTravelsThroughTheApplicationIni)
{
    CRAutoScale fresh;
    fresh.vLoadSave(false);
    // Loading before this test has stored anything gives nine denominators, not the five the
    // constructor sets, so loading and building start from different lists.
    EXPECT_EQ(fresh.m_anScales, (std::vector<int> {10, 20, 25, 30, 40, 50, 75, 100, 150}));

    fresh.vSetText("15,30,60");
    fresh.vLoadSave(true);
    EXPECT_EQ(strGetProfileString("AutoScale", "String", "", CKapApp::strGetIniPath(TRUE)), CString("15,30,60"));
    // A second object, so the three values can only have come through the INI.
    CRAutoScale loaded;
    loaded.vLoadSave(false);
    EXPECT_EQ(loaded.m_anScales, (std::vector<int> {15, 30, 60}));

    // A stored text the list refuses leaves the list as it was built.
    bWriteProfileString("AutoScale", "String", "15; 30", CKapApp::strGetIniPath(TRUE));
    CRAutoScale refused;
    refused.vLoadSave(false);
    // The semicolon and blank refuse "15; 30" as a whole. The constructor's five values remain,
    // not the nine of the first load.
    EXPECT_EQ(refused.m_anScales, (std::vector<int> {10, 20, 50, 100, 200}));
}

} // namespace
