// Keeping the document's trusses in step with the design results on disk.
#include "designlink/DesignRecords.h"

#include "app/KapDoc.h"
#include "designlink/DesignProgramState.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

void vUpdateDesignRecords(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    nClearSavedMetalwork(pDoc);
    CRTrussAr* pTrusses = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pTruss = pTrusses->pGetTruss(i))
            pTruss->vCheckDesignFiles(pDoc);
}
