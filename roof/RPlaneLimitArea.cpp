#include "roof/RPlaneLimitArea.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

#include <vector>

IMPLEMENT_SERIAL(CRPlaneLimitArea, CObject, 0)

CRPlaneLimitArea::~CRPlaneLimitArea() { vDeleteLines(); }

void CRPlaneLimitArea::vDeleteLines()
{
    for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
        delete static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i));
    m_aLimitLines.RemoveAll();
}

void CRPlaneLimitArea::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << nGetCount();
        for (INT_PTR i = 0; i < m_aLimitLines.GetSize(); ++i)
            static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i))->Serialize(ar);
        ar << (BYTE)(m_bIsLocked ? 1 : 0);
        return;
    }
    vDeleteLines();
    short nCount = 0;
    ar >> nCount;
    for (short i = 0; i < nCount; ++i)
        m_aLimitLines.Add(new CRPlaneLimitLine(this));
    for (short i = 0; i < nCount; ++i)
        static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i))->Serialize(ar);
    BYTE bLocked = 0;
    ar >> bLocked;
    m_bIsLocked = bLocked;
    m_pNew = nullptr;
    m_pMyParent = nullptr;
}

CRPlaneLimitLine* CRPlaneLimitArea::pGetLine(short nIndex) const
{
    if (nIndex < 0)
        return nullptr;
    if (nIndex >= m_aLimitLines.GetSize())
        AfxThrowInvalidArgException();
    return static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(nIndex));
}

short CRPlaneLimitArea::nIndexOf(const CRPlaneLimitLine* pLine) const
{
    if (pLine == nullptr)
        return -2;
    return (short)iFindInArray(m_aLimitLines, pLine);
}

void CRPlaneLimitArea::vAppendLine(CRPlaneLimitLine* pLine)
{
    pLine->m_pMyParent = this;
    m_aLimitLines.Add(pLine);
}

bool CRPlaneLimitArea::bIsChainClosed() const
{
    const INT_PTR nCount = m_aLimitLines.GetSize();
    if (nCount == 0)
        return false;
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        auto* pLine = static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(i));
        if (pLine == nullptr || pLine->m_pNext == nullptr || pLine->m_pPrev == nullptr)
            return false;
    }
    std::vector<bool> abVisited((size_t)nCount, false);
    auto* pFirst = static_cast<CRPlaneLimitLine*>(m_aLimitLines.GetAt(0));
    abVisited[0] = true;
    INT_PTR nVisited = 1;
    for (CRPlaneLimitLine* pLine = pFirst->m_pNext; pLine != pFirst; pLine = pLine->m_pNext)
    {
        const int i = iFindInArray(m_aLimitLines, pLine);
        // A line outside the area or met twice breaks the chain.
        if (i < 0 || abVisited[(size_t)i])
            return false;
        abVisited[(size_t)i] = true;
        ++nVisited;
    }
    return nVisited == nCount;
}
