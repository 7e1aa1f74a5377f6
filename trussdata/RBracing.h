// The bracing record of a framed member (and the project's default record
// that new members copy): bracing items by id, each with its number (the
// member kind for items the design program wrote), mode, code, covering and
// value.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxTempl.h"
#include "trussdata/RSharedItems.h"

class CArchive;

class CRBracData : public CObject
{
    DECLARE_DYNAMIC(CRBracData)
public:
    // Inside its record's storage, by the project format of the archive's document.
    void Serialize(CArchive& ar) override;
    CRBracData() = default;
    CRBracData(int nId, int nNumber, int nMode, int nCode, double dValue, int nCovering)
        : m_nId(nId), m_nNumber(nNumber), m_nMode(nMode), m_nCode(nCode), m_nCovering(nCovering), m_dValue(dValue)
    {
    }
    // Items live in their record's array by value, as a member's loads do.
    CRBracData(const CRBracData& src) : CObject() { *this = src; }
    CRBracData& operator=(const CRBracData& src);

    int m_nId = 0;
    // Id + 1 for the record's own items; the member kind for design-file items.
    int m_nNumber = 0;
    // 1: the value is a dimension in mm, otherwise a quantity.
    int m_nMode = 0;
    int m_nCode = 0;
    int m_nCovering = 0;
    double m_dValue = 0.0;
};

// Items go to a project file one by one inside their record's storage; an
// array of them stores each the same way.
template <> inline void AFXAPI SerializeElements<CRBracData>(CArchive& ar, CRBracData* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}

class CRBracing : public CObject
{
    DECLARE_DYNAMIC(CRBracing)
public:
    // Stored from project format 117 on; older formats keep the defaults.
    void Serialize(CArchive& ar) override;
    CRBracing();
    ~CRBracing() override;
    CRBracing(const CRBracing& src);
    CRBracing& operator=(const CRBracing& src);

    // Roof, ceiling, wall, roof horizontal and soffit.
    void vSetDefaults();
    // The table, one line per entry, for the model dump's category 14;
    // nothing for other categories.
    void vDebugPrint(int nCategory) const;
    void vRemoveAll();
    void vAddItem(int nId, int nNumber, int nMode, int nCode, double dValue, int nCovering);
    bool bHasItem(int nId) const;
    int nGetCount() const { return int(m_aItems.GetSize()); }

    // Raises the framework's invalid-argument exception outside the list.
    int nGetIdAt(int nIndex) const;
    // The number of the first item with the id; an item with id 0 met
    // before it answers the asked id itself; 0 without one.
    int nGetKindOf(int nId) const;
    // The code of the first item with the id; 0 without one.
    int nGetItemValue(int nId) const;
    void vSetItemValue(int nId, int nCode);
    double dGetItemDouble(int nId) const;
    void vSetItemDouble(int nId, double dValue);
    void vSetItemExtra(int nId, int nCovering);
    // The value of the first item with that number (a member kind for
    // items read from a design file); 0 without one.
    double dGetValueByKind(int nNumber) const;
    // Of the first item with the id; 0 without one.
    int nGetMode(int nId) const;
    int nGetCovering(int nId) const;
    // Appends the ids in list order.
    void vGetIdList(CArray<int, int>& aIds) const;

    // Section "Timb" of the design file: numbered lines while the record
    // follows the file, the own items under "Brac_A" to "Brac_E" otherwise
    // (written only). Nothing is written while the record is inactive.
    void vExchangeDesignFile(bool bWrite, LPCTSTR pszFile);

    int m_bActive = 1;
    int m_bOwnValues = 1;

private:
    const CRBracData* pItemAt(int nIndex) const { return &m_aItems.GetAt(nIndex); }
    // The entry for a change (see CRSharedItems).
    CRBracData* pEditAt(int nIndex) { return &m_aItems.ElementAt(nIndex); }
    // Getters take the first item with the id, setters change every one.
    const CRBracData* pFindItem(int nId) const;
    template <class Fn> void vForEachItem(int nId, Fn fnChange);
    CRSharedItems<CRBracData> m_aItems;
};

// Over the bracing and timber-size records of the selected members (other
// entries skipped): whether they agree, and on what. For bracing records the
// depth is the mode, the max depth the code and the lock code the covering;
// bracing values within 1.0 count as equal.
bool bCommonActive(const CObArray& aRecords);
bool bCommonDepth(int nId, const CObArray& aRecords, int& nResult);
bool bCommonMaxDepth(int nId, const CObArray& aRecords, int& nResult);
bool bCommonLockCode(int nId, const CObArray& aRecords, int& nResult);
bool bCommonBracValue(int nId, const CObArray& aRecords, double& dResult);
