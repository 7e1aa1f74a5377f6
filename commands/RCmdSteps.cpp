/*
 * Looks up the active frame, view, document or main window on each call and does without when one
 * is missing, so the commands need no such tests before calling. Apart from the direction
 * arithmetic, the functions act on those windows and the document and keep no state between calls.
 */
#include "commands/RCmdSteps.h"

#include <cmath>

#include "core/GPoint.h"
#include "core/RObAr.h"

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "views/RDrawContext.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RInput.h"

void vPostToMain(UINT nID)
{
    // Posted, not sent: the id is handled after the caller has returned, so a command may ask for
    // its own end from inside one of its methods.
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

void vSwitchOnShowFlag(int nFlag, void (CKapDoc::*pfnPass)(CDC*, CRDrawContext*, int, int))
{
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (pFrame == nullptr || pFrame->bShowFlag(nFlag))
        return;
    // The flag is set before the view and document are looked up, so it stays on even when nothing
    // can be drawn now.
    pFrame->vSetShowFlag(nFlag, 1);
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pActive == nullptr || pDoc == nullptr)
        return;
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    (pDoc->*pfnPass)(&dc, &context, 0, 0);
}

double dStepDirection(const CGPoint& a, const CGPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (std::fabs(dx) < 1e-4 && std::fabs(dy) < 1e-4)
        return 0.0;
    // From (0,0) to (0,-5) atan2 gives -90, which becomes 270.
    double d = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    if (d < 0.0)
        d += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360; it counts as 0.
    return d >= 360.0 ? 0.0 : d;
}

void vWaitMouseRelease()
{
    // A button state that never comes back up must not hang the program.
    constexpr DWORD nLongestWait = 5000;
    const DWORD nStart = GetTickCount();
    MSG msg;
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    while ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 && GetTickCount() - nStart < nLongestWait)
    {
        while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        {
        }
        Sleep(5);
    }
    // Takes what was queued during the last sleep.
    while (PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
    {
    }
}

void vUpdateCassettesOf(CKapDoc* pDoc, const CObArray& aObjects)
{
    constexpr WORD nTypeTruss = 4, nTypeBrace = 11;
    if (pDoc == nullptr)
        return;
    // A point selection names a truss once per picked end; it is asked
    // about its cassette once.
    CObArray aAsked;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        CObject* pObject = aObjects.GetAt(i);
        const WORD nType = nGetObjectTypeID(pObject);
        if ((nType != nTypeTruss && nType != nTypeBrace) || iFindInArray(aAsked, pObject) >= 0)
            continue;
        aAsked.Add(pObject);
        pDoc->vUpdateCassettesFor(pObject);
    }
}
