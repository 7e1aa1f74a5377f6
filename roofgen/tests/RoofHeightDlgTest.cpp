// The z-level dialogs: the formula, the relative, adjust and absolute forms,
// and the distance and level the absolute form remembers per project.
#include "PlaneMacroSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "roofgen/RRoofHeightDlg.h"

#include <cstdlib>
#include <string>

namespace
{

// The result is d + b / cos a + c * tan a, with the angle in degrees: 2400 + 100 / cos 30 + 500 *
// tan 30 = 2400 + 115.47 + 288.68 = 2804.15. A negative distance takes its share off again, giving
// 2226.79. At 90 and 270 degrees there is no tangent to use, so the distance drops out and 2400 +
// 100 is left. 390 degrees counts as 30.
TEST(ZLevel, FormulaCases)
{
    struct Case
    {
        const char* pszName;
        double a, b, c, d, dResult;
    } aCases[] = {
        {"relative", 30, 100, 0, 2400, 2515.47},
        {"relative with distance", 30, 100, 500, 2400, 2804.15},
        {"absolute form", 30, 100, -500, 2400, 2226.79},
        {"vertical slope", 90, 100, 500, 2400, 2500.0},
        {"vertical slope below", 270, 100, 500, 2400, 2500.0},
        {"whole turns removed", 390, 100, 0, 2400, 2515.47},
    };
    for (const Case& c : aCases)
        EXPECT_NEAR(dComputeZLevel(c.a, c.b, c.c, c.d), c.dResult, 0.005) << c.pszName;
}

using RoofHeightDlg = PlaneMacroDialogFixture;

TEST_F(RoofHeightDlg, RelativeFormRecalculatesOnEveryChange)
{
    CRRoofHeightDlg dlg(0, CRRoofHeightDlg::MODE_RELATIVE);
    dlg.m_dSlope = 30;
    dlg.m_dLevel = 2400;
    // The script has to be registered before DoModal, which does not return until the script has
    // closed the dialog.
    CKvTestDriver::AnswerDialog(370, [](CKvDialogScript& s) {
        s.SetText(1329, "100");
        s.SetText(1330, "0");
        EXPECT_EQ(s.GetText(1091), CString("2515.47"));
        s.SetText(1330, "500");
        EXPECT_EQ(s.GetText(1091), CString("2804.15"));
        EXPECT_TRUE(s.IsVisible(1330));
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strResult, CString("2804.15"));
}

// The relative form opens with the heel of the dimension it was made for,
// and under design code 15 with a distance of 55.
TEST_F(RoofHeightDlg, TheRelativeFormTakesTheHeelOfItsDimensionAndTheCode15Distance)
{
    // Dimension 3 gets a value that dimension 0 does not have, so a dialog that ignored the index
    // passed to it would fail here.
    doc.pGetDimensions()->vSetDim(3, 173);
    ASSERT_EQ(doc.pGetDimensions()->nGetDim(3), 173);
    ASSERT_NE(doc.pGetDimensions()->nGetDim(0), 173);
    const struct
    {
        const char* pszCase;
        short nDesignCode;
        const char* pszDistance;
    } aCases[] = {
        {"design code 15", 15, "55"},
        {"another design code", 4, "0"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        doc.eDesignCode = c.nDesignCode;
        CRRoofHeightDlg dlg(3, CRRoofHeightDlg::MODE_RELATIVE);
        const std::string strDistance = c.pszDistance;
        CKvTestDriver::AnswerDialog(370, [strDistance](CKvDialogScript& s) {
            // The boxes are compared as numbers, so the way the dialog formats 173 or 55 does not
            // matter.
            EXPECT_DOUBLE_EQ(atof(s.GetText(1329)), 173.0);
            EXPECT_DOUBLE_EQ(atof(s.GetText(1330)), atof(strDistance.c_str()));
            s.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    doc.eDesignCode = 0;
}

TEST_F(RoofHeightDlg, AdjustFormHidesDistanceAndLevel)
{
    CRRoofHeightDlg dlg(0, CRRoofHeightDlg::MODE_ADJUST);
    // At 90 degrees the typed value is used as it is, so 150 in gives 150 out and shows that
    // neither hidden field adds anything.
    dlg.m_dSlope = 90;
    CKvTestDriver::AnswerDialog(370, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Adjust roof surface"));
        EXPECT_FALSE(s.IsVisible(1330));
        EXPECT_FALSE(s.IsVisible(1336));
        s.SetText(1329, "150");
        EXPECT_EQ(s.GetText(1091), CString("150"));
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(RoofHeightDlg, AbsoluteFormRemembersDistanceAndLevel)
{
    // Common reals 34 and 35 hold the remembered distance and level. This form subtracts the
    // distance, 2400 + 115.47 - 288.68 = 2226.79, and OK stores what was typed for the next time.
    doc.pGetCommon()->vSetReal(34, 500);
    doc.pGetCommon()->vSetReal(35, 2400);
    CRRoofHeightAbsDlg dlg;
    dlg.m_dSlope = 30;
    CKvTestDriver::AnswerDialog(384, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1330), CString("500"));
        s.SetText(1329, "100");
        EXPECT_EQ(s.GetText(1091), CString("2226.79"));
        s.SetText(1330, "600");
        s.SetText(1336, "2500");
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(doc.dGetCommonReal(34), 600.0);
    EXPECT_EQ(doc.dGetCommonReal(35), 2500.0);
}

} // namespace
