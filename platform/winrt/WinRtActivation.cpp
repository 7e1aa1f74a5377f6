/*
 * Implements a reference-counted XAML element tree and the activation of its classes by name.
 * KvActivateInstance asks the in-process registry first and then a library named after the class's
 * namespace. Elements keep most properties in a name/value list: the typed setters read the old
 * value, store the new one through SetValue, which notifies the view, and raise an event only on a
 * real change. Parents hold one reference on each child, item, content and flyout, while parent
 * pointers and the program-wide focus pointer hold none. Events run on copied handler lists, so
 * handlers may add or remove handlers while one is being raised.
 */
#include "platform/winrt/WinRtActivation.h"

#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"

#include "platform/win32/ui/WinResource.h"
#include "platform/winrt/NumberFormatting.h"
#include "platform/winrt/WinRtDispatcher.h"
#include "platform/winrt/WinRtXamlView_p.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <mutex>
#include <stdexcept>

namespace kvActivation {

// The mutex guards the map; callers lock it for the lookup only and run factories after letting
// go.
struct Registry
{
    std::mutex mutex;
    std::map<std::wstring, KvActivationFactory> factories;
};

// Built on the first call, so a registration made during static initialisation finds the map
// ready.
Registry& rRegistry()
{
    static Registry s_registry;
    return s_registry;
}

// Incremented before use, so the first token is 1. Click tokens and event tokens come from
// separate counters and can have equal numbers.
KvEventToken g_nNextClickToken = 0;

// Each kind's base kind; the first kinds have none above them.
KvXamlKind baseKind(KvXamlKind kind)
{
    using K = KvXamlKind;
    // UIElement, FlyoutBase and Object return themselves, and IsKindOf stops its climb at that
    // fixed point. A new kind needs a case here, and a case must never lead back to a kind below
    // it, or the climb would not end.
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
    case K::Object: return K::Object;
    case K::Page: return K::UserControl;
    case K::Frame: return K::ContentControl;
    case K::Pivot: return K::ItemsControl;
    case K::PivotItem: return K::ContentControl;
    case K::ToggleSwitch: return K::Control;
    case K::TabView: return K::Control;
    case K::TabViewItem: return K::ListViewItem;
    case K::NumberBox: return K::Control;
    case K::NavigationView: return K::ContentControl;
    case K::NavigationViewItem: return K::ListViewItem;
    case K::TeachingTip: return K::ContentControl;
    case K::Image: return K::FrameworkElement;
    case K::Border: return K::FrameworkElement;
    case K::AppBarButton: return K::Button;
    case K::AppBarToggleButton: return K::ToggleButton;
    case K::ListViewItem: return K::ContentControl;
    case K::ComboBoxItem: return K::ContentControl;
    case K::Slider: return K::Control;
    case K::RelativePanel: return K::Panel;
    case K::Canvas: return K::Panel;
    case K::Rectangle: return K::FrameworkElement;
    case K::ImageSource: return K::Object;
    case K::BitmapImage: return K::ImageSource;
    case K::ColorPicker: return K::Control;
    case K::FontIcon: return K::FrameworkElement;
    // Being a Border makes a Viewbox count its content as a visual child.
    case K::Viewbox: return K::Border;
    case K::SymbolIcon: return K::FrameworkElement;
    case K::Line: return K::FrameworkElement;
    }
    // A kind without a case is treated as standing directly below UIElement.
    return K::UIElement;
}

// Holds no reference. The element's destructor clears it, so it does not outlive the element it
// names.
IKvXamlElement* g_pFocusedElement = nullptr;
KvEventToken g_nNextEventToken = 0;

// GetValue returns a reference, so an unset property needs an object that lives as long as the
// program.
const KvXamlValue& emptyValue()
{
    static const KvXamlValue s_empty;
    return s_empty;
}

// Parents come before their children. The child count is read again on each pass because a handler
// may change the tree.
void vRaiseLoadedTree(IKvXamlElement* p)
{
    p->RaiseEvent(L"Loading");
    p->RaiseEvent(L"Loaded");
    for (int i = 0; i < p->GetVisualChildCount(); ++i)
        if (IKvXamlElement* pChild = p->GetVisualChild(i))
            vRaiseLoadedTree(pChild);
}

// The platform's own error info, per thread.
struct ErrorInfo
{
    HRESULT hr = S_OK;
    std::wstring strMessage;
};
// Each thread sees only the error it originated itself; a later error overwrites the earlier one.
thread_local ErrorInfo t_errorInfo;

// An entry with null members records a failed lookup, so the same library is not tried again for
// every class of that namespace.
struct LibraryEntry
{
    HMODULE hModule = nullptr;
    KvGetActivationFactoryProc pfnGetFactory = nullptr;
};

// Guards the map below, which is keyed by namespace and not by class name.
std::mutex g_libraryMutex;
std::map<std::wstring, LibraryEntry>& rLibraries()
{
    static std::map<std::wstring, LibraryEntry> s_libraries;
    return s_libraries;
}

} // namespace kvActivation

void KvOriginateError(HRESULT hr, const std::wstring& strMessage)
{
    kvActivation::t_errorInfo.hr = hr;
    kvActivation::t_errorInfo.strMessage = strMessage;
}

std::wstring KvGetErrorMessage() { return kvActivation::t_errorInfo.strMessage; }
HRESULT KvGetErrorCode() { return kvActivation::t_errorInfo.hr; }

// The platform's own classes that are reached through a factory (their
// statics); defined beside each class.
IKvActivationFactory* KvGetResourceLoaderFactory();

// On success the caller gets a factory to release, as KvActivateInstance does. The platform's own
// classes are matched by full name before any library is considered.
HRESULT KvGetActivationFactory(const std::wstring& strClassName, IKvActivationFactory** ppFactory)
{
    if (!ppFactory)
        return E_POINTER;
    *ppFactory = nullptr;
    static const std::pair<const wchar_t*, IKvActivationFactory* (*)()> s_platformClasses[] = {
        {L"Windows.ApplicationModel.Resources.ResourceLoader", &KvGetResourceLoaderFactory},
    };
    for (const auto& [pszName, pfnFactory] : s_platformClasses)
        if (strClassName == pszName) {
            *ppFactory = pfnFactory();
            return S_OK;
        }
    // The namespace is everything before the last dot: "A.B.C" looks in "A.B.dll". A name with no
    // dot, or with its only dot in front, has no namespace to look in.
    const size_t nDot = strClassName.rfind(L'.');
    if (nDot == std::wstring::npos || nDot == 0)
        return REGDB_E_CLASSNOTREG;
    const std::wstring strNamespace = strClassName.substr(0, nDot);
    KvGetActivationFactoryProc pfn = nullptr;
    {
        std::lock_guard<std::mutex> lock(kvActivation::g_libraryMutex);
        auto it = kvActivation::rLibraries().find(strNamespace);
        if (it == kvActivation::rLibraries().end()) {
            // Library names are plain ASCII; anything else names no library.
            std::string strLibrary;
            for (wchar_t c : strNamespace) {
                // Spaces, control characters and path separators are refused, so the namespace can
                // only form a bare file name. Nothing is stored for a refused name.
                if (c <= 0x20 || c >= 0x7F || c == L'/' || c == L'\\')
                    return REGDB_E_CLASSNOTREG;
                strLibrary += char(c);
            }
            kvActivation::LibraryEntry entry;
            entry.hModule = LoadLibrary((strLibrary + ".dll").c_str());
            if (entry.hModule)
                entry.pfnGetFactory = reinterpret_cast<KvGetActivationFactoryProc>(GetProcAddress(entry.hModule, "DllGetActivationFactory"));
            // Stored even when the load or the export lookup failed, which makes the failure final
            // for the life of the process.
            it = kvActivation::rLibraries().emplace(strNamespace, entry).first;
        }
        // Copied out so that the call below runs without the lock; a library that asks for another
        // factory meanwhile would otherwise block on this non-recursive mutex.
        pfn = it->second.pfnGetFactory;
    }
    if (!pfn)
        return REGDB_E_CLASSNOTREG;
    const HRESULT hr = pfn(strClassName.c_str(), ppFactory);
    // Callers get one code for an unknown class, whether the library is absent or does not offer
    // the class.
    if (hr == CLASS_E_CLASSNOTAVAILABLE)
        return REGDB_E_CLASSNOTREG;
    // KvActivateInstance calls through the pointer after a success without testing it, so success
    // without a factory becomes a failure.
    if (SUCCEEDED(hr) && !*ppFactory)
        return E_FAIL;
    return hr;
}

// The token leads to a cell that the element's destructor sets to null. A live result carries an
// added reference that the caller must release.
IKvXamlElement* IKvXamlElement::WeakRef::Resolve() const
{
    const std::shared_ptr<IKvXamlElement*> p = m_token.lock();
    if (!p || !*p)
        return nullptr;
    (*p)->AddRef();
    return *p;
}

// The same function added twice is stored twice and called twice, in the order of adding; the
// token tells the entries apart.
KvEventToken IKvXamlElement::AddHandler(const std::wstring& strEvent, EventHandler fnHandler)
{
    const KvEventToken token = ++kvActivation::g_nNextEventToken;
    m_handlers.emplace_back(strEvent, std::make_pair(token, std::move(fnHandler)));
    return token;
}

// Both the name and the token must match; an unknown pair changes nothing.
void IKvXamlElement::RemoveHandler(const std::wstring& strEvent, KvEventToken token)
{
    std::erase_if(m_handlers, [&](const auto& e) { return e.first == strEvent && e.second.first == token; });
}

void IKvXamlElement::RaiseEvent(const std::wstring& strEvent, KvXamlEventArgs& args)
{
    // The copy fixes who is called: a handler removed by an earlier one still runs this time, and
    // one added now waits for the next raise.
    std::vector<EventHandler> handlers;
    for (const auto& e : m_handlers)
        if (e.first == strEvent)
            handlers.push_back(e.second.second);
    if (handlers.empty())
        return;
    // A handler may release the last outside reference to its element.
    AddRef();
    // All handlers share one args object, so a later handler sees what an earlier one wrote into
    // it.
    for (const EventHandler& fn : handlers)
        fn(this, args);
    Release();
}

void IKvXamlElement::RaiseEvent(const std::wstring& strEvent)
{
    KvXamlEventArgs args;
    RaiseEvent(strEvent, args);
}

size_t IKvXamlElement::nHandlerCount(const std::wstring& strEvent) const
{
    return size_t(std::count_if(m_handlers.begin(), m_handlers.end(), [&](const auto& e) { return e.first == strEvent; }));
}

// The reference can point into m_values, so don't hold it across a SetValue, which may overwrite
// the value or grow the list.
const KvXamlValue& IKvXamlElement::GetValue(const std::wstring& strProperty) const
{
    for (const auto& e : m_values)
        if (e.first == strProperty)
            return e.second;
    return kvActivation::emptyValue();
}

// A property explicitly set to the empty alternative counts as unset.
bool IKvXamlElement::HasValue(const std::wstring& strProperty) const
{
    return !std::holds_alternative<std::monostate>(GetValue(strProperty));
}

// Notifies the view even when the value is the same and raises no event itself; change events are
// the business of the typed setters.
void IKvXamlElement::SetValue(const std::wstring& strProperty, KvXamlValue value)
{
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& e) { return e.first == strProperty; });
    if (it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace_back(strProperty, std::move(value));
    kvXamlView::vPropertyChanged(this, strProperty);
}

std::wstring IKvXamlElement::GetText() const
{
    const std::wstring* p = std::get_if<std::wstring>(&GetValue(L"Text"));
    return p ? *p : std::wstring();
}

void IKvXamlElement::SetText(const std::wstring& strText)
{
    // Compared before the store, since GetText reads the same property that SetValue overwrites.
    const bool bChanged = GetText() != strText;
    SetValue(L"Text", strText);
    // Keeps the selection within the text: a selection of 10 shrinks to 3 when the text becomes
    // "abc".
    if (m_nSelectionLength > strText.size())
        m_nSelectionLength = strText.size();
    if (bChanged && IsKindOf(KvXamlKind::TextBox))
        RaiseEvent(L"TextChanged");
}

std::wstring IKvXamlElement::GetHeader() const
{
    const std::wstring* p = std::get_if<std::wstring>(&GetValue(L"Header"));
    return p ? *p : std::wstring();
}

// Only the exact text "Collapsed" hides the element; an unset property means visible. Ancestors
// are not consulted.
KvVisibility IKvXamlElement::GetVisibility() const
{
    const std::wstring* p = std::get_if<std::wstring>(&GetValue(L"Visibility"));
    return p && *p == L"Collapsed" ? KvVisibility::Collapsed : KvVisibility::Visible;
}

void IKvXamlElement::SetVisibility(KvVisibility visibility)
{
    SetValue(L"Visibility", std::wstring(visibility == KvVisibility::Collapsed ? L"Collapsed" : L"Visible"));
    if (visibility == KvVisibility::Collapsed && kvActivation::g_pFocusedElement == this) {
        // Cleared before the event, so a LostFocus handler already finds no focused element.
        kvActivation::g_pFocusedElement = nullptr;
        RaiseEvent(L"LostFocus");
    }
}

// Enabled unless told otherwise: an unset property, or text other than the two spellings of false,
// gives true.
bool IKvXamlElement::GetIsEnabled() const
{
    const KvXamlValue& v = GetValue(L"IsEnabled");
    if (const bool* p = std::get_if<bool>(&v))
        return *p;
    if (const std::wstring* p = std::get_if<std::wstring>(&v))
        return *p != L"False" && *p != L"false";
    return true;
}

void IKvXamlElement::SetIsEnabled(bool bEnabled) { SetValue(L"IsEnabled", bEnabled); }

namespace kvActivation {
// Anything that is not clearly true or false gives no value, which is how "Indeterminate" is read
// back as the third state.
std::optional<bool> optBool(const KvXamlValue& v)
{
    if (const bool* p = std::get_if<bool>(&v))
        return *p;
    if (const std::wstring* p = std::get_if<std::wstring>(&v)) {
        if (*p == L"True" || *p == L"true")
            return true;
        if (*p == L"False" || *p == L"false")
            return false;
    }
    return std::nullopt;
}
} // namespace kvActivation

std::optional<bool> IKvXamlElement::GetIsChecked() const
{
    // Never set means unchecked; only a stored value that is not a boolean means indeterminate.
    if (!HasValue(L"IsChecked"))
        return false;
    return kvActivation::optBool(GetValue(L"IsChecked"));
}

// The state is stored before any event, so handlers read the new one. Setting the same state again
// stores it but raises nothing.
void IKvXamlElement::SetIsChecked(std::optional<bool> checked)
{
    const std::optional<bool> old = GetIsChecked();
    SetValue(L"IsChecked", checked ? KvXamlValue(*checked) : KvXamlValue(std::wstring(L"Indeterminate")));
    if (old == checked)
        return;
    // The partners are cleared first, so their Unchecked events come before this button's Checked.
    // Clearing passes false and therefore does not start another round.
    if (checked == true && IsKindOf(KvXamlKind::RadioButton))
        vUncheckGroupPartners();
    RaiseEvent(!checked ? L"Indeterminate" : *checked ? L"Checked" : L"Unchecked");
}

namespace {
std::wstring strGroupName(const IKvXamlElement* p)
{
    const std::wstring* ps = std::get_if<std::wstring>(&p->GetValue(L"GroupName"));
    return ps ? *ps : std::wstring();
}

// Depth first over the visual children, so it reaches a pivot's items and shown content, but no
// flyout.
void vCollectRadioButtons(IKvXamlElement* p, std::vector<IKvXamlElement*>& out)
{
    if (p->IsKindOf(KvXamlKind::RadioButton))
        out.push_back(p);
    for (int i = 0, n = p->GetVisualChildCount(); i < n; ++i)
        if (IKvXamlElement* q = p->GetVisualChild(i))
            vCollectRadioButtons(q, out);
}
} // namespace

void IKvXamlElement::vUncheckGroupPartners()
{
    // Radio buttons without a group name form a set with the other unnamed
    // ones of their panel; a group name joins the buttons of that name
    // throughout the tree they stand in.
    const std::wstring strGroup = strGroupName(this);
    std::vector<IKvXamlElement*> partners;
    if (strGroup.empty()) {
        if (m_pParent)
            for (IKvXamlElement* q : m_pParent->GetChildren())
                if (q->IsKindOf(KvXamlKind::RadioButton) && strGroupName(q).empty())
                    partners.push_back(q);
    } else {
        // Climbs to the topmost ancestor, because buttons of one name may sit in different panels.
        IKvXamlElement* pTop = this;
        while (pTop->GetParentElement())
            pTop = pTop->GetParentElement();
        std::vector<IKvXamlElement*> all;
        vCollectRadioButtons(pTop, all);
        for (IKvXamlElement* q : all)
            if (strGroupName(q) == strGroup)
                partners.push_back(q);
    }
    for (IKvXamlElement* q : partners)
        if (q != this && q->GetIsChecked() != false)
            q->SetIsChecked(false);
}

bool IKvXamlElement::GetIsOn() const { return kvActivation::optBool(GetValue(L"IsOn")).value_or(false); }

void IKvXamlElement::SetIsOn(bool bOn)
{
    const bool bOld = GetIsOn();
    SetValue(L"IsOn", bOn);
    if (bOld != bOn)
        RaiseEvent(L"Toggled");
}

// -1 means no selection. The stored index is not checked against the item count here, so users of
// it such as GetSelectedItem check it themselves.
int IKvXamlElement::GetSelectedIndex() const
{
    const KvXamlValue& v = GetValue(L"SelectedIndex");
    if (const double* p = std::get_if<double>(&v))
        return int(*p);
    if (const std::wstring* p = std::get_if<std::wstring>(&v))
        return p->empty() ? -1 : std::stoi(*p);
    return -1;
}

void IKvXamlElement::SetSelectedIndex(int nIndex)
{
    // An index outside the list clears the selection: with three items, 3 becomes -1.
    if (nIndex < -1 || nIndex >= int(m_items.size()))
        nIndex = -1;
    const int nOld = GetSelectedIndex();
    SetValue(L"SelectedIndex", double(nIndex));
    if (nOld == nIndex)
        return;
    KvXamlEventArgs args;
    args.nOldIndex = nOld;
    args.nNewIndex = nIndex;
    args.pItem = nIndex >= 0 ? m_items[size_t(nIndex)] : nullptr;
    // The old index may lie past the end of the list, in which case no removed item is reported.
    // The item pointers in the args carry no added reference.
    args.pRemovedItem = nOld >= 0 && size_t(nOld) < m_items.size() ? m_items[size_t(nOld)] : nullptr;
    RaiseEvent(L"SelectionChanged", args);
}

IKvXamlElement* IKvXamlElement::GetSelectedItem() const
{
    const int i = GetSelectedIndex();
    return i >= 0 && size_t(i) < m_items.size() ? m_items[size_t(i)] : nullptr;
}

// A null or foreign item has index -1, so passing one clears the selection.
void IKvXamlElement::SetSelectedItem(IKvXamlElement* pItem) { SetSelectedIndex(IndexOfItem(pItem)); }

// NaN stands for "no number": it is the result for an unset property and for empty text.
double IKvXamlElement::GetNumberValue() const
{
    const KvXamlValue& v = GetValue(L"Value");
    if (const double* p = std::get_if<double>(&v))
        return *p;
    if (const std::wstring* p = std::get_if<std::wstring>(&v))
        if (!p->empty())
            return std::wcstod(p->c_str(), nullptr);
    return std::numeric_limits<double>::quiet_NaN();
}

void IKvXamlElement::SetNumberValue(double dValue)
{
    const double dOld = GetNumberValue();
    SetValue(L"Value", dValue);
    // NaN never equals itself, so going from empty to empty needs its own test to avoid a
    // ValueChanged.
    if (dOld == dValue || (std::isnan(dOld) && std::isnan(dValue)))
        return;
    KvXamlEventArgs args;
    args.dOldValue = dOld;
    args.dNewValue = dValue;
    RaiseEvent(L"ValueChanged", args);
}

KvColor IKvXamlElement::GetColor() const { return m_color; }

void IKvXamlElement::SetColor(KvColor color)
{
    const KvColor old = m_color;
    m_color = color;
    if (old == color)
        return;
    KvXamlEventArgs args;
    args.oldColor = old;
    args.newColor = color;
    RaiseEvent(L"ColorChanged", args);
}

// Looks only at this element's own resources, not at those of its ancestors. A null brush stored
// under a key looks the same as a missing key.
std::shared_ptr<KvXamlBrush> IKvXamlElement::GetResource(const std::wstring& strKey) const
{
    for (const auto& e : m_resources)
        if (e.first == strKey)
            return e.second;
    return nullptr;
}

void IKvXamlElement::SetResource(const std::wstring& strKey, std::shared_ptr<KvXamlBrush> pBrush)
{
    for (auto& e : m_resources)
        if (e.first == strKey) {
            e.second = std::move(pBrush);
            return;
        }
    m_resources.emplace_back(strKey, std::move(pBrush));
}

std::shared_ptr<KvXamlBrush> IKvXamlElement::MakeSolidBrush(KvColor color)
{
    auto p = std::make_shared<KvXamlBrush>();
    p->kind = KvXamlBrush::Kind::Solid;
    // A COLORREF from RGB has no room for alpha, so that is kept beside it.
    p->crColor = RGB(color.R, color.G, color.B);
    p->nAlpha = color.A;
    return p;
}

// Returns false, leaving the focus where it was, for a collapsed or disabled element. Focusing the
// element that has the focus succeeds without events.
bool IKvXamlElement::Focus()
{
    if (GetVisibility() == KvVisibility::Collapsed || !GetIsEnabled())
        return false;
    IKvXamlElement* pOld = kvActivation::g_pFocusedElement;
    if (pOld == this)
        return true;
    // Moved before either event, so the handlers of both LostFocus and GotFocus find the new
    // element focused.
    kvActivation::g_pFocusedElement = this;
    if (pOld)
        pOld->RaiseEvent(L"LostFocus");
    RaiseEvent(L"GotFocus");
    kvXamlView::vFocus(this);
    return true;
}

void kvActivation::vFocusLeft(IKvXamlElement* pElement)
{
    // A late report about an element that has already lost the focus is ignored: once Focus has
    // moved from A to B, a call for A must not clear B or raise A's LostFocus again.
    if (g_pFocusedElement != pElement)
        return;
    g_pFocusedElement = nullptr;
    pElement->RaiseEvent(L"LostFocus");
}

bool IKvXamlElement::HasElementFocus() const { return kvActivation::g_pFocusedElement == this; }
IKvXamlElement* IKvXamlElement::GetFocusedElement() { return kvActivation::g_pFocusedElement; }
// The selection is kept as a length only, counted in wchar_t units.
void IKvXamlElement::SelectAll()
{
    m_nSelectionLength = GetText().size();
    kvXamlView::vPropertyChanged(this, L"SelectionLength");
}

void IKvXamlElement::InsertItem(size_t nIndex, IKvXamlElement* pItem)
{
    if (!pItem || pItem == this)
        return;
    // Tested before vAdopt, so a throw leaves the item's reference count and parent untouched. An
    // index equal to the size appends.
    if (nIndex > m_items.size())
        throw std::out_of_range("item index");
    vAdopt(pItem);
    m_items.insert(m_items.begin() + std::ptrdiff_t(nIndex), pItem);
    kvXamlView::vTreeChanged(this);
}

void IKvXamlElement::RemoveItemAt(size_t nIndex)
{
    if (nIndex >= m_items.size())
        throw std::out_of_range("item index");
    // The selection follows its item; removing the selected one clears it.
    const int nSelected = GetSelectedIndex();
    // Goes through SetValue, so no SelectionChanged is raised. With item 4 selected, removing item
    // 1 makes the index 3, the same item as before.
    if (nSelected == int(nIndex))
        SetValue(L"SelectedIndex", -1.0);
    else if (nSelected > int(nIndex))
        SetValue(L"SelectedIndex", double(nSelected - 1));
    IKvXamlElement* p = m_items[nIndex];
    m_items.erase(m_items.begin() + std::ptrdiff_t(nIndex));
    // Comes after the erase because it may destroy the item, and the list must not hold a dead
    // pointer.
    vDisown(p);
    kvXamlView::vTreeChanged(this);
}

void IKvXamlElement::ClearItems()
{
    // Resets the selection only where one was ever set, so that clearing does not create the
    // property.
    if (HasValue(L"SelectedIndex"))
        SetValue(L"SelectedIndex", -1.0);
    std::vector<IKvXamlElement*> items;
    // The list is already empty when the releases below run destructors.
    items.swap(m_items);
    for (IKvXamlElement* p : items)
        vDisown(p);
    kvXamlView::vTreeChanged(this);
}

int IKvXamlElement::IndexOfItem(const IKvXamlElement* pItem) const
{
    auto it = std::find(m_items.begin(), m_items.end(), pItem);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

// An element that is not a direct child is ignored, so its reference count stays right.
void IKvXamlElement::RemoveChild(IKvXamlElement* pChild)
{
    auto it = std::find(m_children.begin(), m_children.end(), pChild);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    vDisown(pChild);
    kvXamlView::vTreeChanged(this);
}

// A null child and the element itself are skipped silently, while an index past the end throws
// before anything is adopted.
void IKvXamlElement::InsertChild(size_t nIndex, IKvXamlElement* pChild)
{
    if (!pChild || pChild == this)
        return;
    if (nIndex > m_children.size())
        throw std::out_of_range("child index");
    vAdopt(pChild);
    m_children.insert(m_children.begin() + std::ptrdiff_t(nIndex), pChild);
    kvXamlView::vTreeChanged(this);
}

int IKvXamlElement::IndexOfChild(const IKvXamlElement* pChild) const
{
    auto it = std::find(m_children.begin(), m_children.end(), pChild);
    return it == m_children.end() ? -1 : int(it - m_children.begin());
}

void IKvXamlElement::ClearChildren()
{
    std::vector<IKvXamlElement*> children;
    children.swap(m_children);
    for (IKvXamlElement* p : children)
        vDisown(p);
    kvXamlView::vTreeChanged(this);
}

void IKvXamlElement::SetXamlRoot(std::shared_ptr<KvXamlRoot> pRoot)
{
    // Only going from no root to a root schedules the Loaded events; exchanging one root for
    // another does not.
    const bool bEnters = pRoot && !m_pXamlRoot;
    m_pXamlRoot = std::move(pRoot);
    if (bEnters)
        vScheduleLoaded();
}

void IKvXamlElement::vScheduleLoaded()
{
    // The queued call holds a weak reference: an element destroyed in the meantime resolves to
    // null and is skipped. The reference added by Resolve keeps it alive through the events and is
    // released afterwards.
    KvDispatcherRunAsync([weak = GetWeakRef()] {
        if (IKvXamlElement* p = weak.Resolve()) {
            kvActivation::vRaiseLoadedTree(p);
            p->Release();
        }
    });
}

IKvXamlElement::~IKvXamlElement()
{
    *m_pAlive = nullptr;
    // Weak references already resolve to null at this point. The focus is dropped without a
    // LostFocus, since no handler should be given a dying element.
    if (kvActivation::g_pFocusedElement == this)
        kvActivation::g_pFocusedElement = nullptr;
    DestroyView();
    kvXamlView::vForget(this);
    // Each of these gives back the one reference vAdopt took; a child that others still hold lives
    // on without this parent.
    for (IKvXamlElement* pChild : m_children)
        vDisown(pChild);
    for (IKvXamlElement* pItem : m_items)
        vDisown(pItem);
    vDisown(m_pContent);
    vDisown(m_pFlyout);
    // The formatter was only referenced, never adopted, so it has no parent pointer to clear.
    if (m_pNumberFormatter)
        m_pNumberFormatter->Release();
}

// Climbs the base kinds: a CheckBox asked for ContentControl passes ToggleButton and ButtonBase
// and then matches. A flyout or plain object never matches UIElement.
bool IKvXamlElement::IsKindOf(KvXamlKind kind) const
{
    for (KvXamlKind k = m_kind;; k = kvActivation::baseKind(k)) {
        if (k == kind)
            return true;
        if (kvActivation::baseKind(k) == k)
            return false;
    }
}

// Every call needs exactly one matching vDisown. The child is not taken out of an earlier parent's
// list.
void IKvXamlElement::vAdopt(IKvXamlElement* pChild)
{
    pChild->AddRef();
    pChild->m_pParent = this;
}

void IKvXamlElement::vDisown(IKvXamlElement* pChild)
{
    if (!pChild)
        return;
    // Only the current parent clears the pointer; if another element has adopted the child since,
    // that link must stay.
    if (pChild->m_pParent == this)
        pChild->m_pParent = nullptr;
    pChild->Release();
}

void IKvXamlElement::SetContent(IKvXamlElement* pContent)
{
    if (pContent == m_pContent || pContent == this)
        return;
    // The new content is referenced and stored before the old one is released, so m_pContent never
    // points to a destroyed element.
    if (pContent)
        vAdopt(pContent);
    IKvXamlElement* pOld = m_pContent;
    m_pContent = pContent;
    vDisown(pOld);
    kvXamlView::vTreeChanged(this);
    // The root was set earlier on this element or an ancestor, so content that arrives later needs
    // its own Loaded events.
    if (pContent && GetXamlRoot())
        pContent->vScheduleLoaded();
}

void IKvXamlElement::AddItem(IKvXamlElement* pItem)
{
    if (!pItem || pItem == this)
        return;
    vAdopt(pItem);
    m_items.push_back(pItem);
    kvXamlView::vTreeChanged(this);
}

// The flyout gets this element as its parent, so clicks inside it rise to here, though it is not
// counted as a visual child.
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

void IKvXamlElement::SetNumberFormatter(DecimalFormatter* pFormatter)
{
    if (pFormatter == m_pNumberFormatter)
        return;
    // Takes the new reference before giving up the old one.
    if (pFormatter)
        pFormatter->AddRef();
    if (m_pNumberFormatter)
        m_pNumberFormatter->Release();
    m_pNumberFormatter = pFormatter;
    kvXamlView::vTreeChanged(this);
}

std::wstring IKvXamlElement::GetNumberText() const
{
    const double d = GetNumberValue();
    // A number box without a value shows no text instead of "nan".
    if (std::isnan(d))
        return std::wstring();
    if (m_pNumberFormatter)
        return m_pNumberFormatter->FormatDouble(d);
    wchar_t sz[64];
    // Twelve significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    std::swprintf(sz, 64, L"%.12g", d);
    return sz;
}

// A pivot realises all its items, so they are part of the visual tree.
int IKvXamlElement::GetVisualChildCount() const
{
    // A border shows its child as a content control shows its content.
    const bool bShowsContent = m_pContent && (IsKindOf(KvXamlKind::ContentControl) || IsKindOf(KvXamlKind::UserControl)
                                              || IsKindOf(KvXamlKind::Border));
    const size_t nItems = IsKindOf(KvXamlKind::Pivot) ? m_items.size() : 0;
    // GetVisualChild relies on this order: children, then pivot items, then content. The two
    // methods must change together.
    return int(m_children.size() + nItems) + (bShowsContent ? 1 : 0);
}

IKvXamlElement* IKvXamlElement::GetVisualChild(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetVisualChildCount())
        return nullptr;
    size_t n = size_t(nIndex);
    // A pivot with one child and two items has the child at index 0 and the items at 1 and 2.
    if (n < m_children.size())
        return m_children[n];
    n -= m_children.size();
    if (IsKindOf(KvXamlKind::Pivot) && n < m_items.size())
        return m_items[n];
    return m_pContent;
}

// The nearest root wins; descendants usually have none of their own and find it through their
// parent pointers.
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
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const ULONG nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return nRefs;
}

// Searches depth first and returns the first match with no added reference. An empty name matches
// nothing, so unnamed elements are never found.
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
    // Content, flyout and formatter come last; the cast gives the braced list a single element
    // type.
    for (IKvXamlElement* pOther : {m_pContent, m_pFlyout, static_cast<IKvXamlElement*>(m_pNumberFormatter)})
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
    kvXamlView::vTreeChanged(this);
}

// Click handlers are kept apart from the named events because RaiseClick also carries them up to
// the ancestors.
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
        // Copied at each level so that a handler may remove itself. Handlers on ancestors still
        // receive the element that was clicked, not the ancestor.
        const auto handlers = p->m_clickHandlers;
        for (const auto& entry : handlers)
            entry.second(this);
    }
    Release();
}

bool IKvXamlElement::RaiseKeyDown(UINT nVirtualKey)
{
    // The newest handler is asked first, and the first one to return true ends the search. The key
    // is not passed on to the parent.
    const std::vector<KeyDownHandler> handlers = m_keyHandlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if ((*it)(nVirtualKey))
            return true;
    return false;
}

// While a window exists, further calls return it and ignore the new parent and rectangle.
HWND IKvXamlElement::CreateView(HWND hParent, const RECT& rc)
{
    if (!m_hView)
        m_hView = kvXamlView::hCreate(this, hParent, rc);
    return m_hView;
}

void IKvXamlElement::DestroyView()
{
    // Destroying a parent window takes its child windows with it, so the handle may already be
    // dead.
    if (m_hView && IsWindow(m_hView))
        DestroyWindow(m_hView);
    m_hView = nullptr;
    kvXamlView::vForget(this);
}

// Asks about the window focus or the view, unlike HasElementFocus, which compares with the
// program's focused element.
bool IKvXamlElement::HasFocus() const { return KvIsFocusWithin(m_hView) || kvXamlView::bHasFocus(this); }

bool KvIsFocusWithin(HWND hWnd)
{
    if (!hWnd)
        return false;
    // Starts at the focused window and climbs, so the window itself and any depth of descendants
    // count.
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
    // emplace keeps an existing entry: a second registration of a name returns false and the first
    // factory stays.
    return r.factories.emplace(strClassName, std::move(fnFactory)).second;
}

bool KvUnregisterActivatableClass(const std::wstring& strClassName)
{
    kvActivation::Registry& r = kvActivation::rRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.factories.erase(strClassName) > 0;
}

// Knows only the registry; a class supplied by a library gives false here and can still be
// activated.
bool KvIsClassRegistered(const std::wstring& strClassName)
{
    kvActivation::Registry& r = kvActivation::rRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.factories.count(strClassName) > 0;
}

// For callers that need no error code: every failure becomes null. The caller owns the returned
// reference.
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
        // Only the copy is made under the lock, so a factory may itself register or activate other
        // classes.
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.factories.find(strClassName);
        if (it != r.factories.end())
            fnFactory = it->second;
    }
    // Libraries are consulted only for unregistered names, so a registration overrides a library's
    // class of the same name.
    if (!fnFactory) {
        IKvActivationFactory* pFactory = nullptr;
        const HRESULT hr = KvGetActivationFactory(strClassName, &pFactory);
        if (FAILED(hr))
            return hr;
        const HRESULT hrActivate = pFactory->ActivateInstance(ppInstance);
        // The factory is needed for one instance only and is released whether or not the
        // activation succeeded.
        pFactory->Release();
        if (SUCCEEDED(hrActivate) && !*ppInstance)
            return E_FAIL;
        return hrActivate;
    }
    *ppInstance = fnFactory();
    // A registered factory reports failure by returning null, which becomes E_FAIL here.
    return *ppInstance ? S_OK : E_FAIL;
}
