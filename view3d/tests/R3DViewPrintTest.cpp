// The 3D view's print render size: what the print quality leaves of a
// large page.
#include "app/KapApp.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "view3d/R3DView.h"

#include <gtest/gtest.h>

namespace kv_r3dviewprinttest {

// Adds nothing to the shared runtime fixture; it gives the tests here a group name of their own.
class View3DPrint : public RuntimeDrivesTest
{
};

TEST_F(View3DPrint, OnlyTheQualitysShareOfAPageAboveAThousandPixelsIsRendered)
{
    const struct
    {
        const char* pszName;
        // The long side keeps 1000 pixels plus the quality's percentage of the rest: 1000 + 3000 *
        // 25 / 100 = 1750. The short side follows in proportion and is cut to a whole pixel, so
        // 3000 * 1750 / 4000 = 1312.5 gives 1312.
        int nQuality, cx, cy, nWantCx, nWantCy;
    } aCases[] = {
        {"landscape page at the default quality", 25, 4000, 3000, 1750, 1312},
        {"portrait page keeps its long side upright", 25, 3000, 4000, 1312, 1750},
        {"small pages render in full", 25, 800, 600, 800, 600},
        {"full quality renders every pixel", 100, 4000, 3000, 4000, 3000},
        {"no quality renders a thousand", 0, 5000, 2500, 1000, 500},
    };
    CR3DView view;
    for (const auto& c : aCases) {
        CKapApp::vSetOpenGLQuality(c.nQuality);
        int cx = 0, cy = 0;
        view.vGetRenderSize(c.cx, c.cy, cx, cy);
        EXPECT_EQ(cx, c.nWantCx) << c.pszName;
        EXPECT_EQ(cy, c.nWantCy) << c.pszName;
    }
}

} // namespace kv_r3dviewprinttest
