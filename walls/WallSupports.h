// Trusses rest on walls: when what a wall offers them changes, the trusses
// that bear on it work out their supports again.
#pragma once

class CKapDoc;
class CRObject;

// Recomputes the supports of every truss that bears on the wall. The truss
// model registers how; before it does, no truss bears on any wall.
void vRefreshWallSupports(CRObject* pWall);
void vSetRefreshWallSupportsHook(void (*pfn)(CRObject* pWall));

// Marks every truss of the document's main truss array that rests on the
// wall as needing design, as the truss model registers it.
void vInvalidateTrussesOnWall(CKapDoc* pDoc, CRObject* pWall);
void vSetInvalidateTrussesOnWallHook(void (*pfn)(CKapDoc* pDoc, CRObject* pWall));

// Regroups the truss marks of the document's main truss array after the
// wall changed, as the truss-mark utilities register it.
void vRegroupTrussMarksAtWall(CKapDoc* pDoc, CRObject* pWall);
void vSetRegroupTrussMarksAtWallHook(void (*pfn)(CKapDoc* pDoc, CRObject* pWall));
