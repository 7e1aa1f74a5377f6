// Limit lines under the general editing commands and the surface lines on
// them: moves, stretches, splits, joins and deletions keep the chain linked
// and the roof surfaces on their lines, and trusses follow the lines.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "core/RSelAr.h"
#include "project/RCommon.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/Truss.h"
#include "roof/tests/ClosedPlane.h"

#include <cmath>
#include <vector>

namespace kvlimitedittest
{

// Every test gets a fresh document that is forced as the current one for its whole run, because
// some calls below, such as vSelectNearestPnt, are not handed a document. The document is a
// member, so it is made before SetUp and destroyed after TearDown, and the forced pointer is
// cleared while it still points to a live object. Lists in the document outlive the locals of a
// test body, so a test that puts the address of a local into one must take it out again before it
// returns.
struct LimitEditFixture : public ::testing::Test
{
    CKapDoc doc;

    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // Limit line i runs from corner i to corner i + 1 and the last one returns to corner 0, so the
    // tests can pick a line by the index of its starting corner.
    CRRoofPlane* pAddPlane(const std::vector<CGPoint>& aCorners, int bAutomatic)
    {
        return pAddClosedPlane(doc, aCorners, bAutomatic);
    }
    // A surface on limit line nLine, pitch 30, base height 2500.
    CRRoofSurface* pAddSurface(CRRoofPlane* pPlane, short nLine)
    {
        // The surface goes to the plane before anything is set on it, and the tests of this
        // fixture never delete it themselves.
        auto* pSurface = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(pSurface);
        CRPlaneLimitLine* pBase = pPlane->m_LimitArea.pGetLine(nLine);
        pSurface->vSetAngle(30.0);
        pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = 2500.0;
        pSurface->vSetBase1(pBase->m_Pnt1, pBase);
        pSurface->vSetBase2(pBase->m_Pnt2, pBase);
        return pSurface;
    }
    static std::vector<CGPoint> aRect() { return {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}; }
    CRPlaneLimitLine* pLine(CRRoofPlane* pPlane, short i) { return pPlane->m_LimitArea.pGetLine(i); }
};

TEST_F(LimitEditFixture, MovingAnEaveKeepsTheVergeDirectionsInAnAutomaticPlaneAndTurnsThemInAManualOne)
{
    // The verges lean inwards, so keeping their direction moves their ends.
    const std::vector<CGPoint> aCorners = {{0, 0}, {10000, 0}, {9000, 6000}, {1000, 6000}};
    for (int bAutomatic : {1, 0})
    {
        CRRoofPlane* pPlane = pAddPlane(aCorners, bAutomatic);
        CRPlaneLimitLine* pEave = pLine(pPlane, 0);
        // The direction is read before the change, since the move may alter the very line it is
        // compared with.
        const double dRight = pLine(pPlane, 1)->dGetAngle();
        // A move needs a change begun before it, and each begun change is good for one move only.
        pEave->vBeginChange();
        pEave->vMove(0.0, -500.0);
        CRPlaneLimitLine* pRight = pLine(pPlane, 1);
        CRPlaneLimitLine* pLeft = pLine(pPlane, 3);
        EXPECT_TRUE(pRight->m_Pnt1.bEqual(pEave->m_Pnt2)) << bAutomatic;
        EXPECT_TRUE(pLeft->m_Pnt2.bEqual(pEave->m_Pnt1)) << bAutomatic;
        EXPECT_TRUE(pRight->m_Pnt2.bEqual(CGPoint(9000, 6000))) << bAutomatic;
        if (bAutomatic)
        {
            EXPECT_NEAR(pRight->dGetAngle(), dRight, 1e-6);
            // The right verge goes 1000 to the left over 6000 upwards. Prolonged 500 downwards in
            // its own direction it goes 500 * 1000 / 6000 = 83.33 to the right, so the eave now
            // ends at x = 10083.33.
            EXPECT_NEAR(pEave->m_Pnt2.x, 10000.0 + 500.0 / 6.0, 1e-6);
        }
        else
        {
            EXPECT_TRUE(pEave->m_Pnt2.bEqual(CGPoint(10000, -500)));
            // The verge now runs from (10000, -500) to (9000, 6000). Its angle drops from about
            // 99.46 to about 98.75 degrees, well beyond the limit of 0.1.
            EXPECT_GT(std::fabs(pRight->dGetAngle() - dRight), 0.1);
        }
        // The change is used up: a second move does nothing.
        const CGPoint ptBefore = pEave->m_Pnt1;
        pEave->vMove(0.0, -500.0);
        EXPECT_TRUE(pEave->m_Pnt1.bEqual(ptBefore));
    }
}

TEST_F(LimitEditFixture, AChangeHoldsTheSurfacesUntilTheAreaReleasesThem)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 0);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
    CRPlaneLimitLine* pEave = pLine(pPlane, 0);
    pEave->vBeginChange();
    // Beginning a change on a limit line also marks the surface resting on it and sets the hold on
    // the whole area.
    EXPECT_TRUE(pSurface->m_bCalledToBeMoved);
    EXPECT_TRUE(pPlane->m_LimitArea.m_bHoldSurfaces);
    // Nothing was moved since the change began, so ending it is enough to release both the surface
    // and the line.
    pEave->vEndChange();
    EXPECT_FALSE(pSurface->m_bCalledToBeMoved);
    EXPECT_FALSE(pEave->bIsToBeMoved());
    // A moved line leaves the release to the area's update, which re-reads
    // the base points from the moved line.
    pEave->vBeginChange();
    pEave->vMove(0.0, -300.0);
    pEave->vEndChange();
    EXPECT_TRUE(pSurface->m_bCalledToBeMoved);
    pPlane->m_LimitArea.vUpdate();
    EXPECT_FALSE(pSurface->m_bCalledToBeMoved);
    // The surface's own base point is only right after the update; until then the held surface may
    // still have the old place. The limit line went from y = 0 to -300, and the base point takes
    // over that value.
    EXPECT_EQ(pSurface->m_Base1Pnt.y, -300.0);
}

TEST_F(LimitEditFixture, StretchingAnEaveKeepsTheRoofPlaneByChangingTheBaseHeights)
{
    // With a pitch of 30 degrees the surface rises tan(30) * 400 = 230.94 over the stretch
    // distance.
    const double dRise = std::tan(M_PI / 6.0) * 400.0;
    const struct
    {
        double dAngle;
        // At 270 degrees the eave goes outwards, away from the ridge, and the base drops to
        // 2269.06. At 90 degrees it goes inwards, up the slope, and the base rises to 2730.94.
        // Either way the slope itself stays in the same plane in space.
        double dExpected;
    } aCases[] = {{270.0, 2500.0 - dRise}, {90.0, 2500.0 + dRise}};
    for (const auto& c : aCases)
    {
        // Each case starts from a new plane, since a stretch changes both the line and the heights
        // the next case would start from.
        CRRoofPlane* pPlane = pAddPlane(aRect(), 0);
        CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
        pSurface->vUpdate();
        CRPlaneLimitLine* pEave = pLine(pPlane, 0);
        pEave->vBeginChange();
        pEave->vStretch(c.dAngle, 400.0);
        EXPECT_NEAR(pSurface->m_dHeightBase1, c.dExpected, 1e-6) << c.dAngle;
        EXPECT_NEAR(pSurface->m_dHeightBase2, c.dExpected, 1e-6) << c.dAngle;
        EXPECT_NEAR(pEave->m_Pnt1.y, c.dAngle == 90.0 ? 400.0 : -400.0, 1e-9);
        // Both neighbours are perpendicular to the eave, so they only get longer or shorter and no
        // further line is needed.
        EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
    }
}

TEST_F(LimitEditFixture, StretchingNextToACollinearLineInsertsAJointAndKeepsTheHeights)
{
    CRRoofPlane* pPlane = pAddPlane({{0, 0}, {4000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 0);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 1);
    CRPlaneLimitLine* pEave = pLine(pPlane, 1);
    pEave->vBeginChange();
    pEave->vStretch(270.0, 400.0);
    // Only the collinear side needs a joint, which makes 5 + 1 lines. On the other side the
    // perpendicular verge just follows.
    ASSERT_EQ(pPlane->nGetLimitLineCount(), 6);
    CRPlaneLimitLine* pJoint = pEave->m_pPrev;
    ASSERT_NE(pJoint, pLine(pPlane, 0));
    EXPECT_EQ(pJoint->m_pPrev, pLine(pPlane, 0));
    EXPECT_TRUE(pJoint->m_Pnt1.bEqual(CGPoint(4000, 0)));
    // The previous test's compensation must not happen here. With it the height would be 2269.06
    // instead of exactly 2500.
    EXPECT_EQ(pSurface->m_dHeightBase1, 2500.0);
    EXPECT_TRUE(pPlane->m_LimitArea.bIsChainClosed());
}

TEST_F(LimitEditFixture, SplittingALineLinksTheNewPartAndMovesTheBaseEndOntoIt)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 0);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
    // The update builds the surface's lines from its plane, so that the split has surface lines to
    // divide as well.
    pSurface->vUpdate();
    CRPlaneLimitLine* pEave = pLine(pPlane, 0);
    pEave->vSplitAt(&doc, CGPoint(5000, 0));
    ASSERT_EQ(pPlane->nGetLimitLineCount(), 5);
    // The old line keeps its start and its index 0. The new part is put in right after it, which
    // moves the verge from index 1 to 2.
    CRPlaneLimitLine* pNew = pLine(pPlane, 1);
    EXPECT_EQ(pEave->m_pNext, pNew);
    EXPECT_EQ(pNew->m_pPrev, pEave);
    EXPECT_EQ(pNew->m_pNext, pLine(pPlane, 2));
    EXPECT_EQ(pLine(pPlane, 2)->m_pPrev, pNew);
    EXPECT_TRUE(pEave->m_Pnt2.bEqual(CGPoint(5000, 0)));
    // Base point 2 lies at (10000, 0), which is now the end of the new part, so its line changes
    // while its end code 2 stays.
    EXPECT_EQ(pSurface->m_pBase2Line, pNew);
    EXPECT_EQ(pSurface->m_nBase2, 2);
    EXPECT_EQ(pSurface->nGetLineCount(), 5);
    // nFindLine gives an index, so anything from 0 up means that the surface has an edge along the
    // new part.
    EXPECT_GE(pSurface->nFindLine(CGPoint(5000, 0), CGPoint(10000, 0)), 0);
    EXPECT_TRUE(pPlane->m_LimitArea.bIsChainClosed());
    // Deleting the point at the joint takes the new part back in.
    pEave->vDeletePnt();
    EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
    EXPECT_TRUE(pEave->m_Pnt2.bEqual(CGPoint(10000, 0)));
    // The base end has to come back together with the merged part, or the surface would rest on a
    // line that is no longer in the area.
    EXPECT_EQ(pSurface->m_pBase2Line, pEave);
    EXPECT_TRUE(pPlane->m_LimitArea.m_bIsLocked);
}

TEST_F(LimitEditFixture, ThreeCollinearLinesMergeIntoOneCarryingTheSurfaces)
{
    CRRoofPlane* pPlane = pAddPlane({{0, 0}, {3000, 0}, {6000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    // The surface sits on the middle one of the three lines, so both its base points have to be
    // carried outwards, from (3000, 0) to (0, 0) and from (6000, 0) to (10000, 0).
    CRRoofSurface* pSurface = pAddSurface(pPlane, 1);
    pPlane->m_LimitArea.vMergeCollinear();
    ASSERT_EQ(pPlane->nGetLimitLineCount(), 4);
    // The test does not assume which of the three line objects survives; it reaches the merged
    // line through the surface.
    CRPlaneLimitLine* pEave = pSurface->m_pBase1Line;
    ASSERT_NE(pEave, nullptr);
    EXPECT_TRUE(pEave->m_Pnt1.bEqual(CGPoint(0, 0)));
    EXPECT_TRUE(pEave->m_Pnt2.bEqual(CGPoint(10000, 0)));
    EXPECT_EQ(pSurface->m_pBase2Line, pEave);
    EXPECT_TRUE(pPlane->m_LimitArea.bIsChainClosed());
}

TEST_F(LimitEditFixture, DeletingLimitLinesOpensTheLoopMovesBasePointsAndLastlyDeletesThePlane)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 1);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
    // Base point 2 rests on the verge's start as well.
    CRPlaneLimitLine* pVerge = pLine(pPlane, 1);
    // The link is kept on both sides: the surface names the line and the end it rests on, where 1
    // is the start, and the line lists the surface.
    pSurface->m_pBase2Line = pVerge;
    pSurface->m_nBase2 = 1;
    pVerge->vAddAssociatedSurface(pSurface);
    // vRemove takes the line out of the area and mends what refers to it, but leaves the object
    // alive. The caller deletes it afterwards, and the order cannot be turned round.
    pVerge->vRemove(&doc);
    delete pVerge;
    EXPECT_FALSE(pPlane->m_LimitArea.m_bIsLocked);
    // The eave ends at the corner where the verge started, so base point 2 finds a new hold there
    // and its code changes from 1 to 2.
    EXPECT_EQ(pSurface->m_pBase2Line, pLine(pPlane, 0));
    EXPECT_EQ(pSurface->m_nBase2, 2);
    // The eave goes: base point 1 stays on the left verge's end, base
    // point 2 finds no line.
    CRPlaneLimitLine* pEave = pLine(pPlane, 0);
    // With the verge gone the indexes have moved up: 0 is the eave, 1 the far side and 2 the left
    // verge.
    CRPlaneLimitLine* pLeft = pLine(pPlane, 2);
    pEave->vRemove(&doc);
    delete pEave;
    EXPECT_EQ(pSurface->m_pBase1Line, pLeft);
    EXPECT_EQ(pSurface->m_nBase1, 2);
    // The remaining lines run from (10000, 6000) to (0, 6000) and on to (0, 0). Neither touches
    // (10000, 0), so the line becomes null and the code -1.
    EXPECT_EQ(pSurface->m_pBase2Line, nullptr);
    EXPECT_EQ(pSurface->m_nBase2, -1);
    // Without a line under base point 1 the surface goes.
    pLeft->vRemove(&doc);
    delete pLeft;
    // Base point 1 is what keeps a surface alive: losing the line under base point 2 only cleared
    // a link, losing this one removes the surface.
    EXPECT_EQ(pPlane->nGetSurfaceCount(), 0);
    ASSERT_EQ(pPlane->nGetLimitLineCount(), 1);
    CRPlaneLimitLine* pLast = pLine(pPlane, 0);
    // Removing the last line also removes the plane from the document. The line itself is still
    // the caller's to delete, so the plane must not take it along.
    pLast->vRemove(&doc);
    delete pLast;
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 0);
}

TEST_F(LimitEditFixture, TrussEndsOnASurfaceLineAreLinkedWithTheirPlaceAndFollowTheLine)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 0);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
    pSurface->vUpdate();
    // The edge is looked up by its end points, because the order of the surface's lines is not the
    // order of the limit lines by any rule the test could lean on.
    CRRoofSurfaceLine* pEaveLine = pSurface->pGetLine(pSurface->nFindLine(CGPoint(0, 0), CGPoint(10000, 0)));
    // The four trusses cover the choices: an end 0.3 from the line's start, an end between the
    // line's ends, a truss of family 1 that must be left out, and one whose end already belongs to
    // another object and must keep it.
    CRTruss atEnd, inMiddle, column, linked;
    *atEnd.pGetPnt(0) = CGPoint(0.3, 0.0);
    *atEnd.pGetPnt(1) = CGPoint(0.3, 5000.0);
    *inMiddle.pGetPnt(0) = CGPoint(4000, 3000);
    *inMiddle.pGetPnt(1) = CGPoint(4000, 0);
    *column.pGetPnt(0) = CGPoint(6000, 0);
    column.m_Type.m_nFamily = 1;
    *linked.pGetPnt(0) = CGPoint(7000, 0);
    *linked.pGetPnt(1) = CGPoint(7000, 3000);
    linked.vSetEndObject(0, &inMiddle);
    // The document's list only gets the addresses of these locals, which is why the test empties
    // it before it returns.
    for (CRTruss* p : {&atEnd, &inMiddle, &column, &linked})
        doc.pGetTrussAr()->Add(p);
    // The truss list of a project read from a file may hold empty slots.
    doc.pGetTrussAr()->Add(nullptr);
    pEaveLine->vConnectTrusses();
    EXPECT_EQ(pEaveLine->aGetConnectedTrusses().GetSize(), 2);
    EXPECT_EQ(atEnd.pGetEndObject(0), pEaveLine);
    // Code 101 stands for the line's start, 102 for its end and 104 for a place in between.
    EXPECT_EQ(atEnd.nGetEndCode(0), 101);
    EXPECT_EQ(inMiddle.pGetEndObject(1), pEaveLine);
    EXPECT_EQ(inMiddle.nGetEndCode(1), 104);
    EXPECT_EQ(column.pGetEndObject(0), nullptr);
    EXPECT_EQ(linked.pGetEndObject(0), &inMiddle);
    // Mirroring swaps start and end of the line, so the code at the start goes from 101 to 102,
    // while a place in between keeps 104.
    pEaveLine->vMirror(CGPoint(), 90.0);
    EXPECT_EQ(atEnd.nGetEndCode(0), 102);
    EXPECT_EQ(inMiddle.nGetEndCode(1), 104);
    // Splitting the eave hands the truss in the right part to the new line.
    pLine(pPlane, 0)->vSplitAt(&doc, CGPoint(2000, 0));
    CRRoofSurfaceLine* pRightPart = pSurface->pGetLine(pSurface->nFindLine(CGPoint(2000, 0), CGPoint(10000, 0)));
    ASSERT_NE(pRightPart, nullptr);
    EXPECT_EQ(inMiddle.pGetEndObject(1), pRightPart);
    // The split lies at x = 2000: the truss at x = 4000 goes over to the right part, the one at
    // 0.3 does not.
    EXPECT_EQ(pRightPart->aGetConnectedTrusses().GetSize(), 1);
    // A line that goes clears the links to it.
    pRightPart->vDisconnectTrusses();
    // The end object and its code are cleared together, so no truss keeps a place code for a line
    // it has lost.
    EXPECT_EQ(inMiddle.pGetEndObject(1), nullptr);
    EXPECT_EQ(inMiddle.nGetEndCode(1), 0);
    doc.pGetTrussAr()->RemoveAll();
}

// The roof of the upper floor (layer 2) over a truss of the floor below
// (layer 1) whose end lies under its eaves in plan: while storeys are kept
// apart (164 = 0) that truss is not linked to the roof's edge.
TEST_F(LimitEditFixture, OnlyTrussesOfTheRoofsStoreyAreLinkedToItsLines)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 0);
    // The layer is set before the surface is added and its lines are built.
    pPlane->vSetLayer(2);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
    pSurface->vUpdate();
    CRRoofSurfaceLine* pEaveLine = pSurface->pGetLine(pSurface->nFindLine(CGPoint(0, 0), CGPoint(10000, 0)));
    ASSERT_NE(pEaveLine, nullptr);
    struct Case
    {
        short nAllStoreys;
        bool bLinked;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        // The same truss at the same place is tried under both settings, so the setting alone
        // decides: with 0 the layers 1 and 2 stay apart, with 1 the truss is linked.
        doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CRTruss below;
        below.vSetLayer(1);
        *below.pGetPnt(0) = CGPoint(4000, 0);
        *below.pGetPnt(1) = CGPoint(4000, 3000);
        doc.pGetTrussAr()->Add(&below);
        pEaveLine->vConnectTrusses();
        EXPECT_EQ(below.pGetEndObject(0) == pEaveLine, c.bLinked);
        // The truss is a local of this loop round. Both the line's list and the document's list
        // must let go of it before the round ends, or they would hold a dead address.
        pEaveLine->vDisconnectTrusses();
        doc.pGetTrussAr()->RemoveAll();
    }
}

TEST_F(LimitEditFixture, ASurfaceLineMovesOnceAndEndsTheLimitLinesChangeWhenItDidNotMove)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 0);
    CRRoofSurface* pSurface = pAddSurface(pPlane, 0);
    pSurface->vUpdate();
    // The surface line is found through the limit line it lies on; changes to the one are passed
    // on to the other.
    CRRoofSurfaceLine* pEdge = pSurface->pGetLineOf(pLine(pPlane, 0));
    ASSERT_NE(pEdge, nullptr);
    pEdge->vBeginChange();
    EXPECT_TRUE(pLine(pPlane, 0)->bIsToBeMoved());
    pEdge->vEndChange();
    EXPECT_FALSE(pLine(pPlane, 0)->bIsToBeMoved());
    pEdge->vBeginChange();
    pEdge->vMove(0.0, -200.0);
    // The second move finds the change used up, so the line ends at -200 and not at -400, and the
    // limit line agrees with it.
    pEdge->vMove(0.0, -200.0);
    EXPECT_EQ(pEdge->m_Pnt1.y, -200.0);
    EXPECT_EQ(pLine(pPlane, 0)->m_Pnt1.y, -200.0);
    pEdge->vEndChange();
}

TEST_F(LimitEditFixture, RotatingALineTurnsItAboutTheCentreAndItsNeighboursMeetIt)
{
    CRRoofPlane* pPlane = pAddPlane(aRect(), 1);
    CRPlaneLimitLine* pVerge = pLine(pPlane, 1);
    pVerge->vBeginMove();
    // The centre is the middle of the verge. Turned by 10 degrees its angle goes from 90 to 100,
    // and vRotate ends the move that was begun.
    pVerge->vRotate(CGPoint(10000, 3000), 10.0);
    EXPECT_FALSE(pVerge->m_bInMove);
    EXPECT_TRUE(pLine(pPlane, 0)->m_Pnt2.bEqual(pVerge->m_Pnt1));
    EXPECT_TRUE(pLine(pPlane, 2)->m_Pnt1.bEqual(pVerge->m_Pnt2));
    // The eave keeps its direction, so the corner is where the turned verge meets y = 0, at x =
    // 10000 + 3000 * tan(10) = 10529. The verge's merely rotated start would lie at about
    // (10520.9, 45.6).
    EXPECT_NEAR(pLine(pPlane, 0)->m_Pnt2.y, 0.0, 1e-6);
    EXPECT_NEAR(pVerge->dGetAngle(), 100.0, 1e-6);
    pVerge->vMirror(CGPoint(0, 0), 90.0);
    EXPECT_LT(pVerge->m_Pnt1.x, 0.0);
}

TEST_F(LimitEditFixture, TheNearestSetEndWithin500IsPicked)
{
    CRPlaneLimitLine line;
    line.vSetPnt1(CGPoint(0, 0));
    line.vSetPnt2(CGPoint(1000, 0));
    // The point at 600 is 600 from end 1 but 400 from end 2, so end 2 is picked, and ends count
    // from 0 here. The point at -600 is 600 from the nearer end and picks nothing.
    const struct
    {
        CGPoint p;
        int nExpected;
    } aCases[] = {{{100, 0}, 0}, {{900, 0}, 1}, {{600, 0}, 1}, {{-600, 0}, -1}};
    for (const auto& c : aCases)
    {
        CRSelPntAr& aPnts = *doc.pGetSelPntAr();
        aPnts.vClear();
        line.vSelectNearestPnt(c.p);
        if (c.nExpected < 0)
            EXPECT_EQ(aPnts.GetSize(), 0) << c.p.x;
        else
        {
            ASSERT_EQ(aPnts.GetSize(), 1) << c.p.x;
            EXPECT_EQ(aPnts.pGetRecord(0)->m_nPnt, c.nExpected) << c.p.x;
        }
    }
    // The selection refers to the local line, while the document lives on after this body, so the
    // entry must go.
    doc.pGetSelPntAr()->vClear();
}

TEST_F(LimitEditFixture, AMovedPlaneWhoseOpenEndsMeetAnotherMergesWithItIntoOneTidyLoop)
{
    auto* pPlane = new CRRoofPlane;
    pPlane->vAdd(&doc);
    CRPlaneLimitLine* pOut = nullptr;
    // The two planes are halves of one loop: this one goes from (0, 0) to (10000, 6000), the other
    // from there back to (0, 0), and both of their open ends coincide.
    pPlane->nAddLine(CGPoint(0, 0), CGPoint(10000, 0), pOut);
    pPlane->nAddLine(CGPoint(10000, 0), CGPoint(10000, 6000), pOut);
    auto* pOther = new CRRoofPlane;
    pOther->vAdd(&doc);
    pOther->nAddLine(CGPoint(10000, 6000), CGPoint(5000, 6000), pOut);
    pOther->nAddLine(CGPoint(5000, 6000), CGPoint(0, 6000), pOut);
    pOther->nAddLine(CGPoint(0, 6000), CGPoint(0, 0), pOut);
    // The surface rests on the short piece from (10000, 6000) to (5000, 6000), so the merging has
    // to change both its parent and its base line.
    CRRoofSurface* pSurface = pOther->pAddSurface(pOther->m_LimitArea.pGetLine(0), 30.0);
    ASSERT_NE(pSurface, nullptr);
    // Locking is what starts the merge. The calling plane stays and takes over lines and surfaces;
    // the other one leaves the document and must not be used after this.
    pPlane->m_LimitArea.vLock();
    ASSERT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetAt(0), pPlane);
    EXPECT_TRUE(pPlane->m_LimitArea.m_bIsLocked);
    // The lines add up to 2 + 3 = 5, and the two collinear pieces at y = 6000 become one. That
    // also carries base point 2 from x = 5000 to 0.
    EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 1);
    EXPECT_EQ(pSurface->m_pMyParent, pPlane);
    EXPECT_TRUE(pPlane->bHasLine(pSurface->m_pBase1Line));
    EXPECT_TRUE(pSurface->m_Base2Pnt.bNear2D(CGPoint(0, 6000)));
}

TEST_F(LimitEditFixture, OnlyThePlainDrawingOfALineRegistersItForSnappingAndAJointTickIsNotSnapped)
{
    CRRoofPlane* pPlane = pAddPlane({{0, 0}, {4000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 0);
    CRPlaneLimitLine* pFirst = pLine(pPlane, 0);
    CKapView view;
    // A document that deletes itself when its last view goes would call delete on a fixture member
    // here.
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&view);
    view.transform.dScaleX = view.transform.dScaleY = 0.05;
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 200, 200));
    CBitmap* pOld = mem.SelectObject(&bmp);
    const auto nSnapped = [&](int nMode) {
        // The buffer is emptied before each drawing, so the count belongs to this one mode.
        view.pointBuffer.vReset();
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        pFirst->vDraw(&mem, &context, nMode, 0);
        int n = 0;
        for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
        {
            const CRPointRecord* r = view.pointBuffer.pGetRecord(i);
            if (r->m_pObject == pFirst && r->m_nKind == CRPointRecord::SEGMENT)
            {
                EXPECT_EQ(r->m_nDrawType, 13);
                // The line meets a collinear neighbour at (4000, 0), where the joint tick is
                // drawn. Only the line itself touches (0, 0), so a registered tick would fail here
                // and also raise the count above 1.
                EXPECT_TRUE(r->m_pnt1.bNear2D(CGPoint(0, 0)) || r->m_pnt2.bNear2D(CGPoint(0, 0)));
                ++n;
            }
        }
        return n;
    };
    EXPECT_EQ(nSnapped(0), 1);
    EXPECT_EQ(nSnapped(1), 0);
    EXPECT_EQ(nSnapped(2), 0);
    CRPlaneLimitLine unset;
    CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    view.pointBuffer.vReset();
    unset.vDraw(&mem, &context, 0, 0);
    EXPECT_EQ(view.pointBuffer.nGetCount(), 0);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    mem.SelectObject(pOld);
    mem.DeleteDC();
    // The view is a local and dies before the document, which must not keep it in its list.
    doc.RemoveView(&view);
}

} // namespace kvlimitedittest

namespace
{
// A line from (0, 0) to (1000, 0) with both points set, linked as asked.
struct FreeEndCase
{
    const char* pszName;
    bool bPrev, bNext;
    int bPnt1, bPnt2;
    CGPoint pt;
    // 1 or 2 is the free end that was hit. -1 means that an end was hit but is linked, or that the
    // line's other point is not set. 0 means that no set end is near.
    int nResult;
};
} // namespace

TEST(PlaneLimitLine, AFreeEndIsAnEndWithItsPointSetAndNoLinkThere)
{
    CRPlaneLimitLine other;
    // The first case shows that x and y are compared separately: (999.1, 0.9) is 0.9 off in each,
    // although the straight distance is about 1.27, while 1.1 along x alone is too far.
    const FreeEndCase aCases[] = {
        {"0.9 from the unlinked end 2", false, false, 1, 1, CGPoint(999.1, 0.9), 2},
        {"end 2 of a line linked only before", true, false, 1, 1, CGPoint(1000, 0), 2},
        {"end 1 of a line linked only after", false, true, 1, 1, CGPoint(0.5, 0), 1},
        {"end 1 of a line linked before", true, false, 1, 1, CGPoint(0, 0), -1},
        {"end 2 of a line linked after", false, true, 1, 1, CGPoint(1000, 0), -1},
        {"either end of a line linked both ways", true, true, 1, 1, CGPoint(1000, 0), -1},
        {"end 2 while point 1 is not set", false, false, 0, 1, CGPoint(1000, 0), -1},
        {"end 2 while point 2 is not set", false, false, 1, 0, CGPoint(1000, 0), 0},
        {"1.1 from the end", false, false, 1, 1, CGPoint(1001.1, 0), 0},
        {"the middle", false, false, 1, 1, CGPoint(500, 0), 0},
    };
    for (const FreeEndCase& c : aCases)
    {
        CRPlaneLimitLine line;
        line.m_Pnt1 = CGPoint(0, 0, 0);
        line.m_Pnt2 = CGPoint(1000, 0, 0);
        line.m_bPnt1 = c.bPnt1;
        line.m_bPnt2 = c.bPnt2;
        line.m_pPrev = c.bPrev ? &other : nullptr;
        line.m_pNext = c.bNext ? &other : nullptr;
        EXPECT_EQ(line.nTestFreeEnd(c.pt), c.nResult) << c.pszName;
    }
    // While a design script builds roofs, ends are met within 0.1 only.
    CRPlaneLimitLine line;
    line.m_Pnt2 = CGPoint(1000, 0, 0);
    line.m_bPnt1 = line.m_bPnt2 = 1;
    // The switch is static and so holds for every limit line. It has to be paired with
    // vEndFineEnds, or later tests would run with the narrow reach.
    CRPlaneLimitLine::vBeginFineEnds();
    EXPECT_EQ(line.nTestFreeEnd(CGPoint(999.5, 0)), 0);
    EXPECT_EQ(line.nTestFreeEnd(CGPoint(999.95, 0)), 2);
    CRPlaneLimitLine::vEndFineEnds();
    EXPECT_EQ(line.nTestFreeEnd(CGPoint(999.5, 0)), 2);
}

TEST(PlaneLimitLine, APointOnTheLineIsAnEndTheMidpointAtHeightZeroOrAnyOtherPlace)
{
    CRPlaneLimitLine line;
    line.m_Pnt1 = CGPoint(0, 0, 100);
    line.m_Pnt2 = CGPoint(1000, 0, 100);
    // An end is found whatever the height, since z = 0 matches a line lying at 100. The midpoint
    // counts as 3 only at height 0; even at the line's own height of 100 it is just another place.
    // Sideways 0.04 is still on the line and 0.2 is not.
    const struct
    {
        CGPoint pt;
        int nResult;
    } aCases[] = {
        {CGPoint(0.4, 0.4, 0), 1},    {CGPoint(999.6, -0.4, 0), 2}, {CGPoint(500, 0, 0), 3},
        {CGPoint(500, 0, 5), 4},      {CGPoint(500, 0, 100), 4},    {CGPoint(250, 0.04, 0), 4},
        {CGPoint(250, 0.2, 0), 0},    {CGPoint(1010, 0, 0), 0},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(line.nPntOnLine(c.pt), c.nResult) << c.pt.x << "," << c.pt.y << "," << c.pt.z;
}

// What a line names as connected (its next and previous line, nulls too)
// is what it takes out again; another line's neighbours stay, and fewer
// than two entries are refused.
TEST(PlaneLimitLine, TheConnectedLinesItNamesAreTheOnesItTakesOutAgain)
{
    CRPlaneLimitLine a, b, line, other;
    for (bool bLinked : {true, false})
    {
        line.m_pNext = bLinked ? &a : nullptr;
        line.m_pPrev = bLinked ? &b : nullptr;
        CObArray aConnected;
        line.vGetConnected(aConnected);
        ASSERT_EQ(aConnected.GetSize(), 2);
        // The order is fixed: entry 0 is the next line and entry 1 the previous one, and
        // vRemoveConnected compares by that place.
        EXPECT_EQ(aConnected[0], line.m_pNext);
        EXPECT_EQ(aConnected[1], line.m_pPrev);
        line.vRemoveConnected(aConnected);
        EXPECT_EQ(aConnected.GetSize(), 0) << bLinked;
    }
    other.m_pNext = &b;
    other.m_pPrev = &a;
    CObArray aOthers;
    other.vGetConnected(aOthers);
    // This line has the same two neighbours as the other one, but in opposite places, so neither
    // entry matches and both stay.
    line.m_pNext = &a;
    line.m_pPrev = &b;
    line.vRemoveConnected(aOthers);
    EXPECT_EQ(aOthers.GetSize(), 2) << "neither entry is where this line has it";

    CObArray aOne;
    aOne.Add(&a);
    bool bRefused = false;
    try
    {
        line.vRemoveConnected(aOne);
    }
    catch (CException* e)
    {
        bRefused = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)) != FALSE;
        // An MFC exception caught by pointer has to be freed with Delete.
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(aOne.GetSize(), 1);
    line.m_pNext = line.m_pPrev = other.m_pNext = other.m_pPrev = nullptr;
}
