// The wall command's calculator dialog: extend the wall to the nearest wall
// in a direction, or draw it as a curve or as part of a regular polygon.
// The choices are project settings, so the next segment starts with them.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "views/ParsedEdit.h"

class CKapDoc;

class CRWallCmdDlg : public CRDialog
{
public:
    enum { IDD = 416 };
    enum {
        IDC_EXTEND = 1026, IDC_CURVED = 1027, IDC_PARTIAL = 1030,
        IDC_MAX_LENGTH_MODE = 1028, IDC_SEGMENTS_MODE = 1029,
        IDC_LONG_ARC = 1490, IDC_ANGLE = 1090, IDC_RADIUS = 1406, IDC_MAX_LENGTH = 1143,
        IDC_SEGMENTS = 1405, IDC_PART_SEGMENTS = 1759, IDC_CIRCLE_SEGMENTS = 2041,
    };
    enum { ACTION_EXTEND = 0, ACTION_CURVED = 1, ACTION_PARTIAL = 2 };
    enum { LENGTH_MAX = 0, LENGTH_SEGMENTS = 1 };

    // The values come from the active project's settings.
    explicit CRWallCmdDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // A partial circle needs at least one side, a closed polygon of three
    // or more sides and fewer sides than the polygon has.
    static bool bValidPartialCircle(int nPartSegments, int nCircleSegments);

    int m_nAction = ACTION_EXTEND;
    int m_nLengthMode = LENGTH_MAX;
    int m_bLongArc = 0;
    double m_dAngle = 0.0;
    double m_dRadius = 1000.0;
    double m_dMaxLength = 1000.0;
    int m_nSegments = 5;
    int m_nPartSegments = 3;
    int m_nCircleSegments = 8;

protected:
    // What the chosen action and arc division leave enabled.
    afx_msg void vOnAction();
    // OK only for a partial circle of fewer segments than its circle.
    afx_msg void vOnSegmentsChange();
    DECLARE_MESSAGE_MAP()

private:
    // The stored fields from the active project's settings; "Long arc" is
    // not stored and keeps its value.
    void vReadSettings();
    void vEnable(int nID, bool bOn);
    int nCheckedAction() const;

    // Digits, point, minus and a slope ("%" or "/") that becomes an angle.
    CParsedEdit m_editAngle;
};
