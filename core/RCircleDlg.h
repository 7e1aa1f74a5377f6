// The property dialog of circles: line type, thickness, outline colour and
// fill of every circle of its list at once. What differs among the circles
// opens undecided and, left so, keeps each circle's own value.
#pragma once

#include "dialogs/LineTypeCombo.h"
#include "dialogs/SXButton.h"
#include "printing/RPrintColorDlg.h"

class CKapDoc;
class CRCircle;

class CRCircleDlg : public CRPrintColorDlg
{
public:
    explicit CRCircleDlg(CKapDoc* pDoc, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEditLineTypes();

    CArray<CRCircle*, CRCircle*> m_aCircles;
    CRLineType m_cbLineType;
    CRLineThick m_cbThickness;
    CSXButton m_btnEditLineTypes;
    CGRuleBtn m_chkFill;
    CColorBtn m_btnFillColor;

private:
    CKapDoc* m_pDoc;
    // The fill colour shown at opening, to tell a chosen colour from it.
    COLORREF m_crShownFill = 0;
    bool m_bShownFill = false;

    DECLARE_MESSAGE_MAP()
};
