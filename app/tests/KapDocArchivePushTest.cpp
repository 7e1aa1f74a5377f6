// The push of a project opened through the local project cache back to its
// source (a job folder or an archive), and "Save and upload" with its
// confirmation.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/win32/WinShell.h"
#include "project/ProjectArchive.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* kCachedProject = "C:\\cache\\House\\House.kqp";
const char* kCachedDesignFile = "C:\\cache\\House\\general.zqi";

class KapDocArchivePushTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // Whatever goes to the trash lands in the test's own folder.
        m_pDataHome = std::make_unique<CKvScopedEnv>("XDG_DATA_HOME", (m_root / "data").string());
        m_pApp = std::make_unique<CKapApp>();
        m_pApp->m_pMainWnd = &m_frame;
        // The server's job, and the cached copy made from it a while later.
        WriteHostFile(DrivePath("c/jobs/House/House.kqp"), "server project");
        WriteHostFile(DrivePath("c/jobs/House/T1.zqp"), "server truss");
        WriteHostFile(DrivePath("c/cache/House/House.kqp"), "cached project");
        WriteHostFile(DrivePath("c/cache/House/T1.zqp"), "cached truss");
        Age(DrivePath("c/jobs/House/House.kqp"), 3600);
        m_doc.SetPathName(kCachedProject, FALSE);
        m_doc.m_bOpenedInMainFrame = 1;
    }
    void TearDown() override
    {
        KvWaitForStorageDeletions();
        m_pApp->m_pMainWnd = nullptr;
        m_pApp.reset();
        m_pDataHome.reset();
        RuntimeDriverTest::TearDown();
    }
    static void Age(const fs::path& path, int nSeconds)
    {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(nSeconds));
    }
    static void SetSource(const char* pszSource)
    {
        bWriteProfileString("General", "CacheSourceFile", pszSource, kCachedDesignFile);
    }
    static CString Source() { return strGetProfileString("General", "CacheSourceFile", "?", kCachedDesignFile); }
    // The server's archive, packed from its job folder before the copy was
    // taken into the cache.
    void MakeServerArchive()
    {
        fs::create_directories(DrivePath("c/archive"));
        ASSERT_TRUE(bPackFolder("C:\\archive\\House.kqz", "C:\\jobs\\House", true, true));
        Age(DrivePath("c/archive/House.kqz"), 3600);
        SetSource("C:\\archive\\House.kqz");
    }
    std::string ArchivedTruss()
    {
        fs::create_directories(DrivePath("c/check"));
        EXPECT_EQ(nUnzipArchive("C:\\archive\\House.kqz", "C:\\check", 1), 0);
        return ReadHostFile(DrivePath("c/check/T1.zqp"));
    }
    std::unique_ptr<CKapApp> m_pApp;
    CMainFrame m_frame;
    CKapDoc m_doc;
    std::unique_ptr<CKvScopedEnv> m_pDataHome;
};

TEST_F(KapDocArchivePushTest, APushToAJobFolderKeepsTheCachedCopyWhileTheProjectStaysOpen)
{
    SetSource("C:\\jobs\\House\\House.kqp");
    bool bUploaded = false;
    EXPECT_TRUE(m_doc.bPushCachedProject(false, &bUploaded));
    EXPECT_TRUE(bUploaded);
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/House/T1.zqp")), "cached truss");
    // Still the working copy, still naming where it came from.
    EXPECT_TRUE(fs::exists(DrivePath("c/cache/House/House.kqp")));
    EXPECT_EQ(Source(), CString("C:\\jobs\\House\\House.kqp"));
}

TEST_F(KapDocArchivePushTest, SaveAndUploadPushesEvenACopyThatWasNotToBePushed)
{
    SetSource("C:\\jobs\\House\\House.kqp");
    m_doc.m_bLocalCache = 0;
    CKvTestDriver::AnswerDialog(3192, [](CKvDialogScript& s) { s.Ok(); });
    m_doc.OnFileSaveUpload();
    EXPECT_EQ(m_doc.m_bLocalCache, 1);
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/House/T1.zqp")), "cached truss");
}

TEST_F(KapDocArchivePushTest, ClosingAWritableCopyOfAnArchivePushesAFreshArchiveAndDropsTheCopy)
{
    MakeServerArchive();
    bool bUploaded = false;
    EXPECT_TRUE(m_doc.bPushCachedProject(true, &bUploaded));
    EXPECT_TRUE(bUploaded);
    EXPECT_EQ(ArchivedTruss(), "cached truss");
    // The archive names no cache source of its own.
    EXPECT_EQ(strGetProfileString("General", "CacheSourceFile", "?", "C:\\check\\general.zqi"), CString());
    EXPECT_FALSE(fs::exists(DrivePath("c/cache/House")));
}

TEST_F(KapDocArchivePushTest, ClosingAReadOnlyCopyOfAnArchivePushesNothingAndDropsTheCopy)
{
    MakeServerArchive();
    m_doc.m_bWritable = 0;
    bool bUploaded = true;
    EXPECT_FALSE(m_doc.bPushCachedProject(true, &bUploaded));
    EXPECT_FALSE(bUploaded);
    EXPECT_EQ(ArchivedTruss(), "server truss");
    EXPECT_FALSE(fs::exists(DrivePath("c/cache/House")));
}

// A package is opened read-only for its project file, yet the user's edits
// go into it when it closes: its copy goes to the archive before it is
// dropped, or the edits would go with it.
TEST_F(KapDocArchivePushTest, ClosingACopyOfAnArchiveHeldInAPackagePushesItThoughThePackageIsReadOnly)
{
    WriteHostFile(DrivePath("c/cache/House/House.kqv"), "cached package");
    MakeServerArchive();
    m_doc.SetPathName("C:\\cache\\House\\House.kqv", FALSE);
    m_doc.m_bWritable = 0;
    bool bUploaded = false;
    EXPECT_TRUE(m_doc.bPushCachedProject(true, &bUploaded));
    EXPECT_TRUE(bUploaded);
    EXPECT_EQ(ArchivedTruss(), "cached truss");
    EXPECT_EQ(ReadHostFile(DrivePath("c/check/House.kqv")), "cached package");
    EXPECT_FALSE(fs::exists(DrivePath("c/cache/House")));
}

// A copy that cannot be packed is not pushed: both messages say so, the push
// counts as a failed one, the server's archive keeps what it had, and the
// cached copy stays the working copy even though the project closes.
TEST_F(KapDocArchivePushTest, ACopyThatCannotBePackedIsAFailedPushAndStaysTheWorkingCopy)
{
    MakeServerArchive();
    CKvTestDriver::AnswerMessageBox("Error packing files!", IDOK);
    CKvTestDriver::AnswerMessageBox(
        "An error occured during the compression of the project C:\\cache\\House\\House.kqp, the action is aborted.",
        IDOK);
    bool bUploaded = false;
    {
        // The archive is packed in a temporary folder that cannot be made.
        WriteHostFile(m_root / "not-a-folder", "");
        CKvScopedEnv temp("TMPDIR", (m_root / "not-a-folder").string());
        EXPECT_FALSE(m_doc.bPushCachedProject(true, &bUploaded));
    }
    EXPECT_TRUE(bUploaded);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    EXPECT_EQ(ArchivedTruss(), "server truss");
    EXPECT_EQ(ReadHostFile(DrivePath("c/cache/House/T1.zqp")), "cached truss");
    EXPECT_EQ(Source(), CString("C:\\archive\\House.kqz"));
}

TEST_F(KapDocArchivePushTest, NoPushWithoutSourceOrWhenTheUserKeepsTheNewerServerCopy)
{
    // The server cannot be reached: the copy stays the working copy.
    SetSource("C:\\gone\\House\\House.kqp");
    CKvTestDriver::AnswerMessageBox("Cannot push cached project to the server as connection cannot established.", IDOK);
    EXPECT_FALSE(m_doc.bPushCachedProject(true, nullptr));
    EXPECT_TRUE(fs::exists(DrivePath("c/cache/House/House.kqp")));
    EXPECT_EQ(Source(), CString("C:\\gone\\House\\House.kqp"));

    // The server's project changed after the copy was taken.
    SetSource("C:\\jobs\\House\\House.kqp");
    Age(DrivePath("c/cache/House/House.kqp"), 7200);
    CKvTestDriver::AnswerMessageBox("Project file on server is newer than cached project", IDNO);
    EXPECT_FALSE(m_doc.bPushCachedProject(false, nullptr));
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/House/T1.zqp")), "server truss");
    EXPECT_EQ(Source(), CString("C:\\jobs\\House\\House.kqp"));
}

TEST_F(KapDocArchivePushTest, AProjectNotOpenedThroughTheCacheIsNeverPushed)
{
    SetSource("C:\\jobs\\House\\House.kqp");
    m_doc.m_bOpenedInMainFrame = 0;
    // The question is answered once for good.
    CKvTestDriver::AnswerDialog(3192, [](CKvDialogScript& s) {
        s.Click(1036);
        s.Ok();
    });
    m_doc.OnFileSaveUpload();
    CRLocalCacheSettings settings;
    m_frame.vGetProgramSettings(settings);
    EXPECT_TRUE(settings.bDontConfirmSaveUpload);
    m_doc.OnFileSaveUpload();
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/House/T1.zqp")), "server truss");
}

TEST_F(KapDocArchivePushTest, SaveAndUploadAnsweredNoSavesNothing)
{
    SetSource("C:\\jobs\\House\\House.kqp");
    CKvTestDriver::AnswerDialog(3192, [](CKvDialogScript& s) { s.Cancel(); });
    m_doc.OnFileSaveUpload();
    EXPECT_EQ(ReadHostFile(DrivePath("c/cache/House/House.kqp")), "cached project");
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/House/T1.zqp")), "server truss");
}

} // namespace
