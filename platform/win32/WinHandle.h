// Kernel handles. Every HANDLE the platform hands out (files, find handles,
// mutexes, events, file mappings, processes, threads) points at a
// KvKernelObject; CloseHandle checks it against the live set, so a stale or
// foreign handle fails with ERROR_INVALID_HANDLE instead of crashing.
#pragma once

#include "platform/win32/WinTypes.h"

class KvKernelObject
{
public:
    virtual ~KvKernelObject() = default;
    // Signalled state for WaitForSingleObject/WaitForMultipleObjects; objects
    // that cannot be waited on (files, mappings) leave these as they are.
    virtual bool bWaitable() const { return false; }

    // Wait hooks, used by WaitForSingleObject/WaitForMultipleObjects. A
    // waitable object takes itself (a mutex becomes owned, an auto-reset event
    // is reset, a semaphore counts down) as soon as it is signalled, blocking
    // until llDeadlineNs on the monotonic clock (KvMonotonicNs; KV_WAIT_FOREVER
    // for no limit, a past deadline for a mere test). Result: WAIT_OBJECT_0,
    // WAIT_ABANDONED (a mutex whose owner died), WAIT_TIMEOUT or WAIT_FAILED.
    virtual DWORD dwWaitAcquire(LONGLONG llDeadlineNs);
    // Gives back what a successful dwWaitAcquire took, so that a wait for all
    // of several objects never keeps some of them while it waits for others.
    virtual void vUndoAcquire() {}
    // Threads and processes: the exit code, STILL_ACTIVE while running.
    virtual bool bGetExitCode(DWORD* pdwExitCode) { (void)pdwExitCode; return false; }

    // The host file descriptor behind the object (files), or -1. File
    // mappings and the standard handles of a new process are made from it; the
    // object keeps ownership of the descriptor.
    virtual int iHostFileDescriptor() const { return -1; }
};

#define KV_WAIT_FOREVER ((LONGLONG)0x7FFFFFFFFFFFFFFFLL)

// Nanoseconds on the host's monotonic clock, the time base of wait deadlines.
LONGLONG KvMonotonicNs();

// Registers a new object and returns its handle; the handle owns the object.
HANDLE KvNewHandle(KvKernelObject* pObject);

// The object behind a live handle, or null (last error ERROR_INVALID_HANDLE).
KvKernelObject* KvHandleObject(HANDLE hHandle);

// Typed access: null when the handle is not live or not of that kind.
template <class T>
T* KvHandleAs(HANDLE hHandle)
{
    return dynamic_cast<T*>(KvHandleObject(hHandle));
}

BOOL CloseHandle(HANDLE hObject);
