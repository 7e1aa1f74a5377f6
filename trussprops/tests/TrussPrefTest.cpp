// The truss design settings sheet: which pages a project gets, the Apply and
// Simplified buttons, the undo step around it, and the Text box page editing
// the project's default member texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "dialogs/SXButton.h"
#include "loads/RSupportRecord.h"
#include "loads/tests/LoadsTestSupport.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/WinProfile.h"
#include "project/RCommon.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "trussdata/RFormats.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/tests/TrussPagesTestSupport.h"
#include "platform/spread/SS32D25.h"

#include <algorithm>

namespace
{
// Pages are told apart by their dialog template number. The scripts are registered under this one,
// and the page order is checked against both.
constexpr UINT nPrefTextBoxPage = 266;
constexpr UINT nPrefLoadPage = 268;

// Runs CRTrussPref modally under a script. Unlike the member sheet of the base fixture, this sheet
// works on the active document, so tests prepare project settings or place members first, change
// controls in the script, and read the project back once the sheet has closed.
class TrussPrefTest : public TrussPagesTest
{
protected:
    // Runs the sheet; the script sees it whichever page it opens on.
    int nRun(CRTrussPref& sheet, int nFlags, std::function<void(CKvDialogScript&)> fn)
    {
        // The script has to be registered before the sheet opens, because the modal call does not
        // return until the script has ended it.
        CKvTestDriver::AnswerDialog(nPrefTextBoxPage, std::move(fn));
        // With -1 the sheet opens on its remembered start page, while a page's key opens that
        // page. The start page is put back to 0 after the run so that one test cannot decide where
        // the next one opens.
        const int nResult = sheet.nDoModalEx(nFlags);
        *sheet.m_pnStartPage = 0;
        return nResult;
    }
    // Gives screen coordinates, so the edges of two buttons can be compared directly. The control
    // must exist, since the result of GetDlgItem is used unchecked; callers test Exists first for
    // the optional buttons.
    static CRect rcOf(CKvDialogScript& s, int nID)
    {
        CRect rc;
        s.GetDialog()->GetDlgItem(nID)->GetWindowRect(&rc);
        return rc;
    }
};
} // namespace

TEST_F(TrussPrefTest, WithoutADocumentNothingIsShown)
{
    vSetForcedDoc(nullptr);
    CRTrussPref sheet("Settings truss");
    // The 2 is the value of IDCANCEL, so a caller sees a missing document as a cancelled sheet.
    EXPECT_EQ(sheet.nDoModalEx(-1), 2);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(TrussPrefTest, TheCaptionIsTheMenuTextOfTheCommand)
{
    EXPECT_EQ(std::string(strGetCommandText(32855, 0, 0)), "Settings truss");
}

TEST_F(TrussPrefTest, ApplyOnlyWhenSomeMemberIsNotDesignedElsewhere)
{
    struct SCase
    {
        const char* pszName;
        int nTrusses;
        bool bAllFlagged;
        bool bApply;
    };
    const SCase aCases[] = {
        {"no members", 0, false, false},
        {"all members flagged", 2, true, false},
        {"members to apply to", 2, false, true},
    };
    for (const SCase& c : aCases)
    {
        // Members of the previous pass must go first: the pass with no members and the flagged
        // pass would otherwise leak into the later counts.
        m_doc->pGetTrussAr()->RemoveAll();
        // State 1 is the flagged one. A project whose members are all in it gets no Apply button,
        // just like an empty project, whereas state 0 brings the button.
        for (int i = 0; i < c.nTrusses; ++i)
            pPlaced(i == 0 ? "T1" : "T2")->m_nDesignState = c.bAllFlagged ? 1 : 0;
        CRTrussPref sheet("Settings truss");
        bool bApply = false;
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            // The answer is kept in a local for the check after the run, and it also guards the
            // position checks, which need the button to be there.
            bApply = s.Exists(CRTrussPref::nApplyId);
            if (bApply)
            {
                // OK, Cancel, Apply from left to right, Apply where Cancel stood.
                EXPECT_LT(rcOf(s, IDOK).left, rcOf(s, IDCANCEL).left);
                EXPECT_LT(rcOf(s, IDCANCEL).left, rcOf(s, CRTrussPref::nApplyId).left);
                EXPECT_EQ(rcOf(s, IDCANCEL).Width(), rcOf(s, CRTrussPref::nApplyId).Width());
                // The Text box page takes part in Apply.
                EXPECT_TRUE(s.IsEnabled(CRTrussPref::nApplyId));
            }
            // Neither wizard mode nor m_bShowSimplified is set on this sheet, so the Simplified
            // button must stay away in all three cases.
            EXPECT_FALSE(s.Exists(CRTrussPref::nSimplifiedId));
            s.Cancel();
        });
        EXPECT_EQ(bApply, c.bApply) << c.pszName;
    }
}

TEST_F(TrussPrefTest, CancelDropsOnlyTheUndoStepOfTheShowing)
{
    CRUndoManager* pUndo = m_doc->pGetUndoManager();
    // A step the user made before opening the sheet.
    m_doc->vStoreUndoStep(32771);
    CRTrussPref cancelled("Settings truss");
    // The showing stores an undo step of its own and Cancel takes that one back. The count
    // therefore returns to 1, the user's earlier step, and not to 0.
    EXPECT_EQ(nRun(cancelled, -1, [](CKvDialogScript& s) { s.Cancel(); }), IDCANCEL);
    EXPECT_EQ(cancelled.m_nPressed, CRPropPrefSheet::nPressedCancel);
    EXPECT_EQ(pUndo->nGetStepCount(), 1);
    CRTrussPref accepted("Settings truss");
    EXPECT_EQ(nRun(accepted, -1, [](CKvDialogScript& s) { s.Ok(); }), IDOK);
    // OK is recorded as nPressedNext, while the modal result is still IDOK; the two values answer
    // different questions.
    EXPECT_EQ(accepted.m_nPressed, CRPropPrefSheet::nPressedNext);
    // The accepted showing is one step more.
    EXPECT_EQ(pUndo->nGetStepCount(), 2);
}

TEST_F(TrussPrefTest, TheStandardLoadPageOpensByItsKeyAndPagesAreInOrder)
{
    CRTrussPref sheet("Settings truss");
    std::vector<UINT> templates;
    int nActive = -1;
    // Key 2 asks for the Standard load page. Both the active index and the templates are read
    // inside the script, because the sheet holds no pages once the showing is over.
    nRun(sheet, 2, [&](CKvDialogScript& s) {
        nActive = sheet.GetActiveIndex();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            templates.push_back(sheet.GetPage(i)->m_psp.nTemplateId);
        s.Cancel();
    });
    const std::vector<UINT> expected = {nPrefTextBoxPage, 269, 566, 258, nPrefLoadPage};
    // Just the first five pages are compared, as those behind them depend on the project. The
    // range needs at least five collected templates.
    EXPECT_EQ(std::vector<UINT>(templates.begin(), templates.begin() + 5), expected);
    EXPECT_EQ(templates[(size_t)nActive], nPrefLoadPage);
    // A key no page has leaves the remembered page.
    CRTrussPref again("Settings truss");
    // The remembered page is 0 here because nRun reset it after the first sheet, so an unmatched
    // key 1 must end on index 0 and not on the load page shown before.
    nRun(again, 1, [&](CKvDialogScript& s) {
        nActive = again.GetActiveIndex();
        s.Cancel();
    });
    EXPECT_EQ(nActive, 0);
    // The pages of a showing are gone afterwards.
    EXPECT_EQ(again.GetPageCount(), 0);
}

// The sheet's message about small buildings reaches the Standard load page
// only once the code page has been made.
TEST_F(TrussPrefTest, TheSmallBuildingsMessageCountsOnceTheCodePageExists)
{
    m_doc->eDesignCode = 3;
    m_doc->pGetCommon()->vSetText(26, "NotSet");
    CRTrussPref sheet("Settings truss");
    nRun(sheet, 2, [&](CKvDialogScript& s) {
        // Opening straight on the load page is what keeps the code page unmade: a property page
        // gets its window when it is first shown.
        ASSERT_EQ(sheet.GetActivePage(), &sheet.m_pageLoad);
        ASSERT_TRUE(s.IsEnabled(1472));
        sheet.SendMessage(CRTrussPref::nSmallBuildingsMsg, 1, 0);
        EXPECT_TRUE(s.IsEnabled(1472)) << "no code page yet";
        // One visit to the code page creates it. The load page is then made active again, so the
        // same message can be sent a second time under otherwise equal conditions.
        sheet.SetActivePage(1);
        sheet.SetActivePage(&sheet.m_pageLoad);
        sheet.SendMessage(CRTrussPref::nSmallBuildingsMsg, 1, 0);
        EXPECT_FALSE(sheet.m_pageLoad.GetDlgItem(1472)->IsWindowEnabled());
        EXPECT_TRUE(sheet.m_pageLoad.GetDlgItem(1472)->IsWindowVisible()) << "under the UK code it stays in sight";
        s.Cancel();
    });
}

TEST_F(TrussPrefTest, SimplifiedEndsThroughOkAndIsRecorded)
{
    m_doc->m_asString.SetAt(7, "old");
    CRTrussPref sheet("Settings truss");
    sheet.m_bShowSimplified = true;
    const int nResult = nRun(sheet, -1, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.Exists(CRTrussPref::nSimplifiedId));
        EXPECT_LT(rcOf(s, CRTrussPref::nSimplifiedId).left, rcOf(s, IDOK).left);
        // Edit 1000 holds job text 7, set to "old" above. Finding "new" in the project afterwards
        // shows that the button applied the pages and did not merely close the sheet.
        s.SetText(1000, "new");
        // The click ends the sheet by itself, so this script calls neither Ok nor Cancel.
        s.Click(CRTrussPref::nSimplifiedId);
    });
    EXPECT_EQ(nResult, IDOK);
    // The modal result cannot tell Simplified from OK, since both give IDOK. A caller has to look
    // at m_nPressed.
    EXPECT_EQ(sheet.m_nPressed, CRTrussPref::nSimplifiedId);
    // The pages were applied as by OK.
    EXPECT_EQ(std::string(m_doc->strGetJobText(7)), "new");
}

TEST_F(TrussPrefTest, WizardModeStartsOnTheTextBoxWithSimplifiedAndNoApply)
{
    // An empty project has no Apply button anyway. With a member placed, its absence can be put
    // down to wizard mode.
    pPlaced("T1");
    CRTrussPref sheet("Settings truss");
    sheet.m_bWizard = true;
    *sheet.m_pnStartPage = 1;
    // The remembered start page was just set to 1, so ending on index 0 proves that wizard mode
    // overrides it.
    int nActive = -1;
    CKvTestDriver::AnswerDialog(nPrefTextBoxPage, [&](CKvDialogScript& s) {
        nActive = sheet.GetActiveIndex();
        EXPECT_TRUE(s.Exists(CRTrussPref::nSimplifiedId));
        EXPECT_FALSE(s.Exists(CRTrussPref::nApplyId));
        s.Cancel();
    });
    sheet.nDoModalEx(-1);
    *sheet.m_pnStartPage = 0;
    EXPECT_EQ(nActive, 0);
}

TEST_F(TrussPrefTest, TheTextBoxPageEditsTheProjectDefaults)
{
    CRCommon* pCommon = m_doc->pGetCommon();
    // Setting 11 is the switch behind check box 1151. At 0 the box starts clear and the text
    // fields are locked.
    pCommon->vSetInt(11, 0);
    pCommon->vSetText(22, "2026-01-01");
    // The default texts sit at job text indices 7 to 13. With i = 3 index 10 gets "default 4",
    // which edit 1003 shows; the seventh, index 13, appears in edit 1149 and not in 1006.
    for (int i = 0; i < 7; ++i)
        m_doc->m_asString.SetAt(7 + i, CString("default ") + char('1' + i));
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        EXPECT_EQ(std::string(s.GetText(1003)), "default 4");
        EXPECT_EQ(std::string(s.GetText(1149)), "default 7");
        EXPECT_EQ(std::string(s.GetText(2042)), "2026-01-01");
        EXPECT_TRUE(s.IsVisible(1189));
        // Two states only, and off: the texts cannot be edited.
        EXPECT_EQ(nCheck(s, 1151), (UINT)BST_UNCHECKED);
        EXPECT_FALSE(s.IsEnabled(1000));
        s.Click(1151);
        EXPECT_EQ(nCheck(s, 1151), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(1000));
        s.SetText(1001, "changed");
        s.SetText(2042, "2026-02-02");
        s.Ok();
    });
    EXPECT_EQ(pCommon->nGetInt(11), 1);
    EXPECT_EQ(std::string(pCommon->strGetText(22)), "2026-02-02");
    EXPECT_EQ(std::string(m_doc->strGetJobText(8)), "changed");
    // Text 7 was not edited, so OK must write it back as it was, while its neighbour at index 8
    // takes the change.
    EXPECT_EQ(std::string(m_doc->strGetJobText(7)), "default 1");
}

// The button beside the job number that types "%" into the texts shows its
// picture.
TEST_F(TrussPrefTest, TheTextBoxPagesPercentButtonShowsItsPicture)
{
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        // The button sits on the page and not directly on the sheet, so the search has to go down
        // through child windows.
        CWnd* pWnd = s.GetDialog()->GetDescendantWindow(1386);
        ASSERT_NE(pWnd, nullptr);
        // FromHandlePermanent returns just the C++ object attached to the window and makes no
        // temporary wrapper. The cast can therefore succeed only if the page really bound a
        // CSXButton to this control.
        auto* pButton = dynamic_cast<CSXButton*>(CWnd::FromHandlePermanent(pWnd->m_hWnd));
        ASSERT_NE(pButton, nullptr);
        EXPECT_NE(pButton->m_hBitmap, nullptr);
        EXPECT_EQ(pButton->m_nWidth, 16);
        EXPECT_EQ(pButton->m_nHeight, 16);
        s.Cancel();
    });
}

TEST_F(TrussPrefTest, RetrievingTheProjectTextsAsksBeforeReplacingAndKeepsPlaceholders)
{
    // Indices 0 to 6 are the source texts and 7 to 13 the fields they are copied to, so "roof 1"
    // is meant for the field that now holds "mine".
    m_doc->m_asString.SetAt(0, "roof 1");
    m_doc->m_asString.SetAt(1, "roof 2");
    // The character \xA4 in a source text arrives in the field as a percent sign: "D\xA4" is shown
    // as "D%".
    m_doc->m_asString.SetAt(6, "D\xA4");
    m_doc->m_asString.SetAt(7, "mine");
    m_doc->m_asString.SetAt(8, "%p");
    m_doc->m_asString.SetAt(11, "job");
    m_doc->pGetCommon()->vSetInt(11, 1);
    // Both passes end in Cancel, so the second starts from the same stored texts as the first.
    for (int nAnswer : {IDNO, IDYES})
    {
        CRTrussPref sheet("Settings truss");
        CKvTestDriver::AnswerMessageBox("Replace existing text?", nAnswer);
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            s.SetText(1147, "typed");
            s.Click(1189);
            if (nAnswer == IDNO)
            {
                // After No the fields show the project's stored texts again: the typed text gives
                // way to "job", and the empty drawing number is not filled from its source.
                EXPECT_EQ(std::string(s.GetText(1000)), "mine");
                EXPECT_EQ(std::string(s.GetText(1149)), "");
                EXPECT_EQ(std::string(s.GetText(1147)), "job");
            }
            else
            {
                EXPECT_EQ(std::string(s.GetText(1000)), "roof 1");
                EXPECT_EQ(std::string(s.GetText(1149)), "D%");
                // No source text is set for this field, and an empty source leaves what the user
                // typed.
                EXPECT_EQ(std::string(s.GetText(1147)), "typed");
            }
            // The field holding "%p" keeps it under both answers, although its source is "roof 2".
            EXPECT_EQ(std::string(s.GetText(1001)), "%p");
            s.Cancel();
        });
    }
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
}

TEST_F(TrussPrefTest, CopyOnOpeningFollowsTheCopyChoice)
{
    m_doc->m_asString.SetAt(0, "roof 1");
    m_doc->m_asString.SetAt(1, "roof 2");
    m_doc->m_asString.SetAt(6, "drawing");
    m_doc->m_asString.SetAt(7, "mine");
    // Flag 27 lets the drawing number go along with the texts, which is why it arrives in all four
    // cases, even under choice 2 where the texts are not copied.
    m_doc->pGetCommon()->vSetFlag(27, 1);
    struct SCase
    {
        int nChoice;
        int nAnswer;
        const char* pszText1;
        const char* pszText2;
        const char* pszDrawingNo;
    };
    // Choice 0 asks first. No still fills the empty second field but keeps "mine", and Yes
    // replaces it. Choice 1 replaces without asking, and choice 2 leaves the texts alone. An
    // answer of 0 means that no question is expected.
    const SCase aCases[] = {
        {0, IDNO, "mine", "roof 2", "drawing"},
        {0, IDYES, "roof 1", "roof 2", "drawing"},
        {1, 0, "roof 1", "roof 2", "drawing"},
        {2, 0, "mine", "", "drawing"},
    };
    for (const SCase& c : aCases)
    {
        m_doc->pGetCommon()->vSetInt(323, c.nChoice);
        if (c.nAnswer != 0)
            CKvTestDriver::AnswerMessageBox("Replace existing text?", c.nAnswer);
        CRTrussPref sheet("Settings truss");
        // The request to copy has to be on the page object before the sheet opens, because the
        // copying happens as the page comes up.
        sheet.m_pageDraw.m_bCopyOnOpening = 1;
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            EXPECT_EQ(std::string(s.GetText(1000)), c.pszText1) << c.nChoice;
            EXPECT_EQ(std::string(s.GetText(1001)), c.pszText2) << c.nChoice;
            EXPECT_EQ(std::string(s.GetText(1149)), c.pszDrawingNo) << c.nChoice;
            s.Cancel();
        });
    }
}

TEST_F(TrussPrefTest, TheCopyChoiceRadiosKeepTheWizardsWayAndTheDrawingNumberBox)
{
    // Choice 2 is shown by radio 1028, choice 1 by 1027 and choice 0 by 1026. Box 1036 stands for
    // flag 27.
    m_doc->pGetCommon()->vSetInt(323, 2);
    m_doc->pGetCommon()->vSetFlag(27, 0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1195));
        EXPECT_EQ(nCheck(s, 1028), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(1036));
        s.Click(1027);
        EXPECT_FALSE(s.IsEnabled(1036)) << "without the question the drawing number goes along";
        s.Click(1026);
        EXPECT_TRUE(s.IsEnabled(1036));
        // The box began clear, so this click sets it. It has to come after radio 1026, as the box
        // is locked while 1027 is chosen.
        s.Click(1036);
        s.Ok();
    });
    EXPECT_EQ(m_doc->nGetCommonInt(323), 0);
    EXPECT_EQ(m_doc->pGetCommon()->bGetFlag(27), 1);

    // A project from a viewer package shows no wizard choice, and keeps it.
    m_doc->bViewerFile = 1;
    CRTrussPref viewer("Settings truss");
    nRun(viewer, -1, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(1195));
        EXPECT_FALSE(s.IsVisible(1026));
        EXPECT_FALSE(s.IsVisible(1036));
        // OK with the choice hidden must not write the unseen controls back, or the 0 and 1 stored
        // by the first sheet would be lost.
        s.Ok();
    });
    m_doc->bViewerFile = 0;
    EXPECT_EQ(m_doc->nGetCommonInt(323), 0);
    EXPECT_EQ(m_doc->pGetCommon()->bGetFlag(27), 1);
}

TEST_F(TrussPrefTest, ApplyOnTheTextBoxPageCopiesTheTextsToEveryMember)
{
    CRTruss* a = pPlaced("T1");
    CRTruss* b = pPlaced("T2");
    // Field 16 belongs to edit 1001, which the script leaves empty. The text placed here has to
    // vanish once the copy is confirmed.
    a->vSetTextField(16, "kept?");
    m_doc->pGetCommon()->vSetInt(11, 1);
    for (int nAnswer : {IDNO, IDYES})
    {
        CKvTestDriver::AnswerMessageBox(62942, nAnswer);
        CRTrussPref sheet("Settings truss");
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            s.SetText(1000, "all");
            s.SetText(2042, "today");
            s.Click(CRTrussPref::nApplyId);
            // Cancel comes after Apply, yet the checks below still find the copied texts: Apply
            // writes to the members at once and Cancel does not take that back.
            s.Cancel();
        });
        // Edit 1000 feeds text field 15 of a member. The pass answered with No runs first and must
        // leave it empty.
        EXPECT_EQ(std::string(b->GetTextField(15)), nAnswer == IDYES ? "all" : "");
    }
    // Empty fields are copied too.
    EXPECT_EQ(std::string(a->GetTextField(16)), "");
    EXPECT_EQ(std::string(a->m_strSetting22), "today");
    EXPECT_EQ(a->m_nSetting11, 1);
    // Every member's load transfer is refreshed.
    EXPECT_EQ(m_doc->pGetPendingTrussUpdates()->GetSize(), 2);
}

TEST_F(TrussPrefTest, ApplyOnTheStandardLoadAndMaterialPagesAllocatesToUndesignedMembers)
{
    pPlaced("T1");
    // Standard load and Material, behind Text box, Code, Pricing and Trussmarks.
    for (int nPage : {4, 5})
    {
        // The question is declined, so what counts here is that it comes up once on each of the
        // two pages.
        CKvTestDriver::AnswerMessageBox("not yet designated", IDNO);
        CRTrussPref sheet("Settings truss");
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            sheet.SetActivePage(nPage);
            s.Click(CRTrussPref::nApplyId);
            s.Cancel();
        });
    }
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
}

namespace
{
// Text box, Code, Pricing, Trussmarks, Standard load, Material, Main, Hip, Hip 2,
// Hip mono, Valley, Gable ladder, Infill; a restricted project has none of
// Main to Gable ladder.
constexpr int nInfillTab = 12;
// Main to Gable ladder are six pages. Without them Infill moves from 12 to 6, the index that Main
// has in a full project.
constexpr int nRestrictedInfillTab = 6;
constexpr int nMainTab = 6;
constexpr int nInfillGrid = 1033;

// Works only after the infill page has been shown, since the grid is looked up among existing
// windows and the result is used unchecked.
HWND hInfillGrid(CKvDialogScript& s) { return s.GetDialog()->GetDescendantWindow(nInfillGrid)->m_hWnd; }
} // namespace

TEST_F(TrussPrefTest, TheInfillPageWritesItsSettingsAndTheLooseTimberTypes)
{
    CRCommon* pCommon = m_doc->pGetCommon();
    pCommon->vSetReal(36, 400.0);
    // Setting 66 counts from 1 while the list counts from 0, so the stored 2 selects entry 1, and
    // picking entry 0 later stores 1.
    pCommon->vSetInt(66, 2);
    pCommon->vSetInt(145, 1);
    pCommon->vSetFlag(8, 0);
    CRFormats* pCat = m_doc->pGetFormats();
    // The grid can show no more types than there are both variants and timber entries, so the
    // smaller of the two counts gives the expected number of rows.
    const int nTypes = std::min(pCat->nGetVariantCount(5), pCat->nGetTimberEntryCount());
    ASSERT_GE(nTypes, 2);
    // Grid rows follow the display order and not the catalogue order. The first row is traced to
    // its variant here so that the later checks look at the entry that was really edited.
    const int nFirst = nGetDisplayVariant(5, 0);
    pCat->vSetAlternative(nFirst, 0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        sheet.SetActivePage(nInfillTab);
        EXPECT_EQ(std::string(s.GetText(1000)), "400");
        EXPECT_EQ(s.GetSelection(1022), 1);
        EXPECT_EQ(std::string(s.GetItemText(1215, s.GetSelection(1215))), "Short");
        EXPECT_EQ(s.GetCount(1022), 2);
        EXPECT_EQ(s.GetCount(1215), 4);
        // Header and one row per loose-timber type, in display order.
        char sz[256] = {};
        SpreadGetData(hInfillGrid(s), 1, 1, sz);
        EXPECT_EQ(std::string(sz), std::string(pCat->GetTypeName(5, nFirst)));
        int nCols = 0, nRows = 0;
        SpreadGetDataCnt(hInfillGrid(s), &nCols, &nRows);
        EXPECT_EQ(nRows, nTypes);
        s.SetText(1001, "650");
        // An emptied number field is stored as 0, not skipped.
        s.SetText(1803, "");
        s.Select(1022, 0);
        s.Select(1215, "2xChamfer");
        s.Click(2022);
        // Column 2 holds the thickness and column 3 the size rule, both in the first data row.
        // They go through the user-input calls so that the page reacts as it does to typing.
        SpreadUserEnterText(hInfillGrid(s), 2, 1, "47.5");
        SpreadUserPickCombo(hInfillGrid(s), 3, 1, 2);
        s.Ok();
    });
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(36), 400.0);
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(37), 650.0);
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(73), 0.0);
    EXPECT_EQ(pCommon->nGetInt(66), 1);
    EXPECT_EQ(pCommon->nGetInt(145), 3);
    EXPECT_EQ(pCommon->bGetFlag(8), 1);
    EXPECT_DOUBLE_EQ(pCat->dGetDouble(nFirst), 47.5);
    EXPECT_EQ(pCat->nGetAlternative(nFirst), 2);
    // Another cut length changes how members are drawn.
    EXPECT_EQ(sheet.m_bUpdateViews, 1);
}

TEST_F(TrussPrefTest, TheInfillWidthIsOneValueWhenAllThicknessesAgreeWithinATenth)
{
    CRFormats* pCat = m_doc->pGetFormats();
    const int nTypes = std::min(pCat->nGetVariantCount(5), pCat->nGetTimberEntryCount());
    ASSERT_GE(nTypes, 2);
    struct SCase
    {
        double dOther;
        bool bSingle;
    };
    for (const SCase c : {SCase{45.08, true}, SCase{45.2, false}})
    {
        // One type differs and the others are 45. A value of 45.08 is 0.08 away and still counts
        // as one width, while 45.2 is 0.2 away and does not.
        for (int i = 0; i < nTypes; ++i)
            pCat->vSetThickness(i, i == nGetDisplayVariant(5, 1) ? c.dOther : 45.0);
        CRTrussPref sheet("Settings truss");
        // The results start with values opposite to the expected ones, so a call that leaves them
        // untouched cannot pass.
        bool bSingle = !c.bSingle, bKnown = true;
        double dWidth = -1.0;
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            // The infill page has not been shown yet, so the sheet has no width to give and the
            // call must return false.
            bKnown = sheet.bGetInfillWidth(bSingle, dWidth);
            sheet.SetActivePage(nInfillTab);
            // Leaving the page the way the user does.
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
            EXPECT_TRUE(sheet.bGetInfillWidth(bSingle, dWidth));
            s.Cancel();
        });
        EXPECT_FALSE(bKnown);
        EXPECT_EQ(bSingle, c.bSingle) << c.dOther;
        // A single width is reported as 45 and not as the deviating 45.08. Where the thicknesses
        // disagree the width comes back as 0, so bSingle has to be read along with it.
        EXPECT_DOUBLE_EQ(dWidth, c.bSingle ? 45.0 : 0.0);
        EXPECT_EQ((int)sheet.m_aLooseTimberAlternatives.GetSize(), nTypes);
    }
}

TEST_F(TrussPrefTest, ARestrictedProjectKeepsOnlyTheGridAndTheBoxesOfTheInfillPage)
{
    // Setting 245 is what makes the project restricted; the assertion below guards the rest of the
    // test against that link breaking.
    m_doc->pGetCommon()->vSetInt(245, 1);
    ASSERT_TRUE(m_doc->bIsRestricted());
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        // No main page before infill.
        EXPECT_EQ(sheet.GetPage(nRestrictedInfillTab)->m_psp.nTemplateId, 407u);
        sheet.SetActivePage(nRestrictedInfillTab);
        // This page treats its unusable fields in two ways: the first group disappears, while the
        // second stays in sight but is locked.
        for (int nID : {1022, 1215, 1217, 1803})
            EXPECT_FALSE(s.IsVisible(nID)) << nID;
        for (int nID : {1000, 1001, 1002})
            EXPECT_FALSE(s.IsEnabled(nID)) << nID;
        for (int nID : {1281, 2022, 2023, nInfillGrid})
            EXPECT_TRUE(s.IsEnabled(nID) && s.IsVisible(nID)) << nID;
        s.Cancel();
    });
}

TEST_F(TrussPrefTest, OkSentToTheInfillPageAppliesItWithoutClosingTheSheet)
{
    m_doc->pGetCommon()->vSetReal(38, 1.0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        sheet.SetActivePage(nInfillTab);
        s.SetText(1002, "321");
        // The command goes to the page and not to the sheet. The page must store 321 at once,
        // before the sheet is closed, and the Cancel that follows only ends the run.
        sheet.GetActivePage()->SendMessage(WM_COMMAND, IDOK);
        EXPECT_FALSE(s.IsEnded());
        EXPECT_DOUBLE_EQ(m_doc->pGetCommon()->dGetReal(38), 321.0);
        s.Cancel();
    });
}

TEST_F(TrussPrefTest, TheMainPageWritesItsSettingsAndTellsTheMaterialPageAboutTheAttic)
{
    CRCommon* pCommon = m_doc->pGetCommon();
    pCommon->vSetInt(180, -1);
    pCommon->vSetInt(212, 2);
    pCommon->vSetInt(147, 0);
    pCommon->vSetInt(103, 1);
    pCommon->vSetInt(105, 0);
    pCommon->vSetInt(58, 7);
    pCommon->vSetInt(340, 0x8001);
    pCommon->vSetReal(60, 2500.0);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        sheet.SetActivePage(nMainTab);
        EXPECT_EQ(sheet.GetPage(nMainTab)->m_psp.nTemplateId, 382u);
        // The material page object can be read before its window exists, and here it must mirror
        // the attic switch as stored in setting 147.
        EXPECT_EQ(sheet.m_pageTimb.m_nAtticState, 0);
        EXPECT_EQ(std::string(s.GetItemText(1666, s.GetSelection(1666))), "(default)");
        // No splice types in the code file: the choice is not offered.
        EXPECT_FALSE(s.IsVisible(1785));
        // Without the design program's family list there is nothing to choose.
        EXPECT_EQ(s.GetCount(1356), 0);
        EXPECT_EQ(s.GetSelection(1022), 0);
        EXPECT_EQ(std::string(s.GetText(1456)), "2500");
        EXPECT_TRUE(s.IsEnabled(1435));
        EXPECT_FALSE(s.IsEnabled(1429));
        // Box 1429 opens only with 1435 ticked, and ticking 1428 locks both of them. The order of
        // the clicks matters, because each check depends on the state left by the one before.
        s.Click(1435);
        EXPECT_TRUE(s.IsEnabled(1429));
        s.Click(1428);
        EXPECT_FALSE(s.IsEnabled(1429));
        EXPECT_FALSE(s.IsEnabled(1435));
        EXPECT_FALSE(s.IsEnabled(1717));
        s.Click(1526);
        EXPECT_TRUE(s.IsEnabled(1717));
        // The material page learns of the attic as soon as the box is clicked, without waiting for
        // OK.
        EXPECT_EQ(sheet.m_pageTimb.m_nAtticState, 1);
        s.Select(1666, "Medium");
        s.Select(1457, "Square double");
        EXPECT_TRUE(s.IsEnabled(1811));
        s.Select(1568, "Small stub");
        // The chosen stub type decides which measure field is shown. The 35 typed into 2098 ends
        // up in real setting 137.
        EXPECT_TRUE(s.IsVisible(2098));
        EXPECT_FALSE(s.IsVisible(2099));
        s.SetText(2098, "35");
        s.SetText(1456, "");
        s.Ok();
    });
    EXPECT_EQ(pCommon->nGetInt(147), 1);
    EXPECT_EQ(pCommon->nGetInt(103), 0);
    EXPECT_EQ(pCommon->nGetInt(105), 1);
    EXPECT_EQ(pCommon->nGetInt(180), 2);
    // The splice type choice was hidden for want of types in the code file, so OK replaces the
    // stored 2 with -1.
    EXPECT_EQ(pCommon->nGetInt(212), -1);
    EXPECT_EQ(pCommon->nGetInt(124), 5);
    EXPECT_EQ(pCommon->nGetInt(163), 5);
    // The family list was empty, yet the stored 7 must survive OK: nothing to choose from is not
    // the same as choosing none.
    EXPECT_EQ(pCommon->nGetInt(58), 7);
    EXPECT_EQ(pCommon->nGetInt(340), 0);
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(137), 35.0);
    EXPECT_DOUBLE_EQ(pCommon->dGetReal(60), 0.0);
}

// The family list is the design program's "grundtxt.dat": its heading line
// skipped, each longer line "NN - text" with the number as its data; a code
// change from the code page reads it again and keeps the chosen family.
TEST_F(TrussPrefTest, TheMainPageListsTheDesignProgramsFamiliesAndReadsThemAgainForANewCode)
{
    // The setup file leads the page to the folder of the family list. Host files below drives/c
    // stand for the program's drive C.
    WriteHostFile(m_root / "drives" / "c" / "settings" / "ZolSetup.ini", "[ENV]\r\nZOL2=c:\\zol\\sys\r\n");
    const std::filesystem::path file = m_root / "drives" / "c" / "zol" / "sys" / "grundtxt.dat";
    WriteHostFile(file, "Families\r\n01 Standard\r\n12 Attic\r\nab\r\n07 Raised\r\n");
    // The stored value is the family's number, not its place in the list. Family 12 is the second
    // family, so with the choice of none at 0 it is found at index 2.
    m_doc->pGetCommon()->vSetInt(58, 12);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        sheet.SetActivePage(nMainTab);
        ASSERT_EQ(s.GetCount(1356), 4) << "the choice of none and three families";
        EXPECT_EQ(std::string(s.GetItemText(1356, 1)), "01 - Standard");
        EXPECT_EQ(std::string(s.GetItemText(1356, 2)), "12 - Attic");
        EXPECT_EQ(std::string(s.GetItemText(1356, 3)), "07 - Raised");
        EXPECT_EQ(s.GetSelection(1356), 2) << "the stored family";
        // The new code's list keeps family 12 at its new place, then loses it.
        struct Refill
        {
            const char* pszList;
            int nCount, nSelection;
        } aRefills[] = {{"F\r\n12 Attic\r\n01 Standard\r\n", 3, 1}, {"F\r\n01 Standard\r\n", 2, 0}};
        for (const Refill& r : aRefills)
        {
            WriteHostFile(file, r.pszList);
            // Sends the page the sibling message of a code change directly. The file has to be
            // rewritten beforehand, as the page reads it while handling the message.
            sheet.GetPage(nMainTab)->SendMessage(PSM_QUERYSIBLINGS, 32769, 0);
            // The first refill moves family 12 from index 2 to 1 among three entries. The second
            // drops it, leaving two entries, and the selection falls back to none at 0.
            EXPECT_EQ(s.GetCount(1356), r.nCount) << r.pszList;
            EXPECT_EQ(s.GetSelection(1356), r.nSelection) << r.pszList;
        }
        s.Select(1356, "01 - Standard");
        s.Ok();
    });
    EXPECT_EQ(m_doc->pGetCommon()->nGetInt(58), 1);
}

// Drawing intermediate floor joists on the layout warns when trusses hold
// some already; changing the automatic internal support recomputes the
// model when the project asks for it.
TEST_F(TrussPrefTest, TheMainPageWarnsOfDesignedFloorJoistsAndRecomputesForANewInternalSupport)
{
    CRTruss* pTruss = pPlaced("T1");
    auto* pChord = new CRChord;
    // A chord of kind 15 is what makes the truss count as holding floor joists already, so that
    // ticking the box brings up the warning.
    pChord->m_nMemberKind = 15;
    pTruss->m_aChords.Add(pChord);
    CRCommon* pCommon = m_doc->pGetCommon();
    struct Case
    {
        const char* pszName;
        short nRecompute;
        bool bToggle, bUpdate;
    } aCases[] = {
        {"changed with recomputing on", 1, true, true},
        {"changed with recomputing off", 0, true, false},
        {"unchanged", 1, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The previous pass stored its settings through OK, so all four are set afresh; otherwise
        // the later cases would start from changed boxes.
        pCommon->vSetInt(103, 0);
        pCommon->vSetInt(100, c.nRecompute);
        pCommon->vSetInt(105, 0);
        pCommon->vSetInt(147, 0);
        CKvTestDriver::AnswerMessageBox(64937, IDOK);
        CRTrussPref sheet("Settings truss");
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            sheet.SetActivePage(nMainTab);
            // The attic box enables the joist box; the joist box is ticked afresh.
            if (s.GetCheck(1526) == 0)
                s.Click(1526);
            // The box is cleared first if need be, so that the click after it always ticks it, the
            // direction that warns.
            if (s.GetCheck(1717) != 0)
                s.Click(1717);
            s.Click(1717);
            EXPECT_EQ(s.GetCheck(1717), 1u) << "the box stays checked";
            if (c.bToggle)
                s.Click(1428);
            s.Ok();
        });
        // The views are updated only if box 1428 was changed and setting 100 is on. With one of
        // the two missing the flag stays 0.
        EXPECT_EQ(sheet.m_bUpdateViews, c.bUpdate ? 1 : 0);
    }
    const auto& aShown = CKvTestDriver::MessageBoxes();
    ASSERT_FALSE(aShown.empty());
    EXPECT_NE(std::string(aShown.back().strText).find("This option will remove all intermediate floor joists"),
              std::string::npos);
    // The test made the chord with new and deletes it itself. It is taken out of the truss first,
    // so the truss is not left with a pointer to freed memory.
    pTruss->m_aChords.RemoveAll();
    delete pChord;
}

TEST_F(TrussPrefTest, TheMainPageShowsTheSpliceTypesOfTheCodeAndTheRaisedTieWall)
{
    for (int nCode : {102, 109, 3})
    {
        m_doc->eDesignCode = (short)nCode;
        CString strFile = m_doc->strGetCodeFile();
        // The code file's path is turned into a host path: slashes replace backslashes, and Mid(3)
        // cuts off the drive part such as "C:/", so the rest can hang below drives/c.
        strFile.Replace('\\', '/');
        WriteHostFile(m_root / "drives" / "c" / std::string(strFile.Mid(3)), "[SplicePin]\r\nTypes=1,3\r\n");
        m_doc->pGetCommon()->vSetInt(212, 3);
        m_doc->pGetCommon()->vSetReal(162, 2400.0);
        CRTrussPref sheet("Settings truss");
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            sheet.SetActivePage(nMainTab);
            // Types=1,3 gives three entries, the default and the two types. The stored 3 is a type
            // number, so it selects index 2, and OK stores 3 again and not 2.
            ASSERT_EQ(s.GetCount(1785), 3);
            EXPECT_EQ(std::string(s.GetItemText(1785, 2)), "Pinned");
            EXPECT_EQ(s.GetSelection(1785), 2);
            // The wall height shows under 102 and 109 but not under 3, while the wall kind can be
            // chosen under 102 alone.
            EXPECT_EQ(s.IsVisible(2352), nCode != 3) << nCode;
            EXPECT_EQ(s.IsEnabled(2353), nCode == 102) << nCode;
            if (nCode == 102)
            {
                EXPECT_EQ(s.GetCount(2353), 2);
                s.SetText(2352, "");
                s.Select(2353, "Masonry");
            }
            s.Ok();
        });
        EXPECT_EQ(m_doc->pGetCommon()->nGetInt(212), 3) << nCode;
        // An empty wall height leaves the stored one.
        EXPECT_DOUBLE_EQ(m_doc->pGetCommon()->dGetReal(162), 2400.0);
        if (nCode == 102)
            EXPECT_EQ(m_doc->pGetCommon()->nGetInt(353), 1);
    }
}

TEST_F(TrussPrefTest, TheAtticPageOnlyUnderTheCodesThatDesignAtticBoards)
{
    for (int nCode : {102, 110, 3})
    {
        m_doc->eDesignCode = (short)nCode;
        CRTrussPref sheet("Settings truss");
        std::vector<UINT> templates;
        nRun(sheet, -1, [&](CKvDialogScript& s) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                templates.push_back(sheet.GetPage(i)->m_psp.nTemplateId);
            s.Cancel();
        });
        // Compares two truth values, so the test fails both when the page is missing under 102 and
        // when it turns up under 110 or 3.
        EXPECT_EQ(templates.back() == 3180u, nCode == 102) << nCode;
    }
}

TEST_F(TrussPrefTest, TheLocalClientFilesGoOnRequestAndTheLanguagesComeFromTheDesignProgram)
{
    std::filesystem::create_directories(DrivePath("c/Jobs"));
    WriteHostFile(DrivePath("c/Jobs/PLMX.dat"), "x\n");
    m_doc->SetPathName("C:\\Jobs\\House.kqp", FALSE);
    // The design program's system folder holds its output languages; an
    // empty entry offers nothing.
    WritePrivateProfileString("STELMARK", "INI", "C:\\zol\\STELMARK.INI", CKapApp::strGetIniPath(TRUE));
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=C:\\zolsys\r\n");
    WriteHostFile(DrivePath("c/zolsys/LANG.INI"), "[Languages]\r\nCount=3\r\n1=English\r\n2=\r\n3=Deutsch\r\n");
    // The stored "deu" is shorter than the list text and in lower case, yet it has to find
    // "Deutsch".
    m_doc->pGetCommon()->vSetText(25, "deu");
    CKvTestDriver::AnswerMessageBox("Are you sure that you would like to delete all local client files?", IDYES);
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(1013)) << "one client file in the job folder";
        s.Click(1013);
        EXPECT_FALSE(std::filesystem::exists(DrivePath("c/Jobs/PLMX.dat")));
        EXPECT_FALSE(s.IsEnabled(1013)) << "none left";

        auto* pLanguages = static_cast<CComboBox*>(s.GetDialog()->GetDescendantWindow(2183));
        ASSERT_NE(pLanguages, nullptr);
        EXPECT_TRUE(pLanguages->IsWindowEnabled());
        // Three numbered languages with the second empty leave two, and "(default)" in front makes
        // three entries. "Deutsch" therefore sits at index 2 although its number in the file is 3.
        ASSERT_EQ(pLanguages->GetCount(), 3);
        CString strItem;
        pLanguages->GetLBText(0, strItem);
        EXPECT_EQ(strItem, CString("(default)"));
        pLanguages->GetLBText(1, strItem);
        EXPECT_EQ(strItem, CString("English"));
        EXPECT_EQ(pLanguages->GetCurSel(), 2) << "the stored choice begins the item's text";
        s.Ok();
    });
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    // OK stores the full text of the selected entry, so the short form is replaced even though the
    // user did not touch the list.
    EXPECT_EQ(std::string(m_doc->pGetCommon()->strGetText(25)), "Deutsch");
}

// A code chosen on the Code page is the project's at once, and the Text box
// page offers the output languages of the design program's folder for it.
TEST_F(TrussPrefTest, TheOutputLanguagesFollowTheCodeChosenOnTheCodePage)
{
    constexpr int nTextBoxTab = 0, nCodeTab = 1, nCodeCombo = 1159, nLanguages = 2183;
    WriteHostFile(DrivePath("c/kap/sys/code_UK.int"), "[ZOL]\nCodeNr=3\n[Code]\nName=British\n");
    WriteHostFile(DrivePath("c/kap/sys/code_DN.int"), "[ZOL]\nCodeNr=4\n[Code]\nName=Danish\n");
    m_doc->eDesignCode = 3;
    WritePrivateProfileString("STELMARK", "INI", "C:\\zol\\STELMARK.INI", CKapApp::strGetIniPath(TRUE));
    // Each code has a folder entry of its own, with UK and DN added to the common name. No
    // language file is written to the common folder, so the lists must come from the code's own
    // folder.
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=C:\\zolsys\r\nZOL2UK=C:\\zoluk\r\nZOL2DN=C:\\zoldn\r\n");
    WriteHostFile(DrivePath("c/zoluk/LANG.INI"), "[Languages]\r\nCount=1\r\n1=English\r\n");
    WriteHostFile(DrivePath("c/zoldn/LANG.INI"), "[Languages]\r\nCount=2\r\n1=Dansk\r\n2=Deutsch\r\n");
    CRTrussPref sheet("Settings truss");
    std::vector<std::string> aBefore, aAfter;
    // The list is copied out as text because it is read twice, before and after the change of
    // code, and compared after the sheet has closed.
    auto items = [](CKvDialogScript& s) {
        std::vector<std::string> a;
        for (int i = 0; i < s.GetCount(nLanguages); ++i)
            a.push_back(std::string(s.GetItemText(nLanguages, i)));
        return a;
    };
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        aBefore = items(s);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nCodeTab));
        int nDanish = -1;
        // The entry is looked up by its name, so the test does not rest on the order in which the
        // code files are listed.
        for (int i = 0; i < s.GetCount(nCodeCombo); ++i)
            if (s.GetItemText(nCodeCombo, i) == "Danish")
                nDanish = i;
        ASSERT_TRUE(s.Select(nCodeCombo, nDanish));
        // The languages are read again only after going back to the Text box page, the way a user
        // would see them, and no OK lies in between.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTextBoxTab));
        aAfter = items(s);
        s.Cancel();
    });
    EXPECT_EQ(aBefore, (std::vector<std::string> {"(default)", "English"}));
    EXPECT_EQ(aAfter, (std::vector<std::string> {"(default)", "Dansk", "Deutsch"}));
}

TEST_F(TrussPrefTest, TheMaterialPageLocksTheDepthsOfMembersWhoseSizeRuleGivesThem)
{
    constexpr int nDimGrid = 1175, nDepthColumn = 3, nMaterialTab = 5;
    constexpr int nRuleColumn = 3, nFollowMaterial = 0, nFollowMainTruss = 1, nOneSizeBigger = 2;
    // Member 0 (dimension 5) goes one size up, member 1 (dimension 6) is
    // sized here; the thicknesses, both set, have no say in the depth.
    CRFormats* pFormats = m_doc->pGetFormats();
    // Members 0 and 1 both need a timber entry, so the catalogue is filled up to two if the
    // project starts with fewer.
    while (pFormats->nGetTimberEntryCount() < 2)
        pFormats->vAddTimberEntry(pFormats->nGetTimberEntryCount());
    pFormats->vSetThickness(0, 95.0);
    pFormats->vSetThickness(1, 35.0);
    pFormats->vSetAlternative(0, nOneSizeBigger);
    pFormats->vSetAlternative(1, nFollowMaterial);
    // Searches the display order backwards for the grid row of a variant. Row 0 is the header, so
    // position r is row r + 1; -1 means that the variant is not among the first 64.
    auto nInfillRow = [](int nVariant) {
        for (int r = 0; r < 64; ++r)
            if (nGetDisplayVariant(5, r) == nVariant)
                return r + 1;
        return -1;
    };
    // Finds a row by the text in its first column, not by a fixed position, and returns -1 if no
    // row carries it. Callers check for a positive row before using it.
    auto nDimRow = [](HWND h, const char* pszId) {
        for (int nRow = 2; nRow <= SpreadGetMaxRows(h); ++nRow)
        {
            char sz[32] = {};
            SpreadGetData(h, 1, nRow, sz);
            if (std::string(sz) == pszId)
                return nRow;
        }
        return -1;
    };
    CRTrussPref sheet("Settings truss");
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nMaterialTab));
        CWnd* pGrid = s.GetDialog()->GetDescendantWindow(nDimGrid);
        ASSERT_TRUE(pGrid != nullptr && pGrid->IsWindowVisible()) << "the Material page with its size grid";
        const HWND h = pGrid->m_hWnd;
        const int nRowRafter = nDimRow(h, "5"), nRowOther = nDimRow(h, "6");
        ASSERT_GT(nRowRafter, 0);
        ASSERT_GT(nRowOther, 0);
        // Member 0 goes one size up, so its depth is given by the rule and locked. Member 1
        // follows the material, so its depth stays open for input.
        EXPECT_TRUE(SpreadGetLock(h, nDepthColumn, nRowRafter));
        EXPECT_FALSE(SpreadGetLock(h, nDepthColumn, nRowOther));

        // The rules change on the infill page; the material page follows
        // them as soon as the user comes back, before any OK.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nInfillTab));
        ASSERT_GT(nInfillRow(0), 0);
        ASSERT_GT(nInfillRow(1), 0);
        // The two rules swap roles. Member 0 now follows the material and must open, while member
        // 1 follows the main truss, a second rule that locks the depth.
        SpreadUserPickCombo(hInfillGrid(s), nRuleColumn, nInfillRow(0), nFollowMaterial);
        SpreadUserPickCombo(hInfillGrid(s), nRuleColumn, nInfillRow(1), nFollowMainTruss);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nMaterialTab));
        // The grid handle from the first visit is still good, as a property sheet hides a page on
        // a tab change and does not destroy it.
        EXPECT_FALSE(SpreadGetLock(h, nDepthColumn, nRowRafter));
        EXPECT_TRUE(SpreadGetLock(h, nDepthColumn, nRowOther));
        s.Cancel();
    });
}

TEST_F(TrussPrefTest, TheValleyWidthsFollowTheClientFilesChosenOnTheTextBoxPage)
{
    constexpr int nTextBoxTab = 0, nValleyTabIndex = 10;
    constexpr int nLocalFiles = 1809, nValleyWidths = 1123;
    std::filesystem::create_directories(DrivePath("c/Jobs"));
    // After three heading lines each row gives a width and then its depths: "45 170" and "70 220"
    // yield the widths 45 and 70.
    WriteHostFile(DrivePath("c/Jobs/VIRK.dat"), "h1\nh2\nh3\n0 C24 45 170\n0 C24 70 220\n");
    m_doc->SetPathName("C:\\Jobs\\House.kqp", FALSE);
    // At 0 the project's own client files are used, so the box on the Text box page starts clear
    // and the click further down ticks it.
    m_doc->pGetCommon()->vSetInt(227, 0);
    CRTrussPref sheet("Settings truss");
    int nWithProjectCopy = -1, nWithout = -1;
    nRun(sheet, -1, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nValleyTabIndex));
        nWithProjectCopy = s.GetCount(nValleyWidths);
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTextBoxTab));
        s.Click(nLocalFiles);
        // Coming back to the valley page has to refill its list from the box as it now stands,
        // while the project still holds the old setting.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nValleyTabIndex));
        nWithout = s.GetCount(nValleyWidths);
        s.Ok();
    });
    EXPECT_EQ(nWithProjectCopy, 3) << "Follow truss, 45 and 70 from the project's own timber list";
    EXPECT_EQ(nWithout, 1) << "the box is read before OK";
    EXPECT_EQ(m_doc->pGetCommon()->nGetInt(227), 1) << "OK stores the box";
}
