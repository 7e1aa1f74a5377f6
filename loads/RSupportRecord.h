// The supports on which the truss design program rests a designed truss, as
// its result file lists them, kept per design name by the document; and
// the marks of trusses whose design files wait to be written again.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CRTruss;

class CRSupportRecord
{
public:
    // At least five comma-separated values: reference code, position,
    // height, width, flags; then optionally kind and carrier truss-type code.
    bool bParse(const CString& strText, int nVariant);
    // Passes its load on: flag value 2, and not of kind 4.
    bool bIsTransferring() const { return (m_nFlags & 2) != 0 && m_nKind != 4; }
    // Without a code any member may carry it; else family * 100 + variant.
    bool bMatchesTrussType(const CRTruss& truss) const;
    bool bVariantIs4Or15() const { return m_nVariant == 4 || m_nVariant == 15; }
    bool bVariantIs1To3() const { return m_nVariant >= 1 && m_nVariant <= 3; }

    int m_nRefCode = 0;
    double m_dPosition = 0.0;
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    int m_nFlags = 0;
    int m_nKind = 0;
    int m_nTrussTypeCode = -1;
    int m_nVariant = -1;
};

// Design name to the CPtrArray of its CRSupportRecord (null when the result
// file gave none), read once per name; owns arrays and records.
class CRLoadTransferMap : public CMapStringToPtr
{
public:
    explicit CRLoadTransferMap(CKapDoc* pDoc = nullptr) : m_pDoc(pDoc) {}
    ~CRLoadTransferMap() override;
    CRLoadTransferMap(const CRLoadTransferMap&) = delete;
    CRLoadTransferMap& operator=(const CRLoadTransferMap&) = delete;

    // The result files lie in this document's job folder.
    CKapDoc* m_pDoc = nullptr;
};

CPtrArray* pGetSupportList(CRLoadTransferMap* pMap, const CString& strName);
int nGetSupportCount(CRLoadTransferMap* pMap, const CString& strName);
CRSupportRecord* pGetSupportRecord(CRLoadTransferMap* pMap, const CString& strName, int nIndex);
double dGetSupportPosition(CRLoadTransferMap* pMap, const CString& strName, int nIndex);
void vReadSupportList(CRLoadTransferMap* pMap, const CString& strName);
// The next lookup reads the result file again.
void vRemoveSupportList(CRLoadTransferMap* pMap, const CString& strName);
void vFreeLoadTransferMap(CRLoadTransferMap* pMap);

// Trussmarks, each once, in the order added.
class CRPendingTrussUpdates : public CStringArray
{
public:
    CRPendingTrussUpdates() = default;
    void vAddTruss(const CRTruss* pTruss);
    void vRemoveTruss(const CRTruss* pTruss);
    // The new mark joins when the old one is listed; the old one stays.
    void vRenameTruss(const CRTruss* pTruss, const CString& strNewMark);
    // Writes the design files of every listed truss and its linked trusses,
    // with the unsupported-supports warning held back, then empties the list.
    void vProcess(CKapDoc* pDoc);

private:
    int nFind(const CString& strMark) const;
};
