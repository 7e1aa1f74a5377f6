/*
 * Shows the line type and thickness shared by the arcs in m_aArcs and writes the choices back to
 * them. The list has to be filled before the dialog opens, because OnInitDialog takes the first
 * values of the controls from it. OnOK stores directly into the arcs through their pointers, so
 * these must outlive the dialog; the colour is left to the base class.
 */
#include "core/RArcDlg.h"

#include "core/RArc.h"
#include "dialogs/REditLineTypesDlg.h"
#include "runtime/MenuHelpers.h"

namespace
{
constexpr UINT nArcDialogId = 227;
constexpr UINT nArcCommand = 33210;
constexpr UINT nSelectByTypeMenu = 289;
constexpr int nLineTypeComboId = 1111;
constexpr int nEditLineTypesId = 1579;
constexpr int nThicknessComboId = 1123;
constexpr UINT nEditLineTypesBitmap = 2523;
}

BEGIN_MESSAGE_MAP(CRArcDlg, CRPrintColorDlg)
    ON_BN_CLICKED(nEditLineTypesId, OnEditLineTypes)
END_MESSAGE_MAP()

CRArcDlg::CRArcDlg(CKapDoc* pDoc, CWnd* pParentWnd) : CRPrintColorDlg(nArcDialogId, pParentWnd), m_pDoc(pDoc) {}

BOOL CRArcDlg::OnInitDialog()
{
    vCollectPrintColors(m_aArcs);
    CRPrintColorDlg::OnInitDialog();
    // The template is the line dialog's; the caption names what is edited.
    const CString strCaption = strGetCommandText(nArcCommand, 0, nSelectByTypeMenu);
    if (!strCaption.IsEmpty())
        SetWindowText(strCaption);
    m_cbLineType.SubclassDlgItem(nLineTypeComboId, this);
    m_btnEditLineTypes.SubclassDlgItem(nEditLineTypesId, this);
    m_btnEditLineTypes.bSetBitmap(nEditLineTypesBitmap);
    m_cbThickness.SubclassDlgItem(nThicknessComboId, this);
    m_cbLineType.vFill(m_pDoc);
    m_cbThickness.vFill();
    if (m_aArcs.GetSize() == 0)
        return TRUE;
    // The arcs are compared with the first one, so a single different arc clears the flag and no
    // value is preselected: thicknesses 1, 1 and 3 select nothing, while a lone arc selects its
    // own.
    bool bSameType = true, bSameThickness = true;
    for (INT_PTR i = 1; i < m_aArcs.GetSize(); ++i)
    {
        bSameType = bSameType && m_aArcs[i]->m_nLineType == m_aArcs[0]->m_nLineType;
        bSameThickness = bSameThickness && m_aArcs[i]->m_nThickness == m_aArcs[0]->m_nThickness;
    }
    if (bSameType)
        m_cbLineType.iSelectData((DWORD_PTR)m_aArcs[0]->m_nLineType);
    if (bSameThickness)
        m_cbThickness.iSelectData((DWORD_PTR)m_aArcs[0]->m_nThickness);
    return TRUE;
}

void CRArcDlg::OnOK()
{
    const DWORD_PTR dwType = m_cbLineType.dwGetSelData();
    const DWORD_PTR dwThickness = m_cbThickness.dwGetSelData();
    for (INT_PTR i = 0; i < m_aArcs.GetSize(); ++i)
    {
        // Without a selection the item data says nothing about a line type, so the arcs keep
        // theirs.
        if (m_cbLineType.iGetSel() >= 0)
            m_aArcs[i]->m_nLineType = (short)dwType;
        if (dwThickness != (DWORD_PTR)-1)
            m_aArcs[i]->m_nThickness = (short)dwThickness;
    }
    CRPrintColorDlg::OnOK();
}

void CRArcDlg::OnEditLineTypes() { vEditLineTypesFor(this, m_pDoc, m_cbLineType); }
