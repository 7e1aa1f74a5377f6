/*
 * Finds, refreshes, activates and messages the program's windows, with some mouse and cursor
 * functions beside them. Two walks carry the window work: vForEachDocument visits the documents of
 * the application's templates, and aGetDocFrames turns one document's views into a list of
 * distinct frames. The list-form and view refreshes act on that frame list, whereas the path
 * search and the broadcast use the document walk.
 */
#include "runtime/WindowHelpers.h"

#include "app/DpiScale.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GRect.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "designlink/TrussSelection.h"
#include "project/RCommon.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"

#include <algorithm>
#include <vector>

namespace windowhelpers
{
constexpr int nSwapButtonMetric = 23;

// The visitor returns true to go on and false to end the whole walk, not just the current
// template. The position is advanced before the visit.
template <class F> void vForEachDocument(F visit)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (POSITION posTemplate = pApp->GetFirstDocTemplatePosition(); posTemplate != nullptr;)
    {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;)
            if (!visit(pTemplate->GetNextDoc(posDoc)))
                return;
    }
}
}

void vFlushMouseInput()
{
    // GetAsyncKeyState reads the physical buttons, so with swapped buttons the main one is the
    // right. The loop waits until it is released, so that its button-up message can be in the
    // queue before the queue is emptied.
    const int nButton = nGetSystemMetricsDpi(windowhelpers::nSwapButtonMetric) != 0 ? VK_RBUTTON : VK_LBUTTON;
    while ((GetAsyncKeyState(nButton) & 0x8000) != 0)
    {
    }
    MSG msg;
    // The null window takes in every window of this thread; the message range covers client-area
    // mouse moves, buttons and wheels.
    while (PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_REMOVE))
    {
    }
}

// Takes and returns client coordinates. A point on or beyond the margin goes to the opposite edge,
// each axis by itself, so a corner can change both. In a window 200 wide with margin 10, x = 195
// becomes 10. Without a change the cursor is not moved.
POINT ptWrapCursor(int x, int y, CWnd* pWnd, int nMargin)
{
    POINT pt {x, y};
    if (pWnd == nullptr)
        return pt;
    CRect rc;
    pWnd->GetClientRect(&rc);
    rc.DeflateRect(nMargin, nMargin);
    POINT ptNew = pt;
    if (y <= rc.top)
        ptNew.y = rc.bottom;
    else if (y >= rc.bottom)
        ptNew.y = rc.top;
    if (x <= rc.left)
        ptNew.x = rc.right;
    else if (x >= rc.right)
        ptNew.x = rc.left;
    if (ptNew.x == pt.x && ptNew.y == pt.y)
        return pt;
    POINT ptScreen = ptNew;
    pWnd->ClientToScreen(&ptScreen);
    SetCursorPos(ptScreen.x, ptScreen.y);
    return ptNew;
}

bool bCursorInView(CGPoint& ptWorld)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return false;
    CClientDC dc(pView);
    // DPtoLP depends on the mapping that OnPrepareDC sets, so this must come before both
    // conversions.
    pView->OnPrepareDC(&dc);
    POINT pt {0, 0};
    GetCursorPos(&pt);
    pView->ScreenToClient(&pt);
    dc.DPtoLP(&pt);
    // The cursor goes from screen to client to logical to world coordinates, and the client
    // rectangle follows the same path, so both are compared in world space. ptWorld is set even
    // when the cursor lies outside, but stays untouched without an active view.
    ptWorld = pView->ptToWorld(pt);
    CRect rc;
    pView->GetClientRect(&rc);
    dc.DPtoLP(&rc);
    return pView->rcDeviceToWorld(rc).bIsInside(ptWorld);
}

bool bFindOpenDocument(LPCSTR lpszPath, bool bActivate)
{
    if (lpszPath == nullptr)
        return false;
    bool bFound = false;
    windowhelpers::vForEachDocument([&](CDocument* pDoc) {
        // Paths are compared as text, ignoring case only; another spelling of the same file does
        // not match.
        if (pDoc == nullptr || pDoc->GetPathName().CompareNoCase(lpszPath) != 0)
            return true;
        bFound = true;
        if (bActivate)
        {
            POSITION pos = pDoc->GetFirstViewPosition();
            if (CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr)
            {
                CWnd* pOwner = pView->GetOwner();
                CWnd* pWnd = pOwner != nullptr ? pOwner : pView->GetParent();
                if (pWnd != nullptr)
                    pWnd->BringWindowToTop();
            }
        }
        // Ends the walk at the first match.
        return false;
    });
    return bFound;
}

void vActivateFrameWindow(CWnd* pWnd, CWnd* pFrame)
{
    if (pWnd == nullptr || pFrame == nullptr)
        return;
    // pWnd only decides whether anything happens; the window brought forward is pFrame.
    if (CWnd::GetForegroundWindow() != pFrame)
        pFrame->SetForegroundWindow();
}

void vActivateWindowByClass(LPCSTR lpszClass, CWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    // When no window has the class, FromHandle gives null and the frame is left alone.
    vActivateFrameWindow(CWnd::FromHandle(FindWindow(lpszClass, nullptr)), pFrame);
}

void vBroadcastToViews(bool bPost, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    windowhelpers::vForEachDocument([&](CDocument* pDoc) {
        if (pDoc == nullptr)
            return true;
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        {
            CView* pView = pDoc->GetNextView(pos);
            if (pView == nullptr)
                continue;
            // A posted message is handled after this function may have returned, so anything
            // wParam or lParam points to must live on until then. A sent one is finished before
            // the next view is reached.
            if (bPost)
                pView->PostMessage(nMessage, wParam, lParam);
            else
                pView->SendMessage(nMessage, wParam, lParam);
        }
        return true;
    });
}

namespace windowhelpers
{
// Views that cache their model (the 3D view) rebuild it on this command.
constexpr UINT nRefreshViewCommand = 32987;
} // namespace windowhelpers

HCURSOR hGetHandCursor()
{
    CString strPath = KvWindowsProgramFolder().c_str();
    if (strPath.Right(1) != "\\")
        strPath += "\\";
    strPath += "winhlp32.exe";
    // Loaded as data, the module gives its resources without any of its code being run.
    HMODULE hModule = LoadLibraryEx(strPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (hModule == nullptr)
        return nullptr;
    HCURSOR hCopy = nullptr;
    // The loaded cursor belongs to the module, so it is copied before FreeLibrary; the copy is the
    // caller's to destroy. Null means the file or the cursor was not found.
    if (HCURSOR hCursor = LoadCursor(hModule, MAKEINTRESOURCE(106)))
        hCopy = (HCURSOR)CopyIcon((HICON)hCursor);
    FreeLibrary(hModule);
    return hCopy;
}

namespace
{
// A frame whose active document this is shows one of its views, so the
// views lead to every such frame.
std::vector<CFrameWnd*> aGetDocFrames(CKapDoc* pDoc)
{
    std::vector<CFrameWnd*> aFrames;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = pDoc->GetNextView(pos);
        CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        // Several views can share a frame, as in a split window; the search keeps it from being
        // listed and refreshed twice.
        if (pFrame != nullptr && pFrame->GetActiveDocument() == pDoc &&
            std::find(aFrames.begin(), aFrames.end(), pFrame) == aFrames.end())
            aFrames.push_back(pFrame);
    }
    return aFrames;
}

template <class F> void vForEachListForm(CKapDoc* pDoc, F fn)
{
    if (pDoc == nullptr)
        return;
    // Frames of another class, and child frames without a list form, are passed over.
    for (CFrameWnd* pFrame : aGetDocFrames(pDoc))
        if (auto* pChild = dynamic_cast<CKapChildFrame*>(pFrame))
            if (CRListForm* pList = pChild->pGetListForm())
                fn(*pList);
}
} // namespace

void vRefreshListViews(CKapDoc* pDoc) { vForEachListForm(pDoc, [pDoc](CRListForm& list) { list.vRefresh(pDoc); }); }

void vRefreshListStates(CKapDoc* pDoc) { vForEachListForm(pDoc, [](CRListForm& list) { list.vRefreshStates(); }); }

void vRefreshDocViews(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    for (CFrameWnd* pFrame : aGetDocFrames(pDoc)) {
        // Sent, not posted, so the view has handled the command before its frame is marked for
        // repainting.
        if (CView* pView = pFrame->GetActiveView())
            pView->SendMessage(WM_COMMAND, windowhelpers::nRefreshViewCommand);
        pFrame->Invalidate(TRUE);
    }
}

void vShowProjectWarning(CKapDoc* pDoc, int nSetting, UINT nStringId)
{
    // A non-zero setting suppresses the notice before its text is even loaded.
    if (pDoc == nullptr || pDoc->nGetCommonInt(nSetting) != 0)
        return;
    CString strText;
    strText.LoadString(nStringId);
    // A notice with a "%s" shows it filled with nothing, as it always has.
    vShowWarningOnce(pDoc, nSetting, strText, "", 64);
}
