/*
 * Lengthwise braces are built by chaining matching points from truss to truss. Joints, runner
 * records or strongback points become one list of pairs per truss; vBuildRuns draws pairs from
 * later lists into runs square to the trusses, sorts them and cuts them at wide gaps and
 * firewalls, and a brace then joins the first and last pair of a run. The pairs are heap objects:
 * taking one into a run removes it from its truss's list, so vFreeRuns can free the leftovers and
 * later the runs without deleting a pair twice.
 */
#include "bracing/RLongitudinalFactory.h"

#include "app/KapDoc.h"
#include "bracing/AngleDeg.h"
#include "bracing/RBrace.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSpacing.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/DegMath.h"
#include "walls/RWall.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace kvlongfactory
{
// A joint more than this far above or below a run's first point belongs to
// another chord.
constexpr double dMaxHeightStep = 200.0;
constexpr double dDirectionTol = 0.1;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// Either sense along the line counts, and the wrap at 360 is covered: 359.95 against 0 differs by
// 359.95, which is within 0.1 of 360.
bool bAlong(double e, double x)
{
    const double d = std::fabs(e - x);
    return d < dDirectionTol || std::fabs(d - 180.0) < dDirectionTol || std::fabs(d - 360.0) < dDirectionTol;
}

double dStationAlong(const CGPoint& p, double dDirection)
{
    return p.x * dCosDeg(dDirection) + p.y * dSinDeg(dDirection);
}

// One list of pairs per truss, in truss order (empty for a truss without
// records), from the records of its design name.
template <class T, class FnPairs>
void vCollectPairLists(CKapDoc& doc, const CObArray& aTrusses, typename CRZqiData<T>::PFN_READ pfnRead,
                       FnPairs fnPairs, CRJointRunList& aLists)
{
    CStringArray asNames;
    vGetZqpNames(aTrusses, &asNames, false, nullptr);
    CRZqiData<T> records;
    records.vFill(doc, asNames, pfnRead);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pList = new CRJointPairAr;
        aLists.Add(pList);
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        if (const auto* pRecords = records.pLookup(pTruss->m_strDesignName))
            fnPairs(*pRecords, pTruss, *pList);
    }
}
} // namespace kvlongfactory

bool bBraceToGableEnd()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->nGetCommonInt(345) != 0;
}

void CRLongitudinalFactory::vGenerate(const CObArray& aTrusses, CObArray&)
{
    CRJointRunList aRuns;
    vGenerateRuns(aTrusses, aRuns);
    // The end walls must be known before the loop, because vCreateRunBrace trims to them.
    vFindEndWalls(aTrusses);
    CRTruss* pFirst = aTrusses.GetSize() > 0 ? kvlongfactory::pTrussAt(aTrusses, 0) : nullptr;
    // Sarking braces the rafters already.
    const bool bSarked = pFirst != nullptr && pFirst->bHasSarking();
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        const CRJointPairAr* pRun = aRuns[i];
        if (pRun == nullptr || pRun->GetSize() == 0)
            continue;
        // A run takes its level from its first pair. On a sarked roof only ceiling runs are
        // braced, and the first truss answers for the whole group.
        if (pRun->GetAt(0)->nLevel == BRACE_LEVEL_CEILING || !bSarked)
            vCreateRunBrace(*pRun);
    }
    vFreeRuns(aRuns);
}

void CRLongitudinalFactory::vFindEndWalls(const CObArray& aTrusses)
{
    // Cleared first, so a group without end walls does not keep those of the group before.
    pEndWall1 = pEndWall2 = nullptr;
    if (m_pDoc == nullptr || aTrusses.GetSize() == 0)
        return;
    CRTrussAr aGroup;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        aGroup.Add(aTrusses.GetAt(i));
    // A wall counts as an end wall up to two spacings away: a spacing of 600 allows 1200.
    const double dLimit = 2.0 * dGetCommonSpacingOfTrusses(m_pDoc, aGroup);
    CRTruss* pFirst = kvlongfactory::pTrussAt(aTrusses, 0);
    CRTruss* pLast = kvlongfactory::pTrussAt(aTrusses, aTrusses.GetSize() - 1);
    if (pFirst == nullptr || pLast == nullptr)
        return;
    CGLine l1, l2;
    pFirst->GetLine(l1);
    pLast->GetLine(l2);
    double dBest1 = DBL_MAX, dBest2 = DBL_MAX;
    // The gable walls a run ends at are those of the trusses' own storey.
    CObArray aWalls;
    m_pDoc->vGetWallsForTruss(pFirst, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        const CGLine wall = pWall->GetLine();
        if (!wall.bIsParallel(l2))
            continue;
        // The wall's start can stand for the whole wall because the wall is parallel to the last
        // truss. Each end keeps its nearest wall, and one wall may serve both ends.
        const double d1 = l1.dDistToLine(wall.m_ptStart);
        if (d1 < dBest1 && d1 <= dLimit)
        {
            dBest1 = d1;
            pEndWall1 = pWall;
        }
        const double d2 = l2.dDistToLine(wall.m_ptStart);
        if (d2 < dBest2 && d2 <= dLimit)
        {
            dBest2 = d2;
            pEndWall2 = pWall;
        }
    }
}

void CRLongitudinalFactory::vTrimToEndWalls(CRBrace* pBrace)
{
    if (!bBraceToGableEnd())
        return;
    for (CRWall* pWall : {pEndWall2, pEndWall1})
        if (pWall != nullptr)
            pBrace->vTrimToLine(pWall->GetLine().m_ptStart, pWall->dGetAngle(), 1);
}

void CRLongitudinalFactory::vGenerateRuns(const CObArray& aTrusses, CRJointRunList& aRuns)
{
    if (m_pDoc == nullptr || aTrusses.GetSize() == 0)
        return;
    CRJointRunList aLists;
    kvlongfactory::vCollectPairLists<CRZolJoint>(
        *m_pDoc, aTrusses, &vReadZolJoints,
        [this](const CRZolJointAr& a, CRTruss* pTruss, CRJointPairAr& aList) { vGetJointPairs(a, pTruss, aList); },
        aLists);
    if (CRTruss* pFirst = kvlongfactory::pTrussAt(aTrusses, 0))
        vBuildRuns(pFirst->dGetAngle() + 90.0, aLists, aRuns);
    // What is left here joined no run; pairs that did were removed from the lists and live on in
    // aRuns.
    vFreeRuns(aLists);
}

void CRLongitudinalFactory::vGetJointPairs(const CRZolJointAr& aJoints, CRTruss* pTruss, CRJointPairAr& aList)
{
    const double dTheta = pTruss->dGetAngle();
    const CGPoint ptO = GetBraceTableOrigin(pTruss);
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        const CRZolJoint* pJoint = aJoints[i];
        if (pJoint == nullptr || !pJoint->bIsLongitudinal())
            continue;
        auto* pPair = new CRJointPair;
        pPair->dSlope = pJoint->m_dSlope;
        pPair->nLevel = pJoint->nGetSide();
        pPair->ptPos = pJoint->GetThirdPointAt(ptO, dTheta);
        pPair->pTruss = pTruss;
        aList.Add(pPair);
    }
}

// Each truss is matched against later ones alone, so a run begins at its earliest truss.
void CRLongitudinalFactory::vBuildRuns(double dDirection, CRJointRunList& aLists, CRJointRunList& aRuns)
{
    for (INT_PTR i = 0; i < aLists.GetSize(); ++i)
    {
        CRJointPairAr& aList = *aLists[i];
        for (INT_PTR k = aList.GetSize() - 1; k >= 0; --k)
        {
            if (k >= aList.GetSize())
                continue;
            CRJointPairAr* pRun = pCollectRun(aList[k], dDirection, aLists, i + 1);
            if (pRun == nullptr)
                continue;
            // The run holds the start pair now. Left in the list, it would be freed by the caller
            // while aRuns still uses it.
            aList.RemoveAt(k);
            vSplitAtGaps(pRun, aRuns);
        }
    }
}

// Candidates are measured against the start pair, not their neighbour, so a chain cannot drift in
// height or direction: a start at 3000 takes heights from 2800 to 3200. More than one pair of a
// truss may join. Null means no partner was found.
CRJointPairAr* CRLongitudinalFactory::pCollectRun(CRJointPair* pStart, double dDirection, CRJointRunList& aLists,
                                                   INT_PTR nFirst)
{
    auto* pRun = new CRJointPairAr;
    pRun->Add(pStart);
    for (INT_PTR i = nFirst; i < aLists.GetSize(); ++i)
    {
        CRJointPairAr& aList = *aLists[i];
        for (INT_PTR k = aList.GetSize() - 1; k >= 0; --k)
        {
            CRJointPair* q = aList[k];
            if (std::fabs(q->ptPos.z - pStart->ptPos.z) > kvlongfactory::dMaxHeightStep)
                continue;
            if (!kvlongfactory::bAlong(dGetAngleDeg(pStart->ptPos.x, pStart->ptPos.y, q->ptPos.x, q->ptPos.y), dDirection))
                continue;
            pRun->Add(q);
            aList.RemoveAt(k);
        }
    }
    if (pRun->GetSize() > 1)
    {
        // The cuts that follow compare neighbours, while the pairs were gathered from the back of
        // each list.
        vSortAlong(*pRun, dDirection);
        return pRun;
    }
    // Only the array goes; the start pair is still in its truss's list.
    delete pRun;
    return nullptr;
}

void CRLongitudinalFactory::vSortAlong(CRJointPairAr& aRun, double dDirection)
{
    std::vector<CRJointPair*> a(aRun.GetData(), aRun.GetData() + aRun.GetSize());
    std::stable_sort(a.begin(), a.end(), [dDirection](const CRJointPair* p, const CRJointPair* q) {
        return kvlongfactory::dStationAlong(p->ptPos, dDirection) < kvlongfactory::dStationAlong(q->ptPos, dDirection);
    });
    for (size_t i = 0; i < a.size(); ++i)
        aRun[INT_PTR(i)] = a[i];
}

// Cuts pRun wherever bSplit holds for two neighbours and takes the array over: uncut, it moves to
// aOut itself, otherwise copies of its parts go there and it is deleted. The pairs are shared, not
// copied, and each lands in one part. Five pairs cut after index 1 give parts 0 to 1 and 2 to 4.
template <class TSplit>
void CRLongitudinalFactory::vCutRun(CRJointPairAr* pRun, CRJointRunList& aOut, TSplit bSplit)
{
    INT_PTR nFrom = 0;
    bool bCut = false;
    for (INT_PTR i = 0; i + 1 < pRun->GetSize(); ++i)
    {
        if (!bSplit(*pRun->GetAt(i), *pRun->GetAt(i + 1)))
            continue;
        aOut.Add(pCopyRange(*pRun, nFrom, i));
        nFrom = i + 1;
        bCut = true;
    }
    if (!bCut)
    {
        aOut.Add(pRun);
        return;
    }
    aOut.Add(pCopyRange(*pRun, nFrom, pRun->GetSize() - 1));
    delete pRun;
}

void CRLongitudinalFactory::vSplitAtGaps(CRJointPairAr* pRun, CRJointRunList& aRuns)
{
    // With setting 9 at 600, neighbours 900 apart stay together and those 901 apart are cut.
    const double dLimit = (m_pDoc != nullptr ? m_pDoc->dGetCommonReal(9) : 0.0) + 300.0;
    CRJointRunList aPieces;
    vCutRun(pRun, aPieces,
            [dLimit](const CRJointPair& a, const CRJointPair& b) { return a.ptPos.dDist(b.ptPos) > dLimit; });
    // Each part is given away here; vSplitAtFirewalls passes it on to aRuns or replaces it by its
    // own parts.
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        vSplitAtFirewalls(aPieces[i], aRuns);
}

void CRLongitudinalFactory::vSplitAtFirewalls(CRJointPairAr* pRun, CRJointRunList& aRuns)
{
    vCutRun(pRun, aRuns,
            [this](const CRJointPair& a, const CRJointPair& b) {
                // The stretch between two neighbours is tested, so a brace stops at the last truss
                // before the firewall.
                return bCrossesFirewall(CGLine(a.ptPos, b.ptPos), a.pTruss);
            });
}

CRJointPairAr* CRLongitudinalFactory::pCopyRange(const CRJointPairAr& aRun, INT_PTR nFirst, INT_PTR nLast)
{
    // A bad range gives null, which vGenerate and vFreeRuns skip.
    if (nFirst < 0 || nLast >= aRun.GetSize() || nFirst > nLast)
        return nullptr;
    auto* pCopy = new CRJointPairAr;
    for (INT_PTR i = nFirst; i <= nLast; ++i)
        pCopy->Add(aRun[i]);
    return pCopy;
}

// Deletes the pairs along with their lists, so a pair must not stand in two lists and must not be
// used afterwards.
void CRLongitudinalFactory::vFreeRuns(CRJointRunList& aRuns)
{
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        if (aRuns[i] == nullptr)
            continue;
        for (INT_PTR k = 0; k < aRuns[i]->GetSize(); ++k)
            delete aRuns[i]->GetAt(k);
        delete aRuns[i];
    }
    aRuns.RemoveAll();
}

void CRLongitudinalFactory::vCreateRunBrace(const CRJointPairAr& aRun)
{
    // Cutting can leave a single pair, which has no length to brace.
    if (aRun.GetSize() < 2)
        return;
    const CRJointPair& f = *aRun[0];
    const CRJointPair& l = *aRun[aRun.GetSize() - 1];
    // The pairs in between served to hold the run together; the brace needs just the two ends,
    // with slope and level from the first.
    auto* pBrace = new CRBrace(m_nType, f.ptPos, l.ptPos);
    pBrace->vSetSlope(f.dSlope, f.nLevel);
    vSetBraceViewByLevel(pBrace, f.nLevel);
    vTrimToEndWalls(pBrace);
    vAddBrace(pBrace);
}

// ---------------------------------------------------------------- runners

void CRRunnerFactory::vGenerateRuns(const CObArray& aTrusses, CRJointRunList& aRuns)
{
    if (m_pDoc == nullptr || aTrusses.GetSize() == 0)
        return;
    CRJointRunList aLists;
    kvlongfactory::vCollectPairLists<CRBraceRunner>(
        *m_pDoc, aTrusses, &vReadBraceRunners,
        [this](const CRBraceRunnerAr& a, CRTruss* pTruss, CRJointPairAr& aList) { vGetRunnerPairs(a, pTruss, aList); },
        aLists);
    if (CRTruss* pFirst = kvlongfactory::pTrussAt(aTrusses, 0))
        vBuildRuns(pFirst->dGetAngle() + 90.0, aLists, aRuns);
    vFreeRuns(aLists);
}

void CRRunnerFactory::vGetRunnerPairs(const CRBraceRunnerAr& aRunners, CRTruss* pTruss, CRJointPairAr& aList)
{
    const double dTheta = pTruss->dGetAngle();
    const CGPoint ptO = GetBraceTableOrigin(pTruss);
    for (INT_PTR i = 0; i < aRunners.GetSize(); ++i)
    {
        const CRBraceRunner* pRunner = aRunners[i];
        if (pRunner == nullptr)
            continue;
        auto* pPair = new CRJointPair;
        pPair->dSlope = pRunner->dSlope;
        pPair->nLevel = BRACE_LEVEL_RAFTER;
        // The record's x runs along the truss from the table origin; its height is added
        // separately on the next line.
        vPolarPnt(ptO, pRunner->ptPos.x, dTheta, pPair->ptPos);
        pPair->ptPos.z = ptO.z + pRunner->ptPos.z;
        pPair->dWidth = pRunner->dWidth;
        pPair->dDepth = pRunner->dDepth;
        pPair->pTruss = pTruss;
        aList.Add(pPair);
    }
}

void CRRunnerFactory::vCreateRunBrace(const CRJointPairAr& aRun)
{
    if (aRun.GetSize() < 2)
        return;
    const CRJointPair& f = *aRun[0];
    const CRJointPair& l = *aRun[aRun.GetSize() - 1];
    auto* pBrace = new CRBrace(m_nType, f.ptPos, l.ptPos);
    pBrace->vSetSlope(f.dSlope, f.nLevel);
    // The first record's size holds for the whole brace, as runs are not cut where the size
    // changes. Runners are not trimmed to the end walls either.
    pBrace->vSetSize(f.dWidth, f.dDepth);
    vAddBrace(pBrace);
}

// ------------------------------------------------------------ strongbacks

void CRStrongbackFactory::vGenerateRuns(const CObArray& aTrusses, CRJointRunList& aRuns)
{
    // The trusses supply their points themselves, so no records are looked up by design name here.
    CRJointRunList aLists;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pList = new CRJointPairAr;
        aLists.Add(pList);
        CRTruss* pTruss = kvlongfactory::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        CGPointArray aPnts;
        pTruss->vGetStrongbackPoints(aPnts);
        for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
        {
            auto* pPair = new CRJointPair;
            pPair->dSlope = pTruss->dGetAngle();
            pPair->ptPos = aPnts[k];
            // Ceiling level is what vGenerate still braces on a sarked roof.
            pPair->nLevel = BRACE_LEVEL_CEILING;
            pPair->pTruss = pTruss;
            pList->Add(pPair);
        }
    }
    // Without a first truss there is no direction to search in, so no runs are built and the lists
    // are freed with their pairs.
    if (CRTruss* pFirst = aTrusses.GetSize() > 0 ? kvlongfactory::pTrussAt(aTrusses, 0) : nullptr)
        vBuildRuns(pFirst->dGetAngle() + 90.0, aLists, aRuns);
    vFreeRuns(aLists);
}
