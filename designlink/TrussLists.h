// Picking, dropping, re-marking and sorting trusses held in plain arrays.
// The arrays never own their trusses; outputs are appended to, never
// cleared, and null entries are passed over.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

#include <vector>

class CKapDoc;
class CRTruss;
class CRTrussAr;

// A trussmark with the first truss that carries it.
struct CRMarkTruss
{
    CString strMark;
    CRTruss* pTruss = nullptr;
};
using CRMarkTrussAr = std::vector<CRMarkTruss>;

// The marks of the prefix whose number is at most (mode 1) or at least
// (mode 2) the start, compared by value when the start is a number, else as
// text; any other mode keeps every mark of the prefix.
void vCollectMarksFrom(const CObArray& aTrusses, const CString& strPrefix, CRMarkTrussAr& aMarks, int nMode,
                       const CString& strStart);

// Family 8 also takes members flagged as joists; bit 0x8000 of the variant
// (so -1) takes every variant.
void vGetTrussesByType(const CObArray& aTrusses, int nFamily, int nVariant, CObArray& aResult);
void vGetTrussesOfProductionSet(const CObArray& aTrusses, int nSet, CObArray& aResult);
// One new array per set 1..n, or one with every truss when n is not above 0.
void vSplitTrussesByProductionSet(int nSets, const CObArray& aTrusses, CGCArray<CObArray>& aSets);
// Plan lengths within 1 of the given truss's.
void vGetTrussesOfSameLength(const CObArray& aTrusses, const CRTruss* pTruss, CObArray& aResult);
void vGetFirstPerZqpName(const CObArray& aTrusses, CObArray& aResult);
// The design-file names of the trusses that carry scabs, each once; a
// truss's design is read first when it is not in memory yet.
void vGetScabTrussNames(CKapDoc* pDoc, const CObArray& aTrusses, CStringArray& aNames);

void vKeepDocumentTrusses(CKapDoc* pDoc, CObArray& aTrusses);
void vRemoveTrussesWithMark(CObArray& aTrusses, const CString& strMark);
// Variant -1 removes every variant of the family.
void vRemoveTrussesOfType(CObArray& aTrusses, int nFamily, int nVariant);
void vRemoveDuplicateMarks(CObArray& aTrusses);

// Per mark the quantity of its first truss, 0 for a mark no truss carries.
void vGetMarkQuantities(const CStringArray& aMarks, const CObArray& aTrusses, CArray<short, short>& aQuantities);
// One fewer equal truss for every truss of the mark, never below 0.
void vReleaseFromMark(const CObArray& aTrusses, const CString& strMark);
// The group's equal trusses join the target mark's count; the marks
// themselves are left to the caller.
void vCollectIntoMark(CKapDoc* pDoc, const CObArray& aGroup, const CString& strTarget);
void vSetLinkedQuantity(CKapDoc* pDoc, CRTruss* pTruss, int nQuantity);
// A fixed count keeps its share per ply when the plies change.
void vScaleFixedCount(CKapDoc* pDoc, CRTruss* pTruss, int nPlies);
// One next free mark of the first truss's type for the whole group.
void vGiveGroupNextMark(CKapDoc* pDoc, const CObArray& aTrusses);
void vGiveCommonNextMark(CKapDoc* pDoc, const CObArray& aTrusses);
void vGiveEachNextMark(CKapDoc* pDoc, const CObArray& aTrusses);
// Every truss takes the largest load spacing among them.
void vSetCommonLoadSpacing(const CObArray& aTrusses);

// Digit runs shorter than three are padded with zeros, so T9 sorts before T10.
CString strPadDigitRuns(const CString& strText);
void vSortTrussesByZqpName(CObArray& aTrusses);
// Some truss with a design file (any truss, when bDesignedOnly is false)
// lies on a layer the active project window does not show (with that window
// showing every layer, on a background layer).
bool bDesignedTrussHidden(CKapDoc* pDoc, bool bDesignedOnly = true);
// Some truss of the trussmark lies on a layer the active project window
// does not show.
bool bMarkInHiddenLayer(CKapDoc* pDoc, const CString& strMark);
// Steepest top chords first, then family, variant and mark; a mark no
// truss with a top chord carries leaves the list.
void vSortMarksForDesign(CStringArray& aMarks);
// Highest support first.
void vSortMarksByHeight(CStringArray& aMarks);
