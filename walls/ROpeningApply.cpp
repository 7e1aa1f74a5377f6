// Applying a roof or ceiling opening to the members that cross it: which
// members it meets, splitting them, the trimmers across it and the marks
// that follow. Moving members onto its sides and respacing the runs beside
// it are in walls/ROpeningRespace.cpp.
#include "walls/ROpening.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSpacing.h"
#include "floor/RInfillSection.h"
#include "project/DesignCodeTests.h"
#include "roofgen/RChangedLittra.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "views/DegMath.h"
#include "walls/OpeningApplyGeom.h"

#include <algorithm>
#include <cmath>

namespace kvopeningapplytop
{
using namespace kvopeningapply;

constexpr double dTrimmerReach = 1.0;
constexpr double dSameTrimmerEnd = 0.5;
constexpr double dSameCut = 1.0;
constexpr int nCommonSharedMarks = 100;
constexpr int nCommonPlateHeight = 2;

// A loose timber of the variant lying between the same two points already,
// on the opening's storey: while storeys are kept apart the trimmer of the
// same opening on the floor below stands in for none of this floor's.
bool bTrimmerExists(CKapDoc* pDoc, CROpening& opening, short nVariant, const CGPoint& a, const CGPoint& b)
{
    CObArray aStorey;
    pDoc->vGetTrussesOnLayerOf(&opening, aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 5 || pTruss->m_Type.m_nVariant != nVariant)
            continue;
        const CGPoint& p = *pTruss->pGetPnt(0);
        const CGPoint& q = *pTruss->pGetPnt(1);
        if ((bNearXY(p, a, dSameTrimmerEnd) && bNearXY(q, b, dSameTrimmerEnd))
            || (bNearXY(p, b, dSameTrimmerEnd) && bNearXY(q, a, dSameTrimmerEnd)))
            return true;
    }
    return false;
}

// Two binders (variant 7) or purlins (variant 6) along the cross edges,
// from the left member to the right one, both outside the opening.
void vAddTrimmers(CKapDoc* pDoc, CROpening& opening, const CGPointArray& R, CRTruss* pLeft, CRTruss* pRight,
                  short nVariant, CRTrussAr& aTrimmers)
{
    CRFormats* pFormats = pDoc->pGetFormats();
    const int nIndex = pFormats != nullptr ? pFormats->nGetFlatIndex(5, nVariant) : -1;
    const double dAlong = ::dGetAngle(R[0], R[1]);
    double dHeight = 0.0;
    if (nVariant == 7)
    {
        CGPointArray aSupports;
        pLeft->vGetWallSupportsEx(pDoc, aSupports, nullptr, nullptr, false, nullptr);
        const double dPlate =
            aSupports.GetSize() > 0 ? aSupports[0].z : pDoc->dGetCommonReal(nCommonPlateHeight);
        dHeight = pLeft->m_dEndHeight[0] + dPlate + pLeft->dGetCeilingLevel();
    }
    CString strMark;
    bool bFirst = true;
    const CGPoint* aFrom[2][2] = {{&R[0], &R[1]}, {&R[3], &R[2]}};
    for (int k = 0; k < 2; ++k)
    {
        CGPoint a, b;
        if (!bLineCrossesTruss(pLeft, *aFrom[k][0], dAlong, a) || !bLineCrossesTruss(pRight, *aFrom[k][1], dAlong, b))
            continue;
        if (bTrimmerExists(pDoc, opening, nVariant, a, b))
            continue;
        auto* pTrimmer = new CRTruss(pDoc, nIndex);
        pTrimmer->m_Type = CRTrussType(5, nVariant);
        pTrimmer->m_Pnt[0] = CGPoint(a.x, a.y, 0.0);
        pTrimmer->m_Pnt[1] = CGPoint(b.x, b.y, 0.0);
        if (nVariant == 7)
            pTrimmer->m_dEndHeight[0] = pTrimmer->m_dEndHeight[1] = dHeight;
        pTrimmer->m_nRefLine = k == 0 ? 2 : 0;
        pTrimmer->vSetEndLink(0, pLeft, 2);
        pTrimmer->vSetEndLink(1, pRight, 2);
        if (bFirst || pDoc->nGetCommonInt(nCommonSharedMarks) == 0)
            strMark = pFormats != nullptr ? pFormats->GetNextMarkIn(nIndex, *pDoc->pGetAllTrussAr()) : CString();
        pTrimmer->vSetMark(strMark);
        bFirst = false;
        pTrimmer->vSetLayer(opening.nGetLayer());
        pTrimmer->vAdd(pDoc);
        aTrimmers.Add(pTrimmer);
    }
}

// Whether the crossing members must take new marks: a member of the same
// mark crossing the run elsewhere keeps it only where another opening of
// the same kind cuts it at the same places.
bool bMarksMustChange(CKapDoc* pDoc, CROpening& opening, const CGPointArray& R, double dRunAngle)
{
    if (!opening.m_bAutoTrussMarks)
        return false;
    const CGPoint ptCentre = R[0].GetMid(R[2]);
    CRTrussAr aOthers;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        CGPoint ptCross;
        if (pTruss != nullptr && iFindInArray(opening.m_CrossTrussAr, pTruss) < 0
            && bLineCrossesTruss(pTruss, ptCentre, dRunAngle, ptCross))
            aOthers.Add(pTruss);
    }
    for (INT_PTR i = 0; i < opening.m_CrossTrussAr.GetSize(); ++i)
    {
        CRTruss* pCross = opening.m_CrossTrussAr.pGetTruss(i);
        if (pCross == nullptr)
            continue;
        CGLine line;
        pCross->GetLine(line);
        double dNear = 0.0, dFar = 0.0;
        const bool bCut = opening.bGetCutPnts(line, dNear, dFar);
        CObArray aSame;
        vGetTrussesByMark(aOthers, pCross->m_strMark, aSame);
        for (INT_PTR g = 0; g < aSame.GetSize(); ++g)
        {
            auto* pOther = static_cast<CRTruss*>(aSame.GetAt(g));
            CGLine otherLine;
            pOther->GetLine(otherLine);
            // Only an opening of that truss's storey cuts it while storeys are
            // kept apart: one over it on this floor leaves it whole.
            CObArray aCutters;
            pDoc->vGetOpeningsOnLayerOf(pOther, aCutters);
            bool bMatched = false;
            for (INT_PTR k = 0; k < aCutters.GetSize() && bCut && !bMatched; ++k)
            {
                auto* pOpening = dynamic_cast<CROpening*>(aCutters.GetAt(k));
                if (pOpening == nullptr || pOpening == &opening || pOpening->m_nLevel != opening.m_nLevel
                    || pOpening->m_nIntersectMode != opening.m_nIntersectMode)
                    continue;
                double dOtherNear = 0.0, dOtherFar = 0.0;
                bMatched = pOpening->bGetCutPnts(otherLine, dOtherNear, dOtherFar)
                           && std::fabs(dOtherNear - dNear) <= dSameCut && std::fabs(dOtherFar - dFar) <= dSameCut;
            }
            if (!bMatched)
                return true;
        }
    }
    return false;
}
} // namespace kvopeningapplytop

void CROpening::vApply(CKapDoc* pDoc)
{
    using namespace kvopeningapplytop;
    if (pDoc == nullptr)
        return;
    vUpdateDecking(pDoc);
    // The lists name members of the last apply, some of which may be gone.
    m_CrossTrussAr.RemoveAll();
    m_SideTrussAr.RemoveAll();
    m_EdgeTrussAr.RemoveAll();

    double dRunAngle = 0.0;
    if (!bGetRunAngleOf(pDoc, *this, dRunAngle))
        return;

    // Of two openings in line along the members the later one does the work.
    // Both cut the same members, so while storeys are kept apart an opening
    // of another floor in line with this one is no partner: the floor below
    // would be left uncut.
    CObArray aOpenings;
    pDoc->vGetOpeningsOnLayerOf(this, aOpenings);
    const INT_PTR nSelf = iFindInArray(aOpenings, this);
    for (INT_PTR i = nSelf + 1; nSelf >= 0 && i < aOpenings.GetSize(); ++i)
        if (auto* pOther = dynamic_cast<CROpening*>(aOpenings.GetAt(i)); pOther != nullptr
                                                                          && bIsInLineWith(*pOther, dRunAngle))
            return;
    m_pLinkedOpening = nullptr;
    for (INT_PTR i = 0; i < nSelf; ++i)
        if (auto* pOther = dynamic_cast<CROpening*>(aOpenings.GetAt(i)); pOther != nullptr
                                                                          && bIsInLineWith(*pOther, dRunAngle))
        {
            m_pLinkedOpening = pOther;
            break;
        }

    if (pDoc->pGetTrussAr()->GetSize() == 0 || !bIsAutomatic())
        return;
    CGPointArray aRect;
    vGetTrussRect(pDoc, dRunAngle, aRect);
    if (aRect.GetSize() != 4)
        return;
    vClassifyTrusses(pDoc, aRect);
    for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
        if (CRTruss* pTruss = m_CrossTrussAr.pGetTruss(i); pTruss != nullptr && pTruss->bHasReturn())
            return;

    switch (m_nIntersectMode)
    {
    case INTERSECT_SPLIT: vSplitTrusses(pDoc, aRect, dRunAngle); break;
    case INTERSECT_INFILL: vCreateInfill(pDoc, aRect); break;
    case INTERSECT_SITE_CUT: vSiteCut(pDoc, aRect); break;
    default: break;
    }
    for (INT_PTR i = 0; i < m_CrossTrussAr.GetSize(); ++i)
        if (CRTruss* pTruss = m_CrossTrussAr.pGetTruss(i))
            pTruss->vDeleteParts();
}

void CROpening::vClassifyTrusses(CKapDoc* pDoc, const CGPointArray& R)
{
    using namespace kvopeningapplytop;
    m_CrossTrussAr.RemoveAll();
    m_SideTrussAr.RemoveAll();
    m_EdgeTrussAr.RemoveAll();
    if (pDoc == nullptr || R.GetSize() < 4)
        return;
    const double dAcross = ::dGetAngle(R[0], R[3]) + 90.0;
    // An opening cuts the members of its own storey: while storeys are kept
    // apart the joists or trusses of another floor under it in plan stay whole.
    CObArray aTrusses;
    pDoc->vGetTrussesOnLayerOf(this, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr || !bAffectsTruss(pTruss, bInCeiling()))
            continue;
        CGPoint ptCross;
        if (!bLineCrossesTruss(pTruss, R[0], dAcross, ptCross) && !bLineCrossesTruss(pTruss, R[3], dAcross, ptCross))
            continue;
        const CGPoint *pA = nullptr, *pB = nullptr;
        if (bCrossesFaces(R[0], R[1], pTruss))
        {
            pA = &R[0];
            pB = &R[1];
        }
        else if (bCrossesFaces(R[3], R[2], pTruss))
        {
            pA = &R[3];
            pB = &R[2];
        }
        else
        {
            m_SideTrussAr.Add(pTruss);
            continue;
        }
        if (!bPntOnTruss(pTruss, *pA) && !bPntOnTruss(pTruss, *pB))
            m_CrossTrussAr.Add(pTruss);
        else
        {
            m_EdgeTrussAr.Add(pTruss);
            m_SideTrussAr.Add(pTruss);
        }
    }
    if (!bIsFloorOpening())
        return;
    // The members other floor openings in line with this one trim stand
    // beside it too: openings of its own storey, like the members above.
    CObArray aOpenings;
    pDoc->vGetOpeningsOnLayerOf(this, aOpenings);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        if (pOther == nullptr || pOther == this || !pOther->bIsFloorOpening())
            continue;
        const CGPointArray& aOutline = pOther->GetOutline();
        const INT_PTR n = std::min<INT_PTR>(aOutline.GetSize(), 4);
        bool bCrossed = false;
        for (INT_PTR k = 0; k < n && n > 1 && !bCrossed; ++k)
        {
            CGPoint ptCross;
            const CGPoint& a = aOutline[k];
            const CGPoint& b = aOutline[(k + 1) % n];
            bCrossed = bIntersectSegmentRay(a, b, R[0], dAcross, ptCross)
                       || bIntersectSegmentRay(a, b, R[3], dAcross, ptCross);
        }
        CRTrussAr aTrimmed;
        if (!bCrossed || !pOther->bGetTrimmedTrusses(pDoc, aTrimmed))
            continue;
        for (INT_PTR k = 0; k < aTrimmed.GetSize(); ++k)
            if (iFindInArray(m_SideTrussAr, aTrimmed.GetAt(k)) < 0)
                m_SideTrussAr.Add(aTrimmed.GetAt(k));
    }
}

void CROpening::vSplitTrusses(CKapDoc* pDoc, const CGPointArray& R, double dRunAngle)
{
    using namespace kvopeningapplytop;
    CRMarkSnapshot marks(pDoc, m_CrossTrussAr);
    CRTrussAr aNew;
    if (m_nLevel == LEVEL_BOTH)
    {
        CRTrussAr aSplit;
        aSplit.Append(m_CrossTrussAr);
        for (INT_PTR i = 0; i < aSplit.GetSize(); ++i)
        {
            CRTruss* pTruss = aSplit.pGetTruss(i);
            CGPoint ptNear, ptFar;
            if (pTruss == nullptr || !pTruss->bGetPolygonCrossing(R, ptNear, ptFar))
                continue;
            if (CRTruss* pPiece = pTruss->pSplitAtOpening(pDoc, ptNear, ptFar))
            {
                marks.vAddTruss(pPiece);
                aNew.Add(pPiece);
            }
        }
        CRTrussAr aAll;
        aAll.Append(aSplit);
        aAll.Append(aNew);
        // Each type draws its own marks.
        while (aAll.GetSize() > 0)
        {
            CRTruss* pFirst = aAll.pGetTruss(0);
            CObArray aGroup;
            if (pFirst != nullptr)
                vGetTrussesByType(aAll, pFirst->m_Type.m_nFamily, pFirst->m_Type.m_nVariant, aGroup);
            if (aGroup.GetSize() == 0)
            {
                aAll.RemoveAt(0);
                continue;
            }
            vRemoveFromArray(aGroup, aAll);
            vRenewMarks(pDoc, aGroup);
        }
    }
    else if (bMarksMustChange(pDoc, *this, R, dRunAngle))
        vRenewPartialMarks(pDoc, m_CrossTrussAr);

    if (m_bTrimmer)
    {
        CRTruss *pLeft = nullptr, *pRight = nullptr;
        vGetNearestSideTrusses(m_SideTrussAr, R, pLeft, pRight);
        if (pLeft != nullptr && pRight != nullptr)
        {
            CRTrussAr aTrimmers;
            if (bInCeiling())
                vAddTrimmers(pDoc, *this, R, pLeft, pRight, 7, aTrimmers);
            if (bInRafters())
                vAddTrimmers(pDoc, *this, R, pLeft, pRight, 6, aTrimmers);
            CRTrussAr aEnds;
            aEnds.Append(aNew);
            aEnds.Append(m_CrossTrussAr);
            for (INT_PTR i = 0; i < aEnds.GetSize(); ++i)
            {
                CRTruss* pTruss = aEnds.pGetTruss(i);
                if (pTruss == nullptr || pTruss->pGetEndObject(1) != nullptr)
                    continue;
                for (INT_PTR k = 0; k < aTrimmers.GetSize(); ++k)
                {
                    CRTruss* pTrimmer = aTrimmers.pGetTruss(k);
                    if (dDistPntSegment(*pTruss->pGetPnt(1), *pTrimmer->pGetPnt(0), *pTrimmer->pGetPnt(1))
                        <= dTrimmerReach)
                    {
                        pTruss->vSetEndLink(1, pTrimmer, 2);
                        break;
                    }
                }
            }
        }
    }
    marks.vFinish();
}

void CROpening::vCreateInfill(CKapDoc* pDoc, const CGPointArray& R)
{
    switch (m_nPlacement)
    {
    case PLACEMENT_MULTIPLE:
        if (m_bSideOfOpening)
            vMoveToSides(pDoc, R);
        else
            vDoubleNeighbours(pDoc, R);
        break;
    case PLACEMENT_SPACED:
    {
        CRTrussAr aAll;
        aAll.Append(m_CrossTrussAr);
        aAll.Append(m_SideTrussAr);
        const double dSpacing = dGetCommonSpacingOfTrusses(pDoc, aAll);
        if (R[0].dDist(R[1]) < 2.0 * dSpacing + 1.0)
            vSpaceNarrow(pDoc, R, dSpacing);
        else
            vMoveToSides(pDoc, R);
        break;
    }
    default: break;
    }
}

void CROpening::vSiteCut(CKapDoc* pDoc, const CGPointArray& R)
{
    using namespace kvopeningapplytop;
    if (m_nPlacement != PLACEMENT_INACTIVE)
    {
        vCreateInfill(pDoc, R);
        return;
    }
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    vGetNearestSideTrusses(m_SideTrussAr, R, pLeft, pRight);
    if (pLeft == nullptr || pRight == nullptr || bShareSection(pLeft, pRight))
        return;
    if (bIsUKCode(pDoc->eDesignCode))
        for (CRTruss* pTruss : {pLeft, pRight})
            if (pTruss->m_nPlies < 2)
                pTruss->vSetPlies(2, true);
    vEnsureInfillSection(pLeft, pRight);
    if (pDoc->nGetCommonInt(nCommonSharedMarks) != 0 || !m_bAutoTrussMarks)
        return;
    // The trusses between are those of the opening's storey, as in the
    // respacing: while storeys are kept apart a truss of another floor
    // between the sides in plan keeps its mark.
    CRTrussAr aStoreyTrusses, aBetween;
    pDoc->vGetTrussesOnLayerOf(this, aStoreyTrusses);
    vGetTrussesBetween(pDoc, pLeft, pRight, aStoreyTrusses, aBetween);
    vRenewPartialMarks(pDoc, aBetween);
    CRTrussAr aPair;
    aPair.Add(pLeft);
    aPair.Add(pRight);
    vRenewPartialMarks(pDoc, aPair);
}

void CROpening::vSpaceTrusses(CKapDoc* pDoc)
{
    if (pDoc == nullptr || m_nPlacement != PLACEMENT_SPACED || m_nIntersectMode != INTERSECT_INFILL
        || m_Outline.GetSize() < 4)
        return;
    CGPointArray aOutline;
    aOutline.Copy(m_Outline);
    vClassifyTrusses(pDoc, aOutline);
    CRTruss *pLeft = nullptr, *pRight = nullptr;
    vGetTrimmerTrusses(pDoc, aOutline, pLeft, pRight);
    if (pLeft == nullptr || pRight == nullptr)
        return;
    // The neighbours that give the spacing are those of the opening's storey:
    // while storeys are kept apart a truss of another floor beside the
    // trimmer in plan is none.
    CRTrussAr aTrusses;
    pDoc->vGetTrussesOnLayerOf(this, aTrusses);
    const double dSpacing = std::max(dGetMeanSpacing(pLeft, aTrusses), dGetMeanSpacing(pRight, aTrusses));
    pLeft->vSetLoadCC(dSpacing);
    pRight->vSetLoadCC(dSpacing);
}

void CRFloorOpening::vSpaceTrusses(CKapDoc*) {}

void vSpaceOpeningTrusses(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pOpenings = pDoc->pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
        if (auto* pOpening = dynamic_cast<CROpening*>(pOpenings->GetAt(i)))
            pOpening->vSpaceTrusses(pDoc);
}
