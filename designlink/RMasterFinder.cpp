#include "designlink/RMasterFinder.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "truss/Truss.h"

CRTruss* CRMasterFinder::pFind(CRTruss& joist) const
{
    if (m_pDoc == nullptr)
        return nullptr;
    CGLine joistLine;
    joist.GetLine(joistLine);
    const CGPoint ptMid = joistLine.GetMidPnt();
    CGMinValue<double, CRTruss*> best;
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        if (p == nullptr || p == &joist || !p->bHasDormer() || (m_bNeedDesignFile && !p->bHasDesignFile()))
            continue;
        CGLine line;
        p->GetLine(line);
        if (!line.bIsParallel(joistLine))
            continue;
        CGPoint ptFoot;
        if (!bGetFootPntOnSegment(line.GetPnt(0), line.GetPnt(1), ptMid, ptFoot))
            continue;
        best.vConsider(ptMid.dDist(ptFoot), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}
