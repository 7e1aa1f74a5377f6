// Dimensions a user gets without picking: Draw > Automatic dimensioning
// puts chain lines along the outer walls of the house, one undo step.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
INT_PTR nDimensionLines()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetMLineAr()->GetSize() : -1;
}
} // namespace

TEST(Dimension, AutomaticDimensioningPutsChainLinesAlongTheOuterWallsAndUndoTakesThemAway)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("Dimension", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        INT_PTR nBefore = 0;
        s.OnUi([&] { nBefore = nDimensionLines(); });
        s.Step("Draw > Automatic dimensioning");
        s.ChooseMenu("Draw>Automatic dimensioning");
        s.WaitUntil([&] { return nDimensionLines() > nBefore; }, "chain lines along the outer walls");
        s.Screenshot("dimensioned");
        s.Step("Edit > Undo takes them away again");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return nDimensionLines() == nBefore; }, "the lines are gone");
        vExitDiscardingChanges(s);
    });
}
