#include "designlink/TrussCrossings.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "project/RLayers.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "designlink/TrussMarks.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// A truss meeting the member only at one of its own ends runs up to it; it
// is not crossed.
constexpr double dEndTol = 1.0;

bool bCrossesInside(CRTruss& truss, CRTruss& member, CGPoint& ptCross)
{
    if (!bIntersectSegments(truss.m_Pnt[0], truss.m_Pnt[1], member.m_Pnt[0], member.m_Pnt[1], ptCross))
        return false;
    return ptCross.dDist(truss.m_Pnt[0]) > dEndTol && ptCross.dDist(truss.m_Pnt[1]) > dEndTol;
}

// The two face lines of a member in plan: side 0 and the far side.
void vGetFaces(CRTruss& member, CGPoint aFace0[2], CGPoint aFace2[2])
{
    for (int e = 0; e < 2; ++e)
    {
        member.GetSidePnt(aFace0[e], -1, e, 0);
        member.GetSidePnt(aFace2[e], -1, e, 2);
    }
}

// Where the line of the truss meets the face's line; false when parallel.
bool bMeetFace(CRTruss& truss, const CGPoint aFace[2], CGPoint& ptOut)
{
    ptOut = truss.m_Pnt[0];
    return iIntersectDirsPnt(truss.m_Pnt[0], dGetAngle(truss.m_Pnt[0], truss.m_Pnt[1]), aFace[0],
                             dGetAngle(aFace[0], aFace[1]), ptOut) != 0;
}

bool bIsCuttingMember(const CRTruss& truss, bool bEveryMember)
{
    const short f = truss.m_Type.m_nFamily, v = truss.m_Type.m_nVariant;
    return bEveryMember || f == 8 || (f == 5 && v == 18);
}
} // namespace

bool bIsCuttingType(int nFamily, int nVariant)
{
    return nFamily == 7 || (nFamily == 0 && (nVariant == 0 || nVariant == 1 || nVariant == 5 || nVariant == 7));
}

int nCollectCrossedTrusses(CKapDoc* pDoc, CRTruss* pMember, CRTrussAr& aCrossed)
{
    if (pDoc == nullptr || pMember == nullptr ||
        !bIsCuttingType(pMember->m_Type.m_nFamily, pMember->m_Type.m_nVariant))
        return 0;
    int nFound = 0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss == nullptr || pTruss == pMember || pMember->m_pEndObject[0] == pTruss ||
            pMember->m_pEndObject[1] == pTruss || !pDoc->pGetLayers()->bIsLayerVisible(pTruss->nGetLayer()))
            continue;
        CGPoint x;
        if (!bCrossesInside(*pTruss, *pMember, x))
            continue;
        aCrossed.Add(pTruss);
        ++nFound;
    }
    return nFound;
}

void vTrimCrossedTrusses(CKapDoc* pDoc, CRTrussAr& aCrossed, CRTruss* pMember, bool bLeft)
{
    if (pMember == nullptr)
        return;
    CGPoint aFace0[2], aFace2[2];
    vGetFaces(*pMember, aFace0, aFace2);
    const double dAngle = pMember->dGetAngle();
    for (INT_PTR i = 0; i < aCrossed.GetSize(); ++i)
    {
        CRTruss* pTruss = aCrossed.pGetTruss(i);
        CGPoint x0, x2;
        if (pTruss == nullptr || !bMeetFace(*pTruss, aFace0, x0) || !bMeetFace(*pTruss, aFace2, x2))
            continue;
        // The end on the kept side stays; the other goes to the face that
        // looks towards the kept part.
        const short nKeep = bIsLeftOfLine(pMember->m_Pnt[0], dAngle, pTruss->m_Pnt[0]) == bLeft ? 0 : 1;
        const short nCut = short(1 - nKeep);
        const CGPoint& ptKeep = pTruss->m_Pnt[nKeep];
        const CGPoint& ptTo = ptKeep.dDist(x0) < ptKeep.dDist(x2) ? x0 : x2;
        pTruss->vUnlinkEnd(nCut);
        pTruss->vClearEndLink(nCut);
        pTruss->m_Pnt[nCut].x = ptTo.x;
        pTruss->m_Pnt[nCut].y = ptTo.y;
        pTruss->vUpdate();
    }
    pMember->vLinkToTrusses(&aCrossed);
    if (pDoc != nullptr)
        pDoc->SetModifiedFlag();
}

int nSplitCrossedTrusses(CRTruss* pMember, CRTrussAr& aTrusses, CKapDoc* pDoc)
{
    if (pMember == nullptr || pDoc == nullptr)
        return 0;
    CGPoint aFace0[2], aFace2[2];
    vGetFaces(*pMember, aFace0, aFace2);
    // The split adds the second parts to the document's list, which may be
    // the list walked here.
    CRTrussAr aCandidates;
    aCandidates.Append(aTrusses);
    CRTrussAr aCut;
    int nSplit = 0;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRTruss* pTruss = aCandidates.pGetTruss(i);
        CGPoint x, p1, p2;
        if (pTruss == nullptr || pTruss == pMember || !bCrossesInside(*pTruss, *pMember, x) ||
            !bMeetFace(*pTruss, aFace0, p1) || !bMeetFace(*pTruss, aFace2, p2))
            continue;
        if (pTruss->m_Pnt[0].dDist(p1) > pTruss->m_Pnt[0].dDist(p2))
            std::swap(p1, p2);
        aCut.Add(pTruss);
        if (CRTruss* pSecond = pTruss->pCutOutGap(pDoc, p1, p2))
        {
            pSecond->vUpdate();
            aCut.Add(pSecond);
        }
        pTruss->vUpdate();
        ++nSplit;
    }
    pMember->vLinkToTrusses(&aCut);
    return nSplit;
}

void vSplitAcrossTrusses(CKapDoc* pDoc, int nFamily, int nVariant, CGPointArray& aPnts)
{
    if (pDoc == nullptr || aPnts.GetSize() != 2)
        return;
    const CGPoint a = aPnts[0], b = aPnts[1];
    const double dLength = a.dDist(b);
    if (dLength <= dEndTol)
        return;
    const double dAngle = dGetAngle(a, b);
    const bool bEvery = nFamily == 5 && nVariant == 18;
    std::vector<std::pair<double, double>> aGaps;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        CGPoint x;
        if (pTruss == nullptr || !bIsCuttingMember(*pTruss, bEvery) ||
            !bIntersectSegments(a, b, pTruss->m_Pnt[0], pTruss->m_Pnt[1], x))
            continue;
        CGPoint aFace0[2], aFace2[2];
        vGetFaces(*pTruss, aFace0, aFace2);
        CGPoint x0 = a, x2 = a;
        if (iIntersectDirsPnt(a, dAngle, aFace0[0], dGetAngle(aFace0[0], aFace0[1]), x0) == 0 ||
            iIntersectDirsPnt(a, dAngle, aFace2[0], dGetAngle(aFace2[0], aFace2[1]), x2) == 0)
            continue;
        double s0 = dGetStationAlongDir(a, dAngle, x0), s2 = dGetStationAlongDir(a, dAngle, x2);
        if (s0 > s2)
            std::swap(s0, s2);
        aGaps.emplace_back(std::clamp(s0, 0.0, dLength), std::clamp(s2, 0.0, dLength));
    }
    if (aGaps.empty())
        return;
    std::sort(aGaps.begin(), aGaps.end());
    CGPointArray aPieces;
    double dFrom = 0.0;
    auto vPiece = [&](double s, double t) {
        if (t - s <= dEndTol)
            return;
        CGPoint p = ptPolarPnt(a, s, dAngle), q = ptPolarPnt(a, t, dAngle);
        p.z = a.z + (b.z - a.z) * s / dLength;
        q.z = a.z + (b.z - a.z) * t / dLength;
        aPieces.Add(p);
        aPieces.Add(q);
    };
    for (const auto& gap : aGaps)
    {
        vPiece(dFrom, gap.first);
        dFrom = std::max(dFrom, gap.second);
    }
    vPiece(dFrom, dLength);
    aPnts.RemoveAll();
    aPnts.Append(aPieces);
}

double dGetJoistLevel(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return pDoc != nullptr ? pDoc->dGetCommonReal(60) : 0.0;
    // The member's level is absolute unless it is kept relative to its end.
    return pTruss->m_bSupportLevelRelative != 0 ? pTruss->m_dEndHeight[0] + pTruss->m_dSupportLevel
                                                : pTruss->m_dSupportLevel;
}

bool bRegroupTrussMarks(CKapDoc* pDoc, CRTrussAr& aTrusses)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return false;
    bool bChanged = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_strMark.IsEmpty())
            continue;
        CObArray aSameMark;
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aSameMark);
        bool bClash = false;
        for (INT_PTR k = 0; k < aSameMark.GetSize() && !bClash; ++k)
        {
            auto* pOther = static_cast<CRTruss*>(aSameMark.GetAt(k));
            bClash = pOther != pTruss && (!(pOther->m_Type == pTruss->m_Type) ||
                                          std::fabs(pOther->dGetPlanLength() - pTruss->dGetPlanLength()) > 0.1);
        }
        if (!bClash)
            continue;
        pTruss->vSetMark(pDoc->pGetFormats()->GetNextMark(pTruss->nGetTypeIndex(pDoc)));
        bChanged = true;
    }
    return bChanged;
}

bool bUpdateAfterCopy(CKapDoc* pDoc, CRTrussAr& aCopies, const CGPoint& ptSource)
{
    if (pDoc == nullptr || aCopies.GetSize() == 0)
        return false;
    // Trimming changes only the copies, but walk a snapshot all the same:
    // the list is the document's.
    CRTrussAr aCutters;
    aCutters.Append(*pDoc->pGetTrussAr());
    CRTrussAr aChanged;
    for (INT_PTR i = 0; i < aCutters.GetSize(); ++i)
    {
        CRTruss* pCutter = aCutters.pGetTruss(i);
        if (pCutter == nullptr || iFindInArray(aCopies, pCutter) >= 0)
            continue;
        CRTrussAr aCrossed;
        if (nCollectCrossedTrusses(pDoc, pCutter, aCrossed) == 0)
            continue;
        CRTrussAr aHit;
        for (INT_PTR k = 0; k < aCrossed.GetSize(); ++k)
            if (iFindInArray(aCopies, aCrossed.GetAt(k)) >= 0)
                aHit.Add(aCrossed.GetAt(k));
        if (aHit.GetSize() == 0)
            continue;
        vTrimCrossedTrusses(pDoc, aHit, pCutter, bIsLeftOfLine(pCutter->m_Pnt[0], pCutter->dGetAngle(), ptSource));
        for (INT_PTR k = 0; k < aHit.GetSize(); ++k)
            if (iFindInArray(aChanged, aHit.GetAt(k)) < 0)
                aChanged.Add(aHit.GetAt(k));
    }
    const bool bTrimmed = aChanged.GetSize() > 0;
    const bool bRemarked = bRegroupTrussMarks(pDoc, aChanged);
    return bTrimmed || bRemarked;
}
