// The timber depths a structural design code gives new projects for the
// members whose size the code decides.
#pragma once

int nGetDefaultWebDepth(int nDesignCode);
int nGetDefaultCollarDepth(int nDesignCode);
int nGetDefaultRoomVerticalDepth(int nDesignCode);
int nGetDefaultFloorTrussDepth(int nDesignCode);
