/*
 * Lists "None" and then the cassette marks, so a list position is m_nChoice plus one, and turns
 * the selection back into m_nChoice on closing. The record taken in the constructor and given back
 * in the destructor holds the auto-assign flags; once they are set, a later dialog ends itself in
 * OnInitDialog.
 */
#include "floor/SelectCassetteDlg.h"

#include "app/KapDoc.h"
#include "floor/RCassette.h"
#include "mainframe/CassetteChoiceRecords.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"

#include <algorithm>

namespace kvselectcassette
{
constexpr UINT nIdsNone = 62466;
} // namespace kvselectcassette

BEGIN_MESSAGE_MAP(CSelectCassetteDlg, CRDialog)
    ON_BN_CLICKED(IDC_AUTO_ASSIGN, OnAutoAssign)
END_MESSAGE_MAP()

CSelectCassetteDlg::CSelectCassetteDlg(CWnd* pParent) : CRDialog(IDD, pParent) { vTakeCassetteChoice(m_nRecord); }

CSelectCassetteDlg::~CSelectCassetteDlg() { vReleaseCassetteChoice(m_nRecord); }

BOOL CSelectCassetteDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if ((*pGetCassetteChoiceRecords())[size_t(m_nRecord)].bAutoAssigns())
    {
        // Ends before the combo is attached or filled, so m_nChoice keeps the caller's proposal.
        EndDialog(IDOK);
        return TRUE;
    }
    m_cbCassettes.SubclassDlgItem(IDC_CASSETTES, this);
    CString strNone;
    strNone.LoadString(kvselectcassette::nIdsNone);
    m_cbCassettes.AddString(strNone);
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        CRObAr* pCassettes = pDoc->pGetCassetteAr();
        for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
            if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)))
                m_cbCassettes.AddString(pCassette->m_csMark);
    }
    m_cbCassettes.SetCurSel(m_nChoice + 1);
    return TRUE;
}

void CSelectCassetteDlg::OnOK()
{
    // Without a selection GetCurSel gives -1, and -1 - 1 = -2 is lifted to -1, none.
    m_nChoice = std::max(-1, m_cbCassettes.GetCurSel() - 1);
    EndDialog(IDOK);
}

void CSelectCassetteDlg::OnCancel()
{
    m_nChoice = -1;
    // IDOK here too: a cancel shows only in the choice of -1.
    EndDialog(IDOK);
}

void CSelectCassetteDlg::OnAutoAssign()
{
    CRCassetteChoiceRecord& record = (*pGetCassetteChoiceRecords())[size_t(m_nRecord)];
    record.bAutoAssign = true;
    record.bAutoAssignConfirmed = true;
    OnOK();
}
