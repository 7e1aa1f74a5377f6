#include "dialogs/YSplitterWnd.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinResource.h"

#include <algorithm>
#include <climits>

namespace kvysplitter {

const UINT nIdcSplitBar = 30981;

CRect rcOnScreen(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
}

} // namespace kvysplitter

BEGIN_MESSAGE_MAP(CySplitterWnd, CWnd)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CySplitterWnd::CySplitterWnd() = default;
CySplitterWnd::~CySplitterWnd() = default;

BOOL CySplitterWnd::bAttach(CWnd* pParent, int nID)
{
    m_pParent = pParent;
    if (!pParent || !SubclassDlgItem(UINT(nID), pParent))
        return FALSE;
    // A static control hears mouse clicks only with this style.
    ModifyStyle(0, SS_NOTIFY);
    return TRUE;
}

BOOL CySplitterWnd::bAddAbove(int nID)
{
    m_aAbove.push_back(uint32_t(nID));
    return TRUE;
}

BOOL CySplitterWnd::bAddBelow(int nID)
{
    m_aBelow.push_back(uint32_t(nID));
    return TRUE;
}

void CySplitterWnd::vSetMinHeights(int nAbove, int nBelow)
{
    m_nMinAbove = nAbove;
    m_nMinBelow = nBelow;
}

BOOL CySplitterWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    LPCTSTR lpszName = MAKEINTRESOURCE(kvysplitter::nIdcSplitBar);
    HINSTANCE hModule = AfxFindResourceHandle(lpszName, RT_CURSOR);
    HCURSOR hCursor = hModule ? ::LoadCursor(hModule, lpszName) : nullptr;
    ::SetCursor(hCursor ? hCursor : ::LoadCursor(nullptr, IDC_SIZENS));
    return TRUE;
}

bool CySplitterWnd::bGetLimits(int& nTop, int& nBottom) const
{
    CRect rcClient;
    m_pParent->GetClientRect(&rcClient);
    m_pParent->ClientToScreen(&rcClient);
    nTop = rcClient.top + m_nMinAbove;
    nBottom = rcClient.bottom - m_nMinBelow;
    for (uint32_t nID : m_aAbove)
        if (CWnd* p = m_pParent->GetDlgItem(int(nID)))
            nTop = std::max<int>(nTop, kvysplitter::rcOnScreen(p).top + m_nMinAbove);
    for (uint32_t nID : m_aBelow)
        if (CWnd* p = m_pParent->GetDlgItem(int(nID)))
            nBottom = std::min<int>(nBottom, kvysplitter::rcOnScreen(p).bottom - m_nMinBelow);
    return nTop < nBottom;
}

void CySplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    int nTopLimit = 0, nBottomLimit = 0;
    if (!m_pParent || ::GetCapture() || !bGetLimits(nTopLimit, nBottomLimit))
        return;
    const CRect rcBarAtPress = kvysplitter::rcOnScreen(this);
    ClientToScreen(&point);
    const int nPressY = point.y;
    // Where the cursor may go, so that the bar's top stays between the
    // limits: the confinement of the cursor, applied to its moves.
    const int nGrip = nPressY - rcBarAtPress.top;
    const int nMinY = nTopLimit + nGrip;
    const int nMaxY = std::max(nMinY, nBottomLimit - rcBarAtPress.Height() + nGrip);

    SetCapture();
    CClientDC dc(m_pParent);
    auto rcInParent = [&](int nDy) {
        CRect rc = rcBarAtPress;
        rc.OffsetRect(0, nDy);
        m_pParent->ScreenToClient(&rc);
        return rc;
    };
    CRect rcDrawn = rcInParent(0);
    dc.InvertRect(&rcDrawn);
    int nDy = 0;
    for (bool bDone = false; !bDone;) {
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            POINT pt = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ::ClientToScreen(msg.hwnd, &pt);
            nDy = std::clamp<int>(pt.y, nMinY, nMaxY) - nPressY;
            dc.InvertRect(&rcDrawn);
            rcDrawn = rcInParent(nDy);
            dc.InvertRect(&rcDrawn);
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = true;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
            bDone = true;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
        if (::GetCapture() != m_hWnd)
            bDone = true;
    }
    dc.InvertRect(&rcDrawn);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (nDy == 0)
        return;
    const CRect rcBar = rcInParent(nDy);
    SetWindowPos(nullptr, rcBar.left, rcBar.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    vLayoutNeighbours();
    m_pParent->SendMessage(WM_YSPLITTER_MOVED, WPARAM(nDy), LPARAM(GetDlgCtrlID()));
}

void CySplitterWnd::vLayoutNeighbours()
{
    CRect rcBar = kvysplitter::rcOnScreen(this);
    m_pParent->ScreenToClient(&rcBar);
    for (uint32_t nID : m_aAbove)
        if (CWnd* p = m_pParent->GetDlgItem(int(nID))) {
            CRect rc = kvysplitter::rcOnScreen(p);
            m_pParent->ScreenToClient(&rc);
            p->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rcBar.top - 1 - rc.top,
                            SWP_NOZORDER | SWP_NOREDRAW);
        }
    for (uint32_t nID : m_aBelow)
        if (CWnd* p = m_pParent->GetDlgItem(int(nID))) {
            CRect rc = kvysplitter::rcOnScreen(p);
            m_pParent->ScreenToClient(&rc);
            p->SetWindowPos(nullptr, rc.left, rcBar.bottom + 1, rc.Width(), rc.bottom - (rcBar.bottom + 1),
                            SWP_NOZORDER | SWP_NOREDRAW);
        }
    m_pParent->Invalidate();
}
