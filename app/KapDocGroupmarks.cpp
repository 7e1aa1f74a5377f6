// The document's group marks: merging neighbours, dropping those too small
// and bringing them up to date when the project's group-mark settings change.
#include "app/KapDoc.h"
#include "app/GroupmarksOff.h"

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

namespace kvdocgroupmarks
{
constexpr int nIntPlanGroupMarks = 70;
constexpr int nGroupmarkStage = 64;

// The mark's trusses record it for its cassette, or forget it there.
void vLinkTrusses(CRGroupmark* pMark, bool bLink)
{
    const CRTrussAr& aTrusses = pMark->aGetTrusses();
    for (INT_PTR j = 0; j < aTrusses.GetSize(); ++j)
        if (CRTruss* pTruss = aTrusses.pGetTruss(j))
        {
            if (bLink)
                pTruss->vSetGroupmark(pMark, pMark->pGetCassette());
            else
                pTruss->vClearGroupmark(pMark->pGetCassette());
        }
}
} // namespace kvdocgroupmarks

CGroupmarksOffScope::CGroupmarksOffScope(CKapDoc* pDoc) : m_pDoc(pDoc)
{
    if (m_pDoc == nullptr)
        return;
    using namespace kvdocgroupmarks;
    m_nKept = m_pDoc->nGetCommonInt(nIntPlanGroupMarks);
    // The trusses forget their marks, so each draws its own meanwhile.
    CRObAr& aMarks = *m_pDoc->pGetGroupmarkAr();
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        vLinkTrusses(pMarkAt(aMarks, i), false);
        m_aMarks.Add(pMarkAt(aMarks, i));
    }
    aMarks.RemoveAll();
    m_pDoc->vSetCommonInt(nIntPlanGroupMarks, 0);
    m_pDoc->vUpdateModel(nGroupmarkStage);
}

CGroupmarksOffScope::~CGroupmarksOffScope()
{
    if (m_pDoc == nullptr)
        return;
    using namespace kvdocgroupmarks;
    m_pDoc->vSetCommonInt(nIntPlanGroupMarks, m_nKept);
    // Whatever was made meanwhile goes; each kept mark takes its trusses back.
    m_pDoc->vDeleteGroupmarks();
    CRObAr& aMarks = *m_pDoc->pGetGroupmarkAr();
    for (INT_PTR i = 0; i < m_aMarks.GetSize(); ++i)
    {
        vLinkTrusses(pMarkAt(m_aMarks, i), true);
        aMarks.Add(pMarkAt(m_aMarks, i));
    }
    m_aMarks.RemoveAll();
    m_pDoc->vUpdateModel(nGroupmarkStage);
}
