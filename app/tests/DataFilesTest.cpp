// Where the truss design program's timber, profile and material lists are
// found, and the small file helpers that go with them.
#include <gtest/gtest.h>

#include "app/DataFileHelpers.h"
#include "app/KapDoc.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>

namespace
{
// Writes small settings files onto the test drives and checks which data file path the document
// gives for each kind, then checks the path and section helpers on their own. The settings form a
// chain: KapViewer.ini names STELMARK.INI, which gives the list folder and leads on to client.ini.
// The document is registered as the forced one only between SetUp and TearDown.
class DataFilesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                      "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n[Directories]\r\nSystem=C:\\sys\\\r\n");
        WriteHostFile(DrivePath("c/zol/STELMARK.INI"),
                      "[ENV]\r\nZOL2=c:\\zolsys\r\n[FILES_UK]\r\nTimber=7\r\n[DESIGN_UK]\r\nClientINI=1\r\n"
                      "ClientIniPath=c:\\zol\\client.ini\r\n");
        WriteHostFile(DrivePath("c/zol/client.ini"), "[FILES_UK_3]\r\nProfiles=12\r\n");
        m_doc.eDesignCode = 3;
        m_doc.m_strJobFolder = "c:\\job";
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // Cleared while m_doc still exists, since the member is destroyed only after TearDown.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};
} // namespace

TEST_F(DataFilesTest, DataFilesComeFromTheProjectOrTheDesignProgram)
{
    // This file stays in place for every row, so the second row shows that 227 at 1 passes over a
    // list present in the job folder.
    WriteHostFile(DrivePath("c/job/VIRK.dat"), "x");
    struct SCase
    {
        int n227;
        int n79;
        int nKind;
        const char* pszPath;
    };
    // Timber=7 becomes VIRKUK07. Profiles fall back to 01 while 79 is 0; at 3 the number is 12,
    // from [FILES_UK_3] in client.ini. Kind 4 yields an empty path.
    const SCase aCases[] = {
        {0, 0, 0, "c:\\job\\VIRK.dat"},
        {1, 0, 0, "c:\\zolsys\\VIRKUK07.DAT"},
        {0, 0, 1, "c:\\zolsys\\ProfUK01.DAT"},
        {0, 3, 1, "c:\\zolsys\\ProfUK12.DAT"},
        {0, 0, 2, "c:\\zolsys\\PrType.dat"},
        {0, 0, 3, "c:\\zolsys\\Prmtrl01.DAT"},
        {0, 0, 4, ""},
    };
    for (const SCase& c : aCases)
    {
        m_doc.pGetCommon()->vSetInt(227, c.n227);
        m_doc.pGetCommon()->vSetInt(79, c.n79);
        EXPECT_EQ(std::string(m_doc.strGetDataFile(c.nKind)), c.pszPath) << c.nKind << " " << c.n227 << " " << c.n79;
    }
}

TEST_F(DataFilesTest, FileHelpers)
{
    // The dot in the folder name must not count as an extension.
    EXPECT_EQ(std::string(strGetDotExtension("c:\\a.b\\name.zqi")), ".zqi");
    EXPECT_EQ(std::string(strGetDotExtension("c:\\a.b\\name")), "");
    CString strPath = "c:\\job\\name.zqi";
    EXPECT_TRUE(vRemoveFileSpec(strPath));
    EXPECT_EQ(std::string(strPath), "c:\\job");
    EXPECT_TRUE(vRemoveFileSpec(strPath));
    EXPECT_EQ(std::string(strPath), "c:\\");
    // At the drive root nothing is left to strip, so the result is false.
    EXPECT_FALSE(vRemoveFileSpec(strPath));

    // Empty here means a section without a name: [] goes together with its y=2. The rewrite also
    // drops blank lines and joins lines with CRLF, leaving none at the end.
    WriteHostFile(DrivePath("c/job/a.zqi"), "[A]\nx=1\n[]\ny=2\n[B]\n\nz=3\n");
    vRemoveEmptySections("c:\\job\\a.zqi");
    EXPECT_EQ(ReadHostFile(DrivePath("c/job/a.zqi")), "[A]\r\nx=1\r\n[B]\r\nz=3");
    WriteHostFile(DrivePath("c/job/b.zqi"), "[A]\n\nx=1\n");
    vRemoveEmptySections("c:\\job\\b.zqi");
    EXPECT_EQ(ReadHostFile(DrivePath("c/job/b.zqi")), "[A]\n\nx=1\n") << "nothing to remove, nothing rewritten";
}
