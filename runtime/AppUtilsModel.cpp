// The application utilities that look into the project's model.
#include "runtime/AppUtils.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"

int nCollectDimLinesOf(const CObArray& arObjects, CObArray& arLines)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    CRObAr* pDimLines = pDoc->pGetMLineAr();
    int nAppended = 0;
    for (int i = 0; i < pDimLines->GetSize(); ++i) {
        auto* pLine = dynamic_cast<CRMLine*>(pDimLines->GetAt(i));
        if (pLine == nullptr || iFindInArray(arLines, pLine) >= 0)
            continue;
        CObArray aPoints;
        pLine->vGetPoints(aPoints);
        bool bAllReferToSet = true;
        for (int k = 0; k < aPoints.GetSize() && bAllReferToSet; ++k)
            bAllReferToSet = static_cast<CRMPoint*>(aPoints.GetAt(k))->bRefersToAny(arObjects);
        if (bAllReferToSet) {
            arLines.Add(pLine);
            ++nAppended;
        }
    }
    return nAppended;
}
