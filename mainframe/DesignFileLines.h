// The support and surface lines the truss design program leaves in a
// truss's design file after a design, in the truss's own elevation plane.
#pragma once

#include "platform/afx/AfxString.h"

class CGPointArray;

// Each appends two points per line of the file that has four numbers at
// least; the arrays are never emptied here, the caller does that.
void vReadSupportLines(LPCTSTR lpszDesignFile, CGPointArray& aSupports);
void vReadSurfaceLines(LPCTSTR lpszDesignFile, CGPointArray& aSurfaces);
