#include "dialogs/DlgItemResizer.h"

#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinUser.h"

CDlgItemResizer::~CDlgItemResizer()
{
    for (SItem* pItem : m_arItems)
        delete pItem;
}

namespace kvresizer {
RECT rcInParent(HWND hControl)
{
    RECT rc {};
    ::GetWindowRect(hControl, &rc);
    HWND hParent = ::GetParent(hControl);
    POINT ptTopLeft {rc.left, rc.top};
    POINT ptBottomRight {rc.right, rc.bottom};
    ::ScreenToClient(hParent, &ptTopLeft);
    ::ScreenToClient(hParent, &ptBottomRight);
    return RECT {ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y};
}

// One axis: the low edge stays where it was registered, the high edge keeps
// its (DPI-scaled) distance from the parent's far edge.
void vPlace(bool bLow, bool bHigh, int nStartLow, int nStartHigh, int nRef, int nClient, double dScale,
            int& nLow, int& nHigh)
{
    const int nSize = nHigh - nLow;
    const int nFarEdge = nClient - (int)((nRef - nStartHigh) * dScale);
    if (bLow && bHigh)
    {
        nLow = nStartLow;
        nHigh = nFarEdge;
    }
    else if (bHigh)
    {
        nHigh = nFarEdge;
        nLow = nHigh - nSize;
    }
    else if (bLow)
    {
        nLow = nStartLow;
        nHigh = nLow + nSize;
    }
}
} // namespace kvresizer

void CDlgItemResizer::vAddItem(CWnd* pControl, int nMode)
{
    HWND hControl = pControl ? pControl->GetSafeHwnd() : nullptr;
    if (nMode == 0 || !hControl)
        return;
    if (m_nRefWidth == 0 || m_nRefHeight == 0)
    {
        RECT rcClient {};
        ::GetClientRect(::GetParent(hControl), &rcClient);
        m_nRefWidth = rcClient.right;
        m_nRefHeight = rcClient.bottom;
        m_nRefDpi = BrelUtils::GetDPI(hControl);
    }
    m_arItems.push_back(new SItem {nMode, hControl, kvresizer::rcInParent(hControl)});
}

void CDlgItemResizer::vResize(CWnd* pParent)
{
    if (m_nRefWidth == 0 || m_nRefHeight == 0 || !pParent || !pParent->GetSafeHwnd())
        return;
    if (pParent->GetStyle() & WS_MINIMIZE)
        return;
    RECT rcClient {};
    pParent->GetClientRect(&rcClient);
    const double dRefDpi = m_nRefDpi < 2 ? 1.0 : (double)m_nRefDpi;
    const double dScale = BrelUtils::GetDPI(pParent->GetSafeHwnd()) / dRefDpi;
    for (const SItem* pItem : m_arItems)
    {
        RECT rc = kvresizer::rcInParent(pItem->hWnd);
        pParent->InvalidateRect(&rc, TRUE);
        kvresizer::vPlace(pItem->nMode & nAnchorLeft, pItem->nMode & nAnchorRight, pItem->rcStart.left,
                          pItem->rcStart.right, m_nRefWidth, rcClient.right, dScale, rc.left, rc.right);
        kvresizer::vPlace(pItem->nMode & nAnchorTop, pItem->nMode & nAnchorBottom, pItem->rcStart.top,
                          pItem->rcStart.bottom, m_nRefHeight, rcClient.bottom, dScale, rc.top, rc.bottom);
        ::MoveWindow(pItem->hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
}
