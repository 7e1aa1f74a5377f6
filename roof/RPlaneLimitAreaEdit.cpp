// The limit area while its lines are edited: it holds the surfaces on them
// during a change, releases them afterwards, joins collinear lines and gives
// up its plane when its last line goes.
#include "roof/RPlaneLimitArea.h"

#include "app/KapDoc.h"
#include "roof/RRoofPlane.h"

bool CRPlaneLimitArea::bParentCutsAutomatically() const { return m_pMyParent != nullptr && m_pMyParent->m_bAutomatic; }

// The flag makes the hold happen once however many lines begin a change: the first call holds,
// later ones return. A surface listed on two lines gets two vHold calls, and vUpdate walks the
// lines in the same way to release them.
void CRPlaneLimitArea::vHoldSurfaces()
{
    if (m_bHoldSurfaces)
        return;
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pLineAt(i)->vHoldAssociatedSurfaces();
    m_bHoldSurfaces = 1;
}

void CRPlaneLimitArea::vUpdate()
{
    if (!m_bHoldSurfaces)
        return;
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        pLineAt(i)->vReleaseAssociatedSurfaces();
    m_bHoldSurfaces = 0;
}

// True means the plane has been destroyed along with its last line, and vRemove then returns
// without touching a member. False means that lines remain or that the area has no plane.
bool CRPlaneLimitArea::bRemoveLine(CRPlaneLimitLine* pLine)
{
    if (m_bIsLocked)
    {
        if (m_pMyParent != nullptr)
            m_pMyParent->vMakeDefaultSymbols();
        m_bIsLocked = 0;
    }
    vDetachLine(pLine);
    if (m_pNew == pLine)
        m_pNew = nullptr;
    if (m_aLimitLines.GetSize() > 0 || m_pMyParent == nullptr)
        return false;
    // The area goes with its plane: nothing of it may be touched after this.
    m_pMyParent->vDestroy();
    return true;
}

void CRPlaneLimitArea::vMergeCollinear()
{
    for (INT_PTR i = m_aLimitLines.GetSize() - 1; i >= 0 && i < m_aLimitLines.GetSize();)
    {
        CRPlaneLimitLine* pLine = pLineAt(i);
        if (pLine->m_pNext == nullptr || pLine->m_pNext == pLine || !pLine->bIsCollinearWith(pLine->m_pNext))
        {
            --i;
            continue;
        }
        CRPlaneLimitLine* pGone = pLine->pDelLimit();
        const int nGone = iFindInArray(m_aLimitLines, pGone);
        if (nGone >= 0)
            m_aLimitLines.RemoveAt(nGone);
        if (m_pNew == pGone)
            m_pNew = nullptr;
        delete pGone;
        // Taking out an entry in front of i shifts the rest down by one, so the step is then two.
        // With i = 4 and nGone = 2, the untested line from place 3 now stands at 2, which is 4 -
        // 2.
        i -= nGone >= 0 && nGone < i ? 2 : 1;
    }
}

void CRPlaneLimitArea::vLock()
{
    if (m_bIsLocked || m_aLimitLines.GetSize() == 0)
        return;
    CGPointArray aEnds;
    vGetOpenEnds(aEnds);
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR k = 0; k < aEnds.GetSize() && pPlanes != nullptr && m_pMyParent != nullptr; ++k)
        for (INT_PTR i = pPlanes->GetSize() - 1; i >= 0; --i)
        {
            CRRoofPlane* pOther = pPlanes->pGetPlane(i);
            if (pOther == m_pMyParent || pOther->m_LimitArea.nTestPnt(aEnds[k]) != 2)
                continue;
            pOther->vMoveContentsTo(m_pMyParent);
            pPlanes->RemoveAt(i);
            delete pOther;
        }
    vMakeCounterClockwise();
    vMergeCollinear();
    m_bIsLocked = bIsChainClosed();
    // vUpdate returns at once while this flag is 0, so it is set by hand to get the surfaces on
    // the merged lines released.
    m_bHoldSurfaces = 1;
    vUpdate();
}
