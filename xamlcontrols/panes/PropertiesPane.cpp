/*
 * Carries the properties of a selection from the host into a pane's controls and back again as
 * JSON text. Navigation parses the text into m_properties, the page's Loaded event runs the pane's
 * FillControls, and later edits go through ReportChanges, which has the pane write its controls
 * into the same object and hands the text to the parent frame. Keys a pane does not write
 * therefore return as they came. m_bLoaded separates the fill from user edits: it must stay false
 * until the controls are complete, and it is cleared again while a handler moves a control itself.
 * The shared helpers for combo boxes, number boxes and joist end details are followed by the wall
 * pane, which uses the base class directly.
 */
#include "xamlcontrols/panes/PropertiesPane.h"

#include "platform/win32/WinOle.h"
#include "xamlcontrols/PropertiesJson.h"

#include <cmath>
#include <limits>

namespace QelBrelXamlControls {

// Must run before the page's Loaded event, since FillControls reads the object stored here. A
// parameter that holds no string is refused with E_INVALIDARG.
void CPropertiesPane::OnNavigatedTo(const KvNavigationParameter& parameter)
{
    const std::wstring* pText = std::get_if<std::wstring>(&parameter);
    if (!pText)
        throw CKvHResultError(E_INVALIDARG);
    m_properties = JsonObject::Parse(*pText);
}

void CPropertiesPane::vLoadPaneMarkup(const std::wstring& strShortName, std::map<std::wstring, Handler> handlers,
                                      std::initializer_list<ElementSpec> elements)
{
    // The map is taken by value, so this entry can be added to the pane's own handlers; it
    // replaces one of the same name.
    handlers[L"FillControls"] = [](CXamlControl& self, IKvXamlElement* pSender, KvXamlEventArgs&) {
        // Children raise their own Loaded; only the page's runs the fill.
        if (pSender == &self)
            static_cast<CPropertiesPane&>(self).FillControls();
    };
    vLoadMarkup(strShortName, handlers);
    // The elements exist only once the markup is loaded, so the lookup comes after it. Code that
    // calls el() without a null test relies on its name being in this list.
    for (const ElementSpec& e : elements)
        m_elements[e.pszName] = CElementRef(pNamed(e.pszName, e.kind));
}

IKvXamlElement* CPropertiesPane::el(const wchar_t* pszName) const
{
    auto it = m_elements.find(pszName);
    return it == m_elements.end() ? nullptr : it->second.get();
}

// Without a type name the title is cleared when bEmptyTitle is set; otherwise the text from the
// markup stays.
void CPropertiesPane::vFillCommonKeys(const wchar_t* pszTitle, const wchar_t* pszCount, bool bEmptyTitle)
{
    if (std::optional<int> id = optTypeId(m_properties))
        m_nTypeId = *id;
    if (std::optional<std::wstring> s = optString(m_properties, kKeyObjType))
        el(pszTitle)->SetText(*s);
    else if (bEmptyTitle)
        el(pszTitle)->SetText(std::wstring());
    vShowCommonKeys(m_properties, nullptr, el(pszCount));
}

IKapPropertiesPaneFrame* CPropertiesPane::pPaneFrame() const
{
    // Looked up on each call, so the pane follows a change of parent. The cast gives null when
    // there is no parent or it is not such a frame.
    return dynamic_cast<IKapPropertiesPaneFrame*>(GetParentElement());
}

void CPropertiesPane::vReleaseFocus()
{
    if (IKapPropertiesPaneFrame* p = pPaneFrame())
        p->ReleaseFocus();
}

void CPropertiesPane::ReportChanges()
{
    // BuildResultJson writes into m_properties, so it must not run during the fill: controls not
    // yet filled would overwrite the host's values. Without a frame it is not run either.
    if (!m_bLoaded)
        return;
    IKapPropertiesPaneFrame* p = pPaneFrame();
    if (!p)
        return;
    const std::wstring strText = BuildResultJson();
    p->RaisePropertiesChanged(this, strText);
}

std::wstring strEntry(const IKvXamlElement* p)
{
    // The address of the returned value is taken, so this depends on GetValue returning a
    // reference. A null entry or content that is not text gives an empty string.
    const std::wstring* ps = p ? std::get_if<std::wstring>(&p->GetValue(L"Content")) : nullptr;
    return ps ? *ps : std::wstring();
}

void vSelectText(IKvXamlElement* pBox, const std::wstring& strText)
{
    const auto& items = pBox->GetItems();
    // The first match wins when two entries have the same text.
    for (size_t i = 0; i < items.size(); ++i)
        if (strEntry(items[i]) == strText) {
            pBox->SetSelectedIndex(int(i));
            return;
        }
    pBox->SetSelectedIndex(-1);
}

void vFillTextEntries(IKvXamlElement* pBox, const JsonArray& aTexts)
{
    pBox->ClearItems();
    for (unsigned i = 0; i < aTexts.Size(); ++i) {
        const JsonValue v = aTexts.GetAt(i);
        // Skipped elements take up no entry, so entry and array positions can differ: in ["A", 5,
        // "B"] the text B becomes entry 1.
        if (v.ValueType() != JsonValueType::String)
            continue;
        IKvXamlElement* pItem = new IKvXamlElement(KvXamlKind::ComboBoxItem);
        pItem->SetValue(L"Content", v.GetString());
        pBox->AddItem(pItem);
        // Gives up the reference held from new; from here on the item lives through the box.
        pItem->Release();
    }
}

void vSetNumberBoxText(IKvXamlElement* pBox, const std::wstring& strText)
{
    pBox->SetText(strText);
    double d = std::numeric_limits<double>::quiet_NaN();
    // The parser may have changed d before it failed, so NaN is set again. The text "250" gives
    // 250 and "abc" gives NaN, which the result builders skip.
    if (!bTextToNumber(strText, d))
        d = std::numeric_limits<double>::quiet_NaN();
    pBox->SetNumberValue(d);
}

int nRightEqualsLeftCode(const IKvXamlElement* pBox)
{
    const std::optional<bool> b = pBox->GetIsChecked();
    // Mixed must be tested first, as there is no value to read then: mixed gives 2, ticked 1 and
    // unticked 0.
    return !b ? 2 : *b ? 1 : 0;
}

void vShowRightEqualsLeft(IKvXamlElement* pBox, IKvXamlElement* pRight, long long nCode)
{
    if (nCode == 0 || nCode == 1)
        pBox->SetIsChecked(nCode == 1);
    else if (nCode == 2)
        pBox->SetIsChecked(std::nullopt);
    // A code such as 5 leaves the tick alone but still enables the right entry.
    pRight->SetIsEnabled(nCode != 1);
}

bool bRightFollowsLeft(IKvXamlElement* pBox, IKvXamlElement* pLeft, IKvXamlElement* pRight, bool& bLoaded)
{
    const std::optional<bool> same = pBox->GetIsChecked();
    if (!same)
        return false;
    bool bCopied = false;
    // With the box ticked, left at 2 and right at 0, the right entry moves to 2 and the result is
    // true. Equal entries are not set again and give false.
    if (*same && pLeft->GetSelectedIndex() != pRight->GetSelectedIndex()) {
        // The guard restores the flag at the end of this block, also when an exception leaves it.
        CQuietChange quiet(bLoaded);
        pRight->SetSelectedIndex(pLeft->GetSelectedIndex());
        bCopied = true;
    }
    pRight->SetIsEnabled(!*same);
    return bCopied;
}

// ---- walls

KapWallPropertiesPane::KapWallPropertiesPane()
{
    vLoadPaneMarkup(L"KapWallPropertiesPane",
                    {{L"OnNumberValueChanged", handler(&KapWallPropertiesPane::OnNumberValueChanged)},
                     {L"OnWallTypeSelectionChanged", handler(&KapWallPropertiesPane::OnWallTypeSelectionChanged)},
                     {L"OnCheckToggled", handler(&KapWallPropertiesPane::OnCheckToggled)}},
                    {{L"LayoutPanel", KvXamlKind::Panel}, {L"WallTypeBox", KvXamlKind::ComboBox},
                     {L"ZLowerBox", KvXamlKind::NumberBox}, {L"ZUpperBox", KvXamlKind::NumberBox},
                     {L"PlateDiffBox", KvXamlKind::NumberBox}, {L"MemberTypeBox", KvXamlKind::ComboBox},
                     {L"SupportingBox", KvXamlKind::CheckBox}, {L"HeightFromPlaneBox", KvXamlKind::CheckBox},
                     {L"MemberZLowerBox", KvXamlKind::NumberBox}, {L"MemberZUpperBox", KvXamlKind::NumberBox},
                     {L"TitleText", KvXamlKind::TextBlock}, {L"CountText", KvXamlKind::TextBlock}});
}

void KapWallPropertiesPane::FillControls()
{
    if (std::optional<int> id = optTypeId(m_properties))
        m_nTypeId = *id;
    vShowCommonKeys(m_properties, nullptr, el(L"CountText"));
    if (std::optional<std::wstring> s = optString(m_properties, kKeyObjType))
        el(L"TitleText")->SetText(*s);
    const JsonValue types = m_properties.GetNamedValue(L"$VAR_WALL_TYPE_ARRAY", JsonValue::CreateNullValue());
    // The entries must be in place before a text can be selected below. Without an array the boxes
    // keep the entries they have.
    if (types.ValueType() == JsonValueType::Array)
        for (const wchar_t* pszBox : {L"WallTypeBox", L"MemberTypeBox"})
            vFillTextEntries(el(pszBox), types.GetArray());
    if (std::optional<std::wstring> s = optString(m_properties, L"$VAR_WALLTYPE"))
        vSelectText(el(L"WallTypeBox"), *s);
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_ZLOWER", L"ZLowerBox"}, std::pair {L"$VAR_ZUPPER", L"ZUpperBox"},
                                         std::pair {L"$VAR_PLATE_DIFF", L"PlateDiffBox"}})
        if (std::optional<double> d = optNumber(m_properties, pszKey))
            el(pszBox)->SetNumberValue(*d);
    if (std::optional<bool> b = optBoolean(m_properties, L"$VAR_PLATE_DIFF_ENABLED"))
        el(L"PlateDiffBox")->SetIsEnabled(*b);
    // Selected after the wall type, whose change handler copies its own text into this box; in the
    // other order that copy could replace the host's member type.
    if (std::optional<std::wstring> s = optString(m_properties, L"$VAR_MEMBERTYPE"))
        vSelectText(el(L"MemberTypeBox"), *s);
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_SUPPORTING", L"SupportingBox"}, std::pair {L"$VAR_HEIGHT_FROM_PLANE", L"HeightFromPlaneBox"}}) {
        const std::optional<bool> b = optBoolean(m_properties, pszKey);
        // A missing value means a mixed state, so the box is made three-state before it is given
        // no value. A known value makes it two-state.
        el(pszBox)->SetValue(L"IsThreeState", !b.has_value());
        el(pszBox)->SetIsChecked(b);
    }
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_MEMBER_ZLOWER", L"MemberZLowerBox"}, std::pair {L"$VAR_MEMBER_ZUPPER", L"MemberZUpperBox"}})
        if (std::optional<double> d = optNumber(m_properties, pszKey))
            el(pszBox)->SetNumberValue(*d);
    m_bLoaded = true;
}

std::wstring KapWallPropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    auto number = [&](const wchar_t* pszKey, const wchar_t* pszBox) {
        const double d = el(pszBox)->GetNumberValue();
        if (!std::isnan(d))
            vSetNumber(m_properties, pszKey, d);
    };
    // With nothing selected, the key keeps the text it came with.
    auto choice = [&](const wchar_t* pszKey, const wchar_t* pszBox) {
        if (IKvXamlElement* p = el(pszBox)->GetSelectedItem())
            vSetString(m_properties, pszKey, strEntry(p));
    };
    // A box still mixed writes nothing, so the key is not forced to one value for the whole
    // selection.
    auto check = [&](const wchar_t* pszKey, const wchar_t* pszBox) {
        if (std::optional<bool> b = el(pszBox)->GetIsChecked())
            vSetBoolean(m_properties, pszKey, *b);
    };
    choice(L"$VAR_WALLTYPE", L"WallTypeBox");
    number(L"$VAR_ZLOWER", L"ZLowerBox");
    number(L"$VAR_ZUPPER", L"ZUpperBox");
    number(L"$VAR_PLATE_DIFF", L"PlateDiffBox");
    choice(L"$VAR_MEMBERTYPE", L"MemberTypeBox");
    check(L"$VAR_SUPPORTING", L"SupportingBox");
    check(L"$VAR_HEIGHT_FROM_PLANE", L"HeightFromPlaneBox");
    number(L"$VAR_MEMBER_ZLOWER", L"MemberZLowerBox");
    number(L"$VAR_MEMBER_ZUPPER", L"MemberZUpperBox");
    return m_properties.Stringify();
}

void KapWallPropertiesPane::OnNumberValueChanged(IKvXamlElement*, KvXamlEventArgs&)
{
    vReleaseFocus();
    ReportChanges();
}

void KapWallPropertiesPane::OnWallTypeSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (pSender == el(L"WallTypeBox"))
    {
        // The member type follows the wall type: one choice, one report.
        const bool bLoaded = m_bLoaded;
        m_bLoaded = false;
        vSelectText(el(L"MemberTypeBox"), strEntry(pSender->GetSelectedItem()));
        m_bLoaded = bLoaded;
    }
    ReportChanges();
}

void KapWallPropertiesPane::OnCheckToggled(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    // Once toggled, the box is two-state, so further clicks switch between ticked and unticked and
    // do not return to mixed.
    if (pSender)
        pSender->SetValue(L"IsThreeState", false);
    ReportChanges();
}

} // namespace QelBrelXamlControls
