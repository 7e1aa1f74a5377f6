// The "Wall panel" page of the truss property sheet: height, studs, wall
// and bottom plates, noggins, lintels, reductions for lowered trusses, and
// the link type, gap and corner at each end of the chosen wall panels.
// Most values reach the same-mark panels too; link, gap and corner belong
// to the chosen panels alone, because they follow where a panel stands.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class CRTruss;
class CRTrussAr;
class CRTrussSheet;

class CRTrussWallPanel : public CRPropPage
{
public:
    enum {
        IDD = 983,
        IDC_HEIGHT_LABEL = 1272, IDC_HEIGHT = 1091,
        IDC_LOWER_GROUP = 1237, IDC_GLOBAL = 1492, IDC_LOWER_LEVEL = 1456,
        IDC_ZLEVEL_LABEL = 1273, IDC_ZLEVEL = 1819,
        IDC_WALL_PLATES = 1932, IDC_ROTATED = 1929, IDC_ROTATED_SIDE = 1933, IDC_REDUCTIONS = 2062,
        IDC_BOTTOM_PLATES = 2059, IDC_TREATED = 2060,
        IDC_NOGGINS = 1935, IDC_NOGGIN_FIRST = 1936, IDC_NOGGIN_SPACING = 1937,
        IDC_STUDS = 1966, IDC_STUD_SPACING = 1570, IDC_REDUCTION_PERP = 2063, IDC_REDUCTION_SLOPE = 2096,
        IDC_PICTURE_PERP = 1205, IDC_PICTURE_SLOPE = 1206,
        IDC_LINTEL = 1934,
        IDC_GAP_GROUP = 1274, IDC_GAP = 2097, IDC_GAP_LEFT = 1765, IDC_GAP_RIGHT = 1766,
        IDC_LEVELS_GROUP = 1282, IDC_LEVELS = 1033,
        IDC_LINK_LEFT = 1945, IDC_LINK_RIGHT = 1946,
        IDC_CORNER_LEFT = 2026, IDC_CORNER_LEFT_DIM = 2027, IDC_CORNER_RIGHT = 2025, IDC_CORNER_RIGHT_DIM = 2028,
        IDC_PICTURE_LEFT = 1048, IDC_PICTURE_RIGHT = 1051,
        IDC_LONG_GROUP = 1286, IDC_LONG_CORNER = 2029, IDC_LONG_DIM_LABEL = 1288, IDC_LONG_DIM = 2030,
        IDC_PICTURE_LONG = 1047,
    };

    CRTrussWallPanel();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    virtual void vHideByMode();
    // A new link type at an end gives that end's gap and corner the values
    // the project keeps for it.
    void vOnLinkTypeChange(int nEnd);

    // 0: the page edits the members of a truss property sheet.
    int m_nMode = 0;

protected:
    afx_msg void OnRotated();
    afx_msg void OnNoggins();
    afx_msg void OnLinkLeft();
    afx_msg void OnLinkRight();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetTrussSheet() const;
    void vFillCombos(bool bAllGable);
    void vShowMembers(CRTruss& first, CRTrussAr& aSelected, bool bAllGable, bool bAnyGable);
    void vApplyRules();

    CParsedEdit m_editHeight;
    CParsedEdit m_editZLevel;
    CParsedEdit m_editStudSpacing;
    CParsedEdit m_editReductionPerp;
    CParsedEdit m_editReductionSlope;
    CParsedEdit m_editNogginFirst;
    CParsedEdit m_editNogginSpacing;
    CParsedEdit m_editGapLeft;
    CParsedEdit m_editGapRight;
    CParsedEdit m_editLowerLevel;
    CParsedEdit m_editLongDim;
    CParsedEdit m_editCornerRightDim;
    CParsedEdit m_editCornerLeftDim;
    CGBmpCombo m_comboLong;
    CGBmpCombo m_comboCornerLeft;
    CGBmpCombo m_comboCornerRight;
    CGPicture m_pictureLong;
    CGPicture m_pictureLeft;
    CGPicture m_pictureRight;
    CGPicture m_picturePerp;
    CGPicture m_pictureSlope;
    CGSpread m_gridLevels;
};
