// The generators whose brace places come from the web and chord records of
// the truss design files: chevron and raking web braces, the braces the
// truss design asks for on marked members, and the T-braces of design
// code 15.
#pragma once

#include "bracing/BraceTypes.h"
#include "bracing/RBraceFactory.h"

class CRChevronFactory : public CRBraceFactory
{
public:
    explicit CRChevronFactory(CKapDoc* pDoc) : CRBraceFactory(pDoc, BRACE_WEB_CHEVRON) {}
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    int nGetSpacing() override;
};

class CRRakingFactory : public CRBraceFactory
{
public:
    explicit CRRakingFactory(CKapDoc* pDoc, int nType = BRACE_RAKING) : CRBraceFactory(pDoc, nType) {}
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
};

class CRDesignFactory : public CRBraceFactory
{
public:
    explicit CRDesignFactory(CKapDoc* pDoc, int nType = BRACE_DESIGN) : CRBraceFactory(pDoc, nType) {}
    void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced) override;
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    void vCreateBraces(const CRBraceRun& aPlaced) override;
    // A run across three trusses or more gets one set of braces across it;
    // shorter runs brace each member along itself.
    virtual void vPlacePairs(const CRBraceRun& aRun, CRBraceRun& aPlaced);
    static bool bCheckRun(int nCount) { return nCount > 0; }

    void vGetDesignWebPairs(const CObArray& aTrusses, CRBraceRun& aCandidates);
    void vGetDesignChordPairs(const CObArray& aTrusses, CRBraceRun& aCandidates);
    // Pairs of one brace count whose ends line up with the first pair's;
    // consumes the pairs.
    void vGroupDesignRuns(CRBraceRun& aPairs, CRBraceRunList& aRuns);
    static void vPlaceEachPair(const CRBraceRun& aRun, CRBraceRun* pPlaced);
};

class CRTBraceFactory : public CRDesignFactory
{
public:
    explicit CRTBraceFactory(CKapDoc* pDoc) : CRDesignFactory(pDoc, BRACE_T_BRACE) {}
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    void vPlacePairs(const CRBraceRun& aRun, CRBraceRun& aPlaced) override;
};

// The web records of the kind, placed on every truss of the group; kind 0
// takes every design web (a brace count above 0) instead.
void vGetWebPairs(CKapDoc* pDoc, const CObArray& aTrusses, int nKind, CRBraceRun& aCandidates);
// The braces the design asks for between two points of a row of trusses:
// along the member when both points lie on one truss, else the count of
// braces across the row at even steps along the member. Selector 1 or 2
// makes T-braces under design code 15.
void vMakeDesignBraces(CKapDoc* pDoc, int nSelector, int nCount, CGPoint p1, CGPoint p2, CRTruss* pTruss1,
                       CRTruss* pTruss2, CObArray& aBraces);
