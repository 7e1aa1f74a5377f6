// The floor opening pane shows the opening's values, keeps the end details
// in step when the right end follows the left, and reports every edit with
// the whole properties.
#include "PaneTestSupport.h"

#include "xamlcontrols/panes/PropertiesPane.h"

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Fills the floor opening pane from JSON through a PaneHost, sets its controls by name and reads
// the newest report. The fill has to stay silent, so the report counts show which later actions
// report, which wait and which are merged into one report. The end-detail lists count from 0 while
// their codes in the JSON run from 1 to 3, so index 1 goes back as code 2. kJoistTrimmers is the
// shared start for the tests in which the end details and the horn distance are in use.
class OpeningPane : public XamlTest
{
};

// The two ends differ, so that ticking the equal box has something to copy. Right code 7 lies
// outside the list, and 40000 lies beyond a signed 16-bit number: it shows as 40000 - 65536 =
// -25536. A later test searches this text for the left end's key and value, so their spelling must
// stay as it is.
const wchar_t* const kJoistTrimmers =
    L"{\"$VAR_OBJ_TYPEID\":40,\"$VAR_OBJ_TYPE\":\"Opening\",\"$VAR_NUM_OBJECTS\":1,\"$VAR_LM_AS_TRIMMER\":true,"
    L"\"$VAR_LEVEL_TRIMMER\":1,\"$VAR_EST_LEFT\":2,\"$VAR_EST_RIGHT\":7,\"$VAR_EST_RIGHTEQUALSLEFT\":0,"
    L"\"$VAR_HORN_DISTANCE\":40000,\"$SHOW_LM\":1}";

TEST_F(OpeningPane, TheFillShowsTheValuesTheSelectionShares)
{
    struct Case
    {
        const wchar_t* pszProperties;
        const wchar_t* pszLength;
        bool bTopChecked, bTopEnabled, bHornEnabled;
        int nLeft, nRight;
        const wchar_t* pszHorn;
        const wchar_t* pszTitle;
    };
    // 1199.5 is rounded to 1200 for display, and trimmer level 0.6 selects the top chord as 1
    // does. Without joist trimmers the left code 2 and the distance 10 are not shown. With them
    // the chord falls to the bottom although the level is 1. A type name given as a number leaves
    // the title empty.
    const Case aCases[] = {
        {L"{\"$VAR_OPEN_HEIGHT\":1199.5,\"$VAR_LEVEL_TRIMMER\":1,\"$VAR_OBJ_TYPE\":3}", L"1200", true, true, false, -1, -1, L"", L""},
        {L"{\"$VAR_LM_AS_TRIMMER\":false,\"$VAR_LEVEL_TRIMMER\":0.6,\"$VAR_EST_LEFT\":2,\"$VAR_HORN_DISTANCE\":10}", L"", true, true, false,
         -1, -1, L"", L""},
        {kJoistTrimmers, L"", false, false, true, 1, 0, L"-25536", L"Opening"},
    };
    for (const Case& c : aCases) {
        PaneHost host;
        auto* pPane = host.show<KapOPropertiesPane>(L"KapOPropertiesPane", c.pszProperties);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->FindName(L"MainOpeningDimension")->GetText(), c.pszLength) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"TopChordButton")->GetIsChecked(), c.bTopChecked) << c.pszProperties;
        // The two chord buttons must be exact opposites. A button in the undetermined state would
        // fail here, as it equals neither true nor false.
        EXPECT_EQ(pPane->FindName(L"BottomChordButton")->GetIsChecked(), !c.bTopChecked) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"TopChordButton")->GetIsEnabled(), c.bTopEnabled) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"HornDistance")->GetIsEnabled(), c.bHornEnabled) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"TrimmerButton")->GetIsEnabled(), c.bHornEnabled) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"LMLeftEndDetail")->GetSelectedIndex(), c.nLeft) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"LMRightEndDetail")->GetSelectedIndex(), c.nRight) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"HornDistance")->GetText(), c.pszHorn) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"TitleText")->GetText(), c.pszTitle) << c.pszProperties;
        EXPECT_EQ(host.nReports(), 0u) << "the fill reports nothing";
    }
}

TEST_F(OpeningPane, OptionsAndSizesGoBackWithEveryKeyTheyCarry)
{
    PaneHost host;
    // No loading, automatic or level key is given, and an end detail is present without joist
    // trimmers. The first report then shows which keys the pane adds and which it passes through.
    auto* pPane = host.show<KapOPropertiesPane>(
        L"KapOPropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":40.8,\"$VAR_NUM_OBJECTS\":2,\"$VAR_OPEN_HEIGHT\":1200,\"$VAR_OPEN_WIDTH\":600,"
        L"\"$VAR_USE_FOR_DECKING\":true,\"$VAR_EST_LEFT\":3,\"$SHOW_LM\":0}");
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"CountText")->GetText(), L"(2)");
    EXPECT_EQ(pPane->FindName(L"DeckingBox")->GetIsChecked(), true);

    pPane->FindName(L"LoadingBox")->SetIsChecked(true);
    ASSERT_EQ(host.nReports(), 1u);
    JsonObject r = host.last();
    // The fraction of the type id is cut, not rounded: 40.8 goes back as 40.
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_OBJ_TYPEID"), 40);
    EXPECT_TRUE(r.GetNamedBoolean(L"$VAR_LOADING"));
    EXPECT_FALSE(r.GetNamedBoolean(L"$VAR_AUTOMATIC")) << "a key the selection disagreed on goes back as the box shows";
    EXPECT_FALSE(r.GetNamedBoolean(L"$VAR_LM_AS_TRIMMER"));
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_LEVEL_TRIMMER"), 0);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_EST_LEFT"), 3) << "end details are left alone without joist trimmers";
    // A key the host did not send is not invented while the end details are out of use.
    EXPECT_FALSE(r.HasKey(L"$VAR_EST_RIGHTEQUALSLEFT"));
    EXPECT_EQ(r.GetNamedNumber(L"$SHOW_LM"), 0);

    vSetNumberBoxText(pPane->FindName(L"MainOpeningDimension"), L"1200.4");
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_OPEN_HEIGHT"), 1200.4) << "what is typed goes back unrounded";
    EXPECT_TRUE(host.bControlHasFocus());
    // An emptied box is no 0: the report keeps the width of 600 the host gave.
    vSetNumberBoxText(pPane->FindName(L"OtherOpeningDimension"), L"");
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_OPEN_WIDTH"), 600);

    pPane->FindName(L"TopChordButton")->SetIsChecked(true);
    // The three reports are the loading box, the typed length and the emptied width. Emptying a
    // box therefore reports although no value changes, while the chord button adds nothing.
    EXPECT_EQ(host.nReports(), 3u) << "the trimmed joist type waits for the next report";
    // This edit serves as the carrier: its report picks up the chord chosen before, now level 1.
    pPane->FindName(L"TwoPlyJoistsBox")->SetIsChecked(true);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_LEVEL_TRIMMER"), 1);
}

TEST_F(OpeningPane, TheRightEndFollowsTheLeftWhileItIsTicked)
{
    PaneHost host;
    auto* pPane = host.show<KapOPropertiesPane>(L"KapOPropertiesPane", kJoistTrimmers);
    ASSERT_NE(pPane, nullptr);
    IKvXamlElement* pLeft = pPane->FindName(L"LMLeftEndDetail");
    IKvXamlElement* pRight = pPane->FindName(L"LMRightEndDetail");
    IKvXamlElement* pSame = pPane->FindName(L"RightEqualsLeftBox");

    // Ticking copies the left end and reports once; unticking reports nothing.
    pSame->SetIsChecked(true);
    ASSERT_EQ(host.nReports(), 1u);
    EXPECT_EQ(pRight->GetSelectedIndex(), 1);
    EXPECT_FALSE(pRight->GetIsEnabled());
    JsonObject r = host.last();
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_EST_RIGHT"), 2);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_EST_RIGHTEQUALSLEFT"), 1);
    // The host sent level 1, but joist trimmers put the fill on the bottom chord, so 0 goes back.
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_LEVEL_TRIMMER"), 0);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_HORN_DISTANCE"), -25536);
    pSame->SetIsChecked(false);
    EXPECT_EQ(host.nReports(), 1u);
    EXPECT_TRUE(pRight->GetIsEnabled());
    pSame->SetIsChecked(true);
    // Unticking left the right end at index 1, equal to the left. The second tick finds nothing to
    // copy and stays silent.
    EXPECT_EQ(host.nReports(), 1u) << "the ends agree already";

    pLeft->SetSelectedIndex(2);
    ASSERT_EQ(host.nReports(), 2u) << "one report for the left end and the copied right end";
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_LEFT"), 3);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHT"), 3);

    // A mixed box leaves the right end free.
    pSame->SetIsChecked(std::nullopt);
    pLeft->SetSelectedIndex(0);
    EXPECT_EQ(pRight->GetSelectedIndex(), 2);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHTEQUALSLEFT"), 2);
}

// End-detail codes outside 1 to 3 show the first entry; an end with no entry
// chosen goes back as code 1.
TEST_F(OpeningPane, EndDetailCodesOutsideTheListShowAndGoBackAsTheFirst)
{
    // A code outside the list falls back to the first entry, not to the nearest one: 7 gives index
    // 0, not 2. A fraction is cut, so 2.9 is read as code 2 and shows index 1.
    const struct
    {
        const wchar_t* pszLeft;
        int nIndex;
    } aCases[] = {{L"0", 0}, {L"7", 0}, {L"-2", 0}, {L"2.9", 1}, {L"3", 2}};
    for (const auto& c : aCases) {
        std::wstring strProperties = kJoistTrimmers;
        const size_t n = strProperties.find(L"\"$VAR_EST_LEFT\":2");
        ASSERT_NE(n, std::wstring::npos);
        // 17 is the length of the searched text: 15 for the quoted key, one for the colon and one
        // for the digit. It has to change with that text, or the replacement damages the JSON.
        strProperties.replace(n, 17, std::wstring(L"\"$VAR_EST_LEFT\":") + c.pszLeft);
        PaneHost host;
        auto* pPane = host.show<KapOPropertiesPane>(L"KapOPropertiesPane", strProperties.c_str());
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->FindName(L"LMLeftEndDetail")->GetSelectedIndex(), c.nIndex) << c.pszLeft;
    }
    PaneHost host;
    auto* pPane = host.show<KapOPropertiesPane>(L"KapOPropertiesPane", kJoistTrimmers);
    ASSERT_NE(pPane, nullptr);
    // Index -1 clears the choice. The loading box then forces a report, and the count is checked
    // as at least one, so the test does not depend on whether clearing reports by itself.
    pPane->FindName(L"LMLeftEndDetail")->SetSelectedIndex(-1);
    pPane->FindName(L"LoadingBox")->SetIsChecked(true);
    ASSERT_GE(host.nReports(), 1u);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_LEFT"), 1);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHT"), 1) << "7 was shown as the first entry";
}

// A joist-range trimmer's ends are offered by the names of their codes 1 to 3.
TEST_F(OpeningPane, TheTrimmerEndsAreOfferedByName)
{
    PaneHost host;
    auto* pPane = host.show<KapOPropertiesPane>(L"KapOPropertiesPane", kJoistTrimmers);
    ASSERT_NE(pPane, nullptr);
    for (const wchar_t* pszBox : {L"LMLeftEndDetail", L"LMRightEndDetail"})
    {
        std::vector<std::wstring> aTexts;
        for (IKvXamlElement* p : pPane->FindName(pszBox)->GetItems())
            aTexts.push_back(std::get<std::wstring>(p->GetValue(L"Content")));
        // The order is part of the check, because position plus one is the code: Trimmable at
        // index 1 stands for code 2.
        EXPECT_EQ(aTexts, (std::vector<std::wstring>{L"B/c sup", L"Trimmable", L"Horn"}));
    }
}

} // namespace
