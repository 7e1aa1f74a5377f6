// Saving a project in a new folder: which job files follow it and under
// which names, the design files with the one question about unused ones,
// the design results, and what the forced copy leaves out.
#include "app/tests/PackageFilesSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/KapDocSaveNewFolder.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

class KapDocSaveNewFolderTest : public PackageDriverTest
{
protected:
    void SetUp() override
    {
        PackageDriverTest::SetUp();
        for (const char* psz : {"House.kqv", "House.pdf", "House2.pdf", "notes.txt", "House.__#", "House.__#2",
                                "House.$$$", "House.kqp", "BrelDB_KAP.ini", "U1.zqi", "U2.zqp", "tmp/U1.DAT"})
            WriteHostFile(DrivePath(std::string("c/jobs/House/") + psz), std::string("old ") + psz);
        WriteHostFile(DrivePath("c/jobs/House/general.zqi"), "[General]\r\nA=1\r\n");
        fs::create_directories(DrivePath("c/jobs/villa"));
        m_doc.SetPathName("C:\\jobs\\House\\House.kqv", FALSE);
        m_doc.m_asString.SetSize(15);
        m_doc.m_asString[4] = "House";
        m_doc.m_asString[11] = "House";
        m_doc.m_asString[5] = "House";
        m_truss.vSetTextField(19, "House");
        m_truss.vSetTextField(18, "House");
        m_doc.pGetTrussAr()->Add(&m_truss);
    }
    void TearDown() override
    {
        m_doc.vUnlockProjectFile(m_doc.GetPathName());
        m_doc.pGetTrussAr()->RemoveAll();
        PackageDriverTest::TearDown();
    }
    // The new folder's files (lower case, "tmp/" before those of the result
    // folder), leaving out the primary lock mark of the new project.
    std::set<std::string> NewFiles() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(DrivePath("c/jobs/villa")))
        {
            if (!e.is_regular_file())
                continue;
            std::string name = fs::relative(e.path(), DrivePath("c/jobs/villa")).generic_string();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            if (name != "villa.__#")
                names.insert(name);
        }
        return names;
    }
    static std::string Text(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    CRSaveInNewFolderRequest Request(bool bCopy, bool bForced) const
    {
        CRSaveInNewFolderRequest request;
        request.strProjectName = "Villa";
        request.strFolder = "C:\\jobs\\villa";
        request.bCopyDesignFiles = bCopy;
        request.bForced = bForced;
        return request;
    }
    CKapDoc m_doc;
    CRTruss m_truss;
};

TEST_F(KapDocSaveNewFolderTest, JobFilesFollowUnderTheNewNameAndDesignFilesAfterOneQuestion)
{
    CKvTestDriver::AnswerMessageBox("There are truss files on disk that are not used in the project", IDYES);
    m_doc.vSaveInNewFolder(Request(true, false));

    EXPECT_EQ(m_doc.GetPathName().CompareNoCase("C:\\jobs\\villa\\villa.kqv"), 0) << m_doc.GetPathName();
    const std::set<std::string> expected {"villa.kqv", "villa.pdf",   "house2.pdf",  "notes.txt",    "villa.__#2",
                                          "general.zqi", "u1.zqi",    "u2.zqp",      "tmp/u1.dat"};
    EXPECT_EQ(NewFiles(), expected);
    // The new folder holds a package of the project as it is now; the old
    // folder's package is older and stays behind.
    for (const auto& e : fs::directory_iterator(DrivePath("c/jobs/villa")))
        if (e.path().extension() == ".kqv")
        {
            EXPECT_EQ(Text(e.path()).substr(0, 2), "PK");
            EXPECT_NE(Text(e.path()).find("villa.kqp"), std::string::npos);
        }
    EXPECT_EQ(m_doc.m_asString[4], CString("Villa"));
    EXPECT_EQ(m_doc.m_asString[11], CString("Villa"));
    EXPECT_EQ(m_doc.m_asString[5], CString("House"));
    EXPECT_EQ(m_truss.GetTextField(19), CString("Villa"));
    EXPECT_EQ(m_truss.GetTextField(18), CString("House"));
    EXPECT_EQ(iGetProfileInt("Status", "CopyStelmark", -1, CKapApp::strGetIniPath(TRUE)), 1);
    EXPECT_FALSE(g_bSkipQuoteExport);
    // The old folder is left as it was.
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/House/House.kqp")));
}

TEST_F(KapDocSaveNewFolderTest, AForcedCopyLeavesTheResultsAndTheRememberedChoiceAlone)
{
    CKvTestDriver::AnswerMessageBox("There are truss files on disk that are not used in the project", IDNO);
    m_doc.vSaveInNewFolder(Request(true, true));
    const std::set<std::string> expected {"villa.kqv", "villa.pdf", "house2.pdf", "notes.txt", "villa.__#2",
                                          "general.zqi"};
    EXPECT_EQ(NewFiles(), expected);
    EXPECT_NE(Text(DrivePath("c/jobs/villa/general.zqi")).find("A=1"), std::string::npos);
    EXPECT_EQ(iGetProfileInt("Status", "CopyStelmark", -1, CKapApp::strGetIniPath(TRUE)), -1);
}

TEST_F(KapDocSaveNewFolderTest, AFolderThatCannotTakeThePackageIsReportedAndNothingMoves)
{
    CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);
    CRSaveInNewFolderRequest request = Request(false, false);
    request.strFolder = "C:\\jobs\\no such folder";
    m_doc.vSaveInNewFolder(request);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(m_doc.GetPathName(), CString("C:\\jobs\\House\\House.kqv"));
    EXPECT_EQ(m_doc.m_asString[4], CString("House"));
    EXPECT_EQ(m_truss.GetTextField(19), CString("House"));
    EXPECT_TRUE(NewFiles().empty());
}

TEST_F(KapDocSaveNewFolderTest, WithoutTheDesignFilesOnlyTheJobFilesMove)
{
    m_doc.vSaveInNewFolder(Request(false, false));
    // The common design file is only the stamp of the save.
    const std::set<std::string> expected {"villa.kqv", "villa.pdf", "house2.pdf", "notes.txt", "villa.__#2",
                                          "general.zqi"};
    EXPECT_EQ(NewFiles(), expected);
    EXPECT_EQ(iGetProfileInt("Status", "CopyStelmark", -1, CKapApp::strGetIniPath(TRUE)), 0);
}

// A project linked to its archive is offered to be archived before it
// moves; on Yes the old project goes into its archive as it was, and the
// project in its new folder is linked to no archive.
TEST_F(KapDocSaveNewFolderTest, ALinkedProjectIsRearchivedFromItsOldFolderOnlyWhenTheUserSaysYes)
{
    bWriteProfileString("OpenArchive", "AutoArchiveOnClose", "2", CKapApp::strGetIniPath(TRUE));
    fs::create_directories(DrivePath("c/archive"));
    for (const int nAnswer : {IDNO, IDYES})
    {
        SCOPED_TRACE(nAnswer == IDYES ? "yes" : "no");
        fs::remove_all(DrivePath("c/jobs/villa"));
        fs::create_directories(DrivePath("c/jobs/villa"));
        fs::remove(DrivePath("c/archive/House.kqz"));
        m_doc.SetPathName("C:\\jobs\\House\\House.kqv", FALSE);
        m_doc.vSetArchiveLink("C:\\archive\\House.kqz");
        CKvTestDriver::AnswerMessageBox("Would you like to rearchive the project 'C:\\jobs\\House'?", nAnswer);
        if (nAnswer == IDYES)
            CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\archive\\House.kqz'", IDOK);
        m_doc.vSaveInNewFolder(Request(false, false));
        CStringArray aEntries;
        EXPECT_EQ(bListArchive("C:\\archive\\House.kqz", aEntries) != FALSE, nAnswer == IDYES);
        std::set<std::string> entries;
        for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
            entries.insert(std::string(aEntries[i]));
        if (nAnswer == IDYES)
        {
            // The old project as it was, under its old names.
            EXPECT_EQ(entries.count("House.kqv"), 1u);
            EXPECT_EQ(entries.count("House.pdf"), 1u);
            EXPECT_EQ(entries.count("villa.kqv"), 0u);
        }
        EXPECT_FALSE(m_doc.bArchiveLinked);
        EXPECT_TRUE(m_doc.strArchivePath.IsEmpty());
        EXPECT_EQ(m_doc.GetPathName().CompareNoCase("C:\\jobs\\villa\\villa.kqv"), 0);
        for (const std::string& str : CKvTestDriver::Unexpected())
            ADD_FAILURE() << str;
    }
}

} // namespace
