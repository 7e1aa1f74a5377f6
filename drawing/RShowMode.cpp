#include "drawing/RShowMode.h"

CRShowMode::CRShowMode()
{
    for (int& n : m_aFlags)
        n = 0;
}

int CRShowMode::iGetValue(int nIndex) const
{
    return nIndex >= 0 && nIndex < nFlagCount ? m_aFlags[nIndex] : 0;
}

void CRShowMode::vSetValue(int nIndex, int nValue)
{
    if (nIndex >= 0 && nIndex < nFlagCount)
        m_aFlags[nIndex] = nValue;
}
