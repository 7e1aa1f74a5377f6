// The send-mail dialog: which choices show for a viewer file and for a
// project package, which the attachment and the project allow, and how the
// print-trusses link ends it.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RSendMailDlg.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace {

// Opens CRSendMailDlg by its id 993 with a scripted user and checks which controls are shown,
// enabled and counted for a given attachment and project. The project's side comes from m_doc,
// which SetUp names and makes the forced document, and which some tests change before the dialog
// opens. Answers are queued before DoModal, and the choices made are read from the dialog's
// members or the application's INI once it has ended.
class SendMailDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc.SetPathName("D:\\Jobs\\Barn\\Barn.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CKapDoc m_doc;
};

// The two groups trade places as a whole when button 2053 is clicked: while one is visible, the
// other is hidden.
const int g_anPackageChoices[] = {1193, 1941, 1942, 1943, 1944, 1948, 2108, 2109, 2182};
const int g_anViewerChoices[] = {2054, 2055, 2073, 2103, 1050, 1272, 3081, 1194};

TEST_F(SendMailDlgTest, AViewerFileSwapsThePackageChoicesForTheViewerOnes)
{
    CKvTestDriver::AnswerDialog(993, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Send mail"));
        for (int nId : g_anPackageChoices)
            EXPECT_TRUE(s.IsVisible(nId)) << nId;
        for (int nId : g_anViewerChoices)
            EXPECT_FALSE(s.IsVisible(nId)) << nId;
        EXPECT_FALSE(s.IsEnabled(1948)) << "system files follow trouble shooting";
        s.Click(1944);
        EXPECT_TRUE(s.IsEnabled(1948));
        s.Click(2053);
        for (int nId : g_anPackageChoices)
            EXPECT_FALSE(s.IsVisible(nId)) << nId;
        for (int nId : g_anViewerChoices)
            EXPECT_TRUE(s.IsVisible(nId)) << nId;
        EXPECT_FALSE(s.IsEnabled(3081)) << "the folder follows the PDF box";
        // Ticking the PDF box enables the folder field 3081, and the browse button 1050 is usable
        // with it.
        s.Click(2103);
        EXPECT_TRUE(s.IsEnabled(3081));
        EXPECT_TRUE(s.IsEnabled(1050));
        s.Click(1944);
        // The second click on 2053 undoes the swap, and the package choices are back.
        s.Click(2053);
        EXPECT_TRUE(s.IsVisible(1948));
        EXPECT_TRUE(s.IsVisible(1941));
        s.Cancel();
    });
    CRSendMailDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(SendMailDlgTest, TheAttachmentAndTheProjectDecideWhatCanBeAdded)
{
    struct Case
    {
        const char* pszName;
        int nSetting227;
        int nAttachmentButton;
        bool bClientFiles, bLockAndArchive;
    };
    // Setting 227 at 1 takes away the client files 2108 alone. The roof layout takes away 2108,
    // 2109 and 2182 whatever the setting allows.
    const Case cases[] = {
        {"roof layout", 0, 1941, false, false},
        {"truss files", 0, 1942, true, true},
        {"design results", 0, 1943, true, true},
        {"truss files, project without client files", 1, 1942, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(227, short(c.nSetting227));
        CKvTestDriver::AnswerDialog(993, [&c](CKvDialogScript& s) {
            s.Click(c.nAttachmentButton);
            EXPECT_EQ(s.IsEnabled(2108), c.bClientFiles);
            EXPECT_EQ(s.IsEnabled(2109), c.bLockAndArchive);
            EXPECT_EQ(s.IsEnabled(2182), c.bLockAndArchive);
            s.Cancel();
        });
        CRSendMailDlg dlg;
        // Every case opens with the same attachment, so the states checked are those after the
        // click and not those the dialog happened to start with.
        dlg.m_nAttachment = 2;
        dlg.DoModal();
    }
}

TEST_F(SendMailDlgTest, TheVersionNameIsChosenOnlyForAPreviousVersion)
{
    CKvTestDriver::AnswerDialog(993, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(1780));
        // The list of versions is filled from the start, even while it is disabled; button 1940
        // just opens it for choosing.
        EXPECT_GT(s.GetCount(1780), 0);
        s.Click(1940);
        EXPECT_TRUE(s.IsEnabled(1780));
        EXPECT_TRUE(s.Select(1780, 0));
        s.Ok();
    });
    CRSendMailDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nVersion, 1);
    EXPECT_FALSE(dlg.m_strVersionName.IsEmpty());
}

TEST_F(SendMailDlgTest, ThePrintTrussesLinkEndsLikeOkWithThePrintRequest)
{
    // Must be set before the dialog opens, because box 2193 takes its first state from the
    // project.
    m_doc.vSetTrussListFlag(true);
    CKvTestDriver::AnswerDialog(993, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(2193), 1u) << "lock printing starts as the project has it";
        EXPECT_EQ(s.GetCheck(2084), 1u) << "the advanced method is on by default";
        // One click turns the default off, which is the 0 read from the INI at the end. The
        // default of -1 there would show a value that was not stored.
        s.Click(2084);
        // The link 1272 is one of the viewer choices and is hidden until this click.
        s.Click(2053);
        // The link reads a click of the mouse on it.
        HWND hLink = ::GetDlgItem(s.m_hDlg, 1272);
        ::SendMessage(hLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        ::SendMessage(hLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        // Lets the dialog handle what the click set off. The script calls no Ok, so the IDOK below
        // comes from the link.
        s.Pump();
    });
    CRSendMailDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bPrintTrusses);
    EXPECT_TRUE(dlg.m_bLockPrinting);
    EXPECT_EQ(iGetProfileInt("Mail", "AdvancedMethod", -1, CKapApp::strGetIniPath(TRUE)), 0);
}

TEST_F(SendMailDlgTest, ThePdfBoxCountsTheTrussPdfsOfTheFolderAndABrowsedFolderIsCountedAgain)
{
    // Two designs, one of them printed; a truss without a design counts nowhere.
    for (const char* psz : {"T1", "T2", "T3"})
    {
        auto* pTruss = new CRTruss;
        pTruss->m_strMark = psz;
        pTruss->m_strDesignName = psz;
        // T3 gets state 0, a truss without a design; T1 and T2 get 2 and are the two designs
        // counted.
        pTruss->m_nDesignState = psz[1] == '3' ? 0 : 2;
        m_doc.pGetTrussAr()->Add(pTruss);
    }
    // T3 has a PDF as well, yet the count expected is 1 of 2: its file must not be counted, since
    // the truss has no design.
    WriteHostFile(DrivePath("d/Jobs/Barn/Pdf/T2.pdf"), "%PDF");
    WriteHostFile(DrivePath("d/Jobs/Barn/Pdf/T3.pdf"), "%PDF");
    std::filesystem::create_directories(DrivePath("d/Jobs/Barn/Empty"));
    CKvTestDriver::AnswerDialog(993, [](CKvDialogScript& s) {
        s.Click(2053);
        EXPECT_EQ(s.GetText(3081), CString("d:\\jobs\\barn\\pdf"));
        EXPECT_EQ(s.GetText(2103), CString("Attach truss PDF files (1 of 2)"));
        s.Click(2103);
        // Queued from within the running script, just before the click on 1050 that opens this
        // folder dialog.
        CKvTestDriver::AnswerDialog(32513, [](CKvDialogScript& f) {
            f.SetText(1152, "D:\\Jobs\\Barn\\Empty");
            f.Ok();
        });
        s.Click(1050);
        EXPECT_EQ(s.GetText(3081), CString("d:\\jobs\\barn\\empty"));
        // The number of designs stays 2 and the files are counted anew in the empty folder.
        EXPECT_EQ(s.GetText(2103), CString("Attach truss PDF files (0 of 2)"));
        s.Ok();
    });
    CRSendMailDlg dlg;
    dlg.m_strPdfFolder = "D:\\Jobs\\Barn\\Pdf";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strPdfFolder, CString("d:\\jobs\\barn\\empty"));
    EXPECT_EQ(dlg.m_bAttachPdf, 1);
}

} // namespace
