/*
 * Gives OpenGL a bitmap to draw on and passes the finished pixels to a device context or an image.
 * vRender and vRenderView start with bBegin, which makes the bitmap, its memory context and the
 * OpenGL context; bKeepPicture may then copy the picture, and vEnd closes the pair. Both of the
 * latter first call vReleaseContext, which acts only while m_hRC is set.
 */
#include "views/GBmpRenderer.h"

#include <algorithm>
#include <cstdlib>

#include "app/KapChildFrame.h"
#include "app/KapMDIChildFrame.h"
#include "drawing/ImageObject.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/gl/WGL.h"
#include "view3d/R3DView.h"
#include "view3d/RRenderer.h"

CGBmpRenderer::~CGBmpRenderer()
{
    if (m_hRC != nullptr)
        wglDeleteContext(m_hRC);
    m_hRC = nullptr;
    vFreeBitmap();
}

// bBegin refuses a width or height that is not positive, so a rectangle drawn from right to left
// is turned round first: left 200 and right 50 become 50 and 200.
RECT CGBmpRenderer::rcOrdered(const RECT& rc)
{
    return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
            std::max(rc.top, rc.bottom)};
}

void CGBmpRenderer::vFreeBitmap()
{
    if (m_pMemDC != nullptr)
    {
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back in before the context and the bitmap are deleted.
        if (m_hOldBitmap != nullptr)
            SelectObject(m_pMemDC->GetSafeHdc(), m_hOldBitmap);
        m_pMemDC->DeleteDC();
        delete m_pMemDC;
        m_pMemDC = nullptr;
    }
    m_hOldBitmap = nullptr;
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
}

bool CGBmpRenderer::bBegin(CDC* pDC, CWnd* pWnd, const RECT& rc, CRRenderer* pRenderer)
{
    if (pDC != nullptr)
    {
        m_nHorzRes = pDC->GetDeviceCaps(HORZRES);
        m_nVertRes = pDC->GetDeviceCaps(VERTRES);
    }
    const LONG cx = rc.right - rc.left;
    const LONG cy = rc.bottom - rc.top;
    m_header = {};
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = cx;
    m_header.biHeight = cy;
    m_header.biPlanes = 1;
    m_header.biBitCount = 24;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = DWORD(cx * cy * 3);
    // An empty rectangle is turned down before the bitmap and contexts are touched.
    if (cx <= 0 || cy <= 0)
        return false;

    vFreeBitmap();
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    HDC hWindowDC = hWnd != nullptr ? ::GetDC(hWnd) : nullptr;
    // The window's device context is needed for this call alone and may be null, since
    // DIB_RGB_COLORS takes the colours from the header.
    m_hBitmap = CreateDIBSection(hWindowDC, reinterpret_cast<const BITMAPINFO*>(&m_header), DIB_RGB_COLORS,
                                 &m_pBits, nullptr, 0);
    if (hWindowDC != nullptr)
        ::ReleaseDC(hWnd, hWindowDC);
    if (m_hBitmap == nullptr)
        return false;
    m_pMemDC = new CDC;
    if (!m_pMemDC->CreateCompatibleDC(nullptr))
    {
        delete m_pMemDC;
        m_pMemDC = nullptr;
        vFreeBitmap();
        return false;
    }
    // The bitmap has to be in the memory context before the pixel format is set, because a format
    // that draws to a bitmap applies to the bitmap selected there.
    m_hOldBitmap = SelectObject(m_pMemDC->GetSafeHdc(), m_hBitmap);

    if (bSetupPixelFormat(m_pMemDC, nBitmapPixelFlags))
        m_hRC = wglCreateContext(m_pMemDC->GetSafeHdc());
    if (m_hRC == nullptr)
    {
        vFreeBitmap();
        return false;
    }
    // Noted before wglMakeCurrent replaces them; vReleaseContext makes this pair current again.
    m_hOldDC = wglGetCurrentDC();
    m_hOldRC = wglGetCurrentContext();
    if (!wglMakeCurrent(m_pMemDC->GetSafeHdc(), m_hRC))
    {
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
        vFreeBitmap();
        return false;
    }
    // A null renderer still counts as a successful begin, with the context current and ready for
    // drawing.
    if (pRenderer == nullptr)
        return true;
    return pRenderer->bResize(int(cx), int(cy)) != 0;
}

bool CGBmpRenderer::bSetupPixelFormat(CDC* pDC, DWORD dwFlags)
{
    if (pDC == nullptr)
        return false;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = dwFlags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cRedBits = 8;
    // The shifts 16, 8 and 0 match the blue, green, red byte order of a 24-bit bitmap.
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cBlueShift = 0;
    pfd.cAccumBits = 64;
    pfd.cAccumRedBits = 16;
    pfd.cAccumGreenBits = 16;
    pfd.cAccumBlueBits = 16;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const HDC hDC = pDC->GetSafeHdc();
    int nFormat = ChoosePixelFormat(hDC, &pfd);
    // ChoosePixelFormat gives 0 when it fails. Format 1 is then tried, with its own description
    // loaded into pfd for SetPixelFormat.
    if (nFormat == 0)
    {
        nFormat = 1;
        DescribePixelFormat(hDC, nFormat, sizeof(PIXELFORMATDESCRIPTOR), &pfd);
    }
    return SetPixelFormat(hDC, nFormat, &pfd) != FALSE;
}

void CGBmpRenderer::vRender(CDC* pDC, int nScene, CWnd* pWnd, const RECT& rc, CRRenderer* pRenderer)
{
    if (!bBegin(pDC, pWnd, rcOrdered(rc), pRenderer) || pRenderer == nullptr)
        return;
    // Comes after bBegin, as textures belong to the OpenGL context that is current when they are
    // loaded.
    pRenderer->vLoadTextures();
    CMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    // With no MDI main window, or another kind of active child, the renderer keeps the frame
    // options it came with.
    if (auto* pChild = pMain != nullptr ? DYNAMIC_DOWNCAST(CKapMDIChildFrame, pMain->MDIGetActive()) : nullptr)
        pRenderer->m_pFrameOptions = static_cast<CKapChildFrame*>(pChild);
    pRenderer->vRender(nScene);
}

void CGBmpRenderer::vRenderView(CDC* pDC, CWnd* pWnd, const RECT& rc, CR3DView* pView, int nScene,
                                CRRenderer* pRenderer)
{
    if (!bBegin(pDC, pWnd, rcOrdered(rc), pRenderer) || pView == nullptr)
        return;
    // The bitmap's context holds none of the view's own lists, and the
    // caller's renderer carries the camera and display the picture is for.
    pView->vRenderInto(pRenderer, nScene);
}

void CGBmpRenderer::vReleaseContext()
{
    // Makes a second call harmless: after bKeepPicture has released the context, vEnd finds
    // nothing left to release.
    if (m_hRC == nullptr)
        return;
    // Taking the context off also flushes its pending drawing, so GDI reads complete pixels from
    // the bits afterwards.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(m_hRC);
    m_hRC = nullptr;
    if (m_hOldRC != nullptr)
        wglMakeCurrent(m_hOldDC, m_hOldRC);
    m_hOldDC = nullptr;
    m_hOldRC = nullptr;
}

bool CGBmpRenderer::bKeepPicture(CImageObject& image)
{
    vReleaseContext();
    if (m_pBits == nullptr || m_header.biWidth <= 0 || m_header.biHeight == 0)
        return false;
    // The picture is in the bitmap's bits: copied through a device context
    // into a plain bitmap of its own, upright.
    const int cx = m_header.biWidth;
    // A negative height in a bitmap header only marks the row order, so the size is taken without
    // its sign.
    const int cy = std::abs(m_header.biHeight);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(cx, cy, 1, 32, nullptr))
        return false;
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.StretchDIBits(0, 0, cx, cy, 0, 0, cx, cy, m_pBits, reinterpret_cast<const BITMAPINFO*>(&m_header),
                     DIB_RGB_COLORS, SRCCOPY);
    // GDI allows a bitmap in one device context at a time, so it is taken out before its handle is
    // passed on.
    dc.SelectObject(pOld);
    return image.bSetFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
}

void CGBmpRenderer::vEnd(CDC* pDC, const RECT& rc, bool bCopy)
{
    // Releasing the context leaves its picture in the bitmap's bits.
    vReleaseContext();
    // The target starts at the bottom edge with a height of top minus bottom: for top 20 and
    // bottom 70 it starts at 70 with height -50. The rectangle is used unordered, so its direction
    // decides how the picture is laid.
    if (bCopy && pDC != nullptr && m_pBits != nullptr)
        pDC->StretchDIBits(rc.left, rc.bottom, rc.right - rc.left, rc.top - rc.bottom, 0, 0, m_header.biWidth,
                           m_header.biHeight, m_pBits, reinterpret_cast<const BITMAPINFO*>(&m_header),
                           DIB_RGB_COLORS, SRCCOPY);
    vFreeBitmap();
}
