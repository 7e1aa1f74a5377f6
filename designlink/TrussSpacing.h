// The most frequent centre distance between neighbouring trusses of runs of
// parallel trusses, and the sort that puts a run in order across itself.
#pragma once

#include "truss/TrussAr.h"

class CKapDoc;
class CRTruss;

// Ascending by the station of each truss's first placement point along the
// direction; stable for equal stations.
void vSortTrussesAlongAngle(CRTrussAr& aTrusses, double dAngle);
// Spacings within 1 of each other count as one; the first class reaching
// the highest count wins. Without a run of two trusses: real setting 9.
double dGetCommonSpacing(CKapDoc* pDoc, const CArray<const CRTrussAr*, const CRTrussAr*>& aRuns);
double dGetCommonSpacingOfTrusses(CKapDoc* pDoc, const CRTrussAr& aTrusses);
// The trusses between the outermost two of a run of parallel trusses move
// across their own direction so that all stand at one spacing; the outer two
// stay. A run of fewer than three trusses is left as it is.
void vSpaceTrussesEvenly(CRTrussAr& aRun);
