// The records a truss writes at the head of its block in the 3D text
// export: span and pitch from the design result, the metal-web size, the
// cantilevers and overhangs, and how a pitch text splits.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "loads/RMetalWork.h"
#include "loads/RSupportData.h"
#include "drawing/RShowMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "trussdata/RChord.h"
#include "trussdata/tests/DesignFileTestSupport.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"
#include "view3d/RSceneExport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs a scene-writing call against an archive in memory and hands back the text it wrote, so that
// the tests below can compare records as strings. The truss, the document and the design file come
// from the base fixture.
class TrussSceneRecords : public DesignFileTest
{
protected:
    // The header the truss writes into an export.
    std::string strHeader()
    {
        // The last argument asks for the ladder's block. It changes the width where the truss
        // carries a gable ladder, so a test of the truss's own block calls vWriteSceneHeader
        // itself through strExport.
        return strExport([&] { m_truss.vWriteSceneHeader(&m_renderer, &m_doc, true); });
    }
    // What the call writes into an export.
    template <class F>
    std::string strExport(F fnWrite)
    {
        CMemFile file;
        {
            // The archive buffers what it is given, so it is closed before the file's length is
            // taken; otherwise the tail of the text would be missing. The scene writer lets go of
            // it first, because it is a local of this block.
            CArchive ar(&file, CArchive::store);
            vSceneSetArchive(&ar, &m_renderer);
            fnWrite();
            vSceneClearArchive();
            ar.Close();
        }
        // The length is read before Detach, which takes the buffer away from the file and leaves
        // it empty.
        const ULONGLONG n = file.GetLength();
        // After Detach the buffer belongs to the caller. CMemFile allocates it with the C runtime,
        // hence free and not delete. It carries no closing zero, so the string is built with its
        // length.
        BYTE* pBytes = file.Detach();
        std::string str(reinterpret_cast<const char*>(pBytes), size_t(n));
        free(pBytes);
        return str;
    }
    // A gable ladder 450 wide following a top chord that rises 1000 over
    // 2000, as the design file gives it.
    void vMakeGableLadder()
    {
        // After the 45 the polygon line gives the number of points, 4, and then their pairs:
        // (0,0), (0,100), (2000,1100), (2000,1000). They are the same corners as the chord's
        // outline below. Length is the slope: the root of 2000² + 1000² is about 2236.
        WriteDesignFile("[Geo_ZOL]\nLength=2236\nPoly_no=1\nPoly_1=45,4,0,0,0,100,2000,1100,2000,1000,0,1\n");
        m_truss.m_Type = CRTrussType(6, 0);
        m_truss.m_nDesignState = 2;
        m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
        m_truss.m_Pnt[1] = CGPoint(2000, 0, 0);
        m_truss.m_dWidth = 45.0;
        // Differs from the truss's width of 45, so the Width record tells which of the two was
        // taken.
        m_truss.m_nLadderTimberWidth = 38;
        m_truss.m_dSpacing = 450.0;
        m_truss.m_dNoggingCentres = 600.0;
        m_truss.m_bLadderMatch = 1;
        auto* pTop = new CRChord;
        pTop->m_nMemberKind = 1;
        for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(0, 0, 100), CGPoint(2000, 0, 1100), CGPoint(2000, 0, 1000)})
        {
            // Both outlines get the same corners: nothing has been cut off this chord on site.
            pTop->m_SiteCutOutline.m_aPnts.Add(p);
            pTop->m_DesignOutline.m_aPnts.Add(p);
        }
        m_truss.m_aChords.Add(pTop);
    }
    // Declared before the renderer, which is given its address: members are built in this order
    // and destroyed in reverse, so the show mode outlives the renderer.
    CRShowMode m_show;
    CRRenderer m_renderer{nullptr, &m_show};
};

TEST_F(TrussSceneRecords, SpanPitchAndSizeComeFromTheDesignResultByFamily)
{
    // Each length differs from the others, so the number in a record shows which entry it was read
    // from: 6000 the span, 6300 the design length, 4100 the timber's own length in the second
    // section, 302 the height.
    WriteDesignFile("[Geo_ZOL]\nSpan=6000\nLength=6300\nPitch=22.5 / 45\nHeight=302\n[Geo_KAP]\nLength=4100\n");
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        // Searched for as one piece of text, so where it holds two records they must follow each
        // other directly and in this order.
        const char* pszPresent;
        const char* pszAbsent;
    };
    const Case aCases[] = {
        {"a main truss: the span and both pitches", 0, 0, "Span 6000.00\nPitch 22.50 45.00\n", "MetalWebSize"},
        {"loose timber: its own length", 5, 0, "Span 4100.00\n", "MetalWebSize"},
        {"a beam: the design length", 2, 0, "Span 6300.00\n", "MetalWebSize"},
        {"a gable ladder: the design length", 6, 0, "Span 6300.00\n", "MetalWebSize"},
        {"a metal-web joist: its size, no span", 8, 0, "MetalWebSize 302.00\n", "Span"},
        {"a metal-web joist of variant 1 with its pitch", 8, 1, "Pitch 22.50 45.00\nMetalWebSize 302.00\n", "Span"},
        {"a rim joist: no overhang", 11, 0, "MetalWebSize 302.00\n", "Overhang"},
    };
    // State 2 stands for a truss with a design result. With state 0 the header leaves the
    // dimension lines out, as the quote test below checks at its end.
    m_truss.m_nDesignState = 2;
    // A system truss: it carries its cantilevers and overhangs itself.
    m_truss.m_nSystemFamily = 1;
    m_truss.m_dSysCantL = 300.0;
    m_truss.m_dSysCantR = 0.0;
    m_truss.m_dSysOverhangL = 450.0;
    m_truss.m_dSysOverhangR = 500.0;
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        const std::string str = strHeader();
        EXPECT_NE(str.find(c.pszPresent), std::string::npos) << c.pszName << ":\n" << str;
        EXPECT_EQ(str.find(c.pszAbsent), std::string::npos) << c.pszName << ":\n" << str;
        // The depth of a system truss comes from its members. None was added here, so the line is
        // still written, with 0.00.
        EXPECT_NE(str.find("Cantilever 300.00 0.00\nDepth 0.00\n"), std::string::npos) << c.pszName << ":\n" << str;
        // Compares two truth values, so it fails both when the overhang is missing from a family
        // that has one and when it appears for a metal-web or rim joist.
        EXPECT_EQ(str.find("Overhang 450.00 500.00\n") != std::string::npos, !m_truss.bIsMetalWebOrRimJoist())
            << c.pszName;
    }
}

// A system truss's depth is its designed height: the members as designed,
// whatever was cut off them on site.
TEST_F(TrussSceneRecords, ASystemTrussesDepthIsItsDesignedHeight)
{
    m_truss.m_nDesignState = 2;
    m_truss.m_nSystemFamily = 1;
    auto* pChord = new CRChord;
    // The corners are (0,0), (6000,0), (6000,300) and (0,600), so the chord is highest at its
    // start, with 600.
    ASSERT_TRUE(pChord->bReadDesignLine(1, "45,4,0,0,6000,0,6000,300,0,600,0,1", "", false, ""));
    // The site cut took the high corner off.
    pChord->m_SiteCutOutline.vCutAtStation(3000.0, false);
    m_truss.m_aChords.Add(pChord);
    const std::string str = strHeader();
    EXPECT_NE(str.find("Depth 600.00\n"), std::string::npos) << str;
    m_truss.vDeleteParts();
}

TEST_F(TrussSceneRecords, WithoutSystemValuesTheCantileversDepthAndOverhangsComeFromTheDesignResultsQuote)
{
    struct Case
    {
        const char* pszName;
        const char* pszQuote;
        short nFamily;
        const char* pszLines; // the dimension lines between "Width" and "Span"/"MaterialGrade"
    };
    // Cantilever and overhang need exactly two values; with one or three the line is still
    // written, with zeros. A missing height is treated differently: its line is left out.
    const Case aCases[] = {
        {"all three given", "Cantilever=250, 300\nTotHeight=1850\nOverhangSOP=450, 600\n", 0,
         "Cantilever 250.00 300.00\nDepth 1850.00\nOverhang 450.00 600.00\n"},
        {"no height: no depth line", "Cantilever=250, 300\nOverhangSOP=450, 600\n", 0,
         "Cantilever 250.00 300.00\nOverhang 450.00 600.00\n"},
        {"one value or three count as none", "Cantilever=250\nTotHeight=900\nOverhangSOP=1, 2, 3\n", 0,
         "Cantilever 0.00 0.00\nDepth 900.00\nOverhang 0.00 0.00\n"},
        {"a metal-web joist has no overhang", "Cantilever=0, 120\nTotHeight=302\nOverhangSOP=450, 600\n", 8,
         "Cantilever 0.00 120.00\nDepth 302.00\n"},
    };
    m_truss.m_nDesignState = 2;
    // Decoys: m_nSystemFamily is not set in this test, so the truss's own values must not be used.
    // A 999.00 in the text would give them away.
    m_truss.m_dSysCantL = 999.0;
    m_truss.m_dSysOverhangL = 999.0;
    for (const Case& c : aCases)
    {
        // Span and Height are there for the records that follow the dimension lines: a main truss
        // goes on with Span, a metal-web joist with MetalWebSize, and the search below needs one
        // of them as its end.
        WriteDesignFile(std::string("[Geo_ZOL]\nSpan=5000\nHeight=302\n[Quote]\n") + c.pszQuote);
        m_truss.m_Type = CRTrussType(c.nFamily, 0);
        const std::string str = strHeader();
        // Starts at the line after Width.
        const size_t nFrom = str.find('\n', str.find("Width ")) + 1;
        size_t nTo = std::string::npos;
        // Which record comes next depends on the family, so the nearest of the three ends the
        // slice. One that is absent gives npos, the largest value, and never wins the minimum.
        for (const char* pszNext : {"MaterialGrade", "MetalWebSize", "Span"})
            nTo = std::min(nTo, str.find(pszNext));
        // Keeps nTo - nFrom from wrapping round, as both are unsigned.
        ASSERT_LT(nFrom, nTo) << c.pszName << ":\n" << str;
        EXPECT_EQ(str.substr(nFrom, nTo - nFrom), c.pszLines) << c.pszName;
    }
    // A truss without a design result writes no dimension lines at all.
    m_truss.m_nDesignState = 0;
    // The last case left a metal-web joist, which writes no overhang anyway. As a main truss the
    // check below really depends on the state, since the design file with its quote is still
    // there.
    m_truss.m_Type = CRTrussType(0, 0);
    const std::string str = strHeader();
    EXPECT_EQ(str.find("Cantilever"), std::string::npos) << str;
    EXPECT_EQ(str.find("Overhang"), std::string::npos) << str;
}

TEST_F(TrussSceneRecords, TheGirderRecordFollowsTheGirderTheGeneralPageSets)
{
    m_truss.m_strDesignName = "T1";
    // Set first and then cleared on the same truss, so the second pass also shows that the record
    // goes away again.
    for (BYTE bGirder : {BYTE(1), BYTE(0)})
    {
        m_truss.vSetHasReturn(bGirder);
        const std::string str = strHeader();
        // The line breaks on both sides make it match a whole line and not the word inside another
        // record.
        EXPECT_EQ(str.find("\nGirder\n") != std::string::npos, bGirder != 0) << str;
    }
}

TEST_F(TrussSceneRecords, APitchOfOneNumberCountsForBothSidesAndTwoPiecesForNone)
{
    struct Case
    {
        const char* pszPitch;
        const char* pszRecord;
    };
    // Split at blanks, "22.5 / 45" has three pieces, the slash being the middle one, and "30" has
    // one. "22.5 45" has two, which is neither form, so no Pitch record is written.
    const Case aCases[] = {{"30", "Pitch 30.00 30.00\n"}, {"22.5 / 45", "Pitch 22.50 45.00\n"},
                           {"22.5 45", nullptr},         {"", nullptr}};
    m_truss.m_nDesignState = 2;
    for (const Case& c : aCases)
    {
        WriteDesignFile(std::string("[Geo_ZOL]\nSpan=5000\nPitch=") + c.pszPitch + "\n");
        const std::string str = strHeader();
        if (c.pszRecord != nullptr)
            EXPECT_NE(str.find(c.pszRecord), std::string::npos) << c.pszPitch << ":\n" << str;
        else
            EXPECT_EQ(str.find("Pitch"), std::string::npos) << c.pszPitch << ":\n" << str;
    }
}

size_t nCount(const std::string& str, const std::string& strWhat)
{
    size_t n = 0;
    // Goes on one character after each hit, so overlapping hits count too: "aa" is found twice in
    // "aaa".
    for (size_t i = str.find(strWhat); i != std::string::npos; i = str.find(strWhat, i + 1))
        ++n;
    return n;
}

// The ladder's width stands in the header only where the truss carries a
// gable ladder and the header opens the ladder's own block.
TEST_F(TrussSceneRecords, TheLadderBlocksWidthIsTheLadderTimbersWhereTheTrussCarriesAGableLadder)
{
    vMakeGableLadder();
    struct Case
    {
        const char* pszName;
        short nFamily;
        BYTE bMultiple;
        bool bLadder;
        const char* pszWidth;
    };
    // 38 is the ladder timber's width and 45 the truss's. The 38 needs both the ladder switched on
    // and its block asked for; the family does not matter, as the main truss in the third case
    // shows.
    const Case aCases[] = {
        {"a gable ladder switched on, its ladder's block", 6, 1, true, "Width 38.00\n"},
        {"a gable ladder switched off, its ladder's block", 6, 0, true, "Width 45.00\n"},
        {"a main truss carrying a gable ladder, its ladder's block", 0, 1, true, "Width 38.00\n"},
        {"a main truss carrying a gable ladder, its own block", 0, 1, false, "Width 45.00\n"},
        {"a main truss, its ladder's block", 0, 0, true, "Width 45.00\n"},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(c.nFamily, 0);
        m_truss.m_bMultiple = c.bMultiple;
        const std::string str =
            strExport([&] { m_truss.vWriteSceneHeader(&m_renderer, &m_doc, c.bLadder); });
        EXPECT_NE(str.find(c.pszWidth), std::string::npos) << c.pszName << ":\n" << str;
    }
}

TEST_F(TrussSceneRecords, AGableLadderWritesItsBlockWithATimberPerNogging)
{
    vMakeGableLadder();
    m_truss.m_bMultiple = 1;
    // 2000 in plan over 2236 along the slope: three spaces of 600, four noggings.
    struct Case
    {
        const char* pszName;
        bool bRecord;
        BYTE bNogging;
        size_t nNoggings;
    };
    const Case aCases[] = {
        {"its own block", true, 1, 4},
        {"inside the truss's block", false, 1, 4},
        {"without noggings only the rafter", true, 0, 0},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_bCreateNogging = c.bNogging;
        const std::string str = strExport(
            [&] { m_truss.vDrawLadder3D(&m_renderer, &m_doc, 0, 0.0, true, false, CRRenderer::nModeExport, c.bRecord); });
        // With bRecord the ladder opens a truss block of its own, and its width stands in that
        // header. Without it the timbers go straight into the block that is already open, so both
        // the header and the width are absent.
        EXPECT_EQ(nCount(str, "$Truss T1\n"), c.bRecord ? 1u : 0u) << c.pszName << ":\n" << str;
        EXPECT_EQ(str.find("Width 38.00\n") != std::string::npos, c.bRecord) << c.pszName << ": the ladder's width";
        // Matches the opening line together with the type line, so a type number elsewhere in the
        // text is not counted.
        EXPECT_EQ(nCount(str, "$Timber\nType 90\n"), c.nNoggings) << c.pszName << ":\n" << str;
        EXPECT_EQ(nCount(str, "$Timber\nType 1\n"), 1u) << c.pszName << ": the rafter";
        // A nogging is a box of six faces, so four need 24 polygons, and the rafter adds its own,
        // hence greater and not equal. Without noggings this still asks for at least one polygon,
        // from the rafter.
        EXPECT_GT(nCount(str, "Poly"), 6 * (c.nNoggings)) << c.pszName << ": every nogging a solid";
    }
}

// Intermediate noggings between the noggings of a gable ladder beside its
// gable wall: each writes its own timber record and the line that tells
// where it sits against the nogging it starts from.
TEST_F(TrussSceneRecords, AGableLaddersIntermediateNoggingsWriteTheirOffsetLines)
{
    vMakeGableLadder();
    // The gable wall beside the ladder's outer rafter.
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(200.0);
    type.vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    CRWall wall;
    wall.vSetDefaults();
    wall.pWallType = &type;
    wall.nRef = 1;
    wall.nDir = 2;
    // The wall runs parallel to the ladder at 600 across, outside its 450, and reaches 500 past it
    // at both ends of its 2000.
    wall.PntStart = CGPoint(-500, 600);
    wall.PntEnd = CGPoint(2500, 600);
    m_doc.pGetWallAr()->Add(&wall);
    m_truss.m_bInterNoggin = 1;
    m_truss.m_bInterNogginCentre = 1;
    m_truss.m_dInterNogginWidth = 300.0;
    // The first profile point: 45 along, 22.5 + 225 across, on a slope of
    // atan(1000 / 2000): x = -22.5 cos, y = 22.5 sin negated for a gable
    // ladder, z = the across position negated, less the timber on a
    // staggered one.
    struct Case
    {
        // The slope has a cosine of 0.8944 and a sine of 0.4472, so 22.5 gives 20.12 and 10.06.
        // Across, 22.5 + 225 = 247.5; staggering takes the timber's 45 off in the middle space
        // alone, which leaves 202.5.
        BYTE bStaggered;
        const char* apszOffsets[3];
    } aCases[] = {
        {0, {"-20.12 -10.06 -247.50", "-20.12 -10.06 -247.50", "-20.12 -10.06 -247.50"}},
        {1, {"-20.12 -10.06 -247.50", "-20.12 -10.06 -202.50", "-20.12 -10.06 -247.50"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.bStaggered));
        m_truss.m_bInterNogginStaggered = c.bStaggered;
        const std::string str = strExport(
            [&] { m_truss.vDrawLadder3D(&m_renderer, &m_doc, 0, 0.0, true, false, CRRenderer::nModeExport, true); });
        EXPECT_EQ(nCount(str, "$Timber\nType 90\n"), 4u) << str;
        // Three spaces between four noggings, one intermediate in each.
        size_t nAt = 0;
        for (const char* pszOffset : c.apszOffsets)
        {
            // The offset line has to follow the type line directly; with another line between them
            // the record is not found.
            const std::string strRecord = std::string("\n$Timber\nType 38\nInterNogginOffset ") + pszOffset + "\n";
            // Searching on from the end of the previous record checks the order. It also keeps
            // equal offsets from matching the same record again, as happens three times over in
            // the case without staggering.
            nAt = str.find(strRecord, nAt);
            ASSERT_NE(nAt, std::string::npos) << strRecord << "in\n" << str;
            nAt += strRecord.size();
            // Its solid is written with five decimals.
            const size_t nPoly = str.find("Poly", nAt);
            ASSERT_NE(nPoly, std::string::npos);
            const std::string strLine = str.substr(nPoly, str.find('\n', nPoly) - nPoly);
            const size_t nDot = strLine.find('.');
            ASSERT_NE(nDot, std::string::npos) << strLine;
            // Counts the digits after the first decimal point of the line: in "12.34567 " the
            // point is at 2 and the next other character at 8, so 8 - 2 - 1 = 5.
            EXPECT_EQ(strLine.find_first_not_of("0123456789", nDot + 1) - nDot - 1, 5u) << strLine;
        }
        EXPECT_EQ(nCount(str, "Type 38\n"), 3u);
    }
    // The document's array holds the address of a wall local to this test, so it is emptied before
    // the wall goes out of scope.
    m_doc.pGetWallAr()->RemoveAll();
}

TEST(SplitText, ThePiecesBetweenTheSeparators)
{
    struct Case
    {
        const char* pszText;
        const char* pszSeparator;
        int nPieces;
        const char* pszLast;
    };
    // Two separators in a row enclose an empty piece, so "a  b" gives three. An empty text gives
    // no piece at all, not one empty one. A separator of two characters counts as a whole.
    const Case aCases[] = {{"22.5 / 45", " ", 3, "45"}, {"30", " ", 1, "30"}, {"", " ", 0, ""},
                           {"a, b", ", ", 2, "b"},       {"a  b", " ", 3, "b"}};
    for (const Case& c : aCases)
    {
        CStringArray a;
        // The array must be emptied by the split itself; an entry left from before would make each
        // count one too high.
        a.Add("stale");
        vSplitText(c.pszText, c.pszSeparator, a);
        ASSERT_EQ(a.GetSize(), c.nPieces) << c.pszText;
        if (c.nPieces > 0)
            EXPECT_EQ(a[c.nPieces - 1], CString(c.pszLast)) << c.pszText;
    }
}

} // namespace

namespace {

TEST_F(TrussSceneRecords, ATrussStartsWithNothingPendingFromTheObjectBeforeIt)
{
    // A line strip that was begun and never ended would otherwise keep the
    // next filled face out of the file.
    CGPointArray aFace;
    aFace.Add(CGPoint(0, 0, 0));
    aFace.Add(CGPoint(100, 0, 0));
    aFace.Add(CGPoint(100, 0, 100));
    // The two passes differ only in the reset: the strip stays without an end in both. The first
    // shows that the face really is lost, without which the second would prove nothing.
    for (const bool bReset : {false, true})
    {
        const std::string str = strExport([&] {
            vScenePolygonBegin(true);
            vScenePolygonVertex(CGPoint(5, 5, 5));
            if (bReset)
                vSceneResetPending();
            vSceneWritePolygon(aFace);
        });
        EXPECT_EQ(str.find("Poly ") != std::string::npos, bReset) << str;
    }
}

} // namespace

namespace {
// A truss without a design file is no part of the 3D scene: the export gets
// no block of it, where a designed one writes its block.
TEST_F(TrussSceneRecords, ATrussWithoutADesignFileWritesNothing)
{
    // The design file and the chord are there in both passes, so it is the design state alone that
    // decides.
    vMakeGableLadder();
    CRTrussDrawInfo info;
    info.vInit(1, 0);
    for (const short nState : {short(0), short(2)})
    {
        m_truss.m_nDesignState = nState;
        const std::string str = strExport(
            [&] { m_truss.vDraw3D(&m_renderer, true, true, CRRenderer::nModeExport, info, nullptr); });
        EXPECT_EQ(str.empty(), nState == 0) << nState << ": " << str.substr(0, 80);
    }
}
} // namespace

namespace {
size_t nOccurrences(const std::string& str, const std::string& strPart)
{
    size_t n = 0;
    for (size_t at = str.find(strPart); at != std::string::npos; at = str.find(strPart, at + 1))
        ++n;
    return n;
}

// A designed main truss of one top chord.
class TrussSceneBlock : public TrussSceneRecords
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the ladder geometry is written into the design
        // file and truss it provides. The type is changed last, since vMakeGableLadder sets a
        // gable ladder.
        TrussSceneRecords::SetUp();
        vMakeGableLadder();
        m_truss.m_Type = CRTrussType(0, 0);
    }
    std::string strBlock(int nVersion)
    {
        // The version must be set before the export starts, as it decides which records are
        // written.
        m_renderer.m_nSceneVersion = nVersion;
        CRTrussDrawInfo info;
        info.vInit(1, 0);
        return strExport([&] { m_truss.vDraw3D(&m_renderer, true, true, CRRenderer::nModeExport, info, nullptr); });
    }
};
} // namespace

TEST_F(TrussSceneBlock, TheLayerRecordFromVersion104AndThePlyRecordOnlyForMorePlies)
{
    struct Case
    {
        int nVersion;
        short nPlies;
        bool bLayer;
        const char* pszPly;
    };
    // 103 and 104 with one ply stand on either side of the limit for the layer record. The ply
    // record depends on the number of plies, not on being at the newest version.
    for (const Case& c : {Case {103, 1, false, nullptr}, Case {104, 1, true, nullptr}, Case {104, 2, true, "Ply 2\n"},
                          Case {105, 3, true, "Ply 3\n"}})
    {
        m_truss.m_nPlies = c.nPlies;
        const std::string str = strBlock(c.nVersion);
        // Looking backwards from position 0 can match only at the very start, so this asks whether
        // the block begins with these two lines.
        ASSERT_EQ(str.rfind("$Truss T1\nType 0\n", 0), 0u) << str;
        EXPECT_EQ(str.find("\nLayer ") != std::string::npos, c.bLayer) << "version " << c.nVersion;
        if (c.pszPly != nullptr)
            EXPECT_NE(str.find(std::string("\n") + c.pszPly), std::string::npos) << str;
        else
            EXPECT_EQ(str.find("\nPly "), std::string::npos) << str;
    }
}

TEST_F(TrussSceneBlock, EachPlyDrawsTheMembersAgainAndABlockWithoutSupportsEndsWithAnEmptyLine)
{
    m_truss.m_nPlies = 1;
    const std::string strOne = strBlock(104);
    m_truss.m_nPlies = 2;
    const std::string strTwo = strBlock(104);
    const size_t nOne = nOccurrences(strOne, "Poly ");
    // With no polygon at all, twice none would also be none and the next check would pass without
    // showing anything.
    ASSERT_GT(nOne, 0u) << strOne;
    EXPECT_EQ(nOccurrences(strTwo, "Poly "), 2 * nOne);
    for (const std::string& str : {strOne, strTwo})
    {
        EXPECT_EQ(str.find("$Support"), std::string::npos);
        // The last member's block ends with its empty line, the truss's
        // block with one of its own.
        ASSERT_GE(str.size(), 3u);
        // Three line breaks: the end of the last line of text, the member's empty line and the
        // truss's empty line.
        EXPECT_EQ(str.substr(str.size() - 3), "\n\n\n") << str;
    }
}

namespace {
// The options of a 3D window: it only has to be there.
class CRStubFrame : public CKapChildFrame
{
public:
    CDocument* pGetDocument() override { return nullptr; }
    CView* pGetActiveView() override { return nullptr; }
    void vInvalidateRect(const RECT*, BOOL) override {}
    void vActivate(int) override {}
    void vInvalidate() override {}
    // The level and flag of the test reach the renderer through m_show, which it got when it was
    // built, and not through this window.
    CRShowMode* pGetShowMode() override { return nullptr; }
};
} // namespace

TEST_F(TrussSceneBlock, TheViewLevelChoosesWhichTrussesTheWindowDraws)
{
    CRStubFrame frame;
    m_renderer.m_pFrameOptions = &frame;
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        short nLevel;
        short nCollarAtRafter;
        bool bDrawn;
    };
    // Flag 64 brings a collar in at the rafter level 2, but does not at the ceiling level 1, where
    // the last case has it set as well.
    const Case aCases[] = {
        {"a main truss at level 0", 0, 0, 0, 0, true},
        {"a main truss at level 3", 0, 0, 3, 0, false},
        {"a collar at the collar level", 5, 9, 4, 0, true},
        {"a collar at the rafter level", 5, 9, 2, 0, false},
        {"a collar at the rafter level with flag 64", 5, 9, 2, 1, true},
        {"a collar at the ceiling level", 5, 9, 1, 1, false},
    };
    CRTrussDrawInfo info;
    info.vInit(1, 0);
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        // The type was assigned directly, so the mask has to be set again before drawing;
        // otherwise it would still be that of the case before.
        m_truss.vSetViewMask();
        m_show.vSetFlag(37, c.nLevel);
        m_show.vSetFlag(64, c.nCollarAtRafter);
        // A new recorder for each case, so primitives drawn for an earlier one are not taken for
        // this one's.
        CGLRecorder gl;
        {
            CGLSinkScope scope(&gl);
            m_truss.vDraw3D(&m_renderer, true, true, CRRenderer::nModeFull, info, nullptr);
        }
        EXPECT_EQ(!gl.aPrims.empty(), c.bDrawn) << c.pszName;
    }
    // The frame is a local of this test while the renderer belongs to the fixture and lives on, so
    // the pointer is taken back.
    m_renderer.m_pFrameOptions = nullptr;
}

namespace hangers {
// Where each item of the carrier's list acts, and which item was written
// for which pair.
std::vector<CGPoint> g_aAt;
struct Written
{
    const CRMetalWork* pItem;
    const CRTruss* pAt;
    const CRTruss* pCarried;
};
std::vector<Written> g_aWritten;
// A hanger that acts wherever the test puts it and notes the pair it is written for, in place of
// writing a record.
class CProbeHanger : public CRMetalWork
{
public:
    CGPoint m_At;
    CGPoint GetAttachPnt(CRTruss*, CRTruss*) override { return m_At; }
    void vWriteToDesign(CRTruss* pTruss, CRTruss* pOther) override
    {
        if (bSceneExporting())
            g_aWritten.push_back({this, pTruss, pOther});
    }
};
// Handed to the table as a plain function, so it gets its positions from g_aAt and not from the
// test. It keeps their order: the item at an index is the hanger with that offset, which nChosen
// relies on.
void vReadHangers(const CString&, CRMetalWorkAr& aItems)
{
    for (const CGPoint& p : g_aAt)
    {
        auto* pItem = new CProbeHanger;
        pItem->m_nId = 1001;
        pItem->m_At = p;
        aItems.Add(pItem);
    }
}
// A beam whose support data names the truss that bears on it.
class CCarrier : public CRTruss
{
public:
    const CRTruss* m_pOn = nullptr;
    // Gives a single support record with nothing but the truss set; that is how the search learns
    // that the beam carries it.
    void vBuildSupportData(CKapDoc*, const CGPointArray&, CRSupportDataAr& aData) override
    {
        CRSupportData data;
        data.m_pSupporting = m_pOn;
        aData.Add(data);
    }
};
} // namespace hangers

// Of the hangers of a truss beside it, the one nearest to the truss's line
// is written for it: the first of two at one distance, and none at twice
// the beside truss's thickness or more.
TEST_F(TrussSceneRecords, TheHangerOfANeighbourIsTheFirstNearestOneWithinTwiceItsThickness)
{
    PlaceStraightMember();
    m_truss.m_nDesignState = 2;
    hangers::CCarrier beam;
    beam.m_strMark = beam.m_strDesignName = "B1";
    beam.m_Type = CRTrussType(2, 0);
    beam.m_Pnt[0] = CGPoint(3000, -1500, 0);
    beam.m_Pnt[1] = CGPoint(3000, 1500, 0);
    // With one ply of 45 the limit is 2 * 45 = 90. The limit itself is outside: a hanger at 90.0
    // is not written, one at 89.9 is.
    beam.m_dWidth = 45.0;
    beam.m_nPlies = 1;
    beam.m_pOn = &m_truss;
    m_doc.pGetTrussAr()->Add(&beam);
    struct Case
    {
        const char* pszName;
        std::vector<double> aOffsets; // of each hanger from the truss's line
        int nChosen;                  // -1: none
    };
    const Case aCases[] = {
        {"two at one distance: the first", {10.0, -10.0}, 0},
        {"a later one nearer", {10.0, -5.0}, 1},
        {"exactly twice the thickness away: none", {90.0}, -1},
        {"just inside twice the thickness", {90.0, 89.9}, 1},
    };
    for (const Case& c : aCases)
    {
        // The positions must be in place before the table is filled and searched below, since the
        // reader takes them from here.
        hangers::g_aAt.clear();
        for (double d : c.aOffsets)
            hangers::g_aAt.push_back(CGPoint(3000, d, 0));
        auto* pTable = new CRZqiData<CRMetalWork>;
        // The table of the pass before is deleted before its place is taken; on a null pointer
        // delete does nothing.
        delete m_doc.pGetProjectData()->m_pMetalWorkTable;
        m_doc.pGetProjectData()->m_pMetalWorkTable = pTable;
        CStringArray asNames;
        asNames.Add("B1");
        pTable->vFill(m_doc, asNames, &hangers::vReadHangers);
        CRMetalWorkAr* pItems = m_doc.pFindMetalWork("B1");
        ASSERT_NE(pItems, nullptr);
        // Emptied right before the export, so the count below covers this one call.
        hangers::g_aWritten.clear();
        strExport([&] { m_truss.vWriteSceneMetalWork(&m_doc); });
        if (c.nChosen < 0)
        {
            EXPECT_TRUE(hangers::g_aWritten.empty()) << c.pszName;
            continue;
        }
        ASSERT_EQ(hangers::g_aWritten.size(), 1u) << c.pszName;
        EXPECT_EQ(hangers::g_aWritten[0].pItem, pItems->GetAt(c.nChosen)) << c.pszName;
        EXPECT_EQ(hangers::g_aWritten[0].pAt, &beam) << c.pszName;
        EXPECT_EQ(hangers::g_aWritten[0].pCarried, &m_truss) << c.pszName;
    }
    delete m_doc.pGetProjectData()->m_pMetalWorkTable;
    // Cleared after the delete so that the document does not keep a pointer to a table that is
    // gone. The beam is local too and is taken out of the truss list next.
    m_doc.pGetProjectData()->m_pMetalWorkTable = nullptr;
    m_doc.pGetTrussAr()->RemoveAll();
}

// A designed truss whose design geometry cannot be read still has its block
// in the export: the header and the closing line, without members.
TEST_F(TrussSceneRecords, ADesignedTrussWithoutReadableGeometryWritesItsHeaderAndNoMembers)
{
    m_truss.m_Type = CRTrussType(0, 0);
    m_truss.m_nDesignState = 2;
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(2000, 0, 0);
    m_truss.m_dWidth = 45.0;
    m_renderer.m_nSceneVersion = 104;
    CRTrussDrawInfo info;
    info.vInit(1, 0);
    struct Case
    {
        const char* pszName;
        const char* pszFile;
    };
    // The order matters: a written design file stays for the cases after it, so the one without a
    // file comes first. The damaged polygon announces four points and gives one.
    const Case aCases[] = {
        {"no design file", nullptr},
        {"a design file without geometry", "[General]\nID=1\n"},
        {"a damaged polygon", "[Geo_ZOL]\nLength=2000\nPoly_no=1\nPoly_1=45,4,0,0\n"},
    };
    for (const Case& c : aCases)
    {
        if (c.pszFile != nullptr)
            WriteDesignFile(c.pszFile);
        const std::string str = strExport(
            [&] { m_truss.vDraw3D(&m_renderer, true, true, CRRenderer::nModeExport, info, nullptr); });
        EXPECT_EQ(str.rfind("$Truss T1\nType 0\n", 0), 0u) << c.pszName << ": " << str;
        EXPECT_EQ(str.find("Poly "), std::string::npos) << c.pszName << ": " << str;
        ASSERT_GE(str.size(), 2u) << c.pszName;
        // Two line breaks, the end of the header's last line and the truss's own empty line; a
        // block with members ends with three.
        EXPECT_EQ(str.substr(str.size() - 2), "\n\n") << c.pszName << ": " << str;
    }
}
