// The document view that owns one OpenGL rendering context in its window:
// pixel format, context and camera set-up, a full render with buffer swap,
// picking through the selection buffer, capture of the window's picture and
// off-screen rendering into a DIB for printing. It knows nothing of the
// model; the 3D view fills its hooks.
#pragma once

#include <vector>

#include "platform/afx/ui/AfxView.h"

class CBitmap;
class CDC;
class CKapChildFrame;
class CKapDoc;
class CPrintInfo;
struct BITMAPINFOHEADER;
struct PIXELFORMATDESCRIPTOR;

class CGOpenGLContext
{
public:
    CGOpenGLContext() = default;
    virtual ~CGOpenGLContext();
    CGOpenGLContext(const CGOpenGLContext&) = delete;
    CGOpenGLContext& operator=(const CGOpenGLContext&) = delete;

    int m_nPixelFormat = 0;
    HGLRC m_hRC = nullptr;
    // A client DC of the view window, owned.
    CDC* m_pDC = nullptr;
    // Made for an off-screen render into a bitmap.
    bool m_bBitmap = false;
};

// One record of a selection pass: the names outermost first and the depth
// range scaled to 0..1.
struct CGOpenGLHit
{
    std::vector<UINT> m_aNames;
    double m_dMinDepth = 0.0;
    double m_dMaxDepth = 0.0;
};
// A pick result, in buffer order.
using CGOpenGLHitAr = std::vector<CGOpenGLHit>;

// The records of a selection buffer of nBufferSize entries after a pass
// that reported nHits (negative after an overflow); records that reach the
// end of the buffer are not usable.
void vParseSelectionBuffer(const UINT* pBuffer, int nBufferSize, int nHits, CGOpenGLHitAr& aHits);

// Reads pending OpenGL errors until none is left or one repeats; true when
// any was pending.
bool bGLDrainErrors();

// A 32-bit selection name for an object and the object of a name; the
// program is 64-bit, so names are table ids rather than addresses.
UINT nGLNameOf(const void* pObject);
void* pGLObjectOfName(UINT nName);

class CGOpenGLView : public CView
{
    DECLARE_DYNAMIC(CGOpenGLView)
public:
    CGOpenGLView();
    ~CGOpenGLView() override;

    // Print margins in inches, shared by every OpenGL view.
    static float s_fMarginTop, s_fMarginBottom, s_fMarginLeft, s_fMarginRight;

    virtual void vPrintPage(CDC* pDC, CPrintInfo* pInfo, BOOL bRenderAgain);
    virtual void vSetFrameOptions(CKapChildFrame* pOptions);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnFilePrintPreview();
    afx_msg void OnFilePageSetup();
    virtual CGOpenGLContext* NewContext();
    virtual void vInitFrameState() {}
    // What the window drew was compiled in its own context, not in the
    // bitmap's that a print or a saved picture rendered in and deleted.
    virtual void vAfterBitmapRender() {}
    virtual BOOL bInitOpenGL();
    virtual BOOL SetupContext(CGOpenGLContext* pContext);
    virtual BOOL bSetupPixelFormat();
    // Palettes only for palette formats, which the platform does not have.
    virtual void* pCreatePalette(CDC* pDC);
    virtual void vSetViewport(int cx, int cy);
    virtual void vSetViewportRect(const RECT& rc);
    virtual void vSetProjection(double cx, double cy);
    virtual void vUpdateProjection();
    virtual BOOL vSetPerspective(double dAspect);
    virtual BOOL vSetModelView();
    virtual BOOL bPreRender(CGOpenGLContext* pContext);
    virtual BOOL bRenderScene(CGOpenGLContext* pContext);
    virtual void vGetRenderSize(int cx, int cy, int& nOutCx, int& nOutCy);
    virtual BOOL bConfirmMemory(int nMegabytes);

    void vSetup(int cx, int cy);
    void vFulRender(CGOpenGLContext* pContext);
    BOOL bSelect(int nLeft, int nTop, int nRight, int nBottom, CGOpenGLHitAr& aHits);
    BOOL bCreateDIB(CBitmap& bitmap, int cx, int cy, int nBitsPerPixel, CDC* pDC);
    BOOL bRenderToBitmap(CBitmap& bitmap, CDC* pDC);
    void vCaptureWindowImage();
    // Makes the view's context current on the calling thread; on the
    // interface thread after the separate window's running frame.
    BOOL bMakeCurrent();
    CGOpenGLContext* pGetContext() const { return m_pContext; }
    // Waits for the separate 3D window's render thread, when one runs.
    static void vJoinRenderThread();
    // Whether the separate 3D window's render thread is drawing a frame
    // now; what may wait a moment need not block the interface for it.
    static bool bFrameRunning();
    // The client area a frame draws into: on the render thread the one the
    // user-interface thread took when it asked for the frame, since the
    // window itself may be resized meanwhile; elsewhere the window's own.
    void vGetFrameClientRect(RECT* pRect) const;

    // Draws one frame on the thread that calls it; nothing without any of
    // the four.
    static void vDrawFrame(CGOpenGLView* pView, CGOpenGLContext* pContext, CKapChildFrame* pOptions,
                           CKapDoc* pDoc, bool bRenderThread);

    void OnDraw(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CGOpenGLContext* m_pContext = nullptr;
    // The window's client area when the separate window's last frame began.
    RECT m_rcFrameClient {0, 0, 0, 0};
    CBitmap* m_pPrintBitmap = nullptr;
    RECT m_rcPrintDest {0, 0, 0, 0};
    bool m_bPrinterStretchBlt = false;
    bool m_bPrinterStretchDIB = false;
    // 2: render again at print resolution; 1: print a capture of the window.
    int m_nPrintMode = 2;
    int m_nSelecting = 0;
    BITMAPINFOHEADER* m_pCaptureHeader = nullptr;
    BYTE* m_pCaptureBits = nullptr;

protected:
    BOOL bRenderPrintDIB(CDC* pDC, CPrintInfo* pInfo);
    void vPrintCapture(CDC* pDC, CPrintInfo* pInfo);
    void vFreeCapture();
    void vDeletePrintBitmap();

    DECLARE_MESSAGE_MAP()
};

// The 3D view and the 3D command being drawn; set at the start of a frame
// and cleared at its end.
class CR3DView;
class CRCommand3D;
CR3DView*& pCurrent3DView();
CRCommand3D*& pCurrent3DCommand();
