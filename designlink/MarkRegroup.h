// Handing out truss marks again after walls changed or trusses were split.
#pragma once

#include "platform/afx/AfxColl.h"

class CKapDoc;
class CRTruss;

// The trusses split at the walls that cut them and re-marked; the number of
// new pieces.
int nRegroupChangedLittra(const CObArray& aWalls, const CObArray& aTrusses, CKapDoc* pDoc);
// The trusses and loose timbers a trimmer runs through are cut at it and
// hung on it: run by the model update for every trimmer of the project.
void vCutTrimmedTrusses(CKapDoc* pDoc);
// The loose timbers and jack trusses of the list that run through the hip
// are cut at it and hung on it.
void vRegroupAroundHip(CKapDoc* pDoc, CRTruss* pHip, const CObArray& aTrusses);
// The same for every hip and hip corner of the list whose hip-end method
// makes it carry them; run by the model update.
void vRegroupTrussesAroundHips(CKapDoc* pDoc, const CObArray& aTrusses);
