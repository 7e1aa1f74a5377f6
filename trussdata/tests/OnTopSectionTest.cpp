// The sheeting over a member, the infill load of the opening it trims and
// the openings its design base line crosses, as the geometry section of its
// design file carries them.
#include "DesignFileTestSupport.h"

#include "runtime/Profile.h"

#include "../../roof/tests/ClosedPlane.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "trussdata/RDesignValues.h"
#include "walls/ROpening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

class OnTopSectionTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        m_doc.vSetCommonInt(28, 0);
        m_doc.vSetCommonInt(29, 0);
        m_doc.pGetCommon()->vSetReal(22, 10.0);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetOpeningAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    CRRoofSurface* Surface(double dPitch, double dBoarding)
    {
        CRRoofPlane* pPlane =
            pAddClosedPlane(m_doc, {{-20000, -20000}, {20000, -20000}, {20000, 20000}, {-20000, 20000}}, 0);
        auto* s = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(s);
        s->m_Base1Pnt = CGPoint(-1000, -1000);
        s->m_Base2Pnt = CGPoint(10000, -1000);
        s->m_dHeightBase1 = s->m_dHeightBase2 = 0.0;
        s->m_dPlaneAngle = dPitch;
        s->m_dBoarding = dBoarding;
        for (const CGPoint& q : {CGPoint(-1000, -1000), CGPoint(10000, -1000), CGPoint(10000, 5000), CGPoint(-1000, 5000)})
            s->pGetPolygon().Add(q);
        s->vSyncLinesToPolygon();
        return s;
    }
    // A plank 38 wide across the member at its middle, in the document's list.
    void PlankAcross()
    {
        CRTruss& plank = m_aMembers.emplace_back();
        plank.m_Type = CRTrussType(3, 0);
        plank.m_Pnt[0] = CGPoint(3000, -500, 0);
        plank.m_Pnt[1] = CGPoint(3000, 500, 0);
        plank.m_dWidth = 38.0;
        m_doc.pGetTrussAr()->Add(&plank);
    }
    CROpening& Opening(double x, double y, double dWidth, double dHeight)
    {
        CROpening& o = m_aOpenings.emplace_back();
        o.m_PntOrigin = CGPoint(x, y, 0.0);
        o.m_dAngle = 0.0;
        o.m_dWidth = dWidth;
        o.m_dHeight = dHeight;
        o.vMakeOutline();
        m_doc.pGetOpeningAr()->Add(&o);
        return o;
    }
    std::deque<CROpening> m_aOpenings;
    std::deque<CRTruss> m_aMembers;
};

TEST_F(OnTopSectionTest, WithoutASurfaceTheSheetingKeysGoAndTheTypeIsSwapped)
{
    WriteDesignFile("[Geo_KAP]\nOnTopSlope=1\nOnTopMeas=2\nOnTopMeasBC=3\nOnTopSheeting=4\n");
    struct Case
    {
        int nSetting;
        const char* pszWritten;
    } aCases[] = {{0, "1"}, {1, "0"}, {2, "2"}, {3, "3"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nSetting);
        m_doc.vSetCommonInt(29, short(c.nSetting));
        m_truss.vWriteOnTopSheeting(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "OnTopType"), c.pszWritten);
    }
    EXPECT_EQ(Key("Geo_KAP", "OnTopRef"), "0");
    EXPECT_EQ(Key("Geo_KAP", "OnTopPlank"), "0");
    for (const char* pszKey : {"OnTopSlope", "OnTopMeas", "OnTopMeasBC", "OnTopSheeting"})
        EXPECT_EQ(Key("Geo_KAP", pszKey), "<none>") << pszKey;
    EXPECT_EQ(Key("Geo_KAP", "OnTopNo"), "0");
}

TEST_F(OnTopSectionTest, TheSurfaceGivesSlopeSheetingAndTheMeasuresByTheReference)
{
    Surface(30.0, 22.0);
    const double dTan = std::tan(30.0 * 3.14159265358979323846 / 180.0);
    const double v = 22.0 / std::cos(30.0 * 3.14159265358979323846 / 180.0);
    struct Case
    {
        int nRef;
        double dMeas, dMeasBC;
    } aCases[] = {
        {0, v, 10.0 + dTan * 45.0},           {-1, v, 10.0 + dTan * 45.0},
        {1, v + dTan * 22.5, 10 + dTan * 22.5}, {-2, v + dTan * 22.5, 10 + dTan * 22.5},
        {2, v + dTan * 45.0, 10.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nRef);
        m_doc.vSetCommonInt(28, short(c.nRef));
        m_truss.vWriteOnTopSheeting(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "OnTopSlope"), "30.000000");
        EXPECT_EQ(Key("Geo_KAP", "OnTopSheeting"), "22.00");
        EXPECT_NEAR(std::atof(Key("Geo_KAP", "OnTopMeas")), c.dMeas, 1e-5);
        EXPECT_NEAR(std::atof(Key("Geo_KAP", "OnTopMeasBC")), c.dMeasBC, 1e-5);
    }
    // A plank across the member adds its width to the sheeting.
    PlankAcross();
    m_doc.vSetCommonInt(28, 0);
    m_truss.vWriteOnTopSheeting(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "OnTopPlank"), "1");
    EXPECT_NEAR(std::atof(Key("Geo_KAP", "OnTopMeas")), 60.0 / std::cos(30.0 * 3.14159265358979323846 / 180.0),
                1e-5);
}

TEST_F(OnTopSectionTest, LooseTimberHasNoOnTopMeasureUnlessARafterBetweenTwoSurfaces)
{
    CRRoofSurface* pSurface = Surface(30.0, 22.0);
    m_truss.m_Type = CRTrussType(5, 6);
    EXPECT_DOUBLE_EQ(m_truss.dGetOnTopMeas(&m_doc, pSurface, nullptr), 0.0);
    m_truss.m_Type = CRTrussType(5, 0);
    m_truss.m_nFitType[0] = 3;
    EXPECT_DOUBLE_EQ(m_truss.dGetOnTopMeas(&m_doc, pSurface, nullptr), 0.0);
}

// Two storeys: a rafter (layer 0) meets the two roof surfaces of its storey,
// and a roof of the floor above (layer 1) lies over it too, higher. While
// roof planes of other layers are kept apart (setting 161 at 0) it is a
// rafter between two surfaces and lies at no depth below a roof; with them
// counted it is neither between two nor clear of the roof above.
TEST_F(OnTopSectionTest, ARafterBetweenSurfacesCountsTheRoofsOfItsStorey)
{
    CRRoofSurface* pOwn = Surface(30.0, 22.0);
    Surface(30.0, 22.0);
    CRRoofSurface* pAbove = Surface(30.0, 22.0);
    pAbove->m_dHeightBase1 = pAbove->m_dHeightBase2 = 3000.0;
    pAbove->m_pMyParent->vSetLayer(1);
    m_truss.m_Type = CRTrussType(5, 0);
    m_truss.m_nFitType[0] = 3;
    m_truss.m_bEndFollowsLine[0] = 1;
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        bool bBetween;
        bool bBelowAnother;
    } aCases[] = {
        {"planes apart", 0, true, false},
        {"planes together", 1, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(161, c.nPlanesTogether);
        EXPECT_EQ(bIsRafterBetweenSurfaces(&m_doc, &m_truss), c.bBetween);
        EXPECT_EQ(m_truss.dGetDepthBelowRoof(&m_doc, pOwn) != 0.0, c.bBelowAnother);
    }
}

TEST_F(OnTopSectionTest, OpeningsCrossedTwiceByTheBaseLineAreListedWithLevelStationsAndMode)
{
    CROpening& across = Opening(2000, -600, 1000, 1200);
    across.m_nLevel = 1;
    across.m_nIntersectMode = 2;
    Opening(5500, -600, 1000, 1200); // the line ends inside it: one crossing
    Opening(2000, 500, 1000, 1200);  // beside the member
    m_truss.vWriteInfillLoadAndOpenings(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "Open_1"), "1,2000.00,3000.00,2");
    EXPECT_EQ(Key("Geo_KAP", "Open_2"), "<none>");
    EXPECT_EQ(Key("Geo_KAP", "Open_no"), "1");
    EXPECT_EQ(Key("Geo_KAP", "InfLoad"), "<none>");

    m_truss.m_Type = CRTrussType(0, 4);
    m_truss.vWriteInfillLoadAndOpenings(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "Open_no"), "0");
}

// Two storeys: an opening of the floor above across the member in plan is no
// opening of its design while storeys are kept apart (setting 164 at 0).
TEST_F(OnTopSectionTest, OnlyAnOpeningOfTheMembersStoreyGoesIntoItsDesignWhileStoreysAreKeptApart)
{
    CROpening& across = Opening(2000, -600, 1000, 1200);
    across.m_nIntersectMode = 2;
    m_truss.vSetLayer(0);
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        const char* pszCount;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 1, 0, "0"},
        {"the floor above's opening, storeys together", 1, 1, "1"},
        {"the member's own storey, storeys apart", 0, 0, "1"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        across.vSetLayer(c.nOpeningLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        m_truss.vWriteInfillLoadAndOpenings(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "Open_no"), c.pszCount);
    }
}

TEST_F(OnTopSectionTest, ATrimmerCarriesTheInfillLoadOfTheOpeningItTrimsAtItsLevel)
{
    m_truss.m_Type = CRTrussType(5, 15);
    CROpening& o = Opening(2000, 100, 1000, 1200);
    o.m_nLevel = CROpening::LEVEL_CEILING;
    o.m_bLoading = true;
    struct Case
    {
        const char* pszName;
        int nMode;
        bool bTrims;
        const char* pszWritten;
    } aCases[] = {
        {"no infill-load mode", 0, true, "0"},
        {"ceiling opening trimmed", 1, true, "1"},
        {"rafter mode, ceiling opening", 2, true, "0"},
        {"not one of its trimmers", 1, false, "0"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_nOpeningMode = c.nMode;
        o.m_SideTrussAr.RemoveAll();
        if (c.bTrims)
            o.m_SideTrussAr.Add(&m_truss);
        m_truss.vWriteInfillLoadAndOpenings(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "InfLoad"), c.pszWritten);
    }
    o.m_bLoading = false;
    m_truss.m_nOpeningMode = 1;
    m_truss.vWriteInfillLoadAndOpenings(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfLoad"), "0");
    o.m_SideTrussAr.RemoveAll();
}

} // namespace

namespace {

// A valley along the surface's eaves takes the chamfer of the roof line the
// project's rule names: the top chord's keys for the sheeting's top, the
// bottom chord's for a bottom-chord reference; a key the rule does not give
// goes from the file.
TEST_F(OnTopSectionTest, AValleyWritesTheChamferKeysOfTheRoofLineTheRuleNames)
{
    Surface(30.0, 22.0);
    m_truss.m_Type = CRTrussType(0, 4);
    struct Case
    {
        const char* pszName;
        int nType, nRef, nTopRule;
        bool bTransfer;
        bool bTop, bBottom;
        const char* pszActive;
    } aCases[] = {
        {"top rule", 0, 0, 1, false, true, false, "0"},
        {"top rule, chamfer handed on", 0, 0, 1, true, true, false, "1"},
        {"bottom chord reference", 1, -1, 0, false, false, true, "0"},
        {"no rule", 0, 0, 0, false, false, false, "0"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WriteDesignFile("[Chamfer]\nTCBL=x\nTCBR=x\nBC=x\n");
        m_doc.vSetCommonInt(29, short(c.nType));
        m_doc.vSetCommonInt(28, short(c.nRef));
        m_doc.vSetCommonInt(64, short(c.nTopRule));
        m_truss.m_bTransferChamfer = c.bTransfer ? 1 : 0;
        m_truss.vWriteOnTopSheeting(&m_doc, File());
        EXPECT_EQ(Key("Chamfer", "Active"), c.pszActive);
        // The eaves lie on the valley's right: the pitch is its back edge's.
        const CString strEdges = "0.000000,30.000000,0,0.000000";
        EXPECT_EQ(Key("Chamfer", "TCBL"), c.bTop ? strEdges : CString("<none>"));
        EXPECT_EQ(Key("Chamfer", "TCBR"), c.bTop ? strEdges : CString("<none>"));
        EXPECT_EQ(Key("Chamfer", "BC"), c.bBottom ? strEdges : CString("<none>"));
    }
    // Any other member writes no chamfer keys.
    m_truss.m_Type = CRTrussType(0, 0);
    WriteDesignFile("[Chamfer]\nTCBL=x\n");
    m_doc.vSetCommonInt(29, 0);
    m_doc.vSetCommonInt(64, 1);
    m_truss.vWriteOnTopSheeting(&m_doc, File());
    EXPECT_EQ(Key("Chamfer", "TCBL"), "x");
    EXPECT_EQ(Key("Chamfer", "Active"), "<none>");
}

// The whole file, key order and removals, for a member without a surface
// over keys already there, one under a surface with a plank across it and a
// valley with its roof-line chamfer, held as a pass holds it or not.
TEST_F(OnTopSectionTest, TheSectionsBytesForEachKindOfMember)
{
    const char* pszBefore = "[Geo_KAP]\r\nOnTopNo=7\r\nOnTopSlope=1\r\nOnTopMeas=2\r\nOnTopMeasBC=3\r\n"
                            "OnTopSheeting=4\r\nKeep=5\r\n[Chamfer]\r\nTCBL=x\r\nTCBR=x\r\nBC=x\r\n";
    struct SCase
    {
        const char* pszName;
        bool bSurface, bPlank, bValley;
        const char* pszExpected;
    };
    const SCase aCases[] = {
        {"no surface", false, false, false,
         "[Geo_KAP]\r\nOnTopNo=0\r\nKeep=5\r\nOnTopRef=0\r\nOnTopType=1\r\nOnTopPlank=0\r\n[Chamfer]\r\nTCBL=x\r\nTCBR=x\r\nBC=x\r\n"},
        {"a surface and a plank", true, true, false,
         "[Geo_KAP]\r\nOnTopNo=0\r\nOnTopSlope=30.000000\r\nOnTopMeas=69.282032\r\nOnTopMeasBC=35.980762\r\n"
         "OnTopSheeting=22.00\r\nKeep=5\r\nOnTopRef=0\r\nOnTopType=1\r\nOnTopPlank=1\r\n[Chamfer]\r\nTCBL=x\r\nTCBR=x\r\nBC=x\r\n"},
        {"a valley", true, false, true,
         "[Geo_KAP]\r\nOnTopNo=0\r\nOnTopSlope=30.000000\r\nOnTopMeas=25.403412\r\nOnTopMeasBC=35.980762\r\n"
         "OnTopSheeting=22.00\r\nKeep=5\r\nOnTopRef=0\r\nOnTopType=1\r\nOnTopPlank=0\r\n[Chamfer]\r\n"
         "TCBL=0.000000,30.000000,0,0.000000\r\nTCBR=0.000000,30.000000,0,0.000000\r\nActive=1\r\n"},
    };
    for (const SCase& c : aCases)
        for (const bool bHeld : {false, true}) {
            SCOPED_TRACE(std::string(c.pszName) + (bHeld ? ", held" : ""));
            m_doc.pGetTrussAr()->RemoveAll();
            m_doc.pGetTrussAr()->Add(&m_truss);
            // The roof comes with the first case that asks for it and stays.
            if (c.bSurface && m_doc.pGetRoofPlaneAr()->GetSize() == 0)
                Surface(30.0, 22.0);
            if (c.bPlank)
                PlankAcross();
            m_truss.m_Type = CRTrussType(0, c.bValley ? 4 : 0);
            m_doc.vSetCommonInt(64, 1);
            WriteDesignFile(pszBefore);
            {
                CGOpenProfiles held;
                if (bHeld)
                    held.vAdd(File(), 2);
                m_truss.vWriteOnTopSheeting(&m_doc, File());
            }
            EXPECT_EQ(ReadHostFile(Host("T1.zqi")), c.pszExpected);
            m_doc.pGetTrussAr()->RemoveAll();
        }
}

class InfillKeysTest : public OnTopSectionTest
{
protected:
    CRTruss& Partner(short nVariant, double y, int nDepth)
    {
        CRTruss& t = m_aMembers.emplace_back();
        t.m_Type = CRTrussType(5, nVariant);
        t.m_Pnt[0] = CGPoint(1000, y, 0);
        t.m_Pnt[1] = CGPoint(5000, y, 0);
        t.m_dWidth = 45.0;
        t.m_Dimensions.vRemoveAll();
        t.m_Dimensions.vAddEntry(6, 4, nDepth, "C24", 0, 0, "");
        t.m_Dimensions.vAddEntry(5, 1, nDepth + 50, "C24", 0, 0, "");
        m_doc.pGetTrussAr()->Add(&t);
        return t;
    }
};

TEST_F(InfillKeysTest, CantileverStubAndTheNearestParallelPartnersDepth)
{
    CRCommon& common = *m_doc.pGetCommon();
    common.vSetReal(36, 300.0);
    common.vSetReal(37, 450.5);
    common.vSetReal(38, 0.0);
    common.vSetInt(66, 2);
    m_truss.m_Type = CRTrussType(5, 0);
    Partner(1, 120, 220);
    m_truss.vWriteInfillKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfCant"), "300.000000,450.500000,0.000000");
    EXPECT_EQ(Key("Geo_KAP", "InfStub"), "2");
    // The only ceiling lies 120 away.
    EXPECT_EQ(Key("Geo_KAP", "InfCeilDim"), "0");
    EXPECT_EQ(Key("Geo_KAP", "InfRaftDim"), "<none>");
    EXPECT_EQ(Key("Geo_KAP", "InfOverlap"), "<none>");

    CRTruss& near = Partner(14, 40, 195);
    Partner(1, 30, 170).m_Pnt[1] = CGPoint(1000, 4000, 0); // not parallel
    m_truss.vWriteInfillKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfCeilDim"), "195");
    // With a design file the largest depth of the ceiling kind counts.
    near.m_nDesignState = 2;
    m_truss.vWriteInfillKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfCeilDim"), "195");
    near.m_Dimensions.vAddEntry(7, 4, 245, "C24", 0, 0, "");
    m_truss.vWriteInfillKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfCeilDim"), "245");

    m_truss.m_Type = CRTrussType(5, 1);
    // A rafter's depth is its entry 5.
    Partner(0, -60, 145);
    m_truss.vWriteInfillKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfRaftDim"), "195");
}

TEST_F(InfillKeysTest, APartnerCountsWhenItsStretchMeetsTheMembersOnItsLine)
{
    // The rafter runs from x 0 to 6000; each ceiling lies 40 beside it.
    struct Case
    {
        double dFrom, dTo;
        const char* pszDepth;
    };
    const Case aCases[] = {
        {5000.0, 9000.0, "195"},  // shares the last 1000
        {6000.0, 9000.0, "195"},  // begins where the rafter ends
        {-3000.0, 0.0, "195"},    // ends where the rafter begins
        {6001.0, 9000.0, "0"},    // a gap of 1
        {-3000.0, -0.5, "0"},
        {-1000.0, 7000.0, "195"}, // reaches past both ends
    };
    m_truss.m_Type = CRTrussType(5, 0);
    for (const Case& c : aCases)
    {
        CRTruss& ceiling = Partner(1, 40, 195);
        ceiling.m_Pnt[0] = CGPoint(c.dFrom, 40, 0);
        ceiling.m_Pnt[1] = CGPoint(c.dTo, 40, 0);
        m_truss.vWriteInfillKeys(&m_doc, File());
        EXPECT_EQ(Key("Geo_KAP", "InfCeilDim"), c.pszDepth) << c.dFrom << " to " << c.dTo;
        m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
    }
}

TEST_F(InfillKeysTest, ABinderWithoutCarriersDoesNotOverlap)
{
    m_truss.m_Type = CRTrussType(5, 7);
    m_truss.vWriteInfillKeys(&m_doc, File());
    EXPECT_EQ(Key("Geo_KAP", "InfOverlap"), "0");
    EXPECT_EQ(Key("Chamfer", "Active"), "0");
}

} // namespace
