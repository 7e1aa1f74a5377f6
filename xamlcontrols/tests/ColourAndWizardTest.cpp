// Colour buttons keep their colour and react by a luminance rule; the
// wizard pages edit dimensions in place and exchange them as "Dimensions"
// and "Active"; the plane-macro dialog forwards values by item index.
#include "XamlTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "xamlcontrols/ButtonColours.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/planemacro/PlaneMacroPages.h"

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Turns the brush's packed RGB and its separate alpha into one KvColor, so that a single
// comparison covers all four channels. The pointer is dereferenced unchecked, so a missing brush
// or resource crashes the test instead of failing it.
KvColor colourOf(const std::shared_ptr<const KvXamlBrush>& p)
{
    return KvColor {p->nAlpha, GetRValue(p->crColor), GetGValue(p->crColor), GetBValue(p->crColor)};
}

TEST(ButtonColours, PointerOverAndPressedFollowTheLuminanceRule)
{
    // Pressed adds 20 to each channel in all rows; pointer-over adds 20 to the dark colours and
    // takes 20 from the light ones. Results stay within 0 to 255: 250,240,10 becomes 230,220,0
    // under the pointer and 255,255,30 when pressed. Full red counts as dark and grey 100 as
    // light, so the rule weighs the channels and doesn't go by the largest one. Alpha passes
    // through, as the row with 128 shows.
    const struct
    {
        KvColor colour, over, pressed;
    } cases[] = {
        {{255, 0, 0, 0}, {255, 20, 20, 20}, {255, 20, 20, 20}},
        {{255, 255, 255, 255}, {255, 235, 235, 235}, {255, 255, 255, 255}},
        {{255, 100, 100, 100}, {255, 80, 80, 80}, {255, 120, 120, 120}},
        {{255, 255, 0, 0}, {255, 255, 20, 20}, {255, 255, 20, 20}},
        {{255, 250, 240, 10}, {255, 230, 220, 0}, {255, 255, 255, 30}},
        {{128, 0, 0, 0}, {128, 20, 20, 20}, {128, 20, 20, 20}},
    };
    // One button serves all rows, so each call also has to replace the resources that the row
    // before left behind.
    IKvXamlElement button(KvXamlKind::Button);
    for (const auto& c : cases) {
        ApplyButtonColours(&button, c.colour);
        EXPECT_EQ(colourOf(button.GetBackground()), c.colour);
        EXPECT_EQ(colourOf(button.GetResource(L"ButtonBackgroundPointerOver")), c.over);
        EXPECT_EQ(colourOf(button.GetResource(L"ButtonBackgroundPressed")), c.pressed);
    }
}

TEST(ButtonColours, TextEnabledLookChangesTheLabelsOwnBrush)
{
    IKvXamlElement label(KvXamlKind::TextBlock);
    SetTextEnabledLook(&label, false);
    // Holds the brush itself, so the later comparison is one of identity: a new brush of the right
    // colour would fail it. The tag carries the enabled state as a bool, which the dimension
    // labels of the wizard pages use as their active flag too.
    const std::shared_ptr<KvXamlBrush> pBrush = label.GetForeground();
    ASSERT_TRUE(pBrush);
    EXPECT_EQ(pBrush->crColor, RGB(128, 128, 128));
    EXPECT_EQ(label.GetTag(), KvXamlValue(false));
    SetTextEnabledLook(&label, true);
    EXPECT_EQ(label.GetForeground(), pBrush);  // the same brush, recoloured
    EXPECT_EQ(pBrush->crColor, RGB(0, 0, 0));
    EXPECT_EQ(label.GetTag(), KvXamlValue(true));
}

class Wizard : public XamlTest
{
protected:
    // Key state is set through static calls on the driver and belongs to no single test, so a
    // Shift left down is let go here before the next test sends a Tab.
    void TearDown() override
    {
        CKvTestDriver::ClearKeys();
        XamlTest::TearDown();
    }
    // The event carries the key alone. Whether Shift is down has to come from the driver's key
    // state, so Shift+Tab needs SetKeyDown before this call.
    static void vKeyUp(IKvXamlElement* pEditor, UINT nKey)
    {
        KvXamlEventArgs args;
        args.nKey = nKey;
        pEditor->RaiseEvent(L"KeyUp", args);
    }
    static void vTap(IKvXamlElement* pBlock) { pBlock->RaiseEvent(L"Tapped"); }
};

TEST_F(Wizard, ColourPickerSwatchesAreColouredAndSetThePickersColour)
{
    Instance picker(L"QelColourPicker");
    auto* pPicker = picker.as<IQelColourPicker>();
    ASSERT_TRUE(pPicker && pPicker->GetColourPickerCtrl());
    KvColor seen;
    int nChanges = 0;
    // Attached before the picker enters the tree: the final count of 1 therefore also shows that
    // colouring the swatches on the way in raises no change. The handler writes to locals by
    // reference, and the token is what takes it off again.
    const KvEventToken token = pPicker->AddColourChanged([&](IKvXamlElement*, KvXamlEventArgs& a) {
        seen = a.newColor;
        ++nChanges;
    });
    vEnterTree(picker.p);
    IKvXamlElement* pRow = picker->FindName(L"SwatchRow");
    ASSERT_EQ(pRow->GetChildren().size(), 16u);
    IKvXamlElement* pRed = pRow->GetChildren()[4];
    EXPECT_TRUE(pRed->GetResource(L"ButtonBackgroundPointerOver"));
    pRed->RaiseClick();
    EXPECT_EQ(seen, (KvColor {255, 255, 0, 0}));
    EXPECT_EQ(pPicker->GetColourPickerCtrl()->GetColor(), seen);
    pPicker->RemoveColourChanged(token);
    // With the handler removed, this click on another swatch must leave the count where the red
    // one put it.
    pRow->GetChildren()[0]->RaiseClick();
    EXPECT_EQ(nChanges, 1);
}

TEST_F(Wizard, EachMacroPageOffersItsOwnInterface)
{
    struct Case
    {
        const wchar_t* pszClass;
        bool b1A, b1B, b1C;
    };
    // Each row expects exactly one of the three interfaces, so a page that offered a sibling's as
    // well would fail. The common IPlaneMacroPage is expected of all three.
    const Case aCases[] = {{L"PlaneMacro1A", true, false, false},
                           {L"PlaneMacro1B", false, true, false},
                           {L"PlaneMacro1C", false, false, true}};
    for (const Case& c : aCases) {
        Instance page(c.pszClass);
        EXPECT_EQ(page.as<IPlaneMacro1A>() != nullptr, c.b1A);
        EXPECT_EQ(page.as<IPlaneMacro1B>() != nullptr, c.b1B);
        EXPECT_EQ(page.as<IPlaneMacro1C>() != nullptr, c.b1C);
        EXPECT_NE(page.as<IPlaneMacroPage>(), nullptr);
    }
}

TEST_F(Wizard, EnterCommitsTheNumberAndTabWalksTheVisibleActiveDimensions)
{
    Instance page(L"PlaneMacro1A");
    auto* p = page.as<CPlaneMacroPage>();
    ASSERT_NE(p, nullptr);
    // The first argument shows all six dimensions instead of the basic three; the second, false
    // here, leaves out the copying of basic values into the extended ones.
    p->SetMore(true, false);
    IKvXamlElement* pText1 = p->pDimText(1);
    IKvXamlElement* pEdit1 = page->FindName(L"Dim1Edit");
    vTap(pText1);
    EXPECT_EQ(p->pCurrentEditor(), pEdit1);
    EXPECT_EQ(pText1->GetVisibility(), KvVisibility::Collapsed);
    EXPECT_TRUE(pEdit1->HasElementFocus());
    // The whole text is selected on opening, so that typing replaces the old number.
    EXPECT_EQ(pEdit1->nSelectionLength(), pEdit1->GetText().size());
    // Leading blanks and whatever follows the number are dropped, and the value is shown in its
    // shortest form: "  12.50xyz" is read as 12.5.
    pEdit1->SetText(L"  12.50xyz");
    vKeyUp(pEdit1, VK_RETURN);
    EXPECT_EQ(pText1->GetText(), L"12.5");
    EXPECT_EQ(pText1->GetVisibility(), KvVisibility::Visible);
    EXPECT_FALSE(p->IsEditing());

    // Text without a number leaves the old value shown.
    vTap(pText1);
    pEdit1->SetText(L"abc");
    vKeyUp(pEdit1, VK_RETURN);
    EXPECT_EQ(pText1->GetText(), L"12.5");
    EXPECT_EQ(pText1->GetVisibility(), KvVisibility::Visible);
    // The return value tells whether an edit was open: false here because Enter has already closed
    // it, true after the next tap.
    EXPECT_FALSE(p->CancelEdit());
    vTap(pText1);
    EXPECT_TRUE(p->CancelEdit());
    EXPECT_EQ(pText1->GetVisibility(), KvVisibility::Visible);

    // Tab from the last wraps to the first; Shift+Tab from the first goes
    // to the last; collapsed dimensions are skipped.
    vTap(p->pDimText(6));
    IKvXamlElement* pEdit6 = page->FindName(L"Dim6Edit");
    // Tab commits before it moves on, so 2400.0 is already shown as 2400 when the editor of
    // dimension 1 opens.
    pEdit6->SetText(L"2400.0");
    vKeyUp(pEdit6, VK_TAB);
    EXPECT_EQ(p->pDimText(6)->GetText(), L"2400");
    EXPECT_EQ(p->pCurrentEditor(), pEdit1);
    CKvTestDriver::SetKeyDown(VK_SHIFT, true);
    vKeyUp(pEdit1, VK_TAB);
    EXPECT_EQ(p->pCurrentEditor(), pEdit6);
    CKvTestDriver::SetKeyDown(VK_SHIFT, false);
    // Back to the basic set of 1, 3 and 6, which is why the Tab from 1 further down lands on 3 and
    // not on 2.
    p->SetMore(false, false);
    EXPECT_FALSE(p->IsEditing());  // switching sets drops the open edit
    vTap(p->pDimText(1));
    vKeyUp(pEdit1, VK_TAB);
    EXPECT_EQ(p->pCurrentEditor(), page->FindName(L"Dim3Edit"));

    // A LostFocus of an editor that is not the open one changes nothing.
    pEdit6->RaiseEvent(L"LostFocus");
    EXPECT_TRUE(p->IsEditing());
    // The counterpart: losing the focus of the open editor does end the edit.
    page->FindName(L"Dim3Edit")->RaiseEvent(L"LostFocus");
    EXPECT_FALSE(p->IsEditing());
}

TEST_F(Wizard, PageValuesFollowTheShownSetAndMoreCopiesFromTheBasicOnes)
{
    Instance page(L"PlaneMacro1A");
    auto* p = page.as<CPlaneMacroPage>();
    // Numbers go to the dimensions by position, the first to dimension 1. The seventh has no
    // dimension on this page and is ignored, as the count of six below confirms.
    p->SetValues(JsonObject::Parse(L"{\"Dimensions\":[1,2,3,4,5,6,7]}"));
    p->SetMore(false, false);
    JsonObject values = p->GetValues();
    JsonArray dims = values.GetNamedArray(L"Dimensions", JsonArray());
    // Only shown dimensions are reported, and by their place among those shown: with More off,
    // indexes 0, 1 and 2 stand for dimensions 1, 3 and 6. Positions in a reported array therefore
    // can't be read as dimension numbers unless More is on.
    ASSERT_EQ(dims.Size(), 3u);
    EXPECT_EQ(dims.GetNumberAt(0), 1);
    EXPECT_EQ(dims.GetNumberAt(1), 3);
    EXPECT_EQ(dims.GetNumberAt(2), 6);
    EXPECT_FALSE(values.HasKey(L"Active"));
    p->SetMore(true, false);
    EXPECT_EQ(p->GetValues().GetNamedArray(L"Dimensions", JsonArray()).Size(), 6u);
    EXPECT_EQ(p->pDimText(5)->GetText(), L"5");  // hidden values are kept
    // With the second argument set, the extended dimensions are overwritten: 2 takes the value of
    // 1, 4 that of 3, and 5 that of 6. Whatever they held before is lost.
    p->SetMore(true, true);
    EXPECT_EQ(p->pDimText(2)->GetText(), L"1");
    EXPECT_EQ(p->pDimText(4)->GetText(), L"3");
    EXPECT_EQ(p->pDimText(5)->GetText(), L"6");  // from 6, not from 4

    // Fewer numbers than dimensions set the first ones; a missing "Active"
    // keeps the flags; a wrong entry type fails the call.
    p->SetValues(JsonObject::Parse(L"{\"Dimensions\":[9,8],\"Active\":[true,false,true,true,true,true]}"));
    EXPECT_EQ(p->pDimText(1)->GetText(), L"9");
    EXPECT_EQ(p->pDimText(3)->GetText(), L"3");
    EXPECT_EQ(p->pDimText(2)->GetTag(), KvXamlValue(false));
    // A number too large for plain digits is shown with an exponent. The call names no flags and
    // still leaves six of them in place.
    p->SetValues(JsonObject::Parse(L"{\"Dimensions\":[1e25]}"));
    EXPECT_EQ(p->pDimText(1)->GetText(), L"1e+25");
    EXPECT_EQ(p->ActiveFlags().size(), 6u);
    EXPECT_THROW(p->SetValues(JsonObject::Parse(L"{\"Dimensions\":[\"x\"]}")), std::invalid_argument);
}

TEST_F(Wizard, AlternativeDimensionsSwapOnTapAndTravelWithTheirCopies)
{
    Instance page(L"PlaneMacro1C");
    auto* p = page.as<CPlaneMacroPage>();
    JsonArray dims, active;
    // Dimension i gets the value i * 100, so a copied number tells where it came from. Of the
    // alternatives, 9, 10, 13 and 14 start inactive.
    for (int i = 1; i <= 14; ++i) {
        dims.Append(JsonValue::CreateNumberValue(i * 100));
        active.Append(JsonValue::CreateBooleanValue(i != 9 && i != 10 && i != 13 && i != 14));
    }
    JsonObject values;
    values.SetNamedValue(L"Dimensions", JsonValue::CreateArrayValue(dims));
    values.SetNamedValue(L"Active", JsonValue::CreateArrayValue(active));
    p->SetValues(values);
    p->SetMore(false, false);
    // An inactive dimension stays visible and is told apart by its grey label, the same grey that
    // SetTextEnabledLook gives.
    EXPECT_EQ(p->pDimText(9)->GetForeground()->crColor, RGB(128, 128, 128));

    // Tab never activates a partner: from 7 it skips the inactive 9.
    vTap(p->pDimText(7));
    vKeyUp(page->FindName(L"Dim7Edit"), VK_TAB);
    EXPECT_EQ(p->pCurrentEditor(), page->FindName(L"Dim11Edit"));
    p->CancelEdit();

    // A tap on the inactive partner swaps the pair: 9 becomes active and opens for editing, and 7
    // turns grey. Cancelling the edit afterwards drops the typed text but not the swap, as the
    // flags read next show.
    vTap(p->pDimText(9));
    EXPECT_EQ(p->pCurrentEditor(), page->FindName(L"Dim9Edit"));
    EXPECT_EQ(p->pDimText(9)->GetTag(), KvXamlValue(true));
    EXPECT_EQ(p->pDimText(7)->GetTag(), KvXamlValue(false));
    EXPECT_EQ(p->pDimText(7)->GetForeground()->crColor, RGB(128, 128, 128));
    p->CancelEdit();
    JsonArray flags = p->GetValues().GetNamedArray(L"Active", JsonArray());
    ASSERT_EQ(flags.Size(), 7u);  // 1, 3, 6, 7, 9, 11, 13
    // Indexes count the shown dimensions, so 3 is dimension 7 and 4 is dimension 9.
    EXPECT_FALSE(flags.GetBooleanAt(3));
    EXPECT_TRUE(flags.GetBooleanAt(4));

    // Switching More on copies 7 to 8 with its flag.
    p->SetMore(true, true);
    EXPECT_EQ(p->pDimText(8)->GetText(), L"700");
    // ActiveFlags covers all dimensions and counts from 0: index 7 is dimension 8, inactive like
    // 7, and index 9 is dimension 10, active like 9.
    EXPECT_EQ(p->ActiveFlags()[7], false);
    EXPECT_EQ(p->ActiveFlags()[9], true);
    // A tap on an inactive dimension without partner does nothing.
    IKvXamlElement standalone(KvXamlKind::TextBlock);
    standalone.SetTag(false);
    EXPECT_FALSE(p->BeginDimensionEdit(&standalone, true));
}

TEST_F(Wizard, PlaneMacroDialogForwardsByItemIndexAndCancelsEditsBeforeSteps)
{
    Instance dialog(L"PlaneMacroDialog");
    auto* pDlg = dialog.as<IPlaneMacroDialog>();
    ASSERT_NE(pDlg, nullptr);
    IKvXamlElement* pSelector = pDlg->MacroSelector();
    // The three pages in the host's order, and an item that is no page.
    ASSERT_EQ(pSelector->GetItems().size(), 3u);
    // Becomes item 3, behind the pages. The test gives up its own reference once the item is
    // added, so the pointer isn't used again after Release.
    auto* pOther = new IKvXamlElement(KvXamlKind::TextBlock);
    pSelector->AddItem(pOther);
    pOther->Release();
    // The count is 4, which makes it the first index past the end. Values set there are dropped
    // silently, and reading there gives an empty object just as for the text block at index 3.
    const size_t nItems = pSelector->GetItems().size();
    for (IKvXamlElement* pButton : {pDlg->CancelButton(), pDlg->BackButton(), pDlg->NextButton(),
                                    pDlg->FinishButton(), pDlg->PreviousMacroButton(), pDlg->NextMacroButton()})
        EXPECT_TRUE(pButton && pButton->IsKindOf(KvXamlKind::Button));

    // Set before the values: the host's own numbers must stand as sent, without a copy of the
    // basic ones laid over them.
    pDlg->SetMore(true);
    EXPECT_EQ(pDlg->MoreCheckBox()->GetIsChecked(), true);
    pDlg->SetPageValues(0, JsonObject::Parse(L"{\"Dimensions\":[1,2,3,4,5,6]}"));
    pDlg->SetPageValues(2, JsonObject::Parse(L"{\"Dimensions\":[10,20,30,40,50,60,70,80,90,100,110,120,130,140]}"));
    pDlg->SetPageValues(uint32_t(nItems), JsonObject::Parse(L"{\"Dimensions\":[7]}"));
    EXPECT_EQ(pDlg->GetPageValues(0).GetNamedArray(L"Dimensions", JsonArray()).GetNumberAt(1), 2);  // the host's value
    EXPECT_EQ(pDlg->GetPageValues(2).GetNamedArray(L"Dimensions", JsonArray()).Size(), 14u);
    EXPECT_EQ(pDlg->GetPageValues(3).Size(), 0u) << "an item that is no page";
    EXPECT_EQ(pDlg->GetPageValues(uint16_t(nItems)).Size(), 0u);

    // The user's off and on copies the basic values into the extended ones.
    pDlg->MoreCheckBox()->SetIsChecked(false);
    EXPECT_EQ(pDlg->GetPageValues(0).GetNamedArray(L"Dimensions", JsonArray()).Size(), 3u);
    pDlg->MoreCheckBox()->SetIsChecked(true);
    // Index 1 is dimension 2. It held the host's 2 and now holds 1, copied from dimension 1 when
    // the box was checked again.
    EXPECT_EQ(pDlg->GetPageValues(0).GetNamedArray(L"Dimensions", JsonArray()).GetNumberAt(1), 1);

    // No selection, or a selected item that is no page: nothing to cancel.
    EXPECT_FALSE(pDlg->CancelEdit());
    pSelector->SetSelectedIndex(3);
    EXPECT_FALSE(pDlg->IsEditing());
    pSelector->SetSelectedIndex(0);
    auto* pPage = dynamic_cast<CPlaneMacroPage*>(pSelector->GetItems()[0]);
    pPage->pDimText(1)->RaiseEvent(L"Tapped");
    EXPECT_TRUE(pDlg->IsEditing());
    pPage->pCurrentEditor()->SetText(L"999");
    // Starts as true, so a handler that never ran would fail the check as well.
    bool bHostSawEditing = true;
    // Stands in for the host, whose handler joins after the dialog was built. By the time it runs
    // the dialog must have closed the edit, since a host may read the page values right there.
    pDlg->NextMacroButton()->AddClickHandler([&](IKvXamlElement*) { bHostSawEditing = pDlg->IsEditing(); });
    pDlg->NextMacroButton()->RaiseClick();
    EXPECT_FALSE(bHostSawEditing);
    // The typed 999 is thrown away and not committed; the dimension keeps the 1 it had before the
    // tap.
    EXPECT_EQ(pDlg->GetPageValues(0).GetNamedArray(L"Dimensions", JsonArray()).GetNumberAt(0), 1);
}

} // namespace
