// The tests of the automatic load transfer that decide which member carries
// a truss's support (loads/RAutoLoadTransfer.cpp).
#pragma once

class CGPoint;
class CKapDoc;
class CRSupportRecord;
class CRTruss;

// The support at station x, w wide, at level z rests on one of the truss's
// own wall supports or wall bearings.
bool bOnOwnBearing(CRTruss* pTruss, double x, double w, double z);
// Support i of the source may rest on the candidate that crosses it at
// station x. A support that may not pass its load on leaves the source's
// open list.
bool bCarriedAtStation(CKapDoc* pDoc, CRTruss* pSource, int i, CRTruss* pCandidate, double x);
// Of two candidates for a support, the later one in the list (A) and the
// earlier one (B), the member that takes the support at level x.
CRTruss* pChooseCarrier(CKapDoc* pDoc, CRTruss* pSource, CRTruss* pA, CRTruss* pB, double x,
                        const CRSupportRecord& record);

namespace kvautolt
{
// The UK hip test: whether carrier N, with the source's placement midpoint F
// on one side, may carry the source where a diagonal hip meets it.
bool bUKHipTest(CKapDoc* pDoc, CRTruss* pN, const CGPoint& F);
} // namespace kvautolt
