#include <gtest/gtest.h>

#include "platform/win32/WinEnv.h"
#include "runtime/LockFiles.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class LockFilesTest : public RuntimeDrivesTest
{
};

TEST_F(LockFilesTest, LockNamesCutOnlyAtTheFileNamesDot)
{
    // The cut is at the last dot behind the last backslash: roof.v2.kqp loses only .kqp, and the
    // dot in jobs.2024 is left alone.
    struct { const char* pszProject; const char* pszLock; } cases[] = {
        { "C:\\jobs\\roof.kqp", "C:\\jobs\\roof.__#" },
        { "C:\\jobs.2024\\roof", "C:\\jobs.2024\\roof.__#" },
        { "C:\\jobs.2024\\roof.v2.kqp", "C:\\jobs.2024\\roof.v2.__#" },
        { "roof", "roof.__#" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(strGetLockFileName(c.pszProject), CString(c.pszLock)) << c.pszProject;
}

TEST_F(LockFilesTest, OnlyTheCurrentUserSpelledAlikeIsNotOther)
{
    char szUser[256] = {};
    GetEnvironmentVariable("USERNAME", szUser, sizeof szUser);
    ASSERT_TRUE(szUser[0]);
    // A user name without small letters equals its capital form, so the second case works out its
    // expected value instead of fixing it to true.
    CString strUpper = szUser;
    strUpper.MakeUpper();
    struct { std::string strUser; bool bOther; } cases[] = {
        { szUser, false },
        // The user name compares with its letter case; one character is no
        // user at all.
        { (LPCTSTR)strUpper, strUpper != szUser },
        { "someone-else", true },
        { "x", false },
        { "", false },
    };
    for (const auto& c : cases)
    {
        WriteHostFile(DrivePath("c/jobs/roof.__#"), "KapViewer\r\n2026-12-14 10:00:00\r\n" + c.strUser + "\r\n");
        EXPECT_EQ(bIsLockedByOtherUser("C:\\jobs\\roof.__#"), c.bOther) << c.strUser;
    }
    EXPECT_FALSE(bIsLockedByOtherUser("C:\\jobs\\missing.__#"));

    CString a = "keep", b = "keep", u = "keep";
    vReadLockFile("C:\\jobs\\missing.__#", a, b, u);
    EXPECT_EQ(u, CString("keep"));
    // The first line is a single blank and comes back as one, so lines are not trimmed.
    WriteHostFile(DrivePath("c/jobs/roof.__#"), " \r\n2026-12-14 10:00:00\r\nanna\r\n");
    vReadLockFile("C:\\jobs\\roof.__#", a, b, u);
    EXPECT_EQ(a, CString(" "));
    EXPECT_EQ(b, CString("2026-12-14 10:00:00"));
    EXPECT_EQ(u, CString("anna"));
}
}
