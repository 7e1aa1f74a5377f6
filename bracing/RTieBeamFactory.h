// Ceiling bracing under design code 15: along the runners already laid,
// each aisle of trusses gets zig-zag ceiling braces, or for long and high
// spans tie members framed between chosen trusses.
#pragma once

#include "bracing/RAlternativeFactory.h"
#include "bracing/RGeneratedTrusses.h"
#include "bracing/RRunnerData.h"

class CRTieBeamFactory : public CRCeilingFactory
{
public:
    explicit CRTieBeamFactory(CKapDoc* pDoc) : CRCeilingFactory(pDoc, 3), generated(pDoc) {}

    // Works on the runners already in the document, aisle by aisle; trusses
    // of sub-runs that get no braces go to the not-assigned list.
    void vGenerate(const CObArray& aTrusses, CObArray& aNotAssigned) override;
    bool bUseTieMembers(double dEndValue) const;
    void vPlaceCeilingBraces(const CRRunAr& aSubRun, CObArray& aNotAssigned);
    void vPlaceTieMembers(const CRRunAr& aAisle);
    void vPlaceTieMemberPair(const CRRunnerData& a, const CRRunnerData& b);
    // A0-B1, B1-A2, A2-B3 ... for records with the same number of points.
    void vCreateZigZagBraces(const CRRunnerData& a, const CRRunnerData& b);

    // Records of the group's trusses that runners cross, with their supports.
    void vBuildRunnerData(const CObArray& aTrusses, CGCArray<CRRunnerData>& aRecords);
    // Ordered across the trusses and cut into aisles.
    void vBuildAisles(const CGCArray<CRRunnerData>& aRecords, CGCArray<CRRunAr>& aAisles);
    void vSplitAisle(const CRRunAr& aRun, CGCArray<CRRunAr>& aAisles);
    // Bays for tie members by the ply units of the run's trusses.
    void vChooseBays(const CRRunAr& aRun, CRBayList& aBays);

    // Of the aisle being worked on.
    double dSpanMax = 0.0;
    CRGeneratedTrusses generated;
};
