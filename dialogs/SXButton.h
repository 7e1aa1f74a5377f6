// An owner-drawn push button with a picture that has an alpha channel (a
// PNG of the resource library) and its caption when it has one; disabled,
// it shows a grey version of the picture made once when the picture is set.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CSXButton : public CButton
{
public:
    CSXButton() = default;
    ~CSXButton() override;

    // False, and nothing changed, when the picture cannot be loaded.
    bool bSetBitmap(UINT nResourceId);
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;

    int32_t m_nImageMargin = 4;
    int32_t m_nImageGap = 8;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hDisabledBitmap = nullptr;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    uint32_t m_nLastState = 0;
    uint32_t m_nLastAction = 0;
};
