// The text archive "text.dat": storing under an ID, writing over one the
// user confirms, deleting with renumbering, and finding an ID while typing.
#include "runtime/tests/DriverTestSupport.h"

#include "drawing/RTextArchiveDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"

#include <filesystem>
#include <string>

namespace kv_rtextarchivetest
{
// Gives each test a System directory of its own on the test drive. The tests work the dialog
// through scripts and then read the archive file directly, so they check what was written and not
// what the dialog remembers.
class TextArchiveTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        std::filesystem::create_directories(DrivePath("c/sys"));
        WriteHostFile(AppIni(), "[Directories]\r\nSystem=C:\\sys\\\r\n");
    }
    // Reads one value straight from the archive file. A missing key gives the empty string, which
    // is how the tests recognise a number no longer in use. The buffer takes 2000 characters and
    // the terminator; a longer value would be cut.
    static CString strValue(LPCTSTR lpszSection, LPCTSTR lpszKey)
    {
        char sz[2001] = {};
        GetPrivateProfileString(lpszSection, lpszKey, "", sz, sizeof(sz), strTextArchivePath());
        return CString(sz);
    }
    // Saves one text under an ID through the dialog in its saving mode. With nAnswer left at -1 no
    // message box is expected; IDYES or IDNO is the reply to the question about an ID that exists
    // already.
    static void vStore(const char* pszId, const char* pszText, int nAnswer = -1)
    {
        CRTextArchiveDlg dlg(0);
        dlg.m_strText = pszText;
        // The script has to be registered before DoModal, which returns only after the script has
        // closed the dialog.
        CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("Textarchive - save as"));
            EXPECT_FALSE(s.IsVisible(CRTextArchiveDlg::IDC_DELETE));
            EXPECT_FALSE(s.IsEnabled(IDOK)) << "no ID yet";
            s.SetText(CRTextArchiveDlg::IDC_ID, pszId);
            // The reply must be waiting before OK is pressed, because the question comes up while
            // Ok() is still running.
            if (nAnswer >= 0)
                CKvTestDriver::AnswerMessageBox("A text with this ID exists already.", nAnswer);
            s.Ok();
            // After a No the dialog stays open for another ID, so the script has to close it
            // itself.
            if (nAnswer == IDNO)
                s.Cancel();
        });
        dlg.DoModal();
    }
};

TEST_F(TextArchiveTest, TextsAreStoredUnderTheNextNumberAndOverwrittenOnlyWhenConfirmed)
{
    vStore("Note", "A\r\nB");
    vStore("Other", "C");
    EXPECT_EQ(strValue("Header", "TextID1"), CString("Note"));
    EXPECT_EQ(strValue("Header", "TextID2"), CString("Other"));
    EXPECT_EQ(strValue("Note", "Text"), CString("A||B")) << "line breaks cannot stand in a value";

    // "note" meets the stored "Note": IDs are compared without regard to case, so the question
    // comes up. After No the old text is still there; after Yes the entry keeps number 1 and takes
    // the new spelling.
    vStore("note", "D", IDNO);
    EXPECT_EQ(strValue("Note", "Text"), CString("A||B"));
    vStore("note", "E", IDYES);
    EXPECT_EQ(strValue("Header", "TextID1"), CString("note")) << "the number of Note is used again";
    // Only two IDs are in use after four calls, so overwriting has not taken a third number.
    EXPECT_EQ(strValue("Header", "TextID3"), CString(""));
    EXPECT_EQ(strValue("note", "Text"), CString("E"));
}

TEST_F(TextArchiveTest, OpeningFindsAnIdByItsBeginningAndDeletingRenumbers)
{
    vStore("First", "1");
    vStore("Notes", "two\r\nlines");
    vStore("Last", "3");

    CRTextArchiveDlg open(1);
    CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Textarchive - open"));
        // The list holds First, Notes, Last at 0, 1, 2. Typing "no" selects Notes at 1 by its
        // beginning, in any case, and its text appears with the stored "||" turned back into a
        // line break.
        s.SetText(CRTextArchiveDlg::IDC_ID, "no");
        EXPECT_EQ(s.GetSelection(CRTextArchiveDlg::IDC_LIST), 1);
        EXPECT_EQ(s.GetText(CRTextArchiveDlg::IDC_TEXT), CString("two\r\nlines"));
        s.Ok();
    });
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.m_strText, CString("two\r\nlines"));

    CRTextArchiveDlg remove(1);
    CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [&](CKvDialogScript& s) {
        // Deleting index 1 of three moves Last from 2 to 1, and the selection stays on index 1, so
        // the ID field now shows Last. In the file its number goes from TextID3 to TextID2, and
        // TextID3 disappears.
        s.Select(CRTextArchiveDlg::IDC_LIST, 1);
        CKvTestDriver::AnswerMessageBox("Delete text from archive?", IDOK);
        s.Click(CRTextArchiveDlg::IDC_DELETE);
        EXPECT_EQ(s.GetCount(CRTextArchiveDlg::IDC_LIST), 2);
        EXPECT_EQ(s.GetText(CRTextArchiveDlg::IDC_ID), CString("Last")) << "the next entry takes its place";
        // Leaving with Cancel does not bring the text back: the checks below find the archive
        // already renumbered.
        s.Cancel();
    });
    remove.DoModal();
    EXPECT_EQ(strValue("Header", "TextID2"), CString("Last"));
    EXPECT_EQ(strValue("Header", "TextID3"), CString(""));
    EXPECT_EQ(strValue("Notes", "Text"), CString("two||lines")) << "the section of a deleted text stays";
}
// The counterpart to deleting in the middle: with index 1 of two entries gone, only index 0 is
// left. The selection does not fall back to it, and both fields are emptied so that they no longer
// show the deleted text.
TEST_F(TextArchiveTest, DeletingTheLastEntryLeavesNoEntrySelected)
{
    vStore("First", "1");
    vStore("Last", "2");
    CRTextArchiveDlg remove(1);
    CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [&](CKvDialogScript& s) {
        s.Select(CRTextArchiveDlg::IDC_LIST, 1);
        CKvTestDriver::AnswerMessageBox("Delete text from archive?", IDOK);
        s.Click(CRTextArchiveDlg::IDC_DELETE);
        EXPECT_EQ(s.GetCount(CRTextArchiveDlg::IDC_LIST), 1);
        EXPECT_EQ(s.GetSelection(CRTextArchiveDlg::IDC_LIST), -1) << "no entry has the deleted one's index";
        EXPECT_EQ(s.GetText(CRTextArchiveDlg::IDC_ID), CString(""));
        EXPECT_EQ(s.GetText(CRTextArchiveDlg::IDC_TEXT), CString(""));
        s.Cancel();
    });
    remove.DoModal();
    EXPECT_EQ(strValue("Header", "TextID1"), CString("First"));
    EXPECT_EQ(strValue("Header", "TextID2"), CString(""));
}
} // namespace kv_rtextarchivetest
