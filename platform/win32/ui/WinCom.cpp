/*
 * Makes a component object by turning its class id into a registry key, reading the library's path
 * there, loading the library and asking its exported function for a factory. Each step needs the
 * one before. Until the export is found, a failed lookup or load is answered with
 * REGDB_E_CLASSNOTREG; after that the server's own failure code is passed on.
 */
#include "platform/win32/ui/WinCom.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinResource.h"

#include <cstdio>
#include <string>

void KvGetInprocServerKey(const GUID& rclsid, char* pszKey, int cchKey)
{
    if (pszKey == nullptr || cchKey <= 0)
        return;
    // A class id in braces has 38 characters, and its zero makes 39.
    OLECHAR szWide[40] = {};
    StringFromGUID2(rclsid, szWide, 40);
    std::string strId;
    // The id is all ASCII, so narrowing loses nothing.
    for (const OLECHAR* p = szWide; *p != 0; ++p)
        strId += char(*p);
    std::snprintf(pszKey, size_t(cchKey), "Software\\Classes\\CLSID\\%s\\InprocServer32", strId.c_str());
}

namespace kvcom
{
// The library registered for the class; empty when there is none.
std::string strServerLibrary(const GUID& rclsid)
{
    char szKey[128] = {};
    // The whole key has 23 + 38 + 15 = 76 characters and fits.
    KvGetInprocServerKey(rclsid, szKey, sizeof szKey);
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, szKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return std::string();
    char szPath[MAX_PATH] = {};
    DWORD cb = sizeof szPath;
    DWORD dwType = 0;
    const LONG nResult = RegQueryValueEx(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(szPath), &cb);
    RegCloseKey(hKey);
    if (nResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return std::string();
    // Registry text may be stored without its zero.
    szPath[sizeof szPath - 1] = 0;
    return szPath;
}
} // namespace kvcom

HRESULT CoCreateInstance(const GUID& rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, const GUID& riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if ((dwClsContext & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    const std::string strLibrary = kvcom::strServerLibrary(rclsid);
    if (strLibrary.empty())
        return REGDB_E_CLASSNOTREG;
    // The server stays loaded for the rest of the run, as a library that
    // is never asked whether it can unload.
    HMODULE hModule = LoadLibrary(strLibrary.c_str());
    if (hModule == nullptr)
        return REGDB_E_CLASSNOTREG;
    auto pfnGetClassObject = reinterpret_cast<KvDllGetClassObjectProc>(GetProcAddress(hModule, "DllGetClassObject"));
    if (pfnGetClassObject == nullptr)
        return REGDB_E_CLASSNOTREG;
    IClassFactory* pFactory = nullptr;
    HRESULT hr = pfnGetClassObject(rclsid, IID_IClassFactory, reinterpret_cast<void**>(&pFactory));
    if (FAILED(hr))
        return hr;
    if (pFactory == nullptr)
        return E_FAIL;
    hr = pFactory->CreateInstance(pUnkOuter, riid, ppv);
    // The factory is released whether or not it made the object.
    pFactory->Release();
    // Success without an object becomes a failure, so callers may test the code alone.
    if (SUCCEEDED(hr) && *ppv == nullptr)
        return E_FAIL;
    return hr;
}
