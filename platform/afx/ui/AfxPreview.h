// Print preview: a view that takes the place of the frame's pane and shows
// the pages a print view would print, drawn through the view's own printing
// hooks into a preview device with the printer's page geometry. Its commands
// page, zoom, print and close; its bar of buttons sits along its top.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxView.h"

#include <vector>

// Commands of the preview (its bar's buttons).
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306

// What the frame was before the preview took it over, given back when the
// preview ends.
struct CPrintPreviewState
{
    UINT nIDMainPane = 0xE900;      // the pane the preview replaces
    HMENU hMenu = nullptr;          // the frame's menu while it is hidden
    DWORD dwStates = 0;             // the frame's own record of its bars
    CView* pViewActiveOld = nullptr;
    BOOL (*lpfnCloseProc)(class CFrameWnd* pFrameWnd) = nullptr;
    HACCEL hAccelTable = nullptr;
    // The pane windows the preview hid (the main one renamed), shown again at its end.
    HWND ahWndKvHidden[8] = {};
    int nKvHidden = 0;
};

// The device a preview page is drawn on: a printer with the print DC's
// sheet, printable area and orientation at the resolution of the page as it
// is shown. Printing code sees IsPrinting() and the metric mapping modes
// land where they would on paper. m_hAttribDC is the real printer's DC.
class CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC() = default;
    ~CPreviewDC() override;
    // Printer device units of the print DC to the preview page's units.
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;
    // Preview resolution over the printer's, per axis (numerator, denominator).
    CSize m_sizeScaleNum;
    CSize m_sizeScaleDen;
    // Where the page being drawn lies in the preview window's client area:
    // the page is drawn apart and put there afterwards.
    CPoint m_ptPageOnScreen;
};

class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    struct PAGE_INFO
    {
        CRect rectScreen;       // the page as shown, client units (scroll offset not applied)
        CSize sizeUnscaled;     // the printer's sheet in printer device units
        CSize sizeScaleRatio;   // shown size over printer size: cx / cy
        CSize sizeZoomOutRatio; // the same ratio in the zoomed-out state
    };

    // Prepares the print view for previewing (OnPreparePrinting with
    // m_bPreview set, the printer DC, OnBeginPrinting) and shows its first
    // page. FALSE when the print view refuses or no printer DC exists.
    virtual BOOL SetPrintView(CView* pPrintView);
    // Shows nPage (from 1) first, within the print info's page range.
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    void SetZoomState(UINT nNewState, UINT nPage, CPoint point);
    // The page under a client point: TRUE with nPage set and the point
    // turned into printer device units of that page's sheet.
    BOOL FindPageRect(CPoint& point, UINT& nPage);
    // Page number text in the frame's status line; TRUE when it was shown.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    afx_msg void OnPreviewClose();
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Over a page that a click would zoom: the cross cursor.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    CPreviewDC* m_pPreviewDC = nullptr;   // the device of the page being drawn
    CPrintInfo* m_pPreviewInfo = nullptr; // owned
    CPrintPreviewState* m_pPreviewState = nullptr; // owned
    CWnd* m_pToolBar = nullptr;           // the bar of buttons (a child of this view)
    UINT m_nZoomState = ZOOM_OUT;
    UINT m_nZoomOutPages = 1;  // pages shown side by side when zoomed out (1 or 2)
    UINT m_nPages = 1;         // pages shown now
    UINT m_nCurrentPage = 1;
    UINT m_nMaxPages = 2;
    std::vector<PAGE_INFO> m_pPageInfo;
    // The printer DC of the print info (owned by it).
    HDC m_hPrinterDC = nullptr;

protected:
    // Page rectangles for the zoom state and the window size.
    void KvLayoutPages();
    // Draws page i of the shown ones into the window DC; TRUE when the
    // print view ended the document before that page.
    BOOL KvDrawPage(CDC* pDC, UINT nIndex, UINT nPage);
    void KvCreateBar();
    void KvUpdateBar();
    int KvBarHeight() const;
    int m_nKvLayoutBarHeight = 0;

    DECLARE_MESSAGE_MAP()
};
