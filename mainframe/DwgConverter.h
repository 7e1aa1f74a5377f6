// The outside component that turns DWG drawings into DXF drawings, as the
// program talks to it: made by its class id and asked through its dual
// interface, whose own operations follow the four of late binding.
#pragma once

#include "platform/win32/ui/WinAccessible.h"
#include "platform/win32/ui/WinCom.h"

// {5B2F9A14-C7E3-4D81-9A06-E4C1B8D27F35}
constexpr GUID CLSID_DWG_CONVERTER = {0x5B2F9A14, 0xC7E3, 0x4D81, {0x9A, 0x06, 0xE4, 0xC1, 0xB8, 0xD2, 0x7F, 0x35}};
// {5B2F9A13-C7E3-4D81-9A06-E4C1B8D27F35}
constexpr GUID IID_DWG_CONVERTER = {0x5B2F9A13, 0xC7E3, 0x4D81, {0x9A, 0x06, 0xE4, 0xC1, 0xB8, 0xD2, 0x7F, 0x35}};

struct IDwgConverter : IDispatch
{
    // Made ready for the next drawing; asked before each one.
    virtual HRESULT Reset() = 0;
    // The second and third operations are the component's own business.
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT Reserved2() = 0;
    // S_OK when the drawing is open; another success code opened nothing.
    virtual HRESULT Open(BSTR bstrFile) = 0;
    // The open drawing saved as a DXF drawing under the name given.
    virtual HRESULT SaveAsDxf(BSTR bstrFile) = 0;
};
