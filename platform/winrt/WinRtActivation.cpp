#include "platform/winrt/WinRtActivation.h"

#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace kvActivation {

struct Registry
{
    std::mutex mutex;
    std::map<std::wstring, KvActivationFactory> factories;
};

Registry& rRegistry()
{
    static Registry s_registry;
    return s_registry;
}

} // namespace kvActivation

IKvXamlElement::~IKvXamlElement()
{
    DestroyView();
    for (IKvXamlElement* pChild : m_children) {
        pChild->m_pParent = nullptr;
        pChild->Release();
    }
}

ULONG IKvXamlElement::AddRef() { return ++m_nRefs; }

ULONG IKvXamlElement::Release()
{
    const ULONG nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return nRefs;
}

IKvXamlElement* IKvXamlElement::FindName(const std::wstring& strName)
{
    if (!strName.empty() && strName == m_strName)
        return this;
    for (IKvXamlElement* pChild : m_children)
        if (IKvXamlElement* pFound = pChild->FindName(strName))
            return pFound;
    return nullptr;
}

void IKvXamlElement::AddChild(IKvXamlElement* pChild)
{
    if (!pChild || pChild == this)
        return;
    pChild->AddRef();
    pChild->m_pParent = this;
    m_children.push_back(pChild);
}

void IKvXamlElement::RaiseClick()
{
    // Handlers may end the dialog that owns the page; the element stays
    // alive until the event has gone all the way up.
    AddRef();
    for (IKvXamlElement* p = this; p; p = p->m_pParent) {
        const std::vector<ClickHandler> handlers = p->m_clickHandlers;
        for (const ClickHandler& fn : handlers)
            fn(this);
    }
    Release();
}

bool IKvXamlElement::RaiseKeyDown(UINT nVirtualKey)
{
    const std::vector<KeyDownHandler> handlers = m_keyHandlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if ((*it)(nVirtualKey))
            return true;
    return false;
}

HWND IKvXamlElement::CreateView(HWND, const RECT&) { return m_hView; }

void IKvXamlElement::DestroyView()
{
    if (m_hView && IsWindow(m_hView))
        DestroyWindow(m_hView);
    m_hView = nullptr;
}

bool IKvXamlElement::HasFocus() const
{
    if (!m_hView)
        return false;
    for (HWND h = GetFocus(); h; h = GetParent(h))
        if (h == m_hView)
            return true;
    return false;
}

bool KvRegisterActivatableClass(const std::wstring& strClassName, KvActivationFactory fnFactory)
{
    if (strClassName.empty() || !fnFactory)
        return false;
    kvActivation::Registry& r = kvActivation::rRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.factories.emplace(strClassName, std::move(fnFactory)).second;
}

bool KvUnregisterActivatableClass(const std::wstring& strClassName)
{
    kvActivation::Registry& r = kvActivation::rRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.factories.erase(strClassName) > 0;
}

bool KvIsClassRegistered(const std::wstring& strClassName)
{
    kvActivation::Registry& r = kvActivation::rRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.factories.count(strClassName) > 0;
}

IKvXamlElement* KvActivateInstance(const std::wstring& strClassName)
{
    KvActivationFactory fnFactory;
    {
        kvActivation::Registry& r = kvActivation::rRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.factories.find(strClassName);
        if (it == r.factories.end())
            return nullptr;
        fnFactory = it->second;
    }
    return fnFactory();
}
