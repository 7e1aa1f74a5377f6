// The display page of the drawing-options sheet in 2D mode: the plan view's
// display flags by object kind, a few project and program settings that
// belong to the display, and named display option sets kept beside the
// program.
#pragma once

#include "dialogs/RShowVarPage.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class CRShowModeGroup;

// Where the option sets are stored: the "Exe" folder of the setup INI, or
// the settings folder when that is not set.
CString strGetShowOptionsPath();

class CRShowPage : public CRShowVarPage
{
public:
    explicit CRShowPage(CRShowMode* pShowMode);
    ~CRShowPage() override;

    bool bLoadOptionSets();
    bool bSaveOptionSets();
    void vFillOptionSets();
    int nGetOptionSetCount() const { return (int)m_arOptionSets.GetSize(); }
    CRShowModeGroup* pGetOptionSet(int n) const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The bound members by display flag number; unbound ones stay unused.
    static constexpr int nFlagSlots = 80;
    int m_anFlag[nFlagSlots] = {};
    int m_bCentreGrouped = 0;
    int m_bShowLengths = 0;
    int m_bToolTips = 0;
    // Display flag 37, read and written by the caller: 0 all, 1 ceiling,
    // 2 rafter, 4 collar.
    short m_nLevel = 0;
    bool m_bSuffixAllowed = false;
    CSliderCtrl m_slider;
    CParsedEdit m_editAutoTurnOn;
    int m_nSelectedSet = -1;
    CRShowMode* m_pEdited;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnTruss();
    afx_msg void OnRoofSurface();
    afx_msg void OnBracing();
    afx_msg void OnTrussmarking();
    afx_msg void OnWallPanel();
    afx_msg void OnLoadArea();
    afx_msg void On3DDrawingObject();
    afx_msg void OnDeckingArea();
    afx_msg void OnDeckingSheet();
    afx_msg void OnCentreLine();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSelectSet();
    afx_msg void OnNewSet();
    afx_msg void OnSaveSet();
    afx_msg void OnDeleteSet();
    DECLARE_MESSAGE_MAP()

private:
    bool bChecked(int nID) const;
    void vEnable(int nID, bool bOn);
    void vShowLevel();
    short nCheckedLevel() const;
    int nAutoTurnOn();
    CString strComboText() const;

    CObArray m_arOptionSets;
};
