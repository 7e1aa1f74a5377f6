// Frame windows, MDI frames and MDI child frames.
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxFrame_p.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxDragDrop.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/win32/ui/WinMenuBar.h"
#include "platform/win32/ui/WinResource.h"

#include <algorithm>

namespace kvframe {

CWnd* viewWnd(CView* pView) { return pView; }

// The active document window of an MDI frame; null for other frames.
CMDIChildWnd* activeMdiChild(CFrameWnd* pFrame)
{
    auto* pMdi = dynamic_cast<CMDIFrameWnd*>(pFrame);
    CMDIChildWnd* pChild = pMdi != nullptr ? pMdi->MDIGetActive() : nullptr;
    return pChild != nullptr && pChild->m_hWnd != nullptr ? pChild : nullptr;
}

// An edit field with the focus keeps the keys it edits with: characters,
// the cursor and deletion keys, and the clipboard and select-all chords.
// Function keys and the other shortcuts still reach the frame's table.
// The document-window keys of the desktop, after the program's own tables
// had their say: Ctrl+F4 closes the active window, Ctrl+F6 and Ctrl+Tab go
// to the next one, with Shift to the one before.
bool translateMdiKey(CMDIFrameWnd* pFrame, const MSG* pMsg)
{
    // Alt chords arrive as WM_SYSKEYDOWN, other keys as WM_KEYDOWN; characters and key releases
    // are not looked at.
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return false;
    // GetKeyState is negative while a key is down, so this lets through only keys pressed with
    // Ctrl and without Alt.
    if (::GetKeyState(VK_CONTROL) >= 0 || ::GetKeyState(VK_MENU) < 0)
        return false;
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    if (!pActive)
        return false;
    switch (pMsg->wParam) {
    case VK_F4:
        if (::GetKeyState(VK_SHIFT) < 0)
            return false;
        // Closing goes through the system command, the same way as the caption's close box, so the
        // child's OnClose can still ask about unsaved changes.
        pActive->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case VK_F6:
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0)
            pFrame->MDIPrev();
        else
            pFrame->MDINext();
        return true;
    }
    return false;
}

// Tells the PreTranslateMessage methods to keep a key away from the accelerator tables because the
// focused edit field needs it. With the focus in an edit field, Ctrl+C and a plain S stay there,
// while Ctrl+S and F5 go to the tables.
bool editTakesKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR)
        return false;
    HWND hFocus = ::GetFocus();
    // A control that answers DLGC_HASSETSEL has a text selection, which is how an edit field is
    // recognized without knowing its class.
    if (!hFocus || !(::SendMessage(hFocus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        return false;
    if (pMsg->message == WM_CHAR)
        return true;
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const UINT vk = UINT(pMsg->wParam);
    // The range covers F1 to F24; it is tested before the switch because the default case would
    // keep these keys when Ctrl is up.
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return false;
    switch (vk) {
    case VK_DELETE: case VK_BACK: case VK_HOME: case VK_END: case VK_LEFT: case VK_RIGHT:
    case VK_UP: case VK_DOWN: case VK_INSERT:
        return true;
    // These letters stay with the field whether Ctrl is down or not: plain they are typed, with
    // Ctrl they are select all, copy, paste, cut, undo and redo.
    case 'A': case 'C': case 'V': case 'X': case 'Z': case 'Y':
        return true;
    default:
        // Other keys are typed text unless Ctrl is down, in which case they are shortcuts for the
        // frame.
        return !bCtrl;
    }
}
CView* viewOf(CWnd* pWnd) { return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pWnd) : nullptr; }

LPCTSTR frameClass()
{
    // A system colour stands in for a brush as its index plus one, so that colour index 0 is not
    // mistaken for no brush.
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
}

// The text of a string-table entry up to its first '\n' (nPart 0) or the
// part after it (nPart 1).
CString stringPart(UINT nID, int nPart)
{
    // For the entry "Main\nReport\nFiles", part 0 is "Main" and part 1 is "Report". A missing
    // entry, or a missing second part, gives an empty string.
    CString str;
    if (!str.LoadString(nID))
        return CString();
    int n = str.Find('\n');
    if (nPart == 0)
        return n < 0 ? str : str.Left(n);
    if (n < 0)
        return CString();
    // The second part ends at the next line break, so further parts of the entry are left out.
    CString strRest = str.Mid(n + 1);
    int m = strRest.Find('\n');
    return m < 0 ? strRest : strRest.Left(m);
}

bool isView(CWnd* pWnd) { return viewOf(pWnd) != nullptr; }

// How far each cascaded child window sits below and right of the one before.
int captionStep(CWnd* pWnd)
{
    // Without a window the step is that of 96 dpi. It grows with the resolution: 24 pixels at 96
    // dpi, 36 at 144.
    UINT nDpi = pWnd && pWnd->m_hWnd ? pWnd->GetDpiForWindow() : 96;
    return 24 * int(nDpi ? nDpi : 96) / 96;
}

// A child frame that becomes active or inactive tells its active view.
void notifyFrameActivation(CView* pView, BOOL bActivate, CFrameWnd* pFrame)
{
    // The view hears of the frame first and of itself second; the focus moves last, once the view
    // knows that it is active.
    pView->OnActivateFrame(bActivate ? WA_ACTIVE : WA_INACTIVE, pFrame);
    pView->OnActivateView(bActivate, pView, pView);
    // A control inside the view that already has the focus keeps it.
    if (bActivate && pView->m_hWnd && ::GetFocus() != pView->m_hWnd && !::IsChild(pView->m_hWnd, ::GetFocus()))
        pView->SetFocus();
}

// Takes each visible bar's room from rc along its side, in order (the first
// is outermost); with bMove the bars go there.
void layoutBars(CRect& rc, const std::vector<CControlBar*>& bars, BOOL bStretch, bool bMove)
{
    // Each bar shrinks rc for the ones after it. With rc 800 by 600, a top bar 28 high, a bottom
    // bar 20 high and then a left bar 60 wide, the left bar gets (0, 28, 60, 580) and rc ends as
    // (60, 28, 800, 580).
    for (CControlBar* pBar : bars) {
        DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        // A bar without an alignment counts as horizontal and falls through to the last branch
        // below, at the top.
        bool bHorz = (dwAlign & CBRS_ORIENT_HORZ) || !dwAlign;
        // The length on offer is stored before CalcFixedLayout is asked for the size, and it is
        // stored on a mere query too.
        pBar->m_nMRUWidth = bHorz ? rc.Width() : rc.Height();
        CSize size = pBar->CalcFixedLayout(bStretch, bHorz);
        CRect rcBar;
        if (dwAlign & CBRS_ALIGN_BOTTOM) {
            rcBar.SetRect(rc.left, rc.bottom - size.cy, rc.right, rc.bottom);
            rc.bottom -= size.cy;
        } else if (dwAlign & CBRS_ALIGN_LEFT) {
            rcBar.SetRect(rc.left, rc.top, rc.left + size.cx, rc.bottom);
            rc.left += size.cx;
        } else if (dwAlign & CBRS_ALIGN_RIGHT) {
            rcBar.SetRect(rc.right - size.cx, rc.top, rc.right, rc.bottom);
            rc.right -= size.cx;
        } else {
            rcBar.SetRect(rc.left, rc.top, rc.right, rc.top + size.cy);
            rc.top += size.cy;
        }
        if (!bStretch) {
            // A bar that does not stretch keeps its own length.
            if (bHorz)
                rcBar.right = std::min(rcBar.right, rcBar.left + size.cx);
            else
                rcBar.bottom = std::min(rcBar.bottom, rcBar.top + size.cy);
        }
        if (bMove) {
            pBar->MoveWindow(&rcBar);
            pBar->RecalcBarLayout();
        }
    }
    // Bars that need more room than there is would turn rc inside out; it is closed to zero width
    // or height, so callers never pass on a negative size.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
}

CDocument* documentOf(CWnd* pWnd)
{
    CView* pView = viewOf(pWnd);
    return pView ? pView->GetDocument() : nullptr;
}

} // namespace kvframe

CMenu* KvMenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

// ---- CWnd members that need to know frames ---------------------------------------

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!GetSafeHwnd())
        return nullptr;
    // The search starts at the parent, so a frame never finds itself. Windows without a permanent
    // object, such as plain system windows, are stepped over.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (!GetSafeHwnd())
        return nullptr;
    // Starts with the window itself if it is a frame, then climbs from frame to frame. From a view
    // in a document window this passes the child frame and ends at the main frame.
    CFrameWnd* pFrame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? (CFrameWnd*)this : GetParentFrame();
    while (pFrame)
        if (CFrameWnd* pUp = pFrame->GetParentFrame())
            pFrame = pUp;
        else
            break;
    return pFrame;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

// The new menu shows only after DrawMenuBar, because the visible bar is a child window of the
// frame that OnUpdateMenuBar has to fill.
BOOL CWnd::SetMenu(CMenu* pMenu)
{
    if (!::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr))
        return FALSE;
    DrawMenuBar();
    return TRUE;
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
    if (IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(this)->OnUpdateMenuBar();
}

// ---- CFrameWnd -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_WM_MENUSELECT()
    ON_WM_EXITMENULOOP()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMsg)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Bars can outlive the frame; cutting the link keeps them from reaching into a deleted one.
    for (CControlBar* pBar : m_listControlBars)
        pBar->m_pDockSite = nullptr;
    // A borrowed table belongs to the document template, which other child frames share, so only a
    // table of the frame's own is destroyed.
    if (m_hAccelTable && !m_bAccelBorrowed)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a missing class name is filled in, so a class chosen by a derived frame stays.
    if (!cs.lpszClass)
        cs.lpszClass = kvframe::frameClass();
    // Top-level windows name the document before the program.
    if ((cs.style & FWS_ADDTOTITLE) && !(cs.style & WS_CHILD))
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenu(hInst, lpszMenuName);
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    // Only the left edge is tested. rectDefault has 0 as its right and bottom, so a width worked
    // out from it would be meaningless; all four values become the default together.
    bool bDefault = rect.left == CW_USEDEFAULT;
    int x = bDefault ? CW_USEDEFAULT : rect.left, y = bDefault ? CW_USEDEFAULT : rect.top;
    int cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left, cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, pContext)) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The one resource ID names the title string, the menu, the icon and the key table alike.
    m_nIDHelp = nIDResource;
    CString strTitle = kvframe::stringPart(nIDResource, 0);
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
    // A frame whose resources hold no menu passes null and is created without one; it is not an
    // error.
    LPCTSTR lpszMenu = ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_MENU) ? MAKEINTRESOURCE(nIDResource) : nullptr;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext))
        return FALSE;
    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)))
        SetIcon(hIcon, TRUE);
    // A table that was set before, for example by a derived class, is kept.
    if (!m_hAccelTable)
        LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // Without a context nobody else tells the views that they are complete.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

// Loads a table once only: with one already in place it returns FALSE and changes nothing.
// CMDIChildWnd::LoadFrame relies on this to keep a template's table.
BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAccelerators(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Must come before OnCreateClient, since an MDI frame reads the default menu there;
    // OnUpdateFrameMenu later returns to it.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // The menu bar is a window of the frame, so a child frame gets none.
    if (!(GetStyle() & WS_CHILD))
        OnUpdateMenuBar();
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    m_bCreatingClient = TRUE;
    // The client is created with no size; the layout below gives it its place, which is why
    // RecalcLayout comes after it. Returning -1 makes the creation of the whole frame fail.
    BOOL bClient = OnCreateClient(lpcs, pContext);
    m_bCreatingClient = FALSE;
    if (!bClient)
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Without a view class in the context the frame stays empty, and that counts as success.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // An object that is not a window cannot be a pane; it is deleted here because nobody else
    // knows of it.
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pView = static_cast<CWnd*>(pObject);
    // The view is created with the context, so that it joins its document.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) {
        // A view that failed deletes itself in PostNcDestroy, as views do;
        // one that never got a window is ours to delete.
        if (!pView->m_hWnd)
            delete pView;
        return nullptr;
    }
    return pView;
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

// Changes the active view and, with bNotify, tells both views. InitialUpdateFrame passes FALSE
// because its views have not had their initial update yet.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told, no view is active; code that asks GetActiveView from there gets
    // null and not a view on its way out.
    m_pViewActive = nullptr;
    if (bNotify && pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew) {
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
        // The focus goes with activation, unless the view keeps a child focused.
        CWnd* pWnd = kvframe::viewWnd(pViewNew);
        HWND hFocus = ::GetFocus();
        if (pWnd->m_hWnd && hFocus != pWnd->m_hWnd && !::IsChild(pWnd->m_hWnd, hFocus))
            pWnd->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return kvframe::documentOf(kvframe::viewWnd(GetActiveView()));
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

CWnd* CFrameWnd::GetParentFrameOrSelf() { return this; }

// The view of a simple frame and the client area of an MDI frame carry the same ID, so the layout
// code fits either into the room left over.
HWND CFrameWnd::GetPaneWindow() { return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // A frame made for a view has that view active from the start.
    if (!GetActiveView()) {
        CWnd* pPane = CWnd::FromHandlePermanent(GetPaneWindow());
        if (pPane && kvframe::isView(pPane))
            SetActiveView(kvframe::viewOf(pPane), FALSE);
    }
    // The views are updated before the frame is shown and before the active one is told, so that
    // neither happens to a view without content.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        // The program's start-up show state applies to the main window only; other frames let
        // ActivateFrame choose.
        ActivateFrame(AfxGetApp() && AfxGetMainWnd() == this ? AfxGetApp()->m_nCmdShow : -1);
        if (CView* pView = GetActiveView())
            pView->OnActivateView(TRUE, pView, pView);
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With -1 a hidden frame is shown and a minimized one restored. A frame already visible at
    // normal or full size keeps -1, so it is neither shown again nor raised.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc)
        UpdateFrameTitleForDocument(pDoc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (!(GetStyle() & FWS_ADDTOTITLE) || !lpszDocName || !*lpszDocName) {
        strText = m_strTitle;
    } else {
        CString strDoc = lpszDocName;
        // Only a number above 0 is shown: document "Report" in window 2 becomes "Report:2".
        if (m_nWindow > 0) {
            CString strNumber;
            strNumber.Format(":%d", m_nWindow);
            strDoc += strNumber;
        }
        // Windows name the program first; documents inside a frame first.
        // A frame without a name of its own shows the document's alone.
        if (m_strTitle.IsEmpty())
            strText = strDoc;
        else if (GetStyle() & FWS_PREFIXTITLE)
            strText = strDoc + " - " + m_strTitle;
        else
            strText = m_strTitle.IsEmpty() ? strDoc : m_strTitle + " - " + strDoc;
    }
    CString strOld;
    GetWindowText(strOld);
    // This runs at every idle update through OnUpdateFrameTitle, so the caption is set only when
    // it really differs.
    if (strOld != strText)
        SetWindowText(strText);
}

// Entering preview hides the frame's bars and switches off its keys; leaving restores both from
// what was noted on entry. The two calls should get the same pState, which carries the menu and
// the key table between them.
void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (bPreview) {
        // The preview keeps the status bar and its own bar; the other bars
        // and the keys step aside until it ends. The menu stays: a frame
        // that wants a preview menu sets it.
        m_hWndPreviewHidden.clear();
        for (CControlBar* pBar : m_listControlBars) {
            UINT nID = pBar->m_hWnd ? UINT(pBar->GetDlgCtrlID()) : 0;
            if (!pBar->m_hWnd || pBar->IsDockBar() || !pBar->IsVisible() || nID == AFX_IDW_STATUS_BAR ||
                nID == AFX_IDW_PREVIEW_BAR)
                continue;
            // Only bars visible at this moment are noted, so a bar the user had hidden stays
            // hidden when the preview ends.
            m_hWndPreviewHidden.push_back(pBar->m_hWnd);
            pBar->ShowWindow(SW_HIDE);
        }
        if (pState) {
            pState->hMenu = ::GetMenu(m_hWnd);
            pState->hAccelTable = m_hAccelTable;
            pState->dwStates = DWORD(m_hWndPreviewHidden.size());
            // From now on OnClose calls this function first and closes the frame only if it
            // agrees.
            m_lpfnCloseProc = pState->lpfnCloseProc;
        }
        // With no table of its own, PreTranslateMessage finds no accelerator to translate.
        m_hAccelTable = nullptr;
    } else {
        // A bar may have been destroyed during the preview, so each handle is checked before use.
        for (HWND h : m_hWndPreviewHidden)
            if (::IsWindow(h))
                ::ShowWindow(h, SW_SHOWNA);
        m_hWndPreviewHidden.clear();
        if (pState)
            m_hAccelTable = pState->hAccelTable;
        m_lpfnCloseProc = nullptr;
        // The document's menu comes back as on any activation.
        if (!(GetStyle() & WS_CHILD))
            OnUpdateFrameMenu(pState ? pState->hMenu : nullptr);
    }
    RecalcLayout();
}

// ---- layout ------------------------------------------------------------------------------

std::vector<CControlBar*> CFrameWnd::GetDockedBars() const
{
    // Bars on the frame itself; those in a dock bar go with it.
    std::vector<CControlBar*> bars;
    // The bars keep the order in which they were added, and layoutBars makes the first one
    // outermost. A bar inside a dock bar has another parent and is skipped.
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd && pBar->IsVisible() && !pBar->IsFloating() && ::GetParent(pBar->m_hWnd) == m_hWnd)
            bars.push_back(pBar);
    return bars;
}

int CFrameWnd::GetMenuBarHeight(int cx) const
{
    // The bar's own visible style is read, not whether it can be seen on screen, so the height is
    // also right while the frame itself is still hidden.
    if (!m_pMenuBarWnd || !m_pMenuBarWnd->m_hWnd || !(m_pMenuBarWnd->GetStyle() & WS_VISIBLE))
        return 0;
    return KvMenuBarHeight(m_pMenuBarWnd->m_hWnd, cx);
}

// Works out the pane's place as RecalcLayout would, without moving a window.
void CFrameWnd::GetPaneRect(LPRECT lpRect)
{
    CRect rc;
    GetClientRect(&rc);
    rc.top += GetMenuBarHeight(rc.Width());
    kvframe::layoutBars(rc, GetDockedBars(), TRUE, false);
    *lpRect = rc;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving bars and panes sends size messages; a call that comes back here while the layout runs
    // returns at once.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    // Any layout settles a delayed one, so the next idle update does not repeat it.
    m_bDelayedLayout = FALSE;
    CRect rc;
    GetClientRect(&rc);
    // The menu bar takes the top first, above every other bar. Its height depends on the width,
    // since a narrow frame may need more than one row.
    if (int cy = GetMenuBarHeight(rc.Width())) {
        m_pMenuBarWnd->MoveWindow(rc.left, rc.top, rc.Width(), cy);
        rc.top += cy;
    }
    kvframe::layoutBars(rc, GetDockedBars(), TRUE, true);
    // The pane gets whatever the bars have left, which may be nothing.
    if (HWND hPane = GetPaneWindow())
        ::MoveWindow(hPane, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    m_bInRecalcLayout = FALSE;
}

// Lays out the bars among the children whose IDs lie between nIDFirst and nIDLast, then gives the
// rest to the window nIDLeftOver. Unlike RecalcLayout it works for any window and finds the bars
// by walking the children in Z order.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    CRect rc;
    if (lpRectClient)
        rc = *lpRectClient;
    else
        GetClientRect(&rc);
    std::vector<CControlBar*> bars;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        UINT nID = UINT(::GetDlgCtrlID(h));
        auto* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
        if (pBar && nID >= nIDFirst && nID <= nIDLast && pBar->IsVisible())
            bars.push_back(pBar);
    }
    bool bQuery = (nFlag & reposQuery) != 0;
    kvframe::layoutBars(rc, bars, bStretch, !bQuery);
    // A query moves nothing and only returns the room left in lpRectParam.
    if (bQuery) {
        if (lpRectParam)
            *lpRectParam = rc;
        return;
    }
    // Here lpRectParam is not a place but four margins: a left of 2 moves the left edge in by 2, a
    // right of 2 moves the right edge in by 2.
    if (nFlag & reposExtra && lpRectParam) {
        rc.left += lpRectParam->left;
        rc.top += lpRectParam->top;
        rc.right -= lpRectParam->right;
        rc.bottom -= lpRectParam->bottom;
    }
    // Without nIDLeftOver no window takes the rest; the bars have been placed all the same.
    if (!(nFlag & reposNoPosLeftOver))
        if (HWND hLeftOver = nIDLeftOver ? ::GetDlgItem(m_hWnd, int(nIDLeftOver)) : nullptr)
            ::MoveWindow(hLeftOver, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

// Only notes the need; OnIdleUpdateCmdUI does the layout, so several changes in a row cost one.
void CFrameWnd::DelayRecalcLayout(BOOL) { m_bDelayedLayout = TRUE; }

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimized frame has no client area worth sharing out; the layout follows when it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---- control bars ------------------------------------------------------------------------

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Adding a bar twice has no effect. The list holds pointers only, and its order decides which
    // bar lies outermost.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    auto it = std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar);
    if (it != m_listControlBars.end())
        m_listControlBars.erase(it);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    // Bars without a window have no ID to compare, so they are not found until they are created.
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd && UINT(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // A bar may be docked in another frame than the one called, such as a floating one; the frame
    // that holds it has to be laid out again.
    CFrameWnd* pSite = pBar->GetDockingFrame();
    if (!pSite)
        pSite = this;
    if (pBar->m_pDockBar) {
        pBar->m_pDockBar->Invalidate();
        pSite->DelayRecalcLayout();
    }
    if (bDelay)
        pSite->DelayRecalcLayout();
    else
        pSite->RecalcLayout();
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    static const struct
    {
        UINT nID;
        DWORD dwStyle;
    } s_sides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                   {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
                   {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                   {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT}};
    for (const auto& side : s_sides) {
        // A side that already has its dock bar is passed over, so further calls only add sides.
        if (!(dwDockStyle & side.dwStyle & CBRS_ALIGN_ANY) || GetControlBar(side.nID))
            continue;
        auto* pDock = new CDockBar(FALSE);
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.dwStyle, side.nID)) {
            delete pDock;
            AfxThrowResourceException();
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (!pBar)
        return;
    CDockBar* pDock = nullptr;
    if (nDockBarID) {
        // An ID that belongs to some other kind of bar counts as not found, and the bar then stays
        // where it is.
        pDock = static_cast<CDockBar*>(GetControlBar(nDockBarID));
        if (pDock && !pDock->IsDockBar())
            pDock = nullptr;
    } else {
        // The first side, in the order top, bottom, left, right, that both
        // the bar and the frame allow.
        static const UINT s_ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                     AFX_IDW_DOCKBAR_RIGHT};
        static const DWORD s_align[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
        // A side counts only if the bar's style allows it and EnableDocking has made a dock bar
        // there. For a bar allowed at the top and left in a frame with only a left dock bar, the
        // loop ends at the left one.
        for (int i = 0; i < 4 && !pDock; ++i) {
            if (!(pBar->m_dwDockStyle & s_align[i]))
                continue;
            CControlBar* p = GetControlBar(s_ids[i]);
            if (p && p->IsDockBar())
                pDock = static_cast<CDockBar*>(p);
        }
    }
    if (pDock)
        DockControlBar(pBar, pDock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (!pBar || !pDockBar)
        return;
    pDockBar->DockControlBar(pBar, lpRect);
    // The bar takes room in its new place and may free some in the old one, so the whole frame is
    // laid out again.
    RecalcLayout();
}

// Puts the bar into a floating frame at the given point. A dock bar itself cannot float this way.
void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pBar || !pBar->m_hWnd || pBar->IsDockBar())
        return;
    CMiniDockFrameWnd* pFloat = nullptr;
    if (pBar->m_pDockBar && pBar->m_pDockBar->m_bFloating) {
        // Already floating: its frame moves.
        pFloat = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pBar->m_pDockBar->GetParent());
    } else {
        pFloat = CreateFloatingFrame(dwStyle);
        if (!pFloat)
            return;
        // The new frame holds the bar in a dock bar of its own, so moving a bar between docked and
        // floating is the same step either way.
        pFloat->m_wndDockBar.DockControlBar(pBar, nullptr);
    }
    if (!pFloat)
        return;
    pFloat->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFloat->RecalcLayout();
    // The frame follows its bar: for a hidden bar it stays hidden, so no empty frame appears.
    pFloat->ShowWindow(pBar->IsVisible() ? SW_SHOWNA : SW_HIDE);
    // The bar has left its room in this frame, so the remaining bars and the pane close the gap.
    RecalcLayout();
}

// Makes a floating frame and adds it to m_listFloating. Both ways of failing throw a resource
// exception, and a frame that was only half made is removed first.
CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    // A program can name its own class; it must derive from CMiniDockFrameWnd, or the object is
    // deleted and the exception thrown.
    CRuntimeClass* pClass = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* pObject = pClass->CreateObject();
    auto* pFloat = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pObject);
    if (!pFloat) {
        delete pObject;
        AfxThrowResourceException();
    }
    if (!pFloat->Create(this, dwStyle)) {
        if (pFloat->m_hWnd)
            pFloat->DestroyWindow();
        else
            delete pFloat;
        AfxThrowResourceException();
    }
    m_listFloating.push_back(pFloat);
    pFloat->m_hWndOwnerFrame = m_hWnd;
    return pFloat;
}

std::vector<CMiniDockFrameWnd*> CFrameWnd::GetFloatingFrames() const
{
    // Returns a copy of the list, so callers may destroy frames while they walk it, as
    // SetDockState does.
    std::vector<CMiniDockFrameWnd*> frames;
    for (CMiniDockFrameWnd* p : m_listFloating)
        if (p->m_hWnd)
            frames.push_back(p);
    return frames;
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    // Bars first, then the dock bars that hold them, the floating ones last.
    auto add = [&state](CControlBar* pBar) {
        auto* pInfo = new CControlBarInfo;
        pBar->GetBarInfo(pInfo);
        state.m_arrBarInfo.Add(pInfo);
    };
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd && !pBar->IsDockBar())
            add(pBar);
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd && pBar->IsDockBar())
            add(pBar);
    // Floating frames that hold no bar are not saved; they would come back empty.
    for (CMiniDockFrameWnd* pFloat : GetFloatingFrames())
        if (pFloat->m_wndDockBar.GetDockedCount() > 0)
            add(&pFloat->m_wndDockBar);
}

// Works in two passes: the first finds or makes the bar for every record, the second applies the
// records. When SetBarInfo runs, every record in the state therefore has its final m_pBar. The
// state is const, but its records are written to.
void CFrameWnd::SetDockState(const CDockState& state)
{
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        pInfo->m_pBar = nullptr;
        // Only the dock bar of a floating frame has both marks. Its old frame is not looked for; a
        // new one is made at the saved position.
        if (pInfo->m_bFloating && pInfo->m_bDockBar) {
            CMiniDockFrameWnd* pFloat = CreateFloatingFrame(pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            pFloat->SetWindowPos(nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            pInfo->m_pBar = &pFloat->m_wndDockBar;
        } else {
            // Null when the program no longer has a bar with this ID; such records are skipped in
            // both passes.
            pInfo->m_pBar = GetControlBar(pInfo->m_nBarID);
        }
        if (pInfo->m_pBar)
            pInfo->m_pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
    }
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (pInfo->m_pBar)
            pInfo->m_pBar->SetBarInfo(pInfo, this);
    }
    // Floating frames show what they hold; emptied ones go.
    for (CMiniDockFrameWnd* pFloat : GetFloatingFrames()) {
        if (pFloat->m_wndDockBar.GetDockedCount() == 0) {
            pFloat->DestroyWindow();
            continue;
        }
        pFloat->RecalcLayout();
        pFloat->ShowWindow(pFloat->m_wndDockBar.GetDockedVisibleCount() > 0 ? SW_SHOWNA : SW_HIDE);
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

// ---- status line --------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)); }

// Sends message ID 0 with the text, so OnCommand sees no prompt to clear and leaves the program's
// own text in the status line.
void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID, 0); }

// A command's string holds the prompt before the line break and the tool tip after it; only the
// prompt is wanted here.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const { rMessage = kvframe::stringPart(nID, 0); }

// A text in lParam wins over the string ID in wParam; with neither the line is cleared. The answer
// is the ID shown before, which is remembered even when the frame has no status bar.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = UINT(wParam);
    CWnd* pBar = GetMessageBar();
    if (!pBar)
        return nIDLast;
    CString strMessage;
    if (lParam)
        strMessage = (LPCTSTR)lParam;
    else if (wParam)
        GetMessageString(UINT(wParam), strMessage);
    pBar->SetWindowText(strMessage);
    return nIDLast;
}

// Runs when the program is idle and catches up with whatever changed since: a delayed layout, a
// changed menu, a new document title. Each step returns early when there is nothing to do, as it
// runs often.
void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_bDelayedLayout)
        RecalcLayout();
    if (!(GetStyle() & WS_CHILD))
        OnUpdateMenuBar();
    if (GetStyle() & FWS_ADDTOTITLE)
        OnUpdateFrameTitle(TRUE);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMsg(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    return 0;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU)
{
    // The status line shows the prompt of the command under the pointer.
    if (nFlags == 0xFFFF || (nFlags & (MF_POPUP | MF_SEPARATOR)) || nItemID == 0)
        SetMessageText(UINT(AFX_IDS_IDLEMESSAGE));
    else
        SetMessageText(nItemID);
}

void CFrameWnd::OnExitMenuLoop(BOOL) { SetMessageText(UINT(AFX_IDS_IDLEMESSAGE)); }

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
        // Without such a bar the next handler in the route gets its turn, and the menu item is not
        // claimed here.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible());
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (!pBar)
        return FALSE;
    // The command is a switch: a visible bar is hidden and a hidden one shown, with the layout
    // done at once. The FALSE above lets the command go on to other handlers.
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    // The low bit of GetKeyState tells whether a lock key is switched on, not whether it is held
    // down.
    pCmdUI->Enable((::GetKeyState(nVK) & 1) != 0);
}

// ---- menus, routing and messages -----------------------------------------------------------

void CFrameWnd::SetMenuBar(HMENU hMenu)
{
    // A child window has no menu; its handle slot means something else, so it must not be set.
    if (GetStyle() & WS_CHILD)
        return;
    ::SetMenu(m_hWnd, hMenu);
    OnUpdateMenuBar();
}

BOOL CFrameWnd::SetMenuBarState(DWORD nState)
{
    if (nState != AFX_MBS_VISIBLE && nState != AFX_MBS_HIDDEN)
        return FALSE;
    if (nState == m_nMenuBarState)
        return TRUE;
    m_nMenuBarState = nState;
    // With a bar window it is shown or hidden directly, and shown only if it has a menu. Without
    // one, OnUpdateMenuBar makes it, if there is a menu, and reads the new state.
    if (m_pMenuBarWnd) {
        m_pMenuBarWnd->ShowWindow(nState == AFX_MBS_VISIBLE && m_hMenuBar ? SW_SHOWNA : SW_HIDE);
        RecalcLayout();
    } else {
        OnUpdateMenuBar();
    }
    return TRUE;
}

// Brings the bar window in line with the frame's current menu. The window is made the first time a
// menu is there and then kept; with no menu later on it is emptied and hidden.
void CFrameWnd::OnUpdateMenuBar()
{
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (!m_pMenuBarWnd && !hMenu)
        return;
    if (!m_pMenuBarWnd) {
        HWND hBar = KvCreateMenuBar(m_hWnd, AFX_IDW_MENUBAR);
        if (!hBar)
            return;
        m_pMenuBarWnd = CWnd::FromHandle(hBar);
    }
    // The same handle can hold altered items, so both the handle and the contents are compared.
    // With neither changed the call ends early, which keeps the idle updates cheap.
    bool bChanged = hMenu != m_hMenuBar || KvMenuBarChanged(m_pMenuBarWnd->m_hWnd);
    m_hMenuBar = hMenu;
    if (!bChanged)
        return;
    KvSetMenuBarMenu(m_pMenuBarWnd->m_hWnd, hMenu);
    m_pMenuBarWnd->ShowWindow(hMenu && m_nMenuBarState == AFX_MBS_VISIBLE ? SW_SHOWNA : SW_HIDE);
    // Showing, hiding or refilling the bar can change its height, and the room below it with that.
    RecalcLayout();
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Without another menu the frame goes back to the one it was created with.
    HMENU hWanted = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (!(GetStyle() & WS_CHILD) && hWanted != ::GetMenu(m_hWnd))
        ::SetMenu(m_hWnd, hWanted);
    OnUpdateMenuBar();
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The system menu is left alone, and with m_bAutoMenuEnable off the program sets the state of
    // its items itself.
    if (bSysMenu || !pPopupMenu || !m_bAutoMenuEnable)
        return;
    KvUpdateMenuItems(pPopupMenu, this, TRUE);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it its document) first, then the frame,
    // then the application.
    if (CWnd* pView = kvframe::viewWnd(GetActiveView()); pView && pView != this)
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // CMDIFrameWnd::OnCmdMsg switches this off in a child for a while, so that the application is
    // not asked before the main frame.
    if (m_bRouteToApp)
        if (CWinApp* pApp = AfxGetApp())
            if (pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Leaving a menu or a button clears its prompt from the status line.
    if (!lParam && m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    // A control's notification has its window in lParam; only commands from menus and keys, where
    // it is 0, clear the prompt above.
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Keys an edit field needs skip the table but still go on to the base class.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && !kvframe::editTakesKey(pMsg)) {
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel && ::TranslateAccelerator(m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

CDocument* CFrameWnd::KvOwnDocument()
{
    // The main window of a program with document windows shows no document
    // of its own, whichever child is active: closing it concerns them all.
    if (IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    return CFrameWnd::GetActiveDocument();
}

void CFrameWnd::OnClose()
{
    // During a preview, closing the window ends the preview first.
    if (m_lpfnCloseProc && !m_lpfnCloseProc(this))
        return;
    // The document decides for its last frame; the main window asks every
    // document and closes them all before it goes.
    CDocument* pDocument = KvOwnDocument();
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    // A main window with a document of its own had its answer from CanCloseFrame above; without
    // one, every document is asked here, and a single refusal keeps the window.
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pDocument && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have taken the main window along.
        if (!pApp->m_pMainWnd || !m_hWnd)
            return;
        // CloseAllDocuments has dealt with the document, so the pointer must not be used below.
        pDocument = nullptr;
    }
    if (pDocument && pDocument->m_bAutoDelete) {
        // The document's last frame closes the document, which takes the
        // frame along; a document that refuses to close keeps its frame.
        bool bOtherFrame = false;
        // Several views may share this frame, as in a split window, so the test compares the
        // frames of the views and not their number.
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos && !bOtherFrame) {
            CView* pView = pDocument->GetNextView(pos);
            CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
            bOtherFrame = pFrame && pFrame != this;
        }
        if (!bOtherFrame) {
            // Closing the document also destroys this frame, so nothing of it may be touched
            // afterwards.
            pDocument->OnCloseDocument();
            return;
        }
        // Other frames still show the document: it is told that this one goes, and only this
        // window closes.
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    // The end of the session asks what closing the main window asks, and
    // closes nothing yet: another program may still refuse.
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (!pApp || pApp->m_pMainWnd != this)
        return;
    // Everything was asked before; the documents close without a word. The
    // process is not ended by the session here: the main window goes, and
    // the program leaves its loop and exits as it always does.
    pApp->CloseAllDocuments(TRUE);
    if (m_hWnd)
        DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow() { return CWnd::DestroyWindow(); }

void CFrameWnd::OnDestroy()
{
    // Floating bars go with the frame they belong to.
    std::vector<CMiniDockFrameWnd*> floating = m_listFloating;
    // The member is emptied first and the loop runs over the copy, so nothing called while the
    // frames are destroyed can change the list under it.
    m_listFloating.clear();
    for (CMiniDockFrameWnd* pFloat : floating)
        if (pFloat->m_hWnd)
            pFloat->DestroyWindow();
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this) {
        // OnClose looks at this pointer to learn that the main window has gone. Ending the message
        // loop belongs to the main window alone.
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    CWnd::OnDestroy();
}

// After DestroyWindow returns the object is gone, so callers may use only what they copied before.
// A frame must come from new; one on the stack or inside another object must override this.
void CFrameWnd::PostNcDestroy()
{

    // Frames are made on the heap by their templates and go with their window.
    delete this;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame itself has no use for the focus, so the view gets it; otherwise keys would end
    // nowhere once the frame is activated.
    if (CWnd* pView = kvframe::viewWnd(GetActiveView()); pView && pView->m_hWnd)
        pView->SetFocus();
    else if (CMDIChildWnd* pChild = kvframe::activeMdiChild(this))
        // The desktop's frame procedure hands the focus through the client
        // area to the active document window, which gives it to its view.
        pChild->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    // The files dropped onto a frame are opened as documents.
    ActivateFrame();
    // The count is fixed before the loop. Each path is read into a cleared buffer, and the drop
    // handle is released only after the last one.
    UINT n = ::DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < n && pApp; ++i) {
        char szPath[MAX_PATH * 2] = {};
        ::DragQueryFile(hDropInfo, i, szPath, sizeof szPath);
        pApp->OpenDocumentFile(szPath);
    }
    ::DragFinish(hDropInfo);
}

// ---- the MDI client ------------------------------------------------------------------------

namespace kvframe {

// The area of an MDI frame that holds the child frames: it keeps a
// maximized child filling it and hands activation clicks to the frame.
class CKvMDIClient : public CWnd
{
public:
    // Set before the window is created, since size messages arrive from then on; the message
    // handlers do nothing without it.
    CMDIFrameWnd* m_pFrame = nullptr;
    // Where the next child made with a default position goes; CMDIChildWnd::Create reads it and
    // moves it on.
    CPoint m_ptNextCascade{0, 0};
    void PostNcDestroy() override { delete this; }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // What a child's caption buttons ask of the client, as on the desktop.
    afx_msg LRESULT OnMDIMaximize(WPARAM wParam, LPARAM);
    afx_msg LRESULT OnMDIRestore(WPARAM wParam, LPARAM);
    afx_msg LRESULT OnMDIActivate(WPARAM wParam, LPARAM);
    // Null for a handle that is no document window, in which case the message is ignored.
    CMDIChildWnd* childOf(WPARAM wParam)
    {
        return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent((HWND)wParam));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKvMDIClient, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_MDIMAXIMIZE, OnMDIMaximize)
    ON_MESSAGE(WM_MDIRESTORE, OnMDIRestore)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
END_MESSAGE_MAP()

LRESULT CKvMDIClient::OnMDIMaximize(WPARAM wParam, LPARAM)
{
    if (CMDIChildWnd* pChild = childOf(wParam))
        pChild->MDIMaximize();
    return 0;
}

LRESULT CKvMDIClient::OnMDIRestore(WPARAM wParam, LPARAM)
{
    if (CMDIChildWnd* pChild = childOf(wParam))
        pChild->MDIRestore();
    return 0;
}

LRESULT CKvMDIClient::OnMDIActivate(WPARAM wParam, LPARAM)
{
    if (CMDIChildWnd* pChild = childOf(wParam); pChild && m_pFrame)
        m_pFrame->MDIActivate(pChild);
    return 0;
}

void CKvMDIClient::OnSize(UINT, int cx, int cy)
{
    if (!m_pFrame)
        return;
    // Other children keep their place when the client changes size; a maximized one has to be
    // fitted by hand each time.
    for (CMDIChildWnd* pChild : m_pFrame->GetChildFrames())
        if (pChild->IsMaximized())
            pChild->MoveWindow(0, 0, cx, cy);
}

// A maximised active child shows its buttons in the frame's menu bar.
void updateChildButtons(CMDIFrameWnd* pFrame)
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = pFrame->MDIGetActive(&bMaximized);
    // Null for the child removes the buttons, both when no child is active and when the active one
    // is not maximized.
    if (HWND hBar = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_MENUBAR))
        KvSetMenuBarChildButtons(hBar, pActive && bMaximized ? pActive->m_hWnd : nullptr);
}

CKvMDIClient* mdiClientOf(HWND hClient)
{
    CWnd* p = CWnd::FromHandlePermanent(hClient);
    return dynamic_cast<CKvMDIClient*>(p);
}

} // namespace kvframe

// ---- CMDIFrameWnd -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
    ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 0xFF, OnWindowListCmd)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The frame's own menu is the one shown while no child is active.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // OnCreate has stored the default menu just before this call. The context is not used: views
    // belong to the child frames.
    CMenu* pMenu = m_hMenuDefault ? CMenu::FromHandle(m_hMenuDefault) : nullptr;
    return CreateClient(lpcs, pMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    auto* pClient = new kvframe::CKvMDIClient;
    pClient->m_pFrame = this;
    // The system's class name, by which the windows in it know they are
    // document windows with a frame of their own.
    static const char* const s_pszClass = "MDICLIENT";
    WNDCLASS wc{};
    // The class is registered once per process; a second MDI frame finds it already there.
    if (!::GetClassInfo(AfxGetInstanceHandle(), s_pszClass, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        wc.lpszClassName = s_pszClass;
        AfxRegisterClass(&wc);
    }
    LPCTSTR lpszClass = s_pszClass;
    // The pane ID makes RecalcLayout fit the client to the room left by the bars, so it can start
    // with no size.
    if (!pClient->CreateEx(0, lpszClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                           m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST)) {
        delete pClient;
        return FALSE;
    }
    m_hWndMDIClient = pClient->m_hWnd;
    return TRUE;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_hWndMDIClient)
        return children;
    // The children come in Z order, topmost first, and hidden ones are included. Tiling,
    // cascading, stepping and the window list all build on this order.
    for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            children.push_back(static_cast<CMDIChildWnd*>(p));
    }
    return children;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    CMDIChildWnd* pActive = m_pActiveChild;
    // A child whose window is already gone counts as no active child.
    if (pActive && !pActive->m_hWnd)
        pActive = nullptr;
    if (pbMaximized)
        *pbMaximized = pActive && pActive->IsMaximized();
    return pActive;
}

// Makes a child active, or none when given null, and tells the old and the new one in that order.
// A child of another frame is ignored, and for the child already active it only raises the window.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    auto* pNew = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    if (pNew && (!pNew->m_hWnd || ::GetParent(pNew->m_hWnd) != m_hWndMDIClient))
        return;
    CMDIChildWnd* pOld = MDIGetActive();
    if (pNew == pOld) {
        if (pNew)
            pNew->BringWindowToTop();
        return;
    }
    // Read while the old child is still active; the new one is maximized to match further down.
    BOOL bMaximized = pOld && pOld->IsMaximized();
    // Set before any message is sent, so handlers that ask MDIGetActive already see the new child.
    m_pActiveChild = pNew;
    HWND hOld = pOld ? pOld->m_hWnd : nullptr, hNew = pNew ? pNew->m_hWnd : nullptr;
    if (pOld) {
        pOld->SendMessage(WM_NCACTIVATE, FALSE, 0);
        pOld->SendMessage(WM_MDIACTIVATE, (WPARAM)hOld, (LPARAM)hNew);
    }
    if (pNew) {
        // A maximized child hands its state on, as the user expects.
        if (bMaximized && !pNew->IsMaximized())
            pNew->MDIMaximize();
        pNew->BringWindowToTop();
        pNew->SendMessage(WM_NCACTIVATE, TRUE, 0);
        pNew->SendMessage(WM_MDIACTIVATE, (WPARAM)hOld, (LPARAM)hNew);
    }
    // The menu and the caption follow the active child, so both are renewed after the switch, also
    // when no child is left.
    OnUpdateFrameMenu();
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::MDINext() { MDIStep(1); }

void CMDIFrameWnd::MDIPrev() { MDIStep(-1); }

void CMDIFrameWnd::MDIStep(int nDelta)
{
    // As on the desktop: the next window is the one under the active one,
    // which then goes to the bottom of the pile; the previous window is the
    // one at the bottom. Next and previous so undo each other.
    std::vector<CMDIChildWnd*> children = GetChildFrames();
    CMDIChildWnd* pActive = MDIGetActive();
    // Hidden children are no stops on the way round, but the active one always stays in the list,
    // so its place can be found.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [pActive](CMDIChildWnd* p) { return p != pActive && !p->IsWindowVisible(); }),
                   children.end());
    if (children.size() < 2)
        return;
    auto it = std::find(children.begin(), children.end(), pActive);
    if (nDelta < 0) {
        // With A, B, C from the top and A active, Next raises B and sends A down, giving B, C, A;
        // Previous then takes the bottom one, A, and restores A, B, C. If the active child is
        // itself at the bottom, the one above it is taken.
        MDIActivate(children.back() != pActive ? children.back() : children[children.size() - 2]);
        return;
    }
    CMDIChildWnd* pNext = it == children.end() || it + 1 == children.end() ? children.front() : *(it + 1);
    MDIActivate(pNext);
    // Activating the next child may run program code that destroys windows, hence the check for a
    // window before this one goes to the bottom.
    if (pActive && pActive != pNext && pActive->m_hWnd)
        ::SetWindowPos(pActive->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pWnd))
        pChild->MDIMaximize();
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (auto* pChild = dynamic_cast<CMDIChildWnd*>(pWnd))
        pChild->MDIRestore();
}

void CMDIFrameWnd::MDICascade()
{
    CRect rcClient;
    ::GetClientRect(m_hWndMDIClient, &rcClient);
    std::vector<CMDIChildWnd*> children = GetChildFrames();
    // The active child ends on top, so it is placed last.
    std::reverse(children.begin(), children.end());
    int nStep = kvframe::captionStep(this);
    int cx = rcClient.Width() * 3 / 4, cy = rcClient.Height() * 3 / 4;
    int n = 0;
    for (CMDIChildWnd* pChild : children) {
        if (pChild->IsIconic() || !pChild->IsWindowVisible())
            continue;
        pChild->MDIRestore();
        // The offsets wrap so that each window stays inside the client. With a client 800 wide,
        // windows are 600 wide and 200 remain: at a step of 24 the tenth window, n being 9, starts
        // at 216 % 200 = 16. The max keeps a tiny client from dividing by zero.
        int x = (n * nStep) % std::max(1, rcClient.Width() - cx), y = (n * nStep) % std::max(1, rcClient.Height() - cy);
        pChild->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        ++n;
    }
    if (CMDIChildWnd* pActive = MDIGetActive())
        pActive->BringWindowToTop();
}

void CMDIFrameWnd::MDITile(int nType)
{
    CRect rcClient;
    ::GetClientRect(m_hWndMDIClient, &rcClient);
    std::vector<CMDIChildWnd*> children;
    for (CMDIChildWnd* pChild : GetChildFrames())
        if (!pChild->IsIconic() && pChild->IsWindowVisible())
            children.push_back(pChild);
    int n = int(children.size());
    if (n == 0)
        return;
    // Vertical tiling (the default) puts the windows side by side in
    // columns; horizontal tiling stacks them in rows.
    bool bHorz = (nType & 1) != 0;
    int nLines = 1;
    // The smallest square that holds all windows gives the number of lines. Five windows need 3
    // lines of up to (5 + 2) / 3 = 2, which makes 2, 2 and 1.
    while (nLines * nLines < n)
        ++nLines;
    int nPerLine = (n + nLines - 1) / nLines;
    // Up to three windows are not put in a grid: each one gets a line of its own.
    if (n <= 3)
        nLines = n, nPerLine = 1;
    int i = 0;
    for (int nLine = 0; nLine < nLines && i < n; ++nLine) {
        int nHere = std::min(nPerLine, n - i);
        if (nLine == nLines - 1)
            nHere = n - i;
        // Each line is shared among the windows it really holds, so a shorter last line has larger
        // windows and leaves no gap.
        for (int k = 0; k < nHere; ++k, ++i) {
            CRect rc;
            if (bHorz) {
                int cyLine = rcClient.Height() / nLines, cx = rcClient.Width() / nHere;
                rc.SetRect(k * cx, nLine * cyLine, (k + 1) * cx, (nLine + 1) * cyLine);
            } else {
                int cxLine = rcClient.Width() / nLines, cy = rcClient.Height() / nHere;
                rc.SetRect(nLine * cxLine, k * cy, (nLine + 1) * cxLine, (k + 1) * cy);
            }
            // A maximized child is restored first; otherwise it would keep its maximized state at
            // the tiled size.
            children[size_t(i)]->MDIRestore();
            children[size_t(i)]->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void CMDIFrameWnd::MDIIconArrange() {}

// Returns the menu that was set before, so that the caller can put it back. Null for pFrameMenu
// leaves the menu as it is.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu*)
{
    HMENU hOld = ::GetMenu(m_hWnd);
    if (pFrameMenu)
        ::SetMenu(m_hWnd, pFrameMenu->m_hMenu);
    OnUpdateMenuBar();
    return CMenu::FromHandle(hOld);
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // The popup that holds the window commands ("&Window" by convention).
    int n = hMenuBar ? ::GetMenuItemCount(hMenuBar) : 0;
    // The popup is recognized by its commands and not by its title, so a translated menu works
    // too. The search runs from the right, and the first popup with a window command wins.
    for (int i = n - 1; i >= 0; --i) {
        HMENU hSub = ::GetSubMenu(hMenuBar, i);
        if (!hSub)
            continue;
        int m = ::GetMenuItemCount(hSub);
        for (int k = 0; k < m; ++k) {
            UINT nID = ::GetMenuItemID(hSub, k);
            if (nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_SPLIT)
                return hSub;
        }
    }
    return nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // Never null: without an active child the main frame answers for itself.
    return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive ? pActive->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The active child's caption names the main window's document.
    CMDIChildWnd* pActive = MDIGetActive();
    // The child's caption already carries the window number, so with child "Report:2" and title
    // "App" the main window shows "Report:2 - App".
    CString strChild;
    if (bAddToTitle && pActive)
        pActive->GetWindowText(strChild);
    UpdateFrameTitleForDocument(strChild.IsEmpty() ? nullptr : (LPCTSTR)strChild);
    kvframe::updateChildButtons(this);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The active child lends its shared menu; without one the frame's own.
    CMDIChildWnd* pActive = MDIGetActive();
    // First choice is the active child's shared menu, then the one passed in, then the frame's
    // default. A preview menu passed in therefore gives way to a child's own menu.
    HMENU hWanted = pActive && pActive->m_hMenuShared ? pActive->m_hMenuShared : (hMenuAlt ? hMenuAlt : m_hMenuDefault);
    if (hWanted != ::GetMenu(m_hWnd))
        ::SetMenu(m_hWnd, hWanted);
    OnUpdateMenuBar();
    kvframe::updateChildButtons(this);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view, its document, itself) before the frame.
    if (CMDIChildWnd* pActive = MDIGetActive()) {
        BOOL bOld = pActive->m_bRouteToApp;
        // The child would otherwise pass the command on to the application before this frame had
        // its turn; CFrameWnd::OnCmdMsg below asks the application last.
        pActive->m_bRouteToApp = FALSE;
        const HWND hActive = pActive->m_hWnd;
        BOOL bDone = pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // A command such as Close can destroy the child it ran in: it is then
        // gone and has nothing to restore.
        if (::IsWindow(hActive) && CWnd::FromHandlePermanent(hActive) == pActive)
            pActive->m_bRouteToApp = bOld;
        if (bDone)
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A click in a child frame activates it.
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN) {
        // Climbs from the clicked window to the one directly inside the client area, which is the
        // child frame. The click itself is not used up and still reaches its window.
        for (HWND h = pMsg->hwnd; h && h != m_hWnd; h = ::GetParent(h)) {
            if (::GetParent(h) != m_hWndMDIClient)
                continue;
            CWnd* p = CWnd::FromHandlePermanent(h);
            if (p && p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && p != MDIGetActive())
                MDIActivate(p);
            break;
        }
    }
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // FALSE lets the key go on to the edit field untranslated, past every table and the window
        // keys.
        if (kvframe::editTakesKey(pMsg))
            return FALSE;
        // The active child's table first, then the frame's.
        if (CMDIChildWnd* pActive = MDIGetActive())
            if (HACCEL hChild = pActive->GetDefaultAccelerator(); hChild && hChild != m_hAccelTable)
                if (::TranslateAccelerator(m_hWnd, hChild, pMsg))
                    return TRUE;
        if (m_hAccelTable && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
        // The window keys come last, so a program's own table can use Ctrl+F6 or Ctrl+Tab for
        // something else.
        return kvframe::translateMdiKey(this, pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

HACCEL CMDIFrameWnd::GetDefaultAccelerator()
{
    CMDIChildWnd* pActive = MDIGetActive();
    // The active child's table replaces the frame's here and does not add to it;
    // PreTranslateMessage tries both.
    HACCEL hAccel = pActive ? pActive->GetDefaultAccelerator() : nullptr;
    return hAccel ? hAccel : m_hAccelTable;
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(1); break;
    case ID_WINDOW_TILE_VERT: MDITile(0); break;
    default: return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    // The window popup ends with the list of child windows, the active one checked.
    HMENU hWindow = GetWindowMenuPopup(::GetMenu(m_hWnd));
    if (!bSysMenu && pPopupMenu && hWindow && pPopupMenu->m_hMenu == hWindow) {
        // The old list is removed from the end, so the positions still to be visited do not shift.
        // Once the entries are gone the separator above them is the last item, which is how it is
        // told from the other separators.
        for (int i = ::GetMenuItemCount(hWindow) - 1; i >= 0; --i) {
            UINT nID = ::GetMenuItemID(hWindow, i);
            bool bListed = nID >= AFX_IDM_FIRST_MDICHILD && nID <= AFX_IDM_FIRST_MDICHILD + 0xFF;
            bool bListSeparator = nID == 0 && i == ::GetMenuItemCount(hWindow) - 1;
            if (bListed || bListSeparator)
                ::DeleteMenu(hWindow, UINT(i), MF_BYPOSITION);
        }
        std::vector<CMDIChildWnd*> children = GetChildFrames();
        bool bSeparator = false;
        // Only the first nine children are listed, so each gets a single digit as its key.
        for (size_t i = 0; i < children.size() && i < 9; ++i) {
            if (!children[i]->IsWindowVisible())
                continue;
            if (!bSeparator && ::GetMenuItemCount(hWindow) > 0)
                ::AppendMenu(hWindow, MF_SEPARATOR, 0, nullptr);
            bSeparator = true;
            CString strTitle, strItem;
            children[i]->GetWindowText(strTitle);
            // The number is the child's place in the full list, hidden ones included: with the
            // second child hidden the entries read 1 and 3. OnWindowListCmd needs this to find the
            // right child from the ID.
            strItem.Format("&%d %s", int(i + 1), (LPCTSTR)strTitle);
            UINT nFlags = MF_STRING | (children[i] == MDIGetActive() ? MF_CHECKED : 0);
            ::AppendMenu(hWindow, nFlags, AFX_IDM_FIRST_MDICHILD + UINT(i), strItem);
        }
    }
    // The base class updates the item states, so it runs after the list is complete.
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::OnWindowNew()
{
    // Another window on the document of the active one, made by the same
    // template.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    // A document made without a template has nothing to make a second frame with, so the command
    // only beeps.
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    if (!pTemplate) {
        ::MessageBeep(0);
        return;
    }
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (!pFrame)
        return;
    // The frame is created without its views being updated; this shows it and gives them their
    // first content.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

void CMDIFrameWnd::OnWindowListCmd(UINT nID)
{
    std::vector<CMDIChildWnd*> children = GetChildFrames();
    // The ID counts from the first list entry, so entry "3" has offset 2 and means children[2].
    // This holds because the list was built from the same Z order when the menu opened. An ID
    // beyond the list is ignored.
    size_t i = nID - AFX_IDM_FIRST_MDICHILD;
    if (i < children.size())
        MDIActivate(children[i]);
}

// ---- CMDIChildWnd -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // A click anywhere in an inactive child brings it forward, unless a window
    // below it asked to stay inactive.
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    // The active child is left alone, so a click in it does not go through activation again.
    CMDIFrameWnd* pMain = GetMDIFrame();
    if (pMain && pMain->MDIGetActive() != this)
        MDIActivate();
    return nResult;
}

CMDIChildWnd::~CMDIChildWnd()
{
    // A menu borrowed from the template serves other children too; only one loaded by this child
    // is destroyed.
    if (m_hMenuShared && !m_bMenuSharedBorrowed)
        ::DestroyMenu(m_hMenuShared);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The child style is set before the base class looks at it, which keeps it from treating the
    // window as a top-level one.
    cs.style = (cs.style | WS_CHILD) & ~WS_POPUP;
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A child's caption is the document's name alone.
    cs.style &= ~FWS_PREFIXTITLE;
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The parent is the client area and the frame is that window's parent, so two steps up are
    // needed. Null before the window exists.
    HWND hClient = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    CWnd* pFrame = hClient ? CWnd::FromHandlePermanent(::GetParent(hClient)) : nullptr;
    return pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pFrame) : nullptr;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd) {
        // Without a parent the program's main window is used, provided it is an MDI frame.
        CWnd* pMain = AfxGetMainWnd();
        pParentWnd = pMain && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pMain) : nullptr;
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient)
        return FALSE;
    CRect rc(rect);
    if (rect.left == CW_USEDEFAULT) {
        // New windows cascade down the client from its corner.
        auto* pClient = kvframe::mdiClientOf(pParentWnd->m_hWndMDIClient);
        CRect rcClient;
        ::GetClientRect(pParentWnd->m_hWndMDIClient, &rcClient);
        int cx = std::max(rcClient.Width() * 3 / 4, 200), cy = std::max(rcClient.Height() * 3 / 4, 150);
        CPoint pt = pClient ? pClient->m_ptNextCascade : CPoint(0, 0);
        // Starts again at the corner when the window would not fit. In a client of 800 by 600 at
        // 96 dpi it is 600 by 450 and steps by 24: the seventh sits at 144, the eighth would end
        // at 618 and goes back to 0.
        if (pt.x + cx > rcClient.Width() || pt.y + cy > rcClient.Height())
            pt = CPoint(0, 0);
        rc.SetRect(pt.x, pt.y, pt.x + cx, pt.y + cy);
        if (pClient) {
            int nStep = kvframe::captionStep(pParentWnd);
            pClient->m_ptNextCascade = pt + CSize(nStep, nStep);
        }
    }
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    // A child is made hidden and shown by ActivateFrame, as its template asks.
    return CreateEx(0, lpszClassName, lpszWindowName, (dwStyle | WS_CHILD) & ~WS_VISIBLE, rc.left, rc.top, rc.Width(),
                    rc.Height(), pParentWnd->m_hWndMDIClient, nullptr, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strTitle = kvframe::stringPart(nIDResource, 0);
    // Null for a parent of another kind; Create then falls back on the main window.
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pMDIFrame, pContext))
        return FALSE;
    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)))
        SetIcon(hIcon, FALSE);
    // The menu and keys of this child: the template's, which the program
    // may have replaced or taken away (a frame without a menu bar); only a
    // child made without a template loads the resource's own menu.
    const bool bFromTemplate = pContext && pContext->m_pNewDocTemplate;
    if (bFromTemplate) {
        if (HMENU hShared = pContext->m_pNewDocTemplate->m_hMenuShared) {
            m_hMenuShared = hShared;
            // Tells the destructor that the menu belongs to the template.
            m_bMenuSharedBorrowed = TRUE;
        }
        if (HACCEL hAccel = pContext->m_pNewDocTemplate->m_hAccelTable; hAccel && !m_hAccelTable) {
            m_hAccelTable = hAccel;
            m_bAccelBorrowed = TRUE;
        }
    }
    // Does nothing if the template's table was taken above; otherwise the child loads one of its
    // own.
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    if (!m_hMenuShared && !bFromTemplate) {
        HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
        m_hMenuShared = ::LoadMenu(hInst, MAKEINTRESOURCE(nIDResource));
    }
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    HWND hClient = ::GetParent(m_hWnd);
    if (!hClient)
        return;
    // The normal position is noted only on the way from normal to maximized. A second call would
    // otherwise save the full size as the one to return to; it still fits the child to the client
    // again.
    if (!m_bMaximized) {
        GetWindowRect(&m_rectRestored);
        ::ScreenToClient(hClient, (LPPOINT)&m_rectRestored.left);
        ::ScreenToClient(hClient, (LPPOINT)&m_rectRestored.right);
    }
    m_bMaximized = TRUE;
    // The state shows in the window's style, where its placement reads it.
    ModifyStyle(0, WS_MAXIMIZE);
    CRect rc;
    ::GetClientRect(hClient, &rc);
    MoveWindow(&rc);
    // Updating the title also puts the child's buttons into the frame's menu bar, or in MDIRestore
    // takes them out.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::MDIRestore()
{
    if (!m_bMaximized)
        return;
    m_bMaximized = FALSE;
    ModifyStyle(WS_MAXIMIZE, 0);
    // An empty rectangle means there was no usable size to return to, so the child keeps its
    // current one.
    if (!m_rectRestored.IsRectEmpty())
        MoveWindow(&m_rectRestored);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

// Shows the child in the wanted state and then makes it the active one. Hiding or minimizing
// returns earlier and leaves the active child as it was.
void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    BOOL bMaximizedNow = FALSE;
    CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive(&bMaximizedNow) : nullptr;
    if (nCmdShow == -1) {
        // A new child takes the maximized state of the active one.
        nCmdShow = (pActive && pActive != this && bMaximizedNow) || m_bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    }
    // The size is set while a new child is still hidden, so it does not appear small and then
    // jump.
    if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE)
        MDIMaximize();
    else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL)
        MDIRestore();
    if (nCmdShow == SW_HIDE) {
        ShowWindow(SW_HIDE);
        return;
    }
    if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED) {
        ShowWindow(nCmdShow);
        return;
    }
    ShowWindow(SW_SHOW);
    if (pFrame)
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A child's caption is its document's name, with the window number
    // when the document has more than one window.
    CDocument* pDoc = GetActiveDocument();
    // Without a document the caption stays as it was set on creation.
    if ((GetStyle() & FWS_ADDTOTITLE) && bAddToTitle && pDoc) {
        CString strText = pDoc->GetTitle();
        if (m_nWindow > 0) {
            CString strNumber;
            strNumber.Format(":%d", m_nWindow);
            strText += strNumber;
        }
        CString strOld;
        GetWindowText(strOld);
        if (strOld != strText)
            SetWindowText(strText);
    }
    // Only the active child's caption appears in the main window, so the others change nothing
    // there.
    if (CMDIFrameWnd* pFrame = GetMDIFrame(); pFrame && pFrame->MDIGetActive() == this)
        pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Accelerators are the MDI frame's business (it asks the active child's
    // table first), so a child translates none of its own here.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return FALSE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The bars, the menu and the main key table belong to the MDI frame, so the preview is
    // switched there.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnSetPreviewMode(bPreview, pState);
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // Prompts set on a child appear in the main frame's status bar; a child without an MDI frame
    // looks for one of its own.
    return pFrame ? pFrame->GetMessageBar() : CFrameWnd::GetMessageBar();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*)
{
    // The view is told first; then the frame's menu changes to suit whichever child is active by
    // now.
    if (CView* pView = GetActiveView())
        kvframe::notifyFrameActivation(pView, bActivate, this);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameMenu();
}

BOOL CMDIChildWnd::DestroyWindow()
{
    // Everything needed after the window is gone is copied now, because CFrameWnd::DestroyWindow
    // deletes this object.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    bool bWasActive = pFrame && pFrame->MDIGetActive() == this;
    HWND hSelf = m_hWnd;
    BOOL bMaximized = m_bMaximized;
    if (bWasActive) {
        // The next child in Z order becomes active, keeping the maximized state.
        CMDIChildWnd* pNext = nullptr;
        for (CMDIChildWnd* p : pFrame->GetChildFrames())
            if (p != this && p->IsWindowVisible()) {
                pNext = p;
                break;
            }
        // Cleared before the next child is activated, so MDIActivate finds no old child and does
        // not tell this one a second time. It also cannot see the maximized state then, which is
        // why that is handed on here.
        pFrame->m_pActiveChild = nullptr;
        SendMessage(WM_MDIACTIVATE, (WPARAM)hSelf, (LPARAM)(pNext ? pNext->m_hWnd : nullptr));
        if (pNext) {
            if (bMaximized)
                pNext->MDIMaximize();
            pFrame->MDIActivate(pNext);
        }
    }
    BOOL bResult = CFrameWnd::DestroyWindow();
    if (pFrame) {
        // Safe to reach only through the saved pointer; the frame drops the closed child's menu,
        // name and buttons, also when no child is left.
        pFrame->OnUpdateFrameMenu();
        pFrame->OnUpdateFrameTitle(TRUE);
    }
    return bResult;
}

void CMDIChildWnd::OnClose() { CFrameWnd::OnClose(); }

void CMDIChildWnd::OnDestroy()
{
    // A child that goes with its main window must not stay its active one.
    if (CMDIFrameWnd* pFrame = GetMDIFrame(); pFrame && pFrame->m_pActiveChild == this)
        pFrame->m_pActiveChild = nullptr;
    CFrameWnd::OnDestroy();
}
