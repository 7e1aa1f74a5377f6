/*
 * Keeps the catalogue of decking items in one map per category, keyed by GUID, and the set of
 * ancillary items chosen from it. pGetDeckingInventory holds one shared catalogue and fills it
 * from an XML file through nLoad, bAddRecord and nInsert. The maps own their items, so callers get
 * borrowed pointers or ids. CRDeckingAncillaries stores only ids and quantities, starting from the
 * catalogue's first item of each kind. GUIDs are read and ordered as text but archived as raw
 * bytes.
 */
#include "floor/RDeckingInventory.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/brelutils/ui/BrelUtilsInventory.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinOle.h"
#include "runtime/KnownMissingFile.h"

#include <cstring>

namespace kvinventory
{
constexpr short nFirstAncillaryFormat = 524;

CKapDoc* pDocOf(CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }
} // namespace kvinventory

int nAncillaryCategory(int nAncillary)
{
    if (nAncillary == 1)
        return eInvGlue;
    if (nAncillary == 2)
        return eInvTape;
    return eInvScrew;
}

CRInventoryItem::CRInventoryItem(const GUID& guid, const CString& strItemName, double dItemWidth, double dItemLength,
                                 double dItemDepth, bool bItemListed, int nItemCategory)
    : guidItem(guid), dWidth(dItemWidth), dLength(dItemLength), dDepth(dItemDepth), strName(strItemName),
      bListed(bItemListed), nCategory(nItemCategory)
{
}

bool CRInventoryItem::bIsValid() const
{
    if (nCategory < 0 || nCategory >= nInventoryCategoryCount || bIsNullGUID(guidItem) || strName.IsEmpty())
        return false;
    // Only sheets need a size, and each measure must be above 1.0: a sheet of 2400 x 600 x 1.0 is
    // refused, while a screw with zero sizes passes.
    if (nCategory == eInvSheet && (dWidth <= 1.0 || dLength <= 1.0 || dDepth <= 1.0))
        return false;
    return true;
}

bool bGuidLess(const GUID& a, const GUID& b)
{
    if (IsEqualGUID(a, b))
        return false;
    CString strA, strB;
    bGuidToString(a, strA);
    bGuidToString(b, strB);
    return std::strcmp(strA, strB) < 0;
}

// ---------------------------------------------------------------------------
// The inventory

CRDeckingInventory::~CRDeckingInventory() { vClear(); }

void CRDeckingInventory::vClear()
{
    for (auto& map : m_aMaps)
    {
        for (auto& entry : map)
            delete entry.second;
        map.clear();
    }
}

// Adds to what is already there without clearing it. The result counts new keys only: for five
// records, one of them invalid and one repeating an earlier key, it is 3.
int CRDeckingInventory::nLoad(const CString& strPath)
{
    CInventoryRecordList records;
    if (GetInventoryCollection(strPath, records) <= 0)
        return 0;
    int nAdded = 0;
    for (const CInventoryRecord& r : records)
        if (bAddRecord(std::get<0>(r), std::get<1>(r), std::get<2>(r), std::get<3>(r), std::get<4>(r),
                       std::get<5>(r), std::get<6>(r)))
            ++nAdded;
    return nAdded;
}

bool CRDeckingInventory::bAddRecord(const CString& strGuid, const CString& strName, double dWidth, double dLength,
                                    double dDepth, bool bListed, short nCategory)
{
    CRInventoryItem* pItem = pNewInventoryItem(strGuid, strName, dWidth, dLength, dDepth, bListed, nCategory);
    if (pItem == nullptr)
        return false;
    if (!pItem->bIsValid())
    {
        delete pItem;
        return false;
    }
    // nInsert returns the size of the map, so growth tells a new key from a replaced one. A
    // replacement yields false although the item is stored.
    const int nBefore = nGetCount(nCategory);
    return nInsert(nCategory, pItem) > nBefore;
}

// Takes ownership of pItem in each branch, also when it refuses the item, so the caller must not
// delete it afterwards.
int CRDeckingInventory::nInsert(int nCategory, CRInventoryItem* pItem)
{
    if (!bValidCategory(nCategory))
    {
        delete pItem;
        return 0;
    }
    auto& map = m_aMaps[nCategory];
    if (pItem == nullptr || !pItem->bIsValid())
    {
        delete pItem;
        return int(map.size());
    }
    // An item already in the map must not be passed in again, because the stored one is deleted
    // before pItem takes its place.
    auto it = map.find(pItem->guidItem);
    if (it != map.end())
    {
        // The last record of a key wins.
        delete it->second;
        it->second = pItem;
    }
    else
        map.emplace(pItem->guidItem, pItem);
    return int(map.size());
}

short CRDeckingInventory::nGetCount(int nCategory) const
{
    return bValidCategory(nCategory) ? short(m_aMaps[nCategory].size()) : short(0);
}

// The item stays owned by the inventory, and the pointer holds only until that item is replaced or
// the inventory cleared. On false, *ppItem is untouched.
bool CRDeckingInventory::bFindItem(int nCategory, const GUID& guid, const CRInventoryItem** ppItem) const
{
    if (!bValidCategory(nCategory) || ppItem == nullptr)
        return false;
    auto it = m_aMaps[nCategory].find(guid);
    if (it == m_aMaps[nCategory].end())
        return false;
    *ppItem = it->second;
    return true;
}

int CRDeckingInventory::nGetItemIds(int nCategory, std::vector<GUID>& aIds) const
{
    if (!bValidCategory(nCategory))
        return 0;
    aIds.clear();
    for (const auto& entry : m_aMaps[nCategory])
        aIds.push_back(entry.first);
    return int(aIds.size());
}

// The result is never null, but the catalogue can be empty. While it holds an item the file is not
// read again, so later changes to the file go unseen.
CRDeckingInventory* pGetDeckingInventory()
{
    static CRDeckingInventory s_inventory;
    int nItems = 0;
    for (int i = 0; i < nInventoryCategoryCount; ++i)
        nItems += s_inventory.nGetCount(i);
    // A missing or empty file is tried again at the next access; a file
    // still missing by the names on its way needs no new look: an open asks
    // for the inventory once per decking default it builds.
    if (nItems == 0)
    {
        const CString strPath = strGetDeckingInventoryPath();
        if (!bFileKnownMissing(strPath) && s_inventory.nLoad(strPath) == 0)
            vNoteFileRead(strPath);
    }
    return &s_inventory;
}

CString strGetLocalAppDataFolder()
{
    char szValue[MAX_PATH + 1] = {};
    const DWORD n = GetEnvironmentVariable("LOCALAPPDATA", szValue, sizeof szValue);
    // GetEnvironmentVariable returns 0 for an unset variable and the needed size for a value that
    // does not fit; both give an empty string here.
    if (n == 0 || n >= sizeof szValue)
        return CString();
    return CString(szValue);
}

CString strGetDeckingInventoryPath()
{
    return strGetLocalAppDataFolder() + "\\Qelmar_Products\\Inventories\\" + "Decking.XML";
}

CRInventoryItem* pNewInventoryItem(const CString& strGuid, const CString& strName, double dWidth, double dLength,
                                   double dDepth, bool bListed, short nCategory)
{
    GUID guid;
    if (!bStringToGuid(strGuid, guid))
        return nullptr;
    return new CRInventoryItem(guid, strName, dWidth, dLength, dDepth, bListed, nCategory);
}

bool bStringToGuid(const CString& strText, GUID& guid)
{
    CString str = strText;
    // CLSIDFromString wants the braces, so bare text gets them. Empty text becomes a bare pair of
    // braces and fails, and guid then keeps its value.
    if (str.IsEmpty() || str[0] != '{')
        str = "{" + str + "}";
    const std::u16string strWide = KvToUtf16(str);
    GUID parsed;
    if (FAILED(CLSIDFromString(reinterpret_cast<LPCOLESTR>(strWide.c_str()), &parsed)))
        return false;
    guid = parsed;
    return true;
}

bool bGuidToString(const GUID& guid, CString& strText)
{
    OLECHAR szBuffer[100] = {};
    if (StringFromGUID2(guid, szBuffer, 100) == 0)
        return false;
    strText = KvFromUtf16(reinterpret_cast<LPCWSTR>(szBuffer));
    return true;
}

CString strGetInventoryItemLabel(const CRInventoryItem* pItem)
{
    CString str;
    if (pItem == nullptr)
        return str;
    // A sheet of 2400 x 600 x 21.6 shows its name followed by (2400 x 600 x 22). A category
    // outside both tests gives an empty label.
    if (pItem->nCategory == eInvSheet)
        str.Format("%s (%.0f x %.0f x %.0f)", (LPCTSTR)pItem->strName, pItem->dWidth, pItem->dLength,
                   pItem->dDepth);
    else if (pItem->nCategory >= eInvScrew && pItem->nCategory <= eInvLiftingStrap)
        str = pItem->strName;
    return str;
}

// Writes or reads sixteen bytes in memory order, with no length or version. The mark lists and the
// ancillaries share this layout, so changing it would make stored documents unreadable.
void vSerializeGuid(CArchive& ar, GUID& guid)
{
    BYTE* pBytes = reinterpret_cast<BYTE*>(&guid);
    for (int i = 0; i < (int)sizeof(GUID); ++i)
    {
        if (ar.IsStoring())
            ar << pBytes[i];
        else
            ar >> pBytes[i];
    }
}

// ---------------------------------------------------------------------------
// The ancillary set

CRDeckingAncillaries::CRDeckingAncillaries()
{
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    for (int i = 0; i < nAncillaryCount; ++i)
    {
        std::vector<GUID> aIds;
        // The default is the first id in map order; an empty category leaves the item as it was
        // initialised.
        if (pInventory->nGetItemIds(nAncillaryCategory(i), aIds) > 0)
            m_aItems[i] = aIds.front();
    }
}

// An index out of range reads as zero here and in GetItemId, and changes nothing in the two
// setters.
double CRDeckingAncillaries::dGetQuantity(int nIndex) const
{
    return nIndex >= 0 && nIndex < nAncillaryCount ? m_adQuantities[nIndex] : 0.0;
}

GUID CRDeckingAncillaries::GetItemId(int nIndex) const
{
    return nIndex >= 0 && nIndex < nAncillaryCount ? m_aItems[nIndex] : GUID{};
}

void CRDeckingAncillaries::vSetQuantity(int nIndex, double dValue)
{
    if (nIndex >= 0 && nIndex < nAncillaryCount)
        m_adQuantities[nIndex] = dValue;
}

void CRDeckingAncillaries::vSetItemId(int nIndex, const GUID& guid)
{
    if (nIndex >= 0 && nIndex < nAncillaryCount)
        m_aItems[nIndex] = guid;
}

void CRDeckingAncillaries::Serialize(CArchive& ar)
{
    // A document of an older format has no ancillary data, so loading one leaves the set with the
    // values it had.
    CKapDoc* pDoc = kvinventory::pDocOf(ar);
    if (pDoc == nullptr || pDoc->m_nFormatVersion < kvinventory::nFirstAncillaryFormat)
        return;
    if (ar.IsStoring())
    {
        ar << int(nAncillaryCount);
        for (int i = 0; i < nAncillaryCount; ++i)
        {
            vSerializeGuid(ar, m_aItems[i]);
            ar << m_adQuantities[i];
        }
        return;
    }
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i)
    {
        GUID guid{};
        double dQuantity = 0.0;
        // Both values are read even for an entry that is dropped, or the next read would start at
        // the wrong place. A stored count of 2 leaves the third item and quantity as they were.
        vSerializeGuid(ar, guid);
        ar >> dQuantity;
        // Entries past the three this program knows are read and dropped.
        if (i < nAncillaryCount)
        {
            m_aItems[i] = guid;
            m_adQuantities[i] = dQuantity;
        }
    }
}
