// Rafter bracing under design code 15: per run of top-chord records, rafter
// braces at evenly spaced stations (with a shelf brace or side web braces
// beside each), and for long or high spans members in chosen bays.
#pragma once

#include "bracing/RAlternativeFactory.h"
#include "bracing/RGeneratedTrusses.h"
#include "bracing/RRunnerData.h"
#include "core/GPoint.h"
#include "truss/TrussAr.h"

class CGPointArray;

// A candidate of the station search: the brace line and its two pairs.
struct CRResTrippel
{
    CGLine line;
    CRBracePair from;
    CRBracePair to;
};

class CRRafterSAFactory : public CRRafterUKFactory
{
public:
    explicit CRRafterSAFactory(CKapDoc* pDoc) : CRRafterUKFactory(pDoc, 4), generated(pDoc) {}

    void vGenerate(const CObArray& aTrusses, CObArray& aNotAssigned) override;
    void vCreateBraces(const CRBraceRun& aSelected) override;
    CGLine GetPairLine(const CRBracePair& a, const CRBracePair& b) override;
    void vDistributeRun(CRBraceRun& aRun, CRBraceRun* pAlternative, CObArray& aNotAssigned) override;

    void vPrepareRun(const CRBraceRun& aRun);
    void vCollectOuterTrusses(const CRBraceRun& aRun, const CObArray& aCandidates, CRTrussAr& aBefore,
                              CRTrussAr& aAfter);
    void vWalkParallelTrusses(CRTruss* pStart, const CObArray& aCandidates, double dDirection, CRTrussAr& aOutput);

    void vPlaceRafterBraces(const CRBraceRun& aRun);
    void vGetRafterStations(const CRBraceRun& aRun, double a, double b, CGPointArray& aStations);
    void vPlaceBracesAtStations(const CRBraceRun& aRun, const CGPointArray& aStations);
    bool bGetBestPairAt(const CRBraceRun& aRun, const CGPoint& ptStation, CGLine& line, CRBracePair& from,
                        CRBracePair& to);
    CRBracePair GetBest45Partner(const CRBraceRun& aRun, INT_PTR i);
    static double dGetPairAngleDev(const CRBracePair& a, const CRBracePair& b);

    void vCreateRafterBrace(const CGLine& line, const CRBracePair& a);
    void vCreateShelfBrace(const CGLine& line, CRTruss* pTruss);
    void vCreateSideWebBraces(const CRBracePair& a);
    void vCreateSideWebBrace(const CRBracePair& a, CRTruss* pNeighbour, const CGPoint& q, double z);
    bool bGetWallLevel(const CGPoint& p, CRTruss* pTruss, double& z);
    bool bGetCeilingAbove(const CGPoint& p, double& h);
    // 76 up to a SpanMax of 6600, else 114.
    double dGetRafterBraceWidth() const;

    // ---- Bay members of long or high spans --------------------------------
    void vPlaceBayMembers(const CRBraceRun& aRun);
    void vChooseBays(const CRBraceRun& aRun, CRBayList& aBays);
    void vChooseOuterBay(const CRBraceRun& aRun, const CRTrussAr& aOuter, double x);
    void vPlaceHipEndBay(const CRBraceRun& aRun, CRTruss* pTruss1, CRTruss* pTruss2);
    void vPlaceStiffenerBays(const CRBraceRun& aRun);
    void vPlaceBattenBays(const CRBraceRun& aRun);
    void vPlaceTieBays(const CRBraceRun& aRun);
    void vPlaceStiffener(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB);
    CGLine GetStiffenerLine(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB);
    void vCreateStiffener(const CGLine& line, CRTruss* pA, CRTruss* pB);
    void vPlaceTieMemberPair(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB);
    CGLine GetTieMemberLine(const CRBraceRun& aRun, CRTruss* pA, CRTruss* pB);
    CGLine GetHipEndLine(CRTruss* pA, CRTruss* pB, const CGPoint& p, CRTruss* pHip);
    // Rafter braces zig-zagging from batten to batten across the bay.
    void vCreateBattenBraces(const CGLine& line, CRTruss* pA, CRTruss* pB);

    double dSpanMax = 0.0;
    double dEndValue = 0.0;
    CRGeneratedTrusses generated;
    CRTrussAr arBefore;
    CRTrussAr arAfter;
};

// A truss with two or more diagonal hips or hipboards attached.
bool bIsHipEndTruss(CRTruss* pTruss);
double dGetOuterExtension(CRTruss* pTruss, const CRTrussAr& aTrusses);
// The start of the line, or where it first meets a wall (bClipAtWall).
// The walls are those of the truss's storey (every wall without a truss).
CGPoint GetWallClippedStart(CKapDoc* pDoc, CRTruss* pTruss, const CGLine& line);
bool bClipAtWall(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& a, const CGPoint& b, CGPoint& ptResult);
// The foot on the truss's extent line, moved half its thickness towards the point.
CGPoint GetFacePntToward(CRTruss* pTruss, const CGPoint& p);
double dGetShelfLevel(CKapDoc* pDoc, const CGPoint& p, CRTruss* pTruss);
CRTruss* pFindCrossingHip(const CRTrussAr& aTrusses, CRTruss* pTruss, const CGPoint& p);
CRTruss* pCommonHip(CRTruss* pA, CRTruss* pB);
// P3 carried along by the turn and scaling about the line's middle that
// takes P1 onto P2, at the middle's height.
CGPoint GetBraceEndBeside(const CGLine& line, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3);
double dGetInwardNormal(const CGPoint& m, const CGPoint& n, const CGLine& face);
