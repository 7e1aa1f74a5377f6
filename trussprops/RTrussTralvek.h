// The metal-web joist page: end details, web type and web options, timber
// limits, boards glued to the joist, deflection and vibration limits. In
// the truss settings sheet it edits the project's defaults, in the truss
// property sheet the chosen joists with their same-mark joists, and in the
// opening sheet the end details of one joist-product trimmer.
#pragma once

#include <memory>

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CRTruss;
class CRTrussSheet;

class CRTrussTralvek : public CRPropPage
{
public:
    enum {
        IDD = 966,
        IDC_LEFT_END = 1861, IDC_RIGHT_END = 1863, IDC_LEFT_PICTURE = 2290, IDC_RIGHT_PICTURE = 2291,
        IDC_END_VERTICALS = 1959, IDC_HORN = 3183, IDC_SYMMETRY = 1847, IDC_RIGHT_HORN = 3184,
        IDC_CHIP_THICKNESS = 3193, IDC_CHIP_EMODULUS = 3194, IDC_CHIP_DENSITY = 3195, IDC_GLUED = 2080,
        IDC_PLASTER_ACTIVE = 2119, IDC_PLASTER_THICKNESS = 3196, IDC_PLASTER_EMODULUS = 3197,
        IDC_PLASTER_DENSITY = 3198,
        IDC_LEFT_CUT = 1974, IDC_RIGHT_CUT = 1975, IDC_WEB_TYPE = 1829, IDC_ZLEVEL = 1819,
        IDC_VIBRATION = 2123, IDC_DEFLECTION_MM_LABEL = 1280, IDC_DEFLECTION_MM = 1973,
        IDC_DEFLECTION_LX_LABEL = 1288, IDC_DEFLECTION_LX = 2124, IDC_WNET_LABEL = 1295,
        IDC_INSTANT_ACTIVE = 3246, IDC_INSTANT_JOIST = 3244, IDC_INSTANT_TRIMMERS = 33396, IDC_INSTANT_LX = 3253,
        IDC_FLOOR_VIBRATION = 3204, IDC_SPAN_LIMIT = 2172, IDC_TWO_SPAN_LIMIT = 2289, IDC_WEB_STRENGTHENING = 2208,
        IDC_MIN_BLOCK = 3225, IDC_GIRDER_FIXING = 2998, IDC_WIDTH_1PLY = 1123, IDC_WIDTH_2PLY = 1919,
        IDC_SINGLE_CHASE = 3226, IDC_PLATE_ALL = 3243, IDC_INSET = 1993, IDC_END_WEB_OPTION = 2196,
        IDC_USE_WEBS = 2194, IDC_INTERNAL_BEARING = 2202, IDC_WEBS_FROM_BOTTOM = 2195, IDC_ALTERNATE_WEB = 2198,
        IDC_APPLY = 1248,
    };

    CRTrussTralvek();
    ~CRTrussTralvek() override;

    // The opening sheet's page: it edits this one joist in a sheet of its own.
    void vPrepareForOpening(CRTruss* pJoist);
    // The tab text both sheets give the page: the product's name, at most
    // 15 characters.
    void vUseJoistTitle();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool bValidate() override;
    virtual void vHideByMode();

    void vOnSymmetry();
    void vOnEndTypeChange();
    void vOnWebTypeChange();
    void vOnVibrationCheck();
    void vCheckDeflection();
    bool bCheckInset();
    // The settings' web values go to every metal-web joist and rafter of the
    // project, and the page's defaults to the settings.
    void vAllocate();
    // T/c sup is offered at an end only outside the opening sheet, and only
    // when neither the joist nor the member joined at that end forbids it.
    bool bEndAllowsTcSupport(CRTruss* pJoist, int nEnd) const;

    int m_bSettingsMode = 0;
    BYTE m_bOpeningMode = 0;
    BYTE m_bInitialised = 0;

protected:
    afx_msg void OnSymmetry();
    afx_msg void OnEndTypeChange();
    afx_msg void OnWebTypeChange();
    afx_msg void OnVibration();
    afx_msg void OnPlasterActive();
    afx_msg void OnInstantActive();
    afx_msg void OnDeflectionKillFocus();
    afx_msg void OnInsetKillFocus();
    afx_msg void OnSpanLimitKillFocus();
    afx_msg void OnApplyCommand();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetHost() const;
    void vInitSettings(CKapDoc* pDoc);
    void vInitMembers(CKapDoc* pDoc);
    void vOkSettings(CKapDoc* pDoc);
    void vOkMembers(CKapDoc* pDoc);
    void vShowSpanLimits(int nSingle, int nDouble);
    bool bUseWebsByCode(CKapDoc* pDoc, int nWebType) const;
    bool bVibrationCodes(CKapDoc* pDoc) const;
    bool bFOMPCodes(CKapDoc* pDoc) const;
    int nSelectedEndType(int nId) const;
    void vShowHide(int nId, bool bShow);

    std::unique_ptr<CRTrussSheet> m_pOwnSheet;
    CParsedEdit m_editWidth1, m_editWidth2, m_editMinBlock, m_editZLevel, m_editDeflectionMm, m_editDeflectionLx;
    CParsedEdit m_editInstantJoist, m_editInstantTrimmers, m_editInstantLx, m_editSpanLimit, m_editTwoSpanLimit;
    CParsedEdit m_editInset, m_editChip[3], m_editPlaster[3], m_editHorn, m_editRightHorn, m_editFloorVibration;
    CComboBox m_comboBearing, m_comboEndWeb, m_comboStrengthening, m_comboGirder;
    CGPicture m_pictureLeft, m_pictureRight;
};
