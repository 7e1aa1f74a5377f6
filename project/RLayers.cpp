#include "project/RLayers.h"

namespace layers
{
constexpr UINT IDS_STANDARD_LAYER = 64242;
}

CRLayers::CRLayers()
{
    CString strName;
    if (!strName.LoadString(layers::IDS_STANDARD_LAYER))
        strName = "Standard";
    vSetLayer(0, strName, true, false);
}

CRLayers::CRLayers(const CRLayers& src) : CObject() { *this = src; }

CRLayers& CRLayers::operator=(const CRLayers& src)
{
    if (&src != this)
    {
        m_bCurrentOnly = src.m_bCurrentOnly;
        m_bShowAllBackground = src.m_bShowAllBackground;
        m_mapLayers = src.m_mapLayers;
    }
    return *this;
}

void CRLayers::vSetLayer(int nId, const CString& strName, bool bVisible, bool bBackground)
{
    sLayer_tab& layer = m_mapLayers[nId];
    layer.strName = strName;
    layer.bVisible = bVisible;
    layer.bBackground = bBackground;
}

const CRLayers::sLayer_tab* CRLayers::pFind(int nId) const
{
    auto it = m_mapLayers.find(nId);
    return it != m_mapLayers.end() ? &it->second : nullptr;
}

bool CRLayers::bIsLayerVisible(int nId) const
{
    const sLayer_tab* p = pFind(nId);
    return p != nullptr && p->bVisible;
}

bool CRLayers::bIsBackgroundLayer(int nId) const
{
    const sLayer_tab* p = pFind(nId);
    return p != nullptr && p->bBackground;
}

bool CRLayers::bIsLayerShown(int nId, int nCurrentLayer) const
{
    if (bIsBackgroundLayer(nId))
        return m_bShowAllBackground != 0 || bIsLayerVisible(nId);
    if (m_bCurrentOnly)
        return nId == nCurrentLayer;
    return nId == nCurrentLayer || bIsLayerVisible(nId);
}
