// The paper, PDF and copies choice of a print dialog that can also run as
// one step of a print-wizard run; kept in the program settings under the
// step's own key prefix unless the run preset it.
#pragma once

#include "platform/afx/AfxString.h"

class CButton;
class CWnd;

class CRPrintWizardStep
{
public:
    explicit CRPrintWizardStep(LPCTSTR lpszPrefix);
    virtual ~CRPrintWizardStep() = default;

    // The run's values for this step; they are then not saved.
    virtual void vSetStep(bool bStepPdf, bool bStepPaper, int nStepCopies, bool bStepShowPdf, int nStepPaperSize,
                          int nStepOrientation);

    void vAttachPdfCheck(CWnd* pWnd);
    void vAttachPaperCheck(CWnd* pWnd);
    void vAttachCopiesCombo(CWnd* pWnd);
    void vAttachShowPdfCheck(CWnd* pWnd);
    void vUpdateShowPdf();
    void vUpdateCopies();
    void vSave();

    CWnd* pPdfCheck = nullptr;
    CWnd* pPaperCheck = nullptr;
    CWnd* pCopiesCombo = nullptr;
    CWnd* pShowPdfCheck = nullptr;
    bool bPdf = false;
    bool bPaper = true;
    short nCopies = 1;
    int nPaperSize = 0;
    int nOrientation = 0;
    bool bShowPdf = true;
    bool bFixed = false;
    CString strPrefix;
};

// A step dialog in a wizard run: Close reads "Skip >" and OK gets " >".
void vSetWizardButtons(CWnd* pDialog);
// The print sheets' buttons: OK reads "&Print" and a "&Close" button (1422)
// stands left of it, one button distance away and before it in the tab
// order; in a wizard step the wizard's texts follow.
void vAddPrintSheetButtons(CWnd* pSheet, CButton& btnClose, bool bWizardStep);
