// Which edge line of a roof plane's surfaces a truss end stands on.
#include "roof/RRoofPlane.h"

#include "roof/RRoofSurface.h"

CRRoofSurfaceLine* CRRoofPlane::pFindLineAtPnt(const CGPoint& p, double dAngle, int& nCode) const
{
    while (dAngle > 180.0)
        dAngle -= 360.0;
    while (dAngle < -180.0)
        dAngle += 360.0;
    if (dAngle >= 180.0)
        dAngle -= 180.0;
    else if (dAngle < 0.0)
        dAngle += 180.0;
    for (int i = 0; i < nGetSurfaceCount(); ++i)
    {
        CRRoofSurface* pSurface = pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        if (CRRoofSurfaceLine* pLine = pSurface->pFindLineAtPnt(p, dAngle, nCode))
            return pLine;
    }
    return nullptr;
}
