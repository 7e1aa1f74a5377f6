// Control bars: toolbars, the status bar and dock bars.
#include "platform/afx/ui/AfxBars.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/WinProfile.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace kvbars {

LPCTSTR barClass() { return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)); }

int scaled(CWnd* pWnd, int n)
{
    UINT nDpi = pWnd && pWnd->m_hWnd ? pWnd->GetDpiForWindow() : 96;
    return n * int(nDpi ? nDpi : 96) / 96;
}

// The grey look of a disabled button's image: light, flat and embossed.
QImage disabledLook(const QImage& img)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb c = line[x];
            int a = qAlpha(c);
            int g = (qRed(c) * 11 + qGreen(c) * 16 + qBlue(c) * 5) / 32;
            g = 128 + g / 2;
            line[x] = qRgba(g, g, g, a / 2);
        }
    }
    return out;
}

class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(int(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            nStyle |= TBBS_DISABLED;
        pBar->SetButtonStyle(int(m_nIndex), nStyle);
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(int(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nStyle |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle(int(m_nIndex), nStyle | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}
};

class CStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(int(m_nIndex)) & ~SBPS_DISABLED;
        if (!bOn)
            nStyle |= SBPS_DISABLED;
        pBar->SetPaneStyle(int(m_nIndex), nStyle);
    }
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(int(m_nIndex)) & ~SBPS_POPOUT;
        if (nCheck)
            nStyle |= SBPS_POPOUT;
        pBar->SetPaneStyle(int(m_nIndex), nStyle);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override { static_cast<CStatusBar*>(m_pOther)->SetPaneText(int(m_nIndex), lpszText); }
};

} // namespace kvbars

// ---- CControlBar -----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = kvbars::barClass();
    // The bar style lives in the object; the window keeps the window bits.
    m_dwStyle = DWORD(cs.style) & CBRS_ALL;
    cs.style = LONG((DWORD(cs.style) & ~CBRS_ALL) | WS_CHILD);
    return TRUE;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // A click on a bar's button leaves the keyboard where it was: keys typed
    // after a toolbar command still reach the view (the controls a bar
    // holds take the focus themselves).
    if (QWidget* w = kvui::widgetOf(m_hWnd))
        w->setFocusPolicy(Qt::NoFocus);
    AttachToFrame();
    return 0;
}

void CControlBar::AttachToFrame()
{
    CWnd* pParent = GetParent();
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
        m_pDockSite->AddControlBar(this);
    }
}

void CControlBar::OnDestroy()
{
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

BOOL CControlBar::DestroyWindow() { return CWnd::DestroyWindow(); }

CWnd* CControlBar::GetCommandOwner() const
{
    // A docked bar works for its frame; a bar on a dialog for the dialog.
    if (m_pDockSite)
        return m_pDockSite;
    return GetParent();
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // What the controls on a bar report (a combo's selection, owner-drawn
    // items) goes on to the bar's owner when the bar does not handle it.
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetCommandOwner();
        if (pOwner && pOwner != this && pOwner->m_hWnd)
            return pOwner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (dwOld != m_dwStyle && m_hWnd) {
        RecalcBarLayout();
        Invalidate();
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->DelayRecalcLayout();
    }
}

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockSite)
        return m_pDockSite;
    return GetParentFrame();
}

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->m_bFloating; }

BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect rc;
    if (m_hWnd)
        GetWindowRect(&rc);
    CSize size = rc.Size();
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD) { return CalcFixedLayout(FALSE, IsHorz()); }

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

CRect CControlBar::GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible())
        return 0;
    if (CFrameWnd* pTarget = GetDockingFrame())
        OnUpdateCmdUI(pTarget, BOOL(wParam));
    return 0;
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    if (pDC)
        DrawBarBackground(pDC);
    return TRUE;
}

void CControlBar::DrawBarBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW), clrHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clrShadow);
        pDC->FillSolidRect(rc.left, rc.top + 1, rc.Width(), 1, clrHilite);
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, clrShadow);
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clrHilite);
    }
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clrHilite);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clrShadow);
    if (m_dwStyle & CBRS_GRIPPER) {
        if (IsHorz()) {
            pDC->Draw3dRect(rc.left + 2, rc.top + 3, 3, rc.Height() - 6, clrHilite, clrShadow);
        } else {
            pDC->Draw3dRect(rc.left + 3, rc.top + 2, rc.Width() - 6, 3, clrHilite, clrShadow);
        }
    }
}

// ---- CToolBar --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(TB_SETIMAGELIST, OnSetImageList)
    ON_MESSAGE(TB_SETDISABLEDIMAGELIST, OnSetDisabledImageList)
    ON_MESSAGE(TB_GETDISABLEDIMAGELIST, OnGetDisabledImageList)
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;

CToolBar::~CToolBar()
{
    if (m_hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    // The image lists given to the bar are the bar's.
    if (m_hDisabledList)
        ImageList_Destroy((HIMAGELIST)m_hDisabledList);
    if (m_hImageList && m_hImageList != m_hDisabledList)
        ImageList_Destroy((HIMAGELIST)m_hImageList);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    m_dwCtrlStyle = dwCtrlStyle;
    SetBorders(&rcBorders);
    return CWnd::CreateEx(0, kvbars::barClass(), nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->m_hWnd,
                          (HMENU)(UINT_PTR)nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    SIZE sizeImage{16, 15};
    int n = KvLoadToolBarResource(hInst, lpszResourceName, &sizeImage, nullptr, 0);
    if (n < 0)
        return FALSE;
    std::vector<UINT> ids(size_t(n) + 1);
    KvLoadToolBarResource(hInst, lpszResourceName, &sizeImage, ids.data(), n);
    if (!SetButtons(ids.data(), n))
        return FALSE;
    SetSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), CSize(sizeImage));
    // The program often gives its toolbars their images later (PNG bitmaps
    // of other ids sized for the screen); a bitmap of the same id is only
    // taken when there is one.
    if (::FindResource(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName, RT_BITMAP))
        LoadBitmap(lpszResourceName);
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    HBITMAP hbm = ::LoadBitmap(hInst, lpszResourceName);
    return hbm ? SetBitmap(hbm) : FALSE;
}

BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    if (!hbmImageWell || !kvui::imageOfHandle(hbmImageWell))
        return FALSE;
    if (m_hbmImageWell && m_hbmImageWell != hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    m_buttons.clear();
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button b;
        b.nID = lpIDArray[i];
        if (b.nID == ID_SEPARATOR) {
            b.nStyle = TBBS_SEPARATOR;
            b.iImage = 6;
        } else {
            b.nStyle = TBBS_BUTTON;
            b.iImage = iImage++;
        }
        m_buttons.push_back(b);
    }
    m_nPressed = m_nHot = -1;
    LayoutButtons();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    LayoutButtons();
    if (CFrameWnd* pFrame = m_hWnd ? GetDockingFrame() : nullptr)
        pFrame->DelayRecalcLayout();
}

void CToolBar::SetHeight(int cyHeight)
{
    m_sizeButton.cy = std::max(0, cyHeight - m_cyTopBorder - m_cyBottomBorder);
    LayoutButtons();
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].nID == nIDFind)
            return int(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].nID : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex >= 0 && nIndex < int(m_rects.size()))
        *lpRect = m_rects[size_t(nIndex)];
    else
        *lpRect = CRect(0, 0, 0, 0);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Button& b = m_buttons[size_t(nIndex)];
    if (b.nStyle == nStyle)
        return;
    bool bRelayout = ((b.nStyle ^ nStyle) & (TBBS_HIDDEN | TBBS_SEPARATOR)) != 0;
    b.nStyle = nStyle;
    if (bRelayout)
        LayoutButtons();
    if (m_hWnd)
        InvalidateRect(&m_rects[size_t(nIndex)]);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        iImage = 0;
        return;
    }
    const Button& b = m_buttons[size_t(nIndex)];
    nID = b.nID;
    nStyle = b.nStyle;
    iImage = b.iImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Button& b = m_buttons[size_t(nIndex)];
    b.nID = nID;
    b.nStyle = nStyle;
    b.iImage = iImage;
    LayoutButtons();
    if (m_hWnd)
        Invalidate();
    if (CFrameWnd* pFrame = m_hWnd ? GetDockingFrame() : nullptr)
        pFrame->DelayRecalcLayout();
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_buttons[size_t(nIndex)].strText = lpszText ? lpszText : "";
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].strText : CString();
}

CString CToolBar::GetToolTipText(int nIndex) const
{
    UINT nID = GetItemID(nIndex);
    if (!nID || (GetButtonStyle(nIndex) & TBBS_SEPARATOR))
        return CString();
    CString str;
    if (!str.LoadString(nID))
        return CString();
    int n = str.Find('\n');
    return n < 0 ? CString() : str.Mid(n + 1);
}

CString CToolBar::AskToolTipText(int nIndex)
{
    UINT nID = GetItemID(nIndex);
    if (!nID || (GetButtonStyle(nIndex) & TBBS_SEPARATOR))
        return CString();
    // The owner may answer the request itself, as a dialog with a toolbar does.
    if (CWnd* pOwner = GetCommandOwner()) {
        NMTTDISPINFO info{};
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = nID;
        info.hdr.code = TTN_NEEDTEXT;
        pOwner->SendMessage(WM_NOTIFY, nID, (LPARAM)&info);
        if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(info.lpszText))
            return info.lpszText;
        if (info.szText[0])
            return CString(info.szText);
    }
    return GetToolTipText(nIndex);
}

void CToolBar::LayoutButtons()
{
    m_rects.assign(m_buttons.size(), CRect(0, 0, 0, 0));
    bool bHorz = IsHorz();
    // The gripper takes room before the first button.
    int nGrip = (m_dwStyle & CBRS_GRIPPER) ? kvbars::scaled(this, 8) : 0;
    int x = m_cxLeftBorder + (bHorz ? nGrip : 0), y = m_cyTopBorder + (bHorz ? 0 : nGrip);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& b = m_buttons[i];
        if (b.nStyle & TBBS_HIDDEN) {
            m_rects[i] = CRect(x, y, x, y);
            continue;
        }
        bool bSep = (b.nStyle & TBBS_SEPARATOR) != 0;
        int nExtent = bSep ? b.iImage : (bHorz ? m_sizeButton.cx : m_sizeButton.cy);
        if (bHorz) {
            m_rects[i] = CRect(x, y, x + nExtent, y + m_sizeButton.cy);
            x += nExtent;
        } else {
            m_rects[i] = CRect(x, y, x + m_sizeButton.cx, y + nExtent);
            y += nExtent;
        }
    }
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    LayoutButtons();
    int nLength = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        nLength += bHorz ? m_rects[i].Width() : m_rects[i].Height();
    int nGrip = (m_dwStyle & CBRS_GRIPPER) ? kvbars::scaled(this, 8) : 0;
    if (bHorz)
        return CSize(m_cxLeftBorder + nGrip + nLength + m_cxRightBorder, m_cyTopBorder + m_sizeButton.cy + m_cyBottomBorder);
    return CSize(m_cxLeftBorder + m_sizeButton.cx + m_cxRightBorder, m_cyTopBorder + nGrip + nLength + m_cyBottomBorder);
}

CSize CToolBar::CalcDynamicLayout(int, DWORD) { return CalcFixedLayout(FALSE, IsHorz()); }

int CToolBar::HitTest(CPoint point) const
{
    for (size_t i = 0; i < m_rects.size() && i < m_buttons.size(); ++i)
        if (!(m_buttons[i].nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) && m_rects[i].PtInRect(point))
            return int(i);
    return -1;
}

void CToolBar::PressButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Button& b = m_buttons[size_t(nIndex)];
    if (b.nStyle & (TBBS_SEPARATOR | TBBS_DISABLED | TBBS_HIDDEN))
        return;
    // Like a menu item: the owner's route runs its update handler first and
    // drops the command when it is disabled.
    if (CWnd* pOwner = GetCommandOwner())
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(b.nID, 0), 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    kvbars::CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Button& b = m_buttons[state.m_nIndex];
        if (b.nStyle & TBBS_SEPARATOR)
            continue;
        state.m_nID = b.nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls put on the bar (a combo in place of a separator) too.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CToolBar::DrawButton(CDC* pDC, int nIndex)
{
    const Button& b = m_buttons[size_t(nIndex)];
    CRect rc = m_rects[size_t(nIndex)];
    if (b.nStyle & TBBS_HIDDEN)
        return;
    COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW), clrHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (b.nStyle & TBBS_SEPARATOR) {
        // A separator that a control covers draws nothing.
        if (b.nID && ::GetDlgItem(m_hWnd, int(b.nID)))
            return;
        if (IsHorz()) {
            int x = rc.left + rc.Width() / 2 - 1;
            pDC->FillSolidRect(x, rc.top + 2, 1, rc.Height() - 4, clrShadow);
            pDC->FillSolidRect(x + 1, rc.top + 2, 1, rc.Height() - 4, clrHilite);
        } else {
            int y = rc.top + rc.Height() / 2 - 1;
            pDC->FillSolidRect(rc.left + 2, y, rc.Width() - 4, 1, clrShadow);
            pDC->FillSolidRect(rc.left + 2, y + 1, rc.Width() - 4, 1, clrHilite);
        }
        return;
    }
    bool bDown = (b.nStyle & (TBBS_CHECKED | TBBS_PRESSED)) || nIndex == m_nPressed;
    bool bDisabled = (b.nStyle & TBBS_DISABLED) != 0;
    if (bDown) {
        if ((b.nStyle & TBBS_CHECKED) && nIndex != m_nPressed)
            pDC->FillSolidRect(rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2, GetSysColor(COLOR_3DLIGHT));
        pDC->Draw3dRect(&rc, clrShadow, clrHilite);
    } else if (nIndex == m_nHot && !bDisabled) {
        pDC->Draw3dRect(&rc, clrHilite, clrShadow);
    } else if (!(m_dwCtrlStyle & TBSTYLE_FLAT)) {
        pDC->Draw3dRect(&rc, clrHilite, clrShadow);
    }
}

bool CToolBar::DrawsFromDisabledList(int iImage) const
{
    // The program's list of grey images serves when it holds every image.
    QImage* pWell = m_hbmImageWell ? kvui::imageOfHandle(m_hbmImageWell) : nullptr;
    int nImages = pWell && m_sizeImage.cx > 0 ? pWell->width() / m_sizeImage.cx : 0;
    return m_hDisabledList && iImage >= 0 && ImageList_GetImageCount((HIMAGELIST)m_hDisabledList) >= std::max(nImages, iImage + 1);
}

void CToolBar::OnPaint()
{
    {
        CPaintDC dc(this);
        for (int i = 0; i < GetCount(); ++i) {
            DrawButton(&dc, i);
            const Button& b = m_buttons[size_t(i)];
            if ((b.nStyle & TBBS_DISABLED) && !(b.nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) && DrawsFromDisabledList(b.iImage)) {
                const CRect& rc = m_rects[size_t(i)];
                ImageList_Draw((HIMAGELIST)m_hDisabledList, b.iImage, dc.m_hDC, rc.left + (rc.Width() - m_sizeImage.cx) / 2,
                               rc.top + (rc.Height() - m_sizeImage.cy) / 2, ILD_TRANSPARENT);
            }
        }
    }
    // The images keep their transparency: they go onto the window's buffer
    // with the toolkit once the device context is done.
    DrawImages();
    // The owner may draw over the finished face (custom draw, post-paint).
    CWnd* pOwner = GetCommandOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    NMCUSTOMDRAW nmcd{};
    nmcd.hdr.hwndFrom = m_hWnd;
    nmcd.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nmcd.hdr.code = UINT(NM_CUSTOMDRAW);
    nmcd.dwDrawStage = CDDS_POSTPAINT;
    nmcd.hdc = dc.m_hDC;
    GetClientRect(&nmcd.rc);
    pOwner->SendMessage(WM_NOTIFY, WPARAM(nmcd.hdr.idFrom), LPARAM(&nmcd));
}

void CToolBar::DrawImages()
{
    QImage* pWell = m_hbmImageWell ? kvui::imageOfHandle(m_hbmImageWell) : nullptr;
    QImage* pBuffer = kvui::backBuffer(m_hWnd);
    if (!pWell || !pBuffer || m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0)
        return;
    kvui::releaseKeptPainter(pBuffer);
    QPainter painter(pBuffer);
    painter.setClipRegion(kvui::paintRegion(m_hWnd));
    int nImages = pWell->width() / m_sizeImage.cx;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[size_t(i)];
        if (b.nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN) || b.iImage < 0 || b.iImage >= nImages)
            continue;
        if ((b.nStyle & TBBS_DISABLED) && DrawsFromDisabledList(b.iImage))
            continue;
        const CRect& rc = m_rects[size_t(i)];
        int x = rc.left + (rc.Width() - m_sizeImage.cx) / 2, y = rc.top + (rc.Height() - m_sizeImage.cy) / 2;
        if ((b.nStyle & (TBBS_CHECKED | TBBS_PRESSED)) || i == m_nPressed)
            ++x, ++y;
        QImage img = pWell->copy(b.iImage * m_sizeImage.cx, 0, m_sizeImage.cx, std::min(m_sizeImage.cy, pWell->height()));
        if (b.nStyle & TBBS_DISABLED)
            img = kvbars::disabledLook(img);
        painter.drawImage(QPoint(x, y), img);
    }
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    int n = HitTest(point);
    if (n < 0 || (m_buttons[size_t(n)].nStyle & TBBS_DISABLED))
        return;
    m_nPressed = n;
    SetCapture();
    InvalidateRect(&m_rects[size_t(n)]);
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    int n = m_nPressed;
    if (n < 0)
        return;
    m_nPressed = -1;
    ::ReleaseCapture();
    InvalidateRect(&m_rects[size_t(n)]);
    if (HitTest(point) == n)
        PressButton(n);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    int n = HitTest(point);
    if (n == m_nHot)
        return;
    if (m_nHot >= 0 && m_nHot < int(m_rects.size()))
        InvalidateRect(&m_rects[size_t(m_nHot)]);
    m_nHot = n;
    if (n >= 0)
        InvalidateRect(&m_rects[size_t(n)]);
    if ((m_dwStyle & CBRS_TOOLTIPS))
        if (QWidget* w = kvui::widgetOf(m_hWnd))
            w->setToolTip(n >= 0 ? kvui::toQt(std::string(AskToolTipText(n))) : QString());
    if ((m_dwStyle & CBRS_FLYBY))
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->SetMessageText(n >= 0 ? GetItemID(n) : UINT(AFX_IDS_IDLEMESSAGE));
}

void CToolBar::OnMouseLeave()
{
    if (m_nHot >= 0 && m_nHot < int(m_rects.size()))
        InvalidateRect(&m_rects[size_t(m_nHot)]);
    m_nHot = -1;
    if ((m_dwStyle & CBRS_FLYBY))
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->SetMessageText(UINT(AFX_IDS_IDLEMESSAGE));
}

// The bar owns the image lists it is given (the program hands them over
// after each size change and keeps no handle), so a replaced list goes.
LRESULT CToolBar::OnSetImageList(WPARAM, LPARAM lParam)
{
    if (m_hImageList && m_hImageList != (HANDLE)lParam && m_hImageList != m_hDisabledList)
        ImageList_Destroy((HIMAGELIST)m_hImageList);
    m_hImageList = (HANDLE)lParam;
    return 0;
}

LRESULT CToolBar::OnSetDisabledImageList(WPARAM, LPARAM lParam)
{
    if (m_hDisabledList && m_hDisabledList != (HANDLE)lParam && m_hDisabledList != m_hImageList)
        ImageList_Destroy((HIMAGELIST)m_hDisabledList);
    m_hDisabledList = (HANDLE)lParam;
    if (m_hWnd)
        Invalidate();
    return 0;
}

LRESULT CToolBar::OnGetDisabledImageList(WPARAM, LPARAM) { return (LRESULT)m_hDisabledList; }

// ---- CStatusBar ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = 0;
    m_cyTopBorder = 2;
    m_cxRightBorder = 0;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    return CWnd::CreateEx(0, kvbars::barClass(), nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->m_hWnd,
                          (HMENU)(UINT_PTR)nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    std::vector<Pane> panes;
    BOOL bResult = TRUE;
    CClientDC dc(m_hWnd ? this : nullptr);
    CFont font;
    font.CreateStockObject(DEFAULT_GUI_FONT);
    CFont* pOld = dc.SelectObject(&font);
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID != ID_SEPARATOR) {
            // The indicator's string sizes its pane and is its first text.
            if (!pane.strText.LoadString(pane.nID))
                bResult = FALSE;
            pane.cxText = dc.GetTextExtent(pane.strText).cx;
        }
        panes.push_back(pane);
    }
    dc.SelectObject(pOld);
    if (!panes.empty() && panes[0].nID == ID_SEPARATOR)
        panes[0].nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
    m_panes = std::move(panes);
    LayoutPanes();
    if (m_hWnd)
        Invalidate();
    return bResult;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return int(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex >= 0 && nIndex < int(m_rects.size()))
        *lpRect = m_rects[size_t(nIndex)];
    else
        *lpRect = CRect(0, 0, 0, 0);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[size_t(nIndex)];
    CString strNew = lpszNewText ? lpszNewText : "";
    if (pane.strText == strNew)
        return TRUE;
    pane.strText = strNew;
    if (bUpdate && m_hWnd && nIndex < int(m_rects.size()))
        InvalidateRect(&m_rects[size_t(nIndex)]);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[size_t(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[size_t(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    LayoutPanes();
    if (m_hWnd)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[size_t(nIndex)].nStyle == nStyle)
        return;
    bool bRelayout = ((m_panes[size_t(nIndex)].nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    m_panes[size_t(nIndex)].nStyle = nStyle;
    if (bRelayout) {
        // Every pane after this one moves, so the whole bar is drawn again.
        LayoutPanes();
        if (m_hWnd)
            Invalidate();
        return;
    }
    if (m_hWnd && nIndex < int(m_rects.size()))
        InvalidateRect(&m_rects[size_t(nIndex)]);
}

void CStatusBar::LayoutPanes()
{
    m_rects.assign(m_panes.size(), CRect(0, 0, 0, 0));
    CRect rc(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&rc);
    rc.top += m_cyTopBorder;
    rc.bottom -= m_cyBottomBorder;
    const int cxGap = kvbars::scaled(this, 2), cxPad = kvbars::scaled(this, 8);
    // Fixed panes keep their width; the stretching ones share the rest.
    int nFixed = 0, nStretch = 0;
    for (const Pane& p : m_panes) {
        if (p.nStyle & SBPS_STRETCH)
            ++nStretch;
        else
            nFixed += p.cxText + cxPad;
    }
    nFixed += cxGap * int(m_panes.size() > 0 ? m_panes.size() - 1 : 0);
    int nRest = std::max(0, rc.Width() - m_cxLeftBorder - m_cxRightBorder - nFixed);
    int x = rc.left + m_cxLeftBorder;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& p = m_panes[i];
        int cx = (p.nStyle & SBPS_STRETCH) ? nRest / std::max(1, nStretch) : p.cxText + cxPad;
        m_rects[i] = CRect(x, rc.top, x + cx, rc.bottom);
        x += cx + cxGap;
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    int cy = kvbars::scaled(this, 20) + m_cyTopBorder + m_cyBottomBorder;
    int cx = 0;
    for (const Pane& p : m_panes)
        cx += p.cxText + kvbars::scaled(this, 10);
    return CSize(bStretch ? 32767 : cx, cy);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    kvbars::CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        // The message pane belongs to SetMessageText, not to a command.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // The bar's own handlers first. A pane nobody updates stays as it
        // is: its texts are set by whoever writes there, so it is never
        // disabled for want of a handler.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::RecalcBarLayout()
{
    LayoutPanes();
    if (m_hWnd)
        Invalidate();
}

void CStatusBar::OnSize(UINT, int, int)
{
    LayoutPanes();
    Invalidate();
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CFont font;
    font.CreateStockObject(DEFAULT_GUI_FONT);
    CFont* pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW), clrHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (size_t i = 0; i < m_panes.size() && i < m_rects.size(); ++i) {
        const Pane& p = m_panes[i];
        CRect rc = m_rects[i];
        if (!(p.nStyle & SBPS_NOBORDERS))
            dc.Draw3dRect(&rc, (p.nStyle & SBPS_POPOUT) ? clrHilite : clrShadow, (p.nStyle & SBPS_POPOUT) ? clrShadow : clrHilite);
        // A disabled indicator shows no text.
        if (p.nStyle & SBPS_DISABLED)
            continue;
        rc.DeflateRect(kvbars::scaled(this, 4), 1);
        dc.DrawText(p.strText, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.SelectObject(pOld);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text is the message pane, where SetMessageText writes.
    Default();
    if (!m_panes.empty())
        SetPaneText(0, (LPCTSTR)lParam);
    return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    CString str = GetPaneText(0);
    int n = std::min(int(wParam) - 1, str.GetLength());
    if (n < 0 || !lParam)
        return 0;
    memcpy((char*)lParam, (LPCTSTR)str, size_t(n));
    ((char*)lParam)[n] = 0;
    return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) { return GetPaneText(0).GetLength(); }

// ---- CDockBar --------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    // Dock bars are made on the heap by the frame (or the program's own
    // dock bar classes) and go with their window.
    m_bAutoDelete = TRUE;
    m_bDockBar = TRUE;
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CDockBar::~CDockBar()
{
    for (CControlBar* pBar : m_arrBars)
        if (pBar && pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    return CWnd::CreateEx(0, kvbars::barClass(), nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->m_hWnd,
                          (HMENU)(UINT_PTR)nID);
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (!pBar || pBar == this || !pBar->m_hWnd)
        return;
    if (pBar->m_pDockBar && pBar->m_pDockBar != this)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    RemoveControlBar(pBar);
    // A bar docked directly on the frame leaves the frame's own layout.
    CFrameWnd* pSite = m_pDockSite ? m_pDockSite : GetParentFrame();
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    pBar->m_pDockBar = this;
    if (pSite && pBar->m_pDockSite != pSite) {
        if (pBar->m_pDockSite)
            pBar->m_pDockSite->RemoveControlBar(pBar);
        pBar->m_pDockSite = pSite;
        pSite->AddControlBar(pBar);
    }
    // The bar turns to the side it docks on.
    DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
    if (dwAlign)
        pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | dwAlign;
    bool bHorz = IsHorz();

    if (!lpRect) {
        // A row of its own at the end.
        if (!m_arrBars.empty() && m_arrBars.back())
            m_arrBars.push_back(nullptr), m_positions.emplace_back(0, 0);
        m_arrBars.push_back(pBar);
        m_positions.emplace_back(0, 0);
        m_arrBars.push_back(nullptr);
        m_positions.emplace_back(0, 0);
    } else {
        CRect rc(lpRect);
        ScreenToClient(&rc);
        int nAlong = bHorz ? rc.left : rc.top, nAcross = bHorz ? rc.top : rc.left;
        // Find the row the rectangle's near edge lies in, by the rows as placed.
        LayoutRows(m_nMRUWidth, FALSE);
        size_t nInsert = m_arrBars.size();
        bool bNewRow = true;
        int nRowStart = 0;
        size_t iRowBegin = 0;
        for (size_t i = 0; i <= m_arrBars.size(); ++i) {
            if (i < m_arrBars.size() && m_arrBars[i])
                continue;
            // [iRowBegin, i) is a row; its extent across the bar:
            int nRowSize = 0;
            bool bAnyVisible = false;
            for (size_t j = iRowBegin; j < i; ++j) {
                if (!m_arrBars[j]->IsVisible())
                    continue;
                bAnyVisible = true;
                CSize s = m_arrBars[j]->CalcFixedLayout(FALSE, bHorz);
                nRowSize = std::max(nRowSize, bHorz ? s.cy : s.cx);
            }
            if (i > iRowBegin && bAnyVisible) {
                if (nAcross >= nRowStart && nAcross < nRowStart + nRowSize) {
                    nInsert = i;
                    for (size_t j = iRowBegin; j < i; ++j) {
                        CPoint pt = m_positions[j];
                        if ((bHorz ? pt.x : pt.y) > nAlong) {
                            nInsert = j;
                            break;
                        }
                    }
                    bNewRow = false;
                    break;
                }
                if (nAcross < nRowStart) {
                    nInsert = iRowBegin;
                    break;
                }
                nRowStart += nRowSize;
            }
            iRowBegin = i + 1;
        }
        CPoint ptWish(bHorz ? std::max(0, nAlong) : 0, bHorz ? 0 : std::max(0, nAlong));
        if (bNewRow) {
            // A new row before the row found, or at the end.
            std::vector<CControlBar*> row{pBar, nullptr};
            if (nInsert > m_arrBars.size())
                nInsert = m_arrBars.size();
            if (nInsert == m_arrBars.size() && !m_arrBars.empty() && m_arrBars.back()) {
                m_arrBars.push_back(nullptr);
                m_positions.emplace_back(0, 0);
                nInsert = m_arrBars.size();
            }
            m_arrBars.insert(m_arrBars.begin() + long(nInsert), row.begin(), row.end());
            m_positions.insert(m_positions.begin() + long(nInsert), {ptWish, CPoint(0, 0)});
        } else {
            m_arrBars.insert(m_arrBars.begin() + long(nInsert), pBar);
            m_positions.insert(m_positions.begin() + long(nInsert), ptWish);
        }
    }
    pBar->ShowWindow(pBar->IsVisible() ? SW_SHOWNA : SW_HIDE);
    if (m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        LayoutRows(bHorz ? rc.Width() : rc.Height(), TRUE);
    }
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), pBar);
    if (it == m_arrBars.end() || !pBar)
        return FALSE;
    size_t i = size_t(it - m_arrBars.begin());
    m_arrBars.erase(it);
    m_positions.erase(m_positions.begin() + long(i));
    // No empty rows: two row ends in a row, or one at the start, go.
    for (size_t j = 0; j < m_arrBars.size();) {
        if (!m_arrBars[j] && (j == 0 || !m_arrBars[j - 1])) {
            m_arrBars.erase(m_arrBars.begin() + long(j));
            m_positions.erase(m_positions.begin() + long(j));
        } else {
            ++j;
        }
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    // A floating frame left empty is not shown.
    if (m_bFloating && GetDockedCount() == 0 && m_hWnd)
        if (CWnd* pParent = GetParent())
            pParent->ShowWindow(SW_HIDE);
    return TRUE;
}

int CDockBar::GetDockedCount() const
{
    return int(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* p) { return p != nullptr; }));
}

int CDockBar::GetDockedVisibleCount() const
{
    return int(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CControlBar* p) { return p && p->IsVisible(); }));
}

CSize CDockBar::LayoutRows(int nLength, BOOL bPlace)
{
    bool bHorz = IsHorz();
    int nAcross = 0, nMaxAlong = 0;
    size_t iRowBegin = 0;
    for (size_t i = 0; i <= m_arrBars.size(); ++i) {
        if (i < m_arrBars.size() && m_arrBars[i])
            continue;
        int nRowSize = 0, nCursor = 0;
        for (size_t j = iRowBegin; j < i; ++j) {
            CControlBar* pBar = m_arrBars[j];
            if (!pBar->IsVisible())
                continue;
            CSize s = pBar->CalcFixedLayout(FALSE, bHorz);
            int nExtent = bHorz ? s.cx : s.cy;
            int nAt = std::max(nCursor, bHorz ? m_positions[j].x : m_positions[j].y);
            // A bar past the end moves back as far as the bars before it allow.
            if (nLength > 0 && nAt + nExtent > nLength)
                nAt = std::max(nCursor, nLength - nExtent);
            if (bPlace) {
                CRect rc = bHorz ? CRect(nAt, nAcross, nAt + s.cx, nAcross + s.cy)
                                 : CRect(nAcross, nAt, nAcross + s.cx, nAt + s.cy);
                pBar->MoveWindow(&rc);
            }
            nCursor = nAt + nExtent;
            nRowSize = std::max(nRowSize, bHorz ? s.cy : s.cx);
        }
        nMaxAlong = std::max(nMaxAlong, nCursor);
        nAcross += nRowSize;
        iRowBegin = i + 1;
    }
    int nAlong = m_bFloating ? nMaxAlong : std::max(nLength, 0);
    return bHorz ? CSize(nAlong, nAcross) : CSize(nAcross, nAlong);
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL)
{
    return LayoutRows(m_nMRUWidth == 32767 ? 0 : m_nMRUWidth, FALSE);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CDockBar::RecalcBarLayout()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    LayoutRows(IsHorz() ? rc.Width() : rc.Height(), TRUE);
}

void CDockBar::OnSize(UINT, int cx, int cy)
{
    LayoutRows(IsHorz() ? cx : cy, TRUE);
}

void CDockBar::OnPaint()
{
    CPaintDC dc(this);
}

void CDockBar::GetBarInfo(CControlBarInfo* pInfo)
{
    CControlBar::GetBarInfo(pInfo);
    pInfo->m_bDockBar = TRUE;
    pInfo->m_bFloating = m_bFloating;
    pInfo->m_arrBarID.RemoveAll();
    for (CControlBar* pBar : m_arrBars)
        pInfo->m_arrBarID.Add((void*)(UINT_PTR)(pBar ? UINT(pBar->GetDlgCtrlID()) : 0u));
    if (m_bFloating) {
        // A floating dock bar is where its small frame is on the screen.
        CRect rc;
        if (CWnd* pParent = GetParent())
            pParent->GetWindowRect(&rc);
        pInfo->m_pointPos = rc.TopLeft();
    }
}

void CDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd)
{
    if (!pInfo || !pFrameWnd)
        return;
    // The rows as stored; bars that are gone are skipped.
    bool bRowOpen = false;
    for (INT_PTR i = 0; i < pInfo->m_arrBarID.GetSize(); ++i) {
        UINT nID = UINT((UINT_PTR)pInfo->m_arrBarID[i]);
        if (nID == 0) {
            bRowOpen = false;
            continue;
        }
        CControlBar* pBar = pFrameWnd->GetControlBar(nID);
        if (!pBar || pBar->IsDockBar() || !pBar->m_hWnd)
            continue;
        if (pBar->m_pDockBar)
            pBar->m_pDockBar->RemoveControlBar(pBar);
        RemoveControlBar(pBar);
        if (::GetParent(pBar->m_hWnd) != m_hWnd)
            ::SetParent(pBar->m_hWnd, m_hWnd);
        pBar->m_pDockBar = this;
        pBar->m_pDockSite = pFrameWnd;
        DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
        if (dwAlign)
            pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | dwAlign;
        if (!bRowOpen && !m_arrBars.empty() && m_arrBars.back()) {
            m_arrBars.push_back(nullptr);
            m_positions.emplace_back(0, 0);
        }
        m_arrBars.push_back(pBar);
        m_positions.push_back(pBar->m_ptDockWish.x >= 0 ? pBar->m_ptDockWish : CPoint(0, 0));
        bRowOpen = true;
    }
    if (!m_arrBars.empty() && m_arrBars.back()) {
        m_arrBars.push_back(nullptr);
        m_positions.emplace_back(0, 0);
    }
    RecalcBarLayout();
}

CPoint CDockBar::GetBarPosition(const CControlBar* pBar) const
{
    for (size_t i = 0; i < m_arrBars.size(); ++i)
        if (m_arrBars[i] == pBar) {
            CRect rc;
            pBar->GetWindowRect(&rc);
            ScreenToClient(&rc);
            return rc.TopLeft();
        }
    return CPoint(-1, -1);
}

void CDockBar::SetBarPosition(CControlBar* pBar, CPoint pt)
{
    for (size_t i = 0; i < m_arrBars.size(); ++i)
        if (m_arrBars[i] == pBar) {
            m_positions[i] = CPoint(std::max(0, int(pt.x)), std::max(0, int(pt.y)));
            if (IsHorz())
                m_positions[i].y = 0;
            else
                m_positions[i].x = 0;
        }
    RecalcBarLayout();
}

void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_pBar = this;
    pInfo->m_nBarID = UINT(GetDlgCtrlID());
    pInfo->m_bVisible = IsVisible();
    pInfo->m_bFloating = IsFloating();
    pInfo->m_bHorz = IsHorz();
    pInfo->m_bDockBar = FALSE;
    pInfo->m_nMRUWidth = m_nMRUWidth;
    pInfo->m_pointPos = m_pDockBar ? m_pDockBar->GetBarPosition(this) : CPoint(-1, -1);
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*)
{
    if (!pInfo || !m_hWnd)
        return;
    m_nMRUWidth = pInfo->m_nMRUWidth;
    m_ptDockWish = pInfo->m_pointPos;
    if (m_pDockBar && pInfo->m_pointPos.x >= 0)
        m_pDockBar->SetBarPosition(this, pInfo->m_pointPos);
    ShowWindow(pInfo->m_bVisible ? SW_SHOWNA : SW_HIDE);
}

// ---- CMiniDockFrameWnd -----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd()
{
    // The floating frame's dock bar is a member, not a heap object.
    m_wndDockBar.m_bAutoDelete = FALSE;
}

CMiniDockFrameWnd::~CMiniDockFrameWnd()
{
    // The dock bar is a member and goes before the frame's own cleanup.
    m_listControlBars.clear();
}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (!pParent || !pParent->m_hWnd)
        return FALSE;
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW, kvbars::barClass(), nullptr, WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU,
                        0, 0, 40, 40, pParent->m_hWnd, nullptr))
        return FALSE;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT))
        return FALSE;
    if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_wndDockBar.m_pDockSite = static_cast<CFrameWnd*>(pParent);
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd || !m_wndDockBar.m_hWnd)
        return;
    // The frame takes the size of what it holds.
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, m_wndDockBar.IsHorz());
    CRect rc;
    GetClientRect(&rc);
    if (rc.Size() != size)
        SetWindowPos(nullptr, 0, 0, std::max(int(size.cx), 1), std::max(int(size.cy), 1), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.MoveWindow(0, 0, size.cx, size.cy);
    m_wndDockBar.RecalcBarLayout();
}

void CMiniDockFrameWnd::OnDestroy()
{
    if (auto* pOwner = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hWndOwnerFrame))) {
        auto& list = pOwner->m_listFloating;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    CFrameWnd::OnDestroy();
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating bar's frame hides its bars, as their menu command would.
    for (CControlBar* pBar : m_wndDockBar.m_arrBars)
        if (pBar)
            pBar->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

// ---- dock states ----------------------------------------------------------------------

namespace kvbars {

CString barSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString str;
    str.Format("%s-Bar%d", lpszProfileName, nIndex);
    return str;
}

} // namespace kvbars

BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    CString strSection = kvbars::barSection(lpszProfileName, nIndex);
    pApp->WriteProfileInt(strSection, "BarID", int(m_nBarID));
    pApp->WriteProfileInt(strSection, "Visible", m_bVisible ? 1 : 0);
    pApp->WriteProfileInt(strSection, "Horz", m_bHorz ? 1 : 0);
    pApp->WriteProfileInt(strSection, "Floating", m_bFloating ? 1 : 0);
    pApp->WriteProfileInt(strSection, "DockBar", m_bDockBar ? 1 : 0);
    pApp->WriteProfileInt(strSection, "XPos", m_pointPos.x);
    pApp->WriteProfileInt(strSection, "YPos", m_pointPos.y);
    pApp->WriteProfileInt(strSection, "MRUWidth", m_nMRUWidth);
    pApp->WriteProfileInt(strSection, "Bars", int(m_arrBarID.GetSize()));
    for (INT_PTR i = 0; i < m_arrBarID.GetSize(); ++i) {
        CString strKey;
        strKey.Format("Bar#%d", int(i));
        pApp->WriteProfileInt(strSection, strKey, int(UINT((UINT_PTR)m_arrBarID[i])));
    }
    return TRUE;
}

BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState*)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    CString strSection = kvbars::barSection(lpszProfileName, nIndex);
    m_nBarID = pApp->GetProfileInt(strSection, "BarID", 0);
    if (m_nBarID == 0)
        return FALSE;
    m_bVisible = pApp->GetProfileInt(strSection, "Visible", 1) != 0;
    m_bHorz = pApp->GetProfileInt(strSection, "Horz", 1) != 0;
    m_bFloating = pApp->GetProfileInt(strSection, "Floating", 0) != 0;
    m_bDockBar = pApp->GetProfileInt(strSection, "DockBar", 0) != 0;
    m_pointPos.x = int(pApp->GetProfileInt(strSection, "XPos", -1));
    m_pointPos.y = int(pApp->GetProfileInt(strSection, "YPos", -1));
    m_nMRUWidth = int(pApp->GetProfileInt(strSection, "MRUWidth", 32767));
    int n = int(pApp->GetProfileInt(strSection, "Bars", 0));
    m_arrBarID.RemoveAll();
    for (int i = 0; i < n; ++i) {
        CString strKey;
        strKey.Format("Bar#%d", i);
        m_arrBarID.Add((void*)(UINT_PTR)pApp->GetProfileInt(strSection, strKey, 0));
    }
    return TRUE;
}

IMPLEMENT_DYNAMIC(CDockState, CObject)

CDockState::~CDockState() { Clear(); }

void CDockState::Clear()
{
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); ++i)
        delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
    m_arrBarInfo.RemoveAll();
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // A dozen bars are over a hundred keys: the settings file is rewritten
    // and synced once for all of them, not once per key.
    KvProfileWriteBatch batch;
    CString strSummary;
    strSummary.Format("%s-Summary", lpszProfileName);
    pApp->WriteProfileInt(strSummary, "Bars", int(m_arrBarInfo.GetSize()));
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); ++i)
        static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(lpszProfileName, int(i));
}

void CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // Each bar's place is a dozen keys of the program's settings file, which
    // the frame wrote when the last document went: too young to be trusted
    // by its times, it would be opened and read again for every key. The
    // load writes nothing, so the burst reads the file once.
    const KvProfileReadBurst reads;
    CString strSummary;
    strSummary.Format("%s-Summary", lpszProfileName);
    int n = int(pApp->GetProfileInt(strSummary, "Bars", 0));
    for (int i = 0; i < n; ++i) {
        auto* pInfo = new CControlBarInfo;
        if (pInfo->LoadState(lpszProfileName, i, this))
            m_arrBarInfo.Add(pInfo);
        else
            delete pInfo;
    }
}
