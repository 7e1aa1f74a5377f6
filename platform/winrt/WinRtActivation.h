// Activation of component classes by name, in the vocabulary of the Windows
// runtime: a component registers a factory under its class name and the
// program activates instances by that name. The instances here are XAML
// elements: a page is an element whose named children can be found, whose
// clicks and key presses reach handlers, and which shows itself as a child
// window of its host.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct MSG;
class KvXamlRoot;
class IKvXamlElement;
class DecimalFormatter;

// The element kinds the program's pages are made of. Each kind is also every
// kind it derives from (a Button is a ButtonBase, a ContentControl, a
// Control and a FrameworkElement), as the runtime's classes are.
enum class KvXamlKind
{
    UIElement,
    FrameworkElement,
    Panel,
    StackPanel,
    Grid,
    TextBlock,
    Control,
    TextBox,
    UserControl,
    ContentControl,
    ScrollViewer,
    ButtonBase,
    Button,
    ToggleButton,
    CheckBox,
    RadioButton,
    SplitButton,
    ContentDialog,
    ItemsControl,
    ComboBox,
    ListView,
    GridView,
    MenuBar,
    MenuBarItem,
    MenuFlyoutItemBase,
    MenuFlyoutItem,
    ToggleMenuFlyoutItem,
    MenuFlyoutSubItem,
    MenuFlyoutSeparator,
    FlyoutBase,  // popups: not UI elements themselves
    Flyout,
    MenuFlyout,
    Object,  // a runtime object that is no element: converters, data items, providers
    Page,
    Frame,
    Pivot,
    PivotItem,
    ToggleSwitch,
    TabView,
    TabViewItem,
    NumberBox,
    NavigationView,
    NavigationViewItem,
    TeachingTip,
    Image,
    Border,
    AppBarButton,
    AppBarToggleButton,
    ListViewItem,
    ComboBoxItem,
    Slider,
    RelativePanel,
    Canvas,
    Rectangle,
    ImageSource,
    BitmapImage,
    ColorPicker,
    FontIcon,
    Viewbox,
    SymbolIcon,
    Line,  // a shape: X1, Y1, X2, Y2, Stroke (ARGB), StrokeThickness
};

// Windows.UI.Color: alpha, red, green, blue.
struct KvColor
{
    BYTE A = 255, R = 0, G = 0, B = 0;
    bool operator==(const KvColor&) const = default;
};

// A boxed property value: nothing, a string, an unsigned 32-bit number, a
// Boolean or a double.
using KvXamlValue = std::variant<std::monostate, std::wstring, uint32_t, bool, double>;

// A shape's stroke colour as its "Stroke" value holds it: 0xAARRGGBB.
inline KvXamlValue KvStrokeColor(KvColor c)
{
    return uint32_t(c.A) << 24 | uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | uint32_t(c.B);
}

enum class KvVisibility
{
    Visible,
    Collapsed,
};

// What a routed or control event carries to its handlers.
struct KvXamlEventArgs
{
    UINT nKey = 0;            // KeyUp, KeyDown
    bool bHandled = false;
    double dOldValue = 0;     // ValueChanged
    double dNewValue = 0;
    int nOldIndex = -1;       // SelectionChanged
    int nNewIndex = -1;
    IKvXamlElement* pItem = nullptr;  // ItemClick, TabCloseRequested, Navigate
    KvColor oldColor, newColor;       // ColorChanged
    IKvXamlElement* pRemovedItem = nullptr;  // SelectionChanged: the item no longer selected
    std::wstring strText;     // what the event names (a navigation target, a query)
};

enum class KvAcrylicBackgroundSource
{
    HostBackdrop,
    Backdrop,
};

// What an element's Background is painted with.
struct KvXamlBrush
{
    enum class Kind
    {
        Solid,
        Acrylic,
    };
    Kind kind = Kind::Solid;
    COLORREF crColor = 0;
    BYTE nAlpha = 255;
    KvAcrylicBackgroundSource backgroundSource = KvAcrylicBackgroundSource::Backdrop;
};

using KvEventToken = int64_t;

class IKvXamlElement
{
public:
    explicit IKvXamlElement(KvXamlKind kind = KvXamlKind::FrameworkElement) : m_kind(kind) {}
    virtual ~IKvXamlElement();
    IKvXamlElement(const IKvXamlElement&) = delete;
    IKvXamlElement& operator=(const IKvXamlElement&) = delete;

    KvXamlKind GetKind() const { return m_kind; }
    // True when the element is of that kind or of one derived from it.
    bool IsKindOf(KvXamlKind kind) const;

    // Reference counting as the runtime's objects do it; the last Release
    // deletes the element.
    ULONG AddRef();
    ULONG Release();

    // The element this one is a child, item, content or flyout of.
    IKvXamlElement* GetParentElement() const { return m_pParent; }

    const std::wstring& GetName() const { return m_strName; }
    void SetName(const std::wstring& strName) { m_strName = strName; }

    // A child of this element (or this element) by its name, or null.
    virtual IKvXamlElement* FindName(const std::wstring& strName);
    void AddChild(IKvXamlElement* pChild);

    // Events by name (Tapped, KeyUp, LostFocus, Loaded, Toggled,
    // ValueChanged, SelectionChanged ...): the handlers run in registration
    // order on a copy of the list, so a handler may add or remove handlers.
    using EventHandler = std::function<void(IKvXamlElement* pSender, KvXamlEventArgs& args)>;
    KvEventToken AddHandler(const std::wstring& strEvent, EventHandler fnHandler);
    void RemoveHandler(const std::wstring& strEvent, KvEventToken token);
    void RaiseEvent(const std::wstring& strEvent, KvXamlEventArgs& args);
    void RaiseEvent(const std::wstring& strEvent);
    size_t nHandlerCount(const std::wstring& strEvent) const;

    // Dependency properties by name; a property never set is empty.
    const KvXamlValue& GetValue(const std::wstring& strProperty) const;
    void SetValue(const std::wstring& strProperty, KvXamlValue value);
    bool HasValue(const std::wstring& strProperty) const;
    // Typed views of the common properties.
    std::wstring GetText() const;
    void SetText(const std::wstring& strText);
    std::wstring GetHeader() const;
    KvVisibility GetVisibility() const;
    void SetVisibility(KvVisibility visibility);
    bool GetIsEnabled() const;
    void SetIsEnabled(bool bEnabled);
    // IsChecked of toggle buttons: empty when indeterminate.
    std::optional<bool> GetIsChecked() const;
    void SetIsChecked(std::optional<bool> checked);
    // ToggleSwitch.IsOn; a change raises Toggled.
    bool GetIsOn() const;
    void SetIsOn(bool bOn);
    // Selector.SelectedIndex; -1 for none. A change raises SelectionChanged.
    int GetSelectedIndex() const;
    void SetSelectedIndex(int nIndex);
    // The item at the selected index, or null; setting an item that is not
    // among the items selects nothing.
    IKvXamlElement* GetSelectedItem() const;
    void SetSelectedItem(IKvXamlElement* pItem);
    // NumberBox.Value, NaN when the box is empty; a change raises ValueChanged.
    double GetNumberValue() const;
    void SetNumberValue(double dValue);

    // ColorPicker.Color; a change raises ColorChanged.
    KvColor GetColor() const;
    void SetColor(KvColor color);

    // The element's own resource dictionary of brushes.
    std::shared_ptr<KvXamlBrush> GetResource(const std::wstring& strKey) const;
    void SetResource(const std::wstring& strKey, std::shared_ptr<KvXamlBrush> pBrush);

    // The foreground brush (texts): null for the default one.
    const std::shared_ptr<KvXamlBrush>& GetForeground() const { return m_pForeground; }
    void SetForeground(std::shared_ptr<KvXamlBrush> pBrush) { m_pForeground = std::move(pBrush); }

    // Programmatic keyboard focus among elements: the element that had it
    // gets LostFocus. False for an element that is collapsed or disabled.
    bool Focus();
    bool HasElementFocus() const;
    static IKvXamlElement* GetFocusedElement();
    // TextBox.SelectAll: the selection runs over the whole text.
    void SelectAll();
    size_t nSelectionLength() const { return m_nSelectionLength; }

    // A weak reference: Resolve gives the element with one more reference,
    // or null once it is gone.
    class WeakRef
    {
    public:
        WeakRef() = default;
        explicit WeakRef(const IKvXamlElement* p) : m_token(p ? p->m_pAlive : nullptr) {}
        IKvXamlElement* Resolve() const;
        bool expired() const { return m_token.expired(); }

    private:
        std::weak_ptr<IKvXamlElement*> m_token;
    };
    WeakRef GetWeakRef() const { return WeakRef(this); }

    // Items, editable as the runtime's item collections are.
    void InsertItem(size_t nIndex, IKvXamlElement* pItem);
    void RemoveItemAt(size_t nIndex);
    void ClearItems();
    int IndexOfItem(const IKvXamlElement* pItem) const;
    // The children of a panel, editable likewise.
    const std::vector<IKvXamlElement*>& GetChildren() const { return m_children; }
    void RemoveChild(IKvXamlElement* pChild);
    void InsertChild(size_t nIndex, IKvXamlElement* pChild);
    int IndexOfChild(const IKvXamlElement* pChild) const;
    void ClearChildren();

    // Routed events: a click bubbles from the element to its parents; a key
    // press goes to the element's handlers, the last registered first, until
    // one marks it handled.
    using ClickHandler = std::function<void(IKvXamlElement* pSender)>;
    using KeyDownHandler = std::function<bool(UINT nVirtualKey)>;
    KvEventToken AddClickHandler(ClickHandler fnHandler);
    void RemoveClickHandler(KvEventToken token);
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

    // Enters or leaves the visual tree of a root: entering raises Loading
    // and Loaded on the element and its visual children, from the UI
    // thread's dispatcher, as the runtime does after its layout pass.
    void vScheduleLoaded();

    // FrameworkElement.Tag.
    const KvXamlValue& GetTag() const { return m_tag; }
    void SetTag(KvXamlValue value) { m_tag = std::move(value); }

    // The Content of a content control, user control, flyout or dialog: the
    // element holds a reference and is the content's parent.
    IKvXamlElement* GetContent() const { return m_pContent; }
    void SetContent(IKvXamlElement* pContent);
    // The Items of an items control, menu bar, menu bar item, menu flyout or
    // sub-menu, in order; one reference each.
    const std::vector<IKvXamlElement*>& GetItems() const { return m_items; }
    void AddItem(IKvXamlElement* pItem);
    // A button's Flyout.
    IKvXamlElement* GetFlyout() const { return m_pFlyout; }
    void SetFlyout(IKvXamlElement* pFlyout);
    // FlyoutBase.Hide: a flyout closes when it is open.
    void Hide() { SetValue(L"IsOpen", false); }

    // A number box's formatter (a DecimalFormatter), which may be shared by
    // several boxes; null for none.
    DecimalFormatter* GetNumberFormatter() const { return m_pNumberFormatter; }
    void SetNumberFormatter(DecimalFormatter* pFormatter);
    // The text a number box shows for its value: by its formatter, else in
    // up to twelve significant digits; empty for no value.
    std::wstring GetNumberText() const;

    // The visual tree: the children added, then (for content and user
    // controls) the content, as the runtime shows them once loaded.
    int GetVisualChildCount() const;
    IKvXamlElement* GetVisualChild(int nIndex) const;

    // Declared size in device-independent pixels; NaN when automatic.
    double GetWidth() const { return m_dWidth; }
    double GetHeight() const { return m_dHeight; }
    void SetWidth(double dWidth) { m_dWidth = dWidth; }
    void SetHeight(double dHeight) { m_dHeight = dHeight; }

    // A solid brush of the colour.
    static std::shared_ptr<KvXamlBrush> MakeSolidBrush(KvColor color);
    const std::shared_ptr<const KvXamlBrush>& GetBackground() const { return m_pBackground; }
    void SetBackground(std::shared_ptr<const KvXamlBrush> pBrush) { m_pBackground = std::move(pBrush); }

    // ComboBox.IsDropDownOpen.
    bool GetIsDropDownOpen() const { return m_bDropDownOpen; }
    void SetIsDropDownOpen(bool bOpen) { m_bDropDownOpen = bOpen; }

    // The root of the visual tree the element is shown in (its own, or its
    // nearest parent's); null while it is shown nowhere.
    std::shared_ptr<KvXamlRoot> GetXamlRoot() const;
    void SetXamlRoot(std::shared_ptr<KvXamlRoot> pRoot);

protected:
    IKvXamlElement* m_pParent = nullptr;
    HWND m_hView = nullptr;

private:
    // A radio button just checked clears the other buttons of its set.
    void vUncheckGroupPartners();
    void vAdopt(IKvXamlElement* pChild);
    void vDisown(IKvXamlElement* pChild);

    KvXamlKind m_kind;
    ULONG m_nRefs = 1;
    std::wstring m_strName;
    std::vector<IKvXamlElement*> m_children;  // one reference each
    std::vector<std::pair<KvEventToken, ClickHandler>> m_clickHandlers;
    std::vector<KeyDownHandler> m_keyHandlers;
    KvXamlValue m_tag;
    IKvXamlElement* m_pContent = nullptr;
    std::vector<IKvXamlElement*> m_items;
    IKvXamlElement* m_pFlyout = nullptr;
    DecimalFormatter* m_pNumberFormatter = nullptr;
    double m_dWidth = std::numeric_limits<double>::quiet_NaN();
    double m_dHeight = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<const KvXamlBrush> m_pBackground;
    bool m_bDropDownOpen = false;
    std::shared_ptr<KvXamlRoot> m_pXamlRoot;
    std::shared_ptr<IKvXamlElement*> m_pAlive = std::make_shared<IKvXamlElement*>(this);
    std::vector<std::pair<std::wstring, std::pair<KvEventToken, EventHandler>>> m_handlers;
    std::vector<std::pair<std::wstring, KvXamlValue>> m_values;
    std::shared_ptr<KvXamlBrush> m_pForeground;
    std::vector<std::pair<std::wstring, std::shared_ptr<KvXamlBrush>>> m_resources;
    KvColor m_color;
    size_t m_nSelectionLength = 0;
};

// True when the keyboard focus is in the window or one of its descendants.
bool KvIsFocusWithin(HWND hWnd);

using KvActivationFactory = std::function<IKvXamlElement*()>;

// A component's factory for one class, as its DllGetActivationFactory hands
// it out; a class with statics offers them on a further interface of the
// factory (reached with dynamic_cast).
class IKvActivationFactory
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // A new instance with one reference for the caller.
    virtual HRESULT ActivateInstance(IKvXamlElement** ppInstance) = 0;

protected:
    virtual ~IKvActivationFactory() = default;
};

// The entry a component library exports under "DllGetActivationFactory".
using KvGetActivationFactoryProc = HRESULT (*)(const wchar_t* pszClassName, IKvActivationFactory** ppFactory);

// The factory of a class, with one reference for the caller: a platform
// class's own (the resource loader's), or that of a component library's
// class: the library named after the class's namespace
// ("QelBrelXamlControls" for "QelBrelXamlControls.App") is loaded on first
// use and asked for it. REGDB_E_CLASSNOTREG when no library offers the class.
HRESULT KvGetActivationFactory(const std::wstring& strClassName, IKvActivationFactory** ppFactory);

// The calling thread's error information: what the last failing runtime
// call left for its caller.
void KvOriginateError(HRESULT hr, const std::wstring& strMessage);
std::wstring KvGetErrorMessage();
HRESULT KvGetErrorCode();

// False when the name is empty or already registered.
bool KvRegisterActivatableClass(const std::wstring& strClassName, KvActivationFactory fnFactory);
bool KvUnregisterActivatableClass(const std::wstring& strClassName);
bool KvIsClassRegistered(const std::wstring& strClassName);
// A new instance with one reference for the caller, or null when no
// component offers the class or the calling thread has no apartment
// (OleInitialize).
IKvXamlElement* KvActivateInstance(const std::wstring& strClassName);
// The same with the reason of a failure: CO_E_NOTINITIALIZED without an
// apartment, REGDB_E_CLASSNOTREG for a class nobody offers (registered
// here or in a component library), the component's own failure, E_POINTER
// without a place for the result, E_FAIL when the factory made nothing.
HRESULT KvActivateInstance(const std::wstring& strClassName, IKvXamlElement** ppInstance);
