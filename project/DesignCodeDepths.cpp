/*
 * Maps a design code to fixed default numbers through lists of codes. The lists compare the code
 * as given, without resolving -2.
 */
#include "project/DesignCodeDepths.h"

#include "project/DesignCodeTests.h"

int nCodeDefaultDim30(int nDesignCode)
{
    if (bIsCodeIn(nDesignCode, {4, 13}))
        return 80;
    return nDesignCode == 9 ? 97 : 0;
}

int nCodeDefaultDim31(int nDesignCode)
{
    // No code stands in two lists, so their order is free: 6 gives 98, while 5 is in none and
    // gives 0.
    if (bIsCodeIn(nDesignCode, {1, 7, 14, 101, 105, 107, 108}))
        return 170;
    if (bIsCodeIn(nDesignCode, {2, 6, 8, 103, 104}))
        return 98;
    if (bIsUKCode(nDesignCode))
        return 97;
    if (bIsCodeIn(nDesignCode, {4, 13}))
        return 200;
    if (nDesignCode == 9)
        return 225;
    if (bIsCodeIn(nDesignCode, {11, 12, 17, 106}))
        return 180;
    return 0;
}

int nCodeDefaultDim32(int nDesignCode)
{
    // The grouping differs from entry 31: codes 4 and 7 share 120 here but take 200 and 170 there.
    if (bIsCodeIn(nDesignCode, {1, 4, 7, 13, 14, 101, 105, 107, 108}))
        return 120;
    if (bIsCodeIn(nDesignCode, {2, 104}))
        return 148;
    if (bIsUKCode(nDesignCode))
        return 97;
    if (bIsCodeIn(nDesignCode, {6, 8, 103}))
        return 98;
    if (nDesignCode == 9)
        return 147;
    if (bIsCodeIn(nDesignCode, {11, 12, 17, 106}))
        return 100;
    return 0;
}

int nCodeDefaultDim35(int nDesignCode)
{
    if (bIsCodeIn(nDesignCode, {2, 104}))
        return 48;
    // There is no 0 here: an unknown code gives 45.
    return bIsUKCode(nDesignCode) ? 47 : 45;
}
