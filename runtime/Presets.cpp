#include "runtime/Presets.h"

namespace kvPresets
{
// One home for the three records, so that the start-up sequence builds them
// together.
struct SPresets
{
    CRFixingPreset a {"PFS-1500-100-B", 100.0, 1500.0, 30.0, 1.5, 0};
    CRFixingPreset strap {"RST-3", 275.0, 1075.0, 30.0, 1.2, 1};
    CRFixingPreset c {"VRS-900-100", 100.0, 900.0, 30.0, 1.2, 0};
};
}

const kvPresets::SPresets& rGetFixingPresets()
{
    static const kvPresets::SPresets s_presets;
    return s_presets;
}

const CRFixingPreset* pGetFixingPresetA() { return &rGetFixingPresets().a; }
const CRFixingPreset* pGetCeilingStrapPreset() { return &rGetFixingPresets().strap; }
const CRFixingPreset* pGetFixingPresetC() { return &rGetFixingPresets().c; }
