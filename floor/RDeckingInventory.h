// The process-wide catalogue of the products decking and cassettes are made
// of, read once from the user's inventory file and looked up by item GUID,
// and the ancillary set (screws, glue, tape per sheet) of a decking area.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinGuid.h"

#include <map>
#include <vector>

class CArchive;

enum EInventoryCategory : short
{
    eInvSheet = 0,
    eInvScrew = 1,
    eInvGlue = 2,
    eInvTape = 3,
    eInvLiftingStrap = 4,
    eInvGableRestraintBracket = 5,
};
constexpr int nInventoryCategoryCount = 6;

// Decking ancillary 1 is glue, 2 tape, every other index screws.
int nAncillaryCategory(int nAncillary);

class CRInventoryItem
{
public:
    CRInventoryItem() = default;
    // The values as given; whether the item is filed is the inventory's call.
    CRInventoryItem(const GUID& guid, const CString& strItemName, double dItemWidth, double dItemLength,
                    double dItemDepth, bool bItemListed, int nItemCategory);

    // A sheet needs all three sizes above 1.
    bool bIsValid() const;

    GUID guidItem{};
    // Sheets: width, length and depth in millimetres; carried for the rest.
    double dWidth = 0.0;
    double dLength = 0.0;
    double dDepth = 0.0;
    CString strName;
    // Only listed items are offered for choice; lookups find every item.
    bool bListed = false;
    int nCategory = 0;
};

// Ordering of the registry text forms, which is Data1, Data2, Data3 as
// unsigned numbers and then the bytes of Data4.
bool bGuidLess(const GUID& a, const GUID& b);
struct CRGuidLess
{
    bool operator()(const GUID& a, const GUID& b) const { return bGuidLess(a, b); }
};

class CRDeckingInventory
{
public:
    CRDeckingInventory() = default;
    ~CRDeckingInventory();
    CRDeckingInventory(const CRDeckingInventory&) = delete;
    CRDeckingInventory& operator=(const CRDeckingInventory&) = delete;

    // The number of records that added a new key.
    int nLoad(const CString& strPath);
    // True when the category gained a key, false when the record replaced
    // an item or was skipped.
    bool bAddRecord(const CString& strGuid, const CString& strName, double dWidth, double dLength, double dDepth,
                    bool bListed, short nCategory);
    // Takes the item over (or frees it when it is not stored); the count of
    // the category afterwards, 0 for a category outside the six.
    int nInsert(int nCategory, CRInventoryItem* pItem);
    short nGetCount(int nCategory) const;
    bool bFindItem(int nCategory, const GUID& guid, const CRInventoryItem** ppItem) const;
    int nGetItemIds(int nCategory, std::vector<GUID>& aIds) const;
    void vClear();

private:
    static bool bValidCategory(int nCategory) { return nCategory >= 0 && nCategory < nInventoryCategoryCount; }
    std::map<GUID, CRInventoryItem*, CRGuidLess> m_aMaps[nInventoryCategoryCount];
};

// The process's inventory, loaded from its file on every call while empty.
CRDeckingInventory* pGetDeckingInventory();
CString strGetLocalAppDataFolder();
CString strGetDeckingInventoryPath();
// Null when the text is no GUID; the item is not checked for validity.
CRInventoryItem* pNewInventoryItem(const CString& strGuid, const CString& strName, double dWidth, double dLength,
                                   double dDepth, bool bListed, short nCategory);
// A text without an opening brace is taken as the bare digits.
bool bStringToGuid(const CString& strText, GUID& guid);
bool bGuidToString(const GUID& guid, CString& strText);
CString strGetInventoryItemLabel(const CRInventoryItem* pItem);
// The 16 bytes in memory order, one at a time.
void vSerializeGuid(CArchive& ar, GUID& guid);

class CRDeckingAncillaries
{
public:
    enum { nAncillaryCount = 3 };
    // The first item of each category, 20 screws, 0.2 tubes of glue and
    // 0.125 rolls of tape per sheet.
    CRDeckingAncillaries();

    double dGetQuantity(int nIndex) const;
    GUID GetItemId(int nIndex) const;
    void vSetQuantity(int nIndex, double dValue);
    void vSetItemId(int nIndex, const GUID& guid);

    // From project format 524 on; another archive leaves the set as it is.
    void Serialize(CArchive& ar);

private:
    GUID m_aItems[nAncillaryCount]{};
    double m_adQuantities[nAncillaryCount] = {20.0, 0.2, 0.125};
};
