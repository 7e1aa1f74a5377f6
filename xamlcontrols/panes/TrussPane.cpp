// The truss pane: the values the selected members share, and for metal-web
// joists their end details, whether the right end follows the left one and
// the horn distance.
#include "xamlcontrols/panes/PropertiesPane.h"

#include "xamlcontrols/App.h"
#include "xamlcontrols/PropertiesJson.h"

#include <cmath>

namespace QelBrelXamlControls {

KapTrussPropertiesPane::KapTrussPropertiesPane()
{
    vLoadPaneMarkup(L"KapTrussPropertiesPane",
                    {{L"OnMarkKeyUp", handler(&KapTrussPropertiesPane::OnMarkKeyUp)},
                     {L"ReportChanges",
                      [](CXamlControl& self, IKvXamlElement*, KvXamlEventArgs&) { static_cast<KapTrussPropertiesPane&>(self).ReportChanges(); }},
                     {L"OnSelectionChanged", handler(&KapTrussPropertiesPane::OnSelectionChanged)},
                     {L"OnNumberValueChanged", handler(&KapTrussPropertiesPane::OnNumberValueChanged)},
                     {L"OnLeftEndDetailChanged", handler(&KapTrussPropertiesPane::OnLeftEndDetailChanged)},
                     {L"OnRightEqualsLeftToggled", handler(&KapTrussPropertiesPane::OnRightEqualsLeftToggled)}},
                    {{L"LayoutPanel", KvXamlKind::Panel},
                     {L"MarkBox", KvXamlKind::TextBox},
                     {L"TypeBox", KvXamlKind::ComboBox},
                     {L"WidthBox", KvXamlKind::NumberBox},
                     {L"PliesBox", KvXamlKind::NumberBox},
                     {L"ReferenceBox", KvXamlKind::ComboBox},
                     {L"SpacingBox", KvXamlKind::NumberBox},
                     {L"LeftEndDetail", KvXamlKind::ComboBox},
                     {L"RightEqualsLeftBox", KvXamlKind::CheckBox},
                     {L"RightEndDetail", KvXamlKind::ComboBox},
                     {L"HornBox", KvXamlKind::NumberBox},
                     {L"TitleText", KvXamlKind::TextBlock},
                     {L"CountText", KvXamlKind::TextBlock}});
}

// While this runs m_bLoaded is still false, so the change events set off by filling the controls
// end in ReportChanges without a report. The flag must therefore be raised only after the last
// control is set.
void KapTrussPropertiesPane::FillControls()
{
    std::wstring strTitle;
    // Without a type id in the properties m_nTypeId keeps its value, which BuildResultJson then
    // writes back.
    if (std::optional<int> id = optTypeId(m_properties))
        m_nTypeId = *id;
    if (std::optional<std::wstring> s = optString(m_properties, kKeyObjType))
        strTitle = *s;
    // No title element is passed, because the title is settled only at the end, when it is known
    // whether joist mode replaces it.
    vShowCommonKeys(m_properties, nullptr, el(L"CountText"));
    if (std::optional<std::wstring> s = optString(m_properties, L"$VAR_LITTRA"))
        el(L"MarkBox")->SetText(*s);
    // The boxes receive whole numbers, and BuildResultJson reads the boxes, so the whole number is
    // also what goes back.
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_WIDTH", L"WidthBox"}, std::pair {L"$VAR_ANT", L"PliesBox"}})
        if (std::optional<double> d = optNumber(m_properties, pszKey))
            vSetNumberBoxText(el(pszBox), strIntegerText(nRound(*d)));
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_REF"))
        el(L"ReferenceBox")->SetSelectedIndex(int(nTruncate(*d)));
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_CC"))
        vSetNumberBoxText(el(L"SpacingBox"), strIntegerText(nRound(*d)));
    const JsonValue types = m_properties.GetNamedValue(L"$VAR_TYPE_ARRAY", JsonValue::CreateNullValue());
    // The entries have to be in the box before $VAR_TYPE is selected below, since the selection is
    // made by text.
    if (types.ValueType() == JsonValueType::Array)
        vFillTextEntries(el(L"TypeBox"), types.GetArray());
    if (std::optional<std::wstring> s = optString(m_properties, L"$VAR_TYPE"))
        vSelectText(el(L"TypeBox"), *s);

    // Only the low 16 bits of $SHOW_LM count: 1 and 65537 turn joist mode on, while 0 and 65536
    // leave it off. An absent key means off as well.
    m_bJoistMode = false;
    if (std::optional<double> d = optNumber(m_properties, L"$SHOW_LM"))
        m_bJoistMode = (nTruncate(*d) & 0xFFFF) != 0;
    if (!m_bJoistMode) {
        for (const wchar_t* pszName : {L"LeftEndDetail", L"RightEqualsLeftBox", L"RightEndDetail", L"HornBox"})
            el(pszName)->SetVisibility(KvVisibility::Collapsed);
    } else {
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_EST_LEFT"))
            el(L"LeftEndDetail")->SetSelectedIndex(int(nTruncate(*d)));
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_EST_RIGHT"))
            el(L"RightEndDetail")->SetSelectedIndex(int(nTruncate(*d)));
        // This property is a number code, not a boolean; nRightEqualsLeftCode turns the check box
        // back into one in BuildResultJson.
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_EST_RIGHTEQUALSLEFT"))
            vShowRightEqualsLeft(el(L"RightEqualsLeftBox"), el(L"RightEndDetail"), nTruncate(*d));
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_HORN_DISTANCE"))
            vSetNumberBoxText(el(L"HornBox"), strIntegerText(nTruncate(*d)));
        strTitle = strGetAppString(L"Lumaris");
    }
    el(L"TitleText")->SetText(strTitle);
    m_bLoaded = true;
}

// Writes over the properties that came in. An empty mark, a list without a selection and a box
// without a number leave their key alone, so a value the selected members don't share isn't
// overwritten by accident.
std::wstring KapTrussPropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    auto number = [&](const wchar_t* pszKey, const wchar_t* pszBox) {
        const double d = el(pszBox)->GetNumberValue();
        if (!std::isnan(d))
            vSetNumber(m_properties, pszKey, d);
    };
    if (const std::wstring strMark = el(L"MarkBox")->GetText(); !strMark.empty())
        vSetString(m_properties, L"$VAR_LITTRA", strMark);
    if (IKvXamlElement* p = el(L"TypeBox")->GetSelectedItem())
        vSetString(m_properties, L"$VAR_TYPE", strEntry(p));
    number(L"$VAR_WIDTH", L"WidthBox");
    number(L"$VAR_ANT", L"PliesBox");
    // An index of -1 means that nothing is selected, and it must not go out as a reference.
    if (const int n = el(L"ReferenceBox")->GetSelectedIndex(); n >= 0)
        vSetNumber(m_properties, L"$VAR_REF", n);
    number(L"$VAR_CC", L"SpacingBox");
    // Outside joist mode these controls are collapsed and were never filled from the properties,
    // so their contents say nothing about the members.
    if (m_bJoistMode) {
        if (const int n = el(L"LeftEndDetail")->GetSelectedIndex(); n >= 0)
            vSetNumber(m_properties, L"$VAR_EST_LEFT", n);
        if (const int n = el(L"RightEndDetail")->GetSelectedIndex(); n >= 0)
            vSetNumber(m_properties, L"$VAR_EST_RIGHT", n);
        number(L"$VAR_HORN_DISTANCE", L"HornBox");
        vSetNumber(m_properties, L"$VAR_EST_RIGHTEQUALSLEFT", nRightEqualsLeftCode(el(L"RightEqualsLeftBox")));
    }
    return m_properties.Stringify();
}

// The gate that all handlers of this pane report through: it holds back reports while the controls
// are being filled, and one report after Escape.
void KapTrussPropertiesPane::ReportChanges()
{
    if (!m_bLoaded)
        return;
    // The focus leaving the mark box after Escape takes back what was typed.
    if (m_bEscapePressed) {
        // One Escape uses up one report, so the next edit goes out again.
        m_bEscapePressed = false;
        return;
    }
    CPropertiesPane::ReportChanges();
}

// Enter and Escape both drop the focus, and the flag alone decides whether the report that follows
// is sent. It must be set before vReleaseFocus, because the focus change may report at once. Enter
// also clears a flag left from an earlier Escape.
void KapTrussPropertiesPane::OnMarkKeyUp(IKvXamlElement*, KvXamlEventArgs& args)
{
    if ((args.nKey != VK_RETURN && args.nKey != VK_ESCAPE) || pPaneFrame() == nullptr)
        return;
    m_bEscapePressed = args.nKey == VK_ESCAPE;
    vReleaseFocus();
}

// For the right end detail, its enabled state is first brought in line with the check box: ticked
// disables it, unticked enables it, undecided leaves it alone. Other senders just report.
void KapTrussPropertiesPane::OnSelectionChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (m_bJoistMode && m_bLoaded && pSender == el(L"RightEndDetail"))
        if (const std::optional<bool> b = el(L"RightEqualsLeftBox")->GetIsChecked())
            el(L"RightEndDetail")->SetIsEnabled(!*b);
    ReportChanges();
}

// The focus is dropped even while the pane is filling; the report is then stopped by m_bLoaded.
void KapTrussPropertiesPane::OnNumberValueChanged(IKvXamlElement*, KvXamlEventArgs&)
{
    vReleaseFocus();
    ReportChanges();
}

// The result of bRightFollowsLeft is ignored here: the left detail has changed in any case, so a
// report is due whether or not the right one followed.
void KapTrussPropertiesPane::OnLeftEndDetailChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (!m_bLoaded || !m_bJoistMode || pSender == nullptr || !pSender->IsKindOf(KvXamlKind::ComboBox))
        return;
    bRightFollowsLeft(el(L"RightEqualsLeftBox"), pSender, el(L"RightEndDetail"), m_bLoaded);
    ReportChanges();
}

// Unlike a change of the left detail, a toggle is reported only when bRightFollowsLeft returns
// true.
void KapTrussPropertiesPane::OnRightEqualsLeftToggled(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (!m_bLoaded || !m_bJoistMode || pSender == nullptr || !pSender->IsKindOf(KvXamlKind::CheckBox))
        return;
    if (bRightFollowsLeft(pSender, el(L"LeftEndDetail"), el(L"RightEndDetail"), m_bLoaded))
        ReportChanges();
}

} // namespace QelBrelXamlControls
