// A cassette's overall size and whether rim boards close its joist ends.
#include "floor/RCassette.h"

#include "core/GPointArray.h"
#include "platform/brelutils/XGeom2d.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cmath>

bool CRCassette::bHasRimBoard() const
{
    const double dJoists = dGetJoistAngle() * 3.14159265358979323846 / 180.0;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
    {
        CRTruss* pTruss = m_arMembers.pGetTruss(i);
        if (pTruss != nullptr && pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant == 18 &&
            IsParallelAngle(pTruss->dGetAngle() * 3.14159265358979323846 / 180.0, dJoists))
            return true;
    }
    return false;
}

void CRCassette::vGetSize(double& dLength, double& dWidth) const
{
    dLength = dWidth = 0.0;
    CGPointArray aOutline;
    vGetOutline3D(aOutline);
    if (aOutline.GetSize() == 0)
        return;
    if (m_aPnts.bIsRectangle() && aOutline.GetSize() >= 3)
    {
        dLength = aOutline[0].dDist(aOutline[1]);
        dWidth = aOutline[1].dDist(aOutline[2]);
        return;
    }
    double dMinX = aOutline[0].x, dMaxX = dMinX, dMinY = aOutline[0].y, dMaxY = dMinY;
    for (INT_PTR i = 1; i < aOutline.GetSize(); ++i)
    {
        dMinX = std::min(dMinX, aOutline[i].x);
        dMaxX = std::max(dMaxX, aOutline[i].x);
        dMinY = std::min(dMinY, aOutline[i].y);
        dMaxY = std::max(dMaxY, aOutline[i].y);
    }
    dLength = dMaxX - dMinX;
    dWidth = dMaxY - dMinY;
}
