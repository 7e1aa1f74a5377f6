// Views and scroll views, and the print job and preview start of a view.
#include "platform/afx/ui/AfxView.h"

#include "platform/afx/ui/AfxCmdLine.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinDialog_p.h"

#include <algorithm>
#include <climits>

// Routes a view's window messages to drawing, activation, printing and scrolling. A paint or a
// printed page runs OnPrepareDC first, which sets the mapping and origin, and then OnDraw or
// OnPrint in logical coordinates. Printing goes from OnPreparePrinting, which must yield a printer
// DC, to the page loop of KvRunPrintJob; preview puts a second view in the frame's pane and
// OnEndPrintPreview undoes that in reverse. Scroll views keep their area and position in device
// pixels, convert logical sizes on entry, and let requests end in ScrollToDevicePosition, which
// clamps them. Form views take their scroll area from a dialog template.
#define AFX_IDD_PREVIEW_TOOLBAR 30721

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, KvOnInitialUpdateMsg)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CView::CView() = default;

// Reached by a posted or sent WM_INITIALUPDATE, so a frame can start the first update without
// calling the virtual method itself.
LRESULT CView::KvOnInitialUpdateMsg(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// The document keeps a list of its views; leaving it here prevents a pointer to the deleted view
// from staying behind.
CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CCmdTarget* CView::GetRoutingTargetAfter() const { return m_pDocument; }

// Views live on the heap and go with their windows.
void CView::PostNcDestroy() { delete this; }

// The cast of lpCreateParams is unchecked: whoever creates a view must pass a CCreateContext or
// null there. Without a context or a document in it the view is still created, and m_pDocument
// stays as it was.
int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* pContext = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must drop its active view now, since PostNcDestroy deletes this object soon after
    // and the frame would keep a dangling pointer.
    if (CFrameWnd* pFrame = GetParentFrame())
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // No print info is passed, so this is the screen case. It has to come before OnDraw, which
    // draws in the mapping and scroll origin set here.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // The window layer's answers that leave the view inactive.
    constexpr int kNoActivate = 3, kNoActivateAndEat = 4;
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == kNoActivate || nResult == kNoActivateAndEat)
        return nResult;
    if (CFrameWnd* pFrame = GetParentFrame()) {
        HWND hWndFocus = ::GetFocus();
        // The view is already the frame's active one but the focus lies outside it and its
        // children, so OnActivateView takes the focus directly. In the other cases the frame is
        // told to make this view the active one.
        if (pFrame->GetActiveView() == this && m_hWnd != hWndFocus && !::IsChild(m_hWnd, hWndFocus))
            OnActivateView(TRUE, this, this);
        else
            pFrame->SetActiveView(this);
    }
    return nResult;
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // A view that does not know its page count prints one page.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The focus moves only if this view is the one being activated and does not have it yet, which
    // avoids needless focus messages.
    if (bActivate && pActivateView == this && m_hWnd && CWnd::GetFocus() != this)
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}
BOOL CView::IsSelected(const CObject*) const { return FALSE; }

// ---- printing --------------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// Fills the print dialog data and makes sure there is a printer DC. FALSE means that nothing may
// be printed: the user cancelled, there is no printer, or the DC could not be made. Preview and
// direct prints skip the dialog; the others show it.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (!pInfo || !pApp)
        return FALSE;
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!pd.hDC) {
            // No dialog: the application's printer, or the dialog after all
            // for a direct print without one.
            if (!pApp->GetPrinterDeviceDefaults(&pd)) {
                // A preview without a default printer fails at once; a direct print falls back to
                // the dialog and fails only if that is cancelled.
                if (!pInfo->m_bDirect || pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
                    return FALSE;
            }
            if (!pd.hDC && !pInfo->m_pPD->CreatePrinterDC())
                return FALSE;
        }
        pd.nFromPage = WORD(pInfo->GetMinPage());
        pd.nToPage = WORD(pInfo->GetMaxPage());
    } else {
        // The range goes in before the dialog opens so that the dialog starts with the document's
        // pages. PRINTDLG holds 16-bit page numbers, hence the WORD casts.
        pd.nFromPage = WORD(pInfo->GetMinPage());
        pd.nToPage = WORD(pInfo->GetMaxPage());
        if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
        if (!pd.hDC && !pInfo->m_pPD->CreatePrinterDC())
            return FALSE;
    }
    pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    return pd.hDC != nullptr;
}

namespace kvview {
BOOL ContinueAbortProc(HDC hDC, int nCode)
{
    (void)hDC;
    // The page loop goes on unless the spooler reported a failure.
    return nCode >= 0;
}
} // namespace kvview

// Prints the whole job on the DC that DoPreparePrinting left in info. After the DC is attached,
// every way out goes through endJob, so OnBeginPrinting is matched by OnEndPrinting even if the
// job does not start.
BOOL CView::KvRunPrintJob(CPrintInfo& info)
{
    CDC dcPrint;
    if (!dcPrint.Attach(info.m_pPD->m_pd.hDC))
        return FALSE;
    CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (strTitle.GetLength() > 31)
        strTitle = strTitle.Left(31);
    DOCINFO docInfo {};
    docInfo.cbSize = sizeof(docInfo);
    // lpszDocName points into strTitle, which must stay alive and unchanged until StartDoc has
    // read it.
    docInfo.lpszDocName = strTitle;
    dcPrint.SetAbortProc(kvview::ContinueAbortProc);
    CWnd* pMain = AfxGetMainWnd();
    // The main window takes no input during the job, so the user cannot change or close the
    // document between pages.
    if (pMain && pMain->m_hWnd)
        pMain->EnableWindow(FALSE);
    OnBeginPrinting(&dcPrint, &info);
    // Common end of the job. Detach keeps the destructor of dcPrint from deleting a printer DC
    // that info still refers to. The result is passed through, so callers can return it directly.
    auto endJob = [&](BOOL bResult) {
        if (pMain && pMain->m_hWnd)
            pMain->EnableWindow(TRUE);
        OnEndPrinting(&dcPrint, &info);
        dcPrint.Detach();
        KvNotePrintJob(bResult);
        return bResult;
    };
    if (dcPrint.StartDoc(&docInfo) <= 0) {
        // The job is closed before the message box, so the main window is enabled again by the
        // time the box appears.
        endJob(FALSE);
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return FALSE;
    }
    // A requested range outside the document is pulled into it: with pages 1 to 5, a request for 0
    // to 9 becomes 1 to 5.
    UINT nStartPage = std::clamp(info.GetFromPage(), info.GetMinPage(), info.GetMaxPage());
    UINT nEndPage = std::clamp(info.GetToPage(), info.GetMinPage(), info.GetMaxPage());
    // A range may run backwards. The end is moved one step past the last page because the loop
    // stops on equality: 2 to 4 gives end 5 and prints 2, 3, 4; 4 to 2 gives end 1 and prints 4,
    // 3, 2. An end of 0xFFFF is left alone, and m_bContinuePrinting ends such a job.
    int nStep = nEndPage >= nStartPage ? 1 : -1;
    nEndPage = nEndPage == 0xFFFF ? 0xFFFF : UINT(int(nEndPage) + nStep);
    BOOL bError = FALSE;
    for (info.m_nCurPage = nStartPage; info.m_nCurPage != nEndPage; info.m_nCurPage = UINT(int(info.m_nCurPage) + nStep)) {
        // This first call lets the view say whether the page exists, before StartPage would begin
        // a blank sheet. It also sets the mapping that DPtoLP needs just below.
        OnPrepareDC(&dcPrint, &info);
        if (!info.m_bContinuePrinting)
            break;
        // The drawing area is the printable size in device pixels, turned into logical units of
        // the view's mapping mode.
        info.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&info.m_rectDraw);
        if (dcPrint.StartPage() <= 0) {
            bError = TRUE;
            break;
        }
        // A new page starts with the device's defaults: prepare it again.
        OnPrepareDC(&dcPrint, &info);
        OnPrint(&dcPrint, &info);
        if (dcPrint.EndPage() <= 0) {
            bError = TRUE;
            break;
        }
    }
    // After a failed page the job is discarded. A loop ended by m_bContinuePrinting is a normal
    // end, and its pages are sent.
    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    return endJob(!bError);
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    // The menu command and the direct print command share this handler; the id in the WM_COMMAND
    // being handled tells them apart.
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    // FALSE covers a cancelled dialog too, so no message is shown.
    if (!OnPreparePrinting(&info))
        return;
    KvRunPrintJob(info);
}

void CView::OnFilePrintPreview()
{
    // On FALSE the state still belongs to this method and is deleted here; after TRUE it must not
    // be touched again.
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
    }
}

namespace kvview {

CFrameWnd* PreviewHost(const CView* pView)
{
    // The preview takes over the main frame if there is one, otherwise the frame around the view.
    // With MDI the host therefore differs from the view's own frame, which OnEndPrintPreview has
    // to allow for.
    if (auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); pMain && pMain->m_hWnd)
        return pMain;
    return pView->GetParentFrame();
}

// The frame's pane windows (view, splitter or MDI client: every visible
// child but its bars) go aside while the preview shows; the main pane's id
// becomes AFX_IDW_PANE_SAVE so that the preview can take it.
void HidePanes(CFrameWnd* pFrame, CPrintPreviewState* pState)
{
    pState->nKvHidden = 0;
    // Windows are collected first and hidden in a second loop, so the walk over the siblings is
    // finished before any of them changes visibility.
    for (HWND h = ::GetWindow(pFrame->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        int nID = ::GetDlgCtrlID(h);
        if (!::IsWindowVisible(h) || (nID >= AFX_IDW_CONTROLBAR_FIRST && nID <= AFX_IDW_CONTROLBAR_LAST))
            continue;
        // The room check comes before the id change: a window that gets AFX_IDW_PANE_SAVE is thus
        // sure to be in the list, and RestorePanes can give its id back. Windows beyond the
        // array's size stay visible.
        if (pState->nKvHidden >= int(std::size(pState->ahWndKvHidden)))
            break;
        if (nID == int(pState->nIDMainPane))
            ::SetWindowLong(h, GWL_ID, AFX_IDW_PANE_SAVE);
        pState->ahWndKvHidden[pState->nKvHidden++] = h;
    }
    for (int i = 0; i < pState->nKvHidden; ++i)
        ::ShowWindow(pState->ahWndKvHidden[i], SW_HIDE);
}

void RestorePanes(CPrintPreviewState* pState)
{
    if (!pState)
        return;
    for (int i = 0; i < pState->nKvHidden; ++i) {
        HWND h = pState->ahWndKvHidden[i];
        // A pane may have been destroyed while the preview was showing; its handle is then
        // skipped.
        if (!::IsWindow(h))
            continue;
        if (::GetDlgCtrlID(h) == AFX_IDW_PANE_SAVE)
            ::SetWindowLong(h, GWL_ID, LONG(pState->nIDMainPane));
        ::ShowWindow(h, SW_SHOW);
    }
    // An empty list makes a second call harmless, so panes are not shown twice.
    pState->nKvHidden = 0;
}

} // namespace kvview

// Creates the preview view over the host frame's pane. FALSE leaves pState with the caller; TRUE
// means that the preview took it, even if the preview closed again at once.
BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    CFrameWnd* pParent = kvview::PreviewHost(this);
    if (!pParent || !pState || !pPrintView || !pPreviewViewClass)
        return FALSE;
    auto* pView = dynamic_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (!pView)
        return FALSE;
    pView->m_pPreviewState = pState;
    pView->m_pOrigView = this;
    // Noted before the frame changes mode, because OnEndPrintPreview makes this view active again.
    pState->pViewActiveOld = pParent->GetActiveView();
    pParent->OnSetPreviewMode(TRUE, pState);
    // Whatever of the pane the frame left in sight goes aside until the end.
    kvview::HidePanes(pParent, pState);
    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    CRect rcPane;
    pParent->GetPaneRect(&rcPane);
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, rcPane, pParent, AFX_IDW_PANE_FIRST, &context)) {
        kvview::RestorePanes(pState);
        pParent->OnSetPreviewMode(FALSE, pState);
        // The caller keeps the state it gave.
        pView->m_pPreviewState = nullptr;
        if (!pView->m_hWnd)
            delete pView;
        return FALSE;
    }
    // The view that was active gives up activation before the preview becomes the frame's active
    // view.
    if (CFrameWnd* pActiveFrame = pParent->GetActiveFrame())
        if (CView* pActiveView = pActiveFrame->GetActiveView())
            pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    // The preview window exists by now, so a failure is wound up through its regular close. TRUE
    // is returned because FALSE would make OnFilePrintPreview delete pState as well.
    if (!pView->SetPrintView(pPrintView)) {
        pView->OnPreviewClose();
        return TRUE;
    }
    pParent->SetActiveView(pView);
    pParent->RecalcLayout();
    // RecalcLayout can change the room left by the bars, so the pane is measured again before the
    // view is moved into it.
    pParent->GetPaneRect(&rcPane);
    pView->MoveWindow(&rcPane);
    pParent->UpdateWindow();
    return TRUE;
}

// Undoes DoPrintPreview: the print view ends its printing, the panes return, the frame leaves
// preview mode and the former view becomes active. The layout is computed last, when the preview
// window is gone.
void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    if (pView->m_pPrintView)
        pView->m_pPrintView->OnEndPrinting(pDC, pInfo);
    auto* pParent = dynamic_cast<CFrameWnd*>(pView->GetParent());
    // Read now because pView may delete itself in DestroyWindow below; pView must not be used
    // after that call.
    CPrintPreviewState* pState = pView->m_pPreviewState;
    kvview::RestorePanes(pState);
    if (pParent) {
        pParent->OnSetPreviewMode(FALSE, pState);
        pParent->SetActiveView(pState ? pState->pViewActiveOld : nullptr);
        // If the host is not this view's own frame, making a view active there does not reach this
        // one, so it is activated directly.
        if (pParent != GetParentFrame())
            OnActivateView(TRUE, this, this);
    }
    pView->DestroyWindow();
    if (pParent) {
        pParent->RecalcLayout();
        pParent->UpdateWindow();
    }
}

// ---- CScrollView ---------------------------------------------------------------------

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

namespace kvview {

// Runs f on a memory DC of the screen in the mapping mode. Only the mapping
// is asked, and the screen's DC has the resolution a window paints at; a DC
// of the window would make the window's picture buffer anew at its present
// size, fill it, and queue a flush when let go.
template <class F>
void WithMappedDC(int nMapMode, F f)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(nMapMode);
    f(dc);
    dc.DeleteDC();
}

// Logical sizes of a mapping mode in device units (absolute values: the
// metric modes count y upwards).
CSize ToDevice(int nMapMode, SIZE size)
{
    // The origin is converted along with the size and the difference taken, so the result is a
    // distance. In a metric mode a positive height maps to a negative device y, which std::abs
    // turns round.
    POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
    WithMappedDC(nMapMode, [&](CDC& dc) { dc.LPtoDP(pts, 2); });
    return CSize(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
}

// Works without a scroll offset, since the memory DC's origin is (0, 0). In metric modes the sign
// of y flips: a device y of 50 becomes a negative logical y.
void ConvertPoint(int nMapMode, POINT& pt, bool bToDevice)
{
    WithMappedDC(nMapMode, [&](CDC& dc) {
        if (bToDevice)
            dc.LPtoDP(&pt, 1);
        else
            dc.DPtoLP(&pt, 1);
    });
}

} // namespace kvview

// Stores the area in logical and device units. A page or line size of zero gets a default: a total
// width of 1000 pixels gives a page of 100 and a line of 10. The page must be settled before the
// line, which derives from it. May be called before the window exists; the bars then wait for a
// later update.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = kvview::ToDevice(nMapMode, sizeTotal);
    m_pageDev = kvview::ToDevice(nMapMode, sizePage);
    m_lineDev = kvview::ToDevice(nMapMode, sizeLine);
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd) {
        KvUpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = sizeTotal;
    // The position is reset because nothing can be scrolled in this mode.
    m_ptScroll = CPoint(0, 0);
    if (m_hWnd) {
        // The whole area is always in sight: no bars.
        ShowScrollBar(SB_BOTH, FALSE);
        // Measured after the bars are gone, so the area fills the room they took. Without a
        // window, m_totalDev waits for OnSize.
        CRect rc;
        GetClientRect(&rc);
        m_totalDev = rc.Size();
        Invalidate(TRUE);
    }
}

// Largest device position on the given bar: an area 1000 wide in a client 300 wide gives 700. An
// area that fits gives 0, never a negative number, so the result can serve as the upper bound of
// std::clamp.
int CScrollView::GetScrollLimit(int nBar) const
{
    if (m_nMapMode == MM_SCALETOFIT || !m_hWnd)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    int nLimit = nBar == SB_HORZ ? m_totalDev.cx - rc.Width() : m_totalDev.cy - rc.Height();
    return std::max(nLimit, 0);
}

BOOL CScrollView::KvHasScrollBar(int nBar) const { return GetScrollLimit(nBar) > 0; }

void CScrollView::KvUpdateBars()
{
    // Before SetScrollSizes the view has no area, and its bars are its own.
    if (m_bKvInsideUpdate || !m_hWnd || m_nMapMode == MM_SCALETOFIT || m_nMapMode == 0)
        return;
    // SetScrollInfo can show or hide a bar, which resizes the client area and comes back here
    // through OnSize. The flag stops that nested call; the sizes below already allow for both
    // bars.
    m_bKvInsideUpdate = true;
    // The client area the window would have without bars; a bar needed one
    // way takes room from the other.
    UINT nDpi = ::GetDpiForWindow(m_hWnd);
    int cxBar = ::GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi);
    int cyBar = ::GetSystemMetricsForDpi(SM_CYHSCROLL, nDpi);
    CRect rc;
    GetClientRect(&rc);
    CSize sizeWhole = rc.Size();
    DWORD dwStyle = GetStyle();
    // The client rectangle leaves out bars now showing, so their room is added back to get the
    // window's size without bars.
    if (dwStyle & WS_VSCROLL)
        sizeWhole.cx += cxBar;
    if (dwStyle & WS_HSCROLL)
        sizeWhole.cy += cyBar;
    bool bNeedH = m_totalDev.cx > sizeWhole.cx;
    bool bNeedV = m_totalDev.cy > sizeWhole.cy;
    // One bar can bring on the other. With 17-pixel bars, a client of 300 by 200 and an area of
    // 290 by 250, the height needs a vertical bar; that leaves 283 of width, less than 290, so a
    // horizontal bar follows. The view becomes 283 by 183.
    if (bNeedH && !bNeedV)
        bNeedV = m_totalDev.cy > sizeWhole.cy - cyBar;
    if (bNeedV && !bNeedH)
        bNeedH = m_totalDev.cx > sizeWhole.cx - cxBar;
    CSize sizeView(std::max<LONG>(0, LONG(sizeWhole.cx - (bNeedV ? cxBar : 0))),
                   std::max<LONG>(0, LONG(sizeWhole.cy - (bNeedH ? cyBar : 0))));

    // A window that grew shows more of the area; the position stays inside it.
    CPoint pt(std::clamp<LONG>(m_ptScroll.x, 0, std::max<LONG>(0, LONG(m_totalDev.cx - sizeView.cx))),
              std::clamp<LONG>(m_ptScroll.y, 0, std::max<LONG>(0, LONG(m_totalDev.cy - sizeView.cy))));
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // nMax is the last pixel, and a bar's highest position is nMax - nPage + 1: for 290 pixels in
    // a view of 283 that is 289 - 283 + 1 = 7, the same limit as the clamp above. The bar vanishes
    // once the page covers the range.
    si.nMax = m_totalDev.cx - 1;
    si.nPage = UINT(sizeView.cx);
    si.nPos = pt.x;
    SetScrollInfo(SB_HORZ, &si);
    si.nMax = m_totalDev.cy - 1;
    si.nPage = UINT(sizeView.cy);
    si.nPos = pt.y;
    SetScrollInfo(SB_VERT, &si);
    m_bKvInsideUpdate = false;
    if (pt != m_ptScroll) {
        m_ptScroll = pt;
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return m_nMapMode == MM_SCALETOFIT ? CPoint(0, 0) : m_ptScroll;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// Position in logical units. In MM_TEXT these equal device pixels, so no conversion is needed.
CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    POINT pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT)
        kvview::ConvertPoint(m_nMapMode, pt, false);
    return CPoint(pt);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == MM_SCALETOFIT)
        return;
    if (m_nMapMode != MM_TEXT)
        kvview::ConvertPoint(m_nMapMode, pt, true);
    ScrollToDevicePosition(pt);
}

// Moves to a device position after clamping it to the area, so callers may pass values outside it.
// An unchanged position causes no repaint.
void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    CPoint pt(std::clamp<LONG>(ptDev.x, 0, GetScrollLimit(SB_HORZ)),
              std::clamp<LONG>(ptDev.y, 0, GetScrollLimit(SB_VERT)));
    if (pt == m_ptScroll)
        return;
    CPoint ptOld = m_ptScroll;
    // Set before ScrollWindow, because painting the uncovered strip reads it through OnPrepareDC.
    m_ptScroll = pt;
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    // The pixels still in sight move; only the uncovered strip is drawn.
    ScrollWindow(ptOld.x - pt.x, ptOld.y - pt.y);
}

// ptCenter is in device units. A point at (500, 400) in a client of 300 by 200 asks for (350,
// 300); near an edge the clamping keeps the area in sight and the point off centre.
void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rc;
    GetClientRect(&rc);
    ScrollToDevicePosition(CPoint(ptCenter.x - rc.Width() / 2, ptCenter.y - rc.Height() / 2));
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rc;
    GetClientRect(&rc);
    // This strip takes the full client height and the lower one stops at the area's width, so they
    // do not overlap. An area of 200 by 100 in a client of 300 by 150 gives (200, 0, 300, 150) and
    // (0, 100, 200, 150).
    CRect rcSide(m_totalDev.cx, 0, rc.right, rc.bottom);
    if (!rcSide.IsRectEmpty())
        pDC->FillRect(&rcSide, pBrush);
    CRect rcBottom(0, m_totalDev.cy, m_totalDev.cx, rc.bottom);
    if (!rcBottom.IsRectEmpty())
        pDC->FillRect(&rcBottom, pBrush);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode == MM_SCALETOFIT) {
        // The extents take effect only in a mode such as MM_ANISOTROPIC, so the mode goes first. A
        // logical width of 1000 in a window 500 wide then draws at half size, with x and y scaled
        // separately.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(m_totalDev);
    } else if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
    }
    CPoint ptVpOrg(0, 0);
    // Printed pages start at the origin whatever the window shows. On screen the origin moves back
    // by the scroll position: scrolled down by 100, the area's row 100 lands on client row 0.
    if (!pDC->IsPrinting()) {
        ptVpOrg = -GetDeviceScrollPosition();
        if (m_bCenter && m_hWnd) {
            // An area smaller than the window sits in its middle.
            CRect rc;
            GetClientRect(&rc);
            if (m_totalDev.cx < rc.Width())
                ptVpOrg.x = (rc.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rc.Height())
                ptVpOrg.y = (rc.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}

// The low byte of nScrollCode is the horizontal code and the high byte the vertical one. A code
// unknown to step, such as the 0xFF that OnHScroll and OnVScroll put in the other byte, leaves
// that axis where it is.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    auto step = [](UINT nCode, LONG nCur, LONG nLine, LONG nPage, UINT nThumb) -> LONG {
        switch (nCode) {
        case SB_TOP: return 0;
        // Just a value past the end, which OnScrollBy clamps to the limit; half of INT_MAX leaves
        // room for the sums on the way.
        case SB_BOTTOM: return INT_MAX / 2;
        case SB_LINEUP: return nCur - nLine;
        case SB_LINEDOWN: return nCur + nLine;
        case SB_PAGEUP: return nCur - nPage;
        case SB_PAGEDOWN: return nCur + nPage;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return LONG(nThumb);
        default: return nCur;
        }
    };
    CPoint ptCur = GetDeviceScrollPosition();
    LONG x = step(LOBYTE(nScrollCode), ptCur.x, m_lineDev.cx, m_pageDev.cx, nPos);
    LONG y = step(HIBYTE(nScrollCode), ptCur.y, m_lineDev.cy, m_pageDev.cy, nPos);
    return OnScrollBy(CSize(x - ptCur.x, y - ptCur.y), bDoScroll);
}

// Tells whether the clamped position differs from the present one. With bDoScroll FALSE it merely
// answers that question and moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    if (m_nMapMode == MM_SCALETOFIT)
        return FALSE;
    CPoint ptCur = GetDeviceScrollPosition();
    CPoint pt(std::clamp<LONG>(ptCur.x + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ)),
              std::clamp<LONG>(ptCur.y + sizeScroll.cy, 0, GetScrollLimit(SB_VERT)));
    if (pt == ptCur)
        return FALSE;
    if (bDoScroll)
        ScrollToDevicePosition(pt);
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT) {
        // The window's size is the scale here, so a new size changes the whole picture.
        m_totalDev = CSize(cx, cy);
        Invalidate(TRUE);
    } else {
        KvUpdateBars();
    }
}

UINT CScrollView::KvThumbPos(int nBar, UINT nSBCode, UINT nPos)
{
    if (nSBCode != SB_THUMBTRACK && nSBCode != SB_THUMBPOSITION)
        return nPos;
    // A drag past 32767 pixels: the bar's own track position has all bits.
    SCROLLINFO si{};
    // The message carries just 16 bits: at track position 70000 it brings 4464, which matches the
    // low word of 70000, so the full value is used. If the low words differ, the track position
    // belongs to another moment and the message's value stands.
    if (GetScrollInfo(nBar, &si, SIF_TRACKPOS) && (UINT(si.nTrackPos) & 0xFFFF) == (nPos & 0xFFFF))
        return UINT(si.nTrackPos);
    return nPos & 0xFFFF;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(nSBCode, 0xFF), KvThumbPos(SB_HORZ, nSBCode, nPos));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(0xFF, nSBCode), KvThumbPos(SB_VERT, nSBCode, nPos));
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Three lines a notch, as the desktop's wheel setting has it by default.
    int nLines = -zDelta * 3 / WHEEL_DELTA;
    if (nLines == 0)
        return FALSE;
    // The wheel moves the view sideways when the area fits in height.
    if (KvHasScrollBar(SB_VERT))
        return OnScrollBy(CSize(0, nLines * m_lineDev.cy));
    return OnScrollBy(CSize(nLines * m_lineDev.cx, 0));
}

// ---- CFormView -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
}

CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName)
{
    // The id comes from an integer resource or from text such as "#130", which gives 130.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDTemplate = UINT((ULONG_PTR)lpszTemplateName);
    else if (lpszTemplateName && lpszTemplateName[0] == '#')
        m_nIDTemplate = UINT(atoi(lpszTemplateName + 1));
    m_nIDHelp = m_nIDTemplate;
}

CFormView::~CFormView() = default;

// The window comes from the dialog template rather than from a window class, so the class and
// title arguments go unused. The template's size becomes the scroll area.
BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    kvui::setPendingFrameworkWindow(this);
    HWND h = kvui::createDialog(AfxGetResourceHandle(), m_nIDTemplate, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                                nullptr, 0);
    kvui::setPendingFrameworkWindow(nullptr);
    // Success requires that the new dialog was bound to this object, which m_hWnd shows.
    if (!h || m_hWnd != h)
        return FALSE;
    ::SetWindowLong(h, GWL_ID, LONG(nID));
    CRect rcTemplate;
    // Measured before MoveWindow fits the form into its pane; afterwards the client area would be
    // the pane's and nothing would scroll.
    GetClientRect(&rcTemplate);
    SetScrollSizes(MM_TEXT, rcTemplate.Size());
    if (rect.right > rect.left && rect.bottom > rect.top)
        MoveWindow(&rect);
    // The context is not passed to createDialog, so CView::OnCreate cannot add the view to its
    // document.
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    // The controls get the members' values before the base class starts the first OnUpdate.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

// The controls draw themselves; the form has nothing of its own to paint.
void CFormView::OnDraw(CDC*) {}
// CView::OnPaint would open a paint DC and use up the update region; Default leaves painting to
// the dialog's own window procedure.
void CFormView::OnPaint() { Default(); }
