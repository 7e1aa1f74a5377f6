#include "designlink/TrussCounts.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "truss/TrussAr.h"

namespace kvtrusscounts
{
enum : int
{
    nPerMarkQuantities = 254,
    nProductionSets = 255,
    nRoofCount = 155,
};
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
} // namespace kvtrusscounts

CRPlyDistribution::CRPlyDistribution(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* pTruss = kvtrusscounts::pTrussAt(aTrusses, i))
        {
            m_aTrusses.push_back(pTruss);
            m_aPlies.push_back(pTruss->m_nPlies > 0 ? pTruss->m_nPlies : 1);
        }
    m_aShares.assign(m_aTrusses.size(), 0);
}

void CRPlyDistribution::vDistribute(int nTotal)
{
    long long nPlies = 0;
    for (int n : m_aPlies)
        nPlies += n;
    m_aShares.assign(m_aTrusses.size(), 0);
    if (nPlies <= 0 || nTotal <= 0)
        return;
    int nGiven = 0;
    for (size_t i = 0; i < m_aTrusses.size(); ++i)
    {
        m_aShares[i] = (int)((long long)nTotal * m_aPlies[i] / nPlies);
        nGiven += m_aShares[i];
    }
    for (size_t i = 0; nGiven < nTotal && !m_aShares.empty(); i = (i + 1) % m_aShares.size(), ++nGiven)
        ++m_aShares[i];
}

int CRPlyDistribution::nGetShare(const CRTruss* pTruss) const
{
    for (size_t i = 0; i < m_aTrusses.size(); ++i)
        if (m_aTrusses[i] == pTruss)
            return m_aShares[i];
    return 0;
}

int nGetMarkCount(const CObArray& aTrusses, const CString& strMark, short nProductionSet)
{
    CObArray aOfMark;
    vGetTrussesByMark(aTrusses, strMark, aOfMark);
    int nSum = 0;
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
        if (CRTruss* pTruss = kvtrusscounts::pTrussAt(aOfMark, i);
            pTruss != nullptr && (nProductionSet <= 0 || pTruss->m_nProductionSet == nProductionSet))
            nSum += pTruss->nGetCount();
    return nSum;
}

int nGetSetQuantity(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvtrusscounts;
    CRTruss* pFirst = aTrusses.GetSize() > 0 ? pTrussAt(aTrusses, 0) : nullptr;
    if (pFirst == nullptr || pDoc == nullptr)
        return 0;
    const int nQuantity = pFirst->nGetQuantity(false, 0);
    if (nQuantity < 0)
        return -1;
    CObArray aCandidates;
    if (pDoc->nGetCommonInt(nPerMarkQuantities) != 0)
        vGetTrussesOfProductionSet(*pDoc->pGetAllTrussAr(), pFirst->m_nProductionSet, aCandidates);
    else
        aCandidates.Append(*pDoc->pGetAllTrussAr());
    CObArray aOfMark;
    vGetTrussesByMark(aCandidates, pFirst->m_strMark, aOfMark);
    CRPlyDistribution distribution(aOfMark);
    distribution.vDistribute(nQuantity);
    int nSum = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        nSum += distribution.nGetShare(pTrussAt(aTrusses, i));
    return nSum * pDoc->nGetCommonInt(nRoofCount);
}

int nGetListQuantity(CRTruss* pTruss, bool bPerMark, short nSet)
{
    if (pTruss == nullptr)
        return 0;
    const int nQuantity = pTruss->nGetQuantity(bPerMark, nSet);
    return nQuantity >= 0 ? nQuantity : pTruss->nCountSameMark(true, true, nSet);
}

void vStoreMarkQuantities(const CObArray& aTrusses)
{
    using namespace kvtrusscounts;
    const CKapDoc* pDoc = pGetActiveDoc();
    const bool bBySets = pDoc != nullptr && pDoc->nGetCommonInt(254) != 0;
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(255) : 0;
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aOfMark;
        vGetTrussesByMark(aTrusses, aMarks[m], aOfMark);
        if (bBySets)
        {
            for (int g = 1; g <= nSets; ++g)
            {
                const int c = nGetMarkCount(aTrusses, aMarks[m], short(g));
                for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
                    if (CRTruss* p = pTrussAt(aOfMark, i);
                        p != nullptr && p->bTypeNoActive() && p->m_nProductionSet == g)
                        p->m_nQuantity = c;
            }
            continue;
        }
        CRTruss* pFirst = aOfMark.GetSize() > 0 ? pTrussAt(aOfMark, 0) : nullptr;
        if (pFirst == nullptr || !pFirst->bTypeNoActive())
            continue;
        const int c = nGetMarkCount(aTrusses, aMarks[m], 0);
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
            if (CRTruss* p = pTrussAt(aOfMark, i))
                p->m_nQuantity = c;
    }
}

void vResetDesignStates(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            pTruss->vResetDesignState();
}

int nGetTotalCount(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvtrusscounts;
    if (pDoc == nullptr)
        return 0;
    CObArray aRest;
    aRest.Append(aTrusses);
    int nSum = 0;
    for (INT_PTR i = aRest.GetSize() - 1; i >= 0; --i)
        if (CRTruss* pTruss = pTrussAt(aRest, i); pTruss != nullptr && pTruss->bIsBasicTruss())
        {
            nSum += pTruss->nGetQuantity(true, 0);
            aRest.RemoveAt(i);
        }
    const int nSets = pDoc->nGetCommonInt(nPerMarkQuantities) != 0 ? pDoc->nGetCommonInt(nProductionSets) : 0;
    CGCArray<CObArray> aBySet;
    vSplitTrussesByProductionSet(nSets, aRest, aBySet);
    for (INT_PTR s = 0; s < aBySet.GetSize(); ++s)
    {
        // Each mark of the set is counted by its own quantity.
        CStringArray aMarks;
        vGetTrussMarks(*aBySet[s], aMarks);
        for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
        {
            CObArray aOfMark;
            vGetTrussesByMark(*aBySet[s], aMarks[m], aOfMark);
            const int n = nGetSetQuantity(pDoc, aOfMark);
            if (n > 0)
                nSum += n;
        }
    }
    return nSum;
}

bool bIsShownInActiveFrame(CKapDoc* pDoc, CRTruss* pTruss)
{
    // Display flag 26 of the frame: every layer but the background ones.
    constexpr int nShowAllLayersFlag = 26;
    if (pDoc == nullptr || pTruss == nullptr)
        return false;
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    const int nCurrentLayer = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
    const bool bAllLayers = pFrame != nullptr && pFrame->bShowFlag(nShowAllLayersFlag);
    CRLayers* pLayers = pDoc->pGetLayers();
    const int nLayer = pTruss->nGetLayer();
    return (bAllLayers && !pLayers->bIsBackgroundLayer(nLayer)) || pLayers->bIsLayerShown(nLayer, nCurrentLayer);
}
