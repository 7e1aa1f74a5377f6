// Taking a truss out of the model, so that nothing is left pointing at it
// once it is deleted.
#include "truss/Truss.h"
#include "truss/TrussRemovalBurst.h"
#include "truss/LiveTrussTable.h"

#include "app/KapDoc.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "drawing/RGroupmark.h"
#include "floor/RCassette.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "roof/RRoofSurfaceLine.h"
#include "platform/afx/AfxArchive.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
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
    if (pTruss->m_DoubleLink.pGetOther() != nullptr)
        fNamed(pTruss->m_DoubleLink.pGetOther());
    const CRTrussAuxData* pAux = pTruss->m_pAux;
    if (pAux == nullptr)
        return;
    for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
        if (pAux->m_aCarriers[i].first != nullptr)
            fNamed(pAux->m_aCarriers[i].first);
    for (const CRNamedTransferAr* pList : {&pAux->m_aIncoming, &pAux->m_aManual, &pAux->m_aManualIncoming})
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
    if (pStays->m_DoubleLink.pGetOther() == pRemoved)
        pStays->m_DoubleLink.vClear();
}

// Who names each truss, kept between removals. Every store of a name into
// a truss's load-transfer data or double record notes that names may have
// grown, and the next removal finds them again with one walk over every
// truss there is (a truss outside the project may join it still naming
// one); between those walks only removals drop names, so the trusses found
// stay a superset of those naming a truss, and each is asked whether it
// still belongs to the project before it lets go.
struct SNamers
{
    CLiveTrussTable live;
    bool bFound = false;
    std::unordered_map<const CRTruss*, std::vector<CRTruss*>> mapNamedBy;
    // What each truss named when they were found, to take it out again
    // when it is destroyed.
    std::unordered_map<const CRTruss*, std::vector<const CRTruss*>> mapNames;
    size_t nFinds = 0;

    void vFind()
    {
        mapNamedBy.clear();
        mapNames.clear();
        live.vForEach([&](CRTruss* pTruss) {
            vForEachNamed(pTruss, [&](const CRTruss* pNamed) {
                std::vector<CRTruss*>& aBy = mapNamedBy[pNamed];
                if (aBy.empty() || aBy.back() != pTruss)
                {
                    aBy.push_back(pTruss);
                    mapNames[pTruss].push_back(pNamed);
                }
            });
        });
        bFound = true;
        ++nFinds;
    }
};

// Never destroyed: trusses of static lifetime leave after it would have.
SNamers& namers()
{
    static auto* pNamers = new SNamers;
    return *pNamers;
}

bool bInProject(CKapDoc* pDoc, const CRTruss* pTruss)
{
    return iFindInArray(*pDoc->pGetTrussAr(), pTruss) >= 0 || iFindInArray(*pDoc->pGetBasicTrussAr(), pTruss) >= 0;
}

// Every truss of the project that names the removed truss lets go of it.
void vLetGoOf(CKapDoc* pDoc, const CRTruss* pRemoved)
{
    SNamers& index = namers();
    if (!index.bFound)
        index.vFind();
    const auto it = index.mapNamedBy.find(pRemoved);
    if (it == index.mapNamedBy.end())
        return;
    // Those outside the project keep their names, and stay listed for the
    // day the truss is removed again after they joined it.
    std::vector<CRTruss*>& aBy = it->second;
    std::vector<CRTruss*> aLetGo;
    aBy.erase(std::remove_if(aBy.begin(), aBy.end(),
                             [&](CRTruss* pBy) {
                                 if (pBy == pRemoved || !bInProject(pDoc, pBy))
                                     return false;
                                 aLetGo.push_back(pBy);
                                 return true;
                             }),
              aBy.end());
    for (CRTruss* pBy : aLetGo)
        vLetGo(pBy, pRemoved);
    if (aBy.empty())
        index.mapNamedBy.erase(it);
}

thread_local CRTrussRemovalBurst* g_pBurst = nullptr;

// The project's trusses as last seen (the truss array, then the basic
// trusses), kept from one removal to the next, with how many places each
// has and the trusses of each mark. Taking a house out truss by truss, each
// removal looks for the truss's places and stores its mark's quantities: a
// look at every place and at every truss's mark for each would grow with
// the square of the house. What was seen stands for the arrays while one
// comparison of their memory says they are the same; arrays that lost or
// gained one truss at the end since are followed, anything else is seen
// anew. The marks stand while no mark has been stored or made since. What
// was seen is kept with room before it, so that a truss taken from the
// front, as a house taken out in its order loses them, leaves without
// moving the others.
struct SProjectIndex
{
    // What was seen starts at nFront of both.
    std::vector<const CObject*> aSeen;
    // The folded mark of each truss seen, as the key of its trusses in
    // mapOfMark; null for what is not a truss, and while bMarks is off.
    std::vector<const std::string*> aKeys;
    size_t nFront = 0;
    bool bSeen = false;
    std::unordered_map<const CObject*, unsigned> mapPlaces;
    bool bMarks = false;
    unsigned nStores = 0;
    std::unordered_map<std::string, std::vector<CRTruss*>> mapOfMark;
    size_t nMarkBuilds = 0;
    // The arrays' change counts when what was seen last stood for them:
    // while both are the same, nothing has changed the arrays since, and
    // no comparison of their memory is needed.
    bool bCounts = false;
    unsigned long long nCountT = 0, nCountB = 0;
    // The counts after a removal that found its truss without what was
    // seen: a second removal with nothing else between them sees the
    // arrays anew, so that a run of removals stops looking at every place.
    bool bCountsUnseen = false;
    unsigned long long nUnseenT = 0, nUnseenB = 0;

    void vNoteCounts(const CObArray& aTrusses, const CObArray& aBasic)
    {
        nCountT = aTrusses.KvVersion();
        nCountB = aBasic.KvVersion();
        bCounts = true;
        bCountsUnseen = false;
    }
    bool bCountsStand(const CObArray& aTrusses, const CObArray& aBasic) const
    {
        return bCounts && aTrusses.KvVersion() == nCountT && aBasic.KvVersion() == nCountB;
    }
    void vNoteUnseen(const CObArray& aTrusses, const CObArray& aBasic)
    {
        nUnseenT = aTrusses.KvVersion();
        nUnseenB = aBasic.KvVersion();
        bCountsUnseen = true;
    }
    bool bUnseenStand(const CObArray& aTrusses, const CObArray& aBasic) const
    {
        return bCountsUnseen && aTrusses.KvVersion() == nUnseenT && aBasic.KvVersion() == nUnseenB;
    }

    size_t nSeen() const { return aSeen.size() - nFront; }
    const CObject* const* pSeen() const { return aSeen.data() + nFront; }

    void vSee(const CObArray& aTrusses, const CObArray& aBasic)
    {
        aSeen.assign(aTrusses.GetData(), aTrusses.GetData() + aTrusses.GetSize());
        aSeen.insert(aSeen.end(), aBasic.GetData(), aBasic.GetData() + aBasic.GetSize());
        nFront = 0;
        mapPlaces.clear();
        for (const CObject* p : aSeen)
            ++mapPlaces[p];
        aKeys.assign(aSeen.size(), nullptr);
        bSeen = true;
        bMarks = false;
        vNoteCounts(aTrusses, aBasic);
    }
    void vBuildMarks()
    {
        mapOfMark.clear();
        for (size_t i = nFront; i < aSeen.size(); ++i)
        {
            aKeys[i] = nullptr;
            if (auto* pTruss = dynamic_cast<CRTruss*>(const_cast<CObject*>(aSeen[i])))
            {
                const auto it = mapOfMark.try_emplace(kvmarks::strMarkKey(pTruss->m_strMark)).first;
                it->second.push_back(pTruss);
                aKeys[i] = &it->first;
            }
        }
        bMarks = true;
        ++nMarkBuilds;
    }
    // Whether n objects at p are those seen from nFrom on.
    bool bSameFrom(const CObject* const* p, size_t n, size_t nFrom) const
    {
        return n == 0 || std::memcmp(p, pSeen() + nFrom, n * sizeof(*p)) == 0;
    }
    // Where the n objects at p first differ from those seen from nFrom on;
    // memory is compared a block at a time up to the block that differs.
    size_t nFirstDifference(const CObject* const* p, size_t n, size_t nFrom) const
    {
        constexpr size_t nBlock = 256;
        size_t nAt = 0;
        while (nAt + nBlock <= n && bSameFrom(p + nAt, nBlock, nFrom + nAt))
            nAt += nBlock;
        const CObject* const* q = pSeen() + nFrom;
        while (nAt < n && p[nAt] == q[nAt])
            ++nAt;
        return nAt;
    }
    // The object seen at nAt left.
    void vForget(size_t nAt)
    {
        const CObject* pGone = pSeen()[nAt];
        // The truss that went may be gone from memory too: what it was is
        // told by what was kept of it, never by asking it.
        if (const std::string* pKey = bMarks ? aKeys[nFront + nAt] : nullptr)
        {
            const auto it = mapOfMark.find(*pKey);
            std::vector<CRTruss*>& aOfMark = it->second;
            auto isGone = [&](const CRTruss* p) { return static_cast<const CObject*>(p) == pGone; };
            // Listed twice, which of its places went cannot be told apart
            // here: the marks are looked at anew.
            if (std::count_if(aOfMark.begin(), aOfMark.end(), isGone) != 1)
                bMarks = false;
            else
            {
                std::erase_if(aOfMark, isGone);
                if (aOfMark.empty())
                    mapOfMark.erase(it);
            }
        }
        if (const auto it = mapPlaces.find(pGone); --it->second == 0)
            mapPlaces.erase(it);
        const size_t nAbs = nFront + nAt;
        // The shorter side moves.
        if (nAt < nSeen() / 2)
        {
            std::copy_backward(aSeen.begin() + std::ptrdiff_t(nFront), aSeen.begin() + std::ptrdiff_t(nAbs),
                               aSeen.begin() + std::ptrdiff_t(nAbs) + 1);
            std::copy_backward(aKeys.begin() + std::ptrdiff_t(nFront), aKeys.begin() + std::ptrdiff_t(nAbs),
                               aKeys.begin() + std::ptrdiff_t(nAbs) + 1);
            ++nFront;
        }
        else
        {
            aSeen.erase(aSeen.begin() + std::ptrdiff_t(nAbs));
            aKeys.erase(aKeys.begin() + std::ptrdiff_t(nAbs));
        }
    }
    // The arrays are those seen with one object taken out.
    bool bFollowOneGone(const CObArray& aTrusses, const CObArray& aBasic)
    {
        const CObject* const* pT = aTrusses.GetData();
        const CObject* const* pB = aBasic.GetData();
        const size_t nT = size_t(aTrusses.GetSize()), nB = size_t(aBasic.GetSize());
        size_t nAt = nFirstDifference(pT, nT, 0);
        if (nAt < nT)
        {
            if (!bSameFrom(pT + nAt, nT - nAt, nAt + 1) || !bSameFrom(pB, nB, nT + 1))
                return false;
        }
        else
        {
            nAt = nT + nFirstDifference(pB, nB, nT);
            if (!bSameFrom(pB + (nAt - nT), nB - (nAt - nT), nAt + 1))
                return false;
        }
        vForget(nAt);
        return true;
    }
    // The arrays are those seen with one truss added after the last of the
    // truss array, as a truss that joins the project is added.
    bool bFollowOneAdded(const CObArray& aTrusses, const CObArray& aBasic)
    {
        const size_t nT = size_t(aTrusses.GetSize()), nB = size_t(aBasic.GetSize());
        if (nT == 0 || !bSameFrom(aTrusses.GetData(), nT - 1, 0) || !bSameFrom(aBasic.GetData(), nB, nT - 1))
            return false;
        CObject* pAdded = aTrusses.GetAt(INT_PTR(nT) - 1);
        // Its mark is not among those kept: they are looked at anew.
        bMarks = false;
        const size_t nAbs = nFront + nT - 1;
        aSeen.insert(aSeen.begin() + std::ptrdiff_t(nAbs), pAdded);
        aKeys.insert(aKeys.begin() + std::ptrdiff_t(nAbs), nullptr);
        ++mapPlaces[pAdded];
        return true;
    }
    // Whether what was seen stands for the arrays, once followed.
    bool bFollow(const CObArray& aTrusses, const CObArray& aBasic)
    {
        if (!bSeen)
            return false;
        if (bCountsStand(aTrusses, aBasic))
            return true;
        const bool bFollowed = bFollowChanged(aTrusses, aBasic);
        if (bFollowed)
            vNoteCounts(aTrusses, aBasic);
        else
            bCounts = false;
        return bFollowed;
    }
    bool bFollowChanged(const CObArray& aTrusses, const CObArray& aBasic)
    {
        const size_t nT = size_t(aTrusses.GetSize()), n = nT + size_t(aBasic.GetSize());
        if (n == nSeen())
            return bSameFrom(aTrusses.GetData(), nT, 0) && bSameFrom(aBasic.GetData(), n - nT, nT);
        if (n + 1 == nSeen())
            return bFollowOneGone(aTrusses, aBasic);
        return n == nSeen() + 1 && bFollowOneAdded(aTrusses, aBasic);
    }
    void vFollow(const CObArray& aTrusses, const CObArray& aBasic)
    {
        if (!bFollow(aTrusses, aBasic))
            vSee(aTrusses, aBasic);
    }
};

// Marks are made and stored on any thread; only the removals look.
std::atomic<unsigned> g_nMarkStores {0};

SProjectIndex& projectIndex()
{
    static auto* pIndex = new SProjectIndex;
    return *pIndex;
}

// Every place of the truss in the truss array and among the basic trusses
// goes, the rest keeping its order. What was seen of the arrays says how
// many places it has: its one place is looked for from both ends at once,
// so that the first truss of a house and the last one just drawn are found
// at once.
void vLeaveArrays(CKapDoc* pDoc, const CRTruss* pTruss)
{
    CObArray& aTrusses = *pDoc->pGetTrussAr();
    CObArray& aBasic = *pDoc->pGetBasicTrussAr();
    SProjectIndex& index = projectIndex();
    // Arrays changed some other way are not seen anew here: removals
    // between such changes would pay for more than a look at every place.
    // The next look at the trusses of a mark sees them, and so does the
    // second of two removals with no other change between them.
    bool bFollowed = index.bFollow(aTrusses, aBasic);
    if (!bFollowed && index.bUnseenStand(aTrusses, aBasic))
    {
        index.vSee(aTrusses, aBasic);
        bFollowed = true;
    }
    const auto it = bFollowed ? index.mapPlaces.find(pTruss) : index.mapPlaces.end();
    if (bFollowed && it == index.mapPlaces.end())
        return;
    const size_t nT = size_t(aTrusses.GetSize()), n = bFollowed ? index.nSeen() : 0;
    size_t nAt = n;
    if (bFollowed && it->second == 1)
    {
        const CObject* const* pSeen = index.pSeen();
        for (size_t nLow = 0, nHigh = n; nLow < nHigh && nAt == n; ++nLow)
            if (pSeen[nLow] == pTruss)
                nAt = nLow;
            else if (pSeen[--nHigh] == pTruss)
                nAt = nHigh;
    }
    if (nAt == n)
    {
        for (CObArray* pArray : {&aTrusses, &aBasic})
        {
            CObject** const pBegin = pArray->GetData();
            CObject** const pEnd = pBegin + pArray->GetSize();
            CObject** const pFirst = std::find(pBegin, pEnd, pTruss);
            if (pFirst == pEnd)
                continue;
            if (std::find(pFirst + 1, pEnd, pTruss) == pEnd)
                pArray->RemoveAt(pFirst - pBegin);
            else
                pArray->SetSize(std::remove(pFirst, pEnd, pTruss) - pBegin);
        }
        if (!bFollowed)
            index.vNoteUnseen(aTrusses, aBasic);
        return;
    }
    if (nAt < nT)
        aTrusses.RemoveAt(INT_PTR(nAt));
    else
        aBasic.RemoveAt(INT_PTR(nAt - nT));
    index.vForget(nAt);
    index.vNoteCounts(aTrusses, aBasic);
}
} // namespace kvtrussremove

void vTrussMarksMayHaveChanged() { kvtrussremove::g_nMarkStores.fetch_add(1, std::memory_order_relaxed); }

CArchive& operator<<(CArchive& ar, const CRTrussMark& mark) { return ar << mark.m_str; }

CArchive& operator>>(CArchive& ar, CRTrussMark& mark)
{
    CString str;
    ar >> str;
    mark = str;
    return ar;
}

void vGetProjectTrussesByMark(CKapDoc* pDoc, const CString& strMark, CObArray& aResult)
{
    if (pDoc == nullptr)
        return;
    kvtrussremove::SProjectIndex& index = kvtrussremove::projectIndex();
    // A store while the marks are looked at counts after it: the next look
    // is anew.
    const unsigned nStores = kvtrussremove::g_nMarkStores.load(std::memory_order_relaxed);
    if (index.nStores != nStores)
        index.bMarks = false;
    index.vFollow(*pDoc->pGetTrussAr(), *pDoc->pGetBasicTrussAr());
    if (!index.bMarks)
        index.vBuildMarks();
    index.nStores = nStores;
    if (const auto it = index.mapOfMark.find(kvmarks::strMarkKey(strMark)); it != index.mapOfMark.end())
        for (CRTruss* pTruss : it->second)
            aResult.Add(pTruss);
}

size_t nProjectMarkIndexBuilds() { return kvtrussremove::projectIndex().nMarkBuilds; }

void vTrussNamesMayHaveGrown() { kvtrussremove::namers().bFound = false; }

void vTrussMade(CRTruss* pTruss) { kvtrussremove::namers().live.vInsert(pTruss); }

void vTrussDestroyed(CRTruss* pTruss)
{
    kvtrussremove::SNamers& index = kvtrussremove::namers();
    index.live.vErase(pTruss);
    // Out of the lists of the trusses it named. The list of those naming it
    // stays: a truss destroyed without leaving the project leaves them naming
    // its place in memory, which the removal of a truss made there later
    // clears, as a walk over the project would.
    const auto it = index.mapNames.find(pTruss);
    if (it == index.mapNames.end())
        return;
    for (const CRTruss* pNamed : it->second)
        if (const auto itBy = index.mapNamedBy.find(pNamed); itBy != index.mapNamedBy.end())
        {
            std::vector<CRTruss*>& aBy = itBy->second;
            aBy.erase(std::remove(aBy.begin(), aBy.end(), pTruss), aBy.end());
            if (aBy.empty())
                index.mapNamedBy.erase(itBy);
        }
    index.mapNames.erase(it);
}

size_t nTrussNamerFinds() { return kvtrussremove::namers().nFinds; }

struct CRTrussRemovalBurst::SState
{
    CKapDoc* pDoc = nullptr;
    std::unordered_set<const CRTruss*> removed;
    // The marks whose quantities wait for the end, folded as marks compare,
    // in the order of their first removal.
    std::vector<CString> aMarks;
    std::unordered_set<std::string> marks;
    // The mark of the last removal as it came: the trusses of a mark leave
    // together, and one that waits already needs no folding and no look.
    CString strLastMark;
    bool bLastMark = false;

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
    m_pState->removed.insert(pRemoved);
    kvtrussremove::vLetGoOf(m_pState->pDoc, pRemoved);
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
    if (m_pState->bLastMark && m_pState->strLastMark.Compare(strMark) == 0)
        return;
    m_pState->strLastMark = strMark;
    m_pState->bLastMark = true;
    CString strFolded = strMark;
    if (m_pState->marks.insert((LPCTSTR)strFolded.MakeLower()).second)
        m_pState->aMarks.push_back(strMark);
}

void CRTrussRemovalBurst::vTrussAdded(const CRTruss* pAdded)
{
    // A new truss may have the place in memory of one removed before it.
    m_pState->removed.erase(pAdded);
}

namespace kvtrussremove
{
constexpr size_t nCacheLine = 64;

void vPrefetchLines(const void* p, size_t nBytes)
{
    for (size_t n = 0; n < nBytes; n += nCacheLine)
        __builtin_prefetch(static_cast<const char*>(p) + n);
}

// A block the removal frees: the free reads its head, just before it.
void vPrefetchBlock(const void* p)
{
    if (p == nullptr)
        return;
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) - 16));
    __builtin_prefetch(p);
}
} // namespace kvtrussremove

void vPrefetchForRemoval(const CRTruss* pTruss)
{
    using namespace kvtrussremove;
    vPrefetchLines(pTruss, sizeof(CRTruss));
    for (const void* p : {static_cast<const void*>(pTruss->m_aPlanOutline.GetData()),
                          static_cast<const void*>(pTruss->m_aLoadValues.GetData()),
                          static_cast<const void*>(pTruss->m_aIntValues.GetData()),
                          static_cast<const void*>(pTruss->m_aChamferEdited.GetData()),
                          static_cast<const void*>(pTruss->m_MetalWorkTrusses.GetData())})
        vPrefetchBlock(p);
    if (const CRTrussAuxData* pAux = pTruss->m_pAux)
    {
        vPrefetchLines(pAux, sizeof(CRTrussAuxData));
        vPrefetchBlock(pAux->m_aPricing.GetData());
    }
}

void vPrefetchTrussAhead(const void* pSoon)
{
    if (pSoon != nullptr)
        kvtrussremove::vPrefetchLines(pSoon, sizeof(CRTruss));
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
        vLeaveArrays(pDoc, this);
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
        vLetGoOf(pDoc, this);
    if (!bLayoutFollows())
        return;
    if (CRTrussRemovalBurst* pBurst = CRTrussRemovalBurst::pFor(pDoc))
        pBurst->vStoreQuantitiesOfMarkAtEnd(m_strMark);
    else
        vStoreMarkQuantities(pDoc, m_strMark);
}
