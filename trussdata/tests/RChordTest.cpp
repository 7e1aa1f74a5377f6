// Designed members read from their design lines and the face polygons the
// clash tests take from them.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "trussdata/RChord.h"

// A design line holds the thickness, a point count, that many x,z pairs and then optional values:
// offset, member code and type code. Each row gives the outcome expected for one line; for a
// refused line nothing but the return value is checked.
TEST(Chord, ParsesDesignLines)
{
    struct Case
    {
        const char* pszLine;
        bool bAccepted;
        int nPoints, nKind, nType;
        short nSide;
        BYTE bDesigned;
        // The outline's y is the stored offset with its sign turned, so 12.5 in the line is
        // expected as -12.5. In the same way type 108 is read as type 8 with m_bDesigned cleared.
        double dY;
    };
    const Case aCases[] = {
        {"", false, 0, 0, 0, 0, 1, 0},
        {"45", false, 0, 0, 0, 0, 1, 0},
        {"45,0", false, 0, 0, 0, 0, 1, 0},
        {"45,3,0,0,100,0", false, 0, 0, 0, 0, 1, 0},
        {"45, 3, 0,0, 100,0, 100,50", true, 3, 0, 0, 0, 1, 0},
        {"45,3,0,0,100,0,100,50,12.5,2004,3", true, 3, 4, 3, 1, 1, -12.5},
        {"45,3,0,0,100,0,100,50,0,3015,108", true, 3, 15, 8, 3, 0, 0},
        // A closed outline drops its repeated first point.
        {"45,4,0,0,100,0,100,50,0,0", true, 3, 0, 0, 0, 1, 0},
    };
    for (const Case& c : aCases)
    {
        CRChord chord;
        chord.m_strDesignLine = c.pszLine;
        // The count must be backed by coordinates: "45,3,0,0,100,0" announces three points but
        // brings two, so it is refused.
        ASSERT_EQ(chord.bParseLine(0), c.bAccepted) << c.pszLine;
        if (!c.bAccepted)
            continue;
        // Parsing gives both outlines the same points; later cuts shorten the site-cut outline and
        // leave the design outline whole.
        EXPECT_EQ(chord.m_SiteCutOutline.m_aPnts.GetSize(), c.nPoints) << c.pszLine;
        EXPECT_EQ(chord.m_DesignOutline.m_aPnts.GetSize(), c.nPoints) << c.pszLine;
        EXPECT_EQ(chord.m_nMemberKind, c.nKind) << c.pszLine;
        EXPECT_EQ(chord.m_nTypeCode, c.nType) << c.pszLine;
        EXPECT_EQ(chord.m_nSideCode, c.nSide) << c.pszLine;
        EXPECT_EQ(chord.m_bDesigned, c.bDesigned) << c.pszLine;
        EXPECT_DOUBLE_EQ(chord.m_dThickness, 45.0) << c.pszLine;
        EXPECT_DOUBLE_EQ(chord.m_SiteCutOutline.m_aPnts[0].y, c.dY) << c.pszLine;
        EXPECT_DOUBLE_EQ(chord.m_SiteCutOutline.m_aPnts[1].x, 100.0) << c.pszLine;
    }
}

TEST(Chord, ParsesTheStoredLineOfTheVariant)
{
    CRChord chord;
    chord.m_strDesignLine = "45,3,0,0,100,0,100,50";
    chord.m_strParseLine = "45,3,0,0,200,0,200,50";
    // The argument picks the source string: 1 reads m_strParseLine, 0 reads m_strDesignLine. The
    // second parse must replace the first outline, so x goes from 200 back to 100.
    ASSERT_TRUE(chord.bParseLine(1));
    EXPECT_DOUBLE_EQ(chord.m_DesignOutline.m_aPnts[1].x, 200.0);
    ASSERT_TRUE(chord.bParseLine(0));
    EXPECT_DOUBLE_EQ(chord.m_DesignOutline.m_aPnts[1].x, 100.0);
}

TEST(Chord, FacePolygonsTakeTheFaceValue)
{
    struct Case
    {
        const char* pszName;
        const char* pszLine;
        bool bSwitch;
        // The member is 45 thick and 38 is passed in below. Offset 20 gives -38 with the switch on
        // and 45 with it off; offset -20 gives 20 and -38. Offsets 0 and 0.5 come back as they
        // are, and so does 20 for type 7.
        double dFaceY;
    };
    const Case aCases[] = {
        {"on the reference plane", "45,3,0,0,100,0,100,50,0,4", true, 0.0},
        {"slightly off is not offset", "45,3,0,0,100,0,100,50,0.5,4", true, 0.5},
        {"behind, switch on", "45,3,0,0,100,0,100,50,20,4", true, -38.0},
        {"behind, switch off", "45,3,0,0,100,0,100,50,20,4", false, 45.0},
        {"in front, switch on", "45,3,0,0,100,0,100,50,-20,4", true, 20.0},
        {"in front, switch off", "45,3,0,0,100,0,100,50,-20,4", false, -38.0},
        {"metal webs are never offset", "45,3,0,0,100,0,100,50,20,4,7", false, 20.0},
    };
    for (const Case& c : aCases)
    {
        CRChord chord;
        chord.m_strDesignLine = c.pszLine;
        ASSERT_TRUE(chord.bParseLine(0)) << c.pszName;
        auto* pPiece = new CRChordPolygon;
        // The piece copies the site-cut outline, so both must give the same face. With the empty
        // piece skipped, that makes the two faces asserted below.
        pPiece->m_aPnts.Copy(chord.m_SiteCutOutline.m_aPnts);
        chord.m_aSplitPieces.Add(pPiece);
        chord.m_aSplitPieces.Add(new CRChordPolygon);  // empty pieces give no face
        CGCArray<CGPointArray> aFaces;
        chord.vGetFacePolygons(38.0, c.bSwitch, aFaces);
        ASSERT_EQ(aFaces.GetSize(), 2) << c.pszName;
        for (INT_PTR i = 0; i < aFaces.GetSize(); ++i)
        {
            ASSERT_EQ(aFaces.GetAt(i)->GetSize(), 3) << c.pszName;
            // A face lies in one plane, so its three vertices must share the same y.
            for (INT_PTR j = 0; j < 3; ++j)
                EXPECT_DOUBLE_EQ(aFaces.GetAt(i)->GetAt(j).y, c.dFaceY) << c.pszName;
        }
    }
}

#include "trussdata/RChordDetails.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RZolOpening.h"
#include "platform/afx/AfxColl.h"

namespace
{
// bThird tells whether the third value was given; vApplyChamfers passes it on as the apex distance
// of the vertex.
CRChamfer3D chamfer(int nPolygon, int nEdge, double dFront, double dBack, bool bThird = false, double dThird = 0)
{
    CRChamfer3D c;
    c.m_nPolygon = nPolygon;
    c.m_nEdge = nEdge;
    c.m_dFront = dFront;
    c.m_dBack = dBack;
    c.m_bThird = bThird;
    c.m_dThird = dThird;
    return c;
}

// A rectangle 0..1000 by 0..200 read as polygon 1.
void vReadRectangle(CRChord& chord, int nPolygon = 1)
{
    // A fatal assertion in here ends this helper but not the test that called it, so a refused
    // line also shows up as failures further on. The line closes with offset 0 and member code 4
    // and has no type code.
    ASSERT_TRUE(chord.bReadDesignLine(nPolygon, "45,4,0,0,1000,0,1000,200,0,200,0,4", "", false, ""));
}
}

TEST(Chord, ReadsTheDesignLineWithItsCamberAndProfile)
{
    CRChord chord;
    ASSERT_TRUE(chord.bReadDesignLine(3, "45, 3, 0, 0, 1000, 0, 1000, 200", "", false, ""));
    EXPECT_EQ(chord.m_nPolygon, 3);
    EXPECT_EQ(chord.m_strParseLine, chord.m_strDesignLine);
    EXPECT_EQ(chord.m_pProfile, nullptr);
    ASSERT_EQ(chord.m_DesignOutline.GetSize(), 3);
    // The pairs become x and z. The line stops after its points, so y, kind, side and type are 0
    // and the member counts as designed.
    EXPECT_TRUE(chord.m_DesignOutline.GetPnt(2).bEqual(CGPoint(1000, 0, 200)));
    EXPECT_EQ(chord.m_nMemberKind, 0);
    EXPECT_EQ(chord.m_nSideCode, 0);
    EXPECT_EQ(chord.m_nTypeCode, 0);
    EXPECT_EQ(chord.m_bDesigned, 1);

    const char* pszLine = "45,3,0,0,1000,0,1000,200,0,2001,0";
    CRChord cambered;
    ASSERT_TRUE(cambered.bReadDesignLine(1, pszLine, "2,0,0,1000,50", true, ""));
    // The camber text takes the place of the count and points. Thickness 45 stays in front and the
    // tail "0,2001,0" stays behind, so the member code survives the exchange.
    EXPECT_EQ(cambered.m_strParseLine, CString("45,2,0,0,1000,50,0,2001,0"));
    ASSERT_EQ(cambered.m_SiteCutOutline.GetSize(), 2);
    EXPECT_DOUBLE_EQ(cambered.m_SiteCutOutline.GetPnt(1).z, 50.0);
    EXPECT_EQ(cambered.m_nMemberKind, 1);
    EXPECT_EQ(cambered.m_nSideCode, 1);

    CRChord uncambered;
    // With the flag off the three design points are parsed, yet the cambered line is still built
    // and kept for a later bParseLine(1).
    ASSERT_TRUE(uncambered.bReadDesignLine(1, pszLine, "2,0,0,1000,50", false, ""));
    EXPECT_EQ(uncambered.m_SiteCutOutline.GetSize(), 3);
    // Switching camber drawing on re-parses the stored cambered form.
    ASSERT_TRUE(uncambered.bParseLine(1));
    EXPECT_EQ(uncambered.m_SiteCutOutline.GetSize(), 2);

    CRChord single;
    // A line of thickness alone has no outline to replace, so the camber is simply appended.
    single.bReadDesignLine(1, "45", "2,0,0,1000,50", true, "");
    EXPECT_EQ(single.m_strParseLine, CString("45,2,0,0,1000,50"));

    CRChord profiled;
    ASSERT_TRUE(profiled.bReadDesignLine(1, "45,3,0,0,1000,0,1000,200", "", false, "1,4,100,50,5"));
    ASSERT_NE(profiled.m_pProfile, nullptr);
    EXPECT_EQ(profiled.m_pProfile->m_nKind, CRMemberProfile::KIND_BOX);
    CRChord badProfile;
    // An unusable profile leaves the pointer null without failing the read, so the return value
    // says nothing about the profile.
    ASSERT_TRUE(badProfile.bReadDesignLine(1, "45,3,0,0,1000,0,1000,200", "", false, "1,9"));
    EXPECT_EQ(badProfile.m_pProfile, nullptr);
}

TEST(Chord, MemberCodesAndRoundMembers)
{
    struct Case
    {
        // The kind is the remainder after 1000 with its sign kept, so -1002 gives -2. The
        // thousands choose the side, but not by their own number: 1003 gives side 2 and 2004 gives
        // side 1. For 5002 and -1002 the side is 0.
        int nCode, nKind;
        short nSide;
    } aCases[] = {{4, 4, 0}, {1003, 3, 2}, {2004, 4, 1}, {3015, 15, 3}, {5002, 2, 0}, {-1002, -2, 0}};
    for (const Case& c : aCases)
    {
        CRChord chord;
        chord.vSetMemberCode(c.nCode);
        EXPECT_EQ(chord.m_nMemberKind, c.nKind) << c.nCode;
        EXPECT_EQ(chord.m_nSideCode, c.nSide) << c.nCode;
    }
    CRChord round;
    // The value after type 6 makes the parse build a round profile; after type 10 it is kept in
    // m_dTypeValue instead.
    round.m_strDesignLine = "45,3,0,0,1000,0,1000,200,0,7,6,32";
    ASSERT_TRUE(round.bParseLine(0));
    ASSERT_NE(round.m_pProfile, nullptr);
    EXPECT_EQ(round.m_pProfile->m_nKind, CRMemberProfile::KIND_ROUND);
    EXPECT_EQ(round.m_pProfile->m_aOuter.GetSize(), 18);
    CRChord typed;
    typed.m_strDesignLine = "45,3,0,0,1000,0,1000,200,0,7,10,2.5";
    ASSERT_TRUE(typed.bParseLine(0));
    EXPECT_DOUBLE_EQ(typed.m_dTypeValue, 2.5);
}

TEST(Chord, ChamfersGoToTheirVertexInBothOutlines)
{
    CRChord chord;
    vReadRectangle(chord, 2);
    CRChamfer3DArray aChamfers;
    aChamfers.Add(chamfer(2, 0, 10, 20));   // edge 0 names no vertex
    aChamfers.Add(chamfer(1, 3, 10, 20));   // another polygon
    aChamfers.Add(chamfer(2, 5, 10, 20));   // beyond the outline
    aChamfers.Add(chamfer(2, 3, 10, 20));
    aChamfers.Add(chamfer(2, 3, 30, 40, true, -5));  // a later record wins
    // Edge n belongs to vertex n - 1, so edge 3 lands at index 2. The second argument keeps out
    // records of other polygons.
    chord.vApplyChamfers(aChamfers, 2);
    for (const CRChordPolygon* pPoly : {&chord.m_DesignOutline, &chord.m_SiteCutOutline})
    {
        for (INT_PTR i = 0; i < 4; ++i)
            EXPECT_EQ(pPoly->pGetChamfer(i) != nullptr, i == 2) << i;
        const CRAvfInfo* p = pPoly->pGetChamfer(2);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->m_dFront, 30.0);
        EXPECT_DOUBLE_EQ(p->m_dBack, 40.0);
        EXPECT_DOUBLE_EQ(p->m_dApexDist, -5.0);
        EXPECT_EQ(p->m_bHasApexDist, 1);
    }
    // Each outline has its own record. Mirroring a shared one once per outline would swap it twice
    // and leave it unchanged.
    EXPECT_NE(chord.m_DesignOutline.pGetChamfer(2), chord.m_SiteCutOutline.pGetChamfer(2));
    chord.vMirrorChamfers();
    EXPECT_DOUBLE_EQ(chord.m_SiteCutOutline.pGetChamfer(2)->m_dFront, 40.0);
    EXPECT_DOUBLE_EQ(chord.m_DesignOutline.pGetChamfer(2)->m_dApexDist, 5.0);
}

TEST(Chord, TakesItsHousingsInReverseListOrder)
{
    CRHousingList aHousings;
    for (int n : {1, 2, 1, 3})
    {
        auto* p = new CRHousing;
        p->m_nId = n;
        // The size is read before the add, so the depth records the list position, 0 to 3.
        p->m_dDepth = aHousings.GetSize();
        aHousings.Add(p);
    }
    CRChord chord;
    vReadRectangle(chord, 1);
    // Matching records move out of the list: those at positions 2 and 0 go to the chord, last
    // first, while ids 2 and 3 stay behind and are still the list's to delete.
    chord.vTakeHousings(aHousings, 1);
    ASSERT_EQ(chord.m_aHousings.GetSize(), 2);
    EXPECT_DOUBLE_EQ(chord.m_aHousings[0]->m_dDepth, 2.0);
    EXPECT_DOUBLE_EQ(chord.m_aHousings[1]->m_dDepth, 0.0);
    ASSERT_EQ(aHousings.GetSize(), 2);
    EXPECT_EQ(aHousings[0]->m_nId, 2);
    vDeleteHousingRecords(aHousings);
    EXPECT_EQ(aHousings.GetSize(), 0);
}

TEST(Chord, HolesReachingTheEdgeBecomeEdgeHoles)
{
    CRChord chord;
    vReadRectangle(chord);
    chord.vAddHole(500, 5, 10);    // 5 from the lower edge
    chord.vAddHole(500, 100, 10);  // well inside
    chord.vAddHole(300, 15, 10);   // 15 from the edge
    // With radius 10, a centre 5 above the edge reaches across it, while one 15 above leaves 5
    // clear. Each hole goes into one of the two lists, not both.
    EXPECT_EQ(chord.m_aEdgeHoles.GetSize(), 1);
    ASSERT_EQ(chord.m_aHoles.GetSize(), 2);
    EXPECT_DOUBLE_EQ(chord.m_aHoles[1]->m_dX, 300.0);
    const CGPointArray& ring = *chord.m_aEdgeHoles[0];
    // Twenty vertices stand 18 degrees apart, so the reversed ring starts at 360 - 18 = 342 and
    // ends at 0 degrees, where x is 510.
    ASSERT_EQ(ring.GetSize(), 20);
    // Reversed: the first vertex is the one at 342 degrees.
    EXPECT_NEAR(ring[0].x, 500 + 10 * std::cos(342 * M_PI / 180), 1e-9);
    EXPECT_NEAR(ring[0].z, 5 + 10 * std::sin(342 * M_PI / 180), 1e-9);
    EXPECT_NEAR(ring[19].x, 510.0, 1e-9);
}

TEST(Chord, SupportLinesClipTheSiteCutOutline)
{
    CRChord chord;
    vReadRectangle(chord);
    CGPointArray aLines;
    // A flat segment is no support line; the rising one cuts the low-x end.
    aLines.Add(CGPoint(0, 0, 50));
    // Points are taken in pairs. This first segment rises 0.5 over 1000 and cuts nothing; the
    // second stands upright at x = 100.
    aLines.Add(CGPoint(1000, 0, 50.5));
    aLines.Add(CGPoint(100, 0, 0));
    aLines.Add(CGPoint(100, 0, 300));
    chord.vClipToSupportLines(aLines);
    double adX[2] = {};
    ASSERT_TRUE(chord.bGetXExtent(adX));
    EXPECT_NEAR(adX[0], 100.0, 1e-6);
    EXPECT_NEAR(adX[1], 1000.0, 1e-6);
    EXPECT_EQ(chord.m_DesignOutline.GetSize(), 4);
    EXPECT_DOUBLE_EQ(chord.m_DesignOutline.GetPnt(0).x, 0.0);
}

TEST(Chord, DesignOpeningsSplitTheMember)
{
    CStringArray aItems;
    // The items are x and z of one corner, then of the opposite one. The band spans z 0 to 300 and
    // the member is 200 high, so the cut goes right through.
    for (const char* p : {"400", "0", "600", "300"})
        aItems.Add(p);
    CRZolOpening band(aItems);
    CRChord chord;
    vReadRectangle(chord);
    chord.vApplyDesignOpening(band);
    double adX[2] = {};
    ASSERT_TRUE(chord.bGetXExtent(adX));
    // The extent still runs from 0 to 1000 because bGetXExtent takes in the split pieces as well
    // as the outline, which now ends at 400.
    EXPECT_NEAR(adX[0], 0.0, 1e-6);
    EXPECT_NEAR(adX[1], 1000.0, 1e-6);
    ASSERT_EQ(chord.m_aSplitPieces.GetSize(), 1);
    for (INT_PTR i = 0; i < chord.m_SiteCutOutline.GetSize(); ++i)
        EXPECT_LE(chord.m_SiteCutOutline.GetPnt(i).x, 400.0 + 1e-6);
    for (INT_PTR i = 0; i < chord.m_aSplitPieces[0]->GetSize(); ++i)
        EXPECT_GE(chord.m_aSplitPieces[0]->GetPnt(i).x, 600.0 - 1e-6);
    // The second band cuts the split piece too.
    CStringArray aSecond;
    for (const char* p : {"800", "0", "900", "300"})
        aSecond.Add(p);
    // This band lies inside the piece from 600 to 1000 and leaves 600 to 800 and 900 to 1000, so
    // one piece becomes two.
    chord.vApplyDesignOpening(CRZolOpening(aSecond));
    EXPECT_EQ(chord.m_aSplitPieces.GetSize(), 2);
    // An opening for another polygon leaves the member alone.
    CRZolOpening other(aItems);
    other.vSetMembers("x,2");
    CRChord untouched;
    vReadRectangle(untouched);
    untouched.vApplyDesignOpening(other);
    EXPECT_EQ(untouched.m_aSplitPieces.GetSize(), 0);
    EXPECT_EQ(untouched.m_SiteCutOutline.GetSize(), 4);
}

TEST(Chord, HipSetbackTrimsTheRafterEnd)
{
    CRChord chord;
    // The member code is 1 here, where the rectangle helper uses 4.
    ASSERT_TRUE(chord.bReadDesignLine(1, "45,4,0,0,1000,0,1000,200,0,200,0,1", "", false, ""));
    chord.vTrimAtHipSetback(800.0);
    double adX[2] = {};
    ASSERT_TRUE(chord.bGetXExtent(adX));
    EXPECT_NEAR(adX[1], 800.0, 1e-9);
    EXPECT_NEAR(adX[0], 0.0, 1e-9);
}

TEST(ChordPolygon, KeepsOneRecordPerVertex)
{
    CRChordPolygon poly;
    CRAvfInfo info;
    info.m_dFront = 7;
    poly.vAdd(CGPoint(0, 0, 0), &info);
    poly.vAdd(CGPoint(1, 0, 0));
    poly.vInsertAt(1, CGPoint(2, 0, 0));
    poly.vAdd(CGPoint(3, 0, 0), &info);
    EXPECT_EQ(poly.m_aChamfers.GetSize(), poly.GetSize());
    // The x values stood as 0, 2, 1, 3 with records on 0 and 3. Reversed they are 3, 1, 2, 0, and
    // the records must travel with their points to indexes 0 and 3.
    poly.vReverse();
    EXPECT_DOUBLE_EQ(poly.GetPnt(0).x, 3.0);
    ASSERT_NE(poly.pGetChamfer(0), nullptr);
    ASSERT_NE(poly.pGetChamfer(3), nullptr);
    EXPECT_EQ(poly.pGetChamfer(1), nullptr);
    poly.vRemoveAt(0);
    EXPECT_EQ(poly.pGetChamfer(0), nullptr);
    // Asking for a chamfer beyond the end gives null, while reading or removing a point there
    // throws.
    EXPECT_EQ(poly.pGetChamfer(10), nullptr);
    EXPECT_AFX_THROW(poly.GetPnt(3), CInvalidArgException);
    EXPECT_AFX_THROW(poly.vRemoveAt(5), CInvalidArgException);
    CRChordPolygon copy;
    copy.vCopy(poly);
    ASSERT_NE(copy.pGetChamfer(2), nullptr);
    // The copy gets records of its own, so a change to one polygon's chamfers does not reach the
    // other.
    EXPECT_NE(copy.pGetChamfer(2), poly.pGetChamfer(2));
}
