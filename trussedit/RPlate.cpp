#include "trussedit/RPlate.h"

#include "platform/afx/AfxColl.h"
#include "runtime/SplitText.h"
#include "view3d/RZolOpening.h"

#include <cstdlib>

bool CRPlate::bSetTexts(const CString& strPlate, const CString& strCamber, int nWhich)
{
    m_strDesignText = strPlate;
    m_strCamberText = strPlate;
    if (!strCamber.IsEmpty())
    {
        CStringArray aItems;
        vSplitByChar(strPlate, ',', aItems, TRUE);
        CString strText = strCamber;
        for (INT_PTR i = 2; i < aItems.GetSize(); ++i)
            strText += "," + aItems[i];
        m_strCamberText = strText;
    }
    return bParse(nWhich);
}

bool CRPlate::bParse(int nWhich)
{
    CStringArray a;
    vSplitByChar((nWhich & 0xFF) == 1 ? m_strCamberText : m_strDesignText, ',', a, TRUE);
    const INT_PTR n = a.GetSize();
    if (n < 9)
        return false;
    auto d = [&](INT_PTR i) { return std::atof(a[i].GetString()); };
    auto k = [&](INT_PTR i) { return std::atoi(a[i].GetString()); };
    m_Pos = CGPoint(d(0), d(2), d(1));
    m_nMemberDepth = k(3);
    m_dAngle = d(4);
    m_nLength = k(5);
    m_nWidth = k(6);
    m_nThird = k(7);
    m_nKind = k(8);
    m_nSideMode = n > 9 ? k(9) : 0;
    m_strType = n > 10 ? a[10] : CString();
    m_nFoldOffset = m_nKind == 3 && n >= 12 ? k(11) : std::abs((m_nLength - 60) / 2);
    return true;
}

bool CRPlate::bInOpening(const CGCArray<CRZolOpening>& aOpenings) const
{
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
        if (aOpenings[i] != nullptr && aOpenings[i]->bContains(m_Pos))
            return true;
    return false;
}
