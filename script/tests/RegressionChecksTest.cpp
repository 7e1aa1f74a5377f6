// The single checks on an open project: list files beside the project name
// the trusses and openings, and every miss becomes a line of the report.
#include "script/tests/TestRunnerTestSupport.h"

#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "app/KapDoc.h"
#include "walls/ROpening.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with roof.kqv written and open as m_pDoc. The checks look for lists named after
// the project, so a test sets its scene by writing roof.op, roof.geo and the like beside it.
class RegressionChecksTest : public TestRunnerTestBase
{
protected:
    void SetUp() override
    {
        TestRunnerTestBase::SetUp();
        WriteTestFile("roof.kqv", "package");
        m_pDoc = dynamic_cast<CKapDoc*>(m_pApp->OpenDocumentFile("D:\\tests\\roof.kqv"));
        // The cast gives null both when nothing was opened and when the document is of another
        // class. A fatal failure in SetUp makes gtest skip the test body, so no test goes on with
        // a null m_pDoc.
        ASSERT_NE(m_pDoc, nullptr);
    }
    // The report of one check command on the open project.
    CString RunCheck(UINT nId)
    {
        // A test may run several checks, and the count of boxes below must cover the last one
        // alone.
        CKvTestDriver::Reset();
        // The answer has to be in place before the command is sent: SendMessage returns only after
        // the handler has run, message box included.
        CKvTestDriver::AnswerMessageBox("", IDOK);
        pFrame()->SendMessage(WM_COMMAND, nId);
        const auto& boxes = CKvTestDriver::MessageBoxes();
        // No box, or more than one, gives a text that no expected report equals, so the caller's
        // comparison fails with a readable reason.
        return boxes.size() == 1 ? boxes[0].strText : CString("<no single message box>");
    }
    CKapDoc* m_pDoc = nullptr;
};

TEST_F(RegressionChecksTest, OpeningsAreMadeFromTheirTwoCornersAndComparedWithTheReference)
{
    // Open1 runs from 0,0 to 1200,900, so it is 1200 wide and 900 high. Open2 runs from 100,100 to
    // 400,300, so 300 by 200, and its fifth item is the level. Open3 lacks a full second corner:
    // it is reported and not added.
    WriteTestFile("roof.op", "[Opening]\r\nOpen1=0,0,1200,900\r\nOpen2=100,100,400,300,1\r\nOpen3=1,2,3\r\n");
    WriteTestFile("roof.org", "");
    EXPECT_EQ(RunCheck(33092), CString(": Could not create opening: 1,2,3\n"));
    CRObAr* pOpenings = m_pDoc->pGetOpeningAr();
    ASSERT_EQ(pOpenings->GetSize(), 2);
    auto* pFirst = static_cast<CROpening*>(pOpenings->GetAt(0));
    auto* pSecond = static_cast<CROpening*>(pOpenings->GetAt(1));
    // Without a roof surface under it an opening runs along the x axis.
    EXPECT_DOUBLE_EQ(pFirst->dGetAngle(), 0.0);
    EXPECT_NEAR(pFirst->dGetWidth(), 1200.0, 1e-9);
    EXPECT_NEAR(pFirst->dGetHeight(), 900.0, 1e-9);
    EXPECT_NEAR(pSecond->dGetWidth(), 300.0, 1e-9);
    EXPECT_NEAR(pSecond->dGetHeight(), 200.0, 1e-9);
    EXPECT_EQ(pSecond->nGetLevel(), 1);

    std::filesystem::remove(DrivePath("d/tests/roof.org"));
    WriteTestFile("roof.op", "[Opening]\r\nOpen1=0,0,10,10\r\n");
    EXPECT_EQ(RunCheck(33092), CString(": Could not open D:\\tests\\roof.org\n: Error in D:\\tests\\roof.kqv\n"));

    // The list is read from Open1 upwards, so Open2 alone counts as no openings.
    WriteTestFile("roof.op", "[Opening]\r\nOpen2=0,0,10,10\r\n");
    const CString strListFile = CRTestRunner::strGetProjectFile(m_pDoc, "op");
    EXPECT_EQ(RunCheck(33092), ": No openings in: " + strListFile + "\n");
}

TEST_F(RegressionChecksTest, TrussListsReportEveryPointAndNameWithoutATruss)
{
    // One item is no point; a third item is not read.
    WriteTestFile("roof.geo", "[List]\r\nTruss1=5\r\nTruss2=10,20,30\r\nTruss4=1,1\r\n");
    // Truss2 is looked up at 10,20. Truss4 gives no line, because reading stops at the absent
    // Truss3.
    EXPECT_EQ(RunCheck(33088), CString(": Truss not found at 10.00, 20.00 in D:\\tests\\roof.kqv.\n"));
    WriteTestFile("roof.chf", "[List]\r\nA=x, y\r\nB=z\r\n");
    EXPECT_EQ(RunCheck(33084), CString(": No truss named x\n: No truss named y\n: No truss named z\n"));
    // Lists that are not there check nothing.
    for (UINT nId : {33086u, 33090u, 33093u, 33085u, 33089u})
        EXPECT_EQ(RunCheck(nId), CString("No errors found")) << nId;
}

TEST_F(RegressionChecksTest, TheBracingCheckBracesTheDesignedTrussesInTheProjectsOrder)
{
    const int nMain = m_pDoc->pGetFormats()->nGetFlatIndex(0, 0);
    CRTruss* apTrusses[4];
    for (int i = 0; i < 4; ++i)
    {
        apTrusses[i] = new CRTruss(m_pDoc, nMain);
        // Only the third truss gets state 0, so the candidates must be trusses 0, 1 and 3, in the
        // order they were added.
        apTrusses[i]->m_nDesignState = i == 2 ? 0 : 1;
        m_pDoc->pGetTrussAr()->Add(apTrusses[i]);
    }
    CRTrussAr aCandidates;
    CRTestRunner::vGetBracingCandidates(m_pDoc, aCandidates);
    ASSERT_EQ(aCandidates.GetSize(), 3) << "the truss without a design file is left out";
    EXPECT_EQ(aCandidates.pGetTruss(0), apTrusses[0]);
    EXPECT_EQ(aCandidates.pGetTruss(1), apTrusses[1]);
    EXPECT_EQ(aCandidates.pGetTruss(2), apTrusses[3]);
}

TEST_F(RegressionChecksTest, TimeCaseSectionsAreComparedUpToTheFirstDifference)
{
    // Values of [TimeCase] name the sections to compare: B=3 leads to TC_3 and C=4 to TC_4. TC_No
    // is not followed and the negative A is passed over. All three sections differ from the
    // reference, yet only TC_3 is reported, because the comparison ends at the first difference.
    WriteTestFile("t.zqi", "[TimeCase]\r\nTC_No=5\r\nA=-1\r\nB=3\r\nC=4\r\n[TC_5]\r\nX=1\r\n[TC_3]\r\nX=1\r\n"
                           "[TC_4]\r\nX=1\r\n");
    WriteTestFile("t.org", "[TC_5]\r\nX=2\r\n[TC_3]\r\nX=2\r\n[TC_4]\r\nX=2\r\n");
    CRTestRunner runner;
    runner.vCheckTimeCaseSections("D:\\tests\\t.zqi", "D:\\tests\\t.org");
    EXPECT_EQ(runner.strGetErrorText(), CString(": TC_3 differs for D:\\tests\\t.zqi\n"));

    // TC_5 still differs here, but just tc_no points to it, and that key is skipped in lower case
    // too.
    WriteTestFile("t.zqi", "[TimeCase]\r\ntc_no=5\r\nA=-1\r\n[TC_5]\r\nX=1\r\n");
    CRTestRunner quiet;
    quiet.vCheckTimeCaseSections("D:\\tests\\t.zqi", "D:\\tests\\t.org");
    EXPECT_FALSE(quiet.bHasErrors());
}

TEST_F(RegressionChecksTest, ATimeCaseCheckComparesTheSetOfTimeCasesFirst)
{
    WriteTestFile("roof.tc", "");
    EXPECT_EQ(RunCheck(33091), CString("No errors found"));
    WriteTestFile("roof.tc", "another set\n");
    EXPECT_EQ(RunCheck(33091), CString(": Set of timecases differs in D:\\tests\\roof.kqv\n"));
}

// The checks that time themselves report in the status bar, run alone on the
// open project, how many projects they took and how long; the others leave
// the status bar to the operation they run.
TEST_F(RegressionChecksTest, TheChecksThatTimeThemselvesShowTheirRunInTheStatusBar)
{
    struct Case
    {
        const char* pszCheck;
        UINT nId;
        bool bTimed;
    };
    const Case aCases[] = {
        {"macro", 33083, true},     {"chamfer", 33084, true},   {"ply", 33085, true},
        {"geometry", 33088, true},  {"load line", 33090, true}, {"time cases", 33091, true},
        {"load area", 33093, true}, {"section", 33086, false},  {"bracing", 33089, false},
    };
    WriteTestFile("roof.tc", "");
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszCheck);
        pFrame()->m_wndStatusBar.SetPaneText(0, "-");
        // The running time is static and outlives a check. Left uncleared, the untimed checks at
        // the end of the table would show the time of an earlier one.
        CRTestRunner::s_strRunningTime = "";
        RunCheck(c.nId);
        if (c.bTimed)
        {
            ASSERT_FALSE(CRTestRunner::s_strRunningTime.IsEmpty());
            // The duration changes from run to run, so the expected text is built from the
            // runner's own string. A check run alone on the open project counts 0 projects.
            EXPECT_EQ(pFrame()->m_wndStatusBar.GetPaneText(0),
                      "0 projects in " + CRTestRunner::s_strRunningTime + "\n");
        }
        else
        {
            EXPECT_TRUE(CRTestRunner::s_strRunningTime.IsEmpty());
            EXPECT_EQ(pFrame()->m_wndStatusBar.GetPaneText(0), CString("-"));
        }
    }
}

} // namespace
