/*
 * Spaces members between two trimmer lines: vDistributeRun cuts the span at the obstacles and has
 * vGetRespaceStations fill each gap on its own, so the spacing starts afresh after each obstacle.
 */
#include "roofgen/RDistributeRun.h"

#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"

#include <cmath>

namespace kvdistributerun
{
constexpr double dOnLast = 1.0;
constexpr double dLastGapExcess = 0.6;
} // namespace kvdistributerun

void vGetRespaceStations(double dGap, double dSpacing, CArray<double, double>& aStations)
{
    using namespace kvdistributerun;
    // With a spacing of 0 the loop below would never advance.
    if (dSpacing <= 0.0)
        return;
    const double dLastFull = dGap - 2.0 * dSpacing;
    double f = 0.0;
    while (f < dLastFull || std::fabs(f - dLastFull) <= dOnLast)
    {
        f += dSpacing;
        aStations.Add(f);
    }
    // A gap of 2500 at spacing 600 gives 600, 1200 and 1800, then 2150 halfway into the remaining
    // 700; a gap of 2400 ends at 1800.
    if (f < dGap - dSpacing - dLastGapExcess)
        aStations.Add((f + dGap) / 2.0);
}

void vDistributeRun(const CGLine& lineW, const CGLine& lineV, const CGPointArray& aObstacles, double dSpacing,
                    CGPointArray& aTargets, int& nCount)
{
    nCount = 0;
    const CGPoint ptStart = lineW.GetMidPnt();
    const CGPoint ptEnd = lineV.GetMidPnt();
    const double dSpan = lineW.dDistToLine(ptEnd);
    // Without a span the normal below would divide by zero.
    if (dSpan <= 0.0)
        return;
    // The unit normal of W pointing at V.
    const CGPoint ptFoot = lineW.GetFootPnt(ptEnd);
    const double nx = (ptEnd.x - ptFoot.x) / dSpan, ny = (ptEnd.y - ptFoot.y) / dSpan;
    auto ptAt = [&](double d) { return CGPoint(ptStart.x + nx * d, ptStart.y + ny * d, ptStart.z); };

    CArray<double, double> aStops;
    aStops.Add(0.0);
    for (INT_PTR i = 0; i < aObstacles.GetSize(); ++i)
    {
        const double d = (aObstacles[i].x - ptStart.x) * nx + (aObstacles[i].y - ptStart.y) * ny;
        // An obstacle beyond the span, or no farther than the last one kept, is skipped, which
        // keeps the gaps positive.
        if (d > aStops[aStops.GetSize() - 1] && d < dSpan)
            aStops.Add(d);
    }
    aStops.Add(dSpan);
    for (INT_PTR i = 0; i + 1 < aStops.GetSize(); ++i)
    {
        // Stop 0 is the trimmer W itself and gets no member.
        if (i > 0)
            aTargets.Add(ptAt(aStops[i]));
        CArray<double, double> aStations;
        vGetRespaceStations(aStops[i + 1] - aStops[i], dSpacing, aStations);
        for (INT_PTR k = 0; k < aStations.GetSize(); ++k)
            aTargets.Add(ptAt(aStops[i] + aStations[k]));
    }
    nCount = (int)aTargets.GetSize();
}
