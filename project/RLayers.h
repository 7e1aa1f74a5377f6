// The project's layer table: a name and a visibility for every layer id, and
// the rule by which the drawing passes decide whether a layer is drawn. The
// current layer belongs to the window and is handed to the queries.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CArchive;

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
    ~CRLayers() override;
    CRLayers& operator=(const CRLayers& src);
    // Both flags and every entry alike, names compared with case.
    bool operator==(const CRLayers& other) const;
    bool operator!=(const CRLayers& other) const { return !(*this == other); }

    // The name of the layer every new table starts with.
    static CString strGetStandardName();

    int nGetCount() const { return (int)m_mapLayers.GetCount(); }
    // Empties the table; the two flags stay.
    void vRemoveAll();
    void vSetLayer(int nId, const CString& strName, bool bVisible, bool bBackground);
    bool bRemoveLayer(int nId);
    // The smallest id of 0 or more that no layer uses.
    int nGetFreeId() const;
    // A visible layer under the smallest free id, which it returns.
    int nAddLayer(const CString& strName, bool bBackground);
    // The first layer of that name (without case): kind 0 normal layers
    // only, 1 background layers only, anything else every layer; -1 for none.
    int nFindLayer(const CString& strName, int nKind) const;
    // Empty for an id the table does not hold.
    CString strGetLayerName(int nId) const;
    // An id the table does not hold (objects may keep the id of a layer
    // that was removed) counts as a hidden normal layer in all three.
    bool bIsLayerVisible(int nId) const;
    bool bIsBackgroundLayer(int nId) const;
    bool bIsLayerShown(int nId, int nCurrentLayer) const;
    bool bGetCurrentOnly() const { return m_bCurrentOnly != 0; }
    void vSetCurrentOnly(bool bCurrentOnly) { m_bCurrentOnly = bCurrentOnly ? 1 : 0; }
    // These append to the array they are given.
    void vGetLayerNames(CStringArray& aNames) const;
    void vGetLayerIds(CUIntArray& aIds) const;
    void vGetBackgroundNames(CStringArray& aNames) const;
    void vGetBackgroundIds(CUIntArray& aIds) const;

    // The show-all-background flag and each layer's background flag are
    // in the project file from format 370.
    void Serialize(CArchive& ar) override;

    BYTE m_bCurrentOnly = 1;
    BYTE m_bShowAllBackground = 0;

    // Changes with every change of the table's layers, and no two tables
    // ever made share one: with the two flags above it tells whether an
    // answer kept from the table still holds.
    unsigned long long nGetRevision() const { return m_nRevision; }

private:
    void vChanged();
    const sLayer_tab* pFind(int nId) const;
    void vCollect(bool bBackground, CStringArray* pNames, CUIntArray* pIds) const;

    CMap<int, int, sLayer_tab, const sLayer_tab&> m_mapLayers{10};
    unsigned long long m_nRevision = 0;
};

// A layer record without its id, as the table stores it.
template <>
void AFXAPI SerializeElements<CRLayers::sLayer_tab>(CArchive& ar, CRLayers::sLayer_tab* pElements, INT_PTR nCount);
