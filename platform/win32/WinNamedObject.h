// Internal to platform/win32: the store behind named kernel objects.
//
// Every named mutex, event, semaphore and file mapping is one file in the
// user's runtime folder (KvRuntimeFolder), mapped shared by every process that
// has a handle to it: a header page with the kind, the mapping size and the
// synchronisation state (a robust process-shared mutex, futex words), and for
// a mapping its bytes behind that page.
//
// Lifetime follows Windows: the object exists while some process holds a
// handle. Each holding process keeps a shared flock on the file; the last one
// to let go (it alone gets the lock exclusively) removes the file. A process
// that dies drops its flock with it, so a file nobody holds a lock on is
// treated as absent and is initialised afresh by the next creator. Opening,
// creating and removing happen under one lock file of the folder, which makes
// "nobody holds it" a reliable test.
#pragma once

#include "platform/win32/WinTypes.h"

#include <pthread.h>

#include <memory>
#include <string>

enum class KvNamedKind : uint32_t { Mutex = 1, Event = 2, Semaphore = 3, Mapping = 4 };

// Synchronisation state, shared between processes for named objects.
struct KvSyncState
{
    pthread_mutex_t mutex;  // mutex: robust and recursive, owned by a thread
    uint32_t uSignalled;    // event: bit 0 signalled, the rest counts pulses (futex word)
    uint32_t uManualReset;  // event: stays signalled after a wait
    uint32_t uPulseTicket;  // event: the pulse count an automatic pulse may release one waiter for
    uint32_t uCount;        // semaphore: current count (futex word)
    uint32_t uMaximum;      // semaphore: largest count
};

struct KvNamedHeader
{
    uint32_t uMagic;
    uint32_t uKind;      // KvNamedKind
    uint64_t ullSize;    // mapping: bytes behind the header page
    KvSyncState sync;
};

class KvNamedFile
{
public:
    // Called once on a new object's header while nobody else can see it yet.
    typedef void (*PfnInit)(KvNamedHeader* pHeader, const void* pContext);

    // Opens the object of that name and kind, creating it (with ullSize data
    // bytes, zero-filled, and pfnInit run on its header) when bCreate is set.
    // Null with the last error set on failure: ERROR_FILE_NOT_FOUND when it
    // does not exist and may not be created, ERROR_INVALID_HANDLE when the name
    // belongs to another kind of object. *pbExisted tells whether it existed.
    static std::shared_ptr<KvNamedFile> Open(const char* pszName, KvNamedKind eKind, bool bCreate,
                                             ULONGLONG ullSize, PfnInit pfnInit,
                                             const void* pContext, bool* pbExisted);
    ~KvNamedFile();
    KvNamedFile(const KvNamedFile&) = delete;
    KvNamedFile& operator=(const KvNamedFile&) = delete;

    KvNamedHeader* pHeader() const { return m_pHeader; }
    int iFd() const { return m_iFd; }
    // Where the mapping's bytes start in the file (a page boundary).
    static size_t DataOffset();
    ULONGLONG ullDataSize() const { return m_pHeader->ullSize; }

private:
    KvNamedFile() = default;
    std::string m_strPath;
    int m_iFd = -1;
    int m_iPid = 0;
    KvNamedHeader* m_pHeader = nullptr;
};

// The file name (without folder) that holds the object of a program name:
// safe for any name (backslashes, colons, dots, any length), case kept, as
// Windows keeps names apart by case. The "Global\" and "Local\" namespace
// prefixes name the same object as the bare name.
std::string KvNamedObjectFileName(const char* pszName);

// The folder KvRuntimeFolder would give, by name only: neither made nor
// checked. Enough to learn that an object has no file.
std::string KvRuntimeFolderName();

// The Win32 error code for a host errno value.
DWORD KvErrorFromErrno(int iErrno);
