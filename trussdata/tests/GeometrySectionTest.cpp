// The section "Geo_KAP" of a member's design file: the member's own keys,
// the walls it crosses and rests on, fire walls across it, the chamfer
// section and what is read back.
#include "DesignFileTestSupport.h"

#include "drawing/RSectionSettings.h"
#include "trussdata/RDesignValues.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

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
    void TearDown() override
    {
        CRObAr& aWalls = *m_doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        m_doc.pGetTrussAr()->RemoveAll();
        for (CRWallType* p : m_aTypes)
            delete p;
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
    void Write() { m_truss.vExchangeGeometrySection(&m_doc, 1, File(), File()); }
    static CString Geo(const char* pszKey) { return Key("Geo_KAP", pszKey); }
    std::vector<CRWallType*> m_aTypes;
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
    vWriteSurfaceList(File(), "Geo_KAP", "1", aFirst, aSecond);
    EXPECT_EQ(Geo("Surf1_no"), CString("3")) << "the fifth point of the first list makes no stretch";
    EXPECT_EQ(Geo("Surf1_2"), CString("200.000000,20.000000,300.000000,30.000000"));
    EXPECT_EQ(Geo("Surf1_3"), CString("1000.000000,50.000000,1500.000000,60.000000,1"));
    EXPECT_EQ(Geo("Surf1_4"), CString("<none>"));

    CStringArray aEntries;
    aEntries.Add("a,b");
    vWriteTimberList(File(), "2", aEntries);
    EXPECT_EQ(Key("Section", "Timb2_no"), CString("1"));
    EXPECT_EQ(Key("Section", "Timb2_1"), CString("a,b"));
    vWriteTimberList("", "3", aEntries);
    EXPECT_EQ(Key("Section", "Timb3_no"), CString("<none>")) << "no file, nothing written";
}

} // namespace
