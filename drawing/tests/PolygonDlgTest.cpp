// The polygon dialog on several polygons: shared values shown, differing
// ones empty and kept, the snap box of differing polygons undecided,
// the filling type enabling its controls, and a too small spacing ignored.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RPolygon.h"
#include "drawing/RPolygonDlg.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"

namespace kv_polygondlgtest
{
class PolygonDlgTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&m_doc);
        m_doc.pGetLineTypeAr()->vAddStandardTypes();
        m_a.m_bSnapEnabled = true;
        m_b.m_bSnapEnabled = false;
        m_a.m_crFill = RGB(255, 0, 0);
        m_b.m_crFill = RGB(0, 0, 255);
        m_a.m_nFillType = m_b.m_nFillType = 8;
        m_a.vSetFillSpacing(100.0);
        m_b.vSetFillSpacing(100.05);
        m_sel.Add(&m_a);
        m_sel.Add(&m_b);
    }
    void TearDown() override
    {
        m_sel.RemoveAll();
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    CKapDoc m_doc;
    CRPolygon m_a, m_b;
    CRSelAr m_sel;
};

TEST_F(PolygonDlgTest, DifferingValuesStartEmptyAndAreKept)
{
    CKvTestDriver::AnswerDialog(CRPolygonDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(2088), UINT(BST_INDETERMINATE)) << "differing snap flags start undecided";
        EXPECT_NE(s.GetText(1321), "") << "spacings within 0.1 count as one";
        EXPECT_EQ(s.GetSelection(2087), 8);
        EXPECT_TRUE(s.IsEnabled(2091));
        s.SetText(1321, "0.5");
        s.Ok();
    });
    EXPECT_TRUE(m_a.bEditProperties(&m_sel));
    EXPECT_TRUE(m_a.m_bSnapEnabled) << "OK on the undecided box keeps each polygon's own";
    EXPECT_FALSE(m_b.m_bSnapEnabled);
    EXPECT_EQ(m_a.m_crFill, RGB(255, 0, 0)) << "no colour picked, each keeps its own";
    EXPECT_EQ(m_b.m_crFill, RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(m_b.dGetFillSpacing(), 100.05) << "a spacing below 0.9 is ignored";
}

// The differing snap flags' box goes round clear, ticked, undecided: only a
// state the user chose is written to both polygons.
TEST_F(PolygonDlgTest, TheSnapBoxWritesOnlyAChosenState)
{
    const struct
    {
        const char* pszName;
        int nClicks;
        bool bA, bB;
    } aCases[] = {
        {"untouched", 0, true, false},
        {"cleared", 1, false, false},
        {"ticked", 2, true, true},
        {"back to undecided", 3, true, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_a.m_bSnapEnabled = true;
        m_b.m_bSnapEnabled = false;
        CKvTestDriver::AnswerDialog(CRPolygonDlg::IDD, [&c](CKvDialogScript& s) {
            for (int i = 0; i < c.nClicks; ++i)
                s.Click(2088);
            s.Ok();
        });
        EXPECT_TRUE(m_a.bEditProperties(&m_sel));
        EXPECT_EQ(m_a.m_bSnapEnabled, c.bA);
        EXPECT_EQ(m_b.m_bSnapEnabled, c.bB);
    }
}

TEST_F(PolygonDlgTest, TheFillingTypeEnablesItsControlsAndCancelKeepsAll)
{
    m_b.m_bSnapEnabled = true;
    CKvTestDriver::AnswerDialog(CRPolygonDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(2088), UINT(BST_CHECKED));
        s.Select(2087, 0);
        EXPECT_FALSE(s.IsEnabled(1798));
        for (int nId : {2088, 2090, 2089, 2091, 1321})
            EXPECT_FALSE(s.IsEnabled(nId)) << nId;
        s.Select(2087, 8);
        EXPECT_TRUE(s.IsEnabled(1798));
        EXPECT_TRUE(s.IsEnabled(1321));
        s.Select(2087, 3);
        s.Cancel();
    });
    EXPECT_FALSE(m_a.bEditProperties(nullptr));
    EXPECT_EQ(m_a.m_nFillType, 8);

    CKvTestDriver::AnswerDialog(CRPolygonDlg::IDD, [](CKvDialogScript& s) {
        s.Select(2087, 3);
        s.SetText(1321, "250");
        s.Ok();
    });
    EXPECT_TRUE(m_a.bEditProperties(&m_sel));
    EXPECT_EQ(m_b.m_nFillType, 3);
    EXPECT_DOUBLE_EQ(m_b.dGetFillSpacing(), 250.0);
    EXPECT_TRUE(m_b.m_bSnapEnabled);
}
} // namespace kv_polygondlgtest
