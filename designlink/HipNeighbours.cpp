#include "designlink/HipNeighbours.h"

#include "app/KapDoc.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"

namespace
{
bool bIsHipLine(const CRTruss* pTruss)
{
    const CRTrussType& t = pTruss->m_Type;
    return (t.m_nFamily == 0 && t.m_nVariant == 2) || (t.m_nFamily == 5 && t.m_nVariant == 2);
}
} // namespace

int nGetHipBoardMode(CKapDoc* pDoc, const CRTruss* pTruss)
{
    if (pDoc == nullptr)
        return 0;
    const int nMode = pDoc->nGetCommonInt(31);
    return nMode == 3 && pTruss != nullptr && bIsHipLine(pTruss) ? 2 : nMode;
}

CRTruss* pFindHipNeighbour(CKapDoc* pDoc, CRTruss* pHip, int nSide)
{
    if (pDoc == nullptr || pHip == nullptr || (nSide != 0 && nSide != 1))
        return nullptr;
    if (CRTruss* pDiagonal = pHip->pFindCrossingOfType(2, nSide))
        return pDiagonal;
    const CRFormats* pFormats = pDoc->pGetFormats();
    return pFormats != nullptr ? pHip->pFindCrossingOfType(pFormats->nGetFlatIndex(5, 2), nSide) : nullptr;
}
