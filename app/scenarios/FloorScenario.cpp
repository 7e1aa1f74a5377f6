// Floor components in the opened gable house, as a user draws them: a
// rectangular decking area laid out after its property sheet, a triangular
// one dissolved from its object menu, its setting-out point moved, and the
// area moved without its setting-out point, and a
// rectangular cassette completed by the cassette wizard, which builds its
// joists and lays decking on it; the shown cassettes are then dimensioned.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/RSelAr.h"
#include "floor/RDeckingComponent.h"
#include "commands/RCommand.h"
#include "core/RObAr.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "mainframe/MainFrame.h"
#include "project/AppFlags.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace floorscenario
{
// The numbers must agree with the program's own resource, command and flag ids, and the compiler
// can't check that. CHECK_DECKING_SIZE is the check box in the dialog, while FLAG_DECKING_SIZE is
// the index under which CRAppFlags holds the setting.
enum : UINT
{
    DLG_DECKING_SHEET = 3230,
    DLG_DECKING_COMPONENT = 3228,
    ID_DECKING_COMPONENT = 33333,
    ID_DECKING_POLYGON = 33331,
    ID_CASSETTE_POLYGON = 33348,
    DLG_CASSETTE_SHEET = 634,
    ID_DECKING_AREA = 33366,
    ID_CASSETTE = 33369,
    ID_DECKING_OPENING = 33332,
    DLG_DECKING_OPENING = 533,
    DLG_DRAWING_OPTIONS = 241,
    CHECK_AUTOMATIC_DIMENSIONS = 2175,
    CHECK_DECKING_SIZE = 2177,
    FLAG_DECKING_SIZE = 16,
};

// The decking openings of the active project, asked on the program's side.
std::vector<CRDeckingOpening*> aDeckingOpenings()
{
    // The opening array can hold other kinds of opening, which the dynamic_cast passes over. The
    // result keeps the array's order, so back() is the decking opening nearest the array's end.
    // The pointers still belong to the project and are good only while their openings exist there.
    std::vector<CRDeckingOpening*> a;
    CRObAr* pOpenings = pGetActiveDoc()->pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRDeckingOpening*>(pOpenings->GetAt(i)))
            a.push_back(p);
    return a;
}

// The path is returned whether or not the package exists; the tests look for the file themselves
// and skip without it.
std::filesystem::path KvHostPackage()
{
    return pathSamplePackage("gable.kqv");
}

// Waits until the running command of the id asks for the input of the step.
void vWaitForStep(CKvScenario& s, UINT nCommand, short nStep, LPCTSTR lpszWhat)
{
    // Both the id and the step are compared, since a command that is just ending may stand at the
    // same step number as the one being started. With no main frame or no running command the test
    // is false and the wait goes on.
    s.WaitUntil(
        [nCommand, nStep] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            CRCommand* pCommand = pFrame != nullptr ? pFrame->m_pCommand : nullptr;
            return pCommand != nullptr && pCommand->nCmdID == nCommand && pCommand->nStep == nStep;
        },
        lpszWhat);
}

// Types the points one after the other, each taken before the next.
void vTypePoints(CKvScenario& s, UINT nCommand, std::initializer_list<LPCTSTR> aPoints)
{
    for (LPCTSTR lpszPoint : aPoints)
    {
        vTypeIntoCommandToolbar(s, lpszPoint);
        // A command that has ended or given way to another also counts as having taken the point,
        // so a point that finishes the command doesn't leave the loop waiting for a step.
        s.WaitUntil(
            [nCommand] {
                auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
                CRCommand* pCommand = pFrame != nullptr ? pFrame->m_pCommand : nullptr;
                return pCommand == nullptr || pCommand->nCmdID != nCommand || pCommand->nStep >= 2;
            },
            "the point is taken");
    }
}

// On the program's thread, as the waits' tests run.
INT_PTR nCountNow(CRObAr* (CKapDoc::*pfnArray)())
{
    // The member function pointer chooses the array, so one function serves areas, sheets,
    // cassettes, braces and dimension lines. Without an open project the result is -1, which no
    // array size can be.
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? (pDoc->*pfnArray)()->GetSize() : -1;
}

// The plan's pixels along the middle half of the line from a to b (client
// points of the active view), away from the snap cross at either end.
std::vector<COLORREF> aPixelsAlong(CKvScenario& s, POINT a, POINT b)
{
    std::vector<COLORREF> aPixels;
    // The view and its device context are used on the program's thread. Without an active plan the
    // vector stays empty.
    s.OnUi([&] {
        CKapView* pView = pGetActiveKapView();
        if (pView == nullptr)
            return;
        CClientDC dc(pView);
        // The 21 samples run from a quarter to three quarters of the line. From x = 100 to x = 300
        // they start at 150, go on in steps of 5 and end at 250.
        for (int i = 0; i <= 20; ++i)
        {
            const double t = 0.25 + 0.5 * i / 20.0;
            aPixels.push_back(dc.GetPixel(int(std::lround(a.x + t * (b.x - a.x))),
                                          int(std::lround(a.y + t * (b.y - a.y)))));
        }
    });
    return aPixels;
}

// The plan area the sheets of the last decking area cover.
double dAreaDecked(CKvScenario& s)
{
    double d = 0.0;
    s.OnUi([&] {
        CRObAr* pAreas = pGetActiveDoc()->pGetDeckingBoundaryAr();
        // The area is the last entry of the array, so after another area is drawn this measures
        // the new one. With no area, or an entry of another type, pArea is null and the sum stays
        // 0.
        auto* pArea = pAreas->GetSize() > 0 ? dynamic_cast<CRDeckingBoundary*>(pAreas->GetAt(pAreas->GetSize() - 1)) : nullptr;
        for (INT_PTR i = 0; pArea != nullptr && i < pArea->m_arComponents.GetSize(); ++i)
            d += std::fabs(pArea->m_arComponents.pGetAt(i)->m_aPnts.dGetArea());
    });
    return d;
}

// The counterpart of nCountNow for the scenario's own thread. The lambda writes to a local by
// reference, which relies on OnUi returning after the lambda has run. Inside a wait's test or
// another OnUi call, nCountNow is the one to use.
INT_PTR nCount(CKvScenario& s, CRObAr* (CKapDoc::*pfnArray)())
{
    INT_PTR n = -1;
    s.OnUi([&] { n = nCountNow(pfnArray); });
    return n;
}

} // namespace floorscenario

// The whole test is one session in one project, and its parts depend on their order: the opening
// is cut into the first decking area, the triangle is dissolved, restored and moved, and the
// dimensioning at the end counts on exactly the two cassettes drawn before it. The clicked shapes
// lie inside the house as fractions of its extent, the typed ones below it at negative y.
TEST(Floor, DrawADeckingAreaAndACassetteWithItsWizard)
{
    namespace f = floorscenario;
    if (!std::filesystem::exists(f::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("Floor", {CString(f::KvHostPackage().string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        CGPoint ptMin, ptMax;
        vHouseExtent(s, ptMin, ptMax);
        // Corners are given as fractions of the width and height from here on, so a house without
        // extent ends the scenario before they collapse into one point.
        ASSERT_LT(ptMin.x, ptMax.x) << "the house has walls";
        const double w = ptMax.x - ptMin.x, h = ptMax.y - ptMin.y;
        // Results are compared with counts taken beforehand, so whatever the sample house already
        // contains doesn't matter.
        const INT_PTR nAreasBefore = f::nCount(s, &CKapDoc::pGetDeckingBoundaryAr);
        const INT_PTR nSheetsBefore = f::nCount(s, &CKapDoc::pGetDeckingComponentAr);

        s.Step("Floor > Draw rectangular decking area");
        s.ChooseMenu("Floor>Draw rectangular decking area");
        f::vWaitForStep(s, f::ID_DECKING_AREA, 1, "the first corner is asked for");
        s.Step("Click two corners");
        // The area takes 0.05 to 0.45 of the width and the cassette further down 0.55 to 0.95, so
        // the two don't overlap. In a house 10000 wide starting at 0 that is 500 to 4500 and 5500
        // to 9500.
        s.Click(s.ActiveView(), ptPlanToView(s, ptMin.x + 0.05 * w, ptMin.y + 0.1 * h));
        f::vWaitForStep(s, f::ID_DECKING_AREA, 2, "the opposite corner is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, ptMin.x + 0.45 * w, ptMin.y + 0.9 * h));
        f::vWaitForStep(s, f::ID_DECKING_AREA, 3, "the setting-out point is asked for");
        s.Step("Click the setting-out point, then the rotation along x");
        const POINT ptSettingOut = ptPlanToView(s, ptMin.x + 0.2 * w, ptMin.y + 0.5 * h);
        const POINT ptRotation = ptPlanToView(s, ptMin.x + 0.3 * w, ptMin.y + 0.5 * h);
        // The pixels must be read before the setting-out point is clicked, because from that click
        // on a band can be drawn along this very line.
        const std::vector<COLORREF> aPlanUnderRotation = f::aPixelsAlong(s, ptSettingOut, ptRotation);
        s.Click(s.ActiveView(), ptSettingOut);
        f::vWaitForStep(s, f::ID_DECKING_AREA, 4, "the rotation is asked for");
        s.Click(s.ActiveView(), ptRotation);
        s.Step("Confirm the decking sheet");
        HWND hSheet = s.WaitForDialog(f::DLG_DECKING_SHEET);
        // All the sampled colours must equal those from before the band. The check has to come
        // while the sheet is open, since closing it changes the plan by adding the area.
        EXPECT_EQ(f::aPixelsAlong(s, ptSettingOut, ptRotation), aPlanUnderRotation)
            << "the rotation's band is gone from the plan while the sheet is open";
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(f::DLG_DECKING_SHEET);
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetDeckingBoundaryAr) == nAreasBefore + 1; },
                    "the new decking area");
        EXPECT_GT(f::nCount(s, &CKapDoc::pGetDeckingComponentAr), nSheetsBefore) << "the area was laid with sheets";
        // The command returning to its first step shows that it has finished with this area, so
        // the sheets can be measured after it.
        f::vWaitForStep(s, f::ID_DECKING_AREA, 1, "the next area is asked for");
        // This is the reference for the opening: the decked area must drop below it once the
        // opening is cut and come back to it after the deletion.
        const double dDeckedWhole = f::dAreaDecked(s);
        s.Screenshot("decking-area");
        s.Step("Escape ends the command");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil(
            [] {
                auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
                return pFrame != nullptr && (pFrame->m_pCommand == nullptr || pFrame->m_pCommand->nCmdID != f::ID_DECKING_AREA);
            },
            "the decking command ended");

        s.Step("Floor > Draw decking opening in the decking area: corner, width, height, angle and pitch typed");
        // A lambda called on the spot lets the count be const although it is filled in on the
        // program's thread.
        const size_t nDeckingOpeningsBefore = [&] {
            size_t n = 0;
            s.OnUi([&] { n = f::aDeckingOpenings().size(); });
            return n;
        }();
        s.ChooseMenu("Floor>Draw decking opening");
        // Each entry waits for its own step, because the same toolbar takes the corner, width,
        // height, angle and pitch, and a value typed early would be taken for another one.
        f::vWaitForStep(s, f::ID_DECKING_OPENING, 1, "the corner is asked for");
        vTypeIntoCommandToolbar(s, "1500,2000");
        f::vWaitForStep(s, f::ID_DECKING_OPENING, 3, "the width is asked for");
        vTypeIntoCommandToolbar(s, "900");
        f::vWaitForStep(s, f::ID_DECKING_OPENING, 5, "the height is asked for");
        vTypeIntoCommandToolbar(s, "700");
        f::vWaitForStep(s, f::ID_DECKING_OPENING, 7, "the angle is asked for");
        vTypeIntoCommandToolbar(s, "0");
        f::vWaitForStep(s, f::ID_DECKING_OPENING, 8, "the pitch is asked for");
        vTypeIntoCommandToolbar(s, "0");
        s.Step("The decking opening's properties: OK");
        HWND hDeckingOpening = s.WaitForDialog(f::DLG_DECKING_OPENING);
        s.ClickControl(hDeckingOpening, IDOK);
        s.WaitForDialogGone(f::DLG_DECKING_OPENING);
        s.WaitUntil([&] { return f::aDeckingOpenings().size() == nDeckingOpeningsBefore + 1; }, "the new decking opening");
        s.OnUi([] {
            // The count has just grown by one, and the scenario takes the last decking opening in
            // the array for the new one.
            CRDeckingOpening* p = f::aDeckingOpenings().back();
            EXPECT_TRUE(p->GetOrigin().bNear2D(CGPoint(1500, 2000))) << "a decking opening is not turned";
            EXPECT_NEAR(p->dGetWidth(), 900.0, 0.01);
            EXPECT_NEAR(p->dGetHeight(), 700.0, 0.01);
        });
        s.Screenshot("decking-opening");
        s.Step("Escape at the next corner ends the command");
        f::vWaitForStep(s, f::ID_DECKING_OPENING, 1, "the next corner is asked for");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != f::ID_DECKING_OPENING; }, "the opening command ended");

        s.Step("Right-click the decking opening's west edge, Delete: the decking area closes over the hole again");
        // This must be measured before the deletion. The margin of 1000 is small beside the
        // opening's 900 * 700 = 630000 and serves to tell a real cut from rounding.
        EXPECT_LT(f::dAreaDecked(s), dDeckedWhole - 1000.0) << "the opening cuts the decking";
        // The opening starts at (1500, 2000) and is 700 high, so y = 2000 + 350 is the middle of
        // its west edge, away from the corners.
        s.Click(s.ActiveView(), ptPlanToView(s, 1500, 2350), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Delete");
        s.WaitUntil([&] { return f::aDeckingOpenings().size() == nDeckingOpeningsBefore; }, "the decking opening is gone");
        // No other area has been drawn since the reference was taken, so dAreaDecked still
        // measures the same rectangle.
        EXPECT_NEAR(f::dAreaDecked(s), dDeckedWhole, 1.0) << "the area's sheets cover it whole again";
        s.Screenshot("decking-opening-deleted");

        s.Step("Floor > Draw decking component: the corner typed below the house");
        // Counted anew, because the sheets laid in the decking area have raised the number since
        // nSheetsBefore.
        const INT_PTR nFreeSheetsBefore = f::nCount(s, &CKapDoc::pGetDeckingComponentAr);
        s.ChooseMenu("Floor>Draw decking component");
        f::vWaitForStep(s, f::ID_DECKING_COMPONENT, 1, "the sheet's corner is asked for");
        vTypeIntoCommandToolbar(s, "1000,-1900");
        s.Step("Enter takes the default width; the length and the direction are clicked where nothing snaps");
        f::vWaitForStep(s, f::ID_DECKING_COMPONENT, 3, "the width is asked for");
        vTypeIntoCommandToolbar(s, "");
        f::vWaitForStep(s, f::ID_DECKING_COMPONENT, 5, "the length is asked for");
        // The point lies 500 from the corner (1000, -1900) both in x and in y, so the length comes
        // to 500 whichever of the two axes it is measured along.
        s.Click(s.ActiveView(), ptPlanToView(s, 1500.0, -1400.0));
        f::vWaitForStep(s, f::ID_DECKING_COMPONENT, 7, "the direction is asked for");
        // The point has the corner's y, so the direction is along x and the angle 0.
        s.Click(s.ActiveView(), ptPlanToView(s, 2500.0, -1900.0));
        s.Step("The sheet's properties: OK");
        HWND hComponent = s.WaitForDialog(f::DLG_DECKING_COMPONENT);
        s.ClickControl(hComponent, IDOK);
        s.WaitForDialogGone(f::DLG_DECKING_COMPONENT);
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetDeckingComponentAr) == nFreeSheetsBefore + 1; },
                    "the new decking sheet");
        double dSheetWidth = 0.0, dSheetLength = 0.0, dSheetAngle = 0.0;
        s.OnUi([&] {
            CRObAr* pSheets = pGetActiveDoc()->pGetDeckingComponentAr();
            auto* pSheet = static_cast<CRDeckingComponent*>(pSheets->GetAt(pSheets->GetSize() - 1));
            dSheetWidth = pSheet->m_dWidth;
            dSheetLength = pSheet->m_dLength;
            dSheetAngle = pSheet->m_dAngle;
        });
        // The width comes from the default and not from a click, so it is compared exactly. The
        // length and the angle come from clicks on whole pixels and get a tolerance.
        EXPECT_DOUBLE_EQ(dSheetWidth, 1800.0) << "the project's default width";
        EXPECT_NEAR(dSheetLength, 500.0, 30.0) << "the length clicked";
        // The remainder brings the angle to between -180 and 180, so a result such as 359.6 counts
        // as -0.4 and not as far from 0.
        EXPECT_NEAR(std::remainder(dSheetAngle, 360.0), 0.0, 1.0) << "the direction clicked";
        s.Screenshot("decking-component");
        s.Step("Escape ends the command");
        f::vWaitForStep(s, f::ID_DECKING_COMPONENT, 1, "the next sheet is asked for");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil(
            [] {
                auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
                return pFrame != nullptr &&
                       (pFrame->m_pCommand == nullptr || pFrame->m_pCommand->nCmdID != f::ID_DECKING_COMPONENT);
            },
            "the sheet command ended");

        s.Step("Floor > Draw decking area: a triangle typed below the house, closed on its first corner");
        const INT_PTR nAreasBeforePolygon = f::nCount(s, &CKapDoc::pGetDeckingBoundaryAr);
        s.ChooseMenu("Floor>Draw decking area");
        f::vWaitForStep(s, f::ID_DECKING_POLYGON, 1, "the first corner is asked for");
        // The fourth point repeats the first and closes the outline. It must not be stored as a
        // corner of its own, which is why three corners are expected below.
        f::vTypePoints(s, f::ID_DECKING_POLYGON, {"3500,-1200", "6500,-1200", "5000,-600", "3500,-1200"});
        f::vWaitForStep(s, f::ID_DECKING_POLYGON, 3, "the setting-out point is asked for");
        s.Step("The setting-out point typed, the default rotation taken with Enter");
        vTypeIntoCommandToolbar(s, "3500,-1200");
        f::vWaitForStep(s, f::ID_DECKING_POLYGON, 4, "the rotation is asked for");
        vTypeIntoCommandToolbar(s, "");
        HWND hPolygonSheet = s.WaitForDialog(f::DLG_DECKING_SHEET);
        s.ClickControl(hPolygonSheet, IDOK);
        s.WaitForDialogGone(f::DLG_DECKING_SHEET);
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetDeckingBoundaryAr) == nAreasBeforePolygon + 1; },
                    "the triangular decking area");
        INT_PTR nCorners = 0;
        s.OnUi([&] {
            CRObAr* pAreas = pGetActiveDoc()->pGetDeckingBoundaryAr();
            nCorners = static_cast<CRDeckingBoundary*>(pAreas->GetAt(pAreas->GetSize() - 1))->m_aPnts.GetSize();
        });
        EXPECT_EQ(nCorners, 3);
        s.Screenshot("decking-polygon");
        f::vWaitForStep(s, f::ID_DECKING_POLYGON, 1, "the next area is asked for");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != f::ID_DECKING_POLYGON; }, "the decking command ended");

        s.Step("Right-click the triangle's long edge, Dissolve decking boundaries: its sheets stay; Undo");
        const INT_PTR nSheetsWithTriangle = f::nCount(s, &CKapDoc::pGetDeckingComponentAr);
        // The base runs from x = 3500 to 6500, so this is its middle, clear of the corners and of
        // the setting-out point at 3500.
        s.Click(s.ActiveView(), ptPlanToView(s, 5000, -1200), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Dissolve decking boundaries");
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetDeckingBoundaryAr) == nAreasBeforePolygon; },
                    "the triangular area is gone");
        // Dissolving removes the boundary alone: the number of areas falls by one while the number
        // of sheets stays the same.
        EXPECT_EQ(f::nCount(s, &CKapDoc::pGetDeckingComponentAr), nSheetsWithTriangle) << "its sheets stay";
        // The steps below go on with the triangle, so the undo is needed for them as well as being
        // checked itself.
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetDeckingBoundaryAr) == nAreasBeforePolygon + 1; },
                    "the dissolving is one undo step");

        s.Step("Right-click the triangle's long edge, Move setting-out points: 200 along x; the outline stays");
        // The area is looked up at each call and no pointer is held across the undo steps. It must
        // be called on the program's thread, and the triangle must still be the last area.
        auto pTriangle = [] {
            CRObAr* pAreas = pGetActiveDoc()->pGetDeckingBoundaryAr();
            return static_cast<CRDeckingBoundary*>(pAreas->GetAt(pAreas->GetSize() - 1));
        };
        CGPoint ptCornerBefore;
        s.OnUi([&] { ptCornerBefore = pTriangle()->m_aPnts[0]; });
        s.Click(s.ActiveView(), ptPlanToView(s, 5000, -1200), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Move setting-out points");
        // Both points go to whatever command is running, so the move must have started before they
        // are typed.
        s.WaitUntil([] { return nActiveCommand() == 33339; }, "the move runs");
        vTypeIntoCommandToolbar(s, "3500,-1200");
        vTypeIntoCommandToolbar(s, "@200,0");
        // The typed base is the old setting-out point, and 3500 + 200 gives 3700 with y unchanged.
        s.WaitUntil([&] { return pTriangle()->m_ptSettingOut.bNear2D(CGPoint(3700, -1200)); },
                    "the setting-out point moved");
        s.OnUi([&] { EXPECT_TRUE(pTriangle()->m_aPnts[0].bNear2D(ptCornerBefore)) << "the area itself did not move"; });

        s.Step("Right-click the triangle, Escape, Object > Move by @0,-500, No to moving its setting-out point: the outline moves, "
               "the point stays; Undo");
        // The selection is emptied first, so that the right click below leaves the triangle as the
        // one selected object and Object > Move takes nothing else along.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        // The right click picks the area; Escape closes its object menu and
        // leaves it picked.
        s.Click(s.ActiveView(), ptPlanToView(s, 5000, -1200), KV_BUTTON_RIGHT);
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([&] {
            CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
            return pSelection->GetSize() == 1 && pSelection->GetAt(0) == pTriangle();
        }, "the triangle is picked alone");
        s.ChooseMenu("Object>Move");
        s.WaitUntil([] { return nActiveCommand() == 32774; }, "the move runs");
        vTypeIntoCommandToolbar(s, "5000,-1200");
        vTypeIntoCommandToolbar(s, "@0,-500");
        s.WaitUntil([] { return bPromptIs("Move Setting out point?"); }, "the setting-out point is asked about");
        s.Screenshot("decking-move-setting-out-question");
        // The answers are a list counted from 0. One step down goes from the first entry to the
        // second, No, and the index is checked before Enter confirms it.
        s.PressKey(VK_DOWN);
        s.OnUi([] { EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 1) << "No is chosen"; });
        s.PressKey(VK_RETURN);
        // The corner at y = -1200 should arrive at -1700, with x unchanged because the typed
        // offset has no x part.
        s.WaitUntil([&] { return pTriangle()->m_aPnts[0].bNear2D(CGPoint(ptCornerBefore.x, ptCornerBefore.y - 500)); },
                    "the area moved");
        s.OnUi([&] {
            // The point must stay at 3700, where the previous move left it, and not go back to the
            // 3500 it was drawn with.
            EXPECT_TRUE(pTriangle()->m_ptSettingOut.bNear2D(CGPoint(3700, -1200))) << "the setting-out point stayed";
        });
        // One undo must bring the outline back without touching the earlier move of the
        // setting-out point, which is a command of its own.
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return pTriangle()->m_aPnts[0].bNear2D(ptCornerBefore); }, "the move is one undo step");

        const INT_PTR nCassettesBefore = f::nCount(s, &CKapDoc::pGetCassetteAr);
        s.Step("Floor > Draw rectangular cassette");
        s.ChooseMenu("Floor>Draw rectangular cassette");
        f::vWaitForStep(s, f::ID_CASSETTE, 1, "the first corner is asked for");
        s.Step("Click two corners and the joist direction");
        const CGPoint ptFirst(ptMin.x + 0.55 * w, ptMin.y + 0.1 * h);
        s.Click(s.ActiveView(), ptPlanToView(s, ptFirst.x, ptFirst.y));
        f::vWaitForStep(s, f::ID_CASSETTE, 2, "the opposite corner is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, ptMin.x + 0.95 * w, ptMin.y + 0.9 * h));
        f::vWaitForStep(s, f::ID_CASSETTE, 3, "the joist direction is asked for");
        // The third point lies 0.05 of the width and 0.5 of the height from the first corner, so
        // the direction is nearer to y than to x unless the house is more than ten times as wide
        // as it is high.
        s.Click(s.ActiveView(), ptPlanToView(s, ptFirst.x + 0.05 * w, ptFirst.y + 0.5 * h));
        s.Step("The wizard: Next on the cassette sheet, Finish on the decking sheet");
        HWND hCassette = s.WaitForDialog(f::DLG_CASSETTE_SHEET);
        s.Screenshot("cassette-wizard");
        s.ClickControl(hCassette, IDOK);
        // The two pages are awaited as separate dialogs, so the cassette page must be gone before
        // the decking page is looked for and confirmed.
        s.WaitForDialogGone(f::DLG_CASSETTE_SHEET);
        HWND hDecking = s.WaitForDialog(f::DLG_DECKING_SHEET);
        // On the last page the Next button says Finish.
        s.ClickControl(hDecking, IDOK);
        s.WaitForDialogGone(f::DLG_DECKING_SHEET);
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetCassetteAr) == nCassettesBefore + 1; }, "the new cassette");
        bool bDecked = false;
        s.OnUi([&] {
            // A new cassette is added at the end, so the count from before is its index. With two
            // cassettes before, it is the third, at index 2.
            auto* pCassette =
                static_cast<CRCassette*>(pGetActiveDoc()->pGetCassetteAr()->GetAt(nCassettesBefore));
            bDecked = pCassette->pGetDecking() != nullptr && pCassette->pGetDecking()->m_arComponents.GetSize() > 0;
        });
        EXPECT_TRUE(bDecked) << "the wizard laid decking on the cassette";
        s.Screenshot("cassette-drawn");

        s.Step("The same rectangle again, Cancel on the wizard's cassette sheet: the project is as it was");
        // Taken after the first cassette is complete, so these counts include what its wizard
        // added and any growth would come from the cancelled run.
        const INT_PTR nAreasWithCassette = f::nCount(s, &CKapDoc::pGetDeckingBoundaryAr);
        const INT_PTR nBracesWithCassette = f::nCount(s, &CKapDoc::pGetBraceAr);
        f::vWaitForStep(s, f::ID_CASSETTE, 1, "the next cassette's first corner is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, ptFirst.x, ptFirst.y));
        f::vWaitForStep(s, f::ID_CASSETTE, 2, "the opposite corner is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, ptMin.x + 0.95 * w, ptMin.y + 0.9 * h));
        f::vWaitForStep(s, f::ID_CASSETTE, 3, "the joist direction is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, ptFirst.x + 0.05 * w, ptFirst.y + 0.5 * h));
        HWND hCancelled = s.WaitForDialog(f::DLG_CASSETTE_SHEET);
        s.ClickControl(hCancelled, IDCANCEL);
        s.WaitForDialogGone(f::DLG_CASSETTE_SHEET);
        // The counts are compared once the command is back at its first step, when it has dealt
        // with the cancelled wizard.
        f::vWaitForStep(s, f::ID_CASSETTE, 1, "the command asks for the next cassette");
        EXPECT_EQ(f::nCount(s, &CKapDoc::pGetCassetteAr), nCassettesBefore + 1) << "no second cassette";
        EXPECT_EQ(f::nCount(s, &CKapDoc::pGetDeckingBoundaryAr), nAreasWithCassette);
        EXPECT_EQ(f::nCount(s, &CKapDoc::pGetBraceAr), nBracesWithCassette);
        // The second rectangle lay exactly on the first, so the first cassette is also checked for
        // having kept its own decking and members.
        s.OnUi([&] {
            auto* pCassette = static_cast<CRCassette*>(pGetActiveDoc()->pGetCassetteAr()->GetAt(nCassettesBefore));
            EXPECT_TRUE(pCassette->pGetDecking() != nullptr) << "the first cassette keeps its decking";
            EXPECT_GT(pCassette->m_arMembers.GetSize(), 0) << "and its joists";
        });
        s.Screenshot("cassette-cancelled");

        s.Step("Escape at the next corner ends the command");
        s.PressKey(VK_ESCAPE);

        s.Step("Floor > Draw cassette: a triangle typed below the house, the wizard finished");
        const INT_PTR nCassettesBeforePolygon = f::nCount(s, &CKapDoc::pGetCassetteAr);
        s.ChooseMenu("Floor>Draw cassette");
        // The rectangular command may also stand at step 1; the different id makes this wait for
        // the polygon command.
        f::vWaitForStep(s, f::ID_CASSETTE_POLYGON, 1, "the first corner is asked for");
        f::vTypePoints(s, f::ID_CASSETTE_POLYGON, {"7000,-1200", "9500,-1200", "8250,-600"});
        // The closing point is typed apart from the list because it brings up the wizard, and what
        // is awaited after it is a dialog and not a step.
        vTypeIntoCommandToolbar(s, "7000,-1200");
        HWND hPolygonCassette = s.WaitForDialog(f::DLG_CASSETTE_SHEET);
        s.ClickControl(hPolygonCassette, IDOK);
        s.WaitForDialogGone(f::DLG_CASSETTE_SHEET);
        HWND hPolygonDecking = s.WaitForDialog(f::DLG_DECKING_SHEET);
        s.ClickControl(hPolygonDecking, IDOK);
        s.WaitForDialogGone(f::DLG_DECKING_SHEET);
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetCassetteAr) == nCassettesBeforePolygon + 1; },
                    "the triangular cassette");
        CGPointArray aCassetteOutline;
        s.OnUi([&] {
            CRObAr* pCassettes = pGetActiveDoc()->pGetCassetteAr();
            static_cast<CRCassette*>(pCassettes->GetAt(pCassettes->GetSize() - 1))->vGetOutline(aCassetteOutline);
        });
        // The outline may have more than three points, so the apex is looked for as the highest y
        // and not at a fixed index. The assertion stops the scenario if the outline came back
        // without a usable shape.
        ASSERT_GE(aCassetteOutline.GetSize(), 3);
        double dTop = -1e9;
        // The start value lies far below any corner. With corners at -1200, -1200 and -600 the
        // result is -600, the apex as typed.
        for (INT_PTR i = 0; i < aCassetteOutline.GetSize(); ++i)
            dTop = std::max(dTop, aCassetteOutline[i].y);
        EXPECT_NEAR(dTop, -600.0, 1.0) << "the triangle keeps its apex";
        s.Screenshot("cassette-polygon");
        f::vWaitForStep(s, f::ID_CASSETTE_POLYGON, 1, "the next cassette is asked for");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != f::ID_CASSETTE_POLYGON; }, "the cassette command ended");

        s.Step("View > Drawing preferences..., Cassette: automatic dimensions with the decking size; OK");
        // A fresh settings folder has every kind of cassette dimension off.
        s.OnUi([] { ASSERT_FALSE(CRAppFlags::pInstance()->bGet(f::FLAG_DECKING_SIZE)); });
        s.ChooseMenu("View>Drawing preferences...");
        HWND hOptions = s.WaitForDialog(f::DLG_DRAWING_OPTIONS);
        // The tab comes first, since the two check boxes clicked next are on its page.
        s.ClickTab(hOptions, "Cassette");
        s.ClickControl(hOptions, f::CHECK_AUTOMATIC_DIMENSIONS);
        // A click turns a check box over and doesn't set it, so this switches the size on only
        // because the flag was found off before the dialog opened.
        s.ClickControl(hOptions, f::CHECK_DECKING_SIZE);
        s.ClickControl(hOptions, IDOK);
        s.WaitForDialogGone(f::DLG_DRAWING_OPTIONS);
        // The flag is read from the program's settings after OK, which shows that the dialog
        // passed the click on before the dimensioning relies on it.
        s.OnUi([] { EXPECT_TRUE(CRAppFlags::pInstance()->bGet(f::FLAG_DECKING_SIZE)); });

        s.Step("Floor > Automatic dimensioning of cassettes: nothing picked, so both shown cassettes are measured");
        const INT_PTR nLinesBefore = f::nCount(s, &CKapDoc::pGetMLineAr);
        // With something selected the command might not take both cassettes, and the expected
        // number of lines below would no longer follow.
        s.OnUi([] { ASSERT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0); });
        s.ChooseMenu("Floor>Automatic dimensioning of cassettes");
        s.WaitUntil([&] { return f::nCountNow(&CKapDoc::pGetMLineAr) > nLinesBefore; }, "dimension lines in the plan");
        // The triangle's left side ends at a corner of its bounding box that
        // is no point of the triangle, so only its base is measured.
        EXPECT_EQ(f::nCount(s, &CKapDoc::pGetMLineAr), nLinesBefore + 3)
            << "the rectangle's two sides and the triangle's base";
        s.Screenshot("cassettes-dimensioned");

        s.Step("Floor > Properties cassette: the project's cassette defaults, OK");
        s.ChooseMenu("Floor>Properties cassette");
        // The same dialog as the wizard's first page, here opened on its own: after OK no decking
        // page follows and no cassette is drawn.
        HWND hDefaults = s.WaitForDialog(f::DLG_CASSETTE_SHEET);
        s.Screenshot("cassette-defaults");
        s.ClickControl(hDefaults, IDOK);
        s.WaitForDialogGone(f::DLG_CASSETTE_SHEET);
        s.Step("Floor > Properties decking: the project's decking defaults, Cancel");
        s.ChooseMenu("Floor>Properties decking");
        HWND hDeckingDefaults = s.WaitForDialog(f::DLG_DECKING_SHEET);
        s.ClickControl(hDeckingDefaults, IDCANCEL);
        s.WaitForDialogGone(f::DLG_DECKING_SHEET);

        s.Step("Settings > Floor puts the project in floor mode, Settings > Truss back");
        // Without a project the result is -9, which is neither of the awaited values 0 and 1, so
        // the waits below can't be met by a missing project.
        auto nMode = [] { return pGetActiveDoc() != nullptr ? int(pGetActiveDoc()->nGetCommonInt(245)) : -9; };
        s.ChooseMenu("Settings>Floor");
        s.WaitUntil([&] { return nMode() == 1; }, "floor mode");
        // Going back also shows that the setting changes in both directions, since the first wait
        // alone would pass with a value stuck at 1.
        s.ChooseMenu("Settings>Truss");
        s.WaitUntil([&] { return nMode() == 0; }, "truss mode");
        vExitDiscardingChanges(s);
    });
}

// The test gathers the y of the walls running along x, lets the program place the noggins and
// compares each new member with those lines. Noggins are stored in the truss array, so the entries
// past the old count are the new ones.
TEST(Floor, AutomaticPerimeterNogginsRunBetweenTheTrussesAtTheOffsetFromTheWalls)
{
    namespace f = floorscenario;
    if (!std::filesystem::exists(f::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("Noggins", {CString(f::KvHostPackage().string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        std::vector<double> aWallLinesY;
        s.OnUi([&] {
            CRWallAr* pWalls = pGetActiveDoc()->pGetWallAr();
            // A wall counts as running along x when its ends differ by less than 0.5 in y. The
            // same y may be listed more than once, which doesn't affect the nearest match below.
            for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
                if (auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
                    std::fabs(pWall->GetEndPnt(0).y - pWall->GetEndPnt(1).y) < 0.5)
                    aWallLinesY.push_back(pWall->GetEndPnt(0).y);
        });
        // With no wall lines the search below would leave its start value of 1e9 and fail for each
        // noggin; stopping here names the real cause.
        ASSERT_FALSE(aWallLinesY.empty()) << "the house has walls along x";
        auto nMembersNow = [] { return pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetTrussAr()->GetSize() : -1; };
        INT_PTR nMembersBefore = 0;
        s.OnUi([&] { nMembersBefore = nMembersNow(); });

        s.Step("Truss > Automatic perimeter noggins: 250 from the walls, OK");
        constexpr UINT nPerimeterDlg = 2078;
        constexpr int nOffsetBox = 1000;
        s.ChooseMenu("Truss>Automatic perimeter noggins");
        HWND hDlg = s.WaitForDialog(nPerimeterDlg);
        // The offset typed here and the 250 in the comparison below belong together and must be
        // changed together.
        s.TypeInto(hDlg, nOffsetBox, "250");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(nPerimeterDlg);
        s.WaitUntil([&] { return nMembersNow() > nMembersBefore; }, "noggins in the plan");
        s.Screenshot("perimeter-noggins");
        s.OnUi([&] {
            CRTrussAr* pMembers = pGetActiveDoc()->pGetTrussAr();
            // The loop starts at the old count, so the trusses that came with the house are not
            // measured against the walls.
            for (INT_PTR i = nMembersBefore; i < pMembers->GetSize(); ++i)
            {
                const CRTruss* pNoggin = pMembers->pGetTruss(i);
                EXPECT_NEAR(pNoggin->m_Pnt[0].y, pNoggin->m_Pnt[1].y, 0.5) << "a noggin runs along its wall";
                double dFromWall = 1e9;
                // What is kept is how far the noggin's distance from a wall is off 250, not that
                // distance itself. For walls at y = 0 and 6000, a noggin at 250 gives |250 - 250|
                // = 0 and |5750 - 250| = 5500, and the smaller one, 0, passes. The inner absolute
                // value accepts either side of the wall.
                for (double y : aWallLinesY)
                    dFromWall = std::min(dFromWall, std::fabs(std::fabs(pNoggin->m_Pnt[0].y - y) - 250.0));
                EXPECT_LT(dFromWall, 0.5) << "noggin " << i << " lies 250 from a wall";
            }
        });

        s.Step("Edit > Undo takes the noggins away");
        s.ChooseMenu("Edit>Undo");
        // One undo must take away all the noggins at once, however many were placed, so the count
        // has to be exactly the old one.
        s.WaitUntil([&] { return nMembersNow() == nMembersBefore; }, "the trusses alone");
        vExitDiscardingChanges(s);
    });
}
