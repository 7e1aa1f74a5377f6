// A stand-in of the outside wall-model import tool for the tests: an
// in-process server that answers as a test sets it up and notes the key it
// was given. It serves whatever class a test registers it for; asked for the
// DWG converter's interface it is a DWG converter that notes its calls and
// answers as the test set it up. It links nothing of the program.
#include "dialogs/QuorrelTool.h"
#include "mainframe/DwgConverter.h"

#include <cstring>
#include <string>
#include <vector>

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

// What every object of the stand-in answers before its own operations: one
// interface besides IUnknown, reference counts, no late binding; nLive
// counts the objects not released yet.
template <class I, const GUID& riidOwn>
class CStandInObject : public I
{
public:
    explicit CStandInObject(int& nLive) : m_nLive(nLive) { ++m_nLive; }
    ~CStandInObject() override { --m_nLive; }
    HRESULT QueryInterface(const GUID& riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (!IsEqualGUID(riid, IID_IUnknown) && !IsEqualGUID(riid, riidOwn))
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<I*>(this);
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

private:
    int& m_nLive;
    ULONG m_nRefs = 1;
};

class CTool : public CStandInObject<IQuorrelTool, IID_QUORREL_TOOL>
{
public:
    CTool() : CStandInObject(g_setup.nLive) {}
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
};

// The DWG converter's answers: Open by the call's turn (S_OK past the
// list), SaveAsDxf always the same; the calls noted one a line.
struct CDwgSetup
{
    std::vector<HRESULT> aOpen;
    HRESULT hrSave = S_OK;
    std::string strCalls;
    int nLive = 0;
    size_t nOpened = 0;
};
CDwgSetup g_dwg;

std::string strNarrow(BSTR bstr)
{
    std::string str;
    for (const OLECHAR* p = bstr; p != nullptr && *p != 0; ++p)
        str += char(*p);
    return str;
}

class CDwgConverter : public CStandInObject<IDwgConverter, IID_DWG_CONVERTER>
{
public:
    CDwgConverter() : CStandInObject(g_dwg.nLive) {}
    HRESULT Reset() override
    {
        g_dwg.strCalls += "reset\n";
        return S_OK;
    }
    HRESULT Reserved1() override
    {
        g_dwg.strCalls += "second\n";
        return S_OK;
    }
    HRESULT Reserved2() override
    {
        g_dwg.strCalls += "third\n";
        return S_OK;
    }
    HRESULT Open(BSTR bstrFile) override
    {
        g_dwg.strCalls += "open " + strNarrow(bstrFile) + "\n";
        const size_t n = g_dwg.nOpened++;
        return n < g_dwg.aOpen.size() ? g_dwg.aOpen[n] : S_OK;
    }
    HRESULT SaveAsDxf(BSTR bstrFile) override
    {
        g_dwg.strCalls += "save " + strNarrow(bstrFile) + "\n";
        return g_dwg.hrSave;
    }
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
        if (IsEqualGUID(riid, IID_DWG_CONVERTER))
        {
            auto* pConverter = new CDwgConverter;
            const HRESULT hr = pConverter->QueryInterface(riid, ppv);
            pConverter->Release();
            return hr;
        }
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

// The DWG converter's answers for the next round; its calls so far, and
// the converters not released yet.
extern "C" __attribute__((visibility("default"))) void DwgStandInSetUp(const HRESULT* pOpen, int nOpen, HRESULT hrSave)
{
    g_dwg = CDwgSetup {};
    g_dwg.aOpen.assign(pOpen, pOpen + nOpen);
    g_dwg.hrSave = hrSave;
}
extern "C" __attribute__((visibility("default"))) const char* DwgStandInCalls() { return g_dwg.strCalls.c_str(); }
extern "C" __attribute__((visibility("default"))) int DwgStandInLive() { return g_dwg.nLive; }
