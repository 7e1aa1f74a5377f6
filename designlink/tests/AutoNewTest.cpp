// The AutoNew and AutoNew+Design jobs: which trusses they take, one per
// trussmark, the checks before they start, and their steps.
#include <gtest/gtest.h>

#include "app/DesignRunRecord.h"
#include "app/KapDoc.h"
#include "commands/tests/CommandTestSupport.h"
#include "core/RSelAr.h"
#include "app/TestFlags.h"
#include "designlink/MasterTrusses.h"
#include "trussedit/RDesignLinks.h"
#include "floor/RInfillSection.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/RZolDesignRun.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "designlink/ViewDrawing.h"
#include "kapdxf/ProfileExports.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/tests/DesignProgramWindow.h"
#include "project/RCommon.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"
#include "printing/DesignProjectFile.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"
#include "views/RProgress.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class AutoNew : public CommandViewTest
{
protected:
    // The project lies in a folder of its own, where its design files go.
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\auto\\auto.kqp", FALSE);
    }
    // A design start opens the progress over the main window, which goes
    // with the test.
    void TearDown() override
    {
        CRProgress::pGetInstance()->vClose();
        CommandViewTest::TearDown();
    }
    void vDeleteDuringARun(bool bThroughTheDocument)
    {
        pAdd("T1");
        CRTruss* pT2 = pAdd("T2");
        m_pMain->SendMessage(WM_COMMAND, 32989);
        ASSERT_NE(m_pMain->m_pAutoNew, nullptr);
        ASSERT_EQ(m_pMain->m_pAutoNew->m_aToDo.GetSize(), 1);
        ASSERT_EQ(m_pMain->m_pAutoNew->m_aToDo.pGetTruss(0), pT2);
        if (bThroughTheDocument)
        {
            CObArray aDelete;
            aDelete.Add(pT2);
            m_pDoc->vDeleteObjects(aDelete);
        }
        else
            pT2->vDelete(m_pDoc);
        EXPECT_EQ(m_pMain->m_pAutoNew->m_aToDo.GetSize(), 0);
        for (INT_PTR i = 0; i < m_pMain->m_pAutoNew->m_aJobTrusses.GetSize(); ++i)
            EXPECT_NE(m_pMain->m_pAutoNew->m_aJobTrusses.GetAt(i), pT2);
    }
    CRTruss* pAdd(const char* pszMark, short nFamily = 0, short nVariant = 0, short nState = 0)
    {
        CRTruss* p = pAddTestTruss(m_pDoc, pszMark, nFamily, nVariant, CGPoint(), CGPoint(6000, 0));
        p->m_nDesignState = nState;
        return p;
    }
    // The truss's design file, with the design program's state in it
    // (0 undesigned, 1 designed, 2 failed).
    void vWriteState(CRTruss* p, int nState)
    {
        CreateDirectory("D:\\jobs", nullptr);
        CreateDirectory("D:\\jobs\\auto", nullptr);
        CString strState;
        strState.Format("%d", nState);
        ASSERT_TRUE(bWriteProfileString("Dim", "State", strState, p->GetDesignFileName(m_pDoc)));
    }
};

// The question about what a design run left undesigned, reached as the
// design step reaches it.
class CRemainderJob : public CRZolAutoNewDesign
{
public:
    explicit CRemainderJob(CMainFrame* pFrame) : CRZolAutoNewDesign(pFrame, false, true) {}
    using CRZolAutoNewDesign::bOfferRemainingDesign;
    using CRZolAutoNewDesign::bSendPendingDesigns;
    using CRZolAutoNewDesign::vCollectInfillTrusses;
};
} // namespace

TEST_F(AutoNew, NothingSelectedTakesTheProjectOneTrussPerMark)
{
    pAdd("T1");
    pAdd("T1");
    pAdd("T2");
    pAdd("C1", 1, 0); // columns are not designed
    pAdd("T3", 0, 0, 2);
    CRZolAutoNew job(m_pMain, true, true);
    ASSERT_TRUE(job.bStart(m_pDoc));
    EXPECT_EQ(job.m_bTookAll, 1);
    EXPECT_EQ(job.m_aJobTrusses.GetSize(), 3) << "trusses that exist already and columns are left out";
    ASSERT_EQ(job.nGetCount(), 2);
    EXPECT_EQ(job.m_aToDo.pGetTruss(0)->m_strMark, "T1");
    EXPECT_EQ(job.m_nStartCount, 2);
    EXPECT_TRUE(job.bConfirm()) << "two marks: the confirmation is switched off and answers No";
    EXPECT_EQ(job.m_bAnswer, 0);

    // Each step creates one truss; the last one finds nothing left.
    EXPECT_TRUE(job.bStep(m_pDoc, 0));
    EXPECT_TRUE(job.bStep(m_pDoc, 0));
    EXPECT_EQ(job.nGetCount(), 0);
    EXPECT_FALSE(job.bStep(m_pDoc, 0));
}

TEST_F(AutoNew, ASelectionOfExistingTrussesStartsOnlyTheDesignJob)
{
    CRTruss* pDone = pAdd("T1", 0, 0, 2);
    pAdd("T2");
    m_pDoc->pGetSelection()->Add(pDone);
    CRZolAutoNew create(m_pMain, true, true);
    EXPECT_FALSE(create.bStart(m_pDoc));
    EXPECT_EQ(create.m_bTookAll, 0);
    CRZolAutoNewDesign design(m_pMain, false, false);
    EXPECT_FALSE(bIsViewDrawing()) << "the design job holds the plan view while it runs";
    ASSERT_TRUE(design.bStart(m_pDoc));
    EXPECT_EQ(design.nGetCount(), 1);
    EXPECT_EQ(design.m_aToDo.GetSize(), 0);
    design.vForgetTruss(pDone);
    EXPECT_EQ(design.nGetCount(), 0);
    m_pDoc->pGetSelection()->vDeselectAll();
}

TEST_F(AutoNew, MarksMustNameFilesAndTheRemainderAnswerIsUsedOnce)
{
    {
        CRZolAutoNew job(m_pMain, true, true);
        for (const char* psz : {"T1", "LONGMARK9"})
            job.m_aJobTrusses.Add(pAdd(psz));
        EXPECT_FALSE(job.bMarksAreValidNames());
        job.m_aJobTrusses.RemoveAt(1);
        EXPECT_TRUE(job.bMarksAreValidNames());
        job.m_aJobTrusses.Add(pAdd("T 2"));
        EXPECT_FALSE(job.bMarksAreValidNames());
    }
    EXPECT_TRUE(bIsViewDrawing());
    CRZolAutoNewDesign design(m_pMain, false, true);
    design.vSetRemainderAnswer(1);
    EXPECT_EQ(design.m_nRemainderAnswer, 1);
    design.m_nRemainderAnswer = 2;
    design.vSetRemainderAnswer(1);
    EXPECT_EQ(design.m_nRemainderAnswer, 2);
}

TEST_F(AutoNew, TheFitJobWaitsForTheFitToBeDone)
{
    CRTruss* p = pAdd("T1");
    CRZolAutoFitDesign job(m_pMain);
    CRTrussAr aTrusses;
    aTrusses.Add(p);
    ASSERT_TRUE(job.bStartWith(m_pDoc, aTrusses));
    EXPECT_EQ(job.nGetCount(), 1);
    EXPECT_TRUE(job.bStep(m_pDoc, 0)) << "any report but 110 is passed over";
    EXPECT_EQ(job.m_bDesignStarted, 0);
    EXPECT_TRUE(job.bStep(m_pDoc, 110));
    EXPECT_EQ(job.m_bDesignStarted, 1);
    EXPECT_FALSE(job.bStep(m_pDoc, 110)) << "a second design start is refused";

    // The fit job takes the design job's filter: it creates nothing, so
    // trusses the design program knows stay, while a column goes.
    CRTrussAr aFiltered;
    aFiltered.Add(pAdd("T2", 0, 0, 2));
    aFiltered.Add(pAdd("C1", 1, 0));
    job.vFilterTrusses(m_pDoc, aFiltered);
    ASSERT_EQ(aFiltered.GetSize(), 1);
    EXPECT_EQ(aFiltered.pGetTruss(0)->m_strMark, "T2");
}

TEST_F(AutoNew, F9StartsTheRunAndABadMarkStopsIt)
{
    pAdd("T1");
    pAdd("T2");
    m_pMain->SendMessage(WM_COMMAND, 32989);
    ASSERT_NE(m_pMain->m_pAutoNew, nullptr) << "the first truss is handed over and the run waits for the rest";
    EXPECT_EQ(m_pMain->m_pAutoNew->nGetCount(), 1);
    EXPECT_TRUE(pGetDesignRunRecord(m_pDoc)->bIsRunActive()) << "the trusses keep their supports while it runs";

    pAdd("TOOLONGMARK");
    CKvTestDriver::AnswerMessageBox(62966u, IDOK);
    m_pMain->SendMessage(WM_COMMAND, 33065);
    EXPECT_EQ(m_pMain->m_pAutoNew, nullptr) << "a new run ends the old one and does not start";
    EXPECT_FALSE(pGetDesignRunRecord(m_pDoc)->bIsRunActive()) << "the ended run forgets the supports";
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

TEST_F(AutoNew, NewHandsOverExactlyOneTrussmark)
{
    CRTruss* pT1 = pAdd("T1");
    CRTruss* pT2 = pAdd("T2");
    CRTruss* pBad = pAdd("T/3");
    m_pDoc->pGetSelection()->Add(pT1);
    m_pDoc->pGetSelection()->Add(pT2);
    m_pMain->SendMessage(WM_COMMAND, 32861);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0) << "the selection is let go";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "two trussmarks: nothing is handed over";

    m_pDoc->pGetSelection()->Add(pBad);
    CKvTestDriver::AnswerMessageBox(62966u, IDOK);
    m_pMain->SendMessage(WM_COMMAND, 32861);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_FALSE(m_pMain->bZolNewTruss(pT1, m_pDoc)) << "without the design program nothing is sent";
}

TEST_F(AutoNew, DesignSendsTheSelectedDesignedTrussesInDesignOrder)
{
    CRTruss* pT1 = pAdd("T1", 0, 0, 1);
    CRTruss* pT2 = pAdd("T2", 0, 0, 1);
    CRTruss* pNone = pAdd("T3");
    for (CRTruss* p : {pT1, pT2, pNone})
        m_pDoc->pGetSelection()->Add(p);
    CRTestFlags::pOfWindow(m_pMain)->vSet(11, 1);
    CKvTestDriver::AnswerMessageBox("T1", IDOK);
    m_pMain->SendMessage(WM_COMMAND, 32864);
    CRTestFlags::pOfWindow(m_pMain)->vSet(11, 0);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    const CString strRequest = CKvTestDriver::MessageBoxes()[0].strText;
    EXPECT_GE(strRequest.Find("T2"), 0);
    EXPECT_LT(strRequest.Find("T3"), 0) << "a truss without a design file is not designed";
    EXPECT_NE(m_pDoc->m_pDesignRun, nullptr);
    EXPECT_TRUE(bIsViewDrawing()) << "without a design program the plan view keeps drawing";
}

// The design files go through the profile cache while a request is made,
// but while the user confirms, the design program may read them already:
// by then every one of them is written on disk and none is held.
TEST_F(AutoNew, DesignAsksItsQuestionWithEveryDesignFileWrittenOnDisk)
{
    CRTruss* pT1 = pAdd("T1", 0, 0, 1);
    CRTruss* pT2 = pAdd("T2", 0, 0, 1);
    CreateDirectory("D:\\jobs", nullptr);
    CreateDirectory("D:\\jobs\\auto", nullptr);
    WritePrivateProfileString("General", "Name", "auto", strGetDesignProjectFile(m_pDoc));
    for (CRTruss* p : {pT1, pT2})
        WritePrivateProfileString("Dim", "State", "1", p->GetDesignFileName(m_pDoc));
    m_pDoc->pGetSelection()->Add(pT1);
    m_pDoc->pGetSelection()->Add(pT2);
    // The program starts the cache as the roof program; it serves the thread
    // of the main window only.
    vProfileInitCalling(82);
    const DWORD nThread = AfxGetApp()->m_nThreadID;
    AfxGetApp()->m_nThreadID = GetCurrentThreadId();
    CRTestFlags::pOfWindow(m_pMain)->vSet(43, 1);
    const bool bConfirm = CRAppFlags::pInstance()->bGet(2);
    CRAppFlags::pInstance()->vSet(2, true);
    bool bAsked = false;
    int nHeld = -1;
    std::vector<int> aSupports;
    CKvTestDriver::AnswerDialog(456, [&](CKvDialogScript& s) {
        bAsked = true;
        nHeld = iGetNoOpenProfilesInCache();
        for (CRTruss* p : {pT1, pT2})
            aSupports.push_back(int(GetPrivateProfileInt("Geo_KAP", "Sup_No", -1, p->GetDesignFileName(m_pDoc))));
        s.Cancel();
    });
    m_pMain->SendMessage(WM_COMMAND, 32864);
    CRTestFlags::pOfWindow(m_pMain)->vSet(43, 0);
    AfxGetApp()->m_nThreadID = nThread;
    CRAppFlags::pInstance()->vSet(2, bConfirm);
    ASSERT_TRUE(bAsked) << "two trussmarks: the design is confirmed";
    EXPECT_EQ(nHeld, 0) << "the cache still holds design files while the user is asked";
    for (int nSupports : aSupports)
        EXPECT_GE(nSupports, 0) << "a design file on disk lacks the geometry written for the design";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "nothing is sent";
}

// While Truss > Design prepares its request the project's design files stay
// open in the cache, and the gable-ladder details went to disk before that:
// the message about the missing design order comes up in between.
TEST_F(AutoNew, DesignKeepsTheDesignFilesOpenAfterTheGableLadderDetailsAreOnDisk)
{
    CRTruss* pT1 = pAdd("T1", 0, 0, 1);
    CRTruss* pT2 = pAdd("T2", 0, 0, 1);
    CRTruss* pNew = pAdd("T3");
    CreateDirectory("D:\\jobs", nullptr);
    CreateDirectory("D:\\jobs\\auto", nullptr);
    WritePrivateProfileString("General", "Name", "auto", strGetDesignProjectFile(m_pDoc));
    WritePrivateProfileString("Dim", "State", "1", pT2->GetDesignFileName(m_pDoc));
    // A count an earlier design left; no truss of T1 is a ladder any more.
    WritePrivateProfileString("GableLadderDetail", "JointCount", "7", pT1->GetDesignFileName(m_pDoc));
    // Only a truss without a design file is chosen: no design order results.
    m_pDoc->pGetSelection()->Add(pNew);
    vProfileInitCalling(82);
    const DWORD nThread = AfxGetApp()->m_nThreadID;
    AfxGetApp()->m_nThreadID = GetCurrentThreadId();
    CRTestFlags::pOfWindow(m_pMain)->vSet(43, 1);
    std::vector<CString> aHeld;
    std::string strT1OnDisk;
    CKvTestDriver::AnswerMessageBox("The design order could not be established.", [&]() {
        for (const CString& strFile :
             {strGetDesignProjectFile(m_pDoc), pT1->GetDesignFileName(m_pDoc), pT2->GetDesignFileName(m_pDoc)})
            if (bIsProfileOpenInCache(strFile))
                aHeld.push_back(strFile);
        // Straight from the disk, past the cache.
        std::ifstream file(KvToHostPath(pT1->GetDesignFileName(m_pDoc)), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        strT1OnDisk = text.str();
        return IDOK;
    });
    m_pMain->SendMessage(WM_COMMAND, 32864);
    CRTestFlags::pOfWindow(m_pMain)->vSet(43, 0);
    AfxGetApp()->m_nThreadID = nThread;
    EXPECT_EQ(aHeld.size(), 3u) << "the common file and both design files are held while the request is prepared";
    EXPECT_NE(strT1OnDisk.find("JointCount=0"), std::string::npos)
        << "the cleared ladder count waited in the cache, or was never written:\n" << strT1OnDisk;
    EXPECT_EQ(iGetNoOpenProfilesInCache(), 0);
}

// The design step compares a truss's design with the load transfer that the
// model update before the request finds, not with what an earlier update
// left: here the project passes no loads at all any more, so the truss that
// once carried another keeps its design.
TEST_F(AutoNew, TheDesignStepWeighsTheLoadTransferTheUpdateBeforeItFinds)
{
    CRTruss* pCarrier = pAdd("T1", 0, 0, 2);
    CRTruss* pSource = pAdd("T2", 0, 0, 2);
    CreateDirectory("D:\\jobs", nullptr);
    CreateDirectory("D:\\jobs\\auto", nullptr);
    for (CRTruss* p : {pCarrier, pSource})
        WritePrivateProfileString("Load_Trans", "Truss_No", "0", p->GetDesignFileName(m_pDoc));
    m_pDoc->pGetCommon()->vSetInt(72, 0);
    CRTransferData transfer;
    transfer.m_pObject = pSource;
    pCarrier->pGetAuxData()->m_aIncoming.Add(transfer);
    CRZolAutoNewDesign job(m_pMain, false, true);
    ASSERT_TRUE(job.bStart(m_pDoc));
    ASSERT_EQ(job.m_bTookAll, 1);
    job.vStartDesign(m_pDoc, false);
    EXPECT_EQ(job.m_bDesignStarted, 1);
    EXPECT_EQ(pCarrier->m_nDesignState, 2) << "a load the project no longer passes made the truss undesigned";
}

TEST_F(AutoNew, ADesignedTrussWhoseLoadTransferMovedIsDesignedAgain)
{
    CRTruss* pMoved = pAdd("T1", 0, 0, 2);
    CRTruss* pSame = pAdd("T2", 0, 0, 2);
    // T1's design file still lists a carrier it no longer has; T2 had none.
    CreateDirectory("D:\\jobs", nullptr);
    CreateDirectory("D:\\jobs\\auto", nullptr);
    WritePrivateProfileString("Load_Trans", "Truss_No", "1", pMoved->GetDesignFileName(m_pDoc));
    WritePrivateProfileString("Load_Trans", "Truss_1", "1500.0,0.0,0.0,G1,1", pMoved->GetDesignFileName(m_pDoc));
    WritePrivateProfileString("Load_Trans", "Truss_No", "0", pSame->GetDesignFileName(m_pDoc));
    CRZolAutoNewDesign job(m_pMain, false, true);
    ASSERT_TRUE(job.bStart(m_pDoc));
    ASSERT_EQ(job.m_bTookAll, 1);
    CRTestFlags::pOfWindow(m_pMain)->vSet(11, 1);
    CKvTestDriver::AnswerMessageBox("T1", IDOK);
    EXPECT_TRUE(job.bStep(m_pDoc, 0)) << "every truss exists: the step starts the design";
    CRTestFlags::pOfWindow(m_pMain)->vSet(11, 0);
    EXPECT_EQ(pMoved->m_nDesignState, 1);
    EXPECT_EQ(pSame->m_nDesignState, 2);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    const CString strRequest = CKvTestDriver::MessageBoxes()[0].strText;
    EXPECT_GE(strRequest.Find("T1"), 0);
    EXPECT_LT(strRequest.Find("T2"), 0) << "a truss whose design still holds is left alone";
}

TEST_F(AutoNew, TheCompletionReportGoesToTheDesignProgramAndWarnsOfAWideGableLadderOnce)
{
    CRTruss* pMultiple = pAdd("M1");
    pMultiple->m_bMultiple = 1;
    pMultiple->m_dSpacing = 600.0; // equal trusses close together need no check
    CRTruss* pLadder = pAdd("G1", 6, 0);
    pLadder->m_dSpacing = 1200.0;
    CRZolAutoNew job(m_pMain, true, true);
    job.m_aJobTrusses.Add(pMultiple);
    job.m_nStartCount = 2;
    job.vOnDone();
    EXPECT_EQ(job.m_nStartCount, 2) << "without the design program's window the report waits";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    CDesignProgramWindow zol;
    ASSERT_NE(zol.m_hWnd, nullptr);
    CKvTestDriver::AnswerMessageBox(33306u, IDOK);
    job.vOnDone();
    EXPECT_EQ(job.m_nStartCount, 0);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "the gable ladder 1200 apart is to be checked";
    EXPECT_EQ(CDesignProgramWindow::Commands(), std::vector<WPARAM>{25});

    job.vOnDone();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "only the job's first report warns";
    EXPECT_EQ(CDesignProgramWindow::Commands(), (std::vector<WPARAM>{25, 25}));
}

TEST_F(AutoNew, WhatADesignRunLeftUndesignedIsDesignedOnceUnaskedThenAskedFor)
{
    CRTruss* pDesigned = pAdd("T1");
    CRTruss* pLeft = pAdd("T2");
    vWriteState(pDesigned, 1);
    vWriteState(pLeft, 0);
    CRemainderJob job(m_pMain);
    job.m_aJobTrusses.Add(pDesigned);
    job.m_aJobTrusses.Add(pLeft);

    job.vSetRemainderAnswer(1);
    job.m_bDesignStarted = 1;
    EXPECT_FALSE(job.bOfferRemainingDesign(m_pDoc)) << "designed again without a question";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(job.m_nRemainderAnswer, 2);
    EXPECT_EQ(job.m_bDesignStarted, 0);
    ASSERT_EQ(job.m_aJobTrusses.GetSize(), 1) << "the designed truss leaves the job";
    EXPECT_EQ(job.m_aJobTrusses.pGetTruss(0), pLeft);

    const struct
    {
        const char* pszName;
        int nAnswer;
        bool bDone;
    } cases[] = {{"No leaves it undesigned", IDNO, true}, {"Yes designs it again", IDYES, false}};
    for (const auto& c : cases)
    {
        CKvTestDriver::Reset();
        job.m_bDesignStarted = 1;
        m_pDoc->vSetDesignRun(new CRZolDesignRun(m_pMain, false, true, m_pDoc));
        CKvTestDriver::AnswerMessageBox(64723u, c.nAnswer);
        EXPECT_EQ(job.bOfferRemainingDesign(m_pDoc), c.bDone) << c.pszName;
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << c.pszName;
        EXPECT_EQ(job.m_bDesignStarted, c.bDone ? 1 : 0) << c.pszName;
        EXPECT_EQ(m_pDoc->m_pDesignRun == nullptr, !c.bDone) << c.pszName << ": a new design drops the old run";
    }

    vWriteState(pLeft, 2);
    CKvTestDriver::Reset();
    EXPECT_TRUE(job.bOfferRemainingDesign(m_pDoc)) << "a failed design is not offered again";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(job.m_aJobTrusses.GetSize(), 0);
}

// Hip trusses the project does not let the design program make on its own
// (setting 142 is 0) go in a batch and start from their master truss's
// design: its files are copied over theirs, their old load transfer goes
// and every truss of their mark waits for a design. With the setting on
// each hip is made alone and keeps its files.
TEST_F(AutoNew, HipsStartFromTheirMastersDesignUnlessTheyAreMadeOneByOne)
{
    const auto Host = [this](const char* pszName) { return DrivePath(std::string("d/jobs/auto/") + pszName); };
    for (int nOneByOne : {1, 0})
    {
        SCOPED_TRACE(nOneByOne);
        m_pDoc->vSetCommonInt(142, short(nOneByOne));
        const CString strHip = nOneByOne != 0 ? "H1" : "H2";
        // Each round's house stands on its own, away from the other's.
        const double x = nOneByOne != 0 ? 0.0 : 50000.0;
        CRTruss* pMaster = pAddTestTruss(m_pDoc, "M1", 0, 0, CGPoint(x, 3000), CGPoint(x + 8000, 3000));
        pMaster->m_nDesignState = 2;
        pMaster->m_Dimensions.vAddEntry(1, 1, 145, "", -1, 0, "");
        pMaster->m_Dimensions.vAddEntry(2, 2, 145, "", -1, 0, "");
        CRTruss* pHip = pAddTestTruss(m_pDoc, strHip, 0, 1, CGPoint(x + 1000, 0), CGPoint(x + 7000, 0));
        CRTruss* pTwin = pAddTestTruss(m_pDoc, strHip, 0, 1, CGPoint(x + 1000, 6000), CGPoint(x + 7000, 6000));
        ASSERT_EQ(pFindMasterTruss(m_pDoc, pHip), pMaster);
        vWriteState(pMaster, 1);
        WriteHostFile(Host("M1.ZQP"), "the master's design");
        const std::string strHipZqp = std::string(strHip) + ".ZQP";
        std::filesystem::remove(Host(strHipZqp.c_str()));

        CRZolAutoNew job(m_pMain, true, true);
        job.m_aToDo.Add(pHip);
        job.m_nStartCount = 1;
        EXPECT_TRUE(job.bStep(m_pDoc, 0));
        EXPECT_EQ(job.m_aToDo.GetSize(), 0);
        if (nOneByOne != 0)
        {
            EXPECT_FALSE(std::filesystem::exists(Host(strHipZqp.c_str()))) << "made alone, from nothing";
            EXPECT_EQ(pTwin->m_nDesignState, 0);
        }
        else
        {
            EXPECT_EQ(ReadHostFile(Host(strHipZqp.c_str())), "the master's design");
            EXPECT_EQ(pHip->m_nDesignState, 1);
            EXPECT_EQ(pTwin->m_nDesignState, 1) << "the whole mark waits for its design";
        }
    }
}

// A truss deleted while a run holds it leaves the run first: the run would
// otherwise hand over, or design, a truss that is no longer there.
// Edit > Delete goes through the document's deletion; a cut or an undo step
// frees the truss itself: either way it leaves the running job's lists.
TEST_F(AutoNew, ATrussDeletedDuringARunLeavesTheRun)
{
    vDeleteDuringARun(true);
}

TEST_F(AutoNew, ATrussFreedByACutOrAnUndoDuringARunLeavesTheRun)
{
    vDeleteDuringARun(false);
}

// The infill trusses of the job's sections join a job that has several
// trussmarks: without the project's matching (setting 152) one per mark;
// with it a truss built like another of the pool takes that truss's mark
// first, so the two are made once.
TEST_F(AutoNew, InfillTrussesBuiltAlikeShareOneMarkWhereTheProjectMatchesThem)
{
    for (const int nMatching : {0, 1})
    {
        SCOPED_TRACE(nMatching);
        m_pDoc->vSetCommonInt(152, short(nMatching));
        const double y = nMatching * 20000.0;
        CRTruss* pProfile = pAddTestTruss(m_pDoc, "P1", 0, 0, CGPoint(0, y), CGPoint(6000, y));
        CRTruss* pSecond = pAddTestTruss(m_pDoc, "P2", 0, 0, CGPoint(0, y + 3000), CGPoint(6000, y + 3000));
        pProfile->m_nDesignState = pSecond->m_nDesignState = 2;
        CRTruss* pFirstInfill = pAddTestTruss(m_pDoc, "I1", 5, 1, CGPoint(600, y), CGPoint(600, y + 3000));
        CRTruss* pAlike = pAddTestTruss(m_pDoc, "I2", 5, 1, CGPoint(1200, y), CGPoint(1200, y + 3000));
        auto* pSection = new CRInfillSection(pProfile, pSecond, false);
        for (CRTruss* p : {pFirstInfill, pAlike})
        {
            pSection->m_arMembers.Add(p);
            p->vAddInfillSection(pSection);
        }
        CRemainderJob job(m_pMain);
        job.m_aJobTrusses.Add(pProfile);
        job.m_aJobTrusses.Add(pSecond);
        job.m_nStartCount = 2;
        CRTrussAr aInfill;
        job.vCollectInfillTrusses(m_pDoc, aInfill);
        if (nMatching != 0)
        {
            EXPECT_EQ(pAlike->m_strMark, pFirstInfill->m_strMark) << "matched to the truss built like it";
            ASSERT_EQ(aInfill.GetSize(), 1);
        }
        else
        {
            EXPECT_EQ(pAlike->m_strMark, CString("I2"));
            ASSERT_EQ(aInfill.GetSize(), 2);
        }
        EXPECT_TRUE(aInfill.pGetTruss(0) == pFirstInfill || aInfill.pGetTruss(0) == pAlike);
    }
}

// The design links' pending designs (the marks whose groups split) go to
// the design program only for a job of several trusses; a job of one truss
// forgets them. Either way this system yields no window to send them to.
TEST_F(AutoNew, PendingDesignsAreHandedOverOnlyForAJobOfSeveralTrusses)
{
    m_pDoc->pGetCommon()->vSetInt(100, 1); // link matching: a mark's trusses form design groups
    const auto Host = [this](const char* pszName) { return DrivePath(std::string("d/jobs/auto/") + pszName); };
    for (const int nJob : {1, 2})
    {
        SCOPED_TRACE(nJob);
        const CString strMark = nJob == 1 ? "S1" : "S2";
        CRTruss* pOne = pAdd(strMark);
        CRTruss* pOther = pAdd(strMark);
        pOther->m_nPlies = 2;
        vWriteState(pOne, 0);
        CRDesignLinks* pLinks = m_pDoc->pGetDesignLinks();
        pLinks->vRebuildMark(m_pDoc, strMark);
        ASSERT_EQ(pLinks->GetSplitMarks().GetSize(), 1) << "the mark split into two groups";
        const std::string strGroupFile = std::string(strMark) + "b.zqi";
        std::filesystem::remove(Host(strGroupFile.c_str()));
        CRemainderJob job(m_pMain);
        job.m_aJobTrusses.Add(pOne);
        if (nJob == 2)
            job.m_aJobTrusses.Add(pOther);
        EXPECT_FALSE(job.bSendPendingDesigns(m_pDoc));
        EXPECT_EQ(pLinks->GetSplitMarks().GetSize(), 0);
        EXPECT_EQ(std::filesystem::exists(Host(strGroupFile.c_str())), nJob == 2)
            << "the pending marks are written anew when they are handed over";
    }
}

// The completion report refreshes each spandrel with gable restraint
// brackets that it meets before a gable ladder wide enough to be checked.
TEST_F(AutoNew, TheCompletionReportRefreshesTheSpandrelsWithBracketsItMeetsBeforeTheWarning)
{
    struct Case
    {
        const char* pszName;
        bool bBrackets;
        bool bAfterLadder;
        bool bRefreshed;
    } aCases[] = {
        {"brackets, before the ladder", true, false, true},
        {"no brackets", false, false, false},
        {"brackets, after the ladder", true, true, false},
    };
    CDesignProgramWindow zol;
    ASSERT_NE(zol.m_hWnd, nullptr);
    int nRound = 0;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        const std::string strMark = "SP" + std::to_string(++nRound);
        CRTruss* pSpandrel = pAdd(strMark.c_str(), 7, 0);
        if (c.bBrackets)
            pSpandrel->m_aBlockingStations.Add(1500.0);
        vWriteState(pSpandrel, 1);
        ASSERT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_no", "1", pSpandrel->GetDesignFileName(m_pDoc)));
        ASSERT_TRUE(bWriteProfileString("Geo_ZOL", "Poly_1", "45,3,0,0,1000,0,1000,200",
                                        pSpandrel->GetDesignFileName(m_pDoc)));
        CRTruss* pLadder = pAdd(("GL" + std::to_string(nRound)).c_str(), 6, 0);
        pLadder->m_dSpacing = 1200.0;
        CRZolAutoNew job(m_pMain, true, true);
        if (c.bAfterLadder)
            job.m_aJobTrusses.Add(pLadder);
        job.m_aJobTrusses.Add(pSpandrel);
        job.m_nStartCount = 1;
        CKvTestDriver::AnswerMessageBox(33306u, IDOK);
        job.vOnDone();
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        EXPECT_EQ(pSpandrel->m_aChords.GetSize() > 0, c.bRefreshed);
        // The project's ladders follow the job's trusses; this round's is
        // to warn only once.
        pLadder->m_dSpacing = 600.0;
    }
}

// A batch of hips started from their master's design reads their design
// states back and writes their load dependency again where the project
// says so (setting 72); otherwise they simply wait for their design.
TEST_F(AutoNew, ABatchReadsItsTrussesStatesBackWhereTheProjectSaysSo)
{
    m_pDoc->vSetCommonInt(142, 0);
    for (const int nReread : {0, 1})
    {
        SCOPED_TRACE(nReread);
        m_pDoc->vSetCommonInt(72, short(nReread));
        const CString strHip = nReread != 0 ? "H4" : "H3";
        const double x = nReread * 50000.0;
        CRTruss* pMaster = pAddTestTruss(m_pDoc, nReread != 0 ? "M4" : "M3", 0, 0, CGPoint(x, 3000),
                                         CGPoint(x + 8000, 3000));
        pMaster->m_nDesignState = 2;
        CRTruss* pHip = pAddTestTruss(m_pDoc, strHip, 0, 1, CGPoint(x + 1000, 0), CGPoint(x + 7000, 0));
        ASSERT_EQ(pFindMasterTruss(m_pDoc, pHip), pMaster);
        vWriteState(pMaster, 1); // the master is designed
        CRZolAutoNew job(m_pMain, true, true);
        job.m_aToDo.Add(pHip);
        job.m_nStartCount = 1;
        EXPECT_TRUE(job.bStep(m_pDoc, 0));
        const CString strFile = pHip->GetDesignFileName(m_pDoc);
        const CString strDepend = strGetProfileString("Load_Trans", "Depend", "<none>", strFile);
        if (nReread != 0)
        {
            EXPECT_EQ(pHip->m_nDesignState, short(iGetProfileInt("Dim", "State", -9, strFile) + 1))
                << "the state its files give";
            EXPECT_NE(strDepend, CString("<none>")) << "the load dependency written again";
        }
        else
        {
            EXPECT_EQ(pHip->m_nDesignState, 1) << "waits for its design";
            EXPECT_EQ(strDepend, CString("<none>")) << "the master's load transfer is not the hip's";
        }
    }
}
