// Tangent of an angle in degrees, reduced like the sine and cosine, and the
// angle back from a rise over a run.
#pragma once

#include "views/DegMath.h"

inline double dTanDeg(double dAngle) { return std::tan(kvdeg::dReduceTurns(dAngle) * kvdeg::kRadPerDeg); }
// The slope angle, in degrees, of a rise y over a run x (-180 to 180).
inline double dAtan2Deg(double y, double x) { return std::atan2(y, x) * kvdeg::kDegPerRad; }
