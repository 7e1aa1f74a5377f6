// Trusses leaving the document: whatever the trusses that stay named of them
// goes, whether they leave one at a time or many in a row.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/KapDoc.h"
#include "commands/RCmdCopy.h"
#include "core/RSelAr.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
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
            pAux->m_pCutPartner[0] = aTrusses[(i + 4) % nTrusses];
            pAux->m_pCutPartner[1] = aTrusses[(i + 6) % nTrusses];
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
            str += " double " + strName(p->m_DoubleLink.m_pOther) + "/" + std::to_string(p->m_DoubleLink.m_nKind) + "\n";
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
        EXPECT_EQ(pNew->m_DoubleLink.m_pOther, nullptr);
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
    EXPECT_EQ(basic->m_DoubleLink.m_pOther, pThree) << "the gone basic truss was changed";
}
