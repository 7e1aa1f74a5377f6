#include "app/KapDoc.h"

#include "platform/afx/ui/AfxWin.h"
#include "trussedit/RSepPieceDlg.h"

void CKapDoc::OnLooseTimber()
{
    CRSepPieceDlg dlg(pGetPieceAr(), AfxGetMainWnd());
    dlg.DoModal();
}
