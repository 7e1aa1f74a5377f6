// The roof settings dialog takes the settings text, shows the wall page with
// its member, keeps the page's edits when the user moves between pages and
// returns the whole object; the wall page edits types, textures, colours
// and placement values in the member it was given.
#include "XamlTestSupport.h"

#include "platform/win32/ui/WinUser.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/roofsettings/KapRoofSettings.h"
#include "xamlcontrols/roofsettings/KapRoofSettingsWallPage.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace xamltest;
using namespace QelBrelXamlControls;
namespace fs = std::filesystem;

namespace {

// Serves both as the activatable class name and as the key of the wall page's member in the
// settings object, so one constant finds the page and its stored values.
const wchar_t* const kWall = L"QelBrelXamlControls.KapRoofSettingsWallPage";

// Gives the tests a real texture folder on disk, settings text that points at it, and helpers that
// drive the page as a user would: tap a value, type, press Enter.
class RoofSettings : public XamlTest
{
protected:
    void SetUp() override
    {
        XamlTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("kv_textures_" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "sub");
        // Only brick.png and wood.bmp count as textures here. notes.txt has the wrong extension
        // and inner.png lies one level down, so both must stay out of the list.
        for (const char* psz : {"brick.png", "wood.bmp", "notes.txt", "sub/inner.png"})
            std::ofstream(m_folder / psz) << "x";
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
        XamlTest::TearDown();
    }
    // Turns the folder into a Windows path by adding a drive and swapping the slashes:
    // /tmp/kv_textures_7 becomes Z:\tmp\kv_textures_7.
    std::wstring strProgramFolder() const
    {
        std::wstring s = L"Z:" + m_folder.wstring();
        for (wchar_t& c : s)
            if (c == L'/')
                c = L'\\';
        return s;
    }
    // Two named types stand around an empty name. Brick is unlocked, has a cavity and four
    // distances; Timber has one distance, no $TYPE_UNLOCKED and a texture that is not in the
    // folder. "Other" is there to show that foreign members come back.
    std::wstring strSettings() const
    {
        std::wstring strFolder = strProgramFolder();
        std::wstring strEscaped;
        // A backslash starts an escape in JSON, so each one is doubled; otherwise "\tmp" would be
        // read back as a tab followed by "mp".
        for (wchar_t c : strFolder)
            strEscaped += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        return std::wstring(L"{\"QelBrelXamlControls.KapRoofSettingsWallPage\":{")
               + L"\"$WALL_TYPE_NAMES\":[\"Brick\",\"\",\"Timber\"],"
               + L"\"$WALL_TYPE_DATA\":{\"Brick\":{\"$TYPE\":0,\"$WIDTH\":300,\"$CAVITY_WALL\":true,"
               + L"\"$DISTANCES\":[200,100,50,60],\"$TEXTURE\":\"BRICK.PNG\",\"$TEXTURE_SCALE\":2.7,\"$COLOUR\":255,"
               + L"\"$USE_COLOUR\":true,\"$TYPE_UNLOCKED\":true,\"$WALLPLATE_DEPTH\":45},"
               + L"\"Timber\":{\"$TYPE\":1,\"$WIDTH\":150,\"$CAVITY_WALL\":false,\"$DISTANCES\":[100],\"$TEXTURE\":\"none.png\"}},"
               + L"\"$SELECTED_TYPE\":0,\"$ZDIFF\":150,\"$UPPER_EDGE\":2500,\"$LOWER_EDGE\":0,\"$OFFSET\":10,"
               + L"\"$INI_ENT_EXE\":\"" + strEscaped + L"\"},\"Other\":{\"x\":1}}";
    }
    // Returns a dialog whose reference the caller must release. The checks are EXPECT, since the
    // ASSERT macros return without a value and cannot stand in a function that returns one.
    static IKvXamlElement* pCreate(const std::wstring& strJson)
    {
        IKvActivationFactory* pFactory = nullptr;
        EXPECT_EQ(KvGetActivationFactory(L"QelBrelXamlControls.KapRoofSettings", &pFactory), S_OK);
        IKvXamlElement* p = nullptr;
        // Plain activation has no way to pass the settings text, so it must be refused; the dialog
        // comes from the factory's second interface.
        EXPECT_EQ(pFactory->ActivateInstance(&p), E_NOTIMPL);
        auto* pCreator = dynamic_cast<IKapRoofSettingsFactory*>(pFactory);
        EXPECT_NE(pCreator, nullptr);
        EXPECT_EQ(pCreator->CreateInstance(strJson, &p), S_OK);
        // One release is enough: the dynamic_cast gave another view of the same factory and took
        // no reference.
        pFactory->Release();
        return p;
    }
    // Edits one value through its pair of elements, the "Text" that shows it and the "Edit" that
    // replaces it. "Width" taps WidthText, types into WidthEdit and commits with Enter. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    static void vEdit(KapRoofSettingsWallPage* pPage, const wchar_t* pszPair, const wchar_t* pszText)
    {
        pPage->FindName(std::wstring(pszPair) + L"Text")->RaiseEvent(L"Tapped");
        IKvXamlElement* pEdit = pPage->FindName(std::wstring(pszPair) + L"Edit");
        ASSERT_EQ(pPage->pCurrentEditor(), pEdit) << "editor of " << std::string(pszPair, pszPair + wcslen(pszPair));
        pEdit->SetText(pszText);
        KvXamlEventArgs args;
        args.nKey = VK_RETURN;
        pEdit->RaiseEvent(L"KeyUp", args);
    }
    static std::wstring text(IKvXamlElement* pPage, const wchar_t* pszName) { return pPage->FindName(pszName)->GetText(); }

    // Made in SetUp and deleted with its contents in TearDown; strProgramFolder derives the
    // settings' folder from it.
    fs::path m_folder;
};

// Follows one dialog through loading, editing, changing type, reading the result and moving
// between pages. The steps build on each other: later numbers such as 80 and 280 come from earlier
// edits.
TEST_F(RoofSettings, TheDialogShowsTheWallPageAndReturnsItsEditedMember)
{
    IKvXamlElement* pDialog = pCreate(strSettings());
    ASSERT_NE(pDialog, nullptr);
    auto* pSettings = dynamic_cast<KapRoofSettings*>(pDialog);
    vEnterTree(pDialog);
    auto* pWall = dynamic_cast<KapRoofSettingsWallPage*>(pSettings->pContentFrame()->GetContent());
    ASSERT_NE(pWall, nullptr);

    IKvXamlElement* pTypes = pWall->FindName(L"WallTypeCombo");
    ASSERT_EQ(pTypes->GetItems().size(), 2u);  // the empty name adds no entry
    EXPECT_EQ(pTypes->GetSelectedIndex(), 0);
    // $ZDIFF is shown with its sign reversed: the stored 150 reads -150.
    EXPECT_EQ(text(pWall, L"ZDiffText"), L"-150");
    // The height difference is upper edge less lower edge, 2500 - 0.
    EXPECT_EQ(text(pWall, L"HeightDiffText"), L"2500");
    // The scale loses its fraction, so 2.7 is shown as 2.
    EXPECT_EQ(text(pWall, L"TextureScaleEdit"), L"2");
    EXPECT_EQ(text(pWall, L"Distance1Text"), L"200");
    EXPECT_EQ(text(pWall, L"WidthText"), L"300");
    EXPECT_EQ(text(pWall, L"WallPlateDepthText"), L"45");
    // $COLOUR holds red in its lowest byte, so 255 is pure red; the picker's first component is
    // the opacity.
    EXPECT_EQ(pWall->FindName(L"ColourPickerCtrl")->GetColor(), (KvColor {255, 255, 0, 0}));
    // Filling the controls must not count as an edit, or a type would be marked changed just by
    // being shown.
    EXPECT_FALSE(pWall->GetHasTypeChanged());
    EXPECT_FALSE(pWall->FindName(L"NewTypeButton")->GetIsEnabled());
    // Brick has four distances, so the third is on view; Timber, with one, hides it further down.
    EXPECT_EQ(pWall->FindName(L"Distance3Text")->GetVisibility(), KvVisibility::Visible);

    // A cavity type keeps its width equal to the first plus second distance.
    vEdit(pWall, L"Distance2", L"100");
    EXPECT_EQ(text(pWall, L"Distance1Text"), L"200");
    // The new width is met by the second distance while the first stays: 280 - 200 = 80.
    vEdit(pWall, L"Width", L"280");
    EXPECT_EQ(text(pWall, L"Distance2Text"), L"80");
    EXPECT_TRUE(pWall->GetHasTypeChanged());
    EXPECT_TRUE(pWall->FindName(L"ResetTypeButton")->GetIsEnabled());
    // The sign is turned back on storing, so this typed -200 is found as 200 in the result below.
    vEdit(pWall, L"ZDiff", L"-200");
    vEdit(pWall, L"UpperEdge", L"2600");
    EXPECT_EQ(text(pWall, L"HeightDiffText"), L"2600");

    // The texture pictures arrive in the background; the list fills when
    // the flyout opens, and the type's texture is matched ignoring case.
    for (int i = 0; i < 500 && !pWall->bHasTextureFiles(); ++i) {
        // Work waiting on the dispatcher runs only when this thread pumps it. The loop is bounded
        // at 500 rounds of 10 ms, about five seconds, so a load that does not finish fails the
        // next assertion instead of hanging.
        KvDispatcherRunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(pWall->bHasTextureFiles());
    pWall->FindName(L"TextureFlyout")->RaiseEvent(L"Opening");
    IKvXamlElement* pTextures = pWall->FindName(L"TextureCombo");
    ASSERT_EQ(pTextures->GetItems().size(), 3u);  // default, brick.png, wood.bmp
    // The tag keeps the whole file name, which is what gets stored; the visible text drops the
    // extension.
    EXPECT_EQ(dynamic_cast<IImageComboBoxItem*>(pTextures->GetItems()[1])->GetTag(), L"brick.png");
    EXPECT_EQ(dynamic_cast<IImageComboBoxItem*>(pTextures->GetItems()[2])->GetItemText(), L"wood");
    EXPECT_EQ(pTextures->GetSelectedIndex(), 1);
    // With the texture found in the list, no name is left waiting for a match.
    EXPECT_EQ(pWall->strPendingTexture(), L"");
    // Opening the flyout again must not append the files a second time.
    pWall->FindName(L"TextureFlyout")->RaiseEvent(L"Opening");
    EXPECT_EQ(pTextures->GetItems().size(), 3u);

    // Leaving a changed type stores it before the next is shown; a texture
    // that is not in the folder survives unchanged.
    pTypes->SetSelectedIndex(1);
    EXPECT_EQ(text(pWall, L"Distance1Text"), L"100");
    EXPECT_EQ(text(pWall, L"WidthText"), L"280");  // a single distance leaves the width alone
    EXPECT_FALSE(pWall->GetHasTypeChanged());
    EXPECT_EQ(pWall->FindName(L"Distance3Text")->GetVisibility(), KvVisibility::Collapsed);
    // Timber's data has no $TYPE_UNLOCKED, which counts as locked, and locked values are drawn
    // grey.
    EXPECT_EQ(pWall->FindName(L"Distance1Text")->GetForeground()->crColor, RGB(128, 128, 128));  // locked

    // The result is read while Timber is on show, so Brick's values can only come from what was
    // stored when the selection changed.
    JsonObject result = JsonObject::Parse(dynamic_cast<IKapRoofSettings*>(pDialog)->GetSettingsJson());
    EXPECT_TRUE(result.HasKey(L"Other"));
    JsonObject wall = result.GetNamedValue(kWall).GetObject();
    JsonObject brick = wall.GetNamedValue(L"$WALL_TYPE_DATA").GetObject().GetNamedValue(L"Brick").GetObject();
    EXPECT_TRUE(brick.GetNamedValue(L"$HAS_TYPE_CHANGED").GetBoolean());
    // Index 1 is the second distance, the 80 worked out from the width of 280.
    EXPECT_EQ(brick.GetNamedValue(L"$DISTANCES").GetArray().GetNumberAt(1), 80);
    // The stored name takes the file's spelling, although the settings came in with BRICK.PNG.
    EXPECT_EQ(brick.GetNamedValue(L"$TEXTURE").GetString(), L"brick.png");
    EXPECT_EQ(brick.GetNamedNumber(L"$TEXTURE_SCALE"), 2);
    EXPECT_EQ(brick.GetNamedNumber(L"$COLOUR"), 255);
    JsonObject timber = wall.GetNamedValue(L"$WALL_TYPE_DATA").GetObject().GetNamedValue(L"Timber").GetObject();
    EXPECT_EQ(timber.GetNamedValue(L"$TEXTURE").GetString(), L"none.png");
    EXPECT_EQ(wall.GetNamedNumber(L"$ZDIFF"), 200);
    EXPECT_EQ(wall.GetNamedNumber(L"$UPPER_EDGE"), 2600);
    EXPECT_EQ(wall.GetNamedNumber(L"$SELECTED_TYPE"), 1);
    // The page adds this member itself; the settings text did not contain it.
    EXPECT_TRUE(wall.HasKey(L"$ORIGINAL_VALUES"));

    // Another page: the wall page is stored and nothing is being edited;
    // coming back shows the stored values.
    IKvXamlElement* pNavigation = pWall->GetParentElement() ? pDialog->FindName(L"SettingsNavigation") : nullptr;
    ASSERT_NE(pNavigation, nullptr);
    vEdit(pWall, L"Offset", L"25");
    // Opens the editor again and leaves it open, so the page change has an unfinished edit to deal
    // with.
    pWall->FindName(L"OffsetText")->RaiseEvent(L"Tapped");
    pNavigation->SetSelectedIndex(1);
    EXPECT_NE(dynamic_cast<KapRoofSettingsSurfacePage*>(pSettings->pContentFrame()->GetContent()), nullptr);
    EXPECT_FALSE(dynamic_cast<IKapRoofSettings*>(pDialog)->CancelEdit());
    EXPECT_FALSE(dynamic_cast<IKapRoofSettings*>(pDialog)->IsEditing());
    pNavigation->SetSelectedIndex(0);
    // The page is fetched from the frame again, as the earlier pointer need not be the page now
    // shown.
    auto* pWallAgain = dynamic_cast<KapRoofSettingsWallPage*>(pSettings->pContentFrame()->GetContent());
    ASSERT_NE(pWallAgain, nullptr);
    EXPECT_EQ(text(pWallAgain, L"OffsetText"), L"25");
    EXPECT_EQ(pWallAgain->FindName(L"WallTypeCombo")->GetSelectedIndex(), 1);
    pDialog->Release();
}

// Drives the wall page without a dialog, handing it the member directly as a shared object. The
// test keeps its own pointer to that object and can see that edits land in it.
TEST_F(RoofSettings, NewTypesResetsKindsColoursAndArchives)
{
    IKvXamlElement* pPage = nullptr;
    ASSERT_EQ(KvActivateInstance(kWall, &pPage), S_OK);
    auto* pWall = dynamic_cast<KapRoofSettingsWallPage*>(pPage);
    auto pObject = std::make_shared<JsonObject>(JsonObject::Parse(
        L"{\"$WALL_TYPE_NAMES\":[\"Brick\"],\"$WALL_TYPE_DATA\":{\"Brick\":{\"$TYPE\":0,\"$CAVITY_WALL\":true,"
        L"\"$DISTANCES\":[1,2,3,4],\"$TYPE_UNLOCKED\":true}},\"$SELECTED_TYPE\":-1}"));
    pWall->OnNavigatedTo(KvNavigationParameter(pObject));
    // A stored selection of -1 falls back to the first type when there is one.
    EXPECT_EQ(pWall->FindName(L"WallTypeCombo")->GetSelectedIndex(), 0);

    // Kind 2 takes the cavity away and the cavity check with it.
    pWall->FindName(L"KindCombo")->SetSelectedIndex(2);
    EXPECT_EQ(pWall->FindName(L"CavityCheck")->GetIsChecked(), false);
    EXPECT_FALSE(pWall->FindName(L"CavityCheck")->GetIsEnabled());
    EXPECT_EQ(pWall->FindName(L"NonCavityImage")->GetVisibility(), KvVisibility::Visible);

    pWall->FindName(L"ColourPickerCtrl")->SetColor(KvColor {255, 0, 128, 1});
    EXPECT_EQ(pWall->FindName(L"ColourButton")->GetBackground()->crColor, RGB(0, 128, 1));

    // A duplicate name opens the tip; a name differing in case is added and
    // takes the values shown, while the first type keeps its own.
    IKvXamlElement* pName = pWall->FindName(L"NewTypeNameEdit");
    // Opening the flyout proposes the current type's name, so pressing Enter at once gives the
    // duplicate.
    pWall->FindName(L"NewTypeFlyout")->RaiseEvent(L"Opening");
    EXPECT_EQ(pName->GetText(), L"Brick");
    KvXamlEventArgs enter;
    enter.nKey = VK_RETURN;
    pName->RaiseEvent(L"KeyUp", enter);
    EXPECT_EQ(pWall->FindName(L"DuplicateNameTip")->GetValue(L"IsOpen"), KvXamlValue(true));
    pName->SetText(L"brick");
    pName->RaiseEvent(L"KeyUp", enter);
    IKvXamlElement* pTypes = pWall->FindName(L"WallTypeCombo");
    ASSERT_EQ(pTypes->GetItems().size(), 2u);
    EXPECT_EQ(pTypes->GetSelectedIndex(), 1);
    EXPECT_EQ(pWall->GetWallTypeNames(), L"[\"Brick\",\"brick\"]");
    JsonObject data = JsonObject::Parse(pWall->GetWallTypeData());
    // Red 0, green 128 and blue 1 pack to 0 + 128 * 256 + 1 * 65536 = 98304.
    EXPECT_EQ(data.GetNamedValue(L"brick").GetObject().GetNamedNumber(L"$COLOUR"), 98304);
    EXPECT_EQ(data.GetNamedValue(L"brick").GetObject().GetNamedNumber(L"$TYPE"), 2);
    // The colour was picked while Brick was selected, yet it goes to the new type alone.
    EXPECT_FALSE(data.GetNamedValue(L"Brick").GetObject().HasKey(L"$COLOUR"));
    EXPECT_TRUE(pObject->HasKey(L"$WALL_TYPE_DATA"));  // edited in place

    // Reset of a type the host never supplied only clears the flags.
    pWall->PutHasTypeChanged(true);
    pWall->FindName(L"ResetTypeButton")->RaiseClick();
    EXPECT_FALSE(pWall->GetHasTypeChanged());
    EXPECT_EQ(pWall->FindName(L"UnlockToggle")->GetIsChecked(), false);

    // Loading an archive replaces the types; bad text changes nothing.
    EXPECT_THROW(pWall->SetWallTypes(L"{}", L"{}"), CKvHResultError);
    EXPECT_EQ(pTypes->GetItems().size(), 2u);
    pWall->SetWallTypes(L"[\"Stone\"]", L"{\"Stone\":{\"$DISTANCES\":[7,8],\"$WIDTH\":15,\"$TEXTURE_SCALE\":-2.7}}");
    ASSERT_EQ(pTypes->GetItems().size(), 1u);
    EXPECT_EQ(text(pWall, L"Distance1Text"), L"7");
    EXPECT_EQ(text(pWall, L"WidthText"), L"15");
    // The fraction is cut towards zero: -2.7 gives -2, where rounding down would give -3.
    EXPECT_EQ(text(pWall, L"TextureScaleEdit"), L"-2");
    // A scale that is not a number is left out of the stored type rather than written as zero.
    pWall->FindName(L"TextureScaleEdit")->SetText(L"abc");
    EXPECT_FALSE(JsonObject::Parse(pWall->GetWallTypeData()).GetNamedValue(L"Stone").GetObject().HasKey(L"$TEXTURE_SCALE"));
    // A boxed string is no page object.
    EXPECT_THROW(pWall->OnNavigatedTo(KvNavigationParameter(std::wstring(L"{}"))), CKvHResultError);
    pPage->Release();
}

// Valid but empty text and text that does not parse must end alike: an object whose one member is
// the empty wall page.
TEST_F(RoofSettings, AnEmptyOrBadSettingsTextGivesAnEmptyWallMember)
{
    for (const wchar_t* psz : {L"{}", L"not json"}) {
        IKvXamlElement* pDialog = pCreate(psz);
        vEnterTree(pDialog);
        JsonObject result = JsonObject::Parse(dynamic_cast<IKapRoofSettings*>(pDialog)->GetSettingsJson());
        EXPECT_EQ(result.Size(), 1u);
        EXPECT_EQ(result.GetNamedValue(kWall).GetObject().Size(), 0u);  // no type, nothing stored
        pDialog->Release();
    }
}

// A program folder that is not text is no folder: the page shows its
// values and offers only the default texture, as without a folder.
TEST_F(RoofSettings, AProgramFolderThatIsNoTextIsIgnored)
{
    // Starts from the full settings and swaps the folder's text for a number, so the other values
    // can still be checked.
    std::wstring strJson = strSettings();
    const std::wstring strKey = L"\"$INI_ENT_EXE\":\"";
    const size_t nAt = strJson.find(strKey);
    ASSERT_NE(nAt, std::wstring::npos);
    // The path holds no quotation mark, so the first one after the key closes the value; the
    // replacement takes it along.
    const size_t nEnd = strJson.find(L'"', nAt + strKey.size());
    strJson.replace(nAt, nEnd + 1 - nAt, L"\"$INI_ENT_EXE\":12");
    // Declared outside the macro's block because the checks after it still need the dialog.
    IKvXamlElement* pDialog = nullptr;
    EXPECT_NO_THROW({
        pDialog = pCreate(strJson);
        vEnterTree(pDialog);
    });
    ASSERT_NE(pDialog, nullptr);
    auto* pSettings = dynamic_cast<KapRoofSettings*>(pDialog);
    auto* pWall = dynamic_cast<KapRoofSettingsWallPage*>(pSettings->pContentFrame()->GetContent());
    ASSERT_NE(pWall, nullptr);
    EXPECT_EQ(text(pWall, L"ZDiffText"), L"-150");
    EXPECT_FALSE(pWall->bHasTextureFiles());
    pWall->FindName(L"TextureFlyout")->RaiseEvent(L"Opening");
    EXPECT_EQ(pWall->FindName(L"TextureCombo")->GetItems().size(), 1u) << "the default entry only";
    pDialog->Release();
}

} // namespace
