/*
 * Splits a piece count over a list of trusses, then answers how much of it falls on one truss or
 * on one design name. The constructor fills three arrays that share one index: truss, plies and
 * count. Counts stay zero until vDistribute runs, so it must come before either getter, and each
 * call starts the split afresh.
 */
#include "trussedit/RMarkQuantities.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"

#include <algorithm>

namespace kvmarkquantities
{
constexpr int nShowAllLayers = 26;
}

CString GetTrussSubText(const CRTruss& truss) { return truss.m_strGroup; }

CRMarkQuantities::CRMarkQuantities(const CRTrussAr& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        // Null entries are dropped here, so the other methods use the stored trusses without a
        // test.
        if (pTruss == nullptr)
            continue;
        m_aTrusses.Add(pTruss);
        m_aPlies.Add(pTruss->m_nPlies);
        m_aCounts.Add(0);
    }
}

void CRMarkQuantities::vDistribute(int nTotal)
{
    int nMaxPly = 0;
    for (INT_PTR i = 0; i < m_aCounts.GetSize(); ++i)
    {
        m_aCounts[i] = 0;
        nMaxPly = std::max(nMaxPly, m_aPlies[i]);
    }
    // A fixed count on the first of several trusses switches the whole list to fixed counts;
    // nTotal is then ignored.
    if (m_aTrusses.GetSize() >= 2 && m_aTrusses.pGetTruss(0)->bHasFixedCount())
    {
        for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
            m_aCounts[i] = m_aTrusses.pGetTruss(i)->nGetFixedCount();
        return;
    }
    int nRest = nTotal;
    // Plies 3, 2, 1 and a total of 10: p = 3 gives 3 + 2 + 1 and leaves 4, p = 2 gives 2 + 1, p =
    // 1 gives the last piece; the counts are 3, 4, 3.
    for (int p = nMaxPly; p >= 1; --p)
        while (nRest > 0 && bCanAllocate(nRest, p))
            nRest = nAllocate(nRest, p);
    if (nRest > 0)
        vAllocateRest(nRest);
}

bool CRMarkQuantities::bCanAllocate(int nRest, int nPlies) const
{
    int nSum = 0;
    for (INT_PTR i = 0; i < m_aPlies.GetSize(); ++i)
        if (m_aPlies[i] <= nPlies)
            nSum += m_aPlies[i];
    // A zero sum must answer false: nAllocate would hand out nothing and the loop in vDistribute
    // would never end.
    return nSum != 0 && nSum <= nRest;
}

int CRMarkQuantities::nAllocate(int nRest, int nPlies)
{
    for (INT_PTR i = 0; i < m_aPlies.GetSize() && nRest > 0; ++i)
        if (m_aPlies[i] <= nPlies)
        {
            m_aCounts[i] += m_aPlies[i];
            nRest -= m_aPlies[i];
        }
    return nRest;
}

void CRMarkQuantities::vAllocateRest(int nRest)
{
    // One-ply trusses take the rest in list order: plies 1, 1, 1 and a total of 5 end as 2, 2, 1.
    // bGave stops the loop when there is no such truss.
    bool bGave = true;
    while (nRest > 0 && bGave)
    {
        bGave = false;
        for (INT_PTR i = 0; i < m_aPlies.GetSize() && nRest > 0; ++i)
            if (m_aPlies[i] <= 1 && m_aPlies[i] > 0)
            {
                m_aCounts[i] += m_aPlies[i];
                nRest -= m_aPlies[i];
                bGave = true;
            }
    }
    // Every truss takes at least one piece per pass, so the rest always runs
    // out, also for trusses stored without plies.
    while (nRest > 0 && m_aPlies.GetSize() > 0)
        for (INT_PTR i = 0; i < m_aPlies.GetSize() && nRest > 0; ++i)
        {
            const int nGive = std::max(1, std::min(m_aPlies[i], nRest));
            m_aCounts[i] += nGive;
            nRest -= nGive;
        }
}

int CRMarkQuantities::nGetCountFor(const CRTruss* pTruss, bool bSameSubText, bool bShownLayersOnly) const
{
    if (pTruss == nullptr || m_aCounts.GetSize() < m_aTrusses.GetSize())
        return 0;
    CKapChildFrame* pFrame = bShownLayersOnly ? pGetActiveKapFrame() : nullptr;
    // Without an active frame, or with its show-all flag on, no truss is left out for its layer.
    const bool bFilterLayers = pFrame != nullptr && !pFrame->bShowFlag(kvmarkquantities::nShowAllLayers);
    CKapDoc* pDoc = pGetActiveDoc();
    const CRLayers* pLayers = pDoc != nullptr ? pDoc->pGetLayers() : nullptr;
    const CString strName = pTruss->m_strDesignName;
    int nSum = 0;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        const CRTruss* pOther = m_aTrusses.pGetTruss(i);
        if (pOther->m_strDesignName.CompareNoCase(strName) != 0)
            continue;
        if (bSameSubText && GetTrussSubText(*pOther).CompareNoCase(GetTrussSubText(*pTruss)) != 0)
            continue;
        if (bFilterLayers && pLayers != nullptr && !pLayers->bIsLayerShown(const_cast<CRTruss*>(pOther)->nGetLayer(), pFrame->m_nCurLayer))
            continue;
        nSum += m_aCounts[i];
    }
    return nSum;
}

// Looks for the very same object, not an equal name; a truss outside the list gets 0.
int CRMarkQuantities::nGetAllocated(const CRTruss* pTruss) const
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (m_aTrusses.pGetTruss(i) == pTruss)
            return m_aCounts[i];
    return 0;
}
