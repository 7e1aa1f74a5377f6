// The project open dialog finds the project of a folder: entering a folder
// selects and previews its project, selecting a folder previews it and puts
// it into the file-name box.
#include <gtest/gtest.h>

#include "designlink/RPreviewFileDialog.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Stands in for the preview pane and logs what the dialog asks of it, as a prefix and the path, so
// a test can compare one string. Drawing is left out of the log, as a repaint would otherwise hide
// the last file shown.
class RecordingPreview : public CAbstractPreview
{
public:
    std::vector<std::string> m_calls;
    void vClear() override { m_calls.push_back("clear"); }
    void vSetFile(const CString& strPath) override { m_calls.push_back("file:" + std::string(strPath)); }
    void vSetFolder(const CString& strPath) override { m_calls.push_back("folder:" + std::string(strPath)); }
    void vDraw(CDC*, int, int, int, int, int) override {}
    uint16_t nGetDesignCode() override { return 0; }
};

// An empty log gives a text that no logged call can equal, so the comparison fails cleanly where
// back() on an empty vector would be undefined.
std::string LastCall(const std::vector<std::string>& v) { return v.empty() ? std::string("<none>") : v.back(); }

// Builds three folders below C:\job, one for each way of finding a project: Job12 has two
// projects, one named after the folder; OnlyA has a single project with another name; Empty has
// none. Each test scripts the dialog through CKvDialogScript and reads the log of m_preview.
class PreviewFileDialogTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        for (const char* psz : {"c/job/Job12/Job12.kqp", "c/job/Job12/Other.kqp", "c/job/OnlyA/A.kqp"})
        {
            std::filesystem::create_directories(DrivePath(psz).parent_path());
            WriteHostFile(DrivePath(psz), "x");
        }
        std::filesystem::create_directories(DrivePath("c/job/Empty"));
    }
    void TearDown() override
    {
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        RuntimeDrivesTest::TearDown();
    }
    // The dialog's timer runs while the script waits.
    static void WaitFor(CKvDialogScript& s, const std::function<bool()>& fnDone)
    {
        // Up to 100 rounds with a pause of at least 10 ms, so a condition that is never met costs
        // a second or more. Running out of rounds is not reported here; the caller's own checks
        // have to notice it.
        for (int i = 0; i < 100 && !fnDone(); ++i)
        {
            s.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        s.Pump();
    }
    static CListCtrl* pList(CKvDialogScript& s) { return static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1121)); }
    // Text of the first selected row, or an empty string when no row is selected.
    static CString strSelected(CKvDialogScript& s)
    {
        CListCtrl* pItems = pList(s);
        for (int i = 0; i < pItems->GetItemCount(); ++i)
            if (pItems->GetItemState(i, LVIS_SELECTED) != 0)
                return pItems->GetItemText(i, 0);
        return CString();
    }
    // Selects a row as a plain click would, leaving it the only one selected. A missing entry
    // fails the test but only leaves this helper, so the script behind it runs on.
    static void ClickEntry(CKvDialogScript& s, const char* pszText)
    {
        CListCtrl* pItems = pList(s);
        int nFound = -1;
        for (int i = 0; i < pItems->GetItemCount(); ++i)
            if (pItems->GetItemText(i, 0) == pszText)
                nFound = i;
        ASSERT_GE(nFound, 0) << pszText;
        // The other rows are cleared first, so that the entry is already the sole selection when
        // the list reports it as selected.
        for (int i = 0; i < pItems->GetItemCount(); ++i)
            if (i != nFound)
                pItems->SetItemState(i, 0, LVIS_SELECTED);
        pItems->SetItemState(nFound, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    RecordingPreview m_preview;
};
} // namespace

TEST_F(PreviewFileDialogTest, EnteringAFolderSelectsAndPreviewsItsProject)
{
    // Job12 must give Job12.kqp although Other.kqp lies beside it, and OnlyA must give A.kqp
    // because it is the only project there.
    struct Case
    {
        const char* pszFolder;
        const char* pszSelected;
        const char* pszPreview;
    } cases[] = {
        {"Job12", "Job12", "file:C:\\job\\Job12\\Job12.kqp"},
        {"OnlyA", "A", "file:C:\\job\\OnlyA\\A.kqp"},
    };
    for (const Case& c : cases)
    {
        CRPreviewFileDialog dlg(TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
        // The dialog gets a bare pointer; the preview belongs to the fixture and so outlives each
        // dialog.
        dlg.m_pPreview = &m_preview;
        dlg.m_ofn.lpstrInitialDir = "C:\\job";
        CString strSelection;
        std::string strPreview;
        // The script has to be registered before DoModal, which does not return until the script
        // ends the dialog. What the checks need is copied into locals while the list still exists.
        CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
            s.SetText(1152, c.pszFolder);
            // Emptied just before the folder is entered, so the wait below cannot be met by a call
            // logged earlier.
            m_preview.m_calls.clear();
            s.Ok();
            WaitFor(s, [&] { return LastCall(m_preview.m_calls) == c.pszPreview; });
            strSelection = strSelected(s);
            strPreview = LastCall(m_preview.m_calls);
            s.Cancel();
        });
        dlg.DoModal();
        EXPECT_EQ(strPreview, c.pszPreview) << c.pszFolder;
        // Only the start of the row is compared, so the check holds whether or not the list shows
        // the extension: for OnlyA it is the one letter A.
        EXPECT_EQ(strSelection.Left(int(strlen(c.pszSelected))), CString(c.pszSelected)) << c.pszFolder;
    }
}

TEST_F(PreviewFileDialogTest, SelectingAFolderPreviewsItsProjectAndNamesItWhenItIsNamedAfterTheFolder)
{
    CRPreviewFileDialog dlg(TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
    dlg.m_pPreview = &m_preview;
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    std::string strJob, strOnlyA, strEmpty;
    CString strNameJob, strNameOnlyA;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        // The condition is never true, so this waits out all rounds and gives the dialog time to
        // list the folder before a row is clicked.
        WaitFor(s, [] { return false; });
        ClickEntry(s, "Job12");
        strJob = LastCall(m_preview.m_calls);
        strNameJob = s.GetText(1152);
        // Without this the name left by Job12 would still be in the box, and the check for OnlyA
        // could not tell an untouched box from a filled one.
        s.SetText(1152, "");
        ClickEntry(s, "OnlyA");
        strOnlyA = LastCall(m_preview.m_calls);
        strNameOnlyA = s.GetText(1152);
        ClickEntry(s, "Empty");
        strEmpty = LastCall(m_preview.m_calls);
        s.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(strJob, "file:C:\\job\\Job12\\Job12.kqp");
    // The name is given relative to the listed folder, so it holds the subfolder as well as the
    // file.
    EXPECT_EQ(strNameJob, CString("Job12\\Job12.kqp"));
    EXPECT_EQ(strOnlyA, "file:C:\\job\\OnlyA\\A.kqp");
    EXPECT_EQ(strNameOnlyA, CString("")) << "the file-name box keeps what it had";
    // A folder without a project reaches the preview as vSetFile with an empty path, not as vClear
    // or vSetFolder.
    EXPECT_EQ(strEmpty, "file:");
}

TEST_F(PreviewFileDialogTest, TheProjectTypeIsTheOneTheDialogOpens)
{
    // Both files carry the folder's name and differ only in extension, so the name alone cannot
    // decide between them.
    std::filesystem::create_directories(DrivePath("c/job/Pack"));
    WriteHostFile(DrivePath("c/job/Pack/Pack.kqv"), "x");
    WriteHostFile(DrivePath("c/job/Pack/Pack.kqp"), "x");
    CRPreviewFileDialog dlg(TRUE, "kqv", nullptr, OFN_HIDEREADONLY, "Packages (*.kqv)|*.kqv||");
    dlg.m_pPreview = &m_preview;
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    std::string strPack;
    CString strName;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        WaitFor(s, [] { return false; });
        ClickEntry(s, "Pack");
        strPack = LastCall(m_preview.m_calls);
        strName = s.GetText(1152);
        s.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(strPack, "file:C:\\job\\Pack\\Pack.kqv");
    EXPECT_EQ(strName, CString("Pack\\Pack.kqv"));
}

TEST_F(PreviewFileDialogTest, ANameTypedRightAfterEnteringAFolderIsKept)
{
    CRPreviewFileDialog dlg(TRUE, "kqp", nullptr, OFN_HIDEREADONLY, "Projects (*.kqp)|*.kqp||");
    dlg.m_pPreview = &m_preview;
    dlg.m_ofn.lpstrInitialDir = "C:\\job";
    CString strName, strSelection;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        s.SetText(1152, "Job12");
        // Ok enters Job12, but the choice of its project comes later, from the timer. The next
        // SetText falls into that gap, before any messages are pumped.
        s.Ok();
        // The user goes on typing before the folder's project is chosen.
        s.SetText(1152, "Other.kqp");
        // Waits out all rounds so that a late choice by the timer would have had time to overwrite
        // the typed name or select a row.
        WaitFor(s, [] { return false; });
        strName = s.GetText(1152);
        strSelection = strSelected(s);
        // Then picks a file: it is previewed, not taken for the listing's own.
        m_preview.m_calls.clear();
        ClickEntry(s, "Other.kqp");
        s.Pump();
        s.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(strName, CString("Other.kqp"));
    // The typed name also calls off the selection of Job12.kqp, which entering the folder would
    // otherwise bring.
    EXPECT_EQ(strSelection, CString(""));
    // The path lies in Job12, which shows that the folder was entered even though its name had
    // been replaced in the box.
    EXPECT_EQ(LastCall(m_preview.m_calls), "file:C:\\job\\Job12\\Other.kqp");
}
