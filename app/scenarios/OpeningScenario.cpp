// An opening in the roof of the opened gable house, as a user draws it:
// Wall > Draw opening, a corner, the width and the depth clicked, the
// direction clicked, and the opening's dialog answered with split trusses.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "construction/RCmdOpening.h"
#include "core/RObAr.h"
#include "views/KapView.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace openingscenario
{
enum : UINT
{
    DLG_OPENING = 491,
    IDC_SPLIT = 1418,
};

std::filesystem::path KvHostPackage()
{
    return pathSamplePackage("gable.kqv");
}

INT_PTR nOpenings(CKvScenario& s)
{
    INT_PTR n = -1;
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        n = pDoc != nullptr ? pDoc->pGetOpeningAr()->GetSize() : -1;
    });
    return n;
}
} // namespace openingscenario

TEST(Opening, DrawAnOpeningInTheRoofByClicks)
{
    namespace o = openingscenario;
    if (!std::filesystem::exists(o::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("Opening", {CString(o::KvHostPackage().string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        const INT_PTR nBefore = o::nOpenings(s);
        CGPoint ptMin, ptMax;
        vHouseExtent(s, ptMin, ptMax);
        ASSERT_LT(ptMin.x, ptMax.x) << "the house has walls";
        const double w = ptMax.x - ptMin.x, h = ptMax.y - ptMin.y;
        const CGPoint ptCorner(ptMin.x + 0.3 * w, ptMin.y + 0.15 * h);

        s.Step("Wall > Draw opening");
        s.ChooseMenu("Wall>Draw opening");
        vWaitForCommandStep<CRCmdOpening>(s, 1, "the corner is asked for");
        s.Step("Click the opening's first corner");
        s.Click(s.ActiveView(), ptPlanToView(s, ptCorner.x, ptCorner.y));
        vWaitForCommandStep<CRCmdOpening>(s, 3, "the width is asked for");
        s.Step("Click its width");
        s.Click(s.ActiveView(), ptPlanToView(s, ptCorner.x + 0.2 * w, ptCorner.y));
        vWaitForCommandStep<CRCmdOpening>(s, 5, "the depth is asked for");
        s.Step("Click its depth");
        // A click snaps to the nearest end point of what passes through its
        // pick box, here a truss's end: the depth reaches to the back wall.
        s.Click(s.ActiveView(), ptPlanToView(s, ptCorner.x, ptCorner.y + 0.75 * h));
        vWaitForCommandStep<CRCmdOpening>(s, 7, "the direction is asked for");
        s.Step("Click its direction along x");
        s.Click(s.ActiveView(), ptPlanToView(s, ptCorner.x + 0.4 * w, ptCorner.y));
        s.Step("Split the trusses the opening crosses and confirm");
        HWND hDlg = s.WaitForDialog(o::DLG_OPENING);
        s.ClickControl(hDlg, o::IDC_SPLIT);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(o::DLG_OPENING);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetOpeningAr()->GetSize() == nBefore + 1; }, "the new opening");
        s.Screenshot("opening-drawn");
        double dWidth = 0.0, dHeight = 0.0;
        s.OnUi([&] {
            auto* pOpening = static_cast<CROpening*>(pGetActiveDoc()->pGetOpeningAr()->GetAt(nBefore));
            dWidth = pOpening->dGetWidth();
            dHeight = pOpening->dGetHeight();
        });
        // The clicks snap at this zoom, and the roof may turn the opening.
        EXPECT_GT(std::min(dWidth, dHeight), 0.1 * std::min(w, h)) << dWidth << " by " << dHeight;

        s.Step("Escape at the next corner ends the command");
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}
