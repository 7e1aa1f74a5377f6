// The combined roof surfaces command: an outline clicked edge by edge with
// a slope per edge (90 or Escape for a gable), closing on the first point,
// the height by a typed level, the defaults it keeps, Escape and step back.
#include "commands/tests/CommandTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RCmdRoof.h"
#include "roofgen/RCmdSurf.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

namespace
{

// Runs the roof command through the main window and view, and checks its step, the plane being
// drawn and the document's plane list after the inputs. pStart() launches the command, then vEnter
// gives it points and vExecuteTyped gives it answers. nStep names the input awaited: 1 the first
// point, 3 the next point, 4 the slope of the edge just drawn, 6 the reference point, 7 the
// z-level. vDrawDuoPitch stops at step 6, so its caller must still supply a height before the
// plane reaches the document.
class CmdRoof : public CommandViewTest
{
protected:
    // Returns null when another command, or none, is active after the messages are pumped, so the
    // tests assert on the result before they use it.
    CRCmdRoof* pStart()
    {
        m_pDoc->bViewerFile = 1;
        m_pMain->SendMessage(WM_COMMAND, 32841, 0);
        AfxPumpPendingMessages();
        return dynamic_cast<CRCmdRoof*>(pGetActiveCommand());
    }
    int nPlanes() { return int(m_pDoc->pGetRoofPlaneAr()->GetSize()); }
    void vEscape()
    {
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
    }
    // A 10 m by 8 m outline: pitched along x, gables at the ends, the last
    // click repeated to close it.
    void vDrawDuoPitch(CRCmdRoof* pCmd)
    {
        vEnter(0, 0);
        vEnter(10000, 0);
        // A failed ASSERT in a void helper leaves only the helper, not the test that called it. A
        // caller that depends on the closed outline has to check nStep itself.
        ASSERT_EQ(pCmd->nStep, 4);
        vExecuteTyped("30");
        vEnter(10000, 8000);
        vExecuteTyped("90");
        vEnter(0, 8000);
        // The empty answer takes the 30 of the first edge, not the 90 typed for the gable in
        // between.
        vExecuteTyped("");
        vEnter(0, 8000);
        ASSERT_EQ(pCmd->nStep, 4) << "the repeated point closes the outline";
        // Escape here answers the slope prompt of the closing edge, from (0, 8000) back to (0, 0),
        // and makes it a gable. At step 3 the same key would discard the whole drawing.
        vEscape();
    }
};

TEST_F(CmdRoof, AClosedOutlineWithGablesGetsItsTypedHeightAndKeepsTheSlope)
{
    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawDuoPitch(pCmd);
    ASSERT_EQ(pCmd->nStep, 6) << "closed: the reference point is asked for";
    EXPECT_EQ(nPlanes(), 0) << "the new plane joins the document only when finished";
    EXPECT_FALSE(m_pDoc->m_bUndoEnabled);
    // A number typed at step 6 finishes the roof at once, without passing through step 7.
    vExecuteTyped("2500");
    ASSERT_EQ(nPlanes(), 1);
    CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 2) << "no surfaces on the gables";
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_DOUBLE_EQ(pPlane->pGetSurface(i)->m_dPlaneAngle, 30.0);
        EXPECT_NEAR(pPlane->pGetSurface(i)->dGetBaseHeight(0), 2500.0, 1e-6);
    }
    EXPECT_EQ(pCmd->nStep, 1) << "the next roof may start";
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    // The slopes given were 30, 90, empty and Escape. The default is still 30, so neither way of
    // making a gable overwrites it.
    EXPECT_DOUBLE_EQ(pCmd->m_dDefaultSlope, 30.0);
}

// The next roof is offered the slope and the height last given at the
// z-level prompt: an empty answer takes them. A number typed for the
// reference point instead sets that roof alone.
TEST_F(CmdRoof, TheNextRoofTakesTheLastSlopeAndHeight)
{
    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    const double dStart = pCmd->m_dDefaultHeight;
    vDrawDuoPitch(pCmd);
    vExecuteTyped("2700");
    EXPECT_DOUBLE_EQ(pCmd->m_dDefaultHeight, dStart) << "a typed reference height is not kept";
    // The order of the entries matters: the first types 2500 at the z-level and makes it the
    // default, the second answers with nothing and must get the same 2500. Each outline is 10000
    // wide, so starting at 20000 and 40000 keeps the clicks off the limit lines of earlier roofs,
    // where a first click would extend that plane instead of starting a new one.
    struct Roof
    {
        double x0;
        const char* pszHeight;
    } aRoofs[] = {{20000, "2500"}, {40000, ""}};
    for (const Roof& r : aRoofs)
    {
        SCOPED_TRACE(r.x0);
        vEnter(r.x0, 0);
        vEnter(r.x0 + 10000, 0);
        ASSERT_EQ(pCmd->nStep, 4);
        vExecuteTyped("");
        vEnter(r.x0 + 10000, 8000);
        vExecuteTyped("90");
        vEnter(r.x0, 8000);
        vExecuteTyped("");
        vEnter(r.x0, 8000);
        vEscape();
        ASSERT_EQ(pCmd->nStep, 6);
        // The reference point on the eaves, then the z-level.
        vEnter(r.x0 + 5000, 0);
        ASSERT_EQ(pCmd->nStep, 7);
        vExecuteTyped(r.pszHeight);
        // The newest plane is the last in the list: index 1 on the first pass, 2 on the second.
        CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(nPlanes() - 1);
        ASSERT_EQ(pPlane->nGetSurfaceCount(), 2) << "Escape at the slope prompt makes a gable too";
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_DOUBLE_EQ(pPlane->pGetSurface(i)->m_dPlaneAngle, 30.0) << "the last slope";
            EXPECT_NEAR(pPlane->pGetSurface(i)->dGetBaseHeight(0), 2500.0, 1e-6);
        }
        EXPECT_DOUBLE_EQ(pCmd->m_dDefaultHeight, 2500.0);
    }
    EXPECT_EQ(nPlanes(), 3);
}

// Escape works in two stages. At step 3 it drops the unfinished plane and returns to step 1 with
// the command still active; at step 1 it ends the command. The last check therefore asks for the
// active command and no longer reads pCmd.
TEST_F(CmdRoof, EscapeAfterTheFirstEdgeDiscardsTheDrawing)
{
    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 0);
    vEnter(10000, 0);
    vExecuteTyped("30");
    ASSERT_EQ(pCmd->nStep, 3);
    vEscape();
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(pCmd->m_pPlane, nullptr);
    EXPECT_EQ(nPlanes(), 0);
    vEscape();
    EXPECT_EQ(dynamic_cast<CRCmdRoof*>(pGetActiveCommand()), nullptr) << "Escape before a point ends the command";
}

TEST_F(CmdRoof, StepBackTakesTheLastEdgeAndItsSurfaceAway)
{
    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 0);
    vEnter(10000, 0);
    vExecuteTyped("30");
    vEnter(10000, 8000);
    vExecuteTyped("40");
    ASSERT_EQ(pCmd->m_pPlane->nGetSurfaceCount(), 2);
    // Three points and two sloped edges exist here. One step back removes the second edge, its 40
    // degree surface and the point (10000, 8000) together, and waits for a next point again.
    pCmd->vOnStepBack();
    EXPECT_EQ(pCmd->nStep, 3);
    EXPECT_EQ(pCmd->m_pPlane->nGetLimitLineCount(), 1);
    EXPECT_EQ(pCmd->m_pPlane->nGetSurfaceCount(), 1);
    EXPECT_EQ(pCmd->aPnts.GetSize(), 2);
    // The outline is still open and its plane unfinished, so the test ends the command itself.
    pCmd->vTerminate();
}

TEST_F(CmdRoof, StepBackAfterStartingOnAnExistingPlaneLeavesItsLine)
{
    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawDuoPitch(pCmd);
    vExecuteTyped("2500");
    ASSERT_EQ(nPlanes(), 1);
    CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    // The middle of the first edge, which runs from (0, 0) to (10000, 0).
    vEnter(5000, 0);
    EXPECT_EQ(pCmd->m_pPlane, pPlane) << "a click on its limit line extends the plane";
    EXPECT_FALSE(pCmd->m_bNewPlane);
    // m_pPlane is now the document's own plane, so stepping back may only let go of it. Removing
    // it, as with a newly drawn plane, would take a finished roof out of the project.
    pCmd->vOnStepBack();
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
    EXPECT_EQ(pPlane->nGetSurfaceCount(), 2);
    EXPECT_EQ(nPlanes(), 1);
}

// An open plane of the project, three edges with one slope at 2500: a roof
// started on its free end and closed on its other one adds its surface to
// that plane at the plane's own height, with no height prompt.
TEST_F(CmdRoof, ARoofStartedOnAnOpenPlanesEndClosesThatPlaneAtItsOwnHeight)
{
    auto* pOpen = new CRRoofPlane;
    CRPlaneLimitLine* pLine = nullptr;
    const CGPoint aCorners[] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    // Four corners give three lines; the side from (0, 8000) to (0, 0) is left out and keeps the
    // outline open.
    for (int i = 0; i + 1 < 4; ++i)
        ASSERT_GE(pOpen->nAddLine(aCorners[i], aCorners[i + 1], pLine), 1);
    CRRoofSurface* pEaves = pOpen->pAddSurface(pOpen->m_LimitArea.pGetLine(0), 30.0);
    ASSERT_NE(pEaves, nullptr);
    // Both ends of the eaves get 2500, which is the height the closing surface is expected to take
    // over.
    pEaves->vSetBaseHeight(0, 2500.0);
    pEaves->vSetBaseHeight(1, 2500.0);
    // The plane must be in the document before the command starts, or the first click would have
    // no free end to find.
    pOpen->vAdd(m_pDoc);
    ASSERT_FALSE(pOpen->bHasClosedOutline());

    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 8000);
    ASSERT_EQ(pCmd->m_pPlane, pOpen) << "the free end belongs to the open plane";
    // The two clicks draw just the missing fourth side, from the end of the outline back to its
    // start.
    vEnter(0, 0);
    ASSERT_EQ(pCmd->nStep, 4);
    vExecuteTyped("40");
    EXPECT_EQ(pCmd->nStep, 1) << "closed on the plane's own height: no reference point, no z-level";
    EXPECT_EQ(nPlanes(), 1);
    EXPECT_TRUE(pOpen->bHasClosedOutline());
    ASSERT_EQ(pOpen->nGetSurfaceCount(), 2);
    CRRoofSurface* pNew = pOpen->pGetSurface(1);
    EXPECT_DOUBLE_EQ(pNew->m_dPlaneAngle, 40.0);
    EXPECT_NEAR(pNew->dGetBaseHeight(0), 2500.0, 1e-6);
    EXPECT_NEAR(pNew->dGetBaseHeight(1), 2500.0, 1e-6);
}

TEST_F(CmdRoof, TheDrawnPlaneTakesAnInsertedSurfaceOnItsGable)
{
    CRCmdRoof* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawDuoPitch(pCmd);
    vExecuteTyped("2500");
    ASSERT_EQ(nPlanes(), 1);
    // The command is back at step 1 after the finished roof, so one Escape ends it before the
    // surface command is started.
    vEscape();
    m_pMain->SendMessage(WM_COMMAND, 32849, 0);
    AfxPumpPendingMessages();
    auto* pSurf = dynamic_cast<CRCmdSurf*>(pGetActiveCommand());
    ASSERT_NE(pSurf, nullptr);
    // The gable line runs from (10000, 0) to (10000, 8000): y 2000 is a quarter of the way and
    // refused, y 4000 is the middle and accepted.
    vEnter(10000, 2000);
    EXPECT_EQ(pSurf->nStep, 1) << "a first base point between an end and the middle of a line is refused";
    vEnter(10000, 4000);
    ASSERT_EQ(pSurf->nStep, 2) << "the middle of the gable line takes the first base point";
    vEnter(10000, 8000);
    EXPECT_EQ(pSurf->nStep, 1);
    // Two surfaces from the drawn slopes plus the inserted one.
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->pGetPlane(0)->nGetSurfaceCount(), 3);
}

} // namespace
