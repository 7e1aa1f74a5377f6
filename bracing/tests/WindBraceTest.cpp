// Wind bracing of rows of main trusses: the bays of a run, the members along
// the truss face in a bay, end beams, K bracing from the design file's webs,
// the diagonals, and the command with its dialog and kept values.
#include "bracing/RWindBraceGenerator.h"
#include "bracing/RWindBraceGeometry.h"

#include "bracing/tests/TrussRowTestSupport.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class WindBraceTest : public TrussRowTest
{
protected:
    void SetUp() override
    {
        TrussRowTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
        m_kept = rKeptWindBraceValues();
        rKeptWindBraceValues() = CRWindBraceValues();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        rKeptWindBraceValues() = m_kept;
        const std::vector<std::string> unexpected = CKvTestDriver::Unexpected();
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        CKvTestDriver::Reset();
        CRTrussAr* pAll = m_doc.pGetTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (std::none_of(m_trusses.begin(), m_trusses.end(),
                             [&](const auto& p) { return p.get() == pAll->GetAt(i); }))
                delete pAll->GetAt(i);
        // The next case of a table reuses the document and the row.
        pAll->RemoveAll();
        m_doc.pGetRoofPlaneAr()->RemoveAll();
        m_pPlane.reset();
        m_group.RemoveAll();
        m_trusses.clear();
        TrussRowTest::TearDown();
    }
    CRTruss* T(size_t i) { return m_trusses[i].get(); }
    void AddWall(double x0, double y0, double x1, double y1, double dWidth)
    {
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(dWidth);
        m_wallType.vSetGeometry(dWidth, aLayers, CRWallType::KIND_OUTER);
        auto& w = m_walls.emplace_back(std::make_unique<CRWall>());
        w->nRef = 0;
        w->PntStart = CGPoint(x0, y0, 0);
        w->PntEnd = CGPoint(x1, y1, 0);
        w->pWallType = &m_wallType;
        m_doc.pGetWallAr()->Add(w.get());
    }
    std::vector<UINT> Bays(CRTrussAr& aRun, int nNumber)
    {
        rKeptWindBraceValues().nNumber = nNumber;
        CRWindBraceGenerator generator(33187, m_group);
        CRUIntArray aBays;
        generator.vChooseBays(&m_doc, aRun, aBays);
        return std::vector<UINT>(aBays.GetData(), aBays.GetData() + aBays.GetSize());
    }
    static void ExpectPnt(const CGPoint& p, double x, double y, const char* pszWhat)
    {
        EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
        EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
    }
    int WindType() { return m_doc.pGetFormats()->nGetFlatIndex(4, 0); }
    // A roof rising from the eaves line (x0 at height 0) at the pitch to its
    // top edge at x1, over y -1000 to 2000.
    void AddRoof(double x0, double x1, double dPitch)
    {
        const double h = std::fabs(x1 - x0) * std::tan(dPitch * M_PI / 180.0);
        const double y0 = x1 > x0 ? 2000.0 : -1000.0, y1 = x1 > x0 ? -1000.0 : 2000.0;
        m_pPlane = std::make_unique<CRRoofPlane>();
        pAddTestSurface(m_doc, m_pPlane.get(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, h}, {x1, y0, h}}, dPitch);
        m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    }
    static void ExpectLabelCodes(const CRTruss* p, short nFirst, short nSecond, const char* pszWhat)
    {
        EXPECT_EQ(p->m_nMarkAlign, nFirst) << pszWhat;
        EXPECT_EQ(p->m_nMarkSide, nSecond) << pszWhat;
    }

    CRWindBraceValues m_kept;
    CRWallType m_wallType;
    std::vector<std::unique_ptr<CRWall>> m_walls;
    std::unique_ptr<CRRoofPlane> m_pPlane;
};
} // namespace

TEST_F(WindBraceTest, BaysAreSpreadFromBothEndsOfTheRun)
{
    struct Case
    {
        int nTrusses, nNumber;
        std::vector<UINT> aExpected;
    } aCases[] = {
        {6, 1, {2}},           // candidates 0..4: the middle one
        {8, 3, {0, 6, 3}},     // the ends, then the middle of 1..5
        {11, 4, {0, 9, 3, 6}}, // from 1..8 with two picks: 3, then 6 from the reversed rest
        {2, 2, {}},            // one candidate cannot take both ends
        {6, 0, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nTrusses * 10 + c.nNumber);
        m_doc.pGetTrussAr()->RemoveAll();
        m_trusses.clear();
        m_group.RemoveAll();
        for (int i = 0; i < c.nTrusses; ++i)
            AddTrusses({600.0 * i});
        CRTrussAr aRun;
        aRun.Append(*reinterpret_cast<CRTrussAr*>(&m_group));
        EXPECT_EQ(Bays(aRun, c.nNumber), c.aExpected);
    }
}

TEST_F(WindBraceTest, ADoubledTrussLeavesNoBayBesideIt)
{
    AddTrusses({0, 600, 645, 1200, 1800});
    CRTrussAr aRun;
    aRun.Append(*reinterpret_cast<CRTrussAr*>(&m_group));
    // Candidates 0, 2, 3: the doubled pair (600, 645) is none.
    EXPECT_EQ(Bays(aRun, 1), std::vector<UINT>{2});
    EXPECT_EQ(Bays(aRun, 2), (std::vector<UINT>{0, 3}));
}

TEST_F(WindBraceTest, SpreadPicksAlternateBetweenTheEndsOfWhatIsLeft)
{
    CRUIntArray aCandidates, aChosen;
    for (UINT i = 1; i <= 8; ++i)
        aCandidates.Add(i);
    vPickSpreadBays(aCandidates, 3, aChosen);
    // j = 8 / 4 = 2 gives 3 and leaves [8..4]; j = 5 / 3 = 1 gives 7 and
    // leaves [4, 5, 6]; the last pick is its middle.
    ASSERT_EQ(aChosen.GetSize(), 3);
    EXPECT_EQ(aChosen[0], 3u);
    EXPECT_EQ(aChosen[1], 7u);
    EXPECT_EQ(aChosen[2], 5u);
}

TEST_F(WindBraceTest, ABottomChordMemberRunsAlongTheTrussFaceBetweenTheWalls)
{
    struct Case
    {
        const char* pszName;
        bool bWall;
        double x0, x1;
        // The wall on layer 1 beside trusses on layer 0, and setting 164.
        bool bWallBelow = false;
        short nAllStoreys = 1;
    } aCases[] = {
        {"no wall: the face plus the overhang at both ends", false, -50.0, 6050.0},
        // One wall 200 thick near the start: the line reaches from the wall on
        // to the far end (len - overhang + overhang).
        {"one wall near the start", true, 450.0, 6000.0},
        {"a wall of the floor below, storeys kept apart", true, -50.0, 6050.0, true, 0},
        {"a wall of the floor below, storeys together", true, 450.0, 6000.0, true, 1},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        AddTrusses({0, 600});
        if (c.bWall)
            AddWall(600, -1000, 600, 2000, 200);
        if (c.bWallBelow)
            m_walls.back()->vSetLayer(1);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CRTrussAr aA, aB;
        vCreateWindBraceMembers(&m_doc, WindType(), 1, 100.0, T(0), T(1), aA, aB);
        ASSERT_EQ(aA.GetSize(), 1);
        EXPECT_EQ(aB.GetSize(), 0);
        CRTruss* p = aA.pGetTruss(0);
        EXPECT_EQ(p->m_Type.m_nFamily, 4);
        EXPECT_EQ(p->m_Type.m_nVariant, 0);
        EXPECT_NEAR(std::min(p->m_Pnt[0].x, p->m_Pnt[1].x), c.x0, 1e-6);
        EXPECT_NEAR(std::max(p->m_Pnt[0].x, p->m_Pnt[1].x), c.x1, 1e-6);
        EXPECT_NEAR(p->m_Pnt[0].y, 22.5, 1e-6) << "on the face of the first truss";
        EXPECT_NEAR(p->m_dLadderSpacing, 555.0, 1e-6) << "the clear distance between the trusses";
        EXPECT_EQ(p->m_nRefLine, 0) << "the next truss lies to the left";
        ExpectLabelCodes(p, 1, 1, "the member's label codes");
        EXPECT_EQ(p->m_bEndFollowsLine[0], 0);
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 3) << "the member is in the document";
    }
}

TEST_F(WindBraceTest, ATopChordBayWithoutRoofHasEndBeamsAndTwoMembersShortOfTheMiddle)
{
    AddTrusses({0, 600});
    CRTrussAr aA, aB;
    vCreateWindBraceMembers(&m_doc, WindType(), 0, 100.0, T(0), T(1), aA, aB);
    ASSERT_EQ(aA.GetSize(), 4);
    EXPECT_EQ(aB.GetSize(), 0) << "no design file, no K bracing";
    // End beams first, at the two ends of the wall line, across the bay.
    for (INT_PTR i : {0, 1})
    {
        CRTruss* pBeam = aA.pGetTruss(i);
        EXPECT_EQ(pBeam->m_Type.m_nFamily, 2);
        const double x = i == 0 ? 0.0 : 6000.0;
        ExpectPnt(pBeam->m_Pnt[0], x, 0.0, "beam start on the first truss");
        ExpectPnt(pBeam->m_Pnt[1], x, 600.0, "beam end on the second truss");
        EXPECT_EQ(pBeam->pGetEndObject(0), T(0));
        EXPECT_EQ(pBeam->pGetEndObject(1), T(1));
        EXPECT_EQ(pBeam->m_dEndHeight[0], pBeam->m_Dimensions.nGetDimAt(2));
    }
    CRTruss* M1 = aA.pGetTruss(2);
    CRTruss* M2 = aA.pGetTruss(3);
    ExpectPnt(M1->m_Pnt[0], -50.0, 22.5, "M1 from the start of the extended line");
    ExpectPnt(M1->m_Pnt[1], 2900.0, 22.5, "M1 stops the ridge distance short of the middle");
    ExpectPnt(M2->m_Pnt[0], 6050.0, 22.5, "M2 from the end");
    ExpectPnt(M2->m_Pnt[1], 3100.0, 22.5, "M2 stops short on its side");
    EXPECT_EQ(M1->m_nRefLine, 0);
    EXPECT_EQ(M2->m_nRefLine, 2) << "the second member runs the other way";
    ExpectLabelCodes(M1, 1, 1, "M1");
    ExpectLabelCodes(M2, 1, 1, "M2");
}

TEST_F(WindBraceTest, AnEndBeamsLabelSideReadsTheRightWayUp)
{
    // Beams run from the first truss to the second: up the plan (90 degrees,
    // which reads as it is) or down it (270, which folds).
    struct Case
    {
        size_t iFirst, iSecond;
        short nSide[2], nLabel[2];
    } aCases[] = {
        {0, 1, {2, 0}, {0, 2}},
        {1, 0, {0, 2}, {0, 2}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.iFirst);
        TearDown();
        SetUp();
        AddTrusses({0, 600});
        CGLine line(CGPoint(0, 300, 0), CGPoint(6000, 300, 0));
        CRTrussAr aBeams;
        vCreateEndBeams(&m_doc, T(c.iFirst), T(c.iSecond), line, aBeams);
        ASSERT_EQ(aBeams.GetSize(), 2);
        for (INT_PTR i : {0, 1})
        {
            EXPECT_EQ(aBeams.pGetTruss(i)->m_nRefLine, c.nSide[i]) << i;
            ExpectLabelCodes(aBeams.pGetTruss(i), 1, c.nLabel[i], i == 0 ? "first end" : "second end");
        }
    }
}

TEST_F(WindBraceTest, TheRidgeOverTheBaySetsWhereTheTopMembersStop)
{
    const double dPlan = 100.0 * std::cos(30.0 * M_PI / 180.0);
    struct Case
    {
        const char* pszName;
        double xEaves, xRidge;
        bool bM1;
        double xM1Stop, xM2Stop;
    } aCases[] = {
        // The middle of e and the ridge lies beyond the roof: the full 100.
        {"a 30 degree roof up to x 3000", -1000.0, 3000.0, true, 3000.0 - dPlan, 3100.0},
        {"the ridge beyond c", 7000.0, -500.0, false, 0.0, -500.0 + dPlan},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        AddTrusses({0, 600});
        AddRoof(c.xEaves, c.xRidge, 30.0);
        CRTrussAr aA, aB;
        vCreateWindBraceMembers(&m_doc, WindType(), 0, 100.0, T(0), T(1), aA, aB);
        ASSERT_EQ(aA.GetSize(), c.bM1 ? 4 : 3) << "two end beams and the members";
        INT_PTR i = 2;
        if (c.bM1)
        {
            CRTruss* M1 = aA.pGetTruss(i++);
            ExpectPnt(M1->m_Pnt[0], -50.0, 22.5, "M1 from c");
            ExpectPnt(M1->m_Pnt[1], c.xM1Stop, 22.5, "M1 short of the ridge");
        }
        CRTruss* M2 = aA.pGetTruss(i);
        ExpectPnt(M2->m_Pnt[0], 6050.0, 22.5, "M2 from e");
        ExpectPnt(M2->m_Pnt[1], c.xM2Stop, 22.5, "M2 short of the ridge");
    }
}

TEST_F(WindBraceTest, AnEndBeamUnderAVerticalRoofKeepsItsLevel)
{
    const double t30 = std::tan(30.0 * M_PI / 180.0);
    for (double dPitch : {90.0, 30.0})
    {
        SCOPED_TRACE(dPitch);
        TearDown();
        SetUp();
        AddTrusses({0, 600});
        AddRoof(-1000.0, 3000.0, dPitch);
        m_doc.pGetCommon()->vSetReal(26, 50.0);
        // The beam line 100 outside the bay, at x -100.
        rKeptWindBraceValues().dBeamOffset = 100.0;
        CRTruss* pBeam = pCreateBeamBetween(&m_doc, T(0), T(1), CGPoint(0, 300, 0));
        // Up from x -1000 at 30 degrees: the higher side of the beam (its mid
        // point moved towards P by its thickness), less 50 square to the
        // roof; a vertical roof leaves the line's own level.
        const double dLevel =
            dPitch == 90.0 ? 0.0 : (900.0 + pBeam->dGetThickness()) * t30 - 50.0 / std::cos(30.0 * M_PI / 180.0);
        EXPECT_NEAR(pBeam->m_dEndHeight[0], dLevel, 1e-6);
        EXPECT_NEAR(pBeam->m_dEndHeight[1], dLevel, 1e-6);
        EXPECT_EQ(pBeam->m_Dimensions.nGetDimAt(2), int(dLevel)) << "the level above P";
    }
}

TEST_F(WindBraceTest, OneWallReachesToTheKeptOverhangWhateverTheCallerAdds)
{
    AddWall(600, -1000, 600, 2000, 200);
    CGLine wallLine, extended;
    // The automatic generators add no overhang of their own; the single
    // wall's far end still leaves the kept 50 short of B.
    vFitLineToWalls(&m_doc, CGPoint(0, 300, 0), CGPoint(6000, 300, 0), 0.0, wallLine, extended, nullptr);
    EXPECT_NEAR(wallLine.m_ptStart.x, 500.0, 1e-6);
    EXPECT_NEAR(wallLine.m_ptEnd.x, 5950.0, 1e-6);
    EXPECT_NEAR(extended.m_ptEnd.x, 5950.0, 1e-6) << "no overhang added";
    rKeptWindBraceValues().dOverhang = 120.0;
    vFitLineToWalls(&m_doc, CGPoint(0, 300, 0), CGPoint(6000, 300, 0), 0.0, wallLine, extended, nullptr);
    EXPECT_NEAR(wallLine.m_ptEnd.x, 5880.0, 1e-6);
}

TEST_F(WindBraceTest, KBracingFollowsTheBracedWebsOfTheDesignFile)
{
    AddTrusses({0, 600});
    // Bottom chord 0..100, top chord 1000..1100; one braced web between their
    // inner faces, one web without braces.
    WriteDesignFile("[Bracing]\nNoWebs=2\nWeb_1=1,2,1,1,1000,200,2000,900,0\nWeb_2=3,4,1,0,"
                    "3000,200,4000,900,0\n"
                    "[Geo_ZOL]\nPoly_no=2\nPoly_1=1,4,0,0,6000,0,6000,100,0,100,0,4\n"
                    "Poly_2=2,4,0,1000,6000,1000,6000,1100,0,1100,0,1\n");
    // No offset of the web's second line: the web's own faces count.
    m_doc.pGetCommon()->vSetReal(132, 0.0);
    CRTrussAr aA, aB;
    vCreateWindBraceMembers(&m_doc, WindType(), 0, 100.0, T(0), T(1), aA, aB);
    ASSERT_EQ(aB.GetSize(), 1) << "only the web with a brace count";
    CRTruss* pK = aB.pGetTruss(0);
    EXPECT_EQ(pK->m_Type.m_nFamily, 4);
    EXPECT_EQ(pK->m_Type.m_nVariant, 2);
    // The web carried to the far chord faces: (714.29, 0) to (2285.71, 1100).
    const double dx = 1100.0 / 0.7, dz = 1100.0;
    EXPECT_NEAR(pK->m_dLadderSpacing, std::sqrt(dx * dx + dz * dz), 1e-3);
    EXPECT_NEAR(pK->dGetRotation(), std::atan2(dz, dx) * 180.0 / M_PI - 90.0, 1e-6);
    CGPoint O;
    T(0)->GetDesignOrigin(O, 0, -1);
    O.y += 22.5;
    const double xA = O.x + 1000.0 - 200.0 / 0.7;
    ExpectPnt(pK->m_Pnt[0], xA, O.y + 22.5, "from the face of the first truss");
    ExpectPnt(pK->m_Pnt[1], xA, 600.0 - 22.5, "straight across to the face of the second");
    EXPECT_EQ(pK->nGetEndState(0), 2);
    EXPECT_EQ(pK->nGetEndState(1), 2);
    EXPECT_EQ(pK->m_dEndHeight[0], O.z);
    EXPECT_EQ(pK->m_dEndHeight[1], O.z);
    EXPECT_EQ(pK->m_nRefLine, 0) << "ends kept, the second truss to the left";
    ExpectLabelCodes(pK, 1, 1, "the K member");
}

// A web the design file gives upper end first takes the other side code.
// Bracing from the truss at y 600 towards the one at y 0, the new member
// runs from y 577.5 to 22.5, and the lower end of the wind brace member M1
// (its end 0 at x -50, levels equal) lies right of it: the member is turned
// round, so it runs from y 22.5 again with its side and tilt turned too.
TEST_F(WindBraceTest, AKMemberIsTurnedRoundWhenTheWindBraceMembersLowerEndLiesRightOfIt)
{
    AddTrusses({0, 600});
    const struct
    {
        const char* pszName;
        const char* pszWeb;
        int nFirst;
        short nRefLine;
        double dTiltSign;
    } aCases[] = {
        {"lower end first, from y 0", "1000,200,2000,900", 0, 0, -1.0},
        {"lower end first, from y 600: turned round", "1000,200,2000,900", 1, 0, 1.0},
        {"upper end first, from y 0", "2000,900,1000,200", 0, 2, -1.0},
        {"upper end first, from y 600: turned round", "2000,900,1000,200", 1, 2, 1.0},
    };
    const double dTilt = 90.0 - std::atan2(1100.0, 1100.0 / 0.7) * 180.0 / M_PI;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CString str;
        str.Format("[Bracing]\nNoWebs=1\nWeb_1=1,2,1,1,%s,0\n"
                   "[Geo_ZOL]\nPoly_no=2\nPoly_1=1,4,0,0,6000,0,6000,100,0,100,0,4\n"
                   "Poly_2=2,4,0,1000,6000,1000,6000,1100,0,1100,0,1\n",
                   c.pszWeb);
        WriteDesignFile((LPCTSTR)str);
        m_doc.pGetCommon()->vSetReal(132, 0.0);
        CRTrussAr aA, aB;
        vCreateWindBraceMembers(&m_doc, WindType(), 0, 100.0, T(c.nFirst), T(1 - c.nFirst), aA, aB);
        ASSERT_EQ(aB.GetSize(), 1);
        CRTruss* pK = aB.pGetTruss(0);
        const double xA = 1000.0 - 200.0 / 0.7;
        ExpectPnt(pK->m_Pnt[0], xA, 22.5, "at the face of the truss at y 0");
        ExpectPnt(pK->m_Pnt[1], xA, 577.5, "at the face of the truss at y 600");
        EXPECT_EQ(pK->m_nRefLine, c.nRefLine);
        EXPECT_NEAR(pK->dGetRotation(), c.dTiltSign * dTilt, 1e-6);
    }
}

// With an offset of the web's second line (setting 132) the K member's lower
// end comes down to the foot of the second line's start on the web's line,
// and its upper end is cut where the second line's end, moved in by the
// member's thickness, meets the web's line: 50 from a web rising at 0.7.
TEST_F(WindBraceTest, TheWebOffsetMovesTheKMembersEndsToTheSecondLine)
{
    AddTrusses({0, 600});
    WriteDesignFile("[Bracing]\nNoWebs=1\nWeb_1=1,2,1,1,1000,200,2000,900,0\n"
                    "[Geo_ZOL]\nPoly_no=2\nPoly_1=1,4,0,0,6000,0,6000,100,0,100,0,4\n"
                    "Poly_2=2,4,0,1000,6000,1000,6000,1100,0,1100,0,1\n");
    const double th = std::atan(0.7), c = std::cos(th), sn = std::sin(th);
    for (double o : {0.0, 50.0})
    {
        SCOPED_TRACE(o);
        m_doc.pGetCommon()->vSetReal(132, o);
        CRTrussAr aA, aB;
        vCreateWindBraceMembers(&m_doc, WindType(), 0, 100.0, T(0), T(1), aA, aB);
        ASSERT_EQ(aB.GetSize(), 1);
        CRTruss* pK = aB.pGetTruss(0);
        const double dThickness = aA.pGetTruss(aA.GetSize() - 1)->dGetThickness();
        // Along the truss and up from its design origin.
        double ax = 1000.0 - 200.0 / 0.7, ay = 0.0, bx = 1000.0 + 900.0 / 0.7, by = 1100.0;
        if (o > 0.0)
        {
            ax -= o * c * c / sn;
            ay = -o * c;
            by = 1100.0 - dThickness;
            bx = 1000.0 - 200.0 / 0.7 + by / 0.7;
        }
        CGPoint O;
        T(0)->GetDesignOrigin(O, 0, -1);
        EXPECT_NEAR(pK->m_Pnt[0].x, O.x + ax, 1e-6);
        EXPECT_NEAR(pK->m_dEndHeight[0], O.z + ay, 1e-6);
        EXPECT_NEAR(pK->m_dLadderSpacing, std::hypot(bx - ax, by - ay), 1e-6);
        EXPECT_NEAR(pK->dGetRotation(), th * 180.0 / M_PI - 90.0, 1e-6);
    }
}

TEST_F(WindBraceTest, TimberDiagonalsCrossBetweenMembersInLineAcrossTheRun)
{
    AddTrusses({0, 600, 1200, 1800});
    CRTrussAr aA, aB;
    vCreateWindBraceMembers(&m_doc, WindType(), 1, 100.0, T(0), T(1), aA, aB);
    vCreateTimberDiagonals(&m_doc, aA);
    EXPECT_EQ(Braces(), 0) << "a single member in a row gets none";

    vCreateWindBraceMembers(&m_doc, WindType(), 1, 100.0, T(2), T(3), aA, aB);
    vCreateTimberDiagonals(&m_doc, aA);
    ASSERT_EQ(Braces(), 2);
    // Between the far face of the first member (y 577.5) and the near face of
    // the second (y 1222.5): an X.
    for (INT_PTR i = 0; i < 2; ++i)
    {
        CRBrace* p = Brace(i);
        EXPECT_EQ(p->nGetType(), BRACE_STEEL_TOP);
        EXPECT_NEAR(std::min(p->m_ptStart.y, p->m_ptEnd.y), 577.5, 1e-6);
        EXPECT_NEAR(std::max(p->m_ptStart.y, p->m_ptEnd.y), 1222.5, 1e-6);
        EXPECT_NEAR(std::fabs(p->m_ptEnd.x - p->m_ptStart.x), 6100.0, 1e-6);
        EXPECT_FALSE(p->bIsManual());
    }
    EXPECT_NE(Brace(0)->m_ptStart.x, Brace(1)->m_ptStart.x) << "the two braces cross";
}

TEST_F(WindBraceTest, SteelDiagonalsReachTheEndTrussesAndLongRunsGetEndBeams)
{
    struct Case
    {
        int nTrusses;
        INT_PTR nEndBeams;
    } aCases[] = {{3, 0}, {5, 4}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nTrusses);
        TearDown();
        SetUp();
        for (int i = 0; i < c.nTrusses; ++i)
            AddTrusses({600.0 * i});
        CRTrussAr aRun;
        aRun.Append(*reinterpret_cast<CRTrussAr*>(&m_group));
        CRTrussAr aA, aB;
        vCreateWindBraceMembers(&m_doc, WindType(), 0, 100.0, T(1), T(2), aA, aB);
        const INT_PTR nBefore = aA.GetSize();
        vCreateSteelDiagonals(&m_doc, aA, aRun, aA);
        EXPECT_EQ(aA.GetSize() - nBefore, c.nEndBeams);
        ASSERT_EQ(Braces(), 4) << "two for each of M1 and M2";
        const double yLast = 600.0 * (c.nTrusses - 1);
        for (INT_PTR i = 0; i < Braces(); ++i)
        {
            const double y = Brace(i)->m_ptStart.y;
            EXPECT_TRUE(std::fabs(y) < 1e-6 || std::fabs(y - yLast) < 1e-6) << "starts on an end truss: " << y;
        }
    }
}

TEST_F(WindBraceTest, TheDialogKeepsItsValuesOnlyOnOkAndEnablesBySteelRules)
{
    AddTrusses({0, 600, 1200});
    std::vector<bool> aSteelEnabled;
    CKvTestDriver::AnswerDialog(890,
                                [&](CKvDialogScript& s)
                                {
                                    EXPECT_FALSE(s.IsVisible(2083)) << "Fx is hidden";
                                    EXPECT_EQ(s.GetCount(1760), 3);
                                    EXPECT_EQ(s.GetItemText(1760, 2), "Top and bottom chord");
                                    aSteelEnabled.push_back(s.IsEnabled(1813));
                                    s.SetText(1759, "2");
                                    aSteelEnabled.push_back(s.IsEnabled(1813));
                                    s.SetText(1759, "1");
                                    s.Select(1760, 1);
                                    aSteelEnabled.push_back(s.IsEnabled(1813));
                                    EXPECT_FALSE(s.IsEnabled(1761));
                                    EXPECT_FALSE(s.IsEnabled(1093));
                                    EXPECT_TRUE(s.IsEnabled(1694));
                                    s.SetText(1694, "75");
                                    s.Cancel();
                                });
    CRWindBraceGenerator(33187, m_group).vRun();
    EXPECT_EQ(aSteelEnabled, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(rKeptWindBraceValues().dOverhang, 50.0) << "Cancel keeps nothing";
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 3) << "and builds nothing";
}

// "Fx" stays hidden, but its message still leads to the bracing settings.
TEST_F(WindBraceTest, TheFxButtonOpensTheBracingSettingsAndTheDialogGoesOn)
{
    AddTrusses({0, 600, 1200});
    std::vector<UINT> aPages;
    CString strCaption;
    CKvTestDriver::AnswerDialog(890,
                                [&](CKvDialogScript& s)
                                {
                                    CKvTestDriver::AnswerDialog(470,
                                                                [&](CKvDialogScript& sheet)
                                                                {
                                                                    strCaption = sheet.GetCaption();
                                                                    if (auto* p = dynamic_cast<CPropertySheet*>(sheet.GetDialog()))
                                                                        for (int i = 0; i < p->GetPageCount(); ++i)
                                                                            aPages.push_back(p->GetPage(i)->m_psp.nTemplateId);
                                                                    sheet.Cancel();
                                                                });
                                    SendMessage(s.m_hDlg, WM_COMMAND, MAKEWPARAM(2083, BN_CLICKED), 0);
                                    s.Pump();
                                    EXPECT_FALSE(s.IsEnded());
                                    s.Cancel();
                                });
    CRWindBraceGenerator(33187, m_group).vRun();
    EXPECT_EQ(strCaption, CString("Settings roof"));
    EXPECT_EQ(aPages, (std::vector<UINT>{470, 3084})) << "the bracing and battens pages only";
}

TEST_F(WindBraceTest, TopAndBottomChordsAreBuiltInOneRunWithTheNoticeOncePerProject)
{
    AddTrusses({0, 600, 1200});
    int nNotices = 0;
    for (int nRun = 0; nRun < 2; ++nRun)
    {
        CKvTestDriver::AnswerDialog(890,
                                    [&](CKvDialogScript& s)
                                    {
                                        s.Select(1760, 2);
                                        s.SetText(1694, "0");
                                        s.Ok();
                                    });
        if (nRun == 0)
            CKvTestDriver::AnswerDialog(458,
                                        [&](CKvDialogScript& s)
                                        {
                                            ++nNotices;
                                            EXPECT_EQ(s.GetText(1180).Left(20), "The loads for design");
                                            s.Click(1454);
                                            s.Ok();
                                        });
        CRWindBraceGenerator(33187, m_group).vRun();
    }
    EXPECT_EQ(nNotices, 1) << "the ticked box silences the notice in this project";
    EXPECT_EQ(m_doc.nGetCommonInt(206), 1);
    EXPECT_EQ(rKeptWindBraceValues().nFollowChord, 2);
    EXPECT_EQ(rKeptWindBraceValues().dOverhang, 0.0);
    // Each run: the bottom member of the middle bay first, then its two end
    // beams and the two top members.
    CRTrussAr* pAll = m_doc.pGetTrussAr();
    ASSERT_EQ(pAll->GetSize(), 3 + 2 * 5);
    CRTruss* pBottom = pAll->pGetTruss(3);
    EXPECT_EQ(pBottom->m_Type.m_nFamily, 4);
    EXPECT_EQ(pAll->pGetTruss(4)->m_Type.m_nFamily, 2);
    for (INT_PTR i = 3; i < pAll->GetSize(); ++i)
        EXPECT_FALSE(pAll->pGetTruss(i)->m_strMark.IsEmpty()) << i;
    EXPECT_EQ(pAll->pGetTruss(4)->m_strMark, pAll->pGetTruss(5)->m_strMark) << "like beams share a mark";
    EXPECT_NE(pBottom->m_strMark, pAll->pGetTruss(6)->m_strMark) << "a shorter member of the same type does not";
}

TEST_F(WindBraceTest, OtherTrussTypesAreNotBraced)
{
    AddTrusses({0, 600});
    T(1)->m_Type = CRTrussType(0, 2);
    CRWindBraceGenerator generator(33187, m_group);
    ASSERT_EQ(generator.m_arTrusses.GetSize(), 1);
    EXPECT_EQ(generator.m_arTrusses.GetAt(0), T(0));
    T(0)->m_Type = CRTrussType(2, 0);
    CRWindBraceGenerator(33187, m_group).vRun();
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "no main truss: no dialog";
}
