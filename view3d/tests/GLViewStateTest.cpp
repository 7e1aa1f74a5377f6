// The kept state of the last 3D frame: window points over a drawn face
// become model points, the background gives none, pick rays run from the
// near to the far plane, and a cleared state gives the unit x axis.
#include "view3d/RGLViewState.h"
#include "view3d/tests/GLOffscreen.h"

#include <gtest/gtest.h>

namespace kv_glviewstatetest {

TEST(GLViewState, WindowPointsBecomeModelPointsAndRays)
{
    CGLOffscreen gl;
    ASSERT_TRUE(gl.bReady());
    vSquareOrthoView();
    glTranslated(0.0, 0.0, 0.25);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A square over the left half of the picture, in the model's plane z = 0.
    glBegin(GL_QUADS);
    glVertex3d(-1, -1, 0);
    glVertex3d(0, -1, 0);
    glVertex3d(0, 1, 0);
    glVertex3d(-1, 1, 0);
    glEnd();
    glFinish();

    const RECT rc = {0, 0, 32, 32};
    CRGLViewState state(rc);
    EXPECT_EQ(state.m_anViewport[2], 32);
    CGPoint p;
    ASSERT_TRUE(state.bUnprojectPixel(POINT{8, 16}, p));
    EXPECT_NEAR(p.x, -0.5, 1e-6);
    EXPECT_NEAR(p.y, 0.0, 1e-6);
    EXPECT_NEAR(p.z, 0.0, 1e-3);
    EXPECT_FALSE(state.bUnprojectPixel(POINT{24, 16}, p)) << "the background";
    EXPECT_NEAR(state.UnprojectPixel(POINT{8, 16}).x, -0.5, 1e-6);

    const CGLine ray = state.GetPickRay(POINT{8, 8});
    EXPECT_NEAR(ray.m_ptStart.x, -0.5, 1e-6);
    EXPECT_NEAR(ray.m_ptStart.y, 0.5, 1e-6);
    EXPECT_NEAR(ray.m_ptEnd.x, -0.5, 1e-6);
    EXPECT_NEAR(ray.m_ptStart.z, 0.75, 1e-6);  // the near plane, moved back by the model's offset
    EXPECT_NEAR(ray.m_ptEnd.z, -1.25, 1e-6);
    EXPECT_NEAR(state.dProjectDepth(CGPoint(0.3, 0.2, 0.0)), 0.375, 1e-6);

    state.vClear();
    const CGLine unit = state.GetPickRay(POINT{8, 8});
    EXPECT_EQ(unit.m_ptStart.x, 0.0);
    EXPECT_EQ(unit.m_ptStart.y, 0.0);
    EXPECT_EQ(unit.m_ptStart.z, 0.0);
    EXPECT_EQ(unit.m_ptEnd.x, 1.0);
    EXPECT_EQ(unit.m_ptEnd.y, 0.0);
    EXPECT_EQ(unit.m_ptEnd.z, 0.0);
}

// The depth under a window point is the one of the pixel the point covers:
// the top row of the window is the buffer's last row, its bottom row the
// buffer's first, and a point off the picture has none.
TEST(GLViewState, TheDepthUnderAWindowPointIsReadFromThePixelItCovers)
{
    CGLOffscreen gl;
    ASSERT_TRUE(gl.bReady());
    vSquareOrthoView();
    glDisable(GL_SCISSOR_TEST);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Only the buffer's first and last rows hold something drawn.
    glEnable(GL_SCISSOR_TEST);
    glClearDepth(0.5);
    for (const int nRow : {0, 31}) {
        glScissor(0, nRow, 32, 1);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearDepth(1.0);
    glFinish();

    const CRGLViewState state(RECT{0, 0, 32, 32});
    const struct
    {
        int y;
        bool bDrawn;
    } aCases[] = {{0, true}, {1, false}, {30, false}, {31, true}, {-1, false}, {32, false}};
    for (const auto& c : aCases) {
        CGPoint p(9.0, 9.0, 9.0);
        EXPECT_EQ(state.bUnprojectPixel(POINT{8, c.y}, p), c.bDrawn) << "window row " << c.y;
        if (c.bDrawn) {
            EXPECT_NEAR(p.x, -0.5, 1e-6) << "window row " << c.y;
            EXPECT_NEAR(p.z, 0.0, 1e-3) << "window row " << c.y;
        }
    }
    // Off the picture to the side there is no depth either.
    CGPoint p;
    EXPECT_FALSE(state.bUnprojectPixel(POINT{32, 0}, p));
    EXPECT_FALSE(state.bUnprojectPixel(POINT{-1, 31}, p));
}

} // namespace kv_glviewstatetest
