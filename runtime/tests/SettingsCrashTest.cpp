/*
 * Exercises how settings files are looked up on mapped drives, and how the crash log is written
 * when a process dies. The lookup tests write INI files by host path, then ask for them by program
 * path, with environment variables choosing the settings folder and drives. The crash tests start
 * this same executable again with a log path in an environment variable; a constant initialised
 * before main sees it and crashes on purpose, and the parent then reads the log. Since the
 * environment is shared by the whole process, a test that sets a variable has to put it back for
 * the tests after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <random>
#include <thread>

#include "app/KapApp.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxFile.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/CrashLog.h"
#include "runtime/Profile.h"
#include "runtime/RecentActions.h"
#include "runtime/SettingsFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// A real access fault, as a program bug makes one; the sanitizers would
// otherwise stop the run at the store before the crash handler sees it.
[[gnu::no_sanitize_undefined]] void vFaultHere()
{
    // The store goes to a volatile object, so the compiler may not drop it as a write nobody
    // reads.
    volatile int* pNull = nullptr;
    *pNull = 1;
}

// The child that crashes on purpose: it runs before the tests would, when
// the parent named a log file for it.
const bool g_bCrashChild = [] {
    // An unset or empty variable means an ordinary run, and start-up goes on to the tests. The
    // same variable name is set by CrashInAChildAppendsACrashRecord just before it starts the
    // child.
    const char* pszLog = std::getenv("KV_RUNTIME_CRASH_LOG");
    if (!pszLog || !*pszLog)
        return false;
    // Log path, version and last message must be in place before the fault, since the parent looks
    // for each of them in the record: the version in its first line, the message as its last.
    vSetLogFilePath(pszLog, "25.231.0");
    vAddRecentMessage("last step before the crash");
    static CGCrashFilter s_filter;
    vFaultHere();
    return true;
}();

#if defined(__SANITIZE_ADDRESS__)
// False under AddressSanitizer, which puts its own allocator in place of the C library's. The
// block layout that vBreakHeapAndFree relies on does not hold there, so the heap test skips
// itself.
constexpr bool bOwnAllocator = false;
#elif defined(__has_feature)
constexpr bool bOwnAllocator = !__has_feature(address_sanitizer);
#else
constexpr bool bOwnAllocator = true;
#endif

// A stray write past one block breaks the heap, and the next free finds it
// so: the C library ends the process from inside its allocator's lock, which
// any allocation by the crash handler would then wait for for ever.
[[gnu::noinline]] void vBreakHeapAndFree()
{
    // The pointers themselves are volatile, so the compiler can't pair each malloc with its free
    // and remove both. At 4000 bytes the block is also larger than what glibc keeps in its
    // per-thread cache by default, where a free would skip the check on the neighbouring block.
    char* volatile pBlock = static_cast<char*>(std::malloc(4000));
    // Keeps the block from being the last before the heap's free end.
    char* volatile pGuard = static_cast<char*>(std::malloc(4000));
    // The word before a block holds its size, and the size word of the block
    // after it whether this one is in use: the stray write clears that bit.
    const size_t nSize = reinterpret_cast<size_t*>(pBlock)[-1] & ~size_t(7);
    // With 64-bit glibc, 4000 bytes take a block of 4016, and its size word reads 4017 with the
    // in-use bit set. Masking the three low flag bits gives 4016 again; pBlock + 4016 is where the
    // next block's data starts, and one word before that is its size word.
    volatile size_t* pNextSize = reinterpret_cast<size_t*>(pBlock + nSize) - 1;
    *pNextSize = *pNextSize & ~size_t(1);
    // This is the free that finds the cleared bit and aborts; the next line is reached only if the
    // allocator did not notice.
    std::free(pBlock);
    std::free(pGuard);
}

// A second kind of child with a variable of its own, so the parent picks the crash by the name it
// sets. Constants in one source file are initialised in order, so with both variables set the
// access fault above would come first.
const bool g_bHeapCrashChild = [] {
    const char* pszLog = std::getenv("KV_RUNTIME_HEAP_CRASH_LOG");
    if (!pszLog || !*pszLog)
        return false;
    vSetLogFilePath(pszLog, "25.231.0");
    vAddRecentMessage("the heap was broken");
    static CGCrashFilter s_filter;
    // As in the program, which runs threads: only then does the allocator
    // lock its heap.
    std::thread([] {}).join();
    // Comes last, because after the stray write nothing that needs the heap can be relied on; the
    // log path and message are already stored by then.
    vBreakHeapAndFree();
    return true;
}();

class SettingsFilesTest : public RuntimeProfileTest
{
protected:
    // Host path of a file in the folder the program knows as C:\settings. Tests write through this
    // path and compare answers with the program path.
    std::filesystem::path Settings(const std::string& strName) const { return DrivePath("c/settings/" + strName); }
};

// The flag decides whether a bare name gets the settings folder in front. A name that already has
// a full path comes back unchanged even with TRUE.
TEST_F(SettingsFilesTest, SettingsFileNames)
{
    EXPECT_EQ(GetSettingsFolder(), CString("C:\\settings"));
    EXPECT_EQ(strGetSettingsFile("d:\\cfg\\my.ini", TRUE), CString("d:\\cfg\\my.ini"));
    EXPECT_EQ(strGetSettingsFile("my.ini", FALSE), CString("my.ini"));
    EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), CString("C:\\settings\\my.ini"));
}

// The folder is asked for on every settings read, and each ask answers for
// the folders set then and for the disk as it is then.
TEST_F(SettingsFilesTest, SettingsFolderFollowsWhatIsSetAndIsMadeAgainOnceRemoved)
{
    // Asking for the folder also creates it: after remove_all the same call has to give the same
    // name and leave a directory on disk.
    ASSERT_EQ(GetSettingsFolder(), CString("C:\\settings"));
    std::filesystem::remove_all(DrivePath("c/settings"));
    EXPECT_EQ(GetSettingsFolder(), CString("C:\\settings"));
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("c/settings")));

    // The variable holds a host path with a trailing slash; the answer is a program path without a
    // trailing backslash.
    setenv("KAPVIEWER_SETTINGS", DrivePath("d/other/cfg/").c_str(), 1);
    EXPECT_EQ(GetSettingsFolder(), CString("D:\\other\\cfg"));
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("d/other/cfg")));

    // The same host folder, seen from drives that lie elsewhere.
    const std::string strDrives = getenv("KAPVIEWER_DRIVES");
    // With the drives root moved to d/other, the folder d/other/cfg no longer lies under a drive
    // letter, so it can only be named through Z:, the host root. strDrives is a copy because a
    // later setenv may invalidate the text getenv pointed to.
    setenv("KAPVIEWER_DRIVES", DrivePath("d/other").c_str(), 1);
    EXPECT_EQ(GetSettingsFolder(), CString(KvToProgramPath(DrivePath("d/other/cfg").c_str()).c_str()));
    EXPECT_EQ(GetSettingsFolder().Left(3), CString("Z:\\"));
    setenv("KAPVIEWER_DRIVES", strDrives.c_str(), 1);
    EXPECT_EQ(GetSettingsFolder(), CString("D:\\other\\cfg"));

    // Drives reached through a link, and the link turned elsewhere.
    const std::filesystem::path link = m_root / "link";
    std::filesystem::create_directory_symlink(strDrives, link);
    setenv("KAPVIEWER_DRIVES", link.c_str(), 1);
    EXPECT_EQ(GetSettingsFolder(), CString("D:\\other\\cfg"));
    // Only the link's target changes here, while both variables keep their text. An answer
    // remembered by the variables' text alone would still say D:\other\cfg and fail the check
    // below.
    std::filesystem::remove(link);
    std::filesystem::create_directories(m_root / "elsewhere");
    std::filesystem::create_directory_symlink(m_root / "elsewhere", link);
    EXPECT_EQ(GetSettingsFolder().Left(3), CString("Z:\\"));
    setenv("KAPVIEWER_DRIVES", strDrives.c_str(), 1);
}

// Works through the choice between the real file and its VirtualStore copy: with neither on disk
// the real path is named, with only the copy the copy is, and with both the modification times
// decide.
TEST_F(SettingsFilesTest, SettingsInTheWindowsFolderPreferTheirVirtualStoreCopy)
{
    std::filesystem::create_directories(DrivePath("c/windows"));
    setenv("KAPVIEWER_SETTINGS", DrivePath("c/windows").c_str(), 1);
    const char* pszLocal = std::getenv("LOCALAPPDATA");
    const std::string strSavedLocal = pszLocal ? pszLocal : "";
    setenv("LOCALAPPDATA", "C:\\Users\\me\\AppData\\Local", 1);
    ASSERT_TRUE(GetSettingsInWindowsFolder());
    const std::filesystem::path copy = DrivePath("c/Users/me/AppData/Local/VirtualStore/Windows/my.ini");
    const std::filesystem::path real = DrivePath("c/windows/my.ini");

    EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), CString("C:\\windows\\my.ini"));
    WriteHostFile(copy, "copy");
    EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), CString("C:\\Users\\me\\AppData\\Local\\VirtualStore\\Windows\\my.ini"));
    WriteHostFile(real, "real");
    const auto tCopy = std::filesystem::last_write_time(copy);
    // Times are set explicitly, so the result does not hang on how fast the test runs. A real file
    // 2 seconds newer than the copy still loses to it; at 3 seconds newer it wins.
    std::filesystem::last_write_time(real, tCopy + std::chrono::seconds(2));
    EXPECT_NE(strGetSettingsFile("my.ini", TRUE).Find("VirtualStore"), -1);
    std::filesystem::last_write_time(real, tCopy + std::chrono::seconds(3));
    EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), CString("C:\\windows\\my.ini"));

    // The earlier pointer serves only to tell "was unset" from "was empty"; the value comes from
    // the saved string, as setenv may have invalidated what the pointer refers to.
    if (pszLocal)
        setenv("LOCALAPPDATA", strSavedLocal.c_str(), 1);
    else
        unsetenv("LOCALAPPDATA");
}

TEST_F(SettingsFilesTest, DirectoriesFromSetupThenApplicationIni)
{
    setenv("KV_TEST_JOBS", "C:\\tmpjobs", 1);
    // The setup INI names the application INI under [TORVANE] and is asked first: Root comes from
    // it, and Both, present in both files, gives "setup". Jobs is found only in Other.ini, where
    // %KV_TEST_JOBS% expands to C:\tmpjobs. A key in neither file gives an empty string.
    WriteHostFile(Settings("KapViewerSetup.ini"),
                  "[TORVANE]\r\nINI=Other.ini\r\n[Directories]\r\nRoot=C:\\kv\r\nBoth=setup\r\n");
    WriteHostFile(Settings("Other.ini"),
                  "[Directories]\r\nBoth=application\r\nJobs=%KV_TEST_JOBS%\\jobs\r\n"
                  "[STELMARK]\r\nINI=c:\\zol\\STELMARK.INI\r\n");
    EXPECT_EQ(strGetDirectory("Root"), CString("C:\\kv"));
    EXPECT_EQ(strGetDirectory("Both"), CString("setup"));
    EXPECT_EQ(strGetDirectory("Jobs"), CString("C:\\tmpjobs\\jobs"));
    EXPECT_EQ(strGetDirectory("Missing"), CString());
    unsetenv("KV_TEST_JOBS");

    // The crash log lies in the root folder, with one backslash between;
    // without a root folder in the user's state folder, never in the folder
    // the program was started from.
    const std::filesystem::path state = std::filesystem::temp_directory_path() / ("kv-state-test-" + std::to_string(std::random_device{}()));
    const char* pszOldState = getenv("XDG_STATE_HOME");
    const std::string strOldState = pszOldState ? pszOldState : "";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    std::filesystem::create_directories(DrivePath("c/kv"));
    const struct
    {
        const char* pszRoot;
        std::filesystem::path log;
    } cases[] = {
        {"C:\\kv", DrivePath("c/kv/kapviewer.log")},
        {"C:\\kv\\", DrivePath("c/kv/kapviewer.log")},
        {"", state / "kapviewer" / "kapviewer.log"},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(Settings("KapViewerSetup.ini"),
                      std::string("[TORVANE]\r\nINI=Other.ini\r\n[Directories]\r\nRoot=") + c.pszRoot + "\r\n");
        // Called anew in each round, after the setup INI was rewritten, so that the log path is
        // worked out from that round's Root.
        vSetLogFile("1.0");
        CFileException error(CFileException::fileNotFound, -1, "C:\\x.kqp");
        // The first two cases write to the same log file, so each needs a mark of its own.
        // "root=C:\kv" followed by a newline does not occur inside "root=C:\kv\" followed by one,
        // so the first round's record can't satisfy the second check.
        const std::string strMark = std::string("root=") + c.pszRoot + "\n";
        vLogException(&error, strMark.c_str());
        EXPECT_NE(ReadHostFile(c.log).find(strMark), std::string::npos) << c.pszRoot;
    }
    EXPECT_TRUE(std::filesystem::is_directory(state / "kapviewer")) << "made for the log";
    if (pszOldState)
        setenv("XDG_STATE_HOME", strOldState.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    std::filesystem::remove_all(state);
}

TEST_F(SettingsFilesTest, TrussProgramFoldersAndFiles)
{
    WriteHostFile(Settings("KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
    // ZOL3 is a list of folders split at semicolons, with blanks around the entries to be trimmed;
    // Empty has separators and blanks but no folder.
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL3=c:\\a; c:\\b \r\nEmpty= ; \r\n");
    WriteHostFile(DrivePath("c/b/truss.dat"), "x");
    EXPECT_EQ(strGetZolIniPath(TRUE), CString("C:\\zol\\STELMARK.INI"));
    // The folders are tried in order: c:\a has no truss.dat, c:\b has, so c:\b is used. When no
    // folder has the file, as with none.dat, the first folder is named anyway. An empty file name
    // gives the first folder alone, and a list without folders gives an empty string.
    EXPECT_EQ(strGetZolSetting("ENV", "ZOL3", "truss.dat"), CString("c:\\b\\truss.dat"));
    EXPECT_EQ(strGetZolSetting("ENV", "ZOL3", "none.dat"), CString("c:\\a\\none.dat"));
    EXPECT_EQ(strGetZolSetting("ENV", "ZOL3", ""), CString("c:\\a"));
    EXPECT_EQ(strGetZolSetting("ENV", "Empty", ""), CString());
    EXPECT_EQ(strGetZolSetting("ENV", "Missing", "x"), CString());

    // A setup INI with ZOL2 takes over.
    WriteHostFile(Settings("ZolSetup.ini"), "[ENV]\r\nZOL2=c:\\s\r\n");
    // TRUE lets the setup INI take over, FALSE still asks for STELMARK.INI. ZOL3 is missing from
    // the setup INI, yet its value is still found, so taking over does not hide keys that only
    // STELMARK.INI has.
    EXPECT_EQ(strGetZolIniPath(TRUE), CString("C:\\settings\\ZolSetup.ini"));
    EXPECT_EQ(strGetZolIniPath(FALSE), CString("C:\\zol\\STELMARK.INI"));
    EXPECT_EQ(strGetZolSetting("ENV", "ZOL3", "truss.dat"), CString("c:\\b\\truss.dat"));

    CString strTool = strGetIfcToolPath();
    // 33 is the length of the file name, blanks included; the folder in front of it is left
    // unchecked.
    EXPECT_EQ(strTool.Right(33), CString("Qel BrelRoof IFC ImportExport.exe"));
}

// A burst finds the settings files' paths once: a change from outside waits
// for the burst's end, while every change this process makes to a settings
// file, whichever way, is seen at the next ask.
TEST_F(SettingsFilesTest, ABurstHoldsTheSettingsPathsUntilThisProcessChangesASettingsFile)
{
    const CString strSetup = "C:\\settings\\KapViewerSetup.ini";
    // Writes the setup INI through a plain file handle, past the profile functions. The ASSERT
    // returns from this lambda only, not from the test that calls it.
    const auto lWriteThroughHandle = [&](DWORD dwDisposition) {
        HANDLE h = CreateFile(strSetup, GENERIC_WRITE, 0, nullptr, dwDisposition, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        const std::string strBytes = "[TORVANE]\r\nINI=Handle.ini\r\n";
        DWORD nDone = 0;
        EXPECT_TRUE(WriteFile(h, strBytes.data(), DWORD(strBytes.size()), &nDone, nullptr));
        EXPECT_TRUE(CloseHandle(h));
    };
    // Each row is one way of changing a file, with the INI name expected inside the burst
    // afterwards. The first and last rows expect First.ini: doing nothing, or writing an unrelated
    // file, must not make the burst look at the setup INI again. After the deletion the name falls
    // back to the default, KapViewer.ini.
    const struct
    {
        const char* pszChange;
        std::function<void()> change;
        const char* pszInBurst;  // the application INI asked for after the change
    } aCases[] = {
        {"nothing of its own", [] {}, "First.ini"},
        {"a settings write", [&] { bWriteProfileString("TORVANE", "INI", "Own.ini", strSetup); }, "Own.ini"},
        {"a profile write of the platform",
         [&] { WritePrivateProfileString("TORVANE", "INI", "Own.ini", strSetup); }, "Own.ini"},
        {"a copy over it",
         [&] {
             WriteHostFile(DrivePath("c/other/setup.ini"), "[TORVANE]\r\nINI=Copied.ini\r\n");
             EXPECT_TRUE(CopyFile("C:\\other\\setup.ini", strSetup, FALSE));
         },
         "Copied.ini"},
        {"a move over it",
         [&] {
             WriteHostFile(DrivePath("c/other/setup.ini"), "[TORVANE]\r\nINI=Moved.ini\r\n");
             EXPECT_TRUE(MoveFileEx("C:\\other\\setup.ini", strSetup, MOVEFILE_REPLACE_EXISTING));
         },
         "Moved.ini"},
        {"a deletion", [&] { EXPECT_TRUE(DeleteFile(strSetup)); }, "KapViewer.ini"},
        {"a write through a handle", [&] { lWriteThroughHandle(CREATE_ALWAYS); }, "Handle.ini"},
        {"another file written",
         [&] { bWriteProfileString("TORVANE", "INI", "Own.ini", "C:\\settings\\Other.ini"); }, "First.ini"},
    };
    for (const auto& c : aCases)
    {
        // Starts each round from the same content, as the round before may have replaced or
        // deleted the file.
        WriteHostFile(Settings("KapViewerSetup.ini"), "[TORVANE]\r\nINI=First.ini\r\n");
        {
            CSettingsFilesBurst burst;
            EXPECT_EQ(CKapApp::strGetIniPath(TRUE), CString("C:\\settings\\First.ini")) << c.pszChange;
            // Stands for a change by another process, since it writes by host path and not through
            // the platform's file functions. The burst must go on answering First.ini.
            WriteHostFile(Settings("KapViewerSetup.ini"), "[TORVANE]\r\nINI=Outside.ini\r\n");
            EXPECT_EQ(CKapApp::strGetIniPath(TRUE), CString("C:\\settings\\First.ini")) << c.pszChange;
            c.change();
            EXPECT_EQ(CKapApp::strGetIniPath(TRUE), CString("C:\\settings\\") + c.pszInBurst) << c.pszChange;
        }
        // Once the burst is over the disk answers again.
        const CString strOnDisk = strGetProfileString("TORVANE", "INI", "KapViewer.ini", strSetup);
        // In the first row the burst held First.ini to its end, while the disk has said
        // Outside.ini since the write from outside, so Outside.ini is expected here.
        EXPECT_EQ(CKapApp::strGetIniPath(TRUE), "C:\\settings\\" + strOnDisk) << c.pszChange;
    }
}

// The design program's INI files and the VirtualStore copy of a settings
// file follow this process's own changes within a burst too.
TEST_F(SettingsFilesTest, ABurstSeesOwnChangesToTheDesignProgramsFilesAndTheVirtualStoreCopy)
{
    WriteHostFile(Settings("KapViewer.ini"), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
    {
        CSettingsFilesBurst burst;
        EXPECT_EQ(CKapApp::strGetStelmarkIniPath(TRUE), CString("C:\\zol\\STELMARK.INI"));
        EXPECT_EQ(strGetZolIniPath(TRUE), CString("C:\\zol\\STELMARK.INI"));
        bWriteProfileString("STELMARK", "INI", "C:\\zol2\\STELMARK.INI", "C:\\settings\\KapViewer.ini");
        EXPECT_EQ(CKapApp::strGetStelmarkIniPath(TRUE), CString("C:\\zol2\\STELMARK.INI"));
        EXPECT_EQ(strGetZolIniPath(FALSE), CString("C:\\zol2\\STELMARK.INI"));
        // ZolSetup.ini did not exist when the burst began. Its absence must not be held either:
        // once this process creates it with a ZOL2 key, the TRUE lookup has to switch to it.
        bWriteProfileString("ENV", "ZOL2", "c:\\s", "C:\\settings\\ZolSetup.ini");
        EXPECT_EQ(strGetZolIniPath(TRUE), CString("C:\\settings\\ZolSetup.ini"));
    }

    std::filesystem::create_directories(DrivePath("c/windows"));
    setenv("KAPVIEWER_SETTINGS", DrivePath("c/windows").c_str(), 1);
    const char* pszLocal = std::getenv("LOCALAPPDATA");
    const std::string strSavedLocal = pszLocal ? pszLocal : "";
    setenv("LOCALAPPDATA", "C:\\Users\\me\\AppData\\Local", 1);
    const CString strCopy = "C:\\Users\\me\\AppData\\Local\\VirtualStore\\Windows\\my.ini";
    WriteHostFile(DrivePath("c/windows/my.ini"), "real");
    // Puts another file in the VirtualStore folder as the source for the copy below; my.ini itself
    // has no copy yet, so the burst starts out with the real file.
    WriteHostFile(DrivePath("c/Users/me/AppData/Local/VirtualStore/Windows/old.ini"), "copy");
    {
        CSettingsFilesBurst burst;
        EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), CString("C:\\windows\\my.ini"));
        // The copy appears and vanishes through the platform's own calls within one burst, and the
        // answer has to follow both times.
        EXPECT_TRUE(CopyFile("C:\\Users\\me\\AppData\\Local\\VirtualStore\\Windows\\old.ini", strCopy, FALSE));
        EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), strCopy);
        EXPECT_TRUE(DeleteFile(strCopy));
        EXPECT_EQ(strGetSettingsFile("my.ini", TRUE), CString("C:\\windows\\my.ini"));
    }
    if (pszLocal)
        setenv("LOCALAPPDATA", strSavedLocal.c_str(), 1);
    else
        unsetenv("LOCALAPPDATA");
}

TEST_F(SettingsFilesTest, CrashInAChildAppendsACrashRecord)
{
    std::filesystem::create_directories(DrivePath("c/kv"));
    // An existing record shows that the handler appends: the log must still begin with this text,
    // and its 15 characters, newline included, are cut off before the new record is examined.
    WriteHostFile(DrivePath("c/kv/kapviewer.log"), "earlier record\n");
    setenv("KV_RUNTIME_CRASH_LOG", "C:\\kv\\kapviewer.log", 1);
    char szExe[MAX_PATH] = {};
    GetModuleFileName(nullptr, szExe, sizeof szExe);
    // Should the child fail to crash, this flag makes it list the tests and leave with 0 instead
    // of running them, which would start further children. The quotes keep a path with blanks in
    // one piece.
    std::string strCommand = std::string("\"") + szExe + "\" --gtest_list_tests";
    STARTUPINFO si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // No environment block is passed, so the child inherits this process's variables; that is why
    // the log variable is set before the call. It is removed right after, ahead of the ASSERT that
    // may leave the test. CreateProcess takes a writable command line, hence data() on a non-const
    // string.
    BOOL bStarted = CreateProcess(nullptr, strCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    unsetenv("KV_RUNTIME_CRASH_LOG");
    ASSERT_TRUE(bStarted);
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD dwExit = 0;
    GetExitCodeProcess(pi.hProcess, &dwExit);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_NE(dwExit, 0u);

    std::string strLog = ReadHostFile(DrivePath("c/kv/kapviewer.log"));
    ASSERT_EQ(strLog.rfind("earlier record\n", 0), 0u) << strLog;
    std::string strRecord = strLog.substr(15);
    // "dd/mm/yyyy, hh:mm;   Ver: ...;   Code: c0000005", no window block.
    ASSERT_GT(strRecord.size(), 18u);
    // "dd/mm/yyyy" fills positions 0 to 9, so a slash stands at 2 and the comma and blank at 10
    // and 11. The length check before this keeps these reads inside the string.
    EXPECT_EQ(strRecord[2], '/');
    EXPECT_EQ(strRecord.substr(10, 2), ", ");
    // c0000005 is the Windows code for an access violation, so the record must name the real cause
    // of the child's end.
    EXPECT_NE(strRecord.find(";   Ver: 25.231.0;   Code: c0000005\nAddress: "), std::string::npos) << strRecord;
    EXPECT_EQ(strRecord.find("HWND"), std::string::npos);
    EXPECT_NE(strRecord.find("\nEAX="), std::string::npos);
    EXPECT_NE(strRecord.find("\nCS="), std::string::npos);
    size_t nStack = strRecord.find("Stack:\n");
    size_t nStack2 = strRecord.find("Stack2:\n");
    ASSERT_NE(nStack, std::string::npos);
    ASSERT_NE(nStack2, std::string::npos);
    EXPECT_LT(nStack, nStack2);
    // The record ends with what the user did last.
    const std::string strLast = "\nlast step before the crash\n";
    ASSERT_GE(strRecord.size(), strLast.size());
    EXPECT_EQ(strRecord.substr(strRecord.size() - strLast.size()), strLast);
}

TEST_F(SettingsFilesTest, ACrashInsideTheAllocatorStillLeavesItsRecord)
{
    if (!bOwnAllocator)
        GTEST_SKIP() << "the sanitizer's allocator reports the broken heap itself";
    std::filesystem::create_directories(DrivePath("c/kv"));
    setenv("KV_RUNTIME_HEAP_CRASH_LOG", "C:\\kv\\heap.log", 1);
    char szExe[MAX_PATH] = {};
    GetModuleFileName(nullptr, szExe, sizeof szExe);
    std::string strCommand = std::string("\"") + szExe + "\" --gtest_list_tests";
    STARTUPINFO si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    BOOL bStarted = CreateProcess(nullptr, strCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    unsetenv("KV_RUNTIME_HEAP_CRASH_LOG");
    ASSERT_TRUE(bStarted);
    const DWORD dwWait = WaitForSingleObject(pi.hProcess, 20000);
    // Ends a hung child so that it does not outlive the test. Its exit code is then 99, which
    // would pass the nonzero check, so the hang is reported from the wait result instead.
    if (dwWait == WAIT_TIMEOUT)
        TerminateProcess(pi.hProcess, 99);
    DWORD dwExit = 0;
    GetExitCodeProcess(pi.hProcess, &dwExit);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_NE(dwWait, WAIT_TIMEOUT) << "the crash handler hung";
    EXPECT_NE(dwExit, 0u);

    // The C library aborts; the record is whole and ends with the last step.
    const std::string strLog = ReadHostFile(DrivePath("c/kv/heap.log"));
    EXPECT_NE(strLog.find(";   Ver: 25.231.0;   Code: e0000016\nAddress: "), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("\nCS="), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Stack2:\n"), std::string::npos) << strLog;
    const std::string strLast = "\nthe heap was broken\n";
    ASSERT_GE(strLog.size(), strLast.size()) << strLog;
    EXPECT_EQ(strLog.substr(strLog.size() - strLast.size()), strLast) << strLog;
}

// Stands for a filter installed before the program's own. The text on stderr is what the death
// test looks for to know that control came this far down the chain.
LONG PreviousFilter(EXCEPTION_POINTERS*)
{
    std::fprintf(stderr, "previous filter\n");
    return EXCEPTION_EXECUTE_HANDLER;
}

TEST_F(SettingsFilesTest, ALocalFilterLeavesTheChainAsItWas)
{
    // The child is a fresh run of this test; it finds the log the parent named.
    std::filesystem::create_directories(DrivePath("c/kv"));
    // Named through Z:, the host root, since the child maps its drives elsewhere.
    std::string strLogPath = "Z:" + DrivePath("c/kv/chain.log").string();
    std::replace(strLogPath.begin(), strLogPath.end(), '/', '\\');
    // The last argument 0 keeps a value that is already set. The threadsafe death test runs this
    // test again from the top in a new process, where DrivePath gives another folder; overwriting
    // would send the record to a log the parent never reads.
    setenv("KV_RUNTIME_CHAIN_LOG", strLogPath.c_str(), 0);
    const std::string strStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child stacks PreviousFilter, then s_startup, then a local filter that is gone again
    // before the fault. The fault must therefore reach s_startup, which writes the record, and go
    // on from there to PreviousFilter.
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter(&PreviousFilter);
            vSetLogFilePath(std::getenv("KV_RUNTIME_CHAIN_LOG"), "1.0");
            static CGCrashFilter s_startup;
            {
                CGCrashFilter local;
                vLogException(nullptr, "nothing to log");
            }
            vFaultHere();
        },
        ::testing::ExitedWithCode(255), "previous filter");
    GTEST_FLAG_SET(death_test_style, strStyle);
    unsetenv("KV_RUNTIME_CHAIN_LOG");
    const std::string strLog = ReadHostFile(DrivePath("c/kv/chain.log"));
    EXPECT_NE(strLog.find("Code: c0000005"), std::string::npos) << strLog;
    // The first and last match are at the same place, so exactly one crash record was written; the
    // check before this rules out that both searches simply found nothing.
    EXPECT_EQ(strLog.find("Code: "), strLog.rfind("Code: ")) << strLog;
}

TEST_F(SettingsFilesTest, ExceptionRecordsAndTimeTexts)
{
    std::filesystem::create_directories(DrivePath("c/kv"));
    vSetLogFilePath("C:\\kv\\kapviewer.log", "9.9");
    CFileException fileError(CFileException::fileNotFound, -1, "C:\\x.kqp");
    MSG msg {};
    msg.message = 0x111;
    msg.wParam = 0x8001;
    // The message adds the window block that a plain crash record lacks, with hexadecimal fields
    // of fixed width: 0x111 appears as 0x0111 and 0x8001 as 0x00008001.
    vLogLastMessage(&fileError, &msg);
    CMemoryException memoryError;
    // A memory exception leaves no record, so the word "never" must be missing from the log.
    vLogException(&memoryError, "never");
    std::string strLog = ReadHostFile(DrivePath("c/kv/kapviewer.log"));
    EXPECT_NE(strLog.find(";   Ver: 9.9;   Exception: "), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("HWND\t0x0000\nmsg\t0x0111\twParam\t0x00008001\tlParam\t0x00000000\n"),
              std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("never"), std::string::npos);

    EXPECT_EQ(strFormatTime(0, nullptr), CString());
    // One year after the epoch is the start of 1971 in UTC but may still be 1970 in local time, so
    // only the length of the year is compared.
    EXPECT_EQ(strFormatTime(86400 * 365, "%Y").GetLength(), 4);

    SetLastError(2);
    CGLastError missing;
    EXPECT_FALSE(missing.csGetText().IsEmpty());
    EXPECT_EQ(missing.csGetText().Find("no further info"), -1);
    // A code without a system text falls back to a sentence that carries the number, while code 2
    // above must give a real description.
    SetLastError(987654);
    CGLastError unknown;
    EXPECT_EQ(unknown.csGetText(), CString("Error 987654 occurred (no further info)"));
}
}
