// What the main frame does with its toolbars once they exist: pictures for
// the DPI of their window, docking, the toolbars of other windows, the
// outline of the "Standard" toolbar and the prompts of commands.
#include "mainframe/MainFrame.h"

#include "commands/RCommand.h"
#include "mainframe/PaintingDockBar.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/ui/BrelUtilsBitmap.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Guard.h"
#include "runtime/ToolbarPng.h"

#include "app/DpiScale.h"
#include "app/KapApp.h"

namespace kvmainframetoolbars
{
// Button margins around the picture, at 96 DPI.
constexpr int nButtonExtraX = 7;
constexpr int nButtonExtraY = 6;
constexpr int nOutlineWidth = 3;
constexpr int nDockGap = 10;

// A new set of pictures for one toolbar; the old ones stay when the
// resource is missing or unreadable.
void vLoadToolbarPictures(CRToolInfo& info, int nWidth, int nHeight)
{
    CToolBar* pBar = info.pToolBar;
    CBitmap bitmap;
    CBitmap grey;
    {
        CClientDC dc(pBar);
        if (!bLoadToolbarPng(info.nBitmapId, bitmap, &dc))
            return;
    }
    // The disabled buttons show the same picture turned grey.
    if (!grey.Attach(::CopyImage(HANDLE(bitmap.m_hObject), IMAGE_BITMAP, 0, 0, 0)))
        return;
    BrelUtils::ConvertToDisabled(HBITMAP(grey.m_hObject), nullptr);
    pBar->SetBitmap(HBITMAP(bitmap.Detach()));
    HIMAGELIST hList = ImageList_Create(nWidth, nHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
    if (hList != nullptr) {
        ImageList_AddMasked(hList, HBITMAP(grey.m_hObject), 0);
        pBar->SendMessage(TB_SETDISABLEDIMAGELIST, 0, LPARAM(hList));
    }
}
} // namespace kvmainframetoolbars

void CMainFrame::vRefreshToolbarImages()
{
    using namespace kvmainframetoolbars;
    for (INT_PTR i = 0; i < m_aAllTools.GetSize(); ++i) {
        CRToolInfo* pInfo = m_aAllTools[i];
        if (bCheckFailed(pInfo != nullptr) || bCheckFailed(pInfo->pToolBar != nullptr))
            continue;
        CToolBar* pBar = pInfo->pToolBar;
        if (!::IsWindow(pBar->GetSafeHwnd()))
            continue;
        const UINT nDpi = BrelUtils::GetDPI(pBar->m_hWnd);
        if (nDpi == pInfo->nDpi)
            continue;
        const int h = BrelUtils::DPIFix(pInfo->nImageHeight, pBar->m_hWnd);
        const int w = BrelUtils::DPIFix(pInfo->nImageWidth, pBar->m_hWnd);
        const int dy = BrelUtils::DPIFix(nButtonExtraY, pBar->m_hWnd);
        const int dx = BrelUtils::DPIFix(nButtonExtraX, pBar->m_hWnd);
        pInfo->nDpi = nDpi;
        pBar->SetSizes(CSize(w + dx, h + dy), CSize(w, h));
        vLoadToolbarPictures(*pInfo, w, h);
    }
}

void CMainFrame::vRegisterToolbar(CToolBar* pToolBar, UINT nShowCommand, UINT nToolbarId, UINT nBitmapId)
{
    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
        if (m_aDockTools[i] != nullptr && m_aDockTools[i]->pToolBar == pToolBar)
            return;
    auto* pInfo = new CRToolInfo;
    pInfo->pToolBar = pToolBar;
    pInfo->nShowCommand = nShowCommand;
    pInfo->nToolbarId = WORD(nToolbarId);
    pInfo->nBitmapId = nBitmapId;
    m_aAllTools.Add(pInfo);
    vRefreshToolbarImages();
}

void CMainFrame::vUnregisterToolbar(CToolBar* pToolBar)
{
    for (INT_PTR i = m_aAllTools.GetSize() - 1; i >= 0; --i) {
        if (m_aAllTools[i] == nullptr || m_aAllTools[i]->pToolBar != pToolBar)
            continue;
        delete m_aAllTools[i];
        m_aAllTools.RemoveAt(i);
    }
}

void CMainFrame::vEnableDockingPainted(DWORD dwDockStyle)
{
    static const struct
    {
        UINT nID;
        DWORD dwStyle;
    } s_aSides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
                    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT}};
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const auto& side : s_aSides) {
        if ((dwDockStyle & CBRS_ALIGN_ANY & side.dwStyle) == 0 || GetControlBar(side.nID) != nullptr)
            continue;
        auto* pDock = new CPaintingDockBar;
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.dwStyle, side.nID)) {
            delete pDock;
            AfxThrowResourceException();
        }
    }
}

void CMainFrame::vDockControlBarRightOf(CControlBar* pBar, CControlBar* pLeftBar)
{
    RecalcLayout(TRUE);
    CRect rc;
    pLeftBar->GetWindowRect(&rc);
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    const int nWidth = rcBar.Width();
    if (rc.right + nWidth > nGetSystemMetricsDpi(SM_CXMAXIMIZED))
        rc.OffsetRect(-rc.left, rc.bottom - rc.top);
    else
        rc.OffsetRect(kvmainframetoolbars::nDockGap, 0);
    const DWORD dwStyle = pLeftBar->GetBarStyle();
    UINT nDockBarId = 0;
    if (dwStyle & CBRS_ALIGN_TOP)
        nDockBarId = AFX_IDW_DOCKBAR_TOP;
    else if (dwStyle & CBRS_ALIGN_BOTTOM)
        nDockBarId = AFX_IDW_DOCKBAR_BOTTOM;
    else if (dwStyle & CBRS_ALIGN_LEFT)
        nDockBarId = AFX_IDW_DOCKBAR_LEFT;
    else if (dwStyle & CBRS_ALIGN_RIGHT)
        nDockBarId = AFX_IDW_DOCKBAR_RIGHT;
    DockControlBar(pBar, nDockBarId, &rc);
}

UINT nGetStandardToolbarId(bool bBitmap)
{
    return bBitmap ? CMainFrame::IDB_STANDARD_TOOLBAR : CMainFrame::IDR_STANDARD_TOOLBAR;
}

// Docks the first bar, then each further one to the right of the bar
// before it, so that they share one row. A first bar that is docked
// already stays where it is: docking it again would open a row of its own
// below the others.
static void vDockBarsInRow(CMainFrame* pFrame, CControlBar* const* apBars, int nCount)
{
    if (pFrame == nullptr || nCount <= 0 || apBars[0] == nullptr || apBars[0]->GetSafeHwnd() == nullptr)
        return;
    if (apBars[0]->m_pDockBar == nullptr || apBars[0]->IsFloating())
        pFrame->DockControlBar(apBars[0]);
    for (int i = 1; i < nCount; ++i)
        if (apBars[i] != nullptr && apBars[i]->GetSafeHwnd() != nullptr)
            pFrame->vDockControlBarRightOf(apBars[i], apBars[i - 1]);
}

void CMainFrame::vDockToolbars()
{
    constexpr DWORD dwDockBarStyle = 0x004000B4;
    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i) {
        CToolBar* pBar = m_aDockTools[i] != nullptr ? m_aDockTools[i]->pToolBar : nullptr;
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        pBar->SetBarStyle(pBar->GetBarStyle() | dwDockBarStyle);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
    }
    vEnableDockingPainted(CBRS_ALIGN_ANY);
    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i) {
        CToolBar* pBar = m_aDockTools[i] != nullptr ? m_aDockTools[i]->pToolBar : nullptr;
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            DockControlBar(pBar);
    }
    CControlBar* const apRow[] = {&m_wndToolBars[TOOLBAR_STANDARD], &m_wndLayerBar};
    vDockBarsInRow(this, apRow, 2);
}

void CMainFrame::vLoadDockState(LPCSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    vSetDockState(state);
}

void CMainFrame::vSetDockState(const CDockState& state)
{
    // A hidden window would float its bars over the desk.
    if (const CKapApp* pApp = pGetKapApp(); pApp != nullptr && pApp->bHiddenStart)
        return;
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        pInfo->m_pBar = nullptr;
        if (pInfo->m_bFloating && pInfo->m_bDockBar) {
            CMiniDockFrameWnd* pFloat = CreateFloatingFrame(pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            if (pFloat == nullptr)
                continue;
            // The stored place is a client position; the frame around it
            // takes the borders of the main window's DPI.
            CRect rc(pInfo->m_pointPos, CSize(10, 10));
            pFloat->CalcWindowRect(&rc, 0);
            AdjustWindowRectExForDpi(&rc, pFloat->GetStyle(), FALSE, pFloat->GetExStyle(), BrelUtils::GetDPI(m_hWnd));
            pFloat->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pInfo->m_pBar = &pFloat->m_wndDockBar;
        } else {
            pInfo->m_pBar = GetControlBar(pInfo->m_nBarID);
        }
        if (pInfo->m_pBar != nullptr)
            pInfo->m_pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
    }
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (pInfo->m_pBar != nullptr)
            pInfo->m_pBar->SetBarInfo(pInfo, this);
    }
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (!pInfo->m_bFloating || pInfo->m_pBar == nullptr)
            continue;
        auto* pFloat = dynamic_cast<CMiniDockFrameWnd*>(pInfo->m_pBar->GetParent());
        if (pFloat != nullptr && pFloat->m_wndDockBar.GetDockedVisibleCount() > 0) {
            pFloat->RecalcLayout(TRUE);
            pFloat->ShowWindow(SW_SHOWNA);
        }
    }
    DelayRecalcLayout(TRUE);
}

void CMainFrame::vSetPromptText(const CString& strText)
{
    // The frame's status bar is the one its window shows as the message bar.
    if (auto* pBar = DYNAMIC_DOWNCAST(CStatusBar, GetMessageBar()))
        pBar->SetPaneText(1, strText, TRUE);
}

void CMainFrame::vRepaintToolbars()
{
    if (m_wndToolBars[TOOLBAR_STANDARD].GetSafeHwnd() != nullptr)
        m_wndToolBars[TOOLBAR_STANDARD].InvalidateRect(nullptr, TRUE);
    ::InvalidateRect(nullptr, nullptr, TRUE);
}

HPEN hCreateToolbarOutlinePen(HWND hWnd)
{
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (hWnd == nullptr || pFrame == nullptr || pFrame->m_wndToolBars[CMainFrame::TOOLBAR_STANDARD].m_hWnd != hWnd)
        return nullptr;
    return ::CreatePen(PS_SOLID, kvmainframetoolbars::nOutlineWidth, RGB(255, 255, 255));
}

UINT CMainFrame::nMapCommandMessage(UINT nID) const
{
    return m_pCommand != nullptr ? m_pCommand->nMapMessageId(nID) : nID;
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    // A running command may show its own prompt for a button.
    CMDIFrameWnd::GetMessageString(nMapCommandMessage(nID), rMessage);
}
