// Component objects of other programs, in the vocabulary of COM. A class is
// made by the in-process server registered for its class id: the unnamed
// value of the current user's key
// "Software\Classes\CLSID\{class id}\InprocServer32" names the library, which
// exports "DllGetClassObject". Nothing else registers or serves classes
// here, so a class no library is registered for is simply not there.
#pragma once

#include "platform/win32/WinGuid.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/WinTypes.h"

typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// Server contexts a caller allows.
#define CLSCTX_INPROC_SERVER 0x1u
#define CLSCTX_INPROC_HANDLER 0x2u
#define CLSCTX_LOCAL_SERVER 0x4u
#define CLSCTX_REMOTE_SERVER 0x10u
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)

// {00000000-0000-0000-C000-000000000046} and {00000001-0000-0000-C000-000000000046}.
constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The three operations every component object starts with.
struct IUnknown
{
    virtual HRESULT QueryInterface(const GUID& riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

// The four operations of late binding that a dual interface carries before
// its own; the program calls a component's own operations directly, so the
// type and argument records stay opaque here.
struct IDispatch : IUnknown
{
    virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(UINT iTInfo, DWORD lcid, void** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(const GUID& riid, LPOLESTR* rgszNames, UINT cNames, DWORD lcid, LONG* rgDispId) = 0;
    virtual HRESULT Invoke(LONG dispIdMember, const GUID& riid, DWORD lcid, WORD wFlags, void* pDispParams,
                           void* pVarResult, void* pExcepInfo, UINT* puArgErr) = 0;
};

struct IClassFactory : IUnknown
{
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, const GUID& riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;
};

// What a server library exports under "DllGetClassObject".
using KvDllGetClassObjectProc = HRESULT (*)(const GUID& rclsid, const GUID& riid, void** ppv);

// The interface of a new instance of the class, with one reference for the
// caller: REGDB_E_CLASSNOTREG when no in-process server is registered for
// the class or the context does not allow one, the library's or the
// factory's own failure otherwise; E_POINTER without a place for the result.
HRESULT CoCreateInstance(const GUID& rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, const GUID& riid,
                         void** ppv);

// The key under the current user's root that registers the class's server.
// (For the installers and registrations of servers.)
void KvGetInprocServerKey(const GUID& rclsid, char* pszKey, int cchKey);
