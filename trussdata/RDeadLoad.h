// The dead loads of a framed member (and the project's default record that
// new members copy): a list of loads by load number and member kind, each
// with its value and load factor.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxTempl.h"
#include "trussdata/RSharedItems.h"

class CArchive;
class CProfileSectionWrites;

class CRDead : public CObject
{
    DECLARE_DYNAMIC(CRDead)
public:
    // Inside its record's storage, by the project format of the archive's document.
    void Serialize(CArchive& ar) override;
    CRDead() = default;
    CRDead(int nLoadNo, int nMemberKind, double dLoad, double dFactor)
        : m_nLoadNo(nLoadNo), m_nMemberKind(nMemberKind), m_dLoad(dLoad), m_dFactor(dFactor)
    {
    }
    // Entries live in their record's array by value, as a member's live
    // loads do.
    CRDead(const CRDead& src) : CObject() { *this = src; }
    CRDead& operator=(const CRDead& src);

    int m_nLoadNo = 0;
    // On which member of the truss the load acts; 0 for none in particular.
    int m_nMemberKind = 0;
    double m_dLoad = 0.0;
    double m_dFactor = 0.0;
};

// Entries go to a project file one by one inside their record's storage;
// an array of them stores each the same way.
template <> inline void AFXAPI SerializeElements<CRDead>(CArchive& ar, CRDead* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}

class CRDeadLoad : public CObject
{
    DECLARE_DYNAMIC(CRDeadLoad)
public:
    // Stored from project format 117 on; older formats keep the defaults.
    void Serialize(CArchive& ar) override;
    CRDeadLoad();
    ~CRDeadLoad() override;
    CRDeadLoad(const CRDeadLoad& src);
    // Copies the entries and the active flag; the own-values flag stays.
    CRDeadLoad& operator=(const CRDeadLoad& src);

    // Roof 750, ceiling 300, wall 300 and louvred hip tile 900, each with the
    // factor 1.2 as single precision gives it.
    void vSetDefaults();
    // The table, one line per entry, for the model dump's category 14;
    // nothing for other categories.
    void vDebugPrint(int nCategory) const;
    void vRemoveAll();
    void vAddItem(int nLoadNo, int nMemberKind, double dLoad, double dFactor);
    bool bHasItem(int nLoadNo) const;
    int nGetCount() const { return int(m_aItems.GetSize()); }

    // Value or factor of the first entry with the load number; 0 without one.
    double dGetLoad(int nLoadNo) const;
    double dGetFactor(int nLoadNo) const;
    // Value of the first entry acting on the member kind; 0 without one.
    double dGetLoadByKind(int nMemberKind) const;
    double dGetLoadOfKind(int nMemberKind) const { return dGetLoadByKind(nMemberKind); }
    // Every entry with the load number changes.
    void vSetLoad(int nLoadNo, double dLoad);
    void vSetFactor(int nLoadNo, double dFactor);
    // Raise the framework's invalid-argument exception outside the list.
    int nGetItemNo(int nIndex) const;
    int nGetItemKind(int nIndex) const;

    // The entry's name in the property sheet: the load kind while the record
    // keeps its own values, else the member the design file puts it on.
    CString strGetItemName(int nLoadNo) const;
    // Section "Load" of the design file: member lines while the record
    // follows the file, the four own values otherwise (written only).
    void vExchangeDesignFile(bool bWrite, LPCTSTR pszFile);
    // The keys that write gives the file, gathered after those before them:
    // the truss's load section writes its own keys and both records' in
    // one run of the section.
    void vAddDesignFileKeys(CProfileSectionWrites& writes) const;

    int m_bActive = 1;
    int m_bOwnValues = 1;

private:
    const CRDead* pItemAt(int nIndex) const { return &m_aItems.GetAt(nIndex); }
    // The entry for a change (see CRSharedItems).
    CRDead* pEditAt(int nIndex) { return &m_aItems.ElementAt(nIndex); }
    const CRDead* pFindItem(int nLoadNo) const;
    CRSharedItems<CRDead> m_aItems;
};

// Over the records of the selected members (null entries skipped): whether
// they agree, and on what. Loads and factors agree within 1.0.
bool bCommonDeadActive(const CObArray& aRecords);
bool bCommonDeadFactor(int nLoadNo, const CObArray& aRecords, double& dValue);
bool bCommonDeadLoad(int nLoadNo, const CObArray& aRecords, double& dValue);
// Whether the design-code file asks for the factor in the dead-load lines.
bool bDeadLoadFactorWanted();
