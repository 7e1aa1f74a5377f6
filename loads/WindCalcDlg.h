// The wind calculators of the design-code settings: "Dynamic pressure from
// wind" by the BS 6399-2 standard method (dialog 378) or from the national
// annex (3201), and "Wind", the peak velocity pressure from terrain tables
// (704). Each shows its result in the project's load unit and, on OK, keeps
// its inputs in the project's wind inputs.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "loads/WindCalc.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxToolTip.h"

class CRWindInput;

class CWindCalcDlg : public CRDialog
{
public:
    enum {
        IDD_STANDARD = 378,
        IDD_NATIONAL_ANNEX = 3201,
        IDC_BUILDING_TYPE = 1340,
        IDC_BASIC_SPEED = 1341,
        IDC_ALTITUDE = 1342,
        IDC_HEIGHT = 1360,
        IDC_UPWIND = 1345,
        IDC_SEA = 1346,
        IDC_LOCATION = 1348,
        IDC_SEASONAL = 1349,
        IDC_PROBABILITY = 1339,
        IDC_ALTITUDE_FACTOR = 1343,
        IDC_DIRECTION = 1344,
        IDC_RESULT = 1347,
        IDC_BY_HAND = 1362,
        IDC_USE_TABLE = 1533,
        IDC_UNLINK = 1534,
        IDC_TERRAIN = 1532,
        IDC_DELTA = 1351,
        IDC_RESULT_LABEL = 1272,
    };
    CWindCalcDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Recalculates from the controls; false when the inputs give no value.
    bool bRecalculate();
    void vLookupLocationFactor();

    // N/m²; the caller's starting value and, after OK, the result.
    float m_fResult = 0.0f;
    CRWindCalcRecord m_record;

protected:
    afx_msg void OnInputLeft();
    afx_msg void OnAltitudeLeft();
    afx_msg void OnAltitudeFactorLeft();
    afx_msg void OnByHand();
    afx_msg void OnUseTable();
    afx_msg void OnUnlink();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void vReadRecord();
    void vShowFloat(int nId, double dValue, const char* pszFormat = "%f");
    float fReadFloat(int nId);
    bool m_bNationalAnnex = false;
    CComboBox m_cbBuildingType;
    CComboBox m_cbTerrain;
    CFont m_fontSymbol;
    CToolTipCtrl m_tips;
};

class CWindCalcDlg2 : public CRDialog
{
public:
    enum {
        IDD = 704,
        IDC_TERRAIN = 1753,
        IDC_BASIC_SPEED = 1754,
        IDC_HEIGHT = 1755,
        IDC_OROGRAPHY = 1756,
        IDC_RESULT = 1347,
        IDC_ZONE = 2031,
        IDC_RESULT_LABEL = 1757,
        IDC_ZONE_LABEL = 1273,
        IDC_TERRAIN_LABEL = 1271,
        IDC_SPEED_LABEL = 1276,
        IDC_OROGRAPHY_LABEL = 1277,
    };
    explicit CWindCalcDlg2(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool bRecalculate();

    // 0 the first pressure, 1 the second; set before DoModal.
    int m_nPressureMode = 0;
    float m_fResult = 0.0f;

protected:
    afx_msg void OnZoneChange();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int nCode() const;
    bool bZoneCodes() const;
    double dReadNumber(int nId);
    CComboBox m_cbTerrain;
    CComboBox m_cbZone;
    bool m_bReady = false;
};

// The result or "#Invalid value" in the result edit, OK enabled with a
// value. The pressure is shown in the project's load unit.
void vShowWindResult(CWnd* pDlg, int nResultId, bool bValid, float fResult);
// The question before a negative result is taken; true to take it.
bool bAcceptNegativeWindResult(float fResult);
