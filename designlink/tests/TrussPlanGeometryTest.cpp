// Moving outline corners and trusses in plan, snapping a line to walls,
// cutting it between joists and spreading trusses evenly.

#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussPlanGeometry.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <vector>

namespace
{
// Builds walls, joists and trusses in a fresh document for each test and checks how the plan
// geometry functions move them, or move points against them. The fixture adds walls that share one
// wall type and deletes them before the base class tears down. The tests work in plan coordinates,
// and the functions under test change their point arrays and trusses in place, so a later check in
// a test can depend on an earlier call.
class TrussPlanGeometryTest : public OwnedTrussTest
{
protected:
    // The array holds plain pointers, so each wall is deleted first and the array emptied after.
    // Both must happen before the base TearDown, while m_doc can still be used.
    void TearDown() override
    {
        CRWallAr& aWalls = *m_doc->pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
        OwnedTrussTest::TearDown();
    }
    // 300 wide; its one bearing layer lies 20 to 120 in from the inside face,
    // the body to the left of the wall's direction.
    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        // Made on the first call only, so that a test's walls share one type. GoogleTest builds a
        // new fixture for each test, so the pointer starts null again.
        if (m_pType == nullptr)
        {
            m_pType = new CRWallType;
            m_pType->m_strName = "Single";
            CArray<double, double> aLayers;
            // Offset first, then thickness: 20 and 100 put the layer between 20 and 120.
            aLayers.Add(20.0);
            aLayers.Add(100.0);
            m_pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
            m_doc->pGetWallTypeAr()->Add(m_pType);
        }
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = m_pType;
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = a;
        pWall->PntEnd = b;
        for (short n = 0; n < 2; ++n)
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        pWall->vAdd(m_doc.get());
        return pWall;
    }
    static CGPointArray aLine(std::initializer_list<CGPoint> pts)
    {
        CGPointArray a;
        for (const CGPoint& p : pts)
            a.Add(p);
        return a;
    }
    CRWallType* m_pType = nullptr;
};
} // namespace

TEST_F(TrussPlanGeometryTest, OutlineCornersMoveWithTheSlopeOfTheirEdge)
{
    // Points 0 and 1 form one edge, 2 and 3 another. Point 3 lies 0.3 off the corner and must
    // still count as being at it.
    CGPointArray a = aLine({CGPoint(0, 0, 0), CGPoint(1000, 0, 100), CGPoint(1000, 500, 50), CGPoint(1000, 0.3, 50)});
    vMoveOutlineCorner(CGPoint(1000, 0.2), CGPoint(1000.3, 0), a);
    EXPECT_EQ(a[1].x, 1000.0) << "equal in plan: nothing moves";
    vMoveOutlineCorner(CGPoint(1000, 0), CGPoint(1200, 0), a);
    EXPECT_DOUBLE_EQ(a[1].x, 1200.0);
    // The edge rises 100 over 1000, so stretched to 1200 it reaches 100 * 1200 / 1000 = 120.
    EXPECT_NEAR(a[1].z, 120.0, 1e-9) << "on the slope from its partner, the point before";
    EXPECT_DOUBLE_EQ(a[3].x, 1200.0) << "every point at P";
    EXPECT_NEAR(a[3].z, 50.0, 1e-9) << "an odd point's partner is the one before it: a level edge";
    EXPECT_DOUBLE_EQ(a[2].x, 1000.0);
}

TEST_F(TrussPlanGeometryTest, ALineSnapsToTheWallFacesNearestItsEnds)
{
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        double yA, yB;
    };
    pAddWall(CGPoint(0, 0), CGPoint(1000, 0));
    // Drawn in the opposite direction, so its body also faces inwards: it fills y 2700 to 3000 and
    // its layer y 2880 to 2980. The first wall's layer fills y 20 to 120.
    pAddWall(CGPoint(1000, 3000), CGPoint(0, 3000));
    // The last case runs at x = 2000, past the walls' ends at x = 1000, so it meets neither.
    const Case aCases[] = {
        {"outside one wall to outside the other", CGPoint(500, -500), CGPoint(500, 3500), 20.0, 2980.0},
        {"through one wall: its near face and its far face", CGPoint(500, -500), CGPoint(500, 1500), 20.0, 120.0},
        {"no wall crossed: the ends themselves", CGPoint(2000, -500), CGPoint(2000, 3500), -500.0, 3500.0},
    };
    for (const Case& c : aCases)
    {
        CGPoint a, b;
        vSnapLineToWalls(m_doc.get(), c.a, c.b, a, b);
        EXPECT_NEAR(a.y, c.yA, 1e-6) << c.pszName;
        EXPECT_NEAR(b.y, c.yB, 1e-6) << c.pszName;
    }
}

TEST_F(TrussPlanGeometryTest, ALineIsCutIntoItsPiecesBetweenJoists)
{
    CRTruss* pJoist = pAdd(CGPoint(1000, -500), CGPoint(1000, 500), 8, 0);
    pAdd(CGPoint(2500, -500), CGPoint(2500, 500), 0, 0); // no joist: cuts nothing
    CGPoint f0, g0;
    pJoist->GetSidePnt(f0, -1, 0, 0);
    pJoist->GetSidePnt(g0, -1, 0, 2);
    // Sorted by x, so the test does not depend on which of the two side points comes first.
    const double dNear = std::min(f0.x, g0.x), dFar = std::max(f0.x, g0.x);
    ASSERT_GT(dFar - dNear, 1.0);

    CGPointArray a = aLine({CGPoint(0, 0), CGPoint(3000, 0)});
    // The result is a list of point pairs, one pair for each piece: 0 to dNear and dFar to 3000.
    vFitLineBetweenJoists(5, 0, a);
    ASSERT_EQ(a.GetSize(), 4) << "across the joist";
    EXPECT_NEAR(a[0].x, 0.0, 1e-6);
    EXPECT_NEAR(a[1].x, dNear, 1e-6);
    EXPECT_NEAR(a[2].x, dFar, 1e-6);
    EXPECT_NEAR(a[3].x, 3000.0, 1e-6);

    // The array is refilled before each call because the call before rewrote it. Here the part
    // inside the joist is dropped and one piece is left.
    a = aLine({CGPoint(dNear + 5.0, 0), CGPoint(3000, 0)});
    vFitLineBetweenJoists(5, 0, a);
    ASSERT_EQ(a.GetSize(), 2) << "starting inside the joist";
    EXPECT_NEAR(a[0].x, dFar, 1e-6);

    a = aLine({CGPoint(0, 0), CGPoint(3000, 0), CGPoint(4000, 0)});
    vFitLineBetweenJoists(5, 0, a);
    EXPECT_EQ(a.GetSize(), 3) << "three points are left as they are";

    a = aLine({CGPoint(0, 0), CGPoint(3000, 0)});
    // With 18 in place of 0 the member at x = 2500 cuts too, so two cuts leave three pieces, or
    // six points.
    vFitLineBetweenJoists(5, 18, a);
    EXPECT_EQ(a.GetSize(), 6) << "a rim board stops at every member";
}

TEST_F(TrussPlanGeometryTest, TrussesMoveThroughAPointAndSpreadEvenly)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(5000, 0));
    vMoveTrussThrough(pTruss, CGPoint(2000, 300));
    EXPECT_NEAR(pTruss->m_Pnt[0].y, 300.0, 1e-6) << "left of the line: moved left";
    EXPECT_NEAR(pTruss->m_Pnt[1].y, 300.0, 1e-6);
    // The truss now lies at y = 300, so this moves it 400 to the right, not 100.
    vMoveTrussThrough(pTruss, CGPoint(2000, -100));
    EXPECT_NEAR(pTruss->m_Pnt[0].y, -100.0, 1e-6) << "right of the line: moved right";

    CRTrussAr aTrusses;
    CRTruss* pMiddle = pAdd(CGPoint(0, -500), CGPoint(5000, -500));
    CRTruss* pLast = pAdd(CGPoint(0, -1300), CGPoint(5000, -1300));
    CRTruss* pFirst = pAdd(CGPoint(0, 0), CGPoint(5000, 0));
    // Both spacings start at 600, so the checks below can tell which of them the spreading
    // changed.
    for (CRTruss* p : {pFirst, pMiddle, pLast})
    {
        p->vSetSpacing(600.0);
        p->vSetLoadCC(600.0);
    }
    // Added out of plan order on purpose: the outer trusses must be found by position, not by
    // their place in the list.
    aTrusses.Add(pMiddle);
    aTrusses.Add(pLast);
    aTrusses.Add(pFirst);
    vSpreadEvenly(aTrusses);
    // The outer trusses are 1300 apart with two gaps between them, so each gap is 650 and the
    // middle one moves from -500 to -650.
    EXPECT_NEAR(pMiddle->m_Pnt[0].y, -650.0, 1e-6);
    EXPECT_NEAR(pMiddle->m_Pnt[1].y, -650.0, 1e-6);
    EXPECT_DOUBLE_EQ(pMiddle->dGetLoadCC(), nRoundToModule(650.0)) << "the load spacing follows the even spacing";
    EXPECT_DOUBLE_EQ(pMiddle->dGetSpacing(), 600.0) << "the layout spacing is not the load spacing";
    EXPECT_NEAR(pFirst->m_Pnt[0].y, 0.0, 1e-6) << "the outer trusses stay";
    EXPECT_NEAR(pLast->m_Pnt[0].y, -1300.0, 1e-6);
    EXPECT_DOUBLE_EQ(pLast->dGetLoadCC(), 600.0);
    EXPECT_DOUBLE_EQ(pFirst->dGetLoadCC(), 600.0);
}
