// The z-level of a roof surface typed at a reference point, or taken from
// the roof height calculator, which opens with the pitch and wall top the
// step was given.
#pragma once

#include "views/RInputSteps.h"

class CRInpSurfHeight : public CRInpClick
{
public:
    // The two values and the mode are what the calculator opens with: the
    // slope, the level and the dimension id of its heel height.
    CRInpSurfHeight(UINT nPromptId, short nKind, double dDefault, double dArg1, double dArg2, int nMode);

    // On OK the calculator's result becomes the entry and the step completes.
    void vOnCalculator() override;

    double dArg1 = 0.0;
    double dArg2 = 0.0;
    int nMode = 0;
};
