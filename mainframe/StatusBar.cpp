/*
 * Shows texts in pane 0 of the bar and sizes or hides the information pane, pane 1. Texts arrive
 * through WM_SETTEXT. The copy commands later parse what pane 0 displays, so the pane text itself
 * is the source of the coordinates. A right click opens the pane's menu, whose choice is sent back
 * to the bar as WM_COMMAND. The plan and 3D choices are stored separately but act on the same
 * pane, so whichever was applied last is what shows.
 */
#include "mainframe/StatusBar.h"

#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinMenuPopup.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CRStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CRStatusBar, CStatusBar)
    ON_MESSAGE(WM_SETTEXT, OnSetBarText)
    ON_WM_RBUTTONUP()
    ON_COMMAND(CRStatusBar::ID_COPY_X, OnCopyX)
    ON_COMMAND(CRStatusBar::ID_COPY_Y, OnCopyY)
    ON_COMMAND(CRStatusBar::ID_COPY_XY, OnCopyXY)
    ON_COMMAND(CRStatusBar::ID_CLEAR_COPY, OnClearCopy)
    ON_COMMAND(CRStatusBar::ID_INFO_SETTINGS, OnInfoSettings)
    ON_UPDATE_COMMAND_UI(CRStatusBar::ID_COPY_X, OnUpdateCopyX)
    ON_UPDATE_COMMAND_UI(CRStatusBar::ID_COPY_Y, OnUpdateCopyY)
    ON_UPDATE_COMMAND_UI(CRStatusBar::ID_COPY_XY, OnUpdateCopyXY)
    ON_UPDATE_COMMAND_UI(CRStatusBar::ID_CLEAR_COPY, OnUpdateClearCopy)
END_MESSAGE_MAP()

namespace kvstatusbar
{
constexpr LPCTSTR pszSection = "InfoSettings";

// Puts plain text on the clipboard; nothing happens when it can't be opened.
void vPutClipboardText(HWND hOwner, const CString& strText)
{
    if (!OpenClipboard(hOwner))
        return;
    // Emptying makes hOwner the clipboard owner and must come before SetClipboardData.
    EmptyClipboard();
    // The clipboard requires movable memory, and CF_TEXT needs the terminating zero, hence one
    // byte more than the length.
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(strText.GetLength()) + 1);
    if (hMem) {
        if (char* p = static_cast<char*>(GlobalLock(hMem))) {
            memcpy(p, (LPCTSTR)strText, size_t(strText.GetLength()) + 1);
            GlobalUnlock(hMem);
            // Once the clipboard has accepted the block the system owns it, so it is not freed
            // here; only a block that could not be locked is.
            SetClipboardData(CF_TEXT, hMem);
        } else {
            GlobalFree(hMem);
        }
    }
    CloseClipboard();
}

// Both spellings are searched because "Xd=" does not contain "X=".
bool bHasCoordinate(const CString& strText, LPCTSTR pszShort, LPCTSTR pszLong)
{
    return strText.Find(pszShort) >= 0 || strText.Find(pszLong) >= 0;
}
} // namespace kvstatusbar

CRStatusBar::CRStatusBar() = default;
CRStatusBar::~CRStatusBar() = default;

void CRStatusBar::vLoadSettings()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    vSetInfoVisible(iGetProfileInt(kvstatusbar::pszSection, "Visible", 1, strIni));
    vSetInfoVisible3D(iGetProfileInt(kvstatusbar::pszSection, "Visible3D", 1, strIni));
    // The width is a setting from 0 to 100; a stored 150 becomes 100.
    m_nInfoWidth = std::clamp(iGetProfileInt(kvstatusbar::pszSection, "Width", 66, strIni), 0, 100);
}

void CRStatusBar::vSaveSettings()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileInt(kvstatusbar::pszSection, "Visible", m_bInfoVisible, strIni);
    bWriteProfileInt(kvstatusbar::pszSection, "Visible3D", m_bInfoVisible3D, strIni);
    bWriteProfileInt(kvstatusbar::pszSection, "Width", m_nInfoWidth, strIni);
}

// With fewer than two panes nothing is changed, but the callers still store their choice, so a
// later vApplyInfoVisible or vApplyInfoVisible3D can apply it.
void CRStatusBar::vApplyInfoPane(BOOL bShow)
{
    if (GetCount() < 2)
        return;
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    // The current values are read first because SetPaneInfo replaces id, style and width together.
    GetPaneInfo(1, nID, nStyle, cxWidth);
    if (bShow) {
        CRect rcClient;
        if (m_hWnd)
            GetClientRect(&rcClient);
        nStyle &= ~UINT(SBPS_DISABLED | SBPS_NOBORDERS);
        // The setting counts in two-hundredths of the client width, so 100 gives half the bar: 66
        // on a bar 1200 wide gives 66 * 1200 / 200 = 396.
        cxWidth = m_nInfoWidth * rcClient.Width() / 200;
    } else {
        nStyle |= SBPS_DISABLED | SBPS_NOBORDERS;
        cxWidth = 0;
    }
    SetPaneInfo(1, nID, nStyle, cxWidth);
}

void CRStatusBar::vSetInfoVisible(BOOL bShow)
{
    vApplyInfoPane(bShow);
    m_bInfoVisible = bShow;
}

void CRStatusBar::vSetInfoVisible3D(BOOL bShow)
{
    vApplyInfoPane(bShow);
    m_bInfoVisible3D = bShow;
}

void CRStatusBar::vApplyInfoVisible() { vApplyInfoPane(m_bInfoVisible); }

void CRStatusBar::vApplyInfoVisible3D() { vApplyInfoPane(m_bInfoVisible3D); }

// Without copied coordinates the result is 0 and dX and dY keep the caller's values.
BOOL CRStatusBar::bGetCopiedCoordinates(double& dX, double& dY) const
{
    if (m_bCopied) {
        dX = m_dCopiedX;
        dY = m_dCopiedY;
    }
    return m_bCopied;
}

LRESULT CRStatusBar::OnSetBarText(WPARAM, LPARAM lParam)
{
    // A skip request swallows exactly one text and switches texts back on, so the next one is
    // shown even if they were off before.
    if (m_bSkipNextText) {
        m_bTextsOn = 1;
        m_bSkipNextText = 0;
        return TRUE;
    }
    if (!m_bTextsOn || GetCount() == 0)
        return TRUE;
    // A null pointer counts as an empty text and clears the pane.
    CString strText = lParam ? CString((LPCTSTR)lParam) : CString();
    // Starting from the normal style removes the raised look that an earlier warning may have
    // left.
    UINT nStyle = SBPS_NORMAL;
    // Reports the production system has not approved carry a warning.
    if (!strText.IsEmpty() && GetApprovedReports().bIsUnapproved(strText)) {
        CString strSuffix;
        strSuffix.LoadString(IDS_NOT_APPROVED);
        strText += strSuffix;
        nStyle = SBPS_POPOUT;
    }
    // The message pane keeps sharing out the bar's free width whatever look
    // its text gives it.
    SetPaneStyle(0, nStyle | (GetPaneStyle(0) & SBPS_STRETCH));
    SetPaneText(0, strText);
    return TRUE;
}

// Takes the first two values that follow a '=' in the space-separated words, by position and not
// by letter. "Xd=12.5 Yd=3" gives 12.5 and 3; words without '=' or with nothing after it are
// passed over.
void CRStatusBar::vCopyCoordinate(UINT nID)
{
    const CString strText = GetCount() > 0 ? GetPaneText(0) : CString();
    // The earlier copy is dropped first, so a text without values leaves nothing copied and the
    // clipboard untouched.
    m_bCopied = 0;
    double adValues[2] = {0, 0};
    int nValues = 0;
    int nPos = 0;
    while (nValues < 2 && nPos < strText.GetLength()) {
        int nEnd = strText.Find(' ', nPos);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        const CString strWord = strText.Mid(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        const int nEq = strWord.Find('=');
        if (nEq < 0)
            continue;
        const CString strValue = strWord.Mid(nEq + 1);
        if (!strValue.IsEmpty())
            adValues[nValues++] = atof(strValue);
    }
    if (nValues == 0)
        return;
    CString strClip;
    switch (nID) {
    case ID_COPY_X:
        // Only X is replaced; the stored Y stays as an earlier copy left it, or 0.
        m_dCopiedX = adValues[0];
        strClip.Format("%.2f", adValues[0]);
        break;
    case ID_COPY_Y:
        m_dCopiedY = adValues[1];
        strClip.Format("%.2f", adValues[1]);
        break;
    default:
        m_dCopiedX = adValues[0];
        m_dCopiedY = adValues[1];
        strClip.Format("%.2f,%.2f", adValues[0], adValues[1]);
        break;
    }
    m_bCopied = 1;
    kvstatusbar::vPutClipboardText(m_hWnd, strClip);
}

void CRStatusBar::OnCopyX() { vCopyCoordinate(ID_COPY_X); }
void CRStatusBar::OnCopyY() { vCopyCoordinate(ID_COPY_Y); }
void CRStatusBar::OnCopyXY() { vCopyCoordinate(ID_COPY_XY); }
// Only the flag is cleared; the stored numbers remain but are no longer handed out.
void CRStatusBar::OnClearCopy() { m_bCopied = 0; }

void CRStatusBar::OnUpdateCopyX(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(kvstatusbar::bHasCoordinate(GetCount() ? GetPaneText(0) : CString(), "Xd=", "X="));
}

void CRStatusBar::OnUpdateCopyY(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(kvstatusbar::bHasCoordinate(GetCount() ? GetPaneText(0) : CString(), "Yd=", "Y="));
}

// Needs both coordinates in the text, in either spelling.
void CRStatusBar::OnUpdateCopyXY(CCmdUI* pCmdUI)
{
    const CString strText = GetCount() ? GetPaneText(0) : CString();
    pCmdUI->Enable(kvstatusbar::bHasCoordinate(strText, "Xd=", "X=") &&
                   kvstatusbar::bHasCoordinate(strText, "Yd=", "Y="));
}

void CRStatusBar::OnUpdateClearCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCopied != 0); }

void CRStatusBar::vOpenPaneMenu(UINT nMenuId, CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(nMenuId))
        return;
    // The popup belongs to menu, which destroys it on return, so it is not destroyed separately.
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    KvUpdateMenuItems(pPopup, this, FALSE);
    // The click comes in client coordinates, while TrackPopupMenu expects screen coordinates.
    ClientToScreen(&point);
    // The choice comes back here so that it reaches the bar's own handlers
    // even while the frame routes commands elsewhere.
    const UINT nChosen = UINT(pPopup->TrackPopupMenu(TPM_CENTERALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, point.x, point.y, this));
    // Zero means that the menu was closed without a choice.
    if (nChosen != 0)
        SendMessage(WM_COMMAND, nChosen, 0);
}

// Clicks outside both panes go on to the base class.
void CRStatusBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    CRect rcPane;
    if (GetCount() > 1) {
        GetItemRect(1, &rcPane);
        if (rcPane.PtInRect(point)) {
            vOpenPaneMenu(IDR_INFO_MENU, point);
            return;
        }
    }
    if (GetCount() > 0) {
        GetItemRect(0, &rcPane);
        if (rcPane.PtInRect(point)) {
            vOpenPaneMenu(IDR_MESSAGE_MENU, point);
            return;
        }
    }
    CStatusBar::OnRButtonUp(nFlags, point);
}

void CRStatusBar::OnInfoSettings()
{
    // Under a parent frame of another type the command does nothing.
    if (auto* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        pFrame->vEditInfoSettings();
}

