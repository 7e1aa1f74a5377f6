#include "walls/WallsByLayer.h"

#include "core/LayerChanges.h"
#include "core/RObject.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "walls/RWall.h"

#include <algorithm>

bool CRWallsByLayer::bAppend(const CObArray& aWalls, int nLayer, bool bAllLayers, CObArray& aOut)
{
    if (!bAsksArrayVersions())
        return false;
    // Both asked before a sorting reads the list: a change meanwhile moves
    // them on past what is kept.
    const unsigned long long nVersion = aWalls.KvVersion(), nLayers = nGetLayerChanges();
    if (m_pSeen != &aWalls || nVersion != m_nVersionSeen || nLayers != m_nLayersSeen)
    {
        vSort(aWalls);
        m_pSeen = &aWalls;
        m_nVersionSeen = nVersion;
        m_nLayersSeen = nLayers;
    }
    if (!m_bOnlyWalls)
        return false;
    const std::vector<CObject*>* pFound = &m_aAll;
    if (!bAllLayers)
    {
        const auto it = m_byLayer.find(nLayer);
        if (it == m_byLayer.end())
            return true;
        pFound = &it->second;
    }
    const INT_PTR nBefore = aOut.GetSize();
    aOut.SetSize(nBefore + INT_PTR(pFound->size()));
    std::copy(pFound->begin(), pFound->end(), aOut.GetData() + nBefore);
    return true;
}

void CRWallsByLayer::vSort(const CObArray& aWalls)
{
    m_aAll.clear();
    m_byLayer.clear();
    m_bOnlyWalls = true;
    for (INT_PTR i = 0; i < aWalls.GetSize() && m_bOnlyWalls; ++i)
    {
        CObject* pObject = aWalls[i];
        if (pObject == nullptr)
            continue;
        // A wall's layer is the one set on it (CRWall keeps CRObject's
        // nGetLayer), which the count of layer changes follows.
        auto* pWall = dynamic_cast<CRWall*>(pObject);
        m_bOnlyWalls = pWall != nullptr;
        if (!m_bOnlyWalls)
            break;
        m_aAll.push_back(pObject);
        m_byLayer[pWall->nGetLayer()].push_back(pObject);
    }
}
