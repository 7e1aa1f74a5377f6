// The truss pane shows what the selected members share, rounds what it
// shows, and hands every accepted edit back; for metal-web joists the end
// details follow the right-equals-left box.
#include "PaneTestSupport.h"

#include "platform/win32/ui/WinUser.h"
#include "xamlcontrols/panes/PropertiesPane.h"

#include <string>
#include <variant>
#include <vector>

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Loads a truss or joist property set as JSON into a pane, changes its named controls as a user
// would, and checks both what the controls show and what comes back. PaneHost holds the pane and
// collects its reports, so the tests compare report counts as well as report contents. Filling the
// pane must add no report, while an accepted edit sends the whole property object. Within a test
// the steps share one host and build on each other, so counts are running totals, except in the
// table of shown values, where a row gets a host of its own.
class TrussPane : public XamlTest
{
};

// Two joists with different ends, 1 and 2, and the box unticked, so that ticking it has something
// to copy. The mixed-selection test searches this text for the right-equals-left key followed by
// :0, so that spelling must stay exactly as it is, without a space.
const wchar_t* const kJoists =
    L"{\"$VAR_OBJ_TYPEID\":97,\"$VAR_OBJ_TYPE\":\"Joist\",\"$VAR_NUM_OBJECTS\":2,\"$SHOW_LM\":1,"
    L"\"$VAR_EST_LEFT\":1,\"$VAR_EST_RIGHT\":2,\"$VAR_EST_RIGHTEQUALSLEFT\":0,\"$VAR_HORN_DISTANCE\":12.9}";

TEST_F(TrussPane, ShownValuesAreRoundedAndTheJoistControlsFollowShowLm)
{
    struct Case
    {
        const wchar_t* pszProperties;
        const wchar_t* pszWidthText;
        bool bJoists;
        const wchar_t* pszTitle;
    };
    // Halves round away from zero: 44.5 gives 45 and -44.5 gives -45, which neither truncation nor
    // rounding to even would do. A $SHOW_LM of 65536 must leave joist mode off while 1 turns it
    // on, so a plain non-zero check fails the second row. The third row has no type name and still
    // gets a title, which therefore comes from joist mode. A missing width shows as empty, not as
    // 0.
    const Case aCases[] = {
        {L"{\"$VAR_OBJ_TYPEID\":4,\"$VAR_OBJ_TYPE\":\"Truss\",\"$VAR_WIDTH\":44.6}", L"45", false, L"Truss"},
        {L"{\"$VAR_OBJ_TYPEID\":4,\"$VAR_WIDTH\":44.5,\"$SHOW_LM\":65536}", L"45", false, L""},
        {L"{\"$VAR_OBJ_TYPEID\":4,\"$VAR_WIDTH\":-44.5,\"$SHOW_LM\":1}", L"-45", true, L"Lumaris"},
        {L"{\"$VAR_OBJ_TYPEID\":4}", L"", false, L""},
    };
    for (const Case& c : aCases) {
        PaneHost host;
        auto* pPane = host.show<KapTrussPropertiesPane>(L"KapTrussPropertiesPane", c.pszProperties);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->FindName(L"WidthBox")->GetText(), c.pszWidthText);
        EXPECT_EQ(pPane->bJoistMode(), c.bJoists);
        EXPECT_EQ(pPane->FindName(L"HornBox")->GetVisibility(), c.bJoists ? KvVisibility::Visible : KvVisibility::Collapsed);
        EXPECT_EQ(pPane->FindName(L"TitleText")->GetText(), c.pszTitle);
        EXPECT_EQ(host.nReports(), 0u) << "the fill reports nothing";
    }
}

TEST_F(TrussPane, EditsGoBackWholeAndDisagreeingValuesStayOut)
{
    PaneHost host;
    // The fractions tell truncation from rounding: type 4.7 must come back as 4, and reference 1.9
    // must select index 1, not 2. The 7 in the type array is not a string and is skipped, which
    // leaves two entries with Girder at index 1.
    auto* pPane = host.show<KapTrussPropertiesPane>(
        L"KapTrussPropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":4.7,\"$VAR_NUM_OBJECTS\":3,\"$VAR_LITTRA\":\"T1\",\"$VAR_ANT\":2,\"$VAR_REF\":1.9,"
        L"\"$VAR_TYPE_ARRAY\":[\"Common\",7,\"Girder\"],\"$VAR_TYPE\":\"Girder\",\"$VAR_OTHER\":\"kept\"}");
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"CountText")->GetText(), L"(3)");
    EXPECT_EQ(pPane->FindName(L"ReferenceBox")->GetSelectedIndex(), 1);
    EXPECT_EQ(pPane->FindName(L"TypeBox")->GetItems().size(), 2u);
    EXPECT_EQ(pPane->FindName(L"TypeBox")->GetSelectedIndex(), 1);

    pPane->FindName(L"PliesBox")->SetNumberValue(3);
    ASSERT_EQ(host.nReports(), 1u);
    JsonObject r = host.last();
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_ANT"), 3);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_OBJ_TYPEID"), 4);
    EXPECT_EQ(r.GetNamedString(L"$VAR_TYPE"), L"Girder");
    EXPECT_EQ(r.GetNamedString(L"$VAR_OTHER"), L"kept");
    // No width or spacing came in, so their boxes are empty, and an empty box must leave its key
    // out rather than send a 0 that would overwrite differing members.
    EXPECT_FALSE(r.HasKey(L"$VAR_WIDTH"));
    EXPECT_FALSE(r.HasKey(L"$VAR_CC"));
    EXPECT_FALSE(r.HasKey(L"$VAR_EST_RIGHTEQUALSLEFT")) << "no joist keys outside joist mode";
    EXPECT_TRUE(host.bControlHasFocus()) << "a changed number gives the focus back";

    // An emptied mark sends the mark that came.
    IKvXamlElement* pMark = pPane->FindName(L"MarkBox");
    pMark->SetText(L"");
    // Setting the text sends nothing by itself; losing the focus is what commits the mark.
    pMark->RaiseEvent(L"LostFocus");
    EXPECT_EQ(host.last().GetNamedString(L"$VAR_LITTRA"), L"T1");
}

TEST_F(TrussPane, EnterInTheMarkSendsItAndEscapeDropsThatOneReport)
{
    PaneHost host;
    auto* pPane = host.show<KapTrussPropertiesPane>(L"KapTrussPropertiesPane", L"{\"$VAR_OBJ_TYPEID\":4,\"$VAR_LITTRA\":\"T1\"}");
    ASSERT_NE(pPane, nullptr);
    IKvXamlElement* pMark = pPane->FindName(L"MarkBox");
    struct Case
    {
        UINT nKey;
        const wchar_t* pszTyped;
        size_t nReportsAfter;
    };
    // The counts are totals for the one host, not per key. Enter sends the first report, and
    // Escape and an ordinary letter must leave the total at 1.
    const Case aCases[] = {{VK_RETURN, L"T7", 1}, {VK_ESCAPE, L"T8", 1}, {'A', L"T9", 1}};
    for (const Case& c : aCases) {
        ASSERT_TRUE(pMark->Focus());
        pMark->SetText(c.pszTyped);
        KvXamlEventArgs args;
        args.nKey = c.nKey;
        pMark->RaiseEvent(L"KeyUp", args);
        EXPECT_EQ(host.nReports(), c.nReportsAfter) << "after key " << c.nKey;
    }
    // T8 and T9 were typed after this report but never sent, so the last one still holds the mark
    // that Enter committed.
    EXPECT_EQ(host.last().GetNamedString(L"$VAR_LITTRA"), L"T7");
    // The next edit carries whatever the mark box holds then.
    pPane->FindName(L"WidthBox")->SetNumberValue(45);
    // T9 shows that the mark is read from its box when the report is built. It also shows that the
    // earlier Escape does not swallow this later edit.
    EXPECT_EQ(host.last().GetNamedString(L"$VAR_LITTRA"), L"T9");
}

TEST_F(TrussPane, TheRightEndFollowsTheLeftWhileTheBoxIsTicked)
{
    PaneHost host;
    auto* pPane = host.show<KapTrussPropertiesPane>(L"KapTrussPropertiesPane", kJoists);
    ASSERT_NE(pPane, nullptr);
    IKvXamlElement* pLeft = pPane->FindName(L"LeftEndDetail");
    IKvXamlElement* pRight = pPane->FindName(L"RightEndDetail");
    IKvXamlElement* pBox = pPane->FindName(L"RightEqualsLeftBox");
    // The horn distance is cut, not rounded: 12.9 shows as 12, whereas a width of 44.6 shows as
    // 45.
    EXPECT_EQ(pPane->FindName(L"HornBox")->GetText(), L"12");
    EXPECT_EQ(pPane->FindName(L"TitleText")->GetText(), L"Lumaris");
    EXPECT_TRUE(pRight->GetIsEnabled());

    // Ticking copies the left end to the right one and sends once.
    pBox->SetIsChecked(true);
    EXPECT_EQ(pRight->GetSelectedIndex(), 1);
    EXPECT_FALSE(pRight->GetIsEnabled());
    // Ticking changes the right end's selection as well as the box. Either change could report,
    // yet the two must arrive together in one report, with the tick sent as the number 1.
    ASSERT_EQ(host.nReports(), 1u);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHT"), 1);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHTEQUALSLEFT"), 1);

    // A new left end goes to both, with one report.
    pLeft->SetSelectedIndex(2);
    // Both ends now hold 2. The last step depends on this, because ticking again then finds
    // nothing to copy.
    EXPECT_EQ(pRight->GetSelectedIndex(), 2);
    EXPECT_EQ(host.nReports(), 2u);

    // Unticking and ticking again while both agree sends nothing.
    pBox->SetIsChecked(false);
    pBox->SetIsChecked(true);
    EXPECT_EQ(host.nReports(), 2u);
}

TEST_F(TrussPane, AMixedSelectionKeepsTheThirdStateAndSendsItBack)
{
    PaneHost host;
    std::wstring strMixed = kJoists;
    // 28 is the length of the searched text: 26 characters for the quoted key, then the colon and
    // the 0. If the key were not found, replace would throw std::out_of_range.
    strMixed.replace(strMixed.find(L"\"$VAR_EST_RIGHTEQUALSLEFT\":0"), 28, L"\"$VAR_EST_RIGHTEQUALSLEFT\":2");
    auto* pPane = host.show<KapTrussPropertiesPane>(L"KapTrussPropertiesPane", strMixed);
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"RightEqualsLeftBox")->GetIsChecked(), std::nullopt);
    pPane->FindName(L"SpacingBox")->SetNumberValue(600);
    // The edit was to the spacing, so the untouched box must return the 2 it came with. Sending 0
    // or 1 would turn a disagreement into a setting for both joists.
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHTEQUALSLEFT"), 2);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_CC"), 600);
}

// A joist's four end types each have their entry by name, so a horn end is
// shown and can be chosen.
TEST_F(TrussPane, TheJoistEndsOfferEveryEndTypeByName)
{
    PaneHost host;
    auto* pPane = host.show<KapTrussPropertiesPane>(
        L"KapTrussPropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":97,\"$VAR_OBJ_TYPE\":\"Joist\",\"$VAR_NUM_OBJECTS\":1,\"$SHOW_LM\":1,"
        L"\"$VAR_EST_LEFT\":3,\"$VAR_EST_RIGHT\":0,\"$VAR_EST_RIGHTEQUALSLEFT\":0}");
    ASSERT_NE(pPane, nullptr);
    for (const wchar_t* pszBox : {L"LeftEndDetail", L"RightEndDetail"})
    {
        std::vector<std::wstring> aTexts;
        for (IKvXamlElement* p : pPane->FindName(pszBox)->GetItems())
            aTexts.push_back(std::get<std::wstring>(p->GetValue(L"Content")));
        // The order matters as much as the names, because the selected index is the number stored
        // for the end: Horn stands at index 3, and 3 is what is read and sent below.
        EXPECT_EQ(aTexts, (std::vector<std::wstring>{L"T/c sup", L"B/c sup", L"Trimmable", L"Horn"}));
    }
    EXPECT_EQ(pPane->FindName(L"LeftEndDetail")->GetSelectedIndex(), 3) << "the horn end";
    // The right end starts at 0, so choosing 3 is a real change and must produce a report.
    pPane->FindName(L"RightEndDetail")->SetSelectedIndex(3);
    ASSERT_GT(host.nReports(), 0u);
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_EST_RIGHT"), 3);
}

} // namespace
