// "Line": line type, thickness, arrow heads and colour of every line of its
// list at once. A list left without a choice keeps each line's own value.
#pragma once

#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"
#include "drawing/RLine.h"
#include "printing/RPrintColorDlg.h"

class CRLineDlg : public CRPrintColorDlg
{
public:
    enum { IDD = 227, IDC_LINE_TYPE = 1111, IDC_THICKNESS = 1123, IDC_ARROW_LIST = 2282, IDC_EDIT_LINE_TYPES = 1579 };
    explicit CRLineDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRLineAr m_aLines;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CComboBox m_cbArrow;
    CSXButton m_btnEditLineTypes;

protected:
    afx_msg void OnEditLineTypes();
    DECLARE_MESSAGE_MAP()
};
