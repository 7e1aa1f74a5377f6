// Chain dimension lines along walls without any picking: walls that continue
// each other in a straight line share one line with a measure point at every
// wall end, placed at a fixed distance to the right of the walls.
#pragma once

class CGPoint;
class CGPointArray;
class CObArray;
class CRMLine;
class CRWall;

// Consumes the walls (the array is empty afterwards) and appends the new
// dimension lines to aLines.
void vDimensionWalls(CObArray& aWalls, CObArray& aLines);
// Moves into the group the walls of aRemaining that continue the first
// wall's line, end to end.
void vGroupCollinearWalls(CRWall* pFirst, CObArray& aRemaining, CObArray& aGroup);
// At most one line for the group, appended to aMade unless it repeats one
// of them.
void vMakeWallGroupMLine(CObArray& aGroup, CObArray& aMade);
// The end point of the walls furthest to the right of the first wall's
// direction.
CGPoint GetLowestWallEnd(CObArray& aWalls);
bool bSameMLine(CRMLine* pLine1, CRMLine* pLine2);
// The neighbouring points of both rows lie the same distances apart.
bool bEqualSpacing(const CGPointArray& aPoints1, const CGPointArray& aPoints2);
