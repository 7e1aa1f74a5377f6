/*
 * Derives a button's hover and pressed colours from its base colour, and recolours a label to show
 * whether its field is in use. Both functions do nothing when given a null element.
 */
#include "xamlcontrols/ButtonColours.h"

#include <algorithm>

namespace QelBrelXamlControls {

namespace {
// Keeps a shifted channel in range: 250 + 20 gives 255 where a bare BYTE would wrap to 14.
BYTE nClamp(int n) { return BYTE(std::clamp(n, 0, 255)); }
} // namespace

void ApplyButtonColours(IKvXamlElement* pButton, KvColor colour)
{
    if (!pButton)
        return;
    // Green weighs most. Pure blue has luminance 18.4 and hovers as (20, 20, 255); pure green has
    // 182.4 and hovers as (0, 235, 0).
    const double dLuminance = colour.R * 0.2126 + colour.G * 0.7152 + colour.B * 0.0722;
    const int d = dLuminance < 100.0 ? 20 : -20;
    pButton->SetBackground(IKvXamlElement::MakeSolidBrush(colour));
    pButton->SetResource(L"ButtonBackgroundPointerOver",
                         IKvXamlElement::MakeSolidBrush({colour.A, nClamp(colour.R + d), nClamp(colour.G + d), nClamp(colour.B + d)}));
    pButton->SetResource(L"ButtonBackgroundPressed",
                         IKvXamlElement::MakeSolidBrush({colour.A, nClamp(colour.R + 20), nClamp(colour.G + 20), nClamp(colour.B + 20)}));
}

void SetTextEnabledLook(IKvXamlElement* pTextBlock, bool bEnabled)
{
    if (!pTextBlock)
        return;
    // A label without a solid brush of its own gets one, so that greying it
    // never reaches a brush other labels share.
    std::shared_ptr<KvXamlBrush> pBrush = pTextBlock->GetForeground();
    if (!pBrush || pBrush->kind != KvXamlBrush::Kind::Solid) {
        pBrush = IKvXamlElement::MakeSolidBrush(KvColor {});
        pTextBlock->SetForeground(pBrush);
    }
    // The brush is changed in place, alpha included, so a label that was transparent becomes
    // visible too.
    pBrush->crColor = bEnabled ? RGB(0, 0, 0) : RGB(128, 128, 128);
    pBrush->nAlpha = 255;
    pTextBlock->SetTag(bEnabled);
}

} // namespace QelBrelXamlControls
