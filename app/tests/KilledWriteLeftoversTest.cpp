// What a killed save or pack left in the making is cleaned when the program
// starts: beside the recent projects and in the folders archives are packed
// into. Only this program's names of files in the making go, and only when
// their writer no longer runs; everything else, a running copy's package in
// the making too, stays.
#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "runtime/SettingsFiles.h"
#include "runtime/tests/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class KilledWriteLeftoversTest : public RuntimeDriverTest
{
protected:
    // The id of a process that ran and is gone.
    static std::string strEndedProcess()
    {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(0);
        waitpid(pid, nullptr, 0);
        return strHex(pid);
    }
    static std::string strHex(long n)
    {
        char sz[20];
        snprintf(sz, sizeof sz, "%lx", n);
        return sz;
    }
};

TEST_F(KilledWriteLeftoversTest, AtStartOnlyTheLeftoversOfWritersThatNoLongerRunGo)
{
    const std::string strGone = strEndedProcess();
    // A running copy of the program: this test's parent process stands for
    // it (the test itself is the starting program).
    const std::string strRunning = strHex(long(getppid()));
    const std::string strSelf = strHex(long(getpid()));
    const fs::path job = DrivePath("c/jobs/House");
    WritePrivateProfileString("Directories", "Exe", "C:\\kap\\exe\\", CKapApp::strGetSettingsIni());
    const fs::path exe = KvToHostPath(strGetDirectory("Exe"));
    ASSERT_EQ(exe, DrivePath("c/kap/exe/"));
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    const fs::path temp = KvToHostPath(szTemp);
    const fs::path other = DrivePath("c/elsewhere");
    struct Case
    {
        const char* pszWhat;
        fs::path folder;
        std::string strName;
        bool bGoes;
    };
    const Case cases[] = {
        {"a killed package save", job, "House.kqv.~kvpart" + strGone, true},
        {"the zip library's file of it", job, "House.kqv.~kvpart" + strGone + ".Ab12Cd", true},
        {"a killed close-archiving", job, "House.kqz.~kvnew" + strGone, true},
        {"a killed settings write", job, "general.zqi.~kv" + strGone + "-3", true},
        {"a killed mail package", temp, "House.kqz.~kvnew" + strGone, true},
        {"a killed troubleshooting archive", exe, "debug.zip.~kvnew" + strGone + ".x9Y8z7", true},
        {"a running copy's package in the making", job, "House.kqv.~kvpart" + strRunning, false},
        {"this copy's own", job, "House.kqv.~kvnew" + strSelf, false},
        {"the package", job, "House.kqv", false},
        {"the archive", job, "House.kqz", false},
        {"a name without a writer", job, "notes.~kvnew", false},
        {"another ending", job, "House.kqv.~kvpart" + strGone + ".backup1", false},
        {"a name of another program", job, "House.kqv.part", false},
        {"a folder the program does not pack into", other, "x.zip.~kvnew" + strGone, false},
    };
    for (const Case& c : cases)
        WriteHostFile(c.folder / c.strName, "x");

    CStringArray aRecent;
    aRecent.Add("C:\\jobs\\House\\House.kqv");
    vDeleteLeftoversOfKilledWrites(aRecent);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(c.folder / c.strName), !c.bGoes) << c.pszWhat << ": " << c.strName;
}

} // namespace
