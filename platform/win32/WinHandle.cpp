#include "platform/win32/WinHandle.h"

#include "platform/win32/WinError.h"

#include <mutex>
#include <unordered_set>

namespace {
std::mutex& handleLock()
{
    static auto* m = new std::mutex;
    return *m;
}
// Both never destroyed: handles are still closed by static objects' destructors
// (the application object's writes its settings) after the function statics
// made later than them are gone.
std::unordered_set<KvKernelObject*>& liveHandles()
{
    static auto* s = new std::unordered_set<KvKernelObject*>;
    return *s;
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
