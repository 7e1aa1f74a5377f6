// Trussmarks for members a generator framed into the roof.
#pragma once

class CKapDoc;
class CRTrussAr;

// Like new members (same type, lengths within 0.9 and, for bracing members,
// widths within 5) share the next free mark of their type; the array is
// emptied.
void vAssignMarksToNewTrusses(CKapDoc* pDoc, CRTrussAr& aNew);
