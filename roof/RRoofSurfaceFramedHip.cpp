#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

bool CRRoofSurface::bIsFramedHip() const
{
    if (nGetLineCount() != 3)
        return true;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRRoofSurfaceLine* pLeft = pGetLine(1);
    const CRRoofSurfaceLine* pRight = pGetLine(2);
    if (pLeft == nullptr || pRight == nullptr)
        return false;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(k);
        if (pTruss == nullptr || pTruss->nGetTypeIndex() != 1)
            continue;
        const CGPoint& a = *pTruss->pGetPnt(0);
        const CGPoint& b = *pTruss->pGetPnt(1);
        CGPoint ptCross;
        // Both crossings must come from the same truss; the crossing point itself is not used.
        if (bIntersectSegments(a, b, pLeft->m_Pnt1, pLeft->m_Pnt2, ptCross) &&
            bIntersectSegments(a, b, pRight->m_Pnt1, pRight->m_Pnt2, ptCross))
            return true;
    }
    return false;
}
