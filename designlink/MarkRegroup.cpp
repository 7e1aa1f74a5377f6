#include "designlink/MarkRegroup.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "platform/afx/ui/AfxWin.h"
#include "roofgen/RChangedLittra.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"

#include <cmath>

namespace kvregroup
{
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

CString strNextMark(CKapDoc* pDoc, const CRTruss& truss)
{
    CRFormats* pFormats = pDoc->pGetFormats();
    if (pFormats == nullptr)
        return CString();
    return pFormats->GetNextMarkIn(truss.nGetTypeIndex(pDoc), *pDoc->pGetAllTrussAr());
}
// A developer switch that keeps the model update from cutting at trimmers.
constexpr short nTestFlagNoTrimmerCuts = 25;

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

void vCutTrimmedTrusses(CKapDoc* pDoc)
{
    using namespace kvregroup;
    if (pDoc == nullptr)
        return;
    if (const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
        pFlags != nullptr && pFlags->nGet(nTestFlagNoTrimmerCuts) != 0)
        return;
    // Cutting adds pieces to the project's list: walk a copy of it.
    CObArray aAll;
    aAll.Append(*pDoc->pGetTrussAr());
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* pTrimmer = pTrussAt(aAll, i);
        if (pTrimmer == nullptr || !bIsTrimmer(*pTrimmer))
            continue;
        CObArray aCrossing;
        const CObArray& aNow = *pDoc->pGetTrussAr();
        for (INT_PTR j = 0; j < aNow.GetSize(); ++j)
        {
            CRTruss* pTruss = pTrussAt(aNow, j);
            if (pTruss != nullptr && pTruss != pTrimmer && bIsTrimmedType(*pTruss) &&
                bCrossesBeforeItsEnds(*pTruss, *pTrimmer))
                aCrossing.Add(pTruss);
        }
        if (aCrossing.GetSize() > 0)
            CRChangedLittra(pDoc).nRegroupAroundOpenings(aCrossing, pTrimmer);
    }
}

int nRegroupChangedLittra(const CObArray& aWalls, const CObArray& aTrusses, CKapDoc* pDoc)
{
    CRChangedLittra littra(pDoc);
    return littra.nRegroupPerWall(aWalls, aTrusses);
}

bool bSameTrussSpans(const CObArray& aTrusses)
{
    const CRTruss* pFirst = aTrusses.GetSize() > 0 ? kvregroup::pTrussAt(aTrusses, 0) : nullptr;
    if (pFirst == nullptr)
        return true;
    for (INT_PTR i = 1; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* pTruss = kvregroup::pTrussAt(aTrusses, i);
            pTruss != nullptr && std::fabs(pTruss->dGetPlanLength() - pFirst->dGetPlanLength()) > 1.0)
            return false;
    return true;
}

void vGiveSeparateMarks(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvregroup::pTrussAt(aTrusses, i))
        {
            const CString strMark = kvregroup::strNextMark(pDoc, *pTruss);
            if (!strMark.IsEmpty())
                pTruss->vSetMark(strMark);
        }
}

void vGiveCommonMark(CKapDoc* pDoc, const CObArray& aTrusses)
{
    const CRTruss* pFirst = aTrusses.GetSize() > 0 ? kvregroup::pTrussAt(aTrusses, 0) : nullptr;
    if (pDoc == nullptr || pFirst == nullptr)
        return;
    const CString strMark = kvregroup::strNextMark(pDoc, *pFirst);
    if (strMark.IsEmpty())
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvregroup::pTrussAt(aTrusses, i))
            pTruss->vSetMark(strMark);
}
