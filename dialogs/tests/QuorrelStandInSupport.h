// The wall-model tool's stand-in server for the tests: its library beside
// the test program, registered for a class while a test needs it.
#pragma once

#include "dialogs/QuorrelTool.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinCom.h"

#include <gtest/gtest.h>

#include <filesystem>

// The stand-in's library as the program names it; empty when it was not built.
inline CString strQuorrelStandInLibrary()
{
    const std::filesystem::path library =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libquorrel_standin.so";
    if (!std::filesystem::exists(library))
        return CString();
    return KvToProgramPath(library.string().c_str()).c_str();
}

// Registers the library as the in-process server of the class, or takes the
// registration away again.
inline void vRegisterQuorrelStandIn(const CString& strLibrary, bool bOn, const GUID& clsid = CLSID_QUORREL_TOOL)
{
    char szKey[128] = {};
    KvGetInprocServerKey(clsid, szKey, sizeof szKey);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, szKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    if (bOn)
        RegSetValueEx(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCTSTR)strLibrary),
                      DWORD(strLibrary.GetLength() + 1));
    else
        RegDeleteValue(hKey, nullptr);
    RegCloseKey(hKey);
}
