// The OpenGL view base: a frame drawn into the window, picking through the
// selection buffer, the parse of an overflowed buffer and an off-screen
// render into a DIB.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"
#include "view3d/OpenGLView.h"
#include "view3d/RRenderer.h"

#include "view3d/tests/ViewFrameSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace kv_openglviewtest {


// Two overlapping squares in front of the eye: a red one (name 1) and a
// nearer blue one (name 2) covering the middle of the picture.
class CTwoSquaresView : public CGOpenGLView
{
    DECLARE_DYNCREATE(CTwoSquaresView)
public:
    BOOL bRenderScene(CGOpenGLContext*) override
    {
        ++m_nScenes;
        m_pSceneDoc = pGetActiveDoc();
        glInitNames();
        glPushName(0);
        vSquare(1, 0.0, 1.0, 0.0, 0.0);
        vSquare(2, 0.5, 0.0, 0.0, 1.0);
        glPopName();
        return TRUE;
    }
    int m_nScenes = 0;
    CKapDoc* m_pSceneDoc = nullptr;

private:
    static void vSquare(GLuint nName, double z, double r, double g, double b)
    {
        glLoadName(nName);
        glColor3d(r, g, b);
        glBegin(GL_QUADS);
        glVertex3d(-0.5, -0.5, z);
        glVertex3d(0.5, -0.5, z);
        glVertex3d(0.5, 0.5, z);
        glVertex3d(-0.5, 0.5, z);
        glEnd();
    }
};
IMPLEMENT_DYNCREATE(CTwoSquaresView, CGOpenGLView)

class OpenGLView : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CTwoSquaresView* m_pView = nullptr;

    void SetUp() override
    {
        m_pView = DYNAMIC_DOWNCAST(CTwoSquaresView, pOpenViewFrame(RUNTIME_CLASS(CTwoSquaresView), m_pMain, m_pDoc));
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pView->pGetContext()->m_hRC, nullptr);
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
    CPoint ptCentre() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.CenterPoint();
    }
};

TEST_F(OpenGLView, AFrameDrawsTheSceneIntoTheWindow)
{
    m_pView->OnUpdate(nullptr, 0, nullptr);
    EXPECT_GT(m_pView->m_nScenes, 0);
    CClientDC dc(m_pView);
    const CPoint pt = ptCentre();
    // The base clears to black and tests depth: the nearer blue square wins.
    EXPECT_EQ(dc.GetPixel(pt.x, pt.y), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0));
}

TEST_F(OpenGLView, AFrameDrawnOnAWorkerThreadSeesItsDocument)
{
    auto* pOptions = dynamic_cast<CKapChildFrame*>(m_pView->GetParentFrame());
    ASSERT_NE(pOptions, nullptr);
    wglMakeCurrent(nullptr, nullptr);
    CKapDoc other;
    const int nBefore = m_pView->m_nScenes;
    std::thread worker([&] { CGOpenGLView::vDrawFrame(m_pView, m_pView->pGetContext(), pOptions, &other, true); });
    worker.join();
    EXPECT_EQ(m_pView->m_nScenes, nBefore + 1);
    EXPECT_EQ(m_pView->m_pSceneDoc, &other);
    // The worker gave the context back: the UI thread can take it again.
    EXPECT_TRUE(m_pView->bMakeCurrent());
    // Nothing is drawn without options.
    CGOpenGLView::vDrawFrame(m_pView, m_pView->pGetContext(), nullptr, m_pDoc, false);
    EXPECT_EQ(m_pView->m_nScenes, nBefore + 1);
    EXPECT_EQ(pCurrent3DView(), nullptr);
}

TEST_F(OpenGLView, APickReturnsEveryObjectUnderTheCursorInBufferOrder)
{
    CGOpenGLHitAr aHits;
    const CPoint pt = ptCentre();
    ASSERT_TRUE(m_pView->bSelect(pt.x, pt.y, pt.x + 1, pt.y + 1, aHits));
    ASSERT_EQ((INT_PTR)aHits.size(), 2);
    EXPECT_EQ(aHits[0].m_aNames, std::vector<UINT>{1});
    EXPECT_EQ(aHits[1].m_aNames, std::vector<UINT>{2});
    EXPECT_LT(aHits[1].m_dMinDepth, aHits[0].m_dMinDepth);
    EXPECT_EQ(m_pView->m_nSelecting, 0);

    EXPECT_FALSE(m_pView->bSelect(1, 1, 2, 2, aHits));
    EXPECT_EQ((INT_PTR)aHits.size(), 0);
}

TEST_F(OpenGLView, AWindowWithoutSizeKeepsItsViewportAndProjection)
{
    ASSERT_TRUE(m_pView->bMakeCurrent());
    GLint aBefore[4] = {}, aAfter[4] = {};
    glGetIntegerv(GL_VIEWPORT, aBefore);
    m_pView->OnSize(SIZE_RESTORED, 0, 120);
    glGetIntegerv(GL_VIEWPORT, aAfter);
    EXPECT_EQ(std::vector<GLint>(aBefore, aBefore + 4), std::vector<GLint>(aAfter, aAfter + 4));
}

TEST_F(OpenGLView, TheSceneRendersOffScreenIntoADibSection)
{
    CBitmap bitmap;
    ASSERT_TRUE(m_pView->bCreateDIB(bitmap, 40, 30, 24, nullptr));
    DIBSECTION ds {};
    ASSERT_NE(bitmap.GetObject(sizeof(ds), &ds), 0);
    EXPECT_EQ(ds.dsBmih.biSizeImage, 30u * 120u);
    ASSERT_TRUE(m_pView->bRenderToBitmap(bitmap, nullptr));
    const BYTE* pCentre = static_cast<const BYTE*>(ds.dsBm.bmBits) + 15 * ds.dsBm.bmWidthBytes + 20 * 3;
    EXPECT_EQ(pCentre[0], 255); // blue, in BGR order
    EXPECT_EQ(pCentre[2], 0);
    // The window's context is current again afterwards.
    EXPECT_EQ(wglGetCurrentContext(), m_pView->pGetContext()->m_hRC);
}

TEST_F(OpenGLView, AStandardViewFitsTheModelIntoTheWindow)
{
    CRRenderer renderer;
    renderer.m_extent.vConsider(CGPoint(0, 0, 0));
    renderer.m_extent.vConsider(CGPoint(2000, 500, 0));
    renderer.m_dModelSize = 2000.0;
    CRect rc;
    m_pView->GetClientRect(&rc);
    double w = 0, h = 0;
    CRRenderer::vGetViewHalfSize((double)rc.Width() / rc.Height(), w, h);
    double adTarget[3], adAngles[3], dZoom = 0;
    // Flat in z: the front view fits by its width alone.
    renderer.vGetStandardView(m_pView, 32957, adTarget, adAngles, dZoom);
    EXPECT_DOUBLE_EQ(dZoom, 0.9 * w);
    EXPECT_EQ(adAngles[0], -90.0);
    renderer.vGetStandardView(m_pView, 32972, adTarget, adAngles, dZoom);
    EXPECT_DOUBLE_EQ(dZoom, 0.9 * std::min(w / 1.0, h / 0.25));
}

TEST_F(OpenGLView, ACameraAnimationPaintsEveryStep)
{
    CRRenderer renderer;
    const double adTarget[3] = {0, 0, 0}, adAngles[3] = {290, 0, 180};
    const int nBefore = m_pView->m_nScenes;
    renderer.vAnimateCamera(m_pView, 0, adTarget, adAngles, 0, 0, 1);
    EXPECT_EQ(m_pView->m_nScenes - nBefore, 5);
    EXPECT_EQ(renderer.dAzimuth, 180.0);
}

TEST(OpenGLHits, ARecordReachingTheEndOfTheBufferIsNotUsable)
{
    struct Case
    {
        const char* name;
        std::vector<UINT> aBuffer;
        int nHits;
        std::vector<std::vector<UINT>> aNames;
    } aCases[] = {
        {"two records", {1, 0, 0xFFFFFFFFu, 7, 2, 5, 6, 8, 9, 0}, 2, {{7}, {8, 9}}},
        {"overflow keeps the records before the end", {1, 0, 0, 7, 1, 0, 0, 8, 3, 0}, -1, {{7}, {8}}},
        {"a last record up to the end is dropped", {1, 0, 0, 7, 2, 0, 0, 8, 9}, -1, {{7}}},
        {"a count past the buffer ends the parse", {1, 0, 0, 7, 50, 0, 0, 8, 0}, 2, {{7}}},
        {"no names", {0, 0, 0, 0}, 1, {{}}},
    };
    for (const Case& c : aCases) {
        CGOpenGLHitAr aHits;
        vParseSelectionBuffer(c.aBuffer.data(), (int)c.aBuffer.size(), c.nHits, aHits);
        ASSERT_EQ((INT_PTR)aHits.size(), (INT_PTR)c.aNames.size()) << c.name;
        for (INT_PTR i = 0; i < (INT_PTR)aHits.size(); ++i)
            EXPECT_EQ(aHits[i].m_aNames, c.aNames[i]) << c.name;
    }
    CGOpenGLHitAr aHits;
    const UINT aDepths[] = {1, 0, 0xFFFFFFFFu, 4, 0};
    vParseSelectionBuffer(aDepths, 5, 1, aHits);
    ASSERT_EQ((INT_PTR)aHits.size(), 1);
    EXPECT_DOUBLE_EQ(aHits[0].m_dMaxDepth, 1.0);
}

TEST(OpenGLHits, ObjectsGetStableThirtyTwoBitNames)
{
    int a = 0, b = 0;
    const UINT nA = nGLNameOf(&a);
    EXPECT_NE(nA, 0u);
    EXPECT_EQ(nGLNameOf(&a), nA);
    EXPECT_NE(nGLNameOf(&b), nA);
    EXPECT_EQ(pGLObjectOfName(nA), &a);
    EXPECT_EQ(pGLObjectOfName(0), nullptr);
    EXPECT_EQ(pGLObjectOfName(0xFFFFFF00u), nullptr);
}

} // namespace kv_openglviewtest
