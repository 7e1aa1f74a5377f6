/*
 * Compares, sorts, copies and writes out the load records of a truss. Comparisons use tolerances,
 * so trusses whose loads differ slightly still count as equally loaded. Records are handled
 * through base pointers, and the virtual methods let a kind apply its own rules. vInitCases and
 * vAddValue build the case values that the comparisons and most text entries later read.
 */
#include "loads/RHoistLoadData.h"

#include <algorithm>
#include <cmath>

namespace kvhoistdata
{
// Loads of 20 N (N/m for line loads) or less are not worth a design entry.
constexpr double dSmallLoad = 20.0;
constexpr double dSamePosition = 50.0;

// Exactly 50 apart is still the same place: 1000 and 1050 match, 1000 and 1050.5 do not.
bool bFar(double a, double b) { return std::fabs(a - b) > dSamePosition; }
} // namespace kvhoistdata

// Cases are matched by number and not by index, so the order of the lists does not matter. With
// equal lengths, looking up the cases of a in b is enough as long as no case is listed twice.
// Values 1000 and 1020 agree, 1000 and 1021 differ.
bool bCaseLoadsDiffer(const CRCaseLoadAr& a, const CRCaseLoadAr& b)
{
    if (a.GetSize() != b.GetSize())
        return true;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        INT_PTR j = 0;
        while (j < b.GetSize() && b[j].m_nCase != a[i].m_nCase)
            ++j;
        if (j == b.GetSize() || std::fabs(a[i].m_dValue - b[j].m_dValue) > kvhoistdata::dSmallLoad)
            return true;
    }
    return false;
}

bool CRHoistLoadData::bDiffers(const CRHoistLoadData& other) const
{
    return m_nKind != other.m_nKind || kvhoistdata::bFar(m_dPosition, other.m_dPosition) ||
           bCaseLoadsDiffer(m_aCaseLoads, other.m_aCaseLoads) || m_nLevel != other.m_nLevel;
}

// bDiffers is virtual, so a line load is first compared by its own rule, ends included. Records of
// type 0 stop there and their moving values are not looked at.
bool CRHoistLoadData::bDiffersFully(const CRHoistLoadData& other) const
{
    if (bDiffers(other) || m_nType != other.m_nType)
        return true;
    if (m_nType == 0)
        return false;
    return std::fabs(m_dMovingDead - other.m_dMovingDead) > kvhoistdata::dSmallLoad ||
           std::fabs(m_dMovingLive - other.m_dMovingLive) > kvhoistdata::dSmallLoad ||
           std::fabs(m_dShareFactor - other.m_dShareFactor) > 0.04 || m_bFullFirst != other.m_bFullFirst ||
           m_bFullLast != other.m_bFullLast;
}

// Positions less than 1.0 apart count as one place, where the level decides: 1000.6 on level 1
// comes before 1000.0 on level 2.
bool CRHoistLoadData::bLessByPosition(const CRHoistLoadData& other) const
{
    if (std::fabs(m_dPosition - other.m_dPosition) < 1.0)
        return m_nLevel < other.m_nLevel;
    return m_dPosition < other.m_dPosition;
}

bool CRHoistLoadData::bLess(const CRHoistLoadData& other) const { return bLessByPosition(other); }

// Writes one entry per case. The level comes from the parameter and not from m_nLevel, and values
// from -20 to 20 are left out.
void CRHoistLoadData::vWriteText(int nLevel, double /*dFactor*/, const CString& strMark, CStringArray& aPoints,
                                 CStringArray& /*aLines*/) const
{
    for (INT_PTR i = 0; i < m_aCaseLoads.GetSize(); ++i)
    {
        if (std::fabs(m_aCaseLoads[i].m_dValue) <= kvhoistdata::dSmallLoad)
            continue;
        CString str;
        str.Format("%.2f,%.2f,%.2f,%d,%d,%s", m_dPosition, m_aCaseLoads[i].m_dValue, 0.0, nLevel,
                   int(short(m_aCaseLoads[i].m_nCase)), (LPCTSTR)strMark);
        aPoints.Add(str);
    }
}

void CRHoistLoadData::vCopyFrom(const CRHoistLoadData& other)
{
    m_dPosition = other.m_dPosition;
    m_nLevel = other.m_nLevel;
    m_nType = other.m_nType;
    m_bEnd = other.m_bEnd;
    m_dMovingDead = other.m_dMovingDead;
    m_dMovingLive = other.m_dMovingLive;
    m_dShareFactor = other.m_dShareFactor;
    m_bFullFirst = other.m_bFullFirst;
    m_bFullLast = other.m_bFullLast;
    m_aCaseLoads.Copy(other.m_aCaseLoads);
}

CRHoistLoadData* CRHoistLoadData::pClone() const
{
    auto* p = new CRHoistLoadData;
    p->vCopyFrom(*this);
    return p;
}

void CRHoistLoadData::vInitCases(const CArray<int, int>& aCases)
{
    m_aCaseLoads.RemoveAll();
    for (INT_PTR i = 0; i < aCases.GetSize(); ++i)
        m_aCaseLoads.Add(CRCaseLoad{aCases[i], 0.0});
}

// Sums into the entry of the case, so 300 added to 500 leaves 800; a case not set up before is
// appended.
void CRHoistLoadData::vAddValue(int nCase, double dValue)
{
    for (INT_PTR i = 0; i < m_aCaseLoads.GetSize(); ++i)
        if (m_aCaseLoads[i].m_nCase == nCase)
        {
            m_aCaseLoads[i].m_dValue += dValue;
            return;
        }
    m_aCaseLoads.Add(CRCaseLoad{nCase, dValue});
}

// The kind is tested first because the cast is valid for line loads only. Direction does not
// matter for the ends: 1000 to 3000 matches 3000 to 1000 when the case values agree too.
bool CRParallelLoadData::bDiffers(const CRHoistLoadData& other) const
{
    using kvhoistdata::bFar;
    if (m_nKind != other.m_nKind || m_nLevel != other.m_nLevel)
        return true;
    const auto& o = static_cast<const CRParallelLoadData&>(other);
    const bool bValues = bCaseLoadsDiffer(m_aCaseLoads, o.m_aCaseLoads);
    if (!bFar(m_dPosition, o.m_dPosition))
        return bFar(m_dEndPosition, o.m_dEndPosition) || bValues;
    // The other record runs the opposite way.
    return !(!bFar(m_dPosition, o.m_dEndPosition) && !bFar(m_dEndPosition, o.m_dPosition) && !bValues);
}

bool CRParallelLoadData::bLess(const CRHoistLoadData& other) const
{
    if (other.m_nKind != KIND_PARALLEL)
        return bLessByPosition(other);
    const auto& o = static_cast<const CRParallelLoadData&>(other);
    if (std::fabs(m_dPosition - o.m_dPosition) >= 1.0)
        return m_dPosition < o.m_dPosition;
    if (std::fabs(m_dEndPosition - o.m_dEndPosition) >= 1.0)
        return m_dEndPosition < o.m_dEndPosition;
    return m_nLevel < o.m_nLevel;
}

void CRParallelLoadData::vWriteText(int nLevel, double /*dFactor*/, const CString& strMark,
                                    CStringArray& /*aPoints*/, CStringArray& aLines) const
{
    const INT_PTR n = std::min(m_aCaseLoads.GetSize(), m_aEndValues.GetSize());
    for (INT_PTR i = 0; i < n; ++i)
    {
        const double a = m_aCaseLoads[i].m_dValue, b = m_aEndValues[i].m_dValue;
        // A line is left out only when both ends are small: 0 to 500 is written, 10 to 20 is not.
        if (std::fabs(a) <= kvhoistdata::dSmallLoad && std::fabs(b) <= kvhoistdata::dSmallLoad)
            continue;
        CString str;
        str.Format("%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%d,%s", m_dPosition, m_dEndPosition, a, b, 0.0, 0.0, nLevel,
                   m_aCaseLoads[i].m_nCase, (LPCTSTR)strMark);
        aLines.Add(str);
    }
}

// vCopyFrom knows only the base fields, so a field added to this class must be copied here too.
CRHoistLoadData* CRParallelLoadData::pClone() const
{
    auto* p = new CRParallelLoadData;
    p->vCopyFrom(*this);
    p->m_dEndPosition = m_dEndPosition;
    p->m_aEndValues.Copy(m_aEndValues);
    return p;
}

bool CRRovingLoadData::bDiffers(const CRHoistLoadData& other) const
{
    return m_nKind != other.m_nKind || m_nLevel != other.m_nLevel ||
           kvhoistdata::bFar(m_dPosition, other.m_dPosition) || bCaseLoadsDiffer(m_aCaseLoads, other.m_aCaseLoads);
}

bool CRRovingLoadData::bLess(const CRHoistLoadData& other) const
{
    if (other.m_nKind != KIND_ROVING)
        return bLessByPosition(other);
    return m_dPosition < other.m_dPosition;
}

// A station gives one entry without a case number and without a lower limit, so zero loads are
// written too.
void CRRovingLoadData::vWriteText(int nLevel, double /*dFactor*/, const CString& strMark, CStringArray& aPoints,
                                  CStringArray& /*aLines*/) const
{
    CString str;
    str.Format("%.2f,%.2f,%.2f,%d,%s", m_dPosition, m_dMovingDead, m_dMovingLive, nLevel, (LPCTSTR)strMark);
    aPoints.Add(str);
}

CRHoistLoadData* CRRovingLoadData::pClone() const
{
    auto* p = new CRRovingLoadData;
    p->vCopyFrom(*this);
    return p;
}

void vSortLoadData(CRHoistLoadDataAr& aRecords)
{
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aRecords.GetSize(); ++j)
            if (aRecords[j]->bLess(*aRecords[i]))
            {
                // Taking the record out and inserting it at i moves those between up by one and
                // keeps their order, which a swap would not. Positions 3000, 1000, 2000 become
                // 1000, 3000, 2000 and then 1000, 2000, 3000.
                CRHoistLoadData* p = aRecords[j];
                aRecords.RemoveAt(j);
                aRecords.InsertAt(i, p);
            }
}
