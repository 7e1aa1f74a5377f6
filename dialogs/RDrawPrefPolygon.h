// The border and filling style of polygons. Written for a list of polygons:
// a control shows a value only when every polygon has it, and OK writes
// back only the values that are set. The drawing preferences edit the
// document's polygon template through it.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "drawing/RPolygonStyle.h"
#include "printing/RPrintColor.h"

#include "platform/afx/AfxTempl.h"

class CRPolygon;

class CRDrawPrefPolygon : public CRPropPage
{
public:
    explicit CRDrawPrefPolygon(CRPolygon* pPolygon);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArray<CRPolygon*, CRPolygon*> m_aPolygons;
    CRPolygonStyleControls m_style;
    CColorBtn m_btnBorderColor;
    CGRuleBtn m_chkBorderColor;
    CRPrintColorPtrAr m_aPrintColors;

protected:
    afx_msg void vOnFillTypeChange();
    afx_msg void OnEditBorderType();
    afx_msg void OnEditFillLineType();
    DECLARE_MESSAGE_MAP()
};
