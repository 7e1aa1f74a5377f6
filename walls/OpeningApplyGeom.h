// Small plan tests the opening shares between classifying, splitting and
// respacing the members it acts on.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

#include <vector>

class CKapDoc;
class CGPointArray;
class CObArray;
class CRInfillSection;
class CROpening;
class CRTruss;
class CRTrussType;
class CRTrussAr;

namespace kvopeningapply
{
// The angle brought into 0 (inclusive) to 360 (exclusive).
double dNormalAngle(double dAngle);
// The direction of the run of members at the opening's insertion point: the
// base line of the lowest roof surface of the opening's storey there, first
// base point to second; false without one (or with a base of no length).
bool bGetRunAngleOf(CKapDoc* pDoc, CROpening& opening, double& dAngle);
// The infinite line through p in the direction meets the member's placement
// segment (within 0.05); ptCross gets the meeting point.
bool bLineCrossesTruss(CRTruss* pTruss, const CGPoint& p, double dAngle, CGPoint& ptCross);
// Whether the segment from a to b runs across the member: through one of its
// faces with both ends clear of that face.
bool bCrossesFaces(const CGPoint& a, const CGPoint& b, CRTruss* pTruss);
// The left member onto the side edge from R0 to R3, the right one onto the
// side from R1 to R2, each with its body outside the opening.
void vPlaceOnLeftSide(const CGPointArray& R, CRTruss* pTruss);
void vPlaceOnRightSide(const CGPointArray& R, CRTruss* pTruss);
// The next free mark of the member's type among all of the project's members.
CString GetNextMarkFor(CKapDoc* pDoc, const CRTrussType& type);
// The point lies on the member's width: no farther from its extent line
// than half its thickness, 0.05 allowed.
bool bPntOnTruss(CRTruss* pTruss, const CGPoint& p);
// Intermediate floor joists are never trimmers or run members here.
bool bIsFloorJoist22(const CRTruss* pTruss);
bool bIsLooseTimber(const CRTruss* pTruss);
// The two members bound one infill section already.
bool bShareSection(const CRTruss* pA, const CRTruss* pB);
// A new infill section between the two unless they share one.
void vEnsureInfillSection(CRTruss* pA, CRTruss* pB);
// A copy of the member, added to the document.
CRTruss* pCopyTruss(CKapDoc* pDoc, CRTruss* pTruss);
// The member's centre line through both ends.
CGLine GetCentreLine(CRTruss* pTruss);
CGPoint ptTrussCentre(CRTruss* pTruss, int iEnd);
// Members leave the list and then the document.
void vDeleteTrusses(CKapDoc* pDoc, const CObArray& aTrusses);
// Every member of the list except the two and loose timber whose placement
// crosses the segment between the two members' midpoints; the infill
// sections such a member bounds with either of the two go.
void vGetTrussesBetween(CKapDoc* pDoc, CRTruss* pA, CRTruss* pB, const CRTrussAr& aList, CRTrussAr& aResult);
// Sections are gathered during a walk over members and taken only after it:
// a section takes its members with it, and the list walked may hold them.
void vAddSectionOnce(std::vector<CRInfillSection*>& aSections, CRInfillSection* pSection);
// The sections go; their members (design files deleted) join the members
// that go, so that the caller drops them from its own lists and deletes
// every one once, together.
void vTakeSections(CKapDoc* pDoc, const std::vector<CRInfillSection*>& aSections, CRTrussAr& aGone);
// New marks for groups of equal length, or partly where a mark is shared
// with members outside the list.
void vRenewMarks(CKapDoc* pDoc, const CObArray& aTrusses);
void vRenewPartialMarks(CKapDoc* pDoc, const CObArray& aTrusses);
} // namespace kvopeningapply
