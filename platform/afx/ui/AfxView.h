// The framework's views: CView, the window that shows a document inside a
// frame, and CScrollView, a view over a logical area larger than its window.
//
// A view is made by its frame from a create context (AfxFrame.h), joins the
// context's document when its window is created and leaves it when it is
// destroyed; it deletes itself after its window is gone. Commands reach the
// view first, then its document.
//
// Printing, page by page:
//   OnFilePrint    OnPreparePrinting (DoPreparePrinting: the print dialog,
//                  or the default printer for a direct print or a preview),
//                  StartDoc, OnBeginPrinting, then for each page
//                  OnPrepareDC, StartPage, OnPrint, EndPage while
//                  m_bContinuePrinting stays set, EndDoc, OnEndPrinting.
//   Print preview  the same hooks drawing into a preview window that takes
//                  the place of the view in its frame (AfxPreview.h).
#pragma once

#include "platform/afx/ui/AfxWin.h"

class CBrush;
class CDocument;
class CFrameWnd;
class CPrintInfo;
class CPreviewView;
struct CPrintPreviewState;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Drawing: the screen, a printer page and a preview page alike.
    virtual void OnDraw(CDC* pDC) = 0;
    // Before every drawing: sets the DC's mapping (and for a print, decides
    // whether pages remain).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // Life with the document.
    virtual void OnInitialUpdate();
    // The document changed; by default the whole window is repainted.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // Printing (see the top of this header).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The framework's preparation: the print dialog with the page range, or
    // for a direct print or a preview the default printer without one.
    // FALSE when the user cancelled or no printer DC could be made.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // Runs the preview: a view of class pPreviewViewClass (a CPreviewView)
    // draws pPrintView's pages in place of this view's frame pane, with the
    // preview bar of resource nIDResource when one exists. FALSE when the
    // preview window cannot be made.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);

    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    CCmdTarget* GetRoutingTargetAfter() const override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // A click into the view makes it the frame's active view.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // The frame's WM_INITIALUPDATE, once the document is loaded.
    afx_msg LRESULT KvOnInitialUpdateMsg(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument = nullptr;

protected:
    // The print job of OnFilePrint on the printer DC the print info holds.
    // FALSE when the job could not start or was cancelled.
    BOOL KvRunPrintJob(CPrintInfo& info);
    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};

// Map mode of a scroll view that scales its whole area into the window.
#define MM_SCALETOFIT (-1)

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    static const SIZE sizeDefault;

    // The logical area of nMapMode units; page and line are the steps of a
    // page and a line scroll (sizeDefault: a tenth of the area and a tenth
    // of a page). The position is kept within the new area.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The whole logical area is shown in the window, stretched to fit.
    void SetScaleToFitSize(SIZE sizeTotal);

    // Logical units (y negative downwards in the metric modes).
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    int GetScrollLimit(int nBar) const;
    // The scroll bar of a side the view shows (the area is wider or taller
    // than the window).
    BOOL KvHasScrollBar(int nBar) const;
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void CenterOnPoint(CPoint ptCenter);

    // A scroll bar action; FALSE when nothing moved.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;

protected:
    // Shows the bars the area needs at the window's size, with the page and
    // position; the position stays within the new limits.
    void KvUpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    // A thumb request's position: the message carries only 16 bits.
    UINT KvThumbPos(int nBar, UINT nSBCode, UINT nPos);
    // The device scroll offset; always within the limits.
    CPoint m_ptScroll;
    // Showing a bar resizes the client area, which asks for the bars again.
    bool m_bKvInsideUpdate = false;

    DECLARE_MESSAGE_MAP()
};

// A view whose window is a dialog of a template (a child template): its
// controls are the view's children, reached by id and data exchange. The
// template's size is the area the view scrolls.
class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);
    ~CFormView() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The controls take the members' values (UpdateData(FALSE)), then the
    // view's update.
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    afx_msg void OnPaint();

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    LPCTSTR m_lpszTemplateName = nullptr;

    DECLARE_MESSAGE_MAP()
};
