// The batched cutting bill's dialog: which lists the truss design program
// is to produce and how, the bill's configuration and paper, the output and
// the truss scope; its result is the print selection word and the run's
// arguments.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "printing/RPrintWizardStep.h"

class CRCutDlg : public CRDialog, public CRPrintWizardStep
{
public:
    explicit CRCutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CStringList lstProjects;
    CString strFolder;
    int bPrint = 1;
    BYTE bHasGroups = 0;
    long nFlags = 0;
    short nConfig = 0;
    int bSelectedOnly = 0;
    int bLooseTimber = 0;
    int bCurrentLayers = 0;
    int nProductionSet = 0;
    int bBatch = 0;

private:
    void vUpdateControls();
    void vOnClick(UINT nId);
    bool bChecked(UINT nId) const { return IsDlgButtonChecked(nId) == BST_CHECKED; }
    void vCheck(UINT nId, bool b) { CheckDlgButton(nId, b ? BST_CHECKED : BST_UNCHECKED); }
    void vEnable(UINT nId, bool b);
};
