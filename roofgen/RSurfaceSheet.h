// The roof surface sheet: one roof surface or all selected ones, with the
// values they share shown and the differing ones left empty and untouched
// unless the user enters something. Pitch, heights, flags and sizes travel
// through the caller's record; the other values the pages write into the
// surfaces themselves.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/GPicture.h"
#include "dialogs/IconComboBox.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/SliderCtrlEx.h"
#include "platform/afx/AfxColl.h"
#include "views/ParsedEdit.h"

class CRSurfaceEditData;
class CRSurfaceSheet;

// "General": pitch, z-levels of the base line, intersections, underlying
// lines, type and the selected area.
class CRRoofPlaneDialog : public CRPropPage
{
public:
    enum { IDD = 225 };
    CRRoofPlaneDialog();

    // Before the sheet runs: the record's values become the page's texts.
    void vLoad(const CRSurfaceEditData& record);
    BOOL OnInitDialog() override;
    void OnOK() override;

    CParsedEdit m_editBaseHeight2;
    CParsedEdit m_editBaseHeight1;
    CParsedEdit m_editPitch;
    CString m_strBaseHeight1;
    CString m_strBaseHeight2;
    CString m_strPitch;
    // Carried through unchanged: the sheet offers no control for them.
    short m_nPlaneFlag = 2;
    short m_nHeightP1 = 2;
    short m_nHeightP2 = 2;
    short m_nClipBaseLine = 2;
    short m_nHeightTr = 2;
    bool m_bBaseHeight1Differs = false;
    bool m_bBaseHeight2Differs = false;
    bool m_bPitchDiffers = false;
    double m_dBaseHeight1 = 0.0;
    double m_dBaseHeight2 = 0.0;
    double m_dPitch = 0.0;
    bool m_bToEdited = false;
    CRSurfaceSheet* m_pSheet = nullptr;

protected:
    afx_msg void OnChangeFrom();
    afx_msg void OnChangeTo();
    afx_msg void OnKillFocusFrom();
    afx_msg void OnHorizontal();
    afx_msg void OnHigherRoof();
    afx_msg void OnCeiling();
    afx_msg void OnAutomatic();
    afx_msg void OnAbsoluteHeight();
    afx_msg void OnAdjustHeight();
    DECLARE_MESSAGE_MAP()

private:
    void vUpdateEnabling();
    void vCopyFromToTo();
    bool m_bCopying = false;
    bool m_bAnySwitchedOn = false;
};

// "Misc.": boarding, text height, slope symbol, louvred hip dimension,
// virtual surface, texture, colour and transparency.
class CRRoofPlaneDialog2 : public CRPropPage
{
public:
    enum { IDD = 477 };
    CRRoofPlaneDialog2();

    void vLoad(const CRSurfaceEditData& record);
    BOOL OnInitDialog() override;
    void OnOK() override;

    CParsedEdit m_editBoarding;
    CParsedEdit m_editTextHeight;
    CParsedEdit m_editSlopeSymbol;
    CParsedEdit m_editLouvreDim;
    double m_dTextHeight = 0.0;
    double m_dSlopeSymbol = 0.0;
    double m_dLouvreDim = 0.0;
    bool m_bTextHeightDiffers = false;
    bool m_bSlopeSymbolDiffers = false;
    bool m_bLouvreDimDiffers = false;
    CString m_strTextHeight;
    CString m_strSlopeSymbol;
    CString m_strLouvreDim;
    CString m_strBoarding;
    CRImageCombo m_comboTexture;
    CColorBtn m_btnColour;
    CSliderCtrlEx m_sliderTransparency;
    CGPicture m_picture;
    CRSurfaceSheet* m_pSheet = nullptr;

protected:
    afx_msg void OnTextureChanged();
    afx_msg void OnOwnTransparency();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void vUpdateEnabling();
    bool m_bSliderMoved = false;
};

class CRSurfaceSheet : public CRPropertySheet
{
public:
    CRSurfaceSheet();

    // Both pages load from the record, then the sheet runs on the page
    // that was last active in this run of the program.
    INT_PTR DoModal() override;
    // OK: the record is emptied and refilled by the pages that were shown.
    void vOnSheetOK() override;

    CRRoofPlaneDialog m_page1;
    CRRoofPlaneDialog2 m_page2;
    CRSurfaceEditData* m_pData = nullptr;
    CObArray m_aSurfaces;
    bool m_bNewSurface = false;
};
