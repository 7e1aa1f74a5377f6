// The signature commands of the main menu: the active project designed by
// the signed-in user, supervised by them, or not supervised; and who may
// mark the selected trusses so.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"
#include "platform/afx/ui/AfxWin.h"

namespace kvmainsignatures
{
bool bSignaturesInUse()
{
    const CRSignSettings* pSettings = pGetSignSettings();
    return pSettings != nullptr && pSettings->m_nActive != 0;
}

bool bMaySupervise()
{
    const CRSignUser* pUser = pGetSignUser();
    return bSignaturesInUse() && pUser != nullptr && pUser->m_nStatus == 1;
}

void vSign(int nRole, bool bClear)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSignSettings* pSettings = pGetSignSettings();
    if (pDoc == nullptr || pSettings == nullptr)
        return;
    if (bClear)
        vClearSignature(nRole);
    else
        pSettings->bSign(nRole, pDoc);
    // A failed copy still leaves the project changed as far as it got.
    pDoc->vSetModified(true);
}
} // namespace kvmainsignatures

void CMainFrame::OnSignDesigned() { kvmainsignatures::vSign(CRProjectSignatures::ROLE_DESIGNED, false); }

void CMainFrame::OnSignSupervised() { kvmainsignatures::vSign(CRProjectSignatures::ROLE_SUPERVISED, false); }

void CMainFrame::OnSignNotSupervised() { kvmainsignatures::vSign(CRProjectSignatures::ROLE_SUPERVISED, true); }

void CMainFrame::OnUpdateSignDesigned(CCmdUI* pCmdUI)
{
    vUpdateSignedInUser(pGetActiveDoc());
    pCmdUI->Enable(kvmainsignatures::bSignaturesInUse());
}

void CMainFrame::OnUpdateSignSupervised(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    vUpdateSignedInUser(pDoc);
    pCmdUI->Enable(kvmainsignatures::bMaySupervise());
    const CRSignUser* pUser = pGetSignUser();
    const CRProjectSignatures* pSignatures = pDoc != nullptr ? pDoc->pGetSignatures() : nullptr;
    const int r = CRProjectSignatures::ROLE_SUPERVISED;
    pCmdUI->SetCheck(pUser != nullptr && pSignatures != nullptr &&
                     pSignatures->strGetName(r).CompareNoCase(pUser->m_strName) == 0 &&
                     pSignatures->strGetInitials(r).CompareNoCase(pUser->m_strInitials) == 0);
}

void CMainFrame::OnUpdateSignNotSupervised(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    vUpdateSignedInUser(pDoc);
    pCmdUI->Enable(kvmainsignatures::bMaySupervise());
    pCmdUI->SetCheck(pDoc != nullptr &&
                     pDoc->pGetSignatures()->strGetName(CRProjectSignatures::ROLE_SUPERVISED).IsEmpty());
}

void CMainFrame::OnUpdateDesignState(CCmdUI* pCmdUI)
{
    vUpdateSignedInUser(pGetActiveDoc());
    // Marking trusses designed is every signed-in user's; supervising them, a
    // supervisor's only.
    constexpr UINT nDesigned = 984;
    pCmdUI->Enable(pCmdUI->m_nID == nDesigned ? kvmainsignatures::bSignaturesInUse() : kvmainsignatures::bMaySupervise());
}
