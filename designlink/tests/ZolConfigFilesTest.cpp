// The hip definition files, the client file sets, project design-file values
// and the short-name test.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "designlink/ZolConfigFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class ZolConfigFilesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        WriteHostFile(DrivePath("c/settings/KapViewerSetup.ini"), "[Directories]\r\nSystem=c:\\sys\r\n");
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
        m_doc.eDesignCode = 3;
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(ZolConfigFilesTest, TheFirstHipFileDefiningTheSectionAnswersTheWebCount)
{
    WriteHostFile(DrivePath("c/sys/hipdef02.dat"), "[H1]\r\nMin=1\r\nWeb_1=W1\r\nWeb_3=W3\r\n[H2]\r\nMin=1\r\nWeb_1=A\r\n");
    WriteHostFile(DrivePath("c/sys/hipdef01.dat"),
                  "[H1]\r\nMin=1\r\nWeb_5=X5\r\n[H2]\r\nMin=1\r\nWeb_2=B2\r\n[H3]\r\nMin=1\r\nWeb_2=C2\r\n");
    const struct
    {
        const char* pszSection;
        int nWebs, nExpected;
    } cases[] = {{"H1", 4, 3}, {"H1", 2, 1}, {"H1", 0, 0}, {"H1", 6, 3}, {"H2", 2, 1}, {"H3", 3, 2}, {"None", 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(nGetHipDefWebCount(c.pszSection, c.nWebs), c.nExpected) << c.pszSection << " " << c.nWebs;
    EXPECT_EQ(strGetHipDefWeb("H2", 2), CString("B2")) << "the web name is looked for in both files";
    EXPECT_EQ(strGetHipDefWeb("H1", 3), CString("W3"));
    EXPECT_EQ(strGetHipDefWeb("H1", 4), CString());
}

TEST_F(ZolConfigFilesTest, ClientFileSetsOfTheDesignCode)
{
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zol\\sys\r\n[DESIGN_UK]\r\nClientINI=2\r\n"
                                                   "MaxRegCfg=2\r\n[FILES_UK_1]\r\nName=Standard\r\n"
                                                   "[FILES_UK_2]\r\nName=North\r\n");
    EXPECT_EQ(strGetClientIniPath(), CString("C:\\zol\\STELMARK.INI"));
    EXPECT_EQ(nFindClientConfig("NORTH"), 2);
    EXPECT_EQ(nFindClientConfig("South"), -1);

    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zol\\sys\r\n[DESIGN_UK]\r\nClientINI=1\r\n");
    EXPECT_EQ(strGetClientIniPath(), CString("c:\\zol\\sys\\CLIENT.INI"));
    EXPECT_EQ(nFindClientConfig("Standard"), -1) << "no sets in the client file";
    WriteHostFile(DrivePath("c/zol/sys/CLIENT.INI"), "[DESIGN_UK]\r\nMaxRegCfg=1\r\n[FILES_UK_1]\r\nName=Standard\r\n");
    EXPECT_EQ(nFindClientConfig("standard"), 1);

    WriteHostFile(DrivePath("c/zol/STELMARK.INI"),
                  "[ENV]\r\nZOL2=c:\\zol\\sys\r\n[DESIGN_UK]\r\nClientINI=1\r\nClientIniPath=c:\\cl\\my.ini\r\n");
    EXPECT_EQ(strGetClientIniPath(), CString("c:\\cl\\my.ini"));
}

TEST_F(ZolConfigFilesTest, SmallNameRules)
{
    EXPECT_EQ(strGetTmpDatPath("c:\\job\\", "T12"), CString("c:\\job\\tmp\\T12.dat"));
    for (const char* pszGood : {"", "T12-a", "ABCDEFGH"})
        EXPECT_TRUE(bIsValidShortName(pszGood)) << pszGood;
    for (const char* pszBad : {"ABCDEFGHI", "T1.2", "a b", "x*", "a\\b", "q?"})
        EXPECT_FALSE(bIsValidShortName(pszBad)) << pszBad;
    WriteHostFile(DrivePath("c/job/T7.zqi"), "[Dim]\r\nState=2\r\nLong=" + std::string(100, 'x') + "\r\n");
    m_doc.m_strJobFolder = "c:\\job\\";
    EXPECT_EQ(strReadZqiString("T7", "Dim", "State"), CString("2"));
    EXPECT_EQ(strReadZqiString("T7", "Dim", "Long").GetLength(), 79);
    EXPECT_EQ(strReadZqiString("T8", "Dim", "State"), CString());
}
} // namespace
