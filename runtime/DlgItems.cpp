#include "runtime/DlgItems.h"

#include "platform/afx/ui/AfxWin.h"

void vShowDlgItem(CWnd* pDlg, int nID, int nCmdShow)
{
    if (!pDlg || !pDlg->GetSafeHwnd())
        return;
    if (CWnd* pItem = pDlg->GetDlgItem(nID))
        pItem->ShowWindow(nCmdShow);
}
