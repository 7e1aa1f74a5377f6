// The three fixing products the model places on framed members: outline
// sizes in millimetres, the outline form of the truss drawing and the code
// that lists and adds them up in schedules.
#pragma once

#include "platform/afx/AfxString.h"

struct CRFixingPreset
{
    CString strCode;
    double dLength1;
    double dLength2;
    double dWidth;
    double dThickness;  // offset of the outline from the member edge
    int nShape;         // 0 or 1; any other value draws nothing
};

// Process-wide records, built before the entry point; callers only read them.
const CRFixingPreset* pGetFixingPresetA();
const CRFixingPreset* pGetCeilingStrapPreset();
const CRFixingPreset* pGetFixingPresetC();
