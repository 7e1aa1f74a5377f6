// Colour rules shared by the pages: a colour button shows its colour and
// still reacts visibly to the pointer, and a label shows whether the field
// it names is in use.
#pragma once

#include "platform/winrt/WinRtActivation.h"

namespace QelBrelXamlControls {

// The background of the colour, a pointer-over colour 20 lighter for dark
// colours (luminance below 100) and 20 darker for light ones, and a pressed
// colour always 20 lighter; alpha is kept.
void ApplyButtonColours(IKvXamlElement* pButton, KvColor colour);
// Black for enabled, Gray for disabled, on the label's own foreground
// brush; the label's Tag keeps the boxed state.
void SetTextEnabledLook(IKvXamlElement* pTextBlock, bool bEnabled);

} // namespace QelBrelXamlControls
