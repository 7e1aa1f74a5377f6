// The property dialogs of openings: "Opening" for roof and ceiling openings,
// the floor-opening sheet and "Decking opening". Every dialog edits the
// openings of its list at once: a field shows a value only when all of them
// agree, and only fields given a definite value are written back on OK.
#pragma once

#include "trussprops/RDrawWnd.h"

#include "dialogs/GDlgHelp.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RuleCtrl.h"
#include "mainframe/PObBaseAr.h"
#include "views/ParsedEdit.h"

#include <memory>

class CBitmap;
class CKapDoc;
class CROpening;
class CRTruss;

// What the three opening dialogs share: the size edits, the picture and the
// crash-deck controls.
class CROpeningBaseItems
{
public:
    enum {
        IDC_WIDTH = 1123, IDC_HEIGHT = 1091, IDC_PICTURE = 1205, IDB_PICTURE = 492, IDC_CRASH_DECK = 33342,
        IDC_CRASH_GAP = 33343, IDC_CRASH_Z = 33363, IDC_CRASH_TYPE = 633,
    };
    virtual ~CROpeningBaseItems() = default;

    void vInitItems(CWnd* pDlg);
    void vApplyItems();
    void vEnableCrashDeck();

    CPObBaseAr<CROpening*> m_aOpenings;

protected:
    // Shows the box's state when the openings agree on the code, else the
    // third state; a box with a definite state becomes two-state.
    void vShowCheck(int nID, int nCode, bool bValue);
    // -1 for a box left in the third state.
    int nGetCheck(int nID) const;
    void vShowRadio(const CGRadioGroup& group, int nCode, int nValue);

    CWnd* m_pDlg = nullptr;
    CParsedEdit m_editWidth, m_editHeight, m_editGap, m_editZ;
};

class CROpeningDlg : public CRDialog, public CROpeningBaseItems
{
public:
    enum { IDD = 491 };
    enum {
        IDC_RAFTER = 1026, IDC_CEILING = 1027, IDC_BOTH = 1028, IDC_USE_FOR_DECKING = 33340,
        IDC_INFILL = 1452, IDC_SPLIT = 1418, IDC_SITE_CUT = 1622, IDC_TRIMMER = 1621, IDC_LOADING = 1036,
        IDC_AUTO_MARKS = 1039, IDC_DORMER = 1041, IDC_MULTIPLE = 1029, IDC_SPACED = 1030, IDC_INACTIVE = 1031,
        IDC_SIDE_OF_OPENING = 1040, IDC_CEILING_HEIGHT = 1322, IDC_CEILING_HEIGHT_LABEL = 33298,
        IDC_OFFSET = 1002, IDC_LENGTH = 1003, IDC_SLOPE_LENGTH = 1321, IDC_SLASH = 1193,
    };

    explicit CROpeningDlg(CWnd* pParentWnd = nullptr);
    ~CROpeningDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Enabling after any choice of level, treatment, placement or dormer.
    void OnChoiceChanged();
    // 0 rafter, 1 ceiling, else 2.
    int nGetCheckedLevel() const;

    double m_dOffset = 0.0;
    double m_dPlanLength = 0.0;
    double m_dSlopeLength = 0.0;
    double m_dCeilingHeight = -999.0;
    // The chord pitch at the opening, degrees.
    double m_dChordPitch = 0.0;
    bool m_bCeilingHeightSet = false;
    // The offset is measured from the truss's start side.
    bool m_bFromStart = true;
    bool m_bSideFixed = false;
    bool m_bInitialised = false;
    std::unique_ptr<CROpening> m_pCopy;
    CRTruss* m_pDormerTruss = nullptr;

    // Dormer geometry in the dormer truss's elevation: the ceiling height
    // under the top chord at the far end of the given plan length, and the
    // plan length whose far end sits under the top chord at the height.
    bool bCeilingHeightFromLength(double dLength, double& dHeight);
    // The ceiling base and the truss's start and end along its line, for
    // both of the above; false without a working copy or a base.
    bool bMeasureDormerTruss(CKapDoc* pDoc, double& dBase, double& dStart, double& dEnd);
    bool bLengthFromCeilingHeight(double dHeight, double& dLength);
    // The held ceiling height sets the plan length and places the copy.
    void vApplyCeilingHeight();
    // The working copy rebuilt along the dormer truss by side, offset and
    // plan length; the height edit shows its new height.
    void vPlaceOnDormerTruss();
    // The elevation of the dormer truss beside the fields: the dialog grows
    // to make room for it (vPreparePreview), and every change of the
    // dormer fields or choices redraws it (vUpdatePreview).
    void vPreparePreview();
    void vUpdatePreview();
    CRDrawWnd m_wndPreview;

protected:
    afx_msg void OnChoiceClicked();
    afx_msg void OnOffsetChange();
    afx_msg void OnLengthChange();
    afx_msg void OnSlopeLengthChange();
    afx_msg void OnCeilingHeightChange();
    afx_msg void OnCrashDeckClicked();
    DECLARE_MESSAGE_MAP()

private:
    // A typed value that differs by more than 0.1 from the held one.
    static bool bChanged(double dOld, double dNew);
    bool bReadEdit(CParsedEdit& edit, double& dValue);
    void vShowValue(CParsedEdit& edit, double dValue);
    // The edit shows the value without its change handler reacting.
    void vShowQuietly(CParsedEdit& edit, double dValue);
    // The height the dormer's ceiling is measured from.
    bool bGetCeilingBase(CKapDoc* pDoc, double& dBase);
    // The pitch of the top chord over the middle of the opening.
    void vTakeChordPitch(CKapDoc* pDoc, double dNear, double dFar);

    CGRadioGroup m_intersect, m_level, m_placement;
    CParsedEdit m_editOffset, m_editLength, m_editSlope, m_editCeiling;
};

class CRDeckingOpeningDlg : public CRDialog, public CROpeningBaseItems
{
public:
    enum { IDD = 533, IDC_PITCH = 3164 };

    explicit CRDeckingOpeningDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnCrashDeckClicked();
    DECLARE_MESSAGE_MAP()

private:
    CParsedEdit m_editPitch;
};

class CROpeningSheet;
class CRTrussTralvek;

class CRFloorOpeningDlg : public CRPropPage, public CROpeningBaseItems
{
public:
    enum { IDD = 967 };
    enum {
        IDC_BOTTOM_SUPPORTED = 1026, IDC_TOP_SUPPORTED = 1027, IDC_MULTIPLE = 1029, IDC_SPACED = 1030,
        IDC_PLACEMENT_PICTURE = 1206, IDB_MULTIPLE = 978, IDB_SPACED = 979, IDC_AUTOMATIC = 1153,
        IDC_LM_TRIMMER = 33328, IDC_USE_FOR_DECKING = 33340, IDC_TWO_PLY_TRIMMERS = 33305,
        IDC_TWO_PLY_JOISTS = 33325,
    };

    explicit CRFloorOpeningDlg(CROpeningSheet* pSheet = nullptr);
    ~CRFloorOpeningDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPlacementClicked();
    afx_msg void OnLMTrimmerClicked();
    afx_msg void OnCrashDeckClicked();
    DECLARE_MESSAGE_MAP()

private:
    void vShowPlacementPicture(int nPlacement);

    CROpeningSheet* m_pSheet = nullptr;
    CGRadioGroup m_trimmerLevel, m_placement;
    std::unique_ptr<CBitmap> m_pPlacementBitmap;
};

// "Floor opening": the floor-opening page over the sheet's openings.
class CRFloorOpening;

// The load calculator of one stringer: the stair's area loads over its width
// and the stringer's length give the stringer's two point loads.
class CRFloorOpeningCalcLoad : public CRDialog
{
public:
    enum {
        IDD = 3000, IDC_DEAD_AREA = 1000, IDC_IMPOSED_AREA = 1001, IDC_CALC_WIDTH = 1002, IDC_CALC_LENGTH = 1003,
        IDC_DEAD_POINT = 1321, IDC_IMPOSED_POINT = 1322,
    };

    CRFloorOpeningCalcLoad(CRFloorOpening* pOpening, int nStringer, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRFloorOpening* m_pOpening = nullptr;
    int m_nStringer = 0;
    double m_dDeadArea = 0.0, m_dImposedArea = 0.0, m_dWidth = 0.0, m_dLength = 0.0;
    double m_dDeadPoint = 0.0, m_dImposedPoint = 0.0;

protected:
    afx_msg void OnValueChange();
    DECLARE_MESSAGE_MAP()

private:
    // The point loads of the held values, shown.
    void vCompute();
    bool m_bInitialised = false;
};

// The stair page of the floor-opening sheet: the loading, both stringers'
// positions and point loads, the top of the stairs, the stair's type and width.
class CRFloorOpeningLoadDlg : public CRPropPage, public CROpeningBaseItems
{
public:
    enum { IDD = 997 };
    enum {
        IDC_LOADING = 1036, IDC_POS1 = 1000, IDC_DEAD1 = 1001, IDC_IMPOSED1 = 1002, IDC_POS2 = 1003,
        IDC_DEAD2 = 1321, IDC_IMPOSED2 = 1322, IDC_CALC1 = 1331, IDC_CALC2 = 1359, IDC_SYMMETRY = 1847,
        IDC_TOP_TOP = 1026, IDC_TOP_LEFT = 1027, IDC_TOP_RIGHT = 1028, IDC_TOP_BOTTOM = 1029,
        IDC_LOAD_PICTURE = 1206, IDC_STAIR_WIDTH = 1123, IDC_STAIR_TYPE = 1111, IDC_FLIP = 1039,
        IDB_NONE = 460, IDB_STRAIGHT = 999, IDB_L_SHAPED = 1729, IDB_L_SHAPED_FLIPPED = 1730, IDS_STAIR_TYPES = 61944,
    };

    explicit CRFloorOpeningLoadDlg(const CPObBaseAr<CROpening*>& aOpenings);
    ~CRFloorOpeningLoadDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // 3 top, 1 left, 2 right, 4 bottom by the checked radio; -1 for none.
    int nGetStairTop() const;

    // The width worked out for each stair type; 0 while not yet known.
    double m_adTypeWidth[3] = {};

protected:
    afx_msg void OnLoadingClicked();
    afx_msg void OnStairTopClicked();
    afx_msg void OnTypeChange();
    afx_msg void OnFlipClicked();
    afx_msg void OnWidthChange();
    afx_msg void OnCalcFirst();
    afx_msg void OnCalcSecond();
    DECLARE_MESSAGE_MAP()

private:
    void vEnableItems();
    void vShowPicture();
    bool bReadNumber(int nID, double& dValue) const;
    void vShowNumber(int nID, double dValue);
    CRFloorOpening* pFirst() const;
    // The calculator's values go to the other listed openings.
    void vShareStair(bool bFirstLength, bool bSecondLength);

    std::unique_ptr<CBitmap> m_pPicture;
    bool m_bInitialised = false;
    // The stringers' positions and loads take numbers only.
    CParsedEdit m_aLoadEdits[6];
};

class CROpeningSheet : public CRPropertySheet
{
public:
    explicit CROpeningSheet(CWnd* pParentWnd = nullptr);
    ~CROpeningSheet() override;

    INT_PTR DoModal() override;
    // The joist-product page joins or leaves the sheet with the box that
    // asks for joist-product trimmers; without one prepared, nothing.
    void vShowTrimmerPage(bool bShow);

    CPObBaseAr<CROpening*> m_aOpenings;
    CPropertyPage* m_pTrimmerPage = nullptr;

private:
    std::unique_ptr<CRFloorOpeningDlg> m_pFloorPage;
    std::unique_ptr<CRFloorOpeningLoadDlg> m_pLoadPage;
    std::unique_ptr<CRTrussTralvek> m_pJoistPage;
};
