// The framework's ATL module: which module the program is, and which module
// its ATL-side resource look-ups read from (the program's own resource set
// until the program points it at another one).
#pragma once

#include "platform/win32/WinTypes.h"

class CAtlBaseModule
{
public:
    CAtlBaseModule();
    ~CAtlBaseModule();
    CAtlBaseModule(const CAtlBaseModule&) = delete;
    CAtlBaseModule& operator=(const CAtlBaseModule&) = delete;

    HINSTANCE GetModuleInstance() const { return m_hInst; }
    HINSTANCE GetResourceInstance() const { return m_hInstResource; }
    // The previous resource instance.
    HINSTANCE SetResourceInstance(HINSTANCE hInst);

    // False once the process's module object is gone: late static
    // destructors must not reach it then.
    static bool bIsAlive();

private:
    HINSTANCE m_hInst;
    HINSTANCE m_hInstResource;
};

// The process's module object, built on first use (the start-up builds it
// last of the static objects, so it is released first).
CAtlBaseModule& AtlGetBaseModule();
