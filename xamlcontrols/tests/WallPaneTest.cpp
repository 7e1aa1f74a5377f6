// The wall pane shows what the selected walls share and hands every edit
// back through its frame with the whole properties object.
#include "XamlTestSupport.h"

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/panes/PropertiesPane.h"

#include <cmath>

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Runs the wall pane inside a real properties frame, from navigation with a JSON string to the
// reports raised by its edits. The handler is attached before navigating, so a report sent during
// the fill would be caught. Navigation creates the pane, and entering the tree then runs the
// queued loading events, after which the controls can be checked. Later edits build on the state
// left by earlier ones.
class WallPane : public XamlTest
{
};

TEST_F(WallPane, ShowsSharedValuesAndReportsEdits)
{
    Instance frame(L"KapPropertiesPaneFrame");
    auto* pFrame = dynamic_cast<CKvFrame*>(frame.p);
    std::vector<std::wstring> reports;
    frame.as<IKapPropertiesPaneFrame>()->AddPropertiesChanged([&](IKvXamlElement*, const std::wstring& s) { reports.push_back(s); });
    // Holds the awkward inputs on purpose: a count of 3.9 that shows as 3, a number among the type
    // names that is skipped, a disabled plate difference, and a key the pane does not know. The
    // lower level, the supporting flag and the member type are missing.
    const std::wstring strProps =
        L"{\"$VAR_OBJ_TYPEID\":2,\"$VAR_OBJ_TYPE\":\"Wall\",\"$VAR_NUM_OBJECTS\":3.9,"
        L"\"$VAR_WALL_TYPE_ARRAY\":[\"Brick\",5,\"Timber\"],\"$VAR_WALLTYPE\":\"Brick\",\"$VAR_ZUPPER\":2500.5,"
        L"\"$VAR_PLATE_DIFF\":45,\"$VAR_PLATE_DIFF_ENABLED\":false,\"$VAR_HEIGHT_FROM_PLANE\":true,\"$VAR_UNKNOWN\":7}";
    ASSERT_TRUE(pFrame->Navigate(L"QelBrelXamlControls.KapWallPropertiesPane", KvNavigationParameter(strProps)));
    // Navigating without properties is refused, and the pane from the first call must remain the
    // frame's content, as the count of 3 below confirms.
    EXPECT_FALSE(pFrame->Navigate(L"QelBrelXamlControls.KapWallPropertiesPane", KvNavigationParameter()));
    vEnterTree(frame.p);
    auto* pPane = dynamic_cast<KapWallPropertiesPane*>(pFrame->GetContent());
    ASSERT_NE(pPane, nullptr);
    ASSERT_TRUE(pPane->bLoaded());
    EXPECT_TRUE(reports.empty());  // the fill reports nothing
    EXPECT_EQ(pPane->FindName(L"CountText")->GetText(), L"(3)");
    EXPECT_EQ(pPane->FindName(L"TitleText")->GetText(), L"Wall");
    EXPECT_EQ(pPane->FindName(L"WallTypeBox")->GetItems().size(), 2u);
    EXPECT_EQ(pPane->FindName(L"MemberTypeBox")->GetSelectedIndex(), 0);  // follows the wall type
    // An empty number box reads as NaN, which no equality check would match.
    EXPECT_TRUE(std::isnan(pPane->FindName(L"ZLowerBox")->GetNumberValue()));
    EXPECT_FALSE(pPane->FindName(L"PlateDiffBox")->GetIsEnabled());
    IKvXamlElement* pSupporting = pPane->FindName(L"SupportingBox");
    EXPECT_EQ(pSupporting->GetIsChecked(), std::nullopt);

    pPane->FindName(L"ZUpperBox")->SetNumberValue(2600);
    ASSERT_EQ(reports.size(), 1u);
    JsonObject r = JsonObject::Parse(reports.back());
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ZUPPER"), 2600);
    // The plate difference box is disabled, yet its value still goes back; disabling a control
    // does not remove its key.
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_PLATE_DIFF"), 45);
    EXPECT_FALSE(r.HasKey(L"$VAR_ZLOWER"));
    EXPECT_FALSE(r.HasKey(L"$VAR_SUPPORTING"));
    EXPECT_TRUE(r.HasKey(L"$VAR_UNKNOWN"));
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_OBJ_TYPEID"), 2);
    // No member type came in, so this value was taken from the wall type during the fill.
    EXPECT_EQ(r.GetNamedString(L"$VAR_MEMBERTYPE"), L"Brick");

    pSupporting->SetIsChecked(true);
    // Choosing a value ends the undecided state for good: the box no longer offers it.
    EXPECT_EQ(pSupporting->GetValue(L"IsThreeState"), KvXamlValue(false));
    EXPECT_TRUE(JsonObject::Parse(reports.back()).GetNamedValue(L"$VAR_SUPPORTING").GetBoolean());

    // The member type follows the wall type without a report of its own:
    // one choice, one report.
    const size_t nBefore = reports.size();
    // Index 1 is Timber because the 5 between the two names was dropped.
    pPane->FindName(L"WallTypeBox")->SetSelectedIndex(1);
    EXPECT_EQ(reports.size(), nBefore + 1);
    r = JsonObject::Parse(reports.back());
    EXPECT_EQ(r.GetNamedString(L"$VAR_WALLTYPE"), L"Timber");
    EXPECT_EQ(r.GetNamedString(L"$VAR_MEMBERTYPE"), L"Timber");
}

} // namespace
