// A stand-in of the outside wall-model import tool for the tests: an
// in-process server that answers as a test sets it up and notes the key it
// was given. It serves whatever class a test registers it for (the DWG
// converter's too, which the program only makes). It links nothing of the
// program.
#include "dialogs/QuorrelTool.h"

#include <cstring>
#include <string>

namespace
{
struct CSetup
{
    VARIANT_BOOL bAvailable = VARIANT_TRUE;
    VARIANT_BOOL bCan = VARIANT_TRUE;
    LONG nResult = -1;
    std::string strPath;
    HRESULT hrImport = S_OK;
    std::string strKeyGiven;
    std::string strKeyAsked;
    int nImports = 0;
    int nLive = 0;
};
CSetup g_setup;

class CTool : public IQuorrelTool
{
public:
    CTool() { ++g_setup.nLive; }
    ~CTool() override { --g_setup.nLive; }
    HRESULT QueryInterface(const GUID& riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_QUORREL_TOOL))
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IQuorrelTool*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT GetTypeInfoCount(UINT* pn) override
    {
        if (pn != nullptr)
            *pn = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, DWORD, void**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const GUID&, LPOLESTR*, UINT, DWORD, LONG*) override { return E_NOTIMPL; }
    HRESULT Invoke(LONG, const GUID&, DWORD, WORD, void*, void*, void*, UINT*) override { return E_NOTIMPL; }
    HRESULT get_Available(VARIANT_BOOL* pb) override
    {
        *pb = g_setup.bAvailable;
        return S_OK;
    }
    HRESULT put_Key(LPCSTR pszKey) override
    {
        g_setup.strKeyGiven = pszKey != nullptr ? pszKey : "";
        return S_OK;
    }
    HRESULT CanImport(LPCSTR pszKey, VARIANT_BOOL* pb) override
    {
        g_setup.strKeyAsked = pszKey != nullptr ? pszKey : "";
        *pb = g_setup.bCan;
        return S_OK;
    }
    HRESULT Import(LONG* pnResult, LPSTR pszPath, DWORD cchPath) override
    {
        ++g_setup.nImports;
        if (FAILED(g_setup.hrImport))
            return g_setup.hrImport;
        *pnResult = g_setup.nResult;
        if (cchPath > 0)
        {
            std::strncpy(pszPath, g_setup.strPath.c_str(), cchPath - 1);
            pszPath[cchPath - 1] = 0;
        }
        return S_OK;
    }

private:
    ULONG m_nRefs = 1;
};

class CFactory : public IClassFactory
{
public:
    HRESULT QueryInterface(const GUID& riid, void** ppv) override
    {
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, IID_IClassFactory))
            return E_NOINTERFACE;
        *ppv = this;
        return S_OK;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* pOuter, const GUID& riid, void** ppv) override
    {
        if (pOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        auto* pTool = new CTool;
        const HRESULT hr = pTool->QueryInterface(riid, ppv);
        pTool->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};
CFactory g_factory;
} // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const GUID&, const GUID& riid, void** ppv)
{
    return g_factory.QueryInterface(riid, ppv);
}

// The test's side: how the next calls answer, and what the tool was told.
extern "C" __attribute__((visibility("default"))) void QuorrelStandInSetUp(VARIANT_BOOL bAvailable, VARIANT_BOOL bCan,
                                                                           LONG nResult, const char* pszPath,
                                                                           HRESULT hrImport)
{
    g_setup = CSetup {};
    g_setup.bAvailable = bAvailable;
    g_setup.bCan = bCan;
    g_setup.nResult = nResult;
    g_setup.strPath = pszPath != nullptr ? pszPath : "";
    g_setup.hrImport = hrImport;
}

extern "C" __attribute__((visibility("default"))) const char* QuorrelStandInKeyGiven() { return g_setup.strKeyGiven.c_str(); }
extern "C" __attribute__((visibility("default"))) const char* QuorrelStandInKeyAsked() { return g_setup.strKeyAsked.c_str(); }
extern "C" __attribute__((visibility("default"))) int QuorrelStandInImports() { return g_setup.nImports; }
// Instances not released yet.
extern "C" __attribute__((visibility("default"))) int QuorrelStandInLive() { return g_setup.nLive; }
