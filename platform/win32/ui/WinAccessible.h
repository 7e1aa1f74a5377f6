// The accessibility vocabulary of Win32: a window answers assistive tools
// about itself and its children, a child being named by a variant that
// holds its number from 1 (0, CHILDID_SELF, for the window itself), and
// names are wide strings that the caller frees.
#pragma once

#include "platform/win32/WinGuid.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/WinTypes.h"

struct IDispatch;

typedef unsigned short VARTYPE;
enum : VARTYPE
{
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_DISPATCH = 9,
};

// Only the kinds the accessibility operations pass.
struct VARIANT
{
    VARTYPE vt = VT_EMPTY;
    union
    {
        LONG lVal = 0;
        IDispatch* pdispVal;
    };
};

#define CHILDID_SELF 0L

typedef OLECHAR* BSTR;
// A copy of the zero-terminated text; nullptr for nullptr.
BSTR SysAllocString(const OLECHAR* psz);
void SysFreeString(BSTR bstr);
// The characters of the text, without its zero.
UINT SysStringLen(BSTR bstr);
