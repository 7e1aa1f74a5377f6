// The end of an automation run of the truss design program: the project
// keeps that a run ended, and reads again what the design program left in
// the design files, so the plan shows the trusses as they now stand.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/tests/CommandTestSupport.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "mainframe/MainFrame.h"
#include "truss/Truss.h"

namespace
{
class DesignRunEnd : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->SetPathName("D:\\jobs\\run\\run.kqp", FALSE);
    }
    CRTruss* pAdd(const char* pszMark, short nState)
    {
        CRTruss* p = pAddTestTruss(m_pDoc, pszMark, 0, 0, CGPoint(), CGPoint(6000, 0));
        p->m_nDesignState = nState;
        return p;
    }
};

TEST_F(DesignRunEnd, ARunThatEndsDoneMarksTheProjectAndReadsTheDesignStatesAgain)
{
    CRTruss* pCreated = pAdd("T1", 0);
    CRTruss* pGone = pAdd("T2", 2);
    WriteHostFile(DrivePath("d/jobs/run/T1.zqi"), "[Dim]\nState=1\n");
    struct Case
    {
        const char* pszName;
        bool bDone;
        BYTE bFinished;
        short nCreated, nGone;
    };
    const Case cases[] = {
        {"replaced by another run", false, 0, 0, 2},
        {"done", true, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->m_bDesignRunFinished = 0;
        m_pMain->m_pAutoNew = new CRZolAutoNew(m_pMain, true, true);
        m_pMain->vEndZolRun(c.bDone, m_pDoc, CString(), true);
        EXPECT_EQ(m_pMain->m_pAutoNew, nullptr);
        EXPECT_EQ(m_pDoc->m_bDesignRunFinished, c.bFinished);
        EXPECT_EQ(pCreated->m_nDesignState, c.nCreated);
        EXPECT_EQ(pGone->m_nDesignState, c.nGone);
    }
}

TEST_F(DesignRunEnd, ARunThatEndsDoneWarnsOfRaftersDesignedForOneOfTheJobsTwoDeadLoads)
{
    // A truss whose two rafter entries agree while the job gives the roof
    // and the ceiling different dead loads: only a finished run warns.
    auto* pTruss = new CRTruss;
    pTruss->m_strMark = pTruss->m_strDesignName = "T7";
    pTruss->m_Bracing.vSetItemValue(4, 0);
    m_pDoc->pGetTrussAr()->Add(pTruss);
    for (bool bDone : {false, true})
    {
        SCOPED_TRACE(bDone ? "done" : "replaced by another run");
        int nShown = 0;
        CKvTestDriver::AnswerDialog(2371, [&nShown](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(2342).Left(2), "T7");
            ++nShown;
            s.Ok();
        });
        m_pMain->m_pAutoNew = new CRZolAutoNew(m_pMain, true, true);
        m_pMain->vEndZolRun(bDone, m_pDoc, CString(), true);
        EXPECT_EQ(nShown, bDone ? 1 : 0);
        CKvTestDriver::Reset();
    }
}

TEST_F(DesignRunEnd, AutoNewReadsTheDesignStatesBeforeItChoosesAndLeavesTheMarkOfTheLastRun)
{
    // Every truss already has its design in the design program's files, so
    // the run finds nothing to create and never starts.
    CRTruss* pTruss = pAdd("T1", 0);
    WriteHostFile(DrivePath("d/jobs/run/T1.zqi"), "[Dim]\nState=1\n");
    m_pDoc->m_bDesignRunFinished = 1;
    m_pMain->SendMessage(WM_COMMAND, 32989);
    EXPECT_EQ(pTruss->m_nDesignState, 2);
    EXPECT_EQ(m_pMain->m_pAutoNew, nullptr);
    EXPECT_EQ(m_pDoc->m_bDesignRunFinished, 1) << "no run started, so the last one's end still stands";
}
} // namespace
