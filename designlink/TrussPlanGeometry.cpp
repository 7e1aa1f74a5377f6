#include "designlink/TrussPlanGeometry.h"

#include "truss/Truss.h"

void vSetTrussEndLevels(CRTruss* pTruss, double dZ0, double dZ1)
{
    if (pTruss == nullptr)
        return;
    pTruss->m_dEndHeight[0] = dZ0;
    pTruss->m_dEndHeight[1] = dZ1;
    pTruss->m_bEndFollowsLine[0] = pTruss->m_bEndFollowsLine[1] = 0;
}
