// The fifteen shapes: their polygons, surfaces, hip heights, options and
// roles.
#include "PlaneMacroSupport.h"

#include "platform/afx/tests/ExpectAfxThrow.h"
#include "roof/RWallMacroBas.h"
#include "roofgen/RTrussMacro2.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace
{

using PlaneMacroFamilies = PlaneMacroFixture;

CGPointArray aPlaneOutline(CRPlaneMacroBas& macro, int nPlane)
{
    CGPointArray a;
    static_cast<CRRoofPlane*>(macro.m_Planes[nPlane])->vGetOutline(a);
    return a;
}

bool bHasCorner(const CGPointArray& a, double x, double y)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (std::fabs(a[i].x - x) < 1e-6 && std::fabs(a[i].y - y) < 1e-6)
            return true;
    return false;
}

TEST_F(PlaneMacroFamilies, HippedRectangleHasFourSurfacesOnTheOverhangs)
{
    CRPlaneMacro1B macro(&doc);
    // A1 A2 B1 B2 G1 G2 H1 H2
    vSetDims(macro, {400, 600, 300, 200, 30, 40, 45, 50});
    vPlace(macro, {{0, 0}, {10000, 0}, {10000, 8000}});
    ASSERT_EQ(macro.m_Surfaces.GetSize(), 4);
    const CGPointArray a = aPlaneOutline(macro, 0);
    EXPECT_TRUE(bHasCorner(a, -300, -600));
    EXPECT_TRUE(bHasCorner(a, 10200, -600));
    EXPECT_TRUE(bHasCorner(a, 10200, 8400));
    EXPECT_TRUE(bHasCorner(a, -300, 8400));
    const double aPitches[] = {40, 30, 50, 45};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(macro.m_Surfaces.pGetSurface(i)->m_dPlaneAngle, aPitches[i]) << i;
    // The front surface rests on the front eave.
    EXPECT_NEAR(macro.m_Surfaces.pGetSurface(0)->GetBaseLine().m_ptStart.y, -600.0, 1e-6);
}

TEST_F(PlaneMacroFamilies, OldHipListsGetTheirStartHeights)
{
    CRPrimitiveTypeAr<double>* pStored = doc.pGetPlaneMacroValues(8);
    for (int i = 0; i < 12; ++i)
        pStored->Add(double(i));
    CRPlaneMacro1C macro(&doc);
    ASSERT_EQ(pStored->GetSize(), 14);
    EXPECT_EQ(pStored->GetAt(8), 1200.0);
    EXPECT_EQ(pStored->GetAt(9), 1200.0);
    EXPECT_EQ(pStored->GetAt(10), 8.0);
    EXPECT_EQ(pStored->GetAt(13), 11.0);
    EXPECT_EQ(macro.m_Dims.GetSize(), 14);
    EXPECT_EQ(macro.m_Dims[9], 1200.0);
}

TEST_F(PlaneMacroFamilies, HipOptionClicksKeepTheirCompanions)
{
    CRPlaneMacro1C macro(&doc);
    CArray<int, int> a;
    for (int v : {1, 0, 0, 1, 1, 0, 1, 0})
        a.Add(v);
    macro.vSetOptions(9, 1, a);
    const int aAfter9[] = {0, 0, 1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a[i], aAfter9[i]) << i;
    macro.vSetOptions(14, 1, a);
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a[7], 1);
    EXPECT_EQ(a[3], 0);
    EXPECT_EQ(a[5], 0);
    CArray<int, int> g;
    for (int v : {0, 0, 1, 1})
        g.Add(v);
    macro.vSetOptions(7, 0, g);
    EXPECT_EQ(g[0], 1);
    EXPECT_EQ(g[3], 1);
    EXPECT_EQ(g[1], 0);
    EXPECT_EQ(g[2], 0);
}

TEST_F(PlaneMacroFamilies, OptionsStartFromAndReturnToTheProjectSettings)
{
    doc.vSetCommonInt(47, 1);
    doc.vSetCommonInt(48, 0);
    doc.vSetCommonInt(82, 2);
    CRPlaneMacro2C macro(&doc);
    EXPECT_EQ(macro.nGetOption(13, 1), 1);
    EXPECT_EQ(macro.nGetOption(14, 1), 0);
    EXPECT_EQ(macro.nGetOption(16, 1), 1);
    EXPECT_EQ(macro.m_nGableWall, 2);
    macro.vSetOption(14, 1, 1);
    macro.m_nGableWall = 1;
    macro.vSaveDimensions();
    EXPECT_EQ(doc.nGetCommonInt(48), 1);
    EXPECT_EQ(doc.nGetCommonInt(82), 1);
}

TEST_F(PlaneMacroFamilies, HipEndsAreRaisedOnlyWithAllSurfaces)
{
    // 2C: A1 A2 A3 B1 B2 B3 G1..G4 H1 H2 M1 M2 N1 N2
    std::vector<double> aDims = {500, 500, 500, 500, 500, 500, 30, 30, 30, 30, 45, 45, 1000, 1000, 1000, 1000};
    CRPlaneMacro2C full(&doc);
    vSetDims(full, aDims);
    vPlace(full, {{0, 0}, {10000, 0}, {10000, 12000}, {6000, 6000}});
    ASSERT_EQ(full.m_Surfaces.GetSize(), 6);
    EXPECT_NE(full.m_Surfaces.pGetSurface(5)->dGetBaseHeight(0), 0.0);

    aDims[10] = 90.0;
    CRPlaneMacro2C gable(&doc);
    vSetDims(gable, aDims);
    vPlace(gable, {{0, 0}, {10000, 0}, {10000, 12000}, {6000, 6000}});
    EXPECT_EQ(gable.m_Surfaces.GetAt(5), nullptr);
    EXPECT_EQ(gable.m_Surfaces.pGetSurface(4)->dGetBaseHeight(0), 0.0);
}

// A macro short of the outline points or dimensions its shape reads is
// refused with the invalid-argument error and leaves nothing behind: no
// plane in the project, no surface pointing into a plane thrown away. With
// its full lists the same macro then builds.
TEST_F(PlaneMacroFamilies, AShortOutlineOrDimensionListBuildsNothing)
{
    const std::vector<CGPoint> aRect = {{0, 0}, {10000, 0}, {10000, 8000}};
    const std::vector<CGPoint> aL = {{0, 0}, {10000, 0}, {10000, 12000}, {6000, 6000}};
    const struct
    {
        const char* pszName;
        int nMacro; // 0..5: 1A 1B 1C 2A 2B 2C
        int nOutline, nDims;
    } aCases[] = {
        {"1A on two points", 0, 2, 6},
        {"1A without B2", 0, 3, 3},
        {"1A without G2", 0, 3, 5},
        {"1B without H2", 1, 3, 7},
        {"1C without its hip dimensions", 2, 3, 8},
        {"1C without N2", 2, 3, 13},
        {"2A on three points", 3, 3, 10},
        {"2A without the wing end's overhang", 3, 4, 5},
        {"2B without H2", 4, 4, 11},
        {"2C without its hip dimensions", 5, 4, 12},
        {"2C without N2", 5, 4, 15},
    };
    const int aFullDims[] = {6, 8, 14, 10, 12, 16};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CRPlaneMacroBas> pMacro;
        switch (c.nMacro)
        {
        case 0: pMacro = std::make_unique<CRPlaneMacro1A>(&doc); break;
        case 1: pMacro = std::make_unique<CRPlaneMacro1B>(&doc); break;
        case 2: pMacro = std::make_unique<CRPlaneMacro1C>(&doc); break;
        case 3: pMacro = std::make_unique<CRPlaneMacro2A>(&doc); break;
        case 4: pMacro = std::make_unique<CRPlaneMacro2B>(&doc); break;
        default: pMacro = std::make_unique<CRPlaneMacro2C>(&doc); break;
        }
        const std::vector<CGPoint>& aPnts = c.nMacro < 3 ? aRect : aL;
        const auto vBuild = [&](int nOutline, int nDims) {
            vSetDims(*pMacro, std::vector<double>(size_t(nDims), 30.0));
            pMacro->m_Outline.RemoveAll();
            for (int i = 0; i < nOutline; ++i)
                pMacro->m_Outline.Add(aPnts[size_t(i)]);
            pMacro->m_bPicked = 1;
            pMacro->vBuildOutline();
        };
        EXPECT_AFX_THROW(vBuild(c.nOutline, c.nDims), CInvalidArgException);
        EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 0);
        EXPECT_EQ(pMacro->m_Planes.GetSize(), 0);
        EXPECT_EQ(pMacro->m_Surfaces.GetSize(), 0);

        vBuild(int(aPnts.size()), aFullDims[c.nMacro]);
        EXPECT_EQ(pMacro->m_Planes.GetSize(), 1);
        EXPECT_GT(pMacro->m_Surfaces.GetSize(), 0);
        pMacro->vDeletePlanes();
    }
}

TEST_F(PlaneMacroFamilies, HipBaseHeightFollowsTheRidge)
{
    CRPlaneMacro1C macro(&doc);
    // Equal main pitches of 45 over a 9000 deep roof meet 4500 up; a hip
    // raised with its own 45 degrees over x 1000 starts 3500 up.
    std::vector<double> aDims = {0, 0, 0, 0, 45, 45, 45, 45, 0, 0, 500, 500, 1000, 1000};
    vSetDims(macro, aDims);
    for (int i = 0; i < 8; ++i)
        macro.m_OptValues[i] = i < 2 || i == 4 || i == 5 ? 1 : 0;
    vPlace(macro, {{0, 0}, {12000, 0}, {12000, 9000}});
    CRRoofSurface* pLeft = macro.m_Surfaces.pGetSurface(3);
    ASSERT_NE(pLeft, nullptr);
    EXPECT_NEAR(macro.dGetHipBaseHeight(pLeft, 1, 1000, 6, 4, 5), 3500.0, 1e-6);
    EXPECT_NEAR(macro.dGetHipBaseHeight(pLeft, 0, 1000, 6, 4, 5), 4000.0, 1e-6);
    EXPECT_NEAR(pLeft->dGetBaseHeight(0), 4500.0 - 500.0 * 1.0, 1e-6) << "B1 + M1 = 500 on its own pitch";
}

TEST_F(PlaneMacroFamilies, SquareHippedBuildingHasNoEaveRole)
{
    CRWallMacro1 walls(&doc);
    walls.m_aValues.Add(8000);
    walls.m_aValues.Add(8000);
    CRPlaneMacro1B macro(&doc);
    macro.m_pWallMacro = &walls;
    vSetDims(macro, {500, 500, 500, 500, 30, 30, 45, 45});
    CWordArray aRoles;
    macro.vGetSurfaceRoles(nullptr, aRoles);
    ASSERT_EQ(aRoles.GetSize(), 2);
    EXPECT_EQ(aRoles[0], 3);
    EXPECT_EQ(aRoles[1], 2);
    walls.m_aValues[0] = 12000;
    CWordArray aLong;
    macro.vGetSurfaceRoles(nullptr, aLong);
    ASSERT_EQ(aLong.GetSize(), 3);
    EXPECT_EQ(aLong[2], 0);
}

// The L roofs (2A, 2B) order their wing roles by the truss macros the caller
// works on: while some macro is marked and linked the list is not complete
// and the two wing roles change places; a marked macro adds the further use
// of the main surface.
TEST_F(PlaneMacroFamilies, TheLRoofsRolesFollowTheMarksOfTheCallersTrussMacros)
{
    struct Case
    {
        const char* pszName;
        int nMarked, nLinked;  // -1: no list
        std::vector<WORD> a2A, a2B;
    };
    const Case aCases[] = {
        {"no list", -1, -1, {0, 3, 2}, {0, 3, 2}},
        {"nothing marked", 0, 1, {0, 3, 2}, {0, 3, 2}},
        {"marked, not linked", 1, 0, {0, 3, 11, 2}, {0, 3, 12, 2}},
        {"marked and linked", 1, 1, {0, 2, 11, 3}, {0, 2, 12, 3}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRGableGableMacro truss(&doc, 12);
        truss.m_bMarked = BYTE(c.nMarked);
        truss.m_nLinked = c.nLinked;
        CObArray aList;
        aList.Add(&truss);
        CObject* pContext = c.nMarked < 0 ? nullptr : &aList;
        auto roles = [&](CRPlaneMacroBas& macro) {
            CWordArray a;
            macro.vGetSurfaceRoles(pContext, a);
            return std::vector<WORD>(a.GetData(), a.GetData() + a.GetSize());
        };
        CRPlaneMacro2A l2A(&doc);
        // A1..A4 B1 B2 G1..G4: every wing pitch usable.
        vSetDims(l2A, {0, 0, 0, 0, 0, 0, 30, 30, 30, 30});
        EXPECT_EQ(roles(l2A), c.a2A);
        CRPlaneMacro2B l2B(&doc);
        // ... then H1 H2 unusable.
        vSetDims(l2B, {0, 0, 0, 0, 0, 0, 30, 30, 30, 30, -1, -1});
        EXPECT_EQ(roles(l2B), c.a2B);
    }
}

TEST_F(PlaneMacroFamilies, WallMacrosAreAcceptedByTheirFamilies)
{
    CRWallMacro1 rect(&doc);
    CRWallMacro2 l(&doc);
    CRWallMacro3 bay(&doc);
    CRPlaneMacro1A m1(&doc);
    CRPlaneMacro2A m2(&doc);
    CRPlaneMacro3A m3(&doc);
    CRPlaneMacro6A m6(&doc);
    EXPECT_TRUE(m1.bAcceptsObject(&rect));
    EXPECT_FALSE(m1.bAcceptsObject(&l));
    EXPECT_TRUE(m2.bAcceptsObject(&l));
    EXPECT_FALSE(m2.bAcceptsObject(nullptr));
    EXPECT_TRUE(m3.bAcceptsObject(&bay));
    EXPECT_FALSE(m6.bAcceptsObject(&rect));
}

TEST_F(PlaneMacroFamilies, OutlineFromAWallMacro)
{
    CRWallMacro1 walls(&doc);
    walls.m_StartPnt = CGPoint(1000, 1000);
    walls.m_dAngle = 90.0;
    walls.m_nRefSide = 3;
    for (const CGPoint& p : {CGPoint(1000, 1000), CGPoint(11000, 1000), CGPoint(11000, 9000)})
        walls.m_aOutlinePnts.Add(p);
    CRPlaneMacro1A macro(&doc);
    macro.m_pWallMacro = &walls;
    vSetDims(macro, {0, 0, 0, 0, 30, 30});
    macro.vBuildOutline();
    EXPECT_DOUBLE_EQ(macro.m_dAngle, 90.0);
    ASSERT_EQ(macro.m_Outline.GetSize(), 3);
    EXPECT_NEAR(macro.m_Outline[1].x, 11000.0, 1e-6);
    EXPECT_NEAR(macro.m_Outline[1].y, 1000.0, 1e-6);
    const CGPointArray a = aPlaneOutline(macro, 0);
    EXPECT_TRUE(bHasCorner(a, 1000, 11000)) << "the roof stands where the walls stand";
    EXPECT_TRUE(bHasCorner(a, -7000, 1000));
}

TEST_F(PlaneMacroFamilies, WingRidgeLiesWhereTheMainSurfacesMeet)
{
    CRPlaneMacro3A macro(&doc);
    // A1..A4 B1..B3 G1 G2 H1 H2
    vSetDims(macro, {0, 0, 0, 0, 0, 0, 0, 30, 30, 40, 40});
    vPlace(macro, {{0, 0}, {12000, 0}, {8000, 14000}, {4000, 8000}});
    ASSERT_EQ(macro.m_Planes.GetSize(), 2);
    const CGPointArray aWing = aPlaneOutline(macro, 1);
    EXPECT_TRUE(bHasCorner(aWing, 4000, 4000)) << "halfway between the front and the back eave";
    EXPECT_TRUE(bHasCorner(aWing, 8000, 14000));
    ASSERT_EQ(macro.m_Surfaces.GetSize(), 4);
    EXPECT_EQ(macro.m_Surfaces.pGetSurface(2)->m_bClipConn, 1);
    EXPECT_EQ(macro.m_Surfaces.pGetSurface(2)->m_bClipWall, 1);
    EXPECT_EQ(macro.m_Surfaces.pGetSurface(0)->m_bClipConn, 0);
}

TEST_F(PlaneMacroFamilies, SplitMainDecidesHowTheBackSurfaceMeetsTheWing)
{
    for (int bSplit : {0, 1})
    {
        doc.vSetCommonInt(30, bSplit);
        CRPlaneMacro3B macro(&doc);
        EXPECT_TRUE(macro.m_bHasWholeChoice);
        vSetDims(macro, {0, 0, 0, 0, 0, 0, 0, 30, 30, 40, 35, 35, 45, 45});
        vPlace(macro, {{0, 0}, {12000, 0}, {8000, 14000}, {4000, 8000}});
        ASSERT_EQ(macro.m_Surfaces.GetSize(), 7);
        CRRoofSurface* pBack = macro.m_Surfaces.pGetSurface(1);
        EXPECT_EQ(pBack->m_bClipHigher, bSplit ? 1 : 0);
        EXPECT_EQ(pBack->m_nUnderlyingLines == 2, bSplit == 0);
        macro.vDeletePlanes();
    }
}

TEST_F(PlaneMacroFamilies, AttachedRoofWithoutARoofRunsTenMetresBack)
{
    CRPlaneMacro5A macro(&doc);
    // A1 A2 B G1 G2
    vSetDims(macro, {300, 300, 500, 30, 30});
    vPlace(macro, {{0, 0}, {4000, 0}});
    ASSERT_EQ(macro.m_Planes.GetSize(), 1);
    const CGPointArray a = aPlaneOutline(macro, 0);
    EXPECT_TRUE(bHasCorner(a, -300, -500));
    EXPECT_TRUE(bHasCorner(a, 4300, 10000 - 500)) << "10000 back from the eave line";
    ASSERT_EQ(macro.m_Surfaces.GetSize(), 2);
    // The roof meets the highest existing roof (none: 0) at the hit point.
    EXPECT_NEAR(dZAt(macro.m_Surfaces.pGetSurface(0), 2000, 9500), 0.0, 1e-6);
    EXPECT_EQ(macro.pGetSurface(100), macro.m_Surfaces.pGetSurface(0));
}

TEST_F(PlaneMacroFamilies, AttachedRoofStopsAtTheExistingRoof)
{
    CRPlaneMacro1A host(&doc);
    vSetDims(host, {0, 0, 0, 0, 45, 45});
    vPlace(host, {{-5000, 3000}, {10000, 3000}, {10000, 13000}});
    CRPlaneMacro5A macro(&doc);
    vSetDims(macro, {0, 0, 0, 30, 30});
    vPlace(macro, {{0, 0}, {4000, 0}});
    const CGPointArray a = aPlaneOutline(macro, 0);
    EXPECT_TRUE(bHasCorner(a, 0, 3000)) << "the first surface edge met";
    EXPECT_TRUE(bHasCorner(a, 4000, 3000));
}

TEST_F(PlaneMacroFamilies, DormerCheeksWithoutOptionsAreTwoMetresWide)
{
    doc.vSetCommonInt(225, 0);
    doc.vSetCommonInt(226, 0);
    CRPlaneMacro6B macro(&doc);
    // A1 A2 B G C1 C2 H1 H2
    vSetDims(macro, {0, 0, 0, 10, 600, 600, 60, 60});
    vPlace(macro, {{0, 0}, {3000, 0}});
    ASSERT_EQ(macro.m_Planes.GetSize(), 3);
    const CGPointArray aLeft = aPlaneOutline(macro, 1);
    EXPECT_TRUE(bHasCorner(aLeft, -2000, 0));
    const CGPointArray aRight = aPlaneOutline(macro, 2);
    EXPECT_TRUE(bHasCorner(aRight, 5000, 0));
    ASSERT_EQ(macro.m_Surfaces.GetSize(), 3);
    EXPECT_DOUBLE_EQ(macro.m_Surfaces.pGetSurface(1)->m_dPlaneAngle, -60.0) << "falling away from the dormer";
    EXPECT_DOUBLE_EQ(macro.m_Surfaces.pGetSurface(2)->m_dPlaneAngle, -60.0);
}

TEST_F(PlaneMacroFamilies, RidgedDormerHidesItsSecondMarker)
{
    CRPlaneMacro6C macro(&doc);
    EXPECT_FALSE(macro.bHidePickMarker(0));
    EXPECT_TRUE(macro.bHidePickMarker(1));
    EXPECT_TRUE(macro.bOnExistingRoof());
    CRPlaneMacro3A wing(&doc);
    EXPECT_FALSE(wing.bHidePickMarker(1));
    EXPECT_FALSE(wing.bOnExistingRoof());
}

} // namespace

// Whether a wing's (3B) or a front's (5B) end hip is too long for the walls:
// true when the length D is shorter than the run the hip needs,
// W (a/b) / (a/c + 1); never without a wall macro, with too few wall values
// or with a pitch that cannot be used. The answer decides the surface roles.
TEST_F(PlaneMacroFamilies, AnEndHipTooLongForTheWallsChangesTheSurfaceRoles)
{
    struct Case
    {
        const char* pszName;
        std::vector<double> aWalls;
        double dEndPitch;
        bool bWithWalls, bTooLong;
        std::vector<WORD> aRoles;
    };
    // 3B: wing width p[3] 4000, pitches H1 = H2 = G3 = 45: the hip needs 2000.
    const Case aWing[] = {
        {"wing 1999 long", {10000, 8000, 1999, 4000}, 45, true, true, {3, 2, 0, 4, 6}},
        {"wing 2000 long", {10000, 8000, 2000, 4000}, 45, true, false, {3, 2, 6, 0, 4, 5}},
        {"three wall values", {10000, 8000, 1999}, 45, true, false, {3, 2, 6, 0, 4, 5}},
        {"no wall macro", {}, 45, false, false, {3, 2, 6, 0, 4, 5}},
        {"upright wing gable", {10000, 8000, 1999, 4000}, 90, true, false, {3, 2, 0, 4, 5}},
    };
    for (const Case& c : aWing)
    {
        SCOPED_TRACE(c.pszName);
        CRWallMacro3 walls(&doc);
        for (double d : c.aWalls)
            walls.m_aValues.Add(d);
        CRPlaneMacro3B macro(&doc);
        macro.m_pWallMacro = c.bWithWalls ? &walls : nullptr;
        // A1..A4 B1..B3 G1 G2 G3 H1 H2 H3 H4
        vSetDims(macro, {0, 0, 0, 0, 0, 0, 0, 30, 30, c.dEndPitch, 45, 45, 45, 45});
        EXPECT_EQ(macro.bWingHipTooLong(), c.bTooLong);
        CWordArray aRoles;
        macro.vGetSurfaceRoles(nullptr, aRoles);
        EXPECT_EQ(std::vector<WORD>(aRoles.GetData(), aRoles.GetData() + aRoles.GetSize()), c.aRoles);
    }
    // 5B: front width p[1] 4000, pitches G1 = G2 = H = 45: the hip needs 2000.
    const Case aFront[] = {
        {"front 1999 deep", {1999, 4000}, 45, true, true, {1, 2}},
        {"front 2000 deep", {2000, 4000}, 45, true, false, {2, 1, 0}},
        {"one wall value", {1999}, 45, true, false, {2, 1, 0}},
        {"upright front gable", {1999, 4000}, 90, true, false, {1, 0}},
    };
    for (const Case& c : aFront)
    {
        SCOPED_TRACE(c.pszName);
        CRWallMacro1 walls(&doc);
        for (double d : c.aWalls)
            walls.m_aValues.Add(d);
        CRPlaneMacro5B macro(&doc);
        macro.m_pWallMacro = c.bWithWalls ? &walls : nullptr;
        // A1 A2 B G1 G2 H
        vSetDims(macro, {0, 0, 0, 45, 45, c.dEndPitch});
        EXPECT_EQ(macro.bFrontHipTooLong(), c.bTooLong);
        CWordArray aRoles;
        macro.vGetSurfaceRoles(nullptr, aRoles);
        EXPECT_EQ(std::vector<WORD>(aRoles.GetData(), aRoles.GetData() + aRoles.GetSize()), c.aRoles);
    }
}

namespace
{
// A roof run back from a new U of walls 2700 high (wall macro 4) into an
// existing building whose wall lies behind the new eaves. The new roof moves
// by the difference between the U's height and that wall's top. In a
// two-storey project the wall of the floor below (layer 1, top 2400) stands
// under the one of the roof's storey (layer 0, the current one, top 5200):
// while storeys are kept apart (setting 164 at 0) only the latter counts;
// while storeys carry one another the first listed still wins.
TEST_F(PlaneMacroFamilies, AnAttachedRoofOnAUOfWallsTakesTheWallOfItsOwnStorey)
{
    std::vector<std::unique_ptr<CRWall>> aWalls;
    auto pAddWall = [&](int nLayer, double dTop) {
        auto& p = aWalls.emplace_back(std::make_unique<CRWall>());
        p->PntStart = CGPoint(-1000, 3000);
        p->PntEnd = CGPoint(5000, 3000);
        p->vSetLayer(nLayer);
        for (short n = 0; n < 2; ++n)
            p->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
        doc.pGetWallAr()->Add(p.get());
    };
    CRWallMacro4 walls(&doc);
    walls.m_dWallHeight = 2700.0;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000)})
        walls.m_aOutlinePnts.Add(p);
    auto dFrontHeight = [&]() {
        CRPlaneMacro5A macro(&doc);
        macro.m_pWallMacro = &walls;
        // A1 A2 B G1 G2
        vSetDims(macro, {0, 0, 0, 30, 30});
        macro.vBuildOutline();
        EXPECT_GT(macro.m_Surfaces.GetSize(), 0);
        const double d = macro.m_Surfaces.GetSize() > 0 ? macro.m_Surfaces.pGetSurface(0)->dGetBaseHeight(0) : 0.0;
        macro.vDeletePlanes();
        return d;
    };
    const double dAlone = dFrontHeight();
    pAddWall(1, 2400.0);
    pAddWall(0, 5200.0);
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        double dOffset;
    } aCases[] = {
        {"storeys apart", 0, 2700.0 - 5200.0},
        {"storeys carry one another", 1, 2700.0 - 2400.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.vSetCommonInt(164, c.nStoreysCarry);
        EXPECT_NEAR(dFrontHeight() - dAlone, c.dOffset, 1e-6);
    }
    doc.pGetWallAr()->RemoveAll();
}
} // namespace

namespace
{
// Houses whose walls, 200 thick, a wall macro makes.
class GableWalls : public PlaneMacroFixture
{
protected:
    void SetUp() override
    {
        PlaneMacroFixture::SetUp();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        m_type.vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
        doc.vSetCurrentWallType(&m_type);
    }
    void TearDown() override
    {
        vDeleteWalls();
        doc.vSetCurrentWallType(nullptr);
        PlaneMacroFixture::TearDown();
    }
    void vDeleteWalls()
    {
        CRObAr& aWalls = *doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
    }
    // The walls of a house of 12000 by 9000, 2400 high, as its wall macro
    // makes them.
    std::unique_ptr<CRWallMacro1> pMakeHouse()
    {
        vDeleteWalls();
        doc.pGetWallMacroValues(0)->RemoveAll();
        doc.pGetWallMacroValues(0)->Add(12000);
        doc.pGetWallMacroValues(0)->Add(9000);
        auto pHouse = std::make_unique<CRWallMacro1>(&doc);
        pHouse->m_nRefSide = 3;
        pHouse->m_dWallHeight = 2400.0;
        pHouse->vCreate(CGPoint(0, 0, 0));
        return pHouse;
    }
    // A roof of 45 degrees over it, hipped at both ends with the hips raised
    // 1500 below the ridge, finished with its gable walls raised in the mode.
    void vHipTheHouse(CRPlaneMacro1C& macro, CRWallMacro1& house, short nMode)
    {
        macro.m_pWallMacro = &house;
        // A1 A2 B1 B2 G1 G2 H1 H2 Z1 Z2 M1 M2 N1 N2
        vSetDims(macro, {500, 500, 500, 500, 45, 45, 45, 45, 0, 0, 1000, 1000, 1000, 1000});
        for (int i = 0; i < 8; ++i)
            macro.m_OptValues[i] = i < 2 || i == 4 || i == 5 ? 1 : 0;
        macro.m_nGableWall = nMode;
        macro.vBuildOutline();
        macro.vUpdatePlanes();
        // The eaves 200 above the walls' outer faces.
        macro.vMoveToHeightAt(CGPoint(6000, 0, 3100));
        macro.vFinishRoof();
    }
    CRWallType m_type;
};

// A house of 12000 by 9000 with walls 2400 high under a roof of 45 degrees
// hipped at both ends, the hips raised 1500 below the ridge: each gable wall
// is raised under its hip end, the roof standing as far above it as it does
// above the eaves' walls (700 at the corners).
TEST_F(GableWalls, TheGableWallUnderARaisedHipEndRisesToTheRoof)
{
    doc.vSetCommonReal(60, 2500.0);
    doc.vSetCommonReal(63, 1200.0);
    doc.pGetDimensions()->vSetDim(2, 300);
    struct Wall
    {
        double y0, y1, z0, z1;
        bool operator==(const Wall&) const = default;
    };
    const struct
    {
        const char* pszName;
        short nMode;
        std::vector<Wall> aRight, aLeft;  // the pieces along x 12000 and x 0, from y 0
    } aCases[] = {
        {"don't raise", 0, {{0, 9000, 2400, 2400}}, {{0, 9000, 2400, 2400}}},
        // The hip end stands 6600 over the wall, 700 above the wall's top.
        {"as the main truss heel joint",
         1,
         {{0, 3500, 2400, 5900}, {3500, 5500, 5900, 5900}, {5500, 9000, 5900, 2400}},
         {{0, 3500, 2400, 5900}, {3500, 5500, 5900, 5900}, {5500, 9000, 5900, 2400}}},
        // Settings 60 and 63 with dimension 2: 2500 + 1200 + 300.
        {"to the underside of the collar beam",
         2,
         {{0, 3500, 2400, 4000}, {3500, 5500, 4000, 4000}, {5500, 9000, 4000, 2400}},
         {{0, 3500, 2400, 4000}, {3500, 5500, 4000, 4000}, {5500, 9000, 4000, 2400}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRObAr& aWalls = *doc.pGetWallAr();
        const std::unique_ptr<CRWallMacro1> pHouse = pMakeHouse();
        ASSERT_EQ(aWalls.GetSize(), 4);
        CRPlaneMacro1C macro(&doc);
        vHipTheHouse(macro, *pHouse, c.nMode);
        ASSERT_NEAR(dZAt(macro.m_Surfaces.pGetSurface(2), 12000, 4500), 6600.0, 1e-6);

        std::vector<Wall> aRight, aLeft;
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            auto* w = static_cast<CRWall*>(aWalls.GetAt(i));
            const bool bForward = w->PntStart.y <= w->PntEnd.y;
            const short n0 = bForward ? 0 : 1, n1 = bForward ? 1 : 0;
            const Wall piece{std::round((n0 == 0 ? w->PntStart : w->PntEnd).y), std::round((n1 == 0 ? w->PntStart : w->PntEnd).y),
                             std::round(w->dGetRawZ(n0, CRWall::LEVEL_UPPER)),
                             std::round(w->dGetRawZ(n1, CRWall::LEVEL_UPPER))};
            if (std::fabs(w->PntStart.x - 12000) < 1e-6 && std::fabs(w->PntEnd.x - 12000) < 1e-6)
                aRight.push_back(piece);
            else if (std::fabs(w->PntStart.x) < 1e-6 && std::fabs(w->PntEnd.x) < 1e-6)
                aLeft.push_back(piece);
            else
                EXPECT_EQ(w->dGetRawZ(0, CRWall::LEVEL_UPPER) + w->dGetRawZ(1, CRWall::LEVEL_UPPER), 4800.0)
                    << "the eaves' walls keep their height";
        }
        for (auto* a : {&aRight, &aLeft})
            std::sort(a->begin(), a->end(), [](const Wall& p, const Wall& q) { return p.y0 < q.y0; });
        EXPECT_EQ(aRight, c.aRight);
        EXPECT_EQ(aLeft, c.aLeft);
    }
}

// A floor below with walls right under the house's, listed first: while
// storeys are kept apart only the roof's own gable walls are raised; while
// storeys work together the first wall met, the one below, is, as before.
TEST_F(GableWalls, OnlyTheGableWallOfTheRoofsStoreyIsRaised)
{
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        bool bBelowRaised;
    } aCases[] = {
        {"storeys apart", 0, false},
        {"storeys carry one another", 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.vSetCommonInt(164, c.nStoreysCarry);
        CRObAr& aWalls = *doc.pGetWallAr();
        const std::unique_ptr<CRWallMacro1> pHouse = pMakeHouse();
        ASSERT_EQ(aWalls.GetSize(), 4);
        const int nRoofLayer = static_cast<CRWall*>(aWalls.GetAt(0))->nGetLayer();
        std::vector<CRWall*> aBelow;
        for (INT_PTR i = 0; i < 4; ++i)
        {
            auto* pUpper = static_cast<CRWall*>(aWalls.GetAt(i));
            auto* pBelow = new CRWall();
            pBelow->PntStart = pUpper->PntStart;
            pBelow->PntEnd = pUpper->PntEnd;
            pBelow->vSetLayer(nRoofLayer + 1);
            pBelow->vSetType(pUpper->pGetType());
            for (short n = 0; n < 2; ++n)
                pBelow->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
            aBelow.push_back(pBelow);
        }
        for (INT_PTR i = 0; i < 4; ++i)
            aWalls.InsertAt(i, aBelow[i]);
        for (CRWall* pBelow : aBelow)
            pBelow->vUpdateSides();

        CRPlaneMacro1C macro(&doc);
        vHipTheHouse(macro, *pHouse, 1);

        int nBelowPieces = 0, nRoofPieces = 0;
        double dBelowTop = 0.0, dRoofTop = 0.0;
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        {
            auto* w = static_cast<CRWall*>(aWalls.GetAt(i));
            const double dTop = std::max(w->dGetRawZ(0, CRWall::LEVEL_UPPER), w->dGetRawZ(1, CRWall::LEVEL_UPPER));
            if (w->nGetLayer() == nRoofLayer)
                ++nRoofPieces, dRoofTop = std::max(dRoofTop, dTop);
            else
                ++nBelowPieces, dBelowTop = std::max(dBelowTop, dTop);
        }
        // Each raised gable wall is split in three under its hip end.
        EXPECT_EQ(nBelowPieces, c.bBelowRaised ? 8 : 4);
        EXPECT_EQ(nRoofPieces, c.bBelowRaised ? 4 : 8);
        EXPECT_NEAR(dBelowTop, c.bBelowRaised ? 5900.0 : 2400.0, 1e-6);
        EXPECT_NEAR(dRoofTop, c.bBelowRaised ? 2400.0 : 5900.0, 1e-6);
    }
    doc.vSetCommonInt(164, 1);
}

// The same on a house with a wing: main 16000 by 8000, the wing 6000 wide
// and 4000 deep, all at 45 degrees, each hip end raised 1500 below its
// ridge: both main gable walls and the wing's end wall rise under their hip
// ends, 700 below the roof as the eaves' walls are.
TEST_F(GableWalls, AHouseWithAWingRaisesTheGableWallsOfItsThreeHipEnds)
{
    doc.pGetWallMacroValues(2)->RemoveAll();
    for (double d : {16000.0, 8000.0, 4000.0, 6000.0, 5000.0})
        doc.pGetWallMacroValues(2)->Add(d);
    CRWallMacro3 house(&doc);
    house.m_nRefSide = 3;
    house.m_dWallHeight = 2400.0;
    house.vCreate(CGPoint(0, 0, 0));
    CRObAr& aWalls = *doc.pGetWallAr();
    ASSERT_EQ(aWalls.GetSize(), 8);
    CRPlaneMacro3C macro(&doc);
    macro.m_pWallMacro = &house;
    // A1-A4 B1-B3, G1-G3 H1-H4, M1-M3 N1-N3
    vSetDims(macro, {500, 500, 500, 500, 500, 500, 500, 45, 45, 45, 45, 45, 45, 45, 1000, 1000, 1000, 1000, 1000, 1000});
    for (int i = 0; i < 6; ++i)
        macro.m_OptValues[i] = i < 3 ? 1 : 0;
    macro.m_nGableWall = 1;
    macro.vBuildOutline();
    macro.vUpdatePlanes();
    macro.vMoveToHeightAt(CGPoint(8000, 0, 3100));
    macro.vFinishRoof();
    using Wall = std::array<long, 6>;  // start x, y, end x, y, top at start, at end
    std::vector<Wall> a;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* w = static_cast<CRWall*>(aWalls.GetAt(i));
        a.push_back({std::lround(w->PntStart.x), std::lround(w->PntStart.y), std::lround(w->PntEnd.x),
                     std::lround(w->PntEnd.y), std::lround(w->dGetRawZ(0, CRWall::LEVEL_UPPER)),
                     std::lround(w->dGetRawZ(1, CRWall::LEVEL_UPPER))});
    }
    std::sort(a.begin(), a.end());
    const std::vector<Wall> aExpected = {
        {0, 3000, 0, 0, 5400, 2400},          {0, 5000, 0, 3000, 5400, 5400},
        {0, 8000, 0, 5000, 2400, 5400},       {0, 0, 16000, 0, 2400, 2400},
        {5000, 8000, 0, 8000, 2400, 2400},    {5000, 12000, 5000, 8000, 2400, 2400},
        {7000, 12000, 5000, 12000, 4400, 2400}, {9000, 12000, 7000, 12000, 4400, 4400},
        {11000, 8000, 11000, 12000, 2400, 2400}, {11000, 12000, 9000, 12000, 2400, 4400},
        {16000, 0, 16000, 3000, 2400, 5400},  {16000, 3000, 16000, 5000, 5400, 5400},
        {16000, 5000, 16000, 8000, 5400, 2400}, {16000, 8000, 11000, 8000, 2400, 2400},
    };
    std::vector<Wall> aSorted = aExpected;
    std::sort(aSorted.begin(), aSorted.end());
    EXPECT_EQ(a, aSorted);
}
} // namespace
