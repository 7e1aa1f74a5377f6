/*
 * Lists the supports handed in as lines of a combo box and, on OK, turns the chosen line back into
 * an index of that array. The array is held by reference, so the caller must keep it alive while
 * the dialog is in use.
 */
#include "loads/RSelectSupportDlg.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "truss/Truss.h"

CRSelectSupportDlg::CRSelectSupportDlg(const CRSupportDlgDataAr& aSupports, CWnd* pParent)
    : CRDialog(IDD, pParent), m_aSupports(aSupports)
{
}

BOOL CRSelectSupportDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_SUPPORTS));
    if (pCombo == nullptr)
        return TRUE;
    for (INT_PTR i = 0; i < m_aSupports.GetSize(); ++i)
    {
        const CRSupportDlgData& entry = m_aSupports[i];
        CString strLine;
        strLine.Format("%.0f mm (%s; %.0f mm)", entry.m_Pnt.z,
                       entry.m_pSource != nullptr ? (LPCTSTR)entry.m_pSource->m_strDesignName : "", entry.m_dWidth);
        // An automatic transfer to T4 ends in "-> T4", a manual one in "=> T4".
        if (entry.m_pCarrier != nullptr)
            strLine.AppendFormat(" %s> %s", entry.m_bAutomatic ? "-" : "=", (LPCTSTR)entry.m_pCarrier->m_strDesignName);
        const int nItem = pCombo->AddString(strLine);
        // The array index travels with the line, so the result stays right even if the combo box
        // sorts its lines.
        pCombo->SetItemData(nItem, DWORD_PTR(i));
    }
    pCombo->SetCurSel(0);
    return TRUE;
}

void CRSelectSupportDlg::OnOK()
{
    m_nResult = -1;
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_SUPPORTS)))
    {
        const int nSel = pCombo->GetCurSel();
        if (nSel >= 0)
            m_nResult = int(pCombo->GetItemData(nSel));
    }
    CRDialog::OnOK();
}
