// The z-level of a roof surface typed at a reference point: the default is
// proposed from the roof, the wall top and the pitch, which the step keeps
// for its calculator.
#pragma once

#include "views/RInputSteps.h"

class CRInpSurfHeight : public CRInpFloat
{
public:
    CRInpSurfHeight(UINT nPromptId, short nKind, double dDefault, double dPitch, double dWallTop, double dExtra);

    double dPitch = 0.0;
    double dWallTop = 0.0;
    double dExtra = 0.0;
};
