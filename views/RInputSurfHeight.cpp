#include "views/RInputSurfHeight.h"

CRInpSurfHeight::CRInpSurfHeight(UINT nPromptId, short nKind, double dDefault, double dPitchArg, double dWallTopArg,
                                 double dExtraArg)
    : CRInpFloat(nPromptId, nKind, dDefault, 1), dPitch(dPitchArg), dWallTop(dWallTopArg), dExtra(dExtraArg)
{
}
