/*
 * Runs 3D drawing objects against sinks that stand in for the GL calls and compares what arrives
 * there. One sink turns translations and rotations into short texts, so a placement can be checked
 * as a list of strings. The fixture records a whole draw into a recorder, whose log gives the
 * order of state changes and whose primitives give positions in the model. Drawing depends on a
 * document forced in for the test, and a sink receives calls only while its scope object lives.
 * The recorder is replaced at the start of a draw, so results must be read before the next one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "platform/gl/GLCalls.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"

namespace
{
// Keeps the transform calls as text.
class CRecordingSink : public CGLSink
{
public:
    void vTranslate(double x, double y, double z) override { vAdd("T", x, y, z, 0.0); }
    // The axis is named by its first non-zero component, x before y, and the sign of that
    // component is dropped. The expected angles therefore hold only for axes pointing in the
    // positive direction.
    void vRotate(double a, double x, double y, double /*z*/) override { vAdd(x != 0.0 ? "Rx" : y != 0.0 ? "Ry" : "Rz", a, 0, 0, 0); }
    std::vector<std::string> aCalls;

private:
    void vAdd(const char* pszName, double a, double b, double c, double)
    {
        char sz[96];
        // Adding 0.0 turns a negative zero into a plain zero, so a shift of -0.0 prints as "0.0"
        // and matches the expected text.
        if (pszName[0] == 'T')
            std::snprintf(sz, sizeof(sz), "T %.1f %.1f %.1f", a + 0.0, b + 0.0, c + 0.0);
        else
            std::snprintf(sz, sizeof(sz), "%s %.1f", pszName, a + 0.0);
        aCalls.push_back(sz);
    }
};
} // namespace

TEST(Object3DPlacement, TransformIntoTheProfileFrame)
{
    struct Case
    {
        const char* pszName;
        CGPoint ptStart, ptEnd;
        short nRefVert;
        // The calls come in the order start point, plan angle, slope, shift of the profile. The
        // level object with reference 0 drops by half its default height of 100, hence -50. The
        // rise of 1000 over 1000 gives 45 degrees. The upright cases get no shift although their
        // reference is 0 too, and 0.3 sideways over a fall of 2500 still counts as upright, with a
        // full 90.
        std::vector<std::string> aExpected;
    } aCases[] = {
        {"level, hanging below its line", CGPoint(0, 0, 0), CGPoint(1000, 0, 0), 0,
         {"T 0.0 0.0 0.0", "Rz 0.0", "T 0.0 0.0 -50.0"}},
        {"rising at 45 degrees", CGPoint(0, 0, 0), CGPoint(0, 1000, 1000), 1,
         {"T 0.0 0.0 0.0", "Rz 90.0", "Ry -45.0", "T 0.0 0.0 0.0"}},
        {"upright, standing up", CGPoint(10, 20, 0), CGPoint(10, 20, 2500), 0,
         {"T 10.0 20.0 0.0", "Rz 90.0", "Ry -90.0", "T 0.0 0.0 0.0"}},
        {"upright, end below the start falls", CGPoint(10, 20, 2500), CGPoint(10, 20, 0), 0,
         {"T 10.0 20.0 2500.0", "Rz 90.0", "Ry 90.0", "T 0.0 0.0 0.0"}},
        {"upright, end 0.3 beside and below", CGPoint(0, 0, 2500), CGPoint(0.3, 0, 0), 0,
         {"T 0.0 0.0 2500.0", "Rz 90.0", "Ry 90.0", "T 0.0 0.0 0.0"}},
    };
    for (const Case& c : aCases)
    {
        CR3DDrawingObject obj;
        obj.m_StartPnt = c.ptStart;
        obj.m_EndPnt = c.ptEnd;
        obj.m_nRefVert = c.nRefVert;
        CRecordingSink sink;
        {
            // The inner block ends the scope before the comparison, so nothing done afterwards can
            // add to the recorded calls.
            CGLSinkScope scope(&sink);
            obj.vApplyGLTransform();
        }
        EXPECT_EQ(sink.aCalls, c.aExpected) << c.pszName;
    }
}

namespace
{
// Draws the object into a recording with a document to draw for.
class Draw3DObjectGL : public ::testing::Test
{
protected:
    void SetUp() override { vSetForcedDoc(&doc); }
    // The document is a member of the fixture, so the pointer to it has to be withdrawn before the
    // fixture goes.
    void TearDown() override { vSetForcedDoc(nullptr); }

    // Returns the fixture's own recorder, not a copy. Assigning a fresh recorder first keeps calls
    // of an earlier draw out of the log when a test draws in a loop.
    CGLRecorder& Draw(CR3DDrawingObject& obj, bool bSelectionPass = false)
    {
        CRRenderer renderer;
        renderer.m_bHighlight = bSelectionPass;
        gl = CGLRecorder();
        CGLSinkScope scope(&gl);
        obj.vDrawGL(&renderer, 0);
        return gl;
    }

    // Where the far end cap of the filled pass lies in the model.
    CGPoint FarCapCentre() const
    {
        // Side faces are polygons and edges are lines, so skipping both leaves the caps. In the
        // object's own frame the axis starts at x 0, so a local x above 0 picks the far cap, whose
        // world points are averaged. Without such a point the result is NAN, which fails any
        // EXPECT_NEAR instead of passing by chance.
        CGPoint c;
        int n = 0;
        for (const CGLPrimitive& prim : gl.aPrims)
            if (prim.nMode != GL_POLYGON && prim.nMode != GL_LINES)
                for (size_t i = 0; i < prim.aLocal.size(); ++i)
                    if (prim.aLocal[i].x > 0.0)
                    {
                        c += prim.aWorld[i];
                        ++n;
                    }
        return n > 0 ? c * (1.0 / n) : CGPoint(NAN, NAN, NAN);
    }

    CKapDoc doc;
    CGLRecorder gl;
};

std::string strColor(COLORREF cr, double dAlpha)
{
    char sz[64];
    std::snprintf(sz, sizeof(sz), "Color %d %d %d %g", GetRValue(cr), GetGValue(cr), GetBValue(cr), dAlpha);
    return sz;
}
} // namespace

TEST_F(Draw3DObjectGL, SolidReachesTheEndPointForEveryProfileAndLie)
{
    struct Case
    {
        const char* pszName;
        short nProfile;
        CGPoint ptStart, ptEnd;
        int nSideQuads;
    } aCases[] = {
        {"level rectangle", 0, CGPoint(0, 0, 0), CGPoint(1000, 0, 0), 4},
        {"sloped rectangle", 0, CGPoint(0, 0, 0), CGPoint(0, 1000, 1000), 4},
        {"upright rectangle standing up", 0, CGPoint(10, 20, 0), CGPoint(10, 20, 2500), 4},
        {"upright rectangle falling", 0, CGPoint(10, 20, 2500), CGPoint(10, 20, 0), 4},
        {"nearly upright, end 0.3 beside and below", 0, CGPoint(0, 0, 2500), CGPoint(0.3, 0, 0), 4},
        {"level circle", 1, CGPoint(0, 0, 500), CGPoint(-800, 600, 500), 20},
        {"upright circle falling", 1, CGPoint(5, 5, 3000), CGPoint(5, 5, 1000), 20},
    };
    for (const Case& c : aCases)
    {
        CR3DDrawingObject obj;
        obj.m_StartPnt = c.ptStart;
        obj.m_EndPnt = c.ptEnd;
        obj.m_nProfile = c.nProfile;
        // Reference 1 in both directions puts the axis through the middle of the profile, so the
        // cap's centre can be compared with the end point itself. With vertical reference 0 a
        // level object would lie 50 lower.
        obj.m_nRefHoriz = 1;
        obj.m_nRefVert = 1;
        Draw(obj);
        // Filled and outlined: the side faces once as polygons.
        EXPECT_EQ(gl.nCount(GL_POLYGON), c.nSideQuads) << c.pszName;
        EXPECT_GT(gl.nCount(GL_LINES), c.nSideQuads) << c.pszName;
        const CGPoint ptFar = FarCapCentre();
        // The tolerance of 0.5 covers the nearly upright case: it is drawn exactly upright, so its
        // cap ends at x 0 while the end point has x 0.3.
        EXPECT_NEAR(ptFar.x, c.ptEnd.x, 0.5) << c.pszName;
        EXPECT_NEAR(ptFar.y, c.ptEnd.y, 0.5) << c.pszName;
        EXPECT_NEAR(ptFar.z, c.ptEnd.z, 0.5) << c.pszName;
    }
}

TEST_F(Draw3DObjectGL, StateIsSavedAndRestoredAroundTheSolid)
{
    CR3DDrawingObject obj;
    obj.m_StartPnt = CGPoint(0, 0, 0);
    obj.m_EndPnt = CGPoint(1000, 0, 0);
    const COLORREF crOutline = crGetOutlineColor();
    Draw(obj);
    ASSERT_GE(gl.aLog.size(), 6u);
    const std::vector<std::string> aHead(gl.aLog.begin(), gl.aLog.begin() + 4);
    // The default transparency of 80 percent leaves an opacity of 0.2 for the faces.
    const std::vector<std::string> aExpectedHead = {"Push", "Disable " + std::to_string(GL_LIGHTING),
                                                    "Disable " + std::to_string(GL_TEXTURE_2D),
                                                    strColor(RGB(128, 128, 128), 0.2)};
    EXPECT_EQ(aHead, aExpectedHead);
    const std::vector<std::string> aTail(gl.aLog.end() - 3, gl.aLog.end());
    // The states come back in the reverse order of the head, inside the same push and pop.
    const std::vector<std::string> aExpectedTail = {"Enable " + std::to_string(GL_TEXTURE_2D),
                                                    "Enable " + std::to_string(GL_LIGHTING), "Pop"};
    EXPECT_EQ(aTail, aExpectedTail);
    // The edges take the face colour; the outline colour comes back after.
    EXPECT_TRUE(gl.bLogged(strColor(RGB(128, 128, 128), 1.0)));
    EXPECT_EQ(crGetOutlineColor(), crOutline);
    EXPECT_EQ(dGetEndFaceLift(), 0.0);
}

TEST_F(Draw3DObjectGL, SelectionPassUsesTheHighlightColour)
{
    CR3DDrawingObject obj;
    obj.m_StartPnt = CGPoint(0, 0, 0);
    obj.m_EndPnt = CGPoint(1000, 0, 0);
    obj.m_crColor3D = RGB(0, 0, 200);
    obj.m_nTransparency = 0;
    doc.m_crHighlight3D = RGB(250, 10, 10);
    CKapApp app;
    struct Case
    {
        const char* pszName;
        bool bSelectionPass;
        int nMode;
        std::string strFace;
    } aCases[] = {
        {"model pass", false, 0, strColor(RGB(0, 0, 200), 1.0)},
        {"selection pass", true, 0, strColor(RGB(250, 10, 10), 0.3)},
        {"selection pass, isolated", true, 1, strColor(RGB(250, 10, 10), 0.3)},
        {"selection pass in truss mode", true, 2, strColor(RGB(0, 0, 200), 1.0)},
    };
    for (const Case& c : aCases)
    {
        app.m_n3DSelectionMode = c.nMode;
        Draw(obj, c.bSelectionPass);
        ASSERT_GE(gl.aLog.size(), 4u) << c.pszName;
        // Entry 3 is the face colour, because the push and the two disables take entries 0 to 2.
        EXPECT_EQ(gl.aLog[3], c.strFace) << c.pszName;
        ASSERT_FALSE(gl.aPrims.empty()) << c.pszName;
        const std::array<double, 4>& aFace = gl.aPrims.front().aColor;
        // The expected opacity is read from the last character of the text: "1" for an opaque
        // face, while "0.3" ends in 3.
        EXPECT_NEAR(aFace[3], c.strFace.back() == '1' ? 1.0 : 0.3, 1e-12) << c.pszName;
    }
}

TEST_F(Draw3DObjectGL, NothingWithoutADocument)
{
    // Takes back the document that SetUp forced in. Drawing must then stop before its first state
    // change, so not even a push is logged.
    vSetForcedDoc(nullptr);
    CR3DDrawingObject obj;
    obj.m_EndPnt = CGPoint(1000, 0, 0);
    Draw(obj);
    EXPECT_TRUE(gl.aLog.empty());
    EXPECT_TRUE(gl.aPrims.empty());
}
