// How a load area's corner values become loads along the trusses it covers.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "loads/RLoadArea.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/ui/AfxDC.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <initializer_list>

namespace
{
// The corners in order; every corner is active unless a list says which.
void vOutline(CRLoadArea& area, std::initializer_list<CGPoint> corners, std::initializer_list<bool> active = {})
{
    // Both arrays are emptied first, so one area can be given a new outline again and again, as
    // the row loop of the first test does. Corner i and flag i belong together, so the two arrays
    // must stay the same length.
    area.m_aPnts.RemoveAll();
    area.m_abActiveCorners.RemoveAll();
    for (const CGPoint& p : corners)
        area.m_aPnts.Add(p);
    auto it = active.begin();
    // The iterator is read only when a list was given. Such a list needs a flag for each corner,
    // since nothing here stops the iterator at its end.
    for (size_t i = 0; i < corners.size(); ++i)
        area.m_abActiveCorners.Add(active.size() == 0 ? true : *it++);
}

// Adds a load case whose values are in the order of the outline's corners, in N/m². The area keeps
// the pointer and the caller gets a reference to the same object, so a test can change a value
// later and have the area work with it.
CRLoadInfo& Case(CRLoadArea& area, int nNumber, std::initializer_list<double> values)
{
    auto* pCase = new CRLoadInfo("Case", nNumber, 0);
    for (double d : values)
        pCase->m_adValues.Add(d);
    area.m_aLoadCases.Add(pCase);
    return *pCase;
}

// Joins the design-file texts of the pieces with " | ". Without pieces the result is an empty
// string, which is how the tests below recognise a truss that gets no load.
CString strPieces(const CRLoadAreaDataAr& aLoads)
{
    CString str;
    CStringArray aLines;
    for (INT_PTR i = 0; i < aLoads.GetSize(); ++i)
        aLoads[i].vAppendText("A1", aLines);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        str += (i > 0 ? " | " : "") + aLines[i];
    return str;
}
} // namespace

TEST(LoadAreaLoad, TheLoadAtAPointFollowsTheActiveCorners)
{
    CRLoadArea area;
    const CGPoint square[] = {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(0, 3000)};
    // With 1000 at x = 0 and 3000 at x = 4000 the load rises 0.5 per mm: 1500 at x = 1000 and 4000
    // at x = 6000, whatever y is. The corner row's point is about 0.4 mm off the third corner and
    // still gets exactly its 300. The 99999 of the inactive corner must leave no trace in the
    // result.
    struct Row
    {
        const char* pszName;
        std::initializer_list<bool> active;
        std::initializer_list<double> values;
        CGPoint p;
        double dExpected;
    } rows[] = {
        {"one active corner loads everywhere", {true, false, false, false}, {2000, 0, 0, 0}, CGPoint(3000, 2500), 2000},
        {"two corners: linear along", {true, true, false, false}, {1000, 3000, 0, 0}, CGPoint(1000, 0), 1500},
        {"two corners: constant across", {true, true, false, false}, {1000, 3000, 0, 0}, CGPoint(1000, 2500), 1500},
        {"two corners: beyond extrapolates", {true, true, false, false}, {1000, 3000, 0, 0}, CGPoint(6000, 10), 4000},
        {"none active", {false, false, false, false}, {1000, 1000, 1000, 1000}, CGPoint(10, 10), 0},
        {"on a corner", {true, true, true, true}, {100, 200, 300, 400}, CGPoint(4000.3, 2999.8), 300},
        {"on an edge between active corners", {true, true, true, true}, {100, 200, 300, 400}, CGPoint(4000, 1500), 250},
        {"inside: a linear field is kept", {true, true, true, true}, {0, 4000, 4000, 0}, CGPoint(1234, 777), 1234},
        {"inside: a constant field is kept", {true, true, true, true}, {800, 800, 800, 800}, CGPoint(3000, 100), 800},
        {"three active, one inactive", {true, true, false, true}, {0, 4000, 99999, 0}, CGPoint(1000, 1000), 1000},
    };
    for (const Row& r : rows)
    {
        vOutline(area, {square[0], square[1], square[2], square[3]}, r.active);
        // The cases of the previous row go before the new one is added, so the area holds just the
        // case being checked. The reference from the last pass is not used after this.
        area.vDeleteLoadCases();
        const CRLoadInfo& c = Case(area, 1, r.values);
        EXPECT_NEAR(area.dGetLoadAt(r.p, c), r.dExpected, 1e-6) << r.pszName;
    }
}

TEST(LoadAreaLoad, CollinearCornersInterpolateInOrderAlongTheirLine)
{
    CRLoadArea area;
    // Corners 0, 2 and 4 lie on y = 0 out of order along it: x 2000, 0, 4000.
    vOutline(area, {CGPoint(2000, 0), CGPoint(3000, 2000), CGPoint(0, 0), CGPoint(2000, 3000), CGPoint(4000, 0)},
             {true, false, true, false, true});
    // Sorted by x the active corners read 100 at 0, 200 at 2000 and 600 at 4000. So x = 1000 gives
    // 150 and x = 3000 gives 400. Outside, the nearest segment is continued: 100 - 50 = 50 at x =
    // -1000, and 600 + 200 = 800 at x = 5000.
    const CRLoadInfo& c = Case(area, 1, {200, 0, 100, 0, 600});
    EXPECT_TRUE(bAllCollinear([] {
        CGPointArray a;
        a.Add(CGPoint(2000, 0));
        a.Add(CGPoint(0, 0));
        a.Add(CGPoint(4000, 0));
        return a;
    }()));
    EXPECT_NEAR(area.dGetLoadAt(CGPoint(1000, 500), c), 150, 1e-6);
    EXPECT_NEAR(area.dGetLoadAt(CGPoint(3000, 500), c), 400, 1e-6);
    EXPECT_NEAR(area.dGetLoadAt(CGPoint(-1000, 0), c), 50, 1e-6);
    EXPECT_NEAR(area.dGetLoadAt(CGPoint(5000, 0), c), 800, 1e-6);
    CGPointArray aTwo;
    aTwo.Add(CGPoint(0, 0));
    aTwo.Add(CGPoint(1, 1));
    // Two points are not reported as collinear; it takes at least three. The third point lies in
    // the opposite direction from the first and still counts, while (5, 5.01) is off the 45 degree
    // line by about 0.06 degrees and breaks it.
    EXPECT_FALSE(bAllCollinear(aTwo));
    aTwo.Add(CGPoint(-5, -5));
    EXPECT_TRUE(bAllCollinear(aTwo));
    aTwo.Add(CGPoint(5, 5.01));
    EXPECT_FALSE(bAllCollinear(aTwo));
    // A point on the first counts as lying at direction 0.
    CGPointArray aOnFirst;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1, 1), CGPoint(0, 0.00001)})
        aOnFirst.Add(p);
    // The last point practically coincides with the first and so has direction 0, which disagrees
    // with the 45 degrees of (1, 1). Once that point is moved to (-7, 0), it lies along direction
    // 0 too and the three agree.
    EXPECT_FALSE(bAllCollinear(aOnFirst));
    aOnFirst[1] = CGPoint(-7, 0);
    EXPECT_TRUE(bAllCollinear(aOnFirst));
}

TEST(LoadAreaLoad, TotalsAndIntegralsCountActiveCasesOnly)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(0, 3000)}, {true, false, false, false});
    Case(area, 1, {2000, 0, 0, 0});
    Case(area, 2, {0.05, 0, 0, 0});
    const CRLoadInfo& c3 = Case(area, 3, {500, 0, 0, 0});
    // The three cases add up to 2500.05 at this point. The expected 2500 shows that the case of
    // 0.05 is left out of the total altogether.
    EXPECT_NEAR(area.dGetTotalLoadAt(CGPoint(10, 10)), 2500, 1e-9);
    // The integral runs in metres although the points are in millimetres: 500 N/m² across 0.6 m is
    // 300 N/m.
    EXPECT_NEAR(area.dIntegrateLoad(CGPoint(0, 0), CGPoint(0, 600), c3), 300, 1e-9);
}

class LoadAreaTrussTest : public LoadsPageTest
{
protected:
    // Puts a single-ply truss, 45 wide, straight into the document's truss array. The order of the
    // calls decides the truss's index there, which the test of the stored exclusions relies on.
    // Family 0 and variant 0 make a type that an area can load.
    CRTruss* pTruss(const CGPoint& a, const CGPoint& b, short nFamily = 0, short nVariant = 0)
    {
        auto* p = new CRTruss;
        p->m_Pnt[0] = a;
        p->m_Pnt[1] = b;
        p->m_dWidth = 45;
        p->m_nPlies = 1;
        p->m_nRefLine = 1;
        p->m_bPlanOutlineValid = 0;
        p->m_Type.m_nFamily = nFamily;
        p->m_Type.m_nVariant = nVariant;
        m_doc->pGetTrussAr()->Add(p);
        return p;
    }
    // Call vUpdate on the area first, because the pieces depend on the trusses it has found. The
    // index is passed through into the text as its last number, before the mark; it does not
    // select anything.
    CString strLoads(CRLoadArea& area, CRTruss* p, int nIndex = 0)
    {
        CRLoadAreaDataAr aLoads;
        area.vGetTrussLoads(nIndex, p, aLoads);
        return strPieces(aLoads);
    }
};

TEST_F(LoadAreaTrussTest, ParallelTrussesShareTheAreaHalfwayBetweenThem)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 1800), CGPoint(0, 1800)}, {true, false, false, false});
    Case(area, 3, {2000, 0, 0, 0});
    CRTruss* pLow = pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    CRTruss* pMid = pTruss(CGPoint(0, 900), CGPoint(4000, 900));
    CRTruss* pHigh = pTruss(CGPoint(0, 1500), CGPoint(4000, 1500));
    area.vUpdate();
    ASSERT_EQ(area.m_mapCovered.GetCount(), 3);
    // The text gives start and end station, case, start and end load, level, area index and mark.
    // The middle truss carries from y = 600 to y = 1200, halfway to each neighbour, so 2000 N/m²
    // over 0.6 m is 1200 N/m. The outer trusses reach from their halfway line to the area's edge,
    // also 0.6 m.
    EXPECT_EQ(strLoads(area, pMid), CString("0.0,4000.0,3,1200.0,1200.0,1,0,A1"));
    EXPECT_EQ(strLoads(area, pLow, 2), CString("0.0,4000.0,3,1200.0,1200.0,1,2,A1"));
    EXPECT_EQ(strLoads(area, pHigh), CString("0.0,4000.0,3,1200.0,1200.0,1,0,A1"));

    CGPointArray aPlus, aMinus;
    area.vGetTributaryLines(pMid, aPlus, aMinus);
    // Samples lie 100 mm apart, so 4000 mm has 40 steps and 41 points, and point 7 is at x = 700.
    ASSERT_EQ(aPlus.GetSize(), 41);
    EXPECT_NEAR(aPlus[7].y, 1200, 1e-6);
    EXPECT_NEAR(aMinus[7].y, 600, 1e-6);
    EXPECT_NEAR(aPlus[7].x, 700, 1e-6);

    // Left out, the middle truss's strip goes to its neighbours.
    area.vExcludeTruss(pMid);
    EXPECT_EQ(strLoads(area, pMid), CString(""));
    // The lower and upper trusses now meet halfway between y = 300 and y = 1500, at y = 900. The
    // lower strip is 0.9 m wide and carries 1800 N/m. The exclusion takes effect without another
    // vUpdate.
    EXPECT_EQ(strLoads(area, pLow), CString("0.0,4000.0,3,1800.0,1800.0,1,0,A1"));
}

TEST_F(LoadAreaTrussTest, LoadBeyondTheEndsRestsOnTheEndsAsPointLoads)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(-500, 0), CGPoint(4500, 0), CGPoint(4500, 600), CGPoint(-500, 600)}, {true, false, false, false});
    Case(area, 1, {2000, 0, 0, 0});
    CRTruss* p = pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    area.vUpdate();
    // The strip is 0.6 m wide, hence 1200 N/m on the truss. Each 500 mm overhang holds 0.5 m times
    // 1200 N/m, or 600 N, and becomes a piece whose two stations are equal and whose values are
    // newtons, not N/m.
    EXPECT_EQ(strLoads(area, p),
              CString("0.0,4000.0,1,1200.0,1200.0,1,0,A1 | 0.0,0.0,1,600.0,600.0,1,0,A1 | 4000.0,4000.0,1,600.0,600.0,1,0,A1"));
}

TEST_F(LoadAreaTrussTest, OnlyLoadsThatCountMakePieces)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)}, {true, true, false, false});
    Case(area, 1, {0.09, 0.05, 0, 0});
    // 0.8 N/m² over 0.6 m gives 0.48 N/m: below half a newton per metre.
    Case(area, 2, {0.8, 0.8, 0, 0});
    // Rising along the truss: the pieces of the sample lines lie on one
    // straight load line and join; the rest of the area beyond the truss's
    // end rests on that end.
    Case(area, 4, {0, 4000, 0, 0});
    CRTruss* p = pTruss(CGPoint(0, 300), CGPoint(1000, 300));
    area.vUpdate();
    // Steps of 500 mm cut the 1000 mm truss into two pieces, which come out as one. The field
    // grows by 1 N/m² per mm, so the truss's end has 1000 N/m² over 0.6 m, or 600 N/m. From there
    // to x = 4000 the mean is 2500 N/m² over 3 m by 0.6 m, which gives the 4500 N.
    area.m_dResolution = 500;
    EXPECT_EQ(strLoads(area, p), CString("0.0,1000.0,4,0.0,600.0,1,0,A1 | 1000.0,1000.0,4,4500.0,4500.0,1,0,A1"));
}

TEST_F(LoadAreaTrussTest, TheUpdateFindsTheTrussesThatCanCarryTheArea)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(0, 3000)});
    CRTruss* pInside = pTruss(CGPoint(500, 1000), CGPoint(3500, 1000));
    // This truss reaches only 0.8 mm into the area, too little to be covered. The one along the
    // edge at y = 0 is covered over its full length.
    CRTruss* pTouching = pTruss(CGPoint(3999.2, 2000), CGPoint(6000, 2000));
    CRTruss* pOutside = pTruss(CGPoint(5000, 0), CGPoint(5000, 3000));
    CRTruss* pAlongEdge = pTruss(CGPoint(1000, 0), CGPoint(2000, 0));
    // These trusses all get the same place inside the area, so only family and variant can decide.
    // Family 7 shows that the variant matters: 0 is refused and 1 is accepted.
    struct Kind
    {
        short nFamily, nVariant;
        bool bCovered;
    } kinds[] = {{1, 0, false}, {3, 0, false}, {4, 0, false}, {6, 0, false}, {9, 0, false},
                 {7, 0, false}, {7, 1, true},  {5, 3, true},  {2, 0, true}};
    std::vector<CRTruss*> aKinds;
    for (const Kind& k : kinds)
        aKinds.push_back(pTruss(CGPoint(500, 2000), CGPoint(3500, 2000), k.nFamily, k.nVariant));
    // Indexes count the trusses in the order they were added: 0 is the inside one, 2 the outside
    // one, and 999 lies beyond the list. The update turns them into truss pointers, keeps only the
    // first and empties the pending list.
    area.m_anPendingExcluded.Add(0);
    area.m_anPendingExcluded.Add(2);
    area.m_anPendingExcluded.Add(999);
    area.vUpdate();
    EXPECT_TRUE(area.m_mapCovered.bContains(pInside));
    EXPECT_FALSE(area.m_mapCovered.bContains(pTouching));
    EXPECT_FALSE(area.m_mapCovered.bContains(pOutside));
    EXPECT_TRUE(area.m_mapCovered.bContains(pAlongEdge));
    for (size_t i = 0; i < aKinds.size(); ++i)
        EXPECT_EQ(area.m_mapCovered.bContains(aKinds[i]), kinds[i].bCovered) << kinds[i].nFamily << "," << kinds[i].nVariant;
    // The stored index of a truss the area no longer covers is dropped.
    ASSERT_EQ(area.m_aExcluded.GetSize(), 1);
    EXPECT_EQ(area.m_aExcluded.pGetTruss(0), pInside);
    EXPECT_EQ(area.m_anPendingExcluded.GetSize(), 0);
    EXPECT_TRUE(area.bHasIncludedTrusses());
    EXPECT_TRUE(area.bHasExcludedTrusses());
    CRTrussAr aIncluded, aCovered;
    area.vGetIncludedTrusses(aIncluded);
    area.vGetCoveredTrusses(aCovered);
    // The covered trusses include the excluded one, the included trusses do not; hence the
    // difference of one.
    EXPECT_EQ(aCovered.GetSize(), aIncluded.GetSize() + 1);
    EXPECT_EQ(aCovered.pGetTruss(0), pInside);
    area.vIncludeAllTrusses();
    EXPECT_FALSE(area.bHasExcludedTrusses());
    // A truss the area does not cover gets nothing from it.
    Case(area, 1, {1000, 1000, 1000, 1000});
    EXPECT_EQ(strLoads(area, pOutside), CString(""));
}

TEST(LoadAreaData, PiecesCompareWithinFiveNewtonsAndMillimetres)
{
    CRLoadAreaData a;
    a.m_dStartStation = 0;
    a.m_dEndStation = 1200;
    a.m_dStartLoad = a.m_dEndLoad = 250;
    a.m_nLevel = 1;
    a.m_nCase = 3;
    a.m_nSource = 0;
    CStringArray aLines;
    a.vAppendText("A1", aLines);
    EXPECT_EQ(aLines[0], CString("0.0,1200.0,3,250.0,250.0,1,0,A1"));
    CRLoadAreaData b = a;
    b.m_dEndStation = 1204.9;
    b.m_dStartLoad = 245.1;
    // Both changes are 4.9, just under the limit of 5. The end load's 5.5 then exceeds it. A
    // different case number makes the pieces differ with no tolerance, and the lower number sorts
    // first.
    EXPECT_FALSE(a.bDiffers(b));
    b.m_dEndLoad = 255.5;
    EXPECT_TRUE(a.bDiffers(b));
    b = a;
    b.m_nCase = 4;
    EXPECT_TRUE(a.bDiffers(b));
    EXPECT_TRUE(a.bIsBelow(b));
    EXPECT_FALSE(b.bIsBelow(a));
    EXPECT_NEAR(a.dGetLoadAt(600), 250, 1e-9);
    EXPECT_FALSE(a.bIsPointLoad());
}

TEST_F(LoadAreaTrussTest, TrussesAtAnAngleShareTheAreaWithoutLosingLoad)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 1800), CGPoint(0, 1800)}, {true, false, false, false});
    Case(area, 1, {2000, 0, 0, 0});
    CRTruss* pLow = pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    CRTruss* pSlanted = pTruss(CGPoint(0, 1500), CGPoint(4000, 900));
    area.vUpdate();
    double dTotal = 0.0;
    for (CRTruss* p : {pLow, pSlanted})
    {
        CRLoadAreaDataAr aLoads;
        area.vGetTrussLoads(0, p, aLoads);
        ASSERT_GT(aLoads.GetSize(), 0);
        for (INT_PTR i = 0; i < aLoads.GetSize(); ++i)
        {
            const CRLoadAreaData& d = aLoads[i];
            // A point load counts as it stands, in newtons. A line piece counts its length in
            // metres times the mean of its end loads, so 0 to 4000 at 1200 N/m would add 4800 N.
            dTotal += d.bIsPointLoad() ? d.m_dStartLoad
                                       : (d.m_dEndStation - d.m_dStartStation) / 1000.0 * (d.m_dStartLoad + d.m_dEndLoad) / 2.0;
        }
    }
    // 4 m by 1.8 m at 2000 N/m².
    EXPECT_NEAR(dTotal, 14400.0, 14400.0 * 0.03);
}

TEST_F(LoadAreaTrussTest, TheDesignFileListsThePiecesOfEveryAreaWithItsMark)
{
    auto* pFirst = new CRLoadArea;
    pFirst->m_strMark = "A1";
    vOutline(*pFirst, {CGPoint(0, 0), CGPoint(2000, 0), CGPoint(2000, 600), CGPoint(0, 600)}, {true, false, false, false});
    Case(*pFirst, 1, {1000, 0, 0, 0});
    auto* pSecond = new CRLoadArea;
    pSecond->m_strMark = "A2";
    pSecond->m_nLevel = 0;
    vOutline(*pSecond, {CGPoint(2000, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(2000, 600)}, {true, false, false, false});
    Case(*pSecond, 2, {500, 0, 0, 0});
    m_doc->pGetLoadAreaAr2()->Add(pFirst);
    m_doc->pGetLoadAreaAr2()->Add(pSecond);
    CRTruss* p = pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    m_doc->vUpdateLoadAreas();
    CStringArray aLines;
    vCollectAreaLoadLines(m_doc.get(), p, aLines);
    ASSERT_EQ(aLines.GetSize(), 2);
    EXPECT_EQ(aLines[0], CString("0.0,2000.0,1,600.0,600.0,1,0,A1"));
    // The index before the mark is the area's place in the document's array, 1 for the second
    // area, and the 0 in front of it is that area's level. The areas meet at x = 2000, so neither
    // piece runs into the other: 500 N/m² over 0.6 m gives 300 N/m from there on.
    EXPECT_EQ(aLines[1], CString("2000.0,4000.0,2,300.0,300.0,0,1,A2"));
}

TEST_F(LoadAreaTrussTest, ATrussKeepsItsPiecesAndAChangeSendsItsMarkBackToDesign)
{
    auto* pArea = new CRLoadArea;
    pArea->m_strMark = "A1";
    vOutline(*pArea, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)}, {true, false, false, false});
    CRLoadInfo& c = Case(*pArea, 1, {1000, 0, 0, 0});
    m_doc->pGetLoadAreaAr2()->Add(pArea);
    CRTruss* p = pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    // The twin lies outside the area and carries nothing of it. Only the shared mark links it to
    // the first truss, so its design state shows that a change reaches every truss of the mark.
    CRTruss* pTwin = pTruss(CGPoint(0, 5000), CGPoint(4000, 5000));
    p->m_strMark = pTwin->m_strMark = "T1";
    p->m_nDesignState = pTwin->m_nDesignState = 2;
    m_doc->vUpdateLoadAreas();
    CRTrussAuxData* pAux = p->pGetAuxData();
    // The first pieces after the project was read are taken as they are.
    pAux->vRefreshLoadAreaPieces(m_doc.get(), p);
    ASSERT_EQ(pAux->m_aLoadAreaPieces.GetSize(), 1);
    EXPECT_EQ(p->m_nDesignState, 2);
    // Within 5 N/m nothing changed.
    c.m_adValues[0] = 1008;
    pAux->vRefreshLoadAreaPieces(m_doc.get(), p);
    EXPECT_EQ(p->m_nDesignState, 2);
    c.m_adValues[0] = 1100;
    pAux->vRefreshLoadAreaPieces(m_doc.get(), p);
    EXPECT_NEAR(pAux->m_aLoadAreaPieces[0].m_dStartLoad, 660, 1e-6);
    EXPECT_LT(p->m_nDesignState, 2);
    EXPECT_LT(pTwin->m_nDesignState, 2);
}

TEST_F(LoadAreaTrussTest, TransferEntriesBetweenTwoTrusses)
{
    CRTruss* pSource = pTruss(CGPoint(0, 0), CGPoint(4000, 0));
    CRTruss* pCarrier = pTruss(CGPoint(2000, -1000), CGPoint(2000, 1000));
    CRTransferData manual;
    manual.m_nIndex = 1;
    manual.m_pObject = pCarrier;
    pSource->pGetAuxData()->m_aManual.Add(manual);
    CRTransferData incoming;
    incoming.m_nIndex = 0;
    incoming.m_pObject = pSource;
    incoming.m_Pnt = CGPoint(2000, 0);
    pCarrier->pGetAuxData()->m_aIncoming.Add(incoming);
    CRTransferData entry;
    // On the source itself the manual entries are searched, and only index 1 exists there. On the
    // carrier the incoming entries are searched by source truss and index, so there index 0 is
    // found and 1 is not.
    EXPECT_TRUE(pSource->bGetTransferEntry(pSource, 1, entry));
    EXPECT_EQ(entry.m_pObject, pCarrier);
    EXPECT_FALSE(pSource->bGetTransferEntry(pSource, 0, entry));
    EXPECT_TRUE(pCarrier->bGetTransferEntry(pSource, 0, entry));
    EXPECT_EQ(entry.m_Pnt.x, 2000);
    EXPECT_FALSE(pCarrier->bGetTransferEntry(pSource, 1, entry));
    // The two are the manual entry on the source and the incoming entry on the carrier. The count
    // has a direction: with the trusses exchanged it is 0, as it is when there is no second truss.
    EXPECT_EQ(nCountTransfersBetween(pSource, pCarrier), 2);
    EXPECT_EQ(nCountTransfersBetween(pCarrier, pSource), 0);
    EXPECT_EQ(nCountTransfersBetween(pSource, nullptr), 0);

    CRTruss* pReversed = pTruss(CGPoint(4000.4, 0), CGPoint(0, 0.3));
    // The ends are compared regardless of the direction the truss runs in. They are off by 0.4 and
    // 0.3, which passes at a tolerance of 0.5 and fails at 0.2.
    EXPECT_TRUE(CRTruss::bSameExtent(pSource, pReversed, 0.5));
    EXPECT_FALSE(CRTruss::bSameExtent(pSource, pReversed, 0.2));
    // The ends' levels are what the member stands at, not its plan points.
    pReversed->m_Pnt[1].z = 11;
    EXPECT_TRUE(CRTruss::bSameExtent(pSource, pReversed, 0.5));
    pReversed->m_dEndHeight[1] = 11;
    EXPECT_FALSE(CRTruss::bSameExtent(pSource, pReversed, 0.5));
}

namespace
{
// Counts the lines that reach the device.
class CLineCountingDC : public CRDC
{
public:
    // The counter belongs to the caller and is held by reference, so it must outlive this object.
    CLineCountingDC(CDC* pDC, int& nLines) : CRDC(pDC), m_nLines(nLines) {}
    int LineTo(int x, int y) override
    {
        ++m_nLines;
        return CRDC::LineTo(x, y);
    }

private:
    int& m_nLines;
};
} // namespace

TEST_F(LoadAreaTrussTest, TheStripATrussCarriesIsOutlinedOnItUnlessItIsLeftOut)
{
    CRLoadArea area;
    vOutline(area, {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 1800), CGPoint(0, 1800)}, {true, false, false, false});
    Case(area, 3, {2000, 0, 0, 0});
    pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    CRTruss* pMid = pTruss(CGPoint(0, 900), CGPoint(4000, 900));
    CRTruss* pOutside = pTruss(CGPoint(0, 5000), CGPoint(4000, 5000));
    area.vUpdate();
    CKapView view;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    const auto nStripLines = [&](CRTruss* p) {
        // The counter is declared before the context so that it is destroyed after it, as the
        // device inside the context refers to it.
        int nLines = 0;
        CRDrawContext context(new CLineCountingDC(&mem, nLines), &view, CRDrawContext::OUTPUT_SCREEN);
        // The clip rectangle extends far beyond the area on all sides, so no line of the outline
        // is lost to clipping and the count is exact.
        context.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        area.vDrawTrussStrip(&mem, &context, 1, p);
        return nLines;
    };
    CGPointArray aPlus, aMinus;
    area.vGetTributaryLines(pMid, aPlus, aMinus);
    // With 41 points on each side the closed outline has 82 corners and therefore 82 lines.
    EXPECT_EQ(nStripLines(pMid), 2 * aPlus.GetSize()) << "out along one side, back along the other, closed";
    EXPECT_EQ(nStripLines(pOutside), 0) << "a truss the area does not cover";
    area.vExcludeTruss(pMid);
    EXPECT_EQ(nStripLines(pMid), 0) << "a truss left out";
}

TEST_F(LoadAreaTrussTest, TrussesUnderEqualAreaLoadsShareADesignAndUnequalOnesDoNot)
{
    // Pointers to the two cases are kept so that one area's load can be changed after the document
    // has taken the areas.
    CRLoadInfo* aCases[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        auto* pArea = new CRLoadArea;
        pArea->m_strMark = i == 0 ? "A1" : "A2";
        const double y = i * 5000.0;
        vOutline(*pArea, {CGPoint(0, y), CGPoint(4000, y), CGPoint(4000, y + 600), CGPoint(0, y + 600)},
                 {true, false, false, false});
        aCases[i] = &Case(*pArea, 1, {1000, 0, 0, 0});
        m_doc->pGetLoadAreaAr2()->Add(pArea);
    }
    CRTruss* p = pTruss(CGPoint(0, 300), CGPoint(4000, 300));
    CRTruss* pTwin = pTruss(CGPoint(0, 5300), CGPoint(4000, 5300));
    p->m_bDesignCaseAuto = pTwin->m_bDesignCaseAuto = 1;
    m_doc->vUpdateLoadAreas();
    // The areas differ in mark and in place in the array, yet the trusses count as equally loaded:
    // the comparison goes by the loads themselves, 600 N/m on both.
    EXPECT_FALSE(p->bLoadAreasDiffer(m_doc.get(), *pTwin));
    EXPECT_TRUE(p->bSameDesignAs(m_doc.get(), *pTwin));
    aCases[1]->m_adValues[0] = 1100;
    m_doc->vUpdateLoadAreas();
    // The twin now carries 660 N/m against 600, more than the 5 N/m that passes as equal. The
    // hoist comparison below stays false, so the area loads alone separate the designs.
    EXPECT_TRUE(p->bLoadAreasDiffer(m_doc.get(), *pTwin));
    EXPECT_FALSE(p->bSameDesignAs(m_doc.get(), *pTwin)) << "the twin carries more of its area";
    EXPECT_FALSE(p->bHoistLoadsDiffer(m_doc.get(), *pTwin)) << "no hoist loads on either";
}
