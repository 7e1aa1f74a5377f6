// The property dialog of one brace or of a selection of braces: fields all
// of them share show the common value, the others stay empty and change
// nothing unless filled in. A restraint strap can take its mark and size
// from the production system's strap catalogue. With it the small
// calculator of a brace's rotation about its own axis.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/LineTypeCombo.h"
#include "platform/afx/AfxColl.h"
#include "views/ParsedEdit.h"

#include <vector>

class CKapDoc;
class CRBrace;

// The properties the dialog compares across the selection.
enum EBraceProperty
{
    BRACE_PROP_MARK = 1,
    BRACE_PROP_LINE_TYPE = 2,
    BRACE_PROP_START_X = 3,
    BRACE_PROP_START_Y = 4,
    BRACE_PROP_START_Z = 5,
    BRACE_PROP_END_X = 6,
    BRACE_PROP_END_Y = 7,
    BRACE_PROP_END_Z = 8,
    BRACE_PROP_LINKED_0 = 9,
    BRACE_PROP_LINKED_1 = 10,
    BRACE_PROP_WIDTH = 11,
    BRACE_PROP_DEPTH = 12,
    BRACE_PROP_LEVEL = 13,
    BRACE_PROP_THICKNESS = 14,
};

// True for one brace, else when every brace agrees with the first (lengths
// within 0.1).
bool bAllBracesShare(int nProperty, const CObArray& aBraces);
// True when every value lies within the tolerance of the first.
bool bAllValuesAgree(const std::vector<double>& adValues, double dTolerance);

class CRBraceDlg : public CRDialog
{
public:
    enum
    {
        IDD = 468,
        IDC_MARK = 1000,
        IDC_STRAP_LABEL = 2394,
        IDC_STRAP = 2393,
        IDC_USE_STRAP = 2395,
        IDC_LINE_TYPE = 1111,
        IDC_THICKNESS = 1113,
        IDC_WIDTH = 1123,
        IDC_DEPTH = 1091,
        IDC_LEVEL = 1920,
        IDC_LINKED_0 = 1131,
        IDC_START_X = 1107,
        IDC_START_Y = 1108,
        IDC_START_Z = 1109,
        IDC_LINKED_1 = 1038,
        IDC_END_X = 1005,
        IDC_END_Y = 1008,
        IDC_END_Z = 1012,
        IDC_ANGLE = 1193,
        IDC_TOTAL_LENGTH = 1489,
        IDC_AUTO_ROTATION = 1153,
        IDC_ROTATION = 1090,
        IDC_CALCULATOR = 2056,
    };
    explicit CRBraceDlg(CWnd* pParent = nullptr, CKapDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void vFillStrapNames();
    void vUpdateTotalLength();

    // The braces edited; not owned.
    CObArray m_aBraces;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CParsedEdit m_aeCoords[6];
    CParsedEdit m_editWidth;
    CParsedEdit m_editDepth;
    CParsedEdit m_editTotalLength;
    CParsedEdit m_editRotation;

protected:
    CRBrace* pFirst() const;
    void vOnLinked(int nCheckId, int nFirstCoord);

    afx_msg void OnLinked0();
    afx_msg void OnLinked1();
    afx_msg void OnAutoRotation();
    afx_msg void OnUseStrap();
    afx_msg void OnCalculator();
    afx_msg void OnCoordChange();
    afx_msg void OnStrapChange();
    DECLARE_MESSAGE_MAP()

    CKapDoc* m_pDoc;
};

class CRRotateCalculatorDlg : public CRDialog
{
public:
    enum { IDD = 3075, IDC_PITCH = 1116, IDC_PLAN_ANGLE = 1090, IDC_RESULT = 1193 };
    explicit CRRotateCalculatorDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The rotation about the brace axis of a brace lying at the plan angle
    // in a roof of the pitch, in degrees.
    double dGetResult() const;
    void vShowResult();

    double m_dRoofPitch = 27.0;
    double m_dPlanAngle = 0.0;
    CParsedEdit m_editPitch;
    CParsedEdit m_editPlanAngle;

protected:
    void vReadFields();
    afx_msg void OnFieldChange();
    DECLARE_MESSAGE_MAP()
};
