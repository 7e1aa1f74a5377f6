#include "app/DesignRunRecord.h"

#include "truss/Truss.h"

#include <memory>

bool CDesignRunRecord::bSetRunActive(bool bActive)
{
    const bool bWas = m_bRunActive != 0;
    if (bWas && !bActive && !m_mapEntries.empty())
        m_mapEntries.clear();
    m_bRunActive = bActive ? 1 : 0;
    return bWas;
}

const CGPointArray* CDesignRunRecord::pGetSupportPoints(CRTruss* pTruss)
{
    auto it = m_mapEntries.find(pTruss);
    if (it == m_mapEntries.end())
    {
        CEntry entry;
        entry.pDoc = m_pDoc;
        entry.pTruss = pTruss;
        m_bComputing = 1;
        pTruss->vGetSupportPnts(m_pDoc, nullptr, entry.aPoints);
        m_bComputing = 0;
        it = m_mapEntries.emplace(pTruss, std::move(entry)).first;
    }
    return &it->second.aPoints;
}

CDesignRunRecord* pGetDesignRunRecord(CKapDoc* pDoc)
{
    static std::map<const CKapDoc*, std::unique_ptr<CDesignRunRecord>> s_mapRecords;
    std::unique_ptr<CDesignRunRecord>& p = s_mapRecords[pDoc];
    if (!p)
        p = std::make_unique<CDesignRunRecord>(pDoc);
    return p.get();
}
