// "Rectangle": border line type and thickness, filling and colours of
// every rectangle of its list at once. A value the rectangles disagree on
// starts empty and, left so, keeps each rectangle's own.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/LineTypeCombo.h"
#include "drawing/RLineTypeSelector.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColorDlg.h"

class CRRectangle;

class CRRectangleDlg : public CRPrintColorDlg
{
public:
    enum
    {
        IDD = 541,
        IDC_LINE_TYPE = 1111,
        IDC_LINE_TYPE_EDIT = 1579,
        IDC_THICKNESS = 1123,
        IDC_FILLED = 1577,
        IDC_FILL_COLOUR = 1798,
    };
    explicit CRRectangleDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArray<CRRectangle*, CRRectangle*> m_aRectangles;
    CRLineTypeSelector m_selLineType;
    CRLineThick m_cbThickness;
    CColorBtn m_btnFillColour;

protected:
    afx_msg void OnEditLineType();
    DECLARE_MESSAGE_MAP()
};
