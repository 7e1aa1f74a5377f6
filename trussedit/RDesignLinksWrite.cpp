/*
 * Writes one design file per design group linked to the given truss, letting vGetLinkedTrusses
 * pick the trusses; a null truss or document writes nothing.
 */
#include "trussedit/RDesignLinks.h"

#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"

void CRDesignLinks::vWriteDesignFiles(CRTruss* pTruss, CKapDoc* pDoc, int nDirection, UINT nOptions, int bKeepPlies)
{
    if (pTruss == nullptr || pDoc == nullptr)
        return;
    CObArray aLinked;
    vGetLinkedTrusses(pDoc, pTruss, aLinked, 0);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
        if (auto* pLinked = dynamic_cast<CRTruss*>(aLinked[i]))
            pLinked->vWriteDesignFile(pDoc, nDirection, nOptions, bKeepPlies);
}
