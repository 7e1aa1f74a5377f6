// The members that trim an opening.
#include "walls/ROpening.h"

#include "truss/Truss.h"

bool CROpening::bIsTrimmingMember(const CRTruss* pTruss) const
{
    for (INT_PTR i = 0; pTruss != nullptr && i < m_SideTrussAr.GetSize(); ++i)
        if (m_SideTrussAr.pGetTruss(i) == pTruss)
            return true;
    return false;
}
