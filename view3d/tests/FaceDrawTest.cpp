/*
 * Runs the face drawing against sinks that write down what reaches them, and compares the
 * primitives, attributes and calls with tables. A CGLSinkScope puts a sink in place, and a
 * CRGLBatch made inside it takes what glSink() is given and passes it on to that sink. What the
 * batch still holds goes out when it is destroyed, so the checks on a sink come after the inner
 * block has ended. The last test draws the same boxes in a real offscreen context, directly and
 * through both kinds of batch, and compares pixels and pick results. The polygon collector and the
 * end-face lift are shared between tests, so they are cleared or put back here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <optional>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/GPointArray.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/tests/GLOffscreen.h"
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
    // Starting at -1 shows that the refused scale really writes zeros and does not just leave the
    // values alone.
    double u = -1.0, v = -1.0;
    // A scale of exactly 0.1 is still refused; 0.11 below is used, giving u = 50 / 0.11, about
    // 454.5.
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
        // The calls wanted when the guard goes. The depth mask is switched on again only if it was
        // on before, so the second case has no DepthOn.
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
            // Declared after the scope and so destroyed before it: the calls that put the state
            // back still reach the recorder.
            CRGLState state;
            vGLBeginTransparent(state);
            // Marks the end of the calls made on entry, so that only those made on leaving the
            // block are compared.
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
    // The far corner lies 600 along the face and 300 up it, so at scale 300 u is 600 / 300 = 2 and
    // v differs from the offset 0.5 by 300 / 300 = 1.
    applier.GetUV(CGPoint(600, 0, 300), u, v);
    EXPECT_NEAR(u, 2.0, 1e-9);
    // The direction of v is left open: 1.5 and -0.5 both pass.
    EXPECT_NEAR(std::fabs(v - 0.5), 1.0, 1e-9);
    // GetUV only calculates; the highest v is still 0 and moves with vApply alone.
    EXPECT_EQ(applier.dGetMaxV(), 0.0);
    CGLRecorder gl;
    {
        CGLSinkScope scope(&gl);
        applier.vApply(CGPoint(0, 0, 0));
        applier.vApply(CGPoint(600, 0, 300));
    }
    // The origin has v = 0.5, the offset itself, so the highest v is the larger of that and the
    // far corner's.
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
        // An outline goes out as separate line pairs, so the quad's four edges, the closing one
        // included, make 8 vertices.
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
        // The collector is shared and drawing adds to it, so each case starts from an empty one.
        vCollectorClear(pGetPolygonCollector());
        {
            CGLSinkScope scope(&gl);
            vDrawPolygonPlanarUV(*c.pPoints, c.nMode, 300.0, 0.0);
        }
        // Nothing was drawn, so there is no first primitive to look at.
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
    // Put back before the first ASSERT, which leaves the test when it fails and would otherwise
    // let the lift reach later tests.
    vSetEndFaceLift(0.0);
    ASSERT_EQ(gl.aPrims.size(), 1u);
    // The quad lies at y = 0, so the 1 is the lift alone. The texture coordinates of this corner
    // stay 300 / 300 = 1 and 150 / 300 = 0.5.
    EXPECT_EQ(gl.aPrims[0].aLocal[2].y, 1.0);
    EXPECT_NEAR(gl.aPrims[0].aUV[2][0], 1.0, 1e-12);
    EXPECT_NEAR(gl.aPrims[0].aUV[2][1], 0.5, 1e-12);
    CRPolygonCollector* pCollector = pGetPolygonCollector();
    EXPECT_EQ(pCollector->m_aCurrent.GetSize(), 4);
    // The first call closes the quad's four points; the second finds no points and must add
    // nothing.
    vCollectorEndPolygon(pCollector);
    vCollectorEndPolygon(pCollector);
    EXPECT_EQ(pCollector->m_aClosed.GetSize(), 1) << "an empty polygon is not closed";
    vCollectorPolygon(pCollector, 3);
    ASSERT_EQ(pCollector->m_aClosed.GetSize(), 2);
    EXPECT_EQ(pCollector->m_aClosed.GetAt(1)->GetSize(), 3);
    vCollectorFlush(pCollector);
    EXPECT_EQ(pCollector->m_aClosed.GetSize(), 0);
}

namespace
{
// Every vertex with the normal, texture coordinates and colour current at
// it, and the calls between primitives as text.
class CVertexSink : public CGLSink
{
public:
    // The position p and what was current when the vertex came: normal n, texture coordinates u
    // and v, and alpha a. Red, green and blue are not kept, so a wrong colour does not show in the
    // vertices.
    struct CVertexAt
    {
        CGPoint p, n;
        double u, v, a;
    };
    struct CPrimitive
    {
        GLenum nMode;
        std::vector<CVertexAt> aVertices;
    };
    std::vector<CPrimitive> aPrims;
    std::vector<std::string> aCalls;
    // True between vBegin and vEnd; vCall uses it to mark calls that come too early or too late.
    bool bInside = false;
    // The identity, column by column, so the shift along x sits at index 12.
    double m_adModelView[16] {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void vBegin(GLenum nMode) override
    {
        aPrims.push_back({nMode, {}});
        bInside = true;
        aCalls.push_back("Begin " + std::to_string(nMode));
    }
    void vEnd() override
    {
        bInside = false;
        aCalls.push_back("End");
    }
    void vVertex(double x, double y, double z) override
    {
        // Copies the current attributes, as OpenGL does, so an attribute stays in force over later
        // vertices and primitives until it is set again. There must have been a vBegin, since the
        // vertex goes into the last primitive.
        aPrims.back().aVertices.push_back({CGPoint(x, y, z), m_n, m_u, m_v, m_a});
    }
    void vNormal(double x, double y, double z) override { m_n = CGPoint(x, y, z); }
    void vTexCoord(double u, double v) override
    {
        m_u = u;
        m_v = v;
    }
    void vColorAlpha(double, double, double, double a) override { m_a = a; }
    void vColor(double r, double g, double b) override { vColorAlpha(r, g, b, 1.0); }
    void vEnable(GLenum nCap) override { vCall("Enable " + std::to_string(nCap)); }
    void vLoadName(unsigned int nName) override { vCall("Name " + std::to_string(nName)); }
    // Keeps only the shift along x, which is all the model view case reads back.
    void vTranslate(double x, double, double) override
    {
        vCall("Translate");
        m_adModelView[12] += x;
    }
    void vGetModelView(double* pMatrix) override
    {
        vCall("AskModelView");
        for (int i = 0; i < 16; ++i)
            pMatrix[i] = m_adModelView[i];
    }
    // A call OpenGL refuses inside a primitive.
    void vCall(const std::string& str)
    {
        // The marked text comes on top of the plain one. No expected list holds such an entry, so
        // a call inside a primitive fails the comparison.
        if (bInside)
            aCalls.push_back("INSIDE " + str);
        aCalls.push_back(str);
    }

private:
    CGPoint m_n;
    double m_u = 0.0, m_v = 0.0, m_a = 1.0;
};

// With bUV each point gets u = 0, 1, 2 and so on and v = 2u, set before the vertex that takes
// them. A vertex can then be told by its u wherever the batch repeats it.
void vSendFace(CGLSink& gl, GLenum nMode, std::initializer_list<CGPoint> aPoints, bool bUV = false)
{
    gl.vBegin(nMode);
    double u = 0.0;
    for (const CGPoint& p : aPoints) {
        if (bUV)
            gl.vTexCoord(u, 2.0 * u);
        u += 1.0;
        gl.vVertex(p.x, p.y, p.z);
    }
    gl.vEnd();
}
} // namespace

// Faces reach the sink as the triangles a fan from their first vertex gives,
// each vertex with the attributes it had; runs end only where a call outside
// colours, normals and texture coordinates comes, and never inside a primitive.
TEST(FaceDraw, ABatchSendsRunsOfFacesAsTrianglesAndEndsThemAtEveryOtherCall)
{
    const CGPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0), e(0.5, 2, 0);
    struct Case
    {
        const char* pszName;
        std::function<void(CGLSink&)> fnDraw;
        // Per primitive sent on: its mode and its vertices' x, y (as 10 x + y).
        std::vector<std::pair<GLenum, std::vector<int>>> aExpected;
        std::vector<std::string> aCalls;
    };
    // Gives a = 0, b = 10, c = 11, d = 1 and e = 7, all different, so a row of keys shows which
    // points came in which order.
    auto nKey = [](const CGPoint& p) { return int(std::lround(10 * p.x + p.y * 1)); };
    auto aKeys = [&](std::initializer_list<CGPoint> a) {
        std::vector<int> v;
        for (const CGPoint& p : a)
            v.push_back(nKey(p));
        return v;
    };
    // The numbers in the call texts are OpenGL's own: mode 1 is GL_LINES, 2 GL_LINE_LOOP and 4
    // GL_TRIANGLES, and capability 2896 is GL_LIGHTING.
    const Case aCases[] = {
        {"two polygons and a fan in one run",
         [&](CGLSink& gl) {
             // Four points fan out into a b c and a c d; the fan from d further down gives d a b
             // and d b c.
             vSendFace(gl, GL_POLYGON, {a, b, c, d});
             vSendFace(gl, GL_POLYGON, {a, b, c});
             vSendFace(gl, GL_TRIANGLE_FAN, {d, a, b, c});
         },
         {{GL_TRIANGLES, aKeys({a, b, c, a, c, d, a, b, c, d, a, b, d, b, c})}},
         {"Begin 4", "End"}},
        {"a strip keeps its winding, triangles pass whole",
         [&](CGLSink& gl) {
             // Every second triangle of a strip has its first two points swapped to keep the
             // winding: a b d, then d b c and not b d c.
             vSendFace(gl, GL_TRIANGLE_STRIP, {a, b, d, c});
             // Five points make one whole triangle; the two left over are dropped.
             vSendFace(gl, GL_TRIANGLES, {a, b, c, a, c});
         },
         {{GL_TRIANGLES, aKeys({a, b, d, d, b, c, a, b, c})}},
         {"Begin 4", "End"}},
        {"line pairs in one run, a face starts another",
         [&](CGLSink& gl) {
             vSendFace(gl, GL_LINES, {a, b, b, c});
             vSendFace(gl, GL_LINES, {c, d});
             vSendFace(gl, GL_POLYGON, {a, b, c});
         },
         {{GL_LINES, aKeys({a, b, b, c, c, d})}, {GL_TRIANGLES, aKeys({a, b, c})}},
         {"Begin 1", "End", "Begin 4", "End"}},
        {"a capability and a pick name end the run",
         [&](CGLSink& gl) {
             vSendFace(gl, GL_POLYGON, {a, b, c});
             gl.vEnable(GL_LIGHTING);
             vSendFace(gl, GL_POLYGON, {a, c, d});
             gl.vLoadName(7);
             vSendFace(gl, GL_POLYGON, {b, c, e});
         },
         {{GL_TRIANGLES, aKeys({a, b, c})}, {GL_TRIANGLES, aKeys({a, c, d})}, {GL_TRIANGLES, aKeys({b, c, e})}},
         {"Begin 4", "End", "Enable 2896", "Begin 4", "End", "Name 7", "Begin 4", "End"}},
        {"a line loop passes as it came",
         [&](CGLSink& gl) {
             vSendFace(gl, GL_POLYGON, {a, b, c});
             // Not split into lines: the loop ends the run and goes out in its own mode.
             vSendFace(gl, GL_LINE_LOOP, {a, b, c});
         },
         {{GL_TRIANGLES, aKeys({a, b, c})}, {GL_LINE_LOOP, aKeys({a, b, c})}},
         {"Begin 4", "End", "Begin 2", "End"}},
        {"the model view is asked once while no matrix changes",
         [&](CGLSink& gl) {
             double m[16];
             vSendFace(gl, GL_POLYGON, {a, b, c});
             // The first question must go to the sink and so ends the run. The second, after
             // another face, is answered from the stored matrix and leaves no entry.
             gl.vGetModelView(m);
             vSendFace(gl, GL_POLYGON, {a, c, d});
             gl.vGetModelView(m);
             gl.vTranslate(5, 0, 0);
             gl.vGetModelView(m);
             // The move makes the stored matrix stale, so this value was asked for anew and holds
             // the shift.
             EXPECT_EQ(m[12], 5.0);
         },
         {{GL_TRIANGLES, aKeys({a, b, c})}, {GL_TRIANGLES, aKeys({a, c, d})}},
         {"Begin 4", "End", "AskModelView", "Begin 4", "End", "Translate", "AskModelView"}},
        {"fewer than three points draw nothing", [&](CGLSink& gl) { vSendFace(gl, GL_POLYGON, {a, b}); }, {}, {}},
    };
    for (const Case& k : aCases) {
        CVertexSink sink;
        {
            CGLSinkScope scope(&sink);
            // Destroyed at the end of this block, before the scope, which sends the last run while
            // the sink is still in place.
            CRGLBatch batch;
            // While the batch lives glSink() gives the batch, so the case draws through it without
            // knowing.
            k.fnDraw(glSink());
        }
        ASSERT_EQ(sink.aPrims.size(), k.aExpected.size()) << k.pszName;
        for (size_t i = 0; i < k.aExpected.size(); ++i) {
            EXPECT_EQ(sink.aPrims[i].nMode, k.aExpected[i].first) << k.pszName << " " << i;
            std::vector<int> aGot;
            for (const auto& v : sink.aPrims[i].aVertices)
                aGot.push_back(nKey(v.p));
            EXPECT_EQ(aGot, k.aExpected[i].second) << k.pszName << " " << i;
        }
        EXPECT_EQ(sink.aCalls, k.aCalls) << k.pszName;
    }
}

namespace
{
// The vertex sink that also writes down the state calls a holding batch
// keeps back.
class CStateSink : public CVertexSink
{
public:
    void vDisable(GLenum nCap) override { vCall("Disable " + std::to_string(nCap)); }
    void vPolygonMode(GLenum nFace, GLenum nMode) override
    {
        vCall("PolygonMode " + std::to_string(nFace) + " " + std::to_string(nMode));
    }
    void vPolygonOffset(double dFactor, double dUnits) override
    {
        // The number texts cut off fractions, so values that differ only after the point look the
        // same in the log.
        vCall("Offset " + std::to_string(int(dFactor)) + " " + std::to_string(int(dUnits)));
    }
    void vLineWidth(double dWidth) override { vCall("LineWidth " + std::to_string(int(dWidth))); }
    void vPushMatrix() override { vCall("Push"); }
    void vPopMatrix() override { vCall("Pop"); }
    void vBindTexture(GLenum, unsigned int nTexture) override { vCall("Bind " + std::to_string(nTexture)); }
    void vCallList(unsigned int nList) override { vCall("CallList " + std::to_string(nList)); }
    void vPopAttrib() override { vCall("PopAttrib"); }
    // Attributes are written down only where a case asks for them.
    bool bAttributes = false;
    // The value is still stored through the base class, so the vertices carry it whether or not
    // the call is written down.
    void vNormal(double x, double y, double z) override
    {
        CVertexSink::vNormal(x, y, z);
        if (bAttributes)
            aCalls.push_back("Normal " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                             std::to_string(int(z)));
    }
    // vColor in the base class ends up here too, so both ways of giving a colour are written
    // alike. Alpha is left out of the text.
    void vColorAlpha(double r, double g, double b, double a) override
    {
        CVertexSink::vColorAlpha(r, g, b, a);
        if (bAttributes)
            aCalls.push_back("Colour " + std::to_string(int(r)) + " " + std::to_string(int(g)) + " " +
                             std::to_string(int(b)));
    }
};
} // namespace

// A batch that holds state sends a state call only before the next face or
// edge and only where it changes what OpenGL has; polygon state waits past
// edges, and a normal past unlit, untextured edges; an attribute OpenGL has
// is not sent again; a name or a matrix call does not send held state; a push and pop with nothing
// between are not sent; after a list or an attribute pop nothing is taken as
// known; what is still held goes when the batch ends.
TEST(FaceDraw, ABatchHoldingStateSendsOnlyTheChangesBeforeWhatTheyDraw)
{
    const CGPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    auto vFace = [&](CGLSink& gl) { vSendFace(gl, GL_POLYGON, {a, b, c}); };
    auto vEdge = [&](CGLSink& gl) { vSendFace(gl, GL_LINES, {a, b}); };
    const std::string strLighting = std::to_string(GL_LIGHTING), strTexture = std::to_string(GL_TEXTURE_2D),
                      strOffset = std::to_string(GL_POLYGON_OFFSET_FILL);
    const std::string strFill = "PolygonMode " + std::to_string(GL_FRONT_AND_BACK) + " " + std::to_string(GL_FILL);
    const std::string strLine = "PolygonMode " + std::to_string(GL_FRONT_AND_BACK) + " " + std::to_string(GL_LINE);
    struct Case
    {
        const char* pszName;
        std::function<void(CGLSink&)> fnDraw;
        std::vector<std::string> aCalls;
        bool bAttributes = false;
    } aCases[] = {
        {"a colour given between primitives goes into the next one, before its first vertex, and not again "
         "while OpenGL has it; a normal given between unlit, untextured edges waits for a lit face; the last "
         "sent in a run goes again after it",
         [&](CGLSink& gl) {
             gl.vDisable(GL_LIGHTING);
             gl.vDisable(GL_TEXTURE_2D);
             gl.vColor(1, 0, 0);
             // This normal never reaches the sink: the edge is unlit and untextured, and the next
             // normal replaces it before a lit face comes.
             gl.vNormal(0, 0, 1);
             vEdge(gl);
             // OpenGL already has this colour, so nothing is sent and both edges share one run.
             gl.vColor(1, 0, 0);
             gl.vNormal(0, 1, 0);
             vEdge(gl);
             // Lighting matters to the face that follows, so the line run ends, its colour goes
             // again after the End, and only then is lighting sent.
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
         },
         {"Disable " + strLighting, "Disable " + strTexture, "Begin 1", "Colour 1 0 0", "End", "Colour 1 0 0",
          "Enable " + strLighting, "Begin 4", "Normal 0 1 0", "End", "Normal 0 1 0"},
         true},
        {"a capability switched off and on between two faces is not sent and the run goes on",
         [&](CGLSink& gl) {
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
             // Off and on again leaves what OpenGL already has by the time the next face comes, so
             // both faces end up in one pair of Begin and End.
             gl.vDisable(GL_LIGHTING);
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
         },
         {"Enable " + strLighting, "Begin 4", "End"}},
        {"the last of several asks before a face is sent once",
         [&](CGLSink& gl) {
             // Of the three texture calls only the last counts, and of the two widths only 1. Both
             // still go out, as at the start nothing is known of what OpenGL has.
             gl.vDisable(GL_TEXTURE_2D);
             gl.vEnable(GL_TEXTURE_2D);
             gl.vDisable(GL_TEXTURE_2D);
             gl.vLineWidth(2.0);
             gl.vLineWidth(1.0);
             vFace(gl);
         },
         {"Disable " + strTexture, "LineWidth 1", "Begin 4", "End"}},
        // The last face, drawn as an outline, goes as it came: split, it
        // would show its splits.
        {"polygon state waits past edges for the next face",
         [&](CGLSink& gl) {
             gl.vEnable(GL_POLYGON_OFFSET_FILL);
             gl.vPolygonOffset(1.0, 1.0);
             gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
             vFace(gl);
             // Offset and polygon mode do not touch an edge, so they wait, and only the lighting
             // goes out before it. Both are back at their old values before the next face and so
             // are never sent.
             gl.vDisable(GL_POLYGON_OFFSET_FILL);
             gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
             gl.vDisable(GL_LIGHTING);
             vEdge(gl);
             gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
             gl.vEnable(GL_POLYGON_OFFSET_FILL);
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
             // This change is still wanted when a face comes. It passes the edge and goes out just
             // before the face, which then keeps its mode 9, GL_POLYGON.
             gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
             vEdge(gl);
             vFace(gl);
         },
         {"Enable " + strOffset, strFill, "Offset 1 1", "Begin 4", "End", "Disable " + strLighting, "Begin 1", "End",
          "Enable " + strLighting, "Begin 4", "End", "Begin 1", "End", strLine, "Begin 9", "End"}},
        {"a name does not send the held state; the next face does",
         [&](CGLSink& gl) {
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
             gl.vDisable(GL_LIGHTING);
             // The name goes out at once, ahead of the lighting held since before it. The face
             // then sends the lighting, so it still falls under the right name with the right
             // state.
             gl.vLoadName(7);
             vFace(gl);
         },
         {"Enable " + strLighting, "Begin 4", "End", "Name 7", "Disable " + strLighting, "Begin 4", "End"}},
        {"a push and a pop with no matrix call between are not sent",
         [&](CGLSink& gl) {
             // This pair holds only a face and vanishes. The next one holds a move, so its push
             // goes out just before the move and its pop must follow.
             gl.vPushMatrix();
             vFace(gl);
             gl.vPopMatrix();
             gl.vPushMatrix();
             gl.vTranslate(5, 0, 0);
             vFace(gl);
             gl.vPopMatrix();
         },
         {"Begin 4", "End", "Push", "Translate", "Begin 4", "End", "Pop"}},
        {"the same texture bound again is not sent",
         [&](CGLSink& gl) {
             gl.vBindTexture(GL_TEXTURE_2D, 3);
             vFace(gl);
             // Binding texture 3 again does not even end the run: the first two faces share one
             // Begin, and only texture 4 starts another.
             gl.vBindTexture(GL_TEXTURE_2D, 3);
             vFace(gl);
             gl.vBindTexture(GL_TEXTURE_2D, 4);
             vFace(gl);
         },
         {"Bind 3", "Begin 4", "End", "Bind 4", "Begin 4", "End"}},
        {"after a list is called or attributes are popped nothing is taken as known",
         [&](CGLSink& gl) {
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
             gl.vCallList(5);
             // The same call as before the list, yet it is sent again, since the list may have
             // changed the lighting. The attribute pop below has the same effect.
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
             gl.vPopAttrib();
             gl.vEnable(GL_LIGHTING);
             vFace(gl);
         },
         {"Enable " + strLighting, "Begin 4", "End", "CallList 5", "Enable " + strLighting, "Begin 4", "End",
          "PopAttrib", "Enable " + strLighting, "Begin 4", "End"}},
        {"what is held when the batch ends is sent then",
         [&](CGLSink& gl) {
             vFace(gl);
             // No pop comes to cancel this push, so it must go out; it follows the held state
             // although it was asked for first.
             gl.vPushMatrix();
             gl.vDisable(GL_LIGHTING);
             gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
         },
         {"Begin 4", "End", "Disable " + strLighting, strLine, "Push"}},
    };
    for (const Case& k : aCases) {
        CStateSink sink;
        sink.bAttributes = k.bAttributes;
        {
            CGLSinkScope scope(&sink);
            CRGLBatch batch(true);
            k.fnDraw(glSink());
        }
        EXPECT_EQ(sink.aCalls, k.aCalls) << k.pszName;
    }
}

// A segment handed to the batch as a segment reaches OpenGL as the same
// segment handed over as a primitive of two vertices: the same calls in the
// same order, the same vertices with the same attributes, whatever comes
// between the segments, with and without held state.
TEST(FaceDraw, ABatchSendsASegmentAsThePrimitiveOfItsTwoVertices)
{
    const CGPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    // Each step draws with the batch; bSegment says how a segment goes.
    using Step = std::function<void(CRGLBatch&, bool bSegment)>;
    // Gives one step that draws the same segment in either form. The ends have different z, 0 and
    // 0.5, so a swapped end or a lost depth shows. The step keeps copies of the coordinates, as it
    // runs after this call has returned.
    auto segment = [](double x0, double y0, double x1, double y1) -> Step {
        return [=](CRGLBatch& batch, bool bSegment) {
            if (bSegment)
                batch.vLine(x0, y0, 0.0, x1, y1, 0.5);
            else
            {
                batch.vBegin(GL_LINES);
                batch.vVertex(x0, y0, 0.0);
                batch.vVertex(x1, y1, 0.5);
                batch.vEnd();
            }
        };
    };
    // Wraps any other drawing as a step; it does the same in both runs, so a difference can come
    // only from the segments.
    auto call = [](std::function<void(CGLSink&)> fn) -> Step { return [=](CRGLBatch& batch, bool) { fn(batch); }; };
    const Step face = call([&](CGLSink& gl) { vSendFace(gl, GL_POLYGON, {a, b, c}); });
    // Each kind of call stands between two segments, so a segment is tried after a run of its own
    // kind, after a changed colour, width, normal or capability, and after a face, a loop and a
    // list.
    const std::vector<Step> aSteps = {
        segment(0, 0, 5, 5),
        segment(5, 5, 9, 1),
        call([](CGLSink& gl) { gl.vColor(1, 0, 0); }),
        segment(1, 2, 3, 4),
        call([](CGLSink& gl) { gl.vLineWidth(3.0); }),
        segment(2, 2, 4, 4),
        call([](CGLSink& gl) { gl.vNormal(0, 0, 1); }),
        segment(3, 3, 6, 6),
        face,
        segment(7, 7, 8, 8),
        call([](CGLSink& gl) {
            gl.vBegin(GL_LINES);
            // A colour set inside the primitive stays current, so the segment after it must take
            // this one.
            gl.vColorAlpha(0, 1, 0, 0.5);
            gl.vVertex(1, 1, 1);
            gl.vVertex(2, 2, 2);
            gl.vEnd();
        }),
        segment(9, 9, 10, 10),
        call([](CGLSink& gl) { gl.vEnable(GL_LIGHTING); }),
        segment(4, 1, 1, 4),
        call([&](CGLSink& gl) { vSendFace(gl, GL_LINE_LOOP, {a, b, c}); }),
        segment(6, 1, 1, 6),
        call([](CGLSink& gl) { gl.vCallList(4); }),
        segment(2, 5, 5, 2),
        call([](CGLSink& gl) { gl.vTexCoord(0.25, 0.75); }),
        segment(3, 5, 5, 3),
    };
    // Runs the first nSteps steps into the caller's sink. Batch and scope end with the lambda, so
    // whatever the batch still held has arrived when the caller compares.
    auto vDraw = [&](bool bHoldState, bool bSegment, size_t nSteps, CStateSink& sink) {
        sink.bAttributes = true;
        CGLSinkScope scope(&sink);
        CRGLBatch batch(bHoldState);
        for (size_t i = 0; i < nSteps; ++i)
            aSteps[i](batch, bSegment);
    };
    // Every length is tried, so the batch also ends once after each step, and the shortest length
    // that fails names the step to look at.
    for (bool bHoldState : {false, true})
        for (size_t nSteps = 1; nSteps <= aSteps.size(); ++nSteps)
        {
            CStateSink asPrimitives, asSegments;
            vDraw(bHoldState, false, nSteps, asPrimitives);
            vDraw(bHoldState, true, nSteps, asSegments);
            const std::string strCase = (bHoldState ? "holding, " : "not holding, ") + std::to_string(nSteps) + " steps";
            EXPECT_EQ(asSegments.aCalls, asPrimitives.aCalls) << strCase;
            ASSERT_EQ(asSegments.aPrims.size(), asPrimitives.aPrims.size()) << strCase;
            for (size_t i = 0; i < asPrimitives.aPrims.size(); ++i)
            {
                const auto& got = asSegments.aPrims[i];
                const auto& want = asPrimitives.aPrims[i];
                EXPECT_EQ(got.nMode, want.nMode) << strCase;
                ASSERT_EQ(got.aVertices.size(), want.aVertices.size()) << strCase << ", primitive " << i;
                for (size_t k = 0; k < want.aVertices.size(); ++k)
                {
                    const auto &g = got.aVertices[k], &w = want.aVertices[k];
                    // Compared exactly: handing a coordinate on should not change it at all.
                    auto bSame = [](const CGPoint& p, const CGPoint& q) {
                        return p.x == q.x && p.y == q.y && p.z == q.z;
                    };
                    EXPECT_TRUE(bSame(g.p, w.p) && bSame(g.n, w.n) && g.u == w.u && g.v == w.v && g.a == w.a)
                        << strCase << ", primitive " << i << ", vertex " << k;
                }
            }
        }
}

// A vertex sent again keeps the normal, texture coordinates and colour it
// had; a face whose normal is set only after its first vertex goes on as it
// came, since its first vertex takes the normal from before the face.
TEST(FaceDraw, ABatchRepeatsEachVertexWithItsOwnAttributes)
{
    CVertexSink sink;
    {
        CGLSinkScope scope(&sink);
        CRGLBatch batch;
        CGLSink& gl = glSink();
        // Set before the first face and not touched by it, so all six vertices of the split face
        // must carry it.
        gl.vNormal(0, 0, 1);
        vSendFace(gl, GL_POLYGON, {CGPoint(0, 0, 0), CGPoint(1, 0, 0), CGPoint(1, 1, 0), CGPoint(0, 1, 0)}, true);
        gl.vBegin(GL_POLYGON);
        // A colour given before the first vertex belongs to the whole face; it is the normal after
        // that vertex which makes the batch pass this face on unsplit.
        gl.vColorAlpha(1, 1, 1, 0.5);
        gl.vVertex(0, 0, 0);
        gl.vNormal(0, 1, 0);
        gl.vVertex(1, 0, 0);
        gl.vVertex(1, 1, 0);
        gl.vEnd();
    }
    ASSERT_EQ(sink.aPrims.size(), 2u);
    const auto& aFan = sink.aPrims[0].aVertices;
    ASSERT_EQ(aFan.size(), 6u);
    // The four points carry u = 0 to 3, and the fan from the first sends them as 0 1 2 and 0 2 3.
    const double adU[] = {0, 1, 2, 0, 2, 3};
    for (size_t i = 0; i < aFan.size(); ++i) {
        EXPECT_EQ(aFan[i].u, adU[i]) << i;
        EXPECT_EQ(aFan[i].v, 2.0 * adU[i]) << i;
        EXPECT_EQ(aFan[i].n.z, 1.0) << i;
    }
    EXPECT_EQ(sink.aPrims[1].nMode, (GLenum)GL_POLYGON);
    ASSERT_EQ(sink.aPrims[1].aVertices.size(), 3u);
    // The first vertex still has the normal from before the face; the last one has the new normal
    // along y.
    EXPECT_EQ(sink.aPrims[1].aVertices[0].n.z, 1.0);
    EXPECT_EQ(sink.aPrims[1].aVertices[0].a, 0.5);
    EXPECT_EQ(sink.aPrims[1].aVertices[2].n.y, 1.0);
}

namespace
{
// Three turned boxes, each under its own pick name: lit faces pushed back
// behind their unlit edges, as members are drawn.
void vDrawBoxes()
{
    // Whichever sink is in place: OpenGL itself when the caller made no batch, else the batch.
    CGLSink& gl = glSink();
    const double adCentre[3][2] = {{-0.4, -0.3}, {0.35, -0.2}, {0.0, 0.4}};
    for (int nBox = 0; nBox < 3; ++nBox) {
        const double s = 0.3 + 0.05 * nBox;
        const double t = 0.5 + 0.4 * nBox;
        // The bits of i choose the corner: bit 0 the side in x, bit 1 in y, bit 2 in z, so corner
        // 5 is (s, -s, s) before turning.
        auto p = [&](int i) {
            const double x = (i & 1) ? s : -s, y = (i & 2) ? s : -s, z = (i & 4) ? s : -s;
            // Turned about x, then about y, so that three faces show.
            const double y1 = y * std::cos(t) - z * std::sin(t), z1 = y * std::sin(t) + z * std::cos(t);
            const double x2 = x * std::cos(t + 0.3) + z1 * std::sin(t + 0.3);
            const double z2 = -x * std::sin(t + 0.3) + z1 * std::cos(t + 0.3);
            // The farthest corner is 0.4 times the root of 3, about 0.69, from its centre, so the
            // halved depth stays within 0.35 and inside the view's -1 to 1.
            return CGPoint(adCentre[nBox][0] + x2, adCentre[nBox][1] + y1, z2 * 0.5);
        };
        // Each face runs counter-clockwise seen from outside. Culling needs this order, and so
        // does the normal taken from the first three corners; turning one row round would hide
        // that face and light it from the wrong side.
        const int aiFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        gl.vLoadName(unsigned(nBox + 1));
        // Each box in a matrix of its own, the last one moved a little.
        gl.vPushMatrix();
        if (nBox == 2)
            gl.vTranslate(0.05, 0.0, 0.0);
        gl.vEnable(GL_LIGHTING);
        gl.vEnable(GL_POLYGON_OFFSET_FILL);
        gl.vPolygonOffset(1.0, 1.0);
        // The last box's faces as outlines two pixels wide.
        gl.vPolygonMode(GL_FRONT_AND_BACK, nBox == 2 ? GL_LINE : GL_FILL);
        gl.vLineWidth(nBox == 2 ? 2.0 : 1.0);
        for (const auto& f : aiFaces) {
            const CGPoint a = p(f[0]), b = p(f[1]), c = p(f[2]);
            const CGPoint n = (b - a).Cross(c - a).GetUnit();
            gl.vNormal(n.x, n.y, n.z);
            gl.vColor(0.2 + 0.3 * nBox, 0.6, 0.9 - 0.3 * nBox);
            // The middle box uses fans and the others polygons, so both kinds are split by the
            // batch and must match the direct picture.
            gl.vBegin(nBox == 1 ? GL_TRIANGLE_FAN : GL_POLYGON);
            for (int i : f) {
                const CGPoint q = p(i);
                gl.vVertex(q.x, q.y, q.z);
            }
            gl.vEnd();
        }
        // From here the edges: unlit, without the offset that pushed the faces back, so they win
        // the depth test against their own faces.
        gl.vDisable(GL_POLYGON_OFFSET_FILL);
        gl.vDisable(GL_LIGHTING);
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        gl.vLineWidth(1.0);
        gl.vColor(0.1, 0.1, 0.1);
        for (const auto& f : aiFaces) {
            gl.vBegin(GL_LINES);
            for (int i = 0; i < 4; ++i) {
                const CGPoint q = p(f[i]), r = p(f[(i + 1) % 4]);
                gl.vVertex(q.x, q.y, q.z);
                gl.vVertex(r.x, r.y, r.z);
            }
            gl.vEnd();
        }
        gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl.vPopMatrix();
    }
}

// How the boxes go to OpenGL: call by call, through a batch, or through a
// batch that holds state.
enum class EBoxes { Direct, Batched, Held };

// The picture of the boxes compiled into a display list and drawn from it.
std::vector<unsigned char> aBoxPixels(EBoxes nWay)
{
    vSquareOrthoView();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    // Culled as the program culls, so that a face turned the other way shows.
    glEnable(GL_CULL_FACE);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GLuint nList = glGenLists(1);
    glNewList(nList, GL_COMPILE);
    {
        // Left empty for the direct way, where vDrawBoxes then speaks to OpenGL itself. The block
        // must close before glEndList, because the batch sends its last run when it goes and that
        // run belongs in the list.
        std::optional<CRGLBatch> batch;
        if (nWay != EBoxes::Direct)
            batch.emplace(nWay == EBoxes::Held);
        vDrawBoxes();
    }
    glEndList();
    // GL_COMPILE only stored the calls; this is where the boxes are drawn.
    glCallList(nList);
    glDeleteLists(nList, 1);
    glFinish();
    std::vector<unsigned char> a(32 * 32 * 4);
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, a.data());
    return a;
}

// The selection buffer of a pick at one pixel.
std::vector<GLuint> aPickAt(int x, int y, EBoxes nWay)
{
    std::vector<GLuint> aBuffer(256, 0);
    // OpenGL wants the buffer before selection mode is entered.
    glSelectBuffer(GLsizei(aBuffer.size()), aBuffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top of the name stack and is an error on an empty one, so a first
    // name is needed.
    glPushName(0);
    GLint aViewport[4] = {0, 0, 32, 32};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The pick matrix must come before the projection it narrows to the one pixel around x, y.
    gluPickMatrix(x, y, 1, 1, aViewport);
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    {
        std::optional<CRGLBatch> batch;
        if (nWay != EBoxes::Direct)
            batch.emplace(nWay == EBoxes::Held);
        vDrawBoxes();
    }
    // Leaving selection mode gives the number of hits, so the batch has to be gone by now or its
    // last faces would be missing.
    const int nHits = glRenderMode(GL_RENDER);
    // Without a hit the result is the single entry 0. With hits all 256 entries stay, and those
    // not written are still 0, so two results can be compared whole.
    aBuffer.resize(nHits > 0 ? 256 : 0);
    aBuffer.insert(aBuffer.begin(), GLuint(nHits));
    return aBuffer;
}
} // namespace

// Batched, and batched with the state held, the same display list draws the
// same pixels and a pick at any pixel finds the same names at the same depths.
TEST(FaceDraw, ABatchDrawsTheSamePixelsAndPicksTheSameNames)
{
    // Gives the current OpenGL context, which all the gl calls below need, for the whole test.
    CGLOffscreen context;
    ASSERT_TRUE(context.bReady());
    const std::vector<unsigned char> aDirect = aBoxPixels(EBoxes::Direct);
    for (EBoxes nWay : {EBoxes::Batched, EBoxes::Held}) {
        const std::vector<unsigned char> aBatched = aBoxPixels(nWay);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        int nDiffering = 0;
        for (size_t i = 0; i < aDirect.size(); i += 4)
            nDiffering += std::memcmp(&aDirect[i], &aBatched[i], 4) != 0;
        EXPECT_EQ(nDiffering, 0) << (nWay == EBoxes::Held ? "held" : "batched");
    }
    int nInked = 0;
    for (size_t i = 0; i < aDirect.size(); i += 4)
        nInked += aDirect[i] != 255 || aDirect[i + 1] != 255 || aDirect[i + 2] != 255;
    // Two empty pictures would match as well, so more than 200 of the 1024 pixels must differ from
    // the white background.
    EXPECT_GT(nInked, 200) << "the boxes are in the picture";
    std::set<GLuint> aNamesHit;
    // Every third pixel from 1 to 31, so 11 by 11 picks for each of the three ways.
    for (int y = 1; y < 32; y += 3)
        for (int x = 1; x < 32; x += 3) {
            const std::vector<GLuint> aHits = aPickAt(x, y, EBoxes::Direct);
            EXPECT_EQ(aPickAt(x, y, EBoxes::Batched), aHits) << x << ", " << y;
            EXPECT_EQ(aPickAt(x, y, EBoxes::Held), aHits) << "held " << x << ", " << y;
            // Entry 0 is the number of hits. Each record after it holds its number of names, the
            // nearest and the farthest depth, then the names, so the first name is at i + 3 and
            // the next record 3 plus the number of names further on.
            for (GLuint n = 0, i = 1; n < (aHits.empty() ? 0 : aHits[0]); ++n) {
                aNamesHit.insert(aHits[i + 3]);
                i += 3 + aHits[i];
            }
        }
    // Each box was hit at least once, so the equal picks did not come from looking past the boxes.
    EXPECT_EQ(aNamesHit, (std::set<GLuint>{1, 2, 3}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
