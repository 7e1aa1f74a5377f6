// The main frame's part in the automation jobs: the question round after a
// girder changed its thickness or ply, the fit list it hands over, the
// fit-then-design run and the records it keeps of the design program.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/tests/CommandTestSupport.h"
#include "designlink/AutoJobFrame.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "designlink/RZolMessage.h"
#include "platform/win32/WinFile.h"
#include "printing/RefitTrusses.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "views/RMsgBox.h"
#include "views/RProgress.h"

#include <string>
#include <vector>

namespace
{
// Fixture for a project in D:\jobs\refit. Its trusses start in design state 2 unless a test says
// otherwise, so a fall to 1 shows that a truss has to be designed again, while 0 stands for one
// the design program does not know.
class AutoJobFrame : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        // Only the path is set, nothing is saved; FALSE keeps the name out of the recent file
        // list.
        m_pDoc->SetPathName("D:\\jobs\\refit\\refit.kqp", FALSE);
    }
    void TearDown() override
    {
        // The progress is a shared single instance, so a window left open by one test would still
        // be there in the next; it closes before the base class takes the main window down.
        CRProgress::pGetInstance()->vClose();
        // The changed set holds plain pointers to the document's trusses, so it is emptied before
        // the base class tears the document down.
        m_pDoc->pGetChangedTrussAr()->RemoveAll();
        CommandViewTest::TearDown();
    }
    CRTruss* pAdd(const char* pszMark, short nFamily = 0, short nVariant = 0, short nState = 2)
    {
        CRTruss* p = pAddTestTruss(m_pDoc, pszMark, nFamily, nVariant, CGPoint(), CGPoint(6000, 0));
        p->m_nDesignState = nState;
        return p;
    }
    // The truss's end 0 bears on the girder.
    static void vRestOn(CRTruss* p, CRTruss* pGirder)
    {
        p->vSetEndObject(0, pGirder);
        p->vSetEndState(0, 1);
    }
    // A girder G1 carrying two trusses of R1, one of R2 and a loose timber
    // member; the girder is the changed one.
    CRTruss* pGirderWithCarried()
    {
        CRTruss* pGirder = pAdd("G1");
        for (const char* psz : {"R1", "R1", "R2"})
            vRestOn(pAdd(psz), pGirder);
        // Family 5 is what sets this member apart: it rests on the girder like the others but is
        // collected as loose, not for refitting.
        vRestOn(pAdd("L1", 5, 0), pGirder);
        pAdd("X1"); // rests on nothing
        m_pDoc->pGetChangedTrussAr()->Add(pGirder);
        return pGirder;
    }
    // Call it after the mark is set, since the file name comes from the truss. The ASSERT leaves
    // only this helper: on a failed write the calling test still runs on.
    void vWriteDesignFile(CRTruss* p)
    {
        // CreateDirectory makes one level at a time, so the parent comes first. The results are
        // ignored because the folders may exist from an earlier test.
        CreateDirectory("D:\\jobs", nullptr);
        CreateDirectory("D:\\jobs\\refit", nullptr);
        const CString strFile = p->GetDesignFileName(m_pDoc);
        ASSERT_TRUE(bWriteProfileString("General", "Depth", "100", strFile));
    }
};

// Joins the marks in list order, so one comparison checks content, order and repeats together; an
// empty list gives an empty string.
CString strMarks(const CRTrussAr& a)
{
    CString str;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        str += (i > 0 ? "," : "") + a.pGetTruss(i)->m_strMark;
    return str;
}
} // namespace

TEST_F(AutoJobFrame, TheRefitListHoldsWhatRestsOnTheChangedGirders)
{
    CRTruss* pGirder = pGirderWithCarried();
    CRRefitLists lists;
    vCollectRefitTrusses(*m_pDoc->pGetChangedTrussAr(), m_pDoc, lists);
    vCollectRefitTrusses(*m_pDoc->pGetChangedTrussAr(), m_pDoc, lists);
    // Repeats are judged by truss, not by mark: the two R1 trusses both stay, while X1, which
    // rests on nothing, is in neither list.
    EXPECT_EQ(strMarks(lists.aRefit), "R1,R1,R2") << "collected twice, each truss is listed once";
    EXPECT_EQ(strMarks(lists.aLoose), "L1");
    CStringArray aMarks;
    vGetRefitMarks(lists, aMarks);
    // Three trusses to refit give two marks, R1 and R2; the loose L1 adds none.
    ASSERT_EQ(aMarks.GetSize(), 2);
    EXPECT_EQ(aMarks[1], "R2");
    CRTrussAr aR1;
    // The lower-case name finds both R1 trusses, so the lookup ignores case.
    vGetRefitTrussesByMark(lists, "r1", aR1);
    EXPECT_EQ(aR1.GetSize(), 2);

    // The girder must be designed again; one the design program does not
    // know stays unknown.
    vMarkRefitUndesigned(lists, m_pDoc);
    EXPECT_EQ(pGirder->m_nDesignState, 1);
    pGirder->m_nDesignState = 0;
    vMarkRefitUndesigned(lists, m_pDoc);
    EXPECT_EQ(pGirder->m_nDesignState, 0);
}

TEST_F(AutoJobFrame, TheRefitQuestionsPerTrussmark)
{
    // The answers are used in the order the questions appear, and their number is also the number
    // of questions expected: "all on the first" has one answer because R2 is then no longer asked
    // about.
    const struct
    {
        const char* pszName;
        std::vector<int> aAnswers;
        bool bResult;
        const char* pszRefit;
    } cases[] = {
        {"no then yes", {IDNO, IDYES}, true, "R2"},
        {"yes to both", {IDYES, IDYES}, true, "R1,R2"},
        {"all on the first", {CRMsgBox::IDC_ALL}, true, "R1,R2"},
        {"cancel on the second", {IDYES, IDCANCEL}, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pGirder = pGirderWithCarried();
        std::vector<CString> aCaptions, aTexts;
        // The answers are queued before the job runs, as the dialogs open inside bOfferRefit. The
        // script takes nAnswer by value because the loop variable is gone by then.
        for (int nAnswer : c.aAnswers)
            CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [&, nAnswer](CKvDialogScript& s) {
                aCaptions.push_back(s.GetCaption());
                aTexts.push_back(s.GetText(CRMsgBox::IDC_MESSAGE));
                s.End(nAnswer);
            });
        CRZolAutoNewDesign job(m_pMain, false, true);
        CRTrussAr aRefit;
        EXPECT_EQ(job.bOfferRefit(m_pDoc, aRefit), c.bResult);
        // Cancelling drops the earlier Yes as well: R1 was accepted in the last case, yet the list
        // comes back empty.
        EXPECT_EQ(strMarks(aRefit), c.pszRefit) << "the first truss of each chosen mark";
        EXPECT_EQ(m_pDoc->pGetChangedTrussAr()->GetSize(), 0) << "the changed set is used up";
        // The girder falls from 2 to 1 in the cancelled case too, so its new design does not
        // depend on the answers.
        EXPECT_EQ(pGirder->m_nDesignState, 1);
        // Stops the test here if no question came, since the next lines read the first entry.
        ASSERT_EQ(aCaptions.size(), c.aAnswers.size());
        // The first of two marks; the second R1 truss and the loose L1 are not counted.
        EXPECT_EQ(aCaptions[0], "Re-autofit truss 1(2)");
        EXPECT_EQ(aTexts[0], "The girder has changed its thickness or ply. Do you want to re-autofit R1?");
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        // RemoveAll only empties the array, so the trusses are deleted first. The next round then
        // starts with a single G1 and its own carried trusses.
        for (INT_PTR i = 0; i < m_pDoc->pGetTrussAr()->GetSize(); ++i)
            delete m_pDoc->pGetTrussAr()->pGetTruss(i);
        m_pDoc->pGetTrussAr()->RemoveAll();
    }
}

TEST_F(AutoJobFrame, WithoutChangedGirdersNothingIsAsked)
{
    pAdd("T1");
    CRZolAutoNewDesign job(m_pMain, false, true);
    CRTrussAr aRefit;
    // True with an empty list means the job may go on with nothing to refit; false is kept for a
    // cancelled question.
    EXPECT_TRUE(job.bOfferRefit(m_pDoc, aRefit));
    EXPECT_EQ(aRefit.GetSize(), 0);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(AutoJobFrame, TheDesignJobFitsAgainBeforeItDesigns)
{
    pGirderWithCarried();
    CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [](CKvDialogScript& s) { s.End(CRMsgBox::IDC_ALL); });
    CRZolAutoNewDesign job(m_pMain, false, true);
    ASSERT_TRUE(job.bStart(m_pDoc));
    EXPECT_TRUE(job.bStep(m_pDoc, 0));
    EXPECT_EQ(job.m_bDesignStarted, 0) << "the fit comes first";
    // The first step used up the changed set, so this one has nothing to ask and goes on to the
    // design.
    EXPECT_TRUE(job.bStep(m_pDoc, 0));
    EXPECT_EQ(job.m_bDesignStarted, 1) << "no changed girder is left, so the design starts";
}

TEST_F(AutoJobFrame, TheFitListTakesOneTrussPerMarkWithADesignFile)
{
    CRTruss* pA = pAdd("F1");
    CRTruss* pB = pAdd("f1");
    CRTruss* pC = pAdd("F2");
    CRTruss* pNoFile = pAdd("F3");
    // Only F1 and F2 get a file; F3 stays without one to show that it is left out.
    for (CRTruss* p : {pA, pC})
        vWriteDesignFile(p);
    pB->m_strDesignName = "F1";
    CRTrussAr aTrusses;
    for (CRTruss* p : {pA, pB, pC, pNoFile})
        aTrusses.Add(p);
    CRAutoFitList list(m_pMain, m_pDoc);
    vFillAutoFitList(list, aTrusses);
    // Four trusses leave two entries: f1 repeats F1 when case is ignored, and F3 has no design
    // file.
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list[1], "F2");
    EXPECT_EQ(strMarks(list.m_aTrusses), "F1,F2");
    EXPECT_FALSE(bConfirmAutoFitList(list)) << "the confirmation is switched off and answers No";

    m_pMain->vRunAutoFit(list, aTrusses, false);
    EXPECT_EQ(list[0], "F1") << "each name becomes its truss's design-file name";

    CRAutoFitList one(m_pMain, m_pDoc);
    vFillAutoFitList(one, CRTrussAr());
    EXPECT_FALSE(bConfirmAutoFitList(one));
}

TEST_F(AutoJobFrame, TheFitThenDesignRunStartsOnlyWithValidMarks)
{
    CRTruss* pFit = pAdd("F1");
    CRTruss* pDesign = pAdd("D1", 0, 0, 0);
    vWriteDesignFile(pFit);
    CRTrussAr aRefit, aDesign;
    aRefit.Add(pFit);
    aDesign.Add(pDesign);
    m_pMain->vStartAutoFitDesign(m_pDoc, aRefit, aDesign);
    ASSERT_NE(m_pMain->m_pAutoNew, nullptr);
    EXPECT_EQ(m_pMain->m_pAutoNew->nGetCount(), 1);
    EXPECT_EQ(m_pMain->m_pAutoNew->m_bAnswer, 0);

    // The mark has exactly 8 characters, so its length passes the short-name rule; the space is
    // what fails it.
    CRTruss* pBad = pAdd("BAD MARK", 0, 0, 0);
    CRTrussAr aBad;
    aBad.Add(pBad);
    CKvTestDriver::AnswerMessageBox(62966u, IDOK);
    m_pMain->vStartAutoFitDesign(m_pDoc, aRefit, aBad);
    EXPECT_EQ(m_pMain->m_pAutoNew, nullptr) << "the earlier run is ended and the new one does not start";
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);

    // Trusses the design program knows already give the run nothing to do.
    m_pMain->vStartAutoFitDesign(m_pDoc, aRefit, aRefit);
    EXPECT_EQ(m_pMain->m_pAutoNew, nullptr);
}

// A run shows its progress window, which leaves the program free to use,
// until its Stop button ends the run: without a design program nothing else
// carries the run on. AutoNew+Design is the frame's own job. Design (32864)
// runs the document's design, which holds nothing up: without a design
// program it leaves no progress window that nothing would ever close.
TEST_F(AutoJobFrame, ARunsProgressWindowStaysUntilItsStopButtonEndsTheRun)
{
    // Sends the command a click on Stop would send, then pumps the queue so that posted messages
    // are handled before the test looks at the result. The progress dialog must be open, as its
    // pointer is not checked here.
    const auto vPressStop = [] {
        CKapProgressBarDlg* pDlg = CRProgress::pGetInstance()->pDialog;
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(CKapProgressBarDlg::IDC_STOP, BN_CLICKED),
                          LPARAM(pDlg->m_btnStop.m_hWnd));
        AfxPumpPendingMessages();
    };
    CRTruss* pTruss = pAdd("T1");
    vWriteDesignFile(pTruss);
    m_pDoc->pGetSelection()->Add(pTruss);
    vSend(32864);
    EXPECT_EQ(CRProgress::pGetInstance()->pDialog, nullptr) << "Design without a design program shows no progress";
    EXPECT_NE(m_pDoc->m_pDesignRun, nullptr) << "the document keeps its design request";
    EXPECT_TRUE(m_pMain->IsWindowEnabled());

    // The run is stored in the frame, which ends it on Stop; the test must not delete it.
    m_pMain->m_pAutoNew = new CRZolAutoNewDesign(m_pMain, false, true);
    m_pMain->m_pAutoNew->bStart(m_pDoc);
    // T1 exists already and no girder has changed, so the very first step starts the design.
    m_pMain->m_pAutoNew->bStep(m_pDoc, 0);
    ASSERT_NE(CRProgress::pGetInstance()->pDialog, nullptr) << "the design step of AutoNew+Design shows its progress";
    vPressStop();
    EXPECT_EQ(m_pMain->m_pAutoNew, nullptr) << "Stop ends the frame's run";
    EXPECT_EQ(CRProgress::pGetInstance()->pDialog, nullptr);
    EXPECT_EQ(m_pDoc->m_pAutoDesign, nullptr);
}

TEST(ZolMessages, EmptyingTheListDeletesEveryRecord)
{
    // Static because a local class cannot use an automatic variable of the function around it.
    static int nAlive = 0;
    struct CCounted : CRZolMessage
    {
        CCounted() : CRZolMessage(7, "text") { ++nAlive; }
        ~CCounted() override { --nAlive; }
    };
    for (int nCount : {0, 1, 5})
    {
        {
            CRZolMessageAr list;
            for (int i = 0; i < nCount; ++i)
                list.Add(new CCounted);
            EXPECT_EQ(list.GetSize(), nCount);
            list.vRemoveAll();
            EXPECT_EQ(list.GetSize(), 0);
            // Checked while the list still lives, so the records must have been deleted by
            // vRemoveAll and not by the list's destructor.
            EXPECT_EQ(nAlive, 0) << nCount;
            // This record is left in the list on purpose: the end of the block has to delete it.
            list.Add(new CCounted);
        }
        EXPECT_EQ(nAlive, 0) << "the list deletes what it still holds when it goes";
    }
}
