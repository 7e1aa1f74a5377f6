// The link fields of a truss's two ends: what each end is linked to and how.
#include "truss/Truss.h"

namespace kvtrussends
{
constexpr int nFixed = 2;
}

void CRTruss::vSetEndObject(short i, CRObject* pObject)
{
    if (m_nEndState[i] == kvtrussends::nFixed)
        return;
    m_pEndObject[i] = pObject;
    m_nEndState[i] = pObject != nullptr ? 1 : 0;
    if (pObject == nullptr)
        m_nEndCode[i] = 0;
}

short CRTruss::nSetEndCode(short i, short nCode)
{
    m_nEndCode[i] = m_nEndState[i] == kvtrussends::nFixed ? short(0) : nCode;
    return m_nEndCode[i];
}

void CRTruss::vClearEndLink(short i)
{
    vSetEndObject(i, nullptr);
    if (m_nEndState[i] != kvtrussends::nFixed)
        m_nEndState[i] = 0;
    m_nEndCode[i] = 0;
}

void CRTruss::vClearLinksTo(const CObject* pObject)
{
    for (short i = 0; i < 2; ++i)
        if (m_pEndObject[i] == pObject)
        {
            vClearEndLink(i);
            return;
        }
}
