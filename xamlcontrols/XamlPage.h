// What every page and control of the component shares: it loads its markup
// once from "ms-appx:///<Class>.xaml", keeps a reference to each named
// element its code uses, and handles only the events its markup connects,
// reaching itself through a weak reference so that an event arriving after
// the page is gone does nothing.
#pragma once

#include "platform/winrt/WinRtActivation.h"
#include "xamlcontrols/XamlModule.h"

#include <functional>
#include <map>
#include <string>

namespace QelBrelXamlControls {

// One counted reference to an element, or none.
class CElementRef
{
public:
    CElementRef() = default;
    explicit CElementRef(IKvXamlElement* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CElementRef(const CElementRef& o) : CElementRef(o.m_p) {}
    CElementRef& operator=(const CElementRef& o)
    {
        Reset(o.m_p);
        return *this;
    }
    ~CElementRef() { Reset(nullptr); }
    void Reset(IKvXamlElement* p)
    {
        if (p)
            p->AddRef();
        if (m_p)
            m_p->Release();
        m_p = p;
    }
    IKvXamlElement* get() const { return m_p; }
    IKvXamlElement* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    IKvXamlElement* m_p = nullptr;
};

class CXamlControl : public IKvXamlElement, public CModuleObject
{
public:
    using Handler = std::function<void(CXamlControl& self, IKvXamlElement* pSender, KvXamlEventArgs& args)>;

protected:
    explicit CXamlControl(KvXamlKind kind) : IKvXamlElement(kind) {}

    // Loads "ms-appx:///<strShortName>.xaml"; an event of the markup whose
    // handler name is not in the table fails the load (E_XAMLPARSEFAILED).
    void vLoadMarkup(const std::wstring& strShortName, const std::map<std::wstring, Handler>& handlers = {});
    // The named element of the markup, which must be of the kind: the
    // platform's invalid-cast error (E_NOINTERFACE) otherwise; null when the
    // markup has no element of that name and bRequired is false.
    IKvXamlElement* pNamed(const std::wstring& strName, KvXamlKind kind, bool bRequired = true);
};

// The handler table entry for a member function of page class T.
template <class T>
CXamlControl::Handler handler(void (T::*pfn)(IKvXamlElement*, KvXamlEventArgs&))
{
    return [pfn](CXamlControl& self, IKvXamlElement* pSender, KvXamlEventArgs& args) {
        (static_cast<T&>(self).*pfn)(pSender, args);
    };
}

} // namespace QelBrelXamlControls
