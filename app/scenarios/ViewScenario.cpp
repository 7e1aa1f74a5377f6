// Taking part of an opened house out of the plan: a partial image written as
// a DXF file; trusses picked by clicks and windows, the object menu, and the
// plan moved by the keys.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "drawing/tests/ImageRectTestSupport.h"
#include "drawing/RGroupmark.h"
#include "drawing/RImageRect.h"
#include "drawing/RSpaceLine.h"
#include "drawing/RSnapMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "roof/RRoofSurface.h"
#include "platform/breldraw2d/BrelDraw2D.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "trussedit/RListForm.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace viewscenario
{
// The control ids take effect inside the dialog with the first id: the partial image test waits
// for that dialog, ticks one control in it and watches another. They have to equal the ids of the
// program's dialog template, because a renumbered control would leave the test waiting for a state
// that never comes.
enum : UINT
{
    DLG_PARTIAL_IMAGE = 326,
    PARTIAL_IMAGE_DXF = 2085,
    PARTIAL_IMAGE_SCALE = 1145,
};

// Gives the folder "views" under HOME, or under the working directory when HOME is not set. An
// existing folder is left as it is, with the files an earlier run put there; a folder that cannot
// be made throws.
std::filesystem::path pathOutputFolder()
{
    const char* pszHome = getenv("HOME");
    std::filesystem::path path = std::filesystem::path(pszHome != nullptr ? pszHome : ".") / "views";
    std::filesystem::create_directories(path);
    return path;
}

bool bDxfComplete(const std::filesystem::path& path)
{
    // The program may still be writing when its save dialog has closed, so the tests poll this
    // until the file ends with the closing EOF of a DXF. A missing or empty file gives false. A
    // file ending in "0\r\nEOF\r\n" loses its last two characters below and then matches.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string str((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!str.empty() && (str.back() == '\n' || str.back() == '\r' || str.back() == ' '))
        str.pop_back();
    // The size test comes first because size() - 3 is unsigned and would wrap round for a text
    // shorter than three characters.
    return str.size() >= 3 && str.compare(str.size() - 3, 3, "EOF") == 0;
}

// ezdxf reads the file and counts the entities of each layer.
std::string strDxfLayers(const std::filesystem::path& dxf, int& nStatus)
{
    const std::filesystem::path script = dxf.parent_path() / "layers.py";
    // The stream is a temporary, closed at the end of this statement, so Python finds the whole
    // script on disk. The script lies beside the DXF file and is written anew at each call. It
    // ends with 1 when the audit finds errors, and an ezdxf exception also ends it with a status
    // other than 0.
    std::ofstream(script) << "import sys, collections, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "auditor = doc.audit()\n"
                             "layers = collections.Counter(e.dxf.layer for e in doc.modelspace())\n"
                             "print('errors', len(auditor.errors))\n"
                             "for name, n in sorted(layers.items()): print('layer', name, n)\n"
                             "sys.exit(1 if auditor.has_errors else 0)\n";
    std::string strOut;
    // Python's error output is joined to its normal output, so a missing module or an unreadable
    // file shows up in the text that the failing expectation prints. The quotes keep a path with
    // spaces in one argument.
    FILE* pPipe = popen(("/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "' 2>&1").c_str(), "r");
    if (pPipe == nullptr) {
        // A status other than 0 makes the caller's check fail even though there is no report to
        // print.
        nStatus = -1;
        return strOut;
    }
    char ach[512];
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    while (fgets(ach, sizeof ach, pPipe) != nullptr)
        strOut += ach;
    // This is the wait status and not the bare exit code: on Linux an exit with 1 arrives as 256.
    // Callers therefore compare it with 0 only.
    nStatus = pclose(pPipe);
    return strOut;
}

// These ask on the program's thread.
INT_PTR nSelected()
{
    // The result is -1 without a document or a selection array, and 0 for an empty selection. A
    // wait for nSelected() == 0 thus cannot end merely because no document is active.
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->pGetSelection() != nullptr ? pDoc->pGetSelection()->GetSize() : -1;
}

// Finds the truss standing at x and looks for that same object in the selection, comparing
// pointers. With no truss there the answer is false, just as for a truss that is not selected, so
// the tests check the count or the truss's presence as well.
bool bSelected(double x)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTruss* pTruss = pTrussStandingAtX(x);
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    for (INT_PTR i = 0; pTruss != nullptr && pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (pSelection->GetAt(i) == pTruss)
            return true;
    return false;
}

// Walks hItem and the siblings after it, going down into each item that has children. Only items
// without children are counted: a selected branch with three leaves, two of them selected, gives
// 2. A null hItem, as from an empty tree, gives 0.
int nSelectedLeaves(CTreeCtrl& tree, HTREEITEM hItem)
{
    int n = 0;
    for (; hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem))
        if (HTREEITEM hChild = tree.GetChildItem(hItem))
            n += nSelectedLeaves(tree, hChild);
        else if ((tree.GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) != 0)
            ++n;
    return n;
}

// How many trusses the truss list beside the plan shows selected.
int nListSelected()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapChildFrame* pFrame = pDoc != nullptr ? CKapDoc::pGetFirstFrame(pDoc) : nullptr;
    CRListForm* pList = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
    // Here too -1 stands for "no list to ask", so a wait for 0 needs a list window that exists and
    // shows nothing selected.
    if (pList == nullptr || pList->m_tree.GetSafeHwnd() == nullptr)
        return -1;
    // The root item is the first of the top level; the walk over its siblings takes in the rest.
    return nSelectedLeaves(pList->m_tree, pList->m_tree.GetRootItem());
}

void vOpenHouse(CKvScenario& s)
{
    // The start dialogs have to be passed before the wait for the plan. Waiting for both the view
    // and the document matters to the callers, whose later conditions use pGetActiveKapView() and
    // pGetActiveDoc() without a null check.
    vPassStartDialogs(s);
    s.Step("The gable house opens with its plan");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}

// Exports the house twice, first a window of the plan and then the whole drawing. Each file is
// taken as good when it is complete, ezdxf's audit finds no errors in it, and it holds entities on
// the layer WallSup.
TEST(View, APartialImageOfThePlanIsWrittenAsADxfFile)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    // GTEST_SKIP returns from the function it stands in, so the check is made here in the test
    // body, before the program is started.
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("PartialImage", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        s.Step("Draw > Partial image, a window dragged over the left half of the house");
        s.ChooseMenu("Draw>Partial image");
        // The window runs from the upper left at x -1000, y 7000 to the lower right at x 4000, y
        // -1000, beginning and ending outside the house at the left, top and bottom. Only its
        // right edge at 4000 cuts through the plan.
        s.Drag(s.ActiveView(), ptPlanToView(s, -1000, 7000), ptPlanToView(s, 4000, -1000));
        HWND hDlg = s.WaitForDialog(DLG_PARTIAL_IMAGE);
        s.Screenshot("dialog");
        s.Step("DXF-file switches the print settings off; OK");
        s.ClickControl(hDlg, PARTIAL_IMAGE_DXF);
        // The disabled scale field shows that the dialog has taken in the change to DXF. Pressing
        // OK before that could still start a print.
        s.WaitUntil([&] { return !::IsWindowEnabled(::GetDlgItem(hDlg, PARTIAL_IMAGE_SCALE)); },
                    "the scale field disabled");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_PARTIAL_IMAGE);

        s.Step("The file's name typed into the save dialog");
        const std::filesystem::path dxf = pathOutputFolder() / "part.dxf";
        HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strProgramPath(dxf));
        s.ClickControl(hFile, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([&] { return bDxfComplete(dxf); }, "the DXF written", 30000);
        int nStatus = 0;
        const std::string strReport = strDxfLayers(dxf, nStatus);
        EXPECT_EQ(nStatus, 0) << strReport;
        EXPECT_NE(strReport.find("layer WallSup"), std::string::npos) << "no walls in the image:\n" << strReport;

        s.Step("Escape ends the command; File > Save drawing in dxf-format...: the whole drawing under a typed name");
        s.PressKey(VK_ESCAPE);
        const std::filesystem::path whole = pathOutputFolder() / "whole.dxf";
        // A whole.dxf left by an earlier run would satisfy bDxfComplete at once, before the
        // program had written anything. Removing a file that does not exist is no error.
        std::filesystem::remove(whole);
        s.ChooseMenu("File>Save drawing in dxf-format...");
        HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strProgramPath(whole));
        s.ClickControl(hSave, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([&] { return bDxfComplete(whole); }, "the drawing's DXF written", 30000);
        const std::string strWhole = strDxfLayers(whole, nStatus);
        EXPECT_EQ(nStatus, 0) << strWhole;
        EXPECT_NE(strWhole.find("layer WallSup"), std::string::npos) << "no walls in the drawing:\n" << strWhole;
        vExitDiscardingChanges(s);
    });
}


// Pixels of the one-pixel column of the plan line x from y1 to y2 (inside a
// 45 mm truss, clear of its dark outline): how many are near black, and how
// many are neither that nor the white background; on the program's thread.
struct StripPixels
{
    // Both counts are 0 when there is no view, which also looks like a strip of pure background. A
    // check of nDark == 0 therefore says something about the truss only together with nColoured >
    // 0.
    int nDark = 0, nColoured = 0;
};

// The x of the centre line of the truss the deselect scenario looks at.
double xTrussMiddle = 3000.0;

StripPixels stripAlongY(double x, double y1, double y2)
{
    StripPixels strip;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return strip;
    // The view's own units, then its window's pixels.
    CPoint a = pView->ptToDevice(CGPoint(x, y1)), b = pView->ptToDevice(CGPoint(x, y2));
    // ptToDevice alone does not give pixels; this second conversion does, and GetPixel below needs
    // them.
    CKapDC units(FALSE);
    units.LPtoDP(&a);
    units.LPtoDP(&b);
    // A new client DC counts in pixels from the corner of the client area. For a point outside the
    // visible area GetPixel returns CLR_INVALID, whose three channels read 255, so such a point
    // counts as background.
    CClientDC dc(pView);
    // Plan y grows upwards and pixel y downwards, so the end with the larger plan y has the
    // smaller pixel y. Taking the minimum and maximum makes the loop run whichever way round y1
    // and y2 are given. Both ends are included.
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
    {
        const COLORREF cr = dc.GetPixel(a.x, y);
        const int r = GetRValue(cr), g = GetGValue(cr), bl = GetBValue(cr);
        // Dark needs all three channels below 80, coloured needs just one below 240. So (70,70,70)
        // is dark, (200,60,60) is coloured, and a nearly white (245,245,245) is counted as
        // neither.
        if (r < 80 && g < 80 && bl < 80)
            ++strip.nDark;
        else if (r < 240 || g < 240 || bl < 240)
            ++strip.nColoured;
    }
    return strip;
}

// The plan window's picture, every fourth pixel each way; on the program's
// thread.
std::vector<COLORREF> aPlanPicture()
{
    std::vector<COLORREF> a;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return a;
    CRect rc;
    pView->GetClientRect(&rc);
    CClientDC dc(pView);
    // The samples are taken row by row, so two pictures of a window of unchanged size can be
    // compared index by index. A client area of 800 by 600 gives 200 times 150, or 30000 samples.
    for (int y = rc.top; y < rc.bottom; y += 4)
        for (int x = rc.left; x < rc.right; x += 4)
            a.push_back(dc.GetPixel(x, y));
    return a;
}

// The share of the pictures' pixels that differ.
double dDifferent(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    // Empty pictures, or pictures of different size, count as wholly different, so a wait for two
    // pictures to become alike cannot end while there is no view or after the window has changed
    // its size.
    if (a.empty() || a.size() != b.size())
        return 1.0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    // With 30000 samples, 300 unlike ones give 0.01. Without the conversion to double the integer
    // division would give 0 for everything short of a complete difference.
    return double(n) / double(a.size());
}

CString strInfoPane()
{
    // Panes are counted from 0, so this is the second one. If the main window is not a CMainFrame
    // the text is empty, the same as for a pane that shows nothing.
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_wndStatusBar.GetPaneText(1) : CString();
}
// Blue pixels of the recording paint and of its replay about the mark where
// the inner wall meets the back wall's inner face. Through the scene the
// mark's blue comes out a shade off full.
std::pair<int, int> markPixels(CKvScenario& s, const PaintsCompared& paints)
{
    // The limits let through a blue such as (4,4,250) as well as the full (0,0,255), so one test
    // serves both the OpenGL scene and the plain drawing.
    const auto bBlue = [](COLORREF cr) { return GetRValue(cr) < 8 && GetGValue(cr) < 8 && GetBValue(cr) > 247; };
    // The pixel is worked out from the view as it stands now. This has to be called before the
    // plan is moved or zoomed away from the state in which the paints were taken.
    const POINT ptMark = ptPlanToView(s, 4000, 5850);
    std::pair<int, int> n {0, 0};
    // The square is 30 by 30 pixels, 900 in all, of which the tests ask for more than 10 blue
    // ones. The same points are read from both pictures, so the two counts can be compared.
    for (LONG y = ptMark.y - 15; y < ptMark.y + 15; ++y)
        for (LONG x = ptMark.x - 15; x < ptMark.x + 15; ++x)
        {
            n.first += bBlue(paints.crRecordedAt(POINT {x, y})) ? 1 : 0;
            n.second += bBlue(paints.crReplayedAt(POINT {x, y})) ? 1 : 0;
        }
    return n;
}
} // namespace viewscenario

// One run goes through selecting, the object menu, deleting with undo, moving the view and the
// switches of the View menu. The steps build on each other: each group ends with an empty
// selection or a restored state that the next one starts from.
TEST(View, TrussesArePickedByClicksAndWindowsAndLetGoByEscape)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewSelection", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        // The plan window can be up before its trusses are, and a click made too early would hit
        // nothing. The trusses waited for here are the outermost two that the steps below use.
        s.WaitUntil([] { return pTrussStandingAtX(1800) != nullptr && pTrussStandingAtX(6000) != nullptr; }, "the trusses");
        HWND hPlan = s.ActiveView();

        s.Step("A click on a truss selects it, a click on another adds it, a second click takes the first out");
        s.Click(hPlan, ptPlanToView(s, 1800, 4000));
        // The count and the truss are checked together: the count alone would accept the wrong
        // truss, the truss alone would accept others selected beside it.
        s.WaitUntil([] { return nSelected() == 1 && bSelected(1800); }, "the first truss is selected");
        s.Click(hPlan, ptPlanToView(s, 3000, 4000));
        s.WaitUntil([] { return nSelected() == 2 && bSelected(3000); }, "the second truss joins it");
        s.Click(hPlan, ptPlanToView(s, 1800, 4000));
        s.WaitUntil([] { return nSelected() == 1 && !bSelected(1800) && bSelected(3000); }, "the first truss is out again");

        s.Step("A window dragged from right to left across two more trusses adds them; the list shows all three");
        // The window covers x 5200 to 6300 and only 800 of the trusses' length, so it crosses the
        // ones at 5400 and 6000 without enclosing them. The direction of the drag matters, since
        // the step relies on crossed trusses being taken.
        s.Drag(hPlan, ptPlanToView(s, 6300, 4400), ptPlanToView(s, 5200, 3600));
        s.WaitUntil([] { return bSelected(5400) && bSelected(6000) && bSelected(3000); }, "the crossed trusses join");
        // The check before names the three trusses but would not notice a fourth. The count in the
        // list does, and shows as well that the list follows the plan.
        s.WaitUntil([] { return nListSelected() == 3; }, "the truss list shows the three");
        s.Screenshot("three-trusses");

        s.Step("A right click on a selected truss opens the object menu; Escape closes it, Escape in the plan lets the trusses go");
        s.Click(hPlan, ptPlanToView(s, 5400, 4000), KV_BUTTON_RIGHT);
        s.WaitUntil([] { return dynamic_cast<CMainFrame*>(AfxGetMainWnd())->m_bMenuBusy != 0; }, "the object menu is open");
        s.OnUi([] { EXPECT_TRUE(bSelected(3000) && bSelected(5400) && bSelected(6000)) << "the menu is for the selection as it was"; });
        s.PressKey(VK_ESCAPE);
        // The first Escape is used up by the open menu, so it takes a second one to reach the plan
        // and empty the selection.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");
        s.WaitUntil([] { return nListSelected() == 0; }, "the truss list shows nothing selected either");

        s.Step("A right click on a truss with nothing selected picks it for its menu; the truss list marks it too");
        s.Click(hPlan, ptPlanToView(s, 3000, 4000), KV_BUTTON_RIGHT);
        s.WaitUntil([] { return dynamic_cast<CMainFrame*>(AfxGetMainWnd())->m_bMenuBusy != 0; }, "the object menu is open");
        s.WaitUntil([] { return nSelected() == 1 && bSelected(3000); }, "the truss clicked is picked");
        s.WaitUntil([] { return nListSelected() == 1; }, "the truss list marks the picked truss");
        // The commands are read while the menu is still open, and after the waits for both the
        // plan and the list to show one truss, since the item checked for depends on the
        // selection.
        s.OnUi([] {
            const CUIntArray& aCmds = dynamic_cast<CMainFrame*>(AfxGetMainWnd())->m_aMenuCommands;
            bool bIncrease = false;
            for (INT_PTR i = 0; i < aCmds.GetSize(); ++i)
                bIncrease = bIncrease || aCmds[i] == 33050;
            EXPECT_TRUE(bIncrease) << "one truss picked in plan and list: the menu offers Increase trussmark";
        });
        s.Screenshot("right-click-pick");
        s.PressKey(VK_ESCAPE);
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0 && nListSelected() == 0; }, "Escape lets the picked truss go");

        s.Step("Del takes a picked truss away, Ctrl+Z brings it back, Ctrl+Y takes it again and Ctrl+Z undoes that");
        s.Click(hPlan, ptPlanToView(s, 3000, 4000));
        s.WaitUntil([] { return nSelected() == 1 && bSelected(3000); }, "the truss is picked");
        s.PressKey(VK_DELETE);
        // The truss is looked up by its place after each step and no pointer to it is kept, so the
        // checks hold whether undo brings back the same object or makes a new one.
        s.WaitUntil([] { return pTrussStandingAtX(3000) == nullptr; }, "the truss is deleted");
        s.PressKey('Z', KV_MOD_CTRL);
        s.WaitUntil([] { return pTrussStandingAtX(3000) != nullptr; }, "Ctrl+Z brings the truss back");
        s.PressKey('Y', KV_MOD_CTRL);
        s.WaitUntil([] { return pTrussStandingAtX(3000) == nullptr; }, "Ctrl+Y deletes it again");
        s.PressKey('Z', KV_MOD_CTRL);
        s.WaitUntil([] { return pTrussStandingAtX(3000) != nullptr; }, "Ctrl+Z brings it back again");

        s.Step("The right arrow moves the view to the right; Home shows the whole house again");
        CGPoint ptBefore;
        // The view still stands as it did when the house was opened, so this origin is also the
        // one that Home is expected to return to.
        s.OnUi([&] { ptBefore = pGetActiveKapView()->transform.ptOrigin; });
        s.PressKey(VK_RIGHT);
        s.WaitUntil([&] { return pGetActiveKapView()->transform.ptOrigin.x > ptBefore.x + 1.0; }, "the view has moved right");
        s.OnUi([&] { EXPECT_NEAR(pGetActiveKapView()->transform.ptOrigin.y, ptBefore.y, 1e-6) << "and not up or down"; });
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return std::fabs(pGetActiveKapView()->transform.ptOrigin.x - ptBefore.x) < 1.0; },
                    "Home centres the house again");

        s.Step("Object > Select all selects everything the plan shows, every truss with it; Escape lets it all go");
        s.ChooseMenu("Object>Select all");
        s.WaitUntil([] { return bSelected(1800) && bSelected(3000) && bSelected(5400) && bSelected(6000); },
                    "the trusses are selected");
        // Four trusses were named in the wait above, so a count over 4 shows that the selection
        // holds more than those.
        s.OnUi([] { EXPECT_GT(nSelected(), 4) << "the walls and the roof are selected with the trusses"; });
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");

        s.Step("View > Scroll bars gives the plan its scroll bars or takes them away; a second time undoes it");
        // True only when the view's own flag and both window styles agree that there are bars. A
        // flag that turns without the window following leaves the wait for "on" unfulfilled.
        const auto scrollBars = [hPlan] {
            const LONG nStyle = ::GetWindowLong(hPlan, GWL_STYLE);
            return pGetActiveKapView()->transform.bScrollBars && (nStyle & WS_HSCROLL) && (nStyle & WS_VSCROLL);
        };
        bool bBars = false;
        s.OnUi([&] { bBars = scrollBars(); });
        // The state at the start is read, not assumed, and turned twice: bars that are off go on
        // and then off again. The test so works with either setting and leaves it as it was found.
        for (int i = 0; i < 2; ++i) {
            bBars = !bBars;
            s.ChooseMenu("View>Scroll bars");
            s.WaitUntil([&] { return scrollBars() == bBars; }, bBars ? "the plan has scroll bars" : "the plan has none");
        }

        s.Step("View > Toolbar > Layer shows or hides the layer toolbar; a second time undoes it");
        // The toolbar is found by the command that shows it, not by its place in the array. Empty
        // entries and tools whose toolbar has not been created are passed over, and with no match
        // the answer is false, the same as for a hidden bar.
        const auto layerBar = [] {
            for (INT_PTR i = 0; i < CMainFrame::m_aDockTools.GetSize(); ++i)
                if (CRToolInfo* p = CMainFrame::m_aDockTools[i]; p && p->nShowCommand == 32984 && p->pToolBar)
                    return p->pToolBar->IsWindowVisible() != FALSE;
            return false;
        };
        bool bLayer = false;
        s.OnUi([&] { bLayer = layerBar(); });
        for (int i = 0; i < 2; ++i) {
            bLayer = !bLayer;
            s.ChooseMenu("View>Toolbar>Layer");
            s.WaitUntil([&] { return layerBar() == bLayer; }, bLayer ? "the layer toolbar shows" : "the layer toolbar is hidden");
        }
        vExitDiscardingChanges(s);
    });
}

// Looks at what is left behind after a truss is no longer selected or its project no longer in
// front: first the highlight in the plan's pixels, then the text in the information pane.
TEST(View, ATrussLetGoByCopyIsDrawnAsBeforeAndItsInformationStaysWithItsProject)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewDeselect", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        CString strMark;
        s.WaitUntil([&] {
            // The condition runs repeatedly until the truss exists and fills in strMark and
            // xTrussMiddle on the way. When the wait ends they come from the run that found the
            // truss.
            CRTruss* pTruss = pTrussStandingAtX(3000);
            strMark = pTruss != nullptr ? pTruss->m_strMark : CString();
            if (pTruss != nullptr) {
                // The middle of the 45 mm truss, inside its dark outline.
                CGPoint pt;
                // Kept in a namespace variable so that the later conditions, which capture
                // nothing, can sample the strip at the truss's real centre line and not at the
                // nominal 3000.
                xTrussMiddle = pTruss->GetCentreLinePnt(pt, 0).x;
            }
            return pTruss != nullptr;
        }, "the truss at 3000");
        HWND hPlan = s.ActiveView();
        s.WaitUntil([] { return stripAlongY(xTrussMiddle, 1000, 2500).nColoured > 0; }, "the plan draws the truss");
        // This is the state to come back to: the same strip is measured again after Copy, when
        // black pixels would mean that the highlight has stayed.
        s.OnUi([] { EXPECT_EQ(stripAlongY(xTrussMiddle, 1000, 2500).nDark, 0) << "in its own colour, not black"; });

        s.Step("Click the truss, Edit > Copy with the reference point 0,0: the truss goes back to its own colour");
        s.Click(hPlan, ptPlanToView(s, 3000, 4000));
        s.WaitUntil([] { return nSelected() == 1 && bSelected(3000); }, "the truss is picked");
        s.ChooseMenu("Edit>Copy");
        vTypeIntoCommandToolbar(s, "0,0");
        s.WaitUntil([] { return nActiveCommand() != 32776; }, "the copy is done");
        // Both halves are needed: a strip that has been erased and not yet redrawn has no dark
        // pixels either, but it has no coloured ones.
        s.WaitUntil([] {
            const StripPixels strip = stripAlongY(xTrussMiddle, 1000, 2500);
            return strip.nDark == 0 && strip.nColoured > 0;
        }, "the truss let go is drawn as before, not in black");
        s.Screenshot("after-copy");

        s.Step("Rest the pointer on the truss: its information shows; a new project in front shows none of it");
        // The click left the pointer on the truss at 3000. It is first taken away to x 2000 and
        // then back, so that it comes onto the truss anew.
        s.MoveMouse(hPlan, ptPlanToView(s, 2000, 1500));
        s.MoveMouse(hPlan, ptPlanToView(s, 3000, 1500));
        // Find returns 0 only when the text begins with the mark, and -1 when it does not contain
        // it.
        s.WaitUntil([&] { return strInfoPane().Find(strMark) == 0; }, "the information pane names the truss");
        vNewProjectFromTemplate(s, "emptyhouse", "standard.kqt");
        // A project without trusses cannot be the house, so this tells that the active document
        // has changed. Only then does an empty pane say anything about the switch.
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() == 0; },
                    "the new project is in front");
        s.WaitUntil([] { return strInfoPane().IsEmpty(); }, "the information pane no longer names the house's truss");
        s.Screenshot("new-project");
        vExitDiscardingChanges(s);
    });
}

TEST(View, ZoomPreviousGoesBackToTheZoomBeforeAndAgainToTheOneAfter)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewZoomPrevious", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        double dBefore = 0.0;
        s.OnUi([&] { dBefore = pGetActiveKapView()->transform.dScaleX; });

        s.Step("The wheel zooms in over the house");
        // 120 is one notch of a Windows mouse wheel. The wait after it asks for just 1 percent
        // more scale, so it does not depend on how far a notch zooms.
        s.Wheel(s.ActiveView(), ptPlanToView(s, 5000, 3000), 120);
        s.WaitUntil([&] { return pGetActiveKapView()->transform.dScaleX > dBefore * 1.01; }, "the plan is larger");
        double dAfter = 0.0;
        s.OnUi([&] { dAfter = pGetActiveKapView()->transform.dScaleX; });

        s.Step("View > Zoom previous shows the house as before; Ctrl+Home goes to the larger plan again");
        s.ChooseMenu("View>Zoom previous");
        // The tolerance is relative, a millionth of the scale, so it is equally strict at every
        // zoom. A plan that is merely near the old size does not pass.
        s.WaitUntil([&] { return std::fabs(pGetActiveKapView()->transform.dScaleX - dBefore) < dBefore * 1e-6; },
                    "the zoom before");
        // Going back makes the larger plan the previous one in its turn, so a second step back
        // leads forward to dAfter.
        s.PressKey(VK_HOME, KV_MOD_CTRL);
        s.WaitUntil([&] { return std::fabs(pGetActiveKapView()->transform.dScaleX - dAfter) < dAfter * 1e-6; },
                    "the zoom after");
        vExitDiscardingChanges(s);
    });
}

// Through the program's OpenGL 2D scene, the paint that records the plan
// shows the picture every paint that replays the recording shows: the
// scene's geometry and the texts over it, each once.
TEST(View, ThePaintThatRecordsThePlanShowsWhatItsReplaysShow)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewRecordedPaint", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        // A clean flag for the current cache means that the plan has been recorded, so the paints
        // compared later have a recording to work with.
        s.WaitUntil([] { return !pGetActiveKapView()->abCacheDirty[pGetActiveKapView()->nCurCache]; },
                    "the plan is recorded");
        s.Step("Home: the whole house in the window");
        s.PressKey(VK_HOME);
        s.WaitUntil([] { return !pGetActiveKapView()->abCacheDirty[pGetActiveKapView()->nCurCache]; },
                    "the plan is recorded again");
        s.OnUi([&] {
            ASSERT_TRUE(pGetKapApp()->m_bUseOpenGL2D && pGetActiveKapView()->bCache2D)
                << "the program's default drawing";
        });
        const PaintsCompared paints = paintsCompared(s);
        // Two blank pictures would also agree in every pixel. This lower limit on drawn pixels
        // gives the zero in the next check its meaning.
        EXPECT_GT(paints.nInked, 2000u) << "the house is in the picture";
        EXPECT_EQ(paints.nDiffering, 0u) << "pixels of the recording paint unlike the replay's";
        const std::pair<int, int> nMark = markPixels(s, paints);
        EXPECT_GT(nMark.first, 10) << "the recording paint shows the inner wall's link mark";
        EXPECT_GT(nMark.second, 10) << "the replay shows the inner wall's link mark";
        vExitDiscardingChanges(s);
    });
}

// Through the OpenGL scene, the paint that records a picture and a
// construction line shows them as every replay does: the picture in its
// colours, the line once.
TEST(View, ThePaintThatRecordsAPictureAndAConstructionLineShowsWhatItsReplaysShow)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // The bitmap is 400 by 200 and the corners typed below span 2000 by 1000, so both have the
    // ratio 2 to 1 and the picture fills its frame without being stretched. The file has to exist
    // before the image is inserted.
    const CString strPicture = strWriteTestBitmap("view-recorded-picture-400x200.bmp", 400, 200).c_str();
    vRunScenario("ViewRecordedPicture", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vOpenHouse(s);
        s.Step("Draw > Insert image, its corners and the picture file");
        vInsertImage(s, strPicture, "1000,5000", "3000,4000");
        s.WaitUntil(
            [] {
                // GetNext returns the current object and moves pos on, which is why the loop has
                // no step of its own. The picture is recognised by its type, so other objects in
                // the list do not matter.
                CRDrawingObList* pList = pGetActiveDoc()->pGetDrawingList(0);
                for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
                    if (dynamic_cast<CRImageRect*>(pList->GetNext(pos)) != nullptr)
                        return true;
                return false;
            },
            "the picture is placed");
        s.PressKey(VK_ESCAPE);
        s.Step("Draw > Construction lines > Construction line at point, its point and 30 degrees");
        s.ChooseMenu("Draw>Construction lines>Construction line at point");
        s.WaitUntil([] { return nActiveCommand() == 32781; }, "the construction line command runs");
        vTypeIntoCommandToolbar(s, "2000,3000");
        vTypeIntoCommandToolbar(s, "30");
        // The line is in the document only after both the point and the angle have been typed, in
        // that order. The command goes on running after that, hence the Escape and the second
        // wait.
        s.WaitUntil([] { return pGetActiveDoc()->pGetHelpLineAr()->GetSize() == 1; }, "the line is placed");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32781; }, "the command ends");
        s.Screenshot("picture-and-line");
        s.OnUi([&] { ASSERT_TRUE(pGetKapApp()->m_bUseOpenGL2D) << "the program's default drawing"; });
        const PaintsCompared paints = paintsCompared(s);
        // Only pure red and pure blue count, with no tolerance, so a picture whose colours came
        // out altered would fall short of the 10000 pixels asked for below.
        auto bPictured = [](COLORREF cr) { return cr == RGB(255, 0, 0) || cr == RGB(0, 0, 255); };
        const size_t nPictured = (size_t)std::count_if(paints.aRecorded.begin(), paints.aRecorded.end(), bPictured);
        EXPECT_GT(nPictured, 10000u) << "the picture is in the plan";
        EXPECT_EQ(paints.nDiffering, 0u) << "pixels of the recording paint unlike the replay's";
        vExitDiscardingChanges(s);
    });
}


// With OpenGL layout drawing switched off while the plan is open, the paint
// that records the plan and every paint that replays the recording show the
// house alike: each member's two fill sweeps one over the other (without the
// scene there are no detail sections), and the marks where the inner wall
// meets the outer ones.
TEST(View, WithoutOpenGLThePaintThatRecordsThePlanShowsWhatItsReplaysShow)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewRecordedPaintWithoutOpenGL", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        // The switch comes after the house is open, so the plan that was first drawn through the
        // scene has to be recorded again without it. Home and the wait below bring that about.
        vTurnOpenGLLayoutOff(s);
        s.Step("Home: the whole house in the window");
        s.PressKey(VK_HOME);
        s.WaitUntil([] { return !pGetActiveKapView()->abCacheDirty[pGetActiveKapView()->nCurCache]; },
                    "the plan is recorded");
        // The line and fill colours of trusses that need design, as the
        // sample's do.
        COLORREF crLine = 0, crFill = 0;
        s.OnUi([&] {
            crLine = crGetShadedColor(7, false, -1);
            crFill = crGetShadedColor(8, false, -1);
        });
        // Counting in the recording paint is enough: each pair of counts stands beside a check
        // that the replay differs in no pixel.
        const auto nOfColour = [](const PaintsCompared& paints, COLORREF cr) {
            return (size_t)std::count(paints.aRecorded.begin(), paints.aRecorded.end(), cr);
        };
        double dScale = 0.0;
        s.OnUi([&] { dScale = pGetActiveKapView()->transform.dScaleX; });
        // The order of the two sweeps turns at the scale 0.2. Above it the plain sweep comes last,
        // at or below it the filled one, and the colour counts of the two halves are exactly
        // opposite. This makes sure that the first half looks at the case it is meant for.
        ASSERT_GT(dScale, 0.2) << "the whole house at the zoom of the members' detail";
        const PaintsCompared home = paintsCompared(s);
        EXPECT_GT(home.nInked, 2000u) << "the house is in the picture";
        EXPECT_EQ(home.nDiffering, 0u) << "pixels of the recording paint unlike the replay's";
        EXPECT_GT(nOfColour(home, crLine), 1000u) << "the plain sweep, drawn last, outlines the trusses";
        EXPECT_EQ(nOfColour(home, crFill), 0u) << "the plain sweep covers the filled one";
        EXPECT_GT(markPixels(s, home).second, 10) << "the replay shows the inner wall's link mark";

        s.Step("The wheel zooms out below the fill scale");
        // Zooms one notch at a time and stops at the first scale of 0.2 or less. If a notch took
        // the scale to 0.8 of its value, 0.3 would go to 0.24 and then 0.192, two notches. Five is
        // the upper limit; a larger plan than that is caught by the check after the loop.
        for (int i = 0; i < 5 && dScale > 0.2; ++i) {
            const double dBefore = dScale;
            s.Wheel(s.ActiveView(), ptPlanToView(s, 5000, 3000), -120);
            s.WaitUntil([&] { return pGetActiveKapView()->transform.dScaleX < dBefore * 0.99; }, "the plan is smaller");
            s.OnUi([&] { dScale = pGetActiveKapView()->transform.dScaleX; });
        }
        ASSERT_LE(dScale, 0.2);
        const PaintsCompared far = paintsCompared(s);
        EXPECT_EQ(far.nDiffering, 0u) << "pixels of the recording paint unlike the replay's";
        EXPECT_GT(nOfColour(far, crFill), 100u) << "the filled sweep, drawn last, shows the trusses' colour";
        EXPECT_EQ(nOfColour(far, crLine), 0u) << "the filled sweep covers the plain one";
        vExitDiscardingChanges(s);
    });
}

// A construction line from a point in space ends in a cross where it meets
// the roof, and the trusses' group marks lie on white boxes over the
// trusses: the paint that records the plan shows both as every replay does,
// through the OpenGL scene and without it.
TEST(View, ThePaintThatRecordsASpaceLinesCrossAndAGroupMarksBoxShowsWhatItsReplaysShow)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewRecordedCrossAndBox", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        s.Step("Draw > Construction lines > Construction line roof intersection: 5000,1000 at z 0, north, rising 45 degrees");
        s.ChooseMenu("Draw>Construction lines>Construction line roof intersection");
        s.WaitUntil([] { return nActiveCommand() == 32882; }, "the roof intersection command runs");
        // The command asks for these one after the other: the start point, its height, the
        // direction in the plan and the slope. The order is fixed, and the line appears only after
        // the last.
        for (LPCTSTR lpszValue : {"5000,1000", "0", "90", "45"})
            vTypeIntoCommandToolbar(s, lpszValue);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSpaceAr()->GetSize() == 1; }, "the line is placed");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32882; }, "the command ends");

        s.Step("Truss > Find matching trusses, All: the equal trusses share marks");
        s.ChooseMenu("Truss>Find matching trusses");
        const HWND hQuestion = s.WaitForDialog(329);
        s.ClickControl(hQuestion, 1268);
        s.WaitForDialogGone(329);

        s.Step("Settings > Settings truss..., its Trussmarks page: Grouping Active; OK");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(266);
        int nTab = -1;
        s.OnUi([&] {
            auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hSettings));
            // The page is found by its dialog template, so the test does not depend on the order
            // of the tabs. The loop ends at the first match, and nTab stays -1 if the window is no
            // property sheet or has no such page.
            for (int i = 0; pSheet != nullptr && i < pSheet->GetPageCount() && nTab < 0; ++i)
                if (pSheet->GetPage(i)->m_nIDTemplate == 258)
                    nTab = i;
        });
        // Without the page there is no tab to click. The assertion ends the scenario here.
        ASSERT_GE(nTab, 0);
        vClickSheetTab(s, hSettings, nTab);
        // The control is looked for among all descendants because it sits on the page, not
        // directly on the sheet. It has to be visible as well as present before it is clicked.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(1397);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the trussmarks page shows");
        s.ClickControl(hSettings, 1397);
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(266);
        s.WaitUntil([] { return pGetActiveDoc()->pGetGroupmarkAr()->GetSize() > 0; }, "the trusses have group marks");
        CGPoint ptEnd;
        CGRect rcBox;
        // The line's end and the box are read once, in plan coordinates, which hold at any zoom.
        // The pixel positions are worked out from them for each comparison.
        s.OnUi([&] {
            ptEnd = static_cast<CRSpaceLine*>(pGetActiveDoc()->pGetSpaceAr()->GetAt(0))->m_PntEnd;
            const CGPointArray& aBox =
                static_cast<CRGroupmark*>(pGetActiveDoc()->pGetGroupmarkAr()->GetAt(0))->aGetTextBox();
            ASSERT_EQ(aBox.GetSize(), 4);
            // Corners 0 and 2 lie opposite each other among the four, so they are enough to span
            // the rectangle.
            rcBox.vSet(aBox[0], aBox[2]);
        });
        // The cross's arms beside the line that runs north into its middle.
        const auto nCrossPixels = [&](const PaintsCompared& paints, bool bReplay) {
            const POINT c = ptPlanToView(s, ptEnd.x, ptEnd.y);
            int n = 0;
            // Takes 7 rows by 4 columns, 28 pixels in all. The columns from -1 to 1 are left out
            // because the line itself runs up through them: a line without a cross gives 0, while
            // the cross has to reach at least 6.
            for (LONG dy = -3; dy <= 3; ++dy)
                for (LONG dx : {-3, -2, 2, 3})
                {
                    const POINT p {c.x + dx, c.y + dy};
                    n += (bReplay ? paints.crReplayedAt(p) : paints.crRecordedAt(p)) != RGB(255, 255, 255) ? 1 : 0;
                }
            return n;
        };
        // The scene comes first because OpenGL is on when the program starts, and the second round
        // switches it off for the rest of the run. Home in each round makes the plan be recorded
        // in the mode under test.
        for (const bool bOpenGL : {true, false})
        {
            if (!bOpenGL)
                vTurnOpenGLLayoutOff(s);
            s.Step(bOpenGL ? "Home, through the OpenGL scene" : "Home, without OpenGL");
            s.PressKey(VK_HOME);
            s.WaitUntil([] { return !pGetActiveKapView()->abCacheDirty[pGetActiveKapView()->nCurCache]; },
                        "the plan is recorded");
            s.Screenshot(bOpenGL ? "cross-and-box-opengl" : "cross-and-box");
            const PaintsCompared paints = paintsCompared(s);
            EXPECT_GT(paints.nInked, 2000u) << "the house is in the picture";
            EXPECT_EQ(paints.nDiffering, 0u) << "pixels of the recording paint unlike the replay's";
            EXPECT_GE(nCrossPixels(paints, false), 6) << "the recording paint shows the cross at the line's end";
            EXPECT_GE(nCrossPixels(paints, true), 6) << "the replay shows the cross at the line's end";
            // A count of 0 means that no truss colour shows through the white box. Were the box
            // recorded in the wrong order or left out, the trusses beneath would appear here.
            EXPECT_EQ(nColouredPixelsIn(s, paints, rcBox, false), 0) << "the recording paint shows the group mark on white";
            EXPECT_EQ(nColouredPixelsIn(s, paints, rcBox, true), 0) << "the replay shows the group mark on white";
        }
        vExitDiscardingChanges(s);
    });
}

// A truss picked in the plan shows highlighted alike in the paint that
// records the highlight and in the paints that replay it, through the
// OpenGL scene and without it.
TEST(View, ThePaintThatRecordsTheSelectionShowsWhatItsReplaysShow)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewRecordedSelection", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        s.Step("Click the truss at 3000: it is picked");
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 4000));
        s.WaitUntil([] { return nSelected() == 1 && bSelected(3000); }, "the truss is picked");
        s.OnUi([] { ASSERT_TRUE(pGetKapApp()->m_bUseOpenGL2D) << "the program's default drawing"; });
        const PaintsCompared scene = paintsCompared(s);
        EXPECT_GT(scene.nInked, 2000u) << "the house is in the picture";
        EXPECT_EQ(scene.nDiffering, 0u) << "through the scene: pixels of the recording paint unlike the replay's";
        vTurnOpenGLLayoutOff(s);
        const PaintsCompared device = paintsCompared(s);
        EXPECT_EQ(device.nDiffering, 0u) << "without the scene: pixels of the recording paint unlike the replay's";
        // Had the switch to plain drawing dropped the selection, the second comparison would have
        // been of an ordinary plan and would have proved nothing about the highlight.
        s.OnUi([] { EXPECT_TRUE(bSelected(3000)) << "the truss stays picked"; });
        vExitDiscardingChanges(s);
    });
}

// "Buffered Output" of the drawing preferences draws the plan through a back
// buffer: the plan window, which has no scroll bars here, shows the house as
// it did before.
TEST(View, WithBufferedOutputThePlanShowsTheHouseAsBefore)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewBufferedOutput", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        std::vector<COLORREF> aStart;
        // Starts as true so that the assertion below passes only if the view really was asked and
        // answered no.
        bool bScrollBars = true;
        s.OnUi([&] {
            aStart = aPlanPicture();
            bScrollBars = pGetActiveKapView()->transform.bScrollBars != 0;
        });
        ASSERT_FALSE(bScrollBars) << "a new user's plan has no scroll bars";

        s.Step("The wheel zooms out, so that the next full zoom paints the whole plan anew");
        // Without this step the window could go on showing the picture from before the switch, and
        // the last comparison would pass with nothing drawn through the buffer.
        s.Wheel(s.ActiveView(), ptPlanToView(s, 5000, 3000), -120);
        s.WaitUntil([&] { return dDifferent(aPlanPicture(), aStart) > 0.02; }, "the smaller plan");

        vClickDrawingSupportBox(s, 3182, "View > Drawing preferences..., Drawing support: Buffered Output ticked, OK");
        s.OnUi([] { EXPECT_EQ(pGetKapApp()->m_bBufferedOutput, 1) << "the program draws through its buffer"; });

        s.Step("Home: the whole house again, as the plan showed it at the start");
        s.PressKey(VK_HOME);
        // Up to 1 percent of the sampled pixels may differ, half of the 2 percent that showed the
        // zoom to have worked. The two limits do not overlap, so the smaller plan cannot pass for
        // the house at the start.
        s.WaitUntil([&] { return dDifferent(aPlanPicture(), aStart) < 0.01; }, "the house as at the start");
        s.Screenshot("buffered-output");
        vExitDiscardingChanges(s);
    });
}

// The snap modes in the plan window's View menu, and the tools of its Draw
// menu that drag a truss's mark and a roof's slope symbol.
TEST(View, TheSnapModesToggleAndTheMarkAndSlopeSymbolAreDraggedAndUndone)
{
    using namespace viewscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewSnapAndMoveTools", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenHouse(s);
        const struct
        {
            LPCTSTR lpszItem;
            unsigned int nID;
        } aSnaps[] = {
            {_T("View>Intersections"), 32809}, {_T("View>Centres"), 32811}, {_T("View>Ends"), 32810},
            {_T("View>Straight lines"), 32897}};
        // Each mode is read first and then turned twice, so the test needs no knowledge of which
        // modes are on by default and leaves them all as they were.
        for (const auto& snap : aSnaps)
        {
            s.Step(snap.lpszItem);
            bool bBefore = false;
            s.OnUi([&] { bBefore = pGetActiveDoc()->pGetSnapMode()->bIsOn(snap.nID); });
            s.ChooseMenu(snap.lpszItem);
            s.WaitUntil([&] { return pGetActiveDoc()->pGetSnapMode()->bIsOn(snap.nID) != bBefore; }, "the snap mode turns");
            s.ChooseMenu(snap.lpszItem);
            s.WaitUntil([&] { return pGetActiveDoc()->pGetSnapMode()->bIsOn(snap.nID) == bBefore; }, "and back");
        }

        s.Step("Draw > Move trussmark.: the mark of the truss at 3000, left of its foot, dragged 1000 along it; Undo");
        CGPoint ptMark;
        s.OnUi([&] { ptMark = pTrussStandingAtX(3000)->m_MarkOffset; });
        s.ChooseMenu("Draw>Move trussmark.");
        s.WaitUntil([] { return nActiveCommand() == 33002; }, "the trussmark tool runs");
        // The drag starts on the mark itself, 250 to the left of the truss, and runs 1000 along y.
        // The wait asks for more than 500, which leaves room for pixel rounding yet cannot be met
        // by a mark that only trembled.
        s.Drag(s.ActiveView(), ptPlanToView(s, 2750, 400), ptPlanToView(s, 2750, 1400));
        s.WaitUntil([&] { return pTrussStandingAtX(3000)->m_MarkOffset.dDist(ptMark) > 500.0; }, "the mark moved");
        s.Screenshot("mark-moved");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33002; }, "the tool ended");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return pTrussStandingAtX(3000)->m_MarkOffset.dDist(ptMark) < 0.5; }, "the mark is back");

        s.Step("Draw > Move: the mark of the truss at 3600 dragged 1000 along it; Undo");
        // ptMark is used again, now for the truss at 3600. The drag below starts at 3350, the same
        // 250 to the left.
        s.OnUi([&] { ptMark = pTrussStandingAtX(3600)->m_MarkOffset; });
        s.ChooseMenu("Draw>Move");
        s.WaitUntil([] { return nActiveCommand() == 33046; }, "the symbol tool runs");
        s.Drag(s.ActiveView(), ptPlanToView(s, 3350, 400), ptPlanToView(s, 3350, 1400));
        s.WaitUntil([&] { return pTrussStandingAtX(3600)->m_MarkOffset.dDist(ptMark) > 500.0; }, "the mark moved");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33046; }, "the tool ended");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return pTrussStandingAtX(3600)->m_MarkOffset.dDist(ptMark) < 0.5; }, "the mark is back");

        s.Step("Draw > Move slope symbol.: the south roof's arrow dragged 1000 east; Undo");
        CGPoint aBefore[2];
        s.OnUi([&] {
            CRRoofSurface* pSurface = pRoofSurfaceAlong(-500);
            ASSERT_NE(pSurface, nullptr);
            aBefore[0] = pSurface->m_Symbol1Pos;
            aBefore[1] = pSurface->m_Symbol2Pos;
        });
        // Looks the surface up at each call and asks that both symbols be within 0.5 of their old
        // places. Negated, it is fulfilled as soon as either one has moved, so the test need not
        // know which of the two the drag takes hold of.
        auto bArrowsAsBefore = [&] {
            CRRoofSurface* pSurface = pRoofSurfaceAlong(-500);
            return pSurface->m_Symbol1Pos.dDist(aBefore[0]) < 0.5 && pSurface->m_Symbol2Pos.dDist(aBefore[1]) < 0.5;
        };
        s.ChooseMenu("Draw>Move slope symbol.");
        s.WaitUntil([] { return nActiveCommand() == 32883; }, "the slope symbol tool runs");
        s.Drag(s.ActiveView(), ptPlanToView(s, 5000, 1000), ptPlanToView(s, 6000, 1000));
        s.WaitUntil([&] { return !bArrowsAsBefore(); }, "an arrow moved");
        s.Screenshot("arrow-moved");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32883; }, "the tool ended");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil(bArrowsAsBefore, "the arrows are as before");

        s.Step("View > Display: each display switch of the plan turns its part of the drawing over; the levels set the level shown");
        // Asked on the program's thread.
        auto bOnUi = [](unsigned int nID) { return pGetActiveKapView()->showMode.uGetByCommand(nID) != 0; };
        auto uShown = [&](unsigned int nID) {
            bool b = false;
            s.OnUi([&] { b = bOnUi(nID); });
            return b ? 1u : 0u;
        };
        auto vToggle = [&](LPCTSTR lpszItem, unsigned int nID) {
            const bool bBefore = uShown(nID) != 0;
            s.ChooseMenu(lpszItem);
            // The menu item's path serves as the name of the wait too, so a switch that does not
            // turn is named in the failure.
            s.WaitUntil([&] { return bOnUi(nID) != bBefore; }, lpszItem);
        };
        // The switches that others enable come first, while those others are on.
        for (const auto& [lpszItem, nID] : {std::pair{_T("View>Display>Show bracing"), 33033u},
                                            std::pair{_T("View>Display>Show wall panel"), 33245u},
                                            std::pair{_T("View>Display>Show trusses"), 32805u}})
            if (uShown(nID) == 0)
                vToggle(lpszItem, nID);
        const std::pair<LPCTSTR, unsigned int> aToggles[] = {
            {_T("View>Display>Show all bracing"), 33032},      {_T("View>Display>Show studs"), 33246},
            {_T("View>Display>Show centre line"), 32880},      {_T("View>Display>Show truss view"), 33127},
            {_T("View>Display>Show construction lines"), 32804}, {_T("View>Display>Show wall"), 32807},
            {_T("View>Display>Show wall int./ext."), 32967},   {_T("View>Display>Show roof surfaces"), 32806},
            {_T("View>Display>Show roof surface boundary"), 32935}, {_T("View>Display>Show support"), 3077},
            {_T("View>Display>Show trussmarking"), 32808},     {_T("View>Display>Show dimension lines"), 32803},
            {_T("View>Display>Show reference line"), 33004},   {_T("View>Display>Show decking areas"), 32818},
            {_T("View>Display>Show decking sheets"), 32819},   {_T("View>Display>Show bracing"), 33033},
            {_T("View>Display>Show wall panel"), 33245},       {_T("View>Display>Show trusses"), 32805}};
        for (const auto& [lpszItem, nID] : aToggles)
            vToggle(lpszItem, nID);
        s.Screenshot("display-switches-turned");
        EXPECT_EQ(s.MenuItemState(_T("View>Display>Display all layers")), CKvScenario::ITEM_GREYED)
            << "a project of one layer has no other layers to show";
        const std::pair<LPCTSTR, unsigned int> aLevels[] = {{_T("View>Display>Ceiling level"), 1},
                                                           {_T("View>Display>Rafter level"), 2},
                                                           {_T("View>Display>Collar level"), 4},
                                                           {_T("View>Display>All levels"), 0}};
        for (const auto& [lpszItem, nLevel] : aLevels)
        {
            // The choices replace each other and do not add up: Rafter level after Ceiling level
            // has to give 2, not 3. The last row sets the flag back to 0, so all levels are shown
            // at the end.
            s.ChooseMenu(lpszItem);
            s.WaitUntil([&] { return pGetActiveKapView()->showMode.uGetFlag(37) == nLevel; }, lpszItem);
        }
        vExitDiscardingChanges(s);
    });
}
