// Which group mark a truss belongs to, per cassette.
#include "drawing/RGroupmark.h"
#include "truss/Truss.h"

// Holds one link per cassette from a truss to its group mark. Setting a mark replaces the
// cassette's link and tells a different old mark to drop the truss, and destruction tells all
// linked marks the same. Clearing only deletes the link and leaves the mark uninformed. A cassette
// without a link has no mark.
CRTrussGroupmarks::~CRTrussGroupmarks()
{
    for (INT_PTR i = 0; i < m_aLinks.GetSize(); ++i)
        if (m_aLinks[i].pMark != nullptr)
            m_aLinks[i].pMark->vRemoveTruss(m_pTruss);
}

void CRTruss::vSetGroupmark(CRGroupmark* pMark, CRObject* pCassette)
{
    m_Groupmarks.m_pTruss = this;
    CArray<CRTrussGroupmarks::Link, const CRTrussGroupmarks::Link&>& aLinks = m_Groupmarks.m_aLinks;
    for (INT_PTR i = 0; i < aLinks.GetSize(); ++i)
    {
        if (aLinks[i].pCassette != pCassette)
            continue;
        CRGroupmark* pOld = aLinks[i].pMark;
        // Stored before the old mark is told, so a lookup made during that call already finds the
        // new mark.
        aLinks[i].pMark = pMark;
        if (pOld != nullptr && pOld != pMark)
            pOld->vRemoveTruss(this);
        return;
    }
    aLinks.Add(CRTrussGroupmarks::Link{pCassette, pMark});
}

void CRTruss::vClearGroupmark(CRObject* pCassette)
{
    CArray<CRTrussGroupmarks::Link, const CRTrussGroupmarks::Link&>& aLinks = m_Groupmarks.m_aLinks;
    // Runs backwards because RemoveAt shifts the later links down.
    for (INT_PTR i = aLinks.GetSize() - 1; i >= 0; --i)
        if (aLinks[i].pCassette == pCassette)
            aLinks.RemoveAt(i);
}

CRGroupmark* CRTruss::pGetGroupmark(CRObject* pCassette) const
{
    const CArray<CRTrussGroupmarks::Link, const CRTrussGroupmarks::Link&>& aLinks = m_Groupmarks.m_aLinks;
    for (INT_PTR i = 0; i < aLinks.GetSize(); ++i)
        if (aLinks[i].pCassette == pCassette)
            return aLinks[i].pMark;
    return nullptr;
}
