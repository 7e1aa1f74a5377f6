// Trusses drawn by hand on the gable house: a truss drawn with two clicks
// takes the width of its type, as its property sheet shows before it is
// placed.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace roofmacroscenario
{
// The truss's property sheet and the controls on it.
enum : UINT
{
    DLG_TRUSS_SHEET = 256,
    IDC_TRUSSMARK = 1126,
    IDC_WIDTH = 1123,
};

// The check for the sample and the start of the program both take the path from here, so they
// cannot drift apart.
std::filesystem::path KvHostPackage()
{
    return pathSamplePackage("gable.kqv");
}

// Leading blanks are cut so that a Find result of 0 means the prompt starts with the wanted words.
// Without a tool entry the prompt is empty and matches none of them.
CString strPrompt()
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str;
}

// Without a document the count is -1, which keeps it apart from a project that has no trusses.
INT_PTR nTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetTrussAr()->GetSize() : -1;
}

} // namespace roofmacroscenario

TEST(RoofMacro, ATrussDrawnByTwoClicksHasItsTypesWidth)
{
    using namespace roofmacroscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofMacro", {"-nologo", CString(KvHostPackage().string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && nTrusses() > 0; }, "a plan window with trusses");
        INT_PTR nBefore = 0;
        double dTypeWidth = 0.0;
        s.OnUi([&] {
            nBefore = nTrusses();
            // The width a new truss is expected to take, read from the project so that the test
            // does not fix a number for it.
            dTypeWidth = pGetActiveDoc()->dGetCommonReal(10);
        });
        ASSERT_GT(dTypeWidth, 0.0) << "the project gives trusses a width";
        s.OnUi([] {
            CRTrussAr& aTrusses = *pGetActiveDoc()->pGetTrussAr();
            for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
                EXPECT_DOUBLE_EQ(aTrusses.pGetTruss(i)->m_dWidth, 45.0)
                    << (LPCTSTR)aTrusses.pGetTruss(i)->m_strMark << " has its mark's width";
        });

        s.Step("Truss > Draw truss, two clicks east of the house, clear of the other trusses");
        s.ChooseMenu("Truss>Draw truss");
        // Each click waits for its own prompt, or it could arrive before the command is ready for
        // that point.
        s.WaitUntil([] { return strPrompt().Find("Specify point 1") == 0; }, "the first point is asked");
        // Both clicks share x 11200, so the truss runs straight along y for 5000.
        s.Click(s.ActiveView(), ptPlanToView(s, 11200, 500));
        s.WaitUntil([] { return strPrompt().Find("Specify point 2") == 0; }, "the second point is asked");
        s.Click(s.ActiveView(), ptPlanToView(s, 11200, 5500));

        s.Step("The new truss's sheet shows the width of its type");
        HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
        const CString strWidth = s.GetControlText(hSheet, IDC_WIDTH);
        // The sheet gives the width as text, possibly rounded, hence the small tolerance.
        EXPECT_NEAR(std::atof(strWidth), dTypeWidth, 0.01) << "the sheet shows " << (LPCTSTR)strWidth;
        s.Screenshot("new-truss-sheet");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);
        s.WaitUntil([&] { return nTrusses() == nBefore + 1; }, "the truss is on the plan");
        s.OnUi([&] {
            CRTruss* pNew = nullptr;
            CRTrussAr& aTrusses = *pGetActiveDoc()->pGetTrussAr();
            // The new truss is recognised by its place: it starts at about 11200, and the scenario
            // counts on the others starting at 11000 or less.
            for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
                if (aTrusses.pGetTruss(i)->m_Pnt[0].x > 11000.0)
                    pNew = aTrusses.pGetTruss(i);
            // Leaves the lambda before the pointer is used if no truss was found there.
            ASSERT_NE(pNew, nullptr);
            EXPECT_DOUBLE_EQ(pNew->m_dWidth, dTypeWidth);
        });
        s.Screenshot("new-truss");

        vExitDiscardingChanges(s);
    });
}
