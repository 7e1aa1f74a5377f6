// Fitting trusses in the truss design program from the main frame: the
// selected trusses, the members linked to them asked one at a time, and the
// question round after a girder changed its thickness or ply.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RChangedTrussLists.h"
#include "app/RUndoManager.h"
#include "commands/tests/CommandTestSupport.h"
#include "core/RSelAr.h"
#include "designlink/RSelectTrussQuery.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "drawing/RAtticRoomArea.h"
#include "mainframe/MainFrame.h"
#include "project/AppFlags.h"
#include "platform/win32/WinFile.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/RMsgBox.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class AutoFitCommands : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\fit\\fit.kqp", FALSE);
        CreateDirectory("D:\\jobs", nullptr);
        CreateDirectory("D:\\jobs\\fit", nullptr);
        // The fit list's confirmation stays away unless a test asks for it.
        m_bConfirmFlag = CRAppFlags::pInstance()->bGet(nConfirmFitFlag);
        CRAppFlags::pInstance()->vSet(nConfirmFitFlag, false);
    }
    void TearDown() override
    {
        m_pDoc->pGetChangedTrussAr()->RemoveAll();
        m_pDoc->pGetSelection()->RemoveAll();
        CRAppFlags::pInstance()->vSet(nConfirmFitFlag, m_bConfirmFlag);
        CommandViewTest::TearDown();
    }
    static constexpr int nConfirmFitFlag = 1;
    bool m_bConfirmFlag = false;
    // A truss with a design file on disc that holds one key of our own.
    CRTruss* pAdd(const char* pszMark)
    {
        CRTruss* p = pAddTestTruss(m_pDoc, pszMark, 0, 0, CGPoint(), CGPoint(6000, 0));
        p->m_nDesignState = 2;
        WriteHostFile(File(p), "[Probe]\r\nUntouched=1\r\n");
        return p;
    }
    std::filesystem::path File(CRTruss* p) const
    {
        return DrivePath("d/jobs/fit/" + std::string((LPCTSTR)p->m_strMark) + ".zqi");
    }
    // Whether the design files of the truss were written since pAdd.
    bool bWritten(CRTruss* p) const { return ReadHostFile(File(p)) != "[Probe]\r\nUntouched=1\r\n"; }
    static void vLink(CRTruss* p, short nEnd, CRTruss* pCarrier)
    {
        p->vSetEndObject(nEnd, pCarrier);
        p->vSetEndState(nEnd, 1);
    }
};
} // namespace

TEST_F(AutoFitCommands, TheMacroFitsOneSelectedTrussWithoutAskingAndDeselects)
{
    CRTruss* pTruss = pAdd("T1");
    m_pDoc->pGetSelection()->Add(pTruss);
    m_pMain->OnAutoFitMacro();
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "one name needs no confirmation";
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_TRUE(bWritten(pTruss));
}

TEST_F(AutoFitCommands, ConnectedMembersAreAskedForOnceEach)
{
    CRTruss* pGirder = pAdd("G1");
    CRTruss* pOther = pAdd("G2");
    CRTruss* pBoth = pAdd("J1");
    CRTruss* pLoose = pAdd("J2");

    // Nothing rests on the selection: no question.
    m_pDoc->pGetSelection()->Add(pLoose);
    m_pMain->OnAutoFitConnected();
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());

    // The command's model update links the trusses as they lie; the links
    // of the test are set after it.
    vLink(pBoth, 0, pGirder);
    vLink(pBoth, 1, pOther);
    pLoose->vSetEndObject(0, pGirder); // not linked: state 0
    pLoose->vSetEndState(0, 0);

    m_pDoc->pGetSelection()->Add(pGirder);
    m_pDoc->pGetSelection()->Add(pOther);
    std::vector<CString> aTexts;
    CKvTestDriver::AnswerDialog(CSelectTrussQuery::IDD, [&](CKvDialogScript& s) {
        aTexts.push_back(s.GetText(CSelectTrussQuery::IDC_REMAINING));
        s.Click(IDNO);
    });
    m_pMain->OnAutoFitConnected();
    ASSERT_EQ(aTexts.size(), 1u) << "linked at both ends, asked once";
    EXPECT_EQ(aTexts[0], "Remaining members to Autofit = 1");
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
}

TEST_F(AutoFitCommands, YesToAllTakesEveryRemainingMember)
{
    CRTruss* pGirder = pAdd("G1");
    CRTruss* pA = pAdd("J1");
    CRTruss* pB = pAdd("J2");
    vLink(pA, 0, pGirder);
    vLink(pB, 1, pGirder);
    m_pDoc->pGetSelection()->Add(pGirder);
    int nQueries = 0;
    CKvTestDriver::AnswerDialog(CSelectTrussQuery::IDD, [&](CKvDialogScript& s) {
        ++nQueries;
        s.Click(CSelectTrussQuery::IDC_YES_TO_ALL);
    });
    m_pMain->OnAutoFitConnected();
    EXPECT_EQ(nQueries, 1);
    EXPECT_TRUE(bWritten(pA));
    EXPECT_TRUE(bWritten(pB));
    EXPECT_FALSE(bWritten(pGirder));
}

// A query that could not be shown answers neither Yes, No nor Cancel: the
// command ends as after Cancel instead of asking the same member for ever.
TEST_F(AutoFitCommands, AQueryThatGivesNoAnswerEndsTheCommandAsCancelDoes)
{
    CRTruss* pGirder = pAdd("G1");
    CRTruss* pA = pAdd("J1");
    vLink(pA, 0, pGirder);
    m_pDoc->pGetSelection()->Add(pGirder);
    // Going back a step puts other trusses in place of these: only the file is looked at after.
    const std::filesystem::path fileA = File(pA);
    const int nStepsBefore = m_pDoc->pGetUndoManager()->nGetStepCount();
    CKvTestDriver::AnswerDialog(CSelectTrussQuery::IDD, [](CKvDialogScript& s) { s.End(-1); });
    m_pMain->OnAutoFitConnected();
    EXPECT_EQ(std::count(CKvTestDriver::DialogsShown().begin(), CKvTestDriver::DialogsShown().end(),
                         UINT(CSelectTrussQuery::IDD)),
              1);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    EXPECT_EQ(ReadHostFile(fileA), "[Probe]\r\nUntouched=1\r\n") << "nothing fitted";
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetStepCount(), nStepsBefore);
}

TEST_F(AutoFitCommands, YesToAllOnTheSecondGirderQuestionTakesTheRest)
{
    CRTruss* pGirder = pAdd("G1");
    std::vector<CRTruss*> aResting;
    for (const char* psz : {"R1", "R2", "R3", "R4", "R5"})
    {
        aResting.push_back(pAdd(psz));
        vLink(aResting.back(), 0, pGirder);
    }
    m_pDoc->pGetChangedTrussAr()->Add(pGirder);
    std::vector<CString> aCaptions;
    for (int nAnswer : {IDNO, int(CRMsgBox::IDC_ALL)})
        CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [&, nAnswer](CKvDialogScript& s) {
            aCaptions.push_back(s.GetCaption());
            s.End(nAnswer);
        });
    m_pMain->vCheckPlyChange(m_pDoc);
    ASSERT_EQ(aCaptions.size(), 2u);
    EXPECT_EQ(aCaptions[1], "Re-autofit truss 2(5)");
    EXPECT_FALSE(bWritten(aResting[0]));
    for (size_t i = 1; i < aResting.size(); ++i)
        EXPECT_TRUE(bWritten(aResting[i])) << i;
    EXPECT_EQ(m_pDoc->pGetChangedTrussAr()->GetSize(), 0);
}

TEST_F(AutoFitCommands, CancelInTheGirderQuestionsEmptiesTheChangedTrusses)
{
    CRTruss* pGirder = pAdd("G1");
    CRTruss* pResting = pAdd("R1");
    vLink(pResting, 0, pGirder);
    m_pDoc->pGetChangedTrussAr()->Add(pGirder);
    CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    m_pMain->vCheckPlyChange(m_pDoc);
    EXPECT_EQ(m_pDoc->pGetChangedTrussAr()->GetSize(), 0);
    EXPECT_FALSE(bWritten(pResting));
}

TEST_F(AutoFitCommands, APropertiesEditThatChangedAGirderAsksToRefitWhatRestsOnIt)
{
    CRTruss* pGirder = pAdd("G1");
    // Its end on the girder's line, as the model update links ends.
    CRTruss* pResting = pAddTestTruss(m_pDoc, "R1", 0, 0, CGPoint(3000, 0), CGPoint(3000, 5000));
    pResting->m_nDesignState = 2;
    vLink(pResting, 0, pGirder);
    m_pDoc->pGetChangedTrussAr()->Add(pResting);  // left from an earlier edit
    m_pDoc->pGetSelection()->Add(pGirder);
    m_pMain->m_nTypeFilter = 4;
    constexpr UINT nTrussSheetFirstPage = 256;
    int nLeftBefore = -1;
    CKvTestDriver::AnswerDialog(nTrussSheetFirstPage, [&](CKvDialogScript& s) {
        nLeftBefore = int(m_pDoc->pGetChangedTrussAr()->GetSize());
        // What the sheet's read-back does when the plies changed.
        m_pDoc->pGetChangedTrussAr()->Add(pGirder);
        s.Ok();
    });
    std::vector<CString> aCaptions;
    CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [&](CKvDialogScript& s) {
        aCaptions.push_back(s.GetCaption());
        s.Cancel();
    });
    m_pMain->SendMessage(WM_COMMAND, 32816);
    EXPECT_EQ(nLeftBefore, 0) << "the edit starts with an empty changed set";
    ASSERT_EQ(aCaptions.size(), 1u);
    EXPECT_EQ(aCaptions[0], "Re-autofit truss 1(1)");
    EXPECT_EQ(m_pDoc->pGetChangedTrussAr()->GetSize(), 0);
}


// The trusses are prepared for the design program before their files are
// written: two dormer trusses of one mark under one roof, in one attic room
// but 500 apart in height, leave the macro with marks of their own.
TEST_F(AutoFitCommands, TheMacroGivesDormerTrussesInAtticRoomsOfOtherHeightsMarksOfTheirOwn)
{
    auto* pPlane = new CRRoofPlane;
    auto* pSurface = new CRRoofSurface(pPlane, m_pDoc);
    pPlane->vTakeSurface(pSurface);
    pSurface->m_nSurfaceKind = CRRoofSurface::KIND_ROOF;
    pSurface->m_Base1Pnt = CGPoint(-5000, -5000);
    pSurface->m_Base2Pnt = CGPoint(15000, -5000);
    pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = 3000.0;
    for (const CGPoint& p : {CGPoint(-5000, -5000), CGPoint(15000, -5000), CGPoint(15000, 15000), CGPoint(-5000, 15000)})
        pSurface->pGetPolygon().Add(p);
    pSurface->vSyncLinesToPolygon();
    m_pDoc->pGetRoofPlaneAr()->Add(pPlane);
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(1000, -1000), CGPoint(3000, -1000), CGPoint(3000, 9000), CGPoint(1000, 9000),
                             CGPoint(1000, -1000)})
        aOutline.Add(p);
    auto pArea = std::make_unique<CRAtticRoomArea>(aOutline, CRPolygon());
    m_pDoc->pGetDrawingList(0)->AddTail(pArea.get());
    CRTruss* pLow = pAdd("A1");
    CRTruss* pHigh = pAdd("A1");
    pLow->m_Pnt[0] = CGPoint(0, 0, 0);
    pLow->m_Pnt[1] = CGPoint(10000, 0, 0);
    pHigh->m_Pnt[0] = CGPoint(0, 2000, 500);
    pHigh->m_Pnt[1] = CGPoint(10000, 2000, 500);
    for (CRTruss* p : {pLow, pHigh})
    {
        p->vSetDormer(1);
        m_pDoc->pGetSelection()->Add(p);
    }
    m_pMain->OnAutoFitMacro();
    EXPECT_STREQ(pLow->m_strMark, "A1");
    EXPECT_STREQ(pHigh->m_strMark, "A2");
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    m_pDoc->pGetRoofPlaneAr()->RemoveAll();
    delete pPlane;
}

// Before the questions the document's changed-truss set takes what rests on
// each changed girder, so it still holds them when no truss is refitted.
TEST_F(AutoFitCommands, TheGirderQuestionsCompleteTheChangedTrussesWithWhatRestsOnThem)
{
    CRTruss* pGirder = pAdd("G1");
    CRTruss* pResting = pAdd("R1");
    vLink(pResting, 0, pGirder);
    pAdd("U1");
    m_pDoc->pGetChangedTrussAr()->Add(pGirder);
    int nQuestions = 0;
    CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [&](CKvDialogScript& s) {
        ++nQuestions;
        s.End(IDNO);
    });
    m_pMain->vCheckPlyChange(m_pDoc);
    EXPECT_EQ(nQuestions, 1);
    const CRChangedTrussLists& lists = *m_pDoc->pGetChangedTrussAr();
    ASSERT_EQ(lists.m_aCarried.GetSize(), 1);
    EXPECT_EQ(lists.m_aCarried.pGetTruss(0), pResting);
    EXPECT_FALSE(bWritten(pResting)) << "No fits nothing";
}

// The girder question's "&Design" box asks for a design after the fit: the
// trusses it names are taken from the changed-truss lists before these are
// emptied, so the fit-then-design run gets them.
TEST_F(AutoFitCommands, TheDesignBoxOfTheGirderQuestionStartsAFitThenDesignRun)
{
    CRTruss* pGirder = pAdd("G1");
    CRTruss* pNew = pAddTestTruss(m_pDoc, "N1", 0, 0, CGPoint(), CGPoint(6000, 0));
    pNew->m_nDesignState = 0;
    vLink(pNew, 0, pGirder);
    m_pDoc->pGetChangedTrussAr()->Add(pGirder);
    CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [](CKvDialogScript& s) {
        s.Click(CRFlagMsgBox::IDC_FLAG);
        s.Click(IDYES);
    });
    m_pMain->vCheckPlyChange(m_pDoc);
    auto* pRun = dynamic_cast<CRZolAutoFitDesign*>(m_pMain->m_pAutoNew);
    ASSERT_NE(pRun, nullptr) << "a fit-then-design run";
    EXPECT_EQ(pRun->nGetCount(), 1);
    EXPECT_EQ(m_pDoc->pGetChangedTrussAr()->m_aCarried.GetSize(), 0) << "the lists are used up";
}
