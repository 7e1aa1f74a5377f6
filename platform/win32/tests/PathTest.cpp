#include "platform/win32/WinPath.h"
#include "platform/win32/WinFile.h"

#include "KvHostLooks.h"
#include "KvTempDrives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace kv_pathtest {

class PathMapping : public KvTempDrivesTest
{
};

struct HostCase
{
    const char* pszName;
    const char* pszProgram;
    const char* pszHost; // "@c/..." is below the drive folder of c
};

TEST_F(PathMapping, ProgramPathsMapToHostPaths)
{
    const HostCase cases[] = {
        {"drive letter", "C:\\kap\\job.kqp", "@c/kap/job.kqp"},
        {"lower-case drive, forward slashes", "d:/kap/x.ini", "@d/kap/x.ini"},
        {"mixed and doubled separators", "C:\\a//b\\\\c", "@c/a/b/c"},
        {"drive root", "C:\\", "@c"},
        {"Z is the host root", "Z:\\usr\\lib", "/usr/lib"},
        {"Z root", "z:\\", "/"},
        {"dot and dot-dot", "C:\\a\\.\\b\\..\\c", "@c/a/c"},
        {"dot-dot stops at the drive root", "C:\\..\\..\\x", "@c/x"},
        {"trailing separator kept", "C:\\a\\", "@c/a/"},
        {"trailing dots and blanks dropped", "C:\\a.txt. ", "@c/a.txt"},
        {"long-path prefix", "\\\\?\\C:\\a", "@c/a"},
        {"code-page letters become UTF-8", "C:\\\xE4rger\\\x80.txt", "@c/\xC3\xA4rger/\xE2\x82\xAC.txt"},
        {"relative path stays relative", "sub\\a.txt", "sub/a.txt"},
        {"relative parent", "..\\x\\y", "../x/y"},
        {"relative dot", ".\\x", "x"},
    };
    for (const HostCase& c : cases) {
        std::string strExpected = c.pszHost[0] == '@' ? DrivePath(std::string(c.pszHost + 1, 1)) + (c.pszHost + 2)
                                                       : c.pszHost;
        EXPECT_EQ(KvToHostPath(c.pszProgram), strExpected) << c.pszName;
    }
}

TEST_F(PathMapping, DriveFolderIsMadeOnFirstUse)
{
    EXPECT_FALSE(HostExists(DrivePath("e")));
    KvToHostPath("E:\\data\\x.txt");
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("e")));
    EXPECT_FALSE(HostExists(DrivePath("e", "data")));
    // A path there as spelt is found without looking at the drive folder;
    // once the folder is gone the next path makes it again.
    WriteHostFile(DrivePath("e", "data/x.txt"), "x");
    EXPECT_EQ(KvToHostPath("E:\\data\\x.txt"), DrivePath("e", "data/x.txt"));
    std::filesystem::remove_all(DrivePath("e"));
    EXPECT_EQ(KvToHostPath("E:\\data\\x.txt"), DrivePath("e", "data/x.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("e")));
    EXPECT_EQ(KvDriveHostFolder('z'), "/");
    EXPECT_EQ(KvDriveHostFolder('1'), "");
}

// The host may hold names Windows cannot spell ("x." beside "x"): a program
// path that Windows reads as another name is that name, never the host's
// spelling of it, wherever the file is there.
TEST_F(PathMapping, APathThereAsSpeltIsStillTheNameWindowsReads)
{
    for (const char* pszName : {"kap/x", "kap/x.", "kap/x ", "kap/y/x", "kap/y /x", "kap/y./x"})
        WriteHostFile(DrivePath("c", pszName), "x");
    const struct
    {
        const char* pszName;
        const char* pszProgram;
        const char* pszHost;
    } cases[] = {
        {"as spelt", "C:\\kap\\x", "kap/x"},
        {"lower-case drive", "c:\\kap\\x", "kap/x"},
        {"a trailing dot", "C:\\kap\\x.", "kap/x"},
        {"a trailing blank", "C:\\kap\\x ", "kap/x"},
        {"a doubled separator", "C:\\kap\\\\x", "kap/x"},
        {"a forward slash", "C:\\kap/x", "kap/x"},
        {"a dot name", "C:\\kap\\.\\x", "kap/x"},
        {"a dot-dot name", "C:\\kap\\y\\..\\x", "kap/x"},
        {"a folder with a trailing dot", "C:\\kap\\y.\\x", "kap/y/x"},
        {"a folder with a trailing blank", "C:\\kap\\y \\x", "kap/y/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KvToHostPath(c.pszProgram), DrivePath("c", c.pszHost)) << c.pszName;
}

TEST_F(PathMapping, NamesDifferingInCaseAreFound)
{
    WriteHostFile(DrivePath("c", "Kap/Jobs/Roof.KQP"), "x");
    WriteHostFile(DrivePath("c", "\xC3\x84rger.txt"), "x"); // "Ärger.txt"
    WriteHostFile(DrivePath("c", "both/A.txt"), "x");
    WriteHostFile(DrivePath("c", "both/a.txt"), "x");
    const HostCase cases[] = {
        {"every level in another case", "C:\\KAP\\jobs\\roof.kqp", "Kap/Jobs/Roof.KQP"},
        {"exact spelling", "C:\\Kap\\Jobs\\Roof.KQP", "Kap/Jobs/Roof.KQP"},
        {"code-page letter in another case", "c:\\\xE4RGER.TXT", "\xC3\x84rger.txt"},
        {"new names keep their spelling below the existing part", "C:\\kap\\JOBS\\New\\File.txt",
         "Kap/Jobs/New/File.txt"},
        {"a case match of the last name in a folder there as spelt", "C:\\Kap\\Jobs\\roof.kqp",
         "Kap/Jobs/Roof.KQP"},
        {"a new name in a folder there as spelt", "C:\\Kap\\Jobs\\New.txt", "Kap/Jobs/New.txt"},
        {"a new name in a folder there in another case", "C:\\Kap\\JOBS\\New.txt", "Kap/Jobs/New.txt"},
        {"an exact match wins over a case match", "C:\\both\\a.txt", "both/a.txt"},
        {"of several case matches the first in byte order", "C:\\both\\a.TXT", "both/A.txt"},
    };
    for (const HostCase& c : cases)
        EXPECT_EQ(KvToHostPath(c.pszProgram), DrivePath("c", c.pszHost)) << c.pszName;

    // Two folders whose names differ only in case: a path resolved by case
    // into the first leaves the other, there as spelt, its own new names.
    WriteHostFile(DrivePath("c", "Pair/Job/a.txt"), "x");
    WriteHostFile(DrivePath("c", "pair/job/a.txt"), "x");
    EXPECT_EQ(KvToHostPath("C:\\PAIR\\JOB\\a.txt"), DrivePath("c", "Pair/Job/a.txt"));
    EXPECT_EQ(KvToHostPath("C:\\pair\\job\\b.txt"), DrivePath("c", "pair/job/b.txt"));
    EXPECT_EQ(KvToHostPath("C:\\PAIR\\JOB\\b.txt"), DrivePath("c", "Pair/Job/b.txt"));

    // Relative names are looked up from the current folder the same way.
    ASSERT_EQ(chdir(DrivePath("c", "Kap").c_str()), 0);
    EXPECT_EQ(KvToHostPath("JOBS\\ROOF.kqp"), "Jobs/Roof.KQP");
}

TEST_F(PathMapping, CaseLookupsFollowEveryChangeOfTheFolder)
{
    // Lookups of names in another case are kept per folder; each step below
    // changes the folder and must be seen by the very next lookup, whether
    // the folder had long been still or was changed a moment before.
    WriteHostFile(DrivePath("c", "job/Roof.KQP"), "x");
    const std::string strFolder = DrivePath("c", "job");
    for (bool bSettled : {true, false}) {
        SCOPED_TRACE(bSettled ? "a folder long unchanged" : "a folder just changed");
        if (bSettled) {
            struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, strFolder.c_str(), times, 0), 0);
        }
        EXPECT_EQ(KvToHostPath("C:\\JOB\\roof.kqp"), DrivePath("c", "job/Roof.KQP"));
        EXPECT_EQ(KvToHostPath("C:\\JOB\\roof.kqp"), DrivePath("c", "job/Roof.KQP"));
        EXPECT_EQ(KvToHostPath("C:\\JOB\\t1.PDF"), DrivePath("c", "job/t1.PDF")) << "not there yet";
        WriteHostFile(DrivePath("c", "job/T1.pdf"), "x");
        EXPECT_EQ(KvToHostPath("C:\\JOB\\t1.PDF"), DrivePath("c", "job/T1.pdf")) << "made after a lookup";
        WriteHostFile(DrivePath("c", "job/ROOF.kqp"), "x");
        EXPECT_EQ(KvToHostPath("C:\\JOB\\roof.Kqp"), DrivePath("c", "job/ROOF.kqp")) << "an earlier name in byte order";
        std::filesystem::remove(DrivePath("c", "job/ROOF.kqp"));
        std::filesystem::rename(DrivePath("c", "job/Roof.KQP"), DrivePath("c", "job/rOOF.kqp"));
        EXPECT_EQ(KvToHostPath("C:\\JOB\\roof.Kqp"), DrivePath("c", "job/rOOF.kqp")) << "renamed";
        std::filesystem::rename(DrivePath("c", "job/rOOF.kqp"), DrivePath("c", "job/Roof.KQP"));
        std::filesystem::remove(DrivePath("c", "job/T1.pdf"));
        EXPECT_EQ(KvToHostPath("C:\\JOB\\t1.PDF"), DrivePath("c", "job/t1.PDF")) << "removed";
    }
}

TEST_F(PathMapping, CaseLookupsFollowChangesFromOtherProgramsAndAFolderPutInAnothersPlace)
{
    // A listing kept for a busy folder follows the folder itself, not only
    // what this program does to it.
    WriteHostFile(DrivePath("c", "job/Roof.KQP"), "x");
    const std::string strFolder = DrivePath("c", "job");
    EXPECT_EQ(KvToHostPath("C:\\JOB\\t1.PDF"), DrivePath("c", "job/t1.PDF")) << "not there yet";
    const pid_t pid = fork();
    if (pid == 0) {
        const int iFd = open((strFolder + "/T1.pdf").c_str(), O_CREAT | O_WRONLY, 0600);
        _exit(iFd >= 0 ? 0 : 1);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    EXPECT_EQ(KvToHostPath("C:\\JOB\\t1.PDF"), DrivePath("c", "job/T1.pdf")) << "made by another program";

    // The folder goes and another takes its name.
    std::filesystem::rename(strFolder, DrivePath("c", "old-job"));
    WriteHostFile(DrivePath("c", "job/T1.Pdf"), "x");
    EXPECT_EQ(KvToHostPath("C:\\JOB\\t1.PDF"), DrivePath("c", "job/T1.Pdf")) << "a new folder of that name";
    EXPECT_EQ(KvToHostPath("C:\\JOB\\roof.kqp"), DrivePath("c", "job/roof.kqp")) << "the old folder's name is gone";
}

// A folder resolved by case serves the paths in it only while the walk
// would still give it: each step changes what the walk of
// "C:\KAP\Jobs\roof.kqp" finds, after the path was asked once.
TEST_F(PathMapping, AFolderFoundByCaseFollowsEveryChangeOnItsWay)
{
    const std::string strOld = m_strRoot + "/old-drives";
    struct Step
    {
        const char* pszName;
        std::function<void()> fnChange;
        const char* pszHost;
    };
    const Step steps[] = {
        {"as first found", [] {}, "Kap/Jobs/roof.kqp"},
        {"its own spelling appears", [&] { WriteHostFile(DrivePath("c", "KAP/Jobs/roof.kqp"), "x"); },
         "KAP/Jobs/roof.kqp"},
        {"it goes again", [&] { std::filesystem::remove_all(DrivePath("c", "KAP")); }, "Kap/Jobs/roof.kqp"},
        {"a name earlier in byte order appears", [&] { WriteHostFile(DrivePath("c", "KAp/Jobs/roof.kqp"), "x"); },
         "KAp/Jobs/roof.kqp"},
        {"the inner folder, there as spelt, turns to another case",
         [&] { std::filesystem::rename(DrivePath("c", "KAp/Jobs"), DrivePath("c", "KAp/JOBS")); }, "KAp/JOBS/roof.kqp"},
        {"the outer folder goes", [&] { std::filesystem::remove_all(DrivePath("c", "KAp")); }, "Kap/Jobs/roof.kqp"},
        {"the inner folder goes", [&] { std::filesystem::remove_all(DrivePath("c", "Kap/Jobs")); }, "Kap/Jobs/roof.kqp"},
        {"the inner folder comes back", [&] { WriteHostFile(DrivePath("c", "Kap/Jobs/roof.kqp"), "x"); },
         "Kap/Jobs/roof.kqp"},
        {"the drives move away and others take their place, with an earlier name",
         [&] {
             std::filesystem::rename(m_strDrives, strOld);
             WriteHostFile(DrivePath("c", "Kap/Jobs/roof.kqp"), "x");
             WriteHostFile(DrivePath("c", "KAp/Jobs/roof.kqp"), "x");
         },
         "KAp/Jobs/roof.kqp"},
    };
    WriteHostFile(DrivePath("c", "Kap/Jobs/roof.kqp"), "x");
    for (const Step& step : steps) {
        // Asked before the change, so that whatever is kept of the answer
        // has to notice it.
        KvToHostPath("C:\\KAP\\Jobs\\roof.kqp");
        step.fnChange();
        EXPECT_EQ(KvToHostPath("C:\\KAP\\Jobs\\roof.kqp"), DrivePath("c", step.pszHost)) << step.pszName;
        EXPECT_EQ(KvToHostPath("C:\\KAP\\Jobs\\new.txt"),
                  DrivePath("c", std::filesystem::path(step.pszHost).parent_path().string() + "/new.txt"))
            << step.pszName << ": a name not there yet";
    }
}

// A project's folder spelt in capitals, as the program spells a job folder,
// is resolved by case once; each file of it then costs the host one look,
// for as long as the folders on the way stay as they were, and a missing one
// none once the folder's names are kept. What another program makes is
// still found, and the folder as spelt, once it appears, is the one taken.
TEST_F(PathMapping, EachFileOfAFolderResolvedByCaseCostsAtMostOneLook)
{
    std::string strHostUpper = DrivePath("c", "Kap/Jobs");
    std::transform(strHostUpper.begin(), strHostUpper.end(), strHostUpper.begin(),
                   [](unsigned char ch) { return char(std::toupper(ch)); });
    std::replace(strHostUpper.begin(), strHostUpper.end(), '/', '\\');
    const struct
    {
        const char* pszName;
        std::string strFolder; // as the program spells it
    } cases[] = {
        {"a drive's folder", "C:\\KAP\\JOBS"},
        {"a drive's folder in mixed case", "C:\\KAP\\jobs"},
        {"a drive's folder spelt with a name of the folder itself", "C:\\KAP\\.\\JOBS"},
        {"a host folder through the root drive", "Z:" + strHostUpper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove_all(DrivePath("c", "KAP"));
        std::filesystem::remove_all(DrivePath("c", "Kap"));
        WriteHostFile(DrivePath("c", "Kap/Jobs/roof.kqp"), "x");
        const std::string strRoof = c.strFolder + "\\roof.kqp", strPdf = c.strFolder + "\\T1.pdf";
        ASSERT_EQ(KvToHostPath(strRoof.c_str()), DrivePath("c", "Kap/Jobs/roof.kqp"));
        for (int i = 0; i < 2; ++i) {
            kvhostlooks::CHostLookCount pdf("T1.pdf");
            EXPECT_EQ(GetFileAttributes(strPdf.c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
            EXPECT_EQ(pdf.nLooks(), i == 0 ? 1 : 0) << "the first look keeps the folder's names";
            kvhostlooks::CHostLookCount roof("roof.kqp");
            EXPECT_NE(GetFileAttributes(strRoof.c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(roof.nLooks(), 1);
        }
        WriteHostFile(DrivePath("c", "Kap/Jobs/T1.pdf"), "%PDF");
        EXPECT_NE(GetFileAttributes(strPdf.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(KvToHostPath(strPdf.c_str()), DrivePath("c", "Kap/Jobs/T1.pdf"));
        std::filesystem::remove(DrivePath("c", "Kap/Jobs/T1.pdf"));
        EXPECT_EQ(GetFileAttributes(strPdf.c_str()), INVALID_FILE_ATTRIBUTES);
        // The same names spelt as they are on disk are taken as spelt.
        const std::string strExact = DrivePath("c", "Kap/Jobs/roof.kqp");
        EXPECT_EQ(KvToHostPath(c.strFolder[0] == 'C' ? "C:\\Kap\\Jobs\\roof.kqp" : ("Z:" + strExact).c_str()),
                  strExact);
        WriteHostFile(DrivePath("c", "KAP/JOBS/T1.pdf"), "%PDF");
        EXPECT_NE(GetFileAttributes(strPdf.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(KvToHostPath(strPdf.c_str()), DrivePath("c", "KAP/JOBS/T1.pdf"));
        EXPECT_EQ(KvToHostPath(strRoof.c_str()), DrivePath("c", "KAP/JOBS/roof.kqp")) << "a name not there yet";
    }
}

// Calls into a folder resolved by case, after a look that kept its listing,
// answer as if nothing had been kept when another program changed the folder
// in between: the same handle, the same error, nothing made beside a name of
// another case.
TEST_F(PathMapping, CallsIntoAFolderResolvedByCaseSeeAnotherProgramsChangeSinceTheLastLook)
{
    const std::string strJob = DrivePath("c", "job");
    auto other = [](const std::function<void()>& fChange) {
        const pid_t pid = fork();
        if (pid == 0) {
            fChange();
            _exit(0);
        }
        int iStatus = 0;
        ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
        ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    };
    auto names = [&strJob] {
        std::vector<std::string> found;
        if (std::filesystem::is_directory(strJob))
            for (const auto& entry : std::filesystem::directory_iterator(strJob))
                found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const DWORD kFound = ERROR_SUCCESS;
    const struct
    {
        const char* pszName;
        bool bThereBefore;
        std::function<void()> fChange;
        DWORD dwAttributes, dwOpenExisting, dwOpenAlways, dwDelete; // last errors
        std::vector<std::string> namesAfterOpenAlways;
    } cases[] = {
        {"nothing changed", false, [] {}, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, kFound,
         {"T1.zqi", "roof.kqp"}},
        {"made in another case", false, [&] { WriteHostFile(strJob + "/t1.ZQI", "x"); }, kFound, kFound,
         ERROR_ALREADY_EXISTS, kFound, {"roof.kqp", "t1.ZQI"}},
        {"made as spelt", false, [&] { WriteHostFile(strJob + "/T1.zqi", "x"); }, kFound, kFound,
         ERROR_ALREADY_EXISTS, kFound, {"T1.zqi", "roof.kqp"}},
        {"moved in under another case", false,
         [&] { std::filesystem::rename(DrivePath("c", "out.tmp"), strJob + "/T1.ZQI"); }, kFound, kFound,
         ERROR_ALREADY_EXISTS, kFound, {"T1.ZQI", "roof.kqp"}},
        {"removed", true, [&] { std::filesystem::remove(strJob + "/T1.zqi"); }, ERROR_FILE_NOT_FOUND,
         ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, kFound, {"T1.zqi", "roof.kqp"}},
        {"the folder moved away", false, [&] { std::filesystem::rename(strJob, DrivePath("c", "old-job")); },
         ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND, {}},
    };
    const char* pszFile = "C:\\JOB\\T1.zqi";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove_all(strJob);
        std::filesystem::remove_all(DrivePath("c", "old-job"));
        WriteHostFile(strJob + "/roof.kqp", "x");
        WriteHostFile(DrivePath("c", "out.tmp"), "x");
        if (c.bThereBefore)
            WriteHostFile(strJob + "/T1.zqi", "x");
        // The looks that keep the folder's listing and its resolution.
        ASSERT_EQ(KvToHostPath("C:\\JOB\\roof.kqp"), strJob + "/roof.kqp");
        EXPECT_EQ(GetFileAttributes(pszFile) != INVALID_FILE_ATTRIBUTES, c.bThereBefore);
        other(c.fChange);

        auto lastError = [](bool bDone) { return bDone ? (DWORD)ERROR_SUCCESS : GetLastError(); };
        EXPECT_EQ(lastError(GetFileAttributes(pszFile) != INVALID_FILE_ATTRIBUTES), c.dwAttributes);
        HANDLE h = CreateFile(pszFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(lastError(h != INVALID_HANDLE_VALUE), c.dwOpenExisting);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        h = CreateFile(pszFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
        EXPECT_EQ(GetLastError(), c.dwOpenAlways);
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        EXPECT_EQ(names(), c.namesAfterOpenAlways);
        EXPECT_EQ(lastError(DeleteFile(pszFile)), c.dwDelete);
        EXPECT_EQ(names(), c.namesAfterOpenAlways.empty() ? std::vector<std::string>()
                                                           : std::vector<std::string> {"roof.kqp"});
    }
}

// What a conversion answers from a folder's kept names is what a fresh look
// answers: a forked copy, which hears nothing of its parent's watches and so
// reads the host again, is asked the same after each change another program
// made between the calls. Names there as spelt, in another case, missing,
// behind a link, with a file for a folder, by both spellings of the folder.
TEST_F(PathMapping, AnswersFromAFoldersKeptNamesAreThoseOfAFreshLook)
{
    const std::string strJob = DrivePath("c", "job");
    // The folder through the root drive, spelt as on disk, is resolved by
    // no walk: its first look into the kept names is the call's first.
    std::string strOnRoot = "Z:" + strJob + "\\";
    std::replace(strOnRoot.begin(), strOnRoot.end(), '/', '\\');
    // A name longer than the host allows is an error of its own.
    const std::string strLong(300, 'n');
    std::vector<std::string> paths;
    for (const std::string& strFolder : {strOnRoot, std::string("C:\\job\\"), std::string("C:\\JOB\\")})
        for (const char* pszName : {"T1.zqi", "t1.ZQI", "T2.zqi", "t2.zqi", "T3.zqi", "roof.kqp", "lnk.zqi",
                                    "sub\\T1.zqi", "T1.zqi\\x", "T2.zqi\\x", "\xE9t\xE9.zqi", strLong.c_str()})
            paths.push_back(strFolder + pszName);
    const auto conversion = [](const std::string& strPath) {
        struct stat st {};
        int iLooked = 0;
        // Whether the folder was looked at depends on the road taken, not
        // on the disk: that is not compared.
        const std::string strHost = KvToHostPath(strPath.c_str(), &st, iLooked);
        return strPath + " -> " + strHost + " looked " + std::to_string(iLooked) + " inode " +
               std::to_string(iLooked > 0 ? st.st_ino : 0) + "\n";
    };
    const auto attributes = [](const std::string& strPath) {
        const DWORD dwAttributes = GetFileAttributes(strPath.c_str());
        const DWORD dwError = dwAttributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : 0;
        return strPath + " attributes " + std::to_string(dwAttributes) + " error " + std::to_string(dwError) + "\n";
    };
    // The conversions first: a call of another kind may read the watches'
    // news before a conversion would have.
    const auto answers = [&] {
        std::string str;
        for (const std::string& strPath : paths)
            str += conversion(strPath);
        for (const std::string& strPath : paths)
            str += attributes(strPath);
        return str;
    };
    // Each answer in a copy of its own: a copy that went on asking would
    // keep names of its own.
    const auto inFreshCopy = [](const std::function<std::string()>& fAnswer) {
        int aiPipe[2];
        if (pipe(aiPipe) != 0)
            return std::string("no pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            close(aiPipe[0]);
            const std::string str = fAnswer();
            for (size_t n = 0; n < str.size();) {
                const ssize_t nDone = write(aiPipe[1], str.data() + n, str.size() - n);
                if (nDone <= 0)
                    _exit(1);
                n += size_t(nDone);
            }
            _exit(0);
        }
        close(aiPipe[1]);
        std::string str;
        char buffer[4096];
        for (ssize_t n; (n = read(aiPipe[0], buffer, sizeof buffer)) > 0;)
            str.append(buffer, size_t(n));
        close(aiPipe[0]);
        int iStatus = 0;
        waitpid(pid, &iStatus, 0);
        return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0 ? str : "the copy failed";
    };
    const auto freshAnswers = [&] {
        std::string str;
        for (const std::string& strPath : paths)
            str += inFreshCopy([&] { return conversion(strPath); });
        for (const std::string& strPath : paths)
            str += inFreshCopy([&] { return attributes(strPath); });
        return str;
    };
    namespace fs = std::filesystem;
    const struct
    {
        const char* pszName;
        std::function<void()> fChange;
    } cases[] = {
        {"nothing changed", [] {}},
        {"made as spelt", [&] { WriteHostFile(strJob + "/T2.zqi", "x"); }},
        {"made in another case", [&] { WriteHostFile(strJob + "/T2.ZQI", "x"); }},
        {"another case made beside", [&] { WriteHostFile(strJob + "/t1.ZQI", "x"); }},
        {"removed", [&] { fs::remove(strJob + "/T1.zqi"); }},
        {"renamed to another name's other case", [&] { fs::rename(strJob + "/T1.zqi", strJob + "/t3.ZQI"); }},
        {"a link made", [&] { fs::create_symlink("T1.zqi", strJob + "/lnk.zqi"); }},
        {"a dangling link made", [&] { fs::create_symlink("none.zqi", strJob + "/lnk.zqi"); }},
        {"a folder made under a file's name", [&] { fs::create_directory(strJob + "/T2.zqi"); }},
        {"made in another case of letters beyond ASCII", [&] { WriteHostFile(strJob + "/\xC3\x89T\xC3\x89.zqi", "x"); }},
        {"the folder put in another's place",
         [&] {
             fs::rename(strJob, DrivePath("c", "old"));
             WriteHostFile(strJob + "/T2.zqi", "x");
         }},
        {"the folder spelt in capitals made beside", [&] { WriteHostFile(DrivePath("c", "JOB/T2.zqi"), "x"); }},
        {"the folder removed", [&] { fs::remove_all(strJob); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (const char* pszFolder : {"job", "JOB", "old"})
            fs::remove_all(DrivePath("c", pszFolder));
        WriteHostFile(strJob + "/roof.kqp", "x");
        WriteHostFile(strJob + "/T1.zqi", "x");
        // Twice: the second call answers from what the first one kept.
        answers();
        ASSERT_EQ(answers(), freshAnswers());
        c.fChange();
        EXPECT_EQ(answers(), freshAnswers());
        EXPECT_EQ(answers(), freshAnswers()) << "asked again";
    }
}

// More changes than one read of the watch holds: the last of them counts.
TEST_F(PathMapping, ACaseLookupSeesTheLastOfManyNamesAnotherProgramMade)
{
    const std::string strJob = DrivePath("c", "many");
    WriteHostFile(strJob + "/roof.kqp", "x");
    ASSERT_EQ(KvToHostPath("C:\\MANY\\x400.PDF"), strJob + "/x400.PDF") << "not there yet";
    const pid_t pid = fork();
    if (pid == 0) {
        for (int i = 1; i <= 400; ++i) {
            const int iFd = open((strJob + "/X" + std::to_string(i) + ".pdf").c_str(), O_CREAT | O_WRONLY, 0600);
            if (iFd < 0)
                _exit(1);
            close(iFd);
        }
        _exit(0);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    EXPECT_EQ(KvToHostPath("C:\\MANY\\x400.PDF"), strJob + "/X400.pdf");
    EXPECT_EQ(KvToHostPath("C:\\MANY\\x1.PDF"), strJob + "/X1.pdf");
}

// What a call asks of the host about a missing file in a folder resolved by
// case: the file once, until the folder's names are kept, and then never;
// its folder once, whether it looks, opens or deletes.
TEST_F(PathMapping, AMissingFileInAFolderResolvedByCaseIsAskedForUntilItsFoldersNamesAreKept)
{
    WriteHostFile(DrivePath("c", "job/roof.kqp"), "x");
    ASSERT_EQ(KvToHostPath("C:\\JOB\\roof.kqp"), DrivePath("c", "job/roof.kqp"));
    const char* pszFile = "C:\\JOB\\T1.zqi";
    const struct
    {
        const char* pszName;
        std::function<bool()> fCall;
        DWORD dwError;
    } calls[] = {
        {"attributes", [&] { return GetFileAttributes(pszFile) != INVALID_FILE_ATTRIBUTES; }, ERROR_FILE_NOT_FOUND},
        {"delete", [&] { return DeleteFile(pszFile) != FALSE; }, ERROR_FILE_NOT_FOUND},
        {"open", [&] {
             HANDLE h = CreateFile(pszFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             return h != INVALID_HANDLE_VALUE && CloseHandle(h);
         }, ERROR_FILE_NOT_FOUND},
    };
    for (int nRound = 0; nRound < 2; ++nRound)
        for (const auto& c : calls) {
            SCOPED_TRACE(c.pszName);
            {
                kvhostlooks::CHostLookCount file("T1.zqi");
                EXPECT_FALSE(c.fCall());
                EXPECT_EQ(GetLastError(), c.dwError);
                EXPECT_EQ(file.nLooks(), nRound == 0 && &c == &calls[0] ? 1 : 0);
            }
            kvhostlooks::CHostLookCount folder("job");
            EXPECT_FALSE(c.fCall());
            EXPECT_EQ(folder.nLooks(), 1) << "the folder";
        }
}

// The names of a folder taken once answer for the files a look would find
// missing, and for no other: after each change, by this program or another,
// a new taking agrees with the look at every name, and needs no look at a
// name it lacks.
TEST_F(PathMapping, AFoldersNamesTakenOnceTellTheMissingFilesAsALookWould)
{
    const std::string strFolder = DrivePath("c", "job");
    WriteHostFile(strFolder + "/T1.pdf", "%PDF");
    WriteHostFile(strFolder + "/Roof.kqp", "x");
    const auto vMakeByAnother = [&](const std::string& strName) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int iFd = open((strFolder + "/" + strName).c_str(), O_CREAT | O_WRONLY, 0600);
            _exit(iFd >= 0 ? 0 : 1);
        }
        int iStatus = 0;
        ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
        ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    };
    const struct
    {
        const char* pszStep;
        std::function<void()> change;
    } steps[] = {
        {"as first found", [] {}},
        {"a file made by this program", [&] { WriteHostFile(strFolder + "/T2.pdf", "%PDF"); }},
        {"a file made by another program", [&] { vMakeByAnother("t3.PDF"); }},
        {"a file removed", [&] { std::filesystem::remove(strFolder + "/T1.pdf"); }},
        {"a file moved in and one moved out",
         [&] {
             WriteHostFile(DrivePath("c", "T4.pdf"), "%PDF");
             std::filesystem::rename(DrivePath("c", "T4.pdf"), strFolder + "/T4.pdf");
             std::filesystem::rename(strFolder + "/T2.pdf", DrivePath("c", "T2.pdf"));
         }},
        {"a folder named as a file", [&] { std::filesystem::create_directory(strFolder + "/T5.pdf"); }},
        {"the folder put in another's place",
         [&] {
             std::filesystem::rename(strFolder, DrivePath("c", "old-job"));
             WriteHostFile(strFolder + "/T6.pdf", "%PDF");
         }},
    };
    const char* const apszNames[] = {"T1.pdf", "t1.PDF", "T2.pdf", "T3.pdf", "T4.pdf", "T5.pdf",
                                     "T6.pdf", "roof.KQP", "T7.pdf", "sub\\T1.pdf"};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pszStep);
        step.change();
        KvFolderNames names;
        {
            kvhostlooks::CHostLookCount folder("job");
            ASSERT_TRUE(names.bTake("C:\\job"));
            EXPECT_EQ(folder.nLooks(), 1) << "the folder is looked at once";
        }
        EXPECT_TRUE(names.bKnownMissing("T7.pdf")) << "a name never made";
        for (const char* pszName : apszNames) {
            const std::string strPath = std::string("C:\\job\\") + pszName;
            kvhostlooks::CHostLookCount looks(pszName);
            const bool bKnownMissing = names.bKnownMissing(pszName);
            EXPECT_EQ(looks.nLooks(), 0) << pszName;
            const bool bMissing = GetFileAttributes(strPath.c_str()) == INVALID_FILE_ATTRIBUTES;
            if (bKnownMissing)
                EXPECT_TRUE(bMissing) << pszName;
            // Only a name with a folder on its way is left to the look.
            else
                EXPECT_TRUE(!bMissing || strchr(pszName, '\\') != nullptr) << pszName;
        }
    }
    KvFolderNames none;
    EXPECT_FALSE(none.bTake("C:\\no-job"));
    EXPECT_FALSE(none.bKnownMissing("T1.pdf")) << "a folder not there tells nothing";
    // A folder reached through a link is told by the folder it leads to.
    WriteHostFile(DrivePath("c", "linked/T1.pdf"), "%PDF");
    std::filesystem::create_directory_symlink(DrivePath("c", "linked"), DrivePath("c", "job-link"));
    KvFolderNames linked;
    ASSERT_TRUE(linked.bTake("C:\\job-link"));
    EXPECT_TRUE(linked.bKnownMissing("T7.pdf"));
    EXPECT_FALSE(linked.bKnownMissing("t1.PDF"));
}

TEST(PathProcess, TheProcessIdIsTheForkedChildsOwnInTheChild)
{
    // The watches tell a forked copy from their maker by this id: a child
    // that kept its parent's would read the parent's watches.
    ASSERT_EQ(KvThisProcessId(), int(getpid()));
    int aFds[2];
    ASSERT_EQ(pipe(aFds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int aIds[2] = {KvThisProcessId(), int(getpid())};
        _exit(write(aFds[1], aIds, sizeof aIds) == ssize_t(sizeof aIds) ? 0 : 1);
    }
    close(aFds[1]);
    int aIds[2] = {};
    ASSERT_EQ(read(aFds[0], aIds, sizeof aIds), ssize_t(sizeof aIds));
    close(aFds[0]);
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    EXPECT_EQ(aIds[0], aIds[1]);
    EXPECT_EQ(aIds[1], int(pid));
    EXPECT_EQ(KvThisProcessId(), int(getpid())) << "the parent keeps its own";
}

TEST_F(PathMapping, HostPathsMapToProgramPathsAndBack)
{
    std::filesystem::create_directories(DrivePath("c", "kap/jobs"));
    std::filesystem::create_directories(DrivePath("y"));
    const HostCase cases[] = {
        {"below a drive folder", "@c/kap/jobs", "C:\\kap\\jobs"},
        {"a drive folder itself", "@c", "C:\\"},
        {"a drive folder with a trailing slash", "@c/", "C:\\"},
        {"trailing slash kept below a drive", "@c/kap/jobs/", "C:\\kap\\jobs\\"},
        {"the last letter before Z", "@y", "Y:\\"},
        {"outside every drive folder", "/usr/lib", "Z:\\usr\\lib"},
        {"the host root", "/", "Z:\\"},
        {"trailing slash kept", "/usr/lib/", "Z:\\usr\\lib\\"},
        {"dot-dot taken out", "/usr/./lib/../bin", "Z:\\usr\\bin"},
        {"doubled slashes mean one", "/usr//lib", "Z:\\usr\\lib"},
        {"a name's trailing dot and blank dropped", "/usr/lib. /x", "Z:\\usr\\lib\\x"},
        {"UTF-8 becomes the code page", "/tmp/\xC3\xA4.txt", "Z:\\tmp\\\xE4.txt"},
        {"a character the code page lacks", "/tmp/\xE2\x88\x9E", "Z:\\tmp\\?"},
        {"a backslash in a host name", "/usr/a.\\b", "Z:\\usr\\a\\b"},
        {"relative path only turns separators", "a/b.txt", "a\\b.txt"},
    };
    // Here the second column is the host path and the third the program path.
    for (const HostCase& c : cases) {
        const char* pszHost = c.pszProgram;
        std::string strHost = pszHost[0] == '@' ? DrivePath(std::string(pszHost + 1, 1)) + (pszHost + 2) : pszHost;
        EXPECT_EQ(KvToProgramPath(strHost.c_str()), c.pszHost) << c.pszName;
    }

    // Round trips of existing places, both ways.
    for (const std::string& strHost : {DrivePath("c", "kap/jobs"), std::string("/usr/lib"), DrivePath("y")})
        EXPECT_EQ(KvToHostPath(KvToProgramPath(strHost.c_str()).c_str()), strHost) << strHost;
    for (const char* pszProgram : {"C:\\kap\\jobs", "Z:\\usr\\lib", "Y:\\"})
        EXPECT_EQ(KvToProgramPath(KvToHostPath(pszProgram).c_str()), pszProgram) << pszProgram;
}

TEST_F(PathMapping, DrivesReachedThroughALinkAreStillDrives)
{
    std::filesystem::create_directories(m_strRoot + "/real/c/x");
    std::filesystem::create_directory_symlink(m_strRoot + "/real", m_strRoot + "/link");
    setenv("KAPVIEWER_DRIVES", (m_strRoot + "/link").c_str(), 1);
    EXPECT_EQ(KvToProgramPath((m_strRoot + "/real/c/x").c_str()), "C:\\x");
    EXPECT_EQ(KvToProgramPath((m_strRoot + "/link/c/x").c_str()), "C:\\x");
    // Below the drives folder but on no drive letter, in either spelling:
    // the host path on drive Z.
    for (const char* pszBelow : {"/link/cc/x", "/real/cc/x", "/link/z/x", "/linkxc/x", "/realxc/x"})
    {
        std::string strWanted = "Z:" + m_strRoot + pszBelow;
        for (char& ch : strWanted)
            if (ch == '/')
                ch = '\\';
        EXPECT_EQ(KvToProgramPath((m_strRoot + pszBelow).c_str()), strWanted) << pszBelow;
    }
    // The link turned to another folder: the drives follow it.
    std::filesystem::create_directories(m_strRoot + "/other/d/y");
    std::filesystem::remove(m_strRoot + "/link");
    std::filesystem::create_directory_symlink(m_strRoot + "/other", m_strRoot + "/link");
    EXPECT_EQ(KvToProgramPath((m_strRoot + "/other/d/y").c_str()), "D:\\y");
    std::string strOld = "Z:" + m_strRoot + "/real/c/x";
    for (char& ch : strOld)
        if (ch == '/')
            ch = '\\';
    EXPECT_EQ(KvToProgramPath((m_strRoot + "/real/c/x").c_str()), strOld) << "no longer a drive";
}

TEST_F(PathMapping, DrivesFolderDefaultsFollowXdg)
{
    unsetenv("KAPVIEWER_DRIVES");
    setenv("XDG_DATA_HOME", (m_strRoot + "/xdg").c_str(), 1);
    EXPECT_EQ(KvDrivesRootFolder(), m_strRoot + "/xdg/kapviewer/drives");
    EXPECT_EQ(KvToHostPath("C:\\a"), m_strRoot + "/xdg/kapviewer/drives/c/a");

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (m_strRoot + "/home").c_str(), 1);
    EXPECT_EQ(KvDrivesRootFolder(), m_strRoot + "/home/.local/share/kapviewer/drives");
}

TEST_F(PathMapping, FullPathsJoinTheCurrentFolder)
{
    std::filesystem::create_directories(DrivePath("c", "work/sub"));
    ASSERT_EQ(chdir(DrivePath("c", "work/sub").c_str()), 0);
    const HostCase cases[] = {
        {"a name", "a.txt", "C:\\work\\sub\\a.txt"},
        {"rooted on the current drive", "\\x\\y", "C:\\x\\y"},
        {"parents above the root stop there", "..\\..\\..\\y", "C:\\y"},
        {"drive-relative on the current drive", "C:z", "C:\\work\\sub\\z"},
        {"drive-relative on another drive", "D:z", "D:\\z"},
        {"absolute with dot-dot", "Z:\\a\\..\\b\\", "Z:\\b\\"},
        {"lower-case drive letter", "c:\\A", "C:\\A"},
    };
    for (const HostCase& c : cases)
        EXPECT_EQ(KvFullProgramPath(c.pszProgram), c.pszHost) << c.pszName;
}

// A path the program hands over in full form already is taken as it is; its
// full form, and the host path it leads to, are what the normalising gives
// the same path spelt with forward slashes, which always takes that road.
TEST_F(PathMapping, PathsAlreadyFullComeOutAsTheNormalisingMakesThem)
{
    std::filesystem::create_directories(DrivePath("c", "a/B.c"));
    std::filesystem::create_directories(DrivePath("c", "\xC3\xA9/a"));
    WriteHostFile(DrivePath("c", "a/B.c/x"), "x");
    std::mt19937 random(67);
    const char* const apszPieces[] = {"a", "B", "c", ".", " ", "x", "\xE9", "\\", "\\", "\\", "/"};
    const char* const apszStarts[] = {"C:\\", "c:\\", "d:\\", "Z:\\", "C:", "1:\\", "\\", "C:\\a\\..\\"};
    for (int nCase = 0; nCase < 20000; ++nCase) {
        std::string strPath = apszStarts[random() % std::size(apszStarts)];
        for (size_t n = random() % 9; n > 0; --n)
            strPath += apszPieces[random() % std::size(apszPieces)];
        std::string strSlashes = strPath;
        std::replace(strSlashes.begin(), strSlashes.end(), '\\', '/');
        ASSERT_EQ(KvFullProgramPath(strPath.c_str()), KvFullProgramPath(strSlashes.c_str())) << strPath;
        if (strPath[0] == 'C' || strPath[0] == 'c')
            ASSERT_EQ(KvToHostPath(strPath.c_str()), KvToHostPath(strSlashes.c_str())) << strPath;
    }
}

TEST(PathText, CodePageNamesCompareWithoutCase)
{
    struct
    {
        const char* a;
        const char* b;
        bool bEqual;
    } cases[] = {
        {"Roof.KQP", "roof.kqp", true},
        {"\xC4rger", "\xE4RGER", true},   // Ä ä
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", true}, // Š Œ Ž Ÿ
        {"\xD7", "\xF7", false},          // × and ÷ are no letters
        {"abc", "abcd", false},
        {"a_b", "a-b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KvNamesEqualNoCase(c.a, c.b), c.bEqual) << c.a << " / " << c.b;
        EXPECT_EQ(KvNamesEqualNoCase(c.b, c.a), c.bEqual) << c.b << " / " << c.a;
    }
    for (int ch = 1; ch < 256; ++ch) {
        std::string str(1, (char)ch);
        EXPECT_EQ(KvHostTextToAnsi(KvAnsiToHostText(str)), str) << ch;
    }
}

} // namespace kv_pathtest
