/*
 * Fills a combo box with one line per truss and hands back the chosen one as an index into the
 * caller's array. The constructor only keeps the array pointer and the picked point, so the array
 * must live until the dialog has closed. OnInitDialog stores each truss's array index as item
 * data, and OnOK reads it back into m_nChoice.
 */
#include "core/RSelectTrussDlg.h"

#include "app/KapDoc.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"

CRSelectTrussDlg::CRSelectTrussDlg(CObArray* pTrusses, const CGPoint& ptPick, CWnd* pParent)
    : CDialog(IDD, pParent), m_pTrusses(pTrusses), m_ptPick(ptPick)
{
}

BOOL CRSelectTrussDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strTexts;
    strTexts.LoadString(IDS_CAPTION_AND_LABEL);
    // One string resource serves two controls: the part before the first line break becomes the
    // caption, the rest the label. Without a break the whole text is the caption and the label
    // keeps its own text.
    const int nBreak = strTexts.Find('\n');
    SetWindowText(nBreak < 0 ? strTexts : strTexts.Left(nBreak));
    if (nBreak >= 0)
        if (CWnd* pLabel = GetDlgItem(IDC_STATIC))
            pLabel->SetWindowText(strTexts.Mid(nBreak + 1));

    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_TRUSSES));
    if (pCombo == nullptr || m_pTrusses == nullptr)
        return TRUE;
    for (INT_PTR i = 0; i < m_pTrusses->GetSize(); ++i) {
        auto* pTruss = dynamic_cast<CRTruss*>(m_pTrusses->GetAt(i));
        if (pTruss == nullptr)
            continue;
        CString strText = pTruss->m_strMark;
        CKapDoc* pDoc = pGetActiveDoc();
        const CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
        if (pFormats != nullptr)
            strText += " - " + pFormats->GetTypeName(pTruss->m_Type.m_nFamily, pTruss->m_Type.m_nVariant);
        if (double dLevel = 0.0; pTruss->bGetTopLevelAt(pDoc, m_ptPick, dLevel))
        {
            CString strLevel;
            // The result is built in a second string because Format must not write into a string
            // that is also one of its arguments. A level of 2749.6 is shown as 2750mm.
            strLevel.Format("%s %.0fmm", (LPCTSTR)strText, dLevel);
            strText = strLevel;
        }
        const int nItem = pCombo->AddString(strText);
        // Entries that are not trusses are skipped, so list positions can differ from array
        // indices. With a non-truss at index 0, the truss at index 1 may be list item 0 but still
        // yields 1.
        pCombo->SetItemData(nItem, DWORD_PTR(i));
    }
    pCombo->SetCurSel(0);
    return TRUE;
}

void CRSelectTrussDlg::OnOK()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_TRUSSES));
    const int nSel = pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR;
    // With an empty list SetCurSel(0) selects nothing, and the answer here is -1.
    m_nChoice = nSel == CB_ERR ? -1 : int(pCombo->GetItemData(nSel));
    CDialog::OnOK();
}
