#include "platform/win32/WinMapping.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinNamedObject.h"

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvmap {

const ULONGLONG kGranularity = 65536;

// What a mapping's views are made of: a descriptor, where the bytes start in
// it and how many there are. Views and handles share it; the last one to go
// closes the descriptor (and for a named mapping lets the name go).
struct MapSource
{
    std::shared_ptr<KvNamedFile> pNamed;
    int iOwnFd = -1;  // an unnamed memory file or our copy of a file's descriptor
    size_t nDataOffset = 0;
    ULONGLONG ullSize = 0;
    bool bWritable = true;
    bool bFileBacked = false;
    int iFd() const { return pNamed ? pNamed->iFd() : iOwnFd; }
    ~MapSource()
    {
        if (iOwnFd >= 0)
            close(iOwnFd);
    }
};

class MappingObject : public KvKernelObject
{
public:
    MappingObject(std::shared_ptr<MapSource> pSource, bool bMayWrite)
        : m_pSource(std::move(pSource)), m_bMayWrite(bMayWrite) {}
    const std::shared_ptr<MapSource>& pSource() const { return m_pSource; }
    bool bMayWrite() const { return m_bMayWrite; }

private:
    std::shared_ptr<MapSource> m_pSource;
    bool m_bMayWrite;  // the access the handle was opened with
};

struct View
{
    size_t nLength;
    std::shared_ptr<MapSource> pSource;
};
// Never destroyed: a thread that still works while the process ends (a
// message area's send task, say) may reach them after static destruction.
std::mutex& viewLock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}
std::map<const void*, View>& views()
{
    static std::map<const void*, View>* m = new std::map<const void*, View>;
    return *m;
}

void initMapping(KvNamedHeader*, const void*)
{
    // the bytes are zero already: the file was cut to nothing and grown
}

HANDLE newMapping(std::shared_ptr<MapSource> pSource, bool bMayWrite, bool bExisted)
{
    HANDLE h = KvNewHandle(new MappingObject(std::move(pSource), bMayWrite));
    SetLastError(bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

}  // namespace kvmap

HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect, DWORD dwMaximumSizeHigh,
                         DWORD dwMaximumSizeLow, LPCSTR lpName)
{
    using namespace kvmap;
    ULONGLONG ullSize = (ULONGLONG(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
    DWORD dwPage = flProtect & 0xFF;
    if (dwPage != PAGE_READONLY && dwPage != PAGE_READWRITE && dwPage != PAGE_WRITECOPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pSource = std::make_shared<MapSource>();
    pSource->bWritable = dwPage == PAGE_READWRITE;

    if (hFile == INVALID_HANDLE_VALUE) {
        if (ullSize == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        if (lpName && *lpName) {
            bool bExisted = false;
            pSource->pNamed = KvNamedFile::Open(lpName, KvNamedKind::Mapping, true, ullSize, initMapping, nullptr,
                                                &bExisted);
            if (!pSource->pNamed)
                return nullptr;
            pSource->nDataOffset = KvNamedFile::DataOffset();
            pSource->ullSize = pSource->pNamed->ullDataSize();
            return newMapping(pSource, true, bExisted);
        }
        pSource->iOwnFd = memfd_create("kapviewer-mapping", MFD_CLOEXEC);
        if (pSource->iOwnFd < 0 || ftruncate(pSource->iOwnFd, off_t(ullSize)) != 0) {
            SetLastError(errno == ENOSPC || errno == EFBIG ? ERROR_NOT_ENOUGH_MEMORY : KvErrorFromErrno(errno));
            return nullptr;
        }
        pSource->ullSize = ullSize;
        return newMapping(pSource, true, false);
    }

    KvKernelObject* pFile = KvHandleObject(hFile);
    int iFileFd = pFile ? pFile->iHostFileDescriptor() : -1;
    if (iFileFd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (lpName && *lpName) {
        // a name would have to lead other processes to the same file
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    struct stat st;
    if (fstat(iFileFd, &st) != 0) {
        SetLastError(KvErrorFromErrno(errno));
        return nullptr;
    }
    if (ullSize == 0)
        ullSize = ULONGLONG(st.st_size);
    if (ullSize == 0) {
        SetLastError(ERROR_FILE_INVALID);  // an empty file cannot be mapped
        return nullptr;
    }
    if (ullSize > ULONGLONG(st.st_size)) {
        if (dwPage != PAGE_READWRITE) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (ftruncate(iFileFd, off_t(ullSize)) != 0) {
            SetLastError(KvErrorFromErrno(errno));
            return nullptr;
        }
    }
    // The mapping outlives the file handle, as in Windows.
    pSource->iOwnFd = fcntl(iFileFd, F_DUPFD_CLOEXEC, 0);
    if (pSource->iOwnFd < 0) {
        SetLastError(KvErrorFromErrno(errno));
        return nullptr;
    }
    pSource->ullSize = ullSize;
    pSource->bFileBacked = true;
    return newMapping(pSource, dwPage == PAGE_READWRITE, false);
}

HANDLE OpenFileMapping(DWORD dwDesiredAccess, BOOL, LPCSTR lpName)
{
    using namespace kvmap;
    if (!lpName || !*lpName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pSource = std::make_shared<MapSource>();
    pSource->pNamed = KvNamedFile::Open(lpName, KvNamedKind::Mapping, false, 0, nullptr, nullptr, nullptr);
    if (!pSource->pNamed)
        return nullptr;
    pSource->nDataOffset = KvNamedFile::DataOffset();
    pSource->ullSize = pSource->pNamed->ullDataSize();
    bool bMayWrite = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
    HANDLE h = newMapping(pSource, bMayWrite, false);
    return h;
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap)
{
    using namespace kvmap;
    auto* pMapping = KvHandleAs<MappingObject>(hFileMappingObject);
    if (!pMapping) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const std::shared_ptr<MapSource>& pSource = pMapping->pSource();
    ULONGLONG ullOffset = (ULONGLONG(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
    if (ullOffset % kGranularity != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    bool bCopy = (dwDesiredAccess & FILE_MAP_COPY) != 0 && (dwDesiredAccess & FILE_MAP_ALL_ACCESS) == FILE_MAP_COPY;
    bool bWrite = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
    if ((bWrite && (!pSource->bWritable || !pMapping->bMayWrite())) || ullOffset >= pSource->ullSize) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    ULONGLONG ullLength = dwNumberOfBytesToMap ? ULONGLONG(dwNumberOfBytesToMap) : pSource->ullSize - ullOffset;
    if (ullOffset + ullLength > pSource->ullSize) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    int iProt = PROT_READ | ((bWrite || bCopy) ? PROT_WRITE : 0);
    void* p = mmap(nullptr, size_t(ullLength), iProt, bCopy ? MAP_PRIVATE : MAP_SHARED, pSource->iFd(),
                   off_t(pSource->nDataOffset + ullOffset));
    if (p == MAP_FAILED) {
        SetLastError(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : KvErrorFromErrno(errno));
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(viewLock());
    views()[p] = View{size_t(ullLength), pSource};
    SetLastError(ERROR_SUCCESS);
    return p;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress)
{
    using namespace kvmap;
    std::shared_ptr<MapSource> pSource;  // released after the lock
    {
        std::lock_guard<std::mutex> lock(viewLock());
        auto it = views().find(lpBaseAddress);
        if (it == views().end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        munmap(const_cast<void*>(lpBaseAddress), it->second.nLength);
        pSource = std::move(it->second.pSource);
        views().erase(it);
    }
    return TRUE;
}

BOOL FlushViewOfFile(LPCVOID lpBaseAddress, SIZE_T dwNumberOfBytesToFlush)
{
    using namespace kvmap;
    std::lock_guard<std::mutex> lock(viewLock());
    auto it = views().upper_bound(lpBaseAddress);
    if (it == views().begin()) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    --it;
    const char* pBase = static_cast<const char*>(it->first);
    const char* pAddress = static_cast<const char*>(lpBaseAddress);
    if (pAddress >= pBase + it->second.nLength) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    size_t nRest = size_t(pBase + it->second.nLength - pAddress);
    size_t nBytes = dwNumberOfBytesToFlush == 0 || dwNumberOfBytesToFlush > nRest ? nRest : dwNumberOfBytesToFlush;
    // msync wants a page boundary; the view starts on one
    long lPage = sysconf(_SC_PAGESIZE);
    size_t nLead = size_t(pAddress - pBase) % size_t(lPage);
    if (msync(const_cast<char*>(pAddress - nLead), nBytes + nLead, MS_SYNC) != 0) {
        SetLastError(KvErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}
