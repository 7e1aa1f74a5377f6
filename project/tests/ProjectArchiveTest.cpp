// Project archives: packing and unpacking a project folder, the refusal of
// archives whose entries would land outside their folder, opening an
// archive with its backup and clean-up choices, and writing a project back
// into its archive when it closes.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/tests/KvChildRun.h"
#include "platform/win32/WinWriteGuard.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/zip/DZip.h"
#include "project/ProjectArchive.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A stored (uncompressed) zip file written byte by byte, so that a test can
// name its entries as a hostile archive would.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& aEntries)
{
    // This is the bitwise CRC-32 that the zip format uses: it starts from all ones, feeds each
    // byte in at the low end and inverts the result. The bytes are read as unsigned char, because
    // a negative char would be sign-extended and disturb the upper bits.
    auto crc32 = [](const std::string& s) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char ch : s) {
            c ^= ch;
            // Subtracting the low bit from zero makes a mask without a branch: a low bit of 1
            // gives 0xFFFFFFFF and the polynomial is mixed in, a low bit of 0 gives 0 and the step
            // is a plain shift.
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    // Zip fields are stored low byte first whatever the host's byte order. put32 builds on this
    // with the low half first, so 0x04034b50 becomes the bytes 50 4b 03 04, the "PK" mark that
    // readers look for.
    auto put16 = [](std::string& out, uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    auto put32 = [&](std::string& out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); };
    // The local headers with their data and the directory records grow side by side, because each
    // directory record needs the position of its local header. The directory is joined on only
    // after the last entry.
    std::string body, central;
    for (const auto& [strName, strData] : aEntries) {
        // The offset must be taken before this entry adds to the body. A local header is 30 bytes
        // plus the name and data, so after "fine.kqp" with the data "fine" (30 + 8 + 4) the second
        // entry starts at 42.
        const uint32_t nOffset = uint32_t(body.size());
        const uint32_t nCrc = crc32(strData);
        put32(body, 0x04034b50);
        put16(body, 20), put16(body, 0), put16(body, 0), put16(body, 0), put16(body, 0);
        // The size goes in twice, as packed and as unpacked size. The two agree because the entry
        // is stored with method 0, and a reader would reject or misread the data if they differed.
        put32(body, nCrc), put32(body, uint32_t(strData.size())), put32(body, uint32_t(strData.size()));
        put16(body, uint32_t(strName.size())), put16(body, 0);
        body += strName + strData;
        // The directory record repeats the CRC, sizes and name of the local header and must match
        // it. It takes 46 bytes plus the name, and its last field points back to the local header.
        put32(central, 0x02014b50);
        put16(central, 20), put16(central, 20), put16(central, 0), put16(central, 0), put16(central, 0),
            put16(central, 0);
        put32(central, nCrc), put32(central, uint32_t(strData.size())), put32(central, uint32_t(strData.size()));
        put16(central, uint32_t(strName.size())), put16(central, 0), put16(central, 0), put16(central, 0),
            put16(central, 0);
        put32(central, 0), put32(central, nOffset);
        central += strName;
    }
    std::string out = body + central;
    // The end record gives the directory's size and its start, which equals the body's size
    // because the directory follows directly. With the entries "fine.kqp"/"fine" and
    // "../escape.txt"/"evil" the body is 89 bytes, the directory 113 and the whole file 224 with
    // this 22 byte record.
    put32(out, 0x06054b50);
    put16(out, 0), put16(out, 0), put16(out, uint32_t(aEntries.size())), put16(out, uint32_t(aEntries.size()));
    put32(out, uint32_t(central.size())), put32(out, uint32_t(body.size())), put16(out, 0);
    return out;
}

// Shared ground for the tests below. They name the same place in two ways: the program's functions
// get "C:\\archive", while the checks look at DrivePath("c/archive") on the host. Both spellings
// have to be kept in step when a test changes.
class ProjectArchiveTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the lines after it use m_root and the program's ini file.
        RuntimeDriverTest::SetUp();
        // Folders sent to the trash land in the test's own folder.
        m_pDataHome = std::make_unique<CKvScopedEnv>("XDG_DATA_HOME", (m_root / "data").string());
        Setting("Directories", "Project", "C:\\jobs");
        Setting("Directories", "Archive", "C:\\archive");
        // Opening an archive needs a main window: without one bOpenProjectArchive returns null and
        // unpacks nothing, as WithoutMainWindowNothingHappens shows.
        AfxGetApp()->m_pMainWnd = &m_frame;
    }
    // Undoes SetUp in reverse order. The application's pointer to m_frame is cleared because the
    // frame is destroyed with the fixture, the forced document because a test may have set its own
    // local one, and the environment value goes before the base because it names a folder below
    // m_root.
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        vSetForcedDoc(nullptr);
        m_pDataHome.reset();
        RuntimeDriverTest::TearDown();
    }
    // Writes into the ini file the program reads its settings from, so a change counts for the
    // next call without a restart. A later write to the same key replaces the fixture's value, as
    // some tests do with the "Project" folder.
    static void Setting(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        bWriteProfileString(pszSection, pszKey, pszValue, CKapApp::strGetIniPath(TRUE));
    }
    static void Archive(const char* pszKey, int nValue)
    {
        bWriteProfileInt("OpenArchive", pszKey, nValue, CKapApp::strGetIniPath(TRUE));
    }
    // A small project: its file, the design files, a lock mark and the
    // design results below "tmp".
    void MakeProject(const std::string& strRel, const std::string& strName)
    {
        WriteHostFile(DrivePath(strRel + "/" + strName + ".kqp"), "project " + strName);
        // The link to a cache source lets the tests tell the project folder from its packed copy:
        // for "House" it is C:\server\House.kqz, which has to stay in the folder but be gone from
        // an archive and from an unpacked project.
        WriteHostFile(DrivePath(strRel + "/general.zqi"), "[General]\r\nCacheSourceFile=C:\\server\\" + strName +
                                                             ".kqz\r\n");
        WriteHostFile(DrivePath(strRel + "/T1.zqp"), "truss");
        // Both lock marks are there to be left out: neither is in kWithResults or kWithoutResults,
        // so a mark that got packed would fail the comparison of sets.
        WriteHostFile(DrivePath(strRel + "/" + strName + ".__#"), "lock");
        WriteHostFile(DrivePath(strRel + "/" + strName + ".__#2"), "lock2");
        WriteHostFile(DrivePath(strRel + "/tmp/T1.zqi"), "result");
        WriteHostFile(DrivePath(strRel + "/pictures/plan.png"), "png");
    }
    // Every file below the folder, relative and with "/".
    std::set<std::string> Files(const std::string& strRel) const
    {
        std::set<std::string> names;
        const fs::path root = DrivePath(strRel);
        // The directory iterator would throw on a missing root. A missing folder therefore gives
        // the same empty set as an empty one, and a test that cares about the difference has to
        // ask fs::exists itself.
        if (!fs::exists(root))
            return names;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                names.insert(fs::relative(e.path(), root).generic_string());
        return names;
    }
    // What an archive holds, unpacked into a scratch folder.
    std::set<std::string> Contents(const char* pszArchive)
    {
        // A fresh number for each call keeps files of an earlier archive out of the result. The
        // first call in a test uses "c/scratch1", a name that
        // ALinkedArchiveFollowsTheAutomaticArchivingSetting relies on, so an added earlier call
        // there would shift it.
        const std::string strScratch = "c/scratch" + std::to_string(++m_nScratch);
        fs::create_directories(DrivePath(strScratch));
        // Turns the host spelling into the program's: dropping the two characters "c/" from
        // "c/scratch1" leaves "scratch1", which becomes C:\scratch1.
        const CString strTarget = CString("C:\\") + strScratch.substr(2).c_str();
        EXPECT_EQ(nUnzipArchive(pszArchive, strTarget, 1), 0) << pszArchive;
        return Files(strScratch);
    }
    CMainFrame m_frame;
    std::unique_ptr<CKvScopedEnv> m_pDataHome;
    int m_nScratch = 0;
};

// The two sets differ only in "tmp/T1.zqi", the design result. They hold the names that
// MakeProject gives a project called "House", so a file added there has to be added here too.
const std::set<std::string> kWithResults = {"House.kqp", "general.zqi", "T1.zqp", "tmp/T1.zqi", "pictures/plan.png"};
const std::set<std::string> kWithoutResults = {"House.kqp", "general.zqi", "T1.zqp", "pictures/plan.png"};

TEST_F(ProjectArchiveTest, PackAndUnpackRoundTripLeavesLocksAndOptionallyDesignResultsOut)
{
    MakeProject("c/jobs/House", "House");
    fs::create_directories(DrivePath("c/archive"));
    ASSERT_TRUE(bPackFolder("C:\\archive\\full.kqz", "C:\\jobs\\House", true, true));
    // The third argument decides whether the design results go in. This call also ends the folder
    // with a backslash and uses the other extension, neither of which may change what is packed.
    ASSERT_TRUE(bPackFolder("C:\\archive\\lean.zip", "C:\\jobs\\House\\", false, true));
    EXPECT_EQ(Contents("C:\\archive\\full.kqz"), kWithResults);
    EXPECT_EQ(Contents("C:\\archive\\lean.zip"), kWithoutResults);

    // Unpacking makes the missing target folder and keeps the bytes.
    ASSERT_TRUE(bUnpackArchive("C:\\archive\\full.kqz", "C:\\restored\\House", 1));
    EXPECT_EQ(Files("c/restored/House"), kWithResults);
    EXPECT_EQ(ReadHostFile(DrivePath("c/restored/House/tmp/T1.zqi")), "result");
}

TEST_F(ProjectArchiveTest, AnEmptyOrMissingFolderWritesNothingAndKeepsAnOldArchive)
{
    fs::create_directories(DrivePath("c/jobs/Empty"));
    WriteHostFile(DrivePath("c/archive/Empty.kqz"), "old archive");
    for (const char* pszFolder : {"C:\\jobs\\Empty", "C:\\jobs\\Missing"}) {
        // Having nothing to pack counts as success, so a true result alone does not prove that an
        // archive was written. The untouched old bytes show that the target is not emptied
        // beforehand.
        EXPECT_TRUE(bPackFolder("C:\\archive\\Empty.kqz", pszFolder, true, true)) << pszFolder;
        EXPECT_EQ(ReadHostFile(DrivePath("c/archive/Empty.kqz")), "old archive") << pszFolder;
    }
}

// An archive that cannot be written says which file and the system's
// reason after the program's own text, and an old archive stays as it was.
TEST_F(ProjectArchiveTest, AnArchiveThatCannotBeWrittenSaysWhichFileAndWhyAndKeepsTheOldOne)
{
    MakeProject("c/jobs/House", "House");
    // Bytes that do not pack small, so the archive outgrows the limit.
    std::string strPicture(64 << 10, '\0');
    // The fixed seed gives the same bytes on each run. The picture has 65536 of them and the first
    // case allows 16384, so even a packed copy cannot fit.
    std::mt19937 random(7);
    for (char& ch : strPicture)
        ch = char(random());
    WriteHostFile(DrivePath("c/jobs/House/pictures/photo.bmp"), strPicture);
    WriteHostFile(DrivePath("c/archive/House.kqz"), "old archive");
    WriteHostFile(DrivePath("c/locked/House.kqz"), "old archive");
    // Without the write right the old archive can still be read, but no file can be created beside
    // it or renamed over it.
    fs::permissions(DrivePath("c/locked"), fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* pszName;
        kvchildrun::Limits limits;
        const char* pszArchive;
        const char* pszHost;
        const char* pszTold;
    };
    const Case aCases[] = {
        {"a full disk", {16 << 10, false}, "C:\\archive\\House.kqz", "c/archive/House.kqz",
         "Error packing files!\nDisk full while accessing C:\\archive\\House.kqz."},
        {"a folder that may not be written", {0, true}, "C:\\locked\\House.kqz", "c/locked/House.kqz",
         "Error packing files!\nAccess to C:\\locked\\House.kqz was denied."},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The packing runs in a child so that its limits do not hold for the rest of the tests.
        // What the child was told comes back as one string, with "|" after each message box; the
        // comparison thus also proves that there was exactly one box, and "packed" can never
        // match.
        const std::string strTold = kvchildrun::RunInChild(c.limits, [&] {
            CKvTestDriver::Reset();
            CKvTestDriver::AnswerMessageBox("", IDOK);
            if (bPackFolder(c.pszArchive, "C:\\jobs\\House", true, true))
                return std::string("packed");
            std::string str;
            for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
                str += std::string((LPCTSTR)box.strText) + "|";
            return str;
        });
        EXPECT_EQ(strTold, std::string(c.pszTold) + "|");
        // Compared inside EXPECT_TRUE, so a mismatch does not print the bytes of a whole archive.
        EXPECT_TRUE(ReadHostFile(DrivePath(c.pszHost)) == "old archive");
    }
    // The rights must come back before the test's folder is cleared, or the file inside could not
    // be removed. The listing that follows shows that no half-written file was left beside the old
    // archive.
    fs::permissions(DrivePath("c/locked"), fs::perms::owner_all);
    EXPECT_EQ(Files("c/locked"), std::set<std::string>{"House.kqz"});
}

TEST_F(ProjectArchiveTest, ArchivesWithEntriesOutsideTheirFolderAreRefusedAsAWhole)
{
    const char* aHostile[] = {"../escape.txt", "/absolute.txt", "C:/drive.txt", "ok/../../up.txt", "..\\back.txt"};
    for (const char* pszName : aHostile) {
        // The harmless entry stands first on purpose: an unpacker that checked names only as it
        // reached them would already have written it when it met the second one.
        WriteHostFile(DrivePath("c/in/bad.kqz"), ZipOf({{"fine.kqp", "fine"}, {pszName, "evil"}}));
        EXPECT_FALSE(bUnpackArchive("C:\\in\\bad.kqz", "C:\\out\\target", 1)) << pszName;
        // Nothing at all is written, the harmless entry neither.
        EXPECT_TRUE(Files("c/out").empty()) << pszName;
        EXPECT_FALSE(fs::exists(DrivePath("c/escape.txt"))) << pszName;
        EXPECT_FALSE(fs::exists(DrivePath("c/up.txt"))) << pszName;
    }
    // A folder that was there before stays, empty as it was.
    fs::create_directories(DrivePath("c/kept"));
    // bad.kqz still holds the last name of the loop, "..\\back.txt". The refusal may take away the
    // target folder it would have made, but not the parent that existed before.
    EXPECT_FALSE(bUnpackArchive("C:\\in\\bad.kqz", "C:\\kept\\target", 1));
    EXPECT_TRUE(fs::is_directory(DrivePath("c/kept")));
    EXPECT_FALSE(fs::exists(DrivePath("c/kept/target")));
    // The same builder's harmless archive does unpack.
    WriteHostFile(DrivePath("c/in/good.kqz"), ZipOf({{"fine.kqp", "fine"}, {"sub/a.txt", "a"}}));
    EXPECT_TRUE(bUnpackArchive("C:\\in\\good.kqz", "C:\\out\\target", 1));
    EXPECT_EQ(Files("c/out/target"), (std::set<std::string> {"fine.kqp", "sub/a.txt"}));
}

// An archive refused for its size, or one the disk cannot take, says why,
// unlike a damaged one, and leaves no folder behind either way.
TEST_F(ProjectArchiveTest, AnArchiveBeyondTheUnpackLimitIsRefusedAndToldApartFromADamagedOne)
{
    // The limit is shared by the whole process, so it is saved here and put back at the end. The
    // checks between are EXPECT and not ASSERT, which would leave the test before the restoring
    // line.
    const unsigned long long nDefault = KvGetUnzipLimit();
    // The limit is 1048576 bytes and counts unpacked data. The second case holds 1 + 1048577 bytes
    // and so exceeds it by two.
    KvSetUnzipLimit(1 << 20);
    const std::vector<std::pair<std::string, std::string>> small = {{"House.kqp", std::string(1000, 'h')}};
    const struct
    {
        const char* pszWhat;
        std::vector<std::pair<std::string, std::string>> entries;
        int nDiskError;
        bool bUnpacked;
        bool bTooLarge;
        const char* pszWhy;
    } aCases[] = {
        {"within the limit", small, 0, true, false, ""},
        {"beyond the limit", {{"House.kqp", "h"}, {"T1.zqi", std::string((1 << 20) + 1, '0')}}, 0, false, true,
         "Its files would unpack to more than 1 MB. Unpacking was stopped there."},
        {"an entry outside its folder", {{"House.kqp", "h"}, {"../up.txt", "up"}}, 0, false, false, ""},
        {"a full disk", small, ENOSPC, false, false, "Disk full while accessing C:\\out\\House."},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        fs::remove_all(DrivePath("c/out"));
        WriteHostFile(DrivePath("c/in/a.kqz"), ZipOf(c.entries));
        // Both outputs start with a value that is wrong for the case, so the checks pass only if
        // the call sets them itself, on success as well as on failure.
        bool bTooLarge = !c.bTooLarge;
        CString strWhy = "not told";
        KvSetWriteFault(c.nDiskError != 0 ? 1 : 0, c.nDiskError);
        EXPECT_EQ(bUnpackArchive("C:\\in\\a.kqz", "C:\\out\\House", 1, &bTooLarge, &strWhy), c.bUnpacked);
        // The fault is cleared right after the call, as the next turn writes its own archive.
        KvSetWriteFault(0, 0);
        EXPECT_EQ(bTooLarge, c.bTooLarge);
        EXPECT_EQ(strWhy, CString(c.pszWhy));
        // The loop removed c/out beforehand, so a failed unpacking has to take back both the
        // target and the parent it made for it.
        EXPECT_EQ(fs::exists(DrivePath("c/out")), c.bUnpacked);
    }
    KvSetUnzipLimit(nDefault);
}

TEST_F(ProjectArchiveTest, RemovingEmptyFoldersStopsAtTheFirstFolderInUse)
{
    WriteHostFile(DrivePath("c/a/keep.txt"), "x");
    fs::create_directories(DrivePath("c/a/b/c/d"));
    // The last folder does not exist and the path ends in a backslash; the removal still works
    // upwards from there. It takes d, c and b, and stops at a because of keep.txt.
    vRemoveEmptyFolders("C:\\a\\b\\c\\d\\missing\\");
    EXPECT_FALSE(fs::exists(DrivePath("c/a/b")));
    EXPECT_TRUE(fs::exists(DrivePath("c/a/keep.txt")));

    fs::create_directories(DrivePath("c/e/f"));
    // With nothing in the way both e and f go, but the climb ends at the root of the drive.
    vRemoveEmptyFolders("C:\\e\\f");
    EXPECT_FALSE(fs::exists(DrivePath("c/e")));
    EXPECT_TRUE(fs::exists(DrivePath("c")));

    MakeProject("c/gone/House", "House");
    EXPECT_TRUE(bDeleteFolder("C:\\gone\\House"));
    EXPECT_FALSE(fs::exists(DrivePath("c/gone/House")));
    EXPECT_FALSE(bDeleteFolder("C:\\gone\\House"));
}

TEST_F(ProjectArchiveTest, FolderTemplatesHaveTheirDefaultsAndPlaceholders)
{
    Setting("Directories", "Project", "C:\\kap\\job\\");
    EXPECT_EQ(strGetUnpackFolder(), CString("C:\\kap\\job\\"));
    EXPECT_EQ(strGetOpenArchiveFolder(), CString("C:\\archive"));
    // The default backup folder lies beside the project folder, not in it. With the fixture's
    // C:\jobs it is therefore C:\Backup, which the tests for opening expect.
    EXPECT_EQ(strGetBackupFolder(), CString("C:\\kap\\Backup"));
    Archive("UnpackFolder", 0);
    Setting("OpenArchive", "UnpackFolder", "%j\\%f\\work %f");
    // Placeholders are replaced as plain text and separators are not merged: %j gives
    // "C:\kap\job\" with its own backslash, the template adds another, and %f becomes "House" in
    // both places.
    EXPECT_EQ(strResolveArchiveTemplate(strGetUnpackFolder(), "House"), CString("C:\\kap\\job\\\\House\\work House"));
}

// ---- Opening an archive -----------------------------------------------------

// The test program registers no document template, so the application's
// opener gives no document: every open ends with null once the archive is
// unpacked, backed up and cleaned up.
class OpenProjectArchiveTest : public ProjectArchiveTest
{
protected:
    void SetUp() override
    {
        ProjectArchiveTest::SetUp();
        // The source lies in c/src and not in c/jobs, so a project that turns up below c/jobs can
        // only come from unpacking.
        MakeProject("c/src/House", "House");
        fs::create_directories(DrivePath("c/archive"));
        EXPECT_TRUE(bPackFolder("C:\\archive\\House.kqz", "C:\\src\\House", true, true));
    }
};

TEST_F(OpenProjectArchiveTest, UnpackTemplatesWithAndWithoutTheNameGiveTheSameFolder)
{
    // The first template names the project through %f. The second does not, so the name is added
    // below it; both end in C:\jobs\House.
    for (const char* pszTemplate : {"%j\\%f", "C:\\jobs"}) {
        Setting("OpenArchive", "UnpackFolder", pszTemplate);
        // Cleared in each turn, or the second template would pass on the files of the first.
        fs::remove_all(DrivePath("c/jobs"));
        EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", false), nullptr);
        EXPECT_EQ(Files("c/jobs/House"), kWithResults) << pszTemplate;
        // The unpacked project is no longer a copy of a cache source.
        EXPECT_EQ(strGetProfileString("General", "CacheSourceFile", "?", "C:\\jobs\\House\\general.zqi"), CString())
            << pszTemplate;
    }
    // Nothing was backed up or removed by default.
    EXPECT_TRUE(fs::exists(DrivePath("c/archive/House.kqz")));
    EXPECT_FALSE(fs::exists(DrivePath("c/Backup")));
}

TEST_F(OpenProjectArchiveTest, ConfirmationsOnlyForOpensFromOtherApplications)
{
    Archive("ConfirmProjectName", 1);
    Archive("ConfirmFolderName", 1);
    // With %f in the backup folder a project's new name shows up in the backup path too:
    // C:\Backup\House before, C:\Backup\Barn after the renaming.
    Setting("OpenArchive", "BackupFolder", "C:\\Backup\\%f");
    Archive("BackupOnOpen", 1);

    // From the program itself nothing is asked.
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", false), nullptr);
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/House/House.kqp")));
    EXPECT_TRUE(fs::exists(DrivePath("c/Backup/House/House.kqz")));

    // Cancel in the name question ends before anything is unpacked.
    CKvTestDriver::AnswerDialog(3121, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Roof"));
        EXPECT_EQ(s.GetText(1480), CString("Specify project folder name:"));
        EXPECT_EQ(s.GetText(1379), CString("House"));
        s.Cancel();
    });
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", true), nullptr);
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/Barn")));

    // A new name moves the folder and the backup folder; the backup keeps
    // the archive's name, the project name goes below the chosen folder,
    // and the project file is found by its pattern.
    fs::create_directories(DrivePath("c/picked"));
    CKvTestDriver::AnswerDialog(3121, [](CKvDialogScript& s) {
        s.SetText(1379, "Barn");
        s.Ok();
    });
    // The two answers follow the order of the questions, first the name and then the folder. They
    // have to be given before the open, which does not return until both dialogs are closed.
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
        s.SetText(1152, "C:\\picked");
        s.Ok();
    });
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", true), nullptr);
    EXPECT_EQ(Files("c/picked/Barn"), kWithResults);
    EXPECT_TRUE(fs::exists(DrivePath("c/Backup/Barn/House.kqz")));

    // Cancel in the folder picker ends before anything is unpacked.
    CKvTestDriver::AnswerDialog(3121, [](CKvDialogScript& s) {
        s.SetText(1379, "Shed");
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", true), nullptr);
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/Shed")));
    // The missing backup shows that both questions come before the copy is made, so a cancelled
    // open changes nothing.
    EXPECT_FALSE(fs::exists(DrivePath("c/Backup/Shed")));
}

TEST_F(OpenProjectArchiveTest, BackupQuestionNoKeepsTheArchiveWhereItIs)
{
    Archive("BackupOnOpen", 1);
    // Deleting the original is switched on as well, to show that it depends on the backup: after a
    // No the archive would be the only current copy, so it stays.
    Archive("DeleteOriginalArchive", 1);
    WriteHostFile(DrivePath("c/Backup/House.kqz"), "older backup");
    CKvTestDriver::AnswerMessageBox("already exists in the backup folder", IDNO);
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", false), nullptr);
    EXPECT_EQ(ReadHostFile(DrivePath("c/Backup/House.kqz")), "older backup");
    EXPECT_TRUE(fs::exists(DrivePath("c/archive/House.kqz")));

    // Yes replaces the backup, and the archive moves there.
    CKvTestDriver::AnswerMessageBox("already exists in the backup folder", IDYES);
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", false), nullptr);
    EXPECT_FALSE(fs::exists(DrivePath("c/archive/House.kqz")));
    // The content tells the new backup from the old one, since the text "older backup" could not
    // be unpacked.
    EXPECT_EQ(Contents("C:\\Backup\\House.kqz"), kWithResults);
}

TEST_F(OpenProjectArchiveTest, WithoutBackupTheArchiveGoesOnlyAfterASuccessfulUnpack)
{
    Archive("DeleteOriginalArchive", 1);
    WriteHostFile(DrivePath("c/archive/Broken.kqz"), "no zip at all");
    CKvTestDriver::AnswerMessageBox(
        "An error occured during the extraction of the archive file C:\\archive\\Broken.kqz, the action is aborted.",
        IDOK);
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\Broken.kqz", false), nullptr);
    EXPECT_TRUE(fs::exists(DrivePath("c/archive/Broken.kqz")));

    // The same setting now removes the archive, so it was the failed unpacking that kept the
    // broken one.
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", false), nullptr);
    EXPECT_FALSE(fs::exists(DrivePath("c/archive/House.kqz")));
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/House/House.kqp")));
}

TEST_F(OpenProjectArchiveTest, AnArchiveWithoutProjectFileIsReported)
{
    WriteHostFile(DrivePath("c/src/Notes/readme.txt"), "no project");
    ASSERT_TRUE(bPackFolder("C:\\archive\\Notes.kqz", "C:\\src\\Notes", true, true));
    CKvTestDriver::AnswerMessageBox("Could not find a project file with the specified name", IDOK);
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\Notes.kqz", false), nullptr);
    // The report does not undo the unpacking: the files stay where they were put.
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/Notes/readme.txt")));

    // Another name than the archive's is found through the pattern.
    ASSERT_TRUE(bPackFolder("C:\\archive\\Renamed.kqz", "C:\\src\\House", true, true));
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\Renamed.kqz", false), nullptr);
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/Renamed/House.kqp")));
}

// The archives this program writes hold the project as its viewer package
// (the project folder of a new project, a packed project folder, an
// unpacked archive's folder): the opener finds a package as it finds a
// project file, the project file first.
TEST_F(ProjectArchiveTest, TheProjectOfAnUnpackedArchiveIsItsProjectFileElseItsPackage)
{
    // Together the cases fix the order of the search: the project file with the given name,
    // another project file, the package with the given name, another package. Any project file
    // thus beats even the named package: House.kqv and Other.kqp give Other.kqp.
    const struct
    {
        const char* pszCase;
        std::vector<std::string> aFiles;
        const char* pszFound;
    } aCases[] = {
        {"a package named after the project", {"House.kqv", "general.zqi", "T1.zqp"}, "House.kqv"},
        {"a package of another name", {"Barn.kqv", "T1.zqp"}, "Barn.kqv"},
        {"the package named so among others", {"Annex.kqv", "House.kqv"}, "House.kqv"},
        {"a project file before a package", {"House.kqv", "Other.kqp"}, "Other.kqp"},
        {"the named project file first", {"House.kqp", "Barn.kqp", "House.kqv"}, "House.kqp"},
        {"neither", {"general.zqi", "House.kqz", "notes.txt"}, ""},
    };
    int nCase = 0;
    for (const auto& c : aCases) {
        const std::string strRel = "c/unpacked/case" + std::to_string(++nCase);
        for (const std::string& strFile : c.aFiles)
            WriteHostFile(DrivePath(strRel + "/" + strFile), "x");
        const CString strFolder = CString("C:\\unpacked\\case") + std::to_string(nCase).c_str();
        const CString strFound = strFindArchiveProject(strFolder, "House");
        EXPECT_EQ(strFound.IsEmpty() ? CString() : strFound.Mid(strFound.ReverseFind('\\') + 1), CString(c.pszFound))
            << c.pszCase;
    }
}

TEST_F(OpenProjectArchiveTest, AnArchiveOfAPackageIsUnpackedWithoutAProjectMessage)
{
    WriteHostFile(DrivePath("c/src/Shed/Shed.kqv"), "package");
    ASSERT_TRUE(bPackFolder("C:\\archive\\Shed.zip", "C:\\src\\Shed", true, true));
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\Shed.zip", false), nullptr);
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/Shed/Shed.kqv")));
    // The open returns null here whether or not a project was found, so the absence of a message
    // is what shows that the package was accepted.
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    // A package's folder is given no design project file of its own.
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/Shed/general.zqi")));
}

TEST_F(OpenProjectArchiveTest, WithoutMainWindowNothingHappens)
{
    AfxGetApp()->m_pMainWnd = nullptr;
    EXPECT_EQ(bOpenProjectArchive("C:\\archive\\House.kqz", false), nullptr);
    // Null is the result of each open in this fixture and proves nothing by itself; the missing
    // folder does.
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/House")));
}

// ---- Archiving on close -----------------------------------------------------

class ArchiveOnCloseTest : public ProjectArchiveTest
{
protected:
    void SetUp() override
    {
        ProjectArchiveTest::SetUp();
        MakeProject("c/jobs/House", "House");
    }
    // Reads the link from the project folder, not from an archive. The default "?" keeps a missing
    // key apart from an emptied one.
    CString CacheSource() const
    {
        return strGetProfileString("General", "CacheSourceFile", "?", "C:\\jobs\\House\\general.zqi");
    }
};

TEST_F(ArchiveOnCloseTest, ALinkedArchiveFollowsTheAutomaticArchivingSetting)
{
    WriteHostFile(DrivePath("c/linked/House.kqz"), "old");
    Archive("AutoArchiveOnClose", 0);
    // The last two arguments are the report flag and the link flag. With the setting off, a linked
    // archive makes the call return false and the file is left alone.
    EXPECT_FALSE(bArchiveOnClose("C:\\jobs\\House\\", "House", "C:\\linked\\House.kqz", false, true));
    EXPECT_EQ(ReadHostFile(DrivePath("c/linked/House.kqz")), "old");

    // Rewritten without a word, with the design results but never the cache
    // source, which the project folder keeps.
    Archive("AutoArchiveOnClose", 1);
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\House\\", "House", "C:\\linked\\House.kqz", false, true));
    EXPECT_EQ(Contents("C:\\linked\\House.kqz"), kWithResults);
    EXPECT_EQ(strGetProfileString("General", "CacheSourceFile", "?", "C:\\scratch1\\general.zqi"), CString());
    EXPECT_EQ(CacheSource(), CString("C:\\server\\House.kqz"));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    // The report flag tells where it went.
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\linked\\House.kqz'", IDOK);
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\House", "House", "C:\\linked\\House.kqz", true, true));
}

TEST_F(ArchiveOnCloseTest, ANewProjectIsLinkedToTheDefaultArchiveAndKeepsItsFolder)
{
    Archive("DeleteAfterArchiving", 1);
    CKapDoc doc;
    // The link to the new archive is stored in the current document, so the test puts its own
    // there to read it back.
    vSetForcedDoc(&doc);
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\archive\\House.kqz'", IDOK);
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\House", "House", "", false, true));
    EXPECT_EQ(doc.bArchiveLinked, 1);
    EXPECT_EQ(doc.strArchivePath, CString("C:\\archive\\House.kqz"));
    EXPECT_EQ(Contents("C:\\archive\\House.kqz"), kWithResults);
    // Removal is set to 1, yet a newly linked project keeps its folder. The same setting takes the
    // folder away when the link flag is false, as in
    // RemovalAfterArchivingTakesTheFolderAndItsEmptyParents.
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/House/House.kqp")));

    // Without the link flag a given path is a separate archive.
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\copies\\Extra.zip'", IDOK);
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\House", "House", "C:\\copies\\Extra.zip", false, false));
    EXPECT_EQ(Contents("C:\\copies\\Extra.zip"), kWithResults);
    EXPECT_EQ(doc.strArchivePath, CString("C:\\archive\\House.kqz"));
}

TEST_F(ArchiveOnCloseTest, AnArchiveInsideTheProjectFolderSurvivesTheRemovalOfEverythingElse)
{
    Setting("Directories", "Project", "C:\\jobs\\");
    Setting("OpenArchive", "ArchiveFolder", "%j%f");
    // With 2 the user is asked before the folder is deleted; the tests that use 1 expect no such
    // question.
    Archive("DeleteAfterArchiving", 2);
    // An old archive there is not packed into the new one.
    WriteHostFile(DrivePath("c/jobs/House/House.kqz"), "previous archive");
    CKvTestDriver::AnswerMessageBox("Would you like to delete the project folder 'C:\\jobs\\House'?", IDYES);
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\jobs\\House\\House.kqz'", IDOK);
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\House", "House", "", false, true));
    EXPECT_EQ(Files("c/jobs/House"), (std::set<std::string> {"House.kqz"}));
    EXPECT_EQ(Contents("C:\\jobs\\House\\House.kqz"), kWithResults);
}

TEST_F(ArchiveOnCloseTest, RemovalAfterArchivingTakesTheFolderAndItsEmptyParents)
{
    // The project from SetUp has to go, or c/jobs would not be empty after the removal and the
    // climb would stop there.
    fs::remove_all(DrivePath("c/jobs"));
    MakeProject("c/jobs/2026/House", "House");
    Archive("DeleteAfterArchiving", 1);
    CKvTestDriver::AnswerMessageBox("The project has been archived in 'C:\\archive\\House.kqz'", IDOK);
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\2026\\House", "House", "", false, false));
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs")));
    EXPECT_EQ(Contents("C:\\archive\\House.kqz"), kWithResults);
}

TEST_F(ArchiveOnCloseTest, AFailedPackingKeepsTheFolderAndItsCacheLink)
{
    Archive("DeleteAfterArchiving", 1);
    // A folder where the archive should be: the copy cannot arrive.
    fs::create_directories(DrivePath("c/archive/House.kqz"));
    CKvTestDriver::AnswerMessageBox(
        "An error occured during the compression of the project C:\\jobs\\House, the action is aborted.", IDOK);
    // The result is true although the packing failed, so a caller cannot take it as proof of an
    // archive. The folder must survive here, as it holds the only copy of the project.
    EXPECT_TRUE(bArchiveOnClose("C:\\jobs\\House", "House", "", false, false));
    EXPECT_TRUE(fs::exists(DrivePath("c/jobs/House/House.kqp")));
    // The link is left out of the packed copy only; a failure on the way must not leave the
    // project folder without it.
    EXPECT_EQ(CacheSource(), CString("C:\\server\\House.kqz"));
}

} // namespace
