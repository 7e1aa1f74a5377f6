// The trussmark commands of the Truss menu on an opened house, each worked
// as a user does it: trusses picked in the plan in the order the marks are
// to follow, a master truss and the trusses that take its mark, a truss
// given a mark of its own, the matching trusses grouped under one mark,
// a truss of a grouped mark deleted, the truss macro command with no macro
// to offer;
// then the loose timber list of the Lists menu.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace trussmarksscenario
{
// Dialog ids to wait for, and in MATCH_ALL the button pressed in the matching question.
enum : UINT
{
    DLG_MATCH_QUESTION = 329,
    MATCH_ALL = 1268,
    DLG_LOOSE_TIMBER = 325,
};

// The mark of the truss standing at x; on the program's thread.
CString strMarkAt(double x)
{
    CRTruss* p = pTrussStandingAtX(x);
    return p != nullptr ? p->m_strMark : CString("(no truss)");
}

// The overload with a scenario goes through OnUi and is for the steps; conditions given to
// WaitUntil use the one without it.
CString strMarkAt(CKvScenario& s, double x)
{
    CString str;
    s.OnUi([&] { str = strMarkAt(x); });
    return str;
}

// How many trusses of the house carry the mark, and how many marks there are.
// On the program's thread.
int nTrussesWithMark(const CString& strMark)
{
    int n = 0;
    // This walks pGetAllTrussAr, while nMarks below walks pGetTrussAr, so the two results need not
    // cover the same trusses and should not be set against each other.
    CRTrussAr* pTrusses = pGetActiveDoc()->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        n += pTrusses->pGetTruss(i)->m_strMark == strMark ? 1 : 0;
    return n;
}

int nTrussesWithMark(CKvScenario& s, const CString& strMark)
{
    int n = 0;
    s.OnUi([&] { n = nTrussesWithMark(strMark); });
    return n;
}

size_t nMarks(CKvScenario& s)
{
    // The set drops repeated marks, so its size is the number of different marks and not of
    // trusses.
    std::set<CString> marks;
    s.OnUi([&] {
        CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            marks.insert(pTrusses->pGetTruss(i)->m_strMark);
    });
    return marks.size();
}


} // namespace trussmarksscenario

using namespace trussmarksscenario;

TEST(TrussMarks, OrderGroupUniqueAndMatchingMarksAndTheLooseTimberList)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("TrussMarks", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(1200) != nullptr; },
                    "the house is open");
        // The two marks must differ, or the swap checked below would look done before anything had
        // happened.
        const CString strFirst = strMarkAt(s, 600), strSecond = strMarkAt(s, 1200);
        ASSERT_NE(strFirst, strSecond);

        s.Step("Truss > Order trussmark: the second truss picked first takes the first mark, then the first the next");
        s.ChooseMenu("Truss>Order trussmark");
        s.WaitUntil([] { return bPromptIs("1) Specify start trussmark"); }, "the order prompt");
        // The order of the clicks is the input. 1200 is picked first and takes strFirst, 600 comes
        // next and takes strSecond, which amounts to a swap of the two.
        vClickTruss(s, 1200);
        vClickTruss(s, 600);
        s.Screenshot("order-picked");
        s.ClickToolbarButton(SCENARIO_ID_EXECUTE_COMMAND);
        // Renamed marks take their design files along: no undo step covers that.
        s.WaitForMessageBox("cannot be undone");
        s.AnswerMessageBox(IDYES);
        s.WaitUntil([&] { return strMarkAt(1200) == strFirst && strMarkAt(600) == strSecond; },
                    "the two marks swapped");
        vEndCommand(s, 33048);

        s.Step("Truss > Group trussmarks: the truss at 1800 takes the mark of the master at 600");
        // Read again after the swap: the truss at 600 now carries what strSecond held.
        const CString strMaster = strMarkAt(s, 600);
        const CString strThird = strMarkAt(s, 1800);
        const int nMasterCount = nTrussesWithMark(s, strMaster);
        s.ChooseMenu("Truss>Group trussmarks");
        s.WaitUntil([] { return bPromptIs("Specify truss"); }, "the master is asked for");
        // The role depends on the prompt: the truss clicked here gives the mark, those clicked at
        // the next prompt take it.
        vClickTruss(s, 600);
        s.WaitUntil([] { return bPromptIs("Select trusses"); }, "the trusses are asked for");
        vClickTruss(s, 1800);
        s.ClickToolbarButton(SCENARIO_ID_EXECUTE_COMMAND);
        s.WaitUntil([&] { return strMarkAt(1800) == strMaster; }, "the truss carries the master's mark");
        EXPECT_EQ(nTrussesWithMark(s, strMaster), nMasterCount + 1);
        // Zero also relies on the sample: the truss at 1800 must have been the only one with its
        // mark before grouping.
        EXPECT_EQ(nTrussesWithMark(s, strThird), 0) << "the mark left behind is carried by no truss";
        vEndCommand(s, 32850);

        s.Step("Truss > Unique trussmark: the truss at 1800 gets a mark typed in the bar and, asked, its "
               "design file under the new mark");
        s.ChooseMenu("Truss>Unique trussmark");
        s.WaitUntil([] { return bPromptIs("Select trusses"); }, "the trusses are asked for");
        vClickTruss(s, 1800);
        CString strProposed;
        // The condition also stores what it reads, so strProposed holds the proposal when the wait
        // ends. That only shows that a mark is proposed; the typed one replaces it below.
        s.WaitUntil(
            [&] {
                strProposed = pGetToolEntry()->GetMarkText();
                return !strProposed.IsEmpty();
            },
            "a free mark proposed");
        // A mark of the user's own, so that no older design lies under it.
        HWND hMarkBar = nullptr;
        s.OnUi([&] { hMarkBar = pGetToolEntry()->m_hWnd; });
        s.TypeInto(hMarkBar, CRToolEntry::IDC_NUMBER_INP, "U7");
        // From here on strProposed stands for the typed mark, so the checks below look for U7 and
        // not for the program's own proposal.
        strProposed = "U7";
        CString strOldSpan;
        // The span has to be read before the command is executed. Afterwards the truss at 1800
        // names the design file of its new mark, and the old file could no longer be reached
        // through it.
        s.OnUi([&] {
            strOldSpan = strGetProfileString("Geo_ZOL", "Span", "none",
                                             pTrussStandingAtX(1800)->GetDesignFileName(pGetActiveDoc()));
        });
        s.ClickToolbarButton(SCENARIO_ID_EXECUTE_COMMAND);
        s.WaitForMessageBox("Do you want to copy Truss's file to the new trussmark?");
        s.AnswerMessageBox(IDYES);
        s.WaitUntil([&] { return strMarkAt(1800) == strProposed; }, "the truss carries the proposed mark");
        s.OnUi([&] {
            const CString strNewFile = pTrussStandingAtX(1800)->GetDesignFileName(pGetActiveDoc());
            EXPECT_NE(strNewFile.Find(strProposed), -1) << strNewFile;
            EXPECT_EQ(strGetProfileString("Geo_ZOL", "Span", "none", strNewFile), strOldSpan)
                << "the old mark's design went along to the new one";
        });
        EXPECT_EQ(nTrussesWithMark(s, strProposed), 1);
        // The master's mark had nMasterCount + 1 trusses after grouping; with the truss at 1800
        // gone to U7 it must be back at nMasterCount.
        EXPECT_EQ(nTrussesWithMark(s, strMaster), nMasterCount);
        vEndCommand(s, 32851);

        s.Step("Truss > Find matching trusses: All groups the house's equal trusses under fewer marks");
        const size_t nMarksBefore = nMarks(s);
        s.ChooseMenu("Truss>Find matching trusses");
        HWND hQuestion = s.WaitForDialog(DLG_MATCH_QUESTION);
        // A find position of 0 means the question starts with this text; what follows it is left
        // open.
        EXPECT_EQ(s.GetControlText(hQuestion, 1180).Find("Do you want to change trussmark for "), 0)
            << s.GetControlText(hQuestion, 1180);
        s.Screenshot("matching-question");
        s.ClickControl(hQuestion, MATCH_ALL);
        s.WaitForDialogGone(DLG_MATCH_QUESTION);
        EXPECT_FALSE(s.MessageBoxShown()) << "matches were found: no message that none are left";
        EXPECT_LT(nMarks(s), nMarksBefore);
        s.Screenshot("matched");

        s.Step("Edit > Delete on a truss of a grouped mark: the trusses left with the mark count one piece fewer");
        // Read only now, since the matching may have given the truss at 4800 another mark.
        const CString strGrouped = strMarkAt(s, 4800);
        const int nGrouped = nTrussesWithMark(s, strGrouped);
        // At least three are needed so that two or more still share the mark after one is deleted.
        ASSERT_GE(nGrouped, 3) << "matching put the middle trusses under one mark";
        vClickTruss(s, 4800);
        // Delete works on the selection, so the step waits until it holds exactly the clicked
        // truss before choosing the menu item.
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is selected");
        s.ChooseMenu("Edit>Delete");
        s.WaitUntil([&] { return nTrussesWithMark(strGrouped) == nGrouped - 1; }, "the truss is gone");
        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetAllTrussAr();
            bool bCounted = false;
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                if (CRTruss* p = pTrusses->pGetTruss(i); p->m_strMark == strGrouped && p->bTypeNoActive())
                {
                    // The stored quantity counts plies: with 3 trusses of 2 plies each, deleting
                    // one must leave (3 - 1) * 2 = 4. Trusses whose type number is not active are
                    // passed over, and bCounted makes sure at least one was compared.
                    EXPECT_EQ(p->m_nQuantity, (nGrouped - 1) * p->m_nPlies) << "the stored quantity of the mark";
                    bCounted = true;
                }
            EXPECT_TRUE(bCounted) << "the mark's trusses count by type number";
        });
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return nTrussesWithMark(strGrouped) == nGrouped; }, "Undo brings the truss back");

        s.Step("Truss > Truss macro...: the program knows no truss macro and says so");
        s.ChooseMenu("Truss>Truss macro...");
        s.WaitForMessageBox("No truss macro is available");
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return nActiveCommand() != 32839; }, "the macro command ended");

        s.Step("Truss > Draw infill as Post: the truss at 3000 on the north wall gets posts under the mark field's "
               "mark, and the field moves on to the next");
        s.ChooseMenu("Truss>Draw infill");
        HWND hBar = nullptr;
        s.OnUi([&] { hBar = pGetToolEntry()->m_hWnd; });
        s.SelectComboItem(hBar, CRToolEntry::IDC_COMBO_INP, "Post");
        s.WaitUntil([] { return bPromptIs("Select trusses to be supported."); }, "the supported trusses are asked for");
        CString strPostMark;
        // Read before any post is placed, because the field moves on to another mark afterwards,
        // which is checked at the end of this step.
        s.OnUi([&] { strPostMark = pGetToolEntry()->GetMarkText(); });
        ASSERT_FALSE(strPostMark.IsEmpty());
        const int nPostsBefore = nTrussesWithMark(s, strPostMark);
        vClickTruss(s, 3000);
        // Return closes the choice of supported trusses; the second Return below closes that of
        // the supports, and only then are the posts made.
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return bPromptIs("Select supporting trusses/walls."); }, "the supports are asked for");
        // Between two trusses, on the north wall's band inside the outline.
        s.Click(s.ActiveView(), ptPlanToView(s, 3300, 5925));
        s.PressKey(VK_RETURN);
        // How many posts come is left open; the step only asks for more under this mark than
        // before.
        s.WaitUntil([&] { return nTrussesWithMark(strPostMark) > nPostsBefore; }, "posts under the mark");
        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetAllTrussAr();
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                if (CRTruss* p = pTrusses->pGetTruss(i); p->m_strMark == strPostMark) {
                    EXPECT_EQ(p->m_Type, CRTrussType(5, 10)) << "a post is loose timber of the Post kind";
                    // The tolerance of 100 is well below the 600 to the next truss at 3600, so a
                    // post under the wrong truss would fail.
                    EXPECT_NEAR(p->pGetPnt(0)->x, 3000, 100) << "the post stands under the truss at 3000";
                }
            EXPECT_NE(pGetToolEntry()->GetMarkText(), strPostMark);
            EXPECT_TRUE(bPromptIs("Select trusses to be supported.")) << "more posts can be placed";
        });
        s.Screenshot("posts");
        vEndCommand(s, 33028);

        s.Step("Lists > Loose timber... shows the loose timber list, Cancel closes it");
        s.ChooseMenu("Lists>Loose timber...");
        HWND hList = s.WaitForDialog(DLG_LOOSE_TIMBER);
        s.Screenshot("loose-timber");
        s.ClickControl(hList, IDCANCEL);
        s.WaitForDialogGone(DLG_LOOSE_TIMBER);

        vExitDiscardingChanges(s);
    });
}
