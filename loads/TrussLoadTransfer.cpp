// What a truss knows of the load transfer it takes part in: which of its
// supports rest on which carrier, what it receives from other trusses, and
// the trees and loops of trusses resting on each other.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "core/GeomFunc.h"
#include "core/SegmentBox.h"
#include "designlink/TrussMarks.h"
#include "loads/LoadStageIndex.h"
#include "loads/RLoadTransTree.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "truss/TrussPair.h"
#include "views/DegMath.h"
#include "walls/WallOutlineMemo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvloadstageindex
{
thread_local const CRLoadStageIndex* t_pLive = nullptr;

// The plan box of points; not to be used (bOk() false) when it holds no
// point, or a point that is not a number.
struct SBox
{
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool bAny = false, bSpoilt = false;
    bool bOk() const { return bAny && !bSpoilt; }
    void vAdd(const CGPoint& p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            bSpoilt = true;
        else if (!bAny)
            x0 = x1 = p.x, y0 = y1 = p.y, bAny = true;
        else
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    SSegmentBox sweepBox(double dGrow) const
    {
        SSegmentBox box;
        box.dLeft = x0 - dGrow, box.dRight = x1 + dGrow, box.dBottom = y0 - dGrow, box.dTop = y1 + dGrow;
        return box;
    }
};

// Every point of a truss that stage 1 measures another truss from: its
// design line, its placement points and its centre points at its ends.
SBox boxOf(CRTruss& truss)
{
    SBox box;
    CGPoint c0, c1;
    truss.GetSidePnt(c0, -1, 0, 1);
    truss.GetSidePnt(c1, -1, 1, 1);
    for (const CGPoint& p : {truss.m_DesignLine[0], truss.m_DesignLine[1], truss.m_Pnt[0], truss.m_Pnt[1], c0, c1})
        box.vAdd(p);
    return box;
}
} // namespace kvloadstageindex

struct CRLoadStageIndex::SNear
{
    // How far apart two trusses may lie and still meet in any test of the
    // stage: a crossing within half a thickness and 50 of each, members
    // beside each other within both thicknesses, a support resting on a
    // member within 100 of both; kept well beyond them all.
    double dReach = 0.0;
    INT_PTR nSize = 0;
    // The trusses' boxes by their places in the array. Posts (a post
    // parallel to a truss carries it where its middle lies along it), and
    // trusses without a box of numbers, meet any truss at any distance:
    // their boxes are the whole plane.
    CSegmentBoxSweep boxes;
    // Every place of each truss in the array (a truss listed twice is asked twice).
    std::unordered_map<const CRTruss*, std::vector<int>> positions;
};

struct CRLoadStageIndex::SNames
{
    INT_PTR nSize = 0;
    std::unordered_map<std::string, std::unique_ptr<CObArray>> byName;
};

CRLoadStageIndex::CRLoadStageIndex(int nStage, CRTrussAr& aTrusses)
    : m_nStage(nStage), m_pTrusses(&aTrusses), m_pOuter(kvloadstageindex::t_pLive)
{
    for (INT_PTR k = 0; (nStage == 0 || nStage == 2) && k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(k);
        if (pTruss == nullptr)
            continue;
        const CRTrussAuxData* pAux = pTruss->pGetAuxData();
        if (nStage == 0 && pAux->m_aManual.GetSize() > 0)
            m_aWithManual.push_back(pTruss);
        if (nStage == 2)
            for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
                if (pAux->m_aCarriers[i].first != nullptr)
                    m_byCarrier[pAux->m_aCarriers[i].first].emplace_back(pTruss, int(UINT(pAux->m_aCarriers[i].second)));
    }
    if (nStage == 0 && !m_aWithManual.empty())
    {
        for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
            m_inArray.insert(aTrusses.GetAt(k));
        m_nInArraySize = aTrusses.GetSize();
    }
    if (nStage == 0 || nStage == 1)
        m_pWallOutlines = std::make_unique<CRWallOutlineMemo>();
    if (nStage == 1)
    {
        m_pToMeasure = &aTrusses;
        m_nStartSize = aTrusses.GetSize();
    }
    kvloadstageindex::t_pLive = this;
}

void CRLoadStageIndex::vIndexNearTrusses(CRTrussAr& aTrusses) const
{
    using namespace kvloadstageindex;
    auto pNear = std::make_unique<SNear>();
    pNear->nSize = aTrusses.GetSize();
    double dThickest = 0.0;
    std::vector<SSegmentBox> aBoxes;
    aBoxes.reserve(size_t(aTrusses.GetSize()));
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(k);
        // An empty place meets all, and is passed over where it is found.
        aBoxes.emplace_back();
        if (pTruss == nullptr)
            continue;
        pNear->positions[pTruss].push_back(int(k));
        dThickest = std::max({dThickest, pTruss->dGetThickness(), pTruss->m_dWidth});
        if (!std::isfinite(dThickest))
            return;
        const SBox box = boxOf(*pTruss);
        const bool bPost = pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant == 10;
        if (!bPost && box.bOk())
            aBoxes.back() = box.sweepBox(0.0);
    }
    pNear->dReach = 2.0 * dThickest + 500.0;
    pNear->boxes = CSegmentBoxSweep(aBoxes.data(), aBoxes.size());
    m_pNear = std::move(pNear);
}

bool CRLoadStageIndex::bTrussesNear(CRTruss& truss, const CGPoint* pPnts, size_t nPnts,
                                    std::vector<CRTruss*>& aNear) const
{
    using namespace kvloadstageindex;
    aNear.clear();
    // Measured once, at the first ask; a measuring that could not be made
    // is not tried again.
    if (m_pToMeasure != nullptr)
    {
        CRTrussAr* pTrusses = std::exchange(m_pToMeasure, nullptr);
        if (pTrusses->GetSize() == m_nStartSize)
            vIndexNearTrusses(*pTrusses);
    }
    const SNear* pNear = m_pNear.get();
    if (pNear == nullptr || m_pTrusses->GetSize() != pNear->nSize)
        return false;
    SBox box = boxOf(truss);
    for (size_t i = 0; i < nPnts; ++i)
        box.vAdd(pPnts[i]);
    if (!box.bOk())
        return false;
    std::vector<size_t> aFound;
    pNear->boxes.vMeeting(box.sweepBox(pNear->dReach), aFound);
    // Members the truss may meet wherever they lie: those at its ends and
    // the first of its pair.
    const size_t nMet = aFound.size();
    const CRTruss* aLinked[3] = {dynamic_cast<const CRTruss*>(truss.pGetEndObject(0)),
                                 dynamic_cast<const CRTruss*>(truss.pGetEndObject(1)),
                                 truss.pGetPair() != nullptr ? truss.pGetPair()->pGetFirst() : nullptr};
    for (const CRTruss* pLinked : aLinked)
        if (pLinked != nullptr)
            if (const auto it = pNear->positions.find(pLinked); it != pNear->positions.end())
                aFound.insert(aFound.end(), it->second.begin(), it->second.end());
    if (aFound.size() > nMet)
    {
        std::sort(aFound.begin(), aFound.end());
        aFound.erase(std::unique(aFound.begin(), aFound.end()), aFound.end());
    }
    for (size_t k : aFound)
        if (CRTruss* pOther = m_pTrusses->pGetTruss(INT_PTR(k)))
            aNear.push_back(pOther);
    return true;
}

const CObArray* CRLoadStageIndex::pSameDesignName(const CRTruss& truss) const
{
    if (m_nStage != 0 && m_nStage != 1)
        return nullptr;
    if (m_pNames == nullptr)
    {
        auto pNames = std::make_unique<SNames>();
        pNames->nSize = m_pTrusses->GetSize();
        for (INT_PTR k = 0; k < m_pTrusses->GetSize(); ++k)
            if (CRTruss* pTruss = m_pTrusses->pGetTruss(k))
            {
                const CString& strName = pTruss->m_strDesignName;
                auto& pList = pNames->byName[std::string(strName.GetString(), size_t(strName.GetLength()))];
                if (pList == nullptr)
                    pList = std::make_unique<CObArray>();
                pList->Add(pTruss);
            }
        m_pNames = std::move(pNames);
    }
    if (m_pTrusses->GetSize() != m_pNames->nSize)
        return nullptr;
    const CString& strName = truss.m_strDesignName;
    const auto it = m_pNames->byName.find(std::string(strName.GetString(), size_t(strName.GetLength())));
    static const CObArray aNone;
    return it != m_pNames->byName.end() ? it->second.get() : &aNone;
}

CRLoadStageIndex::~CRLoadStageIndex() { kvloadstageindex::t_pLive = m_pOuter; }

const CRLoadStageIndex* CRLoadStageIndex::pLive(int nStage, const CRTrussAr& aTrusses)
{
    for (const CRLoadStageIndex* p = kvloadstageindex::t_pLive; p != nullptr; p = p->m_pOuter)
        if (p->m_nStage == nStage && p->m_pTrusses == &aTrusses)
            return p;
    return nullptr;
}

bool CRLoadStageIndex::bHolds(const CObject* pObject) const
{
    // A changed array is scanned, as the index's other answers are made again.
    if (m_aWithManual.empty() || m_pTrusses->GetSize() != m_nInArraySize)
        return iFindInArray(*m_pTrusses, pObject) >= 0;
    return m_inArray.count(pObject) != 0;
}

const std::vector<std::pair<CRTruss*, int>>* CRLoadStageIndex::pCarried(const CRTruss* pCarrier) const
{
    const auto it = m_byCarrier.find(pCarrier);
    return it != m_byCarrier.end() ? &it->second : nullptr;
}

int CRTruss::nGetSupportsCarriedBy(const CRTruss* pCarrier, CUIntArray& aIndexes)
{
    const auto& aCarriers = pGetAuxData()->m_aCarriers;
    int nFound = 0;
    for (INT_PTR i = 0; i < aCarriers.GetSize(); ++i)
        if (aCarriers[i].first != nullptr && aCarriers[i].first == pCarrier)
        {
            aIndexes.Add(UINT(aCarriers[i].second));
            ++nFound;
        }
    return nFound;
}

void CRTruss::vBuildIncomingTransfers(CRTrussAr& aTrusses)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRNamedTransferAr& aIncoming = pGetAuxData()->m_aIncoming;
    const auto vAdd = [&](CRTruss* pSource, int nIndex) {
        CRTransferData transfer;
        transfer.m_nIndex = nIndex;
        pSource->GetBearingPnt(transfer.m_Pnt, pDoc, this, transfer.m_nIndex);
        transfer.m_pObject = pSource;
        aIncoming.Add(transfer);
    };
    if (const CRLoadStageIndex* pIndex = CRLoadStageIndex::pLive(2, aTrusses))
    {
        if (const auto* pCarried = pIndex->pCarried(this))
            for (const auto& [pSource, nIndex] : *pCarried)
                vAdd(pSource, nIndex);
        return;
    }
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pSource = aTrusses.pGetTruss(k);
        if (pSource == nullptr)
            continue;
        CUIntArray aIndexes;
        pSource->nGetSupportsCarriedBy(this, aIndexes);
        for (INT_PTR i = 0; i < aIndexes.GetSize(); ++i)
            vAdd(pSource, int(aIndexes[i]));
    }
}

namespace kvincoming
{
// The manual transfers of an array's trusses by the truss they go to, in
// the order of a scan of the array. Writing a house's design files asks
// each truss for the transfers onto it, twice per file; a scan of every
// truss per ask made the write grow with the square of the house. Inside a
// CRDesignWriteBurst the trusses and their transfers stay as they are, so
// the index serves while the array holds the same objects.
struct SManualIndex
{
    CRBurstArrayView view;
    std::unordered_map<const CRTruss*, std::vector<std::pair<CRTruss*, INT_PTR>>> byTarget;

    void vBuild(CRTrussAr& a)
    {
        byTarget.clear();
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
        {
            CRTruss* pOther = a.pGetTruss(k);
            if (pOther == nullptr)
                continue;
            const CRTransferDataAr& aManual = pOther->pGetAuxData()->m_aManual;
            for (INT_PTR i = 0; i < aManual.GetSize(); ++i)
                byTarget[aManual[i].m_pObject].emplace_back(pOther, i);
        }
    }
};
thread_local SManualIndex g_manual;

// Small arrays are scanned: the index would cost what the scan does; a
// burst over one truss asks twice and scans too.
constexpr INT_PTR nIndexFrom = 48;
constexpr int nIndexAtAsk = 3;
} // namespace kvincoming

CRTrussAr& CRTruss::vGetIncomingTransfers(CRTrussAr& aAll, CRTrussAr& aSources, CGPointArray& aPnts,
                                          CUIntArray& aIndexes)
{
    const CRTransferDataAr& aIncoming = pGetAuxData()->m_aIncoming;
    for (INT_PTR i = 0; i < aIncoming.GetSize(); ++i)
        if (aIncoming[i].m_pObject != nullptr)
        {
            aSources.Add(aIncoming[i].m_pObject);
            aPnts.Add(aIncoming[i].m_Pnt);
            aIndexes.Add(UINT(aIncoming[i].m_nIndex));
        }
    kvincoming::SManualIndex& index = kvincoming::g_manual;
    if (const int nAsk = aAll.GetSize() >= kvincoming::nIndexFrom ? index.view.nAsk(aAll) : 0;
        nAsk >= kvincoming::nIndexAtAsk)
    {
        if (nAsk == kvincoming::nIndexAtAsk)
            index.vBuild(aAll);
        if (const auto it = index.byTarget.find(this); it != index.byTarget.end())
            for (const auto& [pOther, i] : it->second)
            {
                const CRTransferData& manual = pOther->pGetAuxData()->m_aManual[i];
                aSources.Add(pOther);
                aPnts.Add(manual.m_Pnt);
                aIndexes.Add(UINT(manual.m_nIndex));
            }
        return aAll;
    }
    for (INT_PTR k = 0; k < aAll.GetSize(); ++k)
    {
        CRTruss* pOther = aAll.pGetTruss(k);
        if (pOther == nullptr)
            continue;
        const CRTransferDataAr& aManual = pOther->pGetAuxData()->m_aManual;
        for (INT_PTR i = 0; i < aManual.GetSize(); ++i)
            if (aManual[i].m_pObject == this)
            {
                aSources.Add(pOther);
                aPnts.Add(aManual[i].m_Pnt);
                aIndexes.Add(UINT(aManual[i].m_nIndex));
            }
    }
    return aAll;
}

void CRTruss::vRemoveTransfersFrom(const CRTruss* pSource)
{
    if (m_pAux != nullptr)
        m_pAux->vRemoveIncomingFrom(-1, pSource);
}

bool CRTruss::bIsCarriedBy(const CRTruss* pCarrier)
{
    if (pCarrier == nullptr)
        return false;
    const CRTrussAuxData* pAux = pGetAuxData();
    for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
        if (pAux->m_aCarriers[i].first == pCarrier)
            return true;
    return pAux->bHasManualTo(pCarrier);
}

void CRTruss::vBuildLoadTransTree(CRTrussAr& aTrusses, CRLoadTransTree* pRoot, CRLoadTransTree* pNode)
{
    if (pNode == nullptr)
        return;
    CRTrussAr aCarried;
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
        if (CRTruss* pTruss = aTrusses.pGetTruss(k); pTruss != nullptr && pTruss->bIsCarriedBy(this))
            aCarried.Add(pTruss);
    // A truss already in the chain closes a loop: it ends the branch as a
    // leaf, so the tree stays finite.
    CRTrussAr aLoopEnds;
    for (INT_PTR k = aCarried.GetSize() - 1; k >= 0; --k)
    {
        CRTruss* pTruss = aCarried.pGetTruss(k);
        if (pNode->bInChain(pTruss))
        {
            aLoopEnds.Add(pTruss);
            continue;
        }
        auto* pChild = new CRLoadTransTree(pTruss);
        pNode->vAddChild(pChild);
        pTruss->vBuildLoadTransTree(aTrusses, pRoot, pChild);
    }
    for (INT_PTR k = 0; k < aLoopEnds.GetSize(); ++k)
        pNode->vAddChild(new CRLoadTransTree(aLoopEnds.pGetTruss(k)));
}

namespace
{
void vVisitCarriers(CRTruss* pStart, CRTruss* pTruss, CRTrussAr& aPath, CObArray& aLoops)
{
    aPath.Add(pTruss);
    CRTrussAuxData* pAux = pTruss->pGetAuxData();
    CRTrussAr aCarriers;
    for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
        if (pAux->m_aCarriers[i].first != nullptr)
            aCarriers.Add(pAux->m_aCarriers[i].first);
    for (INT_PTR i = 0; i < pAux->m_aManual.GetSize(); ++i)
        if (pAux->m_aManual[i].m_pObject != nullptr)
            aCarriers.Add(pAux->m_aManual[i].m_pObject);
    for (INT_PTR i = 0; i < aCarriers.GetSize(); ++i)
    {
        CRTruss* pCarrier = aCarriers.pGetTruss(i);
        if (pCarrier == pStart)
            aLoops.Add(new CRTrussAr(aPath));
        else if (iFindInArray(aPath, pCarrier) < 0)
            vVisitCarriers(pStart, pCarrier, aPath, aLoops);
    }
    aPath.RemoveAt(aPath.GetSize() - 1);
}
} // namespace

void CRTruss::vGetCarrierLoops(CObArray& aLoops)
{
    CRTrussAr aPath;
    vVisitCarriers(this, this, aPath, aLoops);
}

void CRTruss::vAddTransferItem(CKapDoc* pDoc, int nIndex, CRTruss* pCarrier)
{
    if (pDoc == nullptr)
        return;
    CRTruss* pSource = this;
    CRTrussAuxData* pAux = pSource->pGetAuxData();
    CRTransferData entry;
    const bool bCarriedBefore =
        pCarrier != nullptr && (pCarrier->bGetTransferEntry(pSource, nIndex, entry) ||
                                (pSource->bGetTransferEntry(pSource, nIndex, entry) && entry.m_pObject == pCarrier));
    pAux->vRemoveManualIndex(nIndex);
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pOther = pTrusses->pGetTruss(i); pOther != nullptr && pOther != pSource)
        {
            CRTrussAuxData* pOtherAux = pOther->pGetAuxData();
            pOtherAux->vRemoveIncomingFrom(nIndex, pSource);
            for (INT_PTR k = pOtherAux->m_aManualIncoming.GetSize() - 1; k >= 0; --k)
                if (pOtherAux->m_aManualIncoming[k].m_pObject == pSource &&
                    pOtherAux->m_aManualIncoming[k].m_nIndex == nIndex)
                    pOtherAux->m_aManualIncoming.RemoveAt(k);
        }
    for (INT_PTR i = pAux->m_aCarriers.GetSize() - 1; i >= 0; --i)
        if (pAux->m_aCarriers[i].second == nIndex)
            pAux->m_aCarriers.RemoveAt(i);
    CRTransferData manual;
    manual.m_nIndex = nIndex;
    GetBearingPnt(manual.m_Pnt, pDoc, pCarrier, nIndex);
    manual.m_pObject = pCarrier;
    pAux->m_aManual.Add(manual);
    if (pCarrier == nullptr)
        return;
    CRTransferData incoming = manual;
    incoming.m_pObject = pSource;
    pCarrier->pGetAuxData()->m_aManualIncoming.Add(incoming);
    if (bCarriedBefore)
        return;
    CObArray aSameMark;
    vGetTrussesByMark(*pTrusses, pCarrier->m_strMark, aSameMark);
    for (INT_PTR i = 0; i < aSameMark.GetSize(); ++i)
        if (auto* pSame = dynamic_cast<CRTruss*>(aSameMark[i]))
            pSame->vInvalidateDesign(pDoc);
}
