// The stored form of an imported DXF drawing: its objects by their places
// in the document's lists, the converter settings and the placements in the
// layout of the project's format.
#include "script/ImportedObject.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxArchive.h"
#include "project/AppFlags.h"
#include "truss/TrussAr.h"

#include <cstring>

namespace kvimporteddxfstore
{
// Stores and loads an imported drawing in the format version the document carries, so the same
// thresholds steer both directions. The objects themselves are not written: they go out as index
// and kind through SListAccess, and loading looks those pairs up again, so the document's lists
// must already be filled, in the stored order. The settings follow in a fixed sequence, then the
// placements, whose layout depends on the version. Reading and writing must stay in step, because
// the archive holds plain values without field names.
constexpr short nFormatAbsoluteAnchors = 536;
constexpr short nFormatPlacementLists = 535;
constexpr short nFormatShift = 533;
constexpr short nFormatFrozen = 531;

// The document's lists an imported drawing's objects live in, by kind.
struct SListAccess
{
    CKapDoc* pDoc;

    // Kinds 1 to 3 are linked lists, 4 to 7 arrays, and a kind that belongs to the other accessor
    // gives null here. The numbers go into the archive, so renumbering them would send stored
    // pairs to the wrong list.
    CRDrawingObList* pList(int nKind) const
    {
        switch (nKind)
        {
        case 1: return pDoc->pGetDrawingList(0);
        case 2: return pDoc->pGetDrawingList(1);
        case 3: return pDoc->pGetBackgroundList();
        default: return nullptr;
        }
    }
    CObArray* pArray(int nKind) const
    {
        switch (nKind)
        {
        case 4: return pDoc->pGetTextAr();
        case 5: return pDoc->pGetRichTextAr();
        case 6: return pDoc->pGetTrussAr();
        case 7: return pDoc->pGetMLineAr();
        default: return nullptr;
        }
    }
    // Searches kind by kind, 1 to 7, and the first match wins. Both out parameters double as loop
    // counters, so they mean something only when it returns true: an object third in the text
    // array gives index 2 and kind 4.
    bool bFind(const CObject* pObject, int& nIndex, int& nKind) const
    {
        for (nKind = 1; nKind <= 7; ++nKind)
        {
            if (CRDrawingObList* pObList = pList(nKind))
            {
                nIndex = 0;
                for (POSITION pos = pObList->GetHeadPosition(); pos != nullptr; ++nIndex)
                    if (pObList->GetNext(pos) == pObject)
                        return true;
            }
            else if (CObArray* pObArray = pArray(nKind))
            {
                for (nIndex = 0; nIndex < int(pObArray->GetSize()); ++nIndex)
                    if (pObArray->GetAt(nIndex) == pObject)
                        return true;
            }
        }
        return false;
    }
    // The inverse of bFind. A negative index, one past the end, an unknown kind or an array
    // element that is no CRObject gives null, which the caller skips.
    CRObject* pResolve(int nIndex, int nKind) const
    {
        if (nIndex < 0)
            return nullptr;
        if (CRDrawingObList* pObList = pList(nKind))
        {
            POSITION pos = pObList->FindIndex(nIndex);
            return pos != nullptr ? pObList->GetAt(pos) : nullptr;
        }
        if (CObArray* pObArray = pArray(nKind))
            return nIndex < pObArray->GetSize() ? dynamic_cast<CRObject*>(pObArray->GetAt(nIndex)) : nullptr;
        return nullptr;
    }
};

// Writes a count and then the scalings in list order. Serialize works in both directions and is
// therefore not const, hence the cast.
void vStoreScalings(CArchive& ar, const std::vector<CRScaling>& aScalings)
{
    ar << WORD(aScalings.size());
    for (const CRScaling& scaling : aScalings)
        const_cast<CRScaling&>(scaling).Serialize(ar);
}

void vLoadScalings(CArchive& ar, std::vector<CRScaling>& aScalings)
{
    WORD nCount = 0;
    ar >> nCount;
    for (WORD i = 0; i < nCount; ++i)
    {
        CRScaling scaling;
        scaling.Serialize(ar);
        aScalings.push_back(scaling);
    }
}

void vSerializeByte(CArchive& ar, BYTE& b)
{
    if (ar.IsStoring())
        ar << b;
    else
        ar >> b;
}

void vSerializeInt(CArchive& ar, int& n)
{
    if (ar.IsStoring())
        ar << int32_t(n);
    else
    {
        int32_t nValue = 0;
        ar >> nValue;
        n = nValue;
    }
}

bool bLiveUpdate() { return CRAppFlags::pInstance()->bGet("LiveDXFUpdate"); }
} // namespace kvimporteddxfstore

void CImportedObject::Serialize(CArchive& ar)
{
    using namespace kvimporteddxfstore;
    auto* pDoc = DYNAMIC_DOWNCAST(CKapDoc, (CObject*)ar.m_pDocument);
    if (pDoc == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    const short nFormat = pDoc->m_nFormatVersion;
    const SListAccess lists {pDoc};

    CGPoint ptLegacyAnchor;
    if (ar.IsStoring())
    {
        // The pairs are collected before anything is written, because the count must match what
        // follows: with five objects of which one is in no list, the count is 4 and that object is
        // left out.
        std::vector<std::pair<int, int>> aPairs;
        for (INT_PTR i = 0; i < m_aObjects.GetSize(); ++i)
        {
            int nIndex = 0, nKind = 0;
            if (lists.bFind(m_aObjects.GetAt(i), nIndex, nKind))
                aPairs.emplace_back(nIndex, nKind);
        }
        ar << WORD(aPairs.size());
        for (const auto& [nIndex, nKind] : aPairs)
            ar << int32_t(nIndex) << int32_t(nKind);
        // Formats before 536 have room for one anchor, so the first placement in the map's name
        // order supplies it; with no placements the default point goes out.
        if (!m_mapPlacements.empty())
            ptLegacyAnchor = m_mapPlacements.begin()->second.ptAnchor;
        if (nFormat < nFormatAbsoluteAnchors)
            ar << ptLegacyAnchor;
    }
    else
    {
        m_aObjects.RemoveAll();
        WORD nCount = 0;
        ar >> nCount;
        for (WORD i = 0; i < nCount; ++i)
        {
            int32_t nIndex = 0, nKind = 0;
            ar >> nIndex >> nKind;
            // A pair that resolves to nothing is dropped; both its numbers have been read by then,
            // so the archive stays at the right position.
            if (CRObject* pObject = lists.pResolve(nIndex, nKind))
                m_aObjects.Add(pObject);
        }
        if (nFormat < nFormatAbsoluteAnchors)
        {
            ar >> ptLegacyAnchor;
            // These formats store no such flag, so it is set here, against the member's default of
            // 1; from 536 on it is read at the very end.
            m_bAbsoluteAnchors = 0;
        }
    }

    vSerializeInt(ar, m_nLayerOption);
    if (ar.IsStoring())
        ar << m_strLayerText;
    else
        ar >> m_strLayerText;
    vSerializeByte(ar, m_bIgnoreText);
    vSerializeByte(ar, m_bIgnoreHiddenLayers);
    vSerializeByte(ar, m_bIgnoreUnknownLayers);
    vSerializeByte(ar, m_bShowOnOutput);
    vSerializeInt(ar, m_nImportAs);
    vSerializeByte(ar, m_bIncludeColors);
    if (ar.IsStoring())
        ar << m_strLineTypeKey;
    else
        ar >> m_strLineTypeKey;
    vSerializeByte(ar, m_bIncludeLineType);
    if (ar.IsStoring())
        ar << m_strLineThickKey;
    else
        ar >> m_strLineThickKey;
    vSerializeByte(ar, m_bIncludeLineThick);
    if (ar.IsStoring())
        ar << m_dScale;
    else
    {
        ar >> m_dScale;
        if (m_dScale == 0.0)
            m_dScale = 1.0;
    }
    vSerializeByte(ar, m_bAutoPlacement);
    vSerializeInt(ar, m_nPlacementType);
    vSerializeInt(ar, m_nPlacementExtent);
    vSerializeInt(ar, m_nPlacementMaxQty);
    if (ar.IsStoring())
        ar << m_dPlacementMaxSize;
    else
        ar >> m_dPlacementMaxSize;
    vSerializeInt(ar, m_nGrouping);
    vSerializeByte(ar, m_bGrowDownwards);

    if (ar.IsStoring())
    {
        ar << WORD(m_mapSelectedLayers.size());
        for (const auto& [strLayer, bSelected] : m_mapSelectedLayers)
            ar << strLayer << bSelected;
        ar << WORD(m_arFiles.GetSize());
        for (INT_PTR i = 0; i < m_arFiles.GetSize(); ++i)
            ar << m_arFiles[i];
        ar << m_strResultFile;
    }
    else
    {
        // The object may already hold layers and files from its construction; without clearing,
        // the stored ones would be added to them.
        m_mapSelectedLayers.clear();
        WORD nLayers = 0;
        ar >> nLayers;
        for (WORD i = 0; i < nLayers; ++i)
        {
            CString strLayer;
            BYTE bSelected = 0;
            ar >> strLayer >> bSelected;
            m_mapSelectedLayers[strLayer] = bSelected;
        }
        m_arFiles.RemoveAll();
        WORD nFiles = 0;
        ar >> nFiles;
        for (WORD i = 0; i < nFiles; ++i)
        {
            CString strFile;
            ar >> strFile;
            m_arFiles.Add(strFile);
        }
        ar >> m_strResultFile;
    }

    // A placement a stored project names, made as construction would.
    auto placementFor = [this](const CString& strName) -> CRImportPlacement& {
        auto it = m_mapPlacements.find(strName);
        if (it != m_mapPlacements.end())
            return it->second;
        CRImportPlacement placement;
        // The default matters where no flag is stored: before 531, and in 535 for a name that
        // appears only in the shift or scaling list. Elsewhere the value read replaces it.
        placement.bFrozen = bLiveUpdate() ? 0 : 1;
        return m_mapPlacements[strName] = placement;
    };

    if (nFormat < nFormatFrozen)
    {
        // Nothing to write when storing: the anchor went out before the settings. Loading puts it
        // on a placement under the empty name.
        if (!ar.IsStoring())
            placementFor(CString()).ptAnchor = ptLegacyAnchor;
    }
    else if (nFormat < nFormatPlacementLists)
    {
        if (ar.IsStoring())
        {
            CRImportPlacement none;
            const CRImportPlacement* pPlacement = pGetPlacement(CString());
            // One record must stand for the whole map: the placement with the empty name if there
            // is one, else the first in name order, else the defaults, which are frozen. With only
            // A and B in the map, A is written and B is not.
            if (pPlacement == nullptr)
                pPlacement = m_mapPlacements.empty() ? &none : &m_mapPlacements.begin()->second;
            ar << pPlacement->bFrozen;
            // Formats 531 and 532 end after the flag; 533 and 534 carry the shift and scalings
            // too.
            if (nFormat >= nFormatShift)
            {
                ar << pPlacement->ptShift;
                vStoreScalings(ar, pPlacement->aScalings);
            }
        }
        else
        {
            CRImportPlacement& placement = placementFor(CString());
            ar >> placement.bFrozen;
            if (nFormat >= nFormatShift)
            {
                CGPoint ptShift;
                ar >> ptShift;
                placement.ptShift += ptShift;
                vLoadScalings(ar, placement.aScalings);
            }
            placement.ptAnchor = ptLegacyAnchor;
        }
    }
    else if (nFormat == nFormatPlacementLists)
    {
        if (ar.IsStoring())
        {
            // Format 535 keeps three separate lists, each with its own count and its own copy of
            // the names: flags, then shifts, then scalings.
            ar << WORD(m_mapPlacements.size());
            for (const auto& [strName, placement] : m_mapPlacements)
                ar << strName << placement.bFrozen;
            ar << WORD(m_mapPlacements.size());
            for (const auto& [strName, placement] : m_mapPlacements)
                ar << strName << placement.ptShift;
            ar << WORD(m_mapPlacements.size());
            for (const auto& [strName, placement] : m_mapPlacements)
            {
                ar << strName;
                vStoreScalings(ar, placement.aScalings);
            }
        }
        else
        {
            WORD nCount = 0;
            ar >> nCount;
            for (WORD i = 0; i < nCount; ++i)
            {
                CString strName;
                ar >> strName;
                CRImportPlacement& placement = placementFor(strName);
                ar >> placement.bFrozen;
                // The format has one anchor for the whole drawing, so each name receives the same
                // one; the later lists repeat this for names the first did not have.
                placement.ptAnchor = ptLegacyAnchor;
            }
            ar >> nCount;
            for (WORD i = 0; i < nCount; ++i)
            {
                CString strName;
                CGPoint ptShift;
                ar >> strName >> ptShift;
                CRImportPlacement& placement = placementFor(strName);
                placement.ptShift += ptShift;
                placement.ptAnchor = ptLegacyAnchor;
            }
            ar >> nCount;
            for (WORD i = 0; i < nCount; ++i)
            {
                CString strName;
                ar >> strName;
                CRImportPlacement& placement = placementFor(strName);
                vLoadScalings(ar, placement.aScalings);
                placement.ptAnchor = ptLegacyAnchor;
            }
        }
    }
    else if (ar.IsStoring())
    {
        ar << WORD(m_mapPlacements.size());
        for (const auto& [strName, placement] : m_mapPlacements)
        {
            // From 536 each placement is one record with its own anchor, which is why no shared
            // anchor precedes the settings. The loading branch repeats this field order.
            ar << strName << placement.bFrozen << placement.ptShift;
            vStoreScalings(ar, placement.aScalings);
            ar << placement.ptAnchor;
        }
        ar << m_bAbsoluteAnchors;
    }
    else
    {
        WORD nCount = 0;
        ar >> nCount;
        for (WORD i = 0; i < nCount; ++i)
        {
            CString strName;
            CRImportPlacement placement;
            ar >> strName >> placement.bFrozen >> placement.ptShift;
            vLoadScalings(ar, placement.aScalings);
            ar >> placement.ptAnchor;
            m_mapPlacements[strName] = placement;
        }
        ar >> m_bAbsoluteAnchors;
    }
}
