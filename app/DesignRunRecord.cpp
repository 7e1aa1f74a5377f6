#include "app/DesignRunRecord.h"

#include "mainframe/MainFrame.h"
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

namespace
{
// Trusses outliving the registry (destroyed while the program ends) must
// not reach into it: the flag is plain data and stays readable.
bool g_bRegistryGone = false;

struct CDesignRunRegistry
{
    ~CDesignRunRegistry() { g_bRegistryGone = true; }
    std::map<const CKapDoc*, std::unique_ptr<CDesignRunRecord>> mapRecords;
};

CDesignRunRegistry& registry()
{
    static CDesignRunRegistry s_registry;
    return s_registry;
}
} // namespace

CDesignRunRecord* pGetDesignRunRecord(CKapDoc* pDoc)
{
    std::unique_ptr<CDesignRunRecord>& p = registry().mapRecords[pDoc];
    if (!p)
        p = std::make_unique<CDesignRunRecord>(pDoc);
    return p.get();
}

void vForgetDesignRunTruss(const CRTruss* pTruss)
{
    // The running automation job lists its trusses too: a truss freed on any
    // road (a cut, an undo step, a deletion) must leave its lists, or the job
    // hands a freed truss over later.
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->vNotifyRunTruss(const_cast<CRTruss*>(pTruss));
    if (g_bRegistryGone)
        return;
    for (auto& [pDoc, pRecord] : registry().mapRecords)
        if (pRecord)
            pRecord->vForgetTruss(pTruss);
}
