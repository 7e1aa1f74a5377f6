// The line pane lists the project's line types with a drawing of each,
// maps the thickness codes to its entries, and sends the colour only once
// the user applied one.
#include "PaneTestSupport.h"

#include "xamlcontrols/ButtonColours.h"
#include "xamlcontrols/panes/PropertiesPane.h"

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// The pane draws its previews in the application's colours, so the
// component's application runs.
class LinePane : public XamlTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before App is activated and torn down after App is released,
        // so the application lives entirely inside it.
        XamlTest::SetUp();
        m_pApp = std::make_unique<Instance>(L"App");
    }
    void TearDown() override
    {
        m_pApp.reset();
        XamlTest::TearDown();
    }
    // Held by pointer because an Instance activates its class on construction, which has to wait
    // until SetUp.
    std::unique_ptr<Instance> m_pApp;
};

// The dash lengths of a preview, in drawing order.
std::vector<double> dashes(const IKvXamlElement* pItem)
{
    std::vector<double> v;
    // An entry also holds the text with its number, so other kinds of element are passed over.
    // std::get throws if an end point is missing or isn't a double, which ends the test with an
    // error.
    for (const IKvXamlElement* p : pItem->GetChildren())
        if (p->IsKindOf(KvXamlKind::Line))
            v.push_back(std::get<double>(p->GetValue(L"X2")) - std::get<double>(p->GetValue(L"X1")));
    return v;
}

TEST_F(LinePane, EachLineTypeIsDrawnToTheScaleOfTheLongestPattern)
{
    PaneHost host;
    auto* pPane = host.show<KapLinePropertiesPane>(
        L"KapLinePropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":7,\"$VAR_LINE_LINETYPE\":1,"
        L"\"$VAR_LINE_LINETYPE_ARRAY\":[[1,0,0,0,0],[2,1,500,500],[3,1,1,999,0],\"x\",[4,2,400,100,200]]}");
    ASSERT_NE(pPane, nullptr);
    const auto& items = pPane->FindName(L"LineTypeBox")->GetItems();
    // Of the five entries, the one with four numbers and the string are dropped. Types 1, 3 and 4
    // remain, so the selected index 1 means type 3, although in the list as sent it was the type
    // with too few numbers.
    ASSERT_EQ(items.size(), 3u) << "malformed entries leave the list";
    EXPECT_EQ(pPane->FindName(L"LineTypeBox")->GetSelectedIndex(), 1) << "the index counts in the cleaned list";
    EXPECT_EQ(items[1]->GetChildren()[0]->GetText(), L"3");
    // A type without a pattern is drawn as a single line over the full 200 units.
    EXPECT_EQ(dashes(items[0]), std::vector<double>({200}));
    // Longest pattern 1000: 25 units; a dash of 1 is drawn 2 units long.
    const std::vector<double> thin = dashes(items[1]);
    ASSERT_FALSE(thin.empty());
    // To scale, the dash would be 1 * 25 / 1000 = 0.025 units and could not be seen, hence the
    // least length of 2.
    EXPECT_EQ(thin[0], 2);
    // 400, 100, 200, 100 become 10, 2, 5, 2: eleven passes of 19 reach 200.
    const std::vector<double> dashDot = dashes(items[2]);
    ASSERT_GE(dashDot.size(), 2u);
    // The three numbers 400, 100, 200 mean dash, gap, dash, and the gap is repeated to close the
    // pattern. The scale is set by type 3 with 1 + 999 = 1000, not by this one with its 800, so
    // the gap of 2.5 is cut to 2.
    EXPECT_EQ(dashDot[0], 10);
    EXPECT_EQ(dashDot[1], 5);
    // Ten passes end at 190, short of 200, so an eleventh is drawn in full: 11 passes with two
    // dashes each.
    EXPECT_EQ(dashDot.size(), 22u);

    // The cleaned list goes back with the next report.
    pPane->FindName(L"ThicknessBox")->SetSelectedIndex(4);
    JsonObject r = host.last();
    EXPECT_EQ(r.GetNamedArray(L"$VAR_LINE_LINETYPE_ARRAY", JsonArray()).Size(), 3u);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_LINE_THICKNESS"), 5);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_LINE_LINETYPE"), 1);
}

TEST_F(LinePane, TheFillSelectsWhatTheCodesName)
{
    struct Case
    {
        const wchar_t* pszProperties;
        int nThickness;
        int nArrow;
        bool bArrowShown;
        std::optional<bool> useColour;
    };
    // Code 3 is entry 0, while 2.9 is cut to 2 and gives entry 3; rounding would have given entry
    // 0. Code 6 has no entry and selects nothing. Only the low byte of the arrow counts: 257 is
    // 256 + 1 and gives entry 1, whereas 4 lies past the entries. Object type 14 hides the arrow
    // box, and a missing own-colour flag leaves that box in its mixed state.
    const Case aCases[] = {
        {L"{\"$VAR_OBJ_TYPEID\":7,\"$VAR_LINE_THICKNESS\":3,\"$VAR_ARROW\":257,\"$VAR_PC_USE_COLOR\":true}", 0, 1, true, true},
        {L"{\"$VAR_OBJ_TYPEID\":7,\"$VAR_LINE_THICKNESS\":2.9,\"$VAR_ARROW\":4,\"$VAR_PC_USE_COLOR\":false}", 3, -1, true, false},
        {L"{\"$VAR_OBJ_TYPEID\":14,\"$VAR_LINE_THICKNESS\":6}", -1, -1, false, std::nullopt},
    };
    for (const Case& c : aCases) {
        PaneHost host;
        auto* pPane = host.show<KapLinePropertiesPane>(L"KapLinePropertiesPane", c.pszProperties);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->FindName(L"ThicknessBox")->GetSelectedIndex(), c.nThickness) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"ArrowBox")->GetSelectedIndex(), c.nArrow) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"ArrowBox")->GetVisibility() == KvVisibility::Visible, c.bArrowShown) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"UseColourBox")->GetIsChecked(), c.useColour) << c.pszProperties;
        // Filling sets the same boxes that report a user's change, so those reports must be held
        // back while it runs; otherwise just showing an object would send its values to the host.
        EXPECT_EQ(host.nReports(), 0u) << "the fill reports nothing";
    }
}

// A colour is three numbers and a line type an index into the list: other
// shapes and indexes past the list show nothing of theirs.
TEST_F(LinePane, AColourOfOtherThanThreeNumbersAndALineTypePastTheListShowNothing)
{
    const std::wstring strTypes = L"\"$VAR_LINE_LINETYPE_ARRAY\":[[1,0,0,0,0],[2,1,500,500,0],[3,1,100,100,0]]";
    // The picker's colour when no colour was sent. It is read from a pane of its own, so the test
    // doesn't depend on what that default is.
    KvColor crDefault {};
    {
        PaneHost host;
        auto* pPane = host.show<KapLinePropertiesPane>(L"KapLinePropertiesPane", L"{\"$VAR_OBJ_TYPEID\":7}");
        ASSERT_NE(pPane, nullptr);
        auto* pPicker = dynamic_cast<IQelColourPicker*>(pPane->FindName(L"ColourPicker"));
        ASSERT_NE(pPicker, nullptr);
        crDefault = pPicker->GetColourPickerCtrl()->GetColor();
    }
    struct Case
    {
        const wchar_t* pszColour;
        const wchar_t* pszLineType;
        int nLineType;
        bool bColour;
    };
    // The list has three types, so 3 is the first index past it and 2 the last valid one. The
    // middle row pairs a bad colour with a good line type to show that one bad value doesn't stop
    // the other from being shown.
    const Case aCases[] = {
        {L"[10,20]", L"3", -1, false},
        {L"[10,20,30,40]", L"2", 2, false},
        {L"[10,20,30]", L"0", 0, true},
    };
    for (const Case& c : aCases) {
        const std::wstring strProperties = L"{\"$VAR_OBJ_TYPEID\":7,\"$VAR_PC_COLOR\":" + std::wstring(c.pszColour) +
                                           L",\"$VAR_LINE_LINETYPE\":" + c.pszLineType + L"," + strTypes + L"}";
        PaneHost host;
        auto* pPane = host.show<KapLinePropertiesPane>(L"KapLinePropertiesPane", strProperties.c_str());
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->FindName(L"LineTypeBox")->GetSelectedIndex(), c.nLineType) << c.pszLineType;
        auto* pPicker = dynamic_cast<IQelColourPicker*>(pPane->FindName(L"ColourPicker"));
        ASSERT_NE(pPicker, nullptr);
        const KvColor cr = pPicker->GetColourPickerCtrl()->GetColor();
        if (c.bColour)
            EXPECT_EQ(cr, (KvColor {255, 10, 20, 30})) << c.pszColour;
        else
            EXPECT_EQ(cr, crDefault) << c.pszColour;
    }
}

TEST_F(LinePane, TheColourGoesBackOnlyOnceApplied)
{
    PaneHost host;
    auto* pPane = host.show<KapLinePropertiesPane>(
        L"KapLinePropertiesPane", L"{\"$VAR_OBJ_TYPEID\":7,\"$VAR_PC_COLOR\":[10,20,300],\"$VAR_NUM_OBJECTS\":4}");
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"CountText")->GetText(), L"(4)");
    auto* pPicker = dynamic_cast<IQelColourPicker*>(pPane->FindName(L"ColourPicker"));
    ASSERT_NE(pPicker, nullptr);
    // Each number is cut to its low byte for display: 300 - 256 = 44. The button shows the same
    // cut colour as the picker.
    EXPECT_EQ(pPicker->GetColourPickerCtrl()->GetColor(), (KvColor {255, 10, 20, 44}));
    const auto& pBrush = pPane->FindName(L"ColourButton")->GetBackground();
    ASSERT_TRUE(pBrush);
    EXPECT_EQ(pBrush->crColor, RGB(10, 20, 44));

    // A mixed own-colour box stays out until clicked, then stays two-state.
    IKvXamlElement* pUse = pPane->FindName(L"UseColourBox");
    // Any change makes the pane report, which gives a message to inspect while the own-colour box
    // is still mixed. The arrow's code equals its index, unlike the thickness.
    pPane->FindName(L"ArrowBox")->SetSelectedIndex(3);
    JsonObject r = host.last();
    EXPECT_FALSE(r.HasKey(L"$VAR_PC_USE_COLOR"));
    // The pane sends back the numbers it received and not the 44 on display, so viewing an object
    // and changing something else can't alter its colour.
    EXPECT_EQ(r.GetNamedArray(L"$VAR_PC_COLOR", JsonArray()).GetNumberAt(2), 300) << "the colour goes back as it came";
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ARROW"), 3);
    pUse->SetIsChecked(true);
    EXPECT_TRUE(host.last().GetNamedBoolean(L"$VAR_PC_USE_COLOR"));
    // Once clicked, the box holds a definite value that is reported from then on, and the mixed
    // state can no longer be reached by clicking.
    EXPECT_EQ(pUse->GetValue(L"IsThreeState"), KvXamlValue(false));

    pPicker->GetColourPickerCtrl()->SetColor(KvColor {255, 200, 100, 0});
    // Opened by hand, so that the last check can tell that applying closed it.
    pPane->FindName(L"ColourFlyout")->SetValue(L"IsOpen", true);
    pPane->FindName(L"ApplyColourButton")->RaiseClick();
    r = host.last();
    const JsonArray rgb = r.GetNamedArray(L"$VAR_PC_COLOR", JsonArray());
    // Only red, green and blue are sent; the picker's alpha of 255 is left out, in keeping with
    // the three numbers the pane accepts.
    ASSERT_EQ(rgb.Size(), 3u);
    EXPECT_EQ(rgb.GetNumberAt(0), 200);
    EXPECT_EQ(rgb.GetNumberAt(1), 100);
    EXPECT_EQ(rgb.GetNumberAt(2), 0);
    EXPECT_EQ(pPane->FindName(L"ColourFlyout")->GetValue(L"IsOpen"), KvXamlValue(false));
}

} // namespace
