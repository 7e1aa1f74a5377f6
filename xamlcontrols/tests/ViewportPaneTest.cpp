// The viewport pane shows the lock and the scale both as the viewport's
// value and as a ratio to the print scale, rounded to hundredths; a ratio
// edit becomes a scale edit.
#include "PaneTestSupport.h"

#include "platform/win32/ui/WinUser.h"
#include "xamlcontrols/panes/PropertiesPane.h"

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Checks how the viewport pane turns a scale and a print scale into two linked number boxes, and
// how edits to the ratio and the lock are sent back. The ratio is the print scale divided by the
// viewport scale, and an edited ratio is turned back into a scale by the same division. A PaneHost
// fills the pane from JSON and collects the reports, which carry the scale and not the ratio as
// the edited value. Filling must stay silent, and a lock state that did not come in stays
// undecided until someone sets it.
class ViewportPane : public XamlTest
{
};

TEST_F(ViewportPane, TheFillShowsTheScalesTheViewportsAllow)
{
    struct Case
    {
        const wchar_t* pszProperties;
        const wchar_t* pszScale;
        const wchar_t* pszRatio;
        bool bScaleShown, bPanelShown;
        // Empty when the properties carry no lock value, which the toggle shows as its third
        // state.
        std::optional<bool> locked;
    };
    // The ratio comes from the unrounded scale: 1 / 0.015 gives 66.67, while the displayed 0.02
    // would give 50. A scale of 0 leaves the ratio empty instead of dividing by it, and a missing
    // print scale counts as 0, giving a ratio of 0. A paper space viewport hides only the scale
    // box. Type 90 hides the whole panel and leaves both boxes empty although values came; its
    // scale box still reads as visible because only the element's own setting is checked.
    const Case aCases[] = {
        {L"{\"$VAR_OBJ_TYPEID\":89,\"$VAR_SCALE\":0.02,\"$VAR_PRINTINFO_SCALE\":1,\"$VAR_LOCKED\":true}", L"0.02", L"50", true, true, true},
        {L"{\"$VAR_OBJ_TYPEID\":89,\"$VAR_SCALE\":0.015,\"$VAR_PRINTINFO_SCALE\":1}", L"0.02", L"66.67", true, true, std::nullopt},
        {L"{\"$VAR_OBJ_TYPEID\":89,\"$VAR_SCALE\":0,\"$VAR_PRINTINFO_SCALE\":1,\"$VAR_LOCKED\":false}", L"0", L"", true, true, false},
        {L"{\"$VAR_OBJ_TYPEID\":89,\"$VAR_SCALE\":0.5}", L"0.5", L"0", true, true, std::nullopt},
        {L"{\"$VAR_OBJ_TYPEID\":89,\"$VAR_SCALE\":0.5,\"$VAR_PRINTINFO_SCALE\":1,\"$VAR_PAPERSPACE_VIEWPORT\":true}", L"0.5", L"2", false, true,
         std::nullopt},
        {L"{\"$VAR_OBJ_TYPEID\":90,\"$VAR_SCALE\":0.5,\"$VAR_PRINTINFO_SCALE\":1}", L"", L"", true, false, std::nullopt},
    };
    for (const Case& c : aCases) {
        PaneHost host;
        auto* pPane = host.show<KapViewportPropertiesPane>(L"KapViewportPropertiesPane", c.pszProperties);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(pPane->FindName(L"ScaleBox")->GetNumberText(), c.pszScale) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"RatioBox")->GetNumberText(), c.pszRatio) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"ScaleBox")->GetVisibility() == KvVisibility::Visible, c.bScaleShown) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"ScalePanel")->GetVisibility() == KvVisibility::Visible, c.bPanelShown) << c.pszProperties;
        EXPECT_EQ(pPane->FindName(L"LockToggle")->GetIsChecked(), c.locked) << c.pszProperties;
        EXPECT_EQ(host.nReports(), 0u) << "the fill reports nothing";
    }
}

TEST_F(ViewportPane, ARatioEditBecomesAScaleAndEscapeSwallowsOneReport)
{
    PaneHost host;
    auto* pPane = host.show<KapViewportPropertiesPane>(
        L"KapViewportPropertiesPane",
        L"{\"$VAR_OBJ_TYPEID\":89,\"$VAR_NUM_OBJECTS\":2,\"$VAR_SCALE\":0.02,\"$VAR_PRINTINFO_SCALE\":1,"
        L"\"$VAR_PAPERSPACE_VIEWPORT\":false}");
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->FindName(L"CountText")->GetText(), L"(2)");
    IKvXamlElement* pRatio = pPane->FindName(L"RatioBox");

    pRatio->SetNumberValue(100);
    // 1 / 100 gives the same double as the literal 0.01, so the exact comparison holds; 1 / 20 and
    // 0.05 below behave alike.
    EXPECT_EQ(pPane->FindName(L"ScaleBox")->GetNumberValue(), 0.01);
    ASSERT_FALSE(host.reports().empty());
    JsonObject r = host.last();
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_SCALE"), 0.01);
    EXPECT_EQ(r.GetNamedNumber(L"$VAR_PRINTINFO_SCALE"), 1);
    EXPECT_FALSE(r.GetNamedBoolean(L"$VAR_PAPERSPACE_VIEWPORT"));
    EXPECT_FALSE(r.HasKey(L"$VAR_LOCKED")) << "a mixed lock stays out";
    EXPECT_TRUE(host.bControlHasFocus());

    // A ratio of 0 leaves the scale.
    pRatio->SetNumberValue(0);
    // Dividing by this ratio would give infinity, so the 0.01 from the edit before must still
    // stand.
    EXPECT_EQ(pPane->FindName(L"ScaleBox")->GetNumberValue(), 0.01);

    const size_t nBefore = host.nReports();
    KvXamlEventArgs escape;
    escape.nKey = VK_ESCAPE;
    // Escape is taken on KeyDown here, whereas the truss pane's mark box is driven with KeyUp.
    pRatio->RaiseEvent(L"KeyDown", escape);
    pRatio->SetNumberValue(25);
    pRatio->SetNumberValue(20);
    // The second edit after Escape must get through: 1 / 20 = 0.05. If Escape went on blocking,
    // the last report would still hold 0.01 and the count would not grow.
    EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_SCALE"), 0.05);
    EXPECT_GT(host.nReports(), nBefore);
}

TEST_F(ViewportPane, TheLockShowsItsGlyphAndTurnsTwoState)
{
    PaneHost host;
    auto* pPane = host.show<KapViewportPropertiesPane>(L"KapViewportPropertiesPane", L"{\"$VAR_OBJ_TYPEID\":90}");
    ASSERT_NE(pPane, nullptr);
    IKvXamlElement* pLock = pPane->FindName(L"LockToggle");
    // The toggle starts undecided, so both rounds are real changes: undecided to locked, then
    // locked to unlocked.
    for (const bool bLocked : {true, false}) {
        pLock->SetIsChecked(bLocked);
        ASSERT_NE(pLock->GetContent(), nullptr);
        EXPECT_TRUE(pLock->GetContent()->IsKindOf(KvXamlKind::FontIcon));
        EXPECT_EQ(std::get<std::wstring>(pLock->GetContent()->GetValue(L"Glyph")), std::wstring(1, wchar_t(bLocked ? 0xE72E : 0xE785)));
        EXPECT_EQ(host.last().GetNamedBoolean(L"$VAR_LOCKED"), bLocked);
        // This type has its scale panel hidden and no scale came in, so a lock edit must not
        // invent one.
        EXPECT_FALSE(host.last().HasKey(L"$VAR_SCALE"));
        EXPECT_EQ(host.last().GetNamedNumber(L"$VAR_OBJ_TYPEID"), 90);
    }
    // After a definite choice the third state is switched off, so further clicks cannot bring the
    // lock back to undecided.
    EXPECT_EQ(pLock->GetValue(L"IsThreeState"), KvXamlValue(false));
}

} // namespace
