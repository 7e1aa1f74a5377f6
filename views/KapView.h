// The plan view of a project: the 2D window that shows the drawing and
// objects of a document, owns the world-to-device mapping and the snap and
// pick buffer that drawing fills, and carries its own display flags.
#pragma once

#include "core/RBaseView.h"
#include "core/RPointBuffer.h"
#include "dialogs/AlpDataTip.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxView.h"
#include "views/RLastPoint.h"
#include "views/RViewTransform.h"

#include <vector>

class C2DCachedFontParameters;
class C2DDisplayCache;
class CBrelDraw2D;
class CCassettePaperSpace;
class CGdiObject;
class CImageObject;
class CKapDoc;
class CRCassette;
class CObArray;
class CRDrawAlt;
class CRDetail;
class CRDrawContext;
class CRInput;
class CRModelViewPort;
class CRObject;
class CRViewPortWithDetail;
class CPrintInfo;
class CPreviewView;
struct CPrintPreviewState;
struct LOGBRUSH;
struct LOGPEN;

class CKapView : public CScrollView, public CRBaseView
{
    DECLARE_DYNCREATE(CKapView)
public:
    CKapView();
    ~CKapView() override;

    CKapDoc* GetDocument() const;

    void vShowStatusFields() override;
    void vCopySettingsFrom(CRBaseView* pOther) override;
    void vSetScaleY(double dScaleY) override;
    CGRect rcDeviceToWorld(const RECT& rc) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    // The view's own handlers of its window messages.
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonUp(UINT nFlags, CPoint pt);
    virtual void OnLButtonDown(UINT nFlags, CPoint pt);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint pt);
    virtual void OnMouseMove(UINT nFlags, CPoint pt);
    virtual void OnRButtonDown(UINT nFlags, CPoint pt);
    virtual void OnRButtonUp(UINT nFlags, CPoint pt);
    virtual void OnMButtonDown(UINT nFlags, CPoint pt);
    virtual void OnMButtonUp(UINT nFlags, CPoint pt);
    virtual void OnMButtonDblClk(UINT nFlags, CPoint pt);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pt);
    // Where the pointer was when the view last saw the mouse, in world
    // units; false before it saw any. While a menu opened from the view is
    // up the view sees nothing, so this stays where the menu was opened.
    bool bGetLastPointer(CGPoint& ptWorld);
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // The only way to change the view's input step: the running command's
    // marker follows a point step, the old step is deleted on request, the
    // input bar is emptied and takes typing when the step accepts digits.
    // 0 without a view or main window.
    static int vSetInput(CKapView* pView, CRInput* pNewInput, bool bDeleteOld);
    // Whether the plan view still exists (asked by address only).
    static bool bIsOpen(const CKapView* pView);
    // The current input step; owned.
    CRInput* pInput = nullptr;
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // Without scroll bars: the window's client area in 0.1 mm is the size
    // the view fits to, with the mapping's origin in its middle.
    void vFitToClient();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    // Forgets what the last pass drew, so the next pass registers afresh.
    void vResetPointBufferAndCaches();
    // The recordings of the last pass no longer hold: the next pass draws
    // and records afresh.
    void vResetCaches();
    void vResetSecondCache();
    // Draws the view at once without touching the window, so that the snap
    // buffer holds what a paint would draw.
    void vRedrawNow();
    // The drawing's extent with a tenth of its size as margin on each side;
    // the default area when nothing draws. Kept in rcExtents.
    void vMeasureExtents(CGRect& rcOut);
    // The same for a sheet detail drawn with its own display flags and
    // layers as for printing; kept in rcDetailExtents.
    void vMeasureDetailExtents(CGRect& rcOut, CRDetail* pDetail);
    // What the point buffer holds, with the margin; the default area when
    // it holds nothing.
    CGRect rcPointBufferExtents();
    // The drawing scale, a multiple of 5, at which the world rectangle fits
    // on the default printer's printable area.
    int nScaleForPaper(const CGRect& rcWorld, bool bLandscape);
    // The reduced picture shown while panning and wheel-zooming.
    void vDrawQuick(CDC* pDC);


    // The document's passes in the screen's order: under the model, the
    // model element by element, over it, then what the user works with.
    // The client rectangle is in logical units.
    void vDrawLayerPasses(CDC* pDC, CRDrawContext* pContext, const RECT& rcClient);
    // What a replayed picture lacks because it is drawn straight on the
    // device and never recorded: the layout grid under (bUnder) or over
    // the model and, without a scene, the running command and the
    // last-point cross. Over a scene the last two wait for the scene.
    void vDrawUnrecorded(CDC* pDC, CRDrawContext* pContext, const RECT& rcClient, bool bUnder);
    // The active command's rubber band and markers, never recorded.
    void vDrawCommand(CDC* pDC, CRDrawContext* pContext);
    // The passes for printed and exported output, without the selection;
    // argument 10 (part of the view) also draws truss kind 7 and the time case.
    void vDrawForOutput(CDC* pDC, CRDrawContext* pContext, int nArg);
    // Only the cassettes, trusses, measure lines and braces of the list, in
    // the output order; the document's other trusses lie under them.
    void vDrawObjectsForOutput(const CObArray& aObjects, CDC* pDC, CRDrawContext* pContext, int nArg);
    // Turns display flag 31 on at the first distinct trussmark longer than
    // the length in display value 73.
    void vCheckLongTrusses();
    // The cassette sheet selected in a paper view the view hosts, and that
    // sheet's cassette; none when no panel is. Objects added or deleted then
    // go to or leave that panel.
    CCassettePaperSpace* pFindSelectedPanel() const;
    CRObject* pGetSelectedPanelObject() const;
    // The cassette of the sheet the view is drawing now; none, as the plan
    // draws no sheet of its own.
    CRCassette* pGetCassette() const;
    void vAddToSelectedPanel(CRObject* pObject);
    void vRemoveFromSelectedPanel(CRObject* pObject);
    // Set for the repaint right after a scroll by key: the command's rubber
    // band is not drawn into it.
    BYTE bScrollRepaint = 0;

    POINT ptToDevice(const CGPoint& p) const { return pCurTransform->ptToDevice(p); }
    CGPoint ptToWorld(POINT pt) const { return pCurTransform->ptToWorld(pt.x, pt.y); }
    RECT rcToDevice(const CGRect& rc) const { return pCurTransform->rcToDevice(rc); }
    void vShowObjectTip(const CString& strText);
    void vHideObjectTip();
    void vInitObjectTip();
    // Where objects read from a macro file go: beside the drawing.
    void ptBesideDrawing(CGPoint& ptOut);
    // The width and height of the rectangle of two world corners written
    // beside it as two dimension lines, for rubber bands on an XOR device.
    void vDrawRectDimensions(CDC* pDC, const CGPoint& p, const CGPoint& q);
    // The plan view hosts no XAML panes.
    bool bIslandHasFocus() const { return false; }
    bool bIslandPreTranslate(MSG*) const { return false; }

    // Zoom and scrolling.
    afx_msg void OnZoomFull();
    void vZoomFull(bool bMeasure);
    // The scale for the client area and the drawing's extents; a project
    // just opened has its extents measured first.
    void vRecalcSize(bool bFreshlyOpened);
    void vZoomOut();
    void vZoomPrevious();
    void vZoomToObject(CRObject* pObject, double dFill);
    afx_msg void OnScrollBars();
    afx_msg void OnUpdateScrollBars(CCmdUI* pCmdUI);
    void vToggleScrollBars();
    void vResetScrollArea();
    void vInitScrollBars();
    // The navigation keys when the input step leaves them to the view.
    void vOnNavigationKey(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The scale and origin before a zoom, for Zoom previous.
    void vRememberZoom();
    void vRedrawAtOnce();
    // Redraws the part of the view the world rectangle covers at once; an
    // empty rectangle redraws the whole view.
    void vRefreshRect(const CGRect& rcWorld);
    // The client rectangle in the view's logical units, through the view's
    // own preparation or plainly in the metric mapping.
    CRect rcGetLogicalClient(bool bPrepare);
    enum { ID_ZOOM_FULL = 32787, ID_ZOOM_PREVIOUS = 32788, ID_SCROLL_BARS = 32786, ID_ZOOM_OUT = 32901 };
    // Moved by keyboard scrolling without scroll bars.
    CGPoint ptTrackOrigin;
    // The world rectangle the client area shows now.
    CGRect rcGetVisibleWorld();
    // The rectangle fills the client area in its narrower direction, its
    // centre in the middle; the previous origin and scale are kept.
    // With scroll bars on the scroll offset is centred; a command that owns
    // the view's zoom hears of it afterwards.
    void vZoomTo(const CGRect& rcWorld);
    // The middle of the logical scroll area in the middle of the client area.
    void vCentreScrollOffset();
    // The objects of the document fill the fraction dFill of the client area.
    void vZoomToObjects(const CObArray& aObjects, double dFill);
    CGPoint ptPrevOrigin;
    double dPrevScale = 1.0;
    // In client device units; set by every mouse message the view gets.
    CPoint ptLastPointer;
    bool bPointerSeen = false;

    // "Drawing &preferences...": the drawing-options sheet on this view's
    // display flags, the document's pick, snap and grid settings and the
    // application's drawing switches; what changed is taken back after OK.
    enum { ID_DRAWING_PREFERENCES = 32874 };
    afx_msg void OnDrawingPreferences();
    // Runs a sheet the caller made (and placed on its start page); false
    // without a document or when the sheet was not left with OK.
    bool vEditDrawingPreferences(CRDrawAlt& sheet);
    // The sheet's caption: the command's menu text.
    static CString strGetDrawingPreferencesCaption();
    // The settings page of the paper space the view stands for, the
    // project's default sheet; what the user changes there is taken at once.
    void vEditPaperSpaceProperties();
    // The display flags a package is written with, asked from the package
    // dialogs: the show and 3D pages on the active plan view's flags; false
    // without an active plan view or when the sheet was cancelled.
    static bool bEditPackageDisplayFlags(CWnd* pParent);

    CRPointBuffer pointBuffer;
    // The reference of relative and polar input, drawn last on the plan.
    CRLastPoint lastPoint;
    // The tip that tells about the object under the pointer.
    CAlpDataTip dataTip;
    BYTE bRecentre = 0;
    // Cleared while a pass only measures or registers snap points.
    BYTE bScreenOutput = 1;
    CRViewTransform transform;
    CRViewTransform printTransform;
    CRViewTransform* pCurTransform = &transform;
    CRShowMode showMode;
    // The world rectangle of the view, the default extent until a drawing
    // sets its own.
    CGRect rcExtents = CGRect(-20000.0, 20000.0, 20000.0, -20000.0);
    BYTE bFillMode = 0;
    // Set while an object draws its highlighted look through the context.
    BYTE bHighlight = 0;

    // The device's background mode; -1 without a device context. The
    // change is recorded like a primitive.
    int iSetBkMode(CDC* pDC, int nMode);

    // Recording hooks of the drawing context's primitives: each puts what
    // reached the device into the caches that record now (world units).
    void vCacheLine(const CGPoint& a, const CGPoint& b, const LOGPEN& pen, bool bWorldWidth);
    void vCacheTextLine(const CGPoint& a, const CGPoint& b, double dTextHeight, const LOGPEN& pen);
    void vCachePen(const LOGPEN& pen, bool bWorldWidth);
    void vCacheBrush(const LOGBRUSH& brush);
    void vCachePolygon(const CGPoint* pPnts, int nCount, bool bOutline, bool bClosed, bool bTextGround = false);
    void vCacheCircle(const CGPoint& a, const CGPoint& b);
    void vCacheArc(const CGPoint& a, const CGPoint& b, const CGPoint& ptStart, const CGPoint& ptEnd);
    void vCacheHelpLine(const CGPoint& pt, double dAngle, int nType);
    void vCacheImage(CImageObject* pImage, const CGPoint& ptOrigin, const CGPoint& ptSize);
    void vCacheText(const CGPoint& pt, const C2DCachedFontParameters& font, double dHeight, double dAngle,
                    const CString& strText, double dLegibleHeight, UINT nTextAlign, COLORREF crText,
                    int nAlignCode);
    void vCacheViewPortBegin(CRModelViewPort* pViewPort);
    void vCacheViewPortEnd();
    // A pen or a brush; other objects are not recorded.
    void vCacheSelectObject(CGdiObject* pObject);
    // What the hooks record now goes into the main cache that this pass's
    // scene draws, its geometry through the scene's list and its texts over
    // the scene: a primitive recorded there need not reach the device too.
    bool bSceneDrawsRecording() const;
    C2DDisplayCache* pGetCurrentCache() const { return caches[nCurCache]; }

    // Printing the drawing sheet and cassettes through the framework.
    enum { ID_FILE_PRINT_CMD = 57607, ID_FILE_PRINT_DIRECT_CMD = 57608, ID_FILE_PRINT_PREVIEW_CMD = 57609,
           IDS_PRINT_PARTIAL_IMAGE = 64153, IDR_PREVIEW_TOOLBAR = 30723 };
    afx_msg void OnFilePrint();
    // Also the print wizard's entry; -9999 leaves paper size or orientation
    // as the print record has them.
    void vPrintDrawing(bool bPdf, bool bPrint, int nOutputKind, int nPaperSize, int nOrientation);
    // A Layout row of the print wizard: the paper copies first, then the PDF.
    void vPrintFromWizard(bool bContinue, bool bPdf, bool bPaper, int nCopies, int nPaperSize, int nOrientation);
    afx_msg void OnFilePrintPreview();
    // The framework's preview start, with its own preview bar hidden: the
    // preview view brings its own commands.
    BOOL bDoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                         CPrintPreviewState* pState);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // One page: the drawing sheet in its form, or a cassette.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void vPrintSheetPage(CDC* pDC, CPrintInfo* pInfo);
    // One cassette a page in four panels: the cassette's plan, its decking,
    // its description and its 3D picture (KapViewPrintCassettes.cpp).
    void vPrintCassettePage(CDC* pDC, CPrintInfo* pInfo);
    // "Print Cassettes..." again while its preview shows: every cassette on
    // a page of its own through the cassette print job.
    void vPrintCassettePreview();
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    // "Print partial image": the world rectangle at 1:dScale on one page of
    // the default printer.
    void vPrintRegion(const CGRect& rcWorld, double dScale, bool bLandscape);
    // The same centre, 85 % of the width and height.
    static CGRect rcShrinkToPrint(const CGRect& rc);

    // The sheet detail's extent found by its last measure.
    CGRect rcDetailExtents = CGRect(0.0, 0.0, 0.0, 0.0);
    BYTE bPrintCassettes = 0;
    BYTE bCassettePreview = 0;
    // The cassettes a cassette print prints, one a page: the project's,
    // without those the user took off the cassette preview's pages.
    void vGetCassettePrintList(CObArray& aCassettes);
    // The page of a cassette taken off the preview: the cassette stays in the
    // project, only the print goes without it until the next preview.
    void vLeaveOutOfCassettePrint(const CObject* pCassette);
    std::vector<const CObject*> aCassettesLeftOut;
    // The cassette print's panels, made by its first page; owned.
    CRViewPortWithDetail* apCassettePanels[4] = {nullptr, nullptr, nullptr, nullptr};
    // The name of what the page being printed shows (a cassette's), which
    // the sheet frame's field 160 writes; empty between pages.
    CString strPrintViewPortName;
    // The main recordings, the highlighted selection's and the quick
    // picture's while panning; owned.
    C2DDisplayCache* caches[2] = {nullptr, nullptr};
    C2DDisplayCache* selCache = nullptr;
    C2DDisplayCache* panCache = nullptr;
    // Per main recording: the next pass must draw it afresh.
    BYTE abCacheDirty[2] = {1, 1};
    BYTE bRecordOnly = 0;
    int nCurCache = 0;
    BYTE bSelCacheDirty = 1;
    BYTE bPanCacheValid = 0;
    BYTE bRecordingPan = 0;
    // The program flag "Cache2D", read when the view is made.
    BYTE bCache2D = 1;
    BYTE bRecordSuspended = 0;
    BYTE bRecordingSel = 0;
    // Set while a main display cache records the layer passes: texts then
    // send both their readable and their stroke renditions, and tell the
    // cache which one it gets (1 while the stand-in of an unreadable text).
    BYTE bRecordingLayer = 0;
    BYTE bCacheTextRendition = 0;
    // The outside 2D scene, and the scene while a pass draws through it.
    CBrelDraw2D* pSceneObject = nullptr;
    CBrelDraw2D* pScene = nullptr;
    BYTE bSceneScreen = 0;
    // Set while a member draws its second fill sweep, the one the display
    // cache replays at the other side of the fill scale.
    BYTE bSecondFillSweep = 0;
    CRModelViewPort* pCurViewPort = nullptr;
    // While a sheet viewport draws its contents: the viewport and the
    // mapping into which its snap points are carried.
    CObject* pFrameOwner = nullptr;
    CRViewTransform frameTransform;

protected:
    struct CBackBuffer;
    void vZoomToRect(CGRect rcAll, double dFill);
    void vScrollByBars(UINT nChar, bool bCtrl);
    void vScrollByOrigin(UINT nChar, bool bLarge);
    // After a wheel notch: a quick picture now and the full one once the
    // wheel rests, or the full one at once.
    void vRedrawAfterWheel();
    // "FastZoomRate" of section "Test": milliseconds from the last wheel
    // notch to the full redraw.
    static int nGetWheelRedrawDelay();
    // After each layer pass: a back buffer reaches the window every quarter
    // second and after the last pass.
    void vAfterPass(bool bLast);
    CBackBuffer* m_pBackBuffer = nullptr;
    // The object tip's text, lines already broken.
    CString m_strObjectTip;

    DECLARE_MESSAGE_MAP()
};

// The plan view of the main frame's active child frame; none while that
// child shows another kind of view or there is no child.
CKapView* pGetActiveKapView();
