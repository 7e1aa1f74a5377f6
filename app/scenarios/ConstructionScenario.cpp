// Construction commands over the gable house as a user gives them: an
// infill section from a picked truss to its neighbour, and load lines: one
// across the trusses, which reach it themselves, and one along a truss,
// which is offered noggins to carry its load to the trusses.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "loads/RHoistLoadLineAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace constructionscenario
{
enum : UINT
{
    DLG_SECTION_SHEET = 457,
    DLG_LOAD_LINE = 918,
    DLG_NOGGINS = 977,
};

bool bPromptIs(LPCTSTR lpszStart)
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str.Find(lpszStart) == 0;
}

// Where a plan point lies in the active view's window, asked on the
// program's side.
POINT ptInView(const CGPoint& p)
{
    POINT pt {};
    if (CKapView* pView = pGetActiveKapView())
    {
        CPoint q = pView->ptToDevice(p);
        CKapDC dc(FALSE);
        dc.LPtoDP(&q);
        pt = q;
    }
    return pt;
}

INT_PTR nLoadLines() { return pGetActiveDoc()->pGetHoistLoadLineAr()->GetSize(); }
INT_PTR nTrusses() { return pGetActiveDoc()->pGetTrussAr()->GetSize(); }

// A polyline typed point by point, its last point given twice to end it.
void vTypeLoadLine(CKvScenario& s, const CGPoint& a, const CGPoint& b)
{
    const CGPoint aPoints[] = {a, b, b};
    for (const CGPoint& p : aPoints)
    {
        s.WaitUntil([] { return bPromptIs("Specify point") || bPromptIs("To point"); }, "a point is asked for");
        CString str;
        str.Format("%.0f,%.0f", p.x, p.y);
        vTypeIntoCommandToolbar(s, str);
    }
}
} // namespace constructionscenario

TEST(Construction, AnInfillSectionAndLoadLinesAcrossTheTrussesAndAlongOneCarriedByNoggins)
{
    namespace c = constructionscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("Construction", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its trusses");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() > 2; },
                    "a plan window with trusses");
        INT_PTR nTrussesBefore = 0;
        double xTruss = 0.0;
        s.OnUi([&] {
            nTrussesBefore = c::nTrusses();
            xTruss = pGetActiveDoc()->pGetTrussAr()->pGetTruss(2)->m_Pnt[0].x;
        });

        s.Step("Truss > Infill section: click the fifth truss; Enter takes its neighbour; the section's sheet: OK");
        CRTruss* pProfile = nullptr;
        POINT ptProfile {};
        s.OnUi([&] {
            pProfile = pGetActiveDoc()->pGetTrussAr()->pGetTruss(4);
            ptProfile = c::ptInView(pProfile->m_Pnt[0].GetMid(pProfile->m_Pnt[0].GetMid(pProfile->m_Pnt[1])));
        });
        s.ChooseMenu("Truss>Infill section");
        s.WaitUntil([] { return c::bPromptIs("Specify profile truss"); }, "the profile truss is asked for");
        const HWND hPlan = s.ActiveView();
        vPlanFollowsPointer(s, hPlan, ptProfile);
        s.Click(hPlan, ptProfile);
        s.WaitUntil([] { return c::bPromptIs("Specify truss"); }, "the other truss is asked for");
        s.OnUi([] { EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 0) << "OK is offered: a neighbour was found"; });
        s.Screenshot("infill-section-neighbour");
        s.PressKey(VK_RETURN);
        HWND hSheet = s.WaitForDialog(c::DLG_SECTION_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(c::DLG_SECTION_SHEET);
        s.WaitUntil([&] { return c::bPromptIs("Specify profile truss") && pProfile->m_arInfillSections.GetSize() == 1; },
                    "the truss bounds an infill section and the next one may start");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return c::bPromptIs("Select"); }, "selecting is back");

        s.Step("Draw > Draw load line across the trusses; its properties: OK");
        s.ChooseMenu("Draw>Draw load line");
        c::vTypeLoadLine(s, {1000, 3000}, {9000, 3000});
        HWND hDlg = s.WaitForDialog(c::DLG_LOAD_LINE);
        s.Screenshot("load-line-properties");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_LOAD_LINE);
        s.WaitUntil([] { return c::nLoadLines() == 1 && c::bPromptIs("Specify point"); },
                    "the load line is drawn and the next one is asked for");
        s.OnUi([&] { EXPECT_EQ(c::nTrusses(), nTrussesBefore) << "the trusses it crosses carry it: no noggins"; });

        s.Step("A second load line along the third truss, crossing none; OK, then OK to the noggins offered");
        c::vTypeLoadLine(s, {xTruss, 1000}, {xTruss, 5000});
        hDlg = s.WaitForDialog(c::DLG_LOAD_LINE);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_LOAD_LINE);
        hDlg = s.WaitForDialog(c::DLG_NOGGINS);
        s.Screenshot("noggins-offered");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_NOGGINS);
        s.WaitUntil([&] { return c::nLoadLines() == 2 && c::nTrusses() > nTrussesBefore; },
                    "noggins stand under the second load line");
        s.Screenshot("noggins");

        s.Step("Escape ends the command");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return c::bPromptIs("Select"); }, "selecting is back");
        vExitDiscardingChanges(s);
    });
}
