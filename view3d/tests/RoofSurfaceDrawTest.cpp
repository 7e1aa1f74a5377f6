// Roof surfaces in 3D: the surface's own plane, the clean-up of its outline,
// its look by display style, its scene record, and the faces the 3D view
// keeps for picking and the export's "Poly" lines.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "view3d/OpenGLView.h"
#include "view3d/RChordFaces.h"
#include "view3d/RColorTable.h"
#include "view3d/RFaceDraw.h"
#include "view3d/R3DView.h"
#include "view3d/RRenderer.h"
#include "view3d/RRoofSurfaceDraw.h"
#include "view3d/RSceneExport.h"
#include "view3d/tests/GLRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kv_roofsurfacedrawtest {

// Points given with two numbers serve the plan-only tests, those with three the tests in space.
// The list order is kept, since the outline tests check results by index.
CGPointArray Points(std::initializer_list<CGPoint> a)
{
    CGPointArray r;
    for (const CGPoint& p : a)
        r.Add(p);
    return r;
}

// What an export wrote, as text.
class CExportCapture
{
public:
    explicit CExportCapture(CRRenderer* pRenderer) : m_ar(&m_file, CArchive::store) { vSceneSetArchive(&m_ar, pRenderer); }
    // The scene archive is shared state that outlives this object, so it is cleared here, before
    // m_ar and m_file are destroyed and while the registered address is still good.
    ~CExportCapture() { vSceneClearArchive(); }
    std::string strText()
    {
        // The archive buffers what it is given. Without the flush the file's length would leave
        // out the latest text.
        m_ar.Flush();
        const UINT n = (UINT)m_file.GetLength();
        std::string s(n, '\0');
        // After writing, the file position stands at the end, where a read would return nothing.
        // Reading all n bytes leaves it at the end again, so text written later is appended.
        m_file.Seek(0, CFile::begin);
        m_file.Read(s.data(), n);
        return s;
    }

private:
    // The file must be declared before the archive. Members are built in this order and destroyed
    // in reverse, so the archive has its file for its whole life.
    CMemFile m_file;
    CArchive m_ar;
};

TEST(SurfaceOutline, SlitsSplitIntoRingsAndSpikesGo)
{
    // An outer square reaching its square hole along a slit from (0, 0).
    const CGPointArray aSlit = Points({{0, 0}, {100, 100}, {200, 200}, {300, 200}, {300, 300}, {200, 300},
                                       {200, 200}, {100, 100}, {0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    // The start values are no valid index, so the checks below can pass only on values the search
    // has set.
    INT_PTR s = -1, t = -1;
    ASSERT_TRUE(bFindDoubledEdge(aSlit, s, t));
    EXPECT_EQ(s, 0);
    // The way in runs over points 0, 1, 2 and the way back over 6, 7, 8, the same places in
    // reverse. So s is where the first run begins and t where the second one does.
    EXPECT_EQ(t, 6);
    CGCArray<CGPointArray> aPieces, aTextures;
    vSplitSurfacePolygon(aSlit, aSlit, aPieces, aTextures);
    // The slit's middle point (100, 100) ends up in neither ring, and (0, 0) and (200, 200) once
    // each. Twelve points less those four leave two rings of four, the outer square first and the
    // hole second.
    ASSERT_EQ(aPieces.GetSize(), 2);
    EXPECT_EQ(aPieces.GetAt(0)->GetSize(), 4);
    EXPECT_EQ(aPieces.GetAt(1)->GetSize(), 4);
    EXPECT_TRUE(aPieces.GetAt(1)->GetAt(0).bNear2D(CGPoint(200, 200)));
    EXPECT_EQ(aTextures.GetAt(1)->GetSize(), 4);

    const CGPointArray aSquare = Points({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    // A plain ring passes along each of its edges once, so there is nothing to split.
    EXPECT_FALSE(bFindDoubledEdge(aSquare, s, t));

    // A point on the edge between its neighbours adds nothing; its texture
    // point goes with it.
    CGPointArray aDrawn = Points({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    // The x values 1 to 5 number the texture points, which shows afterwards exactly which one was
    // taken out.
    CGPointArray aTexture = Points({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    vRemoveSpikes(aDrawn, aTexture);
    ASSERT_EQ(aDrawn.GetSize(), 4);
    ASSERT_EQ(aTexture.GetSize(), 4);
    for (INT_PTR i = 0; i < aDrawn.GetSize(); ++i)
        EXPECT_FALSE(aDrawn.GetAt(i).bNear2D(CGPoint(500, 0)));
    // The dropped corner (500, 0) had index 1. With texture point 2 gone as well, point 3 moves up
    // to index 1; any other value means the two lists have run out of step.
    EXPECT_EQ(aTexture.GetAt(1).x, 3.0);
}

// Gives each test a document with one roof plane that carries one sloping surface. The tests
// change the surface's switches freely, as SetUp builds a new one each time, but the application
// object and the forced document are shared and must be put back.
class RoofSurface3D : public ::testing::Test
{
protected:
    CKapDoc m_doc;
    CRShowMode m_show;
    CRRoofSurface* m_pSurface = nullptr;
    // Holds the application's selection mode from before the test, because that object outlives
    // the fixture.
    int m_nSelectionMode = 0;

    void SetUp() override
    {
        // The document has to be in force before the plane and the surface are built, and it stays
        // so while the tests draw.
        vSetForcedDoc(&m_doc);
        m_nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
        pGetKapApp()->m_n3DSelectionMode = 0;
        // Rising at 45 degrees from the eaves along y at x 0.
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {0, 4000}, {-3000, 4000}, {-3000, 0}}, 1);
        auto* p = new CRRoofSurface(pPlane, &m_doc);
        // The surface is handed to its plane here. The fixture keeps a plain pointer to it and
        // does not delete it.
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = CGPoint(0, 0, 0);
        p->m_Base2Pnt = CGPoint(0, 4000, 0);
        p->m_dHeightBase1 = p->m_dHeightBase2 = 2500.0;
        p->m_nBase1 = 0;
        p->m_nBase2 = 1;
        // The angle must agree with the corners below: over a run of 3000 at 45 degrees the height
        // rises by 3000, from 2500 to 5500.
        p->m_dPlaneAngle = 45.0;
        for (const CGPoint& pt : {CGPoint(0, 0, 2500), CGPoint(0, 4000, 2500), CGPoint(-3000, 4000, 5500),
                                  CGPoint(-3000, 0, 5500)})
            p->pGetPolygon().Add(pt);
        m_pSurface = p;
        m_show.vSetFlag(7, 1);
        m_show.vSetFlag(23, 1);
        // This 10 is the distance the drawing tests find between the corners and the drawn lines:
        // 2500 becomes 2510 for a roof and 2490 for a ceiling.
        m_doc.pGetCommon()->vSetReal(29, 10.0);
        m_doc.pGetCommon()->vSetText(7, "roof01.bmp");
    }
    void TearDown() override
    {
        // A test may have put the surface into the selection. It is emptied while both the surface
        // and the document still exist.
        m_doc.pGetSelection()->RemoveAll();
        pGetKapApp()->m_n3DSelectionMode = m_nSelectionMode;
        // The document is a member of the fixture and is destroyed after TearDown, so the global
        // pointer to it has to go first.
        vSetForcedDoc(nullptr);
    }
};

TEST_F(RoofSurface3D, ThePlanePointLiesFlatInTheSurfacesOwnPlane)
{
    // Turned so the base line runs along +x, the far corner ends at height
    // of the base, its distance up the slope as y.
    const CGPoint q = m_pSurface->GetPlanePnt(CGPoint(-3000, 4000, 5500));
    EXPECT_NEAR(q.x, 4000.0, 1e-6);
    // The corner lies 3000 out and 3000 up from the eaves, so its distance up the slope is the
    // root of 3000² + 3000², about 4242.64.
    EXPECT_NEAR(q.y, 3000.0 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(q.z, 2500.0, 1e-6);
    CRExtent extent;
    static_cast<CRRoofPlane*>(m_doc.pGetRoofPlaneAr()->GetAt(0))->vUpdateExtents(extent);
    // The extents follow the surface's own corners, without the lift of 10 that the drawing adds.
    EXPECT_EQ(extent.m_zMax.GetValue(), 5500.0);
    EXPECT_EQ(extent.m_xMin.GetValue(), -3000.0);
}

TEST_F(RoofSurface3D, LookByStyleAndSwitches)
{
    // One row is one combination of surface switches and display style, followed by the three
    // answers expected for it: transparency in percent, filled or not, and colour.
    struct Case
    {
        const char* name;
        bool bTextured, bColourFill, bOwnTransparency;
        int nStyle;
        short nTransparency;
        bool bFilled;
        COLORREF crColour;
    } aCases[] = {
        {"lines", false, false, false, nSurfaceLines, 0, false, crGetShadedColor(3, false, -1)},
        {"solid untextured", true, false, false, nSurfaceSolid, 0, false, RGB(255, 255, 255)},
        {"transparent roof", true, false, false, nSurfaceTransparent, 40, true, RGB(0, 0, 255)},
        {"own colour", false, true, true, nSurfaceSolid, 0, true, RGB(1, 2, 3)},
        {"own transparency", false, true, true, nSurfaceTransparent, 25, true, RGB(1, 2, 3)},
    };
    // This 40 is what the transparent style returns for a surface without its own transparency. A
    // surface with its own returns 25 instead.
    m_doc.pGetCommon()->vSetInt(271, 40);
    m_doc.pGetCommon()->vSetInt(272, 1);
    for (const Case& c : aCases) {
        m_pSurface->m_bTextured = c.bTextured;
        m_pSurface->m_bColourFill = c.bColourFill;
        m_pSurface->m_crColour = RGB(1, 2, 3);
        m_pSurface->m_bOwnTransparency = c.bOwnTransparency;
        // Set for every row, also where it must have no effect: the rows expecting 0 or 40 show
        // that it counts only with its switch on and in the transparent style.
        m_pSurface->m_nTransparency = 25;
        // The answer is passed on to the colour query, because the colour depends on it: the
        // textured surface is unfilled and white in solid style, but filled and blue in
        // transparent style.
        const bool bFilled = bSurfaceFilled(c.nStyle, &m_doc, m_pSurface);
        EXPECT_EQ(bFilled, c.bFilled) << c.name;
        EXPECT_EQ(nGetSurfaceTransparency(c.nStyle, m_pSurface), c.nTransparency) << c.name;
        EXPECT_EQ(crGetSurfaceColor(c.nStyle, &m_doc, m_pSurface, bFilled), c.crColour) << c.name;
    }
}

TEST_F(RoofSurface3D, AnUnswitchedSurfaceIsItsOutlineLiftedAboveTheModel)
{
    // With both the texture and the colour fill switched off there is nothing to fill with, so
    // even the solid style leaves just the outline.
    m_pSurface->m_bTextured = false;
    m_pSurface->m_bColourFill = false;
    CRRenderer renderer(nullptr, &m_show);
    CGLRecorder recorder;
    CGLSinkScope scope(&recorder);
    CRRenderer::vDrawRoofPlane(m_pSurface, &renderer, nSurfaceSolid, 0);
    // Still named for picking, drawn as lines only.
    ASSERT_EQ(recorder.aNames.size(), 1u);
    EXPECT_EQ(recorder.aNames[0], nGLNameOf(m_pSurface));
    // The sum covers polygons drawn directly and the three kinds of primitive the GLU tessellator
    // can choose, so a fill would be noticed whichever way it was drawn.
    EXPECT_EQ(recorder.nCount(GL_POLYGON) + recorder.nCount(GL_TRIANGLES) + recorder.nCount(GL_TRIANGLE_FAN) +
                  recorder.nCount(GL_TRIANGLE_STRIP),
              0);
    ASSERT_EQ(recorder.nCount(GL_LINES), 1);
    // Both lower corners must be at 2500 + 10 and both upper ones at 5500 + 10. The check uses
    // world coordinates, so it holds whether the lift is in the points or in the matrix.
    for (const CGLPrimitive& prim : recorder.aPrims)
        for (const CGPoint& p : prim.aWorld)
            EXPECT_TRUE(p.z == 2510.0 || p.z == 5510.0) << p.z;
    // Its state is put back.
    EXPECT_TRUE(recorder.bLogged("Enable " + std::to_string(GL_CULL_FACE)));

    // A ceiling goes the lift below; the line style takes no name.
    m_pSurface->m_nSurfaceKind = CRRoofSurface::KIND_CEILING;
    m_show.vSetFlag(51, 1);
    CGLRecorder ceiling;
    // A second recorder takes over while the first scope is still open, so the name and the lines
    // recorded for the roof do not mix with the ceiling's.
    CGLSinkScope ceilingScope(&ceiling);
    CRRenderer::vDrawRoofPlane(m_pSurface, &renderer, nSurfaceLines, 0);
    EXPECT_TRUE(ceiling.aNames.empty());
    ASSERT_FALSE(ceiling.aPrims.empty());
    // For a ceiling the lift is taken away instead of added: 2500 - 10 = 2490.
    EXPECT_EQ(ceiling.aPrims[0].aWorld[0].z, 2490.0);
}

TEST_F(RoofSurface3D, ASelectedFilledSurfaceShowsTheSelectionColourAndWritesItsRecord)
{
    m_pSurface->m_bColourFill = true;
    // Pure green has no red in it, so the colour drawn tells at once whether the selection or the
    // surface itself decided it.
    m_pSurface->m_crColour = RGB(0, 255, 0);
    m_doc.pGetSelection()->Add(m_pSurface);
    CRRenderer renderer(nullptr, &m_show);
    {
        // Each pass gets a recorder of its own in its own block, so front() is the first primitive
        // of that pass.
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        CRRenderer::vDrawRoofPlane(m_pSurface, &renderer, nSurfaceSolid, 0);
        ASSERT_FALSE(recorder.aPrims.empty());
        // The fill is drawn before any lines, which makes the first primitive the one whose colour
        // matters here.
        const CGLPrimitive& fill = recorder.aPrims.front();
        EXPECT_NEAR(fill.aColor[0], 1.0, 1e-9);
        EXPECT_NEAR(fill.aColor[1], 0.0, 1e-9);
        EXPECT_NEAR(fill.aColor[3], 0.3, 1e-9);
    }
    // In "Truss" selection mode it keeps its own colour.
    pGetKapApp()->m_n3DSelectionMode = 2;
    {
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        CRRenderer::vDrawRoofPlane(m_pSurface, &renderer, nSurfaceSolid, 0);
        ASSERT_FALSE(recorder.aPrims.empty());
        EXPECT_NEAR(recorder.aPrims.front().aColor[1], 1.0, 1e-9);
        // Transparency is a percentage and alpha is opacity, so 25 percent, for instance, would
        // have to give 0.75.
        EXPECT_NEAR(recorder.aPrims.front().aColor[3], 1.0 - nGetSurfaceTransparency(nSurfaceSelected, m_pSurface) / 100.0,
                    1e-9);
    }

    // The scene version decides the layout of the record: 104 puts a "Layer" line before "Poly",
    // 103 does not. In the text the wall plate height stays at 2500.00, while the corners carry
    // the lift and read 2510.00 and 5510.00.
    struct Case
    {
        int nVersion;
        const char* pszExpected;
    } aCases[] = {
        {103, "$Plane\nOverhang 0.00\nWallPlateHeight 2500.00\nPoly 0,0,0.00, 0.00, 2510.00,0.00, 4000.00, "
              "2510.00,-3000.00, 4000.00, 5510.00,-3000.00, 0.00, 5510.00\n\n"},
        {104, "$Plane\nOverhang 0.00\nWallPlateHeight 2500.00\nLayer 0\nPoly 0,0,"},
    };
    for (const Case& c : aCases) {
        renderer.m_nSceneVersion = c.nVersion;
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        // Built anew for each version, so every record starts in an empty file, and the scene
        // archive is released at the end of each round.
        CExportCapture capture(&renderer);
        CRRenderer::vDrawRoofPlane(m_pSurface, &renderer, nSurfaceSolid, 2);
        const std::string str = capture.strText();
        // Only as much text as the row gives is compared. For 104 that is the start of the record,
        // up to the beginning of its "Poly" line.
        EXPECT_EQ(str.substr(0, std::string(c.pszExpected).size()), c.pszExpected) << c.nVersion;
    }
}

TEST(ChordFaces, FacesAreKeptAsModelTrianglesPerMember)
{
    CRChordFaceMap map;
    CGLRecorder recorder;
    CGLSinkScope scope(&recorder);
    // The members are made-up addresses. They serve as keys that are compared and returned, so
    // nothing on this path may follow them.
    auto* pA = reinterpret_cast<CRChord*>(0x10);
    auto* pB = reinterpret_cast<CRChord*>(0x20);
    const CGPointArray aQuad = Points({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    vChordFacesRecord(&map);
    vChordFacesSetKey(pA);
    // The faces are stored as the matrix places them: x from 0 to 100 becomes 1000 to 1100.
    recorder.vTranslate(1000, 0, 0);
    vSolidAddFace(&aQuad);
    vChordFacesSetKey(pB);
    // Translations add up, so from here on the quad lies at x 1000 and y 500.
    recorder.vTranslate(0, 500, 0);
    vSolidAddFace(&aQuad);
    // The same member again, in a later pass.
    vChordFacesSetKey(pA);
    // The quad is now recorded for the first member at y 500 too, exactly where the second
    // member's face lies. Its earlier faces at y 0 must be kept.
    vSolidAddFace(&aQuad);
    // Recording is switched off before the map goes out of use, as the recorder holds its address.
    vChordFacesRecord(nullptr);
    CRFaceList* pFaces = nullptr;
    ASSERT_TRUE(map.Lookup(pA, pFaces));
    // Two passes with one quad each, and each quad is stored as two triangles: the first two at y
    // 0, the last two at y 500.
    ASSERT_EQ(pFaces->GetSize(), 4);
    for (INT_PTR i = 0; i < 2; ++i)
        for (INT_PTR k = 0; k < 3; ++k) {
            EXPECT_GE(pFaces->GetAt(i)->GetAt(k).x, 1000.0);
            EXPECT_EQ(pFaces->GetAt(i)->GetAt(k).y, 0.0);
        }
    EXPECT_EQ(pFaces->GetAt(3)->GetAt(0).y, 500.0);

    // A ray down through both: the hit nearer in plan to the origin wins.
    CGPoint ptOrigin(1050, -100, 50);
    EXPECT_EQ(pPickChordByRay(map, ptOrigin, CGPoint(0, 1, 0)), pA);
    // Looking the other way, all the faces lie behind the origin, and a hit behind it does not
    // count.
    EXPECT_EQ(pPickChordByRay(map, ptOrigin, CGPoint(0, -1, 0)), nullptr);
    // From y 1000 looking back, the first faces met are at y 500, where both members have one at
    // the same distance. The check fixes how that tie comes out.
    EXPECT_EQ(pPickChordByRay(map, CGPoint(1050, 1000, 50), CGPoint(0, -1, 0)), pA);

    // The vertex inside a box around (1100, 500, 100) nearest its front.
    const CRPickPlane aPlanes[5] = {{{0, 400, 0}, {0, 1, 0}},
                                    {{1050, 0, 0}, {1, 0, 0}},
                                    {{1150, 0, 0}, {-1, 0, 0}},
                                    {{0, 0, 50}, {0, 0, 1}},
                                    {{0, 0, 150}, {0, 0, -1}}};
    CGPoint ptNearest;
    ASSERT_TRUE(bNearestVertexInFrustum(map, aPlanes, ptNearest));
    EXPECT_EQ(ptNearest.x, 1100.0);
    EXPECT_EQ(ptNearest.y, 500.0);
    EXPECT_EQ(ptNearest.z, 100.0);

    vResetChordFaces(&map);
    EXPECT_EQ(map.GetCount(), 0);
    // An empty map has no vertex to offer, and the search says so by returning false.
    EXPECT_FALSE(bNearestVertexInFrustum(map, aPlanes, ptNearest));
}

TEST(SceneExport, PolyLinesAreInModelCoordinatesAndOnlyForPolygons)
{
    CRRenderer renderer;
    CGLRecorder recorder;
    CGLSinkScope scope(&recorder);
    // The model pass's inverse undoes what the camera pushed.
    const double adInverse[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -10, 0, 0, 1};
    // The matrix is stored column by column, so its -10 is a shift along x. Together with the
    // translation by +10 it gives the identity, and the exported points equal those of the face.
    vSetSceneTransform(adInverse);
    recorder.vTranslate(10, 0, 0);
    CExportCapture capture(&renderer);
    // The second point tests rounding to zero: -0.0004 must be written as 0.00, without a minus
    // sign. The third shows the two decimals, 1.23456 becoming 1.23.
    const CGPointArray aFace = Points({{0, 0, 0}, {1, -0.0004, 0}, {1.23456, 1, 2}});
    vSceneDrawPolygon(aFace, nFaceModeFilled, 0.0, true);
    // An outline pass must add no line; otherwise a face drawn filled and outlined would be in the
    // export twice.
    vSceneDrawPolygon(aFace, nFaceModeOutline, 0.0, true);
    const unsigned short nPrevious = nSetScenePrecision(5);
    vSceneWritePolygon(Points({{1.23456, 0, 0}}));
    // The setter returns the value it replaces. This call therefore checks the 5 and also puts the
    // earlier precision back, so it must stay even if the check is not wanted.
    EXPECT_EQ(nSetScenePrecision(nPrevious), 5);
    vSceneWriteJoist(true);
    EXPECT_EQ(capture.strText(), "Poly 0,0,0.00, 0.00, 0.00,1.00, 0.00, 0.00,1.23, 1.00, 2.00\n"
                                 "Poly 0,0,1.23456, 0.00000, 0.00000\n"
                                 "$Lumaris\nType 531\n");
    // Nothing reached GL while exporting.
    EXPECT_TRUE(recorder.aPrims.empty());
    const double adIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The scene transform outlives the test. Left as it was, it would shift by -10 whatever a
    // later test exports.
    vSetSceneTransform(adIdentity);
}

} // namespace kv_roofsurfacedrawtest

namespace kv_roofsurfacedrawtest {

TEST(FaceDrawMore, BoxFramesStretchOnePictureAndSnapEdgesFollowTheSwitch)
{
    CGLRecorder recorder;
    CGLSinkScope scope(&recorder);
    CRBoxTextureFrame frame;
    frame.m_ptMin = CGPoint(0, 0, 0);
    frame.m_ptMax = CGPoint(200, 100, 0);
    double u = -1, v = -1;
    ASSERT_TRUE(vBoxUV(CGPoint(100, 25, 7), frame, u, v));
    // The point's share of the box: 100 of 200 across and 25 of 100 up. Its z of 7 plays no part.
    EXPECT_EQ(u, 0.5);
    EXPECT_EQ(v, 0.25);
    // With no width there is nothing to divide by. The function then returns false and sets both
    // values to 0 instead of leaving the old 0.5 and 0.25.
    frame.m_ptMax.x = 0;
    EXPECT_FALSE(vBoxUV(CGPoint(100, 25, 7), frame, u, v));
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);

    // A web face drawn filled carries its picture corner to corner.
    vDrawMetalWebFace(CGPoint(0, 0, 0), CGPoint(100, 100, 0), CRTransform3D(),
                      Points({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}));
    ASSERT_FALSE(recorder.aPrims.empty());
    // Two points enclose no face; the call just has to return.
    vDrawMetalWebFace(CGPoint(), CGPoint(1, 1, 0), CRTransform3D(), Points({{0, 0, 0}, {1, 0, 0}}));

    // A face with a hole drawn as outlines shows the hole.
    CGCArray<CGPointArray> aHoles;
    aHoles.Add(new CGPointArray(Points({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}})));
    CRFaceApplier applier(CGPoint(), CGPoint(1, 0, 0), CGPoint(0, 1, 0), 100.0, 0.0);
    // Drops what the web faces recorded, so that the count below is for this face alone.
    recorder.aPrims.clear();
    vSceneDrawPolygonEx(Points({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}), &aHoles, nFaceModeOutline, applier);
    EXPECT_EQ(recorder.nCount(GL_LINES), 2);
    // The second loop of lines runs round the hole, corner to corner.
    std::vector<CGPoint> aHoleLines;
    // Each group of lines overwrites the one before, so the last one remains: the hole, which is
    // drawn after the outer outline.
    for (const auto& prim : recorder.aPrims)
        if (prim.nMode == GL_LINES)
            aHoleLines = prim.aLocal;
    ASSERT_EQ(aHoleLines.size(), 6u);
    // Lines are stored as pairs of ends. Pair i / 2 runs from that corner to the next, and the
    // remainder by 3 closes the loop: for i = 4 it goes from corner 2 to corner 0.
    for (size_t i = 0; i < aHoleLines.size(); i += 2) {
        EXPECT_TRUE(aHoleLines[i].bNear2D(aHoles.GetAt(0)->GetAt(INT_PTR(i / 2)))) << i;
        EXPECT_TRUE(aHoleLines[i + 1].bNear2D(aHoles.GetAt(0)->GetAt(INT_PTR((i / 2 + 1) % 3)))) << i;
    }

    EXPECT_TRUE(bGetSnapRegistration());
    vSetSnapRegistration(false);
    EXPECT_FALSE(bGetSnapRegistration());
    // The switch is global, and tests that come later count on finding it on.
    vSetSnapRegistration(true);
    EXPECT_EQ(dGetDefaultTextureScale(), 800.0);
}

// A face's edges are snap points of the 3D window only while the snap
// switch is on and no export runs.
TEST(FaceDrawMore, AFacesEdgesAreSnapPointsOnlyWithTheSwitchOnAndNoExport)
{
    CR3DView view;
    CR3DView* pWas = pCurrent3DView();
    // pCurrent3DView gives access to the pointer itself, so this makes the local view the current
    // one until the old pointer is put back.
    pCurrent3DView() = &view;
    CRRenderer renderer;
    const CGPointArray aSquare = Points({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    const struct
    {
        const char* pszName;
        bool bSnap, bExport, bRegistered;
    } cases[] = {
        {"on the screen", true, false, true},
        {"snap switch off", false, false, false},
        {"during an export", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // All the rows share one view, so points left by the row before would make this one look
        // registered.
        view.m_SnapBuffer.vReset();
        vSetSnapRegistration(c.bSnap);
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        {
            // The export lives in an inner block and ends there, before the buffer is counted and
            // before the next row draws to the screen.
            std::unique_ptr<CExportCapture> pExport;
            if (c.bExport)
                pExport = std::make_unique<CExportCapture>(&renderer);
            vSceneDrawPolygon(aSquare, nFaceModeFilled, 800.0, true);
            if (c.bExport)
                EXPECT_NE(pExport->strText().find("Poly"), std::string::npos) << "the face went to the export";
        }
        EXPECT_EQ(view.m_SnapBuffer.nGetCount() > 0, c.bRegistered);
    }
    vSetSnapRegistration(true);
    // The view is about to be destroyed, so the global pointer must not be left on it.
    pCurrent3DView() = pWas;
}

} // namespace kv_roofsurfacedrawtest
