/*
 * Carries out the Win32 pixel format and rendering context calls over EGL: a context draws into an
 * off-screen pbuffer, and its pixels are read back and copied to where the DC keeps its picture. A
 * DC needs a pixel format before wglCreateContext accepts it; wglMakeCurrent then fits the pbuffer
 * to the DC's size and binds it to the calling thread. The picture leaves through present(),
 * reached from SwapBuffers and, for memory DCs, from releasing the context. One mutex guards the
 * tables and the claims on contexts that threads compete for, while the current context and DC are
 * kept per thread.
 */
#include "platform/gl/WGL.h"

#include "platform/afx/ui/AfxDC_p.h"
#include "platform/gl/GL.h"
#include "platform/win32/WinError.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QCoreApplication>
#include <QThread>
#include <QOpenGLContext>
#include <QPointer>
#include <QWidget>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Format 1 draws to windows (double buffered), format 2 to bitmaps.
constexpr int kFormatWindow = 1;
constexpr int kFormatBitmap = 2;
constexpr int kFormatCount = 2;

struct Egl
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    bool bReady = false;
};

// Mesa's surfaceless platform needs no display server, so 3D pictures can
// be made in batch runs and under the off-screen Qt platform alike.
Egl& egl()
{
    static Egl s_egl;
    static std::once_flag s_once;
    // Runs once per process. A failed set-up is not tried again: bReady stays false, and choosing,
    // describing or setting a format and creating a context fail from then on.
    std::call_once(s_once, [] {
        auto pfnGetPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = EGL_NO_DISPLAY;
        if (pfnGetPlatformDisplay)
            d = pfnGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint nMajor = 0, nMinor = 0;
        // The default display is the second choice, taken when the surfaceless platform is missing
        // or does not initialize.
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &nMajor, &nMinor)) {
            d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (d == EGL_NO_DISPLAY || !eglInitialize(d, &nMajor, &nMinor))
                return;
        }
        if (!eglBindAPI(EGL_OPENGL_API))
            return;
        // Both pixel formats share this one config. It must support pbuffers, the only kind of
        // surface made here, and its sizes are minimums that match the 8 bit channels and 24 bit
        // depth DescribePixelFormat reports.
        const EGLint aAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                   EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                   EGL_NONE};
        EGLint nConfigs = 0;
        if (!eglChooseConfig(d, aAttribs, &s_egl.config, 1, &nConfigs) || nConfigs < 1)
            return;
        s_egl.display = d;
        s_egl.bReady = true;
    });
    return s_egl;
}

// What an HGLRC points to. The surface is made by wglMakeCurrent, not at creation, and cx and cy
// are the size of that surface, which can lag behind the DC's until the context is made current
// again.
struct GLRC
{
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    int cx = 0;
    int cy = 0;
    HDC hdcBound = nullptr;
    // The claim of one thread on the context, read and written under tableMutex(). It is set
    // before EGL binds the context and cleared after EGL lets go, so it covers the whole switch.
    bool bCurrent = false;
};

// Guards contexts(), formats() and the claims. It is not recursive, so rcOf, GetPixelFormat,
// releaseCurrent and vUnclaim, which lock it themselves, must not be called with it held.
std::mutex& tableMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}
std::set<GLRC*>& contexts()
{
    // Allocated and not deleted, so the set outlives static destruction and a late call at exit
    // still finds it.
    static auto* s_p = new std::set<GLRC*>;
    return *s_p;
}
// Pixel formats of windows; other DCs keep theirs in their record.
std::map<const void*, int>& formats()
{
    static auto* s_p = new std::map<const void*, int>;
    return *s_p;
}

// These two change together: both are set once EGL has bound the context, and both are null when
// the thread has none of these contexts current.
thread_local GLRC* t_pCurrent = nullptr;
thread_local HDC t_hdcCurrent = nullptr;
// A Qt context current on the thread (the plan's 2D scene while the plan
// paints) keeps another window-system binding from taking the thread: it
// steps aside while one of these contexts is current, and comes back after.
thread_local QPointer<QOpenGLContext> t_pQtAside;
thread_local QSurface* t_pQtAsideSurface = nullptr;

void vPutQtContextAside()
{
    // With no Qt context current the saved pair is left alone. Making the same context current
    // again on the same DC passes here a second time and must not forget the Qt context put aside
    // the first time.
    QOpenGLContext* pQt = QOpenGLContext::currentContext();
    if (pQt == nullptr)
        return;
    t_pQtAside = pQt;
    t_pQtAsideSurface = pQt->surface();
    pQt->doneCurrent();
}

void vBringQtContextBack()
{
    QOpenGLContext* pQt = t_pQtAside.data();
    QSurface* pSurface = t_pQtAsideSurface;
    // The pair is emptied before use, so a second call does nothing. The QPointer reads as null if
    // the Qt context was destroyed in the meantime, and then nothing is made current.
    t_pQtAside.clear();
    t_pQtAsideSurface = nullptr;
    if (pQt != nullptr && pSurface != nullptr)
        pQt->makeCurrent(pSurface);
}

// The handle is only compared with the set's entries, not dereferenced, so an unknown one gives
// null. The lock is gone on return; the claim has to be checked under a lock of its own.
GLRC* rcOf(HGLRC h)
{
    std::lock_guard<std::mutex> lock(tableMutex());
    auto* p = reinterpret_cast<GLRC*>(h);
    return contexts().count(p) ? p : nullptr;
}

bool isWindowDC(kvdc::DCRec* p) { return p->kind == kvdc::DCRec::Kind::Window && p->hWnd; }

// The pixel size a context draws at on the DC.
bool targetSize(kvdc::DCRec* p, int& cx, int& cy)
{
    cx = cy = 0;
    QCoreApplication* pApp = QCoreApplication::instance();
    if (p->kind == kvdc::DCRec::Kind::Window && pApp && QThread::currentThread() != pApp->thread()) {
        // A render thread only reads the size the back buffer takes: making
        // the buffer anew there freed it under the user interface thread,
        // which resizes it at the same time.
        QWidget* pWidget = kvui::widgetOf(p->hWnd);
        if (!pWidget)
            return false;
        cx = pWidget->width();
        cy = pWidget->height();
    } else if (p->kind == kvdc::DCRec::Kind::Window) {
        QImage* pImage = kvui::backBuffer(p->hWnd);
        if (!pImage)
            return false;
        cx = pImage->width();
        cy = pImage->height();
    } else if (p->kind == kvdc::DCRec::Kind::Memory) {
        DIBSECTION ds {};
        int n = 0;
        // A DIB section tells its size itself; a bitmap that dibObject does not describe is
        // measured by its image.
        if (p->st.hBitmap && kvdc::dibObject(p->st.hBitmap, sizeof(ds), &ds, n)) {
            cx = ds.dsBm.bmWidth;
            cy = ds.dsBm.bmHeight;
        } else if (QImage* pImage = kvdc::surfaceOf(p)) {
            cx = pImage->width();
            cy = pImage->height();
        } else
            return false;
    } else if (QImage* pImage = kvdc::surfaceOf(p)) {
        cx = pImage->width();
        cy = pImage->height();
    } else
        return false;
    // A pbuffer without area is no drawing target, so an empty window still gets one: 0 x 300
    // becomes 1 x 300.
    cx = std::max(cx, 1);
    cy = std::max(cy, 1);
    return true;
}

// The picture of the current surface, bottom row first, 4 bytes a pixel.
std::vector<unsigned char> readPicture(int cx, int cy)
{
    std::vector<unsigned char> aPixels(size_t(cx) * size_t(cy) * 4);
    // The caller's pixel store settings are saved and restored around the read. Alignment 4 and
    // row length 0 give rows of exactly cx * 4 bytes, which the copying functions count on.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glFinish();
    glReadPixels(0, 0, cx, cy, GL_RGBA, GL_UNSIGNED_BYTE, aPixels.data());
    glPopClientAttrib();
    return aPixels;
}

void toImage(const std::vector<unsigned char>& aPixels, int cx, int cy, QImage& image)
{
    const int nw = std::min(cx, image.width());
    const int nh = std::min(cy, image.height());
    for (int y = 0; y < nh; ++y) {
        // OpenGL's row 0 is the bottom one and the image's is the top one: with cy = 4, image row
        // 0 reads source row 3. When the sizes differ, the top left part is what gets copied.
        const unsigned char* pSrc = aPixels.data() + size_t(cy - 1 - y) * size_t(cx) * 4;
        auto* pDst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < nw; ++x, pSrc += 4)
            pDst[x] = qRgb(pSrc[0], pSrc[1], pSrc[2]);
    }
}

// Into a DIB section's own bits, in its layout; other bitmaps through their
// image.
void toBitmap(kvdc::DCRec* p, const std::vector<unsigned char>& aPixels, int cx, int cy)
{
    DIBSECTION ds {};
    int n = 0;
    if (!p->st.hBitmap || !kvdc::dibObject(p->st.hBitmap, sizeof(ds), &ds, n) || !ds.dsBm.bmBits) {
        if (QImage* pImage = kvdc::surfaceOf(p))
            toImage(aPixels, cx, cy, *pImage);
        return;
    }
    const int nBpp = ds.dsBm.bmBitsPixel;
    if (nBpp != 16 && nBpp != 24 && nBpp != 32)
        return;
    // A negative height marks rows stored top first. The source runs bottom first, so for a bitmap
    // 4 rows high source row 0 goes to row 3 there, and to row 0 in a bottom-up bitmap.
    const bool bTopDown = ds.dsBmih.biHeight < 0;
    const int nw = std::min(cx, int(ds.dsBm.bmWidth));
    const int nh = std::min(cy, int(ds.dsBm.bmHeight));
    auto* pBits = static_cast<unsigned char*>(ds.dsBm.bmBits);
    // A green mask of 0x07E0 is six bits wide, which tells 5-6-5 from 5-5-5; 16 bit sections
    // without bit fields are taken as 5-5-5.
    const bool b565 = nBpp == 16 && ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[1] == 0x07E0;
    for (int y = 0; y < nh; ++y) {
        const unsigned char* pSrc = aPixels.data() + size_t(y) * size_t(cx) * 4;
        const int nRow = bTopDown ? int(ds.dsBm.bmHeight) - 1 - y : y;
        // The stride comes from the bitmap because rows are padded: 3 pixels of 16 bits fill 6
        // bytes of an 8 byte row.
        unsigned char* pDst = pBits + size_t(nRow) * size_t(ds.dsBm.bmWidthBytes);
        for (int x = 0; x < nw; ++x, pSrc += 4) {
            if (nBpp == 16) {
                // Each channel keeps its top bits. Full red, 255 >> 3 = 31, becomes 0xF800 in
                // 5-6-5 and 0x7C00 in 5-5-5, and is stored low byte first.
                const unsigned v = b565 ? ((pSrc[0] >> 3) << 11) | ((pSrc[1] >> 2) << 5) | (pSrc[2] >> 3)
                                        : ((pSrc[0] >> 3) << 10) | ((pSrc[1] >> 3) << 5) | (pSrc[2] >> 3);
                pDst[0] = BYTE(v & 0xFF);
                pDst[1] = BYTE(v >> 8);
                pDst += 2;
            } else {
                // DIB pixels are blue, green, red in memory, the reverse of the order read from
                // OpenGL.
                pDst[0] = pSrc[2];
                pDst[1] = pSrc[1];
                pDst[2] = pSrc[0];
                if (nBpp == 32)
                    pDst[3] = 0;
                pDst += nBpp / 8;
            }
        }
    }
}

// The picture reaches what the DC shows: a window's back buffer (then the
// screen) or the memory DC's bitmap.
void present(GLRC* rc, HDC hdc)
{
    kvdc::DCRec* p = kvdc::dcOf(hdc);
    if (!p || rc->surface == EGL_NO_SURFACE)
        return;
    const std::vector<unsigned char> aPixels = readPicture(rc->cx, rc->cy);
    QCoreApplication* pApp = QCoreApplication::instance();
    if (p->kind == kvdc::DCRec::Kind::Window && pApp && QThread::currentThread() != pApp->thread()) {
        // A render thread must not write the window's back buffer: the user
        // interface thread resizes and paints from it at the same time. The
        // frame goes over as a picture of its own and is copied in there.
        QImage frame(rc->cx, rc->cy, QImage::Format_RGB32);
        toImage(aPixels, rc->cx, rc->cy, frame);
        // The queued call takes the handle and its own copy of the frame, not the DC record. The
        // back buffer is looked up when the call runs, so a resize in between only changes the
        // clipping, and a missing buffer drops the frame.
        const HWND hWnd = p->hWnd;
        QMetaObject::invokeMethod(
            pApp,
            [hWnd, frame] {
                QImage* pImage = kvui::backBuffer(hWnd);
                if (!pImage)
                    return;
                const int nw = std::min(frame.width(), pImage->width());
                const int nh = std::min(frame.height(), pImage->height());
                for (int y = 0; y < nh; ++y)
                    std::memcpy(pImage->scanLine(y), frame.constScanLine(y), size_t(nw) * 4);
                kvui::flushBackBuffer(hWnd, QRect());
            },
            Qt::QueuedConnection);
        return;
    }
    if (p->kind == kvdc::DCRec::Kind::Window) {
        if (QImage* pImage = kvui::backBuffer(p->hWnd)) {
            toImage(aPixels, rc->cx, rc->cy, *pImage);
            kvui::flushBackBuffer(p->hWnd, QRect());
        }
    } else if (p->kind == kvdc::DCRec::Kind::Memory)
        toBitmap(p, aPixels, rc->cx, rc->cy);
    else if (QImage* pImage = kvdc::surfaceOf(p))
        toImage(aPixels, rc->cx, rc->cy, *pImage);
}

// bKeepClaim: the thread takes the same context onto another DC at once, so
// no other thread may take it in between.
void releaseCurrent(bool bKeepClaim = false)
{
    GLRC* rc = t_pCurrent;
    if (!rc)
        return;
    kvdc::DCRec* p = kvdc::dcOf(t_hdcCurrent);
    // The copy has to come before EGL lets go of the surface, as nothing can be read afterwards. A
    // window DC is not copied here: its picture shows only through SwapBuffers.
    if (p && p->kind == kvdc::DCRec::Kind::Memory)
        present(rc, t_hdcCurrent);
    eglMakeCurrent(egl().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    {
        std::lock_guard<std::mutex> lock(tableMutex());
        // The claim is given up only after EGL has unbound the context, so a thread that sees it
        // free can bind it.
        rc->bCurrent = bKeepClaim;
        rc->hdcBound = nullptr;
    }
    t_pCurrent = nullptr;
    t_hdcCurrent = nullptr;
    vBringQtContextBack();
}

// A context claimed but not made current after all is free again.
void vUnclaim(GLRC* rc)
{
    // A context still current on this thread keeps its claim. That happens when it is made current
    // again on the same DC and the new surface cannot be made: the old binding still stands.
    if (rc == t_pCurrent)
        return;
    std::lock_guard<std::mutex> lock(tableMutex());
    rc->bCurrent = false;
    rc->hdcBound = nullptr;
}

} // namespace

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd)
{
    if (!kvdc::dcOf(hdc) || !ppfd || !egl().bReady) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Only the bitmap flag decides; color and depth wishes are not looked at. A bitmap request for
    // 16 bit color and 32 bit depth gets format 2 all the same.
    return (ppfd->dwFlags & PFD_DRAW_TO_BITMAP) ? kFormatBitmap : kFormatWindow;
}

int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd)
{
    if (!kvdc::dcOf(hdc) || !egl().bReady || iPixelFormat < 1 || iPixelFormat > kFormatCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With a null or too short buffer nothing is written, but the count is still returned, so a
    // caller can ask for the number of formats alone.
    if (ppfd && nBytes >= sizeof(PIXELFORMATDESCRIPTOR)) {
        std::memset(ppfd, 0, sizeof(*ppfd));
        ppfd->nSize = sizeof(PIXELFORMATDESCRIPTOR);
        ppfd->nVersion = 1;
        ppfd->dwFlags = PFD_SUPPORT_OPENGL |
                        (iPixelFormat == kFormatBitmap ? PFD_DRAW_TO_BITMAP : PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER);
        ppfd->iPixelType = PFD_TYPE_RGBA;
        ppfd->cColorBits = 24;
        ppfd->cRedBits = 8;
        ppfd->cRedShift = 16;
        ppfd->cGreenBits = 8;
        ppfd->cGreenShift = 8;
        ppfd->cBlueBits = 8;
        ppfd->cBlueShift = 0;
        ppfd->cDepthBits = 24;
        ppfd->iLayerType = PFD_MAIN_PLANE;
    }
    return kFormatCount;
}

BOOL SetPixelFormat(HDC hdc, int iPixelFormat, const PIXELFORMATDESCRIPTOR*)
{
    kvdc::DCRec* p = kvdc::dcOf(hdc);
    if (!p || !egl().bReady || iPixelFormat < 1 || iPixelFormat > kFormatCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(tableMutex());
    // A window's format is filed under the window, not the DC, so another DC of the same window
    // finds it too.
    if (isWindowDC(p))
        formats()[p->hWnd] = iPixelFormat;
    else
        p->nPixelFormat = iPixelFormat;
    return TRUE;
}

int GetPixelFormat(HDC hdc)
{
    kvdc::DCRec* p = kvdc::dcOf(hdc);
    if (!p)
        return 0;
    if (!isWindowDC(p))
        return p->nPixelFormat;
    std::lock_guard<std::mutex> lock(tableMutex());
    auto it = formats().find(p->hWnd);
    return it == formats().end() ? 0 : it->second;
}

HGLRC wglCreateContext(HDC hdc)
{
    if (GetPixelFormat(hdc) == 0 || !egl().bReady) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The context is made without a share partner, so textures and display lists of one context
    // are not visible in another.
    EGLContext ctx = eglCreateContext(egl().display, egl().config, EGL_NO_CONTEXT, nullptr);
    if (ctx == EGL_NO_CONTEXT) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* rc = new GLRC;
    rc->context = ctx;
    std::lock_guard<std::mutex> lock(tableMutex());
    contexts().insert(rc);
    return reinterpret_cast<HGLRC>(rc);
}

BOOL wglDeleteContext(HGLRC hglrc)
{
    GLRC* rc = rcOf(hglrc);
    if (!rc)
        return FALSE;
    // A context current on this thread is released first, which still delivers its picture to a
    // memory DC. One claimed by another thread is refused as busy below.
    if (rc == t_pCurrent)
        releaseCurrent();
    {
        std::lock_guard<std::mutex> lock(tableMutex());
        if (rc->bCurrent) {
            SetLastError(ERROR_BUSY);
            return FALSE;
        }
        // Erased under the same lock as the check, so no thread can claim it in between. From here
        // on rcOf no longer finds the handle, and a second delete returns FALSE.
        contexts().erase(rc);
    }
    if (rc->surface != EGL_NO_SURFACE)
        eglDestroySurface(egl().display, rc->surface);
    eglDestroyContext(egl().display, rc->context);
    delete rc;
    return TRUE;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    if (!hglrc) {
        releaseCurrent();
        return TRUE;
    }
    GLRC* rc = rcOf(hglrc);
    kvdc::DCRec* p = kvdc::dcOf(hdc);
    int cx = 0, cy = 0;
    // These checks come before the claim and the release, so a bad handle, a DC without a format
    // or one without a size leaves the thread's current context as it was.
    if (!rc || !p || GetPixelFormat(hdc) == 0 || !targetSize(p, cx, cy)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The check and the claim are one step: a second thread asking between
    // them would take the context too and change its surface under the
    // first.
    {
        std::lock_guard<std::mutex> lock(tableMutex());
        if (rc->bCurrent && rc != t_pCurrent) {
            SetLastError(ERROR_BUSY);
            return FALSE;
        }
        rc->bCurrent = true;
    }
    // Whatever is current on another DC or from another context is let go first, which writes a
    // memory DC's picture to its bitmap. Moving the same context from one DC to another keeps the
    // claim; the same context on the same DC skips this.
    if (t_pCurrent && (t_pCurrent != rc || t_hdcCurrent != hdc))
        releaseCurrent(t_pCurrent == rc);
    EGLSurface oldSurface = EGL_NO_SURFACE;
    // A pbuffer cannot change its size, so going from a 4 x 2 DC to a 2 x 4 one takes a new
    // surface. The old picture is not carried over.
    if (rc->surface == EGL_NO_SURFACE || rc->cx != cx || rc->cy != cy) {
        const EGLint aAttribs[] = {EGL_WIDTH, cx, EGL_HEIGHT, cy, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(egl().display, egl().config, aAttribs);
        if (surface == EGL_NO_SURFACE) {
            vUnclaim(rc);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        oldSurface = rc->surface;
        rc->surface = surface;
        rc->cx = cx;
        rc->cy = cy;
    }
    vPutQtContextAside();
    if (!eglMakeCurrent(egl().display, rc->surface, rc->surface, rc->context)) {
        vBringQtContextBack();
        vUnclaim(rc);
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The old surface may have been current until the call above, so it is destroyed only once the
    // new one is bound.
    if (oldSurface != EGL_NO_SURFACE)
        eglDestroySurface(egl().display, oldSurface);
    {
        std::lock_guard<std::mutex> lock(tableMutex());
        rc->hdcBound = hdc;
    }
    t_pCurrent = rc;
    t_hdcCurrent = hdc;
    return TRUE;
}

HGLRC wglGetCurrentContext() { return reinterpret_cast<HGLRC>(t_pCurrent); }

HDC wglGetCurrentDC() { return t_hdcCurrent; }

BOOL SwapBuffers(HDC hdc)
{
    // Only the thread that has a context current on this very DC can swap it.
    if (!t_pCurrent || t_hdcCurrent != hdc || !kvdc::dcOf(hdc))
        return FALSE;
    present(t_pCurrent, hdc);
    return TRUE;
}
