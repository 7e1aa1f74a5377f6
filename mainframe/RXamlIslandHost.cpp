#include "mainframe/RXamlIslandHost.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinMonitor.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtXaml.h"

#include <cmath>
#include <exception>

namespace kvXamlHost {

// A Click registration: which control (by identity only; the handler lives
// in the control) and its token.
struct CRClickRegistration
{
    const IKvXamlElement* pControl;
    KvEventToken token;
};

// Shared by every host of the process, on the user-interface thread only.
struct CRXamlHostTables
{
    std::map<std::string, int> mapCommandNames;
    std::map<std::shared_ptr<KvXamlRoot>, HWND> mapRootToOwner;
    std::map<int, std::vector<CRClickRegistration>> mapButtonHandlers;
    std::map<int, std::vector<CRClickRegistration>> mapMenuItemHandlers;
    std::map<int, std::vector<CRClickRegistration>> mapSplitButtonHandlers;
};

CRXamlHostTables& rTables()
{
    static CRXamlHostTables s_tables;
    return s_tables;
}

std::string strToUtf8(const std::wstring& str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        uint32_t c = uint32_t(str[i]);
        // Text coming from 16-bit sources may hold surrogate pairs.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < str.size() && uint32_t(str[i + 1]) >= 0xDC00
            && uint32_t(str[i + 1]) < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(str[++i]) - 0xDC00);
        if (c < 0x80)
            strOut += char(c);
        else if (c < 0x800) {
            strOut += char(0xC0 | (c >> 6));
            strOut += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            strOut += char(0xE0 | (c >> 12));
            strOut += char(0x80 | ((c >> 6) & 0x3F));
            strOut += char(0x80 | (c & 0x3F));
        } else {
            strOut += char(0xF0 | (c >> 18));
            strOut += char(0x80 | ((c >> 12) & 0x3F));
            strOut += char(0x80 | ((c >> 6) & 0x3F));
            strOut += char(0x80 | (c & 0x3F));
        }
    }
    return strOut;
}

bool bIsClickable(const IKvXamlElement* p)
{
    return p->IsKindOf(KvXamlKind::ButtonBase) || p->IsKindOf(KvXamlKind::MenuFlyoutItem)
        || p->IsKindOf(KvXamlKind::SplitButton);
}

// A click raised inside a control's content is the control's click, unless
// a clickable element nearer to it took it.
bool bIsClickOf(const IKvXamlElement* pControl, const IKvXamlElement* pSender)
{
    for (const IKvXamlElement* p = pSender; p; p = p->GetParentElement()) {
        if (p == pControl)
            return true;
        if (bIsClickable(p))
            return false;
    }
    return false;
}

int nTrunc(double d) { return int(std::trunc(d)); }

} // namespace kvXamlHost

CRXamlIslandHost::CRXamlIslandHost(HWND hOwner) : m_hOwner(hOwner) {}

CRXamlIslandHost::~CRXamlIslandHost()
{
    vCloseIslands();
    m_hOwner = nullptr;
}

void CRXamlIslandHost::vCloseIslands()
{
    if (m_pShownDialog) {
        m_pShownDialog->RemoveClosedHandler(m_nDialogClosedToken);
        m_pShownDialog->Release();
        m_pShownDialog = nullptr;
    }
    auto& mapRoots = kvXamlHost::rTables().mapRootToOwner;
    for (auto it = m_islands.rbegin(); it != m_islands.rend(); ++it) {
        if (!it->source)
            continue;
        if (IKvXamlElement* pContent = it->source->GetContent())
            if (const std::shared_ptr<KvXamlRoot> pRoot = pContent->GetXamlRoot())
                mapRoots.erase(pRoot);
        it->source->Close();
    }
    m_islands.clear();
    for (auto& island : m_mapCommandElements)
        for (auto& command : island.second)
            for (IKvXamlElement* pControl : command.second)
                pControl->Release();
    m_mapCommandElements.clear();
    m_nDialogIsland = -1;
}

void CRXamlIslandHost::vReleaseAll() { vCloseIslands(); }

// ---- islands ---------------------------------------------------------------

int CRXamlIslandHost::nCreateIsland(int nX, int nY, int nWidth, int nHeight, IKvXamlElement* pContent, bool bAcrylic,
                                    bool bScaleWidth, bool bScaleHeight, UINT nSwpFlags, bool bOwnsKeyboard)
{
    if (!m_hOwner || !IsWindow(m_hOwner))
        return -1;
    std::shared_ptr<CKvDesktopWindowXamlSource> pSource = CKvDesktopWindowXamlSource::Create();
    pSource->AttachToWindow(m_hOwner);
    if (!pSource->GetWindowHandle())
        throw CKvHResultError(E_FAIL);
    if (bAcrylic)
        vApplyAcrylicBackground(pContent);
    pSource->SetContent(pContent);

    CRXamlIsland island;
    island.source = pSource;
    island.nWidth = nWidth;
    island.nHeight = nHeight;
    island.nX = nX;
    island.nY = nY;
    island.bScaleWidth = bScaleWidth ? 1 : 0;
    island.bScaleHeight = bScaleHeight ? 1 : 0;
    island.nId = m_islands.empty() ? 0 : m_islands.back().nId + 1;
    island.nSwpFlags = int(nSwpFlags);
    island.bOwnsKeyboard = bOwnsKeyboard ? 1 : 0;
    m_islands.push_back(island);
    vLayoutIsland(m_islands.back());

    if (pContent)
        if (const std::shared_ptr<KvXamlRoot> pRoot = pContent->GetXamlRoot())
            kvXamlHost::rTables().mapRootToOwner[pRoot] = m_hOwner;
    vWireCommandElements(island.nId, pContent);
    return island.nId;
}

void CRXamlIslandHost::vSetContent(int nIndex, IKvXamlElement* pContent, bool bAcrylic)
{
    if (!bValidIndex(nIndex))
        return;
    CRXamlIsland& island = m_islands[size_t(nIndex)];
    if (bAcrylic)
        vApplyAcrylicBackground(pContent);
    island.source->SetContent(pContent);
    vWireCommandElements(island.nId, pContent);
}

void CRXamlIslandHost::vApplyAcrylicBackground(IKvXamlElement* pContent) const
{
    if (!pContent)
        return;
    if (!pContent->IsKindOf(KvXamlKind::UserControl))
        throw CKvHResultError(E_NOINTERFACE);
    auto pBrush = std::make_shared<KvXamlBrush>();
    pBrush->kind = KvXamlBrush::Kind::Acrylic;
    pBrush->backgroundSource = KvAcrylicBackgroundSource::HostBackdrop;
    IKvXamlElement* pInner = pContent->GetContent();
    if (!pInner)
        return;
    if (pInner->IsKindOf(KvXamlKind::Control) || pInner->IsKindOf(KvXamlKind::Panel))
        pInner->SetBackground(pBrush);
}

void CRXamlIslandHost::vCalcIslandRect(const CRXamlIsland& island, CRect& rc) const
{
    double s = 1.0;
    bool bScaled = false;
    DEVICE_SCALE_FACTOR factor = DEVICE_SCALE_FACTOR_INVALID;
    if (SUCCEEDED(GetScaleFactorForMonitor(MonitorFromWindow(m_hOwner, MONITOR_DEFAULTTONEAREST), &factor))) {
        s = int(factor) / 100.0;
        bScaled = true;
    }
    const int aw = kvXamlHost::nTrunc(island.nWidthAdjust * s);
    const int ah = kvXamlHost::nTrunc(island.nHeightAdjust * s);
    const int ax = kvXamlHost::nTrunc(island.nXAdjust * s);
    const int ay = kvXamlHost::nTrunc(island.nYAdjust * s);

    int w = island.nWidth, h = island.nHeight, x = island.nX, y = island.nY;
    if (w == -1 || h == -1 || x == -1 || y == -1) {
        RECT rcOwner {0, 0, 0, 0};
        GetWindowRect(m_hOwner, &rcOwner);
        const int W = rcOwner.right - rcOwner.left, H = rcOwner.bottom - rcOwner.top;
        if (w == -1)
            w = W + aw;
        if (h == -1)
            h = H + ah;
        if (x == -1)
            x = W + ax;
        if (y == -1)
            y = H + ay;
    }
    bool bScaleWidth = island.bScaleWidth != 0, bScaleHeight = island.bScaleHeight != 0;
    if (w == -2 || h == -2) {
        IKvXamlElement* pContent = pGetIslandContent(island.nId);
        if (pContent && pContent->IsKindOf(KvXamlKind::Control)) {
            // The content's declared size is device-independent.
            if (w == -2) {
                w = kvXamlHost::nTrunc(pContent->GetWidth()) + aw;
                bScaleWidth = true;
            }
            if (h == -2) {
                h = kvXamlHost::nTrunc(pContent->GetHeight()) + ah;
                bScaleHeight = true;
            }
        }
    }
    if (bScaled) {
        if (bScaleWidth)
            w = kvXamlHost::nTrunc(w * s);
        if (bScaleHeight)
            h = kvXamlHost::nTrunc(h * s);
    }
    rc.left = island.nX == -1 ? x - w : x;
    rc.top = island.nY == -1 ? y - h : y;
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
}

void CRXamlIslandHost::vLayoutIsland(const CRXamlIsland& island) const
{
    const HWND hIsland = island.source ? island.source->GetWindowHandle() : nullptr;
    if (!hIsland)
        return;
    CRect rc;
    vCalcIslandRect(island, rc);
    SetWindowPos(hIsland, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, UINT(island.nSwpFlags));
}

void CRXamlIslandHost::vResize()
{
    for (const CRXamlIsland& island : m_islands)
        vLayoutIsland(island);
}

void CRXamlIslandHost::vGetIslandRect(int nIndex, CRect& rc) const
{
    if (bValidIndex(nIndex))
        vCalcIslandRect(m_islands[size_t(nIndex)], rc);
}

int CRXamlIslandHost::nGetIslandTop(int nIndex) const
{
    CRect rc(0, 0, 0, 0);
    vGetIslandRect(nIndex, rc);
    return rc.IsRectEmpty() ? -1 : rc.top;
}

int CRXamlIslandHost::nGetIslandHeight(int nIndex) const
{
    CRect rc(0, 0, 0, 0);
    vGetIslandRect(nIndex, rc);
    return rc.IsRectEmpty() ? -1 : rc.Height();
}

int CRXamlIslandHost::nGetIslandFlags(int nIndex) const
{
    return bValidIndex(nIndex) ? m_islands[size_t(nIndex)].nSwpFlags : -1;
}

IKvXamlElement* CRXamlIslandHost::pGetIslandContent(int nId) const
{
    for (const CRXamlIsland& island : m_islands)
        if (island.nId == nId)
            return island.source ? island.source->GetContent() : nullptr;
    return nullptr;
}

HWND CRXamlIslandHost::hGetIslandWindow(int nIndex) const
{
    if (!bValidIndex(nIndex) || !m_islands[size_t(nIndex)].source)
        return nullptr;
    return m_islands[size_t(nIndex)].source->GetWindowHandle();
}

void CRXamlIslandHost::vSetIslandWidth(int nIndex, int nWidth)
{
    if (bValidIndex(nIndex))
        m_islands[size_t(nIndex)].nWidth = nWidth;
}

void CRXamlIslandHost::vSetIslandHeight(int nIndex, int nHeight)
{
    if (bValidIndex(nIndex))
        m_islands[size_t(nIndex)].nHeight = nHeight;
}

void CRXamlIslandHost::vSetIslandX(int nIndex, int nX)
{
    if (bValidIndex(nIndex))
        m_islands[size_t(nIndex)].nX = nX;
}

void CRXamlIslandHost::vSetIslandY(int nIndex, int nY)
{
    if (bValidIndex(nIndex))
        m_islands[size_t(nIndex)].nY = nY;
}

void CRXamlIslandHost::vSetIslandSizeAdjust(int nIndex, int nWidthAdjust, int nHeightAdjust)
{
    if (!bValidIndex(nIndex))
        return;
    m_islands[size_t(nIndex)].nWidthAdjust = nWidthAdjust;
    m_islands[size_t(nIndex)].nHeightAdjust = nHeightAdjust;
}

void CRXamlIslandHost::vSetIslandFlags(int nIndex, int nSwpFlags)
{
    if (bValidIndex(nIndex))
        m_islands[size_t(nIndex)].nSwpFlags = nSwpFlags;
}

void CRXamlIslandHost::vSetIslandOwnsKeyboard(int nIndex, bool bOwnsKeyboard)
{
    if (bValidIndex(nIndex))
        m_islands[size_t(nIndex)].bOwnsKeyboard = bOwnsKeyboard ? 1 : 0;
}

int CRXamlIslandHost::bCreateIsland(CWnd* pParent, IKvXamlElement* pContent)
{
    if (!pParent || !pParent->GetSafeHwnd() || !pContent)
        return -1;
    if (!m_hOwner)
        m_hOwner = pParent->GetSafeHwnd();
    const SIZE size = pContent->GetDesiredSize();
    const bool bDeclaredWidth = !std::isnan(pContent->GetWidth()) && pContent->IsKindOf(KvXamlKind::Control);
    const bool bDeclaredHeight = !std::isnan(pContent->GetHeight()) && pContent->IsKindOf(KvXamlKind::Control);
    return nCreateIsland(0, 0, bDeclaredWidth ? -2 : int(size.cx), bDeclaredHeight ? -2 : int(size.cy), pContent, false,
                         false, false, SWP_SHOWWINDOW, true);
}

CRect CRXamlIslandHost::rcGetIsland(int nIndex) const
{
    CRect rc(0, 0, 0, 0);
    vGetIslandRect(nIndex, rc);
    return rc;
}

// ---- keyboard ----------------------------------------------------------------

int CRXamlIslandHost::nGetFocusedIsland() const
{
    for (size_t i = 0; i < m_islands.size(); ++i)
        if (m_islands[i].source && m_islands[i].source->HasFocus())
            return int(i);
    return -1;
}

bool CRXamlIslandHost::bFocusedIslandOwnsKeyboard() const
{
    const int nFocused = nGetFocusedIsland();
    return nFocused >= 0 && m_islands[size_t(nFocused)].bOwnsKeyboard;
}

int CRXamlIslandHost::nGetNavigationReason(const MSG* pMsg)
{
    switch (pMsg->wParam) {
    case VK_TAB:
        return int(GetKeyState(VK_SHIFT) < 0 ? XamlSourceFocusNavigationReason::Last
                                             : XamlSourceFocusNavigationReason::First);
    case VK_LEFT: return int(XamlSourceFocusNavigationReason::Left);
    case VK_UP: return int(XamlSourceFocusNavigationReason::Up);
    case VK_RIGHT: return int(XamlSourceFocusNavigationReason::Right);
    case VK_DOWN: return int(XamlSourceFocusNavigationReason::Down);
    default: return -1;
    }
}

int CRXamlIslandHost::pFindNextIsland(const MSG* pMsg, int& nReason) const
{
    nReason = -1;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return -1;
    nReason = nGetNavigationReason(pMsg);
    if (nReason < 0)
        return -1;
    const auto reason = XamlSourceFocusNavigationReason(nReason);
    const bool bBackwards = reason == XamlSourceFocusNavigationReason::Last
        || reason == XamlSourceFocusNavigationReason::Left || reason == XamlSourceFocusNavigationReason::Up;
    const HWND hNext = GetNextDlgTabItem(m_hOwner, GetFocus(), bBackwards ? TRUE : FALSE);
    if (!hNext)
        return -1;
    for (size_t i = 0; i < m_islands.size(); ++i)
        if (m_islands[i].source && m_islands[i].source->GetWindowHandle() == hNext)
            return int(i);
    return -1;
}

bool CRXamlIslandHost::bPreTranslateMessage(MSG* pMsg)
{
    if (!pMsg)
        return false;
    const int nFocused = nGetFocusedIsland();
    int nReason = -1;
    const int nNext = pFindNextIsland(pMsg, nReason);
    const bool bFocusedKeeps = bValidIndex(nFocused) && m_islands[size_t(nFocused)].bOwnsKeyboard;
    if (nNext >= 0 && !bFocusedKeeps) {
        const CRXamlIsland& next = m_islands[size_t(nNext)];
        RECT rc {0, 0, 0, 0};
        GetWindowRect(GetFocus(), &rc);
        POINT pt {rc.left, rc.top};
        ScreenToClient(next.source->GetWindowHandle(), &pt);
        XamlSourceFocusNavigationRequest request;
        request.reason = XamlSourceFocusNavigationReason(nReason);
        request.fHintX = float(pt.x);
        request.fHintY = float(pt.y);
        request.fHintWidth = float(rc.right - rc.left);
        request.fHintHeight = float(rc.bottom - rc.top);
        return next.source->NavigateFocus(request).WasFocusMoved;
    }
    if (nFocused >= 0 && !bFocusedKeeps)
        SetFocus(m_hOwner);
    return false;
}

// ---- commands --------------------------------------------------------------------

void CRXamlIslandHost::vSetCommandNames(const std::map<std::string, int>& mapCommandNames)
{
    kvXamlHost::rTables().mapCommandNames = mapCommandNames;
}

void CRXamlIslandHost::vWireCommandElements(int nIsland, IKvXamlElement* pElement)
{
    if (!pElement)
        return;
    for (int i = 0; i < pElement->GetVisualChildCount(); ++i)
        vWireCommandElements(nIsland, pElement->GetVisualChild(i));
    if (pElement->IsKindOf(KvXamlKind::MenuBar))
        for (IKvXamlElement* pBarItem : pElement->GetItems())
            if (pBarItem->IsKindOf(KvXamlKind::MenuBarItem))
                for (IKvXamlElement* pEntry : pBarItem->GetItems())
                    vWireMenuItem(nIsland, pEntry);
    // List views hold the pages' command lists; their items may not be
    // realised as visual children yet.
    if (pElement->IsKindOf(KvXamlKind::ListView))
        for (IKvXamlElement* pItem : pElement->GetItems())
            vWireCommandElements(nIsland, pItem);
    if (pElement->IsKindOf(KvXamlKind::ScrollViewer))
        vWireCommandElements(nIsland, pElement->GetContent());
    IKvXamlElement* pFlyout = nullptr;
    if (pElement->IsKindOf(KvXamlKind::SplitButton)) {
        vWireCommandElements(nIsland, pElement->GetContent());
        if (IKvXamlElement* p = pElement->GetFlyout()) {
            if (p->IsKindOf(KvXamlKind::Flyout))
                pFlyout = p;
            else if (p->IsKindOf(KvXamlKind::MenuFlyout))
                for (IKvXamlElement* pEntry : p->GetItems())
                    vWireMenuItem(nIsland, pEntry);
        }
    }
    if (pElement->IsKindOf(KvXamlKind::Button)) {
        vWireCommandElements(nIsland, pElement->GetContent());
        if (IKvXamlElement* p = pElement->GetFlyout(); p && p->IsKindOf(KvXamlKind::Flyout))
            pFlyout = p;
    }
    if (pFlyout)
        vWireCommandElements(nIsland, pFlyout->GetContent());
    if (pElement->IsKindOf(KvXamlKind::GridView))
        for (IKvXamlElement* pItem : pElement->GetItems())
            vWireCommandElements(nIsland, pItem);
    if (pElement->IsKindOf(KvXamlKind::Control))
        vCheckCommandTag(nIsland, pElement);
}

void CRXamlIslandHost::vWireMenuItem(int nIsland, IKvXamlElement* pItem)
{
    if (!pItem)
        return;
    if (pItem->IsKindOf(KvXamlKind::MenuFlyoutSubItem)) {
        for (IKvXamlElement* pEntry : pItem->GetItems())
            vWireMenuItem(nIsland, pEntry);
        return;
    }
    if (pItem->IsKindOf(KvXamlKind::Control))
        vCheckCommandTag(nIsland, pItem);
}

void CRXamlIslandHost::vCheckCommandTag(int nIsland, IKvXamlElement* pControl)
{
    if (!pControl)
        return;
    const std::wstring* pTag = std::get_if<std::wstring>(&pControl->GetTag());
    if (!pTag)
        return;
    const std::string strTag = kvXamlHost::strToUtf8(*pTag);
    static const std::string s_strPrefix = "MFCID:";
    const size_t nAt = strTag.find(s_strPrefix);
    if (nAt == std::string::npos)
        return;
    const auto& mapNames = kvXamlHost::rTables().mapCommandNames;
    const auto it = mapNames.find(strTag.substr(nAt + s_strPrefix.size()));
    if (it == mapNames.end())
        return;
    vHookCommandElement(nIsland, pControl, UINT(it->second));
}

void CRXamlIslandHost::vHookCommandElement(int nIsland, IKvXamlElement* pControl, UINT nCommandId)
{
    pControl->SetTag(uint32_t(nCommandId));
    pControl->AddRef();
    m_mapCommandElements[nIsland][nCommandId].push_back(pControl);

    std::map<int, std::vector<kvXamlHost::CRClickRegistration>>* pList = nullptr;
    kvXamlHost::CRXamlHostTables& tables = kvXamlHost::rTables();
    if (pControl->IsKindOf(KvXamlKind::ButtonBase))
        pList = &tables.mapButtonHandlers;
    else if (pControl->IsKindOf(KvXamlKind::MenuFlyoutItem))
        pList = &tables.mapMenuItemHandlers;
    else if (pControl->IsKindOf(KvXamlKind::SplitButton))
        pList = &tables.mapSplitButtonHandlers;
    if (!pList)
        return;
    const KvEventToken token = pControl->AddClickHandler([pControl](IKvXamlElement* pSender) {
        // Nothing a click does may escape into the event dispatch.
        try {
            if (kvXamlHost::bIsClickOf(pControl, pSender))
                vPostToOwner(pControl);
        } catch (const std::exception&) {
        }
    });
    (*pList)[nIsland].push_back(kvXamlHost::CRClickRegistration {pControl, token});
}

void CRXamlIslandHost::vPostToOwner(IKvXamlElement* pSender)
{
    if (!pSender || !pSender->IsKindOf(KvXamlKind::Control))
        return;
    const HWND hOwner = hGetOwnerOfRoot(pSender);
    if (!hOwner || !IsWindow(hOwner))
        return;
    const uint32_t* pId = std::get_if<uint32_t>(&pSender->GetTag());
    if (!pId)
        return;
    PostMessage(hOwner, WM_COMMAND, WPARAM(*pId), 0);
}

std::vector<IKvXamlElement*> CRXamlIslandHost::aGetCommandElements(int nIsland, UINT nCommandId) const
{
    const auto itIsland = m_mapCommandElements.find(nIsland);
    if (itIsland == m_mapCommandElements.end())
        return {};
    const auto itCommand = itIsland->second.find(nCommandId);
    return itCommand == itIsland->second.end() ? std::vector<IKvXamlElement*> {} : itCommand->second;
}

// ---- dialogs and drop-downs ---------------------------------------------------

void CRXamlIslandHost::vShowDialog(CKvContentDialog* pDialog)
{
    if (!pDialog)
        return;
    if (m_nDialogIsland < 0) {
        IKvXamlElement* pPanel = new IKvXamlElement(KvXamlKind::StackPanel);
        m_nDialogIsland = nCreateIsland(0, 0, -1, -1, pPanel, false, false, false, SWP_SHOWWINDOW, true);
        pPanel->Release();
    }
    if (bValidIndex(m_nDialogIsland)) {
        if (IKvXamlElement* pContent = m_islands[size_t(m_nDialogIsland)].source->GetContent())
            pDialog->SetXamlRoot(pContent->GetXamlRoot());
        vSetIslandWidth(m_nDialogIsland, -1);
        vSetIslandHeight(m_nDialogIsland, -1);
        vSetIslandFlags(m_nDialogIsland, SWP_SHOWWINDOW);
        vResize();
    }
    if (m_pShownDialog) {
        m_pShownDialog->RemoveClosedHandler(m_nDialogClosedToken);
        m_pShownDialog->Release();
    }
    pDialog->AddRef();
    m_pShownDialog = pDialog;
    m_nDialogClosedToken = pDialog->AddClosedHandler([this](CKvContentDialog* pSender, ContentDialogResult) {
        try {
            vOnDialogClosed(pSender);
        } catch (const std::exception&) {
        }
    });
    pDialog->ShowAsync();
}

void CRXamlIslandHost::vOnDialogClosed(CKvContentDialog* pDialog)
{
    vSetIslandWidth(m_nDialogIsland, 0);
    vSetIslandHeight(m_nDialogIsland, 0);
    vSetIslandFlags(m_nDialogIsland, SWP_HIDEWINDOW);
    vResize();
    pDialog->RemoveClosedHandler(m_nDialogClosedToken);
    if (m_pShownDialog == pDialog) {
        m_pShownDialog = nullptr;
        pDialog->Release();
    }
}

namespace kvXamlHost {
void vCloseOpenDropDowns(IKvXamlElement* pElement)
{
    if (!pElement)
        return;
    for (int i = 0; i < pElement->GetVisualChildCount(); ++i)
        vCloseOpenDropDowns(pElement->GetVisualChild(i));
    if (pElement->IsKindOf(KvXamlKind::ComboBox) && pElement->GetIsDropDownOpen())
        pElement->SetIsDropDownOpen(false);
}
} // namespace kvXamlHost

void CRXamlIslandHost::vCloseDropDowns(int nIndex)
{
    if (bValidIndex(nIndex) && m_islands[size_t(nIndex)].source)
        kvXamlHost::vCloseOpenDropDowns(m_islands[size_t(nIndex)].source->GetContent());
}

// ---- process-wide tables -----------------------------------------------------

void CRXamlIslandHost::vBuildProcessTables() { kvXamlHost::rTables(); }

size_t CRXamlIslandHost::nCommandNameCount() { return kvXamlHost::rTables().mapCommandNames.size(); }

HWND CRXamlIslandHost::hGetOwnerOfRoot(const IKvXamlElement* pElementInRoot)
{
    if (!pElementInRoot)
        return nullptr;
    const std::shared_ptr<KvXamlRoot> pRoot = pElementInRoot->GetXamlRoot();
    if (!pRoot)
        return nullptr;
    const auto& mapRoots = kvXamlHost::rTables().mapRootToOwner;
    const auto it = mapRoots.find(pRoot);
    return it == mapRoots.end() ? nullptr : it->second;
}

void CRXamlIslandHost::vGetHandlerCounts(int nIsland, size_t& nButtons, size_t& nMenuItems, size_t& nSplitButtons)
{
    const kvXamlHost::CRXamlHostTables& tables = kvXamlHost::rTables();
    auto count = [nIsland](const std::map<int, std::vector<kvXamlHost::CRClickRegistration>>& map) {
        const auto it = map.find(nIsland);
        return it == map.end() ? size_t(0) : it->second.size();
    };
    nButtons = count(tables.mapButtonHandlers);
    nMenuItems = count(tables.mapMenuItemHandlers);
    nSplitButtons = count(tables.mapSplitButtonHandlers);
}
