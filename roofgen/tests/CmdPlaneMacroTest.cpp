// The roof surface macro command: the dialog, the placement points, the
// height by a typed number or a reference point and z-level, Escape after
// the build, and the angle step of the ridged dormer.
#include "commands/tests/CommandTestSupport.h"

#include "core/PolyGeom.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RCmdPlaneMacro.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "roofgen/RPlaneMacros.h"
#include "roofgen/RRoofHeightDlg.h"
#include "roofgen/tests/PlateWallSupport.h"
#include "trussdata/RDimensions.h"
#include "trussedit/WallGeometry.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// Runs the roof surface macro command through the main window: a scripted dialog picks a macro,
// entered points place and build it, and a typed or proposed height lifts the roof and ends the
// command. The tests follow progress by nStep: 2 while points are taken, 4 when the built roof
// waits for a height or a reference point, 5 when a reference point waits for its height. vChoose
// only registers an answer, so it has to come before the command that opens the dialog. The
// proposed height depends on document settings and on the walls and roofs present, so these are
// set up before the reference point is entered.
class CmdPlaneMacro : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // Stored dimensions outlive a single macro object, so they are reset here to give each
        // test the same starting roof.
        CRPlaneMacroDlg::vResetAllDimensions(m_pDoc);
    }
    // The dialog chooses the macro of the class with its stored dimensions.
    void vChoose(const char* pszClass)
    {
        // The script runs when the dialog opens, after this method has returned, so it captures
        // its own copy of the name.
        const std::string strClass = pszClass;
        CKvTestDriver::AnswerDialog(223, [strClass](CKvDialogScript& s) {
            auto& dlg = *static_cast<CRPlaneMacroDlg*>(s.GetDialog());
            // Clicks the spin button until the current macro has the wanted class name. The macro
            // count bounds the search: if no class matches, the loop still ends and OK takes
            // whichever macro is current.
            for (int i = 0; i < dlg.nGetMacroCount() && strClass != dlg.pGetMacro(dlg.nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName; ++i)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            s.Ok();
        });
    }
    CRCmdPlaneMacro* pStart()
    {
        m_pMain->SendMessage(WM_COMMAND, 32837, 0);
        AfxPumpPendingMessages();
        // The cast gives null when the command has already ended or another one is active, for
        // example after Cancel in the dialog. Tests use the same cast to see that the command is
        // over.
        return dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand());
    }
    int nPlanes() { return int(m_pDoc->pGetRoofPlaneAr()->GetSize()); }
    // Macro 1A over 10000 by 8000, built; the command asks for the height reference.
    CRCmdPlaneMacro* pPlaceRoof()
    {
        vChoose("CRPlaneMacro1A");
        CRCmdPlaneMacro* pCmd = pStart();
        // Without a command the points are not entered, and the null result fails the caller's own
        // assertion.
        if (pCmd != nullptr)
        {
            vEnter(0, 0);
            vEnter(10000, 0);
            vEnter(10000, 8000);
        }
        return pCmd;
    }
};

TEST_F(CmdPlaneMacro, TypedHeightPlacesTheRoofAtTheFirstBasePoint)
{
    vChoose("CRPlaneMacro1A");
    CRCmdPlaneMacro* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_NE(pCmd->pGetMacro(), nullptr);
    EXPECT_EQ(pCmd->nStep, 2);
    vEnter(0, 0);
    vEnter(10000, 0);
    vEnter(10000, 8000);
    // The third point completes the base and builds the roof at once, so the plane is already in
    // the document while the command still waits for its height at step 4.
    EXPECT_EQ(nPlanes(), 1);
    EXPECT_EQ(pCmd->nStep, 4);
    EXPECT_FALSE(m_pDoc->m_bUndoEnabled) << "no undo while the roof is unfinished";
    CRRoofSurface* pFront = pCmd->pGetMacro()->pGetSurface(0);
    ASSERT_NE(pFront, nullptr);
    CGPoint ptBase;
    pFront->vGetBase1Pnt(ptBase);
    vExecuteTyped("2700");
    EXPECT_NEAR(pFront->dGetBaseHeight(0), 2700.0, 1e-6);
    EXPECT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr) << "the command has ended";
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    EXPECT_EQ(nPlanes(), 1);
}

TEST_F(CmdPlaneMacro, ReferencePointProposesWallTopOverThePitch)
{
    m_pDoc->vSetCommonInt(114, 0);
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(pCmd->nStep, 4);
    // This point is far outside the 10000 by 8000 roof, so no roof gives a height here, and with
    // setting 114 off the fixed height is not used either.
    vEnter(50000, 50000);
    ASSERT_EQ(pCmd->nStep, 5);
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pHeight, nullptr);
    const double dPitch = pHeight->dArg1;
    const double d = double(int(m_pDoc->pGetDimensions()->nGetDim(0)));
    // The dimension, cut to a whole number, is measured square to the slope; dividing by the
    // cosine of the pitch turns it into a vertical height. At a pitch of 45, for instance, 200
    // would add about 282.8 to the wall top in dArg2.
    EXPECT_NEAR(pHeight->dValue, pHeight->dArg2 + d / std::cos(dPitch * M_PI / 180.0), 1e-6);
    vExecuteTyped("3000");
    EXPECT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr);
}

// The height proposed for a reference point on another roof is that roof's
// height there, with no calculator; outside any roof, with setting 114 on,
// it is the project's fixed height (real 8).
TEST_F(CmdPlaneMacro, AReferenceOnAnotherRoofProposesItsHeightAndSetting114TheFixedHeight)
{
    m_pDoc->vSetCommonInt(114, 0);
    CRCmdPlaneMacro* pFirst = pPlaceRoof();
    ASSERT_NE(pFirst, nullptr);
    CRRoofSurface* pFront = pFirst->pGetMacro()->pGetSurface(0);
    ASSERT_NE(pFront, nullptr);
    vExecuteTyped("2700");
    ASSERT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr);
    CGPoint ptOnFirst(5000, 1000);
    // GetSurfacePnt leaves x and y alone and writes the surface's height there into z. It is
    // called after 2700 was typed, because that input moves the surface; the point lies 1000 in
    // from the eave, so its height must be above 2700.
    pFront->GetSurfacePnt(ptOnFirst);
    ASSERT_GT(ptOnFirst.z, 2700.0);

    const struct
    {
        const char* pszCase;
        CGPoint ptReference;
        int nSetting114;
        double dExpected;
    } aCases[] = {
        {"on the first roof", CGPoint(5000, 1000), 0, ptOnFirst.z},
        {"on the first roof, setting 114 on", CGPoint(5000, 1000), 1, ptOnFirst.z},
        {"outside any roof, setting 114 on", CGPoint(50000, 50000), 1, 2950.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        m_pDoc->vSetCommonInt(114, short(c.nSetting114));
        m_pDoc->vSetCommonReal(8, 2950.0);
        vChoose("CRPlaneMacro1A");
        CRCmdPlaneMacro* pCmd = pStart();
        ASSERT_NE(pCmd, nullptr);
        // Each pass places its roof at x 20000 to 30000 and leaves it there. Neither reference
        // point, at x 5000 or at 50000, falls on these roofs, so earlier passes cannot change a
        // later proposal.
        vEnter(20000, 0);
        vEnter(30000, 0);
        vEnter(30000, 8000);
        ASSERT_EQ(pCmd->nStep, 4);
        vEnter(c.ptReference.x, c.ptReference.y);
        ASSERT_EQ(pCmd->nStep, 5);
        auto* pHeight = dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput());
        ASSERT_NE(pHeight, nullptr);
        EXPECT_NEAR(pHeight->dValue, c.dExpected, 1e-6);
        vExecuteTyped("3000");
        ASSERT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr);
    }
    m_pDoc->vSetCommonInt(114, 0);
}

// A dormer stands on an existing roof: the height proposed for a reference
// point is its own roof's height there, not the wall top over the pitch.
TEST_F(CmdPlaneMacro, ADormerProposesItsRoofsHeightAtTheReferencePoint)
{
    m_pDoc->vSetCommonInt(114, 0);
    vChoose("CRPlaneMacro6A");
    CRCmdPlaneMacro* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(1000, 1000);
    vEnter(3000, 1000);
    // This macro is built from two points, where 1A needs three. No main roof was placed, so the
    // dormer is the only plane that could give a height.
    ASSERT_EQ(pCmd->nStep, 4);
    ASSERT_EQ(nPlanes(), 1);
    const CGPoint ptReference(2000, 1500);
    const CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    double dExpected = 0.0;
    bool bUnder = false;
    // Looks for the first surface whose polygon holds the reference point, with a tolerance of
    // 0.05, and takes its height there. This is done before the point is entered, so the
    // expectation does not come from the command's own proposal.
    for (int i = 0; i < pPlane->nGetSurfaceCount() && !bUnder; ++i)
        if (CRRoofSurface* pSurface = pPlane->pGetSurface(i);
            iPntInPolygon(ptReference, pSurface->pGetPolygon(), 0.05) >= 0)
        {
            CGPoint pt = ptReference;
            pSurface->GetSurfacePnt(pt);
            dExpected = pt.z;
            bUnder = true;
        }
    ASSERT_TRUE(bUnder) << "the point lies on the dormer";
    vEnter(ptReference.x, ptReference.y);
    ASSERT_EQ(pCmd->nStep, 5);
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pHeight, nullptr);
    EXPECT_NEAR(pHeight->dValue, dExpected, 1e-6);
    vExecuteTyped("3000");
}

// Step back after the build takes the roof down with its newest point;
// with no point left it goes back to the dialog.
TEST_F(CmdPlaneMacro, StepBackTakesBackThePointsOneByOneAndThenReturnsToTheDialog)
{
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(pCmd->nStep, 4);
    ASSERT_EQ(nPlanes(), 1);
    vSend(32801);
    EXPECT_EQ(nPlanes(), 0);
    EXPECT_EQ(pCmd->nStep, 2);
    ASSERT_EQ(pCmd->m_aPoints.GetSize(), 2);
    EXPECT_TRUE(pCmd->m_aPoints[1].bNear2D(CGPoint(10000, 0)));
    // Two points are left, so these two steps back empty the list without opening the dialog. Its
    // answer is registered only afterwards, for the fourth step back.
    vSend(32801);
    vSend(32801);
    EXPECT_EQ(pCmd->m_aPoints.GetSize(), 0);
    EXPECT_EQ(pCmd->nStep, 2);

    bool bDialog = false;
    CKvTestDriver::AnswerDialog(223, [&bDialog](CKvDialogScript& s) {
        bDialog = true;
        s.Ok();
    });
    vSend(32801);
    EXPECT_TRUE(bDialog);
    // The same command object carries on after the dialog, so pCmd stays valid for the points that
    // follow.
    ASSERT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), pCmd);
    EXPECT_EQ(pCmd->nStep, 2) << "placing the macro chosen again";
    vEnter(0, 0);
    vEnter(10000, 0);
    vEnter(10000, 8000);
    EXPECT_EQ(nPlanes(), 1);
}

TEST_F(CmdPlaneMacro, AClickedWallGivesTheTopOfItsNearerEndAndNoWallTheProjectHeight)
{
    m_pDoc->vSetCommonInt(114, 0);
    m_pDoc->vSetCommonReal(2, 2555.0);
    const CPlateWall plate(*m_pDoc, CGPoint(0, -3000), CGPoint(10000, -3000), 2400.0);
    auto* pWall = static_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(0));
    // Only end 1 is raised, from 2400 to 2700, so the height returned tells which end was chosen.
    pWall->vSetZ(1, CRWall::LEVEL_UPPER, 2700.0);
    // Along the middle of the wall's body, at a station from its start.
    CGPoint c[4];
    pWall->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    auto ptOnWall = [&](double x) { return CGPoint(x, (c[0].y + c[1].y) / 2.0); };
    // The wall was put straight into the document, not drawn by a command, so the view is redrawn
    // before points are looked up on it.
    m_pView->RedrawWindow();
    AfxPumpPendingMessages();
    struct Case
    {
        const char* pszName;
        CGPoint p;
        double dExpected;
    } cases[] = {
        {"nearer end 0", ptOnWall(1000), 2400.0},
        {"equally far from both ends: end 1", ptOnWall(5000), 2700.0},
        {"nearer end 1", ptOnWall(9000), 2700.0},
        {"no wall there: the project's wall height", CGPoint(5000, -6000), 2555.0},
    };
    for (const Case& k : cases)
    {
        // A filter type is left in the buffer on purpose: finding the filter empty afterwards then
        // shows that dGetWallTopAt clears it, also where no wall is hit.
        m_pView->pointBuffer.vAddType(10);
        EXPECT_DOUBLE_EQ(dGetWallTopAt(k.p), k.dExpected) << k.pszName;
        EXPECT_EQ(m_pView->pointBuffer.GetTypes().GetSize(), 0) << k.pszName << ": the pick filter is left empty";
    }
    // The reference point of the roof is such a click.
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(pCmd->nStep, 4);
    m_pView->RedrawWindow();
    AfxPumpPendingMessages();
    vEnter(ptOnWall(1000).x, ptOnWall(1000).y);
    ASSERT_EQ(pCmd->nStep, 5);
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pHeight, nullptr);
    EXPECT_DOUBLE_EQ(pHeight->dArg2, 2400.0) << "the base height offered is that wall end's top";
    vExecuteTyped("3000");
}

TEST_F(CmdPlaneMacro, TheReferencePromptOffersTheWallPlateUnderTheRoof)
{
    // The wall runs 500 inside the front eave at y 0 and passes both sides of the roof by 500, so
    // it lies under the whole front.
    const CPlateWall wall(*m_pDoc, CGPoint(-500, 500), CGPoint(10500, 500), 2400.0);
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(pCmd->nStep, 4);
    // At step 4 the active input takes either a point or a typed height; the values it offers are
    // read from it before 2700 is typed.
    auto* pStep = dynamic_cast<CRInpPntOrHeight*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pStep, nullptr);
    EXPECT_DOUBLE_EQ(pStep->dValue2, 2400.0) << "the wall top";
    EXPECT_GT(pStep->dValue3, 0.0) << "eaves to the wall";
    vExecuteTyped("2700");
}

TEST_F(CmdPlaneMacro, TheCalculatorOpensWithPitchAndWallTopAndItsResultLiftsTheRoof)
{
    m_pDoc->vSetCommonInt(114, 0);
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    const CGPoint ptRef(5000, 1000, 0);
    vEnter(ptRef.x, ptRef.y);
    ASSERT_EQ(pCmd->nStep, 5);
    auto* pHeight = dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pHeight, nullptr);
    const double dPitch = pHeight->dArg1, dTop = pHeight->dArg2;
    // Capturing by reference works here, unlike in vChoose, because the dialog opens during the
    // command sent below, while these locals are still alive.
    CKvTestDriver::AnswerDialog(370, [&](CKvDialogScript& s) {
        // The dialog shows its values as text, so they are compared to 1e-4 and not to the 1e-6
        // used for the input's own numbers.
        EXPECT_NEAR(atof(s.GetText(1090)), dPitch, 1e-4);
        EXPECT_NEAR(atof(s.GetText(1336)), dTop, 1e-4);
        s.SetText(1329, "100");
        s.SetText(1330, "0");
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, ID_INPUT_CALCULATOR, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr) << "the result completed the step";
    ASSERT_EQ(nPlanes(), 1);
    CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    // The surface the reference point was measured on passes through it at
    // the computed level.
    const double dExpected = dComputeZLevel(dPitch, 100, 0, dTop);
    bool bFound = false;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
    {
        CGPoint pt = ptRef;
        pPlane->pGetSurface(i)->GetSurfacePnt(pt);
        // The test does not know which surface was measured, so one match among them is enough.
        // The margin of 0.006 leaves room for a height rounded to two decimals, which can be off
        // by 0.005.
        bFound = bFound || std::fabs(pt.z - dExpected) < 0.006;
    }
    EXPECT_TRUE(bFound) << dExpected;
}

TEST_F(CmdPlaneMacro, CancelInTheCalculatorLeavesTheStepWaiting)
{
    m_pDoc->vSetCommonInt(114, 0);
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    vEnter(5000, 1000);
    ASSERT_EQ(pCmd->nStep, 5);
    CKvTestDriver::AnswerDialog(370, [](CKvDialogScript& s) { s.Cancel(); });
    m_pMain->SendMessage(WM_COMMAND, ID_INPUT_CALCULATOR, 0);
    AfxPumpPendingMessages();
    // A cancelled calculator delivers no value, so the same command must still be active at step
    // 5, where a result would have ended it.
    EXPECT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), pCmd);
    EXPECT_EQ(pCmd->nStep, 5);
}

TEST_F(CmdPlaneMacro, EscapeAfterTheBuildRemovesThePlanesAndAsksForPointsAgain)
{
    CRCmdPlaneMacro* pCmd = pPlaceRoof();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_EQ(nPlanes(), 1);
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(nPlanes(), 0);
    ASSERT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), pCmd);
    EXPECT_EQ(pCmd->nStep, 2);
    // Escape drops all the points at once, whereas a step back after the build keeps the first
    // two.
    EXPECT_EQ(pCmd->m_nPointIndex, 0);
    EXPECT_NE(pCmd->pGetMacro(), nullptr) << "the same macro is placed again";
}

TEST_F(CmdPlaneMacro, RidgedDormerTakesAnAngleForItsSecondPoint)
{
    vChoose("CRPlaneMacro6C");
    CRCmdPlaneMacro* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(1000, 1000);
    ASSERT_EQ(pCmd->m_nPointIndex, 1);
    ASSERT_NE(dynamic_cast<CRInpAngle*>(m_pView->pInput->pGetInput()), nullptr);
    CGPoint pt;
    // The angle is put into the entry text and the step is asked for its point directly, so
    // nothing is committed. From (1000, 1000) an angle of 90 leads straight up the y axis, and the
    // point comes out 400 away at (1000, 1400).
    CRInput::vSetInputText("90");
    ASSERT_TRUE(pCmd->bGetStepPoint(m_pView->pInput, pt));
    // The entry text is set through a static method and belongs to no single input, so it is
    // cleared again.
    CRInput::vSetInputText("");
    EXPECT_NEAR(pt.x, 1000.0, 1e-6);
    EXPECT_NEAR(pt.y, 1400.0, 1e-6);
}

TEST_F(CmdPlaneMacro, CancelInTheDialogEndsWithoutChanges)
{
    CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
    pStart();
    EXPECT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr);
    EXPECT_EQ(nPlanes(), 0);
}

} // namespace

namespace
{
// Families 5 and 6 run into the roof they stand on: the height proposed at
// a reference point is their own roof's, on a surface of theirs or, off
// them, that of the surface whose eave lies nearest, even over the other
// roof, over a wall, or with the project's fixed height on; and the
// calculator stays shut.
TEST_F(CmdPlaneMacro, MacrosOnAnExistingRoofProposeTheirOwnRoofsHeightEverywhere)
{
    m_pDoc->vSetCommonInt(114, 0);
    m_pDoc->vSetCommonInt(208, 0);
    m_pDoc->vSetCommonInt(253, 1);
    m_pDoc->vSetCommonReal(8, 2950.0);
    CRCmdPlaneMacro* pMain = pPlaceRoof();
    ASSERT_NE(pMain, nullptr);
    CRRoofSurface* pMainFront = pMain->pGetMacro()->pGetSurface(0);
    vExecuteTyped("2700");
    ASSERT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr);
    // This wall, with its top at 2400, lies under the reference point (5000, -2300) of one case,
    // where a wall height would be proposed if the new roof did not come first.
    const CPlateWall plate(*m_pDoc, CGPoint(2000, -2300), CGPoint(8000, -2300), 2400.0);

    // The new roofs stand before the main roof's front eave, from x 2500
    // to 7500 and y -2500 to -500.
    const struct
    {
        const char* pszCase;
        const char* pszMacro;
        CGPoint ptReference;
        short n114;
        int nSurface; // of the new roof, whose height there is proposed
    } aCases[] = {
        {"on the left side of a gable front", "CRPlaneMacro5A", CGPoint(3500, -1500), 0, 1},
        {"on the main roof, the right eave nearest", "CRPlaneMacro5A", CGPoint(6000, 3000), 0, 0},
        {"on the main roof, fixed height on", "CRPlaneMacro5A", CGPoint(6000, 3000), 1, 0},
        {"on the front hip", "CRPlaneMacro5B", CGPoint(5000, -2000), 0, 2},
        {"over the wall before the front hip", "CRPlaneMacro5B", CGPoint(5000, -2300), 1, 2},
        {"on the left side of a hipped front", "CRPlaneMacro5B", CGPoint(2600, -700), 0, 1},
        {"on a shed dormer", "CRPlaneMacro6B", CGPoint(5000, -1500), 0, 0},
        {"before a shed dormer, outside every roof", "CRPlaneMacro6B", CGPoint(5000, -4000), 1, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        m_pDoc->vSetCommonInt(114, c.n114);
        vChoose(c.pszMacro);
        CRCmdPlaneMacro* pCmd = pStart();
        ASSERT_NE(pCmd, nullptr);
        vEnter(3000, -2000);
        vEnter(7000, -2000);
        ASSERT_EQ(pCmd->nStep, 4);
        CRRoofSurface* pOwn = pCmd->pGetMacro()->pGetSurface(c.nSurface);
        ASSERT_NE(pOwn, nullptr);
        CGPoint ptOwn = c.ptReference, ptMain = c.ptReference;
        // Both heights are taken at the same x and y before the reference point is entered. The
        // two assertions below make sure that they differ from each other and from 2950 by more
        // than 1; otherwise a proposal from the wrong source could pass.
        pOwn->GetSurfacePnt(ptOwn);
        pMainFront->GetSurfacePnt(ptMain);
        ASSERT_GT(std::fabs(ptOwn.z - ptMain.z), 1.0) << "the main roof must propose another height";
        ASSERT_GT(std::fabs(ptOwn.z - 2950.0), 1.0) << "so must the fixed height";
        // The number of dialogs so far, including the macro dialog just answered, marks where the
        // new entries start. An index stays usable when the list grows, while an iterator taken
        // now might not.
        const size_t nDialogs = CKvTestDriver::DialogsShown().size();
        vEnter(c.ptReference.x, c.ptReference.y);
        ASSERT_EQ(pCmd->nStep, 5);
        auto* pHeight = dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput());
        ASSERT_NE(pHeight, nullptr);
        EXPECT_NEAR(pHeight->dValue, ptOwn.z, 1e-6);
        const std::vector<UINT>& aShown = CKvTestDriver::DialogsShown();
        EXPECT_EQ(std::count(aShown.begin() + std::ptrdiff_t(nDialogs), aShown.end(), 370U), 0) << "no calculator";
        // Escape takes the new roof down; again it returns to the dialog, whose Cancel ends.
        vSend(ID_COMMAND_ESCAPE);
        CKvTestDriver::AnswerDialog(223, [](CKvDialogScript& s) { s.Cancel(); });
        vSend(ID_COMMAND_ESCAPE);
        ASSERT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr);
        // Only the main roof is left, so each case starts from the same document.
        ASSERT_EQ(nPlanes(), 1);
    }
    m_pDoc->vSetCommonInt(114, 0);
}
} // namespace

namespace
{
// With every side a gable the macro builds its plane without a surface:
// the command asks for no height and ends, undo given back.
TEST_F(CmdPlaneMacro, AMacroWithoutASurfaceFinishesWithoutTheHeightSteps)
{
    // A temporary macro is enough to set the pitches: they go into the stored dimensions, from
    // which the macro chosen in the dialog is built. This has to happen before the command starts.
    CRPlaneMacro1A(m_pDoc).vSetAllPitches(90.0);
    vChoose("CRPlaneMacro1A");
    CRCmdPlaneMacro* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 0);
    vEnter(10000, 0);
    vEnter(10000, 8000);
    EXPECT_EQ(dynamic_cast<CRCmdPlaneMacro*>(pGetActiveCommand()), nullptr) << "no reference point is asked for";
    ASSERT_EQ(nPlanes(), 1);
    EXPECT_EQ(m_pDoc->pGetRoofPlaneAr()->pGetPlane(0)->nGetSurfaceCount(), 0);
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    EXPECT_TRUE(m_pDoc->IsModified());
}
} // namespace
