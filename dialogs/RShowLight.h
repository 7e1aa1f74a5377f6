// The light page of the drawing options in 3D mode: where the 3D view's
// light stands and how bright the background is. Every change is applied
// and saved at once, so that the view shows it while the sheet is open.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/ui/AfxCtrl.h"

class CRLightSettings;

class CRShowLight : public CRPropPage
{
public:
    CRShowLight();

    BOOL OnInitDialog() override;
    // Takes the sliders into the light settings and saves them.
    void OnOK() override;
    void OnCancel() override;

    CSliderCtrl m_sliderBackground;
    CSliderCtrl m_sliderAngle;
    CSliderCtrl m_sliderHeight;
    CGPicture m_picLeft;
    CGPicture m_picRight;
    CRLightSettings* m_pSettings;
    int m_nBackground = 0;
    int m_nAngle = 0;
    // The height slider runs downwards: its value is the negated height.
    int m_nHeight = 0;
    // 0 and 1 the two fixed lights, 2 the user's own.
    int m_nPreset = 2;
    float m_fOpenedBackground = 0;
    float m_fOpenedAngle = 0;
    float m_fOpenedHeight = 0;
    // Set once the page has written the INI, so Cancel knows to put back
    // what was saved before.
    bool m_bSaved = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnPreset();
    afx_msg void OnPictureLeft();
    afx_msg void OnPictureRight();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void vApply();
    void vOnSliderEnd(UINT nSBCode, CScrollBar* pScrollBar);
};

// Redraws the active child frame after a change the view shows at once.
void vInvalidateActiveChildFrame();
// Sends a command to the active child frame; nothing without one.
void vSendToActiveChildFrame(UINT nCommandId);
