// Which edge line of a roof plane's surfaces a truss end stands on.
#include "roof/RRoofPlane.h"

#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"

CRRoofSurfaceLine* CRRoofPlane::pFindLineAtPnt(const CGPoint& p, double dAngle, int& nCode) const
{
    dAngle = dFoldTo180(dAngle);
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
