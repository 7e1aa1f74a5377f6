/*
 * Keeps one set of fixing records and totals a fixing over the active document. The getters point
 * into the same static object, and each record carries the counting method that the totalling loop
 * calls on a truss.
 */
#include "runtime/Presets.h"

#include "app/KapDoc.h"
#include "truss/Truss.h"

namespace kvPresets
{
// One home for the three records, so that the start-up sequence builds them
// together.
struct SPresets
{
    CRFixingPreset a {"PFS-1500-100-B", 100.0, 1500.0, 30.0, 1.5, 0, &CRTruss::nGetFixingCountA};
    CRFixingPreset strap {"RST-3", 275.0, 1075.0, 30.0, 1.2, 1, &CRTruss::nGetCeilingStrapCount};
    CRFixingPreset c {"VRS-900-100", 100.0, 900.0, 30.0, 1.2, 0, &CRTruss::nGetFixingCountC};
};
}

const kvPresets::SPresets& rGetFixingPresets()
{
    // Built at the first call and never moved, so the pointers handed out stay good until exit.
    static const kvPresets::SPresets s_presets;
    return s_presets;
}

const CRFixingPreset* pGetFixingPresetA() { return &rGetFixingPresets().a; }
const CRFixingPreset* pGetCeilingStrapPreset() { return &rGetFixingPresets().strap; }
const CRFixingPreset* pGetFixingPresetC() { return &rGetFixingPresets().c; }

int nCountPresetItems(const CRFixingPreset* pPreset)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pPreset == nullptr)
        return 0;
    int nCount = 0;
    const CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        // An entry that is null or no CRTruss casts to null and is passed over.
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss != nullptr && pTruss->m_Type.m_nFamily == 7)
            nCount += (pTruss->*pPreset->pfnCount)();
    }
    return nCount;
}
