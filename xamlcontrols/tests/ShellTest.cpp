// The toolbars carry only command tags; the full toolbar keeps one of its
// roof and floor groups in the strip and the switches exchange them. The
// tab view hands out its markup's tab strip.
#include "XamlTestSupport.h"

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/shell/KapXamlToolbar.h"

using namespace xamltest;
using QelBrelXamlControls::KapXamlToolbar;

namespace {

// Lists the strip's headers in display order, so a single comparison checks which groups are in it
// and where.
std::vector<std::wstring> headers(IKvXamlElement* pStrip)
{
    std::vector<std::wstring> v;
    for (IKvXamlElement* p : pStrip->GetItems())
        v.push_back(p->GetHeader());
    return v;
}

// Walks the visual tree from the top down and appends to the caller's list. Tags that hold
// something other than text are passed over.
void vCollectTags(IKvXamlElement* p, std::vector<std::wstring>& tags)
{
    if (const std::wstring* pTag = std::get_if<std::wstring>(&p->GetTag()))
        tags.push_back(*pTag);
    for (int i = 0; i < p->GetVisualChildCount(); ++i)
        vCollectTags(p->GetVisualChild(i), tags);
}

// Markup of the test's own in place of the toolbar's, for one test.
struct ToolbarMarkup
{
    // Registers under the toolbar's own address, so it must exist before the toolbar is created.
    // The text block ahead of the pivot makes the load look past the first child, and both
    // switches sit outside the pivot, where they can be found whichever group is in the strip.
    explicit ToolbarMarkup(const std::wstring& strPivotItems)
    {
        KvRegisterMarkup(L"ms-appx:///KapXamlToolbar.xaml",
                         L"<UserControl xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\""
                         L" xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\" Loading=\"OnToolbarLoading\">"
                         L"<StackPanel><TextBlock Text=\"first\"/><Pivot>" + strPivotItems + L"</Pivot>"
                         L"<ToggleSwitch x:Name=\"FloorSwitch\" Toggled=\"OnFloorSwitchToggled\"/>"
                         L"<ToggleSwitch x:Name=\"RoofSwitch\" IsOn=\"True\" Toggled=\"OnRoofSwitchToggled\"/>"
                         L"</StackPanel></UserControl>");
    }
    // Gives the address up again, so that later tests do not get this markup. Declared before the
    // toolbar in a block, the object is destroyed after it.
    ~ToolbarMarkup() { KvUnregisterMarkup(L"ms-appx:///KapXamlToolbar.xaml"); }
};

// Writes one pivot item for each header in the order given. The text goes in unescaped, so a
// header must not contain quotation marks, ampersands or angle brackets.
std::wstring items(std::initializer_list<const wchar_t*> headers)
{
    std::wstring s;
    for (const wchar_t* p : headers)
        s += std::wstring(L"<PivotItem Header=\"") + p + L"\"/>";
    return s;
}

// Adds nothing to the base fixture; it only groups the tests under one name.
class Shell : public XamlTest
{
};

// The tree is examined both before and after the toolbar is shown, because showing it takes the
// floor group out of the strip.
TEST_F(Shell, FullToolbarStartsInRoofModeAndTheSwitchesExchangeTheGroups)
{
    Instance toolbar(L"KapXamlToolbar");
    auto* pBar = toolbar.as<KapXamlToolbar>();
    ASSERT_NE(pBar, nullptr);
    // Before the toolbar is shown both groups are in the tree, so the host's
    // walk finds the command tags of each.
    std::vector<std::wstring> tags;
    vCollectTags(toolbar.p, tags);
    EXPECT_NE(std::find(tags.begin(), tags.end(), L"MFCID:IDM_PLANE_MACRO"), tags.end());
    EXPECT_NE(std::find(tags.begin(), tags.end(), L"MFCID:IDM_FLOOR_MACRO"), tags.end());

    vEnterTree(toolbar.p);
    IKvXamlElement* pStrip = pBar->pGetModeStrip();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(headers(pStrip), (std::vector<std::wstring> {L"Home", L"Roof", L"Draw", L"View"}));
    // The slot is the place in the strip where the two groups take turns: Home is 0, so the group
    // after it is 1.
    EXPECT_EQ(pBar->nGetModeSlot(), 1);

    IKvXamlElement* pFloorSwitch = toolbar->FindName(L"FloorSwitch");
    // In roof mode the floor group is outside the strip, so its switch is looked up through the
    // item itself and not from the toolbar.
    IKvXamlElement* pRoofSwitch = pBar->pGetFloorItem()->FindName(L"RoofSwitch");
    ASSERT_TRUE(pFloorSwitch && pRoofSwitch);
    pFloorSwitch->SetIsOn(true);
    EXPECT_EQ(headers(pStrip), (std::vector<std::wstring> {L"Home", L"Floor", L"Draw", L"View"}));
    // The group that has just come in is also selected, so the user stays on the tab where the
    // switch was thrown.
    EXPECT_EQ(pStrip->GetSelectedIndex(), 1);
    EXPECT_FALSE(pFloorSwitch->GetIsOn());  // back at rest, ready for the next time
    // The two switches rest in opposite positions: the floor switch is off at rest and acts when
    // turned on, the roof switch is on at rest and acts when turned off.
    pRoofSwitch->SetIsOn(false);
    EXPECT_EQ(headers(pStrip), (std::vector<std::wstring> {L"Home", L"Roof", L"Draw", L"View"}));
    EXPECT_TRUE(pRoofSwitch->GetIsOn());

    // A second load, as when the host re-seats the toolbar, keeps the strip.
    pFloorSwitch->SetIsOn(true);
    KvXamlEventArgs args;
    toolbar->RaiseEvent(L"Loading", args);
    EXPECT_EQ(headers(pStrip), (std::vector<std::wstring> {L"Home", L"Floor", L"Draw", L"View"}));
}

// Tries three markups in blocks of their own, so each toolbar and its markup are gone before the
// next is registered.
TEST_F(Shell, ToolbarLoadFindsTheGroupsInEitherOrderAndOnlyByExactHeader)
{
    {
        // Floor comes first here, yet the toolbar still starts with Roof, which takes the first
        // group's place at index 1.
        ToolbarMarkup markup(items({L"Home", L"Floor", L"Roof", L"View"}));
        Instance toolbar(L"KapXamlToolbar");
        vEnterTree(toolbar.p);
        auto* pBar = toolbar.as<KapXamlToolbar>();
        EXPECT_EQ(headers(pBar->pGetModeStrip()), (std::vector<std::wstring> {L"Home", L"Roof", L"View"}));
        EXPECT_EQ(pBar->nGetModeSlot(), 1);
    }
    {
        // The lower-case "roof" is an ordinary tab, so only Floor is recognised. It leaves the
        // strip and its index, 2, becomes the slot.
        ToolbarMarkup markup(items({L"Home", L"roof", L"Floor", L"View"}));
        Instance toolbar(L"KapXamlToolbar");
        vEnterTree(toolbar.p);
        auto* pBar = toolbar.as<KapXamlToolbar>();
        EXPECT_EQ(pBar->pGetRoofItem(), nullptr);
        EXPECT_EQ(pBar->nGetModeSlot(), 2);
        IKvXamlElement* pRoofSwitch = toolbar->FindName(L"RoofSwitch");
        pRoofSwitch->SetIsOn(false);
        // Without a roof group nothing moves; the switch returns to rest.
        EXPECT_EQ(headers(pBar->pGetModeStrip()), (std::vector<std::wstring> {L"Home", L"roof", L"View"}));
        EXPECT_TRUE(pRoofSwitch->GetIsOn());
    }
    {
        // Registered by hand because the helper always writes a pivot, and this case is a toolbar
        // that has none.
        KvRegisterMarkup(L"ms-appx:///KapXamlToolbar.xaml",
                         L"<UserControl xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\""
                         L" Loading=\"OnToolbarLoading\"><StackPanel><ToggleSwitch Toggled=\"OnFloorSwitchToggled\"/>"
                         L"</StackPanel></UserControl>");
        Instance toolbar(L"KapXamlToolbar");
        vEnterTree(toolbar.p);
        auto* pBar = toolbar.as<KapXamlToolbar>();
        EXPECT_EQ(pBar->pGetModeStrip(), nullptr);
        // The switch has no name in this markup and is reached by position, as the first child of
        // the stack panel.
        IKvXamlElement* pSwitch = toolbar->GetContent()->GetChildren()[0];
        // With no strip to change, the handler must still put the switch back to rest.
        pSwitch->SetIsOn(true);
        EXPECT_FALSE(pSwitch->GetIsOn());
        KvUnregisterMarkup(L"ms-appx:///KapXamlToolbar.xaml");
    }
}

// A switch can outlive its toolbar when someone else holds a reference, and its handler must then
// not reach into the destroyed toolbar.
TEST_F(Shell, AToggleAfterTheToolbarIsGoneDoesNothing)
{
    IKvXamlElement* pSwitch = nullptr;
    {
        Instance toolbar(L"KapXamlToolbar");
        vEnterTree(toolbar.p);
        pSwitch = toolbar->FindName(L"FloorSwitch");
        // Without this reference the switch could go away with the toolbar at the end of the
        // block.
        pSwitch->AddRef();
    }
    pSwitch->SetIsOn(true);
    // A living toolbar would have set the switch back to off; staying on shows that the handler
    // did nothing.
    EXPECT_TRUE(pSwitch->GetIsOn());
    pSwitch->Release();
}

TEST_F(Shell, MinimalToolbarHasOnlyTaggedCommands)
{
    Instance toolbar(L"KapMinXamlToolbar");
    std::vector<std::wstring> tags;
    vCollectTags(toolbar.p, tags);
    // An empty list would let the loop below pass without checking a tag.
    ASSERT_FALSE(tags.empty());
    for (const std::wstring& tag : tags)
        EXPECT_EQ(tag.rfind(L"MFCID:", 0), 0u);
}

TEST_F(Shell, TabViewHandsOutItsMarkupsTabStrip)
{
    Instance tabs(L"KapTabView");
    auto* pTabs = tabs.as<QelBrelXamlControls::IKapTabView>();
    ASSERT_NE(pTabs, nullptr);
    IKvXamlElement* pStrip = pTabs->GetFileTabView();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsKindOf(KvXamlKind::TabView));
    EXPECT_EQ(tabs->FindName(L"FileTabView"), pStrip);
    // The property can be cleared on its own: it then returns null, while the element stays in the
    // tree and can still be found by name.
    pTabs->PutFileTabView(nullptr);
    EXPECT_EQ(pTabs->GetFileTabView(), nullptr);
    EXPECT_NE(tabs->FindName(L"FileTabView"), nullptr);  // the shown strip stays

    // Here the expected name belongs to a grid. The control checks the element's kind as well as
    // its name, so activation fails and there is no instance to release.
    KvRegisterMarkup(L"ms-appx:///KapTabView.xaml",
                     L"<UserControl xmlns=\"http://schemas.microsoft.com/winfx/2006/xaml/presentation\""
                     L" xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\"><Grid x:Name=\"FileTabView\"/></UserControl>");
    IKvXamlElement* p = nullptr;
    EXPECT_EQ(KvActivateInstance(L"QelBrelXamlControls.KapTabView", &p), E_NOINTERFACE);
    KvUnregisterMarkup(L"ms-appx:///KapTabView.xaml");
}

// Values that are not booleans come back unchanged, in type as well as content: the number 1 and
// the text "true" are not read as true.
TEST_F(Shell, InvBoolConverterNegatesBooleansOnly)
{
    Instance conv(L"InvBoolConverter");
    auto* pConv = conv.as<IKvValueConverter>();
    ASSERT_NE(pConv, nullptr);
    EXPECT_EQ(pConv->Convert(KvXamlValue(true), L"", {}, L""), KvXamlValue(false));
    EXPECT_EQ(pConv->Convert(KvXamlValue(false), L"", {}, L""), KvXamlValue(true));
    EXPECT_EQ(pConv->Convert(KvXamlValue(), L"", {}, L""), KvXamlValue());
    EXPECT_EQ(pConv->Convert(KvXamlValue(uint32_t(1)), L"", {}, L""), KvXamlValue(uint32_t(1)));
    EXPECT_EQ(pConv->Convert(KvXamlValue(std::wstring(L"true")), L"", {}, L""), KvXamlValue(std::wstring(L"true")));
    KvXamlValue back;
    // The conversion runs one way only; the way back reports that it is not implemented.
    EXPECT_EQ(pConv->ConvertBack(KvXamlValue(true), L"", {}, L"", &back), E_NOTIMPL);
}

TEST_F(Shell, ImageComboBoxItemKeepsOnlyBitmapImages)
{
    Instance item(L"ImageComboBoxItem");
    auto* pItem = item.as<QelBrelXamlControls::IImageComboBoxItem>();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetItemText(), L"");
    EXPECT_EQ(pItem->GetTag(), L"");
    // A new item already has a bitmap with no source set, so its image can be used without a null
    // check until another is put in.
    ASSERT_NE(pItem->GetItemImage(), nullptr);
    EXPECT_TRUE(pItem->GetItemImage()->IsKindOf(KvXamlKind::BitmapImage));
    EXPECT_FALSE(pItem->GetItemImage()->HasValue(L"UriSource"));
    IKvXamlElement* pBitmap = new IKvXamlElement(KvXamlKind::BitmapImage);
    pItem->PutItemImage(pBitmap);
    EXPECT_EQ(pItem->GetItemImage(), pBitmap);
    IKvXamlElement* pOther = new IKvXamlElement(KvXamlKind::ImageSource);
    // An image of another kind is not kept, and the earlier bitmap does not stay either: the
    // property becomes null.
    pItem->PutItemImage(pOther);
    EXPECT_EQ(pItem->GetItemImage(), nullptr);
    // These releases give up the references the test got from new; the item's own handling of its
    // image is separate.
    pBitmap->Release();
    pOther->Release();
    pItem->PutItemText(L"Brick");
    pItem->PutTag(L"brick.jpg");
    EXPECT_EQ(pItem->GetItemText(), L"Brick");
    EXPECT_EQ(pItem->GetTag(), L"brick.jpg");
}

} // namespace

#include "xamlcontrols/shell/ZOLMenus.h"

namespace {

TEST_F(Shell, MenuPagesOfTheTrussDesignProgramHoldTheirNamedElements)
{
    // The last three counts add up to the first in each row, for example 11 + 201 + 19 = 231.
    // Checking all four therefore leaves no room for a named element of a fourth kind, and a row
    // must be changed as a whole when a menu gains an entry.
    const struct
    {
        const wchar_t* pszName;
        size_t nNamed, nBarItems, nCommands, nSubItems;
    } pages[] = {
        {L"ZOLMainMenu", 231, 11, 201, 19},
        {L"ZOLKonMenu", 49, 4, 44, 1},
        {L"ZOLPlrMenu", 57, 7, 49, 1},
        {L"ZOLTxrMenu", 35, 4, 31, 0},
    };
    for (const auto& page : pages) {
        Instance menu(page.pszName);
        auto* p = menu.as<QelBrelXamlControls::CZOLMenuPage>();
        ASSERT_NE(p, nullptr);
        const auto& named = p->NamedElements();
        EXPECT_EQ(named.size(), page.nNamed);
        size_t nBar = 0, nCommands = 0, nSub = 0;
        for (const auto& e : named) {
            // Each comparison adds one or zero, so a single pass fills the three counters.
            nBar += e->GetKind() == KvXamlKind::TextBlock;
            nCommands += e->GetKind() == KvXamlKind::MenuFlyoutItem;
            nSub += e->GetKind() == KvXamlKind::MenuFlyoutSubItem;
        }
        EXPECT_EQ(nBar, page.nBarItems);
        EXPECT_EQ(nCommands, page.nCommands);
        EXPECT_EQ(nSub, page.nSubItems);
        // The headings' positions matter as well as their number: they must fill the front of the
        // list, before commands and submenus.
        for (size_t i = 0; i < page.nBarItems; ++i)  // the menu headings lead
            EXPECT_EQ(named[i]->GetKind(), KvXamlKind::TextBlock);
    }
}

} // namespace
