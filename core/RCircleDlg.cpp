/*
 * Opens with the values the circles in m_aCircles have in common and on OK writes back what is
 * decided. OnInitDialog compares the circles and remembers the fill colour it showed; OnOK uses
 * that memory to tell a chosen colour from an untouched one. The circles are changed in place
 * through their pointers, so the list must be filled before the dialog runs.
 */
#include "core/RCircleDlg.h"

#include "core/RCircle.h"
#include "dialogs/REditLineTypesDlg.h"
#include "platform/win32/ui/WinCtrl.h"

namespace
{
constexpr UINT nCircleDialogId = 540;
constexpr int nCircleLineTypeId = 1111;
constexpr int nCircleEditLineTypesId = 1579;
constexpr int nCircleThicknessId = 1123;
constexpr int nCircleFillCheckId = 1577;
constexpr int nCircleFillColorId = 1798;
constexpr UINT nCircleEditBitmap = 2523;
}

BEGIN_MESSAGE_MAP(CRCircleDlg, CRPrintColorDlg)
    ON_BN_CLICKED(nCircleEditLineTypesId, OnEditLineTypes)
END_MESSAGE_MAP()

CRCircleDlg::CRCircleDlg(CKapDoc* pDoc, CWnd* pParentWnd)
    : CRPrintColorDlg(nCircleDialogId, pParentWnd), m_pDoc(pDoc)
{
}

BOOL CRCircleDlg::OnInitDialog()
{
    vCollectPrintColors(m_aCircles);
    CRPrintColorDlg::OnInitDialog();
    // The controls are attached before anything is filled or selected, because those calls need a
    // window behind the member.
    m_cbLineType.SubclassDlgItem(nCircleLineTypeId, this);
    m_btnEditLineTypes.SubclassDlgItem(nCircleEditLineTypesId, this);
    m_btnEditLineTypes.bSetBitmap(nCircleEditBitmap);
    m_cbThickness.SubclassDlgItem(nCircleThicknessId, this);
    m_chkFill.SubclassDlgItem(nCircleFillCheckId, this);
    m_btnFillColor.SubclassDlgItem(nCircleFillColorId, this);
    m_cbLineType.vFill(m_pDoc);
    m_cbThickness.vFill();
    if (m_aCircles.GetSize() == 0)
        return TRUE;
    // Valid because an empty list has returned above.
    const CRCircle* pFirst = m_aCircles[0];
    bool bSameType = true, bSameThickness = true, bSameFill = true, bSameColor = true;
    for (INT_PTR i = 1; i < m_aCircles.GetSize(); ++i)
    {
        bSameType = bSameType && m_aCircles[i]->m_nLineType == pFirst->m_nLineType;
        bSameThickness = bSameThickness && m_aCircles[i]->m_nThickness == pFirst->m_nThickness;
        bSameFill = bSameFill && m_aCircles[i]->m_bFill == pFirst->m_bFill;
        bSameColor = bSameColor && m_aCircles[i]->m_crFill == pFirst->m_crFill;
    }
    if (bSameType)
        m_cbLineType.iSelectData((DWORD_PTR)pFirst->m_nLineType);
    if (bSameThickness)
        m_cbThickness.iSelectData((DWORD_PTR)pFirst->m_nThickness);
    // With equal fills the box has two states, so the user cannot leave it undecided by clicking.
    // With mixed fills it gets a third state, which opens set and can be reached again to keep the
    // circles' own fills.
    if (bSameFill)
    {
        m_chkFill.SetButtonStyle(BS_AUTOCHECKBOX);
        m_chkFill.SetCheck(pFirst->m_bFill == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    else
    {
        m_chkFill.SetButtonStyle(BS_AUTO3STATE);
        m_chkFill.SetCheck(BST_INDETERMINATE);
    }
    // For mixed colours the first circle's colour is stored but marked as not shown, so OnOK does
    // not compare against it.
    m_bShownFill = bSameColor;
    m_crShownFill = pFirst->m_crFill;
    m_btnFillColor.m_clrColor = pFirst->m_crFill;
    m_btnFillColor.vSetHasColor(bSameColor);
    m_chkFill.vAddRule(&m_btnFillColor, 1, 0);
    return TRUE;
}

void CRCircleDlg::OnOK()
{
    const DWORD_PTR dwType = m_cbLineType.dwGetSelData();
    const DWORD_PTR dwThickness = m_cbThickness.dwGetSelData();
    const int nFill = m_chkFill.GetCheck();
    // The colour counts as chosen once the button holds one it did not show at opening.
    const bool bColorChosen = m_btnFillColor.m_bHasColor
                              && (!m_bShownFill || m_btnFillColor.m_clrColor != m_crShownFill);
    for (INT_PTR i = 0; i < m_aCircles.GetSize(); ++i)
    {
        CRCircle* pCircle = m_aCircles[i];
        if (m_cbLineType.iGetSel() >= 0)
            pCircle->m_nLineType = (short)dwType;
        // The value -1 is the combo's answer for no selection and must not be cast into a
        // thickness.
        if (dwThickness != (DWORD_PTR)-1)
            pCircle->m_nThickness = (short)dwThickness;
        if (nFill != BST_INDETERMINATE)
            pCircle->m_bFill = nFill == BST_CHECKED ? 1 : 0;
        if (bColorChosen)
            pCircle->m_crFill = m_btnFillColor.m_clrColor;
    }
    CRPrintColorDlg::OnOK();
}

void CRCircleDlg::OnEditLineTypes() { vEditLineTypesFor(this, m_pDoc, m_cbLineType); }
