/*
 * Streams manual cuts as bare field values, with no class tag or schema number per element, so
 * storing and loading must keep one field order.
 */
#include "printing/RCutData.h"

#include "platform/afx/AfxArchive.h"

IMPLEMENT_SERIAL(CRCutData, CObject, 1)

void CRCutData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_dDist << m_dAngle << m_nEnd;
    else
        ar >> m_dDist >> m_dAngle >> m_nEnd;
}

template <>
void AFXAPI SerializeElements<CRCutData>(CArchive& ar, CRCutData* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pElements[i].Serialize(ar);
}
