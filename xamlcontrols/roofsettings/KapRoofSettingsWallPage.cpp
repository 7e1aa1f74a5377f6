/*
 * Edits the wall types of the roof settings, and the values common to them, in a JSON object
 * shared with the caller. LoadFromJson fills the page from it, LoadSelectedType fills the controls
 * of one type, and StoreType writes the controls back. The controls hold one type at a time, so a
 * changed type is stored before another is loaded. Setting controls can run handlers that mark the
 * type as changed, so both loaders write that flag last. Texture files are searched for
 * asynchronously and become list entries when the texture flyout opens.
 */
#include "xamlcontrols/roofsettings/KapRoofSettingsWallPage.h"

#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtDispatcher.h"
#include "xamlcontrols/App.h"
#include "xamlcontrols/ButtonColours.h"
#include "xamlcontrols/PropertiesJson.h"

#include <cwctype>

namespace QelBrelXamlControls {

namespace {


// The elements the page's code uses, with their kinds.
const std::pair<const wchar_t*, KvXamlKind> g_aElements[] = {
    {L"WallTypeCombo", KvXamlKind::ComboBox}, {L"KindCombo", KvXamlKind::ComboBox},
    {L"CavityCheck", KvXamlKind::CheckBox}, {L"OutsideSupportCheck", KvXamlKind::CheckBox},
    {L"Distance1Text", KvXamlKind::TextBlock}, {L"Distance1Edit", KvXamlKind::TextBox},
    {L"Distance2Text", KvXamlKind::TextBlock}, {L"Distance2Edit", KvXamlKind::TextBox},
    {L"Distance3Text", KvXamlKind::TextBlock}, {L"Distance3Edit", KvXamlKind::TextBox},
    {L"Distance4Text", KvXamlKind::TextBlock}, {L"Distance4Edit", KvXamlKind::TextBox},
    {L"WidthText", KvXamlKind::TextBlock}, {L"WidthEdit", KvXamlKind::TextBox},
    {L"WallPlateDepthText", KvXamlKind::TextBlock}, {L"NonCavityImage", KvXamlKind::Image},
    {L"CavityImage", KvXamlKind::Image}, {L"ReferenceLineCombo", KvXamlKind::ComboBox},
    {L"DirectionCombo", KvXamlKind::ComboBox}, {L"UpperEdgeText", KvXamlKind::TextBlock},
    {L"UpperEdgeEdit", KvXamlKind::TextBox}, {L"LowerEdgeText", KvXamlKind::TextBlock},
    {L"LowerEdgeEdit", KvXamlKind::TextBox}, {L"HeightDiffText", KvXamlKind::TextBlock},
    {L"ZDiffText", KvXamlKind::TextBlock}, {L"ZDiffEdit", KvXamlKind::TextBox},
    {L"OffsetText", KvXamlKind::TextBlock}, {L"OffsetEdit", KvXamlKind::TextBox},
    {L"TextureFlyout", KvXamlKind::Flyout}, {L"TextureCombo", KvXamlKind::ComboBox},
    {L"TextureScaleEdit", KvXamlKind::TextBox}, {L"UseColourCheck", KvXamlKind::CheckBox},
    {L"ColourButton", KvXamlKind::Button}, {L"ColourPicker", KvXamlKind::UserControl},
    {L"NewTypeButton", KvXamlKind::Button}, {L"ResetTypeButton", KvXamlKind::Button},
    {L"DuplicateNameTip", KvXamlKind::TeachingTip}, {L"NewTypeFlyout", KvXamlKind::Flyout},
    {L"NewTypeNameEdit", KvXamlKind::TextBox}, {L"UnlockToggle", KvXamlKind::ToggleButton},
    {L"LockIcon", KvXamlKind::FontIcon}, {L"ArchiveLoadItem", KvXamlKind::MenuFlyoutItem},
    {L"ArchiveSaveItem", KvXamlKind::MenuFlyoutItem},
};

// The nine display/editor pairs, in tab order.
const wchar_t* const g_aPairs[] = {L"Distance4", L"Distance3", L"Width", L"Distance2", L"Distance1",
                                   L"ZDiff", L"UpperEdge", L"LowerEdge", L"Offset"};

// The handlers using this are registered by this page's own constructor, so self is known to be a
// wall page.
KapRoofSettingsWallPage& page(CXamlControl& self) { return static_cast<KapRoofSettingsWallPage&>(self); }

template <void (KapRoofSettingsWallPage::*pfn)(IKvXamlElement*, KvXamlEventArgs&)>
CXamlControl::Handler pageHandler()
{
    return [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { (page(self).*pfn)(p, a); };
}

// Gives an empty string for a null item and for content that is not text, so a combo box without a
// selection can still be asked for its name.
std::wstring strContent(const IKvXamlElement* pItem)
{
    const std::wstring* p = pItem ? std::get_if<std::wstring>(&pItem->GetValue(L"Content")) : nullptr;
    return p ? *p : std::wstring();
}

// Folds only A to Z, whatever the locale: "Brick.PNG" equals "brick.png", but "Ä.png" and "ä.png"
// differ.
bool bEqualNoCaseAscii(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z')
            x = wchar_t(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z')
            y = wchar_t(y - L'A' + L'a');
        if (x != y)
            return false;
    }
    return true;
}

// A missing key and an explicit null both give an empty object, so lookups can be chained. A value
// of another type goes to GetObject, which fails.
JsonObject objectOr(const JsonObject& obj, const wchar_t* pszKey)
{
    const JsonValue v = obj.GetNamedValue(pszKey, JsonValue::CreateNullValue());
    if (v.ValueType() == JsonValueType::Null)
        return JsonObject();
    return v.GetObject();
}

// Reads a number the page relies on; a key of another type fails the call.
std::optional<double> optStrictNumber(const JsonObject& obj, const wchar_t* pszKey)
{
    if (!obj.HasKey(pszKey))
        return std::nullopt;
    return obj.GetNamedValue(pszKey).GetNumber();
}

std::optional<bool> optStrictBoolean(const JsonObject& obj, const wchar_t* pszKey)
{
    if (!obj.HasKey(pszKey))
        return std::nullopt;
    return obj.GetNamedValue(pszKey).GetBoolean();
}

} // namespace

KapRoofSettingsWallPage::KapRoofSettingsWallPage() : CXamlControl(KvXamlKind::Page)
{
    // OnKindSelectionChanged takes its arguments by pointer, since ApplyLockState calls it with
    // null, and so does not fit pageHandler.
    std::map<std::wstring, Handler> handlers = {
        {L"OnWallTypeSelectionChanged", pageHandler<&KapRoofSettingsWallPage::OnWallTypeSelectionChanged>()},
        {L"OnKindSelectionChanged",
         [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { page(self).OnKindSelectionChanged(p, &a); }},
        {L"OnCavityToggled", pageHandler<&KapRoofSettingsWallPage::OnCavityToggled>()},
        {L"MarkTypeChanged", pageHandler<&KapRoofSettingsWallPage::MarkTypeChanged>()},
        {L"OnUnlockClicked", pageHandler<&KapRoofSettingsWallPage::OnUnlockClicked>()},
        {L"OnResetTypeClicked", pageHandler<&KapRoofSettingsWallPage::OnResetTypeClicked>()},
        {L"OnNewTypeFlyoutOpening", pageHandler<&KapRoofSettingsWallPage::OnNewTypeFlyoutOpening>()},
        {L"OnNewTypeNameKeyUp", pageHandler<&KapRoofSettingsWallPage::OnNewTypeNameKeyUp>()},
        {L"OnTextureFlyoutOpening", pageHandler<&KapRoofSettingsWallPage::OnTextureFlyoutOpening>()},
        {L"OnDimensionTapped",
         [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { page(self).OnDimensionTapped(p, a); }},
        {L"OnDimensionEditorKeyUp",
         [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { page(self).OnDimensionEditorKeyUp(p, a); }},
        {L"OnDimensionEditorLostFocus",
         [](CXamlControl& self, IKvXamlElement* p, KvXamlEventArgs& a) { page(self).OnDimensionEditorLostFocus(p, a); }},
    };
    vLoadMarkup(L"KapRoofSettingsWallPage", handlers);
    // The map has to be filled before anything below calls el, which gives null for a name not in
    // it.
    for (const auto& [pszName, kind] : g_aElements)
        m_elements[pszName] = CElementRef(pNamed(pszName, kind));
    m_archiveLoadItem = m_elements[L"ArchiveLoadItem"];
    m_archiveSaveItem = m_elements[L"ArchiveSaveItem"];
    auto* pPicker = dynamic_cast<IQelColourPicker*>(el(L"ColourPicker"));
    if (!pPicker)
        throw CKvHResultError(E_NOINTERFACE);
    // The picker is an element of this page, so a strong reference in its callback would form a
    // cycle that keeps the page alive. Resolve hands out a counted reference, which the Release
    // gives back.
    const WeakRef weakSelf = GetWeakRef();
    pPicker->AddColourChanged([weakSelf](IKvXamlElement* pSender, KvXamlEventArgs& args) {
        if (IKvXamlElement* pSelf = weakSelf.Resolve()) {
            static_cast<KapRoofSettingsWallPage*>(pSelf)->OnColourChanged(pSender, args);
            pSelf->Release();
        }
    });

    vClearCurrentEditor();
    for (const wchar_t* pszPair : g_aPairs) {
        IKvXamlElement* pText = el((std::wstring(pszPair) + L"Text").c_str());
        vAddEditor(pText, el((std::wstring(pszPair) + L"Edit").c_str()));
        vAddDimensionBlock(pText);
    }
    // The displays for the edges, the offset and ZDiff stay out of this list: StoreType keeps
    // those values with the page and not with the type, so the lock of a type does not cover them.
    for (const wchar_t* psz : {L"Distance1Text", L"Distance2Text", L"WidthText", L"Distance3Text", L"Distance4Text"})
        m_lockDisplays.push_back(m_elements[psz]);
    for (const wchar_t* psz : {L"TextureCombo", L"TextureScaleEdit", L"UseColourCheck", L"ColourPicker"})
        m_lockControls.push_back(m_elements[psz]);
    ApplyLockState();
}

// Callers such as bChecked use the result without a null check, so a new name has to be entered in
// g_aElements first.
IKvXamlElement* KapRoofSettingsWallPage::el(const wchar_t* pszName) const
{
    auto it = m_elements.find(pszName);
    return it == m_elements.end() ? nullptr : it->second.get();
}

bool KapRoofSettingsWallPage::bChecked(const wchar_t* pszName) const
{
    return el(pszName)->GetIsChecked().value_or(false);
}

std::wstring KapRoofSettingsWallPage::strSelectedTypeName() const
{
    return strContent(el(L"WallTypeCombo")->GetSelectedItem());
}

void KapRoofSettingsWallPage::PutHasTypeChanged(bool bChanged)
{
    if (bChanged == m_bHasTypeChanged)
        return;
    m_bHasTypeChanged = bChanged;
    // The two buttons follow the flag, as their binding does.
    el(L"NewTypeButton")->SetIsEnabled(bChanged);
    el(L"ResetTypeButton")->SetIsEnabled(bChanged);
}

// The page works on the very object it is handed, so StoreType's changes are visible to the
// caller. A null pointer or no parameter gives a new empty object; another kind of parameter is
// refused.
void KapRoofSettingsWallPage::OnNavigatedTo(const KvNavigationParameter& parameter)
{
    if (const auto* p = std::get_if<std::shared_ptr<JsonObject>>(&parameter)) {
        m_pPage = *p ? *p : std::make_shared<JsonObject>();
    } else if (std::holds_alternative<std::monostate>(parameter)) {
        m_pPage = std::make_shared<JsonObject>();
    } else {
        throw CKvHResultError(E_NOINTERFACE);
    }
    LoadFromJson();
}

void KapRoofSettingsWallPage::LoadFromJson()
{
    JsonObject& obj = *m_pPage;
    // StoreType puts this text into the page's own JSON. While it is there, a page created anew
    // after navigating away resets to the state first loaded and not to the one last stored.
    const std::optional<std::wstring> original = optString(obj, L"$ORIGINAL_VALUES");
    if (obj.HasKey(L"$ORIGINAL_VALUES") && !original)
        obj.GetNamedValue(L"$ORIGINAL_VALUES").GetString();  // a key of the wrong type fails the load
    m_original = JsonObject::Parse(original ? *original : obj.Stringify());

    IKvXamlElement* pTypes = el(L"WallTypeCombo");
    pTypes->ClearItems();
    const JsonArray names = obj.GetNamedArray(L"$WALL_TYPE_NAMES", JsonArray());
    for (unsigned i = 0; i < names.Size(); ++i) {
        const std::wstring strName = names.GetStringAt(i);
        if (strName.empty())
            continue;
        IKvXamlElement* pItem = new IKvXamlElement(KvXamlKind::ComboBoxItem);
        pItem->SetValue(L"Content", strName);
        pTypes->AddItem(pItem);
        pItem->Release();
    }
    const double dSel = optStrictNumber(obj, L"$SELECTED_TYPE").value_or(0);
    // The cast to unsigned turns a negative index into a huge one, so one comparison covers both
    // ends: -1, or 5 with three types, selects the first type.
    unsigned long long nSel = static_cast<unsigned long long>(static_cast<long long>(nTruncate(dSel)));
    const size_t nCount = pTypes->GetItems().size();
    if (nSel >= nCount)
        nSel = 0;
    if (nCount > 0)
        pTypes->SetSelectedIndex(int(nSel));

    for (const auto& [pszCombo, pszKey] : {std::pair {L"ReferenceLineCombo", L"$REFERENCE_LINE"}, std::pair {L"DirectionCombo", L"$DIRECTION"}}) {
        IKvXamlElement* pCombo = el(pszCombo);
        // The first entry is preset, so a missing or out-of-range index still leaves a valid
        // choice.
        pCombo->SetSelectedIndex(0);
        if (const std::optional<double> d = optStrictNumber(obj, pszKey)) {
            const long long n = nTruncate(*d);
            if (n >= 0 && size_t(n) < pCombo->GetItems().size())
                pCombo->SetSelectedIndex(int(n));
        }
    }

    // The lower edge is read first because the difference needs it: upper 300 and lower 120 show
    // 180. A missing lower edge counts as 0.
    double dLower = 0;
    if (const std::optional<double> d = optStrictNumber(obj, L"$LOWER_EDGE")) {
        el(L"LowerEdgeText")->SetText(strNumberText(*d));
        dLower = *d;
    }
    if (const std::optional<double> d = optStrictNumber(obj, L"$UPPER_EDGE")) {
        el(L"UpperEdgeText")->SetText(strNumberText(*d));
        el(L"HeightDiffText")->SetText(strNumberText(*d - dLower));
    }
    // The display shows the negated value and StoreType negates it back: 5 in the JSON is shown as
    // -5 and written as 5 again.
    if (const std::optional<double> d = optStrictNumber(obj, L"$ZDIFF"))
        el(L"ZDiffText")->SetText(strNumberText(-*d));
    if (const std::optional<double> d = optStrictNumber(obj, L"$OFFSET"))
        el(L"OffsetText")->SetText(strNumberText(*d));

    // The list shrinks to its default entry, but files already found are kept, so FillTextureList
    // can enter them again after a second load such as the one from SetWallTypes.
    ResetTextureList();
    // A folder given as anything but text is no folder to search.
    if (const std::optional<std::wstring> strFolder = optString(obj, L"$INI_ENT_EXE"); strFolder && !bHasTextureFiles())
        StartTextureSearch(*strFolder);

    bool bChanged = false, bUnlocked = false;
    if (pTypes->GetSelectedItem()) {
        const JsonObject data = objectOr(obj, L"$WALL_TYPE_DATA");
        const JsonObject type = objectOr(data, strSelectedTypeName().c_str());
        bChanged = optStrictBoolean(type, L"$HAS_TYPE_CHANGED").value_or(false);
        bUnlocked = optStrictBoolean(type, L"$TYPE_UNLOCKED").value_or(false);
    }
    // The click handler is called directly so that the icon and the locked controls follow the
    // state just set. PutHasTypeChanged has to come after it, because the controls set so far may
    // have raised the flag through their handlers.
    el(L"UnlockToggle")->SetIsChecked(bUnlocked);
    KvXamlEventArgs args;
    OnUnlockClicked(el(L"UnlockToggle"), args);
    PutHasTypeChanged(bChanged);
}

// Reads the type from m_original for a reset and from the page's current object otherwise. A type
// without an entry there leaves the fields as they are and ends up locked and marked as unchanged.
void KapRoofSettingsWallPage::LoadSelectedType(bool bFromOriginal)
{
    if (!el(L"WallTypeCombo")->GetSelectedItem())
        return;
    const JsonObject& source = bFromOriginal ? m_original : *m_pPage;
    const JsonObject data = objectOr(source, L"$WALL_TYPE_DATA");
    const std::wstring strName = strSelectedTypeName();
    bool bChanged = false, bUnlocked = false;
    if (data.HasKey(strName)) {
        const JsonObject type = data.GetNamedValue(strName).GetObject();
        const long long k = nTruncate(optStrictNumber(type, L"$TYPE").value_or(-1));
        IKvXamlElement* pKind = el(L"KindCombo");
        if (k >= 0 && size_t(k) < pKind->GetItems().size())
            pKind->SetSelectedIndex(int(k));
        bool bCavity = false;
        // Set to the indeterminate state first, so that a missing key does not keep the tick of
        // the type shown before. StoreType writes that state as false.
        el(L"CavityCheck")->SetIsChecked(std::nullopt);
        if (const std::optional<bool> b = optStrictBoolean(type, L"$CAVITY_WALL")) {
            el(L"CavityCheck")->SetIsChecked(*b);
            bCavity = *b;
        }
        el(L"OutsideSupportCheck")->SetIsChecked(std::nullopt);
        if (const std::optional<bool> b = optStrictBoolean(type, L"$OUTSIDE_SUPPORT"))
            el(L"OutsideSupportCheck")->SetIsChecked(*b);
        // The name waits here because the list may still hold just its default entry;
        // SelectTextureByName clears it once an entry matches.
        m_strPendingTexture.clear();
        if (type.HasKey(L"$TEXTURE"))
            m_strPendingTexture = type.GetNamedValue(L"$TEXTURE").GetString();
        SelectTextureByName();
        el(L"TextureScaleEdit")->SetText(strIntegerText(nTruncate(optStrictNumber(type, L"$TEXTURE_SCALE").value_or(0))));
        el(L"UseColourCheck")->SetIsChecked(std::nullopt);
        if (const std::optional<bool> b = optStrictBoolean(type, L"$USE_COLOUR"))
            el(L"UseColourCheck")->SetIsChecked(*b);
        if (const std::optional<double> d = optStrictNumber(type, L"$COLOUR")) {
            // Red is in the low byte, then green, then blue: 33023 = 255 + 256 * 128 gives R 255,
            // G 128, B 0. The number carries no alpha, so the colour is made opaque.
            const unsigned long n = static_cast<unsigned long>(static_cast<long long>(*d));
            if (auto* pPicker = dynamic_cast<IQelColourPicker*>(el(L"ColourPicker")))
                pPicker->GetColourPickerCtrl()->SetColor(KvColor {255, BYTE(n), BYTE(n >> 8), BYTE(n >> 16)});
        }
        if (type.HasKey(L"$DISTANCES")) {
            const JsonArray dist = type.GetNamedValue(L"$DISTANCES").GetArray();
            const unsigned n = dist.Size();
            if (n >= 1)
                el(L"Distance1Text")->SetText(strNumberText(dist.GetNumberAt(0)));
            if (n >= 2) {
                el(L"Distance2Text")->SetText(strNumberText(dist.GetNumberAt(1)));
                // With a cavity the width is the sum of the first two distances, so 100 and 180
                // show 280 and $WIDTH is not read. Without one it comes from $WIDTH, and a missing
                // key leaves the text as it was.
                if (bCavity)
                    el(L"WidthText")->SetText(strNumberText(dist.GetNumberAt(0) + dist.GetNumberAt(1)));
                else if (const std::optional<double> w = optStrictNumber(type, L"$WIDTH"))
                    el(L"WidthText")->SetText(strNumberText(*w));
            }
            if (n >= 3)
                el(L"Distance3Text")->SetText(strNumberText(dist.GetNumberAt(2)));
            if (n >= 4)
                el(L"Distance4Text")->SetText(strNumberText(dist.GetNumberAt(3)));
        }
        bChanged = optStrictBoolean(type, L"$HAS_TYPE_CHANGED").value_or(false);
        bUnlocked = optStrictBoolean(type, L"$TYPE_UNLOCKED").value_or(false);
        if (const std::optional<double> d = optStrictNumber(type, L"$WALLPLATE_DEPTH"))
            el(L"WallPlateDepthText")->SetText(strNumberText(*d));
    }
    el(L"UnlockToggle")->SetIsChecked(bUnlocked);
    KvXamlEventArgs args;
    OnUnlockClicked(el(L"UnlockToggle"), args);
    PutHasTypeChanged(bChanged);
}

// Writes what the controls show under the name of the item at index; a missing or out-of-range
// index means the selected item. If there is no item to store under, the object stays unchanged
// and its text is returned.
std::wstring KapRoofSettingsWallPage::StoreType(std::optional<int> index)
{
    IKvXamlElement* pTypes = el(L"WallTypeCombo");
    const int nCount = int(pTypes->GetItems().size());
    int i = index && *index >= 0 && *index < nCount ? *index : pTypes->GetSelectedIndex();
    if (i < 0 || i >= nCount)
        return m_pPage->Stringify();
    JsonObject& obj = *m_pPage;
    JsonObject data = objectOr(obj, L"$WALL_TYPE_DATA");
    const std::wstring strName = strContent(pTypes->GetItems()[size_t(i)]);
    auto number = [this](const wchar_t* pszName) { return dTextToNumber(el(pszName)->GetText()); };

    // The entry is built afresh, so a key that is not set below does not survive a store. The
    // entries of the other types stay in data.
    JsonObject type;
    vSetNumber(type, L"$TYPE", el(L"KindCombo")->GetSelectedIndex());
    vSetNumber(type, L"$WIDTH", number(L"WidthText"));
    vSetBoolean(type, L"$CAVITY_WALL", bChecked(L"CavityCheck"));
    vSetBoolean(type, L"$OUTSIDE_SUPPORT", bChecked(L"OutsideSupportCheck"));
    // A pending name has not been matched to an entry yet, so it goes before the selected one;
    // otherwise a store made before the list is filled would lose the texture.
    std::wstring strTexture = m_strPendingTexture;
    if (strTexture.empty())
        if (auto* pItem = dynamic_cast<IImageComboBoxItem*>(el(L"TextureCombo")->GetSelectedItem()))
            strTexture = pItem->GetTag();
    vSetString(type, L"$TEXTURE", strTexture);
    double dScale = 0;
    if (bTextToNumber(el(L"TextureScaleEdit")->GetText(), dScale))
        vSetNumber(type, L"$TEXTURE_SCALE", dScale);
    vSetBoolean(type, L"$USE_COLOUR", bChecked(L"UseColourCheck"));
    KvColor colour;
    if (auto* pPicker = dynamic_cast<IQelColourPicker*>(el(L"ColourPicker")))
        colour = pPicker->GetColourPickerCtrl()->GetColor();
    vSetNumber(type, L"$COLOUR", colour.R + 256.0 * colour.G + 65536.0 * colour.B);
    JsonArray distances;
    for (const wchar_t* psz : {L"Distance1Text", L"Distance2Text", L"Distance3Text", L"Distance4Text"})
        distances.Append(JsonValue::CreateNumberValue(number(psz)));
    type.SetNamedValue(L"$DISTANCES", JsonValue::CreateArrayValue(distances));
    vSetNumber(type, L"$WALLPLATE_DEPTH", number(L"WallPlateDepthText"));
    vSetBoolean(type, L"$HAS_TYPE_CHANGED", m_bHasTypeChanged);
    vSetBoolean(type, L"$TYPE_UNLOCKED", bChecked(L"UnlockToggle"));

    data.SetNamedValue(strName, JsonValue::CreateObjectValue(type));
    obj.SetNamedValue(L"$WALL_TYPE_DATA", JsonValue::CreateObjectValue(data));
    vSetNumber(obj, L"$REFERENCE_LINE", el(L"ReferenceLineCombo")->GetSelectedIndex());
    vSetNumber(obj, L"$DIRECTION", el(L"DirectionCombo")->GetSelectedIndex());
    vSetNumber(obj, L"$UPPER_EDGE", number(L"UpperEdgeText"));
    vSetNumber(obj, L"$LOWER_EDGE", number(L"LowerEdgeText"));
    vSetNumber(obj, L"$OFFSET", number(L"OffsetText"));
    vSetNumber(obj, L"$ZDIFF", -number(L"ZDiffText"));
    // The current selection is stored here and not i, which during a change of selection is the
    // type being left.
    vSetNumber(obj, L"$SELECTED_TYPE", pTypes->GetSelectedIndex());
    vSetString(obj, L"$ORIGINAL_VALUES", m_original.Stringify());
    return obj.Stringify();
}

bool KapRoofSettingsWallPage::CommitValue(IKvXamlElement* pTarget, IKvXamlElement* pEditor)
{
    if (!CWizardPageBase::CommitDimensionEdit(pTarget, pEditor))
        return false;
    auto is = [&](const wchar_t* pszName) { return pTarget == el(pszName); };
    auto number = [this](const wchar_t* pszName) { return dTextToNumber(el(pszName)->GetText()); };
    if (is(L"Distance1Text") || is(L"WidthText") || is(L"Distance2Text") || is(L"Distance3Text") || is(L"Distance4Text"))
        PutHasTypeChanged(true);
    const bool bCavity = bChecked(L"CavityCheck");
    // With a cavity, distance 1 and distance 2 always add up to the width, and the distance that
    // was not edited gives way. At width 280, entering 150 for distance 2 makes distance 1 130;
    // entering width 300 after that makes distance 2 170.
    if (is(L"Distance2Text") && bCavity)
        el(L"Distance1Text")->SetText(strNumberText(number(L"WidthText") - number(L"Distance2Text")));
    if ((is(L"WidthText") || is(L"Distance1Text")) && bCavity)
        el(L"Distance2Text")->SetText(strNumberText(number(L"WidthText") - number(L"Distance1Text")));
    if (is(L"UpperEdgeText") || is(L"LowerEdgeText"))
        el(L"HeightDiffText")->SetText(strNumberText(number(L"UpperEdgeText") - number(L"LowerEdgeText")));
    return true;
}

std::wstring KapRoofSettingsWallPage::GetPageJson() { return StoreType(std::nullopt); }

void KapRoofSettingsWallPage::SetWallTypes(const std::wstring& strNamesJson, const std::wstring& strDataJson)
{
    // Parse both before anything changes.
    JsonObject wrapper;
    if (!JsonObject::TryParse(L"{\"a\":" + strNamesJson + L"}", wrapper)
        || wrapper.GetNamedValue(L"a").ValueType() != JsonValueType::Array)
        throw CKvHResultError(WEB_E_INVALID_JSON_STRING);
    const JsonArray names = wrapper.GetNamedValue(L"a").GetArray();
    const JsonObject data = JsonObject::Parse(strDataJson);
    m_pPage->SetNamedValue(L"$WALL_TYPE_NAMES", JsonValue::CreateArrayValue(names));
    m_pPage->SetNamedValue(L"$WALL_TYPE_DATA", JsonValue::CreateObjectValue(data));
    // If the key stayed, LoadFromJson would take the state for a reset from the earlier data and
    // not from the new types.
    m_pPage->Remove(L"$ORIGINAL_VALUES");
    LoadFromJson();
}

std::wstring KapRoofSettingsWallPage::GetWallTypeNames()
{
    if (!m_pPage->HasKey(L"$WALL_TYPE_NAMES"))
        return L"[]";
    JsonObject wrapper;
    wrapper.SetNamedValue(L"a", m_pPage->GetNamedValue(L"$WALL_TYPE_NAMES"));
    const std::wstring s = wrapper.Stringify();
    // Cuts off the five characters before the value and the closing brace: {"a":["x"]} has 11
    // characters, so the 5 from position 5 remain, which are ["x"].
    return s.substr(5, s.size() - 6);  // {"a":...}
}

std::wstring KapRoofSettingsWallPage::GetWallTypeData()
{
    StoreType(std::nullopt);
    if (!m_pPage->HasKey(L"$WALL_TYPE_DATA"))
        return L"{}";
    return m_pPage->GetNamedValue(L"$WALL_TYPE_DATA").GetObject().Stringify();
}

void KapRoofSettingsWallPage::OnWallTypeSelectionChanged(IKvXamlElement*, KvXamlEventArgs& args)
{
    // The controls still hold the values of the type being left, so they are stored under its
    // index before LoadSelectedType overwrites them. An item no longer in the list, as after
    // clearing it, has no index to store under.
    if (m_bHasTypeChanged && args.pRemovedItem) {
        const int i = el(L"WallTypeCombo")->IndexOfItem(args.pRemovedItem);
        if (i >= 0)
            StoreType(i);
    }
    LoadSelectedType(false);
}

void KapRoofSettingsWallPage::OnKindSelectionChanged(IKvXamlElement*, KvXamlEventArgs* pArgs)
{
    // ApplyLockState passes null to refresh the cavity box without counting as a change of kind.
    if (pArgs)
        PutHasTypeChanged(true);
    const int nKind = el(L"KindCombo")->GetSelectedIndex();
    // The kind at index 2 excludes a cavity: the box is cleared and stays disabled even when the
    // type is unlocked. For the other kinds the lock alone decides.
    if (nKind == 2)
        el(L"CavityCheck")->SetIsChecked(false);
    el(L"CavityCheck")->SetIsEnabled(nKind != 2 && bChecked(L"UnlockToggle"));
}

void KapRoofSettingsWallPage::OnCavityToggled(IKvXamlElement*, KvXamlEventArgs&)
{
    const bool bCavity = bChecked(L"CavityCheck");
    el(L"NonCavityImage")->SetVisibility(bCavity ? KvVisibility::Collapsed : KvVisibility::Visible);
    // These values are only hidden without a cavity; their texts remain, and StoreType writes them
    // all the same.
    for (const wchar_t* psz : {L"CavityImage", L"Distance4Text", L"Distance3Text", L"ZDiffText"})
        el(psz)->SetVisibility(bCavity ? KvVisibility::Visible : KvVisibility::Collapsed);
    PutHasTypeChanged(true);
}

void KapRoofSettingsWallPage::MarkTypeChanged(IKvXamlElement*, KvXamlEventArgs&) { PutHasTypeChanged(true); }

void KapRoofSettingsWallPage::OnColourChanged(IKvXamlElement*, KvXamlEventArgs& args)
{
    ApplyButtonColours(el(L"ColourButton"), args.newColor);
    PutHasTypeChanged(true);
}

void KapRoofSettingsWallPage::OnUnlockClicked(IKvXamlElement*, KvXamlEventArgs&)
{
    el(L"LockIcon")->SetValue(L"Glyph", std::wstring(1, bChecked(L"UnlockToggle") ? wchar_t(0xE785) : wchar_t(0xE72E)));
    ApplyLockState();
}

void KapRoofSettingsWallPage::ApplyLockState()
{
    const bool bUnlocked = bChecked(L"UnlockToggle");
    for (const CElementRef& display : m_lockDisplays)
        SetTextEnabledLook(display.get(), bUnlocked);
    for (const CElementRef& control : m_lockControls)
        control->SetIsEnabled(bUnlocked);
    OnKindSelectionChanged(nullptr, nullptr);
}

void KapRoofSettingsWallPage::OnResetTypeClicked(IKvXamlElement*, KvXamlEventArgs&) { LoadSelectedType(true); }

void KapRoofSettingsWallPage::OnNewTypeFlyoutOpening(IKvXamlElement*, KvXamlEventArgs&)
{
    IKvXamlElement* pEdit = el(L"NewTypeNameEdit");
    // The current name is offered as a start, selected so that typing replaces it. Confirmed
    // unchanged, it is caught as a duplicate on Enter.
    pEdit->SetText(strSelectedTypeName());
    pEdit->SelectAll();
}

void KapRoofSettingsWallPage::OnNewTypeNameKeyUp(IKvXamlElement*, KvXamlEventArgs& args)
{
    if (args.nKey != VK_RETURN)
        return;
    const std::wstring strName = el(L"NewTypeNameEdit")->GetText();
    IKvXamlElement* pTypes = el(L"WallTypeCombo");
    // Names are the keys of $WALL_TYPE_DATA, so a second type of the same name would overwrite the
    // entry of the first. The comparison is exact: "Wall" and "wall" can both exist.
    for (IKvXamlElement* pItem : pTypes->GetItems())
        if (strContent(pItem) == strName) {
            IKvXamlElement* pTip = el(L"DuplicateNameTip");
            pTip->SetValue(L"Target", std::wstring(L"NewTypeButton"));
            pTip->SetValue(L"IsOpen", true);
            return;
        }
    IKvXamlElement* pItem = new IKvXamlElement(KvXamlKind::ComboBoxItem);
    pItem->SetValue(L"Content", strName);
    pTypes->AddItem(pItem);
    pItem->Release();
    // The flag is cleared before the selection moves; otherwise OnWallTypeSelectionChanged would
    // store the edited values under the old type as well as the new one.
    if (m_bHasTypeChanged)
        PutHasTypeChanged(false);
    JsonArray names = m_pPage->GetNamedArray(L"$WALL_TYPE_NAMES", JsonArray());
    names.Append(JsonValue::CreateStringValue(strName));
    m_pPage->SetNamedValue(L"$WALL_TYPE_NAMES", JsonValue::CreateArrayValue(names));
    const int nNew = int(pTypes->GetItems().size()) - 1;
    // The new type starts with the values now in the controls. They are stored before it is
    // selected, because the selection handler loads the type from the page's object.
    StoreType(nNew);
    pTypes->SetSelectedIndex(nNew);
    el(L"NewTypeFlyout")->Hide();
}

void KapRoofSettingsWallPage::OnTextureFlyoutOpening(IKvXamlElement*, KvXamlEventArgs&) { FillTextureList(); }

// ---- the texture list

void KapRoofSettingsWallPage::ResetTextureList()
{
    IKvXamlElement* pCombo = el(L"TextureCombo");
    pCombo->ClearItems();
    // The entry at index 0 stands for the default texture and is the only one until
    // FillTextureList adds the files.
    IKvXamlElement* pDefault = nullptr;
    if (FAILED(KvActivateInstance(L"QelBrelXamlControls.ImageComboBoxItem", &pDefault)))
        throw CKvHResultError(E_FAIL);
    auto* pItem = dynamic_cast<IImageComboBoxItem*>(pDefault);
    pItem->PutItemText(strGetAppString(L"DefaultTexture"));
    pItem->PutItemImage(nullptr);
    pItem->PutTag(std::wstring());
    pCombo->AddItem(pDefault);
    pDefault->Release();
    pCombo->SetSelectedIndex(0);
}

void KapRoofSettingsWallPage::StartTextureSearch(const std::wstring& strFolder)
{
    // The page stays alive until the completion has run on the UI thread.
    AddRef();
    KvQueryFolderFilesAsync(strFolder, {L".bmp", L".png"}, [this](bool bOk, std::vector<KvStorageFile> files) {
        // The result is handled through the dispatcher, and the Release stands outside the test so
        // that a failed search gives back the page's reference too.
        KvDispatcherRunAsync([this, bOk, files = std::move(files)]() mutable {
            if (bOk)
                OnTextureFilesFound(std::move(files));
            Release();
        });
    });
}

void KapRoofSettingsWallPage::OnTextureFilesFound(std::vector<KvStorageFile> files)
{
    m_pTextureFiles = std::make_shared<const std::vector<KvStorageFile>>(std::move(files));
}

void KapRoofSettingsWallPage::FillTextureList()
{
    IKvXamlElement* pCombo = el(L"TextureCombo");
    // Does nothing until the search has delivered its files. A list longer than the default entry
    // is already filled, and filling it again would double the entries.
    if (!m_pTextureFiles || pCombo->GetItems().size() > 1)
        return;
    // Filling and selecting can run the handler that marks the type as changed, though the user
    // has changed nothing, so the flag is saved and put back.
    const bool bSaved = m_bHasTypeChanged;
    for (const KvStorageFile& file : *m_pTextureFiles) {
        IKvXamlElement* pEntry = nullptr;
        if (FAILED(KvActivateInstance(L"QelBrelXamlControls.ImageComboBoxItem", &pEntry)))
            throw CKvHResultError(E_FAIL);
        auto* pItem = dynamic_cast<IImageComboBoxItem*>(pEntry);
        pItem->PutItemText(file.strDisplayName);
        // The display name is what the user sees; the file name in the tag is what StoreType
        // writes and SelectTextureByName compares.
        pItem->PutTag(file.strName);
        IKvXamlElement* pBitmap = new IKvXamlElement(KvXamlKind::BitmapImage);
        pBitmap->SetValue(L"UriSource", file.strPath);
        pItem->PutItemImage(pBitmap);
        pBitmap->Release();
        pCombo->AddItem(pEntry);
        pEntry->Release();
    }
    SelectTextureByName();
    PutHasTypeChanged(bSaved);
}

void KapRoofSettingsWallPage::SelectTextureByName()
{
    IKvXamlElement* pCombo = el(L"TextureCombo");
    const auto& items = pCombo->GetItems();
    // The default entry is selected first and stays selected when no name is pending or none
    // matches. An unmatched name is kept, so the search is repeated once the files are in the
    // list, and StoreType can write the name until then.
    if (!items.empty())
        pCombo->SetSelectedIndex(0);
    if (m_strPendingTexture.empty())
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* pItem = dynamic_cast<IImageComboBoxItem*>(items[i]);
        if (pItem && bEqualNoCaseAscii(pItem->GetTag(), m_strPendingTexture)) {
            pCombo->SetSelectedIndex(int(i));
            m_strPendingTexture.clear();
            return;
        }
    }
}

} // namespace QelBrelXamlControls
