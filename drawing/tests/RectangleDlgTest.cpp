// The rectangle dialog over several rectangles: the values they share are
// shown, the others start empty (the filling box indeterminate) and, left
// so, keep each rectangle's own; what is set applies to all.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RRectangle.h"
#include "drawing/RRectangleDlg.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"

#include <functional>
#include <memory>

namespace kv_rectangledlgtest
{
// Runs the rectangle dialog against scripted answers and reads the outcome back from two
// rectangles. SetUp gives them one line type but different thickness, filling and fill colour, and
// puts both into a selection. bRun registers the script and opens the dialog through m_a with that
// selection, so the script's changes land in the two members the test then checks. The selection
// holds plain pointers to them, and TearDown empties it and withdraws the forced document before
// the document is destroyed.
class RectangleDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_doc = std::make_unique<CKapDoc>();
        vSetForcedDoc(m_doc.get());
        m_doc->pGetLineTypeAr()->vAddStandardTypes();
        m_a.m_nLineType = m_b.m_nLineType = 2;
        m_a.m_nThickness = 1;
        m_b.m_nThickness = 3;
        m_a.m_bFilled = 1;
        m_b.m_bFilled = 0;
        m_a.m_crFill = RGB(255, 0, 0);
        m_b.m_crFill = RGB(0, 0, 255);
        m_selection.Add(&m_a);
        m_selection.Add(&m_b);
    }
    void TearDown() override
    {
        m_selection.RemoveAll();
        vSetForcedDoc(nullptr);
        m_doc.reset();
        RuntimeDriverTest::TearDown();
    }
    bool bRun(std::function<void(CKvDialogScript&)> fnScript)
    {
        // The answer must be registered before the dialog opens: bEditProperties comes back only
        // when the script has closed it.
        CKvTestDriver::AnswerDialog(CRRectangleDlg::IDD, std::move(fnScript));
        return m_a.bEditProperties(&m_selection) != 0;
    }
    std::unique_ptr<CKapDoc> m_doc;
    CRRectangle m_a{CGPoint(0, 0), CGPoint(1000, -500)};
    CRRectangle m_b{CGPoint(2000, 0), CGPoint(3000, -500)};
    CRSelAr m_selection;
};

TEST_F(RectangleDlgTest, SharedValuesShowTheOthersStayEachRectanglesOwnUnlessSet)
{
    // First run: OK with nothing touched, so a difference afterwards would mean an empty field had
    // been written back.
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        auto& dlg = *static_cast<CRRectangleDlg*>(s.GetDialog());
        EXPECT_EQ(dlg.m_selLineType.nGetSel(), 2) << "the line type they share";
        EXPECT_EQ(s.GetSelection(CRRectangleDlg::IDC_THICKNESS), -1) << "the thicknesses differ";
        EXPECT_EQ(s.GetCheck(CRRectangleDlg::IDC_FILLED), UINT(BST_INDETERMINATE));
        EXPECT_FALSE(dlg.m_btnFillColour.m_bHasColor)
            << "the fill colours differ";
        s.Ok();
    }));
    EXPECT_EQ(m_a.m_nLineType, 2);
    EXPECT_EQ(m_b.m_nLineType, 2);
    EXPECT_EQ(m_a.m_nThickness, 1);
    EXPECT_EQ(m_b.m_nThickness, 3);
    EXPECT_EQ(m_a.m_bFilled, 1);
    EXPECT_EQ(m_b.m_bFilled, 0);
    EXPECT_EQ(m_a.m_crFill, RGB(255, 0, 0));
    EXPECT_EQ(m_b.m_crFill, RGB(0, 0, 255));

    // Second run on the same rectangles; the first left their filling different, so the box starts
    // indeterminate again. Three clicks are enough to pass through three states in either order,
    // and the bound ends the loop should the box not tick.
    ASSERT_TRUE(bRun([](CKvDialogScript& s) {
        // The three-state box: clicked on until it is ticked.
        for (int i = 0; i < 3 && s.GetCheck(CRRectangleDlg::IDC_FILLED) != BST_CHECKED; ++i)
            s.Click(CRRectangleDlg::IDC_FILLED);
        EXPECT_EQ(s.GetCheck(CRRectangleDlg::IDC_FILLED), UINT(BST_CHECKED));
        s.Ok();
    }));
    EXPECT_EQ(m_a.m_bFilled, 1);
    EXPECT_EQ(m_b.m_bFilled, 1) << "set filled, both are";
    // Setting one field must not drag the untouched ones along.
    EXPECT_EQ(m_b.m_nThickness, 3);
}
} // namespace kv_rectangledlgtest
