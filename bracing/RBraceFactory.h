// What every brace generator shares: the candidate record, the grouping of
// candidates into runs across the trusses, the choice of the pairs that get
// braces, the opening and firewall tests and the entry of the braces into
// the document.
#pragma once

#include "core/GCArray.h"
#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;
class CObArray;
class CRBrace;
class CROpening;
class CRTruss;
class CRComputeDistribution;

// A place where a brace end may sit, on one truss of a group.
struct CRBracePair
{
    CGPoint ptStart;
    CGPoint ptEnd;
    CRTruss* pTruss = nullptr;
    // Width of the member the end is fixed to; 0 when not given.
    double dFixWidth = 0.0;
    // An object the candidate source attaches, or a design pair's brace count.
    intptr_t pObject = 0;
    // Toggled each time the ends are exchanged by the orientation.
    BYTE bFixOtherFace = 0;
    BYTE bAlternate = 0;
    short nKind = 7;
    BYTE nTag = 0;
};

using CRBraceRun = CArray<CRBracePair, const CRBracePair&>;
using CRBraceRunList = CGCArray<CRBraceRun>;

void vSwapBracePairs(CRBracePair& a, CRBracePair& b);

class CRBraceFactory
{
public:
    // Takes the current layer of the active document frame.
    CRBraceFactory(CKapDoc* pDoc, int nType);
    virtual ~CRBraceFactory() = default;
    CRBraceFactory(const CRBraceFactory&) = delete;
    CRBraceFactory& operator=(const CRBraceFactory&) = delete;

    // The braces for one truss group; trusses left without braces go to the
    // output (only the generators that fill it say so).
    virtual void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced);
    virtual void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) = 0;
    // The largest number of truss spaces between two braces of a run.
    virtual int nGetSpacing() { return 2; }
    // Two entries per brace: the start pair, then the end pair.
    virtual void vCreateBraces(const CRBraceRun& aSelected);
    virtual CGLine GetPairLine(const CRBracePair& a, const CRBracePair& b);
    virtual bool bIgnoreOpening(CROpening*) { return false; }

    void vGroupRuns(CRBraceRun& aCandidates, CRBraceRunList& aRuns);
    void vSortRun(CRBraceRun& aRun, bool bOrient);
    void vSplitRun(CRBraceRun& aRun, CRBraceRunList& aRuns);
    // With a truss given, only the openings of its storey count.
    bool bCrossesOpening(const CGLine& line, CRTruss* pStoreyOf = nullptr);
    // With a truss given, only the firewalls of its storey count.
    bool bCrossesFirewall(const CGLine& line, CRTruss* pStoreyOf = nullptr);
    // Marks the brace generated, puts it on the generator's layer and into
    // the document.
    void vAddBrace(CRBrace* pBrace);

    // ---- Distribution ---------------------------------------------------
    void vSelectPairs(const CRBraceRun& aRun, CRComputeDistribution& distribution, CRBraceRun& aSelected);
    using PFN_PARTNERS = void (CRBraceFactory::*)(const CRBraceRun& aRun, int i, CUIntArray& aPartners);
    void vSelectPairsPass(PFN_PARTNERS pfnPartners, const CRBraceRun& aRun, CRComputeDistribution& distribution,
                          CRBraceRun& aSelected);
    void vPartnersNearest45(const CRBraceRun& aRun, int i, CUIntArray& aPartners);
    void vPartnersFallback(const CRBraceRun& aRun, int i, CUIntArray& aPartners);
    void vGetPartnerCandidates(const CRBraceRun& aRun, int i, CArray<double, double>& aAngles, CUIntArray& aIndexes);

    int m_nType;
    CKapDoc* m_pDoc;
    int m_nLayer;
};

// The most frequent plan distance between neighbouring pairs; 600 for a run
// of fewer than two pairs.
double dGetTypicalSpacing(const CRBraceRun& aRun);
// Files the value with the first stored value within 1 of it.
void vAddToHistogram(double dValue, CArray<double, double>& aValues, CUIntArray& aCounts);
bool bIsBraceTypeActive(CKapDoc* pDoc, int nType);
// Directions along one line either way, within 0.005 degrees.
bool bParallelTrussAngles(double a, double b);
bool bIsBraceTypeAvailable(int nDesignCode, int nType);
// Where the design file's bracing tables measure from: the truss's design
// origin moved across by half the truss's thickness, at the origin's height.
CGPoint GetBraceTableOrigin(CRTruss* pTruss);
void vSetBraceViewByType(CRBrace* pBrace, int nType);
void vSetBraceViewByLevel(CRBrace* pBrace, int nLevel);
// Valley trusses on two different roof surfaces never share a run.
bool bOnDifferentValleySurfaces(CRTruss* pTruss1, CRTruss* pTruss2);
// The candidates of a pair closest to 45 degrees, within one degree of each other.
void vKeepNearest45(const CArray<double, double>& aAngles, const CUIntArray& aIndexes, CUIntArray& aResult);

// The search for the chain of braces across a run with the least total span.
class CRComputeDistribution
{
public:
    CRComputeDistribution(int nCount, int nSpacing) : nBest(nCount), nCount(nCount), nSpacing(nSpacing) {}
    virtual ~CRComputeDistribution() = default;

    virtual bool bIsComplete(int nEnd, int nLists) { return nEnd >= nLists - 2; }
    virtual bool bStopFirst(int i, int nStart) { return nStart == 0 && i > 1; }

    // The result is the flat list of (start, end) index couples.
    void vCompute(const CRBraceRun& aRun, const CGCArray<CUIntArray>& aPartners, CUIntArray& aResult);
    void vReset();
    void vSearch(const CGCArray<CUIntArray>& aPartners, int nStart, int nSpan);

    int nBest;
    int nCount;
    int nSpacing;
    CUIntArray aBest;
    CUIntArray aCurrent;
    CUIntArray aMemo;
};

// The search on an alternative run: the chain must cover the trusses of a
// shorter run inside it.
class CRComputeDistributionEx : public CRComputeDistribution
{
public:
    using CRComputeDistribution::CRComputeDistribution;

    bool bIsComplete(int nEnd, int) override { return nEnd >= nLast - 2; }
    bool bStopFirst(int i, int nStart) override { return nStart == 0 && i >= nFirst; }

    void vSetRange(const CRBraceRun& aAlternative, const CRBraceRun& aRun);
    static int nFindTruss(const CRBraceRun& aRun, const CRTruss* pTruss);

    int nFirst = -1;
    int nLast = -1;
};
