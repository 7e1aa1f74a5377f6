// The view commands' flag switches with their redraw answer, and the DXF
// export's display settings read from "DXF2.INI" over "DXF.INI".
#include "app/KapDoc.h"
#include "drawing/RMLine.h"
#include "drawing/RShowMode.h"
#include "drawing/RSpaceLine.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShowModeCommands, ViewCommandsInvertTheirFlagAndAskForARedrawOnlyWhenTheProjectHasSuchObjects)
{
    CKapDoc doc;
    CRShowMode show;
    const struct
    {
        UINT nId;
        int nFlag;
        bool bRedrawEmpty;
    } aCases[] = {
        {32803, 4, false},  // dimension lines
        {32807, 25, false}, // walls
        {33033, 38, false}, // braces
        {32963, 20, true},  // always
        {33346, 79, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nId);
        show.vSetFlag(c.nFlag, 5);
        EXPECT_EQ(show.vOnCommand(c.nId, &doc), c.bRedrawEmpty);
        EXPECT_EQ(show.uGetFlag(c.nFlag), 0u) << "anything but 0 becomes 0";
        show.vOnCommand(c.nId, &doc);
        EXPECT_EQ(show.uGetFlag(c.nFlag), 1u);
    }
    // A command of no flag switches nothing.
    EXPECT_FALSE(show.vOnCommand(32771, &doc));

    CRMLine line;
    doc.pGetMLineAr()->Add(&line);
    EXPECT_TRUE(show.vOnCommand(32803, &doc));
    EXPECT_FALSE(show.vOnCommand(32807, &doc));
    doc.pGetMLineAr()->RemoveAll();

    // The construction lines' flag shows the space lines as well: a project
    // with only those is redrawn when it is switched.
    EXPECT_FALSE(show.vOnCommand(32804, &doc));
    CRSpaceLine spaceLine(CGPoint(0, 0, 0), 0.0, 45.0);
    doc.pGetSpaceAr()->Add(&spaceLine);
    EXPECT_TRUE(show.vOnCommand(32804, &doc));
    doc.pGetSpaceAr()->RemoveAll();
}

class DxfShowSettings : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    void vWrite(const char* pszName, const std::string& strBytes)
    {
        WriteHostFile(DrivePath(std::string("c/kap/sys/") + pszName), strBytes);
    }
};

TEST_F(DxfShowSettings, NothingChangesUnlessTheFilesAreActive)
{
    const struct
    {
        const char* pszName;
        const char* pszDxf2;  // nullptr: no such file
        const char* pszDxf;
    } aCases[] = {
        {"no files", nullptr, nullptr},
        {"DXF2.INI says inactive, whatever DXF.INI says", "[GENERAL]\r\nACTIVE=0\r\n",
         "[GENERAL]\r\nACTIVE=1\r\n[SETTINGS]\r\nTruss=0\r\n"},
        {"DXF.INI inactive", nullptr, "[GENERAL]\r\nACTIVE=0\r\n[SETTINGS]\r\nTruss=0\r\n"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove_all(DrivePath("c/kap/sys"));
        if (c.pszDxf2 != nullptr)
            vWrite("DXF2.INI", c.pszDxf2);
        if (c.pszDxf != nullptr)
            vWrite("DXF.INI", c.pszDxf);
        CRShowMode show;
        show.vSetFlag(6, 1);
        EXPECT_FALSE(show.vSetFromDxfIni());
        EXPECT_EQ(show.uGetFlag(6), 1u);
        EXPECT_FALSE(show.bIsTempChanged());
    }
}

TEST_F(DxfShowSettings, Dxf2OverridesKeyByKeyAndRestoreGivesTheFlagsBack)
{
    vWrite("DXF.INI", "[GENERAL]\r\nACTIVE=1\r\n[SETTINGS]\r\nTruss=0\r\nWall=0\r\nTrussMark=-1\r\nViewLevel=4\r\n");
    vWrite("DXF2.INI", "[SETTINGS]\r\nWall=1\r\nRoof=-3\r\n");
    CRShowMode show;
    show.vSetFlag(6, 1);
    show.vSetFlag(25, 0);
    show.vSetFlag(10, 1);
    show.vSetFlag(12, 0);
    show.vSetFlag(13, 1);
    ASSERT_TRUE(show.vSetFromDxfIni());
    EXPECT_TRUE(show.bIsTempChanged());
    EXPECT_EQ(show.uGetFlag(6), 0u);       // from DXF.INI
    EXPECT_EQ(show.uGetFlag(25), 1u);      // DXF2.INI wins
    EXPECT_EQ(show.uGetFlag(10), 1u);      // -1 in DXF.INI leaves the flag
    EXPECT_EQ(show.nGetFlag(12), -3);      // signed 16-bit
    EXPECT_EQ(show.uGetFlag(13), 1u);      // in neither file
    EXPECT_EQ(show.nGetFlag(37), 4);
    show.vRestore();
    EXPECT_FALSE(show.bIsTempChanged());
    EXPECT_EQ(show.uGetFlag(6), 1u);
    EXPECT_EQ(show.uGetFlag(25), 0u);
    EXPECT_EQ(show.uGetFlag(12), 0u);
}

} // namespace
