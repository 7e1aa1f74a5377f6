// Trussmarks for members a generator framed into the roof.
#pragma once

class CKapDoc;
class CRTruss;
class CRTrussAr;

// Like new members (same type, lengths within 0.9 and, for bracing members,
// widths within 5) share the next free mark of their type; the array is
// emptied.
void vAssignMarksToNewTrusses(CKapDoc* pDoc, CRTrussAr& aNew);
// Drops from the array every member whose width value (the plan width of a
// bracing member) differs from the member's by more than 5.
void vKeepSameWidth(CRTruss* pMember, CRTrussAr& aMembers);
