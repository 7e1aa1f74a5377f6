#include "trussedit/RPlmSettingsData.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"

#include <cstdint>

namespace kvplmsettings
{
// The format versions that added the texts and the second list, and the
// one from which the lists use today's separators.
constexpr short nTextSince = 243;
constexpr short nText2Since = 247;
constexpr short nList2Since = 177;
constexpr short nSeparatorsSince = 366;

short nPlmFormatOf(CArchive& ar)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(ar.m_pDocument);
    return pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
}

void vPlmExchange(CArchive& ar, int& n)
{
    if (ar.IsStoring())
        ar << int32_t(n);
    else
    {
        int32_t v = 0;
        ar >> v;
        n = v;
    }
}

void vPlmExchange(CArchive& ar, CString& s)
{
    if (ar.IsStoring())
        ar << s;
    else
        ar >> s;
}
} // namespace kvplmsettings

using namespace kvplmsettings;

CRPlmSettingsData& CRPlmSettingsData::operator=(const CRPlmSettingsData& other)
{
    if (this == &other)
        return *this;
    m_nRows = other.m_nRows;
    m_nColumns = other.m_nColumns;
    m_nTextRow = other.m_nTextRow;
    m_nTextColumn = other.m_nTextColumn;
    m_nPlaneRow = other.m_nPlaneRow;
    m_nPlaneColumn = other.m_nPlaneColumn;
    m_bTextActive = other.m_bTextActive;
    m_bPlaneActive = other.m_bPlaneActive;
    m_strText = other.m_strText;
    m_strText2 = other.m_strText2;
    m_aList1.RemoveAll();
    m_aList1.Append(other.m_aList1);
    m_aList2.RemoveAll();
    m_aList2.Append(other.m_aList2);
    return *this;
}

void CRPlmSettingsData::Serialize(CArchive& ar)
{
    const short v = nPlmFormatOf(ar);
    for (int* pn : {&m_nRows, &m_nColumns, &m_nTextRow, &m_nTextColumn, &m_nPlaneRow, &m_nPlaneColumn,
                    &m_bTextActive, &m_bPlaneActive})
        vPlmExchange(ar, *pn);
    if (v >= nTextSince)
        vPlmExchange(ar, m_strText);
    if (v >= nText2Since)
        vPlmExchange(ar, m_strText2);
    m_aList1.Serialize(ar);
    if (v >= nList2Since)
        m_aList2.Serialize(ar);
    if (!ar.IsStoring() && v < nSeparatorsSince)
    {
        vUpgradeList(m_aList1);
        vUpgradeList(m_aList2);
    }
}

void CRPlmSettingsData::vUpgradeList(CStringArray& aList)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        CString s = aList[i];
        s.Replace("?", "\xA4");
        s.Replace(", ", "?");
        aList[i] = s;
    }
}

INT_PTR nFindText(const CStringArray& aList, const CString& strText)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList[i] == strText)
            return i;
    return -1;
}
