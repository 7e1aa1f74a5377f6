/*
 * Draws solids, extrusions and plates into a recorder in place of OpenGL, then checks the
 * primitives, normals, texture coordinates and order of state changes it logged. Each test builds
 * end outlines from the small point helpers, opens a recorder scope around the draw call and
 * inspects the log after the scope has closed or while it is still open. Tessellated caps are
 * compared by area, since the tessellator is free in its choice of triangles. End-face lift,
 * outline colour, forced document, polygon collector and face recording are shared between tests,
 * so the tests check them or put them back. The last test sends rays at the faces recorded while
 * filling.
 */
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "view3d/RChordFaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RRenderer.h"
#include "view3d/RSolid.h"
#include "view3d/tests/GLRecorder.h"

namespace
{
CGPointArray Pnts(std::initializer_list<CGPoint> list)
{
    CGPointArray a;
    for (const CGPoint& p : list)
        a.Add(p);
    return a;
}

// A box section in the y-z plane at x, counter-clockwise seen from +x: the
// winding for which the side normals point out of the body.
CGPointArray BoxSection(double x, double w = 50.0, double h = 30.0)
{
    // w and h are half sizes: the default section is 100 by 60 and has the area 6000 that the cap
    // checks expect.
    return Pnts({CGPoint(x, -w, -h), CGPoint(x, w, -h), CGPoint(x, w, h), CGPoint(x, -w, h)});
}

// Goes from +y towards +z, the same winding as the box section. The first point is not repeated at
// the end, so n points make n sides; with 20 points they are 18 degrees apart. The corners lie on
// the circle, which makes the area that of the polygon and a little smaller than the circle's.
CGPointArray CircleSection(double x, int nPnts, double r)
{
    CGPointArray a;
    for (int i = 0; i < nPnts; ++i)
    {
        const double dAngle = 2.0 * 3.14159265358979323846 * i / nPnts;
        a.Add(CGPoint(x, r * std::cos(dAngle), r * std::sin(dAngle)));
    }
    return a;
}

// The triangles of the tessellated primitives, whatever kind GLU chose.
std::vector<std::array<CGPoint, 3>> Triangles(const CGLRecorder& gl)
{
    std::vector<std::array<CGPoint, 3>> aTri;
    for (const CGLPrimitive& prim : gl.aPrims)
    {
        const std::vector<CGPoint>& v = prim.aLocal;
        // Starting at 2 means that v[i - 2] exists, and a primitive with fewer than three points
        // gives no triangle. Polygons and lines match none of the kinds below and are left out.
        for (size_t i = 2; i < v.size(); ++i)
        {
            // Separate triangles end at every third point, so i is 2, 5, 8 and so on.
            if (prim.nMode == GL_TRIANGLES && i % 3 == 2)
                aTri.push_back({v[i - 2], v[i - 1], v[i]});
            else if (prim.nMode == GL_TRIANGLE_FAN)
                aTri.push_back({v[0], v[i - 1], v[i]});
            else if (prim.nMode == GL_TRIANGLE_STRIP)
                aTri.push_back({v[i - 2], v[i - 1], v[i]});
        }
    }
    return aTri;
}

// Half the length of the cross product of two edges. It has no sign, so triangles add up correctly
// whichever way they are wound.
double dArea(const std::array<CGPoint, 3>& t) { return (t[1] - t[0]).Cross(t[2] - t[0]).dLength() / 2.0; }

// The mean of the corners. The list must not be empty, as the sum is divided by its size.
CGPoint Centroid(const std::vector<CGPoint>& a)
{
    CGPoint c;
    for (const CGPoint& p : a)
        c += p;
    return c * (1.0 / (double)a.size());
}
} // namespace

TEST(Solid, BoxFilledDrawsCapsAndOutwardSides)
{
    CGPointArray a = BoxSection(0.0);
    CGPointArray b = BoxSection(1000.0);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRSolid(&a, &b).vDraw(nFaceModeFilled, 300.0, 0.0);
    }
    // Four side quads, each with its normal pointing away from the axis.
    ASSERT_EQ(gl.nCount(GL_POLYGON), 4);
    for (const CGLPrimitive& prim : gl.aPrims)
    {
        if (prim.nMode != GL_POLYGON)
            continue;
        ASSERT_EQ(prim.aLocal.size(), 4u);
        const CGPoint c = Centroid(prim.aLocal);
        // The body's axis is the x axis, so the middle of a side without its x part points
        // straight away from the axis.
        const CGPoint vOut(0.0, c.y, c.z);
        EXPECT_GT(prim.vNormal.dDot(vOut), 0.0);
        EXPECT_NEAR(prim.vNormal.dLength(), 1.0, 1e-9);
    }
    // Both caps are filled: 100 x 60 each, at the two ends.
    double dAreaStart = 0.0, dAreaEnd = 0.0;
    // Each cap lies in a plane of constant x, so one corner is enough to tell which end a triangle
    // belongs to.
    for (const auto& t : Triangles(gl))
        (t[0].x == 0.0 ? dAreaStart : dAreaEnd) += dArea(t);
    EXPECT_NEAR(dAreaStart, 6000.0, 1e-6);
    EXPECT_NEAR(dAreaEnd, 6000.0, 1e-6);
    // The first end face winds the other way round, and the winding and the
    // lift are back to normal afterwards.
    const int nCW = gl.nLogIndex("FrontCW");
    ASSERT_GE(nCW, 0);
    // The search starts at the clockwise entry, so a counter-clockwise one logged earlier cannot
    // pass for the change back.
    EXPECT_GT(gl.nLogIndex("FrontCCW", nCW), nCW);
    // The lift is a global value. If it stayed set, faces drawn later would be shifted.
    EXPECT_EQ(dGetEndFaceLift(), 0.0);
}

TEST(Solid, OutlineModeLiftsEndFacesApart)
{
    CGPointArray a = BoxSection(0.0);
    CGPointArray b = BoxSection(1000.0);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRSolid(&a, &b).vDraw(nFaceModeOutline, 300.0, 0.0);
    }
    // Two end outlines and four side outlines, all closed line pairs.
    ASSERT_EQ(gl.nCount(GL_LINES), 6);
    // A closed outline of four edges is stored as pairs of ends, which makes eight points.
    ASSERT_EQ(gl.aPrims[0].aLocal.size(), 8u);
    // The lift moves the outline along y: corners at -50 and 50 are drawn at -49 and 51, and
    // taking the 1 off again must give 50 in size.
    for (const CGPoint& p : gl.aPrims[0].aLocal)
        EXPECT_EQ(std::fabs(p.y - 1.0), 50.0) << "the start face is lifted by +1";
    // The other end goes the opposite way, to -51 and 49.
    for (const CGPoint& p : gl.aPrims[1].aLocal)
        EXPECT_EQ(std::fabs(p.y + 1.0), 50.0) << "the end face is lifted by -1";
    // The two end outlines come first in the log; the rest are the sides, which must not be
    // lifted.
    for (size_t i = 2; i < gl.aPrims.size(); ++i)
        for (const CGPoint& p : gl.aPrims[i].aLocal)
            EXPECT_EQ(std::fabs(p.y), 50.0);
}

// Checks which planes are found in an end outline. The folded outline bends along the line x = 0,
// z = 0, so it has an upright part in the plane x = 0 and a flat part in z = 0. A face whose
// normal runs along y gives no plane, nor do points that all coincide.
TEST(Solid, EndFacePlanes)
{
    struct Case
    {
        const char* pszName;
        CGPointArray aOutline;
        std::vector<CGPoint> aNormals;  // of the planes found, up to sign
    } aCases[] = {
        {"upright section", BoxSection(0.0), {CGPoint(1, 0, 0)}},
        {"face across the local y axis is skipped",
         Pnts({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(100, 0, 100), CGPoint(0, 0, 100)}),
         {}},
        {"outline folded over two planes",
         Pnts({CGPoint(0, 0, 100), CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(100, 50, 0), CGPoint(0, 50, 0),
               CGPoint(0, 50, 100)}),
         {CGPoint(1, 0, 0), CGPoint(0, 0, 1)}},
        {"repeated points give no plane", Pnts({CGPoint(0, 0, 0), CGPoint(0, 0, 0), CGPoint(0, 0, 0)}), {}},
    };
    for (const Case& c : aCases)
    {
        CGCArray<CRMathPlane> aPlanes;
        vFindFacePlanes(c.aOutline, aPlanes);
        // The sizes have to agree before the loop reads the planes by index.
        ASSERT_EQ((size_t)aPlanes.GetSize(), c.aNormals.size()) << c.pszName;
        // The planes must come in the order in which the row lists them. Either direction of a
        // normal is accepted, hence the absolute value.
        for (size_t i = 0; i < c.aNormals.size(); ++i)
            EXPECT_NEAR(std::fabs(aPlanes.GetAt((INT_PTR)i)->m_vNormal.dDot(c.aNormals[i])), 1.0, 1e-9) << c.pszName;
    }
}

TEST(Solid, FoldedEndFaceDrawsOnePiecePerPlane)
{
    CGPointArray aFolded = Pnts({CGPoint(0, 0, 100), CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(100, 50, 0),
                                 CGPoint(0, 50, 0), CGPoint(0, 50, 100)});
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        // The outline is split by the planes found in it, and each part is drawn as a closed loop
        // of its own.
        vDrawPlanarPieces(aFolded, nFaceModeOutline, 300.0, 0.0, CGPoint());
    }
    ASSERT_EQ(gl.nCount(GL_LINES), 2);
    // The upright part, in the plane x = 0, is drawn first and the flat part, in z = 0, second.
    // This is the order in which the planes are found.
    for (const CGPoint& p : gl.aPrims[0].aLocal)
        EXPECT_EQ(p.x, 0.0);
    for (const CGPoint& p : gl.aPrims[1].aLocal)
        EXPECT_EQ(p.z, 0.0);
}

TEST(Solid, SkippedEndFacesLeaveOnlySides)
{
    // Both ends lie at a constant y, 0 and 80, so their normals run along y and they count as
    // faces to be skipped. The sides between them do not depend on that and are drawn as usual.
    CGPointArray a = Pnts({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(100, 0, 100), CGPoint(0, 0, 100)});
    CGPointArray b = Pnts({CGPoint(0, 80, 0), CGPoint(100, 80, 0), CGPoint(100, 80, 100), CGPoint(0, 80, 100)});
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRSolid(&a, &b).vDraw(nFaceModeFilled, 300.0, 0.0);
    }
    EXPECT_EQ(gl.nCount(GL_POLYGON), 4);
    EXPECT_TRUE(Triangles(gl).empty());
}

TEST(Solid, ShortEndOutlineRaisesInvalidArgument)
{
    CGPointArray a = BoxSection(0.0);
    // One point against the four at the other end: the sides cannot be paired up corner by corner.
    CGPointArray b = Pnts({CGPoint(1000, 0, 0)});
    CGLRecorder gl;
    CGLSinkScope scope(&gl);
    CRSolid solid(&a, &b);
    EXPECT_AFX_THROW(vDrawSideFaces(solid, nFaceModeFilled, 300.0, true), CInvalidArgException);
    CGPointArray aInner = BoxSection(0.0, 10.0, 10.0);
    // The inner outline is the same at both ends, so the exception can come only from the outer
    // ones.
    CRHollowSolid tube(&a, &b, &aInner, &aInner);
    EXPECT_AFX_THROW(tube.vDraw(nFaceModeFilled, 300.0, 0.0), CInvalidArgException);
}

TEST(Solid, FilledAndOutlinedPassesRestoreState)
{
    CGPointArray a = BoxSection(0.0);
    CGPointArray b = BoxSection(1000.0);
    // The outline colour is global. It is kept here and put back straight after drawing, before
    // any check can end the test.
    const COLORREF crKept = crGetOutlineColor();
    vSetOutlineColor(RGB(10, 20, 30));
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRSolid(&a, &b).vRender(true, true);
    }
    vSetOutlineColor(crKept);
    // Leaves out the entries for primitives and for the winding, which depend on the faces drawn.
    // What remains is the bare sequence of state changes.
    std::vector<std::string> aState;
    for (const std::string& s : gl.aLog)
        if (s.rfind("Begin", 0) != 0 && s.rfind("Front", 0) != 0)
            aState.push_back(s);
    // The negative offset is switched on for lines and pulls them towards the viewer, so that the
    // fill at the same depth does not hide them. Lighting and texture are off just for the
    // outlines and come back in reverse order, which leaves the state ready for the next solid.
    const std::vector<std::string> aExpected = {
        "FillMode",
        "Offset -1 -1",
        "Enable " + std::to_string(GL_POLYGON_OFFSET_LINE),
        "Disable " + std::to_string(GL_LIGHTING),
        "Disable " + std::to_string(GL_TEXTURE_2D),
        "LineMode",
        "Color 10 20 30 1",
        "FillMode",
        "Disable " + std::to_string(GL_POLYGON_OFFSET_LINE),
        "Enable " + std::to_string(GL_TEXTURE_2D),
        "Enable " + std::to_string(GL_LIGHTING),
    };
    EXPECT_EQ(aState, aExpected);

    // Outlines alone set no polygon offset.
    CGLRecorder glOutline;
    {
        CGLSinkScope scope(&glOutline);
        CRSolid(&a, &b).vRender(false, true);
    }
    EXPECT_FALSE(glOutline.bLogged("Offset -1 -1"));
    // A change to fill mode after the lines is the state being put back and is allowed. One before
    // the lines would mean that a fill pass had started.
    EXPECT_FALSE(glOutline.bLogged("FillMode") && glOutline.nLogIndex("FillMode") < glOutline.nLogIndex("LineMode"));
}

TEST(Solid, RandomTextureOffsetStaysInOneRepeat)
{
    CGPoint ptFirst = GetRandomTextureOffset(300.0, 0.0);
    bool bChanged = false;
    for (int i = 0; i < 20; ++i)
    {
        // At angle 0 the offset lies between 0 and the texture size along x, and up to a tenth of
        // it along z: 300 and 30 here.
        const CGPoint p = GetRandomTextureOffset(300.0, 0.0);
        EXPECT_GE(p.x, 0.0);
        EXPECT_LE(p.x, 300.0);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_GE(p.z, 0.0);
        EXPECT_LE(p.z, 30.0);
        // One offset that differs from the first is enough. Single repeats among the twenty draws
        // do no harm.
        bChanged = bChanged || !p.bEqual(ptFirst);
    }
    EXPECT_TRUE(bChanged);
    // Turned by the angle: at 90 degrees the offset runs along y.
    const CGPoint pTurned = GetRandomTextureOffset(300.0, 90.0);
    // The cosine of 90 degrees is not exactly zero in floating point, hence a tolerance here where
    // the unturned offset is compared exactly.
    EXPECT_NEAR(pTurned.x, 0.0, 1e-9);
    EXPECT_GE(pTurned.y, 0.0);
}

TEST(CylinderSolid, DrawsNothingUnlessOutlinesMatch)
{
    struct Case
    {
        const char* pszName;
        CGPointArray a, b;
    } aCases[] = {
        {"lengths differ", CircleSection(0, 20, 50), CircleSection(500, 18, 50)},
        {"two points only", CircleSection(0, 2, 50), CircleSection(500, 2, 50)},
    };
    for (Case& c : aCases)
    {
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            // Both passes are asked for, and neither may draw. Unlike the sides of a plain or
            // hollow solid, a mismatch raises no exception here.
            CRCylinderSolid(&c.a, &c.b).vRender(true, true);
        }
        EXPECT_TRUE(gl.aPrims.empty()) << c.pszName;
    }
}

TEST(CylinderSolid, MantleTextureRunsOnWithoutSeam)
{
    const double dRadius = 50.0;
    CGPointArray a = CircleSection(0.0, 20, dRadius);
    CGPointArray b = CircleSection(800.0, 20, dRadius);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRCylinderSolid(&a, &b).vDraw(nFaceModeFilled, 300.0, 0.0);
    }
    ASSERT_EQ(gl.nCount(GL_POLYGON), 20);
    // Carries the end of one quad's texture over to the next. It relies on the quads being
    // recorded in their order round the mantle.
    double dPreviousV = 0.0;
    double dCapArea = 0.0;
    for (const auto& t : Triangles(gl))
        dCapArea += dArea(t);
    for (const CGLPrimitive& prim : gl.aPrims)
    {
        if (prim.nMode != GL_POLYGON)
            continue;
        // Each quad starts where the last one ended, along the axis from 0
        // to the length in repeats.
        EXPECT_NEAR(prim.aUV[0][1], dPreviousV, 1e-9);
        EXPECT_NEAR(prim.aUV[0][0], 0.0, 1e-9);
        // The texture repeats every 300, so a length of 800 takes 800 / 300, about 2.67 repeats.
        EXPECT_NEAR(prim.aUV[3][0], 800.0 / 300.0, 1e-9);
        // Corners 1 and 2 are on the far side of the quad, and the larger of their values is where
        // the next quad has to begin.
        dPreviousV = std::max(prim.aUV[1][1], prim.aUV[2][1]);
        // Normals point out of the mantle.
        const CGPoint c = Centroid(prim.aLocal);
        EXPECT_GT(prim.vNormal.dDot(CGPoint(0, c.y, c.z)), 0.0);
    }
    // The mantle is made of 20 flat sides, each 2 r sin(180° / 20) wide. That gives about 312.87
    // in all, or 1.043 repeats, and not the circumference of the circle.
    const double dPerimeter = 20 * 2.0 * dRadius * std::sin(3.14159265358979323846 / 20);
    EXPECT_NEAR(dPreviousV, dPerimeter / 300.0, 1e-9);
    // Twenty triangles with their tips at the centre and 18 degrees there give about 7725.4 for
    // one cap, less than the circle's 7854.
    const double dPolygonArea = 0.5 * 20 * dRadius * dRadius * std::sin(2 * 3.14159265358979323846 / 20);
    EXPECT_NEAR(dCapArea, 2.0 * dPolygonArea, 1e-6);
}

TEST(HollowSolid, TubeHasRingsAndBothSidesOfItsWall)
{
    CGPointArray a = BoxSection(0.0);
    CGPointArray b = BoxSection(600.0);
    // The hole is 80 by 40, so its area is 3200.
    CGPointArray aInnerA = BoxSection(0.0, 40.0, 20.0);
    CGPointArray aInnerB = BoxSection(600.0, 40.0, 20.0);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRHollowSolid(&a, &b, &aInnerA, &aInnerB).vDraw(nFaceModeFilled, 300.0, 0.0);
    }
    double dRingArea = 0.0;
    for (const auto& t : Triangles(gl))
        dRingArea += dArea(t);
    // Each end is a ring of 6000 - 3200 = 2800. Filling across the hole would give more.
    EXPECT_NEAR(dRingArea, 2.0 * (6000.0 - 3200.0), 1e-6);
    ASSERT_EQ(gl.nCount(GL_POLYGON), 8);
    int nOutward = 0;
    for (const CGLPrimitive& prim : gl.aPrims)
        if (prim.nMode == GL_POLYGON)
        {
            const CGPoint c = Centroid(prim.aLocal);
            // The outer sides face away from the axis and the inner ones face it, so exactly half
            // of the eight quads count.
            nOutward += prim.vNormal.dDot(CGPoint(0, c.y, c.z)) > 0.0 ? 1 : 0;
        }
    EXPECT_EQ(nOutward, 4);
}

namespace
{
struct ExtrusionCounts
{
    int nFaces = 0;       // tessellated end faces (begin calls of triangle kinds)
    int nPolygons = 0;    // side quads drawn as polygons
    int nLineGroups = 0;  // outlines
};

// Anything that is neither a polygon nor lines is counted as a piece of a tessellated face. The
// number of pieces is up to the tessellator, so the test asks just whether there are some.
ExtrusionCounts CountsOf(const CGLRecorder& gl)
{
    ExtrusionCounts c;
    for (const CGLPrimitive& prim : gl.aPrims)
    {
        if (prim.nMode == GL_POLYGON)
            ++c.nPolygons;
        else if (prim.nMode == GL_LINES)
            ++c.nLineGroups;
        else
            ++c.nFaces;
    }
    return c;
}
} // namespace

TEST(Extrusion, FacesSidesAndHoleSides)
{
    CGPointArray aOutline = Pnts({CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200), CGPoint(0, 0, 200)});
    CGCArray<CGPointArray> aHoles;
    aHoles.Add(new CGPointArray(
        Pnts({CGPoint(400, 0, 50), CGPoint(600, 0, 50), CGPoint(600, 0, 150), CGPoint(400, 0, 150)})));
    struct Case
    {
        const char* pszName;
        int nMode;
        double dThickness;
        // Filled, four outline sides and four hole sides make 8. In outline mode the 8 are two
        // loops, outline and hole, on each of the two faces plus the four outer sides. With
        // thickness 0 a single face with its two loops remains.
        int nPolygons, nLineGroups;
        bool bFaces;
    } aCases[] = {
        {"filled: outline sides and hole sides", nFaceModeFilled, 45.0, 8, 0, true},
        {"outline: hole sides stay hidden", nFaceModeOutline, 45.0, 0, 8, false},
        {"thickness 0: one face, no sides", nFaceModeFilled, 0.0, 0, 0, true},
        {"thickness 0 in outline", nFaceModeOutline, 0.0, 0, 2, false},
    };
    for (const Case& c : aCases)
    {
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            CRExtrusion(&aOutline, &aHoles).vDrawPass(c.nMode, c.dThickness, 800.0, 0.0, 0.0);
        }
        const ExtrusionCounts counts = CountsOf(gl);
        EXPECT_EQ(counts.nPolygons, c.nPolygons) << c.pszName;
        EXPECT_EQ(counts.nLineGroups, c.nLineGroups) << c.pszName;
        EXPECT_EQ(counts.nFaces > 0, c.bFaces) << c.pszName;
        EXPECT_EQ(dGetEndFaceLift(), 0.0) << c.pszName;
    }

    // The far face lies the thickness away toward the direction minus 90:
    // direction 0 moves it to y = -45.
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRExtrusion(&aOutline, &aHoles).vDrawPass(nFaceModeOutline, 45.0, 800.0, 0.0, 0.0);
    }
    ASSERT_GE(gl.aPrims.size(), 4u);
    // The near face's outline and hole come first, so index 2 is the outline of the far face. It
    // lies at -45 and is lifted by a further -1, to -46.
    for (const CGPoint& p : gl.aPrims[2].aLocal)
        EXPECT_NEAR(p.y, -45.0 - 1.0, 1e-9);
}

TEST(Extrusion, TextureTransformTurnsForFilledPassOnly)
{
    CGPointArray aOutline = Pnts({CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200)});
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRExtrusion(&aOutline, nullptr).vDrawPass(nFaceModeFilled, 45.0, 800.0, 0.0, 30.0);
    }
    const int nPush = gl.nLogIndex("TexturePush");
    ASSERT_GE(nPush, 0);
    // The texture is turned by the opposite of the angle given, and this must follow the push
    // directly so that the pop takes it off again.
    EXPECT_EQ(gl.aLog[nPush + 1], "TextureRotate -30 0 0 1");
    EXPECT_GT(gl.nLogIndex("TexturePop"), nPush);
    // Texture turning needs the texture matrix. If that stayed selected, later moves of the model
    // would act on the texture instead.
    EXPECT_EQ(gl.nGetMatrixMode(), (GLenum)GL_MODELVIEW);

    CGLRecorder glOutline;
    {
        CGLSinkScope scope(&glOutline);
        CRExtrusion(&aOutline, nullptr).vDrawPass(nFaceModeOutline, 45.0, 800.0, 0.0, 30.0);
    }
    // The index is negative when the log has no such entry: outlines have no texture to turn.
    EXPECT_LT(glOutline.nLogIndex("TexturePush"), 0);
}

TEST(Extrusion, HighlightedFillIsTranslucentAndUntextured)
{
    CGPointArray aOutline = Pnts({CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200)});
    CKapDoc doc;
    doc.m_crHighlight3D = RGB(0, 255, 0);
    vSetForcedDoc(&doc);
    CRRenderer renderer;
    renderer.m_bHighlight = true;
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRExtrusion(&aOutline, nullptr).vDraw(&renderer, 45.0, 0.0, true, true);
    }
    // Done right after drawing, because the document is local and a failing ASSERT below would
    // leave the test before a later reset.
    vSetForcedDoc(nullptr);
    const int nColor = gl.nLogIndex("Color 0 255 0 0.3");
    ASSERT_GE(nColor, 0);
    // The steps before the colour have a fixed order: lighting off, depth writing off, blending
    // on. The entry just before the colour is left unchecked. The texture goes off directly after
    // it, so that the fill shows the plain highlight colour.
    EXPECT_EQ(gl.nLogIndex("Disable " + std::to_string(GL_LIGHTING)), nColor - 4);
    EXPECT_EQ(gl.aLog[nColor - 3], "DepthOff");
    EXPECT_EQ(gl.aLog[nColor - 2], "Enable " + std::to_string(GL_BLEND));
    EXPECT_EQ(gl.aLog[nColor + 1], "Disable " + std::to_string(GL_TEXTURE_2D));
    // The state comes back before the outline pass, which keeps its colour.
    const int nDepthOn = gl.nLogIndex("DepthOn", nColor);
    const int nLine = gl.nLogIndex("LineMode", nColor);
    ASSERT_GE(nDepthOn, 0);
    // Depth writing must be back before the lines are drawn, or the outlines would leave no depth.
    EXPECT_LT(nDepthOn, nLine);
    EXPECT_TRUE(gl.bDepthMask);
    char szOutline[64];
    // The text has to match the recorder's entry character for character. The alpha of 1 shows
    // that the outline is not drawn translucent like the fill.
    std::snprintf(szOutline, sizeof(szOutline), "Color %g %g %g 1", (double)GetRValue(crGetOutlineColor()),
                  (double)GetGValue(crGetOutlineColor()), (double)GetBValue(crGetOutlineColor()));
    EXPECT_GT(gl.nLogIndex(szOutline, nLine), nLine);

    CGLRecorder glPlain;
    // The same member without the highlight is the counter-check: blending must then stay off.
    renderer.m_bHighlight = false;
    {
        CGLSinkScope scope(&glPlain);
        CRExtrusion(&aOutline, nullptr).vDraw(&renderer, 45.0, 0.0, true, false);
    }
    EXPECT_FALSE(glPlain.bLogged("Enable " + std::to_string(GL_BLEND)));
}

TEST(ExtrudedPolygon, PlateSidesRunFarToNear)
{
    CGPointArray aPlate = Pnts({CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(100, 0, 80), CGPoint(0, 0, 80)});
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        vDrawExtrudedPolygon(nFaceModeFilled, &aPlate, nullptr, 1.0, 150.0, 0.0);
    }
    ASSERT_EQ(gl.nCount(GL_POLYGON), 4);
    for (const CGLPrimitive& prim : gl.aPrims)
        if (prim.nMode == GL_POLYGON)
        {
            // Far points first: toward 0 - 90 degrees the plate is 1 thick.
            EXPECT_NEAR(prim.aLocal[0].y, -1.0, 1e-12);
            // Corners 0 and 3 belong to opposite faces: the far one at y = -1, the near one at the
            // outline's own y = 0.
            EXPECT_NEAR(prim.aLocal[3].y, 0.0, 1e-12);
            EXPECT_NEAR(prim.aUV[0][0], 0.0, 1e-12);
            const CGPoint c = Centroid(prim.aLocal);
            // The plate's centre is (50, -0.5, 40), half the thickness behind the outline. The
            // line from there to the middle of a side points outward.
            EXPECT_GT(prim.vNormal.dDot(c - CGPoint(50, -0.5, 40)), 0.0) << "plate sides face outward";
        }
}

TEST(PolygonCollector, SideFacesLeaveOneUVPolygonEach)
{
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    // The collector is shared by everything that draws, so polygons left by earlier tests have to
    // go before counting.
    vCollectorClear(pCollector);
    CGPointArray a = BoxSection(0.0);
    CGPointArray b = BoxSection(1000.0);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        CRSolid(&a, &b).vDraw(nFaceModeFilled, 300.0, 0.0);
    }
    // Tessellated end faces push no pairs outside an export, so closing
    // them adds nothing; each side quad closes one polygon of four pairs.
    ASSERT_EQ(pCollector->m_aClosed.GetSize(), 4);
    for (INT_PTR i = 0; i < 4; ++i)
        EXPECT_EQ(pCollector->m_aClosed.GetAt(i)->GetSize(), 4);

    // Leaves the shared collector empty for the tests that follow.
    vCollectorClear(pCollector);
}

// The 3D view measures, snaps and picks against the faces a member's solid
// hands on while it fills: every side, cap and far face, not only the ends.
TEST(MemberFaces, RaysMeetEveryFilledFaceOfTheSolids)
{
    // The lambdas below hold these outlines by reference, so they must stay alive for as long as
    // the cases are run.
    CGPointArray aBoxA = BoxSection(0.0);
    CGPointArray aBoxB = BoxSection(1000.0);
    // With 18 points one corner lies at exactly 180 degrees. The ray from -y at z = 0 therefore
    // meets the mantle on the edge between two quads, and that must count as a hit too.
    CGPointArray aTubeA = CircleSection(0.0, 18, 50.0);
    CGPointArray aTubeB = CircleSection(1000.0, 18, 50.0);
    // A timber member's side outline, 45 thick toward -y.
    CGPointArray aSide = Pnts({CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200), CGPoint(0, 0, 200)});
    const auto fnBox = [&](int nMode) { CRSolid(&aBoxA, &aBoxB).vDraw(nMode, 300.0, 0.0); };
    const auto fnTube = [&](int nMode) { CRCylinderSolid(&aTubeA, &aTubeB).vDraw(nMode, 300.0, 0.0); };
    const auto fnMember = [&](int nMode) { CRExtrusion(&aSide, nullptr).vDrawPass(nMode, 45.0, 800.0, 0.0, 0.0); };
    const auto fnPlate = [&](int nMode) { vDrawExtrudedPolygon(nMode, &aSide, nullptr, 45.0, 150.0, 0.0); };
    // Rays marked "from inside" start within the body, so that the face they are aimed at is the
    // one they can meet: from y = -20 the near face at 0 lies one way and the far face at -45 the
    // other. Outline mode records no faces, and the nail plate records none even when filled.
    struct Case
    {
        const char* pszName;
        std::function<void(int)> fnDraw;
        int nMode;
        CGPoint ptOrigin, vDirection;
        bool bHit;
    } aCases[] = {
        {"box side", fnBox, nFaceModeFilled, CGPoint(500, -200, 0), CGPoint(0, 1, 0), true},
        {"box top", fnBox, nFaceModeFilled, CGPoint(500, 0, 300), CGPoint(0, 0, -1), true},
        {"box end", fnBox, nFaceModeFilled, CGPoint(-100, 0, 0), CGPoint(1, 0, 0), true},
        {"box side in outline mode", fnBox, nFaceModeOutline, CGPoint(500, -200, 0), CGPoint(0, 1, 0), false},
        {"tube mantle", fnTube, nFaceModeFilled, CGPoint(500, -200, 0), CGPoint(0, 1, 0), true},
        {"tube first cap from inside", fnTube, nFaceModeFilled, CGPoint(500, 0, 0), CGPoint(-1, 0, 0), true},
        {"tube second cap from inside", fnTube, nFaceModeFilled, CGPoint(500, 0, 0), CGPoint(1, 0, 0), true},
        {"tube mantle in outline mode", fnTube, nFaceModeOutline, CGPoint(500, -200, 0), CGPoint(0, 1, 0), false},
        {"member near face from inside", fnMember, nFaceModeFilled, CGPoint(500, -20, 100), CGPoint(0, 1, 0), true},
        {"member far face from inside", fnMember, nFaceModeFilled, CGPoint(500, -20, 100), CGPoint(0, -1, 0), true},
        {"member top edge face", fnMember, nFaceModeFilled, CGPoint(500, -20, 500), CGPoint(0, 0, -1), true},
        {"member in outline mode", fnMember, nFaceModeOutline, CGPoint(500, 200, 100), CGPoint(0, -1, 0), false},
        {"nail plate", fnPlate, nFaceModeFilled, CGPoint(500, 200, 100), CGPoint(0, -1, 0), false},
    };
    // An address that serves as a key and is compared with the result; nothing here may follow it.
    auto* pMember = reinterpret_cast<CRChord*>(0x40);
    for (const Case& c : aCases)
    {
        // A new map for each case, so a ray cannot meet faces left by another solid.
        CRChordFaceMap map;
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            // Both the map and the member have to be set before drawing, since the faces are
            // recorded as they are drawn and under the member named at that moment.
            vChordFacesRecord(&map);
            vChordFacesSetKey(pMember);
            c.fnDraw(c.nMode);
            // Ends the recording before the map, which is local to this round, is destroyed.
            vChordFacesRecord(nullptr);
        }
        EXPECT_EQ(pPickChordByRay(map, c.ptOrigin, c.vDirection), c.bHit ? pMember : nullptr) << c.pszName;
        // Picking works on the same faces that are drawn, so a lift left over from one case would
        // also shift the faces of the next.
        EXPECT_EQ(dGetEndFaceLift(), 0.0) << c.pszName;
    }
}
