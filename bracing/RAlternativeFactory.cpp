/*
 * Builds diagonal braces from chord records. vGenerate collects the candidate pairs of one chord
 * kind through a subclass hook, groups them into runs and lets vBuildAlternativeRuns prepare a
 * list of joined runs that matches the runs index by index. Each accepted run goes to
 * vDistributeRun, which tries the run alone, then its alternative, and may list the trusses as
 * unbraced if both fail. The factories at the end choose the chord kind, the openings to ignore
 * and the runs to refuse.
 */
#include "bracing/RAlternativeFactory.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/BracingTables.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"

#include <utility>
#include <vector>

namespace altfactory
{

enum { CHORD_RAFTER = 0, CHORD_CEILING = 1, CHORD_PLYWOOD = 3 };
// How far from the end of a run the first pair of its continuation may lie.
constexpr double dMaxJoinDistance = 1300.0;
constexpr int nMetalWebFamily = 8;

// The point where the line through a and b meets the ray; the origin when
// they are parallel.
CGPoint ptMeet(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dAngle)
{
    CGPoint pt(0, 0, 0);
    bIntersectSegmentRay(a, b, p, dAngle, pt);
    return pt;
}

void vAppend(CRBraceRun& aTo, const CRBraceRun& aFrom)
{
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        aTo.Add(aFrom[i]);
}

} // namespace altfactory

int CRAlternativeFactory::nGetSpacing()
{
    return m_pDoc != nullptr ? m_pDoc->pGetBraceSettings()->nGetChordSpaces() : 1;
}

bool CRAlternativeFactory::bAcceptPair(const CRBraceRun&) { return true; }

// Reads the records for the design names of the whole group in one call, then looks them up per
// truss, so trusses with the same design name share one set.
void CRAlternativeFactory::vGetChordPairs(const CObArray& aTrusses, int nKind, CRBraceRun& aCandidates)
{
    if (m_pDoc == nullptr)
        return;
    CStringArray asNames;
    vGetZqpNames(aTrusses, &asNames, false, nullptr);
    CRZqiData<CRBraceChord> chords;
    chords.vFill(*m_pDoc, asNames, &vReadBraceChords);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        const CRZqiData<CRBraceChord>::CRecordAr* pRecords = chords.pLookup(pTruss->m_strDesignName);
        if (pRecords == nullptr || pRecords->GetSize() == 0)
            continue;
        const double dTheta = pTruss->dGetAngle();
        const CGPoint ptO = GetBraceTableOrigin(pTruss);
        for (INT_PTR r = 0; r < pRecords->GetSize(); ++r)
        {
            const CRBraceChord& chord = *pRecords->GetAt(r);
            if (chord.nKind != nKind)
                continue;
            CRBracePair pair;
            // Record points lie in the truss plane: x runs along the truss from the table origin
            // and z is a height above it. With the origin at (1000, 2000, 2700), an angle of 90
            // and a record point of x 600, z 150, the model point is (1000, 2600, 2850).
            vPolarPnt(ptO, chord.ptStart.x, dTheta, pair.ptStart);
            pair.ptStart.z = ptO.z + chord.ptStart.z;
            vPolarPnt(ptO, chord.ptEnd.x, dTheta, pair.ptEnd);
            pair.ptEnd.z = ptO.z + chord.ptEnd.z;
            pair.pTruss = pTruss;
            pair.dFixWidth = chord.dFixWidth;
            aCandidates.Add(pair);
        }
    }
}

void CRAlternativeFactory::vGenerate(const CObArray& aTrusses, CObArray& aUnbraced)
{
    CRBraceRun aCandidates;
    vGetCandidatePairs(aTrusses, aCandidates);
    CRBraceRunList aRuns;
    vGroupRuns(aCandidates, aRuns);
    CRBraceRunList aAlternatives;
    // The alternatives are built from all runs, including those bAcceptPair refuses below, so a
    // refused run can still lengthen a neighbour's alternative.
    vBuildAlternativeRuns(aRuns, aAlternatives);
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        CRBraceRun* pRun = aRuns[i];
        // A refused run gets no braces, and its trusses are not reported as unbraced either.
        if (pRun == nullptr || !bAcceptPair(*pRun))
            continue;
        vDistributeRun(*pRun, i < aAlternatives.GetSize() ? aAlternatives[i] : nullptr, aUnbraced);
    }
}

// Starting from run a, each match is put behind or in front of the chain and marked as taken, so a
// run belongs to one chain at most. The chain is stored at the index of run a and its other
// members get null. If run 2 continues run 0 and run 1 fits neither, the list is {0+2, null,
// null}.
void CRAlternativeFactory::vBuildAlternativeRuns(const CRBraceRunList& aRuns, CRBraceRunList& aAlternatives)
{
    const INT_PTR nRuns = aRuns.GetSize();
    std::vector<bool> abTaken(size_t(nRuns), false);
    for (INT_PTR a = 0; a < nRuns; ++a)
    {
        if (abTaken[size_t(a)])
        {
            // The null keeps the list aligned with aRuns, whose index vGenerate uses for both.
            aAlternatives.Add(nullptr);
            continue;
        }
        CRBraceRun* pE = nullptr;
        for (INT_PTR j = 0; j < nRuns; ++j)
        {
            if (j == a || abTaken[size_t(j)])
                continue;
            const CRBraceRun& aA = *aRuns[a];
            const CRBraceRun& aJ = *aRuns[j];
            if (pE == nullptr)
            {
                if (bContinues(aA, aJ))
                {
                    pE = new CRBraceRun;
                    altfactory::vAppend(*pE, aA);
                    altfactory::vAppend(*pE, aJ);
                }
                else if (bContinues(aJ, aA))
                {
                    pE = new CRBraceRun;
                    altfactory::vAppend(*pE, aJ);
                    altfactory::vAppend(*pE, aA);
                }
                if (pE != nullptr)
                    abTaken[size_t(j)] = abTaken[size_t(a)] = true;
            }
            else if (bContinues(*pE, aJ))
            {
                altfactory::vAppend(*pE, aJ);
                abTaken[size_t(j)] = true;
            }
            else if (bContinues(aJ, *pE))
            {
                CRBraceRun aJoined;
                altfactory::vAppend(aJoined, aJ);
                altfactory::vAppend(aJoined, *pE);
                pE->Copy(aJoined);
                abTaken[size_t(j)] = true;
            }
        }
        aAlternatives.Add(pE);
    }
}

// Projects both ends of aX's last pair squarely onto the line of aY's first pair. A last pair from
// (0, 0) to (3000, 0) is continued by a first pair from (0, 600) to (2000, 600): the starts line
// up, the ends do not, and the distance of 600 is within the limit. With an end at (3000, 600) the
// result would be false. At least one of the two trusses has to be a hip end or valley.
bool CRAlternativeFactory::bContinues(const CRBraceRun& aX, const CRBraceRun& aY)
{
    if (aX.GetSize() == 0 || aY.GetSize() == 0)
        return false;
    const CRBracePair& l = aX[aX.GetSize() - 1];
    const CRBracePair& f = aY[0];
    const bool bJoinable = (l.pTruss != nullptr && l.pTruss->m_Type.bIsHipEndOrValley()) ||
                           (f.pTruss != nullptr && f.pTruss->m_Type.bIsHipEndOrValley());
    if (!bJoinable)
        return false;
    const double dAlpha = dGetAngle(l.ptStart, l.ptEnd);
    const CGPoint q = altfactory::ptMeet(f.ptStart, f.ptEnd, l.ptStart, dAlpha + 90.0);
    const CGPoint r = altfactory::ptMeet(f.ptStart, f.ptEnd, l.ptEnd, dAlpha + 90.0);
    if (q.dDist(l.ptStart) > altfactory::dMaxJoinDistance)
        return false;
    // Lined up at one end only: at both ends the runs are side by side.
    return q.bNear2D(f.ptStart) != r.bNear2D(f.ptEnd);
}

// Tells whether the starts of the first and last pairs are out of line, measured square to the
// first. If parallel pairs run from x 0 to 3000 and from 1000 to 3000, the result is true, and
// swapping the ends puts the aligned side at the start.
bool CRAlternativeFactory::bEndsMisaligned(const CRBraceRun& aRun)
{
    if (aRun.GetSize() == 0)
        return false;
    const CRBracePair& a = aRun[0];
    const CRBracePair& z = aRun[aRun.GetSize() - 1];
    const double dAlpha = dGetAngle(a.ptStart, a.ptEnd);
    const CGPoint p = altfactory::ptMeet(a.ptStart, a.ptEnd, z.ptStart, dAlpha + 90.0);
    return !p.bNear2D(a.ptStart);
}

void CRAlternativeFactory::vSwapAllEnds(CRBraceRun& aRun)
{
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        CRBracePair& pair = aRun[i];
        std::swap(pair.ptStart, pair.ptEnd);
        // The face flag turns over together with the direction: 0 becomes 1 and any other value
        // becomes 0.
        pair.bFixOtherFace = pair.bFixOtherFace ? 0 : 1;
    }
}

void CRAlternativeFactory::vStartAtShortEnd(CRBraceRun& aRun)
{
    const INT_PTR n = aRun.GetSize();
    if (n == 0)
        return;
    const double h = aRun[0].ptStart.dDist(aRun[0].ptEnd);
    const double m = aRun[n - 1].ptStart.dDist(aRun[n - 1].ptEnd);
    // Equal lengths are reversed too. Lengths of 3000, 2400 and 1800 become 1800, 2400 and 3000;
    // with an odd count the middle pair stays in place.
    if (h < m)
        return;
    for (INT_PTR k = 0; k < n / 2; ++k)
    {
        const CRBracePair tmp = aRun[k];
        aRun[k] = aRun[n - 1 - k];
        aRun[n - 1 - k] = tmp;
    }
}

void vAddRunTrusses(const CRBraceRun& aRun, CObArray& aOutput)
{
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        CRTruss* pTruss = aRun[i].pTruss;
        if (pTruss == nullptr)
            continue;
        bool bListed = false;
        // The whole output is searched, so a truss already listed for an earlier run is not added
        // again.
        for (INT_PTR k = 0; k < aOutput.GetSize() && !bListed; ++k)
            bListed = aOutput.GetAt(k) == pTruss;
        if (!bListed)
            aOutput.Add(pTruss);
    }
}

void CRAlternativeFactory::vDistributeRun(CRBraceRun& aRun, CRBraceRun* pAlternative, CObArray& aUnbraced)
{
    CRComputeDistribution distribution(int(aRun.GetSize()), nGetSpacing());
    CRBraceRun aSelected;
    vSelectPairs(aRun, distribution, aSelected);
    if (aSelected.GetSize() == 0)
    {
        if (pAlternative != nullptr)
        {
            // Ends and order are settled before the distribution is set up, because vSetRange and
            // vSelectPairs take the joined run as it then stands.
            if (bEndsMisaligned(*pAlternative))
                vSwapAllEnds(*pAlternative);
            vStartAtShortEnd(*pAlternative);
            CRComputeDistributionEx distributionEx(int(pAlternative->GetSize()), nGetSpacing());
            distributionEx.vSetRange(*pAlternative, aRun);
            vSelectPairs(*pAlternative, distributionEx, aSelected);
        }
        // The first truss decides for the whole run whether the metal web family exempts it from
        // the report; a first pair without a truss does not exempt it.
        if (aSelected.GetSize() == 0 && m_nType != BRACE_PLYWOOD_RAFTER && aRun.GetSize() > 0 &&
            (aRun[0].pTruss == nullptr || aRun[0].pTruss->m_Type.m_nFamily != altfactory::nMetalWebFamily))
            vAddRunTrusses(aRun, aUnbraced);
    }
    // Plywood takes all pairs of the run whatever was selected; the other types brace just the
    // selected ones, which may be none.
    vCreateBraces(m_nType == BRACE_PLYWOOD_RAFTER ? aRun : aSelected);
}

// ------------------------------------------------------------- generators

void CRCeilingFactory::vGenerate(const CObArray& aTrusses, CObArray&)
{
    CObArray aIgnored;
    CRAlternativeFactory::vGenerate(aTrusses, aIgnored);
}

void CRCeilingFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetChordPairs(aTrusses, altfactory::CHORD_CEILING, aCandidates);
}

bool CRCeilingFactory::bIgnoreOpening(CROpening* pOpening) { return !pOpening->bInCeiling(); }

void CRRafterUKFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetChordPairs(aTrusses, altfactory::CHORD_RAFTER, aCandidates);
}

bool CRRafterUKFactory::bIgnoreOpening(CROpening* pOpening) { return !pOpening->bInRafters(); }

namespace altfactory
{
// Runs that start on a hip or hip corner truss get no rafter-plane braces.
bool bStartsOffHip(const CRBraceRun& aRun)
{
    // An empty run or one without a first truss passes, and later trusses of the run are not
    // looked at.
    if (aRun.GetSize() == 0 || aRun[0].pTruss == nullptr)
        return true;
    return aRun[0].pTruss->m_Type.bIsNotHipOrHipCorner();
}
} // namespace altfactory

bool CRRafterUKFactory::bAcceptPair(const CRBraceRun& aRun) { return altfactory::bStartsOffHip(aRun); }

void CRPlywoodUKFactory::vGetCandidatePairs(const CObArray& aTrusses, CRBraceRun& aCandidates)
{
    vGetChordPairs(aTrusses, altfactory::CHORD_PLYWOOD, aCandidates);
}

bool CRPlywoodUKFactory::bIgnoreOpening(CROpening* pOpening) { return pOpening->bInRafters(); }

bool CRPlywoodUKFactory::bAcceptPair(const CRBraceRun& aRun) { return altfactory::bStartsOffHip(aRun); }
