// A new project made with the roof wizard, every page answered through its
// own controls: the roof settings page from the keyboard, the roof and truss
// preference sheets, the wall macro and the roof surface macro with Next,
// then the insertion point, the angle and the eaves height typed into the
// input bar. The project then holds a rectangle of walls under a roof; a
// dormer wizard puts a dormer on its front slope, which the plan draws
// again when it is refreshed.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/RSelAr.h"
#include "dialogs/XamlDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "roof/RPlaneAr.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace roofwizardscenario
{
enum : int
{
    DLG_NEW = 242,
    NEW_PROJECT_NAME = 1053,
    NEW_USE_ROOF_WIZARD = 1142,
    FILE_DIALOG = 32513,
    FILE_DIALOG_NAME = 1152,
    DLG_XAML = 1882,
    DLG_WALL_MACRO = 245,
    DLG_ROOF_SURFACE_MACRO = 223,
    IDC_PAGE_NEXT = 1099,
    IDC_PAGE_FINISH = 1100,
};


// A wizard sheet other than the one before: a shown top-level window with
// the wizard's Finish button.
struct KvSheetSearch
{
    HWND hMain;
    HWND hBefore;
    HWND hFound;
};

BOOL CALLBACK bFindSheet(HWND h, LPARAM lParam)
{
    auto* p = reinterpret_cast<KvSheetSearch*>(lParam);
    if (h == p->hMain || h == p->hBefore || !::IsWindowVisible(h))
        return TRUE;
    HWND hFinish = ::GetDlgItem(h, IDC_PAGE_FINISH);
    if (hFinish == nullptr || !::IsWindowVisible(hFinish) || ::GetDlgItem(h, IDOK) == nullptr)
        return TRUE;
    p->hFound = h;
    return FALSE;
}

HWND hWaitForSheet(CKvScenario& s, HWND hBefore, LPCTSTR lpszWhat)
{
    KvSheetSearch search{s.MainWindow(), hBefore, nullptr};
    s.WaitUntil(
        [&] {
            search.hFound = nullptr;
            ::EnumWindows(&bFindSheet, reinterpret_cast<LPARAM>(&search));
            return search.hFound != nullptr;
        },
        lpszWhat);
    return search.hFound;
}

// The input bar's prompt, which starts with the step's text.
CString strPrompt()
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str;
}

// Text typed into the input bar's entry, then Enter.
void vTypeInput(CKvScenario& s, LPCTSTR lpszText)
{
    s.TypeText(lpszText);
    s.PressKey(VK_RETURN);
}
} // namespace roofwizardscenario

TEST(RoofWizard, ANewProjectGetsItsHouseAndRoofFromTheWizardPages)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardNewProject", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        s.Step("File > New... with the roof wizard on");
        s.ChooseMenu("File>New...");
        HWND hNew = s.WaitForDialog(DLG_NEW);
        s.TypeInto(hNew, NEW_PROJECT_NAME, "wizardhouse");
        bool bWizard = false;
        s.OnUi([&] { bWizard = ::IsDlgButtonChecked(hNew, NEW_USE_ROOF_WIZARD) == BST_CHECKED; });
        if (!bWizard)
            s.ClickControl(hNew, NEW_USE_ROOF_WIZARD);
        s.ClickControl(hNew, IDOK);

        s.Step("Take the standard template");
        HWND hOpen = s.WaitForDialog(FILE_DIALOG);
        s.TypeInto(hOpen, FILE_DIALOG_NAME, "standard.kqt");
        s.ClickControl(hOpen, IDOK);

        s.Step("Roof settings: Tab to Next and press Space");
        HWND hPage = s.WaitForDialog(DLG_XAML);
        s.WaitUntil(
            [hPage] {
                IKvXamlElement* p = pPageElement(hPage, L"WallTypeCombo");
                return p && p->GetSelectedIndex() >= 0;
            },
            "the walls page is shown with a wall type chosen");
        vTabTo(s, hPage, L"NextButton");
        s.PressKey(VK_SPACE);
        s.WaitForDialogGone(DLG_XAML);

        s.Step("The roof preferences: Next");
        HWND hSheet = hWaitForSheet(s, nullptr, "the roof preference sheet is shown");
        s.ClickControl(hSheet, IDOK);
        s.Step("The truss preferences: Next");
        HWND hTruss = hWaitForSheet(s, hSheet, "the truss preference sheet is shown");
        s.ClickControl(hTruss, IDOK);

        s.Step("The wall macro: Next takes the rectangle of walls");
        HWND hWalls = s.WaitForDialog(DLG_WALL_MACRO);
        s.ClickControl(hWalls, IDC_PAGE_NEXT);
        s.WaitForDialogGone(DLG_WALL_MACRO);
        s.Step("The roof surface macro: Next takes the gable roof");
        HWND hRoof = s.WaitForDialog(DLG_ROOF_SURFACE_MACRO);
        s.Screenshot("wizard-roof-surface-page");
        vRoofSurfaceMacroNext(s, hRoof);
        s.WaitForDialogGone(DLG_ROOF_SURFACE_MACRO);

        s.Step("Type the insertion point, the angle and the eaves height");
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the wizard asks for the point");
        vTypeInput(s, "0,0");
        s.WaitUntil([] { return strPrompt().Find("Specify angle") == 0; }, "the wizard asks for the angle");
        vTypeInput(s, "0");
        s.WaitUntil([] { return strPrompt().Find("Specify ref.point for height") == 0; },
                    "the wizard asks for the height");
        vTypeInput(s, "2400");
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                return pDoc != nullptr && pDoc->pGetRoofPlaneAr()->GetSize() > 0 && strPrompt().Find("Select") == 0;
            },
            "the wizard is done and selecting is back");
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), 4) << "a rectangle of walls";
            EXPECT_GT(pDoc->pGetRoofPlaneAr()->GetSize(), 0) << "a roof over it";
            // The standard template offers no truss macro for the gable's
            // roof parts, so the wizard leaves the roof without trusses.
            EXPECT_EQ(pDoc->pGetTrussAr()->GetSize(), 0);
        });
        s.Screenshot("wizard-new-house");

        s.Step("Roof > Dormer wizard: a gable dormer on the front slope");
        INT_PTR nPlanes = 0;
        s.OnUi([&] { nPlanes = pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(); });
        s.ChooseMenu("Roof>Dormer wizard");
        HWND hDormer = s.WaitForDialog(DLG_ROOF_SURFACE_MACRO);
        s.ClickControl(hDormer, IDC_PAGE_NEXT);
        s.WaitForDialogGone(DLG_ROOF_SURFACE_MACRO);
        s.WaitUntil([] { return strPrompt().Find("Specify point 1") == 0; }, "the dormer wizard asks for point 1");
        vTypeInput(s, "9000,0");
        s.WaitUntil([] { return strPrompt().Find("Specify point 2") == 0; }, "the dormer wizard asks for point 2");
        vTypeInput(s, "7000,0");
        s.WaitUntil([] { return strPrompt().Find("Specify ref.point for height") == 0; },
                    "the dormer's planes are built and its height asked for");
        s.OnUi([&] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer's planes"; });
        vTypeInput(s, "7000,0");
        s.WaitUntil([] { return strPrompt().Find("Specify z-level") == 0; }, "the dormer wizard asks for the level");
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "the dormer wizard is done");
        s.OnUi([&] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer stays"; });
        s.Screenshot("wizard-new-house-dormer");

        s.Step("View > Refresh, then a right-click on each slope arrow of the dormer that stands clear of the others "
               "picks its roof surface: the dormer is drawn again with the plan");
        struct Arrow
        {
            CRRoofSurface* pSurface;
            CGPoint ptShaft;
            bool bDormer;
        };
        std::vector<Arrow> aArrows;
        s.OnUi([&] {
            CRRoofPlaneAr* pPlanes = pGetActiveDoc()->pGetRoofPlaneAr();
            for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
                for (int n = 0; n < pPlanes->pGetPlane(i)->nGetSurfaceCount(); ++n)
                    if (CRRoofSurface* p = pPlanes->pGetPlane(i)->pGetSurface(n); p->m_aSymbol1.GetSize() >= 5)
                    {
                        const CGPoint& a = p->m_aSymbol1[0];
                        const CGPoint& b = p->m_aSymbol1[4];
                        aArrows.push_back({p,
                                           CGPoint(a.x + (b.x - a.x) / 4.0 + p->m_Symbol1Pos.x,
                                                   a.y + (b.y - a.y) / 4.0 + p->m_Symbol1Pos.y),
                                           i >= nPlanes});
                    }
        });
        s.ChooseMenu("View>Refresh");
        const HWND hView = s.ActiveView();
        int nPicked = 0;
        for (const Arrow& arrow : aArrows)
        {
            if (!arrow.bDormer)
                continue;
            const POINT pt = ptPlanToView(s, arrow.ptShaft.x, arrow.ptShaft.y);
            bool bClear = true;
            for (const Arrow& other : aArrows)
                if (&other != &arrow)
                {
                    const POINT q = ptPlanToView(s, other.ptShaft.x, other.ptShaft.y);
                    bClear = bClear && std::abs(q.x - pt.x) + std::abs(q.y - pt.y) > 30;
                }
            if (!bClear)
                continue;
            vPlanFollowsPointer(s, hView, pt);
            s.Click(hView, pt, KV_BUTTON_RIGHT);
            s.WaitUntil(
                [&] {
                    CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
                    return pSel->GetSize() == 1 && pSel->GetAt(0) == arrow.pSurface;
                },
                "the right click picks the dormer's roof surface by its arrow");
            s.PressKey(VK_ESCAPE);
            s.PressKey(VK_ESCAPE);
            s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "Escape lets it go");
            ++nPicked;
        }
        EXPECT_GT(nPicked, 0) << "no arrow of the dormer stands clear of the others";
        s.Screenshot("wizard-new-house-dormer-refreshed");

        vExitDiscardingChanges(s);
    });
}
