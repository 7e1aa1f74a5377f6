// The live loads of a framed member (and the project's default record that
// new members copy): one entry per load case, a case being a group (1 to 3)
// and a kind (1 locked, 2 free).
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxTempl.h"
#include "trussdata/RSharedItems.h"

class CArchive;
class CProfileSectionWrites;

class CRLive : public CObject
{
    DECLARE_DYNAMIC(CRLive)
public:
    CRLive() = default;
    CRLive(int nGroup, int nKind, double dLoad, double dFactor, bool bActive)
        : m_nGroup(nGroup), m_nKind(nKind), m_dLoad(dLoad), m_dFactor(dFactor), m_bActive(bActive)
    {
    }
    // Entries live in their record's array by value: every member made
    // copies the project's record, and a block for each entry cost more
    // than the copy.
    CRLive(const CRLive& src) : CObject() { *this = src; }
    CRLive& operator=(const CRLive& src);
    void Serialize(CArchive& ar) override;
    // Cases 1 to 6; 0 for an entry outside them.
    int nGetCase() const;

    int m_nGroup = 0;
    int m_nKind = 0;
    double m_dLoad = 0.0;
    double m_dFactor = 0.0;
    bool m_bActive = false;
};

// Entries go to a project file one by one inside their record's storage;
// an array of them stores each the same way.
template <> inline void AFXAPI SerializeElements<CRLive>(CArchive& ar, CRLive* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}

class CRLiveLoad : public CObject
{
    DECLARE_DYNAMIC(CRLiveLoad)
public:
    CRLiveLoad();
    ~CRLiveLoad() override;
    CRLiveLoad(const CRLiveLoad& src);
    // Copies the entries; both flags stay.
    CRLiveLoad& operator=(const CRLiveLoad& src);
    void Serialize(CArchive& ar) override;

    // One inactive entry per case, value 0 and factor 1.
    void vSetDefaults();
    // The table, one line per entry, for the model dump's category 14;
    // nothing for other categories.
    void vDebugPrint(int nCategory) const;
    void vRemoveAll();
    void vAddItem(int nGroup, int nKind, double dLoad, double dFactor, bool bActive);
    int nGetCount() const { return int(m_aItems.GetSize()); }

    // Of the first entry of the case; false or 0 without one.
    bool bHasCase(int nCase) const;
    bool bIsActive(int nCase) const;
    double dGetLoad(int nCase) const;
    double dGetFactor(int nCase) const;
    // Every entry of the case changes.
    void vSetActive(int nCase, bool bActive);
    void vSetLoad(int nCase, double dLoad);
    void vSetFactor(int nCase, double dFactor);
    // Raises the framework's invalid-argument exception outside the list.
    int nGetCaseAt(int nIndex) const;

    // The case's name from the design-code file's "Live" section.
    CString strGetCaseName(int nCase) const;
    // Section "Load" of the design file; lines of four fields take their
    // active flag from nDefaultActive (-1 counts as off).
    void vExchangeDesignFile(bool bWrite, LPCTSTR pszFile, int nDefaultActive);
    // The keys that write gives the file, gathered after those before them.
    void vAddDesignFileKeys(CProfileSectionWrites& writes) const;

    // The record-wide flag of older project files, copied into their entries.
    int m_bFormerActive = 0;
    int m_bOwnValues = 1;

private:
    const CRLive* pItemAt(int nIndex) const { return &m_aItems.GetAt(nIndex); }
    // The entry for a change (see CRSharedItems).
    CRLive* pEditAt(int nIndex) { return &m_aItems.ElementAt(nIndex); }
    const CRLive* pFindCase(int nCase) const;
    template <class Fn> void vForEachOfCase(int nCase, Fn fnChange);
    CRSharedItems<CRLive> m_aItems;
};

// Over the records of the selected members that have the case (null
// entries skipped): factors agree within 0.01, loads within 1.0.
bool bCommonLiveActive(int nCase, const CObArray& aRecords, bool& bActive);
bool bCommonLiveFactor(int nCase, const CObArray& aRecords, double& dValue);
bool bCommonLiveLoad(int nCase, const CObArray& aRecords, double& dValue);
