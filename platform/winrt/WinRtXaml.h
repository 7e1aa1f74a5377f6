// Hosting XAML content in the program's windows, in the vocabulary of the
// Windows runtime's XAML hosting: a desktop window source attaches an island
// window to an ordinary window and shows one content element in it; every
// island has its own XamlRoot, which the elements of its content share.
// Content dialogs show over the island of their XamlRoot.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/winrt/WinRtActivation.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// A failed runtime call, raised as the runtime's projection does.
class CKvHResultError : public std::runtime_error
{
public:
    explicit CKvHResultError(HRESULT hr);
    HRESULT code() const { return m_hr; }

private:
    HRESULT m_hr;
};

// Raises the failure; does nothing for success.
void KvCheckHResult(HRESULT hr);

// The root of one island's visual tree; compared by identity.
class KvXamlRoot
{
public:
    explicit KvXamlRoot(HWND hIsland) : m_hIsland(hIsland) {}
    // The island window the tree is shown in; null once it is closed.
    HWND GetHostWindow() const { return m_hIsland; }
    void vDetach() { m_hIsland = nullptr; }

private:
    HWND m_hIsland;
};

enum class XamlSourceFocusNavigationReason
{
    Programmatic = 0,
    Restore = 1,
    First = 3,
    Last = 4,
    Left = 7,
    Up = 8,
    Right = 9,
    Down = 10,
};

struct XamlSourceFocusNavigationRequest
{
    XamlSourceFocusNavigationReason reason = XamlSourceFocusNavigationReason::Programmatic;
    // Where the focus comes from, in the island window's client coordinates.
    float fHintX = 0, fHintY = 0, fHintWidth = 0, fHintHeight = 0;
};

struct XamlSourceFocusNavigationResult
{
    bool WasFocusMoved = false;
};

class CKvDesktopWindowXamlSource
{
public:
    // Activation of the source: fails with CO_E_NOTINITIALIZED on a thread
    // without an apartment.
    static std::shared_ptr<CKvDesktopWindowXamlSource> Create();
    ~CKvDesktopWindowXamlSource();
    CKvDesktopWindowXamlSource(const CKvDesktopWindowXamlSource&) = delete;
    CKvDesktopWindowXamlSource& operator=(const CKvDesktopWindowXamlSource&) = delete;

    // Makes the island window, a hidden tab-stop child of the owner at
    // (0, 0) with no size. Raises E_INVALIDARG for a window that is none,
    // E_UNEXPECTED when attached already, RO_E_CLOSED after Close.
    void AttachToWindow(HWND hOwner);
    // The island window; null before AttachToWindow and after Close.
    HWND GetWindowHandle() const { return m_hIsland; }

    // The content is shown in the island window, filling it, and joins the
    // island's XamlRoot; the previous content leaves it. Raises RO_E_CLOSED
    // after Close.
    IKvXamlElement* GetContent() const { return m_pContent; }
    void SetContent(IKvXamlElement* pContent);

    // True while the keyboard focus is in the island window.
    bool HasFocus() const;
    // Moves the focus to the island's first or last tab stop (Tab and
    // Shift+Tab), or to the nearest one on the side it enters from (the
    // arrows); to the island itself when its content has none. Nothing
    // moves while the island is hidden, disabled or empty.
    XamlSourceFocusNavigationResult NavigateFocus(const XamlSourceFocusNavigationRequest& request);

    // Ends the island: the content leaves it and the island window goes.
    void Close();
    bool IsClosed() const { return m_bClosed; }

private:
    CKvDesktopWindowXamlSource() = default;
    void vShowContent();
    void vReleaseContent();

    HWND m_hIsland = nullptr;
    IKvXamlElement* m_pContent = nullptr;
    std::shared_ptr<KvXamlRoot> m_pRoot;
    bool m_bClosed = false;
};

enum class ContentDialogResult
{
    None = 0,
    Primary = 1,
    Secondary = 2,
};

// A dialog of XAML content shown over the island of its XamlRoot; its
// Content is the dialog's body. Reference counted like every element.
class CKvContentDialog : public IKvXamlElement
{
public:
    CKvContentDialog() : IKvXamlElement(KvXamlKind::ContentDialog) {}

    // Opens the dialog and returns at once; false (nothing shown) without a
    // XamlRoot whose island still exists, or while the dialog is open.
    bool ShowAsync();
    bool IsOpen() const { return m_bOpen; }
    // Closes an open dialog with the result; the Closed handlers run.
    void Hide(ContentDialogResult result = ContentDialogResult::None);

    using ClosedHandler = std::function<void(CKvContentDialog* pSender, ContentDialogResult result)>;
    KvEventToken AddClosedHandler(ClosedHandler fnHandler);
    void RemoveClosedHandler(KvEventToken token);
    size_t nClosedHandlerCount() const { return m_closedHandlers.size(); }

private:
    bool m_bOpen = false;
    KvEventToken m_nNextToken = 0;
    std::vector<std::pair<KvEventToken, ClosedHandler>> m_closedHandlers;
};

// Type information of XAML types, as markup and bindings ask for it.
struct KvXamlMemberInfo
{
    std::wstring strName;
    std::wstring strTypeName;
    bool bReadOnly = false;
};

struct KvXamlTypeInfo
{
    std::wstring strFullName;
    std::wstring strBaseTypeName;
    // Null for a type that markup cannot create.
    std::function<IKvXamlElement*()> fnActivate;
    std::vector<KvXamlMemberInfo> members;
    const KvXamlMemberInfo* pFindMember(const std::wstring& strName) const;
};

// Windows.UI.Xaml.Interop.TypeName: how the framework names a type it
// navigates to or binds, by its name and the kind of type it is.
enum class KvTypeKind
{
    Primitive,
    Metadata,
    Custom,
};

struct KvTypeName
{
    std::wstring Name;
    KvTypeKind Kind = KvTypeKind::Metadata;
};

class IKvXamlMetadataProvider
{
public:
    virtual ~IKvXamlMetadataProvider() = default;
    // Null for a type the provider does not know. Markup asks by the full
    // name it reads; navigation asks by type name.
    virtual std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const std::wstring& strFullName) = 0;
    virtual std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const KvTypeName& type) = 0;
    virtual std::vector<std::wstring> GetXmlnsDefinitions() = 0;
};

// The platform's own controls ("Windows.UI.Xaml.Controls.*" and the WinUI 2
// "Microsoft.UI.Xaml.Controls.*"), as the WinUI 2 controls' provider
// answers for them; it can create "Microsoft.UI.Xaml.Controls.XamlControlsResources".
class CKvXamlControlsMetadataProvider : public IKvXamlMetadataProvider
{
public:
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const std::wstring& strFullName) override;
    std::shared_ptr<const KvXamlTypeInfo> GetXamlType(const KvTypeName& type) override;
    std::vector<std::wstring> GetXmlnsDefinitions() override;
};

// The application object of XAML islands: it starts the XAML framework for
// the UI thread when initialized and ends it at Close; the framework asks
// its metadata providers for types.
class CKvXamlApplication : public IKvXamlElement
{
public:
    CKvXamlApplication() : IKvXamlElement(KvXamlKind::Object) {}
    ~CKvXamlApplication() override;
    // The application that runs the framework now; null when none does.
    static CKvXamlApplication* Current();
    void AddMetadataProvider(std::shared_ptr<IKvXamlMetadataProvider> pProvider);
    std::shared_ptr<const KvXamlTypeInfo> FindType(const std::wstring& strFullName) const;
    std::shared_ptr<const KvXamlTypeInfo> FindType(const KvTypeName& type) const;
    bool IsInitialized() const { return m_bInitialized; }
    bool IsClosed() const { return m_bClosed; }
    // A colour of the application's resources: the system colours of the
    // light theme ("SystemBaseHighColor" ...); empty for any other key.
    std::optional<KvColor> LookupColorResource(const std::wstring& strKey) const;
    void Close();

protected:
    // Starts the framework; RO_E_CLOSED after Close, E_ILLEGAL_METHOD_CALL
    // while another application runs it.
    void Initialize();

private:
    std::vector<std::shared_ptr<IKvXamlMetadataProvider>> m_providers;
    bool m_bInitialized = false;
    bool m_bClosed = false;
};

// Windows.UI.Xaml.Data.IValueConverter: a binding's value on its way from
// the source to the target and back.
class IKvValueConverter
{
public:
    virtual KvXamlValue Convert(const KvXamlValue& value, const std::wstring& strTargetType, const KvXamlValue& parameter,
                                const std::wstring& strLanguage) = 0;
    virtual HRESULT ConvertBack(const KvXamlValue& value, const std::wstring& strTargetType, const KvXamlValue& parameter,
                                const std::wstring& strLanguage, KvXamlValue* pResult) = 0;

protected:
    ~IKvValueConverter() = default;
};

class JsonObject;

// What a frame hands the page it navigates to: nothing, a boxed string, or
// a JSON object shared with the caller (the page edits the caller's object).
using KvNavigationParameter = std::variant<std::monostate, std::wstring, std::shared_ptr<JsonObject>>;

// A page that takes part in frame navigation.
class IKvNavigationPage
{
public:
    // A failure (an exception) fails the navigation.
    virtual void OnNavigatedTo(const KvNavigationParameter& parameter) = 0;

protected:
    ~IKvNavigationPage() = default;
};

// Windows.UI.Xaml.Controls.Frame: shows one page, made by type name.
class CKvFrame : public IKvXamlElement
{
public:
    CKvFrame() : IKvXamlElement(KvXamlKind::Frame) {}
    // Makes a page of the type (through the running application's type
    // information, else by activation), hands it the parameter and shows
    // it; Navigated is raised. False, leaving the frame as it was, when no
    // page can be made or the page fails the navigation.
    bool Navigate(const std::wstring& strTypeName, const KvNavigationParameter& parameter);
    // The full type name of the page shown; empty before the first navigation.
    const std::wstring& GetSourcePageType() const { return m_strSourcePageType; }

private:
    std::wstring m_strSourcePageType;
};
