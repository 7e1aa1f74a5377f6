// A wall in the 3D view: which body each layer gets, which layers are left
// out, and the colours of its solid and of its plate outline.
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "walls/tests/RWallTestSupport.h"

#include "view3d/tests/GLRecorder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kv_rwall3dtest {

class Wall3D : public WallDocTest
{
protected:
    CRShowMode m_show;
    CRRenderer m_renderer{nullptr, &m_show};

    void SetUp() override
    {
        WallDocTest::SetUp();
        // Solid walls, each layer for itself.
        m_show.vSetFlag(1, 0);
        m_show.vSetFlag(30, 0);
    }

    // A texture set for the current context, as the 3D view makes one
    // before it draws.
    void vLoadTextureSet() { m_renderer.m_aTextureNames.Add(1); }

    CGLRecorder Draw(CRWall* pWall, bool bPickName, bool bDraw)
    {
        CGLRecorder gl;
        CGLSinkScope scope(&gl);
        pWall->vDraw3D(&m_renderer, bPickName, bDraw, CRRenderer::nModeFull);
        return gl;
    }

    // What the wall writes into a 3D text export of the given format.
    std::string Export(CRWall* pWall, int nVersion)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            m_renderer.m_nSceneVersion = nVersion;
            vSceneSetArchive(&ar, &m_renderer);
            CGLRecorder gl;
            CGLSinkScope scope(&gl);
            pWall->vDraw3D(&m_renderer, false, false, CRRenderer::nModeExport);
            ar.Close();
            vSceneClearArchive();
        }
        const ULONGLONG nSize = file.GetLength();
        BYTE* p = file.Detach();
        const std::string str(reinterpret_cast<const char*>(p), size_t(nSize));
        free(p);
        return str;
    }
};

TEST_F(Wall3D, TheExportRecordOfAWall)
{
    const std::string strHead = "$Wall Single\nSupporting 0\nWallBeamMaterialType Masonry\nInnerWall 0\n";
    struct
    {
        const char* pszCase;
        double dLength;
        bool bOpen;
        int nVersion;
        std::string strStart; // empty: no record at all
        bool bDrawn;
    } aCases[] = {
        {"format 104 names the layer", 5000.0, false, 104, strHead + "Layer 3\n", true},
        {"format 103 does not", 5000.0, false, 103, strHead + "Poly", true},
        {"an open wall", 5000.0, true, 104, "", false},
        {"a wall shorter than 1", 0.9, false, 104, "", true},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        CRWall* pWall = pAddWall(0, 0, c.dLength, 0, m_pSingle);
        pWall->vSetSupporting(false);
        pWall->vSetLayer(3);
        pWall->bOpen = c.bOpen ? 1 : 0;
        const std::string str = Export(pWall, c.nVersion);
        if (c.strStart.empty())
            EXPECT_EQ(str, "");
        else {
            EXPECT_EQ(str.substr(0, c.strStart.size()), c.strStart) << str.substr(0, 200);
            EXPECT_EQ(str.substr(str.size() - 2), "\n\n") << "the record ends with an empty line";
        }
        EXPECT_EQ(!Draw(pWall, false, false).aPrims.empty(), c.bDrawn) << "in the view";
    }
}

TEST_F(Wall3D, AnEndJoinedToAnotherWallHasNoEndFaceUnlessThatWallIsOpen)
{
    CRWall* pWall = pAddWall(0, 0, 5000, 0, m_pSingle);
    pWall->vSetSupporting(false);
    const size_t nFree = Draw(pWall, false, false).aPrims.size();
    CRWall* pOther = pAddWall(5000, 0, 5000, 5000, m_pSingle);
    pWall->vSetLink(1, CRWall::LINK_END, pOther);
    pOther->vSetLink(0, CRWall::LINK_END, pWall);
    ASSERT_TRUE(pWall->bIsLinked(1));
    const size_t nJoined = Draw(pWall, false, false).aPrims.size();
    EXPECT_LT(nJoined, nFree);
    pOther->bOpen = 1;
    EXPECT_EQ(Draw(pWall, false, false).aPrims.size(), nFree);
}

// How far across the wall (the walls here run along x) the drawn faces
// reach, and whether anything lies strictly between two offsets.
struct CAcross
{
    double dMin = 1e9, dMax = -1e9;
    bool bInside(const CGLRecorder& gl, double dFrom, double dTo) const
    {
        for (const CGLPrimitive& prim : gl.aPrims)
            for (const CGPoint& p : prim.aLocal)
                if (std::fabs(p.y) > dFrom + 1e-6 && std::fabs(p.y) < dTo - 1e-6)
                    return true;
        return false;
    }
    explicit CAcross(const CGLRecorder& gl)
    {
        for (const CGLPrimitive& prim : gl.aPrims)
            for (const CGPoint& p : prim.aLocal) {
                dMin = std::min(dMin, std::fabs(p.y));
                dMax = std::max(dMax, std::fabs(p.y));
            }
    }
};

TEST_F(Wall3D, LayersOfASupportingCavityWallFillTheirZones)
{
    // The cavity type: 20 gap, 100 inner leaf, 50 cavity, 90 outer leaf in
    // 300. A supporting wall shows its inner zone from the inside face and
    // its outer zone to the outside face, the cavity between stays open; a
    // wall that carries nothing shows the bare leaves.
    struct
    {
        const char* pszCase;
        bool bSupporting;
        double dMin, dMax;
    } aCases[] = {
        {"supporting", true, 0.0, 300.0},
        {"not supporting", false, 20.0, 260.0},
    };
    for (const auto& c : aCases) {
        CRWall* pWall = pAddWall(0, 0, 5000, 0, m_pCavity);
        pWall->vSetSupporting(c.bSupporting);
        // The plate is not part of the layers' bodies.
        m_pCavity->m_dWallPlateDepth = 0.0;
        const CGLRecorder gl = Draw(pWall, true, false);
        ASSERT_FALSE(gl.aPrims.empty()) << c.pszCase;
        const CAcross across(gl);
        EXPECT_NEAR(across.dMin, c.dMin, 1e-6) << c.pszCase;
        EXPECT_NEAR(across.dMax, c.dMax, 1e-6) << c.pszCase;
        EXPECT_FALSE(across.bInside(gl, 120.0, 170.0)) << c.pszCase << ": the cavity is drawn over";
    }
}

TEST_F(Wall3D, ALayerWithoutThicknessIsLeftOutAShortWallIsNot)
{
    // An outer leaf of no thickness has no body; a wall shorter than 1 mm
    // still shows its ends and faces.
    CRWallType* pThin = pAddType("Thin outer leaf", 300.0, {20.0, 100.0, 50.0, 0.0});
    CRWall* pBare = pAddWall(0, 0, 5000, 0, pThin);
    pBare->vSetSupporting(false);
    CRWall* pWhole = pAddWall(0, 1000, 5000, 1000, m_pCavity);
    pWhole->vSetSupporting(false);
    const size_t nBare = Draw(pBare, true, false).aPrims.size();
    const size_t nLeaves = Draw(pWhole, true, false).aPrims.size();
    ASSERT_GT(nBare, 0u);
    EXPECT_EQ(2 * nBare, nLeaves) << "the leaf of no thickness is drawn";

    CRWall* pShort = pAddWall(0, 3000, 0.5, 3000, m_pSingle);
    pShort->vSetSupporting(false);
    EXPECT_GE(Draw(pShort, true, false).aPrims.size(), 6u) << "a short wall vanishes from the view";
}

TEST_F(Wall3D, SolidColours)
{
    CRWall* pWall = pAddWall(0, 0, 5000, 0, m_pSingle);
    pWall->vSetSupporting(false);
    pWall->PrintColor.vSet(RGB(10, 120, 200));
    pWall->PrintColor.vSetUse(true);
    const auto vExpectColour = [](const CGLRecorder& gl, COLORREF cr, double dAlpha, const char* pszCase) {
        ASSERT_FALSE(gl.aPrims.empty()) << pszCase;
        for (const CGLPrimitive& prim : gl.aPrims) {
            EXPECT_NEAR(prim.aColor[0] * 255.0, GetRValue(cr), 0.5) << pszCase;
            EXPECT_NEAR(prim.aColor[1] * 255.0, GetGValue(cr), 0.5) << pszCase;
            EXPECT_NEAR(prim.aColor[2] * 255.0, GetBValue(cr), 0.5) << pszCase;
            EXPECT_NEAR(prim.aColor[3], dAlpha, 1e-9) << pszCase;
        }
    };

    // Without textures a solid wall shows its plan colour, not bare white.
    vExpectColour(Draw(pWall, true, false), RGB(10, 120, 200), 1.0, "solid, no textures");
    // With textures the faces are white under the wall's texture.
    vLoadTextureSet();
    vExpectColour(Draw(pWall, true, false), RGB(255, 255, 255), 1.0, "solid, textures");

    // The selection pass shows a solid wall in the translucent highlight,
    // and a line diagram still as black lines.
    m_renderer.m_bHighlight = true;
    vExpectColour(Draw(pWall, true, false), m_doc.m_crHighlight3D, 0.3, "solid, selected");
    const CGLRecorder lines = Draw(pWall, false, true);
    vExpectColour(lines, RGB(0, 0, 0), 1.0, "line diagram, selected");
    for (const CGLPrimitive& prim : lines.aPrims)
        EXPECT_EQ(prim.aEnabled.count(GL_LIGHTING), 0u) << "black lines are unlit";
}

TEST_F(Wall3D, PlateOutlinesGreyWithoutTexturesTranslucentWithThem)
{
    m_show.vSetFlag(30, 1);
    CRWall* pWall = pAddWall(0, 0, 5000, 0, m_pCavity);
    pWall->vSetSupporting(true);
    struct
    {
        const char* pszCase;
        bool bTextures;
        COLORREF cr;
        double dAlpha;
    } aCases[] = {
        {"no textures", false, RGB(192, 192, 192), 1.0},
        {"textures", true, m_doc.m_crHighlight3D, 0.3},
    };
    for (const auto& c : aCases) {
        if (c.bTextures)
            vLoadTextureSet();
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            gl.vEnable(GL_LIGHTING);
            gl.vEnable(GL_TEXTURE_2D);
            gl.vEnable(GL_CULL_FACE);
            pWall->vDraw3D(&m_renderer, true, false, CRRenderer::nModeFull);
        }
        // One upper face per leaf, 3 above the wall top.
        ASSERT_EQ(gl.aPrims.size(), 2u) << c.pszCase;
        for (const CGLPrimitive& prim : gl.aPrims) {
            EXPECT_NEAR(prim.aColor[0] * 255.0, GetRValue(c.cr), 0.5) << c.pszCase;
            EXPECT_NEAR(prim.aColor[1] * 255.0, GetGValue(c.cr), 0.5) << c.pszCase;
            EXPECT_NEAR(prim.aColor[2] * 255.0, GetBValue(c.cr), 0.5) << c.pszCase;
            EXPECT_NEAR(prim.aColor[3], c.dAlpha, 1e-9) << c.pszCase;
            EXPECT_EQ(prim.aEnabled.count(GL_LIGHTING), 0u) << c.pszCase;
            EXPECT_EQ(prim.aEnabled.count(GL_TEXTURE_2D), 0u) << c.pszCase;
            if (c.bTextures)
                EXPECT_EQ(prim.aEnabled.count(GL_CULL_FACE), 0u) << c.pszCase;
        }
    }
}

} // namespace kv_rwall3dtest
