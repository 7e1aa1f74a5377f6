/*
 * Edits the 3D view's light through sliders, preset radio buttons and two clickable pictures, with
 * the shared light settings as the store. The constructor reads those settings into the members,
 * and OnInitDialog keeps a second copy of them for Cancel. Presets, pictures and sliders all end
 * in vApply, which writes and saves the settings through OnOK and then redraws the active child
 * frame. OnCancel puts the copy back and redraws again. The free functions at the top reach that
 * frame, and vSendToActiveChildFrame serves the texture page too.
 */
#include "dialogs/RShowLight.h"

#include "app/KapChildFrame.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLightSettings.h"

namespace showlight {

// The preset buttons need consecutive numbers: CheckRadioButton clears the whole range from 1026
// to 1028, and kPresetLeft + 1 is used for the right-hand preset.
constexpr int kPresetLeft = 1026;
constexpr int kPresetUser = 1028;
constexpr int kPictureLeft = 1048;
constexpr int kPictureRight = 1051;
constexpr int kBackground = 1687;
constexpr int kAngle = 1688;
constexpr int kHeight = 1091;
constexpr int kAngleLeft = 210;
constexpr int kAngleRight = 330;
constexpr int kPresetHeight = 45;

// Null when the main window is not an MDI frame or has no active child, so callers test the
// result.
CMDIChildWnd* pActiveChildFrame()
{
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
}

} // namespace showlight

void vInvalidateActiveChildFrame()
{
    CMDIChildWnd* pChild = showlight::pActiveChildFrame();
    if (auto* pFrame = dynamic_cast<CKapChildFrame*>(pChild))
        pFrame->vInvalidateRect(nullptr, TRUE);
    else if (pChild != nullptr)
        pChild->InvalidateRect(nullptr, TRUE);
}

void vSendToActiveChildFrame(UINT nCommandId)
{
    if (CMDIChildWnd* pChild = showlight::pActiveChildFrame())
        pChild->SendMessage(WM_COMMAND, nCommandId, 0);
}

BEGIN_MESSAGE_MAP(CRShowLight, CRPropPage)
    ON_BN_CLICKED(1026, OnPreset)
    ON_BN_CLICKED(1027, OnPreset)
    ON_BN_CLICKED(1028, OnPreset)
    ON_BN_CLICKED(1048, OnPictureLeft)
    ON_BN_CLICKED(1051, OnPictureRight)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CRShowLight::CRShowLight() : CRPropPage(589), m_pSettings(pGetLightSettings())
{
    m_nBackground = (int)(m_pSettings->m_fBackground * 100.0f);
    m_nAngle = (int)m_pSettings->m_fCompassAngle;
    // The slider holds the negated height: a light at 45 gives -45 here, and OnOK turns the sign
    // back.
    m_nHeight = (int)-m_pSettings->m_fLightHeight;
    // Exact comparison works here because float holds these whole numbers exactly. 210 with 45
    // opens as preset 0, 330 with 45 as preset 1, and 211 with 45 as preset 2.
    const float fAngle = m_pSettings->m_fCompassAngle, fHeight = m_pSettings->m_fLightHeight;
    if (fAngle == showlight::kAngleLeft && fHeight == showlight::kPresetHeight)
        m_nPreset = 0;
    else if (fAngle == showlight::kAngleRight && fHeight == showlight::kPresetHeight)
        m_nPreset = 1;
    else
        m_nPreset = 2;
}

void CRShowLight::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    DDX_Control(pDX, showlight::kBackground, m_sliderBackground);
    DDX_Control(pDX, showlight::kAngle, m_sliderAngle);
    DDX_Control(pDX, showlight::kHeight, m_sliderHeight);
    DDX_Control(pDX, showlight::kPictureLeft, m_picLeft);
    DDX_Control(pDX, showlight::kPictureRight, m_picRight);
    DDX_Radio(pDX, showlight::kPresetLeft, m_nPreset);
    DDX_Slider(pDX, showlight::kBackground, m_nBackground);
    DDX_Slider(pDX, showlight::kAngle, m_nAngle);
    DDX_Slider(pDX, showlight::kHeight, m_nHeight);
}

BOOL CRShowLight::OnInitDialog()
{
    // The ranges come first, so that the exchange does not clamp the values.
    CSliderCtrl* apSliders[] = {static_cast<CSliderCtrl*>(GetDlgItem(showlight::kBackground)),
                                static_cast<CSliderCtrl*>(GetDlgItem(showlight::kAngle)),
                                static_cast<CSliderCtrl*>(GetDlgItem(showlight::kHeight))};
    // Lower end, upper end and tick spacing of each slider. The angle covers a full turn from 90
    // to 450, which holds both presets, 210 and 330.
    const int anRange[3][3] = {{0, 100, 10}, {90, 450, 30}, {-90, 90, 30}};
    for (int i = 0; i < 3; ++i)
        if (apSliders[i] != nullptr)
        {
            apSliders[i]->SetRange(anRange[i][0], anRange[i][1]);
            apSliders[i]->SetTicFreq(anRange[i][2]);
        }
    // The base call runs the exchange that attaches the slider members and sets their positions,
    // which is why the loop above has to go through GetDlgItem.
    CRPropPage::OnInitDialog();
    m_picLeft.vSetBitmapResize(590, 0);
    m_picRight.vSetBitmapResize(591, 0);
    m_fOpenedBackground = m_pSettings->m_fBackground;
    m_fOpenedAngle = m_pSettings->m_fCompassAngle;
    m_fOpenedHeight = m_pSettings->m_fLightHeight;
    return TRUE;
}

void CRShowLight::OnOK()
{
    // vApply comes through here at each change, so this must stay repeatable while the sheet is
    // open. A background slider at 35 is stored as 0.35.
    UpdateData(TRUE);
    m_pSettings->m_fBackground = (float)m_nBackground * 0.01f;
    m_pSettings->m_fCompassAngle = (float)m_nAngle;
    m_pSettings->m_fLightHeight = (float)-m_nHeight;
    m_pSettings->vSave();
    m_bSaved = true;
    CRPropPage::OnOK();
}

void CRShowLight::OnCancel()
{
    m_pSettings->m_fBackground = m_fOpenedBackground;
    m_pSettings->m_fCompassAngle = m_fOpenedAngle;
    m_pSettings->m_fLightHeight = m_fOpenedHeight;
    // Changes were saved as they were made; the file takes back the light
    // it had, so that the next start does not show the cancelled one.
    if (m_bSaved)
        m_pSettings->vSave();
    vInvalidateActiveChildFrame();
    CRPropPage::OnCancel();
}

void CRShowLight::vApply()
{
    OnOK();
    vInvalidateActiveChildFrame();
}

void CRShowLight::OnPreset()
{
    // This reads the radio buttons into m_nPreset, but also the old slider positions. The new
    // positions are therefore set afterwards, and vApply reads them back in OnOK. The user's own
    // preset, 2, moves nothing.
    UpdateData(TRUE);
    if (m_nPreset == 0 || m_nPreset == 1)
    {
        m_sliderAngle.SetPos(m_nPreset == 0 ? showlight::kAngleLeft : showlight::kAngleRight);
        m_sliderHeight.SetPos(-showlight::kPresetHeight);
        vApply();
    }
}

void CRShowLight::OnPictureLeft()
{
    m_nPreset = 0;
    // The button has to be checked before OnPreset, whose UpdateData overwrites m_nPreset with
    // what the buttons show.
    CheckRadioButton(showlight::kPresetLeft, showlight::kPresetUser, showlight::kPresetLeft);
    OnPreset();
}

void CRShowLight::OnPictureRight()
{
    m_nPreset = 1;
    CheckRadioButton(showlight::kPresetLeft, showlight::kPresetUser, showlight::kPresetLeft + 1);
    OnPreset();
}

void CRShowLight::vOnSliderEnd(UINT nSBCode, CScrollBar* pScrollBar)
{
    // Waiting for the end of the scroll means that one drag writes the settings once and not at
    // each step.
    if (nSBCode != SB_ENDSCROLL || pScrollBar == nullptr)
        return;
    const int nID = pScrollBar->GetDlgCtrlID();
    // Moving the angle or the height leaves the fixed lights, so the choice goes to the user's
    // own. The background is no part of a preset and leaves the choice alone.
    if (nID == showlight::kAngle || nID == showlight::kHeight)
        CheckRadioButton(showlight::kPresetLeft, showlight::kPresetUser, showlight::kPresetUser);
    vApply();
}

void CRShowLight::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRPropPage::OnHScroll(nSBCode, nPos, pScrollBar);
    vOnSliderEnd(nSBCode, pScrollBar);
}

void CRShowLight::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CRPropPage::OnVScroll(nSBCode, nPos, pScrollBar);
    vOnSliderEnd(nSBCode, pScrollBar);
}
