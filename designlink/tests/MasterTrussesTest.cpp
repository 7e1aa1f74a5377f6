// The master truss of a hip-end truss or an intermediate joist, and the
// nearest truss of a type along a ray.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "bracing/RGeneratedTrusses.h"
#include "core/GPoint.h"
#include "designlink/MasterTrusses.h"
#include "designlink/RMasterFinder.h"
#include "designlink/TrussLookups.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roofgen/tests/TestSurfaces.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"

#include <cmath>
#include <memory>

namespace
{
// Each test builds its trusses in its own m_doc, which is also set as the forced document. Lookups
// that are passed neither document nor truss array, such as pFindTrussAhead and
// pFindSurfaceLineCrossedBy, can then still answer from the trusses and roof planes the test has
// added.
class MasterTrusses : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // FALSE keeps the path out of the recent-file list; the document only takes the name.
        m_doc.SetPathName("D:\\jobs\\master\\master.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // m_doc is a fixture member and is destroyed after TearDown, so the forced pointer has to
        // go first or it would outlast the document it points to.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // The truss goes to the end of the document's array, so the order of the calls fixes its
    // index; some tests below rely on that with RemoveAt(2), InsertAt(1) and pGetTruss(3). By
    // default a truss counts as designed and not as a dormer truss.
    CRTruss* pAdd(short nFamily, short nVariant, CGPoint a, CGPoint b, bool bDesigned = true, bool bDormer = false)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(nFamily, nVariant));
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_nDesignState = bDesigned ? 1 : 0;
        p->m_nDormer = bDormer ? 1 : 0;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
};
} // namespace

TEST_F(MasterTrusses, AParallelDormerTrussRunningTheLinesWayWinsWithinOne)
{
    const CGLine line(CGPoint(0, 0), CGPoint(6000, 0));
    // pNear is 2.0 from the line but runs against it, from x 6000 to 0; pSame is 2.5 away and runs
    // with it. The difference of 0.5 is within 1, so direction decides and pSame wins although it
    // is farther.
    CRTruss* pNear = pAdd(0, 0, CGPoint(6000, 2.0), CGPoint(0, 2.0), true, true);
    CRTruss* pSame = pAdd(0, 0, CGPoint(0, 2.5), CGPoint(6000, 2.5), true, true);
    EXPECT_EQ(pFindParallelMaster(*m_doc.pGetTrussAr(), line, true), pSame);
    // At 3.5 against 2.0 the difference is 1.5, more than 1, so distance decides again and the
    // truss running the other way is taken.
    pSame->m_Pnt[0].y = pSame->m_Pnt[1].y = 3.5;
    EXPECT_EQ(pFindParallelMaster(*m_doc.pGetTrussAr(), line, true), pNear);
    pNear->m_nDesignState = 0;
    EXPECT_EQ(pFindParallelMaster(*m_doc.pGetTrussAr(), line, true), pSame) << "only trusses with a design file";

    // The joist lies exactly on the line used above, so the general search must come to the same
    // dormer truss; pNear still has design state 0 and cannot win.
    CRTruss* pJoist = pAdd(2, 2, CGPoint(0, 0), CGPoint(6000, 0));
    EXPECT_EQ(pFindMasterTruss(&m_doc, pJoist), pSame);
}

TEST_F(MasterTrusses, TheMasterFinderKeepsTheFirstOfTheSmallestValues)
{
    CRTruss* pFirst = pAdd(0, 0, CGPoint(0, 0), CGPoint(1000, 0));
    CRTruss* pSecond = pAdd(0, 0, CGPoint(0, 100), CGPoint(1000, 100));
    CRMasterFinder finder;
    CGMinValue<double, CRTruss*>& tracker = finder;
    // An unset tracker has to take the first value whatever it is, which is why the state is
    // checked before any step is run.
    EXPECT_FALSE(tracker.bIsSet());
    struct Step
    {
        double dValue;
        CRTruss* pTruss;
        CRTruss* pKept;
    } aSteps[] = {
        {5.0, pFirst, pFirst},
        {5.0, pSecond, pFirst},   // equal: the first stays
        {7.0, pSecond, pFirst},
        {4.0, pSecond, pSecond},  // strictly smaller
    };
    // The rows share one tracker, so each expected truss depends on the rows before it; reordering
    // them changes the results.
    for (const Step& step : aSteps)
    {
        tracker.vConsider(step.dValue, step.pTruss);
        EXPECT_EQ(tracker.GetItem(), step.pKept) << step.dValue;
    }
    EXPECT_DOUBLE_EQ(tracker.GetValue(), 4.0);
}

TEST_F(MasterTrusses, AHipEndTrussTakesTheNearestFreeMainTruss)
{
    // Distances from the hip at y 0 are 1000 for pLinked, 3000 for pFree and 500 for the truss
    // without a design. The nearest drops out for want of a design, and the link and state set on
    // pLinked's end 0 make it no longer free.
    CRTruss* pLinked = pAdd(0, 0, CGPoint(0, 1000), CGPoint(8000, 1000));
    CRTruss* pFree = pAdd(0, 0, CGPoint(0, 3000), CGPoint(8000, 3000));
    pAdd(0, 0, CGPoint(0, 500), CGPoint(8000, 500), false); // no design file
    pLinked->vSetEndLink(0, pFree, 1);
    pLinked->vSetEndState(0, 1);
    CRTruss* pHip = pAdd(0, 4, CGPoint(1000, 0), CGPoint(7000, 0));
    EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), pFree) << "free candidates are searched first";
    // With the return flag set, pFree no longer counts among the preferred trusses, so the search
    // falls back to pLinked although its end is linked.
    pFree->m_bHasReturn = 1;
    EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), pLinked) << "return spans are passed over while others remain";
}

// Two storeys: a main truss and a dormer truss of the floor below (layer 1)
// lie nearer in plan to a hip-end truss and to an intermediate joist of the
// roof's storey (layer 0) than their own masters; they are the masters only
// while storeys work together (setting 164 at 1).
TEST_F(MasterTrusses, AMasterTrussIsOfTheStoreyOfItsTruss)
{
    // Seen from the hip at y 0, the own main truss is 3000 away and the one below 1000. Seen from
    // the joist at y 8400, the own dormer truss is 600 away and the one below 100. Distance alone
    // would therefore pick the other storey both times.
    CRTruss* pOwnMain = pAdd(0, 0, CGPoint(0, 3000), CGPoint(8000, 3000));
    CRTruss* pBelowMain = pAdd(0, 0, CGPoint(0, 1000), CGPoint(8000, 1000));
    pBelowMain->vSetLayer(1);
    CRTruss* pHip = pAdd(0, 4, CGPoint(1000, 0), CGPoint(7000, 0));
    CRTruss* pOwnDormer = pAdd(0, 0, CGPoint(0, 9000), CGPoint(8000, 9000), true, true);
    CRTruss* pBelowDormer = pAdd(0, 0, CGPoint(0, 8500), CGPoint(8000, 8500), true, true);
    pBelowDormer->vSetLayer(1);
    CRTruss* pJoist = pAdd(2, 2, CGPoint(0, 8400), CGPoint(8000, 8400));
    const struct
    {
        const char* pszName;
        short nStoreysTogether;
        CRTruss* pHipMaster;
        CRTruss* pJoistMaster;
    } aCases[] = {
        {"storeys apart", 0, pOwnMain, pOwnDormer},
        {"storeys together", 1, pBelowMain, pBelowDormer},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Both cases run on the same trusses and change only this setting, so a search must read
        // it afresh each time and not keep an earlier answer.
        m_doc.pGetCommon()->vSetInt(164, c.nStoreysTogether);
        EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), c.pHipMaster);
        EXPECT_EQ(pFindMasterTruss(&m_doc, pJoist), c.pJoistMaster);
        // The finder used directly must agree with pFindMasterTruss for a joist, so a storey rule
        // changed in one has to hold in the other.
        EXPECT_EQ(CRMasterFinder(&m_doc, false).pFind(*pJoist), c.pJoistMaster);
    }
}

// Two storeys: the hip-end triangle that the search from a truss (layer 0)
// meets is the floor above's (layer 1); from its base it would pick the main
// truss nearest that base. While roof planes of other layers are kept apart (setting
// 161 at 0) no hip end of its storey is met and the nearest main truss is
// the master.
TEST_F(MasterTrusses, TheHipEndAMasterIsSoughtFromIsOfTheTrussesStorey)
{
    // From the hip at y 0 the distances are 1500 and 2200, so pNear wins. From the triangle's base
    // at y 2000 they are 500 and 200, so pBeyond wins; the result shows which line the search
    // started from.
    CRTruss* pNear = pAdd(0, 0, CGPoint(0, 1500), CGPoint(8000, 1500));
    CRTruss* pBeyond = pAdd(0, 0, CGPoint(0, 2200), CGPoint(8000, 2200));
    CRTruss* pHip = pAdd(0, 4, CGPoint(1000, 0), CGPoint(7000, 0));
    CRRoofPlane above;
    pAddTestSurface(m_doc, &above, {{0, 2000, 6000}, {8000, 2000, 6000}, {4000, 5000, 8000}}, 45.0);
    above.vSetLayer(1);
    m_doc.pGetRoofPlaneAr()->Add(&above);
    const struct
    {
        const char* pszName;
        short nPlanesTogether;
        CRTruss* pMaster;
    } aCases[] = {
        {"planes apart", 0, pNear},
        {"planes together", 1, pBeyond},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(161, c.nPlanesTogether);
        EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), c.pMaster);
    }
    // The plane is a local object while m_doc lives on after the test body, so the array must let
    // go of the pointer before the plane is destroyed.
    m_doc.pGetRoofPlaneAr()->RemoveAll();
}

TEST_F(MasterTrusses, ATopHatIsNoMasterTruss)
{
    // The nearest main truss is the top hat standing on another: the hip's
    // master is the nearest truss that is not a top hat.
    CRTruss* pFar = pAdd(0, 0, CGPoint(0, 3000), CGPoint(8000, 3000));
    // Top hat and carrier have the same end points, so distance cannot tell them apart; only their
    // places in the pair, second and first, can decide.
    CRTruss* pTopHat = pAdd(0, 0, CGPoint(0, 1000), CGPoint(8000, 1000));
    CRTruss* pCarrier = pAdd(0, 0, CGPoint(0, 1000), CGPoint(8000, 1000));
    CRTruss* pHip = pAdd(0, 4, CGPoint(1000, 0), CGPoint(7000, 0));
    // The pair is the carrier's, built by hand so that nothing moves.
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = pCarrier;
    pPair->m_pSecond = pTopHat;
    pCarrier->vSetPair(pPair);
    pTopHat->vSetPair(pPair);
    // Index 2 is pCarrier, the third truss added. It leaves the array but stays alive, since it is
    // put back below and the pair still refers to it.
    m_doc.pGetTrussAr()->RemoveAt(2);
    EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), pFar) << "the top hat alone near the hip";
    m_doc.pGetTrussAr()->InsertAt(1, pCarrier);
    EXPECT_EQ(pFindMasterTruss(&m_doc, pHip), pCarrier) << "its first truss is a master like any other";
    // From here only pCarrier refers to the pair when the fixture is torn down.
    pTopHat->vSetPair(nullptr);
}

TEST_F(MasterTrusses, RaysCountOnlyTheirTypeAndWhatLiesAhead)
{
    const int nMain = nGetFlatTypeIndex(0, 0);
    // This truss of another variant is only 500 up the ray, against 2000 for pMain, so it would
    // win if the type were not compared.
    pAdd(0, 1, CGPoint(-1000, 500), CGPoint(1000, 500));
    CRTruss* pMain = pAdd(0, 0, CGPoint(-1000, 2000), CGPoint(1000, 2000));
    CRTruss* pBehind = pAdd(0, 0, CGPoint(-1000, -3000), CGPoint(1000, -3000));
    EXPECT_EQ(pFindTrussOnRay(*m_doc.pGetTrussAr(), nMain, CGPoint(0, 0), 90.0), pMain) << "the hip is nearer";
    EXPECT_EQ(pFindTrussAhead(nMain, CGPoint(0, 0), 90.0), pMain);
    EXPECT_EQ(pFindTrussAhead(nMain, CGPoint(0, 0), 270.0), pBehind);
    // The first placement cannot tell the two lookups apart at 90 degrees, because pMain is both
    // ahead and nearest. Now both main trusses lie behind the start: pFindTrussOnRay takes the one
    // at 300 over the one at 2000, while pFindTrussAhead finds none.
    pMain->m_Pnt[0].y = pMain->m_Pnt[1].y = -2000;
    pBehind->m_Pnt[0].y = pBehind->m_Pnt[1].y = -300;
    EXPECT_EQ(pFindTrussOnRay(*m_doc.pGetTrussAr(), nMain, CGPoint(0, 0), 90.0), pBehind)
        << "the line of the ray counts both ways";
    EXPECT_EQ(pFindTrussAhead(nMain, CGPoint(0, 0), 90.0), nullptr);
}

TEST_F(MasterTrusses, HipChamferModeAndSideCodes)
{
    CRTruss* pDiagonal = pAdd(0, 2, CGPoint(0, 0), CGPoint(100, 100));
    CRTruss* pHip = pAdd(0, 1, CGPoint(0, 0), CGPoint(100, 0));
    m_doc.pGetCommon()->vSetInt(31, 1);
    EXPECT_EQ(nGetHipChamferMode(&m_doc, pDiagonal), 1);
    // At 1 the setting came back unchanged for the diagonal truss; at 3 the answer depends on the
    // truss, 2 for the diagonal one and 3 for the hip.
    m_doc.pGetCommon()->vSetInt(31, 3);
    EXPECT_EQ(nGetHipChamferMode(&m_doc, pDiagonal), 2);
    EXPECT_EQ(nGetHipChamferMode(&m_doc, pHip), 3);
    const CGLine line(CGPoint(0, 0), CGPoint(100, 0));
    // The line runs towards positive x, so y 10 is on its left. The two functions number the sides
    // in opposite ways: left is 2 for nSideCode and 0 for nSideCodeRight. Swapping one for the
    // other would turn a member round.
    EXPECT_EQ(nSideCode(line, CGPoint(50, 10)), 2);
    EXPECT_EQ(nSideCodeRight(line, CGPoint(50, 10)), 0);
    EXPECT_EQ(nSideCode(line, CGPoint(50, -10)), 0);

    // A generated bracing member faces the truss it braces towards.
    CRGeneratedTrusses generated(&m_doc);
    CRTruss* pLeft = pAdd(0, 0, CGPoint(0, 600), CGPoint(5000, 600));
    CRTruss* pRight = pAdd(0, 0, CGPoint(0, -600), CGPoint(5000, -600));
    const CGLine face(CGPoint(0, 0), CGPoint(5000, 0));
    // m_nRefLine follows the numbering of nSideCodeRight, 0 for the left. The trusses at y 600 and
    // -600 differ only in side, so the side alone sets the value.
    EXPECT_EQ(generated.pAddBracingMember(face, pHip, pLeft)->m_nRefLine, 0) << "the second truss to the left";
    EXPECT_EQ(generated.pAddBracingMember(face, pHip, pRight)->m_nRefLine, 2) << "the second truss to the right";
}

TEST_F(MasterTrusses, ValleysAtTheRoofLineAValleyStartsFrom)
{
    CRRoofSurfaceLine eave;
    eave.vSetPnts(CGPoint(0, 0), CGPoint(10000, 0));
    CRTruss* pValley = pAdd(0, 4, CGPoint(1000, 0), CGPoint(3000, 2000));
    // The end object and code tie the valley to the eave; the neighbour starting at y 50 has no
    // such link and is counted by its position alone.
    pValley->m_pEndObject[0] = &eave;
    pValley->m_nEndCode[0] = 100;
    pAdd(0, 4, CGPoint(5000, 50), CGPoint(7000, 2050));   // parallel, 50 from the eave
    pAdd(0, 4, CGPoint(5000, 500), CGPoint(7000, 2500));  // parallel, too far
    pAdd(0, 0, CGPoint(8000, 0), CGPoint(10000, 2000));   // parallel, no valley
    pAdd(0, 4, CGPoint(2000, 0), CGPoint(2000, 2000));    // a valley across
    CRTruss* pLoose = pAdd(0, 4, CGPoint(20000, 0), CGPoint(22000, 2000));
    struct Case
    {
        const char* pszName;
        CRTruss* pTruss;
        int nExpected;
    };
    // Index 3 is the fourth truss added, the parallel one of variant 0. It gives 0, while a valley
    // with no line to start from still counts itself and gives 1.
    const Case aCases[] = {
        {"itself and the parallel valley ending at the eave", pValley, 2},
        {"a valley on no line over no roof", pLoose, 1},
        {"no valley", m_doc.pGetTrussAr()->pGetTruss(3), 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(nCountTrussesAtRoofLine(c.pTruss, &m_doc), c.nExpected) << c.pszName;
    // The eave is a local object and the truss outlives it, so the link must be cleared before the
    // test body ends.
    pValley->m_pEndObject[0] = nullptr;
}

TEST_F(MasterTrusses, TheLongestHipCrossingATrussOnEachSide)
{
    CRTruss* pTruss = pAdd(0, 0, CGPoint(0, 0), CGPoint(10000, 0));
    // This hip and pLong cross at x 2500 and 1500, both on end 0's side of the middle at 5000.
    // Their lengths are about 2236 and 4123, so length decides.
    pAdd(0, 2, CGPoint(2000, -1000), CGPoint(3000, 1000));
    CRTruss* pLong = pAdd(0, 2, CGPoint(1000, -2000), CGPoint(2000, 2000));
    CRTruss* pRight = pAdd(5, 2, CGPoint(7000, -1000), CGPoint(8000, 1000));
    pAdd(0, 1, CGPoint(4000, -3000), CGPoint(4500, 3000)); // a hip, not diagonal
    // At about 6021 it is far longer than pRight and on the same side, so only its end link to
    // pTruss keeps it from winning.
    CRTruss* pLinked = pAdd(0, 2, CGPoint(6000, -3000), CGPoint(6500, 3000));
    pLinked->m_pEndObject[1] = pTruss;
    EXPECT_EQ(pFindLongestHipCrossing(&m_doc, pTruss, 0), pLong) << "end 0's side, seen from the middle";
    EXPECT_EQ(pFindLongestHipCrossing(&m_doc, pTruss, 1), pRight) << "end 1's side; a hip ending on the truss is left out";
    pLong->m_nMacroCode = 120;
    pTruss->m_nMacroCode = 130;
    EXPECT_NE(pFindLongestHipCrossing(&m_doc, pTruss, 0), pLong) << "kinds of 100 and more must agree";
    pLinked->m_pEndObject[1] = nullptr;
}

TEST_F(MasterTrusses, TheRoofSurfaceATrussLiesInAndTheOneBesideIt)
{
    // Two 30 degree slopes, eaves along y at x 0 and 6000, ridge at x 3000.
    const double z = 2400.0 + 3000.0 * std::tan(30.0 * M_PI / 180.0);
    auto pPlane = std::make_unique<CRRoofPlane>();
    CRRoofSurface* pWest = pAddTestSurface(m_doc, pPlane.get(), {{0, 3000, 2400}, {0, -3000, 2400}, {3000, -3000, z}, {3000, 3000, z}}, 30.0);
    CRRoofSurface* pEast = pAddTestSurface(m_doc, pPlane.get(), {{6000, -3000, 2400}, {6000, 3000, 2400}, {3000, 3000, z}, {3000, -3000, z}}, 30.0);
    m_doc.pGetRoofPlaneAr()->Add(pPlane.get());

    // Running along y at x 1000, this truss stays at one height on the west slope, whereas pAcross
    // climbs one slope and descends the other.
    CRTruss* pLevel = pAdd(0, 0, CGPoint(1000, -4000), CGPoint(1000, 4000));
    CRTruss* pAcross = pAdd(0, 0, CGPoint(-500, 0), CGPoint(6500, 0));
    CRTruss* pNearRidge = pAdd(0, 0, CGPoint(2950, -2000), CGPoint(2950, 2000));
    pNearRidge->m_dEndHeight[1] = z;
    EXPECT_EQ(pFindLevelSurface(&m_doc, pLevel), pWest) << "level along the west slope";
    EXPECT_EQ(pFindLevelSurface(&m_doc, pAcross), nullptr) << "no level crossing";
    pAcross->m_nMacroCode = 163;
    EXPECT_EQ(pFindLevelSurface(&m_doc, pAcross), pWest) << "a kind-163 member: the first sloping surface";

    EXPECT_EQ(pGetRoofSurfaceBeside(&m_doc, pLevel), pWest);
    // The angle is counted from the truss's own direction. pNearRidge runs towards positive y, so
    // -90 looks towards positive x, where the ridge is 50 away and the east slope falls beyond it;
    // 90 looks back down the west slope.
    EXPECT_EQ(pFindRoofSurfaceAhead(&m_doc, pNearRidge, -90.0), pEast) << "over the ridge, falling away";
    EXPECT_EQ(pFindRoofSurfaceAhead(&m_doc, pNearRidge, 90.0), pWest);
    EXPECT_EQ(pFindRoofSurfaceAhead(&m_doc, pLevel, -90.0), nullptr) << "the slope rises away from the truss";
    // pPlane owns the plane and deletes it when the test body ends, so the document's array has to
    // drop its pointer first.
    m_doc.pGetRoofPlaneAr()->RemoveAll();
}

TEST_F(MasterTrusses, TheRoofLineTwoSegmentsBothCross)
{
    const double z = 2400.0 + 3000.0 * std::tan(30.0 * M_PI / 180.0);
    auto pPlane = std::make_unique<CRRoofPlane>();
    pAddTestSurface(m_doc, pPlane.get(), {{0, 3000, 2400}, {0, -3000, 2400}, {3000, -3000, z}, {3000, 3000, z}}, 30.0);
    m_doc.pGetRoofPlaneAr()->Add(pPlane.get());
    // Two short segments across the west eave (x = 0).
    CRRoofSurfaceLine* pLine =
        pFindSurfaceLineCrossedBy(CGPoint(-100, 0), CGPoint(100, 0), CGPoint(-100, 1000), CGPoint(100, 1000));
    ASSERT_NE(pLine, nullptr);
    CGPoint p, q;
    pLine->vGetPnts(p, q);
    // Both ends at x 0 identify the line as the eave, since no other edge of the surface has both
    // ends there.
    EXPECT_NEAR(p.x, 0.0, 1e-6);
    EXPECT_NEAR(q.x, 0.0, 1e-6);
    // The first segment still crosses the eave, but the second lies inside the surface from x 1000
    // to 1200; a line crossed by one segment only is not enough.
    EXPECT_EQ(pFindSurfaceLineCrossedBy(CGPoint(-100, 0), CGPoint(100, 0), CGPoint(1000, 0), CGPoint(1200, 0)), nullptr)
        << "the second segment crosses no line";
    m_doc.pGetRoofPlaneAr()->RemoveAll();
}

// A loose-timber member that follows the main truss takes its depth from
// the truss beside it: a hip or hip mono before a main truss, the nearer of
// the two, and the master truss when another truss crosses the member.
TEST_F(MasterTrusses, LooseTimberTakesItsDepthFromTheTrussBesideIt)
{
    // The index matches the variant of the loose-timber members below. Value 1 takes the
    // neighbour's depth as it is, 2 takes the next size up, as 95 becoming 110 shows, and 0 leaves
    // the depth to the material settings.
    m_doc.pGetFormats()->vSetAlternative(0, 1);
    m_doc.pGetFormats()->vSetAlternative(1, 2);
    m_doc.pGetFormats()->vSetAlternative(4, 1);
    // Dimension 0 holds the top chord's depth and 2 the bottom chord's. Trusses are made without a
    // design by default, which shows that the search beside a member does not ask for one.
    auto pWithDepths = [this](short nVariant, double y, int nTop, int nBottom, bool bDesigned = false) {
        CRTruss* p = pAdd(0, nVariant, CGPoint(0, y), CGPoint(4000, y), bDesigned);
        p->m_Dimensions.vSetDim(0, nTop);
        p->m_Dimensions.vSetDim(2, nBottom);
        return p;
    };
    CRTruss* pRafter = pAdd(5, 0, CGPoint(0, 0), CGPoint(4000, 0));
    CRTruss* pCeiling = pAdd(5, 1, CGPoint(0, 10), CGPoint(4000, 10));
    CRTruss* pRidge = pAdd(5, 4, CGPoint(0, 20), CGPoint(4000, 20));
    pWithDepths(0, 300, 120, 95);

    struct Case
    {
        const char* pszName;
        CRTruss* pMember;
        short nCode;
        int nExpected;
    } mainOnly[] = {
        {"rafter follows the main truss's top chord", pRafter, 5, 120},
        {"ceiling one size above its bottom chord", pCeiling, 6, 110},
        {"a rafter asked for another id keeps the default", pRafter, 6, 77},
        {"other variants answer for any id", pRidge, 9, 120},
    };
    // 77 is the caller's own value and comes back wherever no rule applies, so it differs from all
    // the depths used here.
    for (const Case& c : mainOnly)
        EXPECT_EQ(nGetMasterDimValue(77, c.nCode, c.pMember, &m_doc), c.nExpected) << c.pszName;
    m_doc.pGetFormats()->vSetAlternative(0, 0);
    EXPECT_EQ(nGetMasterDimValue(77, 5, pRafter, &m_doc), 77) << "material settings";
    m_doc.pGetFormats()->vSetAlternative(0, 1);
    CRTruss* pPlain = pAdd(2, 0, CGPoint(0, 0), CGPoint(4000, 0));
    EXPECT_EQ(nGetMasterDimValue(77, 5, pPlain, &m_doc), 77) << "only loose timber";

    // At 900 the hip mono is three times as far as the main truss at 300, yet its 170 is taken:
    // kind comes before distance.
    pWithDepths(3, 900, 170, 140);
    EXPECT_EQ(nGetMasterDimValue(77, 5, pRafter, &m_doc), 170) << "a hip mono before the nearer main truss";
    // The hip at 600 is nearer than the hip mono at 900, so its 150 replaces 170; between these
    // two kinds distance does decide.
    pWithDepths(1, 600, 150, 130);
    EXPECT_EQ(nGetMasterDimValue(77, 5, pRafter, &m_doc), 150) << "of a hip and a hip mono the nearer";

    // A truss across the rafter: the master truss search decides, which
    // takes only main trusses with a design file.
    pAdd(0, 2, CGPoint(2000, -500), CGPoint(2000, 500), false);
    EXPECT_EQ(nGetMasterDimValue(77, 5, pRafter, &m_doc), 77) << "no designed main truss";
    // This is the first main truss with a design, so the crossed rafter takes its top chord depth
    // of 145; the main truss at y 300 is nearer but still has no design.
    pWithDepths(0, -400, 145, 90, true);
    EXPECT_EQ(nGetMasterDimValue(77, 5, pRafter, &m_doc), 145);
}
