// The paper view settings page fills its paper-size and DXF boxes from what
// the host stored, keeps the dependent cassette options enabled by rule,
// and lays the panel items out in rows closed by the add button; the paper
// view opens its pane on hover.
#include "XamlTestSupport.h"

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/paperview/KapPaperViewSettings.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace xamltest;
using namespace QelBrelXamlControls;
namespace fs = std::filesystem;

namespace {

// Drives the paper view settings page and the paper view through their interfaces and reads the
// resulting elements back. The page fills its boxes when it enters the tree, so the tests set the
// host's values first, call vEnterTree and then compare. Later changes have to show at once. The
// DXF list arrives later still, through the dispatcher, which that test keeps running. The panel
// tests follow the add button from row to row, since its parent tells where the next item goes.
std::vector<std::wstring> texts(IKvXamlElement* pBox)
{
    std::vector<std::wstring> v;
    for (IKvXamlElement* p : pBox->GetItems())
        v.push_back(std::get<std::wstring>(p->GetValue(L"Content")));
    return v;
}

// The marker keeps a box with nothing selected apart from one whose blank entry is selected, as
// the DXF box offers such an entry.
std::wstring selected(IKvXamlElement* pBox)
{
    IKvXamlElement* p = pBox->GetSelectedItem();
    return p ? std::get<std::wstring>(p->GetValue(L"Content")) : L"<none>";
}

using Sizes = std::vector<PrintMediaSize>;
// Moves a braced list into a shared read-only vector, the form SetAvailablePaperSizes is given
// here.
std::shared_ptr<const Sizes> sizes(Sizes v) { return std::make_shared<const Sizes>(std::move(v)); }

class PaperView : public XamlTest
{
};

TEST_F(PaperView, StaticsTranslatePaperSizes)
{
    // The factory comes with a reference that the last line gives back. pStatics is another view
    // of the same object, holds no reference of its own and ends with it.
    IKvActivationFactory* pFactory = nullptr;
    ASSERT_EQ(KvGetActivationFactory(L"QelBrelXamlControls.KapPaperViewSettings", &pFactory), S_OK);
    auto* pStatics = dynamic_cast<IKapPaperViewSettingsStatics*>(pFactory);
    ASSERT_NE(pStatics, nullptr);
    EXPECT_EQ(pStatics->PaperSizeFromName(L"A4"), PrintMediaSize::IsoA4);
    // Names are matched with their case, so a4 is unknown and gives Default, which in turn has no
    // printer code and gives -1.
    EXPECT_EQ(pStatics->PaperSizeFromName(L"a4"), PrintMediaSize::Default);
    EXPECT_EQ(pStatics->ToPrinterPaperSize(PrintMediaSize::IsoA2), 66);
    EXPECT_EQ(pStatics->ToPrinterPaperSize(PrintMediaSize::IsoA5), 11);
    EXPECT_EQ(pStatics->ToPrinterPaperSize(PrintMediaSize::Default), -1);
    // IsoA1 is not among the supported sizes. The next test relies on this when it offers A1 and
    // expects it to be left out.
    EXPECT_EQ(pStatics->GetPaperSizes(), (Sizes {PrintMediaSize::IsoA2, PrintMediaSize::IsoA3, PrintMediaSize::IsoA4, PrintMediaSize::IsoA5}));
    pFactory->Release();
}

TEST_F(PaperView, PaperSizeBoxFollowsTheStoredSizeAndTheAvailableSizes)
{
    Instance page(L"KapPaperViewSettings");
    auto* p = page.as<IKapPaperViewSettings>();
    ASSERT_NE(p, nullptr);
    IKvXamlElement* pBox = p->GetPaperSizeBox();
    p->SetPaperSize(PrintMediaSize::IsoA3);
    // A1 is dropped for want of a supported name, while the repeated A3 stays twice. The box
    // therefore holds A2, A3, A3, and the stored A3 selects index 2.
    p->SetAvailablePaperSizes(sizes({PrintMediaSize::IsoA2, PrintMediaSize::IsoA3, PrintMediaSize::IsoA1, PrintMediaSize::IsoA3}));
    EXPECT_TRUE(pBox->GetItems().empty());  // nothing until the box loads
    vEnterTree(page.p);
    EXPECT_EQ(texts(pBox), (std::vector<std::wstring> {L"A2", L"A3", L"A3"}));
    EXPECT_EQ(pBox->GetSelectedIndex(), 2);  // the last of the equal names
    // Once loaded, the box refills at once. A3 is no longer offered, so nothing is selected, but
    // the stored name survives and the host's choice is not lost.
    p->SetAvailablePaperSizes(sizes({PrintMediaSize::IsoA2, PrintMediaSize::IsoA4}));
    EXPECT_EQ(selected(pBox), L"<none>");
    EXPECT_EQ(page.as<KapPaperViewSettings>()->strPaperSizeName(), L"A3");
    p->SetPaperSize(PrintMediaSize::IsoA4);
    EXPECT_EQ(selected(pBox), L"A4");
    // A size the box cannot show clears the selection and does not leave A4 standing.
    p->SetPaperSize(PrintMediaSize::IsoA1);
    EXPECT_EQ(selected(pBox), L"<none>");
}

TEST_F(PaperView, DxfBoxListsLowerCaseDxfFilesAndSelectsTheStoredOne)
{
    // The process id in the folder name keeps test runs at the same time from sharing or deleting
    // each other's files.
    const fs::path folder = fs::temp_directory_path() / ("kv_dxf_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* psz : {"plan.dxf", "PLAN2.DXF", "notes.txt"})
        std::ofstream(folder / psz) << "x";
    // The page is given a path with a drive and backslashes: /tmp/kv_dxf_12 becomes
    // Z:\tmp\kv_dxf_12.
    std::wstring strFolder = L"Z:" + folder.wstring();
    for (wchar_t& c : strFolder)
        if (c == L'/')
            c = L'\\';
    Instance page(L"KapPaperViewSettings");
    auto* p = page.as<IKapPaperViewSettings>();
    p->SetDxfFolder(strFolder);
    p->SetDxfFileName(L"plan.dxf");
    vEnterTree(page.p);
    IKvXamlElement* pBox = p->GetDxfFileBox();
    // The files are listed after the load and delivered through the dispatcher. The loop runs its
    // pending work up to 500 times with pauses of 10 ms, about five seconds, and ends as soon as
    // two entries are there. After a timeout the comparison below shows what the box did hold.
    for (int i = 0; i < 500 && pBox->GetItems().size() < 2; ++i) {
        KvDispatcherRunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A blank entry comes first, then the one match. PLAN2.DXF is left out for its upper-case
    // ending, and notes.txt is no DXF file.
    EXPECT_EQ(texts(pBox), (std::vector<std::wstring> {L"", L"plan.dxf"}));
    EXPECT_EQ(selected(pBox), L"plan.dxf");
    // The checks above do not end the test when they fail, so the folder is removed then too.
    fs::remove_all(folder);
}

TEST_F(PaperView, CassetteOptionsAndOrientationFollowTheirRules)
{
    Instance page(L"KapPaperViewSettings");
    auto* p = page.as<IKapPaperViewSettings>();
    vEnterTree(page.p);
    EXPECT_FALSE(p->GetCassetteViewCheck6()->GetIsEnabled());
    EXPECT_FALSE(p->GetCassetteViewCheck7()->GetIsEnabled());
    // Option 5 opens both 6 and 7, and ticking 6 closes 7 again. The steps build on each other and
    // cannot be reordered.
    p->GetCassetteViewCheck5()->SetIsChecked(true);
    EXPECT_TRUE(p->GetCassetteViewCheck6()->GetIsEnabled());
    EXPECT_TRUE(p->GetCassetteViewCheck7()->GetIsEnabled());
    p->GetCassetteViewCheck6()->SetIsChecked(true);
    EXPECT_FALSE(p->GetCassetteViewCheck7()->GetIsEnabled());

    IKvXamlElement* pToggle = p->GetOrientationToggle();
    pToggle->SetIsChecked(true);
    EXPECT_EQ(pToggle->GetValue(L"ToolTip"), KvXamlValue(std::wstring(L"Landscape")));
    // The glyph is a single character from the private use area with no printable form, so it is
    // built from its number.
    EXPECT_EQ(pToggle->GetContent()->GetValue(L"Glyph"), KvXamlValue(std::wstring(1, wchar_t(0xEF6B))));
    pToggle->SetIsChecked(false);
    EXPECT_EQ(pToggle->GetValue(L"ToolTip"), KvXamlValue(std::wstring(L"Portrait")));
    // Without a DXF folder there is no item list at all: the getter gives null, not an empty list.
    EXPECT_EQ(p->GetDxfFileItems(), nullptr);
}

TEST_F(PaperView, AResetBeforeThePageHasLoadedGoesBackToTheMarkupsPanels)
{
    // The host resets the page it has just made, then adds its extra panels,
    // and may rebuild it so again before it ever loads.
    Instance page(L"KapPaperViewSettings");
    auto* p = page.as<IKapPaperViewSettings>();
    IKvXamlElement* pButton = p->GetAddPanelButton();
    IKvXamlElement* pFirstRow = pButton->GetParentElement();
    ASSERT_NE(pFirstRow, nullptr);
    // The markup's first row is full from the start: five standard panels and the add button in
    // the sixth place.
    ASSERT_EQ(pFirstRow->GetChildren().size(), 6u);
    IKvXamlElement* pMarkupList = pFirstRow->GetParentElement();
    ASSERT_NE(pMarkupList, nullptr);
    const size_t nMarkupRows = pMarkupList->GetChildren().size();
    // The first round resets the untouched markup. The second resets a page with two extra panels
    // and an overflow row, so it shows that the reset also undoes additions made before the load.
    for (int nRebuild = 0; nRebuild < 2; ++nRebuild) {
        SCOPED_TRACE(nRebuild);
        p->ResetPanels();
        EXPECT_EQ(pFirstRow->GetChildren().size(), 6u) << "the standard panels and the button, nothing added";
        EXPECT_EQ(pButton->GetParentElement(), pFirstRow);
        EXPECT_EQ(pMarkupList->GetChildren().size(), nMarkupRows) << "the overflow row went";
        ASSERT_NE(p->AddPanel(0), nullptr);
        ASSERT_NE(p->AddPanel(1), nullptr);
        // The first extra panel took the button's place in the full row and pushed it into the
        // overflow row, where the second panel then went in front of it.
        EXPECT_NE(pButton->GetParentElement(), pFirstRow);
    }
    p->ResetPanels();
    // This panel is in place when the page loads, so it belongs to the layout that the last reset
    // must restore. The reset below removes panel 1 but not this one, and the first row still
    // counts six.
    ASSERT_NE(p->AddPanel(0), nullptr);

    // Once loaded, a reset goes back to the layout of that load.
    vEnterTree(page.p);
    IKvXamlElement* pList = pFirstRow->GetParentElement();
    const size_t nRows = pList->GetChildren().size();
    ASSERT_NE(p->AddPanel(1), nullptr);
    p->ResetPanels();
    EXPECT_EQ(pList->GetChildren().size(), nRows);
    EXPECT_EQ(pFirstRow->GetChildren().size(), 6u);
}

TEST_F(PaperView, PanelItemsFillRowsInFrontOfTheAddButton)
{
    Instance page(L"KapPaperViewSettings");
    auto* p = page.as<IKapPaperViewSettings>();
    vEnterTree(page.p);
    IKvXamlElement* pButton = p->GetAddPanelButton();
    IKvXamlElement* pFirstRow = pButton->GetParentElement();
    IKvXamlElement* pList = pFirstRow->GetParentElement();
    ASSERT_EQ(pFirstRow->GetChildren().size(), 6u);

    // 5 and -1 lie just outside the accepted indexes and give null. The row counts below show that
    // neither left an item behind.
    EXPECT_EQ(p->AddPanel(5), nullptr);
    EXPECT_EQ(p->AddPanel(-1), nullptr);
    // AddPanel returns the item's toggle. The element that stands in the row is the toggle's
    // parent, which also holds the option toggle as its second child, so row places are compared
    // through GetParentElement.
    IKvXamlElement* pMain = p->AddPanel(0);
    ASSERT_NE(pMain, nullptr);
    // The new item takes the sixth place of the first row, and the button moves alone into a new
    // second row.
    EXPECT_EQ(pList->GetChildren().size(), 2u);
    EXPECT_EQ(pFirstRow->GetChildren().size(), 6u);
    EXPECT_EQ(pFirstRow->GetChildren()[5], pMain->GetParentElement());
    EXPECT_EQ(pButton->GetParentElement(), pList->GetChildren()[1]);
    EXPECT_EQ(pMain->GetIsChecked(), true);
    EXPECT_EQ(pMain->GetValue(L"ToolTip"), KvXamlValue(std::wstring(L"Cassette view")));
    ASSERT_TRUE(pMain->GetContent() && pMain->GetContent()->IsKindOf(KvXamlKind::Image));

    // The option toggle shows while the pointer is over the item, and stays
    // once checked.
    IKvXamlElement* pItem = pMain->GetParentElement();
    IKvXamlElement* pOption = pItem->GetChildren()[1];
    EXPECT_EQ(pOption->GetVisibility(), KvVisibility::Collapsed);
    pItem->RaiseEvent(L"PointerEntered");
    EXPECT_EQ(pOption->GetVisibility(), KvVisibility::Visible);
    pOption->SetIsChecked(true);
    pItem->RaiseEvent(L"PointerExited");
    EXPECT_EQ(pOption->GetVisibility(), KvVisibility::Visible);

    // Removing the only extra item puts the button back and drops the row.
    p->RemovePanel(pMain);
    EXPECT_EQ(pList->GetChildren().size(), 1u);
    EXPECT_EQ(pFirstRow->GetChildren().back(), pButton);

    // A full first row and two items in the second: removing from the
    // first pulls the second row's first item up.
    IKvXamlElement* pA = p->AddPanel(1);
    IKvXamlElement* pB = p->AddPanel(2);
    IKvXamlElement* pC = p->AddPanel(4);
    ASSERT_TRUE(pA && pB && pC);
    IKvXamlElement* pSecondRow = pList->GetChildren()[1];
    EXPECT_EQ(pSecondRow->GetChildren().size(), 3u);
    p->RemovePanel(pA);
    EXPECT_EQ(pFirstRow->GetChildren()[5], pB->GetParentElement());
    EXPECT_EQ(pSecondRow->GetChildren().size(), 2u);
    EXPECT_EQ(pButton->GetParentElement(), pSecondRow);

    // Nothing was added before this page loaded, so the reset ends with one row of six.
    p->ResetPanels();
    EXPECT_EQ(pList->GetChildren().size(), 1u);
    EXPECT_EQ(pFirstRow->GetChildren().size(), 6u);
    EXPECT_EQ(pFirstRow->GetChildren().back(), pButton);
}

TEST_F(PaperView, PaneOpensOnHoverUntilTheHostFixesAMode)
{
    Instance view(L"KapPaperView");
    auto* p = view.as<KapPaperView>();
    IKvXamlElement* pNav = p->pNavigation();
    pNav->RaiseEvent(L"PointerEntered");
    // The mode is stored as a double, so it is compared with 1.0 and not with an integer. Entering
    // opens the pane with 1 and leaving sets 3.
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(1.0));
    pNav->RaiseEvent(L"PointerExited");
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(3.0));
    // Opening by hover leaves a mark that the first call takes away, so the second call gives
    // false for the same opening.
    EXPECT_TRUE(p->ConsumePaneExpanded());
    EXPECT_FALSE(p->ConsumePaneExpanded());
    // A mode other than 0 is fixed: the pointer neither changes it nor leaves a mark. Setting 0
    // hands the pane back to the pointer.
    p->SetPaneDisplayMode(2);
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(2.0));
    pNav->RaiseEvent(L"PointerEntered");
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(2.0));
    EXPECT_FALSE(p->ConsumePaneExpanded());
    p->SetPaneDisplayMode(0);
    pNav->RaiseEvent(L"PointerEntered");
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(1.0));

    // Hover mode again while the pane is Left: it stays so until the
    // pointer next leaves.
    p->SetPaneDisplayMode(1);
    p->SetPaneDisplayMode(0);
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(1.0));
    pNav->RaiseEvent(L"PointerExited");
    EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), KvXamlValue(3.0));
}

// The navigation view may outlive the paper view (a host still holding it):
// its hover handlers then leave it as it is.
TEST_F(PaperView, HoverOnANavigationViewThatOutlivedItsPaperViewChangesNothing)
{
    IKvXamlElement* pNav = nullptr;
    {
        Instance view(L"KapPaperView");
        pNav = view.as<KapPaperView>()->pNavigation();
        ASSERT_NE(pNav, nullptr);
        // This reference keeps the navigation view alive when the Instance at the end of the block
        // lets go of the paper view. The test gives it back in its last line.
        pNav->AddRef();
    }
    // The mode is read after the paper view has gone, so a change made while it was going does not
    // count against the hover events.
    const KvXamlValue before = pNav->GetValue(L"PaneDisplayMode");
    for (const wchar_t* pszEvent : {L"PointerEntered", L"PointerExited"})
    {
        pNav->RaiseEvent(pszEvent);
        EXPECT_EQ(pNav->GetValue(L"PaneDisplayMode"), before);
    }
    pNav->Release();
}

} // namespace
