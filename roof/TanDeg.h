// Tangent of an angle in degrees, reduced like the sine and cosine.
#pragma once

#include "views/DegMath.h"

inline double dTanDeg(double dAngle) { return std::tan(kvdeg::dReduceTurns(dAngle) * kvdeg::kRadPerDeg); }
