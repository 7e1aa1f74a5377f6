/*
 * Edits line type, thickness and filling of several rectangles at once. OnInitDialog shows a value
 * where CRRectangle::bSameValue finds it common to all and otherwise leaves its control without
 * one. OnOK writes back the controls that hold a value, so settings that differ survive a control
 * left alone.
 */
#include "drawing/RRectangleDlg.h"

#include "drawing/RRectangle.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CRRectangleDlg, CRPrintColorDlg)
    ON_BN_CLICKED(CRRectangleDlg::IDC_LINE_TYPE_EDIT, OnEditLineType)
END_MESSAGE_MAP()

CRRectangleDlg::CRRectangleDlg(CWnd* pParentWnd) : CRPrintColorDlg(IDD, pParentWnd) {}

BOOL CRRectangleDlg::OnInitDialog()
{
    vCollectPrintColors(m_aRectangles);
    CRPrintColorDlg::OnInitDialog();
    m_selLineType.vSubclass(this, IDC_LINE_TYPE, IDC_LINE_TYPE_EDIT);
    m_cbThickness.SubclassDlgItem(IDC_THICKNESS, this);
    m_cbThickness.vFill();
    m_btnFillColour.SubclassDlgItem(IDC_FILL_COLOUR, this);
    // Starts without a colour, so that an empty list or differing colours leave nothing for OnOK
    // to write.
    m_btnFillColour.vSetHasColor(false);
    if (m_aRectangles.GetSize() == 0)
        return TRUE;
    const CRRectangle* p = m_aRectangles[0];
    if (CRRectangle::bSameValue(CRRectangle::SAME_LINE_TYPE, m_aRectangles))
        m_selLineType.vSetSel(p->m_nLineType);
    if (CRRectangle::bSameValue(CRRectangle::SAME_THICKNESS, m_aRectangles))
        m_cbThickness.iSelectData(p->m_nThickness);
    if (CRRectangle::bSameValue(CRRectangle::SAME_FILLED, m_aRectangles))
        CheckDlgButton(IDC_FILLED, p->m_bFilled != 0 ? BST_CHECKED : BST_UNCHECKED);
    else if (auto* pFilled = (CButton*)GetDlgItem(IDC_FILLED))
    {
        // The style comes first, because a check box with two states cannot take the indeterminate
        // one.
        pFilled->SetButtonStyle(BS_AUTO3STATE);
        pFilled->SetCheck(BST_INDETERMINATE);
    }
    if (CRRectangle::bSameValue(CRRectangle::SAME_FILL_COLOUR, m_aRectangles))
    {
        m_btnFillColour.m_clrColor = p->m_crFill;
        m_btnFillColour.vSetHasColor(true);
    }
    return TRUE;
}

void CRRectangleDlg::OnEditLineType() { m_selLineType.vOnEdit(); }

void CRRectangleDlg::OnOK()
{
    const int nLineType = m_selLineType.nGetSel();
    // The selection's data means something only if an entry is selected; -1 keeps each rectangle's
    // thickness.
    const int nThickness = m_cbThickness.iGetSel() >= 0 ? (int)m_cbThickness.dwGetSelData() : -1;
    const UINT nFilled = IsDlgButtonChecked(IDC_FILLED);
    for (INT_PTR i = 0; i < m_aRectangles.GetSize(); ++i)
    {
        CRRectangle* pRectangle = m_aRectangles[i];
        if (nLineType != -1)
            pRectangle->m_nLineType = (short)nLineType;
        if (nThickness != -1)
            pRectangle->m_nThickness = (short)nThickness;
        // The third state, whether left as shown or picked again, keeps each rectangle's own flag.
        if (nFilled != BST_INDETERMINATE)
            pRectangle->m_bFilled = nFilled == BST_CHECKED ? 1 : 0;
        if (m_btnFillColour.m_bHasColor)
            pRectangle->m_crFill = m_btnFillColour.m_clrColor;
    }
    CRPrintColorDlg::OnOK();
}
