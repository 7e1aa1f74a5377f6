// Redirecting the current user's root to a key of its own, as the file
// dialogs do for their places bar, and keys that exist only through the
// keys below them.
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kv_regoverridetest {

// The constructor points KAPVIEWER_REGISTRY at a file of this test's own, and the destructor
// undoes all process-wide state a test can leave behind.
class RegistryOverrideTest : public ::testing::Test
{
protected:
    RegistryOverrideTest()
    {
        // The fixture's address keeps apart the files of fixtures that live at the same time in
        // one process.
        m_file = std::filesystem::temp_directory_path()
            / ("kv-regoverride-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".ini");
        // An unset variable is saved as an empty string, which the destructor answers by removing
        // the variable.
        char sz[1024] = "";
        GetEnvironmentVariable("KAPVIEWER_REGISTRY", sz, sizeof(sz));
        m_strSaved = sz;
        SetEnvironmentVariable("KAPVIEWER_REGISTRY", m_file.string().c_str());
    }
    ~RegistryOverrideTest() override
    {
        // The override holds for the whole process, so it is ended here too: a failed ASSERT
        // leaves the test before its own reset, and later tests would then look below this test's
        // private key.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        SetEnvironmentVariable("KAPVIEWER_REGISTRY", m_strSaved.empty() ? nullptr : m_strSaved.c_str());
        std::error_code ec;
        // The error_code form does not throw, so a test that wrote no file still ends normally.
        std::filesystem::remove(m_file, ec);
    }
    // An ASSERT returns from the function it stands in, so a failed create ends this helper but
    // not the calling test.
    static void vSetText(HKEY hRoot, const char* pszKey, const char* pszName, const char* pszValue)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(hRoot, pszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr), ERROR_SUCCESS);
        // The size counts the closing null: "user's own" has 10 characters and is stored as 11
        // bytes.
        RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue), DWORD(strlen(pszValue) + 1));
        RegCloseKey(hKey);
    }
    // Reads through HKEY_CURRENT_USER, so the answer depends on the override in force. Failures
    // come back as marker texts, which lets one comparison tell a missing key from a missing
    // value.
    static std::string strGetText(const char* pszKey, const char* pszName)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return "<no key>";
        char sz[256] = {};
        DWORD cb = sizeof(sz);
        const LONG l = RegQueryValueEx(hKey, pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(sz), &cb);
        RegCloseKey(hKey);
        return l == ERROR_SUCCESS ? std::string(sz) : "<no value>";
    }
    std::filesystem::path m_file;
    std::string m_strSaved;
};

TEST_F(RegistryOverrideTest, TheRedirectedRootSeesOnlyThePrivateTreeUntilItEnds)
{
    const char* pszPolicy = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ComDlg32\\PlacesBar";
    vSetText(HKEY_CURRENT_USER, pszPolicy, "Place0", "user's own");
    // The whole policy path is repeated below the private root, so that the same path finds this
    // value once the root is redirected there.
    vSetText(HKEY_CURRENT_USER, (std::string("Software\\Qel\\Roof\\PlacesBar\\") + pszPolicy).c_str(), "Place0",
             "C:\\kap\\job");

    // The private root has no values of its own, only keys below it.
    HKEY hPrivate = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\Roof\\PlacesBar", 0, KEY_READ, &hPrivate),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, hPrivate), ERROR_SUCCESS);
    // The override must hold without the caller's handle, so the handle is closed before the first
    // lookup.
    RegCloseKey(hPrivate);
    EXPECT_EQ(strGetText(pszPolicy, "Place0"), "C:\\kap\\job");
    // This key exists in the user's tree, but is now looked for below PlacesBar, where there is
    // none.
    EXPECT_EQ(strGetText("Software\\Qel\\Roof", "x"), "<no key>");

    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(strGetText(pszPolicy, "Place0"), "user's own");
    EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryOverrideTest, AKeyWithNeitherValuesNorKeysBelowIsMissing)
{
    // "Roofer" starts with "Roof": a search by bare text prefix would wrongly find
    // Software\Qel\Roof through it.
    vSetText(HKEY_CURRENT_USER, "Software\\Qel\\Roofer\\Deep", "v", "1");
    HKEY hKey = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\Roof", 0, KEY_READ, &hKey), ERROR_FILE_NOT_FOUND);
    // Software\Qel has no values and exists only through Roofer\Deep; the different case must not
    // matter.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\qel", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);
}

} // namespace kv_regoverridetest
