// Trusses leaving the document: whatever the trusses that stay named of them
// goes, whether they leave one at a time or many in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "commands/RCmdCopy.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "core/RSelAr.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "truss/TrussRemovalBurst.h"
#include "trussdata/RBasicTruss.h"

namespace
{
constexpr int nTrusses = 8;

// Eight trusses, each naming others in every place a truss's load-transfer
// data and double record can name one.
struct SHouse
{
    // The layout follows every change: a removal stores its mark's quantities.
    CWinApp app {"TrussRemovalTest"};
    CMainFrame frame;
    CKapDoc doc;
    std::vector<CRTruss*> aTrusses;

    SHouse()
    {
        frame.m_bLayoutAutoUpdate = 1;
        app.m_pMainWnd = &frame;
        vSetForcedDoc(&doc);
        for (int i = 0; i < nTrusses; ++i)
        {
            auto* pTruss = new CRTruss;
            // Three marks, one of them in two spellings.
            pTruss->m_strMark = std::array {"A1", "B1", "b1", "A1", "C1", "B1", "a1", "C1"}[i];
            pTruss->m_nQuantity = 9;
            aTrusses.push_back(pTruss);
            doc.pGetTrussAr()->Add(pTruss);
        }
        for (int i = 0; i < nTrusses; ++i)
            vName(i, (i + 1) % nTrusses, (i + 3) % nTrusses, (i + 5) % nTrusses, (i + 2) % nTrusses);
    }
    ~SHouse()
    {
        app.m_pMainWnd = nullptr;
        vSetForcedDoc(nullptr);
        for (INT_PTR i = 0; i < doc.pGetTrussAr()->GetSize(); ++i)
            delete doc.pGetTrussAr()->pGetTruss(i);
        doc.pGetTrussAr()->RemoveAll();
    }
    void vName(int i, int nCarrier, int nIncoming, int nManual, int nManualIncoming)
    {
        CRTruss* p = aTrusses[i];
        CRTrussAuxData* pAux = p->pGetAuxData();
        pAux->m_aCarriers.Add(CRCarrierEntry {aTrusses[nCarrier], 0});
        pAux->m_aCarriers.Add(CRCarrierEntry {nullptr, 1});
        pAux->m_aCarriers.Add(CRCarrierEntry {aTrusses[nIncoming], 2});
        for (auto [pList, n] : {std::pair {&pAux->m_aIncoming, nIncoming}, std::pair {&pAux->m_aManual, nManual},
                                std::pair {&pAux->m_aManualIncoming, nManualIncoming}})
        {
            CRTransferData entry;
            entry.m_nIndex = n;
            entry.m_pObject = aTrusses[n];
            pList->Add(entry);
            entry.m_pObject = aTrusses[nCarrier];
            pList->Add(entry);
        }
        if (i % 2 == 0)
        {
            pAux->m_pCutPartner.vSet(0, aTrusses[(i + 4) % nTrusses]);
            pAux->m_pCutPartner.vSet(1, aTrusses[(i + 6) % nTrusses]);
        }
        else
            p->m_DoubleLink.vSet(2, aTrusses[(i + 7) % nTrusses]);
    }
    std::string strName(const CRTruss* p) const
    {
        if (p == nullptr)
            return "-";
        for (int i = 0; i < int(aTrusses.size()); ++i)
            if (aTrusses[i] == p)
                return std::to_string(i);
        return "?";
    }
    // What every truss that stays names, by the trusses' first places, and
    // its mark and quantity.
    std::string strState(bool bQuantities = true) const
    {
        std::string str;
        CRTrussAr& aList = *const_cast<CKapDoc&>(doc).pGetTrussAr();
        for (INT_PTR k = 0; k < aList.GetSize(); ++k)
        {
            const CRTruss* p = aList.pGetTruss(k);
            const CRTrussAuxData* pAux = p->m_pAux;
            str += strName(p) + ":";
            if (bQuantities)
                str += " " + std::string((LPCTSTR)p->m_strMark) + " x" + std::to_string(p->m_nQuantity);
            str += " carriers";
            for (INT_PTR i = 0; i < pAux->m_aCarriers.GetSize(); ++i)
                str += " " + strName(pAux->m_aCarriers[i].first) + "/" + std::to_string(pAux->m_aCarriers[i].second);
            for (auto [pszList, pList] : {std::pair {" incoming", &pAux->m_aIncoming}, std::pair {" manual", &pAux->m_aManual},
                                          std::pair {" manual-in", &pAux->m_aManualIncoming}})
            {
                str += pszList;
                for (INT_PTR i = 0; i < pList->GetSize(); ++i)
                    str += " " + strName(pList->GetAt(i).m_pObject) + "/" + std::to_string(pList->GetAt(i).m_nIndex);
            }
            str += " cut " + strName(pAux->m_pCutPartner[0]) + " " + strName(pAux->m_pCutPartner[1]);
            str += " double " + strName(p->m_DoubleLink.pGetOther()) + "/" + std::to_string(p->m_DoubleLink.m_nKind) + "\n";
        }
        return str;
    }
    void vRemove(int i)
    {
        aTrusses[i]->vRemove(&doc);
        delete aTrusses[i];
        aTrusses[i] = nullptr;
    }
};

enum class EWay
{
    ONE_AT_A_TIME,
    IN_A_BURST,
    DELETE_COMMAND,
    CUT_COMMAND,
    // One at a time, then the model update that ends the Cut command.
    ONE_AT_A_TIME_AND_UPDATE
};

// The state after the removals, and the links while a burst still runs.
std::pair<std::string, std::string> afterRemoving(const std::vector<int>& aGone, EWay eWay)
{
    SHouse house;
    std::string strLinksWhileRunning;
    if (eWay == EWay::CUT_COMMAND)
    {
        // The Cut command (32899) on a selection of the trusses; the
        // command owns the selection it is given.
        auto* pSelection = new CRSelAr;
        for (int i : aGone)
            pSelection->Add(house.aTrusses[i]);
        CRCmdCut cut(32899, pSelection);
        cut.vCutToClipboard();
        for (int i : aGone)
            house.aTrusses[i] = nullptr;
    }
    else if (eWay == EWay::DELETE_COMMAND)
    {
        CObArray aObjects;
        for (int i : aGone)
            aObjects.Add(house.aTrusses[i]);
        house.doc.vDeleteObjects(aObjects);
        for (int i : aGone)
            house.aTrusses[i] = nullptr;
    }
    else
    {
        std::unique_ptr<CRTrussRemovalBurst> pBurst;
        if (eWay == EWay::IN_A_BURST)
            pBurst = std::make_unique<CRTrussRemovalBurst>(&house.doc);
        for (int i : aGone)
            house.vRemove(i);
        // Each removal lets go at once, not only when the burst ends.
        strLinksWhileRunning = house.strState(false);
        if (eWay == EWay::ONE_AT_A_TIME_AND_UPDATE)
            house.doc.vUpdateModel(2047);
    }
    return {house.strState(), strLinksWhileRunning};
}

std::string strAfterRemoving(const std::vector<int>& aGone, EWay eWay) { return afterRemoving(aGone, eWay).first; }
} // namespace

TEST(TrussRemoval, TrussesThatStayKeepNothingOfThoseRemovedHoweverTheyLeave)
{
    const struct
    {
        const char* pszName;
        std::vector<int> aGone;
    } aCases[] = {
        {"one truss", {3}},
        {"a carrier and its source", {2, 3}},
        {"every other truss, last first", {7, 5, 3, 1}},
        {"scattered", {1, 4, 6}},
        {"the trusses of a mark in a row, then its other spelling", {0, 3, 6}},
        {"one mark twice in a row, then another", {5, 1, 2, 4}},
        {"all but one", {0, 1, 2, 3, 5, 6, 7}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const std::string strOneAtATime = strAfterRemoving(c.aGone, EWay::ONE_AT_A_TIME);
        // Nothing that stays names a truss that went (its place would be
        // shown as "?"), and every entry naming nothing stays.
        EXPECT_EQ(strOneAtATime.find('?'), std::string::npos) << strOneAtATime;
        const auto [strInABurst, strLinksWhileRunning] = afterRemoving(c.aGone, EWay::IN_A_BURST);
        EXPECT_EQ(strInABurst, strOneAtATime);
        EXPECT_EQ(strLinksWhileRunning, afterRemoving(c.aGone, EWay::ONE_AT_A_TIME).second);
        EXPECT_EQ(strAfterRemoving(c.aGone, EWay::DELETE_COMMAND), strOneAtATime);
        // The Cut command's model update then takes the trusses that stay
        // as the removals left them.
        EXPECT_EQ(strAfterRemoving(c.aGone, EWay::CUT_COMMAND), strAfterRemoving(c.aGone, EWay::ONE_AT_A_TIME_AND_UPDATE));
    }
    // By hand: truss 2 named 3 as carrier and in each list beside 5, 7
    // and 4; truss 3 named 2 in its double record, 4 and 6 had it as cut
    // partner. The marks of the trusses removed count again: A1 and a1 two,
    // B1 and b1 two; the other marks keep their quantities.
    const std::string strWithout3 = strAfterRemoving({3}, EWay::IN_A_BURST);
    EXPECT_NE(strWithout3.find("\n2: b1 x9 carriers -/1 5/2 incoming 5/5 manual 7/7 manual-in 4/4 cut 6 0 double -/0\n"),
              std::string::npos)
        << strWithout3;
    EXPECT_NE(strWithout3.find("\n6: a1 x2 carriers"), std::string::npos) << strWithout3;
    EXPECT_NE(strWithout3.find("0: A1 x2 carriers"), std::string::npos) << strWithout3;
    const std::string strWithout2 = strAfterRemoving({2}, EWay::DELETE_COMMAND);
    for (const char* pszLine : {"\n3: A1 x9 carriers 4/0 -/1 6/2 incoming 6/6 4/6 manual 0/0 4/0 manual-in 5/5 4/5 cut - - double -/0\n",
                                "\n4: C1 x9 carriers 5/0 -/1 7/2 incoming 7/7 5/7 manual 1/1 5/1 manual-in 6/6 5/6 cut 0 - double -/0\n",
                                "\n6: a1 x9 carriers 7/0 -/1 1/2 incoming 1/1 7/1 manual 3/3 7/3 manual-in 0/0 7/0 cut - 4 double -/0\n",
                                "\n1: B1 x2 carriers", "\n5: B1 x2 carriers"})
        EXPECT_NE(strWithout2.find(pszLine), std::string::npos) << pszLine << strWithout2;
}

TEST(TrussRemoval, ABurstFollowsTrussesAddedAndNamesGivenWhileItRuns)
{
    SHouse house;
    {
        CRTrussRemovalBurst burst(&house.doc);
        house.vRemove(0);
        // A truss joins after the burst found who names whom; it names 3.
        auto* pNew = new CRTruss;
        pNew->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry {house.aTrusses[3], 0});
        pNew->m_DoubleLink.vSet(1, house.aTrusses[3]);
        pNew->vAdd(&house.doc);
        house.vRemove(3);
        EXPECT_EQ(pNew->pGetAuxData()->m_aCarriers.GetSize(), 0);
        EXPECT_EQ(pNew->m_DoubleLink.pGetOther(), nullptr);
        // A truss that stays comes to name 7, which it did not name when the
        // burst last looked.
        house.aTrusses[1]->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry {house.aTrusses[7], 4});
        house.vRemove(7);
        house.aTrusses.push_back(pNew);
    }
    // The end of the burst took the name given while it ran.
    const std::string strState = house.strState();
    EXPECT_EQ(strState.find('?'), std::string::npos) << strState;
}

// A basic truss leaves its list on its own, not through a truss's removal:
// a burst that found it naming a truss must not reach it once it is gone
// (it may be deleted by then), as a walk of the document would not.
TEST(TrussRemoval, ABasicTrussThatLeftDuringABurstIsNotReachedAgain)
{
    SHouse house;
    auto basic = std::make_unique<CRBasicTruss>();
    basic->m_DoubleLink.vSet(1, house.aTrusses[3]);
    basic->vAdd(&house.doc);
    const CRTruss* pThree = house.aTrusses[3];
    {
        CRTrussRemovalBurst burst(&house.doc);
        house.vRemove(0);
        basic->vRemove(&house.doc);
        house.vRemove(3);
    }
    EXPECT_EQ(basic->m_DoubleLink.pGetOther(), pThree) << "the gone basic truss was changed";
}

namespace
{
// A house given names in every way a truss's data can come to name one,
// and trusses removed between them; one house removes each through the
// truss's removal, its twin as the removal did before the trusses naming
// one were kept: the truss leaves the project's list, every other truss of
// the project lets go of it, and its mark's quantities are stored again.
struct STwin : SHouse
{
    std::vector<bool> aOutside;
    // Removals mostly take the truss named last, so that a name given
    // since the last walk is what a removal must find.
    int nNamedLast = 0;

    STwin()
    {
        aOutside.assign(aTrusses.size(), false);
        for (int i = 0; i < 3; ++i)
            vNewOutside();
    }
    ~STwin()
    {
        // Those outside the project are deleted here, the others by the house.
        for (size_t i = 0; i < aTrusses.size(); ++i)
            if (aOutside[i])
                delete aTrusses[i];
    }
    void vNewOutside()
    {
        aTrusses.push_back(new CRTruss);
        aOutside.push_back(true);
    }
    // Every truss, in the project or not, as strState shows those in it.
    std::string strAll() const
    {
        std::string str = strState();
        for (size_t i = 0; i < aTrusses.size(); ++i)
            if (aOutside[i])
            {
                const CRTrussAuxData* pAux = aTrusses[i]->m_pAux;
                str += "outside " + std::to_string(i) + ":";
                for (INT_PTR k = 0; k < pAux->m_aCarriers.GetSize(); ++k)
                    str += " " + strName(pAux->m_aCarriers[k].first);
                for (const CRNamedTransferAr* pList : {&pAux->m_aIncoming, &pAux->m_aManual, &pAux->m_aManualIncoming})
                    for (INT_PTR k = 0; k < pList->GetSize(); ++k)
                        str += " " + strName(pList->GetAt(k).m_pObject);
                str += " cut " + strName(pAux->m_pCutPartner[0]) + " " + strName(pAux->m_pCutPartner[1]);
                str += " double " + strName(aTrusses[i]->m_DoubleLink.pGetOther()) + "\n";
            }
        return str;
    }
    // One step of the sequence drawn by the generator; both twins draw the
    // same numbers.
    void vStep(std::mt19937& rng, bool bWalkEveryTruss)
    {
        auto nPick = [&](size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
        const int nKind = nPick(16);
        const int u = nPick(aTrusses.size());
        const int t = nKind >= 12 && nPick(4) != 0 ? nNamedLast : nPick(aTrusses.size());
        if (nKind < 12)
            nNamedLast = u;
        CRTruss* pT = aTrusses[t];
        CRTruss* pU = aTrusses[u];
        CRTrussAuxData* pAux = pT->pGetAuxData();
        CRNamedTransferAr* aLists[] = {&pAux->m_aIncoming, &pAux->m_aManual, &pAux->m_aManualIncoming};
        CRNamedTransferAr& list = *aLists[nPick(3)];
        CRTransferData entry;
        entry.m_nIndex = nPick(4);
        entry.m_pObject = pU;
        switch (nKind)
        {
        case 0:
            pAux->m_aCarriers.Add(CRCarrierEntry {pU, nPick(4)});
            break;
        case 1:
            list.Add(entry);
            break;
        case 2:
            pAux->m_aManualIncoming.Add(entry);
            break;
        case 3:
            if (list.GetSize() > 0)
                list.vChange(nPick(size_t(list.GetSize())), [&](CRTransferData& e) { e.m_pObject = pU; });
            break;
        case 4:
            if (pAux->m_aCarriers.GetSize() > 0)
                pAux->m_aCarriers.vChange(0, [&](CRCarrierEntry& e) { e.first = pU; });
            break;
        case 5:
            pAux->m_aManual.Copy(pU->pGetAuxData()->m_aManual);
            break;
        case 6:
            pAux->m_aIncoming.Copy(pU->pGetAuxData()->m_aIncoming);
            break;
        case 7:
            pT->m_DoubleLink.vSet(1 + nPick(2), pU);
            break;
        case 8:
            pAux->m_pCutPartner.vSet(nPick(2), pU);
            break;
        case 9:
            // A copy takes the other's manual carriers and end cuts; a paste
            // then names the copies of the trusses copied along.
            if (pT != pU)
                pAux->vCopyFrom(*pU->pGetAuxData());
            {
                CObArray aOld, aNew;
                aOld.Add(aTrusses[nPick(aTrusses.size())]);
                aNew.Add(pU);
                pAux->vRemapRefs(aOld, aNew);
            }
            break;
        case 10:
            // A truss that is not in the project joins it, still naming what it named.
            if (aOutside[t])
            {
                aOutside[t] = false;
                doc.pGetTrussAr()->Add(pT);
            }
            break;
        case 11:
            vNewOutside();
            aTrusses.back()->pGetAuxData()->m_aManual.Add(entry);
            break;
        default:
            // A truss of the project leaves it, kept (it may come back).
            if (aOutside[t])
                break;
            if (bWalkEveryTruss)
            {
                CRTrussAr& aList = *doc.pGetTrussAr();
                aList.RemoveAt(iFindInArray(aList, pT));
                CRTrussAr* pAll = doc.pGetAllTrussAr();
                for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
                    if (CRTruss* pOther = pAll->pGetTruss(i); pOther != pT)
                    {
                        vRemoveLoadLinksTo(pOther, pT);
                        if (pOther->m_DoubleLink.pGetOther() == pT)
                            pOther->m_DoubleLink.vClear();
                    }
                CObArray aSameMark;
                vGetTrussesByMark(*doc.pGetAllTrussAr(), pT->m_strMark, aSameMark);
                vStoreMarkQuantities(aSameMark);
            }
            else
                pT->vRemove(&doc);
            aOutside[t] = true;
            break;
        }
    }
};
} // namespace

TEST(TrussRemoval, ARemovalOnItsOwnLetsGoOfWhatAWalkOfEveryTrussWouldFind)
{
    for (unsigned nSeed = 1; nSeed <= 40; ++nSeed)
    {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        STwin eachOnItsOwn, walked;
        std::mt19937 rngEach(nSeed), rngWalked(nSeed);
        for (int nStep = 0; nStep < 60; ++nStep)
        {
            eachOnItsOwn.vStep(rngEach, false);
            walked.vStep(rngWalked, true);
            ASSERT_EQ(eachOnItsOwn.strAll(), walked.strAll()) << "after step " << nStep;
        }
    }
}

TEST(TrussRemoval, TrussesRemovedEachOnItsOwnFindTheirNamersOnce)
{
    SHouse house;
    const size_t nBefore = nTrussNamerFinds();
    for (int i = 0; i < nTrusses; ++i)
        house.vRemove(i);
    EXPECT_EQ(nTrussNamerFinds() - nBefore, 1u) << "the trusses naming others were walked per removal";
    const std::string strState = house.strState();
    EXPECT_TRUE(strState.empty()) << strState;
}

namespace
{
CRTransferData entryNaming(CRTruss* pNamed)
{
    CRTransferData entry;
    entry.m_nIndex = 1;
    entry.m_pObject = pNamed;
    return entry;
}
} // namespace

// Each way a truss comes to name another after the removals last found who
// names whom; the removal of the truss named then must find that one too.
TEST(TrussRemoval, ANameGivenAfterTheLastRemovalIsLetGoOfByTheNext)
{
    // Truss 1 names 0, 2, 3, 4 and 6 in the house, never 7. What the other
    // truss is given comes before the first removal, the store after it.
    using FStore = void (*)(CRTruss* pBy, CRTruss* pNamed, CRTruss* pOther);
    const FStore fNothing = [](CRTruss*, CRTruss*, CRTruss*) {};
    const struct
    {
        const char* pszName;
        FStore fBefore, fStore;
    } aCases[] = {
        {"a carrier added", fNothing, [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_aCarriers.Add({pNamed, 3}); }},
        {"an incoming entry added", fNothing,
         [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_aIncoming.Add(entryNaming(pNamed)); }},
        {"a manual entry added", fNothing,
         [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_aManual.Add(entryNaming(pNamed)); }},
        {"a manual incoming entry added", fNothing,
         [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_aManualIncoming.Add(entryNaming(pNamed)); }},
        {"an entry turned to the truss", fNothing,
         [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_aManual.vChange(0, [&](CRTransferData& e) { e.m_pObject = pNamed; }); }},
        {"a carrier turned to the truss", fNothing,
         [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_aCarriers.vChange(1, [&](CRCarrierEntry& e) { e.first = pNamed; }); }},
        {"the manual list copied from another",
         [](CRTruss*, CRTruss* pNamed, CRTruss* pOther) { pOther->pGetAuxData()->m_aManual.Add(entryNaming(pNamed)); },
         [](CRTruss* p, CRTruss*, CRTruss* pOther) { p->pGetAuxData()->m_aManual.Copy(pOther->pGetAuxData()->m_aManual); }},
        {"the double record", fNothing, [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->m_DoubleLink.vSet(2, pNamed); }},
        {"an end cut", fNothing, [](CRTruss* p, CRTruss* pNamed, CRTruss*) { p->pGetAuxData()->m_pCutPartner.vSet(1, pNamed); }},
        {"a copy of another's data",
         [](CRTruss*, CRTruss* pNamed, CRTruss* pOther) { pOther->pGetAuxData()->m_pCutPartner.vSet(0, pNamed); },
         [](CRTruss* p, CRTruss*, CRTruss* pOther) { p->pGetAuxData()->vCopyFrom(*pOther->pGetAuxData()); }},
        {"a paste naming the copy",
         [](CRTruss* p, CRTruss*, CRTruss* pOther) { p->pGetAuxData()->m_aManual.Add(entryNaming(pOther)); },
         [](CRTruss* p, CRTruss* pNamed, CRTruss* pOther) {
             CObArray aOld, aNew;
             aOld.Add(pOther);
             aNew.Add(pNamed);
             p->pGetAuxData()->vRemapRefs(aOld, aNew);
         }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        SHouse house;
        CRTruss* pBy = house.aTrusses[1];
        CRTruss* pNamed = house.aTrusses[7];
        CRTruss* pOther = house.aTrusses[5];
        c.fBefore(pBy, pNamed, pOther);
        // The first removal finds who names whom.
        house.vRemove(0);
        c.fStore(pBy, pNamed, pOther);
        pNamed->vRemove(&house.doc);
        for (INT_PTR i = 0; i < house.doc.pGetTrussAr()->GetSize(); ++i)
        {
            CRTruss* p = house.doc.pGetTrussAr()->pGetTruss(i);
            const CRTrussAuxData* pAux = p->m_pAux;
            for (INT_PTR k = 0; k < pAux->m_aCarriers.GetSize(); ++k)
                EXPECT_NE(pAux->m_aCarriers[k].first, pNamed) << house.strName(p);
            for (const CRNamedTransferAr* pList : {&pAux->m_aIncoming, &pAux->m_aManual, &pAux->m_aManualIncoming})
                for (INT_PTR k = 0; k < pList->GetSize(); ++k)
                    EXPECT_NE(pList->GetAt(k).m_pObject, pNamed) << house.strName(p);
            EXPECT_NE(pAux->m_pCutPartner[0], pNamed) << house.strName(p);
            EXPECT_NE(pAux->m_pCutPartner[1], pNamed) << house.strName(p);
            EXPECT_NE(p->m_DoubleLink.pGetOther(), pNamed) << house.strName(p);
        }
        house.doc.pGetTrussAr()->Add(pNamed);
    }
}

// A truss outside the project that names one is left as it is; once it has
// joined the project, the next removal of the truss it names finds it.
TEST(TrussRemoval, ATrussThatJoinsTheProjectNamingARemovedTrussLetsGoAtItsNextRemoval)
{
    SHouse house;
    auto pOutside = std::make_unique<CRTruss>();
    CRTruss* pNamed = house.aTrusses[5];
    pOutside->m_DoubleLink.vSet(1, pNamed);
    pNamed->vRemove(&house.doc);
    EXPECT_EQ(pOutside->m_DoubleLink.pGetOther(), pNamed) << "a truss outside the project let go";
    house.doc.pGetTrussAr()->Add(pOutside.get());
    house.doc.pGetTrussAr()->Add(pNamed);
    pNamed->vRemove(&house.doc);
    EXPECT_EQ(pOutside->m_DoubleLink.pGetOther(), nullptr);
    house.doc.pGetTrussAr()->RemoveAt(iFindInArray(*house.doc.pGetTrussAr(), pOutside.get()));
    house.doc.pGetTrussAr()->Add(pNamed);
}

namespace
{
const char* const aMarkPool[] = {"A1", "a1", "B2", "b2", "C3", "", "A1 ", "\xC4" "1", "\xE4" "1"};

std::string strTrussesOf(const CObArray& a)
{
    std::string str;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        str += std::to_string(reinterpret_cast<uintptr_t>(a.GetAt(i))) + " ";
    return str;
}

// A project whose trusses take marks every way a mark can be stored, join
// and leave it, between the lookups of the trusses of a mark.
struct SMarkedProject
{
    CKapDoc doc;
    std::vector<std::unique_ptr<CRTruss>> aOwned;
    std::vector<CRTruss*> aOutside;

    CRTruss* pNew(bool bBasic)
    {
        aOwned.push_back(bBasic ? std::unique_ptr<CRTruss>(new CRBasicTruss) : std::make_unique<CRTruss>());
        return aOwned.back().get();
    }
    CObArray& list(bool bBasic)
    {
        return bBasic ? static_cast<CObArray&>(*doc.pGetBasicTrussAr()) : static_cast<CObArray&>(*doc.pGetTrussAr());
    }
    static CRTruss* pAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
    // One kept outside comes back, anywhere in its list.
    template <class Pick>
    void vBringBackOne(Pick nPick)
    {
        if (aOutside.empty())
            return;
        const int k = nPick(aOutside.size());
        CRTruss* p = aOutside[size_t(k)];
        aOutside.erase(aOutside.begin() + k);
        CObArray& own = list(dynamic_cast<CRBasicTruss*>(p) != nullptr);
        own.InsertAt(nPick(size_t(own.GetSize()) + 1), p);
    }
    // Two of the list change places.
    template <class Pick>
    static void vSwapTwo(CObArray& a, Pick nPick)
    {
        if (a.GetSize() < 2)
            return;
        const int i = nPick(size_t(a.GetSize())), j = nPick(size_t(a.GetSize()));
        CObject* p = a.GetAt(i);
        a.SetAt(i, a.GetAt(j));
        a.SetAt(j, p);
    }
    // The marks of the pool whose trusses differ from those a look at
    // every truss finds.
    std::string strMarksFoundOtherwise()
    {
        std::string str;
        for (const char* pszAsked : aMarkPool)
        {
            CObArray aFast, aPlain;
            vGetProjectTrussesByMark(&doc, pszAsked, aFast);
            vGetTrussesByMark(*doc.pGetAllTrussAr(), pszAsked, aPlain);
            if (strTrussesOf(aFast) != strTrussesOf(aPlain))
                str += std::string("\"") + pszAsked + "\" ";
        }
        return str;
    }
    ~SMarkedProject()
    {
        doc.pGetTrussAr()->RemoveAll();
        doc.pGetBasicTrussAr()->RemoveAll();
    }
};

} // namespace

// Marks renamed, formatted, cleared, read from a file, copied, trusses
// joining, leaving one and many at a time, reordered, deleted and made anew
// in their place: the trusses of every mark are always those a look at every
// truss of the project finds, in the same order.
TEST(TrussRemoval, TheTrussesOfAMarkAreThoseALookAtEveryTrussFindsWhateverChanged)
{
    for (unsigned nSeed = 1; nSeed <= 60; ++nSeed)
    {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        std::mt19937 rng(nSeed);
        auto nPick = [&](size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
        SMarkedProject project;
        for (int i = 0; i < 10; ++i)
        {
            CRTruss* p = project.pNew(i % 4 == 3);
            p->m_strMark = aMarkPool[nPick(std::size(aMarkPool))];
            project.list(i % 4 == 3).Add(p);
        }
        for (int nStep = 0; nStep < 80; ++nStep)
        {
            const bool bBasic = nPick(4) == 0;
            CObArray& list = project.list(bBasic);
            CRTruss* pIn = list.GetSize() > 0 ? SMarkedProject::pAt(list, nPick(size_t(list.GetSize()))) : nullptr;
            const char* pszMark = aMarkPool[nPick(std::size(aMarkPool))];
            switch (nPick(12))
            {
            case 0:
                if (pIn != nullptr)
                    pIn->m_strMark = pszMark;
                break;
            case 1:
                if (pIn != nullptr)
                    pIn->m_strMark.Format("%s", pszMark);
                break;
            case 2:
                if (pIn != nullptr)
                    pIn->m_strMark.MakeUpper();
                break;
            case 3:
                if (pIn != nullptr)
                    pIn->m_strMark.Empty();
                break;
            case 4:
                if (pIn != nullptr)
                {
                    CMemFile file;
                    {
                        CArchive ar(&file, CArchive::store);
                        ar << CString(pszMark);
                        ar.Close();
                    }
                    file.SeekToBegin();
                    CArchive ar(&file, CArchive::load);
                    ar >> pIn->m_strMark;
                }
                break;
            case 5:
                if (pIn != nullptr && list.GetSize() > 1)
                    pIn->m_strMark = SMarkedProject::pAt(list, nPick(size_t(list.GetSize())))->m_strMark;
                break;
            case 6:
                // Leaves the project through its removal, kept.
                if (pIn != nullptr)
                {
                    pIn->vRemove(&project.doc);
                    project.aOutside.push_back(pIn);
                }
                break;
            case 7:
                // Several leave at once.
                for (int k = 0; k < 2 && list.GetSize() > 0; ++k)
                {
                    const int i = nPick(size_t(list.GetSize()));
                    project.aOutside.push_back(SMarkedProject::pAt(list, i));
                    list.RemoveAt(i);
                }
                break;
            case 8: project.vBringBackOne(nPick); break;
            case 9: SMarkedProject::vSwapTwo(list, nPick); break;
            case 10:
                // Deleted, and a new truss made where it lay in memory may
                // take its place.
                if (pIn != nullptr)
                {
                    const INT_PTR i = iFindInArray(list, pIn);
                    list.RemoveAt(i);
                    for (auto& pOwned : project.aOwned)
                        if (pOwned.get() == pIn)
                        {
                            pOwned.reset();
                            pOwned.reset(bBasic ? new CRBasicTruss : new CRTruss);
                            // Made with no mark, or given one.
                            if (nPick(2) == 0)
                                pOwned->m_strMark = pszMark;
                            list.InsertAt(i, pOwned.get());
                            break;
                        }
                }
                break;
            default:
                {
                    CRTruss* p = project.pNew(bBasic);
                    p->m_strMark = pszMark;
                    list.Add(p);
                }
                break;
            }
            // Some steps pass without a lookup, so that several changes meet one.
            if (nPick(3) == 0)
                continue;
            ASSERT_EQ(project.strMarksFoundOtherwise(), "") << "the marks after step " << nStep;
        }
    }
}

// Trusses removed from the front, the back and the middle, listed twice,
// removed while outside the project, basic trusses leaving their own way, between trusses added at the end or
// anywhere, taken out without a removal, reordered, and deleted and made
// anew where they lay in memory: after each removal the truss array and the
// basic trusses are what taking out every place of the truss leaves, in the
// same order, and the trusses of each mark are those a look at every truss
// finds.
TEST(TrussRemoval, ARemovalLeavesTheArraysAsTakingOutEveryPlaceOfTheTrussDoes)
{
    for (unsigned nSeed = 1; nSeed <= 40; ++nSeed)
    {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        std::mt19937 rng(nSeed);
        auto nPick = [&](size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
        SMarkedProject project;
        const int nStart = 1 + nPick(40);
        for (int i = 0; i < nStart; ++i)
        {
            CRTruss* p = project.pNew(i % 5 == 4);
            p->m_strMark = aMarkPool[nPick(std::size(aMarkPool))];
            project.list(i % 5 == 4).Add(p);
        }
        for (int nStep = 0; nStep < 120; ++nStep)
        {
            const bool bBasic = nPick(4) == 0;
            CObArray& list = project.list(bBasic);
            const INT_PTR nSize = list.GetSize();
            CRTruss* pRemoved = nullptr;
            switch (nPick(10))
            {
            case 0:
            case 1:
            case 2:
                // The first, the last or any one.
                if (nSize > 0)
                    pRemoved = SMarkedProject::pAt(list, nPick(3) == 0 ? 0 : nPick(2) == 0 ? nSize - 1 : nPick(size_t(nSize)));
                break;
            case 3:
                // Listed a second time somewhere, then removed.
                if (nSize > 0)
                {
                    pRemoved = SMarkedProject::pAt(list, nPick(size_t(nSize)));
                    list.InsertAt(nPick(size_t(nSize) + 1), pRemoved);
                }
                break;
            case 4:
                // One outside the project.
                if (!project.aOutside.empty())
                    pRemoved = project.aOutside[size_t(nPick(project.aOutside.size()))];
                break;
            case 5: project.vBringBackOne(nPick); break;
            case 6: SMarkedProject::vSwapTwo(list, nPick); break;
            case 7:
                // Out without a removal.
                if (nSize > 0)
                {
                    const int i = nPick(size_t(nSize));
                    project.aOutside.push_back(SMarkedProject::pAt(list, i));
                    list.RemoveAt(i);
                }
                break;
            case 8:
                // Deleted without a removal, and one made in its memory takes its place.
                if (nSize > 0)
                {
                    const int i = nPick(size_t(nSize));
                    CRTruss* pIn = SMarkedProject::pAt(list, i);
                    for (auto& pOwned : project.aOwned)
                        if (pOwned.get() == pIn && std::count(list.GetData(), list.GetData() + nSize, pIn) == 1 &&
                            std::count(project.aOutside.begin(), project.aOutside.end(), pIn) == 0)
                        {
                            pOwned.reset();
                            pOwned.reset(bBasic ? new CRBasicTruss : new CRTruss);
                            pOwned->m_strMark = aMarkPool[nPick(std::size(aMarkPool))];
                            list.SetAt(i, pOwned.get());
                            break;
                        }
                }
                break;
            default:
                {
                    // Added at the end, as a new truss joins.
                    CRTruss* p = project.pNew(bBasic);
                    p->m_strMark = aMarkPool[nPick(std::size(aMarkPool))];
                    list.Add(p);
                }
                break;
            }
            if (pRemoved != nullptr)
            {
                // A basic truss leaves its first place among the basic
                // trusses only.
                const bool bRemovedBasic = dynamic_cast<CRBasicTruss*>(pRemoved) != nullptr;
                std::array<std::string, 2> aExpected;
                for (const bool bOfBasic : {false, true})
                {
                    CObArray aLeft;
                    aLeft.Append(project.list(bOfBasic));
                    if (!bRemovedBasic)
                        for (INT_PTR i = aLeft.GetSize() - 1; i >= 0; --i)
                            if (aLeft.GetAt(i) == pRemoved)
                                aLeft.RemoveAt(i);
                    if (bRemovedBasic && bOfBasic)
                        if (const int i = iFindInArray(aLeft, pRemoved); i >= 0)
                            aLeft.RemoveAt(i);
                    aExpected[bOfBasic] = strTrussesOf(aLeft);
                }
                pRemoved->vRemove(&project.doc);
                // A basic truss listed twice keeps its second place.
                if (std::find(project.aOutside.begin(), project.aOutside.end(), pRemoved) == project.aOutside.end() &&
                    iFindInArray(project.list(bRemovedBasic), pRemoved) < 0)
                    project.aOutside.push_back(pRemoved);
                ASSERT_EQ(strTrussesOf(project.list(false)), aExpected[0]) << "the truss array after step " << nStep;
                ASSERT_EQ(strTrussesOf(project.list(true)), aExpected[1]) << "the basic trusses after step " << nStep;
            }
            if (nPick(2) == 0)
                continue;
            ASSERT_EQ(project.strMarksFoundOtherwise(), "") << "the marks after step " << nStep;
        }
    }
}

// The arrays changed between removals in every way an array can be
// changed, through its writable elements and data too, before the first
// removal and between it and the next: each removal leaves what taking out
// every place of the truss leaves, and the marks are those a look at every
// truss finds.
TEST(TrussRemoval, ARemovalAfterTheArraysChangedAnyWayLeavesWhatTakingOutEveryPlaceDoes)
{
    struct SChange
    {
        const char* pszName;
        std::function<void(CObArray& aTrusses, CObArray& aBasic, CRTruss* pOutside)> fn;
    };
    const SChange aChanges[] = {
        {"nothing", [](CObArray&, CObArray&, CRTruss*) {}},
        {"first and last swapped through operator[]",
         [](CObArray& a, CObArray&, CRTruss*) { std::swap(a[0], a[a.GetSize() - 1]); }},
        {"first and second swapped through ElementAt",
         [](CObArray& a, CObArray&, CRTruss*) { std::swap(a.ElementAt(0), a.ElementAt(1)); }},
        {"the second written over the first through GetAt",
         [](CObArray& a, CObArray&, CRTruss*) { a.GetAt(0) = a.GetAt(1); }},
        {"turned around through the data",
         [](CObArray& a, CObArray&, CRTruss*) { std::reverse(a.GetData(), a.GetData() + a.GetSize()); }},
        {"one outside put in place of the first",
         [](CObArray& a, CObArray&, CRTruss* pOutside) { a.SetAt(0, pOutside); }},
        {"one outside inserted at the front",
         [](CObArray& a, CObArray&, CRTruss* pOutside) { a.InsertAt(0, pOutside); }},
        {"the first taken out", [](CObArray& a, CObArray&, CRTruss*) { a.RemoveAt(0); }},
        {"the first moved to the end",
         [](CObArray& a, CObArray&, CRTruss*) {
             CObject* p = a[0];
             a.RemoveAt(0);
             a.Add(p);
         }},
        {"copied back turned around",
         [](CObArray& a, CObArray&, CRTruss*) {
             CObArray aCopy;
             for (INT_PTR i = a.GetSize() - 1; i >= 0; --i)
                 aCopy.Add(a.GetAt(i));
             a.Copy(aCopy);
         }},
        {"the basic trusses swapped through operator[]",
         [](CObArray&, CObArray& b, CRTruss*) { std::swap(b[0], b[b.GetSize() - 1]); }},
        {"a truss moved among the basic trusses",
         [](CObArray& a, CObArray& b, CRTruss*) {
             CObject* p = a[0];
             a.RemoveAt(0);
             b.InsertAt(0, p);
         }},
    };
    for (const SChange& change : aChanges)
        for (const bool bBeforeTheFirst : {false, true})
        {
            SCOPED_TRACE(std::string(change.pszName) + (bBeforeTheFirst ? ", before the first removal too" : ""));
            SMarkedProject project;
            for (int i = 0; i < 16; ++i)
            {
                CRTruss* p = project.pNew(i % 5 == 4);
                p->m_strMark = aMarkPool[size_t(i) % std::size(aMarkPool)];
                project.list(i % 5 == 4).Add(p);
            }
            CRTruss* pOutside = project.pNew(false);
            pOutside->m_strMark = aMarkPool[0];
            ASSERT_EQ(project.strMarksFoundOtherwise(), "");
            CObArray& aTrusses = project.list(false);
            CObArray& aBasic = project.list(true);
            auto vRemoveAndCheck = [&](CRTruss* pRemoved, const char* pszWhich) {
                CObArray aLeft;
                aLeft.Append(aTrusses);
                for (INT_PTR i = aLeft.GetSize() - 1; i >= 0; --i)
                    if (aLeft.GetAt(i) == pRemoved)
                        aLeft.RemoveAt(i);
                CObArray aBasicLeft;
                aBasicLeft.Append(aBasic);
                for (INT_PTR i = aBasicLeft.GetSize() - 1; i >= 0; --i)
                    if (aBasicLeft.GetAt(i) == pRemoved)
                        aBasicLeft.RemoveAt(i);
                pRemoved->vRemove(&project.doc);
                EXPECT_EQ(strTrussesOf(aTrusses), strTrussesOf(aLeft)) << "the truss array after " << pszWhich;
                EXPECT_EQ(strTrussesOf(aBasic), strTrussesOf(aBasicLeft)) << "the basic trusses after " << pszWhich;
            };
            if (bBeforeTheFirst)
                change.fn(aTrusses, aBasic, pOutside);
            vRemoveAndCheck(SMarkedProject::pAt(aTrusses, 2), "the first removal");
            change.fn(aTrusses, aBasic, pOutside);
            vRemoveAndCheck(SMarkedProject::pAt(aTrusses, 0), "the removal of the first");
            vRemoveAndCheck(SMarkedProject::pAt(aTrusses, aTrusses.GetSize() - 1), "the removal of the last");
            vRemoveAndCheck(SMarkedProject::pAt(aTrusses, 1), "the removal of the second");
            EXPECT_EQ(project.strMarksFoundOtherwise(), "");
        }
}

// A house of two marks taken out truss by truss: the trusses of the marks
// are found once, and the trusses left of a mark count what is left of it.
TEST(TrussRemoval, TrussesRemovedEachOnItsOwnFindTheTrussesOfTheirMarkOnce)
{
    CWinApp app {"TrussRemovalTest"};
    CMainFrame frame;
    frame.m_bLayoutAutoUpdate = 1;
    app.m_pMainWnd = &frame;
    CKapDoc doc;
    vSetForcedDoc(&doc);
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    for (int i = 0; i < 12; ++i)
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        aTrusses.back()->m_strMark = i % 2 == 0 ? "T1" : "t2";
        doc.pGetTrussAr()->Add(aTrusses.back().get());
    }
    const size_t nBefore = nProjectMarkIndexBuilds();
    for (int i = 0; i < 10; ++i)
        aTrusses[size_t(i)]->vRemove(&doc);
    EXPECT_EQ(nProjectMarkIndexBuilds() - nBefore, 1u) << "the marks of every truss were looked at per removal";
    EXPECT_EQ(aTrusses[10]->m_nQuantity, 1);
    EXPECT_EQ(aTrusses[11]->m_nQuantity, 1);
    app.m_pMainWnd = nullptr;
    vSetForcedDoc(nullptr);
    doc.pGetTrussAr()->RemoveAll();
}

// The Cut of a pair whose top hat is selected as well: the first truss takes
// its top hat along, and the Cut never asks the deleted top hat again,
// wherever it stands in the selection and however often.
TEST(TrussRemoval, ACutOfAPairWithItsTopHatSelectedDeletesEachTrussOnce)
{
    const struct
    {
        const char* pszName;
        std::vector<int> aSelected;
    } aCases[] = {
        {"first, then its top hat", {0, 1}},
        {"the top hat, then its first", {1, 0}},
        {"the top hat twice around its first", {1, 0, 1, 3}},
        {"others around the pair", {5, 0, 2, 1, 7}},
    };
    for (const auto& c : aCases)
    {
        SHouse house;
        auto* pPair = new CRTrussPair;
        pPair->m_pFirst = house.aTrusses[0];
        pPair->m_pSecond = house.aTrusses[1];
        house.aTrusses[0]->vSetPair(pPair);
        house.aTrusses[1]->vSetPair(pPair);
        auto* pSelection = new CRSelAr;
        for (int i : c.aSelected)
            pSelection->Add(house.aTrusses[size_t(i)]);
        {
            CRCmdCut cut(32899, pSelection);
            cut.vCutToClipboard();
        }
        std::vector<int> aLeft;
        for (INT_PTR k = 0; k < house.doc.pGetTrussAr()->GetSize(); ++k)
            aLeft.push_back(std::stoi(house.strName(house.doc.pGetTrussAr()->pGetTruss(k))));
        std::vector<int> aExpected;
        for (int i = 0; i < nTrusses; ++i)
            if (std::find(c.aSelected.begin(), c.aSelected.end(), i) == c.aSelected.end())
                aExpected.push_back(i);
        EXPECT_EQ(aLeft, aExpected) << c.pszName;
        for (int i : c.aSelected)
            house.aTrusses[size_t(i)] = nullptr;
    }
}
