// The display colour table: shading by lightness, inverse colours, keys
// written only for colours away from their default, and a fresh read of
// the INI after the table is freed.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/tests/KvMappedChange.h"
#include "platform/win32/tests/KvProcessIo.h"
#include "project/SettingsResolver.h"
#include "view3d/RColorTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class ColorTableTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vFreeColorTable();
    }
    void TearDown() override
    {
        vFreeColorTable();
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path AppIni() const { return m_root / "drives" / "c" / "settings" / "KapViewer.ini"; }
};

TEST_F(ColorTableTest, ShadingScalesTheLightnessAndKeepsTheHue)
{
    struct Case
    {
        const char* pszName;
        short nIndex, nPercent;
        COLORREF crExpected;
    } cases[] = {
        {"unshaded roof", 3, -1, RGB(0, 0, 255)},
        {"roof at half lightness", 3, 50, RGB(0, 0, 127)},
        {"lightness limited", 3, 250, RGB(249, 249, 255)},
        {"grey stays grey", 1, 50, RGB(96, 96, 96)},
        {"no colour number", 0, -1, RGB(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crGetShadedColor(c.nIndex, false, c.nPercent), c.crExpected) << c.pszName;
    EXPECT_EQ(crGetShadedColor(1, true, -1), RGB(63, 63, 63));
    EXPECT_EQ(crGetColor(6, true), RGB(0, 0, 0));
}

TEST_F(ColorTableTest, OnlyChangedColoursKeepAKeyAndAFreedTableReadsTheIniAgain)
{
    WriteHostFile(AppIni(), "[ObjectColors]\r\nWallLine=9,9,9\r\nGridColor=1,2,3\r\nCustomColor_3=4,5,6\r\n");
    CRColorTable* pTable = pGetColorTable();
    EXPECT_EQ(crGetCurrentColor(2), RGB(9, 9, 9));
    EXPECT_EQ(pGetCustomColors()[3], RGB(4, 5, 6));
    EXPECT_EQ(pGetCustomColors()[0], RGB(255, 255, 255));
    vSetCurrentColor(pTable, 2, crGetDefaultColor(2));
    vSetCurrentColor(pTable, 9, RGB(10, 20, 30));
    EXPECT_EQ(crGetShadedColor(9, true, -1), RGB(245, 235, 225));
    vSaveColorTable(pTable);
    const std::string strIni = ReadHostFile(AppIni());
    EXPECT_EQ(strIni.find("WallLine"), std::string::npos);
    EXPECT_NE(strIni.find("TurssDimOkLine=10,20,30"), std::string::npos);
    EXPECT_NE(strIni.find("GridColor=1,2,3"), std::string::npos);
    EXPECT_NE(strIni.find("CustomColor_15=255,255,255"), std::string::npos);
    // Colours without a key text are never written.
    EXPECT_EQ(strIni.find("\n="), std::string::npos);

    WriteHostFile(AppIni(), "[ObjectColors]\r\nRoofSurface=7,7,7\r\n");
    EXPECT_EQ(crGetCurrentColor(3), RGB(0, 0, 255));
    vFreeColorTable();
    EXPECT_EQ(crGetCurrentColor(3), RGB(7, 7, 7));
}

TEST_F(ColorTableTest, ANewOrOpenedProjectDrawsWithTheColoursTheIniHoldsNow)
{
    WriteHostFile(AppIni(), "[ObjectColors]\r\nRoofSurface=7,7,7\r\n");
    vFreeColorTable();
    ASSERT_EQ(crGetCurrentColor(3), RGB(7, 7, 7));
    // Edited by hand while the program runs.
    WriteHostFile(AppIni(), "[ObjectColors]\r\nRoofSurface=9,8,7\r\n");
    EXPECT_EQ(crGetCurrentColor(3), RGB(7, 7, 7)) << "the table is read once";
    {
        CKapDoc doc;
        doc.DeleteContents();
    }
    EXPECT_EQ(crGetCurrentColor(3), RGB(9, 8, 7));
}

// The colours one project read are kept for the next while the INI stays
// as it was: every way the INI or the table can change in between must
// still give the next project what the INI holds then.
TEST_F(ColorTableTest, TheNextProjectNeverTakesColoursTheIniNoLongerHolds)
{
    const std::filesystem::path ini = AppIni();
    const std::string strBase = "[ObjectColors]\r\nRoofSurface=7,7,7\r\nCustomColor_3=4,5,6\r\n";
    struct Case
    {
        const char* pszName;
        std::function<void()> fnChange;
        COLORREF crRoof, crCustom3;
    } cases[] = {
        {"nothing changed", [] {}, RGB(7, 7, 7), RGB(4, 5, 6)},
        {"colour set on the table, never saved",
         [] { vSetCurrentColor(pGetColorTable(), 3, RGB(1, 1, 1)); }, RGB(7, 7, 7), RGB(4, 5, 6)},
        {"custom colour chosen, never saved", [] { pGetCustomColors()[3] = RGB(2, 2, 2); },
         RGB(7, 7, 7), RGB(4, 5, 6)},
        {"key removed by the program",
         [] { bDeleteProfileKey(CKapApp::strGetIniPath(TRUE), "ObjectColors", "RoofSurface"); },
         RGB(0, 0, 255), RGB(4, 5, 6)},
        {"colour saved by the program",
         [] {
             vSetCurrentColor(pGetColorTable(), 3, RGB(3, 3, 3));
             vSaveColorTable(pGetColorTable());
         },
         RGB(3, 3, 3), RGB(4, 5, 6)},
        {"INI deleted by hand", [&ini] { std::filesystem::remove(ini); }, RGB(0, 0, 255),
         RGB(255, 255, 255)},
        {"same size edited by hand at once",
         [&ini] {
             WriteHostFile(ini, "[ObjectColors]\r\nRoofSurface=8,8,8\r\nCustomColor_3=4,5,6\r\n");
         },
         RGB(8, 8, 8), RGB(4, 5, 6)},
        {"same size changed by another program through a mapping at once",
         [&ini] { ASSERT_TRUE(kvmappedchange::bChange(ini.string(), "=7,7,7", "=6,6,6")); }, RGB(6, 6, 6),
         RGB(4, 5, 6)},
        {"same size edited by hand, its time put back",
         [&ini] {
             const auto tOld = std::filesystem::last_write_time(ini);
             WriteHostFile(ini, "[ObjectColors]\r\nRoofSurface=7,7,7\r\nCustomColor_3=9,5,6\r\n");
             std::filesystem::last_write_time(ini, tOld);
         },
         RGB(7, 7, 7), RGB(9, 5, 6)},
    };
    for (const Case& c : cases)
    {
        WriteHostFile(AppIni(), strBase);
        // Read well after the write, as a project opened later reads it.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        vFreeColorTable();
        ASSERT_EQ(crGetCurrentColor(3), RGB(7, 7, 7)) << c.pszName;
        c.fnChange();
        vFreeColorTable();
        EXPECT_EQ(crGetCurrentColor(3), c.crRoof) << c.pszName;
        EXPECT_EQ(crGetShadedColor(3, true, -1), crInvertColor(c.crRoof)) << c.pszName;
        EXPECT_EQ(pGetCustomColors()[3], c.crCustom3) << c.pszName;
    }
}

// The program rewrites its settings file as a project opens: a load of
// the table just after reads the file once for all of its colours, not once
// per colour (the keep of the colours looks at the file before and after).
TEST_F(ColorTableTest, ATableLoadedJustAfterTheIniWasWrittenReadsItOnce)
{
    const std::string strIni =
        "[ObjectColors]\r\nRoofSurface=7,7,7\r\n[Notes]\r\nText=" + std::string(4000, 'x') + "\r\n";
    WriteHostFile(AppIni(), strIni);
    vFreeColorTable();
    const long long nBefore = kvprocessio::llCounted("rchar:");
    EXPECT_EQ(crGetCurrentColor(3), RGB(7, 7, 7));
    EXPECT_LT(kvprocessio::llCounted("rchar:") - nBefore, 4 * (long long)strIni.size());
}

TEST_F(ColorTableTest, TheDisplayOrderHasEveryColourOnceAndNothingBeyond)
{
    EXPECT_EQ(nGetColorNumber(0), 1u);
    EXPECT_EQ(nGetColorNumber(1), 23u);
    EXPECT_EQ(nGetColorNumber(38), 39u);
    std::vector<int> anCount(40, 0);
    for (short i = 0; i < 39; ++i)
        ++anCount[nGetColorNumber(i)];
    for (int n = 1; n <= 39; ++n)
        EXPECT_EQ(anCount[n], 1) << n;
    for (short i : {(short)-1, (short)39})
    {
        try
        {
            nGetColorNumber(i);
            ADD_FAILURE() << i;
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
}

} // namespace
