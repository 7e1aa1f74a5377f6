/*
 * Holds the process's module and resource handles in one function-local static object, and tracks
 * that object's lifetime in a flag outside it, which can still be read after the destructor has
 * run.
 */
#include "platform/afx/ui/AtlBase.h"

#include "platform/win32/ui/WinResource.h"

namespace kvAtl {
bool g_bModuleAlive = false;
}

// m_hInst is declared first in the class, so it is already set when m_hInstResource copies it.
CAtlBaseModule::CAtlBaseModule() : m_hInst(GetModuleHandle(nullptr)), m_hInstResource(m_hInst)
{
    kvAtl::g_bModuleAlive = true;
}

CAtlBaseModule::~CAtlBaseModule() { kvAtl::g_bModuleAlive = false; }

HINSTANCE CAtlBaseModule::SetResourceInstance(HINSTANCE hInst)
{
    const HINSTANCE hPrevious = m_hInstResource;
    m_hInstResource = hInst;
    return hPrevious;
}

bool CAtlBaseModule::bIsAlive() { return kvAtl::g_bModuleAlive; }

CAtlBaseModule& AtlGetBaseModule()
{
    static CAtlBaseModule s_module;
    return s_module;
}
