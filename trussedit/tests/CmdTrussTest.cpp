// The draw-truss command: members drawn between two points by type, the
// levels and heights typed for columns, beams and braces, the adjust step
// over crossed trusses, and the hand-over to the infill posts.
#include "commands/tests/CommandTestSupport.h"
#include "construction/tests/ConstructionTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "core/GeomFunc.h"
#include "mainframe/AdjustTrussDlg.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "trussdata/RFormats.h"
#include "trussedit/RCmdInfillPost.h"
#include "trussedit/RCmdTruss.h"

#include <memory>
#include <vector>

namespace
{
// Drives the drawing command through the main window as a user would: a WM_COMMAND starts it, the
// combo in the input bar picks the member type, entered points and typed numbers move it on, and
// the outcome is read from the document's truss array and the command's own fields. The tests
// steer by nStep: 1 and 2 wait for the two points, 4 for a level, 5 for the side choice over
// crossed trusses and 6 for a height. Dialogs that come up on the way get their answer registered
// beforehand.
class CmdTruss : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // The flag is a static of the command class and outlives the test, so its value is kept
        // for TearDown. At 0, a placed member brings up no properties sheet that would need an
        // answer.
        m_bSavedProps = CRCmdTruss::s_bShowProps;
        CRCmdTruss::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdTruss::s_bShowProps = m_bSavedProps;
        CommandViewTest::TearDown();
    }
    // The command ID decides which types the bar lists, so tests pass 33028 or 33226 for the other
    // lists. The result is null when the active command is of another class, which is why callers
    // assert on it first.
    CRCmdTruss* pStart(UINT nID = 32793)
    {
        m_pDoc->bViewerFile = 1;
        // Design files are looked for in the project's own job folder.
        m_pDoc->SetPathName("C:\\Jobs\\Draw.kqp", FALSE);
        m_pMain->SendMessage(WM_COMMAND, nID, 0);
        AfxPumpPendingMessages();
        return dynamic_cast<CRCmdTruss*>(pGetActiveCommand());
    }
    // Picks the type in the input bar as the user would.
    bool bChoose(CRCmdTruss* pCmd, int nFamily, int nVariant)
    {
        CRToolEntry* pBar = pGetToolEntry();
        const int nType = m_pDoc->pGetFormats()->nGetFlatIndex(nFamily, nVariant);
        // The combo is searched by item data, which holds the flat type index, because a type's
        // position differs from list to list. The selection is set before the command is told of
        // the change. False means that the running command does not list the type.
        for (int i = 0; i < pBar->nGetComboCount(); ++i)
            if ((int)pBar->dwGetComboItemData(i) == nType)
            {
                pBar->vSetComboSel(i);
                pCmd->vOnInputSelChange();
                AfxPumpPendingMessages();
                return true;
            }
        return false;
    }
    void vEscape()
    {
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
        AfxPumpPendingMessages();
    }
    // Points and mark are filled in before vAdd, so the document receives a finished member. Each
    // one gets the mark R1, which the adjust test later compares against. By default it is a
    // member of family 5, variant 0.
    CRTruss* pAddTruss(const CGPoint& a, const CGPoint& b, short nFamily = 5, short nVariant = 0)
    {
        auto* pTruss = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(nFamily, nVariant));
        pTruss->m_Pnt[0] = a;
        pTruss->m_Pnt[1] = b;
        pTruss->vSetMark("R1");
        pTruss->vAdd(m_pDoc);
        return pTruss;
    }
    // Gives the member at the end of the array, or null when the array is empty. It does not find
    // a newly drawn joist, since joists are put at the front.
    CRTruss* pLast() const
    {
        CRTrussAr* p = m_pDoc->pGetTrussAr();
        return p->GetSize() > 0 ? p->pGetTruss(p->GetSize() - 1) : nullptr;
    }
    BOOL m_bSavedProps = 1;
};
} // namespace

TEST_F(CmdTruss, TwoPointsMakeAMemberWithTheMarkFieldsMarkAndTheCommandStartsAgain)
{
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(pCmd->nStep, 1);
    ASSERT_TRUE(bChoose(pCmd, 5, 0));
    pGetToolEntry()->vSetNumberText("R7");
    vEnter(0, 0);
    EXPECT_EQ(pCmd->nStep, 2);
    vEnter(4000, 0);
    // Back at step 1 without a restart: the same command object takes the next member, so pCmd
    // stays in use after the second point.
    EXPECT_EQ(pCmd->nStep, 1);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    CRTruss* pTruss = pLast();
    EXPECT_EQ(pTruss->m_Type, CRTrussType(5, 0));
    EXPECT_EQ(pTruss->m_strMark, "R7");
    EXPECT_NEAR(pTruss->m_Pnt[1].x, 4000.0, 1e-6);
    EXPECT_NE(pGetToolEntry()->strGetNumberText(), "R7") << "the next free mark is offered";
    // The last type is remembered per command ID and as a flat index, so the family and variant
    // pair has to be converted before comparing.
    EXPECT_EQ(m_pDoc->pGetFormats()->nGetLastType(32793), m_pDoc->pGetFormats()->nGetFlatIndex(5, 0));
}

// Two storeys: a rafter drawn on the current layer (0) along a side line of
// a wall of the floor below (layer 1) takes that side as its reference side
// only while storeys work together (setting 164 at 1); kept apart, no wall of
// its storey is there and it stays centred.
TEST_F(CmdTruss, ADrawnMemberTakesItsReferenceSideFromAWallOfItsStorey)
{
    CRWall* pBelow = pAddTestWall(m_pDoc, 0, 0, 5000, 0);
    pBelow->vSetLayer(1);
    // The points come from the wall itself, so the drawn line lies exactly on its inside line
    // whatever thickness the helper gave the wall.
    const CGPoint a = pBelow->vGetSidePnt(0, CRWall::SIDE_INSIDE, -1), b = pBelow->vGetSidePnt(1, CRWall::SIDE_INSIDE, -1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        bool bCentred;
    } aCases[] = {
        {"storeys apart", 0, true},
        {"storeys together", 1, false},
    };
    // Both cases draw the same line in one document, and the first member stays there. The setting
    // is changed before the command starts, and pLast then picks the member of the current case.
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        CRCmdTruss* pCmd = pStart();
        ASSERT_NE(pCmd, nullptr);
        ASSERT_TRUE(bChoose(pCmd, 5, 0));
        vEnter(a.x, a.y);
        vEnter(b.x, b.y);
        vEscape();
        CRTruss* pTruss = pLast();
        ASSERT_NE(pTruss, nullptr);
        EXPECT_EQ(pTruss->nGetLayer(), 0);
        // Value 1 of m_nRefLine is the centred position. Two booleans are compared, so the second
        // case accepts any value but 1 and leaves open which side was taken.
        EXPECT_EQ(pTruss->m_nRefLine == 1, c.bCentred);
    }
}

// Two storeys: an intermediate floor joist drawn on the current layer (0)
// takes the level of the parallel truss under its middle. A truss of the
// floor below (layer 1) lies right on the drawn line, one of the joist's
// storey 10 beside it; the floor below's gives the level only while storeys
// work together (setting 164 at 1).
TEST_F(CmdTruss, ADrawnJoistTakesTheLevelOfATrussOfItsStoreyUnderIt)
{
    // Both supports run from x -500 to 4500 and so pass under the joist's middle at (2000, 0), one
    // at distance 0 and the other at 10. With storeys together the nearer one wins and gives 2500;
    // apart, the one on layer 1 drops out and 5000 remains. The levels differ so that the result
    // tells which truss supplied it.
    CRTruss* pBelow = pAddTruss(CGPoint(-500, 0), CGPoint(4500, 0), 0, 0);
    pBelow->vSetLayer(1);
    pBelow->m_bSupportLevelRelative = 1;
    pBelow->m_dSupportLevel = 2500.0;
    CRTruss* pOwn = pAddTruss(CGPoint(-500, 10), CGPoint(4500, 10), 0, 0);
    pOwn->m_bSupportLevelRelative = 1;
    pOwn->m_dSupportLevel = 5000.0;
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dLevel;
    } aCases[] = {
        {"storeys apart", 0, 5000.0},
        {"storeys together", 1, 2500.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetCommonInt(164, c.nStoreysTogether);
        CRCmdTruss* pCmd = pStart();
        ASSERT_NE(pCmd, nullptr);
        ASSERT_TRUE(bChoose(pCmd, 2, 2));
        vEnter(0, 0);
        vEnter(4000, 0);
        vEscape();
        // Joists go to the front of the list.
        CRTruss* pJoist = m_pDoc->pGetTrussAr()->pGetTruss(0);
        ASSERT_EQ(pJoist->m_Type, CRTrussType(2, 2));
        EXPECT_EQ(pJoist->nGetLayer(), 0);
        EXPECT_DOUBLE_EQ(pJoist->m_dEndHeight[0], c.dLevel);
        EXPECT_DOUBLE_EQ(pJoist->m_dEndHeight[1], c.dLevel);
        // Taken out again so that the second case meets the same two trusses as the first, with no
        // earlier joist lying on the drawn line. After vRemove the test deletes the object itself.
        pJoist->vRemove(m_pDoc);
        delete pJoist;
    }
}

// Two things have to hold together: placing a member updates the model even though the switch is
// off, and the switch reads 0 afterwards. The marker value 2 shows the first, because an update
// that runs its stages would overwrite it.
TEST_F(CmdTruss, AMemberPlacedWithTheLayoutUpdateOffStillUpdatesTheModelAndTheSwitchStaysOff)
{
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 5, 0));
    m_pMain->m_bLayoutAutoUpdate = 0;
    // Neither 0 nor 1: only a model update that runs its stages sets it.
    m_pDoc->m_bCachedGableWind = 2;
    vEnter(0, 0);
    vEnter(4000, 0);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    EXPECT_NE(m_pDoc->m_bCachedGableWind, 2) << "the model was brought up to date";
    EXPECT_EQ(m_pMain->m_bLayoutAutoUpdate, 0) << "the user's choice is back";
    m_pMain->m_bLayoutAutoUpdate = 1;
}

TEST_F(CmdTruss, ColumnsAndBeamsTakeTheTypedLevelAndEscapeAsksForPointOneAgain)
{
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 2, 0));
    vEnter(0, 0);
    vEnter(3000, 0);
    // Beams and columns do not end at the second point as a rafter does. They go on to step 4, and
    // the member enters the array once the level has been typed.
    ASSERT_EQ(pCmd->nStep, 4);
    vExecuteTyped("2500");
    EXPECT_EQ(pCmd->nStep, 1);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    EXPECT_DOUBLE_EQ(pLast()->m_dEndHeight[0], 2500.0);
    EXPECT_DOUBLE_EQ(pLast()->m_dEndHeight[1], 2500.0);
    // Both ends take the one typed level, and the first end's follow flag is off.
    EXPECT_EQ(pLast()->m_bEndFollowsLine[0], 0);

    ASSERT_TRUE(bChoose(pCmd, 1, 0));
    vEnter(1000, 1000);
    vEnter(1000, 1000);
    ASSERT_EQ(pCmd->nStep, 4);
    vEscape();
    EXPECT_EQ(pCmd->nStep, 1) << "a number step escaped asks for point 1";
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    // A column carries no load undesigned: the warning answered No places
    // nothing, Yes places it.
    int nWarnings = 0;
    // The answer is registered before the points and the level go in, since the question comes up
    // during those calls. The counter proves that it was really asked and that the column was not
    // refused for another reason.
    CKvTestDriver::AnswerDialog(2283, [&](CKvDialogScript& s) {
        ++nWarnings;
        s.Click(IDNO);
    });
    vEnter(1000, 1000);
    vEnter(1000, 1000);
    vExecuteTyped("2400");
    EXPECT_EQ(nWarnings, 1);
    // After No the command is back at point 1 and the array still holds just the beam, so both
    // points have to be entered again for the second attempt.
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    CKvTestDriver::AnswerDialog(2283, [&](CKvDialogScript& s) { s.Click(IDYES); });
    vEnter(1000, 1000);
    vEnter(1000, 1000);
    vExecuteTyped("2400");
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 2);
    CRTruss* pColumn = pLast();
    EXPECT_DOUBLE_EQ(pColumn->m_dEndHeight[0], 2400.0);
    // The difference is signed: end 1 lies to the right of end 0, so the column extends along
    // positive x from its first end.
    EXPECT_NEAR(pColumn->m_Pnt[1].x - pColumn->m_Pnt[0].x, pColumn->dGetThickness(), 1e-6)
        << "a column on one point is as wide as its thickness";
}

TEST_F(CmdTruss, ANegativeHeightSwapsTheEndsAndTheHeightIsRemembered)
{
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 4, 0));
    vEnter(0, 0);
    vEnter(3000, 0);
    ASSERT_EQ(pCmd->nStep, 6);
    // The sign is turned into direction and is not stored. Drawn from x 0 to 3000 with -2400
    // typed, the member ends up running from 3000 to 0 with a panel height of +2400, and the
    // static that remembers the height also holds 2400.
    vExecuteTyped("-2400");
    EXPECT_EQ(pCmd->nStep, 1);
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    EXPECT_NEAR(pLast()->m_Pnt[0].x, 3000.0, 1e-6);
    EXPECT_NEAR(pLast()->m_Pnt[1].x, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(pLast()->m_dPanelHeight, 2400.0);
    EXPECT_EQ(CRCmdTruss::s_nLastHeight4, 2400);
}

TEST_F(CmdTruss, AMainTrussOverOthersOffersTheSideChoiceAndEscapeKeepsThem)
{
    // Two trusses stand across the line about to be drawn, at x 1000 and 2000, each from y -2000
    // to 2000. The line y = 0 from x 0 to 5000 meets both, so two crossed trusses are counted and
    // the command stops at step 5 instead of finishing.
    CRTruss* pA = pAddTruss(CGPoint(1000, -2000), CGPoint(1000, 2000), 0, 0);
    CRTruss* pB = pAddTruss(CGPoint(2000, -2000), CGPoint(2000, 2000), 0, 0);
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 0, 0));
    vEnter(0, 0);
    vEnter(5000, 0);
    ASSERT_EQ(pCmd->nStep, 5);
    EXPECT_EQ(pCmd->m_aCrossed.GetSize(), 2);
    // Undo stays disabled for as long as the side choice is open. Each way out of the step has to
    // switch it on again, as the check after Escape shows.
    EXPECT_FALSE(m_pDoc->m_bUndoEnabled);
    EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 1) << "Adjust is offered first";
    vEscape();
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_TRUE(m_pDoc->m_bUndoEnabled);
    EXPECT_NEAR(pA->m_Pnt[0].y, -2000.0, 1e-6);
    EXPECT_NEAR(pB->m_Pnt[1].y, 2000.0, 1e-6);

    // Again, and this time Adjust with Enter, keeping the marks: the arrow
    // side is kept.
    vEnter(0, 500);
    // This second line lies at y 500, a value that no end of the crossed trusses has, so a trimmed
    // end can be told from an untouched one.
    vEnter(5000, 500);
    ASSERT_EQ(pCmd->nStep, 5);
    // Read while the side step is still open, because the typed Enter below completes it and the
    // checks need the angle that applied to this truss.
    const double dArrow = pCmd->m_dArrowAngle;
    CKvTestDriver::AnswerDialog(CRAdjustTrussDlg::IDD, [](CKvDialogScript& s) {
        s.Click(1027);
        s.Ok();
    });
    // Empty text stands for Enter alone and accepts the preselected entry, Adjust. The dialog
    // answer above is already in place for the question about marks that follows.
    vExecuteTyped("");
    EXPECT_EQ(pCmd->nStep, 1);
    // The crossed truss is trimmed to the new truss's line; the end on the
    // arrow's side stays where it was.
    const bool bUp = std::fabs(dArrow - 90.0) < 1e-6;
    // With the arrow at 90 degrees the upper part stays: end 0 moves from y -2000 to 500 and end 1
    // remains at 2000. Otherwise end 1 moves from 2000 to 500 and end 0 remains at -2000.
    EXPECT_NEAR(bUp ? pA->m_Pnt[0].y : pA->m_Pnt[1].y, 500.0, 1e-6);
    EXPECT_NEAR(bUp ? pA->m_Pnt[1].y : pA->m_Pnt[0].y, bUp ? 2000.0 : -2000.0, 1e-6);
    EXPECT_EQ(pA->m_strMark, "R1") << "the same trussmark was chosen";
}

TEST_F(CmdTruss, ChoosingPostHandsTheInputToTheInfillPostsAndAnotherTypeTakesItBack)
{
    CRCmdTruss* pCmd = pStart(33028);
    ASSERT_NE(pCmd, nullptr);
    vEnter(0, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    ASSERT_TRUE(bChoose(pCmd, 5, 10));
    // The post type puts a subcommand in charge, which begins at its own step 1 although the outer
    // command already had a first point. Choosing another type drops the subcommand, and the outer
    // command also starts from step 1, so the earlier point is not carried over.
    ASSERT_NE(pCmd->pGetSubCommand(), nullptr);
    EXPECT_EQ(pCmd->pGetSubCommand()->nStep, 1);
    ASSERT_TRUE(bChoose(pCmd, 5, 1));
    EXPECT_EQ(pCmd->pGetSubCommand(), nullptr);
    EXPECT_EQ(pCmd->nStep, 1);
}

TEST_F(CmdTruss, TheInfillCommandListsLooseTimberOnly)
{
    CRCmdTruss* pCmd = pStart(33028);
    ASSERT_NE(pCmd, nullptr);
    CRToolEntry* pBar = pGetToolEntry();
    // Without this guard an empty list would pass, because the loop below would check nothing.
    ASSERT_GT(pBar->nGetComboCount(), 0);
    for (int i = 0; i < pBar->nGetComboCount(); ++i)
    {
        // Starting at -1 makes a lookup that sets nothing fail on the family check, even though -1
        // would satisfy the variant limit.
        int f = -1, v = -1;
        m_pDoc->pGetFormats()->vGetTypePos((int)pBar->dwGetComboItemData(i), f, v);
        EXPECT_EQ(f, 5);
        EXPECT_LE(v, 14);
    }
}

TEST_F(CmdTruss, ANogginCutBetweenJoistsSharesItsMarkAmongPiecesOfOneLength)
{
    for (double x : {1000.0, 2045.0, 3090.0})
    {
        auto* pJoist = new CRTruss(m_pDoc, m_pDoc->pGetFormats()->nGetFlatIndex(8, 0));
        pJoist->m_Pnt[0] = CGPoint(x, -1000);
        pJoist->m_Pnt[1] = CGPoint(x, 1000);
        // The width fixes the gaps. Joists of 45 centred on x 1000, 2045 and 3090 reach 22.5 to
        // each side, so the line from 0 to 4000 is cut into pieces of 977.5, 1000, 1000 and 887.5.
        pJoist->m_dWidth = 45.0;
        pJoist->m_nPlies = 1;
        pJoist->vSetMark("J1");
        pJoist->vAdd(m_pDoc);
    }
    CRCmdTruss* pCmd = pStart(33226);
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 5, 16));
    pGetToolEntry()->vSetNumberText("N1");
    vEnter(0, 0);
    vEnter(4000, 0);
    // Three joists plus four pieces make seven. The pieces follow the joists in the array in the
    // order they lie along the line, hence the offset of 3 below. N1 goes to the first length, and
    // each new length takes another mark.
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 7);
    CString aMarks[4];
    for (int i = 0; i < 4; ++i)
        aMarks[i] = m_pDoc->pGetTrussAr()->pGetTruss(3 + i)->m_strMark;
    EXPECT_EQ(aMarks[0], "N1");
    EXPECT_NE(aMarks[1], aMarks[0]) << "977.5 and 1000 long";
    EXPECT_EQ(aMarks[2], aMarks[1]) << "both 1000 long";
    EXPECT_NE(aMarks[3], aMarks[2]);
    EXPECT_NE(aMarks[3], aMarks[0]);
}

TEST_F(CmdTruss, TheTypeListsLeaveOutBracingOneAndTwoAndEndFloorComponentsWithTheSteelBeam)
{
    // Reads the bar's current list as family and variant pairs. The vector is cleared first, so
    // the second reading holds nothing of the first command's list.
    auto vTypes = [&](std::vector<std::pair<int, int>>& aOut) {
        aOut.clear();
        CRToolEntry* pBar = pGetToolEntry();
        for (int i = 0; i < pBar->nGetComboCount(); ++i)
        {
            int f = -1, v = -1;
            m_pDoc->pGetFormats()->vGetTypePos((int)pBar->dwGetComboItemData(i), f, v);
            aOut.emplace_back(f, v);
        }
    };
    std::vector<std::pair<int, int>> aTypes;
    ASSERT_NE(pStart(32793), nullptr);
    vTypes(aTypes);
    ASSERT_FALSE(aTypes.empty());
    for (const auto& t : aTypes)
    {
        EXPECT_FALSE(t.first == 4 && (t.second == 1 || t.second == 2));
        EXPECT_FALSE(t.first == 8 || t.first == 11 || t.first == 12) << t.first;
    }
    // The first command is ended before the other ID is sent, so the second reading comes from a
    // command started afresh.
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_END, 0);
    AfxPumpPendingMessages();
    ASSERT_NE(pStart(33226), nullptr);
    vTypes(aTypes);
    ASSERT_FALSE(aTypes.empty());
    EXPECT_EQ(aTypes.back(), std::make_pair(2, 1));
}

TEST_F(CmdTruss, ASteelBeamEmitsAsTheQuestionWasLastAnsweredAlsoWhenItIsNoLongerAsked)
{
    struct Case
    {
        const char* pszName;
        bool bAsk;        // the undesigned-member question is shown
        bool bEmitBox;    // its "Emit load transfer" box as answered
        bool bDefault;    // the project's last answer before the beam
        bool bEmits;
    } cases[] = {
        {"asked, emit ticked", true, true, false, true},
        {"asked, emit cleared", true, false, true, false},
        {"not asked, the last answer was emit", false, false, true, true},
        {"not asked, the last answer was no emit", false, false, false, false},
    };
    for (const Case& c : cases)
    {
        CRCmdTruss* pCmd = pStart(33226);
        ASSERT_NE(pCmd, nullptr) << c.pszName;
        ASSERT_TRUE(bChoose(pCmd, 2, 1)) << c.pszName;
        // The project's last answer is set opposite to the box in both asking cases. With true
        // stored and the box cleared, the beam must not emit and the stored answer must turn to
        // false, so neither result can come from the old value.
        m_pDoc->vSetDefaultEmitLT(c.bDefault);
        const int nType = m_pDoc->pGetFormats()->nGetFlatIndex(2, 1);
        // Nothing in the loop turns the question on again for this type, so the cases that ask
        // have to stand before those that do not.
        if (!c.bAsk)
            m_pDoc->vSetWarningOff(nType);
        int nAsked = 0;
        if (c.bAsk)
            CKvTestDriver::AnswerDialog(2283, [&](CKvDialogScript& s) {
                ++nAsked;
                EXPECT_TRUE(s.IsVisible(1039));
                // A click toggles the box, so it is clicked just when its state differs from the
                // wanted one.
                if ((s.GetCheck(1039) == BST_CHECKED) != c.bEmitBox)
                    s.Click(1039);
                s.Click(IDYES);
            });
        // Beams of earlier cases stay in the document, so the growth by one is checked and not a
        // fixed count.
        const INT_PTR nBefore = m_pDoc->pGetTrussAr()->GetSize();
        vEnter(0, 0);
        vEnter(3000, 0);
        vExecuteTyped("2400");
        ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), nBefore + 1) << c.pszName;
        EXPECT_EQ(nAsked, c.bAsk ? 1 : 0) << c.pszName;
        EXPECT_EQ(pLast()->m_Type, CRTrussType(2, 1)) << c.pszName;
        EXPECT_EQ(pLast()->bGetActLTSource(), c.bEmits) << c.pszName;
        EXPECT_EQ(m_pDoc->bGetDefaultEmitLT(), c.bEmits) << c.pszName << ": the answer is the project's memory";
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_END, 0);
        AfxPumpPendingMessages();
    }
}

TEST_F(CmdTruss, WithPropertiesOnExecuteACancelledSheetTakesTheMemberAway)
{
    CRCmdTruss::s_bShowProps = 1;
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 5, 0));
    int nSheets = 0;
    // Cancelling the sheet undoes the placing: the array is empty again, the command waits for
    // point 1, and m_pCreated is null so that nothing still refers to the member taken away.
    CKvTestDriver::AnswerDialog(256, [&](CKvDialogScript& s) {
        ++nSheets;
        s.Cancel();
    });
    vEnter(0, 0);
    vEnter(4000, 0);
    EXPECT_EQ(nSheets, 1);
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 0);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(pCmd->m_pCreated, nullptr);
}

TEST_F(CmdTruss, TwoClicksOnOnePointInARoofSurfacePutABeamAcrossIt)
{
    CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, 0);
    pAddTestSurface(*m_pDoc, pPlane, {{0, 0, 2400}, {10000, 0, 2400}, {10000, 8000}, {0, 8000}}, 30.0);
    // The beam's ends are found from the roof surface, so the test first makes sure that the plane
    // really has one.
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 1);
    CRCmdTruss* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(bChoose(pCmd, 2, 0));
    // Two equal points give no direction. A column on one point becomes as wide as its thickness,
    // whereas a beam inside a surface is stretched to the outline; the checks accept either
    // direction across the rectangle of 10000 by 8000.
    vEnter(5000, 3000);
    vEnter(5000, 3000);
    ASSERT_EQ(pCmd->nStep, 4);
    vExecuteTyped("2400");
    ASSERT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1);
    CRTruss* pBeam = pLast();
    EXPECT_GT(pBeam->m_Pnt[0].dDist(pBeam->m_Pnt[1]), 1000.0) << "the beam spans the surface";
    EXPECT_NEAR(dDistPntLine(pBeam->m_Pnt[0], pBeam->m_Pnt[1], CGPoint(5000, 3000)), 0.0, 1e-6)
        << "through the clicked point";
    // Its ends lie on the plane's outline.
    for (const CGPoint& p : pBeam->m_Pnt)
        EXPECT_TRUE(std::fabs(p.x) < 1e-6 || std::fabs(p.x - 10000) < 1e-6 || std::fabs(p.y) < 1e-6 ||
                    std::fabs(p.y - 8000) < 1e-6)
            << p.x << "," << p.y;
}
