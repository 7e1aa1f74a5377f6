#include "platform/winrt/WinRtActivation.h"

#include "platform/win32/WinOle.h"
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

KvEventToken g_nNextClickToken = 0;

// Each kind's base kind; the first kinds have none above them.
KvXamlKind baseKind(KvXamlKind kind)
{
    using K = KvXamlKind;
    switch (kind) {
    case K::UIElement: return K::UIElement;
    case K::FrameworkElement: return K::UIElement;
    case K::Panel: return K::FrameworkElement;
    case K::StackPanel: return K::Panel;
    case K::Grid: return K::Panel;
    case K::TextBlock: return K::FrameworkElement;
    case K::Control: return K::FrameworkElement;
    case K::TextBox: return K::Control;
    case K::UserControl: return K::Control;
    case K::ContentControl: return K::Control;
    case K::ScrollViewer: return K::ContentControl;
    case K::ButtonBase: return K::ContentControl;
    case K::Button: return K::ButtonBase;
    case K::ToggleButton: return K::ButtonBase;
    case K::CheckBox: return K::ToggleButton;
    case K::RadioButton: return K::ToggleButton;
    case K::SplitButton: return K::ContentControl;
    case K::ContentDialog: return K::ContentControl;
    case K::ItemsControl: return K::Control;
    case K::ComboBox: return K::ItemsControl;
    case K::ListView: return K::ItemsControl;
    case K::GridView: return K::ItemsControl;
    case K::MenuBar: return K::Control;
    case K::MenuBarItem: return K::Control;
    case K::MenuFlyoutItemBase: return K::Control;
    case K::MenuFlyoutItem: return K::MenuFlyoutItemBase;
    case K::ToggleMenuFlyoutItem: return K::MenuFlyoutItem;
    case K::MenuFlyoutSubItem: return K::MenuFlyoutItemBase;
    case K::MenuFlyoutSeparator: return K::MenuFlyoutItemBase;
    case K::FlyoutBase: return K::FlyoutBase;
    case K::Flyout: return K::FlyoutBase;
    case K::MenuFlyout: return K::FlyoutBase;
    }
    return K::UIElement;
}

} // namespace kvActivation

IKvXamlElement::~IKvXamlElement()
{
    DestroyView();
    for (IKvXamlElement* pChild : m_children)
        vDisown(pChild);
    for (IKvXamlElement* pItem : m_items)
        vDisown(pItem);
    vDisown(m_pContent);
    vDisown(m_pFlyout);
}

bool IKvXamlElement::IsKindOf(KvXamlKind kind) const
{
    for (KvXamlKind k = m_kind;; k = kvActivation::baseKind(k)) {
        if (k == kind)
            return true;
        if (kvActivation::baseKind(k) == k)
            return false;
    }
}

void IKvXamlElement::vAdopt(IKvXamlElement* pChild)
{
    pChild->AddRef();
    pChild->m_pParent = this;
}

void IKvXamlElement::vDisown(IKvXamlElement* pChild)
{
    if (!pChild)
        return;
    if (pChild->m_pParent == this)
        pChild->m_pParent = nullptr;
    pChild->Release();
}

void IKvXamlElement::SetContent(IKvXamlElement* pContent)
{
    if (pContent == m_pContent || pContent == this)
        return;
    if (pContent)
        vAdopt(pContent);
    IKvXamlElement* pOld = m_pContent;
    m_pContent = pContent;
    vDisown(pOld);
}

void IKvXamlElement::AddItem(IKvXamlElement* pItem)
{
    if (!pItem || pItem == this)
        return;
    vAdopt(pItem);
    m_items.push_back(pItem);
}

void IKvXamlElement::SetFlyout(IKvXamlElement* pFlyout)
{
    if (pFlyout == m_pFlyout || pFlyout == this)
        return;
    if (pFlyout)
        vAdopt(pFlyout);
    IKvXamlElement* pOld = m_pFlyout;
    m_pFlyout = pFlyout;
    vDisown(pOld);
}

int IKvXamlElement::GetVisualChildCount() const
{
    const bool bShowsContent = m_pContent && (IsKindOf(KvXamlKind::ContentControl) || IsKindOf(KvXamlKind::UserControl));
    return int(m_children.size()) + (bShowsContent ? 1 : 0);
}

IKvXamlElement* IKvXamlElement::GetVisualChild(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetVisualChildCount())
        return nullptr;
    return size_t(nIndex) < m_children.size() ? m_children[size_t(nIndex)] : m_pContent;
}

std::shared_ptr<KvXamlRoot> IKvXamlElement::GetXamlRoot() const
{
    for (const IKvXamlElement* p = this; p; p = p->m_pParent)
        if (p->m_pXamlRoot)
            return p->m_pXamlRoot;
    return nullptr;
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
    for (IKvXamlElement* pItem : m_items)
        if (IKvXamlElement* pFound = pItem->FindName(strName))
            return pFound;
    for (IKvXamlElement* pOther : {m_pContent, m_pFlyout})
        if (IKvXamlElement* pFound = pOther ? pOther->FindName(strName) : nullptr)
            return pFound;
    return nullptr;
}

void IKvXamlElement::AddChild(IKvXamlElement* pChild)
{
    if (!pChild || pChild == this)
        return;
    vAdopt(pChild);
    m_children.push_back(pChild);
}

KvEventToken IKvXamlElement::AddClickHandler(ClickHandler fnHandler)
{
    const KvEventToken token = ++kvActivation::g_nNextClickToken;
    m_clickHandlers.emplace_back(token, std::move(fnHandler));
    return token;
}

void IKvXamlElement::RemoveClickHandler(KvEventToken token)
{
    std::erase_if(m_clickHandlers, [token](const auto& entry) { return entry.first == token; });
}

void IKvXamlElement::RaiseClick()
{
    // Handlers may end the dialog that owns the page; the element stays
    // alive until the event has gone all the way up.
    AddRef();
    for (IKvXamlElement* p = this; p; p = p->m_pParent) {
        const auto handlers = p->m_clickHandlers;
        for (const auto& entry : handlers)
            entry.second(this);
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

bool IKvXamlElement::HasFocus() const { return KvIsFocusWithin(m_hView); }

bool KvIsFocusWithin(HWND hWnd)
{
    if (!hWnd)
        return false;
    for (HWND h = GetFocus(); h; h = GetParent(h))
        if (h == hWnd)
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
    IKvXamlElement* pInstance = nullptr;
    return SUCCEEDED(KvActivateInstance(strClassName, &pInstance)) ? pInstance : nullptr;
}

HRESULT KvActivateInstance(const std::wstring& strClassName, IKvXamlElement** ppInstance)
{
    if (!ppInstance)
        return E_POINTER;
    *ppInstance = nullptr;
    if (const HRESULT hr = KvCheckApartment(); FAILED(hr))
        return hr;
    KvActivationFactory fnFactory;
    {
        kvActivation::Registry& r = kvActivation::rRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.factories.find(strClassName);
        if (it == r.factories.end())
            return REGDB_E_CLASSNOTREG;
        fnFactory = it->second;
    }
    *ppInstance = fnFactory();
    return *ppInstance ? S_OK : E_FAIL;
}
