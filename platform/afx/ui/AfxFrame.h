// Frame windows: the window that holds a menu bar, control bars (toolbars,
// status bar, dock bars) and one view or splitter, and routes commands to
// its active view first. An MDI frame holds an MDI client whose children are
// MDI child frames; the child frame that is active lends its menu to the
// main frame and is where commands go before the main frame's own map.
//
// Layout of a frame's client area, from the outside in: the menu bar (the
// frame's menu shown as a bar at the top), the control bars in their order
// of creation along their docking side, and the pane (the view, a splitter
// or the MDI client) in what is left.
#pragma once

#include "platform/afx/ui/AfxWin.h"

#include <vector>

#define AFX_MBS_VISIBLE 0x01L
#define AFX_MBS_HIDDEN 0x02L

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CToolBar;
class CStatusBar;
class CDockBar;
class CDockState;
class CFrameWnd;
class CMDIFrameWnd;
class CMDIChildWnd;

// Control ids of the pieces of a frame.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10
#define AFX_IDW_SIZE_BOX 0xEA20
#define AFX_IDW_PANE_SAVE 0xEA21
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_RESIZE_BAR 0xE803
#define AFX_IDW_REBAR 0xE804
#define AFX_IDW_DIALOGBAR 0xE805
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
#define AFX_IDW_MENUBAR 0xE820

// Window ids of the framework's commands and texts.
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_SPLIT 0xE135
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002
#define AFX_IDS_APP_TITLE 0xE000

// Frame styles.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00080000L
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// Window class names the frames register.
#define AFX_WNDFRAMEORVIEW "AfxFrameOrView"
#define AFX_WNDMDIFRAME "AfxMDIFrame"

// What a frame needs to make its view: passed to LoadFrame and Create, and
// on to the view's creation.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // The title, menu, accelerator table and icon of resource nIDResource
    // (the title is the string's text up to its first '\n').
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    using CWnd::Create;

    // The client: by default the view of the create context.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Makes the view of the create context as child nID; null on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // The view commands go to first; for an MDI frame the active child's.
    CView* GetActiveView() const;
    // bNotify: the views hear OnActivateView.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The document this frame itself shows, the one its closing concerns:
    // none for the main window of document windows (its active child's
    // document is no more its own than any other child's).
    CDocument* KvOwnDocument();
    // This frame, or the active MDI child of an MDI frame.
    virtual CFrameWnd* GetActiveFrame();
    // After the document is loaded: views hear OnInitialUpdate, the frame
    // is shown and its title set.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    virtual void OnSetPreviewMode(BOOL bPreview, struct CPrintPreviewState* pState);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    BOOL IsFrameWnd() const { return TRUE; }

    // Layout of bars and pane; bNotify is kept for the callers' sake.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // The rectangle left for the pane after menu bar and control bars.
    void GetPaneRect(LPRECT lpRect);
    // The visible bars placed on the frame itself, outermost first.
    std::vector<CControlBar*> GetDockedBars() const;
    int GetMenuBarHeight(int cx) const;

    // Control bars: every bar created on the frame registers itself here.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Creates the dock bars of the sides dwDockStyle names.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L);
    // A floating frame of m_pFloatingFrameClass (CMiniDockFrameWnd when
    // none) owned by this frame; null on failure.
    class CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    CRuntimeClass* m_pFloatingFrameClass = nullptr;
    // The dock state of every bar, and its profile form.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);
    // The floating frames of this frame's bars.
    std::vector<class CMiniDockFrameWnd*> GetFloatingFrames() const;

    // The status line: the message bar is the child AFX_IDW_STATUS_BAR.
    virtual CWnd* GetMessageBar();
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: the text of string nID up to its '\n'.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // Brings the states of the bars' items up to date (idle time).
    void OnIdleUpdateCmdUI();

    // Menus: the frame's own (from its resource), shown as the menu bar.
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;
    int m_nWindow = -1;            // window number in the title, -1 none
    virtual HACCEL GetDefaultAccelerator();
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    BOOL LoadAccelTable(UINT nIDResource) { return LoadAccelTable(MAKEINTRESOURCE(nIDResource)); }
    // Shows hMenu as the menu bar (null: no menu bar).
    void SetMenuBar(HMENU hMenu);
    HMENU GetMenuBarMenu() const { return m_hMenuBar; }
    // AFX_MBS_HIDDEN takes the menu bar away while the window keeps its menu
    // (its commands and the update of their states); AFX_MBS_VISIBLE shows
    // it again. FALSE for any other state.
    BOOL SetMenuBarState(DWORD nState);
    DWORD GetMenuBarState() const { return m_nMenuBarState; }
    // Shows what the window's menu is now (after SetMenu).
    virtual void OnUpdateMenuBar();
    // Sets the menu that fits the active document: an MDI frame the active
    // child's shared menu or its own default menu (hMenuAlt when given).
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt = nullptr);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL DestroyWindow() override;

    CWnd* GetParentFrameOrSelf();
    BOOL m_bInRecalcLayout = FALSE;
    BOOL m_bDelayedLayout = FALSE;
    std::vector<CControlBar*> m_listControlBars;
    std::vector<class CMiniDockFrameWnd*> m_listFloating;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnIdleUpdateCmdUIMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

protected:
    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    HMENU m_hMenuBar = nullptr;
    CWnd* m_pMenuBarWnd = nullptr;
    DWORD m_nMenuBarState = AFX_MBS_VISIBLE;
    UINT m_nIDLastMessage = 0;
    // The pane window: the first pane child, or the MDI client.
    virtual HWND GetPaneWindow();
    BOOL m_bCreatingClient = FALSE;
    // Off while an MDI frame offers a command to its active child: the MDI
    // frame itself comes before the application then.
    BOOL m_bRouteToApp = TRUE;
    // Whether m_hAccelTable belongs to someone else (the document template).
    BOOL m_bAccelBorrowed = FALSE;
    // While a print preview shows: the bars it hid, and what closing does.
    std::vector<HWND> m_hWndPreviewHidden;
    BOOL (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;

    DECLARE_MESSAGE_MAP()
    friend class CMDIChildWnd;
};

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    HWND m_hWndMDIClient = nullptr;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The MDI client, made by OnCreateClient; hWindowMenu is the popup that
    // lists the child windows.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

    // The active child frame; *pbMaximized when given: whether it is maximized.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    // The child nDelta places after the active one in Z order.
    void MDIStep(int nDelta);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDICascade();
    void MDITile(int nType = 0);
    void MDIIconArrange();
    // Shows hMenu as the frame's menu (a child's shared menu); returns the old.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    HMENU GetWindowMenuPopup(HMENU hMenuBar);
    // The child frames, in Z order (the active one first).
    std::vector<CMDIChildWnd*> GetChildFrames() const;

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt = nullptr) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HACCEL GetDefaultAccelerator() override;

    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    afx_msg void OnWindowNew();
    afx_msg void OnWindowListCmd(UINT nID);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

protected:
    CMDIChildWnd* m_pActiveChild = nullptr;
    friend class CMDIChildWnd;
    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    using CFrameWnd::Create;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // The menu the main frame shows while this child is active.
    HMENU m_hMenuShared = nullptr;
    // Whether m_hMenuShared belongs to someone else (the document template).
    BOOL m_bMenuSharedBorrowed = FALSE;

    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnSetPreviewMode(BOOL bPreview, struct CPrintPreviewState* pState) override;
    CWnd* GetMessageBar() override;

    BOOL IsMaximized() const { return m_bMaximized; }

    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnClose();
    afx_msg void OnDestroy();

protected:
    BOOL m_bMaximized = FALSE;
    CRect m_rectRestored;
    friend class CMDIFrameWnd;
    DECLARE_MESSAGE_MAP()
};

// The frame a window belongs to: the nearest frame among its parents
// (a child frame for a view in an MDI child).
CFrameWnd* AfxGetParentFrame(const CWnd* pWnd);
CFrameWnd* AfxGetTopLevelFrame(const CWnd* pWnd);
