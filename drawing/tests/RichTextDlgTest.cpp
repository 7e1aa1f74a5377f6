// The rich-text editor: the linked height fields, paper or scale mode kept
// for the next text, what OK writes into one or several texts, locked
// texts, the archive's length warning and the auto-update question.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "drawing/RRichText.h"
#include "drawing/RRichTextDlg.h"
#include "floor/RDeckingComponent.h"
#include "mainframe/MainFrame.h"
#include "trussprops/RQuoRecords.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"

#include <functional>

namespace kv_richtextdlgtest
{
// Drives the rich-text editor as a user would and checks what reaches the texts. A test fills an
// array of text pointers and calls nRun, which registers a script, opens the dialog modally and
// returns how it was closed; the script works on the live dialog in between. Message boxes,
// further dialogs and popup menus are answered by drivers that have to be primed before the action
// that opens them. The application object declared here is a base of the fixture, so it exists
// before the windows do. Paper or scale mode is static in the dialog and is reset for each test.
struct CRichDlgTestApp
{
    CWinApp app{"RichTextDlgTest"};
};

// The application is the first base: it is built before RuntimeDriverTest and destroyed after it,
// so AfxGetApp() has an object to return in SetUp and TearDown.
class RichTextDlgTest : private CRichDlgTestApp, public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pView = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
        ASSERT_NE(m_pView, nullptr);
        // One paper millimetre is 50 drawing units.
        m_pView->pCurTransform->dScaleY = 0.2;
        // The mode outlives a dialog. Without this reset a test that ends in scale mode would
        // change how the next one opens.
        RichTextDialog::s_bPaperMode = 1;
    }
    void TearDown() override
    {
        // Cleared first, so that the application does not point at a window being destroyed.
        // Messages still pending after that are handled before the base class tears down.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        RuntimeDriverTest::TearDown();
    }
    // The active project, with one roof so that the roof quantities table
    // has something to list; the insert menu answered by the test.
    void vUseProjectWithARoof()
    {
        m_pDoc->pGetQuoRoofAr()->Add(new CRQuoRoof);
        vSetForcedDoc(m_pDoc);
        CKvMenuDriver::Reset();
    }
    static RichTextDialog& Dlg(CKvDialogScript& s) { return *static_cast<RichTextDialog*>(s.GetDialog()); }
    // PressButton wants a position in the bar and not a command id, hence the conversion.
    static void vPress(CKvDialogScript& s, UINT nButton)
    {
        CToolBar& bar = Dlg(s).m_wndToolBar;
        bar.PressButton(bar.CommandToIndex(nButton));
    }
    // The dialog gets a copy of the pointer array and not of the texts, so OK writes into the
    // caller's objects. The script has to end in Ok or Cancel for DoModal to return. bLocked goes
    // to the dialog and is separate from a text's own m_bLockedText.
    int nRun(RichTextPtrArray& aTexts, int nMode, std::function<void(CKvDialogScript&)> fnScript, BYTE bLocked = 0)
    {
        RichTextDialog dlg;
        dlg.m_aTexts.Copy(aTexts);
        dlg.m_nMode = nMode;
        dlg.m_bLocked = bLocked;
        CKvTestDriver::AnswerDialog(RichTextDialog::IDD, std::move(fnScript));
        return (int)dlg.DoModal();
    }
    // Selects a..b and leaves it selected, so formatting done afterwards applies to that range. An
    // attribute that varies within the range is absent from dwMask.
    static CHARFORMAT cfOf(CKvDialogScript& s, long a, long b)
    {
        CRichEditCtrl& ed = Dlg(s).m_editor;
        ed.SetSel(a, b);
        CHARFORMAT cf{};
        ed.GetSelectionCharFormat(cf);
        return cf;
    }

    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
};

TEST_F(RichTextDlgTest, APaperHeightShowsItsScaleHeightAndSizesTheSelection)
{
    RichText text;
    RichTextPtrArray aTexts;
    aTexts.Add(&text);
    ASSERT_EQ(nRun(aTexts, RichTextDialog::MODE_NEW, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Enter text"));
        EXPECT_EQ(s.GetCheck(RichTextDialog::IDC_PAPER), UINT(BST_CHECKED));
        EXPECT_FALSE(s.IsEnabled(RichTextDialog::IDC_SCALE_HEIGHT));
        Dlg(s).m_editor.ReplaceSel("Ridge");
        // The height goes to the selection, so the typed word has to be selected before the field
        // is filled.
        Dlg(s).m_editor.SetSel(0, -1);
        // 2.5 paper mm at 50 units a millimetre are 125 units, and at 0.05 units a twip that is
        // 2500 twips.
        s.SetText(RichTextDialog::IDC_PAPER_HEIGHT, "2.5");
        EXPECT_EQ(s.GetText(RichTextDialog::IDC_SCALE_HEIGHT), CString("125.00"));
        EXPECT_EQ(cfOf(s, 0, 5).yHeight, 2500);
        s.Ok();
    }), IDOK);
    // RTF sizes are half points of 10 twips, so 2500 twips are written as \fs250. The scale
    // reference is 1/50 = 0.02, and a fixed height of 0 leaves the size to the RTF.
    EXPECT_NE(text.m_strRtf.Find("\\fs250 Ridge"), -1);
    EXPECT_EQ(text.m_bPaperHeight, 1);
    EXPECT_DOUBLE_EQ(text.m_dSizeFactor, 0.05);
    EXPECT_DOUBLE_EQ(text.m_dScaleRef, 0.02);
    EXPECT_DOUBLE_EQ(text.m_dHeight, 0.0);
    ASSERT_EQ(text.m_aLines.size(), 1u);
    EXPECT_EQ(text.strGetPlainText(), CString("Ridge"));
}

// A size off the 0.01 mm grid of the fields (2514 twips is 2.514 paper mm)
// is only shown when selected: the idle update fills both fields and the
// text keeps its size.
TEST_F(RichTextDlgTest, ShowingTheSelectionsHeightLeavesItsSizeAlone)
{
    RichText text;
    text.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs250 Ridge\\par}";
    text.m_dSizeFactor = 0.05;
    text.m_bPaperHeight = 0;
    RichTextPtrArray aTexts;
    aTexts.Add(&text);
    nRun(aTexts, RichTextDialog::MODE_EDIT, [](CKvDialogScript& s) {
        RichTextDialog& dlg = Dlg(s);
        dlg.m_editor.SetSel(0, 5);
        CHARFORMAT cf{};
        cf.dwMask = CFM_SIZE;
        cf.yHeight = 2514;
        dlg.m_editor.SetSelectionCharFormat(cf);
        // Setting the format above may itself count as a change. With the flag cleared here, a set
        // flag at the end can come only from the selection or the idle update.
        dlg.m_bSizeChanged = 0;
        // Part of the word alone: if showing also applied, these two letters would get another
        // size than the rest, and the check over 0 to 5 would find mixed sizes.
        dlg.m_editor.SetSel(1, 3);
        dlg.SendMessage(WM_KICKIDLE);
        // 2514 x 0.05 = 125.70 units, which are 2.514 paper mm, shown as 2.51. Applying that
        // rounded value would give 2.51 x 50 / 0.05 = 2510 twips, not 2514.
        EXPECT_EQ(s.GetText(RichTextDialog::IDC_SCALE_HEIGHT), CString("125.70"));
        CString strPaper;
        strPaper.Format("%.2f", 125.7 / 50);
        EXPECT_EQ(s.GetText(RichTextDialog::IDC_PAPER_HEIGHT), strPaper);
        EXPECT_EQ(cfOf(s, 1, 3).yHeight, 2514) << "showing is not applying";
        const CHARFORMAT cfAll = cfOf(s, 0, 5);
        EXPECT_TRUE((cfAll.dwMask & CFM_SIZE) != 0 && cfAll.yHeight == 2514) << "the text keeps one size";
        EXPECT_EQ(dlg.m_bSizeChanged, 0);
        s.Cancel();
    });
}

TEST_F(RichTextDlgTest, TheEditorLiesBelowTheHeightFieldsAndGrowsDownToTheButtons)
{
    RichText text;
    RichTextPtrArray aTexts;
    aTexts.Add(&text);
    nRun(aTexts, RichTextDialog::MODE_NEW, [](CKvDialogScript& s) {
        // Screen coordinates for every control, so the rectangles can be compared directly.
        auto rcOf = [&](int nId) {
            CRect rc;
            ::GetWindowRect(::GetDlgItem(s.m_hDlg, nId), &rc);
            return rc;
        };
        // Run once as opened and once enlarged: the editor must stay below the height, angle, font
        // and colour controls and above OK and Insert in both states.
        auto vCheck = [&](const char* pszWhen) {
            const CRect rcEditor = rcOf(RichTextDialog::IDC_EDITOR);
            for (int nId : {RichTextDialog::IDC_PAPER_HEIGHT, RichTextDialog::IDC_SCALE_HEIGHT, RichTextDialog::IDC_ANGLE,
                            RichTextDialog::IDC_FONT, RichTextDialog::IDC_COLOR})
                EXPECT_GE(rcEditor.top, rcOf(nId).bottom) << pszWhen << ": control " << nId;
            EXPECT_LE(rcEditor.bottom, rcOf(IDOK).top) << pszWhen;
            EXPECT_LE(rcEditor.bottom, rcOf(RichTextDialog::IDC_INSERT).top) << pszWhen;
        };
        vCheck("opened");
        // The new size is relative to the current one, so the check does not depend on the
        // template's measures. The position given with it is ignored because of SWP_NOMOVE.
        CRect rcDlg;
        ::GetWindowRect(s.m_hDlg, &rcDlg);
        ::SetWindowPos(s.m_hDlg, nullptr, 0, 0, rcDlg.Width() + 120, rcDlg.Height() + 200, SWP_NOMOVE | SWP_NOZORDER);
        vCheck("made larger");
        s.Cancel();
    });
}

TEST_F(RichTextDlgTest, ScaleModeIsKeptForTheNextNewText)
{
    RichText first, second;
    RichTextPtrArray aFirst, aSecond;
    aFirst.Add(&first);
    aSecond.Add(&second);
    // Choosing scale mode enables the scale height, and OK stores the mode in the text as well as
    // keeping it for the next dialog.
    nRun(aFirst, RichTextDialog::MODE_NEW, [](CKvDialogScript& s) {
        s.Click(RichTextDialog::IDC_SCALE);
        EXPECT_TRUE(s.IsEnabled(RichTextDialog::IDC_SCALE_HEIGHT));
        Dlg(s).m_editor.ReplaceSel("x");
        s.Ok();
    });
    EXPECT_EQ(first.m_bPaperHeight, 0);
    // A new dialog on another text, so the mode can only have come from what the first dialog left
    // behind.
    nRun(aSecond, RichTextDialog::MODE_NEW, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(RichTextDialog::IDC_SCALE), UINT(BST_CHECKED));
        s.Cancel();
    });
    EXPECT_TRUE(second.m_strRtf.IsEmpty()) << "Cancel writes nothing";
}

// Fields that differ open empty and must not be written back; bold and the anchor are set on
// purpose and go to both.
TEST_F(RichTextDlgTest, TwoDifferentTextsOpenEmptyAndTakeOnlyWhatChanged)
{
    RichText a, b;
    a.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs200 Alpha\\par}";
    b.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\qc\\f0\\fs300 Beta\\par}";
    a.m_dAngle = 10.0;
    // 0.005 away from the first angle, less than the 0.01 that still counts as equal. The field
    // shows 10, and OK writes exactly 10.0 into both texts.
    b.m_dAngle = 10.005;
    RichTextPtrArray aTexts;
    aTexts.Add(&a);
    aTexts.Add(&b);
    nRun(aTexts, RichTextDialog::MODE_EDIT, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(RichTextDialog::IDC_EDITOR), CString(""));
        EXPECT_EQ(s.GetText(RichTextDialog::IDC_ANGLE), CString("10")) << "angles within 0.01 agree";
        vPress(s, RichTextDialog::ID_BOLD);
        // The idle update presses the button by the editor's format.
        s.GetDialog()->SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Dlg(s).bIsPressed(RichTextDialog::ID_BOLD));
        vPress(s, RichTextDialog::ID_ANCHOR_BOTTOM);
        s.Ok();
    });
    for (RichText* p : {&a, &b})
    {
        ASSERT_FALSE(p->m_aStyles.empty());
        EXPECT_EQ(p->m_aStyles[0].bBold, 1);
        EXPECT_EQ(p->m_nVertAlign, RichText::VALIGN_BOTTOM);
        EXPECT_DOUBLE_EQ(p->m_dAngle, 10.0);
    }
    EXPECT_EQ(a.strGetPlainText(), CString("Alpha"));
    EXPECT_EQ(b.strGetPlainText(), CString("Beta"));
    // \fs200 is 200 half points of 10 twips. Bold was applied without carrying a size along, and
    // the centring of the second text survives too.
    EXPECT_DOUBLE_EQ(a.m_aStyles[0].dSize, 2000.0) << "sizes stay their own";
    EXPECT_EQ(b.m_aLines[0].nAlign, 3);

    // Second run: a font alone is changed. The words and both texts' separate formatting go
    // through another OK.
    CString strFace;
    nRun(aTexts, RichTextDialog::MODE_EDIT, [&](CKvDialogScript& s) {
        s.Pump();
        ASSERT_GT(s.GetCount(RichTextDialog::IDC_FONT), 1);
        // Both texts are in Arial, so the pick must be some other face; choosing Arial again would
        // prove nothing. The check above makes sure that index 1 exists.
        const int nPick = s.GetItemText(RichTextDialog::IDC_FONT, 0) == CString("Arial") ? 1 : 0;
        strFace = s.GetItemText(RichTextDialog::IDC_FONT, nPick);
        s.Select(RichTextDialog::IDC_FONT, nPick);
        s.Ok();
    });
    for (RichText* p : {&a, &b})
    {
        ASSERT_FALSE(p->m_aStyles.empty());
        EXPECT_EQ(p->m_aStyles[0].strFace, strFace) << "only the font changed, on both texts";
    }
    EXPECT_EQ(b.strGetPlainText(), CString("Beta"));
}

TEST_F(RichTextDlgTest, ALockedTextFormatsAsAWholeWithoutTheInsertButton)
{
    RichText title;
    title.m_strRtf = "{\\rtf1\\fs200 Plan\\par}";
    title.m_bLockedText = 1;
    RichTextPtrArray aTexts;
    aTexts.Add(&title);
    nRun(aTexts, RichTextDialog::MODE_EDIT, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(RichTextDialog::IDC_EDITOR));
        EXPECT_FALSE(s.IsVisible(RichTextDialog::IDC_INSERT));
        // One letter is selected, yet the fourth turns italic too: on a locked text a format
        // button works on the whole, whatever is selected.
        Dlg(s).m_editor.SetSel(0, 1);
        vPress(s, RichTextDialog::ID_ITALIC);
        EXPECT_TRUE(cfOf(s, 3, 4).dwEffects & CFE_ITALIC);
        s.Ok();
    }, 1);
    EXPECT_EQ(title.strGetPlainText(), CString("Plan"));
    for (const RichTextStyle& style : title.m_aStyles)
        EXPECT_EQ(style.bItalic, 1);
}

TEST_F(RichTextDlgTest, ALongTextWarnsBeforeTheArchiveAndAutoUpdateAsksBeforeOverwriting)
{
    RichText text;
    // Long enough to bring up the length warning when the text is saved to the archive.
    text.m_strRtf = CString("{\\rtf1 ") + CString('x', 2001) + "\\par}";
    RichTextPtrArray aTexts;
    aTexts.Add(&text);
    // All three answers are registered before the dialog opens. Saving to the archive first shows
    // the length warning, answered with OK, then the archive's dialog, which is cancelled; the
    // last answer is for the auto-update question.
    CKvTestDriver::AnswerMessageBox(64918, IDOK);
    CKvTestDriver::AnswerDialog(328, [](CKvDialogScript& s) { s.Cancel(); });
    CKvTestDriver::AnswerMessageBox(2319, IDNO);
    nRun(aTexts, RichTextDialog::MODE_EDIT, [](CKvDialogScript& s) {
        vPress(s, RichTextDialog::ID_ARCHIVE_SAVE);
        EXPECT_EQ(s.GetCheck(RichTextDialog::IDC_AUTO_UPDATE), UINT(BST_UNCHECKED));
        // On No the box must go back to unticked and the editor stay usable, and the text keeps
        // table kind 0 after OK.
        s.Click(RichTextDialog::IDC_AUTO_UPDATE);
        EXPECT_EQ(s.GetCheck(RichTextDialog::IDC_AUTO_UPDATE), UINT(BST_UNCHECKED)) << "No keeps the text";
        EXPECT_TRUE(s.IsEnabled(RichTextDialog::IDC_EDITOR));
        s.Ok();
    });
    EXPECT_EQ(text.m_nTableKind, 0);
    ASSERT_GE(CKvTestDriver::MessageBoxes().size(), 2u);
}
TEST_F(RichTextDlgTest, TheInsertMenuPutsTheChosenTableIntoTheEditorAndKeepsEmptyOnesGreyed)
{
    RichText text;
    RichTextPtrArray aTexts;
    aTexts.Add(&text);
    vUseProjectWithARoof();
    bool bCassettesGreyed = false;
    nRun(aTexts, RichTextDialog::MODE_NEW, [&](CKvDialogScript& s) {
        // The popup opens inside the click on Insert, so its answer has to be in place first. The
        // callback can inspect the menu before it returns the command to choose.
        CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
            // Walks the menu by position to find the cassette entry and notes whether it is
            // greyed. The flag is captured by reference and checked after the dialog has closed.
            for (UINT i = 0; i < UINT(pPopup->GetMenuItemCount()); ++i)
                if (pPopup->GetMenuItemID(int(i)) == 33264)
                    bCassettesGreyed = (pPopup->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0;
            return UINT(33099);
        });
        s.Click(RichTextDialog::IDC_INSERT);
        CString strText;
        Dlg(s).m_editor.GetWindowText(strText);
        EXPECT_NE(strText.Find("Quantity"), -1) << "the roof quantities table: " << (LPCTSTR)strText;
        s.Cancel();
    });
    EXPECT_TRUE(bCassettesGreyed) << "a project without cassettes has no cassette table";
    // Confirms that no popup came up without an answer waiting for it.
    EXPECT_TRUE(CKvMenuDriver::Unexpected().empty());
    CKvMenuDriver::Reset();
    vSetForcedDoc(nullptr);
}

TEST_F(RichTextDlgTest, TheDeckingSummaryCountsTheSelectedComponentsElseAllTimesTheRoofs)
{
    // The components live on the stack while the document's array and the selection hold pointers
    // to them. Both lists are emptied at the end, before the components go out of scope.
    CRDeckingComponent aComponents[3];
    for (CRDeckingComponent& component : aComponents)
        m_pDoc->pGetDeckingComponentAr()->Add(&component);
    // The factor for the count: one selected gives 1 x 2 = 2, two give 4, and with none selected
    // all three count, 3 x 2 = 6.
    m_pDoc->pGetCommon()->vSetInt(155, 2);
    vSetForcedDoc(m_pDoc);
    CKvMenuDriver::Reset();
    struct
    {
        const char* pszName;
        int nSelected;
        const char* pszLine;
    } const aCases[] = {
        {"one selected", 1, "Total number of decking components: 2"},
        {"two selected", 2, "Total number of decking components: 4"},
        {"none selected", 0, "Total number of decking components: 6"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case starts from an empty selection; otherwise the components of the case before
        // would still count.
        m_pDoc->pGetSelection()->RemoveAll();
        for (int i = 0; i < c.nSelected; ++i)
            m_pDoc->pGetSelection()->Add(&aComponents[i]);
        RichText text;
        RichTextPtrArray aTexts;
        aTexts.Add(&text);
        nRun(aTexts, RichTextDialog::MODE_NEW, [&](CKvDialogScript& s) {
            CKvMenuDriver::AnswerPopupMenu([](CMenu*) { return UINT(2310); });
            s.Click(RichTextDialog::IDC_INSERT);
            CString strText;
            Dlg(s).m_editor.GetWindowText(strText);
            EXPECT_NE(strText.Find(c.pszLine), -1) << (LPCTSTR)strText;
            s.Cancel();
        });
    }
    // Refreshed later, the summary is the project's whatever is selected.
    m_pDoc->pGetSelection()->RemoveAll();
    // One component is selected on purpose: inserting from the menu would now count 2, but the
    // refresh must still give 6.
    m_pDoc->pGetSelection()->Add(&aComponents[0]);
    RichText table;
    table.m_nTableKind = 13;
    ASSERT_TRUE(table.bRefreshTable(m_pView, nullptr));
    EXPECT_NE(table.m_strRtf.Find("components: 6"), -1) << (LPCTSTR)table.m_strRtf;
    m_pDoc->pGetSelection()->RemoveAll();
    m_pDoc->pGetDeckingComponentAr()->RemoveAll();
    EXPECT_TRUE(CKvMenuDriver::Unexpected().empty());
    CKvMenuDriver::Reset();
    vSetForcedDoc(nullptr);
}

// "Auto update" over typed text asks first; on Yes the table chosen from the
// insert menu replaces everything and OK keeps its kind for regeneration.
TEST_F(RichTextDlgTest, AnAutoUpdateTableReplacesTheTypedTextAndKeepsItsKind)
{
    RichText text;
    RichTextPtrArray aTexts;
    aTexts.Add(&text);
    vUseProjectWithARoof();
    CKvTestDriver::AnswerMessageBox(2319, IDYES);
    ASSERT_EQ(nRun(aTexts, RichTextDialog::MODE_NEW, [&](CKvDialogScript& s) {
        // The typed words are what makes the question come up, so they go in before the box is
        // clicked.
        Dlg(s).m_editor.ReplaceSel("Typed notes");
        s.Click(RichTextDialog::IDC_AUTO_UPDATE);
        EXPECT_EQ(s.GetCheck(RichTextDialog::IDC_AUTO_UPDATE), UINT(BST_CHECKED));
        EXPECT_FALSE(s.IsEnabled(RichTextDialog::IDC_EDITOR)) << "the table is kept up to date, not edited";
        // The editor is disabled by now, but Insert still works and fills it with the table.
        CKvMenuDriver::AnswerPopupMenu([](CMenu*) { return UINT(33099); });
        s.Click(RichTextDialog::IDC_INSERT);
        s.Ok();
    }), IDOK);
    EXPECT_EQ(text.m_nTableKind, 3);
    const CString strShown = text.strGetPlainText();
    EXPECT_NE(strShown.Find("Quantity"), -1) << (LPCTSTR)strShown;
    EXPECT_EQ(strShown.Find("Typed notes"), -1) << (LPCTSTR)strShown;
    // One question in all: choosing the table does not ask a second time.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    CKvMenuDriver::Reset();
    vSetForcedDoc(nullptr);
}

// Several texts given one paper height: each keeps its own words and gets
// the size of that height (2.5 mm at 50 units a millimetre: 2500 twips).
TEST_F(RichTextDlgTest, APaperHeightGivenToSeveralTextsSizesEachOfThem)
{
    RichText a, b;
    a.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs200 Alpha\\par}";
    b.m_strRtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs300 Beta\\par}";
    // Fixed heights to begin with. They must drop to 0 on OK, because a fixed height overrides the
    // size in the RTF and the 2500 twips would have no effect.
    a.m_dHeight = b.m_dHeight = 4.0;
    RichTextPtrArray aTexts;
    aTexts.Add(&a);
    aTexts.Add(&b);
    nRun(aTexts, RichTextDialog::MODE_EDIT, [](CKvDialogScript& s) {
        s.SetText(RichTextDialog::IDC_PAPER_HEIGHT, "2.5");
        s.Ok();
    });
    // The two started from 2000 and 3000 twips and now agree in size, while their words stay
    // different.
    for (RichText* p : {&a, &b})
    {
        ASSERT_FALSE(p->m_aStyles.empty());
        EXPECT_DOUBLE_EQ(p->m_aStyles[0].dSize, 2500.0);
        EXPECT_DOUBLE_EQ(p->m_dHeight, 0.0);
    }
    EXPECT_EQ(a.strGetPlainText(), CString("Alpha"));
    EXPECT_EQ(b.strGetPlainText(), CString("Beta"));
}
} // namespace kv_richtextdlgtest
