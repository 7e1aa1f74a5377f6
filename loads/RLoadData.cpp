/*
 * Reads the load entries of one support from a design file and compares two such entries.
 * pReadFlyCutLoads builds the profile keys and hands each text found to the CRLoadData
 * constructor, which splits it into codes in m_aCodes and values in the base array. bSameLoads
 * then works on both arrays, matching codes one by one but values only through their positive and
 * negative sums.
 */
#include "loads/RLoadData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/Profile.h"
#include "runtime/SplitText.h"

namespace kvloaddata
{
constexpr int nEntryBuffer = 256;

CString strEntry(const CString& strFile, const CString& strKey)
{
    CString str;
    nGetProfileString("Load_Trans", strKey, "", str.GetBuffer(nEntryBuffer), nEntryBuffer, strFile);
    str.ReleaseBuffer();
    return str;
}

void vSplitSums(const CRLoadData& data, double& dPositive, double& dNegative)
{
    dPositive = dNegative = 0.0;
    for (INT_PTR i = 0; i < data.GetSize(); ++i)
        (data[i] >= 0.0 ? dPositive : dNegative) += data[i];
}

bool bAllNearZero(const CRLoadData& data, double dTolerance)
{
    for (INT_PTR i = 0; i < data.GetSize(); ++i)
        if (std::fabs(data[i]) > dTolerance)
            return false;
    // An empty list also ends here, so it equals a list of nothing but near-zero values.
    return true;
}
} // namespace kvloaddata

CRLoadData::CRLoadData(const CString& strEntry)
{
    CStringArray aItems;
    vSplitByChar(strEntry, ',', aItems, TRUE);
    // The bound needs a whole pair: "1,2.5,3" gives code 1 with value 2.5 and drops the 3.
    for (INT_PTR i = 0; i + 1 < aItems.GetSize(); i += 2)
    {
        m_aCodes.Add((UINT)std::atoi(aItems[i]));
        Add(std::atof(aItems[i + 1]));
    }
}

bool CRLoadData::bSameLoads(const CRLoadData& other, double dTolerance) const
{
    using namespace kvloaddata;
    if (m_aCodes.GetSize() != other.m_aCodes.GetSize())
        return bAllNearZero(*this, dTolerance) && bAllNearZero(other, dTolerance);
    for (INT_PTR i = 0; i < m_aCodes.GetSize(); ++i)
    {
        bool bFound = false;
        for (INT_PTR k = 0; k < other.m_aCodes.GetSize() && !bFound; ++k)
            bFound = other.m_aCodes[k] == m_aCodes[i];
        if (!bFound)
            return false;
    }
    double dPosA = 0, dNegA = 0, dPosB = 0, dNegB = 0;
    // Opposite loads must not cancel: 5 and -5 give sums 5 and -5, which differ from 0 and 0.
    vSplitSums(*this, dPosA, dNegA);
    vSplitSums(other, dPosB, dNegB);
    return std::fabs(dPosA - dPosB) <= dTolerance && std::fabs(dNegA - dNegB) <= dTolerance;
}

CGCArray<CRLoadData>* pReadFlyCutLoads(const CString& strDesignFile, int nSupport)
{
    auto* pLoads = new CGCArray<CRLoadData>;
    // Without a count the first key is still tried.
    const int nEntries = std::max(iGetProfileInt("Load_Trans", "FlyCut_no", 0, strDesignFile), 1);
    // Keys count from 1: support 0 reads "Load_1", then "Load_1_2".
    const int k = nSupport + 1;
    for (int j = 1; j <= nEntries; ++j)
    {
        CString strKey;
        if (j == 1)
            strKey.Format("Load_%d", k);
        else
            strKey.Format("Load_%d_%d", k, j);
        const CString strEntry = kvloaddata::strEntry(strDesignFile, strKey);
        if (!strEntry.IsEmpty())
            pLoads->Add(new CRLoadData(strEntry));
    }
    return pLoads;
}

double dSumValues(const CRPrimitiveTypeAr<double>& aValues)
{
    double d = 0.0;
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        d += aValues[i];
    return d;
}
