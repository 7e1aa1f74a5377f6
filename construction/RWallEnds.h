// How a line's end meets the walls: whether a wall touches a point, and
// the wall's outline points nearest and farthest from a point. The beam and
// floor macros fit the ends of what they lay along a wall onto the walls
// that cross there.
#pragma once

#include "core/GPoint.h"

class CRWall;

// The point lies within 0.5 in x and y of one of the wall's end points or
// of a corner of its outline or of one of its layers.
bool bWallTouchesPoint(CRWall* pWall, const CGPoint& p);
// Of the wall's outline corners, the ones nearest to and farthest from the
// reference point in plan; false when the wall has no outline.
bool vGetWallExtremes(CRWall* pWall, const CGPoint& ptRef, CGPoint& ptNearest, CGPoint& ptFarthest);
