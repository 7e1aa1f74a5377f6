// The insert roof surface command: a base between two limit-line points of
// one plane, the planes that take an inserted surface and those that do
// not, the sheet cancelled, Escape and step back.
#include "commands/tests/CommandTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RCmdSurf.h"

namespace
{

// Runs the insert surface command on a closed 10000 by 8000 plane that is put into the document
// first. Step 1 waits for the first base point and step 2 for the second. The plane already holds
// the new surface from the first point on; the second point completes it, while Escape or step
// back removes it. Undo is off while a surface is half entered and on again at step 1.
class CmdSurf : public CommandViewTest
{
protected:
    CRCmdSurf* pStart()
    {
        m_pDoc->bViewerFile = 1;
        m_pMain->SendMessage(WM_COMMAND, 32849, 0);
        AfxPumpPendingMessages();
        return dynamic_cast<CRCmdSurf*>(pGetActiveCommand());
    }
    // With 1 the plane accepts inserted surfaces; with 0 it is an individual plane, which refuses
    // another once it has its own.
    CRRoofPlane* pPlane(int bAutomatic)
    {
        return pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, bAutomatic);
    }
    void vEscape()
    {
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
    }
};

TEST_F(CmdSurf, TwoPointsOnACombinedPlaneGiveItASurfaceAndTheCommandStartsOver)
{
    CRRoofPlane* p = pPlane(1);
    CRCmdSurf* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(pCmd->nStep, 1);
    vEnter(5000, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    EXPECT_FALSE(m_pDoc->m_bUndoEnabled);
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    // This point lies about 2.2 from (5000, 0). It is refused without losing the first point or
    // the surface.
    vEnter(5001, 2);
    EXPECT_EQ(pCmd->nStep, 2) << "too close to the first point";
    vEnter(10000, 0);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    CGPoint ptBase2;
    EXPECT_TRUE(p->pGetSurface(0)->bGetBase2Pnt(ptBase2));
    EXPECT_NEAR(ptBase2.x, 10000.0, 1e-6);
    EXPECT_EQ(pCmd->m_pPlane, nullptr);
}

TEST_F(CmdSurf, AnIndividualPlaneWithItsSurfaceTakesNoOther)
{
    CRRoofPlane* p = pPlane(0);
    auto* pOwn = new CRRoofSurface(p, m_pDoc);
    p->vTakeSurface(pOwn);
    CRCmdSurf* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    // A refused click must leave no trace: the step, the surface count and the undo state all stay
    // as they were.
    vEnter(5000, 0);
    EXPECT_EQ(pCmd->nStep, 1) << "still waiting for a first point";
    EXPECT_EQ(p->nGetSurfaceCount(), 1);
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
}

TEST_F(CmdSurf, EscapeAndStepBackAfterTheFirstPointRemoveTheSurface)
{
    CRRoofPlane* p = pPlane(1);
    CRCmdSurf* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(5000, 0);
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    // Step back and Escape are each tried after a fresh first point and must both end at step 1
    // with no surface. Only the further Escape at step 1 ends the command.
    pCmd->vOnStepBack();
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(p->nGetSurfaceCount(), 0);
    vEnter(5000, 0);
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    vEscape();
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(p->nGetSurfaceCount(), 0);
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    vEscape();
    EXPECT_EQ(dynamic_cast<CRCmdSurf*>(pGetActiveCommand()), nullptr);
}

TEST_F(CmdSurf, CancellingTheSheetAsksForTheSecondPointAgain)
{
    CRRoofPlane* p = pPlane(1);
    CRCmdSurf* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    pCmd->vSetShowProps(TRUE);
    vEnter(5000, 0);
    // The answer has to be set up before the point is entered, because the sheet opens while that
    // input is handled.
    CKvTestDriver::AnswerDialog(225, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(10000, 0);
    EXPECT_EQ(pCmd->nStep, 2);
    ASSERT_EQ(p->nGetSurfaceCount(), 1);
    CGPoint ptBase;
    p->pGetSurface(0)->vGetBase1Pnt(ptBase);
    EXPECT_NEAR(ptBase.x, 5000.0, 1e-6) << "the first base point stays";
    CKvTestDriver::AnswerDialog(225, [](CKvDialogScript& s) { s.Ok(); });
    // A different second point is accepted after the cancel, so the base now runs from the kept
    // (5000, 0) to (10000, 8000).
    vEnter(10000, 8000);
    EXPECT_EQ(pCmd->nStep, 1);
    // The sheet was switched on above for this test and is switched off again before it ends.
    pCmd->vSetShowProps(FALSE);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
}

} // namespace
