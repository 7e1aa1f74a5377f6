// Taking a truss out of the model, so that nothing is left pointing at it
// once it is deleted.
#include "truss/Truss.h"
#include "truss/TrussRemovalBurst.h"

#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "drawing/RGroupmark.h"
#include "floor/RCassette.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "roof/RRoofSurfaceLine.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kvtrussremove
{
constexpr short nFirstLineCode = 100;

// While the user holds the layout still (or no window runs at all), the
// quantities wait for the next full update like everything else.
bool bLayoutFollows()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr && pFrame->m_bLayoutAutoUpdate != 0;
}

// Every truss the truss's load-transfer data and double-truss record name,
// as vRemoveLoadLinksTo and the double record's clearing look for them.
template <class F>
void vForEachNamed(CRTruss* pTruss, F fNamed)
{
    if (pTruss->m_DoubleLink.m_pOther != nullptr)
        fNamed(pTruss->m_DoubleLink.m_pOther);
    const CRTrussAuxData* pAux = pTruss->m_pAux;
    if (pAux == nullptr)
        return;
    for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
        if (pAux->m_aCarriers[i].first != nullptr)
            fNamed(pAux->m_aCarriers[i].first);
    for (const CRTransferDataAr* pList : {&pAux->m_aIncoming, &pAux->m_aManual, &pAux->m_aManualIncoming})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if (CRTruss* pNamed = pList->GetAt(i).m_pObject)
                fNamed(pNamed);
    for (CRTruss* pNamed : pAux->m_pCutPartner)
        if (pNamed != nullptr)
            fNamed(pNamed);
}

// What the truss that stays keeps of the one removed goes.
void vLetGo(CRTruss* pStays, const CRTruss* pRemoved)
{
    vRemoveLoadLinksTo(pStays, pRemoved);
    if (pStays->m_DoubleLink.m_pOther == pRemoved)
        pStays->m_DoubleLink.vClear();
}

thread_local CRTrussRemovalBurst* g_pBurst = nullptr;
} // namespace kvtrussremove

struct CRTrussRemovalBurst::SState
{
    CKapDoc* pDoc = nullptr;
    bool bFound = false;
    // Per named truss, the trusses that name it, in the document's order.
    std::unordered_map<const CRTruss*, std::vector<CRTruss*>> mapNamedBy;
    std::unordered_set<const CRTruss*> removed;
    // The marks whose quantities wait for the end, folded as marks compare,
    // in the order of their first removal.
    std::vector<CString> aMarks;
    std::unordered_set<std::string> marks;

    void vFind()
    {
        mapNamedBy.clear();
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pAll->GetAt(i)))
                kvtrussremove::vForEachNamed(pTruss, [&](const CRTruss* pNamed) {
                    std::vector<CRTruss*>& aBy = mapNamedBy[pNamed];
                    if (aBy.empty() || aBy.back() != pTruss)
                        aBy.push_back(pTruss);
                });
        bFound = true;
    }
    void vLetGoOfEveryRemoved(CRTrussAr& aAll);
    void vStoreQuantities(CRTrussAr& aAll);
};

CRTrussRemovalBurst::CRTrussRemovalBurst(CKapDoc* pDoc)
{
    if (kvtrussremove::g_pBurst != nullptr || pDoc == nullptr)
        return;
    m_pState = std::make_unique<SState>();
    m_pState->pDoc = pDoc;
    kvtrussremove::g_pBurst = this;
}

CRTrussRemovalBurst::~CRTrussRemovalBurst()
{
    if (m_pState == nullptr)
        return;
    kvtrussremove::g_pBurst = nullptr;
    if (m_pState->removed.empty())
        return;
    CRTrussAr* pAll = m_pState->pDoc->pGetAllTrussAr();
    m_pState->vLetGoOfEveryRemoved(*pAll);
    m_pState->vStoreQuantities(*pAll);
}

void CRTrussRemovalBurst::SState::vLetGoOfEveryRemoved(CRTrussAr& aAll)
{
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(i)))
        {
            std::vector<const CRTruss*> aGone;
            kvtrussremove::vForEachNamed(pTruss, [&](const CRTruss* pNamed) {
                if (removed.count(pNamed) != 0)
                    aGone.push_back(pNamed);
            });
            for (const CRTruss* pGone : aGone)
                kvtrussremove::vLetGo(pTruss, pGone);
        }
}

CRTrussRemovalBurst* CRTrussRemovalBurst::pFor(const CKapDoc* pDoc)
{
    CRTrussRemovalBurst* pBurst = kvtrussremove::g_pBurst;
    return pBurst != nullptr && pDoc != nullptr && pBurst->m_pState->pDoc == pDoc ? pBurst : nullptr;
}

void CRTrussRemovalBurst::vForgetNamesOf(CRTruss* pRemoved)
{
    SState& state = *m_pState;
    if (!state.bFound)
        state.vFind();
    state.removed.insert(pRemoved);
    const auto it = state.mapNamedBy.find(pRemoved);
    if (it == state.mapNamedBy.end())
        return;
    for (CRTruss* pBy : it->second)
        if (pBy != pRemoved && state.removed.count(pBy) == 0)
            kvtrussremove::vLetGo(pBy, pRemoved);
    state.mapNamedBy.erase(it);
}

void CRTrussRemovalBurst::SState::vStoreQuantities(CRTrussAr& aAll)
{
    if (aMarks.empty())
        return;
    // The trusses of each waiting mark, in the document's order, as each
    // removal's own store would have found them; one walk for all marks.
    std::unordered_map<std::string, CObArray> mapOfMark;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(i)))
        {
            CString strFolded = pTruss->m_strMark;
            if (const auto it = marks.find((LPCTSTR)strFolded.MakeLower()); it != marks.end())
                mapOfMark[*it].Add(pTruss);
        }
    for (CString& strMark : aMarks)
        if (const auto it = mapOfMark.find((LPCTSTR)strMark.MakeLower()); it != mapOfMark.end())
            vStoreMarkQuantities(it->second);
}

void CRTrussRemovalBurst::vStoreQuantitiesOfMarkAtEnd(const CString& strMark)
{
    CString strFolded = strMark;
    if (m_pState->marks.insert((LPCTSTR)strFolded.MakeLower()).second)
        m_pState->aMarks.push_back(strMark);
}

void CRTrussRemovalBurst::vTrussAdded(const CRTruss* pAdded)
{
    // A new truss may have the place in memory of one removed before it.
    m_pState->removed.erase(pAdded);
    m_pState->bFound = false;
}

void CRTrussRemovalBurst::vTrussLeft(const CRTruss*)
{
    m_pState->bFound = false;
}

void CRTruss::vRemove(CKapDoc* pDoc)
{
    using namespace kvtrussremove;
    if (pDoc != nullptr)
    {
        pDoc->vRemoveFromDrawingList(this);
        // The truss lists show every truss added since they were filled;
        // none may keep one that goes.
        pDoc->vRemoveFromFrames(this);
        for (CObArray* pArray : {static_cast<CObArray*>(pDoc->pGetTrussAr()), static_cast<CObArray*>(pDoc->pGetBasicTrussAr())})
            for (INT_PTR i = pArray->GetSize() - 1; i >= 0; --i)
                if (pArray->GetAt(i) == this)
                    pArray->RemoveAt(i);
    }
    for (short i = 0; i < 2; ++i)
    {
        if (m_pEndObject[i] == nullptr)
            continue;
        if (m_nEndCode[i] >= nFirstLineCode)
        {
            if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]))
                pLine->nRemoveConnectedTruss(this);
        }
        else if (auto* pPartner = dynamic_cast<CRTruss*>(m_pEndObject[i]))
            pPartner->vRemoveBackLink(this);
    }
    // Those linking to it let go; each may change the list while we walk it.
    CRTrussAr aLinking;
    aLinking.Append(m_aLinkedTrusses);
    for (INT_PTR i = 0; i < aLinking.GetSize(); ++i)
        if (auto* pOther = dynamic_cast<CRTruss*>(aLinking.GetAt(i)); pOther != nullptr && pOther != this)
            pOther->vClearLinksTo(this);
    CArray<CRTrussGroupmarks::Link, const CRTrussGroupmarks::Link&>& aMarks = m_Groupmarks.m_aLinks;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (aMarks[i].pMark != nullptr)
            aMarks[i].pMark->vRemoveTruss(this);
    aMarks.RemoveAll();
    if (pDoc == nullptr)
        return;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i)))
            pCassette->vRemoveMember(this);
    if (CRTrussRemovalBurst* pBurst = CRTrussRemovalBurst::pFor(pDoc))
        pBurst->vForgetNamesOf(this);
    else
    {
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (auto* pOther = dynamic_cast<CRTruss*>(pAll->GetAt(i)); pOther != nullptr && pOther != this)
                vLetGo(pOther, this);
    }
    if (!bLayoutFollows())
        return;
    if (CRTrussRemovalBurst* pBurst = CRTrussRemovalBurst::pFor(pDoc))
        pBurst->vStoreQuantitiesOfMarkAtEnd(m_strMark);
    else
        vStoreMarkQuantities(pDoc, m_strMark);
}
