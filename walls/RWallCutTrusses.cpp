// The walls that split trusses: firewalls, and walls whose own setting says so.
#include "walls/RWall.h"

bool CRWall::bCutsTrussesSetting() const
{
    if (bCutTruss == 0xFF)
        return bIsFirewall();
    return bCutTruss != 0;
}

bool CRWall::bCrossesTruss(const CGPoint& a, const CGPoint& b, CGPoint& ptFirst, CGPoint& ptSecond)
{
    return nCutSegment(a, b, &ptFirst, &ptSecond) != 0;
}
