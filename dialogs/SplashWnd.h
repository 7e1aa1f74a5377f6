// The picture shown at start for three seconds (or until the first key or
// mouse button), and the one painting function it shares with the About box.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"

// The version text drawn on both pictures (a leading blank and four numbers)
// and the light-edition flag that the About title shows; the application
// hands them over at start-up.
void vSetSplashVersion(const CString& strVersion);
CString strGetSplashVersion();
void vSetSplashLightEdition(bool bLight);

// Where the splash window goes on a primary screen of Mw x Mh for a picture
// of bw x bh: centred, cut to the screen.
CRect rcSplashWindow(int nScreenWidth, int nScreenHeight, int nPictureWidth, int nPictureHeight);
// Where the splash picture is drawn: unscaled at (0, 0) when the screen is
// large enough, else fitted to the screen keeping its proportions.
CRect rcSplashPicture(int nScreenWidth, int nScreenHeight, int nPictureWidth, int nPictureHeight);

void vDrawSplash(CWnd* pWnd, CDC* pDC, int nOffsetX, int nOffsetY, bool bAbout);

class CSplashWnd : public CWnd
{
public:
    ~CSplashWnd() override;

    static void vEnable(bool bEnable);
    static void vShowSplash(CWnd* pParent);
    static bool bPreTranslateAppMessage(MSG* pMsg);
    static CSplashWnd* pGetCurrent();

    BOOL bCreate(CWnd* pParent);
    void vHide();

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    CBitmap m_bitmap;
};
