// The three fixing products the model places on framed members: outline
// sizes in millimetres, the outline form of the truss drawing and the code
// that lists and adds them up in schedules.
#pragma once

#include "platform/afx/AfxString.h"

class CRTruss;

struct CRFixingPreset
{
    CString strCode;
    double dLength1;
    double dLength2;
    double dWidth;
    double dThickness;  // offset of the outline from the member edge
    int nShape;         // 0 or 1; any other value draws nothing
    // How many of the product a member carries.
    int (CRTruss::*pfnCount)();
};

// Process-wide records, built before the entry point; callers only read them.
const CRFixingPreset* pGetFixingPresetA();
const CRFixingPreset* pGetCeilingStrapPreset();
const CRFixingPreset* pGetFixingPresetC();

// The preset's count summed over the spandrels (member family 7) of the
// active document; 0 without a document.
int nCountPresetItems(const CRFixingPreset* pPreset);
