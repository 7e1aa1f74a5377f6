// Sine, cosine and direction angles in degrees, shared by every drawing and
// model function. Inline: the model calls them on every point it moves.
#pragma once

#include <cmath>

#include "core/GPoint.h"

namespace kvdeg
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;
constexpr double kDegPerRad = 180.0 / kPi;

// Whole turns come off only beyond one turn either way, so angles of
// -360 to 360 reach the library functions as they are.
inline double dReduceTurns(double dAngle)
{
    if (dAngle > 360.0 || dAngle < -360.0)
        dAngle -= 360.0 * std::trunc(dAngle / 360.0);
    return dAngle;
}

// Brings an angle into 0 (inclusive) to 360 (exclusive).
inline double dNorm360(double dAngle)
{
    if (dAngle >= 720.0 || dAngle < -360.0)
        dAngle = std::fmod(dAngle, 360.0);
    while (dAngle < 0.0)
        dAngle += 360.0;
    while (dAngle >= 360.0)
        dAngle -= 360.0;
    return dAngle;
}

// Direction from the first to the second of two offsets, normalised; offsets
// both below 0.0001 have no direction and give 0.
inline double dDirOfDelta(double dx, double dy)
{
    if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)
        return 0.0;
    return dNorm360(std::atan2(dy, dx) * kDegPerRad);
}
} // namespace kvdeg

inline double dCosDeg(double dAngle) { return std::cos(kvdeg::dReduceTurns(dAngle) * kvdeg::kRadPerDeg); }
inline double dSinDeg(double dAngle) { return std::sin(kvdeg::dReduceTurns(dAngle) * kvdeg::kRadPerDeg); }
// dCosDeg and dSinDeg of the angle. A plan lays its marks and texts out at
// the few angles of its members, each in a few directions: the last few
// angles asked on the thread are kept.
void vCosSinDegKept(double dAngle, double& dCos, double& dSin);

inline double dGetAngle(const CGPoint& a, const CGPoint& b) { return kvdeg::dDirOfDelta(b.x - a.x, b.y - a.y); }
