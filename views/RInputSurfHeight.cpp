/*
 * Opens the roof height calculator on the step's slope, level and mode, and turns its result into
 * the typed entry that completes the step.
 */
#include "views/RInputSurfHeight.h"

#include "app/RInputBar.h"
#include "platform/win32/ui/WinUser.h"
#include "roofgen/RRoofHeightDlg.h"

CRInpSurfHeight::CRInpSurfHeight(UINT nPromptId, short nKind, double dDefault, double dArg1Arg, double dArg2Arg,
                                 int nModeArg)
    : CRInpClick(nPromptId, nKind, dDefault), dArg1(dArg1Arg), dArg2(dArg2Arg), nMode(nModeArg)
{
}

void CRInpSurfHeight::vOnCalculator()
{
    CRRoofHeightDlg dlg((short)nMode, CRRoofHeightDlg::MODE_RELATIVE);
    dlg.m_dSlope = dArg1;
    dlg.m_dLevel = dArg2;
    // A view that holds the mouse would keep it from the dialog.
    const HWND hCapture = GetCapture();
    if (hCapture != nullptr)
        ReleaseCapture();
    const INT_PTR nResult = dlg.DoModal();
    // The capture goes back before the result is looked at, so a cancelled dialog restores it too.
    if (hCapture != nullptr)
        SetCapture(hCapture);
    if (nResult != IDOK)
        return;
    vSetInputText(dlg.m_strResult);
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
}
