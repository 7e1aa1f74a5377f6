// Truss actions of the object menus worked as a user does it: a
// diagonal hip drawn along a hip of the hip house and given the hip-rafter
// displacement; trusses of one mark that the design links keep in two design
// groups, one of them taken out of its group under a mark of its own; the
// design files of the trusses a strongback crosses written again; the
// drawings of the truss list's trusses sent to the printer.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/KapChildFrame.h"
#include "app/RInputBar.h"
#include "app/RUndoManager.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussedit/RListForm.h"
#include "trussprops/RTrussMisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace trussactionsscenario
{
// These numbers are unique only within their own dialog: 1427 is a check box on the settings sheet
// and a combo box on the truss sheet. Each lookup therefore starts from the handle of the sheet it
// means. TAB_TRUSSMARKS is a tab's index, not a control id.
enum : UINT
{
    DLG_TRUSS_SHEET = 256,
    DLG_TRUSS_SETTINGS = 266,
    TAB_TRUSSMARKS = 3,
    CHECK_LINK_MATCHING = 1427,
    COMBO_DESIGN_CASE = 1427,
    STR_NEW_DESIGN_CASE = 64892,
};


// The truss of the active project from one plan point to the other (either
// way round); on the program's thread.
CRTruss* pTrussBetween(const CGPoint& a, const CGPoint& b)
{
    // With no active document the loop doesn't run and the result is null, so this can be polled
    // at any moment. If several trusses fit, the first in the array is returned.
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetTrussAr()->GetSize(); ++i)
    {
        CRTruss* p = pDoc->pGetTrussAr()->pGetTruss(i);
        if ((p->m_Pnt[0].bNear2D(a) && p->m_Pnt[1].bNear2D(b)) || (p->m_Pnt[0].bNear2D(b) && p->m_Pnt[1].bNear2D(a)))
            return p;
    }
    return nullptr;
}

// Without a document the answer is -1, which meets neither the wait for one selected object nor
// the wait for an empty selection.
INT_PTR nInSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection()->GetSize() : -1;
}

// The distinct marks of the trusses of an array.
std::set<CString> marksOf(const CObArray& aTrusses)
{
    // Trusses that share a mark collapse into one entry, and elements that are not a CRTruss are
    // passed over. The size is thus the number of marks, not of trusses.
    std::set<CString> marks;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            marks.insert(p->m_strMark);
    return marks;
}

// The truss list's window and the middle of its top item's label, once the
// list shows it.
HWND hListTopItem(CKvScenario& s, POINT& pt)
{
    HWND hTree = nullptr;
    s.WaitUntil(
        [&] {
            CKapChildFrame* pFrame = CKapDoc::pGetFirstFrame(pGetActiveDoc());
            CRListForm* pForm = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
            // The form or its tree may not exist yet on early polls; returning false just makes
            // the wait try again.
            if (pForm == nullptr || pForm->m_tree.GetSafeHwnd() == nullptr)
                return false;
            HTREEITEM hRoot = pForm->m_tree.GetRootItem();
            RECT rc {};
            // TRUE asks for the rectangle of the label alone, without indent or icon, so that the
            // middle lies on the text. The call fails while the item is out of view, and that too
            // means another poll.
            if (hRoot == nullptr || !pForm->m_tree.GetItemRect(hRoot, &rc, TRUE))
                return false;
            // The point is in the tree's own client coordinates, so it is only meaningful together
            // with the window handle returned.
            pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            hTree = pForm->m_tree.m_hWnd;
            return true;
        },
        "the truss list shows its top item");
    return hTree;
}

// A folder of that name doesn't count as the file.
bool bIsFile(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace trussactionsscenario

using namespace trussactionsscenario;

// Each typed point waits for its own prompt, and the truss is then found again by its two plan
// points at every step, so no CRTruss pointer is carried from one step to the next.
TEST(TrussActions, ADiagonalHipDrawnAlongAHipTakesDisplaceHipRafterFromItsObjectMenuAndUndo)
{
    const std::filesystem::path sample = pathSamplePackage("lhip.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("TrussActionsHipRafter", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() > 0; },
                    "the hip house is open");
        // The west hip runs from the eaves corner up to the start of the ridge.
        const CGPoint ptCorner(-500, -500), ptRidge(3000, 3000);

        s.Step("Truss > Draw truss, Diagonal hip in the bar's type list, typed from the eaves corner to the "
               "ridge's end, its sheet OK");
        s.ChooseMenu("Truss>Draw truss");
        s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "the first point is asked");
        HWND hBar = nullptr;
        s.OnUi([&] { hBar = pGetToolEntry()->m_hWnd; });
        // The type is chosen while the first point is still being asked for, before either point
        // is typed.
        s.SelectComboItem(hBar, CRToolEntry::IDC_COMBO_INP, "Diagonal hip");
        vTypeIntoCommandToolbar(s, "-500,-500");
        s.WaitUntil([] { return bPromptIs("Specify point 2"); }, "the second point is asked");
        vTypeIntoCommandToolbar(s, "3000,3000");
        HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);
        s.WaitUntil([&] { return pTrussBetween(ptCorner, ptRidge) != nullptr; }, "the rafter is on the plan");
        // The command that is still active is ended here, ahead of the right-click that has to
        // select the rafter.
        vEndCommand(s, nActiveCommand());
        s.OnUi([&] {
            CRTruss* p = pTrussBetween(ptCorner, ptRidge);
            EXPECT_TRUE(p->m_Type.m_nFamily == 0 && p->m_Type.m_nVariant == 2) << "a diagonal hip";
            // One end with either code is enough, since the rafter's two points may be stored in
            // either order.
            EXPECT_TRUE(p->nGetEndCode(0) == 101 || p->nGetEndCode(0) == 102 || p->nGetEndCode(1) == 101 ||
                        p->nGetEndCode(1) == 102)
                << "an end sits on the hip line's start or end: codes " << p->nGetEndCode(0) << ", "
                << p->nGetEndCode(1);
        });
        s.Screenshot("hip-rafter-drawn");

        // The displacement acts only between surfaces of kinds 3 and 4; the
        // surfaces of a project are roofs and ceilings (0 to 2).
        s.Step("Right-click the rafter, Displace hip rafter.: the selection is emptied and the rafter stays on "
               "the hip between its two roof surfaces");
        // Copies of the values, taken before the command, so the later comparison doesn't depend
        // on the truss object itself.
        CGPoint ptBefore[2];
        double dOffsetBefore = 0.0;
        s.OnUi([&] {
            CRTruss* p = pTrussBetween(ptCorner, ptRidge);
            ptBefore[0] = p->m_Pnt[0];
            ptBefore[1] = p->m_Pnt[1];
            dOffsetBefore = p->m_dSideOffset;
        });
        // Halfway along the rafter: (-500 + 3000) / 2 = 1250 in both x and y.
        s.Click(s.ActiveView(), ptPlanToView(s, 1250, 1250), KV_BUTTON_RIGHT);
        // Seeing the selection reach one first gives the next wait its meaning: zero can then only
        // be reached by emptying it, not by a click that has yet to take effect.
        s.WaitUntil([] { return nInSelection() == 1; }, "the rafter is selected");
        s.ChoosePopupItem("Displace hip rafter.");
        s.WaitUntil([] { return nInSelection() == 0; }, "the selection is emptied");
        s.OnUi([&] {
            CRTruss* p = pTrussBetween(ptCorner, ptRidge);
            // A fatal assertion leaves only this lambda, but that is enough to keep the lines
            // below from using a null pointer.
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->m_Pnt[0].bNear2D(ptBefore[0]) && p->m_Pnt[1].bNear2D(ptBefore[1]));
            EXPECT_DOUBLE_EQ(p->m_dSideOffset, dOffsetBefore);
            const CUIntArray& aSteps = pGetActiveDoc()->pGetUndoManager()->m_arCmdIds;
            // The command records its step even though the rafter stays where it was. The size is
            // tested first because an empty array would be read at index -1.
            EXPECT_TRUE(aSteps.GetSize() > 0 && aSteps[aSteps.GetSize() - 1] == 32881) << "the command's undo step";
        });

        s.Step("Edit > Undo takes the command's step back: the rafter is there as drawn");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] {
            CRTruss* p = pTrussBetween(ptCorner, ptRidge);
            return p != nullptr && p->m_dSideOffset == dOffsetBefore;
        }, "the rafter after Undo");
        vExitDiscardingChanges(s);
    });
}

// The steps build on each other. Link matching is turned on first, then the truss at 1200 gets
// design case 1, and only then is it grouped with the truss at 600. The result is one mark with
// two design names, which is the state the unlink command is tried on.
TEST(TrussActions, ATrussOfASecondDesignGroupIsUnlinkedUnderAMarkOfItsOwnAndUndone)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("TrussActionsUnlink", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(1200) != nullptr; },
                    "the house is open");

        s.Step("Settings > Settings truss..., Trussmarks: Link matching on; OK");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(DLG_TRUSS_SETTINGS);
        vClickSheetTab(s, hSettings, TAB_TRUSSMARKS);
        // A property page's window is made when the page is first shown, so the control can be
        // missing on early polls. Visibility is asked as well, because a page that was left stays
        // alive but hidden.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(CHECK_LINK_MATCHING);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the trussmarks page shows");
        bool bChecked = false;
        s.OnUi([&] {
            bChecked = static_cast<CButton*>(CWnd::FromHandle(hSettings)->GetDescendantWindow(CHECK_LINK_MATCHING))
                           ->GetCheck() == BST_CHECKED;
        });
        // A click toggles the box, so it is made only when the box is off. With the setting
        // already on, a click would turn it off and the wait for a value above 0 would not be met.
        if (!bChecked)
            s.ClickControl(hSettings, CHECK_LINK_MATCHING);
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SETTINGS);
        s.WaitUntil([] { return pGetActiveDoc()->nGetCommonInt(100) > 0; }, "link matching is on");

        s.Step("Right-click the truss at 1200, Properties, Misc.: a new design case under Link matching; OK");
        s.Click(s.ActiveView(), ptPlanToView(s, 1200, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hTruss = s.WaitForDialog(DLG_TRUSS_SHEET);
        int nMiscTab = -1;
        CString strNewCase;
        s.OnUi([&] {
            auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hTruss));
            // The Misc. page is found by its class, so its place among the tabs may change.
            // nMiscTab stays -1 if the sheet or the page isn't found, and the assertion below
            // stops the scenario before a tab is clicked.
            for (int i = 0; pSheet != nullptr && i < pSheet->GetPageCount(); ++i)
                if (dynamic_cast<CRTrussMisc*>(pSheet->GetPage(i)) != nullptr)
                    nMiscTab = i;
            // The entry's text comes from the string table, so the choice in the list follows the
            // program's own wording.
            strNewCase.LoadString(STR_NEW_DESIGN_CASE);
        });
        ASSERT_GE(nMiscTab, 0) << "the truss sheet has its Misc. page";
        vClickSheetTab(s, hTruss, nMiscTab);
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hTruss)->GetDescendantWindow(COMBO_DESIGN_CASE);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the design case list shows");
        s.SelectComboItem(hTruss, COMBO_DESIGN_CASE, strNewCase);
        s.ClickControl(hTruss, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);
        s.WaitUntil([] { return pTrussStandingAtX(1200)->nGetDesignCase() == 1; }, "the truss has design case 1");

        s.Step("Truss > Group trussmarks: the truss at 1200 takes the mark of the end truss at 600");
        CString strMaster;
        // The mark is read before the command starts and serves as the reference up to the end:
        // for the grouping, for the unlinking and for Undo.
        s.OnUi([&] { strMaster = pTrussStandingAtX(600)->m_strMark; });
        s.ChooseMenu("Truss>Group trussmarks");
        s.WaitUntil([] { return bPromptIs("Specify truss"); }, "the master is asked for");
        vClickTruss(s, 600);
        s.WaitUntil([] { return bPromptIs("Select trusses"); }, "the trusses are asked for");
        vClickTruss(s, 1200);
        // The clicks only name the master and the members; the wait for the new mark comes after
        // the command has been executed.
        s.ClickToolbarButton(SCENARIO_ID_EXECUTE_COMMAND);
        s.WaitUntil([&] { return pTrussStandingAtX(1200)->m_strMark == strMaster; }, "the truss carries the mark");
        vEndCommand(s, 32850);
        CString strGroupName;
        s.OnUi([&] {
            strGroupName = pTrussStandingAtX(1200)->m_strDesignName;
            // The mark is shared by now, but the design name must differ from it. Letter case is
            // ignored, so names that differ in case alone would count as one group.
            EXPECT_NE(strGroupName.CompareNoCase(strMaster), 0)
                << "the two trusses of " << (LPCTSTR)strMaster << " differ and are designed apart: "
                << (LPCTSTR)pTrussStandingAtX(600)->m_strDesignName << ", " << (LPCTSTR)strGroupName;
        });
        s.Screenshot("two-design-groups");

        s.Step("Right-click the truss at 1200, Unlink link matching trusses.: it gets a free mark and a design "
               "file of that name");
        s.Click(s.ActiveView(), ptPlanToView(s, 1200, 2000), KV_BUTTON_RIGHT);
        s.WaitUntil([] { return nInSelection() == 1; }, "the truss is selected");
        s.ChoosePopupItem("Unlink link matching trusses.");
        // Both conditions are polled together, so the checks that follow don't run between the
        // change of the mark and the emptying of the selection.
        s.WaitUntil([&] { return pTrussStandingAtX(1200)->m_strMark != strMaster && nInSelection() == 0; },
                    "the truss has a mark of its own and the selection is emptied");
        s.OnUi([&] {
            CRTruss* p = pTrussStandingAtX(1200);
            // Before the command this truss had a design name different from its mark; now the two
            // must agree. The truss at 600, which was not selected, has to keep the old mark.
            EXPECT_EQ(p->m_strDesignName, p->m_strMark);
            EXPECT_NE(GetFileAttributes(p->GetDesignFileName(pGetActiveDoc())), INVALID_FILE_ATTRIBUTES)
                << (LPCTSTR)p->GetDesignFileName(pGetActiveDoc());
            EXPECT_EQ(pTrussStandingAtX(600)->m_strMark, strMaster);
        });

        s.Step("Edit > Undo: the truss carries the grouped mark again");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return pTrussStandingAtX(1200)->m_strMark == strMaster; }, "the mark after Undo");
        vExitDiscardingChanges(s);
    });
}

// The design files are deleted first, so a file found at the end must have been written by the
// command. The marks are split into those the strongback crosses and the rest, and both groups are
// checked.
TEST(TrussActions, AStrongbackWritesTheDesignFilesOfTheMarksItCrossesFromItsObjectMenu)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("TrussActionsStrongback", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(1200) != nullptr; },
                    "the house is open");

        // Strongback bridging is drawn on floors; here one is laid across a
        // few trusses of the roof as a drawing of it would leave it.
        s.OnUi([] {
            // The strongback lies along x from 1222.5 to 2422.5, at y 1500 and height 1000. It
            // goes straight into the document's array, with no drawing command, so the views have
            // to be told; a null sender makes UpdateAllViews reach every view.
            CKapDoc* pDoc = pGetActiveDoc();
            pDoc->pGetBraceAr()->Add(
                new CRBrace(BRACE_STRONGBACK, CGPoint(1222.5, 1500, 1000), CGPoint(2422.5, 1500, 1000)));
            pDoc->UpdateAllViews(nullptr);
        });

        // Every design file goes first: those the command writes come back.
        std::set<CString> crossed, others;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            auto* pBrace = static_cast<CRBrace*>(pDoc->pGetBraceAr()->GetAt(0));
            // Entry 0 is taken to be the strongback added above, and the static_cast doesn't check
            // it. This does, and if it fails the lambda ends with crossed still empty, which stops
            // the scenario at the assertion after it.
            ASSERT_EQ(pBrace->nGetType(), int(BRACE_STRONGBACK));
            CObArray aCrossed;
            pBrace->bGetCrossedTrusses(*pDoc->pGetTrussAr(), aCrossed);
            crossed = marksOf(aCrossed);
            for (const CString& strMark : marksOf(*pDoc->pGetTrussAr()))
                if (crossed.count(strMark) == 0)
                    others.insert(strMark);
            // Trusses with the same design file come by more than once. DeleteFile merely fails on
            // a file that is already gone, and its result is not used.
            for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
                DeleteFile(pDoc->pGetTrussAr()->pGetTruss(i)->GetDesignFileName(pDoc));
        });
        ASSERT_FALSE(crossed.empty()) << "the strongback crosses trusses";
        // Were either set empty, the final comparison would show only half: that files are
        // written, or that the others are left alone.
        ASSERT_FALSE(others.empty()) << "some marks stand outside it";
        s.Screenshot("strongback-drawn");

        s.Step("View > Display > Show bracing, right-click the strongback between two trusses, Write design files "
               "of trusses crossed by strongbacks: the selection is emptied and each crossed mark has its design "
               "file again");
        s.ChooseMenu("View>Display>Show bracing");
        // The point of the strongback farthest from every truss standing along y.
        double xClick = 0.0;
        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            double dBest = -1.0;
            // The candidates stay inside the strongback's ends, 77.5 from the left one and 72.5
            // from the right one.
            for (double x = 1300; x <= 2350; x += 5)
            {
                double dNearest = 1e9;
                for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                    dNearest = std::min(dNearest, std::fabs(pTrusses->pGetTruss(i)->m_Pnt[0].x - x));
                // For each x the distance to the nearest truss is taken, and the x with the
                // largest such distance wins. With trusses at 1200, 1800 and 2400, x = 1500 scores
                // 300; x = 2100 scores the same but doesn't replace it, because only a larger
                // value does. dBest starts below zero, so the first x is always accepted.
                if (dNearest > dBest)
                {
                    dBest = dNearest;
                    xClick = x;
                }
            }
        });
        // Emptied beforehand, so that a count of one afterwards comes from this click alone.
        s.OnUi([] { pGetActiveDoc()->pGetSelection()->vClear(); });
        s.Click(s.ActiveView(), ptPlanToView(s, xClick, 1500), KV_BUTTON_RIGHT);
        s.WaitUntil([] {
            CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
            // The class is checked too, since a click that hit a truss would also give a selection
            // of one.
            return pSel->GetSize() == 1 && dynamic_cast<CRBrace*>(pSel->GetAt(0)) != nullptr;
        }, "the strongback is selected");
        s.ChoosePopupItem("Write design files of trusses crossed by strongbacks");
        s.WaitUntil([] { return nInSelection() == 0; }, "the selection is emptied");
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
            {
                CRTruss* p = pDoc->pGetTrussAr()->pGetTruss(i);
                // The comparison works both ways: a truss of a crossed mark must have its file,
                // and a truss of another mark must have none.
                EXPECT_EQ(bIsFile(p->GetDesignFileName(pDoc)), crossed.count(p->m_strMark) > 0)
                    << (LPCTSTR)p->m_strMark << ": " << (LPCTSTR)p->GetDesignFileName(pDoc);
            }
        });
        vExitDiscardingChanges(s);
    });
}

// Each mark gets a drawing file before Print is chosen, and the set of their paths is then
// compared with the jobs that the spooler double logged.
TEST(TrussActions, PrintOfTheTrussListSendsEachMarksDrawingToThePrinterOnce)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("TrussActionsPrintDrawings", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(1200) != nullptr; },
                    "the house is open");
        const std::filesystem::path spooler = pathScenarioOutputFolder("spooler");
        const std::filesystem::path log = spooler / "jobs.log";
        std::set<std::string> expected;
        s.OnUi([&] {
            // The double is installed on the program's thread and before the menu is used, so the
            // jobs of this Print are the ones in its log.
            vInstallSpoolerDouble(spooler / "bin", log);
            // The design program's drawing of every mark, in the job folder.
            CKapDoc* pDoc = pGetActiveDoc();
            CString strFolder = pDoc->strGetJobFolder();
            // A backslash is added only where the folder lacks one; the test for an empty string
            // comes first because the last character of an empty string would be at index -1.
            if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] != '\\')
                strFolder += '\\';
            for (const CString& strMark : marksOf(*pDoc->pGetTrussAr()))
            {
                // The program's path is turned into a host path because std::ofstream opens files
                // of the host.
                const std::string strHost = KvToHostPath(strFolder + strMark + ".pdf");
                // The stream is a temporary and closes at the end of the statement, so the file is
                // complete on disk before anything is printed.
                std::ofstream(strHost) << "%PDF-1.4\n";
                // The expected key carries a trailing NUL and so is one character longer than the
                // path; the lookup in the job map compares it too. The failure message uses
                // c_str(), which stops before it.
                expected.insert(strHost + '\0');
            }
        });
        // With a single mark, one job per mark could not be told from one job for the whole list.
        ASSERT_GT(expected.size(), 1u) << "the house has several marks";

        s.Step("Right-click the truss list's top item with nothing chosen, Print: every truss is chosen and "
               "each mark's drawing goes to the printer once");
        POINT pt {};
        const HWND hTree = hListTopItem(s, pt);
        s.Click(hTree, pt, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Print");
        // The map's size counts different jobs, not repeats. A drawing sent twice therefore still
        // meets this wait and shows up below as a count of 2.
        s.WaitUntil([&] { return spooledJobs(log).size() == expected.size(); }, "a job for every mark");
        const std::map<std::string, int> jobs = spooledJobs(log);
        for (const std::string& strJob : expected)
        {
            const auto it = jobs.find(strJob);
            EXPECT_TRUE(it != jobs.end() && it->second == 1) << "one job of " << strJob.c_str();
        }
        vExitDiscardingChanges(s);
    });
}
