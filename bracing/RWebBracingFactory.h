// Web bracing under design code 15: along each run of the webs the design
// files report, groups of three or five neighbouring webs at evenly spaced
// stations get a zig-zag of diagonal web braces, smaller groups a brace
// along each web.
#pragma once

#include "bracing/RDesignFactory.h"
#include "core/GCArray.h"

class CGPointArray;

class CRWebBracingFactory : public CRRakingFactory
{
public:
    explicit CRWebBracingFactory(CKapDoc* pDoc) : CRRakingFactory(pDoc, BRACE_RAKING) {}

    void vGenerate(const CObArray& aTrusses, CObArray& aNotAssigned) override;
    void vCreateBraces(const CRBraceRun& aGroup) override;

    void vBuildWebGroups(const CRBraceRun& aRun, CRBraceRunList& aGroups);
    void vGetRunStations(const CRBraceRun& aRun, double dLength, double dLimit, CGPointArray& aStations);
    void vAddWebGroup(const CRBraceRun& aRun, const CGPoint& ptStation, CRBraceRunList& aGroups);
    static double dGetWebBraceAngle(const CRBracePair& a, const CRBracePair& b);
    static double dGetAcuteDeviation(double x, double y);

    void vGetWebBracePnts(const CRBraceRun& aGroup, CGPointArray& aPnts);
    void vGetDesignBraceCrossings(const CRBraceRun& aGroup, CGPointArray& aPnts);
    static void vSortCrossings(CGPointArray& aPnts, const CRBracePair& first);
    void vGetWebBraceLines(const CRBraceRun& aGroup, const CGPointArray& aCrossings, CGLine& line0, CGLine& line1);
    static double dGetFirstWebStep(const CRBraceRun& aGroup, const CGPointArray& aCrossings);

    // A brace along the web, tied to its truss.
    void vCreateWebStiffener(const CRBracePair& pair);
    // 152 on a truss of four plies, else 114.
    static double dGetWebStiffenerWidth(const CRTruss* pTruss);
};
