#include "dialogs/XamlDialog.h"

#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"

#define IDD_XAML_DIALOG 1882

CXamlDialog::CXamlDialog(IKvXamlElement* pContent, const CString& strTitle)
    : CDialog(IDD_XAML_DIALOG, nullptr), m_pContent(pContent), m_strTitle(strTitle),
      m_pIslandHost(std::make_unique<CRXamlIslandHost>())
{
    if (m_pContent)
        m_pContent->AddRef();
}

CXamlDialog::~CXamlDialog()
{
    // The island goes before the page it shows.
    m_pIslandHost.reset();
    if (m_pContent)
        m_pContent->Release();
}

void CXamlDialog::vAddEndButton(IKvXamlElement* pElement, int nResult)
{
    if (!m_pIslandHost || !pElement)
        return;
    pElement->AddClickHandler([this, nResult](IKvXamlElement*) {
        if (GetSafeHwnd())
            EndDialog(nResult);
    });
}

void CXamlDialog::vAddEndKey(UINT nVirtualKey, int nResult)
{
    if (!m_pIslandHost || !m_pContent)
        return;
    m_pContent->AddKeyDownHandler([this, nVirtualKey, nResult](UINT nKey) {
        if (nKey != nVirtualKey || !GetSafeHwnd())
            return false;
        EndDialog(nResult);
        return true;
    });
}

BOOL CXamlDialog::OnInitDialog()
{
    if (!m_pIslandHost)
        return TRUE;
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    const int nIsland = m_pIslandHost->bCreateIsland(this, m_pContent);
    const CRect rcIsland = m_pIslandHost->rcGetIsland(nIsland);
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    SetWindowPos(nullptr, 0, 0, rcIsland.Width() + rcWindow.Width() - rcClient.Width(),
                 rcIsland.Height() + rcWindow.Height() - rcClient.Height(), SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    return TRUE;
}

BOOL CXamlDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_pIslandHost || !pMsg)
        return TRUE;
    const bool bKeyDown = pMsg->message == WM_KEYDOWN;
    if (bKeyDown && pMsg->wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0 && m_fnShiftTab && m_fnShiftTab())
        return TRUE;
    if (m_pIslandHost->bPreTranslateMessage(pMsg))
        return FALSE;
    if (bKeyDown && pMsg->wParam == VK_ESCAPE && m_fnEscape && m_fnEscape())
        return TRUE;
    if (!m_pIslandHost->bHasFocus() || (bKeyDown && pMsg->wParam == VK_DELETE))
        return CDialog::PreTranslateMessage(pMsg);
    return FALSE;
}
