// The framework's bitmap button.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"

// An owner-drawn button showing a bitmap for each of its states: up, down,
// focused and disabled (the up one stands in for a missing one).
class CBitmapButton : public CButton
{
public:
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // The button takes the size of its up bitmap.
    void SizeToContent();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
