#include "roof/RPlaneLimitLine.h"

#include "platform/afx/AfxArchive.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofSurface.h"

IMPLEMENT_SERIAL(CRPlaneLimitLine, CObject, 0)

void CRPlaneLimitLine::Serialize(CArchive& ar)
{
    m_Pnt1.Serialize(ar);
    m_Pnt2.Serialize(ar);
    if (ar.IsStoring())
    {
        const short nNext = m_pMyParent != nullptr ? m_pMyParent->nIndexOf(m_pNext) : short(m_pNext ? -1 : -2);
        const short nPrev = m_pMyParent != nullptr ? m_pMyParent->nIndexOf(m_pPrev) : short(m_pPrev ? -1 : -2);
        ar << (BYTE)m_bPnt1 << (BYTE)m_bPnt2 << (BYTE)m_bToBeMoved << nNext << nPrev;
    }
    else
    {
        BYTE b1 = 0, b2 = 0, bMoved = 0;
        short nNext = -2, nPrev = -2;
        ar >> b1 >> b2 >> bMoved >> nNext >> nPrev;
        m_bPnt1 = b1;
        m_bPnt2 = b2;
        m_bToBeMoved = bMoved;
        m_pNext = m_pMyParent != nullptr ? m_pMyParent->pGetLine(nNext) : nullptr;
        m_pPrev = m_pMyParent != nullptr ? m_pMyParent->pGetLine(nPrev) : nullptr;
    }
}

bool CRPlaneLimitLine::bGetPnts(CGPoint& pt1, CGPoint& pt2) const
{
    vGetPnts(pt1, pt2);
    return m_bPnt1 && m_bPnt2;
}

void CRPlaneLimitLine::vSetPnt1(const CGPoint& p)
{
    m_Pnt1 = p;
    m_bPnt1 = 1;
}

void CRPlaneLimitLine::vSetPnt2(const CGPoint& p)
{
    m_Pnt2 = p;
    m_bPnt2 = 1;
}

void CRPlaneLimitLine::vSetPnt(int nEnd, const CGPoint& p)
{
    if (nEnd == 1)
        vSetPnt1(p);
    else if (nEnd == 2)
        vSetPnt2(p);
}

CRPlaneLimitLine* CRPlaneLimitLine::pGetNeighbour(int nEnd) const
{
    return nEnd == 1 ? m_pPrev : (nEnd == 2 ? m_pNext : nullptr);
}

void CRPlaneLimitLine::vSetNeighbour(int nEnd, CRPlaneLimitLine* pLine)
{
    if (nEnd == 1)
        m_pPrev = pLine;
    else if (nEnd == 2)
        m_pNext = pLine;
}

void CRPlaneLimitLine::vClear()
{
    m_pNext = m_pPrev = nullptr;
    m_bPnt1 = m_bPnt2 = m_bToBeMoved = m_bInMove = 0;
}

void CRPlaneLimitLine::vAddAssociatedSurface(CRRoofSurface* pSurface) { bAddUnique(m_aAssSurf, pSurface); }

void CRPlaneLimitLine::vRemoveAssociatedSurface(CRRoofSurface* pSurface)
{
    for (INT_PTR i = m_aAssSurf.GetSize() - 1; i >= 0; --i)
        if (m_aAssSurf.GetAt(i) == pSurface)
            m_aAssSurf.RemoveAt(i);
}
