// The bracing and cassette passes: a brace as a solid along its line, the
// filters that leave it out, a cassette as a translucent sheet, and their
// records in the 3D text export.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/tests/GLRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace kv_bracingcassettepassestest
{
// Sets up a document with one ceiling brace and a renderer that draws without a window. What it
// would send to OpenGL is caught by a recorder, so the tests compare coordinates and counts
// instead of pixels.
class BracingCassettePasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        // The selection mode belongs to the application and not to the document, so it is
        // remembered here and put back in TearDown.
        m_nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
        pGetKapApp()->m_n3DSelectionMode = 0;
        for (int nFlag : {26, 38, 24, 57})
            m_show.vSetFlag(nFlag, 1);
        // The line runs 1000 along x at height 2400, and the size is 35 wide by 90 deep. The
        // expected limits in the tests below come from these numbers.
        m_pBrace = new CRBrace(BRACE_CEILING, CGPoint(0, 0, 2400), CGPoint(1000, 0, 2400));
        m_pBrace->vSetSize(35.0, 90.0);
        m_doc.pGetBraceAr()->Add(m_pBrace);
    }
    void TearDown() override
    {
        m_renderer.m_bHighlight = false;
        m_doc.pGetSelection()->RemoveAll();
        pGetKapApp()->m_n3DSelectionMode = m_nSelectionMode;
        // The forced document is a member of this fixture, so the global reference to it must be
        // gone before the fixture is destroyed.
        vSetForcedDoc(nullptr);
    }
    // Runs the given drawing with an archive set as the scene's target and returns the text
    // written. The recorder takes the OpenGL calls made meanwhile, so no context is needed.
    CString strExport(const std::function<void()>& fnDraw)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            vSceneSetArchive(&ar, &m_renderer);
            CGLRecorder recorder;
            CGLSinkScope scope(&recorder);
            fnDraw();
            // The scene must let go of the archive before it is closed, because the archive is a
            // local object. Closing then flushes the remaining text into the file, so the length
            // is read after that.
            vSceneClearArchive();
            ar.Close();
        }
        const ULONGLONG n = file.GetLength();
        // Detach hands over the file's buffer, so the length has to be taken before it and the
        // buffer freed after it. The text has no terminating zero, which is why its length is
        // passed along.
        BYTE* pBytes = file.Detach();
        const CString str(reinterpret_cast<const char*>(pBytes), int(n));
        free(pBytes);
        return str;
    }
    // A cassette around the brace that holds it.
    CRCassette* pAddCassetteOfTheBrace()
    {
        CGPointArray aOutline;
        for (const CGPoint& p : {CGPoint(-100, -100), CGPoint(1100, -100), CGPoint(1100, 100), CGPoint(-100, 100)})
            aOutline.Add(p);
        auto* pCassette = new CRCassette(aOutline, CObArray(), CObArray());
        // The cassette refers to the same brace object that is in the document's array, so a
        // change to the brace is seen in both.
        pCassette->m_arBraces.Add(m_pBrace);
        m_doc.pGetCassetteAr()->Add(pCassette);
        return pCassette;
    }
    CKapDoc m_doc;
    CRShowMode m_show;
    // The renderer keeps the address of the show mode, so m_show must be declared before it:
    // members are built in this order and destroyed in reverse.
    CRRenderer m_renderer{nullptr, &m_show};
    CRBrace* m_pBrace = nullptr;
    int m_nSelectionMode = 0;
};

TEST_F(BracingCassettePasses, ABraceIsASolidOfItsSizeAlongItsLine)
{
    // Outlines are drawn a little off the faces they edge.
    const double dLift = 1.0 + 1e-6;
    CGLRecorder recorder;
    CGLSinkScope scope(&recorder);
    m_renderer.vDrawBracing(0);
    ASSERT_FALSE(recorder.aPrims.empty());
    double dMinZ = 1e9, dMaxZ = -1e9, dMinX = 1e9, dMaxX = -1e9;
    for (const CGLPrimitive& prim : recorder.aPrims)
        for (const CGPoint& p : prim.aWorld) {
            // The brace is centred on its line: a width of 35 gives 17.5 to each side, plus the
            // small lift of the outlines.
            EXPECT_LE(std::fabs(p.y), 17.5 + dLift) << "across the line: half its width";
            dMinX = std::min(dMinX, p.x);
            dMaxX = std::max(dMaxX, p.x);
            dMinZ = std::min(dMinZ, p.z);
            dMaxZ = std::max(dMaxZ, p.z);
        }
    EXPECT_NEAR(dMinX, 0.0, dLift);
    EXPECT_NEAR(dMaxX, 1000.0, dLift);
    // A ceiling brace stands on the ceiling line, its depth above it.
    EXPECT_NEAR(dMinZ, 2400.0, dLift);
    EXPECT_NEAR(dMaxZ, 2490.0, dLift);
}

TEST_F(BracingCassettePasses, SwitchesAndTheSelectionDecideWhichBracesDraw)
{
    // Each count uses a new recorder, so nothing from an earlier drawing is included.
    auto nPrims = [&] {
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        m_renderer.vDrawBracing(0);
        return recorder.aPrims.size();
    };
    const size_t nShown = nPrims();
    ASSERT_GT(nShown, 0u);
    // Each case changes the state, draws and undoes its change, so the cases do not build on one
    // another. The pairs show the precedence: flag 39 overrides a hidden type, and a selected
    // brace moves from the model pass to the selection pass.
    const struct
    {
        const char* pszName;
        std::function<void()> fnSet;
        std::function<void()> fnReset;
        bool bDrawn;
    } aCases[] = {
        {"bracing display off", [&] { m_show.vSetFlag(38, 0); }, [&] { m_show.vSetFlag(38, 1); }, false},
        {"neither solid nor lines",
         [&] {
             m_show.vSetFlag(24, 0);
             m_show.vSetFlag(21, 0);
         },
         [&] {
             m_show.vSetFlag(24, 1);
             m_show.vSetFlag(21, 1);
         },
         false},
        {"type hidden",
         [&] { m_doc.pGetBraceSettings()->vSetVisible(BRACE_CEILING, false); },
         [&] { m_doc.pGetBraceSettings()->vSetVisible(BRACE_CEILING, true); }, false},
        {"type hidden, all bracing shown",
         [&] {
             m_doc.pGetBraceSettings()->vSetVisible(BRACE_CEILING, false);
             m_show.vSetFlag(39, 1);
         },
         [&] {
             m_doc.pGetBraceSettings()->vSetVisible(BRACE_CEILING, true);
             m_show.vSetFlag(39, 0);
         },
         true},
        {"selection pass, not selected", [&] { m_renderer.m_bHighlight = true; },
         [&] { m_renderer.m_bHighlight = false; }, false},
        {"model pass, selected", [&] { m_doc.pGetSelection()->Add(m_pBrace); },
         [&] { m_doc.pGetSelection()->RemoveAll(); }, false},
        {"selection pass, selected",
         [&] {
             m_doc.pGetSelection()->Add(m_pBrace);
             m_renderer.m_bHighlight = true;
         },
         [&] {
             m_doc.pGetSelection()->RemoveAll();
             m_renderer.m_bHighlight = false;
         },
         true},
    };
    for (const auto& c : aCases) {
        c.fnSet();
        EXPECT_EQ(nPrims() > 0, c.bDrawn) << c.pszName;
        c.fnReset();
    }
    // Wall plate straps never show in 3D.
    m_doc.pGetBraceAr()->Add(new CRBrace(BRACE_WALL_PLATE_STRAP, CGPoint(0, 500, 2400), CGPoint(0, 900, 2400)));
    // The count equals the one from the start, so the strap adds nothing and the cases above have
    // left no setting behind.
    EXPECT_EQ(nPrims(), nShown);
}

TEST_F(BracingCassettePasses, TheTextExportHasABraceRecordWithItsCassette)
{
    const CString strPlain = strExport([&] { m_renderer.vDrawBracing(CRRenderer::nModeExport); });
    // The 29 characters are the three lines of 7, 7 and 11 characters with their line ends, and
    // the 4 of "Poly". The coordinates after them are not compared.
    EXPECT_EQ(strPlain.Left(29), CString("$Brace\nType 3\nAngle 0.00\nPoly"));
    EXPECT_EQ(strPlain.Right(1), CString("\n"));

    pAddCassetteOfTheBrace();
    // The lines for layer and cassette appear in the record with this version, ahead of the
    // polygons, so the compared start grows from 29 to 51 characters.
    m_renderer.m_nSceneVersion = 104;
    const CString strInCassette = strExport([&] { m_renderer.vDrawBracing(CRRenderer::nModeExport); });
    EXPECT_EQ(strInCassette.Left(51), CString("$Brace\nType 3\nAngle 0.00\nLayer 0\nCassette TKC1\nPoly"));
    m_renderer.m_nSceneVersion = 103;
}

TEST_F(BracingCassettePasses, OnlyACassettesPanelShowsTheBracesTheDisplayLeavesOut)
{
    CRCassette* pCassette = pAddCassetteOfTheBrace();
    // Without the sheet itself the panel draws nothing but its braces.
    m_show.vSetFlag(57, 0);
    auto bDrawn = [&](const std::function<void()>& fnDraw) {
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        fnDraw();
        return !recorder.aPrims.empty();
    };
    const struct
    {
        const char* pszName;
        std::function<void()> fnSet;
        std::function<void()> fnReset;
    } aCases[] = {
        {"type hidden", [&] { m_doc.pGetBraceSettings()->vSetVisible(BRACE_CEILING, false); },
         [&] { m_doc.pGetBraceSettings()->vSetVisible(BRACE_CEILING, true); }},
        {"collar level shown, brace at the ceiling",
         [&] {
             // The two values share no bit (4 and 2), so the brace does not belong to the level on
             // display.
             m_show.vSetFlag(37, 4);
             m_pBrace->vSetViewMask(2);
         },
         [&] { m_show.vSetFlag(37, 0); }},
    };
    for (const auto& c : aCases) {
        c.fnSet();
        EXPECT_FALSE(bDrawn([&] { m_renderer.vDrawBracing(0); })) << c.pszName << ": the plan's 3D view";
        EXPECT_EQ(strExport([&] { m_renderer.vDrawBracing(CRRenderer::nModeExport); }).Find("$Brace"), -1)
            << c.pszName << ": the export writes what the display shows";
        // The same settings that hid the brace just before are still in force; the panel shows it
        // because it draws its own braces past the filters.
        EXPECT_TRUE(bDrawn([&] { m_renderer.vDrawPanelScene(pCassette, 0); })) << c.pszName << ": the cassette's panel";
        // The filters are lifted for the panel's drawing alone. If the flag stayed set, the next
        // normal drawing would show the hidden braces too.
        EXPECT_FALSE(m_renderer.m_bAllObjects) << c.pszName << ": the panel gives the view back its filters";
        c.fnReset();
    }
}

TEST_F(BracingCassettePasses, ACassetteIsATranslucentSheetWithItsMarkInTheExport)
{
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(2000, 0), CGPoint(2000, 1200), CGPoint(0, 1200)})
        aOutline.Add(p);
    m_doc.pGetCassetteAr()->Add(new CRCassette(aOutline, CObArray(), CObArray()));
    {
        CGLRecorder recorder;
        CGLSinkScope scope(&recorder);
        m_renderer.vDrawCassettes(0);
        ASSERT_FALSE(recorder.aPrims.empty());
        EXPECT_EQ(recorder.aNames.size(), 1u) << "picked by its name";
        // The opacity is checked on each primitive, so an opaque edge or face among them would
        // fail as well.
        for (const CGLPrimitive& prim : recorder.aPrims)
            EXPECT_NEAR(prim.aColor[3], 0.25, 1e-9);
        EXPECT_TRUE(recorder.bDepthMask) << "the translucent state is put back";
    }
    const CString strExported = strExport([&] { m_renderer.vDrawCassettes(CRRenderer::nModeExport); });
    // The 16 characters are the header line with its line end and the first letter of what
    // follows.
    EXPECT_EQ(strExported.Left(16), CString("$Cassette TKC1\nP"));

    m_show.vSetFlag(57, 0);
    // A second recorder is used, so an empty list means that the switched-off display drew nothing
    // at all.
    CGLRecorder none;
    CGLSinkScope scope(&none);
    m_renderer.vDrawCassettes(0);
    EXPECT_TRUE(none.aPrims.empty());
}
} // namespace kv_bracingcassettepassestest
