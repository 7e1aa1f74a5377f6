// Where the members between two trimmers go: evenly at a spacing, with a
// member at every place an opening reaches into the span.
#pragma once

#include "core/GPoint.h"

class CGPointArray;
template <class T, class A> class CArray;

// Distances from the start of a gap of length dGap at which members stand:
// every dSpacing while at least two spacings remain (1 allowed), then one
// more halfway into the last gap when it exceeds the spacing by more than 0.6.
void vGetRespaceStations(double dGap, double dSpacing, CArray<double, double>& aStations);

// The target points of the members between the trimmer lines W and V, on
// the perpendicular from W's midpoint towards V: one at each obstacle (in
// the given order, nearest first) and the gaps between them filled as
// vGetRespaceStations does; nCount gets their number.
void vDistributeRun(const CGLine& lineW, const CGLine& lineV, const CGPointArray& aObstacles, double dSpacing,
                    CGPointArray& aTargets, int& nCount);
