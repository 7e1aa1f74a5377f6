// Handing designed trusses to the production system: the programs run
// after the export and awaited, the JSON message, the options read from
// the settings, the trusses taken, the plating check and the upload's end.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "kapdxf/IPCManager.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RExportOptions.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/AppFlags.h"
#include "project/SettingsResolver.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"

#include <filesystem>
#include <fstream>

namespace prodexporttest
{
// The program's own name for a host path: drive Z: is the host root.
CString strProgramPath(const std::filesystem::path& path)
{
    // The host path /tmp/a/first.sh becomes Z:\tmp\a\first.sh.
    CString s = ("Z:" + path.string()).c_str();
    s.Replace('/', '\\');
    return s;
}
} // namespace prodexporttest

// Gives each test a document with a job path on drive D: and helpers that put trusses, design
// files and runnable scripts where the export looks for them. Results are read back from the
// document, the host files and the recorded message boxes.
class ProductionExportTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // This only names the project; no file is written. The folder is the one Job() reaches on
        // the host as d/jobs/vantor, so the two must be changed together. FALSE keeps the path out
        // of the recent file list.
        m_doc.SetPathName("D:\\jobs\\vantor\\vantor.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The flags belong to a single shared instance that outlives the test, so a flag set by
        // one test would still be on in the next.
        CRAppFlags::pInstance()->vSet(21, false);
        // The selection refers to trusses of this document and is emptied while they still exist.
        m_doc.pGetSelection()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    std::filesystem::path Job(const std::string& strName) const { return DrivePath("d/jobs/vantor/" + strName); }
    // A program that writes its arguments into its own record file.
    CString strScript(const std::string& strName)
    {
        const std::filesystem::path script = DrivePath("c/progs/" + strName + ".sh");
        // $0 is the script's own path, so first.sh leaves its record in first.sh.args. echo joins
        // the arguments with blanks and ends them with a line feed.
        WriteHostFile(script, "#!/bin/sh\necho \"$@\" > \"$0.args\"\n");
        // Without the execute permission the host would refuse to start the script.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return prodexporttest::strProgramPath(script);
    }
    // The record file is the proof that the script ran. When there is none, pArgs keeps its old
    // value.
    bool bRan(const std::string& strName, std::string* pArgs = nullptr) const
    {
        const std::filesystem::path record = DrivePath("c/progs/" + strName + ".sh.args");
        if (!std::filesystem::exists(record))
            return false;
        if (pArgs)
            *pArgs = ReadHostFile(record);
        return true;
    }
    // Adds a truss whose mark and design name are the same. A designed one gets its file in the
    // job folder first, because the design state is read right afterwards; written later, the file
    // would come too late for that read. The document's array takes the pointer, and the returned
    // one is for the test's use.
    CRTruss* pAdd(const char* pszMark, bool bDesigned, int nLayer = 0)
    {
        auto* p = new CRTruss;
        p->m_strMark = p->m_strDesignName = pszMark;
        p->vSetLayer(nLayer);
        if (bDesigned)
            WriteHostFile(Job(std::string(pszMark) + ".zqi"), "[Dim]\r\nState=1\r\n");
        p->vReadDesignState(&m_doc);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    CKapDoc m_doc;
};

TEST_F(ProductionExportTest, ProgramsAreStartedWithTheMessageIdAndAwaited)
{
    const CString strFirst = strScript("first");
    const CString strSecond = strScript("second");
    struct Case
    {
        const char* pszName;
        CString strPrograms;
        bool bFirst, bSecond;
        bool bWaitSucceeds;
    };
    // Quotes separate the names. In the last case the first pair of quotes encloses nothing, so
    // the first name is empty and the script behind it is not started.
    const Case cases[] = {
        {"one program without quotes", strFirst, true, false, true},
        {"two quoted programs", "\"" + strFirst + "\" \"" + strSecond + "\"", true, true, true},
        {"empty text: nothing started, the wait fails", "", false, false, false},
        {"a doubly quoted name is empty", "\"\"" + strFirst + "\"\"", false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A record left by the case before would pass for a run of this one, so both are removed
        // first.
        std::filesystem::remove(DrivePath("c/progs/first.sh.args"));
        std::filesystem::remove(DrivePath("c/progs/second.sh.args"));
        // The result starts at -1 and success is 0, so a call that sets nothing cannot be taken
        // for a successful wait.
        int nResult = -1;
        CMainFrame::vRunPrograms(c.strPrograms, true, &nResult, "MsgID=7");
        EXPECT_EQ(nResult == 0, c.bWaitSucceeds) << nResult;
        std::string strArgs;
        EXPECT_EQ(bRan("first", &strArgs), c.bFirst);
        if (c.bFirst)
            EXPECT_EQ(strArgs, "MsgID=7\n");
        // The records can be checked at once because the call waited for the programs.
        EXPECT_EQ(bRan("second"), c.bSecond);
    }
    int nUntouched = -1;
    // Without the wait the script may still be running when the call returns, so only the result
    // is checked here and not the record.
    CMainFrame::vRunPrograms(strFirst, false, &nUntouched, "");
    EXPECT_EQ(nUntouched, -1) << "without the wait flag the result stays";
}

TEST_F(ProductionExportTest, TheProgramsSettingIsQuotedOnceMoreWhenItHoldsQuotes)
{
    const CString strFirst = strScript("first");
    const CString strSecond = strScript("second");
    CMainFrame frame;
    CRExportOptions options;
    // Two names joined by quote, blank, quote: the extra pair makes both quoted.
    vSetSettingString(7, 72, strFirst + "\" \"" + strSecond);
    CMainFrame::vGetExportOptions(&m_doc, options);
    EXPECT_STREQ(options.strPrograms, "\"" + strFirst + "\" \"" + strSecond + "\"");
    int nResult = -1;
    // Running the text shows that the quoting fits the way the programs are split.
    CMainFrame::vRunPrograms(options.strPrograms, true, &nResult, "");
    EXPECT_EQ(nResult, 0);
    EXPECT_TRUE(bRan("first"));
    EXPECT_TRUE(bRan("second"));

    // A value without any quote is passed on unchanged.
    vSetSettingString(7, 72, "plain.exe");
    CMainFrame::vGetExportOptions(&m_doc, options);
    EXPECT_STREQ(options.strPrograms, "plain.exe");
}

TEST_F(ProductionExportTest, TheMessageListsTheDesignNamesUnderSelectedItems)
{
    struct Case
    {
        int nCode;
        const char* pszText;
        const char* pszJson;  // nullptr: nothing placed
    };
    // The text is split at each bar. An empty text still yields one name, the empty one, and not
    // an empty list; code 3 places no message at all.
    const Case cases[] = {
        {14, "T1|T2", "{\"SelectedItems\":[\"T1\",\"T2\"]}"},
        {14, "", "{\"SelectedItems\":[\"\"]}"},
        {3, "T1", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        const int nId = CMainFrame::nSendVantorMessage(c.nCode, c.pszText);
        if (c.pszJson == nullptr)
        {
            EXPECT_EQ(nId, -1);
            continue;
        }
        // A placed message is known by its id, which is needed to fetch it again; without a valid
        // id the steps below make no sense, so the case stops here.
        ASSERT_GE(nId, 0);
        CString strJson;
        ASSERT_TRUE(CIPCManager::GetInstance().ReceiveMessage(nId, strJson, "Vantor", 1000000));
        EXPECT_STREQ(strJson, c.pszJson);
    }
}

TEST_F(ProductionExportTest, OptionsFollowTheSelectionTheLayersAndTheSettings)
{
    CRTruss* pDesigned = pAdd("T1", true);
    pAdd("T2", false);
    CRExportOptions options;
    CMainFrame::vGetExportOptions(&m_doc, options);
    // With nothing selected and no hidden layer in use, everything is exported. The flags are
    // numbers, so one sum of zero shows that the other four are off.
    EXPECT_EQ(options.bAll, 1);
    EXPECT_EQ(options.bSelected + options.bSkipHidden + options.bPieces + options.bAutoUpload, 0);

    // A selection takes the place of the export of all, so bSelected goes on and bAll goes off.
    m_doc.pGetSelection()->Add(pDesigned);
    m_doc.pGetPieceAr()->Add(new CRSepPiece);
    // AutoRun=2 comes back as 1: a value other than zero is turned into a plain flag. AutoExport
    // is not in the file and reads as 0.
    WriteHostFile(AppIni(), "[Quote]\r\nAutoUpload=1\r\nAutoRun=2\r\n");
    CMainFrame::vGetExportOptions(&m_doc, options);
    EXPECT_EQ(options.bSelected, 1);
    EXPECT_EQ(options.bAll + options.bSkipHidden, 0);
    EXPECT_EQ(options.bPieces, 1);
    EXPECT_EQ(options.bAutoUpload, 1);
    EXPECT_EQ(options.bAutoRun, 1);
    EXPECT_EQ(options.bAutoExport, 0);
}

// T2 fails for want of a design file and T3 for its quantity of 0, which leaves T1. The quantity
// is cleared after the design state was read, so T3 differs from T1 in that alone.
TEST_F(ProductionExportTest, OnlyTrussesWithAQuantityAndADesignFileAreExported)
{
    CRTruss* pT1 = pAdd("T1", true);
    pAdd("T2", false);
    CRTruss* pNone = pAdd("T3", true);
    pNone->m_nQuantity = 0;
    CObArray aTrusses;
    CMainFrame::vCollectExportTrusses(&m_doc, false, false, aTrusses);
    ASSERT_EQ(aTrusses.GetSize(), 1);
    EXPECT_EQ(aTrusses[0], pT1);

    // The array is emptied before each call, so its size counts what that call added.
    aTrusses.RemoveAll();
    // The first flag limits the export to the selection; an empty selection then gives no trusses
    // and does not fall back to all of them.
    CMainFrame::vCollectExportTrusses(&m_doc, true, false, aTrusses);
    EXPECT_EQ(aTrusses.GetSize(), 0) << "nothing selected";
    m_doc.pGetSelection()->Add(pT1);
    CMainFrame::vCollectExportTrusses(&m_doc, true, false, aTrusses);
    EXPECT_EQ(aTrusses.GetSize(), 1);
}

// T1 has a plate section and I1 is exempt by its mark. T3 has no design, so there is nothing to
// plate, and T2 is the one name left to report.
TEST_F(ProductionExportTest, MissingPlatingIsReportedForMarksNotBeginningWithI)
{
    pAdd("T1", true);
    pAdd("T2", true);
    pAdd("I1", true);
    pAdd("T3", false);
    // The plates are looked up in the job's tmp folder and not in the design file beside the
    // project. The section counts even with Type=0.
    WriteHostFile(Job("tmp/T1.zqi"), "[PLATE_1]\r\nType=0\r\n");
    CKvTestDriver::AnswerMessageBox("Plating information is missing", IDOK);
    CMainFrame::vCheckPlating(&m_doc);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_STREQ(CKvTestDriver::MessageBoxes()[0].strText,
                 "Plating information is missing for the following trusses:\nT2\n");

    // Drops the recorded box, so the check below sees what the second run shows.
    CKvTestDriver::Reset();
    WriteHostFile(Job("tmp/T2.zqi"), "[PLATE_1]\r\nType=3\r\n");
    CMainFrame::vCheckPlating(&m_doc);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(ProductionExportTest, AFailedWaitStopsTheUpload)
{
    CKvTestDriver::AnswerMessageBox("Job will not be uploaded", IDOK);
    // The first argument is the result of the wait: -1 stops the upload with a warning, 0 lets it
    // go on.
    CMainFrame::vFinishUpload(-1, &m_doc, false, nullptr);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_STREQ(CKvTestDriver::MessageBoxes()[0].strText,
                 "Waiting on update to finish failed. Job will not be uploaded.");
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].nType & MB_ICONWARNING, 0u);

    CKvTestDriver::Reset();
    CMainFrame::vFinishUpload(0, &m_doc, false, nullptr);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "a project outside the local cache has nothing to push";
}

TEST_F(ProductionExportTest, AnsweringNoToTheQuestionExportsNothing)
{
    pAdd("T1", true);
    // Flag 21 makes the export ask before it starts; the answer has to be in place before the
    // command runs, as the box comes up inside the call.
    CRAppFlags::pInstance()->vSet(21, true);
    CKvTestDriver::AnswerMessageBox("You are about to export your material information to Vantor.", IDNO);
    CMainFrame frame;
    frame.OnExportToProduction();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_STREQ(CKvTestDriver::MessageBoxes()[0].strText,
                 "You are about to export your material information to Vantor.\nDo you wish to continue?");
    // The fixture named the project without writing it, so a file found here could only come from
    // the export.
    EXPECT_FALSE(std::filesystem::exists(Job("vantor.kqp"))) << "not saved";
    EXPECT_FALSE(std::filesystem::exists(Job("general.zqi"))) << "no pieces count written";
}

// The wait is asked for, yet the result stays at its starting value because no program was run.
// The pieces count is written all the same, as 0 for a document without pieces.
TEST_F(ProductionExportTest, TheExportWritesThePiecesCountWithoutADesignProgram)
{
    CRTruss* pT1 = pAdd("T1", true);
    CObArray aTrusses;
    aTrusses.Add(pT1);
    int nResult = -1;
    CRExportTrussesArgs args;
    args.pDoc = &m_doc;
    args.pTrusses = &aTrusses;
    args.bWait = 1;
    args.pnWaitResult = &nResult;
    CMainFrame frame;
    frame.vExportTrusses(args);
    EXPECT_EQ(nResult, -1) << "no design program: nothing run";
    EXPECT_NE(ReadHostFile(Job("general.zqi")).find("[Pieces]\r\nCount=0"), std::string::npos)
        << ReadHostFile(Job("general.zqi"));
}

// Layer 2 is switched off and holds the designed T2. That alone turns the export of all into one
// that skips hidden trusses, although nothing is selected.
TEST_F(ProductionExportTest, TrussesOnHiddenLayersAreLeftOutWhenSomeDesignedOneIsHidden)
{
    m_doc.pGetLayers()->vSetLayer(2, "Hidden", false, false);
    CRTruss* pShown = pAdd("T1", true, 0);
    pAdd("T2", true, 2);
    CRExportOptions options;
    CMainFrame::vGetExportOptions(&m_doc, options);
    EXPECT_EQ(options.bSkipHidden, 1);
    EXPECT_EQ(options.bAll + options.bSelected, 0);

    CObArray aTrusses;
    // The second flag leaves out what is hidden. With both flags off, as in the call further down,
    // T2 is taken again.
    CMainFrame::vCollectExportTrusses(&m_doc, false, true, aTrusses);
    ASSERT_EQ(aTrusses.GetSize(), 1);
    EXPECT_EQ(aTrusses[0], pShown);
    aTrusses.RemoveAll();
    CMainFrame::vCollectExportTrusses(&m_doc, false, false, aTrusses);
    EXPECT_EQ(aTrusses.GetSize(), 2);
}

TEST_F(ProductionExportTest, TheExportIsOfferedForDesignFilesOrLoosePieces)
{
    CMainFrame frame;
    // Each call asks with a fresh command object, so the state from an earlier question cannot
    // show through.
    auto bEnabled = [&] {
        CTestCmdUI ui;
        ui.m_nID = 33320;
        frame.OnUpdateExportToProduction(&ui);
        return bool(ui.m_bEnabled);
    };
    pAdd("T1", false);
    EXPECT_FALSE(bEnabled()) << "no design file, no pieces";
    auto* pPiece = new CRSepPiece;
    m_doc.pGetPieceAr()->Add(pPiece);
    EXPECT_TRUE(bEnabled());
    // The array gives up its pointer first, and then the test deletes the piece it made.
    m_doc.pGetPieceAr()->RemoveAll();
    delete pPiece;
    // With the loose piece gone, the design file alone must enable the command.
    pAdd("T2", true);
    EXPECT_TRUE(bEnabled());
}

// The report prints are offered by what the project has to print: the
// cutting bill by a design file or loose pieces, the production drawings by
// the trusses chosen to print (the selected ones when there are any), the
// truss print always; none once the design results were deleted.
TEST_F(ProductionExportTest, TheReportPrintsAreOfferedByWhatTheProjectHasToPrint)
{
    CMainFrame frame;
    // Puts the state of all four commands into one string, so a single comparison also shows a
    // command that changed when it should not have.
    auto strEnabled = [&] {
        std::string str;
        for (UINT nId : {32879u, 32934u, 902u, 33061u})
        {
            CTestCmdUI ui;
            ui.m_nID = nId;
            // DoUpdate sends the question through the frame's command routing. FALSE keeps it from
            // disabling a command merely because no handler was found.
            ui.DoUpdate(&frame, FALSE);
            str += (str.empty() ? "" : " ") + std::to_string(nId) + (ui.m_bEnabled ? ":on" : ":off");
        }
        return str;
    };
    // A new project counts as one whose results were deleted until a
    // design program's file says otherwise.
    m_doc.vSetTrussListFlag(false);
    CRTruss* pPlain = pAdd("T1", false);
    EXPECT_EQ(strEnabled(), "32879:off 32934:off 902:off 33061:on") << "no design file, no pieces";
    auto* pPiece = new CRSepPiece;
    m_doc.pGetPieceAr()->Add(pPiece);
    EXPECT_EQ(strEnabled(), "32879:on 32934:off 902:off 33061:on") << "loose pieces";
    m_doc.pGetPieceAr()->RemoveAll();
    delete pPiece;
    CRTruss* pDesigned = pAdd("T2", true);
    EXPECT_EQ(strEnabled(), "32879:on 32934:on 902:on 33061:on") << "a designed truss";
    // Once something is selected, it alone decides for 32934 and 902: T2 is still designed but not
    // chosen, so both go off. 32879 looks at the whole project and stays on.
    m_doc.pGetSelection()->Add(pPlain);
    EXPECT_EQ(strEnabled(), "32879:on 32934:off 902:off 33061:on") << "only a truss without design selected";
    // T1 stays selected beside T2; one designed truss among the chosen ones is enough.
    m_doc.pGetSelection()->Add(pDesigned);
    EXPECT_EQ(strEnabled(), "32879:on 32934:on 902:on 33061:on") << "a designed truss selected";
    // The flag outweighs the design file and the selection, and it also turns off 33061, which was
    // on in each state before.
    m_doc.vSetTrussListFlag(true);
    EXPECT_EQ(strEnabled(), "32879:off 32934:off 902:off 33061:off") << "design results deleted";
    m_doc.vSetTrussListFlag(false);
}
