/*
 * Reads and writes the scaling and the drawing scale, whose constructor is the gate that keeps
 * zeros out of values from text and file.
 */
#include "drawing/RScaling.h"

#include <cstdlib>

#include "platform/afx/AfxArchive.h"

CRScaling::CRScaling(CArchive& ar)
{
    // Called from a constructor, this runs CRScaling's own Serialize even for a derived class.
    if (ar.IsLoading())
        Serialize(ar);
}

void CRScaling::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_ptRef << m_dFactor;
    else
        ar >> m_ptRef >> m_dFactor;
}

CRScaleRatio::CRScaleRatio(int nFirst, int nSecond)
{
    // One zero drops both values: 0 and 50 give 1:1, not 1:50.
    if (nFirst == 0 || nSecond == 0)
        return;
    m_nFirst = nFirst;
    m_nSecond = nSecond;
}

CRScaleRatio CRScaleRatio::FromText(const CString& strText)
{
    const int nColon = strText.Find(':');
    // "50" gives 1:50; text without a number makes atoi return 0 and so gives 1:1.
    if (nColon < 0)
        return CRScaleRatio(1, atoi(strText));
    return CRScaleRatio(atoi(strText.Left(nColon)), atoi(strText.Mid(nColon + 1)));
}

CString CRScaleRatio::strGetText() const
{
    CString strText;
    strText.Format("%d:%d", m_nFirst, m_nSecond);
    return strText;
}

void CRScaleRatio::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (int32_t)m_nFirst << (int32_t)m_nSecond;
        return;
    }
    int32_t nFirst = 0, nSecond = 0;
    ar >> nFirst >> nSecond;
    // A damaged file must not leave a ratio that divides by zero.
    *this = CRScaleRatio(nFirst, nSecond);
}
