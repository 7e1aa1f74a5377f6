// The off-screen bitmap renderer: the scene drawn into a bitmap of the
// rectangle's size and copied upright into a device context, the same for a
// rectangle given the other way round, and the OpenGL context of the caller
// current again afterwards.
#include "view3d/tests/DibSurface.h"
#include "views/GBmpRenderer.h"

#include "drawing/ImageObject.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"
#include "views/RDrawContext.h"
#include "app/KapChildFrame.h"
#include "view3d/R3DView.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLOffscreen.h"

#include <gtest/gtest.h>

namespace kv_gbmprenderertest
{
// Paints the lower half red and the upper half blue, and notes the size it
// was given.
class CHalvesRenderer : public CRRenderer
{
public:
    int bResize(int cx, int cy) override
    {
        m_cx = cx;
        m_cy = cy;
        glViewport(0, 0, cx, cy);
        return 1;
    }
    void vRender(int nMode) override
    {
        m_nMode = nMode;
        m_pFrameDrawnFor = m_pFrameOptions;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, m_cx, m_cy / 2);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, m_cy / 2, m_cx, m_cy - m_cy / 2);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glFinish();
    }
    int m_cx = 0, m_cy = 0, m_nMode = -1;
    CKapChildFrame* m_pFrameDrawnFor = nullptr;
};

// The frame a 3D view's pictures are drawn for; nothing of it is asked.
class COptionsFrame : public CKapChildFrame
{
public:
    CDocument* pGetDocument() override { return nullptr; }
    CView* pGetActiveView() override { return nullptr; }
    void vInvalidateRect(const RECT*, BOOL) override {}
    void vActivate(int) override {}
    void vInvalidate() override {}
    CRShowMode* pGetShowMode() override { return nullptr; }
};

class CTarget : public CDibSurface
{
public:
    CTarget() : CDibSurface(60, 40, RGB(255, 255, 255)) {}
};

TEST(GBmpRenderer, EitherWayRoundTheRectangleGivesOneUprightPictureAndTheCallersContextReturns)
{
    CGLOffscreen callers;
    ASSERT_TRUE(callers.bReady());
    const HGLRC hBefore = wglGetCurrentContext();
    for (const RECT rc : {RECT {10, 5, 50, 25}, RECT {50, 25, 10, 5}})
    {
        SCOPED_TRACE(rc.left);
        CTarget target;
        CHalvesRenderer renderer;
        CGBmpRenderer bitmap;
        bitmap.vRender(&target.m_dc, CRRenderer::nModeExport, nullptr, rc, &renderer);
        EXPECT_EQ(renderer.m_cx, 40);
        EXPECT_EQ(renderer.m_cy, 20);
        EXPECT_EQ(renderer.m_nMode, CRRenderer::nModeExport);
        EXPECT_EQ(bitmap.m_header.biBitCount, 24);
        EXPECT_EQ(bitmap.m_header.biSizeImage, 40u * 20u * 3u);
        ASSERT_NE(bitmap.m_hBitmap, nullptr);
        // The copy starts at the given bottom and runs to the given top.
        bitmap.vEnd(&target.m_dc, RECT {10, 25, 50, 5}, true);
        EXPECT_EQ(bitmap.m_hBitmap, nullptr);
        EXPECT_EQ(wglGetCurrentContext(), hBefore);
        EXPECT_EQ(target.m_dc.GetPixel(30, 7), RGB(0, 0, 255)) << "the scene's top shows at the top";
        EXPECT_EQ(target.m_dc.GetPixel(30, 22), RGB(255, 0, 0));
        EXPECT_EQ(target.m_dc.GetPixel(5, 15), RGB(255, 255, 255));
    }
}

TEST(GBmpRenderer, APictureKeptAfterTheRenderShowsTheSceneAndTheCopyStillFollows)
{
    CGLOffscreen callers;
    ASSERT_TRUE(callers.bReady());
    const HGLRC hBefore = wglGetCurrentContext();
    CTarget target;
    CHalvesRenderer renderer;
    CGBmpRenderer bitmap;
    bitmap.vRender(&target.m_dc, CRRenderer::nModeFull, nullptr, RECT {0, 0, 40, 20}, &renderer);
    CImageObject picture;
    ASSERT_TRUE(bitmap.bKeepPicture(picture));
    EXPECT_EQ(wglGetCurrentContext(), hBefore) << "the caller's context is back at once";
    bitmap.vEnd(&target.m_dc, RECT {10, 25, 50, 5}, true);
    EXPECT_EQ(wglGetCurrentContext(), hBefore);
    EXPECT_EQ(target.m_dc.GetPixel(30, 7), RGB(0, 0, 255));
    // The kept picture drawn elsewhere is the same scene, upright.
    CTarget other;
    picture.vSetRect(0, 0, 40, 20);
    picture.m_bStretch = 1;
    picture.vDraw(&other.m_dc, CRDrawContext::OUTPUT_PRINTER);
    EXPECT_EQ(other.m_dc.GetPixel(20, 3), RGB(0, 0, 255));
    EXPECT_EQ(other.m_dc.GetPixel(20, 17), RGB(255, 0, 0));
}

TEST(GBmpRenderer, AViewDrawsItselfThroughTheGivenRendererInTheGivenModeForItsOwnFrame)
{
    CGLOffscreen callers;
    ASSERT_TRUE(callers.bReady());
    const HGLRC hBefore = wglGetCurrentContext();
    COptionsFrame frame;
    CR3DView view;
    view.vSetFrameOptions(&frame);
    CTarget target;
    CHalvesRenderer renderer;
    CGBmpRenderer bitmap;
    bitmap.vRenderView(&target.m_dc, nullptr, RECT {50, 25, 10, 5}, &view, CRRenderer::nModeReduced, &renderer);
    EXPECT_EQ(renderer.m_nMode, CRRenderer::nModeReduced);
    EXPECT_EQ(renderer.m_pFrameDrawnFor, &frame);
    EXPECT_EQ(renderer.m_cx, 40);
    EXPECT_EQ(renderer.m_cy, 20);
    bitmap.vEnd(&target.m_dc, RECT {10, 25, 50, 5}, true);
    EXPECT_EQ(wglGetCurrentContext(), hBefore);
    EXPECT_EQ(target.m_dc.GetPixel(30, 7), RGB(0, 0, 255));
    EXPECT_EQ(target.m_dc.GetPixel(30, 22), RGB(255, 0, 0));
}

TEST(GBmpRenderer, AnEmptyRectangleRendersNothingAndWithoutCopyTheDeviceStays)
{
    CTarget target;
    CHalvesRenderer renderer;
    CGBmpRenderer bitmap;
    bitmap.vRender(&target.m_dc, 0, nullptr, RECT {10, 10, 10, 30}, &renderer);
    EXPECT_EQ(renderer.m_nMode, -1);
    EXPECT_EQ(bitmap.m_hBitmap, nullptr);

    bitmap.vRender(&target.m_dc, 0, nullptr, RECT {0, 0, 20, 20}, &renderer);
    bitmap.vEnd(&target.m_dc, RECT {0, 20, 20, 0}, false);
    EXPECT_EQ(target.m_dc.GetPixel(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(bitmap.m_hBitmap, nullptr);
}
// A bitmap on which no OpenGL context can be made (its pixel format is
// refused, as a device without OpenGL on bitmaps refuses it): the renderer
// is never asked, no bitmap or memory context is left behind, the caller's
// context stays current and the end copies nothing.
class CNoPixelFormat : public CGBmpRenderer
{
public:
    bool bSetupPixelFormat(CDC* pDC, DWORD dwFlags) override
    {
        m_bAsked = pDC != nullptr && pDC->GetSafeHdc() != nullptr && dwFlags == nBitmapPixelFlags;
        return false;
    }
    bool m_bAsked = false;
};

TEST(GBmpRenderer, ABitmapWithoutAnOpenGLContextLeavesNothingBehindAndDrawsNothing)
{
    CGLOffscreen callers;
    ASSERT_TRUE(callers.bReady());
    const HGLRC hBefore = wglGetCurrentContext();
    CTarget target;
    CHalvesRenderer renderer;
    CNoPixelFormat bitmap;
    bitmap.vRender(&target.m_dc, CRRenderer::nModeFull, nullptr, RECT {10, 5, 50, 25}, &renderer);
    EXPECT_TRUE(bitmap.m_bAsked) << "the format was asked on the bitmap's memory context";
    EXPECT_EQ(renderer.m_nMode, -1);
    EXPECT_EQ(renderer.m_cx, 0);
    EXPECT_EQ(bitmap.m_hBitmap, nullptr);
    EXPECT_EQ(bitmap.m_pMemDC, nullptr);
    EXPECT_EQ(bitmap.m_pBits, nullptr);
    EXPECT_EQ(bitmap.m_hRC, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), hBefore);
    bitmap.vEnd(&target.m_dc, RECT {10, 25, 50, 5}, true);
    EXPECT_EQ(wglGetCurrentContext(), hBefore);
    EXPECT_EQ(target.m_dc.GetPixel(30, 7), RGB(255, 255, 255));
    EXPECT_EQ(target.m_dc.GetPixel(30, 22), RGB(255, 255, 255));
}
} // namespace kv_gbmprenderertest
