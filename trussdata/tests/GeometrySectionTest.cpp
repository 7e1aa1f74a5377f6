// The section "Geo_KAP" of a member's design file: the member's own keys,
// the walls it crosses and rests on, fire walls across it, the chamfer
// section and what is read back.
#include "DesignFileTestSupport.h"

#include "../../roof/tests/ClosedPlane.h"
#include "ProfileCacheOn.h"
#include "designlink/TrussMarks.h"
#include "drawing/RModuleLine.h"
#include "drawing/RSectionSettings.h"
#include "drawing/RShowMode.h"
#include "loads/RSupportData.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "runtime/Profile.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/TrussDebugDump.h"
#include "truss/TrussPair.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RSupportCandidates.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <utility>

#include <cmath>
#include <cstdio>
#include <limits>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

class GeometrySectionTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        m_truss.m_dEndHeight[0] = m_truss.m_dEndHeight[1] = 2400.0;
    }
    // Beam B1 (family 2), 90 wide at 2300, across the member at x = 2500
    // from y = -1500 to 1500; the test keeps it alive.
    void vPlaceBeamAcross(CRTruss& beam, short nVariant = -1)
    {
        beam.m_strMark = beam.m_strDesignName = "B1";
        beam.m_Type = CRTrussType(2, nVariant);
        beam.m_Pnt[0] = CGPoint(2500, -1500, 0);
        beam.m_Pnt[1] = CGPoint(2500, 1500, 0);
        beam.m_dWidth = 90.0;
        beam.m_nRefLine = 1;
        beam.m_dEndHeight[0] = beam.m_dEndHeight[1] = 2300.0;
        m_doc.pGetTrussAr()->Add(&beam);
    }
    // The wall supports under the member among the walls of its storey, one
    // wall height a pair, as the design-file and load-transfer reads search.
    void vSearchStoreySupports(CGPointArray& aPnts, CArray<double, double>& aHeights)
    {
        CObArray aWalls;
        m_doc.vGetWallsForTruss(&m_truss, aWalls);
        m_truss.vSearchWallSupports(&m_doc, aWalls, 0, aPnts, nullptr, &aHeights, nullptr, false, nullptr);
    }
    void TearDown() override
    {
        CRObAr& aWalls = *m_doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        for (CRWallType* p : m_aTypes)
            delete p;
        for (CRRoofPlane* p : m_aPlanes)
            p->vRemoveFromDocument();
        DesignFileTest::TearDown();
    }
    CRWallType* pType(double dWidth, std::initializer_list<double> layers, int nKind = CRWallType::KIND_OUTER)
    {
        auto* p = new CRWallType;
        CArray<double, double> a;
        for (double d : layers)
            a.Add(d);
        p->vSetGeometry(dWidth, a, nKind);
        m_aTypes.push_back(p);
        return p;
    }
    // Inside face on the reference line, 0 to 2400 high.
    CRWall* pWall(CRWallType* pWallType, const CGPoint& a, const CGPoint& b, bool bSupporting = true)
    {
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = pWallType;
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = a;
        p->PntEnd = b;
        p->bSupporting = bSupporting ? 1 : 0;
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            p->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        m_doc.pGetWallAr()->Add(p);
        return p;
    }
    // A level surface of the kind over the plan rectangle, in a plane of its own.
    CRRoofSurface* pSurface(double x0, double x1, double dHeight, short nKind)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{x0, -2000}, {x1, -2000}, {x1, 2000}, {x0, 2000}}, 0);
        auto* s = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(s);
        s->m_nSurfaceKind = nKind;
        s->m_Base1Pnt = CGPoint(x0, -2000);
        s->m_Base2Pnt = CGPoint(x1, -2000);
        s->m_dHeightBase1 = s->m_dHeightBase2 = dHeight;
        s->m_dPlaneAngle = 0.0;
        for (const CGPoint& q : {CGPoint(x0, -2000), CGPoint(x1, -2000), CGPoint(x1, 2000), CGPoint(x0, 2000)})
            s->pGetPolygon().Add(q);
        s->vSyncLinesToPolygon();
        m_aPlanes.push_back(pPlane);
        return s;
    }
    static CString strPairs(const CGPointArray& a)
    {
        CString s;
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
        {
            CString t;
            t.Format("%s%.0f/%.0f", k == 0 ? "" : (k % 2 ? "-" : " "), a[k].x, a[k].z);
            s += t;
        }
        return s;
    }
    CString strSides(CRTruss& t)
    {
        CGPointArray aSide0, aMiddle, aSide2;
        t.vGetSideLineStretches(&m_doc, true, aSide0, aMiddle, aSide2, 0);
        return strPairs(aSide0) + " | " + strPairs(aSide2);
    }
    // The house's truss and another, each searched alone and then both under
    // one search scope, find the same side stretches.
    void vExpectOneScopeFindsAsAlone(CRTruss& other, const char* pszWhyTheyDiffer)
    {
        m_doc.pGetTrussAr()->Add(&other);
        const CString aAlone[2] = {strSides(m_truss), strSides(other)};
        ASSERT_NE(aAlone[0], aAlone[1]) << pszWhyTheyDiffer;
        {
            const CRStretchSearchScope searches;
            EXPECT_EQ(strSides(m_truss), aAlone[0]);
            EXPECT_EQ(strSides(other), aAlone[1]);
            EXPECT_EQ(strSides(m_truss), aAlone[0]) << "asked again";
        }
        m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
    }
    void Write() { m_truss.vExchangeGeometrySection(&m_doc, 1, File(), File()); }
    static CString Geo(const char* pszKey) { return Key("Geo_KAP", pszKey); }
    std::vector<CRWallType*> m_aTypes;
    std::vector<CRRoofPlane*> m_aPlanes;
};

TEST_F(GeometrySectionTest, TheMembersOwnKeysReplaceAnEarlierSection)
{
    WriteDesignFile("[Geo_KAP]\nStale=1\n");
    m_truss.m_Pnt[1].z = 300.0;
    m_truss.m_dEndHeight[1] = 2900.0;
    m_truss.m_dSupportLevel = 2600.0;
    m_truss.m_bSupportLevelRelative = 1;
    m_truss.m_dCeilPitch = 12.5;
    m_truss.m_nEndCut[0] = 1;
    m_truss.m_nEndCut[1] = 3;
    m_truss.m_nStubSup[1] = 1;
    m_truss.m_nRaiseSup[0] = 2;
    m_truss.m_nHeel[1] = 5;
    m_truss.m_dSetting137[1] = 12.25;
    m_truss.vSetEndOption(1, 1);
    Write();
    EXPECT_EQ(Geo("Stale"), CString("<none>"));
    EXPECT_EQ(Geo("Type"), CString("0,0"));
    EXPECT_EQ(Geo("ZLevel"), CString("300.000000"));
    EXPECT_EQ(Geo("Length"), CString("6000.000000"));
    EXPECT_EQ(Geo("ZLink"), CString("0.000000, 500.000000"));
    EXPECT_EQ(Geo("Stub"), CString("0,1"));
    EXPECT_EQ(Geo("Heel"), CString("0,5"));
    EXPECT_EQ(Geo("SmallStub"), CString("0,12.25"));
    EXPECT_EQ(Geo("Ceil"), CString("200.000000,1")) << "the Z-level at the lower edge less the first level";
    EXPECT_EQ(Geo("CeilPitch"), CString("12.500000"));
    EXPECT_EQ(Geo("Ovh"), CString("1,3"));
    EXPECT_EQ(Geo("OvhCut"), CString("0.000000,0.000000"));
    EXPECT_EQ(Geo("StubSup"), CString("0,1"));
    EXPECT_EQ(Geo("RaiseSup"), CString("2,0"));
    EXPECT_NE(Geo("RaiseSupDim"), CString("<none>"));
    EXPECT_EQ(Geo("FireWall_No"), CString("0")) << "no fire wall across it";
    EXPECT_EQ(Geo("NonSup_No"), CString("0"));
    EXPECT_EQ(Geo("Sup_No"), CString("0"));
    EXPECT_EQ(Geo("Chamf"), CString("0,0"));
    EXPECT_EQ(Geo("IntRef"), CString("<none>")) << "only intermediate floor joists";
    EXPECT_EQ(Key("Section", "Mod_no"), CString("0"));
    EXPECT_EQ(Key("Section", "Mod1_no"), CString("0"));
    EXPECT_EQ(Key("Chamfer", "BCL"), CString("0")) << "a main truss whose chamfers are not transferred";

    m_truss.m_bSupportLevelRelative = 0;
    Write();
    EXPECT_EQ(Geo("Ceil"), CString("2600.000000"));
}

TEST_F(GeometrySectionTest, APlankUnderTheRoofGivesTheAnglesOfItsSkewedEndCutsAsItsOverhang)
{
    // A plank along x whose end edges each run 100 along and 45 across it
    // (tan 0.45), under a roof of the pitch.
    struct Case
    {
        const char* pszName;
        double dPitch;
        const char* pszOvh;
    };
    const Case aCases[] = {
        {"a level roof: the plan angle at both ends", 0.0, "24.23,24.23"},
        {"30 degrees: end 0 over the cosine, end 1 times it", 30.0, "27.46,21.29"},
    };
    m_truss.m_Type = CRTrussType(3, 0);
    m_truss.m_bStored319 = 1;
    for (const Case& c : aCases)
    {
        for (CRRoofPlane* p : m_aPlanes)
            p->vRemoveFromDocument();
        m_aPlanes.clear();
        pSurface(-500, 6500, 3400, 0)->m_dPlaneAngle = c.dPitch;
        m_truss.m_aPlanOutline.RemoveAll();
        for (const CGPoint& q : {CGPoint(0, 0), CGPoint(100, 45), CGPoint(6000, 45), CGPoint(5900, 0)})
            m_truss.m_aPlanOutline.Add(q);
        m_truss.m_bPlanOutlineValid = 1;
        EXPECT_EQ(m_truss.GetRafterAnglesText(), CString(c.pszOvh)) << c.pszName;
    }
}

TEST_F(GeometrySectionTest, ChamfIsHowFarEachEndOfTheOutlineReachesAlongTheMember)
{
    struct Case
    {
        const char* pszName;
        CGPoint ptEnd;
        std::vector<CGPoint> aOutline;
        const char* pszChamf;
    };
    const Case aCases[] = {
        {"a cut at each end", CGPoint(6000, 0),
         {{0, 22.5}, {150, -22.5}, {6000, -22.5}, {5900, 22.5}}, "150,100"},
        {"a double cut at end 0, end 1 square", CGPoint(6000, 0),
         {{60, 22.5}, {0, 0}, {60, -22.5}, {6000, -22.5}, {6000, 22.5}}, "60,0"},
        {"the same cuts on a member running north", CGPoint(0, 6000),
         {{-22.5, 0}, {22.5, 150}, {22.5, 6000}, {-22.5, 5900}}, "150,100"},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_Pnt[1] = c.ptEnd;
        m_truss.m_aPlanOutline.RemoveAll();
        for (const CGPoint& p : c.aOutline)
            m_truss.m_aPlanOutline.Add(p);
        m_truss.m_bPlanOutlineValid = 1;
        Write();
        EXPECT_EQ(Geo("Chamf"), CString(c.pszChamf)) << c.pszName;
    }
}

TEST_F(GeometrySectionTest, WallsUnderTheMemberByWidthAngleAndType)
{
    CRWallType* pSingle = pType(300.0, {20.0, 100.0});
    CRWallType* pCavity = pType(300.0, {20.0, 100.0, 50.0, 90.0});
    // Its outer leaf bears nothing, so the wall gives one stretch.
    pCavity->vSetSupport(false);
    // Across the member at x 500 (square) and at x 5000 (turned by 30 degrees).
    pWall(pSingle, CGPoint(500, -1000, 0), CGPoint(500, 1000, 0));
    const double r = 120.0 * M_PI / 180.0;
    pWall(pCavity, CGPoint(5000 - 1000 * std::cos(r), -1000 * std::sin(r), 0),
          CGPoint(5000 + 1000 * std::cos(r), 1000 * std::sin(r), 0));
    Write();
    ASSERT_EQ(Geo("Sup_No"), CString("2"));
    const CString strFirst = Geo("Sup_1"), strSecond = Geo("Sup_2");
    EXPECT_EQ(strFirst.Right(6), CString(",90.00")) << (LPCTSTR)strFirst;
    EXPECT_EQ(strSecond.Right(6), CString(",60.00")) << (LPCTSTR)strSecond;
    // The member stands on the plates: its supports lie at its own level.
    EXPECT_EQ(strFirst.Left(7), CString("1,0.00,")) << (LPCTSTR)strFirst;
    EXPECT_EQ(strSecond.Left(7), CString("1,0.00,")) << (LPCTSTR)strSecond;
    // Seven fields for a single-layer type, nine for a cavity wall.
    auto nFields = [](const CString& s) { int n = 1; for (int i = 0; i < s.GetLength(); ++i) n += s[i] == ',' ? 1 : 0; return n; };
    EXPECT_EQ(nFields(Geo("Sup_Geo_1")), 7);
    EXPECT_EQ(nFields(Geo("Sup_Geo_2")), 9);

    m_doc.pGetSectionSettings()->m_bShowSupport = false;
    Write();
    EXPECT_EQ(Geo("Sup_Geo_1"), CString("<none>"));
}

// The angle of a supporting wall counts from the wall's direction to the
// member's, whichever way the wall was drawn, into 0 to below 180.
TEST_F(GeometrySectionTest, ASupportingWallsAngleIsTheMembersDirectionLessTheWallsBelow180)
{
    CRWallType* pSingle = pType(300.0, {20.0, 100.0});
    const struct
    {
        const char* pszName;
        double dWallDirection;  // the member runs at 0
        const char* pszAngle;
    } cases[] = {
        {"210 less than the member's", -210.0, ",30.00"},
        {"30 more", 30.0, ",150.00"},
        {"square, drawn the other way", 270.0, ",90.00"},
        {"120 less", -120.0, ",120.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const double r = c.dWallDirection * M_PI / 180.0;
        CRWall* p = pWall(pSingle, CGPoint(3000 - 1000 * std::cos(r), -1000 * std::sin(r), 0),
                          CGPoint(3000 + 1000 * std::cos(r), 1000 * std::sin(r), 0));
        Write();
        ASSERT_EQ(Geo("Sup_No"), CString("1"));
        EXPECT_EQ(Geo("Sup_1").Right(int(std::strlen(c.pszAngle))), CString(c.pszAngle)) << (LPCTSTR)Geo("Sup_1");
        m_doc.pGetWallAr()->RemoveAll();
        delete p;
    }
    // A wall parallel to the member but running the other way gives 0; the
    // fold the angle goes through, the member's direction less the wall's.
    const struct
    {
        double dDifference, dAngle;
    } folds[] = {{180.0, 0.0}, {-180.0, 0.0}, {210.0, 30.0}, {-30.0, 150.0}, {360.0, 0.0}, {90.0, 90.0}, {-270.0, 90.0}};
    for (const auto& f : folds)
        EXPECT_NEAR(dFoldToHalfTurn(f.dDifference), f.dAngle, 1e-9) << f.dDifference;
}

// Keys only some members write: the dormer's, the top hat's of a truss pair
// for each of its two members, the project's cantilever switch.
TEST_F(GeometrySectionTest, DormerTopHatAndProjectKeysOfTheMember)
{
    m_doc.pGetCommon()->vSetInt(73, 0);
    Write();
    for (const char* pszKey : {"DormerType", "DormerNotchTol", "DormerDim", "AtticHat", "TopHat"})
        EXPECT_EQ(Geo(pszKey), CString("<none>")) << pszKey;
    EXPECT_EQ(Geo("HipDiagQty"), CString("0")) << "no hip carrier at its end";
    EXPECT_EQ(Geo("CantActive"), CString("0"));

    m_truss.vSetDormer(1);
    m_truss.vSetDormerType(0, 2);
    m_truss.vSetDormerType(1, 3);
    m_truss.m_dDormerNotchTol = 12.345;
    m_truss.vSetDormerDim(0, 1200.5);
    m_truss.vSetDormerDim(1, 800.0);
    m_truss.m_nAtticHat = 4;
    m_doc.pGetCommon()->vSetInt(73, 1);
    Write();
    EXPECT_EQ(Geo("DormerType"), CString("2,3"));
    EXPECT_EQ(Geo("DormerNotchTol"), CString("12.35"));
    EXPECT_EQ(Geo("DormerDim"), CString("1200.50,800.00"));
    EXPECT_EQ(Geo("AtticHat"), CString("4")) << "into the mark file, here the same file";
    EXPECT_EQ(Geo("CantActive"), CString("1"));
    m_truss.vSetDormer(0);
    m_doc.pGetCommon()->vSetInt(73, 0);

    CRTrussPair pair(&m_truss, &m_doc);
    ASSERT_NE(pair.pGetSecond(), nullptr);
    pair.vSetFixing(1);
    pair.m_dHeightReduction = 50.0;
    pair.m_dBearingRise = 25.0;
    pair.m_dScabLength = 600.0;
    m_truss.m_pPair = &pair;
    Write();
    EXPECT_EQ(Geo("TopHat"), CString("1,2,50.00,25.00,600.00"));
    CRTruss* pSecond = pair.pGetSecond();
    pSecond->m_pPair = &pair;
    pSecond->vExchangeGeometrySection(&m_doc, 1, File(), File());
    EXPECT_EQ(Geo("TopHat"), CString("2,2,50.00,25.00,600.00")) << "the pair's second member";
    m_truss.m_pPair = nullptr;
    pSecond->m_pPair = nullptr;
    m_doc.pGetTrussAr()->RemoveAll();
    pair.vForgetSecond();
    delete pSecond;
}

TEST_F(GeometrySectionTest, NarrowNonSupportingWallsAndFireWalls)
{
    // Non-supporting walls 700 and 400 wide where the member crosses them.
    pWall(pType(700.0, {0.0, 700.0}), CGPoint(1000, -1000, 0), CGPoint(1000, 1000, 0), false);
    pWall(pType(400.0, {0.0, 400.0}), CGPoint(3000, -1000, 0), CGPoint(3000, 1000, 0), false);
    pWall(pType(200.0, {0.0, 200.0}, CRWallType::KIND_FIREWALL), CGPoint(4500, -1000, 0), CGPoint(4500, 1000, 0));
    Write();
    EXPECT_EQ(Geo("NonSup_No"), CString("1"));
    const CString strNarrow = Geo("NonSup_1");
    EXPECT_EQ(strNarrow.Right(6), CString("400.00")) << (LPCTSTR)strNarrow;
    EXPECT_EQ(Geo("NonSup_2"), CString("<none>"));
    EXPECT_EQ(Geo("FireWall_No"), CString("1"));
    EXPECT_NE(Geo("FireWall_1"), CString("<none>"));
    // The count of the members it meets, its options and its fire walls
    // stand together in that order.
    const std::string strRun = "Truss_No=" + std::string(Geo("Truss_No")) + "\r\nCantActive=" +
                               std::string(Geo("CantActive")) + "\r\nStub=" + std::string(Geo("Stub")) +
                               "\r\nFireWall_1=" + std::string(Geo("FireWall_1")) + "\r\nFireWall_No=1\r\n";
    EXPECT_NE(ReadHostFile(Host("T1.zqi")).find(strRun), std::string::npos) << strRun;
}

// Two storeys: a fire wall of the floor below (layer 1) under the member
// (layer 0) in plan goes into its design only while storeys work together
// (setting 164 at 1).
TEST_F(GeometrySectionTest, OnlyAFireWallOfTheMembersStoreyGoesIntoItsDesign)
{
    CRWall* pFire =
        pWall(pType(200.0, {0.0, 200.0}, CRWallType::KIND_FIREWALL), CGPoint(4500, -1000, 0), CGPoint(4500, 1000, 0));
    m_truss.vSetLayer(0);
    const struct
    {
        const char* pszName;
        int nWallLayer;
        int nStoreysTogether;
        const char* pszCount;
    } aCases[] = {
        {"the floor below's fire wall, storeys apart", 1, 0, "0"},
        {"the floor below's fire wall, storeys together", 1, 1, "1"},
        {"the member's own storey, storeys apart", 0, 0, "1"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pFire->vSetLayer(c.nWallLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        Write();
        EXPECT_EQ(Geo("FireWall_No"), CString(c.pszCount));
    }
}

// Each module line across the member is listed for every line of the member
// with its distance from the line's start and its text, in drawing order;
// one that misses the member is not, and the counts say how many are.
TEST_F(GeometrySectionTest, ModuleLinesAcrossTheMemberAreListedWithTheirDistanceAndText)
{
    struct Module
    {
        double x0, y0, x1, y1;
        const char* pszLabel;
    } modules[] = {
        {4200, -500, 4200, 500, "B"},
        {20000, -500, 20000, 500, "far"},
        {1500.25, -500, 1500.25, 500, "M1"},
        {-500, 300, 7000, 300, "along"},
    };
    CObArray& aModules = *m_doc.pGetModuleLineAr();
    for (const Module& m : modules)
    {
        auto* p = new CRModuleLine(&m_doc, CGPoint(m.x0, m.y0), CGPoint(m.x1, m.y1));
        p->m_strLabel = m.pszLabel;
        aModules.Add(p);
    }
    Write();
    for (const char* pszSuffix : {"", "1", "2"})
    {
        SCOPED_TRACE(pszSuffix);
        const CString strSuffix(pszSuffix);
        EXPECT_EQ(Key("Section", "Mod" + strSuffix + "_no"), CString("2"));
        EXPECT_EQ(Key("Section", "Mod" + strSuffix + "_1"), CString("4200.00,B"));
        EXPECT_EQ(Key("Section", "Mod" + strSuffix + "_2"), CString("1500.25,M1"));
        EXPECT_EQ(Key("Section", "Mod" + strSuffix + "_3"), CString("<none>"));
    }
    for (INT_PTR i = 0; i < aModules.GetSize(); ++i)
        delete aModules.GetAt(i);
    aModules.RemoveAll();
}

TEST_F(GeometrySectionTest, IntermediateJoistAndReadBack)
{
    m_truss.m_Type = CRTrussType(2, 2);
    Write();
    EXPECT_EQ(Geo("IntRef"), CString("0.00")) << "no master truss";
    EXPECT_EQ(Geo("IntMir"), CString("0"));
    EXPECT_EQ(Geo("Heel"), CString("<none>")) << "heel keys only for trusses";

    WriteDesignFile("[Chamfer]\nPly=2\n");
    m_truss.m_nAtticHat = 3;
    m_truss.m_nOriginMode = 2;
    m_truss.vExchangeGeometrySection(&m_doc, 0, File(), File());
    EXPECT_EQ(m_truss.m_nAtticHat, -1) << "no AtticHat in the file";
    EXPECT_EQ(m_truss.m_nOriginMode, -1);
    EXPECT_EQ(m_truss.m_bChamferPly, 1);
}

TEST_F(GeometrySectionTest, ChamferKeysByMemberType)
{
    m_truss.m_Type = CRTrussType(3, 0);
    Write();
    EXPECT_EQ(Key("Chamfer", "TCL"), CString("0")) << "a plank always";
    EXPECT_NE(Key("Chamfer", "Active"), CString("<none>"));

    m_truss.m_Type = CRTrussType(1, 0);
    Write();
    EXPECT_EQ(Key("Chamfer", "Active"), CString("<none>")) << "a column's key goes";
}

} // namespace

namespace {

TEST_F(GeometrySectionTest, SurfaceAndTimberListsCountTheirEntries)
{
    CGPointArray aFirst, aSecond;
    for (int i = 0; i < 5; ++i)
        aFirst.Add(CGPoint(100.0 * i, 0, 10.0 * i));
    aSecond.Add(CGPoint(1000, 0, 50));
    aSecond.Add(CGPoint(1500, 0, 60));
    CProfileKeyWrites writes;
    vAddSurfaceList(writes, "1", aFirst, aSecond);
    writes.bWrite("Geo_KAP", File());
    EXPECT_EQ(Geo("Surf1_no"), CString("3")) << "the fifth point of the first list makes no stretch";
    EXPECT_EQ(Geo("Surf1_2"), CString("200.000000,20.000000,300.000000,30.000000"));
    EXPECT_EQ(Geo("Surf1_3"), CString("1000.000000,50.000000,1500.000000,60.000000,1"));
    EXPECT_EQ(Geo("Surf1_4"), CString("<none>"));

    // Every stretch is the C library's "%f" of its four numbers, whatever
    // they are.
    const double adValues[] = {0.0, -0.0, 0.0000005, -0.0000015, 1e-320, 1234.5678905, -4503599627370497.5, 1e22,
                               -1.7976931348623157e308, std::numeric_limits<double>::infinity(), std::nan("")};
    CGPointArray aOdd, aNone;
    for (size_t i = 0; i < std::size(adValues); ++i)
    {
        aOdd.Add(CGPoint(adValues[i], 0, adValues[(i + 3) % std::size(adValues)]));
        aOdd.Add(CGPoint(adValues[(i + 5) % std::size(adValues)], 0, adValues[(i + 7) % std::size(adValues)]));
    }
    vAddSurfaceList(writes, "", aNone, aOdd);
    writes.bWrite("Geo_KAP", File());
    for (INT_PTR k = 0; k < aOdd.GetSize() / 2; ++k)
    {
        char szExpected[1400];
        std::snprintf(szExpected, sizeof szExpected, "%f,%f,%f,%f,1", aOdd[2 * k].x, aOdd[2 * k].z,
                      aOdd[2 * k + 1].x, aOdd[2 * k + 1].z);
        CString strKey;
        strKey.Format("Surf_%d", int(k + 1));
        EXPECT_EQ(Geo(strKey), CString(szExpected)) << strKey;
    }

    CStringArray aEntries;
    aEntries.Add("a,b");
    vWriteTimberList(File(), "2", aEntries);
    EXPECT_EQ(Key("Section", "Timb2_no"), CString("1"));
    EXPECT_EQ(Key("Section", "Timb2_1"), CString("a,b"));
    vWriteTimberList("", "3", aEntries);
    EXPECT_EQ(Key("Section", "Timb3_no"), CString("<none>")) << "no file, nothing written";
}

} // namespace

TEST_F(GeometrySectionTest, TheRoofAndCeilingOverTheMemberAreItsStretchesAndSurfaceLists)
{
    pSurface(-500, 3000, 3400, 0);
    pSurface(3000, 6500, 3600, 0);
    pSurface(-500, 6500, 2400, 1);
    // The same roof again in another plane adds no stretch.
    pSurface(-500, 3000, 3400, 0);
    struct Case
    {
        int nSelector;
        const char* pszPairs;
    };
    for (const Case& c : {Case{0, "0/1000-3000/1000 3000/1200-6000/1200"}, Case{1, "0/0-6000/0"},
                          Case{2, "0/1000-3000/1000 3000/1200-6000/1200 0/0-6000/0"}, Case{3, ""}})
    {
        CGPointArray a;
        m_truss.vGetEndSupports(&m_doc, a, c.nSelector);
        EXPECT_EQ(strPairs(a), CString(c.pszPairs)) << "selector " << c.nSelector;
    }
    Write();
    // The roof, then roof and ceiling again, each marked as the second list.
    EXPECT_EQ(Geo("Surf_no"), CString("5"));
    EXPECT_EQ(Geo("Surf_1"), CString("0.000000,1000.000000,3000.000000,1000.000000"));
    EXPECT_EQ(Geo("Surf_4"), CString("0.000000,0.000000,6000.000000,0.000000,1")) << "ordered by their middles";
    EXPECT_EQ(Geo("Surf1_no"), CString("5")) << "each side line runs under the same surfaces";
    EXPECT_EQ(Geo("Surf2_no"), CString("5"));

    // The stretches are kept until the member is updated.
    m_aPlanes[1]->pGetSurface(0)->m_dHeightBase1 = m_aPlanes[1]->pGetSurface(0)->m_dHeightBase2 = 3700;
    CGPointArray aKept, aNew;
    m_truss.vGetEndSupports(&m_doc, aKept, 0);
    EXPECT_EQ(strPairs(aKept), CString("0/1000-3000/1000 3000/1200-6000/1200"));
    m_truss.vUpdateGeometry(&m_doc);
    m_truss.vGetEndSupports(&m_doc, aNew, 0);
    EXPECT_EQ(strPairs(aNew), CString("0/1000-3000/1000 3000/1300-6000/1300"));
}

// The extent lines kept for a burst are those of the trusses the house holds
// at each ask, whatever took a truss's place since the last.
TEST_F(GeometrySectionTest, TheExtentsKeptInABurstFollowATrussPutInAnothersPlace)
{
    CRTruss aOthers[2];
    for (int i = 0; i < 2; ++i)
    {
        aOthers[i].m_Pnt[0] = CGPoint(1000.0 * (i + 1), 2000, 0);
        aOthers[i].m_Pnt[1] = CGPoint(1000.0 * (i + 1), 5000 + 1000.0 * i, 0);
        aOthers[i].m_dWidth = 45.0;
        aOthers[i].m_nRefLine = 1;
    }
    CRTrussAr& aAll = *m_doc.pGetTrussAr();
    aAll.Add(&aOthers[0]);
    const auto vSameLine = [](const CGLine& a, const CGLine& b, const char* pszWhen) {
        EXPECT_TRUE(bSameBits(a.GetPnt(0), b.GetPnt(0)) && bSameBits(a.GetPnt(1), b.GetPnt(1))) << pszWhen;
    };
    {
        CRDesignWriteBurst burst;
        for (int nAsk = 0; nAsk < 3; ++nAsk)
            CRTruss::pGetExtentLines(&m_doc);
        CGLine line;
        vSameLine(CRTruss::pGetExtentLines(&m_doc)[1], aOthers[0].GetExtentLine(line), "as kept");
        aAll.SetAt(1, &aOthers[1]);
        vSameLine(CRTruss::pGetExtentLines(&m_doc)[1], aOthers[1].GetExtentLine(line), "after the change");
        aAll.SetAt(1, &aOthers[0]);
        vSameLine(CRTruss::pGetExtentLines(&m_doc)[1], aOthers[0].GetExtentLine(line), "changed back");
    }
    aAll.RemoveAt(1);
}

// Under one search scope each member's side lines start where its own ends
// are, as each member's search alone finds them.
TEST_F(GeometrySectionTest, MembersSearchedInOneScopeFindTheSideStretchesEachFindsAlone)
{
    pSurface(-500, 6500, 3400, 0);
    CRTruss other;
    other.m_strMark = other.m_strDesignName = "T2";
    other.m_Pnt[0] = CGPoint(1000, 2000, 0);
    other.m_Pnt[1] = CGPoint(4000, 2000, 0);
    other.m_dWidth = 90.0;
    other.m_nRefLine = 1;
    other.m_dEndHeight[0] = other.m_dEndHeight[1] = 2400.0;
    vExpectOneScopeFindsAsAlone(other, "the members' ends differ");
}

// Under one search scope a member of another storey finds its side
// stretches under the roof of its own storey, as its search alone finds them.
TEST_F(GeometrySectionTest, AMemberOfAnotherStoreySearchedInTheSameScopeFindsTheSideStretchesUnderItsOwnRoof)
{
    // Each storey's members look at the planes of their own storey only.
    m_doc.vSetCommonInt(161, 0);
    pSurface(-500, 6500, 3400, 0);
    pSurface(-500, 6500, 5400, 0);
    m_aPlanes.back()->vSetLayer(1);
    CRTruss upper;
    upper.m_strMark = upper.m_strDesignName = "T2";
    upper.m_Pnt[0] = m_truss.m_Pnt[0];
    upper.m_Pnt[1] = m_truss.m_Pnt[1];
    upper.m_dWidth = m_truss.m_dWidth;
    upper.m_nRefLine = m_truss.m_nRefLine;
    upper.m_dEndHeight[0] = upper.m_dEndHeight[1] = 2400.0;
    upper.vSetLayer(1);
    vExpectOneScopeFindsAsAlone(upper, "each storey has a roof of its own height");
}

// What a search scope kept of a member ends with it: a member shortened
// between two scopes finds its side stretches from where it starts now.
TEST_F(GeometrySectionTest, AMemberChangedBetweenTwoSearchScopesFindsItsSideStretchesAnew)
{
    pSurface(-500, 6500, 3400, 0);
    CString strBefore;
    {
        const CRStretchSearchScope searches;
        strBefore = strSides(m_truss);
    }
    m_truss.m_Pnt[0].x += 1000.0;
    m_truss.m_bPlanOutlineValid = 0;
    const CString strAlone = strSides(m_truss);
    ASSERT_NE(strAlone, strBefore) << "the member's end moved";
    const CRStretchSearchScope searches;
    EXPECT_EQ(strSides(m_truss), strAlone);
}

// A second roof whose stretch comes within 0.9 of one already found at both
// ends, in x and in height, is the same stretch.
TEST_F(GeometrySectionTest, ARoofStretchWithin09OfAnotherAtBothEndsIsTheSameStretch)
{
    struct Case
    {
        double dHigher, xLonger;
        const char* pszPairs;
    } aCases[] = {
        {0.5, 0.0, "0/1000-3000/1000"},
        {1.0, 0.0, "0/1000-3000/1000 0/1001-3000/1001"},
        {0.0, 0.5, "0/1000-3000/1000"},
        {0.0, 1.0, "0/1000-3000/1000 0/1000-3001/1000"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszPairs);
        for (CRRoofPlane* p : m_aPlanes)
            p->vRemoveFromDocument();
        m_aPlanes.clear();
        pSurface(-500, 3000, 3400, 0);
        pSurface(-500, 3000 + c.xLonger, 3400 + c.dHigher, 0);
        m_truss.vUpdateGeometry(&m_doc);
        CGPointArray a;
        m_truss.vGetEndSupports(&m_doc, a, 0);
        EXPECT_EQ(strPairs(a), CString(c.pszPairs));
    }
}

TEST_F(GeometrySectionTest, BracingRunsItsSlopedLengthAtItsDepthAndPassesNoSurface)
{
    pSurface(-500, 6500, 3400, 0);
    m_truss.m_Type.m_nFamily = 4;
    m_truss.m_Pnt[1] = CGPoint(3000, 0, 0);
    m_truss.m_dEndHeight[1] = 2400.0 + 4000.0;
    CGPointArray a, aSide0, aMiddle, aSide2;
    m_truss.vGetEndSupports(&m_doc, a, 0);
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_DOUBLE_EQ(a[1].x, 5000.0);
    EXPECT_DOUBLE_EQ(a[0].z, m_truss.dGetMemberDepth());
    m_truss.vGetSideLineStretches(&m_doc, true, aSide0, aMiddle, aSide2, 0);
    EXPECT_EQ(aMiddle.GetSize(), 2);
    EXPECT_EQ(aSide0.GetSize() + aSide2.GetSize(), 0) << "bracing has no side lines";
}

// The developer's support trace ends with the support lines of the members
// the truss bears on; one over a wall that already holds the truss is no
// second support.
TEST_F(GeometrySectionTest, TheSupportTraceListsTheBeamsSupportLineButNotOneOverAWall)
{
    pSurface(-500, 6500, 3400, 0);
    pWall(pType(100, {50, 50}), CGPoint(6000, -2000), CGPoint(6000, 2000));
    CRTruss beam;
    vPlaceBeamAcross(beam);
    // Below the member in the middle; over the wall, at the wall's top.
    const struct
    {
        double dX, dTop;
        bool bListed;
    } aCases[] = {{2500.0, 2300.0, true}, {5980.0, 2400.0, false}};
    for (const auto& [dX, dTop, bListed] : aCases)
    {
        SCOPED_TRACE(dX);
        beam.m_Pnt[0].x = beam.m_Pnt[1].x = dX;
        beam.m_dEndHeight[0] = beam.m_dEndHeight[1] = dTop;
        CStringArray aLines;
        vFormatTrussDebugLines(m_truss, 26, aLines);
        ASSERT_GT(aLines.GetSize(), 0);
        // A support line starts with its type, 2 on a beam.
        const CString& strLast = aLines[aLines.GetSize() - 1];
        EXPECT_EQ(strLast.Left(2) == "2,", bListed) << (LPCTSTR)strLast;
        if (bListed)
            EXPECT_EQ(strLast, CString("2,-100.00,2455.00,90.00,-99999.00,-99999.00,0,0,90.00,0.00"));
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(GeometrySectionTest, ABeamAcrossTheMemberIsASupportLineAfterTheWalls)
{
    pSurface(-500, 6500, 3400, 0);
    // Under the member's last 100.
    pWall(pType(100, {50, 50}), CGPoint(6000, -2000), CGPoint(6000, 2000));
    CRTruss beam;
    vPlaceBeamAcross(beam, 0);

    CRSupportDataAr aData;
    m_truss.vBuildSupportData(&m_doc, CGPointArray(), aData);
    ASSERT_EQ(aData.GetSize(), 1);
    EXPECT_NEAR(aData[0].m_Start.x, 2455.0, 0.01);
    EXPECT_NEAR(aData[0].m_End.x, 2545.0, 0.01);
    EXPECT_NEAR(aData[0].m_Start.z, -100.0, 0.01) << "the beam's level less the member's";
    EXPECT_EQ(aData[0].m_nType, 2);
    // A beam of the storey above carries nothing here, unless storeys are
    // not kept apart.
    beam.vSetLayer(1);
    for (int nAllLayers : {0, 1})
    {
        m_doc.pGetCommon()->vSetInt(164, nAllLayers);
        CRSupportDataAr aOther;
        m_truss.vBuildSupportData(&m_doc, CGPointArray(), aOther);
        EXPECT_EQ(aOther.GetSize(), nAllLayers) << "all layers " << nAllLayers;
    }
    m_doc.pGetCommon()->vSetInt(164, 0);
    beam.vSetLayer(m_truss.nGetLayer());

    Write();
    ASSERT_EQ(Geo("Sup_No"), CString("2"));
    EXPECT_EQ(Geo("Sup_2"), CString("2,-100.00,2455.00,90.00,-99999.00,-99999.00,0,0,90.00,0.00"));
    // The beam crossing the member is its related member, after it in the list.
    EXPECT_EQ(Geo("Truss_No"), CString("1"));
    const CString strRelated = Geo("Truss_1");
    EXPECT_EQ(strRelated.Left(37), CString("2,0,2500.000000,0,1,90.000000,0.00000")) << (LPCTSTR)strRelated;
    EXPECT_EQ(strRelated.Right(14), CString("90.000000,0,-1")) << "its thickness, no girder, no dormer side";
    CGPointArray aSupports;
    m_truss.vGetSupportPnts(&m_doc, nullptr, aSupports);
    ASSERT_EQ(aSupports.GetSize(), 4) << "the wall and the beam";
    EXPECT_NEAR(aSupports[0].x, 2455.0, 0.01) << "ordered along the member";

    // A beam at the wall's level over the wall's stretch adds nothing there.
    beam.m_Pnt[0].x = beam.m_Pnt[1].x = 5950.0;
    beam.m_dEndHeight[0] = beam.m_dEndHeight[1] = 2400.0;
    beam.m_bPlanOutlineValid = 0;
    Write();
    EXPECT_EQ(Geo("Sup_No"), CString("1"));
    m_doc.pGetTrussAr()->RemoveAll();
}

// A member bears on a carrier across it only over its bearing length for
// the end nearer the crossing, on that end's side of the crossing.
TEST_F(GeometrySectionTest, ACrossingSupportIsCutToTheBearingLengthOfTheNearerEnd)
{
    CRTruss beam;
    beam.m_strMark = beam.m_strDesignName = "B1";
    beam.m_Type = CRTrussType(2, 0);
    beam.m_dWidth = 200.0;
    beam.m_nRefLine = 1;
    beam.m_dEndHeight[0] = beam.m_dEndHeight[1] = 2300.0;
    m_doc.pGetTrussAr()->Add(&beam);
    struct Case
    {
        const char* pszName;
        double x, dBearing0, dBearing1, dStart, dEnd;
    } aCases[] = {
        {"near end 1", 5000.0, 0.0, 90.0, 5010.0, 5100.0},
        {"near end 0", 1000.0, 90.0, 0.0, 900.0, 990.0},
        {"near end 0 without a bearing length there", 1000.0, 0.0, 90.0, 900.0, 1100.0},
        {"a bearing length longer than the crossing", 5000.0, 0.0, 250.0, 4900.0, 5100.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        beam.m_Pnt[0] = CGPoint(c.x, -1500, 0);
        beam.m_Pnt[1] = CGPoint(c.x, 1500, 0);
        beam.m_bPlanOutlineValid = 0;
        m_truss.m_dBearingOffset[0] = c.dBearing0;
        m_truss.m_dBearingOffset[1] = c.dBearing1;
        CRSupportDataAr aData;
        m_truss.vBuildSupportData(&m_doc, CGPointArray(), aData);
        ASSERT_EQ(aData.GetSize(), 1);
        EXPECT_NEAR(std::min(aData[0].m_Start.x, aData[0].m_End.x), c.dStart, 0.01);
        EXPECT_NEAR(std::max(aData[0].m_Start.x, aData[0].m_End.x), c.dEnd, 0.01);
    }
    m_truss.m_dBearingOffset[0] = m_truss.m_dBearingOffset[1] = 0.0;
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetTrussAr()->Add(&m_truss);
}

// Of two beams across the member at one level, the narrower one's bearing
// lies inside the wider one's and is left out; a lower one stays.
TEST_F(GeometrySectionTest, ABearingInsideAnotherAtItsLevelIsLeftOut)
{
    CRTruss aBeams[2];
    for (int i = 0; i < 2; ++i)
    {
        CRTruss& beam = aBeams[i];
        beam.m_strMark = beam.m_strDesignName = i == 0 ? "B1" : "B2";
        beam.m_Type.m_nFamily = 2;
        beam.m_Type.m_nVariant = 0;
        beam.m_Pnt[0] = CGPoint(2500, -1500, 0);
        beam.m_Pnt[1] = CGPoint(2500, 1500, 0);
        beam.m_dWidth = i == 0 ? 90.0 : 200.0;
        beam.m_nRefLine = 1;
        beam.m_dEndHeight[0] = beam.m_dEndHeight[1] = 2300.0;
        m_doc.pGetTrussAr()->Add(&beam);
    }
    for (double dLower : {0.0, 0.2})
    {
        aBeams[0].m_dEndHeight[0] = aBeams[0].m_dEndHeight[1] = 2300.0 - dLower;
        CRSupportDataAr aData;
        m_truss.vBuildSupportData(&m_doc, CGPointArray(), aData);
        ASSERT_EQ(aData.GetSize(), dLower == 0.0 ? 1 : 2) << "narrow beam lower by " << dLower;
        // Equal middles keep the order the beams were found in.
        const CRSupportData& wide = aData[aData.GetSize() - 1];
        EXPECT_EQ(wide.m_pSupporting, &aBeams[1]) << dLower;
        EXPECT_NEAR(wide.m_Start.x, 2400.0, 0.01) << dLower;
        EXPECT_NEAR(wide.m_End.x, 2600.0, 0.01) << dLower;
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

// Writing many design files at once, what the storey's members are (a kind
// that may carry, a post, what their ends are linked to) is told once: the
// support data and the related members are what each file written on its
// own gets, for every kind of member across it, beside it or at its end.
TEST_F(GeometrySectionTest, TheSupportsAndRelatedMembersInABurstOfWritesAreWhatEachWriteAloneFinds)
{
    struct SAcross
    {
        const char* pszName;
        short nFamily, nVariant;
        double x;
    } aKinds[] = {
        {"beam", 2, 0, 1500.0},        {"timber beam", 5, 3, 2500.0}, {"column", 1, 0, 3500.0},
        {"common truss", 0, 0, 4500.0}, {"ridge board", 5, 4, 5500.0}, {"post along", 5, 10, 3200.0},
        {"at its end", 0, 0, 6100.0},    {"ending on it", 0, 0, 700.0},
    };
    std::vector<CRTruss> aMembers(std::size(aKinds));
    for (size_t i = 0; i < aMembers.size(); ++i)
    {
        CRTruss& member = aMembers[i];
        member.m_strMark = member.m_strDesignName = aKinds[i].pszName;
        member.m_Type = CRTrussType(aKinds[i].nFamily, aKinds[i].nVariant);
        member.m_Pnt[0] = CGPoint(aKinds[i].x, -1500, 0);
        member.m_Pnt[1] = CGPoint(aKinds[i].x, 1500, 0);
        member.m_dWidth = 90.0;
        member.m_nRefLine = 1;
        member.m_dEndHeight[0] = member.m_dEndHeight[1] = 2300.0;
        m_doc.pGetTrussAr()->Add(&member);
    }
    // The post stands along the member beside it; one member has the
    // member's end linked to it, beyond its end, and one is linked to it.
    aMembers[5].m_Pnt[0] = CGPoint(3000, 30, 0);
    aMembers[5].m_Pnt[1] = CGPoint(3400, 30, 0);
    m_truss.m_pEndObject[1] = &aMembers[6];
    m_truss.m_nEndState[1] = 1;
    aMembers[7].m_Pnt[0] = CGPoint(700, 1500, 0);
    aMembers[7].m_Pnt[1] = CGPoint(700, -20, 0);
    aMembers[7].m_pEndObject[1] = &m_truss;
    aMembers[7].m_nEndState[1] = 1;
    const auto vSame = [](const CRSupportDataAr& a, const CRSupportDataAr& b) {
        ASSERT_EQ(a.GetSize(), b.GetSize());
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
        {
            EXPECT_EQ(a[k].m_pSupporting, b[k].m_pSupporting) << k;
            EXPECT_EQ(a[k].strGetText(), b[k].strGetText()) << k;
        }
    };
    CRSupportDataAr aAlone;
    m_truss.vBuildSupportData(&m_doc, CGPointArray(), aAlone);
    // Both beams carry it, whatever else the others do.
    for (CRTruss* pBeam : {&aMembers[0], &aMembers[1]})
    {
        bool bFound = false;
        for (INT_PTR k = 0; k < aAlone.GetSize(); ++k)
            bFound = bFound || aAlone[k].m_pSupporting == pBeam;
        EXPECT_TRUE(bFound) << (LPCTSTR)pBeam->m_strMark;
    }
    // The members it meets, each once: crossing it, the post beside it, the
    // one its end is linked to (relation 2); not the one linked to it.
    // Each write into a file of its own: a rewrite moves the section last.
    ::DeleteFile(File());
    Write();
    const CString strAlone = ReadHostFile(Host("T1.zqi")).c_str();
    std::vector<std::string> aListed;
    for (int k = 1; k <= std::atoi(Geo("Truss_No")); ++k)
        aListed.emplace_back((LPCTSTR)Geo(("Truss_" + std::to_string(k)).c_str()));
    ASSERT_EQ(aListed.size(), 7u) << strAlone;
    EXPECT_EQ(aListed[5].substr(0, 5), "5,10,") << "the post";
    EXPECT_EQ(aListed[6], "0,0,6100.000000,0,2,90.000000,0.000000,145.000000,90.000000,0,-1") << "the member at its end";
    {
        CRDesignWriteBurst burst;
        for (int nWrite = 0; nWrite < 2; ++nWrite)
        {
            CRSupportDataAr aInBurst;
            m_truss.vBuildSupportData(&m_doc, CGPointArray(), aInBurst);
            vSame(aAlone, aInBurst);
            ::DeleteFile(File());
            Write();
            EXPECT_EQ(CString(ReadHostFile(Host("T1.zqi")).c_str()), strAlone);
        }
    }
    m_truss.m_pEndObject[1] = nullptr;
    m_truss.m_nEndState[1] = 0;
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetTrussAr()->Add(&m_truss);
}

// A member whose end is carried by a girder bears on it from where its end
// cut against the girder meets it, or from its own start when it is only
// linked to the girder.
TEST_F(GeometrySectionTest, AnEndCarriedByAGirderBearsFromWhereItsEndCutMeetsIt)
{
    CRTruss girder;
    girder.m_strMark = girder.m_strDesignName = "G1";
    girder.vSetHasReturn(1);
    girder.m_Pnt[0] = CGPoint(-20, -2000, 0);
    girder.m_Pnt[1] = CGPoint(-20, 2000, 0);
    girder.m_dWidth = 45.0;
    girder.m_nRefLine = 1;
    girder.m_dEndHeight[0] = girder.m_dEndHeight[1] = 2400.0;
    m_doc.pGetTrussAr()->Add(&girder);
    // The girder rests on two walls across it.
    pWall(pType(100, {50, 50}), CGPoint(-600, -1800), CGPoint(600, -1800));
    pWall(pType(100, {50, 50}), CGPoint(-600, 1800), CGPoint(600, 1800));
    m_truss.m_pEndObject[0] = &girder;
    struct Case
    {
        const char* pszName;
        bool bCut;
        double dDesignXOffset, dStart;
    };
    for (const Case& c : {Case{"cut against the girder", true, 0.0, 30.0},
                          Case{"linked only, from the design origin", false, 20.0, 20.0}})
    {
        m_truss.m_dDesignXOffset = c.dDesignXOffset;
        m_truss.pGetAuxData()->m_pCutPartner.vSet(0, c.bCut ? &girder : nullptr);
        m_truss.pGetAuxData()->m_CutPnt[0] = CGPoint(30, 15, 0);
        m_truss.m_bPlanOutlineValid = 0;
        CRSupportDataAr aData;
        m_truss.vBuildSupportData(&m_doc, CGPointArray(), aData);
        ASSERT_EQ(aData.GetSize(), 1) << c.pszName;
        EXPECT_EQ(aData[0].m_pSupporting, &girder) << c.pszName;
        EXPECT_NEAR(aData[0].m_Start.x, c.dStart, 0.01) << c.pszName;
        EXPECT_NEAR(aData[0].m_End.x, c.dStart + girder.dGetThickness(), 0.01) << c.pszName;
        // In a burst of writes, which from its second ask visits only the
        // members of a carrying kind and the end partners, the same.
        CRDesignWriteBurst burst;
        for (int nAsk = 0; nAsk < 3; ++nAsk)
        {
            CRSupportDataAr aInBurst;
            m_truss.vBuildSupportData(&m_doc, CGPointArray(), aInBurst);
            ASSERT_EQ(aInBurst.GetSize(), 1) << c.pszName << ", ask " << nAsk;
            EXPECT_EQ(aInBurst[0].m_pSupporting, &girder) << c.pszName << ", ask " << nAsk;
            EXPECT_EQ(aInBurst[0].strGetText(), aData[0].strGetText()) << c.pszName << ", ask " << nAsk;
        }
    }
    m_truss.m_pEndObject[0] = nullptr;
    m_truss.pGetAuxData()->m_pCutPartner.vSet(0, nullptr);
    m_doc.pGetTrussAr()->RemoveAll();
}

// The 3D text export writes with each truss block the hanger of every
// member its support data names, and of every member whose support data
// names it, nearest to the truss's line.
TEST_F(GeometrySectionTest, TheTextExportWritesTheHangersWhereTheSupportDataMeetsAMember)
{
    pSurface(-500, 6500, 3400, 0);
    CRTruss beam;
    vPlaceBeamAcross(beam, 0);
    WriteDesignFile("[MetalWork]\n1001=x, y, Beam hanger, 2500\n1002=x, y, Truss hanger, 2500\n", "general");
    // The beam's hangers: one where T1 crosses it, one at its far end.
    WriteDesignFile("[Load_Trans]\nSup_No=2\nSupMR_1=1001,2,NEAR\nSup_1=5,1500,0,90,0\n"
                    "SupMR_2=1001,2,FAR\nSup_2=5,100,0,90,0\n",
                    "B1");
    WriteDesignFile("[Load_Trans]\nSup_No=1\nSupMR_1=1002,2,OWN\nSup_1=5,2500,0,90,0\n");
    m_doc.vReadZqiData("B1");
    m_doc.vReadZqiData("T1");
    CRSupportDataAr aData;
    m_truss.vBuildSupportData(&m_doc, CGPointArray(), aData);
    ASSERT_EQ(aData.GetSize(), 1);
    EXPECT_EQ(aData[0].m_pSupporting, &beam) << "the record names the member it bears on";

    CRShowMode show;
    CRRenderer renderer(nullptr, &show);
    auto strHeader = [&](CRTruss& truss) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            vSceneSetArchive(&ar, &renderer);
            truss.vWriteSceneHeader(&renderer, &m_doc, false);
            vSceneClearArchive();
            ar.Close();
        }
        const ULONGLONG n = file.GetLength();
        BYTE* pBytes = file.Detach();
        std::string str(reinterpret_cast<const char*>(pBytes), size_t(n));
        free(pBytes);
        return str;
    };
    struct Case
    {
        const char* pszName;
        CRTruss* pExported;
        const char* pszWritten;
    };
    const Case aCases[] = {
        {"the carried truss takes the beam's hanger under it, not the one at the beam's end", &m_truss,
         "$MetalWork Beam hanger\nType 1\nPosition 2500.00 45.00 2300.00\n"},
        {"the beam takes the hanger of the truss that bears on it", &beam,
         "$MetalWork Truss hanger\nType 1\nPosition 2455.00 0.00 2400.00\n"},
    };
    for (const Case& c : aCases)
    {
        const std::string str = strHeader(*c.pExported);
        const size_t nAt = str.find(c.pszWritten);
        EXPECT_NE(nAt, std::string::npos) << c.pszName << ":\n" << str;
        const std::string strName = std::string(c.pszWritten).substr(0, std::string(c.pszWritten).find('\n'));
        EXPECT_EQ(str.find(strName, nAt + 1), std::string::npos) << c.pszName << ": only the nearest\n" << str;
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

namespace {

TEST_F(GeometrySectionTest, WallSupportsComeFromTheMembersStoreyWithOneWallHeightAPair)
{
    CRWallType* pSingle = pType(300.0, {20.0, 100.0});
    CRWall* pHere = pWall(pSingle, CGPoint(500, -1000, 0), CGPoint(500, 1000, 0));
    CRWall* pUpstairs = pWall(pSingle, CGPoint(3000, -1000, 0), CGPoint(3000, 1000, 0));
    for (short n = 0; n < 2; ++n)
        pHere->vSetZ(n, CRWall::LEVEL_LOWER, 150.0);
    pUpstairs->vSetLayer(1);
    struct Case
    {
        int nAllLayers;
        INT_PTR nPairs;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}})
    {
        m_doc.pGetCommon()->vSetInt(164, c.nAllLayers);
        CGPointArray aPnts;
        CArray<double, double> aHeights;
        vSearchStoreySupports(aPnts, aHeights);
        ASSERT_EQ(aPnts.GetSize(), 2 * c.nPairs) << "all layers " << c.nAllLayers;
        ASSERT_EQ(aHeights.GetSize(), c.nPairs);
        EXPECT_DOUBLE_EQ(aHeights[0], 150.0);
        EXPECT_NEAR(aPnts[0].x, 500.0, 150.0) << "the stretch lies where the wall crosses the member";
        EXPECT_LT(aPnts[0].x, aPnts[1].x);
    }
    m_doc.pGetCommon()->vSetInt(164, 0);
}

// A wall's stretch inside another's at about the same height adds nothing:
// the later inside one is dropped, an earlier inside one leaves every list.
TEST_F(GeometrySectionTest, AStretchInsideAnotherWithin50OfItsHeightIsLeftOut)
{
    struct Case
    {
        const char* pszName;
        bool bNarrowFirst;
        double dNarrowTop, dDesignXOffset;
        CString strPairs;
        std::vector<double> aHeights;
    } aCases[] = {
        {"the narrow one second", false, 2400.0, 0.0, "2780/0-2980/0", {100.0}},
        {"the narrow one first", true, 2400.0, 0.0, "2780/0-2980/0", {100.0}},
        {"40 higher", false, 2440.0, 0.0, "2780/0-2980/0", {100.0}},
        {"60 higher: both stay", false, 2460.0, 0.0, "2780/0-2980/0 2860/60-2960/60", {100.0, 150.0}},
        // Both stretches compared where the design program reads them.
        {"with a design x offset", false, 2400.0, 200.0, "2980/0-3180/0", {100.0}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRObAr& aWalls = *m_doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        m_truss.m_dDesignXOffset = c.dDesignXOffset;
        auto pAdd = [&](bool bNarrow) {
            CRWall* p = pWall(bNarrow ? pType(300.0, {40.0, 100.0}) : pType(300.0, {20.0, 200.0}),
                              CGPoint(3000, -1000, 0), CGPoint(3000, 1000, 0));
            for (short n = 0; n < 2; ++n)
            {
                p->vSetZ(n, CRWall::LEVEL_LOWER, bNarrow ? 150.0 : 100.0);
                if (bNarrow)
                    p->vSetZ(n, CRWall::LEVEL_UPPER, c.dNarrowTop);
            }
        };
        pAdd(c.bNarrowFirst);
        pAdd(!c.bNarrowFirst);
        CGPointArray aPnts;
        CArray<double, double> aHeights;
        vSearchStoreySupports(aPnts, aHeights);
        std::vector<double> a(aHeights.GetData(), aHeights.GetData() + aHeights.GetSize());
        EXPECT_EQ(a, c.aHeights);
        EXPECT_EQ(strPairs(aPnts), c.strPairs);
    }
    m_truss.m_dDesignXOffset = 0.0;
}

// An end reaching into a wall of any storey short of its bearing layer
// rests on that wall when no wall under the truss holds that end.
TEST_F(GeometrySectionTest, AnOpenEndRestsOnTheWallItReachesInto)
{
    // Inside face at x 6200, outside face at 5900, bearing layer 6080 to 6180.
    CRWall* pEnd = pWall(pType(300.0, {20.0, 100.0}), CGPoint(6200, -1000, 0), CGPoint(6200, 1000, 0));
    pEnd->vSetLayer(1);
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant, nEndCode1;
        INT_PTR nPairs;
    };
    const Case aCases[] = {
        {"a truss", 0, 0, 0, 1},
        {"a ceiling joist", 5, 1, 0, 1},
        {"a timber beam is no truss, rafter or ceiling", 5, 3, 0, 0},
        {"an end 1 on a hip's side", 0, 0, 2, 0},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.m_nEndCode[1] = c.nEndCode1;
        CGPointArray aPnts;
        CArray<double, double> aValues;
        CUIntArray aFlags;
        CObArray aObjects;
        m_truss.vGetWallSupportsEx(&m_doc, aPnts, &aValues, &aFlags, false, &aObjects);
        ASSERT_EQ(aPnts.GetSize(), 2 * c.nPairs) << c.pszName;
        ASSERT_EQ(aValues.GetSize(), c.nPairs) << c.pszName;
        ASSERT_EQ(aObjects.GetSize(), c.nPairs) << c.pszName;
        if (c.nPairs == 0)
            continue;
        EXPECT_NEAR(aPnts[0].x, 5900.0, 0.01) << c.pszName << ": from the outside face";
        EXPECT_NEAR(aPnts[1].x, 6000.0, 0.01) << c.pszName << ": to the end";
        EXPECT_NEAR(aValues[0], 6200.0, 0.01) << c.pszName << ": the wall's reference line";
        EXPECT_EQ(aFlags[0], 1u) << c.pszName;
        EXPECT_EQ(aObjects[0], pEnd) << c.pszName;
        CGPointArray aNone;
        m_truss.vGetWallSupportsEx(&m_doc, aNone, nullptr, nullptr, true, nullptr);
        EXPECT_EQ(aNone.GetSize(), 0) << c.pszName << ": not among the walls it crosses";
    }
    // A wall under the truss's end holds it already.
    m_truss.m_Type = CRTrussType(0, 0);
    m_truss.m_nEndCode[1] = 0;
    pWall(pType(100, {50, 50}), CGPoint(6000, -2000), CGPoint(6000, 2000));
    CGPointArray aPnts;
    CObArray aObjects;
    m_truss.vGetWallSupportsEx(&m_doc, aPnts, nullptr, nullptr, false, &aObjects);
    ASSERT_EQ(aObjects.GetSize(), 1);
    EXPECT_NE(aObjects[0], pEnd);
}

TEST_F(GeometrySectionTest, AnEndOnAFireWallBearsWhereTheRoofOverItIs)
{
    pSurface(-500, 6500, 3400, 0);
    CRWallType* pFire = pType(200.0, {0.0, 200.0}, CRWallType::KIND_FIREWALL);
    CRWall* pUnder = pWall(pFire, CGPoint(5900, -1000, 0), CGPoint(5900, 1000, 0));
    for (short n = 0; n < 2; ++n)
        pUnder->vSetZ(n, CRWall::LEVEL_LOWER, 300.0);
    CGPointArray aPnts;
    CArray<double, double> aHeights;
    m_truss.vGetWallBearings(&m_doc, aPnts, aHeights);
    CGLine axis;
    m_truss.GetExtendedAxisLine(axis, 1);
    const double L = axis.dLength2D();
    ASSERT_EQ(aPnts.GetSize() % 2, 0);
    ASSERT_EQ(aHeights.GetSize(), aPnts.GetSize() / 2);
    ASSERT_GE(aPnts.GetSize(), 2);
    // The last pair is the end over the fire wall: 100 long, at the roof.
    const INT_PTR n = aPnts.GetSize();
    EXPECT_DOUBLE_EQ(aPnts[n - 2].x, L - 100.0);
    EXPECT_DOUBLE_EQ(aPnts[n - 1].x, L);
    EXPECT_DOUBLE_EQ(aPnts[n - 1].z, 1000.0);
    EXPECT_DOUBLE_EQ(aHeights[aHeights.GetSize() - 1], 300.0);

    // Posts bear on what they stand on; members on ordinary walls bear on no roof.
    CGPointArray aNone;
    CArray<double, double> aNoHeights;
    m_truss.m_Type = CRTrussType(5, 10);
    m_truss.vGetWallBearings(&m_doc, aNone, aNoHeights);
    EXPECT_EQ(aNone.GetSize(), 0);
    m_truss.m_Type = CRTrussType(0, 0);
    pUnder->pWallType = pType(200.0, {0.0, 200.0});
    m_truss.vGetWallBearings(&m_doc, aNone, aNoHeights);
    EXPECT_EQ(aNone.GetSize(), 0);
    EXPECT_EQ(aNoHeights.GetSize(), 0);
}

} // namespace

namespace {

class EndLevelsFromRoofTest : public GeometrySectionTest
{
protected:
    // A surface over the member from x0 to x1, rising along the member at
    // the angle from the given height at x0.
    CRRoofSurface* pRising(double x0, double x1, double dHeight, double dAngle)
    {
        CRRoofSurface* s = pSurface(x0, x1, dHeight, 0);
        s->m_Base1Pnt = CGPoint(x0, 2000);
        s->m_Base2Pnt = CGPoint(x0, -2000);
        s->m_dPlaneAngle = dAngle;
        return s;
    }
};

TEST_F(EndLevelsFromRoofTest, TheEndsThatFollowTheRoofTakeTheHeightsOfItsOutermostStretches)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        int bFollow0, bFollow1;
        // 0: none, 1: one surface rising 45 degrees from 2000 at x -500,
        // 2: two level surfaces at 2450 and 2400 from x -500.
        int nRoof;
        double dEnd0, dEnd1;
    };
    const Case aCases[] = {
        {"rising roof", 0, 0, 1, 1, 1, 2500.0, 8500.0},
        {"end 1 entered", 0, 0, 1, 0, 1, 2500.0, 2400.0},
        {"no roof", 0, 0, 1, 1, 0, 2400.0, 2400.0},
        {"two level roofs", 0, 0, 1, 1, 2, 2400.0, 2400.0},
        {"rafter", 5, 0, 1, 1, 1, 2500.0, 8500.0},
    };
    for (const Case& c : aCases)
    {
        if (c.nRoof == 1)
            pRising(-500, 6500, 2000, 45.0);
        if (c.nRoof == 2)
        {
            pSurface(-500, 6500, 2450, 0);
            pSurface(-500, 6500, 2400, 0);
        }
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.m_dEndHeight[0] = m_truss.m_dEndHeight[1] = 2400.0;
        m_truss.m_bEndFollowsLine[0] = c.bFollow0;
        m_truss.m_bEndFollowsLine[1] = c.bFollow1;
        m_truss.m_bPlanOutlineValid = 0;
        m_truss.vUpdateEndLevelsFromRoof(&m_doc);
        EXPECT_NEAR(m_truss.m_dEndHeight[0], c.dEnd0, 0.01) << c.pszName;
        EXPECT_NEAR(m_truss.m_dEndHeight[1], c.dEnd1, 0.01) << c.pszName;
        for (CRRoofPlane* p : m_aPlanes)
            p->vRemoveFromDocument();
        m_aPlanes.clear();
    }
}

TEST_F(EndLevelsFromRoofTest, AnEndOnARoofLineTakesThatSurfacesHeightWhateverTheStretchesGive)
{
    // The member's end 0 sits on a line of a surface standing 300 above the
    // roof it runs under.
    pRising(-500, 6500, 2000, 45.0);
    CRRoofSurface* pHigh = pSurface(-500, 6500, 2800, 0);
    ASSERT_GT(pHigh->nGetLineCount(), 0);
    // That surface is not under the member's stretch search: kind 0 lies elsewhere.
    pHigh->pGetPolygon().RemoveAll();
    for (const CGPoint& q : {CGPoint(-500, 3000), CGPoint(6500, 3000), CGPoint(6500, 5000), CGPoint(-500, 5000)})
        pHigh->pGetPolygon().Add(q);
    m_truss.m_pEndObject[0] = pHigh->pGetLine(0);
    m_truss.m_nEndCode[0] = 104;
    m_truss.m_nEndState[0] = 1;
    m_truss.m_bEndFollowsLine[0] = m_truss.m_bEndFollowsLine[1] = 1;
    m_truss.vUpdateEndLevelsFromRoof(&m_doc);
    EXPECT_NEAR(m_truss.m_dEndHeight[0], 2800.0, 0.01);
    EXPECT_NEAR(m_truss.m_dEndHeight[1], 8500.0, 0.01);
    m_truss.m_pEndObject[0] = nullptr;
    m_truss.m_nEndCode[0] = 0;
    m_truss.m_nEndState[0] = 0;
}

} // namespace

namespace {

TEST_F(EndLevelsFromRoofTest, AnUpdateBringsLooseTimberToTheRoofAndLeavesTrussesOnTheirBearing)
{
    pRising(-500, 6500, 2000, 45.0);
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        double dEnd0, dEnd1;
    };
    const Case aCases[] = {
        {"rafter", 5, 0, 2500.0, 8500.0},
        {"main truss", 0, 0, 2400.0, 2400.0},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_truss.m_dEndHeight[0] = m_truss.m_dEndHeight[1] = 2400.0;
        m_truss.m_bEndFollowsLine[0] = m_truss.m_bEndFollowsLine[1] = 1;
        m_truss.vUpdateGeometry(&m_doc);
        EXPECT_NEAR(m_truss.m_dEndHeight[0], c.dEnd0, 0.01) << c.pszName;
        EXPECT_NEAR(m_truss.m_dEndHeight[1], c.dEnd1, 0.01) << c.pszName;
    }
}

} // namespace

namespace {

class EndLineTest : public DesignFileTest
{
};

TEST_F(EndLineTest, OneMemberAskedAfterEveryChangeAnswersAsAFreshMember)
{
    // The end line is kept between asks: after each change the member must
    // give what a member made afresh with the new values gives.
    struct Step
    {
        const char* pszName;
        CGPoint a, b;
        double dWidth, dSideOffset;
        short nPlies, nRefLine, nSide;
        bool bCut0, bCut1;
    };
    const Step aSteps[] = {
        {"as placed", CGPoint(0, 0), CGPoint(6000, 0), 45, 0, 1, 1, 1, false, false},
        {"the same again", CGPoint(0, 0), CGPoint(6000, 0), 45, 0, 1, 1, 1, false, false},
        {"the other face", CGPoint(0, 0), CGPoint(6000, 0), 45, 0, 1, 1, 0, false, false},
        {"the far face", CGPoint(0, 0), CGPoint(6000, 0), 45, 0, 1, 1, 2, false, false},
        {"moved", CGPoint(500, 300, 2400), CGPoint(6500, 300, 2400), 45, 0, 1, 1, 1, false, false},
        {"turned", CGPoint(500, 300), CGPoint(2500, 5000), 45, 0, 1, 1, 1, false, false},
        {"a second ply", CGPoint(500, 300), CGPoint(2500, 5000), 45, 0, 2, 1, 1, false, false},
        {"wider", CGPoint(500, 300), CGPoint(2500, 5000), 70, 0, 2, 1, 1, false, false},
        {"on its face", CGPoint(500, 300), CGPoint(2500, 5000), 70, 0, 2, 0, 1, false, false},
        {"shifted sideways", CGPoint(500, 300), CGPoint(2500, 5000), 70, 25, 2, 0, 1, false, false},
        {"its first end cut", CGPoint(500, 300), CGPoint(2500, 5000), 70, 25, 2, 0, 1, true, false},
        {"both ends cut", CGPoint(500, 300), CGPoint(2500, 5000), 70, 25, 2, 0, 1, true, true},
        {"back as placed", CGPoint(0, 0), CGPoint(6000, 0), 45, 0, 1, 1, 1, false, false},
    };
    // A code under which members may have cut ends.
    m_doc.eDesignCode = decltype(m_doc.eDesignCode)(15);
    const auto vApply = [](CRTruss& t, const Step& s) {
        t.m_Pnt[0] = s.a;
        t.m_Pnt[1] = s.b;
        t.m_dWidth = s.dWidth;
        t.m_dSideOffset = s.dSideOffset;
        t.m_nPlies = s.nPlies;
        t.m_nRefLine = s.nRefLine;
        t.m_bAllowCutOff = 1;
        t.vSetEndCutFlag(0, s.bCut0 ? 1 : 0);
        t.vSetEndCutFlag(1, s.bCut1 ? 1 : 0);
        t.m_bPlanOutlineValid = 0;
    };
    CRTruss kept;
    for (const Step& s : aSteps)
    {
        CRTruss fresh;
        vApply(kept, s);
        vApply(fresh, s);
        ASSERT_EQ(kept.bHasEndCut(0), s.bCut0) << s.pszName;
        CGLine lineKept, lineFresh;
        kept.GetEndLine(lineKept, s.nSide);
        fresh.GetEndLine(lineFresh, s.nSide);
        EXPECT_EQ(lineKept.m_ptStart.x, lineFresh.m_ptStart.x) << s.pszName;
        EXPECT_EQ(lineKept.m_ptStart.y, lineFresh.m_ptStart.y) << s.pszName;
        EXPECT_EQ(lineKept.m_ptEnd.x, lineFresh.m_ptEnd.x) << s.pszName;
        EXPECT_EQ(lineKept.m_ptEnd.y, lineFresh.m_ptEnd.y) << s.pszName;
        EXPECT_EQ(lineKept.m_ptStart.z, lineFresh.m_ptStart.z) << s.pszName;
    }
}

} // namespace

namespace {

class FamilyQuantityTest : public DesignFileTest
{
protected:
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    CRTruss m_aTrusses[5];
};

TEST_F(FamilyQuantityTest, TheCountKeptBetweenFilesFollowsEveryChangeOfTheHouse)
{
    // Every design file's common file carries the count of the house's
    // trusses; it is kept between files and must follow each change.
    CRTruss* const a = &m_aTrusses[0];
    CRTruss* const b = &m_aTrusses[1];
    CRTruss* const c = &m_aTrusses[2];
    CRTruss* const d = &m_aTrusses[3];
    CRTruss* const e = &m_aTrusses[4];
    const auto vSet = [](CRTruss* p, const char* pszMark, short nFamily, short nPlies) {
        p->m_strMark = pszMark;
        p->m_Type.m_nFamily = nFamily;
        p->m_Type.m_nVariant = 0;
        p->m_nPlies = nPlies;
    };
    vSet(a, "T1", 0, 1);
    vSet(b, "T1", 0, 2);
    vSet(c, "T2", 0, 1);
    vSet(d, "B1", 5, 1);
    vSet(e, "T1", 0, 4);
    for (CRTruss* p : {a, b, c, d})
        m_doc.pGetTrussAr()->Add(p);
    struct Step
    {
        const char* pszName;
        std::function<void()> fnChange;
        int nCount;
    };
    const Step aSteps[] = {
        {"as placed: three plies of T1, one of T2", [] {}, 4},
        {"asked again", [] {}, 4},
        {"a second ply on T2", [&] { c->m_nPlies = 2; }, 5},
        {"T2 given a quantity of its own", [&] { c->m_nQuantity = 7; }, 10},
        {"the second T1 becomes a T2", [&] { b->m_strMark = "T2"; }, 5},
        {"the beam becomes a truss", [&] { d->m_Type.m_nFamily = 0; }, 6},
        {"a truss of four plies added to T1", [&] { m_doc.pGetTrussAr()->Add(e); }, 10},
        {"and taken away again", [&] { m_doc.pGetTrussAr()->RemoveAt(4); }, 6},
    };
    for (const Step& s : aSteps)
    {
        s.fnChange();
        EXPECT_EQ(nGetFamilyQuantity(m_doc.eDesignCode, *m_doc.pGetAllTrussAr(), 0), s.nCount) << s.pszName;
    }
}

} // namespace

// A UK ceiling cut on site stops where the roof over it comes down to it:
// its inner supports clip the members read from its design.
TEST_F(GeometrySectionTest, AUKCeilingCutOnSiteStopsWhereTheRoofOverItComesDown)
{
    // Rises by 1 in 1 along the member; the member's underside 500 up meets
    // it at 500.
    CRRoofSurface* pRoof = pSurface(-500, 6500, 900, 0);
    pRoof->m_dHeightBase2 = 7900;
    WriteDesignFile("[General]\r\nID=0\r\n[Geo_ZOL]\r\nPoly_no=1\r\nOrigin=0\r\n"
                    "Poly_1=45,4,0,500,6000,500,6000,700,0,700,0,4\r\n");
    struct Case
    {
        const char* pszName;
        CRTrussType type;
        short nCode;
        int nSiteCut;
        double dStart;
    };
    const Case aCases[] = {
        {"UK ceiling cut on site", {5, 1}, 3, 1, 500},
        {"alternative ceiling", {5, 14}, 102, 1, 500},
        {"no site cuts", {5, 1}, 3, 0, 0},
        {"not a UK code", {5, 1}, 4, 1, 0},
        {"a rafter is cut by nothing here", {5, 0}, 3, 1, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = c.type;
        m_doc.eDesignCode = c.nCode;
        m_doc.vSetCommonInt(192, c.nSiteCut);
        m_truss.vUpdateGeometry(&m_doc);
        ASSERT_EQ(m_truss.nReadDesign(&m_doc, File()), 1);
        double adX[2] = {};
        ASSERT_TRUE(static_cast<CRChord*>(m_truss.m_aChords[0])->bGetXExtent(adX));
        EXPECT_NEAR(adX[0], c.dStart, 1e-6);
        EXPECT_NEAR(adX[1], 6000, 1e-6);
    }
}

// The open-hip code of a hip the member meets: a hip-end member facing a
// hip built in stages has it open (2); any member but a hip gives 0; the
// hip's own design file decides when it says (its "HipOpen" beats what the
// project's rules would give); without it, with the clearance rule chosen
// (setting 54) but switched off (setting 90), the hip is closed.
TEST_F(GeometrySectionTest, TheOpenHipCodeOfAHipComesFromItsDesignFileFirst)
{
    CRTruss hip;
    hip.m_strMark = hip.m_strDesignName = "H1";
    hip.m_Type = CRTrussType(0, 1);
    hip.m_Pnt[0] = CGPoint(2500, -1500, 0);
    hip.m_Pnt[1] = CGPoint(2500, 1500, 0);
    m_doc.pGetTrussAr()->Add(&hip);
    m_doc.vSetCommonInt(54, 1);
    m_doc.vSetCommonInt(90, 0);
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        int nHipMethod;
        const char* pszHipFile;
        int nExpected;
    } cases[] = {
        {"a hip-end member facing a hip built in stages", 0, 1, 1, nullptr, 2},
        {"stored open", 0, 0, 0, "[Geo_ZOL]\r\nHipOpen=1\r\n", 1},
        {"stored closed", 0, 0, 0, "[Geo_ZOL]\r\nHipOpen=0\r\n", 0},
        {"nothing stored, the clearance rule off", 0, 0, 0, "[Geo_ZOL]\r\nSpan=3000\r\n", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_Type = CRTrussType(c.nFamily, c.nVariant);
        hip.vSetHipMethod(c.nHipMethod);
        std::filesystem::remove(Host("H1.zqi"));
        if (c.pszHipFile != nullptr)
            WriteDesignFile(c.pszHipFile, "H1");
        EXPECT_EQ(m_truss.nGetOpenHipCode(&m_doc, &hip), c.nExpected);
    }
    hip.m_Type = CRTrussType(0, 0);
    WriteDesignFile("[Geo_ZOL]\r\nHipOpen=1\r\n", "H1");
    EXPECT_EQ(m_truss.nGetOpenHipCode(&m_doc, &hip), 0) << "a main truss has no open-hip code";
    std::filesystem::remove(Host("H1.zqi"));
}

// Every design file of a small house, byte for byte as the writers have
// always written it: a plain member under roof and ceiling on two walls, a
// girder with its return, a beam across, a member with no length and no
// roof over it, and a row of many members, each file written alone into a
// fresh folder, then all of them in one burst over the files already there.
TEST_F(GeometrySectionTest, EveryFileOfAHouseKeepsItsBytesAloneAndInABurst)
{
    const CProfileCacheOn cacheOn("GeometrySectionTest");
    ASSERT_TRUE(bIsProfileCacheOn());
    pSurface(-500, 3000, 3400, 0);
    pSurface(3000, 6500, 3600, 0);
    pSurface(-500, 6500, 2400, 1);
    CRWallType* pOuter = pType(190.0, {45.0, 100.0, 45.0});
    pWall(pOuter, CGPoint(-190, -3000), CGPoint(-190, 3000));
    pWall(pOuter, CGPoint(6000, 3000), CGPoint(6000, -3000));
    pWall(pType(70.0, {35.0, 35.0}, CRWallType::KIND_INNER), CGPoint(3100, -3000), CGPoint(3100, 3000), false);
    struct SMember
    {
        const char* pszMark;
        short nFamily, nVariant;
        CGPoint a, b;
        BYTE bReturn;
    };
    std::vector<SMember> aPlaced = {
        {"G1", 0, 0, CGPoint(0, 600, 0), CGPoint(6000, 600, 0), 1},
        {"T2", 0, 2, CGPoint(0, -600, 0), CGPoint(5200, -600, 0), 0},
        {"B1", 2, 0, CGPoint(2500, -1800, 0), CGPoint(2500, 1800, 0), 0},
        {"E1", 0, 0, CGPoint(9000, 9000, 0), CGPoint(9000, 9000, 0), 0},
    };
    for (int i = 0; i < 24; ++i)
    {
        const double y = -1900.0 + 165.0 * i;
        aPlaced.push_back({i % 3 == 0 ? "R1" : i % 3 == 1 ? "R2" : "R3", 0, short(i % 2), CGPoint(0, y, 0),
                           CGPoint(6000 - 40.0 * i, y, 0), 0});
    }
    std::vector<CRTruss> aMembers(aPlaced.size());
    for (size_t i = 0; i < aPlaced.size(); ++i)
    {
        CRTruss& member = aMembers[i];
        member.m_strMark = member.m_strDesignName = aPlaced[i].pszMark;
        member.m_Type = CRTrussType(aPlaced[i].nFamily, aPlaced[i].nVariant);
        member.m_Pnt[0] = aPlaced[i].a;
        member.m_Pnt[1] = aPlaced[i].b;
        member.m_dWidth = i == 0 ? 90.0 : 45.0;
        member.m_nPlies = i == 0 ? 2 : 1;
        member.m_nRefLine = 1;
        member.m_dEndHeight[0] = member.m_dEndHeight[1] = 2400.0;
        member.vSetHasReturn(aPlaced[i].bReturn);
        m_doc.pGetTrussAr()->Add(&member);
    }
    // One member's sizes carry grades, one of them longer than any line
    // of a size is made for.
    CRDimensions& sizes = aMembers[1].m_Dimensions;
    sizes.m_bGradeActive = 1;
    sizes.vSetGrade(sizes.nGetIdAt(0), "C24");
    sizes.vSetGrade(sizes.nGetIdAt(2), CString('G', 300));
    const auto nHash = [](const std::string& s) {
        uint32_t h = 2166136261u;
        for (unsigned char c : s)
            h = (h ^ c) * 16777619u;
        return h;
    };
    std::vector<CRTruss*> aAll = {&m_truss};
    for (CRTruss& member : aMembers)
        aAll.push_back(&member);
    const auto vExpect = [&](const char* pszRound, const std::vector<std::pair<const char*, uint32_t>>& aFiles) {
        for (const auto& [pszName, nExpected] : aFiles)
        {
            const std::string strBytes = ReadHostFile(Host(std::string(pszName) + ".zqi"));
            EXPECT_EQ(nHash(strBytes), nExpected) << pszRound << ", " << pszName << std::hex << ": 0x" << nHash(strBytes)
                                                  << "\n" << strBytes;
        }
    };
    const std::pair<const char*, uint32_t> aAlone[] = {
        {"T1", 0xa595e3c5u}, {"G1", 0x4d6fa27du}, {"T2", 0x501b3e47u}, {"B1", 0x5116f563u}, {"E1", 0xfd105b27u}};
    for (CRTruss* p : aAll)
    {
        ::DeleteFile(File(p->m_strMark));
        ::DeleteFile(File("general"));
        p->vWriteDesignFile(&m_doc, 1, 0, 0);
        for (const auto& file : aAlone)
            if (p->m_strMark == file.first)
                vExpect("alone", {file, {"general", 0xf0e24235u}});
    }
    {
        CRDesignWriteBurst burst;
        // The house's trusses are only read: what is kept of them for the
        // burst is checked by the array's version, which a write or a
        // writable hand-out would move on at every file.
        const unsigned long long nVersion = std::as_const(*m_doc.pGetTrussAr()).KvVersion();
        for (CRTruss* p : aAll)
            p->vWriteDesignFile(&m_doc, 1, 0, 0);
        EXPECT_EQ(std::as_const(*m_doc.pGetTrussAr()).KvVersion(), nVersion);
    }
    vExpect("in a burst", {{"T1", 0x0942f525u}, {"G1", 0x52f347ddu}, {"T2", 0x738508f1u}, {"B1", 0x1367769fu},
                           {"E1", 0x28437401u}, {"R1", 0xe5b715cbu}, {"R2", 0x456e01e6u}, {"R3", 0x12b7f820u},
                           {"general", 0xf0e24235u}});
    m_doc.pGetTrussAr()->RemoveAll();
    m_doc.pGetTrussAr()->Add(&m_truss);
}
