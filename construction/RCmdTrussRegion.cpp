#include "construction/RCmdTrussRegion.h"

#include "app/KapDoc.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "platform/afx/AfxColl.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RFindMatching.h"

void vCreateRegionTrusses(CKapDoc* pDoc, const CRLineArray& aLines, CObArray* paNew)
{
    if (pDoc == nullptr)
        return;
    const CRRegionSettings& settings = rGetRegionSettings();
    const int nLayer = nGetActiveFrameLayer();
    CObArray aNew;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        auto* pTruss = new CRTruss(pDoc, settings.nTrussType);
        pTruss->vSetLayer(nLayer);
        if (CRFormats* pFormats = pDoc->pGetFormats())
            pTruss->vSetMark(pFormats->GetNextMark(settings.nTrussType));
        pTruss->vSetPnt(0, aLines[i].m_ptStart);
        pTruss->vSetPnt(1, aLines[i].m_ptEnd);
        pTruss->vSetLoadCC(settings.dSpacing);
        pTruss->nLinkEnd(0);
        pTruss->nLinkEnd(1);
        vAskRemoveMarkFilesOfTruss(pTruss);
        pTruss->vRewriteDesignFile(pDoc, 1, 0);
        pTruss->vAdd(pDoc);
        aNew.Add(pTruss);
        pDoc->vSetModified(false);
        if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
            pOrder->vRemoveUnused(pDoc);
    }
    if (aNew.GetSize() > 0)
        vFindMatchingTrusses(pDoc, aNew, *pDoc->pGetTrussAr());
    if (paNew != nullptr)
        paNew->Append(aNew);
}
