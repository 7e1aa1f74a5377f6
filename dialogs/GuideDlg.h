// A dialog that runs either as one step of a wizard (Next, Finish, Back and
// the wizard's own Cancel) or as a plain OK/Cancel dialog, chosen per run by
// its kind. The caller runs one step per modal run and moves on by the
// result.
#pragma once

#include "dialogs/GDlgHelp.h"

#include <cstdint>

// Buttons of the wizard step templates.
#define IDC_GUIDE_NEXT 1099
#define IDC_GUIDE_FINISH 1100
#define IDC_GUIDE_BACK 1101
#define IDC_GUIDE_CANCEL 1102

class CGGuideDlg : public CRDialog
{
public:
    CGGuideDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Derived steps validate or store their data here and call the base.
    virtual void vOnWizardCancel();
    virtual void vOnWizardFinish();
    virtual void vOnWizardBack();
    virtual void vOnWizardNext();

    // 0 and 4 plain dialog, 1 and 5 wizard buttons only, 2 as the template,
    // 3 wizard whose first step offers Cancel in place of Back, 6 by step.
    int m_nKind = 0;
    // 1 OK, 2 Cancel, or the id of the wizard button that closed the step;
    // 0 while the dialog runs.
    int m_nResult = 0;
    // Steps count from 1; 0 steps means the caller did not say.
    int16_t m_nStep = 0;
    int16_t m_nSteps = 0;

protected:
    void vCloseThroughOK(int nResult);
    DECLARE_MESSAGE_MAP()
};
