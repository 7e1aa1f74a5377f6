#include "designlink/EndRise.h"

#include "core/GPointArray.h"

#include <cmath>

namespace
{
constexpr double dLevelTol = 0.1;
constexpr double dJoinTol = 0.5;

bool bJoins(const CGPoint& p, const CGPoint& q)
{
    return std::fabs(p.x - q.x) < dJoinTol && std::fabs(p.z - q.z) < dJoinTol;
}

bool bIsLevel(const CGPoint& p, const CGPoint& q) { return std::fabs(p.z - q.z) < dLevelTol; }

// Whether one end of segment i touches a level segment of the list.
bool bMeetsLevel(const CGPointArray& a, INT_PTR i)
{
    for (INT_PTR k = 0; k + 1 < a.GetSize(); k += 2)
    {
        if (k == i || !bIsLevel(a[k], a[k + 1]))
            continue;
        for (INT_PTR e = i; e <= i + 1; ++e)
            if (bJoins(a[e], a[k]) || bJoins(a[e], a[k + 1]))
                return true;
    }
    return false;
}
} // namespace

double dGetEndRise(const CGPointArray& a)
{
    const INT_PTR n = a.GetSize() / 2 * 2;
    if (n == 0)
        return 0.0;
    double dMinX = a[0].x, dMaxX = a[0].x;
    for (INT_PTR i = 1; i < n; ++i)
    {
        dMinX = std::min(dMinX, a[i].x);
        dMaxX = std::max(dMaxX, a[i].x);
    }
    INT_PTR iBest = -1;
    bool bBestMeets = false;
    for (INT_PTR i = 0; i < n; i += 2)
    {
        if (bIsLevel(a[i], a[i + 1]) || std::fabs(a[i + 1].x - a[i].x) < 1e-9)
            continue;
        const bool bMeets = bMeetsLevel(a, i);
        // A slope that runs into a level top is the stage's own rise.
        if (iBest < 0 || (bMeets && !bBestMeets) || (bMeets == bBestMeets && a[i].z > a[iBest].z))
        {
            iBest = i;
            bBestMeets = bMeets;
        }
    }
    if (iBest < 0)
        return 0.0;
    const CGPoint& p = a[iBest];
    const CGPoint& q = a[iBest + 1];
    const CGPoint& ptLow = p.z < q.z ? p : q;
    const CGPoint& ptHigh = p.z < q.z ? q : p;
    const double dTan = std::fabs((q.z - p.z) / (q.x - p.x));
    // Measured from the slope's top back to the outline's edge below it.
    const double dEdge = ptLow.x <= ptHigh.x ? dMinX : dMaxX;
    return dTan * std::fabs(ptHigh.x - dEdge);
}
