#include "drawing/RModuleLineDlg.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "drawing/RModuleLine.h"
#include "drawing/RModuleLinePref.h"
#include "drawing/RModuleLineSettings.h"
#include "platform/afx/AfxString.h"

namespace kvmodulelinedlg
{
constexpr UINT nEditLineTypesBitmap = 2523;
constexpr int nMarkLength = 6;
constexpr double dCoordinateTolerance = 0.01;
} // namespace kvmodulelinedlg

BEGIN_MESSAGE_MAP(CRModuleLineDlg, CRPrintColorDlg)
    ON_BN_CLICKED(IDC_AUTOMATIC, OnAutomatic)
    ON_BN_CLICKED(IDC_EDIT_LINE_TYPES, OnEditLineTypes)
END_MESSAGE_MAP()

CRModuleLineDlg::CRModuleLineDlg(CWnd* pParentWnd) : CRPrintColorDlg(IDD, pParentWnd) {}

bool CRModuleLineDlg::bAllEqual(EProperty nProperty) const
{
    auto dCoordinate = [nProperty](const CRModuleLine* p) {
        switch (nProperty)
        {
        case FROM_X: return p->m_ptStart.x;
        case FROM_Y: return p->m_ptStart.y;
        case TO_X: return p->m_ptEnd.x;
        default: return p->m_ptEnd.y;
        }
    };
    const CRModuleLine* pFirst = m_aLines[0];
    for (INT_PTR i = 1; i < m_aLines.GetSize(); ++i)
    {
        const CRModuleLine* p = m_aLines[i];
        bool bEqual = true;
        switch (nProperty)
        {
        case AUTOMATIC: bEqual = p->m_bAutoLabel == pFirst->m_bAutoLabel; break;
        case LABEL: bEqual = p->m_strLabel == pFirst->m_strLabel; break;
        case LINE_TYPE: bEqual = p->m_nLineType == pFirst->m_nLineType; break;
        case THICKNESS: bEqual = p->m_nThickness == pFirst->m_nThickness; break;
        case MARK_START: bEqual = p->m_bMarkStart == pFirst->m_bMarkStart; break;
        case MARK_END: bEqual = p->m_bMarkEnd == pFirst->m_bMarkEnd; break;
        default:
            bEqual = std::fabs(dCoordinate(p) - dCoordinate(pFirst)) <= kvmodulelinedlg::dCoordinateTolerance;
            break;
        }
        if (!bEqual)
            return false;
    }
    return true;
}

void vShowSharedCheck(CWnd* pDialog, int nID, bool bShared, bool bChecked)
{
    auto* pBox = (CButton*)pDialog->GetDlgItem(nID);
    if (pBox == nullptr)
        return;
    if (bShared)
    {
        pBox->SetButtonStyle(BS_AUTOCHECKBOX);
        pBox->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
    }
    else
        pBox->SetCheck(BST_INDETERMINATE);
}

void vShowSharedNumber(CParsedEdit& edit, bool bShared, double dValue)
{
    if (!bShared)
        return;
    CString strValue;
    strValue.Format("%f", dValue);
    edit.vSetText(strValue, 3);
}

void CRModuleLineDlg::vShowCheck(int nID, EProperty nProperty, bool bChecked)
{
    vShowSharedCheck(this, nID, bAllEqual(nProperty), bChecked);
}

void CRModuleLineDlg::vShowCoordinate(CParsedEdit& edit, EProperty nProperty, double dValue)
{
    vShowSharedNumber(edit, bAllEqual(nProperty), dValue);
}

BOOL CRModuleLineDlg::OnInitDialog()
{
    using namespace kvmodulelinedlg;
    vCollectPrintColors(m_aLines);
    CRPrintColorDlg::OnInitDialog();

    m_cbLineType.SubclassDlgItem(IDC_LINE_TYPE, this);
    m_cbThickness.SubclassDlgItem(IDC_THICKNESS, this);
    m_btnEditLineTypes.SubclassDlgItem(IDC_EDIT_LINE_TYPES, this);
    m_btnEditLineTypes.bSetBitmap(nEditLineTypesBitmap);
    const WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
    m_editFromX.bSubclassEdit(IDC_FROM_X, this, nNumber);
    m_editFromY.bSubclassEdit(IDC_FROM_Y, this, nNumber);
    m_editToX.bSubclassEdit(IDC_TO_X, this, nNumber);
    m_editToY.bSubclassEdit(IDC_TO_Y, this, nNumber);
    if (CWnd* pMark = GetDlgItem(IDC_MARK))
        pMark->SendMessage(EM_LIMITTEXT, nMarkLength);

    const CRModuleLine* pFirst = m_aLines[0];
    vShowCheck(IDC_AUTOMATIC, AUTOMATIC, pFirst->m_bAutoLabel);
    if (bAllEqual(LABEL))
        SetDlgItemText(IDC_MARK, pFirst->m_strLabel);
    m_cbLineType.vFill(pGetActiveDoc());
    if (bAllEqual(LINE_TYPE))
        m_cbLineType.SetCurSel(pFirst->m_nLineType);
    m_cbThickness.vFill();
    if (bAllEqual(THICKNESS))
        m_cbThickness.iSelectData((DWORD_PTR)pFirst->m_nThickness);
    vShowCheck(IDC_FROM_MARK, MARK_START, pFirst->m_bMarkStart);
    vShowCheck(IDC_TO_MARK, MARK_END, pFirst->m_bMarkEnd);
    vShowCoordinate(m_editFromX, FROM_X, pFirst->m_ptStart.x);
    vShowCoordinate(m_editFromY, FROM_Y, pFirst->m_ptStart.y);
    vShowCoordinate(m_editToX, TO_X, pFirst->m_ptEnd.x);
    vShowCoordinate(m_editToY, TO_Y, pFirst->m_ptEnd.y);

    CKapDoc* pDoc = pGetActiveDoc();
    const bool bAutomaticLabels = pDoc == nullptr || pDoc->pGetModuleLineSettings()->m_bAutomatic;
    if (!bAutomaticLabels)
    {
        if (CWnd* pBox = GetDlgItem(IDC_AUTOMATIC))
            pBox->EnableWindow(FALSE);
    }
    else
        OnAutomatic();
    return TRUE;
}

void CRModuleLineDlg::OnAutomatic()
{
    // A label typed while it stays automatic would only be replaced by the
    // next renumbering.
    if (CWnd* pMark = GetDlgItem(IDC_MARK))
        pMark->EnableWindow(IsDlgButtonChecked(IDC_AUTOMATIC) != BST_CHECKED);
}

void CRModuleLineDlg::OnEditLineTypes() { bEditLineTypesKeepingPlace(this, pGetActiveDoc(), m_cbLineType); }

void CRModuleLineDlg::OnOK()
{
    const UINT nAutomatic = IsDlgButtonChecked(IDC_AUTOMATIC);
    GetDlgItemText(IDC_MARK, m_strMark);
    const int nLineType = m_cbLineType.iGetSel();
    const bool bThickness = m_cbThickness.iGetSel() >= 0;
    const short nThickness = (short)m_cbThickness.dwGetSelData();
    const UINT nFromMark = IsDlgButtonChecked(IDC_FROM_MARK);
    const UINT nToMark = IsDlgButtonChecked(IDC_TO_MARK);
    // An empty field keeps each line's own coordinate.
    auto bReadCoordinate = [](CParsedEdit& edit, double& dValue) {
        CString strText = edit.strGetText();
        strText.Replace(',', '.');
        strText.Trim();
        if (strText.IsEmpty())
            return false;
        dValue = std::atof(strText);
        return true;
    };
    double dFromX = 0, dFromY = 0, dToX = 0, dToY = 0;
    const bool bFromX = bReadCoordinate(m_editFromX, dFromX);
    const bool bFromY = bReadCoordinate(m_editFromY, dFromY);
    const bool bToX = bReadCoordinate(m_editToX, dToX);
    const bool bToY = bReadCoordinate(m_editToY, dToY);

    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
    {
        CRModuleLine* p = m_aLines[i];
        if (nAutomatic != BST_INDETERMINATE)
            p->m_bAutoLabel = nAutomatic == BST_CHECKED;
        if (!m_strMark.IsEmpty())
            p->m_strLabel = m_strMark;
        if (nLineType >= 0)
            p->m_nLineType = (short)nLineType;
        if (bThickness)
            p->m_nThickness = nThickness;
        if (bFromX)
            p->m_ptStart.x = dFromX;
        if (bFromY)
            p->m_ptStart.y = dFromY;
        if (nFromMark != BST_INDETERMINATE)
            p->m_bMarkStart = nFromMark == BST_CHECKED;
        if (bToX)
            p->m_ptEnd.x = dToX;
        if (bToY)
            p->m_ptEnd.y = dToY;
        if (nToMark != BST_INDETERMINATE)
            p->m_bMarkEnd = nToMark == BST_CHECKED;
    }
    CRPrintColorDlg::OnOK();
}
