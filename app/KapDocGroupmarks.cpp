// The document's group marks: merging neighbours, dropping those too small
// and bringing them up to date when the project's group-mark settings change.
#include "app/KapDoc.h"

#include "drawing/RGroupmark.h"
#include "project/RCommon.h"
#include "truss/Truss.h"

namespace kvdocgroupmarks
{
CRGroupmark* pMarkAt(CRObAr& aMarks, INT_PTR i) { return static_cast<CRGroupmark*>(aMarks.GetAt(i)); }

// Merges the first pair that merges; false when none does.
bool bMergeOnePair(CRObAr& aMarks)
{
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        for (INT_PTR j = 0; j < aMarks.GetSize(); ++j)
        {
            if (i == j || !pMarkAt(aMarks, i)->bMerge(pMarkAt(aMarks, j)))
                continue;
            if (pMarkAt(aMarks, j)->aGetTrusses().GetSize() > 0)
                continue;
            delete pMarkAt(aMarks, j);
            aMarks.RemoveAt(j);
            return true;
        }
    return false;
}

void vDeleteIf(CRObAr& aMarks, bool (*pfnDrop)(CRGroupmark*))
{
    for (INT_PTR i = aMarks.GetSize() - 1; i >= 0; --i)
        if (pfnDrop(pMarkAt(aMarks, i)))
        {
            delete pMarkAt(aMarks, i);
            aMarks.RemoveAt(i);
        }
}

bool bIsEmpty(CRGroupmark* pMark) { return pMark->aGetTrusses().GetSize() == 0; }
bool bIsTooSmall(CRGroupmark* pMark) { return !pMark->bIsLargeEnough(); }
} // namespace kvdocgroupmarks

void CKapDoc::vAddGroupmark(CRGroupmark* pMark)
{
    if (pMark != nullptr)
        m_aGroupmarks.Add(pMark);
}

void CKapDoc::vMergeGroupmarks()
{
    while (kvdocgroupmarks::bMergeOnePair(m_aGroupmarks))
    {
    }
    CRTrussAr aNone;
    for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
    {
        CRGroupmark* pMark = kvdocgroupmarks::pMarkAt(m_aGroupmarks, i);
        pMark->vRegroup(pMark->pGetCassette() == nullptr ? m_aTrusses : aNone);
    }
    kvdocgroupmarks::vDeleteIf(m_aGroupmarks, kvdocgroupmarks::bIsEmpty);
}

void CKapDoc::vUpdateGroupmarks()
{
    kvdocgroupmarks::vDeleteIf(m_aGroupmarks, kvdocgroupmarks::bIsTooSmall);
    for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
    {
        CRGroupmark* pMark = kvdocgroupmarks::pMarkAt(m_aGroupmarks, i);
        CRTrussAr aOwn;
        aOwn.Copy(pMark->aGetTrusses());
        pMark->m_aTrusses.RemoveAll();
        pMark->vBuild(aOwn);
        // Whatever did not rejoin is free for other marks.
        for (INT_PTR j = 0; j < aOwn.GetSize(); ++j)
            if (CRTruss* pTruss = aOwn.pGetTruss(j); pTruss != nullptr && pTruss->pGetGroupmark(pMark->pGetCassette()) == pMark)
                pTruss->vClearGroupmark(pMark->pGetCassette());
    }
    kvdocgroupmarks::vDeleteIf(m_aGroupmarks, kvdocgroupmarks::bIsEmpty);
}

void CKapDoc::vRebuildGroupmarks(bool bFlag)
{
    // The marks there are regroup and keep where the user put them; the
    // cassettes' marks are left alone unless the flag asks for them too.
    // With the plan's marks switched off the plan gets none, whatever the
    // flag: the cassette export and the print switch them off for the
    // duration so that only the cassettes' own marks are drawn.
    vUpdateGroupMarks(bFlag);
}

void CKapDoc::vDeleteGroupmarks()
{
    for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
        delete kvdocgroupmarks::pMarkAt(m_aGroupmarks, i);
    m_aGroupmarks.RemoveAll();
}

void CKapDoc::vResolveGroupmarkLinks()
{
    for (INT_PTR i = 0; i < m_aGroupmarks.GetSize(); ++i)
        kvdocgroupmarks::pMarkAt(m_aGroupmarks, i)->vResolveLinks(this);
}
