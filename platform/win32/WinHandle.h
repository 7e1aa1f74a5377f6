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
};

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
