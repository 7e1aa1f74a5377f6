// Trusses lying on each other after a design run: the project finds the
// pairs, and the walk shows each pair for the user to move or delete the
// first truss or to stop.
#include "commands/tests/CommandTestSupport.h"

#include "commands/RCmdMoveAng.h"
#include "commands/RCmdResolveOverlap.h"
#include "commands/RCmdSel.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/ROverlapDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"

namespace resolveoverlaptest
{
// Two pairs of coinciding trusses are put in the project, and the overlap search, the walk's
// dialog and the model update then run on them. An answer has to be queued before the call that
// opens its dialog or message box. The search and the update only get the walk going, so the tests
// pump pending messages before they look at the outcome. What they look at is the project's truss
// array, the document's flags, the frame's current command and the driver's record of dialogs and
// messages. The strings below are the chord lines that each test truss is built from.
const char* const kDesignLines[] = {"45,4,0,0,3000,1500,3000,1400,0,-100,0,1",
                                    "45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2",
                                    "45,4,0,-100,6000,-100,6000,-250,0,-250,0,4"};

class ResolveOverlap : public CommandViewTest
{
protected:
    // The base fixture goes first, since the trusses are added to its document. The frame must end
    // up with the select command, because vFindAndWalk relies on the walk starting at once while
    // the plan is selecting.
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // Two designed trusses on each other at y 0 (T1) and at y 3000 (T2).
        for (double y : {0.0, 3000.0})
            for (int i = 0; i < 2; ++i)
                m_aTrusses.push_back(pAddTruss(y, y == 0.0 ? "T1" : "T2"));
        m_pMain->m_nSelectMode = 1;
        m_pMain->vSetCommand(new CRCmdSel(32771));
    }
    // The walk selects trusses, so the selection is emptied while the document is still there,
    // before the base fixture's own teardown.
    void TearDown() override
    {
        m_pDoc->pGetSelection()->RemoveAll();
        CommandViewTest::TearDown();
    }
    // Builds a truss from (0, y) to (6000, y) with three parsed chords and hands it to the
    // project's array; nothing here deletes it. Two calls with the same y give trusses that
    // coincide over their whole length.
    CRTruss* pAddTruss(double y, const char* pszMark)
    {
        auto* pTruss = new CRTruss;
        pTruss->m_Type = CRTrussType(0, 0);
        pTruss->m_Pnt[0] = CGPoint(0, y);
        pTruss->m_Pnt[1] = CGPoint(6000, y);
        pTruss->m_dWidth = 45.0;
        pTruss->m_nPlies = 1;
        pTruss->m_nRefLine = 1;
        pTruss->m_bPlanOutlineValid = 0;
        pTruss->m_strMark = pszMark;
        for (const char* pszLine : kDesignLines)
        {
            auto* pChord = new CRChord;
            pChord->m_strDesignLine = pszLine;
            // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this
            // one returns the truss.
            EXPECT_TRUE(pChord->bParseLine(0));
            pTruss->m_aChords.Add(pChord);
        }
        m_pDoc->pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    // The search yields an index, so 0 is a hit too and the comparison has to be >= 0.
    bool bInProject(CRTruss* pTruss) { return iFindInArray(*m_pDoc->pGetTrussAr(), pTruss) >= 0; }
    // The walk starts at once while the plan is selecting.
    void vFindAndWalk()
    {
        // The walk comes up while the messages are pumped, so its dialog has been answered and
        // closed by the time this helper returns. Queue the answer before calling it.
        m_pDoc->vFindOverlappingTrusses();
        AfxPumpPendingMessages();
    }
    // In the order added: 0 and 1 are the T1 pair at y 0, 2 and 3 the T2 pair at y 3000. The tests
    // rely on these indexes to name the first truss of a pair.
    std::vector<CRTruss*> m_aTrusses;
};

// One answer is enough for two pairs, since Cancel at the first dialog ends the walk and the T1
// pair is not shown.
TEST_F(ResolveOverlap, CancelStopsTheWalkAndLeavesThePairs)
{
    CString strMessage;
    bool bForAllShown = false;
    CObArray aShown;
    // Runs inside vFindAndWalk, while the dialog is open. The text, the visibility and the
    // selection are copied out here because they are checked only after the dialog has closed.
    CKvTestDriver::AnswerDialog(CROverlapDlg::IDD, [&](CKvDialogScript& s) {
        strMessage = s.GetText(CROverlapDlg::IDC_MESSAGE);
        bForAllShown = s.IsVisible(CROverlapDlg::IDC_FOR_ALL);
        aShown.Append(*m_pDoc->pGetSelection());
        s.Cancel();
    });
    vFindAndWalk();
    // The last pair comes first, its first truss selected.
    EXPECT_EQ(strMessage, "Truss T2 overlaps truss T2 at position: (x=3000, y=3000).");
    EXPECT_TRUE(bForAllShown) << "one more pair follows";
    for (CRTruss* pTruss : m_aTrusses)
        EXPECT_TRUE(bInProject(pTruss));
    EXPECT_EQ(m_pDoc->m_bOverlapCheck, 0) << "pairs are left unresolved";
    ASSERT_EQ(aShown.GetSize(), 1) << "the pair's first truss is selected while it is shown";
    // Index 2 is the first T2 truss, the first of the last pair.
    EXPECT_EQ(aShown[0], m_aTrusses[2]);
    EXPECT_TRUE(m_pMain->m_pCommand != nullptr && m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)))
        << "the walk ended";
}

// The T2 pair is answered by the dialog and the T1 pair by the held answer, so trusses 2 and 0 go
// while 3 and 1 stay.
TEST_F(ResolveOverlap, DeleteForAllRemovesTheFirstTrussOfEveryPair)
{
    CKvTestDriver::AnswerDialog(CROverlapDlg::IDD, [](CKvDialogScript& s) {
        // The tick comes before Delete, which is the click that answers the dialog.
        s.Click(CROverlapDlg::IDC_FOR_ALL);
        s.Click(CROverlapDlg::IDC_DELETE);
    });
    vFindAndWalk();
    EXPECT_FALSE(bInProject(m_aTrusses[0]));
    EXPECT_TRUE(bInProject(m_aTrusses[1]));
    EXPECT_FALSE(bInProject(m_aTrusses[2]));
    EXPECT_TRUE(bInProject(m_aTrusses[3]));
    EXPECT_EQ(m_pDoc->m_bOverlapCheck, 1) << "nothing overlaps any more";
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u) << "the answer held for the second pair";

    // Nothing lies on anything now: no walk starts.
    vFindAndWalk();
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)));
}

// Follows one truss through the hand-over: the dialog's Move makes the move the current command,
// the rest of the walk waits in the frame's queue, and finishing the move brings the walk back.
TEST_F(ResolveOverlap, MoveHandsTheFirstTrussToTheMoveAndTheWalkGoesOnAfterIt)
{
    CKvTestDriver::AnswerDialog(CROverlapDlg::IDD, [](CKvDialogScript& s) { s.Click(CROverlapDlg::IDC_MOVE); });
    vFindAndWalk();
    auto* pMove = dynamic_cast<CRCmdMoveAng*>(m_pMain->m_pCommand);
    ASSERT_NE(pMove, nullptr) << "the move at right angles asks for its distance";
    ASSERT_NE(pMove->pSel, nullptr);
    ASSERT_EQ(pMove->pSel->GetSize(), 1);
    EXPECT_EQ(pMove->pSel->GetAt(0), m_aTrusses[2]);
    // The waiting walk carries only what is left. The T2 pair has gone to the move, so one pair
    // remains, starting with truss 0.
    ASSERT_EQ(m_pMain->m_aCommandQueue.GetSize(), 1);
    auto* pRest = dynamic_cast<CRCmdResolveOverlap*>(m_pMain->m_aCommandQueue[0]);
    ASSERT_NE(pRest, nullptr);
    ASSERT_EQ(pRest->aPairs.size(), 1u);
    EXPECT_EQ(pRest->aPairs[0].first, m_aTrusses[0]);

    // Moved 500 away, the walk shows the remaining pair; Cancel ends it.
    CString strMessage;
    // Queued before the distance is typed, since finishing the move reopens the dialog.
    CKvTestDriver::AnswerDialog(CROverlapDlg::IDD, [&](CKvDialogScript& s) {
        strMessage = s.GetText(CROverlapDlg::IDC_MESSAGE);
        EXPECT_FALSE(s.IsVisible(CROverlapDlg::IDC_FOR_ALL)) << "the last pair";
        s.Cancel();
    });
    vExecuteTyped("500");
    AfxPumpPendingMessages();
    // The side is left open: from y 3000 both 2500 and 3500 pass.
    EXPECT_NEAR(std::fabs(m_aTrusses[2]->m_Pnt[0].y - 3000.0), 500.0, 1e-6);
    EXPECT_EQ(strMessage, "Truss T1 overlaps truss T1 at position: (x=3000, y=0).");
    // This is a static member and outlives the test, so it is put back to keep the distance from
    // reaching later tests.
    CRCmdMoveAng::dLastDistance = 0.0;
}
// The same update is run twice, first with the check flag as the fixture leaves it and then with
// the flag set, so the warnings can be put down to the flag.
TEST_F(ResolveOverlap, AfterADesignRunTheModelUpdateWarnsMarkByMarkAndStartsTheWalk)
{
    // Without the check nothing is said.
    m_pDoc->vUpdateModel(8);
    AfxPumpPendingMessages();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    m_pDoc->m_bOverlapCheck = 1;
    CKvTestDriver::AnswerMessageBox("Trusses with trussmark T1 is overlapping at position: (x=3000, y=0).", IDOK);
    CKvTestDriver::AnswerMessageBox("Trusses with trussmark T2 is overlapping at position: (x=3000, y=3000).", IDOK);
    // Cancel at the first pair ends the walk, which is why exactly one dialog is expected below.
    CKvTestDriver::AnswerDialog(CROverlapDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    m_pDoc->vUpdateModel(8);
    AfxPumpPendingMessages();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::DialogsShown(), std::vector<UINT>{CROverlapDlg::IDD}) << "the walk started";
}
} // namespace resolveoverlaptest

namespace resolveoverlaptest
{
TEST_F(ResolveOverlap, AfterATrussMacroTheWarningsTestEveryMainTrussAgainstEveryOther)
{
    // A third truss, of its own mark, on the two T1 trusses.
    pAddTruss(0.0, "T3");
    // The messages are listed in the order they must appear. With the macro flag, the T1 trusses a
    // and b and T3 at y 0 give three pairs, a-b, a-T3 and b-T3, so the T1 and T3 text comes twice;
    // the T2 pair is the fourth.
    struct
    {
        const char* pszCase;
        BYTE bTrussMacro;
        std::vector<CString> aMessages;
    } aCases[] = {
        {"mark by mark: T3 lies on no truss of its own mark",
         0,
         {"Trusses with trussmark T1 is overlapping at position: (x=3000, y=0).",
          "Trusses with trussmark T2 is overlapping at position: (x=3000, y=3000)."}},
        {"after a truss macro: every pair of main trusses",
         1,
         {"Trusses with trussmark T1 is overlapping at position: (x=3000, y=0).",
          "Trusses with trussmark T1 and T3 are overlapping at position: (x=3000, y=0).",
          "Trusses with trussmark T1 and T3 are overlapping at position: (x=3000, y=0).",
          "Trusses with trussmark T2 is overlapping at position: (x=3000, y=3000)."}},
    };
    for (const auto& c : aCases)
    {
        // Drops the boxes and answers of the case before, so that the list compared below holds
        // this case's messages alone.
        CKvTestDriver::Reset();
        for (const CString& str : c.aMessages)
            CKvTestDriver::AnswerMessageBox(str, IDOK);
        // Set anew for each case: a walk stopped with pairs left leaves this flag at 0, and the
        // update would then say nothing.
        m_pDoc->m_bOverlapCheck = 1;
        m_pDoc->m_bTrussMacroPlaced = c.bTrussMacro;
        // The overlap check after the warnings starts the walk: stopped at once.
        CKvTestDriver::AnswerDialog(CROverlapDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
        m_pDoc->vUpdateModel(8);
        AfxPumpPendingMessages();
        std::vector<CString> aShown;
        for (const auto& box : CKvTestDriver::MessageBoxes())
            aShown.push_back(box.strText);
        // Comparing whole vectors checks the texts, their number and their order together.
        EXPECT_EQ(aShown, c.aMessages) << c.pszCase;
        EXPECT_EQ(m_pDoc->m_bTrussMacroPlaced, 0) << c.pszCase << ": the update clears the macro's flag";
    }
}
} // namespace resolveoverlaptest
