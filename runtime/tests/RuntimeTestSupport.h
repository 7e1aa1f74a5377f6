// A fixture giving each test its own drive folders in a fresh temporary
// folder; the variables it changes are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/KapApp.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinResource.h"

// The resource library's texts for CString::LoadString, as the running
// program has them (the settings names, file types, unit names).
inline void vUseResourceLibrary()
{
    static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
    ASSERT_NE(s_hLibrary, nullptr);
    AfxSetResourceHandle(s_hLibrary);
}

// An environment variable set for the lifetime of the object and then put
// back as it was (absent included).
// A line of a stand-in program's shell script that sends what strCommand
// prints to out, written aside and renamed: a test waiting for out never
// reads it half written, however busy the machine is. The script's PATH may
// be a test's own folder, so the rename takes the system's mv.
inline std::string KvShPrintsWholeTo(const std::string& strCommand, const std::filesystem::path& out)
{
    const std::string strOut = out.string();
    return strCommand + " > '" + strOut + ".part' && command -p mv '" + strOut + ".part' '" + strOut + "'\n";
}

class CKvScopedEnv
{
public:
    CKvScopedEnv(const char* pszName, const std::string& strValue) : m_strName(pszName)
    {
        const char* psz = std::getenv(pszName);
        m_bHad = psz != nullptr;
        if (psz)
            m_strOld = psz;
        setenv(pszName, strValue.c_str(), 1);
    }
    ~CKvScopedEnv()
    {
        if (m_bHad)
            setenv(m_strName.c_str(), m_strOld.c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }
    CKvScopedEnv(const CKvScopedEnv&) = delete;
    CKvScopedEnv& operator=(const CKvScopedEnv&) = delete;

private:
    std::string m_strName;
    std::string m_strOld;
    bool m_bHad = false;
};

class RuntimeDrivesTest : public ::testing::Test
{
protected:
    std::filesystem::path m_root;

    // Named kernel objects of other programs on this machine (a memory-map
    // handler of another test run) must not reach these tests: the test
    // program keeps its own runtime folder for its whole run.
    static void vUsePrivateRuntimeFolder()
    {
        // Kept on the heap: the exit handler is registered while the folder's
        // name is still being made, so a static name would be gone before it runs.
        static const std::filesystem::path* s_folder = [] {
            auto* folder = new std::filesystem::path(std::filesystem::temp_directory_path()
                / ("kvruntime-run-" + std::to_string(std::random_device()())));
            std::filesystem::create_directories(*folder);
            std::filesystem::permissions(*folder, std::filesystem::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(*s_folder, ec);
            });
            return folder;
        }();
    }

    void SetUp() override
    {
        vUsePrivateRuntimeFolder();
        static int s_nRun = 0;
        m_root = std::filesystem::temp_directory_path()
            / ("kvruntime-" + std::to_string(std::random_device()()) + "-" + std::to_string(++s_nRun));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "drives");
        for (const char* pszName : {"KAPVIEWER_DRIVES", "KAPVIEWER_SETTINGS", "KAPVIEWER_REGISTRY", "TMPDIR"})
        {
            const char* psz = std::getenv(pszName);
            m_saved[pszName] = psz ? std::make_pair(true, std::string(psz)) : std::make_pair(false, std::string());
        }
        setenv("KAPVIEWER_DRIVES", (m_root / "drives").c_str(), 1);
        // The settings folder is drive C:'s "settings" folder.
        std::filesystem::create_directories(m_root / "drives" / "c" / "settings");
        setenv("KAPVIEWER_SETTINGS", (m_root / "drives" / "c" / "settings").c_str(), 1);
        setenv("KAPVIEWER_REGISTRY", (m_root / "registry.ini").c_str(), 1);
        // The program's temporary folder is the test's own: test programs
        // running side by side write files of the same name there.
        std::filesystem::create_directories(m_root / "tmp");
        setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        std::error_code ec;
        m_cwd = std::filesystem::current_path(ec);
    }

    void TearDown() override
    {
        for (const auto& [strName, saved] : m_saved)
        {
            if (saved.first)
                setenv(strName.c_str(), saved.second.c_str(), 1);
            else
                unsetenv(strName.c_str());
        }
        // A picked folder or an accepted file dialog moves the working
        // folder, often into this test's drives, which go away now.
        std::error_code ec;
        if (!m_cwd.empty())
            std::filesystem::current_path(m_cwd, ec);
        std::filesystem::remove_all(m_root, ec);
    }

    std::filesystem::path DrivePath(const std::string& strRel) const { return m_root / "drives" / strRel; }

    // One value of the application INI as the program reads it; "<absent>"
    // for a missing key.
    static CString AppIniValue(const char* pszSection, const char* pszKey)
    {
        char sz[256] = {};
        GetPrivateProfileString(pszSection, pszKey, "<absent>", sz, sizeof sz, CKapApp::strGetIniPath(TRUE));
        return sz;
    }

    static std::string ReadHostFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void WriteHostFile(const std::filesystem::path& path, const std::string& strBytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << strBytes;
    }

private:
    std::map<std::string, std::pair<bool, std::string>> m_saved;
    std::filesystem::path m_cwd;
};

// The same with the profile cache of KapDXF ready, as the running program
// has it from its start.
class RuntimeProfileTest : public RuntimeDrivesTest
{
protected:
    std::unique_ptr<CMTSingletonManager> m_pManager;
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        m_pManager = std::make_unique<CMTSingletonManager>();
        vProfileInitCalling(82);
    }
    void TearDown() override
    {
        vCloseAllProfiles();
        m_pManager.reset();
        RuntimeDrivesTest::TearDown();
    }
};
