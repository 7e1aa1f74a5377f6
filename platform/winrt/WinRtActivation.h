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
#include <string>
#include <variant>
#include <vector>

struct MSG;
class KvXamlRoot;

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
};

// A boxed property value: nothing, a string, or an unsigned 32-bit number.
using KvXamlValue = std::variant<std::monostate, std::wstring, uint32_t>;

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

    // The visual tree: the children added, then (for content and user
    // controls) the content, as the runtime shows them once loaded.
    int GetVisualChildCount() const;
    IKvXamlElement* GetVisualChild(int nIndex) const;

    // Declared size in device-independent pixels; NaN when automatic.
    double GetWidth() const { return m_dWidth; }
    double GetHeight() const { return m_dHeight; }
    void SetWidth(double dWidth) { m_dWidth = dWidth; }
    void SetHeight(double dHeight) { m_dHeight = dHeight; }

    const std::shared_ptr<const KvXamlBrush>& GetBackground() const { return m_pBackground; }
    void SetBackground(std::shared_ptr<const KvXamlBrush> pBrush) { m_pBackground = std::move(pBrush); }

    // ComboBox.IsDropDownOpen.
    bool GetIsDropDownOpen() const { return m_bDropDownOpen; }
    void SetIsDropDownOpen(bool bOpen) { m_bDropDownOpen = bOpen; }

    // The root of the visual tree the element is shown in (its own, or its
    // nearest parent's); null while it is shown nowhere.
    std::shared_ptr<KvXamlRoot> GetXamlRoot() const;
    void SetXamlRoot(std::shared_ptr<KvXamlRoot> pRoot) { m_pXamlRoot = std::move(pRoot); }

protected:
    IKvXamlElement* m_pParent = nullptr;
    HWND m_hView = nullptr;

private:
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
    double m_dWidth = std::numeric_limits<double>::quiet_NaN();
    double m_dHeight = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<const KvXamlBrush> m_pBackground;
    bool m_bDropDownOpen = false;
    std::shared_ptr<KvXamlRoot> m_pXamlRoot;
};

// True when the keyboard focus is in the window or one of its descendants.
bool KvIsFocusWithin(HWND hWnd);

using KvActivationFactory = std::function<IKvXamlElement*()>;

// False when the name is empty or already registered.
bool KvRegisterActivatableClass(const std::wstring& strClassName, KvActivationFactory fnFactory);
bool KvUnregisterActivatableClass(const std::wstring& strClassName);
bool KvIsClassRegistered(const std::wstring& strClassName);
// A new instance with one reference for the caller, or null when no
// component offers the class or the calling thread has no apartment
// (OleInitialize).
IKvXamlElement* KvActivateInstance(const std::wstring& strClassName);
// The same with the reason of a failure: CO_E_NOTINITIALIZED without an
// apartment, REGDB_E_CLASSNOTREG for a class nobody offers, E_POINTER
// without a place for the result, E_FAIL when the factory made nothing.
HRESULT KvActivateInstance(const std::wstring& strClassName, IKvXamlElement** ppInstance);
