#include "platform/afx/AfxValid.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The kernel copies the bytes out of this process into a buffer of ours and
// reports an unmapped page as EFAULT instead of a fault. Where the call is not
// allowed (some sandboxes forbid it), writing the bytes into a pipe checks
// them the same way.
bool bReadable(const void* lp, size_t nBytes)
{
    std::vector<char> buffer(nBytes < 65536 ? nBytes : 65536);
    for (size_t nDone = 0; nDone < nBytes;) {
        const size_t nPart = nBytes - nDone < buffer.size() ? nBytes - nDone : buffer.size();
        iovec local {buffer.data(), nPart};
        iovec remote {const_cast<char*>(static_cast<const char*>(lp) + nDone), nPart};
        const ssize_t nRead = ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
        if (nRead > 0) {
            nDone += size_t(nRead);
            continue;
        }
        if (nRead < 0 && errno == EFAULT)
            return false;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        const ssize_t nWritten = ::write(fds[1], static_cast<const char*>(lp) + nDone, nPart < 4096 ? nPart : 4096);
        ::close(fds[0]);
        ::close(fds[1]);
        if (nWritten <= 0)
            return false;
        nDone += size_t(nWritten);
    }
    return true;
}

// Every page of the range lies in a writable mapping of /proc/self/maps.
bool bWritable(const void* lp, size_t nBytes)
{
    FILE* pMaps = std::fopen("/proc/self/maps", "re");
    if (!pMaps)
        return false;
    uintptr_t nFrom = reinterpret_cast<uintptr_t>(lp);
    const uintptr_t nTo = nFrom + nBytes;
    char szLine[512];
    while (nFrom < nTo && std::fgets(szLine, sizeof(szLine), pMaps)) {
        unsigned long long nStart = 0, nEnd = 0;
        char szPerms[8] = {};
        if (std::sscanf(szLine, "%llx-%llx %7s", &nStart, &nEnd, szPerms) != 3)
            continue;
        // The mappings come in address order.
        if (nFrom < nStart)
            break;
        if (nFrom < nEnd) {
            if (szPerms[1] != 'w')
                break;
            nFrom = uintptr_t(nEnd);
        }
    }
    std::fclose(pMaps);
    return nFrom >= nTo;
}

std::atomic<unsigned> g_nCodeGeneration {0};

} // namespace

void KvCodeUnloaded() { g_nCodeGeneration.fetch_add(1, std::memory_order_release); }

BOOL KvIsValidCodeTable(const void* lp, UINT_PTR nBytes)
{
    // A few recent tables per thread, forgotten whenever code is unloaded.
    struct Known
    {
        const void* lp;
        UINT_PTR nBytes;
        unsigned nGeneration;
    };
    thread_local Known s_known[64] = {};
    const unsigned nGeneration = g_nCodeGeneration.load(std::memory_order_acquire);
    Known& known = s_known[(reinterpret_cast<uintptr_t>(lp) >> 3) % 64];
    if (lp && known.lp == lp && known.nBytes >= nBytes && known.nGeneration == nGeneration)
        return TRUE;
    if (!AfxIsValidAddress(lp, nBytes, FALSE))
        return FALSE;
    known = {lp, nBytes, nGeneration};
    return TRUE;
}

BOOL AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite)
{
    if (lp == nullptr)
        return FALSE;
    if (nBytes == 0)
        return TRUE;
    if (reinterpret_cast<uintptr_t>(lp) + nBytes < reinterpret_cast<uintptr_t>(lp))
        return FALSE;
    if (!bReadable(lp, size_t(nBytes)))
        return FALSE;
    return !bReadWrite || bWritable(lp, size_t(nBytes));
}
