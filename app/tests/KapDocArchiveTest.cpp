// "Save as archive file": the saved job folder goes into the linked archive,
// into a new archive the project is linked to, or into a separate copy the
// user names.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* kLinkQuestion = "Would you like the project to be linked to the archive file";

class KapDocArchiveTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        Setting("Directories", "Project", "C:\\jobs");
        Setting("Directories", "Archive", "C:\\archive");
        Setting("Directories", "ArchiveDump", "C:\\dump");
        WriteHostFile(DrivePath("c/jobs/House/general.zqi"), "[General]\r\n");
        WriteHostFile(DrivePath("c/jobs/House/T1.zqp"), "truss");
        // The dump folder is created here but the archive folder is not, although both are in the
        // settings. The cancel test needs both: fs::is_empty fails on a missing folder, and a
        // c/archive that turns up later was made by the command.
        fs::create_directories(DrivePath("c/dump"));
        m_doc.SetPathName("C:\\jobs\\House\\House.kqp", FALSE);
    }
    void TearDown() override
    {
        // m_doc is a fixture member and is destroyed after TearDown, so the forced document is
        // cleared before it can point to a dead object.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    static void Setting(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        bWriteProfileString(pszSection, pszKey, pszValue, CKapApp::strGetIniPath(TRUE));
    }
    // The names an archive holds, unpacked into a scratch folder.
    std::set<std::string> Contents(const CString& strArchive)
    {
        // Each call unpacks into a folder of its own, so files left from an earlier archive cannot
        // count as contents of this one.
        const std::string strScratch = "c/scratch" + std::to_string(++m_nScratch);
        fs::create_directories(DrivePath(strScratch));
        // Dropping the first two characters turns c/scratch1 into scratch1, which gives
        // C:\scratch1, the same folder as seen by the document.
        EXPECT_EQ(nUnzipArchive(strArchive, CString("C:\\") + strScratch.substr(2).c_str(), 1), 0) << strArchive;
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(DrivePath(strScratch)))
            if (e.is_regular_file())
                names.insert(fs::relative(e.path(), DrivePath(strScratch)).generic_string());
        return names;
    }
    static void ChooseFile(const char* pszName)
    {
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [pszName](CKvDialogScript& s) {
            s.SetText(1152, pszName);
            s.Ok();
        });
    }
    CKapDoc m_doc;
    int m_nScratch = 0;
};

TEST_F(KapDocArchiveTest, YesLinksTheProjectToANewArchiveInTheArchiveFolder)
{
    CKvTestDriver::AnswerMessageBox(kLinkQuestion, IDYES);
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\archive\\House.kqz'", IDOK);
    m_doc.OnFileSaveArchive();
    EXPECT_EQ(m_doc.bArchiveLinked, 1);
    EXPECT_EQ(m_doc.strArchivePath, CString("C:\\archive\\House.kqz"));
    EXPECT_EQ(Contents("C:\\archive\\House.kqz").count("T1.zqp"), 1u);

    // Linked now: written back to the same archive without the question.
    WriteHostFile(DrivePath("c/jobs/House/T2.zqp"), "second truss");
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\archive\\House.kqz'", IDOK);
    m_doc.OnFileSaveArchive();
    // T2.zqp was written after the first save, so finding it shows that the linked archive was
    // refreshed.
    EXPECT_EQ(Contents("C:\\archive\\House.kqz").count("T2.zqp"), 1u);
    EXPECT_EQ(m_doc.strArchivePath, CString("C:\\archive\\House.kqz"));
}

TEST_F(KapDocArchiveTest, NoWritesASeparateArchiveUnderTheChosenName)
{
    // A name without an extension gets .kqz, while .kqz and an upper-case .ZIP are kept as typed.
    const struct
    {
        const char* pszTyped;
        const char* pszWritten;
    } cases[] = {{"Copy", "C:\\dump\\Copy.kqz"}, {"Old.ZIP", "C:\\dump\\Old.ZIP"}, {"Kept.kqz", "C:\\dump\\Kept.kqz"}};
    for (const auto& c : cases) {
        CKvTestDriver::AnswerMessageBox(kLinkQuestion, IDNO);
        ChooseFile(c.pszTyped);
        CKvTestDriver::AnswerMessageBox(CString("The project has been archived in '") + c.pszWritten + "'", IDOK);
        m_doc.OnFileSaveArchive();
        EXPECT_EQ(Contents(c.pszWritten).count("T1.zqp"), 1u) << c.pszTyped;
        // The link must stay off, or the next round would skip the question it has an answer for.
        EXPECT_EQ(m_doc.bArchiveLinked, 0) << c.pszTyped;
    }
    EXPECT_FALSE(fs::exists(DrivePath("c/archive/House.kqz")));

    // The folder chosen last is where the next dialog starts.
    fs::create_directories(DrivePath("c/elsewhere"));
    CKvTestDriver::AnswerMessageBox(kLinkQuestion, IDNO);
    ChooseFile("C:\\elsewhere\\Far");
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\elsewhere\\Far.kqz'", IDOK);
    m_doc.OnFileSaveArchive();
    EXPECT_EQ(strGetProfileString("Directories", "ArchiveDump", "", CKapApp::strGetIniPath(TRUE)),
              CString("C:\\elsewhere"));
}

TEST_F(KapDocArchiveTest, CancellingTheFileDialogArchivesNothing)
{
    CKvTestDriver::AnswerMessageBox(kLinkQuestion, IDNO);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    m_doc.OnFileSaveArchive();
    EXPECT_TRUE(fs::is_empty(DrivePath("c/dump")));
    EXPECT_FALSE(fs::exists(DrivePath("c/archive")));
    EXPECT_EQ(m_doc.bArchiveLinked, 0);
}

} // namespace
