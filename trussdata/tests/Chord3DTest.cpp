// The 3D drawing of designed members: which members are drawn, which
// outline, the metal webs' flanges and deferral, and the scene records.
#include <gtest/gtest.h>

#include "runtime/KeyTables.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxFile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "view3d/tests/GLRecorder.h"

#include <string>

namespace kv_chord3dtest
{

// What an export wrote, as text.
class CExportCapture
{
public:
    // Binds the scene's output to an archive over a memory file. m_file is declared before m_ar,
    // so the file exists before the archive is built on it and still exists when the archive is
    // destroyed.
    explicit CExportCapture(CRRenderer* pRenderer) : m_ar(&m_file, CArchive::store)
    {
        vSceneSetArchive(&m_ar, pRenderer);
    }
    // Runs before m_ar and m_file are destroyed, so the scene does not keep the address of a dead
    // archive. Two captures must not overlap, because the end of the first would clear the archive
    // of the second.
    ~CExportCapture() { vSceneClearArchive(); }
    std::string strText()
    {
        // The archive buffers what it is given. Without the flush the length read next would leave
        // out the last bytes.
        m_ar.Flush();
        const UINT n = (UINT)m_file.GetLength();
        std::string s(n, '\0');
        // Writing has left the position at the end of the file, where a read would return nothing.
        // Reading n bytes from the start brings it back to the end, so later output still appends.
        m_file.Seek(0, CFile::begin);
        m_file.Read(s.data(), n);
        return s;
    }

private:
    CMemFile m_file;
    CArchive m_ar;
};

// A web piece of n points on a circle in the truss plane.
CString strWebLine(int n, double dOffset)
{
    // The text has the form bParseLine reads: a first field of 1, the point count, that many
    // pairs, then the offset and two fields of 7. An offset of 10 puts the outline at y = -10, as
    // the tests below expect.
    CString strLine;
    strLine.Format("1,%d", n);
    for (int k = 0; k < n; ++k)
    {
        // The circle has radius 100 about (200, 100). With n = 32, k = 0 gives (300, 100) and k =
        // 8, a quarter turn, gives (200, 200).
        const double a = (360.0 / n) * k * M_PI / 180.0;
        CString strPnt;
        strPnt.Format(",%.4f,%.4f", 200.0 + 100.0 * std::cos(a), 100.0 + 100.0 * std::sin(a));
        strLine += strPnt;
    }
    CString strTail;
    strTail.Format(",%.1f,7,7", dOffset);
    return strLine + strTail;
}

class Chord3DTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
        // The truss runs along y, at 90 degrees to the x axis, and away from the origin. A
        // position that was not turned or not moved therefore shows up as a wrong number in the
        // web record test.
        m_truss.m_Pnt[0] = CGPoint(1000, 2000, 0);
        m_truss.m_Pnt[1] = CGPoint(1000, 6000, 0);
        m_truss.m_dWidth = 45;
        m_truss.m_nPlies = 2;
    }
    void TearDown() override
    {
        // m_doc is a member of the fixture and is destroyed after TearDown, so the pointer to it
        // has to be withdrawn here.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // The parser reads its text from m_strDesignLine, so the line is stored first. The result is
    // passed on for the caller to assert, since a chord that failed to parse would make the later
    // checks meaningless.
    static bool bParse(CRChord& chord, const CString& strLine)
    {
        chord.m_strDesignLine = strLine;
        return chord.bParseLine(0);
    }
    // Every vertex the drawing sent, in the chord's own coordinates.
    static void vAllVertices(const CGLRecorder& rec, std::vector<CGPoint>& a)
    {
        // Appends to the vector in drawing order and does not empty it first, so a caller passes a
        // fresh one.
        for (const CGLPrimitive& prim : rec.aPrims)
            a.insert(a.end(), prim.aLocal.begin(), prim.aLocal.end());
    }
    CKapDoc m_doc;
    CRTruss m_truss;
    CRRenderer m_renderer;
};

TEST_F(Chord3DTest, WhichMembersAreDrawn)
{
    struct Case
    {
        const char* pszName;
        // Read as a first field of 45, the point count, that many x and z pairs, the offset, the
        // kind and an optional type code. In "...,0,100,-60,3" the last point is (0, 100), the
        // offset is -60 and the kind is 3.
        const char* pszLine;
        int nPly;
        int nSiteAdditions;
        bool bDrawn;
    } aCases[] = {
        {"timber, first ply", "45,4,0,0,1000,0,1000,100,0,100,0,3", 0, 0, true},
        {"timber, second ply", "45,4,0,0,1000,0,1000,100,0,100,0,3", 1, 0, true},
        {"bottom chord, second ply", "45,4,0,0,1000,0,1000,100,0,100,0,15", 1, 0, false},
        {"offset member, second ply", "45,4,0,0,1000,0,1000,100,0,100,-60,3", 1, 0, false},
        {"offset member, first ply", "45,4,0,0,1000,0,1000,100,0,100,-60,3", 0, 0, true},
        {"site addition, switch off", "45,4,0,0,1000,0,1000,100,0,100,0,3,100", 0, 0, false},
        {"site addition, switch on", "45,4,0,0,1000,0,1000,100,0,100,0,3,100", 0, 1, true},
        {"one vertex", "45,1,0,0,0,3", 0, 0, false},
        {"type code 11", "45,4,0,0,1000,0,1000,100,0,100,0,3,11", 0, 0, false},
    };
    for (const Case& c : aCases)
    {
        // Set anew for each case, so the one row that turns site additions on does not affect the
        // row after it.
        m_doc.pGetCommon()->vSetInt(194, (short)c.nSiteAdditions);
        CRChord chord;
        ASSERT_TRUE(bParse(chord, c.pszLine)) << c.pszName;
        // A recorder of its own for each case keeps the primitives of a drawn member from counting
        // for the next, which may have to stay empty.
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        CRMetalWebMap webs;
        chord.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeFull, c.nPly, &webs);
        EXPECT_EQ(!rec.aPrims.empty(), c.bDrawn) << c.pszName;
    }
    // Without a truss nothing is drawn.
    CRChord chord;
    // The same line is drawn in the first row of the table, so the missing truss is the one reason
    // for an empty result here.
    ASSERT_TRUE(bParse(chord, "45,4,0,0,1000,0,1000,100,0,100,0,3"));
    CGLRecorder rec;
    CGLSinkScope scope(&rec);
    chord.vDraw3D(&m_renderer, nullptr, true, true, CRRenderer::nModeFull, 0, nullptr);
    EXPECT_TRUE(rec.aPrims.empty());
}

TEST_F(Chord3DTest, SiteCutSwitchChoosesPiecesOrTheWholeMember)
{
    CRChord chord;
    ASSERT_TRUE(bParse(chord, "45,4,0,0,1000,0,1000,100,0,100,0,3"));
    // An opening split the site-cut outline into two pieces.
    chord.m_SiteCutOutline.vRemoveAll();
    // The x ranges of the two pieces. The member runs from 0 to 1000, so the opening lies between
    // 400 and 600.
    const double aadPieces[2][2] = {{0, 400}, {600, 1000}};
    for (int k = 0; k < 2; ++k)
    {
        // The first piece refills the chord's own site-cut outline and the second goes on the list
        // of split pieces. A drawing that read one of the two places would miss half of the
        // member.
        CRChordPolygon* pPiece = k == 0 ? &chord.m_SiteCutOutline : new CRChordPolygon;
        pPiece->vAdd(CGPoint(aadPieces[k][0], 0, 0));
        pPiece->vAdd(CGPoint(aadPieces[k][1], 0, 0));
        pPiece->vAdd(CGPoint(aadPieces[k][1], 0, 100));
        pPiece->vAdd(CGPoint(aadPieces[k][0], 0, 100));
        if (k == 1)
            chord.m_aSplitPieces.Add(pPiece);
    }
    for (int nSwitch = 0; nSwitch < 2; ++nSwitch)
    {
        // With 0 the whole member is drawn and with 1 the pieces. The chord stays the same in both
        // rounds, so the setting alone makes the difference.
        m_doc.pGetCommon()->vSetInt(192, (short)nSwitch);
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        chord.vDraw3D(&m_renderer, &m_truss, true, false, CRRenderer::nModeFull, 0, nullptr);
        std::vector<CGPoint> a;
        vAllVertices(rec, a);
        // The whole rectangle has its corners at x = 0 and x = 1000, so a vertex within 0.5 of 400
        // or 600 can come from a piece but not from the uncut outline.
        bool bCutEdge = false;
        for (const CGPoint& p : a)
            bCutEdge = bCutEdge || std::fabs(p.x - 400.0) < 0.5 || std::fabs(p.x - 600.0) < 0.5;
        // Only the pieces end at the opening's edges.
        EXPECT_EQ(bCutEdge, nSwitch == 1) << nSwitch;
    }
}

// The same member with offset -60 is drawn under both values of m_bChordSideFlag. With 0 the chord
// gets a face piece at y = -45, and with 1 it gets none and its vertices stay near y = 60, the
// offset with its sign turned.
TEST_F(Chord3DTest, FaceCopiesOfOffsetMembers)
{
    CRChord chord;
    ASSERT_TRUE(bParse(chord, "45,4,0,0,1000,0,1000,100,0,100,-60,3"));
    // An outline switch that is off puts the member on the truss face.
    m_truss.m_bChordSideFlag = 0;
    {
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        chord.vDraw3D(&m_renderer, &m_truss, true, false, CRRenderer::nModeFull, 0, nullptr);
        // Drawing fills m_aFacePieces as a side effect. The size is asserted because the next
        // check reads element 0.
        ASSERT_EQ(chord.m_aFacePieces.GetSize(), 1);
        EXPECT_DOUBLE_EQ(chord.m_aFacePieces[0]->GetPnt(0).y, -45.0);
    }
    // Switched on, the member is drawn where the design put it, not moved.
    m_truss.m_bChordSideFlag = 1;
    // The piece from the first drawing is still held by the chord. Unless it is removed, the count
    // of 0 below could not show that the second drawing made none.
    chord.m_aFacePieces.vDeleteAll();
    CGLRecorder rec;
    CGLSinkScope scope(&rec);
    chord.vDraw3D(&m_renderer, &m_truss, true, false, CRRenderer::nModeFull, 0, nullptr);
    EXPECT_EQ(chord.m_aFacePieces.GetSize(), 0);
    // Moving the whole member by its offset would also bring it away from the truss face, so the
    // log must not hold such a translation. The vertices themselves have to carry the position.
    EXPECT_FALSE(rec.bLogged("Translate 0 -60 0"));
    bool bFront = false;
    // The tolerance of 1.5 leaves room for lines drawn slightly off the face, yet is far too small
    // to accept the truss face at -45.
    for (const CGLPrimitive& prim : rec.aPrims)
        for (const CGPoint& p : prim.aLocal)
            bFront = bFront || std::fabs(p.y - 60.0) < 1.5;
    EXPECT_TRUE(bFront);
}

TEST_F(Chord3DTest, FlatModeDrawsRedLinesOnly)
{
    CRChord chord;
    ASSERT_TRUE(bParse(chord, "45,4,0,0,1000,0,1000,100,0,100,0,3"));
    CGLRecorder rec;
    CGLSinkScope scope(&rec);
    chord.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeReduced, 0, nullptr);
    // With no primitives the loop below would check nothing and pass, so an empty drawing has to
    // fail here.
    ASSERT_FALSE(rec.aPrims.empty());
    for (const CGLPrimitive& prim : rec.aPrims)
    {
        EXPECT_EQ(prim.nMode, (GLenum)GL_LINES);
        EXPECT_NEAR(prim.aColor[0], 128.0 / 255.0, 1e-9);
    }
    // Lighting is switched off for the flat lines and has to come back on afterwards. If Enable
    // were never logged its index would be -1, which cannot be the greater one.
    EXPECT_GT(rec.nLogIndex("Enable " + std::to_string(GL_LIGHTING)), rec.nLogIndex("Disable " + std::to_string(GL_LIGHTING)));
}

TEST_F(Chord3DTest, FlangesFoldAlongTheRangesOfTheirWebTypeAndPointCount)
{
    // One outline per range (its first point, the folded range, its last
    // point), drawn as segment pairs; no table entry, no flanges.
    struct Case
    {
        // Each run is a pair of point indices into the outline, counted from 0 with both ends
        // included. An empty list means that the pair of web type and point count gives no
        // flanges.
        int nWebType, nCount;
        std::vector<std::pair<int, int>> aRuns;
    } aCases[] = {
        {5, 32, {{1, 4}, {8, 11}, {15, 29}}},
        {5, 20, {}},
        {6, 17, {{1, 4}, {9, 14}}},
        {7, 17, {{1, 4}, {11, 13}}},
        {3, 81, {{1, 12}, {26, 37}, {49, 71}}},
        {4, 108, {{1, 11}, {37, 49}, {66, 78}, {80, 92}}},
        {0, 33, {{1, 12}, {17, 28}}},
        {0, 40, {}},
        {8, 17, {}},
    };
    for (const Case& c : aCases)
    {
        CRChord web;
        ASSERT_TRUE(bParse(web, strWebLine(c.nCount, 10))) << c.nWebType << "/" << c.nCount;
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        web.vDrawWebFlanges(&m_renderer, false, true, false, CRRenderer::nModeFull, c.nWebType);
        // Fatal on a mismatch, because the loop below uses the run's index to pick the primitive.
        ASSERT_EQ(rec.nCount(GL_LINES), (int)c.aRuns.size()) << c.nWebType << "/" << c.nCount;
        for (size_t r = 0; r < c.aRuns.size(); ++r)
        {
            // Run {1, 4} has four points. With an unfolded point at each end that makes six points
            // and 4 - 1 + 2 = 5 segments, sent as 10 vertices. Run {15, 29} gives 16 segments and
            // 32 vertices.
            const int nSegments = c.aRuns[r].second - c.aRuns[r].first + 2;
            EXPECT_EQ(rec.aPrims[r].aLocal.size(), 2u * nSegments) << c.nWebType << "/" << c.nCount << " range " << r;
            EXPECT_TRUE(rec.aPrims[r].aLocal[0].bEqual(web.m_DesignOutline.GetPnt(c.aRuns[r].first)));
        }
    }
    // The 3D window draws on a thread of its own: a size the table lacks
    // leaves the shared table as it was built.
    EXPECT_EQ(rGetChordFaceRanges().count(8), 0u);
    // Types 5 and 0 are in the table and lack just these point counts, while type 8 is missing as
    // a whole. The checks use count and at, which add no entry themselves.
    EXPECT_EQ(rGetChordFaceRanges().at(5).count(20), 0u);
    EXPECT_EQ(rGetChordFaceRanges().at(0).count(40), 0u);
}

TEST_F(Chord3DTest, FlangesFoldAlongTheRuns)
{
    CRChord web;
    // A web of 32 points of type 5 has the runs 1 to 4, 8 to 11 and 15 to 29, the numbers behind
    // the counts in this test.
    ASSERT_TRUE(bParse(web, strWebLine(32, 10)));
    {
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        web.vDrawWebFlanges(&m_renderer, false, true, false, CRRenderer::nModeFull, 5);
        // One line per run: v_first, the folded run, v_last.
        ASSERT_EQ(rec.nCount(GL_LINES), 3);
        const CGLPrimitive& first = rec.aPrims[0];
        // Lines of 4 + 2 points as segment pairs.
        EXPECT_EQ(first.aLocal.size(), 2u * 5u);
        // The line starts on the outline itself, at y = -10. Its second vertex is already folded
        // by the flange depth of 7 and so lies at y = -3.
        EXPECT_TRUE(first.aLocal[0].bEqual(web.m_DesignOutline.GetPnt(1)));
        // The design outline lies behind the reference plane: flanges fold forward.
        EXPECT_NEAR(first.aLocal[1].y, -10.0 + 7.0, 1e-9);
    }
    {
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        web.vDrawWebFlanges(&m_renderer, true, false, false, CRRenderer::nModeFull, 5);
        // Each of the 3 + 3 + 14 flange edges gives its face, edge strip and back face.
        EXPECT_EQ(rec.nCount(GL_POLYGON), 3 * (3 + 3 + 14));
        // Snap registration is state shared beyond this call, so drawing the flange faces has to
        // leave it switched on.
        EXPECT_TRUE(bGetSnapRegistration());
    }
    // Type 5 has no runs for 20 points, so nothing may be sent even with both faces and lines
    // asked for.
    CRChord other;
    ASSERT_TRUE(bParse(other, strWebLine(20, 10)));
    CGLRecorder rec;
    CGLSinkScope scope(&rec);
    other.vDrawWebFlanges(&m_renderer, true, true, false, CRRenderer::nModeFull, 5);
    EXPECT_TRUE(rec.aPrims.empty());
}

TEST_F(Chord3DTest, MetalWebsWaitForTheRendererUnlessExported)
{
    CRChord web;
    ASSERT_TRUE(bParse(web, strWebLine(17, 10)));
    // The web type comes from the truss and not from the chord's own line, and the record below
    // has to carry this 5.
    m_truss.vSetJoistWebType(5);
    CRMetalWebMap webs;
    {
        CGLRecorder rec;
        CGLSinkScope scope(&rec);
        web.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeFull, 0, &webs);
        // The drawing gives the map a record in place of primitives, so the recorder stays empty.
        EXPECT_TRUE(rec.aPrims.empty());
    }
    ASSERT_EQ(webs.GetCount(), 1);
    EXPECT_EQ(webs.pGetTruss(0), &m_truss);
    ASSERT_EQ(webs.pGetList(0)->GetSize(), 1);
    const CRMetalWebRecord& record = webs.pGetList(0)->GetAt(0);
    // The record holds the chord's address and no copy of it, so the chord has to live until the
    // map has been drawn.
    EXPECT_EQ(record.m_pChord, &web);
    EXPECT_EQ(record.m_nWebType, 5);
    EXPECT_DOUBLE_EQ(record.m_dAngle, m_truss.dGetAngle());
    CGPoint ptOrigin;
    m_truss.GetDesignOrigin(ptOrigin, (short)nGetPlacementRef(m_truss), 1);
    EXPECT_TRUE(record.m_Origin.bEqual(ptOrigin));
    // The web's centre turned by the truss's 90 degrees and moved to the origin.
    CGPoint c;
    web.GetWebCentre(c);
    EXPECT_NEAR(c.y, -10.0, 1e-9);
    // A turn by 90 degrees takes (x, y) to (-y, x). With c.y = -10 the centre lies 10 to the right
    // of the origin in x, and c.x becomes the distance along y. The height is just added.
    EXPECT_NEAR(record.m_Centre.x, ptOrigin.x - c.y, 1e-6);
    EXPECT_NEAR(record.m_Centre.y, ptOrigin.y + c.x, 1e-6);
    EXPECT_NEAR(record.m_Centre.z, ptOrigin.z + c.z, 1e-6);

    // An export without materials writes the web at once.
    {
        // The braces end this capture before the next one is set up, since its destructor clears
        // the scene's archive.
        CExportCapture capture(&m_renderer);
        CRMetalWebMap exported;
        web.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeExport, 0, &exported);
        EXPECT_EQ(exported.GetCount(), 0);
        const std::string s = capture.strText();
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means that the text begins with this header.
        EXPECT_EQ(s.rfind("$Lumaris\nType 531\n", 0), 0u) << s;
        EXPECT_NE(s.find("Poly"), std::string::npos);
        EXPECT_EQ(s.back(), '\n');
    }
    // With materials the renderer draws it later, like on screen.
    m_renderer.m_bExportMaterials = true;
    CExportCapture capture(&m_renderer);
    CRMetalWebMap deferred;
    web.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeExport, 0, &deferred);
    EXPECT_EQ(deferred.GetCount(), 1);
    // The record now waits in the map, so not even the header may have been written.
    EXPECT_TRUE(capture.strText().empty());
    m_renderer.m_bExportMaterials = false;
}

TEST_F(Chord3DTest, ExportRecords)
{
    struct Case
    {
        const char* pszName;
        const char* pszLine;
        bool bProfile;
        const char* pszStart;
        const char* pszEnd;
    } aCases[] = {
        {"timber", "45,4,0,0,1000,0,1000,100,0,100,0,3", false, "$Timber\nType 3\n", "\n"},
        {"profiled", "45,4,0,0,1000,0,1000,100,0,100,0,3", true, "$Timber\nType 3\nProfiled\n", ""},
    };
    for (const Case& c : aCases)
    {
        CRChord chord;
        ASSERT_TRUE(bParse(chord, c.pszLine));
        CRMemberProfile* pProfile = nullptr;
        if (c.bProfile)
        {
            pProfile = new CRMemberProfile;
            ASSERT_TRUE(pProfile->bParse("x,2,40"));
            chord.m_pProfile = pProfile;
        }
        CExportCapture capture(&m_renderer);
        chord.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeExport, 0, nullptr);
        const std::string s = capture.strText();
        EXPECT_EQ(s.rfind(c.pszStart, 0), 0u) << c.pszName << ": " << s;
        EXPECT_NE(s.find("Poly"), std::string::npos) << c.pszName;
        // A plain timber record is closed by a blank line, so its text ends in two line feeds. A
        // profiled record has no blank line anywhere in it.
        if (c.bProfile)
            EXPECT_EQ(s.find("\n\n"), std::string::npos) << c.pszName;
        else
            EXPECT_EQ(s.substr(s.size() - 2), "\n\n") << c.pszName;
    }
    // A member whose site-cut outline is gone writes nothing when pieces are drawn.
    m_doc.pGetCommon()->vSetInt(192, 1);
    CRChord empty;
    ASSERT_TRUE(bParse(empty, "45,4,0,0,1000,0,1000,100,0,100,0,3"));
    // Emptied after parsing, with no split pieces on the chord either. Setting 192 is on, so the
    // drawing looks for pieces, finds none and must leave out the header as well.
    empty.m_SiteCutOutline.vRemoveAll();
    CExportCapture capture(&m_renderer);
    empty.vDraw3D(&m_renderer, &m_truss, true, true, CRRenderer::nModeExport, 0, nullptr);
    EXPECT_TRUE(capture.strText().empty());
}

TEST_F(Chord3DTest, DetailedMembersDrawTheirBody)
{
    CRChord chord;
    ASSERT_TRUE(bParse(chord, "45,4,0,0,1000,0,1000,100,0,100,0,3"));
    // Selects the detailed body for a member that is otherwise the plain timber of the other
    // tests.
    m_doc.pGetCommon()->vSetInt(277, 1);
    CGLRecorder rec;
    CGLSinkScope scope(&rec);
    chord.vDraw3D(&m_renderer, &m_truss, true, false, CRRenderer::nModeFull, 0, nullptr);
    // A plain member's body: two caps and four sides, at its two levels.
    std::vector<CGPoint> a;
    vAllVertices(rec, a);
    // An empty list would leave the two extremes at their start values, and the checks below would
    // then report odd numbers instead of a missing drawing.
    ASSERT_FALSE(a.empty());
    double dMinY = 1e9, dMaxY = -1e9;
    for (const CGPoint& p : a)
    {
        dMinY = std::min(dMinY, p.y);
        dMaxY = std::max(dMaxY, p.y);
    }
    // The body reaches from the reference plane at y = 0 back by the member's thickness of 45.
    EXPECT_NEAR(dMaxY, 0.0, 1e-6);
    EXPECT_NEAR(dMinY, -45.0, 1e-6);
    m_doc.pGetCommon()->vSetInt(277, 0);
}

TEST_F(Chord3DTest, RendererDrawsWebsFarthestFirst)
{
    CRChord near, far, same;
    ASSERT_TRUE(bParse(near, strWebLine(17, 10)));
    ASSERT_TRUE(bParse(far, strWebLine(17, 10)));
    ASSERT_TRUE(bParse(same, strWebLine(17, 10)));
    CRMetalWebMap webs;
    // Builds a real record of the chord and then overwrites its place. Origin and centre get the
    // same x, so the distance from the eye is known and the translation in the log tells which web
    // was drawn. All records go into the list of one truss.
    auto vAdd = [&](CRChord& chord, double x) {
        CRMetalWebRecord record;
        chord.vBuildWebRecord(false, 5, record);
        record.m_Origin = CGPoint(x, 0, 0);
        record.m_Centre = CGPoint(x, 0, 0);
        webs.GetList(&m_truss).Add(record);
    };
    // Added in the order near, far, near, so drawing them as they were added would put the web at
    // 100 first and fail the order check.
    vAdd(near, 100);
    vAdd(far, 5000);
    vAdd(same, 100);
    CGLRecorder rec;
    CGLSinkScope scope(&rec);
    m_renderer.vDrawSortedWebs(webs, false, true, CRRenderer::nModeFull);
    // The eye sits at the origin: the far web first, and of the two at the
    // same distance only the later one.
    const int nFar = rec.nLogIndex("Translate 5000 0 0");
    const int nNear = rec.nLogIndex("Translate 100 0 0");
    // A web that was not drawn has index -1, which would satisfy the comparison below if it were
    // the far one.
    ASSERT_GE(nFar, 0);
    ASSERT_GE(nNear, 0);
    EXPECT_LT(nFar, nNear);
    // The search goes on behind the first hit, so -1 means that the second web at distance 100 was
    // left out. The two line primitives below, for three records, agree with that.
    EXPECT_EQ(rec.nLogIndex("Translate 100 0 0", nNear + 1), -1);
    EXPECT_EQ(rec.nCount(GL_LINES), 2);
}

} // namespace kv_chord3dtest
