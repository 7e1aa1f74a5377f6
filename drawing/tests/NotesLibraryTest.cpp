// The note library files: line breaks and variables in their stored form,
// free slots reused before the file grows, user notes found before system
// notes, and over-long texts cut on reading.
#include "runtime/tests/DriverTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "drawing/RNotes.h"
#include "drawing/RNotesDlg.h"
#include "drawing/RNotesLibrary.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "runtime/Profile.h"

namespace kv_noteslibrarytest
{
class NotesLibraryTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        m_doc->pGetProjectData()->m_print.strLanguage = "eng";
        vSetForcedDoc(m_doc.get());
        // The system folder of the settings, which a fresh test drive lacks.
        const CString strFile = m_doc->strGetNotes2File();
        std::filesystem::create_directories(KvToHostPath(strFile.Left(strFile.ReverseFind('\\'))));
        DeleteFile(m_doc->strGetNotes2File());
        DeleteFile(m_doc->strGetNotesFile());
    }
    void TearDown() override
    {
        DeleteFile(m_doc->strGetNotes2File());
        DeleteFile(m_doc->strGetNotesFile());
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    CString strUser(const char* pszSection, const char* pszKey)
    {
        return strGetProfileString(pszSection, pszKey, "<none>", m_doc->strGetNotes2File());
    }
    std::unique_ptr<CKapDoc> m_doc;
};

TEST_F(NotesLibraryTest, ANoteIsStoredOnOneLineWithItsVariablesAsCodes)
{
    EXPECT_NE(m_doc->strGetNotes2File().Find("notes2eng.int"), -1) << std::string(m_doc->strGetNotes2File());
    EXPECT_NE(m_doc->strGetNotesFile().Find("notes_eng.int"), -1);
    CRNotes note{"Loads", "Roof <Date>\r\nSecond line"};
    vConvertNoteCodes(note.m_strText, NOTE_CODES_TO_STORE);
    EXPECT_EQ(note.m_strText, "Roof <10>\r\nSecond line");
    int nSlot = -1;
    EXPECT_TRUE(bWriteNote(nSlot, note));
    EXPECT_EQ(nSlot, 1);
    EXPECT_EQ(strUser("General", "NumberOfNotes"), "1");
    EXPECT_EQ(strUser("General", "Title_1"), "Loads");
    EXPECT_EQ(strUser("Text_1", "Text"), "Roof <10>||Second line");

    CRNotes back;
    ASSERT_TRUE(bReadNote(1, back, m_doc->strGetNotes2File()));
    EXPECT_EQ(back.m_strText, "Roof <10>\r\nSecond line");
    vConvertNoteCodes(back.m_strText, NOTE_CODES_TO_DISPLAY);
    EXPECT_EQ(back.m_strText, "Roof <Date>\r\nSecond line");
    CRNotes untouched{"keep", "me"};
    EXPECT_FALSE(bReadNote(2, untouched, m_doc->strGetNotes2File()));
    EXPECT_EQ(untouched.m_strTitle, "keep");
}

TEST_F(NotesLibraryTest, AFreeSlotIsReusedBeforeTheFileGrows)
{
    const CString strFile = m_doc->strGetNotes2File();
    WritePrivateProfileString("General", "NumberOfNotes", "3", strFile);
    WritePrivateProfileString("General", "Title_1", "One", strFile);
    WritePrivateProfileString("General", "Title_3", "Three", strFile);
    int nSlot = -1;
    bWriteNote(nSlot, CRNotes{"Two", "text"});
    EXPECT_EQ(nSlot, 2);
    EXPECT_EQ(strUser("General", "NumberOfNotes"), "3");
    nSlot = -1;
    bWriteNote(nSlot, CRNotes{"Four", "text"});
    EXPECT_EQ(nSlot, 4);
    EXPECT_EQ(strUser("General", "NumberOfNotes"), "4");
    // A given slot is written as it is.
    nSlot = 1;
    bWriteNote(nSlot, CRNotes{"First", "new"});
    EXPECT_EQ(strUser("General", "Title_1"), "First");
}

TEST_F(NotesLibraryTest, UserNotesAreFoundBeforeSystemNotesAndLongTextsAreCut)
{
    const CString strSystem = m_doc->strGetNotesFile();
    WritePrivateProfileString("General", "NumberOfNotes", "1", strSystem);
    WritePrivateProfileString("General", "Title_1", "Bracing", strSystem);
    WritePrivateProfileString("Text_1", "Text", "system text", strSystem);
    CRNotes found;
    ASSERT_TRUE(bFindNote("BRACING", found));
    EXPECT_EQ(found.m_strText, "system text");
    int nSlot = -1;
    bWriteNote(nSlot, CRNotes{"bracing", "user text"});
    ASSERT_TRUE(bFindNote("Bracing", found));
    EXPECT_EQ(found.m_strText, "user text");
    EXPECT_FALSE(bFindNote("Missing", found));

    nSlot = -1;
    bWriteNote(nSlot, CRNotes{"Long", CString(std::string(5000, 'x').c_str())});
    CRNotes back;
    ASSERT_TRUE(bReadNote(nSlot, back, m_doc->strGetNotes2File()));
    EXPECT_EQ(back.m_strText.GetLength(), 4095);
    vSetForcedDoc(nullptr);
    EXPECT_FALSE(bFindNote("Bracing", found)) << "no active project";
    vSetForcedDoc(m_doc.get());
}
TEST_F(NotesLibraryTest, TheEditorAsksBeforeReplacingNotesAndStoresVariablesAsCodes)
{
    int nSlot = -1;
    bWriteNote(nSlot, CRNotes{"Loads", "user"});
    // A user note keeps its title: its own slot is not asked about.
    CRNotes own{"Loads", "Roof <10>"};
    CKvTestDriver::AnswerDialog(CREditNotesDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CREditNotesDlg::IDC_TEXT), "Roof <Date>");
        s.SetText(CREditNotesDlg::IDC_TEXT, "Snow <Snow>");
        s.Ok();
    });
    CREditNotesDlg dlgOwn(own, false, 1, false);
    EXPECT_EQ(dlgOwn.DoModal(), IDOK);
    EXPECT_EQ(own.m_strText, "Snow <220>");
    EXPECT_FALSE(dlgOwn.m_bOverwrite);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    // A system note of a title the user file holds: save as user note, then overwrite.
    CRNotes system{"LOADS", "system"};
    CKvTestDriver::AnswerMessageBox(CREditNotesDlg::IDS_SYSTEM_NOTE, IDYES);
    CKvTestDriver::AnswerMessageBox(CREditNotesDlg::IDS_NOTE_EXISTS, IDYES);
    CKvTestDriver::AnswerDialog(CREditNotesDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    CREditNotesDlg dlgSystem(system, true, 5, false);
    EXPECT_EQ(dlgSystem.m_nSlot, -1) << "a system note has no user slot";
    EXPECT_EQ(dlgSystem.DoModal(), IDOK);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(dlgSystem.m_nSlot, 1);
    EXPECT_TRUE(dlgSystem.m_bOverwrite);

    // No to the system-note question closes as cancelled.
    CKvTestDriver::AnswerMessageBox(CREditNotesDlg::IDS_SYSTEM_NOTE, IDNO);
    CKvTestDriver::AnswerDialog(CREditNotesDlg::IDD, [](CKvDialogScript& s) { s.Ok(); });
    CRNotes other{"Other", "x"};
    CREditNotesDlg dlgNo(other, true, -1, false);
    EXPECT_EQ(dlgNo.DoModal(), IDCANCEL);
}

TEST_F(NotesLibraryTest, TheOptionsStoreTheTextHeightInTenthsCutDown)
{
    CRCommon* pCommon = m_doc->pGetCommon();
    pCommon->vSetInt(215, 25);
    pCommon->vSetInt(216, 85);
    pCommon->vSetInt(204, 1);
    pCommon->vSetInt(217, 1);
    CKvTestDriver::AnswerDialog(CRNotesOptionsDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRNotesOptionsDlg::IDC_TEXT_HEIGHT), "2.5");
        EXPECT_EQ(s.GetText(CRNotesOptionsDlg::IDC_COLUMN_WIDTH), "85");
        EXPECT_EQ(s.GetCheck(CRNotesOptionsDlg::IDC_NUMBERING), UINT(BST_CHECKED));
        s.SetText(CRNotesOptionsDlg::IDC_TEXT_HEIGHT, "2.55");
        s.SetText(CRNotesOptionsDlg::IDC_COLUMN_WIDTH, "-90");
        s.Click(CRNotesOptionsDlg::IDC_SHOW_HEADER);
        s.Ok();
    });
    CRNotesOptionsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(pCommon->nGetInt(215), 25);
    EXPECT_EQ(pCommon->nGetInt(216), -90);
    EXPECT_EQ(pCommon->nGetInt(217), 0);
    EXPECT_EQ(pCommon->nGetInt(204), 1);
}
TEST_F(NotesLibraryTest, AVariablePutInKeepsTheLinesScrolledAwayOutOfSight)
{
    CString strLong;
    for (int i = 0; i < 80; ++i)
        strLong.AppendFormat("line %d\r\n", i);
    CRNotes note{"Long", strLong};
    LRESULT nShownFirst = -1, nCaretLine = -1;
    CString strText;
    CKvTestDriver::AnswerDialog(CREditNotesDlg::IDD, [&](CKvDialogScript& s) {
        auto* pDlg = dynamic_cast<CREditNotesDlg*>(s.GetDialog());
        ASSERT_NE(pDlg, nullptr);
        CWnd* pEdit = pDlg->GetDlgItem(CREditNotesDlg::IDC_TEXT);
        pEdit->SendMessage(EM_SETSEL, 0, 0);
        pEdit->SendMessage(EM_LINESCROLL, 0, 20);
        ASSERT_EQ(pEdit->SendMessage(EM_GETFIRSTVISIBLELINE), 20) << "the box shows fewer than 60 lines";
        pDlg->vInsertText("<Date>");
        nShownFirst = pEdit->SendMessage(EM_GETFIRSTVISIBLELINE);
        int nStart = 0, nEnd = 0;
        static_cast<CEdit*>(pEdit)->GetSel(nStart, nEnd);
        nCaretLine = nStart;
        strText = s.GetText(CREditNotesDlg::IDC_TEXT);
        s.Cancel();
    });
    CREditNotesDlg dlg(note, false, -1, false);
    dlg.DoModal();
    EXPECT_EQ(nShownFirst, 20) << "the caret line at the top, then the 20 lines scrolled away before";
    EXPECT_EQ(nCaretLine, 6) << "after what was put in";
    EXPECT_EQ(strText.Left(12), "<Date>line 0");
}

} // namespace kv_noteslibrarytest
