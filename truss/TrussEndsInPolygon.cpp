// Whether a truss lies within a polygon, as the cassettes and the window
// selection ask it.
#include "truss/Truss.h"

#include "loads/RTrussAuxData.h"

bool CRTruss::bEndsInPntArray(const CGPointArray& aPoints)
{
    auto bIn = [&aPoints](const CGPoint& p) { return aPoints.bIsInside(p) || aPoints.bIsOnOutline(p); };
    for (short i = 0; i < 2; ++i)
    {
        if (!bIn(m_Pnt[i]))
            return false;
        if (bHasEndCut(i) && !bIn(m_pAux->m_CutPnt[i]))
            return false;
    }
    return true;
}
