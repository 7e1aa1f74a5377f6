// Drawing openings: a roof opening ends up with its width along the slope's
// contour however it was drawn, floor and decking openings keep what was
// given, the given sizes are offered again, and a cancelled property dialog
// leaves no opening behind.
#include "commands/tests/CommandTestSupport.h"

#include "construction/RCmdOpening.h"
#include "construction/tests/ConstructionTestSupport.h"
#include "drawing/RMLine.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/ROpening.h"
#include "walls/ROpeningDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <cmath>

namespace openingcommandtest
{
class OpeningCommandTest : public PlanFrameCommandTest
{
protected:
    // s_bShowProps is static and outlives a test, so it is saved here and put back in TearDown. It
    // is off by default because a property dialog would need a queued answer for every opening
    // drawn.
    void SetUp() override
    {
        PlanFrameCommandTest::SetUp();
        // The tools draw only into a project of the viewer.
        m_pDoc->bViewerFile = 1;
        m_bShowProps = CRCmdOpening::s_bShowProps;
        CRCmdOpening::s_bShowProps = FALSE;
    }
    void TearDown() override
    {
        CRCmdOpening::s_bShowProps = m_bShowProps;
        PlanFrameCommandTest::TearDown();
    }
    CRCmdOpening* pStart(UINT nId)
    {
        vSend(nId);
        return dynamic_cast<CRCmdOpening*>(m_pMain->m_pCommand);
    }
    // A roof surface over 10000 by 6000 rising by 30 degrees towards +y.
    void vAddSlope()
    {
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        auto* p = new CRRoofSurface(pPlane, m_pDoc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = CGPoint(0, 0, 0);
        p->m_Base2Pnt = CGPoint(10000, 0, 0);
        p->m_dHeightBase1 = p->m_dHeightBase2 = 0.0;
        // The base line runs from polygon corner 0 to corner 1, so the corners added below must
        // keep this order.
        p->m_nBase1 = 0;
        p->m_nBase2 = 1;
        p->m_dPlaneAngle = 30.0;
        // The upper corners lie on the pitched plane: 6000 * tan(30) = 3464.1.
        for (const CGPoint& pt : {CGPoint(0, 0, 0), CGPoint(10000, 0, 0), CGPoint(10000, 6000, 3464.1),
                                  CGPoint(0, 6000, 3464.1)})
            p->pGetPolygon().Add(pt);
        // Comes last, once the base line, the pitch and the four corners are in place.
        p->vSyncLinesToPolygon();
    }
    // The text is not trimmed here, so the tests search it with Find instead of comparing its
    // start.
    CString strPrompt() { return pGetToolEntry()->strGetPromptText(); }
    INT_PTR nOpenings() { return m_pDoc->pGetOpeningAr()->GetSize(); }
    CROpening* pOpening(INT_PTR i) { return dynamic_cast<CROpening*>(m_pDoc->pGetOpeningAr()->GetAt(i)); }
    BOOL m_bShowProps = TRUE;
};

// Brings an angle into 0 up to but not including 360, negative ones too: -90 gives 270, and both
// 360 and -360 give 0.
double dNormalAngle(double d) { return std::fmod(std::fmod(d, 360.0) + 360.0, 360.0); }
} // namespace openingcommandtest

using namespace openingcommandtest;

TEST_F(OpeningCommandTest, ARoofOpeningStartsAtItsLowestFrontCornerWithItsDepthUpTheSlope)
{
    vAddSlope();
    // The five cases describe one rectangle, x 1000 to 3000 and y 1000 to 2000. Depth runs 90
    // degrees counter-clockwise from the width: in the third case the width goes 1000 up from
    // (3000, 1000) and the depth 2000 to the left, which again leaves (1000, 1000) as the lowest
    // left corner.
    struct
    {
        const char* pszName;
        CGPoint pt;
        double dAngle, dWidth, dDepth;
    } const aCases[] = {
        {"drawn along the contour and up", {1000, 1000}, 0, 2000, 1000},
        {"width and depth to the left and below", {3000, 2000}, 0, -2000, -1000},
        {"width uphill, depth along the contour", {3000, 1000}, 90, 1000, 2000},
        {"width downhill, depth along the contour", {1000, 2000}, 270, 1000, 2000},
        {"drawn downhill", {3000, 2000}, 180, 2000, 1000},
    };
    for (const auto& c : aCases)
    {
        // vOrientRoofOpening rewrites its arguments in place, so it works on copies of the case.
        CGPoint pt = c.pt;
        double dAngle = c.dAngle, dWidth = c.dWidth, dDepth = c.dDepth;
        CRCmdOpening::vOrientRoofOpening(m_pDoc, pt, dAngle, dWidth, dDepth);
        EXPECT_TRUE(pt.bNear2D(CGPoint(1000, 1000))) << c.pszName << ": " << pt.x << "," << pt.y;
        EXPECT_NEAR(dNormalAngle(dAngle), 0.0, 1e-6) << c.pszName;
        EXPECT_NEAR(dWidth, 2000.0, 1e-6) << c.pszName;
        EXPECT_NEAR(dDepth, 1000.0, 1e-6) << c.pszName;
    }
    // The slope ends at (10000, 6000), so no surface lies under this point and there is no contour
    // to turn to. The values are compared exactly because nothing may be recalculated.
    CGPoint ptOff(20000, 20000);
    double dAngle = 90, dWidth = -500, dDepth = 700;
    CRCmdOpening::vOrientRoofOpening(m_pDoc, ptOff, dAngle, dWidth, dDepth);
    EXPECT_TRUE(ptOff.bNear2D(CGPoint(20000, 20000)) && dAngle == 90 && dWidth == -500 && dDepth == 700)
        << "off the roof the opening keeps what was drawn";
}

TEST_F(OpeningCommandTest, AFloorOpeningTakesTheTypedSizesAndOffersThemForTheNext)
{
    CRCmdOpening* pCommand = pStart(CRCmdOpening::ID_FLOOR_OPENING);
    ASSERT_NE(pCommand, nullptr);
    EXPECT_GE(strPrompt().Find("Specify point"), 0);
    vEnter(500, 500);
    EXPECT_GE(strPrompt().Find("Give width"), 0);
    vExecuteTyped("width");
    // Step 3 is the width. The bad entry is not taken as an empty one, which would have accepted
    // the offered size and moved on.
    EXPECT_EQ(pCommand->nStep, 3) << "an entry that is no number keeps the step";
    vExecuteTyped("1500");
    EXPECT_GE(strPrompt().Find("Give height"), 0);
    vExecuteTyped("");
    EXPECT_GE(strPrompt().Find("Specify angle"), 0);
    vExecuteTyped("0");
    ASSERT_EQ(nOpenings(), 1);
    auto* pFloor = dynamic_cast<CRFloorOpening*>(pOpening(0));
    ASSERT_NE(pFloor, nullptr);
    EXPECT_TRUE(pFloor->GetOrigin().bNear2D(CGPoint(500, 500)));
    EXPECT_EQ(pFloor->dGetWidth(), 1500.0);
    EXPECT_EQ(pFloor->dGetHeight(), 1200.0) << "the empty entry takes the offered depth";
    // The stair runs up from the left side: its width is that side's length.
    EXPECT_EQ(pFloor->m_nStairTop, 1);
    // The left side is as long as the depth, 1200, and the stair then runs the full 1500 of the
    // width.
    EXPECT_NEAR(pFloor->m_dStairWidth, 1200.0, 1e-6);
    EXPECT_NEAR(pFloor->m_adStairLength[1], 1500.0, 1e-6);
    // 1.2 * 1.5 * 410 = 738, and one entry holds a quarter of it, 184.5. The sizes are in metres
    // here, not in millimetres.
    EXPECT_NEAR(pFloor->m_adDeadLoad[0], 1.2 * 1.5 * 410.0 / 4.0, 1e-6);
    EXPECT_TRUE(m_pDoc->IsModified());

    EXPECT_EQ(pCommand->nStep, 1) << "the command asks for the next corner";
    // The empty entry takes the 1500 given for the first opening. The 900 typed next becomes the
    // offered depth even though the steps are then walked back.
    vEnter(4000, 0);
    vExecuteTyped("");
    vExecuteTyped("900");
    vSend(32801);
    EXPECT_GE(strPrompt().Find("Give height"), 0) << "Go back from the angle asks for the depth again";
    vSend(32801);
    EXPECT_GE(strPrompt().Find("Give width (1500"), 0) << "the given width is offered again";
    // A click gives the width from the first corner to the snapped point.
    auto* pClick = dynamic_cast<CRInpClick*>(m_pView->pInput->pGetInput());
    ASSERT_NE(pClick, nullptr);
    // Sets the input's state directly, as a snapped click would leave it. The width is the signed
    // x difference, 3000 - 4000 = -1000, and not the distance to the point, which would be about
    // 1281.
    pClick->ptCur = CGPoint(3000, 800);
    pClick->bClicked = 1;
    vSend(ID_COMMAND_EXECUTE);
    vExecuteTyped("");
    vExecuteTyped("90");
    ASSERT_EQ(nOpenings(), 2);
    // The negative width is kept together with the angle of 90, where a roof opening would be
    // turned to a positive width from its lowest corner.
    EXPECT_EQ(pOpening(1)->dGetWidth(), -1000.0) << "a floor opening is never turned";
    EXPECT_EQ(pOpening(1)->dGetHeight(), 900.0);
    EXPECT_EQ(pOpening(1)->dGetAngle(), 90.0);

    vExecuteTyped("");
    vEnter(0, 0);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCommand->nStep, 1) << "Escape after the corner asks for a corner again";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdOpening*>(m_pMain->m_pCommand), nullptr) << "Escape at the corner ends the command";
}

// Once the opening has cut the trusses, whatever measured a truss that went
// goes too: a dimension line left with nothing to measure is dropped.
TEST_F(OpeningCommandTest, ANewOpeningDropsTheDimensionLinesThatLostTheirObjects)
{
    for (UINT nId : {CRCmdOpening::ID_FLOOR_OPENING, CRCmdOpening::ID_DECKING_OPENING})
    {
        SCOPED_TRACE(nId);
        // The line measures nothing from the start, so it stands for one whose objects have gone,
        // and no truss has to be cut to get there.
        auto* pEmpty = new CRMLine;
        m_pDoc->pGetMLineAr()->Add(pEmpty);
        ASSERT_NE(pStart(nId), nullptr);
        vEnter(500, 500);
        vExecuteTyped("1500");
        vExecuteTyped("");
        vExecuteTyped("0");
        // Decking has one step more than a floor opening, and the opening is not made until the
        // pitch is given.
        if (nId == CRCmdOpening::ID_DECKING_OPENING)
            vExecuteTyped("30");
        vSend(ID_COMMAND_ESCAPE);
        // Openings add up over the two passes, so the count is 1 and then 2.
        EXPECT_GT(nOpenings(), 0);
        EXPECT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 0);
        // Does nothing when the expectation above holds. If it fails, the leftover line is freed
        // here so that the second pass starts with an empty list.
        for (INT_PTR i = 0; i < m_pDoc->pGetMLineAr()->GetSize(); ++i)
            delete m_pDoc->pGetMLineAr()->GetAt(i);
        m_pDoc->pGetMLineAr()->RemoveAll();
    }
}

TEST_F(OpeningCommandTest, ADeckingOpeningAsksForItsPitch)
{
    pStart(CRCmdOpening::ID_DECKING_OPENING);
    vEnter(0, 0);
    vExecuteTyped("2000");
    vExecuteTyped("1000");
    vExecuteTyped("45");
    EXPECT_EQ(nOpenings(), 0);
    EXPECT_GE(strPrompt().Find("Specify pitch"), 0);
    vSend(32801);
    EXPECT_GE(strPrompt().Find("Specify angle"), 0) << "Go back from the pitch asks for the angle again";
    // Going back drops the angle step's result, so the angle is given again before the pitch.
    vExecuteTyped("45");
    vExecuteTyped("30");
    ASSERT_EQ(nOpenings(), 1);
    auto* pDecking = dynamic_cast<CRDeckingOpening*>(pOpening(0));
    ASSERT_NE(pDecking, nullptr);
    EXPECT_EQ(pDecking->m_dPitch, 30.0);
    EXPECT_EQ(pDecking->dGetAngle(), 45.0);
    EXPECT_EQ(pDecking->dGetWidth(), 2000.0);
}

// A decking opening lies in its pitched plane: turned by its angle, its
// width side stays level and its height side rises at the pitch.
TEST_F(OpeningCommandTest, ADeckingOpeningTurnedAQuarterRisesAtItsPitchAlongItsHeight)
{
    pStart(CRCmdOpening::ID_DECKING_OPENING);
    vEnter(0, 0);
    vExecuteTyped("1200");
    vExecuteTyped("1000");
    vExecuteTyped("90");
    vExecuteTyped("30");
    ASSERT_EQ(nOpenings(), 1);
    const CGPointArray& a = pOpening(0)->m_Outline;
    ASSERT_EQ(a.GetSize(), 4);
    // The height of 1000 is measured in the pitched plane. In plan it shrinks to 1000 * cos(30) =
    // 866.03, and it rises by 1000 * sin(30) = 500.
    const double c = 1000.0 * std::cos(M_PI / 6.0), h = 1000.0 * std::sin(M_PI / 6.0);
    // At 90 degrees the width runs along +y and stays at z 0, while the height runs towards -x.
    // The corners go from the clicked one along the width first, then up the slope.
    const CGPoint aWant[] = {CGPoint(0, 0, 0), CGPoint(0, 1200, 0), CGPoint(-c, 1200, h), CGPoint(-c, 0, h)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(a[i].x, aWant[i].x, 1e-6) << i;
        EXPECT_NEAR(a[i].y, aWant[i].y, 1e-6) << i;
        EXPECT_NEAR(a[i].z, aWant[i].z, 1e-6) << i;
    }
    EXPECT_EQ(pOpening(0)->dGetAngle(), 90.0);
}

TEST_F(OpeningCommandTest, CancelInTheOpeningDialogLeavesNoOpening)
{
    vAddSlope();
    CRCmdOpening::s_bShowProps = TRUE;
    CRCmdOpening* pCommand = pStart(CRCmdOpening::ID_ROOF_OPENING);
    vEnter(1000, 1000);
    vExecuteTyped("");
    vExecuteTyped("");
    bool bAsked = false;
    // Queued before the angle is typed, because that last entry makes the opening and brings up
    // the dialog. bAsked shows that the dialog really came: a count of 0 would also result if no
    // opening had been tried.
    CKvTestDriver::AnswerDialog(CROpeningDlg::IDD, [&](CKvDialogScript& s) {
        bAsked = true;
        s.Cancel();
    });
    vExecuteTyped("0");
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(nOpenings(), 0);
    EXPECT_EQ(pCommand->nStep, 1) << "the command goes on with the next corner";

    CKvTestDriver::AnswerDialog(CROpeningDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    // The command is still active at its first step after the cancel, so the next corner is
    // entered without starting it again.
    vEnter(1000, 1000);
    vExecuteTyped("");
    vExecuteTyped("");
    vExecuteTyped("0");
    EXPECT_EQ(nOpenings(), 1);
}

namespace openingcommandtest
{
// Trusses every 600 across the slope, so that an opening between them
// gets an infill section the truss sheet opens on.
class OpeningEditLoopTest : public OpeningCommandTest
{
protected:
    // The truss sheet as it opens on an infill section.
    static constexpr UINT nInfillSheet = 457;
    void vAddTrusses()
    {
        // Gives eleven trusses, at x 0, 600 and so on up to 6000.
        for (int x = 0; x <= 6000; x += 600)
        {
            auto* p = new CRTruss;
            p->m_Pnt[0] = CGPoint(x, 0, 0);
            p->m_Pnt[1] = CGPoint(x, 6000, 0);
            p->m_dWidth = 45.0;
            p->m_nRefLine = 1;
            p->m_strMark = "T1";
            m_pDoc->pGetTrussAr()->Add(p);
        }
    }
    void vDrawOpening()
    {
        // The opening spans x 1500 to 2700. It cuts the trusses at 1800 and 2400 and lies between
        // those at 1200 and 3000, which stay whole.
        vEnter(1500, 2000);
        vExecuteTyped("1200");
        vExecuteTyped("1000");
        vExecuteTyped("0");
    }
};
} // namespace openingcommandtest

// The opening's properties, then the truss sheet on its infill section;
// Cancel in the sheet opens the properties again, and Cancel there takes
// the opening and what it did to the trusses away.
TEST_F(OpeningEditLoopTest, CancelInTheTrussSheetReturnsToThePropertiesUntilOneOfThemEnds)
{
    vAddSlope();
    vAddTrusses();
    CRCmdOpening::s_bShowProps = TRUE;
    struct Case
    {
        const char* pszName;
        int nSecondProperties; // IDOK or IDCANCEL
        INT_PTR nOpenings;
    };
    // Both cases run on one project. The cancelled one comes first and must leave the trusses
    // whole, or the second would start from trusses already cut.
    for (const Case& c : {Case {"the properties cancelled the second time", IDCANCEL, 0},
                          Case {"the sheet accepted the second time", IDOK, 1}})
    {
        SCOPED_TRACE(c.pszName);
        // Starts the list of shown dialogs afresh, since it is compared as a whole for each case.
        CKvTestDriver::Reset();
        ASSERT_NE(pStart(CRCmdOpening::ID_ROOF_OPENING), nullptr);
        // Answers for the same dialog are used in the order they are queued: this one serves the
        // first showing of the properties, the one after the sheet's Cancel serves the second.
        CKvTestDriver::AnswerDialog(CROpeningDlg::IDD, [](CKvDialogScript& s) {
            s.Click(CROpeningDlg::IDC_INFILL);
            s.Ok();
        });
        CKvTestDriver::AnswerDialog(nInfillSheet, [](CKvDialogScript& s) { s.Cancel(); });
        CKvTestDriver::AnswerDialog(CROpeningDlg::IDD, [&](CKvDialogScript& s) { s.End(c.nSecondProperties); });
        // Cancelling the properties ends the loop, so the sheet gets a second answer only after
        // OK. IDC_INFILL is not clicked again, yet the sheet is expected: the choice carries over
        // from the first showing.
        if (c.nSecondProperties == IDOK)
            CKvTestDriver::AnswerDialog(nInfillSheet, [](CKvDialogScript& s) { s.Ok(); });
        // Counted before drawing, to show that a cancel takes back the cutting of the trusses as
        // well as the opening.
        const INT_PTR nTrusses = m_pDoc->pGetTrussAr()->GetSize();
        const INT_PTR nBefore = nOpenings();
        vDrawOpening();
        std::vector<UINT> aExpected = {CROpeningDlg::IDD, nInfillSheet, CROpeningDlg::IDD};
        if (c.nSecondProperties == IDOK)
            aExpected.push_back(nInfillSheet);
        EXPECT_EQ(CKvTestDriver::DialogsShown(), aExpected);
        ASSERT_EQ(nOpenings(), nBefore + c.nOpenings);
        if (c.nOpenings == 0)
        {
            EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), nTrusses) << "the trusses are as they were";
            for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
                EXPECT_EQ(m_pDoc->pGetTrussAr()->pGetTruss(i)->m_arInfillSections.GetSize(), 0) << "no infill is left";
        }
        else
            EXPECT_NE(pOpening(nBefore)->pGetInfillSection(m_pDoc), nullptr);
        // Escape may first return to the corner step and then end the command. Two of them leave
        // no command running for the next case, whichever step this one stopped at.
        vSend(ID_COMMAND_ESCAPE);
        vSend(ID_COMMAND_ESCAPE);
    }
}
