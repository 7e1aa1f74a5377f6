#include "designlink/DesignOrder.h"

#include "app/KapDoc.h"
#include "designlink/TrussPredicates.h"
#include "loads/RLoadTransTree.h"
#include "runtime/Profile.h"
#include "trussedit/RDesignLinks.h"
#include "truss/Truss.h"

#include <algorithm>
#include <utility>

namespace kvdesignorder
{
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

bool bHolds(const CObArray& a, const CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i) == p)
            return true;
    return false;
}

void vAddUniqueExact(CStringArray& a, const CString& s)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == s)
            return;
    a.Add(s);
}

// The leaves of the whole forest, the first one of each key (exact).
void vGetFirstLeaves(const CRTrussmarkGetter& getter, CRLoadTransForest& aForest, CRLoadTransTreeAr& aLeaves)
{
    CRLoadTransTreeAr aAll;
    for (INT_PTR i = 0; i < aForest.GetSize(); ++i)
        aForest[i]->vCollectLeaves(aAll);
    CStringArray aKeys;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        const CString strKey = getter.strGetNodeKey(aAll[i]);
        bool bSeen = false;
        for (INT_PTR k = 0; k < aKeys.GetSize() && !bSeen; ++k)
            bSeen = aKeys[k] == strKey;
        if (bSeen)
            continue;
        aKeys.Add(strKey);
        aLeaves.Add(aAll[i]);
    }
}

bool bCarriesElsewhere(CRLoadTransForest& aForest, const CString& strDesignName)
{
    for (INT_PTR i = 0; i < aForest.GetSize(); ++i)
        if (aForest[i]->bHasInnerDesignName(strDesignName))
            return true;
    return false;
}

// The last position at or after nFrom whose truss carries the mark (exact);
// -1 when none does.
INT_PTR nLastOfMark(const CObArray& aOrder, const CString& strMark, INT_PTR nFrom = 0)
{
    INT_PTR nLast = -1;
    for (INT_PTR i = nFrom; i < aOrder.GetSize(); ++i)
        if (pTrussAt(aOrder, i)->m_strMark == strMark)
            nLast = i;
    return nLast;
}

using Chain = std::vector<CRTruss*>;
} // namespace kvdesignorder

CString CRLittraGetter::strGetNodeKey(const CRLoadTransTree* pNode) const { return pNode->strGetMark(); }

CString CRLittraGetter::strGetTrussKey(const CRTruss* pTruss) const { return pTruss->m_strMark; }

CString CRVariantGetter::strGetNodeKey(const CRLoadTransTree* pNode) const
{
    return pNode->pGetTruss() != nullptr ? pNode->pGetTruss()->m_strDesignName : CString();
}

CString CRVariantGetter::strGetTrussKey(const CRTruss* pTruss) const { return pTruss->m_strDesignName; }

void vBuildLoadTransForest(CKapDoc* pDoc, const CObArray& aTrusses, CRLoadTransForest& aForest)
{
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvdesignorder::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        auto* pRoot = new CRLoadTransTree(pTruss);
        pTruss->vBuildLoadTransTree(*pDoc->pGetTrussAr(), pRoot, pRoot);
        aForest.Add(pRoot);
    }
}

bool bLoadTransferConfirmed(CKapDoc* pDoc, const CRTruss* pTruss)
{
    // A design file that cannot be read has confirmed nothing.
    const CString strFile = pTruss->GetDesignFileName(pDoc);
    return !strFile.IsEmpty() && iGetProfileInt("Load_Trans", "OK", 0, strFile) == 1;
}

bool CRLoadTransAnalyser::bRemoveLeaves(const CString& strKey, CRLoadTransForest& aForest) const
{
    bool bRemoved = false;
    for (INT_PTR i = aForest.GetSize() - 1; i >= 0; --i)
    {
        CRLoadTransTree* pTree = aForest[i];
        CRLoadTransTreeAr aLeaves;
        pTree->vCollectLeaves(aLeaves);
        for (INT_PTR k = 0; k < aLeaves.GetSize(); ++k)
        {
            CRLoadTransTree* pLeaf = aLeaves[k];
            if (m_Getter.strGetNodeKey(pLeaf).CompareNoCase(strKey) != 0)
                continue;
            bRemoved = true;
            if (pLeaf->bIsRoot())
            {
                aForest.RemoveAt(i);
                delete pLeaf;
                break;
            }
            pLeaf->vDetach();
            delete pLeaf;
        }
    }
    return bRemoved;
}

bool CRLoadTransAnalyser::bTakeReady(CRLoadTransForest& aForest, bool bTakeLoop, CObArray& aOut) const
{
    CRLoadTransTreeAr aLeaves;
    kvdesignorder::vGetFirstLeaves(m_Getter, aForest, aLeaves);
    if (aLeaves.GetSize() == 0)
        return false;
    CObArray aReady;
    for (INT_PTR i = 0; i < aLeaves.GetSize(); ++i)
    {
        CRTruss* pTruss = aLeaves[i]->pGetTruss();
        if (pTruss != nullptr && !kvdesignorder::bCarriesElsewhere(aForest, pTruss->m_strDesignName))
            aReady.Add(pTruss);
    }
    aOut.Append(aReady);
    bool bRemoved = false;
    for (INT_PTR i = 0; i < aReady.GetSize(); ++i)
        bRemoved |= bRemoveLeaves(m_Getter.strGetTrussKey(kvdesignorder::pTrussAt(aReady, i)), aForest);
    if (aReady.GetSize() > 0)
        return bRemoved;

    // Every leaf still carries something elsewhere: a loop, broken at its
    // first leaf.
    const CString strMark = aLeaves[0]->strGetMark();
    CObArray aLoop;
    for (INT_PTR i = 0; i < aLeaves.GetSize(); ++i)
        if (aLeaves[i]->strGetMark() == strMark)
        {
            aLoop.Add(aLeaves[i]->pGetTruss());
            break;
        }
    bRemoved = bRemoveLeaves(strMark, aForest);
    if (bRemoved && bTakeLoop)
        aOut.Append(aLoop);
    return bRemoved;
}

void CRLoadTransAnalyser::vKeepLastPerKey(CObArray& aTrusses) const
{
    for (INT_PTR i = aTrusses.GetSize() - 1; i > 0; --i)
    {
        if (i >= aTrusses.GetSize())
            continue;
        const CString strKey = m_Getter.strGetTrussKey(kvdesignorder::pTrussAt(aTrusses, i));
        for (INT_PTR j = i - 1; j >= 0; --j)
            if (m_Getter.strGetTrussKey(kvdesignorder::pTrussAt(aTrusses, j)).CompareNoCase(strKey) == 0)
            {
                aTrusses.RemoveAt(j);
                --i;
            }
    }
}

void CRLoadTransAnalyser::vAnalyseLoops(CKapDoc* pDoc, CRLoadTransForest& aForest, CStringArray& aNames) const
{
    using kvdesignorder::Chain;
    // Loops: every node below a root that repeats the root's mark closes one.
    std::vector<Chain> aChains;
    for (INT_PTR i = 0; i < aForest.GetSize(); ++i)
    {
        CRLoadTransTreeAr aNodes;
        aForest[i]->vCollectNodesWithMark(aForest[i]->strGetMark(), aNodes);
        for (INT_PTR k = 0; k < aNodes.GetSize(); ++k)
        {
            Chain chain;
            for (CRLoadTransTree* p = aNodes[k]; p != nullptr; p = p->pGetParent())
                chain.push_back(p->pGetTruss());
            aChains.push_back(std::move(chain));
        }
    }
    if (aChains.empty())
        return;

    CRLoadTransForest aLocal;
    for (const Chain& chain : aChains)
        for (INT_PTR i = 0; i < aForest.GetSize(); ++i)
            if (aForest[i]->pGetTruss() == chain.front())
            {
                aLocal.Add(aForest[i]->pClone());
                break;
            }

    // Trusses whose loads the design program has confirmed need no analysis.
    for (bool bRemoved = true; bRemoved;)
    {
        bRemoved = false;
        CRLoadTransTreeAr aLeaves;
        kvdesignorder::vGetFirstLeaves(m_Getter, aLocal, aLeaves);
        CStringArray aConfirmed;
        for (INT_PTR i = 0; i < aLeaves.GetSize(); ++i)
            if (CRTruss* p = aLeaves[i]->pGetTruss(); p != nullptr && bLoadTransferConfirmed(pDoc, p))
                aConfirmed.Add(p->m_strMark);
        for (INT_PTR i = 0; i < aConfirmed.GetSize(); ++i)
            bRemoved |= bRemoveLeaves(aConfirmed[i], aLocal);
    }

    CObArray aAnalysed;
    while (bTakeReady(aLocal, true, aAnalysed))
        ;
    for (INT_PTR i = aAnalysed.GetSize() - 1; i > 0; --i)
        for (INT_PTR j = 0; j < i; ++j)
            if (kvdesignorder::pTrussAt(aAnalysed, j)->m_strDesignName.CompareNoCase(
                    kvdesignorder::pTrussAt(aAnalysed, i)->m_strDesignName) == 0)
            {
                aAnalysed.RemoveAt(i);
                break;
            }

    // Chains that run into the same loop from one start become one.
    for (size_t i = 0; i < aChains.size(); ++i)
    {
        for (size_t j = aChains.size() - 1; j > i; --j)
        {
            Chain& earlier = aChains[i];
            const Chain& later = aChains[j];
            if (later.empty() || earlier.empty() || later.front()->m_strMark.CompareNoCase(earlier.front()->m_strMark) != 0)
                continue;
            Chain rest(later.begin() + 1, later.end());
            size_t nMatched = 0;
            while (nMatched < rest.size() && nMatched < earlier.size()
                   && rest[rest.size() - 1 - nMatched] == earlier[earlier.size() - 1 - nMatched])
                ++nMatched;
            rest.resize(rest.size() - nMatched);
            if (rest.empty() || nMatched >= earlier.size())
                continue;
            const size_t nInsertAt = earlier.size() - nMatched;
            earlier.insert(earlier.begin() + long(nInsertAt), rest.begin(), rest.end());
            aChains.erase(aChains.begin() + long(j));
        }
    }

    auto nMarkPos = [&](const CString& strMark) -> INT_PTR {
        for (INT_PTR k = 0; k < aAnalysed.GetSize(); ++k)
            if (kvdesignorder::pTrussAt(aAnalysed, k)->m_strMark.CompareNoCase(strMark) == 0)
                return k;
        return -1;
    };
    auto nMarkCount = [&](const CString& strMark) {
        int n = 0;
        for (INT_PTR k = 0; k < aAnalysed.GetSize(); ++k)
            if (kvdesignorder::pTrussAt(aAnalysed, k)->m_strMark.CompareNoCase(strMark) == 0)
                ++n;
        return n;
    };
    for (const Chain& chain : aChains)
    {
        if (chain.size() < 2 || chain.front() != chain.back())
            continue;
        bool bOpen = false;
        for (CRTruss* p : chain)
            bOpen = bOpen || !bLoadTransferConfirmed(pDoc, p);
        if (!bOpen)
            continue;
        // The loop goes round once without its repeated start, beginning
        // where the analysis already stands.
        Chain loop(chain.begin() + 1, chain.end());
        size_t nStart = 0;
        INT_PTR nBest = -1;
        for (size_t k = 0; k < loop.size(); ++k)
            if (const INT_PTR nPos = nMarkPos(loop[k]->m_strMark); nPos >= 0 && (nBest < 0 || nPos < nBest))
            {
                nBest = nPos;
                nStart = k;
            }
        std::rotate(loop.begin(), loop.begin() + long(nStart), loop.end());
        for (bool bAppended = true; bAppended;)
        {
            bAppended = false;
            for (CRTruss* p : loop)
            {
                const bool bTake = aAnalysed.GetSize() == 0
                                   || (nMarkCount(p->m_strMark) <= 1
                                       && kvdesignorder::pTrussAt(aAnalysed, aAnalysed.GetSize() - 1)->m_strMark.CompareNoCase(p->m_strMark) != 0);
                if (bTake)
                {
                    aAnalysed.Add(p);
                    bAppended = true;
                }
            }
        }
    }
    for (INT_PTR i = 0; i < aAnalysed.GetSize(); ++i)
        aNames.Add(kvdesignorder::pTrussAt(aAnalysed, i)->m_strDesignName);
}

void vGetDesignOrder(CKapDoc* pDoc, const CObArray& aTrusses, CStringArray& aOrder, CStringArray& aAnalysis)
{
    if (aTrusses.GetSize() == 0 || pDoc == nullptr)
        return;
    CObArray aInput;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = kvdesignorder::pTrussAt(aTrusses, i))
            aInput.Add(p);
    if (pDoc->nGetCommonInt(100) != 0 && pDoc->pGetDesignLinks() != nullptr)
    {
        const INT_PTR nGiven = aInput.GetSize();
        for (INT_PTR i = 0; i < nGiven; ++i)
        {
            CObArray aLinked;
            pDoc->pGetDesignLinks()->vGetLinkedTrusses(pDoc, kvdesignorder::pTrussAt(aInput, i), aLinked, 0);
            for (INT_PTR k = 0; k < aLinked.GetSize(); ++k)
                if (!kvdesignorder::bHolds(aInput, aLinked[k]))
                    aInput.Add(aLinked[k]);
        }
    }

    const CRVariantGetter variantGetter;
    const CRLittraGetter markGetter;
    const CRLoadTransAnalyser byName(variantGetter);
    const CRLoadTransAnalyser byMark(markGetter);

    CRLoadTransForest aForest;
    vBuildLoadTransForest(pDoc, aInput, aForest);
    CStringArray aLocalAnalysis;
    byName.vAnalyseLoops(pDoc, aForest, aLocalAnalysis);
    CObArray aList;
    while (byName.bTakeReady(aForest, false, aList))
        ;

    // Trusses outside the set reached the list only as loads of the set.
    CObArray aOutside;
    for (INT_PTR i = aList.GetSize() - 1; i >= 0; --i)
    {
        bool bOfInput = false;
        for (INT_PTR k = 0; k < aInput.GetSize() && !bOfInput; ++k)
            bOfInput = kvdesignorder::pTrussAt(aInput, k)->m_strMark.CompareNoCase(kvdesignorder::pTrussAt(aList, i)->m_strMark) == 0;
        if (!bOfInput)
        {
            aOutside.InsertAt(0, aList[i]);
            aList.RemoveAt(i);
        }
    }
    byName.vKeepLastPerKey(aOutside);

    // A mark designed twice must be analysed first when one of its carriers
    // comes in between.
    vBuildLoadTransForest(pDoc, aInput, aForest);
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        CRTruss* pTruss = kvdesignorder::pTrussAt(aList, i);
        const INT_PTR n = kvdesignorder::nLastOfMark(aList, pTruss->m_strMark, i + 1);
        if (n < 0)
            continue;
        CObArray aCarriers;
        for (INT_PTR t = 0; t < aForest.GetSize(); ++t)
            aForest[t]->vCollectCarriersOf(pTruss->m_strMark, aCarriers);
        for (INT_PTR c = 0; c < aCarriers.GetSize(); ++c)
        {
            const INT_PTR nPos = kvdesignorder::nLastOfMark(aList, kvdesignorder::pTrussAt(aCarriers, c)->m_strMark);
            if (nPos > i && nPos < n)
            {
                kvdesignorder::vAddUniqueExact(aLocalAnalysis, pTruss->m_strDesignName);
                break;
            }
        }
    }
    byMark.vKeepLastPerKey(aList);

    for (INT_PTR i = 0; i < aOutside.GetSize(); ++i)
    {
        CRTruss* p = kvdesignorder::pTrussAt(aOutside, i);
        if (!bLoadTransferConfirmed(pDoc, p))
            kvdesignorder::vAddUniqueExact(aLocalAnalysis, p->m_strDesignName);
    }
    for (INT_PTR i = aList.GetSize() - 1; i > 0; --i)
        if (kvdesignorder::pTrussAt(aList, i)->m_strMark == kvdesignorder::pTrussAt(aList, i - 1)->m_strMark)
            aList.RemoveAt(i);

    aOrder.RemoveAll();
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        aOrder.Add(kvdesignorder::pTrussAt(aList, i)->m_strDesignName);
    aAnalysis.Append(aLocalAnalysis);
}

void vGetAnalysisNames(CKapDoc* pDoc, const CObArray& aTrusses, CStringArray& aNames)
{
    if (aTrusses.GetSize() == 0)
        return;
    CStringArray aOrder;
    vGetDesignOrder(pDoc, aTrusses, aOrder, aNames);
}

int vGetDesignBatches(CKapDoc* pDoc, const CObArray& aTrusses, CArray<int, int>& aBatch,
                      CArray<int, int>& aIndependent)
{
    if (pDoc == nullptr)
        return 0;
    CRLoadTransForest aForest;
    vBuildLoadTransForest(pDoc, aTrusses, aForest);
    // Trees that share a design file are designed together.
    for (INT_PTR k = aForest.GetSize() - 1; k >= 1; --k)
        for (INT_PTR j = k - 1; j >= 0; --j)
        {
            if (!aForest[j]->bSharesDesignName(aForest[k]))
                continue;
            CRLoadTransTreeAr aLeaves;
            aForest[j]->vCollectLeaves(aLeaves);
            aLeaves[0]->vAddChild(aForest[k]->pClone());
            delete aForest[k];
            aForest.RemoveAt(k);
            break;
        }

    CStringArray aKeys;
    aBatch.RemoveAll();
    aIndependent.RemoveAll();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* pTruss = kvdesignorder::pTrussAt(aTrusses, i);
        CString strKey;
        for (INT_PTR t = 0; t < aForest.GetSize(); ++t)
            if (aForest[t]->bContainsTruss(pTruss))
            {
                strKey = aForest[t]->strGetMark();
                break;
            }
        int nIndex = -1;
        for (INT_PTR k = 0; k < aKeys.GetSize() && nIndex < 0; ++k)
            if (aKeys[k] == strKey)
                nIndex = int(k);
        if (nIndex < 0)
            nIndex = int(aKeys.Add(strKey));
        aBatch.Add(nIndex);
    }

    CRLoadTransForest aFresh;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvdesignorder::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
        {
            aIndependent.Add(1);
            continue;
        }
        CRLoadTransTree tree(pTruss);
        pTruss->vBuildLoadTransTree(*pDoc->pGetTrussAr(), &tree, &tree);
        aIndependent.Add(tree.bIsLeaf() ? 1 : 0);
    }
    return int(aKeys.GetSize());
}

namespace kvdesignorder
{
bool bIsMetalWebJoist(const CRTruss* p) { return p != nullptr && p->m_Type.m_nFamily == 8; }

bool bSearchJoist(CRLoadTransForest& aForest, CRTruss* pTruss, CObArray& aVisited)
{
    if (pTruss == nullptr || bHolds(aVisited, pTruss))
        return false;
    aVisited.Add(pTruss);
    for (INT_PTR t = 0; t < aForest.GetSize(); ++t)
    {
        if (aForest[t]->pGetTruss() != pTruss)
            continue;
        const CRLoadTransTreeAr& aChildren = aForest[t]->GetChildren();
        for (INT_PTR c = 0; c < aChildren.GetSize(); ++c)
            if (bIsMetalWebJoist(aChildren[c]->pGetTruss()))
                return true;
        for (INT_PTR c = 0; c < aChildren.GetSize(); ++c)
            if (bSearchJoist(aForest, aChildren[c]->pGetTruss(), aVisited))
                return true;
        break;
    }
    for (INT_PTR t = 0; t < aForest.GetSize(); ++t)
        if (aForest[t]->bContainsTruss(pTruss) && bSearchJoist(aForest, aForest[t]->pGetTruss(), aVisited))
            return true;
    return false;
}
} // namespace kvdesignorder

bool bCarriesMetalWebJoist(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || !bIsLooseTimberTrimmer(pTruss))
        return false;
    CObArray aAll;
    aAll.Append(*pDoc->pGetTrussAr());
    CRLoadTransForest aForest;
    vBuildLoadTransForest(pDoc, aAll, aForest);
    CObArray aVisited;
    return kvdesignorder::bSearchJoist(aForest, pTruss, aVisited);
}

int nFindShort(const CArray<short, short>& aValues, short nValue)
{
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        if (aValues[i] == nValue)
            return int(i);
    return -1;
}

void vSortByValueDesc(CRDesignValueAr& aValues)
{
    for (size_t i = 0; i < aValues.size(); ++i)
        for (size_t j = i + 1; j < aValues.size(); ++j)
            if (aValues[j].dValue > aValues[i].dValue)
                std::swap(aValues[i], aValues[j]);
}
