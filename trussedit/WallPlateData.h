// The wall plate a roof plane rests on, as the height prompts offer it.
#pragma once

class CRRoofPlane;

// The most frequent top height and horizontal distance (eaves line to the
// wall's outer face) of the outer walls that run under the plane's surfaces
// parallel to their eaves; false when no such wall is found.
bool bGetWallPlateData(const CRRoofPlane* pPlane, double& dHeight, double& dDistance);
