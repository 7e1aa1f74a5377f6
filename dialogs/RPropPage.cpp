/*
 * Ties check boxes to application flags through a list of id pairs: the boxes are set from the
 * flags when the page opens and written back when it is accepted. Size changes go on to the
 * resizer, and help requests end here.
 */
#include "dialogs/RPropPage.h"

#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "project/AppFlags.h"

BEGIN_MESSAGE_MAP(CRPropPage, CPropertyPage)
    ON_WM_HELPINFO()
    ON_WM_SIZE()
    ON_MESSAGE(WM_GDLG_SHOWALL, OnShowAllControls)
END_MESSAGE_MAP()

CRPropPage::CRPropPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption)
{
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CRPropPage::vAddFlagCheck(int nCheckID, int nFlag) { m_arFlagChecks.emplace_back(nCheckID, nFlag); }

// Looks the control up at once and so needs the page window, unlike vAddFlagCheck, which only
// stores ids.
void CRPropPage::vAddResizeItem(int nID, int nMode) { m_resizer.vAddItem(GetDlgItem(nID), nMode); }

bool CRPropPage::bValidate() { return true; }

BOOL CRPropPage::OnInitDialog()
{
    BOOL bResult = CDialog::OnInitDialog();
    if (bResult)
    {
        const CRAppFlags* pFlags = CRAppFlags::pInstance();
        for (const auto& [nCheckID, nFlag] : m_arFlagChecks)
            CheckDlgButton(nCheckID, pFlags->bGet(nFlag) ? BST_CHECKED : BST_UNCHECKED);
    }
    // Posted, not sent, so that it is handled after the OnInitDialog of a derived page has
    // finished too.
    PostMessage(WM_GDLG_SHOWALL);
    return bResult;
}

void CRPropPage::OnOK()
{
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    // If two boxes are bound to one flag, the later pair decides.
    for (const auto& [nCheckID, nFlag] : m_arFlagChecks)
    {
        // A check box the page left indeterminate means "keep what it was".
        const UINT nState = IsDlgButtonChecked(nCheckID);
        if (nState == BST_UNCHECKED)
            pFlags->vSet(nFlag, false);
        else if (nState == BST_CHECKED)
            pFlags->vSet(nFlag, true);
    }
    CPropertyPage::OnOK();
}

// TRUE marks the request as handled, so it does not travel on to the sheet.
BOOL CRPropPage::OnHelpInfo(HELPINFO*) { return TRUE; }

void CRPropPage::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    m_resizer.vResize(this);
}

LRESULT CRPropPage::OnShowAllControls(WPARAM, LPARAM)
{
    vRevealControlsOnTestFlag(this);
    return 0;
}
