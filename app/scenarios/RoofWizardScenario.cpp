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


} // namespace roofwizardscenario

TEST(RoofWizard, ANewProjectGetsItsHouseAndRoofFromTheWizardPages)
{
    using namespace roofwizardscenario;
    vRunScenario("RoofWizardNewProject", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        vNewHouseWithTheRoofWizard(s, "wizardhouse", nullptr);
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
        s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "the dormer wizard asks for point 1");
        vTypeAndEnter(s, "9000,0");
        s.WaitUntil([] { return bPromptIs("Specify point 2"); }, "the dormer wizard asks for point 2");
        vTypeAndEnter(s, "7000,0");
        s.WaitUntil([] { return bPromptIs("Specify ref.point for height"); },
                    "the dormer's planes are built and its height asked for");
        s.OnUi([&] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer's planes"; });
        vTypeAndEnter(s, "7000,0");
        s.WaitUntil([] { return bPromptIs("Specify z-level"); }, "the dormer wizard asks for the level");
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return bPromptIs("Select"); }, "the dormer wizard is done");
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
