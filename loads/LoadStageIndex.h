// What one load-transfer stage over a whole truss array asks of every truss
// about all the others, found in one pass over the array.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CGPoint;
class CObArray;
class CObject;
class CRTruss;
class CRTrussAr;
class CRWallOutlineMemo;

// While one lives on a thread, the stage it was made for takes from it what
// each truss of the array would find by scanning the array itself: a house
// of N trusses asked N times about N trusses. Stage 0 (the loads arriving at
// a truss) finds the manual transfers only on the trusses that had some when
// the stage began, as the stage takes transfers away but adds none; stage 2
// (the incoming transfers) finds each carrier's supports, in the order of a
// scan of the array, as the stage leaves the carriers as they are. Stages 0
// and 1 ask every wall under every truss and change no wall: the walls'
// outlines are measured once for the stage. Stage 1 (the carriers) looks
// for what carries a truss only among the trusses near it, as it moves no
// truss; stages 0 and 1 ask whether a support passes its load on among the
// trusses of its design, found once for each design name.
class CRLoadStageIndex
{
public:
    CRLoadStageIndex(int nStage, CRTrussAr& aTrusses);
    ~CRLoadStageIndex();
    CRLoadStageIndex(const CRLoadStageIndex&) = delete;
    CRLoadStageIndex& operator=(const CRLoadStageIndex&) = delete;

    // The index of the running stage over the array, or null.
    static const CRLoadStageIndex* pLive(int nStage, const CRTrussAr& aTrusses);
    // Stage 0: the trusses of the array with manual transfers, in its order.
    const std::vector<CRTruss*>& aWithManual() const { return m_aWithManual; }
    // Stage 0: whether the array holds the object, as a scan of it finds;
    // the stage takes no truss out of it and puts none in.
    bool bHolds(const CObject* pObject) const;
    // Stage 2: each source truss and its support that the carrier carries,
    // or null when it carries none.
    const std::vector<std::pair<CRTruss*, int>>* pCarried(const CRTruss* pCarrier) const;
    // Stage 1: the trusses of the array (other than the given one) any part
    // of which lies within the stage's reach of the box about the given
    // points, with every one the truss may rest on at any distance (its end
    // members, the first of its pair, every post), in array order; false
    // when the index cannot tell, and every truss must be asked. The boxes
    // are measured at the first ask, as the stage moves no truss: a stage
    // in which no truss asks (no design names supports) measures none.
    bool bTrussesNear(CRTruss& truss, const CGPoint* pPnts, size_t nPnts, std::vector<CRTruss*>& aNear) const;
    // Stages 0 and 1: the trusses of the array with the truss's design name
    // (spelt exactly so), in array order; null when the index cannot tell.
    const CObArray* pSameDesignName(const CRTruss& truss) const;

private:
    void vIndexNearTrusses(CRTrussAr& aTrusses) const;

    int m_nStage;
    const CRTrussAr* m_pTrusses;
    const CRLoadStageIndex* m_pOuter;
    std::vector<CRTruss*> m_aWithManual;
    // Only while some truss has manual transfers to check.
    std::unordered_set<const CObject*> m_inArray;
    std::ptrdiff_t m_nInArraySize = -1;
    std::unordered_map<const CRTruss*, std::vector<std::pair<CRTruss*, int>>> m_byCarrier;
    std::unique_ptr<CRWallOutlineMemo> m_pWallOutlines;
    struct SNear;
    mutable std::unique_ptr<SNear> m_pNear;
    // Stage 1: the array to measure at the first ask, and its size when the
    // stage began (an array changed since cannot tell).
    mutable CRTrussAr* m_pToMeasure = nullptr;
    std::ptrdiff_t m_nStartSize = 0;
    struct SNames;
    mutable std::unique_ptr<SNames> m_pNames;
};
