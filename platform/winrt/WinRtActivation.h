// Activation of component classes by name, in the vocabulary of the Windows
// runtime: a component registers a factory under its class name and the
// program activates instances by that name. The instances here are XAML
// elements: a page is an element whose named children can be found, whose
// clicks and key presses reach handlers, and which shows itself as a child
// window of its host.
#pragma once

#include "platform/win32/WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MSG;

class IKvXamlElement
{
public:
    virtual ~IKvXamlElement();

    // Reference counting as the runtime's objects do it; the last Release
    // deletes the element.
    ULONG AddRef();
    ULONG Release();

    const std::wstring& GetName() const { return m_strName; }
    void SetName(const std::wstring& strName) { m_strName = strName; }

    // A child of this element (or this element) by its name, or null.
    virtual IKvXamlElement* FindName(const std::wstring& strName);
    void AddChild(IKvXamlElement* pChild);

    // Routed events: a click bubbles from the element to its parents; a key
    // press goes to the element's handlers, the last registered first, until
    // one marks it handled.
    using ClickHandler = std::function<void(IKvXamlElement* pSender)>;
    using KeyDownHandler = std::function<bool(UINT nVirtualKey)>;
    void AddClickHandler(ClickHandler fnHandler) { m_clickHandlers.push_back(std::move(fnHandler)); }
    void AddKeyDownHandler(KeyDownHandler fnHandler) { m_keyHandlers.push_back(std::move(fnHandler)); }
    void RaiseClick();
    bool RaiseKeyDown(UINT nVirtualKey);

    // The size the element asks for, in pixels.
    virtual SIZE GetDesiredSize() const { return SIZE {0, 0}; }
    // The element's window as a child of the host window, covering the
    // rectangle; null when it cannot show itself. A second call while the
    // view exists returns it unchanged.
    virtual HWND CreateView(HWND hParent, const RECT& rc);
    virtual void DestroyView();
    HWND GetView() const { return m_hView; }
    // True when the keyboard focus is in the element's view.
    bool HasFocus() const;

protected:
    IKvXamlElement* m_pParent = nullptr;
    HWND m_hView = nullptr;

private:
    ULONG m_nRefs = 1;
    std::wstring m_strName;
    std::vector<IKvXamlElement*> m_children;  // one reference each
    std::vector<ClickHandler> m_clickHandlers;
    std::vector<KeyDownHandler> m_keyHandlers;
};

using KvActivationFactory = std::function<IKvXamlElement*()>;

// False when the name is empty or already registered.
bool KvRegisterActivatableClass(const std::wstring& strClassName, KvActivationFactory fnFactory);
bool KvUnregisterActivatableClass(const std::wstring& strClassName);
bool KvIsClassRegistered(const std::wstring& strClassName);
// A new instance with one reference for the caller, or null when no
// component offers the class.
IKvXamlElement* KvActivateInstance(const std::wstring& strClassName);
