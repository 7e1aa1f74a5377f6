// The record of the quantity last taken over per trussmark, which the
// export of changed trusses compares against.
#pragma once

struct CRQuantityChanges;
class CRTruss;

// The entry of the truss's trussmark becomes the mark's present quantity.
void vNoteQuantityChange(CRQuantityChanges* pChanges, CRTruss* pTruss);
