/*
 * Exercises the Win32 file, folder, attribute, temporary-name and path calls on throwaway drives
 * whose host folders the tests can also reach directly. Most tests follow one road: files are
 * prepared on the host, the call under test runs on a Windows path, and then its return value,
 * GetLastError and the host's view are checked. The last error is shared state, so it is read
 * before another Win32 call can replace it. Two tests fork, so that a foreign holder and a
 * file-size limit live only in a child. The lseek and ftruncate defined here count host calls only
 * while a test switches counting on.
 */
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinFileShare.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"

#include "KvTempDrives.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

// The program's seeks and cuts of files, counted while a test asks: the
// test program's own lseek and ftruncate stand in front of the C library's.
namespace kv_filetest {
// Atomic because the two functions below run on whichever thread of the program happens to seek or
// cut.
std::atomic<bool> g_bCountMoves {false};
std::atomic<int> g_nSeeks {0};
std::atomic<int> g_nCuts {0};
} // namespace kv_filetest

// Counts, then passes the call on to the next lseek in the library search order, which dlsym finds
// once, on the first call. Being weak, it gives way to a strong definition elsewhere in the link
// instead of clashing with it.
extern "C" __attribute__((weak)) off_t lseek(int fd, off_t offset, int whence) noexcept
{
    static auto* pLseek = reinterpret_cast<off_t (*)(int, off_t, int)>(dlsym(RTLD_NEXT, "lseek"));
    kv_filetest::g_nSeeks += kv_filetest::g_bCountMoves.load() ? 1 : 0;
    return pLseek(fd, offset, whence);
}

// Works as lseek above does, for cuts. It must hand back the C library's result unchanged, since
// the file layer under test acts on it.
extern "C" __attribute__((weak)) int ftruncate(int fd, off_t length) noexcept
{
    static auto* pFtruncate = reinterpret_cast<int (*)(int, off_t)>(dlsym(RTLD_NEXT, "ftruncate"));
    kv_filetest::g_nCuts += kv_filetest::g_bCountMoves.load() ? 1 : 0;
    return pFtruncate(fd, length);
}

namespace kv_filetest {

class Files : public KvTempDrivesTest
{
protected:
    HANDLE Open(const char* pszPath, DWORD dwAccess, DWORD dwShare, DWORD dwDisposition, DWORD dwFlags = 0)
    {
        return CreateFile(pszPath, dwAccess, dwShare, nullptr, dwDisposition, dwFlags, nullptr);
    }

    // Collects the names in the order the search gives them, so callers compare order as well as
    // content. When nothing can be found it returns an empty list and stores the error, if asked;
    // *pdwError is left alone when the search succeeds.
    static std::vector<std::string> FindAll(const char* pszPattern, DWORD* pdwError = nullptr)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile(pszPattern, &data);
        if (h == INVALID_HANDLE_VALUE) {
            if (pdwError)
                *pdwError = GetLastError();
            return names;
        }
        // FindFirstFile has already delivered the first name, so it is stored before FindNextFile
        // is asked for another.
        do
            names.push_back(data.cFileName);
        while (FindNextFile(h, &data));
        // FindNextFile returns FALSE both at the end and on a failure; only this code tells a
        // complete list from a broken one. It is read before FindClose, which may set an error of
        // its own.
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(h));
        return names;
    }
};

TEST_F(Files, CreationDispositions)
{
    // Every disposition meets both a missing and an existing file. The two "always" forms succeed
    // on an existing file and still report ERROR_ALREADY_EXISTS, which is how a caller learns
    // whether the file was there.
    struct
    {
        const char* pszName;
        DWORD dwDisposition;
        bool bExists;
        bool bOk;
        DWORD dwError;        // last error after the call
        const char* pszAfter; // file content afterwards, null when absent
    } cases[] = {
        {"create new, missing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {"create new, existing", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {"create always, missing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"create always, existing, emptied", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {"open existing, missing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"open existing, existing, kept", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {"open always, missing, made", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"open always, existing, kept", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {"truncate existing, missing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"truncate existing, existing", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    for (const auto& c : cases) {
        std::string strHost = DrivePath("c", "d/f.txt");
        std::filesystem::create_directories(DrivePath("c", "d"));
        // Each row starts from a known state: the file left by the row before goes, and "old" is
        // written only where the row wants an existing file.
        std::filesystem::remove(strHost);
        if (c.bExists)
            WriteHostFile(strHost, "old");
        // A value no row expects: a successful open must replace it with ERROR_SUCCESS, so a call
        // that leaves the last error alone shows up.
        SetLastError(12345);
        // The folder is found in another case; a new file keeps the name given.
        HANDLE h = Open("C:\\D\\f.txt", GENERIC_READ | GENERIC_WRITE, 0, c.dwDisposition);
        DWORD dwError = GetLastError();
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.bOk) << c.pszName;
        EXPECT_EQ(dwError, c.dwError) << c.pszName;
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        EXPECT_EQ(HostExists(strHost), c.pszAfter != nullptr) << c.pszName;
        if (c.pszAfter) {
            EXPECT_EQ(ReadHostFile(strHost), c.pszAfter) << c.pszName;
        }
    }
    // 9 is not one of the five dispositions, which run from 1 to 5.
    EXPECT_EQ(Open("C:\\d\\f.txt", GENERIC_READ, 0, 9), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST_F(Files, MissingFileAndMissingFolderAreTold)
{
    std::filesystem::create_directories(DrivePath("c", "here"));
    WriteHostFile(DrivePath("c", "plain.txt"), "x");
    // Windows tells a missing last name from a missing folder on the way to it, and programs act
    // on the difference. Opening, asking for attributes and PathFileExists must all draw the line
    // at the same place.
    struct
    {
        const char* pszName;
        const char* pszPath;
        DWORD dwError;
    } cases[] = {
        {"file missing in an existing folder", "C:\\here\\none.txt", ERROR_FILE_NOT_FOUND},
        {"folder missing", "C:\\nowhere\\none.txt", ERROR_PATH_NOT_FOUND},
        {"a file used as a folder", "C:\\plain.txt\\x", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Open(c.pszPath, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE) << c.pszName;
        EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        EXPECT_EQ(GetFileAttributes(c.pszPath), INVALID_FILE_ATTRIBUTES) << c.pszName;
        EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        EXPECT_FALSE(PathFileExists(c.pszPath)) << c.pszName;
    }
    EXPECT_EQ(Open("C:\\nowhere\\new.txt", GENERIC_WRITE, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    // A folder is no file without backup semantics.
    EXPECT_EQ(Open("C:\\here", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    // With FILE_FLAG_BACKUP_SEMANTICS a folder can be opened; access 0 asks for neither its data
    // nor the right to change it.
    HANDLE h = Open("C:\\here", 0, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
}

// What a settings read of a whole file finds: its error, else its bytes.
struct WholeRead
{
    DWORD dwError = ERROR_SUCCESS;
    std::string strBytes;
    // Compares error and bytes together, so one EXPECT_EQ shows that two ways of reading agree in
    // both.
    bool operator==(const WholeRead&) const = default;
};

// Lets a failed comparison print the size instead of the bytes, which for the long file would be
// 200000 or more.
std::ostream& operator<<(std::ostream& out, const WholeRead& r)
{
    return out << "error " << r.dwError << ", " << r.strBytes.size() << " bytes";
}

// A handle's road: opened sharing reads and writes, read to its end, closed.
WholeRead ReadByHandle(const char* pszPath)
{
    // A failed open returns at once with its error and no bytes; the error is taken before
    // anything else can change it.
    WholeRead r;
    HANDLE h = CreateFile(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        r.dwError = GetLastError();
        return r;
    }
    char buf[4096];
    DWORD n = 0;
    // At the end of a file ReadFile succeeds with 0 bytes, so the loop needs the count as well as
    // the result. A file without a stated size, as under /proc, is read to its end in the same
    // way.
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0)
        r.strBytes.append(buf, n);
    CloseHandle(h);
    return r;
}

// One room for every read, as a reader keeps it: what an earlier, longer
// file left in it is no part of a later read.
WholeRead ReadShared(const char* pszPath)
{
    // Static, so it keeps its size and old bytes from one call to the next. After the long file, a
    // read of the 12-byte a.ini has to report its own length in nRead, since the string's size no
    // longer tells it.
    static std::string s_strRoom;
    WholeRead r;
    struct stat st;
    size_t nRead = 0;
    const int fd = KvBeginSharedRead(KvToHostPath(pszPath), s_strRoom, nRead, st, r.dwError);
    // A negative descriptor and an error must come together: neither a failure without a reason
    // nor an error beside an open descriptor is allowed.
    EXPECT_EQ(fd < 0, r.dwError != ERROR_SUCCESS) << pszPath;
    // Asked not to keep the descriptor, the call returns -1. It is made after a failed begin too,
    // so it has to accept a negative descriptor.
    EXPECT_EQ(KvEndSharedRead(fd, false), -1);
    // Takes only the first nRead bytes; what lies behind them belongs to an earlier read.
    r.strBytes.assign(s_strRoom, 0, nRead);
    return r;
}

// The read that needs no handle answers every path, and every holder of the
// file, as the handle's road does.
TEST_F(Files, AReadWithoutAHandleFindsWhatAHandleReads)
{
    std::string strLong;
    // Numbered lines make a lost, doubled or swapped block change the text, which a run of one
    // letter would hide.
    for (int i = 0; strLong.size() < 200000; ++i)
        strLong += "Key" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    WriteHostFile(DrivePath("c", "cfg/a.ini"), "[S]\r\nK=one\r\n");
    WriteHostFile(DrivePath("c", "cfg/empty.ini"), "");
    WriteHostFile(DrivePath("c", "cfg/long.ini"), strLong);
    std::filesystem::create_symlink(DrivePath("c", "cfg/a.ini"), DrivePath("c", "cfg/link.ini"));
    std::filesystem::create_symlink(DrivePath("c", "cfg/gone.ini"), DrivePath("c", "cfg/dangling.ini"));
    struct
    {
        const char* pszName;
        const char* pszPath;
        DWORD dwError; // what both roads say
    } cases[] = {
        {"a file as spelt", "C:\\cfg\\a.ini", ERROR_SUCCESS},
        {"a file spelt in another case", "C:\\CFG\\A.INI", ERROR_SUCCESS},
        {"an empty file", "C:\\cfg\\empty.ini", ERROR_SUCCESS},
        {"a file longer than many reads", "C:\\cfg\\long.ini", ERROR_SUCCESS},
        {"a link to a file", "C:\\cfg\\link.ini", ERROR_SUCCESS},
        {"a file the kernel makes up, of no size", "Z:\\proc\\self\\cmdline", ERROR_SUCCESS},
        {"a link to nothing", "C:\\cfg\\dangling.ini", ERROR_FILE_NOT_FOUND},
        {"a missing file", "C:\\cfg\\none.ini", ERROR_FILE_NOT_FOUND},
        {"a missing folder", "C:\\nofolder\\a.ini", ERROR_PATH_NOT_FOUND},
        {"a file used as a folder", "C:\\cfg\\a.ini\\b.ini", ERROR_PATH_NOT_FOUND},
        {"a folder", "C:\\cfg", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Read by handle first, then compared with the read that needs none. The error is also
        // held against the table, so the two cannot agree on a wrong answer unnoticed.
        const WholeRead byHandle = ReadByHandle(c.pszPath);
        EXPECT_EQ(byHandle.dwError, c.dwError);
        EXPECT_EQ(ReadShared(c.pszPath), byHandle);
    }
    // Compared with the text written, because the loop above shows only that both ways agree with
    // each other.
    EXPECT_EQ(ReadShared("C:\\cfg\\long.ini").strBytes, strLong);

    // Every holder: the handle's road and the read without one are let in
    // or kept out alike.
    const DWORD adwAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE, DELETE};
    // Four accesses with all eight mixtures of the share bits (read 1, write 2, delete 4) make 32
    // holders.
    for (DWORD dwAccess : adwAccess)
        for (DWORD dwShare = 0; dwShare < 8; ++dwShare) {
            SCOPED_TRACE(testing::Message() << "held with access " << std::hex << dwAccess << ", sharing " << dwShare);
            HANDLE h = Open("C:\\cfg\\a.ini", dwAccess, dwShare, OPEN_EXISTING);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            const WholeRead byHandle = ReadByHandle("C:\\cfg\\a.ini");
            // The reader wants to read and shares reading and writing. It is kept out when the
            // holder does not share reading, or when the holder has DELETE access, which the
            // reader does not share. A holder with GENERIC_WRITE and share 1 lets it in; one with
            // DELETE keeps it out even with share 7.
            EXPECT_EQ(byHandle.dwError == ERROR_SHARING_VIOLATION,
                      !(dwShare & FILE_SHARE_READ) || (dwAccess & DELETE) != 0);
            EXPECT_EQ(ReadShared("C:\\cfg\\a.ini"), byHandle);
            CloseHandle(h);
        }
}

// While the read without a handle reads, it keeps out what a reading handle
// keeps out; the descriptor it keeps afterwards keeps out nothing.
TEST_F(Files, AReadWithoutAHandleKeepsOutWhatAReadingHandleDoes)
{
    WriteHostFile(DrivePath("c", "r.ini"), "[S]\r\nK=one\r\n");
    const char* pszPath = "C:\\r.ini";
    // GENERIC_ALL stands for reading, writing and deleting at once, so beside a reader that does
    // not share deletion it must be refused whatever it shares itself.
    const DWORD adwAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE, DELETE, GENERIC_ALL};
    // What every other open, deletion and rename meets beside the reader.
    auto answers = [&] {
        std::string str;
        // Writes one letter for each of the 5 times 8 opens and one for the rename, 41 in all: 'y'
        // opened, 'm' moved, '1' a sharing violation, '0' some other failure. Two situations keep
        // out the same things exactly when their strings are equal.
        for (DWORD dwAccess : adwAccess)
            for (DWORD dwShare = 0; dwShare < 8; ++dwShare) {
                HANDLE h = Open(pszPath, dwAccess, dwShare, OPEN_EXISTING);
                str += h != INVALID_HANDLE_VALUE ? 'y' : char('0' + (GetLastError() == ERROR_SHARING_VIOLATION));
                if (h != INVALID_HANDLE_VALUE)
                    CloseHandle(h);
            }
        const bool bMoved = MoveFile(pszPath, "C:\\r2.ini");
        // A rename that worked is undone, or the next call of the lambda would find no file under
        // the old name.
        str += bMoved ? 'm' : char('0' + (GetLastError() == ERROR_SHARING_VIOLATION));
        if (bMoved)
            MoveFile("C:\\r2.ini", pszPath);
        return str;
    };
    const std::string strAlone = answers();
    HANDLE h = Open(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    const std::string strBesideHandle = answers();
    CloseHandle(h);
    // Shows that the handle changes some answer at all; without that, the equality checks below
    // would hold even if nobody kept anything out.
    EXPECT_NE(strBesideHandle, strAlone);

    std::string strRoom;
    size_t nRead = 0;
    struct stat st;
    DWORD dwError = ERROR_SUCCESS;
    int fd = KvBeginSharedRead(KvToHostPath(pszPath), strRoom, nRead, st, dwError);
    ASSERT_GE(fd, 0);
    // Asked between begin and end, while the read without a handle still holds its share state.
    EXPECT_EQ(answers(), strBesideHandle);
    // With true the descriptor stays open and comes back, but its hold on the file ends: the
    // answers must return to those of a file nobody has open.
    fd = KvEndSharedRead(fd, true);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(strRoom.substr(0, nRead), "[S]\r\nK=one\r\n");
    EXPECT_EQ(answers(), strAlone);
    // Still a descriptor of the file read, to test the holders of it.
    EXPECT_FALSE(KvShareRefuses(fd, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
    // This writer shares writing only, so a reader asking through the kept descriptor must be
    // refused, although the descriptor itself was opened before the writer came.
    h = Open(pszPath, GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(KvShareRefuses(fd, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
    CloseHandle(h);
    // The kept descriptor belongs to the caller, who has to close it.
    close(fd);
}

TEST_F(Files, ReadWriteSeekAndSize)
{
    HANDLE h = Open("C:\\rw.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(GetFileSize(h, nullptr), 11u);

    char buf[32] = {};
    EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
    ASSERT_TRUE(ReadFile(h, buf, sizeof(buf), &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "world");
    ASSERT_TRUE(ReadFile(h, buf, sizeof(buf), &n, nullptr)); // at the end: TRUE and nothing
    EXPECT_EQ(n, 0u);

    // From the end, 11 - 5 is 6; from there, 6 - 2 is 4. Ten back from 4 would be -6, which is
    // refused and leaves the pointer at 4.
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_CURRENT), 4u);
    EXPECT_EQ(SetFilePointer(h, -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 4u); // a failed move leaves the pointer

    // With a high part given, the distance is a 64-bit number and the upper half of the new
    // position comes back in lHigh, which must be 0 here.
    LONG lHigh = 0;
    EXPECT_EQ(SetFilePointer(h, 5, &lHigh, FILE_BEGIN), 5u);
    EXPECT_EQ(lHigh, 0);
    // Cuts at the pointer, now 5, so "hello world" becomes "hello".
    ASSERT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 5u);

    // An OVERLAPPED gives the position for this one read: three bytes from offset 1 of "hello" are
    // "ell". Past the end such a read fails with ERROR_HANDLE_EOF, while the plain read above
    // succeeded with no bytes.
    OVERLAPPED ov = {};
    ov.Offset = 1;
    ASSERT_TRUE(ReadFile(h, buf, 3, &n, &ov));
    EXPECT_EQ(std::string(buf, n), "ell");
    ov.Offset = 100;
    EXPECT_FALSE(ReadFile(h, buf, 3, &n, &ov));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_HANDLE_EOF);
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "rw.bin")), "hello");

    // Access is what the handle was opened for.
    h = Open("C:\\rw.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    CloseHandle(h);
    h = Open("C:\\rw.bin", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    CloseHandle(h);
    // The handle has been closed, and its old value must be refused as a handle and not only for
    // its access.
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

TEST_F(Files, ShareModesBetweenHandles)
{
    WriteHostFile(DrivePath("c", "s.txt"), "shared");
    const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
    // The second open succeeds only if each side shares what the other one does. The writer
    // sharing reads and the reader sharing writes fit together; a second reader who shares nothing
    // is refused because of the first one's reading.
    struct
    {
        const char* pszName;
        DWORD dwAccess1, dwShare1, dwAccess2, dwShare2;
        bool bSecondOpens;
    } cases[] = {
        {"two readers sharing reading", R, SR, R, SR, true},
        {"reader denying writes stops a writer", R, SR, W, SR | SW, false},
        {"writer stops a reader who denies writes", W, SR | SW, R, SR, false},
        {"exclusive holder stops a reader", R | W, 0, R, SR | SW, false},
        {"reader and writer sharing both", R, SR | SW, W, SR | SW, true},
        {"writer-only holder and a reader sharing only writes", W, SR, R, SW, true},
        {"reader who shares nothing after a reader", R, SR, R, 0, false},
        {"attribute-only handles take no part", 0, 0, R | W, 0, true},
    };
    for (const auto& c : cases) {
        HANDLE h1 = Open("C:\\s.txt", c.dwAccess1, c.dwShare1, OPEN_EXISTING);
        ASSERT_NE(h1, INVALID_HANDLE_VALUE) << c.pszName;
        HANDLE h2 = Open("C:\\s.txt", c.dwAccess2, c.dwShare2, OPEN_EXISTING);
        EXPECT_EQ(h2 != INVALID_HANDLE_VALUE, c.bSecondOpens) << c.pszName;
        if (h2 != INVALID_HANDLE_VALUE)
            CloseHandle(h2);
        else
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION) << c.pszName;
        CloseHandle(h1);
    }
    // Refused truncation leaves the bytes.
    HANDLE h = Open("C:\\s.txt", R, SR, OPEN_EXISTING);
    EXPECT_EQ(Open("C:\\s.txt", W, SR | SW, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadHostFile(DrivePath("c", "s.txt")), "shared");
    // Deleting and renaming need the holders to share deletion.
    EXPECT_FALSE(DeleteFile("C:\\s.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFile("C:\\s.txt", "C:\\t.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    CloseHandle(h);
    h = Open("C:\\s.txt", R, SR | FILE_SHARE_DELETE, OPEN_EXISTING);
    // The name may go while the handle is still open, because this holder shares deletion.
    EXPECT_TRUE(DeleteFile("C:\\s.txt"));
    CloseHandle(h);
    // After the last close the locks are gone with the handle.
    WriteHostFile(DrivePath("c", "s.txt"), "again");
    // Opens with no sharing, closes and opens the same way again: a lock that outlived its handle
    // would refuse the second open.
    h = Open("C:\\s.txt", R | W, 0, OPEN_EXISTING);
    CloseHandle(h);
    h = Open("C:\\s.txt", R | W, 0, OPEN_EXISTING);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
}

// Every pair of accesses and share modes, the first handle held while the
// second opens: the second opens exactly when each shares what the other
// does, whichever of its bytes a handle takes together.
TEST_F(Files, ShareModesDecideEveryPairAsWindowsDoes)
{
    WriteHostFile(DrivePath("c", "m.txt"), "matrix");
    // Six accesses with eight share modes give 48 kinds of handle, and each is tried against each,
    // 2304 pairs in all.
    const DWORD adwAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE, DELETE,
                               GENERIC_READ | DELETE, GENERIC_ALL};
    // True when dwShare allows everything dwAccess does. Share 1 covers GENERIC_READ but not
    // GENERIC_READ | DELETE, and GENERIC_ALL needs all three bits, so only share 7 covers it.
    const auto bShares = [](DWORD dwShare, DWORD dwAccess) {
        const bool bAll = (dwAccess & GENERIC_ALL) != 0;
        return (!(bAll || (dwAccess & GENERIC_READ)) || (dwShare & FILE_SHARE_READ)) &&
               (!(bAll || (dwAccess & GENERIC_WRITE)) || (dwShare & FILE_SHARE_WRITE)) &&
               (!(bAll || (dwAccess & DELETE)) || (dwShare & FILE_SHARE_DELETE));
    };
    int nWrong = 0;
    for (DWORD dwAccess1 : adwAccess)
        for (DWORD dwShare1 = 0; dwShare1 < 8; ++dwShare1) {
            HANDLE h1 = Open("C:\\m.txt", dwAccess1, dwShare1, OPEN_EXISTING);
            ASSERT_NE(h1, INVALID_HANDLE_VALUE) << dwAccess1 << " " << dwShare1;
            for (DWORD dwAccess2 : adwAccess)
                for (DWORD dwShare2 = 0; dwShare2 < 8; ++dwShare2) {
                    // The test runs both ways: what the first holder shares against what the
                    // second does, and what the second shares against what the first does already.
                    const bool bExpected = bShares(dwShare1, dwAccess2) && bShares(dwShare2, dwAccess1);
                    HANDLE h2 = Open("C:\\m.txt", dwAccess2, dwShare2, OPEN_EXISTING);
                    const bool bOpened = h2 != INVALID_HANDLE_VALUE;
                    if (bOpened)
                        CloseHandle(h2);
                    else
                        EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
                    // nWrong counts every wrong pair, but only the first ten are printed, so one
                    // broken rule does not bury the log. The comparison stands first because the
                    // increment must happen for wrong pairs only.
                    if (bOpened != bExpected && ++nWrong <= 10)
                        ADD_FAILURE() << "first " << std::hex << dwAccess1 << "/" << dwShare1 << ", second "
                                      << dwAccess2 << "/" << dwShare2 << (bOpened ? " opened" : " refused");
                }
            CloseHandle(h1);
        }
    EXPECT_EQ(nWrong, 0);
}

// A handle holds as few of the host's descriptors as its sharing needs: one
// that reads carries its share bytes on its own descriptor, one that only
// looks at attributes takes none; only one that writes or deletes without
// reading needs a second, readable one. An open holds every design file of
// a large house at once.
TEST_F(Files, AHandleHoldsOneDescriptorUnlessItSharesWithoutReading)
{
    WriteHostFile(DrivePath("c", "d.txt"), "descriptors");
    // Counts the entries of the process's descriptor folder. The listing itself holds one open,
    // which is there in both counts and drops out of their difference. If the folder cannot be
    // read the count is 0.
    const auto nDescriptors = [] {
        std::error_code ec;
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd", ec),
                             std::filesystem::directory_iterator());
    };
    const struct
    {
        const char* pszName;
        DWORD dwAccess;
        long nDescriptors;
    } cases[] = {
        {"a reader", GENERIC_READ, 1},
        {"a reader and writer", GENERIC_READ | GENERIC_WRITE, 1},
        {"a reader that may delete", GENERIC_READ | DELETE, 1},
        {"a look at attributes", 0, 1},
        {"a writer", GENERIC_WRITE, 2},
        {"a deleter", DELETE, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const long nBefore = nDescriptors();
        HANDLE h = Open("C:\\d.txt", c.dwAccess, FILE_SHARE_READ, OPEN_EXISTING);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(nDescriptors() - nBefore, c.nDescriptors);
        // Its share bytes hold all the same.
        HANDLE h2 = Open("C:\\d.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
        // The holder shares reading only, so a writer is refused whenever the holder takes part in
        // sharing at all; with access 0 it does not, and the writer gets in.
        EXPECT_EQ(h2 == INVALID_HANDLE_VALUE, c.dwAccess != 0);
        if (h2 != INVALID_HANDLE_VALUE)
            CloseHandle(h2);
        CloseHandle(h);
        // Checks that closing returns every descriptor the open took, the second one of a writer
        // or deleter included.
        EXPECT_EQ(nDescriptors(), nBefore);
    }
}

TEST_F(Files, ShareModesHoldAgainstOtherProcesses)
{
    WriteHostFile(DrivePath("c", "p.txt"), "x");
    // Two pipes set the order: the child reports through toParent once it holds the file, then
    // waits on toChild until the parent has made its attempt.
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        HANDLE h = CreateFile("C:\\p.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        char ch = h != INVALID_HANDLE_VALUE ? 'y' : 'n';
        ssize_t n = write(toParent[1], &ch, 1);
        n += read(toChild[0], &ch, 1);
        // Leaves by _exit so that the child runs neither the rest of the tests nor the fixture's
        // TearDown, which belong to the parent. The handle is not closed first: the end of the
        // process has to release the file.
        _exit(n == 2 ? 0 : 1);
    }
    char ch = 0;
    // Blocks until the child has tried its open; without it the parent could reach the file first.
    ASSERT_EQ(read(toParent[0], &ch, 1), 1);
    EXPECT_EQ(ch, 'y');
    EXPECT_EQ(Open("C:\\p.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    ASSERT_EQ(write(toChild[1], "q", 1), 1);
    int nStatus = 0;
    // The child's descriptors are gone for certain only once it has ended, so the second open
    // waits for that.
    waitpid(pid, &nStatus, 0);
    HANDLE h = Open("C:\\p.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        close(fd);
}

TEST_F(Files, AttributesAndReadOnly)
{
    WriteHostFile(DrivePath("c", "f.txt"), "x");
    WriteHostFile(DrivePath("c", ".hidden"), "x");
    std::filesystem::create_directories(DrivePath("c", "dir"));
    EXPECT_EQ(GetFileAttributes("C:\\f.txt"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(GetFileAttributes("C:\\DIR"), FILE_ATTRIBUTE_DIRECTORY);
    // The host has no hidden flag, so a leading dot in the name stands for it.
    EXPECT_EQ(GetFileAttributes("C:\\.hidden"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);

    ASSERT_TRUE(SetFileAttributes("C:\\f.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes("C:\\f.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    // Read-only is kept as the missing write permission of the owner, where the host's other
    // programs see it too.
    EXPECT_EQ(std::filesystem::status(DrivePath("c", "f.txt")).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    // Read-only holds for every user, whatever the host lets its root do.
    EXPECT_EQ(Open("C:\\f.txt", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFile("C:\\f.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    HANDLE h = Open("C:\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);

    // NORMAL clears the read-only mark, without which the deletion that follows would be refused
    // as it was above.
    ASSERT_TRUE(SetFileAttributes("C:\\f.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes("C:\\f.txt"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(DeleteFile("C:\\f.txt"));
    EXPECT_FALSE(SetFileAttributes("C:\\f.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);

    // A new file can be made read-only from the start, yet written by its maker.
    h = Open("C:\\ro.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n;
    // The mark governs later opens; this handle got its write access when it made the file.
    EXPECT_TRUE(WriteFile(h, "abc", 3, &n, nullptr));
    CloseHandle(h);
    EXPECT_TRUE(GetFileAttributes("C:\\ro.txt") & FILE_ATTRIBUTE_READONLY);

    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesEx("C:\\ro.txt", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 3u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
}

// The look a path's conversion made at the file stands in for a look of
// the attribute functions' own only where it says what they would see: a
// link is followed, a name found by its case is looked at as found.
TEST_F(Files, AttributesSeeThroughLinksAndCase)
{
    WriteHostFile(DrivePath("c", "Sub/ro.txt"), "x");
    // Removes write permission from the target only. The link "to-file" has to report read-only
    // because of it, since the attributes come from the file behind the link.
    std::filesystem::permissions(DrivePath("c", "Sub/ro.txt"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::create_directories(DrivePath("c", "Sub/dir"));
    std::filesystem::create_symlink(DrivePath("c", "Sub/ro.txt"), DrivePath("c", "Sub/to-file"));
    std::filesystem::create_symlink(DrivePath("c", "Sub/dir"), DrivePath("c", "Sub/to-dir"));
    // Nothing is ever made under "gone", so this link exists as a name while what it names does
    // not.
    std::filesystem::create_symlink(DrivePath("c", "Sub/gone"), DrivePath("c", "Sub/dangling"));
    struct
    {
        const char* pszName;
        const char* pszPath;
        DWORD dwAttributes;
        DWORD dwError;
        const char* pszLong; // as the long and short path names give it
    } cases[] = {
        {"a file as spelt", "C:\\Sub\\ro.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0,
         "C:\\Sub\\ro.txt"},
        {"a file through its folder's other case", "C:\\SUB\\RO.TXT", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0,
         "C:\\Sub\\ro.txt"},
        {"a link to a read-only file", "C:\\Sub\\to-file", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0,
         "C:\\Sub\\to-file"},
        {"a link to a folder", "C:\\SUB\\to-dir", FILE_ATTRIBUTE_DIRECTORY, 0, "C:\\Sub\\to-dir"},
        {"a link to nothing", "C:\\Sub\\dangling", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND, nullptr},
        {"a missing file in a folder of another case", "C:\\SUB\\none.txt", INVALID_FILE_ATTRIBUTES,
         ERROR_FILE_NOT_FOUND, nullptr},
        {"a missing file in a missing folder", "C:\\SUB\\nowhere\\none.txt", INVALID_FILE_ATTRIBUTES,
         ERROR_PATH_NOT_FOUND, nullptr},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GetFileAttributes(c.pszPath), c.dwAttributes) << c.pszName;
        if (c.dwError != 0)
            EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        WIN32_FILE_ATTRIBUTE_DATA data {};
        EXPECT_EQ(GetFileAttributesEx(c.pszPath, GetFileExInfoStandard, &data) != FALSE, c.dwError == 0) << c.pszName;
        if (c.dwError == 0)
            EXPECT_EQ(data.dwFileAttributes, c.dwAttributes) << c.pszName;
        else
            EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        // The long and short names answer only for what is there, as the
        // attributes see it: a link to nothing is no file to open.
        char sz[MAX_PATH] = {};
        SetLastError(0);
        // The long form takes each part's spelling from the disk: "C:\SUB\RO.TXT" comes back as
        // "C:\Sub\ro.txt". A link keeps its own name and is not replaced by its target's.
        const DWORD nLong = GetLongPathName(c.pszPath, sz, MAX_PATH);
        if (c.pszLong) {
            EXPECT_EQ(nLong, DWORD(strlen(c.pszLong))) << c.pszName;
            EXPECT_STREQ(sz, c.pszLong) << c.pszName;
        } else {
            EXPECT_EQ(nLong, 0u) << c.pszName;
            EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        }
        // A handle the path opened knows the same long form.
        if (c.pszLong) {
            // The backup flag is needed because one of the rows opens a folder.
            HANDLE h = CreateFile(c.pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.pszName;
            char szHeld[MAX_PATH] = {};
            EXPECT_EQ(KvGetLongPathOfHandle(h, szHeld, MAX_PATH), nLong) << c.pszName;
            EXPECT_STREQ(szHeld, c.pszLong) << c.pszName;
            // A buffer of exactly the text's length has no room for the zero, so the answer is the
            // size needed: 13 characters for "C:\Sub\ro.txt" make 14.
            EXPECT_EQ(KvGetLongPathOfHandle(h, szHeld, nLong), nLong + 1) << c.pszName;
            CloseHandle(h);
        }
        SetLastError(0);
        // There are no short names on the host, so the path comes back just as the caller spelt
        // it, wrong case included.
        const DWORD nShort = GetShortPathName(c.pszPath, sz, MAX_PATH);
        EXPECT_EQ(nShort, c.pszLong ? DWORD(strlen(c.pszPath)) : 0u) << c.pszName;
        if (c.pszLong)
            EXPECT_STREQ(sz, c.pszPath) << c.pszName;
        else
            EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
    }
}

// A look burst keeps each answer until this process changes a file of that
// last name, spelt in any case.
TEST_F(Files, ALookBurstForgetsTheLooksOfANameChangedInAnyCase)
{
    ASSERT_TRUE(CreateDirectory("C:\\d", nullptr));
    // The rows spell the looked-up and the changed name differently: in ASCII case, with a forward
    // slash before the name, and with accented letters, where 0xE9 and 0xC9 are one Windows-1252
    // letter in both cases.
    struct
    {
        const char* pszLooked;
        const char* pszChanged;
    } cases[] = {
        {"C:\\d\\name.txt", "C:\\d\\NAME.TXT"},
        {"C:\\d/slash.txt", "C:\\d\\SLASH.TXT"},
        {"C:\\d\\\xe9t\xe9 long name of a design file.txt", "C:\\D\\\xc9T\xc9 LONG NAME OF A DESIGN FILE.TXT"},
    };
    for (const auto& c : cases) {
        KvBeginLookBurst();
        // This look is what the burst may remember: the file is missing.
        EXPECT_EQ(GetFileAttributes(c.pszLooked), INVALID_FILE_ATTRIBUTES) << c.pszChanged;
        HANDLE h = Open(c.pszChanged, GENERIC_WRITE, 0, CREATE_NEW);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.pszChanged;
        EXPECT_TRUE(CloseHandle(h));
        // Still inside the burst, so a remembered "missing" would be returned here unless making
        // the file under the other spelling had dropped it.
        EXPECT_EQ(GetFileAttributes(c.pszLooked), FILE_ATTRIBUTE_ARCHIVE) << c.pszChanged;
        KvEndLookBurst();
    }
}

TEST_F(Files, FileTimes)
{
    HANDLE h = Open("C:\\t.txt", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // 2020-01-02 03:04:05 UTC in 100 ns steps since 1601.
    ULONGLONG u = (1577934245ULL + 11644473600ULL) * 10000000ULL;
    // A FILETIME carries the 64-bit count as two halves: the cast keeps the lower 32 bits and the
    // shift brings down the upper ones.
    FILETIME ft = {(DWORD)u, (DWORD)(u >> 32)};
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
    FILETIME ftCreate, ftAccess, ftWrite;
    ASSERT_TRUE(GetFileTime(h, &ftCreate, &ftAccess, &ftWrite));
    EXPECT_EQ(ftWrite.dwLowDateTime, ft.dwLowDateTime);
    EXPECT_EQ(ftWrite.dwHighDateTime, ft.dwHighDateTime);
    CloseHandle(h);
    struct stat st;
    ASSERT_EQ(stat(DrivePath("c", "t.txt").c_str(), &st), 0);
    // Checks the host's own view in seconds since 1970, so a conversion that is wrong in the same
    // way in both directions cannot pass.
    EXPECT_EQ(st.st_mtime, 1577934245);

    WIN32_FIND_DATA data;
    HANDLE hFind = FindFirstFile("C:\\t.txt", &data);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, ft.dwLowDateTime);
    FindClose(hFind);
}

TEST_F(Files, CopyMoveAndDelete)
{
    WriteHostFile(DrivePath("c", "a.txt"), "alpha");
    WriteHostFile(DrivePath("c", "b.txt"), "beta");
    struct stat stA;
    ASSERT_EQ(stat(DrivePath("c", "a.txt").c_str(), &stA), 0);

    // The last argument TRUE means "fail if the target exists", so b.txt must keep "beta"; with
    // FALSE below, the same copy replaces it.
    EXPECT_FALSE(CopyFile("C:\\A.TXT", "C:\\b.txt", TRUE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadHostFile(DrivePath("c", "b.txt")), "beta");
    EXPECT_TRUE(CopyFile("C:\\A.TXT", "C:\\b.txt", FALSE));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "b.txt")), "alpha");
    EXPECT_TRUE(CopyFile("C:\\a.txt", "C:\\c.txt", TRUE));
    struct stat stC;
    ASSERT_EQ(stat(DrivePath("c", "c.txt").c_str(), &stC), 0);
    EXPECT_EQ(stC.st_mtim.tv_sec, stA.st_mtim.tv_sec); // the copy keeps the write time
    EXPECT_FALSE(CopyFile("C:\\none.txt", "C:\\d.txt", FALSE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    // A file copied onto itself must survive.
    EXPECT_FALSE(CopyFile("C:\\a.txt", "C:\\A.txt", FALSE));
    // The two names differ only in case and lead to one file, so emptying the target first would
    // have destroyed the source.
    EXPECT_EQ(ReadHostFile(DrivePath("c", "a.txt")), "alpha");

    // Plain MoveFile does not replace an existing target; MoveFileEx does so only with
    // MOVEFILE_REPLACE_EXISTING.
    EXPECT_FALSE(MoveFile("C:\\a.txt", "C:\\b.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileEx("C:\\c.txt", "C:\\B.TXT", MOVEFILE_REPLACE_EXISTING));
    // Both files hold "alpha" by now, so it is the vanished name that shows the move took place.
    EXPECT_FALSE(HostExists(DrivePath("c", "c.txt")));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "b.txt")), "alpha");
    // There is no folder "sub": the ".." is taken out of the path as text before the host is
    // asked, as Windows does it.
    EXPECT_TRUE(MoveFile("C:\\b.txt", "C:\\sub\\..\\moved.txt"));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "moved.txt")), "alpha");
    EXPECT_FALSE(MoveFile("C:\\moved.txt", "C:\\nowhere\\x.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    // Only the spelling changes when the names differ in case.
    EXPECT_TRUE(MoveFile("C:\\moved.txt", "C:\\Moved.TXT"));
    // The target exists in the sense of the drive, being the file itself, and yet the move has to
    // succeed and store the new spelling.
    EXPECT_TRUE(HostExists(DrivePath("c", "Moved.TXT")));
    EXPECT_FALSE(HostExists(DrivePath("c", "moved.txt")));

    // Between drives on one host file system, and folders too.
    std::filesystem::create_directories(DrivePath("c", "dir/inner"));
    EXPECT_TRUE(MoveFile("C:\\dir", "D:\\dir2"));
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("d", "dir2/inner")));

    EXPECT_FALSE(DeleteFile("C:\\none.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    // DeleteFile is for files only; a folder is refused with ERROR_ACCESS_DENIED and stays.
    EXPECT_FALSE(DeleteFile("D:\\dir2"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DeleteFile("c:\\MOVED.txt"));
    EXPECT_FALSE(HostExists(DrivePath("c", "Moved.TXT")));
}

// Every change this process makes to a file of a watched name moves the
// count, in any folder and whatever the case; reads and other names do not.
TEST_F(Files, OwnChangesToWatchedNamesAreCounted)
{
    std::filesystem::create_directories(DrivePath("c", "sub"));
    WriteHostFile(DrivePath("c", "other.ini"), "[a]\r\nb=1\r\n");
    // Opens or makes the file and writes from its start without cutting it first. The ASSERT
    // inside leaves the lambda only, not the test around it.
    const auto lWrite = [this](const char* pszPath, const char* pszBytes) {
        HANDLE h = Open(pszPath, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD nDone = 0;
        EXPECT_TRUE(WriteFile(h, pszBytes, DWORD(strlen(pszBytes)), &nDone, nullptr));
        EXPECT_TRUE(CloseHandle(h));
    };
    // The rows build on one another and must keep their order: "moved over" needs the moved.ini
    // that "moved away" made, and the folder can take the name only after the file was deleted.
    const struct
    {
        const char* pszChange;
        std::function<void()> change;
        bool bCounted;
    } cases[] = {
        {"made by a write", [&] { lWrite("C:\\sub\\WATCHED.INI", "x"); }, true},
        {"read", [&] {
             HANDLE h = Open("C:\\sub\\watched.ini", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
             char ch = 0;
             DWORD nDone = 0;
             EXPECT_TRUE(ReadFile(h, &ch, 1, &nDone, nullptr));
             EXPECT_TRUE(CloseHandle(h));
             EXPECT_NE(GetFileAttributes("C:\\sub\\watched.ini"), INVALID_FILE_ATTRIBUTES);
         }, false},
        {"written, other folder", [&] { lWrite("C:\\watched.ini", "y"); }, true},
        {"cut", [&] {
             HANDLE h = Open("C:\\watched.ini", GENERIC_WRITE, 0, OPEN_EXISTING);
             EXPECT_TRUE(SetEndOfFile(h));
             EXPECT_TRUE(CloseHandle(h));
         }, true},
        {"another name written", [&] { lWrite("C:\\other.ini", "z"); }, false},
        {"copied over", [&] { EXPECT_TRUE(CopyFile("C:\\other.ini", "C:\\watched.ini", FALSE)); }, true},
        {"moved away", [&] { EXPECT_TRUE(MoveFile("C:\\watched.ini", "C:\\moved.ini")); }, true},
        {"moved over", [&] { EXPECT_TRUE(MoveFile("C:\\moved.ini", "C:\\Watched.ini")); }, true},
        {"a profile write", [&] { EXPECT_TRUE(WritePrivateProfileString("a", "b", "2", "C:\\watched.ini")); }, true},
        {"deleted", [&] { EXPECT_TRUE(DeleteFile("C:\\watched.ini")); }, true},
        {"a folder of the name made", [&] { EXPECT_TRUE(CreateDirectory("C:\\watched.ini", nullptr)); }, true},
        {"that folder removed", [&] { EXPECT_TRUE(RemoveDirectory("C:\\watched.ini\\")); }, true},
    };
    {
        // Only the last part of the path matters to the watch: its folder "settings" is never
        // made, and the changes happen in other folders. The inner block ends the watch before the
        // check without one.
        KvOwnChangeWatch watch("C:\\settings\\Watched.ini");
        for (const auto& c : cases) {
            const ULONGLONG ull = KvOwnChangesToWatched();
            c.change();
            // Tests only whether the count moved, so a single change may add more than one to it.
            EXPECT_EQ(KvOwnChangesToWatched() != ull, c.bCounted) << c.pszChange;
        }
    }
    // Without a watch nothing is counted.
    const ULONGLONG ullAfter = KvOwnChangesToWatched();
    lWrite("C:\\watched.ini", "w");
    EXPECT_EQ(KvOwnChangesToWatched(), ullAfter);
}

// With several names watched, a change noted to any of them counts in any
// case of its letters (Windows-1252 ones too, whose cases differ by other
// bits than ASCII's), a name of another spelling never does, and a watch
// that ended counts no more while the others still do.
TEST_F(Files, OwnChangesToSeveralWatchedNamesAreCountedEachInAnyCase)
{
    // Reports a change by name alone; no file is touched, so the rows test nothing but the
    // comparison of names.
    const auto bCounted = [](const char* pszPath) {
        const ULONGLONG ull = KvOwnChangesToWatched();
        KvNoteOwnChange(pszPath);
        return KvOwnChangesToWatched() != ull;
    };
    KvOwnChangeWatch kap("C:\\kap\\Kap.zqi");
    {
        // 0x8A and 0x9A are one letter with a caron in capital and small form. They differ by
        // 0x10, where ASCII cases differ by 0x20, so flipping the ASCII bit would not match them.
        KvOwnChangeWatch skoda("C:\\kap\\\x8Akoda.ini");
        KvOwnChangeWatch one("D:\\a");
        // A bare name and one with a trailing separator still count. The misses are near ones: the
        // letter without its caron, a name one letter short, and "ab" beside the watched "a".
        const struct
        {
            const char* pszPath;
            bool bCounted;
        } cases[] = {
            {"C:\\job\\KAP.ZQI", true},
            {"kap.zqi", true},
            {"C:\\job\\\x9AKODA.INI", true},
            {"C:\\job\\\x8Akoda.ini\\", true},
            {"C:\\job\\A", true},
            {"C:\\job\\skoda.ini", false},
            {"C:\\job\\Kap.zq", false},
            {"C:\\job\\b", false},
            {"C:\\job\\ab", false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(bCounted(c.pszPath), c.bCounted) << c.pszPath;
    }
    // The two inner watches ended with their block, so their names no longer count, while the
    // outer one must go on working.
    EXPECT_FALSE(bCounted("C:\\job\\\x9Akoda.ini"));
    EXPECT_FALSE(bCounted("C:\\job\\a"));
    EXPECT_TRUE(bCounted("C:\\job\\kap.ZQI"));
}

// What a whole-file write or a copy over an existing file left in the
// folder: the file's bytes and the names beside it.
struct FolderState
{
    std::string strBytes;
    std::vector<std::string> aNames;
    bool operator==(const FolderState&) const = default;
};

TEST_F(Files, WholeFileWritesAndCopiesReplaceTheOldFileOnlyWhenComplete)
{
    std::filesystem::create_directories(DrivePath("c", "w"));
    std::filesystem::create_directories(DrivePath("c", "real"));
    // Lists every name in the folder as well as the file's bytes, so a temporary file left behind
    // shows as a difference. The names are sorted because a directory listing has no fixed order.
    auto state = [&] {
        FolderState st;
        st.strBytes = ReadHostFile(DrivePath("c", "w/f.ini"));
        for (const auto& e : std::filesystem::directory_iterator(DrivePath("c", "w")))
            st.aNames.push_back(e.path().filename().string());
        std::sort(st.aNames.begin(), st.aNames.end());
        return st;
    };
    // 3 MiB, three times the 1 MiB limit the child sets, so a limited write is sure to fail after
    // it has begun.
    const std::string strBig(3 << 20, 'x');
    WriteHostFile(DrivePath("c", "w/big.bin"), strBig);
    // Each row starts from the old file "old" (mode 0640) and runs its step
    // in a child whose file-size limit stands in for a full disk.
    const struct
    {
        const char* pszName;
        std::function<BOOL()> step;
        bool bLimited;
        bool bSucceeds;
        const char* pszBytes;
    } aCases[] = {
        {"a write replaces the bytes", [] { return KvWriteWholeFile("C:\\w\\F.INI", "new", 3); }, false, true, "new"},
        {"an empty write empties the file", [] { return KvWriteWholeFile("C:\\w\\f.ini", "", 0); }, false, true, ""},
        {"a write beyond the free space fails",
         [&] { return KvWriteWholeFile("C:\\w\\f.ini", strBig.data(), strBig.size()); }, true, false, "old"},
        {"a copy beyond the free space fails", [] { return CopyFile("C:\\w\\big.bin", "C:\\w\\f.ini", FALSE); }, true,
         false, "old"},
        {"a complete copy replaces the bytes", [] { return CopyFile("C:\\w\\big.bin", "C:\\w\\f.ini", FALSE); },
         false, true, nullptr},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        WriteHostFile(DrivePath("c", "w/f.ini"), "old");
        chmod(DrivePath("c", "w/f.ini").c_str(), 0640);
        const FolderState before = state();
        // The limit goes on a child because it holds for a whole process, and a lowered hard limit
        // cannot normally be raised again.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Past the limit the kernel sends SIGXFSZ, which by default ends the process; ignored,
            // it lets the write return an error that the step has to handle.
            signal(SIGXFSZ, SIG_IGN);
            if (c.bLimited) {
                const rlimit limit{1 << 20, 1 << 20};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // The exit code carries the step's result to the parent, which alone does the
            // checking.
            _exit(c.step() ? 0 : 1);
        }
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        ASSERT_TRUE(WIFEXITED(nStatus));
        EXPECT_EQ(WEXITSTATUS(nStatus) == 0, c.bSucceeds);
        FolderState after = state();
        // Holds for the failed rows too: whatever was written beside the file has to be gone
        // again.
        EXPECT_EQ(after.aNames, before.aNames) << "nothing is left beside the file";
        EXPECT_EQ(after.strBytes, c.pszBytes != nullptr ? std::string(c.pszBytes) : strBig);
    }

    // A write keeps the old file's permissions, and a link keeps naming the
    // file that gets the new bytes.
    WriteHostFile(DrivePath("c", "real/t.ini"), "old");
    chmod(DrivePath("c", "real/t.ini").c_str(), 0600);
    std::filesystem::create_symlink(DrivePath("c", "real/t.ini"), DrivePath("c", "w/link.ini"));
    // A replacement by rename at the link's own name would put a plain file there and leave the
    // target old. So the link must survive and its target must hold the new bytes.
    EXPECT_TRUE(KvWriteWholeFile("C:\\w\\link.ini", "linked", 6));
    EXPECT_TRUE(std::filesystem::is_symlink(DrivePath("c", "w/link.ini")));
    EXPECT_EQ(ReadHostFile(DrivePath("c", "real/t.ini")), "linked");
    struct stat st;
    ASSERT_EQ(stat(DrivePath("c", "real/t.ini").c_str(), &st), 0);
    // The mask takes in the set-id and sticky bits, so none of those may have been added either.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    EXPECT_FALSE(KvWriteWholeFile("C:\\nowhere\\f.ini", "x", 1));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
}

// A whole-file write over each kind of name the target may have: the file
// that gets the bytes, what the name is afterwards, the permissions kept,
// the error of a name it may not replace, and nothing left beside it.
TEST_F(Files, WholeFileWritesReplaceWhatEachKindOfNameNames)
{
    namespace fs = std::filesystem;
    fs::create_directories(DrivePath("c", "r/real"));
    fs::create_directories(DrivePath("c", "r/w"));
    fs::create_directories(DrivePath("c", "r/w/sub"));
    // "lw" is a second way into "real", for the rows where a folder on the path is the link and
    // not the file.
    fs::create_directory_symlink(DrivePath("c", "r/real"), DrivePath("c", "r/lw"));
    const auto write = [this](const char* pszHost, const char* pszBytes, mode_t mode) {
        WriteHostFile(DrivePath("c", pszHost), pszBytes);
        chmod(DrivePath("c", pszHost).c_str(), mode);
    };
    // The first name is what the link leads to, the second is the link.
    const auto link = [this](const char* pszTo, const char* pszName) {
        fs::create_symlink(DrivePath("c", pszTo), DrivePath("c", pszName));
    };
    // pszHostRead is the host file that must hold the bytes, which for a link to a file is its
    // target. A null there skips the checks on content, and a mode of 0 the one on permissions,
    // where no old file sets any.
    const struct
    {
        const char* pszName;
        std::function<void()> make;
        const char* pszPath;
        DWORD dwError;
        const char* pszHostRead; // the file that holds the bytes afterwards
        const char* pszBytes;
        mode_t mode;
        const char* pszLinkAfter; // a name that must still be a link, or null
    } aCases[] = {
        {"a plain file", [&] { write("r/w/p.ini", "old", 0640); }, "C:\\r\\w\\p.ini", ERROR_SUCCESS, "r/w/p.ini",
         "new", 0640, nullptr},
        {"a plain file named in another case", [&] { write("r/w/q.ini", "old", 0604); }, "C:\\R\\W\\Q.INI",
         ERROR_SUCCESS, "r/w/q.ini", "new", 0604, nullptr},
        {"a link to a file",
         [&] {
             write("r/real/t.ini", "old", 0600);
             link("r/real/t.ini", "r/w/l.ini");
         },
         "C:\\r\\w\\l.ini", ERROR_SUCCESS, "r/real/t.ini", "new", 0600, "r/w/l.ini"},
        {"a link to a link",
         [&] {
             write("r/real/u.ini", "old", 0644);
             link("r/real/u.ini", "r/w/l2.ini");
             link("r/w/l2.ini", "r/w/ll.ini");
         },
         "C:\\r\\w\\ll.ini", ERROR_SUCCESS, "r/real/u.ini", "new", 0644, "r/w/ll.ini"},
        {"a file in a linked folder", [&] { write("r/real/f.ini", "old", 0620); }, "C:\\r\\lw\\f.ini",
         ERROR_SUCCESS, "r/real/f.ini", "new", 0620, "r/lw"},
        {"a link in a linked folder",
         [&] {
             write("r/w/sub/v.ini", "old", 0660);
             link("r/w/sub/v.ini", "r/real/lv.ini");
         },
         "C:\\r\\lw\\lv.ini", ERROR_SUCCESS, "r/w/sub/v.ini", "new", 0660, "r/real/lv.ini"},
        {"a dangling link", [&] { link("r/real/none.ini", "r/w/d.ini"); }, "C:\\r\\w\\d.ini", ERROR_SUCCESS,
         "r/w/d.ini", "new", 0, nullptr},
        {"a missing file", [] {}, "C:\\r\\w\\m.ini", ERROR_SUCCESS, "r/w/m.ini", "new", 0, nullptr},
        {"a read-only file", [&] { write("r/w/ro.ini", "old", 0444); }, "C:\\r\\w\\ro.ini", ERROR_ACCESS_DENIED,
         "r/w/ro.ini", "old", 0444, nullptr},
        {"a link to a read-only file",
         [&] {
             write("r/real/ro.ini", "old", 0444);
             link("r/real/ro.ini", "r/w/lro.ini");
         },
         "C:\\r\\w\\lro.ini", ERROR_ACCESS_DENIED, "r/real/ro.ini", "old", 0444, "r/w/lro.ini"},
        {"a folder", [] {}, "C:\\r\\w\\sub", ERROR_ACCESS_DENIED, nullptr, nullptr, 0, nullptr},
    };
    // Walks the whole tree, so a temporary file is found in whichever folder it was left. The walk
    // does not follow the linked folder, so files of "real" are listed once, under that name.
    const auto names = [this] {
        std::vector<std::string> a;
        for (const auto& e : fs::recursive_directory_iterator(DrivePath("c", "r")))
            a.push_back(e.path().lexically_relative(DrivePath("c", "r")).string());
        std::sort(a.begin(), a.end());
        return a;
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Files of earlier rows stay; the list of names is therefore taken anew after each row has
        // made its own.
        c.make();
        std::vector<std::string> aBefore = names();
        const BOOL bOk = KvWriteWholeFile(c.pszPath, "new", 3);
        EXPECT_EQ(bOk, c.dwError == ERROR_SUCCESS);
        if (!bOk)
            EXPECT_EQ(GetLastError(), c.dwError);
        if (c.pszHostRead) {
            EXPECT_EQ(ReadHostFile(DrivePath("c", c.pszHostRead)), c.pszBytes);
            struct stat st;
            // lstat does not follow links, so S_ISREG proves a real file: for the dangling link,
            // that the name itself has become one.
            ASSERT_EQ(lstat(DrivePath("c", c.pszHostRead).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            if (c.mode != 0)
                EXPECT_EQ(st.st_mode & 07777, c.mode);
            // Only the missing file adds a name. It is put into the expected list at its sorted
            // place, "w/m.ini" among the others; a replaced link was listed before and needs
            // nothing.
            const std::string strMade = fs::path(c.pszHostRead).lexically_relative("r").string();
            if (std::find(aBefore.begin(), aBefore.end(), strMade) == aBefore.end())
                aBefore.insert(std::upper_bound(aBefore.begin(), aBefore.end(), strMade), strMade);
        }
        if (c.pszLinkAfter)
            EXPECT_TRUE(fs::is_symlink(DrivePath("c", c.pszLinkAfter)));
        EXPECT_EQ(names(), aBefore) << "no other name made or lost";
    }
}

// A file just made is filled from its start and cut at its end whatever its
// pointer did meanwhile, without the host being asked to seek where a fresh
// handle's pointer stands already, nor to cut a file no other writer could
// have reached since it was found empty.
TEST_F(Files, ANewFileIsFilledFromItsStartAskingTheHostNoMoreThanNeeded)
{
    // Each row gives what happens between making and filling the file, and the host calls that
    // filling may then cost. A moved pointer costs one seek; letting others write costs one cut,
    // because somebody could have made the file longer in between.
    const struct
    {
        const char* pszName;
        DWORD dwShare;
        std::function<void(HANDLE)> meanwhile;
        int nSeeks;
        int nCuts;
    } aCases[] = {
        {"a fresh handle denying writers", FILE_SHARE_DELETE, [](HANDLE) {}, 0, 0},
        {"its pointer moved past the end", FILE_SHARE_DELETE, [](HANDLE h) { SetFilePointer(h, 3, nullptr, FILE_BEGIN); },
         1, 0},
        {"its pointer moved and came back", FILE_SHARE_DELETE,
         [](HANDLE h) {
             SetFilePointer(h, 3, nullptr, FILE_BEGIN);
             SetFilePointer(h, 0, nullptr, FILE_BEGIN);
         },
         0, 0},
        {"a handle letting others write", FILE_SHARE_READ | FILE_SHARE_WRITE, [](HANDLE) {}, 0, 1},
        {"nothing written at an offset", FILE_SHARE_DELETE,
         [](HANDLE h) {
             // A write of no bytes at offset 3 adds nothing to the file, but the row still expects
             // one seek: after it the pointer cannot be taken to stand at the start.
             OVERLAPPED at {};
             at.Offset = 3;
             DWORD nDone = 0;
             WriteFile(h, "", 0, &nDone, &at);
         },
         1, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        HANDLE h = Open("C:\\Fill.ini", GENERIC_READ | GENERIC_WRITE, c.dwShare, CREATE_NEW);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        c.meanwhile(h);
        // Cleared after the row's own steps and counted only around KvFillNewFile, so seeks made
        // by the step itself do not enter the result.
        g_nSeeks = g_nCuts = 0;
        g_bCountMoves = true;
        const BOOL bFilled = KvFillNewFile(h, "first", 5);
        g_bCountMoves = false;
        EXPECT_TRUE(bFilled);
        EXPECT_EQ(g_nSeeks.load(), c.nSeeks);
        EXPECT_EQ(g_nCuts.load(), c.nCuts);
        // Asking for the position may itself seek, so it comes after counting has been switched
        // off and the counts were read.
        EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 5u) << "the pointer stands after the bytes";
        CloseHandle(h);
        EXPECT_EQ(ReadHostFile(DrivePath("c", "Fill.ini")), "first");
        // The next row opens with CREATE_NEW, which fails if the name is still there.
        DeleteFile("C:\\Fill.ini");
    }
}

// The first bytes of a file just made go in only while its name still leads
// to it and it is still empty, whatever became of the name or its folder
// meanwhile; a folder that may be searched but not read takes them too.
TEST_F(Files, ANewFileIsFilledOnlyWhileItsNameLeadsToItEmpty)
{
    namespace fs = std::filesystem;
    const std::string strFolder = DrivePath("c", "n");
    const std::string strFile = DrivePath("c", "n/F.ini");
    // Most steps go straight to the host with unlink, rename or chmod, so no share mode stops
    // them, as with another program on the host. In the refused rows what the name holds
    // afterwards must be untouched: the other file stays empty and the written one keeps its "x".
    const struct
    {
        const char* pszName;
        std::function<void(HANDLE)> meanwhile;
        BOOL bFilled;
        DWORD dwError;
        const char* pszBytesThere; // what the name holds afterwards, or null for no file
    } aCases[] = {
        {"nothing happened", [](HANDLE) {}, TRUE, ERROR_SUCCESS, "first"},
        {"the name was removed", [&](HANDLE) { unlink(strFile.c_str()); }, FALSE, ERROR_FILE_NOT_FOUND, nullptr},
        {"another file took the name",
         [&](HANDLE) {
             unlink(strFile.c_str());
             WriteHostFile(strFile, "");
         },
         FALSE, ERROR_FILE_NOT_FOUND, ""},
        {"the file was renamed", [&](HANDLE) { rename(strFile.c_str(), (strFolder + "/g.ini").c_str()); }, FALSE,
         ERROR_FILE_NOT_FOUND, nullptr},
        {"the folder was moved and another made in its place",
         [&](HANDLE) {
             rename(strFolder.c_str(), DrivePath("c", "n-old").c_str());
             fs::create_directories(strFolder);
         },
         FALSE, ERROR_FILE_NOT_FOUND, nullptr},
        {"bytes were written to it",
         [](HANDLE h) {
             DWORD n = 0;
             WriteFile(h, "x", 1, &n, nullptr);
         },
         FALSE, ERROR_FILE_NOT_FOUND, "x"},
        {"its folder may no longer be read", [&](HANDLE) { chmod(strFolder.c_str(), 0300); }, TRUE, ERROR_SUCCESS,
         "first"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fs::create_directories(strFolder);
        // Sharing deletion only keeps other Win32 writers out, so that just the step in between
        // can change the file.
        HANDLE h = Open("C:\\n\\F.ini", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        c.meanwhile(h);
        EXPECT_EQ(KvFillNewFile(h, "first", 5), c.bFilled);
        // Expected on success too, where the call must leave ERROR_SUCCESS and no remnant of its
        // checks.
        EXPECT_EQ(GetLastError(), c.dwError);
        CloseHandle(h);
        // Gives back the read permission the last row took, which the checks and the removal of
        // the folder need.
        chmod(strFolder.c_str(), 0755);
        // The name keeps the spelling it was made with.
        const std::string strThere = strFolder + "/F.ini";
        if (c.pszBytesThere)
            EXPECT_EQ(ReadHostFile(strThere), c.pszBytesThere);
        else
            EXPECT_FALSE(fs::exists(strThere));
        fs::remove_all(strFolder);
        // Only the row that moves the folder leaves this one; for the others the removal finds
        // nothing, which is no error.
        fs::remove_all(DrivePath("c", "n-old"));
    }
}

TEST_F(Files, Folders)
{
    // The rows run in order on one tree: "C:\NEW" exists because the first row made "new", and the
    // last row puts "inner" into it.
    struct
    {
        const char* pszName;
        const char* pszPath;
        bool bOk;
        DWORD dwError;
    } creates[] = {
        {"new folder", "C:\\new", true, ERROR_SUCCESS},
        {"existing folder", "C:\\NEW", false, ERROR_ALREADY_EXISTS},
        {"parent missing", "C:\\no\\new", false, ERROR_PATH_NOT_FOUND},
        {"trailing separator", "C:\\new\\inner\\", true, ERROR_SUCCESS},
    };
    for (const auto& c : creates) {
        EXPECT_EQ(CreateDirectory(c.pszPath, nullptr), c.bOk) << c.pszName;
        if (!c.bOk) {
            EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(DrivePath("c", "new/inner")));
    WriteHostFile(DrivePath("c", "file.txt"), "x");

    // The order matters here too: "new" is refused while "inner" is in it and goes only after
    // "inner" was removed. A file gives ERROR_DIRECTORY, not the error for a missing name.
    struct
    {
        const char* pszName;
        const char* pszPath;
        bool bOk;
        DWORD dwError;
    } removes[] = {
        {"not empty", "C:\\new", false, ERROR_DIR_NOT_EMPTY},
        {"a file", "C:\\file.txt", false, ERROR_DIRECTORY},
        {"missing", "C:\\none", false, ERROR_FILE_NOT_FOUND},
        {"empty, other case", "C:\\NEW\\INNER", true, ERROR_SUCCESS},
        {"now empty", "C:\\new\\", true, ERROR_SUCCESS},
    };
    for (const auto& c : removes) {
        EXPECT_EQ(RemoveDirectory(c.pszPath), c.bOk) << c.pszName;
        if (!c.bOk) {
            EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        }
    }
    EXPECT_FALSE(HostExists(DrivePath("c", "new")));
}

TEST_F(Files, FindWithWindowsWildcards)
{
    // The names cover both cases, one without a dot and one with two; the five bytes in each are
    // the size checked further down.
    for (const char* psz : {"a.txt", "B.TXT", "c.dat", "noext", "ab.txt.bak"})
        WriteHostFile(DrivePath("c", std::string("dir/") + psz), "12345");
    std::filesystem::create_directories(DrivePath("c", "dir/sub"));
    typedef std::vector<std::string> Names;
    // Windows rules differ from a shell's: "*.*" matches "noext" too, "noext.*" matches a name
    // with no dot, and "*." means names without an extension, the folder entries among them. The
    // lists are in order without regard to case, so "B.TXT" stands between "ab.txt.bak" and
    // "c.dat".
    struct
    {
        const char* pszPattern;
        Names names;
    } cases[] = {
        {"C:\\dir\\*", {".", "..", "a.txt", "ab.txt.bak", "B.TXT", "c.dat", "noext", "sub"}},
        {"C:\\dir\\*.*", {".", "..", "a.txt", "ab.txt.bak", "B.TXT", "c.dat", "noext", "sub"}},
        {"C:\\DIR\\*.txt", {"a.txt", "B.TXT"}},
        {"C:\\dir\\?.TXT", {"a.txt", "B.TXT"}},
        {"C:\\dir\\a*", {"a.txt", "ab.txt.bak"}},
        {"C:\\dir\\noext.*", {"noext"}},
        {"C:\\dir\\*.", {".", "..", "noext", "sub"}},
        {"C:\\dir\\*t*.b?k", {"ab.txt.bak"}},
        {"C:\\dir\\b.txt", {"B.TXT"}},
        {"C:/dir/SUB", {"sub"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindAll(c.pszPattern), c.names) << c.pszPattern;

    DWORD dwError = 0;
    // A search that matches nothing in an existing folder and one in a missing folder must give
    // different errors.
    EXPECT_TRUE(FindAll("C:\\dir\\*.xyz", &dwError).empty());
    EXPECT_EQ(dwError, (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(FindAll("C:\\none\\*", &dwError).empty());
    EXPECT_EQ(dwError, (DWORD)ERROR_PATH_NOT_FOUND);
    // A drive's root lists no "." and "..".
    EXPECT_EQ(FindAll("C:\\*"), Names({"dir"}));

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile("C:\\dir\\c.dat", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    // A pattern without wildcards finds one entry, so the second step already reaches the end.
    EXPECT_FALSE(FindNextFile(h, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    // The first close ended the search, so its handle must now be refused.
    EXPECT_FALSE(FindClose(h));
    h = FindFirstFile("C:\\dir\\sub", &data);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
}

TEST_F(Files, TempFolderAndTempNames)
{
    // The temporary folder is the user's own folder inside the shared one,
    // which only this user may enter.
    std::filesystem::create_directories(m_strRoot + "/tmpx");
    setenv("TMPDIR", (m_strRoot + "/tmpx/").c_str(), 1);
    const std::string strOwn = "kapviewer-" + std::to_string(geteuid());
    // Built from the host path, with the user's own subfolder and the trailing separator that
    // GetTempPath promises. The slash at the end of TMPDIR must not end up doubled.
    std::string strExpected = KvToProgramPath((m_strRoot + "/tmpx/" + strOwn).c_str()) + "\\";
    char sz[MAX_PATH];
    EXPECT_EQ(GetTempPath(MAX_PATH, sz), strExpected.size());
    EXPECT_EQ(sz, strExpected);
    // A buffer too small gives the size needed with the zero, one more than the length a
    // successful call returns.
    EXPECT_EQ(GetTempPath(3, sz), strExpected.size() + 1);
    struct stat st;
    ASSERT_EQ(lstat((m_strRoot + "/tmpx/" + strOwn).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    unsetenv("TMPDIR");
    // Without TMPDIR the shared folder is /tmp. Only the name is asked for here, and TMPDIR is set
    // again before the tests that use the folder.
    EXPECT_EQ(KvPrivateTempFolderName(), "/tmp/" + strOwn);
    setenv("TMPDIR", (m_strRoot + "/tmpx/").c_str(), 1);

    std::filesystem::create_directories(DrivePath("c", "t"));
    char szName[MAX_PATH];
    // The number 0 asks for a free name, and the file is made at once so that nobody else gets it.
    // Only three letters of the prefix are used: "kapviewer" becomes "kap", followed by the number
    // in hexadecimal.
    UINT u = GetTempFileName("C:\\t", "kapviewer", 0, szName);
    ASSERT_NE(u, 0u);
    char szHex[8];
    snprintf(szHex, sizeof(szHex), "%X", u);
    EXPECT_EQ(std::string(szName), std::string("C:\\t\\kap") + szHex + ".TMP");
    EXPECT_TRUE(HostExists(KvToHostPath(szName)));
    UINT u2 = GetTempFileName("C:\\t\\", "kap", 0, szName);
    // The first file still exists, so a second call must arrive at another number.
    EXPECT_NE(u2, u);

    // A number given by the caller is used as it is, and no file is made: 0x1A2B with the prefix
    // "x" is x1A2B.TMP.
    EXPECT_EQ(GetTempFileName("C:\\t", "x", 0x1A2B, szName), 0x1A2Bu);
    EXPECT_STREQ(szName, "C:\\t\\x1A2B.TMP");
    EXPECT_FALSE(HostExists(KvToHostPath(szName)));
    EXPECT_EQ(GetTempFileName("C:\\none", "x", 0, szName), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
}

// The usual name of the user's temporary folder is known to every user: a
// name someone else took, or made a link, or left open to others, never
// becomes the folder where a project's files are unpacked.
TEST_F(Files, TempFolderNeverAnotherUsersOrOpenToOthers)
{
    const std::string strShared = m_strRoot + "/shared";
    std::filesystem::create_directories(strShared);
    // Writable by everybody with the sticky bit, as /tmp usually is.
    chmod(strShared.c_str(), 01777);
    setenv("TMPDIR", strShared.c_str(), 1);
    const std::string strUsual = strShared + "/kapviewer-" + std::to_string(geteuid());
    // Uses lstat, so a link to a suitable folder does not count as one. The folder must belong to
    // this user and be closed to all others.
    auto ownFolder = [](const std::string& strFolder) {
        struct stat st;
        return lstat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
               (st.st_mode & 0777) == 0700;
    };

    // open to others: made private
    ASSERT_EQ(mkdir(strUsual.c_str(), 0755), 0);
    // A folder of this user's that is merely too open keeps its name and has its permissions
    // narrowed to 0700.
    EXPECT_EQ(KvHostTempFolder(), strUsual);
    EXPECT_TRUE(ownFolder(strUsual));
    rmdir(strUsual.c_str());

    // a link in its place (to a folder the taker reads): another folder
    std::filesystem::create_directories(m_strRoot + "/takers");
    ASSERT_EQ(symlink((m_strRoot + "/takers").c_str(), strUsual.c_str()), 0);
    const std::string strInstead = KvHostTempFolder();
    EXPECT_NE(strInstead, strUsual);
    // rfind with position 0 looks only at the start, so this says that the other folder's name is
    // the usual one with a dash and something after it.
    EXPECT_EQ(strInstead.rfind(strUsual + "-", 0), 0u) << strInstead;
    EXPECT_TRUE(ownFolder(strInstead));
    EXPECT_EQ(KvHostTempFolder(), strInstead) << "the same folder for the rest of the run";
    char sz[MAX_PATH];
    GetTempPath(MAX_PATH, sz);
    EXPECT_EQ(KvToHostPath(sz), strInstead + "/");
    // Nothing may have been made through the link, not even for a moment's trial that was left
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(m_strRoot + "/takers"));
    unlink(strUsual.c_str());

    // another user's folder (only root can make one here)
    if (geteuid() == 0) {
        ASSERT_EQ(mkdir(strUsual.c_str(), 0777), 0);
        // Any id other than this process's would do; giving a folder away takes root, hence the
        // condition above.
        ASSERT_EQ(chown(strUsual.c_str(), 4242, 4242), 0);
        EXPECT_EQ(KvHostTempFolder(), strInstead);
        rmdir(strUsual.c_str());
    }
}

TEST_F(Files, CurrentFolderAndFullPaths)
{
    std::filesystem::create_directories(DrivePath("c", "Work"));
    WriteHostFile(DrivePath("c", "Work/A.txt"), "x");
    // The folder is found in another case, and the current folder is then reported as the disk
    // spells it.
    ASSERT_TRUE(SetCurrentDirectory("c:\\work"));
    char sz[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectory(MAX_PATH, sz), 7u);
    EXPECT_STREQ(sz, "C:\\Work");
    // "C:\Work" has 7 characters; with room for only 4 the call returns 8, the size with the zero.
    EXPECT_EQ(GetCurrentDirectory(4, sz), 8u);

    LPSTR pszFile = nullptr;
    // The ".." is resolved as text, so "sub" need not exist. pszFile points into sz at the last
    // part.
    EXPECT_EQ(GetFullPathName("sub\\..\\b.txt", MAX_PATH, sz, &pszFile), 13u);
    EXPECT_STREQ(sz, "C:\\Work\\b.txt");
    EXPECT_STREQ(pszFile, "b.txt");
    // A path that starts with a separator belongs to the root of the current drive. It ends in a
    // separator, so there is no file part and pszFile becomes null.
    EXPECT_EQ(GetFullPathName("\\x\\", MAX_PATH, sz, &pszFile), 5u);
    EXPECT_STREQ(sz, "C:\\x\\");
    EXPECT_EQ(pszFile, nullptr);
    EXPECT_EQ(GetFullPathName("b.txt", 5, sz, nullptr), 14u);

    // A relative name opens below the current folder, and its handle's long
    // form stays as relative as the path's.
    HANDLE h = CreateFile("a.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLongPathName("a.TXT", sz, MAX_PATH), 5u);
    EXPECT_STREQ(sz, "A.txt");
    EXPECT_EQ(KvGetLongPathOfHandle(h, sz, MAX_PATH), 5u);
    EXPECT_STREQ(sz, "A.txt");
    CloseHandle(h);
    // After CloseHandle the handle no longer knows a path: the call returns 0 and says the handle
    // is invalid, not that a file is missing.
    SetLastError(0);
    EXPECT_EQ(KvGetLongPathOfHandle(h, sz, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

    EXPECT_EQ(GetLongPathName("C:\\WORK\\a.TXT", sz, MAX_PATH), 13u);
    EXPECT_STREQ(sz, "C:\\Work\\A.txt");
    EXPECT_EQ(GetLongPathName("C:\\WORK\\none", sz, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetShortPathName("C:\\WORK\\a.TXT", sz, MAX_PATH), 13u);
    EXPECT_STREQ(sz, "C:\\WORK\\a.TXT");

    // A missing folder and a name that is a file give different errors; neither call may succeed.
    EXPECT_FALSE(SetCurrentDirectory("C:\\none"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(SetCurrentDirectory("C:\\work\\a.txt"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
}

TEST_F(Files, ModuleFileNameIsTheRunningProgram)
{
    char sz[4096];
    DWORD n = GetModuleFileName(nullptr, sz, sizeof(sz));
    ASSERT_GT(n, 0u);
    // Converted back to a host path, the name must be the executable the kernel reports for this
    // process.
    EXPECT_EQ(KvToHostPath(sz), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(std::string(sz).find('/'), std::string::npos);
    char szSmall[5];
    // A small buffer gets as much as fits: four characters and the zero. The return value is then
    // the buffer's size, 5, and only the last error shows that the name was cut.
    EXPECT_EQ(GetModuleFileName(nullptr, szSmall, sizeof(szSmall)), 5u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(szSmall), std::string(sz, 4));
}

TEST_F(Files, DiskSpaceOfADrive)
{
    ULARGE_INTEGER free, total, totalFree;
    ASSERT_TRUE(GetDiskFreeSpaceEx("C:\\", &free, &total, &totalFree));
    EXPECT_GT(total.QuadPart, 0u);
    // The first figure is what this user may still take, which a quota or reserved blocks can hold
    // below all that is free.
    EXPECT_LE(free.QuadPart, totalFree.QuadPart);
    EXPECT_LE(totalFree.QuadPart, total.QuadPart);
    // The folder must exist even though only its drive is asked about; results that are not wanted
    // may be null.
    EXPECT_FALSE(GetDiskFreeSpaceEx("C:\\none\\", &free, nullptr, nullptr));
}

} // namespace kv_filetest
