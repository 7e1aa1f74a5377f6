// The border and filling style of polygons. Written for a list of polygons:
// a control shows a value only when every polygon has it, and OK writes
// back only the values that are set. The drawing preferences edit the
// document's polygon template through it.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "dialogs/Separator.h"
#include "drawing/RLineTypeSelector.h"
#include "printing/RPrintColor.h"
#include "views/ParsedEdit.h"
#include "views/RHatchCombo.h"

#include "platform/afx/AfxTempl.h"

class CRPolygon;

class CRDrawPrefPolygon : public CRPropPage
{
public:
    explicit CRDrawPrefPolygon(CRPolygon* pPolygon);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CArray<CRPolygon*, CRPolygon*> m_aPolygons;
    CRLineTypeSelector m_selBorderType;
    CRLineThick m_cbBorderThickness;
    CColorBtn m_btnBorderColor;
    CGRuleBtn m_chkBorderColor;
    CRPrintColorPtrAr m_aPrintColors;
    CRHatchCombo m_cbFillType;
    CColorBtn m_btnFillColor;
    CRLineTypeSelector m_selFillLineType;
    CRLineThick m_cbFillThickness;
    CParsedEdit m_editSpacing;
    COLORREF m_crFill = 0;
    CSeparator m_sepBorder;
    CSeparator m_sepFilling;
    CSeparator m_sepLineFilling;

protected:
    afx_msg void vOnFillTypeChange();
    afx_msg void OnEditBorderType();
    afx_msg void OnEditFillLineType();
    DECLARE_MESSAGE_MAP()
};
