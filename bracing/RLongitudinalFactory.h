// The generators of braces that run straight across a group of parallel
// trusses at right angles to them: longitudinal braces at the joints the
// truss design program marks, runners at the design files' runner places
// and strongback bridging at the trusses' strongback points. Each run of
// matching points from the first truss to the last gets one brace.
#pragma once

#include "bracing/BraceTypes.h"
#include "bracing/RBraceFactory.h"
#include "bracing/BracingTables.h"
#include "designlink/RZolJoint.h"

class CRWall;

// One point of a possible run.
struct CRJointPair
{
    double dSlope = 0.0;
    CGPoint ptPos;
    // 1 rafter level, 2 ceiling level, 3 both.
    int nLevel = 0;
    // Only runner records carry a size.
    double dWidth = 0.0;
    double dDepth = 0.0;
    // The truss the point lies on (not owned): its storey decides which
    // firewalls cut the run.
    CRTruss* pTruss = nullptr;
};

using CRJointPairAr = CArray<CRJointPair*, CRJointPair*>;
using CRJointRunList = CArray<CRJointPairAr*, CRJointPairAr*>;

class CRLongitudinalFactory : public CRBraceFactory
{
public:
    explicit CRLongitudinalFactory(CKapDoc* pDoc, int nType = BRACE_LONGITUDINAL) : CRBraceFactory(pDoc, nType) {}

    void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced) override;
    void vGetCandidatePairs(const CObArray&, CRBraceRun&) override {}
    virtual void vGenerateRuns(const CObArray& aTrusses, CRJointRunList& aRuns);
    // One brace for a run of at least two points.
    virtual void vCreateRunBrace(const CRJointPairAr& aRun);

    void vFindEndWalls(const CObArray& aTrusses);
    void vTrimToEndWalls(CRBrace* pBrace);
    void vGetJointPairs(const CRZolJointAr& aJoints, CRTruss* pTruss, CRJointPairAr& aList);
    // Takes the records that form runs out of the per-truss lists.
    void vBuildRuns(double dDirection, CRJointRunList& aLists, CRJointRunList& aRuns);
    CRJointPairAr* pCollectRun(CRJointPair* pStart, double dDirection, CRJointRunList& aLists, INT_PTR nFirst);
    static void vSortAlong(CRJointPairAr& aRun, double dDirection);
    void vSplitAtGaps(CRJointPairAr* pRun, CRJointRunList& aRuns);
    void vSplitAtFirewalls(CRJointPairAr* pRun, CRJointRunList& aRuns);
    static CRJointPairAr* pCopyRange(const CRJointPairAr& aRun, INT_PTR nFirst, INT_PTR nLast);
    // Deletes every record of every array and every array.
    static void vFreeRuns(CRJointRunList& aRuns);

    CRWall* pEndWall1 = nullptr;
    CRWall* pEndWall2 = nullptr;

protected:
    // Cuts the run after every neighbour pair the test splits; the pieces,
    // or the run itself when none is cut, go to the output.
    template <class TSplit>
    void vCutRun(CRJointPairAr* pRun, CRJointRunList& aOut, TSplit bSplit);
};

class CRRunnerFactory : public CRLongitudinalFactory
{
public:
    explicit CRRunnerFactory(CKapDoc* pDoc) : CRLongitudinalFactory(pDoc, BRACE_RUNNER) {}
    void vGenerateRuns(const CObArray& aTrusses, CRJointRunList& aRuns) override;
    // Runners take their size from the design file and keep their view.
    void vCreateRunBrace(const CRJointPairAr& aRun) override;
    void vGetRunnerPairs(const CRBraceRunnerAr& aRunners, CRTruss* pTruss, CRJointPairAr& aList);
};

class CRStrongbackFactory : public CRLongitudinalFactory
{
public:
    explicit CRStrongbackFactory(CKapDoc* pDoc) : CRLongitudinalFactory(pDoc, BRACE_STRONGBACK) {}
    void vGenerateRuns(const CObArray& aTrusses, CRJointRunList& aRuns) override;
};

// "Longitudinal bracing to gable end" of the active project.
bool bBraceToGableEnd();
