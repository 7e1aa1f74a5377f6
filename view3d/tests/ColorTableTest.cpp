// The display colour table: shading by lightness, inverse colours, keys
// written only for colours away from their default, and a fresh read of
// the INI after the table is freed.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "view3d/RColorTable.h"

#include <gtest/gtest.h>

#include <string>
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
