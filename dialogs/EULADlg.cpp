#include "dialogs/EULADlg.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <cstring>

#define IDD_EULA 104
#define IDC_EULA_ACCEPT 6
#define IDC_EULA_TEXT 1876
#define IDR_EULA_RTF 105

namespace kvEula {

const char* const kKey = "Software\\Qel\\Roof\\";
const char* const kValue = "EULA";

struct RtfSource
{
    const BYTE* pData;
    LONG nSize;
    LONG nPos;
};

DWORD CALLBACK dwReadRtf(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    RtfSource* pSource = reinterpret_cast<RtfSource*>(dwCookie);
    const LONG n = std::min(cb, pSource->nSize - pSource->nPos);
    memcpy(pbBuff, pSource->pData + pSource->nPos, size_t(n));
    pSource->nPos += n;
    *pcb = n;
    return 0;
}

} // namespace kvEula

bool bIsEulaAccepted()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kvEula::kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    DWORD dwValue = 0, dwSize = sizeof dwValue, dwType = 0;
    const LONG nResult =
        RegQueryValueEx(hKey, kvEula::kValue, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &dwSize);
    RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS && dwSize > 0 && dwValue != 0;
}

BEGIN_MESSAGE_MAP(CEULADlg, CDialog)
    ON_BN_CLICKED(IDC_EULA_ACCEPT, OnAccept)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CEULADlg::CEULADlg(bool bAcceptMode, HICON hIcon) : CDialog(IDD_EULA, nullptr), m_bAcceptMode(bAcceptMode), m_hIcon(hIcon)
{
}

INT_PTR CEULADlg::DoModal()
{
    if (m_bAcceptMode && bIsEulaAccepted())
        return IDYES;
    return CDialog::DoModal();
}

BOOL CEULADlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, FALSE);
    m_btnOk.SubclassDlgItem(IDOK, this);
    m_btnDecline.SubclassDlgItem(IDCANCEL, this);
    m_btnAccept.SubclassDlgItem(IDC_EULA_ACCEPT, this);
    m_editText.SubclassDlgItem(IDC_EULA_TEXT, this);

    m_btnOk.ShowWindow(m_bAcceptMode ? SW_HIDE : SW_SHOW);
    m_btnDecline.ShowWindow(m_bAcceptMode ? SW_SHOW : SW_HIDE);
    m_btnAccept.ShowWindow(m_bAcceptMode ? SW_SHOW : SW_HIDE);

    HMODULE hModule = AfxGetResourceHandle();
    if (HRSRC hInfo = FindResource(hModule, MAKEINTRESOURCE(IDR_EULA_RTF), "RTF_RESOURCE")) {
        HGLOBAL hData = LoadResource(hModule, hInfo);
        kvEula::RtfSource source {static_cast<const BYTE*>(LockResource(hData)), LONG(SizeofResource(hModule, hInfo)),
                                  0};
        if (source.pData) {
            m_editText.LimitText(0);
            EDITSTREAM es {};
            es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
            es.pfnCallback = &kvEula::dwReadRtf;
            m_editText.StreamIn(SF_RTF, es);
        }
    }

    CRect rcDlg, rcText;
    GetWindowRect(rcDlg);
    m_editText.GetWindowRect(rcText);
    if (m_nMinWidth == 0 && m_nMinHeight == 0) {
        m_nMinWidth = rcDlg.Width();
        m_nMinHeight = rcDlg.Height();
    }
    m_nMargin = rcText.left - rcDlg.left;
    vLayout();
    return TRUE;
}

void CEULADlg::OnAccept()
{
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kvEula::kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                       nullptr) == ERROR_SUCCESS) {
        const DWORD dwAccepted = 1;
        RegSetValueEx(hKey, kvEula::kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwAccepted),
                      sizeof dwAccepted);
        RegCloseKey(hKey);
    }
    EndDialog(IDYES);
}

void CEULADlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CDialog::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMinTrackSize.x = std::max<LONG>(lpMMI->ptMinTrackSize.x, m_nMinWidth);
    lpMMI->ptMinTrackSize.y = std::max<LONG>(lpMMI->ptMinTrackSize.y, m_nMinHeight);
}

void CEULADlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    vLayout();
}

void CEULADlg::vLayout()
{
    if (!m_editText.GetSafeHwnd() || !m_btnOk.GetSafeHwnd())
        return;
    const int m = m_nMargin;
    CRect rcDlg;
    GetWindowRect(rcDlg);
    ScreenToClient(rcDlg);
    auto rcOf = [this](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(rc);
        ScreenToClient(rc);
        return rc;
    };
    const CRect rcOk = rcOf(m_btnOk), rcAccept = rcOf(m_btnAccept), rcDecline = rcOf(m_btnDecline);
    const int nOkTop = rcDlg.bottom - m - rcOk.Height();
    m_btnOk.MoveWindow((rcDlg.left + rcDlg.right) / 2 - rcOk.Width() / 2, nOkTop, rcOk.Width(), rcOk.Height());
    const int nAcceptLeft = rcDlg.right - m - rcAccept.Width();
    m_btnAccept.MoveWindow(nAcceptLeft, rcDlg.bottom - m - rcAccept.Height(), rcAccept.Width(), rcAccept.Height());
    m_btnDecline.MoveWindow(nAcceptLeft - m / 2 - rcDecline.Width(), rcDlg.bottom - m - rcAccept.Height(),
                            rcDecline.Width(), rcDecline.Height());
    const CRect rcText = rcOf(m_editText);
    const int nWidth = rcDlg.right - int(m * 1.5) - rcText.left - rcDlg.left;
    m_editText.MoveWindow(rcText.left, rcText.top, nWidth, nOkTop - m / 2 - rcText.top);
}
