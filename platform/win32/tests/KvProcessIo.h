// What this process has read so far, as the kernel counts it: a test of a
// road that must read a file once, not once per key, measures the road by
// it (a file read again shows as its bytes again).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kvprocessio {

// "syscr:" the read system calls, "rchar:" the bytes they read; -1 where
// the kernel does not tell.
inline long long llCounted(const char* pszField)
{
    char sz[512] = {};
    const int fd = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    const ssize_t n = fd < 0 ? -1 : read(fd, sz, sizeof sz - 1);
    if (fd >= 0)
        close(fd);
    const char* p = n > 0 ? strstr(sz, pszField) : nullptr;
    return p ? atoll(p + strlen(pszField)) : -1;
}

} // namespace kvprocessio
