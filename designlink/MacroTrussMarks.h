// Mark bookkeeping for trusses a truss macro has just generated: forgetting
// the ones the user deleted meanwhile and handing out fresh marks in the
// order they stand from a point.
#pragma once

class CGPoint;
class CKapDoc;
class CObArray;
class CRTrussAr;

// The trusses, nearest first by the middle of their placement, each get the
// next free mark of their own member type. False when a truss could not be
// given one (no document or no type catalogue).
bool vAssignMarksFrom(CRTrussAr& aTrusses, const CGPoint& ptFrom);
// Every distinct mark among the trusses the generators report for new marks
// goes to a new free mark of its type, on all trusses that carry it.
void vRenumberLinkedMarks(CKapDoc* pDoc, const CObArray& aGenerators);
