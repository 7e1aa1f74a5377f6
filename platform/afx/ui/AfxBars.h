// Control bars of a frame: toolbars (buttons by command id with images from
// one bitmap, separators, controls in place of a separator, tooltips from
// the string table), the status bar with its panes, and the dock bars that
// line the frame's sides and hold docked toolbars in rows. Bars take the
// enable, check and text states of their items from the frame's update
// handlers at idle time (WM_IDLEUPDATECMDUI).
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxFrame.h"

#include <vector>

class CFrameWnd;
class CDockBar;
class CDockState;
struct CControlBarInfo;
class CBitmap;
class CDC;

// Bar styles (the low word of a bar's window style).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Toolbar control styles and button styles.
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED MAKELONG(0, 0x01)
#define TBBS_PRESSED MAKELONG(0, 0x02)
#define TBBS_DISABLED MAKELONG(0, 0x04)
#define TBBS_INDETERMINATE MAKELONG(0, 0x10)
#define TBBS_HIDDEN MAKELONG(0, 0x08)
#define TBBS_WRAPPED MAKELONG(0, 0x20)
// Messages of the toolbar window that the program sends.
#define TB_SETIMAGELIST 0x0430
#define TB_SETDISABLEDIMAGELIST 0x0436
#define TB_GETDISABLEDIMAGELIST 0x0437
// Status-bar pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#define ID_SEPARATOR 0
#define ID_INDICATOR_EXT 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The sides the bar may dock on (CBRS_ALIGN_*); 0 keeps it where it is.
    void EnableDocking(DWORD dwDockStyle);
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const;
    BOOL IsDockBar() const { return m_bDockBar; }
    BOOL IsVisible() const;
    // Orientation the bar takes from its docking side.
    BOOL IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || !(m_dwStyle & CBRS_ORIENT_VERT); }
    // The size a docked bar takes; bStretch: the whole side (status bar).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Item states from the update handlers of pTarget's route.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Border widths left, top, right and bottom around the items.
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect);
    CRect GetBorders() const;
    virtual int GetCount() const { return 0; }
    // Places the items again after the frame moved or resized the bar.
    virtual void RecalcBarLayout() {}
    // The bar's place and state as a dock state keeps it, and back.
    virtual void GetBarInfo(CControlBarInfo* pInfo);
    virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    BOOL m_bAutoDelete = FALSE;
    BOOL m_bDockBar = FALSE;
    int m_nMRUWidth = 32767;
    // Where a dock state wants the bar in its dock bar (-1: anywhere).
    CPoint m_ptDockWish{-1, -1};
    int m_cxLeftBorder = 6, m_cxRightBorder = 0, m_cyTopBorder = 1, m_cyBottomBorder = 1;

    // Where the bar's commands and its controls' reports go: the frame it
    // docks in, else its parent.
    CWnd* GetCommandOwner() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

protected:
    // Registers the bar with the frame it belongs to (its parent).
    void AttachToFrame();
    // Fills the bar's face and draws its borders.
    void DrawBarBackground(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    using CWnd::CreateEx;
    // The buttons of a toolbar resource (ids, separators and the image
    // size) and the bitmap of the same id when there is one.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // The bar owns hbmImageWell from then on.
    BOOL SetBitmap(HBITMAP hbmImageWell);
    // ID_SEPARATOR entries are separators; the images are in button order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // A separator of width iImage makes room for a control (a combo box).
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    int GetCount() const override { return int(m_buttons.size()); }
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    HBITMAP GetBitmap() const { return m_hbmImageWell; }
    HANDLE GetDisabledImageList() const { return m_hDisabledList; }
    // The tooltip of a button: the text after '\n' of its command's string.
    CString GetToolTipText(int nIndex) const;
    // The tooltip the owner gives for a button (TTN_NEEDTEXT), else the
    // string's tip.
    CString AskToolTipText(int nIndex);

    // The index of the button at a client point, -1 for none.
    int HitTest(CPoint point) const;
    // The command of a button as a click delivers it (tests and the mouse).
    void PressButton(int nIndex);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void RecalcBarLayout() override { LayoutButtons(); }

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetDisabledImageList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDisabledImageList(WPARAM wParam, LPARAM lParam);

    struct Button
    {
        UINT nID = 0;
        UINT nStyle = TBBS_BUTTON;  // TBBS_* style and state bits
        int iImage = 0;             // image index, or a separator's width
        CString strText;
    };

protected:
    void LayoutButtons();
    void DrawButton(CDC* pDC, int nIndex);
    // The button pictures from the image well, onto the window's buffer.
    void DrawImages();
    bool DrawsFromDisabledList(int iImage) const;
    std::vector<Button> m_buttons;
    std::vector<CRect> m_rects;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    HBITMAP m_hbmImageWell = nullptr;
    HANDLE m_hImageList = nullptr;
    HANDLE m_hDisabledList = nullptr;
    int m_nPressed = -1;
    int m_nHot = -1;
    DWORD m_dwCtrlStyle = TBSTYLE_FLAT;
    DECLARE_MESSAGE_MAP()
};

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);
    using CWnd::CreateEx;
    // One pane per id: ID_SEPARATOR is the stretching message pane; any
    // other id's string sets the pane's width and first text.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetCount() const override { return int(m_panes.size()); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void RecalcBarLayout() override;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);

    struct Pane
    {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;
        CString strText;
    };

protected:
    void LayoutPanes();
    std::vector<Pane> m_panes;
    std::vector<CRect> m_rects;
    DECLARE_MESSAGE_MAP()
};

// The row holder on one side of a frame: docked bars are its children and
// are laid out in rows (horizontal sides) or columns (vertical sides).
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    using CWnd::Create;
    // Puts the bar into this dock bar; lpRect (screen coordinates) picks
    // its row and its place in the row, null: a new row at the end.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    BOOL RemoveControlBar(CControlBar* pBar);
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The docked bars in row order; a null entry ends a row.
    std::vector<CControlBar*> m_arrBars;
    BOOL m_bFloating = FALSE;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void RecalcBarLayout() override;
    void GetBarInfo(CControlBarInfo* pInfo) override;
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) override;
    // Where a docked bar sits in this dock bar's client.
    CPoint GetBarPosition(const CControlBar* pBar) const;
    void SetBarPosition(CControlBar* pBar, CPoint pt);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);

protected:
    // Places the docked bars within the bar's width (or height).
    CSize LayoutRows(int nLength, BOOL bPlace);
    std::vector<CPoint> m_positions;  // wished positions, parallel to m_arrBars
    DECLARE_MESSAGE_MAP()
};

// The small frame a floating bar lives in: a tool window owned by the
// frame, holding one floating dock bar.
class CMiniDockFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    using CFrameWnd::Create;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CDockBar m_wndDockBar{TRUE};
    HWND m_hWndOwnerFrame = nullptr;

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// One bar of a dock state: its id, visibility, orientation, whether it
// floats, where it is, and for a dock bar the ids of the bars it holds in
// row order (0 ends a row).
struct CControlBarInfo
{
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = FALSE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos{-1, -1};  // a docked bar: in its dock bar; a floating dock bar: on the screen
    int m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    CPtrArray m_arrBarID;       // ids as (void*)(UINT_PTR)id
    CControlBar* m_pBar = nullptr;

    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState* pDockState);
};

// The places of a frame's bars, kept in the application's profile under a
// name: "<name>-Summary" and one section "<name>-Bar<n>" per bar.
class CDockState : public CObject
{
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState() = default;
    ~CDockState() override;
    CPtrArray m_arrBarInfo;  // CControlBarInfo* records, owned
    void LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName);
    void Clear();
};
