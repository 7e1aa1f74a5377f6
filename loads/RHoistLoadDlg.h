// "Load line": the marks, loads, ends and style of the selected load lines
// at once. A value the lines disagree on starts empty (a list unselected, a
// check box mixed) and, left so, keeps each line's own value. The values of
// a run (level, type, loads, style) go to every line with the same mark.
#pragma once

#include "dialogs/GSpread.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"
#include "loads/RHoistLoadLine.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "printing/RPrintColorDlg.h"
#include "views/ParsedEdit.h"

class CRHoistLoadDlg : public CRPrintColorDlg
{
public:
    enum {
        IDD = 918,
        IDC_MARK = 1126,
        IDC_MARK_HORZ = 1167,
        IDC_MARK_VERT = 1169,
        IDC_TYPE = 1924,
        IDC_LEVEL = 1456,
        IDC_SHARE_FACTOR = 1000,
        IDC_SPACING = 1001,
        IDC_GRID = 1033,
        IDC_HIDE_ROWS = 1040,
        IDC_DEAD = 1852,
        IDC_LIVE = 1853,
        IDC_DEAD_LABEL = 1274,
        IDC_LIVE_LABEL = 1275,
        IDC_FROM_X = 1128,
        IDC_FROM_Y = 1129,
        IDC_FULL_FIRST = 1036,
        IDC_TO_X = 1006,
        IDC_TO_Y = 1009,
        IDC_FULL_LAST = 1039,
        IDC_LINE_TYPE = 1111,
        IDC_EDIT_LINE_TYPES = 1579,
        IDC_THICKNESS = 1123,
    };
    explicit CRHoistLoadDlg(CWnd* pParentWnd = nullptr);
    ~CRHoistLoadDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The lines being edited; the caller keeps them.
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> m_aLines;
    // One per usable load case of the design code, in its order.
    CArray<CRHoistInfo*, CRHoistInfo*> m_aCases;

    CComboBox m_cbMarkHorz, m_cbMarkVert, m_cbType, m_cbLevel;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CSXButton m_btnEditLineTypes;
    CParsedEdit m_editFromX, m_editFromY, m_editToX, m_editToY;
    CParsedEdit m_editDead, m_editLive, m_editShareFactor, m_editSpacing;
    CGSpread m_grid;

    // The grid's "To same as From" box in row 1.
    bool bToSameAsFrom();
    void vOnGridClick(int nCol, int nRow);
    void vOnGridChange(int nCol, int nRow);
    void vApplyHideRows();
    void vUpdateStates();

protected:
    afx_msg void OnTypeChange();
    afx_msg void OnShareFactorChange();
    afx_msg void OnHideRows();
    afx_msg void OnEditLineTypes();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void vFillGrid();
    void vShowCheck(int nId, int nAttribute, bool bChecked);
    void vShowNumber(CParsedEdit& edit, int nId, int nAttribute, double dValue, int nMost, int nFewest);
    void vCopyFromIntoTo(int nRow);
    // The selected lines and every line sharing a mark with one of them.
    void vCollectRunLines(CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines) const;
    int nTypeShown();
};
