// What a change of a girder's thickness or ply means for the trusses that
// rest on it: they were fitted against the old girder and may need fitting
// again, and the girder's own design no longer holds.
#pragma once

#include "platform/afx/AfxColl.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CStringArray;

// The lists worked out from the document's changed-truss set for one round
// of questions: the trusses resting on the changed girders (loose timber
// apart, since it is not fitted) and the girders looked at with the number
// of trusses found on each.
struct CRRefitLists
{
    CRTrussAr aRefit;
    CRTrussAr aLoose;
    CRTrussAr aProcessed;
    CUIntArray aCarriedCounts;
    void vRemoveAll();
};

// Empties the document's changed-truss set with its names, before a change
// fills it afresh.
void vClearTrussLists(CKapDoc* pDoc);
// The document's changed-truss set takes, beside each changed girder, the
// trusses resting on it and, apart, the loose timber on it, each once.
// A changed girder carrying loose timber whose load transfer moved is
// flagged for a new load transfer.
void vAddRelatedChangedTrusses(CKapDoc* pDoc);
// Each resting truss is listed once, whatever the number of changed girders
// it rests on.
void vCollectRefitTrusses(const CRTrussAr& aChanged, CKapDoc* pDoc, CRRefitLists& lists);
// The distinct trussmarks of the refit list, in the order they first occur.
void vGetRefitMarks(const CRRefitLists& lists, CStringArray& aMarks);
void vGetRefitTrussesByMark(const CRRefitLists& lists, const CString& strMark, CRTrussAr& aTrusses);
// A processed girder that carries refit trusses must be designed again; a
// girder the design program does not know yet stays unknown to it.
void vMarkRefitUndesigned(const CRRefitLists& lists, CKapDoc* pDoc);
