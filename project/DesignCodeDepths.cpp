#include "project/DesignCodeDepths.h"

#include "project/DesignCodeTests.h"

#include <initializer_list>

namespace kvcodedepths
{
bool bIn(int nCode, std::initializer_list<int> aCodes)
{
    for (int n : aCodes)
        if (n == nCode)
            return true;
    return false;
}
} // namespace kvcodedepths

int nGetDefaultWebDepth(int nDesignCode)
{
    if (kvcodedepths::bIn(nDesignCode, {4, 13}))
        return 80;
    return nDesignCode == 9 ? 97 : 0;
}

int nGetDefaultCollarDepth(int nDesignCode)
{
    using kvcodedepths::bIn;
    if (bIn(nDesignCode, {1, 7, 14, 101, 105, 107, 108}))
        return 170;
    if (bIn(nDesignCode, {2, 6, 8, 103, 104}))
        return 98;
    if (bIsUKCode(nDesignCode))
        return 97;
    if (bIn(nDesignCode, {4, 13}))
        return 200;
    if (nDesignCode == 9)
        return 225;
    if (bIn(nDesignCode, {11, 12, 17, 106}))
        return 180;
    return 0;
}

int nGetDefaultRoomVerticalDepth(int nDesignCode)
{
    using kvcodedepths::bIn;
    if (bIn(nDesignCode, {1, 4, 7, 13, 14, 101, 105, 107, 108}))
        return 120;
    if (bIn(nDesignCode, {2, 104}))
        return 148;
    if (bIsUKCode(nDesignCode))
        return 97;
    if (bIn(nDesignCode, {6, 8, 103}))
        return 98;
    if (nDesignCode == 9)
        return 147;
    if (bIn(nDesignCode, {11, 12, 17, 106}))
        return 100;
    return 0;
}

int nGetDefaultFloorTrussDepth(int nDesignCode)
{
    if (kvcodedepths::bIn(nDesignCode, {2, 104}))
        return 48;
    return bIsUKCode(nDesignCode) ? 47 : 45;
}
