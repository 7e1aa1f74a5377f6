#include "trussedit/RDesignLinks.h"

#include "truss/Truss.h"

CRDesignLinks::CRDesignLinks() : m_mapGroupOfTruss(10), m_mapGroupCount(10) {}

CString CRDesignLinks::strGetDesignName(const CRTruss& truss) const
{
    CString strName;
    int nGroup = 0;
    if (m_mapGroupOfTruss.Lookup(const_cast<CRTruss*>(&truss), nGroup)) {
        strName = truss.m_strMark;
        if (nGetGroupCount(truss.m_strMark) > 1)
            strName += char('a' + nGroup);
    }
    else
        strName = truss.m_strDesignName.IsEmpty() ? truss.m_strMark : truss.m_strDesignName;
    if (m_nCurVariant >= 0) {
        CString strVariant;
        strVariant.Format("%s_%d", (LPCTSTR)strName, m_nCurVariant);
        strName = strVariant;
    }
    return strName;
}

void CRDesignLinks::vSetGroup(CRTruss* pTruss, int nGroup, int nGroups)
{
    if (pTruss == nullptr)
        return;
    m_mapGroupOfTruss.SetAt(pTruss, nGroup);
    m_mapGroupCount.SetAt(pTruss->m_strMark, nGroups);
}

int CRDesignLinks::nGetGroupCount(const CString& strMark) const
{
    int nCount = 0;
    return m_mapGroupCount.Lookup(strMark, nCount) ? nCount : 0;
}

void CRDesignLinks::vRemoveAll()
{
    m_mapGroupOfTruss.RemoveAll();
    m_mapGroupCount.RemoveAll();
}
