// Signing in: the users of "USERS.INI", protected and plain passwords, the
// "Login" dialog with its remembered login data, automatic sign-in and the
// read-only mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/KapApp.h"
#include "designlink/RSignIn.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinCrypt.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// A "Password" entry as the tools that keep the user file write it: the
// password in capitals, hashed with a salt, under its marker.
CString strProtectedPassword(const CString& strPassword)
{
    // The iteration count goes into the hash and also into the text, so that a reader can repeat
    // the calculation with the same count.
    constexpr ULONG nIterations = 100000, nHashBytes = 32;
    // A fixed salt makes the result the same on every call. The test that offers the stored text
    // as a password depends on this.
    std::vector<BYTE> aSalt(16, 0x5A), aHash(nHashBytes, 0);
    CString strUpper = strPassword;
    // Capitals before hashing are what make the check ignore case: "Secret" and "secret" both hash
    // as "SECRET". Only the local copy is changed.
    strUpper.MakeUpper();
    BCRYPT_ALG_HANDLE h = nullptr;
    // PBKDF2 runs on a keyed hash, so the provider has to be opened with the HMAC flag.
    BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    // The length leaves out the terminating zero, which must not become part of the hashed
    // password.
    BCryptDeriveKeyPBKDF2(h, (BYTE*)(LPCTSTR)strUpper, (ULONG)strUpper.GetLength(), aSalt.data(), (ULONG)aSalt.size(),
                          nIterations, aHash.data(), nHashBytes, 0);
    BCryptCloseAlgorithmProvider(h, 0);
    auto strBase64 = [](std::vector<BYTE>& a) {
        // Room enough for both uses: 16 bytes of salt give 24 characters and 32 bytes of hash give
        // 44.
        char sz[128] = {};
        DWORD n = sizeof sz;
        // NOCRLF matters because the text becomes the value of one INI line, which a line break
        // would cut. n goes in as the size of the buffer.
        CryptBinaryToStringA(a.data(), (DWORD)a.size(), CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, sz, &n);
        return CString(sz);
    };
    CString str;
    // The layout is marker, iteration count, salt and hash, with "$" between the last three. The
    // temporary strings from strBase64 live until Format returns.
    str.Format("{PBKDF2-SHA256}%lu$%s$%s", (unsigned long)nIterations, (LPCTSTR)strBase64(aSalt),
               (LPCTSTR)strBase64(aHash));
    return str;
}

class SignInTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // The data-protection key of these tests stays in their own folder.
        const char* psz = std::getenv("XDG_CONFIG_HOME");
        // Kept apart from the value, because a variable that is set but empty must come back as
        // empty and not as unset.
        m_bHadConfig = psz != nullptr;
        // Copied now, since the setenv call that follows may invalidate the pointer getenv
        // returned.
        if (psz != nullptr)
            m_strConfig = psz;
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // ZOL2 names the folder in which the user file is looked for, here c:\zol\USERS.INI.
        WriteHostFile(DrivePath("c/settings/ZolSetup.ini"), "[ENV]\r\nZOL2=c:\\zol\r\n");
        // No user file exists yet, so the settings start with signatures not in use. vWriteUsers
        // loads them again after writing the file.
        vCreateSignRecords();
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        // The records are global, so they are dropped here to keep a signed-in user from reaching
        // the next test.
        vDestroySignRecords();
        if (m_bHadConfig)
            setenv("XDG_CONFIG_HOME", m_strConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        RuntimeDrivesTest::TearDown();
    }
    // Users 1 "anna" (protected password "Secret"), 2 without password,
    // 3 "BERT" (plain password "plain"); signatures in use.
    void vWriteUsers(const std::string& strNameOfAnna = "Anna Berg")
    {
        const std::string strAnna = std::string(strProtectedPassword("Secret"));
        // User_2 has no Password line at all, which is what keeps "carl" from being found.
        WriteHostFile(DrivePath("c/zol/USERS.INI"),
                      "[USERS]\r\nActive=1\r\nReviewInitials=0\r\nUsers=3\r\n"
                      "[User_1]\r\nUser=anna\r\nPassword=" + strAnna + "\r\nName=" + strNameOfAnna +
                          "\r\nInitials=AB\r\nFileName=c:\\sig\\anna.png\r\nStatus=1\r\n"
                          "[User_2]\r\nUser=carl\r\nName=Carl\r\n"
                          "[User_3]\r\nUser=BERT\r\nPassword=plain\r\nName=Bert\r\n");
        // The records were created in SetUp, before this file existed, so they have to be loaded
        // again here.
        pGetSignSettings()->vLoad(false);
    }
    // Reads from the "Login" section of the program's INI file. A missing entry comes back as an
    // empty string.
    static CString strLogin(const char* pszKey)
    {
        char sz[512] = {};
        GetPrivateProfileString("Login", pszKey, "", sz, sizeof(sz), CKapApp::strGetIniPath(TRUE));
        return sz;
    }
    static void vSetLogin(const char* pszKey, const char* pszValue)
    {
        WritePrivateProfileString("Login", pszKey, pszValue, CKapApp::strGetIniPath(TRUE));
    }
    bool m_bHadConfig = false;
    std::string m_strConfig;
};

TEST_F(SignInTest, UsersWithoutPasswordNeverCountAndNamesIgnoreCase)
{
    // 300 characters, so that the cut to 255 can be seen.
    vWriteUsers(std::string(300, 'n'));
    EXPECT_EQ(pGetSignSettings()->m_nActive, 1);
    EXPECT_EQ(pGetSignSettings()->m_nReviewInitials, 0);
    // The file has no entry for this one, so the 0 comes from loading and not from a written
    // value, unlike ReviewInitials.
    EXPECT_EQ(pGetSignSettings()->m_nDesignInitials, 0);
    EXPECT_EQ(strGetUsersIniPath(), CString("c:\\zol\\USERS.INI"));
    CRSignUser user;
    EXPECT_FALSE(user.bFind("carl"));
    EXPECT_EQ(user.m_nIndex, -1);
    ASSERT_TRUE(user.bFind("bert"));
    EXPECT_EQ(user.m_strName, CString("Bert"));
    ASSERT_TRUE(user.bFind("ANNA"));
    EXPECT_EQ(user.m_strName.GetLength(), 255) << "values are cut to 255 characters";
    EXPECT_EQ(user.m_nStatus, 1);
    // The index stays -1 even after a successful bFind, so it cannot tell whether a user was
    // found. Go by the return value.
    EXPECT_EQ(user.m_nIndex, -1);
    // bRead fills in the fields although it returns false for a user without a password. After a
    // false result the object may therefore hold that user's data.
    EXPECT_FALSE(user.bRead(2));
    EXPECT_EQ(user.m_strUser, CString("carl"));
}

TEST_F(SignInTest, ProtectedAndPlainPasswordsMatchIgnoringCase)
{
    vWriteUsers();
    CRSignUser anna;
    ASSERT_TRUE(anna.bFind("anna"));
    EXPECT_TRUE(anna.bPasswordMatches("SECRET"));
    EXPECT_TRUE(anna.bPasswordMatches("secret"));
    EXPECT_FALSE(anna.bPasswordMatches("Secret!"));
    // With its fixed salt the helper yields exactly the text stored for anna, so a plain text
    // comparison would wrongly accept it.
    EXPECT_FALSE(anna.bPasswordMatches(strProtectedPassword("Secret"))) << "the stored text is no password";
    CRSignUser bert;
    ASSERT_TRUE(bert.bFind("Bert"));
    EXPECT_TRUE(bert.bPasswordMatches("PLAIN"));
    // The beginning of the password is not enough; the whole text has to match.
    EXPECT_FALSE(bert.bPasswordMatches("plai"));
}

TEST_F(SignInTest, AWrongPasswordKeepsTheDialogOpenAndARightOneSignsIn)
{
    vWriteUsers();
    vSetLogin("LastUser", "anna");
    // Registered ahead of the sign-in, for the message that the wrong password brings up inside
    // the dialog script.
    CKvTestDriver::AnswerMessageBox("incorrect user name", IDOK);
    // 940 is the dialog, 1827 its user name field and 1828 its password field.
    CKvTestDriver::AnswerDialog(940, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1827), "anna") << "the last user is offered";
        s.SetText(1828, "wrong");
        s.Ok();
        // Ends the script if the dialog has closed, since the second attempt needs it open.
        ASSERT_FALSE(s.IsEnded());
        EXPECT_EQ(s.GetText(1828), "") << "the password is emptied";
        s.SetText(1828, "secret");
        s.Ok();
    });
    EXPECT_TRUE(bRunSignIn("", ""));
    // One message for two attempts: the wrong password causes it and the right one adds none.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(pGetSignUser()->m_strName, CString("Anna Berg"));
    EXPECT_EQ(pGetSignUser()->m_strInitials, CString("AB"));
    EXPECT_EQ(strLogin("LastUser"), CString("anna"));
    EXPECT_EQ(strLogin("ReadOnly"), CString("0"));

    // A second run, with a user already signed in. Cancel makes bRunSignIn return false but leaves
    // the user record as it was.
    CKvTestDriver::AnswerDialog(940, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_FALSE(bRunSignIn("", ""));
    EXPECT_EQ(pGetSignUser()->m_strName, CString("Anna Berg")) << "Cancel keeps the signed-in user";
}

TEST_F(SignInTest, ReadOnlyModeLooksNobodyUp)
{
    vWriteUsers();
    vSetLogin("ReadOnly", "1");
    CKvTestDriver::AnswerDialog(940, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1925), (UINT)BST_CHECKED);
        // Name and password cannot be entered in read-only mode, so Ok has to work without them.
        EXPECT_FALSE(s.IsEnabled(1827));
        EXPECT_FALSE(s.IsEnabled(1828));
        s.Ok();
    });
    EXPECT_TRUE(bRunSignIn("", ""));
    // Read-only counts as a successful sign-in, so the return value alone does not show it. The
    // status -1 and the user "-1" mark it.
    EXPECT_EQ(pGetSignUser()->m_nStatus, -1);
    EXPECT_EQ(pGetSignUser()->m_strUser, CString("-1"));
    EXPECT_EQ(strLogin("ReadOnly"), CString("1"));
}

TEST_F(SignInTest, AutomaticSignInProtectsAPlainAutoPassword)
{
    vWriteUsers();
    // No dialog script is registered for this sign-in, so a dialog would be unexpected and fail
    // the check in TearDown.
    vSetLogin("AutoLogin", "bert");
    vSetLogin("AutoPassword", "plain");
    EXPECT_TRUE(bRunSignIn("", ""));
    EXPECT_EQ(pGetSignUser()->m_strName, CString("Bert"));
    const CString strStored = strLogin("AutoPassword");
    // 11 is the length of the marker "{KVPROTECT}". The entry was plain text before, so signing in
    // has rewritten it.
    EXPECT_EQ(strStored.Left(11), CString("{KVPROTECT}"));
    EXPECT_EQ(strStored.Find("plain"), -1);

    // The protected value signs in again; nothing is asked.
    pGetSignUser()->vReset();
    // The user was reset just before, so "Bert" can only come from signing in again with the
    // stored value.
    EXPECT_TRUE(bRunSignIn("", ""));
    EXPECT_EQ(pGetSignUser()->m_strName, CString("Bert"));

    // A preset name keeps the auto password out: the silent attempt fails
    // and the dialog shows with the password emptied.
    CKvTestDriver::AnswerDialog(940, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1827), "anna");
        EXPECT_EQ(s.GetText(1828), "");
        s.Cancel();
    });
    // The name passed in wins over the AutoLogin entry "bert", as the dialog's name field shows.
    // The result is false because the script cancels.
    EXPECT_FALSE(bRunSignIn("anna", ""));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "a silent attempt shows no message";

    // A protected value that will not open counts as no password.
    vSetLogin("AutoPassword", "{KVPROTECTXX");
    // The marker is damaged here, so the automatic attempt fails and the dialog has to be
    // answered.
    CKvTestDriver::AnswerDialog(940, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_FALSE(bRunSignIn("", ""));
}

TEST_F(SignInTest, NoSignInWhileSignaturesAreNotInUse)
{
    EXPECT_EQ(pGetSignSettings()->m_nActive, 0) << "no user file";
    EXPECT_EQ(pGetSignSettings()->m_nReviewInitials, 1);
    // An unknown name and password still give true, because nobody is asked to sign in while
    // signatures are off.
    EXPECT_TRUE(bRunSignIn("anyone", "x"));
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}
} // namespace
