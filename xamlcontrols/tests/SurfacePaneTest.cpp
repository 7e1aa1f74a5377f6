// The roof surface pane shows angle and height rounded to hundredths, and
// its two calculators turn a thickness across the slope into a vertical
// measure and a wall height, overhang and IVG into the surface height.
#include "PaneTestSupport.h"

#include "platform/win32/ui/WinUser.h"
#include "xamlcontrols/panes/PropertiesPane.h"

#include <cmath>

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

class SurfacePane : public XamlTest
{
};

TEST_F(SurfacePane, TheCalculationBringsTheAngleWithinOneTurn)
{
    // The usual result is b divided by the cosine of the angle, plus c and d. The angle is in
    // degrees.
    struct Case
    {
        double dAngle, b, c, d, dResult;
    };
    // At 90 the cosine would be zero, so there is no division and c is left out: 100 + 2400 =
    // 2500. 725.5 is two turns and 5.5 degrees, and -725.5 gives the same because the cosine
    // ignores the sign. 360 counts as 0: 50 + 0 + 1 = 51.
    const Case aCases[] = {
        {45, 100, -500, 2400, 100 / std::cos(M_PI / 4) - 500 + 2400},
        {90, 100, -500, 2400, 2500},
        {30, 200, 0, 0, 200 / std::cos(M_PI / 6)},
        {725.5, 100, 0, 0, 100 / std::cos(5.5 / 180 * M_PI)},
        {-725.5, 100, 0, 0, 100 / std::cos(5.5 / 180 * M_PI)},
        {360, 50, 0, 1, 51},
    };
    for (const Case& c : aCases)
        EXPECT_NEAR(KapSurfacePropertiesPane::SlopedHeight(c.dAngle, c.b, c.c, c.d), c.dResult, 1e-9) << c.dAngle;
}

TEST_F(SurfacePane, TheHeightCalculatorSetsTheHeightAndSendsWhatItWasGiven)
{
    PaneHost host;
    auto* pPane = host.show<KapSurfacePropertiesPane>(
        L"KapSurfacePropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":3,\"$VAR_OBJ_TYPE\":\"Roof surface\",\"$VAR_NUM_OBJECTS\":2,\"$VAR_SURF_ANGLE\":45,"
        L"\"$VAR_SURF_HEIGHT_B1\":2035.126,\"$VAR_SURF_IVG\":100,\"$COM_ROOF_OVERHANG\":500,\"$COM_ROOF_WALLHEIGHT\":2400,"
        L"\"$VAR_CLIPWALL\":true}");
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"AngleBox")->GetNumberText(), L"45");
    EXPECT_EQ(pPane->FindName(L"HeightBox")->GetNumberText(), L"2035.13");
    EXPECT_EQ(pPane->FindName(L"HeightAngleText")->GetText(), L"45");
    // 100 / cos 45 is 141.42; less the overhang of 500 and plus the wall height of 2400 that makes
    // 2041.42.
    EXPECT_EQ(pPane->FindName(L"HeightResultBox")->GetNumberText(), L"2041.42");
    EXPECT_EQ(pPane->FindName(L"ClipWallsBox")->GetIsChecked(), true);
    EXPECT_TRUE(pPane->FindName(L"ThicknessResultBox")->GetNumberText().empty()) << "no thickness typed yet";

    // Without the calculator the project's values go back as they came.
    pPane->FindName(L"ClipHigherBox")->SetIsChecked(true);
    JsonObject r = host.last();
    EXPECT_EQ(r.GetNamedNumber(L"$COM_ROOF_OVERHANG"), 500);
    // Values that were neither supplied nor edited are left out of the answer instead of being
    // sent with a default.
    EXPECT_FALSE(r.HasKey(L"$VAR_ROOF_ADJUST"));
    EXPECT_FALSE(r.HasKey(L"$VAR_CLIPCONN"));

    // The number at the start is used and the unit after it ignored, so this reads as 400.
    pPane->FindName(L"OverhangText")->SetText(L"400mm");
    pPane->FindName(L"ApplyHeightButton")->RaiseClick();
    r = host.last();
    // The height is sent unrounded, about 2141.42136; the 2141.42 on show would miss this
    // tolerance.
    EXPECT_NEAR(r.GetNamedNumber(L"$VAR_SURF_HEIGHT_B1"), 100 / std::cos(M_PI / 4) - 400 + 2400, 1e-9);
    EXPECT_EQ(r.GetNamedNumber(L"$COM_ROOF_OVERHANG"), 400);
    EXPECT_EQ(r.GetNamedNumber(L"$COM_ROOF_WALLHEIGHT"), 2400);
    EXPECT_TRUE(host.bControlHasFocus());

    // A text that starts with no number leaves the result as it was.
    const double dBefore = pPane->FindName(L"HeightResultBox")->GetNumberValue();
    pPane->FindName(L"IvgText")->SetText(L"x100");
    EXPECT_EQ(pPane->FindName(L"HeightResultBox")->GetNumberValue(), dBefore);
}

TEST_F(SurfacePane, TheThicknessCalculatorGivesTheAdjustment)
{
    PaneHost host;
    auto* pPane = host.show<KapSurfacePropertiesPane>(L"KapSurfacePropertiesPane", L"{\"$VAR_OBJ_TYPEID\":3,\"$VAR_SURF_ANGLE\":30}");
    ASSERT_NE(pPane, nullptr);
    // An adjustment missing from the object is an empty box, which holds NaN and not zero.
    EXPECT_TRUE(std::isnan(pPane->FindName(L"AdjustBox")->GetNumberValue()));
    pPane->FindName(L"ThicknessText")->SetText(L"200");
    // 200 / cos 30 is 230.9401, shown to two places; applying it sends the full value.
    EXPECT_EQ(pPane->FindName(L"ThicknessResultBox")->GetNumberText(), L"230.94");
    // Opened by hand so that the check at the end can see the apply button close it.
    pPane->FindName(L"ThicknessFlyout")->SetValue(L"IsOpen", true);
    pPane->FindName(L"ApplyThicknessButton")->RaiseClick();
    EXPECT_NEAR(host.last().GetNamedNumber(L"$VAR_ROOF_ADJUST"), 200 / std::cos(M_PI / 6), 1e-9);
    EXPECT_EQ(pPane->FindName(L"ThicknessFlyout")->GetValue(L"IsOpen"), KvXamlValue(false));
}

TEST_F(SurfacePane, AutomaticInnerSurfacesAreShownNotEditedAndEscapeLeavesTheButtons)
{
    PaneHost host;
    auto* pPane = host.show<KapSurfacePropertiesPane>(L"KapSurfacePropertiesPane",
                                                      L"{\"$VAR_OBJ_TYPEID\":3,\"$COM_ROOF_SURF_INNER_AUTO\":true}");
    ASSERT_NE(pPane, nullptr);
    for (const wchar_t* pszName : {L"AngleBox", L"HeightBox", L"HeightCalculatorButton", L"AdjustBox", L"ThicknessCalculatorButton",
                                   L"ClipConnectionsBox", L"ClipWallsBox", L"ClipHigherBox"})
        EXPECT_FALSE(pPane->FindName(pszName)->GetIsEnabled()) << std::wstring(pszName).size();

    // A second host without the automatic flag is needed, because the disabled button of the first
    // cannot take the focus.
    PaneHost other;
    pPane = other.show<KapSurfacePropertiesPane>(L"KapSurfacePropertiesPane", L"{\"$VAR_OBJ_TYPEID\":3}");
    ASSERT_NE(pPane, nullptr);
    KvXamlEventArgs escape;
    escape.nKey = VK_ESCAPE;
    pPane->RaiseEvent(L"KeyUp", escape);
    EXPECT_FALSE(escape.bHandled) << "Escape elsewhere is left alone";
    // Escape counts only while a calculator button has the focus. It is then marked handled and
    // the focus goes back to the host's control.
    ASSERT_TRUE(pPane->FindName(L"HeightCalculatorButton")->Focus());
    pPane->RaiseEvent(L"KeyUp", escape);
    EXPECT_TRUE(escape.bHandled);
    EXPECT_TRUE(other.bControlHasFocus());
}

} // namespace
