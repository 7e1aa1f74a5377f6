#include "trussdata/RChord.h"

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kvchord
{
// Items between commas, blanks trimmed; empty items stay in place.
std::vector<CString> aSplitItems(const CString& strLine)
{
    std::vector<CString> aItems;
    int nStart = 0;
    const int nLength = strLine.GetLength();
    if (nLength == 0)
        return aItems;
    for (int i = 0; i <= nLength; ++i)
        if (i == nLength || strLine[i] == ',')
        {
            CString strItem = strLine.Mid(nStart, i - nStart);
            strItem.Trim();
            aItems.push_back(strItem);
            nStart = i + 1;
        }
    return aItems;
}

int nToInt(const CString& s) { return (int)std::strtol(s.GetString(), nullptr, 10); }
double dToDouble(const CString& s) { return std::strtod(s.GetString(), nullptr); }
}

CRChord::CRChord() : m_dShade(double(std::rand() % 32768) / 32767.0) {}

void CRChord::vSetMemberCode(int nCode)
{
    m_nMemberKind = nCode % 1000;
    switch (nCode / 1000)
    {
    case 1: m_nSideCode = 2; break;
    case 2: m_nSideCode = 1; break;
    case 3: m_nSideCode = 3; break;
    default: m_nSideCode = 0; break;
    }
}

bool CRChord::bParseLine(int nVariant)
{
    using kvchord::dToDouble;
    using kvchord::nToInt;
    m_DesignOutline.m_aPnts.RemoveAll();
    m_SiteCutOutline.m_aPnts.RemoveAll();
    const std::vector<CString> aItems = kvchord::aSplitItems(nVariant == 1 ? m_strParseLine : m_strDesignLine);
    if (aItems.size() < 2)
        return false;
    m_dThickness = double(nToInt(aItems[0]));
    const int n = nToInt(aItems[1]);
    size_t iNext = 2;
    if (n <= 0 || aItems.size() - iNext < size_t(2 * n))
        return false;
    CGPointArray& aPnts = m_SiteCutOutline.m_aPnts;
    for (int i = 0; i < n; ++i, iNext += 2)
        aPnts.Add(CGPoint(dToDouble(aItems[iNext]), m_dThickness, dToDouble(aItems[iNext + 1])));
    double dOffset = 0.0;
    if (aItems.size() - iNext >= 2)
    {
        dOffset = dToDouble(aItems[iNext]);
        vSetMemberCode(nToInt(aItems[iNext + 1]));
        iNext += 2;
    }
    else
    {
        m_nMemberKind = 0;
        m_nSideCode = 0;
    }
    m_bDesigned = 1;
    m_nTypeCode = 0;
    if (iNext < aItems.size())
    {
        m_nTypeCode = nToInt(aItems[iNext++]);
        if (m_nTypeCode >= 100)
        {
            m_nTypeCode -= 100;
            m_bDesigned = 0;
        }
    }
    m_dTypeValue = 0.0;
    if ((m_nTypeCode == 1 || m_nTypeCode == 10) && iNext < aItems.size())
        m_dTypeValue = dToDouble(aItems[iNext]);
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        aPnts[i].y = -dOffset;
    if (aPnts.GetSize() > 1 && aPnts[0].bEqual(aPnts[aPnts.GetSize() - 1]))
        aPnts.RemoveAt(aPnts.GetSize() - 1);
    m_DesignOutline.m_aPnts.Copy(aPnts);
    return true;
}

void CRChord::GetPieces(CArray<CRChordPolygon*, CRChordPolygon*>& aPieces)
{
    if (m_SiteCutOutline.m_aPnts.GetSize() > 0)
        aPieces.Add(&m_SiteCutOutline);
    for (INT_PTR i = 0; i < m_aSplitPieces.GetSize(); ++i)
        if (CRChordPolygon* p = m_aSplitPieces.GetAt(i); p != nullptr && p->m_aPnts.GetSize() > 0)
            aPieces.Add(p);
}

bool CRChord::bIsOffsetMember(double dTol) const
{
    if (m_nMemberKind == 15 || m_nMemberKind == 20 || m_nMemberKind == 22 || m_nTypeCode == 7 ||
        m_SiteCutOutline.m_aPnts.GetSize() == 0)
        return false;
    const double y = m_SiteCutOutline.m_aPnts[0].y;
    if (y < 0.0 && y > -dTol)
        return false;
    return std::fabs(y) > 1.0;
}

bool CRChord::bIsFrontOffsetMember() const
{
    return bIsOffsetMember(0.0) && m_SiteCutOutline.m_aPnts[0].y > 0.0;
}

double CRChord::dGetFaceValue(const CRChordPolygon& poly, double dMemberWidth, bool bOutlineSwitch) const
{
    const double y0 = poly.m_aPnts[0].y;
    if (!bIsOffsetMember(0.0))
        return -y0;
    if (bOutlineSwitch)
        return y0 < 0.0 ? -dMemberWidth : y0;
    return y0 < 0.0 ? m_dThickness : -dMemberWidth;
}

void CRChord::vGetFacePolygons(double dMemberWidth, bool bOutlineSwitch, CGCArray<CGPointArray>& aFaces)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        const CRChordPolygon& poly = *aPieces[i];
        const double y = dGetFaceValue(poly, dMemberWidth, bOutlineSwitch);
        auto* pFace = new CGPointArray;
        pFace->Copy(poly.m_aPnts);
        for (INT_PTR j = 0; j < pFace->GetSize(); ++j)
            (*pFace)[j].y = y;
        aFaces.Add(pFace);
    }
}
