// The drawing-preference sheet on its real templates: what OK writes into the
// project (exactly the fields set), Cancel leaving project and undo steps as
// they were, the polygon and section-line pages on the document's default
// records, and the line-style editor renumbering those records.
#include "DialogsTestSupport.h"

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "dialogs/RDrawPref.h"
#include "dialogs/RDrawPrefPolygon.h"
#include "dialogs/REditLineTypesDlg.h"
#include "dialogs/RSectionLinePref.h"
#include "dialogs/RShowTralvek.h"
#include "drawing/RShowMode.h"
#include "drawing/RPolygon.h"
#include "drawing/RSectionSettings.h"
#include "drawing/RUserLineType.h"
#include "loads/RHoistLoadDefaults.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/AppFlags.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every value of the common settings, to compare before and after.
struct SCommonValues
{
    // The getters' values are copied, so a snapshot taken before the sheet runs keeps the old
    // values whatever OK writes later. The loops end at CRCommon's own counts, which brings each
    // index of the four tables into the comparison.
    explicit SCommonValues(const CRCommon& c)
    {
        for (int i = 0; i < CRCommon::nIntCount; ++i)
            anInt.push_back(c.nGetInt(i));
        for (int i = 0; i < CRCommon::nRealCount; ++i)
            adReal.push_back(c.dGetReal(i));
        // Stored as std::string, so two snapshots compare the texts by content.
        for (int i = 0; i < CRCommon::nTextCount; ++i)
            astrText.push_back((LPCTSTR)c.strGetText(i));
        for (int i = 0; i < CRCommon::nFlagCount; ++i)
            abFlag.push_back(c.bGetFlag(i));
    }
    std::vector<short> anInt;
    std::vector<double> adReal;
    std::vector<std::string> astrText;
    std::vector<int> abFlag;
};

// The check state of a box on any page of the running sheet.
UINT nCheck(CKvDialogScript& s, int nID)
{
    // The box lies on a page window below the sheet, hence the search through descendants instead
    // of direct children. A missing box gives (UINT)-1, which equals neither BST_CHECKED nor
    // BST_UNCHECKED, so an expectation of either state fails.
    CWnd* pBox = s.GetDialog()->GetDescendantWindow(nID);
    return pBox != nullptr ? (UINT)pBox->SendMessage(BM_GETCHECK) : (UINT)-1;
}

// The style fields by value, so the result can be kept as a before-image. The order of the
// elements matters: the expected tuple in ShowsThePolygonAndOkWritesEveryValue is written out in
// the same order.
auto PolygonStyle(const CRPolygon& p)
{
    return std::make_tuple(p.m_nLineType, p.m_nThickness, p.m_BorderColor.bUse, p.m_BorderColor.crColor,
                           p.m_nFillType, p.m_nFillLineType, p.m_nFillThickness, p.m_crFill, p.m_bSnapEnabled,
                           p.m_dFillSpacing);
}

// As PolygonStyle, for the section line. The strings become std::string copies that no longer
// depend on the settings object, and OkWritesEveryFieldAndCancelNone spells out its expected tuple
// in this order.
auto SectionValues(const CRSectionSettings& s)
{
    return std::make_tuple(s.m_nLineType, s.m_nLineThickness, s.m_dTextHeight, std::string(s.m_strFont),
                           s.m_nSymbol, s.m_dSymbolSize, s.m_dUpperLimit, s.m_dLowerLimit, s.m_bUseUpperLimit,
                           s.m_bUseLowerLimit, std::string(s.m_strStartMark), s.m_bShowSupport, s.m_dSupportSize);
}

// A project with four line styles and settings chosen so that the pages show distinct values. The
// sheet is given no document by its caller; it works on the one set with vSetForcedDoc.
class DrawPrefTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        m_doc = std::make_unique<CKapDoc>();
        // Styles 0 to 3, with first lengths 10 to 13. The style indexes set below must stay within
        // these four rows.
        for (int i = 0; i < 4; ++i)
            m_doc->pGetLineTypeAr()->Add(new CRUserLineType(1, 10 + i, 5, 0));
        CRCommon* pCommon = m_doc->pGetCommon();
        // Setting 21 is the style selected in box 1188 and setting 335 the one in box 1022. They
        // start on different rows, 1 and 2, so a mix-up of the two would show.
        pCommon->vSetInt(21, 1);
        pCommon->vSetInt(22, 2);
        pCommon->vSetInt(335, 2);
        pCommon->vSetInt(336, 3);
        // Colours lie in the table of reals; a 24-bit colour value fits a double exactly.
        pCommon->vSetReal(152, RGB(10, 20, 30));
        pCommon->vSetReal(154, RGB(40, 50, 60));
        // Flag 31 is set and flag 32 is left as it is, which gives the two boxes of the line page
        // opposite states: 1796 checked with 1481 enabled, 1036 clear with 1995 disabled.
        pCommon->vSetFlag(31, 1);
        // One decimal more than the page displays, so writing the displayed "3.1" back would be
        // noticed.
        pCommon->vSetReal(16, 3.14);
        // A face that the font box does not list, so the box starts without a selection.
        pCommon->vSetText(12, "no such face");
        vSetForcedDoc(m_doc.get());
    }
    void TearDown() override
    {
        // The forced pointer is cleared before the document is destroyed, so it does not dangle
        // between tests.
        vSetForcedDoc(nullptr);
        m_doc.reset();
        DialogsTest::TearDown();
    }
    // Opens the sheet modally and lets fn play the user. The answer is registered first because
    // nDoModalEx returns only after the script has closed the sheet. Any other dialog that came up
    // on the way fails the test.
    int Run(CRDrawPref& sheet, int nFlags, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(922, std::move(fn));
        const int nResult = sheet.nDoModalEx(nFlags);
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        return nResult;
    }
    // A step the user made before opening the sheet.
    void vAddEarlierUndoStep()
    {
        // On an empty manager this brings both the step count and m_nInd to 1, the base from which
        // the tests count.
        m_doc->vStoreUndoStep(32771);
    }
    std::unique_ptr<CKapDoc> m_doc;
};

TEST_F(DrawPrefTest, WithoutADocumentTheSheetDoesNotOpen)
{
    // Takes back the document that SetUp put in place. No answer is registered, and the empty list
    // of shown dialogs proves that the sheet gave up before opening a window.
    vSetForcedDoc(nullptr);
    CRDrawPref sheet("Settings drawing objects");
    EXPECT_EQ(sheet.nDoModalEx(-1), IDCANCEL);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(DrawPrefTest, OkWritesExactlyTheSettingsOfTheLineAndTextPages)
{
    // Filled inside the script, because the faces on offer are known only once the box exists, and
    // needed again after the sheet has closed.
    CString strFace;
    SCommonValues before(*m_doc->pGetCommon());
    const auto polygonBefore = PolygonStyle(*m_doc->pGetPolygonTemplate());
    const auto sectionBefore = SectionValues(*m_doc->pGetSectionSettings());
    CRDrawPref sheet("Settings drawing objects");
    const int nResult = Run(sheet, 0x8000, [&](CKvDialogScript& s) {
        // The setting 3.14 is shown with one decimal.
        EXPECT_EQ(s.GetText(1187), "3.1");
        EXPECT_EQ(s.GetSelection(1566), -1);
        // Row 0 is used next, so the box must not be empty. A failing ASSERT leaves only this
        // script, not the test around it.
        ASSERT_GT(s.GetCount(1566), 0);
        strFace = s.GetItemText(1566, 0);
        s.Select(1566, 0);
        // A decimal comma is accepted: the text is stored as 2.5.
        s.SetText(1187, "2,5");
        // The boxes used from here on are on the second page. What was entered on the first page
        // outlasts the change of page and is written by the same OK.
        sheet.SetActivePage(1);
        EXPECT_EQ(s.GetSelection(1188), 1);
        EXPECT_EQ(s.GetSelection(1022), 2);
        // The thickness boxes show a text, not the stored code: code 2 of setting 22 reads "4" and
        // code 3 of setting 336 reads "1".
        EXPECT_EQ(s.GetText(1113), "4");
        EXPECT_EQ(s.GetText(1094), "1");
        EXPECT_EQ(nCheck(s, 1796), (UINT)BST_CHECKED);
        EXPECT_TRUE(s.IsEnabled(1481));
        EXPECT_EQ(nCheck(s, 1036), (UINT)BST_UNCHECKED);
        EXPECT_FALSE(s.IsEnabled(1995));
        s.Select(1022, 3);
        // Checking the box enables its companion 1995 at once and ends up as flag 32 in the
        // project.
        s.Click(1036);
        EXPECT_TRUE(s.IsEnabled(1995));
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(m_doc->IsModified());

    // Starts from the old values and changes just the four entries that were edited, for example
    // setting 335 from 2 to 3. Comparing whole tables then also catches a write to an entry nobody
    // touched.
    SCommonValues expected = before;
    expected.adReal[16] = 2.5;
    expected.astrText[12] = (LPCTSTR)strFace;
    expected.anInt[335] = 3;
    expected.abFlag[32] = 1;
    SCommonValues after(*m_doc->pGetCommon());
    EXPECT_EQ(after.anInt, expected.anInt);
    EXPECT_EQ(after.adReal, expected.adReal);
    EXPECT_EQ(after.astrText, expected.astrText);
    EXPECT_EQ(after.abFlag, expected.abFlag);
    // Pages never shown write nothing.
    EXPECT_EQ(PolygonStyle(*m_doc->pGetPolygonTemplate()), polygonBefore);
    EXPECT_EQ(SectionValues(*m_doc->pGetSectionSettings()), sectionBefore);
}

TEST_F(DrawPrefTest, CancelLeavesTheProjectAndTheUserUndoStep)
{
    // With one step already there, a count of 1 at the end means both that the sheet left no step
    // of its own and that it did not remove the user's.
    vAddEarlierUndoStep();
    CRUndoManager* pUndo = m_doc->pGetUndoManager();
    SCommonValues before(*m_doc->pGetCommon());
    const auto polygonBefore = PolygonStyle(*m_doc->pGetPolygonTemplate());
    CRDrawPref sheet("Settings drawing objects");
    const int nResult = Run(sheet, 0x8000, [&](CKvDialogScript& s) {
        // Edits are left pending on three pages, so Cancel has to drop those of pages already left
        // as well as those of the page in front.
        s.SetText(1187, "7");
        sheet.SetActivePage(1);
        s.Select(1188, 3);
        sheet.SetActivePage(2);
        s.Select(2087, 5);
        s.Cancel();
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_FALSE(m_doc->IsModified());
    SCommonValues after(*m_doc->pGetCommon());
    EXPECT_EQ(after.anInt, before.anInt);
    EXPECT_EQ(after.adReal, before.adReal);
    EXPECT_EQ(PolygonStyle(*m_doc->pGetPolygonTemplate()), polygonBefore);
    EXPECT_EQ(pUndo->nGetStepCount(), 1);
    EXPECT_EQ(pUndo->m_nInd, 1);
}

TEST_F(DrawPrefTest, OkLeavesAnUndoStepOnlyWhenThePagesChangedTheProject)
{
    struct SCase
    {
        const char* pszName;
        const char* pszTextHeight; // typed on the text page, or null
        int nStepsAfter;
    };
    // The box first shows "3.1". Typing "3.14" arrives at the stored value, so nothing changes and
    // the count stays 1, while "2,5" is read as 2.5 and adds a second step. The comparison
    // therefore goes by value, not by whether the box was edited.
    const SCase aCases[] = {
        {"untouched", nullptr, 1},
        {"height typed as it was", "3.14", 1},
        {"new height", "2,5", 2},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The cases share one document. Clearing the steps and resetting the height gives each the
        // same start, one step and 3.14, whatever the case before it left.
        m_doc->pGetUndoManager()->vClear();
        m_doc->pGetCommon()->vSetReal(16, 3.14);
        vAddEarlierUndoStep();
        CRDrawPref sheet("Settings drawing objects");
        const int nResult = Run(sheet, 0x8000, [&](CKvDialogScript& s) {
            // Box 1187 is on the first page, so that page is brought to the front whichever one
            // the sheet opens on.
            sheet.SetActivePage(0);
            if (c.pszTextHeight != nullptr)
                s.SetText(1187, c.pszTextHeight);
            s.Ok();
        });
        EXPECT_EQ(nResult, IDOK);
        CRUndoManager* pUndo = m_doc->pGetUndoManager();
        EXPECT_EQ(pUndo->nGetStepCount(), c.nStepsAfter);
        EXPECT_EQ(pUndo->m_nInd, c.nStepsAfter);
    }
}

TEST_F(DrawPrefTest, TheSheetReopensOnThePageUsedLast)
{
    CRDrawPref first("Settings drawing objects");
    // With -1 the sheet chooses its page from its last use. The second sheet is a new object, so
    // the page index must be remembered outside the sheet.
    Run(first, -1, [&](CKvDialogScript& s) {
        first.SetActivePage(3);
        s.Ok();
    });
    // No page has this index, so a script that did not run cannot pass for a remembered page.
    int nShown = -1;
    CRDrawPref again("Settings drawing objects");
    Run(again, -1, [&](CKvDialogScript& s) {
        nShown = again.GetActiveIndex();
        EXPECT_EQ(again.GetPageCount(), 11);
        // Returning to page 0 leaves that page as the remembered one for later sheets. It also
        // makes the text page take part in this OK, without which the check of setting 16 below
        // would say nothing about rounding.
        again.SetActivePage(0);
        s.Ok();
    });
    EXPECT_EQ(nShown, 3);
    // The rounded display of an untouched height never rounds the setting.
    EXPECT_DOUBLE_EQ(m_doc->pGetCommon()->dGetReal(16), 3.14);
}

TEST_F(DrawPrefTest, TheTabsInOrderAndTheRovingLoadPageFirstWithFlagsOne)
{
    // Template 3097 stands twice: at index 2 for the project's default polygon and at index 7 for
    // the style of the load area. Of the 11 pages these nine are compared; the last two are only
    // counted.
    const std::vector<UINT> expected = {922, 921, 3097, 891, 919, 3014, 3096, 3097, 923};
    std::vector<UINT> templates;
    CRDrawPref sheet("Settings drawing objects");
    int nShown = -1;
    // A sheet is answered by its first page's template, whichever it shows.
    CKvTestDriver::AnswerDialog(922, [&](CKvDialogScript& s) {
        nShown = sheet.GetActiveIndex();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            templates.push_back(sheet.GetPage(i)->m_psp.nTemplateId);
        // The load-area pages carry the default area's captions.
        EXPECT_EQ(std::string(sheet.GetPage(6)->m_strCaption), "Load area - load");
        EXPECT_EQ(std::string(sheet.GetPage(7)->m_strCaption), "Load area - style");
        // The roving-load page is already in front, since flags 1 opens the sheet at index 5, so
        // its mark can be typed without changing pages.
        s.SetText(1775, "RL");
        s.Ok();
    });
    EXPECT_EQ(sheet.nDoModalEx(1), IDOK);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    EXPECT_EQ(nShown, 5);
    // Must stop the test on failure, as begin() + 9 below would run past a shorter vector.
    ASSERT_EQ(templates.size(), 11u);
    EXPECT_EQ(std::vector<UINT>(templates.begin(), templates.begin() + 9), expected);
    EXPECT_EQ(std::string(m_doc->pGetRovingLoadData()->m_strMark), "RL");
}

TEST_F(DrawPrefTest, LineTypeBoxesKeepTheirPlacesAfterTheEditor)
{
    CRDrawPref sheet("Settings drawing objects");
    Run(sheet, 0x8000, [&](CKvDialogScript& s) {
        sheet.SetActivePage(1);
        // The answer for the editor is registered while the sheet's own script runs, before the
        // click on 1579 that opens it. Both dialogs have a list numbered 1188: e addresses the
        // editor's and s the page's.
        CKvTestDriver::AnswerDialog(543, [](CKvDialogScript& e) {
            e.Select(1188, 3);
            // New copies style 3 to row 4 and selects it in the editor. The boxes on the page grow
            // from 4 to 5 rows but must keep rows 1 and 2 instead of taking over the editor's
            // selection.
            e.Click(1007);
            e.Ok();
        });
        s.Click(1579);
        EXPECT_EQ(s.GetCount(1188), 5);
        EXPECT_EQ(s.GetCount(1022), 5);
        EXPECT_EQ(s.GetSelection(1188), 1);
        EXPECT_EQ(s.GetSelection(1022), 2);
        s.Cancel();
    });
}

// ------------------------------------------------------------- polygon page

class PolygonPageTest : public DrawPrefTest
{
protected:
    // Runs the page alone in a plain property sheet, so it edits the polygon passed in. The sheet
    // holds a pointer to the page, so the page is declared first and is destroyed last.
    int RunPage(CRPolygon* pPolygon, std::function<void(CKvDialogScript&)> fn)
    {
        CRDrawPrefPolygon page(pPolygon);
        CPropertySheet sheet("Polygon");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(3097, std::move(fn));
        const int nResult = (int)sheet.DoModal();
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        return nResult;
    }
};

TEST_F(PolygonPageTest, FillingTypeEnablesColourAndLineFilling)
{
    // The types sit at the edges of the ranges: 0 has neither, 1 to 7 have a colour only, and 8 to
    // 13 have a colour and line filling. The last one is also the last of the 14 rows.
    const struct
    {
        int nType;
        bool bColour, bLineFill;
    } cases[] = {{0, false, false}, {1, true, false}, {7, true, false}, {8, true, true}, {13, true, true}};
    CRPolygon polygon;
    RunPage(&polygon, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(2087), 14);
        EXPECT_EQ(s.GetItemText(2087, 0), "None");
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.nType);
            s.Select(2087, c.nType);
            EXPECT_EQ(s.IsEnabled(1798), c.bColour);
            // The boxes that belong to line filling are switched as a group. One of them lagging
            // behind is reported by its number.
            for (int nId : {2088, 2090, 2089, 2091, 1321})
                EXPECT_EQ(s.IsEnabled(nId), c.bLineFill) << nId;
        }
        s.Cancel();
    });
}

TEST_F(PolygonPageTest, ShowsThePolygonAndOkWritesEveryValue)
{
    CRPolygon polygon;
    // Border and filling get different values, so a page that swapped the two styles or the two
    // thicknesses would fail.
    polygon.m_nLineType = 2;
    polygon.m_nThickness = 3;
    polygon.m_nFillType = 9;
    polygon.m_nFillLineType = 1;
    polygon.m_nFillThickness = 2;
    polygon.m_bSnapEnabled = true;
    polygon.m_dFillSpacing = 250.0;
    const int nResult = RunPage(&polygon, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1111), 2);
        // Stored thickness 3 reads "1", and the filling's stored 2 reads "4" below: the text in
        // the box is not the code in the record.
        EXPECT_EQ(s.GetText(1123), "1");
        EXPECT_EQ(s.GetSelection(2087), 9);
        EXPECT_EQ(s.GetSelection(2090), 1);
        EXPECT_EQ(s.GetText(2091), "4");
        EXPECT_EQ(nCheck(s, 2088), (UINT)BST_CHECKED);
        EXPECT_EQ(s.GetText(1321), "250");
        EXPECT_EQ(nCheck(s, 1796), (UINT)BST_UNCHECKED);
        // The border colour is not in use yet, so its button is disabled until 1796 is clicked.
        EXPECT_FALSE(s.IsEnabled(1481));
        s.Select(1111, 3);
        // Select takes a row, which is again not the text shown: row 1 is stored as code 1 here,
        // and row 4 of the filling's box as code 5.
        s.Select(1123, 1);
        s.Click(1796);
        // From 9 to 10 the filling stays one with lines, so the boxes used next remain enabled.
        s.Select(2087, 10);
        s.Select(2090, 2);
        s.Select(2091, 4);
        // Snapping was on, so this click switches it off and the expected value is false.
        s.Click(2088);
        s.SetText(1321, "120.5");
        s.Ok();
    });
    EXPECT_EQ(nResult, IDOK);
    // The casts give the elements the types of the fields they are compared with. Both colours
    // stay 0 because neither colour button was pressed.
    EXPECT_EQ(PolygonStyle(polygon), std::make_tuple((short)3, (WORD)1, true, (COLORREF)0, 10, (short)2, (WORD)5,
                                                     (COLORREF)0, false, 120.5));
}

TEST_F(PolygonPageTest, SpacingIsWrittenOnlyWhenItIsANumberTheFillingKeeps)
{
    // A refused entry leaves the 300 of a new polygon. The lower bound lies between 0.5, which is
    // refused, and 0.9, which is kept.
    const struct
    {
        const char* pszTyped;
        double dExpected;
    } cases[] = {{"", 300.0}, {"0.5", 300.0}, {"abc", 300.0}, {"0.9", 0.9}, {"75", 75.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszTyped);
        // A new polygon for each case, so an expected 300 is the default and not left over from an
        // earlier run.
        CRPolygon polygon;
        // Type 8 is the lowest filling with lines, so the spacing box is enabled.
        polygon.m_nFillType = 8;
        RunPage(&polygon, [&](CKvDialogScript& s) {
            s.SetText(1321, c.pszTyped);
            s.Ok();
        });
        EXPECT_DOUBLE_EQ(polygon.m_dFillSpacing, c.dExpected);
    }
}

// -------------------------------------------------------- section-line page

class SectionPageTest : public DrawPrefTest
{
protected:
    // The page is handed the document's own settings object, so the tests read the result straight
    // from the document after the sheet has closed.
    int RunPage(std::function<void(CKvDialogScript&)> fn)
    {
        CRSectionLinePref page(m_doc->pGetSectionSettings());
        CPropertySheet sheet("Section line");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(923, std::move(fn));
        const int nResult = (int)sheet.DoModal();
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        return nResult;
    }
};

TEST_F(SectionPageTest, ShowsTheSettingsAndTheClippingRule)
{
    // Only the lower limit is in use, which starts the two height boxes in opposite states. One
    // click on each of 1819 and 1820 then reverses both.
    m_doc->pGetSectionSettings()->m_bUseLowerLimit = 1;
    RunPage([&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1111), 3);
        EXPECT_EQ(s.GetItemText(1111, 2), "Arrow head");
        EXPECT_EQ(s.GetSelection(1111), 0);
        EXPECT_EQ(s.GetText(1775), "A");
        EXPECT_EQ(s.GetText(1113), "2");
        EXPECT_EQ(nCheck(s, 2377), (UINT)BST_CHECKED);
        EXPECT_FALSE(s.IsEnabled(1821));
        EXPECT_TRUE(s.IsEnabled(1822));
        s.Click(1819);
        s.Click(1820);
        EXPECT_TRUE(s.IsEnabled(1821));
        EXPECT_FALSE(s.IsEnabled(1822));
        s.Cancel();
    });
}

TEST_F(SectionPageTest, OkWritesEveryFieldAndCancelNone)
{
    // The same edits are made in both rounds and only the closing button differs, so the Cancel
    // round shows that none of them reaches the settings early.
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        *m_doc->pGetSectionSettings() = CRSectionSettings();
        const auto before = SectionValues(*m_doc->pGetSectionSettings());
        CString strFace;
        RunPage([&](CKvDialogScript& s) {
            s.Select(1188, 2);
            // Row 2 of the thickness box is stored as code 4.
            s.Select(1113, 2);
            s.SetText(1091, "3.5");
            strFace = s.GetItemText(1566, 0);
            s.Select(1566, 0);
            s.Select(1111, 1);
            s.SetText(1143, "4");
            // Switches the upper limit on and so enables the height box 1821 filled next.
            s.Click(1819);
            s.SetText(1821, "2500");
            s.SetText(1822, "-100");
            s.SetText(1775, "C");
            // The box starts checked, so this click stores false for m_bShowSupport.
            s.Click(2377);
            s.SetText(2375, "150");
            // The lower height is written although its box stays unchecked.
            if (nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        if (nResult == IDCANCEL)
            EXPECT_EQ(SectionValues(*m_doc->pGetSectionSettings()), before);
        else
            EXPECT_EQ(SectionValues(*m_doc->pGetSectionSettings()),
                      std::make_tuple(2, 4, 3.5, std::string(strFace), 1, 4.0, 2500.0, -100.0, 1, 0,
                                      std::string("C"), false, 150.0));
    }
}

// ------------------------------------------------------ line-style renumbering

TEST_F(DrawPrefTest, DeletingAStyleRenumbersTheDefaultRecords)
{
    CRPolygon* pPolygon = m_doc->pGetPolygonTemplate();
    CRSectionSettings* pSection = m_doc->pGetSectionSettings();
    CRCommon* pCommon = m_doc->pGetCommon();
    // SetUp left this setting on style 1, which would keep that style from being deleted. With it
    // moved, styles 2 and 3 are the ones in use here and have to close the gap.
    pCommon->vSetInt(21, 3);
    pCommon->vSetInt(335, 3);
    pPolygon->m_nLineType = 3;
    pPolygon->m_nFillLineType = 2;
    pSection->m_nLineType = 3;
    // Style 1 is unused and goes; style 0 is held by nothing but the default.
    CKvTestDriver::AnswerDialog(543, [](CKvDialogScript& s) {
        s.Select(1188, 1);
        EXPECT_TRUE(s.IsEnabled(1013));
        s.Click(1013);
        s.Select(1188, 2);
        // Now the old style 3: still used, so it stays.
        EXPECT_FALSE(s.IsEnabled(1013));
        s.Ok();
    });
    CREditLineTypesDlg dlg(nullptr, m_doc.get());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // After style 1 has gone, references to 3 become 2 and the filling's reference to 2 becomes 1.
    EXPECT_EQ(std::make_tuple(pCommon->nGetInt(21), pCommon->nGetInt(335), pPolygon->m_nLineType,
                              pPolygon->m_nFillLineType, pSection->m_nLineType),
              std::make_tuple((short)2, (short)2, (short)2, (short)1, 2));
}

TEST_F(DrawPrefTest, AStyleOfADefaultRecordCannotBeDeleted)
{
    const struct
    {
        const char* pszName;
        std::function<void(CKapDoc&)> fnUse;
    } cases[] = {
        {"polygon border", [](CKapDoc& d) { d.pGetPolygonTemplate()->m_nLineType = 2; }},
        {"polygon line filling", [](CKapDoc& d) { d.pGetPolygonTemplate()->m_nFillLineType = 2; }},
        {"section line", [](CKapDoc& d) { d.pGetSectionSettings()->m_nLineType = 2; }},
        {"viewport", [](CKapDoc& d) { d.pGetCommon()->vSetInt(335, 2); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A document of its own for each case, handed straight to the editor, so the forced
        // document and its settings play no part.
        CKapDoc doc;
        for (int i = 0; i < 3; ++i)
            doc.pGetLineTypeAr()->Add(new CRUserLineType(1, 10 + i, 5, 0));
        c.fnUse(doc);
        // Starts as true, so the test fails if the script does not run.
        bool bDeletable = true;
        CKvTestDriver::AnswerDialog(543, [&](CKvDialogScript& s) {
            s.Select(1188, 2);
            bDeletable = s.IsEnabled(1013);
            s.Cancel();
        });
        CREditLineTypesDlg dlg(nullptr, &doc);
        dlg.DoModal();
        EXPECT_FALSE(bDeletable);
    }
}

// ------------------------------------------------------------ cassette page

class CassettePageTest : public DrawPrefTest
{
protected:
    void SetUp() override
    {
        DrawPrefTest::SetUp();
        // CRAppFlags is one instance shared by the whole program. Flags 14 to 18 are kept in slots
        // 0 to 4 and put back in TearDown, so a change made here does not reach later tests.
        for (int i = 14; i <= 18; ++i)
            m_abFlags[i - 14] = CRAppFlags::pInstance()->bGet(i);
        m_doc->m_nCassetteSymbolSize = 500;
        m_doc->m_crCassetteSymbol = RGB(0, 0, 255);
    }
    void TearDown() override
    {
        for (int i = 14; i <= 18; ++i)
            CRAppFlags::pInstance()->vSet(i, m_abFlags[i - 14]);
        DrawPrefTest::TearDown();
    }
    // The page comes from the caller, who can set it up before it opens and read its change marks
    // after it has closed.
    int RunPage(CRShowTralvek& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Drawing options");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(3018, std::move(fn));
        const int nResult = (int)sheet.DoModal();
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        return nResult;
    }
    CRShowMode m_mode;
    bool m_abFlags[5] {};
};

TEST_F(CassettePageTest, In3DModeOnlyTheCassetteSwitchShows)
{
    CRShowTralvek page(&m_mode);
    // Set between construction and opening, because the visibility of the controls is checked as
    // soon as the page is up.
    page.m_b3D = true;
    RunPage(page, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(1976));
        for (int nId : {2180, 2125, 2126, 2171, 2175, 2176, 2177, 2178, 2179, 2209, 1877, 1193, 1194, 2210, 2211})
            EXPECT_FALSE(s.IsVisible(nId)) << nId;
        s.Cancel();
    });
}

TEST_F(CassettePageTest, TheAutomaticDimensionSwitchDecidesTheSharedKey)
{
    // Written before the page is constructed, since the constructor already reads these keys.
    WriteAppIni("[Export]\r\nCassettesIncludeDim=0\r\n");
    m_mode.vSetFlag(57, 1);
    CRShowTralvek page(&m_mode);
    RunPage(page, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsEnabled(2125));
        EXPECT_FALSE(s.IsEnabled(2176));
        // This click alone does not alter CassettesIncludeDim, which is still 0 after OK. The
        // click on 2171 does turn its own key to 1, which shows that OK wrote the file.
        s.Click(2125);
        s.Click(2171);
        s.Ok();
    });
    EXPECT_NE(AppIniText().find("CassettesIncludeDim=0"), std::string::npos);
    EXPECT_NE(AppIniText().find("CassettesIncludeProfiles=1"), std::string::npos);
    // Not opened at all: its members show what the constructor read back. The key value 0 appears
    // in both m_bIncludeDim and m_bAutoDim.
    CRShowTralvek again(&m_mode);
    EXPECT_EQ(std::make_tuple(again.m_bIncludeDim, again.m_bAutoDim, again.m_bIncludeProfiles),
              std::make_tuple(0, 0, 1));
}

TEST_F(CassettePageTest, TheSymbolIsStoredOnlyWhileShownAndOnlyClicksMarkThePage)
{
    // In the second case the size is typed while its box is disabled, so 500 stays and the page
    // counts as unchanged. In the third the click enables the symbol first, so 750 is stored.
    const struct
    {
        const char* pszName;
        int bShowSymbol;
        bool bClick;
        int nSize;
        bool bChanged;
    } cases[] = {
        {"symbol shown, size typed", 1, false, 750, true},
        {"symbol off, size typed", 0, false, 500, false},
        {"symbol switched on by a click", 0, true, 750, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Cases share the document and the mode, so the size and flag 74 are set anew; the first
        // case leaves 750 behind.
        m_doc->m_nCassetteSymbolSize = 500;
        m_mode.vSetFlag(74, (short)c.bShowSymbol);
        CRShowTralvek page(&m_mode);
        RunPage(page, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(2210), "500");
            EXPECT_EQ(s.IsEnabled(2210), c.bShowSymbol != 0);
            // Comes before the typing, so that the symbol is on when the size is entered.
            if (c.bClick)
                s.Click(1877);
            s.SetText(2210, "750");
            s.Ok();
        });
        EXPECT_EQ(m_doc->m_nCassetteSymbolSize, c.nSize);
        EXPECT_EQ(page.m_bChanged, c.bChanged);
        // Typing a size sets m_bChanged but leaves this mark alone, as the first case shows; it
        // follows the click on 1877.
        EXPECT_EQ(page.m_bTralvekChanged, c.bClick);
        EXPECT_EQ(m_doc->m_crCassetteSymbol, RGB(0, 0, 255));
    }
}

} // namespace
