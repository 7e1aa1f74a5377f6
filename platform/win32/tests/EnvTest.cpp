/*
 * Checks the Win32 environment calls against the host's own environment: names found in any case,
 * text converted between Windows-1252 and UTF-8, %NAME% expansion, defaults for Windows variables
 * the host lacks, and the size rules of the name calls. Tests set variables on one side, through
 * setenv or SetEnvironmentVariable, and read them on the other. The environment belongs to the
 * whole process, so the fixture's TearDown removes what the tests set before the temporary drives
 * go.
 */
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"

#include "KvTempDrives.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace kv_envtest {

class Environment : public KvTempDrivesTest
{
protected:
    void TearDown() override
    {
        for (const char* psz : {"KV_ENV_A", "KV_ENV_B", "Kv_Env_Mixed", "KV_ENV_MIXED", "TEMP", "TMP"})
            unsetenv(psz);
        // A raw unsetenv would not undo a removal made through SetEnvironmentVariable, so the
        // variable is first set through that same call and only then taken from the host.
        SetEnvironmentVariable("TEMP", "x"); // forget that a default was removed
        unsetenv("TEMP");
        KvTempDrivesTest::TearDown();
    }

    static std::string Get(const char* pszName)
    {
        char sz[512];
        DWORD n = GetEnvironmentVariable(pszName, sz, sizeof(sz));
        return n ? std::string(sz, n) : std::string("<none>");
    }

    // The count returned includes the terminating zero, so "b" counts 2 and even an empty result
    // counts 1; 0 would mean failure.
    static std::string Expand(const char* pszSrc)
    {
        char sz[512];
        DWORD n = ExpandEnvironmentStrings(pszSrc, sz, sizeof(sz));
        EXPECT_GT(n, 0u) << pszSrc;
        EXPECT_EQ(strlen(sz) + 1, n) << pszSrc;
        return sz;
    }
};

TEST_F(Environment, VariablesIgnoreCaseOfTheirNames)
{
    ASSERT_TRUE(SetEnvironmentVariable("KV_ENV_A", "alpha \xE4"));
    EXPECT_STREQ(getenv("KV_ENV_A"), "alpha \xC3\xA4"); // the host sees UTF-8
    EXPECT_EQ(Get("kv_env_a"), "alpha \xE4");

    // Setting another spelling changes the variable that is there.
    setenv("Kv_Env_Mixed", "one", 1);
    ASSERT_TRUE(SetEnvironmentVariable("KV_ENV_MIXED", "two"));
    EXPECT_STREQ(getenv("Kv_Env_Mixed"), "two");
    EXPECT_EQ(getenv("KV_ENV_MIXED"), nullptr);
    // The exact spelling comes first when both are set.
    setenv("KV_ENV_MIXED", "exact", 1);
    EXPECT_EQ(Get("KV_ENV_MIXED"), "exact");

    char sz[4];
    // The size is that of the Windows-1252 text: "alpha " and one accented letter are 7 bytes, 8
    // with the zero. The host's UTF-8 form would need 9.
    EXPECT_EQ(GetEnvironmentVariable("KV_ENV_A", sz, sizeof(sz)), 8u); // size with the zero
    EXPECT_EQ(GetEnvironmentVariable("KV_ENV_NONE", sz, sizeof(sz)), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ENVVAR_NOT_FOUND);

    ASSERT_TRUE(SetEnvironmentVariable("kv_env_a", nullptr));
    EXPECT_EQ(getenv("KV_ENV_A"), nullptr);
    EXPECT_EQ(Get("KV_ENV_A"), "<none>");
    EXPECT_FALSE(SetEnvironmentVariable("A=B", "x"));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST_F(Environment, ExpansionOfPercentNames)
{
    setenv("KV_ENV_A", "C:\\kap", 1);
    setenv("KV_ENV_B", "b", 1);
    // Percent signs that enclose no known name stay as they are. In "50% of %KV_ENV_B%" the text
    // between the first two is no variable, yet the second must still be able to open the name
    // after it.
    struct
    {
        const char* pszSrc;
        const char* pszExpected;
    } cases[] = {
        {"%KV_ENV_A%\\jobs", "C:\\kap\\jobs"},
        {"%kv_env_a%", "C:\\kap"},
        {"%KV_ENV_A%%KV_ENV_B%", "C:\\kapb"},
        {"x%KV_ENV_NONE%y", "x%KV_ENV_NONE%y"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"50% of %KV_ENV_B%", "50% of b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.pszSrc), c.pszExpected) << c.pszSrc;

    char sz[4] = "##";
    // "C:\kap" needs 6 characters and the zero, 7 in all; with room for 4 the buffer must stay
    // untouched.
    EXPECT_EQ(ExpandEnvironmentStrings("%KV_ENV_A%", sz, sizeof(sz)), 7u);
    EXPECT_STREQ(sz, "##");
}

TEST_F(Environment, WindowsVariablesTheHostLacks)
{
    unsetenv("TEMP");
    unsetenv("TMP");
    // The user's own folder in the shared one.
    setenv("TMPDIR", (m_strDrives + "/c/shared").c_str(), 1);
    const std::string strOwn = "C:\\shared\\kapviewer-" + std::to_string(geteuid());
    EXPECT_EQ(Get("TEMP"), strOwn);
    EXPECT_EQ(Get("tmp"), strOwn);
    EXPECT_EQ(Expand("%TEMP%\\x"), strOwn + "\\x");
    setenv("HOME", (m_strDrives + "/c/Users/me").c_str(), 1);
    EXPECT_EQ(Get("USERPROFILE"), "C:\\Users\\me");
    setenv("XDG_DATA_HOME", (m_strDrives + "/c/Users/me/local").c_str(), 1);
    EXPECT_EQ(Get("LOCALAPPDATA"), "C:\\Users\\me\\local");

    char szUser[UNLEN + 1];
    DWORD n = sizeof(szUser);
    ASSERT_TRUE(GetUserName(szUser, &n));
    // Going in, n is the room in the buffer; coming out, it is the length with the zero.
    EXPECT_EQ(n, strlen(szUser) + 1);
    if (!getenv("USERNAME")) {
        EXPECT_EQ(Get("USERNAME"), szUser);
    }

    // A removed default stays removed; a host value always wins.
    ASSERT_TRUE(SetEnvironmentVariable("TEMP", nullptr));
    EXPECT_EQ(Get("TEMP"), "<none>");
    setenv("TMP", "/var/x", 1);
    EXPECT_EQ(Get("TMP"), "/var/x");
}

TEST_F(Environment, ComputerAndUserNameBuffers)
{
    char sz[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD n = sizeof(sz);
    ASSERT_TRUE(GetComputerName(sz, &n));
    // Unlike GetUserName, this call leaves the zero out of the length on success but counts it in
    // the size asked for on failure, hence n + 1 below. The two also differ in the error they give
    // for a small buffer.
    EXPECT_EQ(n, strlen(sz));
    EXPECT_GT(n, 0u);
    EXPECT_LE(n, (DWORD)MAX_COMPUTERNAME_LENGTH);
    for (DWORD i = 0; i < n; ++i) {
        EXPECT_NE(sz[i], '.');
        EXPECT_FALSE(islower((unsigned char)sz[i])) << sz;
    }
    DWORD nSmall = 1;
    EXPECT_FALSE(GetComputerName(sz, &nSmall));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(nSmall, n + 1);

    char szUser[UNLEN + 1];
    DWORD nUser = sizeof(szUser);
    ASSERT_TRUE(GetUserName(szUser, &nUser));
    nSmall = 1;
    EXPECT_FALSE(GetUserName(szUser, &nSmall));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(nSmall, nUser);
}

} // namespace kv_envtest
