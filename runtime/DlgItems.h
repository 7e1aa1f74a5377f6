// Small helpers on the controls of a dialog.
#pragma once

class CWnd;

// Shows or hides one control of the dialog; a dialog without the control
// (a template of a derived dialog that leaves it out) is left alone.
void vShowDlgItem(CWnd* pDlg, int nID, int nCmdShow);
