// Ceiling bracing under design code 15: along the runners already laid,
// each aisle of trusses gets zig-zag ceiling braces, or for long and high
// spans tie members framed between chosen trusses.
#pragma once

#include "bracing/RAlternativeFactory.h"
#include "bracing/RRunnerData.h"

class CRTieBeamFactory : public CRCeilingFactory
{
public:
    explicit CRTieBeamFactory(CKapDoc* pDoc) : CRCeilingFactory(pDoc, 3) {}

    // Records of the group's trusses that runners cross, with their supports.
    void vBuildRunnerData(const CObArray& aTrusses, CGCArray<CRRunnerData>& aRecords);
    // Ordered across the trusses and cut into aisles.
    void vBuildAisles(const CGCArray<CRRunnerData>& aRecords, CGCArray<CRRunAr>& aAisles);
    void vSplitAisle(const CRRunAr& aRun, CGCArray<CRRunAr>& aAisles);
    // Bays for tie members by the ply units of the run's trusses.
    void vChooseBays(const CRRunAr& aRun, CRBayList& aBays);

    // Of the aisle being worked on.
    double dSpanMax = 0.0;
};
