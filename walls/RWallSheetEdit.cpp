#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "walls/RWall.h"
#include "walls/RWallSheet.h"

void CRWall::vCollectRun(CRWallAr& aRun)
{
    aRun.RemoveAll();
    aRun.Add(this);
    // Walk both ways along end-to-end links; a closed loop stops where it began.
    for (short nEnd = 0; nEnd < 2; ++nEnd)
    {
        CRWall* pAt = this;
        short nOut = nEnd;
        for (;;)
        {
            CRWall* pNext = pAt->pGetLink(nOut);
            if (pAt->nGetLinkType(nOut) != LINK_END || pNext == nullptr)
                break;
            bool bSeen = false;
            for (INT_PTR i = 0; i < aRun.GetSize() && !bSeen; ++i)
                bSeen = aRun.GetAt(i) == pNext;
            if (bSeen)
                break;
            aRun.Add(pNext);
            // The neighbour's far end is the one not linked back to us.
            nOut = pNext->pGetLink(0) == pAt && pNext->nGetLinkType(0) == LINK_END ? 1 : 0;
            pAt = pNext;
        }
    }
}

int CRWall::bEditProperties(CRSelAr* pSelection)
{
    CRWallSheet sheet;
    sheet.m_pDoc = pGetActiveDoc();
    const INT_PTR nCount = pSelection != nullptr ? pSelection->GetSize() : 0;
    const bool bClosedChain = nCount > 1 && pSelection->GetAt(nCount - 1) == pSelection->GetAt(0);
    const INT_PTR nTake = bClosedChain ? nCount - 1 : nCount;
    for (INT_PTR i = 0; i < nTake; ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(pSelection->GetAt(i)))
            sheet.m_aWalls.Add(pWall);
    if (nCount == 0)
        sheet.m_aWalls.Add(this);
    sheet.m_page1.m_bClosedChain = bClosedChain;
    const bool bOk = sheet.DoModal() == IDOK;
    if (bOk && sheet.m_pDoc != nullptr)
    {
        sheet.m_pDoc->vUpdateModel(1);
        if (sheet.m_bUpdateModel)
            sheet.m_pDoc->vUpdateModel(8);
    }
    if (bClosedChain && !(bOk && sheet.m_page1.m_bIntersect))
        pSelection->SetAt(nCount - 1, nullptr);
    return bOk ? TRUE : FALSE;
}
