/*
 * Saves a roof plane reference and resolves it against the active project at the moment of the
 * call. Since it holds positions and not pointers, pGetObject checks the plane and line numbers
 * each time and returns null when they do not fit.
 */
#include "roofgen/RRoofPlaneIndex.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"

IMPLEMENT_SERIAL(CRRoofPlaneIndex, CObject, 0)

void CRRoofPlaneIndex::Serialize(CArchive& ar)
{
    // Loading must read the three numbers in the order in which they are stored, or existing
    // archives would be misread.
    if (ar.IsStoring())
        ar << m_nPlane << m_nSurface << m_nLine;
    else
        ar >> m_nPlane >> m_nSurface >> m_nLine;
}

CObject* CRRoofPlaneIndex::pGetObject()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    if (m_nPlane < 0 || m_nPlane >= pPlanes->GetSize())
        return nullptr;
    auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(m_nPlane));
    if (pPlane == nullptr)
        return nullptr;
    if (m_nSurface >= 0)
        return pPlane->pGetSurface(m_nSurface);
    CRPlaneLimitArea& area = pPlane->m_LimitArea;
    if (m_nLine < 0 || m_nLine >= area.nGetCount() || !area.bIsChainClosed())
        return nullptr;
    // Lines count along the chain, which need not be the order they are kept in.
    CRPlaneLimitLine* pLine = area.pGetLine(0);
    for (int i = 0; i < m_nLine && pLine != nullptr; ++i)
        pLine = pLine->m_pNext;
    return pLine;
}
