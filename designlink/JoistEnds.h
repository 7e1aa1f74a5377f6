// Whether a metal-web joist has the same end type at both ends.
#pragma once

class CObArray;
class CRTruss;

// 1 equal, 0 different, 2 when the member is no metal-web joist or an end
// type is not known. With trusses to agree with, an end type counts only
// where all of them share it, and the joist's own equal-ends choice (unless
// 2) answers for ends that do not differ.
int nSameJoistEndTypes(CRTruss& truss, CObArray* pAgreeWith = nullptr);
