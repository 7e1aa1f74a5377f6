// Numbered backups before a save: older copies move one generation back,
// the oldest kept one goes, and the file itself always stays where it is.
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxException.h"
#include "runtime/tests/DriverTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the two backup routines of CMainFrame on real files in a job folder and compares the folder
// with what is expected. The files hold their own old names or a short word, so a moved copy can
// be told from one that stayed. vRotateBackups renames the file itself to .bak and leaves its
// place free, while vMakeNumberedBackup copies it and keeps it. The number of generations is set
// on the frame directly or goes through the program settings.
class MainFrameBackupTest : public RuntimeDriverTest
{
protected:
    // Reads the current settings first, so that writing them back changes the number of
    // generations alone.
    void Generations(int n)
    {
        CRLocalCacheSettings settings;
        m_frame.vGetProgramSettings(settings);
        settings.nGenerations = n;
        m_frame.vSetProgramSettings(settings);
    }
    // Every file of the job folder with what it holds.
    std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(DrivePath("c/jobs")))
        {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] =
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return files;
    }
    CMainFrame m_frame;
};

TEST_F(MainFrameBackupTest, BeforeAReplaceTheFileItselfBecomesTheNewestCopy)
{
    for (const char* psz : {"x.kqp", "x.bak", "x.1.bak", "x.2.bak", "x.3.bak", "x.old.bak"})
        WriteHostFile(DrivePath(std::string("c/jobs/") + psz), std::string("was ") + psz);
    // Three generations means x.1.bak to x.3.bak beside x.bak, four copies in all. The old x.3.bak
    // is overwritten by x.2.bak, and x.old.bak has no number and stays out of the shifting.
    m_frame.m_nGenerations = 3;
    m_frame.vRotateBackups("C:\\jobs\\x.kqp");
    const std::map<std::string, std::string> expected {{"x.bak", "was x.kqp"},   {"x.1.bak", "was x.bak"},
                                                       {"x.2.bak", "was x.1.bak"}, {"x.3.bak", "was x.2.bak"},
                                                       {"x.old.bak", "was x.old.bak"}};
    EXPECT_EQ(Files(), expected);

    // The first call moved x.kqp away. Shifting again without it would lose the oldest copy and
    // leave no x.bak.
    m_frame.vRotateBackups("C:\\jobs\\x.kqp");
    EXPECT_EQ(Files(), expected) << "without the file every copy stays";
}

TEST_F(MainFrameBackupTest, AFolderWithAFullStopDoesNotCutTheBackupName)
{
    // The only full stop in this path is in the folder name. Cutting the path there would put the
    // copy at v1.bak in the folder above.
    WriteHostFile(DrivePath("c/jobs/v1.2/house"), "now");
    m_frame.m_nGenerations = 2;
    m_frame.vRotateBackups("C:\\jobs\\v1.2\\house");
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/v1.2/house.bak")), "now");
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/v1.2/house")));
}

TEST_F(MainFrameBackupTest, CopiesMoveOneGenerationBackAndTheOldestKeptOneGoes)
{
    for (const char* psz : {"x.kqp", "x.bak", "x.1.bak", "x.2.bak", "x.3.bak", "x.old.bak"})
        WriteHostFile(DrivePath(std::string("c/jobs/") + psz), std::string("was ") + psz);
    Generations(3);
    m_frame.vMakeNumberedBackup("C:\\jobs\\x.kqp");
    const std::map<std::string, std::string> expected {{"x.kqp", "was x.kqp"},     {"x.bak", "was x.kqp"},
                                                       {"x.1.bak", "was x.bak"},   {"x.2.bak", "was x.1.bak"},
                                                       {"x.3.bak", "was x.2.bak"}, {"x.old.bak", "was x.old.bak"}};
    EXPECT_EQ(Files(), expected);
}

TEST_F(MainFrameBackupTest, WithoutGenerationsOnlyTheNewestCopyIsKeptAndAMissingFileChangesNothing)
{
    WriteHostFile(DrivePath("c/jobs/x.kqv"), "now");
    WriteHostFile(DrivePath("c/jobs/x.bak"), "before");
    // Zero still keeps x.bak: "before" is overwritten with "now", and no x.1.bak appears.
    Generations(0);
    m_frame.vMakeNumberedBackup("C:\\jobs\\x.kqv");
    m_frame.vMakeNumberedBackup("C:\\jobs\\missing.kqv");
    m_frame.vMakeNumberedBackup("");
    const std::map<std::string, std::string> expected {{"x.kqv", "now"}, {"x.bak", "now"}};
    EXPECT_EQ(Files(), expected);
}

TEST_F(MainFrameBackupTest, ACopyThatCannotBeWrittenThrowsAFileException)
{
    WriteHostFile(DrivePath("c/jobs/x.kqv"), "now");
    // A folder that already has the backup's name makes the copy fail.
    fs::create_directories(DrivePath("c/jobs/x.bak"));
    bool bThrown = false;
    try
    {
        m_frame.vMakeNumberedBackup("C:\\jobs\\x.kqv");
    }
    catch (CFileException* pException)
    {
        bThrown = true;
        // An MFC exception caught by pointer belongs to the catcher, who frees it with Delete.
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace
