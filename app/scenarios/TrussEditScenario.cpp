// Copying trusses of an opened house in rows, as a user does it from the
// object menu of a truss: a quantity at a spacing on the clicked side,
// copies at a spacing up to a point, and copies spread evenly up to a
// point; a truss drawn across others trims them; then the truss's Gable
// ladder page switches a ladder on; a steel beam drawn without the
// undesigned-member question emits as the question was last answered.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace trusseditscenario
{
// These are ids the steps wait for or click, except nLadderTab: that is a tab position handed to
// vClickSheetTab, so it has to follow when pages are added to or moved in the truss sheet.
constexpr UINT nTrussSheet = 256;
constexpr int nLadderTab = 9;
constexpr int nLadderSwitch = 1425;
constexpr UINT nCancel = 32799;
constexpr UINT nAdjustTrusses = 528;
constexpr int nSameMark = 1027;

// Whether a truss of the active project runs from (x, 0) to (x, 6000);
// on the program's thread.
CRTruss* pTrussAtX(double x)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    // The match depends on direction and full length: point 0 must be at y 0 and point 1 at y
    // 6000. A truss drawn the other way, or trimmed at one end, is not found here, so steps that
    // trim trusses need a search of their own.
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* p = pTrusses->pGetTruss(i);
            p != nullptr && p->m_Pnt[0].bNear2D(CGPoint(x, 0.0)) && p->m_Pnt[1].bNear2D(CGPoint(x, 6000.0)))
            return p;
    return nullptr;
}

INT_PTR nTrusses()
{
    // With no document the result is -1, so it can't be taken for a house without trusses. It
    // reads the document directly and belongs on the program's thread; conditions given to
    // WaitUntil call it as it is.
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetTrussAr()->GetSize() : -1;
}

INT_PTR nTrussesFrom(CKvScenario& s)
{
    // For steps outside the program's thread: the count is fetched inside OnUi and handed back
    // through the captured local.
    INT_PTR n = 0;
    s.OnUi([&] { n = nTrusses(); });
    return n;
}

// The program on a sample package, its start dialogs passed and its house open.
void vRunOnTheSample(const std::filesystem::path& sample, const std::function<void(CKvScenario&)>& fnSteps)
{
    vRunScenario("TrussEdit", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        // The wait asks for a truss as well as a document, because each step list starts by
        // looking for trusses at known places.
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && nTrusses() > 0; }, "the house is open");
        fnSteps(s);
    });
}


// The object menu of the truss at x (below the ridge line), and one of its
// items.
void vChooseFromTrussMenu(CKvScenario& s, double x, LPCTSTR lpszItem)
{
    // y 2000 lies on an untrimmed truss, which spans 0 to 6000, and also on what is left of one
    // cut off at y 1000. A truss that keeps no part at y 2000 can't be reached through this
    // helper.
    s.Click(s.ActiveView(), ptPlanToView(s, x, 2000), KV_BUTTON_RIGHT);
    s.ChoosePopupItem(lpszItem);
}

// "Copy with quantity and c/c" of the truss at x: the spacing typed, then a
// click on the side the copies go to, up to the quantity's question.
void vCopyAtSpacingToTheSide(CKvScenario& s, double x, LPCTSTR lpszSpacing, double xSide, double ySide)
{
    // The helper stops with the command still running at the quantity prompt, so the caller has to
    // type the number of copies next.
    vChooseFromTrussMenu(s, x, "Copy with quantity and c/c");
    s.WaitUntil([] { return bPromptIs("Specify C/C"); }, "the spacing is asked for");
    HWND hBar = nullptr;
    // The bar's window handle is read on the program's thread; the typing itself is then driven
    // from the scenario through that handle.
    s.OnUi([&] { hBar = pGetToolEntry()->m_hWnd; });
    // The spacing is only typed into the edit field here; the prompt moves on to the quantity
    // after the click on the side further down.
    s.TypeInto(hBar, CRToolEntry::IDC_EDIT_INP, lpszSpacing);
    // The side comes from where the pointer is when the click is taken.
    const POINT pt = ptPlanToView(s, xSide, ySide);
    HWND hView = s.ActiveView();
    // SetCursorPos wants screen coordinates while Click gets the view's own, so a copy of the
    // point is converted and pt stays as it was for the click.
    s.OnUi([&] {
        POINT ptScreen = pt;
        ClientToScreen(hView, &ptScreen);
        SetCursorPos(ptScreen.x, ptScreen.y);
    });
    s.Click(hView, pt);
    s.WaitUntil([] { return bPromptIs("Specify quantity"); }, "the quantity is asked for");
}
} // namespace trusseditscenario

using namespace trusseditscenario;

TEST(TrussEdit, CopyTrussesInRowsAndSwitchOnAGableLadder)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunOnTheSample(sample, [](CKvScenario& s) {
        // Baseline for the first two steps, which check running totals against it: 2 copies, then
        // 3 more, make nCount + 5.
        INT_PTR nCount = 0;
        s.OnUi([&] { nCount = nTrusses(); });

        s.Step("Copy the truss at 600 twice at 200 to the side clicked: the left");
        // The side point at x 450 is left of 600, so the copies go towards smaller x. Only the
        // side matters: 450 is no multiple of the spacing, yet the copies land at 600 - 200 = 400
        // and 400 - 200 = 200.
        vCopyAtSpacingToTheSide(s, 600, "200", 450, 2000);
        s.Screenshot("quantity-arrow");
        // The quantity counts the copies without the truss they are made from, so 2 adds two
        // trusses.
        vTypeIntoCommandToolbar(s, "2");
        s.WaitUntil([] { return pTrussAtX(400) != nullptr && pTrussAtX(200) != nullptr; }, "two copies to the left");
        s.OnUi([&] { EXPECT_EQ(nTrusses(), nCount + 2); });
        s.Screenshot("quantity-copied");

        s.Step("Copy the truss at 9600 at 100 up to a point at 9900, without an end truss");
        vChooseFromTrussMenu(s, 9600, "Copy over an area with c/c");
        s.WaitUntil([] { return bPromptIs("Specify C/C"); }, "the spacing is asked for");
        vTypeIntoCommandToolbar(s, "100");
        s.WaitUntil([] { return bPromptIs("Specify point"); }, "the point is asked for");
        // From 9600 in steps of 100 the copies stand at 9700, 9800 and 9900. The last one falls
        // exactly on the given point and still counts as one of the three.
        vTypeIntoCommandToolbar(s, "9900,3000");
        s.WaitUntil([] { return bPromptIs("End truss"); }, "the end truss is asked for");
        s.OnUi([] { EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 1) << "nothing there: No"; });
        s.Screenshot("area-end-truss");
        // The click in the plan accepts the end truss answer the bar offers. The point lies
        // between the trusses at 6600 and 7200, away from both.
        s.Click(s.ActiveView(), ptPlanToView(s, 7000, 1500));
        s.WaitUntil([] { return pTrussAtX(9700) != nullptr && pTrussAtX(9800) != nullptr && pTrussAtX(9900) != nullptr; },
                    "three copies up to the point");
        s.OnUi([&] { EXPECT_EQ(nTrusses(), nCount + 5); });

        s.Step("Cancel at the end truss asks for the spacing again; Cancel again ends");
        vChooseFromTrussMenu(s, 5400, "Copy over an area with c/c");
        s.WaitUntil([] { return bPromptIs("Specify C/C"); }, "the spacing is asked for");
        vTypeIntoCommandToolbar(s, "100");
        s.WaitUntil([] { return bPromptIs("Specify point"); }, "the point is asked for");
        vTypeIntoCommandToolbar(s, "5700,3000");
        s.WaitUntil([] { return bPromptIs("End truss"); }, "the end truss is asked for");
        // Cancel at this prompt goes back past the point to the spacing, so a second Cancel is
        // needed to leave the command.
        s.ClickToolbarButton(nCancel);
        s.WaitUntil([] { return bPromptIs("Specify C/C"); }, "the spacing is asked for again");
        s.ClickToolbarButton(nCancel);
        s.WaitUntil([] { return !bPromptIs("Specify C/C"); }, "the command ended");
        // 5400 + 100 = 5500 is where the first copy would stand, so nothing there shows that the
        // cancelled round left no copy behind.
        s.OnUi([] { EXPECT_EQ(pTrussAtX(5500), nullptr); });

        s.Step("Spread copies of the truss at 3000 evenly up to the near face of the truss at 3600, at most 200 apart");
        CString strFace;
        // The end point is taken from the truss's own side line instead of a fixed number, so the
        // step does not depend on how thick the truss at 3600 is. The text has the "x,y" form the
        // command bar takes, with x to three decimals.
        s.OnUi([&] {
            CRTruss* pNext = pTrussAtX(3600);
            ASSERT_NE(pNext, nullptr);
            CGLine face;
            pNext->GetSideLine(face, 2);
            strFace.Format("%.3f,2000", face.m_ptStart.x);
        });
        // The count is taken afresh just before the command, so this check does not lean on the
        // totals of the earlier steps.
        const INT_PTR nBefore = nTrussesFrom(s);
        vChooseFromTrussMenu(s, 3000, "Copy over an area, distributed c/c");
        s.WaitUntil([] { return bPromptIs("Specify max C/C"); }, "the maximum spacing is asked for");
        vTypeIntoCommandToolbar(s, "200");
        s.WaitUntil([] { return bPromptIs("Specify point"); }, "the point is asked for");
        vTypeIntoCommandToolbar(s, strFace);
        s.WaitUntil([] { return bPromptIs("End truss"); }, "the end truss is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 7000, 1500));
        // With 200 as the upper limit the even spacing comes out at 150: 3150, 3300 and 3450. A
        // fourth copy would stand at 3600, on the truss already there, so the count below must
        // grow by 3 and not by 4.
        s.WaitUntil([] { return pTrussAtX(3150) != nullptr && pTrussAtX(3300) != nullptr; },
                    "copies at 150 up to the next truss");
        s.OnUi([&] { EXPECT_EQ(nTrusses(), nBefore + 3) << "none on the truss at the end"; });
        s.Screenshot("distributed");

        s.Step("Truss > Draw truss across the trusses at 6600 and 7200; Adjust by a click above it; Adjust trusses: "
               "Same trussmark, OK: both keep their part above the new truss");
        // pTrussAtX finds full-length trusses only, so this also makes sure that neither truss was
        // trimmed before the new one is drawn.
        s.OnUi([&] {
            ASSERT_NE(pTrussAtX(6600), nullptr);
            ASSERT_NE(pTrussAtX(7200), nullptr);
        });
        s.ChooseMenu("Truss>Draw truss");
        s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "the first point is asked");
        // The new truss runs from x 6400 to 7400 at y 1000. It crosses the trusses at 6600 and
        // 7200 but ends short of the one at 6000, which the next step copies untrimmed.
        vTypeIntoCommandToolbar(s, "6400,1000");
        s.WaitUntil([] { return bPromptIs("Specify point 2"); }, "the second point is asked");
        vTypeIntoCommandToolbar(s, "7400,1000");
        {
            HWND hNew = s.WaitForDialog(nTrussSheet);
            s.ClickControl(hNew, IDOK);
            s.WaitForDialogGone(nTrussSheet);
        }
        s.WaitUntil([] { return bPromptIs("Specify side to retain"); }, "the side to keep is asked");
        // The click at y 3000 is above the new truss at y 1000, so the parts from 1000 to 6000 are
        // the ones to keep.
        s.Click(s.ActiveView(), ptPlanToView(s, 6900, 3000));
        HWND hAdjust = s.WaitForDialog(nAdjustTrusses);
        s.Screenshot("adjust-trusses");
        s.ClickControl(hAdjust, nSameMark);
        s.ClickControl(hAdjust, IDOK);
        s.WaitForDialogGone(nAdjustTrusses);
        // After a finished truss the command asks for a first point again. It has to be ended with
        // Escape below before another command is chosen.
        s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "the command starts again");
        s.OnUi([&] {
            for (double x : {6600.0, 7200.0})
            {
                // The trimmed trusses no longer start at y 0, so pTrussAtX would miss them. They
                // are found by the upper end at y 6000, which the trimming leaves alone, whichever
                // of the two points holds it.
                CRTruss* p = nullptr;
                for (INT_PTR i = 0; i < pGetActiveDoc()->pGetTrussAr()->GetSize(); ++i)
                    if (CRTruss* q = pGetActiveDoc()->pGetTrussAr()->pGetTruss(i);
                        q->m_Pnt[1].bNear2D(CGPoint(x, 6000.0)) || q->m_Pnt[0].bNear2D(CGPoint(x, 6000.0)))
                        p = q;
                ASSERT_NE(p, nullptr) << x;
                // The smaller y is the lower end, whichever way the truss runs. It must have moved
                // from 0 to the new truss at 1000, within half a unit.
                EXPECT_NEAR(std::min(p->m_Pnt[0].y, p->m_Pnt[1].y), 1000.0, 0.5) << x << ": trimmed to the new truss";
            }
        });
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return !bPromptIs("Specify point 1"); }, "the command ends");

        s.Step("Copy the truss at 6000 once at 500 to the right, across the truss just drawn; Adjust trusses: "
               "Same trussmark, OK: the copy keeps its part on the side of the truss it was copied from");
        // 6000 + 500 = 6500 lies within the drawn truss's range of 6400 to 7400, so the single
        // copy has to cross it. The source at 6000 lies outside that range and is itself
        // untouched.
        vCopyAtSpacingToTheSide(s, 6000, "500", 6200, 4000);
        vTypeIntoCommandToolbar(s, "1");
        hAdjust = s.WaitForDialog(nAdjustTrusses);
        s.ClickControl(hAdjust, nSameMark);
        s.ClickControl(hAdjust, IDOK);
        s.WaitForDialogGone(nAdjustTrusses);
        // Here the order of the ends is checked too: point 0 at y 1000 and point 1 at y 6000, so
        // the copy keeps the direction of its source. No side was clicked this time, unlike when
        // the truss was drawn.
        s.WaitUntil([] {
            CRTrussAr* pAll = pGetActiveDoc()->pGetTrussAr();
            for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
                if (CRTruss* p = pAll->pGetTruss(i); p->m_Pnt[0].bNear2D(CGPoint(6500, 1000)) &&
                                                     p->m_Pnt[1].bNear2D(CGPoint(6500, 6000)))
                    return true;
            return false;
        }, "the copy at 6500 starts at the truss it crosses");
        s.Screenshot("copy-trimmed");

        s.Step("Right-click the truss at 1200, Properties, Gable ladder page: switch the ladder on");
        vChooseFromTrussMenu(s, 1200, "Properties");
        HWND hSheet = s.WaitForDialog(nTrussSheet);
        vClickSheetTab(s, hSheet, nLadderTab);
        // GetDescendantWindow also finds controls on a page that is hidden, so finding the switch
        // is not enough; it must be visible before it is clicked.
        s.WaitUntil([&] { return CWnd::FromHandle(hSheet)->GetDescendantWindow(nLadderSwitch) != nullptr &&
                                 CWnd::FromHandle(hSheet)->GetDescendantWindow(nLadderSwitch)->IsWindowVisible(); },
                    "the Gable ladder page shows");
        s.ClickControl(hSheet, nLadderSwitch);
        s.Screenshot("gable-ladder-page");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(nTrussSheet);
        // The truss is looked up again after OK. It must still run its full length at 1200, and
        // with the ladder on it has to report itself as multiple.
        s.OnUi([] {
            CRTruss* p = pTrussAtX(1200);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->bIsMultiple());
        });

        vExitDiscardingChanges(s);
    });
}

// Settings > Settings truss..., the Material page: the depth of a loose-timber
// member can be typed exactly where the project's size rule for that member
// is "Follow material settings"; where the rule takes the depth from the main
// truss or one size up the cell is locked.
TEST(TrussEdit, TheMaterialPageOffersTheDepthsTheSizeRulesLeaveToIt)
{
    // nMaterialPage is the id of a page, not a tab position; nSheetTabOf turns it into one. All
    // four are constexpr, which lets the lambda below use them without capturing anything.
    constexpr UINT nTrussSettings = 266, nMaterialPage = 270;
    constexpr int nDimGrid = 1175, nDepthColumn = 3;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunOnTheSample(sample, [](CKvScenario& s) {

        s.Step("Settings > Settings truss..., the Material tab");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(nTrussSettings);
        // A negative position means the sheet has no such page, so the test stops here before a
        // tab is clicked.
        const int nMaterialTab = nSheetTabOf(s, hSettings, nMaterialPage);
        ASSERT_GE(nMaterialTab, 0) << "the truss settings have a material page";
        vClickSheetTab(s, hSettings, nMaterialTab);
        // Gives null until the grid both exists and is visible, so the same lambda serves as the
        // wait condition and afterwards as the source of the handle.
        auto hGridShown = [hSettings] {
            CWnd* pGrid = CWnd::FromHandle(hSettings)->GetDescendantWindow(nDimGrid);
            return pGrid != nullptr && pGrid->IsWindowVisible() ? pGrid->m_hWnd : HWND(nullptr);
        };
        s.WaitUntil([&] { return hGridShown() != nullptr; }, "the size grid shown");
        s.Screenshot("material-page");

        // Dimension ids 5 to 9 are the loose-timber members 0 to 4.
        int nOpen = 0, nChecked = 0;
        s.OnUi([&] {
            const HWND hGrid = hGridShown();
            const CRFormats* pFormats = pGetActiveDoc()->pGetFormats();
            for (int nRow = 2; nRow <= SpreadGetMaxRows(hGrid); ++nRow)
            {
                // The zeroed buffer reads as an empty string if nothing is written to it. atoi
                // gives 0 for that and for text that is no number, and the range check below drops
                // such rows.
                char sz[32] = {};
                SpreadGetData(hGrid, 1, nRow, sz);
                const int nId = std::atoi(sz);
                // The upper bound guards the lookup that follows: id 7 becomes index 2, which is
                // read only if there are at least three alternatives.
                if (nId < 5 || nId > 9 || nId - 5 >= pFormats->nGetAlternativeCount())
                    continue;
                // Alternative 0 is the rule that leaves the depth to this page, so its cell must
                // be open; a different value means the depth comes from elsewhere and the cell
                // must be locked.
                const bool bRule = pFormats->nGetAlternative(nId - 5) != 0;
                EXPECT_EQ(SpreadGetLock(hGrid, nDepthColumn, nRow) != FALSE, bRule) << "dimension " << nId;
                ++nChecked;
                nOpen += bRule ? 0 : 1;
            }
        });
        EXPECT_GT(nChecked, 0) << "the grid lists loose-timber members";
        EXPECT_GT(nOpen, 0) << "a member sized on this page";
        s.ClickControl(hSettings, IDCANCEL);
        s.WaitForDialogGone(nTrussSettings);
        vExitDiscardingChanges(s);
    });
}

// A steel beam drawn as a floor component: the undesigned-member question
// offers "Emit load transfer"; told not to show the question again, the
// next steel beam is drawn without it and emits as the answer said.
TEST(TrussEdit, ASteelBeamDrawnWithoutTheQuestionEmitsAsTheLastAnswerSaid)
{
    using namespace trusseditscenario;
    constexpr UINT nUndesignedQuestion = 2283;
    constexpr int nDoNotShowAgain = 1036, nEmit = 1039;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunOnTheSample(sample, [](CKvScenario& s) {

        // Draws one steel beam east of the house at the given y (clear of the walls); answers
        // the question when it comes.
        auto vDrawBeam = [&](double y, bool bQuestion) {
            const INT_PTR nBefore = nTrussesFrom(s);
            s.ChooseMenu("Floor>Draw floor component");
            vWaitForPrompt(s, "Specify point 1");
            CString strSteel;
            HWND hBar = nullptr;
            s.OnUi([&] {
                // The combo entry is chosen by the name the formats give for type (2, 1), so the
                // step holds whatever text the beam is listed under.
                strSteel = pGetActiveDoc()->pGetFormats()->GetTypeName(2, 1);
                hBar = pGetToolEntry()->m_hWnd;
            });
            s.SelectComboItem(hBar, CRToolEntry::IDC_COMBO_INP, strSteel);
            s.OnUi([] {
                // Both numbers are checked in one comparison: 2 * 100 + 1 = 201. If the position
                // were not filled in, the starting values would give -101 and fail.
                int f = -1, v = -1;
                CRToolEntry* pBar = pGetToolEntry();
                pGetActiveDoc()->pGetFormats()->vGetTypePos((int)pBar->dwGetComboItemData(pBar->nGetComboSel()), f, v);
                EXPECT_EQ(f * 100 + v, 201) << "the steel beam is chosen";
            });
            s.Click(s.ActiveView(), ptPlanToView(s, 10800, y));
            vWaitForPrompt(s, "Specify point 2");
            s.Click(s.ActiveView(), ptPlanToView(s, 13000, y));
            vWaitForPrompt(s, "Specify Z-level");
            vTypeIntoCommandToolbar(s, "2400");
            if (bQuestion)
            {
                HWND hAsk = s.WaitForDialog(nUndesignedQuestion);
                // The emit choice must already be set when the question opens; the test does not
                // set it itself but only confirms it with Yes.
                s.OnUi([&] { EXPECT_EQ(::IsDlgButtonChecked(hAsk, nEmit), (UINT)BST_CHECKED) << "emit is offered"; });
                s.ClickControl(hAsk, nDoNotShowAgain);
                s.Screenshot("steel-beam-question");
                s.ClickControl(hAsk, IDYES);
                s.WaitForDialogGone(nUndesignedQuestion);
            }
            HWND hSheet = s.WaitForDialog(nTrussSheet);
            s.ClickControl(hSheet, IDOK);
            s.WaitForDialogGone(nTrussSheet);
            s.WaitUntil([&] { return nTrusses() == nBefore + 1; }, "the beam is on the plan");
            // Ends the drawing command, so that the next call can start it again from the menu.
            s.PressKey(VK_ESCAPE);
            bool bEmits = false, bSteel = false;
            s.OnUi([&] {
                CRTrussAr& aTrusses = *pGetActiveDoc()->pGetTrussAr();
                for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
                    // The click lands on the nearest pixel of the plan.
                    if (CRTruss* p = aTrusses.pGetTruss(i);
                        std::fabs(p->m_Pnt[0].x - 10800) < 50 && std::fabs(p->m_Pnt[0].y - y) < 50)
                    {
                        bSteel = p->m_Type == CRTrussType(2, 1);
                        bEmits = p->bGetActLTSource();
                    }
            });
            EXPECT_TRUE(bSteel);
            return bEmits;
        };

        s.Step("Floor > Draw floor component, a steel beam; the question answered Yes with emit, not to be shown again");
        // This call must come first: its tick on the do-not-show box is what the second beam
        // relies on, and its answer is the one that beam has to follow.
        EXPECT_TRUE(vDrawBeam(1000, true));
        s.Step("A second steel beam: no question, and it emits as answered");
        EXPECT_TRUE(vDrawBeam(4200, false)) << "the beam drawn without the question emits";
        s.Screenshot("two-steel-beams");
        vExitDiscardingChanges(s);
    });
}

// A truss not designed yet, with a dead load of its own, given a new mark in
// its properties: the load stays its own.
TEST(TrussEdit, ANewMarkKeepsTheOwnLoadsOfAnUndesignedTruss)
{
    constexpr int nMarkEdit = 1126;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunOnTheSample(sample, [](CKvScenario& s) {
        s.Step("The truss at 1200 is not designed yet and carries a dead load of 777 of its own");
        // The state is set straight in the model, not through dialogs. The loads are emptied
        // first, so that the 777 read back at the end can only come from the one item added here.
        s.OnUi([&] {
            CRTruss* p = pTrussAtX(1200);
            ASSERT_NE(p, nullptr);
            p->m_nDesignState = 0;
            p->m_DeadLoad.vRemoveAll();
            p->m_DeadLoad.vAddItem(0, 1, 777.0, 1.0);
        });

        s.Step("Right-click it, Properties: the trussmark becomes NEW1, OK");
        vChooseFromTrussMenu(s, 1200, "Properties");
        HWND hSheet = s.WaitForDialog(nTrussSheet);
        s.TypeInto(hSheet, nMarkEdit, "NEW1");
        s.Screenshot("new-mark");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(nTrussSheet);
        s.OnUi([&] {
            // The truss is found again by its place, the one thing this step leaves unchanged; its
            // mark is exactly what was edited. The load can be compared exactly, since 777 has an
            // exact value as a double.
            CRTruss* p = pTrussAtX(1200);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->m_strMark, CString("NEW1"));
            EXPECT_EQ(p->m_DeadLoad.dGetLoad(0), 777.0) << "the truss's own dead load";
        });

        vExitDiscardingChanges(s);
    });
}
