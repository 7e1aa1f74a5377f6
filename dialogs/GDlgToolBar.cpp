#include "dialogs/GDlgToolBar.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CGDlgToolBar, CGDlgHelp)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

void vSplitToolString(const CString& strText, CString& strPrompt, CString& strTip)
{
    const int nNewline = strText.Find('\n');
    if (nNewline < 0) {
        strPrompt = strText;
        strTip.Empty();
        return;
    }
    strPrompt = strText.Left(nNewline);
    strTip = strText.Mid(nNewline + 1);
}

CGDlgToolBar::CGDlgToolBar(UINT nIDTemplate, CWnd* pParentWnd) : CGDlgHelp(nIDTemplate, pParentWnd) {}

void CGDlgToolBar::vSavePlacement() { CGDlgHelp::vSavePlacement(); }

BOOL CGDlgToolBar::OnInitDialog()
{
    // The placement is restored only once the dialog has its final size.
    const CString strKey = m_strPlacementKey;
    m_strPlacementKey.Empty();
    CGDlgHelp::OnInitDialog();
    auto vFinish = [this, &strKey] {
        m_strPlacementKey = strKey;
        if (m_strPlacementKey.IsEmpty())
            CenterWindow();
    };
    if (m_nToolBarId == 0) {
        vFinish();
        return TRUE;
    }
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(m_nToolBarId)) {
        // No empty strip of a bar over the controls.
        if (m_wndToolBar.GetSafeHwnd())
            m_wndToolBar.DestroyWindow();
        vFinish();
        return -1;
    }
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);

    CRect rcClientStart, rcClientNow;
    GetClientRect(rcClientStart);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, rcClientNow);
    const CPoint ptOffset(rcClientNow.left - rcClientStart.left, rcClientNow.top - rcClientStart.top);
    for (HWND hChild = ::GetWindow(GetSafeHwnd(), GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CRect rcChild;
        ::GetWindowRect(hChild, rcChild);
        ScreenToClient(rcChild);
        ::SetWindowPos(hChild, nullptr, rcChild.left + ptOffset.x, rcChild.top + ptOffset.y, 0, 0,
                       SWP_NOZORDER | SWP_NOSIZE | SWP_NOREDRAW);
    }
    CRect rcWindow;
    GetWindowRect(rcWindow);
    rcWindow.right += rcClientStart.Width() - rcClientNow.Width();
    rcWindow.bottom += rcClientStart.Height() - rcClientNow.Height();
    SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(), SWP_NOZORDER | SWP_NOMOVE);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    m_strPlacementKey = strKey;
    if (!m_strPlacementKey.IsEmpty())
        vRestorePlacement();
    else
        CenterWindow();
    return TRUE;
}

BOOL CGDlgToolBar::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (GetParentFrame())
        return FALSE;
    auto* pTTT = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
    UINT_PTR nID = pNMHDR->idFrom;
    if (pTTT->uFlags & TTF_IDISHWND)
        nID = UINT_PTR(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));

    CString strFull, strPrompt, strTip;
    if (nID != 0 && strFull.LoadString(UINT(nID)))
        strFull = strFull.Left(256);
    vSplitToolString(strFull, strPrompt, strTip);
    const size_t nCopy = std::min<size_t>(size_t(strTip.GetLength()), sizeof(pTTT->szText) - 1);
    memcpy(pTTT->szText, (LPCTSTR)strTip, nCopy);
    pTTT->szText[nCopy] = 0;
    pTTT->lpszText = pTTT->szText;
    *pResult = 0;

    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    if (CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pMain->SetMessageText(strPrompt);
    return TRUE;
}
