// Another program's change of a file in place through a shared mapping: the
// first bytes strFrom become strTo, of the same size. A writer through a
// mapping whose pages were written before changes none of the file's times,
// and the same size in the same tick leaves nothing else to tell by: only a
// read of the bytes sees it.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

namespace kvmappedchange {

// False where the file or the bytes are not there, or the sizes differ.
inline bool bChange(const std::string& strHost, std::string_view strFrom, std::string_view strTo)
{
    if (strFrom.size() != strTo.size() || strFrom.empty())
        return false;
    const int fd = open(strHost.c_str(), O_RDWR | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || st.st_size <= 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    const size_t nSize = size_t(st.st_size);
    void* pMapped = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (pMapped == MAP_FAILED)
        return false;
    char* pAt = static_cast<char*>(memmem(pMapped, nSize, strFrom.data(), strFrom.size()));
    if (pAt != nullptr)
        memcpy(pAt, strTo.data(), strTo.size());
    munmap(pMapped, nSize);
    return pAt != nullptr;
}

} // namespace kvmappedchange
