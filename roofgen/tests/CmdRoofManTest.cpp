// The individual roof surface command: a base line and the corners of an
// area make one plane of its own with one surface, lifted by a slope and a
// height; refusals, closing, the neighbour's proposals, Escape and step back.
#include "commands/tests/CommandTestSupport.h"

#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "core/RPointBuffer.h"
#include "drawing/RSnapMode.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RCmdRoofMan.h"
#include "roofgen/tests/PlateWallSupport.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"
#include "walls/RWall.h"

#include <cmath>

namespace
{

class CmdRoofMan : public CommandViewTest
{
protected:
    CRCmdRoofMan* pStart()
    {
        m_pDoc->bViewerFile = 1;
        m_pMain->SendMessage(WM_COMMAND, 32859, 0);
        AfxPumpPendingMessages();
        return dynamic_cast<CRCmdRoofMan*>(pGetActiveCommand());
    }
    int nPlanes() { return int(m_pDoc->pGetRoofPlaneAr()->GetSize()); }
    // Base (0,0)-(10000,0), corners (10000,6000) and (0,6000), closed on
    // base point 1.
    void vDrawRectangle(double x0 = 0.0)
    {
        vEnter(x0, 0);
        vEnter(x0 + 10000, 0);
        vEnter(x0 + 10000, 6000);
        vEnter(x0, 6000);
        vEnter(x0, 0);
    }
    // The outline 500 beyond the house on every side at a slope of 30: the
    // step that asks for the plane's height, with what it proposes.
    CRInpPntOrHeight* pHeightStepOfOverhangingOutline()
    {
        vEnter(-500, -500);
        vEnter(10500, -500);
        vEnter(10500, 6500);
        vEnter(-500, 6500);
        vEnter(-500, -500);
        vExecuteTyped("30");
        return dynamic_cast<CRInpPntOrHeight*>(m_pView->pInput->pGetInput());
    }
};

TEST_F(CmdRoofMan, AClosedAreaBecomesAnIndividualPlaneAtTheTypedHeightAndTheNextSurfaceStarts)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_STREQ(strPrompt(), "Specify first base line point");
    const int nSnapBefore = m_pView->pointBuffer.nGetCount();
    vDrawRectangle();
    ASSERT_EQ(pCmd->nStep, 5) << "closed on base point 1: the slope is asked for";
    EXPECT_NE(dynamic_cast<CRInpClick*>(m_pView->pInput->pGetInput()), nullptr) << "the slope is a number step";
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), nSnapBefore + 4) << "each outline segment snaps";
    EXPECT_FALSE(m_pDoc->m_bUndoEnabled);
    EXPECT_EQ(nPlanes(), 0);
    vExecuteTyped("375");
    ASSERT_EQ(pCmd->nStep, 6);
    EXPECT_STREQ(strPrompt(), "Specify point for z-level");
    vExecuteTyped("2500");
    ASSERT_EQ(nPlanes(), 1);
    CRRoofPlane* pPlane = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0);
    EXPECT_EQ(pPlane->m_bAutomatic, 0) << "an individual plane";
    EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 1);
    CRRoofSurface* pSurface = pPlane->pGetSurface(0);
    EXPECT_DOUBLE_EQ(pSurface->m_dPlaneAngle, 15.0) << "the slope is reduced by whole turns";
    EXPECT_NEAR(pSurface->dGetBaseHeight(0), 2500.0, 1e-6);
    EXPECT_NEAR(pSurface->dGetBaseHeight(1), 2500.0, 1e-6);
    CGPoint ptBase1, ptBase2;
    pSurface->vGetBase1Pnt(ptBase1);
    pSurface->bGetBase2Pnt(ptBase2);
    EXPECT_TRUE(ptBase1.bNear2D(CGPoint(0, 0)));
    EXPECT_TRUE(ptBase2.bNear2D(CGPoint(10000, 0)));
    EXPECT_FALSE(pPlane->bAcceptsInsertedSurface());
    EXPECT_EQ(pCmd->nStep, 1) << "the next surface starts at once";
    EXPECT_STREQ(strPrompt(), "Specify first base line point");
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), nSnapBefore) << "the outline's snap segments are gone";
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    EXPECT_TRUE(m_pDoc->IsModified());
}

// With properties shown, the new surface's sheet is the new-surface sheet:
// typing its first height gives the second until that is typed itself, and
// its pitch may be typed as a slope like every pitch.
TEST_F(CmdRoofMan, TheNewSurfacesSheetTakesTheFirstHeightForTheSecondAndASlopeForThePitch)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_NE(pCmd->pShowProps, nullptr);
    struct CShown
    {
        BOOL* p;
        ~CShown() { *p = FALSE; }
    } shown{pCmd->pShowProps};
    *pCmd->pShowProps = TRUE;
    bool bAsked = false;
    CKvTestDriver::AnswerDialog(225, [&](CKvDialogScript& s) {
        bAsked = true;
        s.SelectTab(AFX_IDC_TAB_CONTROL, 0);
        ASSERT_EQ(s.GetCheck(1253), (UINT)BST_CHECKED) << "both heights 2500";
        s.Click(1253);
        s.SetText(1121, "2600");
        EXPECT_EQ(s.GetText(1122), CString("2600"));
        CWnd* pPitch = s.GetDialog()->GetDescendantWindow(1116);
        ASSERT_NE(pPitch, nullptr);
        pPitch->SetFocus();
        s.SetText(1116, "50%");
        s.GetDialog()->GetDescendantWindow(1121)->SetFocus();
        EXPECT_EQ(s.GetText(1116), CString("26.565")) << "three decimals, as the pitch shows";
        s.Ok();
    });
    vDrawRectangle();
    vExecuteTyped("375");
    vExecuteTyped("2500");
    ASSERT_TRUE(bAsked);
    ASSERT_EQ(nPlanes(), 1);
    CRRoofSurface* pSurface = m_pDoc->pGetRoofPlaneAr()->pGetPlane(0)->pGetSurface(0);
    EXPECT_NEAR(pSurface->m_dHeightBase1, 2600.0, 1e-6);
    EXPECT_NEAR(pSurface->m_dHeightBase2, 2600.0, 1e-6);
    EXPECT_NEAR(pSurface->m_dPlaneAngle, 26.565051, 1e-5);
}

TEST_F(CmdRoofMan, ASecondBasePointTooCloseAndARepeatedCornerAreAskedAgain)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 0);
    vEnter(4, -3);
    EXPECT_EQ(pCmd->nStep, 2);
    EXPECT_STREQ(strPrompt(), "Specify second base line point");
    vEnter(8000, 0);
    ASSERT_EQ(pCmd->nStep, 3);
    vEnter(8000, 0);
    EXPECT_EQ(pCmd->nStep, 3) << "the first corner may not repeat a base point";
    EXPECT_EQ(pCmd->m_aOutline.GetSize(), 2);
    vEnter(8000, 5000);
    EXPECT_EQ(pCmd->nStep, 4);
    vEnter(8000, 5000);
    EXPECT_EQ(pCmd->nStep, 5) << "clicking the last corner again closes the outline";
    EXPECT_EQ(pCmd->m_aOutline.GetSize(), 4);
    EXPECT_TRUE(pCmd->m_aOutline[3].bNear2D(CGPoint(0, 0))) << "the closing point repeats base point 1";
}

TEST_F(CmdRoofMan, EnterTakesTheNeighboursSlopeAndAReferencePointTakesItsHeight)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawRectangle();
    vExecuteTyped("30");
    vExecuteTyped("2000");
    ASSERT_EQ(nPlanes(), 1);
    // A second area drawn on from the first one's eaves end.
    vEnter(10000, 0);
    vEnter(16000, 0);
    vEnter(16000, 6000);
    vEnter(10000, 6000);
    vEnter(10000, 0);
    ASSERT_EQ(pCmd->nStep, 5);
    EXPECT_DOUBLE_EQ(pCmd->m_dDefaultSlope, 30.0);
    EXPECT_NEAR(pCmd->m_dDefaultHeight, 2000.0, 1e-6);
    vExecuteTyped("");
    ASSERT_EQ(pCmd->nStep, 6);
    // A point over the first roof: its height there is proposed.
    vEnter(5000, 3000);
    ASSERT_EQ(pCmd->nStep, 7);
    const double dExpected = 2000.0 + 3000.0 * std::tan(30.0 * M_PI / 180.0);
    EXPECT_NEAR(pCmd->m_dDefaultHeight, dExpected, 1e-3);
    EXPECT_NE(dynamic_cast<CRInpSurfHeight*>(m_pView->pInput->pGetInput()), nullptr) << "the z-level step, with its calculator";
    vExecuteTyped("");
    ASSERT_EQ(nPlanes(), 2);
    CRRoofSurface* pSurface = m_pDoc->pGetRoofPlaneAr()->pGetPlane(1)->pGetSurface(0);
    ASSERT_NE(pSurface, nullptr);
    EXPECT_DOUBLE_EQ(pSurface->m_dPlaneAngle, 30.0);
    CGPoint pt(5000, 3000);
    pSurface->GetSurfacePnt(pt);
    EXPECT_NEAR(pt.z, dExpected, 1e-3) << "the surface passes through the height at the reference point";
}

// What a new area proposes from a neighbour of pitch 40 at 2500: along a
// level shared edge (the neighbour's eaves) the neighbour's own pitch and
// height; along a sloping one (its verge, rising 6000 x tan 40) the pitch
// that climbs that edge across the new base line, which here runs at
// atan(1/2) to the verge's foot, and the height that puts the base there.
TEST_F(CmdRoofMan, ANewAreaTakesItsProposalFromALevelOrASlopingSharedEdge)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawRectangle();
    vExecuteTyped("40");
    vExecuteTyped("2500");
    ASSERT_EQ(nPlanes(), 1);

    vEnter(0, -6000);
    vEnter(10000, -6000);
    vEnter(10000, 0);
    vEnter(0, 0);
    vEnter(0, -6000);
    ASSERT_EQ(pCmd->nStep, 5);
    EXPECT_NEAR(pCmd->m_dDefaultSlope, 40.0, 1e-9) << "level edge";
    EXPECT_NEAR(pCmd->m_dDefaultHeight, 2500.0, 1e-6) << "level edge";
    vExecuteTyped("25");
    vExecuteTyped("1800");
    ASSERT_EQ(nPlanes(), 2);

    vEnter(10000, 0);
    vEnter(16000, 3000);
    vEnter(16000, 9000);
    vEnter(10000, 6000);
    vEnter(10000, 0);
    ASSERT_EQ(pCmd->nStep, 5);
    const double dRise = 6000.0 * std::tan(40.0 * M_PI / 180.0);
    const double dAcross = 6000.0 * 2.0 / std::sqrt(5.0);
    EXPECT_NEAR(pCmd->m_dDefaultSlope, std::atan(dRise / dAcross) * 180.0 / M_PI, 1e-6) << "sloping edge";
    EXPECT_NEAR(pCmd->m_dDefaultHeight, 2500.0, 1e-3) << "sloping edge";
}

TEST_F(CmdRoofMan, AReferencePointLiftsASteeperSurfaceThroughTheCornerItSharesWithItsNeighbour)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawRectangle();
    vExecuteTyped("30");
    vExecuteTyped("2000");
    vEnter(10000, 0);
    vEnter(16000, 0);
    vEnter(16000, 6000);
    vEnter(10000, 6000);
    vEnter(10000, 0);
    vExecuteTyped("45");
    vEnter(5000, 3000);
    ASSERT_EQ(pCmd->nStep, 7);
    vExecuteTyped("");
    ASSERT_EQ(nPlanes(), 2);
    CRRoofSurface* pSurface = m_pDoc->pGetRoofPlaneAr()->pGetPlane(1)->pGetSurface(0);
    ASSERT_NE(pSurface, nullptr);
    // The two roofs meet where they share a corner, not where the first roof
    // happens to lie under the point given.
    const double dHigh = 2000.0 + 6000.0 * std::tan(30.0 * M_PI / 180.0);
    CGPoint a(10000, 0), b(10000, 6000);
    pSurface->GetSurfacePnt(a);
    pSurface->GetSurfacePnt(b);
    EXPECT_TRUE(std::fabs(a.z - 2000.0) < 1e-3 || std::fabs(b.z - dHigh) < 1e-3) << a.z << " " << b.z;
}

TEST_F(CmdRoofMan, WithStraightLinesOnATypedRelativeCornerStartsFromTheStraightenedOne)
{
    m_pDoc->pGetSnapMode()->vSetFlags(SNAP_STRAIGHT);
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 0);
    // A click a little off the horizontal is taken straight, and the last
    // point shows the corner taken, not the click.
    vEnter(10000, 40);
    ASSERT_EQ(pCmd->nStep, 3);
    EXPECT_TRUE(pCmd->m_aOutline[1].bNear2D(CGPoint(10000, 0)));
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(CGPoint(10000, 0))) << m_pView->lastPoint.m_pt.y;
    vEnter(10030, 6000);
    ASSERT_EQ(pCmd->nStep, 4);
    EXPECT_TRUE(pCmd->m_aOutline[2].bNear2D(CGPoint(10000, 6000)));
    // Typed into the entry field and confirmed with Enter, as a user does.
    CRToolEntry* pBar = pGetToolEntry();
    ASSERT_NE(pBar, nullptr);
    pBar->vSetEditText("@-10000,0");
    pBar->GetDlgItem(CRToolEntry::IDC_EDIT_INP)->SendMessage(WM_CHAR, VK_RETURN, 1);
    AfxPumpPendingMessages();
    ASSERT_EQ(pCmd->m_aOutline.GetSize(), 4);
    EXPECT_TRUE(pCmd->m_aOutline[3].bNear2D(CGPoint(0, 6000)))
        << pCmd->m_aOutline[3].x << "," << pCmd->m_aOutline[3].y;
}

TEST_F(CmdRoofMan, StepBackUndoesOneInputAtATime)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    vDrawRectangle();
    ASSERT_EQ(pCmd->nStep, 5);
    ASSERT_NE(pCmd->m_pPlane, nullptr);
    vSend(32801);
    EXPECT_EQ(pCmd->nStep, 4) << "back to the corners";
    EXPECT_EQ(pCmd->m_pPlane, nullptr) << "the plane is deleted";
    EXPECT_EQ(pCmd->m_aOutline.GetSize(), 4) << "the closing point is removed";
    vSend(32801);
    vSend(32801);
    EXPECT_EQ(pCmd->nStep, 3) << "only the base points remain";
    EXPECT_EQ(pCmd->m_aOutline.GetSize(), 2);
    vSend(32801);
    EXPECT_EQ(pCmd->nStep, 2);
    EXPECT_STREQ(strPrompt(), "Specify second base line point");
    vSend(32801);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(pCmd->m_aOutline.GetSize(), 0);
    EXPECT_FALSE(pCmd->bInUse(32801));
}

TEST_F(CmdRoofMan, EscapeDropsTheDrawingAndStartsAgainThenEndsTheCommand)
{
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    const int nSnapBefore = m_pView->pointBuffer.nGetCount();
    vDrawRectangle();
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(nPlanes(), 0);
    EXPECT_EQ(pCmd->m_pPlane, nullptr);
    EXPECT_EQ(m_pView->pointBuffer.nGetCount(), nSnapBefore);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdRoofMan*>(pGetActiveCommand()), nullptr) << "Escape at the first point ends it";
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
}

TEST_F(CmdRoofMan, TheReferencePromptOffersTheWallPlateUnderTheSurface)
{
    const CPlateWall wall(*m_pDoc, CGPoint(0, 0), CGPoint(10000, 0), 2400.0);
    CRCmdRoofMan* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    auto* pStep = pHeightStepOfOverhangingOutline();
    ASSERT_NE(pStep, nullptr);
    EXPECT_DOUBLE_EQ(pStep->dValue1, 30.0);
    EXPECT_DOUBLE_EQ(pStep->dValue2, 2400.0) << "the wall top";
    EXPECT_TRUE(pStep->dValue3 == 300.0 || pStep->dValue3 == 500.0) << "eaves to the wall's near face: " << pStep->dValue3;
}

// Two storeys: drawn on the current layer (2), the new plane's height prompt
// offers the wall plate of that storey (5200, further in) while storeys are
// kept apart (setting 164 at 0); working together the nearer wall of the
// floor below (layer 0, 2400) gives it.
TEST_F(CmdRoofMan, TheReferencePromptOffersTheWallPlateOfTheCurrentStorey)
{
    const CPlateWall below(*m_pDoc, CGPoint(0, 0), CGPoint(10000, 0), 2400.0);
    const CPlateWall own(*m_pDoc, CGPoint(0, 1000), CGPoint(10000, 1000), 5200.0);
    static_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(0))->vSetLayer(0);
    static_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(1))->vSetLayer(2);
    auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(m_pView->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_nCurLayer = 2;
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dTop;
    } aCases[] = {
        {"storeys apart", 0, 5200.0},
        {"storeys together", 1, 2400.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        ASSERT_NE(pStart(), nullptr);
        auto* pStep = pHeightStepOfOverhangingOutline();
        ASSERT_NE(pStep, nullptr);
        EXPECT_DOUBLE_EQ(pStep->dValue2, c.dTop);
        vSend(ID_COMMAND_ESCAPE);
        vSend(ID_COMMAND_ESCAPE);
    }
    pFrame->m_nCurLayer = 0;
}

TEST(CmdRoofManArrow, TheSlopeArrowCrossesTheMiddleOfTheBaseLineTurnedWithIt)
{
    CRCmdRoofMan cmd(0);
    cmd.m_aOutline.Add(CGPoint(1000, 1000));
    cmd.m_aOutline.Add(CGPoint(1000, 5000));
    CGPoint aShaft[2], aHead[3];
    cmd.vGetSlopeArrow(aShaft, aHead);
    // The base runs up the y axis: local (x, y) becomes (-y, x) about base point 1.
    EXPECT_NEAR(aShaft[0].x, 500.0, 1e-9);
    EXPECT_NEAR(aShaft[0].y, 3000.0, 1e-9);
    EXPECT_NEAR(aShaft[1].x, 1300.0, 1e-9);
    EXPECT_NEAR(aHead[0].x, 1500.0, 1e-9);
    EXPECT_NEAR(aHead[1].x, 1300.0, 1e-9);
    EXPECT_NEAR(aHead[1].y, 2900.0, 1e-9);
    EXPECT_NEAR(aHead[2].y, 3100.0, 1e-9);
}

} // namespace
