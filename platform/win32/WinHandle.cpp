#include "platform/win32/WinHandle.h"

#include "platform/win32/WinError.h"

#include <mutex>
#include <unordered_set>

namespace {
std::mutex& handleLock()
{
    static std::mutex m;
    return m;
}
std::unordered_set<KvKernelObject*>& liveHandles()
{
    static std::unordered_set<KvKernelObject*> s;
    return s;
}
}

HANDLE KvNewHandle(KvKernelObject* pObject)
{
    if (!pObject)
        return nullptr;
    std::lock_guard<std::mutex> lock(handleLock());
    liveHandles().insert(pObject);
    return static_cast<HANDLE>(pObject);
}

KvKernelObject* KvHandleObject(HANDLE hHandle)
{
    auto* p = static_cast<KvKernelObject*>(hHandle);
    std::lock_guard<std::mutex> lock(handleLock());
    if (!p || !liveHandles().count(p)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return p;
}

BOOL CloseHandle(HANDLE hObject)
{
    auto* p = static_cast<KvKernelObject*>(hObject);
    {
        std::lock_guard<std::mutex> lock(handleLock());
        if (!p || !liveHandles().erase(p)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
    }
    delete p;
    return TRUE;
}
