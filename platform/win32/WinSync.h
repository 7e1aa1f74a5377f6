// Mutexes, events and semaphores (named ones shared by every process of the
// user), the waits on them and on processes and threads, threads, critical
// sections and interlocked arithmetic, with Win32 semantics.
//
// A named object lives in the user's runtime folder and exists while any
// process holds a handle to it; a mutex whose owning thread ends, even by the
// death of its process, is abandoned and the next wait on it says so.
#pragma once

#include "platform/win32/WinTypes.h"

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 259

#define SYNCHRONIZE 0x00100000u
#define MUTEX_MODIFY_STATE 0x0001u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define SEMAPHORE_MODIFY_STATE 0x0002u
#define SEMAPHORE_ALL_ACCESS 0x001F0003u

#define CREATE_SUSPENDED 0x00000004u

// Mutexes: owned by a thread, recursively. With a name that already exists the
// existing mutex is returned (bInitialOwner is then ignored) and GetLastError
// gives ERROR_ALREADY_EXISTS; a name used by another kind of object fails with
// ERROR_INVALID_HANDLE.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpAttributes, BOOL bInitialOwner, LPCSTR lpName);
HANDLE OpenMutex(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// Fails with ERROR_NOT_OWNER unless the calling thread owns the mutex.
BOOL ReleaseMutex(HANDLE hMutex);

// Events, manual or automatic reset.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES lpAttributes, BOOL bManualReset, BOOL bInitialState,
                   LPCSTR lpName);
HANDLE OpenEvent(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);
// Releases the threads that wait for the event right now (for automatic reset
// one of them) and leaves it not signalled. A wait for several objects sees a
// pulse only on the object it sleeps on at that moment.
BOOL PulseEvent(HANDLE hEvent);

// Counting semaphores.
HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES lpAttributes, LONG lInitialCount, LONG lMaximumCount,
                       LPCSTR lpName);
HANDLE OpenSemaphore(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// Waits on mutexes, events, semaphores, processes and threads. dwMilliseconds
// may be INFINITE. Results: WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i (an
// abandoned mutex, now owned by the caller), WAIT_TIMEOUT, or WAIT_FAILED with
// the last error set. With bWaitAll every object is taken at once or none.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll,
                             DWORD dwMilliseconds);

// Threads. A thread handle is signalled when the thread has ended; its exit
// code is the start routine's result (STILL_ACTIVE while it runs).
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpParameter);
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId);
DWORD ResumeThread(HANDLE hThread);
// The run-time library's thread start: the same thread as CreateThread's,
// started with a routine of the library's signature; 0 when it fails.
uintptr_t _beginthreadex(void* pSecurity, unsigned nStackSize, unsigned (*pfnStart)(void*), void* pArg,
                         unsigned nInitFlag, unsigned* pnThreadId);
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
DWORD GetCurrentThreadId();
HANDLE GetCurrentThread();

// Critical sections: recursive locks of one process. The storage holds the
// host lock itself, so a critical section needs no allocation.
struct CRITICAL_SECTION
{
    alignas(16) unsigned char KvStorage[64];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// A number that stays the same while no named object has come or gone in any
// process of the user (its file in the runtime folder made or removed): a
// caller that saw an object missing may take the same answer while the
// number is unchanged. 0 when that cannot be watched; never equal then.
ULONGLONG KvNamedObjectsGeneration();
// While one lives on this thread, KvNamedObjectsGeneration looks at the
// host's watch at its first ask and then only after this process itself
// opened, made or removed a named object: a pass that reads settings many
// hundred times per file asks it before every read. What another process
// does meanwhile is told at the first ask after the burst.
class KvNamedObjectsBurst
{
public:
    KvNamedObjectsBurst();
    ~KvNamedObjectsBurst();
    KvNamedObjectsBurst(const KvNamedObjectsBurst&) = delete;
    KvNamedObjectsBurst& operator=(const KvNamedObjectsBurst&) = delete;
};

// Interlocked arithmetic: full barriers; Increment/Decrement return the new
// value, Exchange/ExchangeAdd/CompareExchange the old one.
inline LONG InterlockedIncrement(LONG volatile* lpAddend)
{
    return __atomic_add_fetch(lpAddend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(LONG volatile* lpAddend)
{
    return __atomic_sub_fetch(lpAddend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(LONG volatile* lpTarget, LONG lValue)
{
    return __atomic_exchange_n(lpTarget, lValue, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchangeAdd(LONG volatile* lpAddend, LONG lValue)
{
    return __atomic_fetch_add(lpAddend, lValue, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedCompareExchange(LONG volatile* lpDestination, LONG lExchange, LONG lComparand)
{
    __atomic_compare_exchange_n(lpDestination, &lComparand, lExchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return lComparand;
}
inline LPVOID InterlockedExchangePointer(LPVOID volatile* ppTarget, LPVOID pValue)
{
    return __atomic_exchange_n(ppTarget, pValue, __ATOMIC_SEQ_CST);
}
inline LPVOID InterlockedCompareExchangePointer(LPVOID volatile* ppDestination, LPVOID pExchange,
                                                LPVOID pComparand)
{
    __atomic_compare_exchange_n(ppDestination, &pComparand, pExchange, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return pComparand;
}
