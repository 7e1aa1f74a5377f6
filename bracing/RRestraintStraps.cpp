/*
 * Places restraint straps in three settings: along gable walls with trusses beside them, along
 * walls without such trusses, and on spandrel trusses. Both factories first gather candidate
 * locations and then turn them into braces; a location's index in that list is the key used to
 * look up its noggin or its wall, so the list must not be reordered or thinned out in between. The
 * placing is left to helpers, which need their spacings and wall lines set beforehand.
 * bPlaceTrussStrapNoggins works without a factory, on the active document, and adds its noggins
 * itself.
 */
#include "bracing/RRestraintStraps.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/RObAr.h"
#include "roof/RoofQueries.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kvrestraint
{
// Passed to both searches for parallel trusses. Gable walls need a hit and wall plates need none,
// so a change here moves walls from one kind of strap to the other.
constexpr double dBesideWall = 600.0;
constexpr int nGableLadderFamily = 6;
constexpr int nSpandrelFamily = 7;

// The setting is cut to a whole number, so 1250.7 gives 1250. Without a document the spacing is
// 2000.
int nSpacingSetting(CKapDoc* pDoc, int nIndex) { return pDoc != nullptr ? int(pDoc->dGetCommonReal(nIndex)) : 2000; }

// The wall takes another reference line while its straps are worked out and
// gets its own back on leaving.
class CWallLineScope
{
public:
    // The wall's own points are saved in the initialiser list, before the body overwrites them.
    // The scope holds a reference, so the wall must outlive it.
    CWallLineScope(CRWall& wall, const CGLine& line) : m_wall(wall), m_start(wall.PntStart), m_end(wall.PntEnd)
    {
        m_wall.PntStart = line.m_ptStart;
        m_wall.PntEnd = line.m_ptEnd;
    }
    ~CWallLineScope() { vRestore(); }
    CWallLineScope(const CWallLineScope&) = delete;
    CWallLineScope& operator=(const CWallLineScope&) = delete;
    // May be called early and again by the destructor: the saved points don't change, so the
    // second call writes the same values. The destructor also covers an early continue or an
    // exception.
    void vRestore()
    {
        m_wall.PntStart = m_start;
        m_wall.PntEnd = m_end;
    }

private:
    CRWall& m_wall;
    CGPoint m_start;
    CGPoint m_end;
};

// The walls the trusses stand on: those of each truss's storey, in the
// document's order. A wall of another storey lies straight below or above
// in plan and would get a second set of straps across the same chords.
void vGetWallsOfStoreys(CKapDoc& doc, const CObArray& aTrusses, CObArray& aWalls)
{
    CObArray aStorey;
    std::vector<int> aLayers;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        // One truss per layer is enough to ask for that storey's walls; further trusses of the
        // same layer and entries that aren't trusses are passed over.
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr || std::find(aLayers.begin(), aLayers.end(), pTruss->nGetLayer()) != aLayers.end())
            continue;
        aLayers.push_back(pTruss->nGetLayer());
        doc.vGetWallsForTruss(pTruss, aStorey);
    }
    // Walking the document's list instead of aStorey gives the document's order and takes a wall
    // once even if several storeys reported it.
    const CRWallAr& aAll = *doc.pGetWallAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (iFindInArray(aStorey, aAll.GetAt(i)) >= 0)
            aWalls.Add(aAll.GetAt(i));
}

// The caller gets a new brace that belongs to no document yet and must add it. The view mask is
// left to the caller as well, since the two callers set it differently.
CRBrace* pMakeNoggin(CKapDoc* pDoc, const CRBracePair& entry)
{
    auto* pNoggin = new CRBrace(BRACE_STRAP_NOGGIN, entry.ptStart, entry.ptEnd);
    pNoggin->vLinkEnd(pDoc, 0, entry.pTruss);
    return pNoggin;
}
} // namespace kvrestraint

// ------------------------------------------------------------ gable walls

int CRGableRestraintStrap::nGetSpacing() { return kvrestraint::nSpacingSetting(m_pDoc, 78); }

// Fills aCandidates afresh and puts the matching noggins in m_noggins. Each wall is measured on
// its joined line, and its strap counts are shared out among the parallel trusses found beside it.
void CRGableRestraintStrap::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    using namespace kvrestraint;
    aCandidates.RemoveAll();
    if (m_pDoc == nullptr)
        return;
    CObArray aWalls;
    vGetWallsOfStoreys(*m_pDoc, aTrusses, aWalls);
    CArray<CGLine, const CGLine&> aLines;
    vGetJoinedWallLines(aWalls, aLines);
    // Walls and joined lines are matched by index, so aWalls must stay as it was when the lines
    // were made.
    for (INT_PTR i = 0; i < aWalls.GetSize() && i < aLines.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // A joined line shorter than 1 has no usable direction for finding parallel trusses.
        if (pWall == nullptr || aLines[i].dLength() < 1.0)
            continue;
        CWallLineScope scope(*pWall, aLines[i]);
        CObArray aFound;
        // The count d is kept apart from aFound because it is lowered for a gable ladder while the
        // ladder stays in the list. One ladder at most is taken off.
        int d = nFindParallelTrusses(pWall, aTrusses, aFound, false, dBesideWall);
        // A gable ladder beside the wall carries none of its straps.
        for (INT_PTR k = 0; k < aFound.GetSize(); ++k)
            if (auto* p = dynamic_cast<CRTruss*>(aFound[k]); p != nullptr && p->m_Type.m_nFamily == nGableLadderFamily)
            {
                --d;
                break;
            }
        // Also guards the divisions below: with a ladder as the only find, d drops from 1 to 0 and
        // the wall is left out.
        if (d <= 0 || aFound.GetSize() == 0)
            continue;
        int nRafter = 0, nCeiling = 0;
        pWall->vGetGableStrapCounts(m_pDoc, nRafter, nCeiling);
        // Whole-number division drops the remainder: 7 straps over d = 2 give 3.
        nRafter /= d;
        nCeiling /= d;
        const bool bCeilingEven = pWall->bGetManualStrapFlag(1);
        const bool bRafterEven = pWall->bGetManualStrapFlag(2);
        CWallStrapHelper helper;
        helper.dSpacing = m_pDoc->dGetCommonReal(78);
        helper.dTrussSpacing = m_pDoc->dGetCommonReal(9);
        helper.pTruss = static_cast<CRTruss*>(aFound[0]);
        helper.vSetWallLines(GetWallSideLine(pWall, 3), GetWallSideLine(pWall, 2));
        // The strap counts and side lines above are read while the wall carries the joined line,
        // so they must stay before this call. Placing then runs with the wall's own line back in
        // place.
        scope.vRestore();
        if (!helper.bIsValid())
            continue;
        helper.nPlaceCeilingStraps(bCeilingEven, nCeiling, aCandidates, m_noggins);
        helper.nPlaceRafterStraps(bRafterEven, nRafter, aCandidates, m_noggins);
    }
}

// Turns the candidates into straps, leaving out those near a spandrel. The list of unassigned
// trusses is not used, so nothing is reported through it.
void CRGableRestraintStrap::vGenerate(const CObArray& aTrusses, CObArray&)
{
    CRBraceRun aLocations;
    vGetCandidatePairs(aTrusses, aLocations);
    if (aLocations.GetSize() == 0 || m_pDoc == nullptr)
        return;
    // Spandrels that place their own strap noggins keep the straps beside
    // them clear: those of the strapped truss's storey, as the floor below's
    // spandrel near an upstairs strap in plan places nothing there.
    CObArray aSpandrels;
    CRObAr& aAll = *m_pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTruss*>(aAll.GetAt(i));
            p != nullptr && p->m_Type.m_nFamily == kvrestraint::nSpandrelFamily && p->bGetStrapFlag())
            aSpandrels.Add(p);
    // Tests both strap ends against the spandrel's extent line, with twice its thickness as the
    // limit: a thickness of 40 rejects an end closer than 80. A location without a truss has no
    // storey to compare and is tested against all the collected spandrels.
    auto bNearSpandrel = [&](const CRBracePair& location) {
        for (INT_PTR k = 0; k < aSpandrels.GetSize(); ++k)
        {
            auto* p = static_cast<CRTruss*>(aSpandrels[k]);
            if (location.pTruss != nullptr && !m_pDoc->bOnOneStorey(location.pTruss, p))
                continue;
            CGLine extent;
            p->GetExtentLine(extent);
            const double dLimit = 2.0 * p->dGetThickness();
            if (extent.dDistToSegment(location.ptStart) < dLimit || extent.dDistToSegment(location.ptEnd) < dLimit)
                return true;
        }
        return false;
    };
    for (INT_PTR i = 0; i < aLocations.GetSize(); ++i)
    {
        const CRBracePair& location = aLocations[i];
        // Leaving out a strap also leaves out its noggin, which is only looked up further down.
        if (bNearSpandrel(location))
            continue;
        auto* pStrap = new CRBrace(m_nType, location.ptStart, location.ptEnd);
        pStrap->vLinkEnd(m_pDoc, 0, location.pTruss);
        // The mask is cleared first so that bits set on construction don't mix with those of
        // nKind.
        pStrap->vSetViewMask(0);
        pStrap->vSetViewMask(pStrap->nGetViewMask() | location.nKind);
        vAddBrace(pStrap);
        CRBracePair entry;
        // Noggins are keyed by the index in the candidate list, not by the number of straps made,
        // so i must keep counting over the skipped locations.
        if (m_noggins.Lookup(int(i), entry))
        {
            CRBrace* pNoggin = kvrestraint::pMakeNoggin(m_pDoc, entry);
            pNoggin->vSetViewMask(entry.nKind);
            vAddBrace(pNoggin);
        }
    }
}

// ------------------------------------------------------------ wall plates

CRWallPlateStrap::CRWallPlateStrap(CKapDoc* pDoc, const CObArray& aWalls) : CRBraceFactory(pDoc, BRACE_WALL_PLATE_STRAP)
{
    m_aWalls.Append(aWalls);
}

int CRWallPlateStrap::nGetSpacing() { return kvrestraint::nSpacingSetting(m_pDoc, 79); }

// The end index is exclusive: a range from 4 to 7 matches 4, 5 and 6. An index outside all ranges
// gives null.
CRWall* CRWallPlateStrap::pGetWallOfPair(INT_PTR nIndex) const
{
    for (INT_PTR i = 0; i < m_aWallRanges.GetSize(); ++i)
        if (nIndex >= m_aWallRanges[i].nStart && nIndex < m_aWallRanges[i].nEnd)
            return m_aWallRanges[i].pWall;
    return nullptr;
}

// Appends to aCandidates without emptying it and adds to m_aWallRanges, whose indices refer to
// that same list. The caller therefore starts with both empty, as vGenerate does.
void CRWallPlateStrap::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    if (m_pDoc == nullptr)
        return;
    const CRWallAr& aWalls = *m_pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // An empty m_aWalls means no selection, so all the document's walls are considered.
        if (pWall == nullptr || (m_aWalls.GetSize() > 0 && iFindInArray(m_aWalls, pWall) < 0))
            continue;
        // A wall gets all its straps or none: the locations of a wall whose
        // placing threw midway would become straps that no wall owns.
        const INT_PTR nBefore = aCandidates.GetSize();
        try
        {
            // A truss of another floor over the wall in plan sits on none of
            // its plate while storeys are kept apart: the wall keeps its
            // straps.
            CObArray aStorey, aFound;
            for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
                if (auto* pTruss = dynamic_cast<CRObject*>(aTrusses.GetAt(k)); m_pDoc->bOnOneStorey(pWall, pTruss))
                    aStorey.Add(pTruss);
            // A single parallel truss of the storey beside the wall is enough to rule out plate
            // straps for it.
            if (nFindParallelTrusses(pWall, aStorey, aFound, false, kvrestraint::dBesideWall) > 0)
                continue;
            auto pHelper = std::make_unique<CWallPlateStrapHelper>();
            pHelper->dSpacing = m_pDoc->dGetCommonReal(79);
            pHelper->dTrussSpacing = m_pDoc->dGetCommonReal(9);
            CGPoint p[4];
            pWall->vGetOutline(CRWall::OUTLINE_LAYER, p, 0);
            // Two opposite sides of the outline of layer 0. Side a also serves as the ceiling
            // line, as there is no truss here to supply one, and side b is the reference line.
            const CGLine a(p[1], p[2]), b(p[0], p[3]);
            pHelper->vSetWallLines(a, b);
            pHelper->vAddCeilingLine(a);
            pHelper->vSetReferenceLine(b);
            // The end offset is the width of the same layer 0 whose outline is used above; a wall
            // without a type gets no offset.
            pHelper->dEndOffset = pWall->pGetType() != nullptr ? pWall->pGetType()->dGetLayerWidth(0) : 0.0;
            // The placing call needs a table, but this one is dropped with the wall: plate straps
            // get no noggins.
            CRNogginTable noggins;
            pHelper->nPlaceCeilingStraps(false, pWall->nGetWallPlateStrapCount(0), aCandidates, noggins);
            m_aWallRanges.Add(SWallRange{pWall, aCandidates.GetSize(), nBefore});
        }
        catch (...)
        {
            // That wall gets no straps; the others still do.
            aCandidates.SetSize(nBefore);
        }
    }
}

void CRWallPlateStrap::vGenerate(const CObArray& aTrusses, CObArray&)
{
    // Ranges of an earlier run refer to a list that is gone and would match the new indices.
    m_aWallRanges.RemoveAll();
    CRBraceRun aLocations;
    vGetCandidatePairs(aTrusses, aLocations);
    for (INT_PTR i = 0; i < aLocations.GetSize(); ++i)
    {
        auto* pStrap = new CRBrace(m_nType, aLocations[i].ptStart, aLocations[i].ptEnd);
        pStrap->m_pWall = pGetWallOfPair(i);
        pStrap->vSetViewMask(0);
        pStrap->vSetViewMask(pStrap->nGetViewMask() | aLocations[i].nKind);
        vAddBrace(pStrap);
    }
}

// ---------------------------------------------------------------- spandrels

bool bPlaceTrussStrapNoggins(double dSpacing, CRWall* pWall, CRTruss* pTruss)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pWall == nullptr || pTruss == nullptr)
        return false;
    CWallStrapHelper helper;
    helper.dSpacing = pDoc->dGetCommonReal(78);
    helper.dTrussSpacing = pDoc->dGetCommonReal(9);
    helper.pTruss = pTruss;
    helper.vSetWallLines(GetWallSideLine(pWall, 3), GetWallSideLine(pWall, 2));
    helper.bChordEnds = 1;
    helper.bReverseSide = 1;
    CRBraceRun aLocations;
    CRNogginTable noggins;
    // The count comes from the caller's dSpacing, while the helper itself holds the document's
    // setting. An invalid helper leaves both lists empty, so nothing is added and the result is
    // false.
    if (helper.bIsValid())
        helper.nPlaceRafterStraps(false, helper.nGetStrapCount(dSpacing), aLocations, noggins);
    const bool bPlaced = aLocations.GetSize() > 0;
    // With nothing placed, the truss keeps the strap points it already had.
    if (bPlaced)
    {
        CGPointArray aPnts;
        for (INT_PTR i = 0; i < aLocations.GetSize(); ++i)
            aPnts.Add(aLocations[i].ptStart);
        pTruss->vSetStrapPnts(aPnts);
    }
    for (POSITION pos = noggins.GetStartPosition(); pos != nullptr;)
    {
        int nIndex = 0;
        CRBracePair entry;
        noggins.GetNextAssoc(pos, nIndex, entry);
        CRBrace* pNoggin = kvrestraint::pMakeNoggin(pDoc, entry);
        pNoggin->vClearManual();
        // Taken from the truss so that the noggin lies on its storey; set before the brace is
        // added to the document.
        pNoggin->vSetLayer(pTruss->nGetLayer());
        pNoggin->vSetViewMask(1);
        pNoggin->vAdd(pDoc);
    }
    return bPlaced;
}

// The highest z among the outline points of the ceiling chords, or 0 if there are none.
double dGetBracketHeight(const CRTruss& truss)
{
    bool bAny = false;
    double dTop = 0.0;
    for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(truss.m_aChords[i]);
        if (pChord == nullptr || !pChord->bIsCeilingKind())
            continue;
        const CGPointArray& aPnts = pChord->m_SiteCutOutline.m_aPnts;
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
        {
            // The first point is taken as it is, so heights below zero come out right: -50 and -20
            // give -20, where a plain maximum starting from 0 would give 0.
            dTop = bAny ? std::max(dTop, aPnts[k].z) : aPnts[k].z;
            bAny = true;
        }
    }
    return dTop;
}
