/*
 * Tries the crossing of type 2 on the given side first; the fallback type's index must come from
 * the document's formats, so without them the answer is null.
 */
#include "designlink/HipNeighbours.h"

#include "app/KapDoc.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"

CRTruss* pFindHipNeighbour(CKapDoc* pDoc, CRTruss* pHip, int nSide)
{
    if (pDoc == nullptr || pHip == nullptr || (nSide != 0 && nSide != 1))
        return nullptr;
    if (CRTruss* pDiagonal = pHip->pFindCrossingOfType(2, nSide))
        return pDiagonal;
    const CRFormats* pFormats = pDoc->pGetFormats();
    return pFormats != nullptr ? pHip->pFindCrossingOfType(pFormats->nGetFlatIndex(5, 2), nSide) : nullptr;
}
