#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GPointArray.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/tests/GLRecorder.h"

namespace
{
CGPointArray FacePnts(std::initializer_list<CGPoint> list)
{
    CGPointArray a;
    for (const CGPoint& p : list)
        a.Add(p);
    return a;
}
} // namespace

TEST(FaceDraw, PlanarUVNeedsAScaleAboveATenth)
{
    double u = -1.0, v = -1.0;
    vPlanarUV(CGPoint(), CGPoint(50, 0, 20), 0.0, 0.1, u, v);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
    vPlanarUV(CGPoint(), CGPoint(50, 0, 20), 0.0, 0.11, u, v);
    EXPECT_NEAR(u, 50.0 / 0.11, 1e-9);
    EXPECT_NEAR(v, 20.0 / 0.11, 1e-9);
    // Along 90 degrees, a point in +y runs along u.
    vPlanarUV(CGPoint(), CGPoint(0, 30, 0), 90.0, 10.0, u, v);
    EXPECT_NEAR(u, 3.0, 1e-9);
}

TEST(FaceDraw, StateGuardPutsCapabilitiesBack)
{
    struct Case
    {
        const char* pszName;
        bool bDepthBefore;
        std::vector<std::string> aAfter;
    } aCases[] = {
        {"depth mask changed", true,
         {"Enable " + std::to_string(GL_LIGHTING), "Disable " + std::to_string(GL_BLEND), "DepthOn"}},
        {"depth mask already off", false,
         {"Enable " + std::to_string(GL_LIGHTING), "Disable " + std::to_string(GL_BLEND)}},
    };
    for (const Case& c : aCases)
    {
        CGLRecorder gl;
        gl.bDepthMask = c.bDepthBefore;
        size_t nBefore = 0;
        {
            CGLSinkScope scope(&gl);
            CRGLState state;
            vGLBeginTransparent(state);
            nBefore = gl.aLog.size();
        }
        EXPECT_EQ(std::vector<std::string>(gl.aLog.begin() + (long)nBefore, gl.aLog.end()), c.aAfter) << c.pszName;
        EXPECT_EQ(gl.bDepthMask, c.bDepthBefore) << c.pszName;
    }
}

TEST(FaceDraw, FaceApplierAxesFromTheFace)
{
    CGPointArray aFace = FacePnts({CGPoint(0, 0, 0), CGPoint(0, 0, 300), CGPoint(600, 0, 300), CGPoint(600, 0, 0)});
    CRFaceApplier applier(aFace, 300.0, 0.5);
    double u = 0.0, v = 0.0;
    applier.GetUV(CGPoint(600, 0, 300), u, v);
    EXPECT_NEAR(u, 2.0, 1e-9);
    EXPECT_NEAR(std::fabs(v - 0.5), 1.0, 1e-9);
    EXPECT_EQ(applier.dGetMaxV(), 0.0);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        applier.vApply(CGPoint(0, 0, 0));
        applier.vApply(CGPoint(600, 0, 300));
    }
    EXPECT_NEAR(applier.dGetMaxV(), std::max(0.5, v), 1e-9);
}

TEST(FaceDraw, PolygonsByModeAndSize)
{
    const CGPointArray aQuad = FacePnts({CGPoint(0, 0, 0), CGPoint(300, 0, 0), CGPoint(300, 0, 150), CGPoint(0, 0, 150)});
    const CGPointArray aOne = FacePnts({CGPoint(0, 0, 0)});
    struct Case
    {
        const char* pszName;
        const CGPointArray* pPoints;
        int nMode;
        GLenum nPrimitive;  // 0: nothing drawn
        size_t nVertices;
    } aCases[] = {
        {"filled", &aQuad, nFaceModeFilled, GL_POLYGON, 4},
        {"outline closes the loop", &aQuad, nFaceModeOutline, GL_LINES, 8},
        {"other modes draw nothing", &aQuad, 4, 0, 0},
        {"one point draws nothing", &aOne, nFaceModeFilled, 0, 0},
    };
    for (const Case& c : aCases)
    {
        CGLRecorder gl;
        vCollectorClear(pGetPolygonCollector());
        {
            CGLSinkScope scope(&gl);
            vDrawPolygonPlanarUV(*c.pPoints, c.nMode, 300.0, 0.0);
        }
        if (c.nPrimitive == 0)
        {
            EXPECT_TRUE(gl.aPrims.empty()) << c.pszName;
            continue;
        }
        ASSERT_EQ(gl.aPrims.size(), 1u) << c.pszName;
        EXPECT_EQ(gl.aPrims[0].nMode, c.nPrimitive) << c.pszName;
        EXPECT_EQ(gl.aPrims[0].aLocal.size(), c.nVertices) << c.pszName;
    }
    // The filled quad carries planar texture coordinates, also handed to the
    // collector; the end-face lift moves the vertices, not the mapping.
    CGLRecorder gl;
    vCollectorClear(pGetPolygonCollector());
    vSetEndFaceLift(1.0);
    {
        CGLSinkScope scope(&gl);
        vDrawPolygonPlanarUV(aQuad, nFaceModeFilled, 300.0, 0.0);
    }
    vSetEndFaceLift(0.0);
    ASSERT_EQ(gl.aPrims.size(), 1u);
    EXPECT_EQ(gl.aPrims[0].aLocal[2].y, 1.0);
    EXPECT_NEAR(gl.aPrims[0].aUV[2][0], 1.0, 1e-12);
    EXPECT_NEAR(gl.aPrims[0].aUV[2][1], 0.5, 1e-12);
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    EXPECT_EQ(pCollector->m_aCurrent.GetSize(), 4);
    vCollectorEndPolygon(pCollector);
    vCollectorEndPolygon(pCollector);
    EXPECT_EQ(pCollector->m_aClosed.GetSize(), 1) << "an empty polygon is not closed";
    vCollectorPolygon(pCollector, 3);
    ASSERT_EQ(pCollector->m_aClosed.GetSize(), 2);
    EXPECT_EQ(pCollector->m_aClosed.GetAt(1)->GetSize(), 3);
    vCollectorFlush(pCollector);
    EXPECT_EQ(pCollector->m_aClosed.GetSize(), 0);
}
