// Members that can share one trussmark: same type and, within a tolerance,
// the same length.
#pragma once

class CRTruss;
class CRTrussAr;

// Appends every truss of the array of the truss's family and variant whose
// extent line is less than 0.9 longer or shorter (the truss itself too when
// the array holds it).
void vCollectSameTypeAndLength(CRTruss* pTruss, const CRTrussAr& aTrusses, CRTrussAr& aOut);
