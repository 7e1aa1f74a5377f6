/*
 * Each window frame starts in OnDraw, which either calls vDrawFrame directly or, for a view inside
 * a C3DPopupFrame, starts a thread that does. An OpenGL context can be current on one thread at a
 * time, so the two threads pass it between them: OnDraw releases it before starting the thread,
 * the frame releases it when done, and bMakeCurrent joins the thread before taking it back. Window
 * frames, bitmap renders and picks all run the same bPreRender and bRenderScene hooks, and differ
 * in the target, the projection and m_nSelecting.
 */
#include "view3d/OpenGLView.h"
#include "view3d/RThreeDFrame.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/KapDocReadAside.h"
#include "app/KapMDIChildFrame.h"
#include "app/TestFlags.h"
#include "mainframe/3DPopupFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"

IMPLEMENT_DYNAMIC(CGOpenGLView, CView)

BEGIN_MESSAGE_MAP(CGOpenGLView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

float CGOpenGLView::s_fMarginTop = 0.75f;
float CGOpenGLView::s_fMarginBottom = 0.75f;
float CGOpenGLView::s_fMarginLeft = 0.75f;
float CGOpenGLView::s_fMarginRight = 0.75f;

namespace {

constexpr int kSelectBufferSize = 16368;

// bSetupPixelFormat passes this both as the request and as the buffer for DescribePixelFormat, so
// after the first view it holds the format the system chose, not these literals. Double buffering
// is asked for because vDrawFrame ends with SwapBuffers.
PIXELFORMATDESCRIPTOR s_pfdWindow = {40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
                                     PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0,
                                     0, 0};
// Drawing into a GDI bitmap has no back buffer, so PFD_DOUBLEBUFFER is absent and bRenderToBitmap
// never swaps. Its 16 colour bits equal the depth of the DIB that bRenderPrintDIB creates.
// DescribePixelFormat overwrites this one too.
PIXELFORMATDESCRIPTOR s_pfdBitmap = {40, 1, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, 16, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0};

// One thread object serves all views, so at most one popup frame is in flight. Assigning to it
// while it is still joinable would end the program through std::terminate, which is why OnDraw
// joins first.
std::thread& renderThread()
{
    static std::thread s_thread;
    return s_thread;
}
std::mutex& renderMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}
// True on the render thread while it draws a frame.
thread_local bool tl_bDrawingOnRenderThread = false;
// From the moment the interface thread asks the render thread for a frame
// until that frame is drawn.
std::atomic<bool> s_bFrameRunning {false};

// A name is the object's index in the vector, and the map finds the index again from the address.
// Entry 0 is a null pointer, so name 0 stands for no object and the first real object gets name 1.
// Entries are not removed, so indexes stay valid.
struct NameTable
{
    std::mutex mutex;
    std::map<const void*, UINT> byObject;
    std::vector<const void*> objects{nullptr};
};
NameTable& names()
{
    // Allocated once and not deleted, so the table can still be used while static objects are
    // being destroyed at exit.
    static auto* s_p = new NameTable;
    return *s_p;
}

// The message boxes of developer test flag 46, naming each step of an
// off-screen render before it runs.
void vTraceStep(const char* pszText)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags != nullptr && pFlags->nGet(46) != 0)
        AfxMessageBox(pszText);
}

// Saves the calling thread's current DC and context and puts them back.
class CCurrentContextScope
{
public:
    CCurrentContextScope() : m_hDC(wglGetCurrentDC()), m_hRC(wglGetCurrentContext()) {}
    ~CCurrentContextScope()
    {
        // With nothing to restore, or with the saved context handed on, the thread is left without
        // a current context. Rebinding a context that another thread holds would fail.
        if (m_hRC != nullptr && m_hRC != m_hHandedOn)
            wglMakeCurrent(m_hDC, m_hRC);
        else
            wglMakeCurrent(nullptr, nullptr);
    }
    // The context went to the separate window's frame, which owns it while
    // it draws: not taken back.
    void vHandedOn(HGLRC hRC) { m_hHandedOn = hRC; }

private:
    HDC m_hDC;
    HGLRC m_hRC;
    HGLRC m_hHandedOn = nullptr;
};

} // namespace

// Each thread that draws a frame has its own: the separate window's render
// thread is handed the interface thread's at the start of its frame, and the
// end of a frame clears only the drawing thread's, not those of a frame the
// other thread draws meanwhile (whose faces would then give their snap edges
// to no view, or to the other's).
CR3DView*& pCurrent3DView()
{
    thread_local CR3DView* t_p = nullptr;
    return t_p;
}

CRCommand3D*& pCurrent3DCommand()
{
    thread_local CRCommand3D* t_p = nullptr;
    return t_p;
}

// The lookup and the insertion share one lock, so two threads asking for the same object get the
// same name.
UINT nGLNameOf(const void* pObject)
{
    if (pObject == nullptr)
        return 0;
    NameTable& t = names();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byObject.find(pObject);
    if (it != t.byObject.end())
        return it->second;
    const UINT nName = (UINT)t.objects.size();
    t.objects.push_back(pObject);
    t.byObject[pObject] = nName;
    return nName;
}

void* pGLObjectOfName(UINT nName)
{
    NameTable& t = names();
    std::lock_guard<std::mutex> lock(t.mutex);
    return nName < t.objects.size() ? const_cast<void*>(t.objects[nName]) : nullptr;
}

// glGetError clears one flag per call, hence the loop. Without a current context it can report the
// same error on each call, and the stop on a repeat keeps the loop finite.
bool bGLDrainErrors()
{
    bool bAny = false;
    GLenum nLast = GL_NO_ERROR;
    for (;;) {
        const GLenum nError = glGetError();
        if (nError == GL_NO_ERROR || nError == nLast)
            break;
        bAny = true;
        nLast = nError;
    }
    return bAny;
}

void vParseSelectionBuffer(const UINT* pBuffer, int nBufferSize, int nHits, CGOpenGLHitAr& aHits)
{
    aHits.clear();
    // A record is a name count, the minimum depth, the maximum depth and then the names. With a
    // count of 2 at index 0 the names sit at 3 and 4 and nNext becomes 5. A record whose nNext
    // equals the buffer size is refused as well, so the last entry is never part of an accepted
    // record.
    auto bUsable = [&](int nAt, int& nNext) {
        if (nAt + 3 > nBufferSize)
            return false;
        const int n = (int)pBuffer[nAt];
        if (n < 0)
            return false;
        nNext = nAt + 3 + n;
        return nNext < nBufferSize;
    };
    int nRecords = nHits;
    // After an overflow OpenGL gives no hit count, so the complete records are counted by walking
    // the buffer until one does not fit.
    if (nHits < 0) {
        nRecords = 0;
        int nAt = 0, nNext = 0;
        while (bUsable(nAt, nNext)) {
            ++nRecords;
            nAt = nNext;
        }
    }
    int nAt = 0;
    for (int i = 0; i < nRecords; ++i) {
        int nNext = 0;
        if (!bUsable(nAt, nNext))
            break;
        CGOpenGLHit hit;
        // Depths arrive as unsigned 32-bit integers over the full range, so dividing by 2^32 - 1
        // maps 0 to 0.0 and 4294967295 to 1.0.
        hit.m_dMinDepth = (double)pBuffer[nAt + 1] / 4294967295.0;
        hit.m_dMaxDepth = (double)pBuffer[nAt + 2] / 4294967295.0;
        hit.m_aNames.assign(pBuffer + nAt + 3, pBuffer + nNext);
        aHits.push_back(hit);
        nAt = nNext;
    }
}

// Releases only the DC. The rendering context must already have been deleted by the owner, as
// OnDestroy and bRenderToBitmap do, because it has to be unbound first.
CGOpenGLContext::~CGOpenGLContext()
{
    delete m_pDC;
}

CGOpenGLView::CGOpenGLView() : m_pContext(new CGOpenGLContext) {}

CGOpenGLView::~CGOpenGLView()
{
    vDeletePrintBitmap();
    vFreeCapture();
    delete m_pContext;
}

// Windows requires both clip styles on a window that OpenGL draws in, so they must be set before
// the window exists.
BOOL CGOpenGLView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CView::PreCreateWindow(cs);
}

void CGOpenGLView::vSetFrameOptions(CKapChildFrame*) {}

int CGOpenGLView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // A view without OpenGL still opens; it just shows nothing.
    bInitOpenGL();
    return 0;
}

// The render thread uses this view, its DC and its context, so it is joined before any of them
// goes. Clearing both handles makes later bMakeCurrent calls return FALSE, and keeps the context's
// destructor from deleting the DC twice.
void CGOpenGLView::OnDestroy()
{
    vJoinRenderThread();
    CView::OnDestroy();
    if (m_pContext == nullptr)
        return;
    delete m_pContext->m_pDC;
    m_pContext->m_pDC = nullptr;
    if (m_pContext->m_hRC != nullptr) {
        if (wglGetCurrentContext() == m_pContext->m_hRC)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_pContext->m_hRC);
        m_pContext->m_hRC = nullptr;
    }
}

// Reports the background as erased, so GDI does not paint over the picture and cause flicker
// before the next frame.
BOOL CGOpenGLView::OnEraseBkgnd(CDC*) { return TRUE; }

void CGOpenGLView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A minimised window reports a size of 0 by 0. Skipping it keeps the last usable viewport and
    // projection.
    if (cx <= 0 || cy <= 0)
        return;
    if (bMakeCurrent())
        vSetup(cx, cy);
}

// Supplies the context of a bitmap render, which bRenderToBitmap deletes again. The window's own
// context is created directly in the constructor.
CGOpenGLContext* CGOpenGLView::NewContext() { return new CGOpenGLContext; }

BOOL CGOpenGLView::bMakeCurrent()
{
    // The separate window's running frame holds the context: the interface
    // thread takes it after that frame, not in its place (a resize, a pick,
    // a texture reload would otherwise be refused and lost).
    if (!tl_bDrawingOnRenderThread)
        vJoinRenderThread();
    if (m_pContext == nullptr || m_pContext->m_pDC == nullptr || m_pContext->m_hRC == nullptr)
        return FALSE;
    return wglMakeCurrent(m_pContext->m_pDC->GetSafeHdc(), m_pContext->m_hRC);
}

// The order is fixed by WGL: the DC needs its pixel format before wglCreateContext, and the
// context must be current before SetupContext can issue OpenGL calls. When a step fails before the
// context exists, m_hRC stays null and bMakeCurrent refuses from then on.
BOOL CGOpenGLView::bInitOpenGL()
{
    if (m_pContext == nullptr)
        return FALSE;
    auto* pDC = new CClientDC(this);
    if (pDC->GetSafeHdc() == nullptr) {
        delete pDC;
        return FALSE;
    }
    // The context owns the DC from here on, so the failure paths below need not delete it.
    m_pContext->m_pDC = pDC;
    if (!bSetupPixelFormat())
        return FALSE;
    pCreatePalette(pDC);
    m_pContext->m_hRC = wglCreateContext(pDC->GetSafeHdc());
    if (m_pContext->m_hRC == nullptr)
        return FALSE;
    if (!wglMakeCurrent(pDC->GetSafeHdc(), m_pContext->m_hRC))
        return FALSE;
    return SetupContext(m_pContext);
}

BOOL CGOpenGLView::SetupContext(CGOpenGLContext*)
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    return TRUE;
}

// Windows lets a window's pixel format be set only once, so this must run once per window.
BOOL CGOpenGLView::bSetupPixelFormat()
{
    HDC hDC = m_pContext->m_pDC->GetSafeHdc();
    const int nFormat = ChoosePixelFormat(hDC, &s_pfdWindow);
    if (nFormat == 0)
        return FALSE;
    if (DescribePixelFormat(hDC, nFormat, sizeof(PIXELFORMATDESCRIPTOR), &s_pfdWindow) == 0)
        return FALSE;
    if (!SetPixelFormat(hDC, nFormat, &s_pfdWindow))
        return FALSE;
    m_pContext->m_nPixelFormat = nFormat;
    return TRUE;
}

void* CGOpenGLView::pCreatePalette(CDC*)
{
    // Every format the platform offers is true colour.
    return nullptr;
}

void CGOpenGLView::vSetViewport(int cx, int cy) { glViewport(0, 0, cx, cy); }

void CGOpenGLView::vSetViewportRect(const RECT& rc)
{
    CClientDC dc(this);
    CRect rcDevice(rc);
    dc.LPtoDP(&rcDevice);
    glViewport(rcDevice.left, rcDevice.top, rcDevice.right - rcDevice.left, rcDevice.bottom - rcDevice.top);
}

// Leaves GL_MODELVIEW selected, which vSetup and the matrix push in vFulRender rely on. An 800 by
// 400 area gives an aspect of 2.0; a height of 0 falls back to 1.0 instead of dividing by zero.
void CGOpenGLView::vSetProjection(double cx, double cy)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    vSetPerspective(cy != 0.0 ? cx / cy : 1.0);
    glMatrixMode(GL_MODELVIEW);
}

void CGOpenGLView::vUpdateProjection()
{
    CRect rc;
    GetClientRect(&rc);
    vSetProjection(rc.Width(), rc.Height());
}

// Multiplies onto the current matrix and does not reset it, so the caller selects GL_PROJECTION
// and loads the identity first. bSelect depends on this to put its pick matrix in front.
BOOL CGOpenGLView::vSetPerspective(double dAspect)
{
    gluPerspective(40.0, dAspect, (double)0.1f, 20.0);
    return TRUE;
}

// Moves the scene 5 units away from the eye, between the near plane at 0.1 and the far plane at
// 20. With the 40 degree angle of vSetPerspective, about 3.64 units of height are visible there (2
// * 5 * tan 20°).
BOOL CGOpenGLView::vSetModelView()
{
    glTranslated(0.0, 0.0, -5.0);
    return TRUE;
}

BOOL CGOpenGLView::bPreRender(CGOpenGLContext*) { return TRUE; }

// vFulRender and bSelect ignore the results of this hook and of bPreRender, so returning FALSE
// does not stop a frame.
BOOL CGOpenGLView::bRenderScene(CGOpenGLContext*) { return TRUE; }

void CGOpenGLView::vGetRenderSize(int cx, int cy, int& nOutCx, int& nOutCy)
{
    nOutCx = cx;
    nOutCy = cy;
}

// bRenderPrintDIB asks this before it allocates anything; an override that returns FALSE cancels
// the print render.
BOOL CGOpenGLView::bConfirmMemory(int) { return TRUE; }

// Needs the target context to be current. The modelview matrix is reset before vInitFrameState and
// vSetModelView, so repeated calls do not add up the camera translation.
void CGOpenGLView::vSetup(int cx, int cy)
{
    vSetViewport(cx, cy);
    vSetProjection(cx, cy);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    vInitFrameState();
    vSetModelView();
}

// The push and pop confine matrix changes made by bRenderScene to this frame. Changes made by
// bPreRender lie outside the pair and remain. glFinish waits until the drawing is complete, which
// a bitmap render needs before its pixels are used.
void CGOpenGLView::vFulRender(CGOpenGLContext* pContext)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bPreRender(pContext);
    glPushMatrix();
    bRenderScene(pContext);
    glPopMatrix();
    glFinish();
}

void CGOpenGLView::vJoinRenderThread()
{
    std::thread& thread = renderThread();
    if (!thread.joinable())
        return;
    // A join from the render thread itself could never finish. That is why bMakeCurrent skips the
    // join while tl_bDrawingOnRenderThread is set.
    if (thread.get_id() == std::this_thread::get_id())
        throw std::logic_error("The 3D window's render thread cannot wait for itself.");
    thread.join();
}

bool CGOpenGLView::bFrameRunning() { return s_bFrameRunning.load(); }

void CGOpenGLView::vGetFrameClientRect(RECT* pRect) const
{
    if (pRect == nullptr)
        return;
    if (tl_bDrawingOnRenderThread) {
        *pRect = m_rcFrameClient;
        return;
    }
    ::GetClientRect(GetSafeHwnd(), pRect);
}

void CGOpenGLView::OnDraw(CDC*)
{
    // The frame the view sits in: the splitter between them is no window of
    // the view's own.
    CWnd* pOwner = GetParentFrame();
    if (pOwner == nullptr)
        pOwner = GetParent();
    const bool bPopup = dynamic_cast<C3DPopupFrame*>(pOwner) != nullptr;
    CMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CKapMDIChildFrame* pActive =
        pMain != nullptr ? DYNAMIC_DOWNCAST(CKapMDIChildFrame, pMain->MDIGetActive()) : nullptr;
    // A view outside the popup skips its frame when no CKapMDIChildFrame is active, or when a
    // different child is active and maximised. When another child is active but not maximised,
    // this view is still drawn.
    if (pOwner != nullptr && !bPopup &&
        (pActive == nullptr || (pActive != (CWnd*)GetParentFrame() && pActive->IsZoomed())))
        return;
    if (IsKindOf(CRuntimeClass::FromName("CR3DView")))
        pCurrent3DView() = reinterpret_cast<CR3DView*>(this);
    if (auto* pFrame = dynamic_cast<CRThreeDFrame*>(GetParentFrame()); pFrame != nullptr && pActive != nullptr)
        pCurrent3DCommand() = pFrame->pGetActive3DCommand();
    // Without an active child this stays null, and vDrawFrame then returns without drawing.
    CKapChildFrame* pOptions = pActive != nullptr ? static_cast<CKapChildFrame*>(pActive) : nullptr;
    vSetFrameOptions(pOptions);
    if (bPopup) {
        // The context must be released here before another thread can make it current. The join
        // that follows also guarantees that no earlier frame is still reading m_rcFrameClient when
        // it is overwritten.
        wglMakeCurrent(nullptr, nullptr);
        vJoinRenderThread();
        CKapDoc* pDoc = pGetActiveDoc();
        CGOpenGLContext* pContext = m_pContext;
        ::GetClientRect(GetSafeHwnd(), &m_rcFrameClient);
        // The frame's view and command go over to the render thread; this
        // thread draws no frame now.
        CR3DView* pFrameView = pCurrent3DView();
        CRCommand3D* pFrameCommand = pCurrent3DCommand();
        pCurrent3DView() = nullptr;
        pCurrent3DCommand() = nullptr;
        // Set before the thread starts, so OnUpdate sees a running frame even if the thread has
        // not been scheduled yet.
        s_bFrameRunning = true;
        try {
            renderThread() = std::thread([this, pContext, pOptions, pDoc, pFrameView, pFrameCommand] {
                // Clears the flag on each way out of the thread function. This happens after
                // vDrawFrame has released the context, so a false flag means the context can be
                // taken again.
                struct CFrameDone
                {
                    ~CFrameDone() { s_bFrameRunning = false; }
                } done;
                pCurrent3DView() = pFrameView;
                pCurrent3DCommand() = pFrameCommand;
                vDrawFrame(this, pContext, pOptions, pDoc, true);
            });
        } catch (const std::system_error&) {
            // No thread exists to clear the flag in this case, so it is reset here before the
            // error goes up.
            s_bFrameRunning = false;
            throw std::runtime_error("The 3D window's render thread could not be started.");
        }
        return;
    }
    vDrawFrame(this, m_pContext, pOptions, pGetActiveDoc(), false);
}

void CGOpenGLView::vDrawFrame(CGOpenGLView* pView, CGOpenGLContext* pContext, CKapChildFrame* pOptions,
                              CKapDoc* pDoc, bool bRenderThread)
{
    // Declared before the checks below, so the current view and command are cleared even when
    // nothing is drawn.
    struct CClearCurrent
    {
        ~CClearCurrent()
        {
            pCurrent3DView() = nullptr;
            pCurrent3DCommand() = nullptr;
        }
    } clear;
    if (pView == nullptr || pContext == nullptr || pOptions == nullptr || pDoc == nullptr ||
        pContext->m_pDC == nullptr || pContext->m_hRC == nullptr)
        return;
    HDC hDC = pContext->m_pDC->GetSafeHdc();
    if (bRenderThread) {
        std::lock_guard<std::mutex> lock(renderMutex());
        struct COnRenderThread
        {
            COnRenderThread() { tl_bDrawingOnRenderThread = true; }
            ~COnRenderThread() { tl_bDrawingOnRenderThread = false; }
        } onRenderThread;
        // The frame's document is forced on this thread only, as a document
        // read aside is: the interface thread goes on asking for its own
        // active document, and forcing one of its own, meanwhile.
        CKapDocReadAside onThisThreadOnly;
        CForcedDocScope forced(pDoc);
        if (!wglMakeCurrent(hDC, pContext->m_hRC))
            return;
        pView->vSetFrameOptions(pOptions);
        pView->vFulRender(pContext);
        SwapBuffers(hDC);
        // The context must be released before the thread ends; otherwise the interface thread
        // could not make it current after joining. The direct path below leaves it current on its
        // own thread.
        wglMakeCurrent(nullptr, nullptr);
        return;
    }
    if (!wglMakeCurrent(hDC, pContext->m_hRC))
        return;
    pView->vFulRender(pContext);
    SwapBuffers(hDC);
}

// Draws the scene once in selection mode, with the projection narrowed to the given rectangle in
// window coordinates. The rectangle must have a positive width and height, since gluPickMatrix
// does nothing otherwise and the whole view would be picked. Returns FALSE on an OpenGL error or
// when nothing was hit.
BOOL CGOpenGLView::bSelect(int nLeft, int nTop, int nRight, int nBottom, CGOpenGLHitAr& aHits)
{
    aHits.clear();
    if (!bMakeCurrent())
        return FALSE;
    // OpenGL keeps this pointer and writes to it until the mode returns to GL_RENDER, so the
    // vector must live at least that long. The buffer has to be registered before GL_SELECT is
    // entered.
    std::vector<GLuint> aBuffer(kSelectBufferSize, 0);
    glSelectBuffer(kSelectBufferSize, aBuffer.data());
    glRenderMode(GL_SELECT);
    if (bGLDrainErrors()) {
        glRenderMode(GL_RENDER);
        return FALSE;
    }
    glInitNames();
    // Nonzero only while the selection pass draws. Each way out from here resets it.
    m_nSelecting = 1;
    if (bGLDrainErrors()) {
        m_nSelecting = 0;
        glRenderMode(GL_RENDER);
        return FALSE;
    }
    GLint aViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, aViewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window rows count from the top and OpenGL rows from the bottom, so y is flipped: in a
    // viewport 600 high, rows 100 to 110 have their centre at 105, which becomes 495. The pick
    // matrix goes in before the perspective, as it must act on the projected result.
    gluPickMatrix((nLeft + nRight) / 2, aViewport[3] - (nTop + nBottom) / 2, nRight - nLeft, nBottom - nTop,
                  aViewport);
    vSetPerspective(aViewport[3] != 0 ? (double)aViewport[2] / (double)aViewport[3] : 1.0);
    glMatrixMode(GL_MODELVIEW);
    bPreRender(m_pContext);
    glPushMatrix();
    bRenderScene(m_pContext);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    m_nSelecting = 0;
    // Leaving selection mode returns the number of hits, or a negative number if the buffer
    // overflowed. vParseSelectionBuffer handles the negative case, so an overflow still yields the
    // complete records.
    const int nHits = glRenderMode(GL_RENDER);
    if (bGLDrainErrors())
        return FALSE;
    if (nHits == 0)
        return FALSE;
    vParseSelectionBuffer(aBuffer.data(), kSelectBufferSize, nHits, aHits);
    return TRUE;
}

// On success the bitmap object owns the new DIB section. A null pDC is replaced by a client DC of
// this view for the duration of the call.
BOOL CGOpenGLView::bCreateDIB(CBitmap& bitmap, int cx, int cy, int nBitsPerPixel, CDC* pDC)
{
    vTraceStep("Before bCreateDIB->bCreateDIB.");
    std::unique_ptr<CClientDC> pOwnDC;
    if (pDC == nullptr) {
        pOwnDC = std::make_unique<CClientDC>(this);
        pDC = pOwnDC.get();
    }
    auto* pInfo = static_cast<BITMAPINFO*>(std::calloc(1, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)));
    if (pInfo == nullptr) {
        vTraceStep("Before bCreateDIB->Unable to allocate memory.");
        return FALSE;
    }
    BITMAPINFOHEADER& h = pInfo->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = cx;
    h.biHeight = cy;
    h.biPlanes = 1;
    h.biBitCount = (WORD)nBitsPerPixel;
    h.biCompression = BI_RGB;
    // DIB rows are padded to 4 bytes. For a width of 101 at 16 bits, 1616 + 31 = 1647, divided by
    // 32 gives 51, times 4 gives 204 bytes per row.
    h.biSizeImage = (DWORD)(cy * (((cx * nBitsPerPixel) + 31) / 32) * 4);
    vTraceStep("Before bCreateDIB->::CreateDIBSection.");
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(pDC->GetSafeHdc(), pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    std::free(pInfo);
    if (hBitmap == nullptr) {
        vTraceStep("Before bCreateDIB->CreateDIBSection failed.");
        return FALSE;
    }
    if (!bitmap.Attach(hBitmap)) {
        DeleteObject(hBitmap);
        vTraceStep("Before bCreateDIB->Attach failed.");
        return FALSE;
    }
    vTraceStep("Before bCreateDIB->Returns TRUE.");
    return TRUE;
}

// Draws the scene into the given bitmap through a temporary context of its own, at the bitmap's
// own size. The caller keeps the bitmap, and the context that was current before is restored on
// return.
BOOL CGOpenGLView::bRenderToBitmap(CBitmap& bitmap, CDC* pDC)
{
    std::unique_ptr<CClientDC> pOwnDC;
    if (pDC == nullptr) {
        vTraceStep("Before bRenderToBitmap->bRenderToBitmap.");
        pOwnDC = std::make_unique<CClientDC>(this);
        pDC = pOwnDC.get();
    }
    BITMAP bm {};
    if (bitmap.GetObject(sizeof(bm), &bm) == 0)
        return FALSE;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return FALSE;
    // The bitmap has to be in the memory DC before the pixel format is chosen and the context
    // created, because it is the surface they draw on.
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    HDC hDC = memDC.GetSafeHdc();
    vTraceStep("Before bRenderToBitmap->ChoosePixelFormat.");
    const int nFormat = ChoosePixelFormat(hDC, &s_pfdBitmap);
    vTraceStep("Before bRenderToBitmap->DescribePixelFormat.");
    const bool bDescribed = nFormat != 0 && DescribePixelFormat(hDC, nFormat, sizeof(PIXELFORMATDESCRIPTOR), &s_pfdBitmap) != 0;
    vTraceStep("Before bRenderToBitmap->SetPixelFormat.");
    if (!bDescribed || !SetPixelFormat(hDC, nFormat, &s_pfdBitmap)) {
        memDC.SelectObject(pOld);
        return FALSE;
    }
    CCurrentContextScope keepCurrent;
    vTraceStep("Before bRenderToBitmap->NewContext.");
    // m_pDC stays null here: the memory DC is a local object, and the context's destructor would
    // delete whatever m_pDC points to.
    CGOpenGLContext* pContext = NewContext();
    pContext->m_bBitmap = true;
    pContext->m_nPixelFormat = nFormat;
    pContext->m_hRC = wglCreateContext(hDC);
    if (pContext->m_hRC == nullptr || !wglMakeCurrent(hDC, pContext->m_hRC)) {
        if (pContext->m_hRC != nullptr)
            wglDeleteContext(pContext->m_hRC);
        pContext->m_hRC = nullptr;
        delete pContext;
        memDC.SelectObject(pOld);
        return FALSE;
    }
    vTraceStep("Before bRenderToBitmap->SetupContext.");
    SetupContext(pContext);
    vTraceStep("Before bRenderToBitmap->vSetup.");
    vSetup(bm.bmWidth, bm.bmHeight);
    vTraceStep("Before bRenderToBitmap->vFulRender.");
    vFulRender(pContext);
    vTraceStep("Before bRenderToBitmap->Cleaning up.");
    // The context is unbound and deleted while the memory DC still exists, and the bitmap is
    // deselected afterwards so the caller can use it. The previous context comes back only when
    // keepCurrent is destroyed, after vAfterBitmapRender has run.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(pContext->m_hRC);
    pContext->m_hRC = nullptr;
    delete pContext;
    memDC.SelectObject(pOld);
    memDC.DeleteDC();
    vAfterBitmapRender();
    vTraceStep("Before bRenderToBitmap->Returning TRUE.");
    return TRUE;
}

void CGOpenGLView::vFreeCapture()
{
    std::free(m_pCaptureHeader);
    std::free(m_pCaptureBits);
    m_pCaptureHeader = nullptr;
    m_pCaptureBits = nullptr;
}

void CGOpenGLView::vDeletePrintBitmap()
{
    delete m_pPrintBitmap;
    m_pPrintBitmap = nullptr;
}

// Leaves a 24-bit DIB of the viewport in m_pCaptureHeader and m_pCaptureBits for vPrintCapture. If
// the context cannot be made current, the earlier capture is kept; if memory runs out, both
// pointers end up null.
void CGOpenGLView::vCaptureWindowImage()
{
    CCurrentContextScope keepCurrent;
    if (!bMakeCurrent())
        return;
    vFreeCapture();
    GLint aViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, aViewport);
    const int cx = aViewport[2], cy = aViewport[3];
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
    // Rows are padded to 4 bytes, matching both the DIB layout and the pack alignment set below. A
    // width of 101 needs 303 bytes and gets 304.
    const int nRowBytes = ((cx * 3 + 3) / 4) * 4;
    const size_t nSize = (size_t)cy * (size_t)nRowBytes;
    m_pCaptureHeader = static_cast<BITMAPINFOHEADER*>(std::calloc(1, sizeof(BITMAPINFOHEADER)));
    m_pCaptureBits = static_cast<BYTE*>(std::calloc(nSize > 0 ? nSize : 1, 1));
    if (m_pCaptureHeader == nullptr || m_pCaptureBits == nullptr) {
        vFreeCapture();
        return;
    }
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, cx, cy, GL_RGB, GL_UNSIGNED_BYTE, m_pCaptureBits);
    // OpenGL delivers red, green, blue, while a 24-bit DIB stores blue first, so the outer bytes
    // are swapped. The rows need no reordering: glReadPixels starts at the bottom, as does a DIB
    // with a positive height.
    for (int y = 0; y < cy; ++y) {
        BYTE* p = m_pCaptureBits + (size_t)y * nRowBytes;
        for (int x = 0; x < cx; ++x, p += 3)
            std::swap(p[0], p[2]);
    }
    BITMAPINFOHEADER& h = *m_pCaptureHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = cx;
    h.biHeight = cy;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = (DWORD)nSize;
    h.biXPelsPerMeter = 2952;
    h.biYPelsPerMeter = 2952;
}

void CGOpenGLView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate)
        bMakeCurrent();
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Draws at once instead of invalidating the window, and afterwards gives the thread back the
// context it had before.
void CGOpenGLView::OnUpdate(CView*, LPARAM, CObject*)
{
    CCurrentContextScope keepCurrent;
    if (!bMakeCurrent())
        return;
    CClientDC dc(this);
    OnDraw(&dc);
    // A popup frame started by OnDraw may still hold the context, so the scope must not try to
    // bind it here again.
    if (bFrameRunning())
        keepCurrent.vHandedOn(m_pContext->m_hRC);
}
