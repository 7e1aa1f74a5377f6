// The Lists menu's report prints from the main window: what the cutting
// bill leaves in the job's design project file, the production order
// texts built from the dialog's items, and the truss prints of the menu
// and of Send mail.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/SingleInstance.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <functional>
#include <memory>
#include <vector>

// Runs the frame's report commands against scripted dialogs and checks what they leave: profile
// keys, posted messages and the texts built for the design program. The answers are queued before
// each command, because the dialog opens and closes inside the call. The tests share one document,
// forced as the current one, whose job folder on drive D also holds the settings file read back by
// the cutting-bill test. Trusses put into the document are deleted by the test that made them.
class ReportPrintsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // FALSE keeps the path out of the recent-file list. Its folder is the one where Config()
        // reads general.zqi.
        m_doc.SetPathName("D:\\jobs\\barn\\barn.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        WriteHostFile(DrivePath("d/jobs/barn/barn.kqp"), "");
    }
    void TearDown() override
    {
        // The tests have already deleted their trusses, so the array holds stale addresses here
        // and is emptied before the document itself is destroyed.
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CString Config() { return strGetProfileString("Printing", "CutbillConfig", "<none>", "D:\\jobs\\barn\\general.zqi"); }
    CKapDoc m_doc;
};

// The order of the cases matters, as they share one job file. The second stores "0"; the third
// unticks the configuration box and closes, and the key must still read "0", where a printed bill
// without a configuration would have stored "-1".
TEST_F(ReportPrintsTest, TheCuttingBillRemembersItsConfigurationInTheJob)
{
    CMainFrame frame;
    struct Case
    {
        const char* pszName;
        bool bUseConfig;
        bool bClose;
        const char* pszConfig;
    };
    const Case aCases[] = {
        {"without a configuration", false, false, "-1"},
        {"with the default configuration", true, false, "0"},
        {"Close prints nothing and keeps the key", false, true, "0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::AnswerDialog(228, [&](CKvDialogScript& s) {
            // Click toggles a box, so its state is read first; a blind click would clear a box
            // that the dialog opened already ticked.
            if (s.GetCheck(1200) != BST_CHECKED)
                s.Click(1200);
            if ((s.GetCheck(2032) == BST_CHECKED) != c.bUseConfig)
                s.Click(2032);
            if (c.bClose) {
                s.Click(1422);
                s.Pump();
            } else {
                s.Ok();
            }
        });
        // A print asked for is the design program's, which is not here: one
        // message says so.
        if (!c.bClose)
            CKvTestDriver::AnswerMessageBox("Cutting bills are printed by the truss design program", IDOK);
        // The list of message boxes grows over the cases, since nothing resets it in this loop.
        // Only the difference belongs to the current case: the second starts at 1 and ends at 2.
        const size_t nShownBefore = CKvTestDriver::MessageBoxes().size();
        frame.vPrintCuttingBill(false, 0, 0, 1, 0, -9999, false);
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size() - nShownBefore, c.bClose ? 0u : 1u);
        EXPECT_EQ(Config(), CString(c.pszConfig));
    }
}

// The names are replaced in place, on both sides of a "?". A mark without a truss, such as "C",
// stays as it is, and so does an item that already holds design names.
TEST_F(ReportPrintsTest, ProductionItemsCarryTheDesignFileNames)
{
    // Owns the trusses; the CObArray below only points to them and must not outlive this vector.
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    CObArray aTrusses;
    for (const char* pszMark : {"A", "B"}) {
        aOwned.push_back(std::make_unique<CRTruss>());
        aOwned.back()->m_strMark = pszMark;
        aOwned.back()->m_strDesignName = CString(pszMark) + "_1";
        aTrusses.Add(aOwned.back().get());
    }
    CStringArray aItems;
    aItems.Add("A?B");
    aItems.Add("C");
    aItems.Add("<A_1|B_1>");
    vNamesToDesignNames(aItems, aTrusses);
    EXPECT_EQ(aItems[0], CString("A_1?B_1"));
    EXPECT_EQ(aItems[1], CString("C"));
    EXPECT_EQ(aItems[2], CString("<A_1|B_1>"));
}

// A print-wizard step whose report dialog is closed without printing tells
// the wizard to go on, once; cancelled, it tells nothing.
TEST_F(ReportPrintsTest, APresetReportClosedWithoutPrintingPostsTheNextStepNoticeOnce)
{
    // This test needs a real window, because the notices are read from that window's message
    // queue. A frame window deletes itself when its window is destroyed, hence the new here and a
    // DestroyWindow without a delete at the end.
    CMainFrame* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "KapViewer"));
    struct Report
    {
        const char* pszName;
        UINT nDialog;
        std::function<void(CMainFrame&)> fnRun;
    };
    // The flag for a wizard step is the first argument, except for the production drawings, where
    // it comes second and the first one picks the valley sets. Both kinds of drawing open dialog
    // 302.
    const Report aReports[] = {
        {"cutting bill", 228, [](CMainFrame& f) { f.vPrintCuttingBill(true, 0, 0, 1, 0, -9999, false); }},
        {"pick lists", 394, [](CMainFrame& f) { f.vPrintPickLists(true, 0, 0, 1, 0, -9999, -9999); }},
        {"production drawings", 302, [](CMainFrame& f) { f.vPrintProductionDrawings(false, true, 0, 0, 1, 0, -9999); }},
        {"valley-set drawings", 302, [](CMainFrame& f) { f.vPrintProductionDrawings(true, true, 0, 0, 1, 0, -9999); }},
        {"truss prints", 527, [](CMainFrame& f) { f.vPrintTrusses(true, 0, 0, 1, 0, 0, false); }},
    };
    // Takes the hand-over messages off the queue and counts those whose wParam is 123. Others of
    // the same message number are removed too but add nothing, so a second call starts from an
    // empty count.
    auto nNotices = [&] {
        int n = 0;
        MSG msg;
        while (PeekMessage(&msg, pFrame->m_hWnd, g_nHandOverMessage, g_nHandOverMessage, PM_REMOVE))
            n += msg.wParam == 123 ? 1 : 0;
        return n;
    };
    for (const Report& r : aReports) {
        for (const bool bCancel : {false, true}) {
            SCOPED_TRACE(std::string(r.pszName) + (bCancel ? ", cancelled" : ", closed"));
            // Drops notices left from before, so that the count after the run is this run's own.
            nNotices();
            CKvTestDriver::AnswerDialog(r.nDialog, [&](CKvDialogScript& s) {
                if (bCancel) {
                    s.Cancel();
                    return;
                }
                s.Click(1422);
                s.Pump();
            });
            r.fnRun(*pFrame);
            EXPECT_EQ(nNotices(), bCancel ? 0 : 1);
            EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
            EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
            // Without this the next pass would find two dialogs on record instead of one.
            CKvTestDriver::Reset();
        }
    }
    pFrame->DestroyWindow();
}

// A group of trusses goes to the design program with its first truss last,
// each truss by its design-file name.
TEST_F(ReportPrintsTest, AProductionGroupGoesWithItsFirstTrussLast)
{
    for (const char* pszMark : {"A", "B", "C"}) {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = pszMark;
        pTruss->m_strDesignName = CString(pszMark) + "_1";
        m_doc.pGetTrussAr()->Add(pTruss);
    }
    struct Case
    {
        const char* pszItem;
        const char* pszBuilt;
    };
    // The first mark moves behind the rest: "A?B?C" becomes B, C, A. X has no truss in the
    // document and drops out, unlike in vNamesToDesignNames, which keeps unknown marks.
    const Case aCases[] = {
        {"A?B?C", "B_1?C_1?A_1"},
        {"A?B", "B_1?A_1"},
        {"C", "C_1"},
        {"A?X?B", "B_1?A_1"},
    };
    CMainFrame frame;
    for (const Case& c : aCases) {
        // New arrays for each case, so the size checked below counts this case's items alone.
        CStringArray aOrder, aItems;
        aOrder.Add(c.pszItem);
        ASSERT_TRUE(frame.bBuildProductionItems(&m_doc, aOrder, false, false, aItems));
        ASSERT_EQ(aItems.GetSize(), 1) << c.pszItem;
        EXPECT_EQ(aItems[0], CString(c.pszBuilt)) << c.pszItem;
    }
    for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
        delete m_doc.pGetTrussAr()->GetAt(i);
}

// A valley set's item names each of its trusses with the pieces the set
// holds of it, where it holds more than one.
TEST_F(ReportPrintsTest, AValleySetItemCountsThePiecesOfEachTrussInTheSet)
{
    // Two A far apart use the same design files and make one set with two
    // pieces; B is a set of its own.
    const struct
    {
        const char* pszMark;
        double dY;
    } aTrusses[] = {{"A", 0.0}, {"A", 50000.0}, {"B", 100000.0}};
    for (const auto& t : aTrusses) {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = t.pszMark;
        pTruss->m_strDesignName = CString(t.pszMark) + "_1";
        // With a quantity of one on every truss, the count of 2 expected for A can only come from
        // the two separate truss objects.
        pTruss->m_nQuantity = 1;
        pTruss->vSetPnt(0, CGPoint(0.0, t.dY, 0.0));
        pTruss->vSetPnt(1, CGPoint(6000.0, t.dY, 0.0));
        m_doc.pGetTrussAr()->Add(pTruss);
    }
    CStringArray aOrder, aItems;
    // An ordered set is written as "*", its name, then the marks, each after a semicolon. The name
    // does not reach the built item: "*Set 1;A;B" becomes "<A_1:2|B_1>", with no count on B, of
    // which the set holds one piece.
    aOrder.Add("*Set 1;A;B");
    aOrder.Add("*Set 2;B");
    CMainFrame frame;
    ASSERT_TRUE(frame.bBuildProductionItems(&m_doc, aOrder, true, false, aItems));
    ASSERT_EQ(aItems.GetSize(), 2);
    EXPECT_EQ(aItems[0], CString("<A_1:2|B_1>"));
    EXPECT_EQ(aItems[1], CString("<B_1>"));
    for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
        delete m_doc.pGetTrussAr()->GetAt(i);
}

// Trusses out of sight are asked about once a command; Cancel ends the
// command before anything is built.
TEST_F(ReportPrintsTest, TheHiddenTrussQuestionComesOnceAndCancelEndsTheProductionOrder)
{
    for (const char* pszMark : {"A", "B", "C"}) {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = pszMark;
        pTruss->m_strDesignName = CString(pszMark) + "_1";
        if (pszMark[0] != 'C')
            pTruss->vSetLayer(3); // a layer the view hides
        m_doc.pGetTrussAr()->Add(pTruss);
    }
    struct Case
    {
        // No and Yes lead to the same two items, hidden trusses included; only Cancel makes the
        // builder return false.
        int nAnswer;
        bool bGoesOn;
    } aCases[] = {{IDCANCEL, false}, {IDNO, true}, {IDYES, true}};
    CMainFrame frame;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nAnswer);
        CKvTestDriver::Reset();
        // Each of the two ordered items contains a hidden truss, A in the first and B in the
        // second, so asking per item would show up as two boxes.
        CKvTestDriver::AnswerMessageBox(64291u, c.nAnswer);
        CStringArray aOrder, aItems;
        aOrder.Add("C?A");
        aOrder.Add("B");
        EXPECT_EQ(frame.bBuildProductionItems(&m_doc, aOrder, false, false, aItems), c.bGoesOn);
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "asked once, for the first hidden mark";
        if (c.bGoesOn) {
            ASSERT_EQ(aItems.GetSize(), 2);
            EXPECT_EQ(aItems[0], CString("A_1?C_1"));
            EXPECT_EQ(aItems[1], CString("B_1"));
        }
    }
    for (INT_PTR i = 0; i < m_doc.pGetTrussAr()->GetSize(); ++i)
        delete m_doc.pGetTrussAr()->GetAt(i);
}

TEST_F(ReportPrintsTest, TheMailsTrussPrintMakesPdfsForTheViewerAndLeavesTheUsersOwnChoices)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // The user prints three copies on paper, no PDF, not for the viewer.
    bWriteProfileString("Printer", "PrintTrussesPDF", "0", strIni);
    bWriteProfileString("Printer", "PrintTrussesPaper", "1", strIni);
    bWriteProfileString("Printer", "PrintTrussesPaperCopies", "3", strIni);
    bWriteProfileString("Printer", "PrintTrussesShowPDF", "1", strIni);
    bWriteProfileString("PrintTruss", "Viewer", "0", strIni);
    // The PDF printer is named in the Windows form of device, driver and port, and is kept in a
    // different settings file from the user's print choices.
    bWriteProfileString("PRINTER", "PDFPrinter", "PDF writer,winspool,LPT1:", strGetZolIniPath(TRUE));
    CMainFrame frame;
    struct Case
    {
        const char* pszName;
        UINT nCommand;
        bool bMailWaiting;
        const char* pszSheet;
        // Close, Print or Cancel; the mail waits on only for ordered prints.
        UINT nButton;
        int nStateAfter;
    };
    // "Show PDF off" means that the control is disabled, not that it is unticked. The menu's case
    // runs after the mail's and expects the user's own values, so anything the mail's print had
    // saved would show there.
    const char* const pszMailSheet = "PDF 1, printer 0, copies 1, viewer 1, show PDF off, Print";
    const Case aCases[] = {
        {"Send mail's Print trusses..., closed", 1000, true, pszMailSheet, 1422, CPendingMailJob::nNone},
        {"Send mail's Print trusses..., printed", 1000, true, pszMailSheet, IDOK, CPendingMailJob::nPrinting},
        {"Send mail's Print trusses..., cancelled", 1000, true, pszMailSheet, IDCANCEL, CPendingMailJob::nNone},
        {"Print trusses... of the menu", 33061, false, "PDF 0, printer 1, copies 3, viewer 0, show PDF off, Print", 1422,
         CPendingMailJob::nNone},
        {"the mail's command with no mail waiting", 1000, false, "not opened", 1422, CPendingMailJob::nNone},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        if (c.bMailWaiting)
            frame.m_PendingMailJob.vSetMailRequestPending();
        // Stays as it is when no sheet opens, which is what the mail's command must do with no
        // mail waiting.
        CString strSheet = "not opened";
        CKvTestDriver::AnswerDialog(527, [&](CKvDialogScript& s) {
            // A sheet is known by its first page; the script holds the sheet.
            CWnd* pSheet = s.GetDialog();
            CString strOk;
            pSheet->GetDlgItem(IDOK)->GetWindowText(strOk);
            // The caption carries the mark of its access key, which would spoil the comparison
            // with "Print".
            strOk.Remove('&');
            // The selection counts from zero, so three copies are entry 2 of the list.
            strSheet.Format("PDF %u, printer %u, copies %d, viewer %u, show PDF %s, %s", s.GetCheck(1545),
                            s.GetCheck(1455), s.GetSelection(2009) + 1, s.GetCheck(2110),
                            pSheet->GetDescendantWindow(2033)->IsWindowEnabled() ? "on" : "off", (LPCTSTR)strOk);
            // Close and Print keep the pages' settings, Close prints nothing.
            s.Click(c.nButton);
            s.Pump();
        });
        // Sends the command straight through the frame's command routing, which works although
        // this frame has no window.
        frame.OnCmdMsg(c.nCommand, CN_COMMAND, nullptr, nullptr);
        CKvTestDriver::Reset();
        EXPECT_EQ(strSheet, CString(c.pszSheet));
        EXPECT_EQ(frame.m_PendingMailJob.m_nState, c.nStateAfter);
        // A printed case leaves the job in nPrinting, which would otherwise carry over into the
        // next case.
        frame.m_PendingMailJob.m_nState = CPendingMailJob::nNone;
        EXPECT_EQ(strGetProfileString("Printer", "PrintTrussesPDF", "", strIni), CString("0"));
        EXPECT_EQ(strGetProfileString("Printer", "PrintTrussesPaper", "", strIni), CString("1"));
        EXPECT_EQ(strGetProfileString("Printer", "PrintTrussesPaperCopies", "", strIni), CString("3"));
        EXPECT_EQ(strGetProfileString("PrintTruss", "Viewer", "", strIni), CString("0"));
    }
}
