// The load-area pass: a translucent body on the area's level with its grid
// of lines, drawn in the area colour or, selected, in the highlight colour.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "loads/RLoadArea.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"
#include "view3d/tests/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace kv_loadareabodytest {

TEST(LoadAreaBody, TheBodyStandsOnItsLevelWithAGridOverItsTop)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    const int nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
    pGetKapApp()->m_n3DSelectionMode = 0;
    auto* pArea = new CRLoadArea;
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(400, 0, 0), CGPoint(400, 400, 0), CGPoint(0, 400, 0)})
        pArea->m_aPnts.Add(p);
    pArea->m_dLevelHeight = 2500.0;
    doc.pGetLoadAreaAr()->Add(pArea);
    CRShowMode show;
    show.vSetFlag(60, 1);
    show.vSetFlag(26, 1);
    CRRenderer renderer(nullptr, &show);
    struct Case
    {
        const char* name;
        bool bHighlight;
        bool bSelected;
        double dAlpha;
    } aCases[] = {{"model pass", false, false, 0.1}, {"selection pass", true, true, 0.3}};
    for (const Case& c : aCases) {
        doc.pGetSelection()->RemoveAll();
        if (c.bSelected)
            doc.pGetSelection()->Add(pArea);
        renderer.m_bHighlight = c.bHighlight;
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        renderer.vDrawLoadAreas(0);
        ASSERT_EQ(recorder.aNames.size(), 1u) << c.name;
        EXPECT_EQ(recorder.nCount(GL_LINE_LOOP), 1) << c.name;
        // A side per edge, besides the filled base.
        EXPECT_GE(recorder.nCount(GL_TRIANGLE_FAN), 4) << c.name;
        // Rows at 0, 200 and 400 in each of the two triangles, drawn twice.
        EXPECT_GE(recorder.nCount(GL_LINE_STRIP), 8) << c.name;
        bool bAlpha = false;
        for (const CGLPrimitive& prim : recorder.aPrims) {
            for (const CGPoint& p : prim.aWorld)
                EXPECT_GE(p.z, 2500.0 - 1e-9) << c.name;
            bAlpha = bAlpha || std::fabs(prim.aColor[3] - c.dAlpha) < 1e-9;
        }
        EXPECT_TRUE(bAlpha) << c.name;
        // The translucent state is put back.
        EXPECT_TRUE(recorder.bDepthMask) << c.name;
    }
    // Without flag 60 nothing is drawn.
    show.vSetFlag(60, 0);
    CGLRecorder none;
    CGLSinkScope noneScope(&none);
    renderer.vDrawLoadAreas(0);
    EXPECT_TRUE(none.aPrims.empty());
    renderer.m_bHighlight = false;
    doc.pGetSelection()->RemoveAll();
    doc.pGetLoadAreaAr()->RemoveAll();
    delete pArea;
    pGetKapApp()->m_n3DSelectionMode = nSelectionMode;
    vSetForcedDoc(nullptr);
}

TEST(LoadAreaBody, TheBodyIsFilledOnScreenAndWritesNothingIntoTheSceneExport)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    auto* pArea = new CRLoadArea;
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(400, 0, 0), CGPoint(400, 400, 0), CGPoint(0, 400, 0)})
        pArea->m_aPnts.Add(p);
    pArea->m_dLevelHeight = 2500.0;
    doc.pGetLoadAreaAr()->Add(pArea);
    CRShowMode show;
    show.vSetFlag(60, 1);
    show.vSetFlag(26, 1);
    CRRenderer renderer(nullptr, &show);
    for (const bool bExporting : {false, true}) {
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        const std::string strScene = strSceneText(renderer, bExporting, [&] {
            renderer.vDrawLoadAreas(bExporting ? CRRenderer::nModeExport : 0);
        });
        // An export record has a header of its own; a face of the body would
        // land in whatever record was written before it.
        EXPECT_EQ(strScene, "") << (bExporting ? "exporting" : "on screen");
        // The base is filled on its level: triangles covering the 400 x 400
        // square, no texture coordinates given.
        double dBaseArea = 0.0;
        for (const CGLPrimitive& prim : recorder.aPrims) {
            const bool bFlat = std::all_of(prim.aWorld.begin(), prim.aWorld.end(),
                                           [](const CGPoint& p) { return std::fabs(p.z - 2500.0) < 1e-9; });
            if (!bFlat || prim.aWorld.size() < 3 || prim.nMode == GL_LINE_LOOP || prim.nMode == GL_LINE_STRIP ||
                prim.nMode == GL_LINES)
                continue;
            for (const auto& uv : prim.aUV)
                EXPECT_EQ(uv, (std::array<double, 2>{0.0, 0.0}));
            auto area = [](const CGPoint& a, const CGPoint& b, const CGPoint& c) {
                return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
            };
            const auto& v = prim.aWorld;
            if (prim.nMode == GL_TRIANGLES)
                for (size_t i = 0; i + 2 < v.size(); i += 3)
                    dBaseArea += area(v[i], v[i + 1], v[i + 2]);
            else if (prim.nMode == GL_TRIANGLE_FAN)
                for (size_t i = 1; i + 1 < v.size(); ++i)
                    dBaseArea += area(v[0], v[i], v[i + 1]);
            else if (prim.nMode == GL_TRIANGLE_STRIP)
                for (size_t i = 0; i + 2 < v.size(); ++i)
                    dBaseArea += area(v[i], v[i + 1], v[i + 2]);
        }
        EXPECT_NEAR(dBaseArea, 400.0 * 400.0, 1e-6) << (bExporting ? "exporting" : "on screen");
    }
    doc.pGetLoadAreaAr()->RemoveAll();
    delete pArea;
    vSetForcedDoc(nullptr);
}

} // namespace kv_loadareabodytest
