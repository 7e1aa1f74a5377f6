// The load a load line puts on one truss: a point load per load case where
// the line crosses the truss, a line load between two positions where it
// runs along it, or a station of a roving load. The records also tell
// whether two trusses carry the same loads.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

// One load-case value of a record.
struct CRCaseLoad
{
    int m_nCase = 0;
    double m_dValue = 0.0;
};
using CRCaseLoadAr = CArray<CRCaseLoad, const CRCaseLoad&>;

class CRHoistLoadData
{
public:
    enum { KIND_POINT = 0, KIND_PARALLEL = 1, KIND_ROVING = 2 };
    CRHoistLoadData() = default;
    virtual ~CRHoistLoadData() = default;
    CRHoistLoadData(const CRHoistLoadData&) = delete;
    CRHoistLoadData& operator=(const CRHoistLoadData&) = delete;

    // Whether the two must not be treated as the same load.
    virtual bool bDiffers(const CRHoistLoadData& other) const;
    // Also the moving load and its factors.
    virtual bool bDiffersFully(const CRHoistLoadData& other) const;
    // The order of a truss's records.
    virtual bool bLess(const CRHoistLoadData& other) const;
    // The design file's "Point" and "Line" list entries; the factor is
    // carried for the callers but weighs nothing.
    virtual void vWriteText(int nLevel, double dFactor, const CString& strMark, CStringArray& aPoints,
                            CStringArray& aLines) const;
    virtual CRHoistLoadData* pClone() const;

    // One zero value per load case.
    void vInitCases(const CArray<int, int>& aCases);
    void vAddValue(int nCase, double dValue);

    double m_dPosition = 0.0;
    int m_nLevel = 1;
    int m_nType = 0;
    BYTE m_bEnd = 0;
    double m_dMovingDead = 0.0;
    double m_dMovingLive = 0.0;
    double m_dShareFactor = 1.0;
    BYTE m_bFullFirst = 0;
    BYTE m_bFullLast = 0;
    CRCaseLoadAr m_aCaseLoads;
    short m_nKind = KIND_POINT;

protected:
    // Every field and the case loads; the kind stays.
    void vCopyFrom(const CRHoistLoadData& other);
    // Kinds 0 and 2 against any kind, and kind 1 against another kind.
    bool bLessByPosition(const CRHoistLoadData& other) const;
};

class CRParallelLoadData : public CRHoistLoadData
{
public:
    CRParallelLoadData() { m_nKind = KIND_PARALLEL; }
    bool bDiffers(const CRHoistLoadData& other) const override;
    bool bLess(const CRHoistLoadData& other) const override;
    void vWriteText(int nLevel, double dFactor, const CString& strMark, CStringArray& aPoints,
                    CStringArray& aLines) const override;
    CRHoistLoadData* pClone() const override;

    double m_dEndPosition = 0.0;
    CRCaseLoadAr m_aEndValues;
};

class CRRovingLoadData : public CRHoistLoadData
{
public:
    CRRovingLoadData() { m_nKind = KIND_ROVING; }
    bool bDiffers(const CRHoistLoadData& other) const override;
    bool bLess(const CRHoistLoadData& other) const override;
    void vWriteText(int nLevel, double dFactor, const CString& strMark, CStringArray& aPoints,
                    CStringArray& aLines) const override;
    CRHoistLoadData* pClone() const override;
};

using CRHoistLoadDataAr = CArray<CRHoistLoadData*, CRHoistLoadData*>;
// Stable for equal records: a later record moves forward only when less.
void vSortLoadData(CRHoistLoadDataAr& aRecords);
// Two case-load lists differ by length, by a case the second lacks, or by
// more than 20 in a value.
bool bCaseLoadsDiffer(const CRCaseLoadAr& a, const CRCaseLoadAr& b);
