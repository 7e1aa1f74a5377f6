/*
 * Exercises named, unnamed and file-backed mappings through the Win32 calls, within one process
 * and between a parent and a forked child. A test that needs a second process runs a lambda in
 * forkMapChild and reads its verdict as an exit code, since a failed assertion in the child would
 * not reach the parent's results. Names come from uniqueMapName, so that neither tests nor runs at
 * the same time meet in one mapping. File-backed tests get their handle from TempFile, which wraps
 * a host descriptor in a HostFileObject.
 */
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinSync.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id keeps runs apart, the counter the names within one run: a second call, in process
// 812 with "ready", gives "KvMapTest_ready_812_2". A name both sides use must be made before the
// fork, since the child has another id.
std::string uniqueMapName(const char* pszWhat)
{
    static int s_n = 0;
    return std::string("KvMapTest_") + pszWhat + "_" + std::to_string(getpid()) + "_" + std::to_string(++s_n);
}

// Ends the child with _exit, so it neither returns into the parent's test run nor runs the exit
// handlers and stdio flushes it inherited. Handles and views that fn leaves open go with the
// process.
pid_t forkMapChild(const std::function<int()>& fn)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(fn());
    return pid;
}

// Also reaps the child. A child ended by a signal gives -1, which no exit code can be mistaken
// for: those lie in 0 to 255.
int mapChildExitCode(pid_t pid)
{
    int iStatus = 0;
    if (waitpid(pid, &iStatus, 0) != pid || !WIFEXITED(iStatus))
        return -1;
    return WEXITSTATUS(iStatus);
}

bool allZero(const void* p, size_t n)
{
    const auto* pb = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (pb[i])
            return false;
    return true;
}

// A file handle as the file functions hand it out: an object that owns a host
// descriptor.
class HostFileObject : public KvKernelObject
{
public:
    // Takes over the descriptor: the destructor closes it, so the caller must not.
    explicit HostFileObject(int iFd) : m_iFd(iFd) {}
    ~HostFileObject() override { close(m_iFd); }
    int iHostFileDescriptor() const override { return m_iFd; }

private:
    int m_iFd;
};

struct TempFile
{
    std::string strPath;
    TempFile(const std::string& strContent)
    {
        // mkstemp writes the chosen name over the six X, so this has to be a writable array, and
        // the path is copied only after the call.
        char szPath[] = "/tmp/kvmaptestXXXXXX";
        int iFd = mkstemp(szPath);
        strPath = szPath;
        if (write(iFd, strContent.data(), strContent.size()) != ssize_t(strContent.size()))
            ADD_FAILURE() << "fixture not written";
        close(iFd);
    }
    ~TempFile() { unlink(strPath.c_str()); }
    // Opens the path afresh, so it shows what has reached the file, independent of any handle or
    // view a test holds.
    std::string strRead() const
    {
        std::string s;
        int iFd = open(strPath.c_str(), O_RDONLY);
        char buf[4096];
        ssize_t n;
        while ((n = read(iFd, buf, sizeof buf)) > 0)
            s.append(buf, size_t(n));
        close(iFd);
        return s;
    }
    // Opened for reading and writing, so one handle serves both PAGE_READONLY and PAGE_READWRITE
    // mappings. The caller closes it.
    HANDLE hOpen() const { return KvNewHandle(new HostFileObject(open(strPath.c_str(), O_RDWR | O_CLOEXEC))); }
};

}  // namespace

TEST(Mapping, ChildWritesIntoNamedMapping)
{
    std::string strName = uniqueMapName("cipc");
    HANDLE hMap = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 6000, strName.c_str());
    ASSERT_NE(hMap, nullptr);
    // A create that finds the name taken also returns a handle; only the last error tells the two
    // apart.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    auto* pView = static_cast<char*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, 6000));
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(allZero(pView, 6000));

    pid_t pid = forkMapChild([&] {
        // a second create only opens it, with the size it was made with
        HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, strName.c_str());
        // Each failing step has its own exit code, so the parent's failure message tells which one
        // it was.
        if (!h || GetLastError() != ERROR_ALREADY_EXISTS)
            return 1;
        // Size 0 maps the whole object. Offset 5000 below is inside the 6000 bytes of the first
        // create, though this one asked for 100.
        char* p = static_cast<char*>(MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, 0));
        if (!p)
            return 2;
        strcpy(p + 5000, "C:\\Kap\\Job 1\\house.kqp");
        UnmapViewOfFile(p);
        CloseHandle(h);
        return 0;
    });
    // Waiting for the child's end also orders its write before the read below; nothing else
    // synchronises the two.
    EXPECT_EQ(mapChildExitCode(pid), 0);
    EXPECT_STREQ(pView + 5000, "C:\\Kap\\Job 1\\house.kqp");
    UnmapViewOfFile(pView);
    CloseHandle(hMap);
}

// Windows keeps a mapping while any handle or view of it is open anywhere, and
// only that long.
TEST(Mapping, LivesWhileAnyProcessHoldsIt)
{
    std::string strName = uniqueMapName("life"), strReady = uniqueMapName("ready");
    // Made before the fork, because the child only opens it by name.
    HANDLE hReady = CreateEvent(nullptr, TRUE, FALSE, strReady.c_str());
    pid_t pid = forkMapChild([&] {
        HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1, strName.c_str());
        char* p = static_cast<char*>(MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, 1));
        *p = 1;
        // Set after the byte is written, so a parent past its wait finds both the mapping and the
        // 1 in it.
        SetEvent(OpenEvent(EVENT_MODIFY_STATE, FALSE, strReady.c_str()));
        pause();  // killed while it holds the mapping
        return 0;
    });
    ASSERT_EQ(WaitForSingleObject(hReady, 5000), WAIT_OBJECT_0);
    HANDLE hMap = OpenFileMapping(FILE_MAP_READ, FALSE, strName.c_str());
    ASSERT_NE(hMap, nullptr);
    auto* pView = static_cast<const char*>(MapViewOfFile(hMap, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(pView, nullptr);
    // The parent's handle and view are open by now, so the mapping is not without a holder when
    // the child dies.
    kill(pid, SIGKILL);
    mapChildExitCode(pid);
    EXPECT_EQ(*pView, 1);

    // the view alone keeps it after the handle is closed
    CloseHandle(hMap);
    HANDLE hAgain = OpenFileMapping(FILE_MAP_READ, FALSE, strName.c_str());
    EXPECT_NE(hAgain, nullptr);
    CloseHandle(hAgain);
    EXPECT_EQ(*pView, 1);
    UnmapViewOfFile(pView);

    // The last view has just gone, and the name must have gone with it.
    EXPECT_EQ(OpenFileMapping(FILE_MAP_READ, FALSE, strName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    CloseHandle(hReady);
}

// What a dead process left is no mapping: the next one starts zero-filled.
TEST(Mapping, LeftoverOfDeadProcessIsNew)
{
    std::string strName = uniqueMapName("dead");
    pid_t pid = forkMapChild([&] {
        HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, strName.c_str());
        // Handle and view stay open on purpose. The 0x55 bytes would show if anything were carried
        // over into the next mapping.
        memset(MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, 0), 0x55, 64);
        return 0;
    });
    ASSERT_EQ(mapChildExitCode(pid), 0);
    // Twice the old size: a reused leftover would show by its last error, by its bytes, or by
    // refusing a view of 128.
    HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 128, strName.c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_SUCCESS);
    void* p = MapViewOfFile(h, FILE_MAP_READ, 0, 0, 128);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(allZero(p, 128));
    UnmapViewOfFile(p);
    CloseHandle(h);
}

// Each refusal gives null and its own error. Of 6000 bytes, 6001 is one too many; offset 4096 is
// inside but no multiple of 65536; offset 65536 is aligned but past the end.
TEST(Mapping, RefusedViewsAndArguments)
{
    std::string strName = uniqueMapName("args");
    HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 6000, strName.c_str());
    // A second handle to the same mapping, opened for reading only: the right to write belongs to
    // the handle, not to the mapping.
    HANDLE hRead = OpenFileMapping(FILE_MAP_READ, FALSE, strName.c_str());
    ASSERT_TRUE(h && hRead);
    struct Case { const char* pszName; HANDLE h; DWORD dwAccess, dwOffset; SIZE_T nBytes; DWORD dwError; };
    const Case cases[] = {
        {"larger than the mapping", h, FILE_MAP_READ, 0, 6001, ERROR_ACCESS_DENIED},
        {"offset off the granularity", h, FILE_MAP_READ, 4096, 0, ERROR_MAPPED_ALIGNMENT},
        {"offset past the end", h, FILE_MAP_READ, 65536, 0, ERROR_ACCESS_DENIED},
        {"writing through a read handle", hRead, FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
        {"not a mapping", INVALID_HANDLE_VALUE, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapViewOfFile(c.h, c.dwAccess, 0, c.dwOffset, c.nBytes), nullptr) << c.pszName;
        EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
    }
    // Size 0 means the size of the file, and here there is no file to take it from.
    EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, uniqueMapName("zero").c_str()),
              nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    int iNotAView = 0;
    EXPECT_FALSE(UnmapViewOfFile(&iNotAView));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_ADDRESS);
    CloseHandle(hRead);
    CloseHandle(h);
}

TEST(Mapping, UnnamedViewsShareTheirBytes)
{
    HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 200000, nullptr);
    ASSERT_NE(h, nullptr);
    auto* p1 = static_cast<char*>(MapViewOfFile(h, FILE_MAP_WRITE, 0, 0, 0));
    // Starts at the first offset above 0 that the granularity allows, so byte 65536 + 10 of the
    // first view is byte 10 of this one.
    auto* p2 = static_cast<char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 65536, 1000));
    ASSERT_TRUE(p1 && p2);
    EXPECT_TRUE(allZero(p1, 200000));
    p1[65536 + 10] = 'x';
    EXPECT_EQ(p2[10], 'x');
    CloseHandle(h);
    p1[65537] = 'y';  // views outlive the handle
    EXPECT_EQ(p2[1], 'y');
    UnmapViewOfFile(p1);
    UnmapViewOfFile(p2);
}

TEST(Mapping, ViewsOfAFile)
{
    TempFile file("[Link]\r\nPath=C:\\x\r\n");
    HANDLE hFile = file.hOpen();
    HANDLE hRead = CreateFileMapping(hFile, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(hRead, nullptr);
    auto* pText = static_cast<const char*>(MapViewOfFile(hRead, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(pText, nullptr);
    // The length is given because the 19 bytes of the file hold no closing zero.
    EXPECT_EQ(std::string(pText, 19), "[Link]\r\nPath=C:\\x\r\n");
    // The file handle allows writing, but the mapping was made PAGE_READONLY, and that decides.
    EXPECT_EQ(MapViewOfFile(hRead, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    UnmapViewOfFile(pText);
    CloseHandle(hRead);

    // a writable mapping larger than the file grows it; flushed bytes reach it
    HANDLE hWrite = CreateFileMapping(hFile, nullptr, PAGE_READWRITE, 0, 32, nullptr);
    CloseHandle(hFile);  // the mapping keeps the file
    ASSERT_NE(hWrite, nullptr);
    auto* p = static_cast<char*>(MapViewOfFile(hWrite, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(p, nullptr);
    // "[Link]" with its line break takes 8 bytes and "Path=" 5, so offset 13 is where the old path
    // of 4 bytes starts.
    memcpy(p + 13, "D:\\y", 4);
    EXPECT_TRUE(FlushViewOfFile(p + 13, 4));
    UnmapViewOfFile(p);
    CloseHandle(hWrite);
    // The 19 bytes of text, then the 13 zero bytes by which the 32-byte mapping grew the file.
    std::string strExpected = std::string("[Link]\r\nPath=D:\\y\r\n") + std::string(32 - 19, '\0');
    EXPECT_EQ(file.strRead(), strExpected);

    TempFile empty("");
    HANDLE hEmpty = empty.hOpen();
    // Size 0 takes the size of the file, which is 0 too: there is nothing to map, and that has an
    // error of its own.
    EXPECT_EQ(CreateFileMapping(hEmpty, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_INVALID);
    CloseHandle(hEmpty);
}
