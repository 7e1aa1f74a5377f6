/*
 * Holds the layers in a map from id to record, answers whether a layer is drawn, and reads and
 * writes the table. Every change to the layers goes through vSetLayer, bRemoveLayer, vRemoveAll or
 * assignment, and each of these calls vChanged for a new revision number. The two display flags
 * change without one. Lookups by id go through pFind, while searches by name, the collected lists
 * and storing walk the map in its own iteration order, which is not the order of ids.
 */
#include "project/RLayers.h"

#include "core/GPoint.h"
#include "platform/afx/AfxArchive.h"

#include <atomic>
#include <vector>

namespace layers
{
constexpr UINT IDS_STANDARD_LAYER = 64242;
// The first project format whose layer table knows background layers.
constexpr short nBackgroundFormat = 370;

// Flags take a 16-bit word in the archive, not a byte; bReadFlag must read the same size or
// everything behind it shifts.
void vWriteFlag(CArchive& ar, bool bFlag) { ar << (WORD)(bFlag ? 1 : 0); }

bool bReadFlag(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w != 0;
}
} // namespace layers

CString CRLayers::strGetStandardName()
{
    CString strName;
    if (!strName.LoadString(layers::IDS_STANDARD_LAYER))
        strName = "Standard";
    return strName;
}

CRLayers::CRLayers() { vSetLayer(0, strGetStandardName(), true, false); }

// One counter serves all tables, which is what keeps two tables from sharing a number. Relaxed
// order is enough because only the uniqueness of the number matters. Numbers start at 1, and every
// constructor gets here, so a finished table never has revision 0.
void CRLayers::vChanged()
{
    // Tables are made by other threads too.
    static std::atomic<unsigned long long> s_nRevisions {0};
    m_nRevision = s_nRevisions.fetch_add(1, std::memory_order_relaxed) + 1;
}

CRLayers::CRLayers(const CRLayers& src) : CObject() { *this = src; }

CRLayers::~CRLayers() { m_mapLayers.RemoveAll(); }

CRLayers& CRLayers::operator=(const CRLayers& src)
{
    if (&src == this)
        return *this;
    m_bCurrentOnly = src.m_bCurrentOnly;
    m_bShowAllBackground = src.m_bShowAllBackground;
    // A copy gets its own number instead of the source's, since the two tables can change
    // separately from here on.
    vChanged();
    m_mapLayers.RemoveAll();
    // Entered in the source's iteration order, so that a copy keeps each
    // bucket's order and writes its records in the same order.
    std::vector<const CMap<int, int, sLayer_tab, const sLayer_tab&>::CPair*> aPairs;
    for (auto* p = src.m_mapLayers.PGetFirstAssoc(); p != nullptr; p = src.m_mapLayers.PGetNextAssoc(p))
        aPairs.push_back(p);
    // The map puts a new entry at the head of its bucket, so the pairs are entered backwards: for
    // a bucket listing A, B, first B goes in, then A lands before it.
    for (auto it = aPairs.rbegin(); it != aPairs.rend(); ++it)
        m_mapLayers[(*it)->key] = (*it)->value;
    return *this;
}

// Looks entries up by id, so iteration order does not matter, and the revision is left out. With
// equal counts and unique ids, finding each entry here in the other table is enough; no second
// pass is needed.
bool CRLayers::operator==(const CRLayers& other) const
{
    if ((m_bCurrentOnly != 0) != (other.m_bCurrentOnly != 0) ||
        (m_bShowAllBackground != 0) != (other.m_bShowAllBackground != 0) || nGetCount() != other.nGetCount())
        return false;
    for (auto* p = m_mapLayers.PGetFirstAssoc(); p != nullptr; p = m_mapLayers.PGetNextAssoc(p))
    {
        const sLayer_tab* pOther = other.pFind(p->key);
        if (pOther == nullptr || pOther->strName != p->value.strName || pOther->bVisible != p->value.bVisible ||
            pOther->bBackground != p->value.bBackground)
            return false;
    }
    return true;
}

void CRLayers::vRemoveAll()
{
    vChanged();
    m_mapLayers.RemoveAll();
}

void CRLayers::vSetLayer(int nId, const CString& strName, bool bVisible, bool bBackground)
{
    vChanged();
    // Creates the entry if the id is new, otherwise overwrites the existing layer.
    sLayer_tab& layer = m_mapLayers[nId];
    layer.strName = strName;
    layer.bVisible = bVisible;
    layer.bBackground = bBackground;
}

bool CRLayers::bRemoveLayer(int nId)
{
    // The revision moves on even if the id is not found; kept answers are then dropped needlessly
    // but never wrongly kept.
    vChanged();
    return m_mapLayers.RemoveKey(nId) != FALSE;
}

// With ids 0, 1 and 3 taken this returns 2, and with an empty table 0. An id freed by bRemoveLayer
// is given out again, so objects that kept it then belong to the new layer.
int CRLayers::nGetFreeId() const
{
    int nId = 0;
    while (pFind(nId) != nullptr)
        nId++;
    return nId;
}

int CRLayers::nAddLayer(const CString& strName, bool bBackground)
{
    const int nId = nGetFreeId();
    vSetLayer(nId, strName, true, bBackground);
    return nId;
}

// Names need not be unique; among several matches the first in iteration order wins, not the
// lowest id.
int CRLayers::nFindLayer(const CString& strName, int nKind) const
{
    for (auto* p = m_mapLayers.PGetFirstAssoc(); p != nullptr; p = m_mapLayers.PGetNextAssoc(p))
    {
        if ((nKind == 0 && p->value.bBackground) || (nKind == 1 && !p->value.bBackground))
            continue;
        if (p->value.strName.CompareNoCase(strName) == 0)
            return p->key;
    }
    return -1;
}

CString CRLayers::strGetLayerName(int nId) const
{
    const sLayer_tab* p = pFind(nId);
    return p != nullptr ? p->strName : CString();
}

const CRLayers::sLayer_tab* CRLayers::pFind(int nId) const
{
    auto* p = m_mapLayers.PLookup(nId);
    return p != nullptr ? &p->value : nullptr;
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

// Background layers are decided first, so the current-only flag never hides them. With current
// layer 2, a visible normal layer 5 is drawn only while current-only is off. The current layer is
// drawn even if its own visible flag is off.
bool CRLayers::bIsLayerShown(int nId, int nCurrentLayer) const
{
    if (bIsBackgroundLayer(nId))
        return m_bShowAllBackground != 0 || bIsLayerVisible(nId);
    if (m_bCurrentOnly)
        return nId == nCurrentLayer;
    return nId == nCurrentLayer || bIsLayerVisible(nId);
}

// Names and ids come out in the same iteration order, so separate calls for each give arrays that
// match index by index, provided the table did not change in between and both arrays started
// empty.
void CRLayers::vCollect(bool bBackground, CStringArray* pNames, CUIntArray* pIds) const
{
    for (auto* p = m_mapLayers.PGetFirstAssoc(); p != nullptr; p = m_mapLayers.PGetNextAssoc(p))
    {
        if (p->value.bBackground != bBackground)
            continue;
        if (pNames != nullptr)
            pNames->Add(p->value.strName);
        if (pIds != nullptr)
            pIds->Add((UINT)p->key);
    }
}

void CRLayers::vGetLayerNames(CStringArray& aNames) const { vCollect(false, &aNames, nullptr); }
void CRLayers::vGetLayerIds(CUIntArray& aIds) const { vCollect(false, nullptr, &aIds); }
void CRLayers::vGetBackgroundNames(CStringArray& aNames) const { vCollect(true, &aNames, nullptr); }
void CRLayers::vGetBackgroundIds(CUIntArray& aIds) const { vCollect(true, nullptr, &aIds); }

template <>
void AFXAPI SerializeElements<CRLayers::sLayer_tab>(CArchive& ar, CRLayers::sLayer_tab* pElements, INT_PTR nCount)
{
    // Before format 370 a record has no word for the background flag. The && in the loading branch
    // then skips the read as well, which keeps the archive position right.
    const bool bBackground = nGetArchiveFormat(ar) >= layers::nBackgroundFormat;
    for (INT_PTR i = 0; i < nCount; i++)
    {
        CRLayers::sLayer_tab& layer = pElements[i];
        if (ar.IsStoring())
        {
            ar << layer.strName;
            layers::vWriteFlag(ar, layer.bVisible);
            if (bBackground)
                layers::vWriteFlag(ar, layer.bBackground);
            continue;
        }
        ar >> layer.strName;
        layer.bVisible = layers::bReadFlag(ar);
        // Older projects know normal layers only.
        layer.bBackground = bBackground && layers::bReadFlag(ar);
    }
}

// Order in the archive: current-only flag, show-all-background flag from format 370, count, then
// for each layer its id followed by its record. Both branches must keep to it.
void CRLayers::Serialize(CArchive& ar)
{
    const bool bBackground = nGetArchiveFormat(ar) >= layers::nBackgroundFormat;
    if (ar.IsStoring())
    {
        layers::vWriteFlag(ar, m_bCurrentOnly != 0);
        if (bBackground)
            layers::vWriteFlag(ar, m_bShowAllBackground != 0);
        ar << (LONG)nGetCount();
        for (auto* p = m_mapLayers.PGetFirstAssoc(); p != nullptr; p = m_mapLayers.PGetNextAssoc(p))
        {
            ar << (LONG)p->key;
            // The cast is needed because the same function also loads; while storing it only reads
            // the record.
            SerializeElements(ar, const_cast<sLayer_tab*>(&p->value), 1);
        }
        return;
    }
    // Drops the standard layer the constructor made, so the table ends up with the stored layers
    // alone.
    vRemoveAll();
    m_bCurrentOnly = layers::bReadFlag(ar) ? 1 : 0;
    if (bBackground)
        m_bShowAllBackground = layers::bReadFlag(ar) ? 1 : 0;
    LONG nCount = 0;
    ar >> nCount;
    for (LONG i = 0; i < nCount; i++)
    {
        LONG nId = 0;
        sLayer_tab layer;
        ar >> nId;
        SerializeElements(ar, &layer, 1);
        // If an id occurs twice in the archive, the later record replaces the earlier one.
        vSetLayer((int)nId, layer.strName, layer.bVisible, layer.bBackground);
    }
}
