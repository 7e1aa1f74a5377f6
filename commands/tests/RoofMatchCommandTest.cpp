// Bringing a roof surface to a wall and matching other surfaces to it: the
// wall found for the picked point, the dialog's outcome deciding between
// ending, refreshing and going on to the match, and the match copying pitch
// and base height to the selected surfaces.
#include "commands/tests/CommandTestSupport.h"

#include <memory>

#include "commands/RCmdRoofMatch.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RRoofZHeightToWall.h"
#include "app/RInputBar.h"
#include "app/RUndoManager.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

namespace roofmatchcommandtest
{
// Roof surfaces and walls are placed in a project, and the level command and the match command are
// then driven by menu commands, typed points and scripted dialogs. The level command takes the
// selected surface, looks for a wall at the entered point and opens its dialog, from which the
// match can take over with that surface as its reference. The match can also start from its own
// menu commands. It then works on what is selected when Execute comes. The undo record count is
// read around the steps to show which command records.
constexpr UINT ID_LEVEL_TO_WALL = 33291;
constexpr UINT ID_MATCH_ALL = 33294, ID_MATCH_PITCH = 33295, ID_MATCH_END_HEIGHT = 33296;
constexpr int IDC_MATCH_PITCH = 3178, IDC_MATCH_END_HEIGHT = 3179, IDC_MATCH = 1248;

class RoofMatchCommandTest : public CommandViewTest
{
protected:
    // The walls hold a plain pointer to this type. As a fixture member it is destroyed after
    // TearDown has run, so the type outlives the base fixture's teardown of the document.
    std::unique_ptr<CRWallType> m_pType;
    // The surface at base line y -600, 30 degrees and base height 2400. It is what the level
    // command works on and the reference for the matches.
    CRRoofSurface* m_pSurface = nullptr;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        m_pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
        m_pDoc->pGetDimensions()->vSetDim(0, 150);
        m_pSurface = pAddSurface(-600, 30.0, 2400);
    }
    void TearDown() override
    {
        CommandViewTest::TearDown();
    }
    // A surface whose base line runs along +x at y.
    CRRoofSurface* pAddSurface(double y, double dPitch, double dHeight)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{-1000, y}, {11000, y}, {11000, y + 6000}, {-1000, y + 6000}}, 1);
        CRRoofSurface* pSurface = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), dPitch);
        // Both ends get the same height; a test that needs a sloping base line changes end 1
        // afterwards.
        pSurface->vSetBaseHeight(0, dHeight);
        pSurface->vSetBaseHeight(1, dHeight);
        return pSurface;
    }
    // The order of a and b matters: the wall runs from a to b, and one running against the
    // surface's base line is not found. The document's array receives the wall, while its type
    // stays with the fixture.
    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = m_pType.get();
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = a;
        pWall->PntEnd = b;
        for (short n = 0; n < 2; ++n)
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        m_pDoc->pGetWallAr()->Add(pWall);
        return pWall;
    }
    // Replaces the selection, so an empty list simply clears it.
    void vSelect(std::initializer_list<CRObject*> aObjects)
    {
        CRSelAr* pSel = m_pDoc->pGetSelection();
        pSel->RemoveAll();
        for (CRObject* pObject : aObjects)
            pSel->Add(pObject);
    }
    int nUndoSteps() { return m_pDoc->pGetUndoManager()->nGetRecordCount(); }
    // Null both when no command is running and when the current one is of another type, so a null
    // result says only that T is not active.
    template <class T> T* pActive() { return dynamic_cast<T*>(m_pMain->m_pCommand); }
};

// The base line runs along +x. From (4000, 600) the reversed wall at y 800 is 200 away and pNear
// 600, yet pNear is the answer. From (4000, -2500) pFar is 500 away, the crossing wall 1000 and
// pNear 2500.
TEST_F(RoofMatchCommandTest, TheNearestWallRunningTheBaseLinesWayIsFoundAndAReversedOneIsNot)
{
    CRWall* pFar = pAddWall(CGPoint(0, -3000), CGPoint(10000, -3000));
    CRWall* pNear = pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    // Nearest of all, but drawn against the base line.
    pAddWall(CGPoint(10000, 800), CGPoint(0, 800));
    // Across the base line.
    pAddWall(CGPoint(5000, -5000), CGPoint(5000, 5000));
    EXPECT_EQ(m_pSurface->pFindParallelWall(CGPoint(4000, 600)), pNear);
    EXPECT_EQ(m_pSurface->pFindParallelWall(CGPoint(4000, -2500)), pFar);

    // Built on an empty selection and asked directly, at the same point that gave pNear above, so
    // only the surface is lacking.
    CRCmdChangeZLevelToWall noSurface(ID_LEVEL_TO_WALL, new CRSelAr);
    AfxPumpPendingMessages();
    EXPECT_EQ(noSurface.pFindWall(CGPoint(4000, 600)), nullptr) << "without a surface there is no wall";
}

// The one wall lies just 100 from the entered point but runs from x 10000 to 0, against the base
// line, so the search has nothing to give.
TEST_F(RoofMatchCommandTest, APointWithoutAQualifyingWallEndsTheCommandWithoutDialogOrUndoStep)
{
    pAddWall(CGPoint(10000, 0), CGPoint(0, 0));
    vSelect({m_pSurface});
    const int nSteps = nUndoSteps();
    vSend(ID_LEVEL_TO_WALL);
    ASSERT_NE(pActive<CRCmdChangeZLevelToWall>(), nullptr);
    EXPECT_EQ(strPrompt(), CString("Specify point"));
    vEnter(4000, 100);
    EXPECT_EQ(pActive<CRCmdChangeZLevelToWall>(), nullptr);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
    EXPECT_EQ(nUndoSteps(), nSteps);
}

TEST_F(RoofMatchCommandTest, MatchFromTheLevelDialogStartsTheMatchInTheTickedModeWithoutItsOwnUndoStep)
{
    struct Case
    {
        const char* pszName;
        bool bPitch;
        bool bHeight;
        int nMode;
    };
    const Case aCases[] = {
        {"pitch only", true, false, CRCmdRoofPlaneMatch::MODE_PITCH},
        {"end height only", false, true, CRCmdRoofPlaneMatch::MODE_END_HEIGHT},
        {"both", true, true, CRCmdRoofPlaneMatch::MODE_ALL},
    };
    pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSelect({m_pSurface});
        const int nSteps = nUndoSteps();
        vSend(ID_LEVEL_TO_WALL);
        // Queued before the point is entered, because entering it opens the dialog. Both boxes
        // start ticked: a case clicks the box it does not want, and "both" clicks neither.
        CKvTestDriver::AnswerDialog(CRRoofZHeightToWallDlg::IDD, [&](CKvDialogScript& s) {
            if (!c.bPitch)
                s.Click(IDC_MATCH_PITCH);
            if (!c.bHeight)
                s.Click(IDC_MATCH_END_HEIGHT);
            s.Click(IDC_MATCH);
        });
        vEnter(4000, 100);
        auto* pMatch = pActive<CRCmdRoofPlaneMatch>();
        ASSERT_NE(pMatch, nullptr);
        EXPECT_EQ(pMatch->nCmdID, 33297u);
        EXPECT_EQ(pMatch->nMatchMode, c.nMode);
        EXPECT_EQ(pMatch->pReference, m_pSurface);
        // The level command has already recorded a step, so the match started from its dialog must
        // not record another.
        EXPECT_FALSE(pMatch->bGetStoreUndo());
        ASSERT_NE(pGetToolEntry(), nullptr);
        EXPECT_GE(CString(pGetToolEntry()->strGetPromptText()).Find("Select roof planes to match. Press ENTER"), 0);
        // Read between the dialog and the match, to tell the level command's record from one the
        // match might add.
        const int nAfterDialog = nUndoSteps();
        EXPECT_GT(nAfterDialog, nSteps) << "the level command records before the dialog";
        vSelect({m_pSurface});
        vSend(ID_COMMAND_EXECUTE);
        EXPECT_EQ(nUndoSteps(), nAfterDialog) << "the level command's step covers the match";
        EXPECT_EQ(pActive<CRCmdRoofPlaneMatch>(), nullptr);
    }
}

// Either way the dialog ends, the command ends with one undo step: the one
// recorded before the dialog opened. Cancel leaves the surface as it was.
TEST_F(RoofMatchCommandTest, CancelOrOkInTheLevelDialogEndsTheCommandWithOneUndoStep)
{
    pAddWall(CGPoint(0, 0), CGPoint(10000, 0));
    // dPitch is the angle expected afterwards. Both cases type 45 into the dialog, so only the
    // closing button decides between 45 and the old 30.
    const struct
    {
        const char* pszName;
        bool bOk;
        double dPitch;
    } aCases[] = {{"Cancel", false, 30.0}, {"OK", true, 45.0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Gives each case the same start, whatever angle the case before left behind.
        m_pSurface->vSetAngle(30.0);
        vSelect({m_pSurface});
        const int nSteps = nUndoSteps();
        vSend(ID_LEVEL_TO_WALL);
        CKvTestDriver::AnswerDialog(CRRoofZHeightToWallDlg::IDD, [&c](CKvDialogScript& s) {
            s.SetText(3164, "45");
            if (c.bOk)
                s.Ok();
            else
                s.Cancel();
        });
        vEnter(4000, 100);
        EXPECT_EQ(m_pMain->m_pCommand == nullptr || pActive<CRCmdChangeZLevelToWall>() == nullptr, true);
        EXPECT_NEAR(m_pSurface->m_dPlaneAngle, c.dPitch, 1e-9);
        EXPECT_EQ(nUndoSteps(), nSteps + 1);
    }
}

// The target starts at 45 degrees with heights 3000 and 3100. Matching pitch changes only the
// angle; matching end height sets both ends to the reference's first height, 2400, which levels
// the target's base line.
TEST_F(RoofMatchCommandTest, TheMatchCopiesPitchOrTheFirstBaseHeightToEverySelectedSurface)
{
    struct Case
    {
        UINT nMenuId;
        double dPitch;
        double dHeight1;
        double dHeight2;
    };
    // The reference: 30 degrees, base heights 2400 and (below) 2600.
    const Case aCases[] = {
        {ID_MATCH_PITCH, 30.0, 3000.0, 3100.0},
        {ID_MATCH_END_HEIGHT, 45.0, 2400.0, 2400.0},
        {ID_MATCH_ALL, 30.0, 2400.0, 2400.0},
    };
    // Makes the reference's two heights differ, so a match that copied end 1 as well would show up
    // as 2600 on the target.
    m_pSurface->vSetBaseHeight(1, 2600);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nMenuId);
        // A fresh target for each case, since a match changes it. Those of earlier cases stay in
        // the project but are not selected.
        CRRoofSurface* pTarget = pAddSurface(20000, 45.0, 3000);
        pTarget->vSetBaseHeight(1, 3100);
        vSelect({m_pSurface});
        vSend(c.nMenuId);
        auto* pMatch = pActive<CRCmdRoofPlaneMatch>();
        ASSERT_NE(pMatch, nullptr);
        // Started from the menu there is no earlier step to cover it, so this match records its
        // own, unlike the one started from the level dialog.
        EXPECT_TRUE(pMatch->bGetStoreUndo());
        // The surface selected at the start has become the reference, and the targets are picked
        // from here on.
        EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0) << "the match starts with an empty selection";
        vSelect({pTarget});
        const int nSteps = nUndoSteps();
        vSend(ID_COMMAND_EXECUTE);
        EXPECT_EQ(nUndoSteps(), nSteps + 1);
        EXPECT_DOUBLE_EQ(pTarget->m_dPlaneAngle, c.dPitch);
        EXPECT_DOUBLE_EQ(pTarget->dGetBaseHeight(0), c.dHeight1);
        EXPECT_DOUBLE_EQ(pTarget->dGetBaseHeight(1), c.dHeight2);
        EXPECT_EQ(pActive<CRCmdRoofPlaneMatch>(), nullptr);
    }
}

// Starting the match empties the selection, so Execute has no surface to work on even though one
// was selected before the command.
TEST_F(RoofMatchCommandTest, ExecuteWithNothingSelectedRecordsNoUndoStepAndChangesNothing)
{
    vSelect({m_pSurface});
    vSend(ID_MATCH_ALL);
    ASSERT_NE(pActive<CRCmdRoofPlaneMatch>(), nullptr);
    const int nSteps = nUndoSteps();
    const double dPitch = m_pSurface->m_dPlaneAngle;
    // Cleared just before Execute, so that the modified state checked at the end comes from this
    // call and not from the setup.
    m_pDoc->SetModifiedFlag(FALSE);
    // The frame offers no Execute without a selection; a script may still send it.
    m_pMain->m_pCommand->vOnExecute();
    AfxPumpPendingMessages();
    EXPECT_EQ(nUndoSteps(), nSteps);
    EXPECT_EQ(pActive<CRCmdRoofPlaneMatch>(), nullptr);
    EXPECT_DOUBLE_EQ(m_pSurface->m_dPlaneAngle, dPitch);
    EXPECT_TRUE(m_pDoc->IsModified()) << "the refresh runs all the same and marks the project edited";
}
// While the level command waits for its point, Undo is not offered, the
// frame's Cancel, Execute and Go back are its own and nothing else is;
// Escape at the point ends it and Undo comes back. Started on other than
// exactly one object it ends at once, asking for nothing.
TEST_F(RoofMatchCommandTest, TheLevelCommandHoldsUndoWhileItWaitsAndEndsOnEscapeOrAWrongSelection)
{
    // Asks the frame the way a menu does when it updates an item. FALSE means an item is not
    // disabled merely for having no handler.
    auto bEnabled = [this](UINT nId) {
        CTestCmdUI ui;
        ui.m_nID = nId;
        ui.DoUpdate(m_pMain, FALSE);
        return ui.m_bEnabled != FALSE;
    };
    // Gives Undo something to offer. With no step recorded, finding it disabled later would not
    // show that the command holds it back.
    m_pDoc->vStoreUndoStep(ID_LEVEL_TO_WALL);
    ASSERT_TRUE(bEnabled(CKapDoc::ID_EDIT_UNDO_STEP)) << "a step to undo while selecting";

    vSelect({m_pSurface});
    vSend(ID_LEVEL_TO_WALL);
    auto* pCommand = pActive<CRCmdChangeZLevelToWall>();
    ASSERT_NE(pCommand, nullptr);
    ASSERT_EQ(pCommand->nStep, 1);
    EXPECT_FALSE(bEnabled(CKapDoc::ID_EDIT_UNDO_STEP)) << "no Undo while the level command runs";
    struct Case
    {
        UINT nId;
        bool bInUse;
    };
    // The first three are the ids the command claims while it waits at step 1; the last two must
    // be turned down.
    for (const Case& c : {Case{ID_COMMAND_ESCAPE, true}, Case{ID_COMMAND_EXECUTE, true}, Case{32801, true},
                          Case{32800, false}, Case{ID_INPUT_COMPLETE, false}})
        EXPECT_EQ(pCommand->bInUse(c.nId), c.bInUse) << c.nId;

    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pActive<CRCmdChangeZLevelToWall>(), nullptr) << "Escape at the point ends it";
    EXPECT_TRUE(bEnabled(CKapDoc::ID_EDIT_UNDO_STEP)) << "Undo is back";

    CRRoofSurface* pOther = pAddSurface(-3000, 45.0, 2400);
    // Passed to the command's constructor below and not deleted by the test.
    auto* pTwo = new CRSelAr;
    pTwo->Add(m_pSurface);
    pTwo->Add(pOther);
    // The running command is ended before another is put in its place.
    m_pMain->m_pCommand->vTerminate();
    m_pMain->vSetCommand(new CRCmdChangeZLevelToWall(ID_LEVEL_TO_WALL, pTwo));
    // The command gives up during the pump, so the checks have to come after it.
    AfxPumpPendingMessages();
    EXPECT_EQ(pActive<CRCmdChangeZLevelToWall>(), nullptr) << "two surfaces: the command ends at once";
    EXPECT_NE(strPrompt(), CString("Specify point"));
}
} // namespace roofmatchcommandtest
