// "Polygon": border, filling and line filling of every polygon of its list
// at once. A value the polygons disagree on starts empty and, left so,
// keeps each polygon's own.
#pragma once

#include "drawing/RPolygonStyle.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColorDlg.h"

class CRPolygon;

class CRPolygonDlg : public CRPrintColorDlg
{
public:
    enum { IDD = 3094 };
    explicit CRPolygonDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArray<CRPolygon*, CRPolygon*> m_aPolygons;
    CRPolygonStyleControls m_style;

protected:
    afx_msg void OnFillTypeChange();
    afx_msg void OnEditBorderType();
    afx_msg void OnEditFillLineType();
    DECLARE_MESSAGE_MAP()
};
