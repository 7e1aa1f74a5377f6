/*
 * Writes the level straight into both ends of the truss; null is ignored.
 */
#include "walls/TrussLevel.h"

#include "truss/Truss.h"

void vSetTrussLevel(CRTruss* pTruss, double dLevel)
{
    if (pTruss == nullptr)
        return;
    for (int i = 0; i < 2; ++i)
    {
        pTruss->m_dEndHeight[i] = dLevel;
        pTruss->m_bEndFollowsLine[i] = 0;
    }
}
