// The pitch texts a roof surface writes beside its slope arrows on the plan.
#pragma once

#include "platform/afx/AfxString.h"

namespace kvsurfdraw2d
{
// The degrees with at most two decimals, trailing zeros dropped, and "°".
CString strDegrees(double dValue);
// Texts stand upright; the direction they belong to picks the corner they
// hang from (text-alignment flags).
UINT nAlignFor(double dDirection);
} // namespace kvsurfdraw2d
