// The restraint strap producers: gable straps with their noggins across the
// chords of the truss beside a gable wall, wall-plate straps across the
// plates of the walls no truss runs along, and the strap noggins a spandrel
// places on itself.
#pragma once

#include "bracing/BraceTypes.h"
#include "bracing/RBraceFactory.h"
#include "bracing/RWallStrapHelper.h"
#include "walls/RWallAr.h"

class CRWall;

class CRGableRestraintStrap : public CRBraceFactory
{
public:
    explicit CRGableRestraintStrap(CKapDoc* pDoc) : CRBraceFactory(pDoc, BRACE_GABLE_STRAP) { m_noggins.InitHashTable(10); }
    void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced) override;
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    int nGetSpacing() override;

    // Keyed by the index of the strap location in one group's list.
    CRNogginTable m_noggins;
};

class CRWallPlateStrap : public CRBraceFactory
{
public:
    // No walls means every wall of the project.
    CRWallPlateStrap(CKapDoc* pDoc, const CObArray& aWalls);
    void vGenerate(const CObArray& aTrusses, CObArray& aUnbraced) override;
    void vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates) override;
    int nGetSpacing() override;
    CRWall* pGetWallOfPair(INT_PTR nIndex) const;

    struct SWallRange
    {
        CRWall* pWall = nullptr;
        INT_PTR nEnd = 0;
        INT_PTR nStart = 0;
    };
    CArray<SWallRange, const SWallRange&> m_aWallRanges;
    CObArray m_aWalls;
};

// Strap noggins along the top chords of a spandrel beside the wall; true
// when straps were placed, and the spandrel keeps their points.
bool bPlaceTrussStrapNoggins(double dSpacing, CRWall* pWall, CRTruss* pTruss);
// How far above its base a truss carries the noggins under ceiling straps:
// the top of its ceiling-level chords, 0 while it has none.
double dGetBracketHeight(const CRTruss& truss);
