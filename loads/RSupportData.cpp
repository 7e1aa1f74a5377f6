/*
 * Collects the places where a truss bears on other members, drops the redundant ones and formats a
 * support as a line of text. vAdd fills the list and refuses a repeat through bContains.
 * vRemoveCovered and vRemoveTouching thin it, and vSortByMidpoint orders it by x. The span tests
 * take it that a start lies at or left of its end; nothing here swaps the two.
 */
#include "loads/RSupportData.h"

#include "truss/Truss.h"

#include <cmath>
#include <utility>

bool CRSupportData::bSame(const CRSupportData& other) const
{
    // Type, value and supporting member are left out, so two members bearing at one place count as
    // one support.
    return m_Start.bNear2D(other.m_Start) && m_End.bNear2D(other.m_End) && std::fabs(m_Start.z - other.m_Start.z) <= 1.0;
}

CString CRSupportData::strGetText() const
{
    CString str;
    // The third and fourth numbers are start x and length: a support from x 1000 to 1090 gives
    // 1000.00,90.00.
    str.Format("%d,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%d,%.2f,%0.2f", m_nType, m_Start.z, m_Start.x, m_End.x - m_Start.x,
               -99999.0, -99999.0, 0, 0, 90.0, m_dValue);
    return str;
}

int nGetSupportType(const CRTruss* pSupporting)
{
    if (pSupporting == nullptr)
        return 4;
    const int nFamily = pSupporting->m_Type.m_nFamily;
    return nFamily == 2 || (nFamily == 5 && pSupporting->m_Type.m_nVariant == 3) ? 2 : 4;
}

bool CRSupportDataAr::bContains(const CRSupportData& data) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).bSame(data))
            return true;
    return false;
}

void CRSupportDataAr::vAdd(const CGPoint& ptStart, const CGPoint& ptEnd, const CRTruss* pSupporting, double dValue)
{
    CRSupportData data;
    data.m_Start = ptStart;
    data.m_End = ptEnd;
    data.m_nType = nGetSupportType(pSupporting);
    data.m_dValue = dValue;
    data.m_pSupporting = pSupporting;
    if (!bContains(data))
        Add(data);
}

void CRSupportDataAr::vGetPoints(CGPointArray& aPnts) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        aPnts.Add(GetAt(i).m_Start);
        aPnts.Add(GetAt(i).m_End);
    }
}

namespace
{
bool bCovers(const CRSupportData& outer, const CRSupportData& inner)
{
    return std::fabs(outer.m_Start.z - inner.m_Start.z) <= 0.1 && outer.m_Start.x <= inner.m_Start.x &&
           inner.m_End.x <= outer.m_End.x;
}

bool bTouches(const CGPoint& p, const CGPoint& a, const CGPoint& b)
{
    return std::fabs(a.z - p.z) <= 5.0 && a.x - 1.0 <= p.x && p.x <= b.x + 1.0;
}

double dMidX(const CRSupportData& data) { return (data.m_Start.x + data.m_End.x) / 2.0; }
} // namespace

void CRSupportDataAr::vRemoveCovered()
{
    // Running from the back keeps the indices still to be visited valid after a removal; of two
    // equal spans the later one goes and the earlier stays.
    for (INT_PTR n = GetSize() - 1; n >= 0; --n)
        for (INT_PTR i = 0; i < GetSize(); ++i)
            if (i != n && bCovers(GetAt(i), GetAt(n)))
            {
                RemoveAt(n);
                break;
            }
}

void CRSupportDataAr::vRemoveTouching(const CGPointArray& aSegments)
{
    // An odd last point has no partner and is ignored.
    const INT_PTR nSegments = aSegments.GetSize() / 2;
    for (INT_PTR n = GetSize() - 1; n >= 0; --n)
    {
        const CRSupportData& data = GetAt(n);
        for (INT_PTR k = 0; k < nSegments; ++k)
        {
            const CGPoint& a = aSegments[2 * k];
            const CGPoint& b = aSegments[2 * k + 1];
            if (bTouches(data.m_Start, a, b) || bTouches(data.m_End, a, b))
            {
                RemoveAt(n);
                break;
            }
        }
    }
}

void CRSupportDataAr::vSortByMidpoint()
{
    for (INT_PTR i = 0; i + 1 < GetSize(); ++i)
        for (INT_PTR j = i + 1; j < GetSize(); ++j)
            if (dMidX(GetAt(j)) < dMidX(GetAt(i)))
                std::swap(ElementAt(i), ElementAt(j));
}
