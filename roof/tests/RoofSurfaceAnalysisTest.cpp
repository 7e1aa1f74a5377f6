// Roof surfaces against each other: shared and outer edges, lines met at a
// point or by a ray, and the true and uncovered sloped areas.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "drawing/RPolygon.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RCommLine.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "views/tests/PlanViewTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kvroofanalysistest
{

// A surface outside any plane with its base along the first outline edge and
// one edge line per outline edge.
CRRoofSurface* pMakeSurface(CKapDoc& doc, std::vector<std::unique_ptr<CRRoofSurface>>& aOwned, double dPitch,
                            double h1, double h2, const std::vector<CGPoint>& aOutline)
{
    // The surface belongs to aOwned and the caller gets a plain pointer. That pointer stays good
    // when the vector grows, because only the unique_ptr moves, not the surface.
    aOwned.emplace_back(new CRRoofSurface(nullptr, &doc));
    CRRoofSurface* p = aOwned.back().get();
    p->m_dPlaneAngle = dPitch;
    p->m_dHeightBase1 = h1;
    p->m_dHeightBase2 = h2;
    p->m_Base1Pnt = aOutline[0];
    p->m_Base2Pnt = aOutline[1];
    p->m_nBase1 = 1;
    p->m_nBase2 = 2;
    for (const CGPoint& pt : aOutline)
    {
        // The corner is copied because GetSurfacePnt sets its height on the sloped surface. It
        // needs the pitch, both base heights and both base points, so these are filled in before
        // the loop.
        CGPoint q = pt;
        p->GetSurfacePnt(q);
        p->pGetPolygon().Add(q);
    }
    // The edge lines come from the polygon, so this has to follow the last corner.
    p->vSyncLinesToPolygon();
    return p;
}

std::vector<CGPoint> aRect(double x0, double y0, double w, double h)
{
    // The corners run counter-clockwise from the lower left. pMakeSurface therefore puts the base
    // on the edge at y0, and a pitched surface rises towards larger y.
    return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
}

struct AnalysisFixture : public ::testing::Test
{
    CKapDoc doc;
    // Declared after doc, so the surfaces are destroyed first, while the document they were given
    // still exists.
    std::vector<std::unique_ptr<CRRoofSurface>> aOwned;

    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    CRRoofSurface* pSurface(double dPitch, double h1, double h2, const std::vector<CGPoint>& aOutline)
    {
        return pMakeSurface(doc, aOwned, dPitch, h1, h2, aOutline);
    }
};

TEST_F(AnalysisFixture, AHipSharedByTwoSurfacesIsOneCommonLineWhicheverSurfaceLooksFirst)
{
    CRRoofSurface* pFront = pSurface(30, 0, 0, {{0, 0}, {10000, 0}, {5000, 5000}});
    // Both bases are 5000 away in plan from the shared top point, so at 30 degrees both surfaces
    // reach it at about 2887 and the hip from (10000, 0) coincides in height as well.
    CRRoofSurface* pSide = pSurface(30, 0, 0, {{10000, 0}, {10000, 10000}, {5000, 5000}});
    CObArray aSurfaces;
    aSurfaces.Add(pFront);
    aSurfaces.Add(pSide);
    for (int nOrder = 0; nOrder < 2; ++nOrder)
    {
        CRCommLineAr aLines;
        CRRoofSurface* pFirst = nOrder == 0 ? pFront : pSide;
        CRRoofSurface* pSecond = nOrder == 0 ? pSide : pFront;
        pFirst->vFindCommonLines(aSurfaces, aLines);
        // The second search adds to the same list and must recognise the hip the first one
        // entered, otherwise the list would hold it twice.
        pSecond->vFindCommonLines(aSurfaces, aLines);
        ASSERT_EQ(aLines.GetSize(), 1) << nOrder;
        EXPECT_EQ(aLines.pGetLine(0)->m_pSurface1, pFirst);
        EXPECT_EQ(aLines.pGetLine(0)->m_pSurface2, pSecond);
        // The array does not free its lines, so the test deletes them, here and for the outer
        // lines below.
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            delete aLines.GetAt(i);
    }
    CRCommLineAr aOuter;
    pFront->vFindOuterLines(aSurfaces, aOuter);
    // Of the triangle's three edges one is the shared hip, which leaves two. An outer line has no
    // second surface and names its own surface on both sides.
    ASSERT_EQ(aOuter.GetSize(), 2);
    EXPECT_EQ(aOuter.pGetLine(0)->m_pSurface1, pFront);
    EXPECT_EQ(aOuter.pGetLine(0)->m_pSurface2, pFront);
    for (INT_PTR i = 0; i < aOuter.GetSize(); ++i)
        delete aOuter.GetAt(i);
    EXPECT_TRUE(pFront->bSharesEdgeWith(pSide));
    EXPECT_FALSE(pFront->bSharesEdgeWith(pFront));
    EXPECT_FALSE(pFront->bSharesEdgeWith(nullptr));
}

TEST_F(AnalysisFixture, TheTrueAreaFollowsThePitchAndASlopingBase)
{
    CRRoofSurface* pPitched = pSurface(30, 2500, 2500, aRect(0, 0, 10000, 6000));
    CRRoofSurface* pSloped = pSurface(0, 0, 1000, aRect(0, 0, 10000, 6000));
    double dTotal = 0.0;
    pPitched->vAddArea(dTotal);
    // The plan area of 10000 by 6000 is divided by the cosine of the pitch: 6.0e7 / 0.866 is about
    // 6.93e7. The equal base heights of 2500 do not affect it.
    EXPECT_NEAR(dTotal, 6.0e7 / std::cos(M_PI / 6.0), 1.0);
    dTotal = 0.0;
    pSloped->vAddArea(dTotal);
    // With no pitch, only the base slopes, rising 1000 over 10000. Its true length is about
    // 10049.9, which times 6000 gives about 6.03e7.
    EXPECT_NEAR(dTotal, 6000.0 * std::hypot(10000.0, 1000.0), 1.0);
    pSloped->vSetVirtual(true);
    dTotal = 0.0;
    pSloped->vAddArea(dTotal);
    EXPECT_EQ(dTotal, 0.0);
}

TEST_F(AnalysisFixture, TheUncoveredAreaLeavesOutWhatAHigherSurfaceCoversAndNeverGoesNegative)
{
    CRRoofSurface* pLow = pSurface(0, 1000, 1000, aRect(0, 0, 4000, 4000));
    CRRoofSurface* pHalf = pSurface(0, 3000, 3000, aRect(2000, -1000, 6000, 6000));
    CObArray aSurfaces;
    aSurfaces.Add(pLow);
    aSurfaces.Add(pHalf);
    // The higher surface covers the lower one from x 2000 to 4000 over its full depth: 1.6e7 less
    // 2000 * 4000 leaves 8.0e6. The surface's own entry in the list takes nothing off.
    EXPECT_NEAR(pLow->dGetUncoveredArea(aSurfaces), 8.0e6, 1.0);
    EXPECT_NEAR(pHalf->dGetUncoveredArea(aSurfaces), 3.6e7, 1.0);
    CRRoofSurface* pAll = pSurface(0, 5000, 5000, aRect(-1000, -1000, 6000, 6000));
    aSurfaces.Add(pAll);
    // pHalf covers 8.0e6 and pAll the whole 1.6e7. Taking both off separately would give -8.0e6,
    // but the result has to be exactly zero.
    EXPECT_EQ(pLow->dGetUncoveredArea(aSurfaces), 0.0);
    pAll->vSetVirtual(true);
    // A virtual surface covers nothing, so the earlier figure returns, and it has no uncovered
    // area of its own either.
    EXPECT_NEAR(pLow->dGetUncoveredArea(aSurfaces), 8.0e6, 1.0);
    EXPECT_EQ(pAll->dGetUncoveredArea(aSurfaces), 0.0);
}

TEST_F(AnalysisFixture, LinesAreFoundAtAPointAcrossTheDirectionAndAlongARay)
{
    CRRoofSurface* p = pSurface(30, 0, 0, aRect(0, 0, 10000, 10000));
    int nCode = 0;
    // Two edges meet at this corner. The left one lies 60 degrees off the direction and the base
    // only 30, so the left one, which runs from (0, 10000) to the corner, is chosen.
    CRRoofSurfaceLine* pLine = p->pFindLineAtPnt(CGPoint(0, 0), 30.0, nCode);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(nCode, 2);
    EXPECT_TRUE(pLine->m_Pnt1.bNear2D(CGPoint(0, 10000)));
    // A point 0.1 off the base still counts as on it, and the base is found even though the
    // direction runs along it.
    pLine = p->pFindLineAtPnt(CGPoint(5000, 0.1), 0.0, nCode);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(nCode, 4);
    EXPECT_EQ(p->pFindLineAtPnt(CGPoint(5000, 5000), 0.0, nCode), nullptr);
    EXPECT_EQ(nCode, -1);
    double dDist = 0.0;
    // Direction 0 points along positive x, so from the centre the ray meets the edge at x 10000
    // after 5000.
    pLine = p->pFindLineOnRay(CGPoint(5000, 5000), 0.0, dDist);
    ASSERT_NE(pLine, nullptr);
    EXPECT_NEAR(dDist, 5000.0, 1e-6);
    EXPECT_TRUE(pLine->m_Pnt1.bNear2D(CGPoint(10000, 0)));
    // The whole square lies behind this start point, and edges behind the ray do not count. The
    // distance is then -1.
    EXPECT_EQ(p->pFindLineOnRay(CGPoint(20000, 5000), 0.0, dDist), nullptr);
    EXPECT_EQ(dDist, -1.0);
    CGPoint ptTop;
    // The segment crosses the outline at y 0 and y 10000. The surface rises away from its base, so
    // the far crossing is the higher.
    ASSERT_TRUE(p->bGetHighestCross(CGPoint(5000, -100), CGPoint(5000, 10100), ptTop));
    EXPECT_NEAR(ptTop.y, 10000.0, 1e-6);
}

// The plan window needs an application.
struct CAnalysisTestApp
{
    CWinApp app{"RoofSurfaceAnalysisTest"};
};

// The application is the first base, so it is constructed before the plan view fixture and
// destroyed after it.
class AnalysisViewTest : private CAnalysisTestApp, public PlanViewTest
{
};

// Test flag 59 at 4 shows the developer every piece the uncovered area left
// out, as a polygon lying on the covered surface; other values show nothing.
TEST_F(AnalysisViewTest, TestFlag59At4DrawsTheCoveredPiecesAsRedPolygons)
{
    std::vector<std::unique_ptr<CRRoofSurface>> aOwned;
    CRRoofSurface* pLow = pMakeSurface(*m_pDoc, aOwned, 0, 1000, 1000, aRect(0, 0, 4000, 4000));
    CRRoofSurface* pHigh = pMakeSurface(*m_pDoc, aOwned, 0, 3000, 3000, aRect(2000, -1000, 6000, 6000));
    CObArray aSurfaces;
    aSurfaces.Add(pLow);
    aSurfaces.Add(pHigh);
    CRTestFlags* pFlags = CRTestFlags::pOfWindow(m_pMain);
    ASSERT_NE(pFlags, nullptr);
    CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
    for (int nFlag : {0, 1, 4})
    {
        SCOPED_TRACE(nFlag);
        pFlags->vSet(59, nFlag);
        // Counted afresh on every pass, so that only pieces added by the two area calls below are
        // examined.
        const INT_PTR nBefore = pList->GetCount();
        EXPECT_NEAR(pLow->dGetUncoveredArea(aSurfaces), 8.0e6, 1.0);
        EXPECT_NEAR(pHigh->dGetUncoveredArea(aSurfaces), 3.6e7, 1.0);
        if (nFlag != 4)
        {
            EXPECT_EQ(pList->GetCount(), nBefore);
            continue;
        }
        ASSERT_GT(pList->GetCount(), nBefore);
        double dShown = 0.0;
        INT_PTR n = 0;
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr; ++n)
        {
            // GetNext moves pos on before the skip below, and n is raised in the loop header, so
            // older entries are passed over whatever their type.
            auto* pPiece = dynamic_cast<CRPolygon*>(pList->GetNext(pos));
            if (n < nBefore)
                continue;
            ASSERT_NE(pPiece, nullptr);
            EXPECT_EQ(pPiece->m_nFillType, 8);
            // A COLORREF keeps red in its lowest byte, so 255 is pure red.
            EXPECT_EQ(pPiece->m_crFill, 255u);
            EXPECT_EQ(pPiece->m_BorderColor.crGetEffective(35), 255u) << "the border is red too";
            const CGPointArray& a = pPiece->m_aPnts;
            ASSERT_GT(a.GetSize(), 2);
            double dTwice = 0.0;
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
            {
                const CGPoint& p = a[i];
                const CGPoint& q = a[(i + 1) % a.GetSize()];
                // Shoelace sum, with the last corner joined to the first by the modulo. For one
                // rectangle from (2000, 0) to (4000, 4000) it comes to 1.6e7, twice the area; the
                // sign depends on the winding, hence the fabs later.
                dTwice += p.x * q.y - q.x * p.y;
                EXPECT_GE(p.x, 2000.0 - 0.1);
                EXPECT_NEAR(p.z, 1000.0, 0.01) << "the piece lies on the covered surface";
            }
            dShown += std::fabs(dTwice) / 2.0;
        }
        EXPECT_NEAR(dShown, 8.0e6, 1.0) << "the pieces make up the covered area";
    }
    pFlags->vSet(59, 0);
}

} // namespace kvroofanalysistest

// Three squares in a row: the outer two meet only through the middle one.
TEST(RoofSurfaceNeighbours, TwoSurfacesShareANeighbourWhenAThirdMeetsBothAtAnEdge)
{
    CRRoofSurface a, b, c, far;
    // Only the outlines are filled in, without document, base or edge lines; the neighbour query
    // has to manage with these.
    auto square = [](CRRoofSurface& s, double x) {
        for (const CGPoint& p : {CGPoint(x, 0), CGPoint(x + 1000, 0), CGPoint(x + 1000, 1000), CGPoint(x, 1000)})
            s.pGetPolygon().Add(p);
    };
    square(a, 0);
    square(b, 1000);
    square(c, 2000);
    square(far, 9000);
    CObArray aAll;
    for (CRRoofSurface* p : {&a, &b, &c, &far})
        aAll.Add(p);
    EXPECT_TRUE(a.bSharesFlatNeighbourWith(&c, aAll));
    EXPECT_TRUE(c.bSharesFlatNeighbourWith(&a, aAll));
    EXPECT_FALSE(a.bSharesFlatNeighbourWith(&b, aAll)) << "side by side, with no third at both";
    EXPECT_FALSE(a.bSharesFlatNeighbourWith(&far, aAll));
    // The middle square meets this one, yet a surface does not count as sharing a neighbour with
    // itself.
    EXPECT_FALSE(a.bSharesFlatNeighbourWith(&a, aAll));
    EXPECT_FALSE(a.bSharesFlatNeighbourWith(nullptr, aAll));
    CObArray aWithoutMiddle;
    for (CRRoofSurface* p : {&a, &c, &far})
        aWithoutMiddle.Add(p);
    // The middle square still exists but is not in the list passed, and only listed surfaces can
    // serve as the third.
    EXPECT_FALSE(a.bSharesFlatNeighbourWith(&c, aWithoutMiddle));
}

TEST(RoofSurfaceNeighbours, ABaseLineIsReplacedOnlyWhereTheSurfaceHoldsTheOldOne)
{
    CRRoofSurface s;
    CRPlaneLimitLine first, second, replacement, other;
    s.m_pBase1Line = &first;
    s.m_pBase2Line = &second;
    EXPECT_EQ(s.vReplaceBaseLine(&second, &replacement), &replacement);
    EXPECT_EQ(s.m_pBase1Line, &first);
    EXPECT_EQ(s.m_pBase2Line, &replacement);
    // The surface does not hold this line, so both base lines must stay as they were.
    s.vReplaceBaseLine(&other, &second);
    EXPECT_EQ(s.m_pBase1Line, &first);
    EXPECT_EQ(s.m_pBase2Line, &replacement);
    s.vReplaceBaseLine(&first, &other);
    EXPECT_EQ(s.m_pBase1Line, &other);
    // The lines were declared after the surface and are destroyed before it, so the pointers are
    // cleared to keep its destructor from meeting lines that are gone.
    s.m_pBase1Line = s.m_pBase2Line = nullptr;
}

