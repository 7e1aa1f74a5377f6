#include "dialogs/XamlIslandHost.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"

#include <map>

namespace kvXamlIsland {

struct ViewHook
{
    WNDPROC pfnPrevious;
    IKvXamlElement* pContent;
};

std::map<HWND, ViewHook>& rHooks()
{
    static std::map<HWND, ViewHook> s_hooks;
    return s_hooks;
}

// Keys typed into the island's window reach the page as its KeyDown event;
// what the page leaves unhandled goes on to the window.
LRESULT CALLBACK lViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = rHooks().find(hWnd);
    if (it == rHooks().end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    const ViewHook hook = it->second;
    if (message == WM_KEYDOWN && hook.pContent && hook.pContent->RaiseKeyDown(UINT(wParam)))
        return 0;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.pfnPrevious));
        rHooks().erase(hWnd);
    }
    return CallWindowProc(hook.pfnPrevious, hWnd, message, wParam, lParam);
}

bool bIsInside(HWND hWnd, HWND hView)
{
    for (HWND h = hWnd; h; h = GetParent(h))
        if (h == hView)
            return true;
    return false;
}

} // namespace kvXamlIsland

CRXamlIslandHost::~CRXamlIslandHost() { vReleaseAll(); }

int CRXamlIslandHost::bCreateIsland(CWnd* pParent, IKvXamlElement* pContent)
{
    if (!pParent || !pParent->GetSafeHwnd() || !pContent)
        return -1;
    const SIZE size = pContent->GetDesiredSize();
    const CRect rc(0, 0, size.cx, size.cy);
    HWND hView = pContent->CreateView(pParent->GetSafeHwnd(), rc);
    if (!hView)
        return -1;
    pContent->AddRef();
    kvXamlIsland::ViewHook hook {reinterpret_cast<WNDPROC>(GetWindowLongPtr(hView, GWLP_WNDPROC)), pContent};
    kvXamlIsland::rHooks()[hView] = hook;
    SetWindowLongPtr(hView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&kvXamlIsland::lViewProc));
    m_islands.push_back(Island {pContent, hView, rc});
    return int(m_islands.size()) - 1;
}

CRect CRXamlIslandHost::rcGetIsland(int nIndex) const
{
    if (nIndex < 0 || nIndex >= int(m_islands.size()))
        return CRect(0, 0, 0, 0);
    return m_islands[size_t(nIndex)].rc;
}

bool CRXamlIslandHost::bHasFocus() const
{
    const HWND hFocus = GetFocus();
    for (const Island& island : m_islands)
        if (hFocus && kvXamlIsland::bIsInside(hFocus, island.hView))
            return true;
    return false;
}

bool CRXamlIslandHost::bPreTranslateMessage(MSG* pMsg)
{
    if (!pMsg || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB)
        return false;
    const HWND hFocus = GetFocus();
    for (const Island& island : m_islands) {
        if (!hFocus || !kvXamlIsland::bIsInside(hFocus, island.hView))
            continue;
        const bool bBack = GetKeyState(VK_SHIFT) < 0;
        HWND hNext = GetNextDlgTabItem(island.hView, hFocus, bBack ? TRUE : FALSE);
        if (!hNext || hNext == hFocus)
            return false;
        SetFocus(hNext);
        return true;
    }
    return false;
}

void CRXamlIslandHost::vReleaseAll()
{
    for (Island& island : m_islands) {
        auto it = kvXamlIsland::rHooks().find(island.hView);
        if (it != kvXamlIsland::rHooks().end()) {
            if (IsWindow(island.hView))
                SetWindowLongPtr(island.hView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.pfnPrevious));
            kvXamlIsland::rHooks().erase(it);
        }
        island.pContent->DestroyView();
        island.pContent->Release();
    }
    m_islands.clear();
}
