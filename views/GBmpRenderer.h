// Renders the 3D scene into a device-independent bitmap instead of a window
// and copies the picture into a device context: the 3D details of printed
// sheets, the 3D viewports and pictures of the 3D view use it. The caller
// builds the scene's renderer and hands it over; one render per
// begin/end pair.
#pragma once

#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/WinTypes.h"

class CDC;
class CImageObject;
class CR3DView;
class CRRenderer;
class CWnd;

class CGBmpRenderer
{
public:
    // Flags of the bitmap's pixel format: draw to bitmap, OpenGL, stereo
    // left to the driver.
    enum : DWORD { nBitmapPixelFlags = 0x80000028 };

    CGBmpRenderer() = default;
    CGBmpRenderer(const CGBmpRenderer&) = delete;
    CGBmpRenderer& operator=(const CGBmpRenderer&) = delete;

    // The context current before the render is current again; with bCopy
    // the picture is stretched into the rectangle of the device context.
    // The bitmap and its memory context are freed.
    virtual void vEnd(CDC* pDC, const RECT& rc, bool bCopy);
    // After the render: the picture, finished, copied into the image; the
    // bitmap stays for vEnd. False without a picture.
    bool bKeepPicture(CImageObject& image);
    virtual bool bSetupPixelFormat(CDC* pDC, DWORD dwFlags);
    // The scene drawn once into a bitmap of the rectangle's size.
    virtual void vRender(CDC* pDC, int nScene, CWnd* pWnd, const RECT& rc, CRRenderer* pRenderer);
    virtual ~CGBmpRenderer();
    // The bitmap, its memory context and an OpenGL context on it, made
    // current; the renderer sized to the bitmap. False leaves nothing behind.
    virtual bool bBegin(CDC* pDC, CWnd* pWnd, const RECT& rc, CRRenderer* pRenderer);

    // The 3D view draws itself into the bitmap through the given renderer.
    void vRenderView(CDC* pDC, CWnd* pWnd, const RECT& rc, CR3DView* pView, int nScene, CRRenderer* pRenderer);

    // Left below right, top below bottom.
    static RECT rcOrdered(const RECT& rc);

    HDC m_hOldDC = nullptr;
    HGLRC m_hOldRC = nullptr;
    HGLRC m_hRC = nullptr;
    BITMAPINFOHEADER m_header{};
    void* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC* m_pMemDC = nullptr;
    int m_nHorzRes = 0;
    int m_nVertRes = 0;

private:
    void vFreeBitmap();
    // Lets go of the bitmap's context, which leaves the picture in its
    // bits, and makes the context of before current again; once.
    void vReleaseContext();
    HGDIOBJ m_hOldBitmap = nullptr;
};
