// A step run in a child process, as a user's program would meet the disk:
// with a file-size limit standing in for a full disk, or without the power
// root has to write into any folder. The child hands a text back (what the
// user was told); the parent's state is never touched by the step.
//
// The sanitizers' allocator has no guard around fork: a child forked while
// another thread (the graphics library's, the toolkit's) is inside it finds
// the allocator's lock held and waits for ever. The fork therefore waits for
// the other threads to sleep, and a child that stops getting anywhere is
// ended and run again; one that never gets through is reported, not waited
// for.
#pragma once

#include "platform/afx/ui/AfxTestDriver.h"

#include <dirent.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace kvchildrun {

struct Limits
{
    // Bytes a file may grow to; 0 leaves the limit as it is.
    long nFileSize = 0;
    // Give up root's power to write where the folder's permissions refuse.
    bool bAsUser = false;
    // Seconds a child may use no processor time before it counts as stuck.
    int nStuckSeconds = 30;
};

// The state letter of /proc's stat line for a process or thread; 0 when it
// cannot be read. The processor time it has used so far goes to nTicks.
inline char cProcState(const char* pszStatPath, long long* pnTicks = nullptr)
{
    FILE* pFile = std::fopen(pszStatPath, "r");
    if (pFile == nullptr)
        return 0;
    char sz[1024];
    const size_t n = std::fread(sz, 1, sizeof sz - 1, pFile);
    std::fclose(pFile);
    sz[n] = 0;
    // The name in parentheses may hold spaces; the fields follow its end.
    const char* p = std::strrchr(sz, ')');
    if (p == nullptr || p[1] != ' ')
        return 0;
    if (pnTicks != nullptr)
    {
        // State, then 10 fields before the user and system times.
        long long nUser = 0, nSystem = 0;
        if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &nUser, &nSystem) == 2)
            *pnTicks = nUser + nSystem;
    }
    return p[2];
}

// Whether every other thread of this process sleeps or is stopped.
inline bool bOtherThreadsAsleep()
{
    DIR* pDir = opendir("/proc/self/task");
    if (pDir == nullptr)
        return true;
    const long nSelf = syscall(SYS_gettid);
    bool bAsleep = true;
    while (const dirent* pEntry = readdir(pDir))
    {
        const long nThread = std::atol(pEntry->d_name);
        if (nThread <= 0 || nThread == nSelf)
            continue;
        char szPath[64];
        std::snprintf(szPath, sizeof szPath, "/proc/self/task/%ld/stat", nThread);
        const char c = cProcState(szPath);
        if (c == 'R' || c == 'D')
        {
            bAsleep = false;
            break;
        }
    }
    closedir(pDir);
    return bAsleep;
}

inline bool bGiveUpOverridingPermissions()
{
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int nCap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[nCap / 32].effective &= ~(1u << (nCap % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

// The step's text, or "ended by signal N", "threw" or "could not be set up"
// when the child did not get to hand one back, "stuck" when three children
// in turn stopped using the processor before they were done.
inline std::string RunInChild(const Limits& limits, const std::function<std::string()>& fStep)
{
    CKvTestDriver::SettleWorkerThreads();
    for (int nTry = 0; nTry < 3; ++nTry)
    {
        const auto tQuietBy = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!bOtherThreadsAsleep() && std::chrono::steady_clock::now() < tQuietBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int aPipe[2];
        if (pipe(aPipe) != 0)
            return "could not be set up";
        const pid_t pid = fork();
        if (pid < 0)
        {
            close(aPipe[0]);
            close(aPipe[1]);
            return "could not be set up";
        }
        if (pid == 0)
        {
            close(aPipe[0]);
            std::string strText = "could not be set up";
            bool bReady = !limits.bAsUser || bGiveUpOverridingPermissions();
            if (bReady && limits.nFileSize > 0)
            {
                const rlimit limit{rlim_t(limits.nFileSize), rlim_t(limits.nFileSize)};
                bReady = setrlimit(RLIMIT_FSIZE, &limit) == 0;
            }
            // Whatever the step throws stays in the child, which never returns
            // into the test program's own run.
            if (bReady)
                try
                {
                    strText = fStep();
                }
                catch (...)
                {
                    strText = "threw";
                }
            (void)!write(aPipe[1], strText.data(), strText.size());
            _exit(0);
        }
        close(aPipe[1]);
        char szStat[64];
        std::snprintf(szStat, sizeof szStat, "/proc/%d/stat", int(pid));
        long long nTicks = -1;
        int nQuietSeconds = 0;
        bool bStuck = false;
        std::string strText;
        char sz[512];
        for (;;)
        {
            pollfd wait{aPipe[0], POLLIN, 0};
            const int nReady = poll(&wait, 1, 1000);
            if (nReady > 0)
            {
                const ssize_t n = read(aPipe[0], sz, sizeof sz);
                if (n <= 0)
                    break;
                strText.append(sz, size_t(n));
                nQuietSeconds = 0;
                continue;
            }
            if (nReady < 0)
                continue;
            long long nNow = nTicks;
            cProcState(szStat, &nNow);
            nQuietSeconds = nNow == nTicks ? nQuietSeconds + 1 : 0;
            nTicks = nNow;
            if (nQuietSeconds >= limits.nStuckSeconds)
            {
                bStuck = true;
                kill(pid, SIGKILL);
                break;
            }
        }
        close(aPipe[0]);
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        if (bStuck)
            continue;
        if (WIFSIGNALED(nStatus))
            return "ended by signal " + std::to_string(WTERMSIG(nStatus));
        return strText;
    }
    return "stuck";
}

} // namespace kvchildrun
