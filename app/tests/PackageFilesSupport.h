// The installed files a viewer package carries besides the project: the
// bitmaps of the program folder and the sheet and language files of the
// system folder, as a fresh project names them.
#pragma once

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "runtime/tests/DriverTestSupport.h"

#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

class PackageDriverTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        InstallPackageFiles();
    }
    void InstallPackageFiles()
    {
        CKapDoc doc;
        for (const char* psz : {"plate01.bmp", "plate02.bmp", "plate03.bmp", "plate04.bmp", "plywood.bmp"})
            WriteHostFile(DrivePath(std::string("c/kap/exe/") + psz), "BM");
        for (int n : {4, 5, 6, 8, 7, 16, 10, 11, 13, 14, 15, 20, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
            if (!doc.strGetCommonText(n).IsEmpty())
                WriteHostFile(DrivePath(std::string("c/kap/exe/") + (LPCTSTR)doc.strGetCommonText(n)), "BM");
        const CRPrint& print = doc.pGetProjectData()->m_print;
        for (const CString& str : {print.GetText(0), print.GetText(2), print.strFrameFile})
            if (!str.IsEmpty())
                WriteHostFile(DrivePath(std::string("c/kap/sys/") + (LPCTSTR)str), "sheet");
        WriteHostFile(DrivePath(std::string("c/kap/sys/lang_") + (LPCTSTR)print.strLanguage + ".int"), "lang");
    }
};

// Another copy of the program, as a child process: it does its part and
// then holds on to what it took until it is killed, at the latest with
// this object. Ready when its part succeeded.
class CAnotherCopy
{
public:
    explicit CAnotherCopy(const std::function<bool()>& fPart)
    {
        int aPipe[2];
        if (pipe(aPipe) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            const char ch = fPart() ? 'y' : 'n';
            (void)!write(aPipe[1], &ch, 1);
            pause();
            _exit(0);
        }
        char ch = 0;
        m_bReady = m_pid > 0 && read(aPipe[0], &ch, 1) == 1 && ch == 'y';
        close(aPipe[0]);
        close(aPipe[1]);
    }
    CAnotherCopy(const CAnotherCopy&) = delete;
    CAnotherCopy& operator=(const CAnotherCopy&) = delete;
    ~CAnotherCopy() { vKill(); }
    bool bReady() const { return m_bReady; }
    void vKill()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_bReady = false;
};
