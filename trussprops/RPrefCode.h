// The design-code page: the project's design code and the load and climate
// values the truss design program needs under it (snow, wind, classes,
// region, exposure, altitude, building dimensions, durations). In the truss
// design settings it edits the project's code and the defaults new members
// receive; in the truss property sheet it edits the code records of the
// selected members, showing a value only where they all agree. Which of its
// controls a code has, and their choices, come from the code's data file.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "trussprops/RPageObserver.h"
#include "views/ParsedEdit.h"

#include <vector>

class CKapDoc;
class CRCodeSettings;
class CRTruss;

class CRPrefCode : public CRPropPage, public CRMarkChangeObserver
{
public:
    CRPrefCode();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The snow load of a 1-based zone of the zone list in use; -1 for a zone
    // the code file gives no load.
    double dGetZoneSnowLoad(int nZone);
    // Whether the location is looked up by postcode under the current code.
    bool bGetPostcodeMode();
    // The code chosen in the code list takes effect at once; bUser tells the
    // other pages about it.
    void vOnCodeChanged(bool bUser);
    void vUpdateEnabling();

    // Set by the truss design settings sheet: the page edits the project.
    bool m_bSettingsMode = false;

protected:
    afx_msg void OnCodeChange();
    afx_msg void OnApplyToAll();
    afx_msg void OnSwitchChange();
    afx_msg void OnValueChange();
    afx_msg void OnZoneChange();
    afx_msg void OnPostcodeChange();
    afx_msg void OnEire();
    afx_msg void OnWindCalc();
    afx_msg void OnPressureCalc();
    afx_msg void OnOutsideSupport();
    DECLARE_MESSAGE_MAP()

private:
    int nCode() const;
    CString strCodeFile() const;
    int nDecimals() const;
    void vCollectRecords();
    bool bCommonValue(int nId, double& dValue, bool bDimensionRecords = false) const;
    bool bCommonPressure(double& dValue) const;
    bool bCommonLocation(CString& strValue) const;

    void vFillCodeList();
    void vFillSection(int nCombo, int nLabel, const char* pszSection, const char* pszShow, const char* pszDefault);
    void vFillIncreaseFactors();
    void vFillSnowZones();
    void vSetControls();
    void vSetupLocation();
    void vRefreshLocations();
    void vPickInitialZone();
    void vAfterZoneOrAltitude();
    double dZoneLoadShown(int nZone) const;

    void vShow(int nID, bool bShow);
    void vEnable(int nID, bool bEnable);
    void vSetCheck(int nID, int nState);
    int nCheckState(int nID) const;
    CComboBox* pCombo(int nID) const;
    int nSelData(int nID) const;
    bool bSelectIncrease(double dValue);

    void vWriteSettings();
    bool bWriteRecords();
    // Copies the page's values into a record; true when one changed.
    bool bCopyInto(CRCodeSettings& record, bool bAll);
    bool bCopyPressure(CRTruss* pTruss);

    CParsedEdit m_editSnow;
    CParsedEdit m_editWind;
    CParsedEdit m_editPressure;
    CParsedEdit m_editTolerance;
    CParsedEdit m_editMoisture;
    short m_nSavedCode = 0;
    bool m_bSavedFlag7 = false;
    bool m_bSavedFlag23 = false;
    bool m_bSaved = false;
    CStringArray m_aCodeIds;
    bool m_bSnowZoneMode = false;
    CParsedEdit m_editAltitude;
    // 1998, 1997, 1999: width, height, length.
    CParsedEdit m_aDimensionEdits[3];
    CGPicture m_picture;
    bool m_bInitialised = false;
    bool m_bInitialising = true;
    bool m_bChanged = false;
    bool m_bPostcodeGuard = false;
    CComboBox m_cbLocation;
    bool m_bPostcodeMode = false;
    CButton m_btnWeb;
    CButton m_btnEire;
    CEdit m_editPostcode;

    std::vector<CRTruss*> m_aTrusses;
    std::vector<CRCodeSettings*> m_aRecords;
};
