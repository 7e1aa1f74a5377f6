/*
 * Moves display flags between the mode record and the int members bound by derived pages; without
 * a record, loading and storing do nothing and the members keep their values.
 */
#include "dialogs/RShowVarPage.h"

#include "drawing/RShowMode.h"

CRShowVarPage::CRShowVarPage(UINT nIDTemplate, CRShowMode* pShowMode)
    : CRPropPage(nIDTemplate), m_pShowMode(pShowMode)
{
}

void CRShowVarPage::vAddVar(int nFlag, int* pnMember) { m_arVars.push_back({nFlag, pnMember}); }

void CRShowVarPage::vLoadVars()
{
    if (m_pShowMode == nullptr)
        return;
    for (const CRShowVar& var : m_arVars)
        *var.pnMember = (int)m_pShowMode->uGetFlag(var.nFlag);
}

void CRShowVarPage::vStoreVars()
{
    if (m_pShowMode == nullptr)
        return;
    for (const CRShowVar& var : m_arVars)
    {
        if (m_pShowMode->uGetFlag(var.nFlag) == (UINT)*var.pnMember)
            continue;
        m_bChanged = true;
        // The record keeps 16 bits a flag.
        m_pShowMode->vSetFlag(var.nFlag, (short)(WORD)(*var.pnMember & 0xFFFF));
    }
}

BOOL CRShowVarPage::OnInitDialog()
{
    // Load before the base call, whose initial data exchange copies the members into the controls.
    vLoadVars();
    return CRPropPage::OnInitDialog();
}

void CRShowVarPage::OnOK()
{
    // Fetch the control states first, or vStoreVars would compare the old values.
    UpdateData(TRUE);
    vStoreVars();
    CRPropPage::OnOK();
}
