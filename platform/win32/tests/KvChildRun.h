// A step run in a child process, as a user's program would meet the disk:
// with a file-size limit standing in for a full disk, or without the power
// root has to write into any folder. The child hands a text back (what the
// user was told); the parent's state is never touched by the step.
#pragma once

#include "platform/afx/ui/AfxTestDriver.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace kvchildrun {

struct Limits
{
    // Bytes a file may grow to; 0 leaves the limit as it is.
    long nFileSize = 0;
    // Give up root's power to write where the folder's permissions refuse.
    bool bAsUser = false;
};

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
// when the child did not get to hand one back.
inline std::string RunInChild(const Limits& limits, const std::function<std::string()>& fStep)
{
    CKvTestDriver::SettleWorkerThreads();
    int aPipe[2];
    if (pipe(aPipe) != 0)
        return "could not be set up";
    const pid_t pid = fork();
    if (pid < 0)
        return "could not be set up";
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
    std::string strText;
    char sz[512];
    for (ssize_t n; (n = read(aPipe[0], sz, sizeof sz)) > 0;)
        strText.append(sz, size_t(n));
    close(aPipe[0]);
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    if (WIFSIGNALED(nStatus))
        return "ended by signal " + std::to_string(WTERMSIG(nStatus));
    return strText;
}

} // namespace kvchildrun
