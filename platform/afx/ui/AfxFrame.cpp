// Frame windows, MDI frames and MDI child frames.
#include "platform/afx/ui/AfxFrame.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDragDrop.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/win32/ui/WinMenuBar.h"
#include "platform/win32/ui/WinResource.h"

#include <algorithm>

namespace kvframe {

// Views are windows that derive from CWnd alone, so the frame keeps and
// routes to them as windows.
CWnd* viewWnd(CView* pView) { return reinterpret_cast<CWnd*>(pView); }
CView* viewOf(CWnd* pWnd) { return reinterpret_cast<CView*>(pWnd); }

LPCTSTR frameClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
}

// The text of a string-table entry up to its first '\n' (nPart 0) or the
// part after it (nPart 1).
CString stringPart(UINT nID, int nPart)
{
    CString str;
    if (!str.LoadString(nID))
        return CString();
    int n = str.Find('\n');
    if (nPart == 0)
        return n < 0 ? str : str.Left(n);
    if (n < 0)
        return CString();
    CString strRest = str.Mid(n + 1);
    int m = strRest.Find('\n');
    return m < 0 ? strRest : strRest.Left(m);
}

// The document the view shows: views route commands to their document next.
CDocument* documentOf(CWnd* pView)
{
    if (!pView)
        return nullptr;
    CCmdTarget* pAfter = pView->GetRoutingTargetAfter();
    return pAfter && pAfter->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(pAfter) : nullptr;
}

} // namespace kvframe

CMenu* KvMenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

// ---- CWnd members that need to know frames ---------------------------------------

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!GetSafeHwnd())
        return nullptr;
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
    CFrameWnd* pFrame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? (CFrameWnd*)this : GetParentFrame();
    while (pFrame)
        if (CFrameWnd* pUp = pFrame->GetParentFrame())
            pFrame = pUp;
        else
            break;
    return pFrame;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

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
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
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
    for (CControlBar* pBar : m_listControlBars)
        pBar->m_pDockSite = nullptr;
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = kvframe::frameClass();
    if ((cs.style & FWS_ADDTOTITLE) && AfxGetApp() && AfxGetApp()->m_pszAppName && !(cs.style & WS_CHILD))
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE & 0;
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
    m_nIDHelp = nIDResource;
    CString strTitle = kvframe::stringPart(nIDResource, 0);
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_MENU);
    LPCTSTR lpszMenu = ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_MENU) ? MAKEINTRESOURCE(nIDResource) : nullptr;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext))
        return FALSE;
    if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)))
        SetIcon(hIcon, TRUE);
    if (!m_hAccelTable)
        LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // Without a context nobody else tells the views that they are complete.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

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
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (!(GetStyle() & WS_CHILD))
        OnUpdateMenuBar();
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    m_bCreatingClient = TRUE;
    BOOL bClient = OnCreateClient(lpcs, pContext);
    m_bCreatingClient = FALSE;
    if (!bClient)
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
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

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr;
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew) {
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

HWND CFrameWnd::GetPaneWindow() { return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // A frame made for a view has that view active from the start.
    if (!GetActiveView()) {
        CWnd* pPane = CWnd::FromHandlePermanent(GetPaneWindow());
        if (pPane && pPane->GetRoutingTargetAfter() && kvframe::documentOf(pPane))
            SetActiveView(kvframe::viewOf(pPane), FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        ActivateFrame(AfxGetApp() && AfxGetMainWnd() == this ? AfxGetApp()->m_nCmdShow : -1);
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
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
        UpdateFrameTitleForDocument(nullptr);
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
        if (m_nWindow > 0) {
            CString strNumber;
            strNumber.Format(":%d", m_nWindow);
            strDoc += strNumber;
        }
        // Windows name the program first; documents inside a frame first.
        if (GetStyle() & FWS_PREFIXTITLE)
            strText = strDoc + " - " + m_strTitle;
        else
            strText = m_strTitle.IsEmpty() ? strDoc : m_strTitle + " - " + strDoc;
    }
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*) {}

// ---- layout ------------------------------------------------------------------------------

void CFrameWnd::GetPaneRect(LPRECT lpRect)
{
    CRect rc;
    GetClientRect(&rc);
    if (m_pMenuBarWnd && m_pMenuBarWnd->m_hWnd && m_pMenuBarWnd->IsWindowVisible())
        rc.top += KvMenuBarHeight(m_pMenuBarWnd->m_hWnd, rc.Width());
    for (CControlBar* pBar : m_listControlBars) {
        if (!pBar->m_hWnd || !pBar->IsVisible() || pBar->IsFloating() || ::GetParent(pBar->m_hWnd) != m_hWnd)
            continue;
        DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        bool bHorz = (dwAlign & CBRS_ORIENT_HORZ) || !dwAlign;
        CSize size = pBar->CalcFixedLayout(TRUE, bHorz);
        if (dwAlign & CBRS_ALIGN_BOTTOM)
            rc.bottom -= size.cy;
        else if (dwAlign & CBRS_ALIGN_LEFT)
            rc.left += size.cx;
        else if (dwAlign & CBRS_ALIGN_RIGHT)
            rc.right -= size.cx;
        else if (dwAlign & CBRS_ALIGN_TOP)
            rc.top += size.cy;
    }
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    *lpRect = rc;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    m_bDelayedLayout = FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (m_pMenuBarWnd && m_pMenuBarWnd->m_hWnd && m_pMenuBarWnd->IsWindowVisible()) {
        int cy = KvMenuBarHeight(m_pMenuBarWnd->m_hWnd, rc.Width());
        m_pMenuBarWnd->MoveWindow(rc.left, rc.top, rc.Width(), cy);
        rc.top += cy;
    }
    // Bars take their side in creation order: the first is outermost.
    for (CControlBar* pBar : m_listControlBars) {
        if (!pBar->m_hWnd || !pBar->IsVisible() || pBar->IsFloating() || ::GetParent(pBar->m_hWnd) != m_hWnd)
            continue;
        DWORD dwAlign = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        bool bHorz = (dwAlign & CBRS_ORIENT_HORZ) || !dwAlign;
        if (bHorz)
            pBar->m_nMRUWidth = rc.Width();
        else
            pBar->m_nMRUWidth = rc.Height();
        CSize size = pBar->CalcFixedLayout(TRUE, bHorz);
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
        pBar->MoveWindow(&rcBar);
        pBar->RecalcBarLayout();
    }
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (HWND hPane = GetPaneWindow())
        ::MoveWindow(hPane, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL) { m_bDelayedLayout = TRUE; }

void CFrameWnd::OnSize(UINT nType, int, int)
{
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---- control bars ------------------------------------------------------------------------

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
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
        if (!(dwDockStyle & side.dwStyle & CBRS_ALIGN_ANY) || GetControlBar(side.nID))
            continue;
        auto* pDock = new CDockBar(FALSE);
        pDock->m_bAutoDelete = TRUE;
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
        pDock = static_cast<CDockBar*>(GetControlBar(nDockBarID));
        if (pDock && !pDock->IsDockBar())
            pDock = nullptr;
    } else {
        // The first side, in the order top, bottom, left, right, that both
        // the bar and the frame allow.
        static const UINT s_ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                     AFX_IDW_DOCKBAR_RIGHT};
        static const DWORD s_align[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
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
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    // Bars float as their own small tool window holding a floating dock bar.
    if (!pBar || !pBar->m_hWnd)
        return;
    if (pBar->m_pDockBar && pBar->m_pDockBar->m_bFloating)
        return;
    auto* pFrame = new CFrameWnd;
    CRect rc(point, CSize(10, 10));
    if (!pFrame->CreateEx(WS_EX_TOOLWINDOW, kvframe::frameClass(), nullptr, WS_POPUP | WS_CAPTION | WS_THICKFRAME,
                          rc.left, rc.top, rc.Width(), rc.Height(), m_hWnd, nullptr)) {
        delete pFrame;
        return;
    }
    auto* pDock = new CDockBar(TRUE);
    pDock->m_bAutoDelete = TRUE;
    if (!pDock->Create(pFrame, WS_CHILD | WS_VISIBLE | (dwStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) {
        delete pDock;
        pFrame->DestroyWindow();
        return;
    }
    pDock->m_pDockSite = this;
    pDock->DockControlBar(pBar, nullptr);
    pBar->m_pDockSite = this;
    CSize size = pDock->CalcFixedLayout(FALSE, (dwStyle & CBRS_ORIENT_HORZ) != 0);
    pFrame->SetWindowPos(nullptr, point.x, point.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOWNA);
    RecalcLayout();
}

// ---- status line --------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID, 0); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const { rMessage = kvframe::stringPart(nID, 0); }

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

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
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
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    pCmdUI->Enable((::GetKeyState(nVK) & 1) != 0);
}

// ---- menus, routing and messages -----------------------------------------------------------

void CFrameWnd::SetMenuBar(HMENU hMenu)
{
    if (GetStyle() & WS_CHILD)
        return;
    ::SetMenu(m_hWnd, hMenu);
    OnUpdateMenuBar();
}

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
    bool bChanged = hMenu != m_hMenuBar || KvMenuBarChanged(m_pMenuBarWnd->m_hWnd);
    m_hMenuBar = hMenu;
    if (!bChanged)
        return;
    KvSetMenuBarMenu(m_pMenuBarWnd->m_hWnd, hMenu);
    m_pMenuBarWnd->ShowWindow(hMenu ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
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
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel && ::TranslateAccelerator(m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow() { return CWnd::DestroyWindow(); }

void CFrameWnd::OnDestroy()
{
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are made on the heap by their templates and go with their window.
    delete this;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (CWnd* pView = kvframe::viewWnd(GetActiveView()); pView && pView->m_hWnd)
        pView->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    ::DragFinish(hDropInfo);
}
