// Whether a metal-web joist has the same end type at both ends.
#pragma once

class CRTruss;

// 1 equal, 0 different, 2 when the member is no metal-web joist or an end
// type is missing.
int nGetEndsEqual(const CRTruss& truss);
