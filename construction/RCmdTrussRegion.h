// "Draw truss region": a closed region drawn in plan is filled with parallel
// trusses of one type at a fixed spacing, after the settings dialog (when
// the command shows properties) with its live preview.
#pragma once

#include "construction/RRegionFiller.h"

class CKapDoc;
class CObArray;

// One truss per line, of the settings' type, marked, placed on the active
// frame's layer, linked at both ends and added to the project; then the new
// trusses take the marks of identical trusses already there. The new
// trusses are appended to paNew when given.
void vCreateRegionTrusses(CKapDoc* pDoc, const CRLineArray& aLines, CObArray* paNew = nullptr);
