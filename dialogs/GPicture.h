// An owner-drawn button that shows a bitmap of the resource library: its
// light-grey parts take the background of the dialog, an optional second
// bitmap shows while the button is pressed, and a disabled button shows the
// picture's flat shadow.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"

class CGPicture : public CButton
{
public:
    CGPicture() = default;
    ~CGPicture() override;

    void vSetBitmap(int nBitmapId, int nPressedId, bool bResize);
    void vSetBitmapResize(int nBitmapId, int nPressedId) { vSetBitmap(nBitmapId, nPressedId, true); }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    int m_nBitmapId = 0;
    int m_nPressedId = 0;
    CBitmap m_bitmap;
    BITMAP m_bmInfo {};
    CDC m_memDC;
    CBitmap* m_pOldBitmap = nullptr;
    CSize m_szDraw;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    bool m_bStretch = false;
    // Set: the picture is drawn flipped left to right.
    bool m_bMirror = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
