// A fixture that gives each test its own drive folders: KAPVIEWER_DRIVES
// points into a fresh temporary folder, and the current folder and the
// variables a test may change are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

class KvTempDrivesTest : public ::testing::Test
{
protected:
    std::string m_strRoot; // host folder of this test
    std::string m_strDrives;

    void SetUp() override
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "kvdrivesXXXXXX").string();
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_strRoot = std::filesystem::canonical(strTemplate).string();
        m_strDrives = m_strRoot + "/drives";
        m_strOldCwd = std::filesystem::current_path().string();
        for (const char* pszName : {"KAPVIEWER_DRIVES", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME", "TMPDIR"}) {
            const char* psz = getenv(pszName);
            m_saved[pszName] = psz ? std::make_pair(true, std::string(psz)) : std::make_pair(false, std::string());
        }
        setenv("KAPVIEWER_DRIVES", m_strDrives.c_str(), 1);
    }

    void TearDown() override
    {
        if (chdir(m_strOldCwd.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << m_strOldCwd;
        for (const auto& [strName, saved] : m_saved) {
            if (saved.first)
                setenv(strName.c_str(), saved.second.c_str(), 1);
            else
                unsetenv(strName.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(m_strRoot, ec);
    }

    // A host path below the drive folder of a letter ("c", "kap/x.ini").
    std::string DrivePath(const std::string& strDrive, const std::string& strRel = std::string()) const
    {
        return m_strDrives + "/" + strDrive + (strRel.empty() ? "" : "/" + strRel);
    }

    static void WriteHostFile(const std::string& strPath, const std::string& strBytes)
    {
        std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
        std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
        out << strBytes;
    }

    static std::string ReadHostFile(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static bool HostExists(const std::string& strPath)
    {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(strPath, ec));
    }

private:
    std::string m_strOldCwd;
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};
