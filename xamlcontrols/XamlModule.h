// The library's own bookkeeping: every object it creates counts towards the
// module object count that decides whether the library may be unloaded, and
// every class it serves has a factory made per request.
#pragma once

#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtActivation.h"

#include <atomic>
#include <functional>
#include <string>

namespace QelBrelXamlControls {

// Counts itself in the module object count while it lives.
class CModuleObject
{
public:
    CModuleObject();
    CModuleObject(const CModuleObject&);
    ~CModuleObject();
    static long nObjectCount();
};

// A class's factory: the parameterless activation makes an instance.
class CClassFactory : public IKvActivationFactory, public CModuleObject
{
public:
    using Creator = std::function<IKvXamlElement*()>;
    explicit CClassFactory(Creator fnCreate) : m_fnCreate(std::move(fnCreate)) {}
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT ActivateInstance(IKvXamlElement** ppInstance) override;

protected:
    ~CClassFactory() override = default;

private:
    std::atomic<ULONG> m_nRefs {1};
    Creator m_fnCreate;
};

// Runs a runtime-class operation so that no exception leaves it: a failure
// becomes its result code.
HRESULT hrGuard(const std::function<void()>& fnWork);

// The factory of a platform class, obtained by its name on first use and
// kept until the library may be unloaded; the caller gets no reference of
// its own. Raises CKvHResultError when the platform lacks the class.
IKvActivationFactory* pGetPlatformFactory(const std::wstring& strClassName);

// The component's strings, read through its application object's statics
// as any user of the class reads them.
std::wstring strGetAppString(const std::wstring& strKey);

// The full names of the classes the library serves, in table order.
const std::vector<std::wstring>& aServedClassNames();

} // namespace QelBrelXamlControls

// The library's exports.
extern "C" {
HRESULT DllGetActivationFactory(const wchar_t* pszClassName, IKvActivationFactory** ppFactory);
HRESULT DllCanUnloadNow();
BOOL VSDesignerDllMain(HINSTANCE hInstance, DWORD nReason, LPVOID pReserved);
BOOL DllMain(HINSTANCE hInstance, DWORD nReason, LPVOID pReserved);
}
