// The wall plate a roof plane rests on, as the height prompts offer it.
#pragma once

class CRRoofPlane;

// Each surface looks square from its eaves into the building for the first
// wall it meets; the answer is the most frequent top height of those walls
// and the most frequent plan distance from the eaves to the face it meets
// first. False when no surface meets a wall.
bool bGetWallPlateData(const CRRoofPlane* pPlane, double& dHeight, double& dDistance);
