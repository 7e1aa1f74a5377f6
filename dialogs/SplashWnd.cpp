#include "dialogs/SplashWnd.h"

#include "app/DpiScale.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/BitmapHelpers.h"
#include "runtime/DlgHelpers.h"

#include <algorithm>

#define IDB_SPLASH 147
#define IDB_ABOUT 991
#define IDS_VERSION_FORMAT 64320
#define IDS_COPYRIGHT_FORMAT 64321
#define IDS_APP_TITLE 57344
#define SPLASH_TIMER 1
#define SPLASH_TIME_MS 3000

namespace kvSplash {

CString g_strVersion;
bool g_bLightEdition = false;
bool g_bEnabled = false;
CSplashWnd* g_pCurrent = nullptr;
// The year of the copyright notice.
const char* const kCopyrightYear = "2025";

CSize szPrimaryScreen() { return CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

} // namespace kvSplash

void vSetSplashVersion(const CString& strVersion) { kvSplash::g_strVersion = strVersion; }
CString strGetSplashVersion() { return kvSplash::g_strVersion; }
void vSetSplashLightEdition(bool bLight) { kvSplash::g_bLightEdition = bLight; }

CRect rcSplashWindow(int nScreenWidth, int nScreenHeight, int nPictureWidth, int nPictureHeight)
{
    const int x = std::max(0, (nScreenWidth - nPictureWidth) / 2);
    const int y = std::max(0, (nScreenHeight - nPictureHeight) / 2);
    return CRect(CPoint(x, y), CSize(std::min(nScreenWidth, nPictureWidth), std::min(nScreenHeight, nPictureHeight)));
}

CRect rcSplashPicture(int nScreenWidth, int nScreenHeight, int nPictureWidth, int nPictureHeight)
{
    if (nScreenWidth >= nPictureWidth && nScreenHeight >= nPictureHeight)
        return CRect(0, 0, nPictureWidth, nPictureHeight);
    const double Mw = nScreenWidth, Mh = nScreenHeight, bw = nPictureWidth, bh = nPictureHeight;
    const double c = (Mw / Mh) / (bw / bh);
    int nWidth = nScreenWidth, nHeight = nScreenHeight;
    if (c < 0.9)
        nHeight = int(Mw / bw * bh);
    else if (c > 1.1)
        nWidth = int(Mh / bh * bw);
    const int x = (nScreenWidth - nWidth) / 2, y = (nScreenHeight - nHeight) / 2;
    return CRect(x, y, x + nWidth, y + nHeight);
}

void vDrawSplash(CWnd* pWnd, CDC* pDC, int a, int b, bool bAbout)
{
    CBitmap bitmap;
    if (!pWnd || !pDC || !bitmap.LoadBitmap(bAbout ? IDB_ABOUT : IDB_SPLASH))
        return;
    BITMAP bm {};
    bitmap.GetBitmap(&bm);
    CRect rcWnd;
    pWnd->GetWindowRect(rcWnd);
    const int W = rcWnd.Width();

    if (bAbout)
        vStretchBitmap(pDC, HBITMAP(bitmap), a, a, 0, float(dGetDpiScale()));
    else {
        CDC dcPicture;
        dcPicture.CreateCompatibleDC(pDC);
        CBitmap* pOldBitmap = dcPicture.SelectObject(&bitmap);
        const CSize szScreen = kvSplash::szPrimaryScreen();
        const CRect rc = rcSplashPicture(szScreen.cx, szScreen.cy, bm.bmWidth, bm.bmHeight);
        if (rc.Width() != bm.bmWidth || rc.Height() != bm.bmHeight) {
            pDC->SetStretchBltMode(HALFTONE);
            pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcPicture, 0, 0, bm.bmWidth, bm.bmHeight,
                            SRCCOPY);
        } else
            pDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcPicture, 0, 0, SRCCOPY);
        dcPicture.SelectObject(pOldBitmap);
    }

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont fontNormal;
    vSetControlFont(pWnd, FW_NORMAL, fontNormal, 0);
    CFont* pOldFont = fontNormal.GetSafeHandle() ? pDC->SelectObject(&fontNormal) : nullptr;

    CString strFormat, strText;
    strFormat.LoadString(IDS_VERSION_FORMAT);
    strText.Format(strFormat, (LPCTSTR)kvSplash::g_strVersion);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    if (bAbout)
        pDC->TextOut(a + nScaleByDpi(17), b + nScaleByDpi(239), strText);
    else
        pDC->TextOut(17, 17, strText);

    if (bAbout) {
        strFormat.LoadString(IDS_COPYRIGHT_FORMAT);
        strText.Format(strFormat, kvSplash::kCopyrightYear);
        CSize sz = pDC->GetTextExtent(strText);
        pDC->TextOut(a + (W - sz.cx) / 2 - nScaleByDpi(18), b + nScaleByDpi(30) + nScaleByDpi(330), strText);

        strText.LoadString(IDS_APP_TITLE);
        if (kvSplash::g_bLightEdition)
            strText += " Light";
        CFont fontTitle;
        fontTitle.CreateFont(30, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
        CFont* pBefore = pDC->SelectObject(&fontTitle);
        const COLORREF crOld = pDC->SetTextColor(RGB(128, 128, 128));
        sz = pDC->GetTextExtent(strText);
        pDC->TextOut(a + (W - sz.cx) / 2, b + nScaleByDpi(120), strText);
        pDC->SetTextColor(crOld);
        pDC->SelectObject(pBefore);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd()
{
    if (kvSplash::g_pCurrent == this)
        kvSplash::g_pCurrent = nullptr;
}

void CSplashWnd::vEnable(bool bEnable) { kvSplash::g_bEnabled = bEnable; }

CSplashWnd* CSplashWnd::pGetCurrent() { return kvSplash::g_pCurrent; }

void CSplashWnd::vShowSplash(CWnd* pParent)
{
    if (!kvSplash::g_bEnabled || kvSplash::g_pCurrent)
        return;
    CSplashWnd* pSplash = new CSplashWnd;
    kvSplash::g_pCurrent = pSplash;
    if (!pSplash->bCreate(pParent)) {
        delete pSplash;
        return;
    }
    pSplash->UpdateWindow();
}

bool CSplashWnd::bPreTranslateAppMessage(MSG* pMsg)
{
    CSplashWnd* pSplash = kvSplash::g_pCurrent;
    if (!pSplash || !pSplash->GetSafeHwnd() || !pMsg)
        return false;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
        // A press in a box shown over the splash (the quick reference at the
        // end of start-up) is meant for that box: the splash goes and the
        // press goes on. Only a press on the splash or the window it covers
        // is taken as the wish to see the program.
        const HWND hRoot = pMsg->hwnd != nullptr ? ::GetAncestor(pMsg->hwnd, GA_ROOT) : nullptr;
        const HWND hOwner = ::GetParent(pSplash->m_hWnd);
        const bool bForOtherWindow = hRoot != nullptr && hRoot != pSplash->m_hWnd && hRoot != hOwner;
        pSplash->vHide();
        return !bForOtherWindow;
    }
    }
    return false;
}

BOOL CSplashWnd::bCreate(CWnd* pParent)
{
    if (!m_bitmap.LoadBitmap(IDB_SPLASH))
        return FALSE;
    BITMAP bm {};
    m_bitmap.GetBitmap(&bm);
    const CSize szScreen = kvSplash::szPrimaryScreen();
    const CRect rc = rcSplashWindow(szScreen.cx, szScreen.cy, bm.bmWidth, bm.bmHeight);
    if (!CreateEx(WS_EX_LAYERED, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW)), "", WS_POPUP | WS_VISIBLE,
                  rc.left, rc.top, rc.Width(), rc.Height(), pParent ? pParent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // The grey of the picture's rounded corners is see-through.
    return SetLayeredWindowAttributes(m_hWnd, RGB(128, 128, 128), 255, LWA_ALPHA | LWA_COLORKEY);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    SetTimer(SPLASH_TIMER, SPLASH_TIME_MS);
    return 0;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    vDrawSplash(this, &dc, 0, 0, false);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == SPLASH_TIMER)
        vHide();
}

void CSplashWnd::vHide()
{
    DestroyWindow();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->UpdateWindow();
}

void CSplashWnd::PostNcDestroy() { delete this; }
