#include "commands/RCmdSteps.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RInput.h"

void vPostToMain(UINT nID)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nID, 0);
}

void vGiveStep(CRInput* pInput)
{
    if (CKapView* pView = pGetActiveKapView())
        CKapView::vSetInput(pView, pInput, true);
    else
        delete pInput;
}

CRInput* pCurrentStep()
{
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr && pView->pInput != nullptr ? pView->pInput->pGetInput() : nullptr;
}
