// Trusses rest on walls: when what a wall offers them changes, the trusses
// that bear on it work out their supports again.
#pragma once

class CRObject;

// Recomputes the supports of every truss that bears on the wall. The truss
// model registers how at start-up.
void vRefreshWallSupports(CRObject* pWall);
void vSetRefreshWallSupportsHook(void (*pfn)(CRObject* pWall));
