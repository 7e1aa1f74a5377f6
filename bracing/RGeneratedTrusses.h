// The framed members the code-15 brace generators add to the truss model:
// bracing members along truss faces and tie members (beams or main trusses)
// between two trusses. They get their marks and the model is recomputed
// once the generator is done.
#pragma once

#include "truss/TrussAr.h"

class CGLine;
class CGPoint;
class CKapDoc;
class CRRoofSurface;
class CRTruss;

class CRGeneratedTrusses
{
public:
    explicit CRGeneratedTrusses(CKapDoc* pDoc) : pDoc(pDoc) {}
    CRGeneratedTrusses(const CRGeneratedTrusses&) = delete;
    CRGeneratedTrusses& operator=(const CRGeneratedTrusses&) = delete;

    // Marks the members made so far and recomputes the model; the list is
    // empty afterwards.
    void vFinish();
    CRTruss* pAddBracingMember(const CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB);
    // None where a truss of the project already stands on the line.
    void vAddBracingMemberAtLevel(const CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB);
    void vAddMemberPair(const CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB);
    void vAddTieMember(CRTruss* pTrussA, CRTruss* pTrussB, const CGLine& line);
    // Not yet in the document.
    CRTruss* pCreateTieMember(CRTruss* pTrussA, CRTruss* pTrussB, const CGPoint& p);

    CKapDoc* pDoc;
    CRTrussAr arTrusses;
};

bool bHasTrussOnLine(const CRTrussAr& aTrusses, const CGLine& line);
// B's first extreme point from A's extent line, less half of both thicknesses.
double dGetClearDistance(CRTruss* pTrussA, CRTruss* pTrussB);
// The highest roof over the line's start above the wall top there.
double dGetHeadroom(const CGLine& line, CKapDoc* pDoc);
int nGetSupportDim(CRTruss* pTruss);
// A beam's level under the roof surface: the higher of the surface at the
// line's middle and one beam thickness beside it (left of the line when
// bLeft), less setting 26 measured square to a pitched roof.
double dGetBeamLevelUnderRoof(CKapDoc* pDoc, const CRRoofSurface* pSurface, const CGLine& line, double dThickness,
                              bool bLeft);
// A new member of the family and variant, not yet in the document.
CRTruss* pNewGeneratedMember(CKapDoc* pDoc, short nFamily, short nVariant);
// The two codes that place a generated member's mark label: where along it
// and on which side.
void vSetPlacementRefs(CRTruss* pMember, short nFirst, short nSecond);
