#include "designlink/MarkRegroup.h"

#include "app/KapDoc.h"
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
} // namespace kvregroup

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
