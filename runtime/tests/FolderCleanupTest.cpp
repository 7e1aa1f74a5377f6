// The clean-up of a folder an archive was packed in: archives and lock marks
// stay, every other file of the folder goes to the trash.
#include "runtime/FolderCleanup.h"

#include "platform/win32/WinShell.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class FolderCleanupTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // The trash is the test's own.
        m_pDataHome = std::make_unique<CKvScopedEnv>("XDG_DATA_HOME", (m_root / "data").string());
    }
    void TearDown() override
    {
        KvWaitForStorageDeletions();
        m_pDataHome.reset();
        RuntimeDrivesTest::TearDown();
    }
    std::unique_ptr<CKvScopedEnv> m_pDataHome;
};

TEST_F(FolderCleanupTest, ArchivesAndLockMarksStayWithTheirExactFileType)
{
    const struct
    {
        const char* pszName;
        bool bStays;
    } cases[] = {{"House.kqz", true}, {"House.__#", true}, {"House.__#2", true}, {"plan.KQZ", false},
                 {"House.kqp", false}, {"general.zqi", false}, {"noextension", false}};
    for (const auto& c : cases)
        WriteHostFile(DrivePath(std::string("c/tmp/push/") + c.pszName), "x");
    WriteHostFile(DrivePath("c/tmp/push/sub/inner.txt"), "x");

    vActivateWithPath("C:\\tmp\\push");
    KvWaitForStorageDeletions();
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(DrivePath(std::string("c/tmp/push/") + c.pszName)), c.bStays) << c.pszName;
    // Only the folder's own files are looked at.
    EXPECT_TRUE(fs::exists(DrivePath("c/tmp/push/sub/inner.txt")));
}

} // namespace
