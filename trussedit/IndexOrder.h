// Orders indices of points by where the points lie along a direction.
#pragma once

#include "platform/afx/AfxTempl.h"

class CGPoint;
class CGPointArray;

void vSortIndicesAlongDir(CArray<int, int>& aIndices, const CGPoint& ptOrigin, double dAngle, const CGPointArray& aPoints);
