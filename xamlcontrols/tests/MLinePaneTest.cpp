// The dimension line pane enables the types and directions the selected
// lines allow and hands every choice back with the whole properties.
#include "PaneTestSupport.h"

#include "xamlcontrols/panes/PropertiesPane.h"

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Feeds the dimension line pane a JSON property string through a PaneHost, then compares the state
// of its buttons and boxes, or the JSON it reports, with literal expectations. The first test
// covers the fill alone, one pane for each table row. The second keeps a single pane and changes
// its controls one after another, so later expectations build on earlier choices. strStates packs
// a row of buttons into one string, so a single assertion compares the whole row and prints it on
// failure.
class MLinePane : public XamlTest
{
};

// Position matters here and in the next table: character i of an expected string belongs to entry
// i, so a changed order has to be carried into all the expected strings.
const wchar_t* const kTypeButtons[] = {L"ChainButton", L"ProgressiveButton", L"ChainProgressiveButton", L"AngularButton", L"ZLevelButton"};
const wchar_t* const kDirectionButtons[] = {L"ParallelButton", L"VerticalButton", L"HorizontalButton"};

// Gives one character per button: 1 or 0 for enabled, x or a dot for checked. All n names must
// exist in the pane, because the found element is used directly.
std::wstring strStates(IKvXamlElement* pPane, const wchar_t* const* apszNames, size_t n, bool bEnabled)
{
    std::wstring s;
    for (size_t i = 0; i < n; ++i) {
        IKvXamlElement* p = pPane->FindName(apszNames[i]);
        // The checked state has three values. Comparing with true makes an undetermined button a
        // dot, the same as an unchecked one.
        s += bEnabled ? (p->GetIsEnabled() ? L'1' : L'0') : (p->GetIsChecked() == true ? L'x' : L'.');
    }
    return s;
}

TEST_F(MLinePane, TheFillEnablesWhatThePointsAllow)
{
    struct Case
    {
        const wchar_t* pszProperties;
        const wchar_t* pszTypesEnabled;      // chain, progressive, both, angular, Z-level
        const wchar_t* pszTypesChecked;
        const wchar_t* pszDirectionsEnabled; // parallel, vertical, horizontal
        const wchar_t* pszDirectionsChecked;
    };
    // Type 3.8 checks the progressive button, so the fraction is cut: rounding would give 4, which
    // checks nothing in the fifth row. With the Z axis or type 5 the directions are closed
    // although the vertical flag is true, yet direction 0 stays checked in the third row.
    const Case aCases[] = {
        {L"{\"$VAR_ML_TYPE\":1,\"$VAR_ML_DIRECTION\":2,\"$VAR_ML_VERTICALDIRENABLED\":true,\"$VAR_ML_HORIZONTALDIRENABLED\":true}",
         L"11100", L"x....", L"111", L"..x"},
        {L"{\"$VAR_ML_TYPE\":3.8,\"$VAR_ML_ANGULARENABLED\":true,\"$VAR_ML_HORIZONTALDIRENABLED\":true}", L"11110", L".x...", L"101",
         L"..."},
        {L"{\"$VAR_ML_ZAXISENABLED\":true,\"$VAR_ML_TYPE\":6,\"$VAR_ML_DIRECTION\":0,\"$VAR_ML_VERTICALDIRENABLED\":true}", L"00001",
         L"....x", L"000", L"x.."},
        {L"{\"$VAR_ML_ANGULARENABLED\":true,\"$VAR_ML_TYPE\":5,\"$VAR_ML_VERTICALDIRENABLED\":true}", L"11110", L"...x.", L"000", L"..."},
        {L"{\"$VAR_ML_TYPE\":4,\"$VAR_ML_DIRECTION\":7}", L"11100", L".....", L"100", L"..."},
        {L"{\"$VAR_ML_ZAXISENABLED\":false,\"$VAR_ML_DIRECTION\":1}", L"11100", L".....", L"111", L".x."},
    };
    for (const Case& c : aCases) {
        // A new host for each row starts the report count at zero and leaves no button state from
        // the row before.
        PaneHost host;
        auto* pPane = host.show<KapMLinePropertiesPane>(L"KapMLinePropertiesPane", c.pszProperties);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(strStates(pPane, kTypeButtons, 5, true), c.pszTypesEnabled) << c.pszProperties;
        EXPECT_EQ(strStates(pPane, kTypeButtons, 5, false), c.pszTypesChecked) << c.pszProperties;
        EXPECT_EQ(strStates(pPane, kDirectionButtons, 3, true), c.pszDirectionsEnabled) << c.pszProperties;
        EXPECT_EQ(strStates(pPane, kDirectionButtons, 3, false), c.pszDirectionsChecked) << c.pszProperties;
        EXPECT_EQ(host.nReports(), 0u) << "the fill reports nothing";
    }
}

TEST_F(MLinePane, EveryChoiceGoesBackWithTheWholeProperties)
{
    PaneHost host;
    auto* pPane = host.show<KapMLinePropertiesPane>(
        L"KapMLinePropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":5,\"$VAR_OBJ_TYPE\":\"Dimension line\",\"$VAR_NUM_OBJECTS\":3.9,\"$VAR_ML_TYPE\":2,"
        L"\"$VAR_ML_DIRECTION\":0,\"$VAR_ML_TEXTHEIGHT\":2.5,\"$VAR_ML_STRUTLENGTH\":250,\"$VAR_ML_VERTICALDIRENABLED\":true,"
        L"\"$VAR_AUTOPARALLEL\":true}");
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"TitleText")->GetText(), L"Dimension line");
    EXPECT_EQ(pPane->FindName(L"CountText")->GetText(), L"(3)");
    EXPECT_EQ(pPane->FindName(L"TextHeightBox")->GetText(), L"2.5");
    EXPECT_EQ(pPane->FindName(L"StrutLengthBox")->GetText(), L"250");

    // A direction alone: the host's type goes back as it came.
    pPane->FindName(L"VerticalButton")->SetIsChecked(true);
    ASSERT_EQ(host.nReports(), 1u);
    JsonObject r = host.last();
    // The chosen direction travels under a key of its own. $VAR_ML_DIRECTION still holds the 0 the
    // pane was filled with, so reading that key would miss the choice.
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_DIRECTION"), 1);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ML_DIRECTION"), 0);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ML_TYPE"), 2);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ML_TEXTHEIGHT"), 2.5);
    EXPECT_TRUE(r.GetNamedBoolean(L"$VAR_AUTOPARALLEL"));
    EXPECT_EQ(pPane->FindName(L"ParallelButton")->GetIsChecked(), false) << "the buttons of a set exclude each other";

    // Choosing the angle reports it and closes the directions.
    pPane->FindName(L"AngularButton")->SetIsChecked(true);
    // r is a parsed copy of one report, so it has to be fetched again after a further change.
    r = host.last();
    // The type codes do not follow the button order: the fourth button is type 5, and the second
    // is type 3 in the table above.
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ML_TYPE"), 5);
    EXPECT_EQ(strStates(pPane, kDirectionButtons, 3, true), L"000");

    // An emptied box leaves the host's value; a typed one goes back.
    vSetNumberBoxText(pPane->FindName(L"TextHeightBox"), L"");
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_ML_TEXTHEIGHT"), 2.5);
    EXPECT_TRUE(host.bControlHasFocus()) << "a changed number gives the focus back";
    vSetNumberBoxText(pPane->FindName(L"StrutLengthBox"), L"120.5");
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_ML_STRUTLENGTH"), 120.5);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_OBJ_TYPEID"), 5);
}

} // namespace
