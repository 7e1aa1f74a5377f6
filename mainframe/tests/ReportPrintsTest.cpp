// The Lists menu's report prints from the main window: what the cutting
// bill leaves in the job's design project file, the production order
// texts built from the dialog's items, and the truss prints of the menu
// and of Send mail.
#include <gtest/gtest.h>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <memory>
#include <vector>

class ReportPrintsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\jobs\\barn\\barn.kqp", FALSE);
        vSetForcedDoc(&m_doc);
        WriteHostFile(DrivePath("d/jobs/barn/barn.kqp"), "");
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CString Config() { return strGetProfileString("Printing", "CutbillConfig", "<none>", "D:\\jobs\\barn\\general.zqi"); }
    CKapDoc m_doc;
};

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
        const size_t nShownBefore = CKvTestDriver::MessageBoxes().size();
        frame.vPrintCuttingBill(false, 0, 0, 1, 0, -9999, false);
        EXPECT_EQ(CKvTestDriver::MessageBoxes().size() - nShownBefore, c.bClose ? 0u : 1u);
        EXPECT_EQ(Config(), CString(c.pszConfig));
    }
}

TEST_F(ReportPrintsTest, ProductionItemsCarryTheDesignFileNames)
{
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
    const Case aCases[] = {
        {"A?B?C", "B_1?C_1?A_1"},
        {"A?B", "B_1?A_1"},
        {"C", "C_1"},
        {"A?X?B", "B_1?A_1"},
    };
    CMainFrame frame;
    for (const Case& c : aCases) {
        CStringArray aOrder, aItems;
        aOrder.Add(c.pszItem);
        ASSERT_TRUE(frame.bBuildProductionItems(&m_doc, aOrder, false, false, aItems));
        ASSERT_EQ(aItems.GetSize(), 1) << c.pszItem;
        EXPECT_EQ(aItems[0], CString(c.pszBuilt)) << c.pszItem;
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
        CString strSheet = "not opened";
        CKvTestDriver::AnswerDialog(527, [&](CKvDialogScript& s) {
            // A sheet is known by its first page; the script holds the sheet.
            CWnd* pSheet = s.GetDialog();
            CString strOk;
            pSheet->GetDlgItem(IDOK)->GetWindowText(strOk);
            strOk.Remove('&');
            strSheet.Format("PDF %u, printer %u, copies %d, viewer %u, show PDF %s, %s", s.GetCheck(1545),
                            s.GetCheck(1455), s.GetSelection(2009) + 1, s.GetCheck(2110),
                            pSheet->GetDescendantWindow(2033)->IsWindowEnabled() ? "on" : "off", (LPCTSTR)strOk);
            // Close and Print keep the pages' settings, Close prints nothing.
            s.Click(c.nButton);
            s.Pump();
        });
        frame.OnCmdMsg(c.nCommand, CN_COMMAND, nullptr, nullptr);
        CKvTestDriver::Reset();
        EXPECT_EQ(strSheet, CString(c.pszSheet));
        EXPECT_EQ(frame.m_PendingMailJob.m_nState, c.nStateAfter);
        frame.m_PendingMailJob.m_nState = CPendingMailJob::nNone;
        EXPECT_EQ(strGetProfileString("Printer", "PrintTrussesPDF", "", strIni), CString("0"));
        EXPECT_EQ(strGetProfileString("Printer", "PrintTrussesPaper", "", strIni), CString("1"));
        EXPECT_EQ(strGetProfileString("Printer", "PrintTrussesPaperCopies", "", strIni), CString("3"));
        EXPECT_EQ(strGetProfileString("PrintTruss", "Viewer", "", strIni), CString("0"));
    }
}
