/*
 * Edits the border and filling of a list of polygons together. OnInitDialog hands m_aPolygons to
 * the shared controls in m_style, which show what the polygons have in common, and OnOK has the
 * same controls write the chosen values back.
 */
#include "drawing/RPolygonDlg.h"

#include "drawing/RPolygon.h"

BEGIN_MESSAGE_MAP(CRPolygonDlg, CRPrintColorDlg)
    ON_CBN_SELCHANGE(CRPolygonStyleControls::IDC_FILL_TYPE, OnFillTypeChange)
    ON_BN_CLICKED(CRPolygonStyleControls::IDC_BORDER_EDIT, OnEditBorderType)
    ON_BN_CLICKED(CRPolygonStyleControls::IDC_FILL_LINE_EDIT, OnEditFillLineType)
END_MESSAGE_MAP()

CRPolygonDlg::CRPolygonDlg(CWnd* pParentWnd) : CRPrintColorDlg(IDD, pParentWnd) {}

BOOL CRPolygonDlg::OnInitDialog()
{
    vCollectPrintColors(m_aPolygons);
    CRPrintColorDlg::OnInitDialog();
    m_style.vInit(this, m_aPolygons);
    return TRUE;
}

void CRPolygonDlg::OnFillTypeChange() { m_style.vOnFillTypeChange(this); }
void CRPolygonDlg::OnEditBorderType() { m_style.m_selBorderType.vOnEdit(); }
void CRPolygonDlg::OnEditFillLineType() { m_style.m_selFillLineType.vOnEdit(); }

void CRPolygonDlg::OnOK()
{
    // With false, an empty colour button leaves each polygon's fill colour as it is.
    m_style.vApply(this, m_aPolygons, false);
    CRPrintColorDlg::OnOK();
}
