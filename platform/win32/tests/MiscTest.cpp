/*
 * Checks message formatting, clocks, the runtime folder and debug output against exact texts,
 * bounds and file modes. The message tests are mostly tables run through formatSystem and
 * formatString, and call FormatMessageA directly where the buffer or the missing arguments are the
 * point. The last two tests change state of the whole process, namely environment variables and
 * descriptor 2, so they must not run beside other threads that use these.
 */
#include "platform/win32/WinError.h"
#include "platform/win32/WinMisc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Inserts are ignored throughout, so the "%1" in the text of ERROR_BAD_EXE_FORMAT comes back as it
// stands. An empty result means the call returned 0, and the last error then tells why.
std::string formatSystem(DWORD dwCode, DWORD dwFlags = 0)
{
    char sz[512] = "unchanged";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | dwFlags, nullptr, dwCode,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), sz, sizeof sz, nullptr);
    return n ? std::string(sz, n) : std::string();
}

// FORMAT_MESSAGE_ARGUMENT_ARRAY makes the call read its last parameter as an array of DWORD_PTR,
// hence the cast. "<failed>" keeps a refusal apart from a wrong text.
std::string formatString(const char* pszText, const DWORD_PTR* pArgs, DWORD dwFlags = 0)
{
    char sz[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | dwFlags, pszText, 0, 0, sz,
                             sizeof sz, (va_list*)pArgs);
    return n ? std::string(sz, n) : std::string("<failed>");
}

}  // namespace

TEST(Misc, SystemErrorTexts)
{
    struct Case { DWORD dwCode; const char* pszText; };
    const Case cases[] = {
        {ERROR_SUCCESS, "The operation completed successfully.\r\n"},
        {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
        {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified.\r\n"},
        {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
        {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process.\r\n"},
        {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists.\r\n"},
        {ERROR_NO_ASSOCIATION, "No application is associated with the specified file for this operation.\r\n"},
        {ERROR_BAD_EXE_FORMAT, "%1 is not a valid Win32 application.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSystem(c.dwCode), c.pszText) << c.dwCode;

    // every code the platform sets has its text
    const DWORD codes[] = {ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER, ERROR_DIRECTORY,
                         ERROR_NOT_OWNER, ERROR_TOO_MANY_POSTS, ERROR_MAPPED_ALIGNMENT, ERROR_FILE_INVALID,
                         ERROR_INVALID_ADDRESS, ERROR_FILENAME_EXCED_RANGE, ERROR_BAD_FORMAT, ERROR_TIMEOUT,
                         (DWORD)WAIT_TIMEOUT, ERROR_NOT_SUPPORTED, ERROR_DISK_FULL, ERROR_INSUFFICIENT_BUFFER};
    for (DWORD dwCode : codes)
        EXPECT_FALSE(formatSystem(dwCode).empty()) << dwCode;

    // The width mask turns the line break that ends the text into a single blank.
    EXPECT_EQ(formatSystem(ERROR_ACCESS_DENIED, FORMAT_MESSAGE_MAX_WIDTH_MASK), "Access is denied. ");
    EXPECT_EQ(formatSystem(99999), "");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MR_MID_NOT_FOUND);

    // The text needs 19 characters and a closing zero. With 8 bytes the call must refuse, not hand
    // out a cut text.
    char szSmall[8];
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, szSmall, sizeof szSmall,
                             nullptr),
              0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);

    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer parameter is the address of a pointer, which
    // the call sets. The caller releases the memory with LocalFree, which returns null on success.
    LPSTR pszAllocated = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                             ERROR_FILE_NOT_FOUND, 0, (LPSTR)&pszAllocated, 0, nullptr);
    ASSERT_NE(pszAllocated, nullptr);
    EXPECT_EQ(std::string(pszAllocated), "The system cannot find the file specified.\r\n");
    // 42 characters and the line break; the closing zero is not counted.
    EXPECT_EQ(n, 44u);
    EXPECT_EQ(LocalFree(pszAllocated), nullptr);
}

TEST(Misc, MessageInserts)
{
    // Insert numbers count from 1: %1 is the text, passed by its address, while %2 and %3 hold
    // their numbers in the slot itself.
    const DWORD_PTR args[] = {(DWORD_PTR) "house.kqp", (DWORD_PTR)42, (DWORD_PTR)-7};
    // In the width case the limit is 9: "one two" has 7 characters and "three" would make it 13;
    // "three four" would be 10, so each of these words gets its own line.
    struct Case { const char* pszName; const char* pszText; DWORD dwFlags; const char* pszResult; };
    const Case cases[] = {
        {"text insert", "Cannot open %1.", 0, "Cannot open house.kqp."},
        {"repeated and reordered", "%2!d!: %1 (%1)", 0, "42: house.kqp (house.kqp)"},
        {"printf formats", "%2!04d! %3!d! %2!x!", 0, "0042 -7 2a"},
        {"escapes", "100%% done%n%tnext%0 never", 0, "100% done\r\n\tnext"},
        {"inserts kept", "Cannot open %1.", FORMAT_MESSAGE_IGNORE_INSERTS, "Cannot open %1."},
        {"width breaks lines", "one two three four", 9, "one two\r\nthree\r\nfour"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatString(c.pszText, args, c.dwFlags), c.pszResult) << c.pszName;
    // Neither arguments nor FORMAT_MESSAGE_IGNORE_INSERTS are given, so the call has to fail
    // rather than read an insert from nowhere.
    char sz[64];
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING, "%1", 0, 0, sz, sizeof sz, nullptr), 0u)
        << "an insert without arguments";
}

TEST(Misc, ClocksAndSleep)
{
    ULONGLONG ullTick = GetTickCount64();
    LARGE_INTEGER start, stop, frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_TRUE(QueryPerformanceCounter(&start));
    Sleep(60);
    ASSERT_TRUE(QueryPerformanceCounter(&stop));
    // Multiplied before dividing, or the whole-number division would lose everything below a
    // second: 600000 ticks at 10000000 a second give 60, the other way round 0.
    LONGLONG llMs = (stop.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    EXPECT_GE(llMs, 60);
    // Wide enough for a busy machine, yet it catches a frequency that does not fit the counter.
    EXPECT_LT(llMs, 1000);
    EXPECT_GE(GetTickCount64() - ullTick, 59u);
    // A millisecond may pass between the calls: the 32-bit count must lie
    // between the 64-bit counts taken around it, modulo 2^32.
    const ULONGLONG ullBefore = GetTickCount64();
    const DWORD dwTick = GetTickCount();
    const ULONGLONG ullAfter = GetTickCount64();
    // The differences are taken in 32 bits, so a wrap does no harm: from 0xFFFFFFFF to 0 is 1,
    // where comparing the counts themselves would fail.
    EXPECT_LE(DWORD(dwTick - DWORD(ullBefore)), DWORD(ullAfter - ullBefore))
        << "the 32-bit count wraps with the 64-bit one";
}

TEST(Misc, RuntimeFolderIsPrivate)
{
    char szBase[] = "/tmp/kvmisctestXXXXXX";
    ASSERT_NE(mkdtemp(szBase), nullptr);
    const char* pszSaved = getenv("XDG_RUNTIME_DIR");
    // Copied, because a later setenv may invalidate what getenv returned. The pointer then serves
    // only to tell an unset variable from an empty one.
    std::string strSaved = pszSaved ? pszSaved : "";
    setenv("XDG_RUNTIME_DIR", szBase, 1);
    std::string strFolder = KvRuntimeFolder();
    EXPECT_EQ(strFolder, std::string(szBase) + "/kapviewer");
    struct stat st;
    // lstat, so that a link would show as itself and not as the folder it leads to.
    ASSERT_EQ(lstat(strFolder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // a folder others may write to is made private again
    chmod(strFolder.c_str(), 0777);
    EXPECT_EQ(KvRuntimeFolder(), strFolder);
    lstat(strFolder.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // a link in its place is never followed
    rmdir(strFolder.c_str());
    // The link leads to a folder that exists, so a check that followed it would find nothing
    // amiss. The refusal is an empty path.
    ASSERT_EQ(symlink("/tmp", strFolder.c_str()), 0);
    EXPECT_EQ(KvRuntimeFolder(), "");
    unlink(strFolder.c_str());

    // Without a runtime folder of the session: inside the user's own
    // temporary folder, never at a name of the shared one.
    const char* pszSavedTmp = getenv("TMPDIR");
    std::string strSavedTmp = pszSavedTmp ? pszSavedTmp : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", szBase, 1);
    const std::string strOwn = std::string(szBase) + "/kapviewer-" + std::to_string(geteuid());
    EXPECT_EQ(KvRuntimeFolder(), strOwn + "/runtime");
    // Looks at the user's folder above "runtime": its mode keeps other users out of everything
    // below it.
    ASSERT_EQ(lstat(strOwn.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Has to go before szBase, since the rmdir below removes only an empty folder.
    std::filesystem::remove_all(strOwn);
    if (pszSavedTmp)
        setenv("TMPDIR", strSavedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");

    rmdir(szBase);
    if (pszSaved)
        setenv("XDG_RUNTIME_DIR", strSaved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST(Misc, DebugOutputOnlyWhenAsked)
{
    char szPath[] = "/tmp/kvmiscerrXXXXXX";
    int iFile = mkstemp(szPath);
    // Sends text still buffered to the old stderr; otherwise it could end up in the file and spoil
    // the comparison.
    fflush(stderr);
    int iSaved = dup(2);
    dup2(iFile, 2);
    // The variable may be set where the tests are run, which would let the first text through.
    unsetenv("KAPVIEWER_DEBUG_OUTPUT");
    OutputDebugStringA("hidden\n");
    setenv("KAPVIEWER_DEBUG_OUTPUT", "1", 1);
    // Must appear although the call before ran with the variable unset, so the setting cannot be
    // one kept from the first call.
    OutputDebugStringA("Tr\xe4stol\n");
    unsetenv("KAPVIEWER_DEBUG_OUTPUT");
    fflush(stderr);
    dup2(iSaved, 2);
    close(iSaved);
    char szBuf[64] = {};
    // Reads from offset 0 without moving the file position, which the writes through the
    // duplicated descriptor have left at the end.
    ssize_t n = pread(iFile, szBuf, sizeof szBuf - 1, 0);
    close(iFile);
    unlink(szPath);
    // The code-page byte E4 comes out as the UTF-8 pair C3 A4. Comparing the whole content also
    // shows that "hidden" was not written.
    EXPECT_EQ(std::string(szBuf, n > 0 ? size_t(n) : 0), "Tr\xc3\xa4stol\n");
}
