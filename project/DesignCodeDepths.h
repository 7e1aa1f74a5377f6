// The timber depths a structural design code gives new projects for the
// members whose size the code decides: the defaults of dimension entries 30,
// 31, 32 and 35.
#pragma once

int nCodeDefaultDim30(int nDesignCode);
int nCodeDefaultDim31(int nDesignCode);
int nCodeDefaultDim32(int nDesignCode);
int nCodeDefaultDim35(int nDesignCode);

// The member names the dimension record reads them by.
inline int nGetDefaultWebDepth(int nDesignCode) { return nCodeDefaultDim30(nDesignCode); }
inline int nGetDefaultCollarDepth(int nDesignCode) { return nCodeDefaultDim31(nDesignCode); }
inline int nGetDefaultRoomVerticalDepth(int nDesignCode) { return nCodeDefaultDim32(nDesignCode); }
inline int nGetDefaultFloorTrussDepth(int nDesignCode) { return nCodeDefaultDim35(nDesignCode); }
