/*
 * Hosts XAML content in child windows and provides the dialog, application and frame that go with
 * it. A CKvDesktopWindowXamlSource owns an island window and a reference to its content; maps
 * keyed by window handle lead the window procedures back to the source, so they can size the
 * content and route keys. AttachToWindow and SetContent may come in either order, and Close is
 * final. CKvXamlApplication makes itself current in Initialize and answers type lookups from its
 * providers, which CKvFrame::Navigate uses to create pages. The maps and the current application
 * are shared without a lock.
 */
#include "platform/winrt/WinRtXaml.h"

#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace kvXamlSource {

const char* const kIslandClass = "KvXamlIslandWindow";

// Never destroyed: hosts that live as long as the program close their
// islands from their own destructors at exit, after a map of this file's
// would already be gone.
std::map<HWND, CKvDesktopWindowXamlSource*>& rSources()
{
    static auto* s_pSources = new std::map<HWND, CKvDesktopWindowXamlSource*>;
    return *s_pSources;
}

// E_FAIL, for example, gives "runtime call failed: 0x80004005"; the text is 31 characters, well
// within the buffer.
std::string strHResultText(HRESULT hr)
{
    char sz[48];
    std::snprintf(sz, sizeof(sz), "runtime call failed: 0x%08X", unsigned(hr));
    return sz;
}

bool bCanTakeFocus(HWND hWnd);
void vCollectTabStops(HWND hParent, std::vector<HWND>& tabs);

// Keys typed in the island go to its content's KeyDown handlers first; Tab
// that the content leaves alone moves between the island's own tab stops,
// as XAML's focus navigation does inside an island.
bool bIslandKeyDown(CKvDesktopWindowXamlSource* pSource, HWND hFocus, UINT nKey)
{
    IKvXamlElement* pContent = pSource->GetContent();
    if (pContent && pContent->RaiseKeyDown(nKey))
        return true;
    if (nKey != VK_TAB)
        return false;
    std::vector<HWND> tabs;
    vCollectTabStops(pSource->GetWindowHandle(), tabs);
    // With fewer than two stops there is nowhere to move, so the key is reported as not handled
    // and goes on to the window's usual procedure.
    if (tabs.size() < 2)
        return false;
    auto it = std::find(tabs.begin(), tabs.end(), hFocus);
    const size_t n = tabs.size();
    const size_t i = it == tabs.end() ? 0 : size_t(it - tabs.begin());
    const bool bBack = GetKeyState(VK_SHIFT) < 0;
    // Wraps at both ends. With three stops and the focus on index 0, Shift+Tab gives (0 + 3 - 1) %
    // 3 = 2; adding n first keeps the unsigned index from going below zero. If the focus is on
    // none of the stops, Tab goes to the first and Shift+Tab to the last.
    SetFocus(tabs[it == tabs.end() ? (bBack ? n - 1 : 0) : (bBack ? (i + n - 1) % n : (i + 1) % n)]);
    return true;
}

// What vHookView keeps for a subclassed view: the procedure it replaced and the source that gets
// the keys. The source is not owned, so the hook must be removed before the source goes; Close
// sees to this through vReleaseContent.
struct ViewHook
{
    WNDPROC pfnPrevious;
    CKvDesktopWindowXamlSource* pSource;
};

// Never destroyed, as the sources above.
std::map<HWND, ViewHook>& rViewHooks()
{
    static auto* s_pHooks = new std::map<HWND, ViewHook>;
    return *s_pHooks;
}

LRESULT CALLBACK lViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = rViewHooks().find(hWnd);
    if (it == rViewHooks().end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    // A copy, because a key handler may replace the content and the branch below erases the entry;
    // either would leave the iterator dangling before the last line uses the hook.
    const ViewHook hook = it->second;
    if (message == WM_KEYDOWN && bIslandKeyDown(hook.pSource, hWnd, UINT(wParam)))
        return 0;
    // This is the last message a window gets. The entry must go now, since the system may give the
    // same handle value to a later window. The message itself still reaches the previous procedure
    // through the copy.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.pfnPrevious));
        rViewHooks().erase(hWnd);
    }
    return CallWindowProc(hook.pfnPrevious, hWnd, message, wParam, lParam);
}

void vHookView(HWND hView, CKvDesktopWindowXamlSource* pSource)
{
    // Hooking a view twice would save lViewProc as its own previous procedure, and passing a
    // message on would then recurse without end.
    if (!hView || !IsWindow(hView) || rViewHooks().count(hView))
        return;
    // The entry is stored before the procedure is swapped, so lViewProc finds its hook from the
    // first message on.
    rViewHooks()[hView] = ViewHook {reinterpret_cast<WNDPROC>(GetWindowLongPtr(hView, GWLP_WNDPROC)), pSource};
    SetWindowLongPtr(hView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&lViewProc));
}

void vUnhookView(HWND hView)
{
    auto it = rViewHooks().find(hView);
    if (it == rViewHooks().end())
        return;
    // A view that is already destroyed has no procedure to restore; what is left of its entry is
    // still removed.
    if (IsWindow(hView))
        SetWindowLongPtr(hView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.pfnPrevious));
    rViewHooks().erase(it);
}

// The content fills the island, as the XAML content of an island does.
LRESULT CALLBACK lIslandProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reached when the island itself has the focus, as NavigateFocus arranges for content without
    // tab stops.
    if (message == WM_KEYDOWN) {
        auto it = rSources().find(hWnd);
        if (it != rSources().end() && bIslandKeyDown(it->second, hWnd, UINT(wParam)))
            return 0;
    }
    // For WM_SIZE, lParam holds the new client width in its low word and the height in its high
    // word.
    if (message == WM_SIZE) {
        auto it = rSources().find(hWnd);
        if (it != rSources().end())
            if (IKvXamlElement* pContent = it->second->GetContent())
                if (HWND hView = pContent->GetView(); hView && IsWindow(hView))
                    SetWindowPos(hView, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

void vRegisterIslandClass()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    WNDCLASS wc {};
    wc.lpfnWndProc = &lIslandProc;
    wc.lpszClassName = kIslandClass;
    // A failed registration leaves the flag false, so the next AttachToWindow tries again.
    s_bRegistered = RegisterClass(&wc) != 0;
}

bool bCanTakeFocus(HWND hWnd)
{
    const LONG nStyle = GetWindowLong(hWnd, GWL_STYLE);
    return (nStyle & WS_TABSTOP) && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd);
}

// The tab stops inside the island, in the order of the window tree.
void vCollectTabStops(HWND hParent, std::vector<HWND>& tabs)
{
    // A window comes before its own children, and windows that are not tab stops are still
    // searched for stops inside them.
    for (HWND h = GetWindow(hParent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (bCanTakeFocus(h))
            tabs.push_back(h);
        vCollectTabStops(h, tabs);
    }
}

// Entering from a side, the stop nearest to that side wins; the tree order
// decides between equals.
HWND hNearestStop(const std::vector<HWND>& tabs, XamlSourceFocusNavigationReason reason)
{
    HWND hBest = nullptr;
    long nBest = std::numeric_limits<long>::max();
    for (HWND h : tabs) {
        RECT rc;
        GetWindowRect(h, &rc);
        long n = 0;
        // The smallest n wins, so right and bottom edges are negated. Moving Left enters at the
        // right side: stops with right edges at 100 and 300 score -100 and -300, and the one at
        // 300 is chosen.
        switch (reason) {
        case XamlSourceFocusNavigationReason::Right: n = rc.left; break;
        case XamlSourceFocusNavigationReason::Left: n = -rc.right; break;
        case XamlSourceFocusNavigationReason::Down: n = rc.top; break;
        case XamlSourceFocusNavigationReason::Up: n = -rc.bottom; break;
        default: break;
        }
        // The strict comparison keeps the earlier stop on a tie. The result is null only for an
        // empty list.
        if (!hBest || n < nBest) {
            hBest = h;
            nBest = n;
        }
    }
    return hBest;
}

} // namespace kvXamlSource

CKvHResultError::CKvHResultError(HRESULT hr) : std::runtime_error(kvXamlSource::strHResultText(hr)), m_hr(hr) {}

// Success codes other than S_OK, such as S_FALSE, pass too, since FAILED is true for negative
// values only.
void KvCheckHResult(HRESULT hr)
{
    if (FAILED(hr))
        throw CKvHResultError(hr);
}

// Throws before an object exists if the apartment check fails. No window is made yet; that waits
// for AttachToWindow.
std::shared_ptr<CKvDesktopWindowXamlSource> CKvDesktopWindowXamlSource::Create()
{
    KvCheckHResult(KvCheckApartment());
    return std::shared_ptr<CKvDesktopWindowXamlSource>(new CKvDesktopWindowXamlSource);
}

CKvDesktopWindowXamlSource::~CKvDesktopWindowXamlSource() { Close(); }

void CKvDesktopWindowXamlSource::AttachToWindow(HWND hOwner)
{
    if (m_bClosed)
        throw CKvHResultError(RO_E_CLOSED);
    // A source is attached once; a second call fails even with the same owner.
    if (m_hIsland)
        throw CKvHResultError(E_UNEXPECTED);
    if (!hOwner || !IsWindow(hOwner))
        throw CKvHResultError(E_INVALIDARG);
    kvXamlSource::vRegisterIslandClass();
    // The island starts with no size and without WS_VISIBLE, so the host must size and show it.
    m_hIsland = CreateWindowEx(0, kvXamlSource::kIslandClass, "", WS_CHILD | WS_TABSTOP | WS_CLIPCHILDREN, 0, 0, 0, 0,
                               hOwner, nullptr, nullptr, nullptr);
    if (!m_hIsland)
        throw CKvHResultError(E_FAIL);
    kvXamlSource::rSources()[m_hIsland] = this;
    m_pRoot = std::make_shared<KvXamlRoot>(m_hIsland);
    // Content set before the island existed gets its view now.
    if (m_pContent)
        vShowContent();
}

void CKvDesktopWindowXamlSource::vShowContent()
{
    // The root is set before the view is created, so it is already in place while CreateView runs.
    m_pContent->SetXamlRoot(m_pRoot);
    RECT rc;
    GetClientRect(m_hIsland, &rc);
    kvXamlSource::vHookView(m_pContent->CreateView(m_hIsland, rc), this);
}

void CKvDesktopWindowXamlSource::vReleaseContent()
{
    if (!m_pContent)
        return;
    IKvXamlElement* pOld = m_pContent;
    // Cleared before the view is taken down, so messages sent during the destruction find no
    // content. The local pointer still holds the reference that the last line gives back, and the
    // unhooking has to come while the view handle can still be asked for.
    m_pContent = nullptr;
    kvXamlSource::vUnhookView(pOld->GetView());
    pOld->DestroyView();
    pOld->SetXamlRoot(nullptr);
    pOld->Release();
}

void CKvDesktopWindowXamlSource::SetContent(IKvXamlElement* pContent)
{
    if (m_bClosed)
        throw CKvHResultError(RO_E_CLOSED);
    if (pContent == m_pContent)
        return;
    // The new content gets its reference before the old one is released, because it may be kept
    // alive only by the old content, for instance as one of its children.
    if (pContent)
        pContent->AddRef();
    vReleaseContent();
    m_pContent = pContent;
    if (m_pContent && m_hIsland)
        vShowContent();
}

bool CKvDesktopWindowXamlSource::HasFocus() const { return KvIsFocusWithin(m_hIsland); }

XamlSourceFocusNavigationResult CKvDesktopWindowXamlSource::NavigateFocus(const XamlSourceFocusNavigationRequest& request)
{
    XamlSourceFocusNavigationResult result;
    if (!m_hIsland || !m_pContent || !IsWindowVisible(m_hIsland) || !IsWindowEnabled(m_hIsland))
        return result;
    std::vector<HWND> tabs;
    kvXamlSource::vCollectTabStops(m_hIsland, tabs);
    // The island itself is the target when its content has no tab stop; lIslandProc then still
    // offers keys to the content.
    HWND hTarget = m_hIsland;
    if (!tabs.empty()) {
        switch (request.reason) {
        case XamlSourceFocusNavigationReason::Last: hTarget = tabs.back(); break;
        case XamlSourceFocusNavigationReason::Left:
        case XamlSourceFocusNavigationReason::Up:
        case XamlSourceFocusNavigationReason::Right:
        case XamlSourceFocusNavigationReason::Down: hTarget = kvXamlSource::hNearestStop(tabs, request.reason); break;
        // Reasons that name neither a direction nor the last stop enter at the first one.
        default: hTarget = tabs.front(); break;
        }
    }
    SetFocus(hTarget);
    // The focus is read back and not assumed, since a window may pass it on or fail to take it.
    result.WasFocusMoved = GetFocus() == hTarget;
    return result;
}

void CKvDesktopWindowXamlSource::Close()
{
    if (m_bClosed)
        return;
    // Set first, so a second call during the teardown returns at once; the destructor calls Close
    // again as well.
    m_bClosed = true;
    vReleaseContent();
    // Others may still share the root, so it is told that its window is going away.
    if (m_pRoot)
        m_pRoot->vDetach();
    if (m_hIsland) {
        // The entry goes before the window does, so messages sent by DestroyWindow no longer reach
        // this source. The window may already be gone with its owner, hence the IsWindow test.
        kvXamlSource::rSources().erase(m_hIsland);
        if (IsWindow(m_hIsland))
            DestroyWindow(m_hIsland);
        m_hIsland = nullptr;
    }
}

// Opens the dialog over the host window's client area and returns without waiting; the result
// arrives later through the closed handlers that Hide calls. False means it is already open or has
// no live host window.
bool CKvContentDialog::ShowAsync()
{
    const std::shared_ptr<KvXamlRoot> pRoot = GetXamlRoot();
    if (m_bOpen || !pRoot || !pRoot->GetHostWindow() || !IsWindow(pRoot->GetHostWindow()))
        return false;
    m_bOpen = true;
    RECT rc;
    GetClientRect(pRoot->GetHostWindow(), &rc);
    CreateView(pRoot->GetHostWindow(), rc);
    return true;
}

void CKvContentDialog::Hide(ContentDialogResult result)
{
    if (!m_bOpen)
        return;
    // Cleared before the handlers run, so a repeated Hide does nothing and a handler may show the
    // dialog again.
    m_bOpen = false;
    DestroyView();
    // A handler may drop the last other reference to the dialog.
    AddRef();
    // The handlers run from a copy, so they may add or remove handlers meanwhile. One removed
    // during the loop still runs this time.
    const auto handlers = m_closedHandlers;
    for (const auto& entry : handlers)
        entry.second(this, result);
    Release();
}

KvEventToken CKvContentDialog::AddClosedHandler(ClosedHandler fnHandler)
{
    m_closedHandlers.emplace_back(++m_nNextToken, std::move(fnHandler));
    return m_nNextToken;
}

void CKvContentDialog::RemoveClosedHandler(KvEventToken token)
{
    std::erase_if(m_closedHandlers, [token](const auto& entry) { return entry.first == token; });
}

// The result points into members: it holds only while this type information lives and the list is
// unchanged.
const KvXamlMemberInfo* KvXamlTypeInfo::pFindMember(const std::wstring& strName) const
{
    for (const KvXamlMemberInfo& m : members)
        if (m.strName == strName)
            return &m;
    return nullptr;
}

namespace kvXamlApp {
// Not an owning pointer. Initialize sets it, and Close or the destructor clears it.
CKvXamlApplication* g_pCurrent = nullptr;

struct ControlType
{
    const wchar_t* pszName;
    KvXamlKind kind;
};
} // namespace kvXamlApp

// Describes a type by its full name, with a fresh object for each call. An unknown name gives
// null, which lets FindType go on to the next provider.
std::shared_ptr<const KvXamlTypeInfo> CKvXamlControlsMetadataProvider::GetXamlType(const std::wstring& strFullName)
{
    using K = KvXamlKind;
    static const kvXamlApp::ControlType s_types[] = {
        {L"Windows.UI.Xaml.Controls.Grid", K::Grid}, {L"Windows.UI.Xaml.Controls.StackPanel", K::StackPanel},
        {L"Windows.UI.Xaml.Controls.TextBlock", K::TextBlock}, {L"Windows.UI.Xaml.Controls.TextBox", K::TextBox},
        {L"Windows.UI.Xaml.Controls.Button", K::Button}, {L"Windows.UI.Xaml.Controls.UserControl", K::UserControl},
        {L"Windows.UI.Xaml.Controls.Page", K::Page}, {L"Windows.UI.Xaml.Controls.Frame", K::Frame},
        {L"Windows.UI.Xaml.Controls.Pivot", K::Pivot}, {L"Windows.UI.Xaml.Controls.PivotItem", K::PivotItem},
        {L"Windows.UI.Xaml.Controls.ToggleSwitch", K::ToggleSwitch}, {L"Windows.UI.Xaml.Controls.ComboBox", K::ComboBox},
        {L"Windows.UI.Xaml.Controls.CheckBox", K::CheckBox}, {L"Windows.UI.Xaml.Controls.ListView", K::ListView},
        {L"Microsoft.UI.Xaml.Controls.TabView", K::TabView}, {L"Microsoft.UI.Xaml.Controls.TabViewItem", K::TabViewItem},
        {L"Microsoft.UI.Xaml.Controls.NumberBox", K::NumberBox},
        {L"Microsoft.UI.Xaml.Controls.NavigationView", K::NavigationView},
        {L"Microsoft.UI.Xaml.Controls.TeachingTip", K::TeachingTip},
    };
    auto pInfo = std::make_shared<KvXamlTypeInfo>();
    pInfo->strFullName = strFullName;
    // Handled apart from the table because it also reports a base type and is created as a plain
    // Object.
    if (strFullName == L"Microsoft.UI.Xaml.Controls.XamlControlsResources") {
        pInfo->strBaseTypeName = L"Windows.UI.Xaml.ResourceDictionary";
        pInfo->fnActivate = [] { return new IKvXamlElement(KvXamlKind::Object); };
        return pInfo;
    }
    for (const kvXamlApp::ControlType& t : s_types)
        if (strFullName == t.pszName) {
            const KvXamlKind kind = t.kind;
            pInfo->fnActivate = [kind] { return new IKvXamlElement(kind); };
            return pInfo;
        }
    return nullptr;
}

std::shared_ptr<const KvXamlTypeInfo> CKvXamlControlsMetadataProvider::GetXamlType(const KvTypeName& type)
{
    return GetXamlType(type.Name);
}

std::vector<std::wstring> CKvXamlControlsMetadataProvider::GetXmlnsDefinitions()
{
    return {L"http://schemas.microsoft.com/winfx/2006/xaml/presentation"};
}

CKvXamlApplication* CKvXamlApplication::Current() { return kvXamlApp::g_pCurrent; }

// The first number is alpha and falls in steps of 0x33: 0xFF, 0xCC, 0x99, 0x66 and 0x33 are 100,
// 80, 60, 40 and 20 percent. Keys outside this fixed table give no value.
std::optional<KvColor> CKvXamlApplication::LookupColorResource(const std::wstring& strKey) const
{
    // Text and strokes are black of falling strength on white.
    static const std::map<std::wstring, KvColor> s_system = {
        {L"SystemBaseHighColor", KvColor {0xFF, 0, 0, 0}},
        {L"SystemBaseMediumHighColor", KvColor {0xCC, 0, 0, 0}},
        {L"SystemBaseMediumColor", KvColor {0x99, 0, 0, 0}},
        {L"SystemBaseMediumLowColor", KvColor {0x66, 0, 0, 0}},
        {L"SystemBaseLowColor", KvColor {0x33, 0, 0, 0}},
        {L"SystemAltHighColor", KvColor {0xFF, 0xFF, 0xFF, 0xFF}},
        {L"SystemAltMediumHighColor", KvColor {0xCC, 0xFF, 0xFF, 0xFF}},
        {L"SystemAltMediumColor", KvColor {0x99, 0xFF, 0xFF, 0xFF}},
        {L"SystemAltMediumLowColor", KvColor {0x66, 0xFF, 0xFF, 0xFF}},
        {L"SystemAltLowColor", KvColor {0x33, 0xFF, 0xFF, 0xFF}},
    };
    auto it = s_system.find(strKey);
    if (it == s_system.end())
        return std::nullopt;
    return it->second;
}

CKvXamlApplication::~CKvXamlApplication()
{
    // An application that was not the current one must leave the pointer alone.
    if (kvXamlApp::g_pCurrent == this)
        kvXamlApp::g_pCurrent = nullptr;
}

void CKvXamlApplication::Initialize()
{
    if (m_bClosed)
        throw CKvHResultError(RO_E_CLOSED);
    // One application is current at a time. Calling Initialize again on that same one is allowed,
    // and another can take over once it is closed or destroyed.
    if (kvXamlApp::g_pCurrent && kvXamlApp::g_pCurrent != this)
        throw CKvHResultError(E_ILLEGAL_METHOD_CALL);
    kvXamlApp::g_pCurrent = this;
    m_bInitialized = true;
}

void CKvXamlApplication::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_providers.clear();
    if (kvXamlApp::g_pCurrent == this)
        kvXamlApp::g_pCurrent = nullptr;
}

void CKvXamlApplication::AddMetadataProvider(std::shared_ptr<IKvXamlMetadataProvider> pProvider)
{
    // Null is dropped here because FindType calls the providers without a check. The order of
    // adding is the order of the search, so the first provider that knows a type wins.
    if (pProvider)
        m_providers.push_back(std::move(pProvider));
}

std::shared_ptr<const KvXamlTypeInfo> CKvXamlApplication::FindType(const std::wstring& strFullName) const
{
    for (const auto& p : m_providers)
        if (auto pType = p->GetXamlType(strFullName))
            return pType;
    return nullptr;
}

std::shared_ptr<const KvXamlTypeInfo> CKvXamlApplication::FindType(const KvTypeName& type) const
{
    for (const auto& p : m_providers)
        if (auto pType = p->GetXamlType(type))
            return pType;
    return nullptr;
}

// Creates the named page, tells it the parameter and makes it the frame's content. When creation
// or OnNavigatedTo fails, the result is false and the old content stays, because SetContent has
// not been called yet.
bool CKvFrame::Navigate(const std::wstring& strTypeName, const KvNavigationParameter& parameter)
{
    IKvXamlElement* pPage = nullptr;
    try {
        std::shared_ptr<const KvXamlTypeInfo> pType;
        if (CKvXamlApplication* pApp = CKvXamlApplication::Current())
            pType = pApp->FindType(KvTypeName {strTypeName, KvTypeKind::Metadata});
        // There are three cases: a type with an activator uses it, a known type without one leaves
        // the page null and navigation fails, and an unknown type is activated by its class name.
        if (pType && pType->fnActivate)
            pPage = pType->fnActivate();
        else if (!pType)
            pPage = KvActivateInstance(strTypeName);
        if (!pPage)
            return false;
        if (auto* pTarget = dynamic_cast<IKvNavigationPage*>(pPage))
            pTarget->OnNavigatedTo(parameter);
    } catch (...) {
        // The page may exist already when OnNavigatedTo throws, so its reference is given back
        // here.
        if (pPage)
            pPage->Release();
        return false;
    }
    SetContent(pPage);
    pPage->Release();
    // Stored before the event is raised, so Navigated handlers already see the new page type.
    // These last steps stand outside the try block, so their exceptions reach the caller.
    m_strSourcePageType = strTypeName;
    KvXamlEventArgs args;
    args.pItem = pPage;
    args.strText = strTypeName;
    RaiseEvent(L"Navigated", args);
    return true;
}
