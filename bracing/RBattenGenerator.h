// Roof battens laid by automatic bracing: each roof surface takes the batten
// rules of the truss that carries it, and one batten runs along the surface
// at every location the chosen rule spaces up the slope.
#pragma once

#include "bracing/BracingTables.h"
#include "bracing/RLongitudinalFactory.h"
#include "core/GCArray.h"
#include "truss/TrussAr.h"

class CGLine;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRRoofSurface;
class CRTruss;

// One batten location: in the truss plane while it is spaced (x along the
// truss, y height), then in the model.
struct CRBraceBatten : CRJointPair
{
    double dDirection = 0.0;
};

using CRBraceBattenAr = CArray<CRBraceBatten*, CRBraceBatten*>;

class CRBattenGenerator
{
public:
    // Sorts the trusses into groups of parallel trusses.
    CRBattenGenerator(CKapDoc* pDoc, const CObArray& aTrusses);
    CRBattenGenerator(const CRBattenGenerator&) = delete;
    CRBattenGenerator& operator=(const CRBattenGenerator&) = delete;

    void vGenerate(CRRoofSurface* pSurface);
    // The surface's locations whose foot falls within the line; the caller
    // owns what it receives.
    void vGetBattenPointsAlong(CRRoofSurface* pSurface, const CGLine& line, CGCArray<CRBraceBatten>& aResult);

    CRTrussAr* pFindGroup(double dAngle);
    CRTruss* pFindCarryingTruss(CRTrussAr* pGroup, CRRoofSurface* pSurface);
    void vReadBattenRules(CRTruss* pTruss);
    bool bGetSurfaceSpan(CRRoofSurface* pSurface, CGLine& span);
    bool bPickRule(const CGLine& span, CRTruss* pTruss, CRBattenAlgorithm& rule);
    // None without a span or a fitting rule; the caller owns the list.
    CRBraceBattenAr* pGetBattenPoints(CRRoofSurface* pSurface, CRTruss* pTruss);
    void vSpaceBattens(CRRoofSurface* pSurface, const CGLine& span, const CRBattenAlgorithm& rule,
                       CRBraceBattenAr& aList);
    void vLayBattens(CRRoofSurface* pSurface, const CRBraceBattenAr& aList);
    void vGetBattenLines(CRRoofSurface* pSurface, const CGPoint& p, double dDirection, CArray<CGLine, const CGLine&>& aLines);
    static double dGetLengthInside(const CGPointArray& aOutline, const CGLine& line);

    CGCArray<CRTrussAr> m_aGroups;
    CKapDoc* m_pDoc;
    CArray<CRBattenAlgorithm, const CRBattenAlgorithm&> m_aRules;

private:
    // The carrying truss's locations for the surface, none when it has none.
    CRBraceBattenAr* pFindBattenPoints(CRRoofSurface* pSurface);
};

// The batten step of automatic bracing: every roof surface of the plain roof
// kind gets the battens its carrying truss of the list asks for.
void vLayRoofBattens(CKapDoc* pDoc, const CObArray& aTrusses);
