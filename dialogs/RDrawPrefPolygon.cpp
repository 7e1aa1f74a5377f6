/*
 * Shows and writes back the border, filling and print colour of the polygons in m_aPolygons, which
 * the constructor fills with a single one. m_style handles border and filling, and the page passes
 * the controls' notifications on to it; the print colour is read and written here.
 */
#include "dialogs/RDrawPrefPolygon.h"

#include "drawing/RPolygon.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinCtrl.h"

namespace
{
constexpr UINT nPolygonPageTemplatePp = 3097;
constexpr UINT nPolygonCaptionPp = 61869;
constexpr int nBorderColorCheckIdPp = 1796;
constexpr int nBorderColorIdPp = 1481;
}

BEGIN_MESSAGE_MAP(CRDrawPrefPolygon, CRPropPage)
    ON_CBN_SELCHANGE(CRPolygonStyleControls::IDC_FILL_TYPE, vOnFillTypeChange)
    ON_BN_CLICKED(CRPolygonStyleControls::IDC_BORDER_EDIT, OnEditBorderType)
    ON_BN_CLICKED(CRPolygonStyleControls::IDC_FILL_LINE_EDIT, OnEditFillLineType)
END_MESSAGE_MAP()

CRDrawPrefPolygon::CRDrawPrefPolygon(CRPolygon* pPolygon) : CRPropPage(nPolygonPageTemplatePp, nPolygonCaptionPp)
{
    // The array holds plain pointers: the polygon stays the caller's and has to outlive the page.
    m_aPolygons.Add(pPolygon);
}

BOOL CRDrawPrefPolygon::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_chkBorderColor.SubclassDlgItem(nBorderColorCheckIdPp, this);
    m_btnBorderColor.SubclassDlgItem(nBorderColorIdPp, this);
    m_style.vInit(this, m_aPolygons);
    m_aPrintColors.RemoveAll();
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
        m_aPrintColors.Add(m_aPolygons[i]->pGetColor2());
    vInitPrintColorControls(&m_chkBorderColor, &m_btnBorderColor, m_aPrintColors);
    m_chkBorderColor.vAddRule(&m_btnBorderColor, 1, 2);
    m_chkBorderColor.vApplyRule(m_chkBorderColor.GetCheck());
    return TRUE;
}

void CRDrawPrefPolygon::vOnFillTypeChange() { m_style.vOnFillTypeChange(this); }
void CRDrawPrefPolygon::OnEditBorderType() { m_style.m_selBorderType.vOnEdit(); }
void CRDrawPrefPolygon::OnEditFillLineType() { m_style.m_selFillLineType.vOnEdit(); }

void CRDrawPrefPolygon::OnOK()
{
    const int nColorCheck = m_chkBorderColor.GetCheck();
    const COLORREF crBorder = m_btnBorderColor.m_clrColor;
    m_style.vApply(this, m_aPolygons, true);
    // An indeterminate box leaves every polygon's print colour as it is; the styles have already
    // been applied above.
    if (nColorCheck == BST_INDETERMINATE)
        return;
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
    {
        CRPrintColor* pColor = m_aPolygons[i]->pGetColor2();
        pColor->vSetUse(nColorCheck == BST_CHECKED);
        // The colour is stored even with the use flag off, so unchecking the box does not lose it.
        pColor->vSet(crBorder);
    }
}
