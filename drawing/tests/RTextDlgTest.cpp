// The text dialog: what a selection of texts shows where they agree, what OK
// writes (and what empty fields leave alone), the toolbar's styles and
// alignments, the two height fields, the archive buttons and the layout.
#include "runtime/tests/DriverTestSupport.h"

#include "core/RSelAr.h"
#include "app/KapDoc.h"
#include "drawing/RRichTables.h"
#include "drawing/RTextArchiveDlg.h"
#include "drawing/RTextDlg.h"
#include "trussprops/RQuoRecords.h"
#include "platform/afx/ui/AfxMenu.h"
#include "drawing/RTextArchiveDlg.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <filesystem>
#include <functional>
#include <string>

namespace kv_rtextdlgtest
{
// Holds two texts that differ in their wording and otherwise start with the same defaults. The
// dialog works on pointers to them, so what OK writes is seen here at once and is the starting
// point of the next run within the same test.
class TextDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        std::filesystem::create_directories(DrivePath("c/sys"));
        WriteHostFile(AppIni(), "[Directories]\r\nSystem=C:\\sys\\\r\n");
        m_a.strText = "Ridge";
        m_b.strText = "Eaves";
    }
    // The cast is not checked: use it only with the script of a text dialog, not with that of an
    // archive dialog opened from it.
    static CRTextDlg& Dlg(CKvDialogScript& s) { return *static_cast<CRTextDlg*>(s.GetDialog()); }
    // The toolbar presses buttons by position, so the command is first turned into its index; the
    // tests then do not depend on the order of the buttons.
    static void vPress(CKvDialogScript& s, UINT nButton)
    {
        CToolBar& bar = Dlg(s).m_wndToolBar;
        bar.PressButton(bar.CommandToIndex(nButton));
    }
    // Runs the dialog on both texts with the script; the result of DoModal.
    int nRun(std::function<void(CKvDialogScript&)> fnScript, double dScale = 1.0)
    {
        CRTextDlg dlg;
        // The order counts: where the two texts agree only within the tolerance, the value of the
        // first is the one used.
        dlg.m_aTexts.Add(&m_a);
        dlg.m_aTexts.Add(&m_b);
        dlg.m_dScale = dScale;
        // Registered before DoModal, which runs the script and returns once it has closed the
        // dialog with OK or Cancel.
        CKvTestDriver::AnswerDialog(CRTextDlg::IDD, std::move(fnScript));
        return dlg.DoModal();
    }
    CRText m_a;
    CRText m_b;
};

TEST_F(TextDlgTest, TextsAgreeOnAPropertyByItsCode)
{
    // Each case changes one property of one text and asks for agreement on one code. Heights have
    // a tolerance: 3.005 still agrees with the default 3, while 3.5 does not. An angle off by
    // 0.0001 already differs. The last case changes the height but asks for the font, so a code
    // must look at its own property alone.
    struct Case
    {
        int nCode;
        std::function<void(CRText&)> fnChange;
        bool bSame;
    } const aCases[] = {
        {CRText::SAME_HEIGHT, [](CRText& t) { t.dHeight = 3.005; }, true},
        {CRText::SAME_HEIGHT, [](CRText& t) { t.dHeight = 3.5; }, false},
        {CRText::SAME_TEXT, [](CRText& t) { t.strText = "x"; }, false},
        {CRText::SAME_ANGLE, [](CRText& t) { t.dAngle = 0.0001; }, false},
        {CRText::SAME_WEIGHT, [](CRText& t) { t.nWeight = 2; }, false},
        {CRText::SAME_UNDERLINE, [](CRText& t) { t.bUnderline = 1; }, false},
        {CRText::SAME_HORZ_ALIGN, [](CRText& t) { t.nHorzAlign = CRText::ALIGN_RIGHT; }, false},
        {CRText::SAME_ITALIC, [](CRText& t) { t.bItalic = 1; }, false},
        {CRText::SAME_FONT, [](CRText& t) { t.strFont = "Times"; }, false},
        {CRText::SAME_VERT_ALIGN, [](CRText& t) { t.nVertAlign = CRText::VALIGN_BOTTOM; }, false},
        {CRText::SAME_PAPER_HEIGHT, [](CRText& t) { t.bPaperHeight = 0; }, false},
        {CRText::SAME_FONT, [](CRText& t) { t.dHeight = 9; }, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nCode);
        // Only d is changed, and it is added last: the comparison has to go through to the end of
        // the list, as a and b agree on everything.
        CRText a, b, d;
        c.fnChange(d);
        CRTextPtrAr aTexts;
        aTexts.Add(&a);
        EXPECT_TRUE(CRText::bSameValue(c.nCode, aTexts)) << "one text always agrees";
        aTexts.Add(&b);
        aTexts.Add(&d);
        EXPECT_EQ(CRText::bSameValue(c.nCode, aTexts), c.bSame);
    }
}

TEST_F(TextDlgTest, CommonValuesShowAndEmptyFieldsKeepEachTextsOwn)
{
    // The heights lie 0.004 apart and count as equal. The field shows 3.13, the first text's 3.126
    // rounded to two decimals.
    m_a.dHeight = 3.126;
    m_b.dHeight = 3.13;
    m_a.dAngle = m_b.dAngle = 45.0;
    EXPECT_EQ(nRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Enter text"));
        EXPECT_EQ(s.GetCheck(CRTextDlg::IDC_PAPER), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_PAPER_HEIGHT), CString("3.13"));
        // Only the height field of the chosen kind can be edited; both texts start with a paper
        // height, so the other one is locked.
        EXPECT_FALSE(s.IsEnabled(CRTextDlg::IDC_SCALE_HEIGHT));
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_ANGLE), CString("45"));
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("")) << "the texts differ";
        s.Ok();
    }), IDOK);
    // OK writes 3.126 to both and not the 3.13 on display, so opening the dialog and confirming it
    // does not round a height.
    EXPECT_DOUBLE_EQ(m_b.dHeight, 3.126) << "the full value behind the rounded display";
    EXPECT_EQ(m_b.strText, CString("Eaves"));

    // Now neither the height nor its kind is common. Both fields are empty and neither button is
    // checked, and OK must take that as "no change" and not as zero. Only the angle typed in
    // reaches both texts.
    m_b.dHeight = 3.5;
    m_b.bPaperHeight = 0;
    EXPECT_EQ(nRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_PAPER_HEIGHT), CString(""));
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_SCALE_HEIGHT), CString(""));
        EXPECT_EQ(s.GetCheck(CRTextDlg::IDC_PAPER), UINT(BST_UNCHECKED));
        EXPECT_EQ(s.GetCheck(CRTextDlg::IDC_SCALE), UINT(BST_UNCHECKED));
        s.SetText(CRTextDlg::IDC_ANGLE, "90");
        s.Ok();
    }), IDOK);
    EXPECT_DOUBLE_EQ(m_a.dHeight, 3.126);
    EXPECT_DOUBLE_EQ(m_b.dHeight, 3.5);
    EXPECT_EQ(m_b.bPaperHeight, 0);
    EXPECT_EQ(m_a.strText, CString("Ridge"));
    EXPECT_EQ(m_b.strText, CString("Eaves"));
    EXPECT_DOUBLE_EQ(m_a.dAngle, 90.0);
    EXPECT_DOUBLE_EQ(m_b.dAngle, 90.0);

    nRun([](CKvDialogScript& s) {
        // Choosing the kind of height settles it for both texts, although they disagreed before,
        // and swaps which of the two fields is open for input.
        s.Click(CRTextDlg::IDC_SCALE);
        EXPECT_TRUE(s.IsEnabled(CRTextDlg::IDC_SCALE_HEIGHT));
        EXPECT_FALSE(s.IsEnabled(CRTextDlg::IDC_PAPER_HEIGHT));
        s.SetText(CRTextDlg::IDC_SCALE_HEIGHT, "250");
        // The text field was empty because the texts differ; once something is typed there, it
        // replaces the text of both.
        s.SetText(CRTextDlg::IDC_TEXT, "Hip");
        s.Ok();
    });
    for (const CRText* p : {&m_a, &m_b})
    {
        EXPECT_DOUBLE_EQ(p->dHeight, 250.0);
        EXPECT_EQ(p->bPaperHeight, 0);
        EXPECT_EQ(p->strText, CString("Hip"));
    }
}

TEST_F(TextDlgTest, HeightFieldsFollowEachOtherByTheScaleFactor)
{
    nRun([](CKvDialogScript& s) {
        // With a scale factor of 2, a paper height of 5 gives 5 * 2 = 10.00 in the other field,
        // and back again 3 / 2 = 1.50. The field being typed in leads and the other follows,
        // whichever of the two it is.
        s.SetText(CRTextDlg::IDC_PAPER_HEIGHT, "5");
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_SCALE_HEIGHT), CString("10.00"));
        s.SetText(CRTextDlg::IDC_SCALE_HEIGHT, "3");
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_PAPER_HEIGHT), CString("1.50"));
        s.Cancel();
    }, 2.0);
}

TEST_F(TextDlgTest, ToolbarShowsCommonStylesAndOkWritesOnlyWhatWasChanged)
{
    m_a.nWeight = m_b.nWeight = 2;
    // Only the first text is underlined, so the button shows unpressed. As it is never pressed in
    // the first run, OK must leave 1 and 0 as they are, and not write the "off" it displays.
    m_a.bUnderline = 1;
    m_a.nHorzAlign = m_b.nHorzAlign = CRText::ALIGN_RIGHT;
    m_a.nVertAlign = m_b.nVertAlign = CRText::VALIGN_BASELINE;
    nRun([](CKvDialogScript& s) {
        CRTextDlg& dlg = Dlg(s);
        EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::ID_BOLD)) << "a weight of 2 counts as bold";
        EXPECT_FALSE(dlg.bIsPressed(CRTextDlg::ID_UNDERLINE)) << "the texts differ";
        EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::ID_ALIGN_RIGHT));
        EXPECT_FALSE(dlg.bIsPressed(CRTextDlg::ID_ALIGN_LEFT));
        EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::ID_ALIGN_BASELINE));
        vPress(s, CRTextDlg::ID_ITALIC);
        EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::ID_ITALIC));
        // The horizontal alignments exclude one another, as do the vertical ones: pressing one
        // releases the other of its group, while the styles switch independently.
        vPress(s, CRTextDlg::ID_ALIGN_CENTRE);
        EXPECT_TRUE(dlg.bIsPressed(CRTextDlg::ID_ALIGN_CENTRE));
        EXPECT_FALSE(dlg.bIsPressed(CRTextDlg::ID_ALIGN_RIGHT));
        vPress(s, CRTextDlg::ID_ALIGN_BOTTOM);
        EXPECT_FALSE(dlg.bIsPressed(CRTextDlg::ID_ALIGN_BASELINE));
        s.Ok();
    });
    for (const CRText* p : {&m_a, &m_b})
    {
        // Writing back the pressed state of the bold button would have turned the 2 into 1; the
        // weight survives because its button was not used.
        EXPECT_EQ(p->nWeight, 2) << "the weight was not touched";
        EXPECT_EQ(p->bItalic, 1);
        EXPECT_EQ(p->nHorzAlign, CRText::ALIGN_CENTRE);
        EXPECT_EQ(p->nVertAlign, CRText::VALIGN_BOTTOM);
    }
    EXPECT_EQ(m_a.bUnderline, 1);
    EXPECT_EQ(m_b.bUnderline, 0);

    // Continues with the results of the first run. Bold is on for both and goes off. Underline is
    // shown as off because the texts differ, so one press switches it on for both. The vertical
    // alignment is left alone and stays at the bottom.
    nRun([](CKvDialogScript& s) {
        vPress(s, CRTextDlg::ID_BOLD);
        vPress(s, CRTextDlg::ID_UNDERLINE);
        vPress(s, CRTextDlg::ID_ALIGN_LEFT);
        s.Ok();
    });
    for (const CRText* p : {&m_a, &m_b})
    {
        EXPECT_EQ(p->nWeight, 0) << "bold was on and is switched off";
        EXPECT_EQ(p->bUnderline, 1);
        EXPECT_EQ(p->nHorzAlign, CRText::ALIGN_LEFT);
        EXPECT_EQ(p->nVertAlign, CRText::VALIGN_BOTTOM);
    }
}

TEST_F(TextDlgTest, TheTextFieldShowsTheChosenStyleAndFont)
{
    m_a.bItalic = m_b.bItalic = 1;
    nRun([](CKvDialogScript& s) {
        CRTextDlg& dlg = Dlg(s);
        // Asks the text field for its font anew on each call, since a press of a button may give
        // it another one. It returns a value, so it has to use EXPECT: the ASSERT macros need a
        // function returning void.
        auto lfShown = [&] {
            LOGFONT lf{};
            HFONT h = (HFONT)dlg.GetDlgItem(CRTextDlg::IDC_TEXT)->SendMessage(WM_GETFONT);
            EXPECT_TRUE(CFont::FromHandle(h)->GetLogFont(&lf));
            return lf;
        };
        LOGFONT lf = lfShown();
        // The style of the texts is shown, but not their own height: the field has a fixed font
        // height of 19, whatever is entered as the height of the text.
        EXPECT_EQ(lf.lfHeight, 19);
        EXPECT_EQ(lf.lfWeight, 400);
        EXPECT_TRUE(lf.lfItalic);
        EXPECT_EQ(lf.lfClipPrecision, CLIP_LH_ANGLES);
        vPress(s, CRTextDlg::ID_BOLD);
        vPress(s, CRTextDlg::ID_UNDERLINE);
        lf = lfShown();
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_TRUE(lf.lfUnderline);
        ASSERT_GE(s.GetCount(CRTextDlg::IDC_FONT), 1) << "the installed fonts are listed";
        // Takes whichever font the list names first, as the installed fonts differ between
        // machines. Selecting it must reach both the dialog's member and the field's font at once,
        // before OK.
        const CString strFont = s.GetItemText(CRTextDlg::IDC_FONT, 0);
        s.Select(CRTextDlg::IDC_FONT, 0);
        EXPECT_EQ(dlg.m_strFont, strFont);
        EXPECT_EQ(CString(lfShown().lfFaceName), strFont);
        s.Ok();
    });
    // Switching bold on writes a weight of 1, though a stored 2 shows as bold as well.
    EXPECT_EQ(m_a.nWeight, 1);
    EXPECT_EQ(m_b.bUnderline, 1);
    // Relies on the first font in the list not being Arial, the face a new text has.
    EXPECT_NE(m_a.strFont, CString("Arial"));
    EXPECT_EQ(m_a.strFont, m_b.strFont);
}

TEST_F(TextDlgTest, ColourIsLeftAloneWhileTheTextsDisagreeOnIt)
{
    // The colours are equal, but only the first text uses its own. That puts the check box in its
    // third state, locks the colour button, and OK leaves both flags as they were.
    m_a.PrintColor.bUse = true;
    m_a.PrintColor.crColor = m_b.PrintColor.crColor = RGB(255, 0, 0);
    nRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(CRTextDlg::IDC_COLOR_CHECK), UINT(BST_INDETERMINATE));
        EXPECT_FALSE(s.IsEnabled(CRTextDlg::IDC_COLOR));
        s.Ok();
    });
    EXPECT_TRUE(m_a.PrintColor.bUse);
    EXPECT_FALSE(m_b.PrintColor.bUse);

    m_b.PrintColor.bUse = true;
    nRun([](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(CRTextDlg::IDC_COLOR_CHECK), UINT(BST_CHECKED));
        EXPECT_TRUE(s.IsEnabled(CRTextDlg::IDC_COLOR));
        // From the checked state one click leads to unchecked, not to the third state. OK then
        // clears the flag of both texts but keeps the red, so switching the colour on again would
        // find it.
        s.Click(CRTextDlg::IDC_COLOR_CHECK);
        EXPECT_FALSE(s.IsEnabled(CRTextDlg::IDC_COLOR));
        s.Ok();
    });
    EXPECT_FALSE(m_a.PrintColor.bUse);
    EXPECT_FALSE(m_b.PrintColor.bUse);
    EXPECT_EQ(m_b.PrintColor.crColor, RGB(255, 0, 0));
}

TEST_F(TextDlgTest, ArchiveButtonsStoreAndFetchTheTextAndWarnAboutLongOnes)
{
    nRun([](CKvDialogScript& s) {
        s.SetText(CRTextDlg::IDC_TEXT, "A\r\nB");
        // The archive dialog opens while the button press below is still running, so its script
        // must be registered first, inside the script of the text dialog.
        CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [](CKvDialogScript& a) {
            a.SetText(CRTextArchiveDlg::IDC_ID, "Note");
            a.Ok();
        });
        vPress(s, CRTextDlg::ID_ARCHIVE_SAVE);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "a short text needs no warning";

        // CString('x', 2001) is the character repeated 2001 times. This length brings up the
        // message box, which the four characters of "A\r\nB" did not; both the reply and the
        // archive script have to be waiting before the press.
        s.SetText(CRTextDlg::IDC_TEXT, CString('x', 2001));
        CKvTestDriver::AnswerMessageBox(64918, IDOK);
        CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [](CKvDialogScript& a) {
            a.SetText(CRTextArchiveDlg::IDC_ID, "Long");
            a.Ok();
        });
        vPress(s, CRTextDlg::ID_ARCHIVE_SAVE);

        s.SetText(CRTextDlg::IDC_TEXT, "old");
        CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [](CKvDialogScript& a) {
            // "No" is enough to find "Note" by its beginning. The fetched text replaces "old" in
            // the field and is not added to it.
            a.SetText(CRTextArchiveDlg::IDC_ID, "No");
            a.Ok();
        });
        vPress(s, CRTextDlg::ID_ARCHIVE_OPEN);
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("A\r\nB"));
        // Cancelling the text dialog does not undo the saving: the archive dialog's own OK has
        // written the entries, as the checks on the file show.
        s.Cancel();
    });
    // Large enough for the 2001 characters and the terminator; a smaller buffer would cut the
    // value and fail the length check at the end.
    char sz[3000] = {};
    GetPrivateProfileString("Note", "Text", "", sz, sizeof(sz), strTextArchivePath());
    EXPECT_EQ(CString(sz), CString("A||B"));
    GetPrivateProfileString("Header", "TextID2", "", sz, sizeof(sz), strTextArchivePath());
    EXPECT_EQ(CString(sz), CString("Long"));
    GetPrivateProfileString("Long", "Text", "", sz, sizeof(sz), strTextArchivePath());
    EXPECT_EQ(CString(sz).GetLength(), 2001) << "stored in full";
}

TEST_F(TextDlgTest, TablesGoAfterTheText)
{
    nRun([](CKvDialogScript& s) {
        CRTextDlg& dlg = Dlg(s);
        s.SetText(CRTextDlg::IDC_TEXT, "Marks:\r\n");
        // Remembered so that the first table, added with false, can be shown to leave the font and
        // its changed flag alone. Without that argument the second table asks for the fixed-pitch
        // face.
        const CString strFont = dlg.m_strFont;
        dlg.vAppendTable("T1\tT2\r\n", false);
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("Marks:\r\nT1\tT2\r\n"));
        EXPECT_EQ(dlg.m_strFont, strFont);
        EXPECT_FALSE(dlg.m_bFontChanged);
        dlg.vAppendTable("T3");
        // Searches the whole list, as -1 means from the start. Where Courier New is not installed
        // the dialog keeps its font, so the expectation depends on the machine.
        const bool bCourier = s.GetDialog()->GetDlgItem(CRTextDlg::IDC_FONT)->SendMessage(
                                  CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM) "Courier New") != CB_ERR;
        EXPECT_EQ(dlg.m_strFont, bCourier ? CString("Courier New") : strFont);
        s.Cancel();
    });
}

TEST_F(TextDlgTest, TheTextFieldGrowsWithTheDialogAndTheButtonsKeepToTheBottom)
{
    nRun([](CKvDialogScript& s) {
        CWnd* pDlg = s.GetDialog();
        CRect rc;
        pDlg->GetWindowRect(rc);
        // Grows the window by 100 by 80 pixels so that the layout has to run again. With
        // SWP_NOMOVE the two zeros for the position are ignored.
        pDlg->SetWindowPos(nullptr, 0, 0, rc.Width() + 100, rc.Height() + 80, SWP_NOZORDER | SWP_NOMOVE);
        CRect rcClient;
        pDlg->GetClientRect(rcClient);
        // Window rectangles come in screen coordinates; they are converted to the dialog's client
        // area so that they can be compared with its width and height.
        auto rcItem = [&](int nID) {
            CRect r;
            pDlg->GetDlgItem(nID)->GetWindowRect(r);
            pDlg->ScreenToClient(r);
            return r;
        };
        const CRect rcText = rcItem(CRTextDlg::IDC_TEXT);
        // For a client area of 400 by 300 the text field is 380 wide and ends at 260. The buttons
        // start at 270, ten pixels below it, with OK at 260 and Cancel at 330 from the left.
        // Insert keeps to the left margin of 10.
        EXPECT_EQ(rcText.Width(), rcClient.Width() - 20);
        EXPECT_EQ(rcText.bottom, rcClient.Height() - 40);
        EXPECT_EQ(rcItem(IDOK).left, rcClient.Width() - 140);
        EXPECT_EQ(rcItem(IDCANCEL).left, rcClient.Width() - 70);
        EXPECT_EQ(rcItem(IDOK).top, rcClient.Height() - 30);
        EXPECT_EQ(rcItem(CRTextDlg::IDC_INSERT).left, 10);
        EXPECT_EQ(rcItem(CRTextDlg::IDC_INSERT).top, rcClient.Height() - 30);
        s.Cancel();
    });
}

TEST_F(TextDlgTest, EditingPropertiesTakesTheTextsOfASelectionOrTheTextAlone)
{
    CRSelAr selection;
    selection.Add(&m_a);
    selection.Add(&m_b);
    CKvTestDriver::AnswerDialog(CRTextDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_TRUE(Dlg(s).m_bSelection);
        EXPECT_EQ(Dlg(s).m_aTexts.GetSize(), 2);
        // With several texts selected the height gets the focus, with a single one the text
        // itself, as checked further down.
        EXPECT_EQ(::GetFocus(), s.GetDialog()->GetDlgItem(CRTextDlg::IDC_PAPER_HEIGHT)->GetSafeHwnd());
        s.SetText(CRTextDlg::IDC_PAPER_HEIGHT, "7");
        s.Ok();
    });
    // Called on the first text, yet the second changes too: the selection decides which texts are
    // edited. The result is true after OK and false after Cancel.
    EXPECT_TRUE(m_a.bEditProperties(&selection));
    EXPECT_DOUBLE_EQ(m_b.dHeight, 7.0);

    CKvTestDriver::AnswerDialog(CRTextDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_FALSE(Dlg(s).m_bSelection);
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("Ridge"));
        EXPECT_EQ(::GetFocus(), s.GetDialog()->GetDlgItem(CRTextDlg::IDC_TEXT)->GetSafeHwnd());
        // Typed and then cancelled: the text must still be "Ridge", so the dialog may not write to
        // it before OK.
        s.SetText(CRTextDlg::IDC_TEXT, "Valley");
        s.Cancel();
    });
    EXPECT_FALSE(m_a.bEditProperties(nullptr));
    EXPECT_EQ(m_a.strText, CString("Ridge"));
}
TEST_F(TextDlgTest, TheInsertMenuAppendsTheChosenTableInTheTableFace)
{
    // One roof is enough for the table of roof quantities to have contents. The document is made
    // the current one before the table is requested, as the table is built from it.
    CKapDoc doc;
    doc.pGetQuoRoofAr()->Add(new CRQuoRoof);
    vSetForcedDoc(&doc);
    // The menu driver keeps its answers outside the fixture, so they are cleared before use and
    // again at the end, lest one reach another test.
    CKvMenuDriver::Reset();
    // Queues the command the next popup menu returns; 0 stands for a menu closed without a choice.
    auto choose = [](UINT nCommand) { CKvMenuDriver::AnswerPopupMenu([nCommand](CMenu*) { return nCommand; }); };
    bool bFixed = false;
    // The expected text comes from the same function for the same command, so the test checks that
    // the table is appended unchanged and not how it is made up. bFixed starts as false so that
    // true can only come from the call.
    const CString strTable = strTextDlgTable(33099, bFixed);
    ASSERT_FALSE(strTable.IsEmpty()) << "a roof gives the roof quantities table";
    EXPECT_TRUE(bFixed);
    nRun([&](CKvDialogScript& s) {
        s.SetText(CRTextDlg::IDC_TEXT, "Roof: ");
        choose(0);
        s.Click(CRTextDlg::IDC_INSERT);
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("Roof: ")) << "a dismissed menu appends nothing";
        choose(33099);
        s.Click(CRTextDlg::IDC_INSERT);
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("Roof: ") + strTable);
        // The face changes only where it is installed; elsewhere there is nothing to check.
        if (Dlg(s).m_cbFont.FindStringExact(-1, "Courier New") >= 0)
            EXPECT_EQ(Dlg(s).m_strFont, CString("Courier New"));
        choose(33153);
        s.Click(CRTextDlg::IDC_INSERT);
        EXPECT_EQ(s.GetText(CRTextDlg::IDC_TEXT), CString("Roof: ") + strTable) << "no scabs without a plan window";
        s.Cancel();
    });
    CKvMenuDriver::Reset();
    // The document is local to this test, so the global pointer to it is cleared before it goes
    // out of scope.
    vSetForcedDoc(nullptr);
}
} // namespace kv_rtextdlgtest
