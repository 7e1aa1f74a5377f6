// Direction angle of two coordinate pairs, in degrees.
#pragma once

#include "views/DegMath.h"

inline double dGetAngleDeg(const double& x1, const double& y1, const double& x2, const double& y2)
{
    return kvdeg::dDirOfDelta(x2 - x1, y2 - y1);
}
