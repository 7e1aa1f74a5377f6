// The floor opening pane: the opening's size, how the trimmed joists are
// supported, and for joist-range trimmers their end details and horn
// distance, with the opening's options.
#include "xamlcontrols/panes/PropertiesPane.h"

#include "xamlcontrols/PropertiesJson.h"

#include <cmath>
#include <cstdint>

namespace QelBrelXamlControls {

namespace {
// Both the fill and the result walk these pairs of key and box. JoistTrimmerBox is handled apart,
// because other controls depend on it.
const std::pair<const wchar_t*, const wchar_t*> kOptions[] = {
    {L"$VAR_AUTOMATIC", L"AutomaticBox"},       {L"$VAR_USE_FOR_DECKING", L"DeckingBox"},
    {L"$VAR_TWOPLYTRIMMER", L"TwoPlyTrimmerBox"}, {L"$VAR_TWOPLYJOISTS", L"TwoPlyJoistsBox"},
    {L"$VAR_LOADING", L"LoadingBox"},
};

// A box takes the host's value unless it shows a mixed state.
void vCheckBoxRule(IKvXamlElement* pBox, const JsonObject& obj, const wchar_t* pszKey)
{
    // An absent key also leaves the box alone, so the state from the markup stays.
    if (std::optional<bool> b = optBoolean(obj, pszKey); b && pBox->GetIsChecked().has_value())
        pBox->SetIsChecked(*b);
}

// End-detail codes 1 to 3 are the entries 0 to 2; anything else the first.
int nEndDetailIndex(double d)
{
    // Code 3 gives entry 2; codes 0 and 7 both fall back to entry 0. nEndDetailCode is the reverse
    // for the valid range.
    const long long n = nTruncate(d);
    return n >= 1 && n <= 3 ? int(n - 1) : 0;
}

int nEndDetailCode(const IKvXamlElement* pBox)
{
    // With nothing selected the index is -1, which is sent as code 1, the same fallback the fill
    // uses.
    const int n = pBox->GetSelectedIndex();
    return n >= 0 && n <= 2 ? n + 1 : 1;
}
} // namespace

KapOPropertiesPane::KapOPropertiesPane()
{
    vLoadPaneMarkup(L"KapOPropertiesPane",
                    {{L"OnNumberValueChanged", handler(&KapOPropertiesPane::OnNumberValueChanged)},
                     {L"OnNumberLostFocus", handler(&KapOPropertiesPane::OnNumberLostFocus)},
                     {L"OnEndDetailChanged", handler(&KapOPropertiesPane::OnEndDetailChanged)},
                     {L"OnRightEqualsLeftChanged", handler(&KapOPropertiesPane::OnRightEqualsLeftChanged)},
                     {L"OnOptionChanged", handler(&KapOPropertiesPane::OnOptionChanged)}},
                    {{L"BottomChordButton", KvXamlKind::RadioButton},
                     {L"TopChordButton", KvXamlKind::RadioButton},
                     {L"MainOpeningDimension", KvXamlKind::NumberBox},
                     {L"OtherOpeningDimension", KvXamlKind::NumberBox},
                     {L"TrimmerButton", KvXamlKind::Button},
                     {L"LMLeftEndDetail", KvXamlKind::ComboBox},
                     {L"RightEqualsLeftBox", KvXamlKind::CheckBox},
                     {L"LMRightEndDetail", KvXamlKind::ComboBox},
                     {L"HornDistance", KvXamlKind::NumberBox},
                     {L"AutomaticBox", KvXamlKind::CheckBox},
                     {L"JoistTrimmerBox", KvXamlKind::CheckBox},
                     {L"DeckingBox", KvXamlKind::CheckBox},
                     {L"TwoPlyTrimmerBox", KvXamlKind::CheckBox},
                     {L"TwoPlyJoistsBox", KvXamlKind::CheckBox},
                     {L"LoadingBox", KvXamlKind::CheckBox},
                     {L"TitleText", KvXamlKind::TextBlock},
                     {L"CountText", KvXamlKind::TextBlock}});
}

// The joist-trimmer state is settled first because the chord buttons, the trimmer button, the horn
// distance and the end details all follow from it.
void KapOPropertiesPane::FillControls()
{
    vFillCommonKeys(L"TitleText", L"CountText", true);
    IKvXamlElement* pJoistTrimmer = el(L"JoistTrimmerBox");
    bool bJoistTrimmer = false;
    if (std::optional<bool> b = optBoolean(m_properties, L"$VAR_LM_AS_TRIMMER"); b && pJoistTrimmer->GetIsChecked().has_value())
        bJoistTrimmer = *b;
    // Joist-range trimmers always carry the joists on their bottom chords.
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_LEVEL_TRIMMER")) {
        // Level 1 without a joist trimmer checks the top chord. The same level with one checks the
        // bottom chord and disables the top button, and other levels give the bottom chord.
        const bool bTop = nRound(*d) == 1 && !bJoistTrimmer;
        el(L"TopChordButton")->SetIsChecked(bTop);
        el(L"BottomChordButton")->SetIsChecked(!bTop);
        el(L"TopChordButton")->SetIsEnabled(!bJoistTrimmer);
    }
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_OPEN_HEIGHT", L"MainOpeningDimension"}, std::pair {L"$VAR_OPEN_WIDTH", L"OtherOpeningDimension"}})
        if (std::optional<double> d = optNumber(m_properties, pszKey))
            vSetNumberBoxText(el(pszBox), strIntegerText(nRound(*d)));
    vCheckBoxRule(el(L"AutomaticBox"), m_properties, L"$VAR_AUTOMATIC");
    pJoistTrimmer->SetIsChecked(bJoistTrimmer);
    // AutomaticBox was set before the loop, so it is passed over here. The std::wstring makes this
    // a comparison of text; two plain pointers would compare addresses.
    for (const auto& [pszKey, pszBox] : kOptions)
        if (pszBox != std::wstring(L"AutomaticBox"))
            vCheckBoxRule(el(pszBox), m_properties, pszKey);
    el(L"TrimmerButton")->SetIsEnabled(bJoistTrimmer);
    el(L"HornDistance")->SetIsEnabled(bJoistTrimmer);
    // Without a joist trimmer these controls keep their markup state, and BuildResultJson leaves
    // their keys untouched too.
    if (bJoistTrimmer) {
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_EST_LEFT"))
            el(L"LMLeftEndDetail")->SetSelectedIndex(nEndDetailIndex(*d));
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_EST_RIGHT"))
            el(L"LMRightEndDetail")->SetSelectedIndex(nEndDetailIndex(*d));
        // Besides the tick, this settles whether the right entry can be chosen: code 1 disables
        // it, codes 0 and 2 enable it.
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_EST_RIGHTEQUALSLEFT"))
            vShowRightEqualsLeft(el(L"RightEqualsLeftBox"), el(L"LMRightEndDetail"), nTruncate(*d));
        // The low 16 bits are read as a signed number, so 65486 is shown as -50, while values from
        // 0 to 32767 come through unchanged.
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_HORN_DISTANCE"))
            vSetNumberBoxText(el(L"HornDistance"), strIntegerText(int16_t(uint16_t(nTruncate(*d) & 0xFFFF))));
    }
    // The handlers below test this flag, so it stays false until every control has its value.
    m_bLoaded = true;
}

std::wstring KapOPropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    const bool bJoistTrimmer = el(L"JoistTrimmerBox")->GetIsChecked() == true;
    vSetBoolean(m_properties, L"$VAR_LM_AS_TRIMMER", bJoistTrimmer);
    // The level stays -1 when neither chord button is checked. A joist trimmer forces 0 whatever
    // the buttons show, matching the rule in the fill.
    int nLevel = -1;
    if (bJoistTrimmer || el(L"BottomChordButton")->GetIsChecked() == true)
        nLevel = 0;
    else if (el(L"TopChordButton")->GetIsChecked() == true)
        nLevel = 1;
    vSetNumber(m_properties, L"$VAR_LEVEL_TRIMMER", nLevel);
    // A box without a number leaves its key as received, so clearing a field does not erase the
    // host's value.
    auto number = [&](const wchar_t* pszKey, const wchar_t* pszBox) {
        if (const double d = el(pszBox)->GetNumberValue(); !std::isnan(d))
            vSetNumber(m_properties, pszKey, d);
    };
    number(L"$VAR_OPEN_HEIGHT", L"MainOpeningDimension");
    number(L"$VAR_OPEN_WIDTH", L"OtherOpeningDimension");
    for (const auto& [pszKey, pszBox] : kOptions)
        vSetBoolean(m_properties, pszKey, el(pszBox)->GetIsChecked() == true);
    // Outside joist-trimmer mode the end details and horn distance go back with the values they
    // came with, since the whole property object is returned.
    if (bJoistTrimmer) {
        vSetNumber(m_properties, L"$VAR_EST_LEFT", nEndDetailCode(el(L"LMLeftEndDetail")));
        vSetNumber(m_properties, L"$VAR_EST_RIGHT", nEndDetailCode(el(L"LMRightEndDetail")));
        vSetNumber(m_properties, L"$VAR_EST_RIGHTEQUALSLEFT", nRightEqualsLeftCode(el(L"RightEqualsLeftBox")));
        number(L"$VAR_HORN_DISTANCE", L"HornDistance");
    }
    return m_properties.Stringify();
}

void KapOPropertiesPane::OnNumberValueChanged(IKvXamlElement*, KvXamlEventArgs&)
{
    vReleaseFocus();
    ReportChanges();
}

// This changes just the displayed text and sends no report. A box without a valid number keeps
// what was typed, because there is no value to show in its place.
void KapOPropertiesPane::OnNumberLostFocus(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (!m_bLoaded || !pSender || std::isnan(pSender->GetNumberValue()))
        return;
    // What was typed is shown again as the value it gave.
    const std::wstring& strName = pSender->GetName();
    if (strName == L"MainOpeningDimension" || strName == L"OtherOpeningDimension" || strName == L"HornDistance")
        pSender->SetText(pSender->GetNumberText());
}

void KapOPropertiesPane::OnEndDetailChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    if (!m_bLoaded || !pSender)
        return;
    if (pSender->GetName() == L"LMLeftEndDetail") {
        // m_bLoaded is passed by reference and is false while the right entry is moved, so the
        // nested change event for LMRightEndDetail returns early. One choice on the left thus
        // gives one report, and the return value is not needed because the left entry itself has
        // changed.
        bRightFollowsLeft(el(L"RightEqualsLeftBox"), pSender, el(L"LMRightEndDetail"), m_bLoaded);
        ReportChanges();
    } else if (pSender->GetName() == L"LMRightEndDetail") {
        ReportChanges();
    }
}

void KapOPropertiesPane::OnRightEqualsLeftChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    // The short-circuit matters: bRightFollowsLeft can move the right entry, so it must not run
    // while the fill is setting the box. The report follows when the tick copied the left entry,
    // as with left at 2 and right at 0.
    if (m_bLoaded && pSender && bRightFollowsLeft(pSender, el(L"LMLeftEndDetail"), el(L"LMRightEndDetail"), m_bLoaded))
        ReportChanges();
}

void KapOPropertiesPane::OnOptionChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    // Senders of another kind are ignored, so the handler reacts to check boxes alone.
    if (m_bLoaded && pSender && pSender->IsKindOf(KvXamlKind::CheckBox))
        ReportChanges();
}

} // namespace QelBrelXamlControls
