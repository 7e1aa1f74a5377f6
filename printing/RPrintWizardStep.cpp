/*
 * Keeps the output choices of one print dialog in step with its controls and the settings file.
 * The constructor loads the stored values, vSetStep may replace them, the vAttach methods copy
 * them into the controls, and vSave reads the controls back. Values set through vSetStep stay in
 * the object and are not written to the settings. The two free functions arrange the dialog's
 * buttons.
 */
#include "printing/RPrintWizardStep.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "printing/PdfOutput.h"
#include "runtime/Profile.h"

namespace kvprintstep {

const char* const pszSection = "Printer";

bool bChecked(CWnd* pWnd) { return pWnd != nullptr && pWnd->SendMessage(BM_GETCHECK) == BST_CHECKED; }

void vSetCheck(CWnd* pWnd, bool bOn)
{
    if (pWnd != nullptr)
        pWnd->SendMessage(BM_SETCHECK, bOn ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace kvprintstep

using namespace kvprintstep;

CRPrintWizardStep::CRPrintWizardStep(LPCTSTR lpszPrefix) : strPrefix(lpszPrefix)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bPdf = iGetProfileInt(pszSection, strPrefix + "PDF", 0, strIni) != 0;
    bPaper = iGetProfileInt(pszSection, strPrefix + "Paper", 1, strIni) != 0;
    nCopies = short(iGetProfileInt(pszSection, strPrefix + "PaperCopies", 1, strIni));
    bShowPdf = iGetProfileInt(pszSection, strPrefix + "ShowPDF", 1, strIni) != 0;
}

// Call this before the controls are attached: it changes the fields alone, and a control already
// attached would keep its old state, which vSave then reads back.
void CRPrintWizardStep::vSetStep(bool bStepPdf, bool bStepPaper, int nStepCopies, bool bStepShowPdf,
                                 int nStepPaperSize, int nStepOrientation)
{
    bPdf = bStepPdf;
    bPaper = bStepPaper;
    nCopies = short(nStepCopies);
    bShowPdf = bStepShowPdf;
    nPaperSize = nStepPaperSize;
    nOrientation = nStepOrientation;
    bFixed = true;
}

void CRPrintWizardStep::vAttachPdfCheck(CWnd* pWnd)
{
    // Attaching the PDF box does not refresh the show-PDF box, so attach this one first.
    pPdfCheck = pWnd;
    vSetCheck(pWnd, bPdf);
}

void CRPrintWizardStep::vAttachPaperCheck(CWnd* pWnd)
{
    pPaperCheck = pWnd;
    vSetCheck(pWnd, bPaper);
    vUpdateCopies();
}

void CRPrintWizardStep::vAttachCopiesCombo(CWnd* pWnd)
{
    pCopiesCombo = pWnd;
    if (pWnd != nullptr)
    {
        pWnd->SendMessage(CB_RESETCONTENT);
        for (int i = 1; i <= 10; ++i)
        {
            CString s;
            s.Format("%i", i);
            pWnd->SendMessage(CB_ADDSTRING, 0, LPARAM((LPCTSTR)s));
        }
        // Index 0 stands for one copy, so 3 copies select index 2 and vSave adds the 1 back.
        pWnd->SendMessage(CB_SETCURSEL, WPARAM(nCopies - 1));
    }
    vUpdateCopies();
}

void CRPrintWizardStep::vAttachShowPdfCheck(CWnd* pWnd)
{
    pShowPdfCheck = pWnd;
    vSetCheck(pWnd, bShowPdf);
    vUpdateShowPdf();
}

void CRPrintWizardStep::vUpdateCopies()
{
    // Both controls call this when attached, so their order is free: nothing happens until the
    // second is there.
    if (pPaperCheck != nullptr && pCopiesCombo != nullptr)
        pCopiesCombo->EnableWindow(bChecked(pPaperCheck));
}

void CRPrintWizardStep::vUpdateShowPdf()
{
    if (pPdfCheck != nullptr && pShowPdfCheck != nullptr)
        pShowPdfCheck->EnableWindow(bChecked(pPdfCheck) && !bFixed && bCanOpenPdfFolder());
}

void CRPrintWizardStep::vSave()
{
    // A control that was not attached leaves its field as loaded or preset.
    if (pPdfCheck != nullptr)
        bPdf = bChecked(pPdfCheck);
    if (pPaperCheck != nullptr)
        bPaper = bChecked(pPaperCheck);
    if (pCopiesCombo != nullptr)
        nCopies = short(pCopiesCombo->SendMessage(CB_GETCURSEL) + 1);
    if (pShowPdfCheck != nullptr)
        bShowPdf = bChecked(pShowPdfCheck);
    if (bFixed)
        return;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString s;
    s.Format("%i", bPdf ? 1 : 0);
    bWriteProfileString(pszSection, strPrefix + "PDF", s, strIni);
    s.Format("%i", bPaper ? 1 : 0);
    bWriteProfileString(pszSection, strPrefix + "Paper", s, strIni);
    s.Format("%i", int(nCopies));
    bWriteProfileString(pszSection, strPrefix + "PaperCopies", s, strIni);
    s.Format("%i", bShowPdf ? 1 : 0);
    bWriteProfileString(pszSection, strPrefix + "ShowPDF", s, strIni);
}

void vAddPrintSheetButtons(CWnd* pSheet, CButton& btnClose, bool bWizardStep)
{
    CWnd* pOk = pSheet->GetDlgItem(IDOK);
    CWnd* pCancel = pSheet->GetDlgItem(IDCANCEL);
    if (pOk == nullptr || pCancel == nullptr)
        return;
    CRect rcOk, rcCancel;
    pOk->GetWindowRect(&rcOk);
    pSheet->ScreenToClient(&rcOk);
    pCancel->GetWindowRect(&rcCancel);
    pSheet->ScreenToClient(&rcCancel);
    CRect rc = rcOk;
    // With OK at 200 and Cancel at 290 the step is 90, which puts the new button at 110.
    rc.OffsetRect(-(rcCancel.left - rcOk.left), 0);
    btnClose.Create("&Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pSheet, 1422);
    btnClose.SendMessage(WM_SETFONT, WPARAM(pSheet->SendMessage(WM_GETFONT)), TRUE);
    // SetWindowPos inserts behind the window it is given, hence the one before OK; inserting
    // behind OK itself would reverse the tab order.
    if (CWnd* pBefore = pOk->GetWindow(GW_HWNDPREV))
        btnClose.SetWindowPos(pBefore, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pOk->SetWindowText("&Print");
    // Last, because it needs the button 1422 and appends to the new OK text, giving "&Print >".
    if (bWizardStep)
        vSetWizardButtons(pSheet);
}

// Each call appends another " >" to the OK text, so call it once per dialog.
void vSetWizardButtons(CWnd* pDialog)
{
    if (pDialog == nullptr)
        return;
    if (CWnd* pSkip = pDialog->GetDlgItem(1422))
    {
        CString strSkip;
        strSkip.LoadString(62057);
        pSkip->SetWindowText(strSkip);
    }
    if (CWnd* pOk = pDialog->GetDlgItem(IDOK))
    {
        CString strText;
        pOk->GetWindowText(strText);
        pOk->SetWindowText(strText + " >");
    }
}
