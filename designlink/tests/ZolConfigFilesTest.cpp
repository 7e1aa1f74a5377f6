// The hip definition files, the client file sets, project design-file values
// and the short-name test.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "designlink/TypeSubTypes.h"
#include "designlink/ZolConfigFiles.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// The forced document is what the calls without a document argument work on, so a test steers them
// by changing m_doc, for instance its design code or job folder.
class ZolConfigFilesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        // These two files fix where the lookups go: System names c:\sys, where the tests put their
        // hip definition and code files, and the INI entry names the STELMARK.INI that holds the
        // client file sets.
        WriteHostFile(DrivePath("c/settings/KapViewerSetup.ini"), "[Directories]\r\nSystem=c:\\sys\r\n");
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
        // Code 3 goes with the UK names used below, such as the section DESIGN_UK and the file
        // code_UK.int.
        m_doc.eDesignCode = 3;
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The forced pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture goes away.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(ZolConfigFilesTest, TheFirstHipFileDefiningTheSectionAnswersTheWebCount)
{
    // H1 and H2 stand in both files with different webs, so the results show which file answered.
    // With 6 webs H1 gives 3, from Web_3 in hipdef02.dat; hipdef01.dat would have given 5.
    WriteHostFile(DrivePath("c/sys/hipdef02.dat"), "[H1]\r\nMin=1\r\nWeb_1=W1\r\nWeb_3=W3\r\n[H2]\r\nMin=1\r\nWeb_1=A\r\n");
    WriteHostFile(DrivePath("c/sys/hipdef01.dat"),
                  "[H1]\r\nMin=1\r\nWeb_5=X5\r\n[H2]\r\nMin=1\r\nWeb_2=B2\r\n[H3]\r\nMin=1\r\nWeb_2=C2\r\n");
    // The answer is the highest web number defined at or below nWebs, not the number of entries:
    // H1 has two entries in hipdef02.dat, yet 4 webs give 3 and 2 webs give 1. H3 stands only in
    // hipdef01.dat and is still found, and an unknown section gives 0.
    const struct
    {
        const char* pszSection;
        int nWebs, nExpected;
    } cases[] = {{"H1", 4, 3}, {"H1", 2, 1}, {"H1", 0, 0}, {"H1", 6, 3}, {"H2", 2, 1}, {"H3", 3, 2}, {"None", 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(nGetHipDefWebCount(c.pszSection, c.nWebs), c.nExpected) << c.pszSection << " " << c.nWebs;
    // Unlike the count, a name does not stop at the first file with the section: H2 in
    // hipdef02.dat has no Web_2, so hipdef01.dat supplies it. The number must match exactly, so H1
    // with 4 is empty although Web_3 exists.
    EXPECT_EQ(strGetHipDefWeb("H2", 2), CString("B2")) << "the web name is looked for in both files";
    EXPECT_EQ(strGetHipDefWeb("H1", 3), CString("W3"));
    EXPECT_EQ(strGetHipDefWeb("H1", 4), CString());
}

TEST_F(ZolConfigFilesTest, ASystemFolderBurstLooksForAMissingHipFileOnce)
{
    {
        CSystemFolderBurst burst;
        // This first lookup must come before the file is written, because it is what makes the
        // burst remember that the file is missing.
        EXPECT_EQ(GetHipWebTypeText("H1", 3), CString());
        WriteHostFile(DrivePath("c/sys/hipdef01.dat"), "[H1]\r\nMin=1\r\nWeb_2=W2\r\n");
        EXPECT_EQ(GetHipWebTypeText("H1", 3), CString()) << "made from outside during the burst";
    }
    // The closed scope has ended the burst, so the file is looked for again. Web 3 is not defined,
    // and the text of the next lower one, Web_2, is taken.
    EXPECT_EQ(GetHipWebTypeText("H1", 3), CString("W2"));
    CSystemFolderBurst burst;
    EXPECT_EQ(GetHipWebTypeText("H1", 3), CString("W2")) << "a file that is there is read in a burst";
}

TEST_F(ZolConfigFilesTest, ASystemFolderBurstReadsAHipSeriesWebTextOnce)
{
    WriteHostFile(DrivePath("c/sys/hipdef01.dat"), "[H1]\r\nMin=1\r\nWeb_2=W2\r\n");
    {
        CSystemFolderBurst burst;
        EXPECT_EQ(GetHipWebTypeText("H1", 3), CString("W2"));
        // The rewritten file has only Web_3, so an answer of W2 inside the burst can only come
        // from the text kept by the first read; W3 after the scope proves a fresh read.
        WriteHostFile(DrivePath("c/sys/hipdef01.dat"), "[H1]\r\nMin=1\r\nWeb_3=W3\r\n");
        EXPECT_EQ(GetHipWebTypeText("H1", 3), CString("W2")) << "changed from outside during the burst";
    }
    EXPECT_EQ(GetHipWebTypeText("H1", 3), CString("W3"));
}

TEST_F(ZolConfigFilesTest, ClientFileSetsOfTheDesignCode)
{
    // With ClientINI=2 the sets are read from STELMARK.INI itself. The answer is the number in the
    // section name, so NORTH finds FILES_UK_2 whatever the case, and an unknown name gives -1.
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zol\\sys\r\n[DESIGN_UK]\r\nClientINI=2\r\n"
                                                   "MaxRegCfg=2\r\n[FILES_UK_1]\r\nName=Standard\r\n"
                                                   "[FILES_UK_2]\r\nName=North\r\n");
    EXPECT_EQ(strGetClientIniPath(), CString("C:\\zol\\STELMARK.INI"));
    EXPECT_EQ(nFindClientConfig("NORTH"), 2);
    EXPECT_EQ(nFindClientConfig("South"), -1);

    // With ClientINI=1 the sets move to CLIENT.INI in the ZOL2 folder. That file does not exist
    // yet, so the first search finds nothing; once it is written the same search gives 1.
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zol\\sys\r\n[DESIGN_UK]\r\nClientINI=1\r\n");
    EXPECT_EQ(strGetClientIniPath(), CString("c:\\zol\\sys\\CLIENT.INI"));
    EXPECT_EQ(nFindClientConfig("Standard"), -1) << "no sets in the client file";
    WriteHostFile(DrivePath("c/zol/sys/CLIENT.INI"), "[DESIGN_UK]\r\nMaxRegCfg=1\r\n[FILES_UK_1]\r\nName=Standard\r\n");
    EXPECT_EQ(nFindClientConfig("standard"), 1);

    // An explicit ClientIniPath wins over the path built from ZOL2.
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"),
                  "[ENV]\r\nZOL2=c:\\zol\\sys\r\n[DESIGN_UK]\r\nClientINI=1\r\nClientIniPath=c:\\cl\\my.ini\r\n");
    EXPECT_EQ(strGetClientIniPath(), CString("c:\\cl\\my.ini"));
}

TEST_F(ZolConfigFilesTest, SmallNameRules)
{
    EXPECT_EQ(strGetTmpDatPath("c:\\job\\", "T12"), CString("c:\\job\\tmp\\T12.dat"));
    // Eight characters are the longest name allowed and an empty name passes; the nine letters
    // below fail on length alone, the others on a dot, a blank, a wildcard or a backslash.
    for (const char* pszGood : {"", "T12-a", "ABCDEFGH"})
        EXPECT_TRUE(bIsValidShortName(pszGood)) << pszGood;
    for (const char* pszBad : {"ABCDEFGHI", "T1.2", "a b", "x*", "a\\b", "q?"})
        EXPECT_FALSE(bIsValidShortName(pszBad)) << pszBad;
    // The value of 100 characters is there to show the limit: it comes back cut to 79. T8 has no
    // file and reads as empty.
    WriteHostFile(DrivePath("c/job/T7.zqi"), "[Dim]\r\nState=2\r\nLong=" + std::string(100, 'x') + "\r\n");
    m_doc.m_strJobFolder = "c:\\job\\";
    EXPECT_EQ(strReadZqiString("T7", "Dim", "State"), CString("2"));
    EXPECT_EQ(strReadZqiString("T7", "Dim", "Long").GetLength(), 79);
    EXPECT_EQ(strReadZqiString("T8", "Dim", "State"), CString());
}
// Under the UK code a trailing lower-case "b" is a suffix, not part of the
// number; an upper-case "B" stays, and no other code strips anything.
TEST_F(ZolConfigFilesTest, OnlyTheUKCodeStripsALowerCaseBSuffix)
{
    struct Case
    {
        short nCode;
        const char* pszText;
        const char* pszExpected;
    };
    // A text that is nothing but the suffix becomes empty, and an empty text stays so.
    const Case aCases[] = {
        {3, "T12b", "T12"}, {3, "T12B", "T12B"}, {3, "b", ""}, {3, "", ""}, {0, "T12b", "T12b"}, {102, "T12b", "T12b"},
    };
    for (const Case& c : aCases) {
        m_doc.eDesignCode = c.nCode;
        EXPECT_EQ(strStripUKSuffix(c.pszText), CString(c.pszExpected)) << c.nCode << " " << c.pszText;
    }
    m_doc.eDesignCode = 3;
}

TEST_F(ZolConfigFilesTest, SplicePinsTheDesignCodeDoesNotAllowAreReset)
{
    WriteHostFile(DrivePath("c/sys/code_UK.int"), "[SplicePin]\r\nTypes=2,4\r\nDefault=4\r\n");
    const struct
    {
        const char* pszName;
        bool bFromTemplate;
        // The sign of a truss type does not count in the check: -4 stays because 4 is allowed.
        // Project and truss are judged apart, so a project type of 3 falls to 0 while the truss
        // keeps its 2. For a template the truss type is left alone, even a 3 that the code lacks.
        short nProject, nTruss, nProjectAfter, nTrussAfter;
    } cases[] = {
        {"an allowed project type and a negative allowed truss type stay", false, 2, -4, 2, -4},
        {"a truss type the code lacks is cleared", false, 2, 3, 2, 0},
        {"a project type the code lacks becomes 0 for a project", false, 3, 2, 0, 2},
        {"a project type the code lacks becomes the default for a template", true, 3, 3, 4, 3},
        {"a truss without splice pins keeps its 0", false, 2, 0, 2, 0},
    };
    for (const auto& c : cases)
    {
        // A new document for each case keeps the trusses and settings of one case out of the next.
        CKapDoc doc;
        doc.eDesignCode = 3;
        vSetForcedDoc(&doc);
        doc.vSetCommonInt(212, c.nProject);
        CRTruss* pTruss = pAddTestTruss(&doc, "T1", 0, 0, CGPoint(0, 0, 0), CGPoint(0, 6000, 0));
        pTruss->m_nSetting212 = c.nTruss;
        vValidateSplicePins(&doc, c.bFromTemplate);
        EXPECT_EQ(doc.nGetCommonInt(212), c.nProjectAfter) << c.pszName;
        EXPECT_EQ(pTruss->m_nSetting212, c.nTrussAfter) << c.pszName;
        // The local document ends with this pass of the loop, so the fixture's document is forced
        // again first.
        vSetForcedDoc(&m_doc);
    }

    // The code file is replaced by one without a SplicePin section. The allowed list is then
    // empty, and the type 4 that passed before is reset in both places.
    WriteHostFile(DrivePath("c/sys/code_UK.int"), "[ZOL]\r\nCodeNr=3\r\n");
    CKapDoc doc;
    doc.eDesignCode = 3;
    vSetForcedDoc(&doc);
    doc.vSetCommonInt(212, 4);
    CRTruss* pTruss = pAddTestTruss(&doc, "T1", 0, 0, CGPoint(0, 0, 0), CGPoint(0, 6000, 0));
    pTruss->m_nSetting212 = 4;
    vValidateSplicePins(&doc, false);
    EXPECT_EQ(doc.nGetCommonInt(212), 0) << "a code without splice-pin types allows none";
    EXPECT_EQ(pTruss->m_nSetting212, 0);
    vSetForcedDoc(&m_doc);
}
} // namespace
