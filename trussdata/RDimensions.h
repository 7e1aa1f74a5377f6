// The timber sizes of a framed member (and the project's default record
// that new members copy): per timber-size id its depth, grade, lock code and
// largest depth, with the four columns' transfer flags.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "trussdata/RSharedItems.h"

class CArchive;
class CKapDoc;
class CProfileSectionWrites;
class CRTruss;

class CRDimData : public CObject
{
    DECLARE_DYNAMIC(CRDimData)
public:
    CRDimData() = default;
    CRDimData(int nId, int nGroup, int nDepth) : m_nId(nId), m_nGroup(nGroup), m_nDepth(nDepth) {}
    // Entries live in their record's array by value: every member made
    // copies the project's four dozen of them, and one block for them all
    // costs a small part of what a block for each did.
    CRDimData(const CRDimData& src);
    CRDimData& operator=(const CRDimData& src);
    // Inside its record's storage, by the project format of the archive's document.
    void Serialize(CArchive& ar) override;

    int m_nId = 0;
    // Id + 1 for own entries; the design program's member group for entries
    // read from a design file.
    int m_nGroup = 0;
    int m_nDepth = 0;
    CString m_strText;
    CString m_strGrade;
    // -1 inactive, 0 minimum, 1 locked.
    int m_nLockCode = -1;
    int m_nMaxDepth = 0;
    CString m_strExtra;
};

// Entries go to a project file one by one inside their record's storage
// (CRDimensions::Serialize); an array of them stores each the same way.
template <> inline void AFXAPI SerializeElements<CRDimData>(CArchive& ar, CRDimData* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}

// How many timber-size entries a project file of the format holds.
int nGetDimCount(int nFormat);

class CRDimensions : public CObject
{
    DECLARE_DYNAMIC(CRDimensions)
public:
    CRDimensions();
    ~CRDimensions() override;
    // Copies the entries without their extra texts and the four flags; the
    // own-values flag stays. Copies hold one block of entries between them
    // until one of them changes: every member made or read copies the
    // project's or its mark's record, and a block of its own per member,
    // texts and all, is what made a large house slow to read and to free.
    CRDimensions(const CRDimensions& src);
    CRDimensions& operator=(const CRDimensions& src);
    // Stored from project format 117 on; older formats keep the defaults.
    void Serialize(CArchive& ar) override;

    // Ids 0 to 47 with their default depths; a document gives the depths its
    // design code and settings decide.
    void vSetDefaults(CKapDoc* pDoc = nullptr);
    // Completes a default list read from an older project file.
    void vUpgradeDefaults(int nFormat, CKapDoc* pDoc);
    void vFixOldDepths(CKapDoc* pDoc);
    // The table, one line per entry, for the model dump's category 14;
    // nothing for other categories.
    void vDebugPrint(int nCategory) const;
    void vRemoveAll();
    void vAddEntry(int nId, int nGroup, int nDepth, const CString& strGrade, int nLockCode, int nMaxDepth,
                   const CString& strExtra);
    bool bHasItem(int nId) const;
    int nGetCount() const { return int(m_aItems.GetSize()); }
    // 0 outside the list.
    int nGetIdAt(int nIndex) const;
    int nGetDimAt(int nIndex) const;

    // Of the first entry with the id; 0 or empty without one. Setters change
    // every entry with the id.
    int nGetDim(int nId) const;
    void vSetDim(int nId, int nDepth);
    int nGetLockCode(int nId) const;
    int nGetGroup(int nId) const;
    void vSetItemExtra(int nId, int nLockCode);
    int nGetItemValue(int nId) const;
    void vSetItemValue(int nId, int nMaxDepth);
    CString GetGrade(int nId) const;
    // What the lists call the entry's name is its grade.
    CString GetName(int nId) const { return GetGrade(nId); }
    // The entry's second text: its material or steel profile.
    CString GetText(int nId) const;
    void vSetText(int nId, const CString& strText);
    void vGetIds(CArray<int, int>& aIds) const { vGetIdList(aIds); }
    void vSetGrade(int nId, const CString& strGrade);
    CString GetExtraText(int nId) const;
    // The largest depth among the entries of the member group; 0 when none
    // is above 0.
    int nGetMaxValue(int nGroup) const;
    // Appends the depth of every entry of the group; returns how many.
    int nGetIdsOfGroup(int nGroup, CArray<int, int>& aDepths, bool bEmptyFirst) const;
    // A new entry with the source's depth under the new id.
    void vAddCopyOf(int nSourceId, int nNewId);
    void vGetIdList(CArray<int, int>& aIds) const;
    // The Material page's row order for own values; else the list order.
    void vGetDisplayIds(CKapDoc* pDoc, CArray<int, int>& aIds) const;

    // Section "Timb" of the member's design file: numbered lines while the
    // record follows the file, each own entry under its own key otherwise
    // (written only).
    void vExchangeDesignFile(bool bWrite, LPCTSTR pszFile, const CRTruss& truss, CKapDoc* pDoc);
    // The member's web entry as the design file's "Dim_Web" value; empty
    // for a member without a web entry.
    CString GetWebLine(const CRTruss& truss, CKapDoc* pDoc) const;
    // "Dim_TVEV" and "Dim_TVCH" of the common file's section "Tralvek".
    void vWriteJoistSection(CProfileSectionWrites& writes, const CRTruss& truss, CKapDoc* pDoc) const;

    int m_bActive = 1;
    int m_bOwnValues = 1;
    int m_bGradeActive = 0;
    int m_bLockActive = 0;
    int m_bMaxDimActive = 0;

private:
    const CRDimData* pItemAt(int nIndex) const { return &m_aItems.GetAt(nIndex); }
    // The source's entries without their extra texts: its own block while
    // it holds none.
    static CRSharedItems<CRDimData> aItemsFor(const CRDimensions& src);
    const CRDimData* pFindItem(int nId) const;
    template <class T> void vSetField(int nId, T CRDimData::*pField, const T& value);
    void vAppendDefault(int nId, int nDepth);
    CRSharedItems<CRDimData> m_aItems;
};

// The list position of the member's web entry; -1 for a member without one.
int nGetWebDimId(const CRTruss& truss);
bool bHasWebDim(int nFamily, int nVariant, bool bDormer);
// The design-file key of a timber-size id; empty for an id without one. The
// text is the thread's own and holds until the thread's next ask, whichever
// id that asks for.
const CString& strGetDimKey(int nId);
// The id under which the member writes its own entry at the list position;
// -1 when the entry is not written.
int nGetDimKeyId(int nPos, const CRTruss& truss);
// The depth the entry gives the member, after the catalogue's
// loose-timber alternative rule.
int nGetEffectiveDepth(int nDepth, int nPos, const CRTruss& truss, CKapDoc* pDoc);

// The loose-timber variant a timber-size id belongs to; -1 for none.
int nTimberVariantOfDim(int nId);
// Whether a timber-size kind applies to the member type at the catalogue's
// flat index, with its girder state and dormer flag.
bool bDimApplies(int nId, int nTypeIndex, int nGirder, bool bDormer);
inline bool bIsDimForType(int nId, int nTypeIndex, int nGirder, int bDormer)
{
    return bDimApplies(nId, nTypeIndex, nGirder, bDormer != 0);
}
// Whether the project defaults offer the row.
bool bDefaultDimShown(int nId, CKapDoc* pDoc, bool bDormer);
bool bCommonGradeActive(const CObArray& aRecords);
bool bCommonLockActive(const CObArray& aRecords);
bool bCommonMaxDimActive(const CObArray& aRecords);
bool bCommonGrade(int nId, const CObArray& aRecords, CString& strResult);
