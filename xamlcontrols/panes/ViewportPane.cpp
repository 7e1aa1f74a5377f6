// The viewport pane: whether the selected viewports are locked, and their
// scale, as the viewport's own value and as a ratio to the print scale.
#include "xamlcontrols/panes/PropertiesPane.h"

#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/NumberFormatting.h"
#include "xamlcontrols/PropertiesJson.h"

#include <cmath>

namespace QelBrelXamlControls {

namespace {
// The 3D viewports, which have no scale to edit.
constexpr int kTypeId3DViewport = 90;
} // namespace

KapViewportPropertiesPane::KapViewportPropertiesPane()
{
    vLoadPaneMarkup(L"KapViewportPropertiesPane",
                    {{L"OnLockToggled", handler(&KapViewportPropertiesPane::OnLockToggled)},
                     {L"OnNumberValueChanged", handler(&KapViewportPropertiesPane::OnNumberValueChanged)},
                     {L"OnRatioKeyDown", handler(&KapViewportPropertiesPane::OnRatioKeyDown)}},
                    {{L"LockToggle", KvXamlKind::ToggleButton},
                     {L"ScalePanel", KvXamlKind::Panel},
                     {L"ScaleBox", KvXamlKind::NumberBox},
                     {L"ScaleFormatter", KvXamlKind::Object},
                     {L"RatioBox", KvXamlKind::NumberBox},
                     {L"TitleText", KvXamlKind::TextBlock},
                     {L"CountText", KvXamlKind::TextBlock}});
    // Rounds to steps of 0.01, so a ratio of 33.3333 shows as 33.33.
    auto pRounder = std::make_shared<IncrementNumberRounder>();
    pRounder->Increment(0.01);
    pRounder->SetRoundingAlgorithm(RoundingAlgorithm::RoundHalfUp);
    // The formatter is declared in the markup. If that name holds something else, construction
    // fails as a markup error instead of going on with a null formatter.
    auto* pFormatter = dynamic_cast<DecimalFormatter*>(el(L"ScaleFormatter"));
    if (!pFormatter)
        throw CKvHResultError(E_XAMLPARSEFAILED);
    pFormatter->NumberRounder(pRounder);
    el(L"RatioBox")->SetNumberFormatter(pFormatter);
}

// The print scale has to be read before the ratio is worked out, and m_bLoaded comes last so that
// filling the controls sends no report.
void KapViewportPropertiesPane::FillControls()
{
    vFillCommonKeys(L"TitleText", L"CountText", false);
    IKvXamlElement* pLock = el(L"LockToggle");
    // Starts undecided and stays so when $VAR_LOCKED is absent; BuildResultJson then leaves the
    // key out of its changes.
    pLock->SetIsChecked(std::nullopt);
    if (std::optional<bool> b = optBoolean(m_properties, L"$VAR_LOCKED"))
        pLock->SetIsChecked(*b);
    if (optBoolean(m_properties, L"$VAR_PAPERSPACE_VIEWPORT") == true)
        el(L"ScaleBox")->SetVisibility(KvVisibility::Collapsed);
    if (m_nTypeId == kTypeId3DViewport) {
        el(L"ScalePanel")->SetVisibility(KvVisibility::Collapsed);
    } else {
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_PRINTINFO_SCALE"))
            m_dPrintScale = *d;
        // The ratio is print scale over viewport scale: 100 over 50 shows 2. A scale of 0 leaves
        // the ratio box alone, as the division has no usable result.
        if (std::optional<double> d = optNumber(m_properties, L"$VAR_SCALE")) {
            el(L"ScaleBox")->SetNumberValue(*d);
            if (*d != 0)
                el(L"RatioBox")->SetNumberValue(m_dPrintScale / *d);
        }
    }
    m_bLoaded = true;
}

// The ratio isn't written itself: OnNumberValueChanged has already turned it into a scale in
// ScaleBox.
std::wstring KapViewportPropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    if (std::optional<bool> b = el(L"LockToggle")->GetIsChecked())
        vSetBoolean(m_properties, L"$VAR_LOCKED", *b);
    if (const double d = el(L"ScaleBox")->GetNumberValue(); !std::isnan(d))
        vSetNumber(m_properties, L"$VAR_SCALE", d);
    return m_properties.Stringify();
}

void KapViewportPropertiesPane::ReportChanges()
{
    // Escape in the ratio box takes back what was typed there: the report
    // its focus change brings is left out.
    if (!m_bLoaded || m_bEscapePressed) {
        // One Escape holds back one report only; the next change goes out.
        m_bEscapePressed = false;
        return;
    }
    CPropertiesPane::ReportChanges();
}

// An undecided toggle gets the same glyph as an unlocked one. After the first toggle the third
// state is switched off, so the user can then choose only between locked and unlocked.
void KapViewportPropertiesPane::OnLockToggled(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    IKvXamlElement* pIcon = new IKvXamlElement(KvXamlKind::FontIcon);
    pIcon->SetValue(L"Glyph", std::wstring(1, wchar_t(pSender->GetIsChecked() == true ? 0xE72E : 0xE785)));
    pSender->SetValue(L"Content", KvXamlValue());
    pSender->SetContent(pIcon);
    pIcon->Release();
    pSender->SetValue(L"IsThreeState", false);
    ReportChanges();
}

void KapViewportPropertiesPane::OnNumberValueChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    // An edited ratio is turned into a scale: print scale 100 and ratio 4 give 25. An empty box or
    // 0 leaves the scale as it was. Only this direction is computed here, so the two boxes don't
    // set each other in turn.
    if (pSender == el(L"RatioBox") && m_bLoaded) {
        const double v = pSender->GetNumberValue();
        if (!std::isnan(v) && v != 0)
            el(L"ScaleBox")->SetNumberValue(m_dPrintScale / v);
    }
    vReleaseFocus();
    ReportChanges();
}

void KapViewportPropertiesPane::OnRatioKeyDown(IKvXamlElement*, KvXamlEventArgs& args)
{
    if (args.nKey != VK_ESCAPE)
        return;
    // Set before the focus goes, since the focus change brings the report that ReportChanges has
    // to drop.
    m_bEscapePressed = true;
    vReleaseFocus();
}

} // namespace QelBrelXamlControls
