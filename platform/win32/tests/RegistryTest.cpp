/*
 * Drives the registry calls against a temporary file and checks both the answers and the text that
 * reaches the file. The fixture redirects KAPVIEWER_REGISTRY before a test body runs and restores
 * it afterwards, so a test starts with an empty registry. One test takes values through create,
 * set, query and delete, including buffers that are too small and names in another case. The other
 * reads the processor keys, compares them with what the host reports, and uses the file's text to
 * show that refused writes left no trace.
 */
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kv_registrytest {

class RegistryTest : public ::testing::Test
{
protected:
    RegistryTest()
    {
        m_file = std::filesystem::temp_directory_path()
            / ("kv-registry-test-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".ini");
        // The empty start value stands for an unset variable, which the destructor restores by
        // passing null.
        char sz[1024] = "";
        GetEnvironmentVariable("KAPVIEWER_REGISTRY", sz, sizeof(sz));
        m_strSaved = sz;
        SetEnvironmentVariable("KAPVIEWER_REGISTRY", m_file.string().c_str());
    }
    ~RegistryTest() override
    {
        SetEnvironmentVariable("KAPVIEWER_REGISTRY", m_strSaved.empty() ? nullptr : m_strSaved.c_str());
        std::error_code ec;
        std::filesystem::remove(m_file, ec);
    }
    // Returns the file as it is at the moment of the call. A file that does not exist gives an
    // empty string, so a search for absent text also passes when nothing was ever written.
    std::string strFile() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path m_file;
    std::string m_strSaved;
};

TEST_F(RegistryTest, ValuesKeepTheirTypeAndBytes)
{
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // The doubled and the trailing separator must both be dropped: the section looked for in the
    // file below has single separators and none at the end.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\\\Qel\\WaitStatus\\", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &hKey, &dwDisposition),
              ERROR_SUCCESS);
    EXPECT_EQ(dwDisposition, DWORD(REG_CREATED_NEW_KEY));
    // The top bit is set and the four bytes all differ, so a sign error, a cut or a swapped byte
    // order would show when it is read back.
    const DWORD dw = 0xDEADBEEF;
    EXPECT_EQ(RegSetValueEx(hKey, "KAP", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof(dw)), ERROR_SUCCESS);
    // Outer blanks and quotes are what a text format loses most easily. With its closing null the
    // text takes 17 bytes.
    const char szText[] = "  padded \"text\" ";
    // A null name means the key's default value; the queries below reach it by an empty name as
    // well as by null.
    EXPECT_EQ(RegSetValueEx(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(szText), sizeof(szText)),
              ERROR_SUCCESS);
    // A REG_DWORD is four bytes long, so a size of two is refused.
    EXPECT_EQ(RegSetValueEx(hKey, "bad", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), 2),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(hKey);
    EXPECT_NE(strFile().find("[HKEY_CURRENT_USER\\Software\\Qel\\WaitStatus]"), std::string::npos);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\qel\\waitstatus", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD dwRead = 0, dwType = 0, dwSize = sizeof(dwRead);
    EXPECT_EQ(RegQueryValueEx(hKey, "kap", nullptr, &dwType, reinterpret_cast<BYTE*>(&dwRead), &dwSize),
              ERROR_SUCCESS);
    EXPECT_EQ(dwType, DWORD(REG_DWORD));
    EXPECT_EQ(dwRead, dw);
    char sz[8];
    dwSize = sizeof(sz);
    // Eight bytes cannot hold the 17, so the call fails but reports the size needed in dwSize. A
    // caller can allocate that much and ask again.
    EXPECT_EQ(RegQueryValueEx(hKey, "", nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &dwSize), ERROR_MORE_DATA);
    EXPECT_EQ(dwSize, DWORD(sizeof(szText)));
    char szBig[64];
    dwSize = sizeof(szBig);
    EXPECT_EQ(RegQueryValueEx(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(szBig), &dwSize),
              ERROR_SUCCESS);
    EXPECT_EQ(dwType, DWORD(REG_SZ));
    EXPECT_STREQ(szBig, szText);
    EXPECT_EQ(RegQueryValueEx(hKey, "ZOL", nullptr, &dwType, nullptr, &dwSize), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(hKey, "KAP"), ERROR_SUCCESS);
    // The second delete fails because the first one really removed the value.
    EXPECT_EQ(RegDeleteValue(hKey, "KAP"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(hKey);

    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &hKey), ERROR_FILE_NOT_FOUND);
    // The address of a local variable was not handed out as a key, so closing it must fail with an
    // error code.
    EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(&dwRead)), ERROR_INVALID_HANDLE);
}

} // namespace kv_registrytest

namespace kv_registrytest {

// The local machine's processor keys are the host's: read from
// /proc/cpuinfo, never written, one per processor online.
TEST_F(RegistryTest, ProcessorKeysAnswerFromTheHost)
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string strLine, strModel;
    // Stops at the first processor's line. For "model name : X" the colon plus two skips the blank
    // as well and leaves "X". A host without such a line leaves strModel empty, and the name check
    // below is skipped.
    while (strModel.empty() && std::getline(cpuinfo, strLine))
        if (strLine.rfind("model name", 0) == 0)
            strModel = strLine.substr(strLine.find(':') + 2);

    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ,
                           &hKey),
              ERROR_SUCCESS);
    char sz[100] = {};
    DWORD dwType = 0, dwSize = sizeof(sz);
    if (!strModel.empty()) {
        EXPECT_EQ(RegQueryValueEx(hKey, "ProcessorNameString", nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &dwSize),
                  ERROR_SUCCESS);
        EXPECT_EQ(dwType, DWORD(REG_SZ));
        EXPECT_EQ(std::string(sz), strModel);
        // The reported size includes the closing null, so a name of 10 characters gives 11.
        EXPECT_EQ(dwSize, DWORD(strModel.size() + 1));
    }
    // A query replaces dwSize with the size of the data, so it is set back to the full buffer
    // before the next one.
    dwSize = sizeof(sz);
    EXPECT_EQ(RegQueryValueEx(hKey, "identifier", nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &dwSize),
              ERROR_SUCCESS);
    // The text depends on the host; a size above 1 only says that it is more than the closing
    // null.
    EXPECT_GT(dwSize, 1u);
    dwSize = sizeof(sz);
    EXPECT_EQ(RegQueryValueEx(hKey, "Unknown", nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &dwSize),
              ERROR_FILE_NOT_FOUND);
    const DWORD dw = 1;
    EXPECT_EQ(RegSetValueEx(hKey, "~MHz", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof(dw)),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(hKey, "Identifier"), ERROR_ACCESS_DENIED);
    RegCloseKey(hKey);
    // The refused calls must not have reached the file either.
    EXPECT_EQ(strFile().find("CentralProcessor"), std::string::npos);

    HKEY hParent = nullptr;
    // The parent key opens as well, not just the numbered keys below it.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor", 0, KEY_READ,
                           &hParent),
              ERROR_SUCCESS);
    RegCloseKey(hParent);
    // Processors count from 0: with 8 online the last key is 7, and 8 must be missing.
    const std::string strBeyond =
        "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\" + std::to_string(sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, strBeyond.c_str(), 0, KEY_READ, &hKey), ERROR_FILE_NOT_FOUND);
    // Only the local machine's.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ,
                           &hKey),
              ERROR_FILE_NOT_FOUND);
}

} // namespace kv_registrytest
