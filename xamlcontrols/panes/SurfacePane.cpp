// The roof surface pane: angle, height at the first base point, a vertical
// adjustment and the clipping options, with two calculators in flyouts for
// the adjustment and the height.
#include "xamlcontrols/panes/PropertiesPane.h"

#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/NumberFormatting.h"
#include "xamlcontrols/PropertiesJson.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace QelBrelXamlControls {

namespace {
// Stands for "nothing applied yet" in m_dOverhang and m_dWallHeight. It has to be tested with
// std::isnan, since NaN compares unequal even to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A calculator text as a number; empty when it starts with no number.
std::optional<double> optCalculatorNumber(const IKvXamlElement* pText)
{
    double d = 0;
    if (!bTextToNumber(pText->GetText(), d))
        return std::nullopt;
    return d;
}
} // namespace

// Computes b / cos(angle) + tan(angle) * c + d, with the angle in degrees. Both calculators use
// it: the thickness one passes zero for c and d, so 100 at 60 degrees gives 100 / 0.5 = 200.
double KapSurfacePropertiesPane::SlopedHeight(double dAngle, double b, double c, double d)
{
    // Takes whole turns off and keeps the sign: 765 / 360 truncates to 2, leaving 765 - 720 = 45,
    // and -765 becomes -45. Exactly 360 or -360 passes unchanged, which gives the same cosine and
    // tangent as 0.
    if (dAngle > 360)
        dAngle -= 360 * std::trunc(std::trunc(dAngle) / 360);
    else if (dAngle < -360)
        dAngle += 360 * std::trunc(std::trunc(dAngle) / -360);
    const double r = dAngle / 180 * std::numbers::pi;
    // Within about 0.06 degrees of vertical the division and the tangent would give huge values,
    // so the slope is left out: c plays no part and b counts at its plain size.
    if (std::fabs(std::cos(r)) < 0.001)
        return b + d;
    return b / std::cos(r) + std::tan(r) * c + d;
}

KapSurfacePropertiesPane::KapSurfacePropertiesPane()
{
    // ReportChanges goes through a lambda because it takes neither a sender nor event arguments;
    // the other handlers have the full signature.
    vLoadPaneMarkup(L"KapSurfacePropertiesPane",
                    {{L"ReportChanges",
                      [](CXamlControl& self, IKvXamlElement*, KvXamlEventArgs&) { static_cast<KapSurfacePropertiesPane&>(self).ReportChanges(); }},
                     {L"OnNumberValueChanged", handler(&KapSurfacePropertiesPane::OnNumberValueChanged)},
                     {L"UpdateThicknessCalculator", handler(&KapSurfacePropertiesPane::UpdateThicknessCalculator)},
                     {L"UpdateHeightCalculator", handler(&KapSurfacePropertiesPane::UpdateHeightCalculator)},
                     {L"OnApplyThickness", handler(&KapSurfacePropertiesPane::OnApplyThickness)},
                     {L"OnApplyHeight", handler(&KapSurfacePropertiesPane::OnApplyHeight)},
                     {L"OnPageKeyUp", handler(&KapSurfacePropertiesPane::OnPageKeyUp)}},
                    {{L"AngleBox", KvXamlKind::NumberBox},
                     {L"ClipConnectionsBox", KvXamlKind::CheckBox},
                     {L"ClipWallsBox", KvXamlKind::CheckBox},
                     {L"ClipHigherBox", KvXamlKind::CheckBox},
                     {L"AdjustBox", KvXamlKind::NumberBox},
                     {L"ThicknessCalculatorButton", KvXamlKind::Button},
                     {L"ThicknessFlyout", KvXamlKind::Flyout},
                     {L"ApplyThicknessButton", KvXamlKind::Button},
                     {L"ThicknessResultBox", KvXamlKind::NumberBox},
                     {L"ThicknessAngleText", KvXamlKind::TextBox},
                     {L"ThicknessText", KvXamlKind::TextBox},
                     {L"HeightBox", KvXamlKind::NumberBox},
                     {L"HeightCalculatorButton", KvXamlKind::Button},
                     {L"HeightFlyout", KvXamlKind::Flyout},
                     {L"ApplyHeightButton", KvXamlKind::Button},
                     {L"OverhangText", KvXamlKind::TextBox},
                     {L"WallHeightText", KvXamlKind::TextBox},
                     {L"HeightResultBox", KvXamlKind::NumberBox},
                     {L"HeightAngleText", KvXamlKind::TextBox},
                     {L"IvgText", KvXamlKind::TextBox},
                     {L"TitleText", KvXamlKind::TextBlock},
                     {L"CountText", KvXamlKind::TextBlock}});
    // Two decimals at most, and only as many as the value needs.
    m_pFormatter = new DecimalFormatter;
    // One integer digit at least keeps the leading zero of 0.5, and no forced fraction digits lets
    // 12 stay 12. The rounder's step of 0.01 sets the upper limit: 12.347 becomes 12.35.
    m_pFormatter->IntegerDigits(1);
    m_pFormatter->FractionDigits(0);
    auto pRounder = std::make_shared<IncrementNumberRounder>();
    pRounder->Increment(0.01);
    pRounder->SetRoundingAlgorithm(RoundingAlgorithm::RoundHalfUp);
    m_pFormatter->NumberRounder(pRounder);
    m_dOverhang = kNaN;
    m_dWallHeight = kNaN;
}

// Gives up the reference that came with the constructor's new.
KapSurfacePropertiesPane::~KapSurfacePropertiesPane()
{
    m_pFormatter->Release();
}

// Fills the boxes from m_properties; a key that is absent leaves its box as it is. The order
// matters: the formatter goes in before the values, the calculator texts before the calculators
// run, and m_bLoaded is raised last.
void KapSurfacePropertiesPane::FillControls()
{
    for (const wchar_t* pszBox : {L"AngleBox", L"HeightBox", L"HeightResultBox", L"ThicknessResultBox"})
        el(pszBox)->SetNumberFormatter(m_pFormatter);
    vFillCommonKeys(L"TitleText", L"CountText", false);
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_SURF_ANGLE"))
        el(L"AngleBox")->SetNumberValue(*d);
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_SURF_HEIGHT_B1"))
        el(L"HeightBox")->SetNumberValue(*d);
    // A box the surfaces disagree on stays mixed until the user sets it.
    for (const auto& [pszKey, pszBox] : kClipOptions)
        if (std::optional<bool> b = optBoolean(m_properties, pszKey)) {
            // With a shared value known, the third state is switched off, so a click can't bring
            // the box back to undecided, which BuildResultJson would skip.
            el(pszBox)->SetValue(L"IsThreeState", false);
            el(pszBox)->SetIsChecked(*b);
        }
    // The angle is read back from the box, and NaN means that it holds none. The calculators later
    // parse the formatted text, so they work with the rounded angle: 22.456 goes in as 22.46.
    if (const double dAngle = el(L"AngleBox")->GetNumberValue(); !std::isnan(dAngle)) {
        el(L"ThicknessAngleText")->SetText(m_pFormatter->FormatDouble(dAngle));
        el(L"HeightAngleText")->SetText(m_pFormatter->FormatDouble(dAngle));
    }
    for (const auto& [pszKey, pszText] : {std::pair {L"$VAR_SURF_IVG", L"IvgText"}, std::pair {L"$COM_ROOF_OVERHANG", L"OverhangText"},
                                          std::pair {L"$COM_ROOF_WALLHEIGHT", L"WallHeightText"}})
        if (std::optional<double> d = optNumber(m_properties, pszKey))
            el(pszText)->SetText(m_pFormatter->FormatDouble(*d));
    // Both calculators run once by hand so that their results match the texts just filled in. They
    // ignore the sender and the arguments, so a null sender and empty arguments will do.
    KvXamlEventArgs args;
    UpdateHeightCalculator(nullptr, args);
    UpdateThicknessCalculator(nullptr, args);
    // Automatic inner surfaces follow the others: shown, not edited.
    if (optBoolean(m_properties, L"$COM_ROOF_SURF_INNER_AUTO") == true)
        for (const wchar_t* pszName : {L"AngleBox", L"HeightBox", L"HeightCalculatorButton", L"AdjustBox", L"ThicknessCalculatorButton",
                                       L"ClipConnectionsBox", L"ClipWallsBox", L"ClipHigherBox"})
            el(pszName)->SetIsEnabled(false);
    m_bLoaded = true;
}

// Writes the edits over the properties that came in and returns them all as text. A box without a
// number and a check box still undecided leave their key untouched, so values the user didn't
// settle go back as they arrived.
std::wstring KapSurfacePropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    for (const auto& [pszKey, pszBox] : {std::pair {L"$VAR_SURF_ANGLE", L"AngleBox"}, std::pair {L"$VAR_SURF_HEIGHT_B1", L"HeightBox"},
                                         std::pair {L"$VAR_ROOF_ADJUST", L"AdjustBox"}})
        if (const double d = el(pszBox)->GetNumberValue(); !std::isnan(d))
            vSetNumber(m_properties, pszKey, d);
    for (const auto& [pszKey, pszBox] : kClipOptions)
        if (std::optional<bool> b = el(pszBox)->GetIsChecked())
            vSetBoolean(m_properties, pszKey, *b);
    // Set only by OnApplyHeight: typing in the height calculator without applying it changes
    // neither of these two properties.
    if (!std::isnan(m_dOverhang))
        vSetNumber(m_properties, L"$COM_ROOF_OVERHANG", m_dOverhang);
    if (!std::isnan(m_dWallHeight))
        vSetNumber(m_properties, L"$COM_ROOF_WALLHEIGHT", m_dWallHeight);
    return m_properties.Stringify();
}

void KapSurfacePropertiesPane::OnNumberValueChanged(IKvXamlElement*, KvXamlEventArgs&)
{
    vReleaseFocus();
    ReportChanges();
}

// Needs both texts to be numbers; otherwise the previous result stays in the box. An angle of 30
// and a thickness of 200 give 200 / 0.866, about 230.9.
void KapSurfacePropertiesPane::UpdateThicknessCalculator(IKvXamlElement*, KvXamlEventArgs&)
{
    const std::optional<double> a = optCalculatorNumber(el(L"ThicknessAngleText"));
    const std::optional<double> b = optCalculatorNumber(el(L"ThicknessText"));
    if (a && b)
        el(L"ThicknessResultBox")->SetNumberValue(SlopedHeight(*a, *b, 0, 0));
}

// The overhang goes in negated, so its share of the slope is subtracted. With an angle of 45, 200
// in IvgText, an overhang of 500 and a wall height of 2400, the result is 282.8 - 500 + 2400 =
// 2182.8. One unreadable text among the four leaves the old result standing.
void KapSurfacePropertiesPane::UpdateHeightCalculator(IKvXamlElement*, KvXamlEventArgs&)
{
    const std::optional<double> a = optCalculatorNumber(el(L"HeightAngleText"));
    const std::optional<double> i = optCalculatorNumber(el(L"IvgText"));
    const std::optional<double> o = optCalculatorNumber(el(L"OverhangText"));
    const std::optional<double> w = optCalculatorNumber(el(L"WallHeightText"));
    if (a && i && o && w)
        el(L"HeightResultBox")->SetNumberValue(SlopedHeight(*a, *i, -*o, *w));
}

// Copies the result into the adjustment box, or nothing when there is no result; the flyout closes
// either way.
void KapSurfacePropertiesPane::OnApplyThickness(IKvXamlElement*, KvXamlEventArgs&)
{
    if (const double d = el(L"ThicknessResultBox")->GetNumberValue(); !std::isnan(d))
        el(L"AdjustBox")->SetNumberValue(d);
    el(L"ThicknessFlyout")->Hide();
}

// The overhang and wall height are stored before HeightBox changes, so a report set off by that
// change already carries them through BuildResultJson.
void KapSurfacePropertiesPane::OnApplyHeight(IKvXamlElement*, KvXamlEventArgs&)
{
    if (std::optional<double> d = optCalculatorNumber(el(L"OverhangText")))
        m_dOverhang = *d;
    if (std::optional<double> d = optCalculatorNumber(el(L"WallHeightText")))
        m_dWallHeight = *d;
    if (const double d = el(L"HeightResultBox")->GetNumberValue(); !std::isnan(d))
        el(L"HeightBox")->SetNumberValue(d);
    el(L"HeightFlyout")->Hide();
}

// Acts on Escape only while one of the two calculator buttons has the focus, and marks the key
// handled only then, so in other places Escape stays free for other handlers.
void KapSurfacePropertiesPane::OnPageKeyUp(IKvXamlElement*, KvXamlEventArgs& args)
{
    if (args.nKey != VK_ESCAPE)
        return;
    if (!el(L"HeightCalculatorButton")->HasElementFocus() && !el(L"ThicknessCalculatorButton")->HasElementFocus())
        return;
    vReleaseFocus();
    args.bHandled = true;
}

} // namespace QelBrelXamlControls
