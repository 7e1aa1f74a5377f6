// Commands that hand the truss design program a list of design files: the
// designed trusses' marks taken once each, sorted by number, written, and
// nothing done without designed trusses.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "runtime/Folders.h"
#include "walls/RWall.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <filesystem>
#include <string>
#include <vector>

// Runs main frame commands against a document held in memory and judges them by what happens to
// the design files on the test's drive. SetUp gives the document a path and makes it the forced
// document, so the frames built in the tests work on it. Trusses are added with a known probe text
// as their design file, and a command counts as having written a file once that text has changed.
// Selection, layer, type and design state are set before the command runs, since they decide which
// trusses it takes.
class DesignListCommandsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The job folder in this path is the one File() looks in, so the two must be changed
        // together.
        m_doc.SetPathName("D:\\jobs\\lists\\lists.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The selection holds plain pointers, among them one to m_wall in the mixed selection
        // test, so it is emptied while the objects still exist.
        m_doc.pGetSelection()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // The path on the host of a mark's design file: "A2" gives d/jobs/lists/A2.zqi.
    std::filesystem::path File(const char* pszMark) const
    {
        return DrivePath("d/jobs/lists/" + std::string(pszMark) + ".zqi");
    }
    static constexpr const char* pszProbe = "[Probe]\r\nUntouched=1\r\n";
    // Adds a truss to the document and, unless bSelect is false, to the selection. Any state above
    // 0 also puts the probe file in place; state 0 leaves the mark without a file.
    CRTruss* pAdd(const char* pszMark, short nState, bool bSelect = true)
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = pszMark;
        p->m_nDesignState = nState;
        if (nState > 0)
            WriteHostFile(File(pszMark), pszProbe);
        m_doc.pGetTrussAr()->Add(p);
        if (bSelect)
            m_doc.pGetSelection()->Add(p);
        return p;
    }
    // A missing file and one still holding the probe both give false, so EXPECT_FALSE on this does
    // not prove that a file exists.
    bool bWritten(const char* pszMark) const
    {
        return std::filesystem::exists(File(pszMark)) && ReadHostFile(File(pszMark)) != pszProbe;
    }
    CKapDoc m_doc;
    CRWall m_wall;
};

TEST_F(DesignListCommandsTest, CollectedMarksAreDistinctSortedByNumberAndWritten)
{
    pAdd("A10", 2);
    pAdd("A2", 2);
    pAdd("a10", 3);
    pAdd("B1", 2);
    pAdd("C1", 1);
    CMainFrame frame;
    CStringArray aNames;
    // Starts as true so that the check below proves the call itself clears it.
    bool bCancelled = true;
    frame.vCollectDesignedMarks(aNames, false, bCancelled);
    EXPECT_FALSE(bCancelled);
    ASSERT_EQ(aNames.GetSize(), 3) << "A10 and a10 are one mark; C1 is not designed";
    // By number 2 comes before 10; plain text order would put "A10" ahead of "A2".
    EXPECT_STREQ(aNames[0], "A2");
    EXPECT_STREQ(aNames[1], "A10");
    EXPECT_STREQ(aNames[2], "B1");
    EXPECT_FALSE(bWritten("A2")) << "not asked to write";

    aNames.RemoveAll();
    frame.vCollectDesignedMarks(aNames, true, bCancelled);
    ASSERT_EQ(aNames.GetSize(), 3);
    for (const char* psz : {"A2", "A10", "B1"})
        EXPECT_TRUE(bWritten(psz)) << psz;
    EXPECT_FALSE(bWritten("C1"));
}

TEST_F(DesignListCommandsTest, PrintJobsWithoutDesignedTrussesOnlyDeselectsAndSaysSo)
{
    // T1 has a design file but only state 1, which does not count as designed here, so its probe
    // must survive.
    pAdd("T1", 1);
    pAdd("T2", 0);
    CMainFrame frame;
    CKvTestDriver::AnswerMessageBox("No truss with design results is picked for the print jobs", IDOK);
    frame.OnPrintJobs();
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    EXPECT_FALSE(bWritten("T1"));
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);

    // A designed truss is written for the design program, which is not
    // here to print it: the message says so.
    pAdd("T3", 2);
    CKvTestDriver::AnswerMessageBox("Print jobs are printed by the truss design program", IDOK);
    frame.OnPrintJobs();
    EXPECT_TRUE(bWritten("T3"));
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0);
    // The driver's list of boxes keeps growing within a test: one from the first call and one from
    // this.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
}

TEST_F(DesignListCommandsTest, TheOverhangMacroTakesOnlyRoofTrussesAndLooseTimber)
{
    struct Case
    {
        const char* pszMark;
        short nFamily, nVariant;
        // Family 0 occurs both as taken (variant 0) and as refused (variants 4 and 7), so the
        // family alone does not decide.
        bool bTaken;
    } cases[] = {{"R1", 0, 0, true}, {"V1", 0, 4, false}, {"S1", 0, 7, false}, {"L1", 5, 0, true}, {"J1", 8, 0, false}};
    for (const Case& c : cases)
    {
        CRTruss* p = pAdd(c.pszMark, 2);
        p->m_Type.m_nFamily = c.nFamily;
        p->m_Type.m_nVariant = c.nVariant;
    }
    CMainFrame frame;
    frame.OnOverhangMacro();
    for (const Case& c : cases)
        EXPECT_EQ(bWritten(c.pszMark), c.bTaken) << c.pszMark;
}

TEST_F(DesignListCommandsTest, DesignStateWithoutTrussesChangesNothing)
{
    CMainFrame frame;
    frame.vSendDesignState(943);
    frame.OnResetDeflectionLimits();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    pAdd("T1", 2);
    frame.vSendDesignState(943);
    EXPECT_TRUE(bWritten("T1"));
}

TEST_F(DesignListCommandsTest, LockingTimbersAsksForTheDesignProgramFirstAndWithoutItWritesNothing)
{
    // States 2 and 1 both have probe files, so a write to either would show.
    pAdd("A10", 2);
    pAdd("A2", 1);
    CMainFrame frame;
    frame.OnLockTimbers();
    EXPECT_FALSE(bWritten("A10"));
    EXPECT_FALSE(bWritten("A2"));
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 2) << "the selection stays";
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(DesignListCommandsTest, TheDesignDataRefreshesWriteTheSelectedMarksDesignFilesOnce)
{
    for (UINT nCommand : {UINT(CMainFrame::ID_UPDATE_QUOTE_INFO), UINT(CMainFrame::ID_UPDATE_3D_INFO),
                          UINT(CMainFrame::ID_UPDATE_PREVIOUS_VERSION)})
    {
        SCOPED_TRACE(nCommand);
        // Trusses of earlier rounds stay in the document; clearing the selection leaves just this
        // round's R1 picked.
        m_doc.pGetSelection()->RemoveAll();
        pAdd("R1", 2);
        pAdd("R2", 2, false);
        CMainFrame frame;
        frame.OnRefreshDesignData(nCommand);
        EXPECT_TRUE(bWritten("R1"));
        EXPECT_FALSE(bWritten("R2")) << "not selected";
        std::filesystem::remove(File("R1"));
        std::filesystem::remove(File("R2"));
    }
}

TEST_F(DesignListCommandsTest, ImportDxfAsksOnceForHiddenMarksAndCancelLeavesEverythingAsItWas)
{
    // The design files and the converter's live import setting tell what
    // the import changed; Cancel must leave both, and the caller must stop.
    struct Case
    {
        int nAnswer;
        bool bGoesOn;
    } cases[] = {{IDCANCEL, false}, {IDNO, true}, {IDYES, true}};
    WritePrivateProfileString("Directories", "Exe", "E:\\kap\\exe\\", CKapApp::strGetSettingsIni());
    WriteHostFile(DrivePath("e/kap/exe/kap_conv.ini"), "");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nAnswer);
        // Emptied before the trusses are deleted, so that it never holds pointers to deleted
        // objects.
        m_doc.pGetSelection()->RemoveAll();
        for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
            delete m_doc.pGetTrussAr()->GetAt(i);
        m_doc.pGetTrussAr()->RemoveAll();
        // B1 goes in before A1 so that the order of the collected names shows whether they were
        // sorted.
        pAdd("B1", 2);
        pAdd("A1", 2);
        pAdd("A1", 2, false)->vSetLayer(3); // the same mark on a layer the view hides
        // Set back to 0 in each round, so a 1 read afterwards comes from this round's import.
        WritePrivateProfileString("Import", "LiveDXFImport", "0", strGetConvIniPath());
        CKvTestDriver::AnswerMessageBox(64291u, c.nAnswer);
        // Boxes of earlier rounds are still in the list, so the check compares with the count
        // before the command.
        const size_t nBoxes = CKvTestDriver::MessageBoxes().size();
        CMainFrame frame;
        frame.OnImportDxfTrusses();
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), nBoxes + 1) << "asked once, for the first hidden mark";
        EXPECT_EQ(bWritten("A1"), c.bGoesOn);
        EXPECT_EQ(bWritten("B1"), c.bGoesOn);
        EXPECT_EQ(GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()), c.bGoesOn ? 1u : 0u);

        CStringArray aNames;
        bool bCancelled = false;
        // Collecting the marks directly asks the same question again and needs an answer of its
        // own.
        CKvTestDriver::AnswerMessageBox(64291u, c.nAnswer);
        frame.vCollectDesignedMarks(aNames, true, bCancelled);
        EXPECT_EQ(bCancelled, !c.bGoesOn);
        // Cancel still leaves both names in the list, so a caller has to test bCancelled and not
        // whether the list is empty.
        ASSERT_EQ(aNames.GetSize(), 2);
        EXPECT_STREQ(aNames[0], c.bGoesOn ? "A1" : "B1") << "sorted only when the user went on";
    }
}

TEST_F(DesignListCommandsTest, AMixedSelectionGivesEveryShownTrussAndATrussSelectionOnlyItself)
{
    CRTruss* pPicked = pAdd("T1", 2);
    pAdd("T2", 2, false);
    pAdd("T3", 2, false)->vSetLayer(3); // hidden
    pAdd("T4", 0, false);               // no design file
    struct Case
    {
        bool bMixed;
        bool bAll;
        std::vector<std::string> expected;
    } cases[] = {
        {false, false, {"T1"}},
        {true, false, {"T1", "T2"}},
        {false, true, {"T1", "T2"}},
        {true, true, {"T1", "T2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.bMixed ? "mixed" : "trusses only") + (c.bAll ? ", all" : ""));
        m_doc.pGetSelection()->RemoveAll();
        m_doc.pGetSelection()->Add(pPicked);
        // One object that is no truss is enough to widen the command from T1 to the shown trusses
        // with a design, T1 and T2.
        if (c.bMixed)
            m_doc.pGetSelection()->Add(&m_wall);
        CRTrussAr aTrusses;
        m_doc.vGetCommandTrusses(aTrusses, c.bAll);
        std::vector<std::string> got;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            got.emplace_back(LPCTSTR(aTrusses.pGetTruss(i)->m_strMark));
        EXPECT_EQ(got, c.expected);
    }

    // The design state command with the mixed selection writes every shown
    // designed truss, not the hidden one.
    CMainFrame frame;
    // Relies on the selection left by the last case, T1 and the wall; reordering the cases could
    // change what this checks.
    frame.vSendDesignState(943);
    EXPECT_TRUE(bWritten("T1"));
    EXPECT_TRUE(bWritten("T2"));
    EXPECT_FALSE(bWritten("T3"));
    m_doc.pGetSelection()->RemoveAll();
}
