// Automatic bracing over a set of trusses: the trusses are grouped into rows
// of parallel neighbours, and every generator the project switches on works
// on every row in a fixed order.
#pragma once

#include "core/GCArray.h"

class CKapDoc;
class CRBraceFactory;
class CRTruss;
class CRTrussAr;

// On return the list holds the trusses that still want rafter bracing.
void vGenerateBracing(CKapDoc* pDoc, CRTrussAr& aTrusses);
// Appends the generators in the order they run; the caller owns them.
void vCreateBraceFactories(CKapDoc* pDoc, CGCArray<CRBraceFactory>& aFactories);
// Every truss of the input ends in exactly one group; the input is kept.
// While the project keeps storeys apart a group holds trusses of one storey.
void vGroupParallelTrusses(CKapDoc* pDoc, const CRTrussAr& aTrusses, CGCArray<CRTrussAr>& aGroups);
// Valleys, gable ladders and trusses with a return span are braced by what
// they lean on.
bool bNeedsNoRafterBracing(const CRTruss* pTruss);
