// The outside wall-model import tool as the program talks to it: a component
// object of another program, made by its class id and asked through its dual
// interface. Its own operations follow the four of late binding.
#pragma once

#include "platform/win32/ui/WinCom.h"

// {7A41C2D9-3E58-4B0F-9C16-52D8E0A4B1F3}
constexpr GUID CLSID_QUORREL_TOOL = {0x7A41C2D9, 0x3E58, 0x4B0F, {0x9C, 0x16, 0x52, 0xD8, 0xE0, 0xA4, 0xB1, 0xF3}};
// {C93E7F20-81B4-4D6A-A5E2-0F7B3C9D4E61}
constexpr GUID IID_QUORREL_TOOL = {0xC93E7F20, 0x81B4, 0x4D6A, {0xA5, 0xE2, 0x0F, 0x7B, 0x3C, 0x9D, 0x4E, 0x61}};

struct IQuorrelTool : IDispatch
{
    // Ready to work on this machine.
    virtual HRESULT get_Available(VARIANT_BOOL* pbAvailable) = 0;
    // The key the program identifies itself with.
    virtual HRESULT put_Key(LPCSTR pszKey) = 0;
    virtual HRESULT CanImport(LPCSTR pszKey, VARIANT_BOOL* pbCan) = 0;
    // -1 in *pnResult when a model was exported: its file's path is then in
    // the buffer (cchPath characters with the terminating zero).
    virtual HRESULT Import(LONG* pnResult, LPSTR pszPath, DWORD cchPath) = 0;
};

// A new instance of the tool with one reference for the caller, any server
// context allowed; none when the tool is not there.
IQuorrelTool* pCreateQuorrelTool();
