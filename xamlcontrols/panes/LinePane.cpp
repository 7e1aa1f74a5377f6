// The line pane: line type (each drawn as a small preview), thickness,
// arrow heads and colour of the selected lines and arcs.
#include "xamlcontrols/panes/PropertiesPane.h"

#include "platform/win32/WinOle.h"
#include "xamlcontrols/ButtonColours.h"
#include "xamlcontrols/PropertiesJson.h"

#include <cmath>
#include <cstdint>

namespace QelBrelXamlControls {

namespace {
// The thickness codes of the thickness box's entries, in entry order.
const int kThicknessCodes[] = {3, 1, 4, 2, 5};
// FillControls hides the arrow box for this type id.
constexpr int kTypeIdArc = 14;
// The preview: 200 units wide, the longest pattern of the project spanning
// about 25 of them.
constexpr double kPreviewWidth = 200;
constexpr double kPatternUnits = 25;

// Values outside 0 to 255 wrap and are not clamped: 300 gives 44 and -1 gives 255.
int nLowByte(double d) { return int(uint8_t(nTruncate(d) & 0xFF)); }
} // namespace

KapLinePropertiesPane::KapLinePropertiesPane()
{
    // ReportChanges takes no sender or arguments, so a lambda adapts it; the other two fit the
    // handler template.
    vLoadPaneMarkup(L"KapLinePropertiesPane",
                    {{L"ReportChanges",
                      [](CXamlControl& self, IKvXamlElement*, KvXamlEventArgs&) { static_cast<KapLinePropertiesPane&>(self).ReportChanges(); }},
                     {L"OnUseColourChanged", handler(&KapLinePropertiesPane::OnUseColourChanged)},
                     {L"OnApplyColourClick", handler(&KapLinePropertiesPane::OnApplyColourClick)}},
                    {{L"LineTypeBox", KvXamlKind::ComboBox},
                     {L"ThicknessBox", KvXamlKind::ComboBox},
                     {L"ArrowBox", KvXamlKind::ComboBox},
                     {L"UseColourBox", KvXamlKind::CheckBox},
                     {L"ColourButton", KvXamlKind::Button},
                     {L"ColourFlyout", KvXamlKind::Flyout},
                     {L"ColourPicker", KvXamlKind::UserControl},
                     {L"ApplyColourButton", KvXamlKind::Button},
                     {L"TitleText", KvXamlKind::TextBlock},
                     {L"CountText", KvXamlKind::TextBlock}});
}

// Null when the element does not offer the picker interface; both callers then leave out the step
// that needs the picker.
IKvXamlElement* KapLinePropertiesPane::pColourPickerCtrl() const
{
    auto* pPicker = dynamic_cast<IQelColourPicker*>(el(L"ColourPicker"));
    return pPicker ? pPicker->GetColourPickerCtrl() : nullptr;
}

void KapLinePropertiesPane::FillControls()
{
    vFillCommonKeys(L"TitleText", L"CountText", false);
    // The null default sends a missing key and a value of the wrong type the same way: the box
    // keeps the items it has.
    JsonValue types = m_properties.GetNamedValue(L"$VAR_LINE_LINETYPE_ARRAY", JsonValue::CreateNullValue());
    if (types.ValueType() == JsonValueType::Array) {
        IKvXamlElement* pBox = el(L"LineTypeBox");
        pBox->ClearItems();
        // Malformed entries leave the project's list too.
        JsonArray entries = types.GetArray();
        double dLongest = 0;
        // Runs from the back so that removing an entry does not shift those still to be visited.
        // The test comes before the decrement, so three entries give 2, 1, 0 and an empty array
        // gives no pass.
        for (unsigned i = entries.Size(); i-- > 0;) {
            const JsonValue entry = entries.GetAt(i);
            if (entry.ValueType() != JsonValueType::Array || entry.GetArray().Size() != 5) {
                entries.RemoveAt(i);
                continue;
            }
            const JsonArray e = entry.GetArray();
            // The longest pattern sets one common scale, so the previews can be compared with each
            // other.
            dLongest = std::max(dLongest, e.GetNumberAt(2) + e.GetNumberAt(3) + e.GetNumberAt(4));
        }
        // Stored again so that BuildResultJson returns the list without the dropped entries.
        m_properties.SetNamedValue(L"$VAR_LINE_LINETYPE_ARRAY", JsonValue::CreateArrayValue(entries));
        for (unsigned i = 0; i < entries.Size(); ++i)
            if (IKvXamlElement* pItem = BuildLineTypePreview(entries.GetAt(i).GetArray(), dLongest)) {
                pBox->AddItem(pItem);
                pItem->Release();
            }
    }
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_LINE_LINETYPE")) {
        IKvXamlElement* pBox = el(L"LineTypeBox");
        const long long n = nTruncate(*d);
        // The value is an index into the items just added, so the box has to be filled first. An
        // index out of range leaves the selection alone.
        if (n >= 0 && n < (long long)pBox->GetItems().size())
            pBox->SetSelectedIndex(int(n));
    }
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_LINE_THICKNESS")) {
        const long long nCode = nTruncate(*d);
        // Turns a code into its place in the table: code 4 is at index 2. An unknown code gives 5,
        // one past the end, which the size test turns away for a box of five entries.
        const auto it = std::find(std::begin(kThicknessCodes), std::end(kThicknessCodes), nCode);
        const size_t nIndex = size_t(it - std::begin(kThicknessCodes));
        IKvXamlElement* pBox = el(L"ThicknessBox");
        if (nIndex < pBox->GetItems().size())
            pBox->SetSelectedIndex(int(nIndex));
    }
    IKvXamlElement* pUse = el(L"UseColourBox");
    const std::optional<bool> use = optBoolean(m_properties, L"$VAR_PC_USE_COLOR");
    // The third state is offered only while the properties hold no value; BuildResultJson then
    // leaves the key alone.
    pUse->SetValue(L"IsThreeState", !use.has_value());
    pUse->SetIsChecked(use);
    // Each filling starts with no colour applied by the user, so the stored colour is not
    // rewritten until Apply is clicked.
    m_bColourChanged = false;
    const JsonValue colour = m_properties.GetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateNullValue());
    if (colour.ValueType() == JsonValueType::Array && colour.GetArray().Size() == 3) {
        const JsonArray rgb = colour.GetArray();
        const KvColor c {255, BYTE(nLowByte(rgb.GetNumberAt(0))), BYTE(nLowByte(rgb.GetNumberAt(1))), BYTE(nLowByte(rgb.GetNumberAt(2)))};
        if (IKvXamlElement* pCtrl = pColourPickerCtrl())
            pCtrl->SetColor(c);
        ApplyButtonColours(el(L"ColourButton"), c);
    }
    if (std::optional<double> d = optNumber(m_properties, L"$VAR_ARROW")) {
        IKvXamlElement* pBox = el(L"ArrowBox");
        if (size_t(nLowByte(*d)) < pBox->GetItems().size())
            pBox->SetSelectedIndex(nLowByte(*d));
    }
    if (m_nTypeId == kTypeIdArc)
        el(L"ArrowBox")->SetVisibility(KvVisibility::Collapsed);
    // Comes last, after the controls have their values; an exception on the way leaves the flag as
    // it was.
    m_bLoaded = true;
}

// An entry holds the label number, the kind of pattern and three lengths. The caller owns the
// returned panel and must release it.
IKvXamlElement* KapLinePropertiesPane::BuildLineTypePreview(const JsonArray& entry, double dLongest)
{
    // The longest length becomes the divisor of the scale below, so 0 has to be ruled out; no
    // entry then gets a preview.
    if (entry.Size() != 5 || dLongest == 0)
        return nullptr;
    const std::optional<KvColor> stroke =
        CKvXamlApplication::Current() ? CKvXamlApplication::Current()->LookupColorResource(L"SystemBaseHighColor") : std::nullopt;
    // Checked before the panel is created, so there is nothing to release on this way out.
    if (!stroke)
        throw CKvHResultError(E_FAIL);
    auto* pPanel = new IKvXamlElement(KvXamlKind::StackPanel);
    pPanel->SetValue(L"Orientation", std::wstring(L"Horizontal"));
    pPanel->SetValue(L"Spacing", 0.0);
    pPanel->SetValue(L"MaxWidth", kPreviewWidth);
    auto* pLabel = new IKvXamlElement(KvXamlKind::TextBlock);
    pLabel->SetText(strNumberText(entry.GetNumberAt(0)));
    pLabel->SetValue(L"Margin", std::wstring(L"0,0,10,0"));
    pPanel->AddChild(pLabel);
    pLabel->Release();
    auto addLine = [&](double x1, double x2) {
        auto* pLine = new IKvXamlElement(KvXamlKind::Line);
        pLine->SetValue(L"X1", x1);
        pLine->SetValue(L"Y1", 10.0);
        pLine->SetValue(L"X2", x2);
        pLine->SetValue(L"Y2", 10.0);
        pLine->SetValue(L"Stroke", KvStrokeColor(*stroke));
        pLine->SetValue(L"StrokeThickness", 2.0);
        pPanel->AddChild(pLine);
        pLine->Release();
    };
    const long long nKind = nTruncate(entry.GetNumberAt(1));
    if (nKind == 0) {
        addLine(0, kPreviewWidth);
        return pPanel;
    }
    // Kinds 1 to 3 are the number of dash and gap pairs; any other kind shows its label alone.
    if (nKind < 1 || nKind > 3)
        return pPanel;
    // Dashes at the even places, gaps at the odd ones.
    const long long a = nTruncate(entry.GetNumberAt(2)), b = nTruncate(entry.GetNumberAt(3)), c = nTruncate(entry.GetNumberAt(4));
    // Kind 1 uses a, b; kind 2 uses a, b, c, b; kind 3 uses all six.
    const long long aSequence[] = {a, b, c, b, c, b};
    // With a longest pattern of 50 the scale is 2, so a dash of 30 becomes 15 units and a gap of
    // 10 becomes 5.
    const double dScale = dLongest / kPatternUnits;
    std::vector<long long> segments;
    for (long long i = 0; i < 2 * nKind; ++i) {
        const long long n = aSequence[i];
        long long nScaled = (long long)(float(uint32_t(n)) / dScale);
        // Keeps short parts visible: at scale 2 a length of 1 would be cut to 0 and is drawn as 2,
        // while a real 0 stays 0.
        if (n != 0 && nScaled == 0)
            nScaled = 2;
        segments.push_back(nScaled);
    }
    // A pattern that takes no room draws nothing more.
    long long nPattern = 0;
    for (long long n : segments)
        nPattern += n;
    // Without this return x would never grow and the loop below would not end.
    if (nPattern <= 0)
        return pPanel;
    double x = 0, o = 0;
    // The panel sets the lines side by side without spacing, so a gap is made by starting the next
    // line further in. Segments 15 and 5 draw 0 to 15 first, then 5 to 20 each time; x grows by 20
    // a pass and reaches 200 after ten. The width is tested only between whole patterns, so the
    // last one may run past it.
    while (x < kPreviewWidth)
        for (size_t i = 0; i < segments.size(); ++i) {
            if (i % 2 == 0)
                addLine(o, o + double(segments[i]));
            else
                o = double(segments[i]);
            x += double(segments[i]);
        }
    return pPanel;
}

// Writes into the properties that were loaded, so keys without a control go back as they came, and
// a box with no selection leaves its key unchanged.
std::wstring KapLinePropertiesPane::BuildResultJson()
{
    vSetNumber(m_properties, kKeyObjTypeId, m_nTypeId);
    if (const int n = el(L"LineTypeBox")->GetSelectedIndex(); n >= 0)
        vSetNumber(m_properties, L"$VAR_LINE_LINETYPE", n);
    // The inverse of the lookup in FillControls: index 2 writes code 4. The upper bound keeps the
    // index inside the table.
    if (const int n = el(L"ThicknessBox")->GetSelectedIndex(); n >= 0 && n <= 4)
        vSetNumber(m_properties, L"$VAR_LINE_THICKNESS", kThicknessCodes[n]);
    if (std::optional<bool> b = el(L"UseColourBox")->GetIsChecked())
        vSetBoolean(m_properties, L"$VAR_PC_USE_COLOR", *b);
    // The colour is read from the button and not from the picker, so one that was picked but not
    // applied stays out.
    if (const auto& pBrush = el(L"ColourButton")->GetBackground();
        m_bColourChanged && pBrush && pBrush->kind == KvXamlBrush::Kind::Solid) {
        JsonArray rgb;
        rgb.Append(JsonValue::CreateNumberValue(GetRValue(pBrush->crColor)));
        rgb.Append(JsonValue::CreateNumberValue(GetGValue(pBrush->crColor)));
        rgb.Append(JsonValue::CreateNumberValue(GetBValue(pBrush->crColor)));
        m_properties.SetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateArrayValue(rgb));
    }
    if (const int n = el(L"ArrowBox")->GetSelectedIndex(); n >= 0)
        vSetNumber(m_properties, L"$VAR_ARROW", n);
    return m_properties.Stringify();
}

void KapLinePropertiesPane::OnUseColourChanged(IKvXamlElement* pSender, KvXamlEventArgs&)
{
    // Once the user has chosen, further clicks switch only between on and off.
    pSender->SetValue(L"IsThreeState", false);
    ReportChanges();
}

void KapLinePropertiesPane::OnApplyColourClick(IKvXamlElement*, KvXamlEventArgs&)
{
    if (IKvXamlElement* pCtrl = pColourPickerCtrl())
        ApplyButtonColours(el(L"ColourButton"), pCtrl->GetColor());
    // Set before the report, because BuildResultJson writes the colour only with this flag.
    m_bColourChanged = true;
    el(L"ColourFlyout")->Hide();
    ReportChanges();
}

} // namespace QelBrelXamlControls
