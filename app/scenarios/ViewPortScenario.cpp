// A sheet viewport placed beside the gable house from the Draw menu, as a
// user places one: the box dragged over part of the house, the viewport put
// down by a click; its object menu then shows the horizontal section of the
// area (the scale shrinks to make room for the profile, whose points sheet
// dimension lines can hold on to), opens the viewport options, hides the
// section again, shows and hides its vertical section, and locks and unlocks
// the viewport.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "views/R3DViewPort.h"
#include "views/RModelViewPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace viewportscenario
{
enum : UINT
{
    ID_CREATE_VIEWPORT = 33282,
    ID_CREATE_3D_VIEWPORT = 33286,
    ID_ALIGN_VIEWPORTS = 32904,
    DLG_3D_BOOKMARK = 567,
    // The viewport options open on the display page.
    DLG_VIEWPORT_OPTIONS = 241,
};

// Two notches of the wheel back over the house, each waited for.
void vZoomOutForRoomBeside(CKvScenario& s)
{
    s.Step("Turn the wheel back twice over the house, for room beside it");
    for (int i = 0; i < 2; ++i)
    {
        double dZoom = 0.0;
        s.OnUi([&] { dZoom = pGetActiveKapView()->transform.dScaleX; });
        s.Wheel(s.ActiveView(), ptPlanToView(s, 5000, 3000), -120);
        s.WaitUntil([&] { return pGetActiveKapView()->transform.dScaleX < dZoom * 0.99; }, "the plan is smaller");
    }
}

// The 3D viewports of the active project; asked on the program's thread.
int n3DViewPorts()
{
    int n = 0;
    CObArray* pPorts = pGetActiveDoc()->pGetViewPortAr();
    for (INT_PTR i = 0; i < pPorts->GetSize(); ++i)
        n += dynamic_cast<CR3DViewPort*>(pPorts->GetAt(i)) != nullptr ? 1 : 0;
    return n;
}

// The gable house opened, zoomed out, and Draw > Create 3D Viewport with its
// box dragged beside the house from 11000,500 to 14000,3500, OK to the
// bookmark; waits until the sheet holds it.
void vOpenWithA3DViewportBeside(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");
    vZoomOutForRoomBeside(s);
    s.Step("Draw > Create 3D Viewport; drag its box beside the house; OK to the bookmark");
    s.ChooseMenu("Draw>Create 3D Viewport");
    s.WaitUntil([] { return nActiveCommand() == ID_CREATE_3D_VIEWPORT; }, "the 3D viewport command runs");
    s.Drag(s.ActiveView(), ptPlanToView(s, 11000, 500), ptPlanToView(s, 14000, 3500));
    HWND hBookmark = s.WaitForDialog(DLG_3D_BOOKMARK);
    s.ClickControl(hBookmark, IDOK);
    s.WaitForDialogGone(DLG_3D_BOOKMARK);
    s.WaitUntil([] { return n3DViewPorts() == 1; }, "the sheet holds the 3D viewport");
}

// These ask on the program's thread (inside OnUi or WaitUntil).

// The one model viewport of the active project, none without exactly one.
CRModelViewPort* pTheViewPort()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRModelViewPort* pFound = nullptr;
    int nFound = 0;
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetViewPortAr()->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRModelViewPort*>(pDoc->pGetViewPortAr()->GetAt(i)))
        {
            pFound = p;
            ++nFound;
        }
    return nFound == 1 ? pFound : nullptr;
}

} // namespace viewportscenario

using namespace viewportscenario;

TEST(ViewPort, AViewportFromTheDrawMenuShowsAndHidesItsHorizontalSection)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewPort", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");

        vZoomOutForRoomBeside(s);

        s.Step("Draw > Create 2D Viewport; drag the box over the west end of the house and above it");
        s.ChooseMenu("Draw>Create 2D Viewport");
        s.WaitUntil([] { return nActiveCommand() == ID_CREATE_VIEWPORT; }, "the viewport command runs");
        s.Drag(s.ActiveView(), ptPlanToView(s, 1000, 1000), ptPlanToView(s, 4000, 7000));
        // The command puts the pointer on the box's centre; the window
        // system brings that move late on a busy machine, and a click before
        // it came would be overtaken by it (the frame put down at the centre).
        s.WaitUntil([] { return bPositionPaneNear(2500, 4000, 150); },
                    "the pointer is on the box's centre, the frame with it");
        s.Step("Click beside the house to put the viewport down there");
        s.Click(s.ActiveView(), ptPlanToView(s, 13000, 3000));
        s.WaitUntil([] { return pTheViewPort() != nullptr; }, "the sheet holds the viewport");
        double dScale = 0.0;
        s.OnUi([&] { dScale = pTheViewPort()->dGetScale(); });
        EXPECT_DOUBLE_EQ(dScale, 1.0) << "a new viewport shows the dragged area at the sheet's size";
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != ID_CREATE_VIEWPORT; }, "the viewport command ended");

        s.Step("Right-click the viewport's left edge, Show horizontal section");
        // The frame is 3000 by 6000 about the click; at the top of its left
        // edge the viewport shows the empty ground north of the house.
        const double dTopX = 11500, dTopY = 3000;
        s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Show horizontal section");
        s.WaitUntil([] { return pTheViewPort() != nullptr && pTheViewPort()->m_bHorizontalSection == 1; },
                    "the viewport shows its horizontal section");
        s.OnUi([&] { dScale = pTheViewPort()->dGetScale(); });
        EXPECT_LT(dScale, 1.0) << "the scale shrank to make room for the profile";
        s.WaitUntil([] { return pTheViewPort()->m_aMeasurePnts.GetSize() > 0; },
                    "the profile is drawn, its points for dimension lines");
        s.Screenshot("section");

        s.Step("Right-click the viewport again, Viewport options...; Cancel");
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Viewport options...");
        HWND hOptions = s.WaitForDialog(DLG_VIEWPORT_OPTIONS);
        s.ClickControl(hOptions, IDCANCEL);
        s.WaitForDialogGone(DLG_VIEWPORT_OPTIONS);

        s.Step("Right-click the viewport, Hide horizontal section");
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Hide horizontal section");
        s.WaitUntil([] { return pTheViewPort() != nullptr && pTheViewPort()->m_bHorizontalSection == 0; },
                    "the section is hidden");

        s.Step("Right-click the viewport, Show vertical section; then Hide vertical section");
        for (const auto& [lpszItem, nShown] : {std::pair<LPCTSTR, int>{"Show vertical section", 1},
                                               std::pair<LPCTSTR, int>{"Hide vertical section", 0}})
        {
            s.PressKey(VK_ESCAPE);
            s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
            s.ChoosePopupItem(lpszItem);
            s.WaitUntil([nShown] { return pTheViewPort() != nullptr && pTheViewPort()->m_bVerticalSection == nShown; },
                        "the viewport's vertical section follows the item");
            if (nShown == 1)
                s.Screenshot("vertical-section");
        }

        s.Step("Right-click the viewport, Lock viewports; then Unlock viewports");
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Lock viewports");
        s.WaitUntil([] { return pTheViewPort() != nullptr && pTheViewPort()->bIsLocked(); }, "the viewport is locked");
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Unlock viewports");
        s.WaitUntil([] { return pTheViewPort() != nullptr && !pTheViewPort()->bIsLocked(); },
                    "the viewport is unlocked");

        s.Step("Right-click the viewport, Resize viewport; Escape. Then Scale or set region; Escape");
        for (const auto& [lpszItem, nCommand] : {std::pair<LPCTSTR, UINT>{"Resize viewport", 3162},
                                                 std::pair<LPCTSTR, UINT>{"Scale or set region", 33183}})
        {
            s.PressKey(VK_ESCAPE);
            s.Click(s.ActiveView(), ptPlanToView(s, dTopX, dTopY), KV_BUTTON_RIGHT);
            s.ChoosePopupItem(lpszItem);
            s.WaitUntil([nCommand] { return nActiveCommand() == nCommand; }, "the viewport command runs");
            s.PressKey(VK_ESCAPE);
            s.WaitUntil([nCommand] { return nActiveCommand() != nCommand; }, "Escape ends it");
        }

        vExitDiscardingChanges(s);
    });
}

TEST(ViewPort, A3DViewportIsPlacedByItsBoxAndTheBookmarkChosenForIt)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewPort3D", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenWithA3DViewportBeside(s);
        s.OnUi([] {
            CObArray* pPorts = pGetActiveDoc()->pGetViewPortAr();
            auto* pPort = dynamic_cast<CR3DViewPort*>(pPorts->GetAt(pPorts->GetSize() - 1));
            ASSERT_NE(pPort, nullptr);
            const CGRect& rc = pPort->rcGetFrame();
            EXPECT_NEAR(std::fabs(rc.right - rc.left), 3000.0, 60.0) << "the frame is the dragged box";
        });
        s.Screenshot("3d-viewport");
        s.PressKey(VK_ESCAPE);

        s.Step("Right-click the 3D viewport's left edge, Reset 3D view: the view is drawn anew, the viewport let go");
        s.Click(s.ActiveView(), ptPlanToView(s, 11000, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Reset 3D view");
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");

        s.Step("Right-click the unlocked 3D viewport, Properties: its bookmark is asked again; OK");
        s.Click(s.ActiveView(), ptPlanToView(s, 11000, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hAgain = s.WaitForDialog(DLG_3D_BOOKMARK);
        s.ClickControl(hAgain, IDOK);
        s.WaitForDialogGone(DLG_3D_BOOKMARK);
        vExitDiscardingChanges(s);
    });
}

// The picture of a 3D viewport shows alike in the paint that records the
// plan and in the paints that replay the recording, through the OpenGL
// scene and without it.
TEST(ViewPort, ThePaintThatRecordsA3DViewportShowsWhatItsReplaysShow)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewPort3DRecorded", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenWithA3DViewportBeside(s);
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != ID_CREATE_3D_VIEWPORT; }, "the command ended");
        s.OnUi([] { ASSERT_TRUE(pGetKapApp()->m_bUseOpenGL2D) << "the program's default drawing"; });
        // The pixels inside the viewport's frame, clear of its edges: the
        // rendered house shows in colours (a picture never rendered is a
        // plain grey square).
        const POINT ptTopLeft = ptPlanToView(s, 11000, 3500), ptBottomRight = ptPlanToView(s, 14000, 500);
        ASSERT_TRUE(ptTopLeft.x + 50 < ptBottomRight.x && ptTopLeft.y + 50 < ptBottomRight.y) << "the frame's corners";
        const auto nColouredInFrame = [&](const PaintsCompared& paints) {
            int n = 0;
            for (LONG y = ptTopLeft.y + 4; y < ptBottomRight.y - 4; ++y)
                for (LONG x = ptTopLeft.x + 4; x < ptBottomRight.x - 4; ++x)
                {
                    const COLORREF cr = paints.crRecordedAt(POINT {x, y});
                    n += GetRValue(cr) != GetGValue(cr) || GetGValue(cr) != GetBValue(cr) ? 1 : 0;
                }
            return n;
        };
        const int nFramePixels = int((ptBottomRight.x - ptTopLeft.x - 8) * (ptBottomRight.y - ptTopLeft.y - 8));
        // The rows of the frame's left edge that show it dark.
        const auto nDarkLeftEdge = [&](const PaintsCompared& paints) {
            int n = 0;
            for (LONG y = ptTopLeft.y + 10; y < ptBottomRight.y - 10; ++y)
            {
                bool bDark = false;
                for (LONG x = ptTopLeft.x - 2; x <= ptTopLeft.x + 2; ++x)
                {
                    const COLORREF cr = paints.crReplayedAt(POINT {x, y});
                    bDark = bDark || (GetRValue(cr) < 60 && GetGValue(cr) < 60 && GetBValue(cr) < 60);
                }
                n += bDark ? 1 : 0;
            }
            return n;
        };
        const PaintsCompared scene = paintsCompared(s);
        EXPECT_EQ(scene.nDiffering, 0u) << "through the scene: pixels of the recording paint unlike the replay's";
        EXPECT_GT(nColouredInFrame(scene), nFramePixels / 5) << "through the scene the picture shows the house";
        EXPECT_EQ(nDarkLeftEdge(scene), int(ptBottomRight.y - ptTopLeft.y - 20)) << "through the scene the frame shows";
        vTurnOpenGLLayoutOff(s);
        const PaintsCompared device = paintsCompared(s);
        EXPECT_EQ(device.nDiffering, 0u) << "without the scene: pixels of the recording paint unlike the replay's";
        EXPECT_GT(nColouredInFrame(device), nFramePixels / 5) << "without the scene the picture shows the house";
        EXPECT_EQ(nDarkLeftEdge(device), int(ptBottomRight.y - ptTopLeft.y - 20)) << "without the scene the frame shows";
        vExitDiscardingChanges(s);
    });
}

namespace viewportscenario
{
// The model viewport whose frame holds the plan point, none without one.
CRModelViewPort* pViewPortAt(double x, double y)
{
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetViewPortAr()->GetSize(); ++i)
        if (auto* p = dynamic_cast<CRModelViewPort*>(pDoc->pGetViewPortAr()->GetAt(i)))
        {
            const CGRect& rc = p->rcGetFrame();
            if (std::min(rc.left, rc.right) <= x && x <= std::max(rc.left, rc.right) &&
                std::min(rc.bottom, rc.top) <= y && y <= std::max(rc.bottom, rc.top))
                return p;
        }
    return nullptr;
}

// A 2D viewport of the dragged area, put down by a click at the point.
void vPlaceViewPort(CKvScenario& s, const CGPoint& a, const CGPoint& b, const CGPoint& ptAt)
{
    INT_PTR nBefore = 0;
    s.OnUi([&] { nBefore = pGetActiveDoc()->pGetViewPortAr()->GetSize(); });
    s.ChooseMenu("Draw>Create 2D Viewport");
    s.WaitUntil([] { return nActiveCommand() == ID_CREATE_VIEWPORT; }, "the viewport command runs");
    s.Drag(s.ActiveView(), ptPlanToView(s, a.x, a.y), ptPlanToView(s, b.x, b.y));
    const CGPoint m((a.x + b.x) / 2, (a.y + b.y) / 2);
    s.WaitUntil([m] { return bPositionPaneNear(m.x, m.y, 150); }, "the pointer is on the box's centre, the frame with it");
    s.Click(s.ActiveView(), ptPlanToView(s, ptAt.x, ptAt.y));
    s.WaitUntil([&] { return pGetActiveDoc()->pGetViewPortAr()->GetSize() == nBefore + 1; }, "the sheet holds the viewport");
    s.PressKey(VK_ESCAPE);
    s.WaitUntil([] { return nActiveCommand() != ID_CREATE_VIEWPORT; }, "the viewport command ended");
}
} // namespace viewportscenario

// A 2D viewport of the house beside it shows alike, its contents, title and
// scale label on its white ground, in the paint that records the plan and in
// the paints that replay the recording, through the OpenGL scene and without
// it.
TEST(ViewPort, ThePaintThatRecordsA2DViewportShowsWhatItsReplaysShow)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewPort2DRecorded", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");
        vZoomOutForRoomBeside(s);
        // Up to the back wall's outer face: the wall lies under the scale label.
        s.Step("Draw > Create 2D Viewport of the west end of the house, put down beside it");
        vPlaceViewPort(s, CGPoint(1000, 1000), CGPoint(4000, 6060), CGPoint(13000, 3000));
        s.OnUi([] { ASSERT_TRUE(pGetKapApp()->m_bUseOpenGL2D) << "the program's default drawing"; });
        // The scale label's box on the plan, a little inside its edges.
        CGRect rcLabel, rcFrame;
        s.OnUi([&] {
            CKapView* pView = pGetActiveKapView();
            CObArray* pPorts = pGetActiveDoc()->pGetViewPortAr();
            auto* pPort = dynamic_cast<CRModelViewPort*>(pPorts->GetAt(pPorts->GetSize() - 1));
            ASSERT_NE(pPort, nullptr);
            CClientDC dc(pView);
            rcLabel = pPort->m_scaleLabel.GetTextBoundRect(&dc, pView->transform);
            rcFrame = pPort->rcGetFrame();
        });
        const POINT f1 = ptPlanToView(s, rcFrame.left, rcFrame.top), f2 = ptPlanToView(s, rcFrame.right, rcFrame.bottom);
        // The frame lines are geometry: through the scene they lie under
        // the label, without it over it.
        const auto bOnFrame = [&](LONG x, LONG y) {
            return std::abs(x - f1.x) <= 1 || std::abs(x - f2.x) <= 1 || std::abs(y - f1.y) <= 1 || std::abs(y - f2.y) <= 1;
        };
        const POINT a = ptPlanToView(s, rcLabel.left, rcLabel.top), b = ptPlanToView(s, rcLabel.right, rcLabel.bottom);
        const RECT rcBox {std::min(a.x, b.x) + 2, std::min(a.y, b.y) + 2, std::max(a.x, b.x) - 2, std::max(a.y, b.y) - 2};
        ASSERT_TRUE(rcBox.left + 10 < rcBox.right && rcBox.top + 4 < rcBox.bottom) << "the label's box";
        const PaintsCompared scene = paintsCompared(s);
        EXPECT_EQ(scene.nDiffering, 0u) << "through the scene: pixels of the recording paint unlike the replay's";
        vTurnOpenGLLayoutOff(s);
        const PaintsCompared device = paintsCompared(s);
        EXPECT_EQ(device.nDiffering, 0u) << "without the scene: pixels of the recording paint unlike the replay's";
        // The label on its white ground over the back wall, the same through
        // the scene as without it.
        int nUnlike = 0, nWhite = 0;
        for (LONG y = rcBox.top; y < rcBox.bottom; ++y)
            for (LONG x = rcBox.left; x < rcBox.right; ++x)
            {
                nUnlike += !bOnFrame(x, y) && scene.crReplayedAt(POINT {x, y}) != device.crReplayedAt(POINT {x, y}) ? 1 : 0;
                nWhite += device.crReplayedAt(POINT {x, y}) == RGB(255, 255, 255) ? 1 : 0;
            }
        EXPECT_GT(nWhite, int((rcBox.right - rcBox.left) * (rcBox.bottom - rcBox.top) / 3)) << "the label's ground is white";
        EXPECT_EQ(nUnlike, 0) << "pixels of the scale label unlike through the scene and without it";
        vExitDiscardingChanges(s);
    });
}

// A 2D viewport of empty ground put down over another viewport's contents
// lies on its white ground over them, in the paint that records the plan and
// in the paints that replay the recording, through the OpenGL scene and
// without it.
TEST(ViewPort, AViewportOverAnotherShowsItsWhiteGroundInThePaintThatRecordsItAndInItsReplays)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewPortOverAnother", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");
        vZoomOutForRoomBeside(s);
        s.Step("Draw > Create 2D Viewport of the west end of the house, put down beside it");
        vPlaceViewPort(s, CGPoint(1000, 1000), CGPoint(4000, 6060), CGPoint(13000, 3000));
        s.Step("Draw > Create 2D Viewport of the empty ground north of the house, put down over the first one");
        vPlaceViewPort(s, CGPoint(1000, 6700), CGPoint(3000, 7500), CGPoint(13000, 3000));
        CGRect rcFrame;
        s.OnUi([&] {
            CObArray* pPorts = pGetActiveDoc()->pGetViewPortAr();
            rcFrame = dynamic_cast<CRModelViewPort*>(pPorts->GetAt(pPorts->GetSize() - 1))->rcGetFrame();
        });
        for (const bool bOpenGL : {true, false})
        {
            if (!bOpenGL)
                vTurnOpenGLLayoutOff(s);
            s.Screenshot(bOpenGL ? "over-another-opengl" : "over-another");
            const PaintsCompared paints = paintsCompared(s);
            EXPECT_GT(paints.nInked, 2000u) << "the house is in the picture";
            EXPECT_EQ(paints.nDiffering, 0u) << "pixels of the recording paint unlike the replay's";
            EXPECT_EQ(nColouredPixelsIn(s, paints, rcFrame, false), 0) << "the recording paint shows the second viewport on white";
            EXPECT_EQ(nColouredPixelsIn(s, paints, rcFrame, true), 0) << "the replay shows the second viewport on white";
        }
        vExitDiscardingChanges(s);
    });
}

TEST(ViewPort, AViewportIsAlignedHorizontallyWithAnother)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("ViewPortAlign", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");
        vZoomOutForRoomBeside(s);

        // The empty ground north of the house: a click on a frame's edge
        // then finds the viewport, not a member drawn inside it.
        s.Step("Two 2D viewports of the ground north of the house, one above the other beside it");
        vPlaceViewPort(s, CGPoint(1000, 6700), CGPoint(3000, 7500), CGPoint(12500, 4500));
        vPlaceViewPort(s, CGPoint(5000, 6700), CGPoint(7000, 7500), CGPoint(12500, 1000));
        CGRect rcBefore;
        double dExpectedDy = 0.0;
        s.OnUi([&] {
            CRModelViewPort* pAligned = pViewPortAt(12500, 4500);
            CRModelViewPort* pReference = pViewPortAt(12500, 1000);
            rcBefore = pAligned->m_rcWorld;
            // Horizontal alignment: the tops of what both show line up with
            // the tops of their frames.
            dExpectedDy = pReference->m_rcWorld.top - rcBefore.top -
                          (pReference->rcGetFrame().top - pAligned->rcGetFrame().top);
        });
        EXPECT_GT(std::fabs(dExpectedDy), 1000.0) << "the frames stand one above the other";

        s.Step("Draw > Align 2D Viewports: the upper one, then the lower one, Horizontal, Enter");
        s.ChooseMenu("Draw>Align 2D Viewports");
        s.WaitUntil([] { return nActiveCommand() == ID_ALIGN_VIEWPORTS; }, "the align command runs");
        s.Click(s.ActiveView(), ptPlanToView(s, 11500, 4500));
        s.Click(s.ActiveView(), ptPlanToView(s, 11500, 1000));
        s.PressKey(VK_RETURN);
        s.WaitUntil(
            [&] {
                const CGRect& rc = pViewPortAt(12500, 4500)->m_rcWorld;
                return std::fabs(rc.left - rcBefore.left) < 0.01 && std::fabs(rc.top - rcBefore.top - dExpectedDy) < 0.01;
            },
            "the upper viewport's model moves up or down to line up with the lower one's, not sideways");
        s.Screenshot("aligned");
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}

