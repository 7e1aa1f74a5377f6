// Taking a truss out of the model, so that nothing is left pointing at it
// once it is deleted.
#include "truss/Truss.h"

#include "app/KapDoc.h"

void CRTruss::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    for (short i = 0; i < 2; ++i)
        if (auto* pPartner = dynamic_cast<CRTruss*>(m_pEndObject[i]); pPartner != nullptr && bIsLinkedToTruss(i))
            pPartner->vRemoveBackLink(this);
    // Those linking to it let go; each may change the list while we walk it.
    CRTrussAr aLinking;
    aLinking.Append(m_aLinkedTrusses);
    for (INT_PTR i = 0; i < aLinking.GetSize(); ++i)
        if (auto* pOther = dynamic_cast<CRTruss*>(aLinking.GetAt(i)); pOther != nullptr && pOther != this)
            pOther->vClearLinksTo(this);
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (auto* pOther = dynamic_cast<CRTruss*>(pAll->GetAt(i)); pOther != nullptr && pOther->m_DoubleLink.m_pOther == this)
            pOther->m_DoubleLink.vClear();
    for (CObArray* pArray : {static_cast<CObArray*>(pDoc->pGetTrussAr()), static_cast<CObArray*>(pDoc->pGetBasicTrussAr())})
        for (INT_PTR i = pArray->GetSize() - 1; i >= 0; --i)
            if (pArray->GetAt(i) == this)
                pArray->RemoveAt(i);
    pDoc->pGetAllTrussAr();
}
