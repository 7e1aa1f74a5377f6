// The dimension line pane: the kind of dimension, its direction, its text
// height and its strut length.
#include "xamlcontrols/panes/PropertiesPane.h"

#include "xamlcontrols/PropertiesJson.h"

#include <cmath>

namespace QelBrelXamlControls {

namespace {
// The type buttons in the order the checked one is looked for.
const std::pair<int, const wchar_t*> kTypeButtons[] = {
    {1, L"ChainButton"}, {3, L"ProgressiveButton"}, {5, L"AngularButton"}, {6, L"ZLevelButton"}, {7, L"ChainProgressiveButton"}};
// The position in this list is the direction code, 0 for parallel, 1 for vertical and 2 for
// horizontal. The fill indexes it with the host's number and the result scans it in the same
// order, so reordering the names would change what the codes mean.
const wchar_t* const kDirectionButtons[] = {L"ParallelButton", L"VerticalButton", L"HorizontalButton"};
} // namespace

KapMLinePropertiesPane::KapMLinePropertiesPane()
{
    // ReportChanges takes no sender or arguments, so a lambda adapts it to the handler signature;
    // the number handler already has that shape.
    vLoadPaneMarkup(L"KapMLinePropertiesPane",
                    {{L"ReportChanges",
                      [](CXamlControl& self, IKvXamlElement*, KvXamlEventArgs&) { static_cast<KapMLinePropertiesPane&>(self).ReportChanges(); }},
                     {L"OnNumberValueChanged", handler(&KapMLinePropertiesPane::OnNumberValueChanged)}},
                    {{L"TextHeightBox", KvXamlKind::NumberBox},
                     {L"StrutLengthBox", KvXamlKind::NumberBox},
                     {L"ParallelButton", KvXamlKind::RadioButton},
                     {L"VerticalButton", KvXamlKind::RadioButton},
                     {L"HorizontalButton", KvXamlKind::RadioButton},
                     {L"ChainButton", KvXamlKind::RadioButton},
                     {L"ProgressiveButton", KvXamlKind::RadioButton},
                     {L"ChainProgressiveButton", KvXamlKind::RadioButton},
                     {L"AngularButton", KvXamlKind::RadioButton},
                     {L"ZLevelButton", KvXamlKind::RadioButton},
                     {L"TitleText", KvXamlKind::TextBlock},
                     {L"CountText", KvXamlKind::TextBlock}});
}

void KapMLinePropertiesPane::FillControls()
{
    vFillCommonKeys(L"TitleText", L"CountText", false);
    // One measure point allows only the Z-level; three allow the angle.
    if (optBoolean(m_properties, L"$VAR_ML_ZAXISENABLED") == true) {
        for (const wchar_t* pszName : {L"ChainButton", L"ProgressiveButton", L"AngularButton", L"ChainProgressiveButton"})
            el(pszName)->SetIsEnabled(false);
    } else {
        el(L"ZLevelButton")->SetIsEnabled(false);
    }
    // A missing flag counts as not allowed. This step can only disable, so it never brings the
    // angle back after the Z-level case above.
    if (optBoolean(m_properties, L"$VAR_ML_ANGULARENABLED") != true)
        el(L"AngularButton")->SetIsEnabled(false);
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_ML_TYPE")) {
        const long long t = nTruncate(*d);
        // A type without a button checks none: type 2 passes through the loop unmatched, and the
        // direction buttons are then enabled as for a chain, since just 5 and 6 rule them out.
        for (const auto& [nType, pszName] : kTypeButtons)
            if (nType == t)
                el(pszName)->SetIsChecked(true);
        UpdateDirectionEnabling(int(t));
    }
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_ML_DIRECTION")) {
        const long long n = nTruncate(*d);
        // The range test guards the array index: 2.0 checks HorizontalButton, while 3 or -1 leaves
        // the buttons as they are.
        if (n >= 0 && n < 3)
            el(kDirectionButtons[n])->SetIsChecked(true);
    }
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_ML_TEXTHEIGHT", L"TextHeightBox"}, std::pair {L"$VAR_ML_STRUTLENGTH", L"StrutLengthBox"}})
        if (std::optional<double> d = optNumber(m_properties, pszKey))
            vSetNumberBoxText(el(pszBox), strNumberText(*d));
    // Set last, because ReportChanges does nothing until then; change events raised by the steps
    // above therefore cannot send a half-filled pane to the host.
    m_bLoaded = true;
}

void KapMLinePropertiesPane::UpdateDirectionEnabling(int nType)
{
    const bool bDirections = nType != 5 && nType != 6;
    for (const wchar_t* pszName : kDirectionButtons)
        el(pszName)->SetIsEnabled(bDirections);
    // The loop above has just set all three buttons alike, so the per-direction limits must come
    // after it. They only disable, which keeps an angle or Z-level without directions.
    if (optBoolean(m_properties, L"$VAR_ML_VERTICALDIRENABLED") != true)
        el(L"VerticalButton")->SetIsEnabled(false);
    if (optBoolean(m_properties, L"$VAR_ML_HORIZONTALDIRENABLED") != true)
        el(L"HorizontalButton")->SetIsEnabled(false);
}

std::wstring KapMLinePropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    for (const auto& [nType, pszName] : kTypeButtons)
        if (el(pszName)->GetIsChecked() == true) {
            // Building the result also refreshes the direction buttons, so going from type 6 back
            // to type 1 enables them again with the next report.
            UpdateDirectionEnabling(nType);
            vSetNumber(m_properties, L"$VAR_ML_TYPE", nType);
            break;
        }
    for (int n = 0; n < 3; ++n)
        if (el(kDirectionButtons[n])->GetIsChecked() == true) {
            vSetNumber(m_properties, L"$VAR_DIRECTION", n);
            break;
        }
    // An empty box gives NaN, and its key then keeps the value it had in the properties.
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_ML_TEXTHEIGHT", L"TextHeightBox"}, std::pair {L"$VAR_ML_STRUTLENGTH", L"StrutLengthBox"}})
        if (const double d = el(pszBox)->GetNumberValue(); !std::isnan(d))
            vSetNumber(m_properties, pszKey, d);
    return m_properties.Stringify();
}

void KapMLinePropertiesPane::OnNumberValueChanged(IKvXamlElement*, KvXamlEventArgs&)
{
    vReleaseFocus();
    ReportChanges();
}

} // namespace QelBrelXamlControls
