// Setting a member's height from the support levels.
#pragma once

class CRTruss;

// Both ends of the truss at the level, neither following its line any more.
void vSetTrussLevel(CRTruss* pTruss, double dLevel);
