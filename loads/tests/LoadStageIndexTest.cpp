// A load-transfer stage run over the whole house finds, for every truss,
// what the truss would find scanning the house itself: the same transfers
// in the same order, also where the stage takes manual transfers away while
// it runs.
#include <gtest/gtest.h>

#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <string>
#include <vector>

namespace
{
class LoadStageIndexTest : public OwnedTrussTest
{
protected:
    // A fan of trusses that cross each other, so that every bearing point
    // is somewhere else; the third stands in the house twice.
    void SetUp() override
    {
        OwnedTrussTest::SetUp();
        for (int i = 0; i < 6; ++i)
        {
            CRTruss* pTruss = pAdd(CGPoint(0, 400.0 * i), CGPoint(6000, 2500.0 - 150.0 * i * i));
            pTruss->m_strMark = pTruss->m_strDesignName = CString("T") + char('1' + i);
            pTruss->vUpdateDesignLine();
            m_aTrusses.push_back(pTruss);
        }
        m_doc->pGetTrussAr()->Add(m_aTrusses[2]);
        // Two supports of T2's design: its manual transfers with a higher
        // index go when the stage checks them.
        vSetLoadTestSupports(m_doc.get(), "T2", {"1,0,0,0,0", "1,1,0,0,0"});
    }
    CRTruss* T(int i) const { return m_aTrusses[size_t(i)]; }

    // The transfers as the tests set them before each road: automatic
    // carriers (a support carried by two members, one by none) and manual
    // transfers, some onto the same carrier from several sources.
    void vSetTransfers()
    {
        for (CRTruss* pTruss : m_aTrusses)
        {
            CRTrussAuxData* pAux = pTruss->pGetAuxData();
            pAux->m_aCarriers.RemoveAll();
            pAux->m_aManual.RemoveAll();
            pAux->m_aIncoming.RemoveAll();
            pAux->m_aManualIncoming.RemoveAll();
            pAux->m_aLoadStations.RemoveAll();
        }
        const struct
        {
            int nSource, nCarrier, nSupport;
        } carriers[] = {{1, 0, 0}, {1, 0, 1}, {3, 0, 0}, {4, 2, 1}, {4, 0, 1}, {5, -1, 0}, {0, 5, 3}, {2, 0, 2}};
        for (const auto& c : carriers)
        {
            CRCarrierEntry entry;
            entry.first = c.nCarrier >= 0 ? T(c.nCarrier) : nullptr;
            entry.second = c.nSupport;
            T(c.nSource)->pGetAuxData()->m_aCarriers.Add(entry);
        }
        const struct
        {
            int nSource, nCarrier, nSupport;
        } manuals[] = {{1, 0, 0}, {1, 0, 1}, {1, 2, 1}, {3, 0, 0}, {4, 0, 0}, {5, 4, 0}, {0, 5, 0}};
        for (const auto& m : manuals)
        {
            CRTransferData manual;
            manual.m_nIndex = m.nSupport;
            manual.m_pObject = T(m.nCarrier);
            manual.m_Pnt = CGPoint(100.0 * m.nSource, 10.0 * m.nSupport);
            T(m.nSource)->pGetAuxData()->m_aManual.Add(manual);
        }
    }

    // Every truss's transfers, stations and manual list, in house order.
    std::string strState() const
    {
        auto strName = [this](const CRTruss* p) {
            for (size_t i = 0; i < m_aTrusses.size(); ++i)
                if (m_aTrusses[i] == p)
                    return std::to_string(i);
            return std::string("-");
        };
        std::string str;
        char sz[96];
        for (const CRTruss* pTruss : m_aTrusses)
        {
            const CRTrussAuxData* pAux = const_cast<CRTruss*>(pTruss)->pGetAuxData();
            str += "[" + strName(pTruss) + "]";
            for (const CRNamedTransferAr* pList : {&pAux->m_aIncoming, &pAux->m_aManualIncoming, &pAux->m_aManual})
            {
                str += " |";
                for (INT_PTR i = 0; i < pList->GetSize(); ++i)
                {
                    const CRTransferData& t = pList->GetAt(i);
                    std::snprintf(sz, sizeof sz, " %s:%d@%.3f,%.3f", strName(t.m_pObject).c_str(), t.m_nIndex,
                                  t.m_Pnt.x, t.m_Pnt.y);
                    str += sz;
                }
            }
            str += " |";
            for (INT_PTR i = 0; i < pAux->m_aLoadStations.GetSize(); ++i)
            {
                std::snprintf(sz, sizeof sz, " %.3f", pAux->m_aLoadStations[i]);
                str += sz;
            }
            str += "\n";
        }
        return str;
    }

    // The stage as a single truss's update runs it: each truss scanning the house.
    std::string strTrussByTruss(int nStage)
    {
        vSetTransfers();
        CRTrussAr& aHouse = *m_doc->pGetTrussAr();
        for (INT_PTR k = 0; k < aHouse.GetSize(); ++k)
            aHouse.pGetTruss(k)->vUpdateAuxPart(nStage, m_doc.get());
        return strState();
    }
    std::string strOverTheHouse(int nStage)
    {
        vSetTransfers();
        m_doc->pGetTrussAr()->vRunAuxStages(nStage, nStage, m_doc.get());
        return strState();
    }
    std::vector<CRTruss*> m_aTrusses;
};
} // namespace

TEST_F(LoadStageIndexTest, TheHouseWideStageFindsWhatEachTrussFindsByItself)
{
    for (int nStage : {0, 2})
    {
        SCOPED_TRACE(nStage);
        const std::string strExpected = strTrussByTruss(nStage);
        EXPECT_EQ(strOverTheHouse(nStage), strExpected);
    }
    // The cases show what they are meant to: several sources onto one
    // carrier, and manual transfers the check took away part way through.
    const std::string strIncoming = strTrussByTruss(2);
    EXPECT_NE(strIncoming.find("[0] | 1:0@"), std::string::npos) << strIncoming;
    EXPECT_NE(strIncoming.find(" 1:1@"), std::string::npos) << strIncoming;
    EXPECT_NE(strIncoming.find(" 3:0@"), std::string::npos) << strIncoming;
    const std::string strArriving = strTrussByTruss(0);
    EXPECT_NE(strArriving.find("[0] | | 1:0@"), std::string::npos) << strArriving;
    EXPECT_NE(strArriving.find("[5] | | |"), std::string::npos) << "the first truss's transfer went before the last looked\n"
                                                               << strArriving;
}
