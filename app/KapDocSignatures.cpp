/*
 * Runs the signatures dialog modally over the main window; its command is enabled only for a sign
 * user with a non-empty name.
 */
#include "app/KapDoc.h"

#include "designlink/RSignIn.h"
#include "designlink/RSignaturesDlg.h"
#include "platform/afx/ui/AfxWin.h"

void CKapDoc::OnSignatures()
{
    CRSignaturesDlg dlg(this, AfxGetMainWnd());
    dlg.DoModal();
}

void CKapDoc::OnUpdateSignatures(CCmdUI* pCmdUI)
{
    const CRSignUser* pUser = pGetSignUser();
    pCmdUI->Enable(pUser != nullptr && !pUser->m_strUser.IsEmpty());
}
