#include "project/tests/SystemFolderTest.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxTempl.h"
#include "project/DesignCodeFile.h"
#include "runtime/SettingsFiles.h"

#include <string>

namespace
{
class DesignCodeFileTest : public SystemFolderTest
{
};
} // namespace

TEST_F(DesignCodeFileTest, ReadersFollowTheActiveCode)
{
    vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\n");
    vWriteSystemFile("code_SA.int", "[ZOL]\nCodeNr=15\nSteel=1\n[Code]\nManLoadActive=2\nWindOnOverhangActive=1\n"
                                    "WindOnOverhangDefault=3\n[BuildingDimensions]\nShow=1\nType=2\n"
                                    "[SplicePin]\nTypes=4, 7,x,12\n[Durations]\nSnow=5\n");
    EXPECT_FALSE(bCodeIsSteel()) << "no document, no code file";
    CKapDoc doc;
    doc.eDesignCode = 15;
    vSetForcedDoc(&doc);
    EXPECT_TRUE(bCodeIsSteel());
    EXPECT_TRUE(bCodeHasManLoad());
    EXPECT_FALSE(bCodeHasDeadUplift());
    EXPECT_EQ(nCodeWindOnOverhangDefault(), 3);
    EXPECT_TRUE(bCodeShowsBuildingDimensions());
    EXPECT_FALSE(bCodeHasFullBuildingDimensions());
    EXPECT_EQ(nGetCodeBuildingTypeDefault(), -1);
    EXPECT_EQ(nGetCodeSnowDuration(), 5);
    EXPECT_EQ(nGetCodeWindDuration(), -1);
    CArray<int, int> aPins;
    aPins.Add(1);
    vGetCodeSplicePinTypes(aPins);
    ASSERT_EQ(aPins.GetSize(), 5);
    EXPECT_EQ(aPins[1], 4);
    EXPECT_EQ(aPins[2], 7);
    EXPECT_EQ(aPins[3], 0);
    EXPECT_EQ(aPins[4], 12);

    doc.eDesignCode = 3;
    EXPECT_FALSE(bCodeIsSteel()) << "read again for the code now held";
    EXPECT_EQ(nCodeWindOnOverhangDefault(), 0);
    vWriteSystemFile("code_UK.int", "[ZOL]\nCodeNr=3\nCode=UKX\nSteel=1\n");
    EXPECT_TRUE(bCodeIsSteel()) << "nothing is cached";
    vSetForcedDoc(nullptr);
}

TEST_F(DesignCodeFileTest, DesignProgramFolders)
{
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\nZOL2=c:\\zol\\sys;c:\\other\nZOL3=c:\\zol\\job\\\n"
                                                   "ZOL3UKX=c:\\zol\\ukjob\n");
    vWriteSystemFile("code_UK.int", "[ZOL]\nCode=UKX\n");
    CKapDoc doc;
    doc.eDesignCode = 3;
    vSetForcedDoc(&doc);
    CString strFolder;
    EXPECT_TRUE(bGetZolJobFolder(strFolder));
    EXPECT_EQ(strFolder, CString("c:\\zol\\ukjob\\"));
    EXPECT_TRUE(bGetZolSystemFolder(strFolder));
    EXPECT_EQ(strFolder, CString("c:\\zol\\sys\\")) << "no folder of the code: the plain one";
    EXPECT_TRUE(bGetZolBaseSystemFolder(strFolder));
    EXPECT_EQ(strFolder, CString("c:\\zol\\sys\\"));
    vSetForcedDoc(nullptr);
}
