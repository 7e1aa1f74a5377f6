// Editing the load transfer of one support: the support is found at the
// click, the carrier must meet it, a carrier that receives no loads is
// switched on when the user agrees, and Enter sends the load to no truss.
#include "commands/tests/CommandTestSupport.h"

#include "construction/RCmdManLoadTransfer.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/win32/WinProfile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <filesystem>
#include <vector>

namespace
{
// S runs along x with two supports, C crosses it at the first one and F crosses it at mid-length,
// where S has no support. So there is one carrier that fits and one that does not.
class ManLoadTransferCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // WritePrivateProfileString makes no directories, so the project folder has to exist
        // before a test writes a design file beside the project.
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        m_pDoc->bViewerFile = 1;
        // The project transfers loads between trusses.
        m_pDoc->pGetCommon()->vSetInt(72, 1);
        m_pSource = pAdd("S", CGPoint(0, 0, 2400), CGPoint(6000, 0, 2400));
        vSetLoadTestSupports(m_pDoc, "S", {"1,100,0,90,2", "1,5900,0,90,2"});
        // The support's distance counts from the station origin, which need not be m_Pnt[0], so C
        // is laid through origin + 100 to meet support 0.
        m_x0 = m_pSource->GetStationOrigin().x + 100;
        m_pCarrier = pAdd("C", CGPoint(m_x0, -2000, 2400), CGPoint(m_x0, 2000, 2400));
        m_pFar = pAdd("F", CGPoint(3000, -2000, 2400), CGPoint(3000, 2000, 2400));
    }
    CRTruss* pAdd(const char* pszMark, const CGPoint& p0, const CGPoint& p1)
    {
        CRTruss* pTruss = pAddLoadTestTruss(m_pDoc, pszMark, p0, p1);
        m_aTrusses.push_back(pTruss);
        return pTruss;
    }
    // Puts the trusses' lines into the view's pick buffer, so that a click can hit them without a
    // redraw. m_aTrusses keeps the pointers from pAdd, and an undo replaces the trusses, so click
    // before the undo and not after it.
    void vRegister()
    {
        for (CRTruss* pTruss : m_aTrusses)
            m_pView->pointBuffer.vAddSegment(1, pTruss, pTruss->m_Pnt[0], pTruss->m_Pnt[1]);
    }
    void vClick(double x, double y)
    {
        vRegister();
        vEnter(x, y);
    }
    CRCmdManLoadTransfer* pStart()
    {
        vSend(33110);
        return dynamic_cast<CRCmdManLoadTransfer*>(m_pMain->m_pCommand);
    }
    CString strBarPrompt() const
    {
        CString str = pGetToolEntry()->strGetPromptText();
        str.TrimLeft();
        return str;
    }
    // Reads through the fixture's m_pSource, which holds until the project is reloaded. After an
    // undo, go through the command's m_pSource instead.
    const CRTransferDataAr& Manual() { return m_pSource->pGetAuxData()->m_aManual; }

    CRTruss* m_pSource = nullptr;
    CRTruss* m_pCarrier = nullptr;
    CRTruss* m_pFar = nullptr;
    double m_x0 = 0.0;
    std::vector<CRTruss*> m_aTrusses;
};

TEST_F(ManLoadTransferCommandTest, ChosenCarrierTakesTheSupportAndIsSwitchedOnWhenAgreed)
{
    m_pCarrier->m_bActLTReceiver = 0;
    auto* pCmd = pStart();
    ASSERT_NE(pCmd, nullptr);
    EXPECT_EQ(strBarPrompt(), "Click on support");
    EXPECT_TRUE(pCmd->bInUse(ID_COMMAND_ESCAPE));
    EXPECT_FALSE(pCmd->bInUse(ID_COMMAND_EXECUTE));

    // The point is on F and 500 away from S, so a truss is hit but no support of S.
    vClick(3000, 500);
    EXPECT_EQ(pCmd->nStep, 1) << "a click away from every support";
    vClick(m_x0 + 20, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    EXPECT_EQ(pCmd->m_pSource, m_pSource);
    EXPECT_EQ(pCmd->m_nSupport, 0);
    EXPECT_EQ(strBarPrompt(), "Specify receiver");
    EXPECT_TRUE(pCmd->bInUse(ID_COMMAND_EXECUTE));

    // Answers are queued before the click, because the box opens while the click is being handled.
    CKvTestDriver::AnswerMessageBox(64755u, IDOK);
    vClick(4000, 0);
    EXPECT_EQ(pCmd->nStep, 2) << "the source itself carries nothing";
    CKvTestDriver::AnswerMessageBox(64755u, IDOK);
    // F crosses S at x 3000, far from support 0 near the start of S, so crossing the source is not
    // enough to carry the support. A refusal keeps step 2 and the picked support.
    vClick(3000, 1000);
    EXPECT_EQ(pCmd->nStep, 2) << "a truss away from the support carries nothing";
    EXPECT_EQ(Manual().GetSize(), 0);

    // C fits but does not receive loads yet, so a question comes instead of a refusal. Yes both
    // records the transfer and sets the flag.
    CKvTestDriver::AnswerMessageBox(64752u, IDYES);
    vClick(m_x0, 1000);
    ASSERT_EQ(Manual().GetSize(), 1);
    EXPECT_EQ(Manual()[0].m_nIndex, 0);
    EXPECT_EQ(Manual()[0].m_pObject, m_pCarrier);
    EXPECT_TRUE(m_pCarrier->bGetActLTReceiver());
    EXPECT_EQ(pCmd->nStep, 1) << "the next support is asked for";
    EXPECT_EQ(pCmd->m_pSource, nullptr);
}

TEST_F(ManLoadTransferCommandTest, SupportsOfAProjectJustOpenedLieOnTheirTrusses)
{
    CRTruss* pAway = pAdd("A", CGPoint(1000, 3000, 2400), CGPoint(7000, 3000, 2400));
    vSetLoadTestSupports(m_pDoc, "A", {"1,100,0,90,2"});
    // The project file keeps no design lines; the model places them.
    for (CRTruss* pTruss : m_aTrusses)
        pTruss->m_DesignLine[0] = pTruss->m_DesignLine[1] = CGPoint();
    auto* pCmd = pStart();
    // A starts at x 1000, so its support at 100 stands at 1100. The design lines were just zeroed,
    // so the click finds it only if its place does not come from those zero points.
    vClick(1100, 3000);
    EXPECT_EQ(pCmd->nStep, 2) << "the support 100 along the truss is found where it stands";
    EXPECT_EQ(pCmd->m_pSource, pAway);
}

TEST_F(ManLoadTransferCommandTest, DecliningTheReceiverChangesNothing)
{
    m_pCarrier->m_bActLTReceiver = 0;
    auto* pCmd = pStart();
    vClick(m_x0, 0);
    CKvTestDriver::AnswerMessageBox(64752u, IDNO);
    vClick(m_x0, 1000);
    EXPECT_EQ(Manual().GetSize(), 0);
    EXPECT_FALSE(m_pCarrier->bGetActLTReceiver());
    // Unlike a carrier that does not fit, a declined one drops back to step 1, so the support has
    // to be picked again.
    EXPECT_EQ(pCmd->nStep, 1);
}

TEST_F(ManLoadTransferCommandTest, EnterSendsTheLoadToNoTrussAndReplacesTheEarlierChoice)
{
    auto* pCmd = pStart();
    vClick(m_x0, 0);
    vClick(m_x0, 1000);
    ASSERT_EQ(Manual().GetSize(), 1);
    // The support already has a transfer to C and can still be picked, which is how an earlier
    // choice is changed.
    vClick(m_x0, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    CKvTestDriver::AnswerMessageBox(64756u, IDOK);
    vSend(ID_COMMAND_EXECUTE);
    ASSERT_EQ(Manual().GetSize(), 1) << "one entry per support";
    // A null m_pObject is a recorded choice of no truss. It differs from having no entry, so the
    // array keeps its size of 1.
    EXPECT_EQ(Manual()[0].m_pObject, nullptr);
    EXPECT_EQ(pCmd->nStep, 1);
}

TEST_F(ManLoadTransferCommandTest, EscapeDropsThePickedSupportThenEnds)
{
    auto* pCmd = pStart();
    vClick(m_x0, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pCmd->nStep, 1);
    EXPECT_EQ(pCmd->m_pSource, nullptr);
    // The second Escape ends the command, so from here pCmd is compared as an address and not read
    // through.
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_NE(m_pMain->m_pCommand, pCmd);
}

TEST_F(ManLoadTransferCommandTest, SupportsCloseTogetherAskOnlyWhenTheClickIsInBothOrNeither)
{
    // The twin gets no supports of its own here. It shares the mark S, and the two hits below show
    // that it has those set for the mark in SetUp.
    CRTruss* pTwin = pAdd("S", CGPoint(0, 60, 2400), CGPoint(6000, 60, 2400));
    (void)pTwin;
    CRSupportDlgDataAr aFound;
    // At y 10 the click is 10 from the axis of S and 50 from the twin's. The search returns both,
    // and nChooseSupport narrows them down.
    CRCmdManLoadTransfer::vFindSupportsAt(m_pDoc, CGPoint(m_x0, 10), 0, aFound);
    ASSERT_EQ(aFound.GetSize(), 2) << "both supports lie within their width";
    // Inside the first footprint only: no dialog.
    EXPECT_EQ(CRCmdManLoadTransfer::nChooseSupport(aFound, CGPoint(m_x0, 10)), 0);
    // Between the two footprints: the user chooses, here the second.
    CKvTestDriver::AnswerDialog(CRSelectSupportDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRSelectSupportDlg::IDC_SUPPORTS, 1);
        s.Ok();
    });
    // y 30 is midway between the axes at 0 and 60 and inside neither footprint. The result is an
    // index into aFound, and -1 when the dialog is cancelled.
    EXPECT_EQ(CRCmdManLoadTransfer::nChooseSupport(aFound, CGPoint(m_x0, 30)), 1);
    CKvTestDriver::AnswerDialog(CRSelectSupportDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    EXPECT_EQ(CRCmdManLoadTransfer::nChooseSupport(aFound, CGPoint(m_x0, 30)), -1);
}
} // namespace

namespace
{
TEST_F(ManLoadTransferCommandTest, UndoWhileASupportIsPickedFindsTheSourceAgainByItsNumber)
{
    auto* pCmd = pStart();
    vClick(m_x0, 0);
    vClick(m_x0, 1000);
    ASSERT_EQ(Manual().GetSize(), 1);
    vClick(m_x0, 0);
    ASSERT_EQ(pCmd->nStep, 2);
    // Taken before the undo, since the reload puts new objects in place of the trusses and the
    // number is what identifies the source across it.
    const int nNumber = pCmd->m_pSource->m_nUniqueId;

    vSend(32834);
    ASSERT_EQ(m_pMain->m_pCommand, pCmd) << "the command goes on over the reloaded project";
    ASSERT_NE(pCmd->m_pSource, nullptr);
    EXPECT_EQ(pCmd->m_pSource->m_nUniqueId, nNumber);
    EXPECT_GE(iFindInArray(*m_pDoc->pGetTrussAr(), pCmd->m_pSource), 0) << "a truss of the reloaded project";
    EXPECT_EQ(pCmd->m_pSource->pGetAuxData()->m_aManual.GetSize(), 0) << "the transfer is undone";
    EXPECT_EQ(pCmd->nStep, 2);
}
} // namespace

TEST_F(ManLoadTransferCommandTest, OnlyAChangedTransferToTheCarrierSendsItsMarkBackToDesign)
{
    CRTruss* pTwin = pAdd("C", CGPoint(5000, -2000, 2400), CGPoint(5000, 2000, 2400));
    for (CRTruss* pTruss : {m_pCarrier, pTwin, m_pFar})
        WritePrivateProfileString("Dim", "State", "1", pTruss->GetDesignFileName(m_pDoc));
    // Sets the state in memory back to 2 before a step, so that a 1 seen afterwards comes from
    // that step alone.
    const auto vDesigned = [&] {
        for (CRTruss* pTruss : {m_pCarrier, pTwin, m_pFar})
            pTruss->m_nDesignState = 2;
    };
    vDesigned();
    m_pSource->vAddTransferItem(m_pDoc, 0, m_pCarrier);
    EXPECT_EQ(m_pCarrier->m_nDesignState, 1);
    EXPECT_EQ(pTwin->m_nDesignState, 1) << "every truss of the carrier's mark";
    EXPECT_EQ(m_pFar->m_nDesignState, 2);

    // The same support to the same carrier again: no transfer more or less.
    vDesigned();
    m_pSource->vAddTransferItem(m_pDoc, 0, m_pCarrier);
    ASSERT_EQ(Manual().GetSize(), 1);
    EXPECT_EQ(m_pCarrier->m_nDesignState, 2);
    EXPECT_EQ(pTwin->m_nDesignState, 2);

    // A second support onto the same carrier adds a transfer.
    m_pSource->vAddTransferItem(m_pDoc, 1, m_pCarrier);
    // C does not run through support 1, yet the transfer is taken: vAddTransferItem does not test
    // that the trusses meet, as the command does before it records a transfer.
    EXPECT_EQ(m_pCarrier->m_nDesignState, 1);
    EXPECT_EQ(pTwin->m_nDesignState, 1);
}
