// Data protection bound to the user's key, Base64 text and PBKDF2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/WinCrypt.h"
#include "platform/win32/WinMisc.h"

namespace
{
// Points XDG_CONFIG_HOME at a scratch folder for each test, so that the key file is made there and
// the user's own key is neither used nor changed.
class CryptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart; the removal clears what
        // an earlier process of the same id may have left.
        m_dir = std::filesystem::temp_directory_path() / ("kvcrypt" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        const char* psz = getenv("XDG_CONFIG_HOME");
        m_bHadConfig = psz != nullptr;
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (psz != nullptr)
            m_strConfig = psz;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was unset must become unset again: an empty value would not be the same
        // state for the tests that follow.
        if (m_bHadConfig)
            setenv("XDG_CONFIG_HOME", m_strConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_dir);
    }
    // Seals str and returns the sealed bytes as a copy, so the blob, which the caller of
    // CryptProtectData must release, can go to LocalFree here. A null pszEntropy passes no entropy
    // blob at all.
    static std::vector<BYTE> Protect(const std::string& str, const char* pszEntropy = nullptr)
    {
        DATA_BLOB in{(DWORD)str.size(), (BYTE*)str.data()};
        DATA_BLOB entropy{pszEntropy ? (DWORD)strlen(pszEntropy) : 0, (BYTE*)pszEntropy};
        DATA_BLOB out{};
        EXPECT_TRUE(CryptProtectData(&in, nullptr, pszEntropy ? &entropy : nullptr, nullptr, nullptr, 0, &out));
        std::vector<BYTE> a(out.pbData, out.pbData + out.cbData);
        LocalFree(out.pbData);
        return a;
    }
    // Takes the sealed bytes by value because the input blob wants a pointer to writable bytes. On
    // failure it returns false and leaves str as it was.
    static bool Unprotect(std::vector<BYTE> a, std::string& str, const char* pszEntropy = nullptr)
    {
        DATA_BLOB in{(DWORD)a.size(), a.data()};
        DATA_BLOB entropy{pszEntropy ? (DWORD)strlen(pszEntropy) : 0, (BYTE*)pszEntropy};
        DATA_BLOB out{};
        if (!CryptUnprotectData(&in, nullptr, pszEntropy ? &entropy : nullptr, nullptr, nullptr, 0, &out))
            return false;
        str.assign((const char*)out.pbData, out.cbData);
        LocalFree(out.pbData);
        return true;
    }
    std::filesystem::path m_dir;
    bool m_bHadConfig = false;
    std::string m_strConfig;
};

TEST_F(CryptTest, ProtectedDataOpensOnlyUnchangedUnderTheSameKey)
{
    const std::vector<BYTE> a = Protect("secret word");
    EXPECT_EQ(std::string(a.begin(), a.end()).find("secret"), std::string::npos);
    EXPECT_NE(Protect("secret word"), a) << "every sealing takes a fresh nonce";
    std::string str;
    ASSERT_TRUE(Unprotect(a, str));
    EXPECT_EQ(str, "secret word");

    struct stat st {};
    ASSERT_EQ(stat((m_dir / "kapviewer" / "protect.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the key is the user's alone";

    std::vector<BYTE> tampered = a;
    // One flipped bit in the middle must be enough to refuse the whole blob; the ten-byte piece
    // after it stands for one cut short.
    tampered[tampered.size() / 2] ^= 1;
    EXPECT_FALSE(Unprotect(tampered, str));
    EXPECT_FALSE(Unprotect(std::vector<BYTE>(a.begin(), a.begin() + 10), str));
    EXPECT_FALSE(Unprotect(Protect("x", "one"), str, "two")) << "entropy must match";
    // An empty secret still has to open as a success with no bytes, which is different from a
    // failure.
    ASSERT_TRUE(Unprotect(Protect("", "one"), str, "one"));
    EXPECT_EQ(str, "");

    // A key readable by others is not trusted.
    chmod((m_dir / "kapviewer" / "protect.key").c_str(), 0644);
    EXPECT_FALSE(Unprotect(a, str));
    // Another user's key (a new one here) cannot open it.
    std::filesystem::remove(m_dir / "kapviewer" / "protect.key");
    EXPECT_FALSE(Unprotect(a, str));
}

TEST_F(CryptTest, Base64BothWaysAndStrict)
{
    const struct
    {
        // The last row has a zero byte inside, hence the explicit length 3. FF 00 10 splits into
        // the six-bit groups 63, 48, 0 and 16, which are the letters "/wAQ".
        std::string strPlain, strText;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {std::string("\xFF\x00\x10", 3), "/wAQ"}};
    for (const auto& c : cases)
    {
        DWORD n = 0;
        // The first call, without a buffer, only asks for the size. The second gets that size in n
        // and puts the length written there, to which the string is then cut.
        ASSERT_TRUE(CryptBinaryToStringA((const BYTE*)c.strPlain.data(), (DWORD)c.strPlain.size(),
                                         CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &n));
        std::string strText(n, '\0');
        ASSERT_TRUE(CryptBinaryToStringA((const BYTE*)c.strPlain.data(), (DWORD)c.strPlain.size(),
                                         CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, strText.data(), &n));
        strText.resize(n);
        EXPECT_EQ(strText, c.strText);
        DWORD nBytes = 64;
        BYTE buf[64];
        ASSERT_TRUE(CryptStringToBinaryA(c.strText.c_str(), (DWORD)c.strText.size(), CRYPT_STRING_BASE64, buf,
                                         &nBytes, nullptr, nullptr));
        EXPECT_EQ(std::string((const char*)buf, nBytes), c.strPlain);
    }
    // In turn: padding one short, a lone letter, text after the padding, a letter outside the
    // alphabet and padding in the middle. The length 0 has the text measured up to its zero.
    for (const char* pszBad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm=v"})
    {
        DWORD nBytes = 64;
        BYTE buf[64];
        EXPECT_FALSE(CryptStringToBinaryA(pszBad, 0, CRYPT_STRING_BASE64, buf, &nBytes, nullptr, nullptr)) << pszBad;
    }
}

TEST_F(CryptTest, Pbkdf2Sha256KnownAnswer)
{
    BCRYPT_ALG_HANDLE h = nullptr;
    ASSERT_EQ(BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG),
              STATUS_SUCCESS);
    BYTE key[32];
    char szPassword[] = "password";
    char szSalt[] = "salt";
    // The lengths 8 and 4 leave out the terminating zeros, which would otherwise enter the
    // derivation and change the key. One iteration is asked for, to match the expected bytes.
    ASSERT_EQ(BCryptDeriveKeyPBKDF2(h, (BYTE*)szPassword, 8, (BYTE*)szSalt, 4, 1, key, 32, 0), STATUS_SUCCESS);
    const BYTE expected[32] = {0x12, 0x0f, 0xb6, 0xcf, 0xfc, 0xf8, 0xb3, 0x2c, 0x43, 0xe7, 0x22,
                               0x52, 0x56, 0xc4, 0xf8, 0x37, 0xa8, 0x65, 0x48, 0xc9, 0x2c, 0xcc,
                               0x35, 0x48, 0x08, 0x05, 0x98, 0x7c, 0xb7, 0x0b, 0xe1, 0x7b};
    EXPECT_EQ(std::vector<BYTE>(key, key + 32), std::vector<BYTE>(expected, expected + 32));
    EXPECT_EQ(BCryptCloseAlgorithmProvider(h, 0), STATUS_SUCCESS);
    EXPECT_EQ(BCryptOpenAlgorithmProvider(&h, u"MD5", nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG), STATUS_NOT_SUPPORTED);
    BYTE random[16] = {};
    EXPECT_EQ(BCryptGenRandom(nullptr, random, 16, BCRYPT_USE_SYSTEM_PREFERRED_RNG), STATUS_SUCCESS);
    // Sixteen random bytes are all zero once in 2^128 tries, so zeros here mean that the buffer
    // was not filled.
    EXPECT_NE(std::vector<BYTE>(random, random + 16), std::vector<BYTE>(16, 0));
}
} // namespace
