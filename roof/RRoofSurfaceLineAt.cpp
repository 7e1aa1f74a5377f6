// Which line of a roof surface a member end meets, for linking the end to it.
#include "roof/RRoofSurface.h"

#include "core/GeomFunc.h"
#include "roof/RRoofSurfaceLine.h"
#include "views/DegMath.h"

#include <cmath>

CRRoofSurfaceLine* CRRoofSurface::pGetLineAt(const CGPoint& p, double dDir, short& nCode) const
{
    CRRoofSurfaceLine* pBest = nullptr;
    double dBestCrossing = -1.0;
    CRRoofSurfaceLine* pAlong = nullptr;
    nCode = -1;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pGetLine(i);
        if (pLine == nullptr)
            continue;
        CGPoint a, b;
        pLine->vGetPnts(a, b);
        const double dLine = ::dGetAngle(a, b);
        double d = std::fabs(std::fmod(dLine - dDir, 180.0));
        if (d < 0.005 || std::fabs(d - 180.0) < 0.005)
            continue;
        // How square the member meets the line: 90 degrees is the steepest.
        const double dCrossing = std::min(d, 180.0 - d);
        const short nAtEnd = p.bNear2D(a) ? 1 : p.bNear2D(b) ? 2 : 0;
        if (nAtEnd != 0)
        {
            if (dCrossing > dBestCrossing)
            {
                pBest = pLine;
                dBestCrossing = dCrossing;
                nCode = nAtEnd;
            }
        }
        else if (pAlong == nullptr && dDistPntSegment(p, a, b) < 0.19)
            pAlong = pLine;
    }
    if (pBest != nullptr)
        return pBest;
    if (pAlong != nullptr)
        nCode = 4;
    return pAlong;
}
