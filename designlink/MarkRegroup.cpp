#include "designlink/MarkRegroup.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "designlink/TrussPredicates.h"
#include "platform/afx/ui/AfxWin.h"
#include "roofgen/RChangedLittra.h"
#include "truss/Truss.h"

#include <cmath>

namespace kvregroup
{
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// A developer switch that keeps the model update from cutting at trimmers.
constexpr short nTestFlagNoTrimmerCuts = 25;
// The hip-end method under which a hip carries the members running through
// it, as a trimmer does.
constexpr int nHipMethodCutsMembers = 4;

// A truss is a trimmer when it is one by its type, or when it is set to
// carry the openings of a level.
bool bIsTrimmer(const CRTruss& truss)
{
    return (truss.m_Type.m_nFamily == 5 && truss.m_Type.m_nVariant == 15) || truss.nGetOpeningLevel() != 0;
}

bool bIsTrimmedType(const CRTruss& truss)
{
    const CRTrussType& t = truss.m_Type;
    return t.m_nFamily == 5 || (t.m_nFamily == 0 && t.m_nVariant != 0 && t.m_nVariant != 4);
}

// Crossing the trimmer somewhere along its length, not where it ends already.
bool bCrossesBeforeItsEnds(CRTruss& truss, CRTruss& trimmer)
{
    CGPoint x;
    if (!bIntersectSegments(*truss.pGetPnt(0), *truss.pGetPnt(1), *trimmer.pGetPnt(0), *trimmer.pGetPnt(1), x))
        return false;
    return !x.bNear2D(*truss.pGetPnt(0)) && !x.bNear2D(*truss.pGetPnt(1));
}
} // namespace kvregroup

namespace kvregroup
{
bool bCutsSwitchedOff()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr && pFlags->nGet(nTestFlagNoTrimmerCuts) != 0;
}

// The members of the list that run through the cutter are cut at it and
// hung on it; those already ending at it stay as they are.
void vCutMembersCrossing(CKapDoc* pDoc, CRTruss* pCutter, const CObArray& aCandidates)
{
    CObArray aCrossing;
    for (INT_PTR j = 0; j < aCandidates.GetSize(); ++j)
    {
        CRTruss* pTruss = pTrussAt(aCandidates, j);
        if (pTruss != nullptr && pTruss != pCutter && bIsTrimmedType(*pTruss) &&
            bCrossesBeforeItsEnds(*pTruss, *pCutter))
            aCrossing.Add(pTruss);
    }
    if (aCrossing.GetSize() > 0)
        CRChangedLittra(pDoc).nRegroupAroundOpenings(aCrossing, pCutter);
}
} // namespace kvregroup

void vCutTrimmedTrusses(CKapDoc* pDoc)
{
    using namespace kvregroup;
    if (pDoc == nullptr || bCutsSwitchedOff())
        return;
    // Cutting adds pieces to the project's list: walk a copy of it.
    CObArray aAll;
    aAll.Append(*pDoc->pGetTrussAr());
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* pTrimmer = pTrussAt(aAll, i);
        if (pTrimmer != nullptr && bIsTrimmer(*pTrimmer))
            vCutMembersCrossing(pDoc, pTrimmer, *pDoc->pGetTrussAr());
    }
}

void vRegroupAroundHip(CKapDoc* pDoc, CRTruss* pHip, const CObArray& aTrusses)
{
    if (pDoc != nullptr && pHip != nullptr)
        kvregroup::vCutMembersCrossing(pDoc, pHip, aTrusses);
}

void vRegroupTrussesAroundHips(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvregroup;
    if (pDoc == nullptr || bCutsSwitchedOff())
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pHip = pTrussAt(aTrusses, i);
            pHip != nullptr && bIsHipOrHipCornerTruss(pHip) && pHip->nGetHipPolicy() == nHipMethodCutsMembers)
            vRegroupAroundHip(pDoc, pHip, aTrusses);
}

int nRegroupChangedLittra(const CObArray& aWalls, const CObArray& aTrusses, CKapDoc* pDoc)
{
    CRChangedLittra littra(pDoc);
    return littra.nRegroupPerWall(aWalls, aTrusses);
}

