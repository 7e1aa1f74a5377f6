// The 3D page of the drawing options: what the 3D view draws and how, the
// project settings that change the 3D trusses, the load scale and the
// animation. The 3D view fills the public values before the sheet runs
// and takes them back after OK.
#pragma once

#include "dialogs/RShowVarPage.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class CRShow3DPage : public CRShowVarPage
{
public:
    explicit CRShow3DPage(CRShowMode* pShowMode);

    // The load scale's slider steps: tenths up to one, whole numbers above.
    static double dScaleOfSlider(int nPos);
    static int nSliderOfScale(double dScale);
    // The animation pause in milliseconds against the rate slider, whose
    // right end is the fastest.
    static int nSliderOfPause(int nPause);
    static int nPauseOfSlider(int nPos);

    BOOL OnInitDialog() override;
    void OnOK() override;

    static constexpr int nFlagSlots = 80;
    int m_anFlag[nFlagSlots] = {};
    double m_dZTolerance = 0;
    // Display flag 37: 0 all, 1 ceiling, 2 rafter, 4 collar.
    short m_nLevel = 0;
    int m_nAnimatePause = 0;
    int m_bHighlight = 0;
    CSliderCtrl m_sliderScale;
    CSliderCtrl m_sliderSteps;
    CSliderCtrl m_sliderRate;
    CParsedEdit m_editZTolerance;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnTrussOrPanel();
    afx_msg void OnRoofSurface();
    afx_msg void OnWall();
    afx_msg void OnBracing();
    afx_msg void OnDecking();
    DECLARE_MESSAGE_MAP()

private:
    bool bChecked(int nID) const;
    void vEnable(int nID, bool bOn);
    void vSetCheck(int nID, bool bOn);
};
