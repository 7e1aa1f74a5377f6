// The project's layer table: a name and a visibility for every layer id, and
// the rule by which the drawing passes decide whether a layer is drawn. The
// current layer belongs to the window and is handed to the queries.
#pragma once

#include <map>

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CRLayers : public CObject
{
public:
    struct sLayer_tab
    {
        CString strName;
        bool bVisible = false;
        bool bBackground = false;
    };

    // One visible normal layer "Standard" with id 0; the current layer only.
    CRLayers();
    CRLayers(const CRLayers& src);
    CRLayers& operator=(const CRLayers& src);

    int nGetCount() const { return (int)m_mapLayers.size(); }
    void vSetLayer(int nId, const CString& strName, bool bVisible, bool bBackground);
    // An id the table does not hold (objects may keep the id of a layer
    // that was removed) counts as a hidden normal layer in all three.
    bool bIsLayerVisible(int nId) const;
    bool bIsBackgroundLayer(int nId) const;
    bool bIsLayerShown(int nId, int nCurrentLayer) const;
    bool bGetCurrentOnly() const { return m_bCurrentOnly != 0; }
    void vSetCurrentOnly(bool bCurrentOnly) { m_bCurrentOnly = bCurrentOnly ? 1 : 0; }

    BYTE m_bCurrentOnly = 1;
    BYTE m_bShowAllBackground = 0;

private:
    const sLayer_tab* pFind(int nId) const;

    std::map<int, sLayer_tab> m_mapLayers;
};
