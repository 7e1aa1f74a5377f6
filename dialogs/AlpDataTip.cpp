#include "dialogs/AlpDataTip.h"

#include <cstring>

CAlpDataTip::~CAlpDataTip() { vFreeTipText(); }

void CAlpDataTip::vFreeTipText()
{
    delete[] m_pszTipText;
    m_pszTipText = nullptr;
}

int CAlpDataTip::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!this)
        return 1;
    if (!pParentWnd || !pParentWnd->GetSafeHwnd())
        return 2;
    if (!CToolTipCtrl::Create(pParentWnd, dwStyle))
        return 3;
    m_pParent = pParentWnd;
    AddTool(pParentWnd, LPSTR_TEXTCALLBACK);
    vActivate(true);
    // Tips of several lines, shown at once and kept long enough to read.
    SetMaxTipWidth(32767);
    SetDelayTime(TTDT_AUTOPOP, 30000);
    SetDelayTime(TTDT_INITIAL, 50);
    SetDelayTime(TTDT_RESHOW, 50);
    return 0;
}

void CAlpDataTip::vActivate(bool bActive)
{
    m_bActive = bActive;
    if (m_hWnd)
        Activate(bActive);
    // The view's own tips over its parts follow the data tip: a view whose
    // data tip is off shows no tips at all.
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->EnableToolTips(bActive);
    if (!bActive)
        vFreeTipText();
}

bool CAlpDataTip::bSetTipText(NMTTDISPINFO* pTTT, const CString& strText)
{
    if (!m_bActive || !pTTT || !m_pParent || !m_pParent->GetSafeHwnd())
        return false;
    POINT pt {};
    GetCursorPos(&pt);
    m_pParent->ScreenToClient(&pt);
    CRect rcClient;
    m_pParent->GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
        return false;
    vFreeTipText();
    m_pszTipText = new char[size_t(strText.GetLength()) + 1];
    std::memcpy(m_pszTipText, (LPCTSTR)strText, size_t(strText.GetLength()) + 1);
    pTTT->lpszText = m_pszTipText;
    pTTT->hinst = nullptr;
    return true;
}
