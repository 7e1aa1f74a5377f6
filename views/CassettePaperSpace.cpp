/*
 * Manages one sheet of a cassette: it clears panels for a new layout, fetches the drawing groups,
 * copies free objects between sheets and stores all of it in an archive. The sheet owns raw
 * pointers in seven panel maps and two arrays, so whatever drops an entry also deletes the object.
 * The flags in m_LaidOut tell which panel types were laid out and also decide what a map record
 * holds in the archive. Serialize runs the same sequence of steps for loading and storing, steered
 * by the document's format version. Dimension lines are read before the panels they refer to, so
 * their links are resolved at the end of a load.
 */
#include "views/CassettePaperSpace.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "drawing/RMLine.h"
#include "floor/RCassette.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "script/ImportedObject.h"

#include <cstring>

namespace kvpaperspace
{
// These limits are compared with the document's m_nFormatVersion in Serialize. The ranges overlap:
// a version 544 record has the old panel layout and the spare byte, but not the flag sets that
// begin at 545.
constexpr int nOldPanelsFirst = 542;
constexpr int nOldPanelsLast = 544;
constexpr int nSpareFormat = 543;
constexpr int nFlagsFormat = 545;
constexpr int nPanelTypesLast = 548;
constexpr int nSettingsFormat = 546;
constexpr int nCaptionsFormat = 559;
constexpr int nKeysFormat = 569;

// Set only while m_aSheetObjects is serialized; nPanelIndexOfId gets no sheet argument and finds
// its sheet here.
CCassettePaperSpace* g_pArchivePaperSpace = nullptr;

// The paper space named while its free objects are stored, and the pending
// dimension-line links emptied before and resolved after.
class CArchiveScope
{
public:
    // The destructor resets the pointer to null, not to an earlier value, so scopes must not be
    // nested. It also runs when the serialization throws.
    explicit CArchiveScope(CCassettePaperSpace* p) { g_pArchivePaperSpace = p; }
    ~CArchiveScope() { g_pArchivePaperSpace = nullptr; }
};

// Serves both directions: the bit goes into b, the byte call stores or replaces b, and the result
// is put back into the bit.
void vSerializeFlag(CArchive& ar, CRBitFlags& flags, int nBit)
{
    bool b = flags.IsFlagSet(nBit);
    vSerializeFlagByte(ar, b);
    flags.SetFlag(nBit, b);
}

// Must run before the object is deleted, or the selection could keep a pointer to freed memory.
// Without an active document or a selection there is nothing to do.
void vDeselect(CRObject* pObject)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr || pObject == nullptr)
        return;
    CObArray aChanged;
    pDoc->pGetSelection()->vDeselectWithParents(pObject, aChanged);
}

// Viewports carry their locked state in their stored record; the sheet
// keeps those whose class says so.
bool bIsLocked(CRObject* pObject)
{
    return pObject != nullptr && pObject->bIsLockedPanel();
}

// Null entries do no harm, since deleting null has no effect. The array is emptied afterwards so
// that no freed pointer stays in it.
void vDeleteAll(CRObAr& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a.GetAt(i);
    a.RemoveAll();
}
} // namespace kvpaperspace

using namespace kvpaperspace;

// The registry text writes each field in capital hexadecimal digits of a
// fixed width, in the order of the fields, so the texts sort as the fields'
// values do; a map of many panels would otherwise write two texts for
// every comparison.
bool CRGuidTextLess::operator()(const GUID& a, const GUID& b) const
{
    // For example, Data1 of 0xA and 0x10 are written 0000000A and 00000010, and both text and
    // number put 0xA first. Stored dimension lines refer to panels by their place in this order,
    // so another order would tie them to other panels.
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    // Data4 is an array of bytes, which memcmp compares as unsigned values from the first byte on.
    return std::memcmp(a.Data4, b.Data4, sizeof a.Data4) < 0;
}

CCassettePaperSpace::CCassettePaperSpace(CRCassette* pOwner) : m_pOwner(pOwner)
{
    m_Settings.m_pOwner = this;
    // The sheet deletes its objects and groups: one that another list of
    // the file holds too would be deleted twice.
    m_aSheetObjects.vOwnWhatIsRead();
    m_aGroups.vOwnWhatIsRead();
}

CCassettePaperSpace::~CCassettePaperSpace()
{
    // Locked viewports go too, as nothing else would delete them once the maps are gone.
    vClearPanels(false);
    vDeleteAll(m_aSheetObjects);
    vDeleteGroups();
}

void CCassettePaperSpace::vDeleteGroups() { vDeleteAll(m_aGroups); }

void CCassettePaperSpace::vClearPanels(bool bKeepLocked)
{
    // The flags are cleared for all types, even those whose locked viewports stay in their maps.
    for (int i = 0; i < ePanelTypeCount; ++i)
        m_LaidOut.SetFlag(i, false);
    for (CPanelObjectMap* pMap : {&m_mapCassetteViewPorts, &m_mapDeckingViewPorts, &m_map3DViewPorts,
                                  &m_mapProfileViewPorts})
    {
        for (auto it = pMap->begin(); it != pMap->end();)
        {
            // The iterator is advanced here only for a viewport that stays; in the other case
            // erase returns the next position, because the erased iterator is no longer valid.
            if (bKeepLocked && bIsLocked(it->second))
            {
                ++it;
                continue;
            }
            vDeselect(it->second);
            delete it->second;
            it = pMap->erase(it);
        }
    }
    // Text panels and captions have no locked state, so bKeepLocked does not spare them.
    for (CPanelObjectMap* pMap : {&m_mapTextPanels, &m_mapDeckingListCaptions, &m_mapDeckingTemplateCaptions})
    {
        for (auto& entry : *pMap)
        {
            vDeselect(entry.second);
            delete entry.second;
        }
        pMap->clear();
    }
}

// Does no layout itself: it discards the old result and leaves m_bRebuildPending set as the
// request for a new one. Locked viewports survive.
void CCassettePaperSpace::vRebuild()
{
    m_bRebuildPending = true;
    vClearPanels(true);
    m_aLaidOutPanels.clear();
    m_Settings.m_mapPanelRects.clear();
}

bool CCassettePaperSpace::bSetPaperSize(int nPaperSize)
{
    // The early return keeps the present panels when the same size is set again.
    if (m_Settings.m_nPaperSize == nPaperSize)
        return false;
    m_Settings.m_nPaperSize = nPaperSize;
    vRebuild();
    return true;
}

const CCassettePaperSpace* CCassettePaperSpace::pFindSheetWithDrawing(CKapDoc* pDoc, const CString& strName) const
{
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i));
        // The sheet's own cassette is passed over as a whole, so its sister sheets never lend
        // their groups.
        if (pCassette == nullptr || pCassette == m_pOwner)
            continue;
        // The returned sheet still belongs to its cassette; the caller may read it but must not
        // delete it.
        for (const CCassettePaperSpace* pOther : pCassette->m_arPaperSpaces)
            if (pOther != this && pOther->m_Settings.m_strDrawingFile == strName)
                return pOther;
    }
    return nullptr;
}

bool CCassettePaperSpace::bSetDrawingFile(const CString& strName)
{
    // A name that differs only in letter case counts as unchanged, and the old spelling stays.
    // True means that the name changed, not that a drawing was found.
    if (m_Settings.m_strDrawingFile.CompareNoCase(strName) == 0)
        return false;
    m_Settings.m_strDrawingFile = strName;
    CKapDoc* pDoc = pGetActiveDoc();
    // Without an active document the new name is kept, but the groups are left as they are.
    if (pDoc == nullptr)
        return true;
    vDeleteGroups();
    if (strName.IsEmpty())
        return true;
    // The first sheet of another cassette that shows the same drawing lends
    // its groups, so the file is not converted again; when that sheet has
    // none (its file was missing then), the file is converted now.
    if (const CCassettePaperSpace* pOther = pFindSheetWithDrawing(pDoc, strName))
    {
        // Groups lie at absolute positions in the paper space, so they are moved by the distance
        // between the two sheets' corners. With this sheet's left at 500 and the other's at 200,
        // dx is 300, and a point at 250 lands at 550, still 50 from the sheet's edge.
        const double dx = m_rcSheet.left - pOther->m_rcSheet.left;
        const double dy = m_rcSheet.top - pOther->m_rcSheet.top;
        for (INT_PTR j = 0; j < pOther->m_aGroups.GetSize(); ++j)
        {
            auto* pGroup = dynamic_cast<CRGroupObject*>(pOther->m_aGroups.GetAt(j));
            if (pGroup == nullptr)
                continue;
            // Each sheet deletes its own groups, so the lender's group is copied rather than
            // shared.
            auto* pCopy = new CRGroupObject(*pGroup);
            pCopy->vMove(dx, dy);
            m_aGroups.Add(pCopy);
        }
        if (!m_aGroups.IsEmpty())
            return true;
    }
    // No other sheet shows it: the file is converted, its groups placed at
    // the sheet's top-left corner in this paper space.
    const CString strPath = strGetSetting(0, 4) + strName;
    CString strFolder, strTitle, strExtension;
    vSplitPath(strPath, strFolder, strTitle, strExtension);
    // The current folder belongs to the whole process, so it is remembered here and put back after
    // the import, provided it could be read.
    char szOldFolder[MAX_PATH] = {};
    const bool bOldFolder = GetCurrentDirectory(MAX_PATH, szOldFolder) != 0;
    if (!strFolder.IsEmpty())
        SetCurrentDirectory(strFolder);
    {
        // The inner block ends the import object's life before its result file is deleted and the
        // folder is restored. The groups are delivered into m_aGroups.
        CImportedObject drawing(&m_aGroups, strPath);
        drawing.vAddShift(strPath, m_rcSheet.left, m_rcSheet.top);
        drawing.vUpdate();
    }
    // The converter's result is gone at once rather than sent to the recycle
    // bin later: it is written afresh at every import, and a late removal
    // could take the next import's file.
    DeleteFile(strFolder + strTitle + ".kqi");
    if (bOldFolder)
        SetCurrentDirectory(szOldFolder);
    return true;
}

void CCassettePaperSpace::vCopyFrom(const CCassettePaperSpace& other)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Copying a sheet onto itself would delete the source first. Without a document nothing is
    // deleted either, because pDuplicate needs one.
    if (pDoc == nullptr || &other == this)
        return;
    vDeleteAll(m_aSheetObjects);
    vDeleteGroups();
    // Both arrays are declared outside the loop, so all pDuplicate calls share them.
    CRObAr aOld, aNew;
    for (INT_PTR i = 0; i < other.m_aSheetObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(other.m_aSheetObjects.GetAt(i));
        if (pObject == nullptr)
            continue;
        if (CRObject* pCopy = pObject->pDuplicate(*pDoc, aOld, aNew))
            m_aSheetObjects.Add(pCopy);
    }
    // The groups keep the other sheet's coordinates; unlike in bSetDrawingFile, no shift is
    // applied. The drawing file name is not taken over here.
    for (INT_PTR i = 0; i < other.m_aGroups.GetSize(); ++i)
        if (auto* pGroup = dynamic_cast<CRGroupObject*>(other.m_aGroups.GetAt(i)))
            m_aGroups.Add(new CRGroupObject(*pGroup));
}

void CCassettePaperSpace::vTakeSettings(const CCassettePaperSpaceSettingsData& settings)
{
    // The drawing file and the paper size are set through their own
    // operations, which fetch the drawing and lay the sheet out again.
    const CString strOldFile = m_Settings.m_strDrawingFile;
    const int nOldSize = m_Settings.m_nPaperSize;
    m_Settings = settings;
    // The settings must point back to this sheet after the assignment, as the constructor
    // arranged.
    m_Settings.m_pOwner = this;
    // The old values are put back because the two setters compare with the current ones. Going
    // from file A to B, leaving B in place would make bSetDrawingFile see no change and keep A's
    // groups.
    m_Settings.m_strDrawingFile = strOldFile;
    m_Settings.m_nPaperSize = nOldSize;
    bSetDrawingFile(settings.m_strDrawingFile);
    bSetPaperSize(settings.m_nPaperSize);
}

// ---------------------------------------------------------------------------
// Storage

void CCassettePaperSpace::vSerializeMap(CArchive& ar, CPanelObjectMap& map, const char* pszClass,
                                        bool bIncludeDefault, bool bKeys)
{
    // There are two record shapes. Without keys it is at most the default panel, with no count or
    // marker, so the reader must know bIncludeDefault beforehand. With keys it is a count followed
    // by pairs of GUID and object.
    const GUID guidNull{};
    if (ar.IsStoring())
    {
        if (!bKeys)
        {
            const auto it = map.find(guidNull);
            if (bIncludeDefault && it != map.end() && it->second != nullptr)
                it->second->Serialize(ar);
            else if (bIncludeDefault)
            {
                // The default panel was laid out but its object is gone: an
                // empty one keeps the record readable.
                CObject* pEmpty = CRuntimeClass::CreateObject(pszClass);
                if (pEmpty == nullptr)
                    AfxThrowArchiveException(CArchiveException::badClass);
                pEmpty->Serialize(ar);
                delete pEmpty;
            }
            return;
        }
        // The count must use the same test as the writing loop, since the reader relies on it.
        // With a default panel, one keyed panel and one null entry, and bIncludeDefault false, the
        // count is 1.
        int nCount = 0;
        for (const auto& entry : map)
            if (entry.second != nullptr && (bIncludeDefault || !bIsNullGUID(entry.first)))
                ++nCount;
        ar << nCount;
        for (auto& entry : map)
        {
            if (entry.second == nullptr || (!bIncludeDefault && bIsNullGUID(entry.first)))
                continue;
            // The map's key is const, while vSerializeGuidBytes takes a reference it can also read
            // into, hence the copy.
            GUID guid = entry.first;
            vSerializeGuidBytes(ar, guid);
            entry.second->Serialize(ar);
        }
        return;
    }
    // Until it is returned, the new object belongs to this function, which deletes it if the class
    // is wrong or the reading throws.
    auto readObject = [&]() -> CRObject* {
        CObject* pNew = CRuntimeClass::CreateObject(pszClass);
        auto* pObject = dynamic_cast<CRObject*>(pNew);
        if (pObject == nullptr)
        {
            delete pNew;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        try
        {
            pObject->Serialize(ar);
        }
        catch (...)
        {
            delete pObject;
            throw;
        }
        return pObject;
    };
    // Takes ownership of the object. If the key is present already, through a repeated GUID or an
    // earlier content of the map, the old object is deleted and replaced.
    auto store = [&map](const GUID& guid, CRObject* pObject) {
        auto it = map.find(guid);
        if (it != map.end())
        {
            delete it->second;
            it->second = pObject;
        }
        else
            map.emplace(guid, pObject);
    };
    if (!bKeys)
    {
        // With the flag off the writer wrote nothing, so nothing may be read; one object too many
        // would shift all that follows.
        if (bIncludeDefault)
            store(guidNull, readObject());
        return;
    }
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i)
    {
        GUID guid{};
        vSerializeGuidBytes(ar, guid);
        CRObject* pObject = readObject();
        // The object has been read all the same, as the archive must move past it before it can be
        // dropped.
        if (bIsNullGUID(guid) && !bIncludeDefault)
        {
            delete pObject;
            continue;
        }
        store(guid, pObject);
    }
}

namespace kvpaperspace
{
// Dimension lines on a panel store the panel's place: the cassette
// viewports in map order, then the decking viewports.
struct CPanelNumbering
{
    // A place in this list is the stored index. With two cassette viewports and three decking
    // ones, the second decking viewport has index 3. The walk in nPanelIndexOfId must keep the
    // same order of maps.
    std::vector<CRObject*> aPanels;
};

// Turns a stored index into a panel id, with 0 for an index outside the list. The pData passed
// must be a CPanelNumbering, since the cast is unchecked.
int nPanelIdAt(int nIndex, void* pData)
{
    const auto* pNumbering = static_cast<const CPanelNumbering*>(pData);
    if (nIndex < 0 || nIndex >= int(pNumbering->aPanels.size()) || pNumbering->aPanels[size_t(nIndex)] == nullptr)
        return 0;
    return pNumbering->aPanels[size_t(nIndex)]->nGetPanelId();
}

// The opposite direction, used while the sheet objects are serialized: the place of the panel with
// this id, or -1 for id 0, an unknown id or no current sheet.
int nPanelIndexOfId(int nPanelId)
{
    CCassettePaperSpace* pSheet = g_pArchivePaperSpace;
    if (pSheet == nullptr || nPanelId == 0)
        return -1;
    int nIndex = 0;
    for (const CPanelObjectMap* pMap : {&pSheet->m_mapCassetteViewPorts, &pSheet->m_mapDeckingViewPorts})
        for (const auto& entry : *pMap)
        {
            if (entry.second != nullptr && entry.second->nGetPanelId() == nPanelId)
                return nIndex;
            ++nIndex;
        }
    return -1;
}
} // namespace kvpaperspace

void CCassettePaperSpace::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // Without a document of this type the version counts as 0, and the free objects are then the
    // only part serialized.
    const int v = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    const bool bStoring = ar.IsStoring();
    const bool bOldPanels = v >= nOldPanelsFirst && v <= nOldPanelsLast;
    const bool bKeys = v >= nKeysFormat;

    // Links left from an earlier read must not be resolved against this sheet's panels.
    if (!bStoring)
        vClearPendingPanelLines();
    {
        CArchiveScope scope(this);
        // The hook depends on the pointer set by the scope, so it is removed on both the normal
        // and the failing path before the scope ends.
        vSetPanelIndexHook(&nPanelIndexOfId);
        try
        {
            if (!bStoring)
                vDeleteAll(m_aSheetObjects);
            m_aSheetObjects.Serialize(ar);
        }
        catch (...)
        {
            vSetPanelIndexHook(nullptr);
            throw;
        }
        vSetPanelIndexHook(nullptr);
    }
    // These flags must come before the maps, because they decide which default panels the map
    // records contain.
    if (v >= nFlagsFormat)
        vSerializeBitFlags(ar, m_LaidOut);
    if (v >= nFlagsFormat && v <= nPanelTypesLast)
        vSerializeBitFlags(ar, m_Settings.m_PanelTypes);
    if (v >= nSettingsFormat)
    {
        m_Settings.vSerializeSettings(ar, v);
        // The groups held so far are owned by the sheet and are deleted before the array is read
        // anew.
        if (!bStoring)
            vDeleteGroups();
        m_aGroups.Serialize(ar);
        m_rcSheet.Serialize(ar);
    }
    if (v >= nOldPanelsFirst)
    {
        // In the old formats each flag byte stands directly before its map. Version 544 runs: flag
        // 0, cassette, flag 1, decking, flag 2, text, flag 3, 3D, four panel type bytes, spare
        // byte.
        if (bOldPanels)
            vSerializeFlag(ar, m_LaidOut, 0);
        vSerializeMap(ar, m_mapCassetteViewPorts, "CRModelViewPort", m_LaidOut.IsFlagSet(0), bKeys);
        // Profile viewports use bit 4 and have no place in the old formats; from 545 on their
        // record lies between cassette and decking.
        if (bOldPanels)
            vSerializeFlag(ar, m_LaidOut, 1);
        else if (v >= nFlagsFormat)
            vSerializeMap(ar, m_mapProfileViewPorts, "CRModelViewPort", m_LaidOut.IsFlagSet(4), bKeys);
        vSerializeMap(ar, m_mapDeckingViewPorts, "CRModelViewPort", m_LaidOut.IsFlagSet(1), bKeys);
        // The captions have no flag of their own and follow that of the decking viewports.
        if (v >= nCaptionsFormat)
        {
            vSerializeMap(ar, m_mapDeckingListCaptions, "RichText", m_LaidOut.IsFlagSet(1), bKeys);
            vSerializeMap(ar, m_mapDeckingTemplateCaptions, "RichText", m_LaidOut.IsFlagSet(1), bKeys);
        }
        if (bOldPanels)
            vSerializeFlag(ar, m_LaidOut, 2);
        vSerializeMap(ar, m_mapTextPanels, "RichText", m_LaidOut.IsFlagSet(2), bKeys);
        if (bOldPanels)
            vSerializeFlag(ar, m_LaidOut, 3);
        vSerializeMap(ar, m_map3DViewPorts, "CR3DViewPort", m_LaidOut.IsFlagSet(3), bKeys);
        if (bOldPanels)
            for (int i = 0; i < 4; ++i)
                vSerializeFlag(ar, m_Settings.m_PanelTypes, i);
    }
    // The byte must be passed over even if its value is of no interest, or the list after it would
    // be read from the wrong place.
    if (v >= nSpareFormat)
        vSerializeFlagByte(ar, m_bSpare);
    if (bKeys)
    {
        if (bStoring)
        {
            ar << int(m_aLaidOutPanels.size());
            // The loop variable is a copy, so the serializing call cannot alter the list.
            for (GUID guid : m_aLaidOutPanels)
                vSerializeGuidBytes(ar, guid);
        }
        else
        {
            int nCount = 0;
            ar >> nCount;
            if (nCount < 0)
                AfxThrowArchiveException(CArchiveException::badIndex);
            m_aLaidOutPanels.clear();
            for (int i = 0; i < nCount; ++i)
            {
                GUID guid{};
                vSerializeGuidBytes(ar, guid);
                m_aLaidOutPanels.push_back(guid);
            }
        }
    }
    // What follows is for loading only; storing must leave the sheet's panels as they are.
    if (bStoring)
        return;
    // The list can be built only now, as the lines were read ahead of the viewport maps.
    CPanelNumbering numbering;
    for (const CPanelObjectMap* pMap : {&m_mapCassetteViewPorts, &m_mapDeckingViewPorts})
        for (const auto& entry : *pMap)
            numbering.aPanels.push_back(entry.second);
    // This has to come before the old formats' panels are cleared, because the numbering holds
    // plain pointers to them.
    vResolvePendingPanelLines(&nPanelIdAt, &numbering);
    // Sheets of these formats are laid out anew with the panel types they
    // switched on.
    if (bOldPanels)
        vClearPanels(false);
}
