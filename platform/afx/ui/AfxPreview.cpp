// Print preview: pages laid out in the window by zoom state, each drawn by
// the print view's own hooks into a device with the printer's geometry at
// the shown resolution, then copied into the window.
#include "platform/afx/ui/AfxPreview.h"

#include "platform/afx/ui/AfxDC_p.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/win32/ui/WinCtrl.h"

#include <algorithm>
#include <cmath>

namespace kvpreview {
// a * b / c rounded to the nearest, as the system's MulDiv; 0 for c == 0.
int mulDiv(int a, int b, int c)
{
    // Halves round away from zero. Layout, drawing and hit testing share this helper, so a sheet
    // of 5100 pixels shown 816 wide maps 2550 to 408 and back to 2550.
    if (c == 0)
        return 0;
    return int(std::llround(double(a) * double(b) / double(c)));
}
} // namespace kvpreview

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

CPreviewDC::~CPreviewDC()
{
    // The printer DC belongs to the print information; a page DC to its drawing.
    m_hDC = m_hAttribDC = nullptr;
}

// Scales a distance from printer pixels to shown pixels with the two resolutions KvDrawPage
// stores: at 96 over 600 dots per inch, 300 becomes 48. The page's place on screen is not added.
void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    if (!lpPoint || m_sizeScaleDen.cx == 0 || m_sizeScaleDen.cy == 0)
        return;
    lpPoint->x = kvpreview::mulDiv(lpPoint->x, m_sizeScaleNum.cx, m_sizeScaleDen.cx);
    lpPoint->y = kvpreview::mulDiv(lpPoint->y, m_sizeScaleNum.cy, m_sizeScaleDen.cy);
}

namespace kvpreview {

constexpr int kMargin = 8;      // around and between the pages
constexpr int kShadow = 3;
constexpr int kBarHeight = 28;
constexpr COLORREF kBackground = RGB(128, 128, 128);

// One table drives both the building of the bar and its updates, so a new button needs an entry
// here and a handler in the message map.
struct BarButton
{
    // Serves as the command sent and as the child window's ID, by which KvUpdateBar finds the
    // button again.
    UINT nID;
    const char* pszText;
    int nWidth;
};
// Table order is the order from left to right. The texts are the starting ones; an update handler
// may replace them.
constexpr BarButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print...", 70},     {AFX_ID_PREVIEW_NEXT, "&Next Page", 80},
    {AFX_ID_PREVIEW_PREV, "Pre&v Page", 80},     {AFX_ID_PREVIEW_NUMPAGE, "&Two Page", 80},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In", 70},     {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out", 70},
    {AFX_ID_PREVIEW_CLOSE, "&Close", 60},
};

// The bar hands its buttons' clicks to the preview as commands, so the
// preview's update handlers decide whether they run.
class PreviewBar : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The notification code and the control handle are dropped, so the preview receives a
        // plain command holding just the button's ID.
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
        return TRUE;
    }
    // The bar is freed with its window, so whoever destroys the window must drop the pointer and
    // not delete it.
    void PostNcDestroy() override { delete this; }
};

} // namespace kvpreview

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView()
{
    m_nMapMode = MM_TEXT;
}

CPreviewView::~CPreviewView()
{
    // The device clears its handles in its own destructor, so deleting it leaves the printer DC to
    // the print information deleted next.
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

// Returning -1 makes window creation fail. A bar that cannot be made does not: the preview then
// runs without one and KvBarHeight gives 0.
int CPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    KvCreateBar();
    return 0;
}

void CPreviewView::KvCreateBar()
{
    auto* pBar = new kvpreview::PreviewBar;
    CRect rc;
    GetClientRect(&rc);
    if (!pBar->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, rc.Width(), kvpreview::kBarHeight),
                        this, AFX_IDW_PREVIEW_BAR)) {
        delete pBar;
        return;
    }
    m_pToolBar = pBar;
    // Buttons start 4 pixels in with gaps of 4: the first is 70 wide, so the second starts at 78
    // and the third at 162.
    int x = 4;
    for (const auto& b : kvpreview::kButtons) {
        ::CreateWindowEx(0, "BUTTON", b.pszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 3, b.nWidth,
                         kvpreview::kBarHeight - 6, pBar->m_hWnd, (HMENU)(UINT_PTR)b.nID, AfxGetInstanceHandle(),
                         nullptr);
        x += b.nWidth + 4;
    }
}

// Asks the view's own command routing for the state of each button, so enabling rules live in the
// OnUpdate handlers alone. It has to run after a change of page, zoom or page count;
// SetCurrentPage does that.
void CPreviewView::KvUpdateBar()
{
    if (!m_pToolBar || !m_pToolBar->m_hWnd)
        return;
    // The buttons show what the update handlers say, as a toolbar's do.
    for (const auto& b : kvpreview::kButtons) {
        HWND hButton = ::GetDlgItem(m_pToolBar->m_hWnd, int(b.nID));
        if (!hButton)
            continue;
        // A fresh state for each button keeps one button's text or enabling from carrying over to
        // the next.
        CTestCmdUI state;
        state.m_nID = b.nID;
        OnCmdMsg(b.nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        ::EnableWindow(hButton, state.m_bEnabled);
        if (state.m_bTextSet)
            ::SetWindowText(hButton, state.m_strText);
    }
}

// A hidden or missing bar counts as 0, which lets the pages move up into its place.
int CPreviewView::KvBarHeight() const
{
    return m_pToolBar && m_pToolBar->m_hWnd && m_pToolBar->IsWindowVisible() ? kvpreview::kBarHeight : 0;
}

// Runs the print view's hooks in printing order: prepare, which must yield a printer DC, then
// begin, then the first page. It returns FALSE if the view declines or no DC results; the
// information allocated here then stays with this object until its destructor.
BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    // A preview rebuilt for another printer deleted the old information and
    // device itself.
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->m_pPD->m_pd.nMinPage = 1;
    if (!m_pPrintView || !m_pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    m_hPrinterDC = m_pPreviewInfo->m_pPD->m_pd.hDC;
    if (!m_hPrinterDC)
        return FALSE;
    m_pPreviewDC = new CPreviewDC;
    // No page surface exists yet, so OnBeginPrinting draws and measures against the printer
    // itself. KvDrawPage swaps in a page DC later and puts these handles back.
    m_pPreviewDC->m_hDC = m_pPreviewDC->m_hAttribDC = m_hPrinterDC;
    m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    CWinApp* pApp = AfxGetApp();
    // The print information's own page count wins; 0 there falls back to the application's
    // setting. The result is held to one or two pages, so 0 gives 1 and 3 gives 2.
    UINT nPages = m_pPreviewInfo->m_nNumPreviewPages;
    if (nPages == 0 && pApp)
        nPages = pApp->m_nNumPreviewPages;
    m_nZoomOutPages = nPages >= 2 ? 2 : 1;
    m_nPages = m_nZoomOutPages;
    m_nZoomState = ZOOM_OUT;
    // Zoom state and page count must be set before this call, because it lays out the pages from
    // them.
    SetCurrentPage(std::max<UINT>(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage()), TRUE);
    return TRUE;
}

// The one route for changing the page: it limits the number, lays out, then refreshes message
// text, buttons and window.
void CPreviewView::SetCurrentPage(UINT nPage, BOOL)
{
    if (!m_pPreviewInfo)
        return;
    UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
    // With pages 1 to 10, a request for 12 gives 10. The inner max keeps the upper limit from
    // falling below the lower one, which std::clamp requires.
    m_nCurrentPage = std::clamp(nPage, nMin, std::max(nMin, nMax));
    KvLayoutPages();
    OnDisplayPageNumber(m_nCurrentPage, m_nPages);
    KvUpdateBar();
    if (m_hWnd)
        Invalidate(TRUE);
}

// Turns zoom state, window size and sheet size into one rectangle and ratio per shown page.
// Rectangles are in scrollable content pixels and include the bar's height, so users of them must
// allow for the scroll position.
void CPreviewView::KvLayoutPages()
{
    // Done before the early returns, so the list has m_nPages entries even when no layout is
    // possible yet.
    m_pPageInfo.assign(m_nPages, PAGE_INFO {});
    if (!m_hPrinterDC || !m_hWnd)
        return;
    CDC* pPrinter = CDC::FromHandle(m_hPrinterDC);
    // The physical size covers the whole sheet, including the edges the printer cannot reach;
    // KvDrawPage handles the printable part.
    CSize sizeSheet(pPrinter->GetDeviceCaps(PHYSICALWIDTH), pPrinter->GetDeviceCaps(PHYSICALHEIGHT));
    int nDpiX = std::max(1, pPrinter->GetDeviceCaps(LOGPIXELSX));
    int nDpiY = std::max(1, pPrinter->GetDeviceCaps(LOGPIXELSY));
    if (sizeSheet.cx <= 0 || sizeSheet.cy <= 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    int nTop = KvBarHeight();
    m_nKvLayoutBarHeight = nTop;
    // Two pages need three margins, so a window 800 wide leaves 800 - 24 = 776 pixels for them.
    // The floor of 1 keeps the resolution positive in a tiny window.
    int nAvailW = std::max(1, rc.Width() - kvpreview::kMargin * int(m_nPages + 1));
    int nAvailH = std::max(1, rc.Height() - nTop - 2 * kvpreview::kMargin);
    double dInchW = double(sizeSheet.cx) / nDpiX, dInchH = double(sizeSheet.cy) / nDpiY;
    // Shown resolution in dots per inch: the zoomed-out fit, the window's
    // own resolution for actual size, and a step between.
    double dFit = std::min(nAvailW / (m_nPages * dInchW), nAvailH / dInchH);
    // Example at 96: a fit of 40 gives 96 for the closest zoom and (40 + 96) / 2 = 68 between; a
    // fit of 60 gives 120 and 90, since the closest zoom is at least twice the fit.
    double dActual = GetDpiForWindow() ? double(GetDpiForWindow()) : 96.0;
    double dDpi = dFit;
    if (m_nZoomState == ZOOM_IN)
        dDpi = std::max(dActual, dFit * 2);
    else if (m_nZoomState == ZOOM_MIDDLE)
        dDpi = std::max((dFit + std::max(dActual, dFit * 2)) / 2, dFit * 1.5);
    // Keeps a page visible in a very small window: 8.5 inches is still 34 pixels wide.
    dDpi = std::max(dDpi, 4.0);
    CSize sizeShown(LONG(std::lround(dInchW * dDpi)), LONG(std::lround(dInchH * dDpi)));
    CSize sizeFit(LONG(std::lround(dInchW * dFit)), LONG(std::lround(dInchH * dFit)));
    int x = kvpreview::kMargin;
    for (UINT i = 0; i < m_nPages; ++i) {
        PAGE_INFO& pi = m_pPageInfo[i];
        pi.sizeUnscaled = sizeSheet;
        // Here cx and cy are numerator and denominator of a single scale, not a width and a
        // height. Both come from the sheet's width, and the same scale serves both directions, for
        // example 816 over 5100.
        pi.sizeScaleRatio = CSize(sizeShown.cx, sizeSheet.cx);
        pi.sizeZoomOutRatio = CSize(sizeFit.cx, sizeSheet.cx);
        pi.rectScreen = CRect(CPoint(x, nTop + kvpreview::kMargin), sizeShown);
        x += sizeShown.cx + kvpreview::kMargin;
    }
    if (m_nZoomState == ZOOM_OUT) {
        // Centred in the window; nothing to scroll.
        int nTotalW = x;
        // The running x already includes the right margin. One page 451 wide makes it 467, so a
        // window of 800 shifts it by 166. A page wider than the window gets no shift, so its left
        // edge stays reachable.
        int dx = std::max(0, (rc.Width() - nTotalW) / 2);
        int dy = std::max(0, (rc.Height() - nTop - sizeShown.cy - 2 * kvpreview::kMargin) / 2);
        for (auto& pi : m_pPageInfo)
            pi.rectScreen.OffsetRect(dx, dy);
        SetScrollSizes(MM_TEXT, CSize(rc.Width(), rc.Height()));
    } else {
        // A scroll page is nine tenths of the window and a line one tenth, so some of the previous
        // content stays in sight.
        SetScrollSizes(MM_TEXT, CSize(x, nTop + sizeShown.cy + 2 * kvpreview::kMargin),
                       CSize(std::max(1, rc.Width() * 9 / 10), std::max(1, rc.Height() * 9 / 10)),
                       CSize(std::max(1, rc.Width() / 10), std::max(1, rc.Height() / 10)));
    }
}

// Takes the point in printer pixels of the sheet, as FindPageRect returns it; page 0 means no page
// was clicked, so nothing is centred. The states are ordered numbers, which the stepping by one
// relies on.
void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point)
{
    if (nNewState > ZOOM_IN || nNewState == m_nZoomState)
        return;
    // The page under the click stays the one shown, its clicked spot in the middle.
    CPoint ptOnPage = point;
    UINT nClicked = nPage;
    BOOL bOnPage = nPage != 0;
    m_nZoomState = nNewState;
    // Closer zooms show a single page; zooming out restores the one or two pages chosen earlier.
    m_nPages = nNewState == ZOOM_OUT ? m_nZoomOutPages : 1;
    if (bOnPage && nClicked >= 1)
        m_nCurrentPage = nClicked;
    // Lays out again at the new zoom, so the ratio and rectangle read below belong to the new
    // scale.
    SetCurrentPage(m_nCurrentPage, TRUE);
    if (bOnPage && nNewState != ZOOM_OUT && !m_pPageInfo.empty()) {
        const PAGE_INFO& pi = m_pPageInfo[0];
        CPoint ptShown(kvpreview::mulDiv(ptOnPage.x, pi.sizeScaleRatio.cx, pi.sizeScaleRatio.cy),
                       kvpreview::mulDiv(ptOnPage.y, pi.sizeScaleRatio.cx, pi.sizeScaleRatio.cy));
        CenterOnPoint(pi.rectScreen.TopLeft() + ptShown);
    }
}

// On success the point changes from client pixels to printer pixels of the sheet, independent of
// zoom. On failure both arguments stay as they were.
BOOL CPreviewView::FindPageRect(CPoint& point, UINT& nPage)
{
    CPoint pt = point;
    // Page rectangles are in content pixels, so a scrolled view adds its offset first. Zoomed out
    // there is nothing to scroll.
    if (m_nZoomState != ZOOM_OUT)
        pt += GetDeviceScrollPosition();
    for (UINT i = 0; i < m_pPageInfo.size(); ++i) {
        const PAGE_INFO& pi = m_pPageInfo[i];
        if (!pi.rectScreen.PtInRect(pt) || pi.sizeScaleRatio.cx == 0)
            continue;
        UINT nThis = m_nCurrentPage + i;
        // The second slot can lie past the end: with page 5 of 5 current, it would be page 6,
        // which is no page to click.
        if (m_pPreviewInfo && nThis > m_pPreviewInfo->GetMaxPage())
            return FALSE;
        pt -= pi.rectScreen.TopLeft();
        // The ratio is applied upside down here: 408 shown pixels at 816 over 5100 is 2550 on the
        // sheet.
        point.x = kvpreview::mulDiv(pt.x, pi.sizeScaleRatio.cy, pi.sizeScaleRatio.cx);
        point.y = kvpreview::mulDiv(pt.y, pi.sizeScaleRatio.cy, pi.sizeScaleRatio.cx);
        nPage = nThis;
        return TRUE;
    }
    return FALSE;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(GetParent());
    if (!pFrame || !pFrame->m_hWnd)
        return;
    CString strText;
    UINT nLast = nPage + nPagesDisplayed - 1;
    // With page 5 of 5 current and two slots, 5 + 2 - 1 = 6 is cut to 5, so the text reads as a
    // single page.
    if (m_pPreviewInfo)
        nLast = std::min(nLast, m_pPreviewInfo->GetMaxPage());
    if (nLast > nPage)
        strText.Format("Pages %u-%u", nPage, nLast);
    else
        strText.Format("Page %u", nPage);
    pFrame->SetMessageText(strText);
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo*)
{
    CScrollView::OnPrepareDC(pDC, nullptr);
}

// OnDraw fills the whole background itself; reporting it as erased avoids a flash before each
// repaint.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnDraw(CDC* pDC)
{
    // A bar hidden or shown since the last layout moves the pages.
    if (m_pPreviewInfo && KvBarHeight() != m_nKvLayoutBarHeight)
        KvLayoutPages();
    CRect rc;
    GetClientRect(&rc);
    CPoint ptScroll = GetDeviceScrollPosition();
    // Covers the larger of window and content, starting at the scroll offset and widened by it, so
    // no strip stays unpainted after scrolling.
    CRect rcAll(ptScroll, CSize(std::max<LONG>(rc.Width(), m_totalDev.cx), std::max<LONG>(rc.Height(), m_totalDev.cy)));
    rcAll.right += ptScroll.x;
    rcAll.bottom += ptScroll.y;
    pDC->FillSolidRect(&rcAll, kvpreview::kBackground);
    if (!m_pPrintView || !m_pPreviewInfo || !m_pPreviewDC)
        return;
    for (UINT i = 0; i < m_pPageInfo.size(); ++i) {
        UINT nPage = m_nCurrentPage + i;
        if (nPage > m_pPreviewInfo->GetMaxPage())
            break;
        // TRUE means the print view ended the document early and the maximum page was lowered.
        // SetCurrentPage then rebuilds the page list and asks for a repaint, so this pass stops.
        if (KvDrawPage(pDC, i, nPage)) {
            // Past the end: show the last page again.
            SetCurrentPage(std::min(m_nCurrentPage, m_pPreviewInfo->GetMaxPage()), TRUE);
            break;
        }
    }
}

// Draws paper and shadow, lets the print view draw into an off-screen bitmap of the printable
// area, then copies that in. Returns TRUE when the view reports that the document ended before
// this page.
BOOL CPreviewView::KvDrawPage(CDC* pDC, UINT nIndex, UINT nPage)
{
    BOOL bEnded = FALSE;
    const PAGE_INFO& pi = m_pPageInfo[nIndex];
    CRect rcPage = pi.rectScreen;
    CDC* pPrinter = CDC::FromHandle(m_hPrinterDC);
    int nNum = pi.sizeScaleRatio.cx, nDen = std::max<LONG>(1, pi.sizeScaleRatio.cy);
    // The printable area of the sheet at the shown scale.
    CSize sizePrintable(kvpreview::mulDiv(pPrinter->GetDeviceCaps(HORZRES), nNum, nDen),
                        kvpreview::mulDiv(pPrinter->GetDeviceCaps(VERTRES), nNum, nDen));
    // The printable area starts this far inside the sheet, so the bitmap is placed at this offset
    // from the page's corner.
    CPoint ptOffset(kvpreview::mulDiv(pPrinter->GetDeviceCaps(PHYSICALOFFSETX), nNum, nDen),
                    kvpreview::mulDiv(pPrinter->GetDeviceCaps(PHYSICALOFFSETY), nNum, nDen));
    // The view is given a device of lower resolution instead of a shrunken picture: 600 dots per
    // inch at 816 over 5100 becomes 96.
    int nDpiX = std::max(1, kvpreview::mulDiv(pPrinter->GetDeviceCaps(LOGPIXELSX), nNum, nDen));
    int nDpiY = std::max(1, kvpreview::mulDiv(pPrinter->GetDeviceCaps(LOGPIXELSY), nNum, nDen));

    CRect rcShadow = rcPage;
    rcShadow.OffsetRect(kvpreview::kShadow, kvpreview::kShadow);
    pDC->FillSolidRect(&rcShadow, RGB(64, 64, 64));
    pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
    if (sizePrintable.cx <= 0 || sizePrintable.cy <= 0)
        return FALSE;

    // The bitmap is only as large as the printable area, so drawing beyond it is cut off and the
    // paper's edges stay white.
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDC, sizePrintable.cx, sizePrintable.cy);
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    dcMem.FillSolidRect(0, 0, sizePrintable.cx, sizePrintable.cy, RGB(255, 255, 255));
    QImage* pImage = kvdc::surfaceOf(kvdc::dcOf(dcMem.m_hDC));
    if (pImage) {
        QPainter painter(pImage);
        HDC hPage = kvdc::makeDeviceDC(&painter, nDpiX, nDpiY, QSize(sizePrintable.cx, sizePrintable.cy),
                                       QSize(rcPage.Width(), rcPage.Height()), QPoint(ptOffset.x, ptOffset.y),
                                       DT_RASPRINTER);
        m_pPreviewDC->Attach(hPage);
        // Has to follow Attach, which in MFC sets both handles. Output goes to the page while
        // attribute queries still reach the printer.
        m_pPreviewDC->m_hAttribDC = m_hPrinterDC;
        m_pPreviewDC->m_sizeScaleNum = CSize(nDpiX, nDpiY);
        m_pPreviewDC->m_sizeScaleDen = CSize(pPrinter->GetDeviceCaps(LOGPIXELSX), pPrinter->GetDeviceCaps(LOGPIXELSY));
        // Position of the printable corner in the window's client pixels, hence the scroll offset
        // taken off when zoomed in.
        m_pPreviewDC->m_ptPageOnScreen = rcPage.TopLeft() + ptOffset;
        if (m_nZoomState != ZOOM_OUT)
            m_pPreviewDC->m_ptPageOnScreen -= GetDeviceScrollPosition();
        m_pPreviewInfo->m_nCurPage = nPage;
        // Set before each OnPrepareDC call, because the view clears it there to say that no such
        // page exists.
        m_pPreviewInfo->m_bContinuePrinting = TRUE;
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        if (m_pPreviewInfo->m_bContinuePrinting) {
            // Filled after OnPrepareDC, since the conversion to logical units depends on the
            // mapping the view has just chosen.
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, sizePrintable.cx, sizePrintable.cy);
            m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
            m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        } else if (nPage > m_pPreviewInfo->GetMinPage()) {
            // The document ended before this page: it is the end of the range.
            m_pPreviewInfo->SetMaxPage(nPage - 1);
            // If page 4 is refused, the range now ends at 3 and the caller must show a valid page.
            // A refusal of the first page leaves the range alone and shows blank paper.
            bEnded = TRUE;
        }
        // The page DC is taken out before it is deleted, and the printer's handles return for
        // hooks called between pages. The painter ends before the bitmap is copied below.
        m_pPreviewDC->Detach();
        m_pPreviewDC->m_hDC = m_pPreviewDC->m_hAttribDC = m_hPrinterDC;
        painter.end();
        ::DeleteDC(hPage);
    }
    pDC->BitBlt(rcPage.left + ptOffset.x, rcPage.top + ptOffset.y, sizePrintable.cx, sizePrintable.cy, &dcMem, 0, 0,
                SRCCOPY);
    // A bitmap must not be deleted while selected, and bmp is destroyed when this method returns.
    dcMem.SelectObject(pOldBmp);
    CBrush brFrame(RGB(0, 0, 0));
    pDC->FrameRect(&rcPage, &brFrame);
    return bEnded;
}

// The keys handled in OnKeyDown arrive only while this window has the focus.
void CPreviewView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    if (bActivate && m_hWnd)
        SetFocus();
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    if (m_pToolBar && m_pToolBar->m_hWnd)
        m_pToolBar->MoveWindow(0, 0, cx, kvpreview::kBarHeight);
    // The zoomed-out scale depends on the window's size, so each resize needs a new layout.
    KvLayoutPages();
    Invalidate(TRUE);
}

void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    UINT nPage = 0;
    CPoint pt = point;
    // Clicks beside the pages do nothing. On a page, pt now holds sheet pixels, the form
    // SetZoomState expects.
    if (!FindPageRect(pt, nPage))
        return;
    // A click zooms in one step at the spot, and out again from the closest zoom.
    SetZoomState(m_nZoomState == ZOOM_IN ? UINT(ZOOM_OUT) : m_nZoomState + 1, nPage, pt);
}

BOOL CPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    UINT nPage = 0;
    // The cross marks spots where a click zooms in. At the closest zoom a click zooms out, so the
    // default cursor is kept.
    if (pWnd == this && m_nZoomState != ZOOM_IN && FindPageRect(pt, nPage)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT)
{
    switch (nChar) {
    case VK_ESCAPE: OnPreviewClose(); break;
    case VK_NEXT: OnNextPage(); break;
    case VK_PRIOR: OnPrevPage(); break;
    default: break;
    }
}

// The order matters: the bar goes first and frees itself, the page shown is noted in the print
// information, and the view that started the preview ends it last. Members should not be touched
// after that call, as this window may be gone.
void CPreviewView::OnPreviewClose()
{
    if (m_pToolBar && m_pToolBar->m_hWnd)
        m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    CView* pOrig = m_pOrigView ? m_pOrigView : m_pPrintView;
    if (pOrig)
        pOrig->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
}

// While zoomed in, just the preference changes; SetZoomState applies it on the way back out.
void CPreviewView::OnNumPageChange()
{
    m_nZoomOutPages = m_nZoomOutPages == 1 ? 2 : 1;
    if (m_nZoomState == ZOOM_OUT) {
        m_nPages = m_nZoomOutPages;
        SetCurrentPage(m_nCurrentPage, TRUE);
    }
    KvUpdateBar();
}

// Moves by one page even when two are shown, so 1-2 becomes 2-3. SetCurrentPage stops it at the
// last page.
void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1, TRUE); }

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnPreviewPrint()
{
    // The preview ends first; the print view then prints as its own command.
    CView* pPrintView = m_pPrintView;
    // The print view was copied to a local beforehand, because closing can destroy this object
    // along with its members.
    OnPreviewClose();
    if (pPrintView && pPrintView->m_hWnd)
        pPrintView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

// At the closest zoom the limit leaves the state unchanged, and SetZoomState returns without a
// repaint. Page 0 means there is no spot to centre on.
void CPreviewView::OnZoomIn() { SetZoomState(std::min<UINT>(m_nZoomState + 1, ZOOM_IN), 0, CPoint()); }
void CPreviewView::OnZoomOut() { SetZoomState(m_nZoomState > ZOOM_OUT ? m_nZoomState - 1 : UINT(ZOOM_OUT), 0, CPoint()); }

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The text names what a click will do, not the present state.
    pCmdUI->SetText(m_nZoomOutPages == 1 ? "&Two Page" : "&One Page");
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages != 1 &&
                   (!m_pPreviewInfo || m_pPreviewInfo->GetMaxPage() > 1));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Compares the last page shown with the end: 3-4 of 5 gives 4 < 5 and stays enabled, 4-5 does
    // not.
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    // Compares with the first page of the range, which need not be 1.
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_IN); }
void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_OUT); }
